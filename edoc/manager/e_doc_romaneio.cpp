// The load list beyond its grid: the trip CT-e and the manifests of the current load, the switch of
// tabs, the spreadsheet export of the list, and the print-only panel of companies that print their
// notes on paper forms.
#include <QHBoxLayout>
#include <QLayout>

#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "platform/db/database.h"
#include "platform/ui/prompter.h"

namespace {

// The CT-e of a trip order whose documents include one of the load's outgoing notes.
const char* const kCteDaCarga =
    "SELECT D.ID_CTE\n"
    "  FROM KORVA_FIS.CTE_DOCUMENTO D\n"
    "  JOIN KORVA_NFE.NOTA_FISCAL N ON N.CHAVE_ACESSO = D.CHAVE_ACESSO\n"
    "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    " WHERE NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO";

// The manifests that carry one of the load's notes or one of the trip's CT-e.
const char* const kMDFeDaCargaViagem =
    "SELECT MD.ID_MDFE\n"
    "  FROM KORVA_FIS.MDFE_DOCUMENTO MD\n"
    " WHERE MD.ID_NOTA_FISCAL IN (SELECT NS.ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA NS\n"
    "                              WHERE NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)\n"
    "    OR MD.ID_CTE IN (SELECT VP.ID_CTE FROM KORVA_FIS.CTE_VIAGEM_PEDIDO VP\n"
    "                      WHERE VP.ID_CTE_VIAGEM = :ID_CTE_VIAGEM)";

}  // namespace

void TF_eDoc::criarConsultasRomaneio() {
    sqlViagem_ = Q_Viagem->sql().text();
    sqlMDFe_ = Q_MDFe->sql().text();
    Q_VerificaFat_NFe_CTe = std::make_unique<db::Query>();
    Q_VerificaFat_NFe_CTe->setSql(QString("SELECT DISTINCT VP.ID_CTE_VIAGEM\n"
                                          "  FROM KORVA_FIS.CTE_VIAGEM_PEDIDO VP\n"
                                          " WHERE VP.ID_CTE IN (") +
                                  kCteDaCarga + ")\n ORDER BY VP.ID_CTE_VIAGEM");
    Q_VerificaFatVia_MDFe = std::make_unique<db::Query>();
    Q_VerificaFatVia_MDFe->setSql(QString("SELECT DISTINCT X.ID_MDFE FROM (") + kMDFeDaCargaViagem + ") X");
    // The trip tab of a load console lists the CT-e of the load's notes; the manifests those of the load
    // and its trip.
    // Same columns as the trip list; the rows are the trip orders naming a CT-e of the load's notes.
    sqlViagemCteNfe_ = sqlViagem_.left(sqlViagem_.indexOf("  FROM KORVA_FIS.CTE_VIAGEM V\n")) +
                       "  FROM KORVA_FIS.CTE_VIAGEM_PEDIDO V\n"
                       "  JOIN KORVA_FIS.CTE C ON C.ID_CTE = V.ID_CTE\n"
                       "  LEFT JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
                       " WHERE V.ID_CTE IN (" + kCteDaCarga + ")\n"
                       " ORDER BY V.ID_CTE_VIAGEM, C.NUMERO_DOCUMENTO, C.ID_CTE";
    QString mdfe = sqlMDFe_;
    mdfe.replace("M.ID_MDFE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 16)",
                 QString("M.ID_MDFE IN (") + kMDFeDaCargaViagem + ")");
    mdfe.replace("SELECT 1 SEL,", "SELECT 0 SEL,");
    sqlMDFeRomaneioViagem_ = mdfe;

    Q_Romaneio->afterOpen = [this](db::Query&) { Q_RomaneioAfterOpen(); };
    Q_Romaneio->afterScroll = [this](db::Query&) { Q_RomaneioAfterScroll(); };
    Q_Viagem->afterScroll = [this](db::Query&) { Q_ViagemAfterScroll(); };
    PageControl1->onChange = [this](QObject*) { PageControl1Change(); };
    btnExportaRomaneioExcel->onClick = [this](QObject*) { btnExportaRomaneioExcelClick(); };
}

