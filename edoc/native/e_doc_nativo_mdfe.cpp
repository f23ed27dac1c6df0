// The MDF-e tab of the component console: the manifests the caller listed (KORVA.CLAUSULA_IN key 16), each
// written as TX2 from the manifest tag queries, converted, signed and sent synchronously by the MDF-e
// component; resolve, cancellation (110111), closing (110112) and the DAMDFE.
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QTemporaryDir>

#include "edoc/control/retorno_sefaz.h"
#include "edoc/manager/cliente_manager.h"
#include "edoc/manager/gerador_mdfe.h"
#include "edoc/native/e_doc_nativo.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/fiscal/mdfe_component.h"
#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"

namespace {

QString lerArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

using Parametros = std::initializer_list<std::pair<QString, QVariant>>;

void executa(const QString& sql, Parametros p) { db::defaultDatabase()->connection().execute(sql, p); }

QVariant escalar(const QString& sql, Parametros p) { return db::defaultDatabase()->connection().scalar(sql, p); }

const char* const kSemDocumento = "Nenhum documento eletrônico (Próprio) a ser gerenciado";

// The authority's date-time (2026-12-18T10:15:00-04:00) as the setters read it (dd/MM/yyyy hh:mm:ss);
// empty stays empty.
QVariant dataResposta(const QString& data) {
    if (data.trimmed().isEmpty()) return {};
    return data.contains('T') ? converterDataHoraSefaz(data) : data;
}

// One situation statement of a manifest, committed on its own even inside an open transaction, so that
// what it wrote stays when the surrounding action fails and rolls back (a cancellation the authority does not
// answer leaves the manifest in processing for the resolve); a failure is raised as the setter's message, a
// line break and the database's text, and leaves a transaction it did not start to its owner. Under the
// replication switches when asked (switched off again on any failure).
void setterMDFe(const QString& mensagem, const QString& sql, Parametros p, bool replicacao = false) {
    db::Database& base = *db::defaultDatabase();
    const bool propria = !base.inTransaction();
    if (propria) base.startTransaction();
    try {
        if (replicacao) executa("BEGIN KORVA.PKG_RPL.ENABLE_REPLICATION_MODE; END;", {});
        try {
            executa(sql, p);
        } catch (...) {
            if (replicacao) executa("BEGIN KORVA.PKG_RPL.DISABLE_REPLICATION_MODE; END;", {});
            throw;
        }
        if (replicacao) executa("BEGIN KORVA.PKG_RPL.DISABLE_REPLICATION_MODE; END;", {});
        base.commit();
    } catch (const std::exception& e) {
        if (propria && base.inTransaction()) base.rollback();
        throw std::runtime_error((mensagem + "\n" + QString::fromUtf8(e.what())).toStdString());
    }
}

void setarMDFeEmProcessamento(double id) {
    setterMDFe("Problemas ao setar a MDFe em processamento",
               "UPDATE KORVA_FIS.MDFE SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER) WHERE ID_MDFE = :ID",
               {{"ID", id}});
}

}  // namespace

void TF_eDoc_Nativo::criarMDFe() {
    Q_MDFe = novaLista(
        "SELECT CASE WHEN M.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL, M.ID_MDFE, M.NUMERO_DOCUMENTO,\n"
        "       M.SERIE, M.SITUACAO, SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(M.SITUACAO), 1, 100) SITUACAO_NOTA,\n"
        "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(M.FORMA_EMISSAO), 1, 100) MODO, M.FORMA_EMISSAO,\n"
        "       M.CHAVE_ACESSO, M.CODIGO_EMPRESA, M.SEQUENCIAL_ROMANEIO, M.VALOR_CARGA\n"
        "  FROM KORVA_FIS.MDFE M\n"
        " WHERE M.ID_MDFE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 16)\n"
        "   AND M.SITUACAO_FECHAMENTO = 'F'\n"
        " ORDER BY M.NUMERO_DOCUMENTO, M.ID_MDFE");
    btnEncerra = new ui::SpeedButton(this, "btnEncerra", "Encerra");
    btnEncerra->onClick = [this](QObject*) { encerrarFacade(); };
    btnEncerra->setVisible(false);
    btnObservacaoMDFe = new ui::SpeedButton(this, "btnObservacaoMDFe", "Observações");
    btnObservacaoMDFe->onClick = [this](QObject*) { observacoesMDFe(); };
    btnObservacaoMDFe->setVisible(false);
    if (auto* corpo = qobject_cast<QBoxLayout*>(layout()))
        if (auto* botoes = qobject_cast<QBoxLayout*>(corpo->itemAt(0)->layout())) {
            botoes->addWidget(btnEncerra);
            botoes->addWidget(btnObservacaoMDFe);
        }
}

// The marked manifests become the observation's manifests (KORVA.CLAUSULA_IN key 4): the console's checks
// read them, and the observation window writes its text to each of them.
void TF_eDoc_Nativo::observacoesMDFe() {
    LimpaClausulaIn(4);
    for (double id : selecionarMDFe()) InsereClausulaIn(4, id);
    btnObservacaoMDFeClick();
}

namespace {
const char* const kMDFeDaViagem =
    "(M.SEQUENCIAL_ROMANEIO = NVL((SELECT R.SEQUENCIAL_ROMANEIO_MESTRE FROM KORVA_VEN.ROMANEIO R\n"
    "                               WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO), :ROMANEIO)\n"
    "        OR M.ID_CTE_VIAGEM = :VIAGEM)";
}  // namespace

