#pragma once
// The e-document console over the fiscal-document components. It owns one NF-e, one CT-e and one MDF-e
// component from construction on (the factory configures them) and frees itself when closed.
#include <QSet>
#include <functional>
#include <memory>

#include "edoc/control/componente_fiscal.h"
#include "edoc/control/console_edoc.h"
#include "edoc/manager/boletos_emissao.h"
#include "edoc/manager/termo_compromisso.h"
#include "framework/korva_documentos.h"

class TServicoNFCe;
struct TStatusNFCe;
class QTextEdit;
class QVBoxLayout;
namespace edoc::manager {
class ClienteManager;
}
struct TXMLAverbacao;
enum class TTipoConexao;
enum class TOrigemEnvio_Log;

namespace report {
class Document;
}

namespace ui {
class DBText;
class PopupMenu;
class MenuItem;
}

namespace fiscal {
class DfeComponent;
class NFeComponent;
class CTeComponent;
class MDFeComponent;
}

class TF_eDoc_Nativo : public TConsoleEdoc {
    Q_OBJECT
public:
    explicit TF_eDoc_Nativo(QWidget* owner = nullptr);
    ~TF_eDoc_Nativo() override;

    ComponenteFiscal* spdNFe = nullptr;
    ComponenteFiscal* spdCTe = nullptr;
    ComponenteFiscal* spdMDFe = nullptr;
    IntervalosConsulta intervalos;
    QString impressora;  // Printer of section NFe of eDOC.ini in the temporary folder
    double emitenteCTe = 0;

    void fncSetEmitenteCTe(double pEmitente) override { emitenteCTe = pEmitente; }


    // The cancellation data copied from the dialog by InformacoesDoCancelamento.
    struct DadosCancelamento {
        QString justificativa;
        int vReimprime = 0;
        bool vCancelar = false;
        QString vMotivoCancelamento;
        int vRecepcaoFisica = 0;
        int vPedidoDestino = 0;
    };
    const DadosCancelamento& cancelamento() const { return cancelamento_; }
    void InformacoesDoCancelamento(QObject* sender);
    // On the CT-e and trip tabs the selected CT-e are cancelled at the authority (cancelarCTe).
    void cancelarFacade() override;
    void cancelarImpressao(int reimprime) override { cancela("Deseja realmente Cancelar esta(s) Nota(s)?", reimprime); }
    void inutilizarFacade() override;

    // Number voiding through the NF-e component; "102" means voided.
    TRetornoManager InutilizarNFe(const QString& aAno, const QString& aCNPJCPF, const QString& aModelo,
                                  const QString& aSerie, const QString& aNFIni, const QString& aNFFin,
                                  const QString& aJustificativa);

    void resolverNFeFacade(db::Query& Q_Notas) override;

    // --- The NF-e component the console signs and sends with, set up from spdNFe's configuration --------
    fiscal::NFeComponent& componenteNFe();
    // Wait before the first receipt query (ms); further queries wait intervalos.IntervaloConsulta.
    int esperaInicialRecibo = 5000;

    // --- The NF-e tab: the one note in labels over Q_NFe (e_doc_nativo_aba_nfe.cpp) ------------------
    db::DataSource* DS_NFE = nullptr;
    ui::DBText* lblChaveAcesso = nullptr;  // with the key's pop-up
    // The cancellation's protocol and user, shown while the note is cancelled.
    ui::GroupBox* GroupCancelamento = nullptr;

    // --- Operations panel, emission mode and service status (e_doc_nativo_status.cpp) -------------------
    ui::SpeedButton* btnEnvia = nullptr;
    ui::SpeedButton* btnResolve = nullptr;
    ui::SpeedButton* btnCancela = nullptr;
    ui::SpeedButton* btnImprime = nullptr;
    ui::SpeedButton* btnPreview = nullptr;
    ui::SpeedButton* btnExporta = nullptr;
    ui::SpeedButton* btnAtualizaStatus = nullptr;
    ui::GroupBox* GroupBoxEdoc = nullptr;
    ui::ComboBox* comboModo = nullptr;
    ui::GroupBox* GroupBoxMotivoContingencia = nullptr;
    ui::ComboBox* ComboBoxMotivoContingencia = nullptr;
    ui::Label* lblAmbiente = nullptr;
    ui::Label* lblSefaz = nullptr;
    ui::Label* lblScan = nullptr;
    ui::Label* Label22 = nullptr;

