/*
 * Answers small questions with temporary queries on the default database, rewrites SQL text and
 * tells whether a record was changed. Single values go through temporaria and primeiroValor, so a
 * missing row comes back as an invalid variant, which callers turn into empty text, zero or a
 * default. The CLAUSULA_IN pair leaves rows in a table under a caller's key, so a list must be
 * cleared before it is filled again. RetratoRegistro supplies the picture against which
 * RegistroAlterado can later compare an edited row.
 */
#include "framework/korva.h"

#include <QRegularExpression>
#include <QSysInfo>

#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/db/query.h"

bool LogAuditoriaAtivo = false;
QString FormularioAtual;
bool FormularioCriado = false;

namespace {

// A temporary query on "Data_Base", freed on every path.
std::unique_ptr<db::Query> temporaria(const QString& sql) {
    auto q = std::make_unique<db::Query>(db::defaultDatabase());
    q->setSql(sql);
    return q;
}

QVariant primeiroValor(db::Query& q) {
    q.open();
    // A result without rows gives an invalid variant, whose toString() is empty and toLongLong()
    // is 0; callers below rely on this. Only the first column of the first row counts.
    if (q.isEmpty() || q.fieldCount() == 0) return QVariant();
    return q.field(0).value();
}

void bindExtras(db::Query& q, const db::Params& extras) {
    for (const db::Param& p : extras) {
        // An extra whose name the statement does not use is skipped; a parameter without an extra
        // keeps what it had.
        if (db::Param* mine = q.params().find(p.name())) {
            mine->setDataType(p.dataType());
            mine->setValue(p.value());
        }
    }
}

}  // namespace

QVariant ValorConfiguracao(const QString& coluna) {
    auto q = temporaria("SELECT " + coluna + " FROM KORVA.CONFIG_KORVA");
    return primeiroValor(*q);
}

QVariant ParametroContabil(const QString& nome, const QString& tipo) {
    try {
        // Only the first letter of the type counts: " data" gives D and "Numero" gives N. An empty
        // type, or a letter other than D and N, ends at VALOR_C.
        const QString k = tipo.trimmed().isEmpty() ? QString("C") : tipo.trimmed().left(1).toUpper();
        auto q = temporaria("SELECT p.valor_n, p.valor_d, p.valor_c FROM korva_fis.parametro_contabil p "
                            "WHERE p.nome = :nome");
        q->paramByName("nome").setAsString(nome);
        q->open();
        if (q->isEmpty()) return QVariant();
        if (k == "D") return q->fieldByName("VALOR_D").value();
        if (k == "N") return q->fieldByName("VALOR_N").value();
        return q->fieldByName("VALOR_C").value();
    } catch (const std::exception&) {
        return QVariant();
    }
}

QVariant EmpresaAtual() {
    auto q = temporaria("SELECT KORVA.PKG_KORVA.Get_Empresa EMPRESA FROM DUAL");
    const QVariant v = primeiroValor(*q);
    return v.isNull() ? QVariant() : QVariant(int(v.toLongLong()));
}

QString NomeEmpresa(double codigoEmpresa) {
    if (codigoEmpresa <= 0) return "<Todas>";
    auto q = temporaria("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA");
    q->paramByName("EMPRESA").setAsFloat(codigoEmpresa);
    return primeiroValor(*q).toString().toUpper();
}

QString RamoAtividadeEmpresa(double codigoEmpresa) {
    auto q = temporaria("SELECT RAMO_ATIVIDADE FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA");
    q->paramByName("EMPRESA").setAsFloat(codigoEmpresa);
    return primeiroValor(*q).toString();
}

