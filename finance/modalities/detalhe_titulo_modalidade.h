#pragma once
// What the payment modality window and the handlers of the modality rows use of the payable detail that
// owns them and of the payables list behind it: the row set being edited, the payable's current title,
// the two flags that change how the window saves, and the detail's own value rules. The payable detail
// implements it; the modality unit needs nothing else of it.
#include <QString>

namespace db {
class DataSource;
class Query;
}  // namespace db

class DetalheTituloModalidade {
  public:
    virtual ~DetalheTituloModalidade() = default;

    // The detail's modality rows (cached updates) and the data source the window's controls bind to.
    virtual db::Query& Q_Titulo_Modalidade() = 0;
    virtual db::DataSource& DS_Titulo_Modalidade() = 0;
    // The payables list's title query, on the current title, and its data source.
    virtual db::Query& Q_TituloPagar() = 0;
    virtual db::DataSource* DS_TituloPagar() = 0;

    // 1 for a title of a sales return (the rows are posted and applied without the editor protocol).
    virtual int utiliza_devolucao() const = 0;
    // 1 when the title belongs to a closed incoming note: the window opens read-only.
    virtual int v_nota_entrada_fechado() const = 0;
    // The supplier in the detail's supplier edit.
    virtual double CodigoFornecedor() const = 0;

    // The detail's value rules: the net value as the detail computes it, what was paid without a
    // modality, the recomputation of the net value, the detail's rounding of amounts.
    virtual double ValorLiquidoCalculado() = 0;
    virtual double TotalPagoSemModalidade() = 0;
    virtual void Calcula_Valor_Liquido() = 0;
    virtual double ArredondaValor(double valor) = 0;
    // Saves the title being edited (the detail's own save, or the sales-return one) and puts it back in
    // edit; `atualizaModalidade` is set for the duration on the payables list.
    virtual void GravaTitulo(bool atualizaModalidade) = 0;

    // The detail's "Adiciona" of the modality tab, and its payee edit with its lookup button.
    virtual void HabilitaAdicionaModalidade(bool habilita) = 0;
    virtual void HabilitaFavorecido(bool habilita) = 0;
};
