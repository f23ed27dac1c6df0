#include "cattle/orders/contrato_ordem.h"

#include "cattle/orders/liberacao_faturamento.h"
#include "platform/db/connection.h"
#include "platform/db/dates.h"

namespace lotes {

namespace {

QDate data(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
    return db::fromJulian(v.toDouble()).date();
}

struct Ordem {
    double empresa = 0, propriedade = 0, contrato = 0;
    QDate dataAbate;
    bool liberadoAcerto = false;
};

Ordem ordem(db::Connection& conn, double idOrdem) {
    Ordem o;
    const db::ResultSet rs = conn.select(
        "SELECT CODIGO_EMPRESA, ID_PROPRIEDADE_RURAL, DATA_ABATE, NVL(LIBERADO_PARA_ACERTO, 0) FROM KORVA_PEC.ORDEM_COMPRA_GADO "
        "WHERE ID_ORDEM_COMPRA_GADO = :O",
        {{"O", idOrdem}});
    if (rs.rows.isEmpty()) return o;
    o.empresa = rs.rows[0][0].toDouble();
    o.propriedade = rs.rows[0][1].toDouble();
    o.dataAbate = data(rs.rows[0][2]);
    o.liberadoAcerto = rs.rows[0][3].toInt() != 0;
    return o;
}

const char* const kIndicadores =
    "FROM KORVA_PEC.INDICE_PRECO_MP_MOVIMENTO M, KORVA_PEC.CONTRATO_MP_INDICE_PRECO_MP CI WHERE CI.ID_CONTRATO_MP = :C "
    "AND M.ID_INDICE_PRECO_MP = CI.ID_INDICE_PRECO_MP AND M.DATA_INDICADOR BETWEEN :I AND :F ";

}  // namespace

int diasUteis(db::Connection& conn, double empresa, const QDate& inicio, const QDate& fim) {
    int dias = 0;
    for (QDate d = inicio; d <= fim; d = d.addDays(1)) {
        if (d.dayOfWeek() >= 6) continue;
        if (conn.scalar("SELECT COUNT(*) FROM KORVA_FIN.FERIADO WHERE DATA = :D AND NVL(CODIGO_EMPRESA, :E) = :E",
                        {{"D", db::toJulian(d)}, {"E", empresa}})
                .toInt() == 0)
            ++dias;
    }
    return dias;
}

JanelaIndicadores janelaIndicadores(db::Connection& conn, double empresa, const QDate& dataAbate, int dias) {
    JanelaIndicadores j;
    j.fim = dataAbate.addDays(-1);
    j.inicio = dataAbate.addDays(-dias);
    int uteis = diasUteis(conn, empresa, j.inicio, j.fim);
    const QDate limite = dataAbate.addYears(-1);
    while (uteis < dias && j.inicio > limite) {
        j.inicio = j.inicio.addDays(-1);
        uteis = diasUteis(conn, empresa, j.inicio, j.inicio) + uteis;
    }
    j.valida = uteis >= dias;
    return j;
}

double contratoVigente(db::Connection& conn, double idOrdem) {
    const Ordem o = ordem(conn, idOrdem);
    return conn
        // An approved contract in force that lists the order's property, as the browser's contract query finds it.
        .scalar("SELECT NVL(MAX(M.ID_CONTRATO_MP), 0) FROM KORVA_PEC.CONTRATO_MP M JOIN KORVA_PEC.CONTRATO_MP_PROPRIEDADES CP "
                "ON CP.ID_CONTRATO_MP = M.ID_CONTRATO_MP WHERE M.CODIGO_EMPRESA = :E AND CP.ID_PROPRIEDADE_RURAL = :P "
                "AND M.SITUACAO_APROVACAO = 'A' AND :D BETWEEN M.DATA_VIGENCIA_INICIAL AND M.DATA_VIGENCIA_FINAL",
                {{"E", o.empresa}, {"P", o.propriedade}, {"D", db::toJulian(o.dataAbate)}})
        .toDouble();
}

double pesoAbateArroba(db::Connection& conn, double idOrdem) {
    // Hedges are negotiated in tenths of an arroba.
    return conn
        .scalar("SELECT ROUND(NVL(SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)), 0) / 15, 1) FROM KORVA_PEC.CARCACA_PESAGEM C, "
                "KORVA_PEC.LOTE_ABATE L WHERE L.ID_ORDEM_COMPRA_GADO = :O AND C.ID_LOTE_ABATE = L.ID_LOTE_ABATE",
                {{"O", idOrdem}})
        .toDouble();
}

bool calculaPrecosContratos(db::Connection& conn, double idOrdem, PrecoContratoOrdem* resultado) {
    const Ordem o = ordem(conn, idOrdem);
    const double contrato = contratoVigente(conn, idOrdem);
    const db::ResultSet c = conn.select(
        "SELECT NVL(DIAS_MEDIA_INDICADORES, 0), NVL(AJUSTE_PRECO_MACHO_APRAZO, 0), TP_AJUSTE_PRECO_MACHO_APRAZO, "
        "NVL(ACRESCIMO_PERCENTUAL_FUNRURAL, 0) FROM KORVA_PEC.CONTRATO_MP WHERE ID_CONTRATO_MP = :C",
        {{"C", contrato}});
    PrecoContratoOrdem r;
    bool valida = true;
    if (!c.rows.isEmpty() && o.dataAbate.isValid()) {
        const JanelaIndicadores j = janelaIndicadores(conn, o.empresa, o.dataAbate, c.rows[0][0].toInt());
        valida = j.valida;
        const db::ResultSet m = conn.select(QString("SELECT COUNT(*), AVG(M.VALOR_MACHO) ") + kIndicadores,
                                            {{"C", contrato}, {"I", db::toJulian(j.inicio)}, {"F", db::toJulian(j.fim)}});
        if (valida && m.rows[0][0].toInt() > 0) {
            QList<Hedge> hedges;
            const db::ResultSet h = conn.select(
                "SELECT NVL(O.PESO_UTILIZADO, 0), NVL(N.VALOR_ARROBA_LIBERADO, 0) FROM KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC O, "
                "KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO N WHERE O.ID_ORDEM_COMPRA_GADO = :O "
                "AND N.ID_CONTRATO_HEDGE_NEGOCIADO = O.ID_CONTRATO_HEDGE_NEGOCIADO",
                {{"O", idOrdem}});
            for (const auto& row : h.rows) hedges.append({row[0].toDouble(), row[1].toDouble()});
            const bool aVista =
                conn.scalar("SELECT FORMA_PAGAMENTO FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_ORDEM_COMPRA_GADO = :O "
                            "ORDER BY DATA, ID_FORMA_PAGAMEN_ORDEM_COMPRA",
                            {{"O", idOrdem}})
                    .toString() == "VI";
            r = precoContratoOrdem(m.rows[0][1].toDouble(), hedges, pesoAbateArroba(conn, idOrdem), c.rows[0][1].toDouble(),
                                   c.rows[0][2].toString(), c.rows[0][3].toDouble(), aVista);
        }
    }
    if (resultado) *resultado = r;
    return valida;
}

QString liberarAcerto(db::Connection& conn, double idOrdem) {
    const Ordem o = ordem(conn, idOrdem);
    const double contrato = contratoVigente(conn, idOrdem);
    if (contrato == 0) return "Atenção! Não foi localizado contrato vigente em " + o.dataAbate.toString("dd/MM/yyyy");
    const int dias = conn.scalar("SELECT NVL(DIAS_MEDIA_INDICADORES, 0) FROM KORVA_PEC.CONTRATO_MP WHERE ID_CONTRATO_MP = :C",
                                 {{"C", contrato}})
                         .toInt();
    const JanelaIndicadores j = janelaIndicadores(conn, o.empresa, o.dataAbate, dias);
    const QVariant inicio = db::toJulian(j.inicio), fim = db::toJulian(j.fim);
    if (!j.valida || conn.scalar(QString("SELECT COUNT(*) ") + kIndicadores, {{"C", contrato}, {"I", inicio}, {"F", fim}}).toInt() == 0)
        return "Atenção! Indicadores não Localizado!";
    emTransacao(conn, [&] {
        conn.execute(QString("INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO_INDICADOR (ID_ORDEM_COMPRA_GADO_INDICADOR, "
                             "ID_INDICE_PRECO_MP_MOVIMENTO, DATA_INDICADOR, ID_REGIAO_COMPRA_MATERIA_PRIMA, UF, VALOR_MACHO, VALOR_FEMEA, "
                             "ID_ORDEM_COMPRA_GADO) SELECT KORVA_PEC.SQ_ORDEM_COMPRA_GADO_INDICADOR.NEXTVAL, M.ID_INDICE_PRECO_MP_MOVIMENTO, "
                             "M.DATA_INDICADOR, M.ID_REGIAO_COMPRA_MATERIA_PRIMA, M.UF, M.VALOR_MACHO, M.VALOR_FEMEA, :O ") +
                         kIndicadores,
                     {{"O", idOrdem}, {"C", contrato}, {"I", inicio}, {"F", fim}});
        conn.execute("BEGIN KORVA_PEC.PKG_ORDEM_COMPRA_GADO.LIBERAR_ACERTO(:O); END;", {{"O", idOrdem}});
        conn.execute("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET LIBERADO_PARA_ACERTO = 1, USUARIO_LIBERACAO_ACERTO = USER, "
                     "DATA_LIBERACAO_ACERTO = SYSDATE WHERE ID_ORDEM_COMPRA_GADO = :O",
                     {{"O", idOrdem}});
    });
    return {};
}

void desfazerLiberacaoAcerto(db::Connection& conn, double idOrdem) {
    emTransacao(conn, [&] {
        conn.execute("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET LIBERADO_PARA_ACERTO = 0, USUARIO_LIBERACAO_ACERTO = NULL, "
                     "DATA_LIBERACAO_ACERTO = NULL WHERE ID_ORDEM_COMPRA_GADO = :O",
                     {{"O", idOrdem}});
        conn.execute("DELETE FROM KORVA_PEC.ORDEM_COMPRA_GADO_INDICADOR WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", idOrdem}});
    });
}

