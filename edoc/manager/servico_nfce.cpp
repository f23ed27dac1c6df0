/*
 * Talks to the e-Doc manager over HTTP for NFC-e and NF-e coupons and keeps each coupon's row in
 * KORVA_PDV.CUPOM in step with what the manager answers. setarParametrosEDocNFCe has to succeed
 * first, since the server address, the login cookie and the reply delimiter it stores are shared
 * by the requests and the reply parsing. A send builds the batch text, posts it, queries the
 * coupon by its access key, turns that reply into a TRetornoManager and lets tratarSituacaoNFCe
 * write the resulting one-letter situation. Resolving and resending go through the same query and
 * parser, so the manager's answer, not the stored row, decides the next step.
 */
#include "edoc/manager/servico_nfce.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QTextEdit>

#include "edoc/manager/cliente_manager.h"
#include "edoc/manager/status_manager.h"
#include "edoc/records/sat.h"
#include "framework/conexao_firedac.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/net/http_client.h"
#include "platform/net/url_encode.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

const QString kSeparador(40, '-');

// The company's manager connection and every point of sale's print, series and contingency settings.
const char* const kSqlParametros =
    "SELECT P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_SENHA, P.EDOC_DELIMITADOR,\n"
    "       P.EDOC_SERIE_SCAN, P.EDOC_MOTIVOS_CONTINGENCIA, P.VERSAO_XML_NFCE, P.VERSAO_XML,\n"
    "       KORVA_PDV.SO_NUMERO(E.CGC) CNPJ, P.IMPRESSORAS_EDOC, PDV.SEQUENCIAL_PDV, PDV.NFCE_IMPRESSORA,\n"
    "       PDV.FORMA_IMPRESSAO, PDV.SERIE_NOTA, VE.SERIE SERIE_NFE, PDV.CONTINGENCIA_FORMA,\n"
    "       CASE WHEN NVL(PDV.TIPO_EMISSAO_CONTINGENCIA, 0) = 0 THEN 9 ELSE PDV.TIPO_EMISSAO_CONTINGENCIA "
    "END\n"
    "           TIPO_EMISSAO_CONTINGENCIA,\n"
    "       NVL(PDV.CONTINGENCIA_MOTIVO, 'Contingência OFFLINE configurada automaticamente pelo sistema')\n"
    "           CONTINGENCIA_MOTIVO\n"
    "  FROM KORVA_PDV.PARAMETROS P\n"
    "  JOIN KORVA_PDV.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    "  JOIN KORVA_PDV.PDV PDV ON PDV.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    "  LEFT JOIN KORVA_PDV.PARAMETROS_VENDA VE ON VE.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND (:sequencial_pdv = 0 OR PDV.SEQUENCIAL_PDV = :sequencial_pdv)\n"
    " ORDER BY PDV.SEQUENCIAL_PDV";

// Turns the separators | and ; into spaces, so that a status field cut out of a reply carries no
// leftover punctuation at its ends.
QString limpa(QString s) { return s.replace('|', ' ').replace(';', ' ').trimmed(); }

// Any type other than teNFCE reads "NFe" here, so the result suits log texts and must not be used
// to tell the types apart.
QString nomeTipo(TTipoEnvioNFCe tipo) { return tipo == TTipoEnvioNFCe::teNFCE ? "NFCe" : "NFe"; }

