// KORVA_FIS.PKG_REFORMA_TRIBUTARIA_CONSUMO: the consumption-tax reform (IBS for the state and the
// municipality, CBS for the Union). When it is in force, the check of an item against the reform's
// rules, and the item calculation from the rates and rules of its tables:
//   - the rule in force (KORVA_FIS.REGRA_IBS_CBS, most specific first) gives the tax classification and
//     the deferral percentages; the classification (KORVA_FIS.CCLASSTRIB) gives the situation (CST) and
//     the reductions of the rates; the rates come from KORVA_FIS.ALIQUOTA_IBS_CBS (most specific place);
//   - base = goods + services + freight + insurance + other expenses + selective tax + import tax
//     - discount - PIS - COFINS - ICMS - destination ICMS - FCP - destination FCP - monophasic ICMS
//     - ISSQN, never below 0, two decimals;
//   - effective rate = rate x (1 - reduction / 100), four decimals; tax = base x effective rate / 100;
//     deferred = tax x deferral / 100; value = tax - deferred (two decimals, half away from zero);
//   - a released base or IBS value (its "calculate" switch 0) comes back as the caller gave it;
//   - a return item reports each value also as returned, and keeps the classification of the original
//     item when the caller passes its id;
//   - where the tables give no rule or no rate, the rates the caller passed stand (the long call form
//     passes the item's stored ones; nothing is asked of the caller beyond that);
//   - government-purchase rates and values (the _GOV columns) are not parametrised here and come back 0.
#include "platform/dbroutines/pkg_reforma_tributaria_consumo.h"

#include <QDate>
#include <QDateTime>

#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/format.h"
#include "platform/db/oracle_functions.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

const QStringList kCalcParams = {
    "P_UF_DESTINO", "P_ID_CIDADE", "P_ID_CNAE", "P_ID_CLASSIFICACAO_FISCAL", "P_DATA_EMISSAO",
    "P_ID_CCLASSTRIB_IBS_CBS_DEV", "P_ID_ENTIDADE", "P_CALCULA_BASE_IBS_CBS", "P_BASE_CALCULO_IBS_CBS",
    "P_VALOR_TOTAL_PRODUTO", "P_VALOR_SERVICO", "P_VALOR_FRETE", "P_VALOR_SEGURO", "P_VALOR_OUTRAS_DESPESAS",
    "P_VALOR_IS", "P_VALOR_IMPOSTO_IMP", "P_VALOR_DESCONTO", "P_VALOR_PIS", "P_VALOR_COFINS", "P_VALOR_ICMS",
    "P_VALOR_ICMS_UF_DEST", "P_VALOR_FCP", "P_VALOR_FCP_UF_DEST", "P_VALOR_ICMS_MONO", "P_VALOR_ISSQN",
    "P_CALCULA_VALOR_IBS_UF", "P_VALOR_IBS_UF", "P_CALCULA_VALOR_IBS_MUN", "P_VALOR_IBS_MUN",
    "P_REALIZA_VALIDACOES", "P_MODELO_DOCUMENTO", "P_ALIQUOTA_IBS_UF", "P_ALIQUOTA_RED_IBS_UF",
    "P_PERC_DIFERIMENTO_IBS_UF", "P_ALIQUOTA_IBS_MUN", "P_ALIQUOTA_RED_IBS_MUN", "P_PERC_DIFERIMENTO_IBS_MUN",
    "P_ALIQUOTA_EFETIVA_IBS", "P_ALIQUOTA_CBS", "P_ALIQUOTA_RED_CBS", "P_PERC_DIFERIMENTO_CBS",
    "P_ALIQUOTA_EFETIVA_CBS"};

// Argument positions of the calculation (both call forms share the first 31).
enum Arg {
    UfDestino, IdCidade, IdCnae, IdClassificacao, DataEmissao, ClassTribDevolucao, IdEntidade, CalculaBase,
    BaseCalculo, ValorProduto, ValorServico, ValorFrete, ValorSeguro, ValorOutras, ValorIs, ValorImpostoImp,
    ValorDesconto, ValorPis, ValorCofins, ValorIcms, ValorIcmsUfDest, ValorFcp, ValorFcpUfDest, ValorIcmsMono,
    ValorIssqn, CalculaIbsUf, ValorIbsUf, CalculaIbsMun, ValorIbsMun, RealizaValidacoes, ModeloDocumento,
    AliqIbsUf, RedIbsUf, DifIbsUf, AliqIbsMun, RedIbsMun, DifIbsMun, AliqEfetivaIbs, AliqCbs, RedCbs, DifCbs,
    AliqEfetivaCbs
};

