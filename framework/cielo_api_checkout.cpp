#include "framework/cielo_api_checkout.h"

#include <optional>
#include <stdexcept>

#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/net/url_encode.h"

namespace {

const QString kApiVazio = QStringLiteral("Retorno da API vazio. Por favor verifique.");

[[noreturn]] void falha(const QString& mensagem) { throw std::runtime_error(mensagem.toStdString()); }

// Amounts travel as texts of digits: the amount with its decimals and group separators, without them.
QString digitos(double valor, int decimais) {
    QString texto = db::formatFloat(decimais == 2 ? "#,##0.00" : "#,##0.000", valor);
    texto.remove('.');
    texto.remove(',');
    return texto;
}

qint64 comoInteiro(const QString& texto) {
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    if (!ok) falha(QString("'%1' is not a valid integer value").arg(texto));
    return v;
}

qint64 idPedido(const QString& AIdPedido) {
    bool ok = false;
    const qint64 id = AIdPedido.trimmed().toLongLong(&ok);
    return ok ? id : 0;
}

const net::Json& membro(const net::Json& objeto, const char* nome) {
    if (!objeto.is_object() || !objeto.contains(nome))
        falha(QString("Campo \"%1\" não encontrado no retorno da API.").arg(nome));
    return objeto.at(nome);
}

QString texto(const net::Json& objeto, const char* nome) { return net::jsonValueText(membro(objeto, nome)); }
qint64 inteiro(const net::Json& objeto, const char* nome) { return comoInteiro(texto(objeto, nome)); }

// Dates of the replies: ISO 8601 taken as UTC and kept without zone.
QDateTime dataUtc(const net::Json& objeto, const char* nome) {
    const QDateTime utc = net::parseIsoDateTime(texto(objeto, nome)).toUTC();
    return QDateTime(utc.date(), utc.time());
}

net::Json objetoDoRetorno(const QString& AJsonRetorno) {
    if (AJsonRetorno.trimmed().isEmpty()) falha(kApiVazio);
    net::Json json = net::parseJson(AJsonRetorno);
    if (!json.is_object()) falha(kApiVazio);
    return json;
}

const char* const kInsereHistorico =
    "INSERT INTO KORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, "
    "OPERACAO, DATA, DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, BANDEIRA, CODIGO_AUTORIZACAO, "
    "LINK_PREAUTORIZACAO) VALUES (KORVA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :PEDIDO, :OPERACAO, :DATA, "
    ":DATA_EVENTO, :VIGENCIA, :VALOR, :STATUS, :BANDEIRA, :CODIGO_AUTORIZACAO, :LINK)";

struct Historico {
    QString operacao;
    QDateTime dataEvento, vigencia;
    QVariant valor;
    int status = 0;
    QString bandeira, codigoAutorizacao, link;
};

void insereHistorico(db::Connection& c, qint64 pedido, const Historico& h) {
    auto nulo = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    c.execute(kInsereHistorico, {{"PEDIDO", pedido},
                                 {"OPERACAO", h.operacao},
                                 {"DATA", db::serverNow()},
                                 {"DATA_EVENTO", h.dataEvento.isValid() ? QVariant(h.dataEvento) : QVariant()},
                                 {"VIGENCIA", h.vigencia.isValid() ? QVariant(h.vigencia) : QVariant()},
                                 {"VALOR", h.valor},
                                 {"STATUS", h.status},
                                 {"BANDEIRA", nulo(h.bandeira)},
                                 {"CODIGO_AUTORIZACAO", nulo(h.codigoAutorizacao)},
                                 {"LINK", nulo(h.link)}});
}

// Kilograms of an item, by the weight rule.
const char* const kPesoItem =
    "CASE WHEN I.EXPEDIDO = 1 THEN NVL(NULLIF(I.QUANTIDADE_PESO, 0), I.QUANTIDADE) "
    "     WHEN I.UNIDADE = 'U' THEN I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO) "
    "     ELSE NVL(I.QUANTIDADE, 0) END";

}  // namespace

