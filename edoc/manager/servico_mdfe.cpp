#include "edoc/manager/servico_mdfe.h"

#include "edoc/manager/envio_cte.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/prompter.h"

namespace edoc::manager {

namespace {

const char* const kCamposConsulta =
    "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,"
    "dtencerramento,nprotenc";

void executar(const QString& sql, const QList<std::pair<QString, QVariant>>& valores, const QString& erro) {
    executa(erro, sql, valores);
}

// The manifest's event data: key, protocol, issuer's state and city, and the event time with the zone.
struct EventoMDFe {
    bool achado = false;
    QString situacao, chave, protocolo, dhEvento, dataEncerramento, ufIbge, municipio, numero;
};

EventoMDFe lerEvento(int id) {
    db::Query q;
    q.setSql(
        "SELECT M.SITUACAO, M.CHAVE_ACESSO, M.NUMERO_PROTOCOLO, M.NUMERO_DOCUMENTO,\n"
        "       REPLACE(TO_CHAR(SYSDATE, 'YYYY-MM-DD HH24:MI:SS'), ' ', 'T') || NVL(V.FUSO_HORARIO, '-03:00') "
        "DATA_HORA_EVENTO,\n"
        "       TO_CHAR(NVL(M.DATA_ENCERRAMENTO, SYSDATE), 'YYYY-MM-DD') DATA_ENCERRAMENTO_MDFE,\n"
        "       SUBSTR(M.CHAVE_ACESSO, 1, 2) EMITENTE_UF_CODIGO_IBGE, LPAD(V.EMIT_COD_MUN, 7, '0') "
        "EMITENTE_MUNICIPIO_CODIGO\n"
        "  FROM KORVA_FIS.MDFE M LEFT JOIN KORVA_FIS.V_MDFE V ON V.ID_MDFE = M.ID_MDFE\n"
        " WHERE M.ID_MDFE = :ID_MDFE");
    q.paramByName("ID_MDFE").setValue(id);
    q.open();
    EventoMDFe e;
    if (q.eof()) return e;
    e.achado = true;
    e.situacao = q.fieldByName("SITUACAO").asString();
    e.chave = q.fieldByName("CHAVE_ACESSO").asString();
    e.protocolo = q.fieldByName("NUMERO_PROTOCOLO").asString();
    e.numero = q.fieldByName("NUMERO_DOCUMENTO").asString();
    e.dhEvento = q.fieldByName("DATA_HORA_EVENTO").asString();
    e.dataEncerramento = q.fieldByName("DATA_ENCERRAMENTO_MDFE").asString();
    e.ufIbge = q.fieldByName("EMITENTE_UF_CODIGO_IBGE").asString();
    e.municipio = q.fieldByName("EMITENTE_MUNICIPIO_CODIGO").asString();
    return e;
}

// The XML of a consultation field without the manager's prefix.
QString semPrefixo(const QString& texto) {
    const int inicio = texto.indexOf('<');
    return inicio < 0 ? texto : texto.mid(inicio);
}

}  // namespace

void ServicoMDFe::registrar(int id, const QString& chave, TRetornoManager& r, bool consultar, const QString& modo,
                           const QString& linha) {
    lerRetornoDocumento(
        registrarRetorno, manager_, AbaDocumento::MDFe, [&](TRetornoManager& lido) { consultarMDFePorChave(chave, lido, id); }, id,
        chave, r, consultar, modo, linha);
}

void ServicoMDFe::setarMDFeEmProcessamento(int id) {
    executar("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER) WHERE ID_MDFE = :ID",
             {{"ID", id}}, "Problemas ao setar a MDFe em processamento\r");
}

void ServicoMDFe::setarSituacaoMDFeDigitacao(int id) {
    executar("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'D', FORMA_EMISSAO = 1 WHERE ID_MDFE = :ID", {{"ID", id}},
             "Problemas ao setar a MDFe em digitação\r");
}

void ServicoMDFe::setarMDFeEncerrado(const TRetornoManager& r) {
    if (r.situacao != "E") return;
    executar(
        "UPDATE KORVA_FIS.MDFE SET SITUACAO = 'E', DATA_ENCERRAMENTO = TO_DATE(:D, 'DD/MM/YYYY HH24:MI:SS'),\n"
        "       PROTOCOLO_ENCERRAMENTO = :P, USUARIO_ENCERRAMENTO = TRIM(USER) WHERE ID_MDFE = :ID",
        {{"D", r.dataEncerramento.isEmpty() ? QVariant() : QVariant(r.dataEncerramento)},
         {"P", r.protocoloEncerramento},
         {"ID", r.id_documento}},
        "Problemas ao setar a MDFe para Encerrada\r");
}

std::pair<QString, QColor> ServicoMDFe::linhaRetornoMDFe(const TRetornoManager& r) {
    const QString inicio = "MDFe: " + r.numero_documento + " : Resultado: ";
    if (r.situacao == "C" || (r.situacao == "P" && r.descricaoFormaEmissao == "CONTINGENCIA"))
        return {inicio + r.descricaoRetorno, Qt::darkGreen};
    const QString linha = inicio + r.codigoRetorno.trimmed() + "  " + r.descricaoRetorno;
    if (r.situacao == "P" || r.situacao == "D" || r.situacao == "G") return {linha, Qt::red};
    if (r.situacao == "A" || r.situacao == "E") return {linha, Qt::darkGreen};
    return {linha, Qt::black};
}

void ServicoMDFe::consultarMDFePorChave(const QString& chave, TRetornoManager& r, int id) {
    const QString resposta = manager_.get("mdfe/consulta", QString("limite=1&Campos=") + kCamposConsulta +
                                                               "&Filtro=chave=" + ClienteManager::valor(chave));
    manager_.validaException(resposta);
    manager_.situacaoPorDescricao(resposta.trimmed(), r, id, AbaDocumento::MDFe);
}

// The reply's XML, else the manager's. An error text or a failed fetch stores nothing, so the XML kept on
// the manifest is never replaced by a placeholder.
void ServicoMDFe::gravarXmlMDFe(const TRetornoManager& r) {
    QString xml = r.xmlDestinatario;
    if (xml.isEmpty()) {
        try {
            xml = semPrefixo(manager_.get("mdfe/consulta", "limite=1&Campos=xml&Visao=TspdMDFe&Filtro=chave=" +
                                                               ClienteManager::valor(r.chaveAcesso)));
        } catch (const std::exception&) {
            xml.clear();
        }
    }
    if (xml.trimmed().isEmpty() || ClienteManager::validaExceptionSemRetornarExcecao(xml)) return;
    executar("UPDATE KORVA_FIS.MDFE SET ARQUIVO_MDFE = :X WHERE ID_MDFE = :ID", {{"X", xml}, {"ID", r.id_documento}},
             "Problemas ao setar o XML no MDFe!\r");
}

void ServicoMDFe::setarSituacaoMDFeCancelado(const QString& chave, int id) {
    TRetornoManager r;
    consultarMDFePorChave(chave, r, id);
    QString xml;
    try {
        const QString resposta = manager_.get(
            "mdfe/consulta",
            "limite=1&Campos=xmlcancdestinatario&Visao=TspdMDFe&Filtro=chave=" + ClienteManager::valor(chave));
        manager_.validaException(resposta);
        const QString fim = "</procCancMDFe>";
        const QString texto = resposta.mid(9);
        const int pos = texto.indexOf(fim);
        xml = pos < 0 ? texto : texto.left(pos + fim.size());
    } catch (const std::exception&) {
        xml.clear();
    }
    executaComReplicacao(
        "Problemas ao setar a MDFe Cancelado\r",
        "BEGIN KORVA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
        "  UPDATE KORVA_FIS.MDFE SET SITUACAO = 'C', USUARIO_CANCELAMENTO = TRIM(USER), XML_CANCELAMENTO = :X,\n"
        "         DATA_CANCELAMENTO = TO_DATE(:D, 'DD/MM/YYYY HH24:MI:SS') WHERE ID_MDFE = :ID;\n"
        "  KORVA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
        "END;",
        {{"X", xml.isEmpty() ? QVariant() : QVariant(xml)},
         {"D", r.dataCancelamento.isEmpty() ? QVariant() : QVariant(r.dataCancelamento)},
         {"ID", id}});
}

void ServicoMDFe::tratarSituacaoRetornoMDFe(TRetornoManager& r, bool aposResolve) {
    gravarXmlMDFe(r);
    const int id = int(r.id_documento);
    if (r.situacao == "E") {
        setarMDFeEncerrado(r);
    } else if (r.situacao == "A") {
        executar(
            "UPDATE KORVA_FIS.MDFE SET SITUACAO = 'A', DATA_AUTORIZACAO = TO_DATE(:D, 'DD/MM/YYYY HH24:MI:SS'),\n"
            "       NUMERO_PROTOCOLO = :P WHERE ID_MDFE = :ID",
            {{"D", r.dataAutorizacao.isEmpty() ? QVariant() : QVariant(r.dataAutorizacao)},
             {"P", r.protocolo},
             {"ID", id}},
            "Problemas ao setar a MDFe para Autorizada\r");
    } else if (r.situacao == "G") {
        executaComReplicacao(QString(),
                             "BEGIN KORVA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
                             "  UPDATE KORVA_FIS.MDFE SET SITUACAO = 'G' WHERE ID_MDFE = :ID;\n"
                             "  KORVA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
                             "END;",
                             {{"ID", id}});
    } else if (r.situacao == "C") {
        setarSituacaoMDFeCancelado(r.chaveAcesso, id);
    } else if (r.situacao == "P") {
        setarMDFeEmProcessamento(id);
    } else if (r.situacao == "D" && aposResolve) {
        setarSituacaoMDFeDigitacao(id);
        descartarMDFe(r.chaveAcesso);
    }
}

void ServicoMDFe::descartarMDFe(const QString& chave) {
    try {
        manager_.validaException(manager_.postCampos("mdfe/descarta", {{"chaveNota", chave}}));
    } catch (const std::exception& e) {
        throw std::runtime_error(("Problemas ao descartar MDFe do Manager e-Doc!" + QString::fromUtf8(e.what())).toStdString());
    }
}

TRetornoManager ServicoMDFe::enviarLoteMDFe(const QList<MDFeSelecionado>& selecao, const FormaEmissaoMDFe& forma) {
    if (manager_.consultarNumeracaoAutomatica("MDFE") == "1")
        throw std::runtime_error(
            "Atenção! Operação não permitida!\r    O ducumento MDF-e está com numeração\r      automática "
            "ativa no ManagerEdoc.");
    TRetornoManager retorno;
    log("Montando lote de envio MDFe...");
    db::Query seq;
    seq.setSql("SELECT korva_fis.sq_mdfe_numero_lote.NEXTVAL FROM DUAL");
    seq.open();
    const double numeroLote = seq.field(0).asFloat();
    QStringList lote{"Formato=tx2"};
    TMDFe mdfe;
    QList<MDFeSelecionado> enviados;
    for (const MDFeSelecionado& s : selecao) {
        mdfe.id_mdfe = s.id_mdfe;
        mdfe.descricaoFormaEmissao = forma.descricao;
        executar(
            "UPDATE KORVA_FIS.MDFE SET FORMA_EMISSAO = :F,\n"
            "       CONTINGENCIA_DATA = CASE WHEN :F = 2 THEN SYSDATE END,\n"
            "       CONTINGENCIA_JUSTIFICATIVA = CASE WHEN :F = 2 THEN :J END WHERE ID_MDFE = :ID",
            {{"F", forma.codigo}, {"J", forma.motivo}, {"ID", s.id_mdfe}},
            "Problemas ao setar a forma de Emissão do MDFe! ");
        setarMDFeEmProcessamento(s.id_mdfe);
        GeradorMDFe(contexto_).gerarTX2MDFe(mdfe, numeroLote);
        // The key the text was written with (its emission-form digit follows the mode) is the manifest's.
        executar("UPDATE KORVA_FIS.MDFE SET CHAVE_ACESSO = :C WHERE ID_MDFE = :ID",
                 {{"C", mdfe.chave_acesso}, {"ID", s.id_mdfe}}, "Problemas ao setar a chave de acesso do MDFe! ");
        enviados << s;
        enviados.last().chave = mdfe.chave_acesso;
        lote << mdfe.MDFe;
        log("MDFe " + s.numero + " adicionado ao lote.");
    }
    const QString numero = selecao.isEmpty() ? QString() : selecao.last().numero;
    log("Enviando Lote...aguardando retorno da SEFAZ");
    const QString resposta = manager_.postLote("mdfe/envia", lote);
    if (auditoria_) auditoria_(("Retorno MDFE - " + numero + " - " + resposta.left(1800)).trimmed());
    manager_.validaException(resposta);

    const QString d = manager_.delimitador();
    QStringList consultas;
    for (QString linha : resposta.split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts)) {
        if (!linha.contains("999") && !linha.toUpper().contains("CONTINGÊNCIA")) {
            const int p = linha.indexOf(d);
            linha = p < 0 ? QString() : linha.mid(p + d.size());
        }
        const QString chave = linha.section(d, 0, 0);
        if (chave.trimmed().isEmpty()) continue;
        consultas << manager_.get("mdfe/consulta", QString("Campos=") + kCamposConsulta + ",nlote&Filtro=chave=" +
                                                       ClienteManager::valor(chave.trimmed()));
        if (auditoria_) auditoria_(("Consulta MDFE - " + numero + " - " + consultas.join("\r\n").left(1800)).trimmed());
    }
    // The consultation lists a key's documents newest first: only the newest line of each key counts.
    QStringList lidas;
    for (const QString& consulta : consultas) {
        for (const QString& linha : consulta.split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts)) {
            const QString chave = manager_.campos(linha).value(1);
            if (lidas.contains(chave)) continue;
            lidas << chave;
            for (const MDFeSelecionado& s : enviados) {
                if (s.chave != chave) continue;
                try {
                    manager_.validaException(linha);
                    TRetornoManager r;
                    registrar(s.id_mdfe, chave, r, false, forma.descricao, linha);
                    if (r.descricaoFormaEmissao.isEmpty()) r.descricaoFormaEmissao = forma.descricao;
                    tratarSituacaoRetornoMDFe(r, false);
                    const auto [texto, cor] = linhaRetornoMDFe(r);
                    log(texto, cor == Qt::red ? CorLog::Erro : cor == Qt::darkGreen ? CorLog::Sucesso : CorLog::Progresso);
                    retorno = r;
                } catch (const std::exception& e) {
                    log(QString::fromUtf8(e.what()), CorLog::Erro);
                }
            }
        }
    }
    return retorno;
}