    struct TFormaEmissao {
        int codigo = 1;
        QString descricao = "Normal";
        QString MotivoContingencia;
    };
    TFormaEmissao lerFormaEmissao() const;
    void carregarModosNFe();
    void carregarMotivosContingencia(const QString& motivos);
    // Applies the chosen entry to the NF-e component after the confirmation.
    void comboModoCloseUp();
    void atualizarStatusComponenteNFe();
    void btnAtualizaStatusClick();
    void habilitarBotoes(bool habilita, bool manterExtras);
    // Before the console shows the company's notes: the motives, the mode list, the status and the
    // environment of the NF-e component.
    void prepararModoNFe(int empresa);
    TNFe gerenciarNFe(int id_nota_fiscal) override;
    // The opened note is an NFC-e: only the point of sale sends and resolves it.
    bool FIs_NFCe = false;
    // The NFC-e component of the opened NFC-e note's company (empty for any other note).
    std::unique_ptr<ComponenteFiscal> spdNFCe;
    void prepararModoNFCe(int empresa);

    // --- NF-e transmission and resolution (e_doc_nativo_envio.cpp) --------------------------------------
    void operacaoNaSelecao(const std::function<void(db::Query&)>& operacao);
    void btnEnviaClick();
    void btnResolveClick();
    bool verificaSelecaoEnvio(db::Query& Q_Notas, QChar operacao);
    void enviarNFeFacade(db::Query& Q_Notas);
    TRetornoManager enviarLoteNFe(db::Query& Q_Notas);
    // One note sent again as a batch of its own, outside the console's mode (a note issued in EPEC).
    TRetornoManager enviarNFeIndividual(double idNota);
    // The note's number, series and key as the database now has them, in the list's row and the selection's.
    void atualizarNumeroNotaGrade(db::Query& Q_Notas, double idNota);
    bool romaneioExigeChaveAdquirente();
    void enviar_nfeEpec_completo(db::Query& Q_Notas);
    TRetornoManager converterRetornoSefaz(const TRetornoManager& lido, double idNota);
    TRetornoManager tratarRetornoNFe(double idNota, const TRetornoManager& lido, const QString& modo);
    void atualizarSituacaoNFe(const TRetornoManager& r, bool reenvia);
    void registrarLogRetorno(const TRetornoManager& r, const QString& prefixo);
    TRetornoManager consultarNFe(const QString& chave, double idNota);
    void resolverNFe(double idNota, const TRetornoManager& r);
    void setarSituacaoNFeProcessamento(double id);
    void setarSituacaoNFeAutorizada(double id, const QString& protocolo, const QString& data, const QString& letra);
    void setarSituacaoNFeDigitacao(double id);
    void setarSituacaoNFeDenegada(double id);
    // 'C' with the cancellation protocol, date (dd/MM/yyyy hh:mm:ss or the authority's date-time) and XML,
    // written under the replication switches. The database cancellation (stock and finance reversal) runs
    // first unless the caller has just run it in its own transaction (`pacoteExecutado`).
    void setarSituacaoNFeCancelada(const QString& protocolo, const QString& data, const QString& xml, double id,
                                   bool pacoteExecutado = false);
    // `KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE` with the cancellation data: each note's own reception and
    // destination order when several documents were read with the reader, else the dialog's.
    void executarCancelamentoNFe(double id, const QVariant& dataCancelamento, const DadosCancelamento& dados,
                                 int recepcaoNota, int destinoNota, bool variosDocumentosComLeitor);
    void setarFormaEmissao(double id, const TFormaEmissao& forma);
    void gravarReciboNFe(double id, const QString& recibo);
    void gravarXMLNFe(double id, const QString& texto);
    // The authorised XML the component wrote for the key, empty when there is none.
    QString arquivoAutorizado(const QString& chave);

