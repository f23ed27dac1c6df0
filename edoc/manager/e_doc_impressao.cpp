// The console's output of NF-e: printing on the manager's printer or through PDF files on this
// workstation, the preview of the manager's PDFs, the e-mail of each note to its recipient and the export
// of the authorised XML into a folder the user picks.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>

#include "edoc/manager/documentos_nfse.h"
#include "edoc/manager/e_doc.h"
#include "edoc/manager/relatorio_conferencia.h"
#include "edoc/manager/visualizacao_documentos.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "framework/preview.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/report/render.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

QList<TF_eDoc::NotaSaida> notasSelecionadas() {
    using NotaSaida = TF_eDoc::NotaSaida;
    db::Query q;
    q.setSql(
        "SELECT N.ID_NOTA_FISCAL, N.CODIGO_EMPRESA, N.SERIE, N.CHAVE_ACESSO, N.NUMERO_DOCUMENTO, N.SITUACAO, NVL(N.FORMA_EMISSAO, 1) "
        "FORMA_EMISSAO,\n"
        "       NVL(P.NFE_TARJA_CANCELADA, 0) NFE_TARJA_CANCELADA, NVL(P.IMPRIME_DOCUMENTO_PDF, 0) "
        "IMPRIME_DOCUMENTO_PDF,\n"
        "       NVL(N.ID_ENTIDADE_DEST, C.ID_ENTIDADE) ID_ENTIDADE_DEST, NVL(N.NOME_DEST, C.NOME) NOME_DEST\n"
        "  FROM KORVA_NFE.NOTA_FISCAL N\n"
        "  LEFT JOIN KORVA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
        "  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)\n"
        " ORDER BY N.NUMERO_DOCUMENTO");
    q.open();
    QList<NotaSaida> notas;
    for (; !q.eof(); q.next()) {
        NotaSaida n;
        n.id = q.fieldByName("ID_NOTA_FISCAL").asFloat();
        n.chave = q.fieldByName("CHAVE_ACESSO").asString();
        n.numero = q.fieldByName("NUMERO_DOCUMENTO").asString();
        n.situacao = q.fieldByName("SITUACAO").asString();
        n.forma = int(q.fieldByName("FORMA_EMISSAO").asInteger());
        n.tarjaCancelada = int(q.fieldByName("NFE_TARJA_CANCELADA").asInteger());
        n.imprimePdf = int(q.fieldByName("IMPRIME_DOCUMENTO_PDF").asInteger());
        n.entidadeDestinatario = q.fieldByName("ID_ENTIDADE_DEST").asFloat();
        n.nomeDestinatario = q.fieldByName("NOME_DEST").asString();
        n.empresa = int(q.fieldByName("CODIGO_EMPRESA").asInteger());
        n.serie = q.fieldByName("SERIE").asString();
        notas << n;
    }
    return notas;
}

// Printed by the manager: authorised, or issued in a contingency form.
bool imprimivel(const TF_eDoc::NotaSaida& n) { return n.situacao == "A" || n.forma != 1; }

edoc::manager::LogVisualizacao logVisualizacao(TF_eDoc* console) {
    return [console](const QString& t, const QColor& c) { console->exibirLog(t, c); };
}

QString carimbo() { return db::serverNow().toString("ddMMyyyyhhmmss"); }

}  // namespace

// One folder for the module's lifetime: a file handed to the desktop's viewer must outlive the console that
// wrote it, which is released once closed.
QString TF_eDoc::pastaTemporaria() {
    static std::unique_ptr<QTemporaryDir> pasta;
    if (!pasta || !pasta->isValid()) pasta = std::make_unique<QTemporaryDir>();
    return pasta->path();
}

// The selected notes for a print or preview, with the manager told how to print tax units; none: the
// warning, and an empty list.
QList<TF_eDoc::NotaSaida> TF_eDoc::notasMarcadas() {
    selecionarNFe();  // the ticked rows of the tab in front
    return notasSelecionadas();
}