// Messages thrown in this code are built with toStdString, which writes UTF-8; decoding them the
// same way keeps the accented letters intact.
QString erroDe(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

TServicoNFCe::TServicoNFCe(TConexaoFireDAC& conexao)
    : conexao_(conexao),
      Q_Parametros_NFCe_DBE(std::make_unique<db::Query>()),
      http_(std::make_unique<net::HttpClient>()) {
    Q_Parametros_NFCe_DBE->objectName = "Q_Parametros_NFCe_DBE";
    Q_Parametros_NFCe_DBE->setDatabase(&conexao_.FDConnection());
    Q_Parametros_NFCe_DBE->setSql(kSqlParametros);
    // The trailing slash is part of the value, so a file name can be appended directly.
    pastaTemporaria = QDir::tempPath() + "/";
    // Held as a replaceable function; this default asks the database and captures `this`, so it
    // must not outlive the service.
    vigenciaNotaTecnica = [this](const QString& codigo, const QVariant& empresa, const QString& modelo,
                                 double versao, const QString& letra) {
        const QVariant d = banco().connection().scalar(
            "SELECT KORVA_PDV.DATAVIGENCIANOTATECNICA(:C, :E, :M, :V, :A) FROM DUAL",
            {{"C", codigo}, {"E", empresa}, {"M", modelo}, {"V", versao}, {"A", letra}});
        // A null answer becomes the last day of 2999, so a caller comparing dates sees the
        // technical note as not yet in force instead of handling a missing value.
        return d.isNull() ? QDateTime(QDate(2999, 12, 31), QTime(0, 0)) : db::fromJulian(d.toDouble());
    };
}

// Defined here because destroying the unique_ptr members needs the complete db::Query and
// net::HttpClient types, which this file includes.
TServicoNFCe::~TServicoNFCe() = default;

db::Database& TServicoNFCe::banco() { return conexao_.FDConnection(); }

// tcBDE selects the process-wide default database, anything else the FireDAC connection given to
// the constructor. Methods that take a TTipoConexao go through this overload; the others stay on
// the FireDAC connection.
db::Database& TServicoNFCe::banco(TTipoConexao tipo) {
    return tipo == TTipoConexao::tcBDE ? *db::defaultDatabase() : banco();
}

// One client object serves every request: it is reset and given the login cookie again each time.
// The returned reference is meant for a single request, because the next call to http() clears
// whatever was set on it.
net::HttpClient& TServicoNFCe::http() {
    http_->reset();
    if (!cookie_.isEmpty()) http_->setCookieLine(cookie_);
    return *http_;
}

// Both paths end in a slash and expect a bare action name such as "envia", "consulta", "resolve"
// or "modo?GetConfig=1". ServerURL itself has no trailing slash.
QString TServicoNFCe::caminho(TTipoEnvioNFCe tipo) const {
    return ServerURL + (tipo == TTipoEnvioNFCe::teNFCE ? "/ManagerAPIWeb/nfce/" : "/ManagerAPIWeb/nfe/");
}

// Only spaces are escaped here. A value that may hold &, = or % must be encoded by the caller, as
// SetarModoManagerNFCe does with managerEncode.
QString TServicoNFCe::httpGet(const QString& url) {
    return http().get(QString(url).replace(' ', "%20")).text();
}

// The body is sent as it comes, under a form content type, so callers pass "name=" followed by a
// value that is already encoded.
QString TServicoNFCe::httpPost(const QString& url, const QByteArray& corpo) {
    return http().post(url, net::Body{corpo, "application/x-www-form-urlencoded"}).text();
}

// An exception reply of the manager ("EXCEPTION" | class | text) raised as its class and text.
void TServicoNFCe::validaException(const QString& retorno) const {
    // The test is a plain search in any letter case, so the word anywhere in the reply counts as a
    // failure, and a reply without it returns quietly.
    if (!retorno.toUpper().contains("EXCEPTION")) return;
    // With the delimiter |, "EXCEPTION|EspdManNFCeStandByException|em espera" is raised as
    // "EspdManNFCeStandByException em espera". The class name has to survive in the message,
    // because ResolverNFCe and enviarNFCeManager search for it to choose their handling.
    // Delimiters inside the text itself are put back by the join.
    QStringList partes = retorno.split(delimitador.isEmpty() ? "|" : delimitador);
    if (partes.size() >= 3 && partes[0].trimmed().toUpper() == "EXCEPTION")
        throw std::runtime_error(
            (partes[1].trimmed() + " " + partes.mid(2).join(delimitador).trimmed()).toStdString());
    // The word is present but the reply does not have the three-part form, so the whole text
    // becomes the message and nothing is lost.
    throw std::runtime_error(retorno.trimmed().toStdString());
}

// --- Log --------------------------------------------------------------------------------------------------

void TServicoNFCe::RegistrarLogNFCe(const QString& Ocorrencia, QTextEdit* mmFita, double idCupom) {
    // "Gravar" is a command, not a text: it forces the pane's content into the database whatever
    // the origin, and is not appended to the pane.
    const bool gravar = Ocorrencia == "Gravar";
    // Database logging happens on its own for the point of sale and the sending thread; the other
    // origins write only on "Gravar". An id of 0 turns it off entirely, which is how ResolverNFCe
    // logs to the pane alone.
    if ((fOrigemEnvioNota == TOrigemEnvio_Log::oePDV || fOrigemEnvioNota == TOrigemEnvio_Log::oeThreadEnvio ||
         gravar) &&
        idCupom > 0) {
        try {
            auto& c = banco().connection();
            if (mmFita) {
                // The pane is read before the new line is appended at the end of this method, so a
                // line reaches the column with the following call, or with "Gravar".
                QString conteudo = mmFita->toPlainText();
                // From the document manager the pane covers only the current session, so the log
                // already stored is read and put in front. The other origins replace the column
                // with the pane's full text.
                if (fOrigemEnvioNota == TOrigemEnvio_Log::oeGerenciadoreDOC && gravar) {
                    const QString antes =
                        c.scalar("SELECT LOG_OPERACAO_VENDA FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :ID",
                                 {{"ID", idCupom}})
                            .toString();
                    if (!antes.isEmpty()) conteudo = antes + "\n" + conteudo;
                }
                c.execute("UPDATE KORVA_PDV.CUPOM SET LOG_OPERACAO_VENDA = :LOG WHERE ID_CUPOM = :ID",
                          {{"LOG", conteudo}, {"ID", idCupom}});
            } else {
                // Without a pane the single text goes to another column, replaces what was there
                // and is cut to 4000 characters.
                c.execute("UPDATE KORVA_PDV.CUPOM SET LOG_OPERACAO_ENVIO = :LOG WHERE ID_CUPOM = :ID",
                          {{"LOG", Ocorrencia.left(4000)}, {"ID", idCupom}});
            }
        } catch (const std::exception& e) {
            // A failed log write is raised, not swallowed, so a call to log can itself end the
            // operation that is being logged.
            throw std::runtime_error(
                ("Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: " + erroDe(e))
                    .toStdString());
        }
    }
    if (mmFita && !gravar) mmFita->append("   " + Ocorrencia);
}

void TServicoNFCe::log(QTextEdit* pane, const QString& texto, double idCupom, Cor cor) {
    // The colour and weight are set before the text is appended, since QTextEdit applies the
    // current format to new text, and are put back afterwards so that the next line is plain black
    // again.
    if (pane && cor != Cor::Preto) {
        pane->setTextColor(cor == Cor::Verde ? Qt::darkGreen : Qt::red);
        pane->setFontWeight(QFont::Bold);
    }
    RegistrarLogNFCe(texto, pane, idCupom);
    if (pane && cor != Cor::Preto) {
        pane->setTextColor(Qt::black);
        pane->setFontWeight(QFont::Normal);
    }
}

void TServicoNFCe::linha(QTextEdit* pane, double idCupom) { log(pane, kSeparador, idCupom); }

// --- Connection, modes and contingency --------------------------------------------------------------------

void TServicoNFCe::setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                           TOrigemEnvio_Log Origem_Envio_log) {
    // Stored before the settings are looked up, so it changes even when the call then returns
    // early or raises.
    FtipoConexao = tipoConexao;
    struct {
        QString host, porta, grupo, usuario, senha, delimitador, cnpj;
    } p;
    if (tipoConexao == TTipoConexao::tcBDE) {
        // A caller on the module's database: the company's own manager settings, whatever point of sale.
        const std::optional<edoc::manager::ParametrosManager> m =
            edoc::manager::ClienteManager::buscarParametros(empresa);
        // No settings for the company means a silent return: the server address, cookie and
        // delimiter of an earlier call, if there was one, stay in use.
        if (!m) return;
        p = {m->host, m->porta.isNull() ? QString() : m->porta.toString(), m->grupo, m->usuario, m->senha,
             m->delimitador, m->cnpj};
    } else {
        // The query is left open on purpose, since its rows also carry the contingency reasons
        // that CarregarMotivosContingenciaNFCe reads. A Sequencial_PDV of 0 matches every point of
        // sale of the company; the manager connection comes from the company's row and is the same
        // in each, so the first row is enough.
        db::Query& q = *Q_Parametros_NFCe_DBE;
        q.close();
        q.paramByName("CODIGO_EMPRESA").setValue(empresa);
        q.paramByName("sequencial_pdv").setValue(Sequencial_PDV);
        q.open();
        if (q.isEmpty()) return;
        p = {q.fieldByName("EDOC_HOST").asString(),    q.fieldByName("EDOC_PORTA").asString(),
             q.fieldByName("EDOC_GRUPO").asString(),   q.fieldByName("EDOC_USUARIO").asString(),
             q.fieldByName("EDOC_SENHA").asString(),   q.fieldByName("EDOC_DELIMITADOR").asString(),
             q.fieldByName("CNPJ").asString()};
    }
    const QString host = p.host.trimmed(), porta = p.porta.trimmed(), grupo = p.grupo.trimmed(),
                  usuario = p.usuario.trimmed(), senha = p.senha.trimmed(), delim = p.delimitador.trimmed();
    // Every setting is checked before the first one is stored below, so a rejected configuration
    // leaves the previous address, cookie and delimiter untouched instead of a mix of old and new.
    if (host.isEmpty()) throw std::runtime_error("Atenção! Host não configurado!");
    if (porta.isEmpty()) throw std::runtime_error("Atenção! Porta não configurada!");
    if (grupo.isEmpty()) throw std::runtime_error("Atenção! Grupo não configurado!");
    if (usuario.isEmpty()) throw std::runtime_error("Atenção! Usuario não configurado!");
    if (senha.isEmpty()) throw std::runtime_error("Atenção! Senha não configurada!");
    if (delim.isEmpty()) throw std::runtime_error("Atenção! Delimitador não configurado!");
    // A line break in a setting would end the Cookie header early and start another one.
    for (const QString& s : {p.cnpj, grupo, usuario, senha})
        if (s.contains('\r') || s.contains('\n'))
            throw std::runtime_error(
                "Atenção! Parâmetro do Manager e-Doc com quebra de linha não é permitido!");
    ServerURL = "http://" + host + ":" + porta;
    cnpj_ = p.cnpj;
    grupo_ = grupo;
    // The manager reads the login from this cookie, which http() attaches to each request. Its
    // layout is name=value pairs joined by & and closed by a semicolon.
    cookie_ =
        "ManagerAPIWeb=cnpj=" + cnpj_ + "&grupo=" + grupo + "&usuario=" + usuario + "&senha=" + senha + ";";
    // Reply parsing in validaException, lerRetornoConsultaNFCe and enviarNFCeManager splits on
    // this value, so it must match the delimiter configured in the manager itself.
    delimitador = delim;
    fOrigemEnvioNota = Origem_Envio_log;
}