void TF_eDoc::Q_RomaneioAfterOpen() {
    for (const char* campo : {"VALOR_TOTAL", "PESO_BRUTO"})
        if (db::Field* f = Q_Romaneio->findField(campo))
            f->setDisplayFormat(QString(campo) == "PESO_BRUTO" ? "#,0.000" : "#,0.00");
    v_sequencial_romaneio_selecionado =
        Q_Romaneio->isEmpty() ? 0 : int(Q_Romaneio->fieldByName("SEQUENCIAL_ROMANEIO").asInteger());
}

// Only a move to another load looks its trip and manifests up again.
void TF_eDoc::Q_RomaneioAfterScroll() {
    if (Q_Romaneio->isEmpty()) return;
    const int carga = int(Q_Romaneio->fieldByName("SEQUENCIAL_ROMANEIO").asInteger());
    if (carga == v_sequencial_romaneio_selecionado) return;
    v_sequencial_romaneio_selecionado = carga;
    carregarViagemRomaneio(carga);
    verificarMDFeViagem(carga, v_id_viagem_romaneio);
}

void TF_eDoc::Q_ViagemAfterScroll() {
    if (TabSheetRomaneio->tabVisible() || !Q_Viagem->active() || Q_Viagem->isEmpty()) return;
    const int viagem = int(Q_Viagem->fieldByName("ID_CTE_VIAGEM").asInteger());
    if (viagem == v_sequencial_viagem_selecionada) return;
    v_sequencial_viagem_selecionada = viagem;
    verificarMDFeViagem(0, viagem);
}

void TF_eDoc::carregarViagemRomaneio(int sequencial_romaneio) {
    Q_VerificaFat_NFe_CTe->close();
    Q_VerificaFat_NFe_CTe->paramByName("SEQUENCIAL_ROMANEIO").setAsInteger(sequencial_romaneio);
    Q_VerificaFat_NFe_CTe->open();
    if (Q_VerificaFat_NFe_CTe->isEmpty()) return;
    v_id_viagem_romaneio = int(Q_VerificaFat_NFe_CTe->fieldByName("ID_CTE_VIAGEM").asInteger());
    v_sequencial_romaneio_viagem = sequencial_romaneio;
    habilitaEdoc_Nfe_Cte(sequencial_romaneio);
}

void TF_eDoc::habilitaEdoc_Nfe_Cte(int sequencial_romaneio) {
    Q_Viagem->close();
    Q_Viagem->setSql(sqlViagemCteNfe_);
    Q_Viagem->paramByName("SEQUENCIAL_ROMANEIO").setAsInteger(sequencial_romaneio);
    Q_Viagem->open();
    if (!Q_Viagem->isEmpty()) TabSheetViagem->setTabVisible(true);
}

void TF_eDoc::verificarMDFeViagem(int sequencial_romaneio, int id_cte_viagem) {
    Q_VerificaFatVia_MDFe->close();
    Q_VerificaFatVia_MDFe->paramByName("SEQUENCIAL_ROMANEIO").setAsInteger(sequencial_romaneio);
    Q_VerificaFatVia_MDFe->paramByName("ID_CTE_VIAGEM").setAsInteger(id_cte_viagem);
    Q_VerificaFatVia_MDFe->open();
    if (!Q_VerificaFatVia_MDFe->isEmpty()) habilitaEdocViagem(sequencial_romaneio, id_cte_viagem);
}

