// The return notes, reversal notes and notes list of a settlement.
#include "notes/standalone/nota_avulsa.h"
#include "notes/standalone/nota_avulsa_detalhe.h"
#include "cattle/settlement/notas_acerto.h"
#include "platform/db/dates.h"
#include "tests/cattle/settlement/notas_fixture.h"

namespace notas_test {

class NotasDoAcerto : public Notas {
  protected:
    void SetUp() override {
        Notas::SetUp();
        // Settlement 500 of order 1 (rancher 2001, property 201) with its automatic note 9200 of two oxen.
        notaServico(9200, 1700, 6000);
        exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = 2001, ID_NOTA_FISCAL = 9200 WHERE SEQUENCIAL_NOTA_ENTRADA = 9200");
        exec("INSERT INTO KORVA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, QUANTIDADE,\n"
             " VALOR_UNITARIO, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, ALIQUOTA_ICMS_NFE,\n"
             " CODIGO_UNIDADE_MEDIDA) VALUES (9200, 9200, 1, 2, 3000, 6000, 1101, '000', 12, 12, 'CB')");
        exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, SEQUENCIAL_NOTA_ENTRADA, ID_PROPRIEDADE_RURAL,\n"
             " SITUACAO_ACERTO, ACERTO_PESSOA_JURIDICA, DATA) VALUES (500, 1, 9200, 201, 'C', 0, TRUNC(SYSDATE))");
        exec("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO_NOTA)\n"
             "VALUES (500, 500, 9200, 'F')");
        exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA, SITUACAO, EMITENTE,\n"
             " ID_MODELO_DOCUMENTO_EFD) VALUES (9200, 1, 9200, 'A', 0, 55)");
        exec("INSERT INTO KORVA_PEC.ACERTO_DEVOLUCAO (ID_ACERTO_DEVOLUCAO, ID_ACERTO, ID_ESPECIE_GADO, TIPO, QUANTIDADE,\n"
             " VALOR_UNITARIO, VALOR_TOTAL) VALUES (1, 500, 1, 'C', 2, 3000, 0)");
        // The return series already reached 999999.
        exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, SERIE, SITUACAO)\n"
             "VALUES (5, 999999, 1, 'NFE', '3', 'I')");
    }
    ContextoAcerto contexto() {
        ContextoAcerto c;
        c.idAcerto = 500;
        c.empresa = 1;
        c.dataEmissao = c.dataEntrada = db::serverToday();
        c.utilizaNfe = 1;
        c.tipoAmbiente = 2;
        c.metodoPisCofins = "METODO_A";
        c.tipoFreteOrdem = "C";
        return c;
    }
    QVariant acerto(const char* coluna) {
        return scalar(QString("SELECT %1 FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = 500").arg(coluna));
    }
};

