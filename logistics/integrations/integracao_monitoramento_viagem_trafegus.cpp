// Trafegus: the load's trip, with its vehicle, driver, origin, delivery places and their CT-e, inserted.
#include "logistics/integrations/integracao_monitoramento_viagens.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

namespace {

std::string texto(db::Query* q, const char* nome) { return q->fieldByName(nome).asString().toStdString(); }

// Closing first lets the new parameter values take effect on open. CODIGO_EMPRESA is set where the
// query declares it, so a query keyed by the load alone can pass through here too;
// SEQUENCIAL_ROMANEIO has no such test and must exist in whatever query is handed in. An empty
// parametro means there is no third key to set.
void reabre(db::Query* q, int empresa, double romaneio, const QString& parametro = {}, const QVariant& valor = {}) {
    q->close();
    if (q->params().find("CODIGO_EMPRESA")) q->paramByName("CODIGO_EMPRESA").setValue(empresa);
    q->paramByName("SEQUENCIAL_ROMANEIO").setValue(romaneio);
    if (!parametro.isEmpty()) q->paramByName(parametro).setValue(valor);
    q->open();
}

// A place of the current row with the keys Trafegus knows places by; the city, state and coordinates come
// from the columns named (a delivery place gives its city as the IBGE code).
net::Json local(db::Query* q, const char* cidade = "CODIGO_MUNICIPIO_IBGE", const char* uf = "ESTADO",
                const char* latitude = "LATITUDE", const char* longitude = "LONGITUDE") {
    // Values go out as text, and "complemento" and "pais" are sent as empty strings. The defaults
    // serve the delivery places and the last-delivery client; the origin passes its own four
    // column names, so "cida_descricao_ibge" then carries its CIDADE column.
    return {{"vloc_descricao", texto(q, "NOME_FANTASIA")},
            {"logradouro", texto(q, "ENDERECO")},
            {"complemento", ""},
            {"cep", texto(q, "CEP")},
            {"numero", texto(q, "NUMERO")},
            {"bairro", texto(q, "BAIRRO")},
            {"cida_descricao_ibge", texto(q, cidade)},
            {"sigla_estado", texto(q, uf)},
            {"pais", ""},
            {"refe_latitude", texto(q, latitude)},
            {"refe_longitude", texto(q, longitude)}};
}

// A text value with its first decimal comma made a point.
std::string decimal(db::Query* q, const char* nome) {
    // "1234,50" becomes "1234.50"; a value without a comma, or an empty one, passes through
    // unchanged because indexOf answers -1.
    QString v = q->fieldByName(nome).asString();
    const int virgula = v.indexOf(',');
    if (virgula >= 0) v[virgula] = '.';
    return v.toStdString();
}

}  // namespace

