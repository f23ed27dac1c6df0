// Loads and their shipping stock:
// - KORVA_VEN.PKG_ROMANEIO.CONCATENA_AGENTE (load): the distinct representatives of the load's orders
//   (trade name, else company name), in code order, joined by ", "; empty for none.
// - KORVA_VEN.PKG_ROMANEIO.CONCATENA_OBSERVACAO_TODAS (load): the load's observations and then each order's
//   non-empty observation ("Pedido n: text"), joined by " / ".
// - KORVA_FIN.PKG_CLIENTE.SIF_BLOQUEADO (customer, product line): the inspection numbers the customer
//   refuses for the line, in order, joined by ","; '0' when none.
// - KORVA_VEN.CALCULA_ESTOQUE_EMBARQUE (company, first date, last date, order, product): refills the three
//   allocation tables for the unshipped items of the company's loads dated in the period (order and product
//   0: all): the units each order and product asks for, the free stock boxes given to the orders by loading
//   order, oldest production first, one box per unit, and the units the customer would refuse (a box older
//   than the line's production limit, or of a refused S.I.F.).
// - KORVA_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA (load): the boxes of the load per product, production and
//   validity date, with their count and weight: the boxes picked for its items and the stock boxes the
//   allocation gave its orders.
#include <QDate>
#include <QHash>
#include <cmath>

#include "platform/db/connection.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

QVariant concatena_agente(RoutineCall& c) {
    const db::ResultSet r = c.connection().select(
        "SELECT DISTINCT R.CODIGO_REPRESENTANTE, NVL(R.NOME_FANTASIA, R.RAZAO_SOCIAL) NOME\n"
        "  FROM KORVA_VEN.PEDIDO P JOIN KORVA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :R ORDER BY 1",
        {{"R", c.arg(0)}});
    QStringList nomes;
    for (const auto& row : r.rows) nomes << row[1].toString();
    return nomes.join(", ");
}

QVariant concatena_observacao_todas(RoutineCall& c) {
    QStringList partes;
    const QString romaneio =
        c.connection().scalar("SELECT OBSERVACOES FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R", {{"R", c.arg(0)}})
            .toString()
            .trimmed();
    if (!romaneio.isEmpty()) partes << romaneio;
    const db::ResultSet r = c.connection().select(
        "SELECT NVL(NUMERO_PEDIDO, SEQUENCIAL_PEDIDO), OBSERVACAO FROM KORVA_VEN.PEDIDO\n"
        " WHERE SEQUENCIAL_ROMANEIO = :R AND TRIM(OBSERVACAO) IS NOT NULL ORDER BY SEQUENCIAL_PEDIDO",
        {{"R", c.arg(0)}});
    for (const auto& row : r.rows) partes << "Pedido " + row[0].toString() + ": " + row[1].toString().trimmed();
    return partes.join(" / ");
}

QVariant sif_bloqueado(RoutineCall& c) {
    const db::ResultSet r = c.connection().select(
        "SELECT CODIGO_SIF FROM KORVA_FIN.CLIENTE_SIF_BLOQUEADO WHERE CODIGO_CLIENTE = :C AND SEQUENCIAL_LINHA = :L\n"
        "   AND CODIGO_SIF IS NOT NULL ORDER BY CODIGO_SIF",
        {{"C", c.arg(0)}, {"L", c.arg(1)}});
    QStringList sifs;
    for (const auto& row : r.rows) sifs << row[0].toString();
    return sifs.isEmpty() ? QStringLiteral("0") : sifs.join(",");
}

