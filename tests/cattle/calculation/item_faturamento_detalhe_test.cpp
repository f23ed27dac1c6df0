// "Detalhe do Acerto" on the demo plant: order 71 (in-state property, carcass weight per arroba) settled from
// the billing main window through the settlement document, as a billing clerk does it.
#include "cattle/calculation/calculo_acerto.h"
#include "cattle/calculation/calculo_faturamento_entrada.h"
#include "cattle/calculation/detalhe_acerto_forma_pagamento.h"
#include "cattle/calculation/item_faturamento_detalhe.h"
#include "cattle/calculation/item_faturamento_detalhe_notas_fiscais.h"
#include "tests/cattle/busca_digitada.h"
#include "tests/support/user_hands.h"
#include "tests/cattle/calculation/bonus_digitado.h"
#include "cattle/settlement/bonus.h"
#include "cattle/settlement/faturamento_entrada_atalhos.h"
#include "cattle/settlement/notas_acerto.h"
#include "cattle/settlement/parametros_acerto.h"
#include "platform/db/routine_registry.h"
#include "platform/db/error.h"
#include "platform/db/dates.h"
#include "cattle/calculation/justificativa_adiantamento.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "cattle/orders/disponibilidade_caixa_detalhe.h"
#include "framework/pesquisa_global2.h"
#include "platform/db/data_source.h"
#include "tests/cattle/settlement/acerto_fixture.h"

namespace hands = korva::test;

namespace acerto_test {

namespace {

// The detail window installed for one test, the document's own hooks given back afterwards.
struct JanelaDetalhe {
    CriaItemFaturamentoDetalheFn fabrica = TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe;
    decltype(calculo::postaAcerto) posta = calculo::postaAcerto;
    JanelaDetalhe() {
        calculo::registraDetalheAcerto();
        InstalaNotasAcerto();
    }
    ~JanelaDetalhe() {
        TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe = fabrica;
        calculo::postaAcerto = posta;
    }
};

// Picks the order's advance in "Parâmetros para o Acerto" and confirms.
int escolheAdiantamento(ui::Form& f, int chave) {
    auto& d = static_cast<TF_FaturamentoDetalheDesconto&>(f);
    EXPECT_TRUE(d.Q_Adiantamento->locate("CHAVE", chave)) << chave;
    d.DBGrid1->selectRow(d.Q_Adiantamento->recNo() - 1);
    hands::press(d.B_Adiciona);
    hands::press(d.B_Ok);
    return d.modalResult() ? d.modalResult() : int(ui::mrCancel);
}

// "Novo Acerto" pressed in the settlement document with "NF de Terceiros" ticked.
void novoComNotasDeTerceiros(ui::ModalDriver& m) {
    m.on("F_FaturamentoDetalhe", [](ui::Form& f) {
        auto& d = static_cast<TF_FaturamentoDetalhe&>(f);
        hands::tick(d.CheckBox1);
        hands::press(d.SpeedButton4);  // Novo Acerto
        return int(ui::mrOk);
    });
}

// A settlement of order 71 made through "Novo Acerto" and opened again through "Altera Acerto", where the
// test's steps run; the detail window is left through "&Sair" each time.
class AcertoReaberto : public Acerto {
  protected:
    const QString acerto = "ID_ACERTO = (SELECT ID_ACERTO FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71)";
    double valor(const char* coluna) {
        return scalar(QString("SELECT %1 FROM KORVA_PEC.ACERTO WHERE ").arg(coluna) + acerto).toDouble();
    }
    // A company that adds returns to the incoming note, the rancher a client, no advance pending.
    void preparaDevolucoes() {
        exec("UPDATE KORVA_PEC.PARAMETROS SET SOMA_DEVOLUCAO_NOTA_ENTRADA = 1, PERMITE_ALTERAR_TITULOS_FAT = 1 WHERE "
             "CODIGO_EMPRESA = 1");
        exec("INSERT INTO KORVA_FIN.CLIENTE (ID_ENTIDADE) VALUES (101)");
        exec("DELETE FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 71");
    }
    // The look-up dialog answered with the text `texto()` typed in its word search.
    static void pesquisa(ui::ModalDriver& m, const std::function<QString()>& texto, QString* consulta = nullptr) {
        m.on("F_PesquisaGlobal5", [texto, consulta](ui::Form& f) {
            auto& p = static_cast<TPesquisaBase&>(f);
            if (consulta) *consulta = p.Query->sql().text();
            cattle_test::digitaBusca(p, texto());
            return int(ui::mrNone);
        });
    }
    // `dialogos` adds the answers of the dialogs the steps open; `entre` builds, between the two openings, a
    // state the demo plant lacks.
    void reabre(const std::function<void(TF_ItemFaturamentoDetalhe&)>& passos,
                const std::function<void(ui::ModalDriver&)>& dialogos = {}, const std::function<void()>& entre = {}) {
        int abertura = 0;
        TF_FaturamentoEntrada& j = abrePrincipal(71);
        ui::ModalDriver m;
        if (dialogos) dialogos(m);
        m.on("F_FaturamentoDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_FaturamentoDetalhe&>(f);
            hands::press(d.SpeedButton4);  // Novo Acerto
            if (entre) entre();
            hands::press(d.SpeedButton5);  // Altera Acerto
            return int(ui::mrOk);
        });
        m.on("F_ItemFaturamentoDetalhe", [&](ui::Form& f) {
            auto& w = static_cast<TF_ItemFaturamentoDetalhe&>(f);
            if (abertura++ == 1) passos(w);
            hands::press(w.B_Sair);
            return w.modalResult() ? w.modalResult() : int(ui::mrOk);
        });
        hands::press(j.B_Altera);
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("\n").toStdString();
        EXPECT_EQ(abertura, 2);
    }
};

}  // namespace

TEST_F(Acerto, TheDetailWindowProposesRancherAndPropertyAddsTheLotAndSavesOnce) {
    JanelaDetalhe janela;
    TF_FaturamentoEntrada& j = abrePrincipal(71);
    ui::ModalDriver m;
    m.on("F_FaturamentoDetalhe", [&](ui::Form& f) {
        hands::press(static_cast<TF_FaturamentoDetalhe&>(f).SpeedButton4);  // Novo Acerto
        return int(ui::mrOk);
    });
    m.on("F_ItemFaturamentoDetalhe", [&](ui::Form& f) {
        auto& w = static_cast<TF_ItemFaturamentoDetalhe&>(f);
        EXPECT_EQ(w.caption(), "Detalhe do Acerto");
        EXPECT_EQ(w.acerto().fieldByName("CODIGO_ENTIDADE").asInteger(), 2001);
        EXPECT_EQ(w.acerto().fieldByName("ID_PROPRIEDADE_RURAL").asInteger(), 201);
        EXPECT_EQ(w.Q_LotesAbatidos->recordCount(), 1);
        // Rancher and property are fixed once a lot is in.
        EXPECT_FALSE(w.DBEdit1->isEnabled());
        EXPECT_FALSE(w.btnPesquisaPropriedade->isEnabled());
        hands::pickTab(w.TabAdiantamentos);
        hands::press(w.SpeedButton3);  // Inclui Adiantamento
        hands::press(w.B_Sair);
        return w.modalResult();
    });
    m.on("F_FaturamentoDetalheDesconto", [&](ui::Form& f) { return escolheAdiantamento(f, 7171); });
    hands::press(j.B_Altera);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(m.runs(), (QStringList{"F_FaturamentoDetalhe", "F_ItemFaturamentoDetalhe", "F_FaturamentoDetalheDesconto"}));
    const QString acerto = "ID_ACERTO = (SELECT ID_ACERTO FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71)";
    const QString nota = "SEQUENCIAL_NOTA_ENTRADA = (SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71)";
    EXPECT_EQ(conta("KORVA_PEC.ACERTO", "ID_ORDEM_COMPRA_GADO = 71"), 1);
    EXPECT_EQ(conta("KORVA_PEC.ACERTO_LOTE", acerto + " AND ID_LOTE_ABATE = 71"), 1);
    EXPECT_EQ(conta("KORVA_MAT.NOTA_ENTRADA", nota), 1);
    EXPECT_EQ(conta("KORVA_PEC.ITEM_ESPECIE_NOTA", nota), 2);
    EXPECT_GT(conta("KORVA_MAT.TRIBUTACAO_ENTRADA", nota), 0);
    EXPECT_EQ(conta("KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA", nota + " AND SEQUENCIAL_TITULO_PAGAR = 7171"), 1);
    EXPECT_EQ(conta("KORVA_PEC.NOTA_FISCAL_PRODUTOR", acerto), 1);
    const db::ResultSet linhas = db_->host().select("SELECT PERCENTAGEM, SEQUENCIAL_TITULO_PAGAR FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO "
                                                    "WHERE " + acerto + " AND SITUACAO_PAGAMENTO = 'C' ORDER BY DATA");
    ASSERT_EQ(linhas.rows.size(), 2);
    EXPECT_DOUBLE_EQ(linhas.rows[0][0].toDouble(), 60);
    EXPECT_DOUBLE_EQ(linhas.rows[1][0].toDouble(), 40);
    EXPECT_EQ(conta("KORVA_FIN.TITULO_PAGAR", nota + " AND ID_ACERTO_FORMA_PAGAMENTO IS NOT NULL"), 2);
}

// The tax routine fails while the only lot is added on opening: nothing of that save stays (the settlement row
// the producer-note link saved does), and the calculation's message is shown.
TEST_F(Acerto, AFailingTaxRoutineWhileTheLotIsAddedLeavesNothingOfThatSave) {
    JanelaDetalhe janela;
    db::RoutineRegistry& registro = db::RoutineRegistry::instance();
    const QString nome = "KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO";
    const db::Routine original = *registro.find(nome);
    db::Routine falha = original;
    falha.fn = [](db::RoutineCall&) -> QVariant { throw db::DatabaseError(20999, "ORA-20999: tabela de tributação bloqueada"); };
    registro.add(falha);
    struct Devolve {
        db::RoutineRegistry& r;
        db::Routine o;
        ~Devolve() { r.add(o); }
    } devolve{registro, original};
    const int notas = conta("KORVA_MAT.NOTA_ENTRADA");
    const int titulos = conta("KORVA_FIN.TITULO_PAGAR");
    prompts->answer(ui::mrOk, "Problemas ao gerar o Acerto");
    TF_FaturamentoEntrada& j = abrePrincipal(71);
    ui::ModalDriver m;
    m.on("F_FaturamentoDetalhe", [&](ui::Form& f) {
        hands::press(static_cast<TF_FaturamentoDetalhe&>(f).SpeedButton4);
        return int(ui::mrOk);
    });
    m.on("F_ItemFaturamentoDetalhe", [&](ui::Form& f) {
        auto& w = static_cast<TF_ItemFaturamentoDetalhe&>(f);
        EXPECT_TRUE(w.Q_LotesAbatidos->isEmpty());
        EXPECT_FALSE(w.documento().gerando_acerto);
        hands::press(w.B_Sair);
        return w.modalResult();
    });
    hands::press(j.B_Altera);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    ASSERT_FALSE(prompts->texts().isEmpty());
    const QString mensagem = prompts->texts().first();
    EXPECT_TRUE(mensagem.contains("Problemas ao gerar o Acerto, por favor exclua o acerto e refaça o processo.\rErro: "))
        << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains("tabela de tributação bloqueada")) << mensagem.toStdString();
    // The settlement row saved by the producer-note link stays, without values, note or lot.
    ASSERT_EQ(conta("KORVA_PEC.ACERTO", "ID_ORDEM_COMPRA_GADO = 71"), 1);
    EXPECT_TRUE(scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71").isNull());
    EXPECT_DOUBLE_EQ(scalar("SELECT NVL(VALOR_BRUTO, 0) FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71").toDouble(), 0);
    const QString acerto = "ID_ACERTO = (SELECT ID_ACERTO FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71)";
    EXPECT_EQ(conta("KORVA_PEC.ACERTO_LOTE", acerto), 0);
    EXPECT_EQ(conta("KORVA_PEC.ACERTO_FORMA_PAGAMENTO", acerto), 0);
    EXPECT_EQ(conta("KORVA_MAT.NOTA_ENTRADA"), notas);
    EXPECT_EQ(conta("KORVA_FIN.TITULO_PAGAR"), titulos);
    EXPECT_EQ(scalar("SELECT NVL(INTEGRAL, 1) FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 71").toInt(), 1);
}

