/*
 * Gives collection instructions to open receivable titles in two steps: titles found in the upper
 * grid are copied as rows into an in-memory list, and confirming writes those rows to
 * INSTRUCAO_TITULO. The flag devolucao splits nearly every path: in search mode the form builds
 * its own query and may own the transaction, while in return mode the query comes from outside and
 * closing can be refused. Q_Titulo, Q_Lista, valor_total and the selected account are shared by
 * the handlers, so a change to the list must be followed by atualizaTotal. Key lists 0, 5 and 6 in
 * CLAUSULA_IN carry title keys into the SQL and must be filled before the query that reads them
 * opens.
 */
#include "finance/receivables/instrucao_titulo.h"

#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "finance/receivables/instrucao_titulo_detalhe.h"
#include "framework/entry_grid2.h"
#include "framework/korva.h"
#include "framework/pesquisa_global.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/oracle_functions.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

// Points to the instance created last; the destructor clears it only if it still points to the one
// being destroyed.
TF_Instrucao_Titulo* F_Instrucao_Titulo = nullptr;

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }
QVariant escalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
    return conexao().scalar(sql, p);
}
// Throws ui::Abort after the message, so nothing after a call runs. ValidarContaCorrente counts on
// this when it reads the first row straight after an emptiness test.
[[noreturn]] void aviso(const QString& texto, ui::MessageKind tipo = ui::MessageKind::Warning) {
    ui::showMessage(texto, tipo, ".:: Atenção ::.");
    throw ui::Abort();
}

// The open titles the search starts from; the filters add their conditions at the end.
const char* kTitulosAbertos = R"SQL(SELECT T.SEQUENCIAL_TITULO_RECEBER "Chave", T.NUMERO_TITULO "Numero", T.CODIGO_EMPRESA "Codigo Empresa",
 T.CODIGO_ESPECIE "Especie", T.FAVORECIDO "Favorecido", T.DATA_VENCIMENTO "Vencimento", T.VALOR "Valor",
 T.CODIGO_CLIENTE "Codigo Cliente", T.DATA_EMISSAO "Data Emissão", T.ORIGEM "Origem", T.CODIGO_BANCO "Codigo Banco",
 T.ABATIMENTO, T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO "Borderô",
 KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) AS VALOR_ABERTO
FROM KORVA_FIN.V_TITULO_RECEBER T
WHERE T.DATA_BAIXA IS NULL
  AND (:EMPRESA = 0 OR T.CODIGO_EMPRESA = :EMPRESA)
  AND (:codigo_empresa_local = 0 OR T.CODIGO_EMPRESA_LOCAL = :codigo_empresa_local))SQL";

// The casts exist to give the list its column types and sizes, and WHERE 1 = 0 keeps it without
// rows, so closing and reopening Q_Lista empties it. The 40-character columns are why
// preencheLinha cuts the payee and the instruction description with left(40).
const char* kListaVazia = R"SQL(SELECT CAST(NULL AS NUMBER) AS SEQUENCIAL_TITULO_RECEBER, CAST(NULL AS VARCHAR2(30)) AS NUMERO_TITULO,
 CAST(NULL AS VARCHAR2(30)) AS NUMERO_TITULO_BANCO, CAST(NULL AS DATE) AS DATA_VENCIMENTO, CAST(NULL AS NUMBER) AS VALOR,
 CAST(NULL AS VARCHAR2(40)) AS FAVORECIDO, CAST(NULL AS NUMBER) AS CODIGO_INSTRUCAO_COBRANCA, CAST(NULL AS DATE) AS DATA,
 CAST(NULL AS NUMBER) AS USUARIO, CAST(NULL AS VARCHAR2(30)) AS COMPLEMENTO, CAST(NULL AS VARCHAR2(40)) AS DESCRICAO_INSTRUCAO,
 CAST(NULL AS NUMBER) AS ID_ESPECIE_COBRANCA, CAST(NULL AS VARCHAR2(1024)) AS OBSERVACAO,
 CAST(NULL AS NUMBER) AS SEQUENCIAL_CONTA_CORRENTE FROM DUAL WHERE 1 = 0)SQL";

// The global lookup over a code and its description: the chosen code, null when none was chosen.
QVariant pesquisaCodigo(QWidget* dono, const QString& sql) {
    TF_PesquisaGlobal dlg(dono);
    dlg.Query->setSql(sql);
    // ResultField counts columns from 1, so each statement passed here must select the code first.
    dlg.ResultField = 1;
    const QVariant v = dlg.Open();
    // An invalid QVariant also answers true to isNull, so callers need only that one test for a
    // cancelled lookup.
    return v.isValid() ? v : QVariant();
}

// A setting that cannot be read leaves the text empty and counts as "not METODO_C" instead of
// stopping the confirmation. Case and surrounding spaces in the stored value do not matter.
bool metodoC(const char* coluna) {
    QString v;
    try {
        v = ValorConfiguracao(coluna).toString();
    } catch (const std::exception&) {
    }
    return v.trimmed().toUpper() == "METODO_C";
}

}  // namespace

// For a positive value this rounds to cents by looking at the third decimal, in spite of the name.
// 10.235 gives 23.5001 in a, so 23 cents and third digit 5, hence 10.24; 10.234 has third digit 4
// and stays at 10.23. The added 0.0001 keeps a fraction that landed just under its digit from
// being read one lower. The cent is added to the whole number, so 10.999 carries to 11.00.
double Truncar(double valor) {
    const double v = db::oracleDecimal(valor);
    const double inteiro = std::trunc(v);
    const double fracao = db::oracleDecimal(v - inteiro);
    const double a = db::oracleDecimal(fracao * 100 + 0.0001);
    const double centavos = std::trunc(a);
    const int terceiro = int(std::trunc(db::oracleDecimal((a - centavos) * 10)));
    double r = db::oracleDecimal(inteiro + centavos / 100);
    if (terceiro >= 5) r = db::oracleDecimal(r + 0.01);
    return r;
}

void TContaCorrente::carregaDados(double sequencial) {
    // Three of the columns are called NOME, so the row is read by position: a change to the select
    // list must be matched in the indexes below.
    const db::ResultSet r = conexao().select(
        "SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.CODIGO_BANCO, C.NOME, B.NOME, A.CODIGO_AGENCIA, A.NOME\n"
        "FROM KORVA_FIN.CONTA_CORRENTE C JOIN KORVA_FIN.AGENCIA A ON A.ID_AGENCIA = C.ID_AGENCIA\n"
        " JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO WHERE C.SEQUENCIAL_CONTA_CORRENTE = :C",
        {{"C", sequencial}});
    // An unknown key wipes the object rather than leaving the previous account in it;
    // ValidarContaCorrente then sees a key that is not positive and returns false.
    if (r.rows.isEmpty()) {
        limpaDados();
        return;
    }
    const auto& l = r.rows.first();
    sequencialContaCorrente = l[0].toDouble();
    numeroConta = l[1].toDouble();
    codigoBanco = l[2].toDouble();
    descricaoConta = l[3].toString();
    nomeBanco = l[4].toString();
    codigoAgencia = l[5].toString();
    nomeAgencia = l[6].toString();
}

// Key zero is the "no account" state; B_ConfirmarClick likewise stores a null account when the key
// is not above zero.
void TContaCorrente::limpaDados() {
    sequencialContaCorrente = numeroConta = codigoBanco = 0;
    descricaoConta.clear();
    nomeBanco.clear();
    codigoAgencia.clear();
    nomeAgencia.clear();
}

