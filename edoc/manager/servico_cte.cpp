#include "edoc/manager/servico_cte.h"

#include "edoc/manager/envio_cte.h"
#include "platform/db/query.h"

namespace edoc::manager {

namespace {

const char* const kCamposLote =
    "Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,emailtomador,dtCancelamento,dtAutorizacao,nct,"
    "serie,nprotcanc,xmlcteautorizado&Visao=TspdCTe&Filtro=lote=";

}  // namespace

void ServicoCTe::consultarCTePorChave(const QString& chave, TRetornoManager& r, int id) {
    // The reply line is read with its twelve leading fields, so the cancellation protocol is asked too.
    const QString resposta = manager_.get(
        "cte/consulta",
        "limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,emailtomador,dtCancelamento,"
        "dtAutorizacao,numero,serie,nprotcanc&Filtro=chave=" +
            ClienteManager::valor(chave));
    manager_.validaException(resposta);
    manager_.situacaoPorDescricao(resposta.trimmed(), r, id, AbaDocumento::CTe);
}

// The authorised XML of the reply, else the manager's. An error reply or a failed download stores nothing,
// so the XML already kept on the CT-e is never replaced by a placeholder.
void ServicoCTe::gravarXmlCTe(const TRetornoManager& r) {
    QString xml = r.xmlDestinatario;
    if (xml.isEmpty()) {
        try {
            xml = manager_.get("cte/xml", "ChaveNota=" + ClienteManager::valor(r.chaveAcesso));
        } catch (const std::exception&) {
            xml.clear();
        }
    }
    if (xml.trimmed().isEmpty() || ClienteManager::validaExceptionSemRetornarExcecao(xml)) return;
    try {
        db::Query q;
        q.setSql("UPDATE KORVA_FIS.CTE SET ARQUIVO_CTE = :X WHERE ID_CTE = :ID");
        q.paramByName("X").setValue(xml);
        q.paramByName("ID").setValue(r.id_documento);
        q.execSQL();
    } catch (const std::exception& e) {
        throw std::runtime_error(("Problemas ao setar o XML no CTe!\r" + QString::fromUtf8(e.what())).toStdString());
    }
}

void ServicoCTe::tratarSituacaoRetornoCTe(TRetornoManager& r, bool descartar) {
    gravarXmlCTe(r);
    const int id = int(r.id_documento);
    if (r.situacao == "A") {
        cte::setarSituacaoCTeAutorizado(r);
    } else if (r.situacao == "G") {
        cte::setarSituacaoCTeDenegado(id);
    } else if (r.situacao == "C") {
        db::Query q;
        q.setSql("BEGIN KORVA_FIS.PKG_CTE.CANCELAR_CTE(:ID, SYSDATE, 'C'); END;");
        q.paramByName("ID").setValue(id);
        q.execSQL();
    } else if (r.situacao == "P") {
        cte::setarSituacaoCTeProcessamento(id);
    } else if (r.situacao == "D" && descartar) {
        descartarCTe(r.chaveAcesso);
        cte::setarSituacaoCTeDigitacao(id);
    }
}

void ServicoCTe::descartarCTe(const QString& chave) {
    QString resposta;
    try {
        resposta = manager_.postCampos("cte/descarta", {{"chaveNota", chave}});
        manager_.validaException(resposta);
    } catch (const std::exception& e) {
        const QString msg = QString::fromUtf8(e.what());
        if (msg.contains("não foi encontrad") || resposta.contains("não foi encontrad")) return;
        throw std::runtime_error(("Problemas ao descartar CTe do Manager e-Doc!" + msg).toStdString());
    }
}

TRetornoManager ServicoCTe::resolverCTe(int id, const QString& chave) {
    TRetornoManager r;
    log("Consultando CTe ...");
    try {
        consultarCTePorChave(chave, r, id);
    } catch (const std::exception& e) {
        // A document the manager does not hold goes on to the resolve, which tells it apart.
        if (!QString::fromUtf8(e.what()).contains("HandleNotFoundException")) throw;
        r.situacao.clear();
    }
    const QString sit = r.situacao.toUpper();
    if (sit == "P" || sit.isEmpty() || sit == "REGISTRADA" || sit == "ENVIADA" || sit == "REJEITADA") {
        log("Setando parâmetros ...");
        log("Resolvendo CTe...");
        try {
            manager_.validaException(manager_.postCampos("cte/resolve", {{"chaveNota", chave}}));
        } catch (const std::exception& e) {
            if (!QString::fromUtf8(e.what()).contains("EspdManCTeHandleNotFoundException")) descartarCTe(chave);
            cte::setarSituacaoCTeDigitacao(id);
            throw;
        }
        r = TRetornoManager();
        consultarCTePorChave(chave, r, id);
    } else if (r.descricaoRetorno.isEmpty()) {
        r.descricaoRetorno = "CTe Resolvido, faça as correções e transmita novamente";
    }
    log("Processando retorno...");
    tratarSituacaoRetornoCTe(r, true);
    return r;
}

bool ServicoCTe::prepararCTe(TCTe& c, const QString& doc, const FormaEmissaoCTe& forma, QStringList& texto) {
    if (!cte::validarCTeEnvio(doc, c.id_cte, contexto_.log)) return false;
    cte::setarFormaEmissaoCTe(c, forma.codigo, forma.descricao, forma.motivo);
    cte::setarSituacaoCTeProcessamento(c.id_cte);
    GeradorCTe(contexto_).gerarTX2CTe(c);
    texto << c.CTe;
    return true;
}

TRetornoManager ServicoCTe::enviarLoteCTe(const QList<CTeSelecionado>& selecao, const QList<int>& ordemGrade,
                                          const FormaEmissaoCTe& forma) {
    if (manager_.consultarNumeracaoAutomatica("CTE") == "1")
        throw std::runtime_error(
            "Atenção! Operação não permitida!\r    O ducumento CT-e está com numeração\r      automática "
            "ativa no ManagerEdoc.");
    TRetornoManager retorno;
    const QString versao = manager_.parametros().versaoCteModal;
    if (versao.trimmed() != "4.00") {
        log("Montando lote de envio CTe...");
        QStringList lote;
        const double numero = GeradorCTe::gerarNumeroLoteCTe(lote, versao);
        lote << "Formato=tx2";
        int adicionados = 0;
        for (const CTeSelecionado& s : selecao) {
            TCTe c;
            c.id_cte = s.id_cte;
            if (!prepararCTe(c, s.numero, forma, lote)) continue;
            ++adicionados;
            log("CTe " + s.numero + " adicionado ao lote.");
        }
        // A batch without any CT-e is not posted: the manager would only answer that it is empty.
        if (adicionados == 0) return retorno;
        log("Enviando Lote...aguardando retorno da SEFAZ");
        manager_.validaException(manager_.postLote("cte/envia", lote));
        const QString resposta = manager_.get("cte/consulta", kCamposLote + QString::number(qint64(numero)));
        manager_.validaException(resposta);
        for (const QString& linha : resposta.split("\r\n", Qt::SkipEmptyParts)) {
            const QString chave = manager_.campos(linha).value(1);
            for (const CTeSelecionado& s : selecao) {
                if (s.chave != chave) continue;
                try {
                    TRetornoManager r;
                    manager_.situacaoPorDescricao(linha, r, s.id_cte, AbaDocumento::CTe);
                    r.descricaoFormaEmissao = forma.descricao;
                    tratarSituacaoRetornoCTe(r, false);
                    const auto [texto, cor] = cte::linhaRetornoCTe(r, s.numero);
                    log(texto, cor == Qt::red ? CorLog::Erro : cor == Qt::darkGreen ? CorLog::Sucesso : CorLog::Progresso);
                    retorno = r;
                } catch (const std::exception& e) {
                    TCTe c;
                    c.id_cte = s.id_cte;
                    cte::setarFormaEmissaoCTe(c, forma.codigo, forma.descricao, forma.motivo);
                    log(QString::fromUtf8(e.what()), CorLog::Erro);
                }
            }
        }
        return retorno;
    }
    // One request per CT-e, in the grid's order; a grid row is matched to the selection by its id.
    for (int idGrade : ordemGrade) {
        const auto it = std::find_if(selecao.begin(), selecao.end(), [&](const CTeSelecionado& s) { return s.id_cte == idGrade; });
        if (it == selecao.end()) continue;
        QStringList texto{"Formato=tx2"};
        TCTe c;
        c.id_cte = it->id_cte;
        c.chave_acesso = it->chave;
        if (!prepararCTe(c, it->chave, forma, texto)) continue;
        log("CTe " + it->numero + " enviado a SEFAZ.");
        log("CTe " + it->numero + " aguardando retorno da SEFAZ");
        manager_.validaException(manager_.postLote("cte/envia", texto));
        TRetornoManager r;
        consultarCTePorChave(c.chave_acesso, r, c.id_cte);
        r.descricaoFormaEmissao = forma.descricao;
        if (r.situacao == "A") {
            try {
                tratarSituacaoRetornoCTe(r, false);
                const auto [linha, cor] = cte::linhaRetornoCTe(r, it->numero);
                log(linha, CorLog::Sucesso);
                log(QString());
            } catch (const std::exception& e) {
                log(QString::fromUtf8(e.what()), CorLog::Erro);
            }
        }
        retorno = r;
    }
    return retorno;
}

}  // namespace edoc::manager