// Reads the status text by consuming it from left to right: `depois` drops everything up to a
// marker, `antes` returns what stands before the next one. The markers therefore have to be sought
// in the order they occur. A marker that is missing leaves the text where it was, and the field
// then takes the rest of it.
TStatusNFCe TServicoNFCe::ValidarStatusNFCe(const QString& retorno, const TStatusNFCe& atual) {
    TStatusNFCe s;
    s.Modo = atual.Modo;
    // Line breaks become spaces first, so that a field broken over two lines reads as one.
    QString t = QString(retorno).replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ').trimmed();
    auto depois = [&](const QString& marca, int pula) {
        const qsizetype at = t.indexOf(marca);
        if (at >= 0) t = t.mid(at + marca.size() + pula);
    };
    auto antes = [&](const QString& marca) {
        const qsizetype at = t.indexOf(marca);
        return limpa(at >= 0 ? t.left(at) : t);
    };
    depois("AMBIENTE=", 0);
    s.Ambiente = antes("MODOATUAL");
    depois("MODOATUAL=", 0);
    // The mode ends where the contingency service's status begins.
    const QString modo = antes("SCAN=").toUpper();
    // A mode that is not listed keeps the value taken from `atual`, so an odd reply does not
    // switch the mode by accident.
    if (modo == "NORMAL")
        s.Modo = 0;
    else if (modo == "FSDA" || modo == "FS")
        s.Modo = 1;
    else if (modo == "DPEC")
        s.Modo = 2;
    else if (modo == "SCAN")
        s.Modo = 3;
    // The four skipped characters cover a three-digit code and a space. In "SCAN=108 Parado
    // NORMAL=107 Em Operacao" SitScan becomes "Parado", and the same skip after NORMAL= leaves "Em
    // Operacao" for SitSefaz.
    depois("SCAN=", 4);
    s.SitScan = antes("NORMAL=");
    depois("NORMAL=", 4);
    s.SitSefaz = antes("[Estatística]");
    return s;
}

TStatusNFCe TServicoNFCe::ConsultarStatusNFCe(QTextEdit* mmFita, const TStatusNFCe& atual) {
    try {
        if (mmFita) mmFita->append("Consultando Status do Serviço...");
        const QString retorno = httpGet(ServerURL + "/ManagerAPIWeb/nfce/status");
        const TStatusNFCe s = ValidarStatusNFCe(retorno, atual);
        if (mmFita) mmFita->append("   " + retorno);
        return s;
    } catch (const std::exception& e) {
        throw std::runtime_error(e.what());
    }
}

// The NF-e reply is split by delimiter in lerStatusManager rather than by markers. Code and text
// are joined with a space, and the trim removes that space when either half is empty.
TStatusNFCe lerStatusNFeParametros(const QString& retorno, const QString& delimitador, TStatusNFCe atual) {
    const auto s = edoc::manager::lerStatusManager(retorno, delimitador);
    atual.Ambiente = s.ambiente;
    atual.SitScan = (s.codigoScan + " " + s.situacaoScan).trimmed();
    atual.SitSefaz = (s.codigoSefaz + " " + s.situacaoSefaz).trimmed();
    // The keys are case sensitive, and several names share a number: FSDA and FS give 1, SVCAN and
    // EPEC give 4. A name not in the map leaves the mode of `atual`.
    static const QMap<QString, int> modos = {{"Normal", 0}, {"FSDA", 1},  {"FS", 1},   {"DPEC", 2},
                                             {"SCAN", 3},   {"SVCAN", 4}, {"EPEC", 4}, {"SVCRS", 5}};
    if (modos.contains(s.modo)) atual.Modo = modos.value(s.modo);
    return atual;
}

TStatusNFCe TServicoNFCe::ConsultarStatusNFe(QTextEdit* mmFita,
                                            const std::function<bool(const QString&)>& certificadoVencido) {
    if (mmFita) mmFita->append("Consultando Status do Serviço...");
    const QString retorno = httpGet(ServerURL + "/ManagerAPIWeb/nfe/status");
    TStatusNFCe s;
    // When the callback recognises an expired certificate in the reply, neither the exception
    // check nor the parsing runs and a default status is returned. Without a callback the reply is
    // always checked.
    if (!(certificadoVencido && certificadoVencido(retorno))) {
        validaException(retorno);
        s = lerStatusNFeParametros(retorno, delimitador);
    }
    if (mmFita) mmFita->append("   " + retorno);
    return s;
}

// Active means that the mode request is answered without the word EXCEPTION, in whatever letter
// case.
bool TServicoNFCe::verificarManagerAtivoNFCe() {
    return !httpGet(ServerURL + "/ManagerAPIWeb/nfce/modo").toUpper().contains("EXCEPTION");
}

QString TServicoNFCe::ConsultaFormaEmissaoNFCE() {
    return httpGet(ServerURL + "/ManagerAPIWeb/nfce/modo?GetConfig=1");
}

void TServicoNFCe::SetarModoManagerNFCe(const QString& modo) {
    // Translates the emission type into the manager's own mode value, so 5 is sent as FSDA and 9
    // as 10. The two numberings differ and must not be mixed.
    const QString valor = modo == "1" ? "1" : modo == "5" ? "FSDA" : modo == "9" ? "10" : QString();
    try {
        validaException(httpGet(ServerURL + "/ManagerAPIWeb/nfce/modo?modo=" + net::managerEncode(valor)));
    } catch (const std::exception& e) {
        // A refusal is shown to the user and not raised, so the caller gets no sign that the mode
        // stayed as it was.
        ui::showMessage("Problemas ao alterar Modo!\r" + erroDe(e), ui::MessageKind::Error);
    }
}

void TServicoNFCe::AtualizarTipoEmissaoPDVs(const QString& TipoEmissao, TTipoConexao TipoConexao,
                                            double Codigo_Empresa, const QString& Motivo_Contingencia,
                                            const QDateTime& Data_Contingencia) {
    // Changes every active point of sale of the company at once, and the block commits by itself.
    // An invalid date is passed as null, which is how the contingency date is cleared.
    banco(TipoConexao).connection().execute(
        "BEGIN\n"
        "  UPDATE KORVA_PDV.PDV SET TIPO_EMISSAO = :TIPO, CONTINGENCIA_DATA = "
        "KORVA_PDV.FORMAT_DATE_PDV(:DATA),\n"
        "         CONTINGENCIA_MOTIVO = :MOTIVO\n"
        "   WHERE CODIGO_EMPRESA = :EMPRESA AND ATIVO = 1;\n"
        "  COMMIT;\n"
        "END;",
        {{"TIPO", TipoEmissao},
         {"DATA", Data_Contingencia.isValid() ? QVariant(Data_Contingencia) : QVariant()},
         {"MOTIVO", Motivo_Contingencia},
         {"EMPRESA", Codigo_Empresa}});
}

