// CT-e sending and resolving on the component console: each selected CT-e checked, written as TX2 from the
// CT-e tag queries, converted to the CT-e XML by the CT-e component, signed and sent synchronously to the
// authority; the answer sets the CT-e's situation, protocol and authorised XML.
#include <QDir>
#include <QFile>

#include "edoc/control/retorno_sefaz.h"
#include "edoc/manager/envio_cte.h"
#include "edoc/manager/gerador_cte.h"
#include "edoc/native/e_doc_nativo.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/fiscal/cte_component.h"
#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"

namespace {

QColor corLog(edoc::manager::CorLog cor) {
    switch (cor) {
        case edoc::manager::CorLog::Sucesso:
            return Qt::darkGreen;
        case edoc::manager::CorLog::Erro:
            return Qt::red;
        default:
            return Qt::black;
    }
}

fiscal::Modo modoComponente(TF_eDoc_Nativo::ModoCTe m) {
    using M = TF_eDoc_Nativo::ModoCTe;
    switch (m) {
        case M::moFSDA:
            return fiscal::Modo::moFSDA;
        case M::moSVCRS:
            return fiscal::Modo::moSVCRS;
        case M::moSVCSP:
            return fiscal::Modo::moSVCSP;
        case M::moEPEC:
            return fiscal::Modo::moEPEC;
        case M::moNFF:
            return fiscal::Modo::moNFF;
        default:
            return fiscal::Modo::moNormal;
    }
}

QString lerArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

}  // namespace

fiscal::CTeComponent& TF_eDoc_Nativo::componenteCTe() {
    if (!componenteCTe_) {
        auto c = std::make_unique<fiscal::CTeComponent>();
        if (spdCTe->configurado()) c->LoadConfig(spdCTe->arquivoConfiguracao());
        c->CNPJ = spdCTe->CNPJ;
        c->UF = spdCTe->UF;
        c->CaminhoCertificado = spdCTe->CaminhoCertificado;
        c->SenhaCertificado = spdCTe->SenhaCertificado;
        c->DacteSettings.LogotipoEmitente = spdCTe->LogotipoEmitente;
        if (!spdCTe->DiretorioXmlDestinatario().isEmpty())
            c->DiretorioXmlDestinatario = spdCTe->DiretorioXmlDestinatario();
        if (c->DiretorioXmlTomadorServico.isEmpty())
            c->DiretorioXmlTomadorServico = c->DiretorioXmlDestinatario;
        componenteCTe_ = std::move(c);
    }
    // The mode chosen in the console's CT-e list is the component's at every use.
    componenteCTe_->ModoOperacao = modoComponente(modoCTe);
    return *componenteCTe_;
}

bool TF_eDoc_Nativo::validarSelecaoCTe(QChar operacao) {
    auto recusa = [this](const QString& texto) {
        ui::showMessage(texto, ui::MessageKind::Warning, caption());
        return false;
    };
    db::Query& q = *selecionarCTe();
    if (q.isEmpty()) return recusa("Atenção! Selecione um CTe para prosseguir! ");
    db::Query fechado;
    fechado.setSql("SELECT FECHADO FROM KORVA_FIS.CTE WHERE ID_CTE = :ID");
    for (q.first(); !q.eof(); q.next()) {
        const QString situacao = q.fieldByName("SITUACAO").asString();
        bool recusada = operacao == 'E' ? situacao != "D" : situacao != "P";
        if (operacao == 'E' && !recusada) {
            fechado.close();
            fechado.paramByName("ID").setAsFloat(q.fieldByName("ID_CTE").asFloat());
            fechado.open();
            recusada = !fechado.isEmpty() && !fechado.fieldByName("FECHADO").isNull() &&
                       fechado.fieldByName("FECHADO").asInteger() == 0;
        }
        if (!recusada) continue;
        q.first();
        if (operacao == 'E')
            return recusa(
                "Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize o botão resolver "
                "caso "
                "tenha CTe em Processamento.");
        return recusa(
            "Atenção! Somente é permitido resolver CTe em Processamento!\rUtilize o botão enviar caso tenha "
            "CTe "
            "em Digitação.");
    }
    q.first();
    // On a load with trips, a CT-e goes out only once the notes it carries are authorised.
    if (operacao == 'E' && v_id_viagem_romaneio > 0) {
        const QStringList pendentes = edoc::manager::cte::notasNaoAutorizadasCTe(ctesSelecionados());
        if (!pendentes.isEmpty())
            return recusa("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\rVerifique: \r" +
                          pendentes.join(","));
    }
    if (operacao == 'E' && lerFormaEmissaoCTe().descricao == "FS-DA" &&
        ComboBoxMotivoContingencia->text().trimmed().isEmpty())
        return recusa("Atenção! Informe o motivo da Contingência para prosseguir! ");
    return true;
}

