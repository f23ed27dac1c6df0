// The console's grids: the purchase-order and load entries, the selection buttons and what the checked
// rows hand to the document operations.
#include <gtest/gtest.h>

#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "framework/preview.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "tests/edoc/manager/manager_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

class GradesTest : public manager_test::ManagerTest {
  protected:
    QList<double> selecionadas(TF_eDoc& c) {
        QList<double> ids;
        db::Query* q = c.selecionarNFe();
        for (q->first(); !q->eof(); q->next()) ids << q->fieldByName("ID_NOTA_FISCAL").asFloat();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    QList<int> marcas(db::Query* q) {
        QList<int> r;
        for (q->first(); !q->eof(); q->next()) r << int(q->fieldByName("SEL").asInteger());
        return r;
    }
    // Note 101 and a copy with the same document number as incoming notes of order 55; the copy is
    // authorised, so it starts unchecked.
    void notasDaOrdem() {
        db.host().execute(
            "INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, ORIGEM, NUMERO_DOCUMENTO, "
            "SERIE, "
            "SITUACAO, FORMA_EMISSAO) VALUES (103, 1, 'FE', 604, '1', 'A', 1)");
        db.host().execute(
            "UPDATE KORVA_NFE.NOTA_FISCAL SET ORIGEM = 'FE', SEQUENCIAL_NOTA = 501 WHERE ID_NOTA_FISCAL = "
            "101");
        db.host().execute(
            "UPDATE KORVA_NFE.NOTA_FISCAL SET SEQUENCIAL_NOTA = 502 WHERE ID_NOTA_FISCAL = 103");
        for (int s : {501, 502})
            db.host().execute(
                "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
                "ID_ORDEM_COMPRA_GADO) VALUES (:S, 1, 55)",
                {{"S", s}});
    }
    void notasDaCarga(int quantas) {
        for (int i = 0; i < quantas; ++i) {
            db.host().execute(
                "INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, ORIGEM, "
                "NUMERO_DOCUMENTO, "
                "SERIE, SITUACAO, FORMA_EMISSAO) VALUES (:ID, 1, 'F', :N, '1', 'A', 1)",
                {{"ID", 920000 + i}, {"N", 7000 + i}});
            db.host().execute(
                "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, "
                "SEQUENCIAL_ROMANEIO) VALUES (:S, :ID, 9907)",
                {{"S", 990000 + i}, {"ID", 920000 + i}});
        }
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 9907);
    }

    TF_eDoc console;
};

TEST_F(GradesTest, PurchaseOrderWithoutNotesWarnsAndShowsNothing) {
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form&) {
        ADD_FAILURE() << "the console must not open";
        return int(ui::mrOk);
    });
    prompts->answer(ui::mrOk, "Nenhum documento eletrônico (Próprio) a ser gerenciado");
    console.gerenciarOrdemCompra(55);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_TRUE(manager.received("nfe/modo").empty());
}

