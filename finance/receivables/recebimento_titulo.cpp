/*
 * Lists open receivable titles by key, number, bar code, client, representative or due period, and
 * writes them off by the chosen type. AbreTitulos builds the list's SQL from a saved base text,
 * and its callers bind what is left and open it. b_baixarClick computes one line per title, puts
 * it in the table WORK_RECEBIMENTO and opens the dialog for the type over Q_Recebimento_Titulo.
 * The dialogs are reached through function members set in the constructor, so they can be
 * replaced. The type letter in v_tipo_baixa, set by Edit3Exit, decides both the grid's selection
 * mode and the dialog. In return mode (devolucao) the list is searched as soon as the window
 * shows.
 */
#include "finance/receivables/recebimento_titulo.h"

#include <QApplication>

#include "finance/receivables/recebimento_titulo_banco.h"
#include "finance/receivables/recebimento_titulo_banco_detalhe.h"
#include "finance/receivables/recebimento_titulo_cheque.h"
#include "finance/receivables/recebimento_titulo_conversao.h"
#include "finance/receivables/relatorio_nota_promissoria.h"
#include "framework/pesquisa_global.h"
#include "finance/receivables/titulo_receber_novo.h"
#include "framework/korva.h"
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
#include "platform/ui/window_registry.h"

// Set by the constructor to the newest window and cleared by the destructor of the window it still
// points to; null while no such window exists.
TF_Recebimento_Titulo* F_Recebimento_Titulo = nullptr;

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// The values are the item positions of ComboBox1, which criterio() returns unchanged. Reorder this
// list and the constructor's setItems together, or each criterion searches by another field.
enum Criterio { Chave = 0, NumeroTitulo = 1, Cliente = 2, Periodo = 3, CodigoBarras = 4, Representante = 5 };

// A company of 0 makes the DECODE compare the row's company with itself, so 0 lists every company
// the user may see; 3 lists company 3 alone. The text ends inside its WHERE clause, because
// AbreTitulos appends conditions that start with AND.
const char* const kTitulosAbertos =
    "SELECT V.*,\n"
    "       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MULTA,\n"
    "       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MORA,\n"
    "       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_ATUALIZADO\n"
    "FROM KORVA_FIN.V_TITULO_RECEBER_ABERTO V\n"
    "WHERE V.CODIGO_EMPRESA = decode(:EMPRESA, 0, V.CODIGO_EMPRESA, :EMPRESA)\n"
    "  AND V.CODIGO_EMPRESA_LOCAL = :LOCAL\n"
    "  AND KORVA.PERMISSAO_EMPRESA(V.CODIGO_EMPRESA) = 1";
// The return's open titles: the same columns and parameters, a local company of 0 matching every one.
QString titulosAbertosDevolucao() {
    // The replacement looks for the exact line of kTitulosAbertos, its leading spaces and line
    // break included. If that line is reworded there, nothing is replaced and a local company of 0
    // stops matching every title.
    return QString(kTitulosAbertos)
        .replace("  AND V.CODIGO_EMPRESA_LOCAL = :LOCAL\n", "  AND (:LOCAL = 0 OR V.CODIGO_EMPRESA_LOCAL = :LOCAL)\n");
}

// The account joins are outer joins, so a line whose accounts are null still appears. The final
// conditions hold for the rows InsereLinha writes, and they give b_baixarClick a WHERE clause to
// extend with AND. CONTA_CA1 to CONTA_CD2 are the account numbers; the table itself stores the
// account keys.
const char* const kTrabalho =
    "SELECT WORK_RECEBIMENTO.*, T.CODIGO_CLIENTE, T.CODIGO_EMPENHO, T.CODIGO_EMPRESA, T.CODIGO_INDICE, T.NUMERO_TITULO,\n"
    "       T.DATA_VENCIMENTO, T.DATA_DESCONTO, T.DESCONTO, T.VALOR, T.CODIGO_REPRESENTANTE, T.ID_ESPECIE_COBRANCA,\n"
    "       E.CODIGO_ESPECIE, CA1.CONTA CONTA_CA1, CA2.CONTA CONTA_CA2, CD1.CONTA CONTA_CD1, CD2.CONTA CONTA_CD2,\n"
    "       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO,\n"
    "       NVL(WORK_RECEBIMENTO.ACRESCIMO1 + WORK_RECEBIMENTO.ACRESCIMO2, 0) ACRESCIMOS, NVL(WORK_RECEBIMENTO.DESCONTO1 + WORK_RECEBIMENTO.DESCONTO2, 0) DESCONTOS\n"
    "  FROM WORK_RECEBIMENTO\n"
    "  JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER\n"
    "  LEFT JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
    "  LEFT JOIN KORVA_FIS.CONTA_CONTABIL CA1 ON CA1.CODIGO_CONTA_CONTABIL = WORK_RECEBIMENTO.CONTA_ACRESCIMO1\n"
    "  LEFT JOIN KORVA_FIS.CONTA_CONTABIL CA2 ON CA2.CODIGO_CONTA_CONTABIL = WORK_RECEBIMENTO.CONTA_ACRESCIMO2\n"
    "  LEFT JOIN KORVA_FIS.CONTA_CONTABIL CD1 ON CD1.CODIGO_CONTA_CONTABIL = WORK_RECEBIMENTO.CONTA_DESCONTO1\n"
    "  LEFT JOIN KORVA_FIS.CONTA_CONTABIL CD2 ON CD2.CODIGO_CONTA_CONTABIL = WORK_RECEBIMENTO.CONTA_DESCONTO2\n"
    " WHERE WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER > 0 AND WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO > 0 AND WORK_RECEBIMENTO.SEQUENCIAL_CHEQUE_PRE > 0";

// The OLD_ parameters carry the key as it was read, so the row is found even if its key columns
// were edited. Each DECODE drops the account when its amount is 0: with ACRESCIMO1 = 0 and account
// key 512, CONTA_ACRESCIMO1 is stored as null; with 3.35 it is stored as 512.
const char* const kGravaTrabalho =
    "UPDATE WORK_RECEBIMENTO SET SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO,\n"
    "  SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER,\n"
    "  CONTA_ACRESCIMO1 = DECODE(:ACRESCIMO1, 0, NULL, :CONTA_ACRESCIMO1), CODIGO_TIPO_BAIXA = :CODIGO_TIPO_BAIXA,\n"
    "  VALOR_BRUTO = :VALOR_BRUTO, VALOR_LIQUIDO = :VALOR_LIQUIDO, ACRESCIMO1 = :ACRESCIMO1, ACRESCIMO2 = :ACRESCIMO2,\n"
    "  DESCONTO1 = :DESCONTO1, DESCONTO2 = :DESCONTO2, DATA = TRUNC(:DATA),\n"
    "  CONTA_ACRESCIMO2 = DECODE(:ACRESCIMO2, 0, NULL, :CONTA_ACRESCIMO2),\n"
    "  CONTA_DESCONTO1 = DECODE(:DESCONTO1, 0, NULL, :CONTA_DESCONTO1),\n"
    "  CONTA_DESCONTO2 = DECODE(:DESCONTO2, 0, NULL, :CONTA_DESCONTO2), OBSERVACAO = :OBSERVACAO\n"
    " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO\n"
    "   AND SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE\n"
    "   AND SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER";

const char* const kApagaTrabalho =
    "DELETE FROM WORK_RECEBIMENTO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO\n"
    "   AND SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE\n"
    "   AND SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER";

// A missing column and a null both read as 0, so a misspelt column name raises no error here and
// simply counts as zero in the calculation. The const_cast is there to call findField on a const
// query; the query is only read.
double num(const db::Query& q, const char* campo) {
    const db::Field* f = const_cast<db::Query&>(q).findField(campo);
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

}  // namespace

