// The steps the layouts share: the "DIVERSOS" rule, line breaks, the closing blocks at their cells with Col
// restored, the stamping of the entry lots and the product check.
#include "tests/printing/certificates/certificado_fixture.h"

#include "framework/korva.h"
#include "platform/ui/guard.h"

using namespace certificado_test;

namespace {

// Checks the routines the layouts call, one at a time and without running a whole layout. Each
// database test first calls prepara, which selects the orders, puts them in IN clause 0, opens the
// report rows and points the global F_CertificadoInspecao at the fixture's window. The routines
// then read that window, the configuration tables and the current row, and leave their result in
// window fields, on RDprint1 or in LOTE_ENTRADA, where the tests look for it.
class Rotinas : public Certificados {
  protected:
    // Key 0 with the orders, the report rows open on them and the printer open.
    void prepara(const QList<int>& pedidos = {701}) {
        // The IN clause must hold the orders before Q_RelatorioCertificado opens, because the rows
        // are fetched at that moment. Clearing key 0 first keeps the orders of an earlier prepara
        // in the same test out of the list.
        seleciona(pedidos);
        LimpaClausulaIn(0);
        for (int p : pedidos) InsereClausulaIn(0, double(p));
        j->Q_RelatorioCertificado->open();
        j->Q_SIF->close();
        F_CertificadoInspecao = j.get();
        // With no output device the printed cells are only read back from memory. Abrir must come
        // before a block prints.
        j->RDprint1->output = {report::Device::None, {}, {}};
        j->RDprint1->Abrir();
    }
};

// Without METODO_C the first consignee and destination are compared with the current row; with it,
// Consignatario_Certificado and Destino_Certificado take their place. The last two cases swap the
// values to prove it: OUTRO / OUTRA in the Ini fields gives false when the certificate fields
// match the row, and true the other way round.
TEST_F(Rotinas, DiversosNeedsBothToDifferAndTwoDocuments) {
    struct Caso {
        const char *consIni, *destIni;
        int documentos;
        bool metodoC;
        const char *consCert, *destCert;
        bool diversos;
    };
    // The current row is Supermercado Pantanal Ltda / its city " - MS" (" - MS" below stands for it).
    const Caso casos[] = {
        {"OUTRO", " - MS", 2, false, "", "", false},                           // only the consignee differs
        {"OUTRO", "OUTRA", 1, false, "", "", false},                           // one document
        {"OUTRO", "OUTRA", 2, false, "", "", true},                            // both differ, two documents
        {"outro", "outra", 3, false, "", "", true},                            // case counts
        {"OUTRO", "OUTRA", 2, true, "Supermercado Pantanal Ltda", " - MS", false},  // METODO_C: the layout's values
        {"Supermercado Pantanal Ltda", " - MS", 2, true, "OUTRO", "OUTRA", true},
    };
    prepara();
    // The destination is taken from the open row, so the cases marked " - MS" match it exactly,
    // whatever city the row carries.
    const QString destinoDaLinha = j->Q_RelatorioCertificado->fieldByName("DESTINO").asString();
    const auto destino = [&](const char* d) { return QString(d) == " - MS" ? destinoDaLinha : QString(d); };
    for (const Caso& c : casos) {
        executa("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = :M", {{"M", c.metodoC ? "METODO_C" : "METODO_A"}});
        // The routine decides only while this flag is false, so without the reset every case after
        // the first would keep the first one's answer.
        j->ChecouDiversos = false;
        j->Consignatario_Ini = c.consIni;
        j->Destino_Ini = destino(c.destIni);
        j->Contador_Diversos = c.documentos;
        j->Consignatario_Certificado = c.consCert;
        j->Destino_Certificado = destino(c.destCert);
        ajustarConsignatarioDestino(j.get());
        EXPECT_EQ(j->ImprimeDiversos, c.diversos) << c.consIni << " / " << c.destIni << " " << c.documentos;
        EXPECT_TRUE(j->ChecouDiversos);
        EXPECT_EQ(j->Consignatario_Fim, "Supermercado Pantanal Ltda");
        // Decided once: a later call of the same print keeps it.
        j->Consignatario_Ini = j->Consignatario_Fim;
        // The first consignee now equals the row's, so a fresh decision on the third case would
        // turn true into false. The unchanged result shows that the flag stops a second decision.
        ajustarConsignatarioDestino(j.get());
        EXPECT_EQ(j->ImprimeDiversos, c.diversos);
    }
    j->Quantidade_Documentos = 5;  // the role name is the same slot
    EXPECT_EQ(j->Contador_Diversos, 5);
}

TEST_F(Rotinas, LineBreaksBecomeBlanksKeepingTheLength) {
    // Each break character becomes its own blank: "\r\n" gives two, also at the end, so 22
    // characters stay 22. Code that cuts the text by position relies on this.
    EXPECT_EQ(removerQuebrasLinha(nullptr, "linha um\r\nlinha dois\r\n"), "linha um  linha dois  ");
    EXPECT_EQ(removerQuebrasLinha(nullptr, " a\rb\n "), " a b  ");
    EXPECT_EQ(removerQuebrasLinhaAvulso(nullptr, "x\ny"), "x y");
}

TEST_F(Rotinas, MemoLinesAreTheTextWrappedAtTheWindowsWidth) {
    // A word without blanks is cut hard at 100 characters, so 250 give 100, 100 and 50; the typed
    // line break starts a line of its own.
    korva::test::type(j->Memo1, QString(250, 'a') + "\ncurta");
    EXPECT_EQ(j->Memo1->lines(), (QStringList{QString(100, 'a'), QString(100, 'a'), QString(50, 'a'), "curta"}));
    // 95 letters, a blank and "palavra" make 103 characters, over the 100 that fit, so the line
    // breaks at the blank, which is dropped.
    korva::test::type(j->Memo1, QString(95, 'b') + " palavra longa");
    EXPECT_EQ(j->Memo1->lines(), (QStringList{QString(95, 'b'), "palavra longa"}));
    korva::test::type(j->MovrenDateTimeEdit3, "06:30");
    EXPECT_EQ(horaLacre(*j), "06:30:00");
    // An empty time gives an empty text by default and midnight when the second argument is false.
    korva::test::type(j->MovrenDateTimeEdit3, "");
    EXPECT_EQ(horaLacre(*j), "");
    EXPECT_EQ(horaLacre(*j, false), "00:00:00");
}

TEST_F(Rotinas, GuideBlocksAtTheirCellsWithTheSifListAndColRestored) {
    executa("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_C'");
    // The 100 characters are cut at 82: the a's fill row 30 and the 18 b's go to row 31.
    executa("UPDATE KORVA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = :O WHERE SEQUENCIAL_PEDIDO = 701",
            {{"O", QString(82, 'a') + QString(18, 'b')}});
    // A third lot with its own S.I.F. number makes the list three entries long.
    executa("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) VALUES (90009, 70111, '5555')");
    prepara();
    // A nonzero Col shows two things at once: the cells move with it (52 + 3 = 55 for the first
    // S.I.F. number) and the block puts it back.
    j->Col = 3;
    korva::test::type(j->edVias, "0");
    F_CertificadoInspecao->Total_Formulario_Peso = 1234.5;
    F_CertificadoInspecao->Total_Formulario_Qtde = 7;
    imprimirBlocoGuiaA(j.get());
    const report::TextPrinter& p = *j->RDprint1;
    EXPECT_EQ(j->Col, 3);
    // Three S.I.F. numbers from column 52, five apart, after the offset.
    EXPECT_EQ(coluna(p, 1, 26, ",1234"), 55);
    EXPECT_EQ(coluna(p, 1, 26, ",4321"), 60);
    EXPECT_EQ(coluna(p, 1, 26, ",5555"), 65);
    EXPECT_EQ(linha(p, 1, 23).value(2), "      1.234,500");  // the sheet totals under METODO_C
    EXPECT_EQ(linha(p, 1, 23).value(3), "     7,00");
    EXPECT_EQ(coluna(p, 1, 29, "00"), 83);  // copies always, even at zero
    EXPECT_EQ(linha(p, 1, 30), QStringList{QString(82, 'a')});
    EXPECT_EQ(linha(p, 1, 31), QStringList{QString(18, 'b')});
    // This block prints the fixture's date, not the notes' issue date of 03/11/2025 that the
    // Zarembo block takes.
    EXPECT_EQ(linha(p, 1, 32).mid(1), (QStringList{"16", "Março", "2026"}));

    j->RDprint1->TamanhoQteColunas = 160;
    j->Col = 0;
    // Opening again starts a new document, so page 1 now holds blocks C and D only; p still refers
    // to the same printer.
    j->RDprint1->Abrir();
    imprimirBlocoGuiaC(j.get());
    imprimirBlocoGuiaD(j.get());
    EXPECT_EQ(linha(p, 1, 36).last(), "26");  // the year's last two digits
    EXPECT_EQ(linha(p, 1, 40).last(), "26");
    EXPECT_EQ(coluna(p, 1, 26, "Frigovale"), 31);  // the plant's trade name
}

TEST_F(Rotinas, ZaremboBlockFollowsTheMethodAndTheCompanyDataFlag) {
    executa("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = NULL");
    prepara();
    j->RDprint1->TamanhoQteColunas = 160;
    j->Total_Peso = 10;
    j->Total_Quantidade = 2;
    korva::test::type(j->edVias, "0");
    korva::test::type(j->edObsGeral, "GERAL");
    imprimirBlocoCertificadoZarembo(j.get());
    const report::TextPrinter& p = *j->RDprint1;
    EXPECT_EQ(coluna(p, 1, 23, "         10,000"), 77);  // outside METODO_C: the window's totals
    EXPECT_EQ(coluna(p, 1, 25, "GERAL"), 15);
    EXPECT_TRUE(linha(p, 1, 31).isEmpty());  // no copies at 0
    EXPECT_EQ(linha(p, 1, 34), (QStringList{"Campo Grande - MS", "03", "Novembro", "2025"}));  // issue date of the rows

    executa("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_C'");
    executa("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 1 WHERE CODIGO_EMPRESA = 1");
    // The open query keeps the rows it fetched, so it must be reopened to see the flag just
    // updated.
    j->Q_Verifica_Imprime_Dados->close();
    j->Q_Verifica_Imprime_Dados->open();
    j->RDprint1->Abrir();
    // A typed issue date wins over the date of the rows, which the first print used.
    korva::test::type(j->edit_data_emissao, "05/01/2026");
    imprimirBlocoCertificadoZarembo(j.get());
    EXPECT_EQ(linha(p, 1, 22).value(0), "Totais");
    EXPECT_EQ(coluna(p, 1, 26, "Frigovale"), 27);
    EXPECT_EQ(coluna(p, 1, 27, "S.I.F."), 52);
    EXPECT_EQ(coluna(p, 1, 28, "S.I.F. 1234"), 47);
    EXPECT_EQ(linha(p, 1, 34), (QStringList{"05", "Janeiro", "2026"}));
}

TEST_F(Rotinas, StampingMarksOnlyTheCompanysOwnLotsWithTheDocument) {
    struct Caso {
        const char* documento;
        const char* esperado;
    };
    // The letter comes from the chosen document type: G for the guide, C for both certificates.
    // The number follows it, so 77 gives G77 or C77.
    for (const Caso c : {Caso{"Guia de Trânsito", "G77"}, {"Certificado Sanitário", "C77"}, {"Certificado Adicional", "C77"}}) {
        prepara({701, 702});
        korva::test::choose(j->MovrenRadioGroup1, QString::fromUtf8(c.documento));
        j->Numero_Documento = 77;
        // Clearing the stamps keeps one case's result from passing for the next; an unstamped lot
        // reads "-0".
        executa("UPDATE KORVA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL");
        carimbaLotesSelecao(*j);
        EXPECT_EQ(lote(90001), c.esperado);
        EXPECT_EQ(lote(90003), c.esperado);
        EXPECT_EQ(lote(90002), "-0");  // another plant's S.I.F.
    }
    executa("UPDATE KORVA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL");
    j->Numero_Documento = 5;
    // Only order 702's lot is stamped, while the selection still holds both orders. The letter is
    // C because the loop left "Certificado Adicional" chosen.
    carimbaLotesItem(*j, 702, 12);
    EXPECT_EQ(lote(90003), "C5");
    EXPECT_EQ(lote(90001), "-0");
}

TEST_F(Rotinas, StampingLeavesTheTransactionToTheCaller) {
    prepara();
    db::Database& base = db->database();
    base.startTransaction();
    carimbaLotesSelecao(*j);
    EXPECT_TRUE(base.inTransaction());
    // The rollback must bring the lot back to "-0"; a commit inside the stamping would leave it
    // marked.
    base.rollback();
    EXPECT_EQ(lote(90001), "-0");
}

TEST_F(Rotinas, ProductCheckTakesTheEdibleFormFirstAndAbortsWithoutProducts) {
    prepara({701, 702});
    // Order 702 alone gives 0, yet both orders together give 1, so a 1 among the selected products
    // prevails.
    EXPECT_EQ(verificaProdutos(), 1);
    EXPECT_EQ(verificaProdutosPedido(702), 0);
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 9999.0);
    // The answer is queued before the call because the message appears inside it; the zero pending
    // answers afterwards prove it was shown.
    prompts->answer(ui::mrOk, "Não há produtos para imprimir!");
    EXPECT_THROW(verificaProdutos(), ui::Abort);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

}  // namespace
