/*
 * Sends the monitoring request of an order's farm to the service and keeps the answer in
 * ORDEM_COMPRA_MONITORAMENTO. One path opens a new request and inserts its row; the other asks
 * again about a row's stored request and updates that row. Both read the CAR and the unit from the
 * database first, call the service next and write last, through emTransacao. The farm data goes
 * through one shared UPDATE, so a row has to exist before it runs.
 */
#include "cattle/orders/monitoramento_ordem.h"

#include "cattle/orders/liberacao_faturamento.h"
#include "cattle/orders/monitoramento_api.h"
#include "platform/db/connection.h"
#include "platform/db/dates.h"

namespace lotes {

namespace {

const QString kSemCar = "É Necessário informar o número do car, verifique o cadastro da propriedade rural!";

// A null value reads as empty text and trimming empties a blanks-only CAR, so the callers'
// isEmpty() test covers both.
QString car(db::Connection& conn, double propriedade) {
    return conn.scalar("SELECT NUMERO_CAR FROM KORVA_PEC.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :P", {{"P", propriedade}})
        .toString()
        .trimmed();
}

// The unit belongs to the company of the order, so the parameter row is found through
// CODIGO_EMPRESA.
QString unidade(db::Connection& conn, double idOrdem) {
    return conn
        .scalar("SELECT P.NICEPLANET_CODIGO_UNIDADE FROM KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO P, KORVA_PEC.ORDEM_COMPRA_GADO O "
                "WHERE O.ID_ORDEM_COMPRA_GADO = :O AND P.CODIGO_EMPRESA = O.CODIGO_EMPRESA",
                {{"O", idOrdem}})
        .toString();
}

// An invalid date-time, such as converterDataHora gives for blank text, is bound as null instead
// of being converted.
QVariant data(const QDateTime& d) { return d.isValid() ? QVariant(db::toJulian(d)) : QVariant(); }

// The farm as the service analysed it: written with a new request and with an answered one.
const char* kDadosFazenda =
    "BIOMA = :B, LATITUDE = :LA, LONGITUDE = :LO, COORDENADAS_ALTERADAS = :CA, PARECER = :P, TIPO_MONITORAMENTO = :TM, "
    "DATA_MONITORAMENTO = :DM, ANOTACOES = :AN, STATUS = :ST, LATITUDE_DECIMAL = :LAD, LONGITUDE_DECIMAL = :LOD, "
    "ID_SMBA = :SM, COMERCIALIZACAO = :CO, DATA_CADASTRO_PARTIDA = :DP, USUARIO_ALTERACAO_PERTIDA = :UP, "
    "BLOCKCHAINHASH = :BH, ANALISE_CARTOGRAFICA_COMPL = :ACC, ANALISE_CARTOGRAFICA_PARECER = :ACP, LINK_PDF_RESULTADO = :F";

// The bind names must match those in kDadosFazenda. Each call rewrites all its columns, so a field
// empty in m replaces the stored value. Request status and ID_MONITORAMENTO are left to the
// callers.
void gravaDadosFazenda(db::Connection& conn, double idLinha, const TMonitoramento& m) {
    conn.execute(QStringLiteral("UPDATE KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO SET ") + kDadosFazenda +
                     QStringLiteral(" WHERE ID_ORDEM_COMPRA_MONITORAMENTO = :L"),
                 {{"B", m.bioma},
                  {"LA", m.latitude},
                  {"LO", m.longitude},
                  {"CA", m.coordenadas_alteradas},
                  {"P", m.parecer},
                  {"TM", m.tipo_monitoramento},
                  {"DM", data(m.data_monitoramento)},
                  {"AN", m.anotacoes},
                  {"ST", m.status},
                  {"LAD", m.latitudeDecimal},
                  {"LOD", m.longitudeDecimal},
                  {"SM", m.id_smba},
                  {"CO", m.nao_teve_comercializacao},
                  {"DP", data(m.data_cadastro_partida)},
                  {"UP", m.user_alteracao_partida},
                  {"BH", m.blockChainHash},
                  {"ACC", m.analise_cartografica_complemento},
                  {"ACP", m.analise_cartografica_parecer},
                  {"F", m.pdf},
                  {"L", idLinha}});
}

}  // namespace

// Empty text means there is no message to show, not that a row was written.
QString solicitaMonitoramento(db::Connection& conn, tNicePlanetAPI& api, double idOrdem, double idPropriedade,
                              const QString& prioridade, const QString& observacao) {
    const QString numeroCar = car(conn, idPropriedade);
    // Tested before the DELETE, so a farm without a CAR leaves the table untouched.
    if (numeroCar.isEmpty()) return kSemCar;
    // A row left without request nor monitoring by an earlier failure gives way to the new request.
    conn.execute("DELETE FROM KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO WHERE ID_ORDEM_COMPRA_GADO = :O AND ID_PROPRIEDADE_RURAL = :P "
                 "AND ID_SOLICITACAO IS NULL AND ID_MONITORAMENTO IS NULL",
                 {{"O", idOrdem}, {"P", idPropriedade}});
    // The empty idSolicitacao marks a new request. Ids pass through qint64 because QString::number
    // on a double keeps six significant digits: 1234567 would become "1.23457e+06".
    const TMonitoramento m = api.obterMonitoramento(numeroCar, unidade(conn, idOrdem), QString::number(qint64(idOrdem)), {}, true,
                                                    prioridade, observacao, QString::number(qint64(idPropriedade)));
    if (m.idSolicitacao.isEmpty() || m.status_solicitacao.isEmpty()) return {};
    emTransacao(conn, [&] {
        // The key is drawn first because both the INSERT and the farm update need it.
        const double linha = conn.scalar("SELECT KORVA_PEC.SQ_ORDEM_COMPRA_MONITORAMENTO.NEXTVAL FROM DUAL").toDouble();
        conn.execute("INSERT INTO KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO (ID_ORDEM_COMPRA_MONITORAMENTO, ID_ORDEM_COMPRA_GADO, "
                     "ID_PROPRIEDADE_RURAL, ID_SOLICITACAO, STATUS_SOLICITACAO, DATA_SOLICITACAO, USUARIO_SOLICITACAO, MENSAGEM, "
                     "STATUS_MONITORAMENTO) VALUES (:L, :O, :P, :S, :SS, SYSDATE, USER, :M, '0')",
                     {{"L", linha},
                      {"O", idOrdem},
                      {"P", idPropriedade},
                      {"S", m.idSolicitacao},
                      {"SS", m.status_solicitacao},
                      {"M", m.smessage}});
        gravaDadosFazenda(conn, linha, m);
    });
    return {};
}

// The CAR comes from the farm the caller passes, not from the row's own farm.
Atualizacao atualizaSolicitacao(db::Connection& conn, tNicePlanetAPI& api, double idOrdem, double idLinha,
                                double propriedadeCar, const QString& prioridade) {
    const QString solicitacao =
        conn.scalar("SELECT ID_SOLICITACAO FROM KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO WHERE ID_ORDEM_COMPRA_MONITORAMENTO = :L",
                    {{"L", idLinha}})
            .toString();
    // Without a stored request number the service is not called.
    if (solicitacao.isEmpty()) return {};
    const QString numeroCar = car(conn, propriedadeCar);
    if (numeroCar.isEmpty()) return {kSemCar, {}};
    const TMonitoramento m = api.obterMonitoramento(numeroCar, unidade(conn, idOrdem), QString::number(qint64(idOrdem)), solicitacao,
                                                    true, prioridade, " ", "0");
    if (m.idSolicitacao.isEmpty()) return {};
    emTransacao(conn, [&] {
        // NVL only fills a missing order: with idOrdem 50, a null becomes 50 and an existing 40
        // stays.
        conn.execute("UPDATE KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO SET STATUS_SOLICITACAO = :S, MENSAGEM = :M, "
                     "ID_ORDEM_COMPRA_GADO = NVL(ID_ORDEM_COMPRA_GADO, :O) WHERE ID_ORDEM_COMPRA_MONITORAMENTO = :L",
                     {{"S", m.status_solicitacao}, {"M", m.smessage}, {"O", idOrdem}, {"L", idLinha}});
        // This leaves only the lambda. With status "1", for example, the new status and message
        // are kept while conclusion, verdict and farm data stay as they were.
        if (m.status_solicitacao != "2") return;
        conn.execute("UPDATE KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO SET DATA_CONCLUSAO = :D, ID_MONITORAMENTO = :I, "
                     "STATUS_MONITORAMENTO = :V WHERE ID_ORDEM_COMPRA_MONITORAMENTO = :L",
                     {{"D", data(m.data_conclusao)}, {"I", m.monitoramento}, {"V", m.status_monitoramento}, {"L", idLinha}});
        gravaDadosFazenda(conn, idLinha, m);
    });
    // Repeats the "2" test of the block above, so a monitoring id is returned only when it was
    // also written; change both together.
    return {{}, m.status_solicitacao == "2" ? m.monitoramento : QString()};
}

}  // namespace lotes
