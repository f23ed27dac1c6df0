// Coupons already sent: consultation, cancellation, voiding, discard, printing, e-mail and XML recovery.
#include <QDir>
#include <QFile>
#include <QTextEdit>

#include "edoc/manager/servico_nfce.h"

#include "edoc/manager/cliente_manager.h"
#include "framework/conexao_firedac.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/net/http_client.h"
#include "platform/net/url_encode.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

const QString kSeparador(40, '-');

QString nomeTipo(TTipoEnvioNFCe tipo) { return tipo == TTipoEnvioNFCe::teNFCE ? "NFCe" : "NFe"; }

QString erroDe(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Splits "first|second|rest" (the rest keeps its delimiters).
QStringList tresCampos(const QString& texto, const QString& d) {
    const qsizetype a = texto.indexOf(d);
    if (a < 0) return {texto, {}, {}};
    const qsizetype b = texto.indexOf(d, a + d.size());
    if (b < 0) return {texto.left(a), texto.mid(a + d.size()), {}};
    return {texto.left(a), texto.mid(a + d.size(), b - a - d.size()), texto.mid(b + d.size())};
}

}  // namespace

TRetornoManager TServicoNFCe::ConsultarNFCe(double id_Cupom, const QString& chave_Acesso, QTextEdit* mmFita,
                                            TTipoEnvioNFCe TipoEnvio) {
    linha(mmFita, id_Cupom);
    log(mmFita, "Consultando NFCe...", id_Cupom);
    log(mmFita, "   Aguardando retorno da SEFAZ...", id_Cupom);
    TRetornoManager r = consultarNFCePorChave(chave_Acesso, TipoEnvio, id_Cupom);
    log(mmFita, "   " + r.descricaoRetorno, id_Cupom);
    log(mmFita, "Término da Consulta.", id_Cupom);
    linha(mmFita, id_Cupom);
    return r;
}

void TServicoNFCe::caixaFechado(double idCupom) {
    const int n = banco()
                      .connection()
                      .scalar(
                          "SELECT COUNT(1) FROM KORVA_PDV.FECHAMENTO F, KORVA_PDV.CUPOM C\n"
                          " WHERE C.ID_CUPOM = :ID AND F.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV\n"
                          "   AND F.DATA_FECHAMENTO >= C.CRIACAO_DATA",
                          {{"ID", idCupom}})
                      .toInt();
    if (n > 0) throw std::runtime_error("Fechamento de caixa já realizado.");
}

void TServicoNFCe::CancelarNFCe(double id_Cupom, const QString& chave_Acesso, const QString& Justificativa,
                                QTextEdit* mmFita, const QString& UserName, TTipoEnvioNFCe TipoEnvio) {
    const QString nome = nomeTipo(TipoEnvio);
    linha(mmFita, id_Cupom);
    log(mmFita, "Cancelando " + nome + "...", id_Cupom);
    db::Database& d = banco();
    db::Query q(&d);
    q.setSql(
        "SELECT CANCELAMENTO_DATA, SITUACAO, CANCELAMENTO_MOTIVO, NUMERO_CUPOM, DATA_EMISSAO, CHAVE_ACESSO, "
        "ID_CUPOM\n"
        "  FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM");
    q.paramByName("P_ID_CUPOM").setValue(id_Cupom);
    q.open();
    if (q.fieldByName("SITUACAO").asString() != "A") {
        ui::showMessage(
            "Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica na situação "
            "\"Autorizada\"!",
            ui::MessageKind::Warning);
        linha(mmFita, id_Cupom);
        return;
    }
    const QString chaveCupom = q.fieldByName("CHAVE_ACESSO").asString();
    cancelarNaTransacao(id_Cupom, Justificativa, UserName, mmFita, [&] {
        // Line form: the parts joined by "&", each value encoded, so an "&" or a line break of the
        // justification cannot start a field and the manager reads the company's CNPJ and group.
        const QByteArray corpo =
            ("ChaveNota=" + net::managerEncode(chaveCupom) + "&Justificativa=" + net::managerEncode(Justificativa) +
             "&CNPJ=" + net::managerEncode(parametros().fieldByName("CNPJ").asString()) +
             "&Grupo=" + net::managerEncode(grupo_))
                .toUtf8();
        const QString resposta = httpPost(caminho(TipoEnvio) + "cancela", corpo);
        validaException(resposta);
        const QString motivoCancelamento = tresCampos(resposta, delimitador)[2];
        const TRetornoManager r = consultarNFCePorChave(chave_Acesso, TipoEnvio, id_Cupom);
        if (r.situacao != "C") {
            log(mmFita, "   " + motivoCancelamento, id_Cupom, Cor::Vermelho);
            return false;
        }
        try {
            d.connection().execute(
                "UPDATE KORVA_PDV.CUPOM SET CANCELAMENTO_PROTOCOLO = :P WHERE ID_CUPOM = :ID",
                {{"P", r.protocoloCancelamento}, {"ID", id_Cupom}});
        } catch (const std::exception& e) {
            throw std::runtime_error(
                ("Ocorreu o seguinte erro ao atualizar no banco de dados o XML de cancelamento: " + erroDe(e))
                    .toStdString());
        }
        log(mmFita, "   Evento Registrado e Vinculado a " + nome + "!", id_Cupom, Cor::Verde);
        return true;
    });
}

