#include "framework/detail_grid5.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>
#include <stdexcept>

#include "framework/entry_grid5.h"
#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/language.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

TDetailGridBase::TDetailGridBase(QWidget* owner, const QString& name, bool geracaoNova)
    : ui::Form(owner, name), nova_(geracaoNova) {
    keyPreview = true;
    enterKey = ui::EnterKey::NextControl;
    auto* layout = new QVBoxLayout(this);
    Panel_ToolBar = new ui::Panel(this, "Panel_ToolBar");
    layout->addWidget(Panel_ToolBar);
    auto* l1 = new QVBoxLayout(Panel_ToolBar);
    ToolBar1 = new ui::Panel(Panel_ToolBar, "ToolBar1");
    l1->addWidget(ToolBar1);
    auto* barra = new QHBoxLayout(ToolBar1);
    B_Novo = CriaBotaoBarra(ToolBar1, barra, "B_Novo", "&Novo",
                            nova_ ? "Gravar e inserir um registro" : "Grava e insere um novo registro");
    B_Grava = CriaBotaoBarra(ToolBar1, barra, "B_Grava", "&Grava", nova_ ? "Gravar e fechar a tela" : "Grava e fecha a tela");
    B_Sair = CriaBotaoBarra(ToolBar1, barra, "B_Sair", "&Sair", nova_ ? "Fechar a janela" : "Fechar a tela");
    barra->addStretch();
    Corpo = new QVBoxLayout();
    layout->addLayout(Corpo, 1);
    B_Novo->onClick = [this](QObject*) { deixaCampoESalva(&TDetailGridBase::B_NovoClick); };
    B_Grava->onClick = [this](QObject*) { deixaCampoESalva(&TDetailGridBase::B_GravaClick); };
    B_Sair->onClick = [this](QObject*) { B_SairClick(); };

    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    Novo1 = PopupMenu1->addItem("Novo1", "&Novo", ui::textToShortCut("Insert"));
    Grava1 = PopupMenu1->addItem("Grava1", "&Grava", ui::textToShortCut("Ctrl+S"));
    PopupMenu1->addSeparatorItem();
    Sair1 = PopupMenu1->addItem("Sair1", "&Sair", ui::textToShortCut("Esc"));
    Novo1->onClick = [this](QObject*) { Novo1Click(); };
    Grava1->onClick = [this](QObject*) { Grava1Click(); };
    Sair1->onClick = [this](QObject*) { Sair1Click(); };
    setPopupMenu(PopupMenu1);
    PopupMenu2 = new ui::PopupMenu(this, "PopupMenu2");
    Adiciona1 = PopupMenu2->addItem("Adiciona1", "&Adiciona", ui::textToShortCut("Insert"));
    Modifica1 = PopupMenu2->addItem("Modifica1", "&Modifica", ui::textToShortCut(nova_ ? "Enter" : "Alt+Enter"));
    Exclui1 = PopupMenu2->addItem("Exclui1", "&Exclui", ui::textToShortCut("Ctrl+Del"));

    SavedObjects.resize(kMaxSavedObjects);
    onCreate = [this](ui::Form&) { FormCreate(); };
    onShow = [this](ui::Form&) { FormShow(); };
    onActivate = [this](ui::Form&) { FormActivate(); };
    onCloseQuery = [this](ui::Form&, bool& canClose) { FormCloseQuery(canClose); };
}

TDetailGridBase::~TDetailGridBase() { runDestroy(); }

QString TDetailGridBase::texto(const char* id) const {
    if (nova_ && lang_) return lang_->string(id);
    return QString(id) == "IDS_0" ? "Deseja excluir registro?" : "Dados alterados. Deseja gravar o registro?";
}

void TDetailGridBase::FormCreate() {
    OnCommit = [](quint8) {};
    OnCancel = [] {};
    if (nova_)
        FirstTabField = activeControl();
    else
        SavedObjectsCount = 0;
}

void TDetailGridBase::FormShow() {
    if (nova_) {
        if (FirstTabField && FirstTabField->isVisible() && FirstTabField->isEnabled()) FirstTabField->setFocus();
        return;
    }
    // The older editor ignores any failure here, an unset field included.
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible()) FirstTabField->setFocus();
}

