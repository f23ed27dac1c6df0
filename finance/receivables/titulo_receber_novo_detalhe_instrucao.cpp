#include "finance/receivables/titulo_receber_novo_detalhe_instrucao.h"

#include <QVBoxLayout>

#include "finance/receivables/titulo_receber_novo.h"
#include "finance/receivables/titulo_receber_novo_detalhe.h"
#include "framework/form5.h"
#include "framework/korva.h"
#include "framework/pesquisa_global.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_Titulo_Receber_Novo_Detalhe_Instrucao::TF_Titulo_Receber_Novo_Detalhe_Instrucao(TF_Titulo_Receber_Novo_Detalhe* editor)
    : TF_DetailGrid2(editor, "F_Titulo_Receber_Novo_Detalhe_Instrucao"), editor_(editor) {
    setCaption("Detalhes Instrução");
    db::DataSource* ds = editor->DS_Instrucao;
    auto* l1 = ui::addRow(Corpo);
    DBE_Data = ui::labelled(l1, "Data", new ui::DBDateEdit(this, "DBE_Data"));
    DBE_Data->bind(ds, "DATA");
    auto* l2 = ui::addRow(Corpo);
    DBE_Codigo = ui::labelled(l2, "Instrução", new ui::DBEdit(this, "DBE_Codigo"));
    DBE_Codigo->bind(ds, "CODIGO_INSTRUCAO_COBRANCA");
    b_instrucao = new ui::SpeedButton(this, "b_instrucao", "...");
    l2->addWidget(b_instrucao);
    DBT_Descricao = new ui::DBText(this, "DBT_Descricao");
    DBT_Descricao->bind(ds, "DESCRICAO");
    l2->addWidget(DBT_Descricao, 1);
    auto* l3 = ui::addRow(Corpo);
    DBE_Complemento = ui::labelled(l3, "Complemento", new ui::DBEdit(this, "DBE_Complemento"), 1);
    DBE_Complemento->bind(ds, "COMPLEMENTO");
    Corpo->addWidget(new QLabel("Observação"));
    DBM_Observacao = new ui::DBMemo(this, "DBM_Observacao");
    DBM_Observacao->setMaxLength(1024);
    DBM_Observacao->bind(ds, "OBSERVACAO");
    Corpo->addWidget(DBM_Observacao, 1);
    DBE_Codigo->onExit = [this](QObject*) { CodigoExit(); };
    b_instrucao->onClick = [this](QObject*) { b_instrucaoClick(); };
    DBE_Codigo->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            b_instrucao->click();
        }
    };
    onShow = [this](ui::Form&) { FormShow(); };
    FirstTabField = DBE_Data;
    finishCreate();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormShow() {
    TF_DetailGrid2::FormShow();
    const bool novo = MainTable && MainTable->state() == db::DataSetState::Insert;
    for (QWidget* w : {(QWidget*)DBE_Data, (QWidget*)DBE_Codigo, (QWidget*)DBE_Complemento, (QWidget*)DBT_Descricao,
                       (QWidget*)b_instrucao})
        w->setEnabled(novo);
    const db::DataSetState titulo = editor_->lista()->Q_Titulo_Receber->state();
    if (titulo == db::DataSetState::Insert) {
        if (novo) MainTable->fieldByName("DATA").setValue(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
        DBE_Data->setEnabled(false);
    } else if (titulo == db::DataSetState::Edit) {
        DBE_Data->setEnabled(false);
    }
    if (DBE_Codigo->isEnabled()) DBE_Codigo->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::Novo() {
    if (DBE_Codigo->isEnabled()) DBE_Codigo->setFocus();
    MainTable->append();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::CodigoExit() {
    db::Query& q = *MainTable;
    if (q.state() == db::DataSetState::Browse) return;
    if (q.fieldByName("CODIGO_INSTRUCAO_COBRANCA").isNull()) {
        q.fieldByName("COMPLEMENTO").clear();
        return;
    }
    const db::ResultSet r = db::defaultDatabase()->connection().select(
        "SELECT DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO,\n"
        " KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(ID_INSTRUCAO_COBRANCA)\n"
        "FROM KORVA_FIN.INSTRUCAO_COBRANCA WHERE ID_INSTRUCAO_COBRANCA = :C AND VISIVEL_TITULO_RECEBER = 1",
        {{"C", q.fieldByName("CODIGO_INSTRUCAO_COBRANCA").value()}});
    if (r.rows.isEmpty()) {
        ui::showMessage("A instrução de cobrança informada não é válida.", ui::MessageKind::Error);
        DBE_Codigo->setFocus();
        throw ui::Abort();
    }
    const auto& l = r.rows.first();
    if (l[3].toInt() != 1) {
        ui::showMessage("Operação não permitida! Usuário: \"" + UsuarioBanco() +
                            "\", não tem permissão na instrução de cobrança: \"" + l[0].toString() +
                            "\".  Por favor, verifique",
                        ui::MessageKind::Information);
        throw ui::Abort();
    }
    q.fieldByName("COMPLEMENTO").setEditMask(QString());
    if (l[1].toInt() == 1) {
        const QString tipo = l[2].toString();
        HabilitaCampo(DBE_Complemento, tipo != "V");
        if (tipo == "D") q.fieldByName("COMPLEMENTO").setEditMask("99/99/0000");
        if (tipo == "V") q.fieldByName("COMPLEMENTO").setValue(".");
    } else {
        q.fieldByName("COMPLEMENTO").setValue(".");
        DBE_Complemento->setEnabled(false);
    }
    q.fieldByName("DESCRICAO").setValue(l[0]);
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::b_instrucaoClick() {
    TF_PesquisaGlobal dlg(this);
    dlg.Query->setSql(
        "SELECT UPPER(DESCRICAO) \"Descrição\", ID_INSTRUCAO_COBRANCA \"Código\" FROM KORVA_FIN.INSTRUCAO_COBRANCA\n"
        " WHERE VISIVEL_TITULO_RECEBER = 1 AND KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(ID_INSTRUCAO_COBRANCA) = 1\n"
        "   AND UPPER(DESCRICAO) LIKE :wordsearch");
    dlg.ResultField = 2;
    dlg.WordSearch = true;
    const QVariant v = dlg.Open();
    if (!v.isValid() || v.isNull()) return;
    MainTable->fieldByName("CODIGO_INSTRUCAO_COBRANCA").setValue(v);
    CodigoExit();
}