TEST_F(NotasDoAcerto, ReturnLinesMakeBothReturnNotesWhichARegeneratedInPlace) {
    NotasAcerto n(contexto());
    n.GeraDevolucao();
    const int entrada = acerto("SEQ_NOTA_ENTRADA_DEVOLUCAO").toInt();
    const int saida = acerto("SEQ_NOTA_SAIDA_DEVOLUCAO").toInt();
    ASSERT_GT(entrada, 0);
    ASSERT_GT(saida, 0);
    EXPECT_EQ(scalar("SELECT TIPO || ORIGEM || SITUACAO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                     {{"N", entrada}}).toString(), "DFF");
    EXPECT_EQ(scalar("SELECT SUM(VALOR_TOTAL_ITEM) FROM KORVA_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                     {{"N", entrada}}).toDouble(), 6000);
    EXPECT_EQ(scalar("SELECT CODIGO_NATUREZA_OPERACAO FROM KORVA_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                     {{"N", entrada}}).toInt(), 1101);
    EXPECT_EQ(scalar("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", saida}}).toInt(), 1000001);
    EXPECT_EQ(scalar("SELECT SITUACAO || '/' || QUANTIDADE_VOLUMES || '/' || VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA\n"
                     " WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", saida}}).toString(), "G/2/6000");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", saida}}).toInt(), 1);

    // Three head instead of two: the same notes, numbers and keys, lines replaced.
    exec("UPDATE KORVA_PEC.ACERTO_DEVOLUCAO SET QUANTIDADE = 3 WHERE ID_ACERTO_DEVOLUCAO = 1");
    n.GeraDevolucao();
    EXPECT_EQ(acerto("SEQ_NOTA_ENTRADA_DEVOLUCAO").toInt(), entrada);
    EXPECT_EQ(acerto("SEQ_NOTA_SAIDA_DEVOLUCAO").toInt(), saida);
    EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || SUM(VALOR_TOTAL) FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                     {{"N", saida}}).toString(), "1/9000");
    EXPECT_EQ(scalar("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", saida}}).toInt(), 1000001);

    // Once authorised, the outgoing return note is neither rebuilt nor deleted.
    exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA, SITUACAO, EMITENTE) VALUES (9300, 1, :N, 'A', 0)",
         {{"N", saida}});
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 9300 WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", saida}});
    prompts->answer(ui::mrOk, "A NF de Devolução (1000001) já foi emitida");
    EXPECT_THROW(n.GeraDevolucao(), ui::Abort);
    exec("DELETE FROM KORVA_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = 500");
    prompts->answer(ui::mrOk, "A NF de Devolução (1000001) já foi impressa, portanto não pode ser excluída.");
    EXPECT_THROW(n.GeraDevolucao(), ui::Abort);
    EXPECT_EQ(acerto("SEQ_NOTA_SAIDA_DEVOLUCAO").toInt(), saida);
}

// Without controlled numbering (calculation C, NF-e homologation) the incoming return note takes the
// settlement's next number: one more than the highest note of the cattle series, whatever its date (a note
// 98000 issued five days ago comes after 1700 issued today).
TEST_F(NotasDoAcerto, TheIncomingReturnNoteTakesTheSettlementsNextNumber) {
    exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_C'");
    notaServico(9201, 98000, 100, "NF", "2");
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET DATA_EMISSAO = TRUNC(SYSDATE) - 5 WHERE SEQUENCIAL_NOTA_ENTRADA = 9201");
    NotasAcerto n(contexto());
    n.GeraDevolucao();
    const int entrada = acerto("SEQ_NOTA_ENTRADA_DEVOLUCAO").toInt();
    ASSERT_GT(entrada, 0);
    EXPECT_EQ(scalar("SELECT NOTA_ENTRADA || '/' || SERIE || '/' || ESPECIE FROM KORVA_MAT.NOTA_ENTRADA\n"
                     " WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", entrada}}).toString(),
              "98001/2/NF");
}

// Printing marks the incoming return note USO_INTERNO 'I' (its NF-e still being typed): once the return
// lines go, the outgoing note is removed but the printed incoming one refuses and stays linked.
TEST_F(NotasDoAcerto, APrintedIncomingReturnNoteIsNotDeleted) {
    NotasAcerto n(contexto());
    n.GeraDevolucao();
    const int entrada = acerto("SEQ_NOTA_ENTRADA_DEVOLUCAO").toInt();
    ASSERT_GT(entrada, 0);
    exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA, SITUACAO, EMITENTE) VALUES (9310, 1, :N, 'D', 0)",
         {{"N", entrada}});
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET USO_INTERNO = 'I', ID_NOTA_FISCAL = 9310 WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
         {{"N", entrada}});
    exec("DELETE FROM KORVA_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = 500");
    prompts->answer(ui::mrOk, "Atenção! A Nota de Devolução (Entrada) está impressa, portanto não pode ser excluída!.");
    EXPECT_THROW(n.GeraDevolucao(), ui::Abort);
    EXPECT_EQ(acerto("SEQ_NOTA_ENTRADA_DEVOLUCAO").toInt(), entrada);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", entrada}}).toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", entrada}}).toInt(),
              1);
}

