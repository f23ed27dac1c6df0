#include "finance/receivables/boleto_titulo_receber.h"

#include <QVBoxLayout>

#include "edoc/control/edoc_impressao_boleto.h"
#include "finance/receivables/plug_boleto_campos.h"
#include "finance/receivables/titulo_receber_novo.h"
#include "finance/receivables/titulo_receber_novo_detalhe.h"
#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

const char* const kSemDataBase = "ATENÇÃO: É necessário informar a Data Base. Por favor verifique.";

QDate hojeServidor() { return DataHoraServidor().date(); }

// The receivable's bank number in a transaction of its own when none is open; a failure is rolled back
// and the run goes on.
void geraNossoNumero(double titulo) {
    db::Database& base = *db::defaultDatabase();
    const bool propria = !base.inTransaction();
    try {
        if (propria) base.startTransaction();
        base.connection().execute("BEGIN korva_fin.pkg_titulo_receber.geranossonumero(:P); END;", {{"P", titulo}});
        if (propria) base.commit();
    } catch (const std::exception&) {
        if (propria && base.inTransaction()) base.rollback();
    }
}

}  // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(TF_Titulo_Receber_Novo_Detalhe* editor)
    : TF_Print_Form5(editor, "F_Titulo_Receber_Novo_Detalhe_Boleto"), editor_(editor) {
    setCaption("Impressão Boleto");
    auto* corpo = static_cast<QVBoxLayout*>(layout());
    auto* rotuloData = new ui::Label(this, "lblDataBase", "Data Base");
    edtDataBase = new ui::DateEdit(this, "edtDataBase");
    auto* rotuloJustificativa = new ui::Label(this, "lblJustificativa", "Justificativa");
    mmJustificativa = new ui::Memo(this, "mmJustificativa");
    rdgValorDocumento = new ui::RadioGroup(this, "rdgValorDocumento", "Valor Documento");
    rdgValorDocumento->setItems({"Valor Original", "Valor Em Aberto", "Valor Atualizado"});
    rdgValorDocumento->onClick = [this](QObject*) { rdgValorDocumentoClick(); };
    for (QWidget* w : std::initializer_list<QWidget*>{rotuloData, edtDataBase, rotuloJustificativa, mmJustificativa,
                                                      rdgValorDocumento})
        corpo->insertWidget(corpo->count() - 1, w);
    B_Envia->onClick = [this](QObject*) {
        if (B_Envia->isEnabled()) B_EnviaClick();
    };

    qryParametrosFinanceiro.setSql(
        "SELECT ENVIAR_EMAIL_BOLETO FROM KORVA_FIN.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = (SELECT CODIGO_EMPRESA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO)");
    // Any charging species: a title whose species has an agreement goes to the service whatever its type.
    Q_ParametrosPlugBoleto.setSql(finance::receivables::SqlParametrosPlugBoleto(true, true, true, false));
    Q_Obs_Banco.setSql(finance::receivables::SqlObservacaoBoleto());
    Q_SolicitaPlugBoleto.setSql(
        "SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.VALOR, TR.ID_INTEGRACAO_PLUGBOLETO, EM.CGC CNPJ,\n"
        "       (SELECT MAX(H.HOMOLOGADO) FROM KORVA_FIN.HOMOLOGACAO_BOLETO H\n"
        "         WHERE H.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA\n"
        "           AND H.SEQUENCIAL_CONTA_CORRENTE = NVL(TR.SEQ_CONTA_CORRESPONDENTE, TR.SEQUENCIAL_CONTA_CORRENTE))\n"
        "       CONTA_HOMOLOGADA\n"
        "  FROM KORVA_FIN.TITULO_RECEBER TR\n"
        "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC\n"
        "         ON CC.SEQUENCIAL_CONTA_CORRENTE = NVL(TR.SEQ_CONTA_CORRESPONDENTE, TR.SEQUENCIAL_CONTA_CORRENTE)\n"
        "  LEFT JOIN KORVA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = NVL(CC.CODIGO_EMPRESA, TR.CODIGO_EMPRESA)\n"
        " WHERE TR.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER");
    FSQLPlugBoleto = Q_ParametrosPlugBoleto.sql().text();
    if (editor_) editor_->vMostrouTelaImpressaoBoleto = false;
    boletos = std::make_unique<TF_eDocImpressaoBoleto>(this);
    onShow = [this](ui::Form&) { FormShow(); };
    finishCreate();
}

TF_Titulo_Receber_Novo_Detalhe_Boleto::~TF_Titulo_Receber_Novo_Detalhe_Boleto() { runDestroy(); }

