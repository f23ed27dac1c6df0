// The console's NF-e work over the document manager: sending the selection as one batch, reading the
// manager's lines back into the notes' situation, protocol, date and XML, resolving notes left in
// processing, and the log line of each document.
#include <QMap>

#include "edoc/manager/e_doc.h"
#include "edoc/manager/arquivo_expedicao.h"
#include "edoc/manager/email_transportadora.h"
#include "platform/db/database.h"
#include "edoc/manager/gerador_nfe.h"
#include "edoc/manager/tx2.h"
#include "edoc/manager/vale_pallet.h"
#include "framework/korva.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

void executa(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> valores) {
    db::Query q;
    q.setSql(sql);
    for (const auto& [nome, valor] : valores) q.paramByName(nome).setValue(valor);
    q.execSQL();
}

// Runs a setter and raises its own message with the database's text after a carriage return.
template <class F>
void setter(const QString& mensagem, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        throw std::runtime_error((mensagem + QString::fromUtf8(e.what())).toStdString());
    }
}

}  // namespace

edoc::manager::ContextoNFe TF_eDoc::contextoNFe() {
    edoc::manager::ContextoNFe c;
    c.ambiente = lblAmbiente->caption();
    c.impressoraEdoc = impressoraEdoc();
    c.log = [this](const QString& texto, edoc::manager::CorLog cor) {
        exibirLog(texto, cor == edoc::manager::CorLog::Erro      ? QColor(Qt::red)
                         : cor == edoc::manager::CorLog::Sucesso ? QColor(Qt::darkGreen)
                                                                 : QColor(Qt::black));
    };
    c.manager = &manager;
    return c;
}

// The action buttons follow `habilita`; with `manterConsultas` the buttons that only read or print what is
// stored (observations, documents, commitment term, receipts) stay usable.
void TF_eDoc::habilitarBotoes(bool habilita, bool manterConsultas) {
    for (QWidget* b :
         std::initializer_list<QWidget*>{btnEnvia, btnResolve, btnCancela, btnImprime, btnPreview, btnReenviaEmail,
                                         btnExporta, btnInutiliza, btnEncerra, btnAtualizaStatus})
        if (b) b->setEnabled(habilita);
    for (QWidget* b : std::initializer_list<QWidget*>{btnObservacoesRomaneio, btnObservacoesCompraGado, btnDocumentos,
                                                      btnTermoCompromisso, btnComprovante})
        if (b) b->setEnabled(habilita || manterConsultas);
}

void TF_eDoc::btnEnviaClick() {
    if (!podeProsseguir("Não poder ser efetuado o Envio do Documento Fiscal", ui::MessageKind::Error)) return;
    comBotoesDesabilitados([this] {
        enviarDocumentosSelecionados();
        enviarAvisosCarga();
    });
}

