/*
 * Completes, checks and stores the payment lines of a cattle settlement, working on the Oracle
 * tables through the connection passed in. validaLinha changes the line in place and belongs
 * before gravaLinha, which writes what the line holds without checking it again. Percentage and
 * value depend on each other: the one the user changed drives the other, over the base amount from
 * valorBase. A refusal travels as a Recusa exception carrying the text for the user. The other
 * functions serve the line editor, compare the lines with the purchase order, and copy a
 * supplier's payment data to a stored line.
 */
#include "cattle/calculation/forma_pagamento_acerto.h"

#include "cattle/calculation/calculo_acerto.h"
#include "cattle/calculation/servicos_acerto_detalhe.h"
#include "platform/db/connection.h"
#include "platform/db/dates.h"
#include "platform/db/oracle_functions.h"

namespace calculo {

namespace {

// A NULL column or parameter counts as zero, so an unset flag reads as switched off and an unset
// amount adds nothing.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The column name is joined into the statement because a bind variable can't stand for an
// identifier. Pass only names fixed in the code, as the callers here do; the company is bound.
QVariant parametro(db::Connection& c, double empresa, const QString& coluna) {
    return c.scalar("SELECT " + coluna + " FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", empresa}});
}

// The amount the line's percentage is taken of: the settlement's net value, or for a settlement of a legal
// person the note's value less the Funrural credited on it when the company highlights Funrural.
double valorBase(db::Connection& c, double codigoEmpresa, const LinhaPagamento& l) {
    const db::ResultSet a = c.select(
        "SELECT NVL(ACERTO_PESSOA_JURIDICA, 0), NVL(VALOR_LIQUIDO, 0) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A",
        {{"A", l.idAcerto}});
    // An unknown settlement gives a base of 0, which validaLinha has to cope with before it
    // divides.
    if (a.rows.isEmpty()) return 0;
    if (num(a.rows[0][0]) != 1) return num(a.rows[0][1]);
    double base = num(c.scalar("SELECT NVL(VALOR, 0) FROM KORVA_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = :N",
                               {{"N", l.idAcertoNotaFiscal}}));
    // A note without an e-document keeps its Funrural credited; a cancelled or denied one has none.
    base -= ValorFunruralNota(c, codigoEmpresa, l.sequencialNota);
    return base;
}

// Splits the settlement's advance and occurrence balance by the line's percentage, so
// l.percentagem must be final before the call. With 25 %, an advance of 400 and a balance of -100,
// the shares are 100 and -25; neither is rounded here.
void partes(db::Connection& c, LinhaPagamento& l, const EstadoEditor& e) {
    const double adiantamento = num(
        c.scalar("SELECT NVL(VALOR_ADIANTAMENTO, 0) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", l.idAcerto}}));
    l.valorAdiantamento = l.percentagem * adiantamento / 100;
    l.valorOcorrencia = l.percentagem * e.valorOcorrenciaAcerto / 100;
}

}  // namespace

