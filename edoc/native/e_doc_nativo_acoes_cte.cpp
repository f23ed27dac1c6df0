// CT-e actions of the component console: the service status of the CT-e component, the cancellation of
// an authorised CT-e at the authority, and its DACTE previewed or printed.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "edoc/control/controle_tipo_documento.h"
#include "edoc/control/retorno_sefaz.h"
#include "edoc/manager/envio_cte.h"
#include "edoc/manager/visualizacao_documentos.h"
#include "edoc/native/dacte_conferencia.h"
#include "edoc/native/e_doc_nativo.h"
#include "framework/preview.h"
#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/fiscal/cte_component.h"
#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"

void TF_eDoc_Nativo::atualizarStatusComponenteCTe() {
    fiscal::CTeComponent& cte = componenteCTe();
    const fiscal::Modo lembrado = cte.ModoOperacao;
    auto consulta = [&](ui::Label* rotulo) {
        try {
            const TRetornoManager r = lerRetornoStatusServico(cte.StatusDoServico());
            rotulo->setCaption(r.situacao == "107" ? QString("Serviço em operação") : r.descricaoSituacao);
        } catch (const std::exception&) {
            rotulo->setCaption("Não foi possível verificar o status do serviço");
        }
    };
    cte.ModoOperacao = fiscal::Modo::moNormal;
    consulta(lblSefaz);
    const QString uf = cte.UF.toUpper();
    if (ufsSvcSpCTe().contains(uf) || ufsSvcRsCTe().contains(uf)) {
        cte.ModoOperacao = ufsSvcSpCTe().contains(uf) ? fiscal::Modo::moSVCSP : fiscal::Modo::moSVCRS;
        consulta(lblScan);
    } else {
        lblScan->setCaption("UF não possui servidor de SCAN");
    }
    cte.ModoOperacao = lembrado;
}

bool TF_eDoc_Nativo::verificaSelecaoCancelamentoCTe(db::Query& selecao) {
    QStringList foraDeA;
    int quantidade = 0;
    bool scan = false;
    for (selecao.first(); !selecao.eof(); selecao.next()) {
        ++quantidade;
        if (selecao.fieldByName("SITUACAO").asString() != "A")
            foraDeA << selecao.fieldByName("NUMERO_DOCUMENTO").asString();
        scan = scan || selecao.fieldByName("FORMA_EMISSAO").asInteger() == 3;
    }
    selecao.first();
    QString aviso;
    if (!foraDeA.isEmpty())
        aviso = "Não é permitido o cancelamento da(s) CTe(s) " + foraDeA.join(", ") +
                " pois somente é permitido o cancelamento de CTe Autorizadas! ";
    else if (quantidade == 0)
        aviso = "Atenção! Selecione uma CTe para prosseguir! ";
    else if (scan && lerFormaEmissaoCTe().codigo != 3)
        aviso =
            "Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe selecionada "
            "transmitida em Contigência SCAN ";
    if (aviso.isEmpty()) return true;
    ui::showMessage(aviso, ui::MessageKind::Warning, caption());
    return false;
}

