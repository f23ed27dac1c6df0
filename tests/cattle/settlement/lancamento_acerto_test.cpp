// Posting a settlement row into its incoming cattle note, items, taxes, payment lines and payables.
#include "platform/db/routine_registry.h"
#include "tests/cattle/settlement/acerto_fixture.h"

namespace acerto_test {

namespace {
// The cast to qint64 keeps the whole key in the text. QString::number on a double prints six
// significant digits, so 1234567 would become 1.23457e+06 and match no note. The column stands
// unqualified, so the condition fits any single table that has it.
QString nota(double n) { return "SEQUENCIAL_NOTA_ENTRADA = " + QString::number(qint64(n)); }
}  // namespace

// One GravaAcerto call is followed through the tables it writes, all found by the note key that
// the save put on the settlement row. The row's amounts are small on purpose or not, but they do
// not drive the items: gross is 1000.00 while the two items add up to 174437.20, priced from the
// order's weights.
TEST_F(Acerto, NewSettlementPostsItsNoteItemsTaxesLinesAndPayablesInOneSave) {
    TF_FaturamentoDetalhe& d = abreDocumento();
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_TRUE(d.Q_Acerto->isEmpty());
    novaLinha(d, 1000.00, 15.00, 985.00);
    d.GravaAcerto("N", 1.5, 71);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // A null or absent key converts to 0, so the assertion after this stops the test before the
    // counts below would search for note 0.
    const double n = scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71").toDouble();
    ASSERT_GT(n, 0);
    EXPECT_EQ(d.situacao_acerto, "A");
    EXPECT_FALSE(d.gerando_acerto);
    EXPECT_FALSE(db::defaultDatabase()->inTransaction()) << "the caller's single commit ended the save";
    // The demo order has two species, so the note gets two items, one for each.
    EXPECT_EQ(conta("KORVA_PEC.ITEM_ESPECIE_NOTA", nota(n)), 2);
    // Per arroba on carcass weight: 5727.5 kg x 318 / 15 and 2668.5 kg x 298 / 15.
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_TOTAL FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE ID_ESPECIE_GADO = 1 AND " + nota(n)).toDouble(),
                     121423.00);
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_TOTAL FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE ID_ESPECIE_GADO = 2 AND " + nota(n)).toDouble(),
                     53014.20);
    // Two payment lines are expected for the order, and payables and due dates come in the same
    // number.
    EXPECT_EQ(conta("KORVA_PEC.ACERTO_FORMA_PAGAMENTO", nota(n)), 2);
    EXPECT_EQ(conta("KORVA_FIN.TITULO_PAGAR", nota(n)), 2);
    EXPECT_EQ(conta("KORVA_MAT.VENCIMENTOS_NOTA", nota(n)), 2);
    EXPECT_EQ(conta("KORVA_MAT.TRIBUTACAO_ENTRADA", "TIPO_IMPOSTO IN (1, 7) AND " + nota(n)), 2);
    EXPECT_EQ(conta("KORVA_PEC.ACERTO_NOTA_FISCAL", "TIPO_NOTA = 'F' AND " + nota(n)), 1);
    // In the company's state: the state's ICMS rate; the ICMS paid at origin counts each species once.
    EXPECT_DOUBLE_EQ(scalar("SELECT ALIQUOTA_ICMS FROM KORVA_MAT.NOTA_ENTRADA WHERE " + nota(n)).toDouble(), 12);
    // 20430.54 is 14570.40 for species 1 plus 5860.14 for species 2.
    // OriginIcmsCountsTheSpeciesOfThePropertyStatesPriceList removes the price of species 2 and is
    // left with the first part alone.
    EXPECT_DOUBLE_EQ(scalar("SELECT ICMS_REC_ORIGEM FROM KORVA_MAT.NOTA_ENTRADA WHERE " + nota(n)).toDouble(), 20430.54);
    EXPECT_EQ(d.Q_Acerto->recordCount(), 1);
}

