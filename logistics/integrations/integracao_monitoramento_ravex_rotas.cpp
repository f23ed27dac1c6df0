// Ravex routes: "Processa Retorno" imports the routes Ravex planned since the last complete import, each
// as a new load for the route's vehicle with the route's orders linked in loading order; "Cancelar Rotas"
// cancels a routing return at Ravex. Each route is stored in its own transaction (its routing return, its
// load and the orders linked to it); the log rows of the orders it skipped are written after it, so
// they stay whatever becomes of the route.
#include "framework/korva.h"
#include "logistics/integrations/integracao_monitoramento_viagens.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

#include <QUrl>

namespace {

// Everything here goes through the default database's one connection, so the checks and inserts
// made while a route is being stored run inside that route's transaction.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }
// Fifteen significant digits keep long order and load numbers whole: 1234567 gives "1234567",
// where Qt's default of six digits would give "1.23457e+06".
QString numero(double v) { return QString::number(v, 'g', 15); }
QString isoZ(const QDateTime& t) { return t.toString("yyyy-MM-ddTHH:mm:ss.zzz") + "Z"; }
// The plate as the look-up compares it: dashes as blanks, ends trimmed, then no blanks at all.
const char* const kPlacaComparada = "REPLACE(TRIM(REPLACE(%1, '-', ' ')), ' ', '')";

}  // namespace

// --- Route-return checks ---

double TF_IntegracaoMonitoramentoViagens::obterVeiculoPorPlaca(const QString& placa, int empresa, double romaneio) {
    // Returns the active vehicle with the plate, or does not return at all: an unknown plate is
    // recorded as an inconsistency and the action is aborted. It may commit an open transaction,
    // so call it before any work that must still be able to roll back, as obterRotas does.
    db::Query q;
    // Both sides get the same treatment, so "ABC-1D23" matches a stored "ABC 1D23", since both
    // become "ABC1D23". Letter case is not evened out. When several active vehicles share a plate,
    // the lowest ID_EQUIPAMENTO wins.
    q.setSql(QString("SELECT E.ID_EQUIPAMENTO CODIGO_EQUIPAMENTO FROM KORVA_FRO.EQUIPAMENTO E\n"
                     "  LEFT JOIN KORVA_FIS.BEM B ON B.ID_BEM = E.ID_BEM\n"
                     "  LEFT JOIN KORVA_FRO.MODELO M ON M.CODIGO_MODELO = E.CODIGO_MODELO\n"
                     " WHERE E.ATIVO_INATIVO = 'A' AND %1 = %2\n"
                     " ORDER BY E.ID_EQUIPAMENTO")
                 .arg(QString(kPlacaComparada).arg("E.PLACA"), QString(kPlacaComparada).arg(":PLACA")));
    q.paramByName("PLACA").setValue(placa);
    q.open();
    if (!q.isEmpty()) return q.field(0).asFloat();
    db::Database& base = *db::defaultDatabase();
    conexao().execute(
        "INSERT INTO KORVA_VEN.RETORNO_ROTEIRIZADOR_INCONSIS (ID_INCONSISTENCIA, SEQUENCIAL_ROMANEIO,\n"
        "       DESCRICAO_INCONSISTENCIA, CODIGO_EMPRESA, DATA_IMPORTACAO, SEQUENCIAL_PEDIDO, PLACA)\n"
        "VALUES (:ID, :ROMANEIO, 'Veículo não cadastrado.', :EMPRESA, :DATA, 0, :PLACA)",
        {{"ID", Sequence("KORVA_VEN.SQ_RETORNO_ROTEIRIZADOR_INCON")},
         {"ROMANEIO", romaneio},
         {"EMPRESA", empresa},
         {"DATA", DataHoraServidor()},
         {"PLACA", placa}});
    // The abort below leads callers to roll back, so an open transaction is committed first or the
    // inconsistency row would be lost.
    if (base.inTransaction()) base.commit();
    exibirLog("Atenção! Veículo não cadastrado, verifique no console de integração", corVermelha());
    ui::silentAbort();
}

// Returns true when the order must be skipped. An order number that does not exist at all also
// counts as outside the company, and so does the 0 that obterItensRota uses for an item without a
// number.
bool TF_IntegracaoMonitoramentoViagens::pedidoForaDaEmpresa(int empresa, double pedido) {
    const QVariant n = conexao().scalar(
        "SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P AND CODIGO_EMPRESA = :E",
        {{"P", pedido}, {"E", empresa}});
    if (n.toInt() > 0) return false;
    exibirLog("Pedido não é da empresa corrente", corVermelha());
    return true;
}

