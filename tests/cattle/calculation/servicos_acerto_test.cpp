// Occurrences, advances, returns and checks of a settlement: settlement 9401 of order 9401 for a natural
// person, its note 777 (note link 1) worth 1,000.00, one lot of 60,000.00 (200 arrobas at 300.00) at rate 1.5.
#include <gtest/gtest.h>

#include <memory>

#include "cattle/calculation/forma_pagamento_acerto.h"
#include "cattle/calculation/servicos_acerto_detalhe.h"
#include "tests/support/temp_database.h"

namespace {

using calculo::OcorrenciaAcerto;

class ServicosAcerto : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        exec("INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, PESO_MORTO, FUNRURAL_LIVRE) "
             "VALUES (9401, 1, 1, 0)");
        exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, SITUACAO_LOTE) VALUES (9401, 9401, 'C')");
        exec("INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO_NOTA, QUANTIDADE, "
             "QUANTIDADE_ACERTO, PESO, PESO_LIQUIDO, VALOR_UNITARIO, TIPO_PESO) VALUES (9401, 9401, 1, 10, 10, 3000, 3000, 300, 'M')");
        exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UNIDADE_COMPRA = 'A' WHERE CODIGO_EMPRESA = 1");
        exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ACERTO_PESSOA_JURIDICA, ENCERRADO, "
             "SEQUENCIAL_NOTA_ENTRADA, ALIQUOTA_FUNRURAL, ICMS_ORIGEM, VALOR_BRUTO, VALOR_LIQUIDO, VALOR_RESSARCIMENTO, "
             "VALOR_DESPESAS, ADIANTAMENTO_COMPRA) VALUES (9401, 9401, 1, 0, 0, 777, 1.5, 100, 59200, 58100, 30, 50, 20)");
        exec("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) VALUES (1, 9401, 9401)");
        exec("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, VALOR) "
             "VALUES (1, 9401, 777, 1000)");
        exec("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, VALOR) "
             "VALUES (2, 9401, 778, 500)");
        for (const auto& [id, tipo] : {std::pair{1, "C"}, std::pair{2, "D"}, std::pair{3, "M"}})
            exec("INSERT INTO KORVA_PEC.OCORRENCIA (ID_OCORRENCIA, DESCRICAO, TIPO) VALUES (:I, 'OCORRENCIA', :T)",
                 {{"I", id}, {"T", tipo}});
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) { db_->host().execute(sql, v); }
    QVariant scalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        return db_->host().scalar(sql, v);
    }
    OcorrenciaAcerto ocorrencia(int codigo, double valor) {
        OcorrenciaAcerto o;
        o.idAcerto = 9401;
        o.idAcertoNotaFiscal = 1;
        o.data = QDate(2026, 12, 18);
        o.codigo = codigo;
        o.observacao = QStringLiteral("ajuste");
        o.valor = valor;
        return o;
    }
    QString recusa(const std::function<void()>& acao) {
        try {
            acao();
        } catch (const calculo::Recusa& r) {
            return r.texto();
        }
        return {};
    }
    double campo(const QString& coluna) {
        return scalar("SELECT NVL(" + coluna + ", 0) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = 9401").toDouble();
    }

    std::unique_ptr<korva::test::TempDatabase> db_;
};

TEST_F(ServicosAcerto, OccurrenceChecks) {
    db::Connection& c = db_->host();
    OcorrenciaAcerto vazia;
    vazia.idAcerto = 9401;
    EXPECT_FALSE(calculo::validaOcorrencia(c, vazia, false, 1000));  // a blank row disappears silently
    struct Caso {
        std::function<void(OcorrenciaAcerto&)> altera;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {[](OcorrenciaAcerto& o) { o.data = QDate(); }, QStringLiteral("Data da Ocorrência não informada!")},
        {[](OcorrenciaAcerto& o) { o.codigo = QVariant(); }, QStringLiteral("Código da Ocorrência não informado!")},
        {[](OcorrenciaAcerto& o) { o.observacao = QStringLiteral("  "); }, QStringLiteral("Observação da Ocorrência não informada!")},
        {[](OcorrenciaAcerto& o) { o.codigo = 99; }, QStringLiteral("Código da Ocorrência não cadastrado!")},
    };
    for (const Caso& caso : casos) {
        OcorrenciaAcerto o = ocorrencia(1, 10);
        caso.altera(o);
        EXPECT_EQ(recusa([&] { calculo::validaOcorrencia(c, o, false, 1000); }), caso.mensagem);
    }
    // A credit of 200, then a debit of 1,200 leaves -1,000 + 1,000 = 0: accepted; 1,200.01 is refused.
    OcorrenciaAcerto credito = ocorrencia(1, 200);
    ASSERT_TRUE(calculo::validaOcorrencia(c, credito, false, 1000));
    calculo::gravaOcorrencia(c, credito);
    OcorrenciaAcerto debito = ocorrencia(2, 1200);
    EXPECT_TRUE(calculo::validaOcorrencia(c, debito, false, 1000));
    debito.valor = 1200.01;
    EXPECT_EQ(recusa([&] { calculo::validaOcorrencia(c, debito, false, 1000); }),
              QStringLiteral("O Valor Líquido do Acerto menos a Soma (Créditos menos Débitos) das Ocorrências não pode ser "
                             "menor que zero!"));
    EXPECT_TRUE(recusa([&] { calculo::validaOcorrencia(c, debito, true, 1000); }).startsWith(QStringLiteral("O Valor da Nota")));
    // A statement line among the others counts for nothing; changing the credit leaves its old value out.
    OcorrenciaAcerto demonstrativo = ocorrencia(3, 5000);
    calculo::gravaOcorrencia(c, demonstrativo);
    debito.valor = 1200;
    EXPECT_TRUE(calculo::validaOcorrencia(c, debito, false, 1000));
    credito.valor = 100;
    EXPECT_TRUE(calculo::validaOcorrencia(c, credito, false, 1000));
}

