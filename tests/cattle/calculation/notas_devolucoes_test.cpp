// Notes and returns of settlement 9601 (gross 1,000.00) of order 9601: its rancher's note 'J' (link 1, note
// 801) and the checks of complements, own notes and return lines.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "cattle/calculation/forma_pagamento_acerto.h"
#include "cattle/calculation/notas_devolucoes_acerto.h"
#include "tests/support/temp_database.h"

namespace {

using calculo::LinhaDevolucao;
using calculo::NotaAcerto;

// Checks the rules that accept or refuse a settlement's notes and return lines, calling the
// calculo functions directly against a temporary database, with no window involved. The fixture
// seeds one settlement and one rancher's note, and each test then changes rows or parameters step
// by step so that the next rule decides. Refusals arrive as exceptions, which recusa turns into
// their text so that they can be compared. Within a test the order of the statements matters,
// because later checks rely on rows that earlier ones left behind.
class NotasDevolucoes : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        // The Funrural of 30 plays no part until a test switches on its highlighting; it then
        // raises the limit for notes from 1,000 to 1,030.
        exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, VALOR_BRUTO, VALOR_FUNRURAL) "
             "VALUES (9601, 9601, 1, 1000, 30)");
        nota(1, "J", 801, 950);
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) { db_->host().execute(sql, v); }
    // The incoming note goes in first because the link row carries its number. No electronic
    // document is attached, so a test that needs a situation adds one itself.
    void nota(int link, const char* tipo, int notaEntrada, double valor) {
        exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (:N, 1)", {{"N", notaEntrada}});
        exec("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO_NOTA, VALOR) "
             "VALUES (:L, 9601, :N, :T, :V)",
             {{"L", link}, {"N", notaEntrada}, {"T", tipo}, {"V", valor}});
    }
    // A complement with its required fields filled, so a test can spoil one at a time. Category 77
    // must be inserted by the test that depends on it, and the ICMS rate is left unset for the
    // validation to fill.
    NotaAcerto complemento(double valor) {
        NotaAcerto n;
        n.idAcerto = 9601;
        n.tipoNota = QStringLiteral("C");
        n.numero = 12;
        n.especie = QStringLiteral("NFe");
        n.serie = QStringLiteral("1");
        n.valor = valor;
        n.categoriaComplemento = 77;
        return n;
    }
    // Runs the action and returns the refusal's text, or an empty string when nothing was refused;
    // comparing with QString() therefore means "accepted".
    QString recusa(const std::function<void()>& acao) {
        try {
            acao();
        } catch (const calculo::Recusa& r) {
            return r.texto();
        }
        return {};
    }

    std::unique_ptr<korva::test::TempDatabase> db_;
};

