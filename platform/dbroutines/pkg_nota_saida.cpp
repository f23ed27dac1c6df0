// KORVA_VEN.PKG_NOTA_SAIDA: the billing of a load's order undone, the work the invoiced-note detail hands
// to the database, and the company's billing date.
// - DATA_FATURAMENTO(company): the company's open billing date of KORVA_FIS.CONTROLE_DATA_FATURAMENTO (a
//   row whose situation is neither 'F' nor 'P' nor empty; the latest when several are open), else null.
// - DESFAZER_FATURAMENTO deletes the notes generated for the order on the load (an outgoing note without a
//   load of its own ships with its order's) (the outgoing notes with
//   their items, taxes and lots, their receivables with their links, and their NF-e with its items and
//   instalments) and returns the order to approved ('A'). A note that is no longer in typing (authorised,
//   in processing, cancelled or denied) stays: the call raises and nothing is deleted.
// - TRIBUTACAO(note) replaces the note's ICMS lines (one per item: base reduced by the item's reduction,
//   the item's rate; rate 0 is an exempt line) and its IPI lines (type 2, for products with TRIBUTA_IPI)
//   by lines computed from the items; amounts rounded to cents half away from zero. Commits.
// - GERA_TITULO(note, agent, species, condition) gives the note one receivable per instalment of the
//   payment condition (one at emission when the condition has none), numbered note + "-" + instalment,
//   due on the emission date plus the instalment's days, on the species' bank, the last taking what the
//   shares leave so that the titles sum to the note's value; each linked to the note and its order. Commits.
// - CALCULA_PESO_B(note) weighs a note of counted items: each item weighs the sum of its production lots'
//   weights, or without lots its quantity times the product's net weight, and the note's net and gross
//   weights are the sums (gross by the product's gross weight when it has one). Commits.
#include <cmath>

#include "platform/db/error.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

void desfazer_faturamento(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const QVariant romaneio = c.arg(0);
    const QVariant pedido = c.arg(1);
    const QString notas =
        "SELECT NS.SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA NS "
        " WHERE NVL(NS.SEQUENCIAL_ROMANEIO, :R) = :R AND NS.SEQUENCIAL_PEDIDO = :P";
    const QString nfe = "SELECT NF.ID_NOTA_FISCAL FROM KORVA_NFE.NOTA_FISCAL NF, KORVA_MAT.NOTA_SAIDA NS "
                        " WHERE NVL(NS.SEQUENCIAL_ROMANEIO, :R) = :R AND NS.SEQUENCIAL_PEDIDO = :P "
                        "   AND NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL";
    const QVariant emitida = conn.scalar(
        "SELECT MIN(NF.NUMERO_DOCUMENTO) FROM KORVA_NFE.NOTA_FISCAL NF WHERE NF.ID_NOTA_FISCAL IN (" + nfe +
            ") AND NVL(NF.SITUACAO, 'D') <> 'D'",
        {{"R", romaneio}, {"P", pedido}});
    if (!emitida.isNull())
        throw db::DatabaseError(
            20001, QStringLiteral("ORA-20001: A nota fiscal %1 não está em digitação: o faturamento não pode ser desfeito!")
                       .arg(emitida.toString()));
    for (const char* filho : {"KORVA_NFE.ITEM_NOTA", "KORVA_NFE.DUPLICATA"})
        conn.execute(QString("DELETE FROM %1 WHERE ID_NOTA_FISCAL IN (%2)").arg(filho, nfe),
                     {{"R", romaneio}, {"P", pedido}});
    conn.execute("DELETE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (" + nfe + ")",
                 {{"R", romaneio}, {"P", pedido}});
    conn.execute("DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT "
                 "R.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE "
                 "R.SEQUENCIAL_NOTA_SAIDA IN (" + notas + "))",
                 {{"R", romaneio}, {"P", pedido}});
    conn.execute("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA IN (" + notas + ")",
                 {{"R", romaneio}, {"P", pedido}});
    conn.execute("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO IN (SELECT I.ID_ITEM_SAIDA_PRODUTO "
                 "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA IN (" + notas + "))",
                 {{"R", romaneio}, {"P", pedido}});
    for (const char* filho : {"KORVA_VEN.ITEM_SAIDA_PRODUTO", "KORVA_FIS.TRIBUTACAO_SAIDA"})
        conn.execute(QString("DELETE FROM %1 WHERE SEQUENCIAL_NOTA_SAIDA IN (%2)").arg(filho, notas),
                     {{"R", romaneio}, {"P", pedido}});
    conn.execute("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE NVL(SEQUENCIAL_ROMANEIO, :R) = :R AND SEQUENCIAL_PEDIDO = :P",
                 {{"R", romaneio}, {"P", pedido}});
    conn.execute("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = :P", {{"P", pedido}});
}

