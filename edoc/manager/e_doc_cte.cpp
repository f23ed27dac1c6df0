// The console's buttons on the CT-e and trip tabs: sending, resolving, the CT-e service status and the
// CT-e emission modes, through the CT-e service over the console's manager connection.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "edoc/manager/e_doc.h"
#include "edoc/manager/envio_cte.h"
#include "edoc/manager/servico_cte.h"
#include "edoc/manager/status_manager.h"
#include "edoc/native/dacte_conferencia.h"
#include "framework/preview.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "framework/korva_forms.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

// The CT-e mode box: item text, emission form and the manager's word.
struct ModoCTe {
    const char* item;
    int codigo;
    const char* palavra;
};
constexpr ModoCTe kModosCTe[] = {{"Normal", 1, "Normal"}, {"FS-DA", 5, "FSDA"}, {"SVC-RS", 7, "SVCRS"},
                                 {"SVC-SP", 8, "SVCSP"}};

}  // namespace

bool TF_eDoc::abaCTeVisivel() const {
    return TabSheetCTe->tabVisible() ||
           (TabSheetViagem->tabVisible() && PageControl1->activePage() == TabSheetViagem);
}

bool TF_eDoc::mdfeAtivo() const {
    return TabSheetMDFe->tabVisible() && PageControl1->activePage() == TabSheetMDFe;
}

void TF_eDoc::enviarDocumentosSelecionados() {
    if (mdfeAtivo())
        enviarMDFeSelecionados();
    else if (abaCTeVisivel())
        enviarCTeSelecionados();
    else if (abaNFSeVisivel())
        enviarNFSeSelecionadas();
    else
        enviarNFeSelecionadas(*selecionarNFe());
}

void TF_eDoc::resolverDocumentosSelecionados() {
    if (mdfeAtivo())
        resolverMDFeSelecionados();
    else if (abaCTeVisivel())
        resolverCTeSelecionados();
    else if (abaNFSeVisivel())
        resolverNFSeFacade();
    else
        resolverNFeFacade(*selecionarNFe());
}

