#include "cattle/orders/escala_abate.h"

#include "cattle/orders/liberacao_faturamento.h"
#include "platform/db/connection.h"
#include "platform/db/dates.h"

namespace lotes {

int proximaSequenciaAbate(db::Connection& conn, const QDate& data, double empresa, double linha) {
    try {
        return conn
            .scalar("SELECT NVL(MAX(L.SEQUENCIA), 0) FROM KORVA_PEC.LOTE_ABATE L, KORVA_PEC.ORDEM_COMPRA_GADO O "
                    "WHERE O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND L.DATA = :D AND O.CODIGO_EMPRESA = :E "
                    "AND (:LINHA = 0 OR O.ID_LINHA_PRODUCAO = :LINHA)",
                    {{"D", db::toJulian(data)}, {"E", empresa}, {"LINHA", linha}})
            .toInt();
    } catch (const std::exception&) {
        return 0;  // a failed look-up starts the day at sequence 1
    }
}

namespace {
void move(db::Connection& conn, const char* rotina, double idLote, const QDate& data, double empresa, double linha) {
    emTransacao(conn, [&] {
        conn.execute(QString("BEGIN KORVA_PEC.PKG_LOTE_ABATE.%1(:L, :D, :E, :LINHA); END;").arg(rotina),
                     {{"L", idLote}, {"D", db::toJulian(data)}, {"E", empresa}, {"LINHA", linha}});
    });
}
}  // namespace

void retardaAbate(db::Connection& conn, double idLote, const QDate& data, double empresa, double linha) {
    move(conn, "RETARDA_ABATE", idLote, data, empresa, linha);
}

void adiantaAbate(db::Connection& conn, double idLote, const QDate& data, double empresa, double linha) {
    move(conn, "ADIANTA_ABATE", idLote, data, empresa, linha);
}

QString excluiLoteEscala(db::Connection& conn, double idLote) {
    if (conn.scalar("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE_CURRAL WHERE ID_LOTE_ABATE = :L", {{"L", idLote}}).toInt() > 0)
        return "O Lote não pode ser excluído.\rVerifique na Escala do Abate a Alocação de Currais";
    conn.execute("DELETE FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", idLote}});
    return {};
}

bool escalaExportada(db::Connection& conn, const QDate& data, double empresa) {
    try {
        if (conn.scalar("SELECT COUNT(*) FROM ALL_USERS WHERE USERNAME = 'ROZU'").toInt() == 0) return false;
        return conn
                   // The export schema lives outside the application's own: named as one quoted identifier.
                   .scalar("SELECT COUNT(*) FROM \"ROZU.HISTORICO_EXPORTACAO_ESCALA\" WHERE DATA_ABATE = :D AND CODIGO_EMPRESA = :E",
                           {{"D", db::toJulian(data)}, {"E", empresa}})
                   .toInt() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace lotes
