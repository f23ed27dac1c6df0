#pragma once
// "Detalhes da Distribuição Financeira": one line of a goods item's financial distribution, a part of the
// item's value given to a commitment (in the unified chart of accounts, a ledger account), a cost object and
// optionally an asset with its odometer reading. It edits the item editor's distribution row in place.
#include "framework/detail_grid2.h"

namespace db {
class Query;
}
namespace ui {
class DBEdit;
class DBText;
class GroupBox;
class Label;
class Panel;
class SpeedButton;
}  // namespace ui

class TF_NotasEntradaDetalheItem;

class TF_NotasEntradaDetalheItemObjetoCustoDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_NotasEntradaDetalheItemObjetoCustoDetalhe(TF_NotasEntradaDetalheItem& item);
    ~TF_NotasEntradaDetalheItemObjetoCustoDetalhe() override;

    ui::DBEdit *DBEdit3 = nullptr, *DBEdit1 = nullptr, *DBEdit4 = nullptr, *DBEdit2 = nullptr, *edtKMAtual = nullptr,
               *edtQuantidade = nullptr;
    ui::DBText *DBTextObjetoCusto = nullptr, *DBTextBem = nullptr, *DBTextEmpenho = nullptr, *DBTextDistribuido = nullptr,
               *DBTextADistribuir = nullptr;
    ui::SpeedButton *b_objeto_custo = nullptr, *b_equipamento = nullptr, *b_empenho = nullptr;
    ui::Label* lbEmpenho = nullptr;
    ui::Panel *pnlObjetoCusto = nullptr, *pnlbem = nullptr;
    ui::GroupBox* GroupFrotas = nullptr;
    db::Query *Q_ContaContabil = nullptr, *Q_ObjCusto = nullptr, *Q_INFORMAR_EQUIPAMENTO = nullptr;
    int plano_contas_unificado = 0;

    void FormShow() override;
    void Atualiza_Valores();
    void verifica_conta_contabil(double codigo_empenho);
    void b_objeto_custoClick();
    void b_empenhoClick();
    void b_equipamentoClick();
    void DBEdit1Exit();
    void DBEdit2Exit();
    void DBEdit4Exit();

private:
    db::Query& linha() const;
    qint64 empresa() const;
    bool metodoSimples() const;
    bool contaComVariosObjetos() const;
    TF_NotasEntradaDetalheItem& item_;
};
