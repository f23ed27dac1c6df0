// PathFind: the loading of the load's route confirmed, the trip's release asked for and its end queried.
// Each step moves the load's monitoring status on (1, 2, 3) only after PathFind accepted it; every failure
// ends the action with the silent abort, the hand-off fields telling the handler what to log.
#include "logistics/integrations/integracao_monitoramento_viagens.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

namespace {

// The failure path of a step: the status read, the hand-off fields and the red line, then the abort.
[[noreturn]] void falha(TF_IntegracaoMonitoramentoViagens& j, int status, const QString& recurso, const QString& envio,
                        const QString& identificador, const QString& linha) {
    j.vStatusCode = status;
    j.vRecurso = recurso;
    j.vJsonEnvio = envio;
    j.vIdentificador = identificador;
    j.exibirLog(linha, TF_IntegracaoMonitoramentoViagens::corVermelha());
    ui::silentAbort();
}

}  // namespace

bool TF_IntegracaoMonitoramentoViagens::ConfirmarCarregamento(double AIdAPI, const QString& ARecurso) {
    exibirLog("Enviando Carregamento dos Pedidos", corPreta());
    if (!abreRecurso(AIdAPI, ARecurso, "confirmarCarregamento")) ui::silentAbort();
    // Every POI of the load goes under the first route id, in one object.
    net::Json objeto = net::Json::object();
    objeto["idRoute"] = Q_ValidaRotaMonitoramentoPOI->fieldByName("ROTA_MONITORAMENTO_ID").asString().toStdString();
    net::Json pois = net::Json::array();
    for (; !Q_ValidaRotaMonitoramentoPOI->eof(); Q_ValidaRotaMonitoramentoPOI->next())
        pois.push_back(Q_ValidaRotaMonitoramentoPOI->fieldByName("ROTA_MONITORAMENTO_POI").asString().toStdString());
    objeto["pois"] = pois;
    const QString corpo = "[" + net::jsonText(objeto) + "]";
    RespostaRest r;
    try {
        r = enviaRest(net::Method::Post, Q_ParametrosIntegracao->fieldByName("RECURSO").asString(), corpo, false);
        if (r.status != 200) throw std::runtime_error("status");
        atualizaStatusRomaneio(1);
        vStatusCode = r.status;
        gravarLogIntegracao(ARecurso, 0, "Confirmação de Careregamento Concluído", r.texto, corpo, romaneioTexto(), 200,
                            AIdAPI);
        exibirLog("Carregamento de Pedidos confirmado", corVerde());
        return true;
    } catch (const std::exception&) {
        falha(*this, r.status, "confirmarCarregamento", corpo, "Confirmação de Careregamento Pendente",
              "Atenção! Falha na Confirmação do Carregamento de Pedidos - " + r.texto + ", verique no console de integração");
    }
}

bool TF_IntegracaoMonitoramentoViagens::LiberarViagem(double AIdAPI, const QString& ARecurso) {
    exibirLog("Enviando Liberação de Viagem", corPreta());
    if (!abreRecurso(AIdAPI, ARecurso, "liberarViagem")) ui::silentAbort();
    const QString url = recursoSubstituindo(":idRoute", Q_Romaneio->fieldByName("ROTA_MONITORAMENTO_ID").asString());
    RespostaRest r;
    try {
        r = enviaRest(net::Method::Post, url, "{}", false);
        if (r.status != 202) throw std::runtime_error("status");
        atualizaStatusRomaneio(2);
        vStatusCode = r.status;
        exibirLog("Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi Liberada pelo "
                  "sistema de monitoramento",
                  corDestaque());
        gravarLogIntegracao(ARecurso, 0, "Liberação de Viagem Concluído", r.texto, url, romaneioTexto(), 202, AIdAPI);
        return true;
    } catch (const std::exception&) {
        falha(*this, r.status, "confirmarCarregamento", "Apenas url: " + url, "Liberação de Viagem Pendente",
              "Atenção! Falha na Liberação da Viagem - " + r.texto);
    }
}

bool TF_IntegracaoMonitoramentoViagens::ConsultarLiberacaoViagem(double AIdAPI, const QString& ARecurso) {
    exibirLog("Consultando Liberação de Viagem", corPreta());
    if (!abreRecurso(AIdAPI, ARecurso, "ConsultarLiberacaoViagem")) ui::silentAbort();
    const QString url = recursoSubstituindo(":idRoute", Q_Romaneio->fieldByName("ROTA_MONITORAMENTO_ID").asString());
    RespostaRest r;
    try {
        r = enviaRest(net::Method::Get, url, "{}", false);
        if (!r.objeto() || !r.json.contains("status")) throw std::runtime_error("status");
        if (net::jsonValueText(r.json["status"]) != "DONE") {
            exibirLog("Processo de Liberação Viagem pendente no Pathfind", corDestaque());
            return true;
        }
        vStatusCode = r.status;
        atualizaStatusRomaneio(3);
        exibirLog("Processo de Liberação de Viagem Concluído", corVerde());
        gravarLogIntegracao(ARecurso, 0, "Processo de Liberação de Viagem Concluído", r.texto, url, romaneioTexto(),
                            r.status, AIdAPI);
        return true;
    } catch (const std::exception&) {
        falha(*this, r.status, "confirmarCarregamento", "Apenas url: " + url, "Processo de Liberação de Viagem Pendente",
              "Atenção! Falha na Liberação da Viagem - " + r.texto);
    }
}
