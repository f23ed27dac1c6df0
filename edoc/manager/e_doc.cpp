#include "edoc/manager/e_doc.h"

#include "edoc/control/edoc_cancelamento.h"
#include "platform/db/database.h"
#include "platform/ui/controls.h"

TF_eDoc* F_eDoc = nullptr;

TF_eDoc::TF_eDoc(QWidget* owner) : TConsoleEdoc(owner, "F_eDoc") {
    setCaption("Gerenciador de Documentos Eletrônicos");
    onClose = [](ui::Form&, ui::CloseAction& action) { action = ui::CloseAction::Hide; };
    criarGerenciador();
    criarGrades();
    criarConsultasRomaneio();
    criarPainelImpressao();
    criarAbaDFe();
    prepararSaidasImpressao();
    finishCreate();
}

TF_eDoc::~TF_eDoc() {
    if (F_eDoc == this) F_eDoc = nullptr;
    liberarGrades();
}

void TF_eDoc::dadosCancelamento(const QString& justificativa, const QString& motivo, int reimprime,
                                int id_recepcao_produto, int sequencial_pedido_destino,
                                bool cancelamento_nota) {
    cancelamento_ = {justificativa,    motivo, reimprime, id_recepcao_produto, sequencial_pedido_destino,
                     cancelamento_nota};
}

void TF_eDoc::cancela(const QString& pergunta, int reimprime) {
    if (!confirmaCancelamento(pergunta)) return;
    cancelamento_ = DadosCancelamento();
    mostraDialogoCancelamento(reimprime);
}

void TF_eDoc::mostraDialogoCancelamento(int reimprime, const QString& tipoReimpressao) {
    TF_eDocCancelamento dialogo(this);
    dialogo.imprime = reimprime;
    Q_ParametrosVendas->close();
    Q_ParametrosVendas->paramByName("CODIGO_EMPRESA").setAsInteger(empresa());
    Q_ParametrosVendas->open();
    dialogo.MemoJustificativaCancelamento->clear();
    bool saida = false;
    for (Q_NFeSelecionada->first(); !Q_NFeSelecionada->eof(); Q_NFeSelecionada->next())
        saida = saida || Q_NFeSelecionada->fieldByName("TIPO_DOCUMENTO").asInteger() == 1;
    dialogo.validaReimpressao(!tipoReimpressao.isEmpty() ? tipoReimpressao : saida ? "1" : "0");
    dialogo.showModal();
}

// The values are bound, so a reply holding quotes or SQL is stored as it came.
void TF_eDoc::Registra_Log_Retorno(const QString& form, const QString& acao, const QString& obs) {
    try {
        db::defaultDatabase()->autonomous([&](db::Connection& c) {
            c.execute(
                "INSERT INTO KORVA.LOG_KORVA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
                "VALUES (USER, SYSDATE, :FORM, :ACAO, :OBS)",
                {{"FORM", form}, {"ACAO", acao}, {"OBS", obs}});
        });
    } catch (const std::exception&) {
    }
}