struct TCieloCheckout::Pedido {
    QString numero, idLink, orderNumber, situacao, cartaoSituacao;
    QString idApi;
    qint64 tipoIntegracao = 0;
    QString valorTotal, valorEnviado, valorTotalNota, peso, descricaoProdutos;
};

TCieloCheckout::TCieloCheckout(db::Database* database) : database_(database ? *database : *db::defaultDatabase()) {}

int TCieloCheckout::RetornaCodigoStatus(const QString& AStatus) {
    const QString s = AStatus.toUpper();
    if (s == "PENDENTE" || s == "PENDING") return 1;
    if (s == "PAGO" || s == "PAID") return 2;
    if (s == "NEGADO" || s == "DENIED") return 3;
    if (s == "EXPIRADO" || s == "EXPIRED") return 4;
    if (s == "CANCELADO" || s == "CANCELED" || s == "ANULADO" || s == "VOIDED") return 5;
    if (s == QStringLiteral("NÃO FINALIZADO") || s == "NOT FINISHED") return 6;
    if (s == "AUTORIZADO" || s == "AUTHORIZED") return 7;
    if (s == "CHARGEBACK") return 8;
    return 0;
}

bool TCieloCheckout::ObtemValorJson(const net::Json& AObjeto, const QString& ANome, QString& AValor) {
    const std::string nome = ANome.toStdString();
    if (!AObjeto.is_object() || !AObjeto.contains(nome)) return false;
    AValor = net::jsonValueText(AObjeto.at(nome));
    return true;
}

QString TCieloCheckout::getCamposJsonString(const QString& AJson, const QString& ANome) {
    try {
        QString ascii = AJson;
        for (QChar& ch : ascii)
            if (ch.unicode() > 127) ch = '?';
        const net::Json json = net::parseJson(ascii);
        const net::Json* valor = net::findFirstByName(json, ANome);
        return valor ? net::jsonValueText(*valor) : QString();
    } catch (const std::exception&) {
        return QString();
    }
}

void TCieloCheckout::AtualizaPercentualPreAutorizacao(const QString& AIdPedido, TArdenoCheckoutConn& AConexao) {
    if (AIdPedido.isEmpty() || AIdPedido == "0") return;
    AConexao.execute("BEGIN korva_ven.pkg_pedido.atualiza_perc_pre_autorizacao(:PEDIDO); COMMIT; END;",
                     {{"PEDIDO", idPedido(AIdPedido)}});
}

bool TCieloCheckout::AutorizacaoVigente(const QString& AIdPedido, TArdenoCheckoutConn& AConexao) {
    const db::ResultSet rs = AConexao.select(
        "SELECT CASE WHEN COUNT(*) > 0 AND NVL(MAX(H.VIGENCIA_AUTORIZACAO), "
        "  (SELECT P.DATA_ENTREGA FROM KORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO)) >= SYSDATE "
        "THEN 1 ELSE 0 END FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO H "
        "WHERE H.SEQUENCIAL_PEDIDO = :PEDIDO AND H.OPERACAO = 'A'",
        {{"PEDIDO", idPedido(AIdPedido)}});
    return rs.rows.value(0).value(0).toInt() == 1;
}

void TCieloCheckout::VerificaToken(const QString& AIdPedido, const QString& AIdAPI, TArdenoCheckoutConn& AConexao) {
    const db::ResultSet rs = AConexao.select(
        "SELECT VALIDADE_TOKEN FROM KORVA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :ID_API",
        {{"ID_API", idIntegracaoApi(AIdAPI)}});
    const QVariant validade = rs.rows.value(0).value(0);
    if (!validade.isNull() && db::serverNow() < db::fromJulian(validade.toDouble())) return;
    try {
        GeraToken(AIdPedido, AIdAPI, AConexao);
    } catch (const std::exception&) {
        falha("Falha ao gerar novo token.");
    }
}