// The payment forms of a posted settlement changed in the line editor: the 100 % ceiling counts the line's
// old percentage out, a typed value recomputes the percentage or is refused above what the note pays.
TEST_F(Acerto, PaymentFormLinesKeepToTheNotesValue) {
    JanelaDetalhe janela;
    exec("UPDATE KORVA_PEC.PARAMETROS SET PERMITE_ALTERAR_TITULOS_FAT = 1 WHERE CODIGO_EMPRESA = 1");
    // No advance is pending on the order, so that leaving the window asks nothing.
    exec("DELETE FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 71");
    struct Passo {
        double linha;  // the percentage of the line changed; 0 adds one
        double percentagem, valor;  // valor > 0: typed, percentage left as it was
        const char* recusa;
        bool abaixo;  // the lines fall short of the note afterwards: leaving asks, and the clerk goes on
    };
    // Lot 71's gross 174,437.20 less the rancher's 1.5 % Funrural (2,616.55).
    const double liquido = 171820.65;
    const Passo passos[] = {
        {60, 60.01, 0, "Porcentagem não deve ultrapassar a 100% !", false},
        {0, 0.01, 0, "Porcentagem não deve ultrapassar a 100% !", false},
        {60, 50, 0, nullptr, true},
        {40, 50, 0, nullptr, false},
        {50, 60, 0, "Porcentagem não deve ultrapassar a 100% !", false},
        {50, 0, liquido, "Valor ultrapassou o Valor Total da Nota Fiscal! ", false},
        {50, 0, liquido / 4, nullptr, true},
        {0, 25, 0, nullptr, false},
    };
    TF_FaturamentoEntrada& j = abrePrincipal(71);
    ui::ModalDriver m;
    const Passo* atual = nullptr;
    m.on("F_FaturamentoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_FaturamentoDetalhe&>(f);
        hands::press(d.SpeedButton4);  // Novo Acerto: the lot is added on opening
        for (const Passo& p : passos) {
            atual = &p;
            if (p.recusa) prompts->answer(ui::mrOk, QString::fromUtf8(p.recusa));
            if (p.abaixo) prompts->answer(ui::mrYes, "menor que o Valor Total da Nota");
            hands::press(d.SpeedButton5);  // Altera Acerto
        }
        return int(ui::mrOk);
    });
    m.on("F_ItemFaturamentoDetalhe", [&](ui::Form& f) {
        auto& w = static_cast<TF_ItemFaturamentoDetalhe&>(f);
        if (atual) {
            EXPECT_TRUE(w.SpeedButton1->isEnabled());
            if (atual->linha != 0) {
                EXPECT_TRUE(w.Q_FormaPagamento->locate("PERCENTAGEM", int(atual->linha))) << atual->linha;
                hands::press(w.SpeedButton2);
            } else {
                hands::press(w.SpeedButton1);
            }
        }
        hands::press(w.B_Sair);
        return w.modalResult() ? w.modalResult() : int(ui::mrOk);
    });
    m.on("F_DetalheAcertoFormaPagamento", [&](ui::Form& f) {
        auto& e = static_cast<TF_DetalheAcertoFormaPagamento&>(f);
        db::Query& q = *F_ItemFaturamentoDetalhe->Q_FormaPagamento;
        // Leaving the form's code (typed for a new line) puts the clerk in the species list, as the editor does.
        if (atual->linha == 0) hands::type(e.DBEdit1, "2");
        else hands::pressKey(e.DBEdit1, "Tab");
        if (atual->valor > 0) {
            hands::type(e.DBEdit4, QString::number(atual->valor, 'f', 2).replace('.', ','));
        } else {
            hands::type(e.DBEdit3, QString::number(atual->percentagem).replace('.', ','));
        }
        hands::press(e.B_Grava);
        if (e.modalResult()) return e.modalResult();
        q.cancel();
        return int(ui::mrCancel);
    });
    hands::press(j.B_Altera);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("\n").toStdString();
    const QString acerto = "ID_ACERTO = (SELECT ID_ACERTO FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71) AND SITUACAO_PAGAMENTO = 'C'";
    QList<double> percentagens;
    for (const auto& r : db_->host().select("SELECT PERCENTAGEM FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE " + acerto +
                                            " ORDER BY ID_ACERTO_FORMA_PAGAMENTO").rows)
        percentagens << r[0].toDouble();
    EXPECT_EQ(percentagens, (QList<double>{25, 50, 25}));
    EXPECT_NEAR(scalar("SELECT SUM(VALOR) FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE " + acerto).toDouble(), liquido, 0.011);
    // Every line has its payable on the note.
    EXPECT_EQ(conta("KORVA_PEC.ACERTO_FORMA_PAGAMENTO", acerto + " AND SEQUENCIAL_TITULO_PAGAR IS NULL"), 0);
}

// A posted settlement opened again through "Altera Acerto": the FUNDEPEC button toggled by Ctrl+F12, an
// occurrence added and deleted, the advances excluded, the pending-advance question on leaving, the TFSA
// discount calculated and undone, and the last lot removed, which deletes the settlement on leaving.
TEST_F(Acerto, APostedSettlementChangedInTheDetailWindow) {
    JanelaDetalhe janela;
    exec("UPDATE KORVA_PEC.PARAMETROS SET TFSA_UTILIZA = 1 WHERE CODIGO_EMPRESA = 1");
    exec("INSERT INTO KORVA_PEC.OCORRENCIA (ID_OCORRENCIA, DESCRICAO, TIPO) VALUES (61, 'Desconto de frete', 'D')");
    const QString acerto = "ID_ACERTO = (SELECT ID_ACERTO FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71)";
    const QString nota = "SEQUENCIAL_NOTA_ENTRADA = (SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71)";
    int abertura = 0;
    TF_FaturamentoEntrada& j = abrePrincipal(71);
    ui::ModalDriver m;
    m.on("F_FaturamentoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_FaturamentoDetalhe&>(f);
        hands::press(d.SpeedButton4);  // Novo Acerto
        for (int i = 0; i < 3; ++i) hands::press(d.SpeedButton5);  // Altera Acerto
        return int(ui::mrOk);
    });
    m.on("F_FaturamentoDetalheDesconto", [&](ui::Form& f) { return escolheAdiantamento(f, 7171); });
    m.on("F_ItemFaturamentoDetalheJustificativaAdiantamento", [&](ui::Form& f) {
        auto& jus = static_cast<TF_ItemFaturamentoDetalheJustificativaAdiantamento&>(f);
        hands::type(jus.edtJustificativa, "Adiantamento descontado no proximo acerto", hands::Leave::Stay);
        hands::press(jus.b_Confirmar);
        return jus.modalResult();
    });
    m.on("F_ItemFaturamentoDetalhe", [&](ui::Form& f) {
        auto& w = static_cast<TF_ItemFaturamentoDetalhe&>(f);
        switch (abertura++) {
        case 0:
            hands::pickTab(w.TabAdiantamentos);
            hands::press(w.SpeedButton3);  // Inclui Adiantamento
            break;
        case 1: {
            // Ctrl+F12 shows and hides "Calc. FUNDEPEC", also with the company's "Atalhos" shortcut on the same
            // keys (as on the demo plant); F12 alone does nothing.
            for (bool visivel : {true, false}) {
                hands::pressKey(w, "Ctrl+F12");
                EXPECT_EQ(w.btnFundepec->isVisible(), visivel);
            }
            // No producer note is linked by hand while the settlement holds a lot.
            prompts->answer(ui::mrOk, "Existem Lotes Abatidos para este acerto!");
            hands::pickTab(w.TabDocumentos);
            hands::press(w.SpeedButton18);
            hands::pressKey(w, "F12");
            EXPECT_FALSE(w.btnFundepec->isVisible());
            // An occurrence typed in the grid is written at once; deleted, it is gone.
            hands::pickTab(w.TabOcorrencias);
            hands::press(w.SpeedButton7);
            db::Query& o = *w.Q_OcorrenciaAcerto;
            ui::DBGrid* g = w.DBGrid4;
            const int linha = o.recNo() - 1;
            hands::typeCell(g, linha, g->columnOfField("DATA"), db::serverToday().toString("dd/MM/yyyy"));
            hands::typeCell(g, linha, g->columnOfField("CODIGO_OCORRENCIA"), "61");
            hands::typeCell(g, linha, g->columnOfField("OBSERVACAO"), "Frete pago pela planta");
            hands::typeCell(g, linha, g->columnOfField("VALOR"), "500");
            hands::pickTab(w.TabPagamento);  // the grid left, the row is posted
            EXPECT_EQ(conta("KORVA_PEC.OCORRENCIA_ACERTO", acerto + " AND ORIGEM = 'M' AND VALOR = 500"), 1);
            // Beside another occurrence of the note, deleting it leaves the note's payables alone (only the
            // grid's last occurrence takes them with it).
            exec("INSERT INTO KORVA_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, ID_ACERTO_NOTA_FISCAL, "
                 "ID_OCORRENCIA, VALOR, ORIGEM) SELECT 9999, ID_ACERTO, ID_ACERTO_NOTA_FISCAL, 61, 0, 'X' FROM "
                 "KORVA_PEC.OCORRENCIA_ACERTO WHERE " + acerto);
            o.close();
            o.open();
            o.locate("VALOR", 500);
            const int titulos = conta("KORVA_FIN.TITULO_PAGAR", nota);
            prompts->answer(ui::mrYes, "Confirma a exclusão desta Ocorrência?");
            hands::pickTab(w.TabOcorrencias);
            hands::press(w.SpeedButton10);
            EXPECT_EQ(conta("KORVA_PEC.OCORRENCIA_ACERTO", acerto + " AND ORIGEM = 'M'"), 0);
            EXPECT_EQ(conta("KORVA_FIN.TITULO_PAGAR", nota), titulos);
            exec("DELETE FROM KORVA_PEC.OCORRENCIA_ACERTO WHERE ID_OCORRENCIA_ACERTO = 9999");
            o.close();
            o.open();
            // The advances leave the note and the settlement's values: the gross value and Funrural stay as
            // adding the lot gave them, the net value gets the 10,000.00 back.
            const double bruto = scalar("SELECT VALOR_BRUTO FROM KORVA_PEC.ACERTO WHERE " + acerto).toDouble();
            const double funrural = scalar("SELECT VALOR_FUNRURAL FROM KORVA_PEC.ACERTO WHERE " + acerto).toDouble();
            EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_LIQUIDO FROM KORVA_PEC.ACERTO WHERE " + acerto).toDouble(), bruto - 10000);
            prompts->answer(ui::mrYes, "Confirma a Exclusão dos Adiantamentos deste Acerto?");
            hands::pickTab(w.TabAdiantamentos);
            hands::press(w.SpeedButton8);
            EXPECT_EQ(conta("KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA", nota), 0);
            EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_ADIANTAMENTO FROM KORVA_PEC.ACERTO WHERE " + acerto).toDouble(), 0);
            EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_BRUTO FROM KORVA_PEC.ACERTO WHERE " + acerto).toDouble(), bruto);
            EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_LIQUIDO FROM KORVA_PEC.ACERTO WHERE " + acerto).toDouble(), bruto);
            EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_FUNRURAL FROM KORVA_PEC.ACERTO WHERE " + acerto).toDouble(), funrural);
            // The advance is pending now: No keeps the window open, Yes asks for the justification.
            prompts->answer(ui::mrNo, "Existem adiantamentos pendentes");
            hands::press(w.B_Sair);
            EXPECT_TRUE(w.isVisible());
            prompts->answer(ui::mrYes, "Existem adiantamentos pendentes");
            break;
        }
        case 2:
            prompts->answer(ui::mrYes, "Deseja calcular o Desconto TFSA");
            hands::press(w.B_CalcularTFSA);
            EXPECT_EQ(w.B_CalcularTFSA->caption(), "Desfazer &TFSA");
            EXPECT_FALSE(w.SpeedButton4->isEnabled());
            EXPECT_EQ(w.acerto().fieldByName("ENCERRADO").asInteger(), 1);
            EXPECT_GT(scalar("SELECT DESCONTO_TFSA FROM KORVA_MAT.NOTA_ENTRADA WHERE " + nota).toDouble(), 0);
            prompts->answer(ui::mrYes, "Deseja desfazer o Cálculo do Desconto TFSA");
            hands::press(w.B_CalcularTFSA);
            EXPECT_EQ(w.B_CalcularTFSA->caption(), "Calcular &TFSA");
            EXPECT_TRUE(w.SpeedButton4->isEnabled());
            EXPECT_DOUBLE_EQ(scalar("SELECT DESCONTO_TFSA FROM KORVA_MAT.NOTA_ENTRADA WHERE " + nota).toDouble(), 0);
            // Undone, the settlement is open again for the window's own closed check too.
            EXPECT_EQ(w.acerto().fieldByName("ENCERRADO").asInteger(), 0);
            EXPECT_TRUE(korva::test::pickTab(w, "TabOcorrencias"));
            EXPECT_TRUE(korva::test::press(w, "SpeedButton7"));  // Inclui Ocorrência
            EXPECT_EQ(w.Q_OcorrenciaAcerto->state(), db::DataSetState::Insert);
            w.Q_OcorrenciaAcerto->cancel();
            // Open again, leaving asks about the advance still pending.
            prompts->answer(ui::mrYes, "Existem adiantamentos pendentes");
            break;
        default:
            // The last lot leaves: every value goes back to 0 and leaving deletes the settlement.
            hands::press(w.SpeedButton6);
            EXPECT_TRUE(w.Q_LotesAbatidos->isEmpty());
            EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_BRUTO FROM KORVA_PEC.ACERTO WHERE " + acerto).toDouble(), 0);
            break;
        }
        hands::press(w.B_Sair);
        return w.modalResult() ? w.modalResult() : int(ui::mrOk);
    });
    hands::press(j.B_Altera);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("\n").toStdString();
    EXPECT_EQ(abertura, 4);
    EXPECT_EQ(conta("KORVA_PEC.ACERTO", "ID_ORDEM_COMPRA_GADO = 71"), 0);
    EXPECT_EQ(conta("KORVA_PEC.ACERTO_LOTE", "ID_LOTE_ABATE = 71"), 0);
    EXPECT_EQ(scalar("SELECT NVL(INTEGRAL, 1) FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 71").toInt(), 1);
}

