/*
 * Builds the modal editors that change one payment line of a settlement, and supplies the check
 * and the SQL their openers need to post it. The controls are bound to the opener's data source,
 * so edits land directly in its current row and nothing here writes to the database. The common
 * class handles payment form, due date, species and commitment; the situation editor adds the
 * handlers linking percentage and value. The species box is unbound, so its choice reaches the row
 * only if the opener hands especieEscolhida to ValidaLinhaPagamento before posting.
 */
#include "cattle/calculation/forma_pagamento_editores.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

namespace {
db::Connection& conexao() { return db::defaultDatabase()->connection(); }
}  // namespace

namespace calculo {

// The commitment code is matched to an account number, and the account must belong to the company
// itself or to one that has it as a branch. Several matching accounts are fine, since one is
// enough. A NULL code matches nothing and gives false.
bool EmpenhoValidoPlanoUnificado(db::Connection& c, const QVariant& codigoEmpenho, const QVariant& empresa) {
    return c.scalar("SELECT COUNT(*) FROM KORVA_GER.EMPENHO E, KORVA_FIS.CONTA_CONTABIL CC WHERE E.CODIGO_EMPENHO = :C "
                    "AND NVL(E.ATIVO, 0) = 1 AND NVL(E.TIPO_EMPENHO_FINANCEIRO, 0) = 1 AND CC.CONTA = E.CODIGO_EMPENHO "
                    "AND (CC.CODIGO_EMPRESA = :E OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F "
                    "WHERE F.CODIGO_EMPRESA_FILIAL = :E)) "
                    "AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0",
                    {{"C", codigoEmpenho}, {"E", empresa}})
               .toInt() > 0;
}

void ValidaLinhaPagamento(db::Query& linha, const QVariant& especieEscolhida, int planoContasUnificado,
                          const QVariant& empresa) {
    // The species is copied before the commitment is checked, so the row holds it even when the
    // post is then refused. With nothing chosen, the row keeps its earlier species.
    if (especieEscolhida.isValid() && !especieEscolhida.isNull())
        linha.fieldByName("SEQUENCIAL_ESPECIE_TITULO").setValue(especieEscolhida);
    const QVariant empenho = linha.fieldByName("CODIGO_EMPENHO").value();
    // The account check applies only under the unified chart, and an empty commitment passes: this
    // function doesn't make the field mandatory.
    if (planoContasUnificado != 1 || empenho.isNull()) return;
    if (EmpenhoValidoPlanoUnificado(conexao(), empenho, empresa)) return;
    ui::showMessage("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
                    "configurá-la no cadastro de Plano de Contas! ",
                    ui::MessageKind::Error);
    ui::silentAbort();
}

// The parameters carry the names of the row's fields, so a renamed field must be renamed here too.
// Unlike gravaLinha, the insert names no note, advance, occurrence or payment data columns and
// takes the situation from the row instead of fixing it at 'C'.
void PreparaGravacaoLinhas(db::UpdateSql& upd) {
    upd.insertSQL.setText(
        "INSERT INTO KORVA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, CODIGO_FORMA_PAGAMENTO,\n"
        " SEQUENCIAL_ESPECIE_TITULO, DATA, PERCENTAGEM, VALOR, CODIGO_EMPENHO, SITUACAO_PAGAMENTO)\n"
        "VALUES (:ID_ACERTO_FORMA_PAGAMENTO, :ID_ACERTO, :CODIGO_FORMA_PAGAMENTO, :SEQUENCIAL_ESPECIE_TITULO, :DATA,\n"
        " :PERCENTAGEM, :VALOR, :CODIGO_EMPENHO, :SITUACAO_PAGAMENTO)");
    // The row is found by the OLD_ key. Settlement and situation are not among the altered
    // columns, so changing them in the row has no effect on a stored line.
    upd.modifySQL.setText(
        "UPDATE KORVA_PEC.ACERTO_FORMA_PAGAMENTO SET CODIGO_FORMA_PAGAMENTO = :CODIGO_FORMA_PAGAMENTO,\n"
        " SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO, DATA = :DATA, PERCENTAGEM = :PERCENTAGEM, VALOR = :VALOR,\n"
        " CODIGO_EMPENHO = :CODIGO_EMPENHO WHERE ID_ACERTO_FORMA_PAGAMENTO = :OLD_ID_ACERTO_FORMA_PAGAMENTO");
    upd.deleteSQL.setText(
        "DELETE FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO_FORMA_PAGAMENTO = :OLD_ID_ACERTO_FORMA_PAGAMENTO");
}

}  // namespace calculo

