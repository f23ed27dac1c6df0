// The receivables list: which titles each status combination lists, a user who sees only his own titles, one
// title by key and an empty list, the comma-separated export, the printed list and the approval report.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QTest>
#include <sqlite3.h>

#include "framework/preview.h"
#include "platform/report/document.h"
#include "platform/report/render.h"
#include "platform/report/text_metrics.h"
#include "platform/ui/grid_bands.h"
#include "platform/ui/grids.h"
#include "tests/platform/fiscal/pdf_text.h"
#include "tests/finance/receivables/titulo_receber_fixture.h"
#include "tests/support/painted.h"

namespace receber_test {

TEST_F(Receber, StatusCombinationsFollowTheTable) {
    // Today is the server's: 5001 is due on 01/04/2026 and 7002 on 01/10/2026 (both overdue now), 7003 is settled,
    // 7001 and 7004 fall due in 2027.
    const QDate hoje = DataHoraServidor().date();
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = :D WHERE SEQUENCIAL_TITULO_RECEBER IN (5001, 7002)",
         {{"D", QDateTime(hoje.addDays(-10), QTime(0, 0))}});
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = :D WHERE SEQUENCIAL_TITULO_RECEBER IN (5002, 5003, 7001, 7004)",
         {{"D", QDateTime(hoje.addDays(10), QTime(0, 0))}});
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = :D WHERE SEQUENCIAL_TITULO_RECEBER = 7003",
         {{"D", QDateTime(hoje.addDays(-30), QTime(0, 0))}});
    // The demo user also sees company 11, whose invoiced notes left three titles due in 2026 (overdue).
    const QList<int> frig{58011, 58012, 58013};
    struct Caso {
        const char *aberto, *liquidado, *vencido;
        QList<int> esperado;
    } casos[] = {
        {"S", "N", "N", {5002, 5003, 7001, 7004}},
        {"S", "S", "N", {5002, 5003, 7001, 7003, 7004}},
        {"S", "N", "S", QList<int>{5001, 5002, 5003, 7001, 7002, 7004} + frig},
        {"N", "S", "N", {7003}},
        {"N", "S", "S", QList<int>{5001, 7002, 7003} + frig},
        {"N", "N", "S", QList<int>{5001, 7002} + frig},
        {"S", "S", "S", QList<int>{5001, 5002, 5003, 7001, 7002, 7003, 7004} + frig},
    };
    for (const Caso& k : casos) {
        lista(0, k.aberto, k.liquidado, k.vencido);
        EXPECT_EQ(chaves(), k.esperado) << k.aberto << k.liquidado << k.vencido;
    }
    // One key lists that title whatever the flags; -1 lists nothing.
    lista(7003, "S", "N", "N");
    EXPECT_EQ(chaves(), QList<int>{7003});
    lista(-1);
    EXPECT_TRUE(chaves().isEmpty());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

namespace {
int g_instrucoes = 0;
int contaInstrucao(unsigned, void*, void*, void*) {
    ++g_instrucoes;
    return 0;
}
}  // namespace

