#include "edoc/manager/tx2.h"

#include <QSet>
#include <algorithm>

#include "framework/korva.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/vector_state.h"

namespace edoc::manager {

void adicionarCamposTX2(QStringList& linhas, db::Query& query) {
    const int colunas = query.fieldCount();
    if (colunas < 2) return;
    // Room for the group's lines, growing the list as appending would (by doubling), not to the exact size
    // of each group: a note's text has dozens of groups.
    const qsizetype precisa = linhas.size() + colunas - 1;
    if (linhas.capacity() < precisa) linhas.reserve(std::max(precisa, 2 * linhas.capacity()));
    for (int i = 0; i < colunas - 1; ++i) {
        db::Field& campo = query.field(i);
        if (campo.isNull()) continue;
        // The line made in one piece, of its exact size: a document has hundreds of them.
        const QString& nome = campo.fieldName();
        const auto novaLinha = [&](qsizetype tamanhoValor) {
            linhas.append(QString(nome.size() + 1 + tamanhoValor, Qt::Uninitialized));
            QChar* p = std::copy_n(nome.constData(), nome.size(), linhas.last().data());
            *p = u'=';
            return p + 1;
        };
        std::string_view ascii;
        if (campo.asciiText(&ascii) && ascii.find_first_of("\r\n") == std::string_view::npos) {
            // A text of one line of ASCII (most values): trimmed and widened into the line from where the row
            // keeps it.
            ascii = db::trimmedAscii(ascii);
            std::transform(ascii.begin(), ascii.end(), novaLinha(qsizetype(ascii.size())),
                           [](char c) { return QChar(QLatin1Char(c)); });
        } else {
            const QString valor = TextoEmUmaLinha(campo.asString());
            std::copy_n(valor.constData(), valor.size(), novaLinha(valor.size()));
        }
    }
}

namespace {

// An ASCII character in upper case (any other as it is).
char16_t maiusculaAscii(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

// Whether `linha`, trimmed, is `comando` in upper case. A text of another length cannot be: upper case only
// makes a text longer, and no command holds a letter it would make of two.
bool ehComando(QStringView linha, QLatin1StringView comando) {
    // Trimming only shortens a line, and a line that begins with an ASCII character other than a blank
    // begins the command only with its letter (in either case): most lines are told apart by these alone.
    if (linha.size() < comando.size()) return false;
    const char16_t c = linha.front().unicode();
    if (c < 0x80 && c != u' ' && !(c >= u'\t' && c <= u'\r') &&
        maiusculaAscii(c) != char16_t(comando.front().unicode()))
        return false;
    const QStringView t = linha.trimmed();
    return t.size() == comando.size() && t.toString().toUpper() == comando;
}

// A line the manager writes for itself. The names it writes begin with E, I, A or T: any other line (most of
// a note's) is told by its first letter.
bool linhaDoManager(const QString& linha) {
    const QStringView texto = QStringView(linha).trimmed();
    if (texto.isEmpty()) return false;
    const char16_t primeira = texto.front().unicode() < 0x80 ? maiusculaAscii(texto.front().unicode())
                                                             : texto.front().toUpper().unicode();
    if (primeira != u'E' && primeira != u'I' && primeira != u'A' && primeira != u'T') return false;
    const qsizetype igual = texto.indexOf(QLatin1Char('='));
    if (igual < 0) return false;
    const QStringView nome = texto.left(igual).trimmed();
    if (nome.contains(QLatin1Char('_'))) return false;
    const QString upper = nome.toString().toUpper();
    return upper.startsWith(QLatin1String("EMAIL")) || upper == QLatin1String("IMPRESSORA") ||
           upper == QLatin1String("ASSUNTO") || upper == QLatin1String("TEXTO") || upper == QLatin1String("ANEXAPDF");
}

}  // namespace

QStringList textoParaComponente(const QStringList& linhas) {
    QStringList r;
    r.reserve(linhas.size());
    for (const QString& l : linhas)
        if (!linhaDoManager(l)) r << l;
    return r;
}

QStringList semReferenciaRepetida(const QStringList& linhas) {
    QStringList r, bloco;
    r.reserve(linhas.size());
    QSet<db::CleanKey<QString>> chaves;  // the referenced notes' keys
    bool emReferencia = false;
    for (const QString& l : linhas) {
        if (ehComando(l, QLatin1StringView("INCLUIRPARTE=NREF"))) {
            emReferencia = true;
            bloco = {l};
            continue;
        }
        if (!emReferencia) {
            r << l;
            continue;
        }
        bloco << l;
        if (ehComando(l, QLatin1StringView("SALVARPARTE=NREF"))) {
            emReferencia = false;
            QString chave;
            for (const QString& b : bloco)
                if (b.section('=', 0, 0).trimmed().toUpper() == "REFNFE_BA02") chave = b.section('=', 1).trimmed();
            if (chave.isEmpty() || !chaves.contains(chave)) r << bloco;
            if (!chave.isEmpty()) chaves.insert(chave);
        }
    }
    r << bloco.mid(emReferencia ? 0 : bloco.size());
    return r;
}

qint64 gerarNumeroLote(QStringList& linhas) {
    const qint64 numero = qint64(ProximoSequencial("korva_nfe.sq_numero_lote"));
    linhas << "NumLote=" + QString::number(numero);
    return numero;
}

}  // namespace edoc::manager