// Note header amounts by Funrural detachment mode and the advance-deduction setting (gross 1000.00,
// Funrural 15.00, net 985.00).
TEST_F(Acerto, NoteAmountsFollowTheFunruralModeAndTheDeductionSetting) {
    // modo is written to DESTACA_FUNRURAL_NOTA and deduz to DEDUZ_ADIANTAMENTO_NOTA_GADO. deduz is
    // a QVariant so that a case can store a null setting as well as "0" and "1".
    struct Caso {
        int modo;
        QVariant deduz;
        double total, produtos, descontos;
    };
    // With deduz "1" the products are the net 985 in every mode, and a null setting gives the same
    // as "1". With "0", products less discounts give the total: 1000 - 0 = 1000 in mode 0, 1015 -
    // 15 = 1000 in mode 1 and 1015 - 0 = 1015 in mode 2. Only mode 2 adds the Funrural of 15 to
    // the note total.
    const Caso casos[] = {{0, "1", 1000, 985, 0}, {1, "1", 1000, 985, 0},   {2, "1", 1015, 985, 0},
                          {0, "0", 1000, 1000, 0}, {1, "0", 1000, 1015, 15}, {2, "0", 1015, 1015, 0},
                          {1, QVariant(), 1000, 985, 0}};
    for (const Caso& c : casos) {
        // The settlement of the previous case has to go first, because the queries below reach the
        // note through the order number and expect a single row.
        exec("DELETE FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71");
        exec("UPDATE KORVA_PEC.PARAMETROS SET DESTACA_FUNRURAL_NOTA = :M", {{"M", c.modo}});
        // The rancher's own setting is held at 0 in each case, so that the plant's mode is the
        // only Funrural setting that varies.
        exec("UPDATE KORVA_PEC.PECUARISTA SET DESTACA_FUNRURAL = 0 WHERE ID_ENTIDADE = 101");
        exec("UPDATE KORVA.CONFIG_KORVA SET DEDUZ_ADIANTAMENTO_NOTA_GADO = :D", {{"D", c.deduz}});
        // The window of the previous case is dropped and a new one opened only after the settings
        // are written, so no case runs in a window that was opened under older ones.
        documento.reset();
        TF_FaturamentoDetalhe& d = abreDocumento();
        novaLinha(d, 1000.00, 15.00, 985.00);
        d.GravaAcerto("N", 1.5, 71);
        ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        const db::ResultSet rs = db_->host().select(
            "SELECT N.VALOR_TOTAL, N.TOTAL_PRODUTOS, N.DESCONTOS FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_PEC.ACERTO A WHERE "
            "A.ID_ORDEM_COMPRA_GADO = 71 AND N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA");
        ASSERT_EQ(rs.rows.size(), 1);
        // This label tells the cases apart in a failure. A null setting converts to an empty text,
        // so the last case reads "modo 1 deduz " with nothing after it.
        const QString caso = QString("modo %1 deduz %2").arg(c.modo).arg(c.deduz.toString());
        EXPECT_DOUBLE_EQ(rs.rows[0][0].toDouble(), c.total) << caso.toStdString();
        EXPECT_DOUBLE_EQ(rs.rows[0][1].toDouble(), c.produtos) << caso.toStdString();
        EXPECT_DOUBLE_EQ(rs.rows[0][2].toDouble(), c.descontos) << caso.toStdString();
        // Mode 0 carries the Funrural on the items: 121423.00 less 1.5 % = 119601.655, a decimal tie.
        const double item = scalar("SELECT I.VALOR_TOTAL FROM KORVA_PEC.ITEM_ESPECIE_NOTA I, KORVA_PEC.ACERTO A WHERE "
                                   "A.ID_ORDEM_COMPRA_GADO = 71 AND I.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA AND "
                                   "I.ID_ESPECIE_GADO = 1")
                                .toDouble();
        // The tie is rounded up: 121423.00 x 0.015 = 1821.345, which leaves 119601.655 and gives
        // 119601.66. A double cannot hold .655 exactly, so the rounding has to work on the decimal
        // value or the cent may be lost. Modes 1 and 2 leave the item at its full value.
        EXPECT_DOUBLE_EQ(item, c.modo == 0 ? 119601.66 : 121423.00) << caso.toStdString();
    }
}

// The unit changes the quantity and its code but not the money: species 1 is invoiced as 5727.5 KG
// and is still worth 121423.00, since its price stays per arroba of 15 kg.
TEST_F(Acerto, KilogramNoteUnitInvoicesTheNetWeight) {
    exec("UPDATE KORVA_PEC.PARAMETROS SET UNIDADE_MEDIDA_NOTA_ENTRADA = 'KG'");
    TF_FaturamentoDetalhe& d = abreDocumento();
    novaLinha(d, 1000.00, 15.00, 985.00);
    d.GravaAcerto("N", 1.5, 71);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // Sorting by species makes the first row species 1, which the checks below rely on.
    const db::ResultSet rs = db_->host().select(
        "SELECT I.QUANTIDADE, I.CODIGO_UNIDADE_MEDIDA, I.VALOR_TOTAL FROM KORVA_PEC.ITEM_ESPECIE_NOTA I, KORVA_PEC.ACERTO A WHERE "
        "A.ID_ORDEM_COMPRA_GADO = 71 AND I.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA ORDER BY I.ID_ESPECIE_GADO");
    ASSERT_EQ(rs.rows.size(), 2);
    EXPECT_DOUBLE_EQ(rs.rows[0][0].toDouble(), 5727.5);
    EXPECT_EQ(rs.rows[0][1].toString(), "KG");
    EXPECT_DOUBLE_EQ(rs.rows[0][2].toDouble(), 121423.00);
}

// The other-state property (live weight, order 72): its state's rate, and the producer note's ICMS and
// freight ICMS at origin once the note belongs to the settlement.
TEST_F(Acerto, OtherStatePropertyTakesItsStateRateAndTheFreightIcms) {
    // A rate of 7 differs from the 12 that a note of the company's own state receives, so the
    // result shows which state's rate was taken.
    exec("UPDATE KORVA_MAT.ESTADO SET ALIQUOTA_ICMS_GADO = 7 WHERE UF = 'SP'");
    // The ICMS paid at origin counts a species only when the property's state has a price for it,
    // so species 1 needs a row for SP.
    exec("INSERT INTO KORVA_PEC.PAUTA_COMPRA_GADO (ID_PAUTA_COMPRA_GADO, UF, ID_ESPECIE_GADO, VALOR, DESCONTO_ICMS) "
         "VALUES (9701, 'SP', 1, 3500, 0)");
    // The main window is placed on order 72 before the document opens, and the assertion on
    // ordemAtual confirms that the document followed it.
    abrePrincipal(72);
    TF_FaturamentoDetalhe& d = abreDocumento(72);
    ASSERT_EQ(d.ordemAtual(), 72);
    // The amounts fit the order: 5250 kg x 300 / 15 = 105000.00 gross, 1.5 % of it is 1575.00 of
    // Funrural, and 103425.00 remains net.
    novaLinha(d, 105000.00, 1575.00, 103425.00, 271);
    // The new row already has its key before GravaAcerto runs. That allows the producer note to be
    // attached to the settlement first, which must happen before the save because the save works
    // out the origin ICMS.
    const double acerto = d.Q_Acerto->fieldByName("ID_ACERTO").asFloat();
    exec("UPDATE KORVA_PEC.NOTA_FISCAL_PRODUTOR SET ID_ACERTO = :A WHERE ID_NOTA_FISCAL_PRODUTOR = 72", {{"A", acerto}});
    d.GravaAcerto("N", 1.5, 72);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // The items are summed in a subquery so that the note comes back as one row however many items
    // it has.
    const db::ResultSet rs = db_->host().select(
        "SELECT N.ALIQUOTA_ICMS, N.ICMS_REC_ORIGEM, (SELECT SUM(I.VALOR_TOTAL) FROM KORVA_PEC.ITEM_ESPECIE_NOTA I WHERE "
        "I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_PEC.ACERTO A WHERE "
        "A.ID_ACERTO = :A AND N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA",
        {{"A", acerto}});
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_DOUBLE_EQ(rs.rows[0][0].toDouble(), 7);
    EXPECT_DOUBLE_EQ(rs.rows[0][1].toDouble(), 12984.00);
    EXPECT_DOUBLE_EQ(rs.rows[0][2].toDouble(), 105000.00) << "5250 kg live x 300 / 15";
}