void TServicoNFCe::cancelarNaTransacao(double idCupom, const QString& justificativa, const QString& usuario,
                                       QTextEdit* pane, const std::function<bool()>& pedido) {
    db::Database& d = banco();
    if (!d.inTransaction()) d.startTransaction();
    bool abortar = false;
    try {
        caixaFechado(idCupom);
        const QString agora =
            d.connection().scalar("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL").toString();
        registrarCancelamentoCupom(agora, justificativa, usuario, idCupom);
        const bool cancelado = pedido();
        if (d.inTransaction()) cancelado ? d.commit() : d.rollback();
    } catch (const std::exception& e) {
        ui::showMessage("Ocorreu um erro durante o cancelamento do Cupom! " + erroDe(e),
                        ui::MessageKind::Error);
        if (d.inTransaction()) d.rollback();
        log(pane, "   " + erroDe(e), idCupom, Cor::Vermelho);
        abortar = true;
    }
    linha(pane, idCupom);
    if (abortar) ui::silentAbort();
}

void TServicoNFCe::DescartarNFCe(double id_cupom, const QString& chave_Acesso, QTextEdit* mmFita,
                                 TTipoEnvioNFCe TipoEnvio) {
    linha(mmFita, id_cupom);
    log(mmFita, "   Descartando " + nomeTipo(TipoEnvio) + "...", id_cupom);
    QString resposta;
    try {
        resposta = httpPost(caminho(TipoEnvio) + "descarta",
                            "chaveNota=" + net::managerEncode(chave_Acesso).toUtf8());
        validaException(resposta);
    } catch (const std::exception& e) {
        throw std::runtime_error(("Problemas ao descartar no Manager e-Doc! " + erroDe(e)).toStdString());
    }
    log(mmFita, "   " + resposta, id_cupom);
    validaException(resposta);
    linha(mmFita, id_cupom);
}

TRetornoManager TServicoNFCe::InutilizarNFCe(const QString& Serie, const QString& NotaIni,
                                             const QString& NotaFin, const QString& motivo,
                                             bool MostrarExcecao, TTipoEnvioNFCe TipoEnvio) {
    const QString ano = banco().connection().scalar("SELECT TO_CHAR(SYSDATE, 'YY') FROM DUAL").toString();
    const QString corpo = "Ano=" + net::managerEncode(ano) + "&Serie=" + net::managerEncode(Serie) +
                          "&NFIni=" + net::managerEncode(NotaIni) + "&NFFin=" + net::managerEncode(NotaFin) +
                          "&CNPJ=" + net::managerEncode(parametros().fieldByName("CNPJ").asString()) +
                          "&Justificativa=" + net::managerEncode(motivo);
    const QString resposta = httpPost(caminho(TipoEnvio) + "inutiliza", corpo.toUtf8());
    const QStringList campos = tresCampos(resposta, delimitador);
    TRetornoManager r;
    r.protocolo = campos[0];
    r.codigoRetorno = campos[1];
    r.descricaoRetorno = campos[2];
    r.retorno_completo = resposta;
    // 102 is the authority's "voiding approved": a success, not a refusal.
    if (MostrarExcecao && edoc::manager::ClienteManager::inutilizacaoRecusada(resposta))
        throw std::runtime_error(campos[2].toStdString());
    return r;
}

bool TServicoNFCe::baixaArquivo(const QString& url, const QString& arquivo) {
    try {
        const net::HttpResponse resposta = http().get(url.trimmed());
        QFile f(arquivo);
        if (resposta.body.isEmpty() || !f.open(QIODevice::WriteOnly)) return false;
        return f.write(resposta.body) == resposta.body.size();
    } catch (const std::exception&) {
        return false;
    }
}

