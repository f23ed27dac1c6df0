#pragma once
// "Detalhes Distribuição Financeira": one row of an incoming note's cost distribution (commitment or, in the
// unified chart of accounts, ledger account; cost object; account; value).
#include "framework/detail_grid2.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBEdit;
class DBText;
class Label;
class Panel;
class SpeedButton;
}  // namespace ui

class TF_NotasEntradaDetalhe;

class TF_NotasEntradaDetalheCusto : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_NotasEntradaDetalheCusto(TF_NotasEntradaDetalhe& nota, db::DataSource* ds, db::DataSource* totais);

    ui::DBEdit *DBEditValor = nullptr, *DBEditEmpenho = nullptr, *DBEditObjetoCusto = nullptr, *DBEditConta = nullptr;
    ui::DBText *DBTextEmpenho = nullptr, *DBTextObjetoCusto = nullptr, *DBTextConta = nullptr,
               *DBTextDistribuido = nullptr, *DBTextADistribuir = nullptr;
    ui::Label* lbEmpenho = nullptr;
    ui::SpeedButton *b_empenho = nullptr, *b_ObjetoCusto = nullptr, *b_ContaContabil = nullptr;
    ui::Panel* PanelConta = nullptr;
    bool exibida = false;
    int plano_contas_unificado = 0;

    void FormShow() override;
    void EmpenhoExit();
    void ObjetoCustoExit();
    void ContaExit();
    // The ledger account of the commitment in the unified chart: fills and locks a single allowed cost object.
    void verificaConta(double codigoEmpenho);
    // The checks before a row is posted (the distribution list's before-post step).
    void validaAntesGravar(db::Query& q);

    // The statements of the commitment and cost-object lookups for the chart in force.
    QString sqlPesquisaEmpenho() const;
    QString sqlPesquisaObjetoCusto() const;

private:
    void pesquisa(ui::DBEdit* alvo, const char* campo, const QString& sql, int resultado, int padrao);
    QString condicaoObjeto(const QString& objeto) const;
    QVariant contaComVariosObjetos() const;
    QVariant contaDoEmpenho() const;
    void preencheContaDoEmpenho();
    qint64 codigoEmpresa() const;
    db::Query& linha() const;
    QVariant empresa() const;
    TF_NotasEntradaDetalhe& nota_;
    db::DataSource* ds_;
};
