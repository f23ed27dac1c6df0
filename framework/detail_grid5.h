#pragma once
// Record editors: the modal window in which the user inserts, alters, deletes or consults one row of a
// query that belongs to another window. The editor drives the row through the query's states, saves it
// inside a transaction with cached updates, asks before discarding changes, and switches itself to
// read-only when the user may not update. Two generations share this frame; a derived editor binds its
// data-aware controls to the caller's data source and calls finishCreate() at the end of its constructor.
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

#include "platform/ui/form.h"

class QVBoxLayout;

namespace db {
class Query;
}

namespace ui {
class DBGrid;
class Language;
class MenuItem;
class Panel;
class PopupMenu;
class SpeedButton;
}  // namespace ui

// A control state saved by the read-only switch.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    std::function<void(ui::Form&)> OnShow;
};

class TDetailGridBase : public ui::Form {
    Q_OBJECT
public:
    TDetailGridBase(QWidget* owner, const QString& name, bool geracaoNova);
    ~TDetailGridBase() override;

    ui::Panel* Panel_ToolBar = nullptr;
    ui::Panel* ToolBar1 = nullptr;
    ui::SpeedButton *B_Novo = nullptr, *B_Grava = nullptr, *B_Sair = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem *Novo1 = nullptr, *Grava1 = nullptr, *Sair1 = nullptr;
    ui::PopupMenu* PopupMenu2 = nullptr;
    ui::MenuItem *Adiciona1 = nullptr, *Modifica1 = nullptr, *Exclui1 = nullptr;
    QVBoxLayout* Corpo = nullptr;

    db::Query* MainTable = nullptr;
    QWidget* FirstTabField = nullptr;
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    std::function<void(quint8)> OnCommit;
    std::function<void()> OnCancel;
    // Cached-update queries of the same row edited beside the main table (observations kept apart): saved
    // in the main table's transaction, so a refused save writes none of them, and cancelled with it.
    QVector<db::Query*> SalvasJunto;

    void NovoRegistro(db::Query& MTable);
    void AlteraRegistro(db::Query& MTable);
    void ConsultaRegistro(db::Query& MTable);

    virtual void Novo();
    void Altera();
    virtual void Grava();
    void Cancela();
    void ExecutaOnExit();

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    void B_SairClick() { closeForm(); }
    void Novo1Click();
    void Grava1Click();
    void Sair1Click();
    virtual void FormCreate();
    virtual void FormShow();
    void FormActivate();
    void FormCloseQuery(bool& canClose);

    int savedObjectsCount() const { return SavedObjectsCount; }

    static constexpr int kMaxSavedObjects = 513;

protected:
    QString texto(const char* id) const;
    void excluiRegistro(db::Query& MTable);
    void lePermissoes();
    void desfazSomenteLeitura();
    ui::Language* lang_ = nullptr;
    bool nova_;
    // The edited rows are pictured before and after the show step (see descontaMostra).
    void showEvent(QShowEvent* e) override;

public:
    // Whether the row holds a change the close question would ask about: the user's, not the show step's.
    bool alteradoPeloUsuario(db::Query& q) const;

private:
    // What the close question counts the changes of an edited row from (its row number and a value a
    // column): what the window itself worked out on showing is no change of the user's.
    struct Retrato {
        int linha = 0;
        QVector<QVariant> valores;
        QVector<QVariant> lido;  // the row as read when the window showed it
    };
    static QVector<QVariant> comoLido(db::Query& q);
    using Retratos = QHash<const db::Query*, Retrato>;
    Retratos retratos_;
    Retratos registrosEmEdicao() const;
    void descontaMostra(const Retratos& antes);
    QVector<TSavedObject> SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    void mostraModal();
    void deixaCampoESalva(void (TDetailGridBase::*clique)());
    // During a save from a button: the field it left first (whose exit is not run again for that save).
    bool salvando_ = false;
    QWidget* campoDeixado_ = nullptr;
};

class TF_DetailGrid5 : public TDetailGridBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* owner = nullptr, const QString& name = "F_DetailGrid5");
    ui::Language* siLang_F_DetailGrid5 = nullptr;

    // Pergunta false with Retorno 6: delete without asking (the caller asked already).
    void ExcluiRegistro(db::Query& MTable, bool Pergunta, int& Retorno);
    // Ordering of the editor's own grids by a column title.
    void CliqueTitulo(ui::DBGrid& grid, int column);
};