// --- Common editor ------------------------------------------------------------------------------------------

TCF_DetalheAcertoFormaPagamento::TCF_DetalheAcertoFormaPagamento(QWidget* owner, const QString& name, db::DataSource* linhas,
                                                                 bool mostraEmpenho)
    : TF_DetailGrid5(owner, name), linhas_(linhas) {
    auto* l1 = ui::addRow(Corpo);
    DBEdit1 = ui::labelled(l1, "Forma Pagamento", new ui::DBEdit(this, "DBEdit1"));
    DBEdit1->bind(linhas, "CODIGO_FORMA_PAGAMENTO");
    SpeedButton12 = new ui::SpeedButton(this, "SpeedButton12", "...", "Pesquisa Forma Pagamento");
    l1->addWidget(SpeedButton12);
    DBText1 = new ui::DBText(this, "DBText1");
    DBText1->bind(linhas, "Forma Pagamento");
    l1->addWidget(DBText1, 1);
    auto* l2 = ui::addRow(Corpo);
    MovrenDBDateTimeEdit1 = ui::labelled(l2, "Vencimento", new ui::DBDateEdit(this, "MovrenDBDateTimeEdit1"));
    MovrenDBDateTimeEdit1->bind(linhas, "DATA");
    // Query and data source are created without an owner and are released in the destructor.
    Q_EspecieTitulo = new db::Query();
    Q_EspecieTitulo->objectName = "Q_EspecieTitulo";
    Q_EspecieTitulo->setSql("SELECT SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO FROM KORVA_FIN.ESPECIE_TITULO ORDER BY "
                            "CODIGO_ESPECIE");
    registerDataSet(Q_EspecieTitulo);
    DS_EspecieTitulo = new db::DataSource(Q_EspecieTitulo);
    // Not bound: the opener copies the chosen species into the line when it is posted.
    DBLookupComboBox1 = ui::labelled(l2, "Espécie Título", new ui::DBLookupComboBox(this, "DBLookupComboBox1"));
    DBLookupComboBox1->setListSource(DS_EspecieTitulo, "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE");
    auto* l3 = ui::addRow(Corpo);
    DBEdit3 = ui::labelled(l3, "Porcentagem", new ui::DBEdit(this, "DBEdit3"));
    DBEdit3->bind(linhas, "PERCENTAGEM");
    l3->addWidget(new ui::Label(this, "Label_Porcento", "%"));
    DBEdit4 = ui::labelled(l3, "Valor", new ui::DBEdit(this, "DBEdit4"));
    DBEdit4->bind(linhas, "VALOR");
    auto* l4 = ui::addRow(Corpo);
    Label_Empenho = new ui::Label(this, "Label_Empenho", "Empenho");
    l4->addWidget(Label_Empenho);
    DBEdit2 = new ui::DBEdit(this, "DBEdit2");
    DBEdit2->bind(linhas, "CODIGO_EMPENHO");
    l4->addWidget(DBEdit2);
    SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", "...", "Pesquisa Empenho");
    l4->addWidget(SpeedButton1);
    DBText2 = new ui::DBText(this, "DBText2");
    // Binds the description only when the opener's rows are expected to have an "Empenho" field.
    // The price-list editor passes false and the text stays unbound.
    if (mostraEmpenho) DBText2->bind(linhas, "Empenho");
    l4->addWidget(DBText2, 1);
    DBEdit1->onExit = [this](QObject*) { DBEdit1Exit(); };
    DBEdit2->onExit = [this](QObject*) { DBEdit2Exit(); };
    // F3 in either code field works as a click on the search button beside it. The edit is
    // captured by value, because the loop variable is gone when the key is pressed, and setting
    // the key to 0 marks it as handled.
    for (ui::DBEdit* e : {DBEdit1, DBEdit2})
        e->onKeyDown = [this, e](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3) return;
            key = 0;
            (e == DBEdit1 ? SpeedButton12 : SpeedButton1)->click();
        };
    SpeedButton12->onClick = [this](QObject*) { SpeedButton12Click(); };
    SpeedButton1->onClick = [this](QObject*) { SpeedButton1Click(); };
}