void TF_eDoc_Nativo::cancelarCTe(double idCte, const QString& justificativaInformada) {
    db::Query q;
    q.setSql(
        "SELECT C.SITUACAO, C.CHAVE_ACESSO, C.NUMERO_PROTOCOLO PROTOCOLO, C.NUMERO_DOCUMENTO, "
        "       NVL(C.DOCUMENTO_EMITIDO_FORA_SISTEMA, 0) FORA_SISTEMA\n"
        "  FROM KORVA_FIS.CTE C WHERE C.ID_CTE = :ID");
    q.paramByName("ID").setAsFloat(idCte);
    q.open();
    if (q.isEmpty()) return;
    if (q.fieldByName("SITUACAO").asString() != "A") {
        ui::showMessage("Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!",
                        ui::MessageKind::Warning, caption());
        return;
    }
    QString situacaoMDFe;
    if (verificarVinculoMDFe(idCte, 0, &situacaoMDFe)) {
        ui::showMessage("Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a situação \"" +
                            situacaoMDFe + "\"!",
                        ui::MessageKind::Warning, caption());
        return;
    }
    if (possuiTituloRecebidoCTe(idCte)) {
        ui::showMessage("Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado. Por favor cancele a "
                        "baixa do Titulo se quiser continuar o Cancelamento!\"",
                        ui::MessageKind::Warning, caption());
        return;
    }
    QString justificativa = justificativaInformada.trimmed();
    if (justificativa.isEmpty()) justificativa = "Erro na Digitação do Conhecimento de Transporte";
    const QString chave = q.fieldByName("CHAVE_ACESSO").asString();
    const QDateTime agora = DataHoraServidor();
    const QString data = agora.toString("dd/MM/yyyy HH:mm:ss");
    edoc::manager::cte::setarSituacaoCTeProcessamento(int(idCte));
    db::Database& base = *db::defaultDatabase();
    db::Connection& c = base.connection();
    QString resposta;
    exibirLog("Configurando Cancelamento...", Qt::black);
    base.startTransaction();
    try {
        c.execute(
            "BEGIN KORVA.PKG_KORVA.SET_USUARIO(USER);\n"
            "  KORVA_FIS.PKG_CTE.CANCELAR_CTE(:ID, :DATA, 'C');\nEND;",
            {{"ID", idCte}, {"DATA", agora}});
        if (q.fieldByName("FORA_SISTEMA").asInteger() != 0) {
            // A CT-e issued outside the system has no event at the authority.
            base.commit();
            return;
        }
        exibirLog("Carregando dados Cancelamento...", Qt::black);
        exibirLog("Recebendo Retorno...", Qt::black);
        fiscal::CTeComponent& cte = componenteCTe();
        resposta = cte.CancelarCTEvento(chave, q.fieldByName("PROTOCOLO").asString(), justificativa,
                                        formatarDataHoraEvento(buscarFusoHorario(cte.UF), agora), "1");
        if (resposta.toUpper().contains("EXCEPTION")) throw std::runtime_error(resposta.toStdString());
        TRetornoManager r = lerRetornoEventoCTe(resposta);
        const QString texto = r.descricaoRetorno.isEmpty() ? r.descricaoSituacao : r.descricaoRetorno;
        if (r.situacao != "101" && r.situacao != "135") {
            base.rollback();
            exibirLog({}, Qt::red);
            exibirLog(r.situacao + " - " + texto, Qt::red);
            return;
        }
        validaRetornoCancelamentoCTe(r.protocolo, r.situacao, texto, justificativa, idCte, data);
        base.commit();
        // The registered event as the component filed it, else the authority's answer.
        QFile evento(QDir(cte.DiretorioXmlDestinatario).filePath(chave + "-caneve.xml"));
        const QString xml = evento.open(QIODevice::ReadOnly) ? QString::fromUtf8(evento.readAll()) : resposta;
        setarSituacaoCTeCancelado(idCte, "N", xml.split('\n'), data);
        exibirLog("CTe: " + q.fieldByName("NUMERO_DOCUMENTO").asString() + " : Resultado: " + r.situacao +
                      "  " + texto,
                  Qt::darkGreen);
    } catch (const std::exception& e) {
        if (base.inTransaction()) base.rollback();
        ui::showMessage(
            "Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em vermelho no "
            "campo "
            "\"Progresso\" !",
            ui::MessageKind::Error, caption());
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
        throw;
    }
}

namespace {

// The DACTE of a CT-e is made from its stored XML only when it was authorised, cancelled or sent in FS-DA.
bool temDacte(db::Query& selecao) {
    const QString s = selecao.fieldByName("SITUACAO").asString();
    return s == "A" || s == "C" || selecao.fieldByName("FORMA_EMISSAO").asInteger() == 5;
}

QString xmlCTe(double id) {
    db::Query q;
    q.setSql("SELECT ARQUIVO_CTE FROM KORVA_FIS.CTE WHERE ID_CTE = :ID");
    q.paramByName("ID").setAsFloat(id);
    q.open();
    return q.fieldByName("ARQUIVO_CTE").asString();
}

}  // namespace

