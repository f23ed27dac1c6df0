// The advance editor's look-ups (bank, accounting account or commitment, paying company), the choice of a
// registered payment account of the rancher, and the payee's tax-number mask by person type.
#include <QHBoxLayout>

#include "cattle/orders/ordem_compra_adiantamento.h"
#include "cattle/orders/ordem_compra_detalhe.h"
#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

namespace {

// Looked up at every call instead of being kept, so each statement below runs on whatever
// connection the default database holds at that moment.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// Both column arguments count from 1, unlike the zero-based positions used to read a result row.
// `coluna` is the column whose value comes back and `campoBusca` the one searched. The look-up
// receives finished SQL text with no bind values, which is why callers write numbers into the
// statement first. Callers take a null result as nothing chosen.
QVariant pesquisa(const QString& sql, int coluna, int campoBusca = 2) {
    return PesquisaColuna(sql, coluna, campoBusca);
}

// The rancher's active accounts and, when no account holds the same data, the payment data of the
// rancher's supplier registration; numbered by bank as "Seq". :E is the owner's entity id.
const char* kContasFavorecido = R"(SELECT "Forma Pagamento", "Banco", "Descrição", "Agência", "Dígito Agência", "Conta",
 "Dígito Conta", "Descrição Tipo Chave", "Chave PIX", "Favorecido", "CNPJ/CPF", "Tipo Pessoa", "Código Favorecido",
 "Pessoa Tipo", "Tipo Conta", "Tipo Chave", "Forma",
 ROW_NUMBER() OVER (ORDER BY "Banco", "Agência", "Conta", "Forma") "Seq" FROM (
 SELECT "Forma Pagamento", "Banco", "Descrição", "Agência", "Dígito Agência", "Conta", "Dígito Conta",
  "Descrição Tipo Chave", "Chave PIX", "Favorecido", "CNPJ/CPF", "Tipo Pessoa", "Código Favorecido", "Pessoa Tipo",
  "Tipo Conta", "Tipo Chave", "Forma" FROM (
 SELECT DECODE(C.TIPO_CONTA, 3, 'PIX', 'Depósito') "Forma Pagamento", C.CODIGO_BANCO "Banco", B.NOME "Descrição",
  C.AGENCIA "Agência", C.DIGITO_AGENCIA "Dígito Agência", C.CONTA "Conta", C.DIGITO_CONTA "Dígito Conta",
  DECODE(C.TIPO_CHAVE, '01', 'Telefone', '02', 'E-mail', '03', 'CPF/CNPJ', '04', 'Chave Aleatória', '05',
   'Dados Bancários', '') "Descrição Tipo Chave", C.CHAVE_PIX "Chave PIX", C.NOME "Favorecido",
  C.CNPJ_CPF_FAVORECIDO "CNPJ/CPF", DECODE(C.TIPO_PESSOA_FAVORECIDO, 'F', 'Fisica', 'Jurídica') "Tipo Pessoa",
  C.ID_ENTIDADE "Código Favorecido", C.TIPO_PESSOA_FAVORECIDO "Pessoa Tipo", C.TIPO_CONTA "Tipo Conta",
  C.TIPO_CHAVE "Tipo Chave", DECODE(C.TIPO_CONTA, 3, 'P', 'D') "Forma"
 FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE C LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO
 WHERE C.ATIVA = 1 AND C.ID_ENTIDADE = :E
 UNION ALL
 SELECT DECODE(F.FORMA_LANCAMENTO, 'D', 'Depósito', 'B', 'Boleto Bancário', 'P', 'PIX', ''), F.CODIGO_BANCO, B.NOME,
  F.CODIGO_AGENCIA, F.DIGITO_AGENCIA, F.CONTA_CORRENTE_FORNECEDOR, F.DIGITO_CONTA_CORRENTE,
  DECODE(F.TIPO_CHAVE, '01', 'Telefone', '02', 'E-mail', '03', 'CPF/CNPJ', '04', 'Chave Aleatória', '05',
   'Dados Bancários', ''), F.CHAVE_PIX, E.NOME, F.CGC, 'Jurídica', F.ID_ENTIDADE, 'J',
  DECODE(F.FORMA_LANCAMENTO, 'P', 3, 1), F.TIPO_CHAVE, F.FORMA_LANCAMENTO
 FROM KORVA_MAT.FORNECEDOR F LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = F.CODIGO_BANCO
  LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE
 WHERE F.ID_ENTIDADE = :E AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE X
  WHERE X.ID_ENTIDADE = F.ID_ENTIDADE AND NVL(X.CODIGO_BANCO, -1) = NVL(F.CODIGO_BANCO, -1)
  AND NVL(X.AGENCIA, ' ') = NVL(F.CODIGO_AGENCIA, ' ') AND NVL(X.DIGITO_AGENCIA, ' ') = NVL(F.DIGITO_AGENCIA, ' ')
  AND NVL(X.CONTA, ' ') = NVL(F.CONTA_CORRENTE_FORNECEDOR, ' ')
  AND NVL(X.DIGITO_CONTA, ' ') = NVL(F.DIGITO_CONTA_CORRENTE, ' '))) U
 GROUP BY "Forma Pagamento", "Banco", "Descrição", "Agência", "Dígito Agência", "Conta", "Dígito Conta",
  "Descrição Tipo Chave", "Chave PIX", "Favorecido", "CNPJ/CPF", "Tipo Pessoa", "Código Favorecido", "Pessoa Tipo",
  "Tipo Conta", "Tipo Chave", "Forma") G)";

}  // namespace

