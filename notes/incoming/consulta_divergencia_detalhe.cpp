/*
 * Lists the stored divergences of one incoming note in a read-only grid. The constructor builds
 * the query, data source and grid but opens nothing; the list stays empty until abre receives a
 * note key, and calling abre again switches to another note.
 */
#include "notes/incoming/consulta_divergencia_detalhe.h"

#include <QPainter>
#include <QVBoxLayout>

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/grids.h"

TF_Consulta_Divergencia_Detalhe::TF_Consulta_Divergencia_Detalhe(QWidget* owner)
    : TF_Single_Form(owner, "F_Consulta_Divergencia_Detalhe") {
    setCaption(QString::fromUtf8("Detalhes Divergências"));
    Q_Divergencia = new db::Query();
    Q_Divergencia->objectName = "Q_Divergencia";
    Q_Divergencia->setSql("SELECT TIPO, DESCRICAO AS OCORRENCIA, VALOR_A, VALOR_B FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA\n"
                          " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY ID_NOTA_ENTRADA_DIVERGENCIA");
    DS_Divergencia = new db::DataSource(Q_Divergencia);
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    corpo->addWidget(DBGrid1, 1);
    DBGrid1->setDataSource(DS_Divergencia);
    DBGrid1->addColumn("TIPO", "Tipo", 40);
    DBGrid1->addColumn("OCORRENCIA", QString::fromUtf8("Ocorrência"), 300);
    DBGrid1->addColumn("VALOR_A", "Valor A", 90);
    DBGrid1->addColumn("VALOR_B", "Valor B", 90);
    DBGrid1->setReadOnly(true);
    finishCreate();
}

// Released from the viewer down to the data: the grid uses the data source and the data source
// points at the query, so the reverse order would leave pointers to freed objects.
TF_Consulta_Divergencia_Detalhe::~TF_Consulta_Divergencia_Detalhe() {
    runDestroy();
    delete DBGrid1;
    DBGrid1 = nullptr;
    Q_Divergencia->close();
    delete DS_Divergencia;
    delete Q_Divergencia;
}

void TF_Consulta_Divergencia_Detalhe::abre(double sequencialNota) {
    // Closed first, so a second call runs the statement again with the new key instead of keeping
    // the previous note's rows.
    Q_Divergencia->close();
    Q_Divergencia->paramByName("SEQUENCIAL_NOTA_ENTRADA").setAsFloat(sequencialNota);
    Q_Divergencia->open();
}

QColor TF_Consulta_Divergencia_Detalhe::corTipo(const QString& tipo) {
    // The kind is trimmed before the comparison, so a blank-padded "O " also gives red.
    return tipo.trimmed() == "O" ? QColor(Qt::red) : QColor(Qt::black);
}
