// E-mail of authorised documents from the component console: right after a send (authorised ones only,
// silently) and on "Reenvia Email" (checked, logged). Each document's XML and auxiliary PDF go through the
// document component's mail to every 'FA' address of its recipients, with the company's mail server.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "edoc/manager/boletos_emissao.h"
#include "edoc/native/e_doc_nativo.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/fiscal/cte_component.h"
#include "platform/fiscal/mdfe_component.h"
#include "platform/fiscal/nfe_component.h"
#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"

namespace {

// The console's own temporary folder: the XML and PDF attached are written there, out of other users' reach.
QString pastaEmail() {
    // Kept apart from the print folder. The attachments stay here until the process ends, and
    // mailing the same document again rewrites its files.
    static QTemporaryDir pasta;
    return pasta.path();
}

}  // namespace

// Common path of the three kinds of document: writes the XML, has the caller's gerarPdf produce
// the PDF, finds the addresses and calls enviar once for each. Standard exceptions are not passed
// on, so the caller's loop carries on with the next document and gets no sign of the failure. With
// log false, missing addresses and errors leave no trace on screen.
void TF_eDoc_Nativo::enviarEmailDocumento(fiscal::DfeComponent& componente, const EmailDocumento& d, bool log,
                                          const std::function<void(const QString&, const QString&)>& gerarPdf,
                                          const std::function<void(const QString&, const QString&)>& enviar) {
    try {
        const QString xml = QDir(pastaEmail()).filePath(d.chave + ".xml");
        const QString pdf = QDir(pastaEmail()).filePath(d.chave + ".pdf");
        QFile arquivo(xml);
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(d.xml.toUtf8()) < 0)
            throw std::runtime_error(("Não foi possível gravar " + xml).toStdString());
        // Closed before the PDF is made and the mail sent, so that the buffered text is on disk
        // when the file is read by its path.
        arquivo.close();
        gerarPdf(xml, pdf);
        if (log) {
            exibirLog("Configurando envio de email...", Qt::black);
            exibirLog("Carregando parâmetros...", Qt::black);
        }
        db::Query q;
        // The %1 takes SQL text, either a parameter name or a whole subquery, and so must come
        // from code and never from data; the values travel in d.parametros. DISTINCT gives one
        // row, and so one message, for an address registered under several recipients. The left
        // join keeps the addresses even if the company has no parameter row, with the server
        // fields then empty.
        q.setSql(QString("SELECT DISTINCT E.EMAIL, P.SERVIDOR_SMTP, P.PORTA_SMTP, P.EMAIL_REMETENTE, P.USUARIO_AUT_SMTP,\n"
                         "       P.SENHA_EMAIL\n"
                         "  FROM KORVA_VEN.ENTIDADE_EMAIL E LEFT JOIN KORVA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = :EMPRESA\n"
                         " WHERE E.TIPO_MAIL = 'FA' AND E.ID_ENTIDADE IN (%1)\n"
                         " ORDER BY E.EMAIL")
                     .arg(d.entidades));
        q.paramByName("EMPRESA").setAsInteger(d.empresa);
        for (const auto& [nome, valor] : d.parametros) q.paramByName(nome).setValue(valor);
        q.open();
        // A document without addresses is not an error: the caller's text is logged, if logging is
        // on, and the files already made are left in the folder.
        if (q.isEmpty()) {
            if (log) exibirLog(d.semEmail, Qt::red);
            return;
        }
        // With three addresses and a failure on the second, the first has its mail and the third
        // is not tried, since the handler lies outside the loop.
        for (q.first(); !q.eof(); q.next()) {
            if (log) exibirLog("Enviando email...", Qt::black);
            // A reference to the component's own settings, not a copy: enviar receives only the
            // file paths, so the server and recipient must be in place here before it is called.
            fiscal::MailSettings& e = componente.EmailSettings;
            e.ServidorSmtp = q.fieldByName("SERVIDOR_SMTP").asString();
            e.Porta = int(q.fieldByName("PORTA_SMTP").asInteger());
            e.EmailRemetente = q.fieldByName("EMAIL_REMETENTE").asString();
            e.Usuario = q.fieldByName("USUARIO_AUT_SMTP").asString();
            e.Senha = q.fieldByName("SENHA_EMAIL").asString();
            e.EmailDestinatario = q.fieldByName("EMAIL").asString();
            // The component is reused from one document to the next, so copies left from an
            // earlier message would otherwise go out with this one.
            e.CC.clear();
            e.CCo.clear();
            e.Assunto = d.assunto;
            e.Mensagem = d.mensagem;
            enviar(xml, pdf);
            if (log) {
                exibirLog("Recuperando retorno...", Qt::black);
                // The confirmation names the recipient when the document has a single one.
                // Manifests leave the name empty, and then the address just used is shown.
                exibirLog(d.enviado + (d.nome.isEmpty() ? e.EmailDestinatario : d.nome), Qt::darkGreen);
            }
        }
    } catch (const std::exception& e) {
        // A failure ends this document's mail only; after a send it stays silent.
        habilitarBotoes(true, true);
        if (log) exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}

