// The certificate of the opened kind of document and how long it is still valid; the carriers' notification
// e-mails of the sent loads with each listed note's XML and DANFE attached, and the customers' shipping files.
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextOption>

#include "edoc/manager/arquivo_expedicao.h"
#include "edoc/manager/email_transportadora.h"
#include "edoc/manager/servico_nfce.h"
#include "edoc/manager/status_manager.h"
#include "edoc/native/e_doc_nativo.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/fiscal/cte_component.h"
#include "platform/fiscal/mdfe_component.h"
#include "platform/fiscal/nfe_component.h"
#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"

// Shows the state of the digital certificate at the top of the console and mails out or exports
// what was issued. Two panels are built here, one for the expiry date and one for a failure
// message that replaces the log; the other methods use them unchecked, so this must run first. The
// service's status query hands its answer back to the expiry check, which raises or clears the
// failure panel. The two sending methods read each note's situation afresh and pass the result to
// the shared senders, which write to this console's log.
void TF_eDoc_Nativo::criarCertificado() {
    pnlVerificaCertificado = new ui::Panel(this, "pnlVerificaCertificado");
    auto* linha = new QHBoxLayout(pnlVerificaCertificado);
    lblInfoCertificado = new ui::Label(pnlVerificaCertificado, "lblInfoCertificado");
    lblInfoCertificado->setFontStyle(Qt::red, true);
    lblInfoCertificado->setAlignment(Qt::AlignCenter);
    lblInfoDataCertificado = new ui::Label(pnlVerificaCertificado, "lblInfoDataCertificado");
    linha->addWidget(lblInfoCertificado, 1);
    linha->addWidget(lblInfoDataCertificado);
    // Only a box layout can take a widget at a given position; with any other the panel remains a
    // child of the console but is not placed. Index 0 here and 1 below keep the certificate line
    // above the failure panel.
    if (auto* corpo = qobject_cast<QBoxLayout*>(layout())) corpo->insertWidget(0, pnlVerificaCertificado);
    pnlStatusComunicacaoManager = new ui::Panel(this, "pnlStatusComunicacaoManager");
    MemoMensagemFalhaComunicacao = new ui::Memo(pnlStatusComunicacaoManager, "MemoMensagemFalhaComunicacao");
    MemoMensagemFalhaComunicacao->setReadOnly(true);
    (new QVBoxLayout(pnlStatusComunicacaoManager))->addWidget(MemoMensagemFalhaComunicacao);
    pnlStatusComunicacaoManager->setVisible(false);
    if (auto* corpo = qobject_cast<QBoxLayout*>(layout())) corpo->insertWidget(1, pnlStatusComunicacaoManager);
}

// An empty text from the check means the certificate has not expired; the panel is then cleared
// too, so one good answer gives the buttons and the log back after an earlier failure. True tells
// the caller that the failure is on screen.
bool TF_eDoc_Nativo::verificarCertificadoVencidoManager(const QString& retorno) {
    const QString vencido = edoc::manager::certificadoVencido(retorno);
    if (vencido.isEmpty()) {
        exibirFalhaComunicacaoManager(false, {});
        return false;
    }
    exibirFalhaComunicacaoManager(true, "Atenção! " + vencido);
    return true;
}

// A long text reads as a plain paragraph; a short one stands out, big and centred, two lines down. While the
// panel shows, the actions are disabled and the log and the status area are hidden.
void TF_eDoc_Nativo::exibirFalhaComunicacaoManager(bool exibir, const QString& texto) {
    QFont fonte = MemoMensagemFalhaComunicacao->font();
    // The limit counts the whole text, with the 9 characters of the "Atenção! " prefix: a message
    // of 90 makes 99 and is shown large, one of 91 makes 100 and is shown as a paragraph.
    const bool longo = texto.size() > 99;
    fonte.setPointSize(longo ? 8 : 12);
    fonte.setBold(!longo);
    MemoMensagemFalhaComunicacao->setFont(fonte);
    MemoMensagemFalhaComunicacao->setPlainText(longo ? texto : "\r\n\r\n" + texto);
    // The document's own option is copied and only its alignment changed, which keeps its other
    // settings, such as wrapping.
    QTextOption opcao = MemoMensagemFalhaComunicacao->document()->defaultTextOption();
    opcao.setAlignment(longo ? Qt::AlignLeft : Qt::AlignHCenter);
    MemoMensagemFalhaComunicacao->document()->setDefaultTextOption(opcao);
    pnlStatusComunicacaoManager->setVisible(exibir);
    // Must follow the setVisible above, since the second argument reads the panel's new state.
    // isVisibleTo answers for the panel relative to the console, so it is right even while the
    // console itself is not yet on screen.
    habilitarBotoes(!exibir, pnlStatusComunicacaoManager->isVisibleTo(this));
    RichEditLog->setVisible(!exibir);
    GroupBoxEdoc->setVisible(!exibir);
}

TStatusNFCe TF_eDoc_Nativo::ConsultarStatusNFe(QTextEdit* mmFita) {
    return servicoPDV().ConsultarStatusNFe(mmFita,
                                           [this](const QString& r) { return verificarCertificadoVencidoManager(r); });
}