TEST_F(NotasDevolucoes, ComplementNoteAgainstTheGrossValue) {
    db::Connection& c = db_->host();
    exec("INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (CATEGORIA, DESCRICAO, NOTA_COMPLEMENTO, ATIVA) VALUES (77, 'COMPL', 1, 1)");
    // 950 + 100 > 1,000: refused; with returns of 50 it fits.
    NotaAcerto n = complemento(100);
    EXPECT_EQ(recusa([&] { calculo::validaNotaAcerto(c, 1, n); }),
              QStringLiteral("Atenção! Não existe valor para ser gerado Nota de Complemento ou Nota Própria! A somatória dos "
                             "valores das notas lançadas já atingiu o valor bruto do acerto!"));
    exec("INSERT INTO KORVA_PEC.ACERTO_DEVOLUCAO (ID_ACERTO_DEVOLUCAO, ID_ACERTO, VALOR_TOTAL) VALUES (1, 9601, 50)");
    // The limit is inclusive: 950 + 100 less the 50 returned is exactly 1,000.
    EXPECT_EQ(recusa([&] { calculo::validaNotaAcerto(c, 1, n); }), QString());
    // The validation writes into the note it receives: the rate that was left unset is now zero.
    EXPECT_DOUBLE_EQ(n.aliquotaIcms.toDouble(), 0);
    // The highlighted Funrural counts too.
    exec("DELETE FROM KORVA_PEC.ACERTO_DEVOLUCAO");
    exec("UPDATE KORVA_PEC.PARAMETROS SET DESTACA_FUNRURAL_NOTA = 2 WHERE CODIGO_EMPRESA = 1");
    // Again exactly at the limit: 950 + 80 = 1,030, which is the gross 1,000 plus the Funrural of
    // 30. Without the highlighting this note would be 30 too high.
    n = complemento(80);
    EXPECT_EQ(recusa([&] { calculo::validaNotaAcerto(c, 1, n); }), QString());
    // An inactive or non-complement category, and none at all.
    exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET ATIVA = 0");
    // The note of 80 still fits by value, so only the category can cause this refusal.
    EXPECT_EQ(recusa([&] { calculo::validaNotaAcerto(c, 1, n); }),
              QStringLiteral("Atenção! Categoria não localizada. Verifique se a categoria está ativa e se é uma categoria de "
                             "complemento!"));
    n.categoriaComplemento = QVariant();
    EXPECT_TRUE(recusa([&] { calculo::validaNotaAcerto(c, 1, n); }).startsWith(QStringLiteral("Operação não permitida! Para o Tipo")));
}

TEST_F(NotasDevolucoes, RequiredDataOfANote) {
    db::Connection& c = db_->host();
    // Removes the rancher's note from SetUp, since the first check needs a settlement without one.
    exec("DELETE FROM KORVA_PEC.ACERTO_NOTA_FISCAL");
    NotaAcerto propria = complemento(10);
    propria.tipoNota = QStringLiteral("P");
    EXPECT_EQ(recusa([&] { calculo::validaNotaAcerto(c, 1, propria); }),
              QStringLiteral("Atenção! Não é possível lançar uma Nota de Complemento ou Nota Própria sem antes cadastrar uma "
                             "Nota de Terceiro! "));
    // One case: the change that spoils a valid note and the refusal expected, where an empty
    // message means the note is accepted.
    struct Caso {
        std::function<void(NotaAcerto&)> altera;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {[](NotaAcerto& n) { n.idNotaFiscalProdutor = QVariant(); }, QStringLiteral("Nota Fiscal do Produtor não informada!")},
        {[](NotaAcerto& n) { n.numero = 0; }, QStringLiteral("Informar o número da Nota Fiscal!")},
        {[](NotaAcerto& n) { n.especie.clear(); }, QStringLiteral("Informar a Espécie da Nota Fiscal!")},
        {[](NotaAcerto& n) { n.serie.clear(); }, QStringLiteral("Informar a Série da Nota Fiscal!")},
        {[](NotaAcerto& n) { n.valor = 0; }, QStringLiteral("Informar o valor total da Nota Fiscal!")},
        {[](NotaAcerto&) {}, QString()},
    };
    for (const Caso& caso : casos) {
        // A new note for each case, because both the change and the validation modify it. Its 500
        // stays below the gross value, so the value limit cannot interfere.
        NotaAcerto n = complemento(500);
        n.tipoNota = QStringLiteral("J");
        n.idNotaFiscalProdutor = 5;
        caso.altera(n);
        EXPECT_EQ(recusa([&] { calculo::validaNotaAcerto(c, 1, n); }), caso.mensagem);
        // The helper had set category 77, so a null here shows that the validation cleared it.
        if (caso.mensagem.isEmpty()) {
            EXPECT_TRUE(n.categoriaComplemento.isNull());
        }  // only a complement keeps it
    }
}

