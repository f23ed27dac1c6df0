/*
 * Sends a load's traceability documents order by order, with the database as the hand-over point
 * between building and sending. enviarSafeTrace checks the company's parameters, then for each
 * order builds a tree, stores it as XML when asked, and has enviarXMLPedidoSafeTrace read the
 * stored text back over a second connection and pass it to chamarEnvioXML. Failures travel as
 * exceptions, with layers on the way putting their own text in front; the outer catch marks the
 * load, queues a notification and raises once more. adicionarLogSafeTrace stands apart from that
 * path and serves the consoles' display.
 */
#include "logistics/integrations/safe_trace.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <stdexcept>

#include "framework/datamodule_library.h"
#include "framework/korva.h"
#include "logistics/integrations/safe_trace_dados.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/net/envio_xml.h"
#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"

namespace {

// The text goes into the exception as UTF-8, which is why the handlers here read what() back with
// fromUtf8: accented letters survive however often a message is wrapped. Being noreturn, it can
// also end a function that has to return a value.
[[noreturn]] void falha(const QString& texto) { throw std::runtime_error(texto.toStdString()); }

// Rewrites the stored document of the row that `chave` (:CHAVE) names, or inserts the row with it.
void gravaDocumento(const QString& contagem, const QString& atualizacao, const QString& insercao,
                    const QVariant& chave, const QString& xml) {
    // One query object runs the count and then the write, so all three statements must name :CHAVE
    // and both writes must also name :XML. The update leaves SITUACAO as it was; the insert is
    // what gives it a first value.
    try {
        db::Query q;
        q.setSql(contagem);
        q.paramByName("CHAVE").setValue(chave);
        q.open();
        const bool existe = q.field(0).asInteger() > 0;
        q.close();
        q.setSql(existe ? atualizacao : insercao);
        q.paramByName("XML").setAsMemo(xml);
        q.paramByName("CHAVE").setValue(chave);
        q.execSQL();
    } catch (const std::exception& e) {
        falha("Erro na gravação do XML de Integração Safe Trace " + QString::fromUtf8(e.what()));
    }
}

// Stores the document of the load (the order's tree as a whole) and of each order in it.
void gravarXMLSafeTrace(const RegistroSafeTrace& arvore, qint64 romaneio) {
    QString xml;
    // Serialising comes before any database work, so a tree that cannot be turned into XML leaves
    // the load's row untouched.
    try {
        xml = serializarXMLSafeTrace(arvore);
    } catch (const std::exception& e) {
        falha("Erro na gravação do XML de Integração Safe Trace - Serialização dos dados - " +
              QString::fromUtf8(e.what()));
    }
    gravaDocumento(
        "SELECT COUNT(*) FROM KORVA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = :CHAVE",
        "UPDATE KORVA_VEN.SAFETRACE SET XML_REMESSA = :XML, DATA_GERACAO = SYSDATE, USUARIO_GERACAO = USER\n"
        " WHERE SEQUENCIAL_ROMANEIO = :CHAVE",
        "INSERT INTO KORVA_VEN.SAFETRACE (ID_SAFETRACE, SEQUENCIAL_ROMANEIO, XML_REMESSA, DATA_GERACAO,\n"
        "       USUARIO_GERACAO, SITUACAO, ENVIADO_MANUAL)\n"
        "VALUES (KORVA_VEN.SQ_SAFETRACE.NEXTVAL, :CHAVE, :XML, SYSDATE, USER, 'E', 0)",
        romaneio, xml);
    const MembroSafeTrace* pedidos = arvore.membro("pedidos");
    // A tree without a "pedidos" list is accepted: the load's document is stored and no order row
    // is written.
    if (!pedidos || !pedidos->lista) return;
    for (const RegistroSafeTrace& pedido : *pedidos->lista) {
        const QString numero =
            pedido.membro("numeroPedido") ? pedido.membro("numeroPedido")->texto : QString();
        // The order is compared as text.
        gravaDocumento(
            "SELECT COUNT(*) FROM KORVA_VEN.SAFETRACE_PEDIDO WHERE TO_CHAR(SEQUENCIAL_PEDIDO) = :CHAVE",
            "UPDATE KORVA_VEN.SAFETRACE_PEDIDO SET XML_REMESSA = :XML, DATA_GERACAO = SYSDATE,\n"
            "       USUARIO_GERACAO = USER\n"
            " WHERE TO_CHAR(SEQUENCIAL_PEDIDO) = :CHAVE",
            "INSERT INTO KORVA_VEN.SAFETRACE_PEDIDO (ID_SAFETRACE_PEDIDO, SEQUENCIAL_PEDIDO, XML_REMESSA,\n"
            "       DATA_GERACAO, USUARIO_GERACAO, SITUACAO, ENVIADO_MANUAL)\n"
            "VALUES (KORVA_VEN.SQ_SAFETRACE_PEDIDO.NEXTVAL, :CHAVE, :XML, SYSDATE, USER, 'E', 0)",
            numero, serializarXMLSafeTrace(pedido));
    }
}

// A text as a list of lines gives it back: CR LF between lines and after the last one.
QString comoLinhas(const QString& texto) {
    // CR LF stands first in the pattern so that it counts as one break, not two. The empty piece
    // after a final break is dropped because the join adds that break again: "a\nb" and
    // "a\r\nb\r\n" both become "a\r\nb\r\n", while an empty text stays empty.
    QStringList linhas = texto.split(QRegularExpression("\r\n|\n|\r"));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas.isEmpty() ? QString() : linhas.join("\r\n") + "\r\n";
}

// The second connection "SafeTrace": the main connection's parameters on the same database, prepared as
// the main one is after it connects.
void naConexaoSafeTrace(const std::function<void(db::Database&)>& trabalho) {
    db::Database& principal = *db::defaultDatabase();
    db::Database conexao("SafeTrace");
    conexao.params() = principal.params();
    // Replaces a "NAME=value" entry instead of adding a second one: entries whose part before "="
    // matches in any letter case are removed first, so a copied "blob size=64" gives way to "BLOB
    // SIZE=32768".
    auto define = [&](const QString& nome, const QString& valor) {
        conexao.params().erase(std::remove_if(conexao.params().begin(), conexao.params().end(),
                                              [&](const QString& l) {
                                                  return l.section('=', 0, 0).compare(
                                                             nome, Qt::CaseInsensitive) == 0;
                                              }),
                               conexao.params().end());
        conexao.params() << nome + "=" + valor;
    };
    define("BLOB SIZE", "32768");
    define("BLOBS TO CACHE", "32768");
    // The host's session names no file when it handed its handle over: the same file, the same user.
    if (conexao.paramValue("SERVER NAME").isEmpty()) define("SERVER NAME", principal.connection().path());
    if (conexao.paramValue("USER NAME").isEmpty()) define("USER NAME", principal.connection().user());
    // Has to be set before open(), since it is the connecting that triggers it; set later, the
    // session would work without the preparation the main one gets.
    conexao.afterConnect = [](db::Database& d) { TDataModule_Library::Database1AfterConnect(d); };
    conexao.open();
    // The connection is closed on both paths, and the exception from trabalho goes on unchanged to
    // the caller. A separate session sees just what others have committed, so a document must be
    // committed by its writer before trabalho can read it here.
    try {
        trabalho(conexao);
    } catch (...) {
        conexao.close();
        throw;
    }
    conexao.close();
}

// Sends what is stored in SAFETRACE_PEDIDO, not a tree in memory. A row qualifies when its order
// belongs to the load, its customer has ATIVO_SAFE_TRACE = 1 and it holds a document; with no such
// row there is no call and the result is empty. Several replies are joined with ", ", so the
// caller's search for a failure word covers them all.
QString enviarXMLPedidoSafeTrace(const QString& url, const QString& usuario, const QString& senha,
                                 qint64 pedido, qint64 romaneio) {
    QStringList respostas;
    naConexaoSafeTrace([&](db::Database& conexao) {
        db::Query q(&conexao);
        q.setSql(
            "SELECT SP.XML_REMESSA FROM KORVA_VEN.SAFETRACE_PEDIDO SP\n"
            "  JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = SP.SEQUENCIAL_PEDIDO\n"
            "  JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
            " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND TO_CHAR(SP.SEQUENCIAL_PEDIDO) = :PEDIDO\n"
            "   AND NVL(C.ATIVO_SAFE_TRACE, 0) = 1 AND SP.XML_REMESSA IS NOT NULL\n"
            " ORDER BY SP.ID_SAFETRACE_PEDIDO");
        q.paramByName("ROMANEIO").setValue(romaneio);
        q.paramByName("PEDIDO").setAsString(QString::number(pedido));
        q.open();
        for (; !q.eof(); q.next())
            respostas << chamarEnvioXML(url, comoLinhas(q.fieldByName("XML_REMESSA").asString()), usuario,
                                        senha);
    });
    return respostas.join(", ");
}

// Only "E" stamps the send date and user; another state leaves the stamp of the last successful
// send in place. This is a plain update, so a load without a SAFETRACE row gets no state recorded.
void atualizarSituacaoSafeTrace(const QString& situacao, qint64 romaneio) {
    db::Query q;
    q.setSql(
        situacao == "E"
            ? "UPDATE KORVA_VEN.SAFETRACE SET SITUACAO = :SITUACAO, DATA_ENVIO = SYSDATE, "
              "USUARIO_ENVIO = USER\n WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"
            : "UPDATE KORVA_VEN.SAFETRACE SET SITUACAO = :SITUACAO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO");
    q.paramByName("SITUACAO").setAsString(situacao);
    q.paramByName("ROMANEIO").setValue(romaneio);
    q.execSQL();
}

void notificarFalhaSafeTrace(const QString& destinatario, const QString& resposta, int empresa,
                             const QVariant& idAutoTexto, qint64 romaneio) {
    // Errors in here are shown and not raised, so that the caller still gets to raise the send
    // failure that led to this call.
    try {
        db::Query q;
        q.setSql(
            "SELECT PN.REMETENTE_DEFAULT, PN.ID_PROCESSO_NOTIFICACAO, AT.ASSUNTO, AT.MENSAGEM\n"
            "  FROM KORVA.AUTO_TEXTO AT\n"
            "  JOIN KORVA.PROCESSO_NOTIFICACAO PN ON PN.ID_PROCESSO_NOTIFICACAO = "
            "AT.ID_PROCESSO_NOTIFICACAO\n"
            " WHERE AT.ID_AUTO_TEXTO = :ID");
        q.paramByName("ID").setValue(idAutoTexto);
        q.open();
        const QString remetente = q.fieldByName("REMETENTE_DEFAULT").asString();
        const qint64 processo = q.fieldByName("ID_PROCESSO_NOTIFICACAO").asInteger();
        QString assunto = q.fieldByName("ASSUNTO").asString();
        QString mensagem = q.fieldByName("MENSAGEM").asString();
        q.close();
        q.setSql("SELECT ID_SAFETRACE FROM KORVA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO");
        q.paramByName("ROMANEIO").setValue(romaneio);
        q.open();
        const qint64 chave = q.fieldByName("ID_SAFETRACE").asInteger();
        q.close();
        if (mensagem.isEmpty())
            mensagem =
                "Falha ao enviar o XML de Integração Safe Trace para o romanenio <SEQUENCIAL_ROMANEIO>.";
        // The reply is appended before the placeholder is replaced, and the default text carries
        // the same placeholder, so both kinds of message go through one replacement: for load 123
        // the marker becomes "123" in any letter case.
        mensagem += resposta;
        mensagem.replace("<SEQUENCIAL_ROMANEIO>", QString::number(romaneio), Qt::CaseInsensitive);
        if (assunto.isEmpty()) assunto = "Falha envio/estrutura Integração Safe Trace";
        const double id = ProximoSequencial("KORVA.SQ_NOTIFICACAO");
        // The COMMIT inside the block ends the session's whole transaction: the queued
        // notification outlives a later rollback, and so does other work pending in that session.
        q.setSql(
            "BEGIN\n"
            "  INSERT INTO KORVA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, "
            "USUARIO_CRIACAO,\n"
            "         TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, "
            "CODIGO_EMPRESA)\n"
            "  VALUES (:ID, :PROCESSO, TRUNC(SYSDATE), TRIM(USER), 'E', :REMETENTE, :DESTINATARIO, "
            ":ASSUNTO,\n"
            "         :MENSAGEM, 0, 'KORVA_VEN.SAFETRACE', :CHAVE, :EMPRESA);\n"
            "  COMMIT;\n"
            "END;");
        q.paramByName("ID").setAsFloat(id);
        q.paramByName("PROCESSO").setValue(processo);
        q.paramByName("REMETENTE").setAsString(remetente);
        q.paramByName("DESTINATARIO").setAsString(destinatario);
        q.paramByName("ASSUNTO").setAsString(assunto);
        q.paramByName("MENSAGEM").setAsMemo(mensagem);
        q.paramByName("CHAVE").setAsString(QString::number(chave));
        q.paramByName("EMPRESA").setValue(empresa);
        q.execSQL();
    } catch (const std::exception& e) {
        ui::showMessage("Erro ao gerar Notificação. Erro: " + QString::fromUtf8(e.what()),
                        ui::MessageKind::Error);
    }
}

}  // namespace