// The line is altered as the steps go on, so a Recusa from the value check leaves it with a due
// date that may already have moved. Callers should not take a refused line as unchanged.
void validaLinha(db::Connection& c, double codigoEmpresa, LinhaPagamento& l, const EstadoEditor& e) {
    // 1. The lines of the note never pass 100 %; a changed line's old percentage is taken out first.
    const double soma = num(c.scalar("SELECT NVL(SUM(PERCENTAGEM), 0) FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO "
                                     "WHERE ID_ACERTO = :A AND SEQUENCIAL_NOTA_ENTRADA = :N AND SITUACAO_PAGAMENTO = 'C'",
                                     {{"A", l.idAcerto}, {"N", l.sequencialNota}}));
    // The stored sum still holds the edited line's old percentage. With stored lines of 60 and 40,
    // changing 40 to 30 gives 100 - 40 + 30 = 90, while a new line of 10 gives 110 and is refused.
    // Rounding keeps floating-point residue from pushing an exact 100 over the limit.
    const double total = l.id != 0 ? Redonda(soma - e.porcentagemAnterior + l.percentagem, 2)
                                   : Redonda(l.percentagem + soma, 2);
    if (total > 100) throw Recusa(QStringLiteral("Porcentagem não deve ultrapassar a 100% !"));
    // 2. A due date on a day without business moves to the next business day.
    if (num(parametro(c, codigoEmpresa, "ATIVA_ALCADA_COMPRA")) == 1 && l.data.isValid()) {
        // Dates cross to the database function as Julian numbers and are converted back; a NULL
        // answer keeps the date as it was.
        const QVariant util = c.scalar("SELECT KORVA_FIN.PKG_FINANCEIRO.DIA_UTIL(:E, :D) FROM DUAL",
                                       {{"E", codigoEmpresa}, {"D", db::toJulian(l.data)}});
        if (!util.isNull()) l.data = db::fromJulian(util.toDouble()).date();
    }
    // 3.-6. Value and percentage.
    const double v = num(c.scalar("SELECT NVL(SUM(VALOR), 0) FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO "
                                  "WHERE ID_ACERTO = :A AND SEQUENCIAL_NOTA_ENTRADA = :N AND SITUACAO_PAGAMENTO = 'C'",
                                  {{"A", l.idAcerto}, {"N", l.sequencialNota}}));
    const double base = valorBase(c, codigoEmpresa, l);
    // The percentage leads here and overwrites the value. With 50 %, a base of 1000 and a balance
    // of 100, the value becomes 550, of which 50 is the occurrence share.
    if (e.porcentagemAlterada) {
        partes(c, l, e);
        l.valor = Redonda(l.percentagem * (base + e.valorOcorrenciaAcerto) / 100, 2);
    } else {
        // A line with an occurrence share has that share inside its value, so the part to hold
        // against the base is worked out from the percentage instead: 50 % of 1000 is 500, not the
        // 550 stored.
        const double d = l.valorOcorrencia != 0 ? Redonda(l.percentagem * base / 100, 2) : l.valor;
        // The line's old value leaves the stored sum before the new one enters. With 700 stored,
        // an old value of 300 and a new one of 250, the total is 650, accepted for a base of 1000.
        if (base < Redonda(v - e.valorAnterior + d, 2))
            throw Recusa(QStringLiteral("Valor ultrapassou o Valor Total da Nota Fiscal! "));
        // An untouched value keeps its percentage and shares, so saving the line again doesn't
        // shift them through rounding.
        if (l.valor != e.valorAnterior) {
            // Nothing to pay gives 0 %, not a division by zero.
            l.percentagem = base == 0 ? 0 : Redonda(d * 100 / base, 2);
            // The shares follow the percentage just derived, so this has to come after it.
            partes(c, l, e);
        }
    }
}

// An id of 0 means insert. The new key is stored back in the line, so a later call with the same
// object updates the row.
void gravaLinha(db::Connection& c, LinhaPagamento& l) {
    const bool nova = l.id == 0;
    if (nova) l.id = num(c.scalar("SELECT KORVA_PEC.SQ_ACERTO_FORMA_PAGAMENTO.NEXTVAL FROM DUAL"));
    // Both statements draw on this one set of values. A species of 0 and an invalid date are
    // written as NULL.
    db::Params p = db::makeParams({{"ID", l.id},
                                   {"A", l.idAcerto},
                                   {"F", l.codigoFormaPagamento},
                                   {"ES", l.especieTitulo == 0 ? QVariant() : QVariant(l.especieTitulo)},
                                   {"D", l.data.isValid() ? QVariant(db::toJulian(l.data)) : QVariant()},
                                   {"P", l.percentagem},
                                   {"V", l.valor},
                                   {"EMP", l.codigoEmpenho},
                                   {"N", l.sequencialNota},
                                   {"VA", l.valorAdiantamento},
                                   {"VO", l.valorOcorrencia},
                                   {"FP", l.formaPagamento},
                                   {"DP", l.dadosPagamento}});
    // An inserted line gets situation 'C', the one the sums in validaLinha count. The update
    // leaves the situation and the settlement alone.
    if (nova)
        c.execute("INSERT INTO KORVA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, CODIGO_FORMA_PAGAMENTO, "
                  "SEQUENCIAL_ESPECIE_TITULO, DATA, PERCENTAGEM, VALOR, CODIGO_EMPENHO, SITUACAO_PAGAMENTO, "
                  "SEQUENCIAL_NOTA_ENTRADA, VALOR_ADIANTAMENTO, VALOR_OCORRENCIA, FORMA_PAGAMENTO, DADOS_PAGAMENTO) VALUES "
                  "(:ID, :A, :F, :ES, :D, :P, :V, :EMP, 'C', :N, :VA, :VO, :FP, :DP)",
                  &p);
    else
        c.execute("UPDATE KORVA_PEC.ACERTO_FORMA_PAGAMENTO SET CODIGO_FORMA_PAGAMENTO = :F, SEQUENCIAL_ESPECIE_TITULO = :ES, "
                  "DATA = :D, PERCENTAGEM = :P, VALOR = :V, CODIGO_EMPENHO = :EMP, SEQUENCIAL_NOTA_ENTRADA = :N, "
                  "VALOR_ADIANTAMENTO = :VA, VALOR_OCORRENCIA = :VO, FORMA_PAGAMENTO = :FP, DADOS_PAGAMENTO = :DP "
                  "WHERE ID_ACERTO_FORMA_PAGAMENTO = :ID",
                  &p);
}