// Builds the controls, the queries and the event links. The order matters in one place: the base
// SQL texts are copied to the sql_anterior members after the queries have received them and before
// a condition is appended, since every later search starts again from those copies.
TF_Recebimento_Titulo::TF_Recebimento_Titulo(QWidget* owner) : TF_Single_Form(owner, "F_Recebimento_Titulo") {
    setCaption(QString::fromUtf8("Liquidação de Títulos"));
    // The open titles' grid shows its values up to the updated one without scrolling.
    resize(1000, 600);
    F_Recebimento_Titulo = this;
    Q_Empresa = new db::Query();
    // The added row with key 0 is the "all companies" choice, which the DECODE in kTitulosAbertos
    // reads as no filter by company. The permission function limits the other rows to companies
    // this user may see.
    Q_Empresa->setSql(
        "SELECT 0 AS CODIGO_EMPRESA, '(0) <Todas> ' AS RAZAO_SOCIAL FROM DUAL\n"
        "UNION ALL\n"
        "SELECT E.CODIGO_EMPRESA, '(' || TO_CHAR(E.CODIGO_EMPRESA, 'fm00') || ') ' || E.RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA E\n"
        " WHERE KORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
        "ORDER BY 2");
    DS_Empresa = new db::DataSource(Q_Empresa);
    Q_Local = new db::Query();
    // Unlike the company list this one has no row 0, because outside return mode the local company
    // is compared by plain equality and has to be a real one.
    Q_Local->setSql(
        "SELECT E.CODIGO_EMPRESA, '(' || TO_CHAR(E.CODIGO_EMPRESA, 'fm00') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL\n"
        "  FROM KORVA_FIS.EMPRESA E WHERE KORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 ORDER BY 2");
    DS_Local = new db::DataSource(Q_Local);

    // Each caption stands apart from the box before it.
    corpo->setSpacing(6);
    QHBoxLayout* l = ui::addRow(corpo);
    DBLookupComboBox1 = ui::labelled(l, "&Local", new ui::DBLookupComboBox(this, "DBLookupComboBox1"), 1);
    DBLookupComboBox1->setListSource(DS_Local, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    DBLookupComboBox3 = ui::labelled(l, "&Empresa", new ui::DBLookupComboBox(this, "DBLookupComboBox3"), 1);
    DBLookupComboBox3->setListSource(DS_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    DataBase = ui::labelled(l, "Da&ta Base", new ui::DateEdit(this, "DataBase"));
    l = ui::addRow(corpo);
    ComboBox1 = ui::labelled(l, QString::fromUtf8("&Critério"), new ui::ComboBox(this, "ComboBox1"));
    ComboBox1->setItems({"Chave", QString::fromUtf8("Número Título"), "Cliente", QString::fromUtf8("Período"),
                         QString::fromUtf8("Código Barras"), "Representante"});
    // Three entry fields share this row: Edit1 takes the title's key, Edit4 its number or bar
    // code, and Edit2 the code of a client or representative. ComboBox1Change shows the one that
    // fits the criterion.
    Edit1 = new ui::Edit(this, "Edit1");
    Edit1->setToolTip(QString::fromUtf8("Tecle insert para inserir um título"));
    l->addWidget(Edit1);
    Edit4 = new ui::Edit(this, "Edit4");
    l->addWidget(Edit4);
    Edit2 = new ui::Edit(this, "Edit2");
    Edit2->setToolTip(QString::fromUtf8("Tecle insert para inserir um título"));
    l->addWidget(Edit2);
    b_cliente = new ui::SpeedButton(this, "b_cliente", "...");
    l->addWidget(b_cliente);
    Label2 = new ui::Label(this, "Label2");
    l->addWidget(Label2, 1);
    Label_Mes = new ui::Label(this, "Label_Mes", QString::fromUtf8("Mês &Vencimento"));
    l->addWidget(Label_Mes);
    Edit_Mes = new ui::Edit(this, "Edit_Mes");
    Label_Mes->setBuddy(Edit_Mes);  // its letter goes to the month, and the caption shows no "&"
    l->addWidget(Edit_Mes);
    DateEdit1 = new ui::DateEdit(this, "DateEdit1");
    l->addWidget(DateEdit1);
    DateEdit2 = new ui::DateEdit(this, "DateEdit2");
    l->addWidget(DateEdit2);
    b_executa = new ui::SpeedButton(this, "b_executa", "Executa");
    l->addWidget(b_executa);
    l = ui::addRow(corpo);
    Edit3 = ui::labelled(l, "T&ipo Baixa", new ui::Edit(this, "Edit3"));
    b_tipobaixa = new ui::SpeedButton(this, "b_tipobaixa", "...");
    l->addWidget(b_tipobaixa);
    Label4 = new ui::Label(this, "Label4");
    l->addWidget(Label4, 1);
    b_baixar = new ui::SpeedButton(this, "b_baixar", "&Baixar");
    l->addWidget(b_baixar);
    b_detalhes = new ui::SpeedButton(this, "b_detalhes", "&Detalhes");
    l->addWidget(b_detalhes);

    PageControl1 = new ui::PageControl(this, "PageControl1");
    TabPendentes = PageControl1->addPage("TabPendentes", QString::fromUtf8("Títulos Pendentes"));
    TabLiquidados = PageControl1->addPage("TabLiquidados", QString::fromUtf8("Títulos Liquidados"));
    corpo->addWidget(PageControl1, 1);

    Q_Titulo_Aberto = new db::Query();
    Q_Titulo_Aberto->objectName = "Q_Titulo_Aberto";
    Q_Titulo_Aberto->setSql(kTitulosAbertos);
    DS_Titulo_Aberto = new db::DataSource(Q_Titulo_Aberto);
    DBGrid3 = new ui::DBGrid(TabPendentes, "DBGrid3");
    DBGrid3->setDataSource(DS_Titulo_Aberto);
    DBGrid3->setReadOnly(true);
    auto* pendentes = new QVBoxLayout(TabPendentes);
    pendentes->addWidget(DBGrid3);
    DBGrid3->addColumn("CODIGO_EMPRESA", "Empresa");
    DBGrid3->addColumn("SEQUENCIAL_TITULO_RECEBER", "Chave");
    DBGrid3->addColumn("CODIGO_ESPECIE", QString::fromUtf8("Espécie"));
    DBGrid3->addColumn("NUMERO_TITULO", QString::fromUtf8("Título"), 90);
    DBGrid3->addColumn("DESCRICAO", "Favorecido", 200);
    DBGrid3->addColumn("DATA_VENCIMENTO", "Vencimento", 90);
    DBGrid3->addColumn("VALOR", "Valor", 90);
    // addColumn returns the new column's position, which column() takes to reach it for its
    // colour.
    DBGrid3->column(DBGrid3->addColumn("VALOR_ABERTO", "Valor Aberto", 90)).color = QColor(0xF0, 0xFB, 0xFF);
    DBGrid3->column(DBGrid3->addColumn("VALOR_ATUALIZADO", "Valor Atualizado", 120)).color = QColor(0xFA, 0xF8, 0xC0);
    MontaLiquidados();

    Q_Recebimento_Titulo = new db::Query();
    Q_Recebimento_Titulo->objectName = "Q_Recebimento_Titulo";
    Q_Recebimento_Titulo->setSql(kTrabalho);
    // Edits stay in memory until applyUpdates, which runs the statements of
    // Upd_Recebimento_Titulo. The query joins several tables, so those statements name the one
    // table and the columns that are to be written.
    Q_Recebimento_Titulo->cachedUpdates = true;
    Upd_Recebimento_Titulo = new db::UpdateSql();
    Upd_Recebimento_Titulo->modifySQL.setText(kGravaTrabalho);
    Upd_Recebimento_Titulo->deleteSQL.setText(kApagaTrabalho);
    Q_Recebimento_Titulo->updateObject = Upd_Recebimento_Titulo;
    // The formats are set again at each opening because b_baixarClick changes the SQL and reopens
    // the query. findField lets a column that the current text lacks be passed over.
    Q_Recebimento_Titulo->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR", "VALOR_ABERTO", "VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2",
                              "DESCONTO1", "DESCONTO2", "ACRESCIMOS", "DESCONTOS"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat("##,###,##0.00");
    };
    DS_Recebimento_Titulo = new db::DataSource(Q_Recebimento_Titulo);
    Q_Cheque_Pre = new db::Query();
    // Shows only cheques whose key is above ultima_sequence. b_baixarClick takes a new number from
    // the cheque sequence just before opening this query: if it gets 500, cheques entered
    // afterwards with 501 and up appear, and older ones of the same day do not.
    Q_Cheque_Pre->setSql("SELECT * FROM KORVA_FIN.V_CHEQUE_PRE\nWHERE TRUNC(DATA) = :DATA\n"
                         "  AND SEQUENCIAL_CHEQUE_PRE > :ultima_sequence");
    Q_Movimento = new db::Query();
    Q_Movimento->setSql("select * from korva_fin.movimento_bancario\n"
                        "where sequencial_movimento_bancario = :sequencial_movimento_bancario");
    MontaChequePre();
    // These copies are the clean texts that AbreTitulos and b_baixarClick go back to. Taken any
    // later, they could already hold the condition of one search and carry it into all the next
    // ones.
    sql_anterior_titulo = Q_Titulo_Aberto->sql().text();
    sql_anterior_cheque = Q_Cheque_Pre->sql().text();
    sql_anterior = Q_Recebimento_Titulo->sql().text();

    ComboBox1->onChange = [this](QObject*) { ComboBox1Change(); };
    // Leaving the field adds its title to the list, just as the Insert key does. InsereTitulo
    // returns quietly on an empty field, so passing through without typing shows no message.
    Edit1->onExit = [this](QObject*) { InsereTitulo(Edit1); };
    Edit4->onExit = [this](QObject*) { InsereTitulo(Edit4); };
    Edit2->onExit = [this](QObject*) { Edit2Exit(); };
    // The month is the last field of a search by client or representative, so leaving it runs the
    // search without a click on the button.
    Edit_Mes->onExit = [this](QObject*) { b_executaClick(); };
    b_executa->onClick = [this](QObject*) { b_executaClick(); };
    DataBase->onEnter = [this](QObject*) { DataBaseEnter(); };
    DataBase->onExit = [this](QObject*) { DataBaseExit(); };
    Edit3->onExit = [this](QObject*) { Edit3Exit(); };
    b_baixar->onClick = [this](QObject*) { b_baixarClick(); };
    b_detalhes->onClick = [this](QObject*) { b_detalhesClick(); };
    DBGrid3->onDblClick = [this](QObject*) {
        if (b_detalhes->isEnabled()) b_detalhesClick();
    };
    auto* topo = new ui::PopupMenu(this, "PopupMenu_Topo");
    topo->addItem("ExecutaConsulta1", "Executa Consulta", ui::textToShortCut("F9"))->onClick = [this](QObject*) {
        // The shortcut stays attached under every criterion, so it has to check the button: under
        // key, number and bar code the button is hidden, titles are added one at a time and F9
        // does nothing.
        if (!b_executa->isHidden()) b_executaClick();
    };
    for (QWidget* c : std::initializer_list<QWidget*>{ComboBox1, Edit2, Edit_Mes, DateEdit1, DateEdit2, DataBase})
        ui::setPopupMenu(c, topo);
    // Each field gets its own menu, so that Insert passes the field it was pressed in. The handler
    // copies the pointer, since the loop variable is gone by the time the key is pressed.
    for (ui::Edit* campo : {Edit1, Edit4}) {
        auto* m = new ui::PopupMenu(this, QString("PopupMenu_") + campo->objectName());
        m->addItem(QString("InsereTitulos_") + campo->objectName(), QString::fromUtf8("Insere Títulos"),
                   ui::textToShortCut("Insert"))
            ->onClick = [this, campo](QObject*) { InsereTitulo(campo); };
        ui::setPopupMenu(campo, m);
    }
    // Leaving the local company sets the company to it, unless the user is going to one of the date fields.
    DBLookupComboBox1->onExit = [this](QObject*) {
        QWidget* destino = QApplication::focusWidget();
        for (QWidget* data : std::initializer_list<QWidget*>{DataBase, DateEdit1, DateEdit2, MovrenDateTimeEdit1,
                                                              MovrenDateTimeEdit2})
            if (destino == data) return;
        // This replaces whatever company was chosen before, the 0 for all companies included.
        DBLookupComboBox3->setKeyValue(DBLookupComboBox1->keyValue());
    };

    // Edits the current line of Q_Recebimento_Titulo in the detail form and answers true when the
    // form ends with Tag 1. On true b_baixarClick applies the edits and records the receipt; on
    // false it writes no receipt.
    detalheRecebimento = [](TF_Recebimento_Titulo& w) {
        TF_Recebimento_Titulo_Banco_Detalhe d(&w);
        d.MovrenDBDateTimeEdit1->setEnabled(true);
        d.MovrenDBDateTimeEdit1->setColor(Qt::white);
        d.AlteraRegistro(*w.Q_Recebimento_Titulo);
        return d.Tag == 1;
    };
    // The ledger-account keys of a work row follow the account numbers the user sees.
    Q_Recebimento_Titulo->beforePost = [this](db::Query& q) {
        const struct {
            const char* numero;
            const char* chave;
        } contas[] = {{"CONTA_CA1", "CONTA_ACRESCIMO1"}, {"CONTA_CA2", "CONTA_ACRESCIMO2"},
                      {"CONTA_CD1", "CONTA_DESCONTO1"}, {"CONTA_CD2", "CONTA_DESCONTO2"}};
        // Translates each account number back to its key before the line is posted, because the
        // table stores keys. The search uses empresaParametros, which b_baixarClick must set
        // before the line can be edited. An empty or zero number gives a null key and so removes
        // the account.
        for (const auto& c : contas) q.fieldByName(c.chave).setValue(ChaveConta(q.fieldByName(c.numero).value(), empresaParametros));
    };
    // Prepares the bank form for the lines just put in the work table: base date, total, document
    // number and the company's usual history. b_baixarClick does not look at the answer of this
    // function or of the cheque and conversion ones, as it reloads the list in either case.
    bancoRecebimento = [](TF_Recebimento_Titulo& w) {
        TF_Recebimento_Titulo_Banco b(&w);
        b.DateEdit1->setDate(w.DataBase->date());
        db::Query& q = *w.Q_Recebimento_Titulo;
        b.mostraTotal();
        // With a single title the form shows that title's number; with two or more no single
        // number fits, so it shows "DIVERSOS".
        b.Edit7->setText(q.recordCount() < 2 ? q.fieldByName("NUMERO_TITULO").asString() : QString("DIVERSOS"));
        q.first();
        // Finds the receipt history set for the company being settled. The join needs a matching
        // history, so a company without one yields no row and the form keeps its own starting
        // values.
        auto h = std::make_unique<db::Query>();
        h->setSql("select empresa.codigo_historico_recebimento CODIGO_HISTORICO, indice.codigo_indice, indice.descricao  "
                  "from korva_fin.indice indice, korva_fis.empresa empresa\n where (indice.codigo_indice = empresa.codigo_indice)\n"
                  "   and empresa.codigo_empresa = :codigo_empresa");
        h->paramByName("codigo_empresa").setValue(w.empresaParametros);
        h->open();
        if (!h->isEmpty()) {
            b.Edit5->setText(h->fieldByName("CODIGO_HISTORICO").asString());
            ui::guard(b.Edit5, [&] { b.HistoricoExit(false); });
            b.Label14->setCaption(h->fieldByName("descricao").asString());
        }
        b.operacao = "N";
        b.showModal();
        return b.gravado;
    };
    chequeRecebimento = [](TF_Recebimento_Titulo& w) {
        TF_Recebimento_Titulo_Cheque c(&w);
        c.operacao_cheque = "N";
        c.showModal();
        return c.confirmado;
    };
    conversaoRecebimento = [](TF_Recebimento_Titulo& w) {
        TF_Recebimento_Titulo_Conversao c(&w);
        // Closed and opened again so that the form starts from freshly read target titles.
        c.Q_Titulo_Destino->close();
        c.Q_Titulo_Destino->open();
        c.showModal();
        return c.confirmado;
    };
    imprimeNotasPromissorias = [](QWidget* dono) { TF_RRelatorioNotaPromissoria::Visualiza(dono); };
    b_tipobaixa->onClick = [this](QObject*) { b_tipobaixaClick(); };
    b_cliente->onClick = [this](QObject*) { b_clienteClick(); };
    Edit3->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) b_tipobaixaClick();
    };
    Edit2->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_cliente->isEnabled()) b_clienteClick();
    };
    finishCreate();
}

