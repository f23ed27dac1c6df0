#include "framework/erro.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>

#include "framework/processar_contabilizacao_inconsistencia.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

TF_Erro* F_Erro = nullptr;

TF_Erro::TF_Erro(QWidget* owner) : ui::Form(owner, "F_Erro") {
    setCaption("Mensagem");
    // A box of its own with its title bar: it closes by OK (click, Enter, Space), Esc or its close button.
    closeOnEscape = true;
    resize(479, 208);
    setStyleSheet("QDialog { background: white; }");
    auto* layout = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    layout->addLayout(linha);

    Image2 = new ui::Image(this, "Image2");
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    linha->addWidget(Image2, 0, Qt::AlignTop);

    Memo1 = new QTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setStyleSheet("color: navy;");
    linha->addWidget(Memo1, 1);
    registerComponent(Memo1);

    SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", "&OK");
    SpeedButton1->setStyleSheet("color: navy; font-weight: bold;");
    SpeedButton1->onClick = [this](QObject*) { SpeedButton1Click(); };
    SpeedButton1->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(SpeedButton1, 0, Qt::AlignRight);
    onShow = [this](ui::Form&) { SpeedButton1->setFocus(Qt::OtherFocusReason); };

    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    Copiarinformaestcnicas1 = PopupMenu1->addItem("Copiarinformaestcnicas1", "Copiar informações técnicas");
    Copiarinformaestcnicas1->onClick = [this](QObject*) { Copiarinformaestcnicas1Click(); };
    Fechar1 = PopupMenu1->addItem("Fechar1", "Fechar", QKeyCombination(Qt::Key_Return));
    Fechar1->onClick = [this](QObject*) { SpeedButton1Click(); };
    ui::setPopupMenu(Memo1, PopupMenu1);
    setPopupMenu(PopupMenu1);
    finishCreate();
}

void TF_Erro::Translate(QObject*, const std::exception& e) {
    const QString mensagem = ui::exceptionText(e);
    if (mensagem.contains("CTB_ONLINE")) {
        ProcessarErroContabil();
        return;
    }
    sMensagemTecnica = mensagem;
    QString texto;
    try {
        db::Query q(db::defaultDatabase());
        q.setSql("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual");
        q.paramByName("1").setAsString(mensagem);
        q.open();
        texto = q.fieldByName("mensagem").asString();
    } catch (const std::exception&) {
        // The message lookup failed (the session may be gone): the error itself is shown rather than lost.
        texto = mensagem;
    }
    Memo1->setPlainText(texto);
    showModal();
}

void TF_Erro::SpeedButton1Click() { setModalResult(ui::mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click() {
    const QString texto = QString("****** Mensagem Exibida ******\r\n") + Memo1->toPlainText() + "\r\n" + "\r\n" +
                          "****** Mensagem Técnica ******\r\n" + sMensagemTecnica + "\r\n";
    ui::setClipboardText(texto);
}

void TF_Erro::ProcessarErroContabil() {
    {
        // A failure here ends the handling: nothing is listed and nothing is cleared.
        db::Query q(db::defaultDatabase());
        q.setSql("BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
        q.execSQL();
    }
    const auto zera = [] {
        db::Query q(db::defaultDatabase());
        q.setSql("BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
                 "KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
        q.execSQL();
    };
    // Whatever happens while listing, the window goes and the recorded inconsistencies are cleared.
    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> janela;
    try {
        janela = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>(nullptr);
        janela->Q_Inconsistencia->close();
        janela->Q_Inconsistencia->open();
        if (!janela->Q_Inconsistencia->isEmpty()) janela->showModal();
    } catch (...) {
        janela.reset();
        try {
            zera();
        } catch (...) {
            // The listing's error is the one to report.
        }
        throw;
    }
    janela.reset();
    zera();
}
