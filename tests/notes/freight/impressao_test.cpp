// The printed pages: the freight-bill page cells and the manifest report, and the manifests' own window.
#include <QApplication>
#include <QKeyEvent>
#include <QTextCursor>

#include "framework/rotinas.h"
#include "platform/db/dates.h"
#include "tests/notes/freight/fretes_fixture.h"

using namespace fretes_test;

TEST_F(Fretes, BillPageCellsCutRemarksConsigneeAndLeaveOutIcmsAtRateZero) {
    const QString longa = QString("ABCDEFGHIJ").repeated(42);  // 420 characters
    exec("UPDATE KORVA_PEC.FRETE_CTRC SET OBSERVACAO = :O, QUEMPAGA = 3, ALIQUOTA = 0, BASE_CALCULO = 100,"
         " ID_ENTIDADE_CONSIGNATARIO = 8603, ENDERECO_CONSIGNATARIO = :E, CIDADE_CONSIGNATARIO = 'TRES LAGOAS',"
         " UF_CONSIGNATARIO = 'MS' WHERE NUMERO_CTRC = 9001",
         {{"O", longa}, {"E", QString("X").repeated(60)}});
    exec("UPDATE KORVA_VEN.ENTIDADE SET NOME = :N WHERE ID_ENTIDADE = 8603", {{"N", QString("N").repeated(55)}});
    exec("UPDATE KORVA_PEC.FRETE_CTRC SET ALIQUOTA = 12, VALOR_ICMS = 12, QUEMPAGA = NULL WHERE NUMERO_CTRC = 9002");
    // The user may also choose company 1, listed first: the page takes the chosen company's city.
    exec("UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'OUTRA CIDADE' WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'TRES LAGOAS' WHERE CODIGO_EMPRESA = 11");
    TF_Fretes_CTRC& j = abre();
    seleciona({9001, 9002});
    hands::pressOnPage(j.B_Visualiza);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(previas, 1);
    const report::TextPrinter& p = *j.RDprint1;
    EXPECT_EQ(p.pageCount(), 2);
    EXPECT_EQ(celula(p, 1, 7, 57), "TRES LAGOAS");
    EXPECT_EQ(celula(p, 2, 7, 57), "TRES LAGOAS");
    EXPECT_EQ(celula(p, 1, 22, 26), "X");  // "Pago por" marks the second column
    EXPECT_EQ(celula(p, 2, 22, 15), "X");  // no payer given reads as paid by the sender
    EXPECT_EQ(celula(p, 1, 19, 8), QString("N").repeated(48));
    EXPECT_EQ(celula(p, 1, 20, 8), QString("X").repeated(48));
    EXPECT_EQ(celula(p, 1, 35, 59), "<nada>");  // rate 0: no base, rate or ICMS
    EXPECT_EQ(celula(p, 2, 35, 68), "12,0");
    EXPECT_EQ(celula(p, 1, 40, 59), longa.left(54));
    QString observacao = celula(p, 1, 40, 59);
    for (int linha = 41; linha <= 46; ++linha) {
        const QString t = celula(p, 1, linha, 57);
        EXPECT_EQ(t.size(), 56) << linha;
        observacao += t;
    }
    EXPECT_EQ(observacao, longa.left(390));
    // The remarks rows are fed at eight lines per inch under the rows before them at six: on the form the
    // first one stays where six lines per inch put it and the others follow it closer together.
    const report::Document doc = p.toDocument();
    QList<double> topos;  // rows 40 to 46, in order
    for (const report::Item& i : doc.page(0).items)
        if (longa.contains(i.text) && i.text.size() >= 54) topos << i.rect.top() - p.MargemSuperior;
    ASSERT_EQ(topos.size(), 7);
    for (int k = 0; k < 7; ++k) EXPECT_NEAR(topos[k], 40 * 25.4 / 6 + k * 25.4 / 8, 1e-6) << 40 + k;
}