TF_Instrucao_Titulo::TF_Instrucao_Titulo(QWidget* owner) : TF_Single_Form(owner, "F_Instrucao_Titulo") {
    setCaption("Instruções");
    Q_Empresa = new db::Query();
    // The added row with code 0 works together with ":EMPRESA = 0 OR" in the title query: choosing
    // it switches the company filter off. The other rows are the companies the database user has
    // permission for.
    Q_Empresa->setSql(
        "SELECT 0 AS CODIGO_EMPRESA, '<Todas>' AS RAZAO_SOCIAL FROM DUAL\n"
        "UNION ALL\n"
        "SELECT E.CODIGO_EMPRESA, '(' || TO_CHAR(E.CODIGO_EMPRESA, 'fm00') || ') ' || E.RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA E\n"
        " WHERE EXISTS (SELECT 1 FROM KORVA.PERMISSAO_EMPRESA P WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
        "               AND P.USUARIO = USER AND P.PERMISSAO = 1)\n"
        "ORDER BY 2");
    DS_Empresa = new db::DataSource(Q_Empresa);
    Q_Titulo = new db::Query();
    Q_Titulo->objectName = "Q_Titulo";
    Q_Titulo->setSql(kTitulosAbertos);
    DS_Titulo = new db::DataSource(Q_Titulo);
    Q_Lista = new db::Query();
    Q_Lista->objectName = "Q_Lista";
    Q_Lista->setSql(kListaVazia);
    // Rows posted to the list stay in the cache, and B_ConfirmarClick reads them from there to
    // write its own INSERT statements.
    Q_Lista->cachedUpdates = true;
    UPD_Lista = new db::UpdateSql();  // no statements: the list lives in memory until Confirm
    Q_Lista->updateObject = UPD_Lista;
    DS_Lista = new db::DataSource(Q_Lista);
    Q_Parametros_ = new db::Query();
    Q_Parametros_->setSql("SELECT * FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");

    auto* l1 = ui::addRow(corpo);
    DBLookupComboBox1 = ui::labelled(l1, "Empresa", new ui::DBLookupComboBox(this, "DBLookupComboBox1"), 1);
    DBLookupComboBox1->setListSource(DS_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    Edit_Instrucao = ui::labelled(l1, "Instrução", new ui::Edit(this, "Edit_Instrucao"));
    b_instrucao = new ui::SpeedButton(this, "b_instrucao", "...");
    l1->addWidget(b_instrucao);
    Lb_Instrucao = new ui::Label(this, "Lb_Instrucao", "< Nenhum >");
    l1->addWidget(Lb_Instrucao, 1);
    auto* l2 = ui::addRow(corpo);
    Edit_Especie = ui::labelled(l2, "Espécie Cobrança", new ui::Edit(this, "Edit_Especie"));
    b_especie = new ui::SpeedButton(this, "b_especie", "...");
    l2->addWidget(b_especie);
    Lb_Especie = new ui::Label(this, "Lb_Especie", "< Nenhum >");
    l2->addWidget(Lb_Especie, 1);
    pnlMoraMulta = new ui::Panel(this, "pnlMoraMulta");
    auto* pm = new QHBoxLayout(pnlMoraMulta);
    Lb_Mora = ui::labelled(pm, "Mora Diária", new ui::Label(pnlMoraMulta, "Lb_Mora", "0,00"));
    Lb_Multa = ui::labelled(pm, "Multa", new ui::Label(pnlMoraMulta, "Lb_Multa", "0,00"));
    l2->addWidget(pnlMoraMulta);
    pnlConta = new ui::Panel(this, "pnlConta");
    auto* pc = new QHBoxLayout(pnlConta);
    Edit_Local = ui::labelled(pc, "Local", new ui::Edit(pnlConta, "Edit_Local"));
    b_local = new ui::SpeedButton(pnlConta, "b_local", "...");
    pc->addWidget(b_local);
    Lb_Local = new ui::Label(pnlConta, "Lb_Local");
    pc->addWidget(Lb_Local);
    Edit_Conta = ui::labelled(pc, "Conta Corrente", new ui::Edit(pnlConta, "Edit_Conta"));
    b_conta = new ui::SpeedButton(pnlConta, "b_conta", "...");
    pc->addWidget(b_conta);
    Lb_Conta = new ui::Label(pnlConta, "Lb_Conta");
    pc->addWidget(Lb_Conta);
    Lb_Banco = ui::labelled(pc, "Banco", new ui::Label(pnlConta, "Lb_Banco"));
    Lb_Agencia = ui::labelled(pc, "Agência", new ui::Label(pnlConta, "Lb_Agencia"));
    corpo->addWidget(pnlConta);
    auto* l3 = ui::addRow(corpo);
    ComboBox1 = ui::labelled(l3, "Coluna", new ui::ComboBox(this, "ComboBox1"));
    ComboBox2 = ui::labelled(l3, "Operador", new ui::ComboBox(this, "ComboBox2"));
    Edit_Pesquisa = ui::labelled(l3, "Valor", new ui::Edit(this, "Edit_Pesquisa"), 1);
    Edit_Pesquisa->setCharCase(ui::CharCase::Upper);
    RadioMaiuscula = new QRadioButton("&Maiúsculas", this);
    RadioMaiuscula->setObjectName("RadioMaiuscula");
    // Decides the default case conversion in montaPesquisa: unless another button is chosen, the
    // search text is upper-cased before it is compared.
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton("Mi&núsculas", this);
    RadioMinuscula->setObjectName("RadioMinuscula");
    RadioIdentico = new QRadioButton("&Idêntico", this);
    RadioIdentico->setObjectName("RadioIdentico");
    l3->addWidget(RadioMaiuscula);
    l3->addWidget(RadioMinuscula);
    l3->addWidget(RadioIdentico);
    auto* l4 = ui::addRow(corpo);
    CheckBox1 = new ui::CheckBox(this, "CheckBox1", "Período");
    l4->addWidget(CheckBox1);
    ComboData = new ui::ComboBox(this, "ComboData");
    // The order matters: montaPesquisa tests the index, with 1 filtering by issue date and
    // anything else by due date.
    ComboData->setItems({"Vencimento", "Emissão"});
    ComboData->setItemIndex(0);
    l4->addWidget(ComboData);
    DataInicial = new ui::DateEdit(this, "DataInicial");
    DataFinal = new ui::DateEdit(this, "DataFinal");
    l4->addWidget(DataInicial);
    l4->addWidget(DataFinal);
    CheckBox2 = new ui::CheckBox(this, "CheckBox2", "Todos os Títulos de Pastas Fechadas");
    l4->addWidget(CheckBox2);
    Edit_EspecieTitulo = ui::labelled(l4, "Espécie", new ui::Edit(this, "Edit_EspecieTitulo"));
    b_especie_titulo = new ui::SpeedButton(this, "b_especie_titulo", "...");
    l4->addWidget(b_especie_titulo);
    B_Pesquisa = new ui::SpeedButton(this, "B_Pesquisa", "&Pesquisar");
    b_seleciona = new ui::SpeedButton(this, "b_seleciona", "Selecionar &Todos");
    b_pesquisa_inclui = new ui::SpeedButton(this, "b_pesquisa_inclui", "Pesquisar e &Incluir");
    for (ui::SpeedButton* b : {B_Pesquisa, b_seleciona, b_pesquisa_inclui}) l4->addWidget(b);
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_Titulo);
    DBGrid1->setReadOnly(true);
    DBGrid1->setMultiSelect(true);
    // In search mode a click on a column title orders the titles by it; the return's query ends with its
    // conditions and is left as the wizard gave it.
    DBGrid1->onTitleClick = [this](ui::DBGrid& g, int coluna) {
        if (!devolucao) OrdenaColunaGrid(g, coluna);
    };
    corpo->addWidget(DBGrid1, 1);
    auto* l5 = ui::addRow(corpo);
    B_Adiciona = new ui::SpeedButton(this, "B_Adiciona", "&Adiciona");
    B_Remove = new ui::SpeedButton(this, "B_Remove", "&Remove");
    B_Confirmar = new ui::SpeedButton(this, "B_Confirmar", "&Confirmar");
    for (ui::SpeedButton* b : {B_Adiciona, B_Remove, B_Confirmar}) l5->addWidget(b);
    Lb_Total = ui::labelled(l5, "Total", new ui::Label(this, "Lb_Total", "0.00"));
    l5->addStretch();
    DBGrid2 = new ui::DBGrid(this, "DBGrid2");
    DBGrid2->setDataSource(DS_Lista);
    DBGrid2->setReadOnly(true);
    // Only these columns are shown; the others, such as the species and the account key, stay in
    // the row and are read by name on confirmation.
    for (const auto& [c, t] : std::initializer_list<std::pair<const char*, const char*>>{
             {"SEQUENCIAL_TITULO_RECEBER", "Chave"}, {"NUMERO_TITULO", "Número"}, {"NUMERO_TITULO_BANCO", "No Título Banco"},
             {"DATA_VENCIMENTO", "Vencimento"}, {"VALOR", "Valor"}, {"DESCRICAO_INSTRUCAO", "Instrução"},
             {"COMPLEMENTO", "Complemento"}, {"OBSERVACAO", "Observação"}})
        DBGrid2->addColumn(c, QString::fromUtf8(t), 100);
    corpo->addWidget(DBGrid2, 1);
    // Both grids' pop-up menus repeat Adiciona and Remove; an item answers only while its button is enabled.
    for (ui::DBGrid* g : {DBGrid1, DBGrid2}) {
        auto* menu = new ui::PopupMenu(g, g == DBGrid1 ? "PopupMenuTitulos" : "PopupMenuLista");
        ui::MenuItem* adiciona = menu->addItem("Adiciona1", "&Adiciona", ui::textToShortCut("Insert"));
        ui::MenuItem* remove = menu->addItem("Remove1", "&Remove", ui::textToShortCut("Ctrl+Del"));
        adiciona->onClick = [this](QObject*) {
            if (B_Adiciona->isEnabled()) B_Adiciona->click();
        };
        remove->onClick = [this](QObject*) {
            if (B_Remove->isEnabled()) B_Remove->click();
        };
        ui::setPopupMenu(g, menu);
    }

    Edit_Instrucao->onExit = [this](QObject*) { InstrucaoExit(); };
    b_instrucao->onClick = [this](QObject*) { b_instrucaoClick(); };
    Edit_Especie->onExit = [this](QObject*) { EspecieExit(); };
    b_especie->onClick = [this](QObject*) { b_especieClick(); };
    Edit_Local->onExit = [this](QObject*) { ValidarEmpresaLocal(); };
    // Leaving the field demands a typed account (false), while the button opens the lookup and
    // accepts an empty field (true).
    Edit_Conta->onExit = [this](QObject*) { ValidarContaCorrente(false); };
    b_conta->onClick = [this](QObject*) { ValidarContaCorrente(true); };
    b_local->onClick = [this](QObject*) { b_localClick(); };
    b_especie_titulo->onClick = [this](QObject*) { b_especie_tituloClick(); };
    // Adiciona works on the titles the grid holds.
    B_Adiciona->setEnabled(false);
    // Runs after every open of Q_Titulo, whoever set its SQL, so labels and the Adiciona button
    // follow the current result. The columns are looked up with findField because the statement
    // can be replaced and a column may then be absent.
    Q_Titulo->afterOpen = [this](db::Query& t) {
        // The grid shows the query's columns under their labels; these two are read by name.
        if (db::Field* f = t.findField("NUMERO_TITULO_BANCO"))
            f->setDisplayLabel(QStringLiteral("No Título Banco"));
        if (db::Field* f = t.findField("VALOR_ABERTO")) f->setDisplayLabel(QStringLiteral("Valor Aberto"));
        if (db::Field* f = t.findField("Codigo Empresa")) f->setDisplayLabel(QStringLiteral("Empresa"));
        B_Adiciona->setEnabled(!t.isEmpty());
    };
    B_Pesquisa->onClick = [this](QObject*) { B_PesquisaClick(); };
    b_pesquisa_inclui->onClick = [this](QObject*) { b_pesquisa_incluiClick(); };
    b_seleciona->onClick = [this](QObject*) { b_selecionaClick(); };
    B_Adiciona->onClick = [this](QObject*) { B_AdicionaClick(); };
    B_Remove->onClick = [this](QObject*) { B_RemoveClick(); };
    B_Confirmar->onClick = [this](QObject*) { B_ConfirmarClick(); };
    // The period and the closed-folders search exclude each other, since montaPesquisa builds one
    // or the other. Ticking the period also resets both dates to the server's current day,
    // discarding dates typed before.
    CheckBox1->onClick = [this](QObject*) {
        if (CheckBox1->isChecked()) {
            CheckBox2->setChecked(false);
            DataInicial->setDate(db::serverToday());
            DataFinal->setDate(db::serverToday());
        }
    };
    CheckBox2->onClick = [this](QObject*) {
        if (CheckBox2->isChecked()) CheckBox1->setChecked(false);
    };
    Edit_Instrucao->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            // Zeroing the key marks F3 as handled, so it is not processed further after the
            // lookup.
            key = 0;
            b_instrucao->click();
        }
    };
    onShow = [this](ui::Form&) { FormShow(); };
    // Only a return can refuse to close: VerificaFechamento compares the instructions given with
    // the value returned. In search mode the window closes and unconfirmed rows are simply
    // dropped.
    onCloseQuery = [this](ui::Form&, bool& pode) {
        if (devolucao) pode = VerificaFechamento();
    };

    sql_anterior_titulo = Q_Titulo->sql().text();
    detalhe_ = new TF_Instrucao_Titulo_Detalhe(this);
    Q_Empresa->open();
    Q_Lista->open();
    // Starts on the row for all companies, so the search made by FormShow is not limited by
    // company.
    DBLookupComboBox1->setKeyValue(0);
    contaCorrenteSelecionada = new TContaCorrente();
    F_Instrucao_Titulo = this;
    finishCreate();
}

