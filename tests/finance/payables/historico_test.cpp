// The detail's read-only tabs (payment history, settled totals, compensation, conversion, advances,
// cancelled electronic payments, approvals), the print of the history, and the lookups, the due-term
// release and the billing-method unlock of the header.
#include <functional>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "framework/korva_forms.h"
#include "framework/pesquisa_global.h"
#include "framework/pesquisa_global5.h"
#include "finance/payables/rotinas_pagar.h"
#include "finance/payables/titulo_pagar_detalhe_custo.h"
#include "framework/preview.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "tests/finance/payables/pagar_fixture.h"

namespace pagar_test {

namespace {
void fecha(TF_Titulo_Pagar_Detalhe& d, db::Query& t) {
    if (t.state() != db::DataSetState::Browse) t.cancel();
    bool pode = true;
    d.FormClose(pode);
}
}  // namespace

// Title 4900 (1 200.00): a payment of 300.00, a cheque of 200.00 reversed, plus here a payment tied to a
// modality row, an invoice payment that settled a sales return and one awaiting approval.
TEST_F(Pagar, ThePaymentHistoryShowsEveryKindOfPaymentAndCountsWhatSettled) {
    exec("INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, VALOR_LIQUIDO,\n"
         " CODIGO_TIPO_BAIXA, MOEDA_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE) VALUES (4902, 4900, TRUNC(SYSDATE) - 1, 100, 100, 11, 1, 77)");
    exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NUMERO_NOTA) VALUES (4950, 8812)");
    exec("INSERT INTO KORVA_MAT.NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_SAIDA) VALUES (4950)");
    exec("INSERT INTO KORVA_MAT.NOTA_DEVOLUCAO_ABATIMENTO (ID_PAGAMENTO_FATURA, SEQUENCIAL_NOTA_SAIDA) VALUES (4950, 4950)");
    exec("INSERT INTO KORVA_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, VALOR_LIQUIDO,\n"
         " CODIGO_TIPO_BAIXA, ORIGEM_LANCAMENTO) VALUES (4950, 4900, TRUNC(SYSDATE), 50, 50, 11, 'LTR')");
    exec("INSERT INTO KORVA_GER.PAGAMENTO_FATURA_WF (ID_PAGAMENTO_FATURA_WF, SEQUENCIAL_TITULO_PAGAR, DATA, CODIGO_TIPO_BAIXA,\n"
         " VALOR, VALOR_LIQUIDO, SITUACAO) VALUES (4951, 4900, TRUNC(SYSDATE), 11, 80, 80, 'P')");
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        db::Query& b = *d.Q_Baixa;
        struct Linha {
            int estorno;
            const char *situacao, *documento, *origem;
            double liquido;
        };
        QList<QString> vistos;
        const Linha esperadas[] = {{0, "Aprovado", "() ", "Pagar", 300},
                                   {0, "Aprovado", "(CH) 000318", "Pagar", 200},  // the reversed cheque
                                   {1, "Aprovado", "(EST) 000318", "Pagar", 200},  // its reversal
                                   {0, "Aprovado", "() ", "Pagar", 100},
                                   {0, "Aprovado", "(DEV-NF: 8812)", "Receber", 50},
                                   {0, "Aguardando Aprovação", nullptr, "Pagar", 80}};
        ASSERT_EQ(b.recordCount(), 6);
        b.first();
        for (const Linha& e : esperadas) {
            SCOPED_TRACE(e.liquido);
            EXPECT_EQ(b.fieldByName("ESTORNO").asInteger(), e.estorno);
            EXPECT_EQ(b.fieldByName("SITUACAO").asString(), QString::fromUtf8(e.situacao));
            if (e.documento) {
                EXPECT_EQ(b.fieldByName("DOCUMENTO").asString(), e.documento);
            }
            EXPECT_EQ(b.fieldByName("ORIGEM").asString(), e.origem);
            EXPECT_DOUBLE_EQ(b.fieldByName("VALOR_LIQUIDO").asFloat(), e.liquido);
            b.next();
        }
        b.first();
        b.next();
        EXPECT_EQ(b.fieldByName("CONCILIADO").asString(), "*");
        // The reversal undoes the cheque; what awaits approval is not settled.
        EXPECT_DOUBLE_EQ(b.fieldByName("VALOR_LIQUIDADO").asFloat(), 450);
        EXPECT_DOUBLE_EQ(b.fieldByName("VALOR_ABERTO").asFloat(), 750);
        EXPECT_TRUE(d.b_imprimir->isEnabled());
        // Reversal rows are drawn red, the others black.
        QImage img(10, 10, QImage::Format_ARGB32);
        for (int linha : {2, 3}) {
            b.setRecNo(linha);
            QPainter p(&img);
            bool padrao = true;
            d.DBGrid1->onDrawColumnCell(*d.DBGrid1, &p, QRect(0, 0, 10, 10), linha - 1, 1, false, padrao);
            EXPECT_EQ(p.pen().color(), linha == 3 ? QColor(Qt::red) : QColor(Qt::black));
        }
        // National settled total: the live payments in reais and the invoice payment.
        EXPECT_EQ(d.lblNacional->caption(), "Nacional (R$) ");
        EXPECT_EQ(d.ValorLiquidadoN->caption(), "450,00");
        EXPECT_EQ(d.ValorEmAberto->caption(), "750,00");
        // Only the foreign currency of the configuration: one foreign row, named by its symbol.
        EXPECT_FALSE(d.lblLiquidado1E->isHidden());
        EXPECT_EQ(d.lblLiquidado1E->caption(), "Liquidado (US$)");
        EXPECT_TRUE(d.lblLiquidado2E->isHidden());
        // The modalities' base: what was paid outside any modality row, the reversal cancelling the cheque.
        EXPECT_DOUBLE_EQ(d.TotalPagoSemModalidade(), 300 + 200 - 200 + 50 + 80);
        EXPECT_EQ(d.Q_Baixa->recordCount(), 5);

    });
    // Opened again, the history has every row back; then the print: header, one line per payment, the summary.
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.Q_Baixa->recordCount(), 6);
        const report::Document doc = d.HistoricoPagamento();
        const QStringList textos = doc.page(0).texts();
        for (const char* t : {"Histórico Pagamento", "N° Título: 4410-1/2", "(DEV-NF: 8812)", "(EST) 000318", "Em Aberto 750,00",
                              "Liquidado 450,00", "Página 1"})
            EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
        ui::ModalDriver driver;
        int previas = 0;
        driver.on("F_Preview", [&](ui::Form&) {
            ++previas;
            return int(ui::mrOk);
    });
        korva::test::pressOnPage(d.b_imprimir);
        EXPECT_EQ(previas, 1);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The summary of a dollar title reads as a table: each row's caption, national value, quotation and dollar
