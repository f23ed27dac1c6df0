#pragma once
// The e-document console over the document manager. Closing it only hides it; the application object
// frees it when the module unloads.
#include <QTemporaryDir>
#include <functional>

#include "edoc/control/console_edoc.h"
#include "edoc/control/edoc_impressao_boleto.h"
#include "edoc/manager/cliente_manager.h"
#include "edoc/manager/gerador_nfe.h"
#include "edoc/manager/servico_cte.h"
#include "edoc/manager/servico_mdfe.h"
#include "edoc/manager/termo_compromisso.h"
#include "edoc/manager/servico_nfce.h"
#include "edoc/manager/servico_nfse.h"
#include "edoc/manager/impressao_formulario.h"
#include "edoc/manager/termo_compromisso.h"
#include "framework/korva_documentos.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

class TF_eDoc : public TConsoleEdoc {
    Q_OBJECT
  public:
    explicit TF_eDoc(QWidget* owner = nullptr);
    ~TF_eDoc() override;

    // The cancellation data the dialog reports back.
    struct DadosCancelamento {
        QString justificativa;
        QString motivo;
        int reimprime = 0;
        int id_recepcao_produto = 0;
        int sequencial_pedido_destino = 0;
        bool cancelamento_nota = false;
        // The dialog collected several notes with the reader: each note's own reception and destination.
        bool variosDocumentosComLeitor = false;
    };
    void dadosCancelamento(const QString& justificativa, const QString& motivo, int reimprime,
                           int id_recepcao_produto, int sequencial_pedido_destino, bool cancelamento_nota);
    const DadosCancelamento& cancelamento() const { return cancelamento_; }

    void resolverNFeFacade(db::Query& Q_Notas) override;

    // --- Document manager: connection, service status, modes and contingency (e_doc_status.cpp) ---------
    edoc::manager::ClienteManager manager;
    ui::GroupBox* GroupBoxGerenciador = nullptr;  // "Gerenciador e-Doc"
    ui::ComboBox* comboModo = nullptr;
    ui::GroupBox* GroupBoxMotivoContingencia = nullptr;
    ui::ComboBox* ComboBoxMotivoContingencia = nullptr;
    ui::Label* lblAmbiente = nullptr;
    ui::Label* lblScan = nullptr;
    ui::Label* lblSefaz = nullptr;
    ui::Label* lblInfoCertificado = nullptr;
    ui::Label* lblInfoDataCertificado = nullptr;
    ui::SpeedButton* btnAtualizaStatus = nullptr;
    ui::Panel* pnlStatusComunicacaoManager = nullptr;
    ui::Memo* MemoMensagemFalhaComunicacao = nullptr;
    bool FSemControle = false;
    ui::Timer* TimerAtualizaStatus = nullptr;  // 180 s: the status button comes back
    ui::Timer* TimerStandBy = nullptr;         // EPEC control: recounts the notes in EPEC contingency
    ui::Panel* pnlAlerta = nullptr;
    ui::Label* lblTextoDocumentosPendentes = nullptr;
    void TimerAtualizaStatusTimer();
    void HabilitarControleContingenciaEPEC(bool Habilitar);

    struct TFormaEmissao {
        int codigo = 1;
        QString descricao = "Normal";
        QString MotivoContingencia;
    };
    TFormaEmissao formaEmissaoSelecionada() const;
    ui::SpeedButton* btnContingencia = nullptr;  // in pnlAlerta: the EPEC documents not authorised
    bool modoNormal() const override { return formaEmissaoSelecionada().descricao.toUpper() == "NORMAL"; }
    void TrataIndicadoresContingencia(const TFormaEmissao& forma);
    QString motivoContingenciaSelecionado() const;
    void carregarMotivosContingencia(const QString& motivos);
    void configurarConexaoManager(const QVariant& cnpj = {});
    void montarItensModoNFe();
    void carregarModoManager();
    void atualizarStatusServicoNFe();
    QString validarStatus(const QString& retorno);
    void alterarModoNFe(const QString& descricao);
    void comboModoChange();
    void comboModoCloseUp();
    bool permiteContingenciaFSDA() const;
    void desabilitarItemModo(ui::ComboBox* box, int indice, bool marcar);
    bool vPermiteContigenciaFSDA = true;
    void VerificaVencimentoCertificado(const QString& tipo);
    bool certificadoVencidoNoRetorno(const QString& retorno);
    void exibirFalhaComunicacao(bool visivel, const QString& texto = {});
    // The same service readings for a caller that passes and takes the values itself (no group box).
    QString ConsultaFormaEmissaoNFE();
    void AlterarModoNFeParametros(const QString& modo);
    QString ConsultarStatusNFeParametros();
    // Reads a status reply in the one layout; a mode it does not know leaves `Modo` as given.
    static TStatusNFCe ValidarStatusNFeParametros(const QString& retorno, const QString& delimitador,
                                                  TStatusNFCe atual = {});

