/*
 * Serves the details of a settlement: its occurrences, the advances on its incoming notes,
 * refunds, the Funrural and Fundeinfra amounts, the check that it was not closed meanwhile and the
 * log of justifications. State lives in the database, and the functions share it through the
 * settlement and note ids. An occurrence goes through validaOcorrencia before gravaOcorrencia,
 * which checks nothing itself. Advances move from a staging table to the note in
 * incluiAdiantamentosPessoaJuridica, while excluiAdiantamentos deletes them and recomputes the
 * settlement's values. Refusals meant for the user are raised as Recusa.
 */
#include "cattle/calculation/servicos_acerto_detalhe.h"

#include "cattle/calculation/calculo_acerto.h"
#include "cattle/calculation/forma_pagamento_acerto.h"
#include "cattle/calculation/notas_fiscais_acerto.h"
#include "cattle/calculation/transacao.h"
#include "platform/db/connection.h"
#include "platform/db/dates.h"
#include "platform/db/oracle_functions.h"

namespace calculo {

namespace {

double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The column is spliced into the SQL because a name cannot be bound; pass literals from the code,
// never user input. An expression such as NVL(...) works too.
QVariant parametro(db::Connection& c, double empresa, const QString& coluna) {
    return c.scalar("SELECT " + coluna + " FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", empresa}});
}

// The incoming notes of the settlement: its own and those of its note links.
const char* const kNotasAcerto =
    "(SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A "
    "UNION SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = :A)";

}  // namespace

// Returns false for a blank entry, meaning there is nothing to save, and true for one that may be
// saved; a partly filled entry raises Recusa naming the first missing field.
bool validaOcorrencia(db::Connection& c, OcorrenciaAcerto& o, bool pessoaJuridica, double valorNota) {
    const bool semCodigo = o.codigo.isNull() || o.codigo.toString().trimmed().isEmpty();
    // The amount is not looked at here, so an entry with nothing but an amount still counts as
    // blank.
    if (!o.data.isValid() && semCodigo && o.observacao.trimmed().isEmpty()) return false;
    if (!o.data.isValid()) throw Recusa(QStringLiteral("Data da Ocorrência não informada!"));
    if (semCodigo) throw Recusa(QStringLiteral("Código da Ocorrência não informado!"));
    if (o.observacao.trimmed().isEmpty()) throw Recusa(QStringLiteral("Observação da Ocorrência não informada!"));
    const db::ResultSet tipo =
        c.select("SELECT TIPO FROM KORVA_PEC.OCORRENCIA WHERE ID_OCORRENCIA = :C", {{"C", o.codigo}});
    // The type read here decides the sign of the amount below, so an unknown code cannot go
    // further.
    if (tipo.rows.isEmpty()) throw Recusa(QStringLiteral("Código da Ocorrência não cadastrado!"));
    // Credits minus debits of the note's other occurrences; a statement line is left out of them.
    const double saldo = num(c.scalar(
        "SELECT NVL(SUM(CASE O.TIPO WHEN 'C' THEN OA.VALOR WHEN 'D' THEN -OA.VALOR ELSE 0 END), 0) "
        "FROM KORVA_PEC.OCORRENCIA_ACERTO OA, KORVA_PEC.OCORRENCIA O WHERE OA.ID_ACERTO = :A "
        "AND NVL(OA.ID_ACERTO_NOTA_FISCAL, 0) = :N AND OA.ID_OCORRENCIA_ACERTO <> :ID AND O.ID_OCORRENCIA = OA.ID_OCORRENCIA",
        {{"A", o.idAcerto}, {"N", o.idAcertoNotaFiscal}, {"ID", o.id}}));
    // The occurrence itself is excluded from saldo by its id, so its new amount replaces the saved
    // one when it is edited. With 200 of other credits, a debit of 1300 gives b = -1100.
    const double b = tipo.rows[0][0].toString() == QLatin1String("D") ? saldo - o.valor : saldo + o.valor;
    // With a note of 1000, b = -1100 leaves -100 and is refused, while b = -900 leaves 100 and
    // passes. The first test lets a balance of zero or more through even when valorNota itself is
    // negative.
    if (b < 0 && b + valorNota < 0)
        throw Recusa(pessoaJuridica
                         ? QStringLiteral("O Valor da Nota menos a Soma (Créditos menos Débitos) das Ocorrências não pode "
                                          "ser menor que zero!")
                         : QStringLiteral("O Valor Líquido do Acerto menos a Soma (Créditos menos Débitos) das Ocorrências "
                                          "não pode ser menor que zero!"));
    return true;
}