// Settled titles are drawn black, overdue ones red and the others blue, from the server's day the session keeps:
// painting the list runs no statement, however many cells it draws. A negative amount reads with the currency.
TEST_F(Receber, EachTitleIsPaintedInItsSituationsColourWithoutAskingTheDatabase) {
    const QDate hoje = db::serverToday();
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = :D WHERE SEQUENCIAL_TITULO_RECEBER = 7002",
         {{"D", QDateTime(hoje.addDays(-1), QTime(0, 0))}});
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = :D WHERE SEQUENCIAL_TITULO_RECEBER = 7001",
         {{"D", QDateTime(hoje, QTime(0, 0))}});
    // A credit title (the demo has none): its value below zero.
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = -1250.5 WHERE SEQUENCIAL_TITULO_RECEBER = 7004");
    TF_Titulo_Receber_Novo& l = lista(0);
    ui::GridView& g = *l.view_TituloReceber;
    const int chave = g.columnOfField("CHAVE");
    auto linha = [&](int titulo) {
        for (int i = 0; i < g.displayedRowCount(); ++i)
            if (g.displayedValue(i, chave).toInt() == titulo) return i;
        return -1;
    };
    // The current row is drawn white on navy: the row of a title not looked at is made current.
    ASSERT_TRUE(hands::clickRow(&g, linha(5002)));
    g.viewport()->grab();  // the rows on screen read once
    const struct {
        int titulo;
        QColor cor;
    } casos[] = {{7003, Qt::black}, {7002, Qt::red}, {7001, Qt::blue}};
    sqlite3* h = c().handle();
    g_instrucoes = 0;
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT, contaInstrucao, nullptr);
    for (const auto& k : casos) {
        const int i = linha(k.titulo);
        ASSERT_GE(i, 0) << k.titulo;
        EXPECT_GT(hands::pixelsInRow(g, i, k.cor), 0) << k.titulo;
        // Black also draws the mark's box: only the two text colours exclude each other.
        for (const QColor& outra : {QColor(Qt::red), QColor(Qt::blue)})
            if (outra != k.cor) EXPECT_EQ(hands::pixelsInRow(g, i, outra), 0) << k.titulo << " " << outra.name().toStdString();
    }
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    EXPECT_EQ(g_instrucoes, 0);
    EXPECT_EQ(g.displayedText(linha(7004), g.columnOfField("VALOR")), QString::fromUtf8("-R$ 1.250,50"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Over the titles, bands group the slip's, the collection's and the sales order's columns; the band row sits
// above the titles and leaves them whole.
TEST_F(Receber, TheSlipCollectionAndSalesOrderColumnsLieUnderTheirBands) {
    TF_Titulo_Receber_Novo& l = lista(0);
    ui::GridView& g = *l.view_TituloReceber;
    const struct {
        const char* campo;
        const char* banda;
    } casos[] = {{"CODIGO_EMPRESA", ""},           {"VALOR", ""},
                 {"check", "Boleto"},              {"GERADO", "Boleto"},
                 {"DESCRICAO_ESPECIE_COBRANCA", "Boleto"}, {"DESCRICAO_SITUACAO_COBRANCA", "Situação de Cobrança"},
                 {"VALOR_CANCELADO", ""},          {"SEQUENCIAL_BORDERO", ""},
                 {"NUMERO_ORDEM_VENDA", "Ordem Venda"}, {"NUMERO_REFERENCIA_CLIENTE", "Ordem Venda"}};
    for (const auto& k : casos) {
        const int c = g.columnOfField(k.campo);
        ASSERT_GE(c, 0) << k.campo;
        EXPECT_EQ(ui::gridBandOf(g, c), QString::fromUtf8(k.banda)) << k.campo;
    }
    // The band row lies above the titles: the header holds both, and each title keeps a title's height.
    QHeaderView* h = g.horizontalHeader();
    EXPECT_GT(ui::gridBandHeight(g), 0);
    EXPECT_GE(h->height(), ui::gridBandHeight(g) + h->fontMetrics().height());
    // A click on a band sorts nothing; a click on a title below it orders the list by that column.
    const int numero = g.columnOfField("NUMERO_TITULO");
    const int x = h->sectionViewportPosition(numero) + h->sectionSize(numero) / 2;
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, ui::gridBandHeight(g) / 2));
    EXPECT_FALSE(l.Q_Titulo_Receber->sql().text().contains("ORDER BY NUMERO_TITULO"));
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(x, (ui::gridBandHeight(g) + h->height()) / 2));
    EXPECT_TRUE(l.Q_Titulo_Receber->sql().text().contains("ORDER BY NUMERO_TITULO ASC"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Receber, AUserWithoutTheRightSeesOnlyTheTitlesHeCreated) {
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET USUARIO_CRIACAO = 'FISCAL' WHERE SEQUENCIAL_TITULO_RECEBER <> 7001");
    for (const char* regra : {"UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_RECEBER = 0 WHERE USERNAME = 'FATURISTA'",
                              "DELETE FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = 'FATURISTA'"}) {
        exec(regra);
        lista(0);
        EXPECT_EQ(chaves(), QList<int>{7001}) << regra;
    }
}

TEST_F(Receber, TheFilterSwitchTakesTheSortingFromTheServerToTheGrid) {
    TF_Titulo_Receber_Novo& l = lista(0);
    hands::tick(l.CheckBox2);
    hands::tick(l.CheckBox3);
    ui::GridView& g = *l.view_TituloReceber;
    const int numero = g.columnOfField("NUMERO_TITULO");
    ASSERT_GE(numero, 0);
    const auto exibidos = [&] {
        QStringList r;
        for (int i = 0; i < g.displayedRowCount(); ++i) r << g.displayedText(i, numero);
        return r;
    };
    // Off (grid mode): a click on the title orders the query on the server; no filter row.
    hands::press(l.B_Pesquisa);
    EXPECT_FALSE(g.filterRowVisible());
    g.sortBy(numero, Qt::DescendingOrder);
    EXPECT_TRUE(l.Q_Titulo_Receber->sql().text().contains("ORDER BY NUMERO_TITULO DESC"));
    QStringList esperado = exibidos();
    QStringList ordenado = esperado;
    std::sort(ordenado.begin(), ordenado.end(), std::greater<>());
    EXPECT_EQ(esperado, ordenado);
    // On: the search brings the designed text back and the grid sorts the rows it holds, the query unchanged.
    hands::tick(l.ToggleSwitchFiltros);
    hands::press(l.B_Pesquisa);
    const QString texto = l.Q_Titulo_Receber->sql().text();
    g.sortBy(numero, Qt::AscendingOrder);
    EXPECT_EQ(l.Q_Titulo_Receber->sql().text(), texto);
    EXPECT_FALSE(texto.contains("ORDER BY NUMERO_TITULO ASC"));
    std::sort(ordenado.begin(), ordenado.end());
    EXPECT_EQ(exibidos(), ordenado);
    // On, the grid also filters the rows it holds: a number typed under the title leaves only its titles; off
    // again, the filter row goes and every title is back.
    ASSERT_TRUE(g.filterRowVisible());
    const QString um = ordenado.value(0);
    g.setColumnFilter(numero, um);
    for (const QString& n : exibidos()) EXPECT_TRUE(n.contains(um)) << n.toStdString();
    EXPECT_LT(exibidos().size(), ordenado.size());
    hands::tick(l.ToggleSwitchFiltros, false);
    hands::press(l.B_Pesquisa);
    EXPECT_FALSE(g.filterRowVisible());
    EXPECT_EQ(exibidos().size(), ordenado.size());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The search button shows its F9, and its letter is its own: Alt+P reaches it, not a caption beside a box.
TEST_F(Receber, TheSearchButtonShowsItsKeys) {
    TF_Titulo_Receber_Novo& l = lista(0);
    EXPECT_TRUE(l.B_Pesquisa->text().contains("F9"));
    EXPECT_EQ(hands::altLetter(l.B_Pesquisa->text()), QChar('p'));
    EXPECT_EQ(hands::altLetters(l).value(QChar('p')), 1);
}

TEST_F(Receber, SearchBindsTheValueAndTakesOnlyListedOperators) {
    TF_Titulo_Receber_Novo& l = lista(0);
    hands::tick(l.CheckBox2);
    hands::tick(l.CheckBox3);
    hands::choose(l.ComboBox1, "Favorecido");
    hands::type(l.Word_Search, "pantanal' OR '1'='1");
    hands::press(l.B_Pesquisa);
    EXPECT_TRUE(chaves().isEmpty());
    // LIKE compares case-sensitively: the exact option keeps the typed case.
    hands::tick(l.RadioIdentico);
    hands::type(l.Word_Search, "Pantanal");
    hands::press(l.B_Pesquisa);
    // Company 11's three titles (the demo user sees that company too) are the same client's.
    EXPECT_EQ(chaves(), (QList<int>{5001, 5002, 5003, 7001, 7003, 7004, 58011, 58012, 58013}));
    // "Boleto Gerado" with "nao" becomes "Não" and matches titles without a slip.
    hands::choose(l.ComboBox1, "Boleto Gerado");
    hands::type(l.Word_Search, "nao");
    hands::press(l.B_Pesquisa);
    EXPECT_EQ(l.Word_Search->text(), "Não");
    EXPECT_EQ(chaves().size(), 10);
    // A number or a date field given a text that is neither: refused in Portuguese, the text kept to correct.
    for (const char* campo : {"Valor", "Data Vencimento"}) {
        SCOPED_TRACE(campo);
        hands::choose(l.ComboBox1, campo);
        hands::type(l.Word_Search, "abc");
        hands::press(l.B_Pesquisa);
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros[0].startsWith(QString::fromUtf8("Valor inválido em Conteúdo: abc"))) << erros[0].toStdString();
        erros.clear();
        EXPECT_EQ(l.Word_Search->text(), "abc");
    }
    // An operator outside the list never reaches the text (no user can add one: the search is run directly).
    l.ComboBox2->addItem("= 0 OR 1 =");
    l.ComboBox2->setItemIndex(l.ComboBox2->count() - 1);
    EXPECT_THROW(l.B_PesquisaClick(), std::runtime_error);
}

// A minimal RFC 4180 reader: fields split at commas outside quotes, "" inside quotes is one quote.
QStringList leCsv(const QString& linha) {
    QStringList campos;
    QString atual;
    bool aspas = false;
    for (int i = 0; i < linha.size(); ++i) {
        const QChar ch = linha[i];
        if (aspas) {
            if (ch == '"' && i + 1 < linha.size() && linha[i + 1] == '"') atual += '"', ++i;
            else if (ch == '"') aspas = false;
            else atual += ch;
        } else if (ch == '"') {
            aspas = true;
        } else if (ch == ',') {
            campos << atual;
            atual.clear();
        } else {
            atual += ch;
        }
    }
    campos << atual;
    return campos;
}

TEST_F(Receber, ExportQuotesFieldsAndAddsTheExtensionOnlyWhenMissing) {
    exec("UPDATE KORVA_FIN.CLIENTE SET RAZAO_SOCIAL = 'Açougue \"Boi Bom\", Filial' WHERE CODIGO_CLIENTE = 201");
    QTemporaryDir dir;
    TF_Titulo_Receber_Novo& l = lista(7002);
    l.Q_Titulo_Receber->first();
    for (const QString& nome : {dir.filePath("titulos"), dir.filePath("titulos2.csv")}) {
        prompts->answerFile(ui::PromptType::SaveFile, nome);  // a new file's name, as a save dialog takes
        prompts->answer(ui::mrOk, "Arquivo gerado");
        hands::press(l.b_exportar);
    }
    EXPECT_TRUE(QFile::exists(dir.filePath("titulos.csv")));
    EXPECT_TRUE(QFile::exists(dir.filePath("titulos2.csv")));
    EXPECT_FALSE(QFile::exists(dir.filePath("titulos2.csv.csv")));
    QFile f(dir.filePath("titulos2.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QStringDecoder ansi("Windows-1252");
    const QStringList linhas = QString(ansi(bytes)).split("\r\n");
    ASSERT_GE(linhas.size(), 4);
    EXPECT_TRUE(linhas[0].startsWith("Empresa ,Chave ,Espécie ,"));
    const QStringList campos = leCsv(linhas[2]);
    ASSERT_GE(campos.size(), 14);
    EXPECT_EQ(campos[1], "7002");
    EXPECT_EQ(campos[4], "Açougue \"Boi Bom\", Filial");
    EXPECT_EQ(campos[10], "420.50");
    EXPECT_EQ(linhas[3], "DEPOSITO EM CONTA");
    // Cancelled and empty names are refused without a file.
    prompts->answerFile(ui::PromptType::SaveFile, QString());
    hands::press(l.b_exportar);
}

// The printed list, as "Imprime" previews it: every title, value and total is printed whole inside its
// own column, so no two columns run into each other.
TEST_F(Receber, ThePrintedListKeepsEachTextInsideItsColumn) {
    TF_Titulo_Receber_Novo& l = lista(0, "S", "S", "S");
    ui::ModalDriver driver;
    std::optional<report::Document> doc;
    driver.on("F_Preview", [&](ui::Form& f) {
        doc = static_cast<TF_Preview&>(f).ppViewer1->document();
        return int(ui::mrOk);
    });
    hands::press(l.B_Print);
    ASSERT_TRUE(doc && doc->pageCount() >= 1);
    static const QRegularExpression coluna("^[hds]\\d+$");
    int colunas = 0;
    for (int p = 0; p < doc->pageCount(); ++p)
        for (const report::Item& i : doc->page(p).items) {
            if (i.kind != report::ItemKind::Text || !coluna.match(i.name).hasMatch() || i.text.isEmpty()) continue;
            ++colunas;
            for (const QString& linha : i.text.split('\n'))
                EXPECT_LE(report::textWidthMm(linha, i.font), i.rect.width()) << i.name.toStdString() << " " << linha.toStdString();
        }
    EXPECT_GT(colunas, 10);  // titles, rows and totals were measured
}

TEST_F(Receber, TheListReportSumsTheValuesAndTheApprovalPdfIsStored) {
    TF_Titulo_Receber_Novo& l = lista(0, "S", "N", "S");
    const report::Document doc = l.RelatorioListagem();
    ASSERT_GE(doc.pageCount(), 1);
    EXPECT_FALSE(doc.findTextContaining("Listagem de Títulos a Receber").empty());
    EXPECT_FALSE(doc.findText("Total").empty());
    // 1500.25 x 3 + 850 + 420.50 + 1200, and company 11's three overdue titles of 900
    EXPECT_FALSE(doc.findText("9.671,25").empty());
    QTemporaryDir pasta;
    report::renderPdf(doc, pasta.filePath("listagem.pdf"));
    const QString texto = samples::pdfText(pasta.filePath("listagem.pdf"));
    if (!texto.isEmpty()) {
        EXPECT_TRUE(texto.contains("Listagem de Títulos a Receber"));
        EXPECT_TRUE(texto.contains("9.671,25"));
    }
    const QString antes = QDir::currentPath();
    const QStringList arquivosAntes = QDir(antes).entryList({"*.PDF"});
    l.GeraRelatorio(1, DataHoraServidor(), 7001);
    l.GeraRelatorio(1, DataHoraServidor(), 7001);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = 7001").toInt(), 1);
    EXPECT_TRUE(valor("SELECT NOME_RELATORIO FROM KORVA_FIN.TITULO_RECEBER_ANEXO").toString().startsWith("TR7001_"));
    const QByteArray pdf = valor("SELECT RELATORIO_APROVACAO FROM KORVA_FIN.TITULO_RECEBER_ANEXO").toByteArray();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(QDir(antes).entryList({"*.PDF"}), arquivosAntes);
    const report::Document titulo = l.RelatorioTitulo(DataHoraServidor(), 7001);
    EXPECT_FALSE(titulo.findText("M100/1").empty());
    EXPECT_FALSE(titulo.findTextContaining("Usuário: FATURISTA").empty());
}

}  // namespace receber_test

namespace receber_test {

TEST_F(Receber, EachRowsQuotesAndBalancesAreTheRoutinesValues) {
    // Overdue titles with fine, interest and a part paid; one in dollars issued on a day with a rate and one on a
    // day without; one with a cancellation write-off.
    const QDate hoje = DataHoraServidor().date();
    const QDateTime hojeDt(hoje, QTime(0, 0));
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = :D, VALOR_PAGO = 100.37 WHERE SEQUENCIAL_TITULO_RECEBER "
         "IN (5001, 7002, 7004)",
         {{"D", QDateTime(hoje.addDays(-13), QTime(0, 0))}});
    // 7002 in dollars issued today, past noon (the demo has today's rate); 7001 in dollars on a day without one.
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2, ORIGEM = 'D' WHERE SEQUENCIAL_TITULO_RECEBER IN (7002, 7001)");
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_EMISSAO = :D WHERE SEQUENCIAL_TITULO_RECEBER = 7002",
         {{"D", QDateTime(hoje, QTime(15, 30))}});
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_EMISSAO = :D WHERE SEQUENCIAL_TITULO_RECEBER = 7001",
         {{"D", QDateTime(hoje.addDays(-3), QTime(0, 0))}});
    exec("INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, DATA, "
         "CODIGO_TIPO_BAIXA, VALOR_LIQUIDO) VALUES (990001, 7004, :D, 43, 12.5)",
         {{"D", hojeDt}});
    for (const char* metodo : {"METODO_A", "METODO_C"}) {
        exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_MORA = :M, CALCULO_MULTA = :M", {{"M", metodo}});
        TF_Titulo_Receber_Novo& l = lista(0);
        db::Query& q = *l.Q_Titulo_Receber;
        q.close();
        q.paramByName("HOJE").setValue(hojeDt);
        q.open();
        int linhas = 0;
        for (q.first(); !q.eof(); q.next(), ++linhas) {
            const QVariant s = q.fieldByName("CHAVE").value();
            const QVariant emissao = q.fieldByName("DATA_EMISSAO").value();
            const auto rotina = [&](const char* chamada) {
                return valor(QStringLiteral("SELECT %1 FROM DUAL").arg(chamada),
                             {{"S", s}, {"H", hojeDt}, {"I", q.fieldByName("CODIGO_INDICE").value()}, {"E", emissao}});
            };
            const std::string k = s.toString().toStdString() + " " + metodo;
            const double cotacaoEmissao = rotina("KORVA_FIN.VALOR_INDICE(:I, :E)").toDouble();
            EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_ABERTO").asFloat(),
                             rotina("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(:S)").toDouble()) << k;
            EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_ATUALIZADO").asFloat(),
                             rotina("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(:S, :H)").toDouble()) << k;
            if (cotacaoEmissao != 0)
                EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_ATUALIZADO_DOLAR").asFloat(),
                                 rotina("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(:S, :H)").toDouble() / cotacaoEmissao)
                    << k;
            else
                EXPECT_TRUE(q.fieldByName("VALOR_ATUALIZADO_DOLAR").isNull()) << k;
            EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_CANCELADO").asFloat(),
                             rotina("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(:S)").toDouble()) << k;
            EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_RECEBIDO_GRID").asFloat(),
                             rotina("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(:S, :H, :I)").toDouble()) << k;
            if (q.fieldByName("ORIGEM").asString() != "F") {
                EXPECT_EQ(q.fieldByName("VALOR_CAMBIO").isNull(), rotina("KORVA_FIN.VALOR_INDICE(:I, :E)").isNull()) << k;
                EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_CAMBIO").asFloat(), cotacaoEmissao) << k;
            }
            // The quotes as their columns write them (a title of a day without a rate has no text).
            EXPECT_EQ(q.fieldByName("COTACAO_DIA").asString(),
                      rotina("TO_CHAR(:H, 'DD/MM/YYYY') || ' - ' || TO_CHAR(KORVA_FIN.VALOR_INDICE(:I, :H), "
                             "'FM9990D00000')").toString()) << k;
            EXPECT_EQ(q.fieldByName("COTACAO_EMISSAO").asString(),
                      rotina("TO_CHAR(:E, 'DD/MM/YYYY') || ' - ' || TO_CHAR(KORVA_FIN.VALOR_INDICE(:I, :E), "
                             "'FM9990D00000')").toString()) << k;
            EXPECT_DOUBLE_EQ(q.fieldByName("COTACAO_HOJE").asFloat(),
                             rotina("NVL(NULLIF(KORVA_FIN.VALOR_INDICE(:I, :H), 0), "
                                    "KORVA_FIN.VALOR_INDICE(:I, TRUNC(SYSDATE - 1)))")
                                 .toDouble())
                << k;
        }
        EXPECT_GE(linhas, 7) << metodo;
    }
    // The figures the rows are checked against are the ones the fixture sets up.
    EXPECT_DOUBLE_EQ(valor("SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(7004) FROM DUAL").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(valor("SELECT KORVA_FIN.VALOR_INDICE(2, :H) FROM DUAL", {{"H", hojeDt}}).toDouble(), 5.25);
    EXPECT_TRUE(valor("SELECT KORVA_FIN.VALOR_INDICE(2, :H) FROM DUAL", {{"H", QDateTime(hoje.addDays(-3), QTime(0, 0))}})
                    .isNull());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace receber_test

namespace receber_test {

// The columns read from the title's note and its return and from the title's slips, as a search lists them:
// the return note of the highest number with its species and series, only for a note that was returned; a
// slip "Gerado" only when the title has a slip and no inconsistency.
TEST_F(Receber, TheReturnNoteAndTheSlipColumnsOfEachListedTitle) {
    exec("INSERT INTO KORVA_MAT.NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_SAIDA) VALUES (9001)");
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET NUMERO_NOTA = 10, ESPECIE = 'NFE', SERIE = '1' "
         "WHERE SEQUENCIAL_NOTA_ENTRADA = 67301");
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET NUMERO_NOTA = 20, ESPECIE = 'NF', SERIE = '7' "
         "WHERE SEQUENCIAL_NOTA_ENTRADA = 67302");
    for (int n : {67301, 67302})
        exec("INSERT INTO KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_NOTA_ENTRADA) VALUES (9001, :N)",
             {{"N", n}});
    // 5003 has a slip; 58011 a slip and an inconsistency; 58012 nothing.
    exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER) VALUES (991, 5003)");
    exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER) VALUES (992, 58011)");
    exec("INSERT INTO KORVA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER) "
         "VALUES (993, 58011)");
    TF_Titulo_Receber_Novo& l = lista();
    for (ui::CheckBox* c : {l.CheckBox1, l.CheckBox2, l.CheckBox3}) ASSERT_TRUE(hands::tick(c));
    ASSERT_TRUE(hands::press(l.B_Pesquisa));
    struct Caso {
        int titulo;
        QVariant nota;
        QString especie, serie, gerado;
        int inconsistencias, boletos;
    } casos[] = {{5001, 20, "NF", "7", "Não", 0, 0},
                 {5003, 20, "NF", "7", "Sim", 0, 1},
                 {58011, QVariant(), "", "", "Não", 1, 1},
                 {58012, QVariant(), "", "", "Não", 0, 0}};
    db::Query& q = *l.Q_Titulo_Receber;
    for (const Caso& c : casos) {
        ASSERT_TRUE(q.locate("CHAVE", c.titulo)) << c.titulo;
        EXPECT_EQ(q.fieldByName("NOTA_ENTRADA").isNull(), c.nota.isNull()) << c.titulo;
        EXPECT_EQ(q.fieldByName("NOTA_ENTRADA").asString(), c.nota.toString()) << c.titulo;
        EXPECT_EQ(q.fieldByName("ESPECIE").asString(), c.especie) << c.titulo;
        EXPECT_EQ(q.fieldByName("SERIE").asString(), c.serie) << c.titulo;
        EXPECT_EQ(q.fieldByName("GERADO").asString(), c.gerado) << c.titulo;
        EXPECT_EQ(q.fieldByName("QTDE_INCONSISTENCIAS").asInteger(), c.inconsistencias) << c.titulo;
        EXPECT_EQ(q.fieldByName("QTDE_BOLETOS").asInteger(), c.boletos) << c.titulo;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace receber_test

namespace receber_test {

// Today's quote of each title's index, yesterday's when today's is none or zero, and the day's text; a
// title without an issue day has its dollar balances at today's quote; an index outside the configuration's
// currencies is open at today's quote (none: nothing).
TEST_F(Receber, TodaysQuoteOfEachIndexAndTheDollarBalanceOfATitleWithoutIssueDay) {
    const QDate hoje = DataHoraServidor().date();
    const QDateTime ontem(hoje.addDays(-1), QTime(0, 0));
    // The demo has today's dollar at 5.25; the guarani's is zero today, taken mid-morning.
    for (const auto& [indice, dia, valor] : {std::tuple{2, ontem, 5.1}, std::tuple{43, ontem, 0.0007},
                                             std::tuple{43, QDateTime(hoje, QTime(10, 0)), 0.0}})
        exec("INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (:I, :D, :V)",
             {{"I", indice}, {"D", dia}, {"V", valor}});
    // 7001 in dollars with no issue day, due next month (whatever the day: overdue it would take its fine);
    // 7004 in guaranis, part paid.
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2, DATA_EMISSAO = NULL, VALOR = 1050, VALOR_PAGO = NULL, "
         "DATA_VENCIMENTO = :V, DATA_VENCIMENTO_ORIGINAL = :V WHERE SEQUENCIAL_TITULO_RECEBER = 7001",
         {{"V", QDateTime(hoje.addMonths(1), QTime(0, 0))}});
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 43, VALOR = 1200, VALOR_PAGO = 100.37 "
         "WHERE SEQUENCIAL_TITULO_RECEBER = 7004");
    db::Query& q = *lista(0).Q_Titulo_Receber;  // the list opens at the server's day
    const QString dia = hoje.toString("dd/MM/yyyy") + " - ";
    struct Caso {
        int titulo;
        QVariant cotacaoHoje;
        QString cotacaoDia;
        QVariant atualizado, atualizadoDolar, abertoDolar;
    } casos[] = {{7001, 5.25, dia + "5,25000", 1050, 200, 200},
                 {7004, 0.0007, dia + "0,00000", 0, 1099.63, 1099.63},
                 {5003, QVariant(), dia, QVariant(), QVariant(), QVariant()}};
    for (const Caso& c : casos) {
        ASSERT_TRUE(q.locate("CHAVE", c.titulo)) << c.titulo;
        EXPECT_EQ(q.fieldByName("COTACAO_HOJE").isNull(), c.cotacaoHoje.isNull()) << c.titulo;
        EXPECT_DOUBLE_EQ(q.fieldByName("COTACAO_HOJE").asFloat(), c.cotacaoHoje.toDouble()) << c.titulo;
        EXPECT_EQ(q.fieldByName("COTACAO_DIA").asString(), c.cotacaoDia) << c.titulo;
        if (c.atualizado.isNull()) continue;
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_ATUALIZADO").asFloat(), c.atualizado.toDouble()) << c.titulo;
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_ATUALIZADO_DOLAR").asFloat(), c.atualizadoDolar.toDouble()) << c.titulo;
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_ABERTO_DOLAR").asFloat(), c.abertoDolar.toDouble()) << c.titulo;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace receber_test

namespace receber_test {

// What a listed title's own rows give its columns: only receipts of a cancelling kind are written off (each
// of them summed), every slip and inconsistency is counted, the slip is "Gerado" only with a slip and no
// inconsistency; the net value is the value less what was received, 0 while nothing was.
TEST_F(Receber, EachTitlesWriteOffCountsAndNetValueFollowItsOwnRows) {
    const struct Caso {
        int titulo;
        std::vector<std::pair<int, double>> recebimentos;  // kind (43 cancels), net value
        int boletos, inconsistencias;
        QVariant recebido;
        double cancelado;
        const char* gerado;
        double liquido;
    } casos[] = {
        {5001, {}, 0, 0, QVariant(), 0, "Não", 0},
        {5003, {{43, 12.5}, {41, 30}, {43, 7.25}}, 2, 0, 500, 19.75, "Sim", 1000.25},
        {58011, {{41, 100}}, 1, 3, 900, 0, "Não", 0},
        {58012, {}, 0, 2, 0.25, 0, "Não", 899.75},
    };
    int id = 995000;
    // A receipt of no title: a title without receipts still has nothing written off.
    exec("INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, DATA, CODIGO_TIPO_BAIXA, VALOR_LIQUIDO) "
         "VALUES (:I, SYSDATE, 43, 5)",
         {{"I", ++id}});
    for (const Caso& c : casos) {
        for (const auto& [tipo, valor] : c.recebimentos)
            exec("INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, DATA, "
                 "CODIGO_TIPO_BAIXA, VALOR_LIQUIDO) VALUES (:I, :T, SYSDATE, :K, :V)",
                 {{"I", ++id}, {"T", c.titulo}, {"K", tipo}, {"V", valor}});
        for (int i = 0; i < c.boletos; ++i)
            exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER) "
                 "VALUES (:I, :T)",
                 {{"I", ++id}, {"T", c.titulo}});
        for (int i = 0; i < c.inconsistencias; ++i)
            exec("INSERT INTO KORVA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, "
                 "SEQUENCIAL_TITULO_RECEBER) VALUES (:I, :T)",
                 {{"I", ++id}, {"T", c.titulo}});
        // What was received as the receipts' triggers leave it, set by hand afterwards.
        exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = :R WHERE SEQUENCIAL_TITULO_RECEBER = :T",
             {{"R", c.recebido}, {"T", c.titulo}});
    }
    db::Query& q = *lista(0).Q_Titulo_Receber;
    for (const Caso& c : casos) {
        ASSERT_TRUE(q.locate("CHAVE", c.titulo)) << c.titulo;
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_CANCELADO").asFloat(), c.cancelado) << c.titulo;
        EXPECT_EQ(q.fieldByName("QTDE_BOLETOS").asInteger(), c.boletos) << c.titulo;
        EXPECT_EQ(q.fieldByName("QTDE_INCONSISTENCIAS").asInteger(), c.inconsistencias) << c.titulo;
        EXPECT_EQ(q.fieldByName("GERADO").asString(), QString::fromUtf8(c.gerado)) << c.titulo;
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_LIQUIDO").asFloat(), c.liquido) << c.titulo;
        EXPECT_FALSE(q.fieldByName("VALOR_LIQUIDO").isNull()) << c.titulo;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace receber_test
