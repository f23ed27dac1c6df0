#include "framework/entry_grid5.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/filtro_global2.h"
#include "framework/korva.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/helpers.h"
#include "platform/ui/language.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

std::function<void(TF_EntryGrid5&)>& TF_EntryGrid5::ImprimeListagem() {
    static std::function<void(TF_EntryGrid5&)> imprime;
    return imprime;
}

namespace {
const char* kMarcaWhere = "/* Clausula WHERE */";
const char* kMarcaOrdem = "/* Clausula ORDER BY */";
}  // namespace

void LePermissoes(bool& noInsert, bool& noUpdate, bool& noDelete) {
    db::Query q(db::defaultDatabase());
    q.setSql("SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) "
             "NO_UPDATE, NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL");
    q.open();
    noInsert = q.fieldByName("NO_INSERT").asInteger() == 1;
    noUpdate = q.fieldByName("NO_UPDATE").asInteger() == 1;
    noDelete = q.fieldByName("NO_DELETE").asInteger() == 1;
}

QString NomeCampoSQL(const QString& campo) {
    QString nome = campo;
    nome.replace('"', "\"\"");
    return '"' + nome + '"';
}

QString CampoDaColuna(const ui::QueryModel* modelo, int coluna) {
    if (!modelo || !modelo->dataSource() || !modelo->dataSource()->dataSet()) return {};
    const int i = modelo->fieldIndex(coluna);
    db::Query* q = modelo->dataSource()->dataSet();
    return i >= 0 && i < q->fieldCount() ? q->field(i).fieldName() : QString();
}

int UltimaLinhaCom(const QStringList& linhas, const QString& marcador) {
    for (int i = int(linhas.size()) - 1; i > 0; --i)
        if (linhas[i].contains(marcador)) return i;
    return -1;
}

void OrdenaPorLinhas(db::Query& query, QString campo, const QString& sufixo, bool marcaWhereSemOrdem) {
    ui::HourglassCursor cursor;
    QStringList linhas = query.sql().lines();
    const bool temWhere = query.sql().text().contains(kMarcaWhere);
    const int ordem = UltimaLinhaCom(linhas, kMarcaOrdem);
    if (ordem >= 0) linhas = linhas.mid(0, ordem);
    if (marcaWhereSemOrdem ? ordem < 0 : !temWhere) linhas << kMarcaWhere;
    linhas << kMarcaOrdem << "ORDER BY " + NomeCampoSQL(campo) + sufixo;
    query.sql().setLines(linhas);
    query.open();
}

void CopiaCriterios(db::Query& origem, db::Query& destino) {
    destino.close();
    destino.open();
    origem.first();
    while (!origem.eof()) {
        destino.append();
        for (int i = 0; i < origem.fieldCount() && i < destino.fieldCount(); ++i)
            destino.field(i).setValue(origem.field(i).value());
        destino.post();
        origem.next();
    }
}

void PreparaQueryCriterios(db::Query& query, db::UpdateSql& upd) {
    query.setSql("select cast(null as varchar2(2)) conector, cast(null as varchar2(30)) campo,\n"
                 "cast(null as varchar2(15)) operador, cast(null as varchar2(40)) valor1,\n"
                 "cast(null as varchar2(40)) valor2 from dual where 1 = 0");
    query.cachedUpdates = true;
    query.updateObject = &upd;
    upd.modifySQL.setText("/* inserido para permitir alterar */");
    upd.insertSQL.setText("/* inserido para permitir inserir */");
    upd.deleteSQL.setText("/* inserido para permitir excluir */");
}

ui::SpeedButton* CriaBotaoBarra(QWidget* barra, QHBoxLayout* layout, const QString& nome, const QString& texto,
                                const QString& dica) {
    auto* b = new ui::SpeedButton(barra, nome, texto, dica);
    b->setFlat(true);
    b->setFixedSize(65, 26);
    // Navy and bold while it can be pressed, grey once the window closes it, so the user sees it is closed; by
    // font and palette: a style sheet per button costs each window a style-sheet pass over its tool bar as it
    // is made and shown.
    QFont fonte = b->font();
    fonte.setBold(true);
    b->setFont(fonte);
    QPalette cores = b->palette();
    cores.setColor(QPalette::Active, QPalette::ButtonText, QColor(0, 0, 128));
    cores.setColor(QPalette::Inactive, QPalette::ButtonText, QColor(0, 0, 128));
    cores.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    b->setPalette(cores);
    // 65 pixels, or as wide as its caption needs.
    AlargaAoTexto(b);
    layout->addWidget(b);
    return b;
}

