#include "notes/returns/motivo_devolucao.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/layout.h"

TF_MotivoDevolucao* F_MotivoDevolucao = nullptr;
TF_MotivoDevolucaoDetalhe* F_MotivoDevolucaoDetalhe = nullptr;

namespace {

const char* kMotivos = R"SQL(SELECT /*PRG#5134*/ M.CODIGO_MOTIVO_DEVOLUCAO_VENDA, M.DESCRICAO, M.QUEBRA_PESO, M.CONFIRMAR_MOTIVO,
       M.ID_SETOR_OCORRENCIA_DEVOLUCAO, M.ATIVO, M.GERA_ENTRADA_ESTOQUE, M.EFETUA_ABATIMENTO_TITULO, M.CODIGO_BAIXA_DEVOLUCAO,
       M.DEDUZIR_COTA_VENDA, M.GERA_DEBITO_COMISSAO_AGENTE, M.INSTRUCAO_COBRANCA_COM_ENVIO, M.INSTRUCAO_COBRANCA_SEM_ENVIO,
       DECODE(NVL(M.QUEBRA_PESO, 0), 0, 'Não', 'Sim') DESCRICAO_QUEBRA_PESO,
       DECODE(NVL(M.CONFIRMAR_MOTIVO, 0), 0, 'Não', 'Sim') DESCRICAO_CONFIRMAR
  FROM KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA M
 WHERE M.ATIVO = :ATIVO
/* Clausula ORDER BY */
 ORDER BY M.CODIGO_MOTIVO_DEVOLUCAO_VENDA)SQL";

QString simNao(const db::Field& f) { return f.asInteger() != 0 ? QString::fromUtf8("Sim") : QString::fromUtf8("Não"); }

}  // namespace

TF_MotivoDevolucao::TF_MotivoDevolucao(QWidget* owner) : TF_EntryGrid2(owner, "F_MotivoDevolucao") {
    setCaption(QString::fromUtf8("Motivo Devolução"));
    F_MotivoDevolucao = this;
    RG_Ativo = new ui::RadioGroup(this, "RG_Ativo");
    RG_Ativo->setItems({"Ativo", "Inativo"});
    RG_Ativo->setColumns(2);
    RG_Ativo->setItemIndex(0);
    Corpo->insertWidget(0, RG_Ativo);
    Q_MotivoDevolucao = new db::Query();
    Q_MotivoDevolucao->objectName = "Q_MotivoDevolucao";
    Q_MotivoDevolucao->setSql(QString::fromUtf8(kMotivos));
    UpdateSQL1 = new db::UpdateSql();
    UpdateSQL1->insertSQL.setText(
        "INSERT INTO KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO,\n"
        "  ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO)\n"
        " VALUES (:CODIGO_MOTIVO_DEVOLUCAO_VENDA, :DESCRICAO, :QUEBRA_PESO, :CONFIRMAR_MOTIVO, :ID_SETOR_OCORRENCIA_DEVOLUCAO, :ATIVO)");
    UpdateSQL1->modifySQL.setText(
        "UPDATE KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA SET DESCRICAO = :DESCRICAO, QUEBRA_PESO = :QUEBRA_PESO,\n"
        "  CONFIRMAR_MOTIVO = :CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO = :ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO = :ATIVO\n"
        " WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA");
    UpdateSQL1->deleteSQL.setText(
        "DELETE FROM KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA");
    Q_MotivoDevolucao->cachedUpdates = true;
    Q_MotivoDevolucao->updateObject = UpdateSQL1;
    Q_MotivoDevolucao->afterInsert = [](db::Query& q) {
        q.fieldByName("CODIGO_MOTIVO_DEVOLUCAO_VENDA").setValue(ProximoSequencial("Korva_Ven.Sq_Motivo_Devolucao_Venda"));
        q.fieldByName("QUEBRA_PESO").setValue(0);
        q.fieldByName("CONFIRMAR_MOTIVO").setValue(1);
        q.fieldByName("ATIVO").setValue(1);
        q.fieldByName("DESCRICAO_QUEBRA_PESO").setValue(QString::fromUtf8("Não"));
        q.fieldByName("DESCRICAO_CONFIRMAR").setValue(QString::fromUtf8("Sim"));
    };
    Q_MotivoDevolucao->beforePost = [](db::Query& q) {
        q.fieldByName("DESCRICAO_QUEBRA_PESO").setValue(simNao(q.fieldByName("QUEBRA_PESO")));
        q.fieldByName("DESCRICAO_CONFIRMAR").setValue(simNao(q.fieldByName("CONFIRMAR_MOTIVO")));
    };
    DS_MainTable = new db::DataSource(Q_MotivoDevolucao);
    MainTable = Q_MotivoDevolucao;
    Grid = new ui::DBGrid(this, "DBGrid1");
    Grid->setDataSource(DS_MainTable);
    Grid->addColumn("CODIGO_MOTIVO_DEVOLUCAO_VENDA", QString::fromUtf8("Código"), 60);
    Grid->addColumn("DESCRICAO", QString::fromUtf8("Descrição"), 260);
    Grid->addColumn("DESCRICAO_QUEBRA_PESO", "Quebra de Peso", 115);
    Grid->addColumn("DESCRICAO_CONFIRMAR", "Confirmar Motivo", 125);
    Corpo->addWidget(Grid, 1);
    // "Imprime" prints the grid: usable, unlike the base's. A double-click edits the reason, as "Altera".
    B_Print->setEnabled(true);
    Grid->onDblClick = [this](QObject*) {
        if (B_Altera->isEnabled()) B_Altera->click();
    };
    RG_Ativo->onClick = [this](QObject*) {
        reabre();
        Grid->setFocus();
    };
    try {
        detalhe_ = new TF_MotivoDevolucaoDetalhe(this);
    } catch (const std::exception&) {
        detalhe_ = nullptr;
    }
    finishCreate();
}

