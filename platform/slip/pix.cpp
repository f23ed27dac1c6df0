#include "platform/slip/pix.h"

#include "platform/db/format.h"
#include "platform/db/settings.h"
#include "platform/net/http_client.h"
#include "platform/net/json.h"

namespace slip {

QString PixCliente::enderecoServico(const QString& codigoBanco, int ambiente) {
    const QString prefixo = ambiente == 2 ? QStringLiteral("PIX/URL_HOMOLOGACAO") : QStringLiteral("PIX/URL");
    const QString banco = QString::number(codigoBanco.trimmed().toInt()).rightJustified(3, QLatin1Char('0'));
    QString url = korva::setting(prefixo + '_' + banco).toString().trimmed();
    if (url.isEmpty()) url = korva::setting(prefixo).toString().trimmed();
    return url;
}

namespace {

QString somenteDigitos(const QString& t) {
    QString s;
    for (QChar c : t)
        if (c.isDigit()) s += c;
    return s;
}

// A charge id (26 to 35 letters and digits) of the slip's own our number, unique per bank and account
// range, so that a registration repeated after a lost answer names the same charge.
QString novoTxid(const QString& nossoNumero) {
    return QStringLiteral("KORVA") +
           somenteDigitos(nossoNumero).right(21).rightJustified(21, QLatin1Char('0'));
}

QString erroDaResposta(const net::HttpError& e) {
    QString texto = QStringLiteral("HTTP %1").arg(e.status());
    try {
        const net::Json j = net::parseJson(e.body());
        for (const char* campo : {"title", "detail", "error_description", "mensagem"}) {
            if (const net::Json* v = net::findFirstByName(j, QString::fromLatin1(campo)))
                texto += QStringLiteral(" - ") + net::jsonValueText(*v);
        }
    } catch (const std::exception&) {
    }
    return texto;
}

}  // namespace

TQRCodePix PixCliente::registrar(const TEmissaoQrCode& qr, const QString& nossoNumero) {
    ultimoErro.clear();
    const QString base = enderecoServico(qr.CodigoBanco, qr.Ambiente);
    if (base.isEmpty()) {
        ultimoErro =
            QStringLiteral("Endereço do serviço PIX do banco %1 não configurado.").arg(qr.CodigoBanco);
        return {};
    }
    try {
        net::HttpClient http(base);
        http.setTimeout(qr.TimeOut > 0 ? qr.TimeOut : 90000);
        net::TlsSettings tls;
        tls.clientCertPath = qr.ArqCertificado;
        tls.clientKeyPath = qr.ArqChavePrivada;
        http.setTls(tls);

        http.setBasicAuth(qr.ClientID, qr.ClientSecret);
        const net::HttpResponse token =
            http.post(QStringLiteral("/oauth/token"),
                      net::formBody({{QStringLiteral("grant_type"), QStringLiteral("client_credentials")}}));
        http.clearBasicAuth();
        const net::Json tokenJson = net::parseJson(token.body);
        const QString acesso =
            tokenJson.contains("access_token") ? net::jsonValueText(tokenJson["access_token"]) : QString();
        if (acesso.isEmpty()) {
            ultimoErro = QStringLiteral("O serviço PIX não devolveu o token de acesso.");
            return {};
        }
        http.setBearerToken(acesso);

        const QString txid = qr.TXID.trimmed().isEmpty() ? novoTxid(nossoNumero) : qr.TXID.trimmed();
        net::Json cobranca = net::Json::object();
        cobranca["calendario"]["dataDeVencimento"] = qr.Vencimento.toString(Qt::ISODate).toStdString();
        cobranca["calendario"]["validadeAposVencimento"] = qr.DiasPagarAposVenc;
        const QString documento = somenteDigitos(qr.CompradorDocumento);
        cobranca["devedor"][documento.size() == 11 ? "cpf" : "cnpj"] = documento.toStdString();
        cobranca["devedor"]["nome"] = qr.CompradorNome.toStdString();
        cobranca["valor"]["original"] = db::roundedDecimalText(deCurrency(qr.ValorOriginal), 2).toStdString();
        cobranca["chave"] = qr.ChavePIX.toStdString();
        const net::HttpResponse resposta =
            http.put(QStringLiteral("/v2/cobv/") + txid, net::jsonBody(cobranca));
        const net::Json j = net::parseJson(resposta.body);
        TQRCodePix r;
        if (const net::Json* v = net::findFirstByName(j, QStringLiteral("pixCopiaECola")))
            r.QrCode = net::jsonValueText(*v);
        if (j.contains("loc")) {
            const net::Json& loc = j["loc"];
            if (loc.contains("id")) r.idLocation = net::jsonValueText(loc["id"]);
            if (loc.contains("location")) r.Location = net::jsonValueText(loc["location"]);
        }
        r.IdTX = j.contains("txid") ? net::jsonValueText(j["txid"]) : txid;
        if (r.QrCode.trimmed().isEmpty() || r.idLocation.trimmed().isEmpty()) {
            ultimoErro = QStringLiteral("O serviço PIX não devolveu o QR code da cobrança.");
            return {};
        }
        return r;
    } catch (const net::HttpError& e) {
        ultimoErro = e.status() ? erroDaResposta(e) : QStringLiteral("Sem resposta do serviço PIX.");
    } catch (const std::exception&) {
        ultimoErro = QStringLiteral("Resposta inválida do serviço PIX.");
    }
    return {};
}

}  // namespace slip
