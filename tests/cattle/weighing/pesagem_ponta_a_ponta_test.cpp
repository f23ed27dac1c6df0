// Over the demo plant, from the order's lot page: weighings generated for an empty lot, the lot closed with
// its dead-animal counts, one head reclassified, the slaughter list printed in every layout, and the
// settlement e-mail queued with its text lists.
#include <random>

#include "cattle/orders/ordem_compra_detalhe_rel_adiantamento.h"
#include "cattle/orders/portas_faturamento.h"
#include "cattle/orders/portas_pesagem.h"
#include "cattle/weighing/gera_pesagem_carcaca.h"
#include "cattle/weighing/reclassificacao_pesagens.h"
#include "cattle/weighing/registro_pesagem.h"
#include "cattle/weighing/romaneio_consultas.h"
#include "framework/korva.h"
#include "framework/preview.h"
#include "platform/ui/menu.h"
#include "platform/ui/controls.h"
#include "tests/cattle/orders/ordens_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace ordens_test {
namespace {

class PontaAPonta : public Ordens {
  protected:
    void SetUp() override {
        Ordens::SetUp();
        RegistraPesagem();
        romaneioDetalhe().RDprint1.output.device = report::Device::None;  // no printer here
    }
    void TearDown() override {
        liberaRomaneioDetalhe();
        Ordens::TearDown();
    }
    int pesagens(int lote) {
        return scalar("SELECT COUNT(*) FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L", {{"L", lote}}).toInt();
    }
};

TEST_F(PontaAPonta, GenerateCloseReclassifyAndPrintALot) {
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET CONTROLE_DESCONTO = 1");  // the discount-table page shows
    abre();
    noEditor(*janela, 3, [&](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(d.Q_LoteAbate->locate("ID_LOTE_ABATE", 6202));
        ui::ModalDriver m;
        m.on("F_GeraPesagemCarcaca", [&](ui::Form& f) {
            auto& g = static_cast<TF_GeraPesagemCarcaca&>(f);
            EXPECT_DOUBLE_EQ(g.NumEdit1->value(), 36);
            auto gerador = std::make_shared<std::mt19937>(7u);
            g.aleatorio = [gerador](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*gerador); };
            hands::type(g.NumEdit1, "10");
            hands::type(g.NumEdit2, "120");
            hands::type(g.NumEdit3, "1");
            prompts->answer(ui::mrYes, "Deseja Gerar Pesagens").answer(ui::mrOk, "Processamento Concluído");
            hands::press(g.B_Sair);
            return int(ui::mrOk);
        });
        m.on("F_ReclassificacaoPesagens", [&](ui::Form& f) {
            auto& r = static_cast<TF_ReclassificacaoPesagens&>(f);
            if (r.btnEncerrarLote->isEnabled()) {
                // First visit: close the lot, answering the dead-animal counts.
                prompts->answer(ui::mrYes, "Deseja Encerrar o Lote?");
                hands::press(r.btnEncerrarLote);
                return int(ui::mrOk);
            }
            // Second visit: one head typified apart and confirmed.
            r.Q_Pesagens->first();
            r.Q_Pesagens->edit();
            r.Q_Pesagens->fieldByName("TIPIFICACAO_A").setAsFloat(1);
            r.Q_Pesagens->post();
            prompts->answer(ui::mrOk, "Carcaças Abatidas atualizadas com Sucesso!");
            hands::press(r.B_Confirma);
            return int(ui::mrOk);
        });
        m.on("F_LoteAbateQuantidadeMortos", [&](ui::Form& f) {
            hands::press(static_cast<TF_LoteAbateQuantidadeMortos&>(f).B_Grava);
            return int(ui::mrOk);
        });
        hands::pickTab(d.TabSheetLotes);
        hands::press(d.SpeedButton2);
        EXPECT_EQ(pesagens(6202), 10);
        ASSERT_TRUE(d.Q_LoteAbate->locate("ID_LOTE_ABATE", 6202));
        hands::pickTab(d.TabSheetLotes);
        hands::press(d.SpeedButton4);
        EXPECT_FALSE(scalar("SELECT DATA_ENCERRAMENTO FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 6202").isNull());
        EXPECT_EQ(scalar("SELECT SUM(QUANTIDADE) FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = 6202").toInt(), 10);
        ASSERT_TRUE(d.Q_LoteAbate->locate("ID_LOTE_ABATE", 6202));
        hands::pickTab(d.TabSheetLotes);
        hands::press(d.SpeedButton4);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 6202 AND ID_TIPIFICACAO_GADO = 1").toInt(),
                  1);
        EXPECT_EQ(scalar("SELECT SUM(QUANTIDADE) FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = 6202 AND ID_TIPIFICACAO_GADO = 1")
                      .toInt(),
                  1);

        // The slaughter list in every layout the weighing module prints.
        d.cxGrid2DBTableView1FocusedRecordChanged();
        ASSERT_TRUE(d.Q_LoteAbate->locate("ID_LOTE_ABATE", 6202));
        const std::pair<const char*, const char*> layouts[] = {
            {"LAYOUT_I", "ROMANEIO DE ABATE"}, {"LAYOUT_J", "RESUMO DO ROMANEIO"}, {"LAYOUT_K", "TOTAL GERAL"},
            {"LAYOUT_L", "Total(KG)"},         {"LAYOUT_G", "RELATORIO DE PESAGENS"}, {"PADRAO", "SEQUENCIA:"}};
        for (const auto& [layout, marca] : layouts) {
            SCOPED_TRACE(layout);
            exec("UPDATE KORVA.CONFIG_KORVA SET LAYOUT_ROMANEIO_ORDEM_COMPRA = :L", {{"L", layout}});
            prompts->answerPrinter({});
            hands::pickTab(d.TabSheetLotes);
            hands::press(d.SpeedButton3);
            EXPECT_TRUE(romaneioDetalhe().RDprint1.plainText().contains(marca));
            EXPECT_FALSE(romaneioDetalhe().RDprint1.isOpen());
        }
        exec("UPDATE KORVA.CONFIG_KORVA SET LAYOUT_ROMANEIO_ORDEM_COMPRA = 'LAYOUT_N'");
        int paginas = 0;
        ui::ModalDriver preview;
        preview.on("F_Preview", [&](ui::Form& f) {
            auto& p = static_cast<TF_Preview&>(f);
            p.FormShow();
            paginas = p.ppViewer1->pageCount();
            return int(ui::mrCancel);
        });
        hands::pickTab(d.TabSheetLotes);
        hands::press(d.SpeedButton3);
        EXPECT_EQ(paginas, 1);  // the title and summary, no animal: the generated heads have no slaughter register

        // The order's discount tables from their tab: the company's rows copied, one percentage changed.
        exec("DELETE FROM KORVA_PEC.ORDEM_COMPRA_TABELA_DESCONTO WHERE ID_ORDEM_COMPRA_GADO = 3");
        ui::ModalDriver tabelas;
        tabelas.on("F_OrdemCompraDetalheInsereTabelaDesconto", [&](ui::Form& f) {
            prompts->answer(ui::mrYes, "Existem 5 registro(s)");
            hands::press(f, "btnConfirma");
            return int(ui::mrOk);
        });
        tabelas.on("F_TabelaDescontoDetalhe", [&](ui::Form& f) {
            auto& e = static_cast<TF_DetailGrid5&>(f);
            e.MainTable->fieldByName("PERCENTUAL_DESCONTO").setAsFloat(4);
            hands::press(e.B_Grava);
            return int(ui::mrOk);
        });
        hands::pickTab(d.tabTabelaDesconto);
        hands::press(d.btnIncluirTabelaDesconto);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_TABELA_DESCONTO WHERE ID_ORDEM_COMPRA_GADO = 3").toInt(), 5);
        hands::press(d.btnAlterarTabelaDesconto);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_TABELA_DESCONTO WHERE ID_ORDEM_COMPRA_GADO = 3 "
                         "AND PERCENTUAL_DESCONTO = 4 AND USUARIO_ALTERACAO IS NOT NULL").toInt(),
                  1);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