// value side by side, on one level.
TEST_F(Pagar, TheSummaryRowsRunAcrossTheNationalQuotationAndForeignColumns) {
    noAltera(4901, [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_TRUE(korva::test::pickTab(d.TabSheet3));
        auto nivel = [&](QWidget* w) { return w->mapTo(d.TabSheet3, w->rect().center()).y(); };
        auto coluna = [&](QWidget* w) { return w->mapTo(d.TabSheet3, QPoint(0, 0)).x(); };
        const QList<QList<QWidget*>> linhas = {
            {d.lblOriginal, d.ValorOriginal, d.CotacaoOriginal, d.EstrangeiraOriginal},
            {d.lblAtualizado, d.ValorAtualizado, d.CotacaoAtualizada, d.EstrangeiraAtualizada},
            {d.lblEmAberto, d.ValorEmAberto, d.CotacaoEmAberto, d.EstrangeiraEmAberto}};
        for (const QList<QWidget*>& linha : linhas) {
            for (QWidget* w : linha) {
                EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
                EXPECT_EQ(nivel(w), nivel(linha[0])) << w->objectName().toStdString();
            }
            for (int i = 1; i < linha.size(); ++i)
                EXPECT_GT(coluna(linha[i]), coluna(linha[i - 1])) << linha[i]->objectName().toStdString();
        }
        EXPECT_LT(nivel(d.lblOriginal), nivel(d.lblAtualizado));
        EXPECT_LT(nivel(d.lblAtualizado), nivel(d.lblEmAberto));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Pagar, AForeignPaymentCurrencyNamesTheForeignRowsAndATitleWithoutPaymentsCannotPrint) {
    exec("UPDATE KORVA_FIN.PAGAMENTO_TITULO SET MOEDA_PAGAMENTO = 2 WHERE SEQUENCIAL_PAGAMENTO_TITULO = 4900");
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.lblLiquidado1E->caption(), "Liquidado (US$)");
        EXPECT_FALSE(d.lblLiquidado1E->isHidden());
        EXPECT_TRUE(d.lblLiquidado2E->isHidden());
        EXPECT_TRUE(d.lblEstrangeira->caption().endsWith(" US$"));
        EXPECT_EQ(d.ValorLiquidado1E->caption(), "300,00");
        EXPECT_EQ(d.ValorLiquidadoN->caption(), "0,00");
    });

    // The dollar title has no payment: nothing to print, the open value is the updated one.
    noAltera(4901, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(d.Q_Baixa->isEmpty());
        EXPECT_FALSE(d.b_imprimir->isEnabled());
        EXPECT_FALSE(d.pnlEstrangeira->isHidden());
        EXPECT_EQ(d.ValorEmAberto->caption(), q().fieldByName("VALOR_ATUALIZADO").displayText());
        // The pop-up's "Imprime" is still there on the history tab, and refuses.
        ASSERT_TRUE(korva::test::pickTab(d.TabSheet3));
        prompts->answer(ui::mrOk, "Não há Dados para Imprimir! ");
        EXPECT_TRUE(korva::test::chooseMenu(d, "Imprime"));
    });
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Pagar, TheHistoryTabsShowOnlyWhatTheTitleHas) {
    TF_Titulo_Pagar_Detalhe& d = detalhe();
    abre(4900);
    d.FormShow();
    EXPECT_EQ(d.TabSheet6->caption(), "Nota Entrada");
    EXPECT_TRUE(d.pnlTotais->isHidden());
    EXPECT_FALSE(d.TabSheet7->tabVisible());
    EXPECT_FALSE(d.tbs_Conversao->tabVisible());
    EXPECT_FALSE(d.tabTitulosAdiantamento->tabVisible());
    EXPECT_FALSE(d.tbsHistoricoAprovacao->tabVisible());
    fecha(d, q());

    exec("UPDATE KORVA_FIN.PARAMETROS SET QTDE_APROVACAO_FINANCEIRA = 2 WHERE CODIGO_EMPRESA = 1");
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA)\n"
         " VALUES (4960, 4900, 'V', 'GERENTE', TRUNC(SYSDATE) - 9)");
    exec("INSERT INTO KORVA_FIN.PAGAMENTO_ELETRONICO (ID_PAGAMENTO_ELETRONICO, NUMERO, DATA_PAGAMENTO) VALUES (4961, 31, SYSDATE)");
    exec("INSERT INTO KORVA_FIN.HISTORICO_CANCELAMENTO_PAGFOR (ID_HISTORICO_CANCELAMENTO_PAGFOR, SEQUENCIAL_TITULO_PAGAR,\n"
         " ID_PAGAMENTO_ELETRONICO, RETORNO, USUARIO, DATA_CANCELAMENTO, DATA_BAIXA) VALUES (4961, 4900, 4961, 'R', 'FINANCEIRO',\n"
         " SYSDATE, TO_DATE('01/01/1899', 'DD/MM/YYYY'))");
    exec("INSERT INTO KORVA_FIN.CONVERSAO_TITULO_PAGAR (SEQUENCIAL_CONVERSAO, CODIGO_EMPRESA, DATA, VALOR)\n"
         " VALUES (4962, 1, TRUNC(SYSDATE), 1000)");
    exec("INSERT INTO KORVA_FIN.ITEM_CONVERSAO_PAGAR (ID_ITEM_CONVERSAO_PAGAR, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM,\n"
         " SEQUENCIAL_TITULO_DESTINO, VALOR) VALUES (4962, 4962, 4900, 4901, 300)");
    // Advance 4901 paid 120.00 of title 4900.
    exec("INSERT INTO KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (ID_PAGAMENTO_TIT_COM_ADIANTAMENTO, SEQUENCIAL_TITULO_PAGAR,\n"
         " SEQUENCIAL_TITULO_ADIANTAMENTO, VALOR_PAGO) VALUES (4963, 4900, 4901, 120)");
    abre(4900);
    d.FormShow();
    EXPECT_TRUE(d.tbsHistoricoAprovacao->tabVisible());
    ASSERT_EQ(d.Q_HistoricoAprovacao->recordCount(), 2);
    EXPECT_EQ(d.Q_HistoricoAprovacao->fieldByName("DESCRICAO").asString(), "Criação");
    d.Q_HistoricoAprovacao->last();
    EXPECT_EQ(d.Q_HistoricoAprovacao->fieldByName("DESCRICAO").asString(), "Visto");
    EXPECT_TRUE(d.TabSheet7->tabVisible());
    EXPECT_EQ(d.Q_HistoricoCancelamentoPagFor->fieldByName("RETORNO").asString(), "Rejeitado");
    EXPECT_TRUE(d.Q_HistoricoCancelamentoPagFor->fieldByName("DATA_BAIXA").isNull());
    EXPECT_TRUE(d.tbs_Conversao->tabVisible());
    EXPECT_TRUE(d.lblConversao->caption().startsWith("Conversão: 4962"));
    EXPECT_DOUBLE_EQ(d.Q_ConversaoOrigem->fieldByName("Valor").asFloat(), 300);
    EXPECT_DOUBLE_EQ(d.Q_ConversaoDestino->fieldByName("Valor").asFloat(), 1000);
    // The title itself is bold among the conversion's origins.
    QImage img(10, 10, QImage::Format_ARGB32);
    {
        QPainter p(&img);
        bool padrao = true;
        d.grdConversaoOrigem->onDrawColumnCell(*d.grdConversaoOrigem, &p, QRect(0, 0, 10, 10), 0, 0, false, padrao);
        EXPECT_TRUE(p.font().bold());
        EXPECT_EQ(p.pen().color(), QColor(10, 36, 106));
    }
    EXPECT_TRUE(d.tabTitulosAdiantamento->tabVisible());
    EXPECT_EQ(d.Q_TitulosAdiantamento->fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger(), 4901);
    EXPECT_TRUE(d.lblTotalPago->caption().contains("120"));
    fecha(d, q());

    // The advance: its compensation tab, with what it paid and the balance.
    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET ORIGEM = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 4901");
    exec("INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO,\n"
         " CODIGO_OBJETO_CUSTO, VALOR) VALUES (4964, 4901, 401, 30, 1000)");
    abre(4901);
    d.FormShow();
    EXPECT_EQ(d.TabSheet6->caption(), "Compensação");
    EXPECT_FALSE(d.pnlTotais->isHidden());
    EXPECT_FALSE(d.gbTipoBaixa->isHidden());
    EXPECT_EQ(d.Q_TipoBaixa->fieldByName("Chave").asInteger(), 4900);
    EXPECT_DOUBLE_EQ(d.Q_Total->fieldByName("VALOR_COMPENSADO").asFloat(), 120);
    EXPECT_DOUBLE_EQ(d.Q_Total->fieldByName("SALDO").asFloat(), 880);
    EXPECT_TRUE(d.ValorSaldo->caption().contains("880"));
    fecha(d, q());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Pagar, TheNoteTabListsTheNotesWhoseDueDatesTheTitlePaidOrTheSettlementsNotes) {
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, ESPECIE, SERIE, VALOR_TOTAL)\n"
         " VALUES (4975, 4975, 'NF', '1', 3000)");
    exec("INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (4975, 4900, 700)");
    // Advance 4901 already paid 250.00 of the same note.
    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET ORIGEM = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 4901");
    exec("INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (4975, 4901, 250)");
    exec("INSERT INTO KORVA_MAT.ORDEM_COMPRA_ENTREGA_NOTA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_ORDEM_COMPRA) VALUES (4975, 31)");
    TF_Titulo_Pagar_Detalhe& d = detalhe();
    abre(4900);
    d.FormShow();
    db::Query& n = *d.Q_NotaEntrada;
    ASSERT_EQ(n.recordCount(), 1);
    EXPECT_DOUBLE_EQ(n.fieldByName("VALOR_PAGO").asFloat(), 700);
    EXPECT_DOUBLE_EQ(n.fieldByName("VALOR_ADIANTAMENTO").asFloat(), 250);
    EXPECT_EQ(n.fieldByName("ORDEM_COMPRA").asString(), "31");
    fecha(d, q());
    // As a payment form of a cattle settlement the title lists the settlement's notes instead.
    exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, VALOR_ADIANTAMENTO, DATA)\n"
         " VALUES (4976, 55, 100, TO_DATE('05/03/2024', 'DD/MM/YYYY'))");
    exec("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (4976, 4976, 4975)");
    exec("INSERT INTO KORVA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, SEQUENCIAL_TITULO_PAGAR)\n"
         " VALUES (4976, 4976, 4900)");
    abre(4900);
    d.FormShow();
    ASSERT_EQ(n.recordCount(), 1);
    EXPECT_DOUBLE_EQ(n.fieldByName("VALOR_PAGO").asFloat(), 3000);
    EXPECT_DOUBLE_EQ(n.fieldByName("VALOR_ADIANTAMENTO").asFloat(), 100);
    EXPECT_EQ(n.fieldByName("ORDEM_COMPRA").asString(), "55 - 05/03/2024");
    fecha(d, q());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Pagar, TheDatabaseGivesTheReleaseTheCommitmentsAccountAndTheNotesOrders) {
    exec("INSERT INTO KORVA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL)\n"
         " VALUES (401, 1, 30, 777)");
    exec("UPDATE KORVA_GER.EMPENHO SET CODIGO_CONTA_CONTABIL = 555 WHERE CODIGO_EMPENHO = 401");
    exec("INSERT INTO KORVA_MAT.ORDEM_COMPRA_ENTREGA_NOTA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_ORDEM_COMPRA) VALUES (4970, 12)");
    exec("INSERT INTO KORVA_MAT.ORDEM_COMPRA_ENTREGA_NOTA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_ORDEM_COMPRA) VALUES (4970, 7)");
    exec("INSERT INTO KORVA_MAT.ORDEM_COMPRA_ENTREGA_NOTA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_ORDEM_COMPRA) VALUES (4970, 12)");
    exec("INSERT INTO KORVA_FIN.LIBERACAO_VENCIMENTO_PAGAR (ID_LIBERACAO_VENCIMENTO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR,\n"
         " NUMERO_TITULO, USUARIO_LIBERADO, DATA_VENCIMENTO) VALUES (1, 1, 310, 'NF-55', 'faturista', TO_DATE('10/06/2024', 'DD/MM/YYYY'))");
    const struct {
        const char* sql;
        QVariant esperado;
    } casos[] = {
        {"SELECT KORVA_FIN.PROCURA_CONTA_EMPENHO(401, 1, 30) FROM DUAL", 777},
        {"SELECT KORVA_FIN.PROCURA_CONTA_EMPENHO(401, 1, 40) FROM DUAL", 555},  // no link for the object
        {"SELECT KORVA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(4970) FROM DUAL", "7, 12"},
        {"SELECT KORVA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(4971) FROM DUAL", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(scalar(c.sql).toString(), c.esperado.toString()) << c.sql;
    const QDate vencimento(2024, 6, 10);
    EXPECT_EQ(LiberacaoVencimentoPagar("NF-55", "FATURISTA", 1, 310, vencimento), 1);
    EXPECT_EQ(LiberacaoVencimentoPagar("NF-55", "FATURISTA", 1, 310, vencimento.addDays(1)), 0);
    EXPECT_EQ(LiberacaoVencimentoPagar("NF-55", "GERENTE", 1, 310, vencimento), 0);
    EXPECT_EQ(LiberacaoVencimentoPagar("NF-56", "FATURISTA", 1, 310, vencimento), 0);
}

TEST_F(Pagar, ACostLineNeedsTheMinimumTermUnlessTheDueDateWasReleased) {
    exec("UPDATE KORVA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 60 WHERE CODIGO_EMPRESA = 1");
    abre(4900);
    q().edit();
    TF_Titulo_Pagar_Detalhe& d = detalhe();
    d.FormShow();
    db::Query& c = *d.Q_Custo_Titulo_Pagar;
    auto linha = [&] {
        c.insert();
        c.fieldByName("CODIGO_EMPENHO").setValue(401);
        c.fieldByName("CODIGO_OBJETO_CUSTO").setValue(30);
        c.fieldByName("VALOR").setValue(10);
        return ui::guard(nullptr, [&] { c.post(); });
    };
    // Emitted ten days ago, due in twenty: thirty days, under the sixty required.
    prompts->answer(ui::mrOk, "O prazo de vencimento deve ser maior que 60 dias!");
    EXPECT_FALSE(linha());
    c.cancel();
    exec("INSERT INTO KORVA_FIN.LIBERACAO_VENCIMENTO_PAGAR (ID_LIBERACAO_VENCIMENTO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR,\n"
         " NUMERO_TITULO, USUARIO_LIBERADO, DATA_VENCIMENTO) VALUES (2, 1, 310, '4410-1/2', 'FATURISTA', :D)",
         {{"D", q().fieldByName("DATA_VENCIMENTO").value()}});
    EXPECT_TRUE(linha());
    c.cancel();
    fecha(d, q());
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
}

// A cost line is checked in order: the user's objects for the commitment (not under billing method C), the
// commitment and object together, the object for the user, the commitment's group; under the unified chart
// the account's objects and the account itself. The first failing check speaks.
TEST_F(Pagar, ACostLineIsCheckedForTheUsersObjectsTheCommitmentsLinksAndItsGroup) {
    exec("INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (4995, 'Sem usuário', 1)");
    exec("INSERT INTO KORVA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (401, 1, 4995)");
    exec("INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (4995, 'Receitas', 'R')");
    exec("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, CODIGO_GRUPO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO)\n"
         " VALUES (4995, 4995, 'Venda de sebo', 1, 1)");
    exec("INSERT INTO KORVA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (4995, 1, 30)");
    // 4996 has no links at all.
    exec("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, CODIGO_GRUPO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO)\n"
         " VALUES (4996, 40, 'Sem ligação', 1, 1)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO, POSSUI_FILHOS)\n"
         " VALUES (4995, 401, 1, 1, 0)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (4995, 30)");
    struct Caso {
        const char *metodo, *unificado, *filhos, *centro;
        int empenho;
        QVariant objeto;
        const char* mensagem;  // empty: the line is accepted
        QVariant objetoGravado;
    } casos[] = {
        {"METODO_A", "0", "0", "1", 4996, 30, "Empenho Inexistente ou não permitido para o usuário!", {}},
        {"METODO_A", "0", "0", "1", 401, 40, "Objeto Custo Inexistente ou não permitido para o usuário!", {}},
        {"METODO_C", "0", "0", "1", 401, 40, "Empenho não cadastrado ou não permitido para o objeto de custo!", {}},
        {"METODO_C", "0", "0", "1", 401, QVariant(), "Empenho não cadastrado ou não permitido para o objeto de custo!", {}},
        {"METODO_C", "0", "0", "1", 401, 4995, "Objeto Custo não cadastrado ou não permitido para o usuário!", {}},
        {"METODO_C", "0", "0", "1", 4995, 30, "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !", {}},
        // The account's only object replaces another one; without cost centres the object is cleared, and
        // an account that still lists objects then refuses the line.
        {"METODO_A", "1", "0", "1", 401, 40, "", 30},
        {"METODO_A", "1", "0", "0", 401, 30, "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", {}},
        {"METODO_A", "1", "1", "1", 401, 30,
         "Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ", {}},
        {"METODO_A", "0", "0", "1", 401, 30, "", 30},
        {"METODO_A", "1", "0", "1", 401, 30, "", 30},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2 %3 %4").arg(c.metodo, c.unificado).arg(c.empenho).arg(c.objeto.toString()).toStdString());
        exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = :M, PLANO_CONTAS_UNIFICADO = :U",
             {{"M", c.metodo}, {"U", c.unificado}});
        exec("UPDATE KORVA_FIS.CONTA_CONTABIL SET POSSUI_FILHOS = :F, POSSUI_CENTRO_CUSTO = :C WHERE CODIGO_CONTA_CONTABIL = 4995",
             {{"F", c.filhos}, {"C", c.centro}});
        abre(4900);
        q().edit();
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        d.FormShow();
        db::Query& l = *d.Q_Custo_Titulo_Pagar;
        l.insert();
        l.fieldByName("CODIGO_EMPENHO").setValue(c.empenho);
        l.fieldByName("CODIGO_OBJETO_CUSTO").setValue(c.objeto);
        l.fieldByName("VALOR").setValue(10);
        if (*c.mensagem) prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(ui::guard(nullptr, [&] { l.post(); }), !*c.mensagem);
        if (!*c.mensagem) {
            EXPECT_EQ(l.fieldByName("CODIGO_OBJETO_CUSTO").value().toString(), c.objetoGravado.toString());
        }
        if (l.state() != db::DataSetState::Browse) l.cancel();
        fecha(d, q());
        EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    }
}

// The line editor's commitment and object edits: the commitment must be an active financial one of an
// expense group the user reaches through its links (under the unified chart, a leaf account of the company);
// the object one the user may use and linked to it; the ledger account it posts to is shown; an empty
// commitment is not saved.
TEST_F(Pagar, TheCostEditorChecksTheTypedCommitmentAndObjectAndNamesTheAccount) {
    exec("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, CODIGO_GRUPO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO)\n"
         " VALUES (4996, 40, 'Sem ligação', 1, 1)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, DESCRICAO, POSSUI_FILHOS,\n"
         " POSSUI_CENTRO_CUSTO) VALUES (4995, 401, 1, 'Lenha', 0, 1)");
    // Commitment 401 posts to account 777 for object 30.
    exec("UPDATE KORVA_GER.EMPENHO_CONTA SET CODIGO_CONTA_CONTABIL = 777 WHERE CODIGO_EMPENHO = 401 AND CODIGO_OBJETO_CUSTO = 30");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, DESCRICAO) VALUES (4996, 777, 1, 'Lenha e carvão')");
    const char* const semEmpenho = "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar "
                                   "ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!";
    const char* const semObjeto = "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não "
                                  "estar ativo ou não pertencer a este empenho! Verifique no cadastro de empenho!";
    const char* const semConta = "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como "
                                 "visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!";
    struct Caso {
        const char* unificado;
        int empenho, objeto;
        const char *mensagemEmpenho, *mensagemObjeto;
    } casos[] = {{"0", 4996, 30, semEmpenho, ""}, {"0", 401, 40, "", semObjeto}, {"0", 401, 30, "", ""},
                 {"1", 402, 40, semConta, ""},    {"1", 401, 30, "", ""}};
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        db::Query& l = *d.Q_Custo_Titulo_Pagar;
        const int linhas = scalar("SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 4900").toInt();
        ui::ModalDriver driver;
        // "Adiciona" pressed: `passo` types in the new line's editor, which is then left by "Sair" unsaved.
        auto novaLinha = [&](const std::function<void(TF_Titulo_Pagar_Detalhe_Custo&)>& passo) {
            int aberto = 0;
            driver.on("F_Titulo_Pagar_Detalhe_Custo", [&](ui::Form& f) {
                auto& e = static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(f);
                ++aberto;
                passo(e);
                prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
                korva::test::press(e.B_Sair);
                return int(ui::mrCancel);
            });
            korva::test::pressOnPage(d.b_adiciona);
            EXPECT_EQ(aberto, 1);
            EXPECT_EQ(l.state(), db::DataSetState::Browse);
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(QString("%1 %2 %3").arg(c.unificado).arg(c.empenho).arg(c.objeto).toStdString());
            exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = :U", {{"U", c.unificado}});
            novaLinha([&](TF_Titulo_Pagar_Detalhe_Custo& e) {
                if (*c.mensagemEmpenho) prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagemEmpenho));
                EXPECT_EQ(korva::test::type(e.DBEdit3, QString::number(c.empenho)), !*c.mensagemEmpenho);
                if (*c.mensagemEmpenho) return;
                EXPECT_TRUE(l.fieldByName("DESCRICAO_EMPENHO").asString().startsWith(QString("(%1) ").arg(c.empenho)));
                if (*c.mensagemObjeto) prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagemObjeto));
                EXPECT_EQ(korva::test::type(e.DBEdit2, QString::number(c.objeto)), !*c.mensagemObjeto);
                if (*c.mensagemObjeto) return;
                EXPECT_FALSE(l.fieldByName("DESCRICAO_OBJETO_CUSTO").asString().isEmpty());
                EXPECT_EQ(e.L_Conta_Contabil->caption(), "777 - Lenha e carvão");
            });
        }
        // Under the unified chart an account with cost centres and one object gives the line that object; typed
        // again once the account has no cost centres, the object is cleared.
        exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
        exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (4995, 30)");
        novaLinha([&](TF_Titulo_Pagar_Detalhe_Custo& e) {
            for (const auto& [centro, objeto] : {std::pair{1, QVariant(30)}, std::pair{0, QVariant()}}) {
                exec("UPDATE KORVA_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = :C WHERE CODIGO_CONTA_CONTABIL = 4995", {{"C", centro}});
                EXPECT_TRUE(korva::test::type(e.DBEdit3, "401"));
                EXPECT_EQ(l.fieldByName("CODIGO_OBJETO_CUSTO").value().toString(), objeto.toString()) << centro;
                EXPECT_TRUE(e.DBEdit2->isReadOnly());
                korva::test::type(e.DBEdit1, "100");  // on to the value, past the object the account gave
            }
        });
        // An empty commitment is not saved: the line stays in the editor.
        novaLinha([&](TF_Titulo_Pagar_Detalhe_Custo& e) {
            prompts->answer(ui::mrOk, "Cadastre um empenho válido!");
            korva::test::press(e.B_Grava);
            EXPECT_EQ(prompts->pendingAnswers(), 0);
            EXPECT_EQ(l.state(), db::DataSetState::Insert);
        });
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 4900").toInt(), linhas);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
}