const QStringList kColumns = {
    "CST_IBS_CBS", "ID_CCLASSTRIB_IBS_CBS", "BASE_CALCULO_IBS_CBS",
    "ALIQUOTA_IBS_UF", "PERC_DIFERIMENTO_IBS_UF", "VALOR_DIFERIMENTO_IBS_UF", "VALOR_IBS_UF_DEVOLVIDO",
    "ALIQUOTA_REDUCAO_IBS_UF", "ALIQUOTA_EFETIVA_IBS_UF", "VALOR_IBS_UF",
    "ALIQUOTA_IBS_MUN", "PERC_DIFERIMENTO_IBS_MUN", "VALOR_DIFERIMENTO_IBS_MUN", "VALOR_IBS_MUN_DEVOLVIDO",
    "ALIQUOTA_REDUCAO_IBS_MUN", "ALIQUOTA_EFETIVA_IBS_MUN", "VALOR_IBS_MUN",
    "VALOR_IBS",
    "ALIQUOTA_CBS", "PERC_DIFERIMENTO_CBS", "VALOR_DIFERIMENTO_CBS", "VALOR_CBS_DEVOLVIDO",
    "ALIQUOTA_REDUCAO_CBS", "ALIQUOTA_EFETIVA_CBS", "VALOR_CBS",
    "ALIQUOTA_IBS_UF_GOV", "VALOR_IBS_UF_GOV", "ALIQUOTA_IBS_MUN_GOV", "VALOR_IBS_MUN_GOV", "ALIQUOTA_CBS_GOV",
    "VALOR_CBS_GOV"};

QDate dateArg(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    switch (v.typeId()) {
        case QMetaType::QDate: return v.toDate();
        case QMetaType::QDateTime: return v.toDateTime().date();
        case QMetaType::QString: {
            const QString s = v.toString().trimmed();
            QDate d = QDate::fromString(s.left(10), "dd/MM/yyyy");
            return d.isValid() ? d : QDate::fromString(s.left(10), Qt::ISODate);
        }
        default: return db::fromJulian(v.toDouble()).date();
    }
}

// Configuration dates are "dd/mm/yyyy" text.
QDate configDate(db::Connection& conn, const char* column) {
    return dateArg(conn.scalar(QString("SELECT %1 FROM KORVA.CONFIG_KORVA").arg(column)).toString());
}

QVariant idOrNull(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? QVariant(v) : QVariant();
}

[[noreturn]] void refuse(const QString& text) { db::raiseApplicationError(20001, text); }

struct Regra {
    bool found = false;
    QVariant idClassTrib;
    double difIbsUf = 0, difIbsMun = 0, difCbs = 0;
};

struct Aliquotas {
    bool found = false;
    double ibsUf = 0, ibsMun = 0, cbs = 0;
};

// The item's data the rule and rate lookups read.
struct Item {
    QString uf;
    QVariant cidade, cnae, classificacao, entidade;
    QDate data;
    bool devolucao = false;
    QVariant classTribDevolucao;  // the original item's classification, when the caller passed one
    QString modelo;               // empty: any model (the rule check does not know the document)
};

Item readItem(const RoutineCall& c, bool withModel) {
    Item it;
    it.uf = c.text(UfDestino).trimmed().toUpper();
    it.cidade = idOrNull(c.text(IdCidade));
    it.cnae = idOrNull(c.text(IdCnae));
    it.classificacao = idOrNull(c.text(IdClassificacao));
    it.entidade = idOrNull(c.text(IdEntidade));
    it.data = dateArg(c.arg(DataEmissao));
    const QString dev = c.text(ClassTribDevolucao).trimmed();
    it.devolucao = !dev.isEmpty() && dev != "0";
    if (it.devolucao) it.classTribDevolucao = idOrNull(dev);
    if (withModel) {
        it.modelo = c.text(ModeloDocumento).trimmed();
        if (it.modelo.isEmpty()) it.modelo = "55";
    }
    return it;
}