// The manifest report of bill 9002 over `n` more notes of the plant, worth 10 each, on its demo manifest
// (it has note 36 already).
class ManifestoDoFrete : public Fretes {
  protected:
    void maisNotasNoManifesto(int n) {
        for (int i = 0; i < n; ++i) {
            exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, SERIE, SITUACAO,"
                 " CODIGO_CLIENTE, VALOR_TOTAL) VALUES (:S, :N, 11, '1', 'I', 200, 10)",
                 {{"S", 86100 + i}, {"N", 500 + i}});
            exec("INSERT INTO KORVA_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, ID_MANIFESTO_CARGA,"
                 " SEQUENCIAL_NOTA_SAIDA, VALOR_NOTA) VALUES (:S, 8601, :S, 10)",
                 {{"S", 86100 + i}});
        }
    }
};

TEST_F(ManifestoDoFrete, ThirtyThreeItemsFillOnePage) {
    maisNotasNoManifesto(32);
    TF_Fretes_CTRC& j = abre();
    seleciona({9002});
    hands::pressOnPage(j.SpeedButton2);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    const report::TextPrinter& p = *j.RDprint;
    EXPECT_EQ(p.pageCount(), 1);
    int itens = 0, rodapes = 0;
    for (const report::TextCall& c : p.calls()) {
        if (c.col == 2 && c.row >= 9 && c.row <= 41) ++itens;
        if (c.col == 2 && c.row == 45) ++rodapes;
    }
    EXPECT_EQ(itens, 33);
    EXPECT_EQ(rodapes, 1);
}

TEST_F(ManifestoDoFrete, ThirtyFourItemsTakeTwoPagesWithTheHeaderAgain) {
    maisNotasNoManifesto(33);
    // A cancelled manifest of the same bill is left out, and stays cancelled.
    exec("INSERT INTO KORVA_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, CODIGO_EMPRESA, ID_FRETE_CTRC, NUMERO_MANIFESTO,"
         " SITUACAO) VALUES (8602, 11, 8602, 2, 'C')");
    exec("INSERT INTO KORVA_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, ID_MANIFESTO_CARGA, SEQUENCIAL_NOTA_SAIDA)"
         " VALUES (8690, 8602, 6402)");
    // The footer's city is the chosen company's, not the first one listed.
    exec("UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'OUTRA CIDADE' WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'TRES LAGOAS' WHERE CODIGO_EMPRESA = 11");
    TF_Fretes_CTRC& j = abre();
    seleciona({9002});
    hands::pressOnPage(j.SpeedButton2);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    const report::TextPrinter& p = *j.RDprint;
    ASSERT_EQ(p.pageCount(), 2);
    int itens[3] = {0, 0, 0};
    int linhaNota36 = -1;
    for (const report::TextCall& c : p.calls()) {
        if (c.col == 2 && c.row >= 9 && c.row <= 41) ++itens[c.page];
        if (c.col == 25 && c.text == "36") linhaNota36 = c.row;
    }
    EXPECT_EQ(itens[1], 33);
    EXPECT_EQ(itens[2], 1);
    // Note 36 as the system made it: its total and its client's corporate name.
    ASSERT_GE(linhaNota36, 9);
    QString valor, cliente;
    for (const report::TextCall& c : p.calls())
        if (c.page == 1 && c.row == linhaNota36) {
            if (c.col > 39 && c.col < 65) valor = c.text;  // right-aligned on column 58
            if (c.col == 115) cliente = c.text;
        }
    EXPECT_EQ(valor, "900,00");
    EXPECT_EQ(cliente, scalar("SELECT C.RAZAO_SOCIAL FROM KORVA_FIN.CLIENTE C, KORVA_MAT.NOTA_SAIDA N"
                              " WHERE N.SEQUENCIAL_NOTA_SAIDA = 6403 AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE").toString());
    EXPECT_EQ(celula(p, 2, 3, 60), "PLACA:");
    EXPECT_EQ(celula(p, 2, 4, 151), "000001");
    EXPECT_EQ(celula(p, 1, 45, 2), "ENTREGA NO CD");
    EXPECT_EQ(celula(p, 1, 45, 114), "TRES LAGOAS");
    EXPECT_EQ(celula(p, 2, 45, 114), "TRES LAGOAS");
    EXPECT_EQ(celula(p, 2, 5, 128), MesExtenso(db::serverToday().month()).toUpper());
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = 8601").toString(), "I");
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = 8602").toString(), "C");
}