// Data sources are deleted before the queries they point to, and a query before its update object,
// so nothing deleted later still refers to something already gone. The global pointer is cleared
// only if it is still this window, since a window created afterwards may have taken it over.
TF_Recebimento_Titulo::~TF_Recebimento_Titulo() {
    runDestroy();
    if (F_Recebimento_Titulo == this) F_Recebimento_Titulo = nullptr;
    delete DS_Recebimento_Titulo;
    delete Q_Recebimento_Titulo;
    delete Upd_Recebimento_Titulo;
    delete DS_Cheque_Pre;
    delete Q_Cheque_Pre;
    delete Upd_Cheque_Pre;
    delete Q_Movimento;
    for (db::DataSource* ds : {DSQ_Baixa, DS_Tipo_Baixa, DS_Recebimento_Fatura, DS_Recebimento,
                               DS_Recebimento_Titulo_Cheque, DS_Recebimento_Conversao})
        delete ds;
    for (db::Query* q : {Q_Baixa, Q_Tipo_Baixa, Q_Recebimento_Fatura, Q_Recebimento, Q_Recebimento_Titulo_Cheque,
                         Q_Recebimento_Conversao})
        delete q;
    delete DS_Titulo_Aberto;
    delete Q_Titulo_Aberto;
    delete DS_Local;
    delete Q_Local;
    delete DS_Empresa;
    delete Q_Empresa;
}