// The destroy step runs while the species objects still exist. The data source goes before the
// query it points to; linhas_ belongs to the opener and is not deleted.
TCF_DetalheAcertoFormaPagamento::~TCF_DetalheAcertoFormaPagamento() {
    runDestroy();
    delete DS_EspecieTitulo;
    delete Q_EspecieTitulo;
}

// Looked up at each call, so the opener's data source must have a data set for as long as the
// editor is in use.
db::Query& TCF_DetalheAcertoFormaPagamento::linha() const { return *linhas_->dataSet(); }

QVariant TCF_DetalheAcertoFormaPagamento::especieEscolhida() const { return DBLookupComboBox1->keyValue(); }

// The species list is queried again at each showing. The box is filled before its key is set, so
// the key can be found in the list, and the key has to be set by hand because the box isn't bound.
void TCF_DetalheAcertoFormaPagamento::FormShow() {
    TF_DetailGrid5::FormShow();
    Q_EspecieTitulo->close();
    Q_EspecieTitulo->open();
    DBLookupComboBox1->reloadList();
    DBLookupComboBox1->setKeyValue(linha().fieldByName("SEQUENCIAL_ESPECIE_TITULO").value());
    // Applies to existing lines only. For a new line, the date field is settled by DBEdit1Exit
    // once a form has been entered.
    if (linha().state() == db::DataSetState::Edit) {
        // Only the hand-dated payment form keeps its due date editable.
        const bool manual = linha().fieldByName("CODIGO_FORMA_PAGAMENTO").asInteger() == 99;
        MovrenDBDateTimeEdit1->setReadOnly(!manual);
        MovrenDBDateTimeEdit1->setEnabled(manual);
    }
    // Read at each showing and kept, because SpeedButton1Click later uses it to choose its query.
    plano_contas_unificado = ValorConfiguracao("PLANO_CONTAS_UNIFICADO").toInt();
    Label_Empenho->setText(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
}

void TCF_DetalheAcertoFormaPagamento::SpeedButton12Click() {
    DBEdit1->setFocus();
    TF_PesquisaGlobal5 dlg;
    const QVariant v = dlg.Open("SELECT CODIGO_FORMA_PAGAMENTO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_MAT.FORMA_PAGAMENTO",
                                1, 2, 3, pgSingle);
    if (v.isNull() || !v.isValid()) return;
    // The row must be in edit state before a field is set; a row already being inserted or edited
    // is left in its state.
    if (linha().state() == db::DataSetState::Browse) linha().edit();
    linha().fieldByName("CODIGO_FORMA_PAGAMENTO").setValue(v);
    // Setting the field from code doesn't leave the edit control, so the exit handler is called
    // directly to fill in description and due date.
    DBEdit1Exit();
}

// Completes the row from the form code. Code 99 opens the date for typing; another known code sets
// the date from the form's days and locks it. Leaving the field again recalculates that date.
void TCF_DetalheAcertoFormaPagamento::DBEdit1Exit() {
    const QVariant forma = linha().fieldByName("CODIGO_FORMA_PAGAMENTO").value();
    if (forma.isNull() || forma.toString().trimmed().isEmpty()) return;
    if (linha().state() == db::DataSetState::Browse) linha().edit();
    linha().fieldByName("Forma Pagamento")
        .setValue(BuscaValor("KORVA_MAT.FORMA_PAGAMENTO", "DESCRICAO", "CODIGO_FORMA_PAGAMENTO", "", forma));
    if (forma.toInt() == 99) {
        MovrenDBDateTimeEdit1->setReadOnly(false);
        MovrenDBDateTimeEdit1->setEnabled(true);
        return;
    }
    const db::ResultSet rs =
        conexao().select("SELECT DIAS FROM KORVA_MAT.FORMA_PAGAMENTO WHERE CODIGO_FORMA_PAGAMENTO = :F", {{"F", forma}});
    // An unknown code leaves the date and the state of its field as they were.
    if (rs.rows.isEmpty()) return;
    // Counted from today's server date, without a business-day shift.
    const QDate venc = DataHoraServidor().date().addDays(rs.rows[0].value(0).toInt());
    // A form with 30 days entered on 10 March falls due on 9 April; NULL days give today. The
    // function vencimento counts from the slaughter or settlement date instead, so the two can
    // differ for the same form.
    linha().fieldByName("DATA").setValue(QDateTime(venc, QTime()));
    MovrenDBDateTimeEdit1->setReadOnly(true);
    MovrenDBDateTimeEdit1->setEnabled(false);
    // The date field has just been disabled, so focus goes on to the species.
    DBLookupComboBox1->setFocus();
}

void TCF_DetalheAcertoFormaPagamento::SpeedButton1Click() {
    DBEdit2->setFocus();
    // The group is a number of the configuration, written into the statement as a number only.
    const qint64 grupo = ValorConfiguracao("GRUPO_EMPENHO").toLongLong();
    QString sql = QString("SELECT X.* FROM (SELECT CODIGO_EMPENHO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_GER.EMPENHO "
                          "WHERE CODIGO_GRUPO_EMPENHO = %1 AND ATIVO = 1 AND TIPO_EMPENHO_FINANCEIRO = 1) X")
                      .arg(grupo);
    // Repeats the conditions of EmpenhoValidoPlanoUnificado, so that a commitment picked here also
    // passes the later check for the same company. Keep the two queries in step. The second arg
    // call fills both places marked %2.
    if (plano_contas_unificado == 1) {
        const qint64 empresa = EmpresaAtual().toLongLong();
        sql = QString("SELECT X.* FROM (SELECT CODIGO_EMPENHO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_GER.EMPENHO "
                      "WHERE CODIGO_GRUPO_EMPENHO = %1 AND ATIVO = 1 AND TIPO_EMPENHO_FINANCEIRO = 1) X, KORVA_FIS.CONTA_CONTABIL CC "
                      "WHERE X.\"Código\" = CC.CONTA AND (CC.CODIGO_EMPRESA = %2 OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA "
                      "FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = %2)) "
                      "AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 /*PRG# 3312*/")
                  .arg(grupo)
                  .arg(empresa);
    }
    TF_PesquisaGlobal5 dlg;
    const QVariant v = dlg.Open(sql, 1, 2, 3, pgSingle);
    if (v.isNull() || !v.isValid()) return;
    if (linha().state() == db::DataSetState::Browse) linha().edit();
    linha().fieldByName("CODIGO_EMPENHO").setValue(v);
    DBEdit2Exit();
}

// Runs after typing and after a search. The description is set first, so it already shows when one
// of the warnings below appears.
void TCF_DetalheAcertoFormaPagamento::DBEdit2Exit() {
    const QVariant empenho = linha().fieldByName("CODIGO_EMPENHO").value();
    if (empenho.isNull() || empenho.toString().trimmed().isEmpty()) return;
    // The field is looked up with findField because not all openers' rows need to have it; without
    // it only the checks run.
    if (db::Field* f = linha().findField("Empenho")) {
        if (linha().state() == db::DataSetState::Browse) linha().edit();
        f->setValue(BuscaValor("KORVA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "", empenho));
    }
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(ATIVO, 0), NVL(TIPO_EMPENHO_FINANCEIRO, 0) FROM KORVA_GER.EMPENHO WHERE CODIGO_EMPENHO = :C",
        {{"C", empenho.toString().trimmed()}});
    // A code not found in the table passes without a message here; under the unified chart
    // ValidaLinhaPagamento refuses it at posting.
    if (rs.rows.isEmpty()) return;
    // Inactive is tested before non-financial, so a commitment that is both gives only the first
    // message. Focus is returned before the abort, leaving the user on the field to correct.
    if (rs.rows[0].value(0).toInt() == 0) {
        ui::showMessage("Empenho Desativado!!", ui::MessageKind::Warning);
        DBEdit2->setFocus();
        ui::silentAbort();
    }
    if (rs.rows[0].value(1).toInt() == 0) {
        ui::showMessage("Empenho não ativado para Financeiro!!", ui::MessageKind::Warning);
        DBEdit2->setFocus();
        ui::silentAbort();
    }
}

// --- Situation editor ---------------------------------------------------------------------------------------

TF_DetalheAcertoFormaPagamentoSituacao::TF_DetalheAcertoFormaPagamentoSituacao(QWidget* owner, db::DataSource* linhas,
                                                                               std::function<double()> valorLiquido,
                                                                               QString situacaoPagamento)
    : TCF_DetalheAcertoFormaPagamento(owner, "F_DetalheAcertoFormaPagamentoSituacao", linhas, true),
      situacao_pagamento(std::move(situacaoPagamento)),
      valorLiquido_(std::move(valorLiquido)) {
    setCaption("Detalhes Forma Pagamento");
    DBEdit3->onEnter = [this](QObject*) { DBEdit3Enter(); };
    DBEdit3->onExit = [this](QObject*) { DBEdit3Exit(); };
    DBEdit4->onExit = [this](QObject*) { DBEdit4Exit(); };
    // Called by each concrete editor as its last step, after its caption and handlers are in
    // place, and not by the common constructor.
    finishCreate();
}

// Despite its name, valor_anterior holds a percentage, not an amount. It is read after the common
// part has run, and again on entering the field.
void TF_DetalheAcertoFormaPagamentoSituacao::FormShow() {
    TCF_DetalheAcertoFormaPagamento::FormShow();
    valor_anterior = linha().fieldByName("PERCENTAGEM").asFloat();
}

void TF_DetalheAcertoFormaPagamentoSituacao::DBEdit3Enter() { valor_anterior = linha().fieldByName("PERCENTAGEM").asFloat(); }

// The sum covers the settlement's stored lines, whatever their note or situation, unlike the one
// in validaLinha. A new line ('N') is added to it; for an altered line the earlier percentage is
// taken out first, so 60 and 40 with 40 changed to 30 gives 90.
void TF_DetalheAcertoFormaPagamentoSituacao::DBEdit3Exit() {
    const double soma = conexao()
                            .scalar("SELECT NVL(SUM(PERCENTAGEM), 0) FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A",
                                    {{"A", linha().fieldByName("ID_ACERTO").value()}})
                            .toDouble();
    const double pct = linha().fieldByName("PERCENTAGEM").asFloat();
    const double total = situacao_pagamento == "N" ? soma + pct : soma - valor_anterior + pct;
    // Above 100 the user gets a message and returns to the field, and the value is not filled in.
    if (total > 100) {
        ui::showMessage("Porcentagem não deve ultrapassar a 100% !");
        DBEdit3->setFocus();
        return;
    }
    // Only an empty value is filled, so an amount already in the row survives a change of
    // percentage. With 25 % and a net value of 2000 it becomes 500. The callback is asked each
    // time and must not be empty.
    if (linha().fieldByName("VALOR").isNull()) linha().fieldByName("VALOR").setAsFloat(pct * valorLiquido_() / 100);
}

void TF_DetalheAcertoFormaPagamentoSituacao::DBEdit4Exit() {
    // Leaving the field of an unmodified row must not replace its stored percentage with a
    // recalculated one.
    if (!linha().modified()) return;
    const double liquido = valorLiquido_();
    // A settlement without net value gives no percentage to derive.
    if (liquido == 0) return;
    // The result isn't rounded here: 100 on a net value of 300 gives 33.333..., where validaLinha
    // would keep two places.
    linha().fieldByName("PERCENTAGEM").setAsFloat(linha().fieldByName("VALOR").asFloat() * 100 / liquido);
}

// --- Price-list editor --------------------------------------------------------------------------------------

TF_CalculoDetalheAcertoFormaPagamento::TF_CalculoDetalheAcertoFormaPagamento(QWidget* owner, db::DataSource* linhas)
    : TCF_DetalheAcertoFormaPagamento(owner, "F_CalculoDetalheAcertoFormaPagamento", linhas, false) {
    // No handlers are added for percentage and value, so in this editor changing one leaves the
    // other as it is.
    setCaption("Detalhes da Forma de Pagamento");
    finishCreate();
}
