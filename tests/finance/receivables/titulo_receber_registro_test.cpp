// The title record on the list's query: the posting rules, what the statements write, the due-date move, the
// advance limit, the emission window, the cost-object rules and the fine and interest a charging species
// gives a manual title.
#include "platform/db/dates.h"
#include "tests/finance/receivables/titulo_receber_fixture.h"

namespace receber_test {

namespace {
// A new manual title posted and written as the editor's save does, without the editor's window.
void grava(db::Query& t) {
    // The order matters: post() runs the posting rules and may throw ui::Abort, which leaves this
    // function before applyUpdates(), so a refused row is never written. Tests of a refusal
    // therefore call post() alone and then drop the row with cancel().
    t.post();
    t.applyUpdates();
    t.commitUpdates();
}
}  // namespace

// Follows one title through an insert and then a modify, since the two statements do not write the
// same columns. Defaults are read straight after insert(), before preencheManual() fills the row.
TEST_F(Receber, NewTitleDefaultsAndWhatTheStatementsWrite) {
    TF_Titulo_Receber_Novo& l = lista(-1);
    db::Query& t = *l.Q_Titulo_Receber;
    t.insert();
    EXPECT_EQ(t.fieldByName("ORIGEM").asString(), "D");
    EXPECT_EQ(t.fieldByName("MANUAL").asInteger(), 1);
    EXPECT_EQ(t.fieldByName("SITUACAO_APROVACAO").asString(), "P");
    // The species a new title starts with is the greatest code registered.
    EXPECT_EQ(t.fieldByName("CODIGO_ESPECIE").asString(),
              valor("SELECT MAX(CODIGO_ESPECIE) FROM KORVA_FIN.ESPECIE_TITULO").toString());
    EXPECT_EQ(t.fieldByName("NUMERO_TITULO_BANCO").asString(), ".");
    EXPECT_EQ(t.fieldByName("CODIGO_INDICE").asInteger(), 1);
    preencheManual(t);
    // A forecast stores MANUAL 0 whatever the row held.
    t.fieldByName("ORIGEM").setValue("P");
    // Given a value on the insert so that the modify below has something to leave alone: the 99
    // set later must not replace this 7.
    t.fieldByName("ABATIMENTO").setValue(7);
    grava(t);
    // Read only after the save. From here on it is the key that the selects match against
    // SEQUENCIAL_TITULO_RECEBER.
    const double chave = t.fieldByName("CHAVE").asFloat();
    // The row began with MANUAL 1, as checked above; the origin "P" alone makes the statement
    // store 0.
    EXPECT_EQ(valor("SELECT MANUAL FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :S", {{"S", chave}}).toInt(), 0);
    EXPECT_EQ(valor("SELECT SEQUENCIAL_ESPECIE_TITULO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :S",
                    {{"S", chave}}).toInt(), 3);
    EXPECT_EQ(valor("SELECT USUARIO_CRIACAO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :S",
                    {{"S", chave}}).toString(), "FATURISTA");
    // A modify leaves the insert-only columns and MANUAL as stored.
    t.edit();
    // The dataset accepts all four values, so only the modify statement can hold them back. Read
    // back below, they are 7, null, null and 0, what the insert stored, and none is 99.
    for (const char* c : {"ABATIMENTO", "ID_CONTRATO", "SEQUENCIAL_ROMANEIO", "MANUAL"}) t.fieldByName(c).setValue(99);
    t.fieldByName("DATA_BAIXA").setValue(QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
    // The control value: 510 must reach the table, which proves that the modify ran and that the
    // other columns were left out of it, not that nothing was written.
    t.fieldByName("VALOR").setValue(510);
    grava(t);
    const db::ResultSet r = c().select(
        "SELECT ABATIMENTO, ID_CONTRATO, SEQUENCIAL_ROMANEIO, MANUAL, DATA_BAIXA, VALOR FROM KORVA_FIN.TITULO_RECEBER\n"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :S", {{"S", chave}});
    EXPECT_EQ(r.rows[0][0].toDouble(), 7);
    EXPECT_TRUE(r.rows[0][1].isNull());
    EXPECT_TRUE(r.rows[0][2].isNull());
    EXPECT_EQ(r.rows[0][3].toInt(), 0);
    EXPECT_TRUE(r.rows[0][4].isNull());
    EXPECT_EQ(r.rows[0][5].toDouble(), 510);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A mark is posted on the same dataset as a real change, so the post has to tell them apart. The
// test sets up two conditions that a real save would react to, marks titles in each way the list
// offers, then makes a real save to show that the rules still work.
TEST_F(Receber, TogglingTheMarkRunsNoRule) {
    // The title's account would now be refused, and its due date is a Saturday: a mark post does neither.
    exec("UPDATE KORVA_GER.GRUPO_EMPENHO SET TIPO = 'D' WHERE CODIGO_GRUPO_EMPENHO = 60");
    // Changed by SQL before the list opens, so the loaded row already holds the Saturday and no
    // edit of the date is involved.
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TO_DATE('02/01/2027', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_RECEBER = 7001");
    TF_Titulo_Receber_Novo& l = lista(7001);
    db::Query& t = *l.Q_Titulo_Receber;
    const int gerar = l.view_TituloReceber->columnOfField("check");
    // One box clicked: no rule, and none of the after-save work (the due date is not moved).
    ASSERT_TRUE(hands::clickCell(l.view_TituloReceber, 0, gerar));
    ASSERT_TRUE(hands::pressKey(l.view_TituloReceber, "Space"));
    EXPECT_EQ(l.QuantidadeSelecionados(), 1);
    EXPECT_EQ(t.fieldByName("DATA_VENCIMENTO").asDateTime().date(), QDate(2027, 1, 2));
    // The buttons over every row leave nothing behind: the next real save runs the rules and is refused.
    ASSERT_TRUE(hands::press(l.b_SelecionarTodos));
    // Every row is marked at this point, so the inversion unmarks them all and the count goes back
    // to 0. Both buttons go through the rows, which is where a leftover "skip the rules" state
    // could arise.
    ASSERT_TRUE(hands::press(l.b_InverterSelecao));
    EXPECT_EQ(l.QuantidadeSelecionados(), 0);
    // The driver and its handler must be in place before B_Altera is pressed: the editor is modal,
    // so the handler runs inside that press.
    ui::ModalDriver driver;
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        EXPECT_TRUE(hands::type(d.DBE_Valor, "851"));
        // Answers are queued before the press that raises the prompt, because the prompt is met
        // while the press is still running.
        prompts->answer(ui::mrOk, "deve pertencer a um grupo");
        EXPECT_TRUE(hands::press(d.B_Grava));
        // The refused save leaves the record in edit with 851 typed. That is why leaving the
        // editor asks whether to save; the "no" drops the 851, and the table still holds 850.
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
        prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
        EXPECT_TRUE(hands::press(d.B_Sair));
        return int(ui::mrCancel);
    });
    ASSERT_TRUE(hands::press(l.B_Altera));
    EXPECT_EQ(valor("SELECT VALOR FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7001").toDouble(), 850);
    EXPECT_EQ(data("SELECT DATA_VENCIMENTO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7001"), QDate(2027, 1, 2));
}

// Marks leave several rows touched in the list's dataset. The test checks two consequences: saving
// one title must not write the other marked ones with the values the list loaded earlier, and a
// title being marked must not let its real change pass the rules.
TEST_F(Receber, MarkedTitlesAreNeitherWrittenNorSavedPastTheRules) {
    // Two ways of marking; in each, title 7001 and another listed title end marked.
    struct Caso {
        const char* nome;
        bool todos;  // "Selecionar Todos", else a click on each title's "Gerar" box
        // The other user's value for 7004 and the value typed into 7001. They differ between the
        // cases, so what the first pass stored cannot satisfy the checks of the second.
        double outro, digitado;
    } casos[] = {{"Selecionar Todos", true, 1234, 852}, {"each box clicked", false, 1235, 853}};
    // Kept so that the group can be put back within each pass: the same title must first be
    // refused with type 'D' and then accepted with the type it had.
    const QString tipo = valor("SELECT TIPO FROM KORVA_GER.GRUPO_EMPENHO WHERE CODIGO_GRUPO_EMPENHO = 60").toString();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TF_Titulo_Receber_Novo& l = lista(0);
        ui::GridView* g = l.view_TituloReceber;
        // Finds a title's displayed row by its key. The cell shows a formatted number, so the dots
        // are removed first: "7.001" becomes 7001. It returns -1 when the title is not displayed,
        // which the two assertions below turn into a clear failure before any click.
        auto linha = [&](int chave) {
            for (int i = 0; i < g->displayedRowCount(); ++i)
                if (g->displayedText(i, g->columnOfField("CHAVE")).remove('.').toInt() == chave) return i;
            return -1;
        };
        ASSERT_GE(linha(7001), 0);
        ASSERT_GE(linha(7004), 0);
        if (c.todos) {
            ASSERT_TRUE(hands::press(l.b_SelecionarTodos));
        } else {
            // 7001 comes last, so the title edited below is also the last one marked.
            for (int chave : {7004, 7001}) {
                ASSERT_TRUE(hands::clickCell(g, linha(chave), g->columnOfField("check")));
                ASSERT_TRUE(hands::pressKey(g, "Space"));
            }
        }
        EXPECT_GE(l.QuantidadeSelecionados(), 2);
        // Meanwhile another user changes the other marked title.
        exec(QString("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = %1 WHERE SEQUENCIAL_TITULO_RECEBER = 7004").arg(c.outro));
        // A change of the marked 7001 runs the rules: its account is now refused.
        exec("UPDATE KORVA_GER.GRUPO_EMPENHO SET TIPO = 'D' WHERE CODIGO_GRUPO_EMPENHO = 60");
        // Puts the focus on 7001 through an ordinary column, so that B_Altera opens this title and
        // the click does not touch its mark.
        ASSERT_TRUE(hands::clickCell(g, linha(7001), g->columnOfField("NUMERO_TITULO")));
        // Opens the editor on the current title, types the value and saves. With recusado it also
        // queues the answer to the refusal; without it a refusal would find no queued answer.
        auto altera = [&](double novo, bool recusado) {
            ui::ModalDriver driver;
            driver.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
                auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
                EXPECT_TRUE(hands::type(d.DBE_Valor, QString::number(novo)));
                if (recusado) prompts->answer(ui::mrOk, "deve pertencer a um grupo");
                EXPECT_TRUE(hands::press(d.B_Grava));
                // The queued answer must have been used up, which proves that the refusal was
                // really shown. It is checked before the exit question queues an answer of its
                // own.
                EXPECT_EQ(prompts->pendingAnswers(), 0);
                // After an accepted save the dataset is back in browse and leaving asks nothing.
                // Queueing the answer in that case too would leave it over for a later prompt.
                if (d.MainTable->state() != db::DataSetState::Browse) {
                    prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
                    EXPECT_TRUE(hands::press(d.B_Sair));
                }
                return int(ui::mrCancel);
            });
            ASSERT_TRUE(hands::press(l.B_Altera));
        };
        // The refused attempt types one less than the accepted one, 851 and then 852 in the first
        // case, so the stored value tells which of the two saves wrote it.
        altera(c.digitado - 1, true);
        EXPECT_EQ(valor("SELECT VALOR FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7001").toDouble(), 850);
        exec("UPDATE KORVA_GER.GRUPO_EMPENHO SET TIPO = '" + tipo + "' WHERE CODIGO_GRUPO_EMPENHO = 60");
        altera(c.digitado, false);
        EXPECT_EQ(valor("SELECT VALOR FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7001").toDouble(),
                  c.digitado);
        // Saving 7001 wrote no other title: the other user's value stays.
        EXPECT_EQ(valor("SELECT VALOR FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7004").toDouble(), c.outro);
        // Puts 850 back, because the next case expects that value after its own refused save.
        exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 850 WHERE SEQUENCIAL_TITULO_RECEBER = 7001");
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Goes through the editor, since the date moves in the work after a save. The moved date is read
// from the table, so the second write is proved as well as the first.
TEST_F(Receber, ADueDateTheCompanyRefusesMovesAndTheRulesRunAgain) {
    struct Caso {
        QDate digitada, esperada;
    } casos[] = {{QDate(2027, 1, 2), QDate(2027, 1, 4)},    // Saturday -> Monday
                 {QDate(2026, 12, 25), QDate(2026, 12, 28)},  // holiday on a Friday -> Monday
                 {QDate(2027, 1, 5), QDate(2027, 1, 5)}};
    for (const Caso& k : casos) {
        // All cases reuse 7001, so each starts from the date the previous one stored. The last
        // types 5 January over 28 December: still a real change, but to a day that must stay as
        // typed.
        TF_Titulo_Receber_Novo& l = lista(7001);
        ui::ModalDriver driver;
        driver.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            // The date is typed as bare digits, so 2 January 2027 goes in as "02012027".
            EXPECT_TRUE(hands::typeOnPage(d.MovrenDBDateTimeEdit2, k.digitada.toString("ddMMyyyy")));
            EXPECT_TRUE(hands::press(d.B_Grava));
            return int(ui::mrOk);
        });
        ASSERT_TRUE(hands::press(l.B_Altera));
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        EXPECT_EQ(data("SELECT DATA_VENCIMENTO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7001"), k.esperada)
            << k.digitada.toString().toStdString();
    }
}