int TF_Recebimento_Titulo::criterio() const { return ComboBox1->itemIndex(); }

// The local company of the look-ups: the current open title's in return mode, the chosen one otherwise.
int TF_Recebimento_Titulo::empresaLocal() const {
    // In return mode an empty or closed list gives 0, which the return's query takes as no filter
    // by local company.
    if (devolucao) return Q_Titulo_Aberto->active() && !Q_Titulo_Aberto->isEmpty()
                              ? int(num(*Q_Titulo_Aberto, "CODIGO_EMPRESA_LOCAL"))
                              : 0;
    return DBLookupComboBox1->keyValue().toInt();
}

// In return mode the defaults are skipped and the search runs at once with what the controls
// already hold, so whoever opens the window must set the local company, base date and period
// first. Otherwise the window starts on the current company, all companies and today's date on the
// database server.
void TF_Recebimento_Titulo::FormShow() {
    TF_Single_Form::FormShow();
    PageControl1->setActivePage(TabPendentes);
    if (!Q_Empresa->active()) Q_Empresa->open();
    if (devolucao) {
        b_executaClick();
    } else {
        Q_Local->open();
        DBLookupComboBox1->setKeyValue(EmpresaAtual());
        DBLookupComboBox3->setKeyValue(0);
        DataBase->setDate(db::serverToday());
        ComboBox1->setItemIndex(Chave);
        // This is the same set of visible fields that ComboBox1Change produces for the key
        // criterion. A field added to one of the two places has to be added to the other.
        for (QWidget* w : std::initializer_list<QWidget*>{DateEdit1, DateEdit2, b_executa, Label2, Edit2, Edit_Mes,
                                                          Label_Mes, Edit4, b_cliente})
            w->setVisible(false);
        Edit1->setVisible(true);
        b_detalhes->setEnabled(false);
        b_baixar->setEnabled(false);
    }
    // Looks up the right of the logged-in database user to cancel a settlement. A user with no
    // employee row, or with a null there, gets 0.
    const QVariant p =
        conexao().scalar("select cancelar_liquidacao from korva_rh.funcionario \n where username = user ");
    permite_cancelar = p.isValid() && !p.isNull() ? p.toInt() : 0;
    B_Imprime->setVisible(false);
    if (!devolucao) DataBase->setFocus();
}

// A new criterion starts from nothing: the keys collected by InsereTitulo are dropped and the list
// is closed, so titles picked under the earlier criterion cannot end up in the new list. With the
// list closed there is no title to detail, hence the disabled button.
void TF_Recebimento_Titulo::ComboBox1Change() {
    clausula_in_titulo.clear();
    Q_Titulo_Aberto->close();
    b_detalhes->setEnabled(false);
    const int c = criterio();
    // Client and representative share the code field, the search button, the name label and the
    // month; only the column searched differs.
    const bool porCodigo = c == Cliente || c == Representante;
    DateEdit1->setVisible(c == Periodo);
    DateEdit2->setVisible(c == Periodo);
    b_executa->setVisible(porCodigo || c == Periodo);
    Edit1->setVisible(c == Chave);
    Edit4->setVisible(c == NumeroTitulo || c == CodigoBarras);
    for (QWidget* w : std::initializer_list<QWidget*>{Edit2, b_cliente, Label2, Edit_Mes, Label_Mes})
        w->setVisible(porCodigo);
    if (c == Chave) Edit1->clear();
    if (c == NumeroTitulo || c == CodigoBarras) Edit4->clear();
    if (porCodigo) {
        Edit2->clear();
        Label2->setCaption({});
    }
    if (c == Periodo) {
        DateEdit1->clear();
        DateEdit2->clear();
    }
}

// Prepares the list but does not open it. The caller still has to set the parameters its own
// condition brings, such as INICIAL and FINAL, and then open the query. The condition must begin
// with AND, as it is added at the end of a WHERE clause.
void TF_Recebimento_Titulo::AbreTitulos(const QString& condicao) {
    Q_Titulo_Aberto->close();
    // Starting again from the base text each time keeps the conditions of two searches from adding
    // up.
    Q_Titulo_Aberto->setSql(devolucao ? titulosAbertosDevolucao() : sql_anterior_titulo);
    if (!condicao.isEmpty()) Q_Titulo_Aberto->sql().add(condicao);
    Q_Titulo_Aberto->paramByName("EMPRESA").setValue(DBLookupComboBox3->keyValue().toInt());
    Q_Titulo_Aberto->paramByName("LOCAL").setValue(devolucao ? DBLookupComboBox1->keyValue().toInt()
                                                             : DBLookupComboBox1->keyValue().toInt());
    Q_Titulo_Aberto->paramByName("DATA_BASE").setValue(QDateTime(DataBase->date(), QTime(0, 0)));
}

void TF_Recebimento_Titulo::AposAbrir() {
    for (const char* f : {"VALOR", "VALOR_RECEBIDO", "VALOR_ABERTO", "VALOR_ATUALIZADO"})
        if (db::Field* c = Q_Titulo_Aberto->findField(f)) c->setDisplayFormat("##,###,##0.00");
    // b_executaClick also comes here with the list closed, when the code typed is 0; the button
    // then ends up disabled.
    b_detalhes->setEnabled(Q_Titulo_Aberto->active() && !Q_Titulo_Aberto->isEmpty());
}

