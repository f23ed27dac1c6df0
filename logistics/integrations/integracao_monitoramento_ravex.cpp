// Ravex: an invoiced load reported as a tree. The trip is the load, a delivery is an order, then each
// authorised note of the load and each of its items. Every node is created once: the id Ravex answers
// ("data") is kept on our row, and a kept id means the node is already there, so a second "Envia" sends
// only what is missing. "Cancela" cancels the trip and forgets every kept id.
#include "framework/korva.h"
#include "logistics/integrations/integracao_monitoramento_viagens.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

#include <QUrl>

namespace {

using Janela = TF_IntegracaoMonitoramentoViagens;

void executa(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> valores) {
    db::defaultDatabase()->connection().execute(sql, valores);
}

QString texto(db::Query* q, const char* nome) { return q->fieldByName(nome).asString(); }

// A column's number as Ravex reads it: a decimal point, whatever the text had.
QString ponto(db::Query* q, const char* nome) { return texto(q, nome).replace(',', '.'); }

// Numbers in progress lines: no decimals for whole numbers.
QString numero(db::Query* q, const char* nome) {
    return QString::number(q->fieldByName(nome).asFloat(), 'g', 15);
}

// Local time written as ISO 8601 with milliseconds and the UTC mark, as Ravex expects it.
QString isoZ(const QDateTime& t) { return t.toString("yyyy-MM-ddTHH:mm:ss.zzz") + "Z"; }

// The load, its company (0: any) and whether it counts as a trip.
const char* const kRomaneioVivo =
    "   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
    "   AND (:CODIGO_EMPRESA = 0 OR R.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
    "   AND NVL(R.SITUACAO, ' ') <> 'C'\n";

QString somaNotas(const char* coluna, const char* filtro) {
    return QString("(SELECT SUM(NS.%1) FROM KORVA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO%2)")
        .arg(coluna, filtro);
}

}  // namespace

