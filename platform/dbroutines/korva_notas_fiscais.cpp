// KORVA_MAT, KORVA_FIS and KORVA_VEN routines over the notes and their tax lines that the NF-e texts call:
// the access key, the operation codes and texts, and the ICMS totals (sums of the note's tax lines).
#include <cmath>

#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

// Tax types of the tax lines.
constexpr int kIcms = 1;
constexpr int kIcmsSt = 2;

QVariant sumOf(RoutineCall& c, const QString& table, const QString& keyColumn, const QString& column,
               int type) {
    return c.connection().scalar(QString("SELECT SUM(%1) FROM %2 WHERE %3 = :nota AND TIPO_IMPOSTO = :tipo")
                                     .arg(column, table, keyColumn),
                                 {{"nota", c.arg(0)}, {"tipo", type}});
}

QVariant saida(RoutineCall& c, const QString& column, int type) {
    return sumOf(c, "KORVA_FIS.TRIBUTACAO_SAIDA", "SEQUENCIAL_NOTA_SAIDA", column, type);
}

QVariant entrada(RoutineCall& c, const QString& column, int type) {
    return sumOf(c, "KORVA_MAT.TRIBUTACAO_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", column, type);
}

// The distinct operation texts (code + " " + description) of the note's tax lines, joined by " / ".
QVariant concatenaCfop(RoutineCall& c, const QString& table, const QString& keyColumn) {
    db::ResultSet rs =
        c.connection().select(QString("SELECT DISTINCT T.CODIGO_NATUREZA_OPERACAO, N.DESCRICAO FROM %1 T "
                                      "LEFT JOIN KORVA_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO "
                                      "= T.CODIGO_NATUREZA_OPERACAO "
                                      "WHERE T.%2 = :nota ORDER BY T.CODIGO_NATUREZA_OPERACAO")
                                  .arg(table, keyColumn),
                              {{"nota", c.arg(0)}});
    QStringList parts;
    for (const auto& row : rs.rows) {
        const QString text = row.value(1).toString().trimmed();
        if (!text.isEmpty() && !parts.contains(text)) parts << text;
    }
    return parts.isEmpty() ? QVariant() : QVariant(parts.join(" / "));
}

// The note's own operation code, else the highest of its tax lines.
QVariant natureza(RoutineCall& c, const QString& noteTable, const QString& taxTable,
                  const QString& keyColumn) {
    QVariant v = c.connection().scalar(
        QString("SELECT CODIGO_NATUREZA_OPERACAO FROM %1 WHERE %2 = :nota").arg(noteTable, keyColumn),
        {{"nota", c.arg(0)}});
    if (!v.isNull()) return v;
    return c.connection().scalar(
        QString("SELECT MAX(CODIGO_NATUREZA_OPERACAO) FROM %1 WHERE %2 = :nota").arg(taxTable, keyColumn),
        {{"nota", c.arg(0)}});
}