// The ICMS paid at origin counts the producer-note items of a species that the property's state prices on
// its purchase schedule: without the MS price of species 2 (GO still prices it) only species 1's 14570.40.
TEST_F(Acerto, OriginIcmsCountsTheSpeciesOfThePropertyStatesPriceList) {
    exec("DELETE FROM KORVA_PEC.PAUTA_COMPRA_GADO WHERE UF = 'MS' AND ID_ESPECIE_GADO = 2");
    TF_FaturamentoDetalhe& d = abreDocumento();
    novaLinha(d, 1000.00, 15.00, 985.00);
    d.GravaAcerto("N", 1.5, 71);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_DOUBLE_EQ(scalar("SELECT N.ICMS_REC_ORIGEM FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_PEC.ACERTO A WHERE "
                            "A.ID_ORDEM_COMPRA_GADO = 71 AND N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA")
                         .toDouble(),
                     14570.40);
}

// Rendering heads of a lot priced on live weight, invoiced in kilograms: a rendering carcass weighed on one
// side only counts half a head (2 heads - 0.5); without such carcasses each slaughter record typified as
// rendering takes half a head off (2 - 2 x 0.5).
TEST_F(Acerto, RenderingHeadsInKilogramsCountHalfForOneSidedCarcasses) {
    // Species 2 is set as the one for male rendering heads, so their item is posted under it and
    // the query at the end looks for species 2.
    exec("UPDATE KORVA_PEC.PARAMETROS SET UNIDADE_MEDIDA_NOTA_ENTRADA = 'KG', ID_ESPECIE_GRAXA_MACHO = 2");
    // These two heads are the starting quantity from which both cases subtract.
    exec("UPDATE KORVA_PEC.LOTE_ABATE SET QTDE_GRAXA_BOI = 2 WHERE ID_LOTE_ABATE = 72");
    // The rendering flag is on the typification, and the slaughter records of the second case
    // point to it.
    exec("INSERT INTO KORVA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, GRAXARIA) VALUES (9720, 'Graxaria', 1)");
    struct Caso {
        const char* preparo;
        double cabecas;
    };
    // The first case fills only CARCACA1 and PESO1, which makes the carcass one-sided: 2 - 0.5 =
    // 1.5. The second adds records 72001 and 72002, whose ID_TIPIFICACAO is 1 and whose
    // ID_TIPIFICACAO_B alone is the rendering one. That is enough for each to take off half a
    // head: 2 - 1 = 1.0.
    const Caso casos[] = {
        {"INSERT INTO KORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, CARCACA1, PESO1, ID_ESPECIE_GADO) "
         "VALUES (72009, 72, 9, 80, 2)",
         1.5},
        {"INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_TIPIFICACAO, ID_TIPIFICACAO_B) "
         "SELECT 72000 + N, 72, 1, 9720 FROM (SELECT 1 N FROM DUAL UNION ALL SELECT 2 FROM DUAL)",
         1.0},
    };
    abrePrincipal(72);
    for (const Caso& c : casos) {
        exec("DELETE FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 72");
        // The one-sided carcass of the first case must be gone before the second, whose rule
        // applies only without such carcasses. The slaughter records are not removed here, so the
        // case that inserts them has to stay last.
        exec("DELETE FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = 72009");
        exec(c.preparo);
        documento.reset();
        TF_FaturamentoDetalhe& d = abreDocumento(72);
        novaLinha(d, 105000.00, 1575.00, 103425.00, 271);
        d.GravaAcerto("N", 1.5, 72);
        ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        const db::ResultSet rs = db_->host().select(
            "SELECT I.QUANTIDADE, I.CODIGO_UNIDADE_MEDIDA, I.VALOR_TOTAL FROM KORVA_PEC.ITEM_ESPECIE_NOTA I, KORVA_PEC.ACERTO A "
            "WHERE A.ID_ORDEM_COMPRA_GADO = 72 AND I.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA AND I.ID_ESPECIE_GADO = 2");
        ASSERT_EQ(rs.rows.size(), 1) << c.cabecas;
        EXPECT_DOUBLE_EQ(rs.rows[0][0].toDouble(), c.cabecas);
        // The heads are posted in CB although the plant invoices in KG, and the item has no value
        // of its own.
        EXPECT_EQ(rs.rows[0][1].toString(), "CB");
        EXPECT_DOUBLE_EQ(rs.rows[0][2].toDouble(), 0);
    }
}