TEST_F(ServicosAcerto, DeletingOccurrencesByOrigin) {
    db::Connection& c = db_->host();
    exec("INSERT INTO KORVA_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, ID_OCORRENCIA, VALOR, ORIGEM) VALUES "
         "(1, 9401, 1, 10, 'M')");
    exec("INSERT INTO KORVA_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, ID_OCORRENCIA, VALOR, ORIGEM) VALUES "
         "(2, 9401, 2, 10, 'A')");
    exec("INSERT INTO KORVA_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, ID_OCORRENCIA, VALOR, ORIGEM, "
         "ID_RETENCAO_IVA) VALUES (3, 9401, 2, 10, 'M', 55)");
    exec("INSERT INTO KORVA_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, ID_OCORRENCIA, VALOR, ORIGEM) VALUES "
         "(4, 9401, 2, 10, 'X')");
    EXPECT_EQ(recusa([&] { calculo::excluiOcorrencia(c, 2, 0); }),
              QStringLiteral("Ocorrência de cálculo de TFSA automático deve ser excluído através do \"Desfazer TFSA\"?"));
    EXPECT_EQ(recusa([&] { calculo::excluiOcorrencia(c, 3, 5860); }),
              QStringLiteral("Esta Ocorrência não pode ser excluida pois foi gerada automaticamente pelo Cálculo de Retenção IVA!"));
    EXPECT_FALSE(calculo::excluiOcorrencia(c, 4, 0));
    EXPECT_TRUE(calculo::excluiOcorrencia(c, 3, 0));  // elsewhere an IVA retention goes like any other
    EXPECT_TRUE(calculo::excluiOcorrencia(c, 1, 0));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.OCORRENCIA_ACERTO").toInt(), 2);
}

// The grid's only occurrence takes the note's payables and the lines paying them with it; another note's stay.
TEST_F(ServicosAcerto, DeletingTheOnlyOccurrenceDeletesTheNotesPayables) {
    db::Connection& c = db_->host();
    exec("INSERT INTO KORVA_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, ID_OCORRENCIA, VALOR, ORIGEM) VALUES "
         "(1, 9401, 1, 10, 'M')");
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, SEQUENCIAL_NOTA_ENTRADA) "
         "VALUES (9451, 1, 300, 9450)");
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, SEQUENCIAL_NOTA_ENTRADA) "
         "VALUES (9461, 1, 200, 9460)");
    exec("INSERT INTO KORVA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO, VALOR, SEQUENCIAL_TITULO_PAGAR) VALUES (9401, 300, 9451)");
    exec("INSERT INTO KORVA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO, VALOR, SEQUENCIAL_TITULO_PAGAR) VALUES (9401, 200, 9461)");
    EXPECT_TRUE(calculo::excluiOcorrencia(c, 1, 0, 9450));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.OCORRENCIA_ACERTO").toInt(), 0);
    EXPECT_EQ(scalar("SELECT MAX(SEQUENCIAL_TITULO_PAGAR) || '/' || COUNT(*) FROM KORVA_FIN.TITULO_PAGAR "
                     "WHERE SEQUENCIAL_TITULO_PAGAR IN (9451, 9461)").toString(),
              "9461/1");
    EXPECT_EQ(scalar("SELECT MAX(SEQUENCIAL_TITULO_PAGAR) || '/' || COUNT(*) FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO "
                     "WHERE SEQUENCIAL_TITULO_PAGAR IN (9451, 9461)").toString(),
              "9461/1");
}

