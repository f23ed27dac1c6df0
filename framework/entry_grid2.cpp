#include "framework/entry_grid2.h"

#include <QHBoxLayout>
#include <QList>
#include <QVBoxLayout>

#include "framework/entry_grid5.h"
#include "framework/filtro_global.h"
#include "framework/korva.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/helpers.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

std::function<void(TF_EntryGrid2&)>& TF_EntryGrid2::ImprimeListagem() {
    static std::function<void(TF_EntryGrid2&)> imprime;
    return imprime;
}

namespace {
const char* kMarcaOrdem = "/* Clausula ORDER BY */";

QList<TF_EntryGrid2*>& janelas() {
    static QList<TF_EntryGrid2*> l;
    return l;
}

// The text-based rewrite: cut at the order marker, or wrap the whole text once, then order.
void ordenaPorTexto(db::Query& q, const QString& clausula) {
    QString texto = q.sql().text();
    const int marca = texto.indexOf(kMarcaOrdem);
    if (marca >= 0) {
        texto = texto.left(marca);
        while (texto.endsWith('\n')) texto.chop(1);
    } else {
        texto = "SELECT * FROM (" + texto + ") X";
    }
    q.sql().setText(texto + "\n" + kMarcaOrdem + "\n" + clausula);
    q.open();
}

db::Query* queryDaColuna(ui::DBGrid& grid, int column, QString& campo) {
    db::DataSource* ds = grid.dataSource();
    if (!ds || !ds->dataSet() || column < 0 || column >= grid.columnCount()) return nullptr;
    campo = CampoDaColuna(grid.queryModel(), column);
    return ds->dataSet();
}
}  // namespace

void OrdenaColunaGrid(ui::DBGrid& grid, int column) {
    ui::HourglassCursor cursor;
    QString campo;
    db::Query* q = queryDaColuna(grid, column, campo);
    if (!q) return;
    ordenaPorTexto(*q, "ORDER BY " + NomeCampoSQL(campo));
    if (TF_EntryGrid2* dono = TF_EntryGrid2::donoDoFiltro(q)) dono->ULTIMO_ORDER_BY_Filtro = NomeCampoSQL(campo);
}

TF_EntryGrid2* TF_EntryGrid2::donoDoFiltro(const db::Query* query) {
    for (TF_EntryGrid2* j : janelas())
        if (j->MainTableFiltro == query) return j;
    return nullptr;
}