// Two notes of the order share a document number: every button reaches each row by its note id.
TEST_F(GradesTest, PurchaseOrderEntrySelectsEachRowByItsNoteId) {
    notasDaOrdem();
    db.host().execute(
        "UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET INFORMAR_GUIA_RECOLHIMENTO = 1 WHERE CODIGO_EMPRESA = 1");
    db.host().execute(
        "INSERT INTO KORVA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS (ID_ORDEM_COMPRA_GADO, NUMERO_GUIA) VALUES (55, "
        "'G1')");
    bool aberto = false;
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        aberto = true;
        EXPECT_TRUE(c.TabSheetOrdemCompra->tabVisible());
        EXPECT_FALSE(c.TabSheetNFe->tabVisible());
        EXPECT_TRUE(c.Panel4->isVisibleTo(&c));
        EXPECT_FALSE(c.btnExportaRomaneioExcel->isVisibleTo(&c));
        EXPECT_TRUE(c.V_ExistGuiaRecolhimento);
        EXPECT_EQ(marcas(c.Q_OrdemCompra), (QList<int>{1, 0}));  // typing checked, authorised not
        EXPECT_EQ(selecionadas(c), (QList<double>{101}));

        hands::press(c.b_SelecionarTodos);
        EXPECT_EQ(marcas(c.Q_OrdemCompra), (QList<int>{1, 1}));
        EXPECT_EQ(selecionadas(c), (QList<double>{101, 103}));

        hands::press(c.b_InverterSelecao);
        EXPECT_EQ(marcas(c.Q_OrdemCompra), (QList<int>{0, 0}));
        EXPECT_TRUE(selecionadas(c).isEmpty());

        hands::press(c.b_InverterSelecao);
        hands::press(c.b_DesmarcarTodos);
        EXPECT_EQ(marcas(c.Q_OrdemCompra), (QList<int>{0, 0}));
        return int(ui::mrOk);
    });
    console.gerenciarOrdemCompra(55);
    EXPECT_TRUE(aberto);
    EXPECT_FALSE(console.V_ExistGuiaRecolhimento);
    EXPECT_FALSE(console.existeGuiaRecolhimento(56, 1));
    db.host().execute("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET INFORMAR_GUIA_RECOLHIMENTO = 0");
    EXPECT_FALSE(console.existeGuiaRecolhimento(55, 1));
}

// Selecting all of more than 50 load notes asks whether to take only the first 50.
TEST_F(GradesTest, LoadListSelectAllOfferTheFirstFifty) {
    struct Caso {
        int notas;
        int resposta;  // mrNone: no question
        int esperadas;
    };
    for (const Caso& caso : {Caso{51, ui::mrYes, 50}, Caso{51, ui::mrNo, 51}, Caso{50, ui::mrNone, 50}}) {
        SCOPED_TRACE(caso.notas * 10 + caso.resposta);
        db.host().execute("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 9907");
        db.host().execute("DELETE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL >= 920000");
        notasDaCarga(caso.notas);
        if (caso.resposta != ui::mrNone) prompts->answer(caso.resposta, "50 primeiras");
        int marcadas = -1;
        ui::ModalDriver driver;
        driver.on("F_eDoc", [&](ui::Form& f) {
            auto& c = static_cast<TF_eDoc&>(f);
            EXPECT_TRUE(c.TabSheetRomaneio->tabVisible());
            hands::press(c.b_SelecionarTodos);
            marcadas = int(selecionadas(c).size());
            if (caso.resposta == ui::mrYes) {
                EXPECT_EQ(selecionadas(c).last(), 920049);
            }
            return int(ui::mrOk);
        });
        console.gerenciarRomaneio();
        EXPECT_EQ(marcadas, caso.esperadas);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_FALSE(console.Q_Romaneio->active());
    }
}

TEST_F(GradesTest, LoadEntryWithoutListedNotesShowsNothing) {
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 999);
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form&) {
        ADD_FAILURE() << "the console must not open";
        return int(ui::mrOk);
    });
    console.gerenciarRomaneio();
    EXPECT_TRUE(prompts->prompts().isEmpty());
    EXPECT_TRUE(manager.received("nfe/modo").empty());
}

// An incoming note and a return of the same order are not sent together.
TEST_F(GradesTest, PurchaseOrderIncomingAndReturnNotesAreNotSentTogether) {
    notasDaOrdem();
    db.host().execute(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D', TIPO_DOCUMENTO = 0 WHERE ID_NOTA_FISCAL = 103");
    prompts->answer(ui::mrOk, "primeiro a Nota de Entrada e depois a Nota de Devolução");
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        hands::press(c.b_SelecionarTodos);
        hands::press(c.btnEnvia);
        return int(ui::mrOk);
    });
    console.gerenciarOrdemCompra(55);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_TRUE(manager.received("nfe/envia").empty());
    EXPECT_EQ(db.host()
                  .scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (101, 103) "
                          "AND SITUACAO = 'D'")
                  .toInt(),
              2);
}