void TF_eDoc_Nativo::enviarCTeSelecionados() {
    habilitarBotoes(false, false);
    try {
        if (validarSelecaoCTe('E')) {
            RichEditLog->clear();
            enviarLoteCTe(*selecionarCTe());
            exibirLog({}, Qt::black);
            gerenciaReenvioEmailsCTe(ctesSelecionados(), true);
            averbarSeguroCTeSelecionados(ctesSelecionados());
        }
        atualizarGradeCTe();
    } catch (const std::exception& e) {
        atualizarGradeCTe();
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    habilitarBotoes(true, false);
}

TRetornoManager TF_eDoc_Nativo::enviarLoteCTe(db::Query& query) {
    using namespace edoc::manager;
    TRetornoManager retorno;
    db::Query* grade = PageControl1->activePage() == TabSheetViagem ? Q_Viagem : Q_Cte;
    // The list's order, each row found in the selection by its id (CT-e of equal number in other series
    // are different documents).
    QList<double> ordem;
    for (grade->first(); !grade->eof(); grade->next()) {
        const double id = grade->fieldByName("ID_CTE").asFloat();
        if (!ordem.contains(id)) ordem << id;
    }
    grade->first();
    ContextoNFe contexto;
    contexto.log = [this](const QString& t, CorLog c) { exibirLog(t, corLog(c)); };
    const TFormaEmissao forma = lerFormaEmissaoCTe();
    fiscal::CTeComponent& componente = componenteCTe();
    db::Query chave;
    chave.setSql("SELECT CHAVE_ACESSO FROM KORVA_FIS.CTE WHERE ID_CTE = :ID");
    for (double id : ordem) {
        if (!query.locate("ID_CTE", id)) continue;
        const QString numero = query.fieldByName("NUMERO_DOCUMENTO").asString();
        edoc::manager::TCTe doc;
        doc.id_cte = int(id);
        chave.close();
        chave.paramByName("ID").setAsFloat(id);
        chave.open();
        doc.chave_acesso = chave.fieldByName("CHAVE_ACESSO").asString();
        QString resposta;
        try {
            // A CT-e failing its checks is skipped: nothing is converted or sent for it.
            if (!cte::validarCTeEnvio(doc.chave_acesso, doc.id_cte, contexto.log)) continue;
            cte::setarFormaEmissaoCTe(doc, forma.codigo, forma.descricao, forma.MotivoContingencia);
            cte::setarSituacaoCTeProcessamento(doc.id_cte);
            GeradorCTe(contexto, RegrasCTe::componente()).gerarTX2CTe(doc);
            exibirLog("CTe " + numero + " enviado a SEFAZ.", Qt::black);
            exibirLog("CTe " + numero + " aguardando retorno da SEFAZ", Qt::black);
            // The document manager's mail line is not part of the component's text: the component mails
            // the CT-e itself after the authorisation.
            QStringList lote{"Formato=tx2"};
            for (const QString& linha : doc.CTe)
                if (!linha.startsWith("emaildestinatario=", Qt::CaseInsensitive)) lote << linha;
            const QString xml = componente.GerarXMLporTX2(lote.join("\r\n"));
            resposta = componente.EnviarCTSincrono(componente.AssinarCT(xml));
        } catch (const std::exception& e) {
            throw std::runtime_error(e.what());
        }
        if (resposta.toUpper().contains("EXCEPTION")) throw std::runtime_error(resposta.toStdString());
        TRetornoManager lido = lerRetornoRecibo(resposta);
        if (lido.chaveAcesso.isEmpty()) lido.chaveAcesso = doc.chave_acesso;
        TRetornoManager r;
        try {
            if (lido.chaveAcesso == doc.chave_acesso) {
                const QString arquivo =
                    QDir(componente.DiretorioXmlTomadorServico).filePath(doc.chave_acesso + "-cte.xml");
                if (QFile::exists(arquivo)) gravarXmlCTe(id, lerArquivo(arquivo));
            }
            r = tratarRetornoNFe(id, lido, forma.descricao);
            r.numero_documento = numero;
            tratarSituacaoRetornoCTe(r, false);
            registrarLogRetornoCTe(r, forma.descricao);
            exibirLog({}, Qt::black);
        } catch (const std::exception& e) {
            exibirLog(QString::fromUtf8(e.what()), Qt::red);
        }
        retorno = r;
    }
    return retorno;
}

void TF_eDoc_Nativo::resolverCTeSelecionados() {
    RichEditLog->clear();
    if (lerFormaEmissaoCTe().codigo != 1) {
        ui::showMessage("Atenção! Somente é possível utilizar o Resolve no modo Normal!",
                        ui::MessageKind::Warning, caption());
        return;
    }
    try {
        if (!validarSelecaoCTe('R')) return;
        db::Query& q = *selecionarCTe();
        db::Query chave;
        chave.setSql("SELECT CHAVE_ACESSO FROM KORVA_FIS.CTE WHERE ID_CTE = :ID");
        QList<std::pair<double, QString>> ctes;
        for (q.first(); !q.eof(); q.next())
            ctes.append(std::make_pair(q.fieldByName("ID_CTE").asFloat(), QString()));
        for (auto& [id, c] : ctes) {
            chave.close();
            chave.paramByName("ID").setAsFloat(id);
            chave.open();
            c = chave.fieldByName("CHAVE_ACESSO").asString();
        }
        for (const auto& [id, c] : ctes) {
            resolverCTe(id, c);
            exibirLog({}, Qt::black);
        }
        // A CT-e authorised by the resolve is endorsed as one authorised by the send.
        averbarSeguroCTeSelecionados(ctesSelecionados());
        atualizarGradeCTe();
    } catch (const std::exception& e) {
        atualizarGradeCTe();
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}

TRetornoManager TF_eDoc_Nativo::resolverCTe(double idCte, const QString& chave) {
    TRetornoManager r;
    try {
        exibirLog("Consultando CTe ...", Qt::black);
        // The answer as read, interpreted once: the letter comes from its return code.
        const TRetornoManager lido = lerConsultaBruta(componenteCTe().ConsultarCT(chave), chave, "chCTe");
        r = converterRetornoSefaz(lido, idCte);
        if (r.situacao == "P" || r.situacao.isEmpty()) {
            exibirLog("Setando parâmetros ...", Qt::black);
            exibirLog("Resolvendo CTe...", Qt::black);
            r = tratarRetornoNFe(idCte, lido, {});
        } else if (r.descricaoRetorno.isEmpty()) {
            r.descricaoRetorno = "CTe Resolvido, faça as correções e transmita novamente";
        }
        exibirLog("Processando retorno...", Qt::black);
        db::Query numero;
        numero.setSql("SELECT NUMERO_DOCUMENTO FROM KORVA_FIS.CTE WHERE ID_CTE = :ID");
        numero.paramByName("ID").setAsFloat(idCte);
        numero.open();
        r.numero_documento = numero.fieldByName("NUMERO_DOCUMENTO").asString();
        tratarSituacaoRetornoCTe(r, true);
        registrarLogRetornoCTe(r, {});
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    return r;
}

TRetornoManager TF_eDoc_Nativo::consultarCTe(const QString& chave, double idCte) {
    return lerConsultaDocumento(componenteCTe().ConsultarCT(chave), chave, "chCTe", idCte);
}

TRetornoManager lerConsultaBruta(const QString& resposta, const QString& chave, const QString& tagChave) {
    TRetornoManager lido;
    try {
        lido = lerRetornoConsulta(resposta);
    } catch (const std::exception&) {
        // The code is kept as the authority gave it: the conversion maps it to the letter, once.
        if (!resposta.contains("cStat")) throw;
        lido = TRetornoManager();
        lido.situacao = extrairTag(resposta, "<cStat", "</cStat");
        lido.protocolo = extrairTag(resposta, "<nProt", "</nProt");
        lido.chaveAcesso = extrairTag(resposta, "<" + tagChave, "</" + tagChave);
        lido.descricaoSituacao = extrairTag(resposta, "<xMotivo", "</xMotivo");
    }
    if (lido.chaveAcesso.isEmpty()) lido.chaveAcesso = chave;
    return lido;
}

TRetornoManager TF_eDoc_Nativo::lerConsultaDocumento(const QString& resposta, const QString& chave,
                                                     const QString& tagChave, double id) {
    TRetornoManager r = converterRetornoSefaz(lerConsultaBruta(resposta, chave, tagChave), id);
    r.id_documento = id;
    return r;
}

void TF_eDoc_Nativo::tratarSituacaoRetornoCTe(const TRetornoManager& r, bool digitacao) {
    using namespace edoc::manager::cte;
    const int id = int(r.id_documento);
    if (r.situacao == "A") {
        setarSituacaoCTeAutorizado(r);
    } else if (r.situacao == "G") {
        setarSituacaoCTeDenegado(id);
    } else if (r.situacao == "C") {
        setarSituacaoCTeCancelado(r.id_documento, "R", r.XML ? *r.XML : QStringList(), r.dataCancelamento);
    } else if (r.situacao == "P") {
        setarSituacaoCTeProcessamento(id);
    } else if (r.situacao == "D" && digitacao) {
        setarSituacaoCTeDigitacao(id);
    }
}

void TF_eDoc_Nativo::registrarLogRetornoCTe(const TRetornoManager& r, const QString& modo) {
    const QString inicio = "CTe: " + r.numero_documento + " : Resultado: ";
    const QString completo = inicio + r.codigoRetorno.trimmed() + "  " + r.descricaoRetorno;
    if ((r.situacao == "P" && modo == "FS-DA") || r.situacao == "C")
        exibirLog(inicio + r.descricaoRetorno, Qt::darkGreen);
    else if (r.situacao == "P" || r.situacao == "D" || r.situacao == "G")
        exibirLog(completo, Qt::red);
    else if (r.situacao == "A")
        exibirLog(completo, Qt::darkGreen);
    else
        exibirLog(completo, Qt::black);
}

void TF_eDoc_Nativo::gravarXmlCTe(double idCte, const QString& xml) {
    if (xml.isEmpty()) return;
    try {
        db::defaultDatabase()->connection().execute(
            "UPDATE KORVA_FIS.CTE SET ARQUIVO_CTE = :XML WHERE ID_CTE = :ID", {{"XML", xml}, {"ID", idCte}});
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Problemas ao setar o XML no CTe!\r") + e.what());
    }
}

void TF_eDoc_Nativo::atualizarGradeCTe() {
    try {
        db::Query* grade = TabSheetCTe->tabVisible() ? Q_Cte : Q_Viagem;
        const QList<double> selecao = ctesSelecionados();
        grade->close();
        grade->open();
        grade->first();
        for (double id : selecao) marcarLinha(*grade, "ID_CTE", id, 1);
        grade->first();
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::black);
    }
}