// An id of 0 means a new occurrence. The id drawn from the sequence is put back into o, so saving
// the same object again updates its row instead of inserting another.
void gravaOcorrencia(db::Connection& c, OcorrenciaAcerto& o) {
    const bool nova = o.id == 0;
    if (nova) o.id = num(c.scalar("SELECT KORVA_PEC.SQ_OCORRENCIA_ACERTO.NEXTVAL FROM DUAL"));
    // A link of 0 is stored as NULL; validaOcorrencia reads it back with NVL(..., 0), so both
    // forms mean an occurrence of the settlement without a note link.
    db::Params p = db::makeParams({{"ID", o.id},
                                   {"A", o.idAcerto},
                                   {"N", o.idAcertoNotaFiscal == 0 ? QVariant() : QVariant(o.idAcertoNotaFiscal)},
                                   {"D", db::toJulian(o.data)},
                                   {"C", o.codigo},
                                   {"O", o.observacao},
                                   {"V", o.valor}});
    // ORIGEM 'M' is what later lets excluiOcorrencia delete the row. The update changes neither
    // the origin nor the note link.
    if (nova)
        c.execute("INSERT INTO KORVA_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, ID_ACERTO_NOTA_FISCAL, DATA, "
                  "ID_OCORRENCIA, OBSERVACAO, VALOR, ORIGEM) VALUES (:ID, :A, :N, :D, :C, :O, :V, 'M')",
                  &p);
    else
        c.execute("UPDATE KORVA_PEC.OCORRENCIA_ACERTO SET DATA = :D, ID_OCORRENCIA = :C, OBSERVACAO = :O, VALOR = :V "
                  "WHERE ID_OCORRENCIA_ACERTO = :ID AND ID_ACERTO = :A",
                  &p);
}

// Returns true once the row is deleted and false when it does not exist or its origin is neither
// 'A' nor 'M'. Origin 'A', and under country code 5860 a row tied to an IVA retention, raise
// Recusa instead.
bool excluiOcorrencia(db::Connection& c, double idOcorrencia, int codigoPais, const QVariant& notaEntradaDaUnica) {
    const db::ResultSet rs = c.select(
        "SELECT ORIGEM, ID_RETENCAO_IVA FROM KORVA_PEC.OCORRENCIA_ACERTO WHERE ID_OCORRENCIA_ACERTO = :I", {{"I", idOcorrencia}});
    if (rs.rows.isEmpty()) return false;
    if (codigoPais == 5860 && !rs.rows[0][1].isNull())
        throw Recusa(QStringLiteral(
            "Esta Ocorrência não pode ser excluida pois foi gerada automaticamente pelo Cálculo de Retenção IVA!"));
    const QString origem = rs.rows[0][0].toString();
    if (origem == QLatin1String("A"))
        throw Recusa(QStringLiteral(
            "Ocorrência de cálculo de TFSA automático deve ser excluído através do \"Desfazer TFSA\"?"));
    if (origem != QLatin1String("M")) return false;
    // The titles of the note and the occurrence go in one transaction, so a failure on the second
    // step does not leave the titles deleted alone.
    emTransacao(c, [&] {
        if (notaPossuiTitulos(c, notaEntradaDaUnica)) excluiTitulosNotaEntrada(c, notaEntradaDaUnica);
        c.execute("DELETE FROM KORVA_PEC.OCORRENCIA_ACERTO WHERE ID_OCORRENCIA_ACERTO = :I", {{"I", idOcorrencia}});
    });
    return true;
}