    // --- The user's printer preference (e_doc_preferencia.cpp) ----------------------------------------
    ui::CheckBox* CheckUtilizaImpressaoEdoc = nullptr;  // "Utilizar Gerenciador eDoc"
    ui::ComboBox* ComboBoxImpressoras = nullptr;
    void carregarPreferenciaImpressora();
    void CheckUtilizaImpressaoEdocClick();
    void carregarListaImpressoras(const QString& lista, const QString& atual);
    void ComboBoxImpressorasCloseUp();
    void gravarPreferenciaImpressora();

    // The NF-e entry: the manager's connection for the note's company, certificate, mode and status, then
    // the console.
    TNFe gerenciarNFe(int id_nota_fiscal) override;
    void gerenciarOrdemCompra(int id_ordem_compra) override;  // e_doc_grades.cpp
    void gerenciarRomaneio() override;  // e_doc_grades.cpp
    void prepararConsole();
    // One row of the audit log for a manager reply, written on a connection of its own; it never fails the
    // caller.
    void Registra_Log_Retorno(const QString& form, const QString& acao, const QString& obs);

    // --- NF-e transmission, consultation and situations (e_doc_envio.cpp) ------------------------------
    ui::SpeedButton* btnEnvia = nullptr;
    ui::SpeedButton* btnResolve = nullptr;
    void btnEnviaClick();
    void btnResolveClick();
    bool validarSelecaoEnvio(const QString& operacao);
    void enviarNFeSelecionadas(db::Query& Q_Notas);
    TRetornoManager enviarLoteNFe(db::Query& Q_Notas);
    TRetornoManager enviarNFeIndividual(double id, const QString& chave);
    void registrarRetornoManager(double id, const QString& chave, TRetornoManager& retorno, bool consultar,
                                 const QString& modo, const QString& linha);
    void tratarSituacaoRetorno(const TRetornoManager& retorno, bool emLote);
    void setarNFeEmProcessamento(double id);
    void setarNFeAutorizada(const TRetornoManager& retorno);
    void gravarXmlAutorizado(const TRetornoManager& retorno);
    void setarNFeEmDigitacao(double id);
    void setarNFeDenegada(double id);
    void setarFormaEmissao(double id, int forma);
    void registrarCancelamento(const QString& chave, const QString& protocolo, const QString& data,
                               double id);
    TRetornoManager resolverNFe(double id, const QString& chave);
    void descartarNFe(const QString& chave);
    void exibirRetornoDocumento(const TRetornoManager& retorno, const QString& tipo);
    void habilitarBotoes(bool habilita, bool manterConsultas);
    void marcarNotasProcessadas();
    // On the load tab: the carrier e-mail of the selection's loads and the customers' shipping files.
    void enviarAvisosCarga();
    // --- Supplier Pay and card sales around the send, resolve and cancellation (e_doc_supplier_pay.cpp) ---
    // Raises the package's message at the first note refused: nothing is sent then.
    void validarPreAutorizacoesSupplierPay();
    void enviarFaturamentoSupplierPay();
    void solicitarBoletosSupplierPay();
    // Only a note cancelled here and not yet at the platform; a refusal puts the note in processing and
    // raises the package's message.
    void cancelarSupplierPay(double id_nota_fiscal);
    QList<double> consultarPreAutorizacaoCartao();
    void capturarTransacaoCartao();
    // On the load tab: the pre-authorisations before the batch; the billing, slips and capture after it.
    void integracoesPagamentoAntesEnvio();
    void integracoesPagamentoAposEnvio();
    // --- NF-e cancellation (e_doc_cancelamento.cpp) --------------------------------------------------
    ui::SpeedButton* btnCancela = nullptr;
    // On the NF-e tab: the note in labels over Q_NFe and, for a cancelled note, the cancellation's protocol
    // (PnlProtocolo) and user.
    db::DataSource* DS_NFe = nullptr;
    ui::DBText* lblChaveAcesso = nullptr;
    ui::GroupBox* GroupCancelamento = nullptr;
    ui::Panel* PnlProtocolo = nullptr;
    void criarAbaNFe();
    QString mensagemRetorno;
    void btnCancelaClick();
    void cancelarFacade() override;
    void cancelarImpressao(int pImprime) override;
    void habilitaControlesImpressao(bool habilitar, bool habilitarCasoException);
    // The cancellation dialog for the selection; it reports through dadosCancelamento.
    // `tipoReimpressao` overrides the reprint kind the selected notes give ("0" for CT-e).
    void mostraDialogoCancelamento(int reimprime, const QString& tipoReimpressao = {});
    void verificaSelecaoCancelamento(db::Query& Q_Notas);
    struct TextosCancelamento {
        QString documentos, autorizados, um, sigla;  // "nota(s)", "notas fiscais", "uma nota", "NFe"
    };
    void recusarCancelamento(const QStringList& recusados, int contados, int scan, int formaEmissao,
                             const TextosCancelamento& textos);
    void gerenciaCancelamento(db::Query& Q_Notas, int reimprime = 0);
    void cancelarNFeManager(double id_nota, const QString& chave_acesso);
    TRetornoManager validaRetornoCancelamento(const QString& retorno, double id_nota,
                                              const QString& chave_acesso);
    // `dados`: what the cancellation dialog answered for this run, or nothing for a note found cancelled.
    void cancelarNFeBanco(double id_nota_fiscal, const QDateTime& data_cancelamento, const DadosCancelamento& dados);
    void setarSituacaoNFeCancelada(double id_nota_fiscal, const QString& chave, const QString& protocolo,
                                   const QString& data, bool executarPacote = true);
    QVariantList valoresDaNotaSelecionada(double id_nota_fiscal);
    bool VerificaBO(double AID_NFe);