// A return of two heads on a settlement whose company adds returns to the incoming note: the line, the
// settlement's values, both return notes and the payment lines follow it; while it stands the payment forms
// cannot change; removed, everything goes back.
TEST_F(AcertoReaberto, AReturnLineRaisesTheNoteAndMakesTheReturnNotes) {
    JanelaDetalhe janela;
    preparaDevolucoes();
    reabre([&](TF_ItemFaturamentoDetalhe& w) {
        const double bruto = valor("VALOR_BRUTO"), liquido = valor("VALOR_LIQUIDO");
        // The company adds returns to the note: the financial handling is offered until a line exists.
        EXPECT_FALSE(w.PanelFinanceiro->isHidden());
        EXPECT_TRUE(w.cmbDevolucaoFinanceiraDefault->isEnabled());
        hands::pickTab(w.TabDevolucoes);
        hands::press(w.SpeedButton13);  // Inclui Devolução
        db::Query& d = *w.Q_Devolucao;
        d.fieldByName("ID_ESPECIE_GADO").setAsFloat(1);
        d.fieldByName("QUANTIDADE").setAsFloat(2);
        d.fieldByName("VALOR_UNITARIO").setAsFloat(3000);
        d.post();
        EXPECT_EQ(conta("KORVA_PEC.ACERTO_DEVOLUCAO", acerto + " AND TIPO = 'C' AND VALOR_TOTAL = 6000"), 1);
        EXPECT_NEAR(valor("VALOR_BRUTO"), bruto + 6000, 0.001);
        EXPECT_NEAR(valor("VALOR_LIQUIDO"), liquido + 6000, 0.001);
        EXPECT_GT(valor("NVL(SEQ_NOTA_SAIDA_DEVOLUCAO, 0)"), 0);
        EXPECT_FALSE(w.cmbDevolucaoFinanceiraDefault->isEnabled());
        EXPECT_NEAR(scalar("SELECT SUM(VALOR) FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE SITUACAO_PAGAMENTO = 'C' AND " + acerto)
                        .toDouble(),
                    liquido + 6000, 0.011);
        prompts->answer(ui::mrOk, "existe devolução lançada neste acerto");
        hands::pickTab(w.TabPagamento);
        hands::press(w.SpeedButton1);  // Inclui Pagamento is refused while the return stands
        hands::pickTab(w.TabDevolucoes);
        hands::press(w.SpeedButton14);  // Exclui Devolução
        EXPECT_EQ(conta("KORVA_PEC.ACERTO_DEVOLUCAO", acerto), 0);
        EXPECT_NEAR(valor("VALOR_BRUTO"), bruto, 0.001);
        EXPECT_NEAR(valor("VALOR_LIQUIDO"), liquido, 0.001);
        EXPECT_EQ(valor("NVL(SEQ_NOTA_SAIDA_DEVOLUCAO, 0)"), 0);
    });
}

// A natural-person settlement of a company that keeps returns out of the incoming note gets an incoming
// return note besides the outgoing one. Stored closed but not printed, it lets the line go; printed, it keeps
// the line as it is, for a change as for a removal.
TEST_F(AcertoReaberto, TheIncomingReturnNoteHoldsTheLinesOnlyOncePrinted) {
    JanelaDetalhe janela;
    preparaDevolucoes();
    exec("UPDATE KORVA_PEC.PARAMETROS SET SOMA_DEVOLUCAO_NOTA_ENTRADA = 0 WHERE CODIGO_EMPRESA = 1");
    reabre([&](TF_ItemFaturamentoDetalhe& w) {
        ui::DBGrid* g = w.DBGrid6;
        db::Query& d = *w.Q_Devolucao;
        hands::pickTab(w.TabDevolucoes);
        hands::press(w.SpeedButton13);  // Inclui Devolução
        hands::typeCell(g, 0, g->columnOfField("ID_ESPECIE_GADO"), "1");
        hands::typeCell(g, 0, g->columnOfField("QUANTIDADE"), "2");
        hands::typeCell(g, 0, g->columnOfField("VALOR_UNITARIO"), "3000");  // complete: written, the next line opens
        hands::pickTab(w.TabPagamento);  // the blank next line goes with the grid left
        hands::pickTab(w.TabDevolucoes);
        ASSERT_EQ(conta("KORVA_PEC.ACERTO_DEVOLUCAO", acerto + " AND VALOR_TOTAL = 6000"), 1);
        const QVariant entrada = scalar("SELECT SEQ_NOTA_ENTRADA_DEVOLUCAO FROM KORVA_PEC.ACERTO WHERE " + acerto);
        ASSERT_GT(entrada.toDouble(), 0);
        const QString numero = scalar("SELECT NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                                      {{"N", entrada}}).toString();
        auto imprime = [&](const char* uso) {
            exec(QString("UPDATE KORVA_MAT.NOTA_ENTRADA SET USO_INTERNO = %1 WHERE SEQUENCIAL_NOTA_ENTRADA = :N").arg(uso),
                 {{"N", entrada}});
        };
        imprime("'I'");
        ASSERT_TRUE(d.locate("VALOR_TOTAL", 6000));
        prompts->answer(ui::mrOk, "A NF de Devolução (" + numero + ") já foi impressa, portanto não pode ser alterada.");
        hands::typeCell(g, d.recNo() - 1, g->columnOfField("QUANTIDADE"), "1");
        hands::pickTab(w.TabPagamento);
        hands::pickTab(w.TabDevolucoes);
        prompts->answer(ui::mrOk, "A NF de Devolução (" + numero + ") já foi impressa, portanto não pode ser excluída.");
        hands::press(w.SpeedButton14);  // Exclui Devolução
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_EQ(conta("KORVA_PEC.ACERTO_DEVOLUCAO", acerto + " AND VALOR_TOTAL = 6000"), 1);
        EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                                {{"N", entrada}}).toDouble(),
                         6000);
        imprime("NULL");
        hands::press(w.SpeedButton14);
        EXPECT_EQ(conta("KORVA_PEC.ACERTO_DEVOLUCAO", acerto), 0);
        EXPECT_EQ(valor("NVL(SEQ_NOTA_ENTRADA_DEVOLUCAO, 0)"), 0);
    });
}

// A return line whose return notes fail at their generation's last step (the incoming note's tax lines, then
// the outgoing note's return value on the payment lines): the line's save is refused with the generation's
// message and leaves no return note header, link, line or tax line, nor the line itself.
TEST_F(AcertoReaberto, AReturnNoteFailingAtItsLastStepLeavesNothingOfTheLinesSave) {
    JanelaDetalhe janela;
    preparaDevolucoes();
    exec("UPDATE KORVA_PEC.PARAMETROS SET SOMA_DEVOLUCAO_NOTA_ENTRADA = 0 WHERE CODIGO_EMPRESA = 1");
    const struct {
        const char* gatilho;
        const char* mensagem;
    } casos[] = {
        {"BEFORE INSERT ON KORVA_MAT.TRIBUTACAO_ENTRADA WHEN NEW.SEQUENCIAL_NOTA_ENTRADA IN\n"
         " (SELECT SEQ_NOTA_ENTRADA_DEVOLUCAO FROM KORVA_PEC.ACERTO)",
         "Erro ao gerar a Nota de Entrada (Devolução) "},
        {"BEFORE UPDATE OF VALOR_ABATIMENTO_DEV ON KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHEN NEW.VALOR_ABATIMENTO_DEV > 0",
         "Erro ao gerar a Nota de Saída: "},
    };
    const QStringList tabelas = {"KORVA_MAT.NOTA_ENTRADA", "KORVA_PEC.ITEM_DESCRICAO_NOTA", "KORVA_MAT.TRIBUTACAO_ENTRADA",
                                 "KORVA_MAT.NOTA_SAIDA", "KORVA_MAT.ITEM_NOTA_SERVICO", "KORVA_FIS.TRIBUTACAO_SAIDA"};
    auto linhas = [&] {
        QStringList n;
        for (const QString& t : tabelas) n << t + " " + QString::number(conta(t));
        return n;
    };
    reabre([&](TF_ItemFaturamentoDetalhe& w) {
        for (const auto& caso : casos) {
            exec(QString("CREATE TRIGGER FALHA_GERACAO %1 BEGIN SELECT RAISE(ABORT, 'etapa recusada'); END").arg(caso.gatilho));
            const QStringList antes = linhas();
            const double bruto = valor("VALOR_BRUTO");
            ASSERT_TRUE(korva::test::pickTab(w, "TabDevolucoes"));
            ASSERT_TRUE(korva::test::press(w, "SpeedButton13"));  // Inclui Devolução
            // The grid's cells, as typed in the line.
            db::Query& d = *w.Q_Devolucao;
            d.fieldByName("ID_ESPECIE_GADO").setAsFloat(1);
            d.fieldByName("QUANTIDADE").setAsFloat(2);
            d.fieldByName("VALOR_UNITARIO").setAsFloat(3000);
            ui::guard(nullptr, [&] { d.post(); });
            exec("DROP TRIGGER FALHA_GERACAO");
            ASSERT_EQ(erros.size(), 1) << caso.gatilho;
            EXPECT_TRUE(erros[0].startsWith(QString::fromUtf8(caso.mensagem))) << erros[0].toStdString();
            EXPECT_TRUE(erros[0].contains("etapa recusada")) << erros[0].toStdString();
            erros.clear();
            EXPECT_EQ(linhas(), antes) << caso.gatilho;
            EXPECT_EQ(valor("NVL(SEQ_NOTA_ENTRADA_DEVOLUCAO, 0)"), 0) << caso.gatilho;
            EXPECT_EQ(valor("NVL(SEQ_NOTA_SAIDA_DEVOLUCAO, 0)"), 0) << caso.gatilho;
            EXPECT_EQ(conta("KORVA_PEC.ACERTO_DEVOLUCAO", acerto), 0) << caso.gatilho;
            EXPECT_NEAR(valor("VALOR_BRUTO"), bruto, 0.001) << caso.gatilho;
        }
        // Without a failing step the same line makes both notes.
        ASSERT_TRUE(korva::test::press(w, "SpeedButton13"));
        db::Query& d = *w.Q_Devolucao;
        d.fieldByName("ID_ESPECIE_GADO").setAsFloat(1);
        d.fieldByName("QUANTIDADE").setAsFloat(2);
        d.fieldByName("VALOR_UNITARIO").setAsFloat(3000);
        d.post();
        EXPECT_GT(valor("NVL(SEQ_NOTA_ENTRADA_DEVOLUCAO, 0)"), 0);
        EXPECT_GT(valor("NVL(SEQ_NOTA_SAIDA_DEVOLUCAO, 0)"), 0);
        EXPECT_GT(conta("KORVA_MAT.TRIBUTACAO_ENTRADA",
                        "SEQUENCIAL_NOTA_ENTRADA = (SELECT SEQ_NOTA_ENTRADA_DEVOLUCAO FROM KORVA_PEC.ACERTO WHERE " + acerto + ")"),
                  0);
        EXPECT_GT(conta("KORVA_PEC.ACERTO_FORMA_PAGAMENTO", acerto + " AND VALOR_ABATIMENTO_DEV = 6000"), 0);
    });
}