// A printed incoming return note (USO_INTERNO 'I') can be cancelled from the notes list; before it is
// printed the cancel is refused.
TEST_F(NotasDoAcerto, APrintedIncomingReturnNoteIsCancelledFromTheList) {
    NotasAcerto n(contexto());
    n.GeraDevolucao();
    const int entrada = acerto("SEQ_NOTA_ENTRADA_DEVOLUCAO").toInt();
    ASSERT_GT(entrada, 0);
    n.AbreNotas();
    ASSERT_TRUE(n.Q_ExibeNF().locate("SEQUENCIAL_NOTA", entrada));
    prompts->answer(ui::mrOk, "Esta nota não foi impressa, portanto não pode ser cancelada!");
    EXPECT_THROW(n.CancelaNotaDevolucao(), ui::Abort);
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET USO_INTERNO = 'I' WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", entrada}});
    n.AbreNotas();
    ASSERT_TRUE(n.Q_ExibeNF().locate("SEQUENCIAL_NOTA", entrada));
    n.CancelaNotaDevolucao();
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", entrada}}).toString(),
              "C");
}

TEST_F(NotasDoAcerto, AValueReturnOfALegalPersonSettlementIsOnlyAnOutgoingNote) {
    exec("UPDATE KORVA_PEC.ACERTO SET ACERTO_PESSOA_JURIDICA = 1 WHERE ID_ACERTO = 500");
    exec("UPDATE KORVA_PEC.ACERTO_DEVOLUCAO SET TIPO = 'V', QUANTIDADE = 4, VALOR_UNITARIO = 0, VALOR_TOTAL = 1500");
    NotasAcerto n(contexto());
    n.GeraDevolucao();
    EXPECT_TRUE(acerto("SEQ_NOTA_ENTRADA_DEVOLUCAO").isNull());
    const int saida = acerto("SEQ_NOTA_SAIDA_DEVOLUCAO").toInt();
    EXPECT_EQ(scalar("SELECT QUANTIDADE_VOLUMES || '/' || FINALIDADE_EMISSAO || '/' || NVL(ID_PROPRIEDADE_RURAL, 0)\n"
                     "  FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", saida}}).toString(), "0/2/0");
    EXPECT_EQ(scalar("SELECT QUANTIDADE || '/' || VALOR_TOTAL || '/' || CODIGO_UNIDADE_MEDIDA FROM KORVA_MAT.ITEM_NOTA_SERVICO\n"
                     " WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", saida}}).toString(), "4/1500/UN");
}

TEST_F(NotasDoAcerto, ReversalIssuesTheOppositeNoteWithMirroredTitlesAndIsUndoneUntilAuthorised) {
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA, VALOR, NUMERO_TITULO,\n"
         " DATA_VENCIMENTO, ORIGEM) VALUES (95, 1, 9200, 6000, 'NE1700', TRUNC(SYSDATE) + 30, 'M')");
    NotasAcerto n(contexto());
    prompts->answer(ui::mrYes, "Deseja gerar NF-e de Estorno");
    n.GeraEstorno();
    EXPECT_EQ(acerto("ESTORNADO").toInt(), 1);
    const int saida = scalar("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_PEC.ACERTO_NOTAS_ESTORNADAS WHERE ID_ACERTO = 500").toInt();
    ASSERT_GT(saida, 0);
    EXPECT_TRUE(scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO_NOTAS_ESTORNADAS WHERE ID_ACERTO = 500").isNull());
    EXPECT_EQ(scalar("SELECT ID_NOTA_FISCAL_REFERENCIADA FROM KORVA_PEC.ACERTO_NOTAS_ESTORNADAS WHERE ID_ACERTO = 500").toInt(), 9200);
    EXPECT_EQ(scalar("SELECT CODIGO_NATUREZA_OPERACAO || '/' || QUANTIDADE FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                     {{"N", saida}}).toString(), "5201/2");
    EXPECT_EQ(scalar("SELECT R.VALOR FROM KORVA_FIN.TITULO_RECEBER R, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
                     " WHERE RT.SEQUENCIAL_NOTA_SAIDA = :N AND R.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER",
                     {{"N", saida}}).toDouble(), 6000);
    // The list shows the reversal note as reversed.
    n.AbreNotas();
    ASSERT_TRUE(n.Q_ExibeNF().locate("SEQUENCIAL_NOTA", saida));
    EXPECT_EQ(n.Q_ExibeNF().fieldByName("SITUACAO").asString(), "E");
    EXPECT_EQ(n.Q_ExibeNF().fieldByName("TIPO_NOTA").asString(), "E");

    // Undone: the reversal records and notes go and the settlement is no longer marked.
    prompts->answer(ui::mrYes, "Deseja desfazer o processo de Estorno");
    n.DesfazEstorno();
    EXPECT_EQ(acerto("ESTORNADO").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_NOTAS_ESTORNADAS WHERE ID_ACERTO = 500").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", saida}}).toInt(), 0);

    // Reversed again and authorised: undoing is refused before anything is removed.
    prompts->answer(ui::mrYes, "Deseja gerar NF-e de Estorno");
    n.GeraEstorno();
    const int outra = scalar("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_PEC.ACERTO_NOTAS_ESTORNADAS WHERE ID_ACERTO = 500").toInt();
    exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA, SITUACAO, EMITENTE, ID_MODELO_DOCUMENTO_EFD)\n"
         "VALUES (9301, 1, :N, 'A', 0, 55)", {{"N", outra}});
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 9301 WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", outra}});
    prompts->answer(ui::mrYes, "Deseja desfazer o processo de Estorno");
    EXPECT_THROW(n.DesfazEstorno(), std::runtime_error);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_NOTAS_ESTORNADAS WHERE ID_ACERTO = 500").toInt(), 1);
}

