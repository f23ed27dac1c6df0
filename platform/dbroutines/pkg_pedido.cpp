// KORVA_VEN.PKG_PEDIDO: what the card checkout asks of sales orders. No rule is given for these routines
// beyond what their callers rely on, so each does the least that keeps that true:
// - ATUALIZA_PERC_PRE_AUTORIZACAO copies the surcharge of the order's charging species onto the order;
// - BUSCA_VALOR_PRE_AUTORIZACAO is the order's item value raised by that surcharge (null without items);
// - INSERIR_NOTIFICACAO_LINK_PGTO queues the order's payment link for sending to the customer;
// - CANCELAR_NOTA_SAIDA(order, note, reprint) cancels the note ('C'); with reprint 1 it prepares the note
//   for printing again: a copy in situation 'G' under the next number of the company, species and series,
//   with the items, their weighings and the tax lines, to which the note's receivables move. No commit:
//   the caller's transaction holds the work.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

// Each item is priced by weight, or by quantity when the weight is null or zero. MAX merely lets
// the order's single surcharge stand beside the SUM. Items of 10.00 x 25 kg and 5.00 x 4 units
// make 270.00, and a surcharge of 3 gives 278.10. With no items the SUM is NULL and the result
// stays null.
QVariant busca_valor_pre_autorizacao(RoutineCall& c) {
    const QVariant total = c.connection().scalar(
        "SELECT ROUND(SUM(NVL(I.VALOR_UNITARIO, 0) * NVL(NULLIF(I.QUANTIDADE_PESO, 0), NVL(I.QUANTIDADE, 0)))"
        "       * (1 + NVL(MAX(P.PERC_PRE_AUTORIZACAO), 0) / 100.0), 2) "
        "FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I "
        "WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
        {{"PEDIDO", c.arg(0)}});
    return total;
}

// Has to run before BUSCA_VALOR_PRE_AUTORIZACAO when the species has changed, since that function
// reads the copy on the order. An order whose species is not found gets a NULL surcharge, which
// the function counts as 0.
void atualiza_perc_pre_autorizacao(RoutineCall& c) {
    c.connection().execute(
        "UPDATE KORVA_VEN.PEDIDO SET PERC_PRE_AUTORIZACAO = "
        "  (SELECT E.PREC_ACRESC_PRE_AUTORIZADO FROM KORVA_FIN.ESPECIE_COBRANCA E, KORVA_VEN.PEDIDO P "
        "    WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA) "
        "WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
        {{"PEDIDO", c.arg(0)}});
}

// The row starts with ENVIADO 'N'. An order without a link selects nothing, so nothing is queued
// and no error is raised.
void inserir_notificacao_link_pgto(RoutineCall& c) {
    c.connection().execute(
        "INSERT INTO KORVA_VEN.NOTIFICACAO_LINK_PGTO (SEQUENCIAL_PEDIDO, URL_LINK, DATA, ENVIADO) "
        "SELECT SEQUENCIAL_PEDIDO, URL_LINK, SYSDATE, 'N' FROM KORVA_VEN.PEDIDO "
        "WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND URL_LINK IS NOT NULL",
        {{"PEDIDO", c.arg(0)}});
}