TEST_F(NotasDevolucoes, ARanchersNoteStaysWhileALiveComplementExists) {
    db::Connection& c = db_->host();
    EXPECT_EQ(recusa([&] { calculo::validaExclusaoNotaTerceiro(c, 9601, QStringLiteral("J")); }), QString());
    // This complement has no electronic document yet, and that is enough for it to block the
    // exclusion.
    nota(2, "C", 802, 40);
    EXPECT_EQ(recusa([&] { calculo::validaExclusaoNotaTerceiro(c, 9601, QStringLiteral("J")); }),
              QStringLiteral("Atenção! Operação não permitida, primeiro exclua as Notas Terceiro Complemento ou Própria!"));
    // Once its electronic document is in situation 'C', the complement no longer counts, although
    // its link row is still there.
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = 8021 WHERE SEQUENCIAL_NOTA_ENTRADA = 802");
    exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (8021, 'C')");
    EXPECT_EQ(recusa([&] { calculo::validaExclusaoNotaTerceiro(c, 9601, QStringLiteral("J")); }), QString());
}

TEST(ChaveDigitada, SeriesAndNumberAndSpeciesTotal) {
    // In the 44-digit key the series is the three digits after model 55 (001) and the number the
    // nine that follow (000012345); both come back without leading zeros.
    const calculo::SerieNumeroChave s = calculo::serieNumeroDaChave(QStringLiteral("52060433009911002506550010000123451267301615"));
    EXPECT_EQ(s.serie, QStringLiteral("1"));
    EXPECT_EQ(s.numero, QStringLiteral("12345"));
    EXPECT_TRUE(calculo::confereValorEspecies(1000, 1000));
    // A difference of one cent is enough to fail.
    EXPECT_FALSE(calculo::confereValorEspecies(1000, 999.99));
}