Regra findRegra(db::Connection& conn, const Item& it) {
    const db::ResultSet rs = conn.select(
        "SELECT r.ID_CCLASSTRIB, NVL(r.PERC_DIFERIMENTO_IBS_UF, 0), NVL(r.PERC_DIFERIMENTO_IBS_MUN, 0),\n"
        "       NVL(r.PERC_DIFERIMENTO_CBS, 0)\n"
        "  FROM KORVA_FIS.REGRA_IBS_CBS r\n"
        " WHERE r.INICIO_VIGENCIA <= :DATA AND (r.FIM_VIGENCIA IS NULL OR r.FIM_VIGENCIA >= :DATA)\n"
        "   AND (r.ID_CLASSIFICACAO_FISCAL IS NULL OR r.ID_CLASSIFICACAO_FISCAL = :CLASSIFICACAO)\n"
        "   AND (r.ID_CNAE IS NULL OR r.ID_CNAE = :CNAE)\n"
        "   AND (r.UF_DESTINO IS NULL OR r.UF_DESTINO = :UF)\n"
        "   AND (:MODELO IS NULL OR r.MODELO_DOCUMENTO IS NULL OR r.MODELO_DOCUMENTO = :MODELO)\n"
        "   AND (r.ITEM_DEVOLUCAO IS NULL OR r.ITEM_DEVOLUCAO = :DEVOLUCAO)\n"
        " ORDER BY NVL2(r.ID_CLASSIFICACAO_FISCAL, 16, 0) + NVL2(r.ID_CNAE, 8, 0) + NVL2(r.UF_DESTINO, 4, 0)\n"
        "          + NVL2(r.MODELO_DOCUMENTO, 2, 0) + NVL2(r.ITEM_DEVOLUCAO, 1, 0) DESC, r.ID_REGRA_IBS_CBS",
        {{"DATA", it.data},
         {"CLASSIFICACAO", it.classificacao},
         {"CNAE", it.cnae},
         {"UF", it.uf},
         {"MODELO", it.modelo.isEmpty() ? QVariant() : QVariant(it.modelo)},
         {"DEVOLUCAO", it.devolucao ? 1 : 0}});
    Regra r;
    if (rs.rows.isEmpty()) return r;
    const auto& row = rs.rows.first();
    r.found = true;
    r.idClassTrib = row[0];
    r.difIbsUf = row[1].toDouble();
    r.difIbsMun = row[2].toDouble();
    r.difCbs = row[3].toDouble();
    return r;
}

Aliquotas findAliquotas(db::Connection& conn, const Item& it) {
    const db::ResultSet rs = conn.select(
        "SELECT a.ALIQUOTA_IBS_UF, a.ALIQUOTA_IBS_MUN, a.ALIQUOTA_CBS\n"
        "  FROM KORVA_FIS.ALIQUOTA_IBS_CBS a\n"
        " WHERE a.INICIO_VIGENCIA <= :DATA AND (a.FIM_VIGENCIA IS NULL OR a.FIM_VIGENCIA >= :DATA)\n"
        "   AND (a.UF IS NULL OR a.UF = :UF)\n"
        "   AND (a.ID_CIDADE IS NULL OR a.ID_CIDADE = :CIDADE)\n"
        " ORDER BY NVL2(a.ID_CIDADE, 2, 0) + NVL2(a.UF, 1, 0) DESC, a.INICIO_VIGENCIA DESC",
        {{"DATA", it.data}, {"UF", it.uf}, {"CIDADE", it.cidade}});
    Aliquotas a;
    if (rs.rows.isEmpty()) return a;
    a.found = true;
    a.ibsUf = rs.rows[0][0].toDouble();
    a.ibsMun = rs.rows[0][1].toDouble();
    a.cbs = rs.rows[0][2].toDouble();
    return a;
}

QString dataTexto(const QDate& d) { return d.toString("dd/MM/yyyy"); }

// The reform's rules, each refused with its own message (the first broken one).
void validar(db::Connection& conn, const Item& it) {
    if (it.uf.isEmpty()) refuse("UF de destino não informada para o cálculo do IBS/CBS.");
    if (it.cidade.isNull()) refuse("Cidade de destino não informada para o cálculo do IBS/CBS.");
    if (!it.data.isValid()) refuse("Data de emissão não informada para o cálculo do IBS/CBS.");
    if (it.classificacao.isNull()) refuse("Classificação fiscal do item não informada para o cálculo do IBS/CBS.");
    if (conn.scalar("SELECT COUNT(*) FROM KORVA_FIS.CLASSIFICACAO_FISCAL WHERE ID_CLASSIFICACAO_FISCAL = :ID",
                    {{"ID", it.classificacao}})
            .toInt() == 0)
        refuse(QString("Classificação fiscal %1 não cadastrada.").arg(it.classificacao.toLongLong()));
    if (it.devolucao && (it.entidade.isNull() || it.entidade.toDouble() == 0))
        refuse("Entidade não informada para o item de devolução.");
    if (!findRegra(conn, it).found)
        refuse(QString("Não existe regra de IBS/CBS vigente em %1 para a classificação fiscal %2.")
                   .arg(dataTexto(it.data))
                   .arg(it.classificacao.toLongLong()));
    if (!findAliquotas(conn, it).found)
        refuse(QString("Não existem alíquotas de IBS/CBS vigentes em %1 para a UF %2.")
                   .arg(dataTexto(it.data), it.uf));
}