// The reimbursement's caption goes with its value: both hidden while the company does not reimburse on its
// own, both shown when it does.
TEST_F(Acerto, TheReimbursementCaptionFollowsItsValue) {
    JanelaDetalhe janela;
    exec("DELETE FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 71");
    TF_FaturamentoEntrada& j = abrePrincipal(71);
    QList<bool> visiveis;
    ui::ModalDriver m;
    m.on("F_FaturamentoDetalhe", [&](ui::Form& f) {
        hands::press(static_cast<TF_FaturamentoDetalhe&>(f).SpeedButton4);
        return int(ui::mrOk);
    });
    m.on("F_ItemFaturamentoDetalhe", [&](ui::Form& f) {
        auto& w = static_cast<TF_ItemFaturamentoDetalhe&>(f);
        for (const char* ressarce : {"N", "S"}) {
            F_FaturamentoEntrada->Q_Parametros->edit();
            F_FaturamentoEntrada->Q_Parametros->fieldByName("RESSARCIMENTO_AUTOMATICO").setValue(ressarce);
            w.habilitaTxtTotais();
            EXPECT_NE(w.lblRessarcimento, nullptr);
            if (!w.lblRessarcimento) break;
            EXPECT_EQ(w.lblRessarcimento->isVisibleTo(&w), w.DBEditRessarcimento->isVisibleTo(&w)) << ressarce;
            visiveis << w.DBEditRessarcimento->isVisibleTo(&w);
        }
        F_FaturamentoEntrada->Q_Parametros->cancel();
        hands::press(w.B_Sair);
        return w.modalResult() ? w.modalResult() : int(ui::mrOk);
    });
    hands::press(j.B_Altera);
    EXPECT_EQ(visiveis, (QList<bool>{false, true}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace acerto_test

namespace acerto_test {

// The returns grid typed cell by cell on a natural-person settlement: a return of value is refused at the
// type, species are checked as they are left, a complete line of heads totals itself and opens the next one,
// the blank next one disappears when the grid is left, and a changed line moves the note by the difference.
TEST_F(AcertoReaberto, TheReturnsGridChecksEachCellAsItIsLeft) {
    JanelaDetalhe janela;
    preparaDevolucoes();
    reabre([&](TF_ItemFaturamentoDetalhe& w) {
        const double antes = valor("VALOR_BRUTO");
        ui::DBGrid* g = w.DBGrid6;
        db::Query& d = *w.Q_Devolucao;
        hands::pickTab(w.TabDevolucoes);
        hands::press(w.SpeedButton13);
        ASSERT_EQ(d.state(), db::DataSetState::Insert);
        EXPECT_EQ(d.fieldByName("DESCRICAO_UNIDADE_MEDIDA").asString(), QString::fromUtf8("Cabeça"));  // the company's unit
        EXPECT_FALSE(w.SpeedButton15->isVisibleTo(&w));  // Altera Devolução
        // Each cell is left by moving to another column. A return of value belongs to a legal person only.
        d.fieldByName("DESCRICAO_TIPO").setAsString("Valor");
        prompts->answer(ui::mrOk, "só é permitida para Acerto de Pessoa Jurídica");
        g->setSelectedIndex(1);
        EXPECT_EQ(g->selectedIndex(), 0);
        d.fieldByName("DESCRICAO_TIPO").setAsString("Unidade");
        g->setSelectedIndex(1);
        EXPECT_FALSE(g->column(1).readOnly);
        EXPECT_TRUE(g->column(6).readOnly);
        // Species: unknown, inactive (named), then a known one fills its description.
        struct Especie {
            int codigo;
            const char* mensagem;
            const char* descricao;
        } especies[] = {{99, "Espécie não Cadastrada!", ""}, {3, "Esta espécie BÚFALO está inativado", ""}, {1, nullptr, "BOI"}};
        for (const Especie& e : especies) {
            if (e.mensagem) prompts->answer(ui::mrOk, QString::fromUtf8(e.mensagem));
            g->setSelectedIndex(1);
            d.fieldByName("ID_ESPECIE_GADO").setAsFloat(e.codigo);
            g->setSelectedIndex(4);
            EXPECT_EQ(d.fieldByName("DESCRICAO_ESPECIE").asString(), QString::fromUtf8(e.descricao)) << e.codigo;
        }
        EXPECT_EQ(g->selectedIndex(), 2);
        // F3 in the species cell: the chosen species is written and the quantity is next.
        g->setSelectedIndex(1);
        d.fieldByName("ID_ESPECIE_GADO").clear();
        hands::pressKey(g, "F3");
        EXPECT_EQ(d.fieldByName("ID_ESPECIE_GADO").asInteger(), 1);
        EXPECT_EQ(d.fieldByName("DESCRICAO_ESPECIE").asString(), "BOI");
        EXPECT_EQ(g->selectedIndex(), 4);
        // Three heads at 1,500.00: the total follows, and the complete line is written as the next opens.
        const int nova = d.recNo() - 1;
        EXPECT_TRUE(hands::typeCell(g, nova, g->columnOfField("QUANTIDADE"), "3"));
        EXPECT_TRUE(hands::typeCell(g, nova, g->columnOfField("VALOR_UNITARIO"), "1500"));
        EXPECT_EQ(conta("KORVA_PEC.ACERTO_DEVOLUCAO", acerto + " AND QUANTIDADE = 3 AND VALOR_TOTAL = 4500"), 1);
        EXPECT_EQ(d.state(), db::DataSetState::Insert);
        EXPECT_EQ(g->selectedIndex(), 0);
        EXPECT_NEAR(valor("VALOR_BRUTO"), antes + 4500, 0.001);
        // The blank line goes when the grid is left (the clerk turns to the payments page and back).
        hands::pickTab(w.TabPagamento);
        hands::pickTab(w.TabDevolucoes);
        EXPECT_EQ(d.state(), db::DataSetState::Browse);
        EXPECT_EQ(conta("KORVA_PEC.ACERTO_DEVOLUCAO", acerto), 1);
        // Two heads instead of three: the note loses one head's value, not the whole line again.
        ASSERT_TRUE(d.locate("QUANTIDADE", 3));
        d.edit();
        d.fieldByName("QUANTIDADE").setAsFloat(2);
        d.post();
        EXPECT_EQ(conta("KORVA_PEC.ACERTO_DEVOLUCAO", acerto + " AND VALOR_TOTAL = 3000"), 1);
        EXPECT_NEAR(valor("VALOR_BRUTO"), antes + 3000, 0.001);
        hands::press(w.SpeedButton14);
        EXPECT_NEAR(valor("VALOR_BRUTO"), antes, 0.001);
    }, [](ui::ModalDriver& m) { pesquisa(m, [] { return QStringLiteral("BOI"); }); });
}

// Occurrences typed in their grid: the code's look-up (F3) fills the code and moves on, an unknown code is
// refused as its cell is left, a known one shows its description and kind; debits are drawn red, credits blue;
// the TFSA calculation's occurrence stays when deleted, a manual one goes after the question.
TEST_F(AcertoReaberto, OccurrencesLookedUpCheckedAndColouredInTheirGrid) {
    JanelaDetalhe janela;
    exec("INSERT INTO KORVA_PEC.OCORRENCIA (ID_OCORRENCIA, DESCRICAO, TIPO) VALUES (61, 'Desconto de frete', 'D')");
    exec("INSERT INTO KORVA_PEC.OCORRENCIA (ID_OCORRENCIA, DESCRICAO, TIPO) VALUES (62, 'Bonificacao de carcaca', 'C')");
    exec("DELETE FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 71");
    QString consulta;
    reabre(
        [&](TF_ItemFaturamentoDetalhe& w) {
            ui::DBGrid* g = w.DBGrid4;
            db::Query& o = *w.Q_OcorrenciaAcerto;
            const int codigo = g->columnOfField("CODIGO_OCORRENCIA"), observacao = g->columnOfField("OBSERVACAO");
            auto digita = [&](const QVariant& c, const char* texto, double valor) {
                hands::pickTab(w.TabOcorrencias);
                hands::press(w.SpeedButton7);  // Inclui Ocorrência
                EXPECT_EQ(o.fieldByName("ORIGEM").asString(), "M");
                o.fieldByName("DATA").setValue(db::serverToday());
                g->setSelectedIndex(codigo);
                o.fieldByName("CODIGO_OCORRENCIA").setValue(c);
                g->setSelectedIndex(observacao);
                o.fieldByName("OBSERVACAO").setAsString(texto);
                o.fieldByName("VALOR").setAsFloat(valor);
            };
            prompts->answer(ui::mrOk, "Código da Ocorrência não cadastrado!");
            digita(99, "Sem cadastro", 1);
            o.cancel();
            digita(61, "Frete pago pela planta", 500);
            EXPECT_EQ(o.fieldByName("DESCRICAO").asString(), "Desconto de frete");
            EXPECT_EQ(o.fieldByName("DESCRICAO_TIPO").asString(), QString::fromUtf8("Débito"));
            o.post();
            // F3 in the code cell: the chosen code is written and the observation is next.
            hands::press(w.SpeedButton7);
            o.fieldByName("DATA").setValue(db::serverToday());
            g->setSelectedIndex(codigo);
            hands::pressKey(g, "F3");
            EXPECT_EQ(o.fieldByName("CODIGO_OCORRENCIA").asInteger(), 62);
            EXPECT_EQ(g->selectedIndex(), observacao);
            EXPECT_EQ(o.fieldByName("DESCRICAO_TIPO").asString(), QString::fromUtf8("Crédito"));
            const int nova = o.recNo() - 1;
            EXPECT_TRUE(hands::typeCell(g, nova, observacao, "Carcaca acima do padrao"));
            EXPECT_TRUE(hands::typeCell(g, nova, g->columnOfField("VALOR"), "200"));
            // Leaving the grid posts the line (the clerk turns to the payments page and back).
            hands::pickTab(w.TabPagamento);
            hands::pickTab(w.TabOcorrencias);
            EXPECT_EQ(conta("KORVA_PEC.OCORRENCIA_ACERTO", acerto + " AND ORIGEM = 'M'"), 2);
            // Each row is drawn in its kind's colour, whichever row is current.
            QImage img(20, 10, QImage::Format_RGB32);
            QPainter p(&img);
            bool padrao = true;
            for (auto [id, cor] : {std::pair{61, QColor(Qt::red)}, std::pair{62, QColor(Qt::blue)}}) {
                ASSERT_TRUE(o.locate("CODIGO_OCORRENCIA", id));
                const int linha = o.recNo() - 1;
                o.first();
                p.setPen(Qt::black);
                g->onDrawColumnCell(*g, &p, QRect(0, 0, 20, 10), linha, 0, false, padrao);
                EXPECT_EQ(p.pen().color(), cor) << id;
            }
            p.end();
            // The TFSA calculation's occurrence is removed only by undoing the calculation.
            exec("UPDATE KORVA_PEC.OCORRENCIA_ACERTO SET ORIGEM = 'A' WHERE ID_OCORRENCIA = 62");
            o.close();
            o.open();
            ASSERT_TRUE(o.locate("CODIGO_OCORRENCIA", 62));
            prompts->answer(ui::mrOk, "deve ser excluído através do \"Desfazer TFSA\"");
            hands::press(w.SpeedButton10);
            ASSERT_TRUE(o.locate("CODIGO_OCORRENCIA", 61));
            prompts->answer(ui::mrNo, "Confirma a exclusão desta Ocorrência?");
            hands::press(w.SpeedButton10);
            EXPECT_EQ(conta("KORVA_PEC.OCORRENCIA_ACERTO", acerto), 2);
            ASSERT_TRUE(o.locate("CODIGO_OCORRENCIA", 61));
            prompts->answer(ui::mrYes, "Confirma a exclusão desta Ocorrência?");
            hands::press(w.SpeedButton10);
            EXPECT_EQ(conta("KORVA_PEC.OCORRENCIA_ACERTO", acerto), 1);
            EXPECT_EQ(conta("KORVA_PEC.OCORRENCIA_ACERTO", acerto + " AND ORIGEM = 'A'"), 1);
        },
        [&](ui::ModalDriver& m) { pesquisa(m, [] { return QStringLiteral("62"); }, &consulta); });  // the code column first
    EXPECT_TRUE(consulta.contains("KORVA_PEC.OCORRENCIA")) << consulta.toStdString();
}

// An occurrence row left blank goes without a word. A debit is bound by the value of its note, also for a
// natural person whose settlement's net is below it: note 171,820.65, net 161,820.65, a debit of 165,000.00
// is taken, one of 172,000.00 is not; after the post the settlement is read again and stays in edit.
TEST_F(AcertoReaberto, OccurrencesLeftBlankVanishAndDebitsAreBoundByTheirNote) {
    JanelaDetalhe janela;
    exec("INSERT INTO KORVA_PEC.OCORRENCIA (ID_OCORRENCIA, DESCRICAO, TIPO) VALUES (61, 'Desconto de frete', 'D')");
    exec("DELETE FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 71");
    reabre(
        [&](TF_ItemFaturamentoDetalhe& w) {
            ui::DBGrid* g = w.DBGrid4;
            db::Query& o = *w.Q_OcorrenciaAcerto;
            exec("UPDATE KORVA_PEC.ACERTO_NOTA_FISCAL SET VALOR = 171820.65 WHERE " + acerto);
            exec("UPDATE KORVA_PEC.ACERTO SET VALOR_LIQUIDO = 161820.65 WHERE " + acerto);
            w.Q_AcertoNotaFiscal->close();  // the note's value as the database now holds it
            w.Q_AcertoNotaFiscal->open();
            hands::pickTab(w.TabOcorrencias);
            hands::press(w.SpeedButton7);  // Inclui Ocorrência
            hands::pickTab(w.TabPagamento);
            EXPECT_EQ(o.state(), db::DataSetState::Browse);
            EXPECT_EQ(conta("KORVA_PEC.OCORRENCIA_ACERTO", acerto), 0);
            struct Caso {
                const char* valor;
                bool aceito;
            } casos[] = {{"172000", false}, {"165000", true}};
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.valor);
                hands::pickTab(w.TabOcorrencias);
                hands::press(w.SpeedButton7);
                const int linha = o.recNo() - 1;
                hands::typeCell(g, linha, g->columnOfField("DATA"), db::serverToday().toString("dd/MM/yyyy"));
                hands::typeCell(g, linha, g->columnOfField("CODIGO_OCORRENCIA"), "61");
                hands::typeCell(g, linha, g->columnOfField("OBSERVACAO"), "Frete");
                hands::typeCell(g, linha, g->columnOfField("VALOR"), c.valor);
                if (!c.aceito) prompts->answer(ui::mrOk, "O Valor Líquido do Acerto menos a Soma (Créditos menos Débitos)");
                hands::pickTab(w.TabPagamento);
                EXPECT_EQ(conta("KORVA_PEC.OCORRENCIA_ACERTO", acerto), c.aceito ? 1 : 0);
                if (!c.aceito) o.cancel();
            }
            EXPECT_EQ(w.acerto().state(), db::DataSetState::Edit);
        });
}

// With the daily purchase limit on, a line's cash is the day's purchase cash plus the order's instalments of
// its form and date less what later lines of the same date take; a line beyond it is drawn red. The cash
// button opens the seven days from the line's due date. With payment validation on, F3 in "Forma Pagamento"
// writes the rancher's chosen bank data, and an incomplete PIX preference leaves the line as it was.
TEST_F(AcertoReaberto, PaymentLinesAgainstTheDaysCashAndTheRanchersPaymentData) {
    JanelaDetalhe janela;
    exec("UPDATE KORVA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 1, ATIVA_VALIDACAO_PAGAMENTO_OC = 1 WHERE CODIGO_EMPRESA = 1");
    exec("DELETE FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 71");
    exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, NOME, ATIVA, TIPO, TIPO_CONTA, "
         "TIPO_CHAVE) VALUES (9, 101, 'João Batista Ferreira', 1, 'COMPRA', 3, '03')");
    QString escolha;
    QDate dataCaixa;
    reabre(
        [&](TF_ItemFaturamentoDetalhe& w) {
            db::Query& q = *w.Q_FormaPagamento;
            ASSERT_EQ(q.recordCount(), 2);
            EXPECT_TRUE(w.btnDisponibilidadeCaixa->isVisibleTo(&w));
            EXPECT_FALSE(w.DBGrid2->readOnly());
            q.first();
            const double id1 = q.fieldByName("ID_ACERTO_FORMA_PAGAMENTO").asFloat(), valor1 = q.fieldByName("VALOR").asFloat();
            const QDate dia1 = q.fieldByName("DATA").asDateTime().date();
            q.next();
            const double id2 = q.fieldByName("ID_ACERTO_FORMA_PAGAMENTO").asFloat();
            exec("DELETE FROM KORVA_PEC.ALCADA_COMPRA_DIARIA");
            exec("DELETE FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_ORDEM_COMPRA_GADO = 71");
            exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET VALOR_TOTAL = 100000 WHERE ID_ORDEM_COMPRA_GADO = 71");
            exec("INSERT INTO KORVA_PEC.ALCADA_COMPRA_DIARIA (CODIGO_EMPRESA, DATA, CAIXA_DISPONIVEL) VALUES (1, :D, :V)",
                 {{"D", dia1}, {"V", valor1}});
            auto status = [&](double id) {
                w.ReabreFormasPagamento();
                EXPECT_TRUE(q.locate("ID_ACERTO_FORMA_PAGAMENTO", id));
                return q.fieldByName("STATUS_CX").asString();
            };
            struct Caso {
                const char* passo;
                const char* sql;
                const char* status1;
                const char* status2;
            } casos[] = {
                {"the first day's cash covers its line only", nullptr, "OK", "Excedido"},
                {"an instalment of the order (its percentage of the total) covers the second",
                 "INSERT INTO KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA (ID_FORMA_PAGAMEN_ORDEM_COMPRA, ID_ORDEM_COMPRA_GADO, "
                 "CODIGO_FORMA_PAGAMENTO, DATA, PORCENTAGEM, VALOR_PARCELA) SELECT 9901, 71, CODIGO_FORMA_PAGAMENTO, DATA, "
                 "CEIL(VALOR / 1000) + 1, 0 FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO_FORMA_PAGAMENTO = :ID2",
                 "OK", "OK"},
                {"the second line moved to the first's day takes from the first's cash",
                 "UPDATE KORVA_PEC.ACERTO_FORMA_PAGAMENTO SET DATA = :D1 WHERE ID_ACERTO_FORMA_PAGAMENTO = :ID2", "Excedido", "OK"},
            };
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.passo);
                if (c.sql) exec(c.sql, {{"ID2", id2}, {"D1", dia1}});
                EXPECT_EQ(status(id1), c.status1);
                EXPECT_EQ(status(id2), c.status2);
            }
            // The exceeded line (the first of the day) is drawn red, whichever line is current.
            QImage img(20, 10, QImage::Format_RGB32);
            QPainter p(&img);
            bool padrao = true;
            for (int linha : {0, 1}) {
                q.last();
                p.setPen(Qt::black);
                w.DBGrid2->onDrawColumnCell(*w.DBGrid2, &p, QRect(0, 0, 20, 10), linha, 0, false, padrao);
                EXPECT_EQ(p.pen().color(), linha == 0 ? QColor(Qt::red) : QColor(Qt::black)) << linha;
            }
            p.end();
            ui::ModalDriver caixa;
            caixa.on("F_DisponibilidadeCaixaDetalhe", [&](ui::Form& f) {
                dataCaixa = static_cast<TF_DisponibilidadeCaixaDetalhe&>(f).cxDatalInicioVigencia->date();
                return int(ui::mrCancel);
            });
            ASSERT_TRUE(q.locate("ID_ACERTO_FORMA_PAGAMENTO", id1));
            hands::press(w.btnDisponibilidadeCaixa);
            EXPECT_EQ(dataCaixa, dia1);
            // Saving is refused while the order promises more instalments of a kind than the note has lines of it.
            exec("INSERT INTO KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA (ID_FORMA_PAGAMEN_ORDEM_COMPRA, ID_ORDEM_COMPRA_GADO, "
                 "CODIGO_FORMA_PAGAMENTO) SELECT 990000 + ID_ACERTO_FORMA_PAGAMENTO, 71, 2 FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE " + acerto);
            prompts->answer(ui::mrOk, "divergem da negociada na Ordem de Compra");
            // The detail window keeps its save button hidden: its save is called directly.
            EXPECT_THROW(w.B_GravaClick(), ui::Abort);
            exec("DELETE FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA > 990000");
            // The rancher's bank data, then an incomplete PIX preference that changes nothing.
            exec("UPDATE KORVA_PEC.ACERTO_FORMA_PAGAMENTO SET FORMA_PAGAMENTO = NULL, DADOS_PAGAMENTO = NULL");
            w.ReabreFormasPagamento();
            const int coluna = w.DBGrid2->columnOfField("FORMA_PAGAMENTO");
            for (const char* forma : {"CREDITO EM CONTA", "PIX"}) {
                escolha = forma;
                ASSERT_TRUE(q.locate("ID_ACERTO_FORMA_PAGAMENTO", id1));
                w.DBGrid2->setSelectedIndex(coluna);
                if (escolha == "PIX") prompts->answer(ui::mrOk, "Fornecedor 2001-");
                hands::pressKey(w.DBGrid2, "F3");
                const db::ResultSet r = db_->host().select(
                    "SELECT FORMA_PAGAMENTO, DADOS_PAGAMENTO FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO_FORMA_PAGAMENTO = :I",
                    {{"I", id1}});
                EXPECT_EQ(r.rows[0][0].toString(), "CREDITO EM CONTA") << forma;
                EXPECT_TRUE(r.rows[0][1].toString().startsWith("Banco 748")) << forma;
                EXPECT_EQ(w.DBGrid2->selectedIndex(),
                          escolha == "PIX" ? coluna : w.DBGrid2->columnOfField("DADOS_PAGAMENTO")) << forma;
            }
        },
        [&](ui::ModalDriver& m) { pesquisa(m, [&] { return escolha; }); });
}