TF_EntryGrid2::TF_EntryGrid2(QWidget* owner, const QString& name) : ui::Form(owner, name) {
    janelas() << this;
    setCaption("F_EntryGrid2");
    keyPreview = true;
    auto* layout = new QVBoxLayout(this);
    Panel_ToolBar = new ui::Panel(this, "Panel_ToolBar");
    layout->addWidget(Panel_ToolBar);
    auto* l1 = new QVBoxLayout(Panel_ToolBar);
    ToolBar1 = new ui::Panel(Panel_ToolBar, "ToolBar1");
    l1->addWidget(ToolBar1);
    auto* barra = new QHBoxLayout(ToolBar1);
    B_Novo = CriaBotaoBarra(ToolBar1, barra, "B_Novo", "&Novo", "Cria um novo registro");
    B_Altera = CriaBotaoBarra(ToolBar1, barra, "B_Altera", "&Altera", "Altera o registro corrente");
    B_Exclui = CriaBotaoBarra(ToolBar1, barra, "B_Exclui", "&Exclui", "Exclui o registro corrente");
    B_Filtro = CriaBotaoBarra(ToolBar1, barra, "B_Filtro", "&Filtro", "Filtra os dados");
    B_Print = CriaBotaoBarra(ToolBar1, barra, "B_Print", "&Imprime", "Imprime relatório de conferência");
    B_Print->setEnabled(false);
    B_Sair = CriaBotaoBarra(ToolBar1, barra, "B_Sair", "&Sair", "Fechar a tela");
    barra->addStretch();
    Corpo = new QVBoxLayout();
    layout->addLayout(Corpo, 1);
    B_Novo->onClick = [this](QObject*) { B_NovoClick(); };
    B_Altera->onClick = [this](QObject*) { B_AlteraClick(); };
    B_Exclui->onClick = [this](QObject*) { B_ExcluiClick(); };
    B_Filtro->onClick = [this](QObject*) { B_FiltroClick(); };
    B_Print->onClick = [this](QObject*) { B_PrintClick(); };
    B_Sair->onClick = [this](QObject*) { B_SairClick(); };

    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    Novo1 = PopupMenu1->addItem("Novo1", "&Novo", ui::textToShortCut("Insert"));
    Altera1 = PopupMenu1->addItem("Altera1", "&Altera", ui::textToShortCut("Alt+Enter"));
    Exclui1 = PopupMenu1->addItem("Exclui1", "&Exclui", ui::textToShortCut("Ctrl+Del"));
    PopupMenu1->addSeparatorItem();
    Filtro1 = PopupMenu1->addItem("Filtro1", "&Filtro", ui::textToShortCut("Ctrl+F"));
    Imprime1 = PopupMenu1->addItem("Imprime1", "&Imprime", ui::textToShortCut("Ctrl+P"));
    PopupMenu1->addSeparatorItem();
    Sair1 = PopupMenu1->addItem("Sair1", "&Sair", ui::textToShortCut("Alt+F4"));
    PopupMenu1->addSeparatorItem();
    Permisses1 = PopupMenu1->addItem("Permisses1", QString::fromUtf8("Permissões"));
    Novo1->onClick = [this](QObject*) { Novo1Click(); };
    Altera1->onClick = [this](QObject*) { Altera1Click(); };
    Exclui1->onClick = [this](QObject*) { Exclui1Click(); };
    Filtro1->onClick = [this](QObject*) { Filtro1Click(); };
    Imprime1->onClick = [this](QObject*) { Imprime1Click(); };
    Sair1->onClick = [this](QObject*) { Sair1Click(); };
    setPopupMenu(PopupMenu1);

    // Enter moves to the next control wherever the focus is.
    onKeyPress = [this](ui::Form&, QChar& key) {
        if (key == '\r') {
            key = QChar();
            selectNext(true);
        }
    };
    onCreate = [this](ui::Form&) { FormCreate(); };
    onShow = [this](ui::Form&) { FormShow(); };
    onDestroy = [this](ui::Form&) { FormDestroy(); };
}

TF_EntryGrid2::~TF_EntryGrid2() {
    runDestroy();
    janelas().removeAll(this);
}

void TF_EntryGrid2::FormCreate() { LogAuditoriaAtivo = true; }