double r2(double v) { return db::oracleRound(v, 2); }

struct Parcela {
    double aliquota = 0, reducao = 0, diferimento = 0, efetiva = 0, valorDiferimento = 0, valor = 0,
           devolvido = 0;
};

Parcela calcularParcela(double base, double aliquota, double reducao, double diferimento, bool calcula,
                        double valorInformado, bool devolucao) {
    Parcela p;
    p.aliquota = aliquota;
    p.reducao = reducao;
    p.diferimento = diferimento;
    p.efetiva = db::oracleRound(aliquota * (1.0 - reducao / 100.0), 4);
    const double imposto = r2(base * p.efetiva / 100.0);
    p.valorDiferimento = r2(imposto * diferimento / 100.0);
    p.valor = calcula ? r2(imposto - p.valorDiferimento) : valorInformado;
    p.devolvido = devolucao ? p.valor : 0.0;
    return p;
}

void validarRegras(RoutineCall& c) {
    // P_ITEM_DE_DEVOLUCAO comes last here: rearrange to the calculation's positions.
    QVector<QVariant> a(int(ModeloDocumento) + 1);
    a[UfDestino] = c.arg(0);
    a[IdCidade] = c.arg(1);
    a[IdCnae] = c.arg(2);
    a[IdClassificacao] = c.arg(3);
    a[DataEmissao] = c.arg(4);
    a[IdEntidade] = c.arg(5);
    a[ClassTribDevolucao] = c.number(6) != 0 ? QVariant(db::numberText(c.number(6))) : QVariant("0");
    RoutineCall call(c.connection(), a);
    validar(c.connection(), readItem(call, false));
}

}  // namespace

db::ResultSet calculaImpostosReformaTrib(db::Connection& conn, const QVector<QVariant>& args) {
    if (args.size() != 31 && args.size() != 42)
        throw db::DatabaseError(6550, QString("ORA-06550: PLS-00306: wrong number or types of arguments in call "
                                              "to '%1'").arg(kCalculaImpostosReformaTrib));
    RoutineCall c(conn, args);
    const Item it = readItem(c, true);
    if (c.number(RealizaValidacoes) == 1) validar(conn, it);

    // The item's stored rates (long form only) stand where the tables have nothing.
    const bool longForm = args.size() == 42;
    auto given = [&](int i) { return longForm ? c.number(i) : 0.0; };

    const Regra regra = findRegra(conn, it);
    QVariant idClassTrib = regra.idClassTrib;
    if (it.devolucao && !it.classTribDevolucao.isNull() &&
        conn.scalar("SELECT COUNT(*) FROM KORVA_FIS.CCLASSTRIB WHERE ID_CCLASSTRIB = :ID",
                    {{"ID", it.classTribDevolucao}})
                .toInt() > 0)
        idClassTrib = it.classTribDevolucao;

    QString cst;
    double redIbsUf = given(RedIbsUf), redIbsMun = given(RedIbsMun), redCbs = given(RedCbs);
    if (!idClassTrib.isNull()) {
        const db::ResultSet ct = conn.select(
            "SELECT CODIGO_SIT_TRIBUTARIA_IBSCBS, NVL(PERC_REDUCAO_IBS, 0), NVL(PERC_REDUCAO_CBS, 0)\n"
            "  FROM KORVA_FIS.CCLASSTRIB WHERE ID_CCLASSTRIB = :ID",
            {{"ID", idClassTrib}});
        if (!ct.rows.isEmpty()) {
            cst = QString::number(ct.rows[0][0].toLongLong());
            redIbsUf = redIbsMun = ct.rows[0][1].toDouble();
            redCbs = ct.rows[0][2].toDouble();
        } else {
            idClassTrib = QVariant();
        }
    }
    const double difIbsUf = regra.found ? regra.difIbsUf : given(DifIbsUf);
    const double difIbsMun = regra.found ? regra.difIbsMun : given(DifIbsMun);
    const double difCbs = regra.found ? regra.difCbs : given(DifCbs);

    const Aliquotas aliq = findAliquotas(conn, it);
    const double aliqIbsUf = aliq.found ? aliq.ibsUf : given(AliqIbsUf);
    const double aliqIbsMun = aliq.found ? aliq.ibsMun : given(AliqIbsMun);
    const double aliqCbs = aliq.found ? aliq.cbs : given(AliqCbs);

    double base = c.number(BaseCalculo);
    if (c.number(CalculaBase) == 1) {
        double soma = 0;
        for (int i : {ValorProduto, ValorServico, ValorFrete, ValorSeguro, ValorOutras, ValorIs, ValorImpostoImp})
            soma += c.number(i);
        for (int i : {ValorDesconto, ValorPis, ValorCofins, ValorIcms, ValorIcmsUfDest, ValorFcp, ValorFcpUfDest,
                      ValorIcmsMono, ValorIssqn})
            soma -= c.number(i);
        base = qMax(0.0, r2(soma));
    }

    const Parcela uf = calcularParcela(base, aliqIbsUf, redIbsUf, difIbsUf, c.number(CalculaIbsUf) == 1,
                                       c.number(ValorIbsUf), it.devolucao);
    const Parcela mun = calcularParcela(base, aliqIbsMun, redIbsMun, difIbsMun, c.number(CalculaIbsMun) == 1,
                                        c.number(ValorIbsMun), it.devolucao);
    const Parcela cbs = calcularParcela(base, aliqCbs, redCbs, difCbs, true, 0.0, it.devolucao);

    db::ResultSet rs;
    for (const QString& name : kColumns) {
        db::Column col;
        col.name = name;
        col.type = (name == "CST_IBS_CBS") ? db::FieldType::String : db::FieldType::Float;
        rs.columns << col;
    }
    auto parcela = [](const Parcela& p) {
        return QVector<QVariant>{p.aliquota, p.diferimento, p.valorDiferimento, p.devolvido,
                                 p.reducao,  p.efetiva,     p.valor};
    };
    QVector<QVariant> row{cst.isEmpty() ? QVariant() : QVariant(cst), idClassTrib, base};
    row += parcela(uf);
    row += parcela(mun);
    row << r2(uf.valor + mun.valor);
    row += parcela(cbs);
    for (int i = 0; i < 6; ++i) row << 0.0;
    rs.rows << row;
    return rs;
}