void TCieloCheckout::GeraToken(const QString& AIdPedido, const QString& AIdAPI, TArdenoCheckoutConn& AConexao) {
    QString token;
    QDateTime validade;
    {
        TArdenoCheckoutConn conexaoToken(&database_);
        if (!conexaoToken.RecursoHabilitado(AIdAPI, "Token")) falha("Falha ao gerar o Token de Autenticação.");
        int status = 0;
        QString retorno;
        // No resource name: the token exchange is never logged.
        const QString resultado =
            conexaoToken.RequestJson(AIdAPI, "I", conexaoToken.RetornaNomeServico(AIdAPI, "Token"), QString(),
                                     AIdPedido, net::Json::object(), QString(), status, retorno, "I",
                                     TAutenticacao::BASIC, false, true);
        if (resultado != "OK" || status < 200 || status > 299) falha("Falha ao gerar o Token de Autenticação.");
        const net::Json json = net::parseJson(retorno);
        token = texto(json, "access_token");
        const QDateTime agora = db::serverNow();
        validade = agora.addSecs(inteiro(json, "expires_in"));
        texto(json, "token_type");
    }
    AConexao.execute("UPDATE KORVA_MAT.INTEGRACAO_API SET TOKEN = :TOKEN, VALIDADE_TOKEN = :VALIDADE "
                     "WHERE ID_INTEGRACAO_API = :ID_API",
                     {{"TOKEN", token}, {"VALIDADE", validade}, {"ID_API", idIntegracaoApi(AIdAPI)}});
}