namespace {

// Returns the numbers of the documents whose situation is not in the accepted list. The comparison
// is exact, whereas the export checks look at the first letter only. An empty id list gives an
// empty result, which the caller has to tell apart from a fully accepted one.
QStringList foraDe(const QString& sql, const QList<double>& ids, const QStringList& aceitas) {
    QStringList fora;
    for (double id : ids) {
        db::Query q;
        q.setSql(sql);
        q.paramByName("ID").setAsFloat(id);
        q.open();
        if (!aceitas.contains(q.fieldByName("SITUACAO").asString())) fora << q.fieldByName("NUMERO_DOCUMENTO").asString();
    }
    return fora;
}

}  // namespace

// Any type other than 'N' and 'C' is checked as a manifest. A cancelled note or CT-e may be mailed
// again, a cancelled manifest may not. One refused document blocks the whole selection: with 101
// in 'A' and 102 in 'P', the warning names 102 and the result is false.
bool TF_eDoc_Nativo::verificaSelecaoReenviarEmail(QChar tipo, const QList<double>& ids) {
    QString aviso;
    if (tipo == 'N') {
        const QStringList fora = foraDe("SELECT SITUACAO, NUMERO_DOCUMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID",
                                        ids, {"A", "C"});
        // Refusals come first, and the empty selection is recognised only in the else branch,
        // because it yields no refusals either.
        if (!fora.isEmpty())
            aviso = "Para a(s) nota(s) " + fora.join(",") +
                    " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de notas fiscais "
                    "Autorizadas ou Canceladas! ";
        else if (ids.isEmpty())
            aviso = "Atenção! Selecione uma nota para prosseguir! ";
    } else if (tipo == 'C') {
        const QStringList fora =
            foraDe("SELECT SITUACAO, NUMERO_DOCUMENTO FROM KORVA_FIS.CTE WHERE ID_CTE = :ID", ids, {"A", "C"});
        if (!fora.isEmpty())
            aviso = "Para a(s) cte(s) " + fora.join(",") +
                    " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de CTes "
                    "Autorizadas ou Canceladas! ";
        else if (ids.isEmpty())
            aviso = "Atenção! Selecione uma CTe para prosseguir! ";
    } else {
        const QStringList fora =
            foraDe("SELECT SITUACAO, NUMERO_DOCUMENTO FROM KORVA_FIS.MDFE WHERE ID_MDFE = :ID", ids, {"A"});
        if (!fora.isEmpty())
            aviso = "Para a(s) mdfe(s) " + fora.join(",") +
                    " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de MDFes "
                    "Autorizadas! ";
        else if (ids.isEmpty())
            aviso = "Atenção! Selecione uma MDFe para prosseguir! ";
    }
    if (aviso.isEmpty()) return true;
    ui::showMessage(aviso, ui::MessageKind::Warning, caption());
    return false;
}

