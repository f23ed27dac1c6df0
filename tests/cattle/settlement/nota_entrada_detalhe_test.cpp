// The incoming cattle note editor: totals, numbering, the plate mask, the intermediate save with a line,
// the payable of what no advance covers, the recoverable origin ICMS and the nature of operation.
#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include "cattle/orders/portas_faturamento.h"
#include "cattle/settlement/nota_entrada_dialogos.h"
#include "finance/payables/titulo_pagar.h"
#include "finance/payables/titulo_pagar_detalhe.h"
#include "framework/pesquisa_global2.h"
#include "platform/db/dates.h"
#include "platform/db/edit_mask.h"
#include "platform/db/routine_registry.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/menu.h"
#include "tests/cattle/settlement/notas_fixture.h"
#include "tests/cattle/busca_digitada.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace notas_test {

// The note's net total is reached by two routes that must agree: typing the header amounts, which
// recomputes on leaving a field, and CalculaValores, which starts from the stored lines. Both use
// products minus the first amount, plus the next two, minus the computed taxes. With 1000 typed
// that is 1000 - 10 + 20 + 5 - 15 = 1000, so a missing term would show.
TEST_F(Notas, TheNetTotalOfTheNoteSubtractsDiscountsAndComputedTaxes) {
    // Withheld CSLL of 15 computed for the note.
    exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, TIPO_IMPOSTO,\n"
         " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO, IMPOSTO_CALCULADO) VALUES (9002, 9001, 11, 11, 1, 15, 1)");
    TF_NotaEntrada& j = abre();
    ASSERT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", 9001));
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
        db::Query& m = *d.MainTable;
        // The IPI has to be zero here, because the sums expected below have no term for it.
        EXPECT_EQ(m.fieldByName("VALOR_IPI").asFloat(), 0);
        const std::pair<ui::DBEdit*, const char*> valores[] = {
            {d.DBEdit5, "1000"}, {d.DBEdit6, "10"}, {d.DBEdit7, "20"}, {d.DBEdit8, "5"}};
        for (const auto& [campo, texto] : valores) hands::type(campo, texto);
        EXPECT_EQ(m.fieldByName("VALOR_TOTAL").asFloat(), 1000);
        // With no products the other amounts cancel out, -10 + 20 + 5 - 15 = 0, so the total has
        // to fall back to zero and may not keep the earlier 1000.
        hands::type(d.DBEdit5, "0");
        EXPECT_EQ(m.fieldByName("VALOR_TOTAL").asFloat(), 0);
        // From the lines: 30 m³ at 50.00, weight 12000 kg, less the 15 of CSLL. The computation is called
        // directly: closing a line's editor runs it and then the tax step, which recomputes this fixture's
        // withheld CSLL.
        d.CalculaValores();
        EXPECT_EQ(m.fieldByName("TOTAL_PRODUTOS").asFloat(), 1500);
        // The amounts typed above are still in the record, so only the products change: the 30 ×
        // 50.00 of the line replace the zero typed before, and the same terms give 1500.
        EXPECT_EQ(m.fieldByName("VALOR_TOTAL").asFloat(), 1500 - 10 + 20 + 5 - 15);
        EXPECT_EQ(m.fieldByName("PESO_LIQUIDO").asFloat(), 12000);
        // A line by weight counts price × weight, whatever its quantity.
        exec("UPDATE KORVA_PEC.ITEM_DESCRICAO_NOTA SET CODIGO_UNIDADE_MEDIDA = 'KG', PESO = 450, VALOR_UNITARIO = 10\n"
             " WHERE ID_ITEM_DESCRICAO_NOTA = 9001");
        // The UPDATE went straight to the database, so the open data set still holds the old line.
        // Closing and opening it fetches the new unit, weight and price before they are added up
        // again.
        d.Q_ItemNota->close();
        d.Q_ItemNota->open();
        d.CalculaValores();
        // 10 per kg × 450 kg gives 4500. The quantity was left at 30, so a line wrongly counted by
        // quantity would give 300 and be caught.
        EXPECT_EQ(m.fieldByName("TOTAL_PRODUTOS").asFloat(), 4500);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// "Grava" pressed while the products' value is still being typed: the field is left first, so its exit
// recomputes the note's total before the note is stored.
TEST_F(Notas, SavingLeavesTheFieldBeingTypedSoItsExitRecomputesTheTotal) {
    TF_NotaEntrada& j = abre();
    seleciona(j, 9001);
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
        // Leave::Stay keeps the focus in the field, so nothing has run its exit when the button is
        // pressed. With the usual leaving, the total would be computed already and the test would
        // prove nothing about "Grava".
        ASSERT_TRUE(korva::test::type(d, "DBEdit5", "1234", korva::test::Leave::Stay));
        korva::test::press(d, "B_Grava");
    });
    // The products' value shows that the typed text reached the record, and the total shows that
    // the field's exit ran before the store. A save that skipped the exit could store 1234 beside
    // a stale total.
    EXPECT_EQ(scalar("SELECT TOTAL_PRODUTOS FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9001").toDouble(), 1234);
    EXPECT_EQ(scalar("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9001").toDouble(), 1234);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A cancelled note opened from the "Canceladas" list keeps its totals: nothing is recomputed from its lines.
TEST_F(Notas, ACancelledNoteKeepsItsTotals) {
    exec("UPDATE KORVA.CONFIG_KORVA SET VALOR_LIQUIDO_TOTAL_NOTA = 0");
    // The 777 is deliberately unlike what the fixture's line yields (30 × 50.00 = 1500), so a
    // recomputation of either column would be visible.
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'C', VALOR_TOTAL = 777, TOTAL_PRODUTOS = 777 WHERE SEQUENCIAL_NOTA_ENTRADA = 9001");
    TF_NotaEntrada& j = abre();
    // The list must be switched before the note is looked for, since its situation is now "C" and
    // this button shows the cancelled notes.
    hands::press(j.RadioButton3);
    ASSERT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", 9001));
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
        // Both computations are called directly, the one from the lines and the one for the total,
        // because each has to leave a cancelled note alone by itself.
        d.CalculaValores();
        d.Valor_Total();
        EXPECT_EQ(d.MainTable->fieldByName("VALOR_TOTAL").asFloat(), 777);
        EXPECT_EQ(d.MainTable->fieldByName("TOTAL_PRODUTOS").asFloat(), 777);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The mask is checked twice: first by itself against sample plates, then through the editor's
// field, where it also decides whether the user may leave the box and how the text is stored.
TEST_F(Notas, ThePlateTakesThreeLettersAndTheOldOrTheNewPattern) {
    // In the mask L demands a letter, 0 a digit and A a letter or a digit; the 1 keeps the literal
    // space in the value and _ marks an empty place. So "ABC 1D23" passes through the A, "AB1
    // 1234" fails on the third L, "ABC D123" on the first 0, and "ABC 12" leaves two places empty.
    const db::EditMask placa("LLL 0A00;1;_");
    struct Caso {
        const char* texto;
        bool aceito;
    } casos[] = {{"ABC 1234", true}, {"ABC 1D23", true}, {"AB1 1234", false}, {"ABC D123", false}, {"ABC 12", false}};
    for (const Caso& c : casos) EXPECT_EQ(placa.isComplete(c.texto), c.aceito) << c.texto;
    TF_NotaEntrada& j = abre();
    ASSERT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", 9001));
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
        db::Field& f = d.MainTable->fieldByName("PLACA_VEICULO");
        EXPECT_EQ(f.editMask(), "LLL 0A00;1;_");
        // Typed through the mask: an incomplete plate is refused, kept in the box with the focus, and says why
        // again when the user tries to leave it again; the whole plate is stored as the mask lays it out.
        const QString antes = f.asString();
        // The typing helper returns false when the field does not let the focus go. The message
        // quotes the masked text, with the places still empty shown as underscores.
        EXPECT_FALSE(korva::test::type(d.DBEditPlaca, "AB"));
        EXPECT_EQ(erros, QStringList{QString::fromUtf8("Valor inválido em Placa Veículo / UF: AB_ ____")});
        EXPECT_EQ(QApplication::focusWidget(), d.DBEditPlaca);
        // A refused text must not reach the record: the field keeps the plate it had before the
        // typing.
        EXPECT_EQ(f.asString(), antes);
        korva::test::pressKey(d.DBEditPlaca, "Tab");
        // The list now holds the same message twice, one for each attempt to leave the box.
        EXPECT_EQ(erros, QStringList(2, QString::fromUtf8("Valor inválido em Placa Veículo / UF: AB_ ____")));
        EXPECT_EQ(QApplication::focusWidget(), d.DBEditPlaca);
        // The user types neither the space nor capitals; the mask supplies both, so "abc1d23"
        // becomes "ABC 1D23". The count of messages staying at two shows that this third attempt
        // to leave was accepted.
        EXPECT_TRUE(korva::test::type(d.DBEditPlaca, "abc1d23"));
        EXPECT_EQ(erros.size(), 2) << erros.join("|").toStdString();
        EXPECT_EQ(f.asString(), "ABC 1D23");
        // Both messages were provoked on purpose, so they are dropped here and do not stay behind
        // as if something had gone wrong.
        erros.clear();
    });
}