namespace {

std::optional<QVector<QVariant>> leLinhaPedido(TArdenoCheckoutConn& c, qint64 pedido) {
    const db::ResultSet rs = c.select(
        "SELECT P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO, P.ID_LINK, P.ORDER_NUMBER_LINK, P.SITUACAO, "
        "P.CARTAO_SITUACAO, E.PREC_ACRESC_PRE_AUTORIZADO, E.TIPO_INTEGRACAO_API, E.ID_INTEGRACAO_API, "
        "E.ID_AUTO_TEXTO_INTEGRACAO, "
        "NVL(KORVA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(P.SEQUENCIAL_PEDIDO), 0) AS VALOR_TOTAL, "
        "NVL((SELECT H.VALOR FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO H "
        "      WHERE H.ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(H2.ID_HISTORICO_TRANSACAO_CARTAO) "
        "        FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO H2 WHERE H2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)), 0) "
        "  AS VALOR_ENVIADO, "
        "(SELECT SUM(T.VALOR) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, KORVA_FIN.TITULO_RECEBER T "
        "  WHERE RT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER) "
        "  AS VALOR_TOTAL_NOTA "
        "FROM KORVA_VEN.PEDIDO P LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA E "
        "  ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA "
        "WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        {{"SEQUENCIAL_PEDIDO", pedido}});
    if (rs.rows.isEmpty()) return std::nullopt;
    return rs.rows.first();
}

// Weight and description of the order's items, in the database's order.
void leItens(TArdenoCheckoutConn& c, qint64 pedido, double& peso, QString& descricao) {
    const QString sql = QString(
        "SELECT %1 AS PESO, "
        "RPAD(SUBSTR(PR.DESCRICAO, 1, 20), 20) || ' - ' || "
        "TO_CHAR(CASE WHEN I.EXPEDIDO = 1 AND I.EMBALAGEM = 'L' THEN NVL(I.QUANTIDADE_PESO, I.QUANTIDADE) "
        "             ELSE %1 END, '9G999D000') || '(KG) - ' || "
        "TO_CHAR(ROUND(NVL(I.VALOR_UNITARIO, 0) * NVL("
        "  CASE WHEN I.EXPEDIDO = 1 AND I.UNIDADE = 'U' AND NVL(PR.UNIDADE_PESO, PR.UNIDADE_MEDIDA) = 'KG' "
        "         THEN CASE WHEN NVL(I.QUANTIDADE_PESO, 0) <> 0 THEN I.QUANTIDADE_PESO "
        "                   ELSE I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO) END "
        "       WHEN I.EXPEDIDO = 1 AND I.UNIDADE = 'U' THEN NVL(I.QUANTIDADE_EXPEDIDA, I.QUANTIDADE) "
        "       WHEN I.EXPEDIDO = 1 THEN NVL(I.QUANTIDADE_PESO, I.QUANTIDADE) "
        "       WHEN I.UNIDADE = 'U' AND NVL(PR.UNIDADE_PESO, PR.UNIDADE_MEDIDA) = 'KG' "
        "         THEN I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO) "
        "       ELSE I.QUANTIDADE END, 0), 2), 'L999G999D00') || '|' AS DESCRICAO "
        "FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO PR "
        "WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "ORDER BY I.SEQUENCIAL_ITEM_PEDIDO").arg(kPesoItem);
    const db::ResultSet rs = c.select(sql, {{"PEDIDO", pedido}});
    peso = 0;
    descricao.clear();
    for (const auto& linha : rs.rows) {
        peso += linha.at(0).toDouble();
        descricao += linha.at(1).toString();
    }
    descricao = descricao.left(512);
}

}  // namespace

QString TCieloCheckout::executa(Op op, const QString& AIdPedido, QString& AJsonRetorno) {
    static const char* const nomes[] = {"CriarLinkPagamento",       "AtualizarLinkPagamento",
                                        "ConsultarLinkPagamento",   "ExcluirLinkPagamento",
                                        "ConsultarPagamentoIDLink", "ConsultarPagamentoCheckoutOrderNumber",
                                        "CapturarTransacao",        "CancelarTransacao"};
    static const char* const verbos[] = {"I", "U", "G", "D", "G", "G", "U", "U"};
    const QString recurso = QString::fromLatin1(nomes[int(op)]);
    const QString verbo = QString::fromLatin1(verbos[int(op)]);
    try {
        TArdenoCheckoutConn conexao(&database_);
        if (op == Op::Criar) AtualizaPercentualPreAutorizacao(AIdPedido, conexao);

        const qint64 id = idPedido(AIdPedido);
        const auto linha = leLinhaPedido(conexao, id);
        if (!linha) return QStringLiteral("Pedido não foi encontrado, Verifique.");
        Pedido p;
        p.numero = linha->at(0).toString();
        p.idLink = linha->at(2).toString();
        p.orderNumber = linha->at(3).toString();
        p.situacao = linha->at(4).toString();
        p.cartaoSituacao = linha->at(5).toString();
        p.tipoIntegracao = linha->at(7).toLongLong();
        p.idApi = linha->at(8).toString();
        p.valorTotal = digitos(linha->at(10).toDouble(), 2);
        p.valorEnviado = digitos(linha->at(11).toDouble(), 2);
        p.valorTotalNota = linha->at(12).isNull() ? p.valorEnviado : digitos(linha->at(12).toDouble(), 2);
        if (p.tipoIntegracao != 1)
            return QStringLiteral("Espécie de Cobrança não configurada para Checkout Cielo, Verifique.");

        const bool precisaLink = op == Op::Atualizar || op == Op::ConsultarLink || op == Op::Excluir ||
                                 op == Op::PagamentoIDLink;
        if (precisaLink && p.idLink.trimmed().isEmpty())
            return QStringLiteral("ID Link Checkout Cielo não localizado, Verifique.");
        if ((op == Op::PagamentoOrderNumber) && p.orderNumber.isEmpty())
            return QStringLiteral("Order Number Link não gerado para o pedido, Verifique.");
        if (op == Op::Cancelar && p.cartaoSituacao == "C")
            return QStringLiteral("A Transação já está cancelado no sistema Cielo, Verifique.");
        if ((op == Op::Capturar || op == Op::Cancelar) && p.valorEnviado.toLongLong() < p.valorTotalNota.toLongLong())
            return QStringLiteral("O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento "
                                  "Cartão de Crédito, Verifique.");

        // Without the operation's resource nothing is sent and nothing is recorded.
        if (!conexao.RecursoHabilitado(p.idApi, recurso)) return QStringLiteral("OK");

        const bool vigente = op == Op::PagamentoIDLink ? AutorizacaoVigente(AIdPedido, conexao) : true;
        VerificaToken(AIdPedido, p.idApi, conexao);
        const QString servico = conexao.RetornaNomeServico(p.idApi, recurso);

        // Values read from the service's replies are percent-encoded where they become path segments.
        const QString link = net::encodePathSegment(p.idLink);
        const QString order = net::encodePathSegment(p.orderNumber);
        const QString quantia =
            p.valorEnviado != p.valorTotalNota ? "?amount=" + net::percentEncode(p.valorTotalNota) : QString();
        QString parametro;
        net::Json corpo = net::Json::object();
        switch (op) {
            case Op::Criar: break;
            case Op::Atualizar:
            case Op::ConsultarLink:
            case Op::Excluir: parametro = link; break;
            case Op::PagamentoIDLink: parametro = link + "/payments"; break;
            case Op::PagamentoOrderNumber: parametro = order; break;
            case Op::Capturar: parametro = order + "/capture" + quantia; break;
            case Op::Cancelar: parametro = order + "/void" + quantia; break;
        }
        if (op == Op::Criar || op == Op::Atualizar) {
            double peso = 0;
            leItens(conexao, id, peso, p.descricaoProdutos);
            p.peso = digitos(peso, 3);
            corpo["Type"] = "Asset";
            corpo["name"] = ("Pedido (" + p.numero + ")").toStdString();
            corpo["description"] = p.descricaoProdutos.toStdString();
            if (op == Op::Criar) corpo["showDescription"] = "true";
            corpo["price"] = p.valorTotal.toStdString();
            corpo["weight"] = p.peso.toStdString();
            corpo["shipping"] = net::Json{{"type", "Free"}};
            corpo["SoftDescriptor"] = ("Pedido" + p.numero).toStdString();
        }

        int status = 0;
        const QString resultado =
            conexao.RequestJson(p.idApi, verbo, servico, recurso, AIdPedido, corpo, parametro, status, AJsonRetorno,
                                verbo, TAutenticacao::OAUTH2, op == Op::PagamentoIDLink, vigente);
        if (resultado != "OK") return resultado;

        switch (op) {
            case Op::Criar: GravaLinkPagamento("I", AIdPedido, AJsonRetorno, conexao); break;
            case Op::Atualizar: GravaLinkPagamento("U", AIdPedido, AJsonRetorno, conexao); break;
            case Op::ConsultarLink: GravaLinkPagamento("G", AIdPedido, AJsonRetorno, conexao); break;
            case Op::Excluir: GravaLinkPagamento("D", AIdPedido, AJsonRetorno, conexao); break;
            case Op::PagamentoIDLink: GravaPagamentoIDLink(AIdPedido, AJsonRetorno, conexao); break;
            case Op::PagamentoOrderNumber: GravaPagamentoOrderNumber(AIdPedido, AJsonRetorno, conexao); break;
            case Op::Capturar: GravaTransacao("U", AIdPedido, AJsonRetorno, p.valorTotalNota, conexao); break;
            case Op::Cancelar: GravaTransacao("D", AIdPedido, AJsonRetorno, p.valorTotalNota, conexao); break;
        }
        return QStringLiteral("OK");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

void TCieloCheckout::GravaLinkPagamento(const QString& ALetra, const QString& AIdPedido, const QString& AJsonRetorno,
                                        TArdenoCheckoutConn& AConexao) {
    const qint64 pedido = idPedido(AIdPedido);
    if (ALetra == "D") {
        AConexao.bloco([&](db::Connection& c) {
            c.execute("UPDATE KORVA_VEN.PEDIDO SET ID_LINK = NULL, URL_LINK = NULL, CARTAO_SITUACAO = 'C' "
                      "WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                      {{"PEDIDO", pedido}});
            Historico h;
            h.operacao = "C";
            h.dataEvento = db::serverNow();
            h.status = 5;
            insereHistorico(c, pedido, h);
        });
        return;
    }
    const net::Json json = objetoDoRetorno(AJsonRetorno);
    const QString idLink = texto(json, "id");
    const QString shortUrl = texto(json, "shortUrl");
    const qint64 preco = inteiro(json, "price");
    const QDateTime vigencia = json.contains("expirationDate")
                                   ? dataUtc(json, "expirationDate")
                                   : db::serverNow().addSecs(qint64(kHorasVigencia) * 3600);
    AConexao.bloco([&](db::Connection& c) {
        c.execute("UPDATE KORVA_VEN.PEDIDO SET ID_LINK = :ID_LINK, URL_LINK = :URL_LINK, SITUACAO = 'E', "
                  "CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                  {{"ID_LINK", idLink}, {"URL_LINK", shortUrl}, {"PEDIDO", pedido}});
        Historico h;
        h.operacao = "A";
        h.dataEvento = db::serverNow();
        h.vigencia = vigencia;
        h.valor = double(preco) / 100;
        h.status = 1;
        h.link = shortUrl;
        insereHistorico(c, pedido, h);
        c.execute("BEGIN KORVA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO(:PEDIDO); END;", {{"PEDIDO", pedido}});
    });
}

void TCieloCheckout::GravaPagamentoIDLink(const QString& AIdPedido, const QString& AJsonRetorno,
                                          TArdenoCheckoutConn& AConexao) {
    const qint64 pedido = idPedido(AIdPedido);
    const net::Json json = objetoDoRetorno(AJsonRetorno);
    const net::Json& pedidos = membro(json, "orders");
    if (!pedidos.is_array() || pedidos.empty()) return;
    QString produto;
    ObtemValorJson(json, "productId", produto);  // read, not used
    const net::Json& primeiro = pedidos.at(0);
    const QString orderNumber = texto(primeiro, "orderNumber");
    const net::Json& pagamento = membro(primeiro, "payment");
    const QDateTime criado = dataUtc(pagamento, "createdDate");
    const int codigo = RetornaCodigoStatus(texto(pagamento, "status"));
    const qint64 preco = inteiro(pagamento, "price");
    const QDateTime vigencia = db::serverNow().addSecs(qint64(kHorasVigencia) * 3600);

    QString situacao, cartao, operacao;
    switch (codigo) {
        case 3: situacao = "C", cartao = "R", operacao = "C"; break;
        case 4:
        case 5:
        case 8: situacao = "C", cartao = "C", operacao = "C"; break;
        case 2:
        case 7: situacao = "A", cartao = "A", operacao = "P"; break;
        default: return;  // pending, not finished or unknown: nothing to record
    }
    AConexao.bloco([&](db::Connection& c) {
        c.execute("BEGIN KORVA.PKG_RPL.ENABLE_REPLICATION_MODE; END;");
        c.execute("UPDATE KORVA_VEN.PEDIDO SET ORDER_NUMBER_LINK = NVL(:ORDER_NUMBER, ORDER_NUMBER_LINK), "
                  "SITUACAO = :SITUACAO, CARTAO_SITUACAO = :CARTAO, DATA_ALTERACAO = :AGORA "
                  "WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                  {{"ORDER_NUMBER", orderNumber.isEmpty() ? QVariant() : QVariant(orderNumber)},
                   {"SITUACAO", situacao},
                   {"CARTAO", cartao},
                   {"AGORA", db::serverNow()},
                   {"PEDIDO", pedido}});
        Historico h;
        h.operacao = operacao;
        h.dataEvento = criado;
        h.vigencia = vigencia;
        h.valor = double(preco) / 100;
        h.status = codigo;
        insereHistorico(c, pedido, h);
    });
    AConexao.execute("BEGIN KORVA.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
}

void TCieloCheckout::GravaPagamentoOrderNumber(const QString& AIdPedido, const QString& AJsonRetorno,
                                               TArdenoCheckoutConn& AConexao) {
    const qint64 pedido = idPedido(AIdPedido);
    const net::Json json = objetoDoRetorno(AJsonRetorno);
    const net::Json& itens = membro(membro(json, "cart"), "items");
    const net::Json& pagamento = membro(json, "payment");
    const int codigo = RetornaCodigoStatus(texto(pagamento, "status"));
    QString cartao, operacao;
    switch (codigo) {
        case 3: cartao = "R", operacao = "C"; break;
        case 4:
        case 5:
        case 8: cartao = "C", operacao = "C"; break;
        case 2:
        case 7: cartao = "A", operacao = "F"; break;
        default: return;
    }
    // The value is the first item's unit price; a cart without items has none to record.
    if (!itens.is_array() || itens.empty()) falha("Campo \"unitPrice\" não encontrado no retorno da API.");
    QString precoUnitario = "0";
    ObtemValorJson(itens.at(0), "unitPrice", precoUnitario);
    const qint64 preco = comoInteiro(precoUnitario);
    Historico h;
    h.operacao = operacao;
    h.dataEvento = dataUtc(pagamento, "createdDate");
    h.vigencia = dataUtc(pagamento, "finishedDate").addSecs(qint64(kHorasVigencia) * 3600);
    h.valor = double(preco) / 100;
    h.status = codigo;
    ObtemValorJson(pagamento, "authorizationCode", h.codigoAutorizacao);
    ObtemValorJson(pagamento, "brand", h.bandeira);
    AConexao.bloco([&](db::Connection& c) {
        c.execute("UPDATE KORVA_VEN.PEDIDO SET CARTAO_SITUACAO = :CARTAO WHERE SEQUENCIAL_PEDIDO = :PEDIDO "
                  "AND NVL(CARTAO_SITUACAO, ' ') <> :CARTAO",
                  {{"CARTAO", cartao}, {"PEDIDO", pedido}});
        insereHistorico(c, pedido, h);
    });
}

void TCieloCheckout::GravaTransacao(const QString& ALetra, const QString& AIdPedido, const QString& AJsonRetorno,
                                    const QString& AValor, TArdenoCheckoutConn& AConexao) {
    const qint64 pedido = idPedido(AIdPedido);
    const net::Json json = objetoDoRetorno(AJsonRetorno);
    const qint64 status = inteiro(json, "status");
    const bool captura = ALetra == "U";
    if (captura) {
        QString motivo;
        switch (status) {
            case 1:
            case 6: motivo = "Transação em processamento"; break;
            case 3: motivo = "Transação não autorizada"; break;
            case 4: motivo = "Transação expirada"; break;
            case 5: motivo = "Transação cancelada pelo logista"; break;
            case 8: motivo = "Transação cancelada pelo cliente"; break;
            case 2:
            case 7: break;
            // A capture the service answers with a status it does not define did not happen.
            default: motivo = QString("Situação desconhecida (%1)").arg(status);
        }
        if (!motivo.isEmpty()) falha("Erro ao capturar a transação: " + motivo);
    }
    if (status < 1 || status > 8) return;
    AConexao.bloco([&](db::Connection& c) {
        c.execute("UPDATE KORVA_VEN.PEDIDO SET CARTAO_SITUACAO = :CARTAO WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                  {{"CARTAO", captura ? "A" : "C"}, {"PEDIDO", pedido}});
        Historico h;
        h.operacao = captura ? "V" : "C";
        h.dataEvento = db::serverNow();
        h.valor = double(comoInteiro(AValor)) / 100;
        h.status = int(status);
        insereHistorico(c, pedido, h);
    });
}

QString TCieloCheckout::CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno) {
    return executa(Op::Criar, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::AtualizarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno) {
    return executa(Op::Atualizar, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::ConsultarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno) {
    return executa(Op::ConsultarLink, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno) {
    return executa(Op::Excluir, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno) {
    return executa(Op::PagamentoIDLink, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno) {
    return executa(Op::PagamentoOrderNumber, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno) {
    return executa(Op::Capturar, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno) {
    return executa(Op::Cancelar, AIdPedido, AJsonRetorno);
}
