// The console's "Gerenciador e-Doc" group: connection to the document manager, service status, the NF-e
// emission mode and its contingency reason, and the warning about the certificate's expiry.
#include <QBoxLayout>
#include <QColor>
#include <QMap>

#include "edoc/manager/e_doc.h"
#include "edoc/manager/status_manager.h"
#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/prompter.h"

using edoc::manager::lerStatusManager;

void TF_eDoc::criarGerenciador() {
    auto* grupo = new ui::GroupBox(this, "GroupBoxGerenciador", "Gerenciador e-Doc");
    GroupBoxGerenciador = grupo;
    auto* linhas = new QVBoxLayout(grupo);
    auto* topo = new QHBoxLayout;
    comboModo = new ui::ComboBox(grupo, "comboModo");
    comboModo->setItems({"Normal", "FS-DA", "SCAN", "EPEC"});
    comboModo->setItemIndex(0);
    comboModo->onChange = [this](QObject*) { comboModoChange(); };
    // A list closes also when the window hides: only a close-up on the shown console is the user's choice.
    comboModo->onCloseUp = [this](QObject*) {
        if (isVisible()) comboModoCloseUp();
    };
    btnAtualizaStatus =
        new ui::SpeedButton(grupo, "btnAtualizaStatus", "Atualiza", "Consulta e Atualiza Status Serviço");
    btnAtualizaStatus->onClick = [this](QObject*) { atualizarStatusServico(); };
    lblAmbiente = new ui::Label(grupo, "lblAmbiente");
    lblScan = new ui::Label(grupo, "lblScan", "Situação SCAN");
    lblSefaz = new ui::Label(grupo, "lblSefaz", "Situação SEFAZ");
    for (QWidget* w :
         std::initializer_list<QWidget*>{comboModo, btnAtualizaStatus, lblAmbiente, lblScan, lblSefaz})
        topo->addWidget(w);
    linhas->addLayout(topo);
    GroupBoxMotivoContingencia = new ui::GroupBox(grupo, "GroupBoxMotivoContingencia", "Motivo Contingência");
    ComboBoxMotivoContingencia = new ui::ComboBox(GroupBoxMotivoContingencia, "ComboBoxMotivoContingencia",
                                                  ui::ComboBox::Style::DropDown);
    (new QVBoxLayout(GroupBoxMotivoContingencia))->addWidget(ComboBoxMotivoContingencia);
    GroupBoxMotivoContingencia->setVisible(false);
    linhas->addWidget(GroupBoxMotivoContingencia);
    auto* impressao = new QHBoxLayout;
    CheckUtilizaImpressaoEdoc =
        new ui::CheckBox(grupo, "CheckUtilizaImpressaoEdoc", "Utilizar Gerenciador eDoc");
    CheckUtilizaImpressaoEdoc->onClick = [this](QObject*) { CheckUtilizaImpressaoEdocClick(); };
    ComboBoxImpressoras = new ui::ComboBox(grupo, "ComboBoxImpressoras");
    ComboBoxImpressoras->onCloseUp = [this](QObject*) { ComboBoxImpressorasCloseUp(); };
    ComboBoxImpressoras->setVisible(false);
    impressao->addWidget(CheckUtilizaImpressaoEdoc);
    impressao->addWidget(ComboBoxImpressoras);
    linhas->addLayout(impressao);
    lblInfoCertificado = new ui::Label(grupo, "lblInfoCertificado");
    lblInfoDataCertificado = new ui::Label(grupo, "lblInfoDataCertificado");
    linhas->addWidget(lblInfoCertificado);
    linhas->addWidget(lblInfoDataCertificado);
    TimerAtualizaStatus = new ui::Timer(this, "TimerAtualizaStatus", 180000, true);
    TimerAtualizaStatus->onTimer = [this](QObject*) { TimerAtualizaStatusTimer(); };
    TimerStandBy = new ui::Timer(this, "TimerStandBy", 60000, false);
    TimerStandBy->onTimer = [this](QObject*) { TrataIndicadoresContingencia(formaEmissaoSelecionada()); };
    pnlAlerta = new ui::Panel(grupo, "pnlAlerta");
    lblTextoDocumentosPendentes =
        new ui::Label(pnlAlerta, "lblTextoDocumentosPendentes",
                      "Documentos em Contingência não Autorizados: %s (Transmitir)");
    lblTextoDocumentosPendentes->setFontStyle(Qt::red);
    btnContingencia = new ui::SpeedButton(pnlAlerta, "btnContingencia", "Transmitir",
                                          "Visualizar e Transmitir Documentos EPEC não Autorizados");
    btnContingencia->onClick = [this](QObject*) { btnContingenciaClick(); };
    auto* alerta = new QVBoxLayout(pnlAlerta);
    alerta->addWidget(lblTextoDocumentosPendentes);
    alerta->addWidget(btnContingencia);
    pnlAlerta->setVisible(false);
    linhas->addWidget(pnlAlerta);
    pnlStatusComunicacaoManager = new ui::Panel(this, "pnlStatusComunicacaoManager");
    MemoMensagemFalhaComunicacao = new ui::Memo(pnlStatusComunicacaoManager, "MemoMensagemFalhaComunicacao");
    (new QVBoxLayout(pnlStatusComunicacaoManager))->addWidget(MemoMensagemFalhaComunicacao);
    pnlStatusComunicacaoManager->setVisible(false);

    Panel1 = new ui::Panel(this, "Panel1");
    auto* botoes = new QHBoxLayout(Panel1);
    btnEnvia = new ui::SpeedButton(this, "btnEnvia", "Envia");
    btnEnvia->onClick = [this](QObject*) { btnEnviaClick(); };
    btnResolve = new ui::SpeedButton(this, "btnResolve", "Resolve");
    btnResolve->onClick = [this](QObject*) { btnResolveClick(); };
    btnCancela = new ui::SpeedButton(this, "btnCancela", "Cancela");
    btnCancela->onClick = [this](QObject*) { btnCancelaClick(); };
    btnImprime = new ui::SpeedButton(this, "btnImprime", "Imprime");
    btnImprime->onClick = [this](QObject*) {
        if (!acaoNotaImportada("Imprimir")) imprimeFacade();
    };
    btnPreview = new ui::SpeedButton(this, "btnPreview", "Preview");
    btnPreview->onClick = [this](QObject*) {
        if (!acaoNotaImportada("Visualizar")) previewNFe();
    };
    btnReenviaEmail = new ui::SpeedButton(this, "btnReenviaEmail", "Reenvia Email");
    btnReenviaEmail->onClick = [this](QObject*) { reenviarEmailFacade(); };
    btnExporta = new ui::SpeedButton(this, "btnExporta", "Exporta XML");
    btnExporta->onClick = [this](QObject*) {
        if (!acaoNotaImportada("Exportar")) exportarXmlFacade();
    };
    btnInutiliza = new ui::SpeedButton(this, "btnInutiliza", "Inutiliza");
    btnInutiliza->onClick = [this](QObject*) {
        RichEditLog->clearLog();
        inutilizarFacade();
    };
    btnDocumentos = new ui::SpeedButton(this, "btnDocumentos", "Documentos");
    btnDocumentos->onClick = [this](QObject*) { btnDocumentosClick(); };
    btnEncerra = new ui::SpeedButton(this, "btnEncerra", "Encerra");
    btnEncerra->onClick = [this](QObject*) { encerrarFacade(); };
    btnEncerra->setVisible(false);
    botoes->addWidget(btnEncerra);
    btnComprovante = new ui::SpeedButton(this, "btnComprovante", "Comprovantes");
    btnComprovante->onClick = [this](QObject*) { btnComprovanteClick(); };
    for (QWidget* b : std::initializer_list<QWidget*>{btnImprime, btnPreview, btnReenviaEmail, btnExporta,
                                                      btnInutiliza, btnDocumentos, btnComprovante})
        botoes->addWidget(b);
    botoes->addWidget(btnEnvia);
    botoes->addWidget(btnResolve);
    botoes->addWidget(btnCancela);
    if (auto* corpo = qobject_cast<QVBoxLayout*>(layout())) {
        corpo->insertWidget(0, grupo);
        corpo->insertWidget(1, Panel1);
        corpo->insertWidget(2, pnlStatusComunicacaoManager);
    }
}