// The incoming note that reverses an outgoing one is numbered as a new note of the settlement: with an entry
// category that is not booked, its own key in the cattle series and kind "NF"; with a booked category, the
// raw-material sequence (highest 1700 + 1) in its series and kind.
TEST_F(NotasDoAcerto, TheIncomingReversalNoteFollowsTheNewNoteNumbering) {
    exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = CATEGORIA, CONTABILIZAR = 1\n"
         " WHERE CATEGORIA = 501");
    exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, SERIE, SITUACAO,\n"
         " CODIGO_CLIENTE, VALOR_TOTAL, TOTAL_PRODUTOS) VALUES (7001, 88, 1, 'NFE', '3', 'G', 2001, 300, 300)");
    exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM, SEQUENCIAL_NOTA_SAIDA, ID_ESPECIE_GADO, QUANTIDADE,\n"
         " VALOR_UNITARIO, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO) VALUES (70011, 7001, 1, 1, 300, 300, 5202)");
    struct Caso {
        double categoria;
        bool chave;
        QString serieEspecie;
    };
    for (const Caso& c : {Caso{0, true, "2/NF"}, Caso{501, false, "2/NFE"}}) {
        ContextoAcerto ctx = contexto();
        ctx.categoriaEntrada = c.categoria;
        NotasAcerto n(ctx);
        n.EstornaNotaSaida(500, 7001);
        const db::ResultSet rs = db_->host().select(
            "SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.SERIE || '/' || N.ESPECIE FROM KORVA_MAT.NOTA_ENTRADA N,\n"
            " KORVA_PEC.ACERTO_NOTAS_ESTORNADAS E WHERE E.ID_ACERTO = 500 AND N.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA");
        ASSERT_EQ(rs.rows.size(), 1) << c.categoria;
        EXPECT_EQ(rs.rows[0][1].toDouble(), c.chave ? rs.rows[0][0].toDouble() : 1701) << c.categoria;
        EXPECT_EQ(rs.rows[0][2].toString(), c.serieEspecie) << c.categoria;
        exec("DELETE FROM KORVA_PEC.ACERTO_NOTAS_ESTORNADAS WHERE ID_ACERTO = 500");
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A reversal carries the reversed note's figures: an outgoing note's expenses, discount and state on the
// incoming header, its items' heads (not their weight), ICMS, PIS/COFINS and IBS/CBS; an incoming note's IBS/CBS
// totals and items on the outgoing one.
TEST_F(NotasDoAcerto, AReversalCarriesTheReversedNotesTaxesAndFigures) {
    exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, SERIE, SITUACAO,\n"
         " CODIGO_CLIENTE, VALOR_TOTAL, TOTAL_PRODUTOS, DESPESAS_ACESSORIAS, DESCONTO, UF) VALUES (7001, 88, 1, 'NFE', '3', 'G',\n"
         " 2001, 270, 300, 20, 50, 'SP')");
    exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM, SEQUENCIAL_NOTA_SAIDA, ID_ESPECIE_GADO, QUANTIDADE, PESO,\n"
         " VALOR_UNITARIO, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, MODALIDADE_ICMS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE,\n"
         " ALIQUOTA_ICMS_NFE, SITUACAO_TRIBUTARIA_PIS, VALOR_CBS, ALIQUOTA_IBS_UF_GOV) VALUES (70011, 7001, 1, 2, 500, 150, 300,\n"
         " 5202, 3, 300, 36, 12, '50', 2.7, 0.1)");
    // The outgoing note's receivable, with its expenses, rebate and cash-flow exclusion.
    exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR, NUMERO_TITULO, DATA_VENCIMENTO,\n"
         " DESPESAS, ABATIMENTO, EXCLUIR_FLUXO_CAIXA) VALUES (7101, 1, 270, 'NS88', TRUNC(SYSDATE) + 30, 20, 5, 1)");
    exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (7101, 7001)");
    NotasAcerto n(contexto());
    n.EstornaNotaSaida(500, 7001);
    const QString entrada = "(SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO_NOTAS_ESTORNADAS WHERE ID_ACERTO = 500)";
    EXPECT_EQ(scalar("SELECT VALOR || '/' || DESPESAS || '/' || ABATIMENTO || '/' || EXCLUIR_FLUXO_CAIXA FROM KORVA_FIN.TITULO_PAGAR "
                     "WHERE SEQUENCIAL_NOTA_ENTRADA = " + entrada).toString(),
              "270/20/5/1");
    EXPECT_EQ(scalar("SELECT DESPESAS_ACESSORIAS || '/' || DESCONTOS || '/' || UF FROM KORVA_MAT.NOTA_ENTRADA\n"
                     " WHERE SEQUENCIAL_NOTA_ENTRADA = " + entrada).toString(), "20/50/SP");
    EXPECT_EQ(scalar("SELECT QUANTIDADE || '/' || ALIQUOTA_ICMS || '/' || MODALIDADE_ICMS || '/' || BASE_CALCULO_ICMS || '/' ||\n"
                     " VALOR_ICMS_NFE || '/' || SITUACAO_TRIBUTARIA_PIS || '/' || VALOR_CBS || '/' || ALIQUOTA_IBS_UF_GOV\n"
                     " FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = " + entrada).toString(),
              "2/12/3/300/36/50/2,7/,1");
    exec("DELETE FROM KORVA_PEC.ACERTO_NOTAS_ESTORNADAS WHERE ID_ACERTO = 500");

    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET VALOR_TOTAL_IBS = 12.5, VALOR_TOTAL_CBS = 7.25 WHERE SEQUENCIAL_NOTA_ENTRADA = 9200");
    exec("UPDATE KORVA_PEC.ITEM_ESPECIE_NOTA SET CST_IBS_CBS = '000', VALOR_CBS = 3.3 WHERE SEQUENCIAL_NOTA_ENTRADA = 9200");
    prompts->answer(ui::mrYes, "Deseja gerar NF-e de Estorno");
    n.GeraEstorno();
    const QString saida = "(SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_PEC.ACERTO_NOTAS_ESTORNADAS WHERE ID_ACERTO = 500)";
    EXPECT_EQ(scalar("SELECT VALOR_TOTAL_IBS || '/' || VALOR_TOTAL_CBS FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                     saida).toString(), "12,5/7,25");
    EXPECT_EQ(scalar("SELECT MIN(CST_IBS_CBS || '/' || VALOR_CBS) FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = " +
                     saida).toString(), "000/3,3");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotasDoAcerto, AReversalRefusedByANatureWithoutReversalNatureLeavesNothing) {
    const QVariant natureza =
        scalar("SELECT CODIGO_NATUREZA_ESTORNO FROM KORVA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = 1101");
    exec("UPDATE KORVA_MAT.NATUREZA_OPERACAO SET CODIGO_NATUREZA_ESTORNO = NULL WHERE CODIGO_NATUREZA_OPERACAO = 1101");
    NotasAcerto n(contexto());
    // Refused while the note is made, and refused when the settlement is marked once its note is made.
    for (const QString mensagem :
         {QString("Atenção: A Natureza de Operação \"Compra para industrialização\" não possui uma Natureza de Estorno "
                  "parametrizada"),
          QString("gravação recusada")}) {
        prompts->answer(ui::mrYes, "Deseja gerar NF-e de Estorno");
        try {
            n.GeraEstorno();
            ADD_FAILURE() << "the reversal went through";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(mensagem)) << e.what();
        }
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_NOTAS_ESTORNADAS").toInt(), 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA >= 10000").toInt(), 0);
        EXPECT_EQ(acerto("NVL(ESTORNADO, 0)").toInt(), 0);
        exec("UPDATE KORVA_MAT.NATUREZA_OPERACAO SET CODIGO_NATUREZA_ESTORNO = :E WHERE CODIGO_NATUREZA_OPERACAO = 1101",
             {{"E", natureza}});
        exec("CREATE TRIGGER IF NOT EXISTS TRG_FALHA_TESTE BEFORE UPDATE ON KORVA_PEC.ACERTO WHEN NEW.ESTORNADO = 1 "
             "BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END");
    }
}