    // --- The DANFE (e_doc_nativo_danfe.cpp) ------------------------------------------------------------
    // DANFE of the note as PDF: to `arquivo`, or a temporary file shown to the user when preview.
    QString exportarDanfe(double idNota, const QString& arquivo);
    void btnImprimeClick();
    void btnPreviewClick();
    // A selected note (NF-e, NFC-e or service note) as print and preview read it, with its company's
    // print settings.
    struct NotaImpressao {
        double id = 0;
        QString numero, serie, chave, situacao;
        int forma = 1, tarjaCancelada = 0, imprimePdf = 0;
        bool nfce = false;
        // Its own document can be made: authorised, or issued in a contingency form.
        bool imprimivel() const { return situacao == "A" || forma != 1; }
    };
    // The selected notes of the tab in front, in the selection's order, the conference list (key 5)
    // emptied; none: the warning.
    QList<NotaImpressao> notasImpressao();
    // "Imprime" of the note tabs: with the company printing PDFs (the first note's setting) the printable
    // notes' PDFs (`pdf`) merged on the default printer and every other note in the conference report; else
    // each printable note printed (`imprimir`), a cancelled note stamped by the company in the conference
    // report, the others named as not printed. None selected: the warning.
    void imprimirNotas(const std::function<QString(const NotaImpressao&)>& pdf,
                       const std::function<void(const NotaImpressao&)>& imprimir);
    // "Preview" of the note tabs: the printable notes' PDFs merged and opened, then the others in the
    // conference report (the service notes' own report on the service tab).
    void visualizarNotas(const std::function<QString(const NotaImpressao&)>& pdf, bool servico);
    // The folder of the console's PDFs: private to this user, removed at exit.
    static QString pastaImpressao();
    // The NF-e DANFE or NFC-e DANFCE of a printable note: to a PDF of the print folder, or printed on the
    // user's printer.
    QString danfePdf(const NotaImpressao& n);
    void imprimirDanfe(const NotaImpressao& n);
    // The note's authorised XML: stored, else the component's file of the key (then stored); raises when
    // there is none.
    QString xmlDaNota(double idNota, const QString& chave);
    // The NF-e component, or the NFC-e component of the note's company, for a note's auxiliary document.
    fiscal::NFeComponent& componenteDanfe(const NotaImpressao& n);
    QString modeloDanfe();
    // "Exporta XML": the checks, the question and the folder, then btnExportaClick into that folder.
    void exportarXmlFacade();
    void verificaSelecaoExportaXml(db::Query& Q_Notas);
    void btnExportaClick(const QString& pasta);
    // CT-e export: the selection check and one document's stored XML written to the folder.
    void verificaSelecaoExportaXMLCTe(db::Query& Q_Documentos);
    void exportarXmlDocumento(const QString& nome, const QString& pasta, const QString& xml);

    // --- CT-e mode list (e_doc_nativo_modo_cte.cpp) ------------------------------------------------------
    // The CT-e component's mode; the console keeps it for the CT-e component until that component sends.
    enum class ModoCTe { moNormal, moFSDA, moSVCRS, moSVCSP, moEPEC, moNFF };
    ModoCTe modoCTe = ModoCTe::moNormal;
    bool vPermiteContigenciaFSDA = true;
    bool permiteContingenciaFSDA(int empresa) const;
    void carregarModosCTe();
    void comboModoChange();
    TFormaEmissao lerFormaEmissaoCTe() const;

    // --- EPEC contingency control (e_doc_nativo_contingencia.cpp) ----------------------------------------
    ui::Panel* pnlAlerta = nullptr;
    ui::Label* lblTextoDocumentosPendentes = nullptr;
    ui::SpeedButton* btnContingencia = nullptr;
    ui::Timer* TimerAtualizaStatus = nullptr;
    ui::Timer* TimerStandBy = nullptr;
    void TrataIndicadoresContingencia(const TFormaEmissao& Forma_Emissao);
    // False when the control is on without an interval (the calling operation stops).
    bool HabilitarControleContingenciaEPEC(bool Habilitar);
    void btnContingenciaNFeClick();

    // --- The load tab (e_doc_nativo_romaneio.cpp) --------------------------------------------------------
    db::Query* Q_Romaneio = nullptr;
    ui::SpeedButton* b_SelecionarTodos = nullptr;
    ui::SpeedButton* b_DesmarcarTodos = nullptr;
    ui::SpeedButton* b_InverterSelecao = nullptr;
    ui::SpeedButton* btnExportaRomaneioExcel = nullptr;
    // The load grid ("Exportar para Excel" writes what it shows).
    ui::GridView* DBTVRomaneio = nullptr;
    db::DataSource* DS_Romaneio = nullptr;
    void btnExportaRomaneioExcelClick();
    // "Certificados": the sanitary certificate of each selected authorised note; "Monitoramento": the trip
    // XML of the selected notes' loads (shown when the company monitors trips through the carrier).
    ui::SpeedButton* BtnCertificados = nullptr;
    ui::SpeedButton* BtnMonitoramento = nullptr;
    void BtnCertificadosClick();
    void BtnMonitoramentoClick();
    void gerenciarRomaneio() override;
    db::Query* selecionarNFe() override;
    void marcarSelecao(int marca);
    void validarDataFaturamentoRomaneio();
    void remarcarSelecao();

    // --- The CT-e tab's list (e_doc_nativo_romaneio.cpp): the CT-e the caller listed under key 15 --------
    db::Query* Q_Cte = nullptr;
    ui::GridView* cxGridDBTCTeAvulso = nullptr;  // the CT-e tab's list
    ui::GridView* cxGridDBTViagem = nullptr;     // the trip tab's list
    db::DataSource* DS_Cte = nullptr;
    db::DataSource* DS_Viagem = nullptr;
    ui::Label* LblDanfeDacte = nullptr;
    db::Query* Q_Viagem = nullptr;
    void gerenciarCTe() override;
    void gerenciarViagem() override;
    db::Query* selecionarCTe() override;

