/*
 * Edits one occurrence row of a payable and, in a second small window, shows an observation read
 * only. The editor has no data set of its own: it binds to the detail window's
 * Q_HistoricoOcorrencia and installs that query's insert, post and delete rules in its
 * constructor, so they act on the query whoever changes it. A kind, typed or looked up, ends in
 * DBEdit1Exit, which fetches its description and decides whether the complement is typed, masked,
 * prefilled or fixed to a dot. Permission is checked there and again before the post. FormShow
 * forgets the kind last applied, which DBEdit1Exit uses to tell a new choice from a repeated exit.
 */
#include "finance/payables/titulo_pagar_detalhe_ocorrencia.h"

#include <QVBoxLayout>

#include "finance/payables/titulo_pagar.h"
#include "finance/payables/titulo_pagar_detalhe.h"
#include "framework/korva.h"
#include "framework/pesquisa_global.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;

namespace {
db::Connection& conexao() { return db::defaultDatabase()->connection(); }
}  // namespace

// The detail window must already have created Q_HistoricoOcorrencia and DS_HistoricoOcorrencia,
// because both are read here. The beforePost handler captures this window, so the window has to
// live as long as rows can be posted on that query.
TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(TF_Titulo_Pagar_Detalhe* detalhe)
    : TF_DetailGrid2(nullptr, "F_Titulo_Pagar_Detalhe_Ocorrencia"), detalhe_(detalhe), q_(detalhe->Q_HistoricoOcorrencia) {
    setCaption("Detalhes Ocorrências");
    F_Titulo_Pagar_Detalhe_Ocorrencia = this;
    db::DataSource* ds = detalhe->DS_HistoricoOcorrencia;
    auto* l1 = ui::addRow(Corpo);
    MovrenDBDateTimeEdit1 = ui::labelled(l1, "Data", new ui::DBDateEdit(this, "MovrenDBDateTimeEdit1"));
    MovrenDBDateTimeEdit1->bind(ds, "DATA");
    auto* l2 = ui::addRow(Corpo);
    DBEdit1 = ui::labelled(l2, "Ocorrência", new ui::DBEdit(this, "DBEdit1"));
    DBEdit1->bind(ds, "ID_OCORRENCIA_PAGAR");
    b_ocorrencia = new ui::SpeedButton(this, "b_ocorrencia", "...");
    l2->addWidget(b_ocorrencia);
    DBText3 = new ui::DBText(this, "DBText3");
    DBText3->bind(ds, "DESCRICAO_OCORRENCIA");
    l2->addWidget(DBText3, 1);
    auto* l3 = ui::addRow(Corpo);
    MovrenMaskEdit1 = ui::labelled(l3, "Complemento", new ui::MaskEdit(this, "MovrenMaskEdit1"), 1);
    DBMemo1 = new ui::DBMemo(this, "DBMemo1");
    DBMemo1->bind(ds, "OBSERVACAO");
    Corpo->addWidget(new ui::Label(this, "LabelObservacao", "Observação"));
    Corpo->addWidget(DBMemo1);
    DBEdit1->onExit = [this](QObject*) { DBEdit1Exit(); };
    // F3 acts as a press of the lookup button and obeys its enabled state, so disabling the button
    // also closes the keyboard way in.
    DBEdit1->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_ocorrencia->isEnabled()) b_ocorrencia->click();
    };
    b_ocorrencia->onClick = [this](QObject*) { b_ocorrenciaClick(); };
    // The complement control has no bind call, unlike its neighbours, so its text reaches
    // COMPLEMENTO only when it changes. The state test keeps a change made while browsing, such as
    // the clearing in FormShow, from writing to a row that is not being edited.
    MovrenMaskEdit1->onChange = [this](QObject*) {
        if (q_->state() != db::DataSetState::Browse) q_->fieldByName("COMPLEMENTO").setValue(MovrenMaskEdit1->value());
    };
    FirstTabField = MovrenDBDateTimeEdit1;

    // The occurrence rows' own rules.
    q_->afterInsert = [](db::Query& q) {
        q.fieldByName("ID_HISTORICO_OCORRENCIA").setValue(ProximoSequencial("korva_fin.sq_historico_ocorrencia"));
        // The title's key comes from the F_Titulo_Pagar window and not from detalhe_, so that
        // window must exist and stand on the title concerned.
        q.fieldByName("SEQUENCIAL_TITULO_PAGAR").setValue(F_Titulo_Pagar->Q_TituloPagar->fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
        q.fieldByName("USUARIO").setValue(UsuarioBanco());
        // One server reading feeds both dates: at 14:35, DATA gets that day at midnight and
        // DATA_CRIACAO the full moment. beforeDelete relies on DATA_CRIACAO to find the newest
        // row.
        const QDateTime agora = DataHoraServidor();
        q.fieldByName("DATA").setValue(QDateTime(agora.date(), QTime()));
        q.fieldByName("DATA_CRIACAO").setValue(agora);
    };
    q_->beforePost = [this](db::Query& q) {
        const db::ResultSet r = conexao().select(
            "SELECT DESCRICAO, KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR) FROM\n"
            " KORVA_FIN.OCORRENCIA_PAGAR WHERE ID_OCORRENCIA_PAGAR = :O",
            {{"O", q.fieldByName("ID_OCORRENCIA_PAGAR").value()}});
        // Permission is asked again because a row can reach the post without the kind field being
        // left. A kind that is not found gives no row and passes this test; a result of 0 or null
        // refuses.
        if (!r.rows.isEmpty() && r.rows[0].value(1).toInt() == 0) semPermissao(r.rows[0].value(0).toString());
        // Kinds without a typed complement still pass, since DBEdit1Exit stored a dot for them.
        if (q.fieldByName("COMPLEMENTO").asString().isEmpty()) {
            ui::showMessage("Por Favor informe o Complemento!", ui::MessageKind::Warning);
            if (DBEdit1->isVisible() && DBEdit1->isEnabled()) DBEdit1->setFocus();
            ui::silentAbort();
        }
    };
    q_->beforeDelete = [](db::Query& q) {
        // All three signs must hold before the row counts as generated by the fixed due-day rule:
        // an entry note, origin A and an observation that begins with "(CVF)".
        if (!q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").isNull() && q.fieldByName("ORIGEM").asString() == "A" &&
            q.fieldByName("OBSERVACAO").asString().left(5) == "(CVF)") {
            ui::showMessage("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em "
                            "dias Fixo. Por favor verifique.",
                            ui::MessageKind::Error);
            ui::silentAbort();
        }
        // MAX with NVL turns an unknown kind into 0, so it is treated like a kind that does not
        // update the title and may be deleted in any order.
        const bool atualiza = conexao()
                                  .scalar("SELECT NVL(MAX(ATUALIZA_TITULO), 0) FROM KORVA_FIN.OCORRENCIA_PAGAR WHERE ID_OCORRENCIA_PAGAR = :O",
                                          {{"O", q.fieldByName("ID_OCORRENCIA_PAGAR").value()}})
                                  .toInt() == 1;
        if (!atualiza) return;
        const QVariant ultima = conexao().scalar(
            "SELECT MAX(H.DATA_CRIACAO) FROM KORVA_FIN.HISTORICO_OCORRENCIA H JOIN KORVA_FIN.OCORRENCIA_PAGAR O ON\n"
            " O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR WHERE H.SEQUENCIAL_TITULO_PAGAR = :T AND O.ATUALIZA_TITULO = 1",
            {{"T", q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}});
        // Kinds that update the title are undone newest first. With such rows created at 10:00,
        // 10:05 and 10:10, deleting the 10:05 row is refused until the 10:10 one is gone; rows of
        // other kinds do not enter the MAX. The scalar delivers the date as a number, hence the
        // conversion before comparing.
        if (!ultima.isNull() && db::fromJulian(ultima.toDouble()) != q.fieldByName("DATA_CRIACAO").asDateTime()) {
            ui::showMessage("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem "
                            "ser excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a "
                            "ser excluída.",
                            ui::MessageKind::Error);
            ui::silentAbort();
        }
    };
    finishCreate();
}