void TF_eDoc::enviarAvisosCarga() {
    if (!TabSheetRomaneio->tabVisible()) return;
    QList<edoc::manager::NotaEnviada> enviadas;
    QList<edoc::manager::NotaExpedicao> expedicao;
    db::Query pedido;
    pedido.setSql("SELECT P.NUMERO_PEDIDO FROM KORVA_MAT.NOTA_SAIDA NS\n"
                  "  JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                  " WHERE NS.ID_NOTA_FISCAL = :ID");
    // Nothing here prints: the manager's print settings are not asked.
    for (const NotaSaida& n : notasMarcadas()) {
        enviadas << edoc::manager::NotaEnviada{n.id, n.situacao};
        edoc::manager::NotaExpedicao e;
        e.idNota = n.id;
        e.idEntidadeDest = n.entidadeDestinatario;
        e.nomeDest = n.nomeDestinatario;
        e.codigoEmpresa = n.empresa;
        e.numeroDocumento = n.numero;
        // Each customer's mail names the order of its own note.
        pedido.close();
        pedido.paramByName("ID").setValue(n.id);
        pedido.open();
        if (!pedido.isEmpty()) e.numeroPedido = pedido.fieldByName("NUMERO_PEDIDO").asString();
        expedicao << e;
    }
    edoc::manager::enviarEmailTransportadora(enviadas, [this](const QString& t) { exibirLog(t, Qt::black); });
    edoc::manager::TArquivoExpedicao(*db::defaultDatabase(), [this](const QString& t, bool vermelho) {
        exibirLog(t, vermelho ? QColor(Qt::red) : QColor(Qt::black));
    }).enviarArquivosExpedicao(expedicao);
}

void TF_eDoc::btnResolveClick() {
    if (!podeProsseguir("Não poder ser efetuado o Evento de Resolver", ui::MessageKind::Error)) return;
    comBotoesDesabilitados([this] { resolverDocumentosSelecionados(); });
}

bool TF_eDoc::validarSelecaoEnvio(const QString& operacao) {
    bool ok = true;
    db::Query* selecao = selecionarNFe();
    const int quantidade = selecao->recordCount();
    if (quantidade == 0) {
        ui::showMessage("Atenção! Selecione uma nota para prosseguir! ", ui::MessageKind::Warning, caption());
        ok = false;
    }
    if (operacao == "E" && quantidade > 50) {
        ui::showMessage("Atenção! Envio não permitido, selecione no máximo 50 NFe´s",
                        ui::MessageKind::Warning, caption());
        return false;
    }
    db::Query q;
    q.setSql(
        "SELECT COUNT(*) QTD FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN "
        "(SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1) AND NVL(SITUACAO, ' ') <> :SITUACAO");
    q.paramByName("SITUACAO").setAsString(operacao == "E" ? "D" : "P");
    q.open();
    if (q.fieldByName("QTD").asInteger() > 0) {
        ui::showMessage(operacao == "E"
                            ? "Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão "
                              "resolver caso tenha NFe em Processamento."
                            : "Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o "
                              "botão enviar caso tenha NFe em Digitação.",
                        ui::MessageKind::Warning, caption());
        return false;
    }
    if (operacao == "E" && comboModo->itemIndex() != 0 &&
        motivoContingenciaSelecionado().trimmed().isEmpty()) {
        ui::showMessage("Atenção! Informe o motivo da Contingência para prosseguir! ",
                        ui::MessageKind::Warning, caption());
        return false;
    }
    return ok;
}

// The tab's list is read again so the sent or resolved notes show their new situation, and they stay
// ticked.
void TF_eDoc::marcarNotasProcessadas() {
    reabreSelecao();
    // The NF-e tab shows its note's new situation, protocol and cancellation.
    if (TabSheetNFe->tabVisible() && Q_NFe->active()) {
        Q_NFe->close();
        Q_NFe->open();
    }
    const QList<double> processadas = notas_;
    db::Query* lista = TabSheetOrdemCompra->tabVisible() ? Q_OrdemCompra
                       : TabSheetRomaneio->tabVisible()  ? Q_Romaneio
                       : TabSheetNFSe->tabVisible()      ? Q_NFSe
                                                         : nullptr;
    if (!lista || !lista->active()) return;
    try {
        reabrirMarcando(lista, "ID_NOTA_FISCAL", processadas);
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::black);
    }
}