int modulo11(const QString& digits) {
    int sum = 0, weight = 2;
    for (int i = digits.size() - 1; i >= 0; --i) {
        sum += digits[i].digitValue() * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

QString onlyDigits(const QString& text) {
    QString d;
    for (QChar ch : text)
        if (ch >= '0' && ch <= '9') d += ch;
    return d;
}

}  // namespace

void registerKorvaNotasFiscais(db::RoutineRegistry& r) {
    // The 44-digit access key of a note ("S" outgoing, "E" or "EG" incoming): state, year and month of
    // issue, company CNPJ, model 55, series, number, emission form 1, the note key as code, and the
    // check digit by the modulo-11 rule (weights 2 to 9 from the right; rests 0 and 1 give 0).
    r.add(onlyReads(function("KORVA_MAT.CHAVE_ACESSO_NFE", 2, 2, [](RoutineCall& c) -> QVariant {
        const bool outgoing = c.text(1).trimmed().toUpper() == "S";
        const QString table = outgoing ? "KORVA_MAT.NOTA_SAIDA" : "KORVA_MAT.NOTA_ENTRADA";
        const QString key = outgoing ? "SEQUENCIAL_NOTA_SAIDA" : "SEQUENCIAL_NOTA_ENTRADA";
        db::ResultSet rs = c.connection().select(
            QString("SELECT KORVA.CODIGO_UF_IBGE(E.UF), TO_CHAR(N.DATA_EMISSAO, 'YYMM'), E.CGC, N.SERIE, "
                    "N.NUMERO_NOTA FROM %1 N JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                    "WHERE N.%2 = :nota")
                .arg(table, key),
            {{"nota", c.arg(0)}});
        if (rs.rows.isEmpty()) return QVariant();
        const auto& row = rs.rows.first();
        QString serie = onlyDigits(row.value(3).toString());
        if (serie.isEmpty()) serie = "1";
        const QString body = QString("%1").arg(row.value(0).toInt(), 2, 10, QChar('0')) +
                             row.value(1).toString().rightJustified(4, '0') +
                             onlyDigits(row.value(2).toString()).rightJustified(14, '0').right(14) + "55" +
                             serie.rightJustified(3, '0').right(3) +
                             QString::number(row.value(4).toLongLong()).rightJustified(9, '0').right(9) +
                             "1" + QString::number(qint64(c.number(0))).rightJustified(8, '0').right(8);
        return body + QString::number(modulo11(body));
    })));

    r.add(onlyReads(function("KORVA_VEN.CONCATENA_CFOP_SAIDA", 1, 1, [](RoutineCall& c) {
        return concatenaCfop(c, "KORVA_FIS.TRIBUTACAO_SAIDA", "SEQUENCIAL_NOTA_SAIDA");
    })));
    r.add(onlyReads(function("KORVA_MAT.CONCATENA_CFOP_ENTRADA", 1, 1, [](RoutineCall& c) {
        return concatenaCfop(c, "KORVA_MAT.TRIBUTACAO_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA");
    })));
    r.add(onlyReads(function("KORVA_VEN.CODIGO_NATUREZA", 1, 1, [](RoutineCall& c) {
        return natureza(c, "KORVA_MAT.NOTA_SAIDA", "KORVA_FIS.TRIBUTACAO_SAIDA", "SEQUENCIAL_NOTA_SAIDA");
    })));
    // The description of the note's nature of operation (that of KORVA_VEN.CODIGO_NATUREZA), among the
    // exit natures.
    r.add(onlyReads(function("KORVA_VEN.DESCRICAO_NATUREZA", 1, 1, [](RoutineCall& c) -> QVariant {
        return c.connection().scalar(
            "SELECT MAX(N.DESCRICAO) FROM KORVA_MAT.NATUREZA_OPERACAO N WHERE N.CODIGO_NATUREZA_OPERACAO = "
            "KORVA_VEN.CODIGO_NATUREZA(:NOTA) AND N.TIPO_NATUREZA IN ('DS', 'FS', 'S')",
            {{"NOTA", c.arg(0)}});
    })));
    r.add(onlyReads(function("KORVA_MAT.F_NATUREZA_OPERACAO", 1, 1, [](RoutineCall& c) {
        return natureza(c, "KORVA_MAT.NOTA_ENTRADA", "KORVA_MAT.TRIBUTACAO_ENTRADA",
                        "SEQUENCIAL_NOTA_ENTRADA");
    })));
    // The operation code under which a cattle note's return is made: the note's own operation.
    r.add(onlyReads(function("KORVA_MAT.NATUREZA_DEVOLUCAO", 1, 1, [](RoutineCall& c) {
        return natureza(c, "KORVA_MAT.NOTA_ENTRADA", "KORVA_MAT.TRIBUTACAO_ENTRADA",
                        "SEQUENCIAL_NOTA_ENTRADA");
    })));

    r.add(onlyReads(function("KORVA_FIS.BASE_ICMS", 1, 1,
                   [](RoutineCall& c) { return saida(c, "BASE_CALCULO", kIcms); })));
    r.add(onlyReads(function("KORVA_FIS.VALOR_ICMS", 1, 1,
                   [](RoutineCall& c) { return saida(c, "VALOR_DEBITADO", kIcms); })));
    r.add(onlyReads(function("KORVA_FIS.BASE_ICMS_SUBSTITUICAO", 1, 1,
                   [](RoutineCall& c) { return saida(c, "BASE_CALCULO", kIcmsSt); })));
    r.add(onlyReads(function("KORVA_FIS.VALOR_ICMS_SUBSTITUICAO", 1, 1,
                   [](RoutineCall& c) { return saida(c, "VALOR_DEBITADO", kIcmsSt); })));
    r.add(onlyReads(function("KORVA_MAT.F_BASE_ICMS", 1, 1,
                   [](RoutineCall& c) { return entrada(c, "BASE_CALCULO", kIcms); })));
    r.add(onlyReads(function("KORVA_MAT.F_VALOR_ICMS", 1, 1,
                   [](RoutineCall& c) { return entrada(c, "VALOR_CREDITADO", kIcms); })));
    r.add(onlyReads(function("KORVA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR", 1, 1,
                   [](RoutineCall& c) { return entrada(c, "BASE_CALCULO", kIcmsSt); })));
    r.add(onlyReads(function("KORVA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR", 1, 1,
                   [](RoutineCall& c) { return entrada(c, "VALOR_CREDITADO", kIcmsSt); })));

    // The value of a money index on a date; no rate that day gives no value (callers keep their fallback).
    r.add(onlyReads(function("KORVA_FIN.VALOR_INDICE", 2, 2, [](RoutineCall& c) -> QVariant {
        if (c.isNull(0) || c.isNull(1)) return QVariant();
        return c.connection().scalar(
            // The day as a range on DATA, which the index of the rates serves.
            "SELECT VALOR FROM KORVA_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = :indice AND DATA >= TRUNC(:data) "
            "AND DATA < TRUNC(:data) + 1",
            {{"indice", c.arg(0)}, {"data", c.arg(1)}});
    })));

    // Point-of-sale amounts: fixed decimals, point as separator, no grouping.
    r.add(onlyReads(function("KORVA_PDV.FORMAT_VALOR_NFCE", 1, 2, [](RoutineCall& c) -> QVariant {
        if (c.isNull(0)) return QVariant();
        const int decimals = c.count() > 1 && !c.isNull(1) ? int(c.number(1)) : 2;
        const double v = c.number(0);
        // Half away from zero on the decimal value, as the database rounds.
        const double scale = std::pow(10.0, decimals);
        const double rounded = std::round(v * scale + (v >= 0 ? 1e-9 : -1e-9)) / scale;
        return QString::number(rounded, 'f', decimals);
    })));
}

}  // namespace dbroutines
