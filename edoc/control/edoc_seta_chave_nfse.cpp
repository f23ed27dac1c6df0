#include "edoc/control/edoc_seta_chave_nfse.h"

#include <QDate>
#include <QGridLayout>
#include <stdexcept>

#include "platform/db/connection.h"
#include "platform/db/dates.h"
#include "platform/db/settings.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

TF_eDocSetaChaveNFSe::TF_eDocSetaChaveNFSe(QWidget* owner) : TFilter(owner, "F_eDocSetaChaveNFSe") {
    setCaption("Informe Chave NFSe");
    auto* grade = new QGridLayout;
    grade->addWidget(new ui::Label(this, "Label1", "Informe Chave Consultada na Prefeitura"), 0, 0, 1, 2);
    auto* aviso = new ui::Label(this, "Label2",
                                "É necessário informar manualmente a chave da nota consultada na prefeitura. Porque por "
                                "algum motivo a prefeitura não retornou essa chave da nota que é composta por 8 letras "
                                "separadas por um hifen, por exemplo: ABCD-XYZW");
    aviso->setFontStyle(Qt::red);
    aviso->setWordWrap(true);
    grade->addWidget(aviso, 1, 0, 1, 2);
    edChave = new ui::Edit(this, "edChave");
    edChave->setCharCase(ui::CharCase::Upper);
    grade->addWidget(edChave, 2, 0, 1, 2);
    grade->addWidget(new ui::Label(this, "Label3", "NFSe"), 3, 0);
    edNFSe = new ui::Edit(this, "edNFSe");
    edNFSe->setEnabled(false);
    edNFSe->setFocusPolicy(Qt::NoFocus);
    grade->addWidget(edNFSe, 3, 1);
    Corpo->addLayout(grade);
    finishCreate();
}

QString TF_eDocSetaChaveNFSe::caminhoBancoNFSe() { return korva::setting("edoc/nfse_database").toString(); }

void TF_eDocSetaChaveNFSe::B_OKClick() {
    const QString chave = edChave->text().toUpper();
    const QString nfse = edNFSe->text().trimmed();
    if (chave.size() < 8 || nfse.isEmpty()) {
        ui::showMessage("Informe a chave!", ui::MessageKind::Custom);
        throw ui::Abort();
    }
    const QString caminho = caminhoBancoNFSe();
    if (caminho.isEmpty()) throw std::runtime_error("Banco de dados EdocNFSe não configurado.");
    auto banco = db::Connection::open(caminho);
    const QDate hoje = db::serverToday();
    const int alteradas = banco->scalar("SELECT COUNT(*) FROM TspdNFSe WHERE nrps = :RPS AND situacao = 'REJEITADA'",
                                        {{"RPS", nfse}})
                              .toInt();
    banco->execute("UPDATE TspdNFSe SET nprotocolo = :PROTOCOLO, dtautorizacao = :DATA, nnota = :NOTA,\n"
                   "       codverificacao = :VERIFICACAO, situacao = 'ENVIADA'\n"
                   " WHERE nrps = :RPS AND situacao = 'REJEITADA'",
                   {{"PROTOCOLO", chave + "_" + hoje.toString("dd/MM/yyyy") + " 00:00:00_1_2705101"},
                    {"DATA", QDateTime(hoje, QTime(0, 0))},
                    {"NOTA", nfse},
                    {"VERIFICACAO", QString("")},
                    {"RPS", nfse}});
    // Nothing matched is no failure, but the user learns that no note was touched.
    ui::showMessage(alteradas > 0 ? QString("Ok, chave aplicada!")
                                  : QString("Ok, chave aplicada! Nenhuma NFS-e rejeitada com esse RPS foi atualizada."),
                    ui::MessageKind::Custom);
    TFilter::B_OKClick();
}