void TF_eDoc::enviarNFeSelecionadas(db::Query& Q_Notas) {
    if (!validarSelecaoEnvio("E")) return;
    RichEditLog->clearLog();
    try {
        integracoesPagamentoAntesEnvio();
        enviarLoteNFe(Q_Notas);
        integracoesPagamentoAposEnvio();
        exibirLog("", Qt::black);
        emitirBoletosAposEnvio(*selecionarNFe());
        db::Query* selecao = selecionarNFe();
        if (!selecao->eof()) visualizarValePallet(selecao->fieldByName("ID_NOTA_FISCAL").asFloat());
        marcarNotasProcessadas();
        integracoesAposEnvio();
    } catch (const ui::Abort&) {
        marcarNotasProcessadas();
    } catch (const std::exception& e) {
        marcarNotasProcessadas();
        exibirLog("", Qt::red);
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}

TRetornoManager TF_eDoc::enviarLoteNFe(db::Query& Q_Notas) {
    if (manager.consultarNumeracaoAutomatica("NFE") == "1")
        throw std::runtime_error(
            "Atenção! Operação não permitida!\r    O ducumento NF-e está com numeração\r      automática "
            "ativa no "
            "ManagerEdoc.");
    if (selecaoMisturaEntradaDevolucao(Q_Notas)) return {};
    exibirLog("Montando lote de envio NFe...", Qt::black);
    QStringList lote;
    const qint64 numeroLote = edoc::manager::gerarNumeroLote(lote);
    lote << "Formato=tx2";
    const TFormaEmissao forma = formaEmissaoSelecionada();
    edoc::manager::GeradorNFe gerador(contextoNFe());
    QMap<QString, double> porChave;
    for (Q_Notas.first(); !Q_Notas.eof(); Q_Notas.next()) {
        const double id = Q_Notas.fieldByName("ID_NOTA_FISCAL").asFloat();
        if (Q_Notas.fieldByName("FORMA_EMISSAO").isNull() ||
            Q_Notas.fieldByName("FORMA_EMISSAO").asInteger() == 1)
            setarFormaEmissao(id, forma.codigo);
        setarNFeEmProcessamento(id);
        edoc::manager::GeradorNFe::validarRegraTransportadora(id);
        edoc::manager::DocumentoNFe nfe;
        nfe.id_nota = id;
        gerador.gerarTX2NFe(nfe);
        // The key the text was written with is the note's key from now on.
        executa(
            "UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :CHAVE WHERE ID_NOTA_FISCAL = :ID AND "
            "CHAVE_ACESSO IS NULL",
            {{"CHAVE", nfe.chave_acesso}, {"ID", id}});
        porChave.insert(nfe.chave_acesso, id);
        lote << nfe.NFe;
        exibirLog("NFe " + Q_Notas.fieldByName("NUMERO_DOCUMENTO").asString() + " adicionado ao lote.",
                  Qt::black);
    }
    exibirLog("Enviando Lote...aguardando retorno da SEFAZ", Qt::black);
    manager.validaException(manager.postLote("nfe/envia", lote));
    exibirLog("Processando retorno...", Qt::black);
    const QString resposta = manager.get(
        "nfe/consulta",
        "Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,"
        "nnf,serie,nprotcanc,xmldestinatario&Visao=TspdNFe&Filtro=lote=" +
            QString::number(numeroLote));
    manager.validaException(resposta);
    TRetornoManager retorno;
    for (const QString& linha : resposta.split('\n')) {
        const QString l = linha.trimmed();
        // The key is the line's second field, cut by the configured delimiter.
        const QString chave = manager.campos(l).value(1);
        if (!porChave.contains(chave)) continue;
        registrarRetornoManager(porChave.value(chave), chave, retorno, false, forma.descricao, l);
        tratarSituacaoRetorno(retorno, true);
        exibirRetornoDocumento(retorno, "NFe");
    }
    return retorno;
}

TRetornoManager TF_eDoc::enviarNFeIndividual(double id, const QString& chave) {
    exibirLog("Envio NFe...", Qt::black);
    QStringList lote;
    const qint64 numeroLote = edoc::manager::gerarNumeroLote(lote);
    lote << "Formato=tx2";
    setarNFeEmProcessamento(id);
    edoc::manager::GeradorNFe gerador(contextoNFe());
    edoc::manager::DocumentoNFe nfe;
    nfe.id_nota = id;
    gerador.gerarTX2NFe(nfe);
    lote << nfe.NFe << "ignorarmodo=true";
    exibirLog("Enviando NFe...aguardando retorno da SEFAZ", Qt::black);
    manager.validaException(manager.postLote("nfe/envia", lote));
    exibirLog("Processando retorno...", Qt::black);
    const QString resposta = manager.get(
        "nfe/consulta",
        "Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,"
        "nnf,serie,nprotcanc,xmldestinatario&Visao=TspdNFe&Filtro=lote=" +
            QString::number(numeroLote));
    TRetornoManager retorno;
    registrarRetornoManager(id, chave, retorno, false, formaEmissaoSelecionada().descricao,
                            resposta.split('\n').value(0).trimmed());
    tratarSituacaoRetorno(retorno, false);
    exibirRetornoDocumento(retorno, "NFe");
    return retorno;
}

void TF_eDoc::registrarRetornoManager(double id, const QString& chave, TRetornoManager& retorno,
                                      bool consultar, const QString& modo, const QString& linha) {
    TRetornoManager saida;
    saida.id_documento = id;
    try {
        const QString u = linha.toUpper();
        bool contingencia = false;
        if (modo == "FS-DA")
            contingencia = u.contains("REGISTRADA") && u.contains("999");
        else if (modo == "CONTINGENCIA")
            contingencia = u.contains("REGISTRADA");
        else if (modo == "DPEC")
            contingencia = u.contains("DPEC") && u.contains("124") && u.contains("RECEBIDO");
        else if (modo == "EPEC")
            contingencia =
                u.contains("EPEC") && u.contains("124") && (u.contains("RECEBIDO") || u.contains("ENVIAD"));

        TRetornoManager leitura;
        if (consultar)
            consultarDocumentoPorChave(chave, leitura, id);
        else
            manager.situacaoPorDescricao(linha, leitura, id, abaDocumento());
        saida.protocolo = leitura.protocolo;
        saida.chaveAcesso = leitura.chaveAcesso;
        saida.digitoChaveAcesso = leitura.digitoChaveAcesso;
        saida.codigoRetorno = leitura.codigoRetorno;
        saida.descricaoRetorno = leitura.descricaoRetorno;
        saida.situacao = leitura.situacao;
        saida.descricaoSituacao = leitura.descricaoSituacao;
        saida.eMailEnviado = leitura.eMailEnviado;
        saida.destinatariosEmail = leitura.destinatariosEmail;
        saida.descricaoFormaEmissao = leitura.descricaoFormaEmissao;
        saida.dataCancelamento = leitura.dataCancelamento;
        saida.dataAutorizacao = leitura.dataAutorizacao;
        saida.numero_documento = leitura.numero_documento;
        saida.serie_documento = leitura.serie_documento;
        saida.xmlDestinatario = leitura.xmlDestinatario;
        // Carried so that a note found cancelled is recorded with its cancellation protocol.
        saida.protocoloCancelamento = leitura.protocoloCancelamento;
        // A manifest found closed is recorded with its closing date and protocol.
        saida.dataEncerramento = leitura.dataEncerramento;
        saida.protocoloEncerramento = leitura.protocoloEncerramento;
        saida.EPEC = leitura.EPEC;
        if (saida.EPEC && saida.codigoRetorno == "468")
            saida.descricaoRetorno +=
                "\rPor Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz Nacional e "
                "Realize a Trasmissão da NFe Novamente.";
        if (contingencia) {
            saida.codigoRetorno = modo == "FS-DA" || modo == "CONTINGENCIA" ? "999" : "124";
            saida.situacao = "P";
            saida.descricaoSituacao = "Processamento";
            saida.descricaoRetorno = modo == "CONTINGENCIA" ? QString("MDFe emitido em Contingência")
                                                            : "NFe emitida em Contingência " + modo;
            saida.descricaoFormaEmissao = modo;
        }
        retorno = saida;
    } catch (const std::exception& e) {
        retorno = saida;
        throw std::runtime_error(("Atenção! O Zerorad oVor encontrou problemas com esta NFe! Verifique! \r" +
                                  QString::fromUtf8(e.what()))
                                     .toStdString());
    }
}

void TF_eDoc::tratarSituacaoRetorno(const TRetornoManager& r, bool emLote) {
    const double id = r.id_documento;
    if (r.situacao == "A") {
        setarNFeAutorizada(r);
        gravarXmlAutorizado(r);
    } else if (r.situacao == "G") {
        setarNFeDenegada(id);
    } else if (r.situacao == "C") {
        setarSituacaoNFeCancelada(id, r.chaveAcesso, r.protocoloCancelamento, r.dataCancelamento);
    } else if (r.situacao == "P") {
        setarNFeEmProcessamento(id);
        edoc::manager::GeradorNFe::validarRegraTransportadora(id);
        if (r.EPEC && emLote) {
            descartarNFe(r.chaveAcesso);
            enviarNFeIndividual(id, r.chaveAcesso);
        }
    } else if (r.situacao == "D") {
        descartarNFe(r.chaveAcesso);
        setarNFeEmDigitacao(id);
        setarFormaEmissao(id, 1);
    }
}

void TF_eDoc::setarNFeEmProcessamento(double id) {
    setter("Problemas ao setar a NFe em processamento\r", [&] {
        executa(
            "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER) WHERE "
            "ID_NOTA_FISCAL = :ID",
            {{"ID", id}});
    });
}

void TF_eDoc::setarNFeAutorizada(const TRetornoManager& r) {
    if (r.situacao != "A") return;
    setter("Problemas ao setar a NFe para Autorizada\r", [&] {
        executa(
            "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A', "
            "DATA_AUTORIZACAO = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'), NUMERO_PROTOCOLO = :PROTOCOLO "
            "WHERE ID_NOTA_FISCAL = :ID",
            {{"DATA", r.dataAutorizacao}, {"PROTOCOLO", r.protocolo}, {"ID", r.id_documento}});
    });
}

// The authorised XML of the reply, else the manager's; an error reply never replaces a stored XML.
void TF_eDoc::gravarXmlAutorizado(const TRetornoManager& r) {
    QString xml = r.xmlDestinatario;
    if (xml.isEmpty()) {
        try {
            xml = manager.get("nfe/xml", "ChaveNota=" + manager.valor(r.chaveAcesso));
        } catch (const std::exception&) {
            xml.clear();
        }
    }
    if (xml.trimmed().isEmpty() || edoc::manager::ClienteManager::validaExceptionSemRetornarExcecao(xml))
        return;
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :XML WHERE ID_NOTA_FISCAL = :ID",
            {{"XML", xml}, {"ID", r.id_documento}});
}