// The proposed number is the highest one counted for the typed kind and series plus one, and which
// origins count depends on the series. Typing the note's own series again has to bring its own
// number back, otherwise looking at another series would renumber a stored note.
TEST_F(Notas, TheProposedNumberFollowsSeriesAndKindAndComesBackWithTheShownSeries) {
    // Both notes have origin E, with number 40 in series 6 and number 35 in series 7. The same
    // origin under two series is what separates the two counting rules below.
    notaServico(9140, 40, 10, "NF", "6", "E");
    notaServico(9141, 35, 10, "NF", "7", "E");
    TF_NotaEntrada& j = abre();
    ASSERT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", 9001));
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
        db::Query& m = *d.MainTable;
        // The plant numbers its notes: kind and series are typed only on a legal person's settlement note.
        EXPECT_FALSE(d.DBEdit4->isEnabled());
        // The flag has to be ticked first: it opens the kind and series fields, which are closed
        // while the plant numbers the note.
        ASSERT_TRUE(korva::test::tick(d.DBCheckBox5));
        korva::test::type(d.DBEdit3, "NF");
        korva::test::type(d.DBEdit4, "6");  // series 6 counts every origin
        // The highest number in series 6 is 40, so 41 is proposed although that note's origin is
        // E.
        EXPECT_EQ(m.fieldByName("NOTA_ENTRADA").asFloat(), 41);
        korva::test::type(d.DBEdit4, "7");  // other series only origins D and F
        // Number 35 exists in series 7 but its origin E does not count there, so the numbering
        // starts at 1; counting it would propose 36.
        EXPECT_EQ(m.fieldByName("NOTA_ENTRADA").asFloat(), 1);
        korva::test::type(d.DBEdit4, "5");  // the note's own kind and series: its own number back
        EXPECT_EQ(m.fieldByName("NOTA_ENTRADA").asFloat(), 1501);
    });
}

// Three windows are nested here: "Novo" opens the note's editor, whose handler presses the button
// that opens the line's dialog. Both handlers must therefore be registered before "Novo" is
// pressed, because that call returns only when the editor has closed.
TEST_F(Notas, ANewServiceNoteIsStoredBeforeItsFirstLineAndSavedWithItsTaxes) {
    TF_NotaEntrada& j = abre();
    ui::ModalDriver driver;
    int seq = 0;
    driver.on("F_NotaEntradaDetalheItem", [&](ui::Form& f) {
        auto& item = static_cast<TF_NotaEntradaDetalheItem&>(f);
        hands::type(item.EdtDescricao, "LENHA DE EUCALIPTO");
        hands::type(item.EdtUnidade, "M3");
        hands::type(item.EdtValorUnitario, "45");
        hands::typeOnPage(item.EdtSituacao, "000");
        hands::typeOnPage(item.EdtAliquota, "12");
        hands::typeOnPage(item.EdtSituacaoPis, "70");
        // The quantity is typed last and not left: the value follows it when the line is stored.
        hands::type(item.EdtQuantidade, "20", hands::Leave::Stay);
        hands::press(item.B_Grava);
        return int(ui::mrOk);
    });
    driver.on("F_NotaEntradaDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_NotaEntradaDetalhe&>(f);
        db::Query& m = *d.MainTable;
        // The key is read while the editor is open, since the new note has it before it is stored.
        // The queries inside this handler and after it identify the note by it.
        seq = int(m.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger());
        hands::type(d.DBEditFornecedor, "310");
        hands::pickTab(d.TabSheet2);
        hands::press(d.B_IncluiItem);
        // The editor is still open and "Grava" has not been pressed, yet the note's row exists:
        // adding a line stores the header first, so that the line has a stored note to refer to.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S", {{"S", seq}}).toInt(), 1);
        // 20 × 45 = 900. The quantity was still being typed when the line was stored, so this
        // value also shows that the line's last field was taken in.
        EXPECT_EQ(scalar("SELECT VALOR_TOTAL_ITEM FROM KORVA_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :S",
                         {{"S", seq}})
                      .toDouble(),
                  900);
        EXPECT_EQ(m.fieldByName("TOTAL_PRODUTOS").asFloat(), 900);
        hands::press(d.B_Grava);
        return d.modalResult();
    });
    hands::press(j.B_Novo);
    // Zero would mean that the editor's handler did not run; the queries below would then look for
    // a note that does not exist and fail with misleading values.
    ASSERT_GT(seq, 0);
    EXPECT_EQ(scalar("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S", {{"S", seq}}).toDouble(), 900);
    EXPECT_EQ(scalar("SELECT NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S", {{"S", seq}}).toInt(), 1);
    // Tax type 1 is the ICMS: 12 % of the line's 900 gives 108. The test did not ask for the
    // taxes, so the row must come from storing the line or the note.
    EXPECT_EQ(scalar("SELECT IMPOSTO_CREDITADO FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S\n"
                     "   AND CODIGO_TIPO_IMPOSTO = 1",
                     {{"S", seq}})
                  .toDouble(),
              108);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A payable created from the note is proposed with what the note's value leaves after its linked