// The join demands that the load really exists, so an order holding the number of a missing load
// still counts as free. The load being built counts too: an order listed twice in one route is
// linked the first time and rejected the second.
bool TF_IntegracaoMonitoramentoViagens::pedidoVinculadoRomaneio(int empresa, double pedido) {
    const QVariant n = conexao().scalar(
        "SELECT COUNT(*) FROM KORVA_VEN.PEDIDO P JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
        " WHERE P.SEQUENCIAL_PEDIDO = :P AND P.CODIGO_EMPRESA = :E",
        {{"P", pedido}, {"E", empresa}});
    if (n.toInt() == 0) return false;
    exibirLog("Pedido já está vinculado a um romaneio", corVermelha());
    return true;
}

// Situations 'C' and 'R' both count as cancelled. The load number is used only in the message.
bool TF_IntegracaoMonitoramentoViagens::pedidoCancelado(int empresa, double pedido, double romaneio) {
    const QVariant n = conexao().scalar(
        "SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P AND CODIGO_EMPRESA = :E\n"
        "   AND SITUACAO IN ('C', 'R')",
        {{"P", pedido}, {"E", empresa}});
    if (n.toInt() == 0) return false;
    exibirLog("O Pedido " + numero(pedido) + " está cancelado e não será vinculado ao Romaneio " + numero(romaneio),
              corVermelha());
    return true;
}

// --- Import ---