void cancelar_nota_saida(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const QVariant nota = c.arg(1);
    conn.execute("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}});
    // A plain cancellation ends here, and the receivables stay with the cancelled note.
    if (c.number(2) != 1) return;
    const QVariant nova = conn.scalar("SELECT KORVA_MAT.SQ_NOTA_SAIDA.NEXTVAL FROM DUAL");
    // The highest number is taken among all notes of the group, cancelled ones included, so 118
    // and 120 lead to 121. The NVL to a space lets notes with a blank species or series match each
    // other, which NULL = NULL would not.
    const QVariant numero = conn.scalar(
        "SELECT NVL(MAX(O.NOTA_SAIDA), 0) + 1 FROM KORVA_MAT.NOTA_SAIDA O, KORVA_MAT.NOTA_SAIDA N "
        "WHERE N.SEQUENCIAL_NOTA_SAIDA = :N AND O.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
        "AND NVL(O.ESPECIE, ' ') = NVL(N.ESPECIE, ' ') AND NVL(O.SERIE, ' ') = NVL(N.SERIE, ' ')",
        {{"N", nota}});
    // Fetches no rows, just the column names, so the copy follows the table when columns are added
    // to it.
    const db::ResultSet colunas = conn.select("SELECT * FROM KORVA_MAT.NOTA_SAIDA WHERE 1 = 0");
    QStringList lista;
    for (const auto& col : colunas.columns) lista << col.name;
    // Both lists run in parallel: a position in valores supplies the column at the same position
    // in lista. Columns not replaced below are copied by name.
    QStringList valores = lista;
    for (QString& v : valores) {
        if (v.compare("SEQUENCIAL_NOTA_SAIDA", Qt::CaseInsensitive) == 0) v = ":NOVA";
        else if (v.compare("NOTA_SAIDA", Qt::CaseInsensitive) == 0) v = ":NUMERO";
        else if (v.compare("SITUACAO", Qt::CaseInsensitive) == 0) v = "'G'";
        else if (v.compare("ID_NOTA_FISCAL", Qt::CaseInsensitive) == 0) v = "NULL";
    }
    conn.execute(QString("INSERT INTO KORVA_MAT.NOTA_SAIDA (%1) SELECT %2 FROM KORVA_MAT.NOTA_SAIDA WHERE "
                         "SEQUENCIAL_NOTA_SAIDA = :N")
                     .arg(lista.join(", "), valores.join(", ")),
                 {{"N", nota}, {"NOVA", nova}, {"NUMERO", numero}});
    const db::ResultSet itens = conn.select(
        "SELECT ID_ITEM_SAIDA_PRODUTO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}});
    const db::ResultSet colunasItem = conn.select("SELECT * FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE 1 = 0");
    // The same pairing for the items, built once and reused for each. Only the item's own key and
    // its note change.
    QStringList listaItem, valoresItem;
    for (const auto& col : colunasItem.columns) {
        listaItem << col.name;
        if (col.name.compare("ID_ITEM_SAIDA_PRODUTO", Qt::CaseInsensitive) == 0) valoresItem << ":NOVO";
        else if (col.name.compare("SEQUENCIAL_NOTA_SAIDA", Qt::CaseInsensitive) == 0) valoresItem << ":NOVA";
        else valoresItem << col.name;
    }
    for (const auto& item : itens.rows) {
        // The key is drawn beforehand because the weighings copied next must point to the new
        // item.
        const QVariant novo = conn.scalar("SELECT KORVA_VEN.SQ_ITEM_SAIDA_PRODUTO.NEXTVAL FROM DUAL");
        conn.execute(QString("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (%1) SELECT %2 FROM "
                             "KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = :I")
                         .arg(listaItem.join(", "), valoresItem.join(", ")),
                     {{"I", item[0]}, {"NOVO", novo}, {"NOVA", nova}});
        // Here the columns are written out, so one added to this table has to be added to both
        // halves by hand. Each weighing draws its own key from the sequence.
        conn.execute("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, "
                     "ID_LOTE, LOTE, QUANTIDADE, PESO, NUMERO_CAIXA, DATA_PRODUCAO) SELECT "
                     "KORVA_VEN.SQ_ITEM_SAIDA_PRODUTO_LOTE.NEXTVAL, :NOVO, ID_LOTE, LOTE, QUANTIDADE, PESO, "
                     "NUMERO_CAIXA, DATA_PRODUCAO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = :I",
                     {{"I", item[0]}, {"NOVO", novo}});
    }
    // Tax lines hang on the note's key alone, so one statement copies them all. This column list
    // is also kept by hand.
    conn.execute("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, TIPO_IMPOSTO, ESPECIE_IMPOSTO, "
                 "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, VALOR_DEBITADO, OBSERVACOES, CODIGO_TIPO_IMPOSTO, "
                 "IMPOSTO_DEBITADO, TIPO_TRIBUTACAO) SELECT :NOVA, TIPO_IMPOSTO, ESPECIE_IMPOSTO, "
                 "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, VALOR_DEBITADO, OBSERVACOES, CODIGO_TIPO_IMPOSTO, "
                 "IMPOSTO_DEBITADO, TIPO_TRIBUTACAO FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                 {{"N", nota}, {"NOVA", nova}});
    // The links to receivables, and then the receivables themselves, are moved and not copied, so
    // the debt is not doubled. Afterwards the cancelled note has none.
    conn.execute("UPDATE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = :NOVA "
                 "WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                 {{"N", nota}, {"NOVA", nova}});
    conn.execute("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = :NOVA WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                 {{"N", nota}, {"NOVA", nova}});
}

}  // namespace

void registerPkgPedido(db::RoutineRegistry& r) {
    r.add(onlyReads(function("KORVA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO", 1, 1, busca_valor_pre_autorizacao,
                   {"P_SEQUENCIAL_PEDIDO"})));
    // The handler reads the note as argument 1 and the reprint flag as argument 2, so this order
    // of names must not change.
    r.add(procedure("KORVA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA",
                    {"SEQUENCIAL_PEDIDO", "SEQUENCIAL_NOTA_SAIDA", "REIMPRIMIR_NOTA"}, cancelar_nota_saida));
    r.add(procedure("KORVA_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO", {"P_SEQUENCIAL_PEDIDO"},
                    atualiza_perc_pre_autorizacao));
    r.add(procedure("KORVA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO", {"P_SEQUENCIAL_PEDIDO"},
                    inserir_notificacao_link_pgto));
}

}  // namespace dbroutines
