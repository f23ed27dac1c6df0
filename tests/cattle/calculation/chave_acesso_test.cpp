// The access-key check of a rancher's NF-e in a settlement, against the fake tax authority's distribution
// by key. The key is the national manual's example: GO, April 2006, CNPJ 33.009.911/0025-06, series 12,
// number 780, check digit 5.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "cattle/calculation/chave_acesso_acerto.h"
#include "cattle/calculation/forma_pagamento_acerto.h"
#include "platform/fiscal/nfe_component.h"
#include "tests/fakes/fake_sefaz.h"
#include "tests/fakes/test_pki.h"
#include "tests/support/temp_database.h"
#include "korva_paths.h"

namespace {

const QString kChave = QStringLiteral("52060433009911002506550120000007800267301615");
using Resposta = fakes::FakeSefaz::Distribuicao;

class ChaveAcesso : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF, CODIGO_ORGAO_SEFAZ) VALUES ('GO', 'GOIAS', 'CO', '52')");
        exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, NOME, UF) VALUES (9201, 'RIO VERDE', 'GO')");
        exec("INSERT INTO KORVA_FIN.CEP (CEP, ID_CIDADE) VALUES ('75901-000', 9201)");
        exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ) "
             "VALUES (9201, 9201, 'AGROPECUARIA TESTE', 'J', '11.222.333/0001-81')");
        exec("INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, CEP, CNPJ_PROPRIEDADE) "
             "VALUES (9201, 9201, 'FAZENDA GO', '75901-000', '33009911002506')");

        const QString ini = dir_.filePath(QStringLiteral("nfeConfig.ini"));
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("Geral/Ambiente"), 2);
        s.setValue(QStringLiteral("Geral/ArquivoCA"), QString::fromStdString(fakes::testPki().caCert));
        s.setValue(QStringLiteral("Geral/TimeOut"), 20000);
        s.setValue(QStringLiteral("Servidores/NFe_Padrao_2_NFeDistribuicaoDFe"),
                   sefaz.baseUrl() + QStringLiteral("/ws/NFeDistribuicaoDFe"));
        s.sync();
        nfe.LoadConfig(ini);
        nfe.CNPJ = QStringLiteral("12345678000195");
        nfe.UF = QStringLiteral("MS");
        nfe.CaminhoCertificado = QString::fromStdString(fakes::testPki().clientPfx);
        nfe.SenhaCertificado = QString::fromStdString(fakes::testPki().pfxPassword);
        check.distribuicao = [this](const QString& orgao, const QString& chave) {
            return nfe.ConsultarDistribuicaoDFeChave(orgao, nfe.CNPJ, chave);
        };
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) { db_->host().execute(sql, v); }
    calculo::NotaTerceiro nota(const QString& chave = kChave) {
        calculo::NotaTerceiro n;
        n.tipoNota = QStringLiteral("J");
        n.especie = QStringLiteral("NFe");
        n.chave = chave;
        n.modelo = 5;
        n.serie = QStringLiteral("12");
        n.numero = 780;
        n.dataEmissao = QDate(2006, 4, 10);
        n.idPropriedade = 9201;
        n.codigoEmpresa = 1;
        return n;
    }
    // The refusal's text, or "" when the key passes.
    QString verifica(const calculo::NotaTerceiro& n) {
        try {
            check.verifica(db_->host(), n);
        } catch (const calculo::Recusa& r) {
            return r.texto();
        }
        return {};
    }
    QString recusada(const QString& situacao, const QString& rotulo) {
        return QStringLiteral("Não é possível gravar, porque a Nota de Terceiro 780, Chave de Acesso ") + kChave +
               QStringLiteral(" está ") + situacao + QStringLiteral(" - \"") + rotulo + QStringLiteral("\" na SEFAZ!");
    }

    QTemporaryDir dir_;
    std::unique_ptr<korva::test::TempDatabase> db_;
    fakes::FakeSefaz sefaz{fakes::testPki(), QStringLiteral(KORVA_FISCAL_SCHEMAS)};
    fiscal::NFeComponent nfe;
    calculo::VerificacaoChaveAcesso check;
};

