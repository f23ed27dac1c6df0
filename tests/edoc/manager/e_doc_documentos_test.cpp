// The billing documents of the selected notes: trade bills by the configured layout, bank slips refused
// when paid, the outside slip service for its remittance types, and which receivables may issue slips.
#include <gtest/gtest.h>

#include <QFile>

#include "edoc/control/edoc_impressao_boleto.h"
#include "edoc/manager/canhotos_pendentes.h"
#include "edoc/manager/duplicatas_sql.h"
#include "edoc/manager/e_doc.h"
#include "finance/receivables/plug_boleto.h"
#include "framework/korva.h"
#include "framework/preview.h"
#include "platform/db/settings.h"
#include "platform/report/render.h"
#include "platform/ui/modal.h"
#include "tests/finance/receivables/plug_boleto_fixture.h"
#include "tests/edoc/manager/manager_fixture.h"
#include "tests/fakes/fake_plug_boleto.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

// Records what the console hands the outside slip service.
class PlugBoletoDuplo : public finance::receivables::ServicoPlugBoleto {
  public:
    QList<double> incluidos, consultados;
    QStringList observacoes, homologadas;  // the remark of each receivable included; the flag of each asked for
    QString origem, rotulo;
    void incluirBoletos(db::Query& parametros, const std::function<QString()>& obs,
                        const finance::receivables::LogPlugBoleto&) override {
        for (parametros.first(); !parametros.eof(); parametros.next()) {
            incluidos << parametros.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat();
            observacoes << obs();
        }
    }
    void consultarBoletos(db::Query& solicitacao, const QString& o, const QString& r,
                          const finance::receivables::LogPlugBoleto&) override {
        origem = o;
        rotulo = r;
        for (solicitacao.first(); !solicitacao.eof(); solicitacao.next()) {
            consultados << solicitacao.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat();
            homologadas << solicitacao.fieldByName("CONTA_HOMOLOGADA").asString();
        }
    }
};

class DocumentosTest : public manager_test::ManagerTest {
  protected:
    DocumentosTest() {
        // The demo's authorised note with three bank receivables, billed by company 1.
        sql("UPDATE KORVA_NFE.NOTA_FISCAL SET CODIGO_EMPRESA = 1, ORIGEM = 'F', TIPO_DOCUMENTO = 1 "
            "WHERE ID_NOTA_FISCAL = 9001");
        sql("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (33, 'CARTEIRA', 'CA')");
        // Both accounts' collection species are set up for the outside slip service.
        sql("INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA, ID_ESPECIE_COBRANCA, "
            "TIPO_COBRANCA_CONTA) SELECT 1, 10, 31, 'P' FROM DUAL UNION ALL SELECT 1, 20, 32, 'P' FROM DUAL");
        report::setPreviewHandler([this](const report::Document& d) { previstos << d.title; });
    }
    ~DocumentosTest() override {
        report::setPreviewHandler({});
        finance::receivables::DefineServicoPlugBoleto(nullptr);
    }
    void sql(const QString& s) { db.host().execute(s); }
    QVariant valor(const QString& s) { return db.host().scalar(s); }
    // Previews are recorded, not shown.
    void registrarPrevias(ui::ModalDriver& driver) {
        driver.on("F_Preview", [&](ui::Form& f) {
            const auto& documento = static_cast<TF_Preview&>(f).ppViewer1->document();
            if (documento) {
                previstos << documento->title;
                documentos_ << *documento;
            }
            return int(ui::mrOk);
        });
    }
    // Opens the console on the note and clicks "Documentos".
    void documentos() {
        TF_eDoc console;
        ui::ModalDriver driver;
        registrarPrevias(driver);
        driver.on("F_eDoc", [&](ui::Form& f) {
            hands::press(static_cast<TF_eDoc&>(f).btnDocumentos);
            log = static_cast<TF_eDoc&>(f).RichEditLog->lines();
            return int(ui::mrOk);
        });
        console.gerenciarNFe(9001);
    }
    QStringList previstos, log;
    QList<report::Document> documentos_;
    // The document of that title shown last.
    const report::Document* documento(const QString& titulo) const {
        for (auto it = documentos_.rbegin(); it != documentos_.rend(); ++it)
            if (it->title == titulo) return &*it;
        return nullptr;
    }
    static bool temLogotipo(const report::Document& d) {
        for (int p = 0; p < d.pageCount(); ++p)
            for (const report::Item& item : d.items(p))
                if (item.kind == report::ItemKind::Image && !item.image.isNull()) return true;
        return false;
    }
};

