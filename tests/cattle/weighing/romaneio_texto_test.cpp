// The text slaughter lists of one small lot: a golden text per layout and weighing sub-layout, and the
// figures, numbering, page breaks and column splits the lists must hold.
#include "cattle/weighing/romaneio_layout_g.h"
#include "cattle/weighing/romaneio_layout_ij.h"
#include "cattle/weighing/romaneio_pesagem.h"
#include "tests/cattle/weighing/romaneio_fixture.h"

using namespace pesagem_test;

namespace {

class RomaneioTexto : public Romaneio {
  protected:
    void subLayout(const QString& sub) { exec("UPDATE KORVA.CONFIG_KORVA SET LAYOUT_PESAGEM_CARCACA = :S", {{"S", sub}}); }
    // A list of the order window's variants on its printer, opened as the slaughter-list button does.
    QString janela(void (*lista)(RomaneioDetalhe&)) {
        RomaneioDetalhe r;
        r.RDprint1.output.device = report::Device::None;
        r.consultas.abreLote(70);
        r.RDprint1.Abrir();
        lista(r);
        return r.RDprint1.plainText("\n");
    }
    // The text calls of a row of the last page.
    static QStringList linha(const report::TextPrinter& p, int row) {
        QStringList out;
        for (const auto& c : p.calls())
            if (c.page == p.pageCount() && c.row == row) out << c.text;
        return out;
    }
};

TEST_F(RomaneioTexto, WeighingListsMatchTheirGoldenTexts) {
    for (const QString sub : {"", "LAYOUT_A", "LAYOUT_B", "LAYOUT_C", "LAYOUT_D"}) {
        subLayout(sub);
        const QString nome = sub.isEmpty() ? "OUTRO" : sub;
        confereTexto("padrao_" + nome + ".txt", janela(imprimirRomaneioPadrao));
        confereTexto("k_" + nome + ".txt", janela(imprimirRomaneioLayoutK));
        report::TextPrinter p;
        const QString arquivo = QDir::temp().filePath("romaneio_email_teste.txt");
        imprimirRomaneioEmail(p, false, arquivo, 1, 70);
        confereTexto("email_" + nome + ".txt", p.plainText("\n"));
        QFile f(arquivo);
        ASSERT_TRUE(f.exists());
        f.remove();
    }
    confereTexto("l.txt", janela(imprimirRomaneioLayoutL));
}

TEST_F(RomaneioTexto, LayoutsJIAndGMatchTheirGoldenTexts) {
    report::TextPrinter p;
    const QString arquivo = QDir::temp().filePath("romaneio_jig_teste.txt");
    imprimirRomaneioLayoutJ(p, false, arquivo, 70);
    confereTexto("j.txt", p.plainText("\n"));
    imprimirRomaneioLayoutI(p, false, arquivo, 70);
    confereTexto("i.txt", p.plainText("\n"));
    imprimirRomaneioEmailLayoutG(p, false, arquivo, 70);
    confereTexto("g.txt", p.plainText("\n"));
    QFile::remove(arquivo);
}

TEST_F(RomaneioTexto, FiguresOfTheLists) {
    // Layout L: a 250 kg carcass and its arrobas; the lamb numbered apart as a single piece.
    const QString l = janela(imprimirRomaneioLayoutL);
    EXPECT_TRUE(l.contains("2     BOI          0003     125,00   0004    125,00 =  250,00      16,67 @")) << l.toStdString();
    EXPECT_TRUE(l.contains("0001 022,50")) << l.toStdString();
    EXPECT_TRUE(l.contains("DATA: 10/11/2026              HORA:00:00")) << l.toStdString();

    // Layout J: 2.5 % on halves of 120 and 118 kg.
    report::TextPrinter p;
    imprimirRomaneioLayoutJ(p, false, QDir::temp().filePath("romaneio_j.txt"), 70);
    const QString j = p.plainText("\n");
    EXPECT_TRUE(j.contains("002 BOI       120,00 118,00 238,00 117,00 115,05 232,05 15,47")) << j.toStdString();
    // The lamb has no slaughter record: sequence 000, after the others.
    EXPECT_TRUE(j.contains("000 CARNEIRO")) << j.toStdString();
    EXPECT_LT(j.indexOf("003 VACA"), j.indexOf("000 CARNEIRO"));
    QFile::remove(QDir::temp().filePath("romaneio_j.txt"));

    // Layout K counts the cow's halves under their own typifications; the e-mail variant whole heads.
    subLayout("LAYOUT_C");
    const QString k = janela(imprimirRomaneioLayoutK);
    EXPECT_TRUE(k.contains("FÊMEA            0000,5         105,50")) << k.toStdString();
    report::TextPrinter e;
    imprimirRomaneioEmail(e, false, QDir::temp().filePath("romaneio_e.txt"), 1, 70);
    EXPECT_TRUE(e.plainText().contains("FÊMEA              0001         209,50"));
    QFile::remove(QDir::temp().filePath("romaneio_e.txt"));
}

TEST_F(RomaneioTexto, ObservationsOf75And76Characters) {
    EXPECT_EQ(linhasObservacao(QString(75, 'a')), QStringList{QString(75, 'a')});
    EXPECT_EQ(linhasObservacao(QString(75, 'a') + "b"), (QStringList{QString(75, 'a'), "b"}));
    exec("UPDATE KORVA_PEC.LOTE_ABATE SET OBSERVACOES = :O WHERE ID_LOTE_ABATE = 70", {{"O", QString(75, 'x') + "Z"}});
    const QString l = janela(imprimirRomaneioLayoutL);
    EXPECT_TRUE(l.contains("OBS:         " + QString(75, 'x') + "\n             Z\n-----")) << l.toStdString();
}

TEST_F(RomaneioTexto, LayoutJBreaksThePageAfterLine63UnderAReprintedHeader) {
    for (int i = 0; i < 60; ++i) pesagem(7200 + i, 100 + 2 * i, 101 + 2 * i, 110, 111);
    report::TextPrinter p;
    imprimirRomaneioLayoutJ(p, false, QDir::temp().filePath("romaneio_pagina.txt"), 70);
    QFile::remove(QDir::temp().filePath("romaneio_pagina.txt"));
    ASSERT_GE(p.pageCount(), 2);
    // Rows 10..63 on page 1 (54 carcasses), the next carcass on line 8 of page 2, no column titles there.
    int ultimaLinha1 = 0;
    bool linha8 = false, titulos2 = false;
    for (const auto& c : p.calls()) {
        if (c.page == 1 && c.col == 1 && c.text.size() == 3) ultimaLinha1 = std::max(ultimaLinha1, c.row);
        if (c.page == 2 && c.row == 8 && c.col == 1 && c.text.size() == 3) linha8 = true;
        if (c.page == 2 && c.text == "SEQ") titulos2 = true;
        if (c.page == 2 && c.row == 2) {
            EXPECT_EQ(c.text, "ROMANEIO DE ABATE");
        }
    }
    EXPECT_EQ(ultimaLinha1, 63);
    EXPECT_TRUE(linha8);
    EXPECT_FALSE(titulos2);
}

// Layout G: the carcasses of a lot of n split over two columns per page.
TEST_F(RomaneioTexto, LayoutGColumnsFor1_7And113Carcasses) {
    struct Caso {
        int n, esquerda1, direita1, paginas;
    };
    for (const Caso caso : {Caso{1, 1, 0, 1}, Caso{7, 4, 3, 1}, Caso{113, 56, 56, 2}}) {
        exec("DELETE FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 70");
        for (int i = 0; i < caso.n; ++i) pesagem(8000 + i, 2 * i + 1, 2 * i + 2, 120, 121);
        report::TextPrinter p;
        imprimirRomaneioEmailLayoutG(p, false, QDir::temp().filePath("romaneio_g.txt"), 70);
        QFile::remove(QDir::temp().filePath("romaneio_g.txt"));
        int esquerda = 0, direita = 0, fechamento = 0;
        for (const auto& c : p.calls()) {
            if (c.page == 1 && c.text.contains(" + ") && c.col == 1) ++esquerda;
            if (c.page == 1 && c.text.contains(" + ") && c.col == 41) ++direita;
            if (c.page == p.pageCount() && c.text == QString(80, '=') && fechamento == 0 && c.row > 8) fechamento = c.row;
        }
        EXPECT_EQ(esquerda, caso.esquerda1) << caso.n;
        EXPECT_EQ(direita, caso.direita1) << caso.n;
        EXPECT_EQ(p.pageCount() >= caso.paginas, true) << caso.n;
        if (caso.n == 1) {
            EXPECT_EQ(fechamento, 10);
        }
        if (caso.n == 113) {
            // Page 2: the header again and the last carcass alone on the left, the closing line below it.
            EXPECT_EQ(linha(p, 1).value(0), "RELATORIO DE PESAGENS") << caso.n;
            int segunda = 0;
            for (const auto& c : p.calls())
                if (c.page == 2 && c.text.contains(" + ")) {
                    ++segunda;
                    EXPECT_EQ(c.col, 1);
                }
            EXPECT_EQ(segunda, 1);
        }
    }
}

}  // namespace
