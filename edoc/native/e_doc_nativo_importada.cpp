// The console on an imported incoming note (the " DFe " tab: only print, preview and export of the XML the
// tax authority handed over) and the print panel that companies without NF-e see instead of the operations.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLayout>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "edoc/manager/impressao_formulario.h"
#include "edoc/native/e_doc_nativo.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/fiscal/cte_component.h"
#include "platform/fiscal/nfe_component.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/layout.h"
#include "platform/db/data_source.h"
#include "platform/ui/prompter.h"

namespace {

const char* const kIdentificadorNotaEntrada = "Ex_F_Nota_Entrada_Novo";

}  // namespace

void TF_eDoc_Nativo::criarImportadaEImpressao() {
    TabSheetDFe = PageControl1->addPage("TabSheetDFe", " DFe ");
    TabSheetDFe->setTabVisible(false);
    // The imported note of a company the user may work for; the party is the supplier when it has a tax
    // number, else the customer.
    Q_NotasDestinadas = novaLista(
        "SELECT NVL(NE.IMPORTADA, 0) IMPORTADA, NE.ID_NOTA_FISCAL, UPPER(TRIM(NE.ESPECIE)) ESPECIE,\n"
        "       NE.NUMERO_NOTA NOTA_ENTRADA, NE.CHAVE_ACESSO CHAVE_ACESSO_NFE,\n"
        "       CASE WHEN TRIM(F.CGC) IS NOT NULL THEN NE.CODIGO_FORNECEDOR ELSE NE.CODIGO_CLIENTE END CODIGO,\n"
        "       CASE WHEN TRIM(F.CGC) IS NOT NULL THEN F.RAZAO_SOCIAL ELSE C.NOME END NOME,\n"
        "       NE.DATA_EMISSAO, NE.VALOR_TOTAL,\n"
        "       CASE NE.SITUACAO WHEN 'A' THEN 'Aberta' WHEN 'F' THEN 'Fechada' WHEN 'C' THEN 'Cancelada'\n"
        "            WHEN 'R' THEN 'Denegada' WHEN 'D' THEN 'Divergencias' WHEN 'V' THEN 'Advertencias'\n"
        "            WHEN 'O' THEN 'Ag. Análise' WHEN 'L' THEN 'Análisado' ELSE 'Desconhecida' END SITUACAO,\n"
        "       'Importação DFe' MODO, '-' PROTOCOLO, NE.CODIGO_EMPRESA\n"
        "  FROM KORVA_MAT.NOTA_ENTRADA NE\n"
        "  LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NE.CODIGO_CLIENTE\n"
        " WHERE NE.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n"
        "   AND NE.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS WHERE USUARIO = USER)");
    Q_NotasDestinadas->afterOpen = [](db::Query& q) {
        if (db::Field* f = q.findField("VALOR_TOTAL")) f->setDisplayFormat("#,0.00");
    };
    // The imported note in captioned labels, as the NF-e tab shows an own note.
    DS_NotasDestinadas = new db::DataSource(Q_NotasDestinadas);
    auto* corpo = rotulosDaNota(TabSheetDFe, DS_NotasDestinadas,
                                {{{"lblDFeId", "ID", "ID_NOTA_FISCAL", 1},
                                  {"lblDFeEspecie", "Espécie", "ESPECIE", 1},
                                  {"lblDFeNumero", "Número", "NOTA_ENTRADA", 1},
                                  {"lblDFeCodigo", "Código", "CODIGO", 1}},
                                 {{"lblDFeNome", "Razão Social", "NOME", 3},
                                  {"lblDFeDataEmissao", "Data Emissão", "DATA_EMISSAO", 1},
                                  {"lblDFeValor", "Valor", "VALOR_TOTAL", 1}},
                                 {{"lblChaveDFe", "Chave de Acesso", "CHAVE_ACESSO_NFE", 3},
                                  {"lblDFeSituacao", "Situação", "SITUACAO", 1},
                                  {"lblDFeModo", "Modo", "MODO", 1}},
                                 {{"lblDFeProtocolo", "Protocolo", "PROTOCOLO", 1}}});
    corpo->addStretch(1);
    lblChaveDFe = TabSheetDFe->findChild<ui::DBText*>("lblChaveDFe");
    lblChaveDFe->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Companies without NF-e print their notes on paper from here.
    Pnl_Impressao = new ui::Panel(this, "Pnl_Impressao");
    auto* linha = new QHBoxLayout(Pnl_Impressao);
    btnImprimeNota = new ui::SpeedButton(Pnl_Impressao, "btnImprimeNota", "Imprime");
    btnImprimeNota->onClick = [this](QObject*) { btnImprimeNotaClick(); };
    saidaFormulario = &TImpressaoFormulario::impressora;
    BtnCancelaIntegral = new ui::SpeedButton(Pnl_Impressao, "BtnCancelaIntegral", "Integral");
    BtnCancelaIntegral->onClick = [this](QObject*) { cancelarNotaImpressa(0); };
    BtnCancelaFormulario = new ui::SpeedButton(Pnl_Impressao, "BtnCancelaFormulario", "Formulário");
    BtnCancelaFormulario->onClick = [this](QObject*) { cancelarNotaImpressa(1); };
    btnComprovantePy = new ui::SpeedButton(Pnl_Impressao, "btnComprovantePy", "Comprovante");
    btnComprovantePy->onClick = [this](QObject*) { btnComprovanteClick(); };
    btnDocumentosPy = new ui::SpeedButton(Pnl_Impressao, "btnDocumentosPy", "Documentos");
    btnDocumentosPy->onClick = [this](QObject*) { btnDocumentosClick(); };
    for (QWidget* w : std::initializer_list<QWidget*>{btnImprimeNota, BtnCancelaIntegral, BtnCancelaFormulario,
                                                      btnComprovantePy, btnDocumentosPy})
        linha->addWidget(w);
    linha->addStretch();
    Pnl_Impressao->setVisible(false);
    if (layout()) layout()->addWidget(Pnl_Impressao);
}