void TServicoNFCe::InserirLogTipoEmissao(double SequencialPDV, double TipoEmissao, double IdUsuario,
                                         double CodigoEmpresa, const QString& Motivo, const QString& Usuario,
                                         const QString& ContingenciaForma, TTipoConexao TipoConexao) {
    db::Database& d = banco(TipoConexao);
    // One log row is written per active point of sale in ONLINE integration. Each row takes that
    // point of sale's own contingency date, or the current time when it has none.
    db::Query pdvs(&d);
    pdvs.setSql(
        "SELECT SEQUENCIAL_PDV, NVL(CONTINGENCIA_DATA, SYSDATE) DATA FROM KORVA_PDV.PDV\n"
        " WHERE CODIGO_EMPRESA = :EMPRESA AND ATIVO = 1 AND MODO_INTEGRACAO = 'ONLINE' ORDER BY "
        "SEQUENCIAL_PDV");
    pdvs.paramByName("EMPRESA").setValue(CodigoEmpresa);
    pdvs.open();
    // A transaction is opened, and rolled back on failure, only when the caller has none open on
    // this database.
    const bool propria = !d.inTransaction();
    if (propria) d.startTransaction();
    try {
        for (pdvs.first(); !pdvs.eof(); pdvs.next()) {
            const double seq = pdvs.fieldByName("SEQUENCIAL_PDV").asFloat();
            // The point of sale that made the change keeps the reason as given. The others get a
            // text naming it, such as "Tipo Emissão Alterado pelo PDV:  3 Motivo: ...", cut to 256
            // characters because the prefix lengthens the reason.
            const QString motivo =
                seq == SequencialPDV
                    ? Motivo
                    : ("Tipo Emissão Alterado pelo PDV:  " + QString::number(SequencialPDV, 'f', 0) +
                       " Motivo: " + Motivo)
                          .left(256);
            // One sequence value per row written.
            d.connection().execute(
                "INSERT INTO KORVA_PDV.PDV_LOG_TIPO_EMISSAO (ID_PDV_LOG_TIPO_EMISSAO, SEQUENCIAL_PDV, DATA, "
                "MOTIVO,\n"
                "       TIPO_EMISSAO, USUARIO, ID_USUARIO, CONTINGENCIA_FORMA)\n"
                "VALUES (KORVA_PDV.SQ_PDV_LOG_TIPO_EMISSAO.NEXTVAL, :SEQ, :DATA, :MOTIVO, :TIPO, :USUARIO, "
                ":IDU, :FORMA)",
                {{"SEQ", seq},
                 {"DATA", pdvs.fieldByName("DATA").value()},
                 {"MOTIVO", motivo},
                 {"TIPO", QString::number(TipoEmissao, 'f', 0)},
                 {"USUARIO", Usuario},
                 {"IDU", IdUsuario},
                 {"FORMA", ContingenciaForma}});
        }
        // The log rows stand on their own, as the emission type they record does.
        d.commit();
    } catch (...) {
        if (propria) d.rollback();
        throw;
    }
}

void TServicoNFCe::CarregarMotivosContingenciaNFCe(QComboBox& Combo) {
    // Reuses the rows left open by setarParametrosEDocNFCe. If the query is closed it is opened
    // with whatever parameters it last held, so the company has to have been set before.
    if (!Q_Parametros_NFCe_DBE->active()) Q_Parametros_NFCe_DBE->open();
    for (const QString& m :
         Q_Parametros_NFCe_DBE->fieldByName("EDOC_MOTIVOS_CONTINGENCIA").asString().split(';'))
        if (!m.trimmed().isEmpty()) Combo.addItem(m.trimmed());
    // No reason is preselected, so the user has to pick one. Items are added to those already in
    // the box.
    Combo.setCurrentIndex(-1);
}

void TServicoNFCe::TratarRejeicaoManagerNFCe(const QString& retorno, double idCupom) {
    // Two answers mean that trying to resolve the offline coupon again is pointless for now: a
    // late emission time and a manager on standby. The flag that asks for it is then cleared, and
    // only where it was set.
    const QString r = retorno.toUpper();
    if (r.contains("DATA-HORA DE EMISSAO ATRASADA") || r.contains("ESPDMANNFCESTANDBYEXCEPTION"))
        banco().connection().execute(
            "UPDATE KORVA_PDV.CUPOM SET RESOLVER_CONTINGENCIA_OFFLINE = 0\n"
            " WHERE ID_CUPOM = :ID AND RESOLVER_CONTINGENCIA_OFFLINE = 1",
            {{"ID", idCupom}});
}

// --- Situations -------------------------------------------------------------------------------------------

QString TServicoNFCe::descricaoSituacaoCupom(const QString& situacao) {
    try {
        return banco()
            .connection()
            .scalar("SELECT SUBSTR(KORVA_PDV.DESCRICAO_SITUACAO(:SITUACAO),1,100) FROM DUAL",
                    {{"SITUACAO", situacao}})
            .toString();
    } catch (const std::exception& e) {
        // A failed lookup warns the user and gives an empty description, so the reading of the
        // manager's reply goes on without it.
        ui::showMessage("Ocorreu o seguinte erro ao buscar a situação da NFCe:" + erroDe(e),
                        ui::MessageKind::Warning);
        return {};
    }
}

// `sql` has to be an UPDATE of the coupon without WHERE or final semicolon, because the filter by
// id and the commit are added here. The caller's error prefix goes in front of the database
// message.
void TServicoNFCe::executaSetter(const QString& sql, double idCupom, const QString& erro,
                                 std::initializer_list<std::pair<QString, QVariant>> extra) {
    try {
        std::vector<std::pair<QString, QVariant>> v(extra);
        v.emplace_back("ID_CUPOM", idCupom);
        db::Params p;
        for (const auto& [n, val] : v) p.add(n, val);
        // Each setter stands on its own: its block commits, whatever transaction the caller has open.
        banco().connection().execute("BEGIN\n  " + sql + "\n   WHERE ID_CUPOM = :ID_CUPOM;\n  COMMIT;\nEND;", &p);
    } catch (const std::exception& e) {
        throw std::runtime_error((erro + erroDe(e)).toStdString());
    }
}

void TServicoNFCe::setarNFCeAutorizada(const TRetornoManager& r) {
    // The authorisation time is tried with hours, then as a bare date, which gives midnight, and
    // last replaced by the server's clock, so the column receives a valid date even when the
    // manager sends none.
    QDateTime data = QDateTime::fromString(r.dataAutorizacao.trimmed(), "dd/MM/yyyy HH:mm:ss");
    if (!data.isValid()) data = QDateTime::fromString(r.dataAutorizacao.trimmed(), "dd/MM/yyyy");
    if (!data.isValid()) data = db::serverNow();
    executaSetter(
        "UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'A', NUMERO_PROTOCOLO = :PROTOCOLO, DATA_AUTORIZACAO = "
        ":DATA,\n"
        "         CHAVE_ACESSO = :CHAVE",
        r.id_documento, "Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: ",
        {{"PROTOCOLO", r.protocolo}, {"DATA", data}, {"CHAVE", r.chaveAcesso}});
}

void TServicoNFCe::setarNFCeDenegada(double idCupom) {
    executaSetter("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'G'", idCupom,
                  "Problemas ao setar a situação da NFCe para Denegada!\r");
}

