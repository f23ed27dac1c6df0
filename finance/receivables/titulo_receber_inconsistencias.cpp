#include "finance/receivables/titulo_receber_inconsistencias.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "finance/receivables/titulo_receber_novo.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"

TF_Titulo_Receber_Inconsistencias::TF_Titulo_Receber_Inconsistencias(TF_Titulo_Receber_Novo* lista)
    : TCF_DetailGrid7(lista, "F_Titulo_Receber_Inconsistencias"), lista_(lista) {
    setCaption("Detalhes Inconsistência");
    Q_Inconsistencias = new db::Query();
    Q_Inconsistencias->objectName = "Q_Inconsistencias";
    Q_Inconsistencias->setSql(
        "SELECT id_titulo_receb_inconsistencia, sequencial_titulo_receber, mensagem\n"
        "  FROM KORVA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE sequencial_titulo_receber = :sequencial_titulo_receber\n"
        " ORDER BY id_titulo_receb_inconsistencia");
    DS_Inconsistencias = new db::DataSource(Q_Inconsistencias);
    cxGridInconsistencias = new ui::GridView(this, "cxGridInconsistencias");
    cxGridInconsistencias->setDataSource(DS_Inconsistencias);
    cxGridInconsistencias->setColumns({{"ID_TITULO_RECEB_INCONSISTENCIA", "ID"},
                                       {"SEQUENCIAL_TITULO_RECEBER", "Título"},
                                       {"MENSAGEM", "Inconsistência"}});
    cxGridInconsistencias->setColumnVisible(0, false);
    cxGridInconsistencias->setColumnVisible(1, false);
    cxGridInconsistencias->setEditing(false);
    // A memo column: rows grow to their text, the columns fill the width, rows alternate their colours.
    cxGridInconsistencias->setWordWrap(true);
    cxGridInconsistencias->setAlternatingRowColors(true);
    cxGridInconsistencias->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    cxGridInconsistencias->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    corpo->addWidget(cxGridInconsistencias, 1);
    B_Novo->setVisible(false);
    B_Grava->setVisible(false);
    // A reason reads on few lines.
    resize(560, 320);
    onShow = [this](ui::Form&) { FormShow(); };
    finishCreate();
}

TF_Titulo_Receber_Inconsistencias::~TF_Titulo_Receber_Inconsistencias() {
    runDestroy();
    delete DS_Inconsistencias;
    delete Q_Inconsistencias;
}

void TF_Titulo_Receber_Inconsistencias::FormShow() {
    Q_Inconsistencias->close();
    db::Query& t = *lista_->Q_Titulo_Receber;
    Q_Inconsistencias->paramByName("sequencial_titulo_receber")
        .setValue(t.active() && !t.isEmpty() ? t.fieldByName("SEQUENCIAL_TITULO_RECEBER").value() : QVariant());
    Q_Inconsistencias->open();
}