    // --- Service notes through the document manager (e_doc_nativo_nfse.cpp) ----------------------------
    bool abaNFSe() const;
    // The selected service notes sent in one batch ('E') or resolved ('R'); the list re-marked afterwards.
    void executarNFSeSelecionadas(QChar operacao);
    void reenviarEmailNFSe();
    // The manager of the company of the listed notes, set up from its parameters (raises the missing one).
    edoc::manager::ClienteManager& clienteNFSe();
    // Print, preview and XML export of the selected service notes through the manager; the tab offers no
    // cancellation.
    void imprimirNFSe();
    void previewNFSe();
    void exportarXmlNFSe(const QString& pasta);
    // The status area of the tab: no query, production, the normal mode, the warning panel cleared.
    void atualizarStatusNFSe();

    // --- Card sales around the send (e_doc_nativo_cartao.cpp) -------------------------------------------
    // Before the send, each selected note in typing paid by a card of the checkout: its order's payment is
    // consulted and its latest pre-authorisation must be in force, paid or authorised, and cover the note's
    // value; a note that fails is put in processing and logged in red. Returns the notes that failed.
    QList<double> consultarPreAutorizacaoCartao();
    // After the send or resolve, each selected authorised note paid by card: the transaction is captured;
    // a refusal puts the note in processing, logged in red.
    void capturarTransacaoCartao();
    // Supplier Pay: the platform's pre-authorisations of the selected notes revalidated before the send
    // (a refusal stops it); after the send and the resolve the authorised notes billed and their slips
    // asked for; a cancelled note's billing cancelled there (a refusal puts it in processing and raises).
    void revalidarPreAutorizacaoSupplierPay();
    void faturarSupplierPay();
    void cancelarFaturamentoSupplierPay(double id_nota_fiscal);

    // --- Bank slips (e_doc_nativo_boletos.cpp) ------------------------------------------------------------
    // "Gerar Boleto" (NF-e and load tabs): the slips still missing of the selected authorised notes.
    ui::SpeedButton* btnGerarBoleto = nullptr;
    void btnGerarBoletoClick();
    // The slips of the selection's notes after an emission, by the remittance type of their account.
    void gerarBoletosAposEmissao(db::Query& selecao);
    // This console's way with the slips: its log, the tab, the note the caller names, and the outside
    // service's waits and merged print.
    edoc::ContextoBoletos contextoBoletos(std::function<QVariant()> notaAtual);
    // After a send or resolve: the slips of the processed notes, a failure logged.
    void emitirBoletos();

    // --- "Documentos" (e_doc_nativo_documentos.cpp) -----------------------------------------------------
    // The CT-e and manifest tabs keep the documents window of the console base; the note tabs print the
    // billing documents of the selected notes.
    void btnDocumentosClick();
    // The trade-bill data a printing routine named in the configuration reads.
    QString sql_impressao_duplicata;
    // Asked only when a receivable of the notes under key 9 has no slip yet (else true with 6): the answer
    // is the button pressed, 6 "Sim", 7 "Não" (slips still missing left for later), 2 "Cancela" (false).
    bool confirmarBoletosPendentes(int& resposta);

    // --- The load's trip on the load console (e_doc_nativo_viagem.cpp) ----------------------------------
    int v_sequencial_romaneio_selecionado = 0;  // load of the current row of the load list
    double v_id_viagem_romaneio = 0;            // first trip of that load
    int v_sequencial_romaneio_viagem = 0;       // load whose CT-e the trip tab shows (0: the caller's trips)
    // The trip tab lists the CT-e of the trip orders carrying the load's notes; shown when there are any.
    void habilitaEdoc_Nfe_Cte(int sequencial_romaneio);
    void carregarViagensRomaneio(int sequencial_romaneio);
    // A move to a row of another load looks its trip and manifests up.
    void Q_RomaneioAfterScroll();
    // After the user ticks or unticks a CT-e: the buttons follow the species of the last selected CT-e
    // ("CTe" all, "CT" a paper bill print and preview only, other none); a CT-e issued outside the system
    // may still be cancelled.
    void selecaoCTeAlterada();

