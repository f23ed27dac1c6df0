#include "finance/payables/titulo_pagar_detalhe_custo.h"

#include "finance/payables/rotinas_pagar.h"
#include "finance/payables/titulo_pagar.h"
#include "finance/payables/titulo_pagar_detalhe.h"
#include "framework/form5.h"
#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"

TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo = nullptr;

TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(TF_Titulo_Pagar_Detalhe* detalhe)
    : TF_DetailGrid2(nullptr, "F_Titulo_Pagar_Detalhe_Custo"), detalhe_(detalhe) {
    setCaption("Distribuição Financeira");
    F_Titulo_Pagar_Detalhe_Custo = this;
    db::DataSource* ds = detalhe->DS_Custo_Titulo_Pagar;
    auto* l1 = ui::addRow(Corpo);
    DBEdit1 = ui::labelled(l1, "Valor", new ui::DBEdit(this, "DBEdit1"));
    DBEdit1->bind(ds, "VALOR");
    DBText13 = ui::labelled(l1, "Distribuído", new ui::DBText(this, "DBText13"));
    DBText13->bind(detalhe->DS_Total_Custo, "VALOR_DISTRIBUIDO");
    DBText12 = ui::labelled(l1, "A Distribuir", new ui::DBText(this, "DBText12"));
    DBText12->bind(detalhe->DS_Total_Custo, "A_DISTRIBUIR");
    GroupBox1 = new ui::GroupBox(this, "GroupBox1", "Destino");
    auto* destino = new QVBoxLayout(GroupBox1);
    Corpo->addWidget(GroupBox1);
    auto* l2 = ui::addRow(destino);
    Label3 = new ui::Label(this, "Label3", "Empenho");
    l2->addWidget(Label3);
    DBEdit3 = new ui::DBEdit(this, "DBEdit3");
    DBEdit3->bind(ds, "CODIGO_EMPENHO");
    l2->addWidget(DBEdit3);
    b_empenho = new ui::SpeedButton(this, "b_empenho", "...", "Pesquisa Empenho");
    l2->addWidget(b_empenho);
    DBText2 = new ui::DBText(this, "DBText2");
    DBText2->bind(ds, "DESCRICAO_EMPENHO");
    l2->addWidget(DBText2, 1);
    auto* l3 = ui::addRow(destino);
    DBEdit2 = ui::labelled(l3, "Objeto Custo", new ui::DBEdit(this, "DBEdit2"));
    DBEdit2->bind(ds, "CODIGO_OBJETO_CUSTO");
    b_objeto = new ui::SpeedButton(this, "b_objeto", "...", "Pesquisa Objeto de Custo");
    l3->addWidget(b_objeto);
    DBText1 = new ui::DBText(this, "DBText1");
    DBText1->bind(ds, "DESCRICAO_OBJETO_CUSTO");
    l3->addWidget(DBText1, 1);
    L_Conta_Contabil = new ui::Label(this, "L_Conta_Contabil");
    destino->addWidget(L_Conta_Contabil);
    DBEdit3->onExit = [this](QObject*) { DBEdit3Exit(); };
    DBEdit2->onExit = [this](QObject*) { DBEdit2Exit(); };
    DBMemo1 = new ui::DBMemo(this, "DBMemo1");
    DBMemo1->bind(ds, "OBSERVACAO");
    destino->addWidget(new ui::Label(this, "LabelObservacao", "Observaçâo"));
    destino->addWidget(DBMemo1);
    Panelhistorico = new ui::Panel(this, "Panelhistorico");
    auto* l4 = new QHBoxLayout(Panelhistorico);
    DBEdit4 = ui::labelled(l4, "Histórico Contábil", new ui::DBEdit(this, "DBEdit4"));
    DBEdit4->bind(ds, "CODIGO_HISTORICO");
    btn_historico = new ui::SpeedButton(this, "btn_historico", "...", "Pesquisa Histórico Contábil");
    l4->addWidget(btn_historico);
    DBText4 = new ui::DBText(this, "DBText4");
    DBText4->bind(ds, "DESCRICAO_HISTORICO");
    l4->addWidget(DBText4, 1);
    Corpo->addWidget(Panelhistorico);
    b_empenho->onClick = [this](QObject*) { b_empenhoClick(); };
    b_objeto->onClick = [this](QObject*) { b_objetoClick(); };
    btn_historico->onClick = [this](QObject*) { btn_historicoClick(); };
    DBEdit4->onExit = [this](QObject*) { DBEdit4Exit(); };
    DBEdit3->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) b_empenho->click();
    };
    DBEdit2->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_objeto->isEnabled()) b_objeto->click();
    };
    DBEdit4->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && btn_historico->isEnabled()) btn_historico->click();
    };
    onClose = [this](ui::Form&, ui::CloseAction&) { FormClose(); };
    FirstTabField = DBEdit1;
    finishCreate();
}