// The labels are emptied first so that a failure never leaves the date of a previously opened kind
// on screen. A kind other than the three tested leaves the date invalid and ends in the "não
// encontrada" text.
void TF_eDoc_Nativo::VerificaVencimentoCertificado(const QString& tipo) {
    lblInfoCertificado->setCaption({});
    lblInfoDataCertificado->setCaption({});
    lblInfoDataCertificado->setFontStyle(palette().color(QPalette::WindowText), false);
    try {
        const QVariant lidos = db::defaultDatabase()->connection().scalar(
            "SELECT NVL(QTD_DIAS_NOTIFICACAO, 50) FROM KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", empresa_}});
        // The default of 50 days appears twice for two cases: NVL covers a row whose column is
        // null, this test a query that gives no valid value.
        const int aviso = lidos.isValid() ? lidos.toInt() : 50;
        QDateTime vencimento;
        if (tipo == "cte")
            vencimento = componenteCTe().VencimentoCertificado();
        else if (tipo == "mdfe")
            vencimento = componenteMDFe().VencimentoCertificado();
        else if (tipo == "nfe")
            vencimento = componenteNFe().VencimentoCertificado();
        if (!vencimento.isValid()) {
            lblInfoCertificado->setCaption("Data de Validade do Certificado não encontrada!");
            return;
        }
        // Converted to local time before the hour is dropped, otherwise the day could be off by
        // one: 01:00 UTC on the 10th is still the 9th at UTC-3.
        const QDate data = vencimento.toLocalTime().date();
        lblInfoDataCertificado->setCaption(data.toString("dd/MM/yyyy"));
        // Counted from the database server's date, so a wrong workstation clock does not matter.
        // Expiring on the 25th with today the 10th gives 15; the last day gives 0 and a past date
        // a negative number.
        const int dias = int(db::serverToday().daysTo(data));
        const QString texto = textoVencimentoCertificado(dias, aviso);
        lblInfoCertificado->setCaption(texto);
        // An empty text means there is nothing to warn about, and the date keeps the plain font
        // set at the start.
        if (!texto.isEmpty()) lblInfoDataCertificado->setFontStyle(Qt::red, true);
    } catch (const std::exception& e) {
        ui::showMessage("Não foi possível localizar o certificado digital. Favor verifique o parâmetro \"caminho do "
                        "certificado\"!\n" + QString::fromUtf8(e.what()),
                        ui::MessageKind::Error, caption());
    }
}

// Every selected note is passed on with its situation, but only the keys of authorised ones are
// collected, and the attachments are limited to those.
void TF_eDoc_Nativo::EnviarEmailTransportadora(const QList<double>& ids) {
    QList<edoc::manager::NotaEnviada> notas;
    QStringList chavesSelecionadas;
    for (double id : ids) {
        db::Query q;
        q.setSql("SELECT SITUACAO, CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
        q.paramByName("ID").setAsFloat(id);
        q.open();
        notas.append({id, q.fieldByName("SITUACAO").asString()});
        if (q.fieldByName("SITUACAO").asString() == "A") chavesSelecionadas << q.fieldByName("CHAVE_ACESSO").asString();
    }
    static QTemporaryDir pasta;  // the console's own temporary folder
    // Only the selected notes of a load travel as attachments: their XML and their DANFE.
    const auto anexos = [&](const QStringList& chaves) {
        QList<edoc::manager::AnexoNotificacao> lista;
        for (const QString& chave : chaves) {
            if (!chavesSelecionadas.contains(chave)) continue;
            const QString xml = db::defaultDatabase()
                                    ->connection()
                                    .scalar("SELECT ARQUIVO_NFE FROM KORVA_NFE.NOTA_FISCAL WHERE CHAVE_ACESSO = :C",
                                            {{"C", chave}})
                                    .toString();
            // A listed note without XML, or below without a readable DANFE, stops the building of
            // the list, so a note is not returned with only one of its two files.
            if (xml.trimmed().isEmpty()) throw std::runtime_error("NFe sem XML autorizado: " + chave.toStdString());
            const QString pdf = componenteNFe().ExportarDanfe("1", xml, {}, QDir(pasta.path()).filePath(chave + ".pdf"));
            QFile arquivo(pdf);
            if (!arquivo.open(QIODevice::ReadOnly)) throw std::runtime_error("DANFE não gerado: " + chave.toStdString());
            lista.append({chave + ".xml", xml.toUtf8()});
            lista.append({chave + ".pdf", arquivo.readAll()});
        }
        return lista;
    };
    edoc::manager::enviarEmailTransportadora(notas, [this](const QString& t) { exibirLog(t, Qt::black); }, anexos);
}

// The customers' shipping files of the authorised notes among `ids`, each with its own order's number.
void TF_eDoc_Nativo::enviarArquivoExpedicao(const QList<double>& ids) {
    QList<edoc::manager::NotaExpedicao> notas;
    for (double id : ids) {
        db::Query q;
        // The order number comes from a subselect with MAX so that a note tied to several outgoing
        // records still yields one row, and one without an order yields a null instead of
        // disappearing.
        q.setSql("SELECT N.SITUACAO, N.ID_ENTIDADE_DEST, N.NOME_DEST, N.CODIGO_EMPRESA, N.NUMERO_DOCUMENTO,\n"
                 "       (SELECT MAX(P.NUMERO_PEDIDO) FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.PEDIDO P\n"
                 "         WHERE NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO) PEDIDO\n"
                 "  FROM KORVA_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL = :ID");
        q.paramByName("ID").setAsFloat(id);
        q.open();
        if (q.isEmpty() || q.fieldByName("SITUACAO").asString() != "A") continue;
        notas.append({id, q.fieldByName("ID_ENTIDADE_DEST").asFloat(), q.fieldByName("NOME_DEST").asString(),
                      int(q.fieldByName("CODIGO_EMPRESA").asInteger()), q.fieldByName("NUMERO_DOCUMENTO").asString(),
                      q.fieldByName("PEDIDO").asString()});
    }
    if (notas.isEmpty()) return;
    edoc::manager::TArquivoExpedicao(*db::defaultDatabase(), [this](const QString& t, bool vermelho) {
        exibirLog(t, vermelho ? Qt::red : Qt::black);
    }).enviarArquivosExpedicao(notas);
}
