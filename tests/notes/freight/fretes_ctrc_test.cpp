// The freight-bill list: filters, colours, buttons, deleting, printing with the documents the freight
// package makes, cancelling, returning to pending and both releases.
#include "tests/notes/freight/fretes_fixture.h"

#include "framework/pesquisa_global2.h"
#include "platform/db/dates.h"

using namespace fretes_test;

TEST_F(Fretes, FiltersColoursAndButtonsBySituationAndCte) {
    struct Filtro {
        bool p, i, c;
        int linhas;
    };
    for (const Filtro& f : {Filtro{true, false, false, 1}, Filtro{true, true, true, 3}, Filtro{false, false, false, 0}}) {
        TF_Fretes_CTRC& j = abre(f.p, f.i, f.c);
        EXPECT_EQ(j.Q_Fretes->recordCount(), f.linhas) << f.p << f.i << f.c;
    }
    EXPECT_EQ(TF_Fretes_CTRC::CorSituacao("P", false), QColor(Qt::blue));
    EXPECT_EQ(TF_Fretes_CTRC::CorSituacao("I", false), QColor(Qt::black));
    EXPECT_EQ(TF_Fretes_CTRC::CorSituacao("C", false), QColor(Qt::red));
    EXPECT_EQ(TF_Fretes_CTRC::CorSituacao("P", true), QColor(Qt::white));

    TF_Fretes_CTRC& j = abre();
    EXPECT_FALSE(j.b_liberar_emissao->isVisible());  // the company does not use CT-e
    struct Botoes {
        int numero;
        bool imprime, exclui, cancela, libera, manifesto;
    };
    for (const Botoes& b : {Botoes{9001, true, true, false, false, false}, Botoes{9002, false, false, true, true, true},
                            Botoes{9003, false, false, false, true, false}}) {
        SCOPED_TRACE(b.numero);
        seleciona({b.numero});
        EXPECT_EQ(j.B_Print->isEnabled(), b.imprime);
        EXPECT_EQ(j.B_Exclui->isEnabled(), b.exclui);
        EXPECT_EQ(j.B_Cancela->isEnabled(), b.cancela);
        EXPECT_EQ(j.B_Libera->isEnabled(), b.libera);
        EXPECT_EQ(j.SpeedButton1->isEnabled(), b.manifesto);
        EXPECT_TRUE(j.B_Visualiza->isEnabled());
    }
    // CT-e in production: no preview, cancel, return or manifests; the release button is offered.
    exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 1 WHERE CODIGO_EMPRESA = 11");
    TF_Fretes_CTRC& cte = abre();
    EXPECT_TRUE(cte.b_liberar_emissao->isVisible());
    seleciona({9002});
    for (ui::SpeedButton* b : {cte.B_Visualiza, cte.B_Cancela, cte.B_Libera, cte.SpeedButton1, cte.SpeedButton2})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // A company without a freight supplier has no parameters row: no release button.
    exec("UPDATE KORVA_VEN.PARAMETROS SET FORNECEDOR_FRETE = NULL WHERE CODIGO_EMPRESA = 11");
    EXPECT_FALSE(abre().b_liberar_emissao->isVisible());
}

TEST_F(Fretes, DeletingTakesOnlyPendingBillsAndNamesTheOthers) {
    TF_Fretes_CTRC& j = abre();
    // The delete button follows the current bill: the pending one is clicked last.
    seleciona({9002, 9001});
    prompts->answer(ui::mrYes, "Deseja excluir registro?").answer(ui::mrOk, "9002");
    hands::press(j.B_Exclui);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.FRETE_CTRC WHERE NUMERO_CTRC = 9001").toInt(), 0);
    EXPECT_EQ(situacao(9002), "I/0");
}