TF_eDoc::TFormaEmissao TF_eDoc::formaEmissaoSelecionada() const {
    TFormaEmissao f;
    const QString texto = comboModo->text();
    if (comboModo->itemIndex() == 1)
        f = {5, "FS-DA", {}};
    else if (texto == "SVC-AN")
        f = {6, "SVC-AN", {}};
    else if (texto == "SVC-RS")
        f = {7, "SVC-RS", {}};
    else if (texto == "EPEC")
        f = {4, "EPEC", {}};
    f.MotivoContingencia = motivoContingenciaSelecionado();
    return f;
}

QString TF_eDoc::motivoContingenciaSelecionado() const { return ComboBoxMotivoContingencia->text(); }

void TF_eDoc::carregarMotivosContingencia(const QString& motivos) {
    ComboBoxMotivoContingencia->clear();
    for (const QString& m : motivos.split(';'))
        if (!m.trimmed().isEmpty()) ComboBoxMotivoContingencia->addItem(m.trimmed());
    ComboBoxMotivoContingencia->setItemIndex(-1);
}

void TF_eDoc::configurarConexaoManager(const QVariant& cnpj) {
    manager.configurarConexaoManager(empresa_, cnpj, caption());
}

void TF_eDoc::montarItensModoNFe() {
    const int indice = comboModo->itemIndex();
    comboModo->clear();
    comboModo->addItem("Normal");
    comboModo->addItem("FS-DA");
    comboModo->addItem(manager.configurado() ? manager.parametros().svc : QStringLiteral("SVC-AN"));
    comboModo->addItem("EPEC");
    comboModo->setItemIndex(indice < 0 ? 0 : indice);
    if (!vPermiteContigenciaFSDA) desabilitarItemModo(comboModo, 1, true);
}