void TServicoNFCe::setarNFCeEmDigitacao(double idCupom) {
    executaSetter("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'D'", idCupom,
                  "Problemas ao setar a situação da NFCe para Digitação\r");
}

void TServicoNFCe::setarNFCeEmProcessamento(double idCupom) {
    executaSetter("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'P'", idCupom,
                  "Problemas ao setar a situação da NFCe para Em Processamento!\r");
}

void TServicoNFCe::setarNFCeNaoTransmitida(double idCupom) {
    executaSetter("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'B'", idCupom,
                  "Problemas ao setar a situação da NFCe para Não Transmitido\r");
}

void TServicoNFCe::tratarSituacaoNFCe(const TRetornoManager& r, QTextEdit* mmFita, TTipoEnvioNFCe TipoEnvio) {
    const QString s = r.situacao;
    if (s == "A") {
        setarNFCeAutorizada(r);
    } else if (s == "G") {
        // The order matters: the first call stores protocol, key and date but also sets 'A', and
        // the second turns the situation into 'G'. Swapped, a denied coupon would end up as
        // authorised.
        setarNFCeAutorizada(r);
        setarNFCeDenegada(r.id_documento);
    } else if (s == "P") {
        setarNFCeEmProcessamento(r.id_documento);
    } else if (s == "D") {
        // A rejected document is discarded at the manager before the coupon goes back to typing,
        // so that it can be corrected and sent again under the same record.
        DescartarNFCe(r.id_documento, r.chaveAcesso, mmFita, TipoEnvio);
        setarNFCeEmDigitacao(r.id_documento);
    } else if (s == "R" || s == "ENVIADA" || s == "RECEBIDA" || s == "REGISTRADA" || s.isEmpty()) {
        setarNFCeEmDigitacao(r.id_documento);
    }
}

// --- Manager answers --------------------------------------------------------------------------------------

TRetornoManager TServicoNFCe::lerRetornoConsultaNFCe(const QString& retorno, double idCupom) {
    // Reads the reply purely by position. The order of the reads below has to match the Campos
    // list in consultarNFCePorChave and in enviarNFCeManager; adding a field to one means changing
    // all three.
    TRetornoManager r;
    r.id_documento = idCupom;
    r.retorno_completo = retorno;
    QString resto = retorno;
    // Takes the text up to the next delimiter and shortens the rest. Once the delimiters run out
    // the last piece is returned and later calls give empty strings, so a short reply leaves the
    // remaining fields blank instead of failing.
    auto proximo = [&]() {
        const qsizetype at = resto.indexOf(delimitador);
        QString campo;
        if (at < 0) {
            campo = resto;
            resto.clear();
        } else {
            campo = resto.left(at);
            resto = resto.mid(at + delimitador.size());
        }
        return campo;
    };
    r.protocolo = proximo();
    r.chaveAcesso = proximo();
    r.digitoChaveAcesso = r.chaveAcesso.right(1);
    r.codigoRetorno = proximo();
    r.descricaoRetorno = proximo();
    r.situacao = proximo();
    r.eMailEnviado = proximo();
    r.destinatariosEmail = proximo();
    r.dataCancelamento = proximo();
    r.dataAutorizacao = proximo();
    r.numero_documento = proximo();
    r.serie_documento = proximo();
    r.protocoloCancelamento = proximo();
    // The XML is the last field and is taken whole, not through `proximo`, so a delimiter inside
    // it does not cut it off.
    if (!resto.trimmed().isEmpty()) r.xmlDestinatario = resto;

    // Known names become the one-letter codes stored in the coupon. Others, such as REGISTRADA or
    // ENVIADA, stay as text, and the callers compare against those words as well as the letters.
    const QString sit = r.situacao.trimmed().toUpper();
    if (sit == "AUTORIZADA")
        r.situacao = "A";
    else if (sit == "CANCELADA")
        r.situacao = "C";
    else if (sit == "DENEGADA")
        r.situacao = "G";
    else if (sit == "REJEITADA" || sit == "INUTILIZADA")
        r.situacao = "D";
    // Some reasons mean that the document may already exist at SEFAZ, so they override the
    // situation just derived. REJEITADA with the reason "Duplicidade de NF-e" first gives 'D',
    // then contains DUPLICIDADE and ends as 'P'. Left at 'D', tratarSituacaoNFCe would discard a
    // document that may be authorised.
    const QString motivo = r.descricaoRetorno.toUpper();
    for (const char* t : {"INDEVIDO", "EXISTE NFE JA AUTORIZADO", "LOTE EM PROCESSAMENTO", "DUPLICIDADE",
                          "INVALIDCONTENTTYPE", "OPERATION TIMED OUT", "NAO CONSTA NA BASE DE DADOS DA SEFAZ",
                          "NÃO CONSTA NA BASE DE DADOS DA SEFAZ", "ENVIADA", "ENVIADO"})
        if (motivo.contains(QString::fromUtf8(t))) {
            r.situacao = "P";
            break;
        }
    // An empty situation is none of A, C or G: a "null" answer for an unknown state is still in processing.
    if (r.situacao != "P" && motivo.contains("NULL") &&
        (r.situacao.isEmpty() || !QString("ACG").contains(r.situacao.left(1))))
        r.situacao = "P";
    if (!r.situacao.isEmpty()) r.descricaoSituacao = descricaoSituacaoCupom(r.situacao);
    return r;
}

TRetornoManager TServicoNFCe::consultarNFCePorChave(const QString& chave, TTipoEnvioNFCe TipoEnvio,
                                                    double idCupom) {
    const bool nfce = TipoEnvio == TTipoEnvioNFCe::teNFCE;
    const QString retorno = httpGet(
        caminho(TipoEnvio) +
        "consulta?limite=1&Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,"
        "dtAutorizacao,nnf,serie,nprotcanc,xmldestinatario&Visao=" +
        (nfce ? "TspdNFCe" : "TspdNFe") + "&Filtro=chave=" + chave);
    TRetornoManager r = lerRetornoConsultaNFCe(retorno, idCupom);
    // For codes 100 and 150 the manager's reason is replaced by a fixed text. Only the NFC-e
    // distinguishes 150, the authorisation outside the deadline. The situation is not touched
    // here.
    if (r.descricaoRetorno == "100" || r.codigoRetorno == "100" || r.codigoRetorno == "150") {
        if (!nfce)
            r.descricaoRetorno = "Autorizado o uso da NFe";
        else if (r.codigoRetorno == "150")
            r.descricaoRetorno = "Autorizado o uso da NFCe, Autorização Fora Do Prazo";
        else
            r.descricaoRetorno = "Autorizado o uso da NFCe";
    }
    return r;
}