void TF_Titulo_Pagar_Detalhe_Custo::FormShow() {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow();
    B_Grava->setEnabled(true);
    Grava1->setEnabled(true);
    B_Novo->setEnabled(detalhe_->lista()->utiliza_devolucao != 1);
    plano_contas_unificado = ValorConfiguracao("plano_contas_unificado").toInt();
    Label3->setText(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    L_Conta_Contabil->setVisible(plano_contas_unificado != 1);
    db::Query* q = detalhe_->Q_Custo_Titulo_Pagar;
    // A line of a closed note, shown before, left the group read only.
    HabilitaControles(GroupBox1, true);
    DBEdit1->setEnabled(true);
    const bool origemA = q->fieldByName("ORIGEM").asString() == "A";
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit3, b_empenho, DBEdit2, b_objeto}) w->setEnabled(!origemA);
    if (q->state() == db::DataSetState::Insert)
        L_Conta_Contabil->setCaption({});
    else
        DBEdit2Exit();
    if (q->state() == db::DataSetState::Edit && plano_contas_unificado == 1)
        verifica_conta_contabil(q->fieldByName("CODIGO_EMPENHO").value());
    // Without lines there is no totals row: the whole title value is still to distribute.
    if (detalhe_->Q_Total_Custo->isEmpty()) DBText12->setText(detalhe_->titulo().fieldByName("VALOR").displayText());
    Panelhistorico->setVisible(
        pagar::valor("SELECT /*PRG #6101*/ MAX(VALOR_N) FROM KORVA_FIS.PARAMETRO_CONTABIL WHERE NOME = 'p$_visualiza_historico_titulo_pagar'")
            .toInt() == 1);
    if (detalhe_->v_nota_entrada_fechado) {
        HabilitaControles(GroupBox1, false);
        DBEdit1->setEnabled(false);
        B_Novo->setEnabled(false);
        B_Grava->setEnabled(false);
    }
}

using namespace pagar;

namespace {
// Active financial commitments of an expense or non-operating group.
const char* const kEmpenhoFinanceiro =
    "SELECT COUNT(*) FROM KORVA_GER.EMPENHO EM JOIN KORVA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = EM.CODIGO_GRUPO_EMPENHO\n"
    " WHERE EM.CODIGO_EMPENHO = :E AND EM.ATIVO = 1 AND EM.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I')\n";
}  // namespace

