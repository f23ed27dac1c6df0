#pragma once
// The document manager as the dialogs of this folder address it: its base address "http://" + host + ":" +
// port, the one header line "Cookie: ManagerAPIWeb=cnpj=...&grupo=...&usuario=...&senha=...;" (the
// password travels only there, as the manager's protocol requires, and is never logged), and the field
// delimiter of its answers. The values come from the company's KORVA_NFE.PARAMETROS row.
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/net/body.h"

namespace net {
class HttpClient;
}

class ConexaoManager {
public:
    // Which credentials of the settings row: the manager's (EDOC_*) or those of its XML service (XML_*).
    enum class Credenciais { Edoc, Xml };

    ConexaoManager();
    ~ConexaoManager();

    // Reads the company's settings; nothing is validated (an empty host fails at the first request).
    void carregar(int empresa, Credenciais qual = Credenciais::Edoc);
    // The same with the tax number given (the CT-e voiding uses the emitter's).
    void definir(const QString& host, const QString& porta, const QString& cnpj, const QString& grupo,
                 const QString& usuario, const QString& senha, const QString& delimitador);

    QString ServerURL;    // "http://host:port"
    QString Delimitador;  // of the answers' fields
    QString cookie() const;  // the header's value

    // The answer text; transport failures raise net::HttpError.
    QString get(const QString& caminho);
    QString post(const QString& caminho, const net::FieldList& campos);
    QString postTexto(const QString& caminho, const QString& texto);

    // Field n (from 1) of an answer: the text between the (n-1)-th and the n-th delimiter.
    QString campo(const QString& resposta, int n) const;
    // An answer holding "EXCEPTION": fields 1 and 2 are a header, the rest is raised as the error text.
    void validaException(const QString& resposta) const;

    // Downloads a PDF the manager offers at `endereco` into `arquivo`. Only an address on the configured
    // manager's host and port is fetched, and only a body that starts with "%PDF-" is written.
    void baixarPdf(const QString& endereco, const QString& arquivo);

    net::HttpClient& http();

private:
    QString cnpj_, grupo_, usuario_, senha_;
    std::unique_ptr<net::HttpClient> http_;
};