QString chamarEnvioXML(const QString& url, const QString& xml, const QString& usuario, const QString& senha) {
    try {
        return net::envioXML(url, xml, usuario, senha);
    } catch (const std::exception& e) {
        falha("Falha na comunicação com o WebService Safe Trace " + QString::fromUtf8(e.what()));
    }
}

void enviarSafeTrace(QString& /*mensagem*/, bool gerar, qint64 romaneio, int empresa) {
    db::Query parametros;
    parametros.setSql(
        "SELECT INTEGRA_SAFE_TRACE, HOST_SAFE_TRACE, URL_SAFE_TRACE, USUARIO_SAFE_TRACE, SENHA_SAFE_TRACE,\n"
        "       DESTINATARIO_SAFE_TRACE, ID_AUTO_TEXTO_SAFE_TRACE\n"
        "  FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
    parametros.paramByName("EMPRESA").setValue(empresa);
    parametros.open();
    // A missing parameter row, a null flag and any value but 1 all mean that the company does not
    // take part, and the call returns quietly.
    if (parametros.isEmpty() || parametros.fieldByName("INTEGRA_SAFE_TRACE").isNull() ||
        parametros.fieldByName("INTEGRA_SAFE_TRACE").asInteger() != 1)
        return;
    const QString url = parametros.fieldByName("URL_SAFE_TRACE").asString();
    const QString destinatario = parametros.fieldByName("DESTINATARIO_SAFE_TRACE").asString();
    const QVariant idAutoTexto = parametros.fieldByName("ID_AUTO_TEXTO_SAFE_TRACE").value();
    // These checks stay outside the try below: a missing setting is raised with its own text,
    // without touching the load's state or queueing a notification, which would need the recipient
    // checked here.
    if (url.isEmpty()) falha("URL do webservice não está parametrizado!");
    if (parametros.fieldByName("USUARIO_SAFE_TRACE").asString().isEmpty())
        falha("O Usuário do webservice não está parametrizado!");
    if (parametros.fieldByName("SENHA_SAFE_TRACE").asString().isEmpty())
        falha("A Senha do webservice não está parametrizado!");
    if (destinatario.isEmpty())
        falha(
            "O email do destinatário de Notificação em caso de falha de envio/estrutura não está "
            "parametrizado!");

    QString resposta;
    try {
        const QString usuario = parametros.fieldByName("USUARIO_SAFE_TRACE").asString().trimmed();
        const QString senha = parametros.fieldByName("SENHA_SAFE_TRACE").asString().trimmed();
        db::Query pedidos;
        pedidos.setSql(sqlPedidosSafeTrace());
        pedidos.paramByName("ROMANEIO").setValue(romaneio);
        pedidos.paramByName("PEDIDO").setValue(0);
        pedidos.open();
        // The first failure ends the loop. With orders 10, 11 and 12 and a failing reply for 11,
        // order 10 has already been sent, 12 is not attempted, and the load goes from "E" to "P".
        for (; !pedidos.eof(); pedidos.next()) {
            const qint64 pedido = pedidos.fieldByName("SEQUENCIAL_PEDIDO").asInteger();
            const RegistroSafeTrace arvore = gerarDadosSafeTrace(pedido, romaneio);
            // Must come before the send, which reads the document from the table. The tree is
            // built even when gerar is false, so an error in building it stops the order in that
            // case too.
            if (gerar) gravarXMLSafeTrace(arvore, romaneio);
            resposta = enviarXMLPedidoSafeTrace(url, usuario, senha, pedido, romaneio);
            // The service can report a refusal in an ordinary reply, so the text is searched in
            // any letter case. Raising here leads to the catch below, the same route a broken
            // exchange takes.
            if (resposta.toUpper().contains("FALHA")) falha(resposta + " Pedido: " + QString::number(pedido));
            atualizarSituacaoSafeTrace("E", romaneio);
        }
    } catch (const std::exception& e) {
        // The state is written first, then the notification, and the raise comes last because it
        // leaves the function. The original text is kept at the end of the new message, after the
        // prefix.
        atualizarSituacaoSafeTrace("P", romaneio);
        notificarFalhaSafeTrace(destinatario, resposta, empresa, idAutoTexto, romaneio);
        falha("Falha no envio do XML. Erro: " + QString::fromUtf8(e.what()));
    }
}

void adicionarLogSafeTrace(ui::LogView* log, const QString& texto, const QColor& cor) {
    log->addLine(texto, cor);
    // Focus is requested only when the log can take it. Repainting and running the event loop make
    // the line appear while a long send holds the thread; pending clicks and timers may run here
    // as well, so callers must expect other handlers to execute before this returns.
    if (log->isVisible() && log->isEnabled()) log->setFocus();
    log->repaint();
    QCoreApplication::processEvents();
}
