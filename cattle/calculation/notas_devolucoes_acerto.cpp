/*
 * Checks a settlement's notes and return lines against the database before they are written, and
 * takes typed access keys apart. A failed check throws Recusa with the text for the user. The
 * checks only read the database, but validaNotaAcerto and validaDevolucao also adjust the struct
 * they are given, so the row has to be written from that struct afterwards. notasVivas supplies
 * the live notes behind both the value limit and the deletion rule.
 */
#include "cattle/calculation/notas_devolucoes_acerto.h"

#include "cattle/calculation/calculo_acerto.h"
#include "cattle/calculation/forma_pagamento_acerto.h"
#include "framework/rotinas.h"
#include "platform/db/connection.h"

namespace calculo {

namespace {

double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// A column name cannot be a bind variable, so coluna is joined into the SQL text and must be a
// name fixed in the code.
QVariant parametro(db::Connection& c, double empresa, const QString& coluna) {
    return c.scalar("SELECT " + coluna + " FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", empresa}});
}

// Links of the settlement (but `excluida`) of the given kinds whose incoming note is live (its electronic
// document neither cancelled nor denied): their count and value.
QPair<int, double> notasVivas(db::Connection& c, double idAcerto, double excluida, const QString& tipos) {
    // COUNT and SUM without GROUP BY return one row even when nothing matches, so rows[0] exists.
    // A note with no electronic document counts as 'D' and therefore as live. INSTR looks the
    // one-letter kind up in the list, so "CP" matches C and P; a link with no kind counts as J.
    const db::ResultSet rs = c.select(
        "SELECT COUNT(*), NVL(SUM(AN.VALOR), 0) FROM KORVA_PEC.ACERTO_NOTA_FISCAL AN, KORVA_MAT.NOTA_ENTRADA E "
        "LEFT JOIN KORVA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = E.ID_NOTA_FISCAL WHERE AN.ID_ACERTO = :A "
        "AND NVL(AN.ID_ACERTO_NOTA_FISCAL, 0) <> :X AND E.SEQUENCIAL_NOTA_ENTRADA = AN.SEQUENCIAL_NOTA_ENTRADA "
        "AND NVL(N.SITUACAO, 'D') NOT IN ('C', 'G') AND INSTR(:T, NVL(AN.TIPO_NOTA, 'J')) > 0",
        {{"A", idAcerto}, {"X", excluida}, {"T", tipos}});
    return {rs.rows[0][0].toInt(), num(rs.rows[0][1])};
}

}  // namespace

void validaNotaAcerto(db::Connection& c, double codigoEmpresa, NotaAcerto& n) {
    if (n.tipoNota == QLatin1String("C") || n.tipoNota == QLatin1String("P")) {
        // The link being edited is left out of the sum by n.id because its new value is added
        // below; otherwise an edit would count it twice.
        const auto [vivas, soma] = notasVivas(c, n.idAcerto, n.id, QStringLiteral("JCP"));
        const db::ResultSet a = c.select(
            "SELECT NVL(VALOR_BRUTO, 0), NVL(VALOR_FUNRURAL, 0) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", n.idAcerto}});
        const double bruto = a.rows.isEmpty() ? 0 : num(a.rows[0][0]);
        const double funrural =
            num(parametro(c, codigoEmpresa, "DESTACA_FUNRURAL_NOTA")) == 2 && !a.rows.isEmpty() ? num(a.rows[0][1]) : 0;
        const double devolvido = num(c.scalar(
            "SELECT NVL(SUM(VALOR_TOTAL), 0) FROM KORVA_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :A", {{"A", n.idAcerto}}));
        // With gross 1000, returns 100 and Funrural 15 the limit is 1115: live notes of 1000 leave
        // room for 115.00, while 115.01 is refused. Both sides are rounded first so that binary
        // residue in the sums does not decide. With no other live note the limit is not applied.
        if (vivas > 0 && Redonda(n.valor + soma, 2) > Redonda(bruto + devolvido + funrural, 2))
            throw Recusa(QStringLiteral("Atenção! Não existe valor para ser gerado Nota de Complemento ou Nota Própria! A "
                                        "somatória dos valores das notas lançadas já atingiu o valor bruto do acerto!"));
        const int terceiros = c.scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = :A "
                                       "AND TIPO_NOTA = 'J'",
                                       {{"A", n.idAcerto}})
                                  .toInt();
        if (terceiros == 0)
            throw Recusa(QStringLiteral("Atenção! Não é possível lançar uma Nota de Complemento ou Nota Própria sem antes "
                                        "cadastrar uma Nota de Terceiro! "));
    }
    if (n.tipoNota == QLatin1String("J") && (n.idNotaFiscalProdutor.isNull() || num(n.idNotaFiscalProdutor) == 0))
        throw Recusa(QStringLiteral("Nota Fiscal do Produtor não informada!"));
    if (n.tipoNota.trimmed().isEmpty()) throw Recusa(QStringLiteral("Informar se a nota fiscal é PJ/NFe ou Nota Complementar !"));
    if (n.numero == 0) throw Recusa(QStringLiteral("Informar o número da Nota Fiscal!"));
    if (n.especie.trimmed().isEmpty()) throw Recusa(QStringLiteral("Informar a Espécie da Nota Fiscal!"));
    if (n.serie.trimmed().isEmpty()) throw Recusa(QStringLiteral("Informar a Série da Nota Fiscal!"));
    if (n.valor == 0) throw Recusa(QStringLiteral("Informar o valor total da Nota Fiscal!"));
    // The rate is written into n at once and stays there even if the category check below throws.
    if (n.tipoNota != QLatin1String("J") && n.aliquotaIcms.isNull()) n.aliquotaIcms = 0;
    if (n.tipoNota == QLatin1String("C")) {
        if (n.categoriaComplemento.isNull() || num(n.categoriaComplemento) == 0)
            throw Recusa(QStringLiteral("Operação não permitida! Para o Tipo de Nota \"Terceiro Complemento\" é obrigatório "
                                        "informar a Categoria Entrada. Por favor verifique."));
        // The category matches by SEQUENCIAL_CATEGORIA_ENTRADA, or by CATEGORIA where that is
        // null. Null flags count as 0, so a category must be marked both active and complement to
        // pass.
        const int categoria =
            c.scalar("SELECT COUNT(*) FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE NVL(SEQUENCIAL_CATEGORIA_ENTRADA, CATEGORIA) = :C "
                     "AND NVL(NOTA_COMPLEMENTO, 0) = 1 AND NVL(ATIVA, 0) = 1",
                     {{"C", n.categoriaComplemento}})
                .toInt();
        if (categoria == 0)
            throw Recusa(QStringLiteral("Atenção! Categoria não localizada. Verifique se a categoria está ativa e se é uma "
                                        "categoria de complemento!"));
    } else {
        n.categoriaComplemento = QVariant();
    }
}

