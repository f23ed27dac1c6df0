// Trafegus: the load's vehicle, driver, assistant and carrier looked up (and registered when Trafegus does
// not know them), the trip inserted, effected and cancelled. Trafegus identifies people by CPF, carriers
// by CNPJ and vehicles by plate; the codes it answers are kept on our own rows.
#include "logistics/integrations/integracao_monitoramento_viagens.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

namespace {

using Janela = TF_IntegracaoMonitoramentoViagens;

QString campo(db::Query* q, const char* nome) { return q->fieldByName(nome).asString(); }

void executa(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> valores) {
    db::defaultDatabase()->connection().execute(sql, valores);
}

void gravaMotoristaTrafegus(const QString& codigo, const QString& idEntidade) {
    executa("UPDATE KORVA_RH.FUNCIONARIO SET ID_MOTORISTA_TRAFEGUS = :CODIGO WHERE ID_ENTIDADE = :ENTIDADE",
            {{"CODIGO", codigo}, {"ENTIDADE", idEntidade}});
}

void gravaVeiculoTrafegus(const QString& codigo, const QString& veiculo) {
    executa("UPDATE KORVA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_TRAFEGUS = :CODIGO WHERE ID_EQUIPAMENTO = :VEICULO",
            {{"CODIGO", codigo}, {"VEICULO", veiculo}});
}

// One person or vehicle wrapped as the registrations send it: {"motorista":[{...}]}.
QString embrulhado(const char* nome, const net::Json& objeto) {
    net::Json corpo = net::Json::object();
    corpo[nome] = net::Json::array({objeto});
    return net::jsonText(corpo);
}

// The top-level "error" value as JSON text; "" when the reply has none.
QString erroTopo(const RespostaRest& r) {
    return r.objeto() && r.json.contains("error") ? net::jsonText(r.json["error"]) : QString();
}

// The failure of an exchange: the hand-off fields the handler logs, and the red line.
void marcaFalha(Janela& j, int status, const QString& recurso, const QString& identificador, const QString& envio,
                const QString& linha) {
    j.vStatusCode = status;
    j.vRecurso = recurso;
    j.vIdentificador = identificador;
    j.vJsonEnvio = envio;
    j.exibirLog(linha, Janela::corVermelha());
}

// The same, ending the action with the silent abort.
[[noreturn]] void aborta(Janela& j, int status, const QString& recurso, const QString& identificador,
                         const QString& envio, const QString& linha) {
    marcaFalha(j, status, recurso, identificador, envio, linha);
    ui::silentAbort();
}

}  // namespace

// --- Look-ups ---

bool TF_IntegracaoMonitoramentoViagens::BuscarVeiculoTrafegus(double AIdAPI, const QString& ARecurso) {
    exibirLog("Buscando veículo", corPreta());
    if (!abreRecurso(AIdAPI, ARecurso, "BuscarVeiculo")) ui::silentAbort();
    const QString placa = campo(Q_Romaneio, "PLACA_VEICULO");
    const QString url = recursoCom(placa);
    RespostaRest r;
    QString codigo;
    try {
        r = enviaRest(net::Method::Get, url, "{}", true);
        verificarStatusHTTP(r.status);
        vMsgRetorno.clear();
        codigo = getCamposJsonString(r.texto, "codigo");
        if (!codigo.isEmpty()) {
            exibirLog("Veículo encontrado, iniciando atualização do veículo", corVerde());
            vMsgRetorno = "Sucesso";
            gravarLogIntegracao(ARecurso, 2, "BuscarVeiculo Placa: " + placa, r.texto, url, romaneioTexto(), r.status,
                                AIdAPI);
            gravaVeiculoTrafegus(codigo, campo(Q_Romaneio, "CODIGO_VEICULO"));
            return true;
        }
    } catch (const std::exception&) {
        vMsgRetorno = "Falha";
        marcaFalha(*this, r.status, "BuscarVeiculo", "BuscarVeiculo Placa: " + placa, {},
                   "Atenção! Falha na Busca de Veículo - " + r.texto);
        throw;
    }
    exibirLog("Veículo não encontrado, iniciando inclusão do veículo", corPreta());
    return EnviarVeiculoTrafegus(AIdAPI, "EnviarVeiculo");
}

