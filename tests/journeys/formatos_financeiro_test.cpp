// The payables and receivables lists as the treasury reads them on the demo plant: each title's payee, dates
// and amounts in columns that read them and their titles whole.
#include <optional>

#include "platform/ui/form.h"
#include "platform/ui/window_registry.h"
#include "tests/journeys/jornada_fixture.h"
#include "tests/support/clock.h"

namespace jornada_test {

TEST_F(Jornada, ThePayablesAndReceivablesListsShowTheirValuesWhole) {
    carregaModulo(korva::module::Kind::Cattlebill);
    // The payables are dated from the day the demo plant was made.
    const QString vencimentoOriginal =
        scalar("SELECT TO_CHAR(DATA_VENCIMENTO_ORIGINAL, 'DD/MM/YYYY') FROM KORVA_FIN.TITULO_PAGAR "
               "WHERE SEQUENCIAL_TITULO_PAGAR = 4900").toString();
    const struct {
        const char* janela;
        QDate dia;  // the day the list is opened on; none: the plant's own
        std::initializer_list<Celula> celulas;
    } listas[] = {
        {"F_Titulo_Pagar",
         {},
         {{"DBGrid1", "4410-1/2", "Favorecido", "Lenha Pantanal Ltda"},
          {"DBGrid1", "4410-1/2", "Valor", "1.200,00"},
          {"DBGrid1", "4410-1/2", "Valor Atualizado", "900,00"},
          {"DBGrid1", "4410-1/2", "Vencto Original", vencimentoOriginal},
          {"DBGrid1", "4410-1/2", "Documento Pagamento", "DIVERSOS"}}},
        // The receivables list opens on the titles of the days around today: a day among the demo's titles.
        {"F_Titulo_Receber_Novo",
         QDate(2026, 12, 28),
         {{"view_TituloReceber", "M100/1", "Favorecido", "Supermercado Pantanal Ltda"},
          {"view_TituloReceber", "M100/1", "Vencimento", "30/01/2027"},
          {"view_TituloReceber", "M102/1", "Valor", "1.200,00"},
          {"view_TituloReceber", "M100/1", "Espécie Cobrança", "BOLETO BRADESCO"},
          {"view_TituloReceber", "M102/1", "Valor Atualizado", "1.200,00"},
          {"view_TituloReceber", "M100/1", "Emissão", "01/12/2026"}}},
    };
    for (const auto& l : listas) {
        SCOPED_TRACE(l.janela);
        std::optional<korva::test::OnDay> dia;
        if (l.dia.isValid()) dia.emplace(l.dia);
        std::unique_ptr<ui::Form> j(ui::createWindow(l.janela));
        ASSERT_TRUE(j);
        j->show();
        confereCelulas(*j, l.celulas);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(Jornada, APayablesPaymentHistoryShowsItsPaymentsWhole) {
    carregaModulo(korva::module::Kind::Cattlebill);
    std::unique_ptr<ui::Form> lista(ui::createWindow("F_Titulo_Pagar"));
    ASSERT_TRUE(lista);
    lista->show();
    QWidget* titulos = qobject_cast<QWidget*>(hands::findControl(*lista, "DBGrid1"));
    ASSERT_TRUE(hands::clickRow(titulos, linhaCom(titulos, "4410-1/2")));
    // The first payment is dated from the day the demo plant was made.
    const QString data = scalar("SELECT TO_CHAR(DATA, 'DD/MM/YYYY') FROM KORVA_FIN.PAGAMENTO_TITULO "
                                "WHERE SEQUENCIAL_PAGAMENTO_TITULO = 4900").toString();
    confereEditor(*lista, "F_Titulo_Pagar_Detalhe",
                  {{"DBGrid1", "Primeira parcela", "Data", data},
                   {"DBGrid1", "Primeira parcela", "Bruto", "300,00"},
                   {"DBGrid1", "Primeira parcela", "Acréscimos", "0,00"},
                   {"DBGrid1", "Primeira parcela", "Observações", "Primeira parcela"},
                   {"DBGrid1", "Primeira parcela", "Data Criação", data}});
}

}  // namespace jornada_test
