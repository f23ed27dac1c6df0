// KORVA_PEC routines of the cattle purchase orders, and the small KORVA / KORVA_FIN helpers they use.
// No rule is given for their inner working beyond what the windows rely on, so each does the least that
// keeps that true:
// - PKG_ORDEM_COMPRA_GADO moves an order between situations (FECHAR -> FE, DESFAZER_FECHAR -> PE,
//   CANCELAR -> CA, DESFAZER_CANCELAR -> PE, APROVAR -> AP, DESFAZER_APROVAR -> FE, CALCULAR -> AC,
//   DESFAZER_CALCULAR -> AP when the order was approved, else FE), stamps who and when, links reception
//   orders, opens and approves modification requests and moves an order to another slaughter day;
// - SITUACAO_OC is the stored situation ('PE' when blank), 'FA' once a lot is released to billing;
// - PKG_ESCALA_ORDEM_COMPRA keeps the forecast of a line and day ('P' open unless closed);
// - PKG_ALCADA_COMPRA_DIARIA recomputes the day's bought value and available cash from the instalments of
//   the company's live orders;
// - a business day is Monday to Friday and not a holiday of KORVA_FIN.FERIADO.
#include <QDate>

#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

// Turns whatever an argument holds into a plain date. A date or date-time value is taken directly,
// text is parsed, and other types are read as a Julian number. An absent or null value, or text in
// neither format, gives an invalid QDate, which callers must test or pass on to julian().
QDate asDate(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    switch (v.metaType().id()) {
        case QMetaType::QDate:
            return v.toDate();
        case QMetaType::QDateTime:
            return v.toDateTime().date();
        case QMetaType::QString: {
            const QString s = v.toString();
            // Only the first ten characters are parsed, so a trailing time does no harm:
            // "05/03/2024 10:30" and "2024-03-05 10:30" both give 5 March 2024. The separators
            // differ, so text in one format cannot be mistaken for the other.
            QDate d = QDate::fromString(s.left(10), "dd/MM/yyyy");
            if (!d.isValid()) d = QDate::fromString(s.left(10), "yyyy-MM-dd");
            return d;
        }
        default:
            return db::fromJulian(v.toDouble()).date();
    }
}

// The way back from asDate to a bindable value. An invalid date becomes a null QVariant, so an
// unreadable argument reaches the SQL as NULL and not as some made-up day.
QVariant julian(const QDate& d) { return d.isValid() ? QVariant(db::toJulian(d)) : QVariant(); }

// The day comes from the database's own SYSDATE, cut to midnight, so stamps carry no time of day.
QVariant today(RoutineCall& c) { return c.connection().scalar("SELECT TRUNC(SYSDATE) FROM DUAL"); }

// Shared body of the situation changes. The same three values, ID, HOJE and USUARIO, go to every
// statement passed in, and argument 0 must be the order's key. The statements match on that key
// alone and do not look at the situation the order is in now.
void setSituacao(RoutineCall& c, const QString& sql) {
    c.connection().execute(sql, {{"ID", c.arg(0)}, {"HOJE", today(c)}, {"USUARIO", c.connection().user()}});
    // The row count belongs to the last statement, so it has to be read right after the UPDATE.
    // Zero rows means no order matched, and the caller gets application error 20001 with the
    // order's key in the text.
    if (c.connection().changes() == 0)
        db::raiseApplicationError(20001, QString("Ordem de Compra %1 não encontrada.").arg(c.text(0)));
}

// Tells whether the date is a working day for the company. QDate numbers Monday as 1, so 6 and 7
// are the weekend and are refused without a query.
bool diaUtil(db::Connection& conn, double empresa, const QDate& d) {
    if (d.dayOfWeek() >= 6) return false;
    // A holiday with a blank CODIGO_EMPRESA is compared as if it belonged to the asking company,
    // so it counts for all of them, while one with a company set counts for that company only.
    return conn.scalar(
                   "SELECT COUNT(*) FROM KORVA_FIN.FERIADO WHERE DATA = :D AND NVL(CODIGO_EMPRESA, :E) = :E",
                   {{"D", julian(d)}, {"E", empresa}})
               .toInt() == 0;
}