void TDetailGridBase::lePermissoes() { LePermissoes(NO_Insert, NO_Update, NO_Delete); }

void TDetailGridBase::desfazSomenteLeitura() {
    for (int i = 0; i < SavedObjectsCount; ++i) {
        TSavedObject& s = SavedObjects[i];
        if (i == 0) {
            onShow = s.OnShow;
            continue;
        }
        if (!s.SavedObject) continue;
        if (s.SavedClass == "TSpeedButton") {
            if (auto* w = qobject_cast<QWidget*>(s.SavedObject)) w->setEnabled(s.Enabled);
        } else if (s.SavedClass == "TMenuItem") {
            if (auto* m = qobject_cast<ui::MenuItem*>(s.SavedObject)) m->setEnabled(s.Enabled);
        } else if (s.SavedClass == "TDBGrid") {
            if (auto* g = qobject_cast<ui::DBGrid*>(s.SavedObject)) g->setReadOnly(s.ReadOnly);
        }
    }
    SavedObjectsCount = 0;
}

void TDetailGridBase::mostraModal() {
    showModal();
    if (MainTable && (MainTable->state() == db::DataSetState::Edit || MainTable->state() == db::DataSetState::Insert))
        MainTable->cancel();
}

void TDetailGridBase::NovoRegistro(db::Query& MTable) {
    MainTable = &MTable;
    retratos_.clear();
    lePermissoes();
    desfazSomenteLeitura();
    SaveObjectsNow = false;
    // The insert right is the caller's to apply (its new-row command): an editor opened for a document the
    // user may alter also adds the document's own rows (items, payment forms, advances) through here.
    Novo();
    mostraModal();
}

void TDetailGridBase::AlteraRegistro(db::Query& MTable) {
    MainTable = &MTable;
    retratos_.clear();
    lePermissoes();
    if (!onShow && SavedObjectsCount > 0) onShow = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    Altera();
    mostraModal();
}

void TDetailGridBase::ConsultaRegistro(db::Query& MTable) {
    MainTable = &MTable;
    retratos_.clear();
    QObject* quatro[] = {B_Grava, B_Novo, Grava1, Novo1};
    bool estado[4];
    for (int i = 0; i < 4; ++i) {
        if (auto* w = qobject_cast<QWidget*>(quatro[i])) {
            estado[i] = w->isEnabled();
            w->setEnabled(false);
        } else {
            auto* m = static_cast<ui::MenuItem*>(quatro[i]);
            estado[i] = m->isEnabled();
            m->setEnabled(false);
        }
    }
    struct Devolve {
        QObject** objs;
        bool* estado;
        bool todos;
        ~Devolve() {
            for (int i = 0; i < 4; ++i) {
                const bool e = todos || estado[i];
                if (auto* w = qobject_cast<QWidget*>(objs[i]))
                    w->setEnabled(e);
                else
                    static_cast<ui::MenuItem*>(objs[i])->setEnabled(e);
            }
        }
    } devolve{quatro, estado, !nova_};
    showModal();
}

void TDetailGridBase::Novo() { MainTable->insert(); }
void TDetailGridBase::Altera() { MainTable->edit(); }
void TDetailGridBase::Cancela() {
    retratos_.clear();
    MainTable->cancelUpdates();
    for (db::Query* q : SalvasJunto)
        if (q->active()) q->cancelUpdates();
}

void TDetailGridBase::Grava() {
    if (!nova_) ExecutaOnExit();
    db::Database* base = MainTable->database();
    if (!base->inTransaction()) base->startTransaction();
    try {
        MainTable->post();
        MainTable->applyUpdates();
        for (db::Query* q : SalvasJunto) {
            if (!q->active()) continue;
            ui::FieldLink::flushPending(q);
            if (q->state() == db::DataSetState::Edit || q->state() == db::DataSetState::Insert) q->post();
            q->applyUpdates();
        }
        if (OnCommit) OnCommit(0);
        if (base->inTransaction()) base->commit();
    } catch (...) {
        if (base->inTransaction()) base->rollback();
        try {
            Altera();
        } catch (...) {
            // The save's own failure is the one reported.
        }
        throw;
    }
    MainTable->commitUpdates();
    for (db::Query* q : SalvasJunto)
        if (q->active()) q->commitUpdates();
    // Stored: from now on the rows as read are what changes count from.
    retratos_.clear();
}