TEST_F(Acerto, NumberingRulesOfANewNote) {
    // calculo, serieGado, utilizaNfe, controla and contabiliza are settings written before the
    // save; the others are the expected result. numeroPelaChave means that the note's number
    // equals its own SEQUENCIAL_NOTA_ENTRADA.
    struct Caso {
        QString calculo;
        QString serieGado;
        int utilizaNfe, controla, contabiliza;
        bool numeroPelaChave;
        QString serie, especie;
    };
    // The last two cases differ only in controla. With 1 the note leaves the cattle series 1 for
    // series 2 and becomes an NFE; with 0 it stays in series 1 as NF and is numbered by its key.
    const Caso casos[] = {
        {"METODO_C", "1", 1, 0, 0, false, "1", "NF"},  // homologation: next number of the cattle series
        {"METODO_C", "3", 0, 0, 0, true, "3", "NF"},   // series 3 takes the note's key
        {"METODO_A", "1", 0, 1, 1, false, "2", "NFE"}, // controlled numbering of raw material
        {"METODO_A", "1", 0, 0, 1, true, "1", "NF"},   // otherwise the key
    };
    for (const Caso& c : casos) {
        exec("DELETE FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71");
        exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = :C", {{"C", c.calculo}});
        exec("UPDATE KORVA_PEC.PARAMETROS SET SERIE = :S", {{"S", c.serieGado}});
        exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = :U, CONTROLA_NUMERACAO_NOTA = :C WHERE CODIGO_EMPRESA = 1",
             {{"U", c.utilizaNfe}, {"C", c.controla}});
        // Category 10 is the one the document proposes when it opens, so the setting has to be
        // changed there to reach the new note.
        exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTABILIZAR = :C WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 10",
             {{"C", c.contabiliza}});
        documento.reset();
        TF_FaturamentoDetalhe& d = abreDocumento();
        novaLinha(d, 1000.00, 15.00, 985.00);
        d.GravaAcerto("N", 1.5, 71);
        ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        const db::ResultSet rs = db_->host().select(
            "SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.SERIE, N.ESPECIE FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_PEC.ACERTO A "
            "WHERE A.ID_ORDEM_COMPRA_GADO = 71 AND N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA");
        ASSERT_EQ(rs.rows.size(), 1);
        const std::string caso = (c.calculo + " " + c.serieGado).toStdString();
        // The two cases that draw a number do so in different series, 1 and 2, so each can expect
        // number 1 although they run one after the other in the same database.
        if (c.numeroPelaChave)
            EXPECT_EQ(rs.rows[0][1].toLongLong(), rs.rows[0][0].toLongLong()) << caso;
        else
            EXPECT_EQ(rs.rows[0][1].toLongLong(), 1) << caso << " (no note yet in that series)";
        EXPECT_EQ(rs.rows[0][2].toString(), c.serie) << caso;
        EXPECT_EQ(rs.rows[0][3].toString(), c.especie) << caso;
    }
}

TEST_F(Acerto, DebitOccurrencesAreSpreadByHeadsAndTheFirstItemTakesTheRest) {
    // Two heads of one price and one of the other give three heads to share the debit of 100. The
    // single head takes 100 / 3, cut to 33, and the first item takes what is left, 100 - 33 = 67,
    // so the shares always add up to the debit.
    exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET QUANTIDADE = 2, QUANTIDADE_ACERTO = 2 WHERE ID_LOTE_ABATE_PRECO = 7121");
    exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET QUANTIDADE = 1, QUANTIDADE_ACERTO = 1 WHERE ID_LOTE_ABATE_PRECO = 7122");
    exec("INSERT INTO KORVA_PEC.OCORRENCIA (ID_OCORRENCIA, DESCRICAO, TIPO, GERA_NOTA_COMPLEMENTO) VALUES (1, 'Hematoma', 'D', 1)");
    TF_FaturamentoDetalhe& d = abreDocumento();
    novaLinha(d, 1000.00, 15.00, 985.00);
    // The occurrence refers to the settlement by key, so it is inserted after novaLinha has
    // created the row and before GravaAcerto, which reads the occurrences while it builds the
    // items.
    exec("INSERT INTO KORVA_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, ID_OCORRENCIA, VALOR) VALUES (1, :A, 1, 100)",
         {{"A", d.Q_Acerto->fieldByName("ID_ACERTO").value()}});
    d.GravaAcerto("N", 1.5, 71);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    const db::ResultSet rs = db_->host().select(
        "SELECT I.VALOR_TOTAL, I.QUANTIDADE FROM KORVA_PEC.ITEM_ESPECIE_NOTA I, KORVA_PEC.ACERTO A WHERE A.ID_ORDEM_COMPRA_GADO = 71 "
        "AND I.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA ORDER BY I.ID_ESPECIE_GADO");
    ASSERT_EQ(rs.rows.size(), 2);
    // The shares come off the item values: 121423.00 - 67.00 = 121356.00 here and 53014.20 - 33.00
    // = 52981.20 for the other species.
    EXPECT_DOUBLE_EQ(rs.rows[0][0].toDouble(), 121423.00 - 67.00);
    EXPECT_DOUBLE_EQ(rs.rows[1][0].toDouble(), 53014.20 - 33.00);
}