    // --- CT-e cancellation steps (e_doc_nativo_cancelamento_cte.cpp) ------------------------------------
    // Codes other than 101 and 135 raise the message; otherwise the cancellation is recorded (no commit).
    QString validaRetornoCancelamentoCTe(const QString& p_numero_protocolo, const QString& p_codigo_retorno_sefaz,
                                         const QString& p_mensagem_cancelamento,
                                         const QString& p_justificativa_cancelamento, double id_cte,
                                         const QString& pDataCancelamento);
    // 'N' after an accepted cancellation event; 'R' when the authority already had the CT-e cancelled.
    void setarSituacaoCTeCancelado(double id_cte, const QString& tipo, const QStringList& pXmlCancelamento,
                                   const QString& pDataCancelamento);
    // "Desfazer Manifestação" of the trip tab.
    ui::SpeedButton* btnDesfazerFaturamentoCTe = nullptr;
    void btnDesfazerFaturamentoCTeClick();
    void desfaturarCTe(double id_viagem, double id_cte);
    // Cancels each selected note through the NF-e component with the dialog's answer, one transaction per note.
    void cancelaNotasSelecionadas(const DadosCancelamento& dados, bool variosDocumentosComLeitor);
    // The NF-e selection checks before the cancel dialog: notes with a return occurrence are announced and
    // left out; any note not authorised, none left, or a SCAN note outside SCAN mode refuses (false).
    bool verificaSelecaoCancelamento();
    void cancelaNotasSemNFe(const DadosCancelamento& dados, bool variosDocumentosComLeitor);
    QSet<double> notasComOcorrencia_;

    // --- CT-e sending and resolving through the CT-e component (e_doc_nativo_envio_cte.cpp) -------------
    // The CT-e component set up from spdCTe's configuration, in the console's CT-e mode.
    fiscal::CTeComponent& componenteCTe();
    // The send and resolve checks of the selection: 'E' send, 'R' resolve; false after the warning.
    bool validarSelecaoCTe(QChar operacao);
    void enviarCTeSelecionados();
    // Each selected CT-e, located by its id in the active list's order: checked, built as TX2, converted,
    // signed and sent synchronously; a CT-e failing its checks is neither converted nor sent.
    TRetornoManager enviarLoteCTe(db::Query& query);
    void resolverCTeSelecionados();
    TRetornoManager resolverCTe(double idCte, const QString& chave);
    TRetornoManager consultarCTe(const QString& chave, double idCte);
    void tratarSituacaoRetornoCTe(const TRetornoManager& r, bool digitacao);
    void registrarLogRetornoCTe(const TRetornoManager& r, const QString& modo);
    void gravarXmlCTe(double idCte, const QString& xml);
    void atualizarGradeCTe();

    // --- CT-e status, cancellation at the authority and the DACTE (e_doc_nativo_acoes_cte.cpp) ----------
    // The normal server's status in lblSefaz, the state's SVC server's in lblScan; the mode restored.
    void atualizarStatusComponenteCTe();
    // One authorised CT-e cancelled: the database package's cancellation and the event 110111 in one
    // transaction, committed only when the authority registered the event.
    void cancelarCTe(double idCte, const QString& justificativa);
    bool verificaSelecaoCancelamentoCTe(db::Query& selecao);
    void cancelaCTeSelecionados(const QString& justificativa);
    // The DACTE of each selected authorised (or cancelled, or FS-DA) CT-e: previewed, or printed.
    void previewCTe();
    void imprimirCTe();

