#include "finance/receivables/plug_boleto_cliente.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QUrl>

#include "finance/receivables/plug_boleto_campos.h"
#include "framework/korva_documentos.h"
#include "framework/webhooks_api_conn.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/settings.h"
#include "platform/net/http_client.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace finance::receivables {

namespace {

const char* const kApi = "/api/v1";

QString soDigitos(const QString& t) {
    QString s;
    for (QChar c : t)
        if (c.isDigit()) s += c;
    return s;
}

QString coluna(db::Query& q, const char* nome) {
    db::Field* f = q.findField(QString::fromLatin1(nome));
    return f ? f->asString().trimmed() : QString();
}

QString configuracao(const char* chave) {
    return korva::setting(QStringLiteral("plugBoleto/") + QLatin1String(chave)).toString().trimmed();
}

// The service's addresses for the titles' environment and the request frame (headers) of each call.
struct Conexao {
    bool producao = false;
    net::HttpClient http;

    explicit Conexao(db::Query& titulos) {
        producao = coluna(titulos, "CONTA_HOMOLOGADA") == QLatin1String("1");
        const QString cnpj = configuracao("cnpjSh");
        const QString token = configuracao("tokenSh");
        if (cnpj.isEmpty() || token.isEmpty())
            throw std::runtime_error("Credenciais do serviço PlugBoleto não configuradas!");
        http.setTls(integracao::tlsServicos());
        http.setTimeout(korva::setting(QStringLiteral("plugBoleto/timeout"), 60000).toInt());
        http.setHeader(QStringLiteral("cnpj-sh"), cnpj);
        http.setHeader(QStringLiteral("token-sh"), token);
        http.setHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
        http.setHeader(QStringLiteral("Accept"), QStringLiteral("application/json"));
        cedente(titulos);
    }
    // "cnpj-cedente" follows the titles' current row (the default beneficiary when they carry no CNPJ).
    void cedente(db::Query& titulos) {
        const QString cnpj = titulos.findField(QStringLiteral("CNPJ")) ? coluna(titulos, "CNPJ") : configuracao("cnpjCedentePadrao");
        http.setHeader(QStringLiteral("cnpj-cedente"), soDigitos(cnpj));
    }
    QString base(const char* producaoChave, const char* homologacaoChave) const {
        QString b = configuracao(producao ? producaoChave : homologacaoChave);
        if (b.isEmpty()) throw std::runtime_error("Endereço do serviço PlugBoleto não configurado!");
        // The software house's token travels in a header: never over plain HTTP.
        if (!b.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
            throw std::runtime_error("O endereço do serviço PlugBoleto deve usar HTTPS!");
        while (b.endsWith(QLatin1Char('/'))) b.chop(1);
        return b + QLatin1String(kApi);
    }
    QString servico(const QString& caminho) const { return base("baseProducao", "baseHomologacao") + caminho; }
    QString impressao(const QString& caminho) const {
        return base("baseImpressaoProducao", "baseImpressaoHomologacao") + caminho;
    }
};

// The \uXXXX escapes of the accented letters (U+00A0 to U+00FF) of a JSON text turned into the letters
// themselves; the escapes of quotes, backslashes, control characters and of what lies beyond U+00FF stay.
QString letrasLiterais(const QString& json) {
    QString saida;
    saida.reserve(json.size());
    for (qsizetype i = 0; i < json.size(); ++i) {
        if (json[i] != QLatin1Char('\\') || i + 1 >= json.size()) {
            saida += json[i];
            continue;
        }
        if (json[i + 1] == QLatin1Char('u') && i + 5 < json.size()) {
            bool ok = false;
            const uint codigo = json.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok && codigo >= 0xA0 && codigo <= 0xFF) {
                saida += QChar(codigo);
                i += 5;
                continue;
            }
        }
        saida += json[i];
        saida += json[++i];  // an escape is copied whole, so that "\\u00e9" stays a backslash and text
    }
    return saida;
}

// A request body as the service reads it: the JSON's accented letters written literally, in the
// single-byte code page (every other character outside ASCII stays escaped, so nothing is lost).
QString textoJsonEnvio(const net::Json& j) {
    return letrasLiterais(QString::fromStdString(j.dump(-1, ' ', true, net::Json::error_handler_t::replace)));
}
net::Body corpoJson(const net::Json& j) {
    return net::textBody(textoJsonEnvio(j), "windows-1252", "application/json");
}

QString idUrl(const QString& id) { return QString::fromLatin1(QUrl::toPercentEncoding(id.trimmed())); }

QString textoJson(const net::Json& j, const char* nome) {
    const net::Json* v = j.is_structured() ? net::findFirstByName(j, QString::fromLatin1(nome)) : nullptr;
    return v && !v->is_structured() ? net::jsonValueText(*v).trimmed() : QString();
}

const net::Json* membro(const net::Json& j, const char* nome) {
    return j.is_object() && j.contains(nome) ? &j[nome] : nullptr;
}

// The refusal's reasons: the text of "erros" without its braces.
QString descricaoErro(const net::Json& falha) {
    const net::Json* erro = membro(falha, "_erro");
    const net::Json* erros = erro ? membro(*erro, "erros") : nullptr;
    QString texto = erros ? (erros->is_string() ? net::jsonValueText(*erros) : net::jsonText(*erros))
                          : textoJson(falha, "_mensagem");
    texto.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    return texto;
}

// What a failed request says: the service's answer, never the request (its headers carry the token).
QString textoErroHttp(const net::HttpError& e) {
    if (e.status() == 0) return QStringLiteral("serviço PlugBoleto inacessível (") + QString::fromUtf8(e.what()) + ')';
    const QString corpo = net::textForLog(letrasLiterais(e.bodyText())).trimmed().left(1000);
    return corpo.isEmpty() ? QStringLiteral("HTTP %1").arg(e.status()) : corpo;
}

struct LinhaLog {
    double titulo = 0;
    QString envio, retorno, resultado, mensagem;
};

// One row of the service log; a failing log never stops the work.
void registrarLog(const LinhaLog& l) {
    try {
        db::defaultDatabase()->connection().execute(
            "BEGIN korva_fin.pkg_historico_plugboleto.inserir_log(:T, :J, :R, :RES, :M); END;",
            {{"T", l.titulo}, {"J", l.envio}, {"R", l.retorno}, {"RES", l.resultado}, {"M", l.mensagem}});
    } catch (const std::exception&) {
    }
}

void processaMensagens() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void espera(int ms) {
    if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

void guardaId(double titulo, const QString& id, const QVariant& conta) {
    db::defaultDatabase()->connection().execute(
        "UPDATE KORVA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = :ID,\n"
        "       TIPO_REMESSA = (SELECT CC.TIPO_REMESSA FROM KORVA_FIN.CONTA_CORRENTE CC\n"
        "                        WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :CONTA)\n"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :T",
        {{"ID", id}, {"CONTA", conta}, {"T", titulo}});
}

QString idDoTitulo(double titulo) {
    return db::defaultDatabase()
        ->connection()
        .scalar("SELECT ID_INTEGRACAO_PLUGBOLETO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                {{"T", titulo}})
        .toString()
        .trimmed();
}

void limpaId(double titulo) {
    db::defaultDatabase()->connection().execute(
        "UPDATE KORVA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = :T",
        {{"T", titulo}});
}

// The remark's placeholders filled for the title.
QString preencheObservacao(QString texto, db::Query& titulos) {
    db::Connection& c = db::defaultDatabase()->connection();
    const QVariant titulo = titulos.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value();
    auto troca = [&texto](const char* marca, const std::function<QString()>& valor) {
        if (!texto.contains(QLatin1String(marca))) return;
        try {
            texto.replace(QLatin1String(marca), valor());
        } catch (const std::exception&) {
        }
    };
    troca("<numero nota>", [&] {
        return c.scalar("SELECT MIN(NS.NOTA_SAIDA) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                        "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
                        " WHERE R.SEQUENCIAL_TITULO_RECEBER = :T",
                        {{"T", titulo}})
            .toString();
    });
    troca("<numero pedido>", [&] {
        return c.scalar("SELECT MIN(P.NUMERO_PEDIDO) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                        "  JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\n"
                        " WHERE R.SEQUENCIAL_TITULO_RECEBER = :T",
                        {{"T", titulo}})
            .toString();
    });
    troca("<codigo cliente>", [&] {
        return c.scalar("SELECT CODIGO_CLIENTE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                        {{"T", titulo}})
            .toString();
    });
    troca("<codigo agente>", [&] {
        return c.scalar("SELECT CODIGO_REPRESENTANTE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                        {{"T", titulo}})
            .toString();
    });
    troca("<valor abatimento>", [&] {
        db::Field* f = titulos.findField(QStringLiteral("DESCONTO_ABATIMENTO"));
        const double v = f ? f->asFloat() : 0.0;
        return v > 0 ? QStringLiteral(" Conceder Abatimento de R$") + db::formatFloat(QStringLiteral(",0.00"), v) +
                           QStringLiteral(" sobre o Valor do Título")
                     : QString();
    });
    troca("<valor_multa>", [&] {
        db::Field* f = titulos.findField(QStringLiteral("VALOR_MULTA"));
        return db::formatFloat(QStringLiteral("####0.00"), f ? f->asFloat() : 0.0);
    });
    troca("<dias protesto>", [&] {
        db::Field* f = titulos.findField(QStringLiteral("DIAS_PROTESTO"));
        const int dias = f ? f->asInteger() : 0;
        return dias > 0 ? QStringLiteral("Sujeito a Protesto após %1 dias do Vencimento").arg(dias) : QString();
    });
    return texto;
}

// The certificate the service holds for the collection parameters: expired stops the include, close to
// expiring warns.
void validarCertificado(db::Query& titulos) {
    for (const char* c : {"certificado_boleto_dias_aviso", "certificado_boleto_vencimento"})
        if (!titulos.findField(QString::fromLatin1(c)))
            throw std::runtime_error(
                QStringLiteral("Atenção! Campo [%1] não informado no processo de Inclusão do PlugBoleto").arg(c).toStdString());
    db::Field& vencimentoCampo = titulos.fieldByName(QStringLiteral("certificado_boleto_vencimento"));
    if (vencimentoCampo.isNull() || vencimentoCampo.asString().trimmed().isEmpty()) return;
    const QDate vencimento = vencimentoCampo.asDateTime().date();
    if (!vencimento.isValid()) return;
    const QDate hoje = db::serverToday();
    const QString data = vencimento.toString(QStringLiteral("dd/MM/yyyy"));
    if (hoje >= vencimento)
        throw std::runtime_error((QStringLiteral("O Certificado está Vencido desde ") + data +
                                  QStringLiteral("! É necessário atualizá-lo na Plataforma PlugBoleto e também nos "
                                                 "Parâmetros de Cobrança! "))
                                     .toStdString());
    const int aviso = titulos.fieldByName(QStringLiteral("certificado_boleto_dias_aviso")).asInteger();
    const qint64 faltam = hoje.daysTo(vencimento);
    if (aviso > 0 && faltam <= aviso)
        ui::showMessage(QStringLiteral("Faltam %1 dias para o vencimento do Certificado! É necessário atualizá-lo na "
                                       "Plataforma PlugBoleto e também nos Parâmetros de Cobrança antes do vencimento "
                                       "que é %2 !")
                            .arg(faltam)
                            .arg(data),
                        ui::MessageKind::Warning);
}

// The slips of the situation query of `ids` ("_dados"), or an empty array.
net::Json consultaSituacao(Conexao& conexao, const QStringList& ids, QString* url = nullptr, QString* resposta = nullptr) {
    QStringList codificados;
    for (const QString& id : ids) codificados << idUrl(id);
    const QString endereco = conexao.servico(QStringLiteral("/boletos?IdIntegracao=") + codificados.join(','));
    if (url) *url = endereco;
    const net::HttpResponse r = conexao.http.get(endereco);
    if (resposta) *resposta = r.text();
    const net::Json j = net::parseJson(r.body);
    const net::Json* dados = membro(j, "_dados");
    return dados && dados->is_array() ? *dados : net::Json::array();
}

// The print request of the slips: its reply text.
QString solicitaImpressao(Conexao& conexao, db::Query& titulos, const QStringList& ids) {
    const net::HttpResponse r =
        conexao.http.post(conexao.servico(QStringLiteral("/boletos/impressao/lote")), corpoJson(montarJsonImpressao(titulos, ids)));
    return r.text();
}

QString protocolo(const QString& resposta) {
    const net::Json j = net::parseJson(resposta);
    const net::Json* dados = membro(j, "_dados");
    if (!dados) throw std::runtime_error("Atenção boleto não processado! Objeto _dados não encontrado");
    return textoJson(*dados, "protocolo");
}

// The PDF of a print protocol. While the service is still producing it the answer is not a PDF yet: it is
// asked again a few times (plugBoleto/tentativasPdf, 3) before giving up.
QByteArray baixaPdf(Conexao& conexao, const QString& protocoloImpressao) {
    const int tentativas = qMax(1, korva::setting(QStringLiteral("plugBoleto/tentativasPdf"), 3).toInt());
    const int pausa = korva::setting(QStringLiteral("plugBoleto/pausaPdf"), 100).toInt();
    for (int i = 0; i < tentativas; ++i) {
        espera(pausa);
        const net::HttpResponse r =
            conexao.http.get(conexao.impressao(QStringLiteral("/boletos/impressao/lote/") + idUrl(protocoloImpressao)));
        if (r.body.startsWith("%PDF")) return r.body;
    }
    throw std::runtime_error("Atenção boleto não processado! O PlugBoleto não devolveu o PDF do boleto.");
}

void descarta(Conexao& conexao, const QString& id) {
    net::Json lote = net::Json::array();
    lote.push_back(id.trimmed().toStdString());
    conexao.http.post(conexao.servico(QStringLiteral("/boletos/descarta/lote")), corpoJson(lote));
    db::defaultDatabase()->connection().execute(
        "UPDATE KORVA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL WHERE ID_INTEGRACAO_PLUGBOLETO = :ID",
        {{"ID", id.trimmed()}});
}

// The slip file of the title. With `substitui` its earlier files go after the new one is stored, in the
// same transaction: a failed store leaves them as they were, also inside a caller's transaction.
void gravarBoleto(double titulo, double valor, const QString& id, const QString& origem, const QString& justificativa,
                  const QByteArray& pdf, bool substitui) {
    db::Database& base = *db::defaultDatabase();
    const bool propria = !base.inTransaction();
    try {
        if (propria) base.startTransaction();
        const QVariant novo =
            base.connection().scalar("SELECT KORVA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL FROM DUAL");
        db::Query grava;
        grava.setSql(
            "INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER,\n"
            "       NOME_ARQUIVO, BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, VALOR_BOLETO, ORIGEM, JUSTIFICATIVA)\n"
            "VALUES (:ID, :TITULO, :NOME, :BOLETO, USER, SYSDATE, :VALOR, :ORIGEM, :JUSTIFICATIVA)");
        grava.paramByName(QStringLiteral("ID")).setValue(novo);
        grava.paramByName(QStringLiteral("TITULO")).setAsFloat(titulo);
        grava.paramByName(QStringLiteral("NOME"))
            .setAsString(QStringLiteral("pb_%1_%2.pdf").arg(db::serverToday().toString(QStringLiteral("dd-MM-yyyy")), id));
        grava.paramByName(QStringLiteral("BOLETO")).setAsBlob(pdf);
        grava.paramByName(QStringLiteral("VALOR")).setAsFloat(valor);
        const QString letra = origem == QLatin1String("GESTAO_VENDAS") ? QStringLiteral("A")
                              : origem == QLatin1String("FINANCEIRO")  ? QStringLiteral("M")
                                                                       : QString();
        grava.paramByName(QStringLiteral("ORIGEM")).setValue(letra.isEmpty() ? QVariant() : QVariant(letra));
        grava.paramByName(QStringLiteral("JUSTIFICATIVA"))
            .setValue(letra.isEmpty() ? QVariant() : QVariant(justificativa));
        grava.execSQL();
        if (substitui)
            base.connection().execute(
                "DELETE FROM KORVA_FIN.TITULO_RECEBER_BOLETO\n"
                " WHERE SEQUENCIAL_TITULO_RECEBER = :T AND ID_TITULO_RECEBER_BOLETO <> :NOVO",
                {{"T", titulo}, {"NOVO", novo}});
        if (propria) base.commit();
    } catch (...) {
        if (propria && base.inTransaction()) base.rollback();
        throw;
    }
}

}  // namespace

net::Json montarJsonBoletos(db::Query& titulos, const std::function<QString()>& observacao) {
    net::Json lote = net::Json::array();
    for (titulos.first(); !titulos.eof(); titulos.next()) {
        net::Json boleto = montarJsonBoleto(titulos);
        const QStringList linhas = linhasMensagemBoleto(preencheObservacao(observacao ? observacao() : QString(), titulos));
        for (int i = 0; i < linhas.size(); ++i)
            boleto[QStringLiteral("TituloMensagem%1").arg(i + 1, 2, 10, QLatin1Char('0')).toStdString()] =
                linhas[i].toStdString();
        lote.push_back(std::move(boleto));
    }
    return lote;
}

void ClientePlugBoleto::incluirBoletos(db::Query& parametros, const std::function<QString()>& observacao,
                                       const LogPlugBoleto& log) {
    incluir(parametros, observacao, &log);
}

void ClientePlugBoleto::incluirBoletosPlugBoleto(db::Query& titulos, db::Query* observacao, const LogPlugBoleto* log) {
    incluir(titulos, observacao ? observacaoDoTitulo(titulos, *observacao) : std::function<QString()>(), log);
}

void ClientePlugBoleto::incluir(db::Query& titulos, const std::function<QString()>& observacao, const LogPlugBoleto* log) {
    titulos.first();
    if (titulos.isEmpty()) return;
    validarCertificado(titulos);
    Conexao conexao(titulos);
    const net::Json lote = montarJsonBoletos(titulos, observacao);
    QStringList sucessos, falhas;
    std::size_t i = 0;
    for (titulos.first(); !titulos.eof() && i < lote.size(); titulos.next(), ++i) {
        const double titulo = titulos.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asFloat();
        const QString nosso = coluna(titulos, "NUMERO_TITULO_BANCO");
        const QVariant conta = titulos.fieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).value();
        conexao.cedente(titulos);
        // A live slip at the service is never included twice; one the service no longer knows is forgotten.
        const QString existente = idDoTitulo(titulo);
        if (!existente.isEmpty()) {
            if (!consultaSituacao(conexao, {existente}).empty()) continue;
            limpaId(titulo);
        }
        LinhaLog linha;
        linha.titulo = titulo;
        net::Json um = net::Json::array();
        um.push_back(lote[i]);
        linha.envio = textoJsonEnvio(um);
        try {
            const net::HttpResponse r = conexao.http.post(conexao.servico(QStringLiteral("/boletos/lote")), corpoJson(um));
            linha.retorno = letrasLiterais(r.text());
            if (r.status == 200) {
                const net::Json resposta = net::parseJson(r.body);
                const net::Json* dados = membro(resposta, "_dados");
                const net::Json* sucesso = dados ? membro(*dados, "_sucesso") : nullptr;
                const net::Json* falha = dados ? membro(*dados, "_falha") : nullptr;
                if (sucesso && sucesso->is_array() && !sucesso->empty()) {
                    const QString id = textoJson(sucesso->front(), "idintegracao");
                    if (id.isEmpty()) throw std::runtime_error("o serviço não devolveu a identificação do boleto");
                    guardaId(titulo, id, conta);
                    const QString texto = QStringLiteral("Boleto com título nosso número %1 foi incluído.").arg(nosso);
                    sucessos << texto;
                    linha.resultado = QStringLiteral("Sucesso");
                    linha.mensagem = texto;
                } else {
                    const net::Json primeira =
                        falha && falha->is_array() && !falha->empty() ? falha->front() : net::Json::object();
                    const net::Json* dadosFalha = membro(primeira, "_dados");
                    const QString mantido = dadosFalha ? textoJson(*dadosFalha, "idintegracao") : QString();
                    const QString descricao = descricaoErro(primeira);
                    if (!mantido.isEmpty())
                        guardaId(titulo, mantido, conta);
                    else
                        falhas << QStringLiteral("Ocorreu um erro:") + descricao;
                    linha.resultado = QStringLiteral("Erro");
                    linha.mensagem = descricao;
                }
            }
        } catch (const net::HttpError& e) {
            linha.retorno = letrasLiterais(e.bodyText());
            linha.resultado = QStringLiteral("Erro");
            linha.mensagem = textoErroHttp(e);
            if (e.status() == 0) {
                registrarLog(linha);
                throw;
            }
            if (e.status() == 400 || e.status() == 403) {
                const QString causa =
                    e.status() == 400
                        ? QStringLiteral("Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente "
                                         "Convenio Número. Campos Obrigatórios.")
                        : QStringLiteral("Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
                if (log) {
                    falhas << (e.status() == 400 ? QStringLiteral("Boleto com o título nosso número %1 não foi incluído. ")
                                                 : QStringLiteral("Boleto com título nosso número %1 não foi incluído. "))
                                      .arg(nosso)
                               << (e.status() == 400 ? causa + QLatin1Char(' ') : causa);
                } else {
                    ui::showMessage(QStringLiteral(" Boleto %1 não Gerado, ").arg(nosso) + causa, ui::MessageKind::Warning);
                }
            } else {
                // Any other refusal is a failure too, never a silent success.
                falhas << QStringLiteral("Boleto com título nosso número %1 não foi incluído. ").arg(nosso) + linha.mensagem;
            }
        } catch (const std::exception& e) {
            linha.resultado = QStringLiteral("Erro");
            linha.mensagem = QString::fromUtf8(e.what());
            registrarLog(linha);
            throw;
        }
        registrarLog(linha);
        processaMensagens();
    }
    if (log) {
        for (const QString& f : falhas) (*log)(f, true);
        for (const QString& s : sucessos) (*log)(s, false);
    } else if (!falhas.isEmpty()) {
        throw std::runtime_error(falhas.join(QLatin1Char('\n')).toStdString());
    }
}

void ClientePlugBoleto::consultarBoletos(db::Query& solicitacao, const QString& origem, const QString& rotulo,
                                         const LogPlugBoleto& log) {
    consultarBoletosPlugBoleto(solicitacao, origem, &log, QString(), rotulo);
}

void ClientePlugBoleto::consultarBoletosPlugBoleto(db::Query& titulos, const QString& origem, const LogPlugBoleto* log,
                                                   const QString& justificativa, const QString& rotulo) {
    titulos.first();
    if (titulos.isEmpty()) return;
    Conexao conexao(titulos);
    for (titulos.first(); !titulos.eof(); titulos.next()) {
        const double titulo = titulos.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asFloat();
        const QString id = titulos.findField(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO"))
                               ? coluna(titulos, "ID_INTEGRACAO_PLUGBOLETO")
                               : idDoTitulo(titulo);
        if (id.isEmpty()) continue;
        conexao.cedente(titulos);
        LinhaLog linha;
        linha.titulo = titulo;
        try {
            const net::Json dados = consultaSituacao(conexao, {id}, &linha.envio, &linha.retorno);
            // A slip the service does not know: nothing to print, nothing to log.
            if (dados.empty()) continue;
            const QString resposta = solicitaImpressao(conexao, titulos, {id});
            linha.retorno = resposta;
            if (resposta.contains(QLatin1String("FALHA"))) {
                descarta(conexao, id);
                const QString aviso =
                    QStringLiteral("Atenção! Boleto em situação de Falha, por favor, verifique os dados do título.");
                if (log)
                    (*log)(aviso, true);
                else
                    ui::showMessage(aviso, ui::MessageKind::Warning);
                linha.retorno.clear();
                linha.resultado = QStringLiteral("erro");
                linha.mensagem = QStringLiteral("Boleto em situação de Falha");
                registrarLog(linha);
                continue;
            }
            if (resposta.contains(QLatin1String("PROCESSANDO"))) linha.mensagem = QStringLiteral("Impressão em processamento");
            const QByteArray pdf = baixaPdf(conexao, protocolo(resposta));
            if (rotulo == QLatin1String("E-DOC") || rotulo == QLatin1String("TITULOS_RECEBER")) {
                const double valor = titulos.findField(QStringLiteral("VALOR")) ? titulos.fieldByName(QStringLiteral("VALOR")).asFloat() : 0.0;
                try {
                    gravarBoleto(titulo, valor, id, origem, justificativa, pdf, rotulo == QLatin1String("E-DOC"));
                } catch (const std::exception& e) {
                    ui::showMessage(QString::fromUtf8(e.what()), ui::MessageKind::Error);
                }
            }
            linha.resultado = QStringLiteral("Sucesso");
        } catch (const std::exception& e) {
            const auto* http = dynamic_cast<const net::HttpError*>(&e);
            const QString texto = http ? textoErroHttp(*http) : QString::fromUtf8(e.what());
            linha.resultado = QStringLiteral("Erro");
            linha.mensagem = texto;
            if (log)
                (*log)(texto, true);
            else
                ui::showMessage(texto, ui::MessageKind::Error);
        }
        registrarLog(linha);
        processaMensagens();
    }
}

void ClientePlugBoleto::imprimirBoletosPlugBoleto(db::Query& titulos, const QString& acao, const QString& pasta,
                                                  const LogPlugBoleto* log) {
    const QString destino = QDir(pasta.trimmed().isEmpty() ? QDir::tempPath() : pasta).filePath(QStringLiteral("ARDENOPlugBoleto.pdf"));
    titulos.close();
    titulos.open();
    QStringList ids;
    for (titulos.first(); !titulos.eof(); titulos.next()) {
        const QString id = coluna(titulos, "ID_INTEGRACAO_PLUGBOLETO");
        if (!id.isEmpty()) ids << id;
    }
    if (ids.isEmpty()) return;
    titulos.first();
    Conexao conexao(titulos);
    try {
        const net::Json dados = consultaSituacao(conexao, ids);
        if (dados.empty()) {
            if (log) (*log)(QStringLiteral("Não foi possível solicitar os Boletos"), true);
            return;
        }
        QStringList devolvidos;
        for (const net::Json& b : dados) {
            const QString id = textoJson(b, "idintegracao");
            if (!id.isEmpty()) devolvidos << id;
        }
        const QByteArray pdf = baixaPdf(conexao, protocolo(solicitaImpressao(conexao, titulos, devolvidos)));
        QFile::remove(destino);
        QFile arquivo(destino);
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(pdf) != pdf.size())
            throw std::runtime_error(("Não foi possível gravar " + destino).toStdString());
        arquivo.close();
        if (acao.compare(QLatin1String("Print"), Qt::CaseInsensitive) == 0)
            ImprimeArquivo(destino);
        else
            AbreArquivo(destino);
    } catch (const net::HttpError& e) {
        if (e.status() == 400 || e.status() == 401 || e.status() == 403 || e.status() == 404) {
            ui::showMessage(QStringLiteral("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. "),
                            ui::MessageKind::Warning);
            throw ui::Abort();
        }
        if (e.status() == 0) throw;
    }
}

void ClientePlugBoleto::descartarBoletoPlugBoleto(db::Query& titulos, const QString& id) {
    titulos.first();
    Conexao conexao(titulos);
    descarta(conexao, id);
}

}  // namespace finance::receivables