bool TF_eDoc_Nativo::notaImportada() const {
    return identificador() == kIdentificadorNotaEntrada && Q_NotasDestinadas->active() &&
           !Q_NotasDestinadas->isEmpty() && Q_NotasDestinadas->fieldByName("IMPORTADA").asInteger() == 1;
}

bool TF_eDoc_Nativo::utilizaNFe(int empresa) const {
    return db::defaultDatabase()
               ->connection()
               .scalar("SELECT NVL(UTILIZA_NFE, 0) FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                       {{"E", empresa}})
               .toInt() == 1;
}

// A company without NF-e sees the print panel instead of the operations; the form reprint of a cancelled
// note only on the load tab.
void TF_eDoc_Nativo::mostrarPainelImpressao(bool nfe) {
    Panel1->setVisible(nfe);
    pnlVerificaCertificado->setVisible(nfe);
    Pnl_Impressao->setVisible(!nfe);
    if (!nfe) BtnCancelaFormulario->setEnabled(false);
}

void TF_eDoc_Nativo::habilitaControlesImpressao(bool habilitar, bool habilitarCasoException) {
    BtnCancelaIntegral->setEnabled(habilitar);
    btnDocumentosPy->setEnabled(habilitar || habilitarCasoException);
    btnComprovantePy->setEnabled(habilitar || habilitarCasoException);
    BtnCancelaFormulario->setEnabled(habilitar && PageControl1->activePage() == TabSheetRomaneio);
}

void TF_eDoc_Nativo::btnImprimeNotaClick() {
    db::Query& selecao = *selecionarNFe();  // the marked notes under key 1
    // The user's preferred printer for documents.
    const QString preferida =
        db::defaultDatabase()
            ->connection()
            .scalar("SELECT MAX(P.IMPRESSORA) FROM KORVA.USUARIO_PREFERENCIAS P, KORVA_RH.FUNCIONARIO F "
                    "WHERE P.ID_ENTIDADE = F.ID_ENTIDADE AND UPPER(F.USERNAME) = UPPER(TRIM(USER))")
            .toString();
    try {
        TImpressaoFormulario formulario([this] { return confirmaNumeroNota(); }, saidaFormulario, preferida);
        formulario.imprimirNotasFormulario(selecao);
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    remarcarSelecao();
}

void TF_eDoc_Nativo::cancelarNotaImpressa(int reimprime) {
    habilitaControlesImpressao(false, false);
    try {
        cancelarImpressao(reimprime);
    } catch (const std::exception& e) {
        // The marks the user made come back on the grid, so the same notes can be tried again.
        remarcarSelecao();
        exibirLog({}, Qt::red);
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitaControlesImpressao(true, false);
}

// The imported note shows its own tab with print, preview and export only, and no mode group.
bool TF_eDoc_Nativo::abrirNotaImportada(int id_nota_fiscal) {
    Q_NotasDestinadas->close();
    if (identificador() != kIdentificadorNotaEntrada) return false;
    Q_NotasDestinadas->paramByName("ID_NOTA_FISCAL").setAsInteger(id_nota_fiscal);
    Q_NotasDestinadas->open();
    if (!notaImportada()) return false;
    empresa_ = int(Q_NotasDestinadas->fieldByName("CODIGO_EMPRESA").asInteger());
    mostraAba(TabSheetDFe);
    const QString especie = Q_NotasDestinadas->fieldByName("ESPECIE").asString();
    if (especie == "CTE") {
        LblDanfeDacte->setCaption("DACTE");
        TabSheetDFe->setCaption(" CTe ");
    } else if (especie == "NFE") {
        LblDanfeDacte->setCaption("DANFE");
        TabSheetDFe->setCaption(" NFe ");
    }
    comboModo->setEnabled(false);
    Panel1->setVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{pnlVerificaCertificado, Pnl_Impressao, GroupBoxEdoc, btnEnvia,
                                                      btnResolve, btnCancela, btnReenvia, btnInutiliza,
                                                      btnDocumentos, btnComprovante, btnTermoCompromisso, btnEncerra})
        w->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{btnImprime, btnPreview, btnExporta}) w->setVisible(true);
    if (utilizaNFe(empresa_)) {
        VerificaVencimentoCertificado("nfe");
        pnlVerificaCertificado->setVisible(true);
        Pnl_Impressao->setVisible(false);
    }
    vPermiteContigenciaFSDA = permiteContingenciaFSDA(empresa_);
    carregarModosNFe();
    showModal();
    return true;
}

// Print ("Imprimir"), preview ("Visualizar") or export ("Exportar") of the imported note's stored XML; false
// when the console does not show an imported note.
bool TF_eDoc_Nativo::processarNotaDestinada(const QString& tipo, const QString& pastaExportacao) {
    if (!TabSheetDFe->tabVisible() || !notaImportada()) return false;
    RichEditLog->clear();
    const QString chave = Q_NotasDestinadas->fieldByName("CHAVE_ACESSO_NFE").asString();
    db::Query q;
    q.setSql("SELECT ARQUIVO_ZIP_NOME, ARQUIVO_XML FROM KORVA_FIS.MDE_XMLNFE WHERE CHAVE = :CHAVE "
             "AND ARQUIVO_XML IS NOT NULL");
    q.paramByName("CHAVE").setAsString(chave);
    q.open();
    try {
        if (tipo == "Exportar") {
            if (q.eof()) {
                exibirLog("Documento eletrônico ainda não disponibilizado pela Sefaz...", Qt::red);
                return true;
            }
            // Only the stored name's last part names the file: the XML lands in the chosen folder.
            QString nome = QFileInfo(q.fieldByName("ARQUIVO_ZIP_NOME").asString().replace('\\', '/')).fileName();
            if (nome.isEmpty() || nome == "." || nome == "..") nome = chave;
            QFile f(QDir(pastaExportacao).filePath(nome + ".xml"));
            const QByteArray bytes = q.fieldByName("ARQUIVO_XML").value().toByteArray();
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
                throw std::runtime_error(("Não foi possível gravar " + f.fileName()).toStdString());
            exibirLog("Documento eletrônico salvo na pasta selecionada...", Qt::darkGreen);
            return true;
        }
        if (q.eof()) {
            ui::showMessage("Nenhum Documento Selecionado para ser Impresso!", ui::MessageKind::Warning, caption());
            return true;
        }
        const bool cte = Q_NotasDestinadas->fieldByName("ESPECIE").asString() == "CTE";
        const QString xml = QString::fromUtf8(q.fieldByName("ARQUIVO_XML").value().toByteArray());
        const QString numero = Q_NotasDestinadas->fieldByName("NOTA_ENTRADA").asString();
        exibirLog(cte ? "Buscando documento eletrônico..." : "Buscando documentos eletrônicos...", Qt::black);
        if (tipo == "Imprimir") {
            if (cte)
                componenteCTe().ImprimirDACTE(xml, {}, impressora);
            else
                componenteNFe().ImprimirDanfe("1", xml, {}, impressora);
            ui::showMessage("Documentos impressos na impressora padrão!", ui::MessageKind::Information, caption());
            return true;
        }
        static QTemporaryDir pasta;  // private to this user, removed at exit
        exibirLog(QString(cte ? "Realizando download da CT-e " : "Realizando download da NF-e ") + numero + " ...",
                  Qt::black);
        const QString pdf = QDir(pasta.path()).filePath(chave + ".pdf");
        if (cte)
            componenteCTe().ExportarDACTEParaPDF(xml, {}, pdf);
        else
            componenteNFe().ExportarDanfe("1", xml, {}, pdf);
        exibirLog("Download realizado com sucesso, abrindo arquivo ...", Qt::darkGreen);
        const QString unido = UnePDFs({pdf}, QDir(pasta.path()).filePath(
                                                  (cte ? "Dactes" : "Danfe") +
                                                  db::serverNow().toString("ddMMyyyyhhmmss") + ".pdf"));
        if (!AbreArquivo(unido)) exibirLog("Não foi possível abrir o arquivo " + unido, Qt::red);
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    return true;
}
