// The billing documents of the selected notes: trade bills by the configured layout, bank slips refused
// when paid, the outside slip service for its remittance types, and which receivables may issue slips.
#include <gtest/gtest.h>

#include "edoc/manager/e_doc.h"
#include "finance/receivables/plug_boleto.h"
#include "framework/korva.h"
#include "framework/preview.h"
#include "platform/report/render.h"
#include "platform/ui/modal.h"
#include "tests/edoc/manager/manager_fixture.h"

namespace {

// Records what the console hands the outside slip service.
class PlugBoletoDuplo : public finance::receivables::ServicoPlugBoleto {
  public:
    QList<double> incluidos, consultados;
    QString observacao, origem, rotulo;
    void incluirBoletos(db::Query& parametros, const QString& obs, const finance::receivables::LogPlugBoleto&) override {
        observacao = obs;
        for (parametros.first(); !parametros.eof(); parametros.next())
            incluidos << parametros.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat();
    }
    void consultarBoletos(db::Query& solicitacao, const QString& o, const QString& r,
                          const finance::receivables::LogPlugBoleto&) override {
        origem = o;
        rotulo = r;
        for (solicitacao.first(); !solicitacao.eof(); solicitacao.next())
            consultados << solicitacao.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat();
    }
};

class DocumentosTest : public manager_test::ManagerTest {
  protected:
    DocumentosTest() {
        // The demo's authorised note with three bank receivables, billed by company 1.
        sql("UPDATE KORVA_NFE.NOTA_FISCAL SET CODIGO_EMPRESA = 1, ORIGEM = 'F', TIPO_DOCUMENTO = 1 "
            "WHERE ID_NOTA_FISCAL = 9001");
        sql("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (33, 'CARTEIRA', 'CA')");
        report::setPreviewHandler([this](const report::Document& d) { previstos << d.title; });
    }
    ~DocumentosTest() override {
        report::setPreviewHandler({});
        finance::receivables::DefineServicoPlugBoleto(nullptr);
    }
    void sql(const QString& s) { db.host().execute(s); }
    QVariant valor(const QString& s) { return db.host().scalar(s); }
    // Opens the console on the note and clicks "Documentos".
    void documentos() {
        TF_eDoc console;
        ui::ModalDriver driver;
        driver.on("F_Preview", [&](ui::Form& f) {
            const auto& documento = static_cast<TF_Preview&>(f).ppViewer1->document();
            if (documento) previstos << documento->title;
            return int(ui::mrOk);
        });
        driver.on("F_eDoc", [&](ui::Form& f) {
            static_cast<TF_eDoc&>(f).btnDocumentos->click();
            return int(ui::mrOk);
        });
        console.gerenciarNFe(9001);
    }
    QStringList previstos;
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
    sql("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '.' WHERE SEQUENCIAL_TITULO_RECEBER = 5001");
    documentos();
    EXPECT_EQ(duplo->incluidos, (QList<double>{5001, 5002, 5003}));
    EXPECT_EQ(duplo->consultados, (QList<double>{5001, 5002, 5003}));
    EXPECT_EQ(duplo->origem, "GESTAO_VENDAS");
    EXPECT_EQ(duplo->rotulo, "E-DOC");
    EXPECT_EQ(duplo->observacao, "Não receber após o vencimento");
    // "." stood for a number still to be given: every receivable got its our number first.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (5001, 5002, 5003) "
                    "AND NUMERO_TITULO_BANCO IS NOT NULL AND NUMERO_TITULO_BANCO <> '.'")
                  .toInt(),
              3);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE IN (9, 10, 12, 13)").toInt(), 0);
    EXPECT_TRUE(previstos.isEmpty());  // nothing of the printed documents' path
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

}  // namespace