void TF_eDoc_Nativo::verificarMDFeViagem(int sequencialRomaneio, double idCteViagem) {
    if (escalar(QString("SELECT COUNT(*) FROM KORVA_FIS.MDFE M WHERE ") + kMDFeDaViagem,
                {{"ROMANEIO", sequencialRomaneio}, {"VIAGEM", idCteViagem}})
            .toInt() > 0)
        habilitaEdocViagem(sequencialRomaneio, idCteViagem);
}

void TF_eDoc_Nativo::habilitaEdocViagem(int sequencialRomaneio, double idCteViagem) {
    Q_MDFe->close();
    Q_MDFe->setSql(
        QString("SELECT 0 SEL, M.ID_MDFE, M.NUMERO_DOCUMENTO, M.SERIE, M.SITUACAO,\n"
                "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(M.SITUACAO), 1, 100) SITUACAO_NOTA,\n"
                "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(M.FORMA_EMISSAO), 1, 100) MODO, M.FORMA_EMISSAO,\n"
                "       M.CHAVE_ACESSO, M.CODIGO_EMPRESA, M.SEQUENCIAL_ROMANEIO, M.VALOR_CARGA\n"
                "  FROM KORVA_FIS.MDFE M\n"
                " WHERE ") +
        kMDFeDaViagem +
        "\n   AND M.SITUACAO_FECHAMENTO = 'F'\n"
        " ORDER BY M.NUMERO_DOCUMENTO, M.ID_MDFE");
    Q_MDFe->paramByName("ROMANEIO").setAsInteger(sequencialRomaneio);
    Q_MDFe->paramByName("VIAGEM").setAsFloat(idCteViagem);
    Q_MDFe->open();
    if (!Q_MDFe->isEmpty()) TabSheetMDFe->setTabVisible(true);
}

bool TF_eDoc_Nativo::abaMDFeVisivel() const {
    return TabSheetMDFe->tabVisible() && PageControl1->activePage() == TabSheetMDFe;
}

fiscal::MDFeComponent& TF_eDoc_Nativo::componenteMDFe() {
    if (!componenteMDFe_) {
        auto c = std::make_unique<fiscal::MDFeComponent>();
        if (spdMDFe->configurado()) c->LoadConfig(spdMDFe->arquivoConfiguracao());
        c->CNPJ = spdMDFe->CNPJ;
        c->UF = spdMDFe->UF;
        c->CaminhoCertificado = spdMDFe->CaminhoCertificado;
        c->SenhaCertificado = spdMDFe->SenhaCertificado;
        c->DAMDFESettings.LogotipoEmitente = spdMDFe->LogotipoEmitente;
        if (!spdMDFe->DiretorioXmlDestinatario().isEmpty())
            c->DiretorioXmlDestinatario = spdMDFe->DiretorioXmlDestinatario();
        componenteMDFe_ = std::move(c);
    }
    return *componenteMDFe_;
}

void TF_eDoc_Nativo::carregarModosMDFe() {
    comboModo->clear();
    comboModo->addItem("Normal");
    comboModo->addItem("Contingência");
    comboModo->setItemIndex(0);
}

TF_eDoc_Nativo::TFormaEmissao TF_eDoc_Nativo::lerFormaEmissaoMDFe() const {
    TFormaEmissao f{1, "NORMAL", {}};
    if (comboModo->text() == "Contingência") f = {2, "CONTINGENCIA", {}};
    f.MotivoContingencia = ComboBoxMotivoContingencia->text();
    return f;
}

// The normal service into the first label and the contingency one into the second, whatever mode the
// component is in; its mode is left as it was.
void TF_eDoc_Nativo::atualizarStatusComponenteMDFe() {
    fiscal::MDFeComponent& mdfe = componenteMDFe();
    const fiscal::Modo lembrado = mdfe.ModoOperacao;
    for (const auto& [modo, rotulo] : {std::pair{fiscal::Modo::moNormal, lblSefaz},
                                       std::pair{fiscal::Modo::moContingencia, lblScan}}) {
        mdfe.ModoOperacao = modo;
        try {
            const TRetornoManager r = lerRetornoStatusServico(mdfe.StatusDoServicoMDFe());
            rotulo->setCaption(r.situacao == "107" ? QString("Serviço em operação") : r.descricaoSituacao);
        } catch (const std::exception&) {
            rotulo->setCaption("Não foi possível verificar o status do serviço");
        }
    }
    mdfe.ModoOperacao = lembrado;
}

void TF_eDoc_Nativo::gerenciarMDFe() {
    Q_MDFe->close();
    Q_MDFe->open();
    if (Q_MDFe->isEmpty()) {
        ui::showMessage(kSemDocumento, ui::MessageKind::Warning, caption());
        return;
    }
    empresa_ = int(Q_MDFe->fieldByName("CODIGO_EMPRESA").asInteger());
    mostraAba(TabSheetMDFe);
    btnEncerra->setVisible(true);
    btnObservacaoMDFe->setVisible(true);
    LblDanfeDacte->setCaption("DAMDFE");
    carregarMotivosContingencia(
        escalar("SELECT EDOC_MOTIVOS_CONTINGENCIA FROM KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                {{"E", empresa_}})
            .toString());
    carregarModosMDFe();
    atualizarStatusComponenteMDFe();
    fiscal::MDFeComponent& mdfe = componenteMDFe();
    GroupBoxMotivoContingencia->setVisible(mdfe.ModoOperacao != fiscal::Modo::moNormal);
    lblAmbiente->setCaption(mdfe.Ambiente() == 0 ? "Produção" : "Homologação");
    VerificaVencimentoCertificado("mdfe");
    showModal();
}

QList<double> TF_eDoc_Nativo::selecionarMDFe() {
    mdfes_ = Q_MDFe->active() ? marcadas(*Q_MDFe, "ID_MDFE") : QList<double>();
    LimpaClausulaIn(1);
    for (double id : mdfes_) InsereClausulaIn(1, id);
    return mdfes_;
}

// After an action the list is read again with the acted-on manifests marked.
void TF_eDoc_Nativo::reselecionarMDFe(const QList<double>& ids) {
    try {
        Q_MDFe->close();
        Q_MDFe->open();
        QList<double> todas;
        for (Q_MDFe->first(); !Q_MDFe->eof(); Q_MDFe->next()) todas << Q_MDFe->fieldByName("ID_MDFE").asFloat();
        for (double id : todas) marcarLinha(*Q_MDFe, "ID_MDFE", id, ids.contains(id) ? 1 : 0);
        Q_MDFe->first();
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::black);
    }
}