QString TF_IntegracaoMonitoramentoViagens::documentoViagemTrafegus() {
    // These five depend on the company and the load alone, so one opening serves the whole
    // document. The queries that hang on a row, by place or by CT-e, are reopened inside the loops
    // below.
    for (db::Query* q : {Q_InserirViagemTrafegus, Q_VeiculoTrafegus, Q_MotoristaTrafegus, Q_OrigemEmpresaTrafegus,
                         Q_ClienteUltimaEntregaTrafegus})
        reabre(q, vCodigoEmpresa, vSequencialRomaneio);
    // The CT-e of the current conhecimentos row, each with the notes it carries.
    auto conhecimentos = [this](db::Query* q) {
        // Used both for a delivery place and for the destination, so it rewinds whichever query it
        // is given. The notes query is shared by all the CT-e and is reopened with the ID_CTE of
        // the current row.
        net::Json lista = net::Json::array();
        for (q->first(); !q->eof(); q->next()) {
            reabre(Q_NFeConhecimentosTrafegus, vCodigoEmpresa, vSequencialRomaneio, "ID_CTE",
                   q->fieldByName("ID_CTE").value());
            net::Json notas = net::Json::array();
            // No first() is needed, as the query has just been opened. Its rows have to be copied
            // into notas here, because the next CT-e reopens the same query. A CT-e without notes
            // keeps an empty array.
            for (db::Query* n = Q_NFeConhecimentosTrafegus; !n->eof(); n->next())
                notas.push_back({{"vnfi_numero", texto(n, "VNFI_NUMERO")},
                                 {"vnfi_pedido", texto(n, "VNFI_PEDIDO")},
                                 {"vnfi_valor", texto(n, "VNFI_VALOR")}});
            lista.push_back({{"vlco_numero", texto(q, "NUMERO_DOCUMENTO")},
                             {"vlco_valor", texto(q, "VALOR_PRESTACAO_SERVICO_TOTAL")},
                             {"notas_fiscais", notas}});
        }
        return lista;
    };
    net::Json viagens = net::Json::array();
    // One trip object per row. An empty result skips the loop and still gives a document, with
    // "viagem" as an empty array.
    for (db::Query* v = Q_InserirViagemTrafegus; !v->eof(); v->next()) {
        net::Json viagem = net::Json::object();
        // The column name doubles as the JSON key, so a rename on either side changes both.
        for (const char* c : {"viag_codigo_externo", "viag_ttra_codigo", "viag_pgpg_codigo", "documento_transportador",
                              "cnpj_emba"})
            viagem[c] = texto(v, c);
        viagem["viag_valor_carga"] = decimal(v, "VIAG_VALOR_CARGA");
        net::Json veiculos = net::Json::array();
        // Rewound for each trip: the loop leaves the query at its end, and without first() a
        // second trip would get an empty list. The drivers below follow the same rule.
        for (Q_VeiculoTrafegus->first(); !Q_VeiculoTrafegus->eof(); Q_VeiculoTrafegus->next())
            veiculos.push_back({{"placa", texto(Q_VeiculoTrafegus, "PLACA")}});
        viagem["veiculos"] = veiculos;
        net::Json motoristas = net::Json::array();
        for (Q_MotoristaTrafegus->first(); !Q_MotoristaTrafegus->eof(); Q_MotoristaTrafegus->next())
            motoristas.push_back({{"cpf_moto", texto(Q_MotoristaTrafegus, "CPF_MOTO")}});
        viagem["motoristas"] = motoristas;
        // The clock is read once so that both forecasts count from the same moment: at 08:00 the
        // start is 08:10 (600 seconds later) and the end is 08:00 of the next day (86400 seconds
        // later).
        const QDateTime agora = relogio();
        viagem["viag_previsao_inicio"] = net::isoDateTime(agora.addSecs(600)).toStdString();
        viagem["viag_previsao_fim"] = net::isoDateTime(agora.addSecs(24 * 3600)).toStdString();
        // Q_Romaneio is not reopened here; it has to be open already, which CarregaDadosRomaneio
        // sees to when the window loads.
        Q_Romaneio->first();
        viagem["coordenadas"] = texto(Q_Romaneio, "POLYLINE_ROTEIRIZADOR");
        viagem["origem"] = local(Q_OrigemEmpresaTrafegus, "CIDADE", "UF", "REFE_LATITUDE", "REFE_LONGITUDE");
        reabre(Q_LocalEntregaTrafegus, vCodigoEmpresa, vSequencialRomaneio);
        net::Json locais = net::Json::array();
        for (db::Query* l = Q_LocalEntregaTrafegus; !l->eof(); l->next()) {
            net::Json item = local(l);
            // The client of the current place narrows the query to that place's own CT-e, so this
            // must run again for each row of the outer loop.
            reabre(Q_ConhecimentosTrafegus, vCodigoEmpresa, vSequencialRomaneio, "CODIGO_CLIENTE",
                   l->fieldByName("CODIGO_CLIENTE").value());
            // A place without CT-e goes out with no "conhecimentos" key at all, rather than with
            // an empty array.
            if (!Q_ConhecimentosTrafegus->isEmpty()) item["conhecimentos"] = conhecimentos(Q_ConhecimentosTrafegus);
            locais.push_back(item);
        }
        viagem["locais"] = locais;
        // The destination comes from the first row alone, and "destino" is left out when there is
        // none. Its CT-e query needs no client key, just the company and the load.
        if (!Q_ClienteUltimaEntregaTrafegus->isEmpty()) {
            Q_ClienteUltimaEntregaTrafegus->first();
            net::Json destino = local(Q_ClienteUltimaEntregaTrafegus);
            reabre(Q_ConhecimentoUltimaEntregaTrafegus, vCodigoEmpresa, vSequencialRomaneio);
            if (!Q_ConhecimentoUltimaEntregaTrafegus->isEmpty())
                destino["conhecimentos"] = conhecimentos(Q_ConhecimentoUltimaEntregaTrafegus);
            viagem["destino"] = destino;
        }
        viagens.push_back(viagem);
    }
    return net::jsonText(net::Json{{"viagem", viagens}}, true);
}