// For a sales return the line editor works on the lines itself: the commitment, object and accounting
// history come from their lookups (F3 too), only what the user may reach is offered, saving posts and
// applies the line and closes, and closing with unsaved changes asks, Yes saving and No dropping them.
TEST_F(Pagar, InReturnModeTheCostEditorLooksUpItsFieldsAndSavesTheLineItself) {
    exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_A', PLANO_CONTAS_UNIFICADO = '0'");
    exec("INSERT INTO KORVA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$_visualiza_historico_titulo_pagar', 1)");
    exec("INSERT INTO KORVA_FIS.HISTORICO (ID_HISTORICO, CODIGO_HISTORICO, DESCRICAO) VALUES (4990, 77, 'Compra de lenha')");
    exec("INSERT INTO KORVA_FIS.HISTORICO (ID_HISTORICO, CODIGO_HISTORICO, DESCRICAO) VALUES (4991, 78, 'Aluguel')");
    exec("UPDATE KORVA_GER.EMPENHO_CONTA SET CODIGO_CONTA_CONTABIL = 777 WHERE CODIGO_EMPENHO = 401 AND CODIGO_OBJETO_CUSTO = 30");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, DESCRICAO) VALUES (4996, 777, 1, 'Lenha e carvão')");
    exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1, ALTERAR_DISTRIBUICAO = 1");
    exec("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, CODIGO_GRUPO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO)\n"
         " VALUES (4996, 40, 'Sem ligação', 1, 1)");
    // The return wizard opens the title with its company, customer and value.
    lista->utiliza_devolucao = 1;
    lista->v_EmpresaDevolucao = 1;
    lista->v_ClienteDevolucao = 310;
    lista->v_ValorDevolucao = 1200;
    naDevolucao(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        ui::ModalDriver driver;
        db::Query& l = *d.Q_Custo_Titulo_Pagar;
        int linha4901 = 0;  // 402 / 40, 500.00
        for (l.first(); !l.eof() && l.fieldByName("ID_CUSTO_TITULO_PAGAR").asInteger() != 4901; l.next()) ++linha4901;
        EXPECT_FALSE(l.eof());
        EXPECT_TRUE(korva::test::pickTabsOf(d.DBGrid2));
        korva::test::clickRow(d.DBGrid2, linha4901);
        QVariant escolha;
        int coluna = 1;  // the result column of the lookup, from 0
        QList<QVariant> oferecidos;
        driver.on("F_PesquisaGlobal5", [&](ui::Form& f) {
            auto& p = static_cast<TPesquisaBase&>(f);
            oferecidos.clear();
            int linha = 0;
            for (p.Query->first(); !p.Query->eof(); p.Query->next()) {
                oferecidos << p.Query->field(coluna).asInteger();
                if (p.Query->field(coluna).asInteger() == escolha.toInt()) linha = p.Query->recNo();
            }
            if (!linha) return int(ui::mrCancel);
            p.Query->setRecNo(linha);
            return int(ui::mrOk);
        });
        driver.on("F_Titulo_Pagar_Detalhe_Custo", [&](ui::Form& f) {
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(f);
            // The edited line's account is named at show; the history panel is shown by the parameter.
            EXPECT_FALSE(e.B_Novo->isEnabled());
            EXPECT_FALSE(e.Panelhistorico->isHidden());
            EXPECT_EQ(e.L_Conta_Contabil->caption(), "");
            escolha = 401;
            korva::test::pressKey(e.DBEdit3, "F3");
            EXPECT_TRUE(oferecidos.contains(401) && oferecidos.contains(402)) << oferecidos.size();
            EXPECT_FALSE(oferecidos.contains(4996));  // linked to nothing the user may use
            EXPECT_EQ(l.fieldByName("CODIGO_EMPENHO").asInteger(), 401);
            EXPECT_TRUE(l.fieldByName("DESCRICAO_EMPENHO").asString().startsWith("(401) "));
            escolha = 30;
            korva::test::press(e.b_objeto);
            EXPECT_EQ(oferecidos, (QList<QVariant>{30}));  // 401 carries only object 30 in company 1
            EXPECT_EQ(l.fieldByName("DESCRICAO_OBJETO_CUSTO").asString(), "Abate");
            EXPECT_EQ(e.L_Conta_Contabil->caption(), "777 - Lenha e carvão");
            escolha = 77;
            coluna = 0;
            korva::test::pressKey(e.DBEdit4, "F3");
            EXPECT_EQ(oferecidos, (QList<QVariant>{78, 77}));  // by description
            EXPECT_EQ(l.fieldByName("DESCRICAO_HISTORICO").asString(), "Compra de lenha");
            korva::test::type(e.DBEdit1, "450");
            korva::test::press(e.B_Grava);
            EXPECT_EQ(l.state(), db::DataSetState::Browse);
            EXPECT_FALSE(l.updatesPending());
            EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
            return int(ui::mrOk);
        });
        korva::test::press(d.b_modifica);
        auto linha = [&](int id, const char* coluna) {
            return scalar(QString("SELECT %1 FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = :I").arg(coluna), {{"I", id}});
        };
        EXPECT_EQ(linha(4901, "CODIGO_EMPENHO").toInt(), 401);
        EXPECT_EQ(linha(4901, "CODIGO_OBJETO_CUSTO").toInt(), 30);
        EXPECT_EQ(linha(4901, "ID_HISTORICO").toInt(), 4990);
        EXPECT_DOUBLE_EQ(linha(4901, "VALOR").toDouble(), 450);
        EXPECT_FALSE(l.updatesPending());
        EXPECT_DOUBLE_EQ(d.Q_Total_Custo->fieldByName("A_DISTRIBUIR").asFloat(), 1200 - 700 - 450);

        // A new line proposes what is left; closing it unsaved asks: No drops it, Yes stores it.
        const int antes = scalar("SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 4900").toInt();
        for (const int resposta : {int(ui::mrNo), int(ui::mrYes)}) {
            SCOPED_TRACE(resposta);
            driver.on("F_Titulo_Pagar_Detalhe_Custo", [&](ui::Form& f) {
                auto& e = static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(f);
                EXPECT_EQ(l.state(), db::DataSetState::Insert);
                EXPECT_DOUBLE_EQ(l.fieldByName("VALOR").asFloat(), 50);
                korva::test::type(e.DBEdit3, "402");
                korva::test::type(e.DBEdit2, "40");
                prompts->answer(resposta, "Dados alterados. Deseja gravar o registro?");
                korva::test::press(e.B_Sair);
                return int(ui::mrCancel);
            });
            korva::test::press(d.b_adiciona);
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 4900").toInt(),
                      antes + (resposta == ui::mrYes));
            EXPECT_EQ(l.state(), db::DataSetState::Browse);
        }
        EXPECT_TRUE(d.Q_Total_Custo->isEmpty() || d.Q_Total_Custo->fieldByName("A_DISTRIBUIR").asFloat() == 0);
    });
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The totals follow the title's currency mask; a title without lines has no totals row, and then the tab and
// the line editor show its whole value as still to distribute.
TEST_F(Pagar, WithoutLinesTheWholeTitleValueIsStillToDistribute) {
    for (const bool linhas : {true, false}) {
        SCOPED_TRACE(linhas);
        if (!linhas) exec("DELETE FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 4900");
        exec("UPDATE KORVA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 200 WHERE ID_CUSTO_TITULO_PAGAR = 4901");
        const char* falta = linhas ? "300,00" : "1.200,00";
        noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_EQ(d.LabelADistribuir->text(), QString("A Distribuir: ") + falta);
            EXPECT_EQ(d.LabelDistribuido->text(), QString("Distribuído: ") + (linhas ? "900,00" : "0,00"));
            // The line editor, on a line ("Modifica") or a new one ("Adiciona"), shows the same.
            int aberto = 0;
            ui::ModalDriver driver;
            driver.on("F_Titulo_Pagar_Detalhe_Custo", [&](ui::Form& f) {
                auto& e = static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(f);
                ++aberto;
                EXPECT_EQ(e.DBText12->text(), falta);
                prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
                korva::test::press(e.B_Sair);
                return int(ui::mrCancel);
            });
            korva::test::pressOnPage(linhas ? d.b_modifica : d.b_adiciona);
            EXPECT_EQ(aberto, 1);
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A distribution table is looked up with F3; applying it saves the title, names the table in the question and
// adds its lines only on Yes; a number naming no table is refused, an empty one does nothing.
TEST_F(Pagar, ADistributionTableAddsItsLinesToTheTitleAfterAsking) {
    exec("INSERT INTO KORVA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (4995, 'Lenha e caldeira')");
    exec("INSERT INTO KORVA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO,\n"
         " PERCENTUAL) VALUES (4995, 4995, 401, 30, 60)");
    exec("INSERT INTO KORVA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO,\n"
         " PERCENTUAL) VALUES (4996, 4995, 402, 40, 40)");
    // The table panel is there under the unified chart of accounts only.
    exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = '1'");
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        ui::ModalDriver driver;
        driver.on("F_PesquisaGlobal5", [&](ui::Form& f) {
            auto& p = static_cast<TPesquisaBase&>(f);
            for (p.Query->first(); !p.Query->eof(); p.Query->next())
                if (p.Query->field(0).asInteger() == 4995) return int(ui::mrOk);
            return int(ui::mrCancel);
    });
    korva::test::pickTabsOf(d.Edit2);
    korva::test::pressKey(d.Edit2, "F3");
    EXPECT_EQ(d.Edit2->text(), "4995");
    const auto linhas = [&] {
        return scalar("SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 4900").toInt();
    };
    const int antes = linhas();
    for (const int resposta : {int(ui::mrNo), int(ui::mrYes)}) {
        prompts->answer(resposta, "Deseja incluir a Distribuição Financeira com base na Tabela 4995 - Lenha e caldeira?");
        korva::test::press(d.SpeedButton5);
        EXPECT_EQ(q().state(), db::DataSetState::Edit);
    }
    EXPECT_EQ(linhas(), antes + 2);
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 4900 AND ORIGEM = 'R'\n"
                            " AND CODIGO_EMPENHO = 402").toDouble(),
                     480);
    EXPECT_EQ(d.Q_Custo_Titulo_Pagar->recordCount(), antes + 2);
    korva::test::type(d.Edit2, "4990");
    prompts->answer(ui::mrOk, "Tabela de rateio 4990 não cadastrada!");
    korva::test::press(d.SpeedButton5);
    EXPECT_EQ(linhas(), antes + 2);
    korva::test::type(d.Edit2, "");
    korva::test::press(d.SpeedButton5);
    EXPECT_EQ(linhas(), antes + 2);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    });
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The editor of a closed note's line lets nothing be changed in the destination group nor the value, and
// cannot save; the next line, of an open note, is editable again.
TEST_F(Pagar, TheCostEditorOfAClosedNotesLineIsReadOnlyAndTheNextOpenOneIsNot) {
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_TRUE(d.b_modifica->isEnabled());
        ui::ModalDriver driver;
        for (const bool fechada : {true, false}) {
            SCOPED_TRACE(fechada);
            d.v_nota_entrada_fechado = fechada;
            bool visto = false;
            driver.on("F_Titulo_Pagar_Detalhe_Custo", [&](ui::Form& f) {
                auto& e = static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(f);
                visto = true;
                EXPECT_EQ(e.DBEdit3->isReadOnly() || !e.DBEdit3->isEnabled(), fechada);
                EXPECT_EQ(e.b_empenho->isEnabled(), !fechada);
                EXPECT_EQ(e.b_objeto->isEnabled(), !fechada);
                EXPECT_EQ(e.DBEdit1->isEnabled(), !fechada);
                EXPECT_EQ(e.B_Grava->isEnabled(), !fechada);
                EXPECT_FALSE(e.B_Novo->isEnabled() && fechada);
                EXPECT_TRUE(e.B_Sair->isEnabled());
                return int(ui::mrCancel);
            });
            // The show names the object afresh, so closing asks.
            prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
            korva::test::pressOnPage(d.b_modifica);
            EXPECT_TRUE(visto);
        }
    });
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The cost lines of a title from an incoming note typed after costs moved to notes are kept on the note: no
// new line, no line deleted; a note typed before that date leaves them free.
TEST_F(Pagar, TheCostLinesOfAnIncomingNotesTitleAreKeptOnTheNote) {
    exec("UPDATE KORVA.CONFIG_KORVA SET DATA_SISTEMA_CUSTO_NE = DATE '2024-03-01'");
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, VALOR_TOTAL, ORIGEM, DATA_ENTRADA)\n"
         " VALUES (4995, 1, 95, 1200, 'M', DATE '2024-03-01')");
    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET ORIGEM = 'M', SEQUENCIAL_NOTA_ENTRADA = 4995 WHERE SEQUENCIAL_TITULO_PAGAR = 4900");
    for (const bool travado : {true, false}) {
        SCOPED_TRACE(travado);
        if (!travado) exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET DATA_ENTRADA = DATE '2024-02-29' WHERE SEQUENCIAL_NOTA_ENTRADA = 4995");
        abre(4900);
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        EXPECT_EQ(d.custoDaNota(), travado);
        db::Query& l = *d.Q_Custo_Titulo_Pagar;
        d.FormShow();
        ASSERT_FALSE(l.isEmpty());
        if (travado) {
            prompts->answer(ui::mrOk, QString(pagar::kCustoDaNota));
            EXPECT_FALSE(ui::guard(nullptr, [&] { l.deleteRecord(); }));
        }
        fecha(d, q());
    }
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
}