// Moves the staged advances of an order onto its incoming note. The two early exits are ordered:
// with nothing staged a missing note is no error. They also stand outside the try, so the refusal
// reaches the caller without the prefix added to database failures.
void incluiAdiantamentosPessoaJuridica(db::Connection& c, double idOrdem, double sequencialNotaEntrada) {
    const db::ResultSet staged = c.select(
        "SELECT CODIGO_EMPENHO, VALOR, ID_ADIANTAMENTO_COMPRA_GADO, NVL(TITULO_PAGAR, 0), NVL(VALOR_RESSARCIMENTO, 0) "
        "FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = :O",
        {{"O", idOrdem}});
    if (staged.rows.isEmpty()) return;
    if (sequencialNotaEntrada == 0) throw Recusa(QStringLiteral("Não existe Nota de Entrada gerada para lançar Adiantamentos!"));
    try {
        emTransacao(c, [&] {
            for (const auto& r : staged.rows) {
                // The third column holds two kinds of id: a payable title when TITULO_PAGAR is 1,
                // otherwise a purchase advance. It goes into the matching column and the other
                // stays NULL; excluiAdiantamentos relies on this to tell the two apart.
                const bool titulo = num(r[3]) == 1;
                c.execute("INSERT INTO KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                          "CODIGO_EMPENHO, VALOR, ID_ADIANTAMENTO_COMPRA_GADO, SEQUENCIAL_TITULO_PAGAR, VALOR_RESSARCIMENTO) "
                          "VALUES (KORVA_PEC.SQ_ADIANTAMENTO_NOTA_ENTRADA.NEXTVAL, :N, :E, :V, :AC, :T, :R)",
                          {{"N", sequencialNotaEntrada},
                           {"E", r[0]},
                           {"V", r[1]},
                           {"AC", titulo ? QVariant() : r[2]},
                           {"T", titulo ? r[2] : QVariant()},
                           {"R", r[4]}});
                if (titulo)
                    c.execute("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :N WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                              {{"N", sequencialNotaEntrada}, {"T", r[2]}});
            }
            // Emptied in the same transaction as the inserts; if the staged rows survived, the
            // next call would insert the advances a second time.
            c.execute("DELETE FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", idOrdem}});
        });
    } catch (const std::exception& e) {
        throw std::runtime_error(("Problemas ao Incluir Adiantamento Nota de Entrada (Acerto): \r" +
                                  QString::fromUtf8(e.what()))
                                     .toStdString());
    }
}

// Removes the advances of one note and brings the settlement back to its values without them. The
// order matters: refunds are summed before the delete, the advances still in force after it. The
// returned values are the ones written to the settlement.
ValoresSemAdiantamento excluiAdiantamentos(db::Connection& c, double codigoEmpresa, double idAcerto,
                                           double sequencialNotaEntrada) {
    ValoresSemAdiantamento v;
    emTransacao(c, [&] {
        const db::ResultSet a = c.select(
            "SELECT NVL(VALOR_RESSARCIMENTO, 0), NVL(ICMS_ORIGEM, 0) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", idAcerto}});
        // Checked before the first write, so an unknown settlement loses no advances.
        if (a.rows.isEmpty()) throw std::runtime_error("Acerto não localizado, verifique!");
        // Must be read before the delete below, after which the sum for this note would be 0.
        const double ressarcidos = num(c.scalar(
            "SELECT NVL(SUM(NVL(VALOR_RESSARCIMENTO, 0)), 0) FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE "
            "SEQUENCIAL_NOTA_ENTRADA = :N",
            {{"N", sequencialNotaEntrada}}));
        c.execute("DELETE FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                  {{"N", sequencialNotaEntrada}});
        // Takes off just the refunds of the deleted advances: 300 on the settlement with 120 on
        // this note leaves 180.
        v.valorRessarcimento = num(a.rows[0][0]) - ressarcidos;
        // With this note's rows gone, the sum covers the other notes of the settlement, and of
        // those the advances that came from a payable title.
        v.valorAdiantamento = num(c.scalar(
            QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE "
                           "SEQUENCIAL_TITULO_PAGAR IS NOT NULL AND SEQUENCIAL_NOTA_ENTRADA IN ") +
                kNotasAcerto,
            {{"A", idAcerto}}));
        const db::ResultSet lotes = c.select(
            "SELECT ID_LOTE_ABATE FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A ORDER BY ID_ACERTO_LOTE", {{"A", idAcerto}});
        // Without a lot only the ICMS of origin stays.
        v.valorBruto = num(a.rows[0][1]);
        // ICMS of origin of 240 with 100 still advanced in other notes gives a net of 140; these
        // values stand when the settlement has no lot.
        v.valorLiquido = db::oracleRound(v.valorBruto - v.valorAdiantamento, 2);
        if (!lotes.rows.isEmpty()) {
            // The same values as adding the lots gives them, over every lot of the settlement: the gross value
            // after Funrural, the ICMS of origin where the company carries it, the bonuses; only the advances
            // still deducted in other notes come off.
            ContextoAcerto ctx;
            ctx.idAcerto = idAcerto;
            ctx.codigoEmpresa = codigoEmpresa;
            ctx.adiantamentoCompra = v.valorAdiantamento;
            ctx.deduzAdiantamento = true;
            ctx.situacaoAcerto = QStringLiteral("A");
            ctx.aliquotaGravada = true;
            // The first lot serves as the entry point; the values returned replace both the gross
            // and the net set above.
            const ResultadoAcerto r = calculaLote(c, ctx, num(lotes.rows[0][0]), true);
            v.valorBruto = r.valorBruto;
            v.valorLiquido = r.valorLiquido;
            v.valorFunrural = r.valorFunrural;
        }
        // Expenses, ICMS of freight and the purchase advance are set to 0 here and are not
        // recomputed.
        c.execute("UPDATE KORVA_PEC.ACERTO SET ICMS_ORIGEM_FRETE = 0, VALOR_BRUTO = :B, VALOR_ADIANTAMENTO = :AD, "
                  "VALOR_LIQUIDO = :L, VALOR_DESPESAS = 0, VALOR_FUNRURAL = :F, ADIANTAMENTO_COMPRA = 0, "
                  "VALOR_RESSARCIMENTO = :R WHERE ID_ACERTO = :A",
                  {{"B", v.valorBruto},
                   {"AD", v.valorAdiantamento},
                   {"L", v.valorLiquido},
                   {"F", v.valorFunrural},
                   {"R", v.valorRessarcimento},
                   {"A", idAcerto}});
    });
    return v;
}