// The item's value as the note's grid shows it: counted items by their quantity, weighed ones by their
// weight (their quantity when they carry no weight), at the net price.
const char* kValorItem =
    "ROUND(CASE WHEN NVL(I.TIPO_UNIDADE_MEDIDA, 'P') = 'U' OR I.PESO IS NULL THEN NVL(I.QUANTIDADE, 0) "
    "ELSE I.PESO END * (NVL(I.VALOR_UNITARIO, 0) - NVL(I.VALOR_UNITARIO, 0) * NVL(I.DESCONTO, 0) / 100), 2)";

double centavos(double v) { return std::round(v * 100 + (v >= 0 ? 1e-7 : -1e-7)) / 100; }

void tributacao(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const QVariant nota = c.arg(0);
    conn.execute("DELETE FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N AND TIPO_IMPOSTO IN (1, 2)",
                 {{"N", nota}});
    const db::ResultSet itens = conn.select(
        QString("SELECT I.CODIGO_NATUREZA_OPERACAO, NVL(I.ALIQUOTA_ICMS, 0), NVL(I.ALIQUOTA_REDUCAO, 0), %1, "
                "NVL(P.TRIBUTA_IPI, 0), NVL(P.ALIQUOTA_IPI, 0) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I LEFT JOIN KORVA_VEN.PRODUTO P "
                "ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE I.SEQUENCIAL_NOTA_SAIDA = :N "
                "ORDER BY I.ID_ITEM_SAIDA_PRODUTO")
            .arg(kValorItem),
        {{"N", nota}});
    auto linha = [&](int tipo, int tributacao, const QVariant& natureza, double base, double aliquota, double valor) {
        conn.execute("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, TIPO_IMPOSTO, CODIGO_TIPO_IMPOSTO, "
                     "TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, "
                     "VALOR_DEBITADO) VALUES (:N, :T, :T, :TT, :NAT, :B, :A, :V, :V)",
                     {{"N", nota}, {"T", tipo}, {"TT", tributacao}, {"NAT", natureza}, {"B", base},
                      {"A", aliquota}, {"V", valor}});
    };
    for (const auto& i : itens.rows) {
        const double valor = i[3].toDouble();
        const double aliquota = i[1].toDouble();
        const double base = aliquota > 0 ? centavos(valor * (1 - i[2].toDouble() / 100)) : 0;
        linha(1, aliquota > 0 ? 1 : 2, i[0], base, aliquota, centavos(base * aliquota / 100));
        if (i[4].toInt() == 1)
            linha(2, 1, i[0], valor, i[5].toDouble(), centavos(valor * i[5].toDouble() / 100));
    }
}