// The limit counts the amount already compensated plus all the reimbursement titles linked to the
// advance. Here 600 compensated and 300 from title 7002 leave exactly 100 of the 1000 for title
// 7001.
TEST_F(Receber, AnAdvanceReimbursementStopsOneCentOverItsValue) {
    exec("INSERT INTO KORVA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR, VALOR_ADIANTAMENTO,\n"
         " DATA_CRIACAO) VALUES (1, 3001, 1000, TO_DATE('01/12/2026', 'DD/MM/YYYY'))");
    exec("INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (3001, 600)");
    exec("INSERT INTO KORVA_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_RECEBER) VALUES (1, 7002)");
    exec("INSERT INTO KORVA_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_RECEBER) VALUES (1, 7001)");
    // Only 7001 is edited below; this title takes part in the sum through its link to the same
    // advance.
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 300 WHERE SEQUENCIAL_TITULO_RECEBER = 7002");
    TF_Titulo_Receber_Novo& l = lista(7001);
    db::Query& t = *l.Q_Titulo_Receber;
    t.edit();
    t.fieldByName("VALOR").setValue(100);
    // 600 + 300 + 100 = 1000: reaching the advance exactly is allowed, so this save must go
    // through without a prompt.
    grava(t);
    t.edit();
    // One cent more gives 300 + 100.01 = 400.01 of reimbursements and 1000.01 in all. The sum has
    // to take the new value in place of the stored 100; adding both would give 500.01.
    t.fieldByName("VALOR").setValue(100.01);
    // The date in the message is the advance's DATA_CRIACAO inserted above, not a date of the
    // title.
    prompts->answer(ui::mrOk, "Este título pertence a um Adiantamento de Fornecedores do dia 01/12/2026");
    EXPECT_THROW(t.post(), ui::Abort);
    EXPECT_TRUE(prompts->texts().last().contains("ressarcimentos: 400,01 com valor compensado :600,00, ultrapassa o valor "
                                                 "do adiantamento:1000,00"))
        << prompts->texts().last().toStdString();
}