    // --- Printing, preview, e-mail and XML export (e_doc_impressao.cpp) --------------------------------
    ui::SpeedButton* btnImprime = nullptr;
    ui::SpeedButton* btnPreview = nullptr;
    ui::SpeedButton* btnReenviaEmail = nullptr;
    ui::SpeedButton* btnExporta = nullptr;
    // What the output of one selected note needs besides the selection's columns.
    struct NotaSaida {
        double id = 0;
        QString chave, numero, situacao, nomeDestinatario;
        int forma = 1;
        int tarjaCancelada = 0;
        int imprimePdf = 0;
        double entidadeDestinatario = 0;
        int empresa = 0;
        QString serie;
    };
    QList<NotaSaida> selecaoParaImprimir();
    // The ticked notes of the tab in front, as they stand (no warning, nothing asked of the manager).
    QList<NotaSaida> notasMarcadas();
    QString baixarDanfe(const QString& chave);
    // Service notes: the manager's PDF by the company's city, RPS number and series, saved under the number.
    QString consultaNFSe(const NotaSaida& n);
    QString baixarNFSe(const NotaSaida& n);
    void previewNFSe();
    void baixarEAbrirPdfs(const QList<NotaSaida>& notas, const std::function<QString(const NotaSaida&)>& baixar,
                          bool avisarDownload);
    bool imprimirConferencia(QString* onde = nullptr);
    QString impressoraEdoc() const;
    void imprimeFacade();
    // The closing message of a print: the numbers left out, and whether anything was printed.
    void avisarImpressao(bool impresso, const QStringList& naoImpressos, const QString& onde = {});
    // A CT-e or manifest the manager prints on a printer of its own, by the request given; one that is not
    // printable is named in the closing message.
    struct ImpressaoManager {
        QString numero;
        bool imprimivel = false;
        QString caminho, consulta;
    };
    void imprimirNoManager(const QList<ImpressaoManager>& documentos);
    void imprimirCTe();
    void imprimirMDFe();
    void previewNFe();
    void definirImpressaoUnidadeTributada();
    void exportarXmlFacade();
    void verificaSelecaoExportaXml(db::Query& Q_Notas, bool email);
    void exportarXmlNFe(const QString& chave_acesso, const QString& caminho, double id_nota);
    void gravarXmlNaPasta(const QString& pasta, const QString& chave, const QString& xml);
    void reenviarEmailFacade();
    void enviarEmailNFe(const QString& chave_acesso, const QString& nome_destinatario,
                        const QString& numero_documento, double id_entidade_dest);
    // Downloads into the console's own temporary folder; empty list when nothing could be fetched.
    QString pastaTemporaria();