// A company that is a branch also sees its parent's accounts: if FILIAL links parent 1 to branch
// 5, an order of company 5 lists accounts of both 5 and 1. DISTINCT keeps a commitment whose
// account exists in both from appearing twice. An account counts as a leaf when no other account
// names it as parent. :EMPRESA occurs twice, so a caller that substitutes text must replace both.
QString ContasContabeisAdiantamento() {
    return "SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Conta Contábil\" "
           "FROM KORVA_GER.EMPENHO E, KORVA_FIS.CONTA_CONTABIL C WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 "
           "AND C.CONTA = E.CODIGO_EMPENHO AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN "
           "(SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) "
           "AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL H "
           "WHERE H.CODIGO_CONTA_PAI = C.CODIGO_CONTA_CONTABIL)";
}

// The employee is found by comparing USERNAME with Oracle's USER, the session's database user, so
// the result depends on the login of the connection. A commitment can be reached through several
// cost objects, hence DISTINCT. The group join gives no column but still drops commitments that
// have no matching group.
QString EmpenhosFuncionarioAdiantamento() {
    return "SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\" "
           "FROM KORVA_GER.EMPENHO E "
           "JOIN KORVA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO "
           "JOIN KORVA_GER.EMPENHO_CONTA EC ON EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO "
           "JOIN KORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF ON OCF.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO "
           "JOIN KORVA_RH.FUNCIONARIO F ON F.ID_FUNCIONARIO = OCF.ID_FUNCIONARIO "
           "WHERE F.USERNAME = USER AND EC.CODIGO_EMPRESA = :EMPRESA AND E.ATIVO = 1 "
           "AND E.TIPO_EMPENHO_FINANCEIRO = 1";
}