std::optional<QImage> LogotipoEmpresa() {
    try {
        auto q = temporaria("SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA "
                            "WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA");
        q->open();
        // A missing row, a null logo, bytes that QImage cannot decode and a failed query all give
        // nullopt, so a caller has one case to handle.
        if (q->isEmpty() || q->field(0).isNull()) return std::nullopt;
        QImage img = QImage::fromData(q->field(0).asBytes());
        if (img.isNull()) return std::nullopt;
        return img;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString UsuarioBanco() {
    auto q = temporaria("SELECT USER USUARIO FROM DUAL");
    return primeiroValor(*q).toString();
}

int CodigoUsuarioBanco() {
    auto q = temporaria("SELECT USER_ID FROM ALL_USERS WHERE USERNAME = USER");
    return int(primeiroValor(*q).toLongLong());
}

QString NomeBancoDados() {
    auto q = temporaria("select UPPER(min(name)) NAME from KORVA.parameters");
    return primeiroValor(*q).toString();
}

QString NomeEstacao() {
    QString nome = qEnvironmentVariable("ClientName").trimmed();
    if (nome.isEmpty() || nome == "Console" || nome == "MS Sans Serif" || nome.size() < 4 || nome.contains('?') ||
        nome.contains(QChar(0xFF))) {
        // The computer's name, at most 15 characters as the system keeps it.
        nome = QSysInfo::machineHostName();
        // The domain is cut before the length: "ws-financeiro-01.local" becomes
        // "ws-financeiro-01", then the 15 characters "ws-financeiro-0", returned in capitals.
        nome = nome.section('.', 0, 0).left(15);
    }
    return nome.toUpper();
}

QDateTime DataHoraServidor() {
    auto q = temporaria("SELECT SYSDATE Data FROM DUAL");
    q->open();
    return q->fieldByName("Data").asDateTime();
}

bool PermissaoAcesso(const QString& acao, const QString& nomeFormulario) {
    // Rights are held per user, window and action; a user is allowed unless a row says otherwise.
    auto q = temporaria("SELECT PERMITIDO FROM KORVA.PERMISSAO_ACESSO WHERE USUARIO = USER "
                        "AND UPPER(FORMULARIO) = UPPER(:FORMULARIO) AND LOWER(ACAO) = LOWER(:ACAO)");
    q->paramByName("FORMULARIO").setAsString(nomeFormulario);
    q->paramByName("ACAO").setAsString(acao);
    const QVariant v = primeiroValor(*q);
    // Only the answer N refuses, whatever its case or surrounding blanks. No row, a null and any
    // other text allow the action.
    return v.isNull() || v.toString().trimmed().toUpper() != "N";
}

QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
                    const QString& condicao, const QVariant& valorChave, const db::Params& extras) {
    auto q = std::make_unique<db::Query>(db::defaultDatabase());
    // The key's parameter is named 1. Extras are bound after it, so an extra with that name would
    // replace the key's value.
    q->sql().add("SELECT " + coluna + " FROM " + tabela + " WHERE " + colunaChave + " = :1");
    // The parentheses keep the key in force: with "A = 1 OR B = 2" unwrapped, AND would bind first
    // and rows of other keys would match B = 2.
    if (!condicao.trimmed().isEmpty()) q->sql().add("AND (" + condicao + ")");
    db::Param& chave = q->paramByName("1");
    // Keys other than dates are bound as text. A double is written with a decimal point whatever
    // the locale, so 12.5 goes in as "12.5". An invalid variant is bound as null, which matches no
    // row under "=".
    if (valorChave.typeId() == QMetaType::QDate || valorChave.typeId() == QMetaType::QDateTime)
        chave.setValue(valorChave);  // a date compares as a date, whatever the text format
    else if (valorChave.typeId() == QMetaType::Double)
        chave.setAsString(db::floatToStr(valorChave.toDouble(), db::FormatSettings{'.', ',', "dd/mm/yyyy"}));
    else
        chave.setValue(valorChave.isNull() ? QVariant() : QVariant(valorChave.toString()));
    bindExtras(*q, extras);
    return primeiroValor(*q);
}

std::unique_ptr<db::Params> BuscaRegistro(const QString& tabela, const QString& colunas,
                                          const QString& colunaChave, const QString& condicao,
                                          const QVariant& valorChave, const db::Params& extras) {
    auto q = std::make_unique<db::Query>(db::defaultDatabase());
    q->sql().add("SELECT " + colunas + " FROM " + tabela + " WHERE " + colunaChave + " = :1");
    if (!condicao.trimmed().isEmpty()) q->sql().add("AND (" + condicao + ")");
    q->paramByName("1").setValue(valorChave);
    bindExtras(*q, extras);
    q->open();
    // No matching row gives a null pointer, which the caller must test before use. Otherwise the
    // first row is copied into parameters named after the columns, and they stay usable after the
    // query is gone.
    if (q->isEmpty()) return nullptr;
    auto out = std::make_unique<db::Params>();
    for (int i = 0; i < q->fieldCount(); ++i) {
        db::Field& f = q->field(i);
        db::Param& p = out->add(f.fieldName(), f.asString(), f.dataType());
        p.setDirection(db::ParamDirection::InputOutput);
    }
    return out;
}

double ProximoSequencial(const QString& sequencia) {
    const QString nome = sequencia.trimmed();
    const auto naoExiste = [&] { return std::runtime_error(QString("Sequence %1 não existe!").arg(nome).toStdString()); };
    // The name is checked as an identifier: it comes from code or configuration, never from the user.
    static const QRegularExpression ident("^[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*)?$");
    // The name is joined into the statement, so only an identifier with at most one dot is
    // accepted: "KORVA.SEQ_X" passes, while "A.B.C" and "SEQ X" are reported as missing without
    // reaching the database.
    if (!ident.match(nome).hasMatch()) throw naoExiste();
    try {
        auto q = temporaria("SELECT " + nome + ".NEXTVAL SEQUENCIAL FROM DUAL");
        q->open();
        return q->fieldByName("SEQUENCIAL").asFloat();
    } catch (const db::DatabaseError& e) {
        // Only a missing sequence is reported as one; any other failure (another workstation's save
        // holding the database, a broken file) says what it is.
        if (e.code() == 2289 || e.text().contains("ORA-02289")) throw naoExiste();
        // A busy database is rethrown unchanged, so the caller can still recognise it by its type
        // and code; the errors left over become a runtime_error with the sequence's name.
        if (e.code() == SQLITE_BUSY) throw;
        throw std::runtime_error(QString("Sequence %1: %2").arg(nome, e.text()).toStdString());
    }
}

std::unique_ptr<db::Query> AbreQuery(const QString& sql) {
    auto q = temporaria(sql);
    q->open();
    return q;
}

void LimpaClausulaIn(int chave) {
    // InsereClausulaIn only adds rows, so values from an earlier use of the same key stay in the
    // list until this runs.
    auto q = temporaria("DELETE KORVA.CLAUSULA_IN WHERE CHAVE = :Chave");
    q->paramByName("Chave").setAsInteger(chave);
    q->execSQL();
}

void InsereClausulaIn(int chave, const QVariant& valor) {
    QString coluna;
    // The value's type picks the column that receives it: an int goes to NUMERO, a QDate to DATA,
    // a QString to CARACTER. A null or a type outside the list, QMetaType::LongLong included,
    // raises before anything is written.
    switch (valor.isNull() ? QMetaType::UnknownType : valor.typeId()) {
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::UChar: coluna = "NUMERO"; break;
        case QMetaType::QDate:
        case QMetaType::QDateTime: coluna = "DATA"; break;
        case QMetaType::QString: coluna = "CARACTER"; break;
        default: throw std::runtime_error("Tipo de dado inválido!");
    }
    auto q = temporaria("INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , " + coluna + " ) VALUES ( :CHAVE , :DADOS )");
    q->paramByName("CHAVE").setAsInteger(chave);
    if (coluna == "DATA")
        q->paramByName("DADOS").setValue(valor);  // stored as a date, not as its text
    else if (coluna == "NUMERO")
        q->paramByName("DADOS").setAsFloat(valor.toDouble());
    else
        q->paramByName("DADOS").setAsString(valor.toString());
    q->execSQL();
}

void GravaLogAuditoria(QString& observacao, const QString& acao, const QString& formulario) {
    const QVariant ativa = ValorConfiguracao("ativa_log_auditoria");
    if (ativa.isNull() || ativa.toDouble() != 0) return;
    if (UsuarioBanco() == "KORVA" || !LogAuditoriaAtivo) return;
    // Written on a connection of its own: the row neither commits nor rolls back the caller's work, and
    // a failure to write it never reaches the caller.
    try {
        db::defaultDatabase()->autonomous([&](db::Connection& c) {
            c.execute("insert into KORVA.LOG_KORVA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
                      "values (USER, sysdate, :form, :action, :log)",
                      {{"form", formulario}, {"action", acao}, {"log", observacao}});
        });
    } catch (const std::exception&) {
    }
}

QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo) {
    // An empty search text would be found again at the same place without end, so the text is
    // returned as it is.
    if (antigo.isEmpty()) return texto;
    QString out;
    int from = 0;
    for (;;) {
        const int at = texto.indexOf(antigo, from, Qt::CaseSensitive);
        if (at < 0) break;
        // The search goes on in the original text after the replaced part, so the replacement
        // itself is never searched. AlternaBlocosTexto needs this: replacing ":" by "::" turns "a
        // = :p" into "a = ::p" and stops.
        out += texto.mid(from, at - from) + novo;
        from = at + antigo.size();
    }
    return out + texto.mid(from);
}

