// The sales-return and price-table routines, each the least that keeps its callers' reading true on the
// tables named:
// - KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO: writes the return row (DEVOLUCAO_PEDIDO) of an order and
//   gives its id out; an order that does not exist is refused.
// - KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO: on the returned order's item of the product, adds the
//   returned quantity and sets the discount, reason and return letter; writes one return-item row. A product
//   the order does not hold is refused.
// - KORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO: one row of the product's prices in the table
//   (ITEM_PRECO): floor (PRECO_MINIMO, else PRECO), promotional, released and negotiated minimum weight, and,
//   when the table has a base table, that base table's id, number and the product's price in it (the product
//   column empty when the base table does not list it). No row for a product the table does not list.
// - KORVA_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA: the product's price (PRECO) in the table.
// - KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO: what a post-dated cheque still owes at the date (today when none):
//   its value less what was paid, nothing once it was settled on or before the date.
// - KORVA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES: the value of the client's open orders in the company (not
//   cancelled, not invoiced), the given order left out; boxes count by the product's net weight.
#include "platform/db/row_store.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

void inclui_devolucao(RoutineCall& c) {
    db::Connection& conn = c.connection();
    if (conn.scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", {{"P", c.arg(0)}}).toInt() == 0)
        throw db::DatabaseError(20001, "ORA-20001: Pedido " + c.text(0) + " não encontrado para a devolução.");
    const QVariant id = conn.scalar("SELECT KORVA_VEN.SQ_DEVOLUCAO_PEDIDO.NEXTVAL FROM DUAL");
    conn.execute("INSERT INTO KORVA_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA,\n"
                 "  CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO, SEQUENCIAL_PEDIDO_ABATIMENTO, USUARIO, DATA_DEVOLUCAO)\n"
                 " VALUES (:ID, :P, :N, :M, :T, :A, USER, SYSDATE)",
                 {{"ID", id}, {"P", c.arg(0)}, {"N", c.arg(1)}, {"M", c.arg(2)}, {"T", c.arg(3)}, {"A", c.arg(4)}});
    c.setOut(5, id);
}

void atualiza_pedido(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const QVariant item = conn.scalar("SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM KORVA_VEN.ITEM_PEDIDO\n"
                                      " WHERE SEQUENCIAL_PEDIDO = :P AND SEQUENCIAL_PRODUTO = :PR",
                                      {{"P", c.arg(1)}, {"PR", c.arg(3)}});
    if (item.isNull())
        throw db::DatabaseError(20002, "ORA-20002: Produto " + c.text(3) + " não pertence ao pedido " + c.text(1) + ".");
    conn.execute("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = NVL(QUANTIDADE_DEVOLVIDA, 0) + NVL(:Q, 0),\n"
                 "  DESCONTO = :D, MOTIVO_DEVOLUCAO = :M, TIPO_DEVOLUCAO = :T WHERE SEQUENCIAL_ITEM_PEDIDO = :I",
                 {{"Q", c.arg(6)}, {"D", c.arg(5)}, {"M", c.arg(2)}, {"T", c.arg(4)}, {"I", item}});
    conn.execute("INSERT INTO KORVA_VEN.ITEM_DEVOLUCAO_PEDIDO (ID_ITEM_DEVOLUCAO_PEDIDO, ID_DEVOLUCAO_PEDIDO,\n"
                 "  SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE_DEVOLVIDA, DESCONTO, CODIGO_MOTIVO_DEVOLUCAO,\n"
                 "  TIPO_DEVOLUCAO, SEQUENCIAL_PEDIDO_ABATIMENTO)\n"
                 " VALUES (KORVA_VEN.SQ_ITEM_DEVOLUCAO_PEDIDO.NEXTVAL, :ID, :I, :PR, :Q, :D, :M, :T, :A)",
                 {{"ID", c.arg(0)}, {"I", item}, {"PR", c.arg(3)}, {"Q", c.arg(6)}, {"D", c.arg(5)}, {"M", c.arg(2)},
                  {"T", c.arg(4)}, {"A", c.arg(7)}});
}

db::ResultSet ppl_tabela_preco(RoutineCall& c) {
    db::ResultSet out;
    for (const char* n : {"PRECO_MINIMO", "TABELA_PRECO_BASE", "SEQUENCIAL_PRODUTO_BASE", "NUMERO_TABELA_BASE",
                          "PRECO_BASE", "PRECO_LIBERADO", "PRECO_PROMOCAO", "PESO_MINIMO_NEGOCIADO"})
        out.columns.push_back(db::Column{n, "NUMBER", db::FieldType::Float});
    const db::ResultSet r = c.connection().select(
        "SELECT NVL(I.PRECO_MINIMO, I.PRECO), NVL(T.SEQUENCIAL_TABELA_BASE, 0), B.SEQUENCIAL_PRODUTO, TB.NUMERO_TABELA,\n"
        "       B.PRECO, I.PRECO_LIBERADO, I.PRECO_PROMOCAO, I.PESO_MINIMO_NEGOCIADO\n"
        "  FROM KORVA_VEN.ITEM_PRECO I JOIN KORVA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = I.SEQUENCIAL_TABELA_PRECO\n"
        "  LEFT JOIN KORVA_VEN.TABELA_PRECO TB ON TB.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_BASE\n"
        "  LEFT JOIN KORVA_VEN.ITEM_PRECO B ON B.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_BASE\n"
        "       AND B.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE I.SEQUENCIAL_TABELA_PRECO = :T AND I.SEQUENCIAL_PRODUTO = :P",
        {{"T", c.arg(0)}, {"P", c.arg(1)}});
    if (!r.rows.isEmpty()) out.rows.push_back(r.rows.first());
    return out;
}

QVariant valor_unitario_tabela(RoutineCall& c) {
    return c.connection().scalar("SELECT PRECO FROM KORVA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :T\n"
                                 " AND SEQUENCIAL_PRODUTO = :P",
                                 {{"T", c.arg(0)}, {"P", c.arg(1)}});
}

QVariant valor_aberto_cheque(RoutineCall& c) {
    return c.connection().scalar(
        "SELECT CASE WHEN DATA_BAIXA IS NOT NULL AND TRUNC(DATA_BAIXA) <= TRUNC(NVL(:D, SYSDATE)) THEN 0\n"
        "            ELSE NVL(VALOR, 0) - NVL(VALOR_PAGO, 0) END\n"
        "  FROM KORVA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :C",
        {{"C", c.arg(0)}, {"D", c.arg(1)}});
}

QVariant pedidos_pendentes(RoutineCall& c) {
    return c.connection().scalar(
        "SELECT NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * NVL(PR.PESO_LIQUIDO, 0) * I.VALOR_UNITARIO\n"
        "                    ELSE I.QUANTIDADE * I.VALOR_UNITARIO END), 0)\n"
        "  FROM KORVA_VEN.PEDIDO P JOIN KORVA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "  JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE P.CODIGO_CLIENTE = :C AND P.CODIGO_EMPRESA = :E AND P.SEQUENCIAL_PEDIDO <> NVL(:P, -1)\n"
        "   AND NVL(P.SITUACAO, 'A') NOT IN ('C', 'F', 'FA')\n"
        "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)",
        {{"C", c.arg(0)}, {"E", c.arg(1)}, {"P", c.arg(2)}});
}

}  // namespace