// Recomputes every stored day of one company, not just the day of one order. Both statements are
// updates, so a day without a row in ALCADA_COMPRA_DIARIA is not created. VALOR_COMPRADO is
// rebuilt from the instalments rather than adjusted, which makes repeated runs give the same
// result. The NVL on SITUACAO matters: a blank situation compared with 'CA' would yield NULL and
// drop the order from the sum.
void reprocessaSaldo(db::Connection& conn, const QVariant& empresa) {
    conn.execute(
        "UPDATE KORVA_PEC.ALCADA_COMPRA_DIARIA SET VALOR_COMPRADO = "
        " (SELECT NVL(SUM(F.VALOR_PARCELA), 0) FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F, "
        "   KORVA_PEC.ORDEM_COMPRA_GADO O WHERE F.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO "
        "   AND O.CODIGO_EMPRESA = KORVA_PEC.ALCADA_COMPRA_DIARIA.CODIGO_EMPRESA "
        "   AND F.DATA = KORVA_PEC.ALCADA_COMPRA_DIARIA.DATA AND NVL(O.SITUACAO, 'PE') <> 'CA') "
        "WHERE CODIGO_EMPRESA = :E",
        {{"E", empresa}});
    // Must follow the first update, since it reads the VALOR_COMPRADO just stored. With 100000
    // forecast, 60000 bought, 10000 billed and 5000 realised, the available cash becomes 100000 -
    // 60000 - 10000 + 5000 = 35000.
    conn.execute(
        "UPDATE KORVA_PEC.ALCADA_COMPRA_DIARIA SET CAIXA_DISPONIVEL = NVL(CAIXA_PREVISTO, 0) - "
        "NVL(VALOR_COMPRADO, 0) "
        " - NVL(VALOR_FATURADO, 0) + NVL(REALIZADO, 0) WHERE CODIGO_EMPRESA = :E",
        {{"E", empresa}});
}

}  // namespace