TEST_F(Fretes, ManifestWindowAddsTheBillCompanysNewNotesAndPrintsOnlyItsOwnItems) {
    // The bill lists notes 35 and 36; 36 is already on the manifest and another company also has a note 35.
    exec("UPDATE KORVA_PEC.FRETE_CTRC SET NOTAS_MANIFESTO = '35,36' WHERE ID_FRETE_CTRC = 8602");
    exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, SERIE, SITUACAO,"
         " CODIGO_CLIENTE) VALUES (86200, 35, 12, '1', 'I', 200)");
    exec("UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'OUTRA CIDADE' WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'TRES LAGOAS' WHERE CODIGO_EMPRESA = 11");
    TF_ManifestoCarga m;
    m.show();
    ASSERT_EQ(m.Q_ManifestoCarga->recordCount(), 1);
    ui::ModalDriver driver;
    driver.on("F_ManifestoCargaDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_ManifestoCargaDetalhe&>(f);
        hands::pickTabsOf(d.DBMemo1);
        hands::pressKey(d.DBMemo1, "F8");  // F8 anywhere loads the notes
        // The remark takes capitals as it is typed (accented letters as they are).
        hands::typeOnPage(d.DBMemo1, d.DBMemo1->text() + QString::fromUtf8("açZ"), hands::Leave::Stay);
        EXPECT_TRUE(d.DBMemo1->text().endsWith("AçZ")) << d.DBMemo1->text().toStdString();
        hands::pressOnPage(d.SpeedButton2);  // twice: nothing is added again
        EXPECT_EQ(d.Q_ManifestoCargaItem->recordCount(), 2);
        return int(ui::mrOk);
    });
    hands::pressOnPage(m.B_Altera);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ITEM_MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = 8601").toInt(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ITEM_MANIFESTO_CARGA WHERE SEQUENCIAL_NOTA_SAIDA = 86200").toInt(), 0);

    // A new manifest of the same bill, with one item of its own.
    exec("INSERT INTO KORVA_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, CODIGO_EMPRESA, ID_FRETE_CTRC, NUMERO_MANIFESTO,"
         " SITUACAO) VALUES (8603, 11, 8602, 3, 'G')");
    exec("INSERT INTO KORVA_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, ID_MANIFESTO_CARGA, SEQUENCIAL_NOTA_SAIDA)"
         " VALUES (8691, 8603, 6404)");
    hands::tick(m.cbImpressos, true);  // the click reads the list again, printed manifests too
    ASSERT_TRUE(m.Q_ManifestoCarga->locate("ID_MANIFESTO_CARGA", 8603));
    prompts->answer(ui::mrOk, "Impressão não disponível.");  // the list report is not installed here
    hands::pressOnPage(m.B_Print);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    int itens = 0;
    for (const report::TextCall& c : m.RDprint->calls())
        if (c.col == 25 && c.row >= 9 && c.row <= 41) ++itens;
    EXPECT_EQ(itens, 1);
    EXPECT_EQ(celula(*m.RDprint, 1, 45, 114), "TRES LAGOAS");
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = 8603").toString(), "I");
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = 8601").toString(), "G");
    // Cancel, then back to generated.
    ASSERT_TRUE(m.Q_ManifestoCarga->locate("ID_MANIFESTO_CARGA", 8601));
    prompts->answer(ui::mrYes, "Deseja Realmente Cancelar o MANIFESTO ??");
    hands::pressOnPage(m.B_Cancela);
    EXPECT_EQ(scalar("SELECT SITUACAO || USUARIO_CANCELAMENTO FROM KORVA_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA"
                     " = 8601").toString(),
              "CFATURISTA");
}