// Each data source is deleted before the query it reads, and Q_Lista before the update object it
// points to. Keep that order when adding datasets, so that no object outlives something it still
// refers to.
TF_Instrucao_Titulo::~TF_Instrucao_Titulo() {
    runDestroy();
    if (F_Instrucao_Titulo == this) F_Instrucao_Titulo = nullptr;
    delete detalhe_;
    delete contaCorrenteSelecionada;
    delete DS_Lista;
    delete Q_Lista;
    delete UPD_Lista;
    delete DS_Titulo;
    delete Q_Titulo;
    delete DS_Empresa;
    delete Q_Empresa;
    delete Q_Parametros_;
}

void TF_Instrucao_Titulo::FormShow() {
    TF_Single_Form::FormShow();
    // Empties the key lists left by an earlier use: 0 holds the titles found by "Pesquisar e
    // Incluir", 5 the titles already instructed in a return, 6 the titles now in the lower list.
    // This must come before the search below, whose SQL reads list 6.
    LimpaClausulaIn(0);
    LimpaClausulaIn(5);
    LimpaClausulaIn(6);
    pnlConta->setVisible(false);
    Lb_Especie->setCaption("< Nenhum >");
    // In return mode the titles and the instruction label were set before the window was shown, so
    // neither is touched here.
    if (!devolucao) {
        Lb_Instrucao->setCaption("< Nenhum >");
        B_PesquisaClick();
    }
    // The search columns are taken from the open query, so the combo offers exactly the names the
    // grid has.
    QStringList colunas;
    if (Q_Titulo->active())
        for (int i = 0; i < Q_Titulo->fieldCount(); ++i) colunas << Q_Titulo->field(i).fieldName();
    ComboBox1->setItems(colunas);
    // Index 4 is the fifth column, "Favorecido" in kTitulosAbertos; a result with four columns or
    // fewer falls back to the first. Reordering that select list changes the default search
    // column.
    ComboBox1->setItemIndex(colunas.size() > 4 ? 4 : 0);
    // These texts are repeated in the ops list of montaPesquisa, which ignores an operator it does
    // not know. Change both together.
    ComboBox2->setItems({"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"});
    ComboBox2->setItemIndex(0);
    // Reopening empties the list, and the two buttons stay off until atualizaTotal finds rows in
    // it.
    Q_Lista->close();
    Q_Lista->open();
    B_Remove->setEnabled(false);
    B_Confirmar->setEnabled(false);
    Q_Parametros_->close();
    Q_Parametros_->paramByName("EMPRESA").setValue(EmpresaAtual());
    Q_Parametros_->open();
    // Highest instruction code the lookup may offer. Zero, which also stands for a company without
    // a parameter row, means no limit.
    codigoInstrucaoLimite_ = Q_Parametros_->isEmpty() ? 0 : Q_Parametros_->fieldByName("CODIGO_INSTRUCAO_COBRANCA").asFloat();
    ExibirMoraMulta();
}

// --- The instruction, the species, the account ------------------------------------------------------------------

TF_Instrucao_Titulo::Instrucao TF_Instrucao_Titulo::leInstrucao(const QVariant& codigo) {
    // Reads the instruction together with the current user's permission on it, so a caller can
    // check both from one query. When the code is unknown the structure comes back as constructed,
    // and callers must look at achada before trusting the other fields.
    Instrucao i;
    const db::ResultSet r = conexao().select(
        "SELECT DESCRICAO, NVL(COMPLEMENTO, 0), TIPO_COMPLEMENTO, CAMPO_MODIFICACAO,\n"
        " KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(ID_INSTRUCAO_COBRANCA)\n"
        "FROM KORVA_FIN.INSTRUCAO_COBRANCA WHERE ID_INSTRUCAO_COBRANCA = :C",
        {{"C", codigo}});
    if (r.rows.isEmpty()) return i;
    const auto& l = r.rows.first();
    i.achada = true;
    i.descricao = l[0].toString();
    i.complemento = l[1].toInt();
    i.tipoComplemento = l[2].toString();
    i.campoModificacao = l[3].toString();
    i.permissao = l[4].toInt();
    return i;
}