TRetornoManager TServicoNFCe::registrarRetornoNFCe(const QString& retorno, const QString& modo,
                                                   TTipoEnvioNFCe TipoEnvio, double idCupom) {
    try {
        const QString up = retorno.toUpper();
        // `modo` is the description of the emission form. FS-DA, DPEC and OFFLINE count as
        // contingency only when the reply confirms it, while FSDA and "Contingencia Offline" count
        // whatever the reply says. A normal send falls through with the reply as parsed.
        const bool contingencia =
            (modo == "FS-DA" && up.contains("REGISTRADA") && up.contains("999")) ||
            (modo == "DPEC" && up.contains("DPEC") && up.contains("124") && up.contains("RECEBIDO")) ||
            (modo == "OFFLINE" && up.contains("REGISTRADA")) || modo == "FSDA" ||
            modo == "Contingencia Offline";
        TRetornoManager r = lerRetornoConsultaNFCe(retorno, idCupom);
        r.id_documento = idCupom;
        if (contingencia) {
            if (modo == "FS-DA")
                r.codigoRetorno = "999";
            else if (modo == "DPEC")
                r.codigoRetorno = "124";
            else if (modo == "OFFLINE") {
                // 'R' lets enviarNFCeManager print the contingency document, while
                // tratarSituacaoNFCe returns the coupon to 'D' so that it can still be transmitted
                // later.
                r.situacao = "R";
                r.descricaoSituacao = "Em Digitação";
            } else if (r.situacao != "REGISTRADA") {
                r.situacao = "P";
                r.descricaoSituacao = "Processamento";
            }
            r.descricaoRetorno = (TipoEnvio == TTipoEnvioNFCe::TeNFE ? "NFe emitida em Contingência "
                                                                     : "NFCe emitida em Contingência ") +
                                 modo;
            r.descricaoFormaEmissao = modo;
        }
        return r;
    } catch (const std::exception& e) {
        throw std::runtime_error(
            ("Atenção! O Zerorad oVor encontrou problemas com esta NFCe! Verifique! \r" + erroDe(e))
                .toStdString());
    }
}

void TServicoNFCe::GravarXMLRetornoSefaz(const QString& XMLEnvio_RetornadoSEFAZ, const QString& RetornoSEFAZ,
                                         double id_cupom) {
    try {
        banco().connection().execute(
            "UPDATE KORVA_PDV.CUPOM SET XML_SEFAZ = :XML, RETORNO_SEFAZ = :RETORNO WHERE ID_CUPOM = :ID",
            {{"XML", limparCDATA(XMLEnvio_RetornadoSEFAZ)}, {"RETORNO", RetornoSEFAZ}, {"ID", id_cupom}});
    } catch (const std::exception& e) {
        throw std::runtime_error(
            ("Ocorreu o seguinte erro ao gravar o XML de retorno: " + erroDe(e)).toStdString());
    }
}

double TServicoNFCe::GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio) {
    // One value of the sequence per batch, for either kind.
    return banco()
        .connection()
        .scalar(TipoEnvio == TTipoEnvioNFCe::teNFCE ? "SELECT KORVA_PDV.SQ_NUMERO_LOTE_NFCE.NEXTVAL FROM DUAL"
                                                    : "SELECT KORVA_PDV.SQ_NUMERO_LOTE_NFE.NEXTVAL FROM DUAL")
        .toDouble();
}

// --- Sending ----------------------------------------------------------------------------------------------

bool TServicoNFCe::validarSituacaoCupom(double idCupom, const QString& acao, const TFormaEmissao& forma) {
    // Reads the situation from the database, not from the screen, since another session may have
    // changed it. A coupon that does not exist gives an empty text and so fails both "E" and "R".
    const QString situacao =
        banco()
            .connection()
            .scalar("SELECT SITUACAO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :ID", {{"ID", idCupom}})
            .toString();
    if (acao == "E" && situacao != "D") {
        ui::showMessage(
            "Atenção! Somente é permitido enviar NFCe em Digitação!\rUtilize o botão resolver caso tenha "
            "NFCe em Processamento.",
            ui::MessageKind::Warning);
        return false;
    }
    if (acao == "R" && situacao != "P") {
        ui::showMessage(
            "Atenção! Somente é permitido resolver NFCe em Processamento!\rUtilize o botão enviar caso "
            "tenha NFCe em Digitação.",
            ui::MessageKind::Warning);
        return false;
    }
    // The reason is demanded only when sending in a form other than 1, the normal emission.
    if (acao == "E" && forma.codigo != 1 && forma.MotivoContingencia.trimmed().isEmpty()) {
        ui::showMessage("Atenção! Informe o motivo da Contingência para prosseguir! ",
                        ui::MessageKind::Warning);
        return false;
    }
    return true;
}