void calcula_estoque_embarque(RoutineCall& c) {
    db::Connection& conn = c.connection();
    for (const char* t : {"KORVA_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP", "KORVA_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP",
                          "KORVA_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP"})
        conn.execute(QString("DELETE FROM ") + t, {});
    // What each unshipped order asks for, in loading order.
    const db::ResultSet pedidos = conn.select(
        "SELECT P.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO, P.CODIGO_CLIENTE, PR.SEQUENCIAL_LINHA,\n"
        "       SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN\n"
        "                CASE WHEN NVL(PR.PESO_LIQUIDO, 0) = 0 THEN 0 ELSE ROUND(I.QUANTIDADE / PR.PESO_LIQUIDO, 2) END\n"
        "           ELSE NVL(I.QUANTIDADE, 0) END) QUANTIDADE,\n"
        "       MIN(NVL(P.ORDEM_CARREGAMENTO, 0)) ORDEM\n"
        "  FROM KORVA_VEN.PEDIDO P\n"
        "  JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
        "  JOIN KORVA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "  JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE P.CODIGO_EMPRESA = :E AND P.SITUACAO NOT IN ('E', 'C') AND I.ROTULO IS NULL\n"
        "   AND NVL(I.EXPEDIDO, 0) = 0\n"
        "   AND TRUNC(NVL(R.DATA, R.DATA_ROMANEIO)) BETWEEN TRUNC(:DI) AND TRUNC(:DF)\n"
        "   AND (NVL(:PED, 0) = 0 OR P.SEQUENCIAL_PEDIDO = :PED) AND (NVL(:PROD, 0) = 0 OR I.SEQUENCIAL_PRODUTO = :PROD)\n"
        " GROUP BY P.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO, P.CODIGO_CLIENTE, PR.SEQUENCIAL_LINHA\n"
        " ORDER BY ORDEM, P.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO",
        {{"E", c.arg(0)}, {"DI", c.arg(1)}, {"DF", c.arg(2)}, {"PED", c.arg(3)}, {"PROD", c.arg(4)}});
    // The free boxes of each product, oldest production first, taken as the orders come.
    QHash<QString, db::ResultSet> estoque;
    QHash<QString, int> proxima;
    for (const auto& p : pedidos.rows) {
        const QVariant pedido = p[0], produto = p[1];
        conn.execute("INSERT INTO KORVA_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP (SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE)\n"
                     " VALUES (:P, :PR, :Q)",
                     {{"P", pedido}, {"PR", produto}, {"Q", p[4]}});
        const QString chave = produto.toString();
        if (!estoque.contains(chave))
            estoque.insert(chave, conn.select(
                                      "SELECT LE.ID_LOTE_ENTRADA, LE.DATA_PRODUCAO, LE.DATA_VALIDADE, LE.PESO, LE.CODIGO_SIF\n"
                                      "  FROM KORVA_PCP.LOTE_ENTRADA LE\n"
                                      " WHERE LE.SEQUENCIAL_PRODUTO = :PR AND LE.ID_ITEM_PEDIDO_LOTE IS NULL\n"
                                      "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO_LOTE IPL\n"
                                      "                    WHERE IPL.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)\n"
                                      " ORDER BY LE.DATA_PRODUCAO, LE.ID_LOTE_ENTRADA",
                                      {{"PR", produto}}));
        const db::ResultSet& caixas = estoque[chave];
        const int limite = conn.scalar("SELECT NVL(MAX(LIMITE_DATA_PRODUCAO), 0) FROM KORVA_VEN.LINHA_CLIENTE\n"
                                       " WHERE CODIGO_CLIENTE = :C AND SEQUENCIAL_LINHA = :L",
                                       {{"C", p[2]}, {"L", p[3]}})
                               .toInt();
        const QStringList bloqueados =
            conn.scalar("SELECT KORVA_FIN.PKG_CLIENTE.SIF_BLOQUEADO(:C, :L) FROM DUAL", {{"C", p[2]}, {"L", p[3]}})
                .toString()
                .split(',');
        const double hoje = conn.scalar("SELECT TRUNC(SYSDATE) FROM DUAL").toDouble();
        int restritas = 0;
        int& i = proxima[chave];
        for (int pedidas = int(std::ceil(p[4].toDouble())); pedidas > 0 && i < caixas.rows.size(); --pedidas, ++i) {
            const auto& cx = caixas.rows[i];
            const bool velha = limite > 0 && !cx[1].isNull() && cx[1].toDouble() < hoje - limite;
            const bool sif = !cx[4].isNull() && bloqueados.contains(cx[4].toString().trimmed());
            const int restricao = (velha || sif) ? 1 : 0;
            restritas += restricao;
            conn.execute("INSERT INTO KORVA_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP (SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,\n"
                         " ID_LOTE_ENTRADA, DATA_PRODUCAO, DATA_VALIDADE, PESO, RESTRICAO) VALUES (:P, :PR, :L, :DP, :DV, :PS, :R)",
                         {{"P", pedido}, {"PR", produto}, {"L", cx[0]}, {"DP", cx[1]}, {"DV", cx[2]}, {"PS", cx[3]},
                          {"R", restricao}});
        }
        if (restritas > 0)
            conn.execute("INSERT INTO KORVA_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP (SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,\n"
                         " QUANTIDADE_RESTRICAO) VALUES (:P, :PR, :Q)",
                         {{"P", pedido}, {"PR", produto}, {"Q", restritas}});
    }
}