void TF_Instrucao_Titulo::InstrucaoExit() {
    // The label is reset before any check, so an empty, unknown or forbidden code never leaves the
    // previous description beside it; preencheLinha copies this label into the list.
    Lb_Instrucao->setCaption("< Nenhum >");
    const QString codigo = Edit_Instrucao->text().trimmed();
    if (codigo.isEmpty()) return;
    const Instrucao i = leInstrucao(codigo);
    if (!i.achada) {
        ui::showMessage("Instrução cobrança inválida !", ui::MessageKind::Error);
        Edit_Instrucao->setFocus();
        throw ui::Abort();
    }
    if (i.permissao != 1) {
        ui::showMessage("Operação não permitida! Usuário: \"" + UsuarioBanco() +
                            "\", não tem permissão na instrução de cobrança: \"" + i.descricao + "\".  Por favor, verifique",
                        ui::MessageKind::Information);
        throw ui::Abort();
    }
    Lb_Instrucao->setCaption(i.descricao);
    // "I" marks an instruction that changes the collection species. Only then is the species field
    // open, and EspecieExit will insist on a value when the user leaves it.
    const bool especie = i.campoModificacao == "I";
    Edit_Especie->setEnabled(especie);
    b_especie->setEnabled(especie);
    if (especie) {
        Edit_Especie->setFocus();
    } else {
        // Species, local company and account are all wiped for other instructions. Left in place,
        // a visible account panel would make B_AdicionaClick validate an account and preencheLinha
        // store it with an instruction that has no use for it.
        Edit_Especie->clear();
        Lb_Especie->setCaption(QString());
        Edit_Local->clear();
        Lb_Local->setCaption(QString());
        Edit_Conta->clear();
        limpaRotulosConta();
        contaCorrenteSelecionada->limpaDados();
        pnlConta->setVisible(false);
    }
    ExibirMoraMulta();
}

void TF_Instrucao_Titulo::b_instrucaoClick() {
    TF_PesquisaGlobal dlg(this);
    QString sql = "SELECT UPPER(DESCRICAO) \"Descrição\", ID_INSTRUCAO_COBRANCA \"Código\" FROM KORVA_FIN.INSTRUCAO_COBRANCA\n"
                  " WHERE KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(ID_INSTRUCAO_COBRANCA) = 1\n"
                  "   AND UPPER(DESCRICAO) LIKE :wordsearch";
    // The condition and its parameter are added under the same test, because LIMITE exists in the
    // statement only when the limit applies.
    if (codigoInstrucaoLimite_ > 0) sql += "\n   AND ID_INSTRUCAO_COBRANCA <= :LIMITE";
    dlg.Query->setSql(sql);
    if (codigoInstrucaoLimite_ > 0) dlg.Query->paramByName("LIMITE").setValue(codigoInstrucaoLimite_);
    // The code is the second column here, since the word search works on the description shown
    // first.
    dlg.ResultField = 2;
    dlg.WordSearch = true;
    const QVariant v = dlg.Open();
    if (!v.isValid() || v.isNull()) return;
    Edit_Instrucao->setText(QString::number(v.toLongLong()));
    // Called directly so that a picked code goes through the same checks and field changes as a
    // typed one.
    InstrucaoExit();
}

// Reads the edit, not the label, so it reflects what is typed right now. Empty, non-numeric, zero
// or negative text answers false without a query; an unknown code also gives false because its
// modification field is empty.
bool TF_Instrucao_Titulo::InstrucaoAlteraEspecie() {
    bool ok = false;
    const double codigo = Edit_Instrucao->text().trimmed().toDouble(&ok);
    if (!ok || codigo <= 0) return false;
    return leInstrucao(codigo).campoModificacao == "I";
}

void TF_Instrucao_Titulo::ExibirMoraMulta() {
    // Text that is not a number converts to 0 and hides the panel, so no separate check is needed.
    const double especie = Edit_Especie->text().trimmed().toDouble();
    const bool mostra = InstrucaoAlteraEspecie() && especie > 0;
    pnlMoraMulta->setVisible(mostra);
    if (!mostra) return;
    const db::ResultSet r = conexao().select(
        "SELECT PERCENTUAL_MORA_DIARIA, MULTA FROM KORVA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E", {{"E", especie}});
    if (r.rows.isEmpty()) {
        Lb_Mora->setCaption("0,00");
        Lb_Multa->setCaption("0,00");
        return;
    }
    // The daily rate is shown with all its decimals, as it can be a small fraction, while the fine
    // is fixed at two.
    Lb_Mora->setCaption(db::floatToStr(r.rows.first()[0].toDouble()));
    Lb_Multa->setCaption(db::formatFloat(",0.00", r.rows.first()[1].toDouble()));
}

void TF_Instrucao_Titulo::EspecieExit() {
    // With the field disabled the instruction does not deal with species, so leaving it must not
    // ask for one.
    if (!Edit_Especie->isEnabled()) return;
    const QString especie = Edit_Especie->text().trimmed();
    if (especie.isEmpty()) {
        ui::showMessage("É necessário selecionar uma Espécie Cobrança!", ui::MessageKind::Warning);
        Edit_Especie->setFocus();
        throw ui::Abort();
    }
    ExibirMoraMulta();
    const db::ResultSet r = conexao().select(
        "SELECT DESCRICAO, TIPO FROM KORVA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E", {{"E", especie}});
    Lb_Especie->setCaption(r.rows.isEmpty() ? QString() : r.rows.first()[0].toString());
    // Species of type "CO" need an account, and the panel's visibility is the flag for that.
    // B_AdicionaClick, preencheLinha and montaPesquisa all test pnlConta->isVisible(), so hiding
    // or showing it elsewhere changes what is validated, stored and searched.
    pnlConta->setVisible(!r.rows.isEmpty() && r.rows.first()[1].toString() == "CO");
    // In a return the species decides the instruction, so it is chosen again each time the species
    // changes.
    if (devolucao) reselecionaInstrucao();
}

void TF_Instrucao_Titulo::b_especieClick() {
    const QVariant v = pesquisaCodigo(this, "SELECT id_especie_cobranca \"Código\", descricao \"Descrição\" FROM KORVA_FIN.ESPECIE_COBRANCA");
    if (v.isNull()) return;
    Edit_Especie->setText(QString::number(v.toLongLong()));
    EspecieExit();
}

void TF_Instrucao_Titulo::b_localClick() {
    const QVariant v = pesquisaCodigo(this, "SELECT CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM KORVA_FIS.EMPRESA");
    if (v.isNull()) return;
    Edit_Local->setText(QString::number(v.toLongLong()));
    ValidarEmpresaLocal();
}

void TF_Instrucao_Titulo::b_especie_tituloClick() {
    const QVariant v = pesquisaCodigo(this, "SELECT codigo_especie \"Código\", descricao \"Descrição\" FROM KORVA_FIN.especie_titulo");
    if (!v.isNull()) Edit_EspecieTitulo->setText(v.toString());
}

void TF_Instrucao_Titulo::ValidarEmpresaLocal() {
    const QString local = Edit_Local->text().trimmed();
    if (local.isEmpty()) {
        Lb_Local->setCaption(QString());
        return;
    }
    const QVariant nome = escalar("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E", {{"E", local}});
    // An invalid result is taken as "no such company"; the label is cleared before aviso aborts,
    // so no old name remains.
    if (!nome.isValid()) {
        Lb_Local->setCaption(QString());
        aviso("Empresa Local não cadastrada!");
    }
    Lb_Local->setCaption(nome.toString());
    // The local company is one of the search filters while the account panel is visible, so the
    // titles are fetched again with it.
    if (!devolucao) B_PesquisaClick();
}