QString sqlHedgesOfertados(db::Connection& conn, double idOrdem) {
    const db::ResultSet o = conn.select(
        "SELECT NVL(ID_ENTIDADE_PROPRIETARIO, 0), NVL(DATA_ABATE, 0), (SELECT NVL(SUM(PESO_UTILIZADO), 0) FROM "
        "KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC H WHERE H.ID_ORDEM_COMPRA_GADO = :O) FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE "
        "ID_ORDEM_COMPRA_GADO = :O",
        {{"O", idOrdem}});
    // The look-up dialog takes a finished text: the three values are numbers read from the database.
    const auto& r = o.rows.isEmpty() ? QVariantList{0, 0, 0} : o.rows[0];
    return QString("SELECT N.ID_CONTRATO_HEDGE_NEGOCIADO \"ID\", H.CODIGO_HEDGE \"Código\", N.OBSERVACAO \"Observação\", "
                   "N.DATA_TRAVA \"Data\", N.VALOR_ARROBA_LIBERADO \"Valor@\" FROM KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO N, "
                   "KORVA_PEC.CONTRATO_HEDGE H WHERE H.ID_CONTRATO_HEDGE = N.ID_CONTRATO_HEDGE AND H.SITUACAO = 'L' AND "
                   "H.ID_PECUARISTA = %1 AND N.DATA_TRAVA <= %2 AND NVL(N.PESO_ARROBA_POR_CONTRATO, 0) * "
                   "NVL(N.QUANTIDADE_CONTRATOS, 0) > %3 ORDER BY N.DATA_TRAVA, N.ID_CONTRATO_HEDGE_NEGOCIADO")
        .arg(qint64(r.value(0).toDouble()))
        .arg(r.value(1).toDouble(), 0, 'f', 6)
        .arg(r.value(2).toDouble(), 0, 'f', 6);
}