// Uses DBEdit3 and rdgTipoFavorecido without creating them, so both must exist beforehand, and the
// radio group must already have its own click handler. Run it once per form: a second call would
// add the controls again and wrap the handler a second time.
void TF_OrdemCompraAdiantamento::criaPesquisas() {
    db::DataSource* ds = detalhe_->DS_Adiantamento;
    auto* l = ui::addRow(Corpo);
    lblEmpenho = new ui::Label(this, "lblEmpenho", "Empenho");
    l->addWidget(lblEmpenho);
    DBEdit6 = new ui::DBEdit(this, "DBEdit6");
    l->addWidget(DBEdit6);
    SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", "...", "Pesquisa Contas");
    l->addWidget(SpeedButton1);
    DBText1 = new ui::DBText(this, "DBText1");
    l->addWidget(DBText1, 1);
    DBEdit7 = ui::labelled(l, "Local", new ui::DBEdit(this, "DBEdit7"));
    SpeedButton2 = new ui::SpeedButton(this, "SpeedButton2", "...", "Pesquisa Empresas");
    l->addWidget(SpeedButton2);
    DBText3 = new ui::DBText(this, "DBText3");
    l->addWidget(DBText3, 1);
    auto* b = ui::addRow(Corpo);
    SpeedButton12 = new ui::SpeedButton(this, "SpeedButton12", "...", "Pesquisa Bancos");
    b->addWidget(SpeedButton12);
    DBText2 = new ui::DBText(this, "DBText2");
    b->addWidget(DBText2, 1);
    SpeedButton3 = new ui::SpeedButton(this, "SpeedButton3", "Contas do Pecuarista", "Pesquisa Bancos");
    b->addWidget(SpeedButton3);
    lblCnpjCpf = new ui::Label(this, "lblCnpjCpf", "CNPJ/CPF");
    b->addWidget(lblCnpjCpf);
    DBEdit6->bind(ds, "CODIGO_EMPENHO");
    DBText1->bind(ds, "DESCRICAO_EMPENHO");
    DBEdit7->bind(ds, "CODIGO_EMPRESA_LOCAL");
    DBText3->bind(ds, "RAZAO_SOCIAL_EMPRESA");
    DBText2->bind(ds, "Nome Banco");
    SpeedButton12->onClick = [this](QObject*) { SpeedButton12Click(); };
    SpeedButton1->onClick = [this](QObject*) { SpeedButton1Click(); };
    SpeedButton2->onClick = [this](QObject*) { SpeedButton2Click(); };
    SpeedButton3->onClick = [this](QObject*) { SpeedButton3Click(); };
    DBEdit3->onExit = [this](QObject*) { DBEdit3Exit(); };
    DBEdit6->onExit = [this](QObject*) { DBEdit6Exit(); };
    DBEdit7->onExit = [this](QObject*) { DBEdit7Exit(); };
    // Pairs each code field with its look-up button so that F3 goes through the button's own
    // click. The enabled test keeps the key from opening a look-up whose button is disabled.
    for (auto [edit, botao] : {std::pair{DBEdit3, SpeedButton12}, {DBEdit6, SpeedButton1}, {DBEdit7, SpeedButton2}})
        edit->onKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && botao->isEnabled()) botao->click();
        };
    // The handler already installed is copied before being replaced, then called first from the
    // new one. Assigning without this copy would lose whatever the radio group did on a click; the
    // mask is refreshed after it.
    auto cliqueTipo = rdgTipoFavorecido->onClick;
    rdgTipoFavorecido->onClick = [this, cliqueTipo](QObject* s) {
        if (cliqueTipo) cliqueTipo(s);
        mascaraDocumentoFavorecido();
    };
}

// --- look-ups --------------------------------------------------------------------------------------------

void TF_OrdemCompraAdiantamento::SpeedButton12Click() {
    // The chosen value is the bank code, column 1 of the list. Setting the field from code is not
    // the user leaving the edit, so the exit handler is called directly to bring in the bank's
    // name.
    DBEdit3->setFocus();
    const QVariant v = pesquisa(" select /*PRG# 3357*/ codigo_banco \"Banco\", nome \"Nome\" from korva_fin.banco ", 1);
    if (v.isNull()) return;
    // An advance merely being browsed is opened for editing before the field is written; one
    // already being inserted or edited keeps its state. This comes after the null test, so giving
    // up the look-up does not start an edit.
    if (MainTable->state() == db::DataSetState::Browse) MainTable->edit();
    MainTable->fieldByName("Banco").setValue(v);
    DBEdit3Exit();
}

