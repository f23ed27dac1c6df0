#pragma once
// What both e-document consoles share: the page control with one tab per kind of document, the console
// log, the selected-documents data sets the dialogs read and edit, the company's sales parameters, the
// twelve console operations, and the buttons that open the dialogs of this folder (observations,
// receipts, documents of a freight, EPEC contingency, number confirmation and NFS-e key). Each console
// adds its own way to the tax authority.
#include <QColor>
#include <QList>
#include <QVariant>
#include <memory>

#include "edoc/control/controle_tipo_documento.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"

class TCartaFrete;
class TF_eDocObservacao;

class TConsoleEdoc : public ui::Form, public IImplementsEdoc {
    Q_OBJECT
public:
    TConsoleEdoc(QWidget* owner, const QString& name);
    ~TConsoleEdoc() override;

    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet* TabSheetNFe = nullptr;
    ui::TabSheet* TabSheetCTe = nullptr;
    ui::TabSheet* TabSheetMDFe = nullptr;
    ui::TabSheet* TabSheetNFSe = nullptr;
    ui::TabSheet* TabSheetOrdemCompra = nullptr;
    ui::TabSheet* TabSheetRomaneio = nullptr;
    ui::TabSheet* TabSheetViagem = nullptr;
    ui::LogView* RichEditLog = nullptr;

    // The tab's documents, the selected NF-e (KORVA.CLAUSULA_IN key 1, cached, writing nothing), the
    // selected CT-e (key 3), the company's sales parameters and the observation row of the selected document.
    db::Query* Q_NFe = nullptr;
    db::Query* Q_NFeSelecionada = nullptr;
    db::Query* Q_CTeSelecionado = nullptr;
    db::Query* Q_ParametrosVendas = nullptr;
    db::Query* Q_Observacoes = nullptr;
    db::DataSource* DS_Observacoes = nullptr;

    // IImplementsEdoc
    void parametroControleDataFaturamento(int pParametroDataFaturamento, const QString& pDataFaturamento,
                                          int pCodigoEmpresa) override;
    void gerenciarRomaneio() override;
    void gerenciarCTe() override;
    void gerenciarMDFe() override;
    void gerenciarViagem() override;
    void gerenciarNFSe(int id_nota_fiscal) override;
    void gerenciarOrdemCompra(int id_ordem_compra) override;
    TNFe gerenciarNFe(int id_nota_fiscal) override;
    void fncSetIdentificador(const QString& pIdentificador) override { identificador_ = pIdentificador; }
    void fncSetEmitenteCTe(double) override {}
    db::Query* selecionarNFe() override;
    db::Query* selecionarCTe() override;

    // The user's selection: NF-e ids under key 1, CT-e ids under key 3.
    void selecionarNotas(const QList<double>& ids);
    void selecionarCTes(const QList<double>& ids);
    QList<double> ctesSelecionados() const { return ctes_; }

    // A line of the console log; with country code 5860 every line is also shown in a warning box.
    virtual void exibirLog(const QString& texto, const QColor& cor);
    // The pop-up "Copiar Chave Acesso" of the NF-e tab: the current note's access key to the clipboard.
    ui::PopupMenu* ppChaveAcesso = nullptr;
    ui::MenuItem* CopiarChaveAcesso1 = nullptr;
    void criarMenuChaveAcesso();
    void CopiarChaveAcesso1Click();
    QString identificador() const { return identificador_; }
    int empresa() const { return empresa_; }
    // The company's emission form (KORVA_NFE.PARAMETROS.FORMA_EMISSAO): 1 is "Normal".
    int formaEmissao() const;
    // The order has ICMS collection guides, counted only when the company informs them
    // (KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO.INFORMAR_GUIA_RECOLHIMENTO = 1); NF-e cancellation refuses it.
    static bool verificarGuiaRecolhimentoICMS(double idOrdemCompraGado, int codigoEmpresa);
    // A lot of the order's settlements was slaughtered on a day whose SIGSIF reckoning is closed and lists
    // it; NF-e cancellation refuses it.
    static bool apuracaoAbateFechada(double idOrdemCompraGado);

    // Buttons.
    void observacoes();
    void btnObservacoesViagemClick();
    void btnObservacaoMDFeClick();
    void btnContingenciaClick();
    // The EPEC list transmits only in the normal emission form: the company's, unless the console chooses
    // its own.
    virtual bool modoNormal() const { return formaEmissao() == 1; }
    void btnComprovanteClick();
    void btnDocumentosClick();
    // Freight letters and the trip's fuelling document of the selected CT-e: printed or previewed.
    void imprimeCartaFrete(bool p_imprimir);
    void previewAbastecimentoViagem(bool p_imprimir);
    virtual void inutilizarFacade();
    // NF-e cancellation: the checks, the question and the cancellation dialog; the dialog's answer is kept
    // in the console (dadosCancelamento / InformacoesDoCancelamento) for the cancellation that follows.
    virtual void cancelarFacade() = 0;
    virtual void cancelarImpressao(int reimprime) = 0;
    // Printing of notes on pre-printed forms asks for the first note's number; false when the user gave up.
    bool confirmaNumeroNota();
    // An NFS-e whose key did not come back: asks for it and writes it in the manager's NFS-e table.
    void informaChaveNFSe(const QString& numeroDocumento);

    // The console's resolve of a list of notes (consulted or sent again).
    virtual void resolverNFeFacade(db::Query& Q_Notas) = 0;

    // What the receipts window asked for, after it closed with OK (the console's prints read them).
    struct PedidoComprovantes {
        bool comprovanteEntrega = false, relacaoCanhotos = false, controleCanhotos = false, romaneio = false;
        bool visualiza = false;
    };
    PedidoComprovantes ultimoPedidoComprovantes;
    // Prints what the receipts window asked for, over the notes under key 1; each console prints its own.
    virtual void imprimirComprovantes(const PedidoComprovantes&) {}
    // `documentoSemValidadeFiscal`: the note's order category issues documents without fiscal validity (1).
    static int documentoSemValidadeFiscal(double id_nota_fiscal);

protected:
    // Shown, the grids' columns widen to their values and the window grows, within the screen, to show the
    // current page's grid whole.
    void showEvent(QShowEvent* e) override;
    // The selection checks and the question before a cancellation; false when the user gave up.
    bool confirmaCancelamento(const QString& pergunta);
    void abreObservacoes(const QString& sql, const QVariant& id, const QString& situacao);
    void mostraAba(ui::TabSheet* aba);
    void reabreSelecao();

    QString identificador_;
    int empresa_ = 0;
    int ordemCompra_ = 0;
    int parametroDataFaturamento_ = 0;
    QString dataFaturamento_;
    QList<double> notas_, ctes_;
    // The freight letters of the last print of the documents window, whose incoming notes follow it.
    std::unique_ptr<TCartaFrete> cartaFrete_;
};