// Finds the one title typed in the field, adds its key to clausula_in_titulo and reopens the list
// with all keys collected so far. After entering titles 120 and 345 the condition reads IN
// (120,345). A title that is not found shows a message, returns the focus to the field and aborts,
// leaving the list as it was.
void TF_Recebimento_Titulo::InsereTitulo(ui::Edit* campo) {
    const int c = criterio();
    const QString texto = campo->text().trimmed();
    // A key that is not a number converts to 0 and is ignored like an empty field. Numbers and bar
    // codes are text, so for them only an empty field is ignored.
    if (campo == Edit1 ? texto.toLongLong() == 0 : texto.isEmpty()) return;
    if (campo == Edit4 && c != NumeroTitulo && c != CodigoBarras) return;
    QString sql = "select sequencial_titulo_receber from korva_fin.titulo_receber\n";
    QVariant valor;
    QString mensagem;
    if (campo == Edit1) {
        sql += " where sequencial_titulo_receber = :valor\n   and data_baixa           is null \n";
        valor = texto.toLongLong();
        mensagem = QString::fromUtf8("Título receber inexistente nesta empresa ou já liquidado !");
    } else if (c == NumeroTitulo) {
        sql += " where numero_titulo        = :valor\n   and data_baixa           is null \n";
        valor = texto;
        mensagem = QString::fromUtf8("Título receber inexistente nesta empresa ou já liquidado!");
    } else {
        // The bar code search does not test the settlement date, which is why its message leaves
        // out "já liquidado". Whether such a title then shows depends on the open titles' view.
        sql += " where numero_titulo_banco  = :valor\n";
        valor = texto;
        mensagem = QString::fromUtf8("Título receber inexistente nesta empresa!");
    }
    sql += "   and codigo_empresa = decode(:codigo_empresa, 0, codigo_empresa, :codigo_empresa)\n"
           "   and codigo_empresa_local = :local";
    // A company of 0 accepts a title of any company, but the local company must match exactly.
    const QVariant chave = conexao().scalar(
        sql, {{"valor", valor}, {"codigo_empresa", DBLookupComboBox3->keyValue().toInt()}, {"local", empresaLocal()}});
    if (!chave.isValid() || chave.isNull()) {
        ui::showMessage(mensagem, ui::MessageKind::Error);
        campo->setFocus();
        throw ui::Abort();
    }
    if (!clausula_in_titulo.isEmpty()) clausula_in_titulo += ",";
    // The key is converted to a number first because it is joined into the SQL text and not passed
    // as a parameter. Entering the same title twice repeats its key, which does not change what IN
    // selects.
    clausula_in_titulo += QString::number(chave.toLongLong());
    AbreTitulos("AND SEQUENCIAL_TITULO_RECEBER IN (" + clausula_in_titulo + ")");
    Q_Titulo_Aberto->open();
    AposAbrir();
    // Clearing the field and keeping the focus makes it ready for the next title. It also means
    // that leaving the field now finds it empty and does nothing.
    campo->clear();
    campo->setFocus();
}

// Shows the name that belongs to the code, so the user can check it before searching. When the
// look-up brings no value the label becomes empty.
void TF_Recebimento_Titulo::Edit2Exit() {
    const bool cliente = criterio() == Cliente;
    Label2->setCaption(BuscaValor(cliente ? "KORVA_FIN.CLIENTE" : "KORVA_FIN.REPRESENTANTE", "RAZAO_SOCIAL",
                                  cliente ? "CODIGO_CLIENTE" : "CODIGO_REPRESENTANTE", {}, Edit2->text().trimmed())
                           .toString());
}

// Runs the search for a client, a representative or a due period. Any criterion but the first two
// is taken as a period; the button and F9 reach that branch under the period criterion alone,
// while FormShow calls it in return mode whatever the criterion is.
void TF_Recebimento_Titulo::b_executaClick() {
    const int c = criterio();
    if (c != Cliente && c != Representante) {
        AbreTitulos(" AND (DATA_VENCIMENTO BETWEEN :INICIAL AND :FINAL) ");
        // The list has already been closed by AbreTitulos, so a reversed period leaves it empty
        // instead of showing the former result. Equal dates pass and search that single day.
        if (DateEdit2->date() < DateEdit1->date()) {
            ui::showMessage(QString::fromUtf8("Data Inicial não pode ser maior que Data Final !"), ui::MessageKind::Error);
            DateEdit1->clear();
            DateEdit1->setFocus();
            return;
        }
        Q_Titulo_Aberto->paramByName("INICIAL").setValue(QDateTime(DateEdit1->date(), QTime(0, 0)));
        Q_Titulo_Aberto->paramByName("FINAL").setValue(QDateTime(DateEdit2->date(), QTime(0, 0)));
        Q_Titulo_Aberto->open();
    } else {
        // A code that is empty or not a number becomes 0; the list is then closed and stays
        // closed.
        const qint64 codigo = Edit2->text().trimmed().toLongLong();
        Q_Titulo_Aberto->close();
        if (codigo != 0) {
            AbreTitulos(QString(c == Cliente ? "AND CODIGO_CLIENTE = :codigo " : "AND CODIGO_REPRESENTANTE = :codigo ") +
                        "\nAND TO_CHAR(Data_Vencimento, 'MM') = DECODE( :MES, 0, TO_CHAR(Data_Vencimento, 'MM'), :MES ) ");
            Q_Titulo_Aberto->paramByName("codigo").setValue(codigo);
            // The month is padded to two digits because it is compared with TO_CHAR(..., 'MM'): 3
            // becomes "03", which equals the text for March of any year. An empty month becomes
            // "00", which the DECODE treats as 0 and so accepts every month.
            Q_Titulo_Aberto->paramByName("MES").setValue(
                QString("%1").arg(Edit_Mes->text().trimmed().toInt(), 2, 10, QChar('0')));
            Q_Titulo_Aberto->open();
        }
    }
    PageControl1->setActivePage(TabPendentes);
    AposAbrir();
}

void TF_Recebimento_Titulo::DataBaseEnter() { v_data_base = DataBase->date(); }

void TF_Recebimento_Titulo::DataBaseExit() {
    // v_data_base holds the date from when the field was entered, so merely passing through it
    // does not repeat the query.
    if (DataBase->date() == v_data_base) return;
    // Set here because Reativa_Sql, outside the period criterion, reopens the query with the
    // parameters it already has. Fines, interest and updated values all depend on this date.
    Q_Titulo_Aberto->paramByName("DATA_BASE").setValue(QDateTime(DataBase->date(), QTime(0, 0)));
    Reativa_Sql();
}

// Repeats the current search after a new base date or a write-off. Outside the period criterion
// the same text and parameters are used again, and a list that was closed stays closed. Under the
// period criterion the query is rebuilt from the two date fields and opened in any case.
void TF_Recebimento_Titulo::Reativa_Sql() {
    if (criterio() != Periodo) {
        if (Q_Titulo_Aberto->active()) {
            Q_Titulo_Aberto->close();
            Q_Titulo_Aberto->open();
        }
    } else {
        AbreTitulos(" AND (DATA_VENCIMENTO BETWEEN :INICIAL AND :FINAL) ");
        // AbreTitulos has just closed the list, so empresaLocal() has no current title to read and
        // gives 0: the return's query then takes titles of every local company.
        if (devolucao) Q_Titulo_Aberto->paramByName("LOCAL").setValue(empresaLocal());
        Q_Titulo_Aberto->paramByName("INICIAL").setValue(QDateTime(DateEdit1->date(), QTime(0, 0)));
        Q_Titulo_Aberto->paramByName("FINAL").setValue(QDateTime(DateEdit2->date(), QTime(0, 0)));
        Q_Titulo_Aberto->open();
    }
    // The detail button acts on the pending list, so it also stays off while the other page is in
    // front.
    b_detalhes->setEnabled(PageControl1->activePage() == TabPendentes && Q_Titulo_Aberto->active() &&
                           !Q_Titulo_Aberto->isEmpty());
}