TEST_F(Acerto, PaymentLinesFollowTheOrderFormsAndTheirPayablesAreCorrectedByTheOccurrenceBalance) {
    // This occurrence is a credit, type C, so its 50 raises what is paid, where the D of the
    // previous test lowered the items.
    exec("INSERT INTO KORVA_PEC.OCORRENCIA (ID_OCORRENCIA, DESCRICAO, TIPO, GERA_NOTA_COMPLEMENTO) VALUES (2, 'Bônus', 'C', 0)");
    TF_FaturamentoDetalhe& d = abreDocumento();
    // The net is a round 1000.00 so that the order's two forms split it into 600.00 and 400.00.
    novaLinha(d, 1015.00, 15.00, 1000.00);
    exec("INSERT INTO KORVA_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, ID_OCORRENCIA, VALOR) VALUES (2, :A, 2, 50)",
         {{"A", d.Q_Acerto->fieldByName("ID_ACERTO").value()}});
    d.GravaAcerto("N", 1.5, 71);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // Each payment line is joined to its own payable, and sorting by the line's key puts the cash
    // form first and the term form second.
    const db::ResultSet rs = db_->host().select(
        "SELECT F.PERCENTAGEM, F.VALOR, F.VALOR_OCORRENCIA, F.CODIGO_EMPENHO, F.SITUACAO_PAGAMENTO, T.VALOR FROM "
        "KORVA_PEC.ACERTO_FORMA_PAGAMENTO F, KORVA_PEC.ACERTO A, KORVA_FIN.TITULO_PAGAR T WHERE A.ID_ORDEM_COMPRA_GADO = 71 AND "
        "F.ID_ACERTO = A.ID_ACERTO AND T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR ORDER BY F.ID_ACERTO_FORMA_PAGAMENTO");
    ASSERT_EQ(rs.rows.size(), 2);
    // 600.00 and 400.00 with shares 30.00 and 20.00; the correction 1000.00 + 50.00 - 1000.00 goes to the
    // line with the smallest payable, and its payable follows.
    EXPECT_DOUBLE_EQ(rs.rows[0][1].toDouble(), 650.00);
    // The whole 50.00 is added to the 600.00 line and this one keeps its 400.00, so the line is
    // not chosen by the lower amount. Together they make 1050.00, the net plus the credit.
    EXPECT_DOUBLE_EQ(rs.rows[1][1].toDouble(), 400.00);
    // VALOR_OCORRENCIA splits the 50.00 by the shares of the forms, 60 % and 40 %, even though
    // VALOR received it on one line only.
    EXPECT_DOUBLE_EQ(rs.rows[0][2].toDouble(), 30.00);
    EXPECT_DOUBLE_EQ(rs.rows[1][2].toDouble(), 20.00);
    EXPECT_EQ(rs.rows[0][3].toInt(), 401) << "cash form: EMPENHO_A_VISTA";
    EXPECT_EQ(rs.rows[1][3].toInt(), 402) << "term form: EMPENHO_A_PRAZO";
    EXPECT_EQ(rs.rows[0][4].toString(), "C");
    EXPECT_DOUBLE_EQ(rs.rows[0][5].toDouble(), 650.00);
}

TEST_F(Acerto, ChangingASettlementUpdatesItsNoteInPlace) {
    TF_FaturamentoDetalhe& d = abreDocumento();
    novaLinha(d, 1000.00, 15.00, 985.00);
    d.GravaAcerto("N", 1.5, 71);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    const double n = scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71").toDouble();
    // The dataset is placed on the saved settlement before edit, because the change applies to the
    // current row.
    ASSERT_TRUE(d.Q_Acerto->locate("ID_ACERTO", scalar("SELECT ID_ACERTO FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71")));
    d.Q_Acerto->edit();
    d.Q_Acerto->fieldByName("VALOR_BRUTO").setAsFloat(2000.00);
    d.Q_Acerto->fieldByName("VALOR_LIQUIDO").setAsFloat(1970.00);
    d.Q_Acerto->fieldByName("VALOR_FUNRURAL").setAsFloat(30.00);
    // Mode "A" changes the current settlement. The order number is passed as 0, and the note of
    // order 71 is still the one updated.
    d.GravaAcerto("A", 1.5, 0);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(conta("KORVA_MAT.NOTA_ENTRADA", "ID_ORDEM_COMPRA_GADO = 71"), 1) << "the same note";
    // The total is read through the key taken before the change, so a replacement note under
    // another key would not pass.
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_ENTRADA WHERE " + nota(n)).toDouble(), 2000.00);
    EXPECT_EQ(conta("KORVA_PEC.ITEM_ESPECIE_NOTA", nota(n)), 2) << "items updated, not added";
    // The lines are recalculated and not added to: they sum to the new net 1970.00, where lines
    // kept from the first save would bring them to 2955.00.
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(VALOR) FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE " + nota(n)).toDouble(), 1970.00);
}