TEST_F(GradesTest, BillingDateMustBeOpenAndEqualTheExitDate) {
    db.host().execute(
        "INSERT INTO KORVA_FIS.CONTROLE_DATA_FATURAMENTO (CODIGO_EMPRESA, DATA_FATURAMENTO, SITUACAO) "
        "VALUES (1, TO_DATE('15/06/2025', 'DD/MM/YYYY'), 'A')");
    db.host().execute(
        "INSERT INTO KORVA_FIS.CONTROLE_DATA_FATURAMENTO (CODIGO_EMPRESA, DATA_FATURAMENTO, SITUACAO) "
        "VALUES (1, TO_DATE('16/06/2025', 'DD/MM/YYYY'), 'F')");
    db.host().execute(
        "INSERT INTO KORVA_FIS.CONTROLE_DATA_FATURAMENTO (CODIGO_EMPRESA, DATA_FATURAMENTO, SITUACAO) "
        "VALUES (1, TO_DATE('17/06/2025', 'DD/MM/YYYY'), 'P')");
    struct Caso {
        QString faturamento, saida, mensagem;  // empty message: accepted
    };
    const QList<Caso> casos = {
        {"15/06/2025", "15/06/2025 11:00", ""},
        {"15/06/2025", "14/06/2025 23:00",
         "Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na "
         "tela "
         "principal! (Data Saída Nota: 14/06/2025 Data de Faturamento: 15/06/2025)"},
        {"15/06/2025", "16/06/2025 08:00",
         "A Data Movimento 16/06/2025 maior que a Data do Faturamento 15/06/2025"},
        {"16/06/2025", "16/06/2025 08:00",
         "Operação não permitida! A Data de Faturamento escolhida está Fechada! "},
        {"17/06/2025", "17/06/2025 08:00",
         "Operação não permitida! A Data de Faturamento escolhida não foi aberta! "},
        {"18/06/2025", "18/06/2025 08:00",
         "Operação não permitida! A Data de Faturamento escolhida não foi aberta! "},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE((caso.faturamento + " " + caso.saida).toStdString());
        const QDateTime saida = QDateTime::fromString(caso.saida, "dd/MM/yyyy HH:mm");
        if (caso.mensagem.isEmpty()) {
            EXPECT_NO_THROW(console.validarDataFaturamento(caso.faturamento, saida, 1));
            continue;
        }
        prompts->answer(ui::mrOk, caso.mensagem);
        EXPECT_THROW(console.validarDataFaturamento(caso.faturamento, saida, 1), ui::Abort);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
    }
}

// With the control on, a load note leaving on another day stops the send before anything is posted.
TEST_F(GradesTest, BillingDateControlStopsTheLoadSend) {
    notasDaCarga(1);
    db.host().execute(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D', DATA_SAIDA_ENTRADA = "
        "TO_DATE('14/06/2025', 'DD/MM/YYYY') WHERE ID_NOTA_FISCAL = 920000");
    db.host().execute(
        "INSERT INTO KORVA_FIS.CONTROLE_DATA_FATURAMENTO (CODIGO_EMPRESA, DATA_FATURAMENTO, SITUACAO) "
        "VALUES (1, TO_DATE('15/06/2025', 'DD/MM/YYYY'), 'A')");
    console.parametroControleDataFaturamento(1, "15/06/2025", 1);
    prompts->answer(ui::mrOk, "não pertence a mesma data de faturamento");
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        hands::press(static_cast<TF_eDoc&>(f).btnEnvia);
        return int(ui::mrOk);
    });
    console.gerenciarRomaneio();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_TRUE(manager.received("nfe/envia").empty());
}

