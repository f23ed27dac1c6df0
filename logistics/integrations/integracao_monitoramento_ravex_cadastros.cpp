// Ravex master data: what Ravex must know before it can plan routes. "Envia Pedidos" registers each
// listed order with its customer type, customer (reference point, with its Ravex state and city),
// products and items; "Envia Carga" registers a vehicle with its fleet type and owner (carrier). Every id
// Ravex answers is kept on our row, and a kept id means that step is not sent again.
#include "framework/korva.h"
#include "logistics/integrations/integracao_monitoramento_viagens.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

void executa(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> valores) {
    db::defaultDatabase()->connection().execute(sql, valores);
}

QString texto(db::Query* q, const char* nome) { return q->fieldByName(nome).asString(); }
std::string str(db::Query* q, const char* nome) { return texto(q, nome).toStdString(); }
// A column's number as Ravex reads it: a decimal point, whatever the text had.
std::string ponto(db::Query* q, const char* nome) { return texto(q, nome).replace(',', '.').toStdString(); }
bool nulo(db::Query* q, const char* nome) {
    const db::Field& f = q->fieldByName(nome);
    return f.isNull() || f.asString().isEmpty();
}
// Keys and progress numbers: no decimals for whole numbers.
QString numero(double v) { return QString::number(v, 'g', 15); }
QString digitos(const QString& s, int maximo) { return QString(s).remove(QRegularExpression("\\D")).left(maximo); }
// Local time written as ISO 8601 with milliseconds and the UTC mark, as Ravex expects it.
std::string isoZ(const QDateTime& t) { return (t.toString("yyyy-MM-ddTHH:mm:ss.zzz") + "Z").toStdString(); }
QString codificado(const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); }

const char* const kVerifique = ", verifique no console de integração";

// The weight of an order line: shipped lines (not by the "B" mode) weigh what was weighed, unit lines
// the quantity at the average stock weight (else the product's net weight), the others their quantity.
const char* const kPesoLinha =
    "CASE WHEN NVL(I.EXPEDIDO, 0) = 1 AND NVL(I.MODO_EMBARQUE, ' ') <> 'B' THEN NVL(I.QUANTIDADE_PESO, I.QUANTIDADE)\n"
    "     WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO)\n"
    "     ELSE I.QUANTIDADE END";

}  // namespace

// How an operation treats Ravex answering without status 200 and "success" true.
enum class RecusaCadastro {
    ComoFalha,  // the error path
    Aceita,     // nothing happens; the result is true
    Falso,      // the result is false, no line
};

struct TF_IntegracaoMonitoramentoViagens::CadastroRavex {
    const char* recurso;       // resource row and the name the log rows carry
    const char* nomeConfig;    // vRecurso of a configuration error
    const char* recursoFalha;  // vRecurso of a failed exchange
    const char* primeira;      // first progress line
    RecusaCadastro recusa;
    const char* pendente;      // vIdentificador of a failed exchange; nullptr: the load number
    const char* falha;         // red line of a failed exchange, before the reply
    const char* fimFalha;      // and after it
    bool abortaNaFalha;        // a failed exchange ends the run (else the result is false)
};

// One exchange of a registration: the resource row (a configuration error ends the run), the request,
// and the success test. Answers the reply on success, nothing when the refusal is not an error; an
// error sets the failure fields and writes its red line.
std::optional<RespostaRest> TF_IntegracaoMonitoramentoViagens::trocaCadastroRavex(
    const CadastroRavex& p, double idApi, net::Method metodo, const std::function<QString()>& endereco,
    const QString& corpo, bool& falhou, const std::function<void()>& antesDoEnvio, const QString& primeira) {
    falhou = false;
    exibirLog(primeira.isEmpty() ? QString(p.primeira) : primeira, corPreta());
    if (!abreRecurso(idApi, p.recurso, p.nomeConfig)) ui::silentAbort();
    if (antesDoEnvio) antesDoEnvio();
    RespostaRest r;
    try {
        r = enviaRest(metodo, endereco(), corpo, false);
        if (r.status == 200 && getCamposJsonString(r.texto, "success") == "true") return r;
        if (p.recusa != RecusaCadastro::ComoFalha) {
            falhou = p.recusa == RecusaCadastro::Falso;
            return std::nullopt;
        }
        throw std::runtime_error("recusa");
    } catch (const std::exception&) {
        vStatusCode = r.status;
        vRecurso = p.recursoFalha;
        vJsonEnvio = corpo;
        vIdentificador = p.pendente ? QString(p.pendente) : romaneioTexto();
        exibirLog(QString(p.falha) + r.texto + p.fimFalha, corVermelha());
        if (p.abortaNaFalha) ui::silentAbort();
        falhou = true;
        return std::nullopt;
    }
}