void gera_titulo(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const QVariant nota = c.arg(0);
    const db::ResultSet n = conn.select(
        "SELECT NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO, NVL(VALOR_TOTAL, 0), SEQUENCIAL_PEDIDO "
        "FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N",
        {{"N", nota}});
    if (n.rows.isEmpty()) throw db::DatabaseError(20001, "ORA-20001: Nota de saída não encontrada!");
    const auto& nf = n.rows.first();
    db::ResultSet parcelas = conn.select(
        "SELECT PARCELA, NVL(DIAS, 0), NVL(PERCENTUAL, 0) FROM KORVA_VEN.CONDICAO_PAGAMENTO_PARCELA "
        "WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :C ORDER BY PARCELA",
        {{"C", c.arg(3)}});
    if (parcelas.rows.isEmpty()) parcelas.rows.append({1, 0, 100});
    const double total = nf[4].toDouble();
    double restante = total;
    for (int k = 0; k < parcelas.rows.size(); ++k) {
        const auto& p = parcelas.rows[k];
        const bool ultima = k == parcelas.rows.size() - 1;
        const double valor = ultima ? centavos(restante) : centavos(total * p[2].toDouble() / 100);
        restante -= valor;
        const QVariant titulo = conn.scalar("SELECT KORVA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL");
        conn.execute(
            "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
            "NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, DATA_EMISSAO, DATA_VENCIMENTO, "
            "DATA_VENCIMENTO_ORIGINAL, VALOR, VALOR_PAGO, ID_ESPECIE_COBRANCA, CODIGO_INDICE, ORIGEM, "
            "SEQUENCIAL_NOTA_SAIDA, SITUACAO, TITULO_ADIANTAMENTO, CODIGO_BANCO) VALUES (:T, :E, :E, :NUM, :CLI, :AG, :EMI, "
            ":EMI + :DIAS, :EMI + :DIAS, :V, 0, :ESP, 1, 'F', :N, 'G', 0, (SELECT CODIGO_BANCO FROM "
            "KORVA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ESP))",
            {{"T", titulo}, {"E", nf[1]}, {"NUM", nf[0].toString() + "-" + p[0].toString()}, {"CLI", nf[2]},
             {"AG", c.arg(1)}, {"EMI", nf[3]}, {"DIAS", p[1]}, {"V", valor}, {"ESP", c.arg(2)}, {"N", nota}});
        conn.execute("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                     "SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (:T, :P, :N)",
                     {{"T", titulo}, {"P", nf[5]}, {"N", nota}});
    }
}

void calcula_peso_b(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const QVariant nota = c.arg(0);
    // Each item by itself: an item in production lots weighs its lots, any other its quantity times the
    // product's net weight.
    const db::ResultSet itens = conn.select(
        "SELECT I.ID_ITEM_SAIDA_PRODUTO, NVL(I.QUANTIDADE, 0) * NVL(P.PESO_LIQUIDO, 0),\n"
        "       (SELECT SUM(NVL(L.PESO, 0)) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE L\n"
        "         WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)\n"
        "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I LEFT JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :N",
        {{"N", nota}});
    for (const auto& r : itens.rows)
        conn.execute("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET PESO = :P WHERE ID_ITEM_SAIDA_PRODUTO = :I",
                     {{"P", r.value(2).isNull() ? r.value(1) : r.value(2)}, {"I", r.value(0)}});
    conn.execute("UPDATE KORVA_MAT.NOTA_SAIDA SET PESO_LIQUIDO = (SELECT NVL(SUM(I.PESO), 0) FROM "
                 "KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :N), PESO_BRUTO = (SELECT "
                 "NVL(SUM(NVL(I.QUANTIDADE, 0) * NVL(P.PESO_BRUTO, NVL(P.PESO_LIQUIDO, 0))), 0) FROM "
                 "KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_VEN.PRODUTO P WHERE I.SEQUENCIAL_NOTA_SAIDA = :N AND "
                 "P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO) WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                 {{"N", nota}});
}

}  // namespace

void registerPkgNotaSaida(db::RoutineRegistry& r) {
    r.add(onlyReads(function("KORVA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", 1, 1,
                   [](RoutineCall& c) -> QVariant {
                       return c.connection().scalar(
                           "SELECT MAX(DATA_FATURAMENTO) FROM KORVA_FIS.CONTROLE_DATA_FATURAMENTO "
                           " WHERE CODIGO_EMPRESA = :E AND NVL(SITUACAO, 'F') NOT IN ('F', 'P')",
                           {{"E", c.arg(0)}});
                   },
                   {"P_CODIGO_EMPRESA"})));
    r.add(procedure("KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO", {"SEQ_ROMANEIO", "SEQUENCIAL_PEDIDO"},
                    desfazer_faturamento));
    r.add(procedure("KORVA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO", {"SEQUENCIAL_NOTA_SAIDA"}, tributacao, true));
    r.add(procedure("KORVA_VEN.PKG_NOTA_SAIDA.GERA_TITULO",
                    {"SEQUENCIAL_NOTA_SAIDA", "AGENTE", "ESPECIE", "CONDICAO"}, gera_titulo, true));
    r.add(procedure("KORVA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B", {"SEQUENCIAL"}, calcula_peso_b, true));
}

}  // namespace dbroutines
