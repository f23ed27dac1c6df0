// The payable detail's "Modalidade Pagamento" tab driving the real modality window: a slip's typeable
// line typed on the Itaú page becomes a row of the title, saved with it.
#include "finance/modalities/titulo_pagar_detalhe_modalidade.h"
#include "framework/pesquisa_global.h"
#include "platform/slip/febraban.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "tests/finance/payables/pagar_fixture.h"

namespace pagar_test {

TEST_F(Pagar, TheModalityTabSavesASlipRowThroughTheModalityWindow) {
    const bool pesquisaPropria = !F_PesquisaGlobal;
    if (pesquisaPropria) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    TF_Titulo_Pagar_Detalhe& d = detalhe();
    abre(4900);
    // A slip of what is still open on the title.
    const double aberto = q().fieldByName("VALOR_ABERTO").asFloat();
    ASSERT_GT(aberto, 0);
    const QString linha = slip::linhaDigitavel(
        slip::montaCodigoBarras("341", 1234, qRound64(aberto * 100), "1090000012345678901234567"));
    q().edit();
    d.AtivaOuDesativa = true;
    d.FormShow();
    d.PageControl1->setActivePage(d.TabSheet4);
    d.PageControl1Change();
    EXPECT_TRUE(d.Q_Titulo_Modalidade->isEmpty());
    EXPECT_TRUE(d.SpeedButton1->isEnabled());  // nothing of the open value has a modality yet

    TF_Titulo_Pagar_Detalhe_Modalidade& w = *d.modalidade();
    db::Query& row = *d.Q_Titulo_Modalidade;
    ui::ModalDriver driver;
    driver.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
        EXPECT_EQ(row.fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger(), 4900);
        row.fieldByName("CODIGO_BANCO_MODALIDADE").setValue(341);
        w.DBEdit2->doExit();
        w.controle<ui::ComboBox>("dbFormaLancamentoItau")->setItemIndex(17);  // slips of other banks, "31"
        row.fieldByName("CODIGO_BANCO_FORNECEDOR").setValue(341);
        w.controle<ui::DBEdit>("dbtCodBancoFornItau")->onExit(nullptr);
        w.controle<ui::RadioGroup>("rgTipoLayoutItau")->setItemIndex(1);  // the typeable line
        w.controle<ui::Edit>("edtCodBarItau")->setText(linha);
        w.controle<ui::Edit>("edtCodBarItau")->doExit();
        EXPECT_DOUBLE_EQ(row.fieldByName("VALOR_DOCUMENTO").asFloat(), aberto);
        row.fieldByName("VALOR").setValue(aberto);
        w.B_Grava->click();
        return int(ui::mrNone);
    });
    d.SpeedButton1Click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(driver.runs(), QStringList{"F_Titulo_Pagar_Detalhe_Modalidade"});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 4900 "
                     "AND CODIGO_BANCO_MODALIDADE = 341 AND MODALIDADE_PAGAMENTO = '31' "
                     "AND CAMPO_LIVRE = '1090000012345678901234567' AND ABS(VALOR - :V) < 0.005",
                     {{"V", aberto}})
                  .toInt(),
              1);
    EXPECT_EQ(d.Q_Titulo_Modalidade->recordCount(), 1);  // the tab shows the saved row
    if (pesquisaPropria) {
        delete F_PesquisaGlobal;
        F_PesquisaGlobal = nullptr;
    }
}

}  // namespace pagar_test