QString TServicoNFCe::ImprimirNFe_NFCeManagerEdoc(const QString&, const QString& chave_acesso,
                                                  TTipoEnvioNFCe TipoEnvio, const QString& TipoImpressao) {
    const QString chave = chave_acesso.trimmed();
    if (chave.isEmpty()) return {};
    const QString arquivo = pastaTemporaria + chave + ".pdf";
    // A PDF that could not be fetched is reported; nothing is opened or printed in its place.
    auto baixa = [&](const QString& url) {
        QFile::remove(arquivo);
        if (!baixaArquivo(url, arquivo))
            throw std::runtime_error(
                ("Não foi possível obter o PDF da chave " + chave + " no Manager e-Doc.").toStdString());
    };
    try {
        if (TipoEnvio != TTipoEnvioNFCe::teNFCE) {
            baixa(httpGet(ServerURL + "/ManagerAPIWeb/nfe/imprime?chavenota=" + chave +
                          "&url=1&ModoImpressao=PDF"));
            AbreArquivo(arquivo);
            return {};
        }
        const QString forma =
            parametros().active() ? parametros().fieldByName("FORMA_IMPRESSAO").asString() : QString();
        const QString impressora =
            parametros().active() ? parametros().fieldByName("NFCE_IMPRESSORA").asString() : QString();
        if (forma == "E" && TipoImpressao == "R")
            return httpGet(
                ServerURL + "/ManagerAPIWeb/nfce/imprime?ChaveNota=" + chave + "&Url=0" +
                "&ModoImpressao=impressora" +
                (impressora.isEmpty() ? QString() : "&Impressora=" + net::managerEncode(impressora)) +
                "&quantidade=1&TextoLivre=SEGUNDA%20VIA");
        if (forma == "L") {
            baixa(httpGet(ServerURL + "/ManagerAPIWeb/nfce/imprime?chavenota=" + chave +
                          (TipoImpressao == "R" ? "&url=1&TextoLivre=SEGUNDA%20VIA" : "&url=1")));
            ImprimeArquivo(arquivo);
            return {};
        }
        if (forma == "P" && TipoImpressao == "R")
            // A form of fields joined by "&", as the cancellation sends its own.
            return httpPost(ServerURL + "/ManagerAPIWeb/printmanager",
                            ("chave=" + net::managerEncode(chave) + "&Visao=TspdNFCe&sincronizadopm=0&cnpj=" +
                             net::managerEncode(cnpj_) + "&grupo=" + net::managerEncode(grupo_))
                                .toUtf8());
        return {};
    } catch (const std::exception& e) {
        throw std::runtime_error(e.what());
    }
}

void TServicoNFCe::ImprimirNFCe(const QString& chave_acesso, QTextEdit*) {
    ImprimirNFe_NFCeManagerEdoc({}, chave_acesso, TTipoEnvioNFCe::teNFCE, "R");
}

void TServicoNFCe::PreviewNFCe(const QString& chave_acesso, QTextEdit* mmFita) {
    linha(mmFita, 0);
    log(mmFita, "  Gerando PDF...", 0);
    // The NF-e print operation serves the PDF of either model; opened once fetched.
    ImprimirNFe_NFCeManagerEdoc({}, chave_acesso, TTipoEnvioNFCe::TeNFE, "I");
    linha(mmFita, 0);
}

void TServicoNFCe::EnviarEmailNFCe(double idCupom, const QString& Emails, const QString& Chave_Acesso,
                                   QTextEdit* mmFita, TTipoEnvioNFCe TipoEnvio) {
    if (Emails.isEmpty()) return;
    linha(mmFita, idCupom);
    log(mmFita, "Enviando e-mail...", idCupom);
    const QString texto = "EmailDestinatario=" + Emails + "\r\nChaveNota=" + Chave_Acesso;
    const QString resposta = httpPost(caminho(TipoEnvio) + "email", net::managerEncode(texto).toUtf8());
    std::exception_ptr erro;
    try {
        validaException(resposta);
    } catch (...) {
        erro = std::current_exception();
    }
    log(mmFita, "   " + resposta, idCupom);
    log(mmFita, "   E-mail enviado para: " + Emails, idCupom);
    linha(mmFita, idCupom);
    if (erro) std::rethrow_exception(erro);
}

QString TServicoNFCe::limparCDATA(const QString& xml) {
    QString t = xml;
    if (t.toUpper().contains("<![CDATA[<")) t = t.mid(9);
    const qsizetype a = t.indexOf("\\linedelimiter]]>");
    if (a >= 0) t.remove(a, QString("\\linedelimiter]]>").size());
    const qsizetype b = t.indexOf("]]>");
    if (b >= 0) t.remove(b, 3);
    return t;
}

void TServicoNFCe::RecuperarXMLNFCe(const QString& chave_acesso, QTextEdit* mmFita, double id_Cupom,
                                    TTipoEnvioNFCe TipoEnvio) {
    if (chave_acesso.trimmed().isEmpty()) return;
    linha(mmFita, id_Cupom);
    log(mmFita, "Recuperando o xml...", id_Cupom);
    const QString resposta = httpGet(caminho(TipoEnvio) + "consulta?&Campos=xmldestinatario&Visao=" +
                                     (TipoEnvio == TTipoEnvioNFCe::teNFCE ? "TspdNFCe" : "TspdNFe") +
                                     "&Filtro=chave=" + chave_acesso +
                                     "+and+situacao=AUTORIZADA&Limite=100&Inicio=0&Ordem=handle desc");
    validaException(resposta);
    const QString xml = limparCDATA(resposta);
    if (!xml.trimmed().isEmpty()) {
        const QString arquivo = pastaTemporaria + chave_acesso.trimmed() + ".xml";
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(xml.toUtf8()) < 0)
            throw std::runtime_error(("Não foi possível gravar o arquivo " + arquivo).toStdString());
        f.close();
        log(mmFita, "   Arquivo xml gerado em: " + arquivo, id_Cupom);
        if (ui::ask("Deseja visualizar o arquivo XML referente ao cupom nº " +
                        QString::number(id_Cupom, 'f', 0) + "?",
                    ui::Buttons::YesNo) == ui::mrYes)
            AbreArquivo(arquivo);
    } else {
        log(mmFita, "  Não foi possível recuperar o xml.", id_Cupom);
    }
    linha(mmFita, id_Cupom);
}