bool TF_eDoc::permiteContingenciaFSDA() const {
    db::Query q;
    q.setSql(
        "SELECT NVL(PERMITE_CONTIGENCIA_FSDA, 1) P FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = "
        ":EMPRESA");
    q.paramByName("EMPRESA").setAsInteger(empresa_);
    q.open();
    return q.eof() || q.fieldByName("P").asInteger() == 1;
}

// Marks an item as not to be chosen: its object becomes 1 and " (Desabilitado)" follows its text; the
// box's Tag keeps the last index that may be chosen.
void TF_eDoc::desabilitarItemModo(ui::ComboBox* box, int indice, bool marcar) {
    if (!marcar || indice < 0 || indice >= box->count() || box->itemObject(indice).toInt() == 1) return;
    box->setItemText(indice, box->itemText(indice) + " (Desabilitado)");
    box->setItemData(indice, 1);
    box->setItemData(indice, QColor(Qt::gray), Qt::ForegroundRole);  // drawn grey in the list
    if (box->itemIndex() == indice) box->setProperty("Tag", -1);
}

void TF_eDoc::comboModoChange() {
    if (vPermiteContigenciaFSDA) return;
    if (comboModo->itemObject(comboModo->itemIndex()).toInt() == 1)
        comboModo->setItemIndex(comboModo->property("Tag").toInt());
    else
        comboModo->setProperty("Tag", comboModo->itemIndex());
}

void TF_eDoc::comboModoCloseUp() {
    if (!vPermiteContigenciaFSDA && comboModo->itemIndex() == 1) {
        comboModo->setItemIndex(0);
        ui::showMessage("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais.",
                        ui::MessageKind::Warning, caption());
        return;
    }
    if (ui::ask("Deseja realmente mudar o Modo de Transmissão?", ui::Buttons::YesNo, ui::mrNone, caption()) !=
        ui::mrYes)
        return;
    alterarModoDocumento();
}

void TF_eDoc::exibirFalhaComunicacao(bool visivel, const QString& texto) {
    MemoMensagemFalhaComunicacao->setPlainText(texto.size() > 99 ? texto : "\n\n" + texto);
    pnlStatusComunicacaoManager->setVisible(visivel);
    GroupBoxGerenciador->setVisible(!visivel);
    habilitarBotoes(!visivel, visivel);
}

void TF_eDoc::carregarModoManager() {
    try {
        if (abaCTeVisivel()) {
            retornaModoCTe();  // sets the box itself
        } else {
            const QString modo = edoc::manager::ClienteManager::lerConfiguracao(
                                     manager.get(mdfeAtivo() ? "mdfe/modo" : "nfe/modo", "getconfig"))
                                     .value("ModoOperacao")
                                     .toUpper();
            // The manifest's box has two items only: a mode it does not list leaves it as it is.
            const int indice = modo == "NORMAL"                   ? 0
                               : modo == "FSDA" || modo == "FS"    ? 1
                               : modo == "SVCAN" || modo == "SVCRS" ? 2
                               : modo == "EPEC"                    ? 3
                                                                   : -1;
            if (indice >= 0 && indice < comboModo->count()) comboModo->setItemIndex(indice);
        }
        GroupBoxMotivoContingencia->setVisible(comboModo->itemIndex() != 0);
        exibirFalhaComunicacao(false);
    } catch (const std::exception& e) {
        FSemControle = true;
        exibirFalhaComunicacao(
            true, "Atenção! Falha de comunicação com o Zerorad oVor! Verifique se ele está ativo. [" +
                      QString::fromUtf8(e.what()) + "]");
    }
}