db::ResultSet ppl_caixa_expedida(RoutineCall& c) {
    db::ResultSet r = c.connection().select(
        "SELECT PR.CODIGO_PRODUTO, X.DATA_PRODUCAO, COUNT(*) TOTAL_CAIXAS, SUM(NVL(X.PESO, 0)) PESO_DATA_PRODUCAO,\n"
        "       X.DATA_VALIDADE\n"
        "  FROM (SELECT IPL.SEQUENCIAL_PRODUTO, LE.DATA_PRODUCAO, LE.DATA_VALIDADE, NVL(IPL.PESO, LE.PESO) PESO\n"
        "          FROM KORVA_VEN.ITEM_PEDIDO_LOTE IPL\n"
        "          JOIN KORVA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = IPL.ID_LOTE_ENTRADA\n"
        "          JOIN KORVA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO\n"
        "          JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
        "         WHERE P.SEQUENCIAL_ROMANEIO = :R\n"
        "        UNION ALL\n"
        "        SELECT A.SEQUENCIAL_PRODUTO, A.DATA_PRODUCAO, A.DATA_VALIDADE, A.PESO\n"
        "          FROM KORVA_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP A\n"
        "          JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = A.SEQUENCIAL_PEDIDO\n"
        "         WHERE P.SEQUENCIAL_ROMANEIO = :R) X\n"
        "  JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO\n"
        " GROUP BY PR.CODIGO_PRODUTO, X.DATA_PRODUCAO, X.DATA_VALIDADE\n"
        " ORDER BY PR.CODIGO_PRODUTO, X.DATA_PRODUCAO",
        {{"R", c.arg(0)}});
    // The dates come out of a union: give the columns their types back.
    for (auto& col : r.columns)
        if (col.name == "DATA_PRODUCAO" || col.name == "DATA_VALIDADE") {
            col.declType = "DATE";
            col.type = db::FieldType::Date;
        }
    return r;
}

}  // namespace

void registerPkgRomaneio(db::RoutineRegistry& r) {
    r.add(onlyReads(function("KORVA_VEN.PKG_ROMANEIO.CONCATENA_AGENTE", 1, 1, concatena_agente, {"P_SEQUENCIAL_ROMANEIO"})));
    r.add(onlyReads(function("KORVA_VEN.PKG_ROMANEIO.CONCATENA_OBSERVACAO_TODAS", 1, 1, concatena_observacao_todas,
                   {"P_SEQUENCIAL_ROMANEIO"})));
    r.add(onlyReads(function("KORVA_FIN.PKG_CLIENTE.SIF_BLOQUEADO", 2, 2, sif_bloqueado, {"P_CODIGO_CLIENTE", "P_SEQUENCIAL_LINHA"})));
    r.add(procedure("KORVA_VEN.CALCULA_ESTOQUE_EMBARQUE",
                    {"P_CODIGO_EMPRESA", "P_DATA_INICIAL", "P_DATA_FINAL", "P_SEQUENCIAL_PEDIDO", "P_SEQUENCIAL_PRODUTO"},
                    calcula_estoque_embarque));
    db::Routine ppl;
    ppl.name = "KORVA_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA";
    ppl.kind = db::Routine::Kind::TableFunction;
    ppl.minArgs = 1;
    ppl.maxArgs = 1;
    ppl.params = {"P_SEQUENCIAL_ROMANEIO"};
    ppl.tableFn = ppl_caixa_expedida;
    r.add(onlyReads(std::move(ppl)));
}

}  // namespace dbroutines