TEST_F(DocumentosTest, TradeBillsFollowTheConfiguredLayout) {
    sql("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_ESPECIE_COBRANCA = 33 WHERE SEQUENCIAL_NOTA_SAIDA = 9001");
    struct Caso {
        const char* layout;
        bool duplicata;
        const char* aviso;
    } casos[] = {
        {"PADRAO", true, nullptr},
        {"", false, nullptr},
        {"layout_x", false, "Layout de Duplicata (LAYOUT_X) não homologado para o eDoc!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.layout);
        previstos.clear();
        db.host().execute("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_DUPLICATA = :L", {{"L", QString(c.layout)}});
        if (c.aviso) prompts->answer(ui::mrOk, c.aviso);
        documentos();
        EXPECT_EQ(previstos.contains("Duplicata"), c.duplicata) << qPrintable(previstos.join("|"));
        EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE IN (7, 8, 9)").toInt(), 0);
    }
}

// The trade bill states the receivable's discount as the percentage it is, with its date.
TEST_F(DocumentosTest, TradeBillStatesTheDiscountPercentage) {
    sql("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_ESPECIE_COBRANCA = 33 WHERE SEQUENCIAL_NOTA_SAIDA = 9001");
    sql("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_DUPLICATA = 'PADRAO'");
    sql("UPDATE KORVA_FIN.TITULO_RECEBER SET DESCONTO = 2, DATA_DESCONTO = TO_DATE('25/03/2026', 'DD/MM/YYYY') "
        "WHERE SEQUENCIAL_TITULO_RECEBER IN (5001, 5002, 5003)");
    documentos();
    const report::Document* duplicata = documento("Duplicata");
    ASSERT_NE(duplicata, nullptr) << qPrintable(previstos.join("|"));
    EXPECT_FALSE(duplicata->findText("Desconto de 2,00% até 25/03/2026").empty());
}

TEST_F(DocumentosTest, PaidReceivablesPrintNoSlips) {
    sql("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_RECEBER IN (5001, 5002, 5003)");
    prompts->answer(ui::mrOk, "Os Títulos a Receber estão baixados!");
    documentos();
    EXPECT_TRUE(previstos.isEmpty());
}

TEST_F(DocumentosTest, TheOutsideSlipServiceTakesTheReceivablesOfItsAccounts) {
    auto duplo = std::make_shared<PlugBoletoDuplo>();
    finance::receivables::DefineServicoPlugBoleto(duplo);
    sql("UPDATE KORVA_FIN.CONTA_CORRENTE SET ID_CONTA_PLUGBOLETO = 'acc-10' WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    sql("UPDATE KORVA_FIN.BANCO SET OBSERVACAO_BOLETO = 'Não receber após o vencimento' WHERE CODIGO_BANCO = 237");
    sql("UPDATE KORVA_FIN.BANCO SET OBSERVACAO_BOLETO = 'Protestar após 5 dias' WHERE CODIGO_BANCO = 341");
    sql("UPDATE KORVA_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = CASE WHEN SEQUENCIAL_CONTA_CORRENTE = 10 THEN 1 ELSE 0 END");
    sql("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '.' WHERE SEQUENCIAL_TITULO_RECEBER = 5001");
    documentos();
    EXPECT_EQ(duplo->incluidos, (QList<double>{5001, 5002, 5003}));
    EXPECT_EQ(duplo->consultados, (QList<double>{5001, 5002, 5003}));
    EXPECT_EQ(duplo->origem, "GESTAO_VENDAS");
    EXPECT_EQ(duplo->rotulo, "E-DOC");
    // Each receivable's remark is its own bank's: 5003 is at another bank.
    EXPECT_EQ(duplo->observacoes, (QStringList{"Não receber após o vencimento", "Não receber após o vencimento",
                                               "Protestar após 5 dias"}));
    // The slips are asked for at the service that took them: production exactly where homologated.
    EXPECT_EQ(duplo->homologadas, (QStringList{"1", "1", "0"}));
    // "." stood for a number still to be given: every receivable got its our number first.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (5001, 5002, 5003) "
                    "AND NUMERO_TITULO_BANCO IS NOT NULL AND NUMERO_TITULO_BANCO <> '.'")
                  .toInt(),
              3);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE IN (9, 10, 12, 13)").toInt(), 0);
    EXPECT_TRUE(previstos.isEmpty());  // nothing of the printed documents' path
}