// With a window of 5 days the limit itself is accepted and the sixth day is refused. A forecast
// ("P") passes even at 30 days, because the check applies to origin "D" only.
TEST_F(Receber, TheEmissionWindowChecksOnlyNewManualTitles) {
    exec("INSERT INTO KORVA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', 5)");
    struct Caso {
        const char* origem;
        int diasAtras;
        bool aceito;
    } casos[] = {{"D", 5, true}, {"D", 6, false}, {"P", 30, true}};
    for (const Caso& k : casos) {
        TF_Titulo_Receber_Novo& l = lista(-1);
        db::Query& t = *l.Q_Titulo_Receber;
        t.insert();
        preencheManual(t);
        // Origin and emission date are set after preencheManual(), so the case's values stand
        // whatever that helper fills in.
        t.fieldByName("ORIGEM").setValue(k.origem);
        // Counted back from the server's date, which keeps the cases right on whatever day the
        // test runs.
        t.fieldByName("DATA_EMISSAO").setValue(QDateTime(db::serverToday().addDays(-k.diasAtras), QTime(0, 0)));
        if (k.aceito) {
            EXPECT_NO_THROW(grava(t)) << k.origem << k.diasAtras;
        } else {
            prompts->answer(ui::mrOk, "Data de Emissão não permitida!");
            EXPECT_THROW(t.post(), ui::Abort);
            // The refused row is still being inserted; it is dropped so that nothing of it stays
            // pending.
            t.cancel();
        }
    }
}

