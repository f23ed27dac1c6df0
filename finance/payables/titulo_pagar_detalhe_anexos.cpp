#include "finance/payables/titulo_pagar_detalhe_anexos.h"

#include <QFile>
#include <QFileInfo>

#include "finance/payables/titulo_pagar_detalhe.h"
#include "framework/korva_documentos.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos = nullptr;

namespace {
// Types the desktop would run rather than show.
const QStringList kExecutaveis{"exe", "com", "bat", "cmd", "sh", "bash", "ps1", "vbs", "vbe", "js", "jse", "wsf", "msi", "scr",
                               "pif", "jar", "py", "pl", "rb", "desktop", "appimage", "run", "bin", "lnk", "hta", "cpl", "reg"};
}  // namespace

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(TF_Titulo_Pagar_Detalhe* detalhe)
    : TF_DetailGrid2(nullptr, "F_Titulo_Pagar_Detalhe_Anexos"), detalhe_(detalhe) {
    setCaption("Título Pagar Detalhe Anexos");
    F_Titulo_Pagar_Detalhe_Anexos = this;
    auto* l1 = ui::addRow(Corpo);
    edtArquivo = ui::labelled(l1, "Arquivo", new ui::DBEdit(this, "edtArquivo"), 1);
    edtArquivo->bind(detalhe->DS_TituloPagarAnexos, "NOME_ARQUIVO");
    edtArquivo->setReadOnly(true);
    QFont negrito = edtArquivo->font();
    negrito.setBold(true);
    edtArquivo->setFont(negrito);
    QPalette cores = edtArquivo->palette();
    cores.setColor(QPalette::Text, QColor(0, 0, 128));
    edtArquivo->setPalette(cores);
    edtArquivo->setColor(palette().color(QPalette::Button));
    B_Anexo = new ui::SpeedButton(this, "B_Anexo", "...");
    l1->addWidget(B_Anexo);
    B_Anexo->onClick = [this](QObject*) { B_AnexoClick(); };
    edtArquivo->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && B_Anexo->isEnabled()) B_Anexo->click();
    };
    auto* l2 = ui::addRow(Corpo);
    DBEditDescricao = ui::labelled(l2, "Descrição", new ui::DBEdit(this, "DBEditDescricao"), 1);
    DBEditDescricao->bind(detalhe->DS_TituloPagarAnexos, "DESCRICAO");
    DBEditDescricao->setMaxLength(250);
    FirstTabField = edtArquivo;
    // Room for a file name and a description of some words.
    setMinimumWidth(520);
    finishCreate();
}

TF_Titulo_Pagar_Detalhe_Anexos::~TF_Titulo_Pagar_Detalhe_Anexos() {
    runDestroy();
    if (dbAnexos_) dbAnexos_->close();
    if (F_Titulo_Pagar_Detalhe_Anexos == this) F_Titulo_Pagar_Detalhe_Anexos = nullptr;
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow() {
    arquivoAnexado.clear();
    TF_DetailGrid2::FormShow();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick() {
    ui::FileDialogOptions o;
    o.caption = "Anexo";
    o.filter = "*.*";
    const QString f = ui::openFileName(o);
    if (f.isEmpty()) return;
    arquivoAnexado = f;
    db::Query* q = detalhe_->Q_TituloPagarAnexos;
    if (q->state() == db::DataSetState::Browse) q->edit();
    q->fieldByName("NOME_ARQUIVO").setValue(QFileInfo(f).fileName());
    DBEditDescricao->setFocus();
}

void TF_Titulo_Pagar_Detalhe_Anexos::Grava() {
    db::Query* q = detalhe_->Q_TituloPagarAnexos;
    const QString arquivo = arquivoAnexado;
    QByteArray bytes;
    if (!arquivo.isEmpty()) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) {
            ui::showMessage("Não foi possível ler o arquivo " + arquivo + ": " + f.errorString(), ui::MessageKind::Error);
            ui::silentAbort();
        }
        bytes = f.readAll();
    }
    const QVariant id = q->fieldByName("ID_TITULO_PAGAR_ANEXOS").value();
    // The file goes with the row, in the save's own transaction; altering without a new file keeps the stored one.
    OnCommit = [&](quint8) {
        if (!arquivo.isEmpty())
            q->database()->connection().execute("UPDATE KORVA_FIN.TITULO_PAGAR_ANEXOS SET ARQUIVO = :A WHERE ID_TITULO_PAGAR_ANEXOS = :I",
                                                {{"A", bytes}, {"I", id}});
    };
    TF_DetailGrid2::Grava();
    OnCommit = [](quint8) {};
    arquivoAnexado.clear();
}

QString TF_Titulo_Pagar_Detalhe_Anexos::nomeSeguro(const QString& nome) const {
    const QFileInfo fi(nome);
    const QString ext = fi.suffix();
    if (kExecutaveis.contains(ext.toLower())) return {};
    const QString base = ext.isEmpty() ? nome : nome.left(nome.size() - ext.size() - 1);
    const QString limpo = detalhe_->NomeArquivoValido(base);
    return ext.isEmpty() ? limpo : limpo + "." + detalhe_->NomeArquivoValido(ext);
}

QString TF_Titulo_Pagar_Detalhe_Anexos::pasta() const { return pasta_ ? pasta_->path() : QString(); }

db::Database* TF_Titulo_Pagar_Detalhe_Anexos::DB_Anexos() {
    if (!dbAnexos_) {
        conexaoAnexos_ = detalhe_->Q_TituloPagarAnexos->database()->connection().openSibling();
        dbAnexos_ = std::make_unique<db::Database>("DB_Anexos");
        dbAnexos_->setSession(conexaoAnexos_->session());
    }
    return dbAnexos_.get();
}

QString TF_Titulo_Pagar_Detalhe_Anexos::abre(const QVariant& id, const QString& nome) {
    return abreCopia(nome, [&] {
        return DB_Anexos()->connection().scalar(
            "SELECT ARQUIVO FROM KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :I", {{"I", id}});
    });
}

QString TF_Titulo_Pagar_Detalhe_Anexos::abreCopia(const QString& nome, const std::function<QVariant()>& conteudo) {
    const QString seguro = nomeSeguro(nome);
    if (seguro.isEmpty()) {
        ui::showMessage("Tipo de arquivo não permitido para abertura: " + nome, ui::MessageKind::Error);
        return {};
    }
    // A folder of this session only (0700), made fresh and removed when the window goes.
    if (!pasta_) {
        pasta_ = std::make_unique<QTemporaryDir>();
        if (!pasta_->isValid()) {
            const QString e = pasta_->errorString();
            pasta_.reset();
            ui::showMessage("Não foi possível criar a pasta temporária: " + e, ui::MessageKind::Error);
            return {};
        }
        QFile::setPermissions(pasta_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QVariant blob = conteudo();
    const QString caminho = pasta_->path() + "/" + seguro;
    QFile::remove(caminho);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        ui::showMessage("Não foi possível gravar o anexo " + caminho + ": " + f.errorString(), ui::MessageKind::Error);
        return {};
    }
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray bytes = blob.toByteArray();
    if (f.write(bytes) != bytes.size()) {
        ui::showMessage("Não foi possível gravar o anexo " + caminho + ": " + f.errorString(), ui::MessageKind::Error);
        return {};
    }
    f.close();
    if (!AbreArquivo(caminho)) ui::showMessage("Não foi possível abrir o anexo " + caminho + ".", ui::MessageKind::Error);
    return caminho;
}
