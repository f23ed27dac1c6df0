#include "finance/receivables/plug_boleto_cliente.h"

#include <QDateTime>
#include <QUrl>

#include "framework/webhooks_api_conn.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/db/settings.h"
#include "platform/net/http_client.h"
#include "platform/net/json.h"

namespace finance::receivables {

namespace {

// The configured client; raises when the service's address or credentials are missing.
struct Conexao {
    net::HttpClient http;
    Conexao() {
        const QString url = korva::setting(QStringLiteral("plugBoleto/url")).toString().trimmed();
        if (url.isEmpty()) throw std::runtime_error("Endereço do serviço PlugBoleto não configurado!");
        const QString cnpj = korva::setting(QStringLiteral("plugBoleto/cnpjSh")).toString().trimmed();
        const QString token = korva::setting(QStringLiteral("plugBoleto/tokenSh")).toString().trimmed();
        if (cnpj.isEmpty() || token.isEmpty())
            throw std::runtime_error("Credenciais do serviço PlugBoleto não configuradas!");
        http.setBaseUrl(url);
        http.setTls(integracao::tlsServicos());
        http.setTimeout(korva::setting(QStringLiteral("plugBoleto/timeout"), 60000).toInt());
        http.setHeader(QStringLiteral("cnpj-sh"), cnpj);
        http.setHeader(QStringLiteral("token-sh"), token);
        http.setHeader(QStringLiteral("Accept"), QStringLiteral("application/json"));
    }
    void cedente(const QString& cnpj) { http.setHeader(QStringLiteral("cnpj-cedente"), soDigitos(cnpj)); }
    static QString soDigitos(const QString& t) {
        QString s;
        for (QChar c : t)
            if (c.isDigit()) s += c;
        return s;
    }
};

QString texto(db::Query& q, const char* campo) {
    db::Field* f = q.findField(QString::fromLatin1(campo));
    return f ? f->asString().trimmed() : QString();
}

QString data(db::Query& q, const char* campo) {
    db::Field* f = q.findField(QString::fromLatin1(campo));
    if (!f || f->isNull()) return {};
    return f->asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Amounts travel as text with a decimal comma and two places ("1234,50").
QString valor(db::Query& q, const char* campo) {
    db::Field* f = q.findField(QString::fromLatin1(campo));
    return db::formatFloat(QStringLiteral("0.00"), f ? f->asFloat() : 0.0);
}

net::Json boleto(db::Query& q, const QString& observacao) {
    net::Json b = net::Json::object();
    auto put = [&b](const char* nome, const QString& v) { b[nome] = v.toStdString(); };
    put("CedenteContaNumero", texto(q, "CONTA_CORRENTE_DEFAULT"));
    put("CedenteContaNumeroDV", texto(q, "DIGITO_CONTA_CORRENTE_DEFAULT"));
    put("CedenteConvenioNumero", texto(q, "CODIGO_CEDENTE"));
    put("CedenteContaCodigoBanco", texto(q, "CODIGO_BANCO").rightJustified(3, QLatin1Char('0')));
    put("CedenteCarteira", texto(q, "CARTEIRA"));
    put("SacadoCPFCNPJ", Conexao::soDigitos(texto(q, "CNPJ_CLIENTE")));
    put("SacadoNome", texto(q, "RAZAO_SOCIAL"));
    put("SacadoEnderecoLogradouro", texto(q, "ENDERECO"));
    put("SacadoEnderecoBairro", texto(q, "BAIRRO"));
    put("SacadoEnderecoCep", Conexao::soDigitos(texto(q, "CEP")));
    put("SacadoEnderecoCidade", texto(q, "CIDADE"));
    put("SacadoEnderecoUf", texto(q, "UF"));
    put("TituloNossoNumero", texto(q, "NUMERO_TITULO_BANCO"));
    put("TituloNumeroDocumento", texto(q, "NUMERO_DOCUMENTO"));
    put("TituloDataEmissao", data(q, "DATA_EMISSAO"));
    put("TituloDataVencimento", data(q, "DATA_VENCIMENTO"));
    put("TituloValor", valor(q, "VALOR"));
    put("TituloAceite", texto(q, "ACEITE_COBRANCA").isEmpty() ? QStringLiteral("N") : texto(q, "ACEITE_COBRANCA"));
    put("TituloDocEspecie", texto(q, "ESPECIE_BOLETO"));
    put("TituloLocalPagamento", texto(q, "LOCAL_PAGAMENTO"));
    const bool multa = q.findField("MULTA") && q.fieldByName("MULTA").asFloat() > 0;
    put("TituloCodigoMulta", multa ? QStringLiteral("2") : QStringLiteral("0"));  // 2: percentage
    put("TituloValorMultaTaxa", multa ? valor(q, "MULTA") : QStringLiteral("0,00"));
    const bool juros = q.findField("MORA") && q.fieldByName("MORA").asFloat() > 0;
    put("TituloCodigoJuros", juros ? QStringLiteral("2") : QStringLiteral("3"));  // 2: monthly rate, 3: none
    put("TituloValorJuros", juros ? db::formatFloat(QStringLiteral("0.00"), q.fieldByName("MORA").asFloat() * 100)
                                  : QStringLiteral("0,00"));
    const bool desconto = q.findField("VALOR_DESCONTO") && q.fieldByName("VALOR_DESCONTO").asFloat() > 0;
    put("TituloCodDesconto", desconto ? QStringLiteral("1") : QStringLiteral("0"));  // 1: fixed amount
    put("TituloValorDescontoTaxa", desconto ? valor(q, "VALOR_DESCONTO") : QStringLiteral("0,00"));
    put("TituloDataDesconto", desconto ? data(q, "DATA_DESCONTO") : QString());
    put("TituloMensagem01", observacao.trimmed());
    return b;
}

QString textoJson(const net::Json& j, const char* nome) {
    const net::Json* v = j.is_object() || j.is_array() ? net::findFirstByName(j, QString::fromLatin1(nome)) : nullptr;
    return v && !v->is_structured() ? net::jsonValueText(*v).trimmed() : QString();
}

// The reasons of a refused slip: the service's message and each field's complaint.
QString motivosFalha(const net::Json& falha) {
    QStringList partes;
    const QString mensagem = textoJson(falha, "_mensagem");
    if (!mensagem.isEmpty()) partes << mensagem;
    if (const net::Json* erros = net::findFirstByName(falha, QStringLiteral("erros"))) {
        if (erros->is_object()) {
            for (auto it = erros->begin(); it != erros->end(); ++it)
                partes << QString::fromStdString(it.key()) + QStringLiteral(": ") +
                              (it.value().is_structured() ? net::jsonText(it.value()) : net::jsonValueText(it.value()));
        } else if (erros->is_array()) {
            for (const net::Json& e : *erros) partes << (e.is_structured() ? net::jsonText(e) : net::jsonValueText(e));
        } else {
            partes << net::jsonValueText(*erros);
        }
    }
    return partes.isEmpty() ? QStringLiteral("motivo não informado pelo serviço") : partes.join(QStringLiteral("; "));
}

// A failed request in words: the service's own message when it answered JSON, never the request itself
// (its headers carry the token).
QString erroHttp(const net::HttpError& e) {
    if (e.status() == 0) return QStringLiteral("serviço PlugBoleto inacessível (") + QString::fromUtf8(e.what()) + ')';
    QString texto = QStringLiteral("HTTP %1").arg(e.status());
    try {
        const QString motivo = motivosFalha(net::parseJson(e.body()));
        texto += QStringLiteral(" - ") + motivo;
    } catch (const std::exception&) {
        const QString corpo = net::textForLog(e.bodyText()).trimmed().left(300);
        if (!corpo.isEmpty()) texto += QStringLiteral(" - ") + corpo;
    }
    return texto;
}

QString idAtual(double titulo) {
    return db::defaultDatabase()
        ->connection()
        .scalar("SELECT ID_INTEGRACAO_PLUGBOLETO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                {{"T", titulo}})
        .toString()
        .trimmed();
}

QString nomeTitulo(double titulo) { return db::floatToStr(titulo); }

}  // namespace

void ClientePlugBoleto::incluirBoletos(db::Query& parametros, const QString& observacao, const LogPlugBoleto& log) {
    Conexao conexao;
    for (parametros.first(); !parametros.eof(); parametros.next()) {
        const double titulo = parametros.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asFloat();
        const QString nome = nomeTitulo(titulo);
        // A receivable the service already holds is never included twice (it would be a second slip).
        const QString existente = idAtual(titulo);
        if (!existente.isEmpty()) {
            log(QStringLiteral("Título %1: boleto já incluído no PlugBoleto (%2).").arg(nome, existente), false);
            continue;
        }
        try {
            conexao.cedente(texto(parametros, "CNPJ"));
            net::Json lote = net::Json::array();
            lote.push_back(boleto(parametros, observacao));
            const net::HttpResponse r = conexao.http.post(QStringLiteral("/boletos/lote"), net::jsonBody(lote));
            const net::Json resposta = net::parseJson(r.body);
            const net::Json* dados = resposta.is_object() && resposta.contains("_dados") ? &resposta["_dados"] : nullptr;
            const net::Json* sucesso = dados && dados->is_object() && dados->contains("_sucesso") ? &(*dados)["_sucesso"] : nullptr;
            const net::Json* falha = dados && dados->is_object() && dados->contains("_falha") ? &(*dados)["_falha"] : nullptr;
            if (sucesso && sucesso->is_array() && !sucesso->empty()) {
                const QString id = textoJson(sucesso->front(), "idintegracao");
                if (id.isEmpty()) throw std::runtime_error("o serviço não devolveu a identificação do boleto");
                db::defaultDatabase()->connection().execute(
                    "UPDATE KORVA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = :ID "
                    "WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                    {{"ID", id}, {"T", titulo}});
                log(QStringLiteral("Título %1: boleto incluído no PlugBoleto (%2).").arg(nome, id), false);
            } else if (falha && falha->is_array() && !falha->empty()) {
                log(QStringLiteral("Título %1: boleto não incluído no PlugBoleto: %2").arg(nome, motivosFalha(falha->front())),
                    true);
            } else {
                log(QStringLiteral("Título %1: boleto não incluído no PlugBoleto: %2").arg(nome, motivosFalha(resposta)), true);
            }
        } catch (const net::HttpError& e) {
            log(QStringLiteral("Título %1: boleto não incluído no PlugBoleto: %2").arg(nome, erroHttp(e)), true);
        } catch (const std::exception& e) {
            log(QStringLiteral("Título %1: boleto não incluído no PlugBoleto: %2").arg(nome, QString::fromUtf8(e.what())),
                true);
        }
    }
}

void ClientePlugBoleto::consultarBoletos(db::Query& solicitacao, const QString& origem, const QString& rotulo,
                                         const LogPlugBoleto& log) {
    (void)origem;  // the service keeps no origin of its own; the label tells the log lines apart
    Conexao conexao;
    const QString prefixo = rotulo.trimmed().isEmpty() ? QString() : rotulo.trimmed() + QStringLiteral(" - ");
    for (solicitacao.first(); !solicitacao.eof(); solicitacao.next()) {
        const double titulo = solicitacao.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asFloat();
        const QString nome = nomeTitulo(titulo);
        const QString id = idAtual(titulo);
        if (id.isEmpty()) {
            log(prefixo + QStringLiteral("Título %1: boleto não incluído no PlugBoleto.").arg(nome), true);
            continue;
        }
        const QString idUrl = QString::fromLatin1(QUrl::toPercentEncoding(id));
        try {
            conexao.cedente(texto(solicitacao, "CNPJ"));
            const net::Json resposta =
                net::parseJson(conexao.http.get(QStringLiteral("/boletos?idintegracao=") + idUrl).body);
            const net::Json* dados = resposta.is_object() && resposta.contains("_dados") ? &resposta["_dados"] : nullptr;
            const net::Json* item = dados && dados->is_array() && !dados->empty() ? &dados->front() : nullptr;
            if (!item) {
                log(prefixo + QStringLiteral("Título %1: boleto %2 não encontrado no PlugBoleto.").arg(nome, id), true);
                continue;
            }
            const QString situacao = textoJson(*item, "situacao").toUpper();
            if (situacao == QLatin1String("FALHA") || situacao == QLatin1String("REJEITADO")) {
                const QString motivo = textoJson(*item, "motivo");
                log(prefixo + QStringLiteral("Título %1: boleto com falha no PlugBoleto: %2")
                                  .arg(nome, motivo.isEmpty() ? situacao : motivo),
                    true);
                continue;
            }
            if (situacao != QLatin1String("EMITIDO") && situacao != QLatin1String("REGISTRADO") &&
                situacao != QLatin1String("LIQUIDADO")) {
                log(prefixo + QStringLiteral("Título %1: boleto ainda em processamento no PlugBoleto (%2).")
                                  .arg(nome, situacao),
                    false);
                continue;
            }
            const net::HttpResponse pdf = conexao.http.get(QStringLiteral("/boletos/impressao/") + idUrl);
            if (!pdf.body.startsWith("%PDF-")) {
                log(prefixo + QStringLiteral("Título %1: o PlugBoleto não devolveu o PDF do boleto.").arg(nome), true);
                continue;
            }
            db::Query grava;
            grava.setSql(
                "INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER,\n"
                "       NOME_ARQUIVO, BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, VALOR_BOLETO)\n"
                "VALUES (KORVA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :TITULO, :NOME, :BOLETO, USER, SYSDATE, :VALOR)");
            grava.paramByName(QStringLiteral("TITULO")).setAsFloat(titulo);
            grava.paramByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Tit%1_PlugBoleto.pdf").arg(nome));
            grava.paramByName(QStringLiteral("BOLETO")).setAsBlob(pdf.body);
            grava.paramByName(QStringLiteral("VALOR"))
                .setAsFloat(solicitacao.findField("VALOR") ? solicitacao.fieldByName("VALOR").asFloat() : 0.0);
            grava.execSQL();
            log(prefixo + QStringLiteral("Título %1: boleto obtido do PlugBoleto.").arg(nome), false);
        } catch (const net::HttpError& e) {
            log(prefixo + QStringLiteral("Título %1: falha ao consultar o boleto no PlugBoleto: %2").arg(nome, erroHttp(e)),
                true);
        } catch (const std::exception& e) {
            log(prefixo + QStringLiteral("Título %1: falha ao consultar o boleto no PlugBoleto: %2")
                              .arg(nome, QString::fromUtf8(e.what())),
                true);
        }
    }
}

}  // namespace finance::receivables