// advances, here 1000 - 300 = 700. The test then takes the advance off again and tries a note
// without value.
TEST_F(Notas, TheNewPayableCoversWhatTheLinkedAdvancesDoNot) {
    notaServico(9110, 1610, 1000);
    // The advance is tied to the note in two places, by the note's key on the payable itself and
    // by the link row inserted next. Removing it later has to undo both.
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, ORIGEM, VALOR,\n"
         " SEQUENCIAL_NOTA_ENTRADA, DATA_BAIXA, DATA_VENCIMENTO) VALUES (80, 1, 310, 'A', 300, 9110, TRUNC(SYSDATE), TRUNC(SYSDATE))");
    exec("INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO)\n"
         "VALUES (9110, 310, 80, 300)");
    TF_NotaEntrada& j = abre();
    ASSERT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", 9110));
    ui::ModalDriver driver;
    driver.on("F_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        EXPECT_EQ(t.MainTable->fieldByName("VALOR").asFloat(), 700);
        // The title number is made of the prefix NE and the note's number, 1610.
        EXPECT_EQ(t.MainTable->fieldByName("NUMERO_TITULO").asString(), "NE1610");
        // The due date is filled by hand before saving, 30 days after the server's date; using the
        // server's date keeps the test independent of the clock of the machine it runs on.
        t.MainTable->fieldByName("DATA_VENCIMENTO").setValue(QDateTime(db::serverToday().addDays(30), QTime()));
        hands::press(t.B_Grava);
        return int(ui::mrOk);
    });
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
        // One row before the button is the advance, two after it are the advance and the new
        // payable; the tab has to show the new one without the editor being opened again.
        EXPECT_EQ(d.Q_Titulo_Pagar->recordCount(), 1);
        hands::press(d.B_IncluiVencimento);
        EXPECT_EQ(d.Q_Titulo_Pagar->recordCount(), 2);
        // Once the note has its payable, the promissory note can be issued and the entry date is
        // closed to changes.
        EXPECT_TRUE(d.B_NotaPromissoria->isEnabled());
        EXPECT_FALSE(d.DBEditDataEntrada->isEnabled());
        // Unlinking the advance leaves the payable without the note.
        ASSERT_TRUE(d.Q_Titulo_Pagar->locate("SEQUENCIAL_TITULO_PAGAR", 80));
        hands::press(d.B_ExcluiVencimento);
    });
    // The query names only the note, so it also confirms that the 700 payable is still tied to it
    // after the advance was removed.
    EXPECT_EQ(scalar("SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 9110").toDouble(), 700);
    // The advance's own row must survive with an empty note key, ready to be used elsewhere; only
    // the link row counted next is deleted.
    EXPECT_TRUE(scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 80").isNull());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = 80").toInt(), 0);

    // A note whose links cover its value gets no payable; one without value is refused.
    notaServico(9111, 1611, 0);
    // Note 9111 was inserted after the list had been loaded, so the list is searched again before
    // the note can be found in it.
    hands::press(j.B_Localiza);
    ASSERT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", 9111));
    // The answer is queued before the button is pressed because the message is modal: once it is
    // open, the test gets no turn to reply.
    prompts->answer(ui::mrOk, "É necessário informar o Valor da Nota!");
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) { hands::press(d.B_IncluiVencimento); });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// "Inclui Vencimento" on a note its maturities do not cover offers the supplier's open advances under the
// dialog's titles, the payable's own key behind the grid and the values in the plant's format; the advance
// picked and added is the note's.
TEST_F(Notas, TheOpenAdvancesOfTheSupplierAreOfferedUnderTheirTitlesAndTheOnePickedIsLinked) {
    // The note is worth 1000 and has no maturities, which is what makes the button offer the
    // supplier's advances before anything else.
    notaServico(9112, 1612, 1000);
    // The advance belongs to the note's supplier, has nothing paid and is tied to no note, so its
    // open value is the full 1234.5.
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, ORIGEM, VALOR,\n"
         " VALOR_PAGO, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO) VALUES (81, 1, 310, 'A', 1234.5, 0, 'AD-81',\n"
         " TRUNC(SYSDATE) - 3, TRUNC(SYSDATE) + 3)");
    TF_NotaEntrada& j = abre();
    seleciona(j, 9112);
    QStringList titulos;
    QString valor;
    ui::ModalDriver driver;
    driver.on("F_NotaEntradaDetalheTituloAdiantamento", [&](ui::Form& f) {
        auto* grade = qobject_cast<QTableView*>(hands::findControl(f, "DBGrid1"));
        // Only columns the user can see count as titles: hidden ones and those of zero width are
        // skipped. The payable's key must not turn up in the list, and it would if its column
        // became visible.
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            if (!grade->isColumnHidden(c) && grade->columnWidth(c) > 0)
                titulos << grade->model()->headerData(c, Qt::Horizontal).toString();
        const int linha = hands::rowShowing(grade, "AD-81");
        // The position in the list of visible titles is used as the model's column, which holds as
        // long as no hidden column stands before "Valor Aberto".
        if (linha >= 0) valor = grade->model()->index(linha, titulos.indexOf("Valor Aberto")).data().toString();
        hands::clickRow(grade, linha);
        hands::press(f, "B_Adiciona");
        // The dialog is closed with cancel after the advance was added, so the link checked at the
        // end comes from the "Adiciona" button and not from the dialog's result.
        return int(ui::mrCancel);
    });
    // The payable of what is left open, which the editor offers next, is not this test's: left unsaved.
    driver.on("F_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        // Closing the payable's window unsaved raises this question; the answer is queued here,
        // just before the close that causes it.
        prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
        return int(ui::mrCancel);
    });
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) { hands::press(d.B_IncluiVencimento); });
    EXPECT_EQ(titulos, (QStringList{"Empresa", "Data Emissão", "Número Título", "Origem", "Vencimento", "Valor Título",
                                    "Valor Aberto", "Ressarcimento em Aberto", "Data Liquidação", "Fornecedor",
                                    "Razão Social"}));
    // 1234.5 - 0 paid, written with a point for the thousands, a comma for the decimals and two
    // places.
    EXPECT_EQ(valor, "1.234,50");
    EXPECT_EQ(scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 81").toInt(), 9112);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The recoverable ICMS is taken from the producer notes of the order and property: value × rate,
// cut to cents, then reduced by the tariff's discount unless the rancher has a special regime. The
// function is called directly, with no window, and the data are changed between the calls.
TEST_F(Notas, RecoverableOriginIcmsIsTruncatedPerProducerNoteAndDiscountedByTheTariff) {
    // A row for this postal code may exist already, so it is removed before the insert; the
    // function then finds one city for it.
    exec("DELETE FROM KORVA_FIN.CEP WHERE CEP = '79108-000'");
    exec("INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79108-000', 1)");
    exec("INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL,\n"
         " NUMERO_NOTA_FISCAL_PRODUTOR, ALIQUOTA_ICMS) VALUES (900, 1, 201, 15, 12)");
    exec("INSERT INTO KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR (ID_ITEM_NOTA_FISCAL_PRODUTOR, ID_NOTA_FISCAL_PRODUTOR, ID_ESPECIE_GADO,\n"
         " VALOR) VALUES (900, 900, 1, 1234.567)");
    notaServico(9120, 1620, 0);
    // Species 1 runs through the whole setup: the note's line, the producer notes' items and,
    // further down, the tariff. It is what ties these rows together.
    exec("INSERT INTO KORVA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO) VALUES (9120, 9120, 1)");
    // 1234.567 × 12 % = 148.14804, cut to 148.14. Rounding to the nearest cent would give 148.15,
    // so the amount was chosen to tell the two apart.
    EXPECT_DOUBLE_EQ(IcmsRecuperavelOrigem(9120, 1, 201, 2001, ""), 148.14);
    // The last argument names a producer note. The order has only number 15 so far, so asking for
    // 27 yields nothing rather than falling back on the other note.
    EXPECT_DOUBLE_EQ(IcmsRecuperavelOrigem(9120, 1, 201, 2001, "27"), 0);

    exec("INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL,\n"
         " NUMERO_NOTA_FISCAL_PRODUTOR, ALIQUOTA_ICMS) VALUES (901, 1, 201, 27, 10)");
    exec("INSERT INTO KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR (ID_ITEM_NOTA_FISCAL_PRODUTOR, ID_NOTA_FISCAL_PRODUTOR, ID_ESPECIE_GADO,\n"
         " VALOR) VALUES (901, 901, 1, 1000)");
    exec("DELETE FROM KORVA_PEC.PAUTA_COMPRA_GADO WHERE ID_ESPECIE_GADO = 1 AND UF = 'MS'");
    exec("INSERT INTO KORVA_PEC.PAUTA_COMPRA_GADO (ID_PAUTA_COMPRA_GADO, UF, ID_ESPECIE_GADO, DESCONTO_ICMS) VALUES (990, 'MS', 1, 10)");
    // Note 27 gives 1000 × 10 % = 100, and the tariff's 10 % discount leaves 90. Note 15 of the
    // same order adds nothing, because the call names 27.
    EXPECT_DOUBLE_EQ(IcmsRecuperavelOrigem(9120, 1, 201, 2001, "27"), 90.00);
    exec("UPDATE KORVA_VEN.ENTIDADE SET REGIME_ESPECIAL = 1 WHERE CODIGO_ENTIDADE = 2001");
    // The special regime lifts the tariff's discount, so the full 100 comes back although the
    // tariff row is still there.
    EXPECT_DOUBLE_EQ(IcmsRecuperavelOrigem(9120, 1, 201, 2001, "27"), 100.00);
}

// The nature must match where the rancher is: codes starting with 1 for the company's own state,
// with 2 for another one. The test covers the check itself, the list offered by F3 and the tax
// tab, where the nature shown follows the line clicked.
TEST_F(Notas, TheNatureOfOperationFollowsTheRanchersStateAndTheClickedTaxLine) {
    // The company is fixed in MS, so "inside the state" means MS in the cases below.
    exec("UPDATE KORVA_FIS.EMPRESA SET UF = 'MS' WHERE CODIGO_EMPRESA = 1");
    // The property is taken off the note so that the state comes from the rancher's own record;
    // the cases change only that record, entity 60.
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_PROPRIEDADE_RURAL = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 9001");
    // Two ICMS lines with different natures, both of the inside-the-state kind, give the tax tab
    // something to switch between at the end.
    for (auto [id, natureza] : {std::pair{9011, 1101}, {9012, 1401}})
        exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, TIPO_IMPOSTO,\n"
             " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO)\n"
             "VALUES (:I, 9001, 1, 1, 1, :N, 0, 0, 0)", {{"I", id}, {"N", natureza}});
    TF_NotaEntrada& j = abre();
    ASSERT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", 9001));
    ui::ModalDriver driver;
    QString consulta;
    driver.on("F_PesquisaGlobal5", [&](ui::Form& f) {
        auto& p = static_cast<TPesquisaBase&>(f);
        // The statement is kept so that the test can look at the filter itself, and not just at
        // the rows that happen to be in the demo data.
        consulta = p.Query->sql().text();
        cattle_test::digitaBusca(p, "industrializa");
        return int(ui::mrNone);
    });
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
        struct Caso {
            const char* uf;
            const char* natureza;
            QString recusa;
        } casos[] = {{"MS", "1101", ""},
                     {"MS", "2101", "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"},
                     {"SP", "1101", "Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"},
                     {"SP", "2101", ""},
                     {"EX", "2101", "Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !"},
                     {"MS", "5201", "Natureza de Operação inexistente !"}};
        for (const Caso& c : casos) {
            // For each case the state is changed in the database while the editor stays open, so
            // the check has to read it afresh and may not rely on what was loaded with the note.
            exec("UPDATE KORVA_VEN.ENTIDADE SET UF = :U WHERE ID_ENTIDADE = 60", {{"U", c.uf}});
            d.ComboNatureza->setEditText(c.natureza);
            if (!c.recusa.isEmpty()) prompts->answer(ui::mrOk, c.recusa);
            // The check returns true exactly in the cases without a message. "EX" with 2101 is
            // refused although the state is not MS, because abroad is treated apart from other
            // states.
            EXPECT_EQ(d.ValidaNaturezaOperacao(), c.recusa.isEmpty()) << c.uf << " " << c.natureza;
        }
        // A rancher of another state is offered only the natures from outside the state (F3 opens the list).
        exec("UPDATE KORVA_VEN.ENTIDADE SET UF = 'SP' WHERE ID_ENTIDADE = 60");
        // The rancher's state changes under the open window below: the key goes to the list's handler without
        // focusing it, so that no exit checks the nature against the changed state.
        int f3 = Qt::Key_F3;
        d.ComboNatureza->onKeyDown(d.ComboNatureza, f3, Qt::NoModifier);
        // With the rancher in SP and the company in MS, the list must be limited to the type FE;
        // the text typed into the search then picks 2101 from it.
        EXPECT_TRUE(consulta.contains("TIPO_NATUREZA = 'FE'")) << consulta.toStdString();
        EXPECT_EQ(d.ComboNatureza->currentText(), "2101");

        // Inside the state: the page shows the current line's nature; clicking a line of another nature follows it.
        exec("UPDATE KORVA_VEN.ENTIDADE SET UF = 'MS' WHERE ID_ENTIDADE = 60");
        hands::pickTab(d.TabTributacao);
        // The state was changed in the database after the page had been filled, so the page is
        // refreshed explicitly before its list is read.
        d.AtualizaAba();
        // On this page the list holds the natures of the note's own tax lines, and not the whole
        // catalogue.
        EXPECT_EQ(d.ComboNatureza->items(), (QStringList{"1101", "1401"}));
        ASSERT_TRUE(d.Q_Tributacao->locate("CODIGO_NATUREZA_OPERACAO", 1401));
        // The line located in the data set: its cell click runs directly.
        d.GridTributacao->onCellClick(*d.GridTributacao, 1);
        EXPECT_EQ(d.ComboNatureza->currentText(), "1401");
        EXPECT_EQ(d.LabelNatureza->text(), "Compra de gado");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Each look-up button of the header is pressed in turn and must write both the code and the
// description beside it. One shared handler plays the user in the search window; the variables
// coluna and escolhido tell it what to pick.
TEST_F(Notas, HeaderLookUpsFillTheCodeAndItsDescriptionAndRefuseInactiveEntries) {
    // The supplier's own orders are those whose owner's entity code is the supplier's code.
    exec("UPDATE KORVA_VEN.ENTIDADE SET CODIGO_ENTIDADE = 310 WHERE ID_ENTIDADE = 60");
    exec("INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ID_ENTIDADE_PROPRIETARIO, SITUACAO, CODIGO_INDICE)\n"
         "VALUES (90, 1, 60, 'AP', 1)");
    exec("INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO) VALUES (960, 60, 'Sítio do Eucalipto')");
    exec("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (700, 'Lenha', 1, 1)");
    exec("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (701, 'Antigo', 0, 1)");
    exec("INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (800, 'Caldeira', 1)");
    exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) VALUES (900, 'Transportes Pantanal')");
    // The condition has code 5 but key 55. The different numbers make sure that the code shown and
    // the key stored with the note are not mixed up.
    exec("INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (CODIGO_CONDICAO_PAGAMENTO, SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO)\n"
         "VALUES (5, 55, '30 dias')");
    // The payment condition is shown with the ROZU integration only.
    exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_OBJETO_CUSTO_ENTRADA = 1, INTEGRACAO_ROZU = 1");
    TF_NotaEntrada& j = abre();
    ASSERT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", 9001));
    ui::ModalDriver driver;
    QString coluna;
    QVariant escolhido;
    QStringList cortes;
    driver.on("F_PesquisaGlobal5", [&](ui::Form& f) {
        auto& p = static_cast<TPesquisaBase&>(f);
        // Each column shows its title and its values whole (a value up to the lookup's widest column).
        QTableView* g = p.DBGrid1;
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            if (g->isColumnHidden(c)) continue;
            // Four pixels are taken off for the cell's margins; a text wider than the rest would
            // appear cut to the user.
            const int largura = g->columnWidth(c) - 4;
            QStringList textos{g->model()->headerData(c, Qt::Horizontal).toString()};
            for (int r = 0; largura < 356 && r < g->model()->rowCount(); ++r)
                textos << g->model()->index(r, c).data().toString();
            // Cut texts are collected with the column of the look-up they came from and checked
            // once after the loop, so a single run reports them together.
            for (const QString& t : textos)
                if (g->fontMetrics().horizontalAdvance(t) > largura) cortes << coluna + ": " + t;
        }
        // If the row is not offered, the search is cancelled instead of accepted on another row,
        // and the comparison after the button then fails for that look-up.
        return p.Query->locate(coluna, escolhido) ? int(ui::mrOk) : int(ui::mrCancel);
    });
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
        struct Caso {
            ui::SpeedButton* botao;
            const char* colunaLista;
            QVariant valor;
            const char* codigo;
            const char* descricao;
            QString esperado;
        } casos[] = {
            {d.B_PesquisaOrdem, "Ordem Compra", 90, "ID_ORDEM_COMPRA_GADO", "NOME_PECUARISTA_ORDEM_COMPRA", ""},
            {d.B_PesquisaPropriedade, "Propriedade Rural", 960, "ID_PROPRIEDADE_RURAL", "Propriedade Rural", "Sítio do Eucalipto"},
            {d.B_PesquisaEmpenho, "Código", 700, "CODIGO_EMPENHO", "DESCRICAO_EMPENHO", "Lenha"},
            {d.B_PesquisaObjetoCusto, "Código", 800, "CODIGO_OBJETO_CUSTO", "DESCRICAO_OBJETO_CUSTO", "Caldeira"},
            {d.B_PesquisaTransportadora, "Código", 900, "SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL_TRANSPORTADORA", "Transportes Pantanal"},
            {d.B_PesquisaCondicao, "Código", 5, "CODIGO_CONDICAO_PAGAMENTO", "DESC_CONDICAO_PAGAMENTO", "30 dias"},
            {d.B_PesquisaFornecedor, "Código", 310, "CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "Lenha Pantanal Ltda"},
        };
        db::Query& m = *d.MainTable;
        // Entity 60 comes from the fixture, so its name is read instead of written here; it stands
        // in for the empty expected text of the order's case.
        const QString pecuarista = scalar("SELECT NOME FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = 60").toString();
        for (const Caso& c : casos) {
            // Both must be set before the press, because the search opens and closes inside that
            // call.
            coluna = c.colunaLista;
            escolhido = c.valor;
            hands::press(c.botao);
            EXPECT_EQ(m.fieldByName(c.codigo).asFloat(), c.valor.toDouble()) << c.codigo;
            EXPECT_EQ(m.fieldByName(c.descricao).asString(), c.esperado.isEmpty() ? pecuarista : c.esperado) << c.codigo;
        }
        EXPECT_TRUE(cortes.isEmpty()) << cortes.join(" | ").toStdString();
        // The user chose code 5, and the key 55 came along with it.
        EXPECT_EQ(m.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").asInteger(), 55);
        // The category and the currency are chosen only for a new note.
        EXPECT_FALSE(d.B_PesquisaCategoria->isEnabled());
        EXPECT_FALSE(d.DBEditIndice->isEnabled());
        // An inactive budget item refuses leaving its field.
        prompts->answer(ui::mrOk, "Empenho Desativado!!");
        // Item 701 exists but is inactive, so the typing helper must report that the field did not
        // let the focus go. Merely finding the code is not enough.
        EXPECT_FALSE(hands::type(d.DBEditEmpenho, "701"));
        hands::type(d.DBEditEmpenho, "");  // cleared, the field lets the user go
        hands::type(d.DBEditCondicao, "");
        // Clearing the code must clear the hidden key too, otherwise the note would still point to
        // condition 55 while showing none.
        EXPECT_TRUE(m.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").isNull());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The flag decides who numbers the note. Set, it empties the number for the supplier's own; taken
// off again, it gives the plant's next number. Pressing it twice therefore does not restore what
// the note had at the start.
TEST_F(Notas, TheLegalPersonFlagSwitchesBetweenThePlantsNumberAndTheSuppliersOwn) {
    exec("UPDATE KORVA.CONFIG_KORVA SET DOCUMENTO_NOTA_ENTRADA = 1, VISUALIZA_NUMERO_COMPLEMENTO = 0");
    TF_NotaEntrada& j = abre();
    ASSERT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", 9001));
    // The next number is asked from the list before the editor opens, as an independent value to
    // compare with the one the flag puts into the note.
    const double proximo = j.ProximoNumeroNF();
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
        db::Query& m = *d.MainTable;
        // Each of the two settings controls its own field: the document number is switched on, the
        // complement is switched off.
        EXPECT_FALSE(d.DBEditDocumento->isHidden());
        EXPECT_TRUE(d.DBEditNumeroComplemento->isHidden());
        // The supplier's own note: number, kind and series typed by hand.
        hands::press(d.DBCheckBox5);
        EXPECT_TRUE(m.fieldByName("NOTA_ENTRADA").isNull());
        EXPECT_TRUE(m.fieldByName("SERIE").isNull());
        EXPECT_TRUE(d.DBEdit25->isEnabled());
        // Back to the plant's note: its next number in the raw-material kind and series, not editable.
        hands::press(d.DBCheckBox5);
        EXPECT_EQ(m.fieldByName("NOTA_ENTRADA").asFloat(), proximo);
        EXPECT_EQ(m.fieldByName("ESPECIE").asString() + "/" + m.fieldByName("SERIE").asString(), "NFE/2");
        EXPECT_FALSE(d.DBEdit25->isEnabled());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The species line's dialog is opened without the tab's button: it is built on the editor and
// given the editor's data set. What is tested is how a code brings its descriptions along, by
// look-up for the species and by typing for the tax situations.
TEST_F(Notas, TheSpeciesLineLooksUpItsSpeciesAndShowsTheDescriptionsOfItsCodes) {
    TF_NotaEntrada& j = abre();
    ASSERT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", 9001));
    ui::ModalDriver driver;
    QString consulta;
    driver.on("F_PesquisaGlobal5", [&](ui::Form& f) {
        auto& p = static_cast<TPesquisaBase&>(f);
        consulta = p.Query->sql().text();
        return p.Query->locate("Código", 1) ? int(ui::mrOk) : int(ui::mrCancel);
    });
    driver.on("F_NotaEntradaDetalheItemEspecie", [&](ui::Form& f) {
        auto& dlg = static_cast<TF_NotaEntradaDetalheItemEspecie&>(f);
        db::Query& linha = *dlg.MainTable;
        hands::pressKey(dlg.EdtEspecie, "F3");
        EXPECT_TRUE(consulta.contains("FROM KORVA_PEC.ESPECIE_GADO")) << consulta.toStdString();
        EXPECT_EQ(linha.fieldByName("ID_ESPECIE_GADO").asInteger(), 1);
        // The expected text is read from the catalogue, so the test does not depend on the wording
        // in the demo data.
        EXPECT_EQ(linha.fieldByName("DESCRICAO").asString(),
                  scalar("SELECT DESCRICAO FROM KORVA_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = 1").toString());
        EXPECT_EQ(linha.fieldByName("DESC_UNIDADE_MEDIDA").asString(), "Cabeça");
        hands::typeOnPage(dlg.EdtSituacao, "000");
        hands::typeOnPage(dlg.EdtSituacaoPis, "70");
        // Each entry names the description field, the table it comes from and the condition for
        // the code. The PIS/COFINS code also needs the operation, since the catalogue holds that
        // column besides the code.
        for (auto [codigo, tabela, chave] : {std::tuple{"DESCRICAO_SITUACAO_TRIBUTARIA", "KORVA_FIS.SITUACAO_TRIBUTARIA",
                                                        "CODIGO_SITUACAO_TRIBUTARIA = '000'"},
                                             {"DESCRICAO_SITUACAO_PIS_COFINS", "KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS",
                                              "CODIGO_SITUACAO = '70' AND OPERACAO = 'E'"}})
            EXPECT_EQ(linha.fieldByName(codigo).asString(),
                      scalar(QString("SELECT DESCRICAO FROM %1 WHERE %2").arg(tabela, chave)).toString())
                << codigo;
        // The new line is dropped before the dialog closes, so nothing is stored and no question
        // about unsaved data comes up.
        linha.cancel();
        return int(ui::mrCancel);
    });
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
        TF_NotaEntradaDetalheItemEspecie dlg(&d);
        dlg.NovoRegistro(*d.Q_ItemEspecieNota);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Under the second PIS/COFINS method a species line needs every PIS/COFINS field: the dialog offers each of
// them on its page, and a line filled in all of them is stored. Altering a line on a company issuing NF-e
// keeps the species, and its look-up button, closed.
TEST_F(Notas, TheSpeciesLineOffersEveryPisCofinsFieldItsCheckAsks) {
    exec("UPDATE KORVA.CONFIG_KORVA SET METODO_PIS_COFINS = 'METODO_B'");
    TF_NotaEntrada& j = abre();
    ASSERT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", 9001));
    // Counting before and after is enough to see one new line, whatever number of lines the
    // fixture already gave the note.
    auto linhas = [&] { return scalar("SELECT COUNT(*) FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = 9001").toInt(); };
    const int antes = linhas();
    ui::ModalDriver driver;
    driver.on("F_PesquisaGlobal5", [&](ui::Form& f) {
        auto& p = static_cast<TPesquisaBase&>(f);
        return p.Query->locate("Código", 1) ? int(ui::mrOk) : int(ui::mrCancel);
    });
    driver.on("F_NotaEntradaDetalheItemEspecie", [&](ui::Form& f) {
        auto& dlg = static_cast<TF_NotaEntradaDetalheItemEspecie&>(f);
        EXPECT_TRUE(dlg.PaginaIcms->isVisible());
        hands::pressKey(dlg.EdtEspecie, "F3");
        hands::type(dlg.EdtQuantidade, "10");
        hands::type(dlg.EdtValorUnitario, "100");
        hands::typeOnPage(dlg.EdtSituacao, "000");
        hands::typeOnPage(dlg.EdtAliquota, "12");
        hands::typeOnPage(dlg.EdtReducao, "0");
        // The IPI rate has no member of its own in use here, so it is looked up by name; this
        // merely asks for the field to exist in the dialog.
        EXPECT_TRUE(dlg.findChild<ui::DBEdit*>("EdtAliquotaIpi") != nullptr);
        hands::typeOnPage(dlg.EdtBaseCredito, "2");
        hands::typeOnPage(dlg.EdtTipoCredito, "6");
        hands::typeOnPage(dlg.EdtSituacaoPis, "50");
        hands::typeOnPage(dlg.EdtBasePis, "1000");
        hands::typeOnPage(dlg.EdtAliquotaPis, "1,65");
        hands::typeOnPage(dlg.EdtAliquotaCofins, "7,6");
        hands::typeOnPage(dlg.EdtCredPresumido, "0");
        // The PIS value is there before it is typed: 1000 × 1.65 % = 16.5, worked out from the
        // base and the rate. The COFINS typed below follows the same sum, 1000 × 7.6 % = 76.
        EXPECT_DOUBLE_EQ(dlg.MainTable->fieldByName("VALOR_PIS_NFE").asFloat(), 16.5);
        hands::typeOnPage(dlg.EdtValorPis, "16,5");
        hands::typeOnPage(dlg.EdtValorCofins, "76");
        dlg.grab().save("/tmp/nota_entrada_especie.png");
        hands::press(dlg.B_Grava);
        return int(ui::mrOk);
    });
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
        TF_NotaEntradaDetalheItemEspecie dlg(&d);
        dlg.NovoRegistro(*d.Q_ItemEspecieNota);
    });
    // One more line means that the check found no field missing; a refusal would have left the
    // count as it was.
    EXPECT_EQ(linhas(), antes + 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();

    // Altering that line on the demo company, which issues NF-e.
    driver.on("F_NotaEntradaDetalheItemEspecie", [&](ui::Form& f) {
        auto& dlg = static_cast<TF_NotaEntradaDetalheItemEspecie&>(f);
        // The species is closed in both ways a user could change it, by typing and by the button
        // beside it. Closing the field alone would leave the look-up open.
        EXPECT_TRUE(dlg.EdtEspecie->isReadOnly());
        auto* botao = dlg.findChild<ui::SpeedButton*>("B_EdtEspecie");
        EXPECT_TRUE(botao && !botao->isEnabled());
        dlg.MainTable->cancel();
        return int(ui::mrCancel);
    });
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
        // Altering works on the data set's current line, so there has to be one; the line stored
        // above makes sure of it.
        ASSERT_FALSE(d.Q_ItemEspecieNota->isEmpty());
        TF_NotaEntradaDetalheItemEspecie dlg(&d);
        dlg.AlteraRegistro(*d.Q_ItemEspecieNota);
    });
}

// The ICMS/IPI lines show their tax by name and, once modified, the kind and nature as posted; for a company
// issuing NF-e the other-tax lines the NF-e import brought in (origin "A") cannot be modified or deleted.
TEST_F(Notas, TaxLinesShowTheirNamesAsPostedAndImportedOtherTaxesStayLocked) {
    exec("UPDATE KORVA_FIS.EMPRESA SET UF = 'MS' WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KORVA_VEN.ENTIDADE SET UF = 'MS' WHERE ID_ENTIDADE = 60");
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_PROPRIEDADE_RURAL = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 9001");
    // The note's tax lines are replaced completely so that the rows of the grids are known: row 0
    // is the ICMS and row 1 the IPI.
    exec("DELETE FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9001");
    struct Linha {
        int id, tipo, tributacao, natureza;
        const char* origem;
    };
    // Types 1 and 2 belong to the ICMS/IPI grid, 6 and 7 to the other taxes. Of the latter, 9023
    // has origin "A" and 9024 has none, so the two differ in the lock and can be compared.
    for (const Linha& l : {Linha{9021, 1, 1, 1101, nullptr}, Linha{9022, 2, 1, 1101, nullptr}, Linha{9023, 6, 1, 1101, "A"},
                           Linha{9024, 7, 1, 1101, nullptr}})
        exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, TIPO_IMPOSTO,\n"
             " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO,\n"
             " ORIGEM) VALUES (:I, 9001, :T, :T, :K, :N, 100, 1, 1, :O)",
             {{"I", l.id}, {"T", l.tipo}, {"K", l.tributacao}, {"N", l.natureza}, {"O", l.origem ? QVariant(l.origem) : QVariant()}});
    TF_NotaEntrada& j = abre();
    ASSERT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", 9001));
    // The displayed row of an other-tax line.
    auto linhaOutra = [](TF_NotaEntradaDetalhe& d, int id) {
        // Finding the row moves the data set's cursor, so the place is marked first and restored
        // afterwards; otherwise the later click would not be what makes the line current. The
        // record number counts from 1 and the grid's rows from 0, and -1 stands for a line that is
        // not there.
        const db::Bookmark marca = d.Q_Outra_Tributacao->bookmark();
        const int linha = d.Q_Outra_Tributacao->locate("SEQUENCIAL_TRIBUTACAO_ENTRADA", id) ? d.Q_Outra_Tributacao->recNo() - 1 : -1;
        d.Q_Outra_Tributacao->gotoBookmark(marca);
        return linha;
    };
    auto celula = [](ui::DBGrid* g, int linha, const QString& coluna) {
        return g->model()->index(linha, g->columnOfField(coluna)).data().toString();
    };
    // The demo company issues NF-e.
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
        hands::pickTab(d.TabTributacao);
        EXPECT_EQ(celula(d.GridTributacao, 0, "DESCRICAO_TIPO_IMPOSTO"), "ICMS");
        EXPECT_EQ(celula(d.GridTributacao, 1, "DESCRICAO_TIPO_IMPOSTO"), "IPI");
        hands::pickTab(d.TabOutras);
        // The buttons follow the current line, so the click has to come before they are checked.
        ASSERT_TRUE(hands::clickRow(d.GridOutras, linhaOutra(d, 9023)));
        ASSERT_EQ(d.Q_Outra_Tributacao->fieldByName("ORIGEM").asString(), "A");
        EXPECT_FALSE(d.B_ModificaOutra->isEnabled());
        EXPECT_FALSE(d.B_ExcluiOutra->isEnabled());
        EXPECT_TRUE(d.B_IncluiOutra->isEnabled());
        hands::pressKey(d.GridOutras, "Ctrl+Del");  // refused without a question
        // The key combination goes round the disabled button, so the row is counted to see that
        // this way is closed as well.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 9023").toInt(), 1);
        ASSERT_TRUE(hands::clickRow(d.GridOutras, linhaOutra(d, 9024)));
        EXPECT_TRUE(d.B_ModificaOutra->isEnabled());
        EXPECT_TRUE(d.B_ExcluiOutra->isEnabled());
    });
    // Without NF-e the imported line is free, and a modified ICMS line shows its new kind.
    exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    ui::ModalDriver driver;
    driver.on("F_NotaEntradaDetalheTributacao", [&](ui::Form& f) {
        auto& t = static_cast<TF_NotaEntradaDetalheTributacao&>(f);
        // "Outras" changes the line's kind from 1 to 3, as the stored value below shows.
        hands::choose(t.RgTributacao, "Outras");
        hands::press(f, "B_Grava");
        return int(ui::mrOk);
    });
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
        hands::pickTab(d.TabOutras);
        ASSERT_TRUE(hands::clickRow(d.GridOutras, linhaOutra(d, 9023)));
        EXPECT_TRUE(d.B_ModificaOutra->isEnabled());
        hands::pickTab(d.TabTributacao);
        ASSERT_TRUE(hands::clickRow(d.GridTributacao, 0));
        ASSERT_TRUE(d.B_ModificaTributacao->isEnabled());
        hands::press(d.B_ModificaTributacao);
        EXPECT_EQ(scalar("SELECT CODIGO_TIPO_TRIBUTACAO FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 9021")
                      .toInt(),
                  3);
        // The tab may have moved to another line after the change, so the modified one is found
        // again before its names are read.
        ASSERT_TRUE(d.Q_Tributacao->locate("SEQUENCIAL_TRIBUTACAO_ENTRADA", 9021));
        EXPECT_EQ(d.Q_Tributacao->fieldByName("TRIBUTACAO").asString(), "Outras");
        // The nature was not touched in the dialog, so its name has to be there still; a refresh
        // that brought back only the bare codes would leave it empty.
        EXPECT_EQ(d.Q_Tributacao->fieldByName("DESCRICAO_NATUREZA_OPERACAO").asString(),
                  scalar("SELECT NOME FROM KORVA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = 1101").toString());
        EXPECT_EQ(d.Q_Tributacao->fieldByName("DESCRICAO_TIPO_IMPOSTO").asString(), "ICMS");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// "E&xecuta" generates the note's taxes with the routine of its kind: an automatic note's routine is told
