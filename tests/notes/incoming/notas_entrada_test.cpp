// The "Notas Entrada" list: its filters, the ticking of rows, the export and view of documents, the posting
// checks of a note header, the observation texts and the window variable.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <minizip/unzip.h>

#include "edoc/control/controle_tipo_documento.h"
#include "framework/library.h"
#include "notes/incoming/exportar_documentos.h"
#include "platform/db/dates.h"
#include "tests/notes/incoming/notas_entrada_fixture.h"
#include "tests/support/user_hands.h"

namespace notas_entrada_test {

namespace {

QStringList arquivosZip(const QString& caminho) {
    QStringList nomes;
    unzFile z = unzOpen64(QFile::encodeName(caminho).constData());
    if (!z) return nomes;
    for (int r = unzGoToFirstFile(z); r == UNZ_OK; r = unzGoToNextFile(z)) {
        char nome[256];
        unzGetCurrentFileInfo64(z, nullptr, nome, sizeof nome, nullptr, 0, nullptr, 0);
        nomes << QString::fromUtf8(nome);
    }
    unzClose(z);
    nomes.sort();
    return nomes;
}

}  // namespace

TEST_F(NotasEntrada, FiltersByCompanySituationAndSettledDivergences) {
    TF_NotasEntrada& j = abre();
    const QList<int> todas = mostradas(j);
    for (int n : {67301, 67302, 67303, 67304, 67305, 67307, 67308, 67309}) EXPECT_TRUE(todas.contains(n)) << n;
    // An open divergence never lists; a settled one lists as closed; a category restricted to other users hides.
    EXPECT_FALSE(todas.contains(67306));
    EXPECT_FALSE(todas.contains(67310));
    struct Caso {
        bool canceladas, denegadas, fechadas;
        QList<int> tem, naoTem;
    } casos[] = {{false, false, false, {}, {67301, 67303, 67304, 67305}},
                 {true, false, false, {67303}, {67301, 67304, 67305}},
                 {false, true, false, {67304}, {67301, 67303}},
                 {false, false, true, {67301, 67305, 67307, 67309}, {67303, 67304}}};
    for (const Caso& c : casos) {
        hands::tick(j.CkbCanceladas, c.canceladas);
        hands::tick(j.CkbDenegadas, c.denegadas);
        hands::tick(j.CkbFechadas, c.fechadas);
        hands::pressOnPage(j.b_executa);
        const QList<int> l = mostradas(j);
        for (int n : c.tem) EXPECT_TRUE(l.contains(n)) << n;
        for (int n : c.naoTem) EXPECT_FALSE(l.contains(n)) << n;
        if (!c.canceladas && !c.denegadas && !c.fechadas) {
            EXPECT_TRUE(l.isEmpty());
        }
    }
    // With only "Fechadas" a cancelled note whose divergences were settled lists too.
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET DATA_BAIXA_DIVERGENCIA = TRUNC(SYSDATE) WHERE SEQUENCIAL_NOTA_ENTRADA = 67303");
    hands::pressOnPage(j.b_executa);
    EXPECT_TRUE(mostradas(j).contains(67303));
    // Company 0 ("<Todas>") lists every permitted company's notes; company 2 only its own.
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, ESPECIE, SERIE,\n"
         " DATA_EMISSAO, DATA_ENTRADA, DATA_LIVRO, ORIGEM, SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_INDICE, UF)\n"
         " VALUES (67320, 2, 3320, 9, 'NFE', '1', TRUNC(SYSDATE), TRUNC(SYSDATE), TRUNC(SYSDATE), 'M', 'F', 5520, 1, 'SP')");
    hands::tick(j.CkbCanceladas, true);
    hands::tick(j.CkbDenegadas, true);
    j.Combo_Empresa->setKeyValue(0);
    hands::pressOnPage(j.b_executa);
    EXPECT_TRUE(mostradas(j).contains(67320));
    EXPECT_TRUE(mostradas(j).contains(67301));
    // Under "<Todas>" an action on the note takes the note's own company (0 has no e-document settings).
    seleciona(j, 67320);
    j.moveNotaAtual();
    EXPECT_EQ(j.empresaDaNota(), 2);
    EXPECT_EQ(j.empresaFiltro(), 0);
    j.Combo_Empresa->setKeyValue(2);
    hands::pressOnPage(j.b_executa);
    EXPECT_EQ(mostradas(j), QList<int>{67320});
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Rows are drawn in the colour of their situation's box; the selected row white on dark blue.
// The period takes only real dates: 31/02 is refused where it was typed and the list stays as it was. The
// search button shows its letter and its F9.
TEST_F(NotasEntrada, ThePeriodRefusesADayThatDoesNotExist) {
    TF_NotasEntrada& j = abre();
    const QList<int> antes = mostradas(j);
    EXPECT_FALSE(hands::type(j.MovrenDateTimeEdit1, "31022026"));
    EXPECT_EQ(QApplication::focusWidget(), j.MovrenDateTimeEdit1);
    EXPECT_EQ(erros, QStringList{"Valor inválido em Período: 31/02/2026"});
    erros.clear();
    EXPECT_EQ(mostradas(j), antes);
    EXPECT_TRUE(j.b_executa->text().contains("F9"));
    const QChar letra = hands::altLetter(j.b_executa->text());
    ASSERT_FALSE(letra.isNull());
    EXPECT_EQ(hands::altLetters(j).value(letra), 1);
}

TEST_F(NotasEntrada, RowsAreDrawnInTheirSituationColourAndTheSelectedOneHighlighted) {
    TF_NotasEntrada& j = abre(false);
    hands::tick(j.CkbCanceladas, true);
    hands::pressOnPage(j.b_executa);
    ui::GridView& g = *j.cxDBTNotas;
    const int colSeq = g.columnOfField("SEQUENCIAL_NOTA_ENTRADA"), colSit = g.columnOfField("DESC_SITUACAO");
    int cancelada = -1, fechada = -1;
    for (int i = 0; i < g.displayedRowCount(); ++i) {
        if (g.displayedValue(i, colSeq).toInt() == 67303) cancelada = i;
        if (g.displayedValue(i, colSeq).toInt() == 67301) fechada = i;
    }
    ASSERT_GE(cancelada, 0);
    ASSERT_GE(fechada, 0);
    const QModelIndex celulaCancelada = g.model()->index(cancelada, colSit);
    EXPECT_EQ(g.model()->data(celulaCancelada, Qt::ForegroundRole).value<QColor>(),
              j.CkbCanceladas->palette().color(QPalette::WindowText));
    g.resize(900, 400);
    g.selectionModel()->select(g.model()->index(fechada, colSit),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QRect r = g.visualRect(g.model()->index(fechada, colSit));
    ASSERT_TRUE(r.isValid());
    const QImage imagem = g.viewport()->grab().toImage();
    EXPECT_EQ(QColor(imagem.pixel(r.right() - 2, r.top() + 2)), QColor(10, 36, 106));
    EXPECT_EQ(g.palette().color(QPalette::Inactive, QPalette::HighlightedText), QColor(Qt::white));
    const QRect outra = g.visualRect(celulaCancelada);
    EXPECT_NE(QColor(imagem.pixel(outra.right() - 2, outra.top() + 2)), QColor(10, 36, 106));
}

// At the window's own size every tool-bar caption, column title and the company's name show whole, and every
// column is in view; the three situation boxes carry their texts.
TEST_F(NotasEntrada, AtItsOwnSizeNoCaptionOrTitleIsCut) {
    TF_NotasEntrada& j = abre(false);
    QApplication::processEvents();
    for (ui::SpeedButton* b : j.ToolBar1->findChildren<ui::SpeedButton*>()) {
        if (!b->isVisible()) continue;
        QFont negrito = b->font();
        negrito.setBold(true);
        EXPECT_GE(b->width(), QFontMetrics(negrito).horizontalAdvance(b->text().remove(QChar('&'))) + 4)
            << b->objectName().toStdString();
    }
    ui::GridView& g = *j.cxDBTNotas;
    QHeaderView* h = g.horizontalHeader();
    const QFontMetrics fm(h->font());
    int direita = 0;
    for (int c = 0; c < g.columnCount(); ++c) {
        if (g.isColumnHidden(c)) continue;
        const QString titulo = g.model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(h->sectionSize(c), fm.horizontalAdvance(titulo) + 8) << titulo.toStdString();
        direita = std::max(direita, h->sectionPosition(c) + h->sectionSize(c));
    }
    EXPECT_LE(direita, g.viewport()->width());
    EXPECT_TRUE(g.model()->headerData(g.columnOfField("SELECAO"), Qt::Horizontal).toString().isEmpty());
    for (ui::CheckBox* c : {j.CkbCanceladas, j.CkbDenegadas, j.CkbFechadas})
        EXPECT_FALSE(c->text().isEmpty()) << c->objectName().toStdString();
    // The company's name still fits its box beside the period and the boxes.
    ASSERT_FALSE(j.Combo_Empresa->currentText().isEmpty());
    EXPECT_GE(j.Combo_Empresa->width(), j.Combo_Empresa->fontMetrics().horizontalAdvance(j.Combo_Empresa->currentText()) + 20);
    // With the list run, the values show whole too (a supplier's name may be longer than any column), and an
    // NF-e of our own shows its emission form and its creation stamp.
    exec("UPDATE KORVA_NFE.NOTA_FISCAL SET EMITENTE = 0, FORMA_EMISSAO = 1, USUARIO_CRIACAO = 'FATURISTA'\n"
         " WHERE ID_NOTA_FISCAL IN (SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_ENTRADA)");
    hands::pressOnPage(j.b_executa);
    QApplication::processEvents();
    ASSERT_GT(g.displayedRowCount(), 0);
    const QFontMetrics celulas(g.font());
    QStringList vistos;
    for (int c = 0; c < g.columnCount(); ++c) {
        if (g.isColumnHidden(c) || c == g.columnOfField("NOME_CLIENTE_FORNECEDOR")) continue;
        for (int i = 0; i < g.displayedRowCount(); ++i) {
            const QString texto = g.displayedText(i, c);
            EXPECT_GE(h->sectionSize(c), celulas.horizontalAdvance(texto) + 4) << texto.toStdString();
            vistos << texto;
        }
    }
    EXPECT_TRUE(vistos.contains("Normal"));
    EXPECT_TRUE(vistos.filter("FATURISTA ").size() >= 1);
    EXPECT_LE(h->sectionPosition(g.columnOfField("CRIACAO")) + h->sectionSize(g.columnOfField("CRIACAO")),
              g.viewport()->width());
}

// The demo supplier's long corporate name reads whole in the list, and the list still fits the plant's screen.
TEST_F(NotasEntrada, ALongSupplierNameReadsWholeInAListThatFitsTheScreen) {
    const QString nome = "Distribuidora Paulista de Insumos Ltda";
    TF_NotasEntrada& j = abre();
    QApplication::processEvents();
    ui::GridView& g = *j.cxDBTNotas;
    ASSERT_GE(hands::rowShowing(&g, nome), 0);
    EXPECT_GE(g.horizontalHeader()->sectionSize(g.columnOfField("NOME_CLIENTE_FORNECEDOR")),
              g.fontMetrics().horizontalAdvance(nome) + 4);
    EXPECT_LT(j.frameGeometry().width(), 1366);
}

class NotasEntradaFiscal : public NotasEntrada {
protected:
    QString usuario() const override { return "FISCAL"; }
};

TEST_F(NotasEntradaFiscal, ARestrictedCategoryListsForItsUsers) {
    exec("INSERT INTO KORVA.EMPRESAS_PERMITIDAS (USUARIO, CODIGO_EMPRESA) VALUES ('FISCAL', 1)");
    TF_NotasEntrada& j = abre();
    EXPECT_TRUE(mostradas(j).contains(67310));
    EXPECT_TRUE(mostradas(j).contains(67301));
}

// The grid runs a statement of its own, reading only the columns it shows: every note it lists, with every
// one of those columns, is the note query's (the return branch, a correction letter's count, a client's note).
TEST_F(NotasEntrada, TheGridListsEachNoteAsTheNoteQueryHoldsIt) {
    exec("INSERT INTO KORVA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL) VALUES (67302, 67302)");
    TF_NotasEntrada& j = abre(false);
    for (ui::CheckBox* c : {j.CkbCanceladas, j.CkbDenegadas, j.CkbFechadas}) ASSERT_TRUE(hands::tick(c));
    ASSERT_TRUE(hands::pressOnPage(j.b_executa));
    ASSERT_EQ(j.qryGrid->recordCount(), j.Q_Nota_Entrada->recordCount());
    const QList<int> notas = mostradas(j);
    for (int n : {67301, 67302, 67303, 67304, 67309}) EXPECT_TRUE(notas.contains(n)) << n;
    QStringList colunas;
    for (int i = 0; i < j.qryGrid->fieldCount(); ++i) colunas << j.qryGrid->field(i).fieldName();
    EXPECT_GE(colunas.size(), 17);
    int comCarta = 0;
    for (j.qryGrid->first(); !j.qryGrid->eof(); j.qryGrid->next()) {
        const QVariant chave = j.qryGrid->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
        ASSERT_TRUE(j.Q_Nota_Entrada->locate("SEQUENCIAL_NOTA_ENTRADA", chave)) << chave.toString().toStdString();
        for (const QString& c : colunas) {
            const db::Field& g = j.qryGrid->fieldByName(c);
            const db::Field& q = j.Q_Nota_Entrada->fieldByName(c);
            EXPECT_EQ(g.isNull(), q.isNull()) << chave.toString().toStdString() << " " << c.toStdString();
            EXPECT_EQ(g.asString(), q.asString()) << chave.toString().toStdString() << " " << c.toStdString();
        }
        if (j.qryGrid->fieldByName("CCE").asInteger() > 0) ++comCarta;
        if (chave.toInt() == 67309) {
            EXPECT_EQ(j.qryGrid->fieldByName("CODIGO_CLIENTE_FORNECEDOR").asInteger(), 200);
        }
    }
    EXPECT_EQ(comCarta, 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The texts, marks and counts the list derives for each note, on the letters and rows that take each way
// of reading them: a common e-document letter and a rare one, a note's own situation, creation and
// adjustment texts with and without their user and date, and a note with and without history, transfers,
// cattle species items and correction letters.
TEST_F(NotasEntrada, TheListDerivesEachNotesTextsMarksAndCounts) {
    exec("UPDATE KORVA_NFE.NOTA_FISCAL SET EMITENTE = 0, SITUACAO = 'X' WHERE ID_NOTA_FISCAL = 67301");
    exec("UPDATE KORVA_NFE.NOTA_FISCAL SET EMITENTE = 0, SITUACAO = 'C',\n"
         " DATA_CRIACAO = TO_DATE('05/03/2026 14:07', 'DD/MM/YYYY HH24:MI') WHERE ID_NOTA_FISCAL = 67302");
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET USUARIO_BAIXA_AJUSTE = 'BETO', DATA_BAIXA_AJUSTE = TO_DATE('06/03/2026', 'DD/MM/YYYY')\n"
         " WHERE SEQUENCIAL_NOTA_ENTRADA = 67305");
    exec("INSERT INTO KORVA_MAT.ENTRADA_TRANSFERENCIA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_NOTA_SAIDA) VALUES (67307, 1)");
    exec("INSERT INTO KORVA_MAT.ENTRADA_TRANSFERENCIA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_NOTA_SAIDA) VALUES (67307, 2)");
    exec("INSERT INTO KORVA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL) VALUES (67307, 67307)");
    exec("INSERT INTO KORVA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL) VALUES (67317, 67307)");
    TF_NotasEntrada& j = abre(false);
    for (ui::CheckBox* c : {j.CkbCanceladas, j.CkbDenegadas, j.CkbFechadas}) ASSERT_TRUE(hands::tick(c));
    ASSERT_TRUE(hands::pressOnPage(j.b_executa));
    struct Caso {
        int nota;
        const char* coluna;
        QString valor;
    } casos[] = {
        {67301, "DESC_SITUACAO", "Bloqueada"},
        {67302, "DESC_SITUACAO", "Cancelada"},
        {67303, "DESC_SITUACAO", "Cancelada"},
        {67304, "DESC_SITUACAO", ""},
        {67302, "CRIACAO", "FISCAL 05/03/2026 14:07"},
        {67303, "CRIACAO", " "},
        {67304, "CRIACAO", " "},
        {67305, "AJUSTE", "BETO - 06/03/2026"},
        {67304, "AJUSTE", " - "},
        {67303, "DESCRICAO_SITUACAO", "CANCELADA"},
        {67304, "DESCRICAO_SITUACAO", "DENEGADA"},
        {67305, "DESCRICAO_SITUACAO", "FECHADA"},
        {67301, "HISTORICO", "1"},
        {67307, "HISTORICO", "0"},
        {67307, "TRANSFERENCIA", "2"},
        {67308, "TRANSFERENCIA", "0"},
        {67308, "AUTOMATICA", "1"},
        {67307, "AUTOMATICA", "0"},
        {67307, "CCE", "2"},
        {67308, "CCE", "0"},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(j.Q_Nota_Entrada->locate("SEQUENCIAL_NOTA_ENTRADA", c.nota)) << c.nota;
        EXPECT_EQ(j.Q_Nota_Entrada->fieldByName(c.coluna).asString(), c.valor) << c.nota << " " << c.coluna;
        if (!j.qryGrid->findField(c.coluna)) continue;
        ASSERT_TRUE(j.qryGrid->locate("SEQUENCIAL_NOTA_ENTRADA", c.nota)) << c.nota;
        EXPECT_EQ(j.qryGrid->fieldByName(c.coluna).asString(), c.valor) << c.nota << " " << c.coluna;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Client returns list after the other notes, in the order their notes were recorded, whatever their numbers
// and the order their returns were recorded in.
TEST_F(NotasEntrada, ReturnsListAfterTheOtherNotesInTheOrderTheirNotesWereRecorded) {
    for (int n : {67300, 67299}) {
        exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_CLIENTE, NOTA_ENTRADA, ESPECIE,\n"
             " SERIE, DATA_EMISSAO, DATA_ENTRADA, DATA_LIVRO, ORIGEM, SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_INDICE, UF)\n"
             " SELECT :N, CODIGO_EMPRESA, CODIGO_CLIENTE, :N, ESPECIE, SERIE, DATA_EMISSAO, DATA_ENTRADA, DATA_LIVRO, ORIGEM,\n"
             " SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_INDICE, UF FROM KORVA_MAT.NOTA_ENTRADA\n"
             " WHERE SEQUENCIAL_NOTA_ENTRADA = 67309",
             {{"N", n}});
    }
    // The returns recorded the other way round from their notes.
    for (int n : {67299, 67300})
        exec("INSERT INTO KORVA_VEN.DEVOLUCAO_CLIENTE (SEQUENCIAL_DEVOLUCAO, SEQUENCIAL_NOTA_ENTRADA, ID_DEVOLUCAO_CLIENTE)\n"
             " VALUES (:N, :N, :N)",
             {{"N", n}});
    TF_NotasEntrada& j = abre();
    QList<int> ordem;
    QStringList origens;
    for (j.Q_Nota_Entrada->first(); !j.Q_Nota_Entrada->eof(); j.Q_Nota_Entrada->next()) {
        ordem << int(j.Q_Nota_Entrada->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger());
        origens << j.Q_Nota_Entrada->fieldByName("DESC_ORIGEM").asString();
    }
    ASSERT_GE(ordem.size(), 4);
    EXPECT_EQ(ordem.mid(ordem.size() - 3), (QList<int>{67309, 67300, 67299}));
    EXPECT_EQ(origens.mid(ordem.size() - 3), (QStringList{"DEVOLUCAO", "DEVOLUCAO", "DEVOLUCAO"}));
    EXPECT_FALSE(origens.mid(0, ordem.size() - 3).contains("DEVOLUCAO"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotasEntrada, SelectionWorksOverTheRowsTheGridShows) {
    TF_NotasEntrada& j = abre();
    auto marcadas = [&] {
        QList<int> l;
        for (j.qryGrid->first(); !j.qryGrid->eof(); j.qryGrid->next())
            if (j.qryGrid->fieldByName("SELECAO").asInteger() == 1)
                l << int(j.qryGrid->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger());
        std::sort(l.begin(), l.end());
        return l;
    };
    // The grid's own filter, over the grid query's rows by their keys.
    QHash<int, int> chaves;
    for (j.qryGrid->first(); !j.qryGrid->eof(); j.qryGrid->next())
        chaves[j.qryGrid->recNo() - 1] = int(j.qryGrid->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger());
    auto filtra = [&j, chaves](QList<int> notas) {
        j.cxDBTNotas->rowFilter = [chaves, notas](ui::GridView&, int linha) { return notas.contains(chaves.value(linha)); };
    };
    filtra({67301, 67302, 67303});
    j.cxDBTNotas->refreshView();
    ASSERT_EQ(j.cxDBTNotas->displayedRowCount(), 3);
    hands::pressOnPage(j.btnSelecionarTodos);
    EXPECT_EQ(marcadas(), (QList<int>{67301, 67302, 67303}));
    EXPECT_EQ(j.quantidadeSelecionada(), 3);
    clicaSelecao(j, 67302);
    hands::pressOnPage(j.btnInverterSelecao);
    EXPECT_EQ(marcadas(), QList<int>{67302});
    hands::pressOnPage(j.btnDesmarcarTodos);
    EXPECT_TRUE(marcadas().isEmpty());
    // Rows ticked but hidden by the grid's own filter do not count.
    j.cxDBTNotas->rowFilter = nullptr;
    j.cxDBTNotas->refreshView();
    clicaSelecao(j, 67304);
    filtra({67301});
    j.cxDBTNotas->refreshView();
    prompts->answer(ui::mrOk, "Selecione ao menos uma nota para continuar.");
    hands::pressOnPage(j.btnExportar);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Sorting and the filter row are off until the dynamic filters are switched on; then a text typed under a
// title narrows the list, the ticks go only to the rows it leaves, a ticked note it hides is not exported and
// every title sorts. Switching them off hides the row, shows every note again and takes the sorting away.
TEST_F(NotasEntrada, DynamicFiltersNarrowTheListThroughTheFilterRow) {
    TF_NotasEntrada& j = abre();
    ui::GridView& g = *j.cxDBTNotas;
    g.resize(900, 400);
    const int total = g.displayedRowCount();
    const int documento = g.columnOfCaption("Documento"), valor = g.columnOfCaption("Valor Total");
    auto clicaTitulo = [&](int coluna) { emit g.horizontalHeader()->sectionClicked(coluna); };
    auto valores = [&] {
        QList<double> l;
        for (int i = 0; i < g.displayedRowCount(); ++i) l << g.displayedValue(i, valor).toDouble();
        return l;
    };
    EXPECT_FALSE(g.filterRowVisible());
    const QList<double> ordemDaConsulta = valores();
    clicaTitulo(valor);
    EXPECT_EQ(valores(), ordemDaConsulta);

    hands::press(j.AtivarFiltros1);
    ASSERT_TRUE(g.filterRowVisible());
    ASSERT_NE(g.filterEditor(documento), nullptr);
    EXPECT_TRUE(g.filterEditor(documento)->isEnabled());
    g.filterEditor(documento)->setText("457");
    const QList<int> l = mostradas(j);
    EXPECT_TRUE(l.contains(67304) && l.contains(67305));
    EXPECT_FALSE(l.contains(67301));
    for (int i = 0; i < g.displayedRowCount(); ++i) EXPECT_TRUE(g.displayedText(i, documento).contains("457"));
    hands::pressOnPage(j.btnSelecionarTodos);
    EXPECT_EQ(j.quantidadeSelecionada(), l.size());
    clicaTitulo(valor);
    QList<double> ordenados = valores();
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(valores(), ordenados);

    // A ticked note that the typed text hides is not exported.
    hands::pressOnPage(j.btnDesmarcarTodos);
    g.filterEditor(documento)->clear();
    clicaSelecao(j, 67301);
    g.filterEditor(documento)->setText("457");
    prompts->answer(ui::mrOk, "Selecione ao menos uma nota para continuar.");
    hands::pressOnPage(j.btnExportar);
    hands::pressOnPage(j.btnSelecionarTodos);

    hands::press(j.DesativarFiltrosDinmicos1);
    EXPECT_FALSE(g.filterRowVisible());
    EXPECT_EQ(g.displayedRowCount(), total);
    EXPECT_EQ(j.quantidadeSelecionada(), l.size() + 1) << "the ticks stay on the rows they were given";
    EXPECT_EQ(valores(), ordemDaConsulta);
    clicaTitulo(valor);
    EXPECT_EQ(valores(), ordemDaConsulta);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotasEntrada, ExportAndViewOfTheTickedNotes) {
    TF_NotasEntrada& j = abre();
    auto marca = [&](QList<int> notas) {
        hands::pressOnPage(j.btnDesmarcarTodos);
        for (int n : notas) clicaSelecao(j, n);
    };
    // A ticked note without XML cancels the whole export and leaves the list key empty.
    marca({67301, 67303});
    prompts->answer(ui::mrOk, "sem arquivo XML, por favor verifique.");
    hands::pressOnPage(j.btnExportar);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 25").toInt(), 0);
    // Two notes' XML into the folder's archive.
    QTemporaryDir pasta;
    marca({67301, 67302});
    ui::ModalDriver driver;
    driver.on("F_ExportarDocumentos", [&](ui::Form& f) {
        auto& e = static_cast<TF_ExportarDocumentos&>(f);
        EXPECT_EQ(e.vQtdRegistros, 2);
        EXPECT_EQ(e.vCodigoEmpresa, 1);
        hands::choose(e.rgTipoArquivo, "XML");
        hands::type(e.edtCaminho, pasta.path());
        prompts->answer(ui::mrOk, "XML(s) exportado(s) com sucesso!");
        hands::press(e.btnExportar);
        return int(ui::mrCancel);
    });
    hands::pressOnPage(j.btnExportar);
    EXPECT_EQ(arquivosZip(QDir(pasta.path()).filePath("ArquivosCompactados - XML.zip")),
              (QStringList{"35240311222333000181550010000045671876543216.xml",
                           "35240311222333000181550010000045681876543210.xml"}));
    // Viewing merges the two DANFEs into one PDF, opened from a folder of this user's own.
    prompts->answer(ui::mrOk, "Download realizado com sucesso, abrindo arquivo ...");
    hands::pressOnPage(j.btnVisualizar);
    ASSERT_EQ(abertos.size(), 1);
    const QString aberto = abertos[0].mid(5);
    EXPECT_TRUE(QFileInfo(aberto).fileName().startsWith("Danfe")) << aberto.toStdString();
    const QFileInfo pastaVista(QFileInfo(aberto).absolutePath());
    EXPECT_NE(pastaVista.absoluteFilePath(), QFileInfo(diretorioTemporario()).absoluteFilePath());
    EXPECT_EQ(pastaVista.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    QFile pdf(aberto);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotasEntrada, ActionsOnAnEmptyListAreRefused) {
    // Empty by the situation boxes, or with rows the grid's own filter hides every one of.
    for (const bool peloFiltro : {false, true}) {
        TF_NotasEntrada& j = abre();
        if (peloFiltro) {
            // A note with a change history, current before the typed text hides it.
            exec("INSERT INTO KORVA_MAT.HISTORICO_ALTERACAO_NF_ENTRADA (SEQUENCIAL_NOTA_ENTRADA) VALUES (67301)");
            seleciona(j, 67301);
            hands::press(j.AtivarFiltros1);
            j.cxDBTNotas->setColumnFilter(j.cxDBTNotas->columnOfCaption("Documento"), "sem nota assim");
            ASSERT_FALSE(j.qryGrid->isEmpty());
            ASSERT_EQ(j.cxDBTNotas->displayedRowCount(), 0);
        } else {
            hands::tick(j.CkbCanceladas, false);
            hands::tick(j.CkbDenegadas, false);
            hands::tick(j.CkbFechadas, false);
            hands::pressOnPage(j.b_executa);
            ASSERT_TRUE(j.qryGrid->isEmpty());
        }
        // The note query still holds a row; no action may reach it unseen (no editor is run).
        ui::ModalDriver driver;
        hands::pressOnPage(j.B_Altera);
        EXPECT_TRUE(driver.runs().isEmpty());
        prompts->answer(ui::mrOk, "Nenhum Documento Selecionado");
        hands::pressOnPage(j.BtneDoc);
        prompts->answer(ui::mrOk, "não possui histórico");
        hands::pressOnPage(j.btnHistorico);
        EXPECT_TRUE(driver.runs().isEmpty()) << peloFiltro;
    }
}

TEST_F(NotasEntrada, WindowVariableIsClearedWhenTheWindowIsFreed) {
    exec("UPDATE KORVA.CONFIG_KORVA SET ID = ID");
    korva::module::exibeJanelaPrincipal(F_NotasEntrada, false);
    ASSERT_NE(F_NotasEntrada, nullptr);
    delete F_NotasEntrada;
    EXPECT_EQ(F_NotasEntrada, nullptr);
}

// --- Posting checks of a note header --------------------------------------------------------------------

TEST_F(NotasEntrada, PostingChecksRefuseWithTheirMessages) {
    TF_NotasEntrada& j = abre();
    using Campo = ui::DBEdit* TF_NotasEntradaDetalhe::*;
    struct Caso {
        const char* nome;
        Campo campo;          // the field the user types into and leaves
        const char* digitado;
        const char* mensagem;  // empty: the save passes
        const char* prepara = "";
        const char* desfaz = "";
        // The edit that takes the focus after the refusal (on the "Dados" page), when one does.
        Campo foco = nullptr;
    } casos[] = {
        {"transmitted note renumbered", &TF_NotasEntradaDetalhe::DBEdit4, "4599",
         "Esta nota já foi transmitida, impossível alterar sua numeração!", "", "", &TF_NotasEntradaDetalhe::DBEdit4},
        {"entry date one day before emission", &TF_NotasEntradaDetalhe::DBEditEntrada, "14/03/2024",
         "ATENÇÃO: A data emissão da nota não pode ser maior que a data entrada!"},
        {"entry date equal to emission", &TF_NotasEntradaDetalhe::DBEditEntrada, "15/03/2024", ""},
        {"key of another issuer", &TF_NotasEntradaDetalhe::DBEdit_ChaveAcessoNFe,
         "35240311444777000161550010000045671876543216", "   CNPJ/CPF inválido", "", "",
         &TF_NotasEntradaDetalhe::DBEdit_ChaveAcessoNFe},
        {"no key for an electronic model", &TF_NotasEntradaDetalhe::DBEdit_ChaveAcessoNFe, "",
         "Obrigatório Informar a Chave de Acesso!", "", "", &TF_NotasEntradaDetalhe::DBEdit_ChaveAcessoNFe},
        {"no model", &TF_NotasEntradaDetalhe::DBEdtModeloDocumento, "",
         "É necessário informar o Modelo do Documento na Aba Dados! ", "", "",
         &TF_NotasEntradaDetalhe::DBEdtModeloDocumento},
        {"purchase order issued after the new emission", &TF_NotasEntradaDetalhe::DBEditEmissao, "16/03/2024",
         "ATENÇÃO: Há orden(s) de compra(s) com a emissão maior que a emissão da nota !",
         "UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET VALIDAR_EMISSAO_ORDEM_COMPRA = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 5520;\n"
         "INSERT INTO KORVA_MAT.ORDEM_COMPRA_ENTREGA_NOTA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_ORDEM_COMPRA, DATA_EMISSAO)\n"
         " VALUES (67301, 77, TO_DATE('20/03/2024', 'DD/MM/YYYY'))",
         "DELETE FROM KORVA_MAT.ORDEM_COMPRA_ENTREGA_NOTA"},
        {"returned order billed after the emission", &TF_NotasEntradaDetalhe::DBEditFrete, "31",
         "ATENÇÃO: A data emissão da nota de devolução não pode ser menor que a data faturamento do pedido devolvido! "
         "Pedido: 8801 Data Faturamento: 01/04/2024",
         "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_FATURAMENTO)\n"
         " VALUES (8801, 8801, 1, TO_DATE('01/04/2024', 'DD/MM/YYYY'));\n"
         "INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_ENTRADA)\n"
         " VALUES (8801, 8801, 67301)",
         "DELETE FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = 8801"},
        {"category of another asset rule", &TF_NotasEntradaDetalhe::DBEditCategoria, "5521",
         "Não é possível alterar a categoria 5520 que Não Gera Patrimonio/Bem, para a 5521 que Gera Patrimonio/Bem!",
         "UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 5521"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& sql : QString::fromUtf8(c.prepara).split(";\n", Qt::SkipEmptyParts)) exec(sql);
        bool gravou = false;
        noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
            d.show();
            EXPECT_TRUE(digita(d.*c.campo, QString::fromUtf8(c.digitado)));
            // A refusal that goes back to "Dados" is seen from another page.
            if (c.foco && c.foco != &TF_NotasEntradaDetalhe::DBEdit4) hands::pickTab(d.TabSheet9);
            if (*c.mensagem) prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
            hands::pressOnPage(d.B_Grava);
            gravou = d.MainTable->state() == db::DataSetState::Browse;
            EXPECT_EQ(prompts->pendingAnswers(), 0);
            if (c.foco) {
                EXPECT_EQ(d.PageControl1->activePage(), d.TabSheet1);
                EXPECT_EQ(d.focusWidget(), d.*c.foco) << (d.focusWidget() ? d.focusWidget()->objectName().toStdString() : "none");
            }
        });
        EXPECT_EQ(gravou, !*c.mensagem);
        if (*c.desfaz) exec(QString::fromUtf8(c.desfaz));
    }
    // Only the passing case was stored.
    EXPECT_EQ(db::fromJulian(scalar("SELECT DATA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67301")
                                 .toDouble())
                  .date(),
              QDate(2024, 3, 15));
    EXPECT_EQ(scalar("SELECT NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67301").toInt(), 4567);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The correction letters' count goes into the note's row through its header checks: a check that refuses it
// shows its reason, then the box that says the count was not updated; the list keeps its focus and the row.
TEST_F(NotasEntrada, ACorrectionLetterCountTheChecksRefuseIsReported) {
    // A note whose stored header no longer passes its checks: issued after it came in.
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET DATA_EMISSAO = TRUNC(SYSDATE) + 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 67301");
    TF_NotasEntrada& j = abre();
    seleciona(j, 67301);
    QWidget* foco = QApplication::focusWidget();
    ui::ModalDriver driver;
    for (const char* janela : {"F_CartaCorrecaoEletronica", "F_CartaCorrecaoEletronicaComponente"})
        driver.on(janela, [](ui::Form&) { return int(ui::mrCancel); });
    prompts->answer(ui::mrOk, QString::fromUtf8("ATENÇÃO: A data emissão da nota não pode ser maior que a data entrada!"));
    prompts->answer(ui::mrOk, QString::fromUtf8("Problemas ao atualizar a quantidade de CCe´s!"));
    ASSERT_TRUE(hands::press(j.btnCartaCorrecao));
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(QApplication::focusWidget(), foco);
    db::Query& n = *j.Q_Nota_Entrada;
    EXPECT_EQ(n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger(), 67301);
    EXPECT_EQ(n.fieldByName("CCE").asInteger(),
              scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = :I",
                     {{"I", n.fieldByName("ID_NOTA_FISCAL").value()}})
                  .toInt());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotasEntrada, ANonNumericSeriesWarnsAndTheKeyTestReportsIt) {
    TF_NotasEntrada& j = abre();
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        EXPECT_TRUE(digita(d.DBEdit44, "A"));
        prompts->answer(ui::mrOk, "Permitido Apenas Série Numérica");
        prompts->answer(ui::mrOk, "   Série inválida");
        hands::pressOnPage(d.B_Grava);
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The observation is saved with the note: a refused save writes none of it, nor does closing without saving;
// the box holds what its column holds (4000 characters), and a saved text is stored whole.
TEST_F(NotasEntrada, TheObservationIsSavedWithTheNoteAndWhole) {
    const QString sql = "SELECT OBSERVACOES FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67301";
    const QVariant antes = scalar(sql);
    TF_NotasEntrada& j = abre();
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        EXPECT_EQ(d.DBMemoObservacoes->maxLength(), 4000);
        korva::test::type(d.DBMemoObservacoes, QString(600, 'x'), korva::test::Leave::Stay);
        EXPECT_EQ(d.DBMemoObservacoes->toPlainText(), QString(600, 'x'));
        korva::test::type(d.DBEdit44, "A");
        prompts->answer(ui::mrOk, "Permitido Apenas Série Numérica");
        prompts->answer(ui::mrOk, "   Série inválida");
        korva::test::press(d.B_Grava);
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
        EXPECT_EQ(scalar(sql), antes);
        prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
    });
    EXPECT_EQ(scalar(sql), antes);
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        korva::test::type(d.DBMemoObservacoes, QString(600, 'y'), korva::test::Leave::Stay);
        korva::test::press(d.B_Grava);
    });
    EXPECT_EQ(scalar(sql).toString(), QString(600, 'y'));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Closing the note's editor hands the keyboard back to the list, whether the note was saved or not.
TEST_F(NotasEntrada, TheListTakesTheFocusBackWhenTheEditorCloses) {
    TF_NotasEntrada& j = abre();
    for (const bool grava : {true, false}) {
        noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
            if (!grava) return;
            korva::test::type(d.DBMemoObservacoes, "gravada", korva::test::Leave::Stay);
            korva::test::press(d.B_Grava);
        });
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &j) << grava;
        QWidget* foco = QApplication::focusWidget();
        EXPECT_TRUE(foco && foco->window() == &j) << grava;
    }
    EXPECT_EQ(scalar("SELECT OBSERVACOES FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67301").toString(),
              "gravada");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Observation texts typed in the note are stored in the note's save: a save that fails stores neither.
TEST_F(NotasEntrada, ObservationsAreStoredOnlyWithTheNotesSave) {
    db_->host().executeNative("CREATE TRIGGER falha_nota BEFORE UPDATE ON \"KORVA_MAT.NOTA_ENTRADA\" WHEN NEW.FRETE = 33\n"
                              " BEGIN SELECT RAISE(ABORT, 'nota recusada'); END");
    TF_NotasEntrada& j = abre();
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        db::Query& obs = *j.Q_Observacoes;
        korva::test::type(d.DBMemoObservacoes, "texto novo", korva::test::Leave::Stay);
        EXPECT_TRUE(digita(d.DBEditFrete, 33));
        korva::test::press(d.B_Grava);
        EXPECT_EQ(obs.fieldByName("OBSERVACOES").asString(), "texto novo");
        prompts->answer(ui::mrNo, "Dados alterados");
    });
    ASSERT_FALSE(erros.isEmpty());
    EXPECT_TRUE(erros[0].contains("nota recusada")) << erros[0].toStdString();
    EXPECT_NE(scalar("SELECT NVL(OBSERVACOES, '-') FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67301").toString(),
              "texto novo");
}

}  // namespace notas_entrada_test

namespace notas_entrada_test {

TEST_F(NotasEntrada, TheListAndItsEditorCloseAfterTheSessionIsGone) {
    abre();
    // The module's session is taken away before its windows close (another session ending, the module
    // unloading): the editor's teardown finds no session to reset the supply-note flag on, and closes all
    // the same.
    db::setDefaultDatabase(nullptr);
    janela.reset();
    db::setDefaultDatabase(&db_->database());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace notas_entrada_test
