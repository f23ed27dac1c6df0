// Documents of an imported incoming note: its XML as the tax authority handed it over.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>

#include "edoc/manager/documentos_nfse.h"
#include "edoc/manager/e_doc.h"
#include "platform/db/database.h"
#include "framework/korva_documentos.h"
#include "platform/db/dates.h"
#include "platform/ui/prompter.h"

// The stored name may carry folders (of the archive or of whoever stored it): only its last part names the
// file, so the XML lands in the folder the user chose and nowhere else. The bytes are written as received.
bool TF_eDoc::exportarXmlNotaImportada(const QString& chave_acesso_nfe) {
    RichEditLog->clearLog();
    db::Query q;
    q.setSql(
        "SELECT CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML FROM KORVA_FIS.MDE_XMLNFE\n"
        " WHERE CHAVE = :CHAVE AND ARQUIVO_XML IS NOT NULL");
    q.paramByName("CHAVE").setAsString(chave_acesso_nfe);
    q.open();
    // No row covers two cases alike: the key is unknown, or its record exists but ARQUIVO_XML is
    // still null.
    if (q.eof()) {
        exibirLog("Documento eletrônico ainda não disponibilizado pela Sefaz...", Qt::red);
        return false;
    }
    QString nome = q.fieldByName("ARQUIVO_ZIP_NOME").asString();
    // Backslashes become slashes first because QFileInfo splits on "/" on every platform, so
    // "lote\maio\abc" gives "abc".
    nome = QFileInfo(QString(nome).replace('\\', '/')).fileName();
    // A null name or one ending in a slash leaves nothing here, and the dot names would point at a
    // folder, so the access key takes over as the file name.
    if (nome.isEmpty() || nome == "." || nome == "..") nome = chave_acesso_nfe;
    ui::FileDialogOptions opcoes;
    opcoes.filter = "Xml Files (.xml)|.xml";
    opcoes.fileName = nome + ".xml";
    const QString escolhido = ui::saveFileName(opcoes);
    // Cancelling the dialog returns false without a log line, unlike the other failures.
    if (escolhido.isEmpty()) return false;
    // Only the folder of the chosen path is used: picking "/x/y/z.xml" with the name "abc" writes
    // "/x/y/abc.xml".
    const QString destino = QDir(QFileInfo(escolhido).absolutePath()).filePath(nome + ".xml");
    QFile arquivo(destino);
    const QByteArray bytes = q.fieldByName("ARQUIVO_XML").value().toByteArray();
    // QFile buffers its writes, so the flush brings a full disk to light here, before success is
    // logged. A short write counts as a failure too.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size() || !arquivo.flush()) {
        exibirLog("Não foi possível gravar " + destino + ": " + arquivo.errorString(), Qt::red);
        return false;
    }
    arquivo.close();
    exibirLog("Documento eletrônico salvo na pasta selecionada...", Qt::darkGreen);
    return true;
}

void TF_eDoc::exportarXmlNFSe(const QString& caminho, double id_nota) {
    edoc::manager::exportarXmlNFSe(manager, id_nota, caminho);
}

// --- The received-document tab ---------------------------------------------------------------------

void TF_eDoc::criarAbaDFe() {
    TabSheetDFe = PageControl1->addPage("TabSheetDFe", " DFe ");
    lblChaveDFe = new ui::Label(TabSheetDFe, "lblChaveDFe");
    // A QVBoxLayout built with the page as its parent installs itself there, so the next line
    // always finds a layout to add the label to.
    if (!TabSheetDFe->layout()) new QVBoxLayout(TabSheetDFe);
    TabSheetDFe->layout()->addWidget(lblChaveDFe);
    // The tab stays hidden until an imported note is shown; acaoNotaImportada reads this
    // visibility to decide whether the buttons belong to it.
    TabSheetDFe->setTabVisible(false);
    // Only the SQL is set here. The query is opened for one note at a time by abrirNotaImportada
    // and stays inactive otherwise.
    Q_NotasDestinadas = std::make_unique<db::Query>();
    // The incoming note of a company the user may work for; its kind follows the model of its key.
    Q_NotasDestinadas->setSql(
        "SELECT NE.SEQUENCIAL_NOTA_ENTRADA, NE.CODIGO_EMPRESA, NVL(NE.IMPORTADA, 0) IMPORTADA,\n"
        "       CASE SUBSTR(NE.CHAVE_ACESSO, 21, 2) WHEN '57' THEN 'CTE' ELSE 'NFE' END ESPECIE,\n"
        "       NE.NUMERO_NOTA NOTA_ENTRADA, NE.CHAVE_ACESSO CHAVE_ACESSO_NFE\n"
        "  FROM KORVA_MAT.NOTA_ENTRADA NE\n"
        " WHERE NE.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n"
        "   AND NE.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS WHERE USUARIO = USER)");
}

// The checks run left to right, so IMPORTADA is read only from an open query that holds a row.
bool TF_eDoc::notaImportada() const {
    return identificador() == "Ex_F_Nota_Entrada_Novo" && Q_NotasDestinadas->active() &&
           !Q_NotasDestinadas->isEmpty() && Q_NotasDestinadas->fieldByName("IMPORTADA").asInteger() == 1;
}