QList<TF_eDoc::NotaSaida> TF_eDoc::selecaoParaImprimir() {
    const QList<NotaSaida> notas = notasMarcadas();
    if (notas.isEmpty()) {
        ui::showMessage("Nenhum Documento Selecionado para ser Impresso!", ui::MessageKind::Warning,
                        caption());
        return notas;
    }
    definirImpressaoUnidadeTributada();
    return notas;
}

// The note's PDF from the manager, in the console's temporary folder.
// A service note is asked for by the company's city and its RPS number and series.
QString TF_eDoc::consultaNFSe(const NotaSaida& n) {
    return edoc::manager::consultaImpressaoNFSe(manager, {n.numero, n.serie, n.chave});
}

QString TF_eDoc::baixarNFSe(const NotaSaida& n) {
    return edoc::manager::baixarPdfNFSe(manager, {n.numero, n.serie, n.chave}, pastaTemporaria());
}

QString TF_eDoc::baixarDanfe(const QString& chave) {
    const QString endereco =
        manager.get("nfe/imprime", "ChaveNota=" + manager.valor(chave) + "&url=1&ModoImpressao=PDF");
    manager.validaException(endereco);
    const QString arquivo = QDir(pastaTemporaria()).filePath(chave + ".pdf");
    manager.baixarPdf(endereco, arquivo);
    return arquivo;
}

// The printer of the preference when it is on and an entry other than the first is chosen; else the
// manager's default printer (empty).
// The conference report of the notes gathered under key 5, printed through a PDF of the console's folder;
// false when there is nothing to print.
bool TF_eDoc::imprimirConferencia(QString* onde) {
    return edoc::manager::imprimirConferencia(pastaTemporaria(), logVisualizacao(this), onde);
}

QString TF_eDoc::impressoraEdoc() const {
    if (!CheckUtilizaImpressaoEdoc->isChecked() || ComboBoxImpressoras->itemIndex() <= 0) return {};
    return ComboBoxImpressoras->text();
}

void TF_eDoc::definirImpressaoUnidadeTributada() {
    db::Query q;
    q.setSql(
        "SELECT COUNT(*) QTD FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL IN "
        "(SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1) AND NVL(I.UNIDADE_TRIB, I.UNIDADE) <> "
        "I.UNIDADE");
    q.open();
    const QString valor = q.fieldByName("QTD").asInteger() > 0 || NomeBancoDados() == "MERVATOS" ? "1" : "0";
    manager.validaException(manager.get("nfe/modo", "ImprimirUnidadeTributada=" + valor));
}

void TF_eDoc::avisarImpressao(bool impresso, const QStringList& naoImpressos, const QString& onde) {
    edoc::manager::avisarImpressao(impresso, naoImpressos, caption(), onde);
}

void TF_eDoc::imprimirNoManager(const QList<ImpressaoManager>& documentos) {
    if (documentos.isEmpty()) {
        ui::showMessage("Nenhum Documento Selecionado para ser Impresso!", ui::MessageKind::Warning, caption());
        return;
    }
    QStringList naoImpressos;
    bool impresso = false;
    for (const ImpressaoManager& d : documentos) {
        if (!d.imprimivel) {
            naoImpressos << d.numero;
            continue;
        }
        manager.validaException(manager.get(d.caminho, d.consulta));
        impresso = true;
    }
    avisarImpressao(impresso, naoImpressos);
}