// Account 90 has no cost centre and exactly one linked object, 7. The first part posts titles that
// carry this object, the second titles without any, which are refused with a message that depends
// on the company's setting.
TEST_F(Receber, CostObjectRulesOfTheUnifiedChart) {
    exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO) VALUES (90, 1, '602', 0)");
    exec("INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (7, 'Desossa', 1)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (90, 7)");
    // One allowed object and no cost centre: a typed object is cleared at posting. A due date the company
    // refuses (a Saturday, a holiday) is posted again on the next working day, the cleared object not judged
    // again.
    TF_Titulo_Receber_Novo& l = lista(-1);
    db::Query& t = *l.Q_Titulo_Receber;
    const struct {
        const char* numero;
        QDate digitada, esperada;
    } vencimentos[] = {{"T-901", QDate(2027, 1, 5), QDate(2027, 1, 5)},
                       {"T-902", QDate(2027, 1, 2), QDate(2027, 1, 4)},
                       {"T-903", QDate(2026, 12, 25), QDate(2026, 12, 28)}};
    for (const auto& v : vencimentos) {
        t.insert();
        preencheManual(t);
        t.fieldByName("NUMERO_TITULO").setValue(v.numero);
        t.fieldByName("DATA_VENCIMENTO_ORIGINAL").setValue(QDateTime(v.digitada, QTime(0, 0)));
        t.fieldByName("DATA_VENCIMENTO").setValue(QDateTime(v.digitada, QTime(0, 0)));
        // Even the one object allowed for the account is cleared, so the column is expected to be
        // null. This makes the moved dates worth testing: for T-902 the post that goes from 2 to 4
        // January meets a title whose object is already gone, and must not refuse it for that.
        t.fieldByName("CODIGO_OBJETO_CUSTO").setValue(7);
        EXPECT_NO_THROW(grava(t)) << v.numero;
        const QVariant chave = t.fieldByName("CHAVE").value();
        EXPECT_TRUE(valor("SELECT CODIGO_OBJETO_CUSTO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :S",
                          {{"S", chave}}).isNull()) << v.numero;
        EXPECT_EQ(data("SELECT DATA_VENCIMENTO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :S",
                       {{"S", chave}}), v.esperada) << v.numero;
    }
    // Without an object: required by the company, else not allowed for the account.
    for (int obrigatorio : {1, 0}) {
        // The title is refused with either setting and only the reason differs: 1 gives the
        // "Obrigatório" message, 0 the "não permitido" one.
        exec("UPDATE KORVA_FIN.PARAMETROS SET OBRIGATORIO_OBJETO_CUSTO = :O", {{"O", obrigatorio}});
        t.insert();
        preencheManual(t);
        t.fieldByName("NUMERO_TITULO").setValue(QString("T-91%1").arg(obrigatorio));
        prompts->answer(ui::mrOk, obrigatorio ? "Objeto de Custo Obrigatório" : "Objeto de Custo não permitido para esta Conta Contábil!");
        EXPECT_THROW(t.post(), ui::Abort);
        // Leaves the refused insert, so the next round can start a new row on the same dataset.
        t.cancel();
    }
}