TEST_F(NotasDoAcerto, TheNotesListGivesEachNoteItsSituationAndColour) {
    NotasAcerto n(contexto());
    n.GeraDevolucao();
    exec("INSERT INTO KORVA_PEC.ACERTO_NOTA_CANCELADA (ID_ACERTO_NOTA_CANCELADA, ID_ACERTO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 500, 5)");
    n.AbreNotas();
    QMap<QString, QString> situacoes;
    db::Query& q = n.Q_ExibeNF();
    for (q.first(); !q.eof(); q.next())
        situacoes[q.fieldByName("ENTRADASAIDA").asString() + q.fieldByName("TIPO_NOTA").asString() + q.fieldByName("NOTA").asString()] =
            q.fieldByName("SITUACAO").asString() + q.fieldByName("EMITENTE").asString();
    EXPECT_EQ(situacoes.value("EF1700"), "APróprio") << situacoes.keys().join(",").toStdString();
    EXPECT_EQ(situacoes.value("SD1000001"), "DPróprio");
    EXPECT_EQ(situacoes.value("SD999999"), "XPróprio");
    // The incoming return note just generated is stored closed but not printed: not emitted.
    EXPECT_EQ(situacoes.value("ED1701"), "DPróprio");
    EXPECT_EQ(situacoes.size(), 4);
    const LegendaNotas l;
    struct Caso {
        const char* s;
        QColor cor;
    } casos[] = {{"A", l.emitidas}, {"C", l.canceladas}, {"G", l.denegadas}, {"E", l.estornadas}, {"D", l.naoEmitidas}, {"X", l.naoEmitidas}};
    for (const Caso& c : casos) EXPECT_EQ(NotasAcerto::CorSituacao(c.s, l), c.cor) << c.s;
}

