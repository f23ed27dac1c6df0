// The note windows' grids as the clerks read them on the demo plant: each amount, quantity and code in the
// form its column gives it, in a column that reads it and its title whole.
#include "notes/incoming/notas_entrada.h"
#include "notes/outgoing/notas_fiscais.h"
#include "platform/ui/form.h"
#include "platform/ui/window_registry.h"
#include "tests/journeys/jornada_fixture.h"

namespace jornada_test {

TEST_F(Jornada, TheIncomingNoteWindowsShowTheirValuesFormatted) {
    carregaModulo(korva::module::Kind::Supplyrecv);
    korva::module::exibeJanelaPrincipal(F_NotasEntrada, false);
    ASSERT_TRUE(F_NotasEntrada);
    std::unique_ptr<TF_NotasEntrada> lista(F_NotasEntrada);
    ASSERT_TRUE(hands::press(*lista, "b_executa"));
    confereCelulas(*lista, {{"cxDBTNotas", "4567", "Valor Total", "1.095,00"},
                            {"cxDBTNotas", "8101", "Valor Total", "96.531,90"}});

    QWidget* notas = qobject_cast<QWidget*>(hands::findControl(*lista, "cxDBTNotas"));
    ASSERT_TRUE(hands::clickRow(notas, linhaCom(notas, "4567")));
    confereEditor(*lista, "F_NotasEntradaDetalhe",
                  {{"DBGridItens", "Óleo diesel S10", "Quantidade", "100,0000"},
                   {"DBGridItens", "Óleo diesel S10", "Unitário", "6,0000000"},
                   {"DBGridItens", "Óleo diesel S10", "Valor Total", "648,00"},
                   {"DBGridItens", "Lenha de eucalipto", "Custo Médio", "109,500000"},
                   {"DBGridTributacao", "ICMS", "Base Cálculo", "1.000,00"},
                   {"DBGridTributacao", "ICMS", "Natureza", "2102"},
                   {"DBGridTributacao", "ICMS", "Valor Imposto", "120,00"}});
}

TEST_F(Jornada, TheOutgoingNoteWindowsShowTheirValuesFormatted) {
    carregaModulo(korva::module::Kind::Salesnotes);
    korva::module::exibeJanelaPrincipal(F_NotasFiscais, false);
    ASSERT_TRUE(F_NotasFiscais);
    std::unique_ptr<TF_NotasFiscais> lista(F_NotasFiscais);
    ASSERT_TRUE(hands::tick(*lista, "CkbEmitidas"));
    ASSERT_TRUE(hands::press(*lista, "B_Localiza"));
    confereCelulas(*lista, {{"cxGridNotas", "8201", "Valor Total", "25.600,00"},
                            {"cxGridNotas", "8201", "Destinatário", "200"}});

    QWidget* notas = qobject_cast<QWidget*>(hands::findControl(*lista, "cxGridNotas"));
    ASSERT_TRUE(hands::clickRow(notas, linhaCom(notas, "5801")));
    // The operation's code as the fiscal documents write it, not as a quantity.
    confereEditor(*lista, "F_NotasFiscaisDetalhe",
                  {{"GridItensSaida", "1001", "CFOP", "5102"},
                   {"GridItensSaida", "1001", "Qtde", "10,000"},
                   {"GridItensSaida", "1001", "Valor Unitário", "2,50000000"},
                   {"GridItensSaida", "7401", "Base Cálculo", "0,00"},
                   {"GridTributacao", "Venda de mercadoria", "Base Cálculo", "626,88"}});
}

TEST_F(Jornada, TheStandAloneNoteWindowsShowTheirValuesFormatted) {
    carregaModulo(korva::module::Kind::Cattlebill);
    std::unique_ptr<ui::Form> lista(ui::createWindow("F_Nota_Avulsa"));
    ASSERT_TRUE(lista);
    lista->show();
    // The demo's stand-alone note 5804 is dated from the day the plant was made: the list is run from before it.
    const auto data = [&](const char* expressao) {
        return scalar(QString("SELECT TO_CHAR(%1, 'DD/MM/YYYY') FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5804")
                          .arg(expressao))
            .toString();
    };
    ASSERT_TRUE(hands::type(*lista, "ADTDataInicial", data("DATA_EMISSAO - 1")));
    ASSERT_TRUE(hands::tick(*lista, "CkbEmitidas"));
    ASSERT_TRUE(hands::press(*lista, "B_Localiza"));
    confereCelulas(*lista, {{"DBGrid1", "5804", "Destinatário", "200"}, {"DBGrid1", "5804", "Valor Total", "1.000,00"}});

    QWidget* notas = qobject_cast<QWidget*>(hands::findControl(*lista, "DBGrid1"));
    ASSERT_TRUE(hands::clickRow(notas, linhaCom(notas, "5804")));
    // Its receivable falls due on the note's day, by the client's payment condition.
    const QString vencimento = data("DATA_EMISSAO");
    confereEditor(*lista, "F_Nota_Avulsa_Detalhe",
                  {{"GridItens", "Sebo bovino industrial", "Quantidade", "400,00"},
                   {"GridItens", "Sebo bovino industrial", "Valor Unitário", "2,50000000"},
                   {"GridItens", "Sebo bovino industrial", "CFOP", "5102"},
                   {"GridTitulos", "5804/1", "Venc. Original", vencimento},
                   {"GridTitulos", "5804/1", "Valor", "1.000,00"},
                   {"GridTributacao", "IBS", "Imposto Debitado", "0,00"}});
}

}  // namespace jornada_test