// Settles the account in steps that depend on each other: the species gives the bank, the bank and
// the local company give the candidate accounts, and one of these is loaded into
// contaCorrenteSelecionada. Missing or wrong input aborts through aviso; false is returned only
// when the lookup ends without a choice or the chosen account cannot be loaded.
bool TF_Instrucao_Titulo::ValidarContaCorrente(bool pelaPesquisa) {
    const QString especie = Edit_Especie->text().trimmed();
    if (especie.isEmpty()) {
        Edit_Especie->setFocus();
        aviso("Informe a Epécie de Cobrança!");
    }
    const db::ResultSet e = conexao().select("SELECT CODIGO_BANCO FROM KORVA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E",
                                             {{"E", especie}});
    if (e.rows.isEmpty()) aviso("Espécie de Cobrança não cadastrada!");
    const QVariant banco = e.rows.first()[0];
    if (banco.isNull()) aviso("Banco não informado na Epécie de Cobrança!");
    if (Edit_Local->text().trimmed().isEmpty()) aviso("Informe a Empresa Local!", ui::MessageKind::Information);
    if (Edit_Conta->text().trimmed().isEmpty() && !pelaPesquisa)
        aviso("Conta Corrente não Informada!\nPreenchimento obrigatório para Instruções de alteração de Espécie de Cobrança.");
    // Accounts qualify when their agency belongs to the species' bank and their company is the
    // local one or a company that has the local one as a branch. The text stops inside the WHERE
    // clause so that the number condition and then ORDER BY can be appended.
    const QString candidatas =
        "SELECT C.NUMERO_CONTA \"Número\", C.NOME \"Descrição\", B.CODIGO_BANCO \"Banco\", B.NOME \"Nome Banco\",\n"
        " A.CODIGO_AGENCIA \"Agência\", A.NOME \"Nome Agência\", C.SEQUENCIAL_CONTA_CORRENTE \"Chave\"\n"
        "FROM KORVA_FIN.CONTA_CORRENTE C JOIN KORVA_FIN.AGENCIA A ON A.ID_AGENCIA = C.ID_AGENCIA\n"
        " JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
        "WHERE A.CODIGO_BANCO = :BANCO AND (C.CODIGO_EMPRESA = :LOCAL OR C.CODIGO_EMPRESA IN\n"
        "      (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :LOCAL))";
    QVariant escolhida;
    auto pesquisaContas = [&](const QString& sql, const QString& numero) {
        TF_PesquisaGlobal dlg(this);
        dlg.Query->setSql(sql + "\nORDER BY 3, 1");
        dlg.Query->paramByName("BANCO").setValue(banco);
        dlg.Query->paramByName("LOCAL").setValue(Edit_Local->text().trimmed());
        // NUMERO is bound only when the caller appended the condition that uses it.
        if (!numero.isEmpty()) dlg.Query->paramByName("NUMERO").setValue(numero);
        // Column 7 is "Chave", the same value read as index 6 from the direct query below; moving
        // the column means changing both.
        dlg.ResultField = 7;
        return dlg.Open();
    };
    if (pelaPesquisa) {
        escolhida = pesquisaContas(candidatas, {});
    } else {
        const QString porNumero = candidatas + "\n AND C.NUMERO_CONTA = :NUMERO";
        const db::ResultSet r = conexao().select(porNumero, {{"BANCO", banco}, {"LOCAL", Edit_Local->text().trimmed()},
                                                             {"NUMERO", Edit_Conta->text().trimmed()}});
        if (r.rows.isEmpty()) {
            limpaRotulosConta();
            aviso("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!");
        }
        // An account number can exist at more than one agency or company. One match is taken
        // directly; with several, the lookup opens limited to those and the user decides.
        escolhida = r.rows.size() == 1 ? r.rows.first()[6] : pesquisaContas(porNumero, Edit_Conta->text().trimmed());
    }
    if (!escolhida.isValid() || escolhida.isNull()) return false;
    contaCorrenteSelecionada->carregaDados(escolhida.toDouble());
    if (contaCorrenteSelecionada->getSequencialContaCorrente() <= 0) return false;
    Lb_Conta->setCaption(contaCorrenteSelecionada->descricaoConta);
    Lb_Banco->setCaption(QString::number(contaCorrenteSelecionada->codigoBanco) + " - " + contaCorrenteSelecionada->nomeBanco);
    Lb_Agencia->setCaption(contaCorrenteSelecionada->codigoAgencia + " - " + contaCorrenteSelecionada->nomeAgencia);
    // The field is rewritten from the loaded account, so the number on screen matches the stored
    // key even when it came from the lookup.
    Edit_Conta->setText(QString::number(qint64(contaCorrenteSelecionada->numeroConta)));
    return true;
}

// The account's description, bank and agency shown beside the account.
void TF_Instrucao_Titulo::limpaRotulosConta() {
    for (ui::Label* l : {Lb_Conta, Lb_Banco, Lb_Agencia}) l->setCaption(QString());
}

// --- Return mode: which instruction and which complement ------------------------------------------------------------

void TF_Instrucao_Titulo::reselecionaInstrucao() {
    // Finds the parameter column that holds the instruction for the kind of return in progress,
    // with one variant for electronic collection and another for the rest. The query is repeated
    // because the species may have just changed.
    const db::ResultSet e = conexao().select(
        "SELECT NVL(COBRANCA_ELETRONICA, 0) FROM KORVA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E",
        {{"E", Edit_Especie->text().trimmed()}});
    if (e.rows.isEmpty()) return;
    const bool eletronica = e.rows.first()[0].toInt() == 1;
    Q_Parametros_->close();
    Q_Parametros_->paramByName("EMPRESA").setValue(EmpresaAtual());
    Q_Parametros_->open();
    if (Q_Parametros_->isEmpty()) return;
    const vendas::DevolucaoEmCurso d = Devolucao();
    QString coluna;
    // The order of the tests counts: type 0 with quebraPeso takes the classification columns
    // before the partial and integral tests are reached. For example, type 0 without quebraPeso,
    // parcialIntegral 1 and an electronic species gives codigo_instrucao_integral.
    if ((d.tipo == 0 && d.quebraPeso) || d.tipo == 6)
        coluna = eletronica ? "classificacao_com_envio" : "classificacao_sem_envio";
    else if ((d.tipo == 0 || d.tipo == 1) && d.parcialIntegral == 0)
        coluna = eletronica ? "codigo_instrucao_parcial" : "instrucao_parcial_deposito";
    else if ((d.tipo == 0 || d.tipo == 1) && d.parcialIntegral == 1)
        coluna = eletronica ? "codigo_instrucao_integral" : "instrucao_integral_deposito";
    if (d.tipo == 8) coluna = eletronica ? "devolucao_outra_venda_c_envio" : "devolucao_outra_venda_s_envio";
    // Types with no column of their own keep the instruction already in the field.
    if (coluna.isEmpty()) return;
    const QVariant codigo = Q_Parametros_->fieldByName(coluna).value();
    // The text is set without going through InstrucaoExit, so permission is not checked here but
    // in B_AdicionaClick. A parameter left null empties both the code and the description.
    Edit_Instrucao->setText(codigo.isNull() ? QString() : QString::number(codigo.toLongLong()));
    Lb_Instrucao->setCaption(leInstrucao(codigo).descricao);
}

// Proposes the complement of a return as an amount in text form. It writes to the list row being
// inserted and reads the title under the cursor, so the row must be appended and Q_Titulo
// positioned first.
void TF_Instrucao_Titulo::complementoDevolucao() {
    const vendas::DevolucaoEmCurso d = Devolucao();
    db::Query& l = *Q_Lista;
    QString texto;
    if (d.composicao == "O") {
        texto = db::floatToStr(Truncar(d.descontoSobrepreco));
    } else if (d.pedidoAgrupado != 1) {
        if (d.parcialIntegral == 1 || d.tipo == 3 || d.tipo == 6) {
            const double v = db::oracleDecimal(d.totalDesconto2 + d.totalValorIcmsSt);
            // The amount is capped at what is still open on the title: a return of 150.00 against
            // 120.00 open proposes 120.
            const double aberto = Q_Titulo->fieldByName("VALOR_ABERTO").asFloat();
            texto = aberto >= v ? db::formatFloat("#,##0.00", v) : db::floatToStr(aberto);
        } else {
            texto = db::floatToStr(d.totalGeral);
        }
    } else {
        const double abatimento = Q_Titulo->fieldByName("ABATIMENTO").asFloat();
        const double valor = Q_Titulo->fieldByName("Valor").asFloat();
        // For grouped orders, the existing rebate plus the discount may not exceed the title.
        // Value 100, rebate 30 and discount 80 add up to 110, so only 70 is proposed; with value
        // 200 the full 80 goes in.
        const double b = db::oracleDecimal(abatimento + d.totalDesconto);
        texto = db::floatToStr(valor < b ? db::oracleDecimal(valor - abatimento) : d.totalDesconto);
    }
    l.fieldByName("COMPLEMENTO").setValue(texto);
}

// --- Adding, removing, confirming ----------------------------------------------------------------------------------

void TF_Instrucao_Titulo::regrasComplemento(const Instrucao& i) {
    // Prepares the current row and the detail dialog for the instruction's complement. It sets
    // values in the row, so it has to run once for each appended row, before preencheLinha, which
    // may replace them.
    db::Query& l = *Q_Lista;
    // The mask belongs to the field, not to the row, so one left by a date instruction must be
    // removed before the next instruction is handled.
    l.fieldByName("COMPLEMENTO").setEditMask(QString());
    if (i.complemento == 1) {
        detalhe_->DBE_Complemento->setEnabled(i.tipoComplemento != "V");
        detalhe_->DBE_Complemento->setReadOnly(i.tipoComplemento == "V");
        if (i.tipoComplemento == "D") l.fieldByName("COMPLEMENTO").setEditMask("99/99/0000");
        // Type "V" takes no input from the user: the dialog control is locked and a dot stands in
        // as the complement, as it does below for instructions without one.
        if (i.tipoComplemento == "V") l.fieldByName("COMPLEMENTO").setValue(".");
    } else {
        l.fieldByName("COMPLEMENTO").setValue(".");
        detalhe_->DBE_Complemento->setEnabled(false);
    }
}

