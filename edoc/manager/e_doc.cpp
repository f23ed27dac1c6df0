/*
 * Builds the e-document console and holds its single-note tab, the hand-over of the cancellation
 * answers and the log of manager replies. The constructor creates the parts in sequence, and the
 * note tab's labels then follow Q_NFe through DS_NFe. For a cancellation, the modal dialog is
 * prepared from the selected notes and the company's sales parameters, and its answers are kept in
 * `cancelamento_`, which callers read through `cancelamento()`. The reply log uses no state of the
 * window.
 */
#include "edoc/manager/e_doc.h"

#include <QVBoxLayout>

#include "edoc/control/edoc_cancelamento.h"
#include "logistics/integrations/monitoramento_viagem.h"
#include "platform/db/database.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/layout.h"

TF_eDoc* F_eDoc = nullptr;

TF_eDoc::TF_eDoc(QWidget* owner) : TConsoleEdoc(owner, "F_eDoc") {
    setCaption("Gerenciador e-Doc");
    onClose = [](ui::Form&, ui::CloseAction& action) { action = ui::CloseAction::Hide; };
    criarGerenciador();
    criarGrades();
    // Dereferences Q_NFe and Q_OrdemCompra, so both must exist by this step.
    criarAbaNFe();
    criarConsultasRomaneio();
    criarPainelImpressao();
    criarAbaDFe();
    prepararSaidasImpressao();
    criarBotoesExtras();
    // The trip-monitoring window writes its progress here while the console's window is open and visible.
    DefineLogConsoleDocumentos([](const QString& texto, const QColor& cor) {
        // The callback captures nothing and looks the console up at each call, so it can outlive
        // the window. False tells the caller that the text was not shown here.
        if (!F_eDoc || !F_eDoc->isVisible()) return false;
        F_eDoc->exibirLog(texto, cor);
        F_eDoc->RichEditLog->setFocus();
        return true;
    });
    finishCreate();
}

TF_eDoc::~TF_eDoc() {
    // Destroying another instance leaves the global pointer alone; clearing it for this one makes
    // the log callback answer false from then on.
    if (F_eDoc == this) F_eDoc = nullptr;
    liberarGrades();
    delete DS_NFe;
}

// The one note of the NF-e tab, in labels over Q_NFe, and its cancellation group.
void TF_eDoc::criarAbaNFe() {
    DS_NFe = new db::DataSource(Q_NFe);
    // The note's value as the load and purchase-order lists show theirs.
    auto formatoValor = [](db::Query& q) {
        // The field is looked up rather than required, so a query without VALOR_TOTAL opens
        // unchanged.
        if (db::Field* f = q.findField("VALOR_TOTAL")) f->setDisplayFormat("#,0.00");
    };
    Q_NFe->afterOpen = formatoValor;
    Q_OrdemCompra->afterOpen = formatoValor;
    auto* coluna = new QVBoxLayout(TabSheetNFe);
    auto campo = [&](QHBoxLayout* linha, const QString& nome, const QString& titulo, const QString& coluna_) {
        auto* t = ui::labelled(linha, titulo, new ui::DBText(TabSheetNFe, nome), 1);
        t->bind(DS_NFe, coluna_);
        return t;
    };
    struct Campo {
        const char *nome, *titulo, *coluna;
    };
    const QList<QList<Campo>> linhas = {
        {{"lblIdNota", "ID", "ID_NOTA_FISCAL"}, {"lblTipo", "Tipo", "TIPO_DOCUMENTO"},
         {"lblDocumento", "Documento", "NUMERO_DOCUMENTO"}},
        {{"lblEntidade", "Entidade", "ID_ENTIDADE_DEST"}, {"lblRazaoSocial", "Razão Social", "NOME_DEST"}},
        {{"lblDataEmissao", "Data Emissão", "DATA_EMISSAO"}, {"lblValor", "Valor", "VALOR_TOTAL"}},
        {{"lblChaveAcesso", "Chave de Acesso", "CHAVE_ACESSO"}},
        {{"lblSituacao", "Situação", "DESCRICAO_SITUACAO"}, {"lblModo", "Modo", "DESCRICAO_FORMA_EMISSAO"}},
        {{"lblProtocolo", "Protocolo", "NUMERO_PROTOCOLO"}, {"lblFeitoPor", "Feito por", "USUARIO_TRANSMISSAO"}}};
    for (const QList<Campo>& linha : linhas) {
        QHBoxLayout* l = ui::addRow(coluna);
        for (const Campo& c : linha) campo(l, c.nome, c.titulo, c.coluna);
    }
    // Found by the name given in the table above; renaming it there alone would leave this pointer
    // null.
    lblChaveAcesso = TabSheetNFe->findChild<ui::DBText*>("lblChaveAcesso");
    GroupCancelamento = new ui::GroupBox(TabSheetNFe, "GroupCancelamento", "Cancelamento");
    auto* grupo = new QVBoxLayout(GroupCancelamento);
    PnlProtocolo = new ui::Panel(GroupCancelamento, "PnlProtocolo");
    campo(new QHBoxLayout(PnlProtocolo), "lblProtocoloCancelamento", "Protocolo", "PROTOCOLO_CANCELAMENTO");
    grupo->addWidget(PnlProtocolo);
    campo(ui::addRow(grupo), "lblUsuarioCancelamento", "Feito por", "USUARIO_CANCELAMENTO");
    coluna->addWidget(GroupCancelamento);
    coluna->addStretch(1);
    GroupCancelamento->setVisible(false);
}