TEST_F(DocumentosTest, AReceivableLeftWithoutItsOurNumberIsNotSentToTheSlipService) {
    auto duplo = std::make_shared<PlugBoletoDuplo>();
    finance::receivables::DefineServicoPlugBoleto(duplo);
    sql("UPDATE KORVA_FIN.CONTA_CORRENTE SET ID_CONTA_PLUGBOLETO = 'acc-10' WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    sql("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '.' WHERE SEQUENCIAL_TITULO_RECEBER IN (5001, 5003)");
    // The Itaú account's range is used up: receivable 5003 gets no number.
    sql("UPDATE KORVA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_FIM = 10, NUMERO_BOLETO = 10 WHERE SEQUENCIAL_CONTA_CORRENTE = 20");
    sql("UPDATE KORVA_FIN.BANCO SET NUMERO_BOLETO = NULL WHERE CODIGO_BANCO = 341");
    documentos();
    EXPECT_EQ(duplo->incluidos, (QList<double>{5001, 5002}));
    EXPECT_EQ(duplo->consultados, (QList<double>{5001, 5002}));
    EXPECT_EQ(log.filter("Não foi possível gerar o nosso número do título 5003! O boleto não será incluído no PlugBoleto. "
                         "A faixa de nosso-número da conta 20 acabou!")
                  .size(),
              1)
        << qPrintable(log.join("\n"));
    EXPECT_EQ(valor("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 5003"), ".");
}

TEST_F(DocumentosTest, SlipsArePermittedOnlyWhenEveryGroupMayIssueThem) {
    TF_eDoc console;
    LimpaClausulaIn(7);
    InsereClausulaIn(7, 102.0);  // a note without receivables: nothing to issue
    EXPECT_FALSE(console.boletosPermitidos());
    LimpaClausulaIn(7);
    InsereClausulaIn(7, 9001.0);
    EXPECT_TRUE(console.boletosPermitidos());
    // A Supplier Pay authorisation passes without a homologated slip; the other account's group fails.
    sql("DELETE FROM KORVA_FIN.HOMOLOGACAO_BOLETO");
    sql("UPDATE KORVA_FIN.TITULO_RECEBER SET SUPPLIER_CODIGO_AUTORIZACAO = 'SP-1' "
        "WHERE SEQUENCIAL_TITULO_RECEBER IN (5001, 5002)");
    prompts->answer(ui::mrOk, "Não está homologada a impressão de boleto para a conta 12345-7");
    EXPECT_FALSE(console.boletosPermitidos());
    sql("UPDATE KORVA_FIN.TITULO_RECEBER SET SUPPLIER_CODIGO_AUTORIZACAO = 'SP-1'");
    EXPECT_TRUE(console.boletosPermitidos());
    LimpaClausulaIn(7);
}

TEST_F(DocumentosTest, WithoutAnotherServiceTheConfiguredSlipServiceIsReached) {
    fakes::FakePlugBoleto servico(fakes::testPki(), "11222333000181", "token-sh-1");
    korva::test::configuraPlugBoleto(servico, "11222333000181", "token-sh-1");
    sql("UPDATE KORVA_FIN.CONTA_CORRENTE SET ID_CONTA_PLUGBOLETO = 'acc-10' WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    documentos();
    documentos();  // a second run finds the slips live: nothing included again, the files replaced
    korva::test::limpaPlugBoleto();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (5001, 5002, 5003) "
                    "AND ID_INTEGRACAO_PLUGBOLETO IS NOT NULL")
                  .toInt(),
              3);
    // Include then query leaves one slip file per title, where the slip window finds it.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO").toInt(), 3);
    TF_eDocImpressaoBoleto janela(nullptr);
    for (int titulo : {5001, 5002, 5003}) {
        SCOPED_TRACE(titulo);
        EXPECT_EQ(db.host().scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                                   {{"T", titulo}}).toInt(),
                  1);
        QFile pdf(janela.carregarBoleto(titulo));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    }
}

