// The packages the outgoing-notes list and note detail call, each doing the least its callers rely on:
// - KORVA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_RESUMIDA(note): replaces the note's lines generated from
//   its items (ORIGEM 'R') by one line per nature of operation, tax and rate of the items of sale, service
//   items and returned items of the note: ICMS (type 1; taxed with a rate, "Outras" without), IPI (type 2,
//   items with IPI) and ICMS ST (type 1, taxation "Substituição", items with ST); base and tax at cents
//   (SQL ROUND). Lines typed by hand stay. Commits.
// - KORVA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA(note): rewrites the note's divergences: no addressee, no item,
//   an item without nature of operation, and ICMS of the tax lines that does not add up to the items'. The
//   commit is the caller's.
// - KORVA_MAT.PKG_NOTA_ENTRADA.CALCULOICMS(...): the ICMS of one item. Base = goods − discount + freight +
//   expenses (+ IPI when the transfer flag is not set), less the reduction percentage; value = base × rate /
//   100, unrounded. Both only when asked for (p_atualiza_base, p_atualiza_valor_imposto = 1); an item whose
//   taxation type is not 1 gets 0 base and 0 value. The other in/out values come back as given.
// - KORVA_FIS.PKG_INTEGRACAO_CONTABIL.ID_CONTA(commitment, company): the ledger account of the commitment
//   (KORVA_FIS.CONTA_CONTABIL whose CONTA is the commitment's code) of the company, else of any company;
//   null when none.
#include "platform/db/error.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

void geraTributacaoResumida(RoutineCall& c) {
    db::Connection& k = c.connection();
    const QVariant nota = c.arg(0);
    k.execute("DELETE FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N AND ORIGEM = 'R'", {{"N", nota}});
    // The three kinds of item of a note, with the same value columns.
    const QString itens =
        "SELECT CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS_NFE, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, ALIQUOTA_IPI_NFE,\n"
        "       BASE_CALCULO_IPI, VALOR_IPI_NFE, ALIQUOTA_ICMS_ST, BASE_CALCULO_ICMS_ST, VALOR_ICMS_ST,\n"
        "       TOTAL_ITEM AS VALOR_ITEM\n"
        "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :N\n"
        "UNION ALL\n"
        "SELECT CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS_NFE, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, ALIQUOTA_IPI_NFE,\n"
        "       BASE_CALCULO_IPI, VALOR_IPI_NFE, ALIQUOTA_ICMS_ST, BASE_CALCULO_ICMS_ST, VALOR_ICMS_ST, VALOR_TOTAL\n"
        "  FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :N\n"
        "UNION ALL\n"
        "SELECT NVL(CODIGO_NATUREZA_DEVOLUCAO, CODIGO_NATUREZA_OPERACAO), ALIQUOTA_ICMS_NFE, BASE_CALCULO_ICMS,\n"
        "       VALOR_ICMS_NFE, ALIQUOTA_IPI_NFE, BASE_CALCULO_IPI, VALOR_IPI_NFE, ALIQUOTA_ICMS_ST,\n"
        "       BASE_CALCULO_ICMS_ST, VALOR_ICMS_ST, VALOR_TOTAL\n"
        "  FROM KORVA_MAT.V_ITEM_NOTA_DEVOLUCAO WHERE SEQUENCIAL_NOTA_SAIDA = :N";
    struct Linha {
        int imposto;
        const char *aliquota, *base, *valor, *filtro, *tributacao;
    } linhas[] = {
        {1, "NVL(ALIQUOTA_ICMS_NFE, 0)", "NVL(BASE_CALCULO_ICMS, NVL(VALOR_ITEM, 0))", "NVL(VALOR_ICMS_NFE, 0)", "1 = 1",
         "CASE WHEN NVL(ALIQUOTA_ICMS_NFE, 0) > 0 THEN 1 ELSE 3 END"},
        {2, "NVL(ALIQUOTA_IPI_NFE, 0)", "NVL(BASE_CALCULO_IPI, NVL(VALOR_ITEM, 0))", "NVL(VALOR_IPI_NFE, 0)",
         "NVL(VALOR_IPI_NFE, 0) > 0", "1"},
        {1, "NVL(ALIQUOTA_ICMS_ST, 0)", "NVL(BASE_CALCULO_ICMS_ST, 0)", "NVL(VALOR_ICMS_ST, 0)", "NVL(VALOR_ICMS_ST, 0) > 0",
         "5"}};
    for (const Linha& l : linhas) {
        const db::ResultSet rs = k.select(
            QString("SELECT CODIGO_NATUREZA_OPERACAO, %1 AS ALIQUOTA, ROUND(SUM(%2), 2), ROUND(SUM(%3), 2), %5 FROM (\n%4\n)\n"
                    " WHERE CODIGO_NATUREZA_OPERACAO IS NOT NULL AND (%6)\n"
                    " GROUP BY CODIGO_NATUREZA_OPERACAO, %1, %5")
                .arg(l.aliquota, l.base, l.valor, itens, l.tributacao, l.filtro),
            {{"N", nota}});
        for (const auto& row : rs.rows) {
            const QVariant seq = k.scalar("SELECT KORVA_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL FROM DUAL");
            k.execute("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA,\n"
                      " CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA,\n"
                      " IMPOSTO_DEBITADO, ALIQUOTA_ICMS_CORRESP, ORIGEM, TIPO_IMPOSTO, VALOR_DEBITADO)\n"
                      " VALUES (:S, :N, :NAT, :TI, :TT, :B, :A, :V, :A, 'R', :TI, :V)",
                      {{"S", seq}, {"N", nota}, {"NAT", row.value(0)}, {"TI", l.imposto}, {"TT", row.value(4)},
                       {"B", row.value(2)}, {"A", row.value(1)}, {"V", row.value(3)}});
        }
    }
}