TEST_F(ChaveAcesso, EveryAnswerOfTheAuthorityGivesItsResult) {
    struct Caso {
        Resposta resposta;
        QString esperado;  // "" = authorised
    };
    const QList<Caso> casos = {
        {Resposta::ResumoAutorizada, {}},
        {Resposta::NotaCompleta, {}},
        {Resposta::ResumoCancelada, recusada(QStringLiteral("CANCELADA"), QStringLiteral("Cancelada"))},
        // An answer without the note, or one that cannot be read, is refused as not found.
        {Resposta::SemDocumento,
         recusada(QStringLiteral("NÃO AUTORIZADA"), QStringLiteral("Não\u00A0encontrada: 137 - Nenhum documento localizado"))},
        {Resposta::NaoXml, recusada(QStringLiteral("NÃO AUTORIZADA"),
                                    QStringLiteral("Não\u00A0encontrada: Servico de distribuicao temporariamente indisponivel"))},
        {Resposta::ConsultaRepetida, QStringLiteral("\"A chave foi consultada 1 vezes em menos de 180 segundos\" na SEFAZ!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        check = calculo::VerificacaoChaveAcesso();
        check.distribuicao = [this](const QString& orgao, const QString& chave) {
            return nfe.ConsultarDistribuicaoDFeChave(orgao, nfe.CNPJ, chave);
        };
        sefaz.setDistribution(kChave, c.resposta);
        EXPECT_EQ(verifica(nota()), c.esperado);
        EXPECT_EQ(check.ultimaSituacaoAutorizada(), c.esperado.isEmpty());
    }
    // What was asked: the key for the company's CNPJ at the rancher's state's authority.
    const fakes::SefazRequest pedido = sefaz.requests().constLast();
    EXPECT_EQ(pedido.service, QStringLiteral("NFeDistribuicaoDFe"));
    EXPECT_TRUE(pedido.message.contains("<cUFAutor>52</cUFAutor><CNPJ>12345678000195</CNPJ><consChNFe><chNFe>" +
                                        kChave.toLatin1() + "</chNFe>"));
}

TEST_F(ChaveAcesso, AnAuthorisedKeyIsAskedOnceARefusedOneAgain) {
    sefaz.setDistribution(kChave, Resposta::SemDocumento);
    EXPECT_FALSE(verifica(nota()).isEmpty());
    EXPECT_FALSE(verifica(nota()).isEmpty());
    EXPECT_EQ(sefaz.requestCount(), 2);
    sefaz.setDistribution(kChave, Resposta::ResumoAutorizada);
    EXPECT_EQ(verifica(nota()), QString());
    EXPECT_EQ(verifica(nota()), QString());
    EXPECT_EQ(sefaz.requestCount(), 3);
    EXPECT_EQ(check.ultimaChaveConsultada(), kChave);
}

TEST_F(ChaveAcesso, ChecksBeforeTheAuthority) {
    // Another issuer than the property's CNPJ, named with both numbers.
    calculo::NotaTerceiro outra = nota(QStringLiteral("52060499999999000191550120000007800267301615"));
    EXPECT_EQ(verifica(outra), QStringLiteral("O CNPJ: 99999999000191 informado na chave de acesso diverge do CNPJ/CPF "
                                              "cadastrado na Propriedade rural ou Entidade: 33009911002506 !"));
    // Without the property's CNPJ the rancher's entity number counts.
    exec("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET CNPJ_PROPRIEDADE = NULL WHERE ID_PROPRIEDADE_RURAL = 9201");
    EXPECT_TRUE(verifica(nota()).contains(QStringLiteral("Entidade: 11222333000181 !")));
    exec("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET CNPJ_PROPRIEDADE = '33009911002506' WHERE ID_PROPRIEDADE_RURAL = 9201");
    // A wrong check digit.
    EXPECT_TRUE(verifica(nota(kChave.left(43) + QLatin1Char('4'))).contains(QStringLiteral("Chave de Acesso Inválida!")));
    // Data that disagree with the key.
    calculo::NotaTerceiro numero = nota();
    numero.numero = 781;
    EXPECT_TRUE(verifica(numero).contains(QStringLiteral("Número inválido")));
    // An empty key.
    EXPECT_EQ(verifica(nota(QString())),
              QStringLiteral("A chave de acesso deve ser informada quando nota for complementar ou terceiro e espécie for NFe! "));
    // Model 4 and kind "NFP" never reach the authority.
    calculo::NotaTerceiro produtor = nota();
    produtor.modelo = 4;
    EXPECT_EQ(verifica(produtor), QString());
    produtor.especie = QStringLiteral("NFP");
    produtor.chave.clear();
    EXPECT_EQ(verifica(produtor), QString());
    EXPECT_EQ(sefaz.requestCount(), 0);
}

TEST_F(ChaveAcesso, AComponentErrorStopsThePostUnremembered) {
    sefaz.faultNext();
    EXPECT_THROW(check.verifica(db_->host(), nota()), std::runtime_error);
    EXPECT_FALSE(check.ultimaSituacaoAutorizada());
    EXPECT_TRUE(check.ultimaChaveConsultada().isEmpty());
}

TEST_F(ChaveAcesso, DocumentManagerMode) {
    check.modoGerenciador = true;
    EXPECT_EQ(verifica(nota()), recusada(QStringLiteral("NÃO AUTORIZADA"), QStringLiteral("Não\u00A0encontrada")));
    exec("INSERT INTO KORVA_FIS.MDE_XMLNFE (CHAVE, ARQUIVO_XML) VALUES (:K, '<resNFe><cSitNFe>3</cSitNFe></resNFe>')",
         {{"K", kChave}});
    EXPECT_EQ(verifica(nota()), recusada(QStringLiteral("CANCELADA"), QStringLiteral("Cancelada")));
    exec("UPDATE KORVA_FIS.MDE_XMLNFE SET ARQUIVO_XML = '<resNFe><cSitNFe>1</cSitNFe></resNFe>'");
    EXPECT_EQ(verifica(nota()), QString());
    EXPECT_EQ(sefaz.requestCount(), 0);
}

TEST(RetornoDistribuicao, ReadingTheAnswer) {
    TRetornoManager r;
    r.situacao = QStringLiteral("antes");
    calculo::lerRetornoDistribuicaoNFe(QStringLiteral("não é XML"), r);
    EXPECT_EQ(r.situacao, QStringLiteral("antes"));
    calculo::lerRetornoDistribuicaoNFe(
        QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe/><protNFe><infProt><chNFe>K</chNFe>"
                       "<dhRecbto>2026-12-10T08:05:00-03:00</dhRecbto><nProt>152000000000001</nProt><cStat>100</cStat>"
                       "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>"),
        r);
    EXPECT_EQ(r.situacao, QStringLiteral("100"));
    EXPECT_EQ(r.protocolo, QStringLiteral("152000000000001"));
    EXPECT_EQ(r.dataAutorizacao, QStringLiteral("10/12/2026 08:05:00"));
    EXPECT_EQ(r.descricaoSituacao, QStringLiteral("Autorizado o uso da NF-e"));
}

}  // namespace
