// KORVA_PEC routines of the slaughter lots:
// - PKG_LOTE_ABATE.CURRAIS: the lot's pens, comma separated in pen order;
// - PKG_LOTE_ABATE.QUANTIDADE_GRAXARIA: heads of the lot's price lines whose typification goes to rendering;
// - PKG_LOTE_ABATE.LIBERAR_FATURAMENTO / DESFAZER_LIBERACAO_FATURAMENTO: stamp and clear the lot's release
//   to billing; both refuse a lot that a settlement (not cancelled) already holds, and a release refuses a
//   lot already released;
// - PKG_LOTE_ABATE.RETARDA_ABATE / ADIANTA_ABATE(lot, date, company, line): swap the lot's sequence with the
//   next / previous lot of that day, company and line (line 0: every line); nothing at either end;
// - PKG_ORDEM_COMPRA_GADO.LIBERAR_ACERTO: refuses an order that does not exist or has a lot already in a
//   settlement that is not cancelled (the window stamps the release itself);
// - PKG_ESPECIE_GADO.ESPECIE_GADO(order, item, lot): the species of the lot's price lines (else of the
//   order's items), comma separated;
// - PKG_LOTE_ABATE.VENCIMENTO_ACERTO(lot): the due dates (dd/mm/yyyy, ascending, comma separated) of the
//   payment forms of the settlements (not cancelled) that hold the lot;
// - PKG_LOTE_ABATE.NOME_PECUARISTA(order) / NOME_PECUARISTA_LOTE(lot) and PROPRIEDADE_RURAL(order) /
//   PROPRIEDADE_RURAL_LOTE(lot): the rancher's name and the property's description (the lot's own rancher
//   and property when it names them, else its order's);
// - PKG_ORDEM_COMPRA_GADO.GERAR_LOTE_ABATE_PRECO_LOTE(lot): the lot's live-weight price lines take its
//   negotiated yield and their net weight again from it (gross less the applied discount, times the yield,
//   less the weight discount);
// - PKG_NOTA_FISCAL_PRODUTOR.CONCATENA_NOTA_PRODUTOR(order): the numbers of the order's producer notes,
//   ascending, comma separated.
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

QString lista(db::Connection& conn, const QString& sql, std::initializer_list<std::pair<QString, QVariant>> params) {
    QStringList partes;
    const db::ResultSet rs = conn.select(sql, params);
    for (const auto& row : rs.rows) {
        const QString t = row.value(0).toString().trimmed();
        if (!t.isEmpty() && !partes.contains(t)) partes << t;
    }
    return partes.join(", ");
}

bool loteEmAcerto(db::Connection& conn, const QVariant& lote) {
    return conn.scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE AL, KORVA_PEC.ACERTO A WHERE AL.ID_LOTE_ABATE = :L "
                       "AND A.ID_ACERTO = AL.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0",
                       {{"L", lote}})
               .toInt() > 0;
}

// Swaps the lot's sequence with its neighbour of the day (direction +1 later, -1 earlier).
void moveLote(RoutineCall& c, int direcao) {
    db::Connection& conn = c.connection();
    const db::ResultSet rs = conn.select(
        "SELECT L.ID_LOTE_ABATE, L.SEQUENCIA FROM KORVA_PEC.LOTE_ABATE L, KORVA_PEC.ORDEM_COMPRA_GADO O "
        "WHERE O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND L.DATA = :D AND O.CODIGO_EMPRESA = :E "
        "AND (:LINHA = 0 OR O.ID_LINHA_PRODUCAO = :LINHA) ORDER BY L.SEQUENCIA, L.ID_LOTE_ABATE",
        {{"D", c.arg(1)}, {"E", c.arg(2)}, {"LINHA", c.isNull(3) ? QVariant(0) : c.arg(3)}});
    int i = -1;
    for (int k = 0; k < rs.rows.size(); ++k)
        if (rs.rows[k][0].toDouble() == c.number(0)) i = k;
    const int j = i + direcao;
    if (i < 0 || j < 0 || j >= rs.rows.size()) return;
    QVariant sequenciaI = rs.rows[i][1], sequenciaJ = rs.rows[j][1];
    if (sequenciaI == sequenciaJ) sequenciaJ = sequenciaI.toInt() + direcao;  // equal sequences still move
    conn.execute("UPDATE KORVA_PEC.LOTE_ABATE SET SEQUENCIA = :S WHERE ID_LOTE_ABATE = :L", {{"S", sequenciaJ}, {"L", rs.rows[i][0]}});
    conn.execute("UPDATE KORVA_PEC.LOTE_ABATE SET SEQUENCIA = :S WHERE ID_LOTE_ABATE = :L", {{"S", sequenciaI}, {"L", rs.rows[j][0]}});
}

}  // namespace

