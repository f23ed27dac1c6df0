// The console's print buttons: notes on pre-printed forms from the print-only panel, the commitment term of
// the selected notes' loads, and the delivery receipts with the stub relation from the receipts window.
#include <gtest/gtest.h>

#include "edoc/control/edoc_impressao_comprovantes.h"
#include "edoc/control/edoc_valida_numero_nota.h"
#include "edoc/manager/e_doc.h"
#include "framework/preview.h"
#include "platform/report/document.h"
#include "platform/ui/modal.h"
#include "tests/edoc/manager/manager_fixture.h"
#include "framework/korva.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

class FormulariosTest : public manager_test::ManagerTest {
  protected:
    void sql(const QString& s) { db.host().execute(s); }
    void abrir(const std::function<void(TF_eDoc&)>& acao) {
        ui::ModalDriver driver;
        driver.on("F_eDoc", [&](ui::Form& f) {
            acao(static_cast<TF_eDoc&>(f));
            return int(ui::mrOk);
        });
        console.gerenciarNFe(101);
    }
    TF_eDoc console;
};

TEST_F(FormulariosTest, NotaEmFormularioPeloPainelDeImpressao) {
    sql("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    sql("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET ID_LAYOUT_NOTA_FISCAL = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 9001");
    QList<report::Document> impressos;
    abrir([&](TF_eDoc& c) {
        EXPECT_TRUE(c.Pnl_Impressao->isVisibleTo(&c));
        c.saidaFormulario = [&](const report::Document& d, const QString&) { impressos << d; };
        c.selecionarNotas({101});
        ui::ModalDriver numero;
        numero.on("F_eDocValidaNumeroNota", [&](ui::Form& f) {
            auto& d = static_cast<TF_eDocValidaNumeroNota&>(f);
            d.Edit1->setText("604");
            hands::press(d.SpeedButton2);
            return d.modalResult();
        });
        hands::press(c.btnImprimeNota);
    });
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].page(0).texts().contains("Casa de Carnes Paulista"));
    EXPECT_EQ(db.host().scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString(), "A");
}

TEST_F(FormulariosTest, TermoDeCompromissoDasCargasDasNotas) {
    sql("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO) VALUES (9101, 101, 900)");
    sql("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO) VALUES (9102, 102, 901)");
    QList<QPair<int, QList<QPair<QString, QString>>>> pedidos;
    // The term is the load console's: the two loads listed, their notes ticked.
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 900);
    InsereClausulaIn(14, 901);
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        c.imprimeDocumentoSemTela = [&](int id, const QList<QPair<QString, QString>>& p) { pedidos << qMakePair(id, p); };
        manager_test::marcarNotas(c.DBTVRomaneio, {101, 102});
        prompts->answer(ui::mrOk, "É necessário parametrizar o documento referente ao Termo de Compromisso");
        hands::press(c.btnTermoCompromisso);
        sql("UPDATE KORVA_VEN.PARAMETROS SET ID_DOCUMENTO_TERMO_COMPROMISSO = 77 WHERE CODIGO_EMPRESA = 1");
        hands::press(c.btnTermoCompromisso);
        return int(ui::mrOk);
    });
    console.gerenciarRomaneio();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].first, 77);
    ASSERT_EQ(pedidos[0].second.size(), 1);
    EXPECT_EQ(pedidos[0].second[0].first, "SEQUENCIAL_ROMANEIO");
    EXPECT_EQ(pedidos[0].second[0].second, "900\r\n901");
}

TEST_F(FormulariosTest, ComprovantesERelacaoDeCanhotosPelaJanela) {
    sql("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO) VALUES (9101, 101, 900)");
    sql("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A', CHAVE_ACESSO = '50250678393592000146550010000006041028190690' "
        "WHERE ID_NOTA_FISCAL = 101");
    QStringList previas;
    abrir([&](TF_eDoc& c) {
        c.selecionarNotas({101});
        ui::ModalDriver janelas;
        janelas.on("F_eDoc_Impressao_Comprovantes", [&](ui::Form& f) {
            auto& j = static_cast<TF_eDoc_Impressao_Comprovantes&>(f);
            hands::tick(j.cbxComprovanteEntrega, true);
            hands::tick(j.cbxRelacaoCanhotos, true);
            hands::press(j.B_Visualiza);
            return j.modalResult();
        });
        janelas.on("F_Preview", [&](ui::Form& f) {
            auto& p = static_cast<TF_Preview&>(f);
            p.FormShow();
            previas << p.ppViewer1->document()->page(0).texts().join("|");
            return int(ui::mrCancel);
        });
        hands::press(c.btnComprovante);
    });
    ASSERT_EQ(previas.size(), 2) << previas.join("\n").toStdString();
    EXPECT_TRUE(previas[0].contains("Comprovante de Entrega|Documento|604/1"));
    EXPECT_TRUE(previas[1].contains("Relação de Canhotos"));
}

}  // namespace
