// Every window the three modules offer by form name, opened over the demo plant on the plant's screen as
// the host opens it, and every dialog those windows open as they come up, and every other window class of
// the modules' code: each fits the screen and is no smaller than its layout needs (as made and as shown),
// every button, speed button, menu and pop-up item a user can reach (visible and enabled, or on a tab the
// user can pick) has a handler, its grids show titled columns whose fields their queries hold, and no text
// is cut by its box, no title by its column, no label lies over another control.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QStyle>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>
#include <functional>

#include "edoc/control/componente_fiscal.h"
#include "edoc/control/controle_tipo_documento.h"
#include "framework/korva.h"
#include "framework/library.h"
#include "modules/registro_modulos.h"
#include "notes/incoming/notas_entrada.h"
#include "notes/outgoing/notas_fiscais.h"
#include "platform/db/dates.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "platform/ui/query_model.h"
#include "platform/ui/window_registry.h"
#include "tests/modules/window_classes.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace {

using korva::module::Kind;

// Controls that do nothing when pressed, on purpose: the window class (or the base class whose windows
// all carry the control), the control, why.
struct SemAcao {
    const char* janela;
    const char* controle;
    const char* motivo;
};
const SemAcao semAcao[] = {
    {"TF_EntryGrid2", "Permisses1", "the older browse windows' \"Permissões\" item has no handler"},
    {"TF_Print_Form", "Visualiza1", "the older report windows' pop-up items have no handler; the buttons act"},
    {"TF_Print_Form", "Imprime1", "the older report windows' pop-up items have no handler; the buttons act"},
    {"TF_Print_Form", "Sair1", "the older report windows' pop-up items have no handler; the buttons act"},
    {"TF_Nota_Faturada", "Legenda1", "the invoiced notes' \"Legenda\" item has no action"},
    {"TF_FaturamentoEntradaAtalhos", "Utilizar221", "\"Utilizar 2.2 para Alíquota Funrural\" has no handler"},
};

// The window classes examined in this run (the class-coverage test compares them with the modules' code).
QSet<QString>& classesExaminadas() {
    static QSet<QString> s;
    return s;
}


// A title that is a query's field name as the database spells it ("ID_LOTE_ABATE").
bool nomeDeCampo(const QString& titulo) {
    static const QRegularExpression campo(QStringLiteral("^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$"));
    return campo.match(titulo.trimmed()).hasMatch();
}

bool dispensado(const QObject& janela, const QString& controle) {
    for (const SemAcao& s : semAcao)
        if (janela.inherits(s.janela) && controle == s.controle) return true;
    return false;
}

// Answers every dialog as a user who cancels: no, cancel, no file.
class Recusa : public ui::Prompter {
public:
    ui::Answer ask(const ui::Prompt& p) override {
        textos << p.text;
        ui::Answer a;
        if (p.type == ui::PromptType::Input && entradas.contains(p.text)) {
            a.value = entradas.value(p.text);
            return a;
        }
        a.result = p.buttons == ui::Buttons::Ok ? ui::mrOk
                   : p.buttons == ui::Buttons::YesNo || (descarta && p.buttons == ui::Buttons::YesNoCancel) ? ui::mrNo
                                                                                                        : ui::mrCancel;
        return a;
    }
    void setClipboardText(const QString&) override {}
    QString clipboardText() override { return {}; }
    QStringList textos;
    // What is typed into an input box, by its prompt: the demo plant's keys a window asks for.
    QHash<QString, QString> entradas{{"Romaneio:", "500"}};
    // "Gravar?" on leaving an editor is answered no: the editor is left as it was.
    bool descarta = false;
};

struct Modulo {
    const char* nome;
    Kind kind;
    void (*registra)();
    void (*registraNomeadas)();
};

const Modulo modulos[] = {
    {"cattlebill", Kind::Cattlebill, &RegistraModuloCattlebill, &RegistraJanelasNomeadasCattlebill},
    {"supplyrecv", Kind::Supplyrecv, &RegistraModuloSupplyrecv, &RegistraJanelasNomeadasSupplyrecv},
    {"salesnotes", Kind::Salesnotes, &RegistraModuloSalesnotes, &RegistraJanelasNomeadasSalesnotes},
};

// A page a user reaches by picking its tab.
bool paginaAlcancavel(QWidget* p) {
    auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (!tabs) return false;
    const int i = tabs->indexOf(p);
    return tabs->tabBar()->isVisibleTo(tabs) && tabs->isTabVisible(i) && tabs->isTabEnabled(i);
}

// Shown to a user, picking tabs as needed, and enabled.
bool alcancavel(QWidget* w) {
    QWidget* janela = w->window();
    for (QWidget* p = w; p && p != janela; p = p->parentWidget()) {
        if (p->isHidden() && !paginaAlcancavel(p)) return false;
        if (p->testAttribute(Qt::WA_Disabled)) return false;
    }
    return true;
}

// The window a control (or a menu item, through its menu) is on.
QWidget* janelaDe(QObject* o) {
    if (auto* i = qobject_cast<ui::MenuItem*>(o)) o = i->parentMenu();
    for (auto* m = qobject_cast<QMenu*>(o); m; m = qobject_cast<QMenu*>(o)) o = m->parentWidget();
    auto* w = qobject_cast<QWidget*>(o);
    return w ? w->window() : nullptr;
}

// A menu item a user can choose: shown and enabled, under items that are, in a menu a reachable control
// opens (its pop-up menu, or the menu a tool button drops down). A menu no control opens is not reached.
bool itemAlcancavel(ui::MenuItem* item) {
    if (!item->isVisible() || !item->isEnabled() || item->existingSubMenu()) return false;
    ui::PopupMenu* menu = item->parentMenu();
    for (;;) {
        ui::MenuItem* acima = nullptr;
        if (auto* fora = qobject_cast<ui::PopupMenu*>(menu->parentWidget()))
            for (ui::MenuItem* i : fora->items())
                if (i->existingSubMenu() == menu) acima = i;
        if (!acima) break;
        if (!acima->isVisible() || !acima->isEnabled()) return false;
        menu = acima->parentMenu();
    }
    if (!menu->parentWidget()) return false;
    QWidget* janela = menu->parentWidget()->window();
    if (ui::popupMenu(janela) == menu) return true;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        auto* botao = qobject_cast<QToolButton*>(w);
        if ((ui::popupMenu(w) == menu || (botao && botao->menu() == menu)) && alcancavel(w)) return true;
    }
    return false;
}

class VarreduraJanelas : public ::testing::TestWithParam<Modulo> {
protected:
    void SetUp() override {
        db = std::make_unique<korva::test::TempDatabase>();
        auto p = std::make_unique<Recusa>();
        prompts = p.get();
        escopo = std::make_unique<ui::ScopedPrompter>(std::move(p));
        korva::module::libraryLoad(GetParam().kind);
        korva::module::dbSync(db->host().session());
        // Errors while a window opens are that window's fault: kept, not shown.
        ui::setExceptionHandler([this](QObject* sender, const std::exception& e) {
            erros << QString("%1: %2").arg(sender ? sender->objectName() : QString(), ui::exceptionText(e));
        });
        GetParam().registra();
        GetParam().registraNomeadas();
    }
    void TearDown() override {
        ui::setExceptionHandler({});
        korva::module::libExit();
        escopo.reset();
        db.reset();
    }