// Checks the write-off type and keeps its letter in v_tipo_baixa, which b_baixarClick relies on.
// An empty or zero code just disables the write-off button and leaves the former letter in place;
// b_baixarClick refuses such a code before using the letter.
void TF_Recebimento_Titulo::Edit3Exit() {
    const int codigo = Edit3->text().trimmed().toInt();
    if (codigo == 0) {
        b_baixar->setEnabled(false);
        return;
    }
    // Only types meant for receivables and allowed to this user are found. Both look-ups use the
    // same condition, so the description shown and the letter kept come from the same type; a
    // refused type gives an empty letter and aborts below.
    const QString condicao = "RECEBER = 1 AND korva_fin.pkg_tipo_baixa.permissao_usuario(codigo_tipo_baixa) = 1";
    Label4->setCaption(BuscaValor("KORVA_FIN.TIPO_BAIXA", "DESCRICAO", "CODIGO_TIPO_BAIXA", condicao, codigo).toString());
    v_tipo_baixa = BuscaValor("KORVA_FIN.TIPO_BAIXA", "TIPO", "CODIGO_TIPO_BAIXA", condicao, codigo).toString();
    if (v_tipo_baixa.isEmpty()) {
        b_baixar->setEnabled(false);
        throw ui::Abort();
    }
    // Cancellation (N), cash (D) and payroll discount (F) settle one title at a time, so the grid
    // allows no multiple selection. Bank (B), pre-dated cheque (C) and conversion (V) can settle
    // several together.
    if (v_tipo_baixa == "N" || v_tipo_baixa == "D" || v_tipo_baixa == "F") {
        DBGrid3->setMultiSelect(false);
        b_baixar->setEnabled(true);
    } else if (v_tipo_baixa == "B" || v_tipo_baixa == "C" || v_tipo_baixa == "V") {
        DBGrid3->setMultiSelect(true);
        b_baixar->setEnabled(true);
    } else {
        ui::showMessage(QString::fromUtf8("Tipo de baixa inválida !\rSó serão permitidas os tipos de baixa 'Cheque "
                                          "Pré-Datado', 'Banco', 'Cancelamento', 'Desconto Folha', 'Conversão' e "
                                          "'A Vista'."),
                        ui::MessageKind::Information);
        b_baixar->setEnabled(false);
        Edit3->setFocus();
        throw ui::Abort();
    }
}

// Reads how the company books additions and discounts: four account numbers, and flags that say
// which amounts go into which of the two addition and two discount fields. A company without a
// parameter row cannot write off: the user is told and the action aborts. An account that is not
// set comes back null.
TF_Recebimento_Titulo::Parametros TF_Recebimento_Titulo::LeParametros(int empresa) const {
    auto q = std::make_unique<db::Query>();
    q->setSql(
        "SELECT A1.CONTA CA1, A2.CONTA CA2, D1.CONTA CD1, D2.CONTA CD2, P.REC_ACRESCIMO1_MULTA, P.REC_ACRESCIMO1_MORA,\n"
        "       P.REC_ACRESCIMO2_MULTA, P.REC_ACRESCIMO2_MORA, P.REC_DESCONTO1_DESCONTO_ATE, P.REC_DESCONTO1_ABATIMENTO,\n"
        "       P.REC_DESCONTO2_DESCONTO_ATE, P.REC_DESCONTO2_ABATIMENTO\n"
        "  FROM KORVA_FIN.PARAMETROS P\n"
        "  LEFT JOIN KORVA_FIS.CONTA_CONTABIL A1 ON A1.CODIGO_CONTA_CONTABIL = P.REC_ACRESCIMO1\n"
        "  LEFT JOIN KORVA_FIS.CONTA_CONTABIL A2 ON A2.CODIGO_CONTA_CONTABIL = P.REC_ACRESCIMO2\n"
        "  LEFT JOIN KORVA_FIS.CONTA_CONTABIL D1 ON D1.CODIGO_CONTA_CONTABIL = P.REC_DESCONTO1\n"
        "  LEFT JOIN KORVA_FIS.CONTA_CONTABIL D2 ON D2.CODIGO_CONTA_CONTABIL = P.REC_DESCONTO2\n"
        " WHERE P.CODIGO_EMPRESA = :EMPRESA");
    q->paramByName("EMPRESA").setValue(empresa);
    q->open();
    if (q->isEmpty()) {
        ui::showMessage(QString::fromUtf8("Atenção! É preciso configurar a tabela de parâmetros financeiros!"),
                        ui::MessageKind::Warning);
        throw ui::Abort();
    }
    Parametros p;
    p.conta_ca1 = q->fieldByName("CA1").value();
    p.conta_ca2 = q->fieldByName("CA2").value();
    p.conta_cd1 = q->fieldByName("CD1").value();
    p.conta_cd2 = q->fieldByName("CD2").value();
    // A flag that is null counts as off, since num reads it as 0.
    const auto flag = [&](const char* f) { return num(*q, f) == 1; };
    p.acrescimo1_multa = flag("REC_ACRESCIMO1_MULTA");
    p.acrescimo1_mora = flag("REC_ACRESCIMO1_MORA");
    p.acrescimo2_multa = flag("REC_ACRESCIMO2_MULTA");
    p.acrescimo2_mora = flag("REC_ACRESCIMO2_MORA");
    p.desconto1_ate = flag("REC_DESCONTO1_DESCONTO_ATE");
    p.desconto1_abatimento = flag("REC_DESCONTO1_ABATIMENTO");
    p.desconto2_ate = flag("REC_DESCONTO2_DESCONTO_ATE");
    p.desconto2_abatimento = flag("REC_DESCONTO2_ABATIMENTO");
    return p;
}

// Ledger accounts of the company or of a company it is a branch of.
QString TF_Recebimento_Titulo::CondicaoEmpresaConta(int empresa) {
    // The company number fills both %1 places. For company 7 the condition accepts accounts of
    // company 7 and those of any company that has 7 registered as its branch.
    return QString(
               "(    (codigo_empresa = %1)\n"
               "  OR (codigo_empresa IN (SELECT e.codigo_empresa\n"
               "                           FROM korva_fis.filial e\n"
               "                          WHERE e.codigo_empresa_filial = %1))\n"
               ")")
        .arg(empresa);
}

// The ledger account of the company, or of a company it is a branch of, whose number the user sees.
QVariant TF_Recebimento_Titulo::ChaveConta(const QVariant& numero, int empresa) const {
    // A null or zero number means that no account was chosen, so it gives an empty key without a
    // search. A number unknown to the company gives an empty key as well, and no message.
    if (!numero.isValid() || numero.isNull() || numero.toDouble() == 0) return {};
    const QString condicao = CondicaoEmpresaConta(empresa);
    const QVariant k = BuscaValor("KORVA_FIS.Conta_Contabil", "Codigo_Conta_Contabil", "Conta", condicao, numero);
    return k.isValid() && !k.isNull() ? k : QVariant();
}