bool TF_eDoc::certificadoVencidoNoRetorno(const QString& retorno) {
    const QString vencido = edoc::manager::certificadoVencido(retorno);
    if (vencido.isEmpty()) {
        pnlStatusComunicacaoManager->setVisible(false);
        return false;
    }
    MemoMensagemFalhaComunicacao->setPlainText("Atenção! " + vencido);
    pnlStatusComunicacaoManager->setVisible(true);
    return true;
}

// The status reply read in the one layout: code, delimiter and text after "SCAN=" and "NORMAL="; the labels
// show the services' situation texts, the codes left out.
QString TF_eDoc::validarStatus(const QString& retorno) {
    const auto s = lerStatusManager(retorno, manager.delimitador());
    lblAmbiente->setCaption(s.ambiente);
    if (s.modo == "Normal")
        comboModo->setItemIndex(0);
    else if (s.modo == "FSDA" || s.modo == "FS")
        comboModo->setItemIndex(1);
    else if (s.modo == "SVCAN" || s.modo == "SVCRS")
        comboModo->setItemIndex(2);
    else if (s.modo == "EPEC")
        comboModo->setItemIndex(3);
    GroupBoxMotivoContingencia->setVisible(comboModo->itemIndex() != 0);
    lblScan->setCaption(s.situacaoScan);
    lblSefaz->setCaption(s.situacaoSefaz);
    return s.modo;
}

void TF_eDoc::atualizarStatusServicoNFe() {
    if (ValorConfiguracao("CODIGO_PAIS_EMPRESA").toInt() == 5860) return;
    if (!btnAtualizaStatus->isEnabled() || comboModo->itemIndex() == 1 || comboModo->text() == "EPEC") return;
    btnAtualizaStatus->setEnabled(false);
    exibirLog("Consultando Status do Serviço...", Qt::black);
    const QString retorno = manager.get("nfe/status");
    if (!certificadoVencidoNoRetorno(retorno)) {
        montarItensModoNFe();
        const QString modo = validarStatus(retorno);
        // The button comes back when the refresh timer fires after a good reading; an EPEC reading or an
        // error reply keeps it off for the console's life.
        if (modo != "EPEC") {
            manager.validaException(retorno);
            TimerAtualizaStatus->setEnabled(true);
        } else {
            TimerAtualizaStatus->setEnabled(false);
        }
        RichEditLog->clearLog();
    }
}

QString TF_eDoc::ConsultaFormaEmissaoNFE() { return manager.get("nfe/modo", "GetConfig=1"); }

void TF_eDoc::AlterarModoNFeParametros(const QString& modo) {
    if (modo.isEmpty()) return;
    try {
        const QString nome = modo == "FS-DA" ? QStringLiteral("FSDA") : modo;
        manager.get("nfe/modo", "Modo=" + manager.valor(nome));
        ui::showMessage(modo.toUpper() != "NORMAL"
                            ? "Modo de Emissão alterado com sucesso para Contingência " + modo + "\r"
                            : "Modo de Emissão alterado com sucesso para " + modo,
                        ui::MessageKind::Information, caption());
    } catch (const std::exception& e) {
        ui::showMessage("Problemas ao alterar Modo!\r" + QString::fromUtf8(e.what()), ui::MessageKind::Error,
                        caption());
    }
}

QString TF_eDoc::ConsultarStatusNFeParametros() {
    const QString retorno = manager.get("nfe/status");
    if (edoc::manager::certificadoVencido(retorno).isEmpty()) manager.validaException(retorno);
    return retorno;
}

TStatusNFCe TF_eDoc::ValidarStatusNFeParametros(const QString& retorno, const QString& delimitador,
                                                TStatusNFCe atual) {
    return lerStatusNFeParametros(retorno, delimitador, atual);
}