bool TF_eDoc_Nativo::validarSelecaoMDFe(QChar operacao) {
    const QList<double> ids = selecionarMDFe();
    bool valido = true;
    auto recusa = [&](const QString& texto) {
        ui::showMessage(texto, ui::MessageKind::Warning, caption());
        valido = false;
    };
    if (ids.isEmpty()) recusa("Atenção! Selecione um MDFe para prosseguir! ");
    const QString esperada = operacao == 'E' ? "D" : "P";
    const int fora = escalar("SELECT COUNT(*) FROM KORVA_FIS.MDFE WHERE SITUACAO <> :S AND ID_MDFE IN "
                             "(SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
                             {{"S", esperada}})
                         .toInt();
    if (fora > 0)
        recusa(operacao == 'E'
                   ? "Atenção! Somente é permitido enviar MDFe em Digitação!\rUtilize o botão resolver caso "
                     "tenha MDFe em Processamento."
                   : "Atenção! Somente é permitido resolver MDFe em Processamento!\rUtilize o botão enviar "
                     "caso tenha MDFe em Digitação.");
    if (operacao == 'E' && lerFormaEmissaoMDFe().codigo == 2 &&
        lerFormaEmissaoMDFe().MotivoContingencia.trimmed().isEmpty())
        recusa("Atenção! Informe o motivo da Contingência para prosseguir! ");
    return valido;
}

void TF_eDoc_Nativo::enviarMDFeSelecionados() {
    const QList<double> ids = selecionarMDFe();
    // A manifest whose load still holds notes that are not authorised, cancelled or in contingency.
    for (double id : ids) {
        db::Query q;
        q.setSql(
            "SELECT M.NUMERO_DOCUMENTO FROM KORVA_FIS.MDFE M, KORVA_MAT.NOTA_SAIDA NS, KORVA_NFE.NOTA_FISCAL N\n"
            " WHERE M.ID_MDFE = :ID AND NS.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO\n"
            "   AND N.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL AND N.SITUACAO NOT IN ('A', 'T', 'C')\n"
            "   AND NOT (N.SITUACAO = 'D' AND N.FORMA_EMISSAO = 2)\n"
            " ORDER BY M.NUMERO_DOCUMENTO, N.NUMERO_DOCUMENTO");
        q.paramByName("ID").setAsFloat(id);
        q.open();
        if (!q.isEmpty()) {
            ui::showMessage("Atenção! Não foi possível transmitir MDFe: Documento " +
                                q.fieldByName("NUMERO_DOCUMENTO").asString() +
                                "\nPossui nota(s) em que a situação não está Autorizada, Cancelada ou "
                                "Contingência.",
                            ui::MessageKind::Warning, caption());
            return;
        }
    }
    if (!validarSelecaoMDFe('E')) return;
    RichEditLog->clear();
    habilitarBotoes(false, false);
    try {
        enviarLoteMDFe(ids);
        exibirLog({}, Qt::black);
        gerenciaReenvioEmailsMDFe(ids, true);
        reselecionarMDFe(ids);
    } catch (const std::exception& e) {
        reselecionarMDFe(ids);
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitarBotoes(true, false);
}

TRetornoManager TF_eDoc_Nativo::enviarLoteMDFe(const QList<double>& ids) {
    using namespace edoc::manager;
    TRetornoManager retorno;
    exibirLog("Montando lote de envio MDFe...", Qt::black);
    const double lote = ProximoSequencial("KORVA_FIS.SQ_MDFE_NUMERO_LOTE");
    const TFormaEmissao forma = lerFormaEmissaoMDFe();
    ContextoNFe contexto;
    contexto.ambiente = lblAmbiente->caption();
    contexto.log = [this](const QString& t, CorLog c) {
        exibirLog(t, c == CorLog::Erro ? QColor(Qt::red) : c == CorLog::Sucesso ? QColor(Qt::darkGreen) : QColor(Qt::black));
    };
    fiscal::MDFeComponent& componente = componenteMDFe();
    componente.ModoOperacao = forma.codigo == 2 ? fiscal::Modo::moContingencia : fiscal::Modo::moNormal;
    for (double id : ids) {
        const QString numero =
            escalar("SELECT NUMERO_DOCUMENTO FROM KORVA_FIS.MDFE WHERE ID_MDFE = :ID", {{"ID", id}}).toString();
        try {
            executa(
                "UPDATE KORVA_FIS.MDFE SET FORMA_EMISSAO = :F,\n"
                "       CONTINGENCIA_DATA = CASE WHEN :F = 2 THEN SYSDATE END,\n"
                "       CONTINGENCIA_JUSTIFICATIVA = CASE WHEN :F = 2 THEN :J END WHERE ID_MDFE = :ID",
                {{"F", forma.codigo}, {"J", forma.MotivoContingencia}, {"ID", id}});
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string("Problemas ao setar a forma de Emissão do MDFe! ") + e.what());
        }
        setarMDFeEmProcessamento(id);
        edoc::manager::TMDFe doc;
        doc.id_mdfe = int(id);
        GeradorMDFe(contexto).gerarTX2MDFe(doc, lote);
        exibirLog("MDFe " + numero + " adicionado ao lote.", Qt::black);
        exibirLog("Enviando Lote...aguardando retorno da SEFAZ", Qt::black);
        // The road modal's layout version is the one the component's schema speaks, whatever the
        // process version the manifest row carries.
        QStringList texto{"Formato=tx2"};
        for (const QString& linha : doc.MDFe)
            texto << (linha.startsWith("versaoModal_42=", Qt::CaseInsensitive) ? QString("versaoModal_42=3.00") : linha);
        const QString resposta =
            componente.EnviarMDFeSincrono(componente.AssinarMDFe(componente.ConverterTx2ParaXml(texto.join("\r\n"))));
        validaException(resposta);
        TRetornoManager lido = lerRetornoRecibo(resposta);
        if (lido.chaveAcesso.isEmpty()) lido.chaveAcesso = doc.chave_acesso;
        const QString xml =
            lerArquivo(QDir(componente.DiretorioXmlDestinatario).filePath(doc.chave_acesso + "-mdfe.xml"));
        if (!xml.isEmpty()) {
            try {
                executa("UPDATE KORVA_FIS.MDFE SET ARQUIVO_MDFE = :X WHERE ID_MDFE = :ID", {{"X", xml}, {"ID", id}});
            } catch (const std::exception& e) {
                throw std::runtime_error(std::string("Problemas ao setar o XML no MDFe!\n") + e.what());
            }
        }
        TRetornoManager r = tratarRetornoNFe(id, lido, forma.descricao);
        r.numero_documento = numero;
        tratarSituacaoRetornoMDFe(r, false);
        registrarLogRetornoMDFe(r, forma.descricao);
        retorno = r;
    }
    return retorno;
}