TF_MotivoDevolucao::~TF_MotivoDevolucao() {
    runDestroy();
    delete detalhe_;
    if (F_MotivoDevolucao == this) F_MotivoDevolucao = nullptr;
    delete DS_MainTable;
    delete Q_MotivoDevolucao;
    delete UpdateSQL1;
}

void TF_MotivoDevolucao::reabre() {
    Q_MotivoDevolucao->close();
    Q_MotivoDevolucao->paramByName("ATIVO").setValue(RG_Ativo->itemIndex() == 0 ? 1 : 0);
    Q_MotivoDevolucao->open();
}

void TF_MotivoDevolucao::FormShow() {
    Q_MotivoDevolucao->paramByName("ATIVO").setValue(RG_Ativo->itemIndex() == 0 ? 1 : 0);
    TF_EntryGrid2::FormShow();
    reabre();
}

void TF_MotivoDevolucao::B_NovoClick() {
    // NovoRegistro reads the insert right again; a delete re-reads the delete right below.
    if (detalhe_) detalhe_->NovoRegistro(*Q_MotivoDevolucao);
}
void TF_MotivoDevolucao::B_AlteraClick() {
    if (detalhe_ && !Q_MotivoDevolucao->isEmpty()) detalhe_->AlteraRegistro(*Q_MotivoDevolucao);
}
void TF_MotivoDevolucao::B_ExcluiClick() {
    if (!detalhe_ || Q_MotivoDevolucao->isEmpty()) return;
    if (db::defaultDatabase()->connection().scalar("SELECT KORVA.PKG_KORVA.GET_NO_DELETE FROM DUAL").toInt() == 1)
        throw std::runtime_error(QString::fromUtf8("Usuário sem permissão para excluir registros.").toStdString());
    detalhe_->ExcluiRegistro(*Q_MotivoDevolucao);
}

TF_MotivoDevolucaoDetalhe::TF_MotivoDevolucaoDetalhe(TF_MotivoDevolucao* lista)
    : TF_DetailGrid2(lista, "F_MotivoDevolucaoDetalhe"), lista_(lista) {
    setCaption(QString::fromUtf8("Motivo Devolução Detalhe"));
    F_MotivoDevolucaoDetalhe = this;
    db::DataSource* ds = lista->DS_MainTable;
    QHBoxLayout* l = ui::addRow(Corpo);
    dbCodigo = ui::labelled(l, QString::fromUtf8("Código"), new ui::DBEdit(this, "dbCodigo"));
    dbCodigo->bind(ds, "CODIGO_MOTIVO_DEVOLUCAO_VENDA");
    dbCodigo->setReadOnly(true);
    dbDescricao = ui::labelled(l, QString::fromUtf8("Descrição"), new ui::DBEdit(this, "dbDescricao"), 1);
    dbDescricao->bind(ds, "DESCRICAO");
    FirstTabField = dbDescricao;
    auto caixa = [&](const QString& nome, const QString& caption, const char* campo) {
        auto* c = new ui::DBCheckBox(this, nome, caption);
        c->valueChecked = "1";
        c->valueUnchecked = "0";
        c->bind(ds, campo);
        Corpo->addWidget(c);
        return c;
    };
    cbQuebraPeso = caixa("cbQuebraPeso", "Quebra de Peso", "QUEBRA_PESO");
    cbConfirmar = caixa("cbConfirmar", QString::fromUtf8("Confirmar Motivo na Recepção Física"), "CONFIRMAR_MOTIVO");
    cbAtivo = caixa("cbAtivo", "Ativo", "ATIVO");
    Q_Setor = new db::Query();
    Q_Setor->setSql("SELECT ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO FROM KORVA_VEN.SETOR_OCORRENCIA_DEVOLUCAO ORDER BY DESCRICAO");
    DS_Setor = new db::DataSource(Q_Setor);
    cbSetor = ui::labelled(ui::addRow(Corpo), "Setor", new ui::DBLookupComboBox(this, "cbSetor"), 1);
    cbSetor->setListSource(DS_Setor, "ID_SETOR_OCORRENCIA_DEVOLUCAO", "DESCRICAO");
    cbSetor->bind(ds, "ID_SETOR_OCORRENCIA_DEVOLUCAO");
    onClose = [this](ui::Form&, ui::CloseAction&) {
        Q_Setor->close();
        lista_->reabre();
        if (lista_->Grid) lista_->Grid->setFocus();
    };
    finishCreate();
}

TF_MotivoDevolucaoDetalhe::~TF_MotivoDevolucaoDetalhe() {
    runDestroy();
    if (F_MotivoDevolucaoDetalhe == this) F_MotivoDevolucaoDetalhe = nullptr;
    delete DS_Setor;
    delete Q_Setor;
}

void TF_MotivoDevolucaoDetalhe::FormShow() {
    TF_DetailGrid2::FormShow();
    db::Query& q = *lista_->Q_MotivoDevolucao;
    // A weight-break reason cannot be turned back into an ordinary one.
    cbQuebraPeso->setEnabled(!(q.state() != db::DataSetState::Insert && q.fieldByName("QUEBRA_PESO").asInteger() == 1));
    Q_Setor->close();
    Q_Setor->open();
    cbSetor->reloadList();
}