// The Atualiza button: the status of the tab in front, never for the 5860 installation.
void TF_eDoc::atualizarStatusServico() {
    if (ValorConfiguracao("CODIGO_PAIS_EMPRESA").toInt() == 5860) return;
    try {
        if (mdfeAtivo())
            atualizarStatusServicoMDFe();
        else if (abaCTeVisivel())
            atualizarStatusServicoCTe();
        else if (abaNFSeVisivel())
            atualizarStatusNFSe();
        else
            atualizarStatusServicoNFe();
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}

// The selected CT-e with their keys as the rows hold them now.
QList<edoc::manager::CTeSelecionado> TF_eDoc::cteSelecionados() {
    QList<edoc::manager::CTeSelecionado> lista;
    selecionarCTe();
    for (double id : ctesSelecionados()) {
        db::Query q;
        q.setSql("SELECT C.ID_CTE, C.NUMERO_DOCUMENTO, NVL(C.CHAVE_ACESSO, V.CHAVE) FROM KORVA_FIS.CTE C "
                 "LEFT JOIN KORVA_FIS.V_CTE V ON V.ID_CTE = C.ID_CTE WHERE C.ID_CTE = :ID");
        q.paramByName("ID").setValue(id);
        q.open();
        if (q.eof()) continue;
        lista << edoc::manager::CTeSelecionado{int(q.field(0).asInteger()), q.field(1).asString(),
                                               q.field(2).asString()};
    }
    return lista;
}

bool TF_eDoc::validarSelecaoEnvioCTe(const QString& operacao) {
    bool ok = true;
    selecionarCTe();
    const QList<double> ids = ctesSelecionados();
    if (ids.isEmpty()) {
        ui::showMessage("Atenção! Selecione um CTe para prosseguir! ", ui::MessageKind::Warning, caption());
        ok = false;
    }
    int fora = 0;
    for (double id : ids) {
        db::Query q;
        q.setSql("SELECT COUNT(*) FROM KORVA_FIS.CTE WHERE ID_CTE = :ID AND (NVL(SITUACAO, ' ') <> :SITUACAO "
                 "OR NVL(FECHADO, 1) = 0)");
        q.paramByName("ID").setValue(id);
        q.paramByName("SITUACAO").setAsString(operacao == "E" ? "D" : "P");
        q.open();
        fora += int(q.field(0).asInteger());
    }
    if (fora > 0) {
        ui::showMessage(operacao == "E"
                            ? "Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize o botão "
                              "resolver caso tenha CTe em Processamento."
                            : "Atenção! Somente é permitido resolver CTe em Processamento!\rUtilize o botão enviar "
                              "caso tenha CTe em Digitação.",
                        ui::MessageKind::Warning, caption());
        ok = false;
    }
    if (operacao == "E" && Q_VerificaFat_NFe_CTe && Q_VerificaFat_NFe_CTe->active() &&
        !Q_VerificaFat_NFe_CTe->isEmpty()) {
        // The outgoing notes each selected CT-e carries (its documents' keys) must be authorised first.
        const QStringList pendentes = edoc::manager::cte::notasNaoAutorizadasCTe(ids);
        if (!pendentes.isEmpty()) {
            ui::showMessage("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\rVerifique: \r" +
                                pendentes.join(","),
                            ui::MessageKind::Warning, caption());
            ok = false;
        }
    }
    if (operacao == "E" && formaEmissaoCTeSelecionada().codigo == 5 &&
        motivoContingenciaSelecionado().trimmed().isEmpty()) {
        ui::showMessage("Atenção! Informe o motivo da Contingência para prosseguir! ", ui::MessageKind::Warning,
                        caption());
        ok = false;
    }
    return ok;
}

void TF_eDoc::enviarCTeSelecionados() {
    if (!validarSelecaoEnvioCTe("E")) return;
    try {
        const auto selecao = cteSelecionados();
        if (!selecao.isEmpty()) atualizarStatusServicoCTe();
        RichEditLog->clearLog();
        // Single sending follows the rows of the grid in front.
        ui::GridView* grade = TabSheetCTe->tabVisible() ? cxGridDBTCTeAvulso : cxGridDBTViagem;
        QList<int> ordem;
        const int coluna = grade->columnOfField("ID_CTE");
        for (int i = 0; i < grade->displayedRowCount(); ++i) ordem << grade->displayedValue(i, coluna).toInt();
        const auto forma = formaEmissaoCTeSelecionada();
        servicoCTe().enviarLoteCTe(selecao, ordem, {forma.codigo, forma.descricao, motivoContingenciaSelecionado()});
        exibirLog("", Qt::black);
        averbarSeguroCTe(true);
    } catch (const ui::Abort&) {
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    reabrirGradeCTe();
}

void TF_eDoc::resolverCTeSelecionados() {
    RichEditLog->clearLog();
    if (formaEmissaoCTeSelecionada().codigo != 1) {
        ui::showMessage("Atenção! Somente é possível utilizar o Resolve no modo Normal!", ui::MessageKind::Warning,
                        caption());
        return;
    }
    if (!validarSelecaoEnvioCTe("R")) return;
    try {
        const auto selecao = cteSelecionados();
        if (!selecao.isEmpty()) atualizarStatusServicoCTe();
        auto servico = servicoCTe();
        for (const auto& s : selecao) {
            servico.resolverCTe(s.id_cte, s.chave, s.numero);
            exibirLog("", Qt::black);
        }
        averbarSeguroCTe(true);
    } catch (const ui::Abort&) {
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    reabrirGradeCTe();
}

edoc::manager::RegistrarRetorno TF_eDoc::leitorRetorno() {
    return [this](int id, const QString& chave, TRetornoManager& r, bool consultar, const QString& modo,
                  const QString& linha) { registrarRetornoManager(id, chave, r, consultar, modo, linha); };
}

edoc::manager::ServicoCTe TF_eDoc::servicoCTe() {
    edoc::manager::ServicoCTe servico(manager, contextoNFe());
    servico.registrarRetorno = leitorRetorno();
    servico.servicoParalisado = [this](const QString& resposta) { return servicoParalisado(resposta); };
    return servico;
}

void TF_eDoc::consultarDocumentoPorChave(const QString& chave, TRetornoManager& retorno, double id) {
    if (mdfeAtivo())
        edoc::manager::ServicoMDFe(manager, contextoNFe()).consultarMDFePorChave(chave, retorno, int(id));
    else if (abaCTeVisivel())
        edoc::manager::ServicoCTe(manager, contextoNFe()).consultarCTePorChave(chave, retorno, int(id));
    else
        manager.consultarNFePorChave(chave, retorno, id);
}

edoc::manager::AbaDocumento TF_eDoc::abaDocumento() const {
    using edoc::manager::AbaDocumento;
    if (mdfeAtivo()) return AbaDocumento::MDFe;
    if (abaCTeVisivel()) return AbaDocumento::CTe;
    if (abaNFSeVisivel()) return AbaDocumento::NFSe;
    return AbaDocumento::NFe;
}

// The grid in front shows the CT-e's new situations; the selection stays ticked.
void TF_eDoc::reabrirGradeCTe() {
    reabrirMarcando(TabSheetCTe->tabVisible() ? Q_Cte : Q_Viagem, "ID_CTE", ctesSelecionados());
}

// A list read again with the given documents ticked.
void TF_eDoc::reabrirMarcando(db::Query* lista, const QString& campoId, const QList<double>& ids) {
    lista->close();
    lista->open();
    for (lista->first(); !lista->eof(); lista->next())
        if (ids.contains(lista->fieldByName(campoId).asFloat())) {
            lista->edit();
            lista->fieldByName("SEL").setValue(1);
            lista->post();
        }
    lista->first();
}

QString TF_eDoc::retornaModoCTe() {
    const QString retorno = manager.get("cte/modo", "getconfig");
    manager.validaException(retorno);
    const QString maiusculo = retorno.toUpper();
    if (!maiusculo.contains("MODOOPERACAO=FSDA")) return "NORMAL";
    const int ambiente = maiusculo.indexOf("AMBIENTE=");
    lblAmbiente->setCaption(ambiente >= 0 && retorno.mid(ambiente + 9, 1) == "2" ? "Homologação" : "Produção");
    comboModo->setItemIndex(1);
    GroupBoxMotivoContingencia->setVisible(true);
    return "CONTINGENCIA";
}

void TF_eDoc::montarItensModoCTe() {
    const int indice = comboModo->itemIndex();
    comboModo->clear();
    for (const ModoCTe& m : kModosCTe) comboModo->addItem(m.item);
    comboModo->setItemIndex(indice < 0 || indice > 3 ? 0 : indice);
    if (!vPermiteContigenciaFSDA) desabilitarItemModo(comboModo, 1, true);
}

TF_eDoc::TFormaEmissao TF_eDoc::formaEmissaoCTeSelecionada() const {
    TFormaEmissao f;
    const int i = comboModo->itemIndex();
    if (i >= 0 && i < 4) {
        f.codigo = kModosCTe[i].codigo;
        f.descricao = kModosCTe[i].item;
    }
    f.MotivoContingencia = motivoContingenciaSelecionado();
    return f;
}

// The status of a kind's service, while the button is usable: read by `exibir` unless the reply reports an
// expired certificate; the button comes back with the timer.
void TF_eDoc::atualizarStatusServicoDe(const QString& tipo, void (TF_eDoc::*exibir)(const QString&)) {
    if (!btnAtualizaStatus->isEnabled()) return;
    btnAtualizaStatus->setEnabled(false);
    exibirLog("Consultando Status do Serviço...", Qt::black);
    const QString retorno = manager.get(tipo + "/status");
    if (certificadoVencidoNoRetorno(retorno)) return;
    manager.validaException(retorno);
    (this->*exibir)(retorno);
    RichEditLog->clearLog();
    TimerAtualizaStatus->setEnabled(true);
}

void TF_eDoc::atualizarStatusServicoCTe() { atualizarStatusServicoDe("cte", &TF_eDoc::exibirStatusServicoCTe); }

// The CT-e status reply read in the one layout of every status reader.
void TF_eDoc::exibirStatusServicoCTe(const QString& retorno) {
    const auto s = edoc::manager::lerStatusManager(retorno, manager.delimitador());
    lblAmbiente->setCaption(s.ambiente);
    const QString modo = s.modo.left(10).toUpper();
    for (int i = 0; i < 4; ++i)
        if (modo.startsWith(QString(kModosCTe[i].palavra).toUpper())) {
            comboModo->setItemIndex(i);
            break;
        }
    GroupBoxMotivoContingencia->setVisible(comboModo->itemIndex() == 1);
    lblScan->setCaption((s.codigoScan + " " + s.situacaoScan).trimmed());
    lblSefaz->setCaption((s.codigoSefaz + " " + s.situacaoSefaz).trimmed());
}

void TF_eDoc::alterarModoCTe(const QString& descricao) {
    try {
        RichEditLog->clearLog();
        exibirLog("Solicitando alteração de modo ...", Qt::black);
        const QString palavra = QString(descricao).remove('-').trimmed();
        const QString retorno = manager.get("cte/modo", "Modo=" + manager.valor(palavra));
        exibirLog("recuperando retorno ...", Qt::black);
        manager.validaException(retorno);
        exibirLog(manager.campos(retorno).mid(1).join(manager.delimitador()).trimmed(), Qt::black);
        if (comboModo->itemIndex() != 1) {
            btnAtualizaStatus->setEnabled(true);
            atualizarStatusServicoCTe();
        }
        if (descricao.toUpper() != "FS-DA") {
            GroupBoxMotivoContingencia->setVisible(false);
            ui::showMessage("Modo de Emissão alterado com sucesso para " + descricao, ui::MessageKind::Information,
                            caption());
        } else {
            GroupBoxMotivoContingencia->setVisible(true);
            ui::showMessage("Modo de Emissão alterado com sucesso para Contingência " + descricao +
                                "\rInforme o Motivo da Contingência.",
                            ui::MessageKind::Information, caption());
        }
    } catch (const std::exception& e) {
        ui::showMessage("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r" +
                            QString::fromUtf8(e.what()),
                        ui::MessageKind::Error, caption());
    }
}

void TF_eDoc::alterarModoDocumento() {
    if (mdfeAtivo()) {
        alterarModoMDFe(formaEmissaoMDFe());
        return;
    }
    if (abaCTeVisivel()) {
        alterarModoCTe(formaEmissaoCTeSelecionada().descricao);
        return;
    }
    alterarModoNFe(formaEmissaoSelecionada().descricao);
    HabilitarControleContingenciaEPEC(true);
}

// --- CT-e cancellation -------------------------------------------------------------------------------

// Only authorised CT-e are cancelled; a CT-e sent in SCAN needs the SCAN mode.
void TF_eDoc::verificaSelecaoCancelamentoCTe() {
    notaSaidaSelecionada_ = "0";
    selecionarCTe();
    QStringList recusados;
    int contados = 0, scan = 0;
    for (double id : ctesSelecionados()) {
        db::Query q;
        q.setSql("SELECT NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO FROM KORVA_FIS.CTE WHERE ID_CTE = :ID");
        q.paramByName("ID").setValue(id);
        q.open();
        if (q.eof()) continue;
        if (q.field(1).asString() != "A") recusados << q.field(0).asString();
        ++contados;
        if (q.field(2).asInteger() == 3) ++scan;
    }
    recusarCancelamento(recusados, contados, scan, formaEmissaoCTeSelecionada().codigo,
                        {"CTe(s)", "CTe", "uma CTe", "CTe"});
}

void TF_eDoc::cancelarFacadeCTe() {
    verificaSelecaoCancelamentoCTe();
    if (ui::ask("Deseja realmente Cancelar esta(s) CTe(s)?", ui::Buttons::YesNo, ui::mrNone, caption()) !=
        ui::mrYes)
        return;
    RichEditLog->clearLog();
    cancelamento_ = {};
    habilitarBotoes(false, false);
    try {
        gerenciaCancelamentoCTe();
    } catch (const ui::Abort&) {
    } catch (const std::exception& e) {
        reabrirGradeCTe();
        exibirLog("", Qt::red);
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    // Also after a run that failed part-way: the CT-e cancelled before the failure withdraw their endorsement.
    if (cancelamento_.cancelamento_nota) averbarSeguroCTe(true);
    habilitarBotoes(true, false);
}

// The dialog's justification for every selected CT-e; the first failure ends the run.
void TF_eDoc::gerenciaCancelamentoCTe() {
    mostraDialogoCancelamento(0, notaSaidaSelecionada_);
    if (!cancelamento_.cancelamento_nota) return;
    atualizarStatusServicoCTe();
    auto servico = servicoCTe();
    for (double id : ctesSelecionados()) servico.cancelarCTe(int(id), cancelamento_.justificativa);
    reabrirGradeCTe();
}

// --- CT-e XML export, e-mail and DACTE -----------------------------------------------------------------

namespace {

struct CTeSaida {
    QString chave, numero, situacao, nome;
    int forma = 1;
    double entidade = 0;
};

// The selected CT-e with the party the e-mail goes to (by the taker's role).
QList<CTeSaida> ctesParaSaida(const QList<double>& ids) {
    QList<CTeSaida> lista;
    for (double id : ids) {
        db::Query q;
        q.setSql("SELECT NVL(C.CHAVE_ACESSO, V.CHAVE) CHAVE, C.NUMERO_DOCUMENTO, C.SITUACAO, NVL(C.FORMA_EMISSAO, 1) FORMA,\n"
                 "       CASE C.TOMADOR_PAPEL WHEN 0 THEN C.ID_ENTIDADE_REMETENTE WHEN 1 THEN C.ID_ENTIDADE_EXPEDIDOR\n"
                 "            WHEN 2 THEN C.ID_ENTIDADE_RECEBEDOR WHEN 3 THEN C.ID_ENTIDADE_DESTINATARIO\n"
                 "            WHEN 4 THEN C.ID_ENTIDADE_TOMADOR ELSE 0 END ENTIDADE\n"
                 "  FROM KORVA_FIS.CTE C LEFT JOIN KORVA_FIS.V_CTE V ON V.ID_CTE = C.ID_CTE WHERE C.ID_CTE = :ID");
        q.paramByName("ID").setValue(id);
        q.open();
        if (q.eof()) continue;
        CTeSaida c;
        c.chave = q.fieldByName("CHAVE").asString();
        c.numero = q.fieldByName("NUMERO_DOCUMENTO").asString();
        c.situacao = q.fieldByName("SITUACAO").asString();
        c.forma = int(q.fieldByName("FORMA").asInteger());
        c.entidade = q.fieldByName("ENTIDADE").asFloat();
        if (c.entidade != 0) {
            db::Query n;
            n.setSql("SELECT NOME FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID");
            n.paramByName("ID").setValue(c.entidade);
            n.open();
            if (!n.eof()) c.nome = n.field(0).asString();
        }
        lista << c;
    }
    return lista;
}

}  // namespace

// Only authorised or cancelled CT-e leave the console as XML or e-mail; `recusa` words the refusal.
void TF_eDoc::verificaSelecaoSaidaCTe(const QString& inicio, const QString& fim) {
    selecionarCTe();
    QStringList recusados;
    const auto ctes = ctesParaSaida(ctesSelecionados());
    for (const auto& c : ctes)
        if (!c.situacao.startsWith('A') && !c.situacao.startsWith('C')) recusados << c.numero;
    if (!recusados.isEmpty()) {
        ui::showMessage(inicio + recusados.join(",") + fim, ui::MessageKind::Warning, caption());
        throw ui::Abort();
    }
    if (ctes.isEmpty()) {
        ui::showMessage("Atenção! Selecione uma CTe para prosseguir! ", ui::MessageKind::Warning, caption());
        throw ui::Abort();
    }
}

void TF_eDoc::exportarXmlCTe(const QString& chave, const QString& pasta) {
    exibirLog("Recuperando XML", Qt::black);
    const auto& p = manager.parametros();
    const QString xml = manager.get("cte/xml", "Grupo=" + manager.valor(p.grupo) + "&CNPJ=" + manager.valor(p.cnpj) +
                                                   "&chavenota=" + manager.valor(chave));
    manager.validaException(xml);
    gravarXmlNaPasta(pasta, chave, xml);
}

void TF_eDoc::exportarXmlFacadeCTe() {
    verificaSelecaoSaidaCTe("A(s) CTe(s) ", " selecionada(s) não podem ser exportadas! Somente é permitido exportar "
                                            "XML de CTes Autorizadas ou Canceladas! ");
    const QString pasta = ui::selectFolder(caption());
    if (pasta.isEmpty()) return;
    habilitarBotoes(false, false);
    RichEditLog->clearLog();
    try {
        for (const auto& c : ctesParaSaida(ctesSelecionados())) exportarXmlCTe(c.chave, pasta);
        exibirLog("Xml gerado com Sucesso no caminho: " + pasta, Qt::darkGreen);
    } catch (const std::exception& e) {
        ui::showMessage("Problemas ao exportar XML!\r" + QString::fromUtf8(e.what()), ui::MessageKind::Error,
                        caption());
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitarBotoes(true, false);
}

void TF_eDoc::enviarEmailCTe(const QString& chave, const QString& nome, const QString& numero, double entidade) {
    exibirLog("Configurando envio de email...", Qt::black);
    exibirLog("Carregando parâmetros...", Qt::black);
    db::Query q;
    q.setSql("SELECT EMAIL FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ENTIDADE AND TIPO_MAIL = 'FA' "
             "GROUP BY ID_ENTIDADE, EMAIL, TIPO_MAIL ORDER BY EMAIL");
    q.paramByName("ENTIDADE").setValue(entidade);
    q.open();
    if (q.eof()) {
        exibirLog("Não existe email cadastrado para destinatário: " + nome + ", cte :" + numero, Qt::red);
        return;
    }
    for (; !q.eof(); q.next()) {
        exibirLog("Enviando email...", Qt::black);
        const QString retorno = manager.postListaCodificada(
            "cte/email", {{"EmailDestinatario", q.field(0).asString().trimmed()},
                          {"ChaveNota", chave},
                          {"EmailCCo", ""},
                          {"EmailCC", ""},
                          {"Assunto", "Envio de Conhecimento Transporte Eletrônico CT-e: " + numero},
                          {"Texto", "Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico"},
                          {"AnexaPDF", "1"}});
        exibirLog("Recuperando retorno...", Qt::black);
        manager.validaException(retorno);
        exibirLog(retorno.trimmed() + "! CTe: " + numero + " ! Destinatário :" + nome, Qt::darkGreen);
    }
}

void TF_eDoc::reenviarEmailFacadeCTe() {
    verificaSelecaoSaidaCTe("Para a(s) cte(s) ", " selecionada(s) não é permitido envio de email! Somente é permitido "
                                                 "enviar e-mail de CTes Autorizadas ou Canceladas! ");
    if (ui::ask("Deseja reenviar o email da CTe?", ui::Buttons::YesNo, ui::mrNone, caption()) != ui::mrYes) return;
    RichEditLog->clearLog();
    habilitarBotoes(false, false);
    try {
        for (const auto& c : ctesParaSaida(ctesSelecionados())) enviarEmailCTe(c.chave, c.nome, c.numero, c.entidade);
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitarBotoes(true, false);
}

// Printed by the manager on its default printer: CT-e authorised or cancelled, or in a contingency form.
void TF_eDoc::imprimirCTe() {
    selecionarCTe();
    QList<ImpressaoManager> documentos;
    for (const auto& c : ctesParaSaida(ctesSelecionados()))
        documentos << ImpressaoManager{c.numero, c.situacao == "A" || c.situacao == "C" || c.forma != 1, "cte/imprime",
                                       "ChaveNota=" + manager.valor(c.chave) +
                                           "&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1"};
    imprimirNoManager(documentos);
}

// The DACTE of every CT-e the manager can print (authorised, cancelled or in FS-DA), merged and opened; the
// others are listed under key 5 (manual CT-e under key 25) for the conference reports.
void TF_eDoc::previewCTe() {
    LimpaClausulaIn(5);
    LimpaClausulaIn(25);
    habilitarBotoes(false, false);
    try {
        selecionarCTe();
        const QList<double> ids = ctesSelecionados();
        if (ids.isEmpty()) {
            ui::showMessage("Nenhum Documento Selecionado para ser Impresso!", ui::MessageKind::Warning, caption());
        } else {
            QStringList arquivos;
            const auto ctes = ctesParaSaida(ids);
            for (int i = 0; i < ctes.size(); ++i) {
                const auto& c = ctes[i];
                if (c.situacao == "A" || c.situacao == "C" || c.forma == 5) {
                    const QString endereco = manager.get("cte/imprime", "ChaveNota=" + manager.valor(c.chave) + "&url=1");
                    manager.validaException(endereco);
                    const QString arquivo = QDir(pastaTemporaria()).filePath(QFileInfo(c.chave).fileName() + ".pdf");
                    manager.baixarPdf(endereco, arquivo);
                    arquivos << arquivo;
                } else {
                    // Manual CT-e go to their own list (key 25).
                    const bool manual = db::defaultDatabase()
                                            ->connection()
                                            .scalar("SELECT NVL(CATEGORIA_MANUAL, 0) FROM KORVA_FIS.CTE WHERE ID_CTE = :ID",
                                                    {{"ID", ids.value(i)}})
                                            .toInt() != 0;
                    InsereClausulaIn(manual ? 25 : 5, ids.value(i));
                }
            }
            if (!arquivos.isEmpty()) {
                const QString unido = UnePDFs(
                    arquivos, QDir(pastaTemporaria())
                                  .filePath("Dactes" + db::serverNow().toString("ddMMyyyyhhmmss") + ".pdf"));
                if (!AbreArquivo(unido)) exibirLog("Não foi possível abrir o arquivo " + unido, Qt::red);
            }
        }
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitarBotoes(true, false);
    // The CT-e the manager cannot print yet are shown for checking: those issued here under key 5, the
    // manual ones under key 25 in the manual bills' report.
    for (const int chave : {5, 25}) {
        if (db::defaultDatabase()
                ->connection()
                .scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = :C", {{"C", chave}})
                .toInt() == 0)
            continue;
        habilitarBotoes(false, false);
        try {
            TDacteConferencia relatorio;
            const report::Document documento = relatorio.gerar(chave == 25);
            if (documento.pageCount() > 0) {
                TF_Preview preview;
                preview.Execute(documento);
            }
        } catch (const std::exception& e) {
            exibirLog(QString::fromUtf8(e.what()), Qt::red);
        }
        habilitarBotoes(true, false);
    }
}

// --- Undoing the billing of the ticked CT-e (trip tab) -----------------------------------------------------

void TF_eDoc::btnDesfazerFaturamentoCTeClick() {
    VerificaPermissaoCTe();
    selecionarCTe();
    const QList<double> ids = ctesSelecionados();
    if (ids.isEmpty()) {
        ui::showMessage("Selecione um CTe para prosseguir!", ui::MessageKind::Warning, caption());
        return;
    }
    for (double id : ids) {
        const QVariant situacao = db::defaultDatabase()->connection().scalar(
            "SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = :ID", {{"ID", id}});
        if (situacao.toString() != "D") {
            ui::showMessage("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!",
                            ui::MessageKind::Warning, caption());
            return;
        }
    }
    if (ui::ask("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?", ui::Buttons::YesNo, ui::mrNone,
                caption()) != ui::mrYes)
        return;
    habilitarBotoes(false, false);
    try {
        for (double id : ids) {
            const QVariant viagem = db::defaultDatabase()->connection().scalar(
                "SELECT MIN(ID_CTE_VIAGEM) FROM KORVA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = :ID", {{"ID", id}});
            desfazerFaturamentoCTe(viagem.toInt(), int(id));
        }
    } catch (const std::exception& e) {
        habilitarBotoes(true, false);
        reabrirGradeCTe();
        throw;
    }
    ui::showMessage("Processamento Concluído!", ui::MessageKind::Information, caption());
    reabrirGradeCTe();
    habilitarBotoes(true, false);
}

// A load console with trip CT-e undoes the CT-e of the load; otherwise the CT-e leaves the given trip.
void TF_eDoc::desfazerFaturamentoCTe(int id_cte_viagem, int id_cte) {
    db::Database& banco = *db::defaultDatabase();
    const bool daCarga = Q_VerificaFat_NFe_CTe->active() && !Q_VerificaFat_NFe_CTe->isEmpty();
    banco.startTransaction();
    try {
        if (daCarga)
            banco.connection().execute("BEGIN KORVA_FIS.PKG_CTE.DESFATURAR_CTE_ROMANEIO(0, :CTE); END;",
                                       {{"CTE", id_cte}});
        else
            banco.connection().execute("BEGIN KORVA_FIS.PKG_CTE.DESFATURAR_CTE(:VIAGEM, :CTE); END;",
                                       {{"VIAGEM", id_cte_viagem}, {"CTE", id_cte}});
        banco.commit();
    } catch (...) {
        banco.rollback();
        throw;
    }
}

// --- Observations of the trip's CT-e --------------------------------------------------------------------

void TF_eDoc::verificaSelecaoObservacoesViagem() {
    selecionarCTe();
    const QList<double> ids = ctesSelecionados();
    if (ids.isEmpty()) {
        ui::showMessage("Selecione um conhecimento para prosseguir!", ui::MessageKind::Warning, caption());
        throw ui::Abort();
    }
    for (double id : ids)
        if (db::defaultDatabase()->connection().scalar("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = :ID",
                                                       {{"ID", id}}).toString() != "D") {
            ui::showMessage("Somente é permitido alterar observações de conhecimento de transporte em digitaçao!",
                            ui::MessageKind::Warning, caption());
            throw ui::Abort();
        }
}

void TF_eDoc::btnObservacoesViagemClick() {
    verificaSelecaoObservacoesViagem();
    abreObservacoes("SELECT 'ct' TIPO, C.OBSERVACOES_GERAIS OBSERVACOES FROM KORVA_FIS.CTE C WHERE C.ID_CTE = :ID",
                    ctesSelecionados().first(), "D");
}

// --- A tick in the CT-e or trip grid -------------------------------------------------------------------

// The last ticked CT-e decides the buttons: an electronic CT-e all of them, a paper CT only print and
// preview, anything else none; a CT-e issued outside the system may always be cancelled.
void TF_eDoc::cteMarcado(db::Query* grade) {
    if (grade->state() != db::DataSetState::Browse) return;
    QList<double> ids;
    const QVariant atual = grade->fieldByName("ID_CTE").value();
    for (grade->first(); !grade->eof(); grade->next())
        if (grade->fieldByName("SEL").asInteger() == 1) ids << grade->fieldByName("ID_CTE").asFloat();
    grade->locate("ID_CTE", atual);
    selecionarCTes(ids);
    QString especie;
    int foraDoSistema = 0;
    if (!ids.isEmpty()) {
        db::Query q;
        q.setSql("SELECT ESPECIE, NVL(DOCUMENTO_EMITIDO_FORA_SISTEMA, 0) FROM KORVA_FIS.CTE WHERE ID_CTE = :ID");
        q.paramByName("ID").setValue(ids.last());
        q.open();
        if (!q.eof()) {
            especie = q.field(0).asString();
            foraDoSistema = int(q.field(1).asInteger());
        }
    }
    habilitarBotoes(especie == "CTe", false);
    for (QWidget* b : std::initializer_list<QWidget*>{btnInutiliza, btnDocumentos}) b->setEnabled(especie == "CTe");
    if (especie == "CT") {
        btnImprime->setEnabled(true);
        btnPreview->setEnabled(true);
        btnTermoCompromisso->setVisible(false);
    }
    if (foraDoSistema == 1) btnCancela->setEnabled(true);
}

// --- MDF-e service status and mode ---------------------------------------------------------------------

// Rebuilding the items keeps the mode shown (a status reading may have set it).
void TF_eDoc::montarItensModoMDFe() {
    const int indice = comboModo->itemIndex();
    comboModo->clear();
    comboModo->addItem("Normal");
    comboModo->addItem("Contingência");
    comboModo->setItemIndex(indice == 1 ? 1 : 0);
}

// "NORMAL" or "CONTINGENCIA", the mode words of the MDF-e.
QString TF_eDoc::formaEmissaoMDFe() const { return comboModo->itemIndex() == 1 ? "CONTINGENCIA" : "NORMAL"; }

void TF_eDoc::atualizarStatusServicoMDFe() { atualizarStatusServicoDe("mdfe", &TF_eDoc::exibirStatusServicoMDFe); }

// The MDF-e status reply in the one status layout: the box shows Normal only for the mode "Normal".
void TF_eDoc::exibirStatusServicoMDFe(const QString& retorno) {
    const auto s = edoc::manager::lerStatusManager(retorno, manager.delimitador());
    lblAmbiente->setCaption(s.ambiente);
    comboModo->setItemIndex(s.modo == "Normal" ? 0 : 1);
    GroupBoxMotivoContingencia->setVisible(comboModo->itemIndex() == 1);
    lblSefaz->setCaption(s.situacaoSefaz);  // the situation text, its code left out
}

void TF_eDoc::alterarModoMDFe(const QString& modo) {
    try {
        RichEditLog->clearLog();
        exibirLog("Solicitando alteração de modo ...", Qt::black);
        const QString retorno = manager.get("mdfe/modo", "Modo=" + manager.valor(modo));
        exibirLog("recuperando retorno ...", Qt::black);
        manager.validaException(retorno);
        exibirLog(manager.campos(retorno).mid(1).join(manager.delimitador()).trimmed(), Qt::black);
        if (modo != "NORMAL") {
            GroupBoxMotivoContingencia->setVisible(true);
            ui::showMessage("Modo de Emissão alterado com sucesso para Contingência \rInforme o Motivo da Contingência.",
                            ui::MessageKind::Information, caption());
        } else {
            GroupBoxMotivoContingencia->setVisible(false);
            ui::showMessage("Modo de Emissão alterado com sucesso para Normal", ui::MessageKind::Information,
                            caption());
        }
    } catch (const std::exception& e) {
        ui::showMessage("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r" +
                            QString::fromUtf8(e.what()),
                        ui::MessageKind::Error, caption());
        // The box shows the manager's real mode again, not the choice that failed.
        try {
            atualizarStatusServicoMDFe();
        } catch (const std::exception& falha) {
            exibirLog(QString::fromUtf8(falha.what()), Qt::red);
        }
    }
}