bool TF_IntegracaoMonitoramentoViagens::BuscarMotorista(double AIdAPI, const QString& ARecurso) {
    exibirLog("Buscando motorista", corPreta());
    if (!abreRecurso(AIdAPI, ARecurso, "BuscarMotorista", false)) ui::silentAbort();
    const QString identificador = "BuscarMotorista Romaneio: " + romaneioTexto();
    const QString url = recursoCom(campo(Q_Romaneio, "CPF_CNPJ_MOTORISTA"));
    vMsgRetorno.clear();
    RespostaRest r;
    try {
        r = enviaRest(net::Method::Get, url, "{}", true);
        verificarStatusHTTP(r.status);
        const QString codigo = getCamposJsonString(r.texto, "codigo");
        if (!codigo.isEmpty()) {
            exibirLog("Motorista encontrado, iniciando atualização do motorista", corVerde());
            vMsgRetorno = "Sucesso";
            gravarLogIntegracao(ARecurso, 2, identificador, r.texto, url, campo(Q_Romaneio, "ID_ENTIDADE_MOTORISTA"),
                                r.status, AIdAPI);
            gravaMotoristaTrafegus(codigo, campo(Q_Romaneio, "ID_ENTIDADE_MOTORISTA"));
            return true;
        }
    } catch (const std::exception&) {
        vMsgRetorno = "Falha";
        marcaFalha(*this, r.status, "BuscarMotorista", identificador, {}, "Atenção! Falha na Busca de Motorista - " + r.texto);
        throw;
    }
    exibirLog("Motorista não encontrado, iniciando inclusão do motorista", corPreta());
    EnviarMotorista(AIdAPI, "EnviarMotorista");
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::BuscarAjudante(double AIdAPI, const QString& ARecurso) {
    exibirLog("Buscando Ajudante", corPreta());
    if (!abreRecurso(AIdAPI, ARecurso, "BuscarAjudante")) ui::silentAbort();
    const QString identificador = "BuscarAjudante Romaneio:" + romaneioTexto();
    const QString url = recursoCom(campo(Q_BuscaAjudanteRomaneio, "CPF_CNPJ_ENTREGADOR"));
    const QString entidade = campo(Q_BuscaAjudanteRomaneio, "ID_ENTIDADE_ENTREGADOR");
    RespostaRest r;
    try {
        r = enviaRest(net::Method::Get, url, "{}", true);
        verificarStatusHTTP(r.status);
        gravarLogIntegracao(ARecurso, 2, identificador, r.texto, url, entidade, r.status, AIdAPI);
        const QString codigo = getCamposJsonString(r.texto, "codigo");
        if (!codigo.isEmpty()) {
            exibirLog("Ajudante encontrado, iniciando atualização do ajudante", corPreta());
            gravaMotoristaTrafegus(codigo, entidade);
            return true;
        }
    } catch (const std::exception&) {
        marcaFalha(*this, r.status, "BuscarAjudante", identificador, "{}", "Atenção! Falha na Busca do Ajudante - " + r.texto);
        throw;
    }
    exibirLog("Ajudante não encontrado, iniciando inclusão do ajudante", corVerde());
    EnviarAjudante(AIdAPI, "EnviarAjudante");
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::BuscarTransportador(double AIdAPI, const QString& ARecurso) {
    exibirLog("Buscando Transportador", corPreta());
    if (!abreRecurso(AIdAPI, ARecurso, "BuscarTransportador")) ui::silentAbort();
    CarregaDadosRomaneio();
    const QString documento = campo(Q_InserirViagemTrafegus, "DOCUMENTO_TRANSPORTADOR");
    const QString identificador = "BuscarTransportador Romaneio: " + romaneioTexto();
    const QString url = recursoCom(documento);
    vMsgRetorno.clear();
    RespostaRest r;
    try {
        r = enviaRest(net::Method::Get, url, "{}", true);
        verificarStatusHTTP(r.status);
        if (!getCamposJsonString(r.texto, "codigo").isEmpty()) {
            exibirLog("Transportador encontrado", corVerde());
            vMsgRetorno = "Sucesso";
            gravarLogIntegracao(ARecurso, 2, identificador, r.texto, url, documento, r.status, AIdAPI);
            return true;
        }
    } catch (const std::exception&) {
        vMsgRetorno = "Falha";
        marcaFalha(*this, r.status, "BuscarTransportador", identificador, "{}",
                   "Atenção! Falha na Busca do Transportador - " + r.texto);
        throw;
    }
    exibirLog("Transportador não encontrado, iniciando inclusão do transportador", corVerde());
    EnviarTransportador(AIdAPI, "EnviarTransportador");
    return true;
}

// --- Registrations ---

bool TF_IntegracaoMonitoramentoViagens::EnviarMotorista(double AIdAPI, const QString& ARecurso) {
    exibirLog("Enviando Motorista", corPreta());
    if (!abreRecurso(AIdAPI, ARecurso, "EnviarMotorista")) ui::silentAbort();
    const QString identificador = "EnviarMotorista Romaneio: " + romaneioTexto();
    const QString entidade = campo(Q_Romaneio, "ID_ENTIDADE_MOTORISTA");
    const QString corpo = embrulhado("motorista", {{"cpf_motorista", campo(Q_Romaneio, "CPF_CNPJ_MOTORISTA").toStdString()},
                                                   {"nome", campo(Q_Romaneio, "NOME").toStdString()}});
    vMsgRetorno.clear();
    RespostaRest r;
    try {
        r = enviaRest(net::Method::Post, Q_ParametrosIntegracao->fieldByName("RECURSO").asString(), corpo, true);
        const QString codigo = getCamposJsonString(r.texto, "codigo_motorista");
        if (!codigo.isEmpty()) {
            gravaMotoristaTrafegus(codigo, entidade);
            exibirLog("Motorista enviado com sucesso!", corVerde());
            vMsgRetorno = "Sucesso";
            gravarLogIntegracao(ARecurso, 0, identificador, r.texto, corpo, entidade, r.status, AIdAPI);
            return true;
        }
        if (erroTopo(r).isEmpty()) throw std::runtime_error("no code and no error");
    } catch (const std::exception&) {
        vMsgRetorno = "Falha";
        aborta(*this, r.status, "EnviarMotorista", identificador, corpo,
               "Atenção! Falha no Envio do Motorista - " + erroTopo(r));
    }
    exibirLog("Falha! " + erroTopo(r), corVermelha());
    vErro = true;
    vMsgRetorno = "Falha";
    gravarLogIntegracao(ARecurso, 0, identificador, r.texto, corpo, entidade, 999, AIdAPI);
    return false;
}

bool TF_IntegracaoMonitoramentoViagens::EnviarAjudante(double AIdAPI, const QString& ARecurso) {
    exibirLog("Enviando ajudante", corPreta());
    if (!abreRecurso(AIdAPI, ARecurso, "EnviarAjudante")) ui::silentAbort();
    const QString identificador = "EnviarAjudante Romaneio: " + romaneioTexto();
    const QString entidade = campo(Q_BuscaAjudanteRomaneio, "ID_ENTIDADE_ENTREGADOR");
    const QString corpo =
        embrulhado("ajudante", {{"cpf_ajudante", campo(Q_BuscaAjudanteRomaneio, "CPF_CNPJ_ENTREGADOR").toStdString()},
                                {"nome", campo(Q_BuscaAjudanteRomaneio, "ENTREGADOR_NOME").toStdString()}});
    vMsgRetorno.clear();
    RespostaRest r;
    try {
        r = enviaRest(net::Method::Post, Q_ParametrosIntegracao->fieldByName("RECURSO").asString(), corpo, true);
        gravarLogIntegracao(ARecurso, 0, identificador, r.texto, corpo, entidade, r.status, AIdAPI);
        const QString codigo = getCamposJsonString(r.texto, "codigo_embarcador");
        if (!codigo.isEmpty()) {
            gravaMotoristaTrafegus(codigo, entidade);
            exibirLog("Ajudante enviado com sucesso!", corVerde());
            return true;
        }
        // Neither a code nor an error: nothing tells what Trafegus did, so it is a failed exchange.
        if (erroTopo(r).isEmpty()) throw std::runtime_error("no code and no error");
    } catch (const std::exception&) {
        aborta(*this, r.status, "EnviarAjudante", identificador, corpo,
               "Atenção! Falha no Envio do Ajudante - " + getCamposJsonString(r.texto, "error"));
    }
    // A refused assistant does not stop the trip.
    exibirLog("Falha! " + getCamposJsonString(r.texto, "error"), corVermelha());
    gravarLogIntegracao(ARecurso, 0, identificador, r.texto, corpo, entidade, 999, AIdAPI);
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::EnviarTransportador(double AIdAPI, const QString& ARecurso) {
    exibirLog("Enviando Transportador", corPreta());
    if (!abreRecurso(AIdAPI, ARecurso, "EnviarTransportador")) ui::silentAbort();
    const QString identificador = "EnviarTransportador Romaneio: " + romaneioTexto();
    const QString documento = campo(Q_InserirViagemTrafegus, "DOCUMENTO_TRANSPORTADOR");
    const std::string razao = campo(Q_InserirViagemTrafegus, "RAZAO_SOCIAL").toStdString();
    const QString corpo = embrulhado("transportador", {{"documento_transportador", documento.toStdString()},
                                                       {"tipo_pessoa", "pjur"},
                                                       {"nome", razao},
                                                       {"razao_social", razao}});
    vMsgRetorno.clear();
    RespostaRest r;
    try {
        r = enviaRest(net::Method::Post, Q_ParametrosIntegracao->fieldByName("RECURSO").asString(), corpo, true);
        if (!getCamposJsonString(r.texto, "codigo_transportador").isEmpty()) {
            exibirLog("Transportador enviado com sucesso!", corVerde());
            vMsgRetorno = "Sucesso";
            gravarLogIntegracao(ARecurso, 0, identificador, r.texto, corpo, documento, r.status, AIdAPI);
            return true;
        }
        if (erroTopo(r).isEmpty()) throw std::runtime_error("no code and no error");
    } catch (const std::exception&) {
        vMsgRetorno = "Falha";
        aborta(*this, r.status, "EnviarTransportador", identificador, corpo,
               "Atenção! Falha no Envio do Transportador - " + getCamposJsonString(r.texto, "error"));
    }
    exibirLog("Falha! " + getCamposJsonString(r.texto, "error"), corVermelha());
    vErro = true;
    vMsgRetorno = "Falha";
    gravarLogIntegracao(ARecurso, 0, identificador, r.texto, corpo, documento, 999, AIdAPI);
    return false;
}

bool TF_IntegracaoMonitoramentoViagens::EnviarVeiculoTrafegus(double AIdAPI, const QString& ARecurso) {
    exibirLog("Enviando veículo", corPreta());
    if (!abreRecurso(AIdAPI, ARecurso, "EnviarVeiculo")) ui::silentAbort();
    const QString placa = campo(Q_Romaneio, "PLACA_VEICULO");
    const QString identificador = "EnviarVeiculo Placa: " + placa;
    const QString corpo =
        embrulhado("veiculo", {{"placa", placa.toStdString()}, {"tipo_veiculo", campo(Q_Romaneio, "TIPO_RODADO").toStdString()}});
    vMsgRetorno.clear();
    RespostaRest r;
    try {
        r = enviaRest(net::Method::Post, Q_ParametrosIntegracao->fieldByName("RECURSO").asString(), corpo, true);
        const QString codigo = getCamposJsonString(r.texto, "codigo_veiculo");
        if (!codigo.isEmpty()) {
            gravaVeiculoTrafegus(codigo, campo(Q_Romaneio, "CODIGO_VEICULO"));
            vMsgRetorno = "Sucesso";
            gravarLogIntegracao(ARecurso, 0, identificador, r.texto, corpo, romaneioTexto(), r.status, AIdAPI);
            exibirLog("Veículo enviado com sucesso!", corVerde());
            return true;
        }
        if (erroTopo(r).isEmpty()) throw std::runtime_error("no code and no error");
    } catch (const std::exception&) {
        vMsgRetorno = "Falha";
        aborta(*this, r.status, "BuscarVeiculo", identificador, corpo, "Atenção! Falha no Envio de Veículo - " + erroTopo(r));
    }
    exibirLog("Falha! " + erroTopo(r), corVermelha());
    vErro = true;
    vMsgRetorno = "Falha";
    return false;
}

// --- Trip status ---

bool TF_IntegracaoMonitoramentoViagens::AtualizarViagem(double AIdAPI, const QString& ARecurso) {
    exibirLog("Efetivando Viagem", corPreta());
    if (!abreRecurso(AIdAPI, ARecurso, "efetivarviagem")) ui::silentAbort();
    CarregaDadosRomaneio();
    Q_Romaneio->first();
    const QString url = recursoSubstituindo(":id_viagem", campo(Q_Romaneio, "ID_VIAGEM_TRAFEGUS"));
    const QString corpo = " {\"status_viagem\": {\"id_novo_status\": 1}}";
    vMsgRetorno.clear();
    RespostaRest r;
    try {
        r = enviaRest(net::Method::Put, url, corpo, true);
    } catch (const std::exception&) {
        vMsgRetorno = "Falha";
        aborta(*this, r.status, "efetivarviagem", "Efetivando viagem Pendente", corpo,
               "Atenção! Falha na efetivação da viagem - " + r.texto);
    }
    if (r.status == 201) {
        atualizaStatusRomaneio(2);
        exibirLog("Viagem Efetivada com sucesso!", corVerde());
        vMsgRetorno = "Sucesso";
        gravarLogIntegracao(ARecurso, 0, "Efetivando viagem", r.texto, "{}", romaneioTexto(), r.status, AIdAPI);
        return true;
    }
    exibirLog(r.texto, corVermelha());
    vMsgRetorno = "Falha";
    gravarLogIntegracao(ARecurso, 0, "Efetivando viagem", r.texto, "{}", romaneioTexto(), r.status, AIdAPI);
    return false;
}

bool TF_IntegracaoMonitoramentoViagens::CancelarViagem(double AIdAPI, const QString& ARecurso) {
    exibirLog("CancelarViagem", corPreta());
    if (!abreRecurso(AIdAPI, ARecurso, "CancelarViagem")) ui::silentAbort();
    CarregaDadosRomaneio();
    Q_Romaneio->first();
    const QString url = recursoSubstituindo(":id_viagem", campo(Q_Romaneio, "ID_VIAGEM_TRAFEGUS"));
    const QString corpo = " {\"status_viagem\": {\"id_novo_status\": 2}}";
    RespostaRest r;
    try {
        r = enviaRest(net::Method::Put, url, corpo, true);
    } catch (const std::exception&) {
        marcaFalha(*this, r.status, "CancelarViagem", "Cancelamento viagem Pendente", corpo,
                   "Atenção! Falha no cancelamento da viagem - " + r.texto + ", verique no console de integração");
        return false;
    }
    if (r.status == 201) {
        atualizaStatusRomaneio(3);
        exibirLog("Viagem Cancelada com sucesso!", corVerde());
        gravarLogIntegracao(ARecurso, 0, "Cancelamento viagem", r.texto, "{}", romaneioTexto(), r.status, AIdAPI);
    } else {
        exibirLog(r.texto, corVermelha());
    }
    return true;
}

// --- Updates of what Trafegus already knows (no action of the console calls them) ---

namespace {

// PUT to the resource with a key appended; 200 stores the code answered. Failures abort.
bool atualiza(Janela& j, double idApi, const QString& recurso, const QString& nome, const QString& linha,
              const QString& chaveUrl, const net::Json& objeto, const QString& identificador, const QString& chave,
              const QString& linhaErro, const std::function<void(const RespostaRest&)>& grava) {
    j.exibirLog(linha, Janela::corPreta());
    if (!j.abreRecurso(idApi, recurso, nome)) ui::silentAbort();
    const QString corpo = net::jsonText(objeto);
    RespostaRest r;
    try {
        r = j.enviaRest(net::Method::Put, j.recursoCom(chaveUrl), corpo, true);
        if (r.status != 200) return false;
        grava(r);
        j.gravarLogIntegracao(recurso, 1, identificador, r.texto, corpo, chave, r.status, idApi);
        return true;
    } catch (const std::exception&) {
        aborta(j, r.status, nome, j.romaneioTexto(), corpo, linhaErro + r.texto);
    }
}

QString topo(const RespostaRest& r, const char* nome) {
    return r.objeto() && r.json.contains(nome) ? net::jsonValueText(r.json[nome]) : QString();
}

}  // namespace

bool TF_IntegracaoMonitoramentoViagens::AtualizarMotorista(double AIdAPI, const QString& ARecurso) {
    const QString entidade = campo(Q_Romaneio, "ID_ENTIDADE_MOTORISTA");
    return atualiza(*this, AIdAPI, ARecurso, "AtualizarMotorista", "Atualizando motorista",
                    campo(Q_Romaneio, "ID_MOTORISTA_TRAFEGUS"),
                    {{"cpf_motorista", campo(Q_Romaneio, "CPF_CNPJ_MOTORISTA").toStdString()},
                     {"nome", campo(Q_Romaneio, "NOME").toStdString()}},
                    romaneioTexto(), entidade, "Atenção! Falha na Atualização do Motorista - ", [&](const RespostaRest& r) {
                        exibirLog("Atualizando motorista", corPreta());
                        gravaMotoristaTrafegus(topo(r, "codigo"), entidade);
                    });
}

bool TF_IntegracaoMonitoramentoViagens::AtualizarAjudante(double AIdAPI, const QString& ARecurso) {
    const QString entidade = campo(Q_BuscaAjudanteRomaneio, "ID_ENTIDADE_ENTREGADOR");
    const QString cpf = campo(Q_BuscaAjudanteRomaneio, "CPF_CNPJ_ENTREGADOR");
    return atualiza(*this, AIdAPI, ARecurso, "AtualizarAjudante", "Atualizando judante", cpf,
                    {{"cpf_ajudante", cpf.toStdString()},
                     {"nome", campo(Q_BuscaAjudanteRomaneio, "ENTREGADOR_NOME").toStdString()}},
                    romaneioTexto(), entidade, "Atenção! Falha na Atualização do Ajudante - ", [&](const RespostaRest& r) {
                        exibirLog("Atualizando motorista", corPreta());
                        gravaMotoristaTrafegus(topo(r, "codigo_embarcador"), entidade);
                    });
}

bool TF_IntegracaoMonitoramentoViagens::AtualizarVeiculo(double AIdAPI, const QString& ARecurso) {
    const QString placa = campo(Q_Romaneio, "PLACA_VEICULO");
    return atualiza(*this, AIdAPI, ARecurso, "AtualizarVeiculo", "Atualizando veículo", placa,
                    {{"placa", placa.toStdString()}, {"tipo_veiculo", campo(Q_Romaneio, "TIPO_RODADO").toStdString()}},
                    placa, romaneioTexto(), "Atenção! Falha na Busca de Veículo - ", [&](const RespostaRest& r) {
                        exibirLog("Atualizando veículo", corPreta());
                        gravaVeiculoTrafegus(getCamposJsonString(r.texto, "codigo"), campo(Q_Romaneio, "CODIGO_VEICULO"));
                    });
}