void registerPkgDevolucaoPedido(db::RoutineRegistry& r) {
    r.add(procedure("KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO",
                    {"P_SEQUENCIAL_PEDIDO", "P_SEQUENCIAL_NOTA_SAIDA", "P_CODIGO_MOTIVO_DEVOLUCAO", "P_TIPO_DEVOLUCAO",
                     "P_SEQUENCIAL_PEDIDO_ABATIMENTO", "P_ID_DEVOLUCAO_PEDIDO"},
                    inclui_devolucao));
    r.add(procedure("KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO",
                    {"ID_DEVOLUCAO_PEDIDO", "SEQUENCIAL_PEDIDO", "CODIGO_MOTIVO_DEVOLUCAO", "SEQUENCIAL_PRODUTO",
                     "TIPO_DEVOLUCAO", "DESCONTO", "QUANTIDADE_DEVOLVIDA", "SEQUENCIAL_PEDIDO_ABATIMENTO"},
                    atualiza_pedido));
    db::Routine ppl;
    ppl.name = "KORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO";
    ppl.kind = db::Routine::Kind::TableFunction;
    ppl.minArgs = 12;
    ppl.maxArgs = 12;
    ppl.params = {"SEQ_TABELA_PRECO", "SEQ_PRODUTO", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "SEQ_CONDICAO_PAGAMENTO", "DATA",
                  "SEQUENCIAL_LINHA", "SEQUENCIAL_REGIAO_VENDA", "CODIGO_REPRESENTANTE", "SEQ_ESPECIE_COBRANCA",
                  "ID_SECAO_COMERCIAL", "PESO"};
    ppl.tableFn = ppl_tabela_preco;
    r.add(onlyReads(std::move(ppl)));
    r.add(onlyReads(function("KORVA_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA", 6, 6, valor_unitario_tabela,
                   {"P_SEQUENCIAL_TABELA_PRECO", "P_SEQUENCIAL_PRODUTO", "P_SEQUENCIAL_LINHA",
                    "P_SEQUENCIAL_CONDICAO_PAGAMENTO", "P_CODIGO_CLIENTE", "P_SEQUENCIAL_REGIAO_VENDA"})));
    r.add(onlyReads(function("KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO", 1, 2, valor_aberto_cheque, {"P_SEQUENCIAL_CHEQUE_PRE", "P_DATA"})));
    r.add(onlyReads(function("KORVA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES", 3, 3, pedidos_pendentes,
                   {"P_CODIGO_CLIENTE", "P_CODIGO_EMPRESA", "P_SEQUENCIAL_PEDIDO"})));
}

}  // namespace dbroutines