TEST_F(Fretes, TheBillsNotesJoinTheManifestTogetherOrNoneOnARefusal) {
    exec("DELETE FROM KORVA_PEC.ITEM_MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = 8601");
    exec("UPDATE KORVA_PEC.FRETE_CTRC SET NOTAS_MANIFESTO = '35,36' WHERE ID_FRETE_CTRC = 8602");
    // Note 36 is refused after note 35 has been written.
    exec("CREATE TRIGGER TRG_FALHA_TESTE BEFORE INSERT ON KORVA_PEC.ITEM_MANIFESTO_CARGA WHEN NEW.SEQUENCIAL_NOTA_SAIDA = 6403 "
         "BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END");
    TF_ManifestoCarga m;
    m.show();
    ui::ModalDriver driver;
    driver.on("F_ManifestoCargaDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_ManifestoCargaDetalhe&>(f);
        hands::pressOnPage(d.SpeedButton2);
        EXPECT_EQ(erros.size(), 1) << erros.join("|").toStdString();
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ITEM_MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = 8601").toInt(), 0);
        exec("DROP TRIGGER TRG_FALHA_TESTE");
        hands::pressOnPage(d.SpeedButton2);
        EXPECT_EQ(d.Q_ManifestoCargaItem->recordCount(), 2);
        return int(ui::mrOk);
    });
    hands::pressOnPage(m.B_Altera);
    EXPECT_EQ(erros.size(), 1) << erros.join("|").toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ITEM_MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = 8601").toInt(), 2);
}

TEST_F(Fretes, NewManifestFromTheBillListTakesTheCurrentBill) {
    TF_Fretes_CTRC& j = abre();
    seleciona({9002});
    ui::ModalDriver driver;
    driver.on("F_ManifestoCargaDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_ManifestoCargaDetalhe&>(f);
        EXPECT_EQ(F_ManifestoCarga->Q_ManifestoCarga->fieldByName("NUMERO_CTRC").asInteger(), 9002);
        EXPECT_EQ(F_ManifestoCarga->Q_ManifestoCarga->fieldByName("NUMERO_MANIFESTO").asInteger(), 2);
        hands::pressOnPage(d.SpeedButton2);
        return int(ui::mrOk);
    });
    hands::pressOnPage(j.SpeedButton1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    // Note 36 as the system made it: its total is VALOR_TOTAL.
    EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || SUM(I.VALOR_NOTA) FROM KORVA_PEC.MANIFESTO_CARGA M,"
                     " KORVA_PEC.ITEM_MANIFESTO_CARGA I WHERE M.NUMERO_MANIFESTO = 2 AND M.ID_FRETE_CTRC = 8602"
                     " AND M.SITUACAO = 'G' AND I.ID_MANIFESTO_CARGA = M.ID_MANIFESTO_CARGA").toString(),
              "1/900");
}

TEST_F(Fretes, ABillOfAnotherCompanyTypedOnTheManifestBringsItsNotes) {
    // Bill 9100 of company 12, carrying that company's note 8630; bill numbers repeat across companies, so
    // 9002 is also a bill of company 12.
    exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, SERIE, SITUACAO,"
         " CODIGO_CLIENTE, VALOR_TOTAL) VALUES (86300, 8630, 12, '1', 'I', 200, 450)");
    exec("INSERT INTO KORVA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SITUACAO, NOTAS_MANIFESTO)"
         " SELECT 8690 + N.I, 12, DECODE(N.I, 0, 9100, 9002), 'I', '8630' FROM"
         " (SELECT 0 I FROM DUAL UNION ALL SELECT 1 FROM DUAL) N");
    TF_ManifestoCarga m;
    m.show();
    ui::ModalDriver driver;
    QList<int> itens;
    driver.on("F_ManifestoCargaDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_ManifestoCargaDetalhe&>(f);
        for (const char* numero : {"9100", "9002"}) {
            hands::typeOnPage(d.DBNumEdit2, numero);
            hands::pressOnPage(d.SpeedButton2);
            itens << d.Q_ManifestoCargaItem->recordCount();
        }
        return int(ui::mrOk);
    });
    hands::pressOnPage(m.B_Novo);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    // 9100 brings note 8630 of its company; 9002 is the chosen company's own bill, whose note 36 follows.
    EXPECT_EQ(itens, (QList<int>{1, 2}));
    EXPECT_EQ(scalar("SELECT SUM(I.VALOR_NOTA) FROM KORVA_PEC.ITEM_MANIFESTO_CARGA I, KORVA_PEC.MANIFESTO_CARGA M"
                     " WHERE I.ID_MANIFESTO_CARGA = M.ID_MANIFESTO_CARGA AND M.ID_MANIFESTO_CARGA <> 8601").toInt(),
              1350);
}