// Copies the current title and the instruction chosen on screen into the list row being inserted;
// the caller posts it. An invalid complement or observation means "leave what the row already
// has", which is how the single-title path keeps the value set by regrasComplemento or
// complementoDevolucao.
void TF_Instrucao_Titulo::preencheLinha(const QVariant& data, const QVariant& complemento, const QVariant& observacao) {
    db::Query& l = *Q_Lista;
    db::Query& t = *Q_Titulo;
    l.fieldByName("SEQUENCIAL_TITULO_RECEBER").setValue(t.fieldByName("Chave").value());
    l.fieldByName("CODIGO_INSTRUCAO_COBRANCA").setValue(Edit_Instrucao->text().trimmed().toDouble());
    l.fieldByName("DATA").setValue(data);
    l.fieldByName("USUARIO").setValue(CodigoUsuarioBanco());
    l.fieldByName("DESCRICAO_INSTRUCAO").setValue(Lb_Instrucao->caption().left(40));
    // A null species tells B_ConfirmarClick that this row does not change interest or fine.
    l.fieldByName("ID_ESPECIE_COBRANCA")
        .setValue(Edit_Especie->isEnabled() && !Edit_Especie->text().trimmed().isEmpty()
                      ? QVariant(Edit_Especie->text().trimmed().toDouble())
                      : QVariant());
    l.fieldByName("NUMERO_TITULO").setValue(t.fieldByName("Numero").value());
    l.fieldByName("NUMERO_TITULO_BANCO").setValue(t.fieldByName("NUMERO_TITULO_BANCO").value());
    l.fieldByName("DATA_VENCIMENTO").setValue(t.fieldByName("Vencimento").value());
    l.fieldByName("VALOR").setValue(t.fieldByName("Valor").value());
    l.fieldByName("FAVORECIDO").setValue(t.fieldByName("Favorecido").asString().left(40));
    // The account is stored only while its panel is visible, so one loaded earlier cannot slip
    // into an instruction that needs none.
    l.fieldByName("SEQUENCIAL_CONTA_CORRENTE")
        .setValue(pnlConta->isVisible() ? QVariant(contaCorrenteSelecionada->getSequencialContaCorrente()) : QVariant());
    if (complemento.isValid()) l.fieldByName("COMPLEMENTO").setValue(complemento);
    if (observacao.isValid()) l.fieldByName("OBSERVACAO").setValue(observacao);
}

// Turns the chosen titles into list rows. The row is appended before the dialog opens because the
// dialog edits that row, and cancelling the dialog discards it with the total unchanged. Nothing
// reaches INSTRUCAO_TITULO until B_ConfirmarClick.
void TF_Instrucao_Titulo::B_AdicionaClick() {
    if (!Q_Titulo->active() || Q_Titulo->isEmpty()) return;
    if (pnlConta->isVisible() && !ValidarContaCorrente(false)) return;
    // Existence and permission are checked again because the code can reach the field without
    // InstrucaoExit, as reselecionaInstrucao does in a return.
    const Instrucao i = leInstrucao(Edit_Instrucao->text().trimmed());
    if (!i.achada) {
        ui::showMessage("Instrução cobrança inválida !", ui::MessageKind::Error);
        Edit_Instrucao->setFocus();
        throw ui::Abort();
    }
    if (i.permissao != 1) {
        ui::showMessage("Operação não permitida! Usuário: \"" + UsuarioBanco() +
                            "\", não tem permissão na instrução de cobrança: \"" + i.descricao + "\".  Por favor, verifique",
                        ui::MessageKind::Information);
        throw ui::Abort();
    }
    db::Query& l = *Q_Lista;
    const bool especie = i.campoModificacao == "I";
    // Taken before the append, since finding the grid's order moves through Q_Titulo and then puts
    // it back on the current title.
    const QList<db::Bookmark> selecionados = selecionadosNaOrdemDaGrade();
    l.append();
    regrasComplemento(i);
    if (devolucao) complementoDevolucao();
    // With no selection or just one, the title under the cursor is used, not the selection itself.
    if (selecionados.size() < 2) {
        preencheLinha(QDateTime(db::serverToday(), QTime(0, 0)), {}, {});
        // A change of species needs no dialog: the complement is the species code itself and the
        // observation a dot.
        if (especie) {
            l.fieldByName("COMPLEMENTO").setValue(Edit_Especie->text().trimmed());
            l.fieldByName("OBSERVACAO").setValue(".");
        } else if (detalhe_->showModal() != ui::mrOk) {
            l.cancel();
            return;
        }
        l.post();
        // Read after the post, while the new row is still the current one.
        valor_total = db::oracleDecimal(valor_total + l.fieldByName("VALOR").asFloat());
    } else {
        // With several titles the dialog opens once, and its date, complement and observation are
        // then repeated on every row.
        QVariant data = QDateTime(db::serverToday(), QTime(0, 0)), complemento, observacao;
        if (especie) {
            complemento = Edit_Especie->text().trimmed();
            observacao = ".";
        } else {
            if (detalhe_->showModal() != ui::mrOk) {
                l.cancel();
                return;
            }
            data = l.fieldByName("DATA").value();
            complemento = l.fieldByName("COMPLEMENTO").value();
            observacao = l.fieldByName("OBSERVACAO").value();
        }
        for (int k = 0; k < selecionados.size(); ++k) {
            if (!Q_Titulo->bookmarkValid(selecionados[k])) continue;
            Q_Titulo->gotoBookmark(selecionados[k]);
            // The first title uses the row appended above, which is still being inserted; after
            // each post the state is back to Browse and a new row is needed. Three titles thus
            // take one append above and two here.
            if (l.state() == db::DataSetState::Browse) {
                l.append();
                regrasComplemento(i);
            }
            preencheLinha(data, complemento, observacao);
            l.post();
            valor_total = db::oracleDecimal(valor_total + l.fieldByName("VALOR").asFloat());
        }
    }
    // The search runs again so that the titles just listed leave the upper grid. A return keeps
    // its grid until the confirmation.
    if (!devolucao) reconstroiTitulos();
    atualizaTotal();
}

// The titles selected in the grid, in the grid's order (not in the order they were clicked).
QList<db::Bookmark> TF_Instrucao_Titulo::selecionadosNaOrdemDaGrade() {
    const QList<db::Bookmark> marcados = DBGrid1->selectedRows();
    // Zero or one title has no order to settle, so the scan is skipped.
    if (marcados.size() < 2) return marcados;
    QList<db::Bookmark> ordem;
    db::Query& t = *Q_Titulo;
    // The scan visits the whole result, so the position is saved and the controls are switched off
    // to keep the grid still. Both must be restored before returning, as B_AdicionaClick may use
    // the current title.
    const db::Bookmark atual = t.bookmark();
    t.disableControls();
    for (t.first(); !t.eof(); t.next())
        if (marcados.contains(t.bookmark())) ordem << t.bookmark();
    if (t.bookmarkValid(atual)) t.gotoBookmark(atual);
    t.enableControls();
    return ordem;
}

void TF_Instrucao_Titulo::B_RemoveClick() {
    db::Query& l = *Q_Lista;
    if (!l.active() || l.isEmpty()) return;
    // Only the row removed leaves the list; its value leaves the total.
    valor_total = db::oracleDecimal(valor_total - l.fieldByName("VALOR").asFloat());
    l.deleteRecord();
    // Searching again brings the removed title back to the upper grid if it still meets the
    // filters.
    if (!devolucao) reconstroiTitulos();
    atualizaTotal();
}

// Has to be called after any change to the list or to valor_total: it is what refreshes the label
// and lets Remove and Confirmar work only while there are rows.
void TF_Instrucao_Titulo::atualizaTotal() {
    Lb_Total->setCaption(db::roundedDecimalText(valor_total, 2));
    const bool linhas = Q_Lista->active() && !Q_Lista->isEmpty();
    B_Remove->setEnabled(linhas);
    B_Confirmar->setEnabled(linhas);
}