// The work table keeps two decimals: a computed amount is rounded to cents, half away from zero.
TF_Recebimento_Titulo::Linha TF_Recebimento_Titulo::CalculaLinha(const Parametros& p) const {
    // Works on the current row of the open titles, so the caller has to place the cursor on the
    // right title first.
    const db::Query& t = *Q_Titulo_Aberto;
    Linha l;
    // The net value is the updated value from the database, not a sum made here from the parts
    // below; the gross value is what is still open.
    l.valor_liquido = db::oracleRound(num(t, "VALOR_ATUALIZADO"), 2);
    l.valor_bruto = db::oracleRound(num(t, "VALOR_ABERTO"), 2);
    // Fine and interest count only for an overdue title, each going to the field whose flag is on.
    // With a fine of 2.00 and interest of 1.35 both directed to the first field, acrescimo1 is
    // 3.35 and acrescimo2 stays 0.
    if (num(t, "DIAS_ATRASO") > 0) {
        if (p.acrescimo1_multa) l.acrescimo1 += num(t, "VALOR_MULTA");
        if (p.acrescimo1_mora) l.acrescimo1 += num(t, "VALOR_MORA");
        if (p.acrescimo2_multa) l.acrescimo2 += num(t, "VALOR_MULTA");
        if (p.acrescimo2_mora) l.acrescimo2 += num(t, "VALOR_MORA");
    }
    const db::Field* dd = const_cast<db::Query&>(t).findField("DATA_DESCONTO");
    // The discount is still given on the limit day itself and lost the day after; a title without
    // a limit date gets none. DESCONTO is a percentage of the open value: 2.5 on 1,000.00 gives
    // 25.00.
    if (dd && !dd->isNull() && DataBase->date() <= dd->asDateTime().date()) {
        const double d = l.valor_bruto * num(t, "DESCONTO") / 100;
        if (p.desconto1_ate) l.desconto1 += d;
        if (p.desconto2_ate) l.desconto2 += d;
    }
    // The rebate does not depend on a date, so it is added even when the discount period is over.
    if (p.desconto1_abatimento) l.desconto1 += num(t, "ABATIMENTO");
    if (p.desconto2_abatimento) l.desconto2 += num(t, "ABATIMENTO");
    // Rounding comes after the parts are added, so it happens once per field: 1.234 plus 2.333
    // gives 3.567 and is kept as 3.57, where rounding each part first would give 3.56.
    l.acrescimo1 = db::oracleRound(l.acrescimo1, 2);
    l.acrescimo2 = db::oracleRound(l.acrescimo2, 2);
    l.desconto1 = db::oracleRound(l.desconto1, 2);
    l.desconto2 = db::oracleRound(l.desconto2, 2);
    // Must be the same choice of company as in b_baixarClick, which reads the parameters for it:
    // the title's own local company in a return, the one chosen in the window otherwise.
    const int empresa = devolucao ? int(num(t, "CODIGO_EMPRESA_LOCAL")) : DBLookupComboBox1->keyValue().toInt();
    l.conta_acrescimo1 = ChaveConta(p.conta_ca1, empresa);
    l.conta_acrescimo2 = ChaveConta(p.conta_ca2, empresa);
    l.conta_desconto1 = ChaveConta(p.conta_cd1, empresa);
    l.conta_desconto2 = ChaveConta(p.conta_cd2, empresa);
    return l;
}

// Writes one line to the work table. The two leading keys are the fixed value 1, which the filter
// of kTrabalho and the condition added in b_baixarClick both expect. An account is stored only
// beside an amount other than 0, and the date is the base date without a time.
void TF_Recebimento_Titulo::InsereLinha(const Linha& l, const QVariant& titulo, int tipo) {
    conexao().execute(
        "INSERT INTO WORK_RECEBIMENTO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_TITULO_RECEBER,\n"
        "  CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1,\n"
        "  DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO)\n"
        " VALUES (1, 1, :T, DECODE(:A1, 0, NULL, :CA1), :TIPO, :BRUTO, :LIQUIDO, :A1, :A2, :D1, :D2, TRUNC(:DATA),\n"
        "  DECODE(:A2, 0, NULL, :CA2), DECODE(:D1, 0, NULL, :CD1), DECODE(:D2, 0, NULL, :CD2), NULL)",
        {{"T", titulo},
         {"A1", l.acrescimo1},
         {"CA1", l.conta_acrescimo1},
         {"TIPO", tipo},
         {"BRUTO", l.valor_bruto},
         {"LIQUIDO", l.valor_liquido},
         {"A2", l.acrescimo2},
         {"D1", l.desconto1},
         {"D2", l.desconto2},
         {"DATA", QDateTime(DataBase->date(), QTime(0, 0))},
         {"CA2", l.conta_acrescimo2},
         {"CD1", l.conta_desconto1},
         {"CD2", l.conta_desconto2}});
}