TEST_F(DocumentosTest, TradeBillTextFollowsTheLineOfBusinessAndTheMarchant) {
    // Note 9001 on load 7791 with an order of customer 200; bills collected in house.
    sql("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (7791, 1)");
    sql("INSERT INTO KORVA_VEN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME) VALUES (81, 'Marchante')");
    sql("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
        "CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (7791, 7791, 1, 7791, 200, 81)");
    sql("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 7791, SEQUENCIAL_PEDIDO = 7791, CODIGO_CLIENTE = 200, "
        "ID_ESPECIE_COBRANCA = 33 WHERE SEQUENCIAL_NOTA_SAIDA = 9001");
    struct Caso {
        const char* ramo;
        const char* distribuir;
        const char* composicao;  // the representative is the customer itself with this composition
        int tipoComissao;
        QString esperado;
    } casos[] = {
        {"COM", "C", "R", 3, duplicatas::Q_Impressao_Duplicata()},
        {"FRIG", "", "", 0, duplicatas::Q_Impressao_Duplicata_MetodoC()},
        {"FRIG", "C", "", 0, duplicatas::Q_Duplicata_Marchant()},
        {"SOAP", "", "R", 0, duplicatas::Q_Duplicata_Marchant()},
        {"FRIG", "", "X", 0, duplicatas::Q_Impressao_Duplicata_MetodoC()},
        {"FRIG", "", "", 3, duplicatas::Q_DuplicataSemTitulo()},
    };
    TF_eDoc console;
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(n++);
        sql(QString("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = '%1' WHERE CODIGO_EMPRESA = 1").arg(c.ramo));
        sql(QString("UPDATE KORVA_VEN.ROMANEIO SET DISTRIBUIR = '%1' WHERE SEQUENCIAL_ROMANEIO = 7791").arg(c.distribuir));
        sql(QString("UPDATE KORVA_VEN.REPRESENTANTE SET CODIGO_CLIENTE = %1, COMPOSICAO_COMISSAO = '%2', "
                    "TIPO_COMISSAO = %3 WHERE CODIGO_REPRESENTANTE = 81")
                .arg(*c.composicao ? "200" : "NULL", c.composicao)
                .arg(c.tipoComissao));
        LimpaClausulaIn(7);
        InsereClausulaIn(7, 9001.0);
        db::Query financeiros;
        console.separarDocumentosFinanceiros(financeiros, false);
        console.escolherSqlDuplicata(financeiros);
        EXPECT_EQ(console.sql_impressao_duplicata, c.esperado);
    }

    // Each text reads the notes under key 8: the receivables of species "CA" (two, on different due
    // dates), summed per due date for the marchant, or one bill from the note itself.
    sql("UPDATE KORVA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 33 WHERE SEQUENCIAL_TITULO_RECEBER IN (5001, 5002)");
    sql("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_CONDICAO_PAGAMENTO = 30 WHERE SEQUENCIAL_NOTA_SAIDA = 9001");
    sql("INSERT INTO KORVA_VEN.PARCELA_CONDICAO (CODIGO_CONDICAO_PAGAMENTO, DIAS) VALUES (30, 28)");
    sql("INSERT INTO KORVA_VEN.PARCELA_CONDICAO (CODIGO_CONDICAO_PAGAMENTO, DIAS) VALUES (30, 14)");
    LimpaClausulaIn(8);
    InsereClausulaIn(8, 9001.0);
    struct Leitura {
        QString sql;
        QStringList duplicatas;  // value and due date of each bill
    } leituras[] = {
        {duplicatas::Q_Impressao_Duplicata(), {"1500,25 01/04/2026", "1500,25 01/05/2026"}},
        {duplicatas::Q_Impressao_Duplicata_MetodoC(), {"1500,25 01/04/2026", "1500,25 01/05/2026"}},
        {duplicatas::Q_Duplicata_Marchant(), {"1500,25 01/04/2026", "1500,25 01/05/2026"}},
        {duplicatas::Q_DuplicataSemTitulo(), {"4500,75 30/03/2026"}},
    };
    for (const Leitura& l : leituras) {
        db::Query q;
        q.setSql(l.sql);
        q.open();
        QStringList lidas;
        for (; !q.eof(); q.next())
            lidas << q.fieldByName("VALOR_DUPLICATA").asString() + " " +
                         q.fieldByName("DATA_VENCIMENTO").asDateTime().date().toString("dd/MM/yyyy");
        EXPECT_EQ(lidas, l.duplicatas) << qPrintable(l.sql);
    }
    LimpaClausulaIn(7);
    LimpaClausulaIn(8);
}