    // --- Per-tab grids, selection buttons and the purchase-order entry (e_doc_grades.cpp) -------------
    // The purchase order's notes and the loads' notes, each row with its check cell SEL (1 for notes still
    // in typing or processing). Check marks are kept in the data set only.
    db::Query* Q_OrdemCompra = nullptr;
    db::Query* Q_Romaneio = nullptr;
    db::DataSource* DS_OrdemCompra = nullptr;
    db::DataSource* DS_Romaneio = nullptr;
    ui::GridView* DBTVOrdemCompra = nullptr;
    ui::GridView* DBTVRomaneio = nullptr;
    ui::Panel* Panel4 = nullptr;
    ui::SpeedButton* b_SelecionarTodos = nullptr;
    ui::SpeedButton* b_DesmarcarTodos = nullptr;
    ui::SpeedButton* b_InverterSelecao = nullptr;
    ui::SpeedButton* btnExportaRomaneioExcel = nullptr;
    bool V_ValidaSigSifApuracaoFechamentoAbate = false;
    bool V_ExistGuiaRecolhimento = false;
    void b_SelecionarTodosClick() { marcarSelecao(1); }
    void b_DesmarcarTodosClick() { marcarSelecao(0); }
    void b_InverterSelecaoClick();
    void marcarSelecao(int valor);
    void marcarSelecaoOrdemCompra(int valor);
    void marcarSelecaoRomaneio(int valor);
    void inverterSelecaoOrdemCompra();
    void inverterSelecaoRomaneio();
    void coletarSelecaoOrdemCompra();
    void coletarSelecaoRomaneio();
    db::Query* selecionarNFe() override;
    bool existeGuiaRecolhimento(double id_ordem_compra_gado, double codigo_empresa);
    // "Observações" of the purchase-order and load tabs.
    ui::SpeedButton* btnObservacoesCompraGado = nullptr;
    ui::SpeedButton* btnObservacoesRomaneio = nullptr;
    void btnObservacoesClick();
    void verificaSelecaoObservacoes(db::Query& Q_Notas);

    // --- CT-e, trip, MDF-e and NFS-e entries and their grids (e_doc_entradas.cpp) -------------------------
    // The CT-e listed under key 15, the CT-e of the trips under key 14, the manifests under key 16 and the
    // service notes under the caller's key; CT-e rows are checked and found by ID_CTE.
    db::Query* Q_Cte = nullptr;
    db::Query* Q_Viagem = nullptr;
    db::Query* Q_MDFe = nullptr;
    db::Query* Q_NFSe = nullptr;
    db::DataSource* DS_Cte = nullptr;
    db::DataSource* DS_Viagem = nullptr;
    db::DataSource* DS_MDFe = nullptr;
    db::DataSource* DS_NFSe = nullptr;
    ui::GridView* cxGridDBTCTeAvulso = nullptr;
    ui::GridView* cxGridDBTViagem = nullptr;
    ui::GridView* cxGridDBTMDFe = nullptr;
    ui::GridView* cxGridDBTNFSe = nullptr;
    ui::Label* LblDanfeDacte = nullptr;
    void gerenciarCTe() override;
    void gerenciarViagem() override;
    void gerenciarMDFe() override;
    void gerenciarNFSe(int chave) override;
    db::Query* selecionarCTe() override;
    void marcarSelecaoViagem(int valor);
    void marcarSelecaoCTe(int valor);
    void inverterSelecaoViagem();
    void inverterSelecaoCTe();

    // --- The load list's row change, the trip CT-e and manifests of a load, the tab switch, the
    // spreadsheet export and the print-only panel (e_doc_romaneio.cpp) ------------------------------------
    int v_sequencial_romaneio_selecionado = 0;
    // The selected load-list rows marked as redelivery ("Reentrega" Sim), counted when the selection is taken.
    int V_QtdeReentradaSelecionado = 0;
    int v_id_viagem_romaneio = 0;
    int v_sequencial_romaneio_viagem = 0;
    int v_sequencial_viagem_selecionada = 0;  // the trip of the current trip row
    std::unique_ptr<db::Query> Q_VerificaFat_NFe_CTe;  // the trip of the CT-e of a load's notes
    std::unique_ptr<db::Query> Q_VerificaFatVia_MDFe;  // the manifests of a load and its trip
    void Q_RomaneioAfterOpen();
    void Q_RomaneioAfterScroll();
    // Outside a load console, a move to another trip's CT-e shows that trip's manifests.
    void Q_ViagemAfterScroll();
    void carregarViagemRomaneio(int sequencial_romaneio);
    void habilitaEdoc_Nfe_Cte(int sequencial_romaneio);
    void verificarMDFeViagem(int sequencial_romaneio, int id_cte_viagem);
    void habilitaEdocViagem(int sequencial_romaneio, int id_cte_viagem);
    void btnExportaRomaneioExcelClick();
    void PageControl1Change();
    ui::Panel* Panel1 = nullptr;  // the document operations
    ui::SpeedButton* btnInutiliza = nullptr;
    ui::SpeedButton* btnDocumentos = nullptr;
    ui::SpeedButton* btnComprovante = nullptr;
    void ajustarBotoesExtras();
    ui::Panel* Pnl_Impressao = nullptr;
    ui::SpeedButton* btnImprimeNota = nullptr;
    ui::SpeedButton* BtnCancelaIntegral = nullptr;
    ui::SpeedButton* BtnCancelaFormulario = nullptr;
    ui::SpeedButton* btnComprovantePy = nullptr;
    ui::SpeedButton* btnDocumentosPy = nullptr;
    // UTILIZA_NFE of the company's sales parameters is 1.
    bool utilizaNFe();
    // The operations panel for a company with NF-e, the print-only panel otherwise; true: with NF-e.
    bool mostrarPainelOperacoes();

