#pragma once
// Attachments of a payable: a description and a file stored whole in the database. Opening one copies it
// into a folder private to this session and hands it to the desktop's associated program.
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "framework/detail_grid2.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"

namespace ui {
class DBEdit;
class SpeedButton;
}  // namespace ui

class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos(TF_Titulo_Pagar_Detalhe* detalhe);
    ~TF_Titulo_Pagar_Detalhe_Anexos() override;
    ui::DBEdit* DBEditDescricao = nullptr;
    // The stored file's name, set only by choosing a file.
    ui::DBEdit* edtArquivo = nullptr;
    ui::SpeedButton* B_Anexo = nullptr;
    // The full path of the file chosen in this run of the window; empty when none was.
    QString arquivoAnexado;

    void FormShow() override;
    void Grava() override;
    void B_AnexoClick();
    // Copies the stored file of the attachment into the private folder and opens it; the copy's path.
    QString abre(const QVariant& id, const QString& nome);
    // The same for any stored file: `conteudo` reads its bytes, only once the name was found safe.
    QString abreCopia(const QString& nome, const std::function<QVariant()>& conteudo);
    // A file name safe to write: blanks and  " % * , . / : < > ? \ |  become "_" in the name and in its
    // extension; empty for types that run code when opened.
    QString nomeSeguro(const QString& nome) const;
    QString pasta() const;
    // The attachments' own connection to the module's database (its session copied, nothing stored), on
    // which stored files are read whole.
    db::Database* DB_Anexos();

private:
    TF_Titulo_Pagar_Detalhe* detalhe_;
    std::unique_ptr<QTemporaryDir> pasta_;
    db::ConnectionPtr conexaoAnexos_;
    std::unique_ptr<db::Database> dbAnexos_;
};

extern TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos;
