#include "logistics/integrations/viagem_sivira.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QXmlStreamWriter>
#include <map>
#include <stdexcept>

#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/net/soap.h"

namespace {

// --- Records as the service declares them ---

enum class Tipo { Texto, Inteiro, Logico, Decimal, Data, Lista };
// opt: written only once assigned; nil: may go without a value (an integer then goes as 0); req: always.
enum class Ocorrencia { Opt, Nil, Req };

struct Campo {
    const char* nome;
    Tipo tipo;
    Ocorrencia ocorrencia;
};

using T = Tipo;
using O = Ocorrencia;

const std::vector<Campo>& camposViagem() {
    static const std::vector<Campo> c = {
        {"Identificador", T::Texto, O::Opt}, {"EstimativaInicio", T::Data, O::Req}, {"EstimativaFim", T::Data, O::Req},
        {"IdCliente", T::Inteiro, O::Nil}, {"IdEmbarcador", T::Inteiro, O::Nil}, {"IdUnidade", T::Inteiro, O::Nil},
        {"CNPJUnidade", T::Texto, O::Opt}, {"IdCooperativa", T::Inteiro, O::Nil},
        {"IdTransportadora", T::Inteiro, O::Nil}, {"CodigoOrigem", T::Texto, O::Opt}, {"Origem", T::Texto, O::Opt},
        {"CodigoDestino", T::Texto, O::Opt}, {"Destino", T::Texto, O::Opt}, {"TemperaturaMinima", T::Inteiro, O::Nil},
        {"TemperaturaMaxima", T::Inteiro, O::Nil}, {"Produto", T::Texto, O::Opt}, {"Observacoes", T::Texto, O::Opt},
        {"Motorista", T::Texto, O::Opt}, {"Placa", T::Texto, O::Opt}, {"FoneMotorista", T::Texto, O::Opt},
        {"Tipo", T::Texto, O::Opt}, {"Peso", T::Decimal, O::Nil}, {"Valor", T::Decimal, O::Nil},
        {"Cubagem", T::Decimal, O::Nil}, {"ViagemPrioritaria", T::Inteiro, O::Req}, {"Entregas", T::Lista, O::Opt},
        {"NumeroOrdemCarregamento", T::Texto, O::Opt}, {"QtdCaixas", T::Inteiro, O::Req},
        {"PossuiOrdemEspecial", T::Logico, O::Req}, {"InicioCarregamento", T::Data, O::Nil},
        {"FimCarregamento", T::Data, O::Nil}, {"InicioPreFrio", T::Data, O::Nil}};
    return c;
}

const std::vector<Campo>& camposEntrega() {
    static const std::vector<Campo> c = {
        {"Sequencia", T::Inteiro, O::Req}, {"Codigo", T::Texto, O::Opt}, {"Referencia", T::Texto, O::Opt},
        {"Latitude", T::Decimal, O::Nil}, {"Longitude", T::Decimal, O::Nil}, {"EstimativaInicio", T::Data, O::Req},
        {"EstimativaFim", T::Data, O::Req}, {"Peso", T::Decimal, O::Nil}, {"Cubagem", T::Decimal, O::Nil},
        {"Valor", T::Decimal, O::Nil}, {"Endereco", T::Texto, O::Opt}, {"Bairro", T::Texto, O::Opt},
        {"Cidade", T::Texto, O::Opt}, {"TipoCliente", T::Texto, O::Opt}, {"NotasFiscais", T::Lista, O::Opt},
        {"QtdCaixas", T::Inteiro, O::Req}, {"TempoEntrega", T::Inteiro, O::Nil}, {"IniRecebManha", T::Texto, O::Opt},
        {"FimRecebManha", T::Texto, O::Opt}, {"IniRecebTarde", T::Texto, O::Opt}, {"FimRecebTarde", T::Texto, O::Opt}};
    return c;
}

const std::vector<Campo>& camposNotaFiscal() {
    static const std::vector<Campo> c = [] {
        std::vector<Campo> v = {{"Sequencia", T::Inteiro, O::Req}, {"Numero", T::Texto, O::Opt},
                                {"Serie", T::Inteiro, O::Nil}, {"TipoOperacao", T::Texto, O::Opt},
                                {"Referencia", T::Texto, O::Opt}, {"EstimativaInicio", T::Data, O::Req},
                                {"EstimativaFim", T::Data, O::Req}, {"Peso", T::Decimal, O::Nil},
                                {"PesoLiquido", T::Decimal, O::Nil}, {"Cubagem", T::Decimal, O::Nil},
                                {"Valor", T::Decimal, O::Nil}};
        for (const char* n : {"Observacoes", "CodigoVendedor", "CodigoPromotor", "CodigoSupervisor", "CodigoGerente",
                              "IdVendedor", "NomeVendedor", "FoneVendedor", "EmailVendedor", "NomeSupervisor",
                              "FoneSupervisor", "EmailSupervisor", "IdPromotor", "NomePromotor", "FonePromotor",
                              "EmailPromotor", "IdGerente", "NomeGerente", "FoneGerente", "EmailGerente"})
            v.push_back({n, T::Texto, O::Opt});
        for (const Campo& k : std::initializer_list<Campo>{
                 {"Itens", T::Lista, O::Opt}, {"DivisaoEmpresarial", T::Inteiro, O::Nil},
                 {"NumeroOrdem", T::Texto, O::Opt}, {"QtdCaixas", T::Inteiro, O::Req},
                 {"OrdemEspecial", T::Logico, O::Req}, {"NumeroPedido", T::Inteiro, O::Nil}})
            v.push_back(k);
        return v;
    }();
    return c;
}

const std::vector<Campo>& camposItem() {
    static const std::vector<Campo> c = {
        {"Sequencia", T::Inteiro, O::Req}, {"Codigo", T::Texto, O::Opt}, {"Descricao", T::Texto, O::Opt},
        {"Unidade", T::Texto, O::Opt}, {"Quantidade", T::Decimal, O::Req}, {"ValorUnitario", T::Decimal, O::Req},
        {"PesoUnitario", T::Decimal, O::Req}, {"PesoTotalBruto", T::Decimal, O::Req},
        {"PesoTotalLiquido", T::Decimal, O::Req}, {"PesoLiquidoUnitario", T::Decimal, O::Req},
        {"CubagemUnitaria", T::Decimal, O::Req}, {"Lote", T::Texto, O::Opt}, {"ValidoAte", T::Data, O::Nil},
        {"FabricadoEm", T::Data, O::Nil}, {"DiasValidade", T::Inteiro, O::Req}};
    return c;
}

const std::vector<Campo>& camposRetorno() {
    static const std::vector<Campo> c = {
        {"Id", T::Inteiro, O::Req}, {"Mensagem", T::Texto, O::Opt}, {"Identificador", T::Texto, O::Opt}};
    return c;
}

// One record: the fields the program assigned, and the entries of its lists.
struct Registro {
    QString tipo;
    const std::vector<Campo>* campos;
    std::map<QString, QVariant> valores;
    std::map<QString, std::vector<Registro>> listas;
    void set(const QString& nome, const QVariant& v) { valores[nome] = v; }
};

// Decimals with a point whatever the regional settings, no grouping, every digit the value holds.
QString decimal(double v) { return QString::number(v, 'f', QLocale::FloatingPointShortest); }
// One decimal place, as the delivery and trip sums are rounded: half away from zero on the sum's decimal
// value (2106.45 + 379.2 is 2485.65, a tie, though the binary sum falls just below it).
double umaCasa(double v) { return db::roundedDecimalText(v, 1).toDouble(); }

QString valorFio(const Campo& c, const QVariant& v) {
    switch (c.tipo) {
        case T::Texto: return v.toString();
        case T::Inteiro: return QString::number(v.toLongLong());
        case T::Logico: return v.toBool() ? "true" : "false";
        case T::Decimal: return decimal(v.toDouble());
        // The plant's local time as read, marked with Z without converting it.
        case T::Data: return v.toDateTime().toString("yyyy-MM-ddTHH:mm:ss.zzz") + "Z";
        case T::Lista: return {};
    }
    return {};
}


// The record on the wire: fields in the service's order, "opt" ones only when assigned.
net::SoapElement fio(const QString& ns, const QString& nome, const Registro& r) {
    net::SoapElement e = net::SoapElement::structure(ns, nome);
    for (const Campo& c : *r.campos) {
        if (c.tipo == T::Lista) {
            const auto l = r.listas.find(c.nome);
            if (l == r.listas.end()) continue;
            net::SoapElement lista = net::SoapElement::structure(ns, c.nome);
            for (const Registro& entrada : l->second) lista.add(fio(ns, entrada.tipo, entrada));
            e.add(lista);
            continue;
        }
        const auto v = r.valores.find(c.nome);
        if (v != r.valores.end() && !v->second.isNull()) {
            e.add(net::SoapElement::value(ns, c.nome, valorFio(c, v->second)));
        } else if (c.ocorrencia == O::Req || (c.ocorrencia == O::Nil && c.tipo == T::Inteiro)) {
            if (c.tipo == T::Inteiro) e.add(net::SoapElement::value(ns, c.nome, "0"));
            if (c.tipo == T::Logico) e.add(net::SoapElement::value(ns, c.nome, "false"));
            if (c.tipo == T::Decimal) e.add(net::SoapElement::value(ns, c.nome, "0"));
            if (c.tipo == T::Data) e.add(net::SoapElement::value(ns, c.nome, "1899-12-30T00:00:00.000Z"));
        }
    }
    return e;
}

// --- The copies kept on the load ---

void copia(QXmlStreamWriter& w, const QString& nome, const Registro& r) {
    w.writeStartElement(nome);
    for (const Campo& c : *r.campos) {
        if (c.tipo == T::Lista) {
            w.writeStartElement(c.nome);
            const auto l = r.listas.find(c.nome);
            if (l != r.listas.end())
                for (const Registro& entrada : l->second) copia(w, entrada.tipo, entrada);
            w.writeEndElement();
            continue;
        }
        const auto v = r.valores.find(c.nome);
        const bool tem = v != r.valores.end() && !v->second.isNull();
        QString texto;
        switch (c.tipo) {
            case T::Texto: texto = tem ? v->second.toString() : QString(); break;
            case T::Inteiro: texto = QString::number(tem ? v->second.toLongLong() : 0); break;
            case T::Logico: texto = tem && v->second.toBool() ? "True" : "False"; break;
            case T::Decimal: texto = tem ? QString::number(v->second.toDouble(), 'g', 15) : QString(); break;
            case T::Data: {
                if (!tem) break;
                const QDateTime lida = v->second.toDateTime();
                texto = QDateTime(lida.date(), lida.time(), QTimeZone::utc()).toLocalTime().toString("yyyy-MM-dd HH:mm:ss");
                break;
            }
            case T::Lista: break;
        }
        w.writeTextElement(c.nome, texto);
    }
    w.writeEndElement();
}

const char* const kEnvelope = "http://schemas.xmlsoap.org/soap/envelope/";

QString gerarXMLViagem(const Registro& r, const QString& usuario, const QString& url, bool envio,
                       const QString& operacao) {
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument("1.0");
    w.writeNamespace(kEnvelope, "soap");
    w.writeNamespace("http://www.w3.org/2001/XMLSchema", "xsd");
    w.writeNamespace("http://www.w3.org/2001/XMLSchema-instance", "xsi");
    w.writeStartElement(kEnvelope, "Envelope");
    w.writeStartElement(kEnvelope, "Body");
    w.writeDefaultNamespace(url);
    const QString elemento = envio ? operacao : operacao + "Response";
    w.writeStartElement(url, elemento);
    if (envio) {
        w.writeTextElement(url, "Login", usuario);
        // The password is never kept.
        w.writeEmptyElement(url, "Senha");
    }
    copia(w, envio ? r.tipo : elemento, r);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out.replace("<?xml version=\"1.0\"?>", "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
}

// --- Parameters and the load ---

struct Parametros {
    bool ativo = false;
    QString url, usuario, senha, cancelamento;
    QVariant temperaturaMinima, temperaturaMaxima, tipo;
};

Parametros parametros(int empresa) {
    db::Query q;
    q.setSql("SELECT UTILIZA_MONITORAMENTO_VIAGEM, LAYOUT_INTEGRACAO, WEB_SERVICE_URL, WEB_SERVICE_USUARIO,\n"
             "       WEB_SERVICE_SENHA, CODIGO_CANCELAMENTO, TEMPERATURA_MINIMA, TEMPERATURA_MAXIMA, TIPO_MONITORAMENTO\n"
             "  FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E");
    q.paramByName("E").setValue(empresa);
    q.open();
    Parametros p;
    if (q.isEmpty()) return p;
    p.ativo = q.fieldByName("UTILIZA_MONITORAMENTO_VIAGEM").asInteger() == 1 &&
              q.fieldByName("LAYOUT_INTEGRACAO").asString() == "R";
    p.url = q.fieldByName("WEB_SERVICE_URL").asString().trimmed();
    p.usuario = q.fieldByName("WEB_SERVICE_USUARIO").asString();
    p.senha = q.fieldByName("WEB_SERVICE_SENHA").asString();
    p.cancelamento = q.fieldByName("CODIGO_CANCELAMENTO").asString();
    p.temperaturaMinima = q.fieldByName("TEMPERATURA_MINIMA").value();
    p.temperaturaMaxima = q.fieldByName("TEMPERATURA_MAXIMA").value();
    p.tipo = q.fieldByName("TIPO_MONITORAMENTO").value();
    return p;
}

// The service's own namespace, which every element of the calls carries; a setting of this client.
QString espaco() { return korva::setting("ravex/namespace").toString().trimmed(); }

// Empty when the parameters allow a call; else the message.
QString faltaParametro(const Parametros& p) {
    if (p.url.isEmpty()) return "URL do webservice não está parametrizado!";
    if (p.usuario.isEmpty()) return "O Usuário do webservice não está parametrizado!";
    if (p.senha.isEmpty()) return "A Senha do webservice não está parametrizado!";
    // Without it the service would receive elements it does not know and answer nothing useful.
    if (espaco().isEmpty()) return "O namespace do serviço Ravex não está configurado (ravex/namespace)!";
    return {};
}

// The loads a load stands for: itself unless it is split, and its trans-shipment loads.
const char* const kConjunto =
    "(SELECT R0.SEQUENCIAL_ROMANEIO FROM KORVA_VEN.ROMANEIO R0\n"
    "   WHERE R0.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NVL(R0.POSSUI_ROMANEIO_TRANSBORDO, 0) = 0\n"
    "  UNION SELECT R1.SEQUENCIAL_ROMANEIO FROM KORVA_VEN.ROMANEIO R1\n"
    "   WHERE R1.SEQUENCIAL_ROMANEIO_MESTRE = :ROMANEIO AND NVL(R1.TRANSBORDO, 0) = 1)";

QVariant campo(db::Query& q, const char* nome) { return q.fieldByName(nome).value(); }

// The product lines of an invoice, each with the lot summary of its product over the invoice's order: the
// earliest production and expiry dates, the lot weights, the lots' tares and the gross weight shipped.
std::vector<Registro> itensDaNota(double nota, const QVariant& pedido) {
    db::Query q;
    q.setSql("SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO, U.DESCRICAO UNIDADE, I.QUANTIDADE, I.PRECO_UNITARIO, I.PESO,\n"
             "       LT.FABRICACAO, LT.VALIDADE, NVL(LT.PESO_LOTES, 0) PESO_LOTES, NVL(LT.PESO_EMBARCADO, 0) PESO_EMBARCADO,\n"
             "       NVL(LT.TARA_LOTES, LT.TARA_EMBALAGENS) TARA\n"
             "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I\n"
             "  JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
             "  LEFT JOIN KORVA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = NVL(I.UNIDADE, PR.UNIDADE_MEDIDA)\n"
             "  LEFT JOIN (SELECT IP.SEQUENCIAL_PRODUTO, MIN(L.DATA_PRODUCAO) FABRICACAO, MIN(L.DATA_VALIDADE) VALIDADE,\n"
             "                    SUM(IPL.PESO) PESO_LOTES,\n"
             "                    SUM(CASE WHEN IP.MODO_EMBARQUE = 'B' THEN IP.QUANTIDADE_PESO_BRUTO\n"
             "                             ELSE (NVL(IP.PESO, 0) + CASE WHEN NVL(P.TIPO_CLASSIFICACAO, ' ') = 'CCO' THEN 0\n"
             "                                   ELSE NVL(P.EMBALAGEM_INDIVIDUAL, 0) * NVL(P.QUANTIDADE_EMBALAGEM, 0)\n"
             "                                        + NVL(E.PESO, 0) + NVL(P.TARA_PRODUCAO, 0) END)\n"
             "                                  * IP.QUANTIDADE_FATURAR END) PESO_EMBARCADO,\n"
             "                    SUM(L.TARA_TOTAL) TARA_LOTES,\n"
             "                    SUM(NVL(L.QUANTIDADE, 0) * NVL(P.EMBALAGEM_INDIVIDUAL, 0) + NVL(E.PESO, 0)\n"
             "                        + NVL(P.EMBALAGEM_COLETIVA, 0)) TARA_EMBALAGENS\n"
             "               FROM KORVA_VEN.ITEM_PEDIDO IP\n"
             "               JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
             "               LEFT JOIN KORVA_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO\n"
             "               LEFT JOIN KORVA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = IPL.ID_LOTE_ENTRADA\n"
             "               LEFT JOIN KORVA_VEN.EMBALAGEM E ON E.CODIGO_EMBALAGEM = P.CODIGO_EMBALAGEM\n"
             "              WHERE IP.SEQUENCIAL_PEDIDO = :PEDIDO\n"
             "              GROUP BY IP.SEQUENCIAL_PRODUTO) LT ON LT.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
             " WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA ORDER BY I.ID_ITEM_SAIDA_PRODUTO");
    q.paramByName("NOTA").setValue(nota);
    q.paramByName("PEDIDO").setValue(pedido);
    q.open();
    std::vector<Registro> itens;
    int n = 0;
    const QDateTime agora = db::serverNow();
    for (; !q.eof(); q.next()) {
        Registro i{"Item", &camposItem(), {}, {}};
        i.set("Sequencia", ++n);
        i.set("Codigo", q.fieldByName("CODIGO_PRODUTO").asString());
        i.set("Descricao", q.fieldByName("DESCRICAO").asString());
        i.set("Unidade", q.fieldByName("UNIDADE").asString());
        i.set("Quantidade", q.fieldByName("QUANTIDADE").asFloat());
        i.set("ValorUnitario", q.fieldByName("PRECO_UNITARIO").asFloat());
        const double peso = q.fieldByName("PESO").asFloat();
        i.set("PesoUnitario", peso);
        i.set("PesoTotalLiquido", peso);
        // Lots weighed on the order: their weight plus their tare; else the gross weight the order ships.
        const double pesoLotes = q.fieldByName("PESO_LOTES").asFloat();
        i.set("PesoTotalBruto", pesoLotes == 0 ? q.fieldByName("PESO_EMBARCADO").asFloat()
                                               : q.fieldByName("TARA").asFloat() + pesoLotes);
        i.set("PesoLiquidoUnitario", 0.0);
        i.set("CubagemUnitaria", 0.0);
        i.set("Lote", " ");
        if (!q.fieldByName("FABRICACAO").isNull()) i.set("FabricadoEm", q.fieldByName("FABRICACAO").asDateTime());
        if (!q.fieldByName("VALIDADE").isNull()) {
            const QDateTime validade = q.fieldByName("VALIDADE").asDateTime();
            i.set("ValidoAte", validade);
            // Whole days left, truncated towards zero (an expired lot gives a negative count).
            i.set("DiasValidade", static_cast<qint64>(agora.msecsTo(validade) / 86400000));
        }
        itens.push_back(i);
    }
    return itens;
}

// The trip of the load: the header, one delivery per delivery place (or customer without one), the issued
// invoices of each delivery with their product lines.
Registro carregarViagem(double romaneio) {
    Registro v{"Viagem", &camposViagem(), {}, {}};
    db::Query h;
    h.setSql("SELECT R.SEQUENCIAL_ROMANEIO, E.CGC, R.SEQUENCIAL_TRANSPORTADORA, CD.CODIGO_MUNICIPIO_IBGE,\n"
             "       RV.SEQUENCIAL_REGIAO_VENDA AS CODIGO_REGIAO_VENDA, RV.NOME REGIAO, PR.TEMPERATURA_MINIMA, PR.TEMPERATURA_MAXIMA,\n"
             "       PR.TIPO_MONITORAMENTO, F.NOME MOTORISTA, ET.TELEFONE FONE, R.PLACA_VEICULO, PS.PESO_BRUTO\n"
             "  FROM KORVA_VEN.ROMANEIO R\n"
             "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
             "  JOIN KORVA_VEN.PARAMETROS PR ON PR.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
             "  LEFT JOIN KORVA_FIN.CEP C ON C.CEP = E.CEP\n"
             "  LEFT JOIN KORVA_FIN.CIDADE CD ON CD.ID_CIDADE = C.ID_CIDADE\n"
             "  LEFT JOIN KORVA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA\n"
             "  LEFT JOIN KORVA_RH.FUNCIONARIO F ON F.ID_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
             "  LEFT JOIN KORVA_VEN.ENTIDADE ET ON ET.ID_ENTIDADE = F.ID_ENTIDADE\n"
             "  LEFT JOIN KORVA_PEC.PESAGEM PS ON PS.ID_PESAGEM = R.ID_PESAGEM\n"
             " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO");
    h.paramByName("ROMANEIO").setValue(romaneio);
    h.open();
    // Per invoice the place is the order's delivery place, else the customer.
    const QString local = "NVL2(PD.SEQUENCIAL_LOCAL_ENTREGA, LE.%1, CL.%1)";
    db::Query d;
    d.setSql(QString("SELECT MAX(PD.ORDEM_CARREGAMENTO) SEQUENCIA, MAX(NVL(LE.CODIGO_LOCAL, CL.CGC)) CODIGO,\n"
                     "       MAX(CL.RAZAO_SOCIAL) REFERENCIA, MAX(NVL(%1, 0)) LATITUDE, MAX(NVL(%2, 0)) LONGITUDE,\n"
                     "       MAX(%3 || ' ' || %4) ENDERECO, MAX(%5) BAIRRO, MAX(%6) CIDADE,\n"
                     "       MAX(CL.CODIGO_CLIENTE) CODIGO_CLIENTE, MAX(NVL(PD.SEQUENCIAL_LOCAL_ENTREGA, 0)) SEQUENCIAL_LOCAL_ENTREGA,\n"
                     "       (SELECT MAX(NVL(P2.DATA_ENTREGA, N2.DATA_SAIDA)) FROM KORVA_MAT.NOTA_SAIDA N2\n"
                     "          JOIN KORVA_VEN.PEDIDO P2 ON P2.SEQUENCIAL_PEDIDO = N2.SEQUENCIAL_PEDIDO\n"
                     "         WHERE N2.SEQUENCIAL_ROMANEIO IN %7 AND N2.SITUACAO = 'I') ESTIMATIVA\n"
                     "  FROM KORVA_MAT.NOTA_SAIDA NS\n"
                     "  JOIN KORVA_VEN.PEDIDO PD ON PD.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                     "  JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE\n"
                     "  LEFT JOIN KORVA_VEN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = PD.SEQUENCIAL_LOCAL_ENTREGA\n"
                     " WHERE NS.SEQUENCIAL_ROMANEIO IN %7 AND PD.SEQUENCIAL_ROMANEIO IN %7 AND NS.SITUACAO = 'I'\n"
                     " GROUP BY NVL(TO_CHAR(PD.SEQUENCIAL_LOCAL_ENTREGA), 'C' || PD.CODIGO_CLIENTE)\n"
                     " ORDER BY 1")
                 .arg(local.arg("LATITUDE"), local.arg("LONGITUDE"), local.arg("ENDERECO"), local.arg("NUMERO"),
                      local.arg("BAIRRO"), local.arg("CIDADE"), kConjunto));
    d.paramByName("ROMANEIO").setValue(romaneio);
    d.open();
    std::vector<Registro> entregas;
    double valorViagem = 0;
    QVariant inicio, fim;
    for (; !d.eof(); d.next()) {
        Registro e{"Entrega", &camposEntrega(), {}, {}};
        e.set("Sequencia", campo(d, "SEQUENCIA").toLongLong());
        e.set("Codigo", d.fieldByName("CODIGO").asString());
        e.set("Referencia", d.fieldByName("REFERENCIA").asString());
        e.set("Latitude", d.fieldByName("LATITUDE").asFloat());
        e.set("Longitude", d.fieldByName("LONGITUDE").asFloat());
        const QDateTime estimativa = d.fieldByName("ESTIMATIVA").asDateTime();
        e.set("EstimativaInicio", estimativa);
        e.set("EstimativaFim", estimativa);
        e.set("Cubagem", 0.0);
        e.set("Endereco", d.fieldByName("ENDERECO").asString());
        e.set("Bairro", d.fieldByName("BAIRRO").asString());
        e.set("Cidade", d.fieldByName("CIDADE").asString());
        db::Query n;
        // The invoices of the delivery: those of its place, or, for the customer's own address, those whose
        // order has no place (a customer's place and address are two deliveries, each invoice in one).
        n.setSql(QString("SELECT PD.ORDEM_CARREGAMENTO, NS.NOTA_SAIDA, NS.SERIE, CL.RAZAO_SOCIAL, NS.PESO_BRUTO,\n"
                         "       NS.PESO_LIQUIDO, NS.VALOR_TOTAL, NS.OBSERVACOES_CORPO || ' ' || NS.OBSERVACOES_ADICIONAIS OBS,\n"
                         "       RP.CODIGO_REPRESENTANTE, RP.RAZAO_SOCIAL REPRESENTANTE, EN.TELEFONE, EN.E_MAIL,\n"
                         "       NS.SEQUENCIAL_NOTA_SAIDA, NS.SEQUENCIAL_PEDIDO,\n"
                         "       (SELECT MAX(NVL(P2.DATA_ENTREGA, N2.DATA_SAIDA)) FROM KORVA_MAT.NOTA_SAIDA N2\n"
                         "          JOIN KORVA_VEN.PEDIDO P2 ON P2.SEQUENCIAL_PEDIDO = N2.SEQUENCIAL_PEDIDO\n"
                         "         WHERE N2.SEQUENCIAL_ROMANEIO IN %1 AND N2.SITUACAO = 'I'\n"
                         "           AND (NVL(P2.SEQUENCIAL_LOCAL_ENTREGA, -1) = :LOCAL\n"
                         "                OR (P2.SEQUENCIAL_LOCAL_ENTREGA IS NULL AND :LOCAL = 0 AND P2.CODIGO_CLIENTE = :CLIENTE))) ESTIMATIVA\n"
                         "  FROM KORVA_MAT.NOTA_SAIDA NS\n"
                         "  JOIN KORVA_VEN.PEDIDO PD ON PD.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                         "  JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE\n"
                         "  JOIN KORVA_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = PD.CODIGO_REPRESENTANTE\n"
                         "  LEFT JOIN KORVA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = RP.ID_ENTIDADE\n"
                         " WHERE NS.SEQUENCIAL_ROMANEIO IN %1 AND NS.SITUACAO = 'I'\n"
                         "   AND (NVL(PD.SEQUENCIAL_LOCAL_ENTREGA, -1) = :LOCAL\n"
                         "        OR (PD.SEQUENCIAL_LOCAL_ENTREGA IS NULL AND :LOCAL = 0 AND PD.CODIGO_CLIENTE = :CLIENTE))\n"
                         " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA")
                     .arg(kConjunto));
        n.paramByName("ROMANEIO").setValue(romaneio);
        n.paramByName("LOCAL").setValue(d.fieldByName("SEQUENCIAL_LOCAL_ENTREGA").asFloat());
        n.paramByName("CLIENTE").setValue(d.fieldByName("CODIGO_CLIENTE").asFloat());
        n.open();
        std::vector<Registro> notas;
        double peso = 0, valor = 0;
        for (; !n.eof(); n.next()) {
            Registro nf{"NotaFiscal", &camposNotaFiscal(), {}, {}};
            nf.set("Sequencia", campo(n, "ORDEM_CARREGAMENTO").toLongLong());
            nf.set("Numero", n.fieldByName("NOTA_SAIDA").asString());
            nf.set("Serie", n.fieldByName("SERIE").asString().toLongLong());
            nf.set("TipoOperacao", "E");
            nf.set("Referencia", n.fieldByName("RAZAO_SOCIAL").asString());
            const QDateTime estimativaNota = n.fieldByName("ESTIMATIVA").asDateTime();
            nf.set("EstimativaInicio", estimativaNota);
            nf.set("EstimativaFim", estimativaNota);
            nf.set("Peso", n.fieldByName("PESO_BRUTO").asFloat());
            nf.set("PesoLiquido", n.fieldByName("PESO_LIQUIDO").asFloat());
            nf.set("Cubagem", 0.0);
            nf.set("Valor", n.fieldByName("VALOR_TOTAL").asFloat());
            nf.set("Observacoes", n.fieldByName("OBS").asString());
            nf.set("CodigoVendedor", n.fieldByName("CODIGO_REPRESENTANTE").asString());
            nf.set("NomeVendedor", n.fieldByName("REPRESENTANTE").asString());
            nf.set("FoneVendedor", n.fieldByName("TELEFONE").asString());
            nf.set("EmailVendedor", n.fieldByName("E_MAIL").asString());
            for (const char* branco : {"CodigoPromotor", "CodigoSupervisor", "CodigoGerente", "NomeSupervisor",
                                       "FoneSupervisor", "EmailSupervisor", "NomePromotor", "FonePromotor",
                                       "EmailPromotor", "NomeGerente", "FoneGerente", "EmailGerente"})
                nf.set(branco, " ");
            nf.set("DivisaoEmpresarial", 1);
            nf.listas["Itens"] = itensDaNota(n.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat(), campo(n, "SEQUENCIAL_PEDIDO"));
            peso += n.fieldByName("PESO_BRUTO").asFloat();
            valor += n.fieldByName("VALOR_TOTAL").asFloat();
            notas.push_back(nf);
        }
        e.set("Peso", umaCasa(peso));
        e.set("Valor", umaCasa(valor));
        e.listas["NotasFiscais"] = notas;
        valorViagem += valor;
        if (!inicio.isValid() || estimativa < inicio.toDateTime()) inicio = estimativa;
        if (!fim.isValid() || estimativa > fim.toDateTime()) fim = estimativa;
        entregas.push_back(e);
    }
    if (h.isEmpty()) return v;
    v.set("Identificador", h.fieldByName("SEQUENCIAL_ROMANEIO").asString());
    for (const char* zero : {"IdCliente", "IdEmbarcador", "IdUnidade", "IdCooperativa", "ViagemPrioritaria"})
        v.set(zero, 0);
    v.set("CNPJUnidade", h.fieldByName("CGC").asString());
    v.set("IdTransportadora", campo(h, "SEQUENCIAL_TRANSPORTADORA"));
    v.set("CodigoOrigem", h.fieldByName("CODIGO_MUNICIPIO_IBGE").asString());
    for (const char* branco : {"Origem", "Produto", "Observacoes"}) v.set(branco, " ");
    v.set("CodigoDestino", h.fieldByName("CODIGO_REGIAO_VENDA").asString());
    v.set("Destino", h.fieldByName("REGIAO").asString());
    v.set("TemperaturaMinima", campo(h, "TEMPERATURA_MINIMA"));
    v.set("TemperaturaMaxima", campo(h, "TEMPERATURA_MAXIMA"));
    v.set("Tipo", h.fieldByName("TIPO_MONITORAMENTO").asString());
    v.set("Motorista", h.fieldByName("MOTORISTA").asString());
    v.set("FoneMotorista", h.fieldByName("FONE").asString());
    v.set("Placa", h.fieldByName("PLACA_VEICULO").asString());
    v.set("Peso", campo(h, "PESO_BRUTO"));
    v.set("Cubagem", 0.0);
    v.set("Valor", umaCasa(valorViagem));
    // Without deliveries the estimates are the zero date.
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    v.set("EstimativaInicio", inicio.isValid() ? inicio : QVariant(zero));
    v.set("EstimativaFim", fim.isValid() ? fim : QVariant(zero));
    v.listas["Entregas"] = entregas;
    return v;
}

Registro chamaSivira(const Parametros& p, const QString& operacao, const QList<net::SoapElement>& parametros) {
    const QString ns = espaco();
    net::SoapClient cliente(p.url, net::SoapStyle::DocumentLiteral);
    QList<net::SoapElement> todos{net::SoapElement::value(ns, "Login", p.usuario),
                                  net::SoapElement::value(ns, "Senha", p.senha)};
    todos += parametros;
    const net::SoapElement resposta = cliente.call(ns, operacao, "\"" + ns + "/" + operacao + "\"", todos);
    const net::SoapElement* resultado = resposta.children.isEmpty() ? nullptr : &resposta.children.first();
    Registro r{"Retorno", &camposRetorno(), {}, {}};
    if (!resultado) throw std::runtime_error("Resposta sem Retorno");
    for (const char* nome : {"Id", "Mensagem", "Identificador"})
        if (const net::SoapElement* c = resultado->child(nome); c && !c->nil)
            r.set(nome, qstrcmp(nome, "Id") == 0 ? QVariant(c->text.trimmed().toInt()) : QVariant(c->text));
    return r;
}

// The Id answered, and the message made of it and the answer's text.
int idRetorno(const Registro& retorno, ResultadoIntegracaoViagem& out) {
    const auto v = retorno.valores.find("Id");
    const int id = v == retorno.valores.end() ? 0 : v->second.toInt();
    const auto m = retorno.valores.find("Mensagem");
    out.mensagem = QString::number(id) + " - " + (m == retorno.valores.end() ? QString() : m->second.toString());
    return id;
}

// A failure after the service answered still gives -1: the outcome was not recorded, and the message
// names the trip the service now holds.
void falhou(ResultadoIntegracaoViagem& out, const std::exception& e, bool respondeu, int id) {
    out.codigo = -1;
    out.mensagem = "Falha no envio do XML. Erro: " + QString::fromUtf8(e.what());
    if (respondeu) out.mensagem += " (Id da viagem no serviço: " + QString::number(id) + ")";
}

}  // namespace

const QStringList& operacoesSivira() {
    static const QStringList nomes{
        "sgrImportarProgramacao", "sgrAdicionarProgramacao", "sgrCancelaProgramacao", "sgrEditarProgramacao",
        "sgrRetornaReservasCliente", "Autenticar", "ImportarViagem", "ImportarVendedor", "ImportarGerente",
        "ImportarSupervisor", "ImportarPromotor", "ImportarMotorista", "GravarLog", "ImportarCliente",
        "ImportarTransportadora", "ImportarProduto", "RetornarViagemDevolucao", "CancelarViagem",
        "ConsultaIndicadores", "ImportarRoteiroViagem", "RetornarAnomalias", "RetornarNFsEntregues",
        "RetornarStatusVeiculo", "ConsultarPlacaDisponivel", "ImportarViagemFaturada", "ImportarViagemPlanejada",
        "CancelarViagemPlanejada"};
    return nomes;
}

ResultadoIntegracaoViagem enviarIntegracaoViagem(double romaneio, int empresa) {
    ResultadoIntegracaoViagem out;
    const Parametros p = parametros(empresa);
    if (!p.ativo) return out;
    out.mensagem = faltaParametro(p);
    if (!out.mensagem.isEmpty()) return out;
    bool respondeu = false;
    int id = -1;
    try {
        const Registro viagem = carregarViagem(romaneio);
        out.xmlEnvio = gerarXMLViagem(viagem, p.usuario, p.url, true, "ImportarViagem");
        const Registro retorno = chamaSivira(p, "ImportarViagem", {fio(espaco(), "Viagem", viagem)});
        respondeu = true;
        out.xmlRetorno = gerarXMLViagem(retorno, {}, p.url, false, "ImportarViagem");
        id = idRetorno(retorno, out);
        db::Connection& c = db::defaultDatabase()->connection();
        if (id > 0)
            c.execute("UPDATE KORVA_VEN.ROMANEIO SET XML_ENVIO_MONITORAMENTO = :ENVIO, XML_RETORNO_MONITORAMENTO = :RETORNO,\n"
                      "       STATUS_MONITORAMENTO = 'A', DATA_ENVIO_MONITORAMENTO = :DATA,\n"
                      "       USUARIO_ENVIO_MONITORAMENTO = :USUARIO, PROTOCOLO_ENVIO_MONI = :ID\n"
                      " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO",
                      {{"ENVIO", out.xmlEnvio}, {"RETORNO", out.xmlRetorno}, {"DATA", DataHoraServidor()},
                       {"USUARIO", UsuarioBanco()}, {"ID", id}, {"ROMANEIO", romaneio}});
        else
            c.execute("UPDATE KORVA_VEN.ROMANEIO SET XML_ENVIO_MONITORAMENTO = :ENVIO, XML_RETORNO_MONITORAMENTO = :RETORNO,\n"
                      "       STATUS_MONITORAMENTO = 'P', DATA_ENVIO_MONITORAMENTO = NULL,\n"
                      "       USUARIO_ENVIO_MONITORAMENTO = NULL, PROTOCOLO_ENVIO_MONI = NULL\n"
                      " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO",
                      {{"ENVIO", out.xmlEnvio}, {"RETORNO", out.xmlRetorno}, {"ROMANEIO", romaneio}});
        out.codigo = id;
    } catch (const std::exception& e) {
        falhou(out, e, respondeu, id);
    }
    return out;
}

ResultadoIntegracaoViagem cancelarIntegracaoViagem(int viagem, const QString& romaneio, int empresa) {
    ResultadoIntegracaoViagem out;
    const Parametros p = parametros(empresa);
    if (!p.ativo) return out;
    out.mensagem = faltaParametro(p);
    if (!out.mensagem.isEmpty()) return out;
    const QString ns = espaco();
    bool respondeu = false;
    int id = -1;
    try {
        const Registro retorno = chamaSivira(
            p, "CancelarViagem",
            {net::SoapElement::value(ns, "IdViagem", QString::number(viagem)),
             net::SoapElement::value(ns, "Identificador", romaneio), net::SoapElement::value(ns, "Cnpj", QString()),
             net::SoapElement::value(ns, "Anomalia", p.cancelamento)});
        respondeu = true;
        id = idRetorno(retorno, out);
        bool numero = false;
        const double carga = romaneio.trimmed().toDouble(&numero);
        if (!numero) throw std::runtime_error(("'" + romaneio + "' não é um número válido").toStdString());
        if (id > 0)
            db::defaultDatabase()->connection().execute(
                "UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'C', DATA_CANCELAMENTO_MONI = :DATA,\n"
                "       USUARIO_CANCELAMENTO_MONI = :USUARIO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO",
                {{"DATA", DataHoraServidor()}, {"USUARIO", UsuarioBanco()}, {"ROMANEIO", carga}});
        out.codigo = id;
    } catch (const std::exception& e) {
        falhou(out, e, respondeu, id);
    }
    return out;
}
