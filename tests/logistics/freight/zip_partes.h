#pragma once
// Reading and writing single parts of zip packages (DOCX, ODT) in the merge tests.
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace zip_partes {

inline void escreve(const QString& arquivo, const char* parte, const QByteArray& corpo) {
    zipFile z = zipOpen64(QFile::encodeName(arquivo).constData(), APPEND_STATUS_CREATE);
    zip_fileinfo zi{};
    zipOpenNewFileInZip(z, parte, &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION);
    zipWriteInFileInZip(z, corpo.constData(), unsigned(corpo.size()));
    zipCloseFileInZip(z);
    zipClose(z, nullptr);
}

inline QByteArray le(const QString& arquivo, const char* parte) {
    unzFile z = unzOpen64(QFile::encodeName(arquivo).constData());
    QByteArray out;
    if (z && unzLocateFile(z, parte, 0) == UNZ_OK && unzOpenCurrentFile(z) == UNZ_OK) {
        char buf[4096];
        for (int n; (n = unzReadCurrentFile(z, buf, sizeof buf)) > 0;) out.append(buf, n);
        unzCloseCurrentFile(z);
    }
    if (z) unzClose(z);
    return out;
}

}  // namespace zip_partes