void TF_Instrucao_Titulo::B_ConfirmarClick() {
    db::Query& l = *Q_Lista;
    if (!l.active() || l.isEmpty()) return;
    db::Database* base = db::defaultDatabase();
    // The transaction is started, committed and rolled back here only in search mode with none
    // already open. Otherwise it belongs to the caller, and nothing written below is final until
    // the caller commits.
    const bool proprio = !devolucao && !base->inTransaction();
    if (proprio) base->startTransaction();
    const vendas::DevolucaoEmCurso d = devolucao ? Devolucao() : vendas::DevolucaoEmCurso{};
    try {
        for (l.first(); !l.eof(); l.next()) {
            const double chave = ProximoSequencial("korva_fin.sq_instrucao_titulo");
            const QVariant conta = l.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat() > 0
                                       ? l.fieldByName("SEQUENCIAL_CONTA_CORRENTE").value()
                                       : QVariant();
            // The same instruction code fills two columns, and TRUNC removes any time of day from
            // the date.
            conexao().execute(
                "INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA,\n"
                " ID_INSTRUCAO_COBRANCA, SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, SEQ_CONTA_CORRENTE)\n"
                "VALUES (:K, :C, :C, :T, TRUNC(:D), :U, :COMP, :OBS, :CONTA)",
                {{"K", chave},
                 {"C", l.fieldByName("CODIGO_INSTRUCAO_COBRANCA").value()},
                 {"T", l.fieldByName("SEQUENCIAL_TITULO_RECEBER").value()},
                 {"D", l.fieldByName("DATA").value()},
                 {"COMP", l.fieldByName("COMPLEMENTO").value()},
                 {"OBS", l.fieldByName("OBSERVACAO").value()},
                 {"CONTA", conta},
                 {"U", CodigoUsuarioBanco()}});
            if (devolucao) {
                // Ties the instruction to the return. VerificaFechamento finds the instructions of
                // this return only through this link, both to add them up and to undo them.
                conexao().execute(
                    " begin \n korva_ven.pkg_devolucao_pedido.relaciona_instrucao(:id_devolucao_pedido, "
                    ":sequencial_instrucao_receber); \n end; ",
                    {{"id_devolucao_pedido", d.idDevolucaoPedido}, {"sequencial_instrucao_receber", chave}});
                // List 5 takes the title out of the upper grid when the query is reopened below.
                // The continue skips the interest and fine update, which is for search mode alone.
                InsereClausulaIn(5, l.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat());
                continue;
            }
            if (l.fieldByName("ID_ESPECIE_COBRANCA").isNull()) continue;
            const db::ResultSet e = conexao().select(
                "SELECT TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA FROM KORVA_FIN.ESPECIE_COBRANCA\n"
                " WHERE ID_ESPECIE_COBRANCA = :E",
                {{"E", l.fieldByName("ID_ESPECIE_COBRANCA").value()}});
            // The title is read afresh and must still be open; one settled since the search keeps
            // its instruction but gets no new interest or fine.
            const db::ResultSet t = conexao().select(
                "SELECT ORIGEM, CODIGO_BANCO, VALOR FROM KORVA_FIN.V_TITULO_RECEBER\n"
                " WHERE SEQUENCIAL_TITULO_RECEBER = :T AND DATA_BAIXA IS NULL",
                {{"T", l.fieldByName("SEQUENCIAL_TITULO_RECEBER").value()}});
            if (e.rows.isEmpty() || t.rows.isEmpty()) continue;
            const auto& es = e.rows.first();
            const auto& ti = t.rows.first();
            // Interest and fine are replaced only if the title has origin "D", the new species is
            // of type "CO" and its bank differs from the title's. Any other title keeps its
            // values.
            if (ti[0].toString() != "D" || es[0].toString() != "CO" || ti[1].toDouble() == es[1].toDouble()) continue;
            // On a title of 1,000.00, a rate of 0.0333 comes to 0.333 and a fine of 2 to 20.00.
            // Two separate settings, read through metodoC, decide for each column whether such an
            // amount or the percentage itself is stored.
            const double valor = ti[2].toDouble(), mora = es[2].toDouble(), multa = es[3].toDouble();
            // Interest at 4 decimals and the fine at 2, as the title editor stores them.
            conexao().execute(
                "UPDATE KORVA_FIN.TITULO_RECEBER SET MORA_DIARIA = :MORA, MULTA = :MULTA WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                {{"MORA", metodoC("CALCULO_MORA") ? mora : db::oracleRound(valor * mora / 100, 4)},
                 {"MULTA", metodoC("CALCULO_MULTA") ? db::oracleRound(valor * multa / 100, 2) : multa},
                 {"T", l.fieldByName("SEQUENCIAL_TITULO_RECEBER").value()}});
        }
        if (proprio) base->commit();
    } catch (...) {
        // Only a transaction started here is undone. The exception goes on to the caller, and
        // since the list is cleared further down, the rows remain for another attempt.
        if (proprio && base->inTransaction()) base->rollback();
        throw;
    }
    // The cached rows are dropped before the close, so the reopened list starts empty.
    l.cancelUpdates();
    l.close();
    l.open();
    valor_total = 0;
    Edit_Especie->clear();
    Lb_Especie->setCaption(QString());
    pnlConta->setVisible(false);
    Edit_Local->clear();
    Edit_Conta->clear();
    Lb_Local->setCaption(QString());
    limpaRotulosConta();
    contaCorrenteSelecionada->limpaDados();
    Lb_Mora->setCaption("0,00");
    Lb_Multa->setCaption("0,00");
    // A return keeps its instruction for the next titles. This must precede the lines below,
    // because InstrucaoAlteraEspecie reads this field: once it is empty, the species is disabled.
    if (!devolucao) Edit_Instrucao->clear();
    // The species goes with the instruction that asks for it.
    Edit_Especie->setEnabled(InstrucaoAlteraEspecie());
    b_especie->setEnabled(Edit_Especie->isEnabled());
    atualizaTotal();
    if (devolucao) {
        Q_Titulo->close();
        // The condition is added to the end of the statement, which works only while that SQL ends
        // inside its WHERE clause and calls the titles T. Another confirmation adds the same
        // condition again, with no effect on the result.
        Q_Titulo->sql().add("AND T.SEQUENCIAL_TITULO_RECEBER NOT IN(SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5)");
        Q_Titulo->open();
        Lb_Instrucao->setCaption(QString());
    } else {
        Edit_Instrucao->setFocus();
    }
    ui::showMessage("Operação confirmada !", ui::MessageKind::Information);
}

void TF_Instrucao_Titulo::B_SairClick(QObject*) { closeForm(); }

// Decides whether a return may close: the complements of its instructions must add up to the
// discount of the return. If they do not, the user either accepts the difference or has this
// return's instructions undone and stays in the window.
bool TF_Instrucao_Titulo::VerificaFechamento() {
    const vendas::DevolucaoEmCurso d = Devolucao();
    // The check applies only to ungrouped returns of type 0 or 1 with parcialIntegral 1 and a
    // composition other than "O"; the rest close without it.
    if (d.pedidoAgrupado != 0 || (d.tipo != 0 && d.tipo != 1) || d.parcialIntegral != 1 || d.composicao == "O") return true;
    // The instructions this return gave on the order's titles: the same ones "No" undoes, so the check can be
    // met again (an earlier return's instructions of the order neither count nor go).
    const db::ResultSet r = conexao().select(
        "SELECT COMPLEMENTO FROM KORVA_FIN.INSTRUCAO_TITULO I WHERE I.CODIGO_INSTRUCAO_COBRANCA = :C\n"
        " AND I.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "                                     WHERE R.SEQUENCIAL_PEDIDO = :P)\n"
        " AND I.SEQUENCIAL_INSTRUCAO_RECEBER IN (SELECT D.SEQUENCIAL_INSTRUCAO_RECEBER FROM KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO D\n"
        "                                        WHERE D.ID_DEVOLUCAO_PEDIDO = :D)",
        {{"C", d.codigoInstrucaoIntegral}, {"P", d.sequencialPedido}, {"D", d.idDevolucaoPedido}});
    double soma = 0;
    for (const auto& l : r.rows) {
        double v = 0;
        // The complement is text, so one that does not parse as a number is left out of the sum.
        if (db::strToFloat(l[0].toString(), &v)) soma = db::oracleDecimal(soma + v);
    }
    // Both sides are rounded to cents, so 150.004 matches 150.00 and no question is asked.
    if (db::oracleRound(soma, 2) == db::oracleRound(d.totalDesconto, 2)) return true;
    const int resposta =
        ui::ask("Valor da Instrução (R$ " + db::formatFloat("###,###,##0.00", soma) +
                    ") não confere com o Valor Total da Devolução (R$ " + db::formatFloat("###,###,##0.00", d.totalDesconto) +
                    "). Deseja Continuar!",
                ui::Buttons::YesNo, ui::mrNone, {}, ui::MessageKind::Information);
    if (resposta == ui::mrYes) return true;
    // Only the instructions this return gave are undone; older ones of the order stay.
    conexao().execute(
        "DELETE FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER IN\n"
        " (SELECT SEQUENCIAL_INSTRUCAO_RECEBER FROM KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_DEVOLUCAO_PEDIDO = :D)",
        {{"D", d.idDevolucaoPedido}});
    conexao().execute("DELETE FROM KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_DEVOLUCAO_PEDIDO = :D",
                      {{"D", d.idDevolucaoPedido}});
    // List 5 is emptied before the query reopens, so the titles whose instructions were undone
    // appear in the grid again.
    LimpaClausulaIn(5);
    Q_Titulo->close();
    Q_Titulo->open();
    return false;
}

