#include "edoc/manager/servico_cte.h"

#include "edoc/manager/envio_cte.h"
#include <QRegularExpression>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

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
        setarSituacaoCTeCancelado(r.chaveAcesso, "R", id);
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

void ServicoCTe::registrar(int id, const QString& chave, TRetornoManager& r, bool consultar, const QString& modo,
                           const QString& linha) {
    lerRetornoDocumento(
        registrarRetorno, manager_, AbaDocumento::CTe, [&](TRetornoManager& lido) { consultarCTePorChave(chave, lido, id); }, id,
        chave, r, consultar, modo, linha);
}

void ServicoCTe::exibirRetornoCTe(const TRetornoManager& r, const QString& numero) const {
    const auto [texto, cor] = cte::linhaRetornoCTe(r, numero);
    log(texto, cor == Qt::red ? CorLog::Erro : cor == Qt::darkGreen ? CorLog::Sucesso : CorLog::Progresso);
}

TRetornoManager ServicoCTe::resolverCTe(int id, const QString& chave, const QString& numero) {
    TRetornoManager r;
    try {
        log("Consultando CTe ...");
        cte::consultaAntesDeResolver([&] { consultarCTePorChave(chave, r, id); }, r);
        if (cte::situacaoParaResolver(r.situacao)) {
            log("Setando parâmetros ...");
            log("Resolvendo CTe...");
            try {
                const QString resposta = manager_.postCampos("cte/resolve", {{"chaveNota", chave}});
                // A paralysed service ends the step quietly, as a failure of the step.
                if (servicoParalisado && servicoParalisado(resposta)) throw ui::Abort();
                manager_.validaException(resposta);
            } catch (const std::exception& e) {
                if (!QString::fromUtf8(e.what()).contains("EspdManCTeHandleNotFoundException")) descartarCTe(chave);
                cte::setarSituacaoCTeDigitacao(id);
                throw;
            }
            registrar(id, chave, r, true, {}, {});
        } else if (r.descricaoRetorno.isEmpty()) {
            r.descricaoRetorno = "CTe Resolvido, faça as correções e transmita novamente";
        }
        log("Processando retorno...");
        tratarSituacaoRetornoCTe(r, true);
        exibirRetornoCTe(r, numero);
    } catch (const ui::Abort&) {
    } catch (const std::exception& e) {
        log(QString::fromUtf8(e.what()), CorLog::Erro);
    }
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
        // The CT-e as sent: the emission form is part of the key, so a CT-e is found by the key it left with.
        QList<CTeSelecionado> enviados;
        for (const CTeSelecionado& s : selecao) {
            TCTe c;
            c.id_cte = s.id_cte;
            if (!prepararCTe(c, s.numero, forma, lote)) continue;
            enviados << CTeSelecionado{s.id_cte, s.numero, c.chave_acesso};
            log("CTe " + s.numero + " adicionado ao lote.");
        }
        // A batch without any CT-e is not posted: the manager would only answer that it is empty.
        if (enviados.isEmpty()) return retorno;
        log("Enviando Lote...aguardando retorno da SEFAZ");
        manager_.validaException(manager_.postLote("cte/envia", lote));
        const QString resposta = manager_.get("cte/consulta", kCamposLote + QString::number(qint64(numero)));
        manager_.validaException(resposta);
        for (const QString& linha : resposta.split("\r\n", Qt::SkipEmptyParts)) {
            const QString chave = manager_.campos(linha).value(1);
            for (const CTeSelecionado& s : enviados) {
                if (s.chave != chave) continue;
                try {
                    TRetornoManager r;
                    registrar(s.id_cte, chave, r, false, forma.descricao, linha);
                    tratarSituacaoRetornoCTe(r, false);
                    exibirRetornoCTe(r, s.numero);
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

void ServicoCTe::setarSituacaoCTeCancelado(const QString& chave, const QString& tipo, int id) {
    TRetornoManager r;
    consultarCTePorChave(chave, r, id);
    QString xml;
    try {
        const QString resposta = manager_.get(
            "cte/consulta", "limite=1&Campos=xmlctecancelamento&Visao=TspdCTe&Filtro=chave=" + ClienteManager::valor(chave));
        manager_.validaException(resposta);
        const QString fim = "</procEventoCTe>";
        const QString texto = resposta.mid(9);
        const int pos = texto.indexOf(fim);
        xml = pos < 0 ? texto : texto.left(pos + fim.size());
    } catch (const std::exception&) {
        xml.clear();
    }
    try {
        db::Query q;
        q.setSql(
            "BEGIN KORVA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
            "  UPDATE KORVA_FIS.CTE SET SITUACAO = 'C', XML_CANCELAMENTO = :X, "
            "         DATA_CANCELAMENTO = TO_DATE(:D, 'DD/MM/YYYY HH24:MI:SS') WHERE ID_CTE = :ID;\n"
            "  KORVA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
            "END;");
        q.paramByName("X").setValue(xml.isEmpty() ? QVariant() : QVariant(xml));
        q.paramByName("D").setValue(r.dataCancelamento.isEmpty() ? QVariant() : QVariant(r.dataCancelamento));
        q.paramByName("ID").setValue(id);
        q.execSQL();
        if (tipo == "R") {
            db::Query c;
            c.setSql("BEGIN KORVA_FIS.PKG_CTE.CANCELAR_CTE(:ID, SYSDATE, 'C'); END;");
            c.paramByName("ID").setValue(id);
            c.execSQL();
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(("Problemas ao setar a CTe Cancelado\r" + QString::fromUtf8(e.what())).toStdString());
    }
}

bool ServicoCTe::possuiTituloRecebidoCTe(int id) {
    db::Query q;
    q.setSql("SELECT COUNT(*) FROM KORVA_FIS.CTE_TITULO_RECEBER T WHERE T.ID_CTE = :ID\n"
             "   AND KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(T.SEQUENCIAL_TITULO_RECEBER) > 0");
    q.paramByName("ID").setValue(id);
    q.open();
    return q.field(0).asInteger() > 0;
}

bool ServicoCTe::cancelarCTe(int id, const QString& justificativa) {
    db::Query q;
    q.setSql(
        "SELECT C.SITUACAO, C.CHAVE_ACESSO, C.DOCUMENTO_EMITIDO_FORA_SISTEMA, E.CGC, "
        "       NVL(ES.FUSO_HORARIO, NVL(P.FUSO_HORARIO, '-03:00')) FUSO, "
        "       (SELECT MIN(M.DESCRICAO_SITUACAO || '|' || M.SITUACAO) FROM KORVA_FIS.MDFE_DOCUMENTO D, KORVA_FIS.MDFE M "
        "         WHERE D.ID_CTE = C.ID_CTE AND M.ID_MDFE = D.ID_MDFE AND NVL(M.SITUACAO, 'D') NOT IN ('D', 'C')) MDFE "
        "  FROM KORVA_FIS.CTE C JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
        "  LEFT JOIN KORVA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
        "  LEFT JOIN KORVA_MAT.ESTADO ES ON ES.UF = E.UF WHERE C.ID_CTE = :ID");
    q.paramByName("ID").setValue(id);
    q.open();
    // Refusals are warnings: the log is cleared by the status reading that follows the run.
    const auto recusa = [](const QString& texto) {
        ui::showMessage(texto, ui::MessageKind::Warning);
        return false;
    };
    if (q.eof() || q.fieldByName("SITUACAO").asString() != "A")
        return recusa("Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!");
    if (!q.fieldByName("MDFE").isNull())
        return recusa("Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a situação \"" +
                      q.fieldByName("MDFE").asString().section('|', 0, 0) + "\"!");
    if (possuiTituloRecebidoCTe(id))
        return recusa("Atenção! O CTe não poderá ser cancelado pois possui Título a Receber baixado! Estorne a baixa "
                      "do título antes de cancelar o CTe.");
    const QString chave = q.fieldByName("CHAVE_ACESSO").asString();
    const QString fuso = q.fieldByName("FUSO").asString();
    const QString cnpj = q.fieldByName("CGC").asString().remove(QRegularExpression("\\D"));
    const bool foraSistema = q.fieldByName("DOCUMENTO_EMITIDO_FORA_SISTEMA").asInteger() != 0;
    cte::setarSituacaoCTeProcessamento(id);
    mensagemRetorno.clear();
    log("Configurando Cancelamento...");
    db::Database* banco = db::defaultDatabase();
    if (!banco->inTransaction()) banco->startTransaction();
    try {
        db::Query b;
        b.setSql("BEGIN KORVA_FIS.PKG_CTE.CANCELAR_CTE(:ID, SYSDATE, 'C'); END;");
        b.paramByName("ID").setValue(id);
        b.execSQL();
        if (foraSistema) {
            banco->commit();
            return true;
        }
        log("Carregando dados Cancelamento...");
        log("Recebendo Retorno...");
        // The justification and the offset are encoded, so a "+" of the time zone or an "&" of the text
        // arrives whole.
        const QString resposta = manager_.postLinha(
            "cte/cancela",
            "ChaveNota=" + ClienteManager::valor(chave) + "&Justificativa=" + ClienteManager::valor(justificativa) +
                "&fuso=" + ClienteManager::valor(fuso),
            {{"CNPJ", cnpj}, {"Grupo", manager_.parametros().grupo}});
        manager_.validaException(resposta);
        const QStringList c = manager_.campos(resposta.trimmed());
        const QString codigo = c.value(1).trimmed();
        mensagemRetorno = c.mid(2).join(manager_.delimitador());
        if (codigo != "101" && codigo != "135") throw std::runtime_error(mensagemRetorno.toStdString());
        db::Query u;
        u.setSql(
            "UPDATE KORVA_FIS.CTE SET NUMERO_PROTOCOLO_CANCELAMENTO = :P, JUSTIFICATIVA_CANCELAMENTO = :J, "
            "       USUARIO_CANCELAMENTO = TRIM(USER), SITUACAO = 'C' WHERE ID_CTE = :ID");
        u.paramByName("P").setValue(c.value(0));
        u.paramByName("J").setValue(justificativa);
        u.paramByName("ID").setValue(id);
        u.execSQL();
        log(QString());
        log(mensagemRetorno, CorLog::Sucesso);
        banco->commit();
    } catch (const std::exception&) {
        if (banco->inTransaction()) banco->rollback();
        // The console logs the message once, in red, when the run ends.
        ui::showMessage("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em vermelho no "
                        "campo \"Progresso\" !",
                        ui::MessageKind::Error);
        throw;
    }
    setarSituacaoCTeCancelado(chave, "N", id);
    return true;
}

}  // namespace edoc::manager
