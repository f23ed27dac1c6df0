#pragma once
// Database files as a plant may meet them: damaged, or out of reach for writing.
#include <QString>
#include <QTemporaryDir>

namespace korva::test {

// Overwrites the schema's page of the database file `path` past its header, as a damaged disk leaves it.
void danificaBanco(const QString& path);

// A copy of a database file (and its log file) that cannot be written: on a read-only mount when the suite
// runs as root (root writes any file whatever its mode), else with the files' mode set to read-only.
class SomenteLeitura {
  public:
    // Copies `banco` and its log file into a folder of its own.
    explicit SomenteLeitura(const QString& banco);
    ~SomenteLeitura();
    SomenteLeitura(const SomenteLeitura&) = delete;
    SomenteLeitura& operator=(const SomenteLeitura&) = delete;
    QString path() const { return path_; }
    bool valida() const;  // the copy truly refuses writing

  private:
    QTemporaryDir dir_;
    QString path_, montagem_;
};

}  // namespace korva::test