// Two rates are stored for currency 2: 5.1 five days ago and 5.3 yesterday, with none added for
// today. The title's own rate needs a quotation on exactly its emission day, while the quotation
// shown for today can fall back.
TEST_F(Receber, ANewForeignTitleTakesTheRateOfItsEmissionDayAndYesterdaysQuotationWhenTodayHasNone) {
    const QDate hoje = DataHoraServidor().date();
    const QDate emissao = hoje.addDays(-5);
    exec("INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :D, 5.1)",
         {{"D", QDateTime(emissao, QTime(0, 0))}});
    exec("INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :D, 5.3)",
         {{"D", QDateTime(hoje.addDays(-1), QTime(0, 0))}});
    struct Caso {
        QDate emissao;
        // An invalid variant means that the field must be null, which is not the same as a rate of
        // 0.
        QVariant cambio;
        double cotacao;
    } casos[] = {
        {emissao, 5.1, 5.1},                 // the emission day has a rate
        {emissao.addDays(1), QVariant(), 5.3},  // none that day: no rate, yesterday's quotation
    };
    for (const Caso& k : casos) {
        TF_Titulo_Receber_Novo& l = lista(-1);
        db::Query& t = *l.Q_Titulo_Receber;
        novoNoEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            preencheManual(t, 100);
            // The emission date, which the editor shows read-only, set underneath.
            t.fieldByName("DATA_EMISSAO").setValue(QDateTime(k.emissao, QTime(0, 0)));
            // Currency and value are typed after the emission date is set, so the rate is looked
            // up for the case's day.
            hands::type(d.DBE_Moeda, "2");
            hands::type(d.DBE_Valor, "100,00");
            if (k.cambio.isValid())
                EXPECT_DOUBLE_EQ(t.fieldByName("VALOR_CAMBIO").asFloat(), k.cambio.toDouble()) << k.emissao.toString().toStdString();
            else
                EXPECT_TRUE(t.fieldByName("VALOR_CAMBIO").isNull()) << k.emissao.toString().toStdString();
            EXPECT_DOUBLE_EQ(t.fieldByName("COTACAO_HOJE").asFloat(), k.cotacao) << k.emissao.toString().toStdString();
        });
    }
}