// An imported note shows only its own tab and the print, preview and export buttons.
bool TF_eDoc::abrirNotaImportada(int id_nota_fiscal) {
    // Closing first drops the row of an earlier note, which would otherwise keep answering
    // notaImportada.
    Q_NotasDestinadas->close();
    if (identificador() != "Ex_F_Nota_Entrada_Novo") return false;
    Q_NotasDestinadas->paramByName("ID_NOTA_FISCAL").setAsInteger(id_nota_fiscal);
    Q_NotasDestinadas->open();
    // False also when the note does not exist or belongs to a company outside the user's permitted
    // ones, since the query then returns no row.
    if (!notaImportada()) return false;
    empresa_ = int(Q_NotasDestinadas->fieldByName("CODIGO_EMPRESA").asInteger());
    mostraAba(TabSheetDFe);
    Panel4->setVisible(false);
    // ESPECIE comes from characters 21 and 22 of the key: "57" gives CTE, and anything else, a
    // null key included, gives NFE.
    const bool cte = Q_NotasDestinadas->fieldByName("ESPECIE").asString() == "CTE";
    LblDanfeDacte->setCaption(cte ? "DACTE" : "DANFE");
    TabSheetDFe->setCaption(cte ? " CTe " : " NFe ");
    lblChaveDFe->setCaption(Q_NotasDestinadas->fieldByName("CHAVE_ACESSO_NFE").asString());
    comboModo->setEnabled(false);
    Panel1->setVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Pnl_Impressao, GroupCancelamento, GroupBoxGerenciador, btnEnvia,
                                                      btnResolve, btnCancela, btnReenviaEmail})
        w->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{btnImprime, btnPreview, btnExporta}) w->setVisible(true);
    // The connection is set up before the dialog opens because the preview and print buttons call
    // the manager while it is showing.
    if (utilizaNFe()) configurarConexaoManager();
    carregarPreferenciaImpressora();
    // Hidden again after the connection and printer steps, so the group is out of sight when the
    // dialog opens whatever they did to it.
    GroupBoxGerenciador->setVisible(false);
    // Blocks until the console closes. The query must stay open meanwhile, as the button actions
    // read the key, kind and number from its current row.
    showModal();
    // The next entry shows the operations again.
    comboModo->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{GroupBoxGerenciador, btnEnvia, btnResolve, btnCancela,
                                                      btnReenviaEmail})
        w->setVisible(true);
    // From here notaImportada is false, so acaoNotaImportada declines the buttons again.
    Q_NotasDestinadas->close();
    return true;
}

// Print, preview or export of the imported note, as `vTipo` says.
void TF_eDoc::documentoNotaImportada() {
    RichEditLog->clearLog();
    const QString chave = Q_NotasDestinadas->fieldByName("CHAVE_ACESSO_NFE").asString();
    // Export reads the XML stored in the database and asks nothing of the manager, so it is
    // settled before any request is built.
    if (vTipo == "Exportar") {
        exportarXmlNotaImportada(chave);
        return;
    }
    const bool cte = Q_NotasDestinadas->fieldByName("ESPECIE").asString() == "CTE";
    const QString numero = Q_NotasDestinadas->fieldByName("NOTA_ENTRADA").asString();
    const QString tipo = cte ? "cte" : "nfe";
    exibirLog("Buscando documento eletrônico...", Qt::black);
    exibirLog(QString(cte ? "Realizando download da CT-e " : "Realizando download da NF-e ") + numero + " ...",
              Qt::black);
    const QString chaveCodificada = manager.valor(chave);
    // Any value of vTipo other than "Exportar" and "Visualizar" falls through to printing.
    if (vTipo == "Visualizar") {
        const QString endereco =
            manager.get(tipo + "/imprime", "ChaveNota=" + chaveCodificada + "&url=1&ModoImpressao=PDF");
        // The reply is either the address of the PDF or an error text, so it is checked before
        // being used as an address. Upper-casing makes the match independent of case.
        if (endereco.toUpper().contains("EXCEPTION")) {
            exibirLog(endereco, Qt::red);
            return;
        }
        const QString arquivo = QDir(pastaTemporaria()).filePath(chave + ".pdf");
        manager.baixarPdf(endereco, arquivo);
        exibirLog("Download realizado com sucesso, abrindo arquivo ...", Qt::darkGreen);
        // Even a single PDF goes through the merge, which names the result by server time: an NF-e
        // previewed on 5 March 2024 at 14:07:09 becomes "Danfe05032024140709.pdf".
        const QString unido = UnePDFs(
            {arquivo}, QDir(pastaTemporaria())
                           .filePath((cte ? "Dactes" : "Danfe") +
                                     db::serverNow().toString("ddMMyyyyhhmmss") + ".pdf"));
        if (!AbreArquivo(unido)) exibirLog("Não foi possível abrir o arquivo " + unido, Qt::red);
        return;
    }
    // A CT-e request leaves the printer empty, while an NF-e request carries the one from
    // impressoraEdoc, itself empty when the preference is off or the first entry is selected.
    const QString consulta =
        cte ? "ChaveNota=" + chaveCodificada + "&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1"
            : "ChaveNota=" + chaveCodificada + "&Impressora=" + manager.valor(impressoraEdoc()) +
                  "&ModoImpressao=Impressora&quantidade=1&Url=0";
    const QString retorno = manager.get(tipo + "/imprime", consulta);
    if (retorno.toUpper().contains("EXCEPTION")) {
        exibirLog(retorno, Qt::red);
        return;
    }
    ui::showMessage("Documento impresso na impressora padrão!", ui::MessageKind::Information, caption());
}

// The print, preview and export buttons act on an imported note when the console shows one.
bool TF_eDoc::acaoNotaImportada(const QString& tipo) {
    // False means the action was not taken here; true means it was, even if it failed, because
    // errors end in the log.
    if (!TabSheetDFe->tabVisible() || !notaImportada()) return false;
    // Set before the call, since documentoNotaImportada takes its action from this member and not
    // from an argument.
    vTipo = tipo;
    try {
        documentoNotaImportada();
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    return true;
}