TEST_F(NotasDoAcerto, TheReturnOccurrenceFollowsTheReturnLinesAndLeavesTypedOccurrences) {
    exec("UPDATE KORVA_PEC.PARAMETROS SET CODIGO_OCORRENCIA_DEV_PFISICA = 77, OBS_OCORRENCIA_DEV_PFISICA = 'DEVOLUCAO PF'\n"
         " WHERE CODIGO_EMPRESA = 1");
    exec("INSERT INTO KORVA_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, ID_OCORRENCIA, VALOR, DEVOLUCAO)\n"
         "VALUES (1, 500, 5, 40, 0)");
    exec("INSERT INTO KORVA_PEC.ACERTO_DEVOLUCAO (ID_ACERTO_DEVOLUCAO, ID_ACERTO, ID_ESPECIE_GADO, TIPO, QUANTIDADE,\n"
         " VALOR_UNITARIO, VALOR_TOTAL) VALUES (2, 500, 1, 'V', 0, 0, 900)");
    const QString ocorrencias =
        "SELECT COUNT(*) || '/' || SUM(VALOR) || '/' || MAX(DECODE(DEVOLUCAO, 1, ID_OCORRENCIA || ' ' || OBSERVACAO || ' ' ||\n"
        " ID_ACERTO_NOTA_FISCAL || ' ' || TO_CHAR(DATA, 'YYYY-MM-DD'))) FROM KORVA_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = 500";
    NotasAcerto n(contexto());
    // Twice: the generated occurrence is replaced, never added to; a value line counts by quantity x price.
    n.GeraOcorrenciaDevolucao();
    n.GeraOcorrenciaDevolucao();
    EXPECT_EQ(scalar(ocorrencias).toString(),
              "2/6040/77 DEVOLUCAO PF 500 " + db::serverToday().toString("yyyy-MM-dd"));
    exec("DELETE FROM KORVA_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = 500");
    n.GeraOcorrenciaDevolucao();
    EXPECT_EQ(scalar(ocorrencias).toString(), "1/40/");
}

