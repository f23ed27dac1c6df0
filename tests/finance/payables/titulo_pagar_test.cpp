// The payable data set's defaults, checks and deletion rules, and the list's criteria, search and colours.
#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <functional>

#include "finance/payables/titulo_pagar.h"
#include "finance/payables/titulo_pagar_data_pagamento.h"
#include "platform/db/dates.h"
#include "platform/dbroutines/valores_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "tests/finance/payables/pagar_fixture.h"
#include "tests/support/painted.h"
#include "tests/support/user_hands.h"
#include "framework/preview.h"
#include "platform/report/document.h"

namespace pagar_test {

// The list opens on the plant's screen showing each title's number, payee, due date, currency and value
// without scrolling sideways.
TEST_F(Pagar, TheListOpensShowingTheTitlesValues) {
    lista->show();
    ui::DBGrid& g = *lista->DBGrid1;
    const QSize tela(1366, 768);
    EXPECT_LE(lista->frameGeometry().width(), tela.width());
    EXPECT_LE(lista->frameGeometry().height(), tela.height());
    ASSERT_GE(g.model()->rowCount(), 1);
    for (const char* campo : {"NUMERO_TITULO", "RAZAO_SOCIAL_FORNECEDOR", "DATA_VENCIMENTO", "CIFRA", "VALOR", "SITUACAO"}) {
        const int c = g.columnOfField(campo);
        const QRect celula = g.visualRect(g.model()->index(0, c));
        // Tests the whole cell and not just its left edge, so a column cut off at the right border
        // fails too.
        EXPECT_TRUE(g.viewport()->rect().contains(celula)) << campo;
    }
}

// The company box offers "<Todas>" and each company the user's permission per company grants (a company
// withdrawn there is not offered, though the user's list of companies still names it).
TEST_F(Pagar, TheCompanyBoxOffersTheCompaniesTheUsersPermissionGrants) {
    exec("UPDATE KORVA.PERMISSAO_EMPRESA SET PERMISSAO = 0 WHERE USUARIO = 'FATURISTA' AND CODIGO_EMPRESA = 2");
    // Makes sure that the two sources disagree: the list of allowed companies still names company
    // 2 while the permission is withdrawn. The box must follow the permission.
    ASSERT_GT(scalar("SELECT COUNT(*) FROM KORVA.EMPRESAS_PERMITIDAS WHERE USUARIO = 'FATURISTA' AND CODIGO_EMPRESA = 2")
                  .toInt(), 0);
    lista->show();
    QStringList codigos;
    // Five characters are enough for the code in its brackets and keep the test free of the
    // company names; "<Todas>" is cut to "<Toda" and comes last.
    for (int i = 0; i < lista->Combo_Empresa->count(); ++i) codigos << lista->Combo_Empresa->itemText(i).left(5);
    EXPECT_EQ(codigos, (QStringList{"( 01)", "( 11)", "<Toda"}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The PagFor column is 40 pixels wide (wider only as far as its title needs in the screen's font), and comes
// back to that width once a mouse button is let go over the grid.
TEST_F(Pagar, ThePagForColumnComesBackToItsWidth) {
    lista->show();
    ui::DBGrid& g = *lista->DBGrid1;
    const int c = g.columnOfField("RETORNO");
    const int largura = g.columnWidth(c);
    // Measured in the header's own font, because the width needed for the title changes with the
    // fonts of the machine.
    const int titulo = g.horizontalHeader()->fontMetrics().horizontalAdvance("PagFor");
    EXPECT_GE(largura, 40);
    EXPECT_GE(largura, titulo + 4);
    // Either exactly 40 or, where the title needs more, no more than 8 pixels beyond the title's
    // text.
    EXPECT_TRUE(largura == 40 || largura <= titulo + 8) << largura;
    // What a drag of the title's edge leaves (the drag itself ends with the release below).
    g.horizontalHeader()->resizeSection(c, 120);
    ASSERT_GE(g.model()->rowCount(), 1);
    // The click ends with the release of the mouse button, and that is what puts the column back
    // from 120 to its width.
    ASSERT_TRUE(korva::test::clickRow(&g, 0));
    EXPECT_EQ(g.columnWidth(c), largura);
}

// Inserts a row under different company choices and species grants and reads the defaults it was
// given. Nothing is saved: each row is cancelled after the comparison.
TEST_F(Pagar, ANewTitleTakesItsCompanyCollectionCompanyAndTheUsersPreferredSpecies) {
    // The current company's parameters name company 2 as collection company of every new title.
    exec("UPDATE KORVA_FIN.PARAMETROS SET CODIGO_EMPRESA_LOCAL_TIT_PAGAR = 2 WHERE CODIGO_EMPRESA = 1");
    // This test does not show the list, so the query behind the company box is opened by hand
    // before a company is chosen in it.
    lista->Q_Empresa->open();
    struct Caso {
        QVariant combo;           // company chosen in the list (0: "<Todas>")
        QList<int> concedidas;    // species granted to the user besides none
        int empresa, especie;
        const char* codigo;
    };
    // Species 13 is taken before 14, and 14 before 1 and 2. A single grant is taken whatever it
    // is, and with no grant the key reads as 0 and the code as empty. With "<Todas>" chosen the
    // company is the current one, 1.
    const Caso casos[] = {
        {0, {1, 2, 13, 14}, 1, 13, "DUP"},
        {2, {1, 2, 14}, 2, 14, "TIT"},
        {0, {2}, 1, 2, "AD"},
        {0, {}, 1, 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        exec("DELETE FROM KORVA_FIN.ESPECIE_TITULO_USUARIO WHERE USUARIO = 'FATURISTA'");
        for (int e : c.concedidas)
            exec("INSERT INTO KORVA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (:E, 'FATURISTA')", {{"E", e}});
        // Chosen before the insert, since the defaults of the new row are filled in at that
        // moment.
        lista->Combo_Empresa->setKeyValue(c.combo);
        // No title has this key, so the data set opens empty and the insert starts from nothing.
        abre(1);
        q().insert();
        EXPECT_EQ(q().fieldByName("CODIGO_EMPRESA").asInteger(), c.empresa);
        EXPECT_EQ(q().fieldByName("CODIGO_EMPRESA_LOCAL").asInteger(), 2);
        EXPECT_EQ(q().fieldByName("SEQUENCIAL_ESPECIE_TITULO").asInteger(), c.especie);
        EXPECT_EQ(q().fieldByName("CODIGO_ESPECIE").asString(), c.codigo);
        EXPECT_EQ(q().fieldByName("ORIGEM").asString(), "D");
        EXPECT_EQ(q().fieldByName("MODALIDADE_PAGAMENTO").asString(), "00");
        EXPECT_EQ(q().fieldByName("CODIGO_INDICE").asInteger(), 1);
        EXPECT_EQ(q().fieldByName("DESC_TIPO_DESCONTO").asString(), "%");
        EXPECT_EQ(q().fieldByName("DATA_EMISSAO").asDateTime().date(), db::serverToday());
        // The key is given at the insert and not at the save, from a range that starts at 5000,
        // above the keys of the titles set up by hand.
        EXPECT_GE(q().fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger(), 5000);
        q().cancel();
    }
}

// Each case spoils one thing in a new title that could otherwise be saved and expects the message
// for it. The save must return false and leave the row in insert, so that the user can correct it.
TEST_F(Pagar, TheSaveChecksRunInOrderAndARefusedRowStaysInInsert) {
    struct Caso {
        const char* nome;
        // Receives the fixture, because a case may change the row, the tables behind it, or both.
        std::function<void(Pagar&)> prepara;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {"sem fornecedor", [](Pagar& t) { t.q().fieldByName("RAZAO_SOCIAL_FORNECEDOR").setValue(QVariant()); },
         "Fornecedor inexistente ou inativo!"},
        {"fornecedor inativo",
         [](Pagar& t) { t.exec("UPDATE KORVA_MAT.FORNECEDOR SET SITUACAO = 'I' WHERE CODIGO_FORNECEDOR = 310"); },
         "ATENÇÃO: Este fornecedor está inativo !"},
        {"contrato ausente", [](Pagar& t) { t.q().fieldByName("ORIGEM").setValue("T"); }, "É necessário informar o contrato !"},
        {"contrato de outro fornecedor",
         [](Pagar& t) {
             t.exec("INSERT INTO KORVA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, TIPO) VALUES (1, 'FO')");
             // Contract 8 belongs to supplier 2001 and not to the title's supplier 310. The title
             // is given origin T so that the contract is looked at.
             t.exec("INSERT INTO KORVA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) VALUES (8, 1, 2001)");
             t.q().fieldByName("ORIGEM").setValue("T");
             t.q().fieldByName("ID_CONTRATO").setValue(8);
         },
         "Este contrato não pertence a este fornecedor !"},
        {"empresa não permitida", [](Pagar& t) { t.q().fieldByName("CODIGO_EMPRESA").setValue(9); },
         "Empresa não permitida para este usuário! "},
        {"local não permitido", [](Pagar& t) { t.q().fieldByName("CODIGO_EMPRESA_LOCAL").setValue(9); },
         "Local de Cobrança não permitido para este usuário! "},
        {"desconto sem data", [](Pagar& t) { t.q().fieldByName("DESCONTO").setValue(5); },
         "Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, verifique!"},
        {"espécie não concedida", [](Pagar& t) { t.q().fieldByName("CODIGO_ESPECIE").setValue("TIT"); t.exec("DELETE FROM KORVA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = 14"); },
         "Espécie de título não permitida para o usuário! Por favor, verifique!"},
        {"emissão fora da janela",
         [](Pagar& t) {
             t.exec("INSERT INTO KORVA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', 3)");
             // Three days back are allowed and the date lies four back, the first day outside the
             // window. The message names both ends, from today less three days up to today.
             t.q().fieldByName("DATA_EMISSAO").setValue(db::serverToday().addDays(-4));
         },
         "Data de Emissão não permitida!\r Informe uma data entre " + db::serverToday().addDays(-3).toString("dd/MM/yyyy") +
             " e " + db::serverToday().toString("dd/MM/yyyy")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Tears the fixture down and sets it up again for each case: the preparations change
        // suppliers, grants and parameters, and a leftover from one case would set off the wrong
        // message in the next.
        TearDown();
        SetUp();
        novo();
        c.prepara(*this);
        prompts->answer(ui::mrOk, c.mensagem);
        EXPECT_FALSE(grava());
        // Compares the first text shown, so a check that came earlier and stopped the save with a
        // different message is noticed.
        EXPECT_EQ(prompts->texts().value(0), c.mensagem);
        EXPECT_EQ(q().state(), db::DataSetState::Insert);
        EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
        q().cancel();
    }
}

// Looks at what the save writes by itself: the key behind the species code, the stored letter for
// the kind of discount, the bank number, the rebate and the payee. The row is read back from the
// table, not from the data set.
TEST_F(Pagar, ASavedTitleGetsItsSpeciesKeyPayeeTextAndTheRebateOfItsOccurrences) {
    novo();
    // The rebate is worked out from the title's rebate occurrences, and there are none, so the 77
    // must be replaced by 0.
    q().fieldByName("ABATIMENTO").setValue(77);  // whatever the row carried
    q().fieldByName("DESC_TIPO_DESCONTO").setValue("$");
    ASSERT_TRUE(grava());
    const QVariant chave = q().fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
    const db::ResultSet r = db_->host().select(
        "SELECT SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO, TIPO_DESCONTO, NUMERO_TITULO_BANCO, VALOR FROM KORVA_FIN.TITULO_PAGAR "
        "WHERE SEQUENCIAL_TITULO_PAGAR = :T",
        {{"T", chave}});
    ASSERT_EQ(r.rows.size(), 1);
    // The new title's species code was resolved to key 13. The "$" chosen above is stored as V,
    // and the empty bank number as a full stop.
    EXPECT_EQ(r.rows[0].value(0).toInt(), 13);
    EXPECT_EQ(r.rows[0].value(1).toDouble(), 0);  // no rebate occurrence
    EXPECT_EQ(r.rows[0].value(2).toString(), "V");
    EXPECT_EQ(r.rows[0].value(3).toString(), ".");
    EXPECT_EQ(r.rows[0].value(4).toDouble(), 1000);
    EXPECT_EQ(q().fieldByName("FAVORECIDO").asString(), "Lenha Pantanal Ltda");
}

// Calls the database functions directly in SQL, to check their results without the list or the
// form in between.
TEST_F(Pagar, TheDatabaseRoutinesGiveThePayeeTheSuppliersSituationAndThePrintedRegistration) {
    auto texto = [&](const QString& sql) { return scalar("SELECT " + sql + " FROM DUAL").toString(); };
    EXPECT_EQ(texto("KORVA_FIN.DESCRICAO_TITULO(4900)"), "Lenha Pantanal Ltda");
    const QVariant cliente = scalar("SELECT MIN(CODIGO_CLIENTE) FROM KORVA_FIN.CLIENTE");
    ASSERT_FALSE(cliente.isNull());
    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET CODIGO_CLIENTE = :C WHERE SEQUENCIAL_TITULO_PAGAR = 4900", {{"C", cliente}});
    // Once the title has a customer, the customer's name is given instead of the supplier's,
    // although the supplier is still on the title.
    EXPECT_EQ(texto("KORVA_FIN.DESCRICAO_TITULO(4900)"),
              scalar("SELECT RAZAO_SOCIAL FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C", {{"C", cliente}}).toString());
    // A key that no title has gives null and raises no error.
    EXPECT_TRUE(scalar("SELECT KORVA_FIN.DESCRICAO_TITULO(1) FROM DUAL").isNull());
    for (const auto& [situacao, esperada] : {std::pair{"NULL", "A"}, {"'B'", "B"}, {"'I'", "I"}}) {
        exec(QString("UPDATE KORVA_MAT.FORNECEDOR SET SITUACAO = %1 WHERE CODIGO_FORNECEDOR = 310").arg(situacao));
        EXPECT_EQ(texto("KORVA_MAT.SITUACAO_FORNECEDOR(310)"), esperada) << situacao;
    }
    // Nine digits are printed as 28.345.678-9 and twelve in four groups of three. A number that
    // already has its points, a word, or a number of another length comes back unchanged.
    const std::pair<const char*, const char*> inscricoes[] = {
        {"283456789", "28.345.678-9"}, {"110.042.490.114", "110.042.490.114"}, {"110042490114", "110.042.490.114"},
        {"ISENTO", "ISENTO"}, {"12345", "12345"}};
    for (const auto& [numero, impresso] : inscricoes)
        EXPECT_EQ(texto(QString("KORVA.FORMATA_RG_INSCRICAO('%1')").arg(numero)), impresso) << numero;
}

TEST_F(Pagar, DeletionFollowsTheOriginAndTheApprovalVotes) {
    exec("UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = '1'");
    struct Caso {
        const char* origem;
        const char* voto;
        // The value set on the list before the deletion. A title of origin M is refused while it
        // is T and may go while it is O.
        QString vOrigem;
        QString mensagem;  // empty: deleted
    };
    const Caso casos[] = {
        {"M", nullptr, "T",
         "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e Conversão por suas "
         "respectivas Telas!"},
        {"M", nullptr, "O", {}},
        {"D", "A", "T", "Atenção! Não é permitido excluir um título já aprovado!"},
        {"D", "V", "T", "Atenção! Não é permitido excluir um título já vistado!"},
        {"D", "R", "T", "Atenção! Não é permitido excluir um título reprovado!"},
        {"D", nullptr, "T", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.origem) + (c.voto ? c.voto : "-"));
        exec("UPDATE KORVA_FIN.TITULO_PAGAR SET ORIGEM = :O WHERE SEQUENCIAL_TITULO_PAGAR = 4900", {{"O", c.origem}});
        // The votes of the case before are removed first, since any vote left on the title would
        // count in the next one.
        exec("DELETE FROM KORVA_FIN.TITULO_PAGAR_APROVACAO");
        if (c.voto)
            exec("INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, "
                 "DATA) VALUES (1, 4900, :V, 'GERENTE', SYSDATE)",
                 {{"V", c.voto}});
        lista->v_origem = c.vOrigem;
        abre(4900);
        ASSERT_FALSE(q().isEmpty());
        // An answer is queued just for the cases that expect a refusal.
        if (!c.mensagem.isEmpty()) prompts->answer(ui::mrOk, c.mensagem);
        bool apagado = true;
        // A refused deletion shows its message and then raises ui::Abort, which is caught here to
        // record that the title stayed.
        try {
            q().deleteRecord();
        } catch (const ui::Abort&) {
            apagado = false;
        }
        EXPECT_EQ(apagado, c.mensagem.isEmpty());
        if (apagado) {
            // Takes the deletion back out of the cached updates, so the title is not deleted from
            // the table.
            q().cancelUpdates();
            break;  // the title is gone from the list's cache only; nothing was applied
        }
    }
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
}

// Goes through all eight settings of the three boxes. Open titles leave out the overdue ones,
// which have their own box; with no box ticked nothing is filtered, which gives the same titles as
// ticking all three.
TEST_F(Pagar, TheSituationBoxesChooseTheCriteriaBlocks) {
    // 4900 is open and due in 20 days; a title due yesterday and a settled one join it.
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR,\n"
         " DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_INDICE, ORIGEM, VALOR, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO,\n"
         " USUARIO_CRIACAO) VALUES (4910, 1, 1, 310, TRUNC(SYSDATE) - 1, TRUNC(SYSDATE) - 1, 1, 'D', 50, 'V-1', 13, 'FATURISTA')");
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR,\n"
         " DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, DATA_BAIXA, CODIGO_INDICE, ORIGEM, VALOR, NUMERO_TITULO,\n"
         " SEQUENCIAL_ESPECIE_TITULO, USUARIO_CRIACAO) VALUES (4911, 1, 1, 310, TRUNC(SYSDATE) - 9, TRUNC(SYSDATE) - 9,\n"
         " TRUNC(SYSDATE) - 8, 1, 'D', 60, 'L-1', 13, 'FATURISTA')");
    // A title of a species the user was not granted never appears.
    exec("INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (9, 'XX', 'Outra')");
    // The key falls within the range compared below, and the title is open and not yet due, so it
    // would turn up in the results if the species grant were not applied.
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR,\n"
         " DATA_VENCIMENTO, CODIGO_INDICE, ORIGEM, VALOR, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, USUARIO_CRIACAO)\n"
         " VALUES (4912, 1, 1, 310, TRUNC(SYSDATE) + 5, 1, 'D', 70, 'X-1', 9, 'FATURISTA')");
    lista->show();
    struct Caso {
        bool aberto, liquidado, vencido;
        QList<int> chaves;
    };
    const Caso casos[] = {
        {true, false, false, {4900, 4901}},         {true, true, false, {4900, 4901, 4911}},
        {true, false, true, {4900, 4901, 4910}},    {false, true, false, {4911}},
        {false, true, true, {4910, 4911}},          {false, false, true, {4910}},
        {true, true, true, {4900, 4901, 4910, 4911}}, {false, false, false, {4900, 4901, 4910, 4911}},
    };
    // Collects the keys from 4900 to 4999 and sorts them, so the comparison neither sees other
    // titles nor depends on the order of the list.
    auto chaves = [&] {
        QList<int> l;
        for (q().first(); !q().eof(); q().next()) {
            const int k = q().fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger();
            if (k >= 4900 && k < 5000) l << k;
        }
        std::sort(l.begin(), l.end());
        return l;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1%2%3").arg(c.aberto).arg(c.liquidado).arg(c.vencido).toStdString());
        korva::test::tick(lista->CheckBox1, c.aberto);
        korva::test::tick(lista->CheckBox2, c.liquidado);
        korva::test::tick(lista->CheckBox3, c.vencido);
        // The boxes are set first and the search pressed last: the list is read again at the
        // search.
        korva::test::press(lista->B_Pesquisa);
        EXPECT_EQ(chaves(), c.chaves);
    }
    // Without the employee's right to see every title, only the user's own are listed.
    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET USUARIO_CRIACAO = 'OUTRO' WHERE SEQUENCIAL_TITULO_PAGAR = 4910");
    exec("UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_PAGAR = 0 WHERE USERNAME = 'FATURISTA'");
    korva::test::press(lista->B_Pesquisa);
    EXPECT_EQ(chaves(), (QList<int>{4900, 4901, 4911}));
}

// Choosing a company searches at once, and the search must read the boxes as they are at that
// moment, not as they were at the last press of the search button.
TEST_F(Pagar, ChoosingACompanyListsItsTitlesAsTheBoxesStandNow) {
    // A settled title of company 1 besides its open ones.
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR,\n"
         " DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, DATA_BAIXA, CODIGO_INDICE, ORIGEM, VALOR, NUMERO_TITULO,\n"
         " SEQUENCIAL_ESPECIE_TITULO, USUARIO_CRIACAO) VALUES (4911, 1, 1, 310, TRUNC(SYSDATE) - 9, TRUNC(SYSDATE) - 9,\n"
         " TRUNC(SYSDATE) - 8, 1, 'D', 60, 'L-1', 13, 'FATURISTA')");
    lista->show();
    ASSERT_TRUE(korva::test::tick(lista->CheckBox2, true));  // "Liquidados", without a new search
    // Each company is shown by its code in two digits after a blank.
    ASSERT_TRUE(korva::test::choose(lista->Combo_Empresa, QString::fromUtf8("( 01) Frigorífico Vale do Boi Ltda")));
    QList<int> chaves;
    for (q().first(); !q().eof(); q().next()) {
        EXPECT_EQ(q().fieldByName("CODIGO_EMPRESA").asInteger(), 1);
        chaves << q().fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger();
    }
    // The settled title shows that the box ticked without a search was taken into account, the
    // open one that the box already ticked still counts.
    EXPECT_TRUE(chaves.contains(4911));
    EXPECT_TRUE(chaves.contains(4900));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The totals are added up from the list, then the preview is opened and its document searched for
// the headings, the state of the boxes, the company and those totals.
TEST_F(Pagar, ThePrintButtonPreviewsTheListWithItsBoxesCompanyAndTotals) {
    lista->show();
    ASSERT_TRUE(korva::test::tick(lista->CheckBox3, true));  // "Vencidos"
    ASSERT_TRUE(korva::test::press(lista->B_Pesquisa));
    ASSERT_FALSE(q().isEmpty());
    double valor = 0, pago = 0;
    int linhas = 0;
    // Runs before the printing, over the rows that the search left in the list, which are the ones
    // the listing must add up.
    for (q().first(); !q().eof(); q().next(), ++linhas) {
        valor += q().fieldByName("VALOR").asFloat();
        pago += q().fieldByName("VALOR_PAGO").asFloat();
    }
    // The report writes amounts the Brazilian way, as in 1.234,56, so the totals are formatted
    // with that locale before they are looked for.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // Holds a copy of the document, because the preview form is gone once its modal run has ended.
    std::optional<report::Document> doc;
    ui::ModalDriver driver;
    // Stands in for the user when the preview opens: it runs the form's FormShow, takes the
    // document from the viewer and closes the form as cancelled.
    driver.on("F_Preview", [&](ui::Form& f) {
        auto& p = static_cast<TF_Preview&>(f);
        p.FormShow();
        doc = *p.ppViewer1->document();
        return int(ui::mrCancel);
    });
    ASSERT_TRUE(korva::test::press(lista->B_Print));
    ASSERT_TRUE(doc.has_value());
    for (const QString& texto : {QString::fromUtf8("Listagem de Títulos a Pagar"), QString("[X] Abertos"),
                                 QString("[ ] Liquidados"), QString("[X] Vencidos"), QString("[ ] PagFor"),
                                 QString("Empresa: <Todas>"), QString("Vr. Aberto"), QString("Vr.Pago"),
                                 QString::fromUtf8("Usuário: FATURISTA")})
        EXPECT_FALSE(doc->findTextContaining(texto).empty()) << texto.toStdString();
    // Searched as a whole text and not as part of one, so that a longer text containing the word
    // does not count.
    EXPECT_FALSE(doc->findText("Total").empty());
    EXPECT_FALSE(doc->findText(br.toString(valor, 'f', 2)).empty()) << br.toString(valor, 'f', 2).toStdString();
    // A failure prints the number of rows added up.
    EXPECT_FALSE(doc->findText(br.toString(pago, 'f', 2)).empty()) << linhas;
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A value field takes comparisons and a number in Brazilian form, a text field looks for a part of
// the text. The operators offered change with the field chosen.
TEST_F(Pagar, TheFieldSearchConvertsItsTextAndOffersOnlyComparisonsForDatesAndValues) {
    lista->show();
    // All three boxes are ticked so that the field search alone decides what is listed.
    for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) korva::test::tick(c);
    korva::test::choose(lista->ComboBox1, lista->ComboBox1->itemText(9));  // "Valor"
    EXPECT_EQ(lista->ComboBox2->items(), (QStringList{"=", "<", "<=", ">", ">=", "<>"}));
    // Must be read as one thousand two hundred, the value of title 4900; the point separates
    // thousands and the comma decimals.
    korva::test::type(lista->Word_Search, "1.200,00");
    korva::test::press(lista->B_Pesquisa);
    ASSERT_EQ(q().recordCount(), 1);
    EXPECT_EQ(q().fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger(), 4900);
    korva::test::choose(lista->ComboBox2, "<");
    korva::test::press(lista->B_Pesquisa);
    // The comparison is strict, so the title worth exactly 1200 drops out while 4901, of a lower
    // value, stays.
    EXPECT_FALSE(q().locate("SEQUENCIAL_TITULO_PAGAR", 4900));
    EXPECT_TRUE(q().locate("SEQUENCIAL_TITULO_PAGAR", 4901));
    korva::test::type(lista->Word_Search, "abc");
    korva::test::press(lista->B_Pesquisa);
    // Text that is no number gives one reported error when the search is pressed.
    EXPECT_EQ(erros.size(), 1);
    // Text fields: "Contendo" by default, upper-cased.
    korva::test::choose(lista->ComboBox1, lista->ComboBox1->itemText(0));
    EXPECT_EQ(lista->ComboBox2->text(), "Contendo");
    korva::test::type(lista->Word_Search, "inv");
    korva::test::press(lista->B_Pesquisa);
    // The small letters typed find INV-77, so the text is raised to capitals before it is compared
    // and may stand anywhere in the number.
    ASSERT_EQ(q().recordCount(), 1);
    EXPECT_EQ(q().fieldByName("NUMERO_TITULO").asString(), "INV-77");
}

// The colour depends on three things: the due date, whether the title is settled, and the day. A
// title due on the day itself is not yet overdue and stays blue.
TEST(PagarCores, OverdueOpenTitlesAreRedOpenOnesBlueSettledOnesDefault) {
    const QDate hoje(2024, 3, 5);
    EXPECT_EQ(TF_Titulo_Pagar::CorTitulo(hoje.addDays(-1), false, hoje), QColor(Qt::red));
    EXPECT_EQ(TF_Titulo_Pagar::CorTitulo(hoje, false, hoje), QColor(Qt::blue));
    // An invalid QColor stands for the grid's own colour. A settled title gets it even when its
    // due date is ten days past.
    EXPECT_FALSE(TF_Titulo_Pagar::CorTitulo(hoje.addDays(-10), true, hoje).isValid());
}

// The list paints each open title by its own due date: overdue red, the others blue.
TEST_F(Pagar, TheListPaintsEachOpenTitleByItsOwnDueDate) {
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR,\n"
         " DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_INDICE, ORIGEM, VALOR, NUMERO_TITULO,\n"
         " SEQUENCIAL_ESPECIE_TITULO, USUARIO_CRIACAO) VALUES (4913, 1, 1, 310, TRUNC(SYSDATE) - 3, TRUNC(SYSDATE) - 3,\n"
         " 1, 'D', 80, 'V-1', 13, 'FATURISTA')");
    lista->show();
    korva::test::tick(*lista, "CheckBox3");  // the overdue ones too
    korva::test::press(*lista, "B_Pesquisa");
    // Moves to the title and returns its row in the grid, counted from 0, while recNo counts from
    // 1. As a side effect the title becomes the current row.
    auto linha = [&](int chave) {
        EXPECT_TRUE(q().locate("SEQUENCIAL_TITULO_PAGAR", chave)) << chave;
        return q().recNo() - 1;
    };
    const int aVencer = linha(4900), vencido = linha(4913);
    // Leaves the current row on a title that is not compared, since the current row may be painted
    // in the selection's colours and hide the red or the blue.
    linha(4901);  // the current row is another
    // Lets the grid repaint before its pixels are counted.
    QApplication::processEvents();
    const QColor vermelho(Qt::red), azul(Qt::blue);
    // Each row must contain its own colour and none of the other, so colouring every row alike
    // would fail.
    EXPECT_GT(korva::test::pixelsInRow(*lista->DBGrid1, aVencer, azul), 0);
    EXPECT_EQ(korva::test::pixelsInRow(*lista->DBGrid1, aVencer, vermelho), 0);
    EXPECT_GT(korva::test::pixelsInRow(*lista->DBGrid1, vencido, vermelho), 0);
    EXPECT_EQ(korva::test::pixelsInRow(*lista->DBGrid1, vencido, azul), 0);
}

// The sales-order searches find the titles of an incoming note invoiced to the order, and only those; each
// listed title shows its order and references.
TEST_F(Pagar, TheSalesOrderSearchesFindTheTitlesOfTheOrdersInvoicedNotes) {
    exec("INSERT INTO KORVA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO, NUMERO_REFERENCIA_FRIGORIFICO, NUMERO_REFERENCIA_CLIENTE)"
         " VALUES (900, 'Exportação', 'FRIG-9', 'CLI-9')");
    exec("INSERT INTO KORVA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA, NUMERO_INVOICE) VALUES (91, 900, 'INV-91')");
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA_INVOICE (SEQUENCIAL_NOTA_ENTRADA, ID_INVOICE) VALUES (99301, 91)");
    // Two titles share the invoiced note, to show that an order brings all its titles and not just
    // one.
    for (const auto& [chave, nota] : {std::pair{4930, 99301}, std::pair{4931, 99301}, std::pair{4932, 99302}})
        exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR,\n"
             " DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_INDICE, ORIGEM, VALOR, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO,\n"
             " USUARIO_CRIACAO, SEQUENCIAL_NOTA_ENTRADA) VALUES (:C, 1, 1, 310, TRUNC(SYSDATE) + 3, TRUNC(SYSDATE) + 3, 1, 'D', 90,\n"
             " 'OV-' || :C, 13, 'FATURISTA', :N)",
             {{"C", chave}, {"N", nota}});
    lista->show();
    for (ui::CheckBox* c : {lista->CheckBox2, lista->CheckBox3}) korva::test::tick(c);
    const struct {
        int campo;
        const char* texto;
        QList<int> chaves;
    } casos[] = {{11, "900", {4930, 4931}}, {12, "frig", {4930, 4931}}, {13, "CLI-9", {4930, 4931}}, {11, "901", {}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(QString("%1 %2").arg(c.campo).arg(c.texto).toStdString());
        korva::test::choose(lista->ComboBox1, lista->ComboBox1->itemText(c.campo));
        korva::test::type(lista->Word_Search, c.texto);
        korva::test::press(lista->B_Pesquisa);
        QList<int> chaves;
        for (q().first(); !q().eof(); q().next()) {
            chaves << int(q().fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger());
            EXPECT_EQ(q().fieldByName("NUMERO_ORDEM_VENDA").asString(), "900");
            EXPECT_EQ(q().fieldByName("NUMERO_REFERENCIA_FRIGORIFICO").asString(), "FRIG-9");
            EXPECT_EQ(q().fieldByName("NUMERO_REFERENCIA_CLIENTE").asString(), "CLI-9");
        }
        // The keys are compared without sorting: both titles are due on one day, and the list then
        // runs by key.
        EXPECT_EQ(chaves, c.chaves);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The species search lists the titles of the species' code, whichever of its species they were recorded with.
TEST_F(Pagar, TheSpeciesSearchListsTheTitlesOfTheSpeciesCode) {
    // Species 14 carries the code TIT and species 1 the code DP. One title of each lets every
    // search prove both what it finds and what it leaves out.
    for (const auto& [chave, especie] : {std::pair{4940, 14}, std::pair{4941, 1}})
        exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR,\n"
             " DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_INDICE, ORIGEM, VALOR, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO,\n"
             " USUARIO_CRIACAO) VALUES (:C, 1, 1, 310, TRUNC(SYSDATE) + 3, TRUNC(SYSDATE) + 3, 1, 'D', 90, 'E-' || :C, :E, 'FATURISTA')",
             {{"C", chave}, {"E", especie}});
    lista->show();
    for (ui::CheckBox* c : {lista->CheckBox2, lista->CheckBox3}) korva::test::tick(c);
    korva::test::choose(lista->ComboBox1, lista->ComboBox1->itemText(2));  // "Codigo_Especie"
    for (const auto& [codigo, deve, naoDeve] : {std::tuple{"TIT", 4940, 4941}, std::tuple{"DP", 4941, 4940}}) {
        SCOPED_TRACE(codigo);
        korva::test::type(lista->Word_Search, codigo);
        korva::test::press(lista->B_Pesquisa);
        EXPECT_TRUE(q().locate("SEQUENCIAL_TITULO_PAGAR", deve));
        EXPECT_FALSE(q().locate("SEQUENCIAL_TITULO_PAGAR", naoDeve));
        // Besides the two titles set up here, every other row found must carry the code searched
        // for.
        for (q().first(); !q().eof(); q().next()) EXPECT_TRUE(q().fieldByName("CODIGO_ESPECIE").asString().contains(codigo));
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The list runs by due date and then by key: a title without a due date first, titles due on one day by their
// keys whatever the order they were recorded in.
TEST_F(Pagar, TheListRunsByDueDateThenKeyWithATitleWithoutOneFirst) {
    // The due date is put into the statement as an SQL expression, so it can be a calculation from
    // SYSDATE or NULL.
    const auto insere = [&](int chave, const QString& vencimento) {
        exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR,\n"
             " DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_INDICE, ORIGEM, VALOR, NUMERO_TITULO,\n"
             " SEQUENCIAL_ESPECIE_TITULO, USUARIO_CRIACAO) VALUES (:C, 1, 1, 310, " + vencimento + ", " + vencimento + ",\n"
             " 1, 'D', 80, 'O-' || :C, 13, 'FATURISTA')",
             {{"C", chave}});
    };
    // 4922 is recorded before 4921 with the same due date. If the list followed the order of
    // recording, the two would come out reversed.
    insere(4922, "TRUNC(SYSDATE) + 2");
    insere(4921, "TRUNC(SYSDATE) + 2");
    insere(4920, "NULL");
    lista->show();
    korva::test::tick(*lista, "CheckBox2");  // open, settled and overdue: every title
    korva::test::tick(*lista, "CheckBox3");
    korva::test::press(*lista, "B_Pesquisa");
    ASSERT_GT(q().recordCount(), 3);
    QList<int> chaves;
    QDateTime anterior;
    int chaveAnterior = 0;
    for (q().first(); !q().eof(); q().next()) {
        const int chave = q().fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger();
        const db::Field& vencimento = q().fieldByName("DATA_VENCIMENTO");
        // The first row must be one without a due date. Further rows without one are passed over,
        // and the comparison of dates begins at the second row that has one.
        if (chaves.isEmpty()) EXPECT_TRUE(vencimento.isNull()) << chave;
        else if (!vencimento.isNull() && anterior.isValid()) {
            const QDateTime dia = vencimento.asDateTime();
            // Two neighbours are in order when the date rises, or when the date is the same and
            // the key rises.
            EXPECT_TRUE(anterior < dia || (anterior == dia && chaveAnterior < chave)) << chaveAnterior << " " << chave;
        }
        if (!vencimento.isNull()) anterior = vencimento.asDateTime();
        chaveAnterior = chave;
        chaves << chave;
    }
    EXPECT_EQ(chaves.value(0), 4920);
    // 4921 must stand directly before 4922. A title missing from the list gives an index of -1,
    // which cannot pass here, as the first place has just been shown to be 4920's.
    EXPECT_EQ(chaves.indexOf(4921) + 1, chaves.indexOf(4922));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The list names each approval situation and each kind of discount; an unknown or empty code names none.
TEST_F(Pagar, TheListNamesEachApprovalSituationAndDiscountKind) {
    const struct {
        QVariant situacao, tipo;
        const char *texto, *desconto;
    } casos[] = {
        {"N", "P", "Pendente", "%"},         {"V", "V", "Vistado", "$"},      {"A", QVariant(), "Aprovado", nullptr},
        {"R", "P", "Não Aprovado", "%"},     {"X", "X", nullptr, nullptr},    {QVariant(), QVariant(), nullptr, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao.toString().toStdString() + "/" + c.tipo.toString().toStdString());
        exec("UPDATE KORVA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = :S, TIPO_DESCONTO = :T WHERE SEQUENCIAL_TITULO_PAGAR = 4900",
             {{"S", c.situacao}, {"T", c.tipo}});
        abre(4900);
        ASSERT_EQ(q().recordCount(), 1);
        // A null pointer means that the field must be null, which is not the same as an empty
        // text.
        const auto confere = [&](const char* campo, const char* esperado) {
            if (esperado)
                EXPECT_EQ(q().fieldByName(campo).asString(), QString::fromUtf8(esperado)) << campo;
            else
                EXPECT_TRUE(q().fieldByName(campo).isNull()) << campo;
        };
        confere("SITUACAO", c.texto);
        confere("DESC_TIPO_DESCONTO", c.desconto);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The list shows a title's payment modality, DIVERSAS where its modalities differ, and none without one.
TEST_F(Pagar, TheListShowsTheTitlesModalityOrDiversasWhereTheyDiffer) {
    const struct {
        QStringList modalidades;
        const char* texto;
    } casos[] = {
        {{}, nullptr}, {{"PIX"}, "PIX"}, {{"PIX", "PIX"}, "PIX"}, {{"PIX", "CRÉDITO EM CONTA"}, "DIVERSAS"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modalidades.join("/").toStdString());
        exec("DELETE FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 4900");
        // Can start again at 9100 for each case, because the rows of the case before were deleted
        // just above.
        int id = 9100;
        for (const QString& m : c.modalidades)
            exec("INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,\n"
                 " DESCRICAO_MODALIDADE) VALUES (:I, 4900, :D)",
                 {{"I", id++}, {"D", m}});
        // The open titles, as the list searches them.
        lista->show();
        korva::test::press(*lista, "B_Pesquisa");
        ASSERT_TRUE(q().locate("SEQUENCIAL_TITULO_PAGAR", 4900));
        const db::Field& f = q().fieldByName("DESCRICAO_MODALIDADE_PAGAMENTO");
        if (c.texto)
            EXPECT_EQ(f.asString(), QString::fromUtf8(c.texto));
        else
            EXPECT_TRUE(f.isNull());
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The company's parameter decides: empty and 0 both lock a title that has votes, and 1 leaves it
// editable. The list is on screen and the title is opened with its own button.
TEST_F(Pagar, ATitleWithVotesOpensReadOnlyUnlessTheCompanyAllowsChanges) {
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA)\n"
         " VALUES (1, 4900, 'A', 'GERENTE', SYSDATE)");
    struct Caso {
        QVariant altera;  // ALTERA_TITULO_PAGAR of company 1
        bool editavel;
    };
    const Caso casos[] = {{QVariant(), false}, {0, false}, {1, true}};
    lista->show();
    for (const Caso& c : casos) {
        exec("UPDATE KORVA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = :A WHERE CODIGO_EMPRESA = 1", {{"A", c.altera}});
        abre(4900);
        ui::ModalDriver driver;
        // Filled in while the detail form is open and compared after it has closed, when the
        // form's state can no longer be read. Inactive is a start value that no passing case
        // keeps.
        db::DataSetState estado = db::DataSetState::Inactive;
        bool ativa = false, valor = false;
        driver.on("F_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            estado = d.MainTable->state();
            ativa = d.AtivaOuDesativa;
            valor = d.DBEdit9->isEnabled();
            // Leaves the edit before the form closes, so that closing finds no changes to ask
            // about.
            if (d.MainTable->state() != db::DataSetState::Browse) d.MainTable->cancel();
            return int(ui::mrCancel);
        });
        korva::test::press(lista->B_Altera);
        // Exactly one window opened; without this the values compared below could still be the
        // start values.
        EXPECT_EQ(driver.runs().size(), 1);
        // A view-only opening still enters edit (the exchange panel's reset does), but nothing is editable.
        EXPECT_EQ(estado, db::DataSetState::Edit);
        EXPECT_EQ(ativa, c.editavel);
        EXPECT_EQ(valor, c.editavel);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace pagar_test

#include "platform/report/document.h"
#include "platform/ui/grids.h"

namespace pagar_test {

// Runs the cheque request three times: with a printer that fails, with the dialog cancelled, and
// with a print that works. The title may be marked after the last one only.
TEST_F(Pagar, AChequeRequestMarksItsTitlesOnlyOnceItWasPrinted) {
    lista->show();
    ASSERT_TRUE(q().locate("SEQUENCIAL_TITULO_PAGAR", 4900));
    // The request is made for the rows selected in the grid, and selectRow counts from 0 where
    // recNo counts from 1.
    lista->DBGrid1->selectRow(q().recNo() - 1);
    // The print function is a static member shared by all lists, so the one in place is kept here
    // and put back at the end.
    const auto antes = TF_Titulo_Pagar::ImprimeSolicitacao;
    QStringList impressos;
    bool falha = true;
    // Replaces the real printing. It fails while falha is true and otherwise notes the printer and
    // the text of the first page, so both outcomes can be tried without a printer.
    TF_Titulo_Pagar::ImprimeSolicitacao = [&](const report::Document& d, const ui::PrinterChoice& c) {
        if (falha) throw std::runtime_error("impressora desligada");
        impressos << c.printer + ": " + d.page(0).texts().join("|");
    };
    // An empty mark is read as 0, so a title that was never requested compares like one marked
    // with 0.
    auto pedido = [&] { return scalar("SELECT NVL(PEDIDO_CHEQUE, 0) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 4900").toInt(); };
    // The cheque request's button is never shown: its action is run directly.
    ui::PrinterChoice pdf;
    pdf.printer = "PDF";
    prompts->answerPrinter(pdf, true);
    // The failure of the printer reaches the caller, and the mark must still be 0: printing comes
    // before marking.
    EXPECT_THROW(lista->b_solicitacaoClick(), std::runtime_error);
    EXPECT_EQ(pedido(), 0);
    falha = false;
    prompts->answerPrinter(pdf, false);  // the dialog cancelled
    lista->b_solicitacaoClick();
    // After a cancelled dialog the print function is not even called.
    EXPECT_TRUE(impressos.isEmpty());
    prompts->answerPrinter(pdf, true);
    lista->b_solicitacaoClick();
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].contains("4900  4410-1/2  Lenha Pantanal Ltda")) << impressos[0].toStdString();
    // The mark is set once the page has gone through the print function without an error.
    EXPECT_EQ(pedido(), 1);
    TF_Titulo_Pagar::ImprimeSolicitacao = antes;
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
}

}  // namespace pagar_test

namespace pagar_test {

// The list works out its values in its own statement, and they must equal those of the package's
// functions for every title. The titles recorded here are also compared with amounts worked out by
// hand, once on a Monday and once on the Tuesday after it.
TEST_F(Pagar, EachRowsUpdatedAndOpenValuesAreTheRoutinesValues) {
    // Titles of 1 000 (one of 1 234,56) with the net value's rules, read on a Monday and on the Tuesday after
    // it; the days are counted from that Monday (-2: the Saturday before). A due date on the weekend moves to
    // the Monday only when the day is a Monday.
    const int ateSegunda = (8 - db::serverToday().dayOfWeek()) % 7;
    struct Caso {
        const char* nome;
        double valor = 1000, abatimento = 0, multa = 20, mora = 1, juros = 0, desconto = 0;
        const char* tipoDesconto = "P";
        QVariant diaDesconto = {};
        double diario = 0, taxa = 0;
        // Due dates and discount limits are given in days from the Monday, and an empty one stays
        // without a date. The default, -2, is the Saturday before.
        QVariant diaVencimento = -2;
        bool baixado = false;
        // The expected net value on each of the two days. With the defaults they are 1000 on the
        // Monday and 1000 + 20 + 3 x 1 = 1023 on the Tuesday.
        double segunda, terca;
    };
    // The daily discount follows the days left: due in 5 days it takes off 5 x 2 = 10 on the
    // Monday and 4 x 2 = 8 on the Tuesday. The part-paid title comes to 1234.56 - 100.37 =
    // 1134.19, then to 1234.56 + 12.34 + 3 x 0.37 - 150.37 = 1097.64.
    const Caso casos[] = {
        {.nome = "vencido no sábado", .segunda = 1000, .terca = 1023},
        {.nome = "taxa de boleto", .taxa = 3.5, .segunda = 1003.5, .terca = 1026.5},
        // Without fine, interest, discount or rebate: the value and the slip fee, whatever the day.
        {.nome = "sem encargos", .valor = 1234.56, .multa = 0, .mora = 0, .taxa = 3.5, .segunda = 1238.06, .terca = 1238.06},
        {.nome = "baixado", .baixado = true, .segunda = 0, .terca = 0},
        {.nome = "sem vencimento original", .diaVencimento = QVariant(), .segunda = 1000, .terca = 1000},
        {.nome = "desconto até terça", .desconto = 10, .diaDesconto = 1, .diaVencimento = 11, .segunda = 900, .terca = 900},
        {.nome = "desconto até segunda", .desconto = 10, .diaDesconto = 0, .diaVencimento = 11, .segunda = 900, .terca = 1000},
        {.nome = "desconto diário", .diario = 2, .diaVencimento = 5, .segunda = 990, .terca = 992},
        {.nome = "abatimento e desconto fixo", .abatimento = 100, .desconto = 50, .tipoDesconto = "V", .diaDesconto = 1,
         .diario = 2, .diaVencimento = 5, .segunda = 850, .terca = 850},
        {.nome = "abatimento e desconto diário", .abatimento = 100, .diario = 2, .diaVencimento = 5, .segunda = 890, .terca = 892},
        {.nome = "juros em valor", .juros = 7, .segunda = 1007, .terca = 1030},
        // Paid 100,37 on the Sunday and 50 on the Tuesday.
        {.nome = "centavos, pago em parte", .valor = 1234.56, .multa = 12.34, .mora = 0.37, .segunda = 1134.19,
         .terca = 1097.64},
    };
    // Moves the server's day forward to that Monday, in seconds, so the result does not depend on
    // the weekday on which the test runs.
    db::setServerClockSkew(qint64(ateSegunda) * 86400);
    const QDate segunda = db::serverToday();
    ASSERT_EQ(segunda.dayOfWeek(), Qt::Monday);
    // Turns an offset into a date and keeps an empty one as null, so that the title is recorded
    // without that date.
    const auto dia = [&](const QVariant& d) { return d.isNull() ? QVariant() : QVariant(segunda.addDays(d.toInt())); };
    // The titles get keys in the order of the table, from 4950 on; the loop below finds the row of
    // a title again by subtracting 4950 from its key.
    int chave = 4950;
    for (const Caso& c : casos)
        exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,\n"
             " CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_INDICE, ORIGEM, VALOR,\n"
             " NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, USUARIO_CRIACAO, ABATIMENTO, MULTA, MORA_DIARIA, VALOR_JUROS, DESCONTO,\n"
             " TIPO_DESCONTO, DATA_DESCONTO, DESCONTO_DIARIO, TAXA_BOLETO, DATA_BAIXA) VALUES (:K, 1, 1, 310, :E, :V, :V, 1,\n"
             " 'D', :VALOR, :N, 13, 'FATURISTA', :A, :M, :MD, :J, :D, :TD, :DD, :DI, :T, :B)",
             {{"K", chave++}, {"E", segunda.addDays(-30)}, {"V", dia(c.diaVencimento)}, {"VALOR", c.valor}, {"N", c.nome},
              {"A", c.abatimento}, {"M", c.multa}, {"MD", c.mora}, {"J", c.juros}, {"D", c.desconto}, {"TD", c.tipoDesconto},
              {"DD", dia(c.diaDesconto)}, {"DI", c.diario}, {"T", c.taxa}, {"B", c.baixado ? QVariant(segunda) : QVariant()}});
    // The key of the last title recorded, which must be the part-paid one: the payments go to it,
    // so a new case has to be added above that row and not after it.
    const int centavos = chave - 1;
    // The second payment is dated the Tuesday, so it must not reduce the value shown on the
    // Monday.
    for (const auto& [n, d, v] : {std::tuple{4950, -1, 100.37}, std::tuple{4951, 1, 50.0}})
        exec("INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR,\n"
             " VALOR_LIQUIDO, CODIGO_TIPO_BAIXA) VALUES (:P, :K, :D, :V, :V, 11)",
             {{"P", n}, {"K", centavos}, {"D", segunda.addDays(d)}, {"V", v}});
    const QVariant nacional = scalar("SELECT MOEDA_NACIONAL FROM KORVA.CONFIG_KORVA");
    // A rate of the national index on the Tuesday only: the dollar column is worked out that day alone.
    exec("INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (:I, :D, 4)",
         {{"I", nacional}, {"D", segunda.addDays(1)}});
    for (int d : {0, 1}) {
        // The clock is moved before the list is opened, because the values are worked out for the
        // day on which it is read.
        db::setServerClockSkew(qint64(ateSegunda + d) * 86400);
        abre(0);
        // The functions are asked for the very day the list was opened with, so both sides work
        // with the same date.
        const QVariant hoje = q().paramByName("HOJE").value();
        ASSERT_EQ(db::serverToday(), segunda.addDays(d));
        // Counts the titles of the table met in the list. Without it a title missing from the list
        // would go unnoticed, as it would never be compared.
        int vistos = 0;
        for (q().first(); !q().eof(); q().next()) {
            const QVariant s = q().fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
            const std::string k = q().fieldByName("NUMERO_TITULO").asString().toStdString() + (d ? " terça" : " segunda");
            // Calls one of the package's functions for the current title and the list's day; the
            // name goes in as text because a bound value cannot name a function.
            const auto rotina = [&](const char* funcao) {
                return scalar(QStringLiteral("SELECT KORVA_FIN.PKG_TITULO_PAGAR.%1(:S, :H) FROM DUAL").arg(funcao),
                              {{"S", s}, {"H", hoje}})
                    .toDouble();
            };
            const double atualizado = rotina("VALOR_ATUALIZADO");
            EXPECT_DOUBLE_EQ(q().fieldByName("VALOR_LIQUIDO").asFloat(), atualizado) << k;
            // A title in another currency shows its open value at today's rate instead.
            if (q().fieldByName("CODIGO_INDICE").value() == nacional) {
                EXPECT_DOUBLE_EQ(q().fieldByName("VALOR_ATUALIZADO").asFloat(), atualizado) << k;
                // In dollars at today's rate of the title's index: none without a rate.
                const double taxa =
                    scalar("SELECT NVL(KORVA_FIN.VALOR_INDICE(:I, :H), 0) FROM DUAL", {{"I", nacional}, {"H", hoje}}).toDouble();
                // On the Monday the national index has no rate and the column must be null. On the
                // Tuesday the rate is 4, so the first title shows 1023 / 4 = 255.75.
                if (taxa == 0)
                    EXPECT_TRUE(q().fieldByName("VALOR_ATUALIZADO_DOLAR").isNull()) << k;
                else
                    EXPECT_DOUBLE_EQ(q().fieldByName("VALOR_ATUALIZADO_DOLAR").asFloat(), atualizado / taxa) << k;
            }
            EXPECT_DOUBLE_EQ(q().fieldByName("VALOR_ABERTO").asFloat(), rotina("VALOR_ABERTO")) << k;
            // Titles that came with the fixture fall outside the table. They are compared with the
            // functions above but have no amount worked out by hand.
            const int i = s.toInt() - 4950;
            if (i >= 0 && i < int(std::size(casos))) {
                // The hand-written amounts are compared within 1e-9, since sums such as 1234.56 +
                // 12.34 are not exact in binary.
                EXPECT_NEAR(atualizado, d ? casos[i].terca : casos[i].segunda, 1e-9) << k;
                ++vistos;
            }
        }
        EXPECT_EQ(vistos, int(std::size(casos))) << d;
    }
    // The payment documents of a title: one text when all its payments share it, "DIVERSOS" when they differ
    // (4900: a cheque and a payment without a bank movement), none without payments.
    const struct {
        int chave;
        const char* documento;
    } documentos[] = {{4900, "DIVERSOS"}, {centavos, "(0) 0"}, {4950, nullptr}};
    for (const auto& c : documentos) {
        ASSERT_TRUE(q().locate("SEQUENCIAL_TITULO_PAGAR", c.chave)) << c.chave;
        if (c.documento)
            EXPECT_EQ(q().fieldByName("DOCUMENTO_PAGAMENTO").asString(), c.documento) << c.chave;
        else
            EXPECT_TRUE(q().fieldByName("DOCUMENTO_PAGAMENTO").isNull()) << c.chave;
    }
    // Puts the clock back, because the shift is kept outside the fixture's data and would carry on
    // into later tests.
    db::setServerClockSkew(0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}


// Titles in dollars: the title's value at its rate (an exchange contract's rate when it came from one), the
// open value at today's rate, what was paid rounded to the cent, in the list as the search shows it.
TEST_F(Pagar, AForeignTitlesMoneyColumnsUseItsContractOrTodaysRate) {
    const QDate hoje = db::serverToday();
    const double cotacao = scalar("SELECT KORVA_FIN.VALOR_INDICE(2, :H) FROM DUAL", {{"H", hoje}}).toDouble();
    // The expected amounts are multiples of this rate; with a rate of 0 they would mostly agree by
    // being 0.
    ASSERT_GT(cotacao, 0);
    for (const auto& [chave, origem, valor] : {std::tuple{4960, "D", 100.0}, std::tuple{4961, "T", 200.0}, std::tuple{4962, "T", 300.0}})
        exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,\n"
             " CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_INDICE, ORIGEM, VALOR,\n"
             " NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, USUARIO_CRIACAO) VALUES (:K, 1, 1, 310, :E, :V, :V, 2, :O, :VALOR,\n"
             " 'USD', 13, 'FATURISTA')",
             {{"K", chave}, {"E", hoje.addDays(-5)}, {"V", hoje.addDays(10)}, {"O", origem}, {"VALOR", valor}});
    // 4960 paid in part yesterday (and once more tomorrow, not counted yet); 4961 from two exchange contracts.
    for (const auto& [n, d, v] : {std::tuple{4960, -1, 30.456}, std::tuple{4961, 1, 10.0}})
        exec("INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR,\n"
             " VALOR_LIQUIDO, CODIGO_TIPO_BAIXA) VALUES (:P, 4960, :D, :V, :V, 11)",
             {{"P", n}, {"D", hoje.addDays(d)}, {"V", v}});
    for (const auto& [n, taxa] : {std::pair{1, 4.5}, std::pair{2, 4.7}})
        exec("INSERT INTO KORVA_FIN.CONTRATO_CAMBIO (ID_CONTRATO_CAMBIO, SEQUENCIAL_TITULO_PAGAR, VALOR_CAMBIO)\n"
             " VALUES (:C, 4961, :T)",
             {{"C", n}, {"T", taxa}});
    lista->show();
    for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) korva::test::tick(c);
    korva::test::press(lista->B_Pesquisa);
    const struct {
        int chave;
        // The expected columns in the order in which they are compared below: rate, value at that
        // rate, open value at today's rate, open and paid value in dollars, and then open and net
        // value without the rounding.
        double cambio, valorTitulo, atualizado, dolar, pagoDolar, aberto, liquido;
        int contratos;
    } casos[] = {
        {4960, cotacao, 100 * cotacao, (100 - 30.46) * cotacao, 100 - 30.46, 30.46, 100 - 30.456, 100 - 30.456, 0},
        {4961, 4.7, 200 * 4.7, 200 * cotacao, 200, 0, 200, 200, 2},
        {4962, cotacao, 300 * cotacao, 300 * cotacao, 300, 0, 300, 300, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        ASSERT_TRUE(q().locate("SEQUENCIAL_TITULO_PAGAR", c.chave));
        EXPECT_DOUBLE_EQ(q().fieldByName("VALOR_CAMBIO").asFloat(), c.cambio);
        EXPECT_DOUBLE_EQ(q().fieldByName("COTACAO_HOJE").asFloat(), cotacao);
        EXPECT_DOUBLE_EQ(q().fieldByName("VALOR_TITULO").asFloat(), c.valorTitulo);
        EXPECT_DOUBLE_EQ(q().fieldByName("VALOR_ATUALIZADO").asFloat(), c.atualizado);
        EXPECT_DOUBLE_EQ(q().fieldByName("VALOR_ATUALIZADO_DOLAR").asFloat(), c.dolar);
        EXPECT_DOUBLE_EQ(q().fieldByName("VALOR_LIQUIDO_DOLAR").asFloat(), c.pagoDolar);
        EXPECT_DOUBLE_EQ(q().fieldByName("VALOR_ABERTO").asFloat(), c.aberto);
        EXPECT_DOUBLE_EQ(q().fieldByName("VALOR_LIQUIDO").asFloat(), c.liquido);
        EXPECT_EQ(q().fieldByName("CONTRATO_CAMBIO").asInteger(), c.contratos);
        // The text begins with today's date followed by a dash. What comes after it is not
        // compared.
        EXPECT_TRUE(q().fieldByName("COTACAO_DIA").asString().startsWith(hoje.toString("dd/MM/yyyy") + " - "));
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Titles that differ in one of their companies, index or species show each its own names and rate; a
// title whose index or company is in no table of them is not listed.
TEST_F(Pagar, EachTitleShowsItsOwnCompaniesIndexAndSpecies) {
    // A company the user may see that the companies' table does not hold.
    exec("INSERT INTO KORVA.EMPRESAS_PERMITIDAS (USUARIO, CODIGO_EMPRESA) VALUES ('FATURISTA', 77)");
    const struct {
        int chave, empresa, local, indice, especie;
        // No name: the title is not listed.
        const char *razao = nullptr, *razaoLocal = nullptr, *indiceTexto = nullptr, *cifra = nullptr, *especieCodigo = nullptr,
                   *especieTexto = nullptr;
    } casos[] = {
        {4970, 2, 11, 1, 3, "Frigovale Distribuidora Paulista Ltda", "Frigovale Faturamento Ltda", "Real", "R$", "DUP",
         "Duplicata"},
        {4971, 11, 2, 43, 14, "Frigovale Faturamento Ltda", "Frigovale Distribuidora Paulista Ltda", "Guaraní", "Gs", "TIT",
         "Título"},
        {4972, 1, 1, 2, 1, "Frigorífico Vale do Boi Ltda", "Frigorífico Vale do Boi Ltda", "Dólar", "US$", "DP",
         "Duplicata a Pagar"},
        {4973, 2, 2, 1, 13, "Frigovale Distribuidora Paulista Ltda", "Frigovale Distribuidora Paulista Ltda", "Real", "R$",
         "DUP", "Duplicata"},
        {4974, 1, 1, 99, 13},
        {4975, 77, 1, 1, 13},
        {4976, 1, 77, 1, 13},
    };
    const QDate hoje = db::serverToday();
    for (const auto& c : casos)
        exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,\n"
             " CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_INDICE, ORIGEM, VALOR,\n"
             " NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, USUARIO_CRIACAO) VALUES (:K, :EM, :L, 310, :E, :V, :V, :I, 'D', 100,\n"
             " 'COMB', :ES, 'FATURISTA')",
             {{"K", c.chave}, {"EM", c.empresa}, {"L", c.local}, {"E", hoje.addDays(-5)}, {"V", hoje.addDays(10)},
              {"I", c.indice}, {"ES", c.especie}});
    lista->show();
    // All three boxes are ticked, so a title that is absent is not absent because of its
    // situation.
    for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) korva::test::tick(c);
    korva::test::press(lista->B_Pesquisa);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        // No name in the table means that the title must not be found at all; there are no fields
        // to compare then.
        if (!c.razao) {
            EXPECT_FALSE(q().locate("SEQUENCIAL_TITULO_PAGAR", c.chave));
            continue;
        }
        ASSERT_TRUE(q().locate("SEQUENCIAL_TITULO_PAGAR", c.chave));
        EXPECT_EQ(q().fieldByName("RAZAO_SOCIAL_EMPRESA").asString(), QString::fromUtf8(c.razao));
        EXPECT_EQ(q().fieldByName("RAZAO_SOCIAL_LOCAL").asString(), QString::fromUtf8(c.razaoLocal));
        EXPECT_EQ(q().fieldByName("DESCRICAO_INDICE").asString(), QString::fromUtf8(c.indiceTexto));
        EXPECT_EQ(q().fieldByName("CIFRA").asString(), QString::fromUtf8(c.cifra));
        EXPECT_EQ(q().fieldByName("CODIGO_ESPECIE").asString(), c.especieCodigo);
        EXPECT_EQ(q().fieldByName("DESCRICAO_ESPECIE_TITULO").asString(), QString::fromUtf8(c.especieTexto));
        // The index's rate of the day, none where the index has none.
        const QVariant taxa = scalar("SELECT KORVA_FIN.VALOR_INDICE(:I, :H) FROM DUAL", {{"I", c.indice}, {"H", hoje}});
        if (taxa.isNull())
            EXPECT_TRUE(q().fieldByName("COTACAO_HOJE").isNull());
        else
            EXPECT_DOUBLE_EQ(q().fieldByName("COTACAO_HOJE").asFloat(), taxa.toDouble());
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A title with nothing paid shows, to the last bit, what the whole rule gives with nothing taken off: its
// value and slip fee less nothing, and its value less the rebate less nothing, on amounts whose decimal
// the engine's arithmetic works out in each of its ways (whole, exact cents, beyond 15 digits, large).
TEST_F(Pagar, ATitleWithNothingPaidShowsExactlyTheWholeRulesValues) {
    const QDate hoje = db::serverToday();
    const struct {
        double valor;
        // An empty fee or rebate is stored as null, and the rule counts it as nothing.
        QVariant taxa, abatimento;
    } casos[] = {
        {1000, {}, {}},           {1234.56, 3.5, {}},     {0.1, 0.2, 0.05},        {1.0 / 3.0, {}, 1.0 / 7.0},
        {123456789012.345, 0.005, {}}, {987654321098765.0, 0.5, {}}, {-15.75, 0.25, {}}, {2.675, 1e-9, 0.001},
    };
    // The keys run on from 4990, and after the inserts chave stands one past the last, which is
    // where the comparison loop ends.
    int chave = 4990;
    for (const auto& c : casos)
        exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,\n"
             " CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_INDICE, ORIGEM, VALOR,\n"
             " NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, USUARIO_CRIACAO, TAXA_BOLETO, ABATIMENTO) VALUES (:K, 1, 1, 310, :E,\n"
             " :V, :V, 1, 'D', :VALOR, 'EXATO', 13, 'FATURISTA', :T, :A)",
             {{"K", chave++}, {"E", hoje.addDays(-5)}, {"V", hoje.addDays(10)}, {"VALOR", c.valor}, {"T", c.taxa},
              {"A", c.abatimento}});
    lista->show();
    for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) korva::test::tick(c);
    korva::test::press(lista->B_Pesquisa);
    // The list's own day is passed to the rule, so both are worked out for the same date.
    const QVariant hojeParam = q().paramByName("HOJE").value();
    for (int k = 4990; k < chave; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(q().locate("SEQUENCIAL_TITULO_PAGAR", k));
        // The whole rule on the stored title: the net value of the day less nothing paid.
        const QString regra = "SELECT %1 - 0 FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :K";
        const double liquido =
            scalar(regra.arg(dbroutines::valorLiquidoPagarSql("T", ":H")), {{"K", k}, {"H", hojeParam}}).toDouble();
        // The open value is the title's value less the rebate, and the slip fee does not enter it:
        // with a value of 0.1, a fee of 0.2 and a rebate of 0.05 it is 0.05.
        const double aberto = scalar(regra.arg("(COALESCE(T.VALOR, 0) - COALESCE(T.ABATIMENTO, 0))"), {{"K", k}}).toDouble();
        EXPECT_EQ(q().fieldByName("VALOR_LIQUIDO").asFloat(), liquido);
        EXPECT_EQ(q().fieldByName("VALOR_ATUALIZADO").asFloat(), liquido);
        EXPECT_EQ(q().fieldByName("VALOR_ABERTO").asFloat(), aberto);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The titles' own tables are read for the titles at either end of those each table names, and a title
// between them that none names shows none of them: votes, electronic payment items without a return,
// exchange contracts, payments, invoice payments and reversals.
TEST_F(Pagar, TheTitlesOwnTablesAreReadUpToTheFirstAndLastTitleTheyName) {
    const QDate hoje = db::serverToday();
    // The first and the last key of the list and one between them, all open.
    const int primeiro = 4001, meio = 4980, ultimo = 900000;
    for (int chave : {primeiro, meio, ultimo})
        exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,\n"
             " CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_INDICE, ORIGEM, VALOR,\n"
             " NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, USUARIO_CRIACAO) VALUES (:K, 1, 1, 310, :E, :V, :V, 1, 'D', 1000,\n"
             " 'PONTAS', 13, 'FATURISTA')",
             {{"K", chave}, {"E", hoje.addDays(-5)}, {"V", hoje.addDays(10)}});
    // One counter serves all the tables, so no two of the rows recorded here share a key,
    // whichever table they go to.
    int id = 9200;
    for (int chave : {primeiro, ultimo}) {
        // Both votes come from the same user and day, one as an approval and one as a visa; each
        // sets its own column in the list.
        for (const char* tipo : {"A", "V"})
            exec("INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO,\n"
                 " USUARIO, DATA) VALUES (:I, :K, :T, 'GERENTE', :D)",
                 {{"I", id++}, {"K", chave}, {"T", tipo}, {"D", hoje.addDays(-1)}});
        exec("INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO, SEQUENCIAL_TITULO_PAGAR)\n"
             " VALUES (:I, :K)",
             {{"I", id++}, {"K", chave}});
        exec("INSERT INTO KORVA_FIN.CONTRATO_CAMBIO (ID_CONTRATO_CAMBIO, SEQUENCIAL_TITULO_PAGAR, VALOR_CAMBIO) VALUES (:I, :K, 5)",
             {{"I", id++}, {"K", chave}});
        exec("INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR,\n"
             " VALOR_LIQUIDO, CODIGO_TIPO_BAIXA) VALUES (:I, :K, :D, 100.25, 100.25, 11)",
             {{"I", id++}, {"K", chave}, {"D", hoje.addDays(-1)}});
        exec("INSERT INTO KORVA_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, VALOR_LIQUIDO,\n"
             " CODIGO_TIPO_BAIXA) VALUES (:I, :K, :D, 20.5, 20.5, 11)",
             {{"I", id++}, {"K", chave}, {"D", hoje.addDays(-1)}});
        // A reversal gives back part of what was paid, so it lowers the total paid instead of
        // raising it.
        exec("INSERT INTO KORVA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR)\n"
             " VALUES (:I, :K, :D, 0.75)",
             {{"I", id++}, {"K", chave}, {"D", hoje.addDays(-1)}});
    }
    lista->show();
    for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) korva::test::tick(c);
    korva::test::press(lista->B_Pesquisa);
    const QVariant hojeParam = q().paramByName("HOJE").value();
    for (int chave : {primeiro, meio, ultimo}) {
        SCOPED_TRACE(chave);
        ASSERT_TRUE(q().locate("SEQUENCIAL_TITULO_PAGAR", chave));
        // Decides all the expected values below: the two ends have their related rows, the middle
        // title has none.
        const bool tem = chave != meio;
        EXPECT_EQ(q().fieldByName("EXISTE_APROVACAO").asInteger(), tem ? 1 : 0);
        EXPECT_EQ(q().fieldByName("EXISTE_VISTO").asInteger(), tem ? 1 : 0);
        EXPECT_EQ(q().fieldByName("USUARIO_APROVACAO").asString(), tem ? "GERENTE" : "");
        // The electronic payment item was recorded without a return, and the column counts it as
        // 1.
        EXPECT_EQ(q().fieldByName("RETORNO").asInteger(), tem ? 1 : 0);
        EXPECT_EQ(q().fieldByName("CONTRATO_CAMBIO").asInteger(), tem ? 1 : 0);
        EXPECT_EQ(q().fieldByName("DOCUMENTO_PAGAMENTO").isNull(), !tem);
        // Paid 100,25 + 20,50 - 0,75: the list's values are the routines'.
        EXPECT_DOUBLE_EQ(q().fieldByName("VALOR_LIQUIDO_DOLAR").asFloat(), tem ? 120 : 0);
        for (const char* rotina : {"VALOR_ATUALIZADO", "VALOR_ABERTO"}) {
            const double esperado = scalar(QStringLiteral("SELECT KORVA_FIN.PKG_TITULO_PAGAR.%1(:S, :H) FROM DUAL").arg(rotina),
                                           {{"S", chave}, {"H", hojeParam}})
                                        .toDouble();
            // The value without payments is 1000 and the ends have paid 120, so both functions
            // must give 880 there. Comparing with a fixed amount also keeps the list and the
            // functions from being wrong together.
            EXPECT_DOUBLE_EQ(esperado, tem ? 880 : 1000) << rotina;
            // The function VALOR_ATUALIZADO is compared with the column VALOR_LIQUIDO, which holds
            // the same amount for these titles; VALOR_ABERTO has the same name on both sides.
            EXPECT_DOUBLE_EQ(q().fieldByName(QString(rotina) == "VALOR_ABERTO" ? "VALOR_ABERTO" : "VALOR_LIQUIDO").asFloat(),
                             esperado)
                << rotina;
        }
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Opened empty for a new title, as the openers open it, the list's worked-out columns keep the type of what
// they hold: no row tells it, so the statement must.
TEST_F(Pagar, AnEmptyListsWorkedOutColumnsKeepTheirTypes) {
    // No title has the key 1, so the list opens without rows.
    abre(1);
    ASSERT_TRUE(q().isEmpty());
    const struct {
        const char* campo;
        db::FieldType tipo;
    } casos[] = {
        {"OBSERVACAO", db::FieldType::String},         {"RAZAO_SOCIAL_FORNECEDOR", db::FieldType::String},
        {"SITUACAO", db::FieldType::String},           {"USUARIO_VISTO", db::FieldType::String},
        {"DOCUMENTO_PAGAMENTO", db::FieldType::String}, {"CGC_FAVORECIDO", db::FieldType::String},
        {"COTACAO_DIA", db::FieldType::String},        {"CODIGO_CLIENTE_FORNECEDOR", db::FieldType::Float},
        {"EXISTE_APROVACAO", db::FieldType::Float},    {"CONTRATO_CAMBIO", db::FieldType::Float},
        {"VALOR_CAMBIO", db::FieldType::Float},        {"COTACAO_HOJE", db::FieldType::Float},
        {"VALOR_ATUALIZADO", db::FieldType::Float},    {"VALOR_ABERTO", db::FieldType::Float},
    };
    // The counts and the flags must come as numbers like the amounts, and the worked-out texts as
    // strings. A column of the wrong type would show when a new title is filled in.
    for (const auto& c : casos) EXPECT_EQ(q().fieldByName(c.campo).dataType(), c.tipo) << c.campo;
}
}  // namespace pagar_test

namespace pagar_test {

// A second payables list opened beside the first keeps away from the first one's windows: the first list's
// receipt date dialog stays its own (it was deleted under it, and "Recibo" then used a freed window).
TEST_F(Pagar, ASecondListLeavesTheFirstListsReceiptDialogAlone) {
    // A QPointer becomes null by itself when its object is deleted, so it can be asked about the
    // dialog later without touching freed memory.
    QPointer<TF_Titulo_Pagar_DataPagamento> primeiro = lista->findChild<TF_Titulo_Pagar_DataPagamento*>();
    ASSERT_TRUE(primeiro);
    {
        // Both lists are alive at the same time here, and building the second is the first moment
        // at which the dialog of the first could be lost.
        auto segunda = std::make_unique<TF_Titulo_Pagar>(nullptr);
        EXPECT_TRUE(primeiro) << "the second list deleted the first one's receipt dialog";
        QPointer<TF_Titulo_Pagar_DataPagamento> dela = segunda->findChild<TF_Titulo_Pagar_DataPagamento*>();
        ASSERT_TRUE(dela);
        // The second list has a dialog of its own and does not borrow the one that already exists.
        EXPECT_NE(dela.data(), primeiro.data());
        // Destroyed inside the block, so that the last check of the test sees the first dialog
        // after the second list has come and gone.
        segunda.reset();
        EXPECT_FALSE(dela) << "a closed list takes its own dialog with it";
    }
    EXPECT_TRUE(primeiro);
}

}  // namespace pagar_test