// The two settings do not run in parallel. METODO_C keeps the interest as the percentage 0.033 but
// turns the fine into an amount, 1000 x 2 % = 20. METODO_A turns the interest into an amount per
// day, 1000 x 0.033 % = 0.33, and keeps the fine as the percentage 2.
TEST_F(Receber, ChargingSpeciesGivesFineAndInterestAtTheColumnsScales) {
    struct Caso {
        const char* mora;
        const char* multa;
        double valor, moraEsperada, multaEsperada;
    } casos[] = {
        {"METODO_C", "METODO_C", 1000, 0.033, 20},
        {"METODO_A", "METODO_A", 1000, 0.33, 2},
        // 1234.57 x 0.033 / 100 = 0.40740... (4 decimals) and x 2 / 100 = 24.6914 (2 decimals, half away)
        {"METODO_A", "METODO_C", 1234.57, 0.4074, 24.69},
        {"METODO_A", "METODO_C", 1000.25, 0.3301, 20.01},
    };
    for (const Caso& k : casos) {
        // The settings are stored before the list and its editor are opened, so each case works
        // with its own pair.
        exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_MORA = :A, CALCULO_MULTA = :B", {{"A", k.mora}, {"B", k.multa}});
        TF_Titulo_Receber_Novo& l = lista(-1);
        db::Query& t = *l.Q_Titulo_Receber;
        novoNoEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            preencheManual(t, k.valor);
            hands::type(d.DBE_EspecieCobranca, "31");
            EXPECT_EQ(t.fieldByName("CODIGO_BANCO").asInteger(), 237);
            // The value is typed after the species, with a comma as decimal sign ("1234,57"). In
            // the last case 1000.25 x 2 / 100 = 20.005 becomes 20.01, and 0.3300825 becomes
            // 0.3301.
            hands::type(d.DBE_Valor, QString::number(k.valor, 'f', 2).replace('.', ','));
            EXPECT_DOUBLE_EQ(t.fieldByName("MORA_DIARIA").asFloat(), k.moraEsperada) << k.mora << k.valor;
            EXPECT_DOUBLE_EQ(t.fieldByName("MULTA").asFloat(), k.multaEsperada) << k.multa << k.valor;
        });
    }
    // Another species type unlocks the bank and resets the species' percentages.
    TF_Titulo_Receber_Novo& l = lista(-1);
    novoNoEditor(l, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        hands::type(d.DBE_EspecieCobranca, "39");
        // These are the editor's own percentages, not fields of the title, so they are read from
        // the form.
        EXPECT_EQ(d.mora, 0);
        EXPECT_EQ(d.multa, 0);
    });
}