TEST_F(Pagar, UnderBillingMethodCTheLocalStaysOpenForYoungPendingOrLegacyTitles) {
    exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_C'");
    struct Caso {
        const char* nome;
        QVariant recno;
        int diasAteVencimento;
        const char* situacao;
        bool local, fornecedor;
    };
    const Caso casos[] = {
        {"legado", 9, 1, "A", true, true},
        {"vence daqui a 20 dias", QVariant(), 20, "A", true, false},
        {"vence amanhã, aprovado", QVariant(), 1, "A", false, false},
        {"vence amanhã, pendente", QVariant(), 1, "N", true, false},
    };
    TF_Titulo_Pagar_Detalhe& d = detalhe();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        exec("UPDATE KORVA_FIN.TITULO_PAGAR SET NUMERO_RECNO_DATAFLEX = :R, SITUACAO_APROVACAO = :S,\n"
             " DATA_VENCIMENTO_ORIGINAL = TRUNC(SYSDATE) + :D WHERE SEQUENCIAL_TITULO_PAGAR = 4900",
             {{"R", k.recno}, {"S", k.situacao}, {"D", k.diasAteVencimento}});
        abre(4900);
        q().edit();
        d.FormShow();
        EXPECT_EQ(d.DBEdit13->isEnabled(), k.local);
        EXPECT_EQ(d.B_Local->isEnabled(), k.local);
        EXPECT_EQ(d.LabelEmissao->caption(), "Movimento");
        if (k.fornecedor) {
            EXPECT_TRUE(d.DBEdit2->isEnabled());
        }
        fecha(d, q());
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Pagar, TheContractPayeeAndSalesOrderLookupsOfferWhatFitsTheTitle) {
    exec("INSERT INTO KORVA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO, TIPO) VALUES (4980, 'Fornecimento', 'FO')");
    exec("INSERT INTO KORVA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO, TIPO) VALUES (4981, 'Aluguel', 'AL')");
    for (const auto& [id, tipo, fornecedor] : {std::tuple{4981, 4980, QVariant(310)}, std::tuple{4982, 4980, QVariant(999)},
                                               std::tuple{4983, 4980, QVariant()}, std::tuple{4984, 4981, QVariant(310)}})
        exec("INSERT INTO KORVA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_EMPRESA, CODIGO_FORNECEDOR, VALOR)\n"
             " VALUES (:I, :T, 1, :F, 1000)",
             {{"I", id}, {"T", tipo}, {"F", fornecedor}});
    exec("INSERT INTO KORVA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO) VALUES (4990, 'Exportação Hong Kong')");
    noNovo(1000, [&](TF_Titulo_Pagar_Detalhe& d) {
        ui::ModalDriver driver;
        QList<int> oferecidos;
        driver.on("F_PesquisaGlobal", [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal&>(f);
            oferecidos.clear();
            for (p.Query->first(); !p.Query->eof(); p.Query->next()) oferecidos << p.Query->field(1).asInteger();
            p.Query->first();
            return int(ui::mrOk);
        });
        korva::test::pressOnPage(d.B_Contrato);
        EXPECT_EQ(oferecidos, (QList<int>{4981, 4983}));
        EXPECT_EQ(q().fieldByName("ID_CONTRATO").asInteger(), 4981);
        // The payee needs the supplier first.
        korva::test::typeOnPage(d.DBEdit2, "");
        prompts->answer(ui::mrOk, "Informe o Fornecedor!");
        korva::test::pressOnPage(d.btnFavorecido);
    });
    // The sales-order panel is there for a saved title that carries an order: its lookup changes it.
    exec("INSERT INTO KORVA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO) VALUES (4991, 'Zebu Mercado Interno')");
    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET ID_ORDEM_VENDA = 4991 WHERE SEQUENCIAL_TITULO_PAGAR = 4900");
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        ui::ModalDriver driver;
        driver.on("F_PesquisaGlobal", [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal&>(f);
            EXPECT_TRUE(p.Query->locate(p.Query->field(1).fieldName(), 4990));
            return int(ui::mrOk);
        });
        korva::test::pressOnPage(d.btnOrdemVenda);
        EXPECT_EQ(q().fieldByName("ID_ORDEM_VENDA").asInteger(), 4990);
        EXPECT_EQ(d.lblOrdemVenda->caption(), "Exportação Hong Kong");
    });
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The payee's tax number is captioned and masked by the kind of person of the account that names it, on
// leaving the payee and when the tab is shown again.
TEST_F(Pagar, ThePayeesTaxNumberFollowsItsKindOfPerson) {
    exec("UPDATE KORVA.CONFIG_KORVA SET MASCARA_CNPJ = '99.999.999/9999-99;0;_', MASCARA_CPF = '999.999.999-99;0;_'");
    exec("UPDATE KORVA_MAT.FORNECEDOR SET ID_ENTIDADE = 4990 WHERE CODIGO_FORNECEDOR = 310");
    struct Caso {
        int favorecido;
        const char *tipo, *cgc, *legenda, *texto;
    } casos[] = {{4991, "J", "12345678000195", "CNPJ", "12.345.678/0001-95"},
                 {4992, "F", "12345678909", "CPF", "123.456.789-09"}};
    for (const Caso& c : casos) {
        exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC) VALUES (:C, :C, 'Favorecido', :G)",
             {{"C", c.favorecido}, {"G", c.cgc}});
        exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, ID_ENTIDADE_FAVORECIDO,\n"
             " CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, TIPO_PESSOA_FAVORECIDO)\n"
             " VALUES (:C, 4990, :C, 1, '1234', '5', '998877', '1', :T)",
             {{"C", c.favorecido}, {"T", c.tipo}});
    }
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.tipo);
            korva::test::typeOnPage(d.edtFavorecido, QString::number(c.favorecido));
            EXPECT_EQ(d.lblCGCFavorecido->caption(), c.legenda);
            EXPECT_EQ(q().fieldByName("CGC_FAVORECIDO").displayText(), c.texto);
            EXPECT_EQ(q().fieldByName("CONTA_CORRENTE_FAV").asString(), "998877-1");
        }
        // Shown again, the tab takes the row's kind of person.
        q().fieldByName("TIPO_PESSOA_FAVORECIDO_CCE").setValue("J");
        korva::test::pickTab(d.TabSheet1);
        korva::test::pickTab(d.tbFavorecido);
        EXPECT_EQ(d.lblCGCFavorecido->caption(), "CNPJ");
    });
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Pagar, ThePagForColumnDrawsOneIconForTitlesAwaitingTheBankAndAnotherForTheRest) {
    EXPECT_NE(TF_Titulo_Pagar::IconePagFor(true).toImage(), TF_Titulo_Pagar::IconePagFor(false).toImage());
    abre(4900);
    QImage img(60, 20, QImage::Format_ARGB32);
    img.fill(Qt::white);
    bool padrao = true;
    {
        QPainter p(&img);
        lista->DBGrid1->onDrawColumnCell(*lista->DBGrid1, &p, QRect(0, 0, 60, 20), 0, 10, false, padrao);
    }
    EXPECT_FALSE(padrao);  // no 0/1 text under the icon
    EXPECT_NE(img.pixelColor(20, 8), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(5, 8), QColor(Qt::white));
    padrao = false;
    {
        QPainter p(&img);
        lista->DBGrid1->onDrawColumnCell(*lista->DBGrid1, &p, QRect(0, 0, 60, 20), 0, 3, false, padrao);
    }
    EXPECT_TRUE(padrao);
    // Widened by dragging, the column narrows again when the mouse is let go; another keeps its new width.
    QTableView* vista = lista->DBGrid1;
    const int aberta = vista->columnWidth(10);
    vista->setColumnWidth(10, 130);
    vista->setColumnWidth(3, 150);
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vista->viewport(), &solta);
    EXPECT_EQ(vista->columnWidth(10), aberta);
    EXPECT_EQ(vista->columnWidth(3), 150);
}

}  // namespace pagar_test