// Adds a refund to the gross and net values alike, for settlements that are not of a legal entity
// and companies with SOMA_DEVOLUCAO_NOTA_ENTRADA at 1. Values of 1000 and 950 with a refund of 50
// become 1050 and 1000. The amounts accumulate, so a second call for the same refund adds it
// again.
void aplicaDevolucao(db::Connection& c, double codigoEmpresa, double idAcerto, double valorDevolucao) {
    const bool pessoaJuridica =
        num(c.scalar("SELECT NVL(ACERTO_PESSOA_JURIDICA, 0) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", idAcerto}})) == 1;
    if (pessoaJuridica || num(parametro(c, codigoEmpresa, "SOMA_DEVOLUCAO_NOTA_ENTRADA")) != 1) return;
    c.execute("UPDATE KORVA_PEC.ACERTO SET VALOR_BRUTO = NVL(VALOR_BRUTO, 0) + :V, VALOR_LIQUIDO = NVL(VALOR_LIQUIDO, 0) + :V "
              "WHERE ID_ACERTO = :A",
              {{"V", valorDevolucao}, {"A", idAcerto}});
}

namespace {

// Credited tax of one type on incoming notes, those whose electronic document is cancelled or denied left
// out when `vivas`.
double impostoCreditado(db::Connection& c, const QString& notas, const QVariant& tipo, bool vivas,
                        std::initializer_list<std::pair<QString, QVariant>> params) {
    // notas is spliced in after IN, so it must carry its own parentheses, and params must supply
    // the binds it names. TIPO is added here and must not be among them.
    db::Params p = db::makeParams(params);
    p.add(QStringLiteral("TIPO"), tipo);
    // The left join keeps notes without an electronic document; NVL gives them 'D', so they count
    // even when vivas is set.
    const db::ResultSet rs = c.select(
        "SELECT NVL(SUM(T.IMPOSTO_CREDITADO), 0) FROM KORVA_MAT.TRIBUTACAO_ENTRADA T, KORVA_MAT.NOTA_ENTRADA E "
        "LEFT JOIN KORVA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = E.ID_NOTA_FISCAL WHERE T.TIPO_IMPOSTO = :TIPO "
        "AND E.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA AND T.SEQUENCIAL_NOTA_ENTRADA IN " +
            notas + (vivas ? QStringLiteral(" AND NVL(N.SITUACAO, 'D') NOT IN ('C', 'G')") : QString()),
        &p);
    // SUM without GROUP BY yields one row even when no note matches, so the first row can be read
    // without a test.
    return num(rs.rows[0][0]);
}

}  // namespace