void validarNota(RoutineCall& c) {
    db::Connection& k = c.connection();
    const QVariant nota = c.arg(0);
    k.execute("DELETE FROM KORVA_MAT.NOTA_SAIDA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}});
    auto diverge = [&](const QString& descricao, const QVariant& a = {}, const QVariant& b = {}) {
        k.execute("INSERT INTO KORVA_MAT.NOTA_SAIDA_DIVERGENCIA (SEQUENCIAL_NOTA_SAIDA, DESCRICAO, VALOR_A, VALOR_B)\n"
                  " VALUES (:N, :D, :A, :B)",
                  {{"N", nota}, {"D", descricao}, {"A", a}, {"B", b}});
    };
    const db::ResultSet ns = k.select(
        "SELECT CODIGO_CLIENTE, CODIGO_FORNECEDOR FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}});
    if (ns.rows.isEmpty()) return;
    if (ns.rows[0].value(0).isNull() && ns.rows[0].value(1).isNull()) diverge(QString::fromUtf8("Nota sem destinatário"));
    const QString itens =
        "SELECT CODIGO_NATUREZA_OPERACAO NAT, VALOR_ICMS_NFE ICMS FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :N\n"
        "UNION ALL SELECT CODIGO_NATUREZA_OPERACAO, VALOR_ICMS_NFE FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :N\n"
        "UNION ALL SELECT NVL(CODIGO_NATUREZA_DEVOLUCAO, CODIGO_NATUREZA_OPERACAO), VALOR_ICMS_NFE\n"
        "  FROM KORVA_MAT.V_ITEM_NOTA_DEVOLUCAO WHERE SEQUENCIAL_NOTA_SAIDA = :N";
    const db::ResultSet it = k.select("SELECT COUNT(*), SUM(CASE WHEN NAT IS NULL THEN 1 ELSE 0 END), ROUND(NVL(SUM(ICMS), 0), 2)\n"
                                      "  FROM (" + itens + ")",
                                      {{"N", nota}});
    const int quantos = it.rows[0].value(0).toInt();
    if (quantos == 0) {
        diverge("Nota sem itens");
        return;
    }
    if (it.rows[0].value(1).toInt() > 0) diverge(QString::fromUtf8("Item sem natureza de operação"));
    const QVariant linhas = k.scalar(
        "SELECT ROUND(NVL(SUM(IMPOSTO_DEBITADO), 0), 2) FROM KORVA_FIS.TRIBUTACAO_SAIDA\n"
        " WHERE SEQUENCIAL_NOTA_SAIDA = :N AND CODIGO_TIPO_IMPOSTO = 1 AND NVL(CODIGO_TIPO_TRIBUTACAO, 1) <> 5",
        {{"N", nota}});
    if (qRound64(linhas.toDouble() * 100) != qRound64(it.rows[0].value(2).toDouble() * 100))
        diverge(QString::fromUtf8("ICMS da tributação difere do ICMS dos itens"), linhas, it.rows[0].value(2));
}

// Parameter order of CALCULOICMS.
enum {
    pDescontos, pValorMercadoria, pTotalProdutos, pDespesasNota, pValorFrete, pValorIpi, pTipoTributacao,
    pAtualizaBase, pAtualizaValor, pTransferencia, pAliquota, pReducao, pBase, pValorDesconto, pDespesasItem, pValorIcms
};

void calculoIcms(RoutineCall& c) {
    for (int i : {pAliquota, pReducao, pBase, pValorDesconto, pDespesasItem, pValorIcms}) c.setOut(i, c.arg(i));
    if (c.number(pTipoTributacao) != 1) {
        c.setOut(pBase, 0.0);
        c.setOut(pValorIcms, 0.0);
        return;
    }
    double base = c.number(pBase);
    if (c.number(pAtualizaBase) == 1) {
        base = c.number(pValorMercadoria) - c.number(pDescontos) + c.number(pValorFrete) + c.number(pDespesasItem);
        if (c.number(pTransferencia) != 1) base += c.number(pValorIpi);
        base -= base * c.number(pReducao) / 100.0;
        c.setOut(pBase, base);
    }
    if (c.number(pAtualizaValor) == 1) c.setOut(pValorIcms, base * c.number(pAliquota) / 100.0);
}

}  // namespace

void registerPkgTributacaoSaida(db::RoutineRegistry& r) {
    r.add(procedure("KORVA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_RESUMIDA", {"P_SEQUENCIAL_NOTA_SAIDA"},
                    geraTributacaoResumida, true));
    r.add(procedure("KORVA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA", {"SEQUENCIAL_NOTA"}, validarNota));
    r.add(onlyReads(procedure("KORVA_MAT.PKG_NOTA_ENTRADA.CALCULOICMS",
                    {"P_DESCONTOS", "P_VALOR_MERCADORIA", "P_TOTAL_PRODUTOS", "P_DESPESAS_ACESSORIAS_NOTA", "P_VALOR_FRETE",
                     "P_VALOR_IPI", "P_TIPO_TRIBUTACAO_ICMS", "P_ATUALIZA_BASE", "P_ATUALIZA_VALOR_IMPOSTO",
                     "P_TRANSFERENCIA_ICMS", "P_ALIQUOTA_ICMS", "P_REDUCAO_ICMS", "P_BASE_CALCULO_ICMS", "P_VALOR_DESCONTO",
                     "P_DESPESAS_ACESSORIAS_ITEM", "P_VALOR_ICMS_NFE"},
                    calculoIcms)));
    r.add(onlyReads(function("KORVA_FIS.PKG_INTEGRACAO_CONTABIL.ID_CONTA", 2, 2,
                   [](RoutineCall& c) -> QVariant {
                       return c.connection().scalar(
                           "SELECT CODIGO_CONTA_CONTABIL FROM (SELECT CODIGO_CONTA_CONTABIL FROM KORVA_FIS.CONTA_CONTABIL\n"
                           " WHERE CONTA = TO_CHAR(:E) ORDER BY CASE WHEN CODIGO_EMPRESA = :EMP THEN 0 ELSE 1 END,\n"
                           " CODIGO_CONTA_CONTABIL) WHERE ROWNUM = 1",
                           {{"E", c.arg(0)}, {"EMP", c.arg(1)}});
                   },
                   {"P_CODIGO_EMPENHO", "P_CODIGO_EMPRESA"})));
}

}  // namespace dbroutines