void validaExclusaoNotaTerceiro(db::Connection& c, double idAcerto, const QString& tipoNota) {
    if (tipoNota != QLatin1String("J")) return;
    // The 0 stands for no link to leave out, and "CP" keeps the J notes out of the count.
    // Cancelled or denied complements do not block the deletion.
    if (notasVivas(c, idAcerto, 0, QStringLiteral("CP")).first > 0)
        throw Recusa(QStringLiteral("Atenção! Operação não permitida, primeiro exclua as Notas Terceiro Complemento ou Própria!"));
}

// mid counts from 0, so 22 is the 23rd character. "001" becomes "1" and "000012345" becomes
// "12345". A key too short for a part gives an empty or partial text instead of failing.
SerieNumeroChave serieNumeroDaChave(const QString& chave) {
    SerieNumeroChave s;
    const QString serie = chave.mid(22, 3);
    bool ok = false;
    const int n = serie.toInt(&ok);
    s.serie = ok ? QString::number(n) : serie;
    const qlonglong numero = chave.mid(25, 9).toLongLong(&ok);
    s.numero = ok ? QString::number(numero) : chave.mid(25, 9);
    return s;
}

// Sums of doubles carry residue: 0.1 + 0.2 is not exactly 0.3, yet both round to 0.30 and count as
// equal.
bool confereValorEspecies(double valorNota, double somaEspecies) {
    return Arredonda(2, somaEspecies) == Arredonda(2, valorNota);
}