    // Within the screen, and not cut to it.
    static void cabeNaTela(ui::Form& janela, const QString& onde) {
        const QRect tela = QApplication::primaryScreen()->geometry();
        const QRect g = janela.frameGeometry();
        EXPECT_TRUE(tela.contains(g)) << onde.toStdString() << " opens at " << g.x() << "," << g.y() << " "
                                      << g.width() << "x" << g.height() << ", beyond the screen";
        // A window that is not maximized and yet spans the whole screen in one direction was cut to it by
        // the platform: its layout asked for more as it came up.
        if (!(janela.windowState() & Qt::WindowMaximized) && g.size() != tela.size()) {
            EXPECT_TRUE(g.height() < tela.height() && g.width() < tela.width())
                << onde.toStdString() << " opens at " << g.width() << "x" << g.height() << ", cut to the screen";
        }
    }

    // The window's size and controls; `onde` names how it was reached.
    void examina(ui::Form& janela, const QString& onde) {
        QApplication::processEvents();
        if (qEnvironmentVariableIsSet("KORVA_SCAN_SHOTS")) {
            std::fprintf(stderr, "SHOT %s %dx%d min %dx%d\n", qPrintable(onde), janela.width(), janela.height(),
                         janela.minimumSizeHint().width(), janela.minimumSizeHint().height());
            janela.grab().save(qEnvironmentVariable("KORVA_SCAN_SHOTS") + "/" + QString(onde).replace(" > ", "_") + ".png");
        }
        cabeNaTela(janela, onde);
        const QSize minimo = janela.layout() ? janela.layout()->totalMinimumSize() : janela.minimumSizeHint();
        if (minimo.isValid()) {
            EXPECT_TRUE(janela.width() >= minimo.width() && janela.height() >= minimo.height())
                << onde.toStdString() << " opens at " << janela.width() << "x" << janela.height()
                << ", smaller than its layout's " << minimo.width() << "x" << minimo.height();
        }
        for (QObject* o : janela.findChildren<QObject*>()) {
            if (o->objectName().isEmpty() || dispensado(janela, o->objectName())) continue;
            // Controls of the windows it owns are examined when those windows open.
            if (janelaDe(o) != &janela) continue;
            bool semHandler = false;
            if (auto* b = qobject_cast<ui::SpeedButton*>(o)) semHandler = alcancavel(b) && !b->onClick;
            else if (auto* b = qobject_cast<ui::Button*>(o)) semHandler = alcancavel(b) && !b->onClick && !b->modalResult;
            else if (auto* i = qobject_cast<ui::MenuItem*>(o)) semHandler = itemAlcancavel(i) && !i->onClick;
            EXPECT_FALSE(semHandler) << onde.toStdString() << ": " << o->objectName().toStdString() << " (\""
                                     << ui::caption(o).toStdString() << "\") can be pressed and does nothing";
        }
        // By the class it was made of (a class may declare no meta-object of its own).
        int estado = 0;
        char* classe = abi::__cxa_demangle(typeid(janela).name(), nullptr, nullptr, &estado);
        classesExaminadas().insert(QString::fromLatin1(classe ? classe : typeid(janela).name()).section(QStringLiteral("::"), -1));
        std::free(classe);
        examinaGrades(janela, onde);
        mede(janela, onde);
    }

    // The grids a user sees: every shown column titled (not by its field's name) and bound to a field its
    // query holds.
    static void examinaGrades(ui::Form& janela, const QString& onde) {
        for (QAbstractItemView* v : janela.findChildren<QAbstractItemView*>()) {
            auto* m = qobject_cast<ui::QueryModel*>(v->model());
            if (!m || v->window() != &janela || !alcancavel(v) || !m->query() || !m->query()->active())
                continue;
            auto* tabela = qobject_cast<QTableView*>(v);
            for (int i = 0; i < m->columnCount(); ++i) {
                const ui::GridColumn& c = m->shownColumn(i);
                if (!c.visible || (tabela && (tabela->isColumnHidden(i) || tabela->columnWidth(i) == 0)))
                    continue;
                const QString titulo = m->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
                EXPECT_FALSE(nomeDeCampo(titulo))
                    << onde.toStdString() << ": grid " << v->objectName().toStdString()
                    << " shows the field name " << titulo.toStdString() << " as a title";
                EXPECT_FALSE(!m->columns().isEmpty() && m->fieldIndex(i) < 0)
                    << onde.toStdString() << ": grid " << v->objectName().toStdString()
                    << " defines the column \"" << titulo.toStdString() << "\" of "
                    << c.fieldName.toStdString() << ", which its query lacks";
            }
        }
    }