// Adds the routines to the registry under their full package names. Handlers read arguments by
// position, so the order of the parameter names in each list has to agree with the indexes used in
// the body.
void registerPkgOrdemCompraGado(db::RoutineRegistry& r) {
    const QString pkg = "KORVA_PEC.PKG_ORDEM_COMPRA_GADO.";
    r.add(procedure(pkg + "FECHAR", {"P_ID_ORDEM_COMPRA_GADO"}, [](RoutineCall& c) {
        setSituacao(c,
                    "UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'FE', DATA_FECHAMENTO = :HOJE, "
                    "USUARIO_FECHAMENTO = :USUARIO WHERE ID_ORDEM_COMPRA_GADO = :ID");
    }));
    // Reopening wipes the closing stamp as well. The tests on :HOJE and :USUARIO are there to give
    // the two values that setSituacao passes a place in the statement; they are no business
    // condition. The same device appears in the other changes that stamp nothing.
    r.add(procedure(pkg + "DESFAZER_FECHAR", {"P_ID_ORDEM_COMPRA_GADO"}, [](RoutineCall& c) {
        setSituacao(c,
                    "UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'PE', DATA_FECHAMENTO = NULL, "
                    "USUARIO_FECHAMENTO = NULL WHERE ID_ORDEM_COMPRA_GADO = :ID AND :HOJE IS NOT NULL "
                    "AND :USUARIO IS NOT NULL");
    }));
    // Only the situation changes here. The closing and approval stamps stay on the cancelled
    // order, and its instalments drop out of the bought value the next time reprocessaSaldo runs.
    r.add(procedure(pkg + "CANCELAR", {"P_ID_ORDEM_COMPRA_GADO"}, [](RoutineCall& c) {
        setSituacao(c,
                    "UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'CA' WHERE ID_ORDEM_COMPRA_GADO = :ID "
                    "AND :HOJE IS NOT NULL AND :USUARIO IS NOT NULL");
    }));
    // The order returns as pending whatever it was before the cancellation, because the earlier
    // situation is not kept by CANCELAR. The closing stamp is cleared to agree with that.
    r.add(procedure(pkg + "DESFAZER_CANCELAR", {"P_ID_ORDEM_COMPRA_GADO"}, [](RoutineCall& c) {
        setSituacao(c,
                    "UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'PE', DATA_FECHAMENTO = NULL, "
                    "USUARIO_FECHAMENTO = NULL WHERE ID_ORDEM_COMPRA_GADO = :ID AND :HOJE IS NOT NULL "
                    "AND :USUARIO IS NOT NULL");
    }));
    r.add(procedure(pkg + "APROVAR", {"P_ID_ORDEM_COMPRA_GADO"}, [](RoutineCall& c) {
        setSituacao(c,
                    "UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'AP', DATA_APROVACAO = :HOJE, "
                    "USUARIO_APROVACAO = :USUARIO WHERE ID_ORDEM_COMPRA_GADO = :ID");
    }));
    // Clearing DATA_APROVACAO is more than tidying: DESFAZER_CALCULAR uses that column to decide
    // where an order goes back to.
    r.add(procedure(pkg + "DESFAZER_APROVAR", {"P_ID_ORDEM_COMPRA_GADO"}, [](RoutineCall& c) {
        setSituacao(c,
                    "UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'FE', DATA_APROVACAO = NULL, "
                    "USUARIO_APROVACAO = NULL WHERE ID_ORDEM_COMPRA_GADO = :ID AND :HOJE IS NOT NULL "
                    "AND :USUARIO IS NOT NULL");
    }));
    r.add(procedure(pkg + "CALCULAR", {"P_ID_ORDEM_COMPRA_GADO", "P_CODIGO_EMPRESA"}, [](RoutineCall& c) {
        setSituacao(c,
                    "UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'AC' WHERE ID_ORDEM_COMPRA_GADO = :ID "
                    "AND :HOJE IS NOT NULL AND :USUARIO IS NOT NULL");
    }));
    // DECODE treats NULL as equal to NULL, so it can test the stamp directly. An order with
    // DATA_APROVACAO filled goes back to 'AP', one without it to 'FE'.
    r.add(procedure(pkg + "DESFAZER_CALCULAR", {"P_ID_ORDEM_COMPRA_GADO"}, [](RoutineCall& c) {
        setSituacao(c,
                    "UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET SITUACAO = "
                    "DECODE(DATA_APROVACAO, NULL, 'FE', 'AP') WHERE ID_ORDEM_COMPRA_GADO = :ID "
                    "AND :HOJE IS NOT NULL AND :USUARIO IS NOT NULL");
    }));
    // The situation shown to callers is partly derived: the lots are asked first, and a single
    // released lot outweighs whatever the order row says. 'FA' is therefore never written by the
    // routines here.
    r.add(onlyReads(function(pkg + "SITUACAO_OC", 1, 1, [](RoutineCall& c) -> QVariant {
        const QVariant fat = c.connection().scalar(
            "SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :ID AND "
            "DATA_LIBERACAO_FAT IS NOT NULL",
            {{"ID", c.arg(0)}});
        if (fat.toInt() > 0) return QString("FA");
        const QString s =
            c.connection()
                .scalar("SELECT SITUACAO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID",
                        {{"ID", c.arg(0)}})
                .toString()
                .trimmed();
        // A stored value that is blank or only spaces counts as pending, the same reading
        // reprocessaSaldo applies through NVL.
        return s.isEmpty() ? QString("PE") : s;
    })));
    r.add(onlyReads(function(pkg + "DESCRICAO_SITUACAO_OC", 1, 1, [](RoutineCall& c) -> QVariant {
        // Built once, on the first call, and shared afterwards. It includes 'RE', which none of
        // these routines sets, and 'FA', which exists only as a result of SITUACAO_OC.
        static const QHash<QString, QString> textos = {
            {"PE", "Pendente"},  {"FE", "Fechada"},   {"RE", "Recebida"}, {"AP", "Aprovada"},
            {"AC", "Calculada"}, {"CA", "Cancelada"}, {"FA", "Faturada"}};
        // Goes through the registry so that the billing rule lives in one place. The name must
        // match the registration above exactly, as the result is used without a null test.
        const db::Routine* sit =
            db::RoutineRegistry::instance().find("KORVA_PEC.PKG_ORDEM_COMPRA_GADO.SITUACAO_OC");
        // The same call object is handed on, which works because both functions take the order's
        // key as their single argument.
        const QString s = sit->fn(c).toString();
        // A code without a text is returned as it is, so a new situation shows up as its code and
        // not as an empty string.
        return textos.value(s, s);
    })));
    // Opens a modification request and points the order at it. The key is drawn first because both
    // statements need it.
    r.add(procedure(pkg + "GERA_LOG_MODIFICAO_OC", {"P_ID_ORDEM_COMPRA_GADO"}, [](RoutineCall& c) {
        auto& conn = c.connection();
        const QVariant id = conn.scalar("SELECT KORVA_PEC.SQ_MODIFICA_OC.NEXTVAL FROM DUAL");
        // The INSERT selects from the order itself, so SITUACAO_ANTERIOR records the situation
        // stored at that moment, and an order that does not exist adds no request.
        conn.execute(
            "INSERT INTO KORVA_PEC.MODIFICA_OC (ID_MODIFICA_OC, ID_ORDEM_COMPRA_GADO, DATA, USUARIO, "
            "SITUACAO, "
            "SITUACAO_ANTERIOR) SELECT :M, ID_ORDEM_COMPRA_GADO, SYSDATE, USER, 'PE', SITUACAO "
            "FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID",
            {{"M", id}, {"ID", c.arg(0)}});
        // The order keeps only its latest request. GERA_APROV_MODIFICACAO_OC finds the request
        // through this column, so without this update it would act on an older one or on none.
        conn.execute(
            "UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET ID_MODIFICA_OC = :M WHERE ID_ORDEM_COMPRA_GADO = :ID",
            {{"M", id}, {"ID", c.arg(0)}});
    }));
    // Closes the order's open modification request (the approval flow reads it); the caller's block commits.
    r.add(procedure(pkg + "GERA_APROV_MODIFICACAO_OC", {"P_ID_ORDEM_COMPRA_GADO"}, [](RoutineCall& c) {
        c.connection().execute(
            "UPDATE KORVA_PEC.MODIFICA_OC SET SITUACAO = 'AG' WHERE ID_MODIFICA_OC = "
            "(SELECT ID_MODIFICA_OC FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID)",
            {{"ID", c.arg(0)}});
    }));
    r.add(procedure(
        pkg + "ATUALIZA_ORDEM_COMPRA_REPROC",
        {"P_ID_ORDEM_COMPRA_GADO", "P_DATA_ABATE", "P_DATA_EMBARQUE", "P_ATIVA_ALCADA_COMPRA"},
        [](RoutineCall& c) {
            auto& conn = c.connection();
            const QVariant abate = julian(asDate(c.arg(1)));
            // CAMPO_RESOURCE receives the number of other 'C' orders already on the new day. The
            // order itself is left out, so moving it to a day with three others gives 3, and to an
            // empty day 0. An unreadable date binds as NULL, equals no day and also gives 0.
            conn.execute(
                "UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET DATA_ABATE = :A, DATA_EMBARQUE = :E, CAMPO_RESOURCE "
                "= "
                " (SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_GADO O WHERE O.DATA_ABATE = :A "
                "   AND O.ID_ORDEM_COMPRA_GADO <> :ID AND O.TIPO_REGISTRO = 'C') "
                "WHERE ID_ORDEM_COMPRA_GADO = :ID",
                {{"A", abate}, {"E", julian(asDate(c.arg(2)))}, {"ID", c.arg(0)}});
            // The daily balances are touched only when the fourth argument is 1. The company is
            // read from the order since the caller does not pass it.
            if (c.number(3) == 1)
                reprocessaSaldo(conn, conn.scalar("SELECT CODIGO_EMPRESA FROM KORVA_PEC.ORDEM_COMPRA_GADO "
                                                  "WHERE ID_ORDEM_COMPRA_GADO = :ID",
                                                  {{"ID", c.arg(0)}}));
        },
        true));
    // Unlike the situation changes, linking and unlinking do not check the number of rows, so an
    // unknown order passes without an error.
    r.add(procedure(pkg + "VINCULAR_ORDEM_RECEBIMENTO", {"P_ID_ORDEM_COMPRA_GADO", "P_ID_ORDEM_RECEBIMENTO"},
                    [](RoutineCall& c) {
                        c.connection().execute(
                            "UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET ID_ORDEM_RECEBIMENTO = :R "
                            "WHERE ID_ORDEM_COMPRA_GADO = :ID",
                            {{"R", c.arg(1)}, {"ID", c.arg(0)}});
                    }));
    r.add(procedure(pkg + "DESVINCULAR_ORDEM_RECEBIMENTO", {"P_ID_ORDEM_COMPRA_GADO"}, [](RoutineCall& c) {
        c.connection().execute(
            "UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET ID_ORDEM_RECEBIMENTO = NULL WHERE ID_ORDEM_COMPRA_GADO = "
            ":ID",
            {{"ID", c.arg(0)}});
    }));
    // "dd/mm/yyyy - USER" of the order's release to billing; null while not released.
    r.add(onlyReads(function(pkg + "DATA_USUARIO_FATURAMENTO", 1, 1, [](RoutineCall& c) -> QVariant {
        return c.connection().scalar(
            "SELECT DECODE(DATA_LIBERACAO_ACERTO, NULL, NULL, TO_CHAR(DATA_LIBERACAO_ACERTO, 'DD/MM/YYYY') "
            "|| ' - ' || "
            "USUARIO_LIBERACAO_ACERTO) FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID",
            {{"ID", c.arg(0)}});
    })));
    // The incoming notes of the order, keys separated by ", ".
    r.add(onlyReads(function(pkg + "NOTAS_FISCAIS_ENTRADA", 1, 1, [](RoutineCall& c) -> QVariant {
        const db::ResultSet rs = c.connection().select(
            "SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = :ID "
            "ORDER BY SEQUENCIAL_NOTA_ENTRADA",
            {{"ID", c.arg(0)}});
        QStringList notas;
        // Going through a 64-bit integer keeps long keys free of decimals and exponents. Notes 12
        // and 15 come out as "12, 15".
        for (const auto& row : rs.rows) notas << QString::number(row.value(0).toLongLong());
        // An order without notes yields null, not an empty string.
        return notas.isEmpty() ? QVariant() : QVariant(notas.join(", "));
    })));

    // Forecast of a production line's slaughter day.
    r.add(onlyReads(function("KORVA_PEC.PKG_ESCALA_ORDEM_COMPRA.SITUACAO_PREVISAO_EMPRESA", 2, 2,
                   [](RoutineCall& c) -> QVariant {
                       const QVariant s = c.connection().scalar(
                           "SELECT SITUACAO FROM KORVA_PEC.ESCALA_ORDEM_COMPRA WHERE ID_LINHA_PRODUCAO = :L "
                           "AND DATA_ABATE = :D",
                           {{"L", c.arg(0)}, {"D", julian(asDate(c.arg(1)))}});
                       // A day with no forecast row is open, so rows are needed only for days
                       // somebody has closed or reopened.
                       return s.isNull() || s.toString().isEmpty() ? QString("P") : s.toString();
                   })));
    // Builds the handler for either forecast change, differing only in the letter stored. The
    // lambda keeps the bare pointer and runs long after registration, so the argument must be a
    // string literal or something else that lives as long as the program.
    auto previsao = [](const char* situacao) {
        return [situacao](RoutineCall& c) {
            auto& conn = c.connection();
            const QVariant d = julian(asDate(c.arg(1)));
            // Deleting before inserting replaces the day's row whether or not there was one, so
            // closing the same day twice leaves one row with the latest user and time. Reopening
            // stores a 'P' row, which keeps who reopened it.
            conn.execute(
                "DELETE FROM KORVA_PEC.ESCALA_ORDEM_COMPRA WHERE ID_LINHA_PRODUCAO = :L AND DATA_ABATE = :D",
                {{"L", c.arg(0)}, {"D", d}});
            conn.execute(
                "INSERT INTO KORVA_PEC.ESCALA_ORDEM_COMPRA (ID_LINHA_PRODUCAO, DATA_ABATE, SITUACAO, "
                "DATA_SITUACAO, USUARIO) VALUES (:L, :D, :S, SYSDATE, USER)",
                {{"L", c.arg(0)}, {"D", d}, {"S", QString(situacao)}});
        };
    };
    r.add(procedure("KORVA_PEC.PKG_ESCALA_ORDEM_COMPRA.FECHAR_PREVISAO_ESCALA",
                    {"P_ID_LINHA_PRODUCAO", "P_DATA_ABATE"}, previsao("F")));
    r.add(procedure("KORVA_PEC.PKG_ESCALA_ORDEM_COMPRA.REABRIR_PREVISAO_ESCALA",
                    {"P_ID_LINHA_PRODUCAO", "P_DATA_ABATE"}, previsao("P")));

    // Only the company is used; the whole company is recomputed, so the order's key makes no
    // difference to the result.
    r.add(procedure("KORVA_PEC.PKG_ALCADA_COMPRA_DIARIA.REPROCESSA_SALDO_PELA_OC",
                    {"P_CODIGO_EMPRESA", "P_ID_ORDEM_COMPRA_GADO"},
                    [](RoutineCall& c) { reprocessaSaldo(c.connection(), c.arg(0)); }));

    // Dirt ('T') or asphalt ('A') distance of a property.
    r.add(onlyReads(function("KORVA_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL", 2, 3,
                   [](RoutineCall& c) -> QVariant {
                       // The kind of road is always the last argument, whether two or three are
                       // given, and a middle argument is ignored. Case and outer spaces do not
                       // matter, and anything other than "A" selects the dirt distance.
                       const QString tipo = c.text(c.count() - 1).trimmed().toUpper();
                       return c.connection().scalar(
                           tipo == "A" ? "SELECT NVL(DISTANCIA_ASFALTO, 0) FROM KORVA_PEC.PROPRIEDADE_RURAL "
                                         "WHERE ID_PROPRIEDADE_RURAL = :P"
                                       : "SELECT NVL(DISTANCIA_TERRA, 0) FROM KORVA_PEC.PROPRIEDADE_RURAL "
                                         "WHERE ID_PROPRIEDADE_RURAL = :P",
                           {{"P", c.arg(0)}});
                   })));

    // "Liberado", "Bloqueado", "Em Análise" or "Não Solicitado" by the order's latest monitoring answer.
    r.add(onlyReads(function("KORVA_PEC.PKG_ORDEM_COMPRA_MONITORAMENTO.STATUS_MONITORAMENTO", 1, 1,
                   [](RoutineCall& c) -> QVariant {
                       // Descending key order puts the newest answer in the first row, the only
                       // one looked at.
                       const db::ResultSet rs = c.connection().select(
                           "SELECT STATUS_MONITORAMENTO FROM KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO WHERE "
                           "ID_ORDEM_COMPRA_GADO = :ID "
                           "ORDER BY ID_ORDEM_COMPRA_MONITORAMENTO DESC",
                           {{"ID", c.arg(0)}});
                       if (rs.rows.isEmpty()) return QString("Não Solicitado");
                       const QString s = rs.rows[0].value(0).toString();
                       if (s == "1") return QString("Liberado");
                       if (s == "3") return QString("Bloqueado");
                       // Every other value, a blank one included, means an answer is still
                       // awaited.
                       return QString("Em Análise");
                   })));

    // The order's purchase ICMS, the amount of its purchase-ICMS advance.
    r.add(onlyReads(function(
        "KORVA_PEC.PKG_ADIANTAMENTO_COMPRA_GADO.VALOR_ADIANTAMENTO_ICMS", 1, 1,
        [](RoutineCall& c) -> QVariant {
            return c.connection().scalar(
                "SELECT NVL(VALOR_ICMS, 0) FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID",
                {{"ID", c.arg(0)}});
        })));

    // Record generation switch of the lot-price package, per session: assigned by blocks, read by callers.
    r.add(onlyReads(procedure("KORVA_PEC.PKG_LOTE_ABATE_PRECO.G_GERAR_REGISTROS", {"P_VALOR"}, [](RoutineCall& c) {
        c.connection().setSessionValue("PKG_LOTE_ABATE_PRECO.G_GERAR_REGISTROS", qint64(c.number(0)));
    })));
    r.add(onlyReads(
        function("KORVA_PEC.PKG_LOTE_ABATE_PRECO.GET_GERAR_REGISTROS", 0, 0, [](RoutineCall& c) -> QVariant {
            const QVariant v = c.connection().sessionValue("PKG_LOTE_ABATE_PRECO.G_GERAR_REGISTROS");
            // Before any assignment in the session the switch reads as 0.
            return v.isValid() ? v : QVariant(qint64(0));
        })));

    // Business days of a company between two dates, both included.
    r.add(onlyReads(function("KORVA.DIAS_UTEIS", 3, 3, [](RoutineCall& c) -> QVariant {
        const QDate de = asDate(c.arg(1)), ate = asDate(c.arg(2));
        if (!de.isValid() || !ate.isValid()) return QVariant();
        qint64 n = 0;
        for (QDate d = de; d <= ate; d = d.addDays(1))
            if (diaUtil(c.connection(), c.number(0), d)) ++n;
        return n;
    })));
    // The company's first business day on or after the date.
    r.add(onlyReads(function("KORVA_FIN.PKG_FINANCEIRO.DIA_UTIL", 2, 2, [](RoutineCall& c) -> QVariant {
        QDate d = asDate(c.arg(1));
        if (!d.isValid()) return QVariant();
        while (!diaUtil(c.connection(), c.number(0), d)) d = d.addDays(1);
        return julian(d);
    })));
}

}  // namespace dbroutines