bool TServicoNFCe::enviarNFCeManager(double idCupom, QTextEdit* mmFita, const TFormaEmissao& forma,
                                     TTipoEnvioNFCe tipo, TRetornoManager& resultado) {
    const bool nfce = tipo == TTipoEnvioNFCe::teNFCE;
    const QString nome = nomeTipo(tipo);
    TRetornoManager r;
    r.id_documento = idCupom;
    QStringList lote;
    TNFCe doc;
    doc.id_NFCe = idCupom;
    doc.TipoEnvio = tipo;
    try {
        // With automatic numbering the manager would choose the number itself, so the send stops
        // here, before a batch number is used or the situation changes. The error is caught below
        // and only logged.
        const QString config = httpGet(caminho(tipo) + "modo?GetConfig=1");
        if (config.contains("NumeroAutomatico=1"))
            throw std::runtime_error(("Atenção! Operação não permitida!\r    O ducumento " +
                                      QString(nfce ? "NFC-e" : "NF-e") +
                                      " está com numeração\r      automática ativa no ManagerEdoc.")
                                         .toStdString());
        lote << "Formato=tx2"
             << "NumLote=" + QString::number(GerarNFCeNumeroLote(tipo), 'f', 0);
        if (nfce) log(mmFita, "", idCupom);
        linha(mmFita, idCupom);
        log(mmFita, "Início do Envio da " + nome + " a SEFAZ", idCupom);
        log(mmFita, " ", idCupom);
        // Set to 'P' before anything is posted. If the connection drops after the post, the coupon
        // stays in processing and validarSituacaoCupom refuses a plain new send, which guards
        // against issuing the same sale twice.
        setarNFCeEmProcessamento(idCupom);
        // Leaves the document's text in doc.NFCe. It has to follow the two header lines of the
        // batch, and the copy held by `doc` is released once it has been added.
        gerarTX2NFCe(doc, mmFita);
        lote << *doc.NFCe;
        doc.NFCe.reset();
        if (nfce) {
            const QString chave = banco()
                                      .connection()
                                      .scalar("SELECT CHAVE_ACESSO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :ID",
                                              {{"ID", idCupom}})
                                      .toString();
            // The 35th digit of the access key is the emission type. A key made in offline
            // contingency (9) and sent under another form needs ignorarmodo=true, for instance
            // when transmitting after the service returned. A key shorter than 35 characters
            // counts as '0' and adds nothing.
            const QChar digito = chave.size() >= 35 ? chave[34] : QChar('0');
            if (!chave.isEmpty() && digito == '9' && QString::number(forma.codigo) != "9")
                lote << "ignorarmodo=true";
        }
        try {
            banco().connection().execute("UPDATE KORVA_PDV.CUPOM SET TXT2 = :TXT2 WHERE ID_CUPOM = :ID",
                                         {{"TXT2", lote.join("\r\n")}, {"ID", idCupom}});
        } catch (const std::exception&) {
            // The stored text is only a copy for support; the send goes on without it.
        }
        log(mmFita, "   Enviando arquivo...", idCupom);
        log(mmFita, "   Aguardando retorno da SEFAZ...", idCupom);
        // This reply is kept only to look for an exception further down; the coupon's outcome is
        // read from the query that follows.
        const QString envio =
            httpPost(caminho(tipo) + "envia", "arquivo=" + net::managerEncode(lote.join("\r\n")).toUtf8());
        const QString chaveDoc =
            banco()
                .connection()
                .scalar("SELECT CHAVE_ACESSO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :ID", {{"ID", idCupom}})
                .toString();
        // Ordering by handle descending puts the newest record for the key first, and the parser
        // reads from the start of the reply.
        const QString consulta =
            httpGet(caminho(tipo) +
                    "consulta?&Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,"
                    "dtAutorizacao,"
                    "nnf,serie,nprotcanc,xmldestinatario&Visao=" +
                    (nfce ? "TspdNFCe" : "TspdNFe") + "&Filtro=chave=" + chaveDoc + "&Ordem=handle desc");
        const QStringList partes = consulta.split(delimitador);
        // The key is the second name in Campos, hence index 1. A reply without a delimiter gives
        // an empty key.
        doc.chave_acesso = partes.size() > 1 ? partes[1] : QString();
        log(mmFita, "   Processando retorno da SEFAZ...", idCupom);
        r = registrarRetornoNFCe(consulta, forma.descricao, tipo, idCupom);
        GravarXMLRetornoSefaz("", consulta, idCupom);
        // The situation is stored before the exception check below can raise; otherwise a rejected
        // coupon would be left in 'P' although its answer had arrived.
        tratarSituacaoNFCe(r, mmFita, tipo);
        // An exception in the send reply is ignored when the query shows the coupon authorised,
        // because the authorisation is what counts.
        if (r.situacao != "A") validaException(nfce ? envio : r.descricaoRetorno + envio);
        if (r.situacao == "A") {
            log(mmFita, "   Autorizado o uso da " + nome, idCupom, Cor::Verde);
            ImprimirNFe_NFCeManagerEdoc(QString::number(idCupom, 'f', 0), doc.chave_acesso, tipo, "I");
        } else if (forma.codigo != 1 &&
                   (r.situacao == "R" || r.situacao == "ENVIADA" || r.situacao == "REGISTRADA")) {
            log(mmFita, "   " + r.descricaoRetorno, idCupom, Cor::Verde);
            ImprimirNFe_NFCeManagerEdoc(QString::number(idCupom, 'f', 0), doc.chave_acesso, tipo, "I");
        } else {
            log(mmFita, "   " + r.descricaoRetorno, idCupom, Cor::Vermelho);
        }
    } catch (const ui::Abort&) {
        // An abort by the user is caught apart from errors, so it leaves no red line in the log
        // and is not taken for a manager on standby.
        r.descricaoRetorno = "Operation aborted";
        if (nfce) exceptionStandBy = false;
    } catch (const std::exception& e) {
        const QString msg = erroDe(e);
        log(mmFita, "   " + msg, idCupom, Cor::Vermelho);
        r.descricaoRetorno = msg;
        // Tells the caller that the manager itself is on standby, as opposed to a problem with
        // this one document.
        if (nfce) exceptionStandBy = msg.toUpper().contains("ESPDMANNFCESTANDBYEXCEPTION");
    }
    log(mmFita, " ", idCupom);
    log(mmFita, "Término do Envio da " + nome + " a SEFAZ", idCupom);
    linha(mmFita, idCupom);
    // The details go out through `resultado` even after a failure. The return value is true only
    // for an authorised coupon, so a successful contingency send gives false.
    resultado = r;
    return r.situacao == "A";
}

bool TServicoNFCe::EnviarNFCe(double idCupom, QTextEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                              TTipoEnvioNFCe TipoEnvio) {
    auto& c = banco().connection();
    // The emission type is changed only where it differs and the coupon has not been transmitted.
    // NVL to -1 makes a null type count as different.
    c.execute(
        "UPDATE KORVA_PDV.CUPOM SET TIPO_EMISSAO_NFCE = :CODIGO\n"
        " WHERE ID_CUPOM = :ID AND NVL(TIPO_EMISSAO_NFCE, -1) <> :CODIGO AND NVL(ID_TRANSMITIDO, 0) = 0",
        {{"CODIGO", int(FormaEmissaoSelecionada.codigo)}, {"ID", idCupom}});
    // The emission date moves to the current time only within the same month and before
    // authorisation. The access key contains the year and month of emission, so a date moved to
    // another month would no longer agree with it.
    c.execute(
        "BEGIN\n  UPDATE KORVA_PDV.CUPOM SET DATA_EMISSAO = SYSDATE\n   WHERE ID_CUPOM = :ID AND "
        "DATA_AUTORIZACAO IS "
        "NULL\n     AND TO_CHAR(DATA_EMISSAO, 'MMYYYY') = TO_CHAR(SYSDATE, 'MMYYYY');\nEND;",
        {{"ID", idCupom}});
    if (!validarSituacaoCupom(idCupom, "E", FormaEmissaoSelecionada)) return false;
    TRetornoManager r;
    if (TipoEnvio == TTipoEnvioNFCe::TeCFE) return false;
    enviarNFCeManager(idCupom, mmFita, FormaEmissaoSelecionada, TipoEnvio, r);
    // Error texts from a failed send arrive in the description, so the class name "...Exception"
    // marks the failure even for a contingency form.
    if (r.descricaoRetorno.contains("Exception")) return false;
    // The stored situation is read again because the return value of enviarNFCeManager leaves out
    // denied and contingency results. 'A' and 'G' are both final and give true; any other
    // situation gives true only for a form other than normal.
    const QString s =
        c.scalar("SELECT SITUACAO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :ID", {{"ID", idCupom}}).toString();
    if (s == "A" || s == "G") return true;
    return FormaEmissaoSelecionada.codigo != 1;
}