    // --- The buttons on the CT-e and trip tabs (e_doc_cte.cpp) ------------------------------------------
    bool abaCTeVisivel() const;
    bool mdfeAtivo() const;
    void enviarDocumentosSelecionados();
    void resolverDocumentosSelecionados();
    void atualizarStatusServico();
    void alterarModoDocumento();
    QList<edoc::manager::CTeSelecionado> cteSelecionados();
    bool validarSelecaoEnvioCTe(const QString& operacao);
    void enviarCTeSelecionados();
    void resolverCTeSelecionados();
    // The CT-e service over the console's manager, reading replies through `registrarRetornoManager`.
    edoc::manager::ServicoCTe servicoCTe();
    // `registrarRetornoManager` as the document services read replies through it.
    edoc::manager::RegistrarRetorno leitorRetorno();
    // The consultation of the tab in front: MDF-e, CT-e (or trip), else NF-e.
    void consultarDocumentoPorChave(const QString& chave, TRetornoManager& retorno, double id);
    // The kind of document of the tab in front, for reading a reply line.
    edoc::manager::AbaDocumento abaDocumento() const;
    // `retornaModoCTe`: the manager's CT-e mode at opening, "CONTINGENCIA" (the box on FS-DA) or "NORMAL".
    QString retornaModoCTe();
    void montarItensModoCTe();
    TFormaEmissao formaEmissaoCTeSelecionada() const;
    void atualizarStatusServicoDe(const QString& tipo, void (TF_eDoc::*exibir)(const QString&));
    void atualizarStatusServicoCTe();
    void exibirStatusServicoCTe(const QString& retorno);
    void alterarModoCTe(const QString& descricao);
    void verificaSelecaoCancelamentoCTe();
    void cancelarFacadeCTe();
    void gerenciaCancelamentoCTe();
    void verificaSelecaoSaidaCTe(const QString& inicio, const QString& fim);
    void exportarXmlCTe(const QString& chave, const QString& pasta);
    void exportarXmlFacadeCTe();
    void enviarEmailCTe(const QString& chave, const QString& nome, const QString& numero, double entidade);
    void reenviarEmailFacadeCTe();
    void previewCTe();
    ui::SpeedButton* btnDesfazerFaturamentoCTe = nullptr;  // "Desfazer Manifestação", trip tab
    ui::SpeedButton* btnObservacoesViagem = nullptr;  // "Observações", trip tab
    ui::SpeedButton* btnObservacaoMDFe = nullptr;     // "Observações", manifest tab
    // The general remarks of the selected CT-e in typing (the dialog writes them into every one).
    void btnObservacoesViagemClick();
    void verificaSelecaoObservacoesViagem();
    // The complementary information of the selected manifest in typing, stored by the console when the
    // dialog saves it.
    void btnObservacaoMDFeClick();
    void btnDesfazerFaturamentoCTeClick();
    void desfazerFaturamentoCTe(int id_cte_viagem, int id_cte);
    void cteMarcado(db::Query* grade);
    void montarItensModoMDFe();
    QString formaEmissaoMDFe() const;
    void atualizarStatusServicoMDFe();
    void exibirStatusServicoMDFe(const QString& retorno);
    void alterarModoMDFe(const QString& modo);

    // --- The manifest tab's operations (e_doc_mdfe.cpp) ---------------------------------------------------
    ui::SpeedButton* btnEncerra = nullptr;
    ui::SpeedButton* btnInserirCondutor = nullptr;  // "Inserir Condutor", manifest tab
    edoc::manager::ServicoMDFe servicoMDFe();
    void marcarSelecaoMDFe(int valor);
    void inverterSelecaoMDFe();
    QList<edoc::manager::MDFeSelecionado> selecionarMDFe();
    void marcarMDFeProcessados();
    void operacaoMDFe(const std::function<void()>& acao);
    edoc::manager::FormaEmissaoMDFe formaEmissaoMDFeSelecionada() const;
    bool validarSelecaoMDFe(const QList<edoc::manager::MDFeSelecionado>& selecao, QChar operacao);
    void verificarNotasCargaMDFe(const QList<edoc::manager::MDFeSelecionado>& selecao);
    void enviarMDFeSelecionados();
    void resolverMDFeSelecionados();
    void encerrarFacade();
    QVariant pesquisarCondutor();
    void btnInserirCondutorClick();
    void verificaSelecaoSaidaMDFe(const QList<edoc::manager::MDFeSelecionado>& selecao, const QStringList& aceitas,
                                  const QString& inicio, const QString& fim);
    void cancelarFacadeMDFe();
    void exportarXmlFacadeMDFe();
    void reenviarEmailFacadeMDFe();
    void previewMDFe();