void TF_EntryGrid2::FormShow() {
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    if (MainTableFiltro) SQL_INICIAL_Filtro = MainTableFiltro->sql().text();
    FormularioAtual = objectName();
    ui::processMessages();
    LePermissoes(NO_Insert, NO_Update, NO_Delete);
    B_Novo->setEnabled(!NO_Insert);
    B_Altera->setCaption(NO_Update ? "&Visualiza" : "&Altera");
    B_Exclui->setEnabled(!NO_Delete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    if (MainTable) MainTable->open();
}

void TF_EntryGrid2::FormDestroy() {
    if (destruido_) return;
    destruido_ = true;
    if (MainTable) MainTable->close();
    FormularioAtual.clear();
}

void TF_EntryGrid2::B_SairClick() { closeForm(); }
void TF_EntryGrid2::Novo1Click() { B_Novo->click(); }
void TF_EntryGrid2::Altera1Click() { B_Altera->click(); }
void TF_EntryGrid2::Exclui1Click() { B_Exclui->click(); }
void TF_EntryGrid2::Filtro1Click() { B_Filtro->click(); }
void TF_EntryGrid2::Imprime1Click() { B_Print->click(); }
void TF_EntryGrid2::Sair1Click() { B_Sair->click(); }

void TF_EntryGrid2::SetMaintableFiltro(db::Query* Query) { MainTableFiltro = Query; }

void TF_EntryGrid2::B_FiltroClick() { filtra(false, nullptr); }

void TF_EntryGrid2::AplicaFiltro(const QString& Condicao) { filtra(true, &Condicao); }

void TF_EntryGrid2::filtra(bool oculto, const QString* condicao) {
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    if (!MainTableFiltro) return;
    const QString atual = MainTableFiltro->sql().text();
    QString novo, criterio, ordem, extra;
    db::Params parametros;
    {
        TF_FiltroGlobal dialogo(nullptr);
        dialogo.SQL_MAINTABLE = SQL_INICIAL_Filtro;
        dialogo.MemoWhere->setText(ULTIMO_CRITERIO_Filtro);
        dialogo.CONDICAO_EXTRA = condicao ? *condicao : ULTIMA_CONDICAO_EXTRA;
        dialogo.setOrdemCommaText(ULTIMO_ORDER_BY_Filtro);
        novo = dialogo.Filtro(*MainTableFiltro, oculto);
        parametros = dialogo.ParametersValues;
        criterio = dialogo.MemoWhere->text();
        ordem = dialogo.ordemCommaText();
        extra = dialogo.CONDICAO_EXTRA;
    }
    // The typed values travel as bound parameters, so the same text with other values is a new filter.
    bool mesmosValores = true;
    for (const db::Param& p : parametros) {
        const db::Param* vigente = MainTableFiltro->params().find(p.name());
        if (!vigente || vigente->value() != p.value() || vigente->dataType() != p.dataType()) mesmosValores = false;
    }
    if (mesmosValores && novo.compare(atual, Qt::CaseInsensitive) == 0) return;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    if (condicao) ULTIMA_CONDICAO_EXTRA = extra;
    ui::HourglassCursor cursor;
    MainTableFiltro->sql().setText(novo);
    for (const db::Param& p : parametros)
        if (db::Param* alvo = MainTableFiltro->params().find(p.name())) *alvo = p;
    MainTableFiltro->open();
}

void TF_EntryGrid2::B_PrintClick() {
    if (!Grid && !cxGridTV && !cxGridBandTV) return;
    if (!ImprimeListagem()) {
        ui::showMessage(QString::fromUtf8("Impressão não disponível."), ui::MessageKind::Information);
        return;
    }
    ImprimeListagem()(*this);
}

void TF_EntryGrid2::OnCliqueTitulo(ui::DBGrid& grid, int column) {
    ui::HourglassCursor cursor;
    QString campo;
    db::Query* q = queryDaColuna(grid, column, campo);
    if (!q) return;
    const QString nome = NomeCampoSQL(campo);
    const bool crescente = q->sql().text().contains("ORDER BY " + nome + " ASC /* ORDER ASC */");
    ordenaPorTexto(*q, "ORDER BY " + nome + (crescente ? " DESC /* ORDER DESC */" : " ASC /* ORDER ASC */"));
    if (TF_EntryGrid2* dono = donoDoFiltro(q)) dono->ULTIMO_ORDER_BY_Filtro = nome;
}

void TF_EntryGrid2::AtualizaValueFields(const QString& pChaveUnica) {
    if (!MainTable || !MainTable->updateObject) return;
    db::UpdateSql& upd = *MainTable->updateObject;
    const QStringList modifica = upd.modifySQL.lines();
    struct Restaura {
        db::UpdateSql& u;
        const QStringList& l;
        ~Restaura() { u.modifySQL.setLines(l); }
    } restaura{upd, modifica};
    db::Query q(MainTable->database());
    q.sql().add("SELECT * FROM ( " + SQL_INICIAL_Filtro + " )");
    q.sql().add(" WHERE " + pChaveUnica + " = :pChaveUnica");
    for (int i = 0; i < q.params().count(); ++i) {
        db::Param& p = q.params()[i];
        if (p.name().compare("pChaveUnica", Qt::CaseInsensitive) == 0) {
            const db::Field& chave = MainTable->fieldByName(pChaveUnica);
            p.setDataType(chave.dataType());
            p.setValue(chave.value());
        } else if (i < MainTable->params().count()) {
            p = db::Param(p.name(), MainTable->params()[i].value(), MainTable->params()[i].dataType());
        }
    }
    q.open();
    if (q.isEmpty()) return;
    // The row is already in the database: the cache takes its values without writing anything.
    upd.modifySQL.setText("/* linha relida do banco */");
    MainTable->edit();
    for (int i = 0; i < q.fieldCount() && i < MainTable->fieldCount(); ++i) MainTable->field(i).setValue(q.field(i).value());
    MainTable->post();
    MainTable->applyUpdates();
    MainTable->commitUpdates();
}
