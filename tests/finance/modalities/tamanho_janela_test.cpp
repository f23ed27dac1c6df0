// The modality window on the plant's office screen (1366 x 768): every bank page and every sub-page a user
// reaches, by typing the paying bank and picking the sub-page's tab, fits the screen with nothing squeezed
// below what its layout needs. KORVA_SHOTS=<folder> keeps a picture of each page there.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QScreen>

#include "tests/finance/modalities/modalidade_fixture.h"
#include "tests/support/user_hands.h"

namespace modalidade_test {

namespace {

// Every button, choice and tick box the window shows reads its whole caption.
void confereLegendas(QWidget& janela, const QString& onde) {
    for (QAbstractButton* b : janela.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&janela) || b->text().isEmpty()) continue;
        const int precisa = b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&'));
        EXPECT_GE(b->width(), precisa) << onde.toStdString() << ": \"" << b->text().toStdString() << "\" cut";
    }
}

// The window as a user sees it now: within the screen and not smaller than its layout's minimum.
void confereTamanho(ui::Form& janela, const QString& onde) {
    QApplication::processEvents();
    if (qEnvironmentVariableIsSet("KORVA_SHOTS"))
        janela.grab().save(QDir(qEnvironmentVariable("KORVA_SHOTS")).filePath(onde + ".png"));
    const QRect tela = QApplication::primaryScreen()->availableGeometry();
    const QRect g = janela.frameGeometry();
    EXPECT_TRUE(tela.contains(g)) << onde.toStdString() << ": " << g.width() << "x" << g.height() << " at "
                                  << g.x() << "," << g.y();
    const QSize minimo = janela.layout()->totalMinimumSize();
    EXPECT_TRUE(janela.width() >= minimo.width() && janela.height() >= minimo.height())
        << onde.toStdString() << ": " << janela.width() << "x" << janela.height() << ", its layout needs "
        << minimo.width() << "x" << minimo.height();
    confereLegendas(janela, onde);
}

// Each shown tab of the page controls on `pagina`, picked as a user picks it, outer before inner.
void percorreSubPaginas(ui::Form& janela, QWidget* pagina, const QString& onde) {
    for (ui::PageControl* pc : pagina->findChildren<ui::PageControl*>()) {
        if (pc->parentWidget() == nullptr || pc->parentWidget()->parentWidget() == nullptr) continue;
        // Only the page controls lying directly on this page; deeper ones are walked from their own page.
        QWidget* acima = pc->parentWidget();
        while (acima && !qobject_cast<ui::TabSheet*>(acima)) acima = acima->parentWidget();
        if (acima != pagina) continue;
        for (int i = 0; i < pc->pageCount(); ++i) {
            ui::TabSheet* aba = pc->page(i);
            if (!aba->tabVisible()) continue;
            if (!korva::test::pickTab(aba)) continue;
            const QString aqui = onde + "_" + aba->objectName();
            confereTamanho(janela, aqui);
            percorreSubPaginas(janela, aba, aqui);
        }
    }
}

}  // namespace

TEST_F(ModalidadeTest, CadaPaginaDeBancoESubPaginaCabemNaTela) {
    // The banks of the pages the demo plant does not take electronic payments with.
    c().execute(
        "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)"
        " SELECT 41, 'Banrisul', 'r', 'CNAB 240' FROM DUAL UNION ALL SELECT 356, 'Real', 'r', 'CNAB 240' "
        "FROM DUAL"
        " UNION ALL SELECT 399, 'HSBC', 'r', 'CNAB 240' FROM DUAL UNION ALL SELECT 409, 'Unibanco', 'r', "
        "'CNAB 240'"
        " FROM DUAL UNION ALL SELECT 422, 'Safra', 'r', 'CNAB 240' FROM DUAL UNION ALL SELECT 637, 'Sofisa', "
        "'r',"
        " 'CNAB 240' FROM DUAL UNION ALL SELECT 745, 'Citibank', 'r', 'CNAB 240' FROM DUAL");
    const struct {
        int banco;
        const char* leiaute;  // Bradesco's remittance layout, which picks its page
    } bancos[] = {{1, nullptr},   {33, nullptr},  {41, nullptr},  {237, "CNAB 240"}, {237, "CNAB 400"},
                  {341, nullptr}, {356, nullptr}, {399, nullptr}, {409, nullptr},    {422, nullptr},
                  {637, nullptr}, {745, nullptr}, {748, nullptr}, {756, nullptr}};
    QStringList vistas;
    naJanela(8102, [&] {
        ui::Form& janela = w();
        confereTamanho(janela, "inicio");
        for (const auto& b : bancos) {
            if (b.leiaute)
                c().execute("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = :L WHERE CODIGO_BANCO = 237",
                            {{"L", b.leiaute}});
            korva::test::type(w().DBEdit2, "0");
            korva::test::type(w().DBEdit2, QString::number(b.banco));
            ui::TabSheet* pagina = w().PageControl1->activePage();
            EXPECT_TRUE(pagina && pagina->tabVisible()) << b.banco;
            if (!pagina || !pagina->tabVisible()) continue;
            vistas << pagina->objectName();
            confereTamanho(janela, pagina->objectName());
            percorreSubPaginas(janela, pagina, pagina->objectName());
        }
    });
    EXPECT_EQ(vistas.size(), 14);
    EXPECT_EQ(QSet<QString>(vistas.begin(), vistas.end()).size(), 14);  // each bank its own page
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace modalidade_test