void TDetailGridBase::showEvent(QShowEvent* e) {
    if (e->spontaneous()) {
        ui::Form::showEvent(e);
        return;
    }
    const Retratos antes = registrosEmEdicao();
    ui::Form::showEvent(e);
    descontaMostra(antes);
}

TDetailGridBase::Retratos TDetailGridBase::registrosEmEdicao() const {
    Retratos r;
    QVector<db::Query*> tabelas{MainTable};
    tabelas += SalvasJunto;
    for (db::Query* q : tabelas)
        if (q && q->active() && q->state() == db::DataSetState::Edit)
            r.insert(q, Retrato{q->recNo(), RetratoRegistro(q), comoLido(*q)});
    return r;
}

QVector<QVariant> TDetailGridBase::comoLido(db::Query& q) {
    QVector<QVariant> valores;
    valores.reserve(q.fieldCount());
    for (int i = 0; i < q.fieldCount(); ++i) valores << q.field(i).oldValue();
    return valores;
}

// A column the show step rewrote counts from the value it was given there; the others from the row as
// read, so that what the caller put in the row before the window opened is still the user's to save.
void TDetailGridBase::descontaMostra(const Retratos& antes) {
    retratos_ = registrosEmEdicao();
    for (auto r = retratos_.begin(); r != retratos_.end(); ++r) {
        const auto a = antes.constFind(r.key());
        if (a == antes.constEnd() || a->linha != r->linha || a->valores.size() != r->valores.size()) continue;
        for (int i = 0; i < r->valores.size(); ++i)
            if (a->valores.at(i) == r->valores.at(i)) r->valores[i] = r->lido.value(i);
    }
}

bool TDetailGridBase::alteradoPeloUsuario(db::Query& q) const {
    if (!q.active()) return false;
    if (q.updatesPending()) return true;
    // A row read again since (saved, refreshed, another row) counts from what was read.
    const auto r = retratos_.constFind(&q);
    const bool vale = r != retratos_.constEnd() && r->linha == q.recNo() && r->lido == comoLido(q);
    return RegistroAlterado(&q, vale ? r->valores : QVector<QVariant>());
}

void TDetailGridBase::excluiRegistro(db::Query& MTable) {
    MainTable = &MTable;
    db::Database* base = MainTable->database();
    if (!base->inTransaction()) base->startTransaction();
    try {
        MainTable->deleteRecord();
        MainTable->applyUpdates();
        if (OnCommit) OnCommit(1);
        if (base->inTransaction()) base->commit();
    } catch (...) {
        if (base->inTransaction()) base->rollback();
        Cancela();
        throw;
    }
    MainTable->commitUpdates();
}

// Both save buttons leave the focused field before the editor's own save runs, whatever that save does:
// the text being typed reaches its field and the field's exit runs once; an exit that refuses keeps the
// focus there and stops the save. A field the save itself moves the focus to is left again by its steps.
void TDetailGridBase::deixaCampoESalva(void (TDetailGridBase::*clique)()) {
    if (salvando_) {
        (this->*clique)();
        return;
    }
    QWidget* campo = activeControl();
    ExecutaOnExit();
    struct Salvando {
        TDetailGridBase* f;
        Salvando(TDetailGridBase* f, QWidget* campo) : f(f) {
            f->salvando_ = true;
            f->campoDeixado_ = campo;
        }
        ~Salvando() {
            f->salvando_ = false;
            f->campoDeixado_ = nullptr;
        }
    } salvando(this, campo);
    (this->*clique)();
}

void TDetailGridBase::ExecutaOnExit() {
    QWidget* ativo = activeControl();
    if (salvando_ && ativo == campoDeixado_) return;
    auto* edit = qobject_cast<ui::DBEdit*>(ativo);
    std::function<void(QObject*)> handler;
    if (edit) {
        handler = edit->onExit;
        edit->onExit = nullptr;
    }
    struct Volta {
        ui::DBEdit* edit;
        std::function<void(QObject*)>& handler;
        QWidget* ativo;
        TDetailGridBase* form;
        ~Volta() {
            if (edit) edit->onExit = handler;
            if (ativo && ativo->isVisible() && ativo->isEnabled() && ativo->focusPolicy() != Qt::NoFocus) {
                try {
                    form->setActiveControl(ativo);
                } catch (...) {
                }
            }
        }
    } volta{edit, handler, ativo, this};
    setActiveControl(nullptr);
    if (handler) handler(ativo);
}