// Checks the type, checks that each title accepts it, fills the work table and opens the dialog
// for the type. Types N, D and F take the current title through the detail form; the others take
// the selected rows. The list is read again at the end, unless a check aborts first.
void TF_Recebimento_Titulo::b_baixarClick() {
    const int tipo = Edit3->text().trimmed().toInt();
    if (tipo == 0) {
        ui::showMessage(QString::fromUtf8("Tipo de baixa inválida !"), ui::MessageKind::Information);
        b_baixar->setEnabled(false);
        Edit3->setFocus();
        throw ui::Abort();
    }
    // Run again because the button can be used while the type field still holds a code that has
    // not been checked. It refreshes v_tipo_baixa and aborts on a type this user may not use.
    Edit3Exit();
    if (!Q_Titulo_Aberto->active() || Q_Titulo_Aberto->isEmpty()) return;
    // Lines left from an earlier write-off must go first: the count of clients for a conversion
    // reads the whole table, so an old line could make it refuse a valid choice.
    conexao().execute("delete from work_recebimento");
    db::Query& t = *Q_Titulo_Aberto;
    // The loop below moves the cursor through the selected rows. The position is restored after
    // the check, because the single-title types and an empty selection use the current title.
    const db::Bookmark atual = t.bookmark();
    // The species check covers every title this write-off takes: the current one for the kinds of one title
    // (their grid selects no rows), and for the others the selected rows, plus the current title when none is
    // selected or when it was picked by key, number or bar code (it is written off below).
    const int c = criterio();
    const bool direta = v_tipo_baixa == "D" || v_tipo_baixa == "F" || v_tipo_baixa == "N";
    LimpaClausulaIn(1);
    const QList<db::Bookmark> selecionados = direta ? QList<db::Bookmark>{} : DBGrid3->selectedRows();
    // The current title can be entered here and again by the loop below; the query's IN and
    // DISTINCT still report it once.
    if (direta || selecionados.isEmpty() || c == Chave || c == NumeroTitulo || c == CodigoBarras)
        InsereClausulaIn(1, t.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat());
    for (const db::Bookmark& b : selecionados)
        if (t.bookmarkValid(b)) {
            t.gotoBookmark(b);
            InsereClausulaIn(1, t.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat());
        }
    auto proibidos = std::make_unique<db::Query>();
    // A row in tipo_baixa_especie_cobranca forbids its type for its kind of collection, so one
    // match stops the whole write-off and the message names the titles concerned. A title without
    // a kind of collection matches nothing and passes.
    proibidos->setSql(
        "SELECT DISTINCT tr.sequencial_titulo_receber,\n       tb.codigo_tipo_baixa,\n       tr.id_especie_cobranca,\n"
        "       tr.numero_titulo\n  FROM korva_fin.titulo_receber tr,\n       korva_fin.tipo_baixa_especie_cobranca tb\n"
        " WHERE tr.id_especie_cobranca    = tb.id_especie_cobranca\n   AND tb.codigo_tipo_baixa      = :codigo_tipo_baixa\n"
        "   AND tr.sequencial_titulo_receber IN (SELECT numero FROM korva.clausula_in WHERE chave = 1)");
    proibidos->paramByName("codigo_tipo_baixa").setValue(tipo);
    proibidos->open();
    if (!proibidos->isEmpty()) {
        QStringList numeros;
        for (proibidos->first(); !proibidos->eof(); proibidos->next())
            numeros << proibidos->fieldByName("numero_titulo").asString();
        ui::showMessage(QString::fromUtf8("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) "
                                          "título(s): ") +
                            numeros.join(", ") + "!",
                        ui::MessageKind::Information);
        throw ui::Abort();
    }
    if (t.bookmarkValid(atual)) t.gotoBookmark(atual);
    const int empresa = devolucao ? int(num(t, "CODIGO_EMPRESA_LOCAL")) : DBLookupComboBox1->keyValue().toInt();
    const Parametros p = LeParametros(empresa);
    // Kept for beforePost of the work query, which needs the company to turn account numbers into
    // keys while the dialog is open.
    empresaParametros = empresa;
    // A title fetched by key, number or bar code counts as chosen even if the user did not select
    // its row. recNo starts at 1 and the grid's rows at 0, so record 1 is row 0.
    if ((c == Chave || c == NumeroTitulo || c == CodigoBarras) && !direta) DBGrid3->selectRow(t.recNo() - 1);

    db::Query& w = *Q_Recebimento_Titulo;
    if (direta) {
        const QVariant titulo = t.fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
        // A whole return starts from a blank line, so the detail form opens without calculated
        // amounts.
        const Linha l = devolucao_integral ? Linha{} : CalculaLinha(p);
        InsereLinha(l, titulo, tipo);
        // The line has to be in the table before the query opens. The query is then narrowed to
        // this one title, which becomes the current line for the detail form.
        w.close();
        w.setSql(sql_anterior);
        w.sql().add("AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER IN (" + QString::number(titulo.toLongLong()) + ")");
        w.open();
        const bool confirmado = detalheRecebimento(*this);
        if (confirmado) {
            w.checkBrowseMode();
            if (w.updatesPending()) {
                // The cached edits must reach the table first, since the INSERT below copies the
                // receipt from WORK_RECEBIMENTO and not from the query; without this it would
                // record the amounts as first calculated.
                w.applyUpdates();
                w.commitUpdates();
            }
            conexao().execute(
                "INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA(SEQUENCIAL_TITULO_RECEBER,\n"
                "CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO,\n"
                "ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2,\n"
                "CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO)\n"
                " SELECT SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO,\n"
                "  ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1,\n"
                "  CONTA_DESCONTO2, OBSERVACAO FROM WORK_RECEBIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                {{"T", titulo}});
        }
        w.close();
        w.setSql(sql_anterior);
    } else {
        QStringList chaves;
        double total = 0;
        // Computes and inserts the line of the title under the cursor and keeps its key for the
        // query below, so the cursor has to be moved before each call.
        const auto linha = [&] {
            const Linha l = CalculaLinha(p);
            const QVariant titulo = t.fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
            InsereLinha(l, titulo, tipo);
            total += l.valor_liquido;
            chaves << QString::number(titulo.toLongLong());
        };
        const QList<db::Bookmark> escolhidos = DBGrid3->selectedRows();
        if (escolhidos.isEmpty()) {
            linha();
        } else {
            // The whole list is walked because the selection is known by row position and
            // CalculaLinha reads the current record. With no row selected, the current title alone
            // is taken.
            for (t.first(); !t.eof(); t.next())
                if (DBGrid3->isRowSelected(t.recNo() - 1)) linha();
            t.first();
        }
        // The selection refers to row positions, which the reload at the end may give to other
        // titles.
        DBGrid3->clearSelectedRows();
        w.close();
        w.setSql(sql_anterior);
        w.sql().add("AND (WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO = 1) AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER IN (" +
                    chaves.join(",") + ")");
        w.open();
        if (v_tipo_baixa == "C") {
            // Taken before the cheque form opens, so that cheques entered in it get higher numbers
            // and are the ones Q_Cheque_Pre shows.
            const QVariant ultima = conexao().scalar("select korva_fin.sq_cheque_pre.nextval sequence from dual");
            Q_Cheque_Pre->close();
            Q_Cheque_Pre->setSql(sql_anterior_cheque);
            Q_Cheque_Pre->paramByName("ultima_sequence").setValue(ultima);
            Q_Cheque_Pre->paramByName("DATA").setValue(QDateTime(DataBase->date(), QTime(0, 0)));
            Q_Cheque_Pre->open();
            chequeRecebimento(*this);
        } else if (v_tipo_baixa == "V") {
            // A conversion turns the chosen titles into others for one client, so titles of two
            // clients are refused. The work query gets its base text back before the abort,
            // because the common ending below is not reached.
            const int clientes =
                conexao()
                    .scalar("select count(distinct t.codigo_cliente) from work_recebimento w, korva_fin.titulo_receber t\n"
                            " where t.sequencial_titulo_receber = w.sequencial_titulo_receber ")
                    .toInt();
            if (clientes > 1) {
                w.close();
                w.setSql(sql_anterior);
                ui::showMessage(QString::fromUtf8("ATENÇÃO: Os titulos devem ser do mesmo cliente !"),
                                ui::MessageKind::Error);
                throw ui::Abort();
            }
            conversaoRecebimento(*this);
        } else {
            w.first();
            bancoRecebimento(*this);
        }
        // Closing the query and restoring its base text keeps this choice of titles out of the
        // next write-off.
        w.close();
        w.setSql(sql_anterior);
    }
    // Reads the list again whether or not the dialog was confirmed, so settled titles and changed
    // balances show at once.
    Reativa_Sql();
}

// Opens the current title for reading only, found by its company and key; with no open title it
// does nothing.
void TF_Recebimento_Titulo::b_detalhesClick() {
    if (!Q_Titulo_Aberto->active() || Q_Titulo_Aberto->isEmpty()) return;
    TF_Titulo_Receber_Novo::ConsultaListaSomenteLeitura(this, num(*Q_Titulo_Aberto, "CODIGO_EMPRESA"),
                                                        num(*Q_Titulo_Aberto, "SEQUENCIAL_TITULO_RECEBER"));
}

// Lets the user find a type by its description. The filter repeats the conditions of Edit3Exit and
// adds the six accepted letters, so the search does not offer a type that the field would refuse.
void TF_Recebimento_Titulo::b_tipobaixaClick() {
    TF_PesquisaGlobal dlg(this);
    dlg.Query->setSql(
        "SELECT Descricao \"Descrição\", Codigo_Tipo_Baixa \"Código\",\n"
        "       DECODE(Tipo, 'C', 'Cheque Pré-Datado', 'B', 'Banco', 'N', 'Cancelamento', 'D', 'A Vista',\n"
        "              'F', 'Desconto Folha', 'V', 'Conversão', '') \"Tipo\"\n"
        "  FROM KORVA_FIN.Tipo_Baixa\n"
        " WHERE UPPER(Descricao) LIKE :WordSearch AND Tipo IN ('C', 'B', 'N', 'D', 'F', 'V')\n"
        "   AND RECEBER = 1 AND korva_fin.pkg_tipo_baixa.permissao_usuario(codigo_tipo_baixa) = 1\n"
        " ORDER BY 1");
    // The code is the second column of the SELECT; moving that column means changing this number
    // too.
    dlg.ResultField = 2;
    dlg.WordSearch = true;
    const QVariant codigo = dlg.Open();
    if (codigo.isNull() || !codigo.isValid()) return;
    Edit3->setText(codigo.toString());
    // Setting the text is not the same as leaving the field, so the check is called here to fill
    // the description and the letter and to enable the button. A cancelled search returns before
    // this and leaves the field untouched.
    Edit3Exit();
}

// One button serves both criteria, searching clients or representatives by name. Both queries keep
// the code in the second column, which ResultField relies on, and Edit2Exit then shows the name
// for the code picked.
void TF_Recebimento_Titulo::b_clienteClick() {
    const bool cliente = criterio() == Cliente;
    TF_PesquisaGlobal dlg(this);
    dlg.Query->setSql(cliente ? "SELECT razao_social \"Razão Social\", codigo_cliente \"Código\", nome_fantazia \"Fantasia\"\n"
                                "  FROM KORVA_FIN.Cliente WHERE UPPER(razao_social) LIKE :WordSearch ORDER BY 1"
                              : "SELECT razao_social \"Razão Social\", codigo_representante \"Código\", nome_fantasia \"Fantasia\"\n"
                                "  FROM KORVA_FIN.Representante WHERE UPPER(razao_social) LIKE :WordSearch ORDER BY 1");
    dlg.ResultField = 2;
    dlg.WordSearch = true;
    const QVariant codigo = dlg.Open();
    if (codigo.isNull() || !codigo.isValid()) return;
    Edit2->setText(codigo.toString());
    Edit2Exit();
}

// Links each window name to a function that creates the window. Has to run before a window is
// asked for by these names; no window is created here.
void RegistraJanelasReceber() {
    ui::registerWindow("F_Recebimento_Titulo", [] { return new TF_Recebimento_Titulo(); });
    ui::registerWindow("F_Titulo_Receber_Novo", [] { return new TF_Titulo_Receber_Novo(); });
}
