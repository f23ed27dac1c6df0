#pragma once
// "Nota Entrada Tributacão  Detalhes": one tax line of an incoming note, as the tax package generated it;
// only its observation is typed here.
#include "framework/detail_grid5.h"

namespace db {
class DataSource;
}
namespace ui {
class DBEdit;
class DBMemo;
class DBRadioGroup;
class Panel;
}  // namespace ui

class TF_NotasEntradaDetalheTributacao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_NotasEntradaDetalheTributacao(QWidget* owner, db::DataSource* ds);

    ui::DBRadioGroup *rgTipoImposto = nullptr, *rgTipoTributacao = nullptr;
    ui::DBEdit *DBEditBase = nullptr, *DBEditAliquota = nullptr, *DBEditValor = nullptr,
               *DBEditAliquotaCorrespondente = nullptr;
    ui::DBMemo* DBMemoObservacoes = nullptr;
    ui::Panel* PanelImposto = nullptr;
    // The note is a customer return's (set by the tax list's Modifica).
    bool devolucao = false;

    void FormShow() override;
};