// so by its third argument, a service note's takes the note and the company.
TEST_F(Notas, ExecutingTheTaxesCallsTheRoutineOfTheNotesKind) {
    exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    // The registry is shared by the whole program, so what is replaced here would also be seen by
    // later tests; the originals are kept and put back at the end.
    db::RoutineRegistry& registro = db::RoutineRegistry::instance();
    const QString pacote = "KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.";
    QStringList chamadas;
    std::vector<db::Routine> originais;
    for (const QString nome : {"GERA_TRIBUTACAO_FATURAMENTO", "GERA_TRIB_GADO_AVULSA"}) {
        originais.push_back(*registro.find(pacote + nome));
        db::Routine espia = originais.back();
        espia.fn = [nome, fn = espia.fn, &chamadas](db::RoutineCall& c) {
            QStringList args;
            for (const QVariant& a : c.args()) args << a.toString();
            chamadas << nome + "(" + args.join(", ") + ")";
            return fn(c);
        };
        registro.add(espia);
    }
    // The originals are put back by a destructor because a failed ASSERT leaves the test at once.
    // It is declared after the list of calls and the saved routines, so it runs before they are
    // destroyed and no registered routine is left pointing at the list.
    struct Devolve {
        db::RoutineRegistry& r;
        std::vector<db::Routine>& o;
        ~Devolve() {
            for (const db::Routine& x : o) r.add(x);
        }
    } devolve{registro, originais};
    TF_NotaEntrada& j = abre();
    // Each kind lists its own notes: the first of the list is opened.
    for (auto [radio, esperada] : {std::pair{"RadioButton2", "GERA_TRIBUTACAO_FATURAMENTO(%1, %2, 1)"},
                                   {"RadioButton1", "GERA_TRIB_GADO_AVULSA(%1, %2)"}}) {
        ASSERT_TRUE(hands::tick(j, radio));
        ASSERT_FALSE(j.MainTable->isEmpty()) << radio;
        ASSERT_TRUE(hands::clickRow(j.DBGrid1, 0));
        const QString nota = j.MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asString();
        const QString empresa = j.MainTable->fieldByName("CODIGO_EMPRESA").asString();
        // The record starts afresh for each kind, so a call from the previous turn cannot satisfy
        // the comparison.
        chamadas.clear();
        noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
            hands::pickTab(d.TabTributacao);
            hands::press(d.B_Executa);
        });
        // The whole list is compared, which also rules out a second call or a call of the other
        // routine. Only the automatic kind has the third argument, 1.
        EXPECT_EQ(chamadas.join(" | ").toStdString(), QString(esperada).arg(nota, empresa).toStdString()) << radio;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The editor reads the integration's setting when it opens, so it is opened once with it off and
