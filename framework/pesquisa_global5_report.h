#pragma once
// Module-wide lookup dialog of the report windows: returns the chosen row's fields, or one field of every
// ticked row (multi-select), with a filter on an active flag.
#include <QStringList>
#include <QVariant>
#include <memory>

#include "framework/pesquisa_global2.h"

class QCheckBox;

namespace db {
class UpdateSql;
}

namespace ui {
class GridView;
}

struct TParametrosPesquisa {
    QString Sql;
    QVariant ResultField, DefaultField, DefaultOperator;
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
    bool EscondeCheckAtivoInativo = false;
};

class TF_PesquisaGlobal5Report : public TPesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* owner = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    ui::Panel* pnlAtivo = nullptr;
    QCheckBox* chkAtivos = nullptr;
    QCheckBox* chkInativos = nullptr;
    ui::Panel* pnlMultiplasSelecao = nullptr;
    ui::SpeedButton *b_SelecionarTodos = nullptr, *b_DesmarcarTodos = nullptr, *b_InverterSelecao = nullptr;
    ui::GridView* cxGrid1DBTableView1 = nullptr;
    db::UpdateSql* UPD_Query = nullptr;

    TParametrosPesquisa parametrosPesquisa;
    void LimpaParametros();

    // None when the user cancels (or the dialog failed).
    std::unique_ptr<QStringList> Open();
    void Pesquisa() override;
    // 1: tick every row, 0: untick, -1: invert.
    void marca(int modo);

private:
    void abreConsultaBase();
    void condicaoAtivo();
    void dblClick();
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