TEST_F(NotasDevolucoes, ReturnLines) {
    db::Connection& c = db_->host();
    // The first missing parameter only (the demo plant has them all set).
    exec("UPDATE KORVA_PEC.PARAMETROS SET CATEGORIA_DEVOLUCAO_ENTRADA = NULL, CATEGORIA_DEVOLUCAO_SAIDA = NULL, "
         "NATUREZA_DEV_DENTRO_ESTADO = NULL, NATUREZA_DEV_FORA_ESTADO = NULL WHERE CODIGO_EMPRESA = 1");
    // All four parameters are null here, yet the message starts with the entry category: the
    // checks stop at the first one missing.
    EXPECT_TRUE(recusa([&] { calculo::validaInclusaoDevolucao(c, 1, 9601, 9601); })
                    .startsWith(QStringLiteral("Categoria Devolução NF Entrada não parametrizada!")));
    exec("UPDATE KORVA_PEC.PARAMETROS SET CATEGORIA_DEVOLUCAO_ENTRADA = 1, CATEGORIA_DEVOLUCAO_SAIDA = 2, "
         "NATUREZA_DEV_DENTRO_ESTADO = 5.1 WHERE CODIGO_EMPRESA = 1");
    EXPECT_TRUE(recusa([&] { calculo::validaInclusaoDevolucao(c, 1, 9601, 9601); })
                    .startsWith(QStringLiteral("Natureza Operação Devolução Fora Estado")));
    exec("UPDATE KORVA_PEC.PARAMETROS SET NATUREZA_DEV_FORA_ESTADO = 6.1 WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(recusa([&] { calculo::validaInclusaoDevolucao(c, 1, 9601, 9601); }),
              QStringLiteral("O Pecuarista precisa ser configurado como Cliente, Verifique o Cadastro de Entidades!"));
    // The client is tied to the rancher by ID_ENTIDADE; with this row in place the check moves on
    // to the lots, which this settlement lacks.
    exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, ID_ENTIDADE) VALUES (9601, 'PECUARISTA', 9601)");
    EXPECT_EQ(recusa([&] { calculo::validaInclusaoDevolucao(c, 1, 9601, 9601); }),
              QStringLiteral("Operação não Permitida!\rPara Prosseguir Inclua os Lotes neste Acerto."));

    exec("INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO) VALUES (9601, 9601)");
    // Species 3 becomes the one received for the order; the lines below depend on it, and species
    // 4 is refused for lack of such a row.
    exec("INSERT INTO KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR (ID_ITEM_NOTA_FISCAL_PRODUTOR, ID_NOTA_FISCAL_PRODUTOR, ID_ESPECIE_GADO) "
         "VALUES (9601, 9601, 3)");
    LinhaDevolucao l{9601, QStringLiteral("C"), 3, 3, 1500, 0};
    EXPECT_TRUE(calculo::validaDevolucao(c, 1, 9601, false, false, {}, l));
    // The total was given as 0 and is worked out by the validation: 3 x 1,500 = 4,500.
    EXPECT_DOUBLE_EQ(l.valorTotal, 4500);
    LinhaDevolucao vazia{9601, QStringLiteral("C"), 0, 0, 0, 0};
    // A line with nothing filled in is answered with false, not with a refusal message.
    EXPECT_FALSE(calculo::validaDevolucao(c, 1, 9601, false, false, {}, vazia));
    LinhaDevolucao valor{9601, QStringLiteral("V"), 3, 0, 0, 100};
    EXPECT_EQ(recusa([&] { calculo::validaDevolucao(c, 1, 9601, false, false, {}, valor); }),
              QStringLiteral("Atenção! Devolução do Tipo \"Valor\" só é permitida para Acerto de Pessoa Jurídica!"));
    // The remainder has not been set on this line, and that is not treated as a remainder of zero.
    EXPECT_TRUE(calculo::validaDevolucao(c, 1, 9601, true, true, QStringLiteral("AB"), valor));
    // The gross value and highlighted Funrural already reach the legal-person notes: nothing is left to return.
    for (double restante : {0.0, -10.0}) {
        LinhaDevolucao semSaldo = valor;
        semSaldo.restanteNotas = restante;
        // Descarta is a separate exception from the refusals with a text, so it is expected
        // directly and not through recusa.
        EXPECT_THROW(calculo::validaDevolucao(c, 1, 9601, true, true, QStringLiteral("AB"), semSaldo), calculo::Descarta);
    }
    // One cent left is enough even for a line of 100: the remainder only has to be above zero, it
    // does not cap the value.
    valor.restanteNotas = 0.01;
    EXPECT_TRUE(calculo::validaDevolucao(c, 1, 9601, true, true, QStringLiteral("AB"), valor));
    EXPECT_EQ(recusa([&] { calculo::validaDevolucao(c, 1, 9601, true, true, QString(), valor); }),
              QStringLiteral("Atenção! É obrigatório informar o campo Financeiro. Por favor verifique!"));
    LinhaDevolucao outra{9601, QStringLiteral("C"), 4, 1, 10, 0};
    EXPECT_EQ(recusa([&] { calculo::validaDevolucao(c, 1, 9601, false, false, {}, outra); }),
              QStringLiteral("Atenção!\rEspécie não lançada no Recebimento de Gado. Verifique!"));
    // Unlike the empty line above, this one still names a species and a unit value, so a zero
    // quantity is refused.
    l.quantidade = 0;
    EXPECT_EQ(recusa([&] { calculo::validaDevolucao(c, 1, 9601, false, false, {}, l); }),
              QStringLiteral("A Quantidade tem que ser maior que Zero"));
    // An authorised return note freezes the lines.
    exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NUMERO_NOTA, ID_NOTA_FISCAL) VALUES (9601, 321, 96011)");
    exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (96011, 'A')");
    // Completes the chain the check follows: settlement to outgoing note 9601, and from there to
    // electronic document 96011 in situation 'A'. The message shows the outgoing note's number,
    // 321.
    exec("UPDATE KORVA_PEC.ACERTO SET SEQ_NOTA_SAIDA_DEVOLUCAO = 9601 WHERE ID_ACERTO = 9601");
    // Restores the quantity that was accepted earlier, so the printed note is the only reason left
    // to refuse.
    l.quantidade = 3;
    EXPECT_EQ(recusa([&] { calculo::validaDevolucao(c, 1, 9601, false, false, {}, l); }),
              QStringLiteral("A NF de Devolução (321) já foi impressa, portanto não pode ser alterada."));
}

}  // namespace