// once with it on, from the same list. Captions and the remarks must stay the same in both.
TEST_F(Notas, TheHeaderFollowsTheNfeUseAndTheRozuIntegration) {
    TF_NotaEntrada& j = abre();
    ASSERT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", 9001));
    for (int rozu : {0, 1}) {
        exec("UPDATE KORVA.CONFIG_KORVA SET INTEGRACAO_ROZU = :R", {{"R", rozu}});
        noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
            // The demo company issues NF-e: the remarks are the tax authority's and the complementary information.
            EXPECT_EQ(d.GroupObservacoes->title(), "Reservado ao Fisco");
            EXPECT_EQ(d.GroupObservacoesAdicionais->title(), "Informações Complementares");
            // The button, the group and the payment condition appear and disappear together; one
            // left visible alone would offer a part of the integration that is switched off.
            EXPECT_EQ(d.B_GeraRozu->isHidden(), rozu == 0);
            EXPECT_EQ(d.GroupRozu->isHidden(), rozu == 0);
            EXPECT_EQ(d.DBEditCondicao->isHidden(), rozu == 0);
            EXPECT_FALSE(d.DBCheckBaseIcms->isHidden()) << "a service note";
            // The focus has to stay in the remarks, as the next key is meant for them.
            hands::type(d.MemoObservacoesAdicionais, "linha", hands::Leave::Stay);
            hands::pressKey(d.MemoObservacoesAdicionais, "Enter");
            EXPECT_EQ(d.MemoObservacoesAdicionais->text(), "linha");  // Enter breaks no line
            EXPECT_EQ(d.MemoObservacoesAdicionais->maxLength(), 520);
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The line grids' context menu answers like the tab's buttons: Ctrl+Delete deletes the current line after the
// question, and an entry whose button is disabled is disabled when the menu shows.
TEST_F(Notas, TheLineGridsContextMenuRunsTheTabsCommands) {
    TF_NotaEntrada& j = abre();
    ASSERT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", 9001));
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
        // The five grids belong to different tabs but share one menu layout: the entries are
        // compared by position, so their order matters as much as their captions and keys.
        for (ui::DBGrid* g : {d.GridItens, d.GridEspecies, d.GridTributacao, d.GridOutras, d.GridAcerto}) {
            ui::PopupMenu* menu = ui::popupMenu(g);
            ASSERT_NE(menu, nullptr) << g->objectName().toStdString();
            const QList<ui::MenuItem*> itens = menu->items();
            ASSERT_GE(itens.size(), 3);
            const char* esperados[][2] = {{"&Adiciona", "Insert"}, {"&Modifica", "Enter"}, {"&Exclui", "Ctrl+Del"}};
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(itens[i]->caption(), esperados[i][0]) << g->objectName().toStdString();
                EXPECT_EQ(itens[i]->shortCut(), ui::textToShortCut(esperados[i][1])) << g->objectName().toStdString();
            }
        }
        ASSERT_TRUE(d.B_ExcluiItem->isEnabled());
        // The shortcut runs the deletion at once and asks first, so the answer has to be waiting
        // before the key is tried.
        prompts->answer(ui::mrYes, "Deseja excluir registro?");
        // isShortCut does more than ask: it finds the entry with that key and runs it, which is
        // why the line is gone in the next check.
        EXPECT_TRUE(ui::popupMenu(d.GridItens)->isShortCut(ui::textToShortCut("Ctrl+Del")));
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ITEM_DESCRICAO_NOTA WHERE ID_ITEM_DESCRICAO_NOTA = 9001").toInt(), 0);
        d.B_ModificaItem->setEnabled(false);
        ui::PopupMenu* menu = ui::popupMenu(d.GridItens);
        // The entries take over the state of their buttons at the moment the menu is about to
        // show, so the signal is sent by hand instead of opening the menu. Entry 1 is "Modifica",
        // whose button was just disabled; entry 0 must not be affected.
        emit menu->aboutToShow();
        EXPECT_FALSE(menu->items()[1]->isEnabled());
        EXPECT_TRUE(menu->items()[0]->isEnabled());
    });
}