// --- Search mode --------------------------------------------------------------------------------------------------

QString TF_Instrucao_Titulo::montaPesquisa(db::Params& valores) {
    // Builds the search from the filters on screen and returns its SQL, with the parameter values
    // going to valores. It also refills list 6 and moves the cursor of Q_Lista, so call it only
    // when no list row is being edited and open the result before the list changes.
    QString sql;
    if (CheckBox2->isChecked()) {
        // The extra conditions are inserted by replacing this exact text, so kTitulosAbertos must
        // keep it letter for letter; otherwise the replacement finds nothing and the filter
        // disappears without an error. They keep titles of a species sent to the bank, collected
        // through type "CO", whose order is in a closed ROMANEIO and which have no instruction
        // that generates a remittance.
        sql = QString(kTitulosAbertos).replace(
            "WHERE T.DATA_BAIXA IS NULL",
            "WHERE T.DATA_BAIXA IS NULL\n"
            "  AND EXISTS (SELECT 1 FROM KORVA_FIN.ESPECIE_TITULO E WHERE E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
            "              AND E.REMESSA_BANCARIA = 1 AND (:ESPECIE_TITULO IS NULL OR E.CODIGO_ESPECIE = :ESPECIE_TITULO))\n"
            "  AND EXISTS (SELECT 1 FROM KORVA_FIN.ESPECIE_COBRANCA C WHERE C.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND C.TIPO = 'CO')\n"
            "  AND EXISTS (SELECT 1 FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO RO\n"
            "              WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\n"
            "                AND RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO AND RO.DATA_BAIXA IS NOT NULL)\n"
            "  AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.INSTRUCAO_TITULO I, KORVA_FIN.INSTRUCAO_COBRANCA IC\n"
            "                  WHERE I.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
            "                    AND IC.ID_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA AND IC.GERA_REMESSA = 1)");
        const QString especie = Edit_EspecieTitulo->text().trimmed();
        // A null species matches the "IS NULL" half of the condition and admits every title
        // species.
        valores.add("ESPECIE_TITULO", especie.isEmpty() ? QVariant() : QVariant(especie));
    } else {
        sql = kTitulosAbertos;
        if (CheckBox1->isChecked()) {
            sql += ComboData->itemIndex() == 1 ? "\n  AND T.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL"
                                                : "\n  AND T.DATA_VENCIMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL";
            valores.add("DATA_INICIAL", QDateTime(DataInicial->date(), QTime(0, 0)));
            valores.add("DATA_FINAL", QDateTime(DataFinal->date(), QTime(0, 0)));
        }
    }
    // Zero turns off the company filter, and the local company below follows the same rule.
    valores.add("EMPRESA", DBLookupComboBox1->keyValue().isValid() ? DBLookupComboBox1->keyValue() : QVariant(0));
    valores.add("codigo_empresa_local",
                pnlConta->isVisible() && !Edit_Local->text().trimmed().isEmpty() ? QVariant(Edit_Local->text().trimmed().toDouble())
                                                                                 : QVariant(0));
    // The column is one of the query's own, the operator one of the fixed list, the value a parameter.
    QString valor = Edit_Pesquisa->text().trimmed();
    const QString coluna = ComboBox1->text();
    const QString operador = ComboBox2->text();
    static const QStringList ops{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
    QStringList colunas;
    {
        // Opened without rows just to learn the column names. The chosen column goes into the SQL
        // as text, so it is accepted only if it is in this list.
        db::Query modelo;
        modelo.setSql("SELECT * FROM (" + QString(kTitulosAbertos) + ") X WHERE 1 = 0");
        modelo.paramByName("EMPRESA").setValue(0);
        modelo.paramByName("codigo_empresa_local").setValue(0);
        modelo.open();
        colunas = modelo.fieldNames();
    }
    QString externo = "SELECT * FROM (\n" + sql + "\n) X WHERE 1 = 1";
    // An empty value, or a column or operator outside the lists, adds no condition rather than
    // raising an error.
    if (!valor.isEmpty() && colunas.contains(coluna) && ops.contains(operador)) {
        if (RadioMaiuscula->isChecked()) valor = valor.toUpper();
        else if (RadioMinuscula->isChecked()) valor = valor.toLower();
        // The three text operators become LIKE with wildcards placed around the value after the
        // case conversion. Typing "silva" with "Contendo" and upper case on "Favorecido" gives
        // X."Favorecido" LIKE with the value %SILVA%.
        QString op = operador;
        if (operador == "Contendo") op = "LIKE", valor = "%" + valor + "%";
        else if (operador == "Iniciado") op = "LIKE", valor += "%";
        else if (operador == "Finalizado") op = "LIKE", valor = "%" + valor;
        externo += "\n AND X.\"" + QString(coluna).replace("\"", "") + "\" " + op + " :VALOR_PESQUISA";
        valores.add("VALOR_PESQUISA", valor);
    }
    // Titles already listed are left out.
    LimpaClausulaIn(6);
    // List 6 is rebuilt from the rows on every search, which keeps it right after both additions
    // and removals.
    if (Q_Lista->active())
        for (Q_Lista->first(); !Q_Lista->eof(); Q_Lista->next())
            InsereClausulaIn(6, Q_Lista->fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat());
    externo += "\n AND X.\"Chave\" NOT IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 6)";
    return externo;
}

void TF_Instrucao_Titulo::B_PesquisaClick() {
    if (devolucao) return;
    db::Params valores;
    const QString sql = montaPesquisa(valores);
    Q_Titulo->close();
    Q_Titulo->setSql(sql);
    // The set of parameters varies with the filters, so each value is bound by name and skipped if
    // the statement does not have it.
    for (const QString& n : valores.names())
        if (db::Param* p = Q_Titulo->params().find(n)) p->setValue(valores.find(n)->value());
    Q_Titulo->open();
    sql_apos_pesquisa = sql;
    // The selection refers to rows of the previous result and must not carry over to the new one.
    DBGrid1->clearSelectedRows();
}

void TF_Instrucao_Titulo::reconstroiTitulos() {
    if (devolucao) return;
    B_PesquisaClick();
}

// Runs the search, puts everything it finds into the grid, selects it all and hands it to
// B_AdicionaClick, which asks for the details once for the whole set.
void TF_Instrucao_Titulo::b_pesquisa_incluiClick() {
    if (devolucao) return;
    db::Params valores;
    const QString sql = montaPesquisa(valores);
    // A separate query collects the keys into list 0, so the grid is only replaced once the keys
    // are complete. The call to montaPesquisa above has also refreshed list 6, which the second
    // statement uses to leave out titles already listed.
    db::Query achados;
    achados.setSql(sql);
    for (const QString& n : valores.names())
        if (db::Param* p = achados.params().find(n)) p->setValue(valores.find(n)->value());
    achados.open();
    int novos = 0;
    for (achados.first(); !achados.eof(); achados.next(), ++novos) InsereClausulaIn(0, achados.fieldByName("Chave").asFloat());
    Q_Titulo->close();
    Q_Titulo->setSql("SELECT * FROM (\n" + QString(kTitulosAbertos) +
                     "\n) X WHERE X.\"Chave\" IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)\n"
                     " AND X.\"Chave\" NOT IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 6)");
    // The filters were already applied when list 0 was filled, so both company conditions are
    // switched off here.
    Q_Titulo->paramByName("EMPRESA").setValue(0);
    Q_Titulo->paramByName("codigo_empresa_local").setValue(0);
    Q_Titulo->open();
    if (novos > 0 && !Q_Titulo->isEmpty()) {
        DBGrid1->clearSelectedRows();
        // recNo counts from 1 and selectRow from 0. The loop ends on the last title, so when only
        // one was found it is also the current one, which is what B_AdicionaClick uses for a
        // single selection.
        for (Q_Titulo->first(); !Q_Titulo->eof(); Q_Titulo->next()) DBGrid1->selectRow(Q_Titulo->recNo() - 1);
        B_AdicionaClick();
    }
}

void TF_Instrucao_Titulo::b_selecionaClick() { DBGrid1->selectAll(); }