    // --- The MDF-e tab (e_doc_nativo_mdfe.cpp): the manifests the caller listed under key 16 -----------
    db::Query* Q_MDFe = nullptr;
    ui::SpeedButton* btnEncerra = nullptr;
    ui::SpeedButton* btnObservacaoMDFe = nullptr;
    // "Observações" of the manifest tab: the marked manifests' complementary information, in typing only.
    void observacoesMDFe();
    void gerenciarMDFe() override;
    // On a load or trip console: the manifests of the load (through its master load) or of the trip CT-e
    // that are closed for edition; when there are any the manifest tab shows them beside the list.
    void verificarMDFeViagem(int sequencialRomaneio, double idCteViagem);
    // When the user turns to the trip, load or manifest tab: that kind's buttons, document label and mode
    // list ("Normal" chosen). Opening operations set their tab up themselves (the console is not shown yet).
    void configurarAbaAtiva();
    void habilitaEdocViagem(int sequencialRomaneio, double idCteViagem);
    bool abaMDFeVisivel() const;
    // The MDF-e component set up from spdMDFe's configuration, in the tab's mode (Normal/Contingência).
    fiscal::MDFeComponent& componenteMDFe();
    void carregarModosMDFe();
    TFormaEmissao lerFormaEmissaoMDFe() const;
    void atualizarStatusComponenteMDFe();
    // The marked manifests' ids, in the list's order.
    QList<double> selecionarMDFe();
    // 'E' send, 'R' resolve; false after the warning.
    bool validarSelecaoMDFe(QChar operacao);
    void enviarMDFeSelecionados();
    TRetornoManager enviarLoteMDFe(const QList<double>& ids);
    void resolverMDFeSelecionados();
    TRetornoManager resolverMDFe(double idMdfe, const QString& chave);
    TRetornoManager consultarMDFe(const QString& chave, double idMdfe);
    // A consultation answer of the CT-e or MDF-e component read for the document: when the reader fails
    // on an answer holding "cStat", its situation, protocol, key (tagChave) and text are taken from the
    // raw text; an empty key becomes the queried one.
    TRetornoManager lerConsultaDocumento(const QString& resposta, const QString& chave, const QString& tagChave,
                                         double id);
    void tratarSituacaoRetornoMDFe(const TRetornoManager& r, bool digitacao);
    void registrarLogRetornoMDFe(const TRetornoManager& r, const QString& modo);
    // Cancellation (event 110111) of one authorised manifest, committed only on 135.
    void cancelarMDFe(double idMdfe, const QString& justificativa);
    bool validarSelecaoCancelamentoMDFe();
    // Closing (event 110112) in the emitter's municipality; the closing is written from the consultation.
    void encerrarFacade();
    void encerrarMDFe(double idMdfe);
    // The DAMDFE of each selected authorised or closed manifest: previewed, or printed.
    void previewMDFe();
    void imprimirMDFe();
    // The employee's driver added to each selected authorised manifest through the document manager
    // (mdfe/inccond) and written among the manifest's drivers; a null code does nothing.
    void inserirCondutorMDFe(const QVariant& codigoFuncionario);
    void exportarXmlMDFe(const QString& pasta);
    // A note (idCte 0) or CT-e (idNota 0) carried by a manifest that is neither in typing nor cancelled;
    // the manifest's situation text in `descricao`.
    static bool verificarVinculoMDFe(double idCte, double idNota, QString* descricao = nullptr);
    // A receivable of the CT-e has a received value above 0.
    static bool possuiTituloRecebidoCTe(double idCte);

    // --- Purchase-order and service-note entries, the user's printer (e_doc_nativo_abertura.cpp) --------
    db::Query* Q_OrdemCompra = nullptr;
    db::DataSource* DS_Ordemcompra = nullptr;
    ui::GridView* DBTVOrdemCompra = nullptr;  // the purchase order's notes, ticked as the load's
    db::Query* Q_NFSe = nullptr;
    // "Observações" of the load and purchase-order tabs (the first selected note's remarks, changed only
    // while every selected note is in typing; a selection holding a cancelled note opens them to be read),
    // and of the trip tab (the first selected CT-e's, in typing only).
    ui::SpeedButton* btnObservacoesRomaneio = nullptr;
    ui::SpeedButton* btnObservacoesCompraGado = nullptr;
    ui::SpeedButton* btnObservacoesViagem = nullptr;
    void btnObservacoesNotasClick();
    void verificaSelecaoObservacoes(db::Query& Q_Notas);
    void btnObservacoesCTeClick();
    // "Inserir Condutor" of the manifest tab: an employee of the driver function chosen in the lookup is
    // added to the selected authorised manifests. The tab keeps it hidden whenever it opens or shows.
    ui::SpeedButton* btnInserirCondutor = nullptr;
    void btnInserirCondutorClick();
    // The employee chosen among the drivers; null when the user chose none.
    QVariant pesquisarCondutor();
    ui::ComboBox* cmbImpressoras = nullptr;
    // Set while the console shows a purchase order: a lot of it lies in a closed SIGSIF reckoning, the
    // order has ICMS collection guides (the NF-e cancellation refuses both).
    bool V_ValidaSigSifApuracaoFechamentoAbate = false;
    bool V_ExistGuiaRecolhimento = false;
    void gerenciarOrdemCompra(int id_ordem_compra) override;
    void gerenciarNFSe(int id_nota_fiscal) override;
    // The machine's printers in their order and an empty last entry; the eDOC.ini printer selected.
    void carregarImpressoras(const QStringList& impressoras);
    void cmbImpressorasCloseUp();
    static void gravarPreferenciaImpressora(const QString& nome);
    // The user's preferred e-document printer when the preference is on; empty otherwise.
    static QString impressoraPreferida();