TRetornoManager ServicoMDFe::resolverMDFe(int id, const QString& chave, const QString& numero) {
    TRetornoManager r;
    try {
        log("Consultando MDFe ...");
        cte::consultaAntesDeResolver([&] { consultarMDFePorChave(chave, r, id); }, r);
        if (cte::situacaoParaResolver(r.situacao)) {
            log("Setando parâmetros ...");
            log("Resolvendo MDFe...");
            try {
                const QString resposta = manager_.postCampos("mdfe/resolve", {{"chaveNota", chave}});
                if (auditoria_) auditoria_(("Resolve MDFE - " + numero + " - " + resposta.left(1800)).trimmed());
                manager_.validaException(resposta);
            } catch (const std::exception& e) {
                setarSituacaoMDFeDigitacao(id);
                // A manifest the manager no longer holds has nothing to discard there.
                const QString msg = QString::fromUtf8(e.what());
                if (!msg.contains("EspdManCTeHandleNotFoundException") && !msg.contains("EspdManMDFeHandleNotFoundException"))
                    descartarMDFe(chave);
                throw;
            }
            registrar(id, chave, r, true, {}, {});
        } else if (r.descricaoRetorno.isEmpty()) {
            r.descricaoRetorno = "MDFe Resolvido, faça as correções e transmita novamente";
        }
        log("Processando retorno...");
        tratarSituacaoRetornoMDFe(r, true);
        const auto [texto, cor] = linhaRetornoMDFe(r);
        log(texto, cor == Qt::red ? CorLog::Erro : cor == Qt::darkGreen ? CorLog::Sucesso : CorLog::Progresso);
    } catch (const std::exception& e) {
        log(QString::fromUtf8(e.what()), CorLog::Erro);
    }
    return r;
}