void TF_eDoc::habilitaEdocViagem(int sequencial_romaneio, int id_cte_viagem) {
    Q_MDFe->close();
    Q_MDFe->setSql(sqlMDFeRomaneioViagem_);
    Q_MDFe->paramByName("SEQUENCIAL_ROMANEIO").setAsInteger(sequencial_romaneio);
    Q_MDFe->paramByName("ID_CTE_VIAGEM").setAsInteger(id_cte_viagem);
    Q_MDFe->open();
    if (!Q_MDFe->isEmpty()) TabSheetMDFe->setTabVisible(true);
}

// The entries of trips and manifests list what their key holds again.
void TF_eDoc::restaurarConsultasViagem() {
    if (Q_Viagem->sql().text() != sqlViagem_) {
        Q_Viagem->close();
        Q_Viagem->setSql(sqlViagem_);
    }
    if (Q_MDFe->sql().text() != sqlMDFe_) {
        Q_MDFe->close();
        Q_MDFe->setSql(sqlMDFe_);
    }
    v_id_viagem_romaneio = v_sequencial_romaneio_viagem = v_sequencial_romaneio_selecionado = 0;
    v_sequencial_viagem_selecionada = 0;
}

void TF_eDoc::btnExportaRomaneioExcelClick() {
    if (!Q_Romaneio->active() || Q_Romaneio->isEmpty()) return;
    ExportaGridExcel(*DBTVRomaneio);
}

namespace {

void mostrarBotoes(std::initializer_list<QWidget*> visiveis, std::initializer_list<QWidget*> ocultos) {
    for (QWidget* w : visiveis) w->setVisible(true);
    for (QWidget* w : ocultos) w->setVisible(false);
}

}  // namespace

// A tab brought to the front shows the buttons of its kind of document and connects the manager as its
// documents need: the trip's emitter for the CT-e of a trip, the manifest's emitter for the MDF-e, the company
// for the load's notes.
void TF_eDoc::PageControl1Change() {
    ui::TabSheet* aba = PageControl1->activePage();
    if (aba == TabSheetViagem) {
        if (v_sequencial_romaneio_viagem != 0 && Q_Viagem->sql().text() == sqlViagemCteNfe_) {
            Q_Viagem->close();
            Q_Viagem->paramByName("SEQUENCIAL_ROMANEIO").setAsInteger(v_sequencial_romaneio_viagem);
            Q_Viagem->open();
        }
        if (!Q_Viagem->active() || Q_Viagem->isEmpty()) return;
        mostrarBotoes({btnDocumentos, btnPreview, btnExporta, btnInutiliza},
                      {btnComprovante, btnTermoCompromisso, btnEncerra, BtnCertificados});
        LblDanfeDacte->setCaption("DACTE");
        configurarConexaoManager(Q_Viagem->fieldByName("CNPJ").value());
        if (manager.configurado()) {
            montarItensModoCTe();
            try {
                atualizarStatusServicoCTe();
            } catch (const std::exception& e) {
                exibirLog(QString::fromUtf8(e.what()), Qt::red);
            }
        }
    } else if (aba == TabSheetRomaneio) {
        mostrarBotoes({btnComprovante, btnDocumentos, btnTermoCompromisso, btnPreview, btnExporta, btnInutiliza},
                      {btnEncerra, BtnCertificados});
        LblDanfeDacte->setCaption("DAMDFE");
        configurarConexaoManager();
        montarItensModoNFe();
    } else if (aba == TabSheetMDFe) {
        // A manifest has no receipts, documents, number invalidation or certificates of its own; its DAMDFE
        // preview stays, as on a console opened on manifests.
        mostrarBotoes({btnEncerra, btnPreview, btnExporta}, {btnInserirCondutor, btnComprovante, btnDocumentos,
                                                             btnTermoCompromisso, btnInutiliza, BtnCertificados});
        Q_MDFe->close();
        Q_MDFe->open();
        LblDanfeDacte->setCaption("DAMDFE");
        if (Q_MDFe->isEmpty()) return;
        configurarConexaoManager(Q_MDFe->fieldByName("EMITENTE_CNPJ").value());
        if (manager.configurado()) {
            carregarMotivosContingencia(manager.parametros().motivosContingencia);
            montarItensModoMDFe();
            try {
                atualizarStatusServicoMDFe();
            } catch (const std::exception& e) {
                exibirLog(QString::fromUtf8(e.what()), Qt::red);
            }
        }
    }
}