// A true answer does not mean the trip was accepted: a refusal also answers true, with vErro set,
// so the caller has to test both, as OperacaoEnvia does. An exception from the send fills the
// hand-off fields and goes on to executaAcao, which writes the log row.
bool TF_IntegracaoMonitoramentoViagens::InserirViagem(double AIdAPI, const QString& ARecurso) {
    exibirLog("Enviando Viagem", corPreta());
    if (!abreRecurso(AIdAPI, ARecurso, "InserirViagem")) ui::silentAbort();
    const QString url = Q_ParametrosIntegracao->fieldByName("RECURSO").asString();
    // Built before the try and kept in a variable, because the log rows and the catch block need
    // the same text that was sent. An error while reading the queries therefore goes straight up
    // without passing the catch below.
    const QString documento = documentoViagemTrafegus();
    const QString identificador = "InserirViagem Romaneio: " + romaneioTexto();
    vMsgRetorno.clear();
    // Declared outside the try so that the catch block can still read whatever answer arrived. The
    // lambda below holds it by reference and so sees the reply assigned later.
    RespostaRest r;
    // The reasons of a refusal: the "mensagem" array, else the "error" array, else the reply as it came.
    auto mensagens = [&r]() -> QString {
        // The field must be an array to count: a "mensagem" holding a plain string is passed over,
        // then "error" is tried, and failing that the raw reply is shown.
        for (const char* nome : {"mensagem", "error"})
            if (r.objeto() && r.json.contains(nome) && r.json[nome].is_array()) return net::jsonText(r.json[nome]);
        return r.texto;
    };
    try {
        r = enviaRest(net::Method::Post, url, documento, true);
        verificarStatusHTTP(r.status);
        const QString codViagem = getCamposJsonString(r.texto, "cod_viagem");
        // The trip code decides success, not the HTTP status: a reply that passes the status check
        // but has no "cod_viagem" is handled as a refusal.
        if (!codViagem.isEmpty()) {
            vStatusCode = r.status;
            // Status and trip code are written in one statement, so this step cannot leave a load
            // at '1' without its code. OperacaoResolve and OperacaoCancela later choose what to do
            // by that status.
            db::defaultDatabase()->connection().execute(
                "UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '1', ID_VIAGEM_TRAFEGUS = :VIAGEM\n"
                " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO",
                {{"VIAGEM", codViagem}, {"ROMANEIO", vSequencialRomaneio}});
            exibirLog("Viagem enviado com sucesso!", corVerde());
            vMsgRetorno = "Sucesso";
            // This flag is what enviarMonitoramento hands back to its caller as the result of the
            // send.
            vViagemFaturada = true;
            gravarLogIntegracao(ARecurso, 0, identificador, r.texto, documento, romaneioTexto(), r.status, AIdAPI);
            return true;
        }
        exibirLog(mensagens(), corVermelha());
        // Stops the chain in OperacaoEnvia before AtualizarViagem, despite the true answer below.
        // The row is logged with 999 in place of the HTTP status, which sets a refusal apart from
        // an accepted trip.
        vErro = true;
        vMsgRetorno = "Falha";
        gravarLogIntegracao(ARecurso, 0, identificador, r.texto, documento, romaneioTexto(), 999, AIdAPI);
        return true;
    } catch (const std::exception&) {
        // executaAcao picks its message by vStatusCode and logs the other fields, so they must be
        // filled before the rethrow. No log row is written here, since executaAcao writes it.
        vStatusCode = r.status;
        vRecurso = "InserirViagem";
        vJsonEnvio = documento;
        vIdentificador = identificador;
        vMsgRetorno = "Falha";
        exibirLog("Atenção! Falha no Envio de Viagem - " + mensagens(), corVermelha());
        throw;
    }
}