void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(const QVariant& codigo_empenho) {
    db::Query& q = *detalhe_->Q_Custo_Titulo_Pagar;
    const db::ResultSet r = conexao().select(
        QString("SELECT NVL(MAX(NVL(CC.POSSUI_CENTRO_CUSTO, 0)), 0), COUNT(CO.CODIGO_OBJETO_CUSTO), MIN(CO.CODIGO_OBJETO_CUSTO)\n"
                " FROM KORVA_FIS.CONTA_CONTABIL CC LEFT JOIN KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO ON\n"
                "  CO.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL WHERE CC.CODIGO_CONTA_CONTABIL IN (%1)")
            .arg(kContasDoEmpenho),
        {{"E", codigo_empenho}, {"EMP", detalhe_->titulo().fieldByName("CODIGO_EMPRESA").value()}});
    if (q.state() == db::DataSetState::Browse) q.edit();
    const QVariantList v = r.rows.value(0);
    const int centro = v.value(0).toInt(), objetos = v.value(1).toInt();
    if (centro == 1 && objetos == 1) {
        q.fieldByName("CODIGO_OBJETO_CUSTO").setValue(v.value(2));
        q.fieldByName("DESCRICAO_OBJETO_CUSTO")
            .setValue(valor("SELECT DESCRICAO FROM KORVA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :O", {{"O", v.value(2)}}));
        DBEdit2->setReadOnly(true);
        b_objeto->setEnabled(false);
    } else if (centro != 0) {
        const bool origemA = q.fieldByName("ORIGEM").asString() == "A";
        DBEdit2->setReadOnly(origemA);
        b_objeto->setEnabled(!origemA);
    } else {
        q.fieldByName("CODIGO_OBJETO_CUSTO").clear();
        q.fieldByName("DESCRICAO_OBJETO_CUSTO").clear();
        DBEdit2->setReadOnly(true);
        b_objeto->setEnabled(false);
    }
    DBEdit2->reset();
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit() {
    if (!DBEdit3->isEnabled() || DBEdit3->text().trimmed().isEmpty()) return;
    db::Query& q = *detalhe_->Q_Custo_Titulo_Pagar;
    if (plano_contas_unificado == 1) verifica_conta_contabil(q.fieldByName("CODIGO_EMPENHO").value());
    const QVariant empenho = q.fieldByName("CODIGO_EMPENHO").value();
    const QVariant empresa = detalhe_->titulo().fieldByName("CODIGO_EMPRESA").value();
    const bool unificado = plano_contas_unificado == 1;
    const QString sql =
        QString(kEmpenhoFinanceiro) +
        (unificado ? QString(" AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL X WHERE X.CODIGO_CONTA_CONTABIL IN (%1)\n"
                             "  AND NVL(X.POSSUI_FILHOS, 0) = 0)")
                         .arg(kContasDoEmpenho)
                   : QString(" AND EXISTS (SELECT 1 FROM KORVA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = EM.CODIGO_EMPENHO\n"
                             "  AND EC.CODIGO_EMPRESA = :EMP AND EC.CODIGO_OBJETO_CUSTO IN (%1))")
                         .arg(kObjetosDoUsuario));
    if (valor(sql, {{"E", empenho}, {"EMP", empresa}}).toInt() == 0)
        recusa(unificado ? "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como visível "
                           "para o módulo financeiro! Verifique o cadastro de Conta Contábil!"
                         : "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou "
                           "não ser um empenho financeiro! Verifique no cadastro de empenho!",
               ui::MessageKind::Error, DBEdit3);
    q.fieldByName("DESCRICAO_EMPENHO")
        .setValue("(" + empenho.toString().trimmed() + ") " +
                  valor("SELECT TRIM(DESCRICAO) FROM KORVA_GER.EMPENHO WHERE CODIGO_EMPENHO = :E", {{"E", empenho}}).toString());
}

namespace {
// The ledger account a commitment posts to for a company and object: number, dash, description.
QString contaDoEmpenho(const QVariant& empenho, const QVariant& empresa, const QVariant& objeto, bool soLigados) {
    return valor(QString("SELECT MIN(CC.CONTA || ' - ' || CC.DESCRICAO) FROM KORVA_FIS.CONTA_CONTABIL CC\n"
                         " WHERE CC.CONTA = KORVA_FIN.PROCURA_CONTA_EMPENHO(:E, :EMP, :O)%1")
                     .arg(soLigados ? "\n AND :O IN (SELECT EC.CODIGO_OBJETO_CUSTO FROM KORVA_GER.EMPENHO_CONTA EC\n"
                                      "  WHERE EC.CODIGO_EMPENHO = :E AND EC.CODIGO_EMPRESA = :EMP)"
                                    : ""),
                 {{"E", empenho}, {"EMP", empresa}, {"O", objeto}})
        .toString();
}

// A key written into a lookup's statement: only a number (or NULL) reaches the text.
QString numero(const QVariant& v) { return v.isNull() ? QString("NULL") : QString::number(qint64(v.toDouble())); }

QVariant pesquisa(const QString& sql, int resultado, const QString& ordem = {}) {
    TF_PesquisaGlobal5 p;
    return p.Open(sql, resultado, 1, 1, pgWordSearch, ordem);
}
}  // namespace

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit() {
    db::Query& q = *detalhe_->Q_Custo_Titulo_Pagar;
    if (!DBEdit2->isEnabled()) {
        L_Conta_Contabil->setCaption(contaDoEmpenho(q.fieldByName("CODIGO_EMPENHO").value(),
                                                    detalhe_->titulo().fieldByName("CODIGO_EMPRESA").value(),
                                                    q.fieldByName("CODIGO_OBJETO_CUSTO").value(), true));
        return;
    }
    if (DBEdit2->text().trimmed().isEmpty()) return;
    if (plano_contas_unificado == 1) verifica_conta_contabil(q.fieldByName("CODIGO_EMPENHO").value());
    const QVariant empenho = q.fieldByName("CODIGO_EMPENHO").value(), objeto = q.fieldByName("CODIGO_OBJETO_CUSTO").value();
    const QVariant empresa = detalhe_->titulo().fieldByName("CODIGO_EMPRESA").value();
    const bool unificado = plano_contas_unificado == 1;
    const QString ligacao =
        unificado
            ? QString(" AND (SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO WHERE CO.CODIGO_CONTA_CONTABIL IN (%1)) <= 1\n"
                      "  OR EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO WHERE CO.CODIGO_OBJETO_CUSTO =\n"
                      "  O.CODIGO_OBJETO_CUSTO AND CO.CODIGO_CONTA_CONTABIL IN (%1))")
                  .arg(kContasDoEmpenho)
            : QString(" AND EXISTS (SELECT 1 FROM KORVA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
                      "  AND EC.CODIGO_EMPENHO = :E AND EC.CODIGO_EMPRESA = :EMP)");
    const QString sql = QString("SELECT COUNT(*) FROM KORVA_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO = :O AND O.ATIVO = 1\n"
                                "  AND O.CODIGO_OBJETO_CUSTO IN (%1) AND (1 = 1%2)")
                            .arg(kObjetosDoUsuario, ligacao);
    if (valor(sql, {{"E", empenho}, {"EMP", empresa}, {"O", objeto}}).toInt() == 0)
        recusa(QString("Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo "
                       "ou não pertencer a %1! Verifique no cadastro de %2!")
                   .arg(unificado ? "esta conta contábil" : "este empenho", unificado ? "Conta Contábil" : "empenho"),
               ui::MessageKind::Error, DBEdit2);
    q.fieldByName("DESCRICAO_OBJETO_CUSTO")
        .setValue(valor("SELECT DESCRICAO FROM KORVA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :O", {{"O", objeto}}));
    // The ledger account the commitment posts to for this company and object.
    L_Conta_Contabil->setCaption(contaDoEmpenho(empenho, empresa, objeto, false));
}

void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick() {
    if (DBEdit3->text().trimmed().isEmpty()) recusa("Cadastre um empenho válido!", ui::MessageKind::Information, DBEdit3);
    if (!modoDevolucao()) {
        TF_DetailGrid2::B_GravaClick();
        return;
    }
    gravaDevolucao();
    closeForm();
}

bool TF_Titulo_Pagar_Detalhe_Custo::modoDevolucao() const { return detalhe_->lista()->utiliza_devolucao == 1; }

// A sales return edits the lines directly on their data set: the line is posted and applied here.
void TF_Titulo_Pagar_Detalhe_Custo::gravaDevolucao() {
    db::Query& q = *detalhe_->Q_Custo_Titulo_Pagar;
    db::Database* base = q.database();
    if (!base->inTransaction()) base->startTransaction();
    try {
        if (q.state() == db::DataSetState::Edit || q.state() == db::DataSetState::Insert) q.post();
        q.applyUpdates();
        if (base->inTransaction()) base->commit();
        q.commitUpdates();
    } catch (...) {
        if (base->inTransaction()) base->rollback();
        try {
            if (q.state() == db::DataSetState::Browse) q.edit();
        } catch (...) {
        }
        throw;
    }
}

void TF_Titulo_Pagar_Detalhe_Custo::FormClose() {
    db::Query& q = *detalhe_->Q_Custo_Titulo_Pagar;
    if (modoDevolucao() && q.active() && (q.updatesPending() || RegistroAlterado(&q))) {
        if (ui::ask("Dados alterados. Deseja gravar o registro?", ui::Buttons::YesNo) == ui::mrYes)
            gravaDevolucao();
        else if (q.state() == db::DataSetState::Edit || q.state() == db::DataSetState::Insert)
            q.cancel();
    }
    detalhe_->abreTotalCusto();
}

void TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick() {
    DBEdit3->setFocus();
    const QString empresa = numero(detalhe_->titulo().fieldByName("CODIGO_EMPRESA").value());
    const QString financeiro =
        " FROM KORVA_GER.EMPENHO EM JOIN KORVA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = EM.CODIGO_GRUPO_EMPENHO\n"
        " WHERE EM.ATIVO = 1 AND EM.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I')\n";
    const QString sql =
        plano_contas_unificado == 1
            ? "SELECT DISTINCT EM.DESCRICAO \"Descrição\", EM.CODIGO_EMPENHO \"Conta Contábil\"" + financeiro +
                  QString(" AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = EM.CODIGO_EMPENHO\n"
                          "  AND NVL(CC.POSSUI_FILHOS, 0) = 0 AND (CC.CODIGO_EMPRESA = %1 OR CC.CODIGO_EMPRESA IN\n"
                          "  (SELECT FI.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = %1)))")
                      .arg(empresa)
            : "SELECT DISTINCT EM.DESCRICAO \"Descrição\", EM.CODIGO_EMPENHO \"Código Empenho\"" + financeiro +
                  QString(" AND EXISTS (SELECT 1 FROM KORVA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = EM.CODIGO_EMPENHO\n"
                          "  AND EC.CODIGO_EMPRESA = %1 AND EC.CODIGO_OBJETO_CUSTO IN (%2))")
                      .arg(empresa, kObjetosDoUsuario);
    const QVariant v = pesquisa(sql, 2);
    if (v.isNull()) return;
    db::Query& q = *detalhe_->Q_Custo_Titulo_Pagar;
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("CODIGO_EMPENHO").setValue(v);
    DBEdit3->reset();
    DBEdit3Exit();
}

void TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick() {
    DBEdit2->setFocus();
    db::Query& q = *detalhe_->Q_Custo_Titulo_Pagar;
    const QVariant empenho = q.fieldByName("CODIGO_EMPENHO").value();
    const QVariant empresa = detalhe_->titulo().fieldByName("CODIGO_EMPRESA").value();
    QString ligacao;
    if (plano_contas_unificado == 1) {
        verifica_conta_contabil(empenho);
        // An account with several objects offers only its own.
        QString contas = QString(kContasDoEmpenho).replace(":EMP", numero(empresa)).replace(":E", numero(empenho));
        if (valor(QString("SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO WHERE CO.CODIGO_CONTA_CONTABIL IN (%1)")
                      .arg(contas))
                .toInt() > 1)
            ligacao = QString(" AND O.CODIGO_OBJETO_CUSTO IN (SELECT CO.CODIGO_OBJETO_CUSTO FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\n"
                              "  WHERE CO.CODIGO_CONTA_CONTABIL IN (%1))")
                          .arg(contas);
    } else {
        ligacao = QString(" AND O.CODIGO_OBJETO_CUSTO IN (SELECT EC.CODIGO_OBJETO_CUSTO FROM KORVA_GER.EMPENHO_CONTA EC\n"
                          "  WHERE EC.CODIGO_EMPENHO = %1 AND EC.CODIGO_EMPRESA = %2)")
                      .arg(numero(empenho), numero(empresa));
    }
    const QVariant v = pesquisa(QString("SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" FROM KORVA_GER.OBJETO_CUSTO O\n"
                                        " WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN (%1)%2")
                                    .arg(kObjetosDoUsuario, ligacao),
                                2);
    if (v.isNull()) return;
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("CODIGO_OBJETO_CUSTO").setValue(v);
    DBEdit2->reset();
    DBEdit2Exit();
}

void TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick() {
    DBEdit4->setFocus();
    const QVariant v = pesquisa("SELECT /*PRG #6101*/ H.CODIGO_HISTORICO \"Código\", H.DESCRICAO \"Descrição\" FROM KORVA_FIS.HISTORICO H",
                                1, "Descrição");
    if (v.isNull()) return;
    db::Query& q = *detalhe_->Q_Custo_Titulo_Pagar;
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("CODIGO_HISTORICO").setValue(v);
    q.fieldByName("ID_HISTORICO").setValue(valor("SELECT MIN(ID_HISTORICO) FROM KORVA_FIS.HISTORICO WHERE CODIGO_HISTORICO = :H", {{"H", v}}));
    DBEdit4->reset();
    DBEdit4Exit();
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit() {
    db::Query& q = *detalhe_->Q_Custo_Titulo_Pagar;
    if (q.state() == db::DataSetState::Browse) return;
    q.fieldByName("DESCRICAO_HISTORICO")
        .setValue(valor("SELECT MIN(DESCRICAO) FROM KORVA_FIS.HISTORICO WHERE CODIGO_HISTORICO = :H",
                        {{"H", q.fieldByName("CODIGO_HISTORICO").value()}}));
}