// A failure anywhere in the save leaves nothing of it: not the settlement row, the note, its items, its
// taxes or its lines, and the message names the step.
TEST_F(Acerto, AFailingTaxRoutineRollsBackTheWholeSave) {
    db::RoutineRegistry& registro = db::RoutineRegistry::instance();
    const QString nome = "KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO";
    // The routine is copied and not kept as a pointer, because adding another one under the same
    // name takes its place in the registry. The copy is what puts it back afterwards.
    const db::Routine original = *registro.find(nome);
    db::Routine falha = original;
    falha.fn = [](db::RoutineCall&) -> QVariant { throw db::DatabaseError(20999, "ORA-20999: tabela de tributação bloqueada"); };
    registro.add(falha);
    TF_FaturamentoDetalhe& d = abreDocumento();
    // The counts are taken before the save and compared afterwards, since these tables may already
    // hold rows of the demo data.
    const int notasAntes = conta("KORVA_MAT.NOTA_ENTRADA");
    const int itensAntes = conta("KORVA_PEC.ITEM_ESPECIE_NOTA");
    const int titulosAntes = conta("KORVA_FIN.TITULO_PAGAR");
    novaLinha(d, 1000.00, 15.00, 985.00);
    QString mensagem;
    // The exception is caught here so that the restoring below always runs. The registry is one
    // instance for the whole process, and a failing routine left in it would break the tests that
    // follow. Without an exception mensagem stays empty and its check fails.
    try {
        d.GravaAcerto("N", 1.5, 71);
    } catch (const std::exception& e) {
        mensagem = ui::exceptionText(e);
    }
    registro.add(original);
    // The taxation runs after each item is written; its error reaches the caller as it stands.
    EXPECT_TRUE(mensagem.contains("tabela de tributação bloqueada")) << mensagem.toStdString();
    EXPECT_EQ(conta("KORVA_PEC.ACERTO", "ID_ORDEM_COMPRA_GADO = 71"), 0);
    EXPECT_EQ(conta("KORVA_MAT.NOTA_ENTRADA"), notasAntes);
    EXPECT_EQ(conta("KORVA_PEC.ITEM_ESPECIE_NOTA"), itensAntes);
    EXPECT_EQ(conta("KORVA_FIN.TITULO_PAGAR"), titulosAntes);
    // The flag is down again even though the save was left by an exception.
    EXPECT_FALSE(d.gerando_acerto);
}

TEST_F(Acerto, AFailingTaxRoutineOnAChangeKeepsTheNoteThatExistedBefore) {
    TF_FaturamentoDetalhe& d = abreDocumento();
    novaLinha(d, 1000.00, 15.00, 985.00);
    d.GravaAcerto("N", 1.5, 71);
    ASSERT_TRUE(erros.isEmpty());
    const double n = scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71").toDouble();
    db::RoutineRegistry& registro = db::RoutineRegistry::instance();
    const QString nome = "KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO";
    const db::Routine original = *registro.find(nome);
    db::Routine falha = original;
    falha.fn = [](db::RoutineCall&) -> QVariant { throw db::DatabaseError(20999, "ORA-20999: falhou"); };
    // The failing routine is installed only after the first save has succeeded, so that a complete
    // note exists when the change fails.
    registro.add(falha);
    d.Q_Acerto->first();
    d.Q_Acerto->edit();
    d.Q_Acerto->fieldByName("VALOR_BRUTO").setAsFloat(3000.00);
    QString mensagem;
    try {
        d.GravaAcerto("A", 1.5, 0);
    } catch (const std::exception& e) {
        mensagem = ui::exceptionText(e);
    }
    registro.add(original);
    // On a change the error arrives with the name of the step in front of it, so the test checks
    // the beginning of the message.
    EXPECT_TRUE(mensagem.startsWith("Erro ao gerar a Tributação Faturamento da Nota Entrada: \r")) << mensagem.toStdString();
    EXPECT_EQ(conta("KORVA_MAT.NOTA_ENTRADA", nota(n)), 1);
    // The note and the settlement are both back at 1000.00, so the edit to 3000.00 was undone
    // together with the posting.
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_ENTRADA WHERE " + nota(n)).toDouble(), 1000.00);
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_BRUTO FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71").toDouble(), 1000.00);
    EXPECT_EQ(conta("KORVA_PEC.ITEM_ESPECIE_NOTA", nota(n)), 2);
}

// A new settlement whose category or payment means is refused gets no note; the steps after it find no
// note key of an earlier settlement.
TEST_F(Acerto, ARefusedCategoryOrPaymentMeansCreatesNoNote) {
    // categoria, codigo and descricao are set in the window, aviso is a part of the expected
    // warning, and avisos is how many warnings have to be answered.
    struct Caso {
        double categoria;
        QString codigo, descricao, aviso;
        int avisos;
    };
    // Category 11 is refused with one warning. The second case keeps the accepted category 10 and
    // fails on payment code 99 with an empty description, which takes two answers.
    const Caso casos[] = {
        {11, "01", "", "A opção Imprime Nota deve estar Marcada.", 1},
        {10, "99", "", "é necessário informar a Descrição do Meio de Pagamento", 2},
    };
    for (const Caso& c : casos) {
        documento.reset();
        TF_FaturamentoDetalhe& d = abreDocumento();
        // Any key other than 0 would do: the point is that the refused save resets it, so that
        // later steps cannot write to a note of another settlement.
        d.nota_entrada = 987654;  // left by an earlier settlement of the window
        d.edtCategoriaEntrada->setValue(c.categoria);
        d.DBLKPgtoSEFAZ->setEnabled(false);
        d.Q_CodSEFAZ->fieldByName("COD_SEFAZ").setAsString(c.codigo);
        d.DBLKPgtoSEFAZ->setKeyValue(c.codigo);
        d.Q_CodSEFAZ->fieldByName("DESC_MEIO_PAGAMENTO_SEFAZ").setAsString(c.descricao);
        // The answers are queued before the save because the warnings appear inside GravaAcerto.
        // The check on pendingAnswers at the end proves that none was left over.
        for (int i = 0; i < c.avisos; ++i) prompts->answer(ui::mrOk);
        novaLinha(d, 1000.00, 15.00, 985.00);
        d.GravaAcerto("N", 1.5, 71);
        EXPECT_TRUE(prompts->texts().join("|").contains(c.aviso)) << prompts->texts().join("|").toStdString();
        EXPECT_EQ(d.nota_entrada, 0);
        EXPECT_EQ(d.situacao_acerto, "N");
        EXPECT_EQ(conta("KORVA_MAT.NOTA_ENTRADA", "ID_ORDEM_COMPRA_GADO = 71"), 0);
        // A refusal is not a failure: nothing is rolled back, and the settlement is saved with no
        // note key.
        EXPECT_EQ(conta("KORVA_PEC.ACERTO", "ID_ORDEM_COMPRA_GADO = 71 AND SEQUENCIAL_NOTA_ENTRADA IS NULL"), 1);
        exec("DELETE FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71");
        EXPECT_EQ(prompts->pendingAnswers(), 0);
    }
}

}  // namespace acerto_test