// The settlement dialog of an automatic note: its hidden "Visualiza dados Reais" answers Ctrl+Shift+F12 on
// the lot grid (it asks for the billing login first).
TEST_F(Notas, TheSettlementDialogsHiddenItemAnswersOnTheLotGrid) {
    // The dialog needs a whole chain: the note, its species line and a settlement that names the
    // note, so that the settlement tab has a row to alter.
    notaServico(9130, 1630, 1000);
    exec("INSERT INTO KORVA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, QUANTIDADE,\n"
         " VALOR_UNITARIO, VALOR_TOTAL) VALUES (9130, 9130, 1, 1, 1000, 1000)");
    exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, SEQUENCIAL_NOTA_ENTRADA, ID_PROPRIEDADE_RURAL,\n"
         " SITUACAO_ACERTO, DATA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (930, 1, 9130, 201, 'C', TRUNC(SYSDATE), 1000, 1000)");
    TF_NotaEntrada& j = abre();
    // The automatic notes are a list of their own; it has to be chosen before the note can be
    // selected.
    hands::press(j.RadioButton2);
    seleciona(j, 9130);
    int logins = 0;
    // The login is a replaceable function shared by the program. The one put in its place counts
    // its calls and returns false, so the billing login is refused and no real window opens; the
    // previous one is put back below.
    auto anterior = faturamento::loginFaturamento;
    faturamento::loginFaturamento = [&](QWidget*) {
        ++logins;
        return false;
    };
    ui::ModalDriver dialogo;
    bool menu = false;
    dialogo.on("F_NotaEntradaAcerto", [&](ui::Form& f) {
        ui::PopupMenu* m = ui::popupMenu(f.findChild<ui::DBGrid*>("GridLotes"));
        menu = m != nullptr;
        if (m) m->isShortCut(ui::textToShortCut("Ctrl+Shift+F12"));
        return int(ui::mrCancel);
    });
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
        hands::pickTab(d.TabSheet6);
        hands::press(d.B_AlteraAcerto);
    });
    faturamento::loginFaturamento = anterior;
    // The flag is set inside the dialog but checked here, where it also fails if the dialog did
    // not open at all.
    EXPECT_TRUE(menu);
    // Exactly one login shows that the key reached the hidden entry and that it ran once.
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The settlement dialog of an automatic note: its captions take the plant's Funrural name, the property shows
// its name, the producer notes are chosen and cleared with their buttons, the ICMS credit statement is typed in
// upper case, and the lots page links and unlinks a lot with its own buttons, listing no key column.
TEST_F(Notas, TheSettlementDialogChoosesProducerNotesAndLinksLotsWithItsButtons) {
    notaServico(9132, 1632, 1000);
    exec("INSERT INTO KORVA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, QUANTIDADE,\n"
         " VALOR_UNITARIO, VALOR_TOTAL) VALUES (9132, 9132, 1, 1, 1000, 1000)");
    exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, SEQUENCIAL_NOTA_ENTRADA, ID_PROPRIEDADE_RURAL,\n"
         " SITUACAO_ACERTO, DATA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (932, 1, 9132, 201, 'C', TRUNC(SYSDATE), 1000, 1000)");
    // Producer-note numbers are text: a leading zero and a letter belong to the number.
    for (auto [id, numero] : {std::pair{9132, "4411"}, {9133, "0027"}, {9134, "15A"}})
        exec("INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL,\n"
             " NUMERO_NOTA_FISCAL_PRODUTOR, VALOR_TOTAL) VALUES (:I, 1, 201, :N, 1000)",
             {{"I", id}, {"N", numero}});
    exec("UPDATE KORVA_PEC.PARAMETROS SET DESCRICAO_FUNRURAL = 'Senar' WHERE CODIGO_EMPRESA = 1");
    TF_NotaEntrada& j = abre();
    hands::press(j.RadioButton2);
    seleciona(j, 9132);
    ui::ModalDriver dialogo;
    // This is the row the search window should take next. It is set before each press, and the
    // handler compares it with the first column, so the same handler serves producer notes and
    // lots.
    QString escolha;
    QStringList oferecidas;
    dialogo.on("F_PesquisaGlobal5", [&](ui::Form& f) {
        auto& p = static_cast<TPesquisaBase&>(f);
        oferecidas.clear();
        // What the window offers is noted before the choice is made, because walking through the
        // rows moves the cursor that the choice sets.
        for (p.Query->first(); !p.Query->eof(); p.Query->next()) oferecidas << p.Query->field(0).asString();
        return p.Query->locate(p.Query->field(0).fieldName(), escolha) ? int(ui::mrOk) : int(ui::mrCancel);
    });
    dialogo.on("F_NotaEntradaAcerto", [&](ui::Form& f) {
        auto& a = static_cast<TF_NotaEntradaAcerto&>(f);
        db::Query& acerto = *a.MainTable;
        EXPECT_EQ(a.LblFunrural->text(), "Senar");
        auto* propriedade = a.findChild<ui::DBEdit*>("EdtDESCRICAO");
        EXPECT_TRUE(propriedade && propriedade->text() == "Fazenda São João");
        EXPECT_FALSE(a.findChild<ui::SpeedButton*>("B_EdtPropriedade")->isEnabled());
        // Each choice is appended as it is numbered, and is not offered again.
        for (auto [numero, lista, restantes] :
             {std::tuple{"0027", "0027", QStringList{"0027", "15A", "4411"}}, {"15A", "0027, 15A", QStringList{"15A", "4411"}},
              {"4411", "0027, 15A, 4411", QStringList{"4411"}}}) {
            escolha = numero;
            hands::press(a.B_NotaProdutor);
            // The order in which the window lists the notes is not under test, so both sides are
            // compared in text order: "0027", "15A", "4411".
            oferecidas.sort();
            // The offer shrinks by one with each choice: after "0027" is taken, "15A" and "4411"
            // are left. The leading zero must survive, so neither the list nor the chosen text may
            // pass through a number.
            EXPECT_EQ(oferecidas, restantes) << numero;
            EXPECT_EQ(acerto.fieldByName("NOTA_FISCAL_PRODUTOR").asString(), lista);
        }
        hands::press(a.B_LimpaNotaProdutor);
        EXPECT_TRUE(acerto.fieldByName("NOTA_FISCAL_PRODUTOR").asString().isEmpty());
        hands::type(a.findChild<ui::DBEdit*>("EdtCidadeIcms"), "campo grande");
        EXPECT_EQ(acerto.fieldByName("CIDADE_ICMS").asString(), "CAMPO GRANDE");
        QApplication::processEvents();
        a.grab().save("/tmp/nota_entrada_acerto.png");

        hands::pickTab(a.findChild<ui::TabSheet*>("TabLotes"));
        QStringList titulos;
        for (int c = 0; c < a.GridLotes->model()->columnCount(); ++c)
            titulos << a.GridLotes->model()->headerData(c, Qt::Horizontal).toString();
        // The complete list of the grid's columns is compared, hidden ones included, so a key
        // column cannot slip in even without being visible.
        EXPECT_EQ(titulos, (QStringList{"Lote", "Número Lote", "Sequencia", "Data"}));
        escolha = "2";
        hands::press(a.B_IncluirLote);
        // The link is already in the database while the dialog is open: the button writes it at
        // once and does not wait for the settlement to be saved.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = 932 AND ID_LOTE_ABATE = 2").toInt(), 1);
        prompts->answer(ui::mrYes, "Deseja excluir o registro?");
        hands::press(a.B_ExcluirLote);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = 932").toInt(), 0);
        // The typed city is discarded with the settlement's changes; what the lots page did was
        // written and removed by its own buttons.
        acerto.cancel();
        return int(ui::mrCancel);
    });
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
        hands::pickTab(d.TabSheet6);
        hands::press(d.B_AlteraAcerto);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// "Exclui Item da Oferta" removes every advance link of the note: those the settlement's posting wrote without