bool ServicoMDFe::encerrarMDFe(int id) {
    const EventoMDFe e = lerEvento(id);
    if (!e.achado || e.situacao != "A") {
        ui::showMessage("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!",
                        ui::MessageKind::Warning);
        return false;
    }
    log("Configurando Encerramento...");
    db::Database* banco = db::defaultDatabase();
    if (!banco->inTransaction()) banco->startTransaction();
    try {
        log("Carregando dados Encerramento...");
        log("Recebendo Retorno...");
        const QString resposta = manager_.postLinha(
            "mdfe/encerra", "ChaveNota=" + ClienteManager::valor(e.chave),
            {{"DHEvento", e.dhEvento},
             {"NumProtocolo", e.protocolo},
             {"SequenciaEvento", "1"},
             {"DataEncerramento", e.dataEncerramento},
             {"CodUfEncerramento", e.ufIbge},
             {"CodMunicipioEncerramento", e.municipio}});
        manager_.validaException(resposta);
        log(resposta, CorLog::Erro);
        log("Processando retorno...");
        banco->commit();
        TRetornoManager r;
        consultarMDFePorChave(e.chave, r, id);
        setarMDFeEncerrado(r);
        const auto [texto, cor] = linhaRetornoMDFe(r);
        log(texto, cor == Qt::red ? CorLog::Erro : cor == Qt::darkGreen ? CorLog::Sucesso : CorLog::Progresso);
    } catch (const std::exception& ex) {
        ui::showMessage(
            "Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem destacada em vermelho no campo "
            "\"Progresso\" !",
            ui::MessageKind::Error);
        if (banco->inTransaction()) banco->rollback();
        throw std::runtime_error(ex.what());
    }
    return true;
}