    // What the screen shows cut or covered: a text wider than its label, read-only box or button, a column
    // narrower than its title, a label over another control.
    static void mede(ui::Form& janela, const QString& onde) {
        // A text of several lines is drawn line under line: its widest line must fit.
        auto cortado = [](const QFontMetrics& fm, const QString& texto, int largura) {
            int maisLarga = 0;
            for (const QString& linha : texto.split('\n')) maisLarga = std::max(maisLarga, fm.horizontalAdvance(linha));
            return !texto.isEmpty() && maisLarga > largura;
        };
        for (QWidget* w : janela.findChildren<QWidget*>()) {
            // Measured as laid out on screen: the controls of the pages shown.
            if (w->window() != &janela || !w->isVisible() || w->objectName().isEmpty()) continue;
            QString texto;
            int largura = 0;
            if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && l->pixmap().isNull() &&
                                                    !Qt::mightBeRichText(l->text()) &&
                                                    l->text().indexOf('\n') < 0) {
                texto = QString(l->text()).remove('&');
                largura = l->contentsRect().width() + 1;
            } else if (auto* e = qobject_cast<QLineEdit*>(w);
                       e && e->isReadOnly() && e->echoMode() == QLineEdit::Normal) {
                texto = e->displayText();
                largura = e->contentsRect().width() - 4;
            } else if (auto* t = qobject_cast<QToolButton*>(w)) {
                // A speed or tool button draws its caption alone, beside its glyph or under it; one that shows
                // only its glyph (or an arrow) has no text to measure.
                const bool soIcone = t->arrowType() != Qt::NoArrow ||
                                     (!t->icon().isNull() && t->toolButtonStyle() == Qt::ToolButtonIconOnly);
                if (!soIcone) {
                    texto = QString(t->text()).remove('&');
                    largura = t->width() - 4;
                    if (!t->icon().isNull() && t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
                        largura -= t->iconSize().width() + 4;
                    if (t->popupMode() == QToolButton::MenuButtonPopup)
                        largura -= t->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, t);
                }
            } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->icon().isNull()) {
                texto = QString(b->text()).remove('&');
                largura = b->width() - 4;
            }
            EXPECT_FALSE(cortado(w->fontMetrics(), texto, largura))
                << onde.toStdString() << ": " << w->objectName().toStdString() << " cuts \""
                << texto.toStdString() << "\" (" << w->fontMetrics().horizontalAdvance(texto) << " px in "
                << largura << ")";
            if (auto* v = qobject_cast<QTableView*>(w)) {
                QHeaderView* h = v->horizontalHeader();
                if (!h->isVisible() || !v->model()) continue;
                for (int i = 0; i < v->model()->columnCount(); ++i) {
                    if (h->isSectionHidden(i) || h->sectionSize(i) == 0) continue;
                    const QString titulo =
                        v->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
                    EXPECT_FALSE(cortado(h->fontMetrics(), titulo, h->sectionSize(i) - 4))
                        << onde.toStdString() << ": grid " << v->objectName().toStdString()
                        << " cuts its title \"" << titulo.toStdString() << "\" to " << h->sectionSize(i)
                        << " px";
                }
            }
            // A button lies whole inside its window, over no other control beside it.
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty() && b->parentWidget()) {
                const QRect naJanela(b->mapTo(&janela, QPoint(0, 0)), b->size());
                EXPECT_TRUE(janela.rect().contains(naJanela))
                    << onde.toStdString() << ": button " << b->objectName().toStdString() << " (\""
                    << b->text().toStdString() << "\") reaches beyond the window's edge";
                for (QObject* o : b->parentWidget()->children()) {
                    auto* outro = qobject_cast<QAbstractButton*>(o);
                    if (!outro || outro == b || !outro->isVisible()) continue;
                    const QRect sobre = b->geometry().intersected(outro->geometry());
                    EXPECT_FALSE(sobre.width() > 1 && sobre.height() > 1)
                        << onde.toStdString() << ": button " << b->objectName().toStdString() << " (\""
                        << b->text().toStdString() << "\") lies over " << outro->objectName().toStdString();
                }
            }
            if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && l->parentWidget()) {
                for (QObject* o : l->parentWidget()->children()) {
                    auto* outro = qobject_cast<QWidget*>(o);
                    if (!outro || outro == l || outro->isWindow() || !outro->isVisible()) continue;
                    const QRect sobre = l->geometry().intersected(outro->geometry());
                    EXPECT_FALSE(sobre.width() > 1 && sobre.height() > 1)
                        << onde.toStdString() << ": label " << l->objectName().toStdString() << " (\""
                        << l->text().toStdString() << "\") lies over " << outro->objectName().toStdString();
                }
            }
        }
    }

    // Presses, as a user, every control of the window that a user reaches (on every tab a user can
    // pick) except those that close it, so the windows and dialogs they open are examined too; dialogs
    // are cancelled and windows opened alongside are closed.
    void percorre(ui::Form& janela, const QString& nome) {
        QPointer<ui::Form> viva(&janela);
        QList<QWidget*> estados{nullptr};
        for (QTabWidget* t : janela.findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i) estados << t->widget(i);
        QSet<QObject*> pressionados;
        for (QWidget* pagina : estados) {
            if (!viva || !viva->isVisible()) return;
            if (pagina) {
                if (!korva::test::whyUnusable(pagina->parentWidget()->parentWidget(), false).isEmpty() ||
                    !paginaAlcancavel(pagina))
                    continue;
                auto* t = qobject_cast<QTabWidget*>(pagina->parentWidget()->parentWidget());
                if (t->currentWidget() != pagina && !korva::test::pickTab(pagina)) continue;
            }
            QList<QPointer<QObject>> controles;
            for (QObject* o : janela.findChildren<QObject*>())
                if (qobject_cast<ui::SpeedButton*>(o) || qobject_cast<ui::Button*>(o) || qobject_cast<ui::MenuItem*>(o))
                    controles << o;
            for (const QPointer<QObject>& c : controles) {
                if (!viva || !viva->isVisible()) return;
                if (!c || pressionados.contains(c) || fecha(c)) continue;
                if (!korva::test::whyUnusable(c).isEmpty()) continue;
                if (auto* item = qobject_cast<ui::MenuItem*>(c.data()); item && !itemAlcancavel(item)) continue;
                pressionados.insert(c);
                QList<QWidget*> antes;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible()) antes << w;
                caminho = nome + " > " + c->objectName();
                vistos.clear();
                korva::test::press(c);
                caminho = nome;
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    auto* nova = qobject_cast<ui::Form*>(w);
                    if (!nova || antes.contains(w) || nova == viva || !nova->isVisible()) continue;
                    examina(*nova, nome + " > " + c->objectName() + " > " + nova->objectName());
                    nova->hide();
                    nova->deleteLater();
                }
            }
        }
    }

    // Controls that close the window (their handlers are pressed by the tests of each window).
    static bool fecha(QObject* c) {
        static const QStringList fechamento{"Sair", "Fechar", "Fecha", "Cancela", "Cancelar", "OK", "Ok", "Confirma"};
        return fechamento.contains(ui::caption(c).remove('&').trimmed());
    }

    std::unique_ptr<korva::test::TempDatabase> db;
    Recusa* prompts = nullptr;
    std::unique_ptr<ui::ScopedPrompter> escopo;
    QStringList erros;
    // How the window being examined was reached (window > control pressed > dialog).
    QString caminho;
    // The dialogs already examined since the last press.
    QSet<ui::Form*> vistos;
};

TEST(VarreduraTela, TheScreenIsThePlants) {
    EXPECT_EQ(QApplication::primaryScreen()->geometry(), QRect(0, 0, 1366, 768));
}

TEST_P(VarreduraJanelas, EveryWindowFitsTheScreenAndEveryControlAUserCanPressDoesSomething) {
    QStringList nomes = ui::registeredWindows();
    nomes.sort();
    ASSERT_FALSE(nomes.isEmpty());
    for (const QString& nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        erros.clear();
        // Dialogs the window opens as it comes up are examined and cancelled.
        ui::ModalDriver dialogos;
        caminho = nome;
        vistos.clear();
        dialogos.otherwise([&](ui::Form& d) {
            // A dialog that refuses the cancel is asked again: examined once.
            if (!vistos.contains(&d)) examina(d, caminho + " > " + d.objectName());
            vistos.insert(&d);
            return int(ui::mrCancel);
        });
        QPointer<ui::Form> janela = ui::createWindow(nome);
        if (!janela) {
            ADD_FAILURE() << nome.toStdString() << " did not open over the demo plant: " << prompts->textos.join(" / ").toStdString();
            continue;
        }
        // As made, before any show grows it: a host may show it at that size.
        const QSize minimo = janela->layout() ? janela->layout()->totalMinimumSize() : QSize();
        if (minimo.isValid() && !(janela->windowState() & Qt::WindowMaximized)) {
            EXPECT_TRUE(janela->width() >= minimo.width() && janela->height() >= minimo.height())
                << nome.toStdString() << " is made at " << janela->width() << "x" << janela->height()
                << ", smaller than its layout's " << minimo.width() << "x" << minimo.height();
        }
        janela->show();
        if (janela && janela->isVisible()) examina(*janela, nome);
        EXPECT_TRUE(erros.isEmpty()) << nome.toStdString() << " failed opening: " << erros.join(" / ").toStdString();
        if (janela && janela->isVisible()) percorre(*janela, nome);
        delete janela.data();
    }
}