void registerPkgReformaTributariaConsumo(db::RoutineRegistry& r) {
    // The reform is in force from INICIO_VIGOR_REF_TRIBUTARIA of the configuration; 1 on or after it.
    r.add(onlyReads(function("KORVA_FIS.PKG_REFORMA_TRIBUTARIA_CONSUMO.REFORMA_TRIBUTARIA_ATIVA", 0, 1,
                   [](RoutineCall& c) {
                       const QDate inicio = configDate(c.connection(), "INICIO_VIGOR_REF_TRIBUTARIA");
                       QDate d = dateArg(c.arg(0));
                       if (!d.isValid()) d = db::serverNow().date();
                       return QVariant(inicio.isValid() && d >= inicio ? 1 : 0);
                   },
                   {"P_DATA"})));
    r.add(onlyReads(function("KORVA_FIS.PKG_REFORMA_TRIBUTARIA_CONSUMO.INICIO_VIGOR_REF_TRIBUTARIA", 0, 0,
                   [](RoutineCall& c) {
                       const QDate inicio = configDate(c.connection(), "INICIO_VIGOR_REF_TRIBUTARIA");
                       if (!inicio.isValid()) refuse("Início de vigência da reforma tributária não configurado.");
                       return QVariant(db::toJulian(inicio));
                   })));
    r.add(onlyReads(procedure("KORVA_FIS.PKG_REFORMA_TRIBUTARIA_CONSUMO.VALIDAR_REGRAS_REFORMA_TRIB",
                    {"P_UF_DESTINO", "P_ID_CIDADE", "P_ID_CNAE", "P_ID_CLASSIFICACAO_FISCAL", "P_DATA_EMISSAO",
                     "P_ID_ENTIDADE", "P_ITEM_DE_DEVOLUCAO"},
                    validarRegras)));
    // A row source: C++ callers take the row from calculaImpostosReformaTrib (tableFn). In a select list
    // it gives the first column of its row (the situation), for the callers that read a single value.
    db::Routine calc = function(kCalculaImpostosReformaTrib, 31, 42, [](RoutineCall& c) {
        const db::ResultSet rs = calculaImpostosReformaTrib(c.connection(), c.args());
        return rs.rows.value(0).value(0);
    }, kCalcParams);
    calc.tableFn = [](RoutineCall& c) { return calculaImpostosReformaTrib(c.connection(), c.args()); };
    r.add(onlyReads(std::move(calc)));
}

}  // namespace dbroutines
