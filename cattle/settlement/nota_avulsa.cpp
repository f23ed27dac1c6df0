#include "cattle/settlement/nota_avulsa.h"

#include <QVBoxLayout>

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/layout.h"

TF_Nota_Avulsa* F_Nota_Avulsa = nullptr;

namespace {

const char* kSqlNotas =
    "SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.CODIGO_EMPRESA, NS.ESPECIE, NS.SERIE, NS.NOTA_SAIDA, NS.DATA_EMISSAO,\n"
    "       NS.DATA_SAIDA, NS.CODIGO_CLIENTE, NS.TOTAL_PRODUTOS, NS.VALOR_TOTAL, NS.SITUACAO\n"
    "  FROM KORVA_MAT.NOTA_SAIDA NS WHERE NS.CODIGO_EMPRESA = :EMPRESA";

}  // namespace

TF_Nota_Avulsa::TF_Nota_Avulsa(QWidget* owner) : TF_EntryGrid5(owner, "F_Nota_Avulsa") {
    F_Nota_Avulsa = this;
    setCaption("Nota Fiscal de Saída Manual");
    // Shown on one note of a settlement: nothing is typed here.
    for (ui::SpeedButton* b : {B_Novo, B_Altera, B_Exclui}) b->setEnabled(false);
    Q_Empresa = new db::Query();
    Q_Empresa->setSql(
        "SELECT CODIGO_EMPRESA, '(' || LPAD(CODIGO_EMPRESA, 2, '0') || ') ' || RAZAO_SOCIAL AS RAZAO_SOCIAL\n"
        "  FROM KORVA_FIS.EMPRESA ORDER BY 2");
    DS_Empresa = new db::DataSource(Q_Empresa);
    auto* topo = ui::addRow(Corpo);
    DBLookupComboBox1 = ui::labelled(topo, "Empresa", new ui::DBLookupComboBox(this, "DBLookupComboBox1"), 1);
    DBLookupComboBox1->setListSource(DS_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    CkbAbertas = new ui::CheckBox(this, "CkbAbertas", "Abertas");
    CkbDivergentes = new ui::CheckBox(this, "CkbDivergentes", "Divergentes");
    CkbEmEmissao = new ui::CheckBox(this, "CkbEmEmissao", "Em Emissão");
    for (ui::CheckBox* c : {CkbAbertas, CkbDivergentes, CkbEmEmissao}) topo->addWidget(c);
    MainTable->setSql(kSqlNotas);
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_MainTable);
    DBGrid1->addColumn("ESPECIE", "Espécie", 50);
    DBGrid1->addColumn("SERIE", "Série", 40);
    DBGrid1->addColumn("NOTA_SAIDA", "Nota Saída", 80);
    DBGrid1->addColumn("DATA_EMISSAO", "Emissão", 80);
    DBGrid1->addColumn("CODIGO_CLIENTE", "Cliente", 80);
    DBGrid1->addColumn("VALOR_TOTAL", "Valor Total", 100);
    DBGrid1->addColumn("SITUACAO", "Situação", 60);
    DBGrid1->setReadOnly(true);
    Corpo->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    finishCreate();
}

TF_Nota_Avulsa::~TF_Nota_Avulsa() {
    if (F_Nota_Avulsa == this) F_Nota_Avulsa = nullptr;
    runDestroy();
    delete DS_Empresa;
    delete Q_Empresa;
}

void TF_Nota_Avulsa::AbreNota(double empresa, double sequencialNota, bool emEmissao) {
    Q_Empresa->close();
    Q_Empresa->open();
    Q_Empresa->locate("CODIGO_EMPRESA", empresa);
    DBLookupComboBox1->setKeyValue(empresa);
    CkbAbertas->setChecked(true);
    CkbDivergentes->setChecked(true);
    if (emEmissao) CkbEmEmissao->setChecked(true);
    MainTable->close();
    MainTable->setSql(QString("select * from (%1) where sequencial_nota_saida = :sequencial_nota_saida").arg(kSqlNotas));
    MainTable->paramByName("EMPRESA").setValue(empresa);
    MainTable->paramByName("sequencial_nota_saida").setValue(sequencialNota);
    MainTable->open();
}