namespace {

// A failure of the route or item requests, after its fields and red line.
struct FalhaRota : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace

// Returns true also when the import stopped early on an order it could not link; a failure ends in
// an abort instead. What tells a complete import from a partial one is whether PONTEIRO_INTEGRACAO
// was moved forward.
bool TF_IntegracaoMonitoramentoViagens::obterRotas(double AIdAPI, const QString& ARecurso) {
    Q_UNUSED(ARecurso);
    exibirLog("Localizando Rotas", corPreta());
    if (!abreRecurso(AIdAPI, "obterRotas", "obterRotas")) ui::silentAbort();
    // Kept now because obterItensRota calls abreRecurso for another resource during the loop,
    // while the final update needs the id of this one.
    const double idRecurso = Q_ParametrosIntegracao->fieldByName("ID_INTEGRACAO_RECURSO").asFloat();
    // The period asked for: from the last complete import to one day after today.
    auto data = [this](const char* coluna) {
        const QString t = Q_ParametrosIntegracao->fieldByName(coluna).asString();
        const QDateTime d = QDateTime::fromString(t, "dd/MM/yyyy HH:mm:ss");
        // This runs before the try below, so an unreadable date reaches the caller with its own
        // message and does not pass through falhaRotas.
        if (!d.isValid()) throw std::runtime_error(("'" + t + "' não é uma data e hora válida").toStdString());
        return d;
    };
    // The period's end from the window's clock, to the second as the parameters give it.
    const QDateTime agora = relogio();
    // Removing the milliseconds leaves whole seconds: a clock at 14:25:07.480 gives 14:25:07.000
    // on the following day.
    const QDateTime inicio = data("DATAINICIAL"), fim = agora.addDays(1).addMSecs(-agora.time().msec());
    // The parameter name is appended directly, so the stored RECURSO must already end where a
    // query parameter can begin. Encoding turns the colons of the times into %3A.
    const QString url = Q_ParametrosIntegracao->fieldByName("RECURSO").asString() + "pDataInicial=" +
                        QString::fromLatin1(QUrl::toPercentEncoding(isoZ(inicio))) + "&pDataFinal=" +
                        QString::fromLatin1(QUrl::toPercentEncoding(isoZ(fim)));
    db::Database& base = *db::defaultDatabase();
    // Declared outside the try so that the handlers can still read the status and text of whatever
    // answer arrived.
    RespostaRest r;
    try {
        r = enviaRest(net::Method::Get, url, "{}", false);
        // Status 200 is not enough: the body must also report success as true. The exception text
        // is never shown, because the handlers write their own message.
        if (r.status != 200 || getCamposJsonString(r.texto, "success") != "true") throw FalhaRota("recusa");
        vStatusCode = 200;
        // A missing or non-array "data" is handled like an empty list. In that case the pointer
        // stays put, and the next import asks from the same start again.
        const net::Json rotas = r.objeto() && r.json.contains("data") ? r.json["data"] : net::Json();
        if (!rotas.is_array() || rotas.empty()) {
            exibirLog("Nenhuma Roteirização Disponível...", corDestaque());
        } else {
            exibirLog("Rotas Localizadas", corPreta());
            bool completa = true;
            for (const net::Json& rota : rotas) {
                exibirLog("Iniciando Roteirização", corPreta());
                const QString textoRota = net::jsonText(rota);
                const QString id = getCamposJsonString(textoRota, "id");
                // A route already imported as a load of the company is not imported twice.
                const QVariant existente = conexao().scalar(
                    "SELECT MIN(SEQUENCIAL_ROMANEIO) FROM KORVA_VEN.ROMANEIO\n"
                    " WHERE ID_INTEGRACAO_RAVEX = :ID AND CODIGO_EMPRESA = :E",
                    {{"ID", id}, {"E", vCodigoEmpresa}});
                // MIN without matching rows still returns one row holding null, so null here means
                // the route is new.
                if (!existente.isNull()) {
                    exibirLog("Rota " + id + " já importada no Romaneio " + numero(existente.toDouble()),
                              corDestaque());
                    // The skip leaves completa true. After an interrupted import, the next run can
                    // therefore pass over the routes already stored, go on with the rest and move
                    // the pointer.
                    continue;
                }
                // Taken before the plate look-up because the inconsistency row names this load
                // number, even though no load is inserted in that case.
                vSequencialRomaneio = Sequence("KORVA_VEN.SQ_ROMANEIO");
                const QString placa =
                    rota.is_object() && rota.contains("veiculo")
                        ? getCamposJsonString(net::jsonText(rota["veiculo"]), "Placa")
                        : QString();
                // Metres to kilometres: "152300" becomes 152.3. A missing or unreadable distance
                // becomes 0.
                const double km = getCamposJsonString(textoRota, "distanciaAjustadaemMetros").toDouble() / 1000;
                // Must stay ahead of startTransaction, since an unknown plate commits whatever is
                // open. It also ends the whole import, not just this route.
                const double veiculo = obterVeiculoPorPlaca(placa, vCodigoEmpresa, vSequencialRomaneio);
                // insereRomaneioRota and obterItensRota read the route id and the load number from
                // the members, so both must be set before they are called.
                vIdRota = id;
                exibirLog("Rota " + vIdRota, corAzul());
                pendentesRota_.clear();
                base.startTransaction();
                try {
                    const double retorno = Sequence("KORVA_VEN.SQ_RETORNO_ROTEIRIZADOR");
                    insereRomaneioRota(retorno, veiculo, km);
                    const bool ok = obterItensRota(AIdAPI, "obterItensRota", placa, retorno);
                    // Commits even when ok is false: the load stays with the orders that could be
                    // linked, and only the loop over the remaining routes ends.
                    base.commit();
                    gravaPendentesRota();
                    if (!ok) {
                        completa = false;
                        // The remaining routes are left for a later run, which will ask for them
                        // again because the pointer is not moved.
                        break;
                    }
                } catch (...) {
                    // The commit may already have gone through when writing the log rows fails, so
                    // the transaction is checked before rolling back.
                    if (base.inTransaction()) base.rollback();
                    // Comes after the rollback so that these rows are not undone with the route.
                    // If the first call already took the list, this one writes nothing.
                    gravaPendentesRota();
                    throw;
                }
                exibirLog("Roteirização id: " + vIdRota + " concluída...", corVerde());
            }
            // Leaves before the update: moving the pointer now would drop the routes not yet
            // reached from the next period.
            if (!completa) return true;
            conexao().execute(
                "UPDATE KORVA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :AGORA WHERE ID_INTEGRACAO_RECURSO = :ID",
                {{"AGORA", relogio()}, {"ID", idRecurso}});
        }
        gravarLogIntegracao("obterRotas", 0, "Roteirização id: " + vIdRota + " concluída...", r.texto, "{}",
                            getCamposJsonString(r.texto, "id"), 200, AIdAPI);
        return true;
    } catch (const ui::Abort&) {
        // Aborts raised within the try arrive here too, such as the one for an unknown plate or
        // for a refused item request, and go through the same clean-up as other failures.
        falhaRotas(r);
    } catch (const std::exception&) {
        falhaRotas(r);
    }
    return false;
}

// Common end of a failed import: undoes an open transaction, fills the status fields from the
// route request and aborts, so callers do not continue past it.
void TF_IntegracaoMonitoramentoViagens::falhaRotas(const RespostaRest& r) {
    db::Database& base = *db::defaultDatabase();
    // Usually the loop has rolled back already; the check avoids a second rollback and covers a
    // failure with no transaction open.
    if (base.inTransaction()) base.rollback();
    vStatusCode = r.status;
    vRecurso = "obterRotas";
    vJsonEnvio = "{}";
    vIdentificador = "Atualização de Rotas Pendente";
    exibirLog("Atenção! Falha na Atualização de Rotas", corVermelha());
    ui::silentAbort();
}

// Needs an open transaction, with vIdRota and vSequencialRomaneio already set. The routing return
// goes in first because the load refers to it, and both carry the same server time.
void TF_IntegracaoMonitoramentoViagens::insereRomaneioRota(double retorno, double veiculo, double km) {
    db::Connection& c = conexao();
    const QDateTime agora = DataHoraServidor();
    c.execute("INSERT INTO KORVA_VEN.RETORNO_ROTEIRIZADOR (ID_RETORNO_ROTEIRIZADOR, CODIGO_EMPRESA, DATA_IMPORTACAO,\n"
              "       NOME_ARQUIVO, SITUACAO) VALUES (:ID, :E, :DATA, 'Retorno Integração RAVEX', 'F')",
              {{"ID", retorno}, {"E", vCodigoEmpresa}, {"DATA", agora}});
    const QString frete = c.scalar("SELECT FRETE_PADRAO FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                                   {{"E", vCodigoEmpresa}})
                              .toString();
    // The planned distance fills both the final reading and the trip total against an initial
    // reading of 0, so 152.3 km is stored as 0 to 152.3. A company without a default freight mode
    // gets "0".
    c.execute("INSERT INTO KORVA_VEN.ROMANEIO (ID_INTEGRACAO_RAVEX, ID_RETORNO_ROTEIRIZADOR, SEQUENCIAL_ROMANEIO,\n"
              "       CODIGO_EMPRESA, EXPORTACAO, TIPO_TRANSPORTE, EXPEDIDO, LIBERADO, VALOR_FRETE, LOCAL_EXPEDICAO,\n"
              "       POSSUI_ROMANEIO_TRANSBORDO, CODIGO_MODALIDADE_FRETE, FRETE, DATA, DATA_SAIDA, KM_FINAL, KM_INICIAL,\n"
              "       VALE, SOBRA, EM_EXPEDICAO, IMPRESSO_FATURAMENTO, IMPRESSO_ESTOQUE, NAO_POSSUI_BO, NAO_POSSUI_CHEQUE,\n"
              "       PAGAR_DESCARGA, PAGAR_ENTREGA, DESPESA_ADICIONAL_FRETE, EXPEDICAO_PALM, USUARIO_VISTO,\n"
              "       CODIGO_VEICULO, VALOR_PEDAGIO, KM_TOTAL_VIAGEM_ROTEIRIZACAO)\n"
              "VALUES (:ROTA, :RETORNO, :ROMANEIO, :E, 0, 'PR', 1, 1, 0, 'L', 0, :FRETE, 'E', :DATA, :DATA, :KM, 0,\n"
              "       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, USER, :VEICULO, 0, :KM)",
              {{"ROTA", vIdRota},
               {"RETORNO", retorno},
               {"ROMANEIO", vSequencialRomaneio},
               {"E", vCodigoEmpresa},
               {"FRETE", frete.isEmpty() ? QString("0") : frete},
               {"DATA", agora},
               {"KM", km},
               {"VEICULO", veiculo}});
}

// Links the route's orders to the current load. Returns false if at least one order is foreign to
// the company or already on a load; cancelled orders are skipped without affecting the result. A
// refused request aborts, and the caller's handler then rolls back the load.
bool TF_IntegracaoMonitoramentoViagens::obterItensRota(double AIdAPI, const QString& ARecurso, const QString& APlaca,
                                                       double idRetornoRoterizador) {
    exibirLog("Localizando Ítens Rotas...", corPreta());
    if (!abreRecurso(AIdAPI, ARecurso, "obterItensRotas")) ui::silentAbort();
    RespostaRest r;
    try {
        r = enviaRest(net::Method::Get, recursoSubstituindo(":id_rota", vIdRota), "{}", false);
        if (r.status != 200 || getCamposJsonString(r.texto, "success") != "true") throw FalhaRota("recusa");
    } catch (const std::exception&) {
        vStatusCode = r.status;
        vRecurso = "obterRotas";
        vJsonEnvio = "{}";
        vIdentificador = "Atualização de Ítens Rotas Pendente";
        exibirLog("Atenção! Falha na Atualização de Ítens Rotas - " + r.texto + ", verifique no console de integração",
                  corVermelha());
        ui::silentAbort();
    }
    vStatusCode = 200;
    // Taken from the whole response, so the log rows of all orders in the route share this key.
    const QString chave = getCamposJsonString(r.texto, "id");
    // Without a "data" list there is nothing to link: the result is true and the load is kept with
    // no orders.
    const net::Json itens = r.objeto() && r.json.contains("data") ? r.json["data"] : net::Json::array();
    const int n = itens.is_array() ? int(itens.size()) : 0;
    bool resultado = true;
    for (int i = 0; i < n; ++i) {
        const net::Json& item = itens[size_t(i)];
        const double pedido = item.contains("pedido") && item["pedido"].contains("numero")
                                  ? net::jsonValueText(item["pedido"]["numero"]).toDouble()
                                  : 0;
        const QString sequencia = item.contains("sequencia") ? net::jsonValueText(item["sequencia"]) : QString();
        // The second check runs only if the first passes, so an order gets at most one red line
        // here.
        if (pedidoForaDaEmpresa(vCodigoEmpresa, pedido) || pedidoVinculadoRomaneio(vCodigoEmpresa, pedido)) {
            resultado = false;
            // Held in memory rather than logged now, because a row written inside the transaction
            // could vanish with a rollback.
            pendentesRota_.push_back({"Atualização de Ítens Rotas Pendente", r.texto, chave});
            continue;
        }
        if (pedidoCancelado(vCodigoEmpresa, pedido, vSequencialRomaneio)) {
            pendentesRota_.push_back({"O Pedido " + numero(pedido) + " está cancelado e não será vinculado ao Romaneio " +
                                          numero(vSequencialRomaneio),
                                      r.texto, chave});
            continue;
        }
        // The return row keeps the sequence as Ravex sent it, while the order itself gets a
        // position counted from the end of the list.
        conexao().execute(
            "INSERT INTO KORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (ID_RETORNO_ROTEIRIZADOR_PEDIDO, ID_RETORNO_ROTEIRIZADOR,\n"
            "       CODIGO_EMPRESA, PLACA, ORDEM_CARREGAMENTO, SEQUENCIAL_PEDIDO)\n"
            "VALUES (:ID, :RETORNO, :E, :PLACA, :SEQ, :P)",
            {{"ID", Sequence("KORVA_VEN.SQ_RETORNO_ROTEIRIZADOR_PEDIDO")},
             {"RETORNO", idRetornoRoterizador},
             {"E", vCodigoEmpresa},
             {"PLACA", APlaca},
             {"SEQ", sequencia},
             {"P", pedido}});
        // The order runs backwards: of three items, the first gets 3, the second 2 and the last 1.
        // Skipped items still use up their position, so if the second is skipped the others keep 3
        // and 1.
        conexao().execute(
            "UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :R, USUARIO_INCLUSAO_ROMANEIO = USER,\n"
            "       DATA_INCLUSAO_ROMANEIO = :DATA, ORDEM_CARREGAMENTO = :ORDEM WHERE SEQUENCIAL_PEDIDO = :P",
            {{"R", vSequencialRomaneio}, {"DATA", DataHoraServidor()}, {"ORDEM", n - i}, {"P", pedido}});
        gravarLogIntegracao(ARecurso, 0, "Atualização de Ítens Rotas Concluído", r.texto, "{}", chave, 200, AIdAPI);
    }
    return resultado;
}

void TF_IntegracaoMonitoramentoViagens::gravaPendentesRota() {
    // Moving the list out first means a second call finds it empty, even if writing a row throws
    // halfway, so no row is written twice.
    const auto pendentes = std::move(pendentesRota_);
    pendentesRota_.clear();
    for (const PendenteRota& p : pendentes)
        gravarLogIntegracao("obterItensRota", 0, p.identificador, p.retorno, "{}", p.chave, 200, vIdApi);
}

// --- Cancellation ---

bool TF_IntegracaoMonitoramentoViagens::cancelaRoteirizacaoRavex(bool pedidos, double AIdAPI) {
    // One routine serves both cancellations. With pedidos false it cancels the route and then
    // calls itself with true for the orders; with true it cancels the orders only and goes no
    // deeper.
    const char* recurso = pedidos ? "cancelarPedido" : "cancelarRota";
    exibirLog(pedidos ? "Cancelando Pedidos..." : "Cancelando Rota...", corPreta());
    if (!abreRecurso(AIdAPI, recurso, recurso)) ui::silentAbort();
    // The vehicle code is only a key for the log row, so a closed vehicle query gives an empty key
    // instead of stopping the cancellation.
    const QString chave = Q_Veiculo->active() ? Q_Veiculo->fieldByName("CODIGO_EQUIPAMENTO").asString() : QString();
    RespostaRest r;
    try {
        r = enviaRest(net::Method::Put,
                      recursoSubstituindo(":roteiro_integracao_ravex", numero(vidRetornoRoteirizador)), "{}", false);
        if (r.status != 200 || getCamposJsonString(r.texto, "success") != "true") throw FalhaRota("recusa");
    } catch (const std::exception&) {
        vStatusCode = r.status;
        vRecurso = recurso;
        vIdentificador = "Cancelamento da Roteirização Pendente";
        exibirLog(QString(pedidos ? "Atenção! Falha na Atualização do Veículo - "
                                  : "Atenção! Falha no Cancelamento da Roteirização - ") +
                      r.texto + ", verifique no console de integração",
                  corVermelha());
        ui::silentAbort();
    }
    vStatusCode = 200;
    // The orders are cancelled only once Ravex has accepted the route's cancellation. A refusal in
    // the nested call aborts from there, so the lines below run only when both requests succeeded.
    if (!pedidos && !cancelaRoteirizacaoRavex(true, AIdAPI)) return false;
    // Limited to the orders' step, which makes the success line appear once even when route and
    // orders are cancelled together.
    if (pedidos) exibirLog("Roteirização Cancelada com sucesso...", corVerde());
    gravarLogIntegracao(recurso, 0, getCamposJsonString(r.texto, "data"), r.texto, "{}", chave, 200, AIdAPI);
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::cancelarRota(double AIdAPI, const QString& ARecurso) {
    // The name passed in has no effect: cancelaRoteirizacaoRavex picks the resource from its flag.
    Q_UNUSED(ARecurso);
    return cancelaRoteirizacaoRavex(false, AIdAPI);
}

bool TF_IntegracaoMonitoramentoViagens::cancelarPedido(double AIdAPI, const QString& ARecurso) {
    Q_UNUSED(ARecurso);
    return cancelaRoteirizacaoRavex(true, AIdAPI);
}

// The order matters: the parameters are validated before logging in, and no route is requested
// unless both steps succeed.
void TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorRetorno(const QString& layout, double idApi) {
    if (!ValidaParametrizacao(layout, idApi)) return;
    if (!Autenticacao(idApi, "Authenticate")) return;
    obterRotas(idApi, "obterRotas");
}

// Same gates as the import; past them, cancelling the route also cancels its orders.
void TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaRotas(const QString& layout, double idApi) {
    if (!ValidaParametrizacao(layout, idApi)) return;
    if (!Autenticacao(idApi, "Authenticate")) return;
    cancelarRota(idApi, "cancelarRota");
}

void TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaPedidos(const QString&, double) {}

void TF_IntegracaoMonitoramentoViagens::btnProcessaRetornoClick() {
    // The lambda captures the window, so layout_ and vIdApi are read when the action runs, not
    // when it is set up.
    executaAcao("Processa Retorno", [this] { OperacaoRoteirizadorRetorno(layout_, vIdApi); }, false);
}

void TF_IntegracaoMonitoramentoViagens::btnCancelaRotaClick() {
    executaAcao("Cancela Rota", [this] { OperacaoRoteirizadorCancelaRotas(layout_, vIdApi); }, false);
}