void TF_OrdemCompraAdiantamento::DBEdit3Exit() {
    db::Query& a = *MainTable;
    // A blank code and a zero code both count as no bank: the message appears and the method
    // leaves before it changes the state or the name. The test comes before the state check, so
    // the message can also appear while the advance is only being browsed.
    if (a.fieldByName("Banco").asString().trimmed().isEmpty() || a.fieldByName("Banco").asFloat() == 0) {
        ui::showMessage("Este Banco não existe!", ui::MessageKind::Error);
        return;
    }
    if (a.state() == db::DataSetState::Browse) a.edit();
    a.fieldByName("Nome Banco")
        .setValue(conexao().scalar("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :B",
                                   {{"B", a.fieldByName("Banco").value()}}));
}

void TF_OrdemCompraAdiantamento::SpeedButton1Click() {
    // Which list opens depends on the chart-of-accounts setting, but both have the code in column
    // 2 and both end up in CODIGO_EMPENHO. A change to the column order of either statement must
    // be made in the other and in the call below.
    DBEdit6->setFocus();
    // The order's company goes into the statement as a number.
    const QString empresa = QString::number(qint64(detalhe_->ordem().fieldByName("Empresa").asFloat()));
    QString sql = plano_contas_unificado == 1 ? ContasContabeisAdiantamento() : EmpenhosFuncionarioAdiantamento();
    // Replaces every occurrence of the marker, which the accounting-account statement needs
    // because it carries two. The text inserted comes from an integer conversion, so it can hold
    // nothing but a number.
    sql.replace(":EMPRESA", empresa);
    const QVariant v = pesquisa(sql, 2);
    if (v.isNull()) return;
    if (MainTable->state() == db::DataSetState::Browse) MainTable->edit();
    MainTable->fieldByName("CODIGO_EMPENHO").setValue(v);
    DBEdit6Exit();
}

void TF_OrdemCompraAdiantamento::DBEdit6Exit() {
    db::Query& a = *MainTable;
    // Passing through the field while browsing must not write to the advance. The look-up button
    // puts the record into edit before calling this, so its choice gets past the test.
    if (a.state() == db::DataSetState::Browse) return;
    // A null code clears the description without querying; otherwise the name is read again, so
    // that the text beside the field follows the code.
    a.fieldByName("DESCRICAO_EMPENHO")
        .setValue(a.fieldByName("CODIGO_EMPENHO").isNull()
                      ? QVariant()
                      : conexao().scalar("SELECT DESCRICAO FROM KORVA_GER.EMPENHO WHERE CODIGO_EMPENHO = :C",
                                         {{"C", a.fieldByName("CODIGO_EMPENHO").value()}}));
}

void TF_OrdemCompraAdiantamento::SpeedButton2Click() {
    // Same course as the bank look-up, but the code chosen is the paying company's, kept in
    // CODIGO_EMPRESA_LOCAL apart from the order's own company.
    DBEdit7->setFocus();
    const QVariant v =
        pesquisa(" SELECT /*PRG# 3357*/ CODIGO_EMPRESA \"Código\",RAZAO_SOCIAL \"Razão Social\"  FROM KORVA_FIS.EMPRESA ", 1);
    if (v.isNull()) return;
    if (MainTable->state() == db::DataSetState::Browse) MainTable->edit();
    MainTable->fieldByName("CODIGO_EMPRESA_LOCAL").setValue(v);
    DBEdit7Exit();
}

void TF_OrdemCompraAdiantamento::DBEdit7Exit() {
    db::Query& a = *MainTable;
    // As with the commitment, nothing is written while browsing, and a null company code clears
    // the name shown beside it.
    if (a.state() == db::DataSetState::Browse) return;
    a.fieldByName("RAZAO_SOCIAL_EMPRESA")
        .setValue(a.fieldByName("CODIGO_EMPRESA_LOCAL").isNull()
                      ? QVariant()
                      : conexao().scalar("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E",
                                         {{"E", a.fieldByName("CODIGO_EMPRESA_LOCAL").value()}}));
}