TF_EntryGrid5::TF_EntryGrid5(QWidget* owner, const QString& name) : ui::Form(owner, name) {
    setCaption("EntryGrid5");
    auto* layout = new QVBoxLayout(this);
    Template_Panel1 = new ui::Panel(this, "Template_Panel1");
    layout->addWidget(Template_Panel1);
    auto* l1 = new QVBoxLayout(Template_Panel1);
    Panel_ToolBar = new ui::Panel(Template_Panel1, "Panel_ToolBar");
    l1->addWidget(Panel_ToolBar);
    auto* l2 = new QVBoxLayout(Panel_ToolBar);
    ToolBar1 = new ui::Panel(Panel_ToolBar, "ToolBar1");
    ToolBar1->setColor(Qt::white);
    l2->addWidget(ToolBar1);
    auto* barra = new QHBoxLayout(ToolBar1);
    B_Novo = CriaBotaoBarra(ToolBar1, barra, "B_Novo", "&Novo", "Cria um novo registro");
    B_Altera = CriaBotaoBarra(ToolBar1, barra, "B_Altera", "&Altera", "Altera o registro corrente");
    B_Exclui = CriaBotaoBarra(ToolBar1, barra, "B_Exclui", "&Exclui", "Exclui o registro corrente");
    B_Localiza = CriaBotaoBarra(ToolBar1, barra, "B_Localiza", "&Localiza", "Localiza um registro");
    B_Pesquisa_Principal = CriaBotaoBarra(ToolBar1, barra, "B_Pesquisa_Principal", "&Pesquisa", "Localiza um registro");
    B_Pesquisa_Principal->setVisible(false);
    B_Filtro = CriaBotaoBarra(ToolBar1, barra, "B_Filtro", "&Filtro", "Filtra os dados");
    B_Print = CriaBotaoBarra(ToolBar1, barra, "B_Print", "&Imprime", "Imprime relatório de conferência");
    B_Sair = CriaBotaoBarra(ToolBar1, barra, "B_Sair", "&Sair", "Fechar a janela");
    barra->addStretch();
    Corpo = new QVBoxLayout();
    layout->addLayout(Corpo, 1);

    B_Novo->onClick = [this](QObject*) { B_NovoClick(); };
    B_Altera->onClick = [this](QObject*) { B_AlteraClick(); };
    B_Exclui->onClick = [this](QObject*) { B_ExcluiClick(); };
    B_Localiza->onClick = [this](QObject*) { B_LocalizaClick(); };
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
    Novo1->onClick = [this](QObject*) { Novo1Click(); };
    Altera1->onClick = [this](QObject*) { Altera1Click(); };
    Exclui1->onClick = [this](QObject*) { Exclui1Click(); };
    Filtro1->onClick = [this](QObject*) { Filtro1Click(); };
    Imprime1->onClick = [this](QObject*) { Imprime1Click(); };
    Sair1->onClick = [this](QObject*) { Sair1Click(); };
    setPopupMenu(PopupMenu1);

    MainTable = new db::Query(db::defaultDatabase());
    MainTable->objectName = "MainTable";
    UPD_MainTable = new db::UpdateSql(db::defaultDatabase());
    UPD_MainTable->objectName = "UPD_MainTable";
    MainTable->cachedUpdates = true;
    MainTable->updateObject = UPD_MainTable;
    MainTable->afterOpen = [this](db::Query&) { MainTableAfterOpen(); };
    MainTable->afterPost = [this](db::Query&) { MainTableAfterPost(); };
    MainTable->afterDelete = [this](db::Query&) { MainTableAfterDelete(); };
    DS_MainTable = new db::DataSource(MainTable);
    registerDataSet(MainTable);

    Q_Criterio_Filtro2 = new db::Query(db::defaultDatabase());
    Q_Criterio_Filtro2->objectName = "Q_Criterio_Filtro2";
    Upd_Criterio = new db::UpdateSql(db::defaultDatabase());
    PreparaQueryCriterios(*Q_Criterio_Filtro2, *Upd_Criterio);
    registerDataSet(Q_Criterio_Filtro2);

    siLang_F_EntryGrid5 = new ui::Language(this, "siLang_F_EntryGrid5");
    for (const char* c : {"B_Novo", "Novo1"}) siLang_F_EntryGrid5->addCaption(c, {"&Novo", "&Nuevo", "&New"});
    for (const char* c : {"B_Altera", "Altera1"}) siLang_F_EntryGrid5->addCaption(c, {"&Altera", "&Edita", "&Edit"});
    for (const char* c : {"B_Exclui", "Exclui1"})
        siLang_F_EntryGrid5->addCaption(c, {"&Exclui", "&Borra", "&Delete"});
    for (const char* c : {"B_Filtro", "Filtro1"})
        siLang_F_EntryGrid5->addCaption(c, {"&Filtro", "&Filtro", "&Filter"});
    siLang_F_EntryGrid5->addCaption("B_Localiza", {"&Localiza", "En&contra", "&Find"});
    for (const char* c : {"B_Print", "Imprime1"})
        siLang_F_EntryGrid5->addCaption(c, {"&Imprime", "&Imprime", "&Print"});
    for (const char* c : {"B_Sair", "Sair1"}) siLang_F_EntryGrid5->addCaption(c, {"&Sair", "&Salir", "E&xit"});
    siLang_F_EntryGrid5->addString("IDS_0", {"Listagem ", "Listado", "Report"});

    onCreate = [this](ui::Form&) { FormCreate(); };
    onShow = [this](ui::Form&) { FormShow(); };
    onClose = [this](ui::Form&, ui::CloseAction&) { FormClose(); };
    onDestroy = [this](ui::Form&) { FormDestroy(); };
}