// With third-party notes the settlement's own note stays empty while its payment lines carry the selected
// note's number: the lines the grid shows are the ones checked against the order, so the clerk can leave.
TEST_F(AcertoReaberto, PaymentFormsOfTheSelectedThirdPartyNoteMatchTheOrder) {
    JanelaDetalhe janela;
    exec("DELETE FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 71");
    reabre(
        [&](TF_ItemFaturamentoDetalhe& w) {
            ASSERT_EQ(w.Q_AcertoNotaFiscal->recordCount(), 1);
            EXPECT_EQ(w.Q_AcertoNotaFiscal->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat(), 987654);
            EXPECT_GT(w.Q_FormaPagamento->recordCount(), 0);
            EXPECT_GT(conta("KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA", "ID_ORDEM_COMPRA_GADO = 71"), 0);
        },
        {},
        [&] {
            // The rancher's note, typed and built with its e-document.
            exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) VALUES (987654, 1, 'D')");
            exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_NOTA_FISCAL) VALUES (987654, 1, 987654)");
            exec("UPDATE KORVA_PEC.ACERTO_NOTA_FISCAL SET SEQUENCIAL_NOTA_ENTRADA = 987654 WHERE " + acerto);
            exec("UPDATE KORVA_PEC.ACERTO_FORMA_PAGAMENTO SET SEQUENCIAL_NOTA_ENTRADA = 987654 WHERE " + acerto);
        });
    EXPECT_FALSE(prompts->texts().join("\n").contains("divergem")) << prompts->texts().join("\n").toStdString();
}

// The owners' entity type is known by its code 5, not by its id: registered as id 17, the rancher of the
// order's producer notes is still proposed and "Pesquisa Pecuarista" still offers him.
TEST_F(AcertoReaberto, TheOwnerTypeIsFoundByItsCodeWhateverItsId) {
    JanelaDetalhe janela;
    exec("DELETE FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 71");
    exec("INSERT INTO KORVA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO) VALUES (17, 5, 'Proprietário')");
    exec("UPDATE KORVA_VEN.RELACIONAMENTO_ENTIDADE SET ID_TIPO_ENTIDADE = 17 WHERE ID_TIPO_ENTIDADE = 5");
    exec("DELETE FROM KORVA_VEN.TIPO_ENTIDADE WHERE ID_TIPO_ENTIDADE = 5");
    TF_FaturamentoEntrada& j = abrePrincipal(71);
    ui::ModalDriver m;
    pesquisa(m, [] { return QString("123.456.789-09"); });  // searched by CPF, the default column
    // With third-party notes the free lot is not added at once: the rancher stays open to the look-up.
    novoComNotasDeTerceiros(m);
    m.on("F_ItemFaturamentoDetalhe", [&](ui::Form& f) {
        auto& w = static_cast<TF_ItemFaturamentoDetalhe&>(f);
        EXPECT_EQ(w.acerto().fieldByName("CODIGO_ENTIDADE").asInteger(), 2001);
        EXPECT_EQ(w.Q_LotesAbatidos->recordCount(), 0);
        w.acerto().fieldByName("CODIGO_ENTIDADE").clear();
        hands::press(w.btnPesquisaPecuarista);
        EXPECT_EQ(w.acerto().fieldByName("CODIGO_ENTIDADE").asInteger(), 2001);
        w.acerto().cancel();
        return int(ui::mrCancel);
    });
    hands::press(j.B_Altera);
    EXPECT_EQ(m.runs().count("F_PesquisaGlobal5"), 1);
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("\n").toStdString();
}

// The price-list window takes its quantities as the settlement document last added the batch: whole, the
// settled heads, even when the batch was split since.
TEST_F(AcertoReaberto, ThePriceListWindowTakesTheBatchAsTheSettlementAddedIt) {
    JanelaDetalhe janela;
    const auto recalculo = TF_FaturamentoEntradaAtalhos::AbreRecalculo;
    calculo::registraJanelasAcertoPauta();
    exec("DELETE FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 71");
    int situacao = -1;
    reabre(
        [&](TF_ItemFaturamentoDetalhe&) {
            hands::pressKey(*F_FaturamentoEntrada->F_FaturamentoPesquisa, "Ctrl+Shift+F1");
            hands::pressKey(*F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos, "Ctrl+F");  // Recalcular Acerto Sobre a Pauta
        },
        [&](ui::ModalDriver& m) {
            m.on("F_CalculoFaturamentoEntrada", [&](ui::Form& f) {
                situacao = static_cast<TF_CalculoFaturamentoEntrada&>(f).situacao;
                return int(ui::mrOk);
            });
        },
        [&] { exec("UPDATE KORVA_PEC.LOTE_ABATE SET INTEGRAL = 0 WHERE ID_LOTE_ABATE = 71"); });
    TF_FaturamentoEntradaAtalhos::AbreRecalculo = recalculo;
    EXPECT_EQ(situacao, 1);
}

// Leaving the window, the advances still open count those of the rancher's other settled orders, issued on or
// before the note's entry: the question is asked for them, and No keeps the window open.
TEST_F(AcertoReaberto, PendingAdvancesOfTheRanchersOtherOrdersAreAskedAbout) {
    JanelaDetalhe janela;
    exec("DELETE FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 71");
    reabre([&](TF_ItemFaturamentoDetalhe& w) {
        struct Caso {
            const char* passo;
            const char* sql;
            bool pergunta;
        } casos[] = {
            {"order 72 has no settlement yet", nullptr, false},
            {"order 72 settled: its paid advance is open",
             "INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, DATA) VALUES (97201, 72, TRUNC(SYSDATE))", true},
            {"the advance's payable issued after the entry",
             "UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_EMISSAO = TRUNC(SYSDATE) + 30 WHERE SEQUENCIAL_TITULO_PAGAR = 7272", false},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.passo);
            if (c.sql) exec(c.sql);
            if (c.pergunta) prompts->answer(ui::mrNo, "Existem adiantamentos pendentes");
            const int perguntas = prompts->texts().size();
            bool fecha = true;
            w.FormCloseQuery(fecha);
            EXPECT_EQ(fecha, !c.pergunta);
            EXPECT_EQ(prompts->texts().size() - perguntas, c.pergunta ? 1 : 0);
        }
    });
}