// What the settlement report and the lot list read of a lot: due dates, rancher, property, producer notes.
static void registerPkgLoteAbateAcerto(db::RoutineRegistry& r) {
    const QString pkg = "KORVA_PEC.PKG_LOTE_ABATE.";
    r.add(onlyReads(function(pkg + "VENCIMENTO_ACERTO", 1, 1, [](RoutineCall& c) -> QVariant {
        QStringList datas;
        const db::ResultSet rs = c.connection().select(
            "SELECT DISTINCT F.DATA_VENCIMENTO FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO F, KORVA_PEC.ACERTO_LOTE AL, "
            "KORVA_PEC.ACERTO A WHERE AL.ID_LOTE_ABATE = :L AND A.ID_ACERTO = AL.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0 "
            "AND F.ID_ACERTO = A.ID_ACERTO AND F.DATA_VENCIMENTO IS NOT NULL ORDER BY F.DATA_VENCIMENTO",
            {{"L", c.arg(0)}});
        for (const auto& row : rs.rows) datas << db::fromJulian(row.value(0).toDouble()).date().toString("dd/MM/yyyy");
        return datas.join(", ");
    })));
    const QString pecuaristaOrdem =
        "SELECT E.NOME FROM KORVA_PEC.ORDEM_COMPRA_GADO O, KORVA_VEN.ENTIDADE E WHERE O.ID_ORDEM_COMPRA_GADO = :O "
        "AND E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO";
    const QString propriedadeOrdem =
        "SELECT P.DESCRICAO FROM KORVA_PEC.ORDEM_COMPRA_GADO O, KORVA_PEC.PROPRIEDADE_RURAL P WHERE "
        "O.ID_ORDEM_COMPRA_GADO = :O AND P.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL";
    r.add(onlyReads(function(pkg + "NOME_PECUARISTA", 1, 1, [pecuaristaOrdem](RoutineCall& c) -> QVariant {
        return c.connection().scalar(pecuaristaOrdem, {{"O", c.arg(0)}});
    })));
    r.add(onlyReads(function(pkg + "PROPRIEDADE_RURAL", 1, 1, [propriedadeOrdem](RoutineCall& c) -> QVariant {
        return c.connection().scalar(propriedadeOrdem, {{"O", c.arg(0)}});
    })));
    r.add(onlyReads(function(pkg + "NOME_PECUARISTA_LOTE", 1, 1, [](RoutineCall& c) -> QVariant {
        return c.connection().scalar(
            "SELECT E.NOME FROM KORVA_PEC.LOTE_ABATE L, KORVA_PEC.ORDEM_COMPRA_GADO O, KORVA_VEN.ENTIDADE E "
            "WHERE L.ID_LOTE_ABATE = :L AND O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
            "AND E.ID_ENTIDADE = NVL(L.ID_PECUARISTA, O.ID_ENTIDADE_PROPRIETARIO)",
            {{"L", c.arg(0)}});
    })));
    r.add(onlyReads(function(pkg + "PROPRIEDADE_RURAL_LOTE", 1, 1, [](RoutineCall& c) -> QVariant {
        return c.connection().scalar(
            "SELECT P.DESCRICAO FROM KORVA_PEC.LOTE_ABATE L, KORVA_PEC.ORDEM_COMPRA_GADO O, KORVA_PEC.PROPRIEDADE_RURAL P "
            "WHERE L.ID_LOTE_ABATE = :L AND O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
            "AND P.ID_PROPRIEDADE_RURAL = NVL(L.ID_PROPRIEDADE_RURAL, O.ID_PROPRIEDADE_RURAL)",
            {{"L", c.arg(0)}});
    })));
    r.add(procedure("KORVA_PEC.PKG_ORDEM_COMPRA_GADO.GERAR_LOTE_ABATE_PRECO_LOTE", {"P_ID_LOTE_ABATE"}, [](RoutineCall& c) {
        c.connection().execute(
            "UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET PERCENTUAL_APROVEITAMENTO = (SELECT L.RENDIMENTO_NEGOCIADO FROM "
            "KORVA_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = KORVA_PEC.LOTE_ABATE_PRECO.ID_LOTE_ABATE), PESO_LIQUIDO = "
            "(NVL(PESO, 0) - NVL(PESO, 0) * NVL(DESCONTO, 0) / 100) * NVL((SELECT L.RENDIMENTO_NEGOCIADO FROM KORVA_PEC.LOTE_ABATE L "
            "WHERE L.ID_LOTE_ABATE = KORVA_PEC.LOTE_ABATE_PRECO.ID_LOTE_ABATE), 0) / 100 - NVL(DESCONTO_PESO, 0) "
            "WHERE ID_LOTE_ABATE = :L AND TIPO_PESO = 'V' AND ID_LOTE_ABATE_PRECO_CONDENACAO IS NULL",
            {{"L", c.arg(0)}});
    }));
    r.add(onlyReads(function("KORVA_PEC.PKG_NOTA_FISCAL_PRODUTOR.CONCATENA_NOTA_PRODUTOR", 1, 1, [](RoutineCall& c) -> QVariant {
        return lista(c.connection(),
                     "SELECT NVL(NUMERO_NOTA, NUMERO) FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ORDEM_COMPRA_GADO = :O "
                     "ORDER BY NVL(NUMERO_NOTA, NUMERO)",
                     {{"O", c.arg(0)}});
    })));
}