// The stored fine and interest carry no unit: the settings decide whether each is a percentage or
// an amount, in the same way as when the editor fills them in. A change to one side must be
// matched on the other.
TEST_F(Receber, TheUpdatedValueAccruesFineAndInterestOnceOverdue) {
    // 7002: 420.50 due 01/10/2026, fine 2, daily interest 0.14.
    const auto atualizado = [&](const QDate& d) {
        // Takes the reference date as a parameter, so the result does not depend on the day the
        // test runs.
        return valor("SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(7002, :D) FROM DUAL", {{"D", QDateTime(d, QTime(0, 0))}})
            .toDouble();
    };
    // On the due date itself nothing is added; the title counts as overdue from the day after.
    EXPECT_DOUBLE_EQ(atualizado(QDate(2026, 10, 1)), 420.50);
    // Ten days late: 8.41 of fine (2 %) and 1.40 of interest (an amount per day).
    EXPECT_DOUBLE_EQ(atualizado(QDate(2026, 10, 11)), 430.31);
    // Same title, same stored 2 and 0.14, read the other way round: 420.50 + 2.00 + 5.887 =
    // 428.387, rounded to 428.39.
    exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_MORA = 'METODO_C', CALCULO_MULTA = 'METODO_C'");
    // The fine an amount (2.00), the interest a percentage per day: 420.50 x 0.14 / 100 x 10 = 5.887.
    EXPECT_DOUBLE_EQ(atualizado(QDate(2026, 10, 11)), 428.39);
}

// Account 30 at bank 7560 points to account 10 as its correspondent. A title saved with account 30
// must end up on 237 and 10, with the chosen 7560 and 30 kept in the two correspondent columns.
TEST_F(Receber, ACorrespondentBankMovesTheAccountOnceAndKeepsTheChosenOne) {
    exec("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, BANCO_CORRESPONDENTE) VALUES (7560, 'Sicoob', 1)");
    exec("INSERT INTO KORVA_FIN.AGENCIA (ID_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (3, 7560, '3001', 'Centro')");
    exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, ID_AGENCIA, CODIGO_EMPRESA, NUMERO_CONTA,\n"
         " NOME, SEQ_CONTA_CORRESPONDENTE) VALUES (30, 7560, 3, 1, '777', 'SICOOB FRIGOVALE', 10)");
    TF_Titulo_Receber_Novo& l = lista(7001);
    db::Query& t = *l.Q_Titulo_Receber;
    // The editor is not opened here, so the bank and account it compares against are set by hand
    // to the values before the change.
    l.detalhe()->old_banco = 237;
    l.detalhe()->old_conta = 10;
    t.edit();
    t.fieldByName("CODIGO_BANCO").setValue(7560);
    t.fieldByName("SEQUENCIAL_CONTA_CORRENTE").setValue(30);
    t.fieldByName("NUMERO_CONTA").setValue("777");
    grava(t);
    const auto linha = [&] {
        return c().select("SELECT CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, BANCO_CORRESPONDENTE, SEQ_CONTA_CORRESPONDENTE\n"
                          " FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7001").rows.first();
    };
    EXPECT_EQ(linha(), (QVector<QVariant>{237, 10, 7560, 30}));
    // A second save that touches only the value. If the move ran again on a title already at 237
    // and 10, the chosen 7560 and 30 could be lost.
    t.edit();
    t.fieldByName("VALOR").setValue(860);
    grava(t);
    EXPECT_EQ(linha(), (QVector<QVariant>{237, 10, 7560, 30}));
    // The account key changed with no number typed: an account marked inactive is refused, an active one passes.
    exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, ID_AGENCIA, CODIGO_EMPRESA, NOME, ATIVA)\n"
         " VALUES (31, 237, 1, 1, 'ENCERRADA', 'N')");
    for (const char* ativa : {"N", "S"}) {
        exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET ATIVA = :A WHERE SEQUENCIAL_CONTA_CORRENTE = 31", {{"A", ativa}});
        t.edit();
        t.fieldByName("SEQUENCIAL_CONTA_CORRENTE").setValue(31);
        // With the number empty, the changed key is the only sign that another account was chosen.
        t.fieldByName("NUMERO_CONTA").clear();
        if (QString(ativa) == "N") {
            prompts->answer(ui::mrOk, "Número da conta inválido! Verifique!");
            // The validation is called directly, without a post. A refusal also clears the account
            // key, so the refused account does not stay on the row.
            EXPECT_THROW(l.detalhe()->ValidaContaCorrente(), ui::Abort);
            EXPECT_TRUE(t.fieldByName("SEQUENCIAL_CONTA_CORRENTE").isNull());
        } else {
            EXPECT_NO_THROW(l.detalhe()->ValidaContaCorrente());
        }
        t.cancel();
        // Set back to 10 so that account 31 counts as a change again in the next round.
        l.detalhe()->old_conta = 10;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Replaces the hook that reports the invoiced note's window with one that answers order 4242 and
// note 9001. Every title saved while it answers is tied to that pair.
TEST_F(Receber, ATitleSavedWhileTheInvoicedNotesWindowExistsJoinsItsNoteAndOrder) {
    NotaFaturadaDoTitulo() = [] { return std::optional<NotaDoTitulo>(NotaDoTitulo{4242, 9001}); };
    // 5001 already belongs to note 9001: its link takes the order; 7001 gets a link of its own.
    for (int chave : {5001, 7001}) {
        TF_Titulo_Receber_Novo& l = lista(chave);
        db::Query& t = *l.Q_Titulo_Receber;
        t.edit();
        // Any change will do: the link is made by the save, not by this field.
        t.fieldByName("OBSERVACAO").setValue("vinculado");
        grava(t);
    }
    // Still one row: the existing link was completed with the order and no second link was added.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 5001").toInt(), 1);
    EXPECT_EQ(valor("SELECT WM_CONCAT(SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER\n"
                    " WHERE SEQUENCIAL_NOTA_SAIDA = 9001 AND SEQUENCIAL_PEDIDO = 4242").toString(),
              "5001,7001");
}

}  // namespace receber_test