// Fitting a grid's columns to its width: each column starts at its title's width and the room left goes to the
// text columns by their declared length; numbers keep their title's width. A grid of numbers only shares its
// width equally.
TEST_F(Acerto, GridColumnsFitTheGridByTheirFieldsLength) {
    db::Query q(db::defaultDatabase());
    q.setSql("SELECT CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS FROM KORVA_MAT.FORMA_PAGAMENTO");
    q.open();
    db::DataSource ds(&q);
    ui::DBGrid g(nullptr, "g");
    g.setDataSource(&ds);
    g.addColumn("CODIGO_FORMA_PAGAMENTO", QStringLiteral("Código"));
    g.addColumn("DESCRICAO", QStringLiteral("Descrição"));
    g.addColumn("DIAS", QStringLiteral("Dias"));
    g.applyColumns();
    g.resize(700, 200);
    g.show();
    const QFontMetrics fm = g.fontMetrics();
    TF_ItemFaturamentoDetalhe::AjustaColunasGrid(&g);
    EXPECT_EQ(g.columnWidth(0), fm.horizontalAdvance(QStringLiteral("CódigoA")));
    EXPECT_EQ(g.columnWidth(2), fm.horizontalAdvance(QStringLiteral("DiasA")));
    EXPECT_EQ(g.columnWidth(0) + g.columnWidth(1) + g.columnWidth(2) + 3, g.viewport()->width());
    g.setColumnVisible(1, false);
    TF_ItemFaturamentoDetalhe::AjustaColunasGrid(&g);
    EXPECT_EQ(g.columnWidth(0), (g.width() - fm.horizontalAdvance(QStringLiteral("AAAAAA"))) / 2);
    EXPECT_EQ(g.columnWidth(2), g.columnWidth(0));
}


// --- Worked settlements of the demo plant -----------------------------------------------------------------

namespace {

// Lot 71 of order 71 priced in round figures (per arroba, carcass weight): 20 oxen, 3,000 kg at 318.00 =
// 63,600.00; 12 cows, 1,500 kg at 298.00 = 29,800.00. The rancher's Funrural rate is 1.5 %.
void lote71EmNumerosRedondos(db::Connection& t) {
    t.execute("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET PESO = 3000, PESO_LIQUIDO = 3000 WHERE ID_LOTE_ABATE_PRECO = 7121");
    t.execute("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET PESO = 1500, PESO_LIQUIDO = 1500 WHERE ID_LOTE_ABATE_PRECO = 7122");
}

// Order 72 bought per kilogram at 20.00 with a second species (4 cows, 1,000 kg = 20,000.00), its producer
// note's ICMS of origin 1,500.00 (no freight), in a company that adds the ICMS to the note.
void ordem72DuasEspecies(db::Connection& t) {
    t.execute("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UNIDADE_COMPRA = 'K' WHERE CODIGO_EMPRESA = 1");
    t.execute("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET VALOR_UNITARIO = 20 WHERE ID_LOTE_ABATE = 72");
    t.execute("INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO, TIPO_PESO, "
              "ID_CLASSIFICACAO_PESAGEM, QUANTIDADE, QUANTIDADE_ACERTO, PESO, PESO_LIQUIDO, ID_ESPECIE_GADO_NOTA, "
              "VALOR_UNITARIO) VALUES (7202, 72, 2, 'V', 2, 4, 4, 1000, 1000, 2, 20)");
    t.execute("UPDATE KORVA_PEC.NOTA_FISCAL_PRODUTOR SET VALOR_ICMS = 1500, VALOR_ICMS_FRETE_REC_ORIGEM = 0 WHERE "
              "ID_NOTA_FISCAL_PRODUTOR = 72");
    t.execute("UPDATE KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR SET VALOR_ICMS = 1500 WHERE ID_ITEM_NOTA_FISCAL_PRODUTOR = 721");
    t.execute("UPDATE KORVA_PEC.PARAMETROS SET IMPRIME_DESPESAS_ACESSORIAS = 1 WHERE CODIGO_EMPRESA = 1");
}

// The company's bonus programme on and the order taking part in it.
void programaBonus(db::Connection& t, int ordem) {
    t.execute("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET PROGRAMA_BONUS = 1 WHERE CODIGO_EMPRESA = 1");
    t.execute("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET PARTICIPA_PROGRAMA_BONUS = 1 WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", ordem}});
}

using bonus_test::BonusLote;

// The order's bonus typed in "&Bônus" of the settlement document: its fidelity percentage, then one row per lot.
void digitaBonus(TF_FaturamentoDetalhe& d, double fidelidade, const QList<BonusLote>& lotes) {
    ui::ModalDriver m;
    bonus_test::respondeBonus(m, fidelidade, lotes);
    hands::press(d.B_Bonus);
}

// The lot look-up of the add button answered with one lot.
void escolheLote(ui::ModalDriver& m, const double* lote) {
    m.on("F_PesquisaGlobal5", [lote](ui::Form& f) {
        auto& p = static_cast<TPesquisaBase&>(f);
        EXPECT_TRUE(p.Query->locate("ID_LOTE_ABATE", *lote)) << *lote;
        return int(ui::mrOk);
    });
}

}  // namespace

// Each settlement made as a clerk makes it: the bonus typed in the bonus window of the settlement document,
// "Novo Acerto", the detail window adding the order's only released lot on its own. Figures by hand:
//  - order 71 (MS, in state): species 1 63,600.00 - 954.00 = 62,646.00; species 2 29,800.00 - 447.00 =
//    29,353.00; note 91,999.00, Funrural 1,401.00. Bonus base 91,999.00: fidelity 1 % = 919.99; weight 0.5 % =
//    [459.995] = 460.00 and finishing 0.25 % = [229.9975] = 230.00, quality 690.00. Net 91,999.00 + 919.99 +
//    690.00 = 93,608.99.
//  - the same with an early-slaughter incentive of 1,234.50: the note takes it (93,233.50), the bonuses are
//    paid on the cattle only (still 919.99 and 690.00); net 93,233.50 + 1,609.99 = 94,843.49.
//  - order 72 (SP, another state, per kilogram on live weight): 5,250 kg at 20.00 = 105,000.00 - 1,575.00 =
//    103,425.00; the producer note's ICMS of origin 12,600.00 (and 384.00 on freight) kept aside, the company
//    not spreading it. Fidelity [1,034.25]; quality [517.125] + [258.5625] = 517.13 + 258.56 = 775.69; net
//    103,425.00 + 1,809.94 = 105,234.94.
//  - order 71 whose property's postal code names no city: no state known, so the in-state result (no ICMS of
//    origin taken from the producer note), the figures of the first line.
TEST_F(Acerto, WorkedSettlementsWithBonusesEnteredInTheBonusWindow) {
    struct Caso {
        const char* nome;
        int ordem;
        std::function<void()> prepara;
        double bruto, funrural, fidelidade, qualidade, incentivo, icms, liquido;
    };
    const QList<Caso> casos = {
        {"order 71 in state", 71, [] {}, 91999.00, 1401.00, 919.99, 690.00, 0, 0, 93608.99},
        {"order 71 with an incentive", 71,
         [this] {
             exec("UPDATE KORVA_PEC.PARAMETROS SET UTILIZA_NOVILHO_PRECOCE = 1, ID_ESPECIE_GADO_NOVILHO = 1 WHERE CODIGO_EMPRESA = 1");
             exec("UPDATE KORVA_PEC.LOTE_ABATE SET VALOR_INCENTIVO = 1234.5, EH_NOVILHO_PRECOCE = 1 WHERE ID_LOTE_ABATE = 71");
         },
         93233.50, 1401.00, 919.99, 690.00, 1234.50, 0, 94843.49},
        {"order 72 in another state", 72,
         [this] {
             exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UNIDADE_COMPRA = 'K' WHERE CODIGO_EMPRESA = 1");
             exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET VALOR_UNITARIO = 20 WHERE ID_LOTE_ABATE = 72");
         },
         103425.00, 1575.00, 1034.25, 775.69, 0, 12600.00, 105234.94},
        {"order 71, no state known", 71,
         [this] {
             exec("UPDATE KORVA_FIN.CEP SET ID_CIDADE = NULL, CODIGO_CIDADE = NULL WHERE CEP = (SELECT CEP FROM "
                    "KORVA_PEC.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = 201)");
         },
         91999.00, 1401.00, 919.99, 690.00, 0, 0, 93608.99},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TearDown();
        SetUp();
        JanelaDetalhe janela;
        lote71EmNumerosRedondos(db_->host());
        programaBonus(db_->host(), caso.ordem);
        // No advance pending on the order, so that leaving the window asks nothing.
        exec("DELETE FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", caso.ordem}});
        caso.prepara();
        // The early-slaughter item goes into the note and the note's taxes are computed again after it.
        QStringList chamadas;
        db::RoutineRegistry& registro = db::RoutineRegistry::instance();
        QList<db::Routine> originais;
        for (const QString& nome : {QStringLiteral("KORVA_PEC.PKG_ACERTO.GERA_ITEM_PRECOCE"),
                                    QStringLiteral("KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO")}) {
            originais << *registro.find(nome);
            db::Routine espia = originais.last();
            espia.fn = [&chamadas, nome, fn = espia.fn](db::RoutineCall& c) {
                chamadas << nome.section('.', -1);
                return fn(c);
            };
            registro.add(espia);
        }
        struct Devolve {
            QList<db::Routine> o;
            ~Devolve() {
                for (const db::Routine& r : o) db::RoutineRegistry::instance().add(r);
            }
        } devolve{originais};
        TF_FaturamentoEntrada& j = abrePrincipal(caso.ordem);
        ui::ModalDriver m;
        m.on("F_FaturamentoDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_FaturamentoDetalhe&>(f);
            digitaBonus(d, 1, {{caso.ordem, 0.5, 0.25}});
            hands::press(d.SpeedButton4);  // Novo Acerto
            return int(ui::mrOk);
        });
        m.on("F_ItemFaturamentoDetalhe", [&](ui::Form& f) {
            EXPECT_EQ(static_cast<TF_ItemFaturamentoDetalhe&>(f).Q_LotesAbatidos->recordCount(), 1);
            return int(ui::mrOk);
        });
        hands::press(j.B_Altera);
        ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("\n").toStdString();
        const db::ResultSet a = db_->host().select(
            "SELECT VALOR_BRUTO, VALOR_FUNRURAL, VALOR_BONUS_FIDELIDADE, VALOR_BONUS_QUALIDADE, VALOR_INCENTIVO, ICMS_ORIGEM, "
            "VALOR_LIQUIDO, BONUS_FIDELIDADE, BONUS_QUALIDADE FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :O",
            {{"O", caso.ordem}});
        ASSERT_EQ(a.rows.size(), 1);
        const auto& r = a.rows[0];
        EXPECT_DOUBLE_EQ(r[0].toDouble(), caso.bruto);
        EXPECT_DOUBLE_EQ(r[1].toDouble(), caso.funrural);
        EXPECT_DOUBLE_EQ(r[2].toDouble(), caso.fidelidade);
        EXPECT_DOUBLE_EQ(r[3].toDouble(), caso.qualidade);
        EXPECT_DOUBLE_EQ(r[4].toDouble(), caso.incentivo);
        EXPECT_DOUBLE_EQ(r[5].toDouble(), caso.icms);
        EXPECT_DOUBLE_EQ(r[6].toDouble(), caso.liquido);
        EXPECT_DOUBLE_EQ(r[7].toDouble(), 1);
        EXPECT_DOUBLE_EQ(r[8].toDouble(), 0.75);
        if (caso.incentivo > 0) {
            ASSERT_GE(chamadas.size(), 2);
            EXPECT_EQ(chamadas.mid(chamadas.size() - 2), (QStringList{"GERA_ITEM_PRECOCE", "GERA_TRIBUTACAO_FATURAMENTO"}));
        }
        principal.reset();
    }
}