void TF_eDoc::imprimeFacade() {
    if (mdfeAtivo() || abaCTeVisivel()) {
        habilitarBotoes(false, false);
        try {
            if (mdfeAtivo())
                imprimirMDFe();
            else
                imprimirCTe();
        } catch (const std::exception& e) {
            exibirLog(QString::fromUtf8(e.what()), Qt::red);
        }
        habilitarBotoes(true, false);
        return;
    }
    LimpaClausulaIn(5);
    habilitarBotoes(false, false);
    QStringList naoImpressos;
    bool impresso = false;
    QString onde;
    try {
        const QList<NotaSaida> notas = selecaoParaImprimir();
        if (notas.isEmpty()) {
            habilitarBotoes(true, false);
            return;
        }
        const bool nfse = TabSheetNFSe->tabVisible();
        if (notas.first().imprimePdf != 0) {
            QStringList arquivos;
            for (const NotaSaida& n : notas) {
                if (!imprimivel(n)) {
                    InsereClausulaIn(5, n.id);
                    continue;
                }
                arquivos << (nfse ? baixarNFSe(n) : baixarDanfe(n.chave));
            }
            if (!arquivos.isEmpty()) {
                const QString unido =
                    UnePDFs(arquivos, QDir(pastaTemporaria()).filePath("Danfe" + carimbo() + ".pdf"));
                impresso = ImprimeArquivo(unido, &onde);
                if (!impresso) exibirLog("Não foi possível imprimir o arquivo " + unido, Qt::red);
            }
        } else {
            for (const NotaSaida& n : notas) {
                if (imprimivel(n)) {
                    const QString impressora =
                        "&Impressora=" + manager.valor(impressoraEdoc()) + "&ModoImpressao=Impressora&quantidade=1&Url=0";
                    if (nfse)
                        edoc::manager::imprimirNFSeNoManager(manager, {n.numero, n.serie, n.chave}, impressoraEdoc());
                    else
                        manager.get("nfe/imprime", "ChaveNota=" + manager.valor(n.chave) + impressora);
                    impresso = true;
                } else if (n.situacao == "C" && n.tarjaCancelada == 1) {
                    // Printed by the conference report below, and counted once it went to a printer.
                    InsereClausulaIn(5, n.id);
                } else {
                    naoImpressos << n.numero;
                }
            }
        }
        // The gathered notes (key 5) are printed in the conference report whenever there are any.
        QString ondeConferencia;
        if (imprimirConferencia(&ondeConferencia)) {
            impresso = true;
            if (onde.isEmpty()) onde = ondeConferencia;
        }
        avisarImpressao(impresso, naoImpressos, onde);
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitarBotoes(true, false);
}

// The PDFs of the notes the manager prints, merged and opened; the others are gathered under key 5. A
// failed download is reported and no PDF is opened, and the notes gathered so far are still shown in the
// conference report that follows.
void TF_eDoc::baixarEAbrirPdfs(const QList<NotaSaida>& notas, const std::function<QString(const NotaSaida&)>& baixar,
                               bool avisarDownload) {
    try {
        QStringList arquivos;
        for (const NotaSaida& n : notas) {
            if (!imprimivel(n)) {
                InsereClausulaIn(5, n.id);
                continue;
            }
            arquivos << baixar(n);
        }
        edoc::manager::abrirPdfsUnidos(arquivos, pastaTemporaria(), logVisualizacao(this), avisarDownload);
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}

// The service notes' PDFs from the manager, then the conference report of the notes it cannot print yet.
// No tax-unit step: service notes have no tax units.
void TF_eDoc::previewNFSe() {
    LimpaClausulaIn(5);
    habilitarBotoes(false, false);
    try {
        selecionarNFe();
        const QList<NotaSaida> notas = notasSelecionadas();
        if (notas.isEmpty()) {
            ui::showMessage("Nenhum Documento Selecionado para ser Impresso!", ui::MessageKind::Warning, caption());
            habilitarBotoes(true, false);
            return;
        }
        baixarEAbrirPdfs(notas, [this](const NotaSaida& n) { return baixarNFSe(n); }, false);
        // The service notes the manager cannot print yet are shown for checking; a cancelled one only
        // when the company prints cancelled notes with the stripe.
        edoc::manager::visualizarConferenciaNFSe(notas.last().tarjaCancelada, caption());
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitarBotoes(true, false);
}

void TF_eDoc::previewNFe() {
    if (mdfeAtivo()) {
        previewMDFe();
        return;
    }
    if (abaCTeVisivel()) {
        previewCTe();
        return;
    }
    if (TabSheetNFSe->tabVisible()) {
        previewNFSe();
        return;
    }
    LimpaClausulaIn(5);
    habilitarBotoes(false, false);
    try {
        const QList<NotaSaida> notas = selecaoParaImprimir();
        if (notas.isEmpty()) {
            habilitarBotoes(true, false);
            return;
        }
        exibirLog("Buscando documentos eletrônicos...", Qt::black);
        baixarEAbrirPdfs(
            notas,
            [this](const NotaSaida& n) {
                exibirLog("Realizando download da NF-e " + n.numero + " ...", Qt::black);
                return baixarDanfe(n.chave);
            },
            true);
        const NotaSaida& ultima = notas.last();
        edoc::manager::visualizarConferencia(ultima.situacao == "C", ultima.tarjaCancelada,
                                             caption());
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitarBotoes(true, false);
}

void TF_eDoc::verificaSelecaoExportaXml(db::Query& Q_Notas, bool email) {
    QStringList recusadas;
    int contadas = 0;
    for (; !Q_Notas.eof(); Q_Notas.next()) {
        const QString s = Q_Notas.fieldByName("SITUACAO").asString().left(1);
        if (s != "A" && s != "C") recusadas << Q_Notas.fieldByName("NUMERO_DOCUMENTO").asString();
        ++contadas;
    }
    if (!recusadas.isEmpty()) {
        ui::showMessage(
            email ? "Para a(s) nota(s) " + recusadas.join(",") +
                        " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail "
                        "de notas fiscais Autorizadas ou Canceladas! "
                  : "A(s) nota(s) " + recusadas.join(",") +
                        " selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas "
                        "fiscais Autorizadas ou Canceladas! ",
            ui::MessageKind::Warning, caption());
        throw ui::Abort();
    }
    if (contadas == 0) {
        ui::showMessage("Atenção! Selecione uma nota para prosseguir! ", ui::MessageKind::Warning, caption());
        throw ui::Abort();
    }
}

void TF_eDoc::exportarXmlFacade() {
    if (mdfeAtivo()) {
        exportarXmlFacadeMDFe();
        return;
    }
    if (abaCTeVisivel()) {
        exportarXmlFacadeCTe();
        return;
    }
    verificaSelecaoExportaXml(*selecionarNFe(), false);
    if (ui::ask("Deseja realmente Exportar o XML?", ui::Buttons::YesNo, ui::mrNone, caption()) != ui::mrYes)
        return;
    habilitarBotoes(false, false);
    try {
        ui::Prompt p;
        p.type = ui::PromptType::Folder;
        p.caption = caption();
        const ui::Answer escolha = ui::prompter().ask(p);
        if (escolha.result == ui::mrOk && !escolha.value.isEmpty()) {
            RichEditLog->clearLog();
            for (const NotaSaida& n : notasSelecionadas()) exportarXmlNFe(n.chave, escolha.value, n.id);
            exibirLog("", Qt::darkGreen);
            exibirLog("Xml gerado com Sucesso no caminho: " + escolha.value, Qt::darkGreen);
        }
    } catch (const std::exception& e) {
        exibirLog("", Qt::red);
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitarBotoes(true, false);
}

// The XML goes to the chosen folder under the key's name, stripped of folders so it stays inside it.
void TF_eDoc::gravarXmlNaPasta(const QString& pasta, const QString& chave, const QString& xml) {
    const QString nome = QDir(pasta).filePath(NomeArquivoValido(QFileInfo(chave).fileName()) + ".xml");
    QFile f(nome);
    const QByteArray bytes = xml.toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error(("Não foi possível gravar " + nome).toStdString());
}

void TF_eDoc::exportarXmlNFe(const QString& chave_acesso, const QString& caminho, double id_nota) {
    exibirLog("Recuperando XML", Qt::black);
    try {
        if (TabSheetNFSe->tabVisible()) {
            exportarXmlNFSe(caminho, id_nota);
            return;
        }
        const QString xml = manager.get("nfe/xml", "ChaveNota=" + manager.valor(chave_acesso));
        manager.validaException(xml);
        gravarXmlNaPasta(caminho, chave_acesso, xml);
    } catch (const std::exception& e) {
        const QString texto = "Problemas ao exportar XML!\r" + QString::fromUtf8(e.what());
        ui::showMessage(texto, ui::MessageKind::Error, caption());
        throw std::runtime_error(texto.toStdString());
    }
}

void TF_eDoc::reenviarEmailFacade() {
    if (mdfeAtivo()) {
        reenviarEmailFacadeMDFe();
        return;
    }
    if (abaCTeVisivel()) {
        reenviarEmailFacadeCTe();
        return;
    }
    if (abaNFSeVisivel()) {
        gerenciaReenvioemailsNFSe();
        return;
    }
    verificaSelecaoExportaXml(*selecionarNFe(), true);
    if (ui::ask("Deseja reenviar o email da nota Fiscal eletrônica?", ui::Buttons::YesNo, ui::mrNone,
                caption()) == ui::mrYes) {
        RichEditLog->clearLog();
        habilitarBotoes(false, false);
        for (const NotaSaida& n : notasSelecionadas())
            enviarEmailNFe(n.chave, n.nomeDestinatario, n.numero, n.entidadeDestinatario);
        enviarAvisosCarga();
    }
    // Companies that mail their slips are offered the slips' e-mail too, whatever the first answer.
    if (manager.parametros().enviarEmailBoleto == 1 &&
        ui::ask("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?", ui::Buttons::YesNo, ui::mrNone,
                caption()) == ui::mrYes) {
        RichEditLog->clearLog();
        habilitarBotoes(false, false);
        gerarBoletosNotas(*selecionarNFe(), opReenviar);
    }
    habilitarBotoes(true, false);
}

void TF_eDoc::enviarEmailNFe(const QString& chave_acesso, const QString& nome_destinatario,
                             const QString& numero_documento, double id_entidade_dest) {
    exibirLog("Configurando envio de email...", Qt::black);
    exibirLog("Carregando parâmetros...", Qt::black);
    db::Query q;
    q.setSql(
        "SELECT EMAIL FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ENTIDADE AND TIPO_MAIL = 'FA' "
        "GROUP BY ID_ENTIDADE, EMAIL, TIPO_MAIL ORDER BY EMAIL");
    q.paramByName("ENTIDADE").setValue(id_entidade_dest);
    q.open();
    if (q.eof()) {
        exibirLog("Não  existe email cadastrado para destinatário: " + nome_destinatario +
                      ", nota :" + numero_documento,
                  Qt::red);
        return;
    }
    try {
        for (; !q.eof(); q.next()) {
            exibirLog("Enviando email...", Qt::black);
            const QString resposta = manager.postListaCodificada(
                "nfe/email", {{"EmailDestinatario", q.fieldByName("EMAIL").asString().trimmed()},
                              {"ChaveNota", chave_acesso},
                              {"EmailCCo", ""},
                              {"EmailCC", ""},
                              {"Assunto", "NOTA FISCAL ELETRÔNICA : " + numero_documento},
                              {"Texto", "Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica"},
                              {"AnexaPDF", "1"}});
            exibirLog("Recuperando retorno...", Qt::black);
            manager.validaException(resposta);
            exibirLog(QString(resposta).remove("OK,") + "! Nota: " + numero_documento +
                          " ! Destinatário :" + nome_destinatario,
                      Qt::darkGreen);
        }
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}
