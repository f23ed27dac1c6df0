#include "logistics/freight/mescla_documento.h"

#include <QFile>
#include <QFileInfo>
#include <QVector>
#include <stdexcept>

#include <minizip/unzip.h>
#include <minizip/zip.h>

QString EditorDoModelo(const QString& arquivo) {
    const QString ext = QFileInfo(arquivo).suffix().toLower();
    if (ext == "docx" || ModeloPrecisaConversao(arquivo)) return "WORD";
    if (ext == "odt") return "OPENOFFICE";
    return "NENHUM";
}

bool ModeloPrecisaConversao(const QString& arquivo) {
    const QString ext = QFileInfo(arquivo).suffix().toLower();
    return ext == "doc" || ext == "rtf";
}

QString SubstituiMarcadoresXml(const QString& xml, const QMap<QString, QString>& valores, Qt::CaseSensitivity caixa) {
    // The visible text: characters outside tags, entities decoded, each with the span it takes in `xml`.
    QString visivel;
    QVector<int> inicio, fim;
    for (int i = 0; i < xml.size();) {
        if (xml[i] == '<') {
            const int f = xml.indexOf('>', i);
            i = f < 0 ? xml.size() : f + 1;
            continue;
        }
        int n = 1;
        QChar c = xml[i];
        if (c == '&') {
            const int f = xml.indexOf(';', i);
            const QString ent = f > i ? xml.mid(i, f - i + 1) : QString();
            static const QMap<QString, QChar> nomes{{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
            if (nomes.contains(ent)) {
                c = nomes.value(ent);
                n = int(ent.size());
            }
        }
        visivel += c;
        inicio << i;
        fim << i + n;
        i += n;
    }
    // The placeholders, left to right, in the text as it was: inserted values are never scanned.
    struct Troca {
        int de, ate;  // visible characters [de, ate)
        QString valor;
    };
    QVector<Troca> trocas;
    for (int p = visivel.indexOf("<<"); p >= 0;) {
        const int f = visivel.indexOf(">>", p + 2);
        if (f < 0) break;
        const QString nome = visivel.mid(p + 2, f - p - 2);
        bool achou = false;
        for (auto it = valores.begin(); it != valores.end(); ++it)
            if (it.key().compare(nome, caixa) == 0) {
                trocas.push_back({p, f + 2, it.value().toHtmlEscaped()});
                achou = true;
                break;
            }
        p = visivel.indexOf("<<", achou ? f + 2 : p + 1);
    }
    if (trocas.isEmpty()) return xml;
    QString out;
    int copiado = 0;
    for (const Troca& t : trocas) {
        // The value where the placeholder began; of the rest only the markup between its pieces stays.
        out += xml.mid(copiado, inicio[t.de] - copiado);
        out += t.valor;
        for (int k = t.de; k + 1 < t.ate; ++k) out += xml.mid(fim[k], inicio[k + 1] - fim[k]);
        copiado = fim[t.ate - 1];
    }
    out += xml.mid(copiado);
    return out;
}

namespace {

// What one merge unpacks at most, counted from the bytes actually read (a zip's headers may claim any
// size): a template is a letter or a form, and a larger one is taken as a zip bomb.
constexpr qint64 kLimiteDescompactado = qint64(64) << 20;

const char* const kModeloIlegivel = "Não foi possível acessar o modelo do documento (DOCX ou ODT).";

// The current entry of `origem`, read in pieces up to what the merge may still unpack. False when it
// cannot be read, when its checksum fails, or (with `excedeu` set) when it passes the limit.
bool LeEntrada(unzFile origem, QByteArray& dados, qint64& restante, bool& excedeu) {
    if (unzOpenCurrentFile(origem) != UNZ_OK) return false;
    dados.clear();
    char pedaco[64 * 1024];
    for (;;) {
        const int n = unzReadCurrentFile(origem, pedaco, sizeof pedaco);
        if (n < 0) {
            unzCloseCurrentFile(origem);
            return false;
        }
        if (n == 0) break;
        if (n > restante) {
            excedeu = true;
            unzCloseCurrentFile(origem);
            return false;
        }
        restante -= n;
        dados.append(pedaco, n);
    }
    return unzCloseCurrentFile(origem) == UNZ_OK;
}

}  // namespace

void MesclaDocumento(const QString& modelo, const QString& destino, const QMap<QString, QString>& valores,
                     Qt::CaseSensitivity caixa) {
    unzFile origem = unzOpen64(QFile::encodeName(modelo).constData());
    if (!origem) throw std::runtime_error(kModeloIlegivel);
    zipFile saida = zipOpen64(QFile::encodeName(destino).constData(), APPEND_STATUS_CREATE);
    if (!saida) {
        unzClose(origem);
        throw std::runtime_error(QString("Não foi possível criar o documento %1").arg(destino).toStdString());
    }
    bool ok = true, excedeu = false;
    qint64 restante = kLimiteDescompactado;
    QByteArray dados;
    for (int r = unzGoToFirstFile(origem); r == UNZ_OK && ok; r = unzGoToNextFile(origem)) {
        char nome[512];
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(origem, &info, nome, sizeof nome, nullptr, 0, nullptr, 0) != UNZ_OK ||
            !LeEntrada(origem, dados, restante, excedeu)) {
            ok = false;
            break;
        }
        const QString entrada = QString::fromUtf8(nome);
        if (entrada.endsWith(".xml") && (entrada.startsWith("word/") || entrada == "content.xml" || entrada == "styles.xml"))
            dados = SubstituiMarcadoresXml(QString::fromUtf8(dados), valores, caixa).toUtf8();
        zip_fileinfo zi{};
        // The ODT "mimetype" entry stays first and stored.
        const int metodo = entrada == "mimetype" ? 0 : Z_DEFLATED;
        ok = zipOpenNewFileInZip(saida, nome, &zi, nullptr, 0, nullptr, 0, nullptr, metodo, Z_DEFAULT_COMPRESSION) == ZIP_OK &&
             zipWriteInFileInZip(saida, dados.constData(), unsigned(dados.size())) == ZIP_OK &&
             zipCloseFileInZip(saida) == ZIP_OK;
    }
    unzClose(origem);
    ok = zipClose(saida, nullptr) == ZIP_OK && ok;
    if (ok) return;
    // A copy that failed half-way is no document: it is not left for the user to open or print.
    QFile::remove(destino);
    if (excedeu)
        throw std::runtime_error(QString("O modelo do documento passa de %1 MB descompactado e não foi mesclado.")
                                     .arg(kLimiteDescompactado >> 20)
                                     .toStdString());
    throw std::runtime_error(kModeloIlegivel);
}