QDate vencimento(db::Connection& c, double codigoEmpresa, double codigoForma, const QDate& dataAbate,
                 const QDate& dataAcerto, const QDate& atual) {
    if (codigoForma == 99) return atual;  // the form whose due date is typed by hand
    const QVariant dias = c.scalar("SELECT DIAS FROM KORVA_MAT.FORMA_PAGAMENTO WHERE CODIGO_FORMA_PAGAMENTO = :F",
                                   {{"F", codigoForma}});
    // A missing form and a form with NULL days look alike in the first query, hence the count: the
    // missing one keeps the current date, the other falls due on the base date itself.
    const bool existe = c.scalar("SELECT COUNT(*) FROM KORVA_MAT.FORMA_PAGAMENTO WHERE CODIGO_FORMA_PAGAMENTO = :F",
                                 {{"F", codigoForma}})
                            .toInt() > 0;
    if (!existe) return atual;
    const QDate base =
        parametro(c, codigoEmpresa, "FORMA_CALCULO_VENCIMENTO").toString() == QLatin1String("A") ? dataAbate : dataAcerto;
    QDate d = base.addDays(qint64(num(dias)));
    if (num(parametro(c, codigoEmpresa, "ATIVA_ALCADA_COMPRA")) == 1) {
        const QVariant util = c.scalar("SELECT KORVA_FIN.PKG_FINANCEIRO.DIA_UTIL(:E, :D) FROM DUAL",
                                       {{"E", codigoEmpresa}, {"D", db::toJulian(d)}});
        if (!util.isNull()) d = db::fromJulian(util.toDouble()).date();
    }
    return d;
}

QVariant empenhoPadrao(db::Connection& c, double codigoEmpresa, double codigoForma, bool compraTransferencia) {
    if (compraTransferencia) return parametro(c, codigoEmpresa, "EMPENHO_TRANSFERENCIA");
    const QVariant dias = c.scalar("SELECT DIAS FROM KORVA_MAT.FORMA_PAGAMENTO WHERE CODIGO_FORMA_PAGAMENTO = :F",
                                   {{"F", codigoForma}});
    // The limit is exclusive: 10 days still takes EMPENHO_A_VISTA, 11 takes EMPENHO_A_PRAZO. NULL
    // days count as at sight.
    const QString coluna = !dias.isNull() && dias.toDouble() > 10 ? QStringLiteral("EMPENHO_A_PRAZO")
                                                                   : QStringLiteral("EMPENHO_A_VISTA");
    return c.scalar("SELECT " + coluna + " FROM KORVA.CONFIG_KORVA");
}

// Same formula as the percentage branch of validaLinha, so the editor shows the value that will be
// stored; change both together. A negative balance lowers it: 25 % of 1000 - 100 is 225.
double valorDaPorcentagem(double percentagem, double base, double valorOcorrencia) {
    return Redonda(percentagem * (base + valorOcorrencia) / 100, 2);
}