// the settlement's key as well as those the tab wrote with it.
TEST_F(Notas, DeletingASettlementRowRemovesAllTheNotesAdvanceLinks) {
    notaServico(9131, 1631, 1000);
    exec("INSERT INTO KORVA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, QUANTIDADE,\n"
         " VALOR_UNITARIO, VALOR_TOTAL) VALUES (9131, 9131, 1, 1, 1000, 1000)");
    exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, SEQUENCIAL_NOTA_ENTRADA, ID_PROPRIEDADE_RURAL,\n"
         " SITUACAO_ACERTO, DATA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (931, 1, 9131, 201, 'C', TRUNC(SYSDATE), 1000, 1000)");
    // The two links differ only in the settlement's key: 9311 has none, 9312 has 931. A deletion
    // that went by that key would leave the first one behind.
    for (auto [id, acerto] : {std::pair{9311, QVariant()}, std::pair{9312, QVariant(931)}})
        exec("INSERT INTO KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, VALOR,\n"
             " ID_ACERTO) VALUES (:I, 9131, 100, :A)", {{"I", id}, {"A", acerto}});
    TF_NotaEntrada& j = abre();
    hands::press(j.RadioButton2);
    seleciona(j, 9131);
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
        hands::pickTab(d.TabSheet6);
        prompts->answer(ui::mrYes, "Deseja excluir registro?");
        hands::press(d.B_ExcluiAcerto);
    });
    // The settlement's row goes together with the links; the count by the note's key below sees
    // both kinds of link.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = 931").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9131").toInt(), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Under the unified chart of accounts, a note whose account spreads over cost objects is saved only with an active
