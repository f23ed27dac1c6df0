// The packages the stand-alone outgoing notes call, each doing the least its callers rely on:
// - KORVA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA(note): replaces the note's system lines
//   (ORIGEM 'A') by one ICMS line (type 1) per nature of operation and rate of its items (taxed with a rate,
//   "Outras" without), one IPI line (2) per nature and rate of the items with IPI and one ISS line (11) per
//   nature and rate of the items with ISS; base, rate and tax at cents (SQL ROUND). The lines typed by hand
//   stay. The commit is the caller's.
// - KORVA_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA(note): the note's receivables by its payment
//   condition: one title per instalment of KORVA_VEN.ITEM_CONDICAO_PAGAMENTO (days after the emission), or
//   one due at emission when the condition has none; the total split to cents, the remainder on the last;
//   species DUP, origin F, each linked to the note; its revenue account that of the note's charging species,
//   or else of its order category (a title without one is left out of the receivables lists). A note that
//   has titles already, or no total, gets none.
// - KORVA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA_AVULSA(note): rewrites the note's divergences: no client, no
//   item, an item without nature of operation, receivables that do not add up to the total; a note without
//   divergences of an NF-e category gets (or refreshes) its e-document record.
// - KORVA_MAT.PKG_NOTA_SAIDA.SALDO_PRODUTO_NS_EXP_LOTE(note, material, line): the quantity of the material
//   on the items of the note's NF-e less what export lines other than `line` took from the note.
// - KORVA_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_DESCONTO / RATEIO_VALOR_FRETE(note): the note's discount
//   lines (KORVA_MAT.NOTA_SAIDA_DESCONTO) or freight (FRETE) spread over its items by their value, to
//   cents, the remainder on the last item.
// - KORVA_VEN.DESCRICAO_NATUREZA(note): the name of the nature of operation of the note's first tax line.
#include "platform/db/error.h"
#include "platform/dbroutines/pkg_nota_fiscal.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

db::Connection& con(RoutineCall& c) { return c.connection(); }

void geraTributacaoNotaAvulsa(RoutineCall& c) {
    db::Connection& k = con(c);
    const QVariant nota = c.arg(0);
    k.execute("DELETE FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N AND ORIGEM = 'A'", {{"N", nota}});
    struct Linha {
        int tipo;
        QString base, aliquota, filtro;
    } linhas[] = {{1, "NVL(BASE_CALCULO_ICMS, NVL(VALOR_TOTAL, 0))", "NVL(ICMS, 0)", "1 = 1"},
                  {2, "NVL(BASE_CALCULO_IPI, NVL(VALOR_TOTAL, 0))", "NVL(IPI, 0)", "NVL(IPI_VALOR, 0) > 0 OR NVL(IPI, 0) > 0"},
                  {11, "NVL(VALOR_TOTAL, 0)", "NVL(ISS, 0)", "NVL(ISS, 0) > 0"}};
    for (const Linha& l : linhas) {
        const db::ResultSet rs = k.select(
            QString("SELECT CODIGO_NATUREZA_OPERACAO, %2, ROUND(SUM(%1), 2) FROM KORVA_MAT.ITEM_NOTA_SERVICO\n"
                    " WHERE SEQUENCIAL_NOTA_SAIDA = :N AND CODIGO_NATUREZA_OPERACAO IS NOT NULL AND (%3)\n"
                    " GROUP BY CODIGO_NATUREZA_OPERACAO, %2 ORDER BY 1, 2")
                .arg(l.base, l.aliquota, l.filtro),
            {{"N", nota}});
        for (const auto& r : rs.rows) {
            const double aliquota = r.value(1).toDouble();
            const double base = r.value(2).toDouble();
            const int tributacao = (l.tipo == 1 && aliquota <= 0) ? 3 : 1;
            k.execute("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA,\n"
                      " CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO,\n"
                      " ALIQUOTA, IMPOSTO_DEBITADO, VALOR_DEBITADO, ORIGEM, VALOR_CONTABIL)\n"
                      "VALUES (KORVA_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL, :N, :NAT, :TI, :TI, :TT, :B, :A, ROUND(:B * :A / 100, 2),\n"
                      " ROUND(:B * :A / 100, 2), 'A', :B)",
                      {{"N", nota}, {"NAT", r.value(0)}, {"TI", l.tipo}, {"TT", tributacao}, {"B", base},
                       {"A", tributacao == 1 ? aliquota : 0.0}});
        }
    }
}