    // --- The point of sale's NFC-e, NF-e and CF-e SAT operations (e_doc_nativo_pdv.cpp) ----------------
    // The point-of-sale service on `conexaoFireDAC`, created on first use; every coupon operation (send,
    // consult, resolve, cancel, void, discard, print, e-mail, XML recovery, SAT resend and cancellation)
    // is the service's, with the console's environment label.
    TServicoNFCe& servicoPDV();
    void setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                 TOrigemEnvio_Log Origem_Envio_log);

    // --- The imported incoming note and the print panel (e_doc_nativo_importada.cpp) ------------------
    ui::Panel* Panel1 = nullptr;  // the operation buttons
    ui::SpeedButton* btnInutiliza = nullptr;
    ui::SpeedButton* btnDocumentos = nullptr;
    ui::SpeedButton* btnComprovante = nullptr;
    ui::TabSheet* TabSheetDFe = nullptr;
    ui::DBText* lblChaveDFe = nullptr;  // with the key's pop-up, copying the imported note's key
    db::Query* Q_NotasDestinadas = nullptr;
    db::DataSource* DS_NotasDestinadas = nullptr;
    ui::Panel* Pnl_Impressao = nullptr;
    ui::SpeedButton* btnImprimeNota = nullptr;
    ui::SpeedButton* BtnCancelaIntegral = nullptr;
    ui::SpeedButton* BtnCancelaFormulario = nullptr;
    ui::SpeedButton* btnComprovantePy = nullptr;
    ui::SpeedButton* btnDocumentosPy = nullptr;
    // The caller is the incoming-notes window ("Ex_F_Nota_Entrada_Novo") and the note is an imported one.
    bool notaImportada() const;
    // Shows the imported note's tab modally; false when the note is not an imported one of that caller.
    bool abrirNotaImportada(int id_nota_fiscal);
    // "Imprimir", "Visualizar" or "Exportar" (to the folder) the imported note; false when none is shown.
    bool processarNotaDestinada(const QString& tipo, const QString& pastaExportacao = {});
    // UTILIZA_NFE of the company's sales parameters is 1.
    bool utilizaNFe(int empresa) const;
    // The operations (nfe) or the print panel of a company without NF-e.
    void mostrarPainelImpressao(bool nfe);
    void habilitaControlesImpressao(bool habilitar, bool habilitarCasoException);
    // "Imprime" of the print panel: the selected notes on the stored layout of their category, through
    // `saidaFormulario` (the printer by default); the list re-marked afterwards.
    std::function<void(const report::Document&, const QString&)> saidaFormulario;
    void btnImprimeNotaClick();
    // "Integral" (0) and "Formulário" (1): cancellation of printed notes; failures logged in red.
    void cancelarNotaImpressa(int reimprime);

    // --- E-mail of the documents (e_doc_nativo_email.cpp) ---------------------------------------------
    ui::SpeedButton* btnReenvia = nullptr;
    struct EmailDocumento {
        QString chave, xml, nome, assunto, mensagem, semEmail, enviado;
        int empresa = 0;
        QString entidades;  // the recipients' entity ids: a bound parameter or a subquery over bound ones
        QList<std::pair<QString, QVariant>> parametros;
    };
    // 'N' NF-e, 'C' CT-e, 'M' MDF-e: the manual resend's check of the selected documents.
    bool verificaSelecaoReenviarEmail(QChar tipo, const QList<double>& ids);
    // Each document's XML and PDF to its recipients; after a send (aposAutorizacao) only authorised ones,
    // without log lines.
    void gerenciaReenvioEmailsNFe(const QList<double>& ids, bool aposAutorizacao);
    void gerenciaReenvioEmailsCTe(const QList<double>& ids, bool aposAutorizacao);
    void gerenciaReenvioEmailsMDFe(const QList<double>& ids, bool aposAutorizacao);
    void reenviarEmailFacade();
    void enviarEmailDocumento(fiscal::DfeComponent& componente, const EmailDocumento& d, bool log,
                              const std::function<void(const QString&, const QString&)>& gerarPdf,
                              const std::function<void(const QString&, const QString&)>& enviar);

    // --- Certificate expiry and the carriers' e-mail (e_doc_nativo_certificado.cpp) --------------------
    ui::Panel* pnlVerificaCertificado = nullptr;
    ui::Label* lblInfoCertificado = nullptr;
    ui::Label* lblInfoDataCertificado = nullptr;
    // "nfe", "cte", "mdfe" (their component's certificate); any other kind has no date.
    void VerificaVencimentoCertificado(const QString& tipo);
    // The loads of the authorised notes among `ids`: one notification per carrier address, at most ten
    // notes each, with the selected notes' XML and DANFE attached.
    void EnviarEmailTransportadora(const QList<double>& ids);
    // The shipping file of each authorised note among `ids` whose customer asks for one, queued by e-mail.
    void enviarArquivoExpedicao(const QList<double>& ids);
    // The warning panel over the working area: an answer of the document manager telling the certificate
    // expired shows it (true: the caller reads the answer no further); any other answer clears it.
    ui::Panel* pnlStatusComunicacaoManager = nullptr;
    ui::Memo* MemoMensagemFalhaComunicacao = nullptr;
    bool verificarCertificadoVencidoManager(const QString& retorno);
    void exibirFalhaComunicacaoManager(bool exibir, const QString& texto);
    // The point of sale's NF-e status at the manager, read unless it reports an expired certificate.
    TStatusNFCe ConsultarStatusNFe(QTextEdit* mmFita);

    // --- Undoing the billing of the load (e_doc_nativo_faturamento.cpp) -----------------------------
    ui::SpeedButton* btnDesfazer = nullptr;
    bool verificaSelecaoFaturamento(const QList<double>& ids);
    void btnDesfazerClick();
    // "Termo Compromisso": the company's term document printed for the loads of the marked notes through
    // the document-model printing the application sets here.
    ui::SpeedButton* btnTermoCompromisso = nullptr;
    TImprimeDocumentoSemTela imprimeDocumentoSemTela;
    void btnTermoCompromissoClick();

    // --- Insurance endorsement of CT-e (e_doc_nativo_averbacao.cpp) ---------------------------------
    ui::SpeedButton* btnAverbarSeguro = nullptr;
    void btnAverbarSeguroClick();
    // The CT-e given, then the cancelled ones whose withdrawal is pending; the list re-marked.
    void averbarSeguroCTeSelecionados(const QList<double>& ids);
    void averbarSeguroCTe(const QList<double>& ids);
    static QList<double> cteAverbacaoPendente();
    // One answer recorded in one transaction: 'A' endorsed, 'C' withdrawn, 'P' refused.
    void registrarAverbacaoCTe(const TXMLAverbacao& r, bool cancelamento, double idCte);