TEST_F(ServicosAcerto, LegalPersonAdvancesInOneTransaction) {
    db::Connection& c = db_->host();
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR) VALUES (9401, 1, 300)");
    exec("INSERT INTO KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, VALOR) "
         "VALUES (1, 777, 50)");
    const auto stage = [&](double valor, double chave, int titulo) {
        exec("INSERT INTO KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, VALOR, ID_ADIANTAMENTO_COMPRA_GADO, "
             "TITULO_PAGAR, VALOR_RESSARCIMENTO) VALUES (9401, :V, :K, :T, 0)",
             {{"V", valor}, {"K", chave}, {"T", titulo}});
    };
    stage(300, 9401, 1);
    stage(100, 55, 0);
    EXPECT_EQ(recusa([&] { calculo::incluiAdiantamentosPessoaJuridica(c, 9401, 0); }),
              QStringLiteral("Não existe Nota de Entrada gerada para lançar Adiantamentos!"));
    // A failure on the second row leaves the note's earlier advance and every staged row in place.
    c.executeNative("CREATE TRIGGER falha_adiantamento BEFORE INSERT ON \"KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA\" "
                    "WHEN NEW.VALOR = 100 BEGIN SELECT RAISE(ABORT, 'adiantamento recusado'); END");
    try {
        calculo::incluiAdiantamentosPessoaJuridica(c, 9401, 777);
        FAIL() << "the failure must reach the caller";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
            QStringLiteral("Problemas ao Incluir Adiantamento Nota de Entrada (Acerto): \r")));
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA").toInt(), 2);
    EXPECT_TRUE(scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 9401").isNull());
    c.executeNative("DROP TRIGGER falha_adiantamento");
    calculo::incluiAdiantamentosPessoaJuridica(c, 9401, 777);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 777").toInt(), 3);
    EXPECT_EQ(scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 9401").toInt(), 777);
    EXPECT_EQ(scalar("SELECT ID_ADIANTAMENTO_COMPRA_GADO FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE VALOR = 100").toInt(), 55);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA").toInt(), 0);
    EXPECT_DOUBLE_EQ(calculo::valorAdiantamentoNotaFiscalPessoaJuridica(c, 777, 9401), 450);
    EXPECT_DOUBLE_EQ(calculo::valorAdiantamentoNotaFiscalPessoaJuridica(c, 0, 9401), 450);
    EXPECT_DOUBLE_EQ(calculo::valorAdiantamentoNotaFiscalPessoaJuridica(c, 778, 9401), 0);
}

TEST_F(ServicosAcerto, ExcludingAdvancesRecomputesTheSettlement) {
    exec("INSERT INTO KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, VALOR, "
         "SEQUENCIAL_TITULO_PAGAR, VALOR_RESSARCIMENTO) VALUES (1, 777, 500, 1, 10)");
    exec("INSERT INTO KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, VALOR, "
         "SEQUENCIAL_TITULO_PAGAR) VALUES (2, 778, 200, 2)");
    const calculo::ValoresSemAdiantamento v = calculo::excluiAdiantamentos(db_->host(), 1, 9401, 777);
    // As adding the lot gives it: 60,000.00 less Funrural 900.00 = 59,100.00 (the ICMS of origin of 100.00 stays
    // outside an in-state note); net 59,100.00 - 200.00 left in note 778; reimbursement 30 - 10.
    EXPECT_DOUBLE_EQ(campo("VALOR_BRUTO"), 59100);
    EXPECT_DOUBLE_EQ(campo("VALOR_LIQUIDO"), 58900);
    EXPECT_DOUBLE_EQ(campo("ICMS_ORIGEM"), 100);
    EXPECT_DOUBLE_EQ(campo("VALOR_ADIANTAMENTO"), 200);
    EXPECT_DOUBLE_EQ(campo("VALOR_FUNRURAL"), 900);
    EXPECT_DOUBLE_EQ(campo("VALOR_RESSARCIMENTO"), 20);
    EXPECT_DOUBLE_EQ(campo("VALOR_DESPESAS"), 0);
    EXPECT_DOUBLE_EQ(campo("ADIANTAMENTO_COMPRA"), 0);
    EXPECT_DOUBLE_EQ(v.valorLiquido, 58900);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA").toInt(), 1);
}

TEST_F(ServicosAcerto, ReturnsChangeANaturalPersonsValuesOnlyWhenAdded) {
    exec("UPDATE KORVA_PEC.PARAMETROS SET SOMA_DEVOLUCAO_NOTA_ENTRADA = 0 WHERE CODIGO_EMPRESA = 1");
    calculo::aplicaDevolucao(db_->host(), 1, 9401, 4500);
    EXPECT_DOUBLE_EQ(campo("VALOR_BRUTO"), 59200);
    exec("UPDATE KORVA_PEC.PARAMETROS SET SOMA_DEVOLUCAO_NOTA_ENTRADA = 1 WHERE CODIGO_EMPRESA = 1");
    calculo::aplicaDevolucao(db_->host(), 1, 9401, 4500);
    EXPECT_DOUBLE_EQ(campo("VALOR_BRUTO"), 63700);
    EXPECT_DOUBLE_EQ(campo("VALOR_LIQUIDO"), 62600);
    calculo::aplicaDevolucao(db_->host(), 1, 9401, -4500);
    EXPECT_DOUBLE_EQ(campo("VALOR_BRUTO"), 59200);
    exec("UPDATE KORVA_PEC.ACERTO SET ACERTO_PESSOA_JURIDICA = 1 WHERE ID_ACERTO = 9401");
    calculo::aplicaDevolucao(db_->host(), 1, 9401, 4500);
    EXPECT_DOUBLE_EQ(campo("VALOR_BRUTO"), 59200);
}

TEST_F(ServicosAcerto, ClosedMeanwhileAndJustification) {
    db::Connection& c = db_->host();
    EXPECT_EQ(recusa([&] { calculo::VerificaAcertoEncerrado(c, 9401, 0); }), QString());
    exec("UPDATE KORVA_PEC.ACERTO SET ENCERRADO = 1 WHERE ID_ACERTO = 9401");
    EXPECT_EQ(recusa([&] { calculo::VerificaAcertoEncerrado(c, 9401, 0); }),
              QStringLiteral("Atenção! Acerto já foi encerrado. Por favor, verifique!"));
    EXPECT_EQ(recusa([&] { calculo::VerificaAcertoEncerrado(c, 5555, 0); }), QString());  // deleted meanwhile

    EXPECT_EQ(recusa([&] { calculo::gravaJustificativaAdiantamento(c, 9401, QStringLiteral("ok")); }),
              QStringLiteral("É necessário informar uma justificativa contendo ao menos 3 caracteres."));
    c.begin();
    calculo::gravaJustificativaAdiantamento(c, 9401, QStringLiteral("adiantamento fica para o próximo acerto"));
    c.rollback();  // the justification was committed on its own
    EXPECT_EQ(scalar("SELECT JUSTIFICATIVA FROM KORVA_PEC.LOG_ADIANTAMENTO WHERE ID_ACERTO = 9401").toString(),
              QStringLiteral("adiantamento fica para o próximo acerto"));
}

TEST_F(ServicosAcerto, FunruralAndFundeinfraCreditedOnTheNotes) {
    db::Connection& c = db_->host();
    exec("UPDATE KORVA_PEC.ACERTO SET VALOR_FUNRURAL = 900 WHERE ID_ACERTO = 9401");
    exec("UPDATE KORVA_PEC.PARAMETROS SET DESTACA_FUNRURAL_NOTA = 2, TIPO_IMPOSTO_FUNRURAL = 7, DESCONTAR_FUNDEINFRA = 1, "
         "TIPO_IMPOSTO_FUNDEINFRA = 12 WHERE CODIGO_EMPRESA = 1");
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_NOTA_FISCAL) VALUES (777, 1, 7771)");
    exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (7771, 'A')");
    for (const auto& [tipo, valor] : {std::pair{7, 15.0}, std::pair{12, 4.0}})
        exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, TIPO_IMPOSTO, IMPOSTO_CREDITADO) VALUES (777, :T, :V)",
             {{"T", tipo}, {"V", valor}});
    EXPECT_DOUBLE_EQ(calculo::ValorFunruralNota(c, 1, 777), 15);
    EXPECT_DOUBLE_EQ(calculo::ValorFunruralAcerto(c, 1, 9401), 900);
    EXPECT_DOUBLE_EQ(calculo::ValorFundeinfraAcerto(c, 1, 9401), 4);
    exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 7771");
    EXPECT_DOUBLE_EQ(calculo::ValorFunruralNota(c, 1, 777), 0);
    EXPECT_DOUBLE_EQ(calculo::ValorFunruralAcerto(c, 1, 9401), 0);
    EXPECT_DOUBLE_EQ(calculo::ValorFundeinfraAcerto(c, 1, 9401), 4);  // whatever the note's situation
}

}  // namespace