// cost object of that account.
TEST_F(Notas, AnAccountWithCostObjectsTakesOnlyOneOfItsOwn) {
    exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = '1'");
    exec("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3101, 'Lenha', 1, 1)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, ATIVO, POSSUI_CENTRO_CUSTO, "
         "POSSUI_FILHOS) VALUES (931, 3101, 1, 1, 1, 0)");
    // The three cost objects are active, but only 7001 and 7002 are tied to the account below. The
    // refusal of 7003 can therefore come only from the missing tie and not from an inactive entry.
    for (auto [codigo, ativo] : {std::pair{7001, 1}, {7002, 1}, {7003, 1}})
        exec("INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (:C, 'Objeto', :A)",
             {{"C", codigo}, {"A", ativo}});
    for (int codigo : {7001, 7002})
        exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (931, :C)",
             {{"C", codigo}});
    notaServico(9133, 1633, 1000);
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CODIGO_EMPENHO = 3101, CODIGO_OBJETO_CUSTO = 7003 WHERE SEQUENCIAL_NOTA_ENTRADA = 9133");
    TF_NotaEntrada& j = abre();
    seleciona(j, 9133);
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
        prompts->answer(ui::mrOk, "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
        hands::press(d.B_Grava);
        // No answer left over means that the message was really shown; without this check a save
        // that went through silently would pass unnoticed at this point.
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        // The editor stays open after the refusal, so the object can be corrected and the note
        // saved in the same window.
        hands::type(d.DBEditObjetoCusto, "7002");
        hands::press(d.B_Grava);
    });
    EXPECT_EQ(scalar("SELECT CODIGO_OBJETO_CUSTO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9133").toInt(), 7002);
}

// The descriptive line's situation and credit fields look up their codes too (F3); the PIS situation chosen
// goes to COFINS as well.
TEST_F(Notas, TheDescriptiveLineLooksUpItsTaxSituations) {
    TF_NotaEntrada& j = abre();
    ASSERT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", 9001));
    ui::ModalDriver driver;
    QString escolha;
    driver.on("F_PesquisaGlobal5", [&](ui::Form& f) {
        auto& p = static_cast<TPesquisaBase&>(f);
        return p.Query->locate("Código", escolha) ? int(ui::mrOk) : int(ui::mrCancel);
    });
    driver.on("F_NotaEntradaDetalheItem", [&](ui::Form& f) {
        auto& dlg = static_cast<TF_NotaEntradaDetalheItem&>(f);
        db::Query& linha = *dlg.MainTable;
        // The PIS situation appears twice with the same field and a different column: one choice
        // made there has to fill both the PIS and the COFINS column.
        struct Caso {
            ui::DBEdit* campo;
            const char* codigo;
            const char* coluna;
        } casos[] = {{dlg.EdtSituacao, "000", "CODIGO_SITUACAO_TRIBUTARIA"},
                     {dlg.EdtSituacaoPis, "70", "SITUACAO_TRIBUTARIA_PIS"},
                     {dlg.EdtSituacaoPis, "70", "SITUACAO_TRIBUTARIA_COFINS"}};
        for (const Caso& c : casos) {
            escolha = c.codigo;
            // The fields lie on different pages, so the page has to be brought forward before the
            // key can reach the field.
            hands::pickTabsOf(c.campo);
            hands::pressKey(c.campo, "F3");
            EXPECT_EQ(linha.fieldByName(c.coluna).asString(), c.codigo) << c.coluna;
        }
        linha.cancel();
        return int(ui::mrCancel);
    });
    noEditor(j, [&](TF_NotaEntradaDetalhe& d) {
        TF_NotaEntradaDetalheItem dlg(&d);
        dlg.NovoRegistro(*d.Q_ItemNota);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A service note's line is typed with its unit, fiscal classification and IPI situation looked up, each
// description shown beside its code, the taxes on their pages; the stored line carries the classification's
// key, and the category is closed once the note has a line.
TEST_F(Notas, TheLineEditorLooksUpUnitClassificationAndIpiAndTheCategoryClosesWithTheFirstLine) {
    TF_NotaEntrada& j = abre();
    ui::ModalDriver driver;
    int seq = 0;
    QString escolha;
    driver.on("F_PesquisaGlobal5", [&](ui::Form& f) {
        auto& p = static_cast<TPesquisaBase&>(f);
        return p.Query->locate("Código", escolha) ? int(ui::mrOk) : int(ui::mrCancel);
    });
    driver.on("F_NotaEntradaDetalheItem", [&](ui::Form& f) {
        auto& item = static_cast<TF_NotaEntradaDetalheItem&>(f);
        // The description boxes are found by name, "Edt" followed by the column; a renamed column
        // or box therefore shows up here as a missing description.
        auto descricao = [&](const char* coluna) {
            auto* e = item.findChild<ui::DBEdit*>(QString("Edt") + coluna);
            return e ? e->text() : QString("<sem descrição>");
        };
        EXPECT_TRUE(item.PaginaIcms->isVisible());
        hands::type(item.EdtDescricao, "LENHA DE EUCALIPTO");
        hands::type(item.EdtUnidade, "M3");
        EXPECT_EQ(descricao("DESCRICAO_UNIDADE_MEDIDA"), "Metro cúbico");
        hands::type(item.EdtValorUnitario, "45");
        hands::type(item.EdtClassificacao, "99000000");
        EXPECT_EQ(descricao("DESCRICAO_CLASSIFICACAO_FISCAL"), "Serviços");
        hands::typeOnPage(item.EdtSituacao, "000");
        EXPECT_FALSE(descricao("DESCRICAO_SITUACAO_TRIBUTARIA").isEmpty());
        hands::typeOnPage(item.EdtAliquota, "12");
        escolha = "03";
        hands::pickTabsOf(item.EdtSituacaoIpi);
        hands::pressKey(item.EdtSituacaoIpi, "F3");
        EXPECT_EQ(item.MainTable->fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(), "03");
        // The code was chosen in the search window and not typed, so the description must also
        // follow a value that the look-up wrote.
        EXPECT_EQ(descricao("DESCRICAO_SITUACAO_IPI"), "Entrada não tributada");
        hands::typeOnPage(item.EdtSituacaoPis, "70");
        EXPECT_FALSE(descricao("DESCRICAO_SITUACAO_PIS_COFINS").isEmpty());
        hands::typeOnPage(item.EdtQuantidade, "20", hands::Leave::Stay);
        item.grab().save("/tmp/nota_entrada_item.png");
        // The dialog has to fit a screen 768 pixels high with its pages in place, so a field added
        // later may not push the buttons out of reach.
        EXPECT_LE(item.height(), 768);
        hands::press(item.B_Grava);
        return int(ui::mrOk);
    });
    driver.on("F_NotaEntradaDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_NotaEntradaDetalhe&>(f);
        seq = int(d.MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger());
        // The category is open at first and closed after the line is added; checking both sides
        // shows that the line closes it and that it was not closed from the start.
        EXPECT_TRUE(d.DBEditCategoria->isEnabled());
        hands::type(d.DBEditFornecedor, "310");
        hands::pickTab(d.TabSheet2);
        hands::press(d.B_IncluiItem);
        EXPECT_FALSE(d.DBEditCategoria->isEnabled());
        EXPECT_FALSE(d.B_PesquisaCategoria->isEnabled());
        // The header's pending changes are dropped, yet the line is still found below, because the
        // note and its line were stored when the line was added.
        d.MainTable->cancel();
        return int(ui::mrCancel);
    });
    hands::press(j.B_Novo);
    ASSERT_GT(seq, 0);
    // The user typed the code 99000000, but the line has to hold the key of that classification,
    // 7651.
    EXPECT_EQ(scalar("SELECT ID_CLASSIFICACAO_FISCAL FROM KORVA_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :S",
                     {{"S", seq}})
                  .toInt(),
              7651);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace notas_test