// Two lots added to one settlement of order 71, then the first removed. Lot 7102: 5 oxen, 750 kg at 318.00 =
// 15,900.00 - 238.50 = 15,661.50, a weight bonus of 0.5 %. With both: species 1 (63,600.00 + 15,900.00)
// - 1,192.50 = 78,307.50, species 2 29,353.00: note 107,660.50, Funrural 1,639.50; fidelity 919.99 (lot 71)
// + [156.615] = 156.62 (lot 7102) = 1,076.61; quality [78.3075] = 78.31. Lot 71 removed: lot 7102 alone,
// 15,661.50, Funrural 238.50, its own bonuses 156.62 and 78.31, net 15,896.43.
TEST_F(Acerto, TwoLotsAddedAndOneRemovedKeepTheRemainingLotsBonuses) {
    JanelaDetalhe janela;
    lote71EmNumerosRedondos(db_->host());
    programaBonus(db_->host(), 71);
    exec("DELETE FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 71");
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA, DATA, DATA_LIBERACAO_FAT, "
         "SITUACAO, SITUACAO_LOTE) VALUES (7102, 71, 7102, 2, TRUNC(SYSDATE) - 60, TRUNC(SYSDATE) - 59, 'A', 'C')");
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO, TIPO_PESO, "
         "ID_CLASSIFICACAO_PESAGEM, QUANTIDADE, QUANTIDADE_ACERTO, PESO, PESO_LIQUIDO, ID_ESPECIE_GADO_NOTA, VALOR_UNITARIO) "
         "VALUES (71021, 7102, 1, 'M', 1, 5, 5, 750, 750, 1, 318)");
    const QString acerto = "ID_ORDEM_COMPRA_GADO = 71";
    auto valor = [&](const char* coluna) { return scalar(QString("SELECT %1 FROM KORVA_PEC.ACERTO WHERE ").arg(coluna) + acerto).toDouble(); };
    double lote = 71;
    TF_FaturamentoEntrada& j = abrePrincipal(71);
    ui::ModalDriver m;
    escolheLote(m, &lote);
    m.on("F_FaturamentoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_FaturamentoDetalhe&>(f);
        digitaBonus(d, 1, {{7102, 0.5, 0}});
        hands::press(d.SpeedButton4);  // Novo Acerto
        return int(ui::mrOk);
    });
    m.on("F_ItemFaturamentoDetalhe", [&](ui::Form& f) {
        auto& w = static_cast<TF_ItemFaturamentoDetalhe&>(f);
        // Two lots free: the clerk chooses lot 71, then lot 7102.
        EXPECT_TRUE(w.Q_LotesAbatidos->isEmpty());
        hands::press(w.SpeedButton4);
        lote = 7102;
        hands::press(w.SpeedButton4);
        EXPECT_EQ(w.Q_LotesAbatidos->recordCount(), 2);
        EXPECT_DOUBLE_EQ(valor("VALOR_BRUTO"), 107660.50);
        EXPECT_DOUBLE_EQ(valor("VALOR_FUNRURAL"), 1639.50);
        EXPECT_DOUBLE_EQ(valor("VALOR_BONUS_FIDELIDADE"), 1076.61);
        EXPECT_DOUBLE_EQ(valor("VALOR_BONUS_QUALIDADE"), 78.31);
        EXPECT_DOUBLE_EQ(valor("VALOR_LIQUIDO"), 108815.42);
        EXPECT_TRUE(w.Q_LotesAbatidos->locate("ID_LOTE_ABATE", 71));
        hands::press(w.SpeedButton6);
        EXPECT_EQ(w.Q_LotesAbatidos->recordCount(), 1);
        return int(ui::mrOk);
    });
    hands::press(j.B_Altera);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("\n").toStdString();
    EXPECT_DOUBLE_EQ(valor("VALOR_BRUTO"), 15661.50);
    EXPECT_DOUBLE_EQ(valor("VALOR_FUNRURAL"), 238.50);
    EXPECT_DOUBLE_EQ(valor("VALOR_BONUS_FIDELIDADE"), 156.62);
    EXPECT_DOUBLE_EQ(valor("VALOR_BONUS_QUALIDADE"), 78.31);
    EXPECT_DOUBLE_EQ(valor("VALOR_LIQUIDO"), 15896.43);
    EXPECT_EQ(conta("KORVA_PEC.ACERTO_LOTE", "ID_LOTE_ABATE = 71"), 0);
}

// A legal-person settlement of order 71 ("NF de Terceiros" ticked, no note typed yet) with lots 71 and 7102
// added; meanwhile one of lot 7102's 5 oxen goes to another settlement, and the clerk, who had started typing
// a complement note, removes lot 71. Lot 7102 now leads alone and is partial: INTEGRAL 0, and its 4 settled heads
// of 5 take 4/5 of 15,900.00 = 12,720.00 - [190.80] = 12,529.20. The note fields are shown afresh (the
// complement typed is cleared) and the complement value is the gross value less the legal-person notes (none)
// = 12,529.20.
TEST_F(Acerto, RemovingALotFromALegalPersonSettlementRefreshesItsNoteAndLeadLot) {
    JanelaDetalhe janela;
    lote71EmNumerosRedondos(db_->host());
    exec("DELETE FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 71");
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA, DATA, DATA_LIBERACAO_FAT, "
         "SITUACAO, SITUACAO_LOTE) VALUES (7102, 71, 7102, 2, TRUNC(SYSDATE) - 60, TRUNC(SYSDATE) - 59, 'A', 'C')");
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO, TIPO_PESO, "
         "ID_CLASSIFICACAO_PESAGEM, QUANTIDADE, QUANTIDADE_ACERTO, PESO, PESO_LIQUIDO, ID_ESPECIE_GADO_NOTA, VALOR_UNITARIO) "
         "VALUES (71021, 7102, 1, 'M', 1, 5, 5, 750, 750, 1, 318)");
    auto valor = [&](const char* coluna) {
        return scalar(QString("SELECT %1 FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71").arg(coluna)).toDouble();
    };
    auto integral = [&](int lote) {
        return scalar("SELECT INTEGRAL FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", lote}}).toInt();
    };
    double lote = 71;
    int aberturas = 0;
    TF_FaturamentoEntrada& j = abrePrincipal(71);
    ui::ModalDriver m;
    escolheLote(m, &lote);
    novoComNotasDeTerceiros(m);
    m.on("F_ItemFaturamentoDetalhe", [&](ui::Form& f) {
        auto& w = static_cast<TF_ItemFaturamentoDetalhe&>(f);
        if (aberturas++ > 0) return int(ui::mrOk);
        hands::press(w.SpeedButton4);
        lote = 7102;
        hands::press(w.SpeedButton4);
        EXPECT_EQ(w.Q_LotesAbatidos->recordCount(), 2);
        EXPECT_EQ(valor("ACERTO_PESSOA_JURIDICA"), 1);
        EXPECT_EQ(integral(7102), 1);
        exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET QUANTIDADE_ACERTO = 4 WHERE ID_LOTE_ABATE_PRECO = 71021");
        // The complement edits stay hidden in this window while removing a lot still reads them: set directly.
        w.CheckBox2->click();
        w.Edit4->setText("555");
        EXPECT_TRUE(w.Q_LotesAbatidos->locate("ID_LOTE_ABATE", 71));
        hands::press(w.SpeedButton6);
        EXPECT_EQ(w.Q_LotesAbatidos->recordCount(), 1);
        EXPECT_DOUBLE_EQ(valor("VALOR_BRUTO"), 12529.20);
        EXPECT_DOUBLE_EQ(valor("VALOR_FUNRURAL"), 190.80);
        EXPECT_DOUBLE_EQ(w.NumEdit2->value(), 12529.20);
        EXPECT_TRUE(w.Edit4->text().isEmpty());
        EXPECT_FALSE(w.Edit4->isEnabled());
        // The clerk gives up the complement and leaves, accepting payables below the note (the box is hidden
        // with the complement edits: set directly).
        w.CheckBox2->click();
        prompts->answer(ui::mrYes, "O Valor dos Títulos a Pagar está menor que o Valor Total da Nota!");
        return int(ui::mrOk);
    });
    hands::press(j.B_Altera);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("\n").toStdString();
    EXPECT_EQ(integral(7102), 0);
    EXPECT_EQ(integral(71), 1);
}

// The same settlement added in the detail window and then recalculated through "Inclui Adiantamento" (the
// parameters dialog) gives the same gross value and Funrural to the cent; the purchase advance comes off the
// net value only.
//  - order 71 with a third line of 1,001.00 (15 kg of buffalo at 1,001.00 the arroba): 1.5 % leaves
//    985.985, rounded half away from zero to 985.99: note 62,646.00 + 29,353.00 + 985.99 = 92,984.99,
//    Funrural 94,401.00 - 92,984.99 = 1,416.01; advance 10,000.00: net 82,984.99.
//  - order 72 with a second species (4 cows, 1,000 kg at 20.00 = 20,000.00), its producer note's ICMS of
//    origin 1,500.00 spread over the two items by a company that adds it to the note: 750.00 each; species 1
//    105,750.00 - 1,586.25 = 104,163.75, species 2 20,750.00 - 311.25 = 20,438.75; note 124,602.50, Funrural
//    1,897.50; advance 3,000.00: net 121,602.50.
TEST_F(Acerto, AddingAndRecalculatingTheSameSettlementAgreeToTheCent) {
    struct Caso {
        const char* nome;
        int ordem, adiantamento;
        std::function<void()> prepara;
        double bruto, funrural, liquido;
    };
    const QList<Caso> casos = {
        {"order 71 with a line of 1,001.00", 71, 7171,
         [this] {
             exec("INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO, TIPO_PESO, "
                    "ID_CLASSIFICACAO_PESAGEM, QUANTIDADE, QUANTIDADE_ACERTO, PESO, PESO_LIQUIDO, ID_ESPECIE_GADO_NOTA, "
                    "VALOR_UNITARIO) VALUES (7123, 71, 3, 'M', 1, 1, 1, 15, 15, 3, 1001)");
         },
         92984.99, 1416.01, 82984.99},
        {"order 72 with ICMS of origin over two items", 72, 7272,
         [this] { ordem72DuasEspecies(db_->host()); },
         124602.50, 1897.50, 121602.50},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TearDown();
        SetUp();
        JanelaDetalhe janela;
        lote71EmNumerosRedondos(db_->host());
        caso.prepara();
        const QString acerto = "ID_ORDEM_COMPRA_GADO = " + QString::number(caso.ordem);
        auto valor = [&](const char* coluna) {
            return scalar(QString("SELECT %1 FROM KORVA_PEC.ACERTO WHERE ").arg(coluna) + acerto).toDouble();
        };
        double brutoAdicao = 0, funruralAdicao = 0;
        TF_FaturamentoEntrada& j = abrePrincipal(caso.ordem);
        ui::ModalDriver m;
        m.on("F_FaturamentoDetalhe", [&](ui::Form& f) {
            hands::press(static_cast<TF_FaturamentoDetalhe&>(f).SpeedButton4);  // Novo Acerto
            return int(ui::mrOk);
        });
        m.on("F_ItemFaturamentoDetalhe", [&](ui::Form& f) {
            auto& w = static_cast<TF_ItemFaturamentoDetalhe&>(f);
            EXPECT_EQ(w.Q_LotesAbatidos->recordCount(), 1);
            brutoAdicao = valor("VALOR_BRUTO");
            funruralAdicao = valor("VALOR_FUNRURAL");
            hands::pickTab(w.TabAdiantamentos);
            hands::press(w.SpeedButton3);  // Inclui Adiantamento
            return int(ui::mrOk);
        });
        m.on("F_FaturamentoDetalheDesconto", [&](ui::Form& f) { return escolheAdiantamento(f, caso.adiantamento); });
        hands::press(j.B_Altera);
        ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        EXPECT_TRUE(m.runs().contains("F_FaturamentoDetalheDesconto"));
        EXPECT_DOUBLE_EQ(brutoAdicao, caso.bruto);
        EXPECT_DOUBLE_EQ(funruralAdicao, caso.funrural);
        EXPECT_DOUBLE_EQ(valor("VALOR_BRUTO"), caso.bruto);
        EXPECT_DOUBLE_EQ(valor("VALOR_FUNRURAL"), caso.funrural);
        EXPECT_DOUBLE_EQ(valor("VALOR_LIQUIDO"), caso.liquido);
        principal.reset();
    }
}