TEST_F(DocumentosTest, TheCreditVoucherOfAReturnWithTheCompanyLogo) {
    logotipoDasEmpresas();
    sql("UPDATE KORVA_NFE.NOTA_FISCAL SET SEQUENCIAL_NOTA = 7301 WHERE ID_NOTA_FISCAL = 9001");
    sql("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, SERIE, VALOR_TOTAL, "
        "VOUCHER_UTILIZADO) VALUES (7301, 1, 88, '2', 1234.5, 0)");
    sql("UPDATE KORVA_MAT.NOTA_SAIDA SET SERIE = '1' WHERE SEQUENCIAL_NOTA_SAIDA = 9001");
    sql("INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, OPCAO_DEVOLUCAO, "
        "SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 'C', 7301, 9001)");
    documentos();
    const report::Document* voucher = documento("Voucher");
    ASSERT_TRUE(voucher) << qPrintable(previstos.join("|"));
    const QStringList textos = voucher->page(0).texts();
    for (const char* t : {"VOUCHER", "Número Voucher:", "7301", "Número Nota Entrada:", "88", "Cupom:", "4521",
                          "R$ 1.234,50"})
        EXPECT_TRUE(textos.contains(t)) << t << " | " << qPrintable(textos.join("|"));
    EXPECT_EQ(voucher->page(0).heightMm, 148.5);
    EXPECT_TRUE(temLogotipo(*voucher));

    // A voucher already used is not printed again.
    sql("UPDATE KORVA_MAT.NOTA_ENTRADA SET VOUCHER_UTILIZADO = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 7301");
    documentos_.clear();
    documentos();
    EXPECT_FALSE(documento("Voucher"));
}