// The DACTE of the authorised (or cancelled, or FS-DA) selected CT-e merged into one PDF and opened; the
// others shown in the conference report.
void TF_eDoc_Nativo::previewCTe() {
    db::Query& selecao = *selecionarCTe();
    if (selecao.isEmpty()) {
        ui::showMessage("Nenhum Documento Selecionado para ser Impresso!", ui::MessageKind::Warning,
                        caption());
        return;
    }
    static QTemporaryDir pasta;  // private to this user, removed at exit
    habilitarBotoes(false, false);
    LimpaClausulaIn(5);
    LimpaClausulaIn(25);
    QStringList pdfs;
    bool conferencia = false, manual = false;
    for (selecao.first(); !selecao.eof(); selecao.next()) {
        const double id = selecao.fieldByName("ID_CTE").asFloat();
        if (!temDacte(selecao)) {
            // A manually issued bill has no DACTE: it is shown on its own report.
            const bool bilheteManual =
                db::defaultDatabase()
                    ->connection()
                    .scalar("SELECT NVL(CATEGORIA_MANUAL, 0) FROM KORVA_FIS.CTE WHERE ID_CTE = :ID", {{"ID", id}})
                    .toInt() != 0;
            InsereClausulaIn(bilheteManual ? 25 : 5, id);
            (bilheteManual ? manual : conferencia) = true;
            continue;
        }
        try {
            pdfs << componenteCTe().ExportarDACTEParaPDF(
                xmlCTe(id), {}, QDir(pasta.path()).filePath(QString("Dacte%1.pdf").arg(qint64(id))), 1);
        } catch (const std::exception& e) {
            exibirLog("CTe " + selecao.fieldByName("NUMERO_DOCUMENTO").asString() + ": " + QString::fromUtf8(e.what()),
                      Qt::red);
        }
    }
    if (!pdfs.isEmpty()) {
        try {
            AbreArquivo(UnePDFs(pdfs, QDir(pasta.path()).filePath(
                                          "Dactes" + db::serverNow().toString("ddMMyyyyhhmmss") + ".pdf")));
        } catch (const std::exception& e) {
            exibirLog(QString::fromUtf8(e.what()), Qt::red);
        }
    }
    // The buttons come back as the selection's species allows (a paper bill only prints and previews).
    selecaoCTeAlterada();
    // The conference report of the CT-e without DACTE, then the manual bills' own report; the buttons come
    // back after each.
    for (const bool m : {false, true}) {
        if (!(m ? manual : conferencia)) continue;
        habilitarBotoes(false, false);
        TDacteConferencia relatorio;
        const report::Document documento = relatorio.gerar(m);
        if (documento.pageCount() > 0) {
            TF_Preview preview;
            preview.Execute(documento);
        }
        selecaoCTeAlterada();
    }
    LimpaClausulaIn(5);
}

// The DACTE of each selected CT-e that has one at the authority (authorised, cancelled, or sent in any
// contingency) printed on the console's printer; the others named in the closing message.
void TF_eDoc_Nativo::imprimirCTe() {
    db::Query& selecao = *selecionarCTe();
    if (selecao.isEmpty()) {
        ui::showMessage("Nenhum Documento Selecionado para ser Impresso!", ui::MessageKind::Warning, caption());
        return;
    }
    habilitarBotoes(false, false);
    QStringList naoImpressos;
    bool impresso = false;
    for (selecao.first(); !selecao.eof(); selecao.next()) {
        const QString numero = selecao.fieldByName("NUMERO_DOCUMENTO").asString();
        const QString situacao = selecao.fieldByName("SITUACAO").asString();
        if (situacao != "A" && situacao != "C" && selecao.fieldByName("FORMA_EMISSAO").asInteger() == 1) {
            naoImpressos << numero;
            continue;
        }
        // One that cannot be printed is logged in red and the others still print.
        try {
            componenteCTe().ImprimirDACTE(xmlCTe(selecao.fieldByName("ID_CTE").asFloat()), {}, impressora);
            impresso = true;
        } catch (const std::exception& e) {
            exibirLog("CTe " + numero + ": " + QString::fromUtf8(e.what()), Qt::red);
        }
    }
    selecaoCTeAlterada();
    // When every print failed the log in red says why; no message claims they were printed.
    if (impresso || !naoImpressos.isEmpty()) edoc::manager::avisarImpressao(impresso, naoImpressos, caption());
}

void TF_eDoc_Nativo::cancelarFacade() {
    // Service notes are cancelled at their municipality, not from this console.
    if (abaNFSe()) return;
    if (abaMDFeVisivel()) {
        if (!validarSelecaoCancelamentoMDFe()) return;
        RichEditLog->clear();
        habilitarBotoes(false, false);
        cancela("Deseja realmente Cancelar esta(s) MDFe(s)?", 0);
        habilitarBotoes(true, false);
        return;
    }
    if (!abaCTe()) {
        cancela("Deseja realmente Cancelar esta(s) NFe(s)?", 0);
        return;
    }
    if (!verificaSelecaoCancelamentoCTe(*selecionarCTe())) return;
    RichEditLog->clear();
    habilitarBotoes(false, false);
    cancela("Deseja realmente Cancelar esta(s) CTe(s)?", 0);
    habilitarBotoes(true, false);
}

void TF_eDoc_Nativo::cancelaCTeSelecionados(const QString& justificativa) {
    const QList<double> ids = ctesSelecionados();
    try {
        for (double id : ids) cancelarCTe(id, justificativa);
    } catch (const std::exception&) {
        // Logged in red by cancelarCTe; the selection is re-marked below.
    }
    // The endorsements of the cancelled CT-e are withdrawn.
    averbarSeguroCTeSelecionados(ids);
    atualizarGradeCTe();
}