TEST_F(NotasDoAcerto, TheReturnNotesArePrintedAndShownFromTheNotesList) {
    NotasAcerto n(contexto());
    n.GeraDevolucao();
    const int entrada = acerto("SEQ_NOTA_ENTRADA_DEVOLUCAO").toInt();
    const int saida = acerto("SEQ_NOTA_SAIDA_DEVOLUCAO").toInt();
    QList<int> registrosSaida;
    NotasAcerto::GeradorNFeSaida anterior = NotasAcerto::geradorNFeSaida();
    NotasAcerto::geradorNFeSaida() = [&](QWidget*, int seq) { registrosSaida << seq; };
    QWidget janela;
    auto linha = [&](const char* tipo, int seq) {
        n.AbreNotas();
        db::Query& q = n.Q_ExibeNF();
        for (q.first(); !q.eof(); q.next())
            if (q.fieldByName("ENTRADASAIDA").asString() == tipo && q.fieldByName("SEQUENCIAL_NOTA").asInteger() == seq) return true;
        return false;
    };

    // Outgoing, homologation: its NF-e record, then the print routine, which the module does not export.
    ASSERT_TRUE(linha("S", saida));
    prompts->answer(ui::mrOk, "Não foi possível executar a impressão da nota!");
    n.ImprimeNotaDevolucao(&janela);
    EXPECT_EQ(registrosSaida, QList<int>{saida});
    EXPECT_EQ(scalar("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0").toInt(), saida);

    // Details: the outgoing note alone in the stand-alone note window, the incoming one current in the browser.
    ui::ModalDriver driver;
    QString visto;
    driver.on("F_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
        TF_Nota_Avulsa& a = *d.browser();
        visto = QString("%1/%2/%3%4%5").arg(a.MainTable->recordCount()).arg(d.MainTable->fieldByName("NOTA_SAIDA").asInteger())
                    .arg(a.CkbAbertas->isChecked()).arg(a.CkbDivergentes->isChecked()).arg(a.CkbEmEmissao->isChecked());
        if (d.MainTable->state() != db::DataSetState::Browse) d.MainTable->cancel();
        return int(ui::mrCancel);
    });
    driver.on("F_NotaEntrada", [&](ui::Form& f) {
        auto& b = static_cast<TF_NotaEntrada&>(f);
        visto = b.MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asString() + "/" + b.MainTable->fieldByName("TIPO").asString();
        return int(ui::mrOk);
    });
    ASSERT_TRUE(linha("S", saida));
    n.DetalhesNotaDevolucao(&janela);
    EXPECT_EQ(visto, "1/1000001/111");
    ASSERT_TRUE(linha("E", entrada));
    n.DetalhesNotaDevolucao(&janela);
    EXPECT_EQ(visto, QString("%1/D").arg(entrada));
    NotasAcerto::geradorNFeSaida() = anterior;
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace notas_test