void TF_IntegracaoMonitoramentoViagens::criarQuerysRavex() {
    auto nova = [this](const char* nome, const QString& sql) { return novaQuery(nome, sql); };
    Q_ViagemFaturada = nova(
        "Q_ViagemFaturada",
        "SELECT R.SEQUENCIAL_ROMANEIO IDENTIFICADOR, R.DATA_SAIDA ESTIMATIVAINICIO, R.DATA_SAIDA + 1 ESTIMATIVAFIM,\n"
        "       0 TEMPERATURAMINIMA, 0 TEMPERATURAMAXIMA, 'DIS' TIPO,\n       " +
            somaNotas("PESO_BRUTO", "") + " PESOBRUTOTOTAL,\n       " + somaNotas("PESO_LIQUIDO", "") +
            " PESOLIQUIDOTOTAL,\n       " + somaNotas("VALOR_TOTAL", "") + " VALOR,\n       " +
            somaNotas("QUANTIDADE_VOLUMES", "") +
            " QUANTIDADECAIXAS,\n"
            "       NVL(R.KM_FINAL, 0) KMESTIMADO, 0 POSSUEMORDEMESPECIAL, 0 DIVISAOEMPRESARIAL, 0 ORIGEMID, 0 DESTINOID,\n"
            "       0 TABELAFRETEID, 0 MOTORISTAID, 0 VIAGEMPLANEJADAID, 0 PROJETOID,\n"
            "       PA.ID_EMBARCADOR_RAVEX, PA.ID_EMPRESA_RAVEX UNIDADEID,\n"
            "       PR.ID_INTEGRACAO_RAVEX COOPERATIVAID, PR.ID_INTEGRACAO_RAVEX TRANSPORTADORAID,\n"
            "       E.ID_INTEGRACAO_RAVEX VEICULOID, NVL(R.ID_VIAGEM_MONITORAMENTO, '0') ID_MONITORAMENTO\n"
            "  FROM KORVA_VEN.ROMANEIO R\n"
            "  JOIN KORVA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
            "  LEFT JOIN KORVA_FRO.EQUIPAMENTO E ON E.ID_EQUIPAMENTO = R.CODIGO_VEICULO\n"
            "  LEFT JOIN KORVA_FRO.PROPRIETARIO PR ON PR.ID_PROPRIETARIO = E.ID_PROPRIETARIO\n"
            " WHERE NVL(R.TRANSBORDO, 0) = 0\n" +
            kRomaneioVivo +
            "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA NS\n"
            "                     JOIN KORVA_MAT.NOTA_DEVOLUCAO ND ON ND.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
            "                    WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)");
    auto doLocal = [](const char* coluna) {
        return QString("NVL2(P.SEQUENCIAL_LOCAL_ENTREGA, L.%1, C.%1)").arg(coluna);
    };
    Q_Entregas = nova(
        "Q_Entregas",
        "SELECT ROW_NUMBER() OVER (ORDER BY P.ORDEM_CARREGAMENTO DESC, P.SEQUENCIAL_PEDIDO) SEQUENCIA,\n"
        "       1 QUANTIDADEESTIMADANOTASFISCAIS, " +
            doLocal("LATITUDE") + " LATITUDE, " + doLocal("LONGITUDE") +
            " LONGITUDE,\n"
            "       NULL DATAESTIMADAINICIOENTREGA, NULL DATAESTIMADAFIMENTREGA, NULL AGENDAMENTODATAHORA,\n       " +
            somaNotas("PESO_BRUTO", " AND NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO") + " PESO_BRUTO,\n       " +
            somaNotas("PESO_LIQUIDO", " AND NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO") +
            " PESO_LIQUIDO,\n"
            "       0 CUBAGEM, TC.DESCRICAO TIPOCLIENTE, " +
            doLocal("CIDADE") + " || '/' || " + doLocal("UF") + " CIDADE, " + doLocal("BAIRRO") +
            " BAIRRO,\n"
            "       C.ID_INTEGRACAO_RAVEX PONTOREFERENCIAID, P.SEQUENCIAL_PEDIDO, P.ID_ENTREGA_MONITORAMENTO\n"
            "  FROM KORVA_VEN.PEDIDO P\n"
            "  JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
            "  JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
            "  LEFT JOIN KORVA_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE\n"
            "  LEFT JOIN KORVA_VEN.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA\n"
            " WHERE 1 = 1\n" +
            kRomaneioVivo + " ORDER BY P.ORDEM_CARREGAMENTO DESC, P.SEQUENCIAL_PEDIDO");
    Q_NotasFiscais = nova(
        "Q_NotasFiscais",
        QString("SELECT 1 SEQUENCIA, 'E' TIPOOCORRENCIA, NF.NUMERO_DOCUMENTO NUMERO, NF.SERIE,\n"
                "       NS.PESO_BRUTO PESOBRUTO, NS.PESO_LIQUIDO PESOLIQUIDO, NS.VALOR_TOTAL VALOR,\n"
                "       NS.QUANTIDADE_VOLUMES QUANTIDADECAIXAS, NS.QUANTIDADE_VOLUMES QUANTIDADEESTIMADAITENS,\n"
                "       CT.NUMERO_DOCUMENTO NUMEROCTE, CT.DATA_EMISSAO DATAEMISSAOCTE,\n"
                "       NVL(CT.VALOR_PRESTACAO_SERVICO_TOTAL, 0) VALORCTE,\n"
                "       PA.ID_EMBARCADOR_RAVEX REMETENDEID, R.ID_VIAGEM_MONITORAMENTO, NS.SEQUENCIAL_NOTA_SAIDA,\n"
                "       P.ID_ENTREGA_MONITORAMENTO NUMEROPEDIDO, NF.ID_INTEGRACAO_MONITORAMENTO ID_MONITORAMENTO_NOTA,\n"
                "       NF.ID_NOTA_FISCAL\n"
                "  FROM KORVA_MAT.NOTA_SAIDA NS\n"
                "  JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL AND NF.SITUACAO = 'A'\n"
                "  JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO\n"
                "  JOIN KORVA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
                "  LEFT JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                "  LEFT JOIN (SELECT D.CHAVE_ACESSO, MAX(X.ID_CTE) ID_CTE FROM KORVA_FIS.CTE X\n"
                "               JOIN KORVA_FIS.CTE_DOCUMENTO D ON D.ID_CTE = X.ID_CTE\n"
                "              WHERE X.SITUACAO = 'A' GROUP BY D.CHAVE_ACESSO) UC ON UC.CHAVE_ACESSO = NF.CHAVE_ACESSO\n"
                "  LEFT JOIN KORVA_FIS.CTE CT ON CT.ID_CTE = UC.ID_CTE\n"
                " WHERE 1 = 1\n") +
            kRomaneioVivo + " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA");
    Q_ItensNotasFiscais = nova(
        "Q_ItensNotasFiscais",
        QString("SELECT ROW_NUMBER() OVER (ORDER BY NS.SEQUENCIAL_NOTA_SAIDA, I.ID_ITEM_NOTA) SEQUENCIA,\n"
                "       ROW_NUMBER() OVER (ORDER BY NS.SEQUENCIAL_NOTA_SAIDA, I.ID_ITEM_NOTA) PRIORIDADE,\n"
                "       I.CODIGO_PRODUTO REFERENCIAITEM, I.DESCRICAO DESCRICAOITEM, I.UNIDADE,\n"
                "       I.VALOR_UNITARIO VALORUNITARIO, I.VOLUMES QUANTIDADE,\n"
                "       CASE WHEN I.UNIDADE = 'KG' THEN I.QUANTIDADE ELSE I.QUANTIDADE * PR.PESO_BRUTO END PESOBRUTO,\n"
                "       CASE WHEN I.UNIDADE = 'KG' THEN I.QUANTIDADE ELSE I.QUANTIDADE * PR.PESO_BRUTO END PESOLIQUIDO,\n"
                "       I.ID_ITEM_NOTA, I.ID_INTEGRACAO_MONITORAMENTO, I.ID_NOTA_FISCAL, PR.ID_INTEGRACAO_RAVEX PRODUTOID\n"
                "  FROM KORVA_NFE.ITEM_NOTA I\n"
                "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL\n"
                "  JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO\n"
                "  LEFT JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO =\n"
                "       (SELECT MIN(X.SEQUENCIAL_PRODUTO) FROM KORVA_VEN.PRODUTO X WHERE X.CODIGO_PRODUTO = I.CODIGO_PRODUTO)\n"
                " WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n") +
            kRomaneioVivo + " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA, I.ID_ITEM_NOTA");
}

void TF_IntegracaoMonitoramentoViagens::openQuerys(const QString& processo) {
    if (layout_ != "X") return;
    if (processo == "EnviaPedidoRavex") abrePedidoRavex();
    if (processo == "MonitoramentoRavex") {
        for (db::Query* q : {Q_ViagemFaturada, Q_Entregas, Q_NotasFiscais}) {
            q->close();
            q->paramByName("CODIGO_EMPRESA").setValue(vCodigoEmpresa);
            q->paramByName("SEQUENCIAL_ROMANEIO").setValue(vSequencialRomaneio);
            q->open();
        }
    }
}

void TF_IntegracaoMonitoramentoViagens::reabreItensNota(double idNotaFiscal) {
    Q_ItensNotasFiscais->close();
    Q_ItensNotasFiscais->paramByName("ID_NOTA_FISCAL").setValue(idNotaFiscal);
    Q_ItensNotasFiscais->paramByName("CODIGO_EMPRESA").setValue(vCodigoEmpresa);
    Q_ItensNotasFiscais->paramByName("SEQUENCIAL_ROMANEIO").setValue(vSequencialRomaneio);
    Q_ItensNotasFiscais->open();
}

// --- Bodies ---

QString TF_IntegracaoMonitoramentoViagens::corpoViagemFaturada() const {
    db::Query* q = Q_ViagemFaturada;
    const QDateTime agora = relogio();
    net::Json j = net::Json::object();
    j["identificador"] = texto(q, "IDENTIFICADOR").toStdString();
    j["estimativaInicio"] = isoZ(agora).toStdString();
    j["estimativaFim"] = isoZ(agora.addDays(1)).toStdString();
    j["temperaturaMinima"] = texto(q, "TEMPERATURAMINIMA").toStdString();
    j["temperaturaMaxima"] = texto(q, "TEMPERATURAMAXIMA").toStdString();
    j["produto"] = "";
    j["observacoes"] = "";
    j["tipo"] = texto(q, "TIPO").toStdString();
    j["pesoBrutoTotal"] = ponto(q, "PESOBRUTOTOTAL").toStdString();
    j["pesoLiquidoTotal"] = ponto(q, "PESOLIQUIDOTOTAL").toStdString();
    j["valor"] = ponto(q, "VALOR").toStdString();
    j["numeroOrdemCarregamento"] = "";
    j["kmEstimado"] = texto(q, "KMESTIMADO").toStdString();
    j["quantidadeCaixas"] = texto(q, "QUANTIDADECAIXAS").toStdString();
    j["possuiOrdemEspecial"] = false;
    j["divisaoEmpresarial"] = texto(q, "DIVISAOEMPRESARIAL").toStdString();
    j["computarIndicador"] = true;
    for (const auto& [campo, coluna] : {std::pair{"origemId", "ORIGEMID"}, {"destinoId", "DESTINOID"},
                                        {"tabelaFreteId", "TABELAFRETEID"}, {"motoristaId", "MOTORISTAID"},
                                        {"embarcadorId", "ID_EMBARCADOR_RAVEX"}, {"unidadeId", "UNIDADEID"},
                                        {"cooperativaId", "COOPERATIVAID"}, {"transportadoraId", "TRANSPORTADORAID"},
                                        {"veiculoId", "VEICULOID"}, {"viagemPlanejadaId", "VIAGEMPLANEJADAID"},
                                        {"projetoId", "PROJETOID"}})
        j[campo] = texto(q, coluna).toStdString();
    return net::jsonText(j);
}

QString TF_IntegracaoMonitoramentoViagens::corpoEntrega() const {
    db::Query* q = Q_Entregas;
    net::Json j = net::Json::object();
    j["sequencia"] = texto(q, "SEQUENCIA").toStdString();
    j["quantidadeEstimadaNotasFiscais"] = texto(q, "QUANTIDADEESTIMADANOTASFISCAIS").toStdString();
    j["latitude"] = texto(q, "LATITUDE").toStdString();
    j["longitude"] = texto(q, "LONGITUDE").toStdString();
    j["dataEstimadaInicioEntrega"] = nullptr;
    j["dataEstimadaFimEntrega"] = nullptr;
    j["pesoBruto"] = ponto(q, "PESO_BRUTO").toStdString();
    j["pesoLiquido"] = ponto(q, "PESO_LIQUIDO").toStdString();
    j["cubagem"] = 0;
    j["tipoCliente"] = texto(q, "TIPOCLIENTE").toStdString();
    j["cidade"] = texto(q, "CIDADE").toStdString();
    j["bairro"] = texto(q, "BAIRRO").toStdString();
    j["pontoReferenciaId"] = texto(q, "PONTOREFERENCIAID").toStdString();
    j["agendamentoDataHora"] = nullptr;
    return net::jsonText(j);
}

QString TF_IntegracaoMonitoramentoViagens::corpoNotaFiscal() const {
    db::Query* q = Q_NotasFiscais;
    net::Json j = net::Json::object();
    j["sequencia"] = texto(q, "SEQUENCIA").toStdString();
    j["numero"] = texto(q, "NUMERO").toStdString();
    j["serie"] = texto(q, "SERIE").toStdString();
    j["tipoOperacao"] = texto(q, "TIPOOCORRENCIA").toStdString();
    j["estimativaInicio"] = nullptr;
    j["estimativaFim"] = nullptr;
    j["pesoBruto"] = ponto(q, "PESOBRUTO").toStdString();
    j["pesoLiquido"] = ponto(q, "PESOLIQUIDO").toStdString();
    j["cubagem"] = 0;
    j["valor"] = texto(q, "VALOR").toStdString();
    j["quantidadeCaixas"] = ponto(q, "QUANTIDADECAIXAS").toStdString();
    j["observacoes"] = nullptr;
    j["numeroOrdem"] = nullptr;
    j["ordemEspecial"] = false;
    if (!q->fieldByName("NUMEROCTE").isNull()) {
        j["numeroCte"] = texto(q, "NUMEROCTE").toStdString();
        j["dataEmissaoCte"] = isoZ(q->fieldByName("DATAEMISSAOCTE").asDateTime()).toStdString();
        j["valorCte"] = ponto(q, "VALORCTE").toStdString();
    }
    j["remetenteId"] = texto(q, "REMETENDEID").toStdString();
    j["quantidadeEstimadaItens"] = ponto(q, "QUANTIDADEESTIMADAITENS").toStdString();
    j["gerenteId"] = 0;
    j["supervisorId"] = 0;
    j["vendedorId"] = 0;
    j["numeroPedido"] = texto(q, "NUMEROPEDIDO").toStdString();
    return net::jsonText(j);
}

QString TF_IntegracaoMonitoramentoViagens::corpoItemNotaFiscal() const {
    db::Query* q = Q_ItensNotasFiscais;
    net::Json j = net::Json::object();
    j["sequencia"] = texto(q, "SEQUENCIA").toStdString();
    j["referenciaItem"] = texto(q, "REFERENCIAITEM").toStdString();
    j["descricaoItem"] = texto(q, "DESCRICAOITEM").toStdString();
    j["unidade"] = texto(q, "UNIDADE").toStdString();
    j["valorUnitario"] = ponto(q, "VALORUNITARIO").toStdString();
    j["quantidade"] = ponto(q, "QUANTIDADE").toStdString();
    j["pesoBruto"] = ponto(q, "PESOBRUTO").toStdString();
    j["pesoLiquido"] = ponto(q, "PESOLIQUIDO").toStdString();
    j["prioridade"] = texto(q, "PRIORIDADE").toStdString();
    j["validoAte"] = nullptr;
    j["dataFabricacao"] = nullptr;
    j["produtoId"] = texto(q, "PRODUTOID").toStdString();
    return net::jsonText(j);
}

// --- The exchange shared by every operation ---

// How an operation reacts to Ravex answering 200 without "success": true.
enum class RecusaRavex {
    Destaque,   // a look-up that found nothing: a highlight line, the result stands
    ParaEnvio,  // the reply in red and vErro set: the console stops
    ComoFalha,  // handled as an error of the exchange
    Vermelho,   // the reply in red, the result stands
};

struct TF_IntegracaoMonitoramentoViagens::PassoRavex {
    const char* recurso;        // resource row and the name the log rows carry
    const char* recursoFalha;   // vRecurso when the exchange fails
    const char* primeira;       // first progress line, or nullptr when the console writes it
    bool continuaSemRecurso;    // a missing resource sets vErro and still tries the address it has
    bool falhaMarcaErro;        // a failed exchange also sets vErro
    RecusaRavex recusa;
    const char* naoEncontrado;  // the highlight line of a Destaque refusal
    const char* sucesso;        // green line
    const char* identificadorLog;
    const char* pendente;       // vIdentificador of a failed exchange
    const char* falha;          // red line of a failed exchange, before the reply
    const char* fimFalha;       // and after it
};

bool TF_IntegracaoMonitoramentoViagens::passoRavex(const PassoRavex& p, double idApi, net::Method metodo,
                                                   const std::function<QString()>& endereco, const QString& corpo,
                                                   const std::function<void(const QString&)>& grava,
                                                   const QString& chave) {
    if (p.primeira) exibirLog(p.primeira, corPreta());
    bool resultado = true;
    if (!abreRecurso(idApi, p.recurso, p.recurso)) {
        if (!p.continuaSemRecurso) return false;
        vErro = true;
        resultado = false;
    }
    const QString url = endereco();
    RespostaRest r;
    try {
        r = enviaRest(metodo, url, corpo, false);
        // Any answer the service gave is a reply: only status 200 with "success" true is an acceptance, and
        // every other one (a look-up's 404 included) takes the step's refusal.
        if (r.status == 200 && getCamposJsonString(r.texto, "success") == "true") {
            if (grava) grava(getCamposJsonString(r.texto, "data"));
            exibirLog(p.sucesso, corVerde());
            gravarLogIntegracao(p.recurso, 0, p.identificadorLog, r.texto, corpo, chave, r.status, idApi);
            return resultado;
        }
        switch (p.recusa) {
        case RecusaRavex::Destaque:
            exibirLog(p.naoEncontrado, corDestaque());
            return resultado;
        case RecusaRavex::ParaEnvio:
            exibirLog(r.texto, corVermelha());
            vErro = true;
            return resultado;
        case RecusaRavex::Vermelho:
            exibirLog(r.texto, corVermelha());
            return resultado;
        case RecusaRavex::ComoFalha:
            throw std::runtime_error("recusa");
        }
        return resultado;
    } catch (const std::exception&) {
        vStatusCode = r.status;
        vRecurso = p.recursoFalha;
        vJsonEnvio = corpo;
        vIdentificador = p.pendente;
        exibirLog(QString(p.falha) + r.texto + p.fimFalha, corVermelha());
        if (p.falhaMarcaErro) vErro = true;
        return false;
    }
}

namespace {
const char* const kVerifique = ", verifique no console de integração";
const char* const kVerique = ", verique no console de integração";
}  // namespace

bool TF_IntegracaoMonitoramentoViagens::localizarViagemFaturadaIdentificador(double AIdAPI, const QString& ARecurso) {
    static const PassoRavex p{"localizarViagemFaturadaIdentificador", "localizarViagemFaturadaIdentificador",
                              "Localizando Viagem Faturada", true, true, RecusaRavex::Destaque,
                              "Viagem Faturada não encontrada", "Viagem Faturada encontrada", "Localiza Viagem Faturada",
                              "Localiza Viagem Faturada Pendente", "Atenção! Falha no Localiza Viagem Faturada - ",
                              kVerifique};
    Q_UNUSED(ARecurso);
    const QString identificador = texto(Q_ViagemFaturada, "IDENTIFICADOR");
    return passoRavex(p, AIdAPI, net::Method::Get, [&] { return recursoCom(identificador); }, "{}", {}, identificador);
}

bool TF_IntegracaoMonitoramentoViagens::enviarViagemFaturada(double AIdAPI, const QString& ARecurso) {
    static const PassoRavex p{"enviarViagemFaturada", "enviarViagemFaturada", "Enviando Viagem Faturada", true, true,
                              RecusaRavex::ParaEnvio, nullptr, "Viagem Faturada enviada com sucesso",
                              "Confirmação de Envio de Viagem Faturada Concluído", "Envio de Viagem Faturada Pendente",
                              "Atenção! Falha no Envio de Viagem Faturada - ", kVerique};
    Q_UNUSED(ARecurso);
    const bool ok = passoRavex(
        p, AIdAPI, net::Method::Post, [this] { return Q_ParametrosIntegracao->fieldByName("RECURSO").asString(); },
        corpoViagemFaturada(),
        [this](const QString& id) {
            executa("UPDATE KORVA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = :ID WHERE SEQUENCIAL_ROMANEIO = :R",
                    {{"ID", id}, {"R", vSequencialRomaneio}});
        },
        {});
    // The row as then read: the trip id just kept.
    openQuerys("MonitoramentoRavex");
    return ok;
}

bool TF_IntegracaoMonitoramentoViagens::localizarEntrega(double AIdAPI, const QString& ARecurso) {
    static const PassoRavex p{"localizarEntrega", "localizarEntrega", nullptr, true, true, RecusaRavex::Destaque,
                              "Entrega não encontrada", "Entrega encontrada", "Localiza Entrega",
                              "Localiza Entrega Pendente", "Atenção! Falha no Localiza Entrega - ", kVerifique};
    Q_UNUSED(ARecurso);
    return passoRavex(
        p, AIdAPI, net::Method::Get,
        [this] {
            QString url = recursoSubstituindo(":id_viagem_monitoramento", texto(Q_ViagemFaturada, "ID_MONITORAMENTO"));
            return url.replace(":id_integracao_ravex_pedido", QString::fromLatin1(QUrl::toPercentEncoding(
                                                                   texto(Q_Entregas, "PONTOREFERENCIAID"))));
        },
        "{}", {}, texto(Q_ViagemFaturada, "IDENTIFICADOR"));
}

bool TF_IntegracaoMonitoramentoViagens::enviarEntrega(double AIdAPI, const QString& ARecurso) {
    static const PassoRavex p{"enviarEntregas", "enviarEntregas", nullptr, true, true, RecusaRavex::ParaEnvio, nullptr,
                              "Entrega enviada com sucesso", "Confirmação de Envio de Entrega Concluído",
                              "Envio de Entrega Pendente", "Atenção! Falha no Envio de Entrega - ", kVerique};
    Q_UNUSED(ARecurso);
    const double pedido = vSequencialPedido;
    return passoRavex(
        p, AIdAPI, net::Method::Post,
        [this] { return recursoSubstituindo(":id_viagem_monitoramento", texto(Q_ViagemFaturada, "ID_MONITORAMENTO")); },
        corpoEntrega(),
        [pedido](const QString& id) {
            executa("UPDATE KORVA_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = :ID WHERE SEQUENCIAL_PEDIDO = :P",
                    {{"ID", id}, {"P", pedido}});
        },
        QString::number(pedido, 'f', 0));
}

namespace {
// The address of a note or of its items: the trip, the delivery of the note's order, the note.
QString enderecoNota(const Janela& j, const QString& viagem, const QString& entrega, const QString& nota) {
    auto cod = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    QString url = j.Q_ParametrosIntegracao->fieldByName("RECURSO").asString();
    url.replace(":id_viagem_monitoramento", cod(viagem));
    url.replace(":id_entrega_monitoramento", cod(entrega));
    url.replace(":id_integracao_monitoramento_nota", cod(nota));
    return url;
}
}  // namespace

bool TF_IntegracaoMonitoramentoViagens::enviarNotasFiscais(double AIdAPI, const QString& ARecurso) {
    static const PassoRavex p{"enviarNotasFiscais", "enviarNotasFiscais", nullptr, false, false, RecusaRavex::ComoFalha,
                              nullptr, "Nota Fiscal enviada com sucesso", "Confirmação de Envio de Nota Fiscal Concluído",
                              "Envio de Notas Fiscais Pendente", "Atenção! Falha no Envio de Notas Fiscais - ", kVerique};
    Q_UNUSED(ARecurso);
    const double nota = vSequencialNota;
    const QString viagem = texto(Q_ViagemFaturada, "ID_MONITORAMENTO");
    const QString entrega = texto(Q_NotasFiscais, "NUMEROPEDIDO");
    QString idNota;
    if (!passoRavex(
            p, AIdAPI, net::Method::Post, [&] { return enderecoNota(*this, viagem, entrega, {}); }, corpoNotaFiscal(),
            [&](const QString& id) {
                idNota = id;
                executa("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = :ID WHERE ID_NOTA_FISCAL = :N",
                        {{"ID", id}, {"N", nota}});
            },
            QString::number(nota, 'f', 0)))
        return false;
    // The note's items follow under the note just created.
    openQuerys("MonitoramentoRavex");
    reabreItensNota(nota);
    exibirLog("Enviando Itens da Nota Fiscal", corPreta());
    for (Q_ItensNotasFiscais->first(); !Q_ItensNotasFiscais->eof(); Q_ItensNotasFiscais->next()) {
        if (Q_ItensNotasFiscais->fieldByName("ID_INTEGRACAO_MONITORAMENTO").isNull()) {
            vSequencialItemNota = Q_ItensNotasFiscais->fieldByName("ID_ITEM_NOTA").asFloat();
            exibirLog("Item Nota Fiscal: " + numero(Q_ItensNotasFiscais, "ID_ITEM_NOTA"), corPreta());
            if (!enviarItensNotasFiscais(AIdAPI, "enviarItensNotasFiscais")) break;
        } else {
            exibirLog("Item Nota Fiscal: " + numero(Q_ItensNotasFiscais, "ID_ITEM_NOTA") + " já está integrado com Ravex",
                      corDestaque());
        }
    }
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::enviarItensNotasFiscais(double AIdAPI, const QString& ARecurso) {
    static const PassoRavex p{"enviarItensNotasFiscais", "enviarItensNotasFiscais", nullptr, false, false,
                              RecusaRavex::Vermelho, nullptr, "Itens da Nota Fiscal enviado com sucesso...",
                              "Envio Itens da Nota Fiscal Concluído", "Envio de Itens da Nota Fiscal Pendente",
                              "Atenção! Falha no Envio de Itens da Nota Fiscal - ", kVerique};
    Q_UNUSED(ARecurso);
    const double item = vSequencialItemNota;
    // The note of the item as it stands now, with its Ravex id and its order's delivery.
    db::Query nota;
    nota.setSql(
        "SELECT NF.ID_INTEGRACAO_MONITORAMENTO, P.ID_ENTREGA_MONITORAMENTO, R.ID_VIAGEM_MONITORAMENTO\n"
        "  FROM KORVA_NFE.NOTA_FISCAL NF JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
        "  JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO\n"
        "  LEFT JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
        " WHERE NF.ID_NOTA_FISCAL = :N AND R.SEQUENCIAL_ROMANEIO = :R");
    nota.paramByName("N").setValue(Q_ItensNotasFiscais->fieldByName("ID_NOTA_FISCAL").asFloat());
    nota.paramByName("R").setValue(vSequencialRomaneio);
    nota.open();
    const QString viagem = nota.field(2).asString(), entrega = nota.field(1).asString(), idNota = nota.field(0).asString();
    return passoRavex(
        p, AIdAPI, net::Method::Post, [&] { return enderecoNota(*this, viagem, entrega, idNota); },
        corpoItemNotaFiscal(),
        [item](const QString& id) {
            executa("UPDATE KORVA_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = :ID WHERE ID_ITEM_NOTA = :I",
                    {{"ID", id}, {"I", item}});
        },
        QString::number(item, 'f', 0));
}

bool TF_IntegracaoMonitoramentoViagens::cancelarViagemFaturada(double AIdAPI, const QString& ARecurso) {
    static const PassoRavex p{"cancelarViagemFaturada", "enviarViagemFaturada", "Cancelando Viagem Faturada", false,
                              false, RecusaRavex::Vermelho, nullptr, "Viagem Faturada cancelada com sucesso",
                              "Cancelamento Viagem Faturada Concluído", "Envio de Viagem Faturada Pendente",
                              "Atenção! Falha no Cancelamento da Viagem Faturada - ", kVerique};
    Q_UNUSED(ARecurso);
    openQuerys("MonitoramentoRavex");
    auto limpa = [this](const QString&) {
        db::Database& base = *db::defaultDatabase();
        base.startTransaction();
        try {
        executa("UPDATE KORVA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = NULL WHERE SEQUENCIAL_ROMANEIO = :R",
                {{"R", vSequencialRomaneio}});
        for (Q_Entregas->first(); !Q_Entregas->eof(); Q_Entregas->next())
            executa("UPDATE KORVA_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = NULL WHERE SEQUENCIAL_PEDIDO = :P",
                    {{"P", Q_Entregas->fieldByName("SEQUENCIAL_PEDIDO").asFloat()}});
        for (Q_NotasFiscais->first(); !Q_NotasFiscais->eof(); Q_NotasFiscais->next()) {
            const double nota = Q_NotasFiscais->fieldByName("ID_NOTA_FISCAL").asFloat();
            executa("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = NULL WHERE ID_NOTA_FISCAL = :N",
                    {{"N", nota}});
            reabreItensNota(nota);
            for (Q_ItensNotasFiscais->first(); !Q_ItensNotasFiscais->eof(); Q_ItensNotasFiscais->next())
                executa("UPDATE KORVA_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = NULL WHERE ID_ITEM_NOTA = :I",
                        {{"I", Q_ItensNotasFiscais->fieldByName("ID_ITEM_NOTA").asFloat()}});
        }
        } catch (...) {
            base.rollback();
            throw;
        }
        base.commit();
    };
    return passoRavex(
        p, AIdAPI, net::Method::Put,
        [this] { return recursoSubstituindo(":id_viagem_monitoramento", texto(Q_ViagemFaturada, "ID_MONITORAMENTO")); },
        "{\"motivoId\":20020}", limpa, {});
}

// --- The trip run of "Envia" ---

void TF_IntegracaoMonitoramentoViagens::OperacaoEnviaRavex(double idApi) {
    // A step that answers false ends the run; the handler writes its failure row.
    const auto fim = [](bool ok) {
        if (!ok) ui::silentAbort();
    };
    openQuerys("MonitoramentoRavex");
    fim(localizarViagemFaturadaIdentificador(idApi, "localizarViagemFaturadaIdentificador"));
    if (texto(Q_ViagemFaturada, "ID_MONITORAMENTO") == "0") fim(enviarViagemFaturada(idApi, "enviarViagemFaturada"));
    // Read again after a send: a trip Ravex has just taken is reported as integrated too.
    if (texto(Q_ViagemFaturada, "ID_MONITORAMENTO") != "0")
        exibirLog("Viagem já está integrado com Ravex", corDestaque());
    if (vErro) return;
    openQuerys("MonitoramentoRavex");
    for (Q_Entregas->first(); !Q_Entregas->eof(); Q_Entregas->next()) {
        vSequencialPedido = Q_Entregas->fieldByName("SEQUENCIAL_PEDIDO").asFloat();
        const QString pedido = numero(Q_Entregas, "SEQUENCIAL_PEDIDO");
        exibirLog("Localizando Entrega: " + pedido, corPreta());
        fim(localizarEntrega(idApi, "localizarEntrega"));
        exibirLog("Enviando Entrega", corPreta());
        if (!texto(Q_Entregas, "ID_ENTREGA_MONITORAMENTO").isEmpty() || vErro) {
            exibirLog(vSequencialPedido == 0 ? QString("Entrega já está integrado com Ravex")
                                             : "Entrega do pedido: " + pedido + " já está integrado com Ravex",
                      corDestaque());
        } else {
            exibirLog("Entrega do pedido: " + pedido, corPreta());
            fim(enviarEntrega(idApi, "enviarEntregas"));
        }
    }
    if (vErro) return;
    openQuerys("MonitoramentoRavex");
    exibirLog("Enviando Notas Fiscais", corPreta());
    // The walk is over the notes as read now: each note's own send reopens the trip queries.
    struct Nota {
        double id;
        QString numero, serie;
        bool integrada;
    };
    std::vector<Nota> notas;
    for (Q_NotasFiscais->first(); !Q_NotasFiscais->eof(); Q_NotasFiscais->next())
        notas.push_back({Q_NotasFiscais->fieldByName("ID_NOTA_FISCAL").asFloat(), numero(Q_NotasFiscais, "NUMERO"),
                         texto(Q_NotasFiscais, "SERIE"), !Q_NotasFiscais->fieldByName("ID_MONITORAMENTO_NOTA").isNull()});
    for (const Nota& n : notas) {
        const QString linha = "Nota Fiscal Documento: " + n.numero + " Série: " + n.serie;
        vSequencialNota = n.id;
        if (!n.integrada) {
            // Positioned on the note for its body and address.
            for (Q_NotasFiscais->first(); !Q_NotasFiscais->eof(); Q_NotasFiscais->next())
                if (Q_NotasFiscais->fieldByName("ID_NOTA_FISCAL").asFloat() == n.id) break;
            exibirLog(linha, corPreta());
            if (!enviarNotasFiscais(idApi, "enviarNotasFiscais")) ui::silentAbort();
            continue;
        }
        exibirLog(linha + " já está integrado com Ravex", corDestaque());
        reabreItensNota(n.id);
        exibirLog("Verificando Itens Pendentes de Nota Fiscal Integrada", corPreta());
        for (Q_ItensNotasFiscais->first(); !Q_ItensNotasFiscais->eof(); Q_ItensNotasFiscais->next()) {
            const QString item = numero(Q_ItensNotasFiscais, "ID_ITEM_NOTA");
            if (Q_ItensNotasFiscais->fieldByName("ID_INTEGRACAO_MONITORAMENTO").isNull()) {
                vSequencialItemNota = Q_ItensNotasFiscais->fieldByName("ID_ITEM_NOTA").asFloat();
                exibirLog("Item Nota Fiscal: " + item, corPreta());
                fim(enviarItensNotasFiscais(idApi, "enviarItensNotasFiscais"));
            } else {
                exibirLog("Item Nota Fiscal: " + item + " já está integrado com Ravex", corDestaque());
            }
        }
    }
    exibirLog("Notas Fiscal Concluída", corVerde());
}