TF_EntryGrid5::~TF_EntryGrid5() {
    runDestroy();
    delete DS_MainTable;
    delete MainTable;
    delete UPD_MainTable;
    delete Q_Criterio_Filtro2;
    delete Upd_Criterio;
}

void TF_EntryGrid5::FormCreate() { LogAuditoriaAtivo = true; }

void TF_EntryGrid5::FormShow() {
    // The Enter rule is the derived window's choice: it applies once the window turns key preview on.
    enterKey = keyPreview ? ui::EnterKey::NextControlExceptGrids : ui::EnterKey::Normal;
    FormularioAtual = objectName();
    Q_Criterio_Filtro2->close();
    Q_Criterio_Filtro2->open();
    ui::processMessages();
    LePermissoes(NO_Insert, NO_Update, NO_Delete);
    MainTable->open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose() { Q_Criterio_Filtro2->close(); }

void TF_EntryGrid5::FormDestroy() {
    if (destruido_) return;
    destruido_ = true;
    MainTable->close();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    B_Novo->setEnabled(!NO_Insert);
    const bool temLinhas = MainTable->active() && !MainTable->isEmpty();
    if (B_Altera->isVisibleTo(this)) B_Altera->setEnabled(temLinhas);
    if (B_Print->isVisibleTo(this)) B_Print->setEnabled(temLinhas);
    if (B_Exclui->isVisibleTo(this)) B_Exclui->setEnabled(temLinhas && !NO_Delete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::B_LocalizaClick() { setActiveControl(nullptr); }

void TF_EntryGrid5::B_FiltroClick() {
    F_FiltroGlobal2 = new TF_FiltroGlobal2(this);
    struct Libera {
        TF_FiltroGlobal2*& f;
        ~Libera() {
            delete f;
            f = nullptr;
        }
    } libera{F_FiltroGlobal2};
    CopiaCriterios(*Q_Criterio_Filtro2, *F_FiltroGlobal2->Q_Criterio);
    F_FiltroGlobal2->Filtro(*MainTable);
    if (F_FiltroGlobal2->OK) CopiaCriterios(*F_FiltroGlobal2->Q_Criterio, *Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_PrintClick() {
    if (!Grid && !cxGridTV && !cxGridBandTV) return;
    if (!ImprimeListagem()) {
        ui::showMessage(QString::fromUtf8("Impressão não disponível."), ui::MessageKind::Information);
        return;
    }
    ImprimeListagem()(*this);
}

void TF_EntryGrid5::B_SairClick() { closeForm(); }

void TF_EntryGrid5::Novo1Click() { B_Novo->click(); }
void TF_EntryGrid5::Altera1Click() { B_Altera->click(); }
void TF_EntryGrid5::Exclui1Click() { B_Exclui->click(); }
void TF_EntryGrid5::Filtro1Click() { B_Filtro->click(); }
void TF_EntryGrid5::Imprime1Click() { B_Print->click(); }
void TF_EntryGrid5::Sair1Click() { B_Sair->click(); }

void OrdenaPelaColuna(ui::DBGrid& grid, int coluna, bool marcaWhereSemOrdem) {
    db::DataSource* ds = grid.dataSource();
    if (!ds || !ds->dataSet() || coluna < 0 || coluna >= grid.columnCount()) return;
    OrdenaPorLinhas(*ds->dataSet(), CampoDaColuna(grid.queryModel(), coluna), {}, marcaWhereSemOrdem);
}

void TF_EntryGrid5::CliqueTitulo(ui::DBGrid& grid, int column) { OrdenaPelaColuna(grid, column, false); }

void TF_EntryGrid5::CliqueTituloCxGrid(ui::GridView& pGrid, int) {
    db::DataSource* ds = pGrid.dataSource();
    const int coluna = pGrid.currentIndex().column();
    if (!ds || !ds->dataSet() || coluna < 0 || coluna >= pGrid.columnCount()) return;
    const QString campo = CampoDaColuna(pGrid.queryModel(), coluna);
    // The view is ordered ascending by this column when the last ordering written says so.
    const bool crescente = ds->dataSet()->sql().text().contains("ORDER BY " + NomeCampoSQL(campo) + " ASC");
    OrdenaPorLinhas(*ds->dataSet(), campo, crescente ? " DESC" : " ASC", false);
}

void TF_EntryGrid5::MainTableAfterOpen() { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost() { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete() { Ativa_Desativa_Botoes(); }