void TF_eDoc::setarNFeEmDigitacao(double id) {
    setter("Problemas ao setar a NFe em digitação\r", [&] { edoc::manager::setarNFeEmDigitacao(id); });
}

void TF_eDoc::setarNFeDenegada(double id) {
    setter("Problemas ao setar a situação da NFe para Denegada!\r", [&] {
        executa("BEGIN korva_nfe.pkg_nota_fiscal.denegar_nfe_facade(:ID); END;", {{"ID", id}});
    });
}

void TF_eDoc::setarFormaEmissao(double id, int forma) {
    setter("Problemas ao setar a forma de Emissão para Contingência! ", [&] {
        executa("BEGIN korva_nfe.pkg_nota_fiscal.setarformaemissao(:ID, :FORMA, :JUSTIFICATIVA); END;",
                {{"ID", id}, {"FORMA", forma}, {"JUSTIFICATIVA", motivoContingenciaSelecionado()}});
    });
}

void TF_eDoc::descartarNFe(const QString& chave) {
    try {
        manager.validaException(manager.postCampos("nfe/descarta", {{"chaveNota", chave}}));
    } catch (const std::exception& e) {
        throw std::runtime_error(
            ("Problemas ao descartar NFe do Manager e-Doc!" + QString::fromUtf8(e.what())).toStdString());
    }
}