INSTANTIATE_TEST_SUITE_P(Modulos, VarreduraJanelas, ::testing::ValuesIn(modulos),
                         [](const auto& info) { return std::string(info.param.nome); });

// The detail editors open below the lists: a list is opened as its module's entry opens it, run, a demo
// row picked, and its editor opened with the button a user presses; each editor's own editors are opened
// the same way from the editor, and every window so reached is examined.
struct Passo {
    const char* aba;       // the tab picked first (null: none)
    const char* grade;     // the grid whose row is clicked (null: none)
    const char* linha;     // the text of a shown cell of that row (null: the first row)
    const char* controle;  // the button pressed
    const char* janela;    // the window it opens (null: the first one that opens)
    std::function<void(ui::Form&)> digita = {};  // what a user types first, before the tab is picked
};

struct Editores {
    const char* nome;
    Kind modulo;
    std::function<ui::Form*()> abre;         // the list, shown
    std::function<void(ui::Form&)> prepara;  // what a user does before picking a row (run it)
    QList<Passo> passos;
};

ui::Form* registrada(const char* nome) {
    ui::Form* f = ui::createWindow(nome);
    if (f) f->show();
    return f;
}

void pressiona(ui::Form& f, const char* controle) { korva::test::press(f, controle); }

// The titles receivable, open and overdue too (on some days every open title of the demo plant is past its
// due date), the first opened and, in it, the editor `editor` opens.
Editores tituloReceber(const Passo& editor) {
    return {"F_Titulo_Receber_Novo",
            Kind::Cattlebill,
            [] { return registrada("F_Titulo_Receber_Novo"); },
            [](ui::Form& f) {
                korva::test::tick(f, "CheckBox3");
                korva::test::press(f, "B_Pesquisa");
            },
            {{nullptr, nullptr, nullptr, "B_Altera", "F_Titulo_Receber_Novo_Detalhe"}, editor}};
}

// The settlement's incoming notes, the first opened and, in it, the editor `editor` opens; `fixture` is run
// on the demo plant first.
Editores notaEntradaGado(const Passo& editor, const char* fixture = nullptr) {
    return {"F_NotaEntrada",
            Kind::Cattlebill,
            [fixture] {
                if (fixture) db::defaultDatabase()->connection().execute(fixture);
                return registrada("F_NotaEntrada");
            },
            {},
            {{nullptr, nullptr, nullptr, "B_Altera", "F_NotaEntradaDetalhe"}, editor}};
}

// A new stand-alone note, its client and category typed, and in it the editor `editor` opens; `fixture` is
// run on the demo plant first.
Editores notaAvulsa(Passo editor, const char* fixture = nullptr) {
    editor.digita = [](ui::Form& d) {
        korva::test::type(d, "DBEditCliente", "200");
        korva::test::type(d, "DBEdit17", "8701");
    };
    return {"F_Nota_Avulsa",
            Kind::Cattlebill,
            [fixture] {
                if (fixture) db::defaultDatabase()->connection().execute(fixture);
                return registrada("F_Nota_Avulsa");
            },
            {},
            {{nullptr, nullptr, nullptr, "B_Novo", "F_Nota_Avulsa_Detalhe"}, editor}};
}

// The incoming notes, run, their note 4567 opened and, in it, the editor `editor` opens.
Editores notaEntrada4567(const Passo& editor) {
    return {"Notas Entrada",
            Kind::Supplyrecv,
            [] {
                korva::module::exibeJanelaPrincipal(F_NotasEntrada, false);
                return static_cast<ui::Form*>(F_NotasEntrada);
            },
            [](ui::Form& f) { pressiona(f, "b_executa"); },
            {{nullptr, "cxDBTNotas", "4567", "B_Altera", "F_NotasEntradaDetalhe"}, editor}};
}

// The invoiced notes of load 5801, made a load still being distributed (its notes open for changes), and
// in them the editor `editor` opens; `fixture` is run on the demo plant first.
Editores notasFaturadas5801(const Passo& editor, const char* fixture = nullptr) {
    return {"F_Faturamento",
            Kind::Cattlebill,
            [fixture] {
                db::Connection& c = db::defaultDatabase()->connection();
                c.execute("UPDATE KORVA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 5801");
                if (fixture) c.execute(fixture);
                return registrada("F_Faturamento");
            },
            {},
            {{nullptr, "DBGrid1", "5801", "B_NotasFaturadas", "F_Nota_Faturada"}, editor}};
}

// The sales notes of `empresa` (null: the list's own) of the last forty days, issued ones too, the note
// `nota` opened and, in it, the editor `editor` opens.
Editores notaFiscal(const char* empresa, const char* nota, const Passo& editor) {
    return {"Notas Fiscais",
            Kind::Salesnotes,
            [] {
                korva::module::exibeJanelaPrincipal(F_NotasFiscais, false);
                return static_cast<ui::Form*>(F_NotasFiscais);
            },
            [empresa](ui::Form& f) {
                if (empresa) korva::test::choose(f, "Combo_Empresa", empresa);
                korva::test::type(f, "DataInicial", db::serverToday().addDays(-40).toString("dd/MM/yyyy"));
                korva::test::tick(f, "CkbEmitidas");
                pressiona(f, "B_Localiza");
            },
            {{nullptr, "cxGridNotas", nota, "B_Altera", "F_NotasFiscaisDetalhe"}, editor}};
}

class VarreduraEditores : public VarreduraJanelas {
protected:
    // Leaves an editor as a user who changed nothing: its cancel button where it has one.
    static int sai(ui::Form& f) {
        for (QAbstractButton* b : f.findChildren<QAbstractButton*>()) {
            const QString c = ui::caption(b).remove('&').trimmed();
            if ((c == "Cancela" || c == "Cancelar" || c == "Sair") && korva::test::whyUnusable(b).isEmpty()) {
                korva::test::press(b);
                return f.modalResult() ? f.modalResult() : int(ui::mrCancel);
            }
        }
        return int(ui::mrCancel);
    }

