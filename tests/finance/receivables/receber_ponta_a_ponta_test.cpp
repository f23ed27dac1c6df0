// End to end on the demo plant, as the stand-alone note editor uses the receivables: the list created for its
// note, "&Novo" with the header filled through its lookups, saved, installments generated, an instruction and a
// comment given, sent for approval and back, the installments linked to the note when the list closes, and the
// collection instructions given to two titles.
#include "finance/receivables/acompanhamento_titulo_receber.h"
#include "finance/receivables/gerar_parcelas_contas_receber.h"
#include "finance/receivables/instrucao_titulo.h"
#include "finance/receivables/instrucao_titulo_detalhe.h"
#include "finance/receivables/titulo_receber_novo_detalhe_instrucao.h"
#include "framework/pesquisa_global.h"
#include "platform/ui/grids.h"
#include "tests/finance/receivables/titulo_receber_fixture.h"

namespace receber_test {

TEST_F(Receber, FromTheStandAloneNoteToApprovalAndInstructions) {
    TF_Titulo_Receber_Novo::NotaAvulsaAberta = [] { return true; };
    auto* lista = new TF_Titulo_Receber_Novo();
    lista->avulsa = true;
    lista->vSeqNotaSaida = 9001;
    db::Query& t = *lista->Q_Titulo_Receber;
    t.paramByName("EMPRESA").setValue(0);
    t.paramByName("CHAVE").setValue(-1);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) t.paramByName(p).setValue("N");
    t.open();
    ASSERT_TRUE(t.isEmpty());
    double chave = 0;
    ui::ModalDriver driver;
    // Lookups: the first row the search finds.
    driver.on("F_PesquisaGlobal", [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal&>(f);
        hands::type(p.Word_Search, "PANTANAL");
        hands::press(p.B_Pesquisa);
        if (p.Query->isEmpty()) {
            hands::type(p.Word_Search, "");
            hands::press(p.B_Pesquisa);
        }
        p.Query->first();
        return int(ui::mrOk);
    });
    driver.on("F_GerarParcelasContasReceber", [&](ui::Form& f) {
        auto& g = static_cast<TF_GerarParcelasContasReceber&>(f);
        hands::type(g.Edit1, "2");
        prompts->answer(ui::mrYes, "Confirma a criação das parcelas?");
        prompts->answer(ui::mrOk, "Parcelas geradas com sucesso !");
        hands::press(g.B_OK);
        return int(ui::mrCancel);
    });
    driver.on("F_Titulo_Receber_Novo_Detalhe_Instrucao", [&](ui::Form& f) {
        auto& i = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
        hands::type(i.DBE_Codigo, "97");
        hands::type(i.DBE_Complemento, "cartório 2");
        hands::press(i.B_Grava);
        return int(ui::mrOk);
    });
    driver.on("F_Acompanhamento_Titulo_Receber", [&](ui::Form& f) {
        auto& a = static_cast<TF_Acompanhamento_Titulo_Receber&>(f);
        hands::type(a.DBRichEdit1, "Cobrança por telefone.");
        hands::press(a.B_Grava);
        return int(ui::mrOk);
    });
    int mostras = 0;
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        db::Query& m = *d.MainTable;
        if (mostras++ == 0) {
            EXPECT_EQ(m.state(), db::DataSetState::Insert);
            hands::press(d.b_cliente);
            EXPECT_EQ(m.fieldByName("CODIGO_CLIENTE").asInteger(), 200);
            EXPECT_EQ(m.fieldByName("CODIGO_CEDENTE").asInteger(), 200);
            hands::press(d.b_empenho);
            EXPECT_FALSE(m.fieldByName("CODIGO_EMPENHO").isNull());
            hands::type(d.DBE_EspecieCobranca, "31");
            hands::type(d.DBE_NumeroTitulo, "A900/1");
            hands::type(d.DBE_Valor, "1000");
            hands::type(d.MovrenDBDateTimeEdit3, "10022027");
            // The installments of the new title, which saves it first (the button serves a new title only);
            // the editor goes on with the last installment.
            chave = m.fieldByName("CHAVE").asFloat();
            hands::press(d.b_parcela);
            EXPECT_EQ(d.gerou_parcela, 1);
            return int(ui::mrCancel);
        }
        // Back on the source title for the instruction, the comment and the approval.
        hands::pickTab(d.TabInstrucoes);
        hands::press(d.b_add_instrucao);
        hands::pickTab(d.TabComentarios);
        hands::press(d.b_add_adiciona);
        prompts->answer(ui::mrYes, "Deseja Enviar para Aprovação o Título à Receber?");
        hands::press(d.B_EnviarAprovacao);
        // Approved by the approval process outside the module, then returned to preparation.
        exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_RECEBER = :S", {{"S", chave}});
        m.cancel();
        m.refreshRecord();
        m.edit();
        prompts->answer(ui::mrYes, "Título a Receber já Aprovado! Deseja Deseja remover a aprovação?");
        hands::press(d.B_EnviarAprovacao);
        return int(ui::mrCancel);
    });
    lista->B_NovoClick();  // the note editor runs the hidden list's "Novo" itself: no control of the list
    ASSERT_GT(chave, 0);
    lista->Q_Titulo_Receber->close();
    lista->Q_Titulo_Receber->paramByName("CHAVE").setValue(chave);
    lista->Q_Titulo_Receber->open();
    lista->B_AlteraClick();  // likewise the note editor's "Modifica" of a title
    EXPECT_EQ(mostras, 2);
    const db::ResultSet r = c().select(
        "SELECT MANUAL, ORIGEM, SITUACAO_APROVACAO, CODIGO_BANCO, MULTA, MORA_DIARIA, DATA_VENCIMENTO FROM KORVA_FIN.TITULO_RECEBER\n"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :S", {{"S", chave}});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toInt(), 1);
    EXPECT_EQ(r.rows[0][1].toString(), "D");
    EXPECT_EQ(r.rows[0][2].toString(), "P");
    EXPECT_EQ(r.rows[0][3].toInt(), 237);
    EXPECT_DOUBLE_EQ(r.rows[0][4].toDouble(), 2);
    EXPECT_DOUBLE_EQ(r.rows[0][5].toDouble(), 0.33);
    EXPECT_EQ(db::fromJulian(r.rows[0][6].toDouble()).date(), QDate(2027, 2, 10));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO IN ('A900/2', 'A900/3')").toInt(), 2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :S", {{"S", chave}}).toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :S", {{"S", chave}}).toInt(), 1);
    // The title itself was linked when posted, the installments when the list closes.
    delete lista;
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_FIN.TITULO_RECEBER T\n"
                    " WHERE R.SEQUENCIAL_NOTA_SAIDA = 9001 AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
                    "   AND T.NUMERO_TITULO LIKE 'A900/%' AND R.SEQUENCIAL_PEDIDO IS NULL").toInt(), 3);

    // "Instruções" for two titles.
    TF_Instrucao_Titulo w;
    driver.on("F_Instrucao_Titulo_Detalhe", [&](ui::Form& f) {
        hands::press(static_cast<TF_Instrucao_Titulo_Detalhe&>(f).B_OK);
        return int(ui::mrOk);
    });
    driver.on("F_Instrucao_Titulo", [&](ui::Form&) {
        hands::type(w.Edit_Instrucao, "91");
        w.DBGrid1->clearSelectedRows();
        for (w.Q_Titulo->first(); !w.Q_Titulo->eof(); w.Q_Titulo->next())
            if (w.Q_Titulo->fieldByName("Numero").asString().startsWith("A900/")) w.DBGrid1->selectRow(w.Q_Titulo->recNo() - 1);
        hands::press(w.B_Adiciona);
        prompts->answer(ui::mrOk, "Operação confirmada !");
        hands::press(w.B_Confirmar);
        return int(ui::mrCancel);
    });
    w.showModal();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_TITULO WHERE CODIGO_INSTRUCAO_COBRANCA = 91").toInt(), 3);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace receber_test