TEST_F(DocumentosTest, PendingStubsGroupedByCustomer) {
    logotipoDasEmpresas();
    sql("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_CANHOTO_PENDENTE_FAT = 1, CANHOTO_PENDENTE_DIAS = 10 "
        "WHERE CODIGO_EMPRESA = 1");
    sql("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, CGC) VALUES (601, 'B', 'Beta Carnes', '1')");
    sql("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, CGC) VALUES (602, 'A', 'Alfa Açougue', '2')");
    // Notes: id, customer, days ago, origin, cancelled, stub back, load.
    struct Nota {
        int id, cliente, dias;
        const char* origem;
        bool cancelada, canhoto;
        int romaneio;
    } notas[] = {
        {8101, 601, 30, "M", false, false, 7801},  // listed
        {8102, 601, 20, "M", false, true, 0},      // stub back
        {8103, 601, 5, "M", false, false, 0},      // too recent
        {8104, 602, 40, "M", false, false, 0},     // listed
        {8105, 602, 40, "M", true, false, 7801},   // cancelled
        {8106, 603, 40, "M", false, false, 0},     // a customer without a note in the load
        {8107, 601, 15, "A", false, false, 0},     // billed from an order: its load, plate and agent
    };
    for (const Nota& n : notas) {
        db.host().execute("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, NUMERO_DOCUMENTO, SERIE, "
                          "CODIGO_EMPRESA, ORIGEM, CHAVE_ACESSO, VALOR_TOTAL, DATA_EMISSAO) "
                          "VALUES (:ID, 'A', :ID, '1', 1, :O, :CH, 1000, SYSDATE - :D)",
                          {{"ID", n.id}, {"O", n.origem}, {"CH", QString("3526").append(QString::number(n.id)).leftJustified(44, '7')},
                           {"D", n.dias}});
        db.host().execute("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, CODIGO_EMPRESA, "
                          "CODIGO_CLIENTE, DATA_SAIDA, SITUACAO, SEQUENCIAL_ROMANEIO, PLACA_VEICULO) "
                          "VALUES (:ID, :ID, 1, :C, SYSDATE - :D, :S, :R, 'ABC1D23')",
                          {{"ID", n.id}, {"C", n.cliente}, {"D", n.dias}, {"S", n.cancelada ? "C" : "I"},
                           {"R", n.romaneio ? QVariant(n.romaneio) : QVariant()}});
        if (n.canhoto)
            db.host().execute("INSERT INTO KORVA_MAT.NOTA_SAIDA_CANHOTO (SEQUENCIAL_NOTA_SAIDA, NUMERO_CANHOTO) "
                              "VALUES (:ID, '55')", {{"ID", n.id}});
    }
    sql("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO) VALUES (7802, 1, 'XYZ9K88')");
    sql("INSERT INTO KORVA_VEN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME) VALUES (82, 'Agente Sul')");
    sql("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
        "CODIGO_REPRESENTANTE) VALUES (7802, 7802, 1, 7802, 82)");
    sql("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 7802 WHERE SEQUENCIAL_NOTA_SAIDA = 8107");
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 7801.0);
    TCanhotosPendentes pendentes;
    ASSERT_TRUE(pendentes.abrir());
    QStringList lidas;
    for (db::Query& q = pendentes.Q_Relatorio; !q.eof(); q.next())
        lidas << QStringList{q.fieldByName("RAZAO_SOCIAL").asString(), q.fieldByName("NOTA").asString(),
                             q.fieldByName("ROMANEIO").asString(), q.fieldByName("PLACA").asString(),
                             q.fieldByName("AGENTE").asString()}
                     .join(" ");
    EXPECT_EQ(lidas, (QStringList{"Alfa Açougue 8104  ABC1D23 ", "Beta Carnes 8101 7801 ABC1D23 ",
                                  "Beta Carnes 8107 7802 XYZ9K88 82 - Agente Sul"}));

    const report::Document d = pendentes.ppRelatorio.run();
    const QStringList textos = d.page(0).texts();
    EXPECT_EQ(textos.filter("Cliente:").size(), 2);  // one header per customer
    EXPECT_TRUE(textos.contains("1.000,00"));
    int codigos = 0;
    for (const report::Item& item : d.items(0))
        if (item.kind == report::ItemKind::BarCode) {
            EXPECT_FALSE(item.showText);
            EXPECT_EQ(item.text.size(), 44);
            ++codigos;
        }
    EXPECT_EQ(codigos, 3);

    // From the load tab the run previews them with the logo.
    TF_eDoc console;
    ui::ModalDriver driver;
    registrarPrevias(driver);
    console.imprimirCanhotosPendentes();
    const report::Document* previsto = documento("Relação de Canhotos");
    ASSERT_TRUE(previsto) << qPrintable(previstos.join("|"));
    EXPECT_TRUE(temLogotipo(*previsto));
    LimpaClausulaIn(14);
}

}  // namespace