bool ServicoMDFe::inserirCondutorMDFe(int id, const CondutorMDFe& condutor) {
    const EventoMDFe e = lerEvento(id);
    if (!e.achado || e.situacao != "A") {
        ui::showMessage(
            "Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação \"Autorizada\"!",
            ui::MessageKind::Warning);
        return false;
    }
    log("Configurando a Inserção do Condutor...");
    db::Database* banco = db::defaultDatabase();
    if (!banco->inTransaction()) banco->startTransaction();
    try {
        log("Carregando dados Condutor...");
        log("Recebendo Retorno...");
        // The driver's name and the event time go out encoded, so an "&" or the "+" of a time zone arrives
        // whole.
        const QString resposta = manager_.postLinha("mdfe/inccond", "ChaveNota=" + ClienteManager::valor(e.chave),
                                                    {{"DHEvento", e.dhEvento},
                                                     {"NumProtocolo", e.protocolo},
                                                     {"SequenciaEvento", "1"},
                                                     {"Documento", "ICO"},
                                                     {"NomeCondutor", condutor.nome},
                                                     {"CPFCondutor", condutor.cpf}});
        manager_.validaException(resposta);
        db::Query q;
        q.setSql(
            "INSERT INTO KORVA_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, ID_ENTIDADE, NOME, CPF)\n"
            "VALUES (KORVA_FIS.SQ_MDFE_MOTORISTA.NEXTVAL, :ID_MDFE, :ID_ENTIDADE, :NOME, :CPF)");
        q.paramByName("ID_MDFE").setValue(id);
        q.paramByName("ID_ENTIDADE").setValue(condutor.id_entidade);
        q.paramByName("NOME").setValue(condutor.nome);
        q.paramByName("CPF").setValue(condutor.cpf);
        q.execSQL();
        banco->commit();
    } catch (const std::exception&) {
        if (banco->inTransaction()) banco->rollback();
        throw;
    }
    return true;
}