void gerarTituloNotaSaidaAvulsa(RoutineCall& c) {
    db::Connection& k = con(c);
    const QVariant nota = c.arg(0);
    if (k.scalar("SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}})
            .toInt() > 0)
        return;
    const db::ResultSet ns = k.select(
        "SELECT N.CODIGO_EMPRESA, N.CODIGO_CLIENTE, N.NOTA_SAIDA, N.DATA_EMISSAO, NVL(N.VALOR_TOTAL, 0), N.SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
        "       N.ID_ESPECIE_COBRANCA, N.CODIGO_INDICE,\n"
        "       NVL((SELECT E.CODIGO_EMPENHO FROM KORVA_FIN.ESPECIE_COBRANCA E WHERE E.ID_ESPECIE_COBRANCA = N.ID_ESPECIE_COBRANCA),\n"
        "           (SELECT C.CODIGO_EMPENHO FROM KORVA_VEN.CATEGORIA_PEDIDO C\n"
        "             WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO))\n"
        "  FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :N",
        {{"N", nota}});
    if (ns.rows.isEmpty()) return;
    const QVector<QVariant>& n = ns.rows[0];
    const double total = n.value(4).toDouble();
    if (total <= 0) return;
    QList<int> dias;
    for (const auto& r : k.select("SELECT DIAS FROM KORVA_VEN.ITEM_CONDICAO_PAGAMENTO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :C\n"
                                  " ORDER BY PARCELA",
                                  {{"C", n.value(5)}})
                              .rows)
        dias << r.value(0).toInt();
    if (dias.isEmpty()) dias << 0;
    const qint64 centavos = qRound64(total * 100);
    const qint64 parcela = centavos / dias.size();
    const QVariant especie =
        k.scalar("SELECT MIN(SEQUENCIAL_ESPECIE_TITULO) FROM KORVA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = 'DUP'");
    for (int i = 0; i < dias.size(); ++i) {
        const qint64 valor = i == dias.size() - 1 ? centavos - parcela * (dias.size() - 1) : parcela;
        const QVariant titulo = k.scalar("SELECT KORVA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL");
        k.execute("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,\n"
                  " NUMERO_TITULO, CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, CODIGO_INDICE,\n"
                  " ID_ESPECIE_COBRANCA, SEQUENCIAL_ESPECIE_TITULO, SEQUENCIAL_NOTA_SAIDA, ORIGEM, SITUACAO_APROVACAO, CODIGO_EMPENHO)\n"
                  "VALUES (:T, :E, :E, :NUM, :C, :D, :D + :DIAS, :D + :DIAS, :V, :I, :EC, :ESP, :N, 'F', 'P', :CONTA)",
                  {{"T", titulo}, {"E", n.value(0)}, {"NUM", QString("%1/%2").arg(n.value(2).toLongLong()).arg(i + 1)},
                   {"C", n.value(1)}, {"D", n.value(3)}, {"DIAS", dias[i]}, {"V", valor / 100.0}, {"I", n.value(7)},
                   {"EC", n.value(6)}, {"ESP", especie}, {"N", nota}, {"CONTA", n.value(8)}});
        k.execute("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO, SEQUENCIAL_TITULO_RECEBER,\n"
                  " SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (KORVA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, :T, NULL, :N)",
                  {{"T", titulo}, {"N", nota}});
    }
}

// A note ready for emission whose category issues NF-e (document model 55) gets its e-document record:
// the outgoing record of its company, series and number, in typing, linked to the note. A record the note
// already has (or one of the same note, series and number) is brought up to the note instead.
void registroNFe(db::Connection& k, const QVariant& nota) {
    const db::ResultSet n = k.select(
        "SELECT N.CODIGO_EMPRESA, N.ESPECIE, N.SERIE, N.NOTA_SAIDA, N.DATA_EMISSAO, N.DATA_SAIDA, N.VALOR_TOTAL,\n"
        "       N.CODIGO_CLIENTE, N.ID_NOTA_FISCAL, M.ID_MODELO_DOCUMENTO_EFD\n"
        "  FROM KORVA_MAT.NOTA_SAIDA N\n"
        "  JOIN KORVA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :N AND M.CODIGO = '55'",
        {{"N", nota}});
    if (n.rows.isEmpty()) return;
    const auto& r = n.rows[0];
    QVariant id = r.value(8);
    if (id.isNull())
        id = k.scalar("SELECT MAX(ID_NOTA_FISCAL) FROM KORVA_NFE.NOTA_FISCAL WHERE SEQUENCIAL_NOTA = :N AND TIPO_DOCUMENTO = 1\n"
                      "   AND CODIGO_EMPRESA = :E AND SERIE = :S AND NUMERO_DOCUMENTO = :D",
                      {{"N", nota}, {"E", r.value(0)}, {"S", r.value(2)}, {"D", r.value(3)}});
    if (id.isNull()) {
        id = novoIdNotaFiscal(k);
        k.execute("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA, ORIGEM, TIPO_DOCUMENTO,\n"
                  " ESPECIE, SERIE, NUMERO_DOCUMENTO, DATA_EMISSAO, DATA_SAIDA_ENTRADA, VALOR_TOTAL, CODIGO_CLIENTE,\n"
                  " ID_MODELO_DOCUMENTO_EFD, SITUACAO, FORMA_EMISSAO, EMITENTE, USUARIO_CRIACAO, DATA_CRIACAO)\n"
                  "VALUES (:I, :E, :N, 'A', 1, :ES, :S, :D, :DE, :DS, :V, :C, :M, 'D', 1, 0, USER, SYSDATE)",
                  {{"I", id}, {"E", r.value(0)}, {"N", nota}, {"ES", r.value(1)}, {"S", r.value(2)}, {"D", r.value(3)},
                   {"DE", r.value(4)}, {"DS", r.value(5)}, {"V", r.value(6)}, {"C", r.value(7)}, {"M", r.value(9)}});
    } else {
        k.execute("UPDATE KORVA_NFE.NOTA_FISCAL SET ESPECIE = :ES, SERIE = :S, NUMERO_DOCUMENTO = :D, DATA_EMISSAO = :DE,\n"
                  " DATA_SAIDA_ENTRADA = :DS, VALOR_TOTAL = :V, CODIGO_CLIENTE = :C\n"
                  " WHERE ID_NOTA_FISCAL = :I AND NVL(SITUACAO, 'D') = 'D'",
                  {{"I", id}, {"ES", r.value(1)}, {"S", r.value(2)}, {"D", r.value(3)}, {"DE", r.value(4)},
                   {"DS", r.value(5)}, {"V", r.value(6)}, {"C", r.value(7)}});
    }
    k.execute("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = :I WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"I", id}, {"N", nota}});
}

void validarNotaAvulsa(RoutineCall& c) {
    db::Connection& k = con(c);
    const QVariant nota = c.arg(0);
    k.execute("DELETE FROM KORVA_MAT.NOTA_SAIDA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}});
    auto diverge = [&](const QString& texto, const QVariant& a = {}, const QVariant& b = {}) {
        k.execute("INSERT INTO KORVA_MAT.NOTA_SAIDA_DIVERGENCIA (SEQUENCIAL_NOTA_SAIDA, DESCRICAO, VALOR_A, VALOR_B)\n"
                  "VALUES (:N, :D, :A, :B)",
                  {{"N", nota}, {"D", texto}, {"A", a}, {"B", b}});
    };
    const db::ResultSet ns = k.select(
        "SELECT CODIGO_CLIENTE, NVL(VALOR_TOTAL, 0) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}});
    if (ns.rows.isEmpty()) return;
    if (ns.rows[0].value(0).isNull()) diverge("Nota sem destinatário informado");
    const int itens =
        k.scalar("SELECT COUNT(*) FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}}).toInt();
    if (itens == 0) diverge("Nota sem itens");
    const int semNatureza = k.scalar("SELECT COUNT(*) FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :N\n"
                                     "   AND CODIGO_NATUREZA_OPERACAO IS NULL",
                                     {{"N", nota}})
                                .toInt();
    if (semNatureza > 0) diverge("Item sem natureza de operação", semNatureza);
    const db::ResultSet t = k.select(
        "SELECT COUNT(*), ROUND(NVL(SUM(T.VALOR), 0), 2) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_FIN.TITULO_RECEBER T\n"
        " WHERE R.SEQUENCIAL_NOTA_SAIDA = :N AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
        {{"N", nota}});
    const double total = ns.rows[0].value(1).toDouble();
    if (t.rows[0].value(0).toInt() > 0 && qRound64(t.rows[0].value(1).toDouble() * 100) != qRound64(total * 100))
        diverge("Valor dos títulos difere do total da nota", t.rows[0].value(1), total);
    if (k.scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}}).toInt() == 0)
        registroNFe(k, nota);
}

// Spreads `valor` over the note's items by their value into `coluna`, to cents, the remainder on the last.
void rateia(db::Connection& k, const QVariant& nota, double valor, const QString& coluna) {
    const db::ResultSet rs = k.select(
        "SELECT SEQUENCIAL_ITEM_NOTA_SERVICO, NVL(VALOR_TOTAL, 0) FROM KORVA_MAT.ITEM_NOTA_SERVICO\n"
        " WHERE SEQUENCIAL_NOTA_SAIDA = :N ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO",
        {{"N", nota}});
    double soma = 0;
    for (const auto& r : rs.rows) soma += r.value(1).toDouble();
    const qint64 centavos = qRound64(valor * 100);
    qint64 dado = 0;
    for (int i = 0; i < rs.rows.size(); ++i) {
        qint64 parte = 0;
        if (i == rs.rows.size() - 1)
            parte = centavos - dado;
        else if (soma != 0)
            parte = qRound64(centavos * rs.rows[i].value(1).toDouble() / soma);
        dado += parte;
        k.execute(QString("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET %1 = :V WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :I").arg(coluna),
                  {{"V", parte / 100.0}, {"I", rs.rows[i].value(0)}});
    }
}

}  // namespace

void registerPkgNotaAvulsa(db::RoutineRegistry& r) {
    r.add(procedure("KORVA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA", {"P_SEQUENCIAL_NOTA_SAIDA"},
                    geraTributacaoNotaAvulsa));
    r.add(procedure("KORVA_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA", {"P_SEQUENCIAL_NOTA_SAIDA"},
                    gerarTituloNotaSaidaAvulsa));
    r.add(procedure("KORVA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA_AVULSA", {"P_SEQUENCIAL_NOTA"}, validarNotaAvulsa));
    r.add(onlyReads(function("KORVA_MAT.PKG_NOTA_SAIDA.SALDO_PRODUTO_NS_EXP_LOTE", 3, 3, [](RoutineCall& c) -> QVariant {
        return con(c).scalar(
            "SELECT NVL((SELECT SUM(NVL(I.QUANTIDADE, 0)) FROM KORVA_NFE.ITEM_NOTA I\n"
            "              JOIN KORVA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL\n"
            "             WHERE S.SEQUENCIAL_NOTA_SAIDA = :N AND I.CODIGO_MATERIAL = :M), 0)\n"
            "     - NVL((SELECT SUM(NVL(E.QUANTIDADE_EXPORTADA, 0)) FROM KORVA_MAT.ITEM_NOTA_EXPORTACAO E\n"
            "             WHERE E.SEQUENCIAL_NOTA_SAIDA = :N AND E.CODIGO_MATERIAL = :M AND E.ID_ITEM_NOTA_EXPORTACAO <> :L), 0) FROM DUAL",
            {{"N", c.arg(0)}, {"M", c.arg(1)}, {"L", c.isNull(2) ? QVariant(0) : c.arg(2)}});
    }, {"P_SEQUENCIAL_NOTA_SAIDA", "P_CODIGO_MATERIAL", "P_ID_ITEM_NOTA_EXPORTACAO"})));
    r.add(procedure("KORVA_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_DESCONTO", {"SEQUENCIAL_NOTA"}, [](RoutineCall& c) {
        const double desconto = con(c)
                                    .scalar("SELECT NVL(SUM(VALOR), 0) FROM KORVA_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                                            {{"N", c.arg(0)}})
                                    .toDouble();
        rateia(con(c), c.arg(0), desconto, "VALOR_DESCONTO");
    }));
    r.add(procedure("KORVA_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_FRETE", {"SEQUENCIAL_NOTA"}, [](RoutineCall& c) {
        const double frete =
            con(c).scalar("SELECT NVL(FRETE, 0) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", c.arg(0)}})
                .toDouble();
        rateia(con(c), c.arg(0), frete, "VALOR_FRETE");
    }));
    r.add(onlyReads(function("KORVA_VEN.DESCRICAO_NATUREZA", 1, 1, [](RoutineCall& c) -> QVariant {
        return con(c).scalar(
            "SELECT MIN(N.NOME) FROM KORVA_MAT.NATUREZA_OPERACAO N WHERE N.CODIGO_NATUREZA_OPERACAO =\n"
            " (SELECT MIN(T.CODIGO_NATUREZA_OPERACAO) FROM KORVA_FIS.TRIBUTACAO_SAIDA T WHERE T.SEQUENCIAL_NOTA_SAIDA = :N)",
            {{"N", c.arg(0)}});
    })));
}

}  // namespace dbroutines