// --- registered accounts -------------------------------------------------------------------------------

void TF_OrdemCompraAdiantamento::SpeedButton3Click() {
    // The accounts offered belong to the order's owner, not to the payee currently typed into the
    // advance. A null owner converts to 0, so the list is then looked up for entity 0.
    const QVariant dono = detalhe_->ordem().fieldByName("ID_ENTIDADE_PROPRIETARIO").value();
    // The owner's id goes into the statement as a number.
    QString sql = kContasFavorecido;
    sql.replace(":E", QString::number(qint64(dono.toDouble())));
    // "Seq" is column 18 counted from 1. It identifies the row because neither the bank nor the
    // entity does: one rancher may have several accounts in the same bank.
    const QVariant seq = pesquisa(sql, 18, 1);  // searched by the form of payment
    if (seq.isNull()) return;
    // The look-up hands back a single column, so the same statement runs again, wrapped to pick
    // out the chosen "Seq" with all its data. The owner's id is already in the text, which leaves
    // :S as the one bind.
    const db::ResultSet rs = conexao().select("SELECT * FROM (" + sql + ") S WHERE \"Seq\" = :S", {{"S", seq}});
    if (rs.rows.isEmpty()) return;
    const auto& r = rs.rows[0];
    // Positions here count from zero in the order of the SELECT list: "Banco" is 1, "Chave PIX" 8,
    // "Tipo Conta" 14, "Forma" 16. Inserting or moving a column in kContasFavorecido shifts all
    // these indexes and the 18 passed to the look-up.
    auto col = [&](int i) { return r.value(i); };
    const QString forma = col(16).toString();
    const int tipoConta = col(14).toInt();
    const QString tipoChave = col(15).toString();
    auto vazio = [&](int i) { return col(i).toString().trimmed().isEmpty(); };
    // Completeness is checked only when the parameters are open, have a row and VALIDACAO is 1.
    // The order of the tests matters, since the field is read only after the first two hold. In
    // other cases an incomplete account is accepted.
    if (detalhe_->Q_Parametros->active() && !detalhe_->Q_Parametros->isEmpty() &&
        detalhe_->Q_Parametros->fieldByName("VALIDACAO").asInteger() == 1) {
        bool incompleto = false;
        // A bank slip ("B") needs no account data and skips the check. That form can come only
        // from the supplier registration, as registered accounts yield "P" or "D".
        if (forma != "B") {
            // Type 3 with key type "03" needs just the PIX key. Type 3 with "05" pays by bank
            // details, so it falls to the other branch and needs bank, agency, account and account
            // digit, as type 1 does. The agency digit is not required. A type above 3 with a key
            // other than "05" passes unchecked.
            if (tipoConta > 2 && tipoChave != "05") incompleto = tipoConta == 3 && vazio(8);
            else
                incompleto = vazio(1) || vazio(3) || vazio(5) || vazio(6);
        }
        if (incompleto) {
            ui::showMessage(
                QString("Não é possível utilizar essa Forma de Pagamento porque o Fornecedor %1 está com a "
                        "Preferência de Pagamento e Dados Bancários incompletos! Por favor, preencha essas "
                        "informações no Cadastro da Entidade / Fornecedor para prosseguir!")
                    .arg(col(12).toString() + "-" + col(9).toString()),
                ui::MessageKind::Warning, "Atenção");
            // Leaves before the advance is put into edit, so a refused account changes nothing in
            // it.
            return;
        }
    }
    db::Query& a = *MainTable;
    if (a.state() == db::DataSetState::Browse) a.edit();
    a.fieldByName("Favorecido").setValue(col(9));
    a.fieldByName("CNPJ_CPF_FAVORECIDO").setValue(col(10));
    if (forma != "B") {
        // A missing bank converts to 0 and lands here, as may happen with a PIX key registered
        // without one. Code and name are cleared together so that the previous bank's name does
        // not stay beside an empty code.
        if (col(1).toDouble() <= 0) {
            a.fieldByName("Banco").clear();
            a.fieldByName("Nome Banco").clear();
        } else {
            a.fieldByName("Banco").setValue(col(1));
            a.fieldByName("Nome Banco").setValue(col(2));
        }
        a.fieldByName("Agência").setValue(col(3));
        a.fieldByName("DIGITO_AGENCIA").setValue(col(4));
        a.fieldByName("Conta Corrente").setValue(col(5));
        a.fieldByName("DIGITO_CONTA_CORRENTE").setValue(col(6));
        a.fieldByName("TIPO_CONTA").setValue(tipoConta);
        // The mask follows the entity's registered type. "Código Favorecido" carries ID_ENTIDADE
        // despite its heading, hence the search by id.
        a.fieldByName("CNPJ_CPF_FAVORECIDO").setEditMask(mascaraCnpjCpfEntidade(true, col(12).toDouble()));
        // Takes the stored letter from "Pessoa Tipo", not the wording in "Tipo Pessoa"; the key
        // type on the next line likewise uses the code, not its description.
        a.fieldByName("TIPO_PESSOA_FAVORECIDO").setValue(col(13));
        a.fieldByName("TIPO_CHAVE").setValue(col(15));
        a.fieldByName("CHAVE_PIX").setValue(col(8));
    } else {
        // Account and key data left from an earlier choice would not belong to a bank slip, so
        // they are emptied. The row's own "Tipo Conta" is 1 for a supplier paid by slip, and the
        // advance receives 4 in its place.
        for (const char* f : {"Banco", "Nome Banco", "Agência", "DIGITO_AGENCIA", "Conta Corrente",
                              "DIGITO_CONTA_CORRENTE", "TIPO_CHAVE", "CHAVE_PIX"})
            a.fieldByName(f).clear();
        a.fieldByName("TIPO_CONTA").setValue(4);
    }
    // Comes last because the payee controls depend on the account and key types, which have just
    // been written from code.
    habilitaDadosFavorecido();
}

