// The console's operations panel, the NF-e emission mode chosen in the mode list and applied to the NF-e
// component (which alone keeps it), and the service status of the normal and the contingency servers.
#include <QBoxLayout>

#include "edoc/control/componente_fiscal.h"
#include "edoc/control/retorno_sefaz.h"
#include "edoc/control/servico_fiscal_componentes.h"
#include "edoc/manager/gerador_nfe.h"
#include "edoc/native/e_doc_nativo.h"
#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/fiscal/cte_component.h"
#include "platform/fiscal/mdfe_component.h"
#include "platform/fiscal/nfe_component.h"
#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"

namespace {

const QStringList kUfsSvcAn{"AC", "AL", "AP", "CE", "DF", "ES", "MG", "PA", "PB", "PI",
                            "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
const QStringList kUfsSvcRs{"AM", "BA", "GO", "MA", "MS", "MT", "PE", "PR"};

}  // namespace

void TF_eDoc_Nativo::criarPainel() {
    btnEnvia = new ui::SpeedButton(this, "btnEnvia", "Envia");
    btnEnvia->onClick = [this](QObject*) { btnEnviaClick(); };
    btnResolve = new ui::SpeedButton(this, "btnResolve", "Resolve");
    btnResolve->onClick = [this](QObject*) { btnResolveClick(); };
    btnCancela = new ui::SpeedButton(this, "btnCancela", "Cancela");
    btnCancela->onClick = [this](QObject*) { cancelarFacade(); };
    btnImprime = new ui::SpeedButton(this, "btnImprime", "Imprime");
    btnImprime->onClick = [this](QObject*) { btnImprimeClick(); };
    btnPreview = new ui::SpeedButton(this, "btnPreview", "Preview");
    btnPreview->onClick = [this](QObject*) { btnPreviewClick(); };
    btnExporta = new ui::SpeedButton(this, "btnExporta", "Exporta XML");
    btnExporta->onClick = [this](QObject*) { exportarXmlFacade(); };
    btnReenvia = new ui::SpeedButton(this, "btnReenvia", "Reenvia Email");
    btnReenvia->onClick = [this](QObject*) { reenviarEmailFacade(); };
    btnInutiliza = new ui::SpeedButton(this, "btnInutiliza", "Inutiliza");
    btnInutiliza->onClick = [this](QObject*) { inutilizarFacade(); };
    btnDocumentos = new ui::SpeedButton(this, "btnDocumentos", "Documentos");
    btnDocumentos->onClick = [this](QObject*) { btnDocumentosClick(); };
    btnComprovante = new ui::SpeedButton(this, "btnComprovante", "Comprovantes");
    btnComprovante->onClick = [this](QObject*) { btnComprovanteClick(); };
    GroupBoxEdoc = new ui::GroupBox(this, "GroupBoxEdoc", "Gerenciador e-Doc");
    comboModo = new ui::ComboBox(GroupBoxEdoc, "comboModo");
    comboModo->addItem("Normal");
    comboModo->setItemIndex(0);
    QObject::connect(comboModo, qOverload<int>(&QComboBox::activated), this,
                     [this](int) { comboModoChange(); });
    // A list closes also when the window hides: only a close-up on the shown console is the user's choice.
    comboModo->onCloseUp = [this](QObject*) {
        if (isVisible()) comboModoCloseUp();
    };
    btnAtualizaStatus = new ui::SpeedButton(GroupBoxEdoc, "btnAtualizaStatus", "Atualiza");
    btnAtualizaStatus->onClick = [this](QObject*) { btnAtualizaStatusClick(); };
    lblAmbiente = new ui::Label(GroupBoxEdoc, "lblAmbiente");
    lblSefaz = new ui::Label(GroupBoxEdoc, "lblSefaz");
    Label22 = new ui::Label(GroupBoxEdoc, "Label22", "Situação SCAN");
    lblScan = new ui::Label(GroupBoxEdoc, "lblScan");
    GroupBoxMotivoContingencia =
        new ui::GroupBox(GroupBoxEdoc, "GroupBoxMotivoContingencia", "Motivo Contingência");
    ComboBoxMotivoContingencia = new ui::ComboBox(GroupBoxMotivoContingencia, "ComboBoxMotivoContingencia");
    GroupBoxMotivoContingencia->setVisible(false);
    auto* grupo = new QVBoxLayout(GroupBoxEdoc);
    for (QWidget* w : std::initializer_list<QWidget*>{comboModo, btnAtualizaStatus, lblAmbiente, lblSefaz,
                                                      Label22, lblScan, GroupBoxMotivoContingencia})
        grupo->addWidget(w);
    (new QVBoxLayout(GroupBoxMotivoContingencia))->addWidget(ComboBoxMotivoContingencia);
    Panel1 = new ui::Panel(this, "Panel1");
    auto* botoes = new QHBoxLayout(Panel1);
    for (QWidget* b : std::initializer_list<QWidget*>{btnEnvia, btnResolve, btnCancela, btnImprime, btnPreview,
                                                      btnReenvia, btnExporta, btnInutiliza, btnDocumentos,
                                                      btnComprovante}) {
        b->setParent(Panel1);
        botoes->addWidget(b);
    }
    if (auto* corpo = qobject_cast<QBoxLayout*>(layout())) {
        corpo->insertWidget(0, Panel1);
        corpo->insertWidget(1, GroupBoxEdoc);
    }
}

TF_eDoc_Nativo::TFormaEmissao TF_eDoc_Nativo::lerFormaEmissao() const {
    TFormaEmissao f;
    const QString texto = comboModo->text();
    if (texto == "FS-DA")
        f = {5, "FS-DA", {}};
    else if (texto == "SVC-AN")
        f = {6, "SVC-AN", {}};
    else if (texto == "SVC-RS")
        f = {7, "SVC-RS", {}};
    else if (texto == "EPEC")
        f = {4, "EPEC", {}};
    f.MotivoContingencia = ComboBoxMotivoContingencia->text();
    return f;
}

void TF_eDoc_Nativo::carregarModosNFe() {
    comboModo->clear();
    comboModo->addItem("Normal");
    const QString uf = componenteNFe().UF.toUpper();
    if (kUfsSvcAn.contains(uf)) {
        comboModo->addItem("SVC-AN");
        Label22->setCaption("Situação SVC-AN");
    } else if (kUfsSvcRs.contains(uf)) {
        comboModo->addItem("SVC-RS");
        Label22->setCaption("Situação SVC-RS");
    }
    comboModo->addItem("EPEC");
    comboModo->setItemIndex(0);
    GroupBoxMotivoContingencia->setVisible(componenteNFe().ModoOperacao != fiscal::Modo::moNormal);
}

void TF_eDoc_Nativo::carregarMotivosContingencia(const QString& motivos) {
    ComboBoxMotivoContingencia->clear();
    for (const QString& m : motivos.split(';'))
        if (!m.trimmed().isEmpty()) ComboBoxMotivoContingencia->addItem(m.trimmed());
    ComboBoxMotivoContingencia->setItemIndex(-1);
}

void TF_eDoc_Nativo::comboModoCloseUp() {
    if (!regraFSDA()) return;
    if (ui::ask("Deseja realmente mudar o Modo de Transmissão?", ui::Buttons::YesNo, ui::mrNone, caption()) !=
        ui::mrYes)
        return;
    try {
        // The chosen entry is applied to the component of the tab showing; the name reported is the entry's.
        bool normal = false;
        QString nome;
        if (abaCTe()) {
            normal = aplicarModoCTe();
            nome = lerFormaEmissaoCTe().descricao;
        } else if (abaMDFeVisivel()) {
            const TFormaEmissao forma = lerFormaEmissaoMDFe();
            fiscal::MDFeComponent& mdfe = componenteMDFe();
            if (forma.descricao.toUpper() == "NORMAL") {
                mdfe.ModoOperacao = fiscal::Modo::moNormal;
                ComboBoxMotivoContingencia->setItemIndex(-1);
            } else if (forma.descricao.toUpper() == "CONTINGENCIA") {
                mdfe.ModoOperacao = fiscal::Modo::moContingencia;
            }
            normal = mdfe.ModoOperacao == fiscal::Modo::moNormal;
            nome = forma.descricao;
            GroupBoxMotivoContingencia->setVisible(!normal);
        } else {
            fiscal::NFeComponent& nfe = componenteNFe();
            nome = lerFormaEmissao().descricao;
            if (nome.toUpper() == "NORMAL") {
                nfe.ModoOperacao = fiscal::Modo::moNormal;
                ComboBoxMotivoContingencia->setItemIndex(-1);
            } else if (nome.toUpper() == "EPEC") {
                nfe.ModoOperacao = fiscal::Modo::moEPEC;
            } else if (nome.toUpper() == "SVC-AN") {
                nfe.ModoOperacao = fiscal::Modo::moSVCAN;
            } else if (nome.toUpper() == "SVC-RS") {
                nfe.ModoOperacao = fiscal::Modo::moSVCRS;
            }
            normal = nfe.ModoOperacao == fiscal::Modo::moNormal;
            GroupBoxMotivoContingencia->setVisible(!normal);
            HabilitarControleContingenciaEPEC(true);
        }
        ui::showMessage(normal ? QString("Modo de Emissão alterado com sucesso para Normal")
                               : "Modo de Emissão alterado com sucesso para Contingência " + nome +
                                     "\nInforme o Motivo da Contingência.",
                        ui::MessageKind::Information, caption());
    } catch (const std::exception& e) {
        ui::showMessage("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\n" +
                            QString::fromUtf8(e.what()),
                        ui::MessageKind::Error, caption());
    }
}

void TF_eDoc_Nativo::atualizarStatusComponenteNFe() {
    fiscal::NFeComponent& nfe = componenteNFe();
    const fiscal::Modo lembrado = nfe.ModoOperacao;
    auto consulta = [&](ui::Label* rotulo) {
        try {
            const TRetornoManager r = lerRetornoStatusServico(nfe.StatusDoServico());
            rotulo->setCaption(r.situacao == "107" ? QString("Serviço em operação") : r.descricaoSituacao);
            return r.situacao;
        } catch (const std::exception&) {
            rotulo->setCaption("Não foi possível verificar o status do serviço");
            return QString();
        }
    };
    nfe.ModoOperacao = fiscal::Modo::moNormal;
    if (consulta(lblSefaz) == "107") {
        lblScan->setCaption("Status do serviço não consultado - SEFAZ em Operação");
    } else {
        const QString uf = nfe.UF.toUpper();
        if (kUfsSvcAn.contains(uf))
            nfe.ModoOperacao = fiscal::Modo::moSVCAN;
        else if (kUfsSvcRs.contains(uf))
            nfe.ModoOperacao = fiscal::Modo::moSVCRS;
        consulta(lblScan);
    }
    nfe.ModoOperacao = lembrado;
}

void TF_eDoc_Nativo::btnAtualizaStatusClick() {
    // Companies of country 5860 do not query the Brazilian services.
    if (ValorConfiguracao("CODIGO_PAIS_EMPRESA").toInt() == 5860) return;
    try {
        if (abaNFSe()) {
            atualizarStatusNFSe();
            return;
        }
        if (!btnAtualizaStatus->isEnabled()) return;
        // The CT-e and MDF-e components are queried in whatever mode the list shows; the button comes back
        // with the timer while their own certificate is valid.
        if (abaMDFeVisivel() || abaCTe()) {
            btnAtualizaStatus->setEnabled(false);
            exibirLog("Consultando Status do Serviço...", Qt::black);
            QDateTime vencimento;
            if (abaMDFeVisivel()) {
                atualizarStatusComponenteMDFe();
                vencimento = componenteMDFe().VencimentoCertificado();
            } else {
                atualizarStatusComponenteCTe();
                vencimento = componenteCTe().VencimentoCertificado();
            }
            if (db::serverNow() <= vencimento) TimerAtualizaStatus->setEnabled(true);
            return;
        }
        const QString nome = lerFormaEmissao().descricao;
        if (nome == "FS-DA" || nome == "EPEC") return;
        btnAtualizaStatus->setEnabled(false);
        exibirLog("Consultando Status do Serviço...", Qt::black);
        atualizarStatusComponenteNFe();
        // The button comes back with the timer while the certificate is valid (not in EPEC).
        if (db::serverNow() <= componenteNFe().VencimentoCertificado()) {
            TimerAtualizaStatus->setEnabled(componenteNFe().ModoOperacao != fiscal::Modo::moEPEC);
            RichEditLog->clear();
        }
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}

void TF_eDoc_Nativo::prepararModoNFe(int empresa) {
    db::Query q;
    q.setSql("SELECT EDOC_MOTIVOS_CONTINGENCIA FROM KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
    q.paramByName("EMPRESA").setAsInteger(empresa);
    q.open();
    carregarMotivosContingencia(q.isEmpty() ? QString()
                                            : q.fieldByName("EDOC_MOTIVOS_CONTINGENCIA").asString());
    carregarModosNFe();
    atualizarStatusComponenteNFe();
    GroupBoxMotivoContingencia->setVisible(componenteNFe().ModoOperacao != fiscal::Modo::moNormal);
    lblAmbiente->setCaption(componenteNFe().Ambiente());
    VerificaVencimentoCertificado("nfe");
    pnlAlerta->setVisible(false);
    pnlAlerta->setEnabled(false);
    if (HabilitarControleContingenciaEPEC(true)) TrataIndicadoresContingencia(lerFormaEmissao());
}

TNFe TF_eDoc_Nativo::gerenciarNFe(int id_nota_fiscal) {
    TNFe r;
    r.id_nota = id_nota_fiscal;
    // One note: no list to select in, nor the load's, CT-e's and term's buttons; the certificates only
    // for an authorised note of its own.
    for (QWidget* w : std::initializer_list<QWidget*>{b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao,
                                                      btnExportaRomaneioExcel, btnDesfazer, btnAverbarSeguro,
                                                      btnTermoCompromisso})
        w->setVisible(false);
    btnComprovante->setVisible(true);
    // A note its view keeps from being shown is not managed here, unless the company is of country 5860.
    db::Query q;
    q.setSql("SELECT N.CODIGO_EMPRESA, N.ORIGEM, N.SITUACAO FROM KORVA_NFE.NOTA_FISCAL N, KORVA_NFE.VW_NFE2 V\n"
             " WHERE N.ID_NOTA_FISCAL = :ID AND V.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
             "   AND (NVL(N.VISUALIZAR, 1) = 1 OR :TODAS = 1)");
    q.paramByName("ID").setAsInteger(id_nota_fiscal);
    q.paramByName("TODAS").setAsInteger(ValorConfiguracao("CODIGO_PAIS_EMPRESA").toInt() == 5860 ? 1 : 0);
    q.open();
    BtnCertificados->setVisible(!q.isEmpty() && q.fieldByName("ORIGEM").asString() == "A" &&
                                q.fieldByName("SITUACAO").asString() == "A");
    if (abrirNotaImportada(id_nota_fiscal)) {
        Q_NotasDestinadas->close();
        return r;
    }
    if (q.isEmpty()) {
        ui::showMessage(identificador() == "Ex_F_Nota_Entrada_Novo"
                            ? "Não foi encontrado nenhum documento eletrônico a ser gerenciado"
                            : "Nenhum documento eletrônico (Próprio) a ser gerenciado",
                        ui::MessageKind::Warning, caption());
        return r;
    }
    const int empresa = int(q.fieldByName("CODIGO_EMPRESA").asInteger());
    // A settlement's incoming cattle note is kept while its purchase order has ICMS collection guides: the
    // cancellation refuses it.
    V_ExistGuiaRecolhimento = false;
    const QVariant ordem = db::defaultDatabase()->connection().scalar(
        "SELECT MAX(A.ID_ORDEM_COMPRA_GADO) FROM KORVA_NFE.NOTA_FISCAL NF, KORVA_PEC.ACERTO_NOTA_FISCAL AN, KORVA_PEC.ACERTO A\n"
        " WHERE NF.ID_NOTA_FISCAL = :ID AND NF.ORIGEM = 'FE' AND AN.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA\n"
        "   AND A.ID_ACERTO = AN.ID_ACERTO",
        {{"ID", id_nota_fiscal}});
    if (!ordem.isNull()) V_ExistGuiaRecolhimento = verificarGuiaRecolhimentoICMS(ordem.toDouble(), empresa);
    struct Limpa {
        TF_eDoc_Nativo* c;
        ~Limpa() { c->V_ExistGuiaRecolhimento = false; }
    } limpa{this};
    mostrarPainelImpressao(utilizaNFe(empresa));
    FIs_NFCe = edoc::manager::GeradorNFe::modeloDocumentoNota(id_nota_fiscal) == "65";
    if (FIs_NFCe)
        prepararModoNFCe(empresa);
    else
        prepararModoNFe(empresa);
    return TConsoleEdoc::gerenciarNFe(id_nota_fiscal);
}

// An NFC-e note: its company's NFC-e component (with its defaults when the company has none configured),
// "Normal" as the only mode, no contingency motive, the NFC-e service's status and environment.
void TF_eDoc_Nativo::prepararModoNFCe(int empresa) {
    try {
        spdNFCe = criarComponenteNFCe(empresa);
    } catch (const std::exception&) {
        spdNFCe = std::make_unique<ComponenteFiscal>(TipoComponente::NFCe);
    }
    vPermiteContigenciaFSDA = permiteContingenciaFSDA(empresa);
    comboModo->clear();
    comboModo->addItem("Normal");
    comboModo->setItemIndex(0);
    GroupBoxMotivoContingencia->setVisible(false);
    const std::unique_ptr<fiscal::NFeComponent> nfce = componente(*spdNFCe);
    try {
        const TRetornoManager r = lerRetornoStatusServico(nfce->StatusDoServico());
        lblSefaz->setCaption(r.situacao == "107" ? QString("Serviço em operação") : r.descricaoSituacao);
    } catch (const std::exception&) {
        lblSefaz->setCaption("Não foi possível verificar o status do serviço");
    }
    lblAmbiente->setCaption(nfce->Ambiente());
}