void TF_eDoc::TimerAtualizaStatusTimer() {
    btnAtualizaStatus->setEnabled(true);
    TimerAtualizaStatus->setEnabled(false);
}

void TF_eDoc::HabilitarControleContingenciaEPEC(bool Habilitar) {
    const auto& p = manager.parametros();
    if (p.ativaControleEpec != 1) {
        TimerStandBy->setEnabled(false);
        return;
    }
    if (p.controleEpecIntervalo == 0) {
        TimerStandBy->setEnabled(false);
        ui::showMessage(
            "Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. Por favor "
            "Verique!",
            ui::MessageKind::Warning, caption());
        return;
    }
    TimerStandBy->setInterval(p.controleEpecIntervalo * 60000);
    TimerStandBy->setEnabled(Habilitar);
}

// Only in normal emission with the EPEC control on: the company's NF-e (model 55) in processing that were
// issued in EPEC.
void TF_eDoc::TrataIndicadoresContingencia(const TFormaEmissao& forma) {
    if (forma.codigo != 1 || manager.parametros().ativaControleEpec != 1) return;
    db::Query q;
    q.setSql(
        "SELECT COUNT(*) QTD FROM KORVA_NFE.NOTA_FISCAL WHERE CODIGO_EMPRESA = :EMPRESA AND CHAVE_ACESSO IS "
        "NOT NULL "
        "AND SUBSTR(CHAVE_ACESSO, 21, 2) = '55' AND SITUACAO = 'P' AND FORMA_EMISSAO = 4");
    q.paramByName("EMPRESA").setAsInteger(empresa_);
    q.open();
    const qint64 quantidade = q.fieldByName("QTD").asInteger();
    lblTextoDocumentosPendentes->setCaption(
        QString("Documentos em Contingência não Autorizados: %s (Transmitir)")
            .replace("%s", QString::number(quantidade)));
    pnlAlerta->setVisible(quantidade > 0);
    pnlAlerta->setEnabled(quantidade > 0);
}

void TF_eDoc::alterarModoNFe(const QString& descricao) {
    try {
        QString nome = descricao;
        if (nome == "FS-DA")
            nome = "FSDA";
        else if (nome == "SVC-AN")
            nome = "SVCAN";
        else if (nome == "SVC-RS")
            nome = "SVCRS";
        RichEditLog->clearLog();
        exibirLog("Solicitando alteração de modo ...", Qt::black);
        const QString retorno = manager.get("nfe/modo", "Modo=" + nome);
        exibirLog("recuperando retorno ...", Qt::black);
        manager.validaException(retorno);
        const QStringList campos = manager.campos(retorno);
        exibirLog(campos.mid(1).join(manager.delimitador()).trimmed(), Qt::black);
        if (descricao.toUpper() != "NORMAL") {
            GroupBoxMotivoContingencia->setVisible(true);
            ui::showMessage("Modo de Emissão alterado com sucesso para Contingência " + descricao +
                                "\rInforme o Motivo da Contingência.",
                            ui::MessageKind::Information, caption());
        } else {
            GroupBoxMotivoContingencia->setVisible(false);
            ui::showMessage("Modo de Emissão alterado com sucesso para " + descricao,
                            ui::MessageKind::Information, caption());
        }
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
        ui::showMessage("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r" +
                            QString::fromUtf8(e.what()),
                        ui::MessageKind::Error, caption());
        btnAtualizaStatus->setEnabled(true);
        atualizarStatusServicoNFe();
    }
}

void TF_eDoc::VerificaVencimentoCertificado(const QString& tipo) {
    try {
        lblInfoCertificado->setCaption({});
        const auto& p = manager.parametros();
        QString consulta =
            "GETVENCIMENTOCERTIFICADO&Grupo=" + manager.valor(p.grupo) + "&CNPJ=" + manager.valor(p.cnpj);
        if (tipo == "nfse")
            consulta = "GETVENCIMENTOCERTIFICADO&nomecidade=" + manager.valor(p.cidade) +
                       "&Grupo=" + manager.valor(p.grupo) + "&CNPJ=" + manager.valor(p.cnpj);
        const QString retorno = manager.get(tipo + "/modo", consulta).trimmed();
        manager.validaException(retorno);
        if (retorno.isEmpty()) {
            lblInfoCertificado->setCaption("Data de Validade do Certificado não encontrada!");
            return;
        }
        lblInfoDataCertificado->setCaption(retorno);
        db::Query q;
        q.setSql("SELECT TRUNC(TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS')) - TRUNC(SYSDATE) DIAS FROM DUAL");
        q.paramByName("DATA").setAsString(retorno);
        q.open();
        const int dias = int(q.fieldByName("DIAS").asInteger());
        const QString texto = textoVencimentoCertificado(dias, p.qtdDiasNotificacao);
        lblInfoCertificado->setCaption(texto);
        if (!texto.isEmpty()) lblInfoDataCertificado->setFontStyle(Qt::red, true);
    } catch (const std::exception& e) {
        ui::showMessage(
            "Não foi possível localizar o certificado digital. Favor verifique o cadastro no Zerorad "
            "oVor!\r" +
                QString::fromUtf8(e.what()),
            ui::MessageKind::Error, caption());
    }
}