TEST_F(Fretes, PrintingMakesTheDocumentsThenPrintsThePage) {
    TF_Fretes_CTRC& j = abre();
    // Nothing selected.
    prompts->answer(ui::mrOk, "É necessário selecionar o(s) frete(s)");
    j.DBGrid1->clearSelectedRows();
    hands::press(j.B_Print);

    // The sender pays and is the plant itself: no title dialog, no document, the bill printed.
    seleciona({9001});
    ui::ModalDriver semDialogo;
    semDialogo.on("F_Fretes_CTRC_Titulo", [&](ui::Form&) {
        ADD_FAILURE() << "no title dialog expected";
        return int(ui::mrCancel);
    });
    hands::press(j.B_Print);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(situacao(9001), "I/0");
    EXPECT_EQ(celula(*j.RDprint1, 1, 3, 77), "009001");
    EXPECT_EQ(celula(*j.RDprint1, 1, 22, 15), "X");
    EXPECT_EQ(celula(*j.RDprint1, 1, 9, 13), "Frigovale Faturamento Ltda");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '9001'").toInt(), 0);
}

TEST_F(Fretes, TheTitleDialogDecidesWhatThePackageMakes) {
    // Bill 9001 back to pending with the recipient (an outside customer) paying: a receivable title is due.
    exec("UPDATE KORVA_PEC.FRETE_CTRC SET QUEMPAGA = 1 WHERE NUMERO_CTRC = 9001");
    TF_Fretes_CTRC& j = abre();
    auto imprime = [&](std::function<int(TF_Fretes_CTRC_Titulo&)> dialogo) {
        seleciona({9001});
        ui::ModalDriver driver;
        driver.on("F_Fretes_CTRC_Titulo", [&](ui::Form& f) { return dialogo(static_cast<TF_Fretes_CTRC_Titulo&>(f)); });
        hands::press(j.B_Print);
    };
    // Cancel: nothing generated, nothing marked.
    prompts->answer(ui::mrOk, "Processo Cancelado!");
    imprime([](TF_Fretes_CTRC_Titulo& t) {
        EXPECT_TRUE(t.Panel2->isVisibleTo(&t));
        EXPECT_FALSE(t.Panel1->isVisibleTo(&t));
        return int(ui::mrCancel);
    });
    EXPECT_EQ(situacao(9001), "P/0");
    // No species: refused.
    prompts->answer(ui::mrOk, "Dados para o Titulo a Receber não informados!");
    imprime([](TF_Fretes_CTRC_Titulo& t) {
        EXPECT_EQ(t.Edit3->text(), "41");  // proposed from the sales parameters
        hands::type(t.Edit3, "");
        hands::press(t.B_OK);
        return int(ui::mrOk);
    });
    EXPECT_EQ(situacao(9001), "P/0");
    // With the proposed species: a receivable title for the recipient's customer record, of the total.
    imprime([](TF_Fretes_CTRC_Titulo& t) {
        t.Vencimento_Receber->setDate(db::serverToday().addDays(30));
        hands::press(t.B_OK);
        return int(ui::mrOk);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(situacao(9001), "I/0");
    EXPECT_EQ(scalar("SELECT CODIGO_CLIENTE || '/' || VALOR || '/' || ID_ESPECIE_COBRANCA FROM KORVA_FIN.TITULO_RECEBER"
                     " WHERE SEQUENCIAL_TITULO_RECEBER = (SELECT ID_TITULO_RECEBER FROM KORVA_PEC.FRETE_CTRC"
                     " WHERE NUMERO_CTRC = 9001)").toString(),
              "200/3121,81/41");

    // Back to pending: the title goes with it; a refusal of the bill's change keeps the title too.
    exec("CREATE TRIGGER TRG_FALHA_TESTE BEFORE UPDATE ON KORVA_PEC.FRETE_CTRC WHEN NEW.SITUACAO = 'P' AND OLD.SITUACAO <> 'P' "
         "BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END");
    refiltra();
    seleciona({9001});
    prompts->answer(ui::mrYes, "Deseja Voltar o Frete para a Situação Pendente ???");
    hands::press(j.B_Libera);
    exec("DROP TRIGGER TRG_FALHA_TESTE");
    EXPECT_EQ(erros.size(), 1) << erros.join("|").toStdString();
    erros.clear();
    EXPECT_EQ(situacao(9001), "I/0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '9001'").toInt(), 1);
    refiltra();
    seleciona({9001});
    prompts->answer(ui::mrYes, "Deseja Voltar o Frete para a Situação Pendente ???");
    hands::press(j.B_Libera);
    EXPECT_EQ(situacao(9001), "P/0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '9001'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT ALTERADO FROM KORVA_PEC.FRETE_CTRC WHERE NUMERO_CTRC = 9001").toInt(), 1);
}