    // --- The extra buttons: commitment term, certificates, access key, and the log (e_doc_extras.cpp) ------
    ui::SpeedButton* btnTermoCompromisso = nullptr;
    ui::SpeedButton* BtnCertificados = nullptr;
    // The registered-document printing the commitment term goes through; set where that window lives.
    TImprimeDocumentoSemTela imprimeDocumentoSemTela;
    void criarBotoesExtras();
    void btnTermoCompromissoClick();
    void BtnCertificadosClick();

    // --- Undoing the billing of a load's notes (e_doc_desfazer.cpp) ---------------------------------------
    ui::SpeedButton* btnDesfazer = nullptr;  // "Desfazer Faturamento", load tab
    void btnDesfazerClick();
    void verificaSelecaoFaturamento(const QList<double>& ids);

    // --- Billing documents and bank slips of the selected notes (e_doc_documentos.cpp) ------------------
    // The CT-e, trip and manifest tabs keep the documents dialog of the console base.
    void btnDocumentosClick();
    // The trade-bill data a printing routine named in the configuration reads.
    QString sql_impressao_duplicata;
    // The slip step after a send: slips printed here for remittance "SM", the outside service otherwise.
    void emitirBoletosAposEnvio(db::Query& Q_Notas);
    void gerarBoletosNotas(db::Query& Q_Notas, TOperacaoBoleto operacao);
    bool boletosPermitidos();
    bool titulosReceberBaixados();
    bool devolucaoEntradaBoleto(double codigo_empresa);
    // The remittance type of the default account of the tab's notes: "PG" with an account at the outside
    // slip service, else the account's type, "SM" when it has none.
    QString tipoRemessaContaPadrao();
    void incluirBoletosNotas();
    void gerarNossoNumero(double sequencial_titulo_receber);
    void imprimirDocumentosNotas();
    void separarDocumentosFinanceiros(db::Query& Q_Documentos_Financeiros, bool bancoApenas);
    void escolherSqlDuplicata(db::Query& Q_Documentos_Financeiros);
    void imprimirCanhotosPendentes();

    // --- Trip monitoring, traceability and insurance endorsement (e_doc_monitoramento.cpp) ----------------
    ui::SpeedButton* BtnMonitoramento = nullptr;
    ui::SpeedButton* btnAverbarSeguro = nullptr;        // "Averbar Seguro", CT-e tab
    ui::SpeedButton* btnAverbarSeguroViagem = nullptr;  // "Averbar Seguro", trip tab
    bool utilizaSistemaMonitoramento();
    bool utilizaIntegracaoSafeTrace();
    void integracoesAposEnvio();
    void enviarMonitoramentoViagem();
    void enviarXmlMonitoramentoViagem();
    void cancelarMonitoramentoViagem();
    void enviarSafeTraceRomaneios();
    void BtnMonitoramentoClick();
    void btnAverbarSeguroClick();
    void averbarSeguroCTe(bool consultarStatus);

    // --- Checks before the document operations (e_doc_verificacoes.cpp) ----------------------------------
    // A purchase order's incoming notes go before its returns: a selection holding both is refused with
    // a message (true: refused).
    bool selecaoMisturaEntradaDevolucao(db::Query& Q_Notas);
    // Every note must be authorised, or typed or in processing in a contingency form.
    void verificaSelecaoAutorizada(db::Query& Q_Notas);
    // With the billing-date control on, every normal-form note of the load list must leave on the billing
    // date, which must be open; a refusal shows the error and aborts.
    void verificarDatasFaturamento();
    // What every action on the selection checks first: the billing dates (a refusal has been shown), then
    // the process control; without control the refusal "Atenção! \"<recusa>\"! Processo sem Controle." is
    // shown with the given kind. False: the action does not go on.
    bool podeProsseguir(const QString& recusa, ui::MessageKind tipo);
    // Runs the action with the buttons disabled, enabling them again whatever happens.
    void comBotoesDesabilitados(const std::function<void()>& acao);
    void validarDataFaturamento(const QString& data_faturamento, const QDateTime& data_saida, int codigo_empresa);
    // The first manifest carrying the note (or the CT-e) that is neither typed nor cancelled: its situation
    // text; a null text when there is none.
    QString situacaoMDFeAtivo(double id_nota_fiscal, double id_cte);
    // A printed note (company without NF-e) cancelled in the database only.
    void cancelarNotaImpressa(double id_nota);
    // The service note's cancellation at the manager, by its RPS and integration id.
    QString postarCancelamentoNFSe(double id_nota);
    QDateTime fDataServidor();
    // The authority reports its service paralysed (108 or 109): logged in red.
    bool servicoParalisado(const QString& retorno);