void validaInclusaoDevolucao(db::Connection& c, double codigoEmpresa, double idAcerto, double idEntidadeProprietario) {
    const db::ResultSet p = c.select(
        "SELECT CATEGORIA_DEVOLUCAO_ENTRADA, CATEGORIA_DEVOLUCAO_SAIDA, NATUREZA_DEV_DENTRO_ESTADO, NATUREZA_DEV_FORA_ESTADO "
        "FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E",
        {{"E", codigoEmpresa}});
    // The messages stand in the order of the selected columns, since the loop uses i for both; a
    // column added or moved in the SELECT needs the same change here. A company without a
    // parameter row gets the first message.
    const QStringList mensagens = {
        QStringLiteral("Categoria Devolução NF Entrada não parametrizada! Verifique em parâmetros Compra Gado Aba Faturamento "
                       "- Categoria."),
        QStringLiteral("Categoria Devolução NF Saída não parametrizada! Verifique em parâmetros Compra Gado Aba Faturamento - "
                       "Categoria."),
        QStringLiteral("Natureza Operação Devolução Dentro Estado não parametrizada! Verifique em parâmetros Compra Gado Aba "
                       "Faturamento - Natureza Operação."),
        QStringLiteral("Natureza Operação Devolução Fora Estado não parametrizada! Verifique em parâmetros Compra Gado Aba "
                       "Faturamento - Natureza Operação.")};
    for (int i = 0; i < mensagens.size(); ++i)
        if (p.rows.isEmpty() || p.rows[0][i].isNull() || p.rows[0][i].toString().trimmed().isEmpty()) throw Recusa(mensagens[i]);
    if (c.scalar("SELECT COUNT(*) FROM KORVA_FIN.CLIENTE WHERE ID_ENTIDADE = :E", {{"E", idEntidadeProprietario}}).toInt() == 0)
        throw Recusa(QStringLiteral("O Pecuarista precisa ser configurado como Cliente, Verifique o Cadastro de Entidades!"));
    if (c.scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A", {{"A", idAcerto}}).toInt() == 0)
        throw Recusa(QStringLiteral("Operação não Permitida!\rPara Prosseguir Inclua os Lotes neste Acerto."));
}

bool validaDevolucao(db::Connection& c, double, double idOrdem, bool pessoaJuridica, bool casoFinanceiro,
                     const QString& devolucaoFinanceira, LinhaDevolucao& l) {
    if (casoFinanceiro && devolucaoFinanceira.trimmed().isEmpty())
        throw Recusa(QStringLiteral("Atenção! É obrigatório informar o campo Financeiro. Por favor verifique!"));
    const QString soPj = QStringLiteral("Atenção! Devolução do Tipo \"Valor\" só é permitida para Acerto de Pessoa Jurídica!");
    if (l.tipo != QLatin1String("C") && !pessoaJuridica) throw Recusa(soPj);
    if (l.tipo != QLatin1String("C")) {
        l.quantidade = 0;
        l.valorUnitario = 0;
        // This comes before the blank-line test, so even an untouched value line is thrown away
        // with the message when nothing is left. Without restanteNotas the test is skipped.
        // Descarta derives from Recusa, so a caller that tells them apart must catch Descarta
        // first.
        if (l.restanteNotas && *l.restanteNotas <= 0)
            throw Descarta(QStringLiteral("Atenção! Não existe valor para ser devolvido!"));
    }
    // Heads and unit value were zeroed above for a value line, so leftovers from a change of kind
    // do not keep it from counting as blank.
    if (l.especie == 0 && l.quantidade == 0 && l.valorUnitario == 0 && l.valorTotal == 0) return false;
    if (l.especie == 0) throw Recusa(QStringLiteral("Espécie não informada!"));
    const int naOrdem = c.scalar("SELECT COUNT(*) FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR N, KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR I "
                                 "WHERE I.ID_NOTA_FISCAL_PRODUTOR = N.ID_NOTA_FISCAL_PRODUTOR AND N.ID_ORDEM_COMPRA_GADO = :O "
                                 "AND I.ID_ESPECIE_GADO = :E",
                                 {{"O", idOrdem}, {"E", l.especie}})
                          .toInt();
    if (naOrdem == 0) throw Recusa(QStringLiteral("Atenção!\rEspécie não lançada no Recebimento de Gado. Verifique!"));
    if (l.tipo == QLatin1String("C")) {
        if (l.quantidade <= 0) throw Recusa(QStringLiteral("A Quantidade tem que ser maior que Zero"));
        if (l.valorUnitario <= 0) throw Recusa(QStringLiteral("O Valor Unitário tem que ser maior que Zero"));
        // The typed total is replaced: 3 heads at 1500.50 give 4501.50. A value line keeps its own
        // total.
        l.valorTotal = l.valorUnitario * l.quantidade;
    }
    // A return note already issued freezes the returns.
    const db::ResultSet notas = c.select(
        "SELECT NS.NUMERO_NOTA, NVL(NF.SITUACAO, 'D') FROM KORVA_PEC.ACERTO A, KORVA_MAT.NOTA_SAIDA NS "
        "LEFT JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL WHERE A.ID_ACERTO = :A "
        "AND NS.SEQUENCIAL_NOTA_SAIDA = A.SEQ_NOTA_SAIDA_DEVOLUCAO",
        {{"A", l.idAcerto}});
    // No linked return note means no rows and no objection. A note without an electronic document
    // reads as 'D', which passes like any letter not tested here.
    for (const auto& r : notas.rows) {
        const QString s = r[1].toString(), nota = r[0].toString();
        if (s == QLatin1String("A") || s == QLatin1String("P"))
            throw Recusa("A NF de Devolução (" + nota + ") já foi impressa, portanto não pode ser alterada.");
        if (s == QLatin1String("C")) throw Recusa("A NF de Devolução (" + nota + ") está cancelada, portanto não pode ser alterada.");
        if (s == QLatin1String("G")) throw Recusa("A NF de Devolução (" + nota + ") está denegada, portanto não pode ser alterada.");
    }
    return true;
}

}  // namespace calculo