// The same for a rancher who sells through the notes of a legal person ("NF de Terceiros" ticked in the
// settlement document): order 72 with the two species and the producer note's ICMS of origin of the case above,
// its lot chosen, its note of 123,125.00 typed through "Inclui NF PJ / NFe", then the purchase advance of
// 3,000.00 picked in the parameters dialog, checked against that note and carried into it (none is taken while
// the note has no incoming note); the dialog confirmed once more with the advance in the note. A legal person's settlement takes no ICMS of origin from
// the producer notes: species 1 105,000.00 - 1,575.00 = 103,425.00, species 2 20,000.00 - 300.00 = 19,700.00;
// gross 123,125.00, Funrural 1,875.00 on adding and after each recalculation; net 123,125.00 - 3,000.00 =
// 120,125.00.
TEST_F(Acerto, ALegalPersonSettlementRecalculatedWithAnAdvanceInItsNoteAgreesToTheCent) {
    JanelaDetalhe janela;
    ordem72DuasEspecies(db_->host());
    // The legal person's note is of the settlement's gross value.
    exec("UPDATE KORVA_PEC.NOTA_FISCAL_PRODUTOR SET VALOR_TOTAL = 123125 WHERE ID_NOTA_FISCAL_PRODUTOR = 72");
    const QString acerto = "ID_ORDEM_COMPRA_GADO = 72";
    auto valor = [&](const char* coluna) {
        return scalar(QString("SELECT %1 FROM KORVA_PEC.ACERTO WHERE ").arg(coluna) + acerto).toDouble();
    };
    double brutoAdicao = 0, funruralAdicao = 0, notaEntrada = 0;
    QList<double> primeiro;
    TF_FaturamentoEntrada& j = abrePrincipal(72);
    ui::ModalDriver m;
    novoComNotasDeTerceiros(m);
    int aberturas = 0;
    m.on("F_ItemFaturamentoDetalhe", [&](ui::Form& f) {
        auto& w = static_cast<TF_ItemFaturamentoDetalhe&>(f);
        if (aberturas++ > 0) return int(ui::mrOk);
        hands::press(w.SpeedButton4);  // Inclui Lote
        EXPECT_EQ(w.Q_LotesAbatidos->recordCount(), 1);
        brutoAdicao = valor("VALOR_BRUTO");
        funruralAdicao = valor("VALOR_FUNRURAL");
        hands::press(w.SpeedButton17);  // Inclui NF PJ / NFe
        notaEntrada = w.Q_AcertoNotaFiscal->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();
        // While the note has no incoming note it is not listed, and no advance is taken.
        const QString link = "UPDATE KORVA_PEC.ACERTO_NOTA_FISCAL SET SEQUENCIAL_NOTA_ENTRADA = %1 WHERE TIPO_NOTA = 'J'";
        exec(link.arg("NULL"));
        w.Q_AcertoNotaFiscal->close();
        w.Q_AcertoNotaFiscal->open();
        EXPECT_TRUE(w.Q_AcertoNotaFiscal->isEmpty());
        prompts->answer(ui::mrOk, "Necessário informar a nota fiscal do produtor antes de informar o adiantamento !");
        hands::pickTab(w.TabAdiantamentos);
        hands::press(w.SpeedButton3);  // Inclui Adiantamento
        EXPECT_EQ(conta("KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA", "ID_ORDEM_COMPRA_GADO = 72"), 0);
        EXPECT_EQ(conta("KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA"), 0);
        EXPECT_DOUBLE_EQ(valor("NVL(ADIANTAMENTO_COMPRA, 0)"), 0);
        // The incoming note given back, the listed note takes it.
        exec(link.arg(qint64(notaEntrada)));
        w.Q_AcertoNotaFiscal->close();
        w.Q_AcertoNotaFiscal->open();
        hands::pickTab(w.TabAdiantamentos);
        hands::press(w.SpeedButton3);
        // Leaving, the clerk accepts payables below the note (the advance pays the rest).
        prompts->answer(ui::mrYes, "O Valor dos Títulos a Pagar está menor que o Valor Total da Nota!");
        for (const char* coluna : {"VALOR_BRUTO", "VALOR_FUNRURAL", "VALOR_LIQUIDO", "VALOR_ADIANTAMENTO"})
            primeiro << valor(coluna);
        hands::pickTab(w.TabAdiantamentos);
        hands::press(w.SpeedButton3);  // again, with the advance already in the note
        return int(ui::mrOk);
    });
    m.on("F_ItemFaturamentoDetalheNotasFiscais", [&](ui::Form& f) {
        auto& e = static_cast<TF_ItemFaturamentoDetalheNotasFiscais&>(f);
        hands::press(e.b_NumeroNota);
        hands::press(e.B_Grava);
        return e.modalResult();
    });
    // The lot look-up (a settlement of notes of third parties takes no lot on its own), then the producer notes'.
    m.on("F_PesquisaGlobal5", [](ui::Form& f) {
        auto& p = static_cast<TPesquisaBase&>(f);
        if (p.Query->findField("ID_LOTE_ABATE")) {
            EXPECT_TRUE(p.Query->locate("ID_LOTE_ABATE", 72));
            return int(ui::mrOk);
        }
        cattle_test::digitaBusca(p, "NFP");
        return int(ui::mrNone);
    });
    int dialogos = 0;
    m.on("F_FaturamentoDetalheDesconto", [&](ui::Form& f) {
        if (dialogos++ == 0) return escolheAdiantamento(f, 7272);
        auto& d = static_cast<TF_FaturamentoDetalheDesconto&>(f);
        EXPECT_TRUE(d.Q_Adiantamento->isEmpty());  // the advance is in the note now
        hands::press(d.B_Ok);
        return d.modalResult() ? d.modalResult() : int(ui::mrCancel);
    });
    hands::press(j.B_Altera);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("\n").toStdString();
    EXPECT_TRUE(m.runs().contains("F_FaturamentoDetalheDesconto"));
    EXPECT_EQ(dialogos, 2);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(valor("ACERTO_PESSOA_JURIDICA"), 1);
    EXPECT_DOUBLE_EQ(brutoAdicao, 123125.00);
    EXPECT_DOUBLE_EQ(funruralAdicao, 1875.00);
    const QList<double> esperado = {123125.00, 1875.00, 120125.00, 3000.00};
    EXPECT_EQ(primeiro, esperado);
    EXPECT_EQ((QList<double>{valor("VALOR_BRUTO"), valor("VALOR_FUNRURAL"), valor("VALOR_LIQUIDO"), valor("VALOR_ADIANTAMENTO")}),
              esperado);
    EXPECT_DOUBLE_EQ(valor("NVL(ICMS_ORIGEM, 0)"), 0);
    // The advance's payable deducted in the legal person's note, and pointing to it.
    ASSERT_GT(notaEntrada, 0);
    const db::ResultSet a = db_->host().select(
        "SELECT VALOR, SEQUENCIAL_TITULO_PAGAR, ID_ADIANTAMENTO_COMPRA_GADO FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE "
        "SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", notaEntrada}});
    ASSERT_EQ(a.rows.size(), 1);
    EXPECT_DOUBLE_EQ(a.rows[0][0].toDouble(), 3000);
    EXPECT_EQ(a.rows[0][1].toInt(), 7272);
    EXPECT_TRUE(a.rows[0][2].isNull());
    EXPECT_EQ(scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 7272").toDouble(),
              notaEntrada);
    EXPECT_EQ(conta("KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA", "ID_ORDEM_COMPRA_GADO = 72"), 0);
    principal.reset();
}

// A closed settlement opened again: every editing button is off, "Inclui NF PJ / NFe" too, and a click on it
// opens no note editor.
TEST_F(Acerto, AClosedSettlementTakesNoNewNote) {
    JanelaDetalhe janela;
    exec("DELETE FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 71");
    const QString acerto = "ID_ACERTO = (SELECT ID_ACERTO FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71)";
    int abertura = 0;
    TF_FaturamentoEntrada& j = abrePrincipal(71);
    ui::ModalDriver m;
    m.on("F_FaturamentoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_FaturamentoDetalhe&>(f);
        hands::press(d.SpeedButton4);  // Novo Acerto
        exec("UPDATE KORVA_PEC.ACERTO SET ENCERRADO = 1 WHERE ID_ORDEM_COMPRA_GADO = 71");
        d.AtivaQueryAcerto();
        hands::press(d.SpeedButton5);  // Altera Acerto
        return int(ui::mrOk);
    });
    m.on("F_ItemFaturamentoDetalhe", [&](ui::Form& f) {
        auto& w = static_cast<TF_ItemFaturamentoDetalhe&>(f);
        if (abertura++ == 0) return int(ui::mrOk);
        EXPECT_EQ(w.acerto().fieldByName("ENCERRADO").asInteger(), 1);
        for (ui::SpeedButton* b : {w.SpeedButton4, w.SpeedButton6, w.SpeedButton17, w.SpeedButton19, w.SpeedButton3, w.SpeedButton13})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        const int notas = conta("KORVA_PEC.ACERTO_NOTA_FISCAL", acerto);
        w.SpeedButton17->click();  // disabled and, for this settlement, hidden with the note group: pressed directly
        EXPECT_EQ(conta("KORVA_PEC.ACERTO_NOTA_FISCAL", acerto), notas);
        return int(ui::mrOk);
    });
    hands::press(j.B_Altera);
    EXPECT_EQ(abertura, 2);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_FALSE(m.runs().contains("F_ItemFaturamentoDetalheNotasFiscais")) << m.runs().join(",").toStdString();
}

// The line editor takes the settlement window's occurrence balance: a credit of 50.00 less a debit of 20.00;
// a credit of 40.00 whose type creates a complement note is paid by that note, not in the lines: 30.00. A line
// of 50 % then carries 50 % of (net value + 30.00).
TEST_F(Acerto, ThePaymentLineTakesTheSettlementWindowsOccurrenceBalance) {
    JanelaDetalhe janela;
    exec("UPDATE KORVA_PEC.PARAMETROS SET PERMITE_ALTERAR_TITULOS_FAT = 1 WHERE CODIGO_EMPRESA = 1");
    exec("DELETE FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 71");
    exec("INSERT INTO KORVA_PEC.OCORRENCIA (ID_OCORRENCIA, DESCRICAO, TIPO, GERA_NOTA_COMPLEMENTO) VALUES (9901, 'BONIFICACAO', 'C', 0)");
    exec("INSERT INTO KORVA_PEC.OCORRENCIA (ID_OCORRENCIA, DESCRICAO, TIPO, GERA_NOTA_COMPLEMENTO) VALUES (9902, 'DESCONTO', 'D', 0)");
    exec("INSERT INTO KORVA_PEC.OCORRENCIA (ID_OCORRENCIA, DESCRICAO, TIPO, GERA_NOTA_COMPLEMENTO) VALUES (9903, 'COMPLEMENTO', 'C', 1)");
    double saldo = -1, valor = -1, liquido = 0;
    TF_FaturamentoEntrada& j = abrePrincipal(71);
    ui::ModalDriver m;
    bool altera = false;
    m.on("F_FaturamentoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_FaturamentoDetalhe&>(f);
        hands::press(d.SpeedButton4);  // Novo Acerto
        const QVariant acerto = scalar("SELECT ID_ACERTO FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71");
        int id = 9901;
        for (auto [ocorrencia, v] : {std::pair{9901, 50.0}, {9902, 20.0}, {9903, 40.0}})
            exec("INSERT INTO KORVA_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, ID_OCORRENCIA, VALOR, ORIGEM) VALUES "
                 "(:I, :A, :O, :V, 'M')",
                 {{"I", id++}, {"A", acerto}, {"O", ocorrencia}, {"V", v}});
        liquido = scalar("SELECT VALOR_LIQUIDO FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71").toDouble();
        altera = true;
        hands::press(d.SpeedButton5);  // Altera Acerto
        return int(ui::mrOk);
    });
    m.on("F_ItemFaturamentoDetalhe", [&](ui::Form& f) {
        auto& w = static_cast<TF_ItemFaturamentoDetalhe&>(f);
        // Altera Pagamento.
        if (altera && w.Q_FormaPagamento->locate("PERCENTAGEM", 60)) hands::press(w.SpeedButton2);
        return int(ui::mrOk);
    });
    m.on("F_DetalheAcertoFormaPagamento", [&](ui::Form& f) {
        auto& e = static_cast<TF_DetalheAcertoFormaPagamento&>(f);
        db::Query& q = *F_ItemFaturamentoDetalhe->Q_FormaPagamento;
        // Leaving the form's code puts the clerk in the species list, as the editor does.
        hands::pressKey(e.DBEdit1, "Tab");
        hands::type(e.DBEdit3, "50");
        saldo = e.VvalorOcorrencia;
        valor = q.fieldByName("VALOR").asFloat();
        q.cancel();
        return int(ui::mrCancel);
    });
    hands::press(j.B_Altera);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_DOUBLE_EQ(saldo, 30);
    EXPECT_DOUBLE_EQ(valor, calculo::Redonda(50 * (liquido + 30) / 100, 2));
}

// A lot for a complement note is chosen only once the complement's number, kind and series are typed; the
// unlink button takes the producer note off a settlement only while it has no lot.
TEST_F(AcertoReaberto, TheComplementNoteIsTypedBeforeItsLotAndAProducerNoteIsUnlinkedOnlyWithoutLots) {
    JanelaDetalhe janela;
    exec("DELETE FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 71");
    reabre([&](TF_ItemFaturamentoDetalhe& w) {
        // The complement edits stay hidden in this window while adding a lot still reads them: set directly.
        w.CheckBox2->setChecked(true);
        const std::pair<ui::Edit*, const char*> campos[] = {
            {w.Edit4, "O número da nota fiscal de complemento precisa ser informado!"},
            {w.Edit5, "A espécie da nota fiscal de complemento precisa ser informada!"},
            {w.Edit6, "A série da nota fiscal de complemento precisa ser informada!"}};
        for (const auto& [edit, mensagem] : campos) {
            prompts->answer(ui::mrOk, QString::fromUtf8(mensagem));
            hands::press(w.SpeedButton4);
            edit->setText("1");
        }
        EXPECT_EQ(w.Q_LotesAbatidos->recordCount(), 1);
        EXPECT_EQ(conta("KORVA_PEC.NOTA_FISCAL_PRODUTOR", acerto), 1);
        prompts->answer(ui::mrOk, "Existem Lotes abatidos para este acerto.");
        hands::pickTab(w.TabDocumentos);
        hands::press(w.SpeedButton20);
        EXPECT_EQ(conta("KORVA_PEC.NOTA_FISCAL_PRODUTOR", acerto), 1);
        w.CheckBox2->setChecked(false);
    }, [](ui::ModalDriver& m) { m.on("F_PesquisaGlobal5", [](ui::Form&) { return int(ui::mrCancel); }); });
}

}  // namespace acerto_test