private:
    void criarPainel();
    void criarAbaNFe();
    // Captioned labels of one note bound to `ds`, line by line, in a column laid on `dono`.
    struct Rotulo {
        const char *nome, *titulo, *coluna;
        int largura;
    };
    static QVBoxLayout* rotulosDaNota(QWidget* dono, db::DataSource* ds, const QList<QList<Rotulo>>& linhas);
    void criarImportadaEImpressao();
    bool marcandoEmLote_ = false;
    std::unique_ptr<edoc::manager::ClienteManager> managerNFSe_;  // the selection buttons mark many rows: the CT-e buttons follow once
    void criarCertificado();
    std::shared_ptr<TServicoNFCe> servicoPDV_;
    void criarEntradas();
    void criarMDFe();
    void reselecionarMDFe(const QList<double>& ids);
    std::unique_ptr<fiscal::MDFeComponent> componenteMDFe_;
    QList<double> mdfes_;
    void criarRomaneio();
    void criarContingencia();
    struct ControleEpec {
        bool ativa = false;
        int intervalo = 0;  // minutes
    };
    ControleEpec controleEpec() const;
    bool abaCTe() const;
    // The states whose CT-e contingency server is SVC-SP, and those served by SVC-RS.
    static const QStringList& ufsSvcSpCTe();
    static const QStringList& ufsSvcRsCTe();
    bool aplicarModoCTe();  // true when the CT-e component ends in normal mode
    bool regraFSDA();
    int indiceModoAceito_ = 0;
    void criarCTe();
    db::Query* novaLista(const char* sql);
    // The columns of the CT-e and trip lists followed by `resto` (their FROM, WHERE and ORDER BY).
    static QString sqlListaCTe(const QString& resto);
    void abrirListaCTe(db::Query& lista, ui::TabSheet* aba, const QString& vazio);
    static QList<double> marcadas(db::Query& lista, const QString& chave);
    db::Query* listaSelecao(QString& chave) const;
    void marcarLinha(db::Query& lista, const QString& chave, double id, int marca);
    std::unique_ptr<fiscal::NFeComponent> componenteNFe_;
    std::unique_ptr<fiscal::NFeComponent> componenteNFCe_;
    std::unique_ptr<fiscal::CTeComponent> componenteCTe_;
    QList<double> reenviadas_;
    void cancela(const QString& pergunta, int reimprime);
    std::unique_ptr<ComponenteFiscal> nfe_, cte_, mdfe_;
    DadosCancelamento cancelamento_;
    DadosCancelamento ultimaResposta_;

public:
    // The dialog's answer right after its modal run (the cancellation acts on it).
    const DadosCancelamento& respostaCancelamento() const { return ultimaResposta_; }
};

extern TF_eDoc_Nativo* F_eDoc_Nativo;

// An answer of a fiscal component holding "EXCEPTION" is an error with its own text.
void validaException(const QString& retorno);

// A consultation answer as read, before conversion: when the reader fails on an answer holding "cStat", its
// code, protocol, key (tagChave) and text are taken from the raw text (an answer without it stays an error);
// an empty key becomes the queried one.
TRetornoManager lerConsultaBruta(const QString& resposta, const QString& chave, const QString& tagChave);