TEST_F(Fretes, AffiliatedPayerGetsAnIncomingNoteAndNeedsTheCostObject) {
    // Bill 9002 (printed) is paid by the "OUTR" company; the title supplier is made a company too, so the
    // payer counts as affiliated; the sebo cargo nature includes a payable document.
    exec("UPDATE KORVA_PEC.FRETE_CTRC SET SITUACAO = 'P', QUEMPAGA = 1 WHERE NUMERO_CTRC = 9002");
    exec("UPDATE KORVA_VEN.ENTIDADE SET CPF_CNPJ = '12.345.678/0013-29' WHERE ID_ENTIDADE = 8602");
    TF_Fretes_CTRC& j = abre();
    seleciona({9002});
    ui::ModalDriver driver;
    QString custo;
    driver.on("F_Fretes_CTRC_Titulo", [&](ui::Form& f) {
        auto& t = static_cast<TF_Fretes_CTRC_Titulo&>(f);
        EXPECT_TRUE(t.Panel1->isVisibleTo(&t));
        EXPECT_EQ(t.GroupBox1->title(), "Nota de Entrada");
        // An incoming note has no due date: neither the date nor its caption shows; nor the receivable side.
        EXPECT_FALSE(t.Vencimento_Pagar->isVisibleTo(&t));
        EXPECT_FALSE(t.LabelVencimentoPagar->isVisibleTo(&t));
        EXPECT_FALSE(t.Panel2->isVisibleTo(&t));
        hands::type(t.Edit1, custo);
        hands::press(t.B_OK);
        return int(ui::mrOk);
    });
    prompts->answer(ui::mrOk, "Objeto de custo do Titulo a Pagar/Nota Entrada não informado!");
    hands::press(j.B_Print);
    EXPECT_EQ(situacao(9002), "P/0");
    const QVariant objeto = scalar("SELECT MIN(CODIGO_OBJETO_CUSTO) FROM KORVA_GER.OBJETO_CUSTO");
    ASSERT_FALSE(objeto.isNull());
    custo = objeto.toString();
    refiltra();
    seleciona({9002});
    hands::press(j.B_Print);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(situacao(9002), "I/0");
    EXPECT_EQ(scalar("SELECT N.CODIGO_EMPRESA FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_PEC.FRETE_CTRC F"
                     " WHERE F.NUMERO_CTRC = 9002 AND N.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA").toInt(),
              12);
}

TEST_F(Fretes, PrintingStopsBeforeAnyChangeWhenItCannotFinish) {
    TF_Fretes_CTRC& j = abre();
    // A configured routine the module does not export.
    exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_CTRC = 'ImprimeCtrcPlanta'");
    seleciona({9001});
    prompts->answer(ui::mrOk, "Não foi possível executar a impressão do(s) Conhecimento(s)");
    hands::press(j.B_Print);
    EXPECT_EQ(situacao(9001), "P/0");
    exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_CTRC = NULL");
    // No title supplier.
    exec("UPDATE KORVA_VEN.PARAMETROS SET FORNECEDOR_TITULO_FRETE = NULL WHERE CODIGO_EMPRESA = 11");
    prompts->answer(ui::mrOk, "Fornecedor Nota/Título não Configurado!");
    hands::press(j.B_Print);
    EXPECT_EQ(situacao(9001), "P/0");
    exec("UPDATE KORVA_VEN.PARAMETROS SET FORNECEDOR_TITULO_FRETE = 8601 WHERE CODIGO_EMPRESA = 11");
    // Two bills whose payers are of different kinds are not printed with one set of title data: each is
    // named under its kind.
    exec("UPDATE KORVA_PEC.FRETE_CTRC SET SITUACAO = 'P', QUEMPAGA = 1 WHERE NUMERO_CTRC = 9003");
    refiltra();
    seleciona({9001, 9003});
    prompts->answer(ui::mrOk, "Imprima separadamente os fretes de cada tipo:\rterceiros: 9003\rdemais tomadores: 9001");
    hands::press(j.B_Print);
    EXPECT_EQ(situacao(9001), "P/0");
    EXPECT_EQ(situacao(9003), "P/0");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A bill whose printing fails (the printer chosen in the print dialog is not there) tells the user and leaves
// the list working and read again: nothing half printed, no crash.
TEST_F(Fretes, APrintThePrinterRefusesIsReportedAndTheListGoesOn) {
    TF_Fretes_CTRC& j = abre();
    TF_Fretes_CTRC::SaidaImpressora() = report::OutputOptions{report::Device::Printer, {}, {}};
    seleciona({9001});
    ui::PrinterChoice ausente;
    ausente.printer = "Impressora Que Nao Existe";
    prompts->answerPrinter(ausente);
    hands::press(j.B_Print);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("Impressora não encontrada: Impressora Que Nao Existe")) << erros[0].toStdString();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_TRUE(j.Q_Fretes->active());
    EXPECT_TRUE(j.Q_Fretes->locate("NUMERO_CTRC", 9001));
}