// What every entry does before the console is shown: the manager's connection for the company, the
// contingency reasons, the certificate, the mode items and the manager's current mode, the printer
// preference.
void TF_eDoc::prepararConsole() {
    configurarConexaoManager();
    vPermiteContigenciaFSDA = permiteContingenciaFSDA();
    if (manager.configurado()) {
        carregarMotivosContingencia(manager.parametros().motivosContingencia);
        VerificaVencimentoCertificado("nfe");
        montarItensModoNFe();
        carregarModoManager();
        pnlAlerta->setVisible(false);
        HabilitarControleContingenciaEPEC(true);
    }
    carregarPreferenciaImpressora();
}

TNFe TF_eDoc::gerenciarNFe(int id_nota_fiscal) {
    if (abrirNotaImportada(id_nota_fiscal)) {
        TNFe r;
        Q_NFe->close();
        Q_NFe->paramByName("ID_NOTA_FISCAL").setAsInteger(id_nota_fiscal);
        Q_NFe->open();
        if (!Q_NFe->isEmpty()) {
            r.id_nota = id_nota_fiscal;
            r.situacao = Q_NFe->fieldByName("SITUACAO").asString();
            r.descricao_situacao = Q_NFe->fieldByName("DESCRICAO_SITUACAO").asString();
        }
        return r;
    }
    db::Query q;
    q.setSql("SELECT CODIGO_EMPRESA, ORIGEM, SITUACAO, SEQUENCIAL_NOTA FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
    q.paramByName("ID").setAsInteger(id_nota_fiscal);
    q.open();
    if (q.eof()) {
        ui::showMessage(kSemDocumentoProprio, ui::MessageKind::Warning);
        return {};
    }
    empresa_ = int(q.fieldByName("CODIGO_EMPRESA").asInteger());
    restaurarConsultasViagem();
    if (mostrarPainelOperacoes())
        prepararConsole();
    else
        carregarPreferenciaImpressora();
    mostraAba(TabSheetNFe);
    ajustarBotoesExtras();
    BtnCertificados->setVisible(q.fieldByName("ORIGEM").asString() == "A" && q.fieldByName("SITUACAO").asString() == "A");
    GroupCancelamento->setVisible(q.fieldByName("SITUACAO").asString() == "C");
    struct Limpa {
        TF_eDoc* c;
        ~Limpa() { c->V_ExistGuiaRecolhimento = false; }
    } limpa{this};
    // An incoming cattle note belongs to the purchase order of its settlement: the order's ICMS guides hold
    // its cancellation back as they do on the order's own tab.
    V_ExistGuiaRecolhimento = false;
    if (q.fieldByName("ORIGEM").asString() == "FE") {
        const QVariant ordem = db::defaultDatabase()->connection().scalar(
            "SELECT MAX(A.ID_ORDEM_COMPRA_GADO) FROM KORVA_PEC.ACERTO_NOTA_FISCAL AN, KORVA_PEC.ACERTO A\n"
            " WHERE AN.SEQUENCIAL_NOTA_ENTRADA = :S AND A.ID_ACERTO = AN.ID_ACERTO",
            {{"S", q.fieldByName("SEQUENCIAL_NOTA").value()}});
        if (!ordem.isNull()) V_ExistGuiaRecolhimento = existeGuiaRecolhimento(ordem.toDouble(), empresa_);
    }
    const TNFe nfe = TConsoleEdoc::gerenciarNFe(id_nota_fiscal);
    gravarPreferenciaImpressora();
    return nfe;
}