// Shared by the post rule and DBEdit1Exit, which both count on this call not returning: the abort
// is what stops the post or the rest of the exit.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::semPermissao(const QString& descricao) {
    ui::showMessage("Operação não permitida! Usuário: \"" + UsuarioBanco() + "\", não tem permissão na oocorrencia a pagar: \"" +
                        descricao + "\".  Por favor, verifique!",
                    ui::MessageKind::Error);
    if (DBEdit1->isVisible() && DBEdit1->isEnabled()) DBEdit1->setFocus();
    ui::silentAbort();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow() {
    FirstTabField = MovrenDBDateTimeEdit1;
    TF_DetailGrid2::FormShow();
    MovrenDBDateTimeEdit1->setEnabled(false);
    // Without this reset, choosing the same kind for the next row would look like a repeated exit
    // and its complement would not be set up.
    tipoAplicado_ = QVariant();
    MovrenMaskEdit1->setEditMask(QString());
    MovrenMaskEdit1->clear();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick() {
    DBEdit1->setFocus();
    TF_PesquisaGlobal p;
    p.Query->setSql("SELECT DESCRICAO \"Descrição\", ID_OCORRENCIA_PAGAR \"Código\" FROM KORVA_FIN.OCORRENCIA_PAGAR\n"
                    " WHERE UPPER(DESCRICAO) LIKE :WordSearch AND KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR) = 1\n"
                    " ORDER BY DESCRICAO");
    // The second selected column, the code, is returned; the description in the first is what the
    // user searches by.
    p.ResultField = 2;
    p.WordSearch = true;
    const QVariant v = p.Open();
    if (v.isNull()) return;
    if (q_->state() == db::DataSetState::Browse) q_->edit();
    q_->fieldByName("ID_OCORRENCIA_PAGAR").setValue(v);
    // Setting the field from code does not leave the control, so the exit rules are run by hand.
    DBEdit1Exit();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit() {
    if (q_->state() == db::DataSetState::Browse) return;
    const db::ResultSet r = conexao().select(
        "SELECT TIPO_COMPLEMENTO, DESCRICAO, CAMPO_MODIFICACAO, COMPLEMENTO,\n"
        " KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR) FROM KORVA_FIN.OCORRENCIA_PAGAR\n"
        " WHERE ID_OCORRENCIA_PAGAR = :O",
        {{"O", q_->fieldByName("ID_OCORRENCIA_PAGAR").value()}});
    // An unknown kind only blanks the description; the complement and the kind last applied stay
    // as they were.
    if (r.rows.isEmpty()) {
        q_->fieldByName("DESCRICAO_OCORRENCIA").setValue(QString());
        return;
    }
    const QVariantList& k = r.rows[0];
    q_->fieldByName("DESCRICAO_OCORRENCIA").setValue(k.value(1));
    if (k.value(4).toInt() == 0) semPermissao(k.value(1).toString());
    // Leaving the field again on the same kind (the save runs the exit) keeps the complement typed.
    const QVariant tipoAtual = q_->fieldByName("ID_OCORRENCIA_PAGAR").value();
    if (tipoAtual == tipoAplicado_) return;
    tipoAplicado_ = tipoAtual;
    MovrenMaskEdit1->setEditMask(QString());
    const QString tipo = k.value(0).toString(), campo = k.value(2).toString();
    db::Query& t = detalhe_->titulo();
    auto liga = [&](bool ligado) {
        MovrenMaskEdit1->setEnabled(ligado);
        MovrenMaskEdit1->setColor(ligado ? QColor(Qt::white) : palette().color(QPalette::Button));
    };
    // A kind that asks for no complement, or one of type V, gets a dot and a locked control. The
    // dot is there because beforePost refuses an empty complement.
    if (k.value(3).toInt() != 1 || tipo == "V") {
        liga(false);
        MovrenMaskEdit1->setText(".");
        q_->fieldByName("COMPLEMENTO").setValue(".");
        return;
    }
    liga(true);
    if (tipo == "D") {
        MovrenMaskEdit1->setEditMask("!99/99/0000;0;");
    } else if (tipo == "C") {
        // U and R only propose a text, the title's number or its bank number, and leave the
        // control open for typing; G locks it on a dot.
        if (campo == "U")
            MovrenMaskEdit1->setText(t.fieldByName("NUMERO_TITULO").asString());
        else if (campo == "R")
            MovrenMaskEdit1->setText(t.fieldByName("NUMERO_TITULO_BANCO").asString());
        else if (campo == "G") {
            MovrenMaskEdit1->setText(".");
            liga(false);
        }
    }
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick() {
    if (DBEdit1->isVisible() && DBEdit1->isEnabled()) DBEdit1->setFocus();
    TF_DetailGrid2::B_NovoClick();
}

TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(QWidget* owner) : TF_Single_Form5(owner, "F_Titulo_Pagar_Ocorrencia") {
    setCaption("Observação");
    mObservacao = new ui::Memo(this, "mObservacao");
    mObservacao->setReadOnly(true);
    mObservacao->clear();
    corpo->addWidget(mObservacao, 1);
    finishCreate();
}