// Lot 6201 of order 3 (owner 103, farm 203) put on another farm, its pen holding the order's 9 heads from
// farm 203 and 5 from farm 204, settled with a note of supplier 2001 and a cancelled one of supplier 310.
TEST_F(PontaAPonta, TheSlaughterListHeadersNameTheSettledSupplierAndTheOrdersFarm) {
    exec("UPDATE KORVA_PEC.LOTE_ABATE SET ID_PROPRIEDADE_RURAL = 204 WHERE ID_LOTE_ABATE = 6201");
    exec("INSERT INTO KORVA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, PECUARISTA_PRINCIPAL, "
         "ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL, QUANTIDADE) VALUES (7301, 3, 0, 103, 203, 14)");
    exec("INSERT INTO KORVA_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, ID_ESPECIE_GADO, "
         "ID_PROPRIEDADE_RURAL, QUANTIDADE) VALUES (7311, 7301, 1, 203, 9)");
    exec("INSERT INTO KORVA_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, ID_ESPECIE_GADO, "
         "ID_PROPRIEDADE_RURAL, QUANTIDADE) VALUES (7312, 7301, 1, 204, 5)");
    exec("UPDATE KORVA_PEC.LOTE_ABATE_CURRAL SET ID_ITEM_RECEBIMENTO_GADO = 7311 WHERE ID_LOTE_ABATE_CURRAL = 602");
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, ID_ITEM_RECEBIMENTO_GADO, NUMERO_CURRAL, "
         "QUANTIDADE) VALUES (7321, 6201, 7312, '13', 5)");
    exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO) VALUES (7331, 3)");
    exec("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (7331, 6201)");
    for (auto [nota, fornecedor, situacao] :
         std::initializer_list<std::tuple<int, int, const char*>>{{7341, 2001, "F"}, {7342, 310, "C"}}) {
        exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SITUACAO) "
             "VALUES (:N, 1, :F, :S)",
             {{"N", nota}, {"F", fornecedor}, {"S", situacao}});
        exec("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO_NOTA) VALUES (7331, :N, 'F')",
             {{"N", nota}});
    }
    const QString dono = scalar("SELECT NOME FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = 103").toString();
    const QString fornecedor = scalar("SELECT NOME FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = 101").toString();
    abre();
    noEditor(*janela, 3, [&](TF_OrdemCompraDetalhe& d) {
        struct Caso {
            const char* layout;
            QString pecuarista, propriedade, quantidade;
        } casos[] = {
            // The default list: the order's owner and farm, the pen heads of that farm only.
            {"PADRAO", dono, "Fazenda Santa Rita", "9"},
            // Layout K: the supplier of the settled note; the cancelled note's supplier does not count.
            {"LAYOUT_K", fornecedor, "Estância Prado", "13"},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.layout);
            exec("UPDATE KORVA.CONFIG_KORVA SET LAYOUT_ROMANEIO_ORDEM_COMPRA = :L", {{"L", c.layout}});
            ASSERT_TRUE(d.Q_LoteAbate->locate("ID_LOTE_ABATE", 6201));
            prompts->answerPrinter({});
            hands::pickTab(d.TabSheetLotes);
            hands::press(d.SpeedButton3);
            const QStringList linhas = romaneioDetalhe().RDprint1.plainText("\n").split('\n');
            auto linha = [&](const QString& rotulo) {
                for (const QString& l : linhas)
                    if (l.startsWith(rotulo)) return l.mid(13, 40).trimmed();
                return QString();
            };
            EXPECT_EQ(linha("PECUARISTA:"), c.pecuarista);
            EXPECT_EQ(linha("PROPRIEDADE:"), c.propriedade);
            EXPECT_EQ(linha("QUANTIDADE:").section(' ', 0, 0), c.quantidade);
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(PontaAPonta, TheWeighingButtonIsToggledOnlyAfterTheBillingLogin) {
    exec("UPDATE KORVA_PEC.PARAMETROS SET FUNCAO = 'Ctrl+F11'");
    abre();
    noEditor(*janela, 3, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_EQ(d.Visualizar1->shortCut(), QKeyCombination(Qt::ControlModifier, Qt::Key_F11));
        const bool antes = !d.SpeedButton2->isHidden();
        auto login = faturamento::loginFaturamento;
        bool confirma = false;
        faturamento::loginFaturamento = [&](QWidget*) { return confirma; };
        // The lot list's pop-up item "Visualizar Tudo".
        hands::pickTab(d.TabSheetLotes);
        hands::press(d.Visualizar1);
        EXPECT_EQ(!d.SpeedButton2->isHidden(), antes);
        confirma = true;
        hands::pickTab(d.TabSheetLotes);
        hands::press(d.Visualizar1);
        EXPECT_EQ(!d.SpeedButton2->isHidden(), !antes);
        faturamento::loginFaturamento = login;
    });
}

TEST_F(PontaAPonta, TheSettlementEmailQueuesOneTextListPerChosenLot) {
    exec("UPDATE KORVA.CONFIG_KORVA SET LAYOUT_ROMANEIO_ORDEM_COMPRA = 'LAYOUT_J'");
    LimpaClausulaIn(1);
    InsereClausulaIn(1, 2);
    InsereClausulaIn(1, 1);
    TF_OrdemCompraDetalheRelAdiantamento j;
    j.vORDEM_COMPRA = 1;
    j.vFILTRA_LOTE_ABATE = 1;
    j.aliquotaFunrural = 2.3;
    j.show();
    hands::tick(j.chkRomaneioDoAbate);
    prompts->answer(ui::mrYes, "Deseja enviar o acerto para o email do Pecuarista?");
    hands::press(j.B_Envia);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    const db::ResultSet rs = db_->host().select(
        "SELECT NOME_ARQUIVO, ANEXO FROM KORVA.NOTIFICACAO_ANEXO WHERE NOME_ARQUIVO LIKE '%.txt' ORDER BY NOME_ARQUIVO");
    ASSERT_EQ(rs.rows.size(), 2);
    EXPECT_EQ(rs.rows[0][0].toString(), "ROMANEIO_DE_ABATE_ACERTO_OC1LOTE_1.txt");
    EXPECT_EQ(rs.rows[1][0].toString(), "ROMANEIO_DE_ABATE_ACERTO_OC1LOTE_2.txt");
    const QString texto = QString::fromLatin1(rs.rows[1][1].toByteArray());
    EXPECT_TRUE(texto.contains("001 BOI       139,00 140,25 279,25")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("RESUMO DO ROMANEIO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("\r\n"));
}

}  // namespace
}  // namespace ordens_test