// Gives 0 unless DESTACA_FUNRURAL_NOTA is 2.
double ValorFunruralNota(db::Connection& c, double codigoEmpresa, double sequencialNotaEntrada) {
    if (num(parametro(c, codigoEmpresa, "DESTACA_FUNRURAL_NOTA")) != 2) return 0;
    const QVariant tipo = parametro(c, codigoEmpresa, "NVL(TIPO_IMPOSTO_FUNRURAL, 7)");
    // NVL in the query covers an empty column; this test covers a company without a parameter row,
    // where NVL has nothing to act on.
    return impostoCreditado(c, QStringLiteral("(:N)"), tipo.isNull() ? QVariant(7) : tipo, true,
                            {{"N", sequencialNotaEntrada}});
}

// The notes decide only whether an amount is due, not how much: with one linked note out of three
// still valid, the settlement's whole stored Funrural is returned, and with none left 0.
double ValorFunruralAcerto(db::Connection& c, double codigoEmpresa, double idAcerto) {
    if (num(parametro(c, codigoEmpresa, "DESTACA_FUNRURAL_NOTA")) != 2) return 0;
    const int vivas = c.scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_NOTA_FISCAL AN, KORVA_MAT.NOTA_ENTRADA E "
                               "LEFT JOIN KORVA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = E.ID_NOTA_FISCAL "
                               "WHERE AN.ID_ACERTO = :A AND E.SEQUENCIAL_NOTA_ENTRADA = AN.SEQUENCIAL_NOTA_ENTRADA "
                               "AND NVL(N.SITUACAO, 'D') NOT IN ('C', 'G')",
                               {{"A", idAcerto}})
                          .toInt();
    if (vivas == 0) return 0;
    return num(c.scalar("SELECT NVL(VALOR_FUNRURAL, 0) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", idAcerto}}));
}

// Unlike the Funrural, cancelled and denied notes are included in this sum. It covers the linked
// notes and not the one held on the settlement itself. Without a configured tax type the
// comparison with NULL matches nothing and the result is 0.
double ValorFundeinfraAcerto(db::Connection& c, double codigoEmpresa, double idAcerto) {
    if (num(parametro(c, codigoEmpresa, "DESCONTAR_FUNDEINFRA")) != 1) return 0;
    return impostoCreditado(c,
                            QStringLiteral("(SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO_NOTA_FISCAL WHERE "
                                           "ID_ACERTO = :A)"),
                            parametro(c, codigoEmpresa, "TIPO_IMPOSTO_FUNDEINFRA"), false, {{"A", idAcerto}});
}

// Guards against a change made elsewhere while the window was open: a window loaded with 0 is
// refused once the database holds 1. Any difference is refused, also a settlement reopened
// meanwhile, and a settlement that no longer exists passes.
void VerificaAcertoEncerrado(db::Connection& c, double idAcerto, int encerradoJanela) {
    const db::ResultSet rs =
        c.select("SELECT NVL(ENCERRADO, 0) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", idAcerto}});
    if (!rs.rows.isEmpty() && rs.rows[0][0].toInt() != encerradoJanela)
        throw Recusa(QStringLiteral("Atenção! Acerto já foi encerrado. Por favor, verifique!"));
}

// Spaces count towards the three characters, and text beyond 400 is cut without notice. Inside an
// open transaction the commit also makes the caller's earlier writes permanent, so a later
// rollback cannot undo them; call this before writes that may still have to be withdrawn.
void gravaJustificativaAdiantamento(db::Connection& c, double idAcerto, const QString& justificativa) {
    if (justificativa.length() < 3)
        throw Recusa(QStringLiteral("É necessário informar uma justificativa contendo ao menos 3 caracteres."));
    try {
        // USER and SYSDATE are evaluated by the database, so the log holds the session's database
        // user and the server's clock.
        c.execute("INSERT INTO KORVA_PEC.LOG_ADIANTAMENTO (ID_LOG_ADIANTAMENTO, ID_ACERTO, JUSTIFICATIVA, USUARIO, DATA) "
                  "VALUES (KORVA_PEC.SQ_LOG_ADIANTAMENTO.NEXTVAL, :A, :J, USER, SYSDATE) /*PRG# 8831*/",
                  {{"A", idAcerto}, {"J", justificativa.left(400)}});
        // The justification stands on its own: it is committed at once, also inside an open transaction.
        if (c.inTransaction()) c.embeddedCommit();
    } catch (const std::exception& e) {
        throw std::runtime_error(
            ("Erro ao gravar justificativa no banco de dados: \n" + QString::fromUtf8(e.what())).toStdString());
    }
}

}  // namespace calculo