void TF_eDoc::resolverNFeFacade(db::Query& Q_Notas) {
    RichEditLog->clearLog();
    if (comboModo->itemIndex() != 0) {
        ui::showMessage("Atenção! Somente é possível utilizar o Resolve no modo Normal!",
                        ui::MessageKind::Warning, caption());
        return;
    }
    if (!validarSelecaoEnvio("R")) return;
    try {
        for (Q_Notas.first(); !Q_Notas.eof(); Q_Notas.next()) {
            const double id = Q_Notas.fieldByName("ID_NOTA_FISCAL").asFloat();
            const QString chave = Q_Notas.fieldByName("CHAVE_ACESSO").asString().trimmed();
            if (!chave.isEmpty()) {
                resolverNFe(id, chave);
            } else {
                exibirLog("Resolvendo NFe...", Qt::black);
                setarNFeEmDigitacao(id);
                exibirLog("NFe Resolvida!!", Qt::black);
            }
            exibirLog("", Qt::black);
        }
        marcarNotasProcessadas();
        enviarFaturamentoSupplierPay();
        solicitarBoletosSupplierPay();
        capturarTransacaoCartao();
        for (Q_Notas.first(); !Q_Notas.eof(); Q_Notas.next())
            cancelarSupplierPay(Q_Notas.fieldByName("ID_NOTA_FISCAL").asFloat());
    } catch (const std::exception& e) {
        marcarNotasProcessadas();
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}

TRetornoManager TF_eDoc::resolverNFe(double id, const QString& chave) {
    TRetornoManager retorno;
    try {
        exibirLog("Consultando NFe ...", Qt::black);
        manager.consultarNFePorChave(chave, retorno, id);
        const QString s = retorno.situacao;
        if (s == "P" || s.isEmpty() || s == "REGISTRADA" || s == "ENVIADA" || s == "RECEBIDA") {
            exibirLog("Setando parâmetros ...", Qt::black);
            exibirLog("Resolvendo NFe...", Qt::black);
            QString resposta;
            try {
                resposta = manager.postCampos("nfe/resolve", {{"chaveNota", chave}});
                manager.validaException(resposta);
            } catch (const std::exception& e) {
                const QString erro = QString::fromUtf8(e.what());
                if (!erro.contains("EspdManNFeHandleNotFoundException") &&
                    !erro.toUpper().contains("CERTIFICADO VENCIDO")) {
                    descartarNFe(chave);
                    setarFormaEmissao(id, 1);
                }
                setarNFeEmDigitacao(id);
                throw;
            }
            registrarRetornoManager(id, chave, retorno, true, {}, resposta);
        }
        exibirLog("Processando retorno...", Qt::black);
        tratarSituacaoRetorno(retorno, true);
        exibirRetornoDocumento(retorno, "NFe");
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    return retorno;
}

void TF_eDoc::exibirRetornoDocumento(const TRetornoManager& r, const QString& tipo) {
    const QString n = r.numero_documento;
    const QString m = r.descricaoRetorno;
    const QString codigo = r.codigoRetorno.trimmed();
    const QStringList contingencia{"FS-DA", "DPEC", "SCAN", "EPEC"};
    if ((r.situacao == "P" && contingencia.contains(r.descricaoFormaEmissao)) || r.situacao == "C")
        exibirLog(tipo + ": " + n + " : " + m, Qt::darkGreen);
    else if (r.situacao == "P" || r.situacao == "D" || r.situacao == "G")
        exibirLog(tipo + ": " + n + " : Código " + codigo + "  " + m, Qt::red);
    else if (r.situacao == "A")
        exibirLog(tipo + ": " + n + " : " + m, Qt::darkGreen);
    else
        exibirLog(tipo + ": " + n + " : Código " + codigo + "  " + m, Qt::black);
}