bool ServicoMDFe::cancelarMDFe(int id, const QString& justificativa) {
    const EventoMDFe e = lerEvento(id);
    if (!e.achado || e.situacao != "A") {
        ui::showMessage("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!",
                        ui::MessageKind::Warning);
        return false;
    }
    setarMDFeEmProcessamento(id);
    mensagemRetorno.clear();
    log("Configurando Cancelamento...");
    db::Database* banco = db::defaultDatabase();
    if (!banco->inTransaction()) banco->startTransaction();
    try {
        log("Carregando dados Cancelamento...");
        log("Recebendo Retorno...");
        const QString resposta =
            manager_.postLinha("mdfe/cancela", "ChaveNota=" + ClienteManager::valor(e.chave),
                               {{"Justificativa", justificativa}, {"DHEvento", e.dhEvento}});
        manager_.validaException(resposta);
        const QStringList c = manager_.campos(resposta.trimmed());
        const QString codigo = c.value(1).trimmed();
        mensagemRetorno = c.mid(2).join(manager_.delimitador());
        if (codigo != "135") throw std::runtime_error(mensagemRetorno.toStdString());
        db::Query u;
        u.setSql(
            "UPDATE KORVA_FIS.MDFE SET NUMERO_PROTOCOLO_CANCELAMENTO = :P, JUSTIFICATIVA_CANCELAMENTO = :J,\n"
            "       USUARIO_CANCELAMENTO = TRIM(USER), SITUACAO = 'C' WHERE ID_MDFE = :ID");
        u.paramByName("P").setValue(c.value(0));
        u.paramByName("J").setValue(justificativa);
        u.paramByName("ID").setValue(id);
        u.execSQL();
        log(QString());
        log(mensagemRetorno, CorLog::Sucesso);
        banco->commit();
    } catch (const std::exception&) {
        if (banco->inTransaction()) banco->rollback();
        throw;
    }
    return true;
}