    // Runs step `i` in `janela` (reached by `onde`): the window it opens is examined and the next step run in it.
    void desce(ui::Form& janela, const QString& onde, const QList<Passo>& passos, int i) {
        if (i >= passos.size()) return;
        const Passo& p = passos[i];
        SCOPED_TRACE(p.controle);
        if (p.digita) p.digita(janela);
        if (p.aba && !korva::test::pickTab(janela, p.aba)) return;
        if (p.grade) {
            auto* grade = qobject_cast<QWidget*>(korva::test::findControl(janela, p.grade));
            ASSERT_TRUE(grade) << onde.toStdString() << " has no " << p.grade;
            const int linha = p.linha ? korva::test::rowShowing(grade, QString::fromUtf8(p.linha)) : 0;
            ASSERT_GE(linha, 0) << onde.toStdString() << ": no row shows " << p.linha;
            if (!korva::test::clickRow(grade, linha)) return;
        }
        const QString aqui = onde + " > " + p.controle + " > ";
        bool aberta = false;
        auto visita = [&](ui::Form& f) {
            if ((!p.janela || f.objectName() == QLatin1String(p.janela)) && !aberta) {
                aberta = true;
                examina(f, aqui + f.objectName());
                desce(f, aqui + f.objectName(), passos, i + 1);
            } else if (!vistos.contains(&f)) {
                examina(f, aqui + f.objectName());
            }
            vistos.insert(&f);
        };
        {
            ui::ModalDriver dialogos;
            dialogos.otherwise([&](ui::Form& f) {
                visita(f);
                return sai(f);
            });
            QList<QWidget*> antes;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()) antes << w;
            korva::test::press(janela, p.controle);
            // An editor shown alongside the list rather than over it.
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* nova = qobject_cast<ui::Form*>(w);
                if (!nova || antes.contains(w) || nova == &janela || !nova->isVisible()) continue;
                visita(*nova);
                nova->hide();
                nova->deleteLater();
            }
        }
        EXPECT_TRUE(aberta) << onde.toStdString() << ": " << p.controle << " did not open " << (p.janela ? p.janela : "a window") << " ("
                            << prompts->textos.join(" / ").toStdString() << ")";
    }
};

