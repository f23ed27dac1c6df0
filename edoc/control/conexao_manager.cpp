/*
 * Speaks HTTP to the document manager through one client per object. Either carregar, which reads
 * the credentials from the database and hands them to definir, or definir itself has to run before
 * a request, because ServerURL and the cookie line are set there. Answers come back as text that
 * campo and validaException cut with the delimiter; the request methods don't look for an error
 * themselves, so the caller passes the answer on to that check.
 */
#include "edoc/control/conexao_manager.h"

#include <QFile>
#include <QUrl>
#include <stdexcept>

#include "platform/db/query.h"
#include "platform/net/http_client.h"

ConexaoManager::ConexaoManager() : http_(std::make_unique<net::HttpClient>()) {
    http_->setConnectTimeout(15000);
    http_->setTimeout(120000);
}

ConexaoManager::~ConexaoManager() = default;

net::HttpClient& ConexaoManager::http() { return *http_; }

void ConexaoManager::carregar(int empresa, Credenciais qual) {
    // The prefix is one of two constants, and the aliases give both credential sets the same field
    // names. The delimiter comes from its EDOC column for either set.
    const QString p = qual == Credenciais::Edoc ? "EDOC" : "XML";
    db::Query q;
    q.setSql(QString("SELECT P.%1_HOST HOST, P.%1_PORTA PORTA, P.%1_GRUPO GRUPO, P.%1_USUARIO USUARIO,\n"
                     "       P.%1_SENHA SENHA, P.EDOC_DELIMITADOR, KORVA.SO_NUMERO(E.CGC) CNPJ\n"
                     "  FROM KORVA_NFE.PARAMETROS P JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                     " WHERE P.CODIGO_EMPRESA = :EMPRESA")
                 .arg(p));
    q.paramByName("EMPRESA").setAsInteger(empresa);
    q.open();
    auto campo = [&](const char* nome) { return q.isEmpty() ? QString() : q.fieldByName(nome).asString(); };
    definir(campo("HOST"), campo("PORTA"), campo("CNPJ"), campo("GRUPO"), campo("USUARIO"), campo("SENHA"),
            campo("EDOC_DELIMITADOR"));
}

void ConexaoManager::definir(const QString& host, const QString& porta, const QString& cnpj, const QString& grupo,
                             const QString& usuario, const QString& senha, const QString& delimitador) {
    ServerURL = "http://" + host + ":" + porta;
    cnpj_ = cnpj;
    grupo_ = grupo;
    usuario_ = usuario;
    senha_ = senha;
    Delimitador = delimitador;
    // Has to follow the assignments, since cookie() builds its text from these members.
    http_->setCookieLine(cookie());
}

QString ConexaoManager::cookie() const {
    return "ManagerAPIWeb=cnpj=" + cnpj_ + "&grupo=" + grupo_ + "&usuario=" + usuario_ + "&senha=" + senha_ + ";";
}

QString ConexaoManager::get(const QString& caminho) { return http_->get(ServerURL + caminho).text(); }

QString ConexaoManager::post(const QString& caminho, const net::FieldList& campos) {
    return http_->post(ServerURL + caminho, net::formBody(campos)).text();
}

QString ConexaoManager::postTexto(const QString& caminho, const QString& texto) {
    return http_->post(ServerURL + caminho, net::textBody(texto, "UTF-8", "application/x-www-form-urlencoded")).text();
}

QString ConexaoManager::campo(const QString& resposta, int n) const {
    // Without a delimiter the whole answer is field 1. With "|", "5|OK|xml" gives "OK" for n = 2
    // and an empty text for n = 4.
    if (Delimitador.isEmpty()) return n == 1 ? resposta : QString();
    const QStringList partes = resposta.split(Delimitador);
    return n >= 1 && n <= partes.size() ? partes[n - 1] : QString();
}

void ConexaoManager::validaException(const QString& resposta) const {
    if (!resposta.contains("EXCEPTION")) return;
    QStringList partes = Delimitador.isEmpty() ? QStringList{resposta} : resposta.split(Delimitador);
    // With "|", "9|EXCEPTION|Nota|recusada" raises "Nota|recusada"; an answer of two fields or
    // fewer is raised whole, so its text isn't lost.
    const QString erro = partes.size() > 2 ? partes.mid(2).join(Delimitador) : resposta;
    throw std::runtime_error(erro.trimmed().toStdString());
}

void ConexaoManager::baixarPdf(const QString& endereco, const QString& arquivo) {
    const QUrl url(endereco.trimmed());
    const QUrl base(ServerURL);
    if (!url.isValid() || url.scheme() != "http" || url.host().compare(base.host(), Qt::CaseInsensitive) != 0 ||
        url.port(80) != base.port(80))
        throw std::runtime_error(QString("Endereço do documento fora do Gerenciador e-Doc: %1").arg(endereco.trimmed()).toStdString());
    const QByteArray corpo = http_->get(url.toString()).body;
    // Checked before the file is opened, because opening truncates it: a refused answer leaves an
    // existing file as it was.
    if (!corpo.startsWith("%PDF-"))
        throw std::runtime_error("O Gerenciador e-Doc não devolveu um documento PDF.");
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(corpo) != corpo.size())
        throw std::runtime_error(QString("Não foi possível gravar o arquivo %1").arg(arquivo).toStdString());
}