namespace receber_test {

// Each pass makes one party inactive and expects the message that names it; the last pass, with
// all parties active, must save.
TEST_F(Receber, AnInactiveClientIssuerOrAgentStopsThePost) {
    // Without these two clients the updates below would change no row, and the cases would test
    // nothing.
    ASSERT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE IN (200, 201)").toInt(), 2);
    exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (9901, 'Ativa', 1)");
    exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (9902, 'Inativa', 0)");
    struct Caso {
        const char* inativa;  // the party whose entity is inactive
        const char* mensagem;
    } casos[] = {
        {"UPDATE KORVA_FIN.CLIENTE SET ID_ENTIDADE = 9902 WHERE CODIGO_CLIENTE = 200", "Atenção! Esse Cliente encontra-se inativado"},
        {"UPDATE KORVA_FIN.CLIENTE SET ID_ENTIDADE = 9902 WHERE CODIGO_CLIENTE = 201", "Atenção! Esse Emitente encontra-se inativado"},
        {"UPDATE KORVA_FIN.REPRESENTANTE SET ID_ENTIDADE = 9902 WHERE CODIGO_REPRESENTANTE = 11",
         "Atenção! Esse Agente encontra-se inativado"},
        {nullptr, nullptr},
    };
    for (const Caso& k : casos) {
        // All parties are made active first, so an inactive one from the previous pass cannot
        // cause the refusal of this one.
        exec("UPDATE KORVA_FIN.CLIENTE SET ID_ENTIDADE = 9901 WHERE CODIGO_CLIENTE IN (200, 201)");
        exec("UPDATE KORVA_FIN.REPRESENTANTE SET ID_ENTIDADE = 9901 WHERE CODIGO_REPRESENTANTE = 11");
        if (k.inativa) exec(k.inativa);
        db::Query& t = *lista(7001).Q_Titulo_Receber;
        ASSERT_FALSE(t.isEmpty());
        t.edit();
        // The issuer is set here because the issuer rule needs one to judge. The client and the
        // agent are left as title 7001 has them.
        t.fieldByName("CODIGO_CLIENTE_EMITENTE").setValue(201);
        t.fieldByName("EMITENTE").setValue("Emitente da nota");
        if (k.mensagem) {
            prompts->answer(ui::mrOk, k.mensagem);
            EXPECT_ANY_THROW(t.post()) << k.mensagem;
            t.cancel();
        } else {
            EXPECT_NO_THROW(grava(t));
            EXPECT_EQ(valor("SELECT CODIGO_CLIENTE_EMITENTE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7001")
                          .toInt(),
                      201);
        }
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace receber_test
