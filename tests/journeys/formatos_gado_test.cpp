// The cattle windows' grids as the billing clerk reads them on the demo plant: each amount and weight in the
// form its column gives it, in a column that reads it and its title whole.
#include <QHeaderView>
#include <QLabel>

#include "cattle/orders/ordem_compra.h"
#include "cattle/settlement/faturamento_entrada.h"
#include "platform/db/dates.h"
#include "platform/ui/form.h"
#include "platform/ui/planner.h"
#include "platform/ui/window_registry.h"
#include "tests/journeys/jornada_fixture.h"

namespace jornada_test {

// Walks from the settlement list to order 81's document, then from the incoming-note list to note
// 1501. Both steps go through confereEditor, which takes the parent window, the name of the editor
// to expect and the cells to compare. A cell is given as grid name, a text that picks the row,
// column title and the exact text shown, so a changed mask fails even when the stored number is
// right.
TEST_F(Jornada, TheCattleWindowsShowTheirValuesFormatted) {
    carregaModulo(korva::module::Kind::Cattlebill);
    korva::module::exibeJanelaPrincipal(F_FaturamentoEntrada, false);
    ASSERT_TRUE(F_FaturamentoEntrada);
    // The module leaves its main window in the global F_FaturamentoEntrada. The test takes
    // ownership only after checking it for null, so the window is destroyed at the end of the
    // test, also when a later assertion returns early.
    std::unique_ptr<TF_FaturamentoEntrada> principal(F_FaturamentoEntrada);
    confereCelulas(*principal, {{"DBGrid1", "81", "Valor Total Compra", "96.075,00"},
                                {"DBGrid1", "81", "Valor Total Acerto", "97.979,88"}});

    // Order 81's settlement document: its notes, the rancher's note 8101 among them.
    QWidget* ordens = qobject_cast<QWidget*>(hands::findControl(*principal, "DBGrid1"));
    // The row is looked up by a text it shows rather than by a fixed index, so the test does not
    // depend on the list's sort order. The click comes before confereEditor because the editor is
    // expected to show the row just picked.
    ASSERT_TRUE(hands::clickRow(ordens, linhaCom(ordens, "81")));
    confereEditor(*principal, "F_FaturamentoDetalhe",
                  {{"DBGridDevolucoes", "8101", "Valor Total", "96.531,90"},
                   {"DBGrid1", "João Batista Ferreira", "Valor Total", "R$ 95.083,92"}});

    // "Nota Fiscal de Entrada": the firewood note 1501 and its editor's lines and taxes.
    std::unique_ptr<ui::Form> notas(ui::createWindow("F_NotaEntrada"));
    ASSERT_TRUE(notas);
    notas->show();
    confereCelulas(*notas, {{"DBGrid1", "1501", "Valor Total", "1.500,00"}});
    QWidget* grade = qobject_cast<QWidget*>(hands::findControl(*notas, "DBGrid1"));
    ASSERT_TRUE(hands::clickRow(grade, linhaCom(grade, "1501")));
    // The figures agree with each other: 30,00 units at 50,00 make the line's 1.500,00, which is
    // also the ICMS base, and 12,00 % of it is 180,00. The masks differ by column: the weight
    // reads with three decimals, the quantity and amounts with two.
    confereEditor(*notas, "F_NotaEntradaDetalhe",
                  {{"GridItens", "LENHA DE EUCALIPTO PARA CALDEIRA", "Peso", "12.000,000"},
                   {"GridItens", "LENHA DE EUCALIPTO PARA CALDEIRA", "Quantidade", "30,00"},
                   {"GridItens", "LENHA DE EUCALIPTO PARA CALDEIRA", "Valor Unitário", "50,00"},
                   {"GridItens", "LENHA DE EUCALIPTO PARA CALDEIRA", "Valor Total", "1.500,00"},
                   {"GridTributacao", "ICMS", "Base Cálculo", "1.500,00"},
                   {"GridTributacao", "ICMS", "Alíquota", "12,00"},
                   {"GridTributacao", "ICMS", "Valor Imposto", "180,00"}});
}

TEST_F(Jornada, ASettlementsNotesReadTheirNumbersInTheCompanysMaskInCountry5860) {
    // The demo plant is Brazilian: a 5860 company with its document-number mask.
    db_->host().execute("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860");
    // Both settings are written before carregaModulo, so whatever the module reads from them, at
    // load or later, is already in place. The mask has 3 + 3 + 7 digits: note 8101 is padded on
    // the left to thirteen and reads 000-000-0008101.
    db_->host().execute("INSERT INTO KORVA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, MASCARA_NUMERO_DOCUMENTO) "
                        "VALUES (1, '000-000-0000000')");
    carregaModulo(korva::module::Kind::Cattlebill);
    korva::module::exibeJanelaPrincipal(F_FaturamentoEntrada, false);
    ASSERT_TRUE(F_FaturamentoEntrada);
    std::unique_ptr<TF_FaturamentoEntrada> principal(F_FaturamentoEntrada);
    QWidget* ordens = qobject_cast<QWidget*>(hands::findControl(*principal, "DBGrid1"));
    ASSERT_TRUE(hands::clickRow(ordens, linhaCom(ordens, "81")));
    // The row is picked by its total, 96.531,90, not by the note number as in the Brazilian test:
    // here the document's text is what the mask changes and what is being checked.
    confereEditor(*principal, "F_FaturamentoDetalhe",
                  {{"DBGridDevolucoes", "96.531,90", "Documento", "000-000-0008101"},
                   {"DBGridDevolucoes", "96.531,90", "Valor Total", "96.531,90"}});
}

// The order's box in the slaughter calendar, clicked as the buyer picks it.
static bool clicaOrdem(TF_OrdemCompra& j, int numero) {
    // Calendar entries carry the order number as text in their key, and a key that is no number
    // converts to 0, matching no order asked for here. The cell to click is found from the entry
    // itself: its resource gives the row, its day the column. The first match is the one clicked.
    for (const ui::PlannerItem& i : j.DBPlanner2->items())
        if (i.key.toInt() == numero) return hands::clickCell(j.DBPlanner2, i.resource, j.DBPlanner2->dateColumn(i.day));
    // This failure does not stop the test by itself; the false returned below does, through the
    // ASSERT_TRUE that wraps each call.
    ADD_FAILURE() << "order " << numero << " is not in the calendar";
    return false;
}

// The purchase-order window as the buyer opens it, on its slaughter calendar.
static std::unique_ptr<TF_OrdemCompra> janelaDeOrdens() {
    std::unique_ptr<ui::Form> janela(ui::createWindow("F_OrdemCompra"));
    // The cast yields null both when no window was created and when the form is of another class.
    // In the second case the unique_ptr above still owns the form and destroys it on return.
    auto* j = dynamic_cast<TF_OrdemCompra*>(janela.get());
    if (!j) return nullptr;
    // Ownership moves from the Form pointer to the TF_OrdemCompra pointer returned below.
    // Releasing only after the cast has succeeded keeps the form from being leaked on the null
    // path, and without the release it would be deleted twice.
    janela.release();
    j->show();
    return std::unique_ptr<TF_OrdemCompra>(j);
}

// Opens order 4 from the calendar and checks its advance in two ways: the cells of one payee's
// row, then the complete list of column titles in the order they appear on screen.
TEST_F(Jornada, AnOrdersAdvancesReadAsTheyWerePaid) {
    carregaModulo(korva::module::Kind::Cattlebill);
    std::unique_ptr<TF_OrdemCompra> janela = janelaDeOrdens();
    ASSERT_TRUE(janela);
    TF_OrdemCompra& j = *janela;
    ASSERT_TRUE(clicaOrdem(j, 4));
    // The demo's dates follow the day it was made, so the expected text is worked out from the
    // database's clock: with the server on 01/03/2027 it is 28/02/2027. A fixed date would pass on
    // one day only.
    const QString ontem = db::serverNow().date().addDays(-1).toString("dd/MM/yyyy");
    confereEditor(j, "F_OrdemCompraDetalhe",
                  {{"DBGrid15", "Helena Rodrigues Prado", "Data", ontem},
                   {"DBGrid15", "Helena Rodrigues Prado", "Tipo", "COMPRA"},
                   {"DBGrid15", "Helena Rodrigues Prado", "Banco", "748"},
                   {"DBGrid15", "Helena Rodrigues Prado", "Agência", "4321"},
                   {"DBGrid15", "Helena Rodrigues Prado", "Conta Corrente", "98765"},
                   {"DBGrid15", "Helena Rodrigues Prado", "Valor", "15.000,00"},
                   {"DBGrid15", "Helena Rodrigues Prado", "Deduzir", "Sim"}},
                  [](ui::Form& d) {
                      auto* g = qobject_cast<QTableView*>(hands::findControl(d, "DBGrid15"));
                      // Inside this lambda an ASSERT returns from the lambda alone; it keeps the
                      // null grid from being used below, and the failure is still recorded for the
                      // test.
                      ASSERT_TRUE(g);
                      QStringList titulos;
                      for (int v = 0; v < g->horizontalHeader()->count(); ++v) {
                          // The loop counts positions on screen, while the model and
                          // isColumnHidden expect the logical column, hence the conversion.
                          // Without it, a grid whose columns were moved would be read in model
                          // order.
                          const int c = g->horizontalHeader()->logicalIndex(v);
                          if (!g->isColumnHidden(c)) titulos << g->model()->headerData(c, Qt::Horizontal).toString();
                      }
                      // The whole list is compared, so an extra visible column, a missing one or a
                      // swapped pair fails, including columns whose cells are not checked above.
                      EXPECT_EQ(titulos, (QStringList{"Data", "Tipo", "Favorecido", "Banco", "Nome Banco", "Agência",
                                                      "Conta Corrente", "Valor", "Deduzir", "Chave"}));
                  });
}

TEST_F(Jornada, ThePurchaseOrderGridsShowTheirColumnsTitledAndFormatted) {
    // The company negotiates discounts by class, typification and quality: the order's tables page shows.
    db_->host().execute("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET CONTROLE_DESCONTO = 1");
    carregaModulo(korva::module::Kind::Cattlebill);
    std::unique_ptr<TF_OrdemCompra> janela = janelaDeOrdens();
    ASSERT_TRUE(janela);
    TF_OrdemCompra& j = *janela;
    ASSERT_TRUE(clicaOrdem(j, 1));
    // One price, 318, is expected in three masks: four decimals in the items grid, two under
    // "Unit. Negociado" and six under "Unit. Ajustado". The lambda that follows works on the open
    // editor: titles first, then the layout of the price grid, then the two windows opened from
    // its buttons.
    confereEditor(j, "F_OrdemCompraDetalhe",
                  {{"DBGridItens", "BOI", "Valor Unitário", "318,0000"},
                   {"DBGridItens", "BOI", "Média de Peso", "18,5000"},
                   {"cxGrid1DBBandedTableView1", "Boi padrão", "Espécie", "BOI"},
                   {"cxGrid1DBBandedTableView1", "Boi padrão", "Peso Bruto", "5.727,50"},
                   {"cxGrid1DBBandedTableView1", "Boi padrão", "Peso Líq.(Kg)", "5.727,50"},
                   {"cxGrid1DBBandedTableView1", "Boi padrão", "Total", "121.423,0000"},
                   {"cxGrid1DBBandedTableView1", "Boi padrão", "Unit. Negociado", "318,00"},
                   {"cxGrid1DBBandedTableView1", "Boi padrão", "Unit. Ajustado", "318,000000"},
                   {"cxGrid1DBBandedTableView1", "Boi padrão", "Espécie Pauta", "BOI"},
                   {"cxGrid1DBBandedTableView1", "Boi padrão", "Espécie Nota", "BOI"},
                   {"cxGrid2DBTableView1", "BOI, VACA", "Pecuarista", "João Batista Ferreira"},
                   {"cxGrid2DBTableView1", "BOI, VACA", "Procedência", "Fazenda São João"},
                   {"cxGrid2DBTableView1", "BOI, VACA", "Situação", "ABATIDO"}},
                  [&](ui::Form& d) {
                      // The keys, the flags the window reads and the lot's totals are not columns of their own
                      // (the live-weight negotiation of lots included, whose page a carcass order does not show).
                      for (const char* grade : {"DBGridItens", "cxGrid2DBTableView1", "cxGrid1DBBandedTableView1",
                                                "gridLoteAbateNegociacao", "tbvTabelaDesconto"}) {
                          auto* g = qobject_cast<QTableView*>(hands::findControl(d, grade));
                          ASSERT_TRUE(g);
                          QStringList titulosCrus;
                          for (int c = 0; c < g->model()->columnCount(); ++c) {
                              const QString t = g->model()->headerData(c, Qt::Horizontal).toString();
                              // An underscore marks a title that is still a field name, such as
                              // SEQUENCIAL_PEDIDO. Hidden columns may keep theirs, since the clerk
                              // does not see them.
                              if (!g->isColumnHidden(c) && t.contains('_')) titulosCrus << t;
                          }
                          EXPECT_TRUE(titulosCrus.isEmpty()) << grade << ": " << titulosCrus.join(", ").toStdString();
                      }
                      // The price rows read left to right as the settlement clerk knows them, the weighing's
                      // columns under "Pesagem" and the incoming note's under "Nota Fiscal de Entrada".
                      auto* precos = qobject_cast<QTableView*>(hands::findControl(d, "cxGrid1DBBandedTableView1"));
                      ASSERT_TRUE(precos);
                      // "Qtde", "Desc(%)" and "Bônus" stand twice in this list, once for each
                      // group that shows them, so a title alone does not identify a column and the
                      // position in the list matters.
                      const QStringList ordem{"Espécie", "Clas.", "Desc", "Tipif.", "Desc(%)", "Qualid", "Idade", "Qtde",
                                              "Peso Bruto", "Ras.", "Espécie Pauta", "Espécie Nota", "Qtde", "Desc(%)",
                                              "Bônus", "Peso Líq.(Kg)", "Valor Base", "Bônus/Desconto", "Classificação",
                                              "Habilitação", "Bônus", "Unit. Negociado", "Unit. Calculado",
                                              "Unit. Ajustado", "Total", "Vlr.Funrural", "% Esp.", "% Total", "Desc(Kg)"};
                      QHeaderView* h = precos->horizontalHeader();
                      QStringList vistos;
                      QHash<QString, int> secao;  // first column shown under each title
                      for (int v = 0; v < h->count(); ++v) {
                          const int c = h->logicalIndex(v);
                          const QString t = precos->model()->headerData(c, Qt::Horizontal).toString().trimmed();
                          // Columns without a title are left out along with hidden ones: they have
                          // no entry in the expected order and would stop the check below.
                          if (h->isSectionHidden(c) || t.isEmpty()) continue;
                          vistos << t;
                          // Columns are visited from left to right, so the first one stored under
                          // a repeated title is the leftmost. The value kept is the logical index,
                          // which the header's position and size calls below take.
                          if (!secao.contains(t)) secao[t] = c;
                      }
                      // The titles shown must follow the expected order, but may skip entries of
                      // it. Each search starts just after the previous match: the first "Qtde"
                      // matches index 7 and, once "Espécie Nota" has matched 11, the second
                      // matches 12. A title that is unknown or comes too late gives -1 and stops
                      // the check.
                      qsizetype k = 0;
                      for (const QString& t : vistos) {
                          k = ordem.indexOf(t, k);
                          ASSERT_GE(k, 0) << "out of order at " << t.toStdString() << ": " << vistos.join(", ").toStdString();
                          ++k;
                      }
                      // The group titles and the grid's viewport are different widgets with their
                      // own origins, so edges are compared in global coordinates.
                      auto xDe = [](QWidget* w, int x) { return w->mapToGlobal(QPoint(x, 0)).x(); };
                      auto inicio = [&](const QString& titulo) {
                          // This lambda returns a number, and gtest's ASSERT macros need a
                          // function returning void, so a missing title is recorded with EXPECT.
                          // The value then falls back to column 0, and the remaining checks still
                          // run.
                          EXPECT_TRUE(secao.contains(titulo)) << titulo.toStdString();
                          return xDe(precos->viewport(), h->sectionViewportPosition(secao.value(titulo)));
                      };
                      // The note's run ends with the last column shown, or at the grid's right edge when it
                      // goes on past it: the title stays over the part in view.
                      int fim = 0;
                      // This loop goes by logical index, where the last column need not be the
                      // rightmost, so the largest right edge is kept.
                      for (int c = 0; c < h->count(); ++c)
                          if (!h->isSectionHidden(c)) fim = qMax(fim, h->sectionViewportPosition(c) + h->sectionSize(c));
                      // Limits the edge to what is in view: columns ending at 1400 in a viewport
                      // 900 wide give 900.
                      fim = xDe(precos->viewport(), qMin(fim, precos->viewport()->width()));
                      struct Faixa {
                          const char* titulo;
                          int de, ate;
                      };
                      // The two groups share a border: "Pesagem" must end exactly where "Espécie
                      // Pauta" begins and the note's group starts. A gap or an overlap of one
                      // pixel fails.
                      for (const Faixa& f : {Faixa{"Pesagem", inicio("Espécie"), inicio("Espécie Pauta")},
                                             Faixa{"Nota Fiscal de Entrada", inicio("Espécie Pauta"), fim}}) {
                          QLabel* faixa = nullptr;
                          for (QLabel* l : d.findChildren<QLabel*>())
                              if (l->text() == f.titulo && l->isVisible()) faixa = l;
                          ASSERT_TRUE(faixa) << f.titulo;
                          EXPECT_EQ(xDe(faixa, 0), f.de) << f.titulo;
                          EXPECT_EQ(xDe(faixa, faixa->width()), f.ate) << f.titulo;
                          // The title must sit above the column headers; both heights are measured
                          // from the editor's own origin.
                          EXPECT_LT(faixa->mapTo(&d, QPoint(0, 0)).y(), h->mapTo(&d, QPoint(0, 0)).y()) << f.titulo;
                      }
                      // Under the weights, their sums over the lot's two rows (5 727,50 + 2 668,50).
                      for (const char* titulo : {"Peso Bruto", "Peso Líq.(Kg)"}) {
                          // The fallback here is -1 because 0 is a valid column; a missing title
                          // is thus told apart from the first one.
                          const int c = secao.value(titulo, -1);
                          ASSERT_GE(c, 0) << titulo;
                          const int de = xDe(precos->viewport(), h->sectionViewportPosition(c));
                          QLabel* soma = nullptr;
                          // The sum's label is found by its place, not by name: visible, with its
                          // left edge on the column's, and its top from the grid's bottom edge to
                          // less than 40 pixels below it. With the bottom at 300, tops from 300 to
                          // 339 qualify.
                          for (QLabel* l : d.findChildren<QLabel*>())
                              if (l->isVisible() && xDe(l, 0) == de &&
                                  l->mapTo(&d, QPoint(0, 0)).y() > precos->mapTo(&d, QPoint(0, precos->height())).y() - 1 &&
                                  l->mapTo(&d, QPoint(0, 0)).y() < precos->mapTo(&d, QPoint(0, precos->height())).y() + 40)
                                  soma = l;
                          ASSERT_TRUE(soma) << titulo;
                          EXPECT_EQ(soma->text(), "8.396,00") << titulo;
                          const int p = h->sectionViewportPosition(c);  // as much of the column as is in view
                          // The label is as wide as the visible part of its column: one starting
                          // at 850 and 100 wide, in a viewport of 900, leaves 50.
                          EXPECT_EQ(soma->width(), qMin(p + h->sectionSize(c), precos->viewport()->width()) - p) << titulo;
                      }
                      // The company's discount rows copied into the order from its tables page.
                      ui::ModalDriver copia;
                      // The handler is registered before the button that opens the window is
                      // pressed, and the answer to the question is queued before btnConfirma
                      // raises it. In the other order nothing would be there to reply to the modal
                      // window or to the prompt.
                      copia.on("F_OrdemCompraDetalheInsereTabelaDesconto", [&](ui::Form& f) {
                          prompts->answer(ui::mrYes, "Existem 5 registro(s)");
                          EXPECT_TRUE(hands::press(f, "btnConfirma"));
                          return int(ui::mrOk);
                      });
                      // The discount page is brought to the front first, since the button pressed
                      // next and the grid read after it belong to that page.
                      EXPECT_TRUE(hands::pickTab(qobject_cast<QWidget*>(hands::findControl(d, "tabTabelaDesconto"))));
                      EXPECT_TRUE(hands::press(d, "btnIncluirTabelaDesconto"));
                      confereCelulas(d, {{"tbvTabelaDesconto", "MACHO INTEIRO", "Classificação", "Boi padrão"},
                                         {"tbvTabelaDesconto", "MACHO INTEIRO", "Qualidade", "BOA"},
                                         {"tbvTabelaDesconto", "MACHO INTEIRO", "Peso Inicial", "240,000"},
                                         {"tbvTabelaDesconto", "MACHO INTEIRO", "Desconto (%)", "0,00"}});
                      // The lot's weighings, reclassified from "Classificação".
                      ui::ModalDriver pesagens;
                      pesagens.on("F_ReclassificacaoPesagens", [](ui::Form& r) {
                          confereCelulas(r, {{"cxGridPesagens", "MACHO INTEIRO", "Tipificação", "MACHO INTEIRO"},
                                             {"cxGridPesagens", "MACHO INTEIRO", "Peso Banda A", "139,00"},
                                             {"cxGridPesagens", "MACHO INTEIRO", "Classificação Pesagem", "Boi padrão"}});
                          return int(ui::mrCancel);
                      });
                      EXPECT_TRUE(hands::pressOnPage(qobject_cast<QWidget*>(hands::findControl(d, "SpeedButton4"))));
                      // The cell checks above run only if the window opens. Comparing the list of
                      // windows run proves that it did, and only once; otherwise a button that did
                      // nothing would pass unnoticed.
                      EXPECT_EQ(pesagens.runs(), QStringList{"F_ReclassificacaoPesagens"});
                  });
}

// Switches on the three company parameters before the module loads, opens order 1 and goes through
// six grids. For each one it compares the full list of visible titles and checks that every column
// is wide enough for its own.
TEST_F(Jornada, ThePurchaseOrdersAccountContractAndMonitoringGridsShowTheirColumnsTitled) {
    // The company links the payee's bank accounts to its orders, prices them by contract and asks the
    // monitoring service about farms: those pages show.
    db_->host().execute("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET CONTA_BANCARIA_FAVORECIDO = 1, "
                        "UTILIZA_INTEGRACAO_NICEPLANET = 1, UTILIZA_CONTRATO_MP = 1");
    carregaModulo(korva::module::Kind::Cattlebill);
    std::unique_ptr<TF_OrdemCompra> janela = janelaDeOrdens();
    ASSERT_TRUE(janela);
    TF_OrdemCompra& j = *janela;
    ASSERT_TRUE(clicaOrdem(j, 1));
    struct Grade {
        const char* nome;
        QStringList titulos;  // as the clerk reads them, left to right
    };
    const QList<Grade> grades{
        {"DBGridContas", {"Banco", "Nome Banco", "Agência", "Díg. Agência", "Conta Corrente", "Díg. Conta", "Tipo Conta",
                          "CNPJ/CPF", "Favorecido"}},
        {"gridIndicadores", {"Data", "Índice", "UF", "Região", "Macho"}},
        {"gridContratoHedge", {"ID", "Código", "Observação", "Negociação", "Valor@", "Peso@"}},
        {"gridContratoVenda", {"Contrato", "Descrição", "Data", "Valor", "Situação", "Tipo", "Cliente", "Trader"}},
        {"gridMonitoramento", {"Data Solicitação", "Propriedade", "Pecuarista", "Solicitação", "Situação Solicitação",
                               "Monitoramento", "Situação Monitoramento", "Data Conclusão", "Usuário", "Mensagem"}},
        {"gridHistoricoMonitoramento", {"Data Monitoramento", "Tipo", "Situação", "Bioma", "Parecer", "Anotações",
                                        "Data Conclusão"}}};
    // The order's request to the monitoring service, answered with an alert.
    const QString solicitada = db::serverNow().date().addDays(-8).toString("dd/MM/yyyy");
    confereEditor(j, "F_OrdemCompraDetalhe",
                  {{"gridMonitoramento", "MON-1", "Data Solicitação", solicitada},
                   {"gridMonitoramento", "MON-1", "Propriedade", "Fazenda São João"},
                   {"gridMonitoramento", "MON-1", "Pecuarista", "João Batista Ferreira"},
                   {"gridMonitoramento", "MON-1", "Situação Solicitação", "Respondida"},
                   {"gridMonitoramento", "MON-1", "Situação Monitoramento", "Alerta"}},
                  [&](ui::Form& d) {
        for (const Grade& esperada : grades) {
            auto* g = qobject_cast<QTableView*>(hands::findControl(d, esperada.nome));
            // A grid that is not found ends the lambda here, so the grids after it and the history
            // check are not reached; the title and width checks only record their failure and let
            // the loop go on.
            ASSERT_TRUE(g) << esperada.nome;
            // The grid's page, as the clerk goes to it (the contract page reads its figures on being shown).
            EXPECT_TRUE(hands::pickTabsOf(g)) << esperada.nome;
            QHeaderView* h = g->horizontalHeader();
            QStringList titulos;
            for (int v = 0; v < h->count(); ++v) {
                const int c = h->logicalIndex(v);
                if (h->isSectionHidden(c)) continue;
                // Unlike the price grid's check, untitled columns are not skipped: a visible
                // column with an empty title adds an empty entry and makes the comparison fail.
                const QString t = g->model()->headerData(c, Qt::Horizontal).toString();
                titulos << t;
                // Each column reads its whole title, with the cell's margins.
                EXPECT_GE(h->sectionSize(c), h->fontMetrics().horizontalAdvance(t) + 6) << esperada.nome << ": " << t.toStdString();
            }
            EXPECT_EQ(titulos, esperada.titulos) << esperada.nome << ": " << titulos.join(", ").toStdString();
        }
        // The monitoring in view (MON-1, the order's request) shows its history as soon as the page opens.
        auto* historico = qobject_cast<QTableView*>(hands::findControl(d, "gridHistoricoMonitoramento"));
        ASSERT_TRUE(historico);
        // No row of gridMonitoramento is clicked in this lambda, so the single history row has to
        // come from the request that is current when the page is shown.
        EXPECT_EQ(historico->model()->rowCount(), 1);
    });
}

}  // namespace jornada_test
