// Components as windows use them: colours by name, enabling controls inside containers, numeric and
// masked edits, tab visibility, the log's styles, buttons closing modal forms, the hourglass.
#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/modal.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/user_hands.h"

using korva::test::UiTest;

TEST(Colors, NamesHexAndNumbers) {
    struct Case {
        const char* text;
        QColor expected;
    };
    const Case cases[] = {
        {"clWindow", QColor(255, 255, 255)},  {"clWindowText", QColor(0, 0, 0)},
        {"clNavy", QColor(0, 0, 128)},        {"$00AEFFFF", QColor(0xFF, 0xFF, 0xAE)},
        {"$808080", QColor(128, 128, 128)},   {"255", QColor(255, 0, 0)},
        {"clbtnface", QColor(240, 240, 240)},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::stringToColor(c.text), c.expected) << c.text;
    EXPECT_THROW(ui::stringToColor("clNada"), std::runtime_error);
    EXPECT_EQ(ui::hexParaCor("0A246A"), QColor(10, 36, 106));
    EXPECT_EQ(ui::colorToInt(QColor(10, 36, 106)), 10 + 36 * 256 + 106 * 65536);
    EXPECT_THROW(ui::hexParaCor("0AZZ6A"), std::runtime_error);
}

TEST_F(UiTest, HabilitaControlesWalksContainers) {
    ui::Form f;
    auto* panel = new ui::Panel(&f, "Panel1");
    auto* group = new ui::GroupBox(panel, "GroupBox1", "Dados");
    auto* edit = new ui::Edit(group, "Edit1");
    auto* mask = new ui::MaskEdit(group, "MaskEdit1", "!99/99/9999;1;_");
    auto* check = new ui::CheckBox(panel, "CheckBox1", "Ativo");
    auto* button = new ui::SpeedButton(panel, "B_Grava", "&Grava");
    auto* combo = new ui::ComboBox(panel, "ComboBox1");
    auto* label = new ui::Label(panel, "Label1", "Nome");
    ui::habilitaControles(panel, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(mask->isEnabled());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(combo->isEnabled());  // not among the switched kinds
    EXPECT_TRUE(label->isEnabled());
    ui::habilitaControles(panel, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(mask->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    // Disabling a panel disables what is inside it.
    panel->setEnabled(false);
    EXPECT_FALSE(edit->isEnabled());
}

TEST_F(UiTest, EditsKeepTheirRules) {
    ui::Form f;
    auto* edit = new ui::Edit(&f, "Edit1");
    edit->setMaxLength(5);
    edit->setCharCase(ui::CharCase::Upper);
    edit->setText("abcdefg");
    EXPECT_EQ(edit->text(), "ABCDE");
    edit->setMaxLength(0);
    EXPECT_EQ(edit->maxLength(), 0);

    auto* valor = new ui::NumericEdit(&f, "CE_Valor");
    valor->setDisplayFormat(",0.00;-,0.00");
    valor->setValue(1234.5);
    EXPECT_EQ(valor->text(), "1.234,50");
    valor->setValue(-0.5);
    EXPECT_EQ(valor->text(), "-0,50");
    valor->setText("98,7");
    valor->updateRecord();
    EXPECT_DOUBLE_EQ(valor->value(), 98.7);
    valor->setText("abc");
    EXPECT_THROW(valor->updateRecord(), std::runtime_error);

    EXPECT_EQ(ui::MaskEdit::toQtMask("!99/99/9999;1;_"), "00/00/0000;_");
    EXPECT_EQ(ui::MaskEdit::toQtMask("aaa 9a99;0;_"), "nnn 0n00;_");
    auto* placa = new ui::MaskEdit(&f, "ME_Placa", "aaa 9a99;0;_");
    placa->setText("ABC1D23");
    EXPECT_EQ(placa->value(), "ABC1D23");
    auto* data = new ui::MaskEdit(&f, "ME_Data", "!99/99/9999;1;_");
    EXPECT_EQ(data->value(), "");
    data->setText("01022024");
    EXPECT_EQ(data->value(), "01/02/2024");
}

// A date box left with a text that is no date keeps the focus and says why; an empty or a real date leaves.
// A memo takes no more than its limit and says so once.
TEST_F(UiTest, ADateBoxRefusesWhatIsNoDateAndAMemoSaysWhereItStops) {
    ui::Form f;
    auto* column = new QVBoxLayout(&f);
    auto* data = ui::labelled(ui::addRow(column), "Período", new ui::DateEdit(&f, "ME_Inicio"));
    auto* memo = ui::labelled(ui::addRow(column), "Observação", new ui::Memo(&f, "M_Obs"));
    memo->setMaxLength(10);
    auto* depois = ui::labelledEdit(ui::addRow(column), &f, "E_Depois", "Depois");
    f.show();
    QApplication::setActiveWindow(&f);
    struct Case {
        const char* typed;
        bool leaves;
    };
    for (const Case& c : {Case{"31022026", false}, Case{"0102", false}, Case{"", true}, Case{"28022026", true}}) {
        SCOPED_TRACE(c.typed);
        if (!c.leaves) prompts->answer(ui::mrOk, "Valor inválido em Período");
        EXPECT_EQ(korva::test::type(data, c.typed), c.leaves);
        EXPECT_EQ(QApplication::focusWidget() == data, !c.leaves);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
    }
    EXPECT_EQ(data->date(), QDate(2026, 2, 28));

    prompts->answer(ui::mrOk, "O campo Observação comporta no máximo 10 caracteres");
    EXPECT_TRUE(korva::test::type(memo, "abcdefghijklmn"));
    EXPECT_EQ(memo->text(), "abcdefghij");
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(QApplication::focusWidget(), depois);
}

// Tab goes as the window shows its controls, also when a row was filled after the rows under it, and
// passes by the tab bar's scroll arrows.
TEST_F(UiTest, TabFollowsTheLayoutAndPassesByTheTabArrows) {
    ui::Form f(nullptr, "F_Ordem");
    auto* column = new QVBoxLayout(&f);
    auto* primeira = ui::addRow(column);
    auto* segunda = ui::addRow(column);
    auto* paginas = new ui::PageControl(&f, "PageControl1");
    column->addWidget(paginas);
    for (int i = 0; i < 12; ++i) paginas->addPage(QString("TabSheet%1").arg(i), QString("Página número %1").arg(i));
    auto* naPagina = ui::labelledEdit(new QHBoxLayout(paginas->page(0)), &f, "E_Pagina", "Na página");
    ui::labelledEdit(segunda, &f, "E_Segunda", "Segunda");
    // Made last, shown first: the first row's fields.
    ui::labelledEdit(primeira, &f, "E_Um", "Um");
    ui::labelledEdit(primeira, &f, "E_Dois", "Dois");
    (void)naPagina;
    ui::tabInVisualOrder(&f);
    f.resize(300, 300);
    f.show();
    const QStringList paradas = korva::test::tabStops(f, "E_Um");
    EXPECT_EQ(paradas, (QStringList{"E_Um", "E_Dois", "E_Segunda", "PageControl1", "E_Pagina"}));
    // Pressed, Tab goes that way and from the page's last field round to the first one, not back to the tab bar
    // (the page control itself hands the focus to its bar wherever it stands in the chain).
    QApplication::setActiveWindow(&f);
    f.findChild<QWidget*>("E_Um")->setFocus();
    QStringList pressionadas;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        pressionadas << (qobject_cast<QTabBar*>(w) ? w->parentWidget()->objectName() : w->objectName());
    }
    EXPECT_EQ(pressionadas, (QStringList{"E_Dois", "E_Segunda", "PageControl1", "E_Pagina", "E_Um"}));

    // A box made read-only looks it, until it takes typing again.
    auto* dois = f.findChild<ui::Edit*>("E_Dois");
    const QColor editavel = dois->palette().color(QPalette::Base);
    dois->setReadOnly(true);
    EXPECT_EQ(dois->palette().color(QPalette::Base), dois->palette().color(QPalette::Window));
    dois->setReadOnly(false);
    EXPECT_EQ(dois->palette().color(QPalette::Base), editavel);
    EXPECT_EQ(korva::test::tabStops(f, "E_Um"), paradas);
}

TEST_F(UiTest, PageControlHidesTabsApartFromTheActivePage) {
    ui::Form f;
    auto* pages = new ui::PageControl(&f, "PageControl1");
    auto* a = pages->addPage("TS_Dados", "Dados");
    auto* b = pages->addPage("TS_Itens", "Itens");
    b->setTabVisible(false);
    pages->setActivePage(b);
    EXPECT_EQ(pages->activePage(), b);
    EXPECT_FALSE(b->tabVisible());
    EXPECT_TRUE(a->tabVisible());
    b->setCaption("Itens da Nota");
    EXPECT_EQ(ui::caption(b), "Itens da Nota");
    EXPECT_EQ(f.findChild<QWidget*>("TS_Itens"), b);
}

// With its last tabs hidden, the right arrow still walks the bar until the last shown tab is in view.
TEST_F(UiTest, TabArrowsReachTheLastShownTabWhenTheLastTabsAreHidden) {
    ui::Form f(nullptr, "F_Abas");
    auto* column = new QVBoxLayout(&f);
    auto* paginas = new ui::PageControl(&f, "PageControl1");
    column->addWidget(paginas);
    for (int i = 0; i < 12; ++i) paginas->addPage(QString("TabSheet%1").arg(i), QString("Página número %1").arg(i));
    for (int i = 9; i < 12; ++i) paginas->page(i)->setTabVisible(false);
    f.resize(320, 200);
    f.show();
    QTabBar* bar = paginas->tabBar();
    auto* direita = bar->findChild<QToolButton*>("ScrollRightButton");
    auto* esquerda = bar->findChild<QToolButton*>("ScrollLeftButton");
    ASSERT_TRUE(direita && esquerda);
    ASSERT_TRUE(direita->isVisible());
    const auto ultimaVisivel = [&] { return bar->tabRect(8).right() < std::min(direita->x(), esquerda->x()); };
    for (int cliques = 0; !ultimaVisivel() && cliques < 12; ++cliques) {
        ASSERT_TRUE(direita->isEnabled()) << "right arrow off after " << cliques << " clicks";
        QTest::mouseClick(direita, Qt::LeftButton);
    }
    EXPECT_TRUE(ultimaVisivel());
    EXPECT_FALSE(direita->isEnabled());
    EXPECT_TRUE(korva::test::pickTab(paginas->page(8)));
    EXPECT_EQ(paginas->activePage(), paginas->page(8));
}

TEST_F(UiTest, LogLinesKeepTheirStyles) {
    ui::Form f;
    auto* log = new ui::LogView(&f, "RE_Log");
    log->addProgress("Gerando nota 1");
    log->addError("Falha na nota 2");
    log->addConfirmation("Nota 3 autorizada");
    EXPECT_EQ(log->lines(), QStringList({"Gerando nota 1", "Falha na nota 2", "Nota 3 autorizada"}));
    struct Case {
        int block;
        QColor color;
        bool bold;
    };
    const Case cases[] = {{0, Qt::black, false}, {1, Qt::red, true}, {2, QColor(0, 128, 0), false}};
    for (const Case& c : cases) {
        const QTextCharFormat fmt = log->document()->findBlockByNumber(c.block).begin().fragment().charFormat();
        EXPECT_EQ(fmt.foreground().color(), c.color) << c.block;
        EXPECT_EQ(fmt.fontWeight() == QFont::Bold, c.bold) << c.block;
    }
}

TEST_F(UiTest, ButtonModalResultTimerAndHourglass) {
    ui::Form f(nullptr, "F_Confirma");
    auto* ok = new ui::Button(&f, "B_OK", "&OK");
    ok->modalResult = ui::mrOk;
    int clicks = 0;
    ok->onClick = [&](QObject*) { ++clicks; };
    ui::ModalDriver driver;
    driver.on("F_Confirma", [&](ui::Form&) {
        EXPECT_TRUE(korva::test::press(ok));
        return int(ui::mrNone);
    });
    EXPECT_EQ(f.showModal(), ui::mrOk);
    EXPECT_EQ(clicks, 1);

    auto* timer = new ui::Timer(&f, "Timer1", 180000, true);
    int fired = 0;
    timer->onTimer = [&](QObject*) {
        ++fired;
        timer->setEnabled(false);
    };
    timer->fire();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->enabled());

    try {
        ui::HourglassCursor wait;
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
        throw std::runtime_error("falha");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Layout, ACaptionIsShownAndHiddenWithItsField) {
    QWidget janela;
    auto* linha = new QHBoxLayout(&janela);
    ui::Edit* campo = ui::labelledEdit(linha, &janela, "Campo", "Valor");
    QLabel* legenda = janela.findChild<QLabel*>();
    ASSERT_NE(legenda, nullptr);
    janela.show();
    EXPECT_TRUE(legenda->isVisible());
    campo->setVisible(false);
    EXPECT_FALSE(legenda->isVisible()) << "a hidden field leaves no caption alone";
    campo->setVisible(true);
    EXPECT_TRUE(legenda->isVisible());
    // Hiding the window is not hiding the field: the caption comes back with the window.
    janela.hide();
    janela.show();
    EXPECT_TRUE(legenda->isVisible());
}