void TF_IntegracaoMonitoramentoViagens::criarQuerysRavexCadastros() {
    auto nova = [this](const char* nome, const QString& sql) { return novaQuery(nome, sql); };
    auto doLocal = [](const char* coluna) { return QString("NVL2(P.SEQUENCIAL_LOCAL_ENTREGA, L.%1, C.%1)").arg(coluna); };
    Q_Pedido = nova(
        "Q_Pedido",
        "SELECT P.SEQUENCIAL_PEDIDO, P.DATA_ENTREGA, P.DATA_EMISSAO, P.OBSERVACAO,\n"
        "       REPLACE(REPLACE(P.OBSERVACAO, CHR(13), ''), CHR(10), '') OBSERVACAO_RAVEX,\n"
        "       C.CODIGO_CLIENTE, C.CGC, C.INSCRICAO_ESTADUAL, C.RAZAO_SOCIAL, C.TELEFONE, C.EMAIL E_MAIL, C.CONTATO,\n"
        "       " + doLocal("ENDERECO") + " ENDERECO, " + doLocal("NUMERO") + " NUMERO, " + doLocal("BAIRRO") +
        " BAIRRO, " + doLocal("CEP") + " CEP,\n"
        "       NVL(NVL2(P.SEQUENCIAL_LOCAL_ENTREGA, L.LATITUDE, NULL), NVL(C.LATITUDE, 0)) LATITUDE,\n"
        "       NVL(NVL2(P.SEQUENCIAL_LOCAL_ENTREGA, L.LONGITUDE, NULL), NVL(C.LONGITUDE, 0)) LONGITUDE,\n"
        "       " + doLocal("UF") + " UF, " + doLocal("CIDADE") + " CIDADE,\n"
        "       CASE WHEN L.UF IS NOT NULL THEN 'localEntrega' ELSE 'cliente' END IDENTIFICAUF,\n"
        "       " + doLocal("ID_CIDADE_RAVEX") + " ID_CIDADE_RAVEX, " + doLocal("ID_UF_RAVEX") + " ID_UF_RAVEX,\n"
        "       P.SEQUENCIAL_LOCAL_ENTREGA, TC.ID_INTEGRACAO_RAVEX GRUPOREFERENCIAID, TC.DESCRICAO DESCRICAO_TIPO_CLIENTE,\n"
        "       C.ID_INTEGRACAO_RAVEX PONTOREFERENCIAID, P.ID_INTEGRACAO_RAVEX PED_INTEGRACAO_RAVEX\n"
        "  FROM KORVA_VEN.PEDIDO P\n"
        "  JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE)\n"
        "  LEFT JOIN KORVA_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE\n"
        "  LEFT JOIN KORVA_VEN.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA\n"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    Q_ValidaClienteRavex = nova(
        "Q_ValidaClienteRavex",
        "SELECT C.CODIGO_CLIENTE, C.SEQUENCIAL_TIPO_CLIENTE, C.ID_INTEGRACAO_RAVEX CLIENTE_INTEGRACAO_RAVEX,\n"
        "       TC.ID_INTEGRACAO_RAVEX TIPO_CLIENTE_INTEGRACAO_RAVEX, TC.DESCRICAO DESCRICAO_TIPO_CLIENTE\n"
        "  FROM KORVA_FIN.CLIENTE C\n"
        "  LEFT JOIN KORVA_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE\n"
        " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE");
    Q_ItemPedido = nova(
        "Q_ItemPedido",
        "SELECT I.QUANTIDADE, I.VALOR_UNITARIO, I.SEQUENCIAL_ITEM_PEDIDO, I.ID_INTEGRACAO_RAVEX ITEM_INTEGRACAO_RAVEX,\n"
        "       P.ID_INTEGRACAO_RAVEX PED_INTEGRACAO_RAVEX, PR.ID_INTEGRACAO_RAVEX PROD_INTEGRACAO_RAVEX,\n"
        "       PR.CODIGO_PRODUTO, PR.SEQUENCIAL_PRODUTO, PR.DESCRICAO, PR.UNIDADE_MEDIDA_INDEA, PR.PESO_BRUTO,\n"
        "       PR.PESO_LIQUIDO, I.VALOR_UNITARIO PRECO_VENDA, COUNT(*) OVER () TOTAL_REGISTRO\n"
        "  FROM KORVA_VEN.ITEM_PEDIDO I\n"
        "  JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
        "  JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO");
    const QString linhas = QString(
        "  FROM KORVA_VEN.ITEM_PEDIDO I\n"
        "  JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
        "  JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n");
    // Per product and a last "TOTAL" row for the whole order (one product, or all with code 0).
    Q_Peso = nova("Q_Peso",
                  "SELECT CODIGO_PRODUTO, CAIXAS, PESO FROM (\n"
                  "SELECT PR.CODIGO_PRODUTO, 0 ORDEM, SUM(I.QUANTIDADE) CAIXAS,\n"
                  "       TO_CHAR(ROUND(SUM(" + QString(kPesoLinha) + "), 2), 'FM999999999990.00') PESO\n" + linhas +
                      "   AND (:CODIGO_PRODUTO = '0' OR PR.CODIGO_PRODUTO = :CODIGO_PRODUTO)\n"
                      " GROUP BY PR.CODIGO_PRODUTO\n"
                      "UNION ALL\n"
                      "SELECT 'TOTAL', 1, SUM(I.QUANTIDADE), TO_CHAR(ROUND(SUM(" + kPesoLinha + "), 2), 'FM999999999990.00')\n" + linhas +
                      "   AND (:CODIGO_PRODUTO = '0' OR PR.CODIGO_PRODUTO = :CODIGO_PRODUTO)\n"
                      ") ORDER BY ORDEM, CODIGO_PRODUTO");
    Q_Peso_Alt = nova("Q_Peso_Alt", "SELECT TO_CHAR(ROUND(SUM((" + QString(kPesoLinha) +
                                        ") * I.VALOR_UNITARIO), 2), 'FM999999999990.00') VALOR_TOTAL_GERAL\n" + linhas);
    Q_PedidoIntegracao = nova("Q_PedidoIntegracao",
                              "SELECT ID_PEDIDO_INTEGRACAO, SITUACAO_INTEGRACAO FROM KORVA_VEN.PEDIDO_INTEGRACAO\n"
                              " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ORDER BY ID_PEDIDO_INTEGRACAO");
    const QString veiculo =
        "  FROM KORVA_FRO.EQUIPAMENTO E\n"
        "  LEFT JOIN KORVA_FRO.TIPO_FROTA T ON T.CODIGO_TIPO = E.CODIGO_TIPO\n"
        "  LEFT JOIN KORVA_FRO.PROPRIETARIO PR ON PR.ID_PROPRIETARIO = E.ID_PROPRIETARIO\n"
        " WHERE E.ID_EQUIPAMENTO = :CODIGO_EQUIPAMENTO";
    Q_TipoVeiculo = nova(
        "Q_TipoVeiculo",
        "SELECT PR.CPF_CNPJ CNPJ_CPF, PR.NOME, PR.ID_PROPRIETARIO CODIGO_PROPRIETARIO, PR.ID_INTEGRACAO_RAVEX TRANSPORTADORID,\n"
        "       T.CODIGO_TIPO, T.ID_INTEGRACAO_RAVEX TIPOVEICULOID, E.NUMERO_PATRIMONIO FROTA, E.PLACA NUMERO_PLACA,\n"
        "       T.CAPACIDADE_M3 PESO, T.CAPACIDADE_KG CUBAGEM,\n"
        "       (SELECT MAX(TO_NUMBER(REPLACE(X.TARA_KG, ',', '.'))) FROM KORVA_FRO.EQUIPAMENTO X\n"
        "         WHERE X.CODIGO_TIPO = E.CODIGO_TIPO) TARA\n" + veiculo);
    Q_Veiculo = nova(
        "Q_Veiculo",
        "SELECT PR.ID_INTEGRACAO_RAVEX TRANSPORTADORID, T.ID_INTEGRACAO_RAVEX TIPOVEICULOID, E.NUMERO_PATRIMONIO FROTA,\n"
        "       E.PLACA, T.CAPACIDADE_M3 PESO, T.CAPACIDADE_KG CUBAGEM, E.TARA_KG TARA,\n"
        "       CASE WHEN E.TIPO_RODADO IN ('02', '05') THEN 2 ELSE 3 END TIPO_RODADO,\n"
        "       PR.ID_INTEGRACAO_RAVEX, PR.ID_PROPRIETARIO CODIGO_PROPRIETARIO, PR.CPF_CNPJ CNPJ_CPF,\n"
        "       E.ID_EQUIPAMENTO CODIGO_EQUIPAMENTO, E.ID_INTEGRACAO_RAVEX EQUIPAMENTOID\n" + veiculo);
}

void TF_IntegracaoMonitoramentoViagens::abrePedidoRavex() {
    for (db::Query* q : {Q_Pedido}) {
        q->close();
        q->paramByName("CODIGO_EMPRESA").setValue(vCodigoEmpresa);
        q->paramByName("SEQUENCIAL_PEDIDO").setValue(vSequencialPedido);
        q->open();
    }
    Q_ValidaClienteRavex->close();
    Q_ValidaClienteRavex->paramByName("CODIGO_CLIENTE").setValue(Q_Pedido->fieldByName("CODIGO_CLIENTE").asFloat());
    Q_ValidaClienteRavex->open();
    vCodigoCliente = Q_ValidaClienteRavex->fieldByName("CODIGO_CLIENTE").asFloat();
    vSequencialTipoCliente = Q_ValidaClienteRavex->fieldByName("SEQUENCIAL_TIPO_CLIENTE").asFloat();
}

void TF_IntegracaoMonitoramentoViagens::reabreItensPedido() {
    Q_ItemPedido->close();
    Q_ItemPedido->paramByName("CODIGO_EMPRESA").setValue(vCodigoEmpresa);
    Q_ItemPedido->paramByName("SEQUENCIAL_PEDIDO").setValue(vSequencialPedido);
    Q_ItemPedido->open();
}

void TF_IntegracaoMonitoramentoViagens::reabrePeso(const QString& codigoProduto) {
    Q_Peso->close();
    Q_Peso->paramByName("CODIGO_PRODUTO").setValue(codigoProduto);
    Q_Peso->paramByName("CODIGO_EMPRESA").setValue(vCodigoEmpresa);
    Q_Peso->paramByName("SEQUENCIAL_PEDIDO").setValue(vSequencialPedido);
    Q_Peso->open();
    Q_Peso_Alt->close();
    Q_Peso_Alt->paramByName("CODIGO_EMPRESA").setValue(vCodigoEmpresa);
    Q_Peso_Alt->paramByName("SEQUENCIAL_PEDIDO").setValue(vSequencialPedido);
    Q_Peso_Alt->open();
}

// --- Bodies ---

QString TF_IntegracaoMonitoramentoViagens::corpoPontoReferencia() const {
    db::Query* q = Q_Pedido;
    net::Json j = net::Json::object();
    j["codigo"] = str(q, "CODIGO_CLIENTE");
    j["tipoPessoa"] = "F";
    j["cnPjCpf"] = str(q, "CGC");
    j["numeroIdentificacao"] = str(q, "INSCRICAO_ESTADUAL");
    j["nome"] = str(q, "RAZAO_SOCIAL");
    j["telefone"] = digitos(texto(q, "TELEFONE"), 20).toStdString();
    j["email"] = str(q, "E_MAIL");
    j["contato"] = str(q, "CONTATO");
    j["endereco"] = (texto(q, "ENDERECO") + ", " + texto(q, "NUMERO")).toStdString();
    j["complemento"] = "";
    j["bairro"] = str(q, "BAIRRO");
    j["cep"] = digitos(texto(q, "CEP"), 10).toStdString();
    j["latitude"] = str(q, "LATITUDE");
    j["longitude"] = str(q, "LONGITUDE");
    j["grupoReferenciaId"] = str(q, "GRUPOREFERENCIAID");
    j["cidadeId"] = str(q, "ID_CIDADE_RAVEX");
    return net::jsonText(j);
}

QString TF_IntegracaoMonitoramentoViagens::corpoPedido() {
    reabrePeso("0");
    Q_Peso->last();
    net::Json j = net::Json::object();
    j["numero"] = str(Q_Pedido, "SEQUENCIAL_PEDIDO");
    j["estimativaEntrega"] = isoZ(Q_Pedido->fieldByName("DATA_ENTREGA").asDateTime());
    j["dataPedido"] = isoZ(Q_Pedido->fieldByName("DATA_EMISSAO").asDateTime());
    j["pesoBruto"] = ponto(Q_Peso, "PESO");
    j["pesoLiquido"] = ponto(Q_Peso, "PESO");
    j["valorPedido"] = ponto(Q_Peso_Alt, "VALOR_TOTAL_GERAL");
    j["observacoes"] = str(Q_Pedido, "OBSERVACAO_RAVEX");
    j["unidadeId"] = str(Q_Parametros, "ID_EMPRESA_RAVEX");
    j["pontoReferenciaId"] = str(Q_Pedido, "PONTOREFERENCIAID");
    return net::jsonText(j);
}

QString TF_IntegracaoMonitoramentoViagens::corpoItemPedido() {
    reabrePeso(texto(Q_ItemPedido, "CODIGO_PRODUTO"));
    net::Json j = net::Json::object();
    j["quantidade"] = ponto(Q_ItemPedido, "QUANTIDADE");
    j["valorUnitario"] = ponto(Q_ItemPedido, "VALOR_UNITARIO");
    j["produtoId"] = str(Q_ItemPedido, "PROD_INTEGRACAO_RAVEX");
    j["pesoBruto"] = ponto(Q_Peso, "PESO");
    j["pesoLiquido"] = ponto(Q_Peso, "PESO");
    return net::jsonText(j);
}

// --- Orders, customers and products ---

bool TF_IntegracaoMonitoramentoViagens::validarPontoReferencia(double AIdAPI, const QString& ARecurso) {
    static const CadastroRavex p{"validarPontoReferencia", "AlterarPontoReferencia", "ValidarPontoReferencia",
                                 "Alterando Ponto de Referência...", RecusaCadastro::ComoFalha, nullptr,
                                 "Atenção! Falha na Validação do Ponto de Referência - ", "", true};
    Q_UNUSED(ARecurso);
    vExistePontoReferencia = false;
    const QString cliente = texto(Q_Pedido, "CODIGO_CLIENTE");
    bool falhou = false;
    const auto r = trocaCadastroRavex(p, AIdAPI, net::Method::Get, [&] { return recursoCom(cliente); }, "{}", falhou);
    if (!r) return !falhou;
    // "data": null is Ravex not knowing the customer.
    if (!r->objeto() || !r->json.contains("data") || r->json["data"].is_null()) return true;
    const QString id = getCamposJsonString(r->texto, "id");
    executa("UPDATE KORVA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = :ID WHERE CODIGO_CLIENTE = :C",
            {{"ID", id}, {"C", vCodigoCliente}});
    vExistePontoReferencia = true;
    exibirLog("Ponto de Referência validado com sucesso...", corVerde());
    gravarLogIntegracao(p.recurso, 0, "Update de Ponto de Referência Concluído", r->texto, "{}", id, r->status, AIdAPI);
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::enviarGrupoReferencia(double AIdAPI, const QString& ARecurso) {
    static const CadastroRavex p{"enviarGrupoReferencia", "enviarGrupoReferencia", "enviarGrupoReferencia",
                                 "Enviando Tipo de Cliente...", RecusaCadastro::Aceita,
                                 "Envio de Grupo de Referência Pendente",
                                 "Atenção! Falha no Envio do Grupo de Referência - ", kVerifique, true};
    Q_UNUSED(ARecurso);
    // The type's name as the order's customer has it; its Ravex id as read before this send.
    const QString anterior = texto(Q_ValidaClienteRavex, "TIPO_CLIENTE_INTEGRACAO_RAVEX");
    net::Json j = net::Json::object();
    j["nome"] = str(Q_ValidaClienteRavex, "DESCRICAO_TIPO_CLIENTE");
    const QString corpo = net::jsonText(j);
    bool falhou = false;
    const auto r = trocaCadastroRavex(
        p, AIdAPI, net::Method::Post, [this] { return Q_ParametrosIntegracao->fieldByName("RECURSO").asString(); }, corpo,
        falhou);
    if (!r) return true;
    executa("UPDATE KORVA_FIN.TIPO_CLIENTE SET ID_INTEGRACAO_RAVEX = :ID WHERE SEQUENCIAL_TIPO_CLIENTE = :T",
            {{"ID", getCamposJsonString(r->texto, "data")}, {"T", vSequencialTipoCliente}});
    exibirLog("Tipo de Cliente enviado com sucesso...", corVerde());
    gravarLogIntegracao(p.recurso, 0, "Confirmação de Envio do Grupo de Referência Concluído", r->texto, corpo, anterior,
                        r->status, AIdAPI);
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::enviarPontoReferencia(double AIdAPI, const QString& ARecurso) {
    static const CadastroRavex p{"enviarPontoReferencia", "enviarPontoReferencia", "enviarPontoReferencia",
                                 "Enviando Ponto de Referencia...", RecusaCadastro::ComoFalha,
                                 "Envio de Ponto de Referência Pendente",
                                 "Atenção! Falha no Envio do Ponto de Referência - ", kVerifique, true};
    Q_UNUSED(ARecurso);
    const QString corpo = corpoPontoReferencia();
    bool falhou = false;
    const auto r = trocaCadastroRavex(
        p, AIdAPI, net::Method::Post, [this] { return Q_ParametrosIntegracao->fieldByName("RECURSO").asString(); }, corpo,
        falhou,
        [this] {
            if (!nulo(Q_Pedido, "ID_CIDADE_RAVEX")) return;
            exibirLog("cidadeId não encontrada, verifique se a cidade informada do cliente possui cadastro na "
                      "plataforma Ravex e envie novamente.",
                      corVermelha());
            ui::silentAbort();
        });
    const QString id = getCamposJsonString(r->texto, "data");
    executa("UPDATE KORVA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = :ID WHERE CODIGO_CLIENTE = :C",
            {{"ID", id}, {"C", vCodigoCliente}});
    exibirLog("Ponto de Referência enviado com sucesso...", corVerde());
    gravarLogIntegracao(p.recurso, 0, "Envio de Ponto de Referência Concluído", r->texto, corpo, id, r->status, AIdAPI);
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::enviarProdutos(double AIdAPI, const QString& ARecurso) {
    static const CadastroRavex p{"enviarProdutos", "enviarProdutos", "enviarProdutos", nullptr,
                                 RecusaCadastro::ComoFalha, "Envio de Produto Pendente",
                                 "Atenção! Falha no Envio do Produto - ", kVerifique, false};
    Q_UNUSED(ARecurso);
    net::Json j = net::Json::object();
    j["codigo"] = str(Q_ItemPedido, "CODIGO_PRODUTO");
    j["descricao"] = str(Q_ItemPedido, "DESCRICAO");
    j["unidade"] = str(Q_ItemPedido, "UNIDADE_MEDIDA_INDEA");
    j["pesoLiquido"] = str(Q_ItemPedido, "PESO_LIQUIDO");
    j["pesoBruto"] = str(Q_ItemPedido, "PESO_BRUTO");
    const QString corpo = net::jsonText(j);
    bool falhou = false;
    const auto r = trocaCadastroRavex(
        p, AIdAPI, net::Method::Post, [this] { return Q_ParametrosIntegracao->fieldByName("RECURSO").asString(); }, corpo,
        falhou, {}, "Enviando Produto: " + numero(vSequencialProduto));
    if (!r) return false;
    executa("UPDATE KORVA_VEN.PRODUTO SET ID_INTEGRACAO_RAVEX = :ID WHERE SEQUENCIAL_PRODUTO = :P",
            {{"ID", getCamposJsonString(r->texto, "data")}, {"P", vSequencialProduto}});
    exibirLog("Produto: " + numero(vSequencialProduto) + " enviado com sucesso!", corVerde());
    gravarLogIntegracao(p.recurso, 0, "Envio de Produto Concluído", r->texto, corpo, numero(vSequencialProduto),
                        r->status, AIdAPI);
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::enviarPedido(double AIdAPI, const QString& ARecurso) {
    static const CadastroRavex p{"enviarPedido", "enviarPedido", "enviarPedido", "Enviando Pedido",
                                 RecusaCadastro::ComoFalha, "Envio de Pedido Pendente",
                                 "Atenção! Falha no Envio do Pedido - ", ", verique no console de integração", false};
    Q_UNUSED(ARecurso);
    const QString corpo = corpoPedido();
    bool falhou = false;
    const auto r = trocaCadastroRavex(
        p, AIdAPI, net::Method::Post, [this] { return Q_ParametrosIntegracao->fieldByName("RECURSO").asString(); }, corpo,
        falhou);
    if (!r) return false;
    const QString id = getCamposJsonString(r->texto, "data");
    executa("UPDATE KORVA_VEN.PEDIDO SET ID_INTEGRACAO_RAVEX = :ID WHERE SEQUENCIAL_PEDIDO = :P",
            {{"ID", id}, {"P", vSequencialPedido}});
    gravarLogIntegracao(p.recurso, 0, "Confirmação de Envio do Pedido Concluído", r->texto, corpo, id, r->status, AIdAPI);
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::enviarItensPedido(double AIdAPI, const QString& ARecurso) {
    static const CadastroRavex p{"enviarItensPedido", "enviarItensPedido", "enviarItensPedido", nullptr,
                                 RecusaCadastro::Falso, "Envio de Itens do Pedido Pendente",
                                 "Atenção! Falha no Envio de Itens do Pedido - ", kVerifique, false};
    Q_UNUSED(ARecurso);
    const QString pedido = texto(Q_ItemPedido, "PED_INTEGRACAO_RAVEX");
    const QString corpo = corpoItemPedido();
    bool falhou = false;
    const auto r = trocaCadastroRavex(p, AIdAPI, net::Method::Post,
                                      [&] { return recursoSubstituindo(":id_pedido", pedido); }, corpo, falhou, {},
                                      "Enviando Item: " + numero(vSequencialItemPedido));
    if (!r) return false;
    executa("UPDATE KORVA_VEN.ITEM_PEDIDO SET ID_INTEGRACAO_RAVEX = :ID WHERE SEQUENCIAL_ITEM_PEDIDO = :I",
            {{"ID", getCamposJsonString(r->texto, "data")}, {"I", vSequencialItemPedido}});
    exibirLog("Itens do Pedido: " + numero(vSequencialItemPedido) + " enviado com sucesso...", corVerde());
    gravarLogIntegracao(p.recurso, 0, "Confirmação de Envio de Itens do Pedido Concluído", r->texto, corpo,
                        numero(vSequencialItemPedido), r->status, AIdAPI);
    return true;
}

// --- Fleet ---

bool TF_IntegracaoMonitoramentoViagens::localizarTransportadora(double AIdAPI, const QString& ARecurso) {
    static const CadastroRavex p{"localizarTransportadora", "localizarTransportadora", "localizarTransportadora",
                                 "Localizando Transportadora...", RecusaCadastro::Aceita,
                                 "Consulta de Transportadora Pendente",
                                 "Atenção! Falha na Consulta da Transportadora - ", kVerifique, true};
    Q_UNUSED(ARecurso);
    const QString documento = texto(Q_TipoVeiculo, "CNPJ_CPF");
    bool falhou = false;
    const auto r = trocaCadastroRavex(p, AIdAPI, net::Method::Get, [&] { return recursoCom(documento); }, "{}", falhou);
    if (!r) {
        vExisteTransportadora = false;
        return true;
    }
    vExisteTransportadora = true;
    const QString id = getCamposJsonString(r->texto, "id");
    executa("UPDATE KORVA_FRO.PROPRIETARIO SET ID_INTEGRACAO_RAVEX = :ID WHERE ID_PROPRIETARIO = :P",
            {{"ID", id}, {"P", Q_Veiculo->fieldByName("CODIGO_PROPRIETARIO").asFloat()}});
    exibirLog("Atualização Transportadora enviado com sucesso...", corVerde());
    gravarLogIntegracao(p.recurso, 0, id, r->texto, "{}", texto(Q_Veiculo, "CODIGO_PROPRIETARIO"), r->status, AIdAPI);
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::enviarTipoVeiculo(double AIdAPI, const QString& ARecurso) {
    static const CadastroRavex p{"enviarTipoVeiculo", "enviarTipoVeiculo", "enviarTipoVeiculo",
                                 "Enviando Tipo Veículo...", RecusaCadastro::ComoFalha, "Envio de Tipo Veículo Pendente",
                                 "Atenção! Falha no Envio do Tipo Veículo - ", kVerifique, true};
    Q_UNUSED(ARecurso);
    db::Query* q = Q_TipoVeiculo;
    // Ravex names the fleet type after the owner and reads its capacities as the columns are named.
    net::Json j = net::Json::object();
    j["nome"] = str(q, "NOME");
    j["peso"] = str(q, "PESO");
    j["cubagem"] = str(q, "CUBAGEM");
    j["tara"] = str(q, "TARA");
    j["descricao"] = "";
    j["ehCavalo"] = false;
    const QString corpo = net::jsonText(j);
    bool falhou = false;
    const auto r = trocaCadastroRavex(
        p, AIdAPI, net::Method::Post, [this] { return Q_ParametrosIntegracao->fieldByName("RECURSO").asString(); }, corpo,
        falhou);
    executa("UPDATE KORVA_FRO.TIPO_FROTA SET ID_INTEGRACAO_RAVEX = :ID WHERE CODIGO_TIPO = :T",
            {{"ID", getCamposJsonString(r->texto, "data")}, {"T", texto(q, "CODIGO_TIPO")}});
    exibirLog("Tipo Veículo enviado com sucesso...", corVerde());
    gravarLogIntegracao(p.recurso, 0, "Envio de Tipo Veículo Concluído", r->texto, corpo, texto(q, "CODIGO_TIPO"),
                        r->status, AIdAPI);
    return true;
}

// The vehicle's Ravex id kept, then the green line and the log row.
bool TF_IntegracaoMonitoramentoViagens::gravaVeiculoRavex(const char* recurso, const RespostaRest& r,
                                                          const QString& corpo, double idApi) {
    const QString id = getCamposJsonString(r.texto, "data");
    executa("UPDATE KORVA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = :ID WHERE ID_EQUIPAMENTO = :E",
            {{"ID", id}, {"E", Q_Veiculo->fieldByName("CODIGO_EQUIPAMENTO").asFloat()}});
    exibirLog("Veículo enviado com sucesso...", corVerde());
    gravarLogIntegracao(recurso, 0, id, r.texto, corpo, texto(Q_Veiculo, "CODIGO_EQUIPAMENTO"), r.status, idApi);
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::enviarVeiculoRavex(double AIdAPI, const QString& ARecurso) {
    static const CadastroRavex p{"enviarVeiculo", "enviarVeiculo", "enviarVeiculo", "Enviando Veículo",
                                 RecusaCadastro::ComoFalha, "Envio de Veículo Pendente",
                                 "Atenção! Falha no Envio do Veículo - ", kVerifique, true};
    Q_UNUSED(ARecurso);
    db::Query* q = Q_Veiculo;
    net::Json j = net::Json::object();
    j["transportadoraId"] = str(q, "TRANSPORTADORID");
    j["tipoVeiculoId"] = str(q, "TIPOVEICULOID");
    j["frota"] = str(q, "FROTA");
    j["placa"] = str(q, "PLACA");
    j["peso"] = ponto(q, "PESO");
    j["cubagem"] = str(q, "CUBAGEM");
    j["tara"] = ponto(q, "TARA");
    j["eixos"] = str(q, "TIPO_RODADO");
    j["spot"] = false;
    j["estrangeiro"] = false;
    const QString corpo = net::jsonText(j);
    bool falhou = false;
    const auto r = trocaCadastroRavex(
        p, AIdAPI, net::Method::Post, [this] { return Q_ParametrosIntegracao->fieldByName("RECURSO").asString(); }, corpo,
        falhou);
    return gravaVeiculoRavex(p.recurso, *r, corpo, AIdAPI);
}

bool TF_IntegracaoMonitoramentoViagens::alterarVeiculoRavex(double AIdAPI, const QString& ARecurso) {
    static const CadastroRavex p{"alterarVeiculo", "alterarVeiculo", "enviarPontoReferencia",
                                 "Enviando Atualização Veículo...", RecusaCadastro::ComoFalha,
                                 "Atualização de Veículo Pendente", "Atenção! Falha na Atualização do Veículo - ",
                                 kVerifique, true};
    Q_UNUSED(ARecurso);
    db::Query* q = Q_Veiculo;
    net::Json j = net::Json::object();
    j["tipoVeiculoId"] = str(q, "TIPOVEICULOID");
    j["frota"] = str(q, "FROTA");
    j["peso"] = str(q, "PESO");
    j["cubagem"] = str(q, "CUBAGEM");
    j["tara"] = str(q, "TARA");
    j["spot"] = true;
    const QString corpo = net::jsonText(j);
    const QString veiculo = texto(q, "ID_INTEGRACAO_RAVEX");
    bool falhou = false;
    const auto r = trocaCadastroRavex(p, AIdAPI, net::Method::Put, [&] { return recursoCom(veiculo); }, corpo, falhou);
    return gravaVeiculoRavex(p.recurso, *r, corpo, AIdAPI);
}

// --- State and city look-ups ---

// The state or the city of the order's place at Ravex. Never raises: a failure answers false and sets vErro.
bool TF_IntegracaoMonitoramentoViagens::buscaLocalidadeRavex(bool estado, const QString& ARecurso, double AIdAPI) {
    const QString nome = estado ? "ObterEstado" : "obterCidade";
    if (estado) exibirLog("Buscando Estado...", corPreta());
    Q_ParametrosIntegracao->close();
    Q_ParametrosIntegracao->paramByName("NOME_RECURSO").setValue(ARecurso);
    Q_ParametrosIntegracao->paramByName("ID_INTEGRACAO_API").setValue(AIdAPI);
    Q_ParametrosIntegracao->open();
    auto configuracao = [&](const QString& identificador, const QString& linha) {
        vStatusCode = 999;
        vRecurso = nome;
        vJsonEnvio.clear();
        vIdentificador = identificador;
        exibirLog(linha, corVermelha());
        vErro = true;
    };
    if (Q_ParametrosIntegracao->isEmpty() || nulo(Q_ParametrosIntegracao, "USUARIO") ||
        nulo(Q_ParametrosIntegracao, "SENHA"))
        configuracao("Autenticação Pendente", "Atenção, recurso login não parametrizado no Console de Integração");
    if (Q_ParametrosIntegracao->fieldByName("NOME_RECURSO").asString() != ARecurso.toUpper())
        configuracao("Recurso Pendente", "Atenção, recurso " + ARecurso + " não parametrizado na API " + numero(AIdAPI) +
                                             ", verifique no console de Integração.");
    if (vErro) return false;
    if (!estado) exibirLog("Buscando Cidade...", corPreta());
    QString url = Q_ParametrosIntegracao->fieldByName("RECURSO").asString();
    if (estado) {
        url.replace(":sigla", codificado(texto(Q_Pedido, "UF")));
        url.replace(":pais", codificado("Brasil"));
    } else {
        url.replace(":estadoId", codificado(texto(Q_Pedido, "ID_UF_RAVEX")));
        url.replace(":nome", codificado(texto(Q_Pedido, "CIDADE")));
    }
    const QString corpo = "{}";
    RespostaRest r;
    try {
        r = enviaRest(net::Method::Get, url, corpo, false);
        if (r.status == 200 && getCamposJsonString(r.texto, "success") == "true") {
            vStatusCode = 200;
            const QString id = getCamposJsonString(r.texto, "id");
            const char* coluna = estado ? "ID_UF_RAVEX" : "ID_CIDADE_RAVEX";
            // On the delivery place when its state is the order's, else on the customer.
            if (texto(Q_Pedido, "IDENTIFICAUF") == "localEntrega" && !nulo(Q_Pedido, "SEQUENCIAL_LOCAL_ENTREGA"))
                executa(QString("UPDATE KORVA_VEN.LOCAL_ENTREGA SET %1 = :ID WHERE SEQUENCIAL_LOCAL_ENTREGA = :L").arg(coluna),
                        {{"ID", id}, {"L", Q_Pedido->fieldByName("SEQUENCIAL_LOCAL_ENTREGA").asFloat()}});
            else
                executa(QString("UPDATE KORVA_FIN.CLIENTE SET %1 = :ID WHERE CODIGO_CLIENTE = :C").arg(coluna),
                        {{"ID", id}, {"C", Q_Pedido->fieldByName("CODIGO_CLIENTE").asFloat()}});
            exibirLog(estado ? "Estado encontrado com sucesso..." : "Cidade encontrado com sucesso...", corVerde());
            gravarLogIntegracao(ARecurso, 0, estado ? "ObterEstado" : "ObterCidade", r.texto, corpo,
                                numero(vSequencialPedido), r.status, AIdAPI);
        } else {
            exibirLog(estado ? "Estado não encontrada" : "Cidade não encontrada", corDestaque());
        }
        return true;
    } catch (const std::exception&) {
        vStatusCode = r.status;
        vRecurso = nome;
        vJsonEnvio = corpo;
        vIdentificador = "Localiza " + QString(estado ? "ObterEstado" : "ObterCidade") + " Pendente";
        exibirLog((estado ? "Atenção! Falha no ObterEstado - " : "Atenção! Falha no ObterCidade - ") + r.texto +
                      kVerifique,
                  corVermelha());
        vErro = true;
        return false;
    }
}

bool TF_IntegracaoMonitoramentoViagens::ObterEstado(const QString& ARecurso, double AIdAPI) {
    return buscaLocalidadeRavex(true, ARecurso, AIdAPI);
}

bool TF_IntegracaoMonitoramentoViagens::ObterCidade(const QString& ARecurso, double AIdAPI) {
    return buscaLocalidadeRavex(false, ARecurso, AIdAPI);
}

// --- The runs ---

void TF_IntegracaoMonitoramentoViagens::OperacaoEnviaPedido(const QString& layout, double idApi) {
    if (!ValidaParametrizacao(layout, idApi)) return;
    if (!Autenticacao(idApi, "Authenticate")) return;
    db::Query pedidos;
    pedidos.setSql("SELECT SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO\n"
                   " WHERE SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)\n"
                   " ORDER BY SEQUENCIAL_PEDIDO");
    pedidos.open();
    QList<double> lista;
    for (; !pedidos.eof(); pedidos.next()) lista << pedidos.field(0).asFloat();
    for (double pedido : lista) {
        vSequencialPedido = pedido;
        exibirLog("Integrando Pedido " + numero(pedido) + "...", corPreta());
        openQuerys("EnviaPedidoRavex");
        if (nulo(Q_ValidaClienteRavex, "TIPO_CLIENTE_INTEGRACAO_RAVEX") &&
            !enviarGrupoReferencia(idApi, "enviarGrupoReferencia"))
            return;
        openQuerys("EnviaPedidoRavex");
        if (nulo(Q_Pedido, "ID_CIDADE_RAVEX")) {
            if (nulo(Q_Pedido, "ID_UF_RAVEX")) {
                if (!ObterEstado("obterEstado", idApi)) return;
                // The city is searched with the state id just stored.
                openQuerys("EnviaPedidoRavex");
            }
            if (!ObterCidade("obterCidade", idApi)) return;
        } else {
            exibirLog("Cidade e Estado já parametrizados...", corPreta());
        }
        if (nulo(Q_ValidaClienteRavex, "CLIENTE_INTEGRACAO_RAVEX")) {
            openQuerys("EnviaPedidoRavex");
            if (!validarPontoReferencia(idApi, "validarPontoReferencia")) return;
            if (!vExistePontoReferencia && !enviarPontoReferencia(idApi, "enviarPontoReferencia")) return;
        }
        reabreItensPedido();
        for (Q_ItemPedido->first(); !Q_ItemPedido->eof(); Q_ItemPedido->next()) {
            vSequencialProduto = Q_ItemPedido->fieldByName("SEQUENCIAL_PRODUTO").asFloat();
            if (nulo(Q_ItemPedido, "PROD_INTEGRACAO_RAVEX") && !enviarProdutos(idApi, "enviarProdutos")) return;
        }
        openQuerys("EnviaPedidoRavex");
        if (nulo(Q_Pedido, "PED_INTEGRACAO_RAVEX") && !enviarPedido(idApi, "enviarPedido")) return;
        reabreItensPedido();
        int percorridos = 0;
        const int total = int(Q_ItemPedido->fieldByName("TOTAL_REGISTRO").asInteger());
        for (Q_ItemPedido->first(); !Q_ItemPedido->eof(); Q_ItemPedido->next(), ++percorridos) {
            vSequencialItemPedido = Q_ItemPedido->fieldByName("SEQUENCIAL_ITEM_PEDIDO").asFloat();
            if (nulo(Q_ItemPedido, "ITEM_INTEGRACAO_RAVEX") && !enviarItensPedido(idApi, "enviarItensPedido")) return;
        }
        if (percorridos == total) {
            marcaPedidoIntegrado();
            exibirLog("Pedido " + numero(pedido) + " integrado com sucesso...", corVerde());
        }
        exibirLog("....................................", corPreta());
    }
}

// The order's integration row marked 'E', or one inserted so.
void TF_IntegracaoMonitoramentoViagens::marcaPedidoIntegrado() {
    Q_PedidoIntegracao->close();
    Q_PedidoIntegracao->paramByName("SEQUENCIAL_PEDIDO").setValue(vSequencialPedido);
    Q_PedidoIntegracao->open();
    if (!Q_PedidoIntegracao->isEmpty()) {
        if (texto(Q_PedidoIntegracao, "SITUACAO_INTEGRACAO") != "E")
            executa("UPDATE KORVA_VEN.PEDIDO_INTEGRACAO SET SITUACAO_INTEGRACAO = 'E' WHERE ID_PEDIDO_INTEGRACAO = :ID",
                    {{"ID", Q_PedidoIntegracao->fieldByName("ID_PEDIDO_INTEGRACAO").asFloat()}});
        return;
    }
    executa("INSERT INTO KORVA_VEN.PEDIDO_INTEGRACAO (ID_PEDIDO_INTEGRACAO, SEQUENCIAL_PEDIDO, SITUACAO_PEDIDO,\n"
            "       SITUACAO_INTEGRACAO, NOME_ARQUIVO) VALUES (:ID, :P, 'F', 'E', 'API')",
            {{"ID", Sequence("korva_ven.sq_pedido_integracao")}, {"P", vSequencialPedido}});
}

void TF_IntegracaoMonitoramentoViagens::OperacaoEnviaCarga(const QString& layout, double idApi) {
    if (!ValidaParametrizacao(layout, idApi)) return;
    if (!Autenticacao(idApi, "Authenticate")) return;
    auto reabre = [this](db::Query* q) {
        q->close();
        q->paramByName("CODIGO_EQUIPAMENTO").setValue(vCodigoEquipamento);
        q->open();
    };
    reabre(Q_TipoVeiculo);
    if (nulo(Q_TipoVeiculo, "TIPOVEICULOID") && !enviarTipoVeiculo(idApi, "enviarTipoVeiculo")) return;
    reabre(Q_Veiculo);
    vExisteTransportadora = false;
    if (!Q_Veiculo->fieldByName("CNPJ_CPF").isNull()) {
        if (!localizarTransportadora(idApi, "localizarTransportadora")) return;
        if (!vExisteTransportadora) exibirLog("Transportadora não localizada", corDestaque());
    }
    if (!vExisteTransportadora && nulo(Q_Veiculo, "EQUIPAMENTOID")) enviarVeiculoRavex(idApi, "enviarVeiculo");
}

void TF_IntegracaoMonitoramentoViagens::btnEnviaCargaClick() {
    executaAcao("Envia Carga", [this] { OperacaoEnviaCarga(layout_, vIdApi); }, true);
}

void TF_IntegracaoMonitoramentoViagens::btnEnviaPedidosClick() {
    executaAcao("Envia Pedido", [this] { OperacaoEnviaPedido(layout_, vIdApi); }, false);
}