void TF_eDoc::dadosCancelamento(const QString& justificativa, const QString& motivo, int reimprime,
                                int id_recepcao_produto, int sequencial_pedido_destino,
                                bool cancelamento_nota) {
    // The members are filled in declaration order. The final false resets
    // `variosDocumentosComLeitor`, which mostraDialogoCancelamento sets once the dialog has
    // closed.
    cancelamento_ = {justificativa,    motivo, reimprime, id_recepcao_produto, sequencial_pedido_destino,
                     cancelamento_nota, false};
}

void TF_eDoc::mostraDialogoCancelamento(int reimprime, const QString& tipoReimpressao) {
    TF_eDocCancelamento dialogo(this);
    dialogo.imprime = reimprime;
    // Closed first so that reopening reads the parameters of the current company.
    Q_ParametrosVendas->close();
    Q_ParametrosVendas->paramByName("CODIGO_EMPRESA").setAsInteger(empresa());
    Q_ParametrosVendas->open();
    dialogo.MemoJustificativaCancelamento->clear();
    bool saida = false;
    // One outgoing note is enough: types 0, 1, 0 give "1", while 0, 0 or an empty selection gives
    // "0". The loop leaves the selection past its last row.
    for (Q_NFeSelecionada->first(); !Q_NFeSelecionada->eof(); Q_NFeSelecionada->next())
        saida = saida || Q_NFeSelecionada->fieldByName("TIPO_DOCUMENTO").asInteger() == 1;
    dialogo.validaReimpressao(!tipoReimpressao.isEmpty() ? tipoReimpressao : saida ? "1" : "0");
    dialogo.showModal();
    // Must follow showModal, because dadosCancelamento, called while the dialog runs, overwrites
    // the whole structure. Without a note cancellation the flag is false whatever the reader
    // collected.
    cancelamento_.variosDocumentosComLeitor = cancelamento_.cancelamento_nota && dialogo.vVariosDocumentosComLeitor;
}

// The values are bound, so a reply holding quotes or SQL is stored as it came.
void TF_eDoc::Registra_Log_Retorno(const QString& form, const QString& acao, const QString& obs) {
    try {
        db::defaultDatabase()->autonomous([&](db::Connection& c) {
            // USER and SYSDATE are evaluated by the database, so the row carries the session's
            // user and the server's clock, not the workstation's.
            c.execute(
                "INSERT INTO KORVA.LOG_KORVA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
                "VALUES (USER, SYSDATE, :FORM, :ACAO, :OBS)",
                {{"FORM", form}, {"ACAO", acao}, {"OBS", obs}});
        });
    } catch (const std::exception&) {
    }
}