namespace acerto_test {

// The advances picked for the order are linked to the note (a financial advance through its payable, with
// the reimbursement); the staged rows of another session stay where they are.
TEST_F(Acerto, StagedAdvancesBecomeNoteLinksAndOnlyThisSessionsRowsGo) {
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, ORIGEM) VALUES (7701, 1, 10000, 'A')");
    // Advance 71 is tied to payable 7701, so both staged rows below lead to the same payable by
    // different ways.
    exec("UPDATE KORVA_PEC.ADIANTAMENTO_COMPRA_GADO SET SEQUENCIAL_TITULO_PAGAR = 7701 WHERE ID_ADIANTAMENTO_COMPRA_GADO = 71");
    // A second connection to the same database acts as another session. Its staged row is for the
    // same order, so only the session separates it from the rows of this one.
    auto outra = db::Connection::open(db_->path());
    outra->execute("INSERT INTO KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, CODIGO_EMPENHO, VALOR, TIPO, "
                   "ID_ADIANTAMENTO_COMPRA_GADO, TITULO_PAGAR) VALUES (71, 401, 999, 'COMPRA', 71, 0)");
    TF_FaturamentoDetalhe& d = abreDocumento();
    // With TITULO_PAGAR at 1 the number in ID_ADIANTAMENTO_COMPRA_GADO is the payable itself,
    // 7701. The next row has 0 there and holds the advance's id 71, from which the payable is
    // looked up.
    exec("INSERT INTO KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, CODIGO_EMPENHO, VALOR, TIPO, "
         "ID_ADIANTAMENTO_COMPRA_GADO, TITULO_PAGAR, VALOR_RESSARCIMENTO) VALUES (71, 401, 4000, 'FINANCEIRO', 7701, 1, 150)");
    exec("INSERT INTO KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, CODIGO_EMPENHO, VALOR, TIPO, "
         "ID_ADIANTAMENTO_COMPRA_GADO, TITULO_PAGAR) VALUES (71, 401, 6000, 'COMPRA', 71, 0)");
    novaLinha(d, 1000.00, 15.00, 985.00);
    d.GravaAcerto("N", 1.5, 71);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    const QString n = "SEQUENCIAL_NOTA_ENTRADA = (SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71)";
    EXPECT_EQ(conta("KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA", n), 2);
    // The advance picked by its id links through its own payable (not through a payable of that number).
    EXPECT_EQ(conta("KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA", n + " AND SEQUENCIAL_TITULO_PAGAR = 7701"), 2);
    EXPECT_EQ(conta("KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA", n + " AND VALOR_RESSARCIMENTO = 150 AND VALOR = 4000"), 1);
    // The payable receives the note's key as well, besides the link rows.
    EXPECT_EQ(conta("KORVA_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR = 7701 AND " + n), 1);
    // The same count is made through both connections: this session's two staged rows are gone,
    // and the other session still sees its own.
    EXPECT_EQ(conta("KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA"), 0);
    EXPECT_EQ(outra->scalar("SELECT COUNT(*) FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA").toInt(), 1);
}

TEST_F(Acerto, ClosingTheDocumentAsksWhenTheOrderAdvanceWasNotDeducted) {
    // The question depends on this setting, and order 71 has an advance that the settlement below
    // does not deduct.
    exec("UPDATE KORVA_PEC.PARAMETROS SET OBRIGATORIO_DESC_ADIANTAMENTO = 1");
    TF_FaturamentoDetalhe& d = abreDocumento();
    novaLinha(d, 1000.00, 15.00, 985.00);
    d.GravaAcerto("N", 1.5, 71);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    d.Q_Acerto->first();
    const QString pergunta =
        "ATENÇÃO: Esta Ordem de Compra possui Adiantamento e o(s) Acerto(s) não possui(em). Deseja Cancelar?";
    prompts->answer(ui::mrNo, pergunta);
    // The result is false after either answer. No keeps the settlement; Yes cancels it together
    // with its note. Only the third call, which finds no settlement and asks nothing, returns
    // true.
    EXPECT_FALSE(d.VerificaAdiantamentoAcertos());
    EXPECT_EQ(conta("KORVA_PEC.ACERTO", "ID_ORDEM_COMPRA_GADO = 71"), 1);
    prompts->answer(ui::mrYes, pergunta);
    EXPECT_FALSE(d.VerificaAdiantamentoAcertos());
    EXPECT_EQ(conta("KORVA_PEC.ACERTO", "ID_ORDEM_COMPRA_GADO = 71"), 0);
    EXPECT_EQ(conta("KORVA_MAT.NOTA_ENTRADA", "ID_ORDEM_COMPRA_GADO = 71"), 0);
    EXPECT_TRUE(d.VerificaAdiantamentoAcertos()) << "no settlement left";
}

}  // namespace acerto_test

