/*
 * Runs a table of cases against estadoBotaoAcerto, using real rows for order 1 in the database.
 * Each pass clears that order's settlements, sets its lot prices, inserts the settlements the case
 * lists, and compares the returned button state with the expected one. The cases share the same
 * rows, so each must rebuild what it depends on.
 */
#include "cattle/orders/ordem_compra_botao_acerto.h"
#include "platform/db/database.h"
#include "tests/cattle/orders/ordens_fixture.h"

namespace ordens_test {

// Order 1's lot 2 has two priced lines. A settlement is (closed, its note or 0 for none).
TEST_F(Ordens, TheSettlementButtonNeedsACompletePriceAndFollowsTheSettlementWithTheLatestNote) {
    struct Caso {
        const char* nome;
        bool precoCompleto;
        QList<std::pair<int, int>> acertos;
        const char* situacao;
        EstadoBotaoAcerto esperado;
    };
    using E = EstadoBotaoAcerto;
    // The fifth and sixth cases store identical rows and differ only in the situation passed in,
    // so "FE" alone turns Habilita into Mantem.
    const QList<Caso> casos = {
        {"no complete price", false, {{0, 0}}, "AC", E::Desabilita},
        {"no settlement", true, {}, "AC", E::Desabilita},
        {"settlement without note", true, {{0, 0}}, "AC", E::Habilita},
        {"open settlement with note", true, {{0, 501}}, "AC", E::Mantem},
        {"closed settlement with note", true, {{1, 501}}, "AC", E::Habilita},
        {"closed settlement, order not AC", true, {{1, 501}}, "FE", E::Mantem},
        {"the noted one decides over one without note", true, {{0, 501}, {1, 0}}, "AC", E::Mantem},
        {"the closed noted one decides over an open one without note", true, {{1, 501}, {0, 0}}, "AC", E::Habilita},
    };
    db::Connection& conn = db::defaultDatabase()->connection();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Note links go first because the subquery finds them through ACERTO; once those rows were
        // deleted it would match nothing.
        exec("DELETE FROM KORVA_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO IN "
             "(SELECT ID_ACERTO FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 1)");
        exec("DELETE FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 1");
        // One line missing its unit value leaves the other complete; both missing it leaves none.
        exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET VALOR_UNITARIO = NULL WHERE ID_LOTE_ABATE_PRECO = 21");
        // An empty QVariant binds as NULL, so this line loses its price too.
        exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET VALOR_UNITARIO = :V WHERE ID_LOTE_ABATE_PRECO = 22",
             {{"V", c.precoCompleto ? QVariant(298) : QVariant()}});
        // Ids follow list order: with {{0, 501}, {1, 0}} the noted settlement is 8801 and the
        // later one without note is 8802.
        int id = 8800;
        for (auto [encerrado, nota] : c.acertos) {
            ++id;
            exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, ENCERRADO, CANCELADO) "
                 "VALUES (:I, 1, :E, 0)",
                 {{"I", id}, {"E", encerrado}});
            if (nota)
                exec("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (:I, :N)",
                     {{"I", id}, {"N", nota}});
        }
        EXPECT_EQ(estadoBotaoAcerto(conn, 1, c.situacao), c.esperado);
    }
}

}  // namespace ordens_test
