// Payable values that the incoming cattle notes and the settlement parameters read:
// KORVA_FIN.PKG_TITULO_PAGAR (ValorCompensacaoAdiantamento, dias_minimo_vencimento),
// KORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO, KORVA_FIN.VALOR_LIQUIDO_PAGAR,
// KORVA_FIN.COMPLEMENTO_TITULO and KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS; and what the payables
// windows read: the paid, settled, open and updated values, the receipt lists, the
// occurrence-kind permission, the cost lines a title takes from its incoming note, the release of a short
// due term, a commitment's ledger account and the purchase orders of a note.
#include "platform/dbroutines/pkg_titulo_pagar.h"

#include "platform/db/dates.h"
#include "platform/dbroutines/routines.h"
#include "platform/dbroutines/valores_sql.h"

namespace dbroutines {

double ValorLiquidoTitulo(const ValoresTitulo& t, const QDate& hoje) {
    if (t.liquidado) return 0;
    double base = t.valor;
    if (t.abatimento > 0) base -= t.abatimento;
    double multa = 0, juros = 0;
    if (t.vencimentoOriginal.isValid()) {
        QDate vencimento = t.vencimentoOriginal;
        if (hoje.dayOfWeek() == Qt::Monday) {
            if (vencimento.dayOfWeek() == Qt::Saturday) vencimento = vencimento.addDays(2);
            else if (vencimento.dayOfWeek() == Qt::Sunday) vencimento = vencimento.addDays(1);
        }
        if (hoje > vencimento) {
            if (t.multa > 0) multa = t.multa;
            if (t.moraDiaria > 0) juros = double(vencimento.daysTo(hoje)) * t.moraDiaria;
        }
    }
    const double valorJuros = t.valorJuros > 0 ? t.valorJuros : 0;
    double desconto = 0;
    if (t.dataDesconto.isValid() && t.dataDesconto >= hoje && t.desconto > 0)
        desconto = t.descontoPercentual ? t.desconto / 100 * t.valor : t.desconto;
    double descontoDiario = 0;
    if (t.vencimentoOriginal.isValid() && t.vencimentoOriginal > hoje && t.descontoDiario > 0)
        descontoDiario = t.descontoDiario * double(hoje.daysTo(t.vencimentoOriginal));
    const double soma = base + multa + juros + valorJuros;
    double r;
    if (t.abatimento <= 0)
        r = soma - desconto - descontoDiario;
    else
        r = desconto > 0 ? soma - desconto : soma - descontoDiario;
    return r + t.taxaBoleto;
}

namespace {

QDate data(const QVariant& v) { return v.isNull() ? QDate() : db::fromJulian(v.toDouble()).date(); }

// What was paid of a title up to a date (none: every payment): title and invoice payments less reversals.
double pago(db::Connection& c, const QVariant& titulo, const QVariant& ate) {
    return c.scalar("SELECT " + valorPagoSql(":T", ":D") + " FROM DUAL", {{"T", titulo}, {"D", ate}}).toDouble();
}

// The payee's titles of the receipt list (id list key 0) paid on a date, one column joined by ", ".
QVariant concatena(RoutineCall& c, const QString& expressao) {
    const db::ResultSet r = c.connection().select(
        "SELECT DISTINCT " + expressao + " FROM KORVA_FIN.TITULO_PAGAR T\n"
        " WHERE NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :F\n"
        "   AND T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "   AND (:D IS NULL OR EXISTS (SELECT 1 FROM KORVA_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR =\n"
        "        T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(P.DATA) = TRUNC(:D)))",
        {{"F", c.arg(0)}, {"D", c.arg(1)}});
    QStringList l;
    for (const QVariantList& row : r.rows)
        if (!row.value(0).toString().isEmpty()) l << row.value(0).toString();
    return l.join(", ");
}

}  // namespace

void registerPkgTituloPagar(db::RoutineRegistry& r) {
    r.add(onlyReads(function(
        "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", 1, 1,
        [](RoutineCall& c) -> QVariant { return pago(c.connection(), c.arg(0), QVariant()); }, {"P_SEQUENCIAL_TITULO_PAGAR"})));
    // Settled value at a date; payments are recorded in the title's currency, so the currency only names it.
    r.add(onlyReads(function(
        "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO", 2, 3,
        [](RoutineCall& c) -> QVariant { return pago(c.connection(), c.arg(0), c.arg(1)); },
        {"P_SEQUENCIAL_TITULO_PAGAR", "P_DATA", "P_MOEDA"})));
    r.add(onlyReads(function(
        "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", 2, 2,
        [](RoutineCall& c) -> QVariant {
            const db::ResultSet t = c.connection().select(
                "SELECT NVL(VALOR, 0) - NVL(ABATIMENTO, 0), DATA_BAIXA FROM KORVA_FIN.TITULO_PAGAR WHERE "
                "SEQUENCIAL_TITULO_PAGAR = :T",
                {{"T", c.arg(0)}});
            if (t.rows.isEmpty()) return QVariant();
            if (!t.rows[0].value(1).isNull()) return 0.0;
            return t.rows[0].value(0).toDouble() - pago(c.connection(), c.arg(0), c.arg(1));
        },
        {"P_SEQUENCIAL_TITULO_PAGAR", "P_DATA"})));
    // The net value of the title at the date, less what was paid by then.
    r.add(onlyReads(function(
        "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", 2, 2,
        [](RoutineCall& c) -> QVariant {
            const db::ResultSet t = c.connection().select(
                "SELECT DATA_BAIXA, VALOR, ABATIMENTO, MULTA, MORA_DIARIA, VALOR_JUROS, DESCONTO, DESCONTO_DIARIO, TAXA_BOLETO,\n"
                " TIPO_DESCONTO, DATA_VENCIMENTO_ORIGINAL, DATA_DESCONTO FROM KORVA_FIN.TITULO_PAGAR WHERE "
                "SEQUENCIAL_TITULO_PAGAR = :T",
                {{"T", c.arg(0)}});
            if (t.rows.isEmpty()) return QVariant();
            const QVariantList& l = t.rows[0];
            ValoresTitulo v;
            v.liquidado = !l.value(0).isNull();
            v.valor = l.value(1).toDouble();
            v.abatimento = l.value(2).toDouble();
            v.multa = l.value(3).toDouble();
            v.moraDiaria = l.value(4).toDouble();
            v.valorJuros = l.value(5).toDouble();
            v.desconto = l.value(6).toDouble();
            v.descontoDiario = l.value(7).toDouble();
            v.taxaBoleto = l.value(8).toDouble();
            v.descontoPercentual = l.value(9).toString() != "V";
            v.vencimentoOriginal = data(l.value(10));
            v.dataDesconto = data(l.value(11));
            const QDate hoje = c.isNull(1) ? db::serverToday() : data(c.arg(1));
            if (v.liquidado) return 0.0;
            return ValorLiquidoTitulo(v, hoje) - pago(c.connection(), c.arg(0), c.arg(1));
        },
        {"P_SEQUENCIAL_TITULO_PAGAR", "P_DATA"})));
    r.add(onlyReads(function("KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO", 2, 2,
                   [](RoutineCall& c) { return concatena(c, "T.NUMERO_TITULO"); })));
    r.add(onlyReads(function("KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO", 2, 2,
                   [](RoutineCall& c) { return concatena(c, "TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY')"); })));
    r.add(onlyReads(function("KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO", 2, 2,
                   [](RoutineCall& c) { return concatena(c, "TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY')"); })));
    r.add(onlyReads(function("KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO", 2, 2,
                   [](RoutineCall& c) { return concatena(c, "T.OBSERVACAO"); })));
    // A short due term of a title is released when a release row names exactly its company, supplier,
    // number, due date and the releasing user.
    r.add(onlyReads(function(
        "KORVA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR", 5, 5,
        [](RoutineCall& c) -> QVariant {
            return c.connection()
                           .scalar("SELECT COUNT(*) FROM KORVA_FIN.LIBERACAO_VENCIMENTO_PAGAR WHERE CODIGO_EMPRESA = :E\n"
                                   " AND CODIGO_FORNECEDOR = :F AND NUMERO_TITULO = :N AND UPPER(TRIM(USUARIO_LIBERADO)) =\n"
                                   " UPPER(TRIM(:U)) AND TRUNC(DATA_VENCIMENTO) = TRUNC(:D)",
                                   {{"E", c.arg(0)}, {"F", c.arg(1)}, {"N", c.arg(2)}, {"U", c.arg(3)}, {"D", c.arg(4)}})
                           .toInt() > 0
                       ? 1
                       : 0;
        },
        {"P_CODIGO_EMPRESA", "P_CODIGO_FORNECEDOR", "P_NUMERO_TITULO", "P_USUARIO_LIBERADO", "P_DATA_VENCIMENTO"})));
    // The ledger account of a commitment for a company and cost object: the commitment's account link for
    // that object, else the commitment's own account.
    r.add(onlyReads(function(
        "KORVA_FIN.PROCURA_CONTA_EMPENHO", 3, 3,
        [](RoutineCall& c) -> QVariant {
            const QVariant conta = c.connection().scalar(
                "SELECT MAX(CODIGO_CONTA_CONTABIL) FROM KORVA_GER.EMPENHO_CONTA WHERE CODIGO_EMPENHO = :E AND\n"
                " CODIGO_EMPRESA = :EM AND CODIGO_OBJETO_CUSTO = :O",
                {{"E", c.arg(0)}, {"EM", c.arg(1)}, {"O", c.arg(2)}});
            if (!conta.isNull()) return conta;
            return c.connection().scalar("SELECT CODIGO_CONTA_CONTABIL FROM KORVA_GER.EMPENHO WHERE CODIGO_EMPENHO = :E",
                                         {{"E", c.arg(0)}});
        },
        {"P_CODIGO_EMPENHO", "P_CODIGO_EMPRESA", "P_CODIGO_OBJETO_CUSTO"})));
    // The purchase orders a note delivered, in order, joined by ", ".
    r.add(onlyReads(function(
        "KORVA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA", 1, 1,
        [](RoutineCall& c) -> QVariant {
            const db::ResultSet r = c.connection().select(
                "SELECT DISTINCT NUMERO_ORDEM_COMPRA FROM KORVA_MAT.ORDEM_COMPRA_ENTREGA_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N\n"
                " AND NUMERO_ORDEM_COMPRA IS NOT NULL ORDER BY NUMERO_ORDEM_COMPRA",
                {{"N", c.arg(0)}});
            QStringList l;
            for (const QVariantList& row : r.rows) l << row.value(0).toString();
            return l.join(", ");
        },
        {"P_SEQUENCIAL_NOTA_ENTRADA"})));
    // A kind with users listed is theirs alone; a kind without any is everybody's.
    r.add(onlyReads(function(
        "KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO", 1, 1,
        [](RoutineCall& c) -> QVariant {
            const int todos = c.connection()
                                  .scalar("SELECT COUNT(*) FROM KORVA_FIN.OCORRENCIA_PAGAR_USUARIO WHERE ID_OCORRENCIA_PAGAR = :O",
                                          {{"O", c.arg(0)}})
                                  .toInt();
            if (todos == 0) return 1;
            return c.connection()
                           .scalar("SELECT COUNT(*) FROM KORVA_FIN.OCORRENCIA_PAGAR_USUARIO WHERE ID_OCORRENCIA_PAGAR = :O AND "
                                   "UPPER(USUARIO) = UPPER(USER)",
                                   {{"O", c.arg(0)}})
                           .toInt() > 0
                       ? 1
                       : 0;
        },
        {"P_ID_OCORRENCIA_PAGAR"})));
    // A distribution table's items spread the title's value by their percentages (the last takes the cents),
    // added to the title's lines.
    r.add(procedure(
        "KORVA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR", {"P_ID_TABELA_RATEIO", "P_SEQUENCIAL_TITULO_PAGAR"},
        [](RoutineCall& c) {
            db::Connection& k = c.connection();
            const db::ResultSet itens = k.select(
                "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL FROM KORVA_GER.TABELA_RATEIO_ITEM\n"
                " WHERE ID_TABELA_RATEIO = :R ORDER BY ID_TABELA_RATEIO_ITEM",
                {{"R", c.arg(0)}});
            const double titulo = k.scalar("SELECT NVL(VALOR, 0) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                                           {{"T", c.arg(1)}})
                                      .toDouble();
            qint64 restante = qRound64(titulo * 100);
            for (int i = 0; i < itens.rows.size(); ++i) {
                const QVariantList& l = itens.rows[i];
                const qint64 centavos = i + 1 == itens.rows.size() ? restante : qRound64(l.value(2).toDouble() * titulo);
                restante -= centavos;
                k.execute("INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO,\n"
                          " CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES (KORVA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :T, :E, :O, :V, 'R')",
                          {{"T", c.arg(1)}, {"E", l.value(0)}, {"O", l.value(1)}, {"V", double(centavos) / 100}});
            }
        }));
    // The note's cost lines scaled to the title's value (the last line takes the cents), replacing the
    // title's lines of that origin; a note without cost lines leaves the title's lines alone.
    r.add(procedure(
        "KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR", {"P_SEQUENCIAL_NOTA_ENTRADA", "P_SEQUENCIAL_TITULO_PAGAR", "P_DATA_VENCIMENTO"},
        [](RoutineCall& c) {
            db::Connection& k = c.connection();
            const db::ResultSet linhas = k.select(
                "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ID_HISTORICO FROM KORVA_MAT.NOTA_ENTRADA_CUSTO\n"
                " WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY ID_NOTA_ENTRADA_CUSTO",
                {{"N", c.arg(0)}});
            if (linhas.rows.isEmpty()) return;
            const double titulo = k.scalar("SELECT NVL(VALOR, 0) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                                           {{"T", c.arg(1)}})
                                      .toDouble();
            double total = 0;
            for (const QVariantList& l : linhas.rows) total += l.value(2).toDouble();
            k.execute("DELETE FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T AND ORIGEM = 'N'", {{"T", c.arg(1)}});
            qint64 restante = qRound64(titulo * 100);
            for (int i = 0; i < linhas.rows.size(); ++i) {
                const QVariantList& l = linhas.rows[i];
                const qint64 centavos =
                    i + 1 == linhas.rows.size() || total == 0 ? restante : qRound64(l.value(2).toDouble() / total * titulo * 100);
                restante -= centavos;
                k.execute("INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO,\n"
                          " CODIGO_OBJETO_CUSTO, VALOR, ORIGEM, ID_HISTORICO) VALUES (KORVA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :T, :E,\n"
                          " :O, :V, 'N', :H)",
                          {{"T", c.arg(1)}, {"E", l.value(0)}, {"O", l.value(1)}, {"V", double(centavos) / 100}, {"H", l.value(3)}});
            }
        }));
    // What of an advance payable was already offset against notes (its maturity links).
    r.add(onlyReads(function(
        "KORVA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO", 1, 1,
        [](RoutineCall& c) -> QVariant {
            return c.connection()
                .scalar("SELECT NVL(SUM(NVL(VALOR_PAGO, VALOR)), 0) FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE "
                        "SEQUENCIAL_TITULO_PAGAR = :T", {{"T", c.arg(0)}})
                .toDouble();
        },
        {"P_SEQUENCIAL_TITULO_PAGAR"})));
    // The company's minimum number of days to a due date (financial parameters, none as 0).
    r.add(onlyReads(function(
        "KORVA_FIN.PKG_TITULO_PAGAR.DIAS_MINIMO_VENCIMENTO", 1, 1,
        [](RoutineCall& c) -> QVariant {
            return c.connection()
                .scalar("SELECT NVL(MAX(DIAS_MINIMO_VENCIMENTO), 0) FROM KORVA_FIN.PARAMETROS WHERE "
                        "CODIGO_EMPRESA = :E", {{"E", c.arg(0)}})
                .toInt();
        },
        {"P_CODIGO_EMPRESA"})));
    // Reimbursements received for an advance payable.
    r.add(onlyReads(function(
        "KORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO", 1, 1,
        [](RoutineCall& c) -> QVariant {
            return c.connection()
                .scalar("SELECT NVL(SUM(VALOR), 0) FROM KORVA_FIN.ADIANTAMENTO_RESARCIMENTO WHERE "
                        "SEQUENCIAL_TITULO_PAGAR = :T", {{"T", c.arg(0)}})
                .toDouble();
        },
        {"P_SEQUENCIAL_TITULO_PAGAR"})));
    // Net value to pay: value + fine − discount − abatement − what was paid.
    r.add(onlyReads(function(
        "KORVA_FIN.VALOR_LIQUIDO_PAGAR", 1, 1,
        [](RoutineCall& c) -> QVariant {
            return c.connection().scalar(
                "SELECT NVL(VALOR, 0) + NVL(MULTA, 0) - NVL(DESCONTO, 0) - NVL(ABATIMENTO, 0) - NVL(VALOR_PAGO, 0) "
                "FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", c.arg(0)}});
        },
        {"P_SEQUENCIAL_TITULO_PAGAR"})));
    // The payable number of a note: the note's number, preceded by the company's complement and followed
    // by "/" and the range end when the note has one.
    r.add(onlyReads(procedure(
        "KORVA_FIN.COMPLEMENTO_TITULO", {"P_SEQUENCIAL_NOTA_ENTRADA", "P_COMPLEMENTO", "P_NUMERO_COMPLEMENTO", "P_NUMERO"},
        [](RoutineCall& c) {
            const QVariant nota = c.connection().scalar(
                "SELECT NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", c.arg(0)}});
            QString numero = c.text(1).trimmed() + QString::number(qint64(nota.toDouble()));
            if (!c.isNull(2) && c.number(2) != 0) numero += "/" + QString::number(qint64(c.number(2)));
            c.setOut(3, numero);
        })));
    // 1 when another account names the account as its parent.
    r.add(onlyReads(function(
        "KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", 1, 1,
        [](RoutineCall& c) -> QVariant {
            return c.connection()
                           .scalar("SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_PAI = :C",
                                   {{"C", c.arg(0)}})
                           .toInt() > 0
                       ? 1
                       : 0;
        },
        {"P_CODIGO_CONTA_CONTABIL"})));
}

}  // namespace dbroutines