namespace acerto_test {

// Two sessions drawing the same NF-e number: the note takes the number under the unique index and draws
// again when another session took it first.
TEST_F(Acerto, ANoteNumberTakenMeanwhileIsDrawnAgain) {
    exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_A'");
    exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 1 WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTABILIZAR = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 10");
    // This note already holds number 1 in series 2 as NFE, the series and kind that the settings
    // above give to the new note, so the first number drawn collides with it.
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ESPECIE, SERIE, ORIGEM) "
         "VALUES (99301, 1, 1, 'NFE', '2', 'F')");
    db::RoutineRegistry& registro = db::RoutineRegistry::instance();
    const db::Routine original = *registro.find("KORVA_MAT.GERAR_NUMERO_NFE");
    db::Routine velha = original;
    // The counter is captured by reference and raised before it is returned, so the routine
    // answers 1 and then 2. The original has to be back before the test ends, because the lambda
    // refers to this local variable.
    int chamadas = 0;
    // The first answer is the number the other session has just used.
    velha.fn = [&chamadas](db::RoutineCall&) -> QVariant { return QString::number(++chamadas); };
    registro.add(velha);
    TF_FaturamentoDetalhe& d = abreDocumento();
    novaLinha(d, 1000.00, 15.00, 985.00);
    d.GravaAcerto("N", 1.5, 71);
    registro.add(original);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // Two calls mean one collision and one success: the save repeated the draw once and did not
    // stop with an error.
    EXPECT_EQ(chamadas, 2);
    EXPECT_EQ(scalar("SELECT N.NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_PEC.ACERTO A WHERE A.ID_ORDEM_COMPRA_GADO = 71 "
                     "AND N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA")
                  .toInt(),
              2);
}

}  // namespace acerto_test

namespace acerto_test {

// Each failing step names itself, and the whole save is undone.
TEST_F(Acerto, EachFailingStepNamesItselfAndLeavesNothing) {
    struct Caso {
        QString tabela;
        QString mensagem;
    };
    // Each case blocks inserts into one table, and the message must begin with the text of the
    // step that writes to it.
    const Caso casos[] = {
        {"KORVA_MAT.NOTA_ENTRADA", "Problemas ao Incluir a Nota de Entrada (Acerto): \r"},
        {"KORVA_PEC.ITEM_ESPECIE_NOTA", "Erro ao gerar o Item da Nota de Entrada: \r"},
        {"KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA", "Erro ao incluir Adiantamento Nota Entrada: \r"},
        {"KORVA_PEC.ACERTO_FORMA_PAGAMENTO", "Erro ao Incluir A forma de pagamento do acerto: \r"},
    };
    for (const Caso& c : casos) {
        // RAISE(ABORT) is SQLite's way to refuse a statement. It undoes that statement only and
        // leaves the transaction open, so removing the earlier steps is the work of the save
        // itself.
        exec(QString("CREATE TRIGGER TRG_FALHA_TESTE BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END")
                 .arg(c.tabela));
        documento.reset();
        TF_FaturamentoDetalhe& d = abreDocumento();
        // The advance step writes only when something is staged. Without this row the trigger on
        // ADIANTAMENTO_NOTA_ENTRADA would never fire and that case would see no error.
        exec("INSERT INTO KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, CODIGO_EMPENHO, VALOR, TIPO, "
             "ID_ADIANTAMENTO_COMPRA_GADO, TITULO_PAGAR) VALUES (71, 401, 500, 'COMPRA', 71, 0)");
        const int notas = conta("KORVA_MAT.NOTA_ENTRADA");
        novaLinha(d, 1000.00, 15.00, 985.00);
        QString mensagem;
        try {
            d.GravaAcerto("N", 1.5, 71);
        } catch (const std::exception& e) {
            mensagem = ui::exceptionText(e);
        }
        // The trigger is dropped before the checks, since the next case creates one with the same
        // name.
        exec("DROP TRIGGER TRG_FALHA_TESTE");
        EXPECT_TRUE(mensagem.startsWith(c.mensagem)) << c.tabela.toStdString() << ": " << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains("gravação recusada")) << mensagem.toStdString();
        EXPECT_EQ(conta("KORVA_PEC.ACERTO", "ID_ORDEM_COMPRA_GADO = 71"), 0) << c.tabela.toStdString();
        EXPECT_EQ(conta("KORVA_MAT.NOTA_ENTRADA"), notas) << c.tabela.toStdString();
        // The window's own dataset must lose the new row too, not only the table.
        EXPECT_TRUE(d.Q_Acerto->isEmpty()) << c.tabela.toStdString();
        // The failed save is undone, staged row included, so the row is deleted here to keep the
        // next case from starting with two.
        exec("DELETE FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA");
    }
}

TEST_F(Acerto, ATransferOrderWithoutItsTitleKindStopsThePaymentLines) {
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET COMPRA_TRANSFERENCIA = 1 WHERE ID_ORDEM_COMPRA_GADO = 71");
    exec("UPDATE KORVA_PEC.PARAMETROS SET ESPECIE_TRANSFERENCIA = NULL");
    TF_FaturamentoDetalhe& d = abreDocumento();
    novaLinha(d, 1000.00, 15.00, 985.00);
    // The warning is shown first and the save then leaves by ui::Abort, so the answer must be
    // queued beforehand. Unlike a refused category, this stop also takes the settlement row with
    // it.
    prompts->answer(ui::mrOk, "ATENÇÃO: Informar a Espécie Transferência no cadastro de Parâmetro Compra de Gado, na aba geral ");
    EXPECT_THROW(d.GravaAcerto("N", 1.5, 71), ui::Abort);
    EXPECT_EQ(conta("KORVA_PEC.ACERTO", "ID_ORDEM_COMPRA_GADO = 71"), 0);
}

}  // namespace acerto_test