bool FormaPagamentoDivergeOrdemCompra(db::Connection& c, double idOrdem, double idAcerto, double sequencialNota) {
    // Each kind is compared by itself, so extra 'VI' lines can't make up for a missing 'PR'. Lines
    // are counted, not amounts: two 'PR' in the order against one in the settlement diverge.
    for (const char* tipo : {"PR", "VI"}) {
        const int daOrdem =
            c.scalar("SELECT COUNT(*) FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F, KORVA_MAT.FORMA_PAGAMENTO P "
                     "WHERE F.ID_ORDEM_COMPRA_GADO = :O AND P.CODIGO_FORMA_PAGAMENTO = F.CODIGO_FORMA_PAGAMENTO "
                     "AND P.TIPO = :T",
                     {{"O", idOrdem}, {"T", tipo}})
                .toInt();
        const int doAcerto =
            c.scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO F, KORVA_MAT.FORMA_PAGAMENTO P "
                     "WHERE F.ID_ACERTO = :A AND F.SEQUENCIAL_NOTA_ENTRADA = :N AND F.SITUACAO_PAGAMENTO = 'C' "
                     "AND P.CODIGO_FORMA_PAGAMENTO = F.CODIGO_FORMA_PAGAMENTO AND P.TIPO = :T",
                     {{"A", idAcerto}, {"N", sequencialNota}, {"T", tipo}})
                .toInt();
        // The order promised more forms of the kind than the settlement has; a surplus does not count.
        if (daOrdem - doAcerto > 0) return true;
    }
    return false;
}

bool dadosPagamentoIncompletos(const QString& formaLancamento, const QVariant& tipoConta, const QString& tipoChave,
                               const QString& codigoBanco, const QString& agencia, const QString& conta,
                               const QString& digitoConta, const QString& chavePix) {
    if (formaLancamento == QLatin1String("B")) return false;
    // Only this combination is paid by Pix key alone. Type 3 with key type '05' goes on to the
    // bank data check, like the other account types.
    if (tipoConta.toInt() == 3 && tipoChave != QLatin1String("05")) return chavePix.trimmed().isEmpty();
    return codigoBanco.trimmed().isEmpty() || agencia.trimmed().isEmpty() || conta.trimmed().isEmpty() ||
           digitoConta.trimmed().isEmpty();
}

void aplicaDadosFormaPagamento(db::Connection& c, double idFormaPagamento, double idEntidade, double sequencial,
                               const QString& pecuarista) {
    const db::ResultSet rs = c.select(
        "SELECT CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, TIPO_CONTA, TIPO_CHAVE, CHAVE_PIX, "
        "FORMA_LANCAMENTO, FORMA_PAGAMENTO, DADOS_PAGAMENTOS FROM KORVA_FIN.V_DADOS_FORMA_PAGAMENTO "
        "WHERE ID_ENTIDADE = :E AND SEQUENCIAL = :S",
        {{"E", idEntidade}, {"S", sequencial}});
    // Without a matching preference the line is left as it is and the caller gets no signal.
    if (rs.rows.isEmpty()) return;
    const auto& r = rs.rows[0];
    // The indexes follow the column order of the SELECT, so a column added there must go at the
    // end. Refusing before the UPDATE keeps the line's earlier payment data.
    if (dadosPagamentoIncompletos(r[8].toString(), r[5], r[6].toString(), r[0].toString(), r[1].toString(),
                                  r[3].toString(), r[4].toString(), r[7].toString()))
        throw Recusa(QStringLiteral("Não é possível utilizar essa Forma de Pagamento porque o Fornecedor %1 está com a "
                                    "Preferência de Pagamento e Dados Bancários incompletos! Por favor, preencha essas "
                                    "informações no Cadastro da Entidade / Fornecedor para prosseguir!")
                         .arg(pecuarista));
    c.execute("UPDATE KORVA_PEC.ACERTO_FORMA_PAGAMENTO SET FORMA_PAGAMENTO = :F, DADOS_PAGAMENTO = :D "
              "WHERE ID_ACERTO_FORMA_PAGAMENTO = :I",
              {{"F", r[9]}, {"D", r[10]}, {"I", idFormaPagamento}});
}

}  // namespace calculo