QString aplicaHedge(db::Connection& conn, double idOrdem, double idNegociado) {
    if (conn.scalar("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O AND DATA_ENCERRAMENTO IS NULL",
                    {{"O", idOrdem}})
            .toInt() > 0)
        return "Atenção! É Necessário encerrar o abate para que seja possível incluir Contratos Hedge!";
    const double aplicado =
        conn.scalar("SELECT NVL(SUM(PESO_UTILIZADO), 0) FROM KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC WHERE ID_ORDEM_COMPRA_GADO = :O",
                    {{"O", idOrdem}})
            .toDouble();
    const double disponivel = pesoDisponivelHedge(pesoAbateArroba(conn, idOrdem), aplicado);
    // Nothing left to hedge: no link of zero or negative weight is made.
    if (disponivel <= 0) return "Atenção! Não há peso abatido disponível para aplicar Contratos Hedge!";
    const double peso =
        conn.scalar("SELECT NVL(PESO_ARROBA_POR_CONTRATO, 0) * NVL(QUANTIDADE_CONTRATOS, 0) FROM KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO "
                    "WHERE ID_CONTRATO_HEDGE_NEGOCIADO = :N",
                    {{"N", idNegociado}})
            .toDouble();
    emTransacao(conn, [&] {
        conn.execute("INSERT INTO KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC (ID_CONTRATO_HEDGE_NEGOCIADO_OC, ID_CONTRATO_HEDGE_NEGOCIADO, "
                     "ID_ORDEM_COMPRA_GADO, PESO_UTILIZADO) VALUES (KORVA_PEC.SQ_CONTRATO_HEDGE_NEGOCIADO_OC.NEXTVAL, :N, :O, :P)",
                     {{"N", idNegociado}, {"O", idOrdem}, {"P", pesoUtilizadoHedge(disponivel, peso)}});
    });
    return {};
}

QString excluiHedge(db::Connection& conn, double idOrdem, double idLink) {
    if (ordem(conn, idOrdem).liberadoAcerto) return "Atenção! Acerto liberado!";
    emTransacao(conn, [&] {
        conn.execute("DELETE FROM KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC WHERE ID_CONTRATO_HEDGE_NEGOCIADO_OC = :L "
                     "AND ID_ORDEM_COMPRA_GADO = :O",
                     {{"L", idLink}, {"O", idOrdem}});
    });
    return {};
}

}  // namespace lotes