TEST_F(Fretes, CancelAndBothReleases) {
    exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 2 WHERE CODIGO_EMPRESA = 11");
    TF_Fretes_CTRC& j = abre();
    seleciona({9002});
    prompts->answer(ui::mrYes, "Deseja Realmente Cancelar o CTRC ???");
    hands::press(j.B_Cancela);
    EXPECT_EQ(situacao(9002), "C/0");
    EXPECT_EQ(scalar("SELECT USUARIO_CANCELAMENTO FROM KORVA_PEC.FRETE_CTRC WHERE NUMERO_CTRC = 9002").toString(),
              "FATURISTA");

    // Release for emission: refused without transported notes, else released (no title data needed).
    exec("DELETE FROM KORVA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = 8601");
    seleciona({9001});
    ASSERT_EQ(j.b_liberar_emissao->caption(), "Libera&r p/ Emissão");
    prompts->answer(ui::mrOk, "não há notas transportadas cadastradas");
    hands::press(j.b_liberar_emissao);
    EXPECT_EQ(situacao(9001), "P/0");
    exec("INSERT INTO KORVA_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, MODELO_NF) VALUES (8690, 8601, '55')");
    hands::press(j.b_liberar_emissao);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(situacao(9001), "P/1");

    // Release for alteration stops at an authorised CT-e; the bills before it stay processed.
    exec("UPDATE KORVA_PEC.FRETE_CTRC SET LIBERADO = 1, SITUACAO_CTE = 'A' WHERE NUMERO_CTRC = 9003");
    refiltra();
    seleciona({9001, 9003});
    ASSERT_EQ(j.b_liberar_emissao->caption(), "Libera&r p/ Alteração");
    prompts->answer(ui::mrYes, "Deseja Liberar o Frete para alteração ???")
        .answer(ui::mrOk, "o CTRC já está autorizado!");
    hands::press(j.b_liberar_emissao);
    EXPECT_EQ(situacao(9001), "P/0");
    EXPECT_EQ(situacao(9003), "C/1");
}

