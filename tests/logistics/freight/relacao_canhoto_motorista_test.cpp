// The driver's stub relation: pending and returned stubs, the headers of "all", the stub replica and the
// cancelled note, the delivery address, and the console's receipts that run it and the loading report.
#include "logistics/freight/relacao_canhoto_motorista.h"

#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "framework/pesquisa_global2.h"
#include "logistics/freight/rel_expedicao.h"
#include "platform/db/dates.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "tests/logistics/freight/expedicao_fixture.h"
#include "tests/support/user_hands.h"

namespace expedicao_test {

class Canhotos : public Expedicao {
  public:
    void SetUp() override {
        Expedicao::SetUp();
        w = std::make_unique<TF_RRelacaoCanhotoMotorista>(nullptr);
        w->show();
    }
    void TearDown() override {
        w.reset();
        Expedicao::TearDown();
    }
    QList<int> notas() {
        QList<int> n;
        db::Query& q = *w->Q_Relatorio;
        for (q.first(); !q.eof(); q.next()) n << q.fieldByName("NOTA_SAIDA").asInteger();
        return n;
    }
    static const report::Item* item(const report::Document& d, report::ItemKind kind) {
        for (int i = 0; i < d.pageCount(); ++i)
            for (const auto& it : d.page(i).items)
                if (it.kind == kind) return &it;
        return nullptr;
    }
    std::unique_ptr<TF_RRelacaoCanhotoMotorista> w;
};

TEST_F(Canhotos, PendingStubsGetTheReplicaAndReturnedOnesTheGlueFrame) {
    w->cmbEmpresa->setKeyValue(0);
    korva::test::press(w->B_Visualiza);
    ASSERT_EQ(previews.size(), 1u);
    // Pending: only the note without a stub number that is not cancelled.
    QList<int> pendentes = notas();
    EXPECT_TRUE(pendentes.contains(58550));
    EXPECT_FALSE(pendentes.contains(58560));
    EXPECT_FALSE(pendentes.contains(58570));
    QStringList t = textos(previews[0]);
    for (const char* s : {"Relação de Canhotos", "< Todas >", "< Todos >", "<Todas>", "[X]", "DATA DE RECEBIMENTO",
                          "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR", "Rogério Batista", "RST4E21",
                          "Rua Joaquim Teixeira Alves, 88 - Jardim Europa - Dourados - MS"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(t.contains("Nota Cancelada"));
    // The replica's bar code is the note's access key in Code 128, without its readable line.
    const report::Item* barras = item(previews[0], report::ItemKind::BarCode);
    ASSERT_NE(barras, nullptr);
    EXPECT_EQ(barras->symbology, "Code128");
    EXPECT_EQ(barras->text, "50251212345678000195550010000585501000585509");
    EXPECT_FALSE(barras->showText);

    // Returned stubs, whatever the note's situation: the glue frame, and the replica crossed out for the
    // cancelled note; each load in its own group.
    korva::test::tick(w->ckbCanhosPendentes, false);
    korva::test::press(w->B_Visualiza);
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(notas(), (QList<int>{58560, 58570}));
    t = textos(previews[1]);
    EXPECT_TRUE(t.contains("[  ]"));
    EXPECT_TRUE(t.contains("Nota Cancelada"));
    EXPECT_EQ(t.count("Colar Canhoto - "), 2);
    EXPECT_EQ(t.count("DATA DE RECEBIMENTO"), 1);  // only the cancelled note shows the replica
    EXPECT_TRUE(t.contains("Avenida Rosário Congro, 210 - Centro - Três Lagoas - MS"));  // no delivery place
    EXPECT_EQ(t.count("Romaneio:"), 1 + 2);  // the header and one group per load
    semFalhas();
}

TEST_F(Canhotos, CriteriaRestrictAndAFinalDateBeforeTheFirstIsRefused) {
    w->cmbEmpresa->setKeyValue(1);
    korva::test::type(w->edtRomaneio, "5841");
    EXPECT_EQ(w->txtRomaneio->text(), db::serverToday().toString("dd/MM/yyyy") + " - QWE7H88");
    korva::test::type(w->edtRomaneio, "5899");
    EXPECT_TRUE(w->txtRomaneio->text().isEmpty());
    korva::test::type(w->edtRomaneio, "5840");
    korva::test::press(w->B_Visualiza);
    EXPECT_EQ(notas(), QList<int>{58550});
    EXPECT_TRUE(textos(previews.back()).contains("5840"));
    korva::test::type(w->edtDataFinal, db::serverToday().addDays(-1).toString("ddMMyyyy"));
    prompts->answer(ui::mrOk, "ATENÇÃO! A Data Final deve ser maior ou igual a Data Inicial");
    korva::test::press(w->B_Visualiza);
    EXPECT_EQ(previews.size(), 1u);
    semFalhas();
}

TEST_F(Canhotos, LookupsFillTheFieldAndItsCaption) {
    QString consulta;
    QVariant alvo;
    driver->on("F_PesquisaGlobal5", [&](ui::Form& f) {
        auto& p = static_cast<TPesquisaBase&>(f);
        consulta = p.Query->sql().text();
        EXPECT_TRUE(p.Query->locate(QString::fromUtf8("Código"), alvo)) << alvo.toString().toStdString();
        return int(ui::mrOk);
    });
    w->cmbEmpresa->setKeyValue(1);
    alvo = 5841;
    korva::test::press(w->btnRomaneio);
    EXPECT_EQ(w->edtRomaneio->value(), 5841);
    EXPECT_EQ(w->txtRomaneio->text(), db::serverToday().toString("dd/MM/yyyy") + " - QWE7H88");
    EXPECT_TRUE(consulta.contains("CODIGO_EMPRESA = 1"));
    alvo = scalar("SELECT MIN(ID_ESPECIE_COBRANCA) FROM KORVA_FIN.ESPECIE_COBRANCA");
    korva::test::press(w->btnEspecie);
    EXPECT_EQ(w->edtEspecie->value(), alvo.toDouble());
    EXPECT_EQ(w->txtExpecie->text(),
              scalar("SELECT DESCRICAO FROM KORVA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = " + alvo.toString()).toString());
    korva::test::type(w->edtEspecie, "0");
    EXPECT_EQ(w->txtExpecie->text(), "<Todas>");
    semFalhas();
}

// The console's receipts with the stub control and the loading list: both previews, for the last note's
// company, load and day.
TEST_F(Canhotos, ConsoleReceiptsPreviewTheStubControlAndTheLoadingReport) {
    TF_eDoc console;
    console.selecionarNotas({5855});
    TConsoleEdoc::PedidoComprovantes pedido;
    pedido.controleCanhotos = true;
    pedido.romaneio = true;
    pedido.visualiza = true;
    console.imprimirComprovantes(pedido);
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_TRUE(textos(previews[0]).contains("Relação de Canhotos"));
    EXPECT_TRUE(textos(previews[0]).contains("5840"));
    const QStringList romaneio = textos(previews[1]);
    EXPECT_TRUE(romaneio.contains("Expedição - Romaneio:"));
    EXPECT_TRUE(romaneio.contains("5830 - Boa Compra"));
    EXPECT_FALSE(romaneio.contains("5841")) << "only the load of the selected note";
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 12").toInt(), 1);
    // A date text that is not a date reaches the caller.
    EXPECT_THROW(w->VisualizaImprimeCanhoto(1, nullptr, 1, 5840, "31/02/2025", "31/02/2025"), std::exception);
    semFalhas();
}

}  // namespace expedicao_test