QString TServicoNFCe::ResolverNFCe(double id_cupom, const QString& chave_Acesso, QTextEdit* mmFita,
                                   TTipoEnvioNFCe TipoEnvio) {
    const QString nome = nomeTipo(TipoEnvio);
    QString resultado;
    // The id 0 keeps these lines out of the database log; they appear in the pane only.
    log(mmFita, kSeparador, 0);
    log(mmFita, "Consultando a " + nome + "...", 0);
    TRetornoManager r;
    try {
        r = consultarNFCePorChave(chave_Acesso, TipoEnvio, id_cupom);
    } catch (const std::exception& e) {
        // Without an answer the coupon's fate is unknown (it may be authorised): it stays as it is, neither
        // discarded nor typed again, so that a later resend consults before it sends.
        const QString msg = erroDe(e);
        log(mmFita, "   " + msg, 0);
        exceptionStandBy = msg.toUpper().contains("ESPDMANNFCESTANDBYEXCEPTION");
        log(mmFita, kSeparador, 0);
        return resultado;
    }
    try {
        const QStringList resolviveis = {"P", "REGISTRADA", "ENVIADA", "RECEBIDA", "REJEITADA"};
        // An authorised or cancelled coupon stops here with an empty result and no change to its
        // row.
        if (!resolviveis.contains(r.situacao)) {
            log(mmFita,
                "Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou Recebido podem "
                "ser "
                "resolvidos!",
                0);
            log(mmFita, kSeparador, 0);
            return {};
        }
        log(mmFita, "Resolvendo...", 0);
        // Lets the pane repaint before the blocking request. It also runs other pending events, so
        // user actions can be handled in the middle of this method.
        QCoreApplication::processEvents();
        const QString resposta = httpPost(caminho(TipoEnvio) + "resolve",
                                          "chaveNota=" + net::managerEncode(chave_Acesso).toUtf8());
        QCoreApplication::processEvents();
        // Taken before validaException can raise, so the manager's error text is still returned
        // and ReenviarNFCe can pass it to TratarRejeicaoManagerNFCe.
        resultado = TF_SAT::ReplaceCaracteres(resposta);
        validaException(resposta);
        r = consultarNFCePorChave(chave_Acesso, TipoEnvio, id_cupom);
        tratarSituacaoNFCe(r, mmFita, TipoEnvio);
        log(mmFita, r.descricaoRetorno, 0);
    } catch (const std::exception& e) {
        const QString msg = erroDe(e);
        log(mmFita, "   " + msg, 0);
        exceptionStandBy = msg.toUpper().contains("ESPDMANNFCESTANDBYEXCEPTION");
        // Three failures say nothing about the document itself: its handle is not known, the
        // manager is in contingency, or it is on standby. Nothing is discarded then. Any other
        // error discards the document at the manager, and a failure of that discard is only
        // logged.
        if (!msg.contains("EspdManNFCeHandleNotFoundException") &&
            !msg.contains("O ManagerEdoc está em modo de contingência") &&
            !msg.contains("EspdManNFCeStandByException")) {
            try {
                DescartarNFCe(id_cupom, chave_Acesso, mmFita, TipoEnvio);
            } catch (const std::exception& d) {
                log(mmFita, "   " + erroDe(d), 0);
            }
        }
        // Runs after each failure of the resolve, discarded or not, so that the coupon can be sent
        // again.
        setarNFCeEmDigitacao(id_cupom);
    }
    log(mmFita, kSeparador, 0);
    return resultado;
}

void TServicoNFCe::registrarCancelamentoCupom(const QString& data, const QString& motivo, const QString& usuario,
                                              double idCupom) {
    cancelarCupom(banco().connection(), data, motivo, usuario, idCupom);
}

void TServicoNFCe::cancelarCupom(db::Connection& conexao, const QString& data, const QString& motivo,
                                 const QString& usuario, double idCupom) {
    // Unlike the situation setters, this block has no COMMIT, so the transaction stays in the
    // hands of whoever owns `conexao`. `data` has to be text in day/month/year order with the
    // time, as TO_DATE expects it.
    conexao.execute(
        "BEGIN\n"
        "  UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'C', CANCELAMENTO_DATA = TO_DATE(:DATA, 'DD/MM/YYYY "
        "HH24:MI:ss'),\n"
        "         CANCELAMENTO_MOTIVO = :MOTIVO, CANCELAMENTO_USER = :USUARIO, SITUACAO_WS_OFFLINE = 'P'\n"
        "   WHERE ID_CUPOM = :ID;\n"
        "  UPDATE KORVA_PDV.CUPOM_RECEBIMENTO SET RECEBIMENTO_ENVIADO = 0\n"
        "   WHERE ID_CUPOM = :ID\n"
        "     AND EXISTS (SELECT 1 FROM KORVA_PDV.FORMA_PAGAMENTO F WHERE F.ATIVO = 1 AND F.CODIGO_SEFAZ = "
        "'05');\n"
        "END;",
        {{"DATA", data}, {"MOTIVO", motivo}, {"USUARIO", usuario}, {"ID", idCupom}});
}

bool TServicoNFCe::ReenviarNFCe(double idCupom, QTextEdit* mmFita,
                                const TFormaEmissao& FormaEmissaoSelecionada, const QString& UserName,
                                TTipoEnvioNFCe TipoEnvio, int docPendente) {
    auto& c = banco().connection();
    // The column name is placed straight into the SQL text, so it must be a fixed name from the
    // code and never user input; the id is bound as a parameter.
    auto coluna = [&](const char* nome) {
        return c
            .scalar(QString("SELECT %1 FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :ID").arg(nome),
                    {{"ID", idCupom}})
            .toString();
    };
    const QString chave = coluna("CHAVE_ACESSO");
    if (chave.trimmed().isEmpty()) return false;
    // The manager is asked first, since the coupon may have been authorised by an earlier attempt
    // whose answer was lost. An error here is not caught, so the caller receives it before any row
    // has changed.
    TRetornoManager r = consultarNFCePorChave(chave, TipoEnvio, idCupom);
    // A snapshot from before the updates below; the later tests use it and do not see changes made
    // in this method.
    const QString armazenada = coluna("SITUACAO");
    if (r.situacao == "A") {
        // Only a difference between the two sides is corrected. When both already say 'A', the
        // call returns true without logging or writing.
        if (armazenada != "A") {
            log(mmFita,
                "O Cupom está AUTORIZADO na SEFAZ e no sistema não. Será feita a atualização da situação no "
                "sistema.",
                idCupom);
            setarNFCeAutorizada(r);
            log(mmFita, "Atualização realizada!", idCupom);
            log(mmFita, r.descricaoRetorno, idCupom);
        }
        return true;
    }
    if (r.situacao == "C") {
        if (armazenada != "C") {
            log(mmFita,
                "O Cupom está CANCELADO na SEFAZ e no sistema não. Será feita a atualização da situação no "
                "sistema.",
                idCupom);
            registrarCancelamentoCupom(r.dataCancelamento, "Cancelamento da NFCe", UserName, idCupom);
            log(mmFita, "Atualização realizada!", idCupom);
            log(mmFita, r.descricaoRetorno, idCupom);
        }
        // A cancelled coupon counts as not sent, even though the row now agrees with SEFAZ.
        return false;
    }
    if (r.situacao == "RECEBIDA" || r.situacao == "ENVIADA" || r.situacao == "REGISTRADA" ||
        r.situacao == "P") {
        // Resolving only asks the manager to finish the document, so the key is queried once more
        // afterwards and that answer decides both the stored situation and the result.
        const QString resposta = ResolverNFCe(idCupom, chave, mmFita, TipoEnvio);
        if (docPendente == 1) TratarRejeicaoManagerNFCe(resposta, idCupom);
        r = consultarNFCePorChave(chave, TipoEnvio, idCupom);
        tratarSituacaoNFCe(r, mmFita, TipoEnvio);
        return r.situacao == "A";
    }
    if (!r.situacao.isEmpty()) {
        r = consultarNFCePorChave(chave, TipoEnvio, idCupom);
        log(mmFita, r.descricaoRetorno, idCupom);
        return !r.descricaoRetorno.toUpper().contains("EXCEPTION");
    }
    // Reached only when the manager returned no situation, meaning it has no record to resolve.
    // 'P' goes back to 'D' because validarSituacaoCupom would otherwise refuse the send below.
    if (armazenada == "P") setarNFCeEmDigitacao(idCupom);
    // A coupon stored as 'I' whose ignored-situation column is 'N' is closed as 'B' instead of
    // being sent.
    if (coluna("SITUACAO_CUPOM_IGNORADO") == "N" && armazenada == "I") {
        setarNFCeNaoTransmitida(idCupom);
        log(mmFita, "Documento Não encontrado. Cupom foi ANULADA", idCupom);
        return false;
    }
    return EnviarNFCe(idCupom, mmFita, FormaEmissaoSelecionada, TipoEnvio);
}