TEST_F(Fretes, TitleDialogProposalsLocksAccountRuleAndDueDates) {
    for (int e : {8611, 8622, 8633})
        exec("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (:E, :D, 1, 1)",
             {{"E", e}, {"D", QString("CONTA %1").arg(e)}});
    exec("INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (8601, 'FRETES', 1)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO)"
         " VALUES (8611, 11, 8611, 1)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (8611, 8601)");
    exec("UPDATE KORVA_VEN.PARAMETROS SET EMPENHO_RECEBER_DE_FRETE = 8611, EMPENHO_RECEBER_FE_FRETE = 8622,"
         " OBJETO_CUSTO_RECEBER_FRETE = NULL WHERE CODIGO_EMPRESA = 11");
    exec("UPDATE KORVA_PEC.FRETE_CTRC SET QUEMPAGA = 1 WHERE NUMERO_CTRC = 9001");
    struct Caso {
        const char* regiao;
        const char* empenhoNatureza;
        const char* conta;
        bool travada;
    };
    for (const Caso& c : {Caso{"DE", nullptr, "8611", false}, Caso{"CO", nullptr, "8622", false},
                          Caso{"DE", "8633", "8633", true}}) {
        SCOPED_TRACE(std::string(c.regiao) + (c.empenhoNatureza ? c.empenhoNatureza : ""));
        exec("UPDATE KORVA_MAT.ESTADO SET CODIGO_REGIAO_UF = :R WHERE UF = 'MS'", {{"R", c.regiao}});
        exec("UPDATE KORVA_PEC.NATUREZA_CARGA SET CODIGO_EMPENHO_RECEBER = :E WHERE ID_NATUREZA_CARGA = 8601",
             {{"E", c.empenhoNatureza ? QVariant(c.empenhoNatureza) : QVariant()}});
        TF_Fretes_CTRC& j = abre();
        seleciona({9001});
        ui::ModalDriver driver;
        driver.on("F_Fretes_CTRC_Titulo", [&](ui::Form& f) {
            auto& t = static_cast<TF_Fretes_CTRC_Titulo&>(f);
            EXPECT_EQ(t.Edit4->text(), c.conta);
            EXPECT_EQ(t.Edit4->isEnabled(), !c.travada);
            EXPECT_EQ(t.Edit3->text(), "41");
            return int(ui::mrCancel);
        });
        prompts->answer(ui::mrOk, "Processo Cancelado!");
        hands::press(j.B_Print);
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    }

    // Unified chart: an account with a cost centre and one cost object fills and locks the cost object; an
    // account that is inactive, or not for finance, is warned about. Today is a valid due date, yesterday is
    // not.
    exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = '1'");
    exec("UPDATE KORVA_PEC.NATUREZA_CARGA SET CODIGO_EMPENHO_RECEBER = NULL WHERE ID_NATUREZA_CARGA = 8601");
    exec("UPDATE KORVA_MAT.ESTADO SET CODIGO_REGIAO_UF = 'DE' WHERE UF = 'MS'");
    TF_Fretes_CTRC& j = abre();
    seleciona({9001});
    ui::ModalDriver driver;
    driver.on("F_Fretes_CTRC_Titulo", [&](ui::Form& f) {
        auto& t = static_cast<TF_Fretes_CTRC_Titulo&>(f);
        EXPECT_EQ(t.Label11->caption(), "Conta Contábil");
        EXPECT_EQ(t.Edit2->text(), "8601");
        EXPECT_TRUE(t.Edit2->isReadOnly());
        EXPECT_FALSE(t.SpeedButton1->isEnabled());
        exec("UPDATE KORVA_GER.EMPENHO SET ATIVO = 0 WHERE CODIGO_EMPENHO = 8611");
        prompts->answer(ui::mrOk, "Conta Contábil Desativada!!");
        hands::type(t.Edit4, "8611");
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        exec("UPDATE KORVA_GER.EMPENHO SET ATIVO = 1, TIPO_EMPENHO_FINANCEIRO = 0 WHERE CODIGO_EMPENHO = 8611");
        prompts->answer(ui::mrOk, "Conta Contábil não ativada para Financeiro!!");
        hands::type(t.Edit4, "8611");
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        exec("UPDATE KORVA_GER.EMPENHO SET TIPO_EMPENHO_FINANCEIRO = 1 WHERE CODIGO_EMPENHO = 8611");
        hands::type(t.Vencimento_Receber, db::serverToday().toString("ddMMyyyy"));
        prompts->answer(ui::mrOk, "Data Inválida para o Vencimento");
        hands::type(t.Vencimento_Receber, db::serverToday().addDays(-1).toString("ddMMyyyy"));
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        prompts->answer(ui::mrOk, "Processo Cancelado!");
        return int(ui::mrCancel);
    });
    hands::press(j.B_Print);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

TEST_F(Fretes, TitleDialogLookupsUnderTheUnifiedChartListTheCompanysOwn) {
    // Commitments 8611 (leaf of company 11), 8622 (of company 12, of which 11 is a branch), 8633 (of another
    // company), 8644 (company 11's, with a child account) and 8655 (that child). Account 8611 has a cost
    // centre and two cost objects; 8603 is linked to another account only.
    exec("INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (8601, 'FRETES', 'R')");
    for (int e : {8611, 8622, 8633, 8644, 8655})
        exec("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, CODIGO_GRUPO_EMPENHO, DESCRICAO, ATIVO,"
             " TIPO_EMPENHO_FINANCEIRO) VALUES (:E, 8601, :D, 1, 1)",
             {{"E", e}, {"D", QString("CONTA %1").arg(e)}});
    for (auto [conta, empresa, pai] : {std::tuple{8611, 11, 0}, {8622, 12, 0}, {8633, 13, 0}, {8644, 11, 0}, {8655, 11, 8644}})
        exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO,"
             " CODIGO_CONTA_PAI) VALUES (:C, :E, :C, 1, :P)",
             {{"C", conta}, {"E", empresa}, {"P", pai ? QVariant(pai) : QVariant()}});
    exec("INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (12, 11)");
    for (auto [objeto, conta] : {std::pair{8601, 8611}, {8602, 8611}, {8603, 8622}}) {
        exec("INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (:O, :D, 1)",
             {{"O", objeto}, {"D", QString("OBJETO %1").arg(objeto)}});
        exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (:C, :O)",
             {{"C", conta}, {"O", objeto}});
    }
    exec("UPDATE KORVA_VEN.PARAMETROS SET EMPENHO_RECEBER_DE_FRETE = NULL, EMPENHO_RECEBER_FE_FRETE = NULL,"
         " OBJETO_CUSTO_RECEBER_FRETE = NULL WHERE CODIGO_EMPRESA = 11");
    exec("UPDATE KORVA_PEC.FRETE_CTRC SET QUEMPAGA = 1 WHERE NUMERO_CTRC = 9001");

    // The codes a lookup button lists (the dialog cancelled); each proposes a search by the description's start.
    auto listados = [](ui::SpeedButton* botao) {
        QStringList codigos;
        ui::ModalDriver driver;
        driver.on("F_PesquisaGlobal2", [&](ui::Form& f) {
            auto& p = static_cast<TPesquisaBase&>(f);
            EXPECT_EQ(p.ComboBox1->text() + "/" + p.ComboBox2->text(), "Descrição/Iniciado");
            auto* d = f.findChild<ui::DBGrid*>()->dataSource()->dataSet();
            for (d->first(); !d->eof(); d->next()) {
                const QString c = d->fieldByName("Código").asString();
                if (c.startsWith("86")) codigos << c;
            }
            return int(ui::mrCancel);
        });
        hands::press(botao);
        return codigos;
    };
    struct Caso {
        const char* unificado;
        QStringList contas, custos;
    };
    for (const Caso& c : {Caso{"1", {"8611", "8622", "8655"}, {"8601", "8602"}},
                          Caso{"0", {"8611", "8622", "8633", "8644", "8655"}, {"8601", "8602", "8603"}}}) {
        SCOPED_TRACE(c.unificado);
        exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = :U", {{"U", c.unificado}});
        TF_Fretes_CTRC& j = abre();
        seleciona({9001});
        ui::ModalDriver driver;
        driver.on("F_Fretes_CTRC_Titulo", [&](ui::Form& f) {
            auto& t = static_cast<TF_Fretes_CTRC_Titulo&>(f);
            EXPECT_EQ(listados(t.SpeedButton3), c.contas);
            hands::type(t.Edit4, "8611");
            EXPECT_EQ(listados(t.SpeedButton1), c.custos);
            // The account emptied again: no account's rule narrows the cost objects any more.
            hands::type(t.Edit4, "");
            EXPECT_EQ(listados(t.SpeedButton1), (QStringList{"8601", "8602", "8603"}));
            prompts->answer(ui::mrOk, "Processo Cancelado!");
            return int(ui::mrCancel);
        });
        hands::press(j.B_Print);
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    }
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}