TEST_F(GradesTest, DocumentsOnlyOfAuthorisedOrContingencyNotes) {
    db.host().execute(
        "INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, "
        "SITUACAO, FORMA_EMISSAO) VALUES (104, 1, 610, '1', 'A', 1)");
    db.host().execute(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P', FORMA_EMISSAO = 5 WHERE ID_NOTA_FISCAL = 102");
    console.selecionarNotas({102, 104});
    EXPECT_NO_THROW(console.verificaSelecaoAutorizada(*console.Q_NFeSelecionada));

    console.selecionarNotas({101, 102, 104});  // 101 typed in normal form
    prompts->answer(ui::mrOk, "Documentos da(s) nota(s) 604 pois somente");
    EXPECT_THROW(console.verificaSelecaoAutorizada(*console.Q_NFeSelecionada), ui::Abort);

    console.selecionarNotas({});
    prompts->answer(ui::mrOk, "Atenção! Selecione uma nota para prosseguir! ");
    EXPECT_THROW(console.verificaSelecaoAutorizada(*console.Q_NFeSelecionada), ui::Abort);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

TEST_F(GradesTest, ParalysedServiceIsLoggedInRed) {
    struct Caso {
        QString retorno;
        bool paralisado;
        QString linha;
    };
    for (const Caso& caso :
         {Caso{"108|Servico Paralisado Momentaneamente", true, "Momentaneamente"},
          Caso{"109|servico paralisado sem previsao", true, "sem Previsão"},
          Caso{"107|Servico em Operacao", false, ""}, Caso{"108|Servico em Operacao", false, ""}}) {
        SCOPED_TRACE(caso.retorno.toStdString());
        console.RichEditLog->clearLog();
        EXPECT_EQ(console.servicoParalisado(caso.retorno), caso.paralisado);
        if (caso.paralisado) {
            EXPECT_TRUE(console.RichEditLog->lines().join("\n").contains(caso.linha));
        }
    }
}

// The CT-e, trip, MDF-e and NFS-e entries: a warning and no window without documents.
TEST_F(GradesTest, EntriesWithoutDocumentsWarnAndShowNothing) {
    for (int chave : {10, 14, 15, 16}) LimpaClausulaIn(chave);
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form&) {
        ADD_FAILURE() << "the console must not open";
        return int(ui::mrOk);
    });
    const QString proprio = "Nenhum documento eletrônico (Próprio) a ser gerenciado";
    prompts->answer(ui::mrOk, proprio);
    console.gerenciarCTe();
    prompts->answer(ui::mrOk, "Nenhum documento eletrônico a ser gerenciado");
    console.gerenciarViagem();
    prompts->answer(ui::mrOk, proprio);
    console.gerenciarMDFe();
    prompts->answer(ui::mrOk, proprio);
    console.gerenciarNFSe(10);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

// Two CT-e of a trip share a number: the buttons reach each by its id, and the ticked ones are the
// selection; the manager is asked for the CT-e certificate.
TEST_F(GradesTest, TripEntryTicksEachCteByItsId) {
    db.host().execute("INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_ENTIDADE_EMITENTE) VALUES (931, 9600)");
    for (int i = 0; i < 2; ++i) {
        db.host().execute(
            "INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
            "FORMA_EMISSAO) VALUES (:ID, 1, 88, '1', :S, 1)",
            {{"ID", 930001 + i}, {"S", i == 0 ? "D" : "A"}});
        db.host().execute(
            "INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE) "
            "VALUES (:P, 931, :ID)",
            {{"P", 930101 + i}, {"ID", 930001 + i}});
    }
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 931);
    auto ctes = [](TF_eDoc& c) {
        QList<double> ids;
        db::Query* q = c.selecionarCTe();
        for (q->first(); !q->eof(); q->next()) ids << q->fieldByName("ID_CTE").asFloat();
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    bool aberto = false;
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        aberto = true;
        EXPECT_TRUE(c.TabSheetViagem->tabVisible());
        EXPECT_FALSE(c.TabSheetNFe->tabVisible());
        EXPECT_EQ(c.LblDanfeDacte->caption(), "DACTE");
        EXPECT_EQ(ctes(c), (QList<double>{930001}));
        hands::press(c.b_SelecionarTodos);
        EXPECT_EQ(ctes(c), (QList<double>{930001, 930002}));
        hands::press(c.b_InverterSelecao);
        EXPECT_TRUE(ctes(c).isEmpty());
        return int(ui::mrOk);
    });
    console.gerenciarViagem();
    EXPECT_TRUE(aberto);
    EXPECT_EQ(manager.received("cte/modo").size(), 2u);  // the certificate's expiry and the mode at opening
}