QString ServicoMDFe::exportarXmlMDFe(const QString& chave, const QString& pasta) {
    log("Recuperando XML");
    const QString xml = manager_.get("mdfe/xml", "ChaveNota=" + ClienteManager::valor(chave));
    manager_.validaException(xml);
    const QString arquivo = QDir(pasta).filePath(chave + ".xml");
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(xml.toUtf8()) < 0)
        throw std::runtime_error(("Não foi possível gravar " + arquivo).toStdString());
    return arquivo;
}

int ServicoMDFe::enviarEmailMDFe(const QString& chave, int id, const QString& numero) {
    log("Configurando envio de email...");
    log("Carregando parâmetros...");
    db::Query q;
    q.setSql(
        "SELECT DISTINCT EE.EMAIL FROM KORVA_VEN.ENTIDADE_EMAIL EE\n"
        " WHERE EE.TIPO_MAIL = 'FA'\n"
        "   AND EE.ID_ENTIDADE IN (\n"
        "       SELECT C.ID_ENTIDADE_DESTINATARIO FROM KORVA_FIS.MDFE_DOCUMENTO D\n"
        "         JOIN KORVA_FIS.CTE C ON C.ID_CTE = D.ID_CTE WHERE D.ID_MDFE = :ID_MDFE\n"
        "       UNION SELECT N.ID_ENTIDADE_DEST FROM KORVA_FIS.MDFE_DOCUMENTO D\n"
        "         JOIN KORVA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL WHERE D.ID_MDFE = :ID_MDFE)\n"
        " ORDER BY EE.EMAIL");
    q.paramByName("ID_MDFE").setValue(id);
    q.open();
    int enviados = 0;
    for (q.first(); !q.eof(); q.next()) {
        const QString endereco = q.fieldByName("EMAIL").asString();
        log("Enviando email...");
        const QString resposta =
            manager_.postListaCodificada("mdfe/email", {{"EmailDestinatario", endereco},
                                                        {"ChaveNota", chave},
                                                        {"EmailCCo", ""},
                                                        {"EmailCC", ""},
                                                        {"Assunto", "Envio de Manifesto Eletrônico de Documentos Fiscais"},
                                                        {"Texto", "Segue em anexo o XML e o PDF do Manifesto "
                                                                  "Eletrônico de Documentos Fiscais"},
                                                        {"AnexaPDF", "1"}});
        log("Recuperando retorno...");
        manager_.validaException(resposta);
        log(resposta + "! MDFe: " + numero + " ! Destinatário :" + endereco, CorLog::Sucesso);
        ++enviados;
    }
    return enviados;
}

QString ServicoMDFe::enderecoDamdfe(const QString& chave) {
    const QString resposta = manager_.get("mdfe/imprime", "ChaveNota=" + ClienteManager::valor(chave) + "&Url=1");
    manager_.validaException(resposta);
    return resposta.trimmed();
}

}  // namespace edoc::manager