void SubstituiNaSQL(db::Query& query, const QString& antigo, const QString& novo) {
    QStringList lines = query.sql().lines();
    for (QString& l : lines) l = SubstituiTexto(l, antigo, novo);
    query.sql().setLines(lines);
}

QString TextoEmUmaLinha(const QString& texto) {
    // A text of one line (most values) is that line trimmed: told in one pass over it.
    bool umaLinha = true;
    for (const QChar c : texto)
        if (c == u'\n' || c == u'\r') {
            umaLinha = false;
            break;
        }
    if (umaLinha) return texto.trimmed();
    QStringList parts;
    for (const QString& l : db::splitLines(texto)) parts << l.trimmed();
    return parts.join(' ').trimmed();
}

QString AlternaBlocosTexto(const QString& sql, const QStringList& nomes, bool ativar) {
    QString texto = sql;
    for (const QString& nome : nomes) {
        // An active block has its text between two closed comment markers, (I) and (F). An
        // inactive one is a single comment from the opening (R) to the closing (R), so the
        // database ignores its text.
        const QString ativoIni = "/*" + nome + "(I)*/", ativoFim = "/*" + nome + "(F)*/";
        const QString inativoIni = "/*" + nome + "(R)", inativoFim = nome + "(R)*/";
        const QString deIni = ativar ? inativoIni : ativoIni, deFim = ativar ? inativoFim : ativoFim;
        const QString paraIni = ativar ? ativoIni : inativoIni, paraFim = ativar ? ativoFim : inativoFim;
        for (;;) {
            // Each pass swaps one block into the other form, which this search no longer finds, so
            // the loop ends when none is left. An opening marker without its closing one also ends
            // the work for that name and stays as it is.
            const int ini = texto.indexOf(deIni);
            if (ini < 0) break;
            const int fim = texto.indexOf(deFim, ini + deIni.size());
            if (fim < 0) break;
            QString miolo = texto.mid(ini + deIni.size(), fim - ini - deIni.size());
            // Colons are doubled when a block goes inactive and halved when it comes back, so "a =
            // :p" becomes "a = ::p" and is the same again after both switches.
            miolo = ativar ? SubstituiTexto(miolo, "::", ":") : SubstituiTexto(miolo, ":", "::");
            texto = texto.left(ini) + paraIni + miolo + paraFim + texto.mid(fim + deFim.size());
        }
    }
    return texto;
}