    // --- Imported incoming notes (e_doc_importadas.cpp) --------------------------------------------------
    // Saves the received XML of the key under its stored file name in the folder the user picks; true
    // when the file was written.
    bool exportarXmlNotaImportada(const QString& chave_acesso_nfe);
    // The service note's XML as the manager exports it, by the note's number and the company's city, saved
    // as received under the note's number.
    void exportarXmlNFSe(const QString& caminho, double id_nota);

    // The received-document tab of an imported incoming note opened from the incoming-notes window.
    ui::TabSheet* TabSheetDFe = nullptr;
    ui::Label* lblChaveDFe = nullptr;
    std::unique_ptr<db::Query> Q_NotasDestinadas;
    QString vTipo;  // "Imprimir", "Visualizar" or "Exportar"
    bool notaImportada() const;
    // Shows the imported note modally; false when the note is not an imported one.
    bool abrirNotaImportada(int id_nota_fiscal);
    void documentoNotaImportada();
    bool acaoNotaImportada(const QString& tipo);

    // The environment label's first letter ("P" when empty), as the NF-e text takes it.
    edoc::manager::ContextoNFe contextoNFe();

    // --- Point-of-sale operations (e_doc_pdv.cpp) -----------------------------------------------------------
    // The NFC-e, NF-e-from-coupon and CF-e SAT operations a point-of-sale program calls; each delegates to
    // the console's point-of-sale service on `conexaoFireDAC`, created on first use.
    TServicoNFCe& servicoPDV();
    void setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                 TOrigemEnvio_Log Origem_Envio_log);
    TStatusNFCe ConsultarStatusNFCe(QTextEdit* mmFita, const TStatusNFCe& atual = {});
    TStatusNFCe ConsultarStatusNFe(QTextEdit* mmFita);
    TStatusNFCe ValidarStatusNFCe(const QString& retorno, const TStatusNFCe& atual = {});
    bool verificarManagerAtivoNFCe();
    QString ConsultaFormaEmissaoNFCE();
    void SetarModoManagerNFCe(const QString& modo);
    void AtualizarTipoEmissaoPDVs(const QString& TipoEmissao, TTipoConexao TipoConexao, double Codigo_Empresa,
                                  const QString& Motivo_Contingencia, const QDateTime& Data_Contingencia);
    void InserirLogTipoEmissao(double SequencialPDV, double TipoEmissao, double IdUsuario, double CodigoEmpresa,
                               const QString& Motivo, const QString& Usuario, const QString& ContingenciaForma,
                               TTipoConexao TipoConexao);
    void CarregarMotivosContingenciaNFCe(QComboBox& Combo);
    void TratarRejeicaoManagerNFCe(const QString& retorno, double idCupom);
    bool EnviarNFCe(double idCupom, QTextEdit* mmFita, const ::TFormaEmissao& FormaEmissaoSelecionada,
                    TTipoEnvioNFCe TipoEnvio);
    bool ReenviarNFCe(double idCupom, QTextEdit* mmFita, const ::TFormaEmissao& FormaEmissaoSelecionada,
                      const QString& UserName, TTipoEnvioNFCe TipoEnvio, int docPendente);
    QString ResolverNFCe(double id_cupom, const QString& chave_Acesso, QTextEdit* mmFita, TTipoEnvioNFCe TipoEnvio);
    double GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio);
    void RegistrarLogNFCe(const QString& Ocorrencia, QTextEdit* mmFita, double idCupom);
    void GravarXMLRetornoSefaz(const QString& XMLEnvio_RetornadoSEFAZ, const QString& RetornoSEFAZ, double id_cupom);
    TRetornoManager ConsultarNFCe(double id_Cupom, const QString& chave_Acesso, QTextEdit* mmFita,
                                  TTipoEnvioNFCe TipoEnvio);
    void CancelarNFCe(double id_Cupom, const QString& chave_Acesso, const QString& Justificativa, QTextEdit* mmFita,
                      const QString& UserName, TTipoEnvioNFCe TipoEnvio);
    void DescartarNFCe(double id_cupom, const QString& chave_Acesso, QTextEdit* mmFita, TTipoEnvioNFCe TipoEnvio);
    TRetornoManager InutilizarNFCe(const QString& Serie, const QString& NotaIni, const QString& NotaFin,
                                   const QString& motivo, bool MostrarExcecao, TTipoEnvioNFCe TipoEnvio);
    QString ImprimirNFe_NFCeManagerEdoc(const QString& ID_CUPOM, const QString& chave_acesso,
                                        TTipoEnvioNFCe TipoEnvio, const QString& TipoImpressao);
    void ImprimirNFCe(const QString& chave_acesso, QTextEdit* mmFita);
    void PreviewNFCe(const QString& chave_acesso, QTextEdit* mmFita);
    void EnviarEmailNFCe(double idCupom, const QString& Emails, const QString& Chave_Acesso, QTextEdit* mmFita,
                         TTipoEnvioNFCe TipoEnvio);
    void RecuperarXMLNFCe(const QString& chave_acesso, QTextEdit* mmFita, double id_Cupom, TTipoEnvioNFCe TipoEnvio);
    void EnviarCFeSAT(QTextEdit* mmFita, const ::TFormaEmissao& FormaEmissaoSelecionada, TRetornoManager& result,
                      TTipoEnvioNFCe TipoEnvio, double id_Cupom);
    bool ReenviarCFe(QTextEdit* mmFita, const ::TFormaEmissao& FormaEmissaoSelecionada, TTipoEnvioNFCe TipoEnvio,
                     const QString& UserName, double idCupom);
    void CancelarCFe(const QString& chave_Acesso, const QString& Justificativa, TTipoEnvioNFCe TipoEnvio,
                     const QString& UserName, QTextEdit* mmFita, double id_Cupom);
    // True when the last send or resolve that failed found the manager in stand-by.
    bool exceptionStandBy();

    // --- Service notes on the NFS-e tab (e_doc_nfse.cpp) ----------------------------------------------------
    bool abaNFSeVisivel() const;
    // The caller's list of service notes copied under the console's own key (40), which neither the selection
    // nor the slips clear; the key to open the tab with.
    int guardarListaNFSe(int chave);
    edoc::manager::TServicoNFSe servicoNFSe();
    QList<edoc::manager::NotaNFSe> notasNFSeSelecionadas();
    void executarNFSeSelecionadas(const QString& operacao);
    void enviarNFSeSelecionadas() { executarNFSeSelecionadas("E"); }
    void resolverNFSeFacade() { executarNFSeSelecionadas("R"); }
    void gerenciaReenvioemailsNFSe();
    void atualizarStatusNFSe();

    // --- Delivery receipts and the stub relation (e_doc_comprovantes.cpp) ----------------------------------
    void imprimirComprovantes(const PedidoComprovantes& pedido) override;
    // Notes on pre-printed forms (print-only panel); the note's document goes to `saidaFormulario`.
    TImpressaoFormulario::Impressao saidaFormulario;
    void btnImprimeNotaClick();
    void prepararSaidasImpressao();

  private:
    std::shared_ptr<TServicoNFCe> servicoPDV_;  // shared: freed where the service's type is known

  private:
    void criarGrades();
    void liberarGrades();
    // Sets or toggles SEL on every grid row, finding the row in the data set by its note id.
    ui::GridView* criarGrade(ui::TabSheet* aba, const QString& nome, db::DataSource* ds,
                             const QList<QPair<QString, QString>>& colunas);
    void marcarLinhas(ui::GridView* grade, db::Query* q, int linhas, const std::function<int(int)>& valor,
                      const QString& campoId = "ID_NOTA_FISCAL");
    QList<double> coletarSelecao(ui::GridView* grade, const QString& campoId = "ID_NOTA_FISCAL");
    void marcasSemEscrita(db::Query* q);
    void criarGradesCTe();
    void criarConsultasRomaneio();
    void criarAbaDFe();
    void criarPainelImpressao();
    void restaurarConsultasViagem();
    void reabrirGradeCTe();
    void reabrirMarcando(db::Query* lista, const QString& campoId, const QList<double>& ids);
    QString sqlViagem_, sqlMDFe_, sqlViagemCteNfe_, sqlMDFeRomaneioViagem_;
    void liberarGradesCTe();
    void abrirEntrada(ui::TabSheet* aba, db::Query* q, const QString& semDocumento, const QString& campoCnpj,
                      const QString& tipo, const std::function<void()>& antesDeMostrar = {});
    void criarGerenciador();
    QString notaSaidaSelecionada_ = "0";
    QList<double> mdfeSelecionados_;
    QList<double> notasComOcorrencia_;
    struct Preferencia {
        QVariant entidade = 0;
        bool existe = false;
        int utiliza = 0;
        QString impressora;
    } preferencia_;
    DadosCancelamento cancelamento_;
};

extern TF_eDoc* F_eDoc;

// The warning of an entry that found none of its documents.
inline constexpr const char* kSemDocumentoProprio = "Nenhum documento eletrônico (Próprio) a ser gerenciado";