// --- The print-only panel --------------------------------------------------------------------------

void TF_eDoc::criarPainelImpressao() {
    Pnl_Impressao = new ui::Panel(this, "Pnl_Impressao");
    auto* linha = new QHBoxLayout(Pnl_Impressao);
    btnImprimeNota = new ui::SpeedButton(Pnl_Impressao, "btnImprimeNota", "Imprime");
    btnImprimeNota->onClick = [this](QObject*) { btnImprimeNotaClick(); };
    BtnCancelaIntegral = new ui::SpeedButton(Pnl_Impressao, "BtnCancelaIntegral", "Integral");
    BtnCancelaIntegral->onClick = [this](QObject*) { cancelarImpressao(0); };
    BtnCancelaFormulario = new ui::SpeedButton(Pnl_Impressao, "BtnCancelaFormulario", "Formulário");
    BtnCancelaFormulario->onClick = [this](QObject*) { cancelarImpressao(1); };
    btnComprovantePy = new ui::SpeedButton(Pnl_Impressao, "btnComprovantePy", "Comprovante");
    btnComprovantePy->onClick = [this](QObject*) { btnComprovanteClick(); };
    btnDocumentosPy = new ui::SpeedButton(Pnl_Impressao, "btnDocumentosPy", "Documentos");
    btnDocumentosPy->onClick = [this](QObject*) { btnDocumentosClick(); };
    for (QWidget* w : std::initializer_list<QWidget*>{btnImprimeNota, BtnCancelaIntegral, BtnCancelaFormulario,
                                                      btnComprovantePy, btnDocumentosPy})
        linha->addWidget(w);
    if (auto* corpo = qobject_cast<QVBoxLayout*>(layout())) corpo->insertWidget(2, Pnl_Impressao);
    Pnl_Impressao->setVisible(false);
}

bool TF_eDoc::utilizaNFe() {
    return db::defaultDatabase()
               ->connection()
               .scalar("SELECT NVL(UTILIZA_NFE, 0) FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA",
                       {{"EMPRESA", empresa_}})
               .toInt() == 1;
}

// A company without NF-e gets the print-only panel in place of the operations, its "Formulário"
// cancellation disabled; the manager is not asked for anything.
bool TF_eDoc::mostrarPainelOperacoes() {
    const bool nfe = utilizaNFe();
    Panel1->setVisible(nfe);
    Pnl_Impressao->setVisible(!nfe);
    if (!nfe) BtnCancelaFormulario->setEnabled(false);
    GroupBoxGerenciador->setVisible(nfe);
    return nfe;
}

// The extra buttons follow the tabs an entry showed: documents of notes, loads, trips, CT-e and service
// notes; receipts of a note or a load.
void TF_eDoc::ajustarBotoesExtras() {
    const bool nfe = TabSheetNFe->tabVisible(), romaneio = TabSheetRomaneio->tabVisible();
    btnDocumentos->setVisible(nfe || romaneio || TabSheetViagem->tabVisible() || TabSheetCTe->tabVisible() ||
                              TabSheetNFSe->tabVisible());
    btnComprovante->setVisible(nfe || romaneio);
    btnInutiliza->setVisible(!TabSheetMDFe->tabVisible() || nfe || romaneio);
    btnEncerra->setVisible(TabSheetMDFe->tabVisible() && !nfe && !romaneio);
    btnTermoCompromisso->setVisible(romaneio);
    BtnCertificados->setVisible(false);
    BtnMonitoramento->setVisible(utilizaSistemaMonitoramento());
}