// --- masks ---------------------------------------------------------------------------------------------

void TF_OrdemCompraAdiantamento::mascaraDocumentoFavorecido() {
    // Reads the person type from the advance, not from the radio group, so the field must already
    // hold the new value. Anything but J or F leaves the current label and mask in place.
    const QString tipo = MainTable->fieldByName("TIPO_PESSOA_FAVORECIDO").asString();
    if (tipo != "J" && tipo != "F") return;
    lblCnpjCpf->setText(tipo == "J" ? "CNPJ" : "CPF");
    MainTable->fieldByName("CNPJ_CPF_FAVORECIDO")
        .setEditMask(conexao()
                         .scalar("SELECT DECODE(:T, 'J', C.MASCARA_CNPJ, 'F', C.MASCARA_CPF) FROM KORVA.CONFIG_KORVA C",
                                 {{"T", tipo}})
                         .toString());
}

// Needs no open form, since it works from the entity alone. `porId` chooses between two fixed
// column names, and the entity's number itself is bound. An entity type other than J or F matches
// no DECODE case and gives a null mask, returned as an empty string.
QString TF_OrdemCompraAdiantamento::mascaraCnpjCpfEntidade(bool porId, double entidade) {
    return conexao()
        .scalar(QString("SELECT DECODE(E.TIPO_ENTIDADE, 'J', C.MASCARA_CNPJ, 'F', C.MASCARA_CPF) FROM "
                        "KORVA_VEN.ENTIDADE E, KORVA.CONFIG_KORVA C WHERE E.%1 = :E")
                    .arg(porId ? "ID_ENTIDADE" : "CODIGO_ENTIDADE"),
                {{"E", entidade}})
        .toString();
}