void TDetailGridBase::B_NovoClick() {
    if (nova_) ExecutaOnExit();
    Grava();
    Novo();
    const Retratos antes = registrosEmEdicao();
    if (onShow) onShow(*this);
    descontaMostra(antes);
}

void TDetailGridBase::B_GravaClick() {
    if (nova_) ExecutaOnExit();
    Grava();
    closeForm();
}

void TDetailGridBase::Novo1Click() { B_Novo->click(); }
void TDetailGridBase::Grava1Click() { B_Grava->click(); }
void TDetailGridBase::Sair1Click() { B_Sair->click(); }

void TDetailGridBase::FormActivate() {
    if (!SaveObjectsNow) return;
    raise();
    // An earlier switch not yet undone is undone first, so that the states saved are the real ones.
    desfazSomenteLeitura();
    SavedObjects[0].OnShow = onShow;
    onShow = nullptr;
    SavedObjectsCount = 1;
    for (QObject* c : componentList()) {
        if (SavedObjectsCount >= kMaxSavedObjects) break;
        const QString classe = ui::className(c);
        TSavedObject s;
        s.SavedObject = c;
        s.SavedClass = classe;
        if (classe == "TSpeedButton" && c != B_Sair) {
            auto* w = static_cast<QWidget*>(c);
            s.Enabled = w->isEnabled();
            w->setEnabled(false);
        } else if (classe == "TMenuItem" && c != Sair1) {
            auto* m = qobject_cast<ui::MenuItem*>(c);
            if (!m) continue;
            s.Enabled = m->isEnabled();
            m->setEnabled(false);
        } else if (classe == "TDBGrid") {
            auto* g = qobject_cast<ui::DBGrid*>(c);
            if (!g) continue;
            s.ReadOnly = g->readOnly();
            g->setReadOnly(true);
        } else {
            continue;
        }
        SavedObjects[SavedObjectsCount++] = s;
    }
    SaveObjectsNow = false;
}

void TDetailGridBase::FormCloseQuery(bool& canClose) {
    if (!MainTable || NO_Update) return;
    if (nova_ && (MainTable->state() == db::DataSetState::Edit || MainTable->state() == db::DataSetState::Insert))
        ExecutaOnExit();
    bool mudou = MainTable->cachedUpdates && alteradoPeloUsuario(*MainTable);
    for (db::Query* q : SalvasJunto) {
        ui::FieldLink::flushPending(q);
        mudou = mudou || alteradoPeloUsuario(*q);
    }
    if (!mudou) return;
    const int r = ui::ask(texto("IDS_1"), ui::Buttons::YesNoCancel);
    if (r == ui::mrCancel) {
        canClose = false;
    } else if (r == ui::mrYes) {
        canClose = false;
        Grava();
        canClose = true;
    } else {
        Cancela();
    }
}

TF_DetailGrid5::TF_DetailGrid5(QWidget* owner, const QString& name) : TDetailGridBase(owner, name, true) {
    setCaption("F_DetailGrid5");
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowMaximizeButtonHint);
    siLang_F_DetailGrid5 = new ui::Language(this, "siLang_F_DetailGrid5");
    siLang_F_DetailGrid5->addString("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
    siLang_F_DetailGrid5->addString(
        "IDS_1", {"Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?", "Do you save record?"});
    lang_ = siLang_F_DetailGrid5;
}

void TF_DetailGrid5::ExcluiRegistro(db::Query& MTable, bool Pergunta, int& Retorno) {
    if (Pergunta) Retorno = ui::ask(texto("IDS_0"), ui::Buttons::YesNo);
    if (Retorno != ui::mrYes) return;
    excluiRegistro(MTable);
}

void TF_DetailGrid5::CliqueTitulo(ui::DBGrid& grid, int column) { OrdenaPelaColuna(grid, column, true); }