void TF_Titulo_Receber_Novo_Detalhe_Boleto::setSequencialTitulo(double vSequencialTitulo) {
    SequencialTitulo = vSequencialTitulo;
    LimpaClausulaIn(10);
    InsereClausulaIn(10, vSequencialTitulo);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaOpcaoValorDocumento(bool habilitar) {
    if (habilitar) {
        // Out of the tab order, but a click still reaches it: the user may change or clear the date.
        edtDataBase->setDate(QDate());
        edtDataBase->setReadOnly(false);
        edtDataBase->setColor(palette().color(QPalette::Button));
        edtDataBase->setFocusPolicy(Qt::ClickFocus);
    } else {
        edtDataBase->setDate(hojeServidor());
        edtDataBase->setReadOnly(false);
        edtDataBase->setColor(palette().color(QPalette::Base));
        edtDataBase->setFocusPolicy(Qt::StrongFocus);
    }
    rdgValorDocumento->setItemIndex(0);
    rdgValorDocumento->setEnabled(!habilitar);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::HabilitaDesabilitaComponentes(bool habilitar) {
    edtDataBase->setDate(habilitar ? hojeServidor() : QDate());
    edtDataBase->setReadOnly(!habilitar);
    edtDataBase->setColor(palette().color(habilitar ? QPalette::Base : QPalette::Button));
    edtDataBase->setFocusPolicy(habilitar ? Qt::StrongFocus : Qt::ClickFocus);
    rdgValorDocumento->setItemIndex(0);
    rdgValorDocumento->setEnabled(habilitar);
    mmJustificativa->setEnabled(habilitar);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow() {
    TF_Print_Form5::FormShow();
    edtDataBase->setDate(hojeServidor());
    mmJustificativa->setText(QString());
    rdgValorDocumento->setItemIndex(0);
    qryParametrosFinanceiro.close();
    qryParametrosFinanceiro.paramByName("TITULO").setValue(SequencialTitulo);
    qryParametrosFinanceiro.open();
    const bool envia = !qryParametrosFinanceiro.isEmpty() &&
                       qryParametrosFinanceiro.fieldByName("ENVIAR_EMAIL_BOLETO").asInteger() == 1;
    B_Envia->setEnabled(envia);
    B_Envia->setVisible(envia);
}

QDate TF_Titulo_Receber_Novo_Detalhe_Boleto::vencimentoOriginal() const {
    return finance::receivables::dataGuardada(db::defaultDatabase()->connection().scalar(
        "SELECT DATA_VENCIMENTO_ORIGINAL FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
        {{"T", SequencialTitulo}}));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick() {
    if (rdgValorDocumento->itemIndex() != 2) return;
    const QDate original = vencimentoOriginal();
    const QDate hoje = hojeServidor();
    edtDataBase->setDate(original.isValid() && original >= hoje ? original : hoje);
}

QString TF_Titulo_Receber_Novo_Detalhe_Boleto::tipoRemessa() const {
    return db::defaultDatabase()
        ->connection()
        .scalar("SELECT CASE WHEN EC.ID_CONVENIO_PLUGBOLETO IS NOT NULL THEN 'PB' ELSE CC.TIPO_REMESSA END\n"
                "  FROM KORVA_FIN.TITULO_RECEBER TR\n"
                "  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA\n"
                "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = TR.SEQUENCIAL_CONTA_CORRENTE\n"
                " WHERE TR.SEQUENCIAL_TITULO_RECEBER = :T",
                {{"T", SequencialTitulo}})
        .toString()
        .trimmed();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::reabre(db::Query& q) {
    q.close();
    if (db::Param* p = q.params().find("OPCAO_VALOR")) p->setValue(rdgValorDocumento->itemIndex());
    if (db::Param* p = q.params().find("DATA_BASE")) p->setValue(edtDataBase->date());
    if (db::Param* p = q.params().find("TITULO_RECEBER")) p->setValue(SequencialTitulo);
    q.open();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::gerarViaServico(bool visualizar) {
    Q_ParametrosPlugBoleto.setSql(FSQLPlugBoleto);
    reabre(Q_ParametrosPlugBoleto);
    reabre(Q_SolicitaPlugBoleto);
    Q_ParametrosPlugBoleto.first();
    if (!Q_ParametrosPlugBoleto.isEmpty()) {
        const QString numero = Q_ParametrosPlugBoleto.fieldByName("NUMERO_TITULO_BANCO").asString().trimmed();
        if (numero.isEmpty() || numero == ".") {
            for (Q_ParametrosPlugBoleto.first(); !Q_ParametrosPlugBoleto.eof(); Q_ParametrosPlugBoleto.next())
                geraNossoNumero(Q_ParametrosPlugBoleto.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat());
            Q_ParametrosPlugBoleto.setSql(FSQLPlugBoleto);
            reabre(Q_ParametrosPlugBoleto);
        }
    }
    plugBoleto.incluirBoletosPlugBoleto(Q_ParametrosPlugBoleto, &Q_Obs_Banco, nullptr);
    reabre(Q_SolicitaPlugBoleto);
    plugBoleto.consultarBoletosPlugBoleto(Q_SolicitaPlugBoleto, "FINANCEIRO", nullptr, mmJustificativa->text(),
                                          "TITULOS_RECEBER");
    if (editor_ && editor_->isVisible()) editor_->reabreBoletos();
    boletos->ImprimeBoletoGerado(SequencialTitulo, visualizar);
}

bool TF_Titulo_Receber_Novo_Detalhe_Boleto::dataEJustificativa(const QString& avisoJustificativa) {
    if (edtDataBase->isEmpty()) {
        ui::showMessage(kSemDataBase, ui::MessageKind::Warning);
        return false;
    }
    if (mmJustificativa->text().trimmed().length() < 10) {
        ui::showMessage(avisoJustificativa, ui::MessageKind::Warning);
        return false;
    }
    return true;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_VisualizaClick(QObject* Sender) {
    const bool visualizar = Sender == B_Visualiza;
    const bool lote = ImpressaoBoletoPelaTelaTituloReceber;
    boletos->ImpressaoBoletoPelaTelaTituloReceber = lote;
    if (lote) NovoBoletoGerado = false;
    if (!edtDataBase->isReadOnly() &&
        !dataEJustificativa("ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."))
        return;
    TF_Titulo_Receber_Novo* lista = editor_ ? editor_->lista() : nullptr;
    if (lista) {
        lista->ImprimeVisualiza = visualizar ? "V" : "I";
        lista->ImpressaoBoletoDataBase = edtDataBase->date();
        lista->ImpressaoBoletoJustificativa = mmJustificativa->text();
        lista->ImpressaoBoletoValorDocumento = rdgValorDocumento->itemIndex();
    }
    boletos->Imprimir = visualizar ? 0 : 1;
    const int opcao = rdgValorDocumento->itemIndex();
    try {
        if (opcao == 2) {
            const QDate original = vencimentoOriginal();
            const QDate hoje = hojeServidor();
            if (original.isValid() && original >= hoje) {
                if (edtDataBase->date() < original) {
                    ui::showMessage("A Data Base não pode ser menor que a data de vencimento!");
                    return;
                }
            } else if (edtDataBase->date() < hoje) {
                ui::showMessage("A Data Base não pode ser menor que a data corrente!");
                return;
            }
        }
        const QString remessa = tipoRemessa();
        if (remessa != "PM" && remessa != "PA" && remessa != "PB") {
            if (NovoBoletoGerado)
                boletos->ImprimeBoletoGerado(SequencialTitulo, visualizar);
            else
                NovoBoletoGerado = boletos->GerarBoleto("M", visualizar ? "V" : "I", opcao, edtDataBase->date(),
                                                        mmJustificativa->text(), true, true, false, false);
        } else {
            gerarViaServico(visualizar);
        }
        rdgValorDocumento->setEnabled(false);
        if (lote) {
            // A divergence found for an earlier title of the run stands: the report lists them all.
            if (editor_) editor_->vErroHomologacao = editor_->vErroHomologacao || boletos->VDivergenciaHomologacao;
            close();
        }
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        if (!lote) {
            ui::showMessage(QString::fromUtf8(e.what()), ui::MessageKind::Error);
            return;
        }
        if (editor_) editor_->vErroHomologacao = editor_->vErroHomologacao || boletos->VDivergenciaHomologacao;
        if (lista) lista->InsereInconsistencia(QString::fromUtf8(e.what()), SequencialTitulo);
        close();
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick() {
    auto notifica = [this](const QString& falha) {
        if (boletos->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
            ui::showMessage("Notificação de Envio de E-mail gerado com sucesso!");
        else
            ui::showMessage(falha, ui::MessageKind::Error);
    };
    if (NovoBoletoGerado) {
        notifica("Não foi possível gerar a notificação. Verifique se o email do destinatário para o tipo Financeiro está "
                 "preenchido!");
        return;
    }
    if (!dataEJustificativa("ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."))
        return;
    // The slip is generated without a notice of its own: the one below is the only e-mail of this click
    // (the slip dialog would otherwise notify the same slip a second time).
    NovoBoletoGerado = boletos->GerarBoleto("M", "N", rdgValorDocumento->itemIndex(), edtDataBase->date(),
                                            mmJustificativa->text(), true, false, false, false);
    if (NovoBoletoGerado) notifica("Falha ao gerar Notificação de Envio de E-mail.");
}
