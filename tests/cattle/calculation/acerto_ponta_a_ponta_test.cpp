// A settlement tried as a new billing clerk does it on the demo plant, once for the in-state property bought
// per arroba on carcass weight (order 71) and once for the São Paulo property bought per kilogram on live
// weight (order 72): main window → order → "&Detalhe" → "Novo Acerto" → the detail window proposes rancher and
// property and adds the lot → "Inclui Adiantamento" takes the order's advance → payment forms 60/40 → "&Sair";
// the note printed from the cattle-note browser; "e&Doc" closes the settlement, posts it to the integration API
// and opens the console on the order, which sends the note to the document manager; then "Documentos
// Financeiros" prints the promissory notes and the receipt.
#include <QTemporaryDir>

#include "cattle/calculation/calculo_acerto.h"
#include "cattle/calculation/documentos_financeiros.h"
#include "cattle/calculation/item_faturamento_detalhe.h"
#include "cattle/settlement/nota_entrada.h"
#include "cattle/settlement/notas_acerto.h"
#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "platform/net/json.h"
#include "tests/fakes/fake_http_service.h"
#include "tests/fakes/fake_manager.h"
#include "cattle/settlement/parametros_acerto.h"
#include "platform/report/render.h"
#include "platform/ui/grids.h"
#include "tests/cattle/settlement/acerto_fixture.h"
#include "tests/platform/fiscal/pdf_text.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace acerto_test {

namespace {

struct Caso {
    int ordem;
    int lote;
    const char* unidade;  // the company's purchase unit: 'A' per arroba, 'K' per kilogram
    int adiantamento;     // the payable of the order's advance, as the advance dialog lists it
    double valorAdiantamento;
    bool foraDoEstado;
    const char* preco;  // the lot's price lines as negotiated in that unit
};

}  // namespace