void TF_eDoc_Nativo::tratarSituacaoRetornoMDFe(const TRetornoManager& r, bool digitacao) {
    const QVariant id = r.id_documento;
    if (r.situacao == "E") {
        setterMDFe("Problemas ao setar a MDFe para Encerrada",
                   "UPDATE KORVA_FIS.MDFE SET SITUACAO = 'E', PROTOCOLO_ENCERRAMENTO = :P, USUARIO_ENCERRAMENTO = USER,\n"
                   "       DATA_ENCERRAMENTO = TO_DATE(:D, 'dd/MM/YYYY HH24:MI:ss') WHERE ID_MDFE = :ID",
                   {{"P", r.protocoloEncerramento}, {"D", dataResposta(r.dataEncerramento)}, {"ID", id}});
    } else if (r.situacao == "A") {
        setterMDFe("Problemas ao setar a MDFe para Autorizada",
                   "UPDATE KORVA_FIS.MDFE SET SITUACAO = 'A', NUMERO_PROTOCOLO = :P, CHAVE_ACESSO = NVL(:C, CHAVE_ACESSO),\n"
                   "       DATA_AUTORIZACAO = TO_DATE(:D, 'dd/MM/YYYY HH24:MI:ss') WHERE ID_MDFE = :ID",
                   {{"P", r.protocolo}, {"C", r.chaveAcesso.isEmpty() ? QVariant() : QVariant(r.chaveAcesso)},
                    {"D", dataResposta(r.dataAutorizacao)}, {"ID", id}});
    } else if (r.situacao == "G") {
        setterMDFe("Problemas ao setar a MDFe em digitação", "UPDATE KORVA_FIS.MDFE SET SITUACAO = 'G' WHERE ID_MDFE = :ID",
                   {{"ID", id}}, true);
    } else if (r.situacao == "C") {
        const QString xml = r.XML ? r.XML->join('\n') : QString();
        setterMDFe("Problemas ao setar a MDFe Cancelado",
                   "UPDATE KORVA_FIS.MDFE SET SITUACAO = 'C', USUARIO_CANCELAMENTO = USER,\n"
                   "       NUMERO_PROTOCOLO_CANCELAMENTO = NVL(:P, NUMERO_PROTOCOLO_CANCELAMENTO),\n"
                   "       XML_CANCELAMENTO = NVL(:X, XML_CANCELAMENTO),\n"
                   "       DATA_CANCELAMENTO = TO_DATE(:D, 'DD/MM/YYYY HH24:MI:SS') WHERE ID_MDFE = :ID",
                   {{"P", r.protocoloCancelamento.isEmpty() ? QVariant() : QVariant(r.protocoloCancelamento)},
                    {"X", xml.trimmed().isEmpty() ? QVariant() : QVariant(xml)},
                    {"D", dataResposta(r.dataCancelamento)}, {"ID", id}},
                   true);
    } else if (r.situacao == "P") {
        setarMDFeEmProcessamento(r.id_documento);
    } else if (r.situacao == "D" && digitacao) {
        setterMDFe("Problemas ao setar a MDFe em digitação",
                   "UPDATE KORVA_FIS.MDFE SET SITUACAO = 'D', FORMA_EMISSAO = 1 WHERE ID_MDFE = :ID", {{"ID", id}});
    }
}