// The flag aposAutorizacao does two things: it skips notes whose situation is not 'A', and it
// turns the log off. With it false, a cancelled note is mailed too, because the situation was
// already checked by verificaSelecaoReenviarEmail.
void TF_eDoc_Nativo::gerenciaReenvioEmailsNFe(const QList<double>& ids, bool aposAutorizacao) {
    for (double id : ids) {
        db::Query q;
        q.setSql("SELECT SITUACAO, NUMERO_DOCUMENTO, ARQUIVO_NFE, ID_ENTIDADE_DEST, NOME_DEST, CODIGO_EMPRESA, CHAVE_ACESSO\n"
                 "  FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
        q.paramByName("ID").setAsFloat(id);
        q.open();
        if (q.isEmpty() || (aposAutorizacao && q.fieldByName("SITUACAO").asString() != "A")) continue;
        EmailDocumento d;
        d.chave = q.fieldByName("CHAVE_ACESSO").asString();
        d.xml = q.fieldByName("ARQUIVO_NFE").asString();
        d.empresa = int(q.fieldByName("CODIGO_EMPRESA").asInteger());
        d.nome = q.fieldByName("NOME_DEST").asString();
        const QString numero = q.fieldByName("NUMERO_DOCUMENTO").asString();
        // Only the parameter's name goes into the SQL; the recipient's id is bound under that name
        // by enviarEmailDocumento.
        d.entidades = ":DEST";
        d.parametros = {{"DEST", q.fieldByName("ID_ENTIDADE_DEST").value()}};
        d.assunto = "NOTA FISCAL ELETRÔNICA : " + numero;
        d.mensagem = "Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica";
        d.semEmail = "Não  existe email cadastrado para destinatário: " + d.nome + ", nota :" + numero;
        d.enviado = "! Nota: " + numero + " ! Destinatário :";
        fiscal::NFeComponent& nfe = componenteNFe();
        // The lambdas capture locals by reference, which holds because they are called before
        // enviarEmailDocumento returns. The PDF is rendered from the XML in memory, not from the
        // file just written. This component takes the PDF path before the XML path, the reverse of
        // the CT-e and manifest calls.
        enviarEmailDocumento(
            nfe, d, !aposAutorizacao, [&](const QString&, const QString& pdf) { nfe.ExportarDanfe("1", d.xml, {}, pdf); },
            [&](const QString& xml, const QString& pdf) { nfe.EnviarNotaDestinatarioAnexos(pdf, xml); });
    }
}

void TF_eDoc_Nativo::gerenciaReenvioEmailsCTe(const QList<double>& ids, bool aposAutorizacao) {
    for (double id : ids) {
        db::Query q;
        // The e-mail goes to the CT-e's taker, in its role.
        q.setSql("SELECT SITUACAO, NUMERO_DOCUMENTO, ARQUIVO_CTE, CODIGO_EMPRESA, CHAVE_ACESSO,\n"
                 "       CASE TOMADOR_PAPEL WHEN 0 THEN ID_ENTIDADE_REMETENTE WHEN 1 THEN ID_ENTIDADE_EXPEDIDOR\n"
                 "            WHEN 2 THEN ID_ENTIDADE_RECEBEDOR WHEN 3 THEN ID_ENTIDADE_DESTINATARIO\n"
                 "            WHEN 4 THEN ID_ENTIDADE_TOMADOR ELSE 0 END ENTIDADE,\n"
                 "       CASE TOMADOR_PAPEL WHEN 0 THEN REM_NOME WHEN 1 THEN EXP_NOME WHEN 2 THEN REC_NOME\n"
                 "            WHEN 3 THEN DEST_NOME WHEN 4 THEN TOMA_NOME END NOME\n"
                 "  FROM KORVA_FIS.CTE WHERE ID_CTE = :ID");
        q.paramByName("ID").setAsFloat(id);
        q.open();
        // Same rule as for the notes: after a send, only a CT-e in situation 'A' is mailed.
        if (q.isEmpty() || (aposAutorizacao && q.fieldByName("SITUACAO").asString() != "A")) continue;
        EmailDocumento d;
        d.chave = q.fieldByName("CHAVE_ACESSO").asString();
        d.xml = q.fieldByName("ARQUIVO_CTE").asString();
        d.empresa = int(q.fieldByName("CODIGO_EMPRESA").asInteger());
        d.nome = q.fieldByName("NOME").asString();
        const QString numero = q.fieldByName("NUMERO_DOCUMENTO").asString();
        d.entidades = ":TOMADOR";
        d.parametros = {{"TOMADOR", q.fieldByName("ENTIDADE").value()}};
        d.assunto = "Envio de Conhecimento Transporte Eletrônico CT-e: " + numero;
        d.mensagem = "Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico";
        d.semEmail = "Não existe email cadastrado para destinatário: " + d.nome + ", cte :" + numero;
        d.enviado = "! CTe: " + numero + " ! Destinatário :";
        fiscal::CTeComponent& cte = componenteCTe();
        enviarEmailDocumento(
            cte, d, !aposAutorizacao,
            [&](const QString&, const QString& pdf) { cte.ExportarDACTEParaPDF(d.xml, {}, pdf, 1); },
            [&](const QString& xml, const QString& pdf) { cte.EnviarConhecimentoTomadorAnexos(xml, pdf); });
    }
}

void TF_eDoc_Nativo::gerenciaReenvioEmailsMDFe(const QList<double>& ids, bool aposAutorizacao) {
    for (double id : ids) {
        db::Query q;
        q.setSql("SELECT M.SITUACAO, M.NUMERO_DOCUMENTO, M.ARQUIVO_MDFE, M.CODIGO_EMPRESA, M.CHAVE_ACESSO\n"
                 "  FROM KORVA_FIS.MDFE M WHERE M.ID_MDFE = :ID");
        q.paramByName("ID").setAsFloat(id);
        q.open();
        if (q.isEmpty() || (aposAutorizacao && q.fieldByName("SITUACAO").asString() != "A")) continue;
        // The name is left unset because a manifest can have many recipients; the log then shows
        // each address instead.
        EmailDocumento d;
        d.chave = q.fieldByName("CHAVE_ACESSO").asString();
        d.xml = q.fieldByName("ARQUIVO_MDFE").asString();
        d.empresa = int(q.fieldByName("CODIGO_EMPRESA").asInteger());
        const QString numero = q.fieldByName("NUMERO_DOCUMENTO").asString();
        // The recipients of the CT-e and notes the manifest carries.
        d.entidades =
            "SELECT C.ID_ENTIDADE_DESTINATARIO FROM KORVA_FIS.MDFE_DOCUMENTO D, KORVA_FIS.CTE C\n"
            "  WHERE D.ID_MDFE = :MDFE AND C.ID_CTE = D.ID_CTE\n"
            " UNION SELECT N.ID_ENTIDADE_DEST FROM KORVA_FIS.MDFE_DOCUMENTO D, KORVA_NFE.NOTA_FISCAL N\n"
            "  WHERE D.ID_MDFE = :MDFE AND N.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL";
        // The manifest's id feeds both halves of the union. If five of its documents go to the
        // same recipient, UNION returns that entity once, and it gets one message per address.
        d.parametros = {{"MDFE", id}};
        d.assunto = "Envio de Manifesto Eletrônico de Documentos Fiscais";
        d.mensagem = "Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais";
        d.semEmail = "Não existe email cadastrado para os destinatários do MDFe: " + numero;
        d.enviado = "! MDFe: " + numero + " ! Destinatário :";
        fiscal::MDFeComponent& mdfe = componenteMDFe();
        enviarEmailDocumento(
            mdfe, d, !aposAutorizacao, [&](const QString&, const QString& pdf) { mdfe.ExportarMDFe(d.xml, {}, pdf, 1); },
            [&](const QString& xml, const QString& pdf) {
                // The address is read from the settings when the lambda runs, so it is the one
                // enviarEmailDocumento has just set for the current row.
                mdfe.EnviaEmailXMLMDFe(xml, pdf, mdfe.EmailSettings.EmailDestinatario);
            });
    }
}

// Handles the resend for the tab in front, in the same steps for each kind: read the selection,
// check it, ask, clear the log, disable the buttons and send. On the manifest and CT-e tabs a
// refusal or a "no" returns before the buttons are touched.
void TF_eDoc_Nativo::reenviarEmailFacade() {
    if (abaNFSe()) {
        reenviarEmailNFSe();
        return;
    }
    if (abaMDFeVisivel()) {
        const QList<double> ids = selecionarMDFe();
        if (!verificaSelecaoReenviarEmail('M', ids)) return;
        if (ui::ask("Deseja reenviar o email da MDFe?", ui::Buttons::YesNo, ui::mrNone, caption()) != ui::mrYes) return;
        RichEditLog->clear();
        habilitarBotoes(false, false);
        gerenciaReenvioEmailsMDFe(ids, false);
    } else if (abaCTe()) {
        // Called for its effect on the console's selection, which ctesSelecionados then gives as
        // ids.
        selecionarCTe();
        const QList<double> ids = ctesSelecionados();
        if (!verificaSelecaoReenviarEmail('C', ids)) return;
        if (ui::ask("Deseja reenviar o email da CTe?", ui::Buttons::YesNo, ui::mrNone, caption()) != ui::mrYes) return;
        RichEditLog->clear();
        habilitarBotoes(false, false);
        gerenciaReenvioEmailsCTe(ids, false);
    } else {
        selecionarNFe();
        // A copy, because selecionarNFe runs again further down for the slips; the carriers'
        // e-mail at the end still works on the notes checked here.
        const QList<double> ids = notas_;
        if (!verificaSelecaoReenviarEmail('N', ids)) return;
        if (ui::ask("Deseja reenviar o email da nota Fiscal eletrônica?", ui::Buttons::YesNo, ui::mrNone, caption()) ==
            ui::mrYes) {
            RichEditLog->clear();
            habilitarBotoes(false, false);
            gerenciaReenvioEmailsNFe(ids, false);
        }
        // Companies that mail their slips are offered the slips' e-mail too, whatever the first answer.
        const bool emailBoleto =
            db::defaultDatabase()
                ->connection()
                .scalar("SELECT NVL(MAX(ENVIAR_EMAIL_BOLETO), 0) FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                        {{"E", empresa()}})
                .toInt() == 1;
        // A "no" to the notes' e-mail falls through to this question instead of leaving. The
        // setting is read with MAX, which yields a row even for a company without parameters, so
        // NVL turns that case into 0 and the question is not asked.
        if (emailBoleto && ui::ask("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?", ui::Buttons::YesNo,
                                   ui::mrNone, caption()) == ui::mrYes) {
            // Clears the log a second time, so the lines of the notes' resend above are gone once
            // the slips start.
            RichEditLog->clear();
            habilitarBotoes(false, false);
            db::Query* selecao = selecionarNFe();
            // The callback gives the id of the row the query is on when it is called, or 0 for an
            // empty selection; it uses the same query that is handed over for the slips.
            edoc::gerarBoletosNotasAutorizadas(*selecao, opReenviar, contextoBoletos([selecao] {
                                                   return selecao->isEmpty() ? QVariant(0)
                                                                             : selecao->fieldByName("ID_NOTA_FISCAL").value();
                                               }));
        }
        // On a load console the carriers' e-mail of the selected notes follows.
        if (TabSheetRomaneio->tabVisible()) {
            EnviarEmailTransportadora(ids);
            enviarArquivoExpedicao(ids);
        }
    }
    habilitarBotoes(true, false);
}