TEST_F(Acerto, EndToEndInStatePerArrobaAndOtherStatePerKilogram) {
    // The plant's integration API and document manager, both fakes on loopback.
    fakes::FakeHttpService api;
    api.on("POST", "/webhooks/acerto", fakes::Reply(200, R"({"status":"OK","message":"recebido"})"));
    exec("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) VALUES (71, 'ArdenoWebhooks', :U, "
         "'integra', 'segredo')",
         {{"U", QString::fromStdString(api.baseUrl())}});
    exec("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) "
         "VALUES (71, 71, 'AcertoPecuarista', 'webhooks/acerto')");
    fakes::FakeManager manager({"12345678000195", "FRIGOVALE", "edoc", "edoc-local"});
    exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = :P WHERE CODIGO_EMPRESA = 1", {{"P", manager.port()}});
    const Caso casos[] = {
        {71, 71, "A", 7171, 10000, false, nullptr},
        {72, 72, "K", 7272, 3000, true, "UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET VALOR_UNITARIO = 20 WHERE ID_LOTE_ABATE = 72"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.ordem);
        // What the module installs when the host loads it.
        const auto fabrica = TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe;
        const auto posta = calculo::postaAcerto;
        calculo::registraDetalheAcerto();
        InstalaNotasAcerto();
        calculo::registraReciboAdiantamento();
        exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UNIDADE_COMPRA = :U WHERE CODIGO_EMPRESA = 1", {{"U", caso.unidade}});
        if (caso.preco) exec(caso.preco);
        QTemporaryDir dir;
        QString promissoria, recibo;
        TF_FaturamentoEntrada& j = abrePrincipal(caso.ordem);
        ui::ModalDriver m;
        m.on("F_FaturamentoDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_FaturamentoDetalhe&>(f);
            hands::press(d.SpeedButton4);  // Novo Acerto
            // The note printed from the cattle-note browser: its NF-e record first, then the print routine,
            // which the module does not export.
            const int nota = scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :O",
                                    {{"O", caso.ordem}})
                                 .toInt();
            {
                TF_NotaEntrada notas;
                notas.show();
                hands::tick(notas.RadioButton2);
                EXPECT_TRUE(notas.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", nota));
                notas.DBGrid1->selectRow(notas.MainTable->recNo() - 1);
                prompts->answer(ui::mrOk, "gerado com sucesso");
                prompts->answer(ui::mrOk, "Não foi possível executar a impressão da(s) nota(s)!");
                hands::press(notas.B_Print);
            }
            d.AtivaQueryAcerto();
            hands::press(d.SpeedButton15);  // e&Doc
            hands::press(d.SpeedButton8);   // Documentos Financeiros
            return int(ui::mrOk);
        });
        m.on("F_ItemFaturamentoDetalhe", [&](ui::Form& f) {
            auto& w = static_cast<TF_ItemFaturamentoDetalhe&>(f);
            EXPECT_EQ(w.acerto().fieldByName("CODIGO_ENTIDADE").asInteger(), 2001);
            EXPECT_EQ(w.Q_LotesAbatidos->recordCount(), 1);
            hands::pickTab(w.TabAdiantamentos);
            hands::press(w.SpeedButton3);  // Inclui Adiantamento
            EXPECT_EQ(w.Q_AdiantamentosNotaEntrada->recordCount(), 1);
            QList<int> percentagens;
            for (w.Q_FormaPagamento->first(); !w.Q_FormaPagamento->eof(); w.Q_FormaPagamento->next())
                percentagens << w.Q_FormaPagamento->fieldByName("PERCENTAGEM").asInteger();
            EXPECT_EQ(percentagens, (QList<int>{60, 40}));
            hands::press(w.B_Sair);
            return w.modalResult();
        });
        m.on("F_FaturamentoDetalheDesconto", [&](ui::Form& f) {
            auto& d = static_cast<TF_FaturamentoDetalheDesconto&>(f);
            EXPECT_TRUE(d.Q_Adiantamento->locate("CHAVE", caso.adiantamento));
            d.DBGrid1->selectRow(d.Q_Adiantamento->recNo() - 1);
            hands::press(d.B_Adiciona);
            hands::press(d.B_Ok);
            return d.modalResult() ? d.modalResult() : int(ui::mrCancel);
        });
        QStringList log;
        // The NF-e generation shows the list of the notes it handled.
        m.on("F_Preview", [&](ui::Form&) { return int(ui::mrOk); });
        m.on("F_eDoc", [&](ui::Form& f) {
            auto& c = static_cast<TF_eDoc&>(f);
            hands::press(c.btnEnvia);
            log = c.RichEditLog->lines();
            return int(ui::mrOk);
        });
        m.on("F_RFaturamentoEntrada", [&](ui::Form& f) {
            auto& r = static_cast<TF_RFaturamentoEntrada&>(f);
            report::renderPdf(r.documento(), dir.filePath("np.pdf"));
            promissoria = samples::pdfText(dir.filePath("np.pdf")).simplified();
            hands::press(r.RadioButton3);
            report::renderPdf(r.documento(), dir.filePath("recibo.pdf"));
            recibo = samples::pdfText(dir.filePath("recibo.pdf")).simplified();
            return int(ui::mrOk);
        });
        hands::press(j.B_Altera);
        TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe = fabrica;
        calculo::postaAcerto = posta;
        // The console "e&Doc" opened belongs to the application object, which frees it only when the module
        // unloads: the case frees it itself.
        delete F_eDoc;
        ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString() << m.runs().join(",").toStdString();
        EXPECT_TRUE(m.runs().contains("F_eDoc")) << m.runs().join(",").toStdString();
        EXPECT_TRUE(m.runs().contains("F_RFaturamentoEntrada")) << m.runs().join(",").toStdString();

        const QString ordem = QString::number(caso.ordem);
        const db::ResultSet a = db_->host().select(
            "SELECT ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, VALOR_BRUTO, VALOR_FUNRURAL, ALIQUOTA_FUNRURAL, VALOR_LIQUIDO, "
            "VALOR_ADIANTAMENTO, ICMS_ORIGEM FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = " + ordem);
        ASSERT_EQ(a.rows.size(), 1);
        const auto& s = a.rows[0];
        const QString acerto = "ID_ACERTO = " + s[0].toString();
        const QString nota = "SEQUENCIAL_NOTA_ENTRADA = " + s[1].toString();
        // The lot's gross by the purchase unit, less the Funrural at the rancher's rate.
        const double bruto = calculo::valorBrutoLote(db_->host(), caso.lote);
        const double funrural = db::oracleRound(bruto * s[4].toDouble() / 100, 2);
        EXPECT_NEAR(s[3].toDouble(), funrural, 0.011);
        EXPECT_NEAR(s[2].toDouble(), bruto - funrural, 0.011);
        EXPECT_DOUBLE_EQ(s[6].toDouble(), caso.valorAdiantamento);
        EXPECT_NEAR(s[5].toDouble(), bruto - funrural - caso.valorAdiantamento, 0.011);
        // Another state's ICMS of origin comes from the producer note.
        EXPECT_DOUBLE_EQ(s[7].toDouble(), caso.foraDoEstado ? 12600.00 : 0);
        // The numbered note with its species items and the taxes of the registered routine.
        EXPECT_GT(scalar("SELECT NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE " + nota).toDouble(), 0);
        EXPECT_GT(conta("KORVA_PEC.ITEM_ESPECIE_NOTA", nota), 0);
        EXPECT_GT(conta("KORVA_MAT.TRIBUTACAO_ENTRADA", nota), 0);
        EXPECT_EQ(conta("KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA", nota + " AND SEQUENCIAL_TITULO_PAGAR = " +
                                                                  QString::number(caso.adiantamento)),
                  1);
        // Payment lines of 60 and 40 % of the net value, one payable each, on the note.
        const db::ResultSet linhas = db_->host().select(
            "SELECT F.PERCENTAGEM, F.VALOR, T.VALOR FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO F JOIN KORVA_FIN.TITULO_PAGAR T ON "
            "T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR AND T.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA "
            "WHERE F." + acerto + " AND F.SITUACAO_PAGAMENTO = 'C' ORDER BY F.DATA");
        ASSERT_EQ(linhas.rows.size(), 2);
        double soma = 0;
        for (int i = 0; i < 2; ++i) {
            EXPECT_DOUBLE_EQ(linhas.rows[i][0].toDouble(), i == 0 ? 60 : 40);
            EXPECT_NEAR(linhas.rows[i][2].toDouble(), linhas.rows[i][1].toDouble(), 0.006);
            soma += linhas.rows[i][1].toDouble();
        }
        EXPECT_NEAR(soma, s[5].toDouble(), 0.011);
        // Two copies of each promissory note, the amount in words; the receipt.
        EXPECT_EQ(promissoria.count(QStringLiteral("Cópia")), 2) << promissoria.toStdString();
        EXPECT_TRUE(promissoria.contains(QStringLiteral("João Batista Ferreira")));
        EXPECT_TRUE(promissoria.contains(QStringLiteral(" REAIS")));
        EXPECT_TRUE(recibo.contains(QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma"))) << recibo.toStdString();
        // "e&Doc" closed the settlement, posted it to the integration API and sent its note through the console.
        EXPECT_EQ(scalar("SELECT ENCERRADO FROM KORVA_PEC.ACERTO WHERE " + acerto).toInt(), 1);
        ASSERT_GE(api.requestCount(), 1u);
        const net::Json corpo = net::Json::parse(api.lastRequest().body);
        EXPECT_EQ(corpo["documento"], "AcertoPecuarista");
        EXPECT_EQ(corpo["dados"]["id_ordem_compra"], caso.ordem);
        EXPECT_EQ(corpo["dados"]["forma_pagamento"].size(), 2u);
        const db::ResultSet nfe = db_->host().select(
            "SELECT NF.SITUACAO, NF.CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL NF, KORVA_MAT.NOTA_ENTRADA N WHERE N." + nota +
            " AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL");
        ASSERT_EQ(nfe.rows.size(), 1) << log.join("\n").toStdString();
        EXPECT_EQ(nfe.rows[0][0].toString(), "A") << log.join("\n").toStdString();
        EXPECT_EQ(nfe.rows[0][1].toString().size(), 44);
        principal.reset();
    }
}

}  // namespace acerto_test