void TF_eDoc_Nativo::registrarLogRetornoMDFe(const TRetornoManager& r, const QString& modo) {
    const QString inicio = "MDFe: " + r.numero_documento + " : Resultado: ";
    const QString completo = inicio + r.codigoRetorno.trimmed() + "  " + r.descricaoRetorno;
    if ((r.situacao == "P" && modo.toUpper() == "CONTINGENCIA") || r.situacao == "C")
        exibirLog(inicio + r.descricaoRetorno, Qt::darkGreen);
    else if (r.situacao == "P" || r.situacao == "D" || r.situacao == "G")
        exibirLog(completo, Qt::red);
    else if (r.situacao == "A" || r.situacao == "E")
        exibirLog(completo, Qt::darkGreen);
    else
        exibirLog(completo, Qt::black);
}

void TF_eDoc_Nativo::resolverMDFeSelecionados() {
    RichEditLog->clear();
    if (lerFormaEmissaoMDFe().codigo != 1) {
        ui::showMessage("Atenção! Somente é possível utilizar o Resolve no modo Normal!", ui::MessageKind::Warning,
                        caption());
        return;
    }
    if (!validarSelecaoMDFe('R')) return;
    const QList<double> ids = mdfes_;
    for (double id : ids) {
        resolverMDFe(id, escalar("SELECT CHAVE_ACESSO FROM KORVA_FIS.MDFE WHERE ID_MDFE = :ID", {{"ID", id}})
                             .toString());
        exibirLog({}, Qt::black);
    }
    reselecionarMDFe(ids);
}