void AlternaBlocosSQL(db::Query& query, const QStringList& nomes, bool ativar) {
    query.sql().setText(AlternaBlocosTexto(query.sql().text(), nomes, ativar));
}

QString RemoveCaracteresEspeciais(const QString& texto) {
    QString out;
    for (QChar c : texto)
        if (!QString("!:<>?Çç").contains(c)) out += c;
    return out;
}

QVector<QVariant> RetratoRegistro(const db::Query* query) {
    QVector<QVariant> valores;
    if (!query || !query->active() || query->isEmpty()) return valores;
    auto* q = const_cast<db::Query*>(query);
    valores.reserve(q->fieldCount());
    for (int i = 0; i < q->fieldCount(); ++i) valores << q->field(i).value();
    return valores;
}

bool RegistroAlterado(const db::Query* query) { return RegistroAlterado(query, {}); }

bool RegistroAlterado(const db::Query* query, const QVector<QVariant>& referencia) {
    if (!query || !query->active() || query->isEmpty()) return false;
    auto* q = const_cast<db::Query*>(query);
    if (q->state() == db::DataSetState::Edit) {
        // A picture serves only when it has one value per field of this query; another size, such
        // as the empty picture RetratoRegistro gives without a current row, falls back to
        // oldValue().
        const bool retrato = referencia.size() == q->fieldCount();
        for (int i = 0; i < q->fieldCount(); ++i) {
            db::Field& f = q->field(i);
            const bool isBlob = f.dataType() == db::FieldType::Blob || f.dataType() == db::FieldType::Memo;
            // Blobs and memos are judged by the field's modified mark, not by comparing contents.
            if (isBlob) {
                if (f.modified()) return true;
                continue;
            }
            const QVariant old = retrato ? referencia.at(i) : f.oldValue();
            const QString oldText = old.isNull() ? QString()
                                    : old.typeId() == QMetaType::Double ? db::floatToStr(old.toDouble())
                                                                        : old.toString();
            QString newText = f.asString();
            if (old.typeId() == QMetaType::QDateTime) {
                const QDateTime dt = old.toDateTime();
                // The old value has to be written the way the field's text shows it: 5 March 2024
                // at midnight as "05/03/2024", at 14:30 as "05/03/2024 14:30:00". Otherwise a date
                // left alone would count as changed.
                if ((dt.time() == QTime(0, 0) ? dt.date().toString("dd/MM/yyyy") : dt.toString("dd/MM/yyyy HH:mm:ss")) !=
                    newText)
                    return true;
                continue;
            }
            if (oldText != newText) return true;
        }
        return false;
    }
    if (q->state() == db::DataSetState::Insert) {
        for (int i = 0; i < q->fieldCount(); ++i) {
            db::Field& f = q->field(i);
            const bool isBlob = f.dataType() == db::FieldType::Blob || f.dataType() == db::FieldType::Memo;
            // A new row has nothing to compare with, so one filled field is enough, even if the
            // program filled it.
            if (isBlob ? f.modified() : !f.isNull()) return true;
        }
    }
    return false;
}

QString NomeMes(int mes) {
    static const char* nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                  "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // Months count from 1, so 3 reads entry 2, "Março". Outside 1 to 12 the result is empty.
    if (mes < 1 || mes > 12) return QString();
    return QString::fromUtf8(nomes[mes - 1]);
}