void registerPkgLoteAbate(db::RoutineRegistry& r) {
    const QString pkg = "KORVA_PEC.PKG_LOTE_ABATE.";
    r.add(onlyReads(function(pkg + "CURRAIS", 1, 1, [](RoutineCall& c) -> QVariant {
        return lista(c.connection(),
                     "SELECT NUMERO_CURRAL FROM KORVA_PEC.LOTE_ABATE_CURRAL WHERE ID_LOTE_ABATE = :L "
                     "ORDER BY NUMERO_CURRAL, ID_LOTE_ABATE_CURRAL",
                     {{"L", c.arg(0)}});
    })));
    r.add(onlyReads(function(pkg + "QUANTIDADE_GRAXARIA", 1, 1, [](RoutineCall& c) -> QVariant {
        return c.connection().scalar(
            "SELECT NVL(SUM(P.QUANTIDADE), 0) FROM KORVA_PEC.LOTE_ABATE_PRECO P, KORVA_PEC.TIPIFICACAO_GADO T "
            "WHERE P.ID_LOTE_ABATE = :L AND T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO AND NVL(T.GRAXARIA, 0) = 1",
            {{"L", c.arg(0)}});
    })));
    const QStringList move = {"P_ID_LOTE_ABATE", "P_DATA", "P_CODIGO_EMPRESA", "P_ID_LINHA_PRODUCAO"};
    r.add(procedure(pkg + "RETARDA_ABATE", move, [](RoutineCall& c) { moveLote(c, 1); }));
    r.add(procedure(pkg + "ADIANTA_ABATE", move, [](RoutineCall& c) { moveLote(c, -1); }));
    r.add(procedure(pkg + "LIBERAR_FATURAMENTO", {"P_ID_LOTE_ABATE"}, [](RoutineCall& c) {
        db::Connection& conn = c.connection();
        if (loteEmAcerto(conn, c.arg(0)))
            db::raiseApplicationError(20001, QString("Lote %1 já está em um acerto.").arg(c.text(0)));
        conn.execute("UPDATE KORVA_PEC.LOTE_ABATE SET DATA_LIBERACAO_FAT = SYSDATE, USUARIO_LIBERACAO_FAT = :U "
                     "WHERE ID_LOTE_ABATE = :L AND DATA_LIBERACAO_FAT IS NULL",
                     {{"L", c.arg(0)}, {"U", conn.user()}});
        if (conn.changes() == 0)
            db::raiseApplicationError(20002, QString("Lote %1 não encontrado ou já liberado para o faturamento.").arg(c.text(0)));
    }));
    r.add(procedure(pkg + "DESFAZER_LIBERACAO_FATURAMENTO", {"P_ID_LOTE_ABATE"}, [](RoutineCall& c) {
        db::Connection& conn = c.connection();
        if (loteEmAcerto(conn, c.arg(0)))
            db::raiseApplicationError(20001, QString("Lote %1 já está em um acerto.").arg(c.text(0)));
        conn.execute("UPDATE KORVA_PEC.LOTE_ABATE SET DATA_LIBERACAO_FAT = NULL, DATA_LIBERACAO_FAT_WF = NULL, "
                     "USUARIO_LIBERACAO_FAT = NULL WHERE ID_LOTE_ABATE = :L",
                     {{"L", c.arg(0)}});
        if (conn.changes() == 0)
            db::raiseApplicationError(20002, QString("Lote %1 não encontrado.").arg(c.text(0)));
    }));
    r.add(onlyReads(procedure("KORVA_PEC.PKG_ORDEM_COMPRA_GADO.LIBERAR_ACERTO", {"P_ID_ORDEM_COMPRA_GADO"}, [](RoutineCall& c) {
        db::Connection& conn = c.connection();
        if (conn.scalar("SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", c.arg(0)}}).toInt() == 0)
            db::raiseApplicationError(20002, QString("Ordem de Compra %1 não encontrada.").arg(c.text(0)));
        if (conn.scalar("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE L, KORVA_PEC.ACERTO_LOTE AL, KORVA_PEC.ACERTO A "
                        "WHERE L.ID_ORDEM_COMPRA_GADO = :O AND AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND A.ID_ACERTO = AL.ID_ACERTO "
                        "AND NVL(A.CANCELADO, 0) = 0",
                        {{"O", c.arg(0)}})
                .toInt() > 0)
            db::raiseApplicationError(20001, QString("Ordem de Compra %1 já possui acerto.").arg(c.text(0)));
    })));
    r.add(onlyReads(function("KORVA_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO", 1, 3, [](RoutineCall& c) -> QVariant {
        db::Connection& conn = c.connection();
        if (!c.isNull(2)) {
            const QString doLote = lista(conn,
                                         "SELECT E.DESCRICAO FROM KORVA_PEC.LOTE_ABATE_PRECO P, KORVA_PEC.ESPECIE_GADO E "
                                         "WHERE P.ID_LOTE_ABATE = :L AND E.ID_ESPECIE_GADO = P.ID_ESPECIE_GADO "
                                         "AND NVL(P.QUANTIDADE, 0) > 0 ORDER BY E.DESCRICAO",
                                         {{"L", c.arg(2)}});
            if (!doLote.isEmpty()) return doLote;
        }
        return lista(conn,
                     "SELECT E.DESCRICAO FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO I, KORVA_PEC.ESPECIE_GADO E "
                     "WHERE I.ID_ORDEM_COMPRA_GADO = :O AND E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO "
                     "AND (:I IS NULL OR I.ID_ITEM_ORDEM_COMPRA_GADO = :I) ORDER BY E.DESCRICAO",
                     {{"O", c.arg(0)}, {"I", c.arg(1)}});
    })));
    registerPkgLoteAbateAcerto(r);
}

}  // namespace dbroutines
