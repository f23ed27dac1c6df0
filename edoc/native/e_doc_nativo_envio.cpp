// Sending the selected NF-e through the NF-e component: the batch's TX2 text, its conversion, signature and
// transmission (synchronous for one note while the technical note is in force, else a batch whose receipt
// is queried), the answers read back into each note's situation, protocol, receipt and authorised XML, and
// the resolve of notes left in processing.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <functional>

#include "edoc/control/retorno_sefaz.h"
#include "edoc/manager/gerador_nfe.h"
#include "edoc/manager/tx2.h"
#include "edoc/manager/vale_pallet.h"
#include "edoc/control/integracoes_viagem.h"
#include "edoc/native/e_doc_nativo.h"
#include "edoc/native/tags_nfe_nativo.h"
#include "framework/korva.h"
#include "framework/korva_forms.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/fiscal/nfe_component.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/prompter.h"

namespace {

void executa(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> valores) {
    db::defaultDatabase()->connection().execute(sql, valores);
}

// A situation statement: its failure is raised as the setter's message, a carriage return and the
// database's text.
void setter(const QString& mensagem, const std::function<void()>& comando) {
    try {
        comando();
    } catch (const std::exception& e) {
        throw std::runtime_error(QString("%1\r%2").arg(mensagem, QString::fromUtf8(e.what())).toStdString());
    }
}


// A file that can't be opened reads as an empty string, the same result as an empty file. Callers
// take empty to mean that there is no XML yet, so no error is raised here.
QString lerTexto(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// One note with the selection's columns, for a send of its own.
void abrirNota(db::Query& q, double id) {
    // The column names matter: enviarLoteNFe reads the id, number and emission form from its query
    // by name, so this one-note query stands in for the selection when resolverNFeFacade sends a
    // single note.
    q.setSql(
        "SELECT ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, CHAVE_ACESSO "
        "FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
    q.paramByName("ID").setValue(id);
    q.open();
}

}  // namespace

// btnGerarBoleto is only in the second list, so this method never turns it off. With habilita
// false and manterExtras true, the whole first list goes off and then five of its buttons come
// back on together with btnGerarBoleto. The second loop must therefore run after the first. Null
// buttons are skipped.
void TF_eDoc_Nativo::habilitarBotoes(bool habilita, bool manterExtras) {
    for (QWidget* b : std::initializer_list<QWidget*>{btnEnvia, btnResolve, btnCancela, btnImprime, btnPreview,
                                                      btnReenvia, btnExporta, btnInutiliza, btnEncerra,
                                                      btnAtualizaStatus, btnObservacoesRomaneio, btnDocumentos,
                                                      btnTermoCompromisso, btnObservacoesCompraGado, btnComprovante})
        if (b) b->setEnabled(habilita);
    if (manterExtras)
        for (QWidget* b : std::initializer_list<QWidget*>{btnObservacoesRomaneio, btnDocumentos, btnTermoCompromisso,
                                                          btnObservacoesCompraGado, btnComprovante, btnGerarBoleto})
            if (b) b->setEnabled(true);
}

// A long operation on the selection: buttons off while it runs, back on after it, also after a failure.
void TF_eDoc_Nativo::operacaoNaSelecao(const std::function<void(db::Query&)>& operacao) {
    // The billing date is checked before the buttons go off, so an abort here leaves the screen as
    // it was and the operation does not start. Only ui::Abort is caught at this point; another
    // exception goes on to the caller.
    try {
        validarDataFaturamentoRomaneio();
    } catch (const ui::Abort&) {
        return;
    }
    habilitarBotoes(false, false);
    try {
        // The selection is read again first, so the operation judges the notes by their present
        // situation. An abort raised by the operation ends it without a message, while other
        // errors go to the log in red.
        reabreSelecao();
        operacao(*selecionarNFe());
    } catch (const ui::Abort&) {
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    // Marking the rows again has its own try block because the buttons must come back on even when
    // it fails.
    try {
        remarcarSelecao();
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitarBotoes(true, false);
}

// The tests run in order and the first match wins: NFC-e is refused whatever tab is open, then
// MDF-e, CT-e and NFS-e go to their own routines, and what remains is treated as NF-e. Only the
// NF-e path goes through operacaoNaSelecao from here.
void TF_eDoc_Nativo::btnEnviaClick() {
    if (FIs_NFCe) {
        ui::showMessage(
            "Atenção! Operação não permitida. O envio de documento NFC-e deve ser feito pelo PDV!",
            ui::MessageKind::Warning, caption());
        return;
    }
    if (abaMDFeVisivel()) {
        enviarMDFeSelecionados();
        return;
    }
    if (abaCTe()) {
        enviarCTeSelecionados();
        return;
    }
    if (abaNFSe()) {
        executarNFSeSelecionadas('E');
        return;
    }
    operacaoNaSelecao([this](db::Query& q) { enviarNFeFacade(q); });
}

void TF_eDoc_Nativo::btnResolveClick() {
    if (FIs_NFCe) {
        ui::showMessage("Atenção! Operação não permitida. Resolver documento NFC-e deve ser feito pelo PDV!",
                        ui::MessageKind::Warning, caption());
        return;
    }
    if (abaMDFeVisivel()) {
        resolverMDFeSelecionados();
        return;
    }
    if (abaCTe()) {
        resolverCTeSelecionados();
        return;
    }
    if (abaNFSe()) {
        executarNFSeSelecionadas('R');
        return;
    }
    operacaoNaSelecao([this](db::Query& q) { resolverNFeFacade(q); });
}

// The selection is accepted or refused as a whole. 'E' wants each note in 'D' and the other
// operation wants each in 'P', so three notes with one in 'A' are refused in both cases. The limit
// of 50 holds for sending only: 51 notes can be resolved but not sent. The first failing test
// gives the message.
bool TF_eDoc_Nativo::verificaSelecaoEnvio(db::Query& Q_Notas, QChar operacao) {
    auto recusa = [this](const QString& texto) {
        ui::showMessage(texto, ui::MessageKind::Warning, caption());
        return false;
    };
    int quantidade = 0;
    bool foraDaSituacao = false;
    for (Q_Notas.first(); !Q_Notas.eof(); Q_Notas.next()) {
        ++quantidade;
        const QString situacao = Q_Notas.fieldByName("SITUACAO").asString();
        if (situacao != (operacao == 'E' ? "D" : "P")) foraDaSituacao = true;
    }
    // The count left the query at its end, so it is put back on the first row for the caller.
    Q_Notas.first();
    if (quantidade == 0) return recusa("Atenção! Selecione uma nota para prosseguir! ");
    if (operacao == 'E' && quantidade > 50)
        return recusa("Atenção! Envio não permitido, selecione no máximo 50 NFe´s");
    if (foraDaSituacao)
        return recusa(operacao == 'E'
                          ? "Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão "
                            "resolver caso tenha NFe em Processamento."
                          : "Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o "
                            "botão enviar caso tenha NFe em Digitação.");
    // Form 1 needs no reason. When sending with another form, a reason made only of spaces counts
    // as missing.
    const TFormaEmissao forma = lerFormaEmissao();
    if (operacao == 'E' && forma.codigo != 1 && forma.MotivoContingencia.trimmed().isEmpty())
        return recusa("Atenção! Informe o motivo da Contingência para prosseguir! ");
    return true;
}

// The slips of all the processed notes; a failure is logged and the operation goes on.
void TF_eDoc_Nativo::emitirBoletos() {
    // The selection is set again from notas_ because enviarNFeFacade may have narrowed it to the
    // notes that went into the batch.
    try {
        selecionarNotas(notas_);
        gerarBoletosAposEmissao(*Q_NFeSelecionada);
    } catch (const ui::Abort&) {
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}

// The order is pre-authorisation, batch, mail, billing and capture, slips, carrier mail and
// shipping file, then the voucher. An exception from one of these steps skips those after it,
// except in emitirBoletos, which logs its own failures. What the batch already wrote to the notes
// is not undone.
void TF_eDoc_Nativo::enviarNFeFacade(db::Query& Q_Notas) {
    if (!verificaSelecaoEnvio(Q_Notas, 'E')) return;
    RichEditLog->clear();
    // This list holds the notes already sent again by atualizarSituacaoNFe. Clearing it here
    // allows one resend per note in each run.
    reenviadas_.clear();
    try {
        if (TabSheetRomaneio->tabVisible()) {
            revalidarPreAutorizacaoSupplierPay();
            // A note whose card pre-authorisation fails waits in processing and stays out of the batch.
            const QList<double> recusadas = consultarPreAutorizacaoCartao();
            // With notes 10, 11 and 12 marked and 11 refused, the query is narrowed to 10 and 12
            // for the batch while notas_ goes back to all three. The list is saved before
            // selecionarNotas and restored after it; otherwise the later steps and the final
            // marking would lose note 11.
            if (!recusadas.isEmpty()) {
                QList<double> restantes = notas_;
                for (double id : recusadas) restantes.removeAll(id);
                const QList<double> todas = notas_;
                selecionarNotas(restantes);
                notas_ = todas;  // all are marked again after the send
                Q_Notas.first();
            }
        }
        // When the card check refused each marked note, the query is empty and nothing is sent or
        // mailed, but the steps below still run over notas_.
        if (!Q_Notas.isEmpty()) {
            enviarLoteNFe(Q_Notas);
            // The authorised notes are mailed to their recipients at once, before the payment and slip
            // steps: a failure there must not keep the customer's documents back.
            gerenciaReenvioEmailsNFe(notas_, true);
        }
        if (TabSheetRomaneio->tabVisible()) {
            faturarSupplierPay();
            capturarTransacaoCartao();
        }
        exibirLog("", Qt::black);
        emitirBoletos();
        if (TabSheetRomaneio->tabVisible()) {
            EnviarEmailTransportadora(notas_);
            enviarArquivoExpedicao(notas_);
        }
        // The pallet voucher of the first note, when its order lent pallets.
        Q_Notas.first();
        if (!Q_Notas.eof()) visualizarValePallet(Q_Notas.fieldByName("ID_NOTA_FISCAL").asFloat());
    } catch (const ui::Abort&) {
        // An abort is passed up to operacaoNaSelecao, which ends without a message and still marks
        // the rows again and turns the buttons on.
        throw;
    } catch (const std::exception& e) {
        // After a failure the selection is read again, so that situations already written show on
        // screen. The return then skips the trip integrations at the end.
        reabreSelecao();
        exibirLog("", Qt::red);
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
        return;
    }
    reabreSelecao();
    // The loads' trips told to the monitoring and traceability services; each load logs its own outcome.
    selecionarNotas(notas_);
    edoc::integracoesAposEnvio(empresa_, [this](const QString& t, const QColor& c) { exibirLog(t, c); });
}

// Returns the last note answer that was handled, or an empty one when the batch stopped early or
// had no answer per note. The outcome of each note is in the database and the log, not in this
// value, so a caller with several notes can't judge the batch by it.
TRetornoManager TF_eDoc_Nativo::enviarLoteNFe(db::Query& Q_Notas) {
    TRetornoManager ultimo;
    const TFormaEmissao forma = lerFormaEmissao();
    edoc::manager::ContextoNFe contexto;
    contexto.ambiente = lblAmbiente->caption();
    contexto.log = [this](const QString& t, edoc::manager::CorLog c) {
        exibirLog(t, c == edoc::manager::CorLog::Erro      ? QColor(Qt::red)
                     : c == edoc::manager::CorLog::Sucesso ? QColor(Qt::darkGreen)
                                                           : QColor(Qt::black));
    };
    // This console's own queries (foreign trade, producer notes, guides, export, reform) on the shared writer.
    edoc::native::prepararContextoNFe(contexto);
    edoc::manager::GeradorNFe gerador(contexto);

    if (TabSheetRomaneio->tabVisible() && romaneioExigeChaveAdquirente()) {
        exibirLog(MensagemErroPacote("Não foi possível transmitir a nota. Para faturamentos do tipo Remessa por Conta e "
                                     "Ordem é necessário informar a Chave de Acesso da Nota de Venda do Adquirente no "
                                     "Fechamento do Romaneio e Fechar a Remessa."),
                  Qt::red);
        return ultimo;
    }
    if (TabSheetOrdemCompra->tabVisible()) {
        // Type 1 counts as outgoing and any other value as incoming. The check runs before the
        // loop that changes situations, so a mixed selection is turned away with its notes still
        // untouched.
        bool entrada = false, saida = false;
        for (Q_Notas.first(); !Q_Notas.eof(); Q_Notas.next())
            (Q_Notas.fieldByName("TIPO_DOCUMENTO").asInteger() == 1 ? saida : entrada) = true;
        if (entrada && saida) {
            ui::showMessage("Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!",
                            ui::MessageKind::Error, caption());
            return ultimo;
        }
    }
    exibirLog("Montando lote de envio NFe...", Qt::black);
    QStringList lote;
    QHash<QString, double> porChave;
    QList<double> ids;
    QVariant empresa;
    QString modelo;
    for (Q_Notas.first(); !Q_Notas.eof(); Q_Notas.next()) {
        const double id = Q_Notas.fieldByName("ID_NOTA_FISCAL").asFloat();
        // Only a note still in form 1 takes the console's form. A note already issued in another
        // form, such as 4, keeps it, which matters when resolverNFeFacade sends it again in normal
        // mode.
        if (Q_Notas.fieldByName("FORMA_EMISSAO").asInteger() == 1) setarFormaEmissao(id, forma);
        // The note goes to 'P' before anything is transmitted. If conversion, signature or
        // transmission then fails, it stays there and has to go through the resolve, because
        // verificaSelecaoEnvio accepts only 'D' for a new send. This keeps a note whose answer was
        // lost from being sent twice by the send button.
        setarSituacaoNFeProcessamento(id);
        edoc::manager::GeradorNFe::validarRegraTransportadora(id);
        // The displayed row is refreshed here, so that the log line further down can show the
        // number now stored for the note.
        atualizarNumeroNotaGrade(Q_Notas, id);
        edoc::manager::DocumentoNFe nfe;
        nfe.id_nota = id;
        gerador.gerarTX2NFe(nfe);
        // The key is stored before transmission. If the answer never arrives, resolverNFeFacade
        // can still query the authority by this key; without one it would put the note back to
        // 'D'.
        executa("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :CHAVE WHERE ID_NOTA_FISCAL = :ID",
                {{"CHAVE", nfe.chave_acesso}, {"ID", id}});
        // The answers are matched to notes through this map, by key and not by their order in the
        // batch.
        porChave.insert(nfe.chave_acesso, id);
        ids << id;
        // What is appended is the note's lines, so the size of lote is a number of lines. The
        // number of notes is ids.size(), and that is what the receipt reading is given.
        lote << edoc::manager::semReferenciaRepetida(edoc::manager::textoParaComponente(nfe.NFe));
        exibirLog("NFe " + Q_Notas.fieldByName("NUMERO_DOCUMENTO").asString() + " adicionado ao lote.",
                  Qt::black);
        // After the loop these hold the values of the last note, and the technical note's start
        // date is looked up with them for the whole batch.
        empresa = edoc::manager::GeradorNFe::empresaNota(id);
        modelo = edoc::manager::GeradorNFe::modeloDocumentoNota(id);
        // Window events run in the middle of the batch here. The send and resolve buttons can't
        // start a second run meanwhile, because operacaoNaSelecao has turned them off.
        ui::processMessages();
    }
    if (ids.isEmpty()) return ultimo;

    fiscal::NFeComponent& nfe = componenteNFe();
    exibirLog("Enviando Lote...aguardando retorno da SEFAZ", Qt::black);
    // The component reports errors inside the text it returns, so each answer goes through
    // validaException before the next step uses it.
    const QString xml =
        nfe.ConverterLoteParaXml(lote.join("\r\n"), fiscal::lkTXTDataSet, false, fiscal::pl_010b);
    validaException(xml);

    // In this mode only the event is sent and not the notes themselves. The answer is logged,
    // green for 124, and no situation is written, so the notes stay in 'P'. Once the console is
    // back in form 1, resolverNFeFacade sends those stored with form 4 through this method again,
    // and they then take the ordinary path below.
    if (forma.descricao.toUpper() == "EPEC") {
        const QString fuso = buscarFusoHorario(nfe.UF);
        const QString evento =
            nfe.MontarEPEC("1", nfe.AssinarNota(xml), fuso, formatarDataHoraEvento("", db::serverNow()));
        validaException(evento);
        const QString resposta = nfe.EnviarEPEC(nfe.AssinarEPEC(evento));
        validaException(resposta);
        const TRetornoManager r = lerRetornoEvento(resposta);
        exibirLog(r.situacao + " - " + r.descricaoSituacao, r.situacao == "124" ? Qt::darkGreen : Qt::red);
        exibirLog("Finalizada transmissao EPEC", Qt::black);
        return ultimo;
    }

    const QString assinado = nfe.AssinarNota(xml);
    validaException(assinado);
    const QDateTime vigencia = edoc::manager::GeradorNFe::dataVigenciaNotaTecnica(
        "2025.001", empresa, modelo, 1.01, gerador.letraAmbiente());
    // All the conditions must hold: exactly one note, a valid start date not before 2025, and a
    // server clock that has reached it. With a start of 1 December 2025 and a server time of 2
    // December, one note goes synchronously and two go as a batch. An invalid date means a batch.
    // The server's time is used, so the workstation's clock has no say.
    const bool sincrono = ids.size() == 1 && vigencia.isValid() && vigencia.date() >= QDate(2025, 1, 1) &&
                          db::serverNow() >= vigencia;
    const QString resposta = sincrono ? nfe.EnviarNFSincrono("1", assinado) : nfe.EnviarNF("1", assinado);
    validaException(resposta);
    const TRetornoManager recebido = lerRetornoRecibo(resposta);
    exibirLog("Processando retorno...", Qt::black);

    // The receipt starts with the code and text of the reception answer. If the batch was not
    // accepted, the log at the end still has a message to show.
    TRetornoRecibo recibo;
    recibo.cStat = recebido.situacao;
    recibo.xMotivo = recebido.descricaoSituacao;
    // Code 103 means that the batch was received and must be asked for by its receipt. There is
    // one query after the initial wait, then up to NumeroTentativas more, each after its interval,
    // until 104 says that the batch was processed. With 5 attempts that makes at most 6 queries; a
    // setting that is not a number gives 0 and leaves the single first query.
    if (!sincrono && recebido.situacao == "103") {
        ui::waitProcessingMessages(esperaInicialRecibo);
        recibo = lerRetornoLote(nfe.ConsultarRecibo(recebido.recibo), ids.size());
        for (int i = 0; recibo.cStat != "104" && i < intervalos.NumeroTentativas.toInt(); ++i) {
            ui::waitProcessingMessages(intervalos.IntervaloConsulta.toInt());
            recibo = lerRetornoLote(nfe.ConsultarRecibo(recebido.recibo), ids.size());
        }
        // The answer to the query may lack the receipt number. The number from the reception is
        // used then, so that it can be stored below even if the batch is still not processed.
        if (recibo.nRec.isEmpty()) recibo.nRec = recebido.recibo;
    }
    // This runs before the outcome is known. A stored receipt lets resolverNFeFacade ask for the
    // whole batch later, and the authorised file is saved if the component has already written it.
    // A synchronous send stores no receipt, and a batch that was not received has no number to
    // store.
    for (auto it = porChave.cbegin(); it != porChave.cend(); ++it) {
        if (!sincrono && !recibo.nRec.isEmpty()) gravarReciboNFe(it.value(), recibo.nRec);
        const QString autorizado = arquivoAutorizado(it.key());
        if (!autorizado.isEmpty()) gravarXMLNFe(it.value(), autorizado);
    }

    const QString cStatSincrono = extrairTag(resposta, "<cStat", "</cStat");
    // A synchronous answer is read as the note's result when it holds a protocol or one of these
    // three codes. resolverNFe then writes the situation, the log line and the XML, and logs its
    // own failures instead of raising them.
    if (sincrono && (resposta.contains("<protNFe") || cStatSincrono == "104" || cStatSincrono == "100" ||
                     cStatSincrono == "150")) {
        exibirLog("Processando Retorno Sincrono NFe ...", Qt::black);
        const double id = ids.first();
        const TRetornoManager lido = lerConsultaBruta(resposta, porChave.key(id), "chNFe");
        ultimo = tratarRetornoNFe(id, lido, forma.descricao);
        resolverNFe(id, ultimo);
    } else if (recibo.cStat == "104") {
        for (const TRetornoManager& p : recibo.protNFe) {
            // A protocol whose key is not in this batch is skipped. Without the test, value()
            // would give id 0 for an unknown key.
            if (!porChave.contains(p.chaveAcesso)) continue;
            ultimo = tratarRetornoNFe(porChave.value(p.chaveAcesso), p, forma.descricao);
            atualizarSituacaoNFe(ultimo, true);
            registrarLogRetorno(ultimo, "NFe");
        }
    } else if (sincrono) {
        // Here and in the last branch there is no result per note. Only the message is logged and
        // the notes stay in 'P' for a later resolve.
        exibirLog(recebido.situacao + " " + recebido.descricaoSituacao, Qt::red);
    } else {
        exibirLog(recibo.xMotivo.isEmpty() ? recebido.descricaoSituacao : recibo.xMotivo, Qt::black);
    }
    return ultimo;
}

// The authorised XML is looked for in the component's recipient folder, under the key followed by
// "-nfe.xml". An empty result means that there is no key or no readable file, and the callers then
// store nothing.
QString TF_eDoc_Nativo::arquivoAutorizado(const QString& chave) {
    if (chave.isEmpty()) return {};
    return lerTexto(QDir(componenteNFe().DiretorioXmlDestinatario).filePath(chave + "-nfe.xml"));
}

// Turns a raw answer into the console's form. It must be applied once only: lido.situacao has to
// be the numeric code still, and a converted answer holds a letter there, which toInt would read
// as 0. tratarRetornoNFe calls this itself and so needs a raw answer, while the result of
// consultarNFe is already converted.
TRetornoManager TF_eDoc_Nativo::converterRetornoSefaz(const TRetornoManager& lido, double idNota) {
    try {
        TRetornoManager r = lido;
        r.id_documento = idNota;
        r.chaveAcesso = lido.chaveAcesso;
        // The parts are cut from the access key by position, counting from 0. If the characters
        // from position 20 on read 55, 001, 000000123 and 4, the model is 55, the series 001, the
        // number 000000123 and the emission form 4. A key that is too short or empty gives empty
        // parts and no error.
        r.digitoChaveAcesso = r.chaveAcesso.right(1);
        r.modeloDocumento = r.chaveAcesso.mid(20, 2);
        r.serie_documento = r.chaveAcesso.mid(22, 3);
        r.numero_documento = r.chaveAcesso.mid(25, 9);
        r.formaEmissao = r.chaveAcesso.mid(34, 1);
        r.EPEC =
            r.modeloDocumento == "55" && (lido.descricaoSituacao.contains(" EPEC ") || r.formaEmissao == "4");
        // The authority's code and text move to codigoRetorno and descricaoRetorno first. After
        // that situacao and descricaoSituacao are overwritten with the letter and its description
        // from the database.
        r.codigoRetorno = lido.situacao;
        r.descricaoRetorno = lido.descricaoSituacao;
        r.situacao = situacaoPorCStat(lido.situacao.toInt());
        db::Query q;
        q.setSql("SELECT SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(:S), 1, 100) D FROM DUAL");
        q.paramByName("S").setValue(r.situacao);
        q.open();
        r.descricaoSituacao = q.fieldByName("D").asString();
        if (lido.XML) r.xmlDestinatario = lido.XML->join('\n');
        return r;
    } catch (const std::exception& e) {
        throw std::runtime_error(
            ("Atenção! O Zerorad oVor encontrou problemas com este documento! Verifique! \r" +
             QString::fromUtf8(e.what()))
                .toStdString());
    }
}

// Converts the answer, then looks for a contingency acknowledgement in its text. In that case the
// note is not yet authorised, so whatever letter the code gave is replaced by 'P' and the form of
// emission is recorded for registrarLogRetorno.
TRetornoManager TF_eDoc_Nativo::tratarRetornoNFe(double idNota, const TRetornoManager& lido,
                                                 const QString& modo) {
    try {
        TRetornoManager r = converterRetornoSefaz(lido, idNota);
        if (r.EPEC && r.codigoRetorno == "468")
            r.descricaoRetorno +=
                "\rPor Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz Nacional e "
                "Realize a Trasmissão da NFe Novamente.";
        // The numbers are searched in the description and not in the code field. In mode EPEC, a
        // text holding "EPEC", "124" and "recebido" gives code 124 and situation 'P'; without
        // "124" in the text the converted answer stays as it is. Case does not matter, since both
        // sides are in capitals.
        const QString texto = r.descricaoRetorno.toUpper();
        const QString m = modo.toUpper();
        QString codigo;
        if ((m == "FS-DA" && texto.contains("REGISTRADA") && texto.contains("999")) ||
            (m == "CONTINGENCIA" && texto.contains("REGISTRADA")))
            codigo = "999";
        else if ((m == "DPEC" && texto.contains("DPEC") && texto.contains("124") &&
                  texto.contains("RECEBIDO")) ||
                 (m == "EPEC" && texto.contains("EPEC") && texto.contains("124") &&
                  (texto.contains("RECEBIDO") || texto.contains("ENVIAD"))))
            codigo = "124";
        if (!codigo.isEmpty()) {
            r.codigoRetorno = codigo;
            r.situacao = "P";
            r.descricaoSituacao = "Processamento";
            r.descricaoRetorno =
                m == "CONTINGENCIA" ? "MDFe emitido em Contingência" : "NFe emitida em Contingência " + modo;
            r.descricaoFormaEmissao = modo;
        }
        return r;
    } catch (const std::exception& e) {
        throw std::runtime_error(("Atenção! O Zerorad oVor encontrou problemas com esta NFe! Verifique! \r" +
                                  QString::fromUtf8(e.what()))
                                     .toStdString());
    }
}

// Writes the database side of an answer according to its letter. A letter outside these five, or
// an empty one, changes nothing. Since 'P' can start a new transmission, a call to this method may
// reach the authority and not just the database.
void TF_eDoc_Nativo::atualizarSituacaoNFe(const TRetornoManager& r, bool reenvia) {
    const double id = r.id_documento;
    if (r.situacao == "A") {
        setarSituacaoNFeAutorizada(id, r.protocolo, r.dataAutorizacao, r.situacao);
    } else if (r.situacao == "G") {
        setarSituacaoNFeDenegada(id);
    } else if (r.situacao == "C") {
        setarSituacaoNFeCancelada(r.protocoloCancelamento, r.dataCancelamento, r.xmlDestinatario, id);
    } else if (r.situacao == "P") {
        setarSituacaoNFeProcessamento(id);
        edoc::manager::GeradorNFe::validarRegraTransportadora(id);
        // enviarNFeIndividual comes back to this method with its own answer. The id is added
        // before the call, so if note 7 is still 'P' and EPEC on the way back, the test fails and
        // the resending stops after one round.
        if (reenvia && r.EPEC && !reenviadas_.contains(id)) {
            reenviadas_ << id;
            // The note issued in EPEC goes again as a note of its own, whatever the console's mode.
            enviarNFeIndividual(id);
        }
    } else if (r.situacao == "D") {
        // A note going back to 'D' also loses its contingency form and reason, as a default
        // TFormaEmissao is written over them.
        setarSituacaoNFeDigitacao(id);
        setarFormaEmissao(id, TFormaEmissao());
    }
}

void TF_eDoc_Nativo::registrarLogRetorno(const TRetornoManager& r, const QString& prefixo) {
    const QString inicio = prefixo + ": " + r.numero_documento;
    const QString codigo = inicio + " : Código " + r.codigoRetorno.trimmed() + "  " + r.descricaoRetorno;
    const QStringList contingencia{"FS-DA", "DPEC", "SCAN", "EPEC"};
    // The order of the tests matters. A contingency note in 'P' is an expected outcome and is
    // caught first in green; tested later, it would fall in with the ordinary 'P', 'D' and 'G',
    // shown in red with their code. Only 'A' reaches the last branch, and unknown letters are
    // shown in black with the code.
    if ((r.situacao == "P" && contingencia.contains(r.descricaoFormaEmissao)) || r.situacao == "C")
        exibirLog(inicio + " : " + r.descricaoRetorno, Qt::darkGreen);
    else if (r.situacao == "P" || r.situacao == "D" || r.situacao == "G")
        exibirLog(codigo, Qt::red);
    else if (r.situacao != "A")
        exibirLog(codigo, Qt::black);
    else
        exibirLog(inicio + " : " + r.descricaoRetorno, Qt::darkGreen);
}

// Asks the authority about one key and writes nothing. The result is already converted and can go
// straight to resolverNFe. An exception text from the component is raised as an error.
TRetornoManager TF_eDoc_Nativo::consultarNFe(const QString& chave, double idNota) {
    const QString resposta = componenteNFe().ConsultarNF(chave);
    validaException(resposta);
    return converterRetornoSefaz(lerConsultaBruta(resposta, chave, "chNFe"), idNota);
}

// Applies a converted answer to one note. Errors are logged and not raised, so a caller's loop
// goes on to the next note.
void TF_eDoc_Nativo::resolverNFe(double idNota, const TRetornoManager& r) {
    try {
        if (r.situacao == "P" || r.situacao.isEmpty()) {
            exibirLog("Setando parâmetros ...", Qt::black);
            exibirLog("Resolvendo NFe...", Qt::black);
        }
        exibirLog("Processando retorno...", Qt::black);
        atualizarSituacaoNFe(r, true);
        registrarLogRetorno(r, "NFe");
        // The stored XML is read after the situation was updated, and the file from the
        // component's folder fills it only when it is empty. If there is no file either,
        // gravarXMLNFe gets an empty text and leaves the column alone.
        db::Query q;
        q.setSql("SELECT ARQUIVO_NFE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
        q.paramByName("ID").setValue(idNota);
        q.open();
        if (q.fieldByName("ARQUIVO_NFE").asString().isEmpty())
            gravarXMLNFe(idNota, arquivoAutorizado(r.chaveAcesso));
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}

// Works in two stages. First it tries the whole receipt of the first selected note; if that
// resolves nothing, it goes through the selection note by note. Billing, capture, slips and
// cancellation at Supplier Pay follow in both cases, unless the second stage refuses the
// selection.
void TF_eDoc_Nativo::resolverNFeFacade(db::Query& Q_Notas) {
    RichEditLog->clear();
    const TFormaEmissao forma = lerFormaEmissao();
    if (forma.codigo != 1 && forma.codigo != 3) {
        ui::showMessage("Atenção! Somente é possível utilizar o Resolve no modo Normal!",
                        ui::MessageKind::Warning, caption());
        return;
    }
    // Each note of this resolve may be sent again once (a note issued in EPEC).
    reenviadas_.clear();
    QList<double> resolvidas;
    // The whole receipt, when the note belongs to a batch of several still in processing.
    try {
        Q_Notas.first();
        db::Query nota;
        nota.setSql("SELECT NUMERO_RECIBO, SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
        nota.paramByName("ID").setValue(Q_Notas.fieldByName("ID_NOTA_FISCAL").asFloat());
        nota.open();
        const QString numeroRecibo = nota.fieldByName("NUMERO_RECIBO").asString();
        if (!numeroRecibo.isEmpty() && nota.fieldByName("SITUACAO").asString() == "P") {
            db::Query lote;
            // The window count puts the number of notes with this receipt on each row, so the
            // first row is enough to tell a batch of several from a single note.
            lote.setSql(
                "SELECT count(1)over() qtde_nfe, numero_recibo, chave_acesso, id_nota_fiscal, situacao, "
                "arquivo_nfe, numero_documento FROM KORVA_NFE.NOTA_FISCAL WHERE NUMERO_RECIBO = :P_RECIBO");
            lote.paramByName("P_RECIBO").setValue(numeroRecibo);
            lote.open();
            const int quantidade = lote.fieldByName("QTDE_NFE").asInteger();
            if (quantidade > 1) {
                const TRetornoRecibo recibo =
                    lerRetornoLote(componenteNFe().ConsultarRecibo(numeroRecibo), quantidade);
                // The user is asked only when the authority has finished the batch. Answering no
                // leaves resolvidas empty, and only the selected notes are then handled below.
                if (recibo.cStat == "104" &&
                    ui::ask(
                        "Deseja resolver todos os documentos em \"Processamento\" deste mesmo Lote/Recibo?",
                        ui::Buttons::YesNo, ui::mrNone, caption()) == ui::mrYes) {
                    for (const TRetornoManager& p : recibo.protNFe) {
                        // Each protocol is matched by key with the notes of the receipt, which may
                        // include notes that the user did not select. Those that were not in 'P'
                        // when the list was opened are left alone.
                        for (lote.first(); !lote.eof(); lote.next()) {
                            if (lote.fieldByName("CHAVE_ACESSO").asString() != p.chaveAcesso ||
                                lote.fieldByName("SITUACAO").asString() != "P")
                                continue;
                            const double id = lote.fieldByName("ID_NOTA_FISCAL").asFloat();
                            resolverNFe(id, converterRetornoSefaz(p, id));
                            resolvidas << id;
                        }
                    }
                }
            }
        }
    } catch (const std::exception&) {
    }
    // An error in the receipt stage is dropped, and this test decides what follows: with nothing
    // resolved, the selection is handled note by note. If at least one note was resolved through
    // the receipt, the rest of the selection is not looked at in this run.
    if (resolvidas.isEmpty()) {
        if (!verificaSelecaoEnvio(Q_Notas, 'R')) return;
        try {
            for (Q_Notas.first(); !Q_Notas.eof(); Q_Notas.next()) {
                const double id = Q_Notas.fieldByName("ID_NOTA_FISCAL").asFloat();
                const QString chave = Q_Notas.fieldByName("CHAVE_ACESSO").asString().trimmed();
                // A note stored with form 4 while the console is in form 1 had its EPEC event sent
                // but still has to be transmitted itself. Querying its key would not do that, so
                // it goes through enviarLoteNFe as a batch of one.
                if (!chave.isEmpty() && forma.codigo == 1 &&
                    Q_Notas.fieldByName("FORMA_EMISSAO").asInteger() == 4) {
                    db::Query nota;
                    abrirNota(nota, id);
                    enviarLoteNFe(nota);
                } else if (!chave.isEmpty()) {
                    exibirLog("Consultando NFe ...", Qt::black);
                    resolverNFe(id, consultarNFe(chave, id));
                } else {
                    // enviarLoteNFe stores the key before it transmits, so a note in 'P' without a
                    // key did not get as far as transmission there. It goes back to 'D' and can be
                    // sent again.
                    exibirLog("Resolvendo NFe...", Qt::black);
                    setarSituacaoNFeDigitacao(id);
                    exibirLog("NFe Resolvida!!", Qt::black);
                }
                exibirLog("", Qt::black);
            }
        } catch (const std::exception& e) {
            // The try block surrounds the whole loop. An error raised by a query or by a send ends
            // it, and the notes after that one keep their situation.
            exibirLog(QString::fromUtf8(e.what()), Qt::red);
        }
    }
    // The selection is read again so that the payment and slip steps work with the situations just
    // written.
    reabreSelecao();
    // The notes authorised now are billed at Supplier Pay and their card transactions captured.
    if (TabSheetRomaneio->tabVisible()) {
        faturarSupplierPay();
        try {
            capturarTransacaoCartao();
        } catch (const std::exception& e) {
            exibirLog(QString::fromUtf8(e.what()), Qt::red);
        }
    }
    emitirBoletos();
    // A note found cancelled by the resolve is cancelled at Supplier Pay as well.
    for (double id : QList<double>(notas_)) {
        try {
            cancelarFaturamentoSupplierPay(id);
        } catch (const std::exception& e) {
            exibirLog(QString::fromUtf8(e.what()), Qt::red);
        }
    }
}

// Sends one note apart from the console's batch, as atualizarSituacaoNFe does for EPEC. It uses
// the receipt route even for this single note and does not touch the stored emission form. An
// empty result means that no protocol was read and the note stays in 'P'.
TRetornoManager TF_eDoc_Nativo::enviarNFeIndividual(double idNota) {
    TRetornoManager ultimo;
    exibirLog("Envio NFe...", Qt::black);
    setarSituacaoNFeProcessamento(idNota);
    edoc::manager::ContextoNFe contexto;
    contexto.ambiente = lblAmbiente->caption();
    edoc::native::prepararContextoNFe(contexto);
    edoc::manager::GeradorNFe gerador(contexto);
    edoc::manager::DocumentoNFe documento;
    documento.id_nota = idNota;
    gerador.gerarTX2NFe(documento);
    // The note keeps the emission form it was issued with, not the console's current mode.
    const QStringList texto =
        edoc::manager::semReferenciaRepetida(edoc::manager::textoParaComponente(documento.NFe)) << "ignorarmodo=true";
    exibirLog("Enviando NFe...aguardando retorno da SEFAZ", Qt::black);
    fiscal::NFeComponent& nfe = componenteNFe();
    const QString xml = nfe.ConverterLoteParaXml(texto.join("\r\n"), fiscal::lkTXTDataSet, false, fiscal::pl_010b);
    validaException(xml);
    const QString resposta = nfe.EnviarNF("1", nfe.AssinarNota(xml));
    validaException(resposta);
    const TRetornoManager recebido = lerRetornoRecibo(resposta);
    exibirLog("Processando retorno...", Qt::black);
    // Without 103 there is no receipt to ask for. The refusal is logged and the situation stays
    // 'P', as set at the start.
    if (recebido.situacao != "103") {
        registrarLogRetorno(converterRetornoSefaz(recebido, idNota), "NFe");
        return ultimo;
    }
    // The receipt is queried once, with no waiting and no further attempts. If the answer has no
    // protocol yet, the loop does not run and no receipt number is stored.
    const TRetornoRecibo recibo = lerRetornoLote(nfe.ConsultarRecibo(recebido.recibo), 1);
    for (TRetornoManager p : recibo.protNFe) {
        const QString numeroRecibo = recibo.nRec.isEmpty() ? recebido.recibo : recibo.nRec;
        if (!numeroRecibo.isEmpty()) gravarReciboNFe(idNota, numeroRecibo);
        // A protocol without a key falls back on the key that the generator put in documento,
        // since the file name is built from it.
        const QString autorizado = arquivoAutorizado(p.chaveAcesso.isEmpty() ? documento.chave_acesso : p.chaveAcesso);
        if (!autorizado.isEmpty()) {
            gravarXMLNFe(idNota, autorizado);
            // p is a copy so that its XML can be replaced here. converterRetornoSefaz later takes
            // the authorised file's lines from it as the recipient's XML.
            p.XML = autorizado.split('\n');
        }
        ultimo = tratarRetornoNFe(idNota, p, lerFormaEmissao().descricao);
        atualizarSituacaoNFe(ultimo, true);
        registrarLogRetorno(ultimo, "NFe");
    }
    return ultimo;
}

// Copies the stored number, series and key of one note into the rows on screen. Q_Notas must
// already stand on that note's row, because its current row is edited without a search. A note not
// found in the database changes nothing.
void TF_eDoc_Nativo::atualizarNumeroNotaGrade(db::Query& Q_Notas, double idNota) {
    db::Query nota;
    nota.setSql("SELECT NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
    nota.paramByName("ID").setValue(idNota);
    nota.open();
    if (nota.isEmpty()) return;
    // Only the displayed rows change: both lists keep their updates in their cache.
    auto atualizar = [&](db::Query& lista) {
        // A query without cached updates is skipped, since posting there would not stay within the
        // display. Columns that a list lacks are passed over by the null test below.
        if (!lista.active() || !lista.cachedUpdates) return;
        lista.edit();
        for (const char* campo : {"NUMERO_DOCUMENTO", "SERIE", "CHAVE_ACESSO"})
            if (db::Field* f = lista.findField(campo)) f->setValue(nota.fieldByName(campo).value());
        lista.post();
    };
    db::Query* lista = TabSheetOrdemCompra->tabVisible() ? Q_OrdemCompra
                       : TabSheetRomaneio->tabVisible()  ? Q_Romaneio
                                                         : Q_NFe;
    // The visible tab's list is a different query and may stand on another row, so the note is
    // located first and the user's position restored after. When it is the same query as Q_Notas
    // it is left to the last step, which avoids editing it twice.
    if (lista && lista != &Q_Notas && lista->active()) {
        const db::Bookmark marca = lista->bookmark();
        if (lista->locate("ID_NOTA_FISCAL", idNota)) atualizar(*lista);
        if (lista->bookmarkValid(marca)) lista->gotoBookmark(marca);
    }
    atualizar(Q_Notas);
    ui::processMessages();
}

// Records a cancellation in two steps, package first and then the authority's data over it. With
// pacoteExecutado true the package step is skipped, for a caller that has already run it.
void TF_eDoc_Nativo::setarSituacaoNFeCancelada(const QString& protocolo, const QString& data, const QString& xml,
                                               double id, bool pacoteExecutado) {
    // The authority's date-time (2026-12-18T10:15:00-04:00) in the form the statement reads.
    const QString dataTexto = data.contains('T') ? converterDataHoraSefaz(data) : data;
    db::Database& base = *db::defaultDatabase();
    // A transaction is opened only if none is running. Inside a caller's transaction this method
    // neither commits nor rolls back, and the exception it passes on leaves that choice to the
    // caller.
    const bool propria = !base.inTransaction();
    if (propria) base.startTransaction();
    try {
        if (!pacoteExecutado) {
            const QVariant dataCancelamento = base.connection().scalar(
                "SELECT NVL(DATA_CANCELAMENTO, SYSDATE) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID",
                {{"ID", id}});
            // Found cancelled at the authority, not through this console's dialog: the note's own
            // justification, and no reception or destination order of a dialog answered for another note.
            executarCancelamentoNFe(id, dataCancelamento, DadosCancelamento(), 0, 0, false);
        }
        executa("BEGIN korva.pkg_rpl.enable_replication_mode; END;", {});
        try {
            // An empty XML or date is bound as NULL, and NVL then keeps what the note already has.
            // The protocol has no such protection and is always overwritten, so an empty one
            // clears the stored value.
            executa("UPDATE KORVA_NFE.NOTA_FISCAL SET XML_CANCELAMENTO = NVL(:XML, XML_CANCELAMENTO), PROTOCOLO_CANCELAMENTO = :P,\n"
                    "       SITUACAO = 'C',\n"
                    "       DATA_CANCELAMENTO = NVL(TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss'), DATA_CANCELAMENTO)\n"
                    " WHERE ID_NOTA_FISCAL = :ID",
                    {{"XML", xml.trimmed().isEmpty() ? QVariant() : QVariant(xml)}, {"P", protocolo},
                     {"DATA", dataTexto.trimmed().isEmpty() ? QVariant() : QVariant(dataTexto)}, {"ID", id}});
        } catch (...) {
            // The replication mode is switched off on the failure path as well; otherwise it would
            // still be on for the statements that follow.
            executa("BEGIN korva.pkg_rpl.disable_replication_mode; END;", {});
            throw;
        }
        executa("BEGIN korva.pkg_rpl.disable_replication_mode; END;", {});
        if (propria) base.commit();
    } catch (...) {
        if (propria && base.inTransaction()) base.rollback();
        throw;
    }
}

void TF_eDoc_Nativo::executarCancelamentoNFe(double id, const QVariant& dataCancelamento,
                                             const DadosCancelamento& dados, int recepcaoNota, int destinoNota,
                                             bool variosDocumentosComLeitor) {
    // The justification comes from the dialog if given, then from the note itself, and at last
    // from a fixed text, so the package never gets a blank one.
    QString justificativa = dados.justificativa;
    if (justificativa.trimmed().isEmpty())
        justificativa = db::defaultDatabase()
                            ->connection()
                            .scalar("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID",
                                    {{"ID", id}})
                            .toString();
    if (justificativa.trimmed().isEmpty()) justificativa = "Erro na Digitação da Nota Fiscal";
    // Several documents read with the reader: each note's own reception and destination order.
    auto escolha = [&](int doDialogo, int daNota) {
        const int valor = variosDocumentosComLeitor ? daNota : doDialogo;
        return valor < 1 ? QVariant() : QVariant(valor);
    };
    try {
        // The user is set in the same block as the cancellation, so the package runs with it
        // already in place.
        executa("BEGIN KORVA.PKG_KORVA.SET_USUARIO(USER);\n"
                "  KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(:ID_NOTA_FISCAL, :REIMPRIME_NOTA, :JUSTIFICATIVA, :DATA_CANCELAMENTO,\n"
                "      :MOTIVO_CANCELAMENTO, :ID_RECEPCAO_FISICA, :SEQUENCIA_PEDIDO_DESTINO);\nEND;",
                {{"ID_NOTA_FISCAL", id}, {"REIMPRIME_NOTA", dados.vReimprime}, {"JUSTIFICATIVA", justificativa},
                 {"DATA_CANCELAMENTO", dataCancelamento}, {"MOTIVO_CANCELAMENTO", dados.vMotivoCancelamento},
                 {"ID_RECEPCAO_FISICA", escolha(dados.vRecepcaoFisica, recepcaoNota)},
                 {"SEQUENCIA_PEDIDO_DESTINO", escolha(dados.vPedidoDestino, destinoNota)}});
    } catch (const std::exception& e) {
        throw std::runtime_error(MensagemErroPacote(QString::fromUtf8(e.what())).toStdString());
    }
}

void TF_eDoc_Nativo::enviar_nfeEpec_completo(db::Query& Q_Notas) {
    QStringList xmls;
    // The walk starts at the current row and not at the first, so the caller must have placed the
    // query. The stored XMLs are then joined with nothing between them and sent as one text.
    for (; !Q_Notas.eof(); Q_Notas.next()) {
        db::Query q;
        q.setSql("SELECT ARQUIVO_NFE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
        q.paramByName("ID").setValue(Q_Notas.fieldByName("ID_NOTA_FISCAL").asFloat());
        q.open();
        xmls << q.fieldByName("ARQUIVO_NFE").asString();
    }
    fiscal::NFeComponent& nfe = componenteNFe();
    const QString resposta = nfe.EnviarNF("1", xmls.join(QString()));
    validaException(resposta);
    const TRetornoManager r = lerRetornoRecibo(resposta);
    exibirLog("Processando retorno...", Qt::black);
    // Without a receipt the method ends here and the notes keep their situation. With one, it is
    // queried a single time.
    if (r.situacao != "103") return;
    const TRetornoRecibo recibo = lerRetornoLote(nfe.ConsultarRecibo(r.recibo), xmls.size());
    for (const TRetornoManager& p : recibo.protNFe) {
        for (Q_Notas.first(); !Q_Notas.eof(); Q_Notas.next()) {
            if (Q_Notas.fieldByName("CHAVE_ACESSO").asString() != p.chaveAcesso) continue;
            const double id = Q_Notas.fieldByName("ID_NOTA_FISCAL").asFloat();
            if (!recibo.nRec.isEmpty()) gravarReciboNFe(id, recibo.nRec);
            const TRetornoManager t = tratarRetornoNFe(id, p, lerFormaEmissao().descricao);
            atualizarSituacaoNFe(t, true);
            registrarLogRetorno(t, "NFe");
        }
    }
}

// --- Situation setters: one statement each, committed ---------------------------------------------------

void TF_eDoc_Nativo::setarSituacaoNFeProcessamento(double id) {
    setter("Problemas ao setar a NFe em processamento", [&] {
        executa(
            "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER) "
            "WHERE ID_NOTA_FISCAL = :ID",
            {{"ID", id}});
    });
}

void TF_eDoc_Nativo::setarSituacaoNFeAutorizada(double id, const QString& protocolo, const QString& data,
                                                const QString& letra) {
    // Any letter other than 'A' is ignored, so a wrong call can't mark a note as authorised.
    if (letra != "A") return;
    setter("Problemas ao setar a NFe para Autorizada", [&] {
        // The date is bound as text and must have the form of the mask, for example 18/12/2026
        // 10:15:00. Another format makes the statement fail, and the error is raised with the
        // setter's message.
        executa(
            "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A', "
            "DATA_AUTORIZACAO = TO_DATE(:DATA, 'dd/MM/YYYY HH24:MI:ss'), NUMERO_PROTOCOLO = :PROTOCOLO "
            "WHERE ID_NOTA_FISCAL = :ID",
            {{"DATA", data}, {"PROTOCOLO", protocolo}, {"ID", id}});
    });
}

void TF_eDoc_Nativo::setarSituacaoNFeDigitacao(double id) {
    setter("Problemas ao setar a NFe em digitação", [&] {
        executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = :ID", {{"ID", id}});
    });
}

void TF_eDoc_Nativo::setarSituacaoNFeDenegada(double id) {
    setter("Problemas ao setar a situação da NFe para Denegada!", [&] {
        executa("BEGIN korva_nfe.pkg_nota_fiscal.denegar_nfe_facade(:ID); END;", {{"ID", id}});
    });
}

void TF_eDoc_Nativo::setarFormaEmissao(double id, const TFormaEmissao& forma) {
    setter("Problemas ao setar a forma de Emissão para Contingência! ", [&] {
        executa("BEGIN korva_nfe.pkg_nota_fiscal.setarformaemissao(:ID, :FORMA, :JUSTIFICATIVA); END;",
                {{"ID", id}, {"FORMA", forma.codigo}, {"JUSTIFICATIVA", forma.MotivoContingencia}});
    });
}

// Like the cancellation, the receipt is written in replication mode, which is switched off again
// on both paths. If the update fails, its error is raised again after that, so the setter can add
// its message.
void TF_eDoc_Nativo::gravarReciboNFe(double id, const QString& recibo) {
    setter("Problemas ao setar o recibo na NFe! ", [&] {
        executa("BEGIN korva.pkg_rpl.enable_replication_mode; END;", {});
        try {
            executa("UPDATE KORVA_NFE.NOTA_FISCAL SET NUMERO_RECIBO = :RECIBO WHERE ID_NOTA_FISCAL = :ID",
                    {{"RECIBO", recibo}, {"ID", id}});
        } catch (...) {
            executa("BEGIN korva.pkg_rpl.disable_replication_mode; END;", {});
            throw;
        }
        executa("BEGIN korva.pkg_rpl.disable_replication_mode; END;", {});
    });
}

void TF_eDoc_Nativo::gravarXMLNFe(double id, const QString& texto) {
    // An empty text is ignored, so a missing file can't wipe an XML stored earlier. That lets
    // resolverNFe pass on the result of arquivoAutorizado without testing it.
    if (texto.isEmpty()) return;
    setter("Problemas ao setar o XML na NFe!", [&] {
        executa("UPDATE KORVA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :XML WHERE ID_NOTA_FISCAL = :ID",
                {{"XML", texto}, {"ID", id}});
    });
}

// An answer holding "EXCEPTION" is an error with its own text.
void validaException(const QString& retorno) {
    // The test ignores case and looks anywhere in the text, so "Exception: timeout" is raised
    // whole. It has to run on the component's raw answer, before a reader takes fields from it.
    if (retorno.toUpper().contains("EXCEPTION")) throw std::runtime_error(retorno.toStdString());
}

// A load with an order (not cancelled or returned) whose category asks for the acquirer's sale-note key and
// lacks it, or whose remittance is not closed. A failure of the check is logged and counts as false.
bool TF_eDoc_Nativo::romaneioExigeChaveAdquirente() {
    try {
        if (!Q_Romaneio->active() || Q_Romaneio->isEmpty()) return false;
        // The load is the current row of Q_Romaneio, and one order that meets the conditions is
        // enough. With a category that demands the key, a closed remittance and a stored key give
        // a count of 0 and the send goes on; without the key the order counts and the send is
        // held. An order with no situation counts as active.
        return db::defaultDatabase()
                   ->connection()
                   .scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO P, KORVA_VEN.CATEGORIA_PEDIDO C, KORVA_VEN.ROMANEIO R\n"
                           " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NVL(P.SITUACAO, ' ') NOT IN ('C', 'R')\n"
                           "   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                           "   AND NVL(C.EXIGIR_CHAVE_ADIQUIRENTE_ROMAN, 0) = 1 AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
                           "   AND (R.DATA_FECHAMENTO_REMESSA IS NULL OR NOT EXISTS (\n"
                           "        SELECT 1 FROM KORVA_VEN.NOTA_VENDA_ADQUIRENTE A\n"
                           "         WHERE A.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND TRIM(A.CHAVE_ACESSO) IS NOT NULL))",
                           {{"ROMANEIO", Q_Romaneio->fieldByName("SEQUENCIAL_ROMANEIO").value()}})
                   .toInt() > 0;
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
        return false;
    }
}