TEST_P(VarreduraEditores, EveryDetailEditorTheListsOpenFitsTheScreen) {
    const Editores editores[] = {
        notaEntrada4567({"TabSheet2", "DBGridItens", "500", "b_modifica_item", "F_NotasEntradaDetalheItem"}),
        notaEntrada4567({"TabSheet3", nullptr, nullptr, "b_update_tributacao", "F_NotasEntradaDetalheTributacao"}),
        notaEntrada4567(
            {"TabSheet3", nullptr, nullptr, "b_adiciona_outros_impostos", "F_NotasEntradaDetalheOutraTributacao"}),
        {"F_Titulo_Pagar",
         Kind::Supplyrecv,
         [] { return registrada("F_Titulo_Pagar"); },
         {},
         {{nullptr, "DBGrid1", nullptr, "B_Altera", "F_Titulo_Pagar_Detalhe"},
          {"TabSheet4", nullptr, nullptr, "SpeedButton1", nullptr}}},
        {"F_Titulo_Pagar",
         Kind::Supplyrecv,
         [] { return registrada("F_Titulo_Pagar"); },
         {},
         {{nullptr, "DBGrid1", nullptr, "B_Altera", "F_Titulo_Pagar_Detalhe"},
          {"TabSheet2", nullptr, nullptr, "b_adiciona", nullptr}}},
        {"F_Titulo_Pagar",
         Kind::Supplyrecv,
         [] { return registrada("F_Titulo_Pagar"); },
         {},
         {{nullptr, "DBGrid1", nullptr, "B_Altera", "F_Titulo_Pagar_Detalhe"},
          {"TabSheet5", nullptr, nullptr, "b_add_ocorrencia", nullptr}}},
        {"F_Titulo_Pagar",
         Kind::Supplyrecv,
         [] { return registrada("F_Titulo_Pagar"); },
         {},
         {{nullptr, "DBGrid1", nullptr, "B_Altera", "F_Titulo_Pagar_Detalhe"},
          {"tabAnexos", nullptr, nullptr, "B_AdicionaAnexos", "F_Titulo_Pagar_Detalhe_Anexos"}}},
        {"F_Titulo_Pagar",
         Kind::Supplyrecv,
         [] { return registrada("F_Titulo_Pagar"); },
         {},
         {{nullptr, "DBGrid1", nullptr, "B_Altera", "F_Titulo_Pagar_Detalhe"},
          {nullptr, nullptr, nullptr, "b_parcela", "F_GerarParcelasContasPagar"}}},
        // The attachments of the incoming note a payable pays (the demo plant's note keeps none: one made).
        {"F_Titulo_Pagar",
         Kind::Supplyrecv,
         [] {
             db::defaultDatabase()->connection().execute(
                 "INSERT INTO KORVA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO,"
                 " NOME_ARQUIVO) VALUES (1, 67301, 'Canhoto assinado', 'canhoto.pdf')");
             return registrada("F_Titulo_Pagar");
         },
         {},
         {{nullptr, "DBGrid1", "4567/1", "B_Altera", "F_Titulo_Pagar_Detalhe"},
          {"TabSheet6", nullptr, nullptr, "B_AnexosNotaEntrada", "F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"}}},
        {"Notas Fiscais",
         Kind::Salesnotes,
         [] {
             korva::module::exibeJanelaPrincipal(F_NotasFiscais, false);
             return static_cast<ui::Form*>(F_NotasFiscais);
         },
         [](ui::Form& f) {
             korva::test::tick(f, "CkbEmitidas");
             pressiona(f, "B_Localiza");
         },
         {{nullptr, "cxGridNotas", "5802", "B_Altera", "F_NotasFiscaisDetalhe"},
          {"TabItensSaida", nullptr, nullptr, "B_Modifica", nullptr}}},
        {"Notas Fiscais",
         Kind::Salesnotes,
         [] {
             korva::module::exibeJanelaPrincipal(F_NotasFiscais, false);
             return static_cast<ui::Form*>(F_NotasFiscais);
         },
         // Tax lines are made by hand only where the company issues no NF-e.
         [](ui::Form& f) {
             db::defaultDatabase()->connection().execute(
                 "UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
             korva::test::tick(f, "CkbEmitidas");
             pressiona(f, "B_Localiza");
         },
         {{nullptr, "cxGridNotas", "5802", "B_Altera", "F_NotasFiscaisDetalhe"},
          {"TabTributacao", nullptr, nullptr, "B_Adiciona_Tributacao", "F_NotasFiscaisTributacaoDetalhe",
           [](ui::Form& d) { korva::test::pickTab(d, "TabValores"); }}}},
        // The item editors of a stand-alone note, of a return and of a cattle return.
        notaFiscal(nullptr, "5804",
                   {"TabItensServico", nullptr, nullptr, "b_modifica_item", "F_NotasFiscaisAvulsasItensDetalhe"}),
        notaFiscal(nullptr, "5805", {"TabItensDevolucao", nullptr, nullptr, "b_modifica_item_devolucao",
                                     "F_NotasFiscaisDevolucaoItensDetalhe"}),
        notaFiscal("( 11) Frigovale Faturamento Ltda", "5806",
                   {"TabItensGado", nullptr, nullptr, "b_modifica_item_gado", "F_NotasFiscaisGadoItensDetalhe"}),
        // The demo plant keeps no stand-alone note: a new one, its client and category typed before its
        // items and its taxes.
        notaAvulsa({"TabItens", nullptr, nullptr, "b_add_item", "F_Nota_Avulsa_Detalhe_Item"}),
        notaAvulsa({"TabTributacao", nullptr, nullptr, "B_Adiciona_Trib", "F_Nota_Avulsa_Detalhe_Tributacao"}),
        // A category that asks for the note's containers and referenced documents.
        notaAvulsa({"TabContainer", nullptr, nullptr, "b_AddContainer", "F_Nota_Avulsa_Detalhe_Container"},
                   "UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET INFORMAR_OS_TERCEIRO = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 8701"),
        notaAvulsa({"TabDocumentos", nullptr, nullptr, "bAdicionaDocumentosReferenciados",
                    "F_Nota_Avulsa_Detalhe_Documentos_Referenciados"},
                   "UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET INFORMAR_REF_NFE = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 8701"),
        tituloReceber({"TabInstrucoes", nullptr, nullptr, "b_add_instrucao", nullptr}),
        tituloReceber({"TabBoleto", nullptr, nullptr, "btnAtualizar", "F_Titulo_Receber_Novo_Detalhe_Boleto"}),
        // The demo plant's freight bills are company 11's.
        {"F_Fretes_CTRC",
         Kind::Cattlebill,
         [] { return registrada("F_Fretes_CTRC"); },
         [](ui::Form& f) { korva::test::choose(f, "DBLookupComboBox1", "( 11) Frigovale Faturamento Ltda"); },
         {{nullptr, "DBGrid1", nullptr, "B_Altera", "F_Fretes_CTRC_Detalhe"},
          {"TabSheet2", nullptr, nullptr, "B_Altera", nullptr}}},
        {"F_OrdemCompra",
         Kind::Cattlebill,
         [] { return registrada("F_OrdemCompra"); },
         {},
         {{nullptr, nullptr, nullptr, "B_Altera", "F_OrdemCompraDetalhe"}}},
        {"F_OrdemCompra",
         Kind::Cattlebill,
         [] { return registrada("F_OrdemCompra"); },
         {},
         {{nullptr, nullptr, nullptr, "B_Altera", "F_OrdemCompraDetalhe"},
          {"tabContaBancaria", nullptr, nullptr, "btn_NovoContaBancaria", "F_OrdemCompraContaFavorecido"}}},
        // The slaughter schedule of the order's day, from its lots page.
        {"F_OrdemCompra",
         Kind::Cattlebill,
         [] { return registrada("F_OrdemCompra"); },
         {},
         {{nullptr, nullptr, nullptr, "B_Altera", "F_OrdemCompraDetalhe"},
          {"TabSheetLotes", nullptr, nullptr, "btnEscalaAbate", "F_OrdemCompraAlteraEscalaAbate"}}},
        // A new order takes items once its buyer, agent, property and slaughter date are typed.
        {"F_OrdemCompra",
         Kind::Cattlebill,
         [] { return registrada("F_OrdemCompra"); },
         {},
         {{nullptr, nullptr, nullptr, "B_Novo", "F_OrdemCompraDetalhe"},
          {"TabSheet2", nullptr, nullptr, "SpeedButton6", "F_OrdemCompraItens",
           [](ui::Form& d) {
               const QString abate = db::serverNow().date().addDays(3).toString("dd/MM/yyyy");
               for (const auto& [campo, texto] : {std::pair<const char*, QString>{"DBEdit1", "3001"},
                                                  {"DBEdit2", "2004"}, {"DBEdit3", "204"},
                                                  {"MovrenDBDateTimeEdit2", abate}})
                   korva::test::typeOnPage(qobject_cast<QWidget*>(korva::test::findControl(d, campo)), texto);
           }}}},
        {"F_FaturamentoEntrada",
         Kind::Cattlebill,
         [] { return registrada("F_FaturamentoEntrada"); },
         {},
         {{nullptr, nullptr, nullptr, "B_Altera", "F_FaturamentoDetalhe"},
          {nullptr, nullptr, nullptr, "SpeedButton5", nullptr}}},
        notaEntradaGado({"TabCorpo", nullptr, nullptr, "B_IncluiVencimento", nullptr}),
        notaEntradaGado({"TabSheet2", nullptr, nullptr, "B_IncluiItem", "F_NotaEntradaDetalheItem"}),
        notaEntradaGado({"TabOutras", nullptr, nullptr, "B_IncluiOutra", "F_NotaEntradaDetalheOutraTributacao"}),
        {"F_Faturamento",
         Kind::Cattlebill,
         [] { return registrada("F_Faturamento"); },
         {},
         {{nullptr, nullptr, nullptr, "B_NotasFaturadas", "F_Nota_Faturada"}}},
        // A generated note of a load still being distributed: edited and its notes changed.
        notasFaturadas5801({nullptr, "DBGrid1", "Gerada", "B_Modifica", "F_Faturamento_Nota_Saida"}),
        notasFaturadas5801({nullptr, "DBGrid1", "Gerada", "B_Obs", "F_AtualizaObservacaoNota"}),
        // A note layout's report designer, from the layout's editor.
        {"F_LayoutNotaFiscal",
         Kind::Cattlebill,
         [] { return registrada("F_LayoutNotaFiscal"); },
         {},
         {{nullptr, nullptr, nullptr, "B_Altera", "F_LayoutNotaFiscalDetalhe"},
          {nullptr, nullptr, nullptr, "B_AbrirArquivo", "F_GeradorRelatorios"}}},
        // A printed note cancelled, and a generated one printed where the plant keeps its note forms.
        notasFaturadas5801({nullptr, "DBGrid1", "Impressa", "B_Cancela", "F_Nota_Fiscal_Cancela"}),
        notasFaturadas5801({nullptr, "DBGrid1", "Gerada", "B_Nota", "F_Numero_Nota"},
                           "UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = 1"),
        // Tax lines are made by hand only where the company issues no NF-e.
        notaEntradaGado({"TabTributacao", nullptr, nullptr, "B_IncluiTributacao", "F_NotaEntradaDetalheTributacao"},
                        "UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 0"),
        // Last: the plant's business line changed, so that its notes show their volumes.
        notasFaturadas5801({nullptr, "DBGrid1", "Gerada", "B_Volumes", "F_Nota_Faturada_Volumes"},
                           "UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 11"),
    };
    for (const Editores& e : editores) {
        if (e.modulo != GetParam().kind) continue;
        prompts->descarta = true;
        SCOPED_TRACE(e.nome);
        erros.clear();
        prompts->textos.clear();
        QPointer<ui::Form> lista;
        {
            ui::ModalDriver dialogos;
            dialogos.otherwise([&](ui::Form& d) {
                examina(d, QString(e.nome) + " > " + d.objectName());
                return int(ui::mrCancel);
            });
            lista = e.abre();
        }
        ASSERT_TRUE(lista && lista->isVisible()) << e.nome << " did not open: " << prompts->textos.join(" / ").toStdString();
        examina(*lista, e.nome);
        if (e.prepara) e.prepara(*lista);
        vistos.clear();
        desce(*lista, e.nome, e.passos, 0);
        EXPECT_TRUE(erros.isEmpty()) << e.nome << ": " << erros.join(" / ").toStdString() << " ("
                                     << prompts->textos.join(" / ").toStdString() << ")";
        delete lista.data();
    }
}

INSTANTIATE_TEST_SUITE_P(Modulos, VarreduraEditores, ::testing::ValuesIn(modulos),
                         [](const auto& info) { return std::string(info.param.nome); });

// The e-document consoles open two levels below the registered windows (a notes window, then its
// e-document button): each is opened here as those buttons open it, through the factory for the company
// and one opening operation over the demo plant's documents, for a company of each console.
class VarreduraConsoles : public VarreduraJanelas {};

TEST_P(VarreduraConsoles, EveryEDocumentConsoleFitsAndEveryControlAUserCanPressDoesSomething) {
    struct Abertura {
        const char* nome;
        double empresa;
        int chave;  // the list the caller fills before the opening (0: none)
        int documento;
        void (*abre)(IImplementsEdoc&, int);
    };
    const Abertura aberturas[] = {
        {"nota 1101", 1, 0, 1101, [](IImplementsEdoc& c, int id) { c.gerenciarNFe(id); }},
        {"romaneio 7701", 1, 14, 7701, [](IImplementsEdoc& c, int) { c.gerenciarRomaneio(); }},
        {"CT-e 7601", 1, 15, 7601, [](IImplementsEdoc& c, int) { c.gerenciarCTe(); }},
        {"viagem 7801", 1, 14, 7801, [](IImplementsEdoc& c, int) { c.gerenciarViagem(); }},
        {"manifesto 7721", 1, 16, 7721, [](IImplementsEdoc& c, int) { c.gerenciarMDFe(); }},
        {"nota 2101", 2, 0, 2101, [](IImplementsEdoc& c, int id) { c.gerenciarNFe(id); }},
        {"romaneio 9200", 2, 14, 9200, [](IImplementsEdoc& c, int) { c.gerenciarRomaneio(); }},
    };
    // The component-mode company's components read their servers from the program folder: a closed port
    // here, so the openings' status queries fail at once.
    QTemporaryDir pasta;
    {
        QSettings ini(pasta.filePath("nfeConfig.ini"), QSettings::IniFormat);
        ini.setValue("Geral/Ambiente", 2);
        ini.setValue("Geral/TimeOut", 2000);
        for (const char* s : {"NFe_Padrao_2_NFeStatusServico4", "CTe_Padrao_2_CTeStatusServicoV4"})
            ini.setValue(QString("Servidores/") + s, QString("http://127.0.0.1:1/") + s);
    }
    DefinePastaProgramaHost(pasta.path());
    struct Restaura {
        ~Restaura() { DefinePastaProgramaHost({}); }
    } restaura;
    for (const Abertura& a : aberturas) {
        SCOPED_TRACE(a.nome);
        erros.clear();
        if (a.chave) {
            LimpaClausulaIn(a.chave);
            InsereClausulaIn(a.chave, a.documento);
        }
        IImplementsEdoc* console = nullptr;
        criarTelaEdoc(0, console, a.empresa);
        ASSERT_TRUE(console);
        bool aberto = false;
        ui::ModalDriver dialogos;
        caminho = a.nome;
        dialogos.otherwise([&](ui::Form& d) {
            if (d.objectName() == "F_eDoc" || d.objectName() == "F_eDoc_Nativo") {
                aberto = true;
                examina(d, caminho + " > " + d.objectName());
                // Its documents' print, where the console offers it to its documents.
                QObject* documentos = korva::test::findControl(d, "btnDocumentos");
                if (documentos && korva::test::whyUnusable(documentos).isEmpty()) {
                    caminho = QString(a.nome) + " > " + d.objectName() + " > btnDocumentos";
                    korva::test::press(documentos);
                    caminho = a.nome;
                }
                return int(ui::mrOk);
            }
            if (!vistos.contains(&d)) examina(d, caminho + " > " + d.objectName());
            vistos.insert(&d);
            return int(ui::mrCancel);
        });
        a.abre(*console, a.documento);
        EXPECT_TRUE(aberto) << a.nome << " did not open the console: " << prompts->textos.join(" / ").toStdString();
        EXPECT_TRUE(erros.isEmpty()) << a.nome << " failed opening: " << erros.join(" / ").toStdString();
    }
    EXPECT_TRUE(classesExaminadas().contains("TF_eDocImpressaoDocumentos")) << "no console opened its documents' print";
}

INSTANTIATE_TEST_SUITE_P(Consoles, VarreduraConsoles, ::testing::Values(modulos[2]),
                         [](const auto& info) { return std::string(info.param.nome); });

// The window classes that the scans above reach through the registered windows, their editors and the
// e-document consoles.
const char* const abertasPelaVarredura[] = {
    "TF_Titulo_Pagar_Detalhe_Anexos",
    "TF_NotaEntradaDetalheTributacao",
    "TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada",
    "TF_Numero_Nota",
    "TF_Nota_Fiscal_Cancela",
    "TF_Nota_Avulsa_Detalhe_Documentos_Referenciados",
    "TF_Nota_Avulsa_Detalhe_Container",
    "TF_NotasFiscaisGadoItensDetalhe",
    "TF_NotasFiscaisDevolucaoItensDetalhe",
    "TF_NotasFiscaisAvulsasItensDetalhe",
    "TF_Nota_Faturada_Volumes",
    "TF_AtualizaObservacaoNota",
    "TF_NotasFiscaisTributacaoDetalhe",
    "TF_Faturamento_Nota_Saida",
    "TF_Nota_Avulsa_Detalhe_Tributacao",
    "TF_NotaEntradaDetalheOutraTributacao",
    "TF_NotaEntradaDetalheItem",
    "TF_GeradorRelatorios",
    "TF_Titulo_Receber_Novo_Detalhe_Boleto",
    "TF_OrdemCompraContaFavorecido",
    "TF_GerarParcelasContasPagar",
    "TF_eDocImpressaoDocumentos",
    "TF_NotasEntradaDetalheOutraTributacao",
    "TF_NotasEntradaDetalheTributacao",
    "TF_OrdemCompraAlteraEscalaAbate",
    "TF_CertificadoInspecao",
    "TF_CertificadoInspecaoAvulsa",
    "TF_ConsultaCarcacas",
    "TF_DevolucaoMercadoria",
    "TF_ExportacaoProdutosExpedidos",
    "TF_Faturamento",
    "TF_FaturamentoDetalhe",
    "TF_FaturamentoEntrada",
    "TF_FaturamentoPesquisa",
    "TF_FiltroGlobal",
    "TF_FiltroGlobal2",
    "TF_Frete_CTRC_Nota",
    "TF_Fretes_CTRC",
    "TF_Fretes_CTRC_Detalhe",
    "TF_ImprimeDocumento",
    "TF_IntegracaoMonitoramentoViagens",
    "TF_ItemFaturamentoDetalhe",
    "TF_LayoutNotaFiscal",
    "TF_LayoutNotaFiscalDetalhe",
    "TF_ManifestoCarga",
    "TF_ManifestoCargaDetalhe",
    "TF_MotivoDevolucao",
    "TF_MotivoDevolucaoDetalhe",
    "TF_NotaEntrada",
    "TF_NotaEntradaDetalhe",
    "TF_Nota_Avulsa",
    "TF_Nota_Avulsa_Detalhe",
    "TF_Nota_Avulsa_Detalhe_Item",
    "TF_Nota_Faturada",
    "TF_NotasEntrada",
    "TF_NotasEntradaDetalhe",
    "TF_NotasEntradaDetalheItem",
    "TF_NotasFiscais",
    "TF_NotasFiscaisDetalhe",
    "TF_NotasFiscaisFaturamentoItensDetalhe",
    "TF_OrdemCompra",
    "TF_OrdemCompraDetalhe",
    "TF_OrdemCompraFecharPrevisaoEscala",
    "TF_OrdemCompraItens",
    "TF_OrdemCompraPesquisa",
    "TF_OrdemCompraReprogramar",
    "TF_PesquisaGlobal2",
    "TF_PesquisaGlobal5",
    "TF_Preview",
    "TF_RRelacaoCanhotoMotorista",
    "TF_Recebimento_Titulo",
    "TF_Rel_Expedicao",
    "TF_Titulo_Pagar",
    "TF_Titulo_Pagar_Detalhe",
    "TF_Titulo_Pagar_Detalhe_Custo",
    "TF_Titulo_Pagar_Detalhe_Modalidade",
    "TF_Titulo_Pagar_Detalhe_Ocorrencia",
    "TF_Titulo_Receber_Novo",
    "TF_Titulo_Receber_Novo_Detalhe",
    "TF_Titulo_Receber_Novo_Detalhe_Instrucao",
    "TF_eDoc",
    "TF_eDoc_Nativo",
};

// Window classes made only by an owner window with that window's rows (a detail of a list, an editor of a
// grid's line, a dialog of a console, a step of a wizard), which read their owner as they are made or shown:
// not made here, where nothing would own them. Temporary: an entry leaves as the scan learns to reach its
// window through its owner.
const char* const aindaNaoAbertas[] = {
    // The situation settlements' stand-in editor: the module's registration always installs the settlement
    // detail window in its place (the calculation's own registration), so no owner in the module makes it.
    "EditorSituacao",
};

// The window classes of the modules' code that nothing derives from: every class derived from ui::Form,
// read from the sources.
QStringList classesDoCodigo() {
    static const QRegularExpression derivada(
        QStringLiteral("class\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+(?:\\w+::)*(\\w+)"));
    QHash<QString, QString> base;
    for (const char* pasta : {"cattle", "edoc", "finance", "framework", "notes", "printing", "logistics",
                              "modules", "platform/ui"}) {
        QDirIterator it(QStringLiteral(KORVA_SOURCE_DIR "/") + pasta, {"*.h", "*.cpp"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QString texto = QString::fromUtf8(f.readAll());
            for (auto m = derivada.globalMatch(texto); m.hasNext();) {
                const auto c = m.next();
                base[c.captured(1)] = c.captured(2);
            }
        }
    }
    QSet<QString> formas{QStringLiteral("Form")};
    for (bool mais = true; mais;) {
        mais = false;
        for (auto i = base.cbegin(); i != base.cend(); ++i)
            if (formas.contains(i.value()) && !formas.contains(i.key()))
                mais = formas.insert(i.key()) != formas.end();
    }
    QSet<QString> bases;
    for (auto i = base.cbegin(); i != base.cend(); ++i)
        if (formas.contains(i.key())) bases.insert(i.value());
    QStringList folhas;
    for (const QString& c : formas)
        if (c != QLatin1String("Form") && !bases.contains(c)) folhas << c;
    folhas.sort();
    return folhas;
}

// The window classes no registered window opens, made as their owners make them, shown over the demo
// plant and examined like the registered ones; and every window class of the code is either opened by a
// scan or named, with the reason, among those not yet made here.
class VarreduraClasses : public VarreduraEditores {};

TEST_P(VarreduraClasses, EveryOtherWindowClassOfTheModulesFitsAndEveryControlAUserCanPressDoesSomething) {
    // An editor an owner opens is left as a user who changed nothing leaves it.
    prompts->descarta = true;
    for (const korva::test::ClasseJanela& c : korva::test::classesAvulsas()) {
        SCOPED_TRACE(c.classe);
        erros.clear();
        ui::ModalDriver dialogos;
        caminho = c.classe;
        vistos.clear();
        dialogos.otherwise([&](ui::Form& d) {
            const bool visto = vistos.contains(&d);
            if (!visto) examina(d, caminho + " > " + d.objectName());
            vistos.insert(&d);
            return visto ? int(ui::mrCancel) : sai(d);
        });
        QList<QWidget*> antes;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) antes << w;
        QPointer<ui::Form> janela;
        try {
            janela = c.cria();
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.classe << " could not be made over the demo plant: " << e.what();
            continue;
        }
        ASSERT_TRUE(janela);
        janela->show();
        if (janela && janela->isVisible()) examina(*janela, QString(c.classe) + " " + janela->objectName());
        // A window its owner shows alongside rather than over it.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* nova = qobject_cast<ui::Form*>(w);
            if (!nova || antes.contains(w) || nova == janela || !nova->isVisible()) continue;
            examina(*nova, QString(c.classe) + " > " + nova->objectName());
            nova->hide();
        }
        EXPECT_TRUE(classesExaminadas().contains(c.classe)) << c.classe << " did not open: "
                                                              << prompts->textos.join(" / ").toStdString();
        EXPECT_TRUE(erros.isEmpty()) << c.classe << " failed opening: " << erros.join(" / ").toStdString();
        delete janela.data();
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, VarreduraClasses, ::testing::Values(modulos[0]),
                         [](const auto& info) { return std::string(info.param.nome); });

// Frames for windows derived from them that no module makes itself: nothing would own them, and the items
// they leave to the derived windows have no handler of their own.
const char* const molduras[] = {
    "TF_Pesquisa5",
};

TEST(VarreduraCobertura, EveryWindowClassOfTheCodeIsOpenedByAScanOrNamedAsNotYet) {
    QSet<QString> conhecidas;
    for (const korva::test::ClasseJanela& c : korva::test::classesAvulsas()) conhecidas.insert(c.classe);
    for (const char* c : abertasPelaVarredura) conhecidas.insert(c);
    QSet<QString> pendentes;
    for (const char* c : aindaNaoAbertas) pendentes.insert(c);
    for (const char* c : molduras) pendentes.insert(c);
    const QStringList codigo = classesDoCodigo();
    ASSERT_GT(codigo.size(), 100) << "the sources were not found under " KORVA_SOURCE_DIR;
    QStringList faltam, sobram;
    for (const QString& c : codigo)
        if (!conhecidas.contains(c) && !pendentes.contains(c)) faltam << c;
    for (const QString& c : pendentes)
        if (conhecidas.contains(c) || !codigo.contains(c)) sobram << c;
    EXPECT_TRUE(faltam.isEmpty()) << "window classes no scan opens: " << faltam.join(", ").toStdString();
    EXPECT_TRUE(sobram.isEmpty()) << "named as not yet opened, yet opened or gone: "
                                  << sobram.join(", ").toStdString();
}

}  // namespace