TRetornoManager TF_eDoc_Nativo::resolverMDFe(double idMdfe, const QString& chave) {
    TRetornoManager r;
    try {
        exibirLog("Consultando MDFe ...", Qt::black);
        // The answer as read, interpreted once: the letter comes from its return code.
        const TRetornoManager lido =
            lerConsultaBruta(componenteMDFe().ConsultarMDFe(chave), chave, "chMDFe");
        r = converterRetornoSefaz(lido, idMdfe);
        const QString s = r.situacao.toUpper();
        if (s == "P" || s.isEmpty() || s == "REGISTRADA" || s == "ENVIADA" || s == "REJEITADA") {
            exibirLog("Setando parâmetros ...", Qt::black);
            exibirLog("Resolvendo MDFe...", Qt::black);
            r = tratarRetornoNFe(idMdfe, lido, {});
        }
        exibirLog("Processando retorno...", Qt::black);
        r.numero_documento =
            escalar("SELECT NUMERO_DOCUMENTO FROM KORVA_FIS.MDFE WHERE ID_MDFE = :ID", {{"ID", idMdfe}}).toString();
        tratarSituacaoRetornoMDFe(r, true);
        registrarLogRetornoMDFe(r, {});
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    return r;
}

TRetornoManager TF_eDoc_Nativo::consultarMDFe(const QString& chave, double idMdfe) {
    return lerConsultaDocumento(componenteMDFe().ConsultarMDFe(chave), chave, "chMDFe", idMdfe);
}

bool TF_eDoc_Nativo::validarSelecaoCancelamentoMDFe() {
    const QList<double> ids = selecionarMDFe();
    QStringList fora;
    for (double id : ids) {
        db::Query q;
        q.setSql("SELECT NUMERO_DOCUMENTO, SITUACAO FROM KORVA_FIS.MDFE WHERE ID_MDFE = :ID");
        q.paramByName("ID").setAsFloat(id);
        q.open();
        const QString s = q.fieldByName("SITUACAO").asString();
        if (s != "A" && s != "E") fora << q.fieldByName("NUMERO_DOCUMENTO").asString();
    }
    QString aviso;
    if (!fora.isEmpty())
        aviso = "Não é permitido o cancelamento da(s) MDFe(s) " + fora.join(",") +
                " pois somente é permitido o cancelamento de MDFe Autorizadas! ";
    else if (ids.isEmpty())
        aviso = "Atenção! Selecione uma MDFe para prosseguir! ";
    if (aviso.isEmpty()) return true;
    ui::showMessage(aviso, ui::MessageKind::Warning, caption());
    return false;
}

void TF_eDoc_Nativo::cancelarMDFe(double idMdfe, const QString& justificativaInformada) {
    db::Query q;
    q.setSql("SELECT M.SITUACAO, M.CHAVE_ACESSO, M.NUMERO_PROTOCOLO PROTOCOLO, M.NUMERO_DOCUMENTO, V.FUSO_HORARIO FUSO\n"
             "  FROM KORVA_FIS.MDFE M, KORVA_FIS.V_MDFE V WHERE V.ID_MDFE = M.ID_MDFE AND M.ID_MDFE = :ID");
    q.paramByName("ID").setAsFloat(idMdfe);
    q.open();
    if (q.isEmpty()) return;
    if (q.fieldByName("SITUACAO").asString() != "A") {
        ui::showMessage("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!",
                        ui::MessageKind::Warning, caption());
        return;
    }
    QString justificativa = justificativaInformada.trimmed();
    if (justificativa.isEmpty()) justificativa = "Erro na Digitação do Manifesto de Documentos Fiscais";
    setarMDFeEmProcessamento(idMdfe);
    const QString chave = q.fieldByName("CHAVE_ACESSO").asString();
    const QDateTime agora = DataHoraServidor();
    db::Database& base = *db::defaultDatabase();
    exibirLog("Configurando Cancelamento...", Qt::black);
    if (!base.inTransaction()) base.startTransaction();
    try {
        exibirLog("Carregando dados Cancelamento...", Qt::black);
        exibirLog("Recebendo Retorno...", Qt::black);
        fiscal::MDFeComponent& mdfe = componenteMDFe();
        const QString fuso = q.fieldByName("FUSO").asString();
        const QString resposta = mdfe.CancelarMDFe(chave, q.fieldByName("PROTOCOLO").asString(), fuso, "1",
                                                   formatarDataHoraEvento(fuso, agora), justificativa);
        validaException(resposta);
        TRetornoManager r = lerRetornoEvento(resposta);
        const QString codigo = r.codigoRetorno.isEmpty() ? r.situacao : r.codigoRetorno;
        const QString texto = r.descricaoRetorno.isEmpty() ? r.descricaoSituacao : r.descricaoRetorno;
        if (codigo != "135") throw std::runtime_error((codigo + " - " + texto).toStdString());
        const QString xml = lerArquivo(QDir(mdfe.DiretorioXmlDestinatario).filePath(chave + "-caneve.xml"));
        base.connection().execute(
            "UPDATE KORVA_FIS.MDFE SET NUMERO_PROTOCOLO_CANCELAMENTO = :P, JUSTIFICATIVA_CANCELAMENTO = :J,\n"
            "       USUARIO_CANCELAMENTO = TRIM(USER), SITUACAO = 'C', XML_CANCELAMENTO = :X,\n"
            "       DATA_CANCELAMENTO = NVL(TO_DATE(:D, 'DD/MM/YYYY HH24:MI:SS'), :AGORA) WHERE ID_MDFE = :ID",
            {{"P", r.protocolo.isEmpty() ? r.protocoloCancelamento : r.protocolo}, {"J", justificativa},
             {"D", dataResposta(r.dataCancelamento)}, {"AGORA", agora}, {"X", xml.isEmpty() ? resposta : xml},
             {"ID", idMdfe}});
        exibirLog({}, Qt::darkGreen);
        exibirLog("MDFe: " + q.fieldByName("NUMERO_DOCUMENTO").asString() + " : Resultado: " + codigo + "  " + texto,
                  Qt::darkGreen);
        base.commit();
    } catch (const std::exception& e) {
        if (base.inTransaction()) base.rollback();
        // The manifest stays in processing: the resolve reads it back from the authority's record.
        throw std::runtime_error(e.what());
    }
}

void TF_eDoc_Nativo::encerrarFacade() {
    if (!abaMDFeVisivel()) return;
    if (ui::ask("Deseja realmente Encerrar esta(s) MDFe(s)?", ui::Buttons::YesNo, ui::mrNone, caption()) !=
        ui::mrYes)
        return;
    RichEditLog->clear();
    habilitarBotoes(false, false);
    const QList<double> ids = selecionarMDFe();
    try {
        for (double id : ids) encerrarMDFe(id);
        reselecionarMDFe(ids);
    } catch (const std::exception& e) {
        reselecionarMDFe(ids);
        exibirLog({}, Qt::red);
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitarBotoes(true, false);
}

void TF_eDoc_Nativo::encerrarMDFe(double idMdfe) {
    db::Query q;
    q.setSql("SELECT M.SITUACAO, M.CHAVE_ACESSO, M.NUMERO_PROTOCOLO, V.FUSO_HORARIO, V.EMIT_COD_MUN,\n"
             "       TO_CHAR(NVL(M.DATA_ENCERRAMENTO, SYSDATE), 'YYYY-MM-DD') DATA_ENCERRAMENTO_MDFE\n"
             "  FROM KORVA_FIS.MDFE M, KORVA_FIS.V_MDFE V WHERE V.ID_MDFE = M.ID_MDFE AND M.ID_MDFE = :ID");
    q.paramByName("ID").setAsFloat(idMdfe);
    q.open();
    if (q.isEmpty()) return;
    if (q.fieldByName("SITUACAO").asString() != "A") {
        ui::showMessage("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!",
                        ui::MessageKind::Warning, caption());
        return;
    }
    const QString chave = q.fieldByName("CHAVE_ACESSO").asString();
    const QString fuso = q.fieldByName("FUSO_HORARIO").asString();
    db::Database& base = *db::defaultDatabase();
    exibirLog("Configurando Encerramento...", Qt::black);
    if (!base.inTransaction()) base.startTransaction();
    try {
        exibirLog("Carregando dados Encerramento...", Qt::black);
        exibirLog("Recebendo Retorno...", Qt::black);
        // The closing takes place in the emitter's municipality; its state's code opens the access key.
        const QString resposta = componenteMDFe().EncerrarMDFe(
            chave, q.fieldByName("NUMERO_PROTOCOLO").asString(), {}, fuso, q.fieldByName("EMIT_COD_MUN").asString(),
            chave.left(2), q.fieldByName("DATA_ENCERRAMENTO_MDFE").asString(), "1",
            formatarDataHoraEvento(fuso, DataHoraServidor()));
        validaException(resposta);
        exibirLog("Processando retorno...", Qt::black);
        base.commit();
        TRetornoManager r = consultarMDFe(chave, idMdfe);
        r.numero_documento =
            escalar("SELECT NUMERO_DOCUMENTO FROM KORVA_FIS.MDFE WHERE ID_MDFE = :ID", {{"ID", idMdfe}}).toString();
        if (r.situacao == "E") {
            if (r.protocoloEncerramento.isEmpty())
                r.protocoloEncerramento = extrairTag(resposta, "<nProt", "</nProt");
            tratarSituacaoRetornoMDFe(r, false);
        }
        registrarLogRetornoMDFe(r, {});
    } catch (const std::exception& e) {
        ui::showMessage("Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem destacada em vermelho no "
                        "campo \"Progresso\" !",
                        ui::MessageKind::Error, caption());
        if (base.inTransaction()) base.rollback();
        throw std::runtime_error(e.what());
    }
}

namespace {

QString xmlMDFe(double id) {
    return escalar("SELECT ARQUIVO_MDFE FROM KORVA_FIS.MDFE WHERE ID_MDFE = :ID", {{"ID", id}}).toString();
}

}  // namespace

void TF_eDoc_Nativo::previewMDFe() {
    habilitarBotoes(false, false);
    const QList<double> ids = selecionarMDFe();
    if (ids.isEmpty()) {
        ui::showMessage("Nenhum Documento Selecionado para ser Impresso!", ui::MessageKind::Warning, caption());
        habilitarBotoes(true, false);
        return;
    }
    static QTemporaryDir pasta;  // private to this user, removed at exit
    QStringList pdfs, naoImpressos;
    for (double id : ids) {
        db::Query q;
        q.setSql("SELECT NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, CHAVE_ACESSO, ARQUIVO_MDFE FROM KORVA_FIS.MDFE "
                 "WHERE ID_MDFE = :ID");
        q.paramByName("ID").setAsFloat(id);
        q.open();
        const QString situacao = q.fieldByName("SITUACAO").asString();
        // Only a manifest the authority holds (or one issued in contingency) has a DAMDFE.
        if (!QStringList{"E", "A", "C"}.contains(situacao) && q.fieldByName("FORMA_EMISSAO").asInteger() == 1) {
            naoImpressos << q.fieldByName("NUMERO_DOCUMENTO").asString();
            continue;
        }
        const QString chave = q.fieldByName("CHAVE_ACESSO").asString();
        QString xml = q.fieldByName("ARQUIVO_MDFE").asString();
        if (xml.trimmed().isEmpty()) {
            // The authorised XML the component kept, stored on the manifest first.
            xml = lerArquivo(QDir(componenteMDFe().DiretorioXmlDestinatario).filePath(chave + "-mdfe.xml"));
            if (!xml.isEmpty()) executa("UPDATE KORVA_FIS.MDFE SET ARQUIVO_MDFE = :X WHERE ID_MDFE = :ID", {{"X", xml}, {"ID", id}});
        }
        try {
            pdfs << componenteMDFe().ExportarMDFe(xml, {}, QDir(pasta.path()).filePath(chave + ".pdf"));
        } catch (const std::exception& e) {
            exibirLog("MDFe " + q.fieldByName("NUMERO_DOCUMENTO").asString() + ": " + QString::fromUtf8(e.what()),
                      Qt::red);
        }
    }
    const QString aviso = "Os Documentos " + naoImpressos.join(", ") +
                          " não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!";
    if (pdfs.isEmpty() && !naoImpressos.isEmpty())
        ui::showMessage(aviso, ui::MessageKind::Warning, caption());
    else if (!naoImpressos.isEmpty())
        ui::showMessage(aviso + "\nOS outros Documentos Selecionados foram impressos!", ui::MessageKind::Warning,
                        caption());
    if (!pdfs.isEmpty()) {
        try {
            AbreArquivo(UnePDFs(pdfs, QDir(pasta.path()).filePath(
                                          "MDFe" + db::serverNow().toString("ddMMyyyyhhmmss") + ".pdf")));
        } catch (const std::exception& e) {
            exibirLog(QString::fromUtf8(e.what()), Qt::red);
        }
    }
    habilitarBotoes(true, false);
}

void TF_eDoc_Nativo::imprimirMDFe() {
    for (double id : selecionarMDFe()) {
        const QString xml = xmlMDFe(id);
        if (xml.trimmed().isEmpty()) {
            exibirLog(QString("MDFe %1 sem XML autorizado: DAMDFE não impresso.").arg(qint64(id)), Qt::red);
            continue;
        }
        try {
            componenteMDFe().ImprimirMDFe(xml, {}, impressora);
            exibirLog(QString("DAMDFE do MDFe %1 impresso.").arg(qint64(id)), Qt::black);
        } catch (const std::exception& e) {
            exibirLog(QString::fromUtf8(e.what()), Qt::red);
        }
    }
}

bool TF_eDoc_Nativo::verificarVinculoMDFe(double idCte, double idNota, QString* descricao) {
    db::Query q;
    q.setSql("SELECT M.ID_MDFE, M.SITUACAO, SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(M.SITUACAO), 1, 100) DESCRICAO_SITUACAO\n"
             "  FROM KORVA_FIS.MDFE M, KORVA_FIS.MDFE_DOCUMENTO D\n"
             " WHERE D.ID_MDFE = M.ID_MDFE\n"
             "   AND ((:CTE = 0 AND D.ID_NOTA_FISCAL = :NOTA) OR (:NOTA = 0 AND D.ID_CTE = :CTE))\n"
             " ORDER BY M.ID_MDFE DESC");
    q.paramByName("CTE").setAsFloat(idCte);
    q.paramByName("NOTA").setAsFloat(idNota);
    q.open();
    if (q.isEmpty()) return false;
    if (descricao) *descricao = q.fieldByName("DESCRICAO_SITUACAO").asString();
    const QString s = q.fieldByName("SITUACAO").asString();
    return s != "D" && s != "C";
}

bool TF_eDoc_Nativo::possuiTituloRecebidoCTe(double idCte) {
    return escalar("SELECT COUNT(*) FROM KORVA_FIS.CTE_TITULO_RECEBER T WHERE T.ID_CTE = :ID\n"
                   "   AND KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(T.SEQUENCIAL_TITULO_RECEBER) > 0",
                   {{"ID", idCte}})
               .toInt() > 0;
}

// A driver (an employee's entity) added to each selected authorised manifest: the inclusion event goes
// through the document manager of the manifest's company, then the driver joins the manifest's drivers.
void TF_eDoc_Nativo::inserirCondutorMDFe(const QVariant& codigoFuncionario) {
    if (codigoFuncionario.isNull()) return;
    db::Query condutor;
    condutor.setSql("SELECT E.ID_ENTIDADE, KORVA.SO_NUMERO(E.CPF_CNPJ) CPF_CNPJ, E.NOME\n"
                    "  FROM KORVA_RH.FUNCIONARIO F, KORVA_VEN.ENTIDADE E\n"
                    " WHERE F.ID_FUNCIONARIO = :CODIGO AND E.ID_ENTIDADE = F.ID_ENTIDADE");
    condutor.paramByName("CODIGO").setValue(codigoFuncionario);
    condutor.open();
    exibirLog("Configurando a Inserção do Condutor...", Qt::black);
    if (condutor.isEmpty()) {
        exibirLog("Condutor " + codigoFuncionario.toString() + "não localizado...", Qt::red);
        return;
    }
    db::Database& base = *db::defaultDatabase();
    for (double id : selecionarMDFe()) {
        db::Query q;
        q.setSql("SELECT M.SITUACAO, M.CHAVE_ACESSO, M.NUMERO_PROTOCOLO, M.CODIGO_EMPRESA, V.FUSO_HORARIO, V.EMIT_CNPJ\n"
                 "  FROM KORVA_FIS.MDFE M, KORVA_FIS.V_MDFE V WHERE V.ID_MDFE = M.ID_MDFE AND M.ID_MDFE = :ID");
        q.paramByName("ID").setAsFloat(id);
        q.open();
        if (q.fieldByName("SITUACAO").asString() != "A") {
            ui::showMessage("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação "
                            "\"Autorizada\"!",
                            ui::MessageKind::Warning, caption());
            RichEditLog->clear();
            return;
        }
        exibirLog("Configurando a Inserção do Condutor...", Qt::black);
        if (!base.inTransaction()) base.startTransaction();
        try {
            edoc::manager::ClienteManager manager;
            manager.configurar(edoc::manager::ClienteManager::lerParametros(q.fieldByName("CODIGO_EMPRESA").value()),
                               q.fieldByName("EMIT_CNPJ").value());
            exibirLog("Carregando dados Condutor...", Qt::black);
            exibirLog("Recebendo Retorno...", Qt::black);
            // Every value goes encoded: a driver's name may hold "&" or "=".
            const QString resposta = manager.postCampos(
                "mdfe/inccond",
                {{"ChaveNota", q.fieldByName("CHAVE_ACESSO").asString()},
                 {"DHEvento", formatarDataHoraEvento(q.fieldByName("FUSO_HORARIO").asString(), DataHoraServidor())},
                 {"NumProtocolo", q.fieldByName("NUMERO_PROTOCOLO").asString()},
                 {"SequenciaEvento", "1"},
                 {"Documento", "ICO"},
                 {"NomeCondutor", condutor.fieldByName("NOME").asString()},
                 {"CPFCondutor", condutor.fieldByName("CPF_CNPJ").asString()}});
            if (resposta.toUpper().contains("EXCEPTION"))
                throw std::runtime_error(("Inclusão de condutor recusada: " + resposta).toStdString());
            base.connection().execute(
                "INSERT INTO KORVA_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, ID_ENTIDADE, NOME, CPF)\n"
                "VALUES (KORVA_FIS.SQ_MDFE_MOTORISTA.NEXTVAL, :ID, :ENTIDADE, :NOME, :CPF)",
                {{"ID", id}, {"ENTIDADE", condutor.fieldByName("ID_ENTIDADE").value()},
                 {"NOME", condutor.fieldByName("NOME").asString()}, {"CPF", condutor.fieldByName("CPF_CNPJ").asString()}});
            base.commit();
        } catch (const std::exception& e) {
            if (base.inTransaction()) base.rollback();
            ui::showMessage("Ocorreu um erro durante a Inserção do Condutor da MDFe.\rVerifique a mensagem destacada em "
                            "vermelho no campo \"Progresso\" !",
                            ui::MessageKind::Error, caption());
            exibirLog(QString::fromUtf8(e.what()), Qt::red);
            return;
        }
    }
}

// The stored XML of each selected authorised, closed or cancelled manifest, written to the folder under its
// key; the others refused by number.
void TF_eDoc_Nativo::exportarXmlMDFe(const QString& pasta) {
    const QList<double> ids = selecionarMDFe();
    QStringList fora;
    for (double id : ids) {
        const QString s =
            escalar("SELECT SITUACAO FROM KORVA_FIS.MDFE WHERE ID_MDFE = :ID", {{"ID", id}}).toString();
        if (s != "A" && s != "E" && s != "C")
            fora << escalar("SELECT NUMERO_DOCUMENTO FROM KORVA_FIS.MDFE WHERE ID_MDFE = :ID", {{"ID", id}}).toString();
    }
    if (!fora.isEmpty() || ids.isEmpty()) {
        ui::showMessage(ids.isEmpty() ? QString("Atenção! Selecione uma MDFe para prosseguir! ")
                                      : "A(s) MDFe(s) " + fora.join(",") +
                                            " selecionada(s) não podem ser exportadas! Somente é permitido exportar XML "
                                            "de MDFe Autorizadas, Encerradas ou Canceladas! ",
                        ui::MessageKind::Warning, caption());
        return;
    }
    try {
        for (double id : ids)
            exportarXmlDocumento(
                escalar("SELECT CHAVE_ACESSO FROM KORVA_FIS.MDFE WHERE ID_MDFE = :ID", {{"ID", id}}).toString() + "-mdfe",
                pasta, xmlMDFe(id));
        exibirLog({}, Qt::darkGreen);
        exibirLog("Xml gerado com Sucesso no caminho: " + pasta, Qt::darkGreen);
    } catch (const std::exception& e) {
        exibirLog({}, Qt::red);
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}