TEST_F(GradesTest, ServiceNoteEntryListsTheCallersNotes) {
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 102");
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 101);
    InsereClausulaIn(10, 102);
    bool aberto = false;
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        aberto = true;
        EXPECT_TRUE(c.TabSheetNFSe->tabVisible());
        EXPECT_EQ(c.Q_NFSe->recordCount(), 2);
        EXPECT_EQ(selecionadas(c), (QList<double>{101}));  // the typed note is ticked
        return int(ui::mrOk);
    });
    console.gerenciarNFSe(10);
    EXPECT_TRUE(aberto);
    EXPECT_EQ(manager.received("nfse/modo").size(), 1u);
}

// A typed service note is previewed in the conference report, without asking the manager for its PDF.
TEST_F(GradesTest, TypedServiceNoteIsPreviewedForConference) {
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 101);
    QStringList textos;
    ui::ModalDriver driver;
    driver.on("F_Preview", [&](ui::Form& f) {
        const auto& documento = static_cast<TF_Preview&>(f).ppViewer1->document();
        if (documento) textos = documento->page(0).texts();
        return int(ui::mrOk);
    });
    driver.on("F_eDoc", [&](ui::Form& f) {
        hands::press(static_cast<TF_eDoc&>(f).btnPreview);
        return int(ui::mrOk);
    });
    console.gerenciarNFSe(10);
    EXPECT_TRUE(textos.contains("Conferência")) << qPrintable(textos.join("|"));
    EXPECT_TRUE(manager.received("nfse/imprime").empty());
}

}  // namespace

namespace {

// The load tab's "Observações": notes in typing open the dialog; authorised notes alone are refused; a
// selection with a cancelled note opens them to be read; no selection is refused first.
TEST_F(GradesTest, LoadObservationsFollowTheSituationOfTheSelection) {
    struct Caso {
        QString situacoes;  // of notes 920000 and 920001
        QList<int> marcadas;
        QString recusa;     // empty: the dialog opens
    };
    const Caso casos[] = {{"DD", {920000, 920001}, {}},
                          {"AA", {920000, 920001}, "Somente é permitido alterar observações de notas fiscais"},
                          {"AC", {920000, 920001}, {}},
                          {"DD", {}, "Selecione uma nota para prosseguir!"}};
    notasDaCarga(2);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.situacoes.toStdString() + " " + caso.recusa.toStdString());
        for (int i = 0; i < 2; ++i)
            db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = :S WHERE ID_NOTA_FISCAL = :ID",
                              {{"S", caso.situacoes.mid(i, 1)}, {"ID", 920000 + i}});
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 9907);
        bool dialogo = false;
        ui::ModalDriver driver;
        driver.on("F_eDocObservacao", [&](ui::Form&) {
            dialogo = true;
            return int(ui::mrCancel);
        });
        driver.on("F_eDoc", [&](ui::Form& f) {
            auto& c = static_cast<TF_eDoc&>(f);
            manager_test::marcarNotas(c.DBTVRomaneio, caso.marcadas);
            if (!caso.recusa.isEmpty()) prompts->answer(ui::mrOk, caso.recusa);
            hands::press(c.btnObservacoesRomaneio);
            return int(ui::mrOk);
        });
        console.gerenciarRomaneio();
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_EQ(dialogo, caso.recusa.isEmpty());
    }
}

}  // namespace
