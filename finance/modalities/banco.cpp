/*
 * Runs the bank registry: a list of banks, a detail form with tabs for payment, cheque, bar-code
 * types, statement histories and financial products, and a small dialog for cheque positions. The
 * list owns the bank query and lends its data source to the detail form and the cheque dialogs, so
 * they all edit the same current row. The detail form builds its sub-queries in the constructor
 * and loads them for the current bank in FormShow. Adding a sub-row first saves a bank that is
 * being inserted or edited. Product links are written as soon as they are posted or deleted, and
 * deleting a bar-code type runs in a transaction of its own unless one is already open.
 */
#include "finance/modalities/banco.h"

#include <memory>

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "finance/modalities/banco_detalhe_extrato_bancario.h"
#include "finance/modalities/tipo_codbar.h"
#include "framework/form5.h"
#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/menu.h"
#include "platform/ui/query_model.h"
#include "platform/ui/query_rows.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

// The bank list now open, or null. The constructor of TF_Banco sets it, and it is cleared on
// destruction only while it still points at the list being destroyed, so a newer list is not lost.
TF_Banco* F_Banco = nullptr;

namespace {

// The columns of a bank the registry writes, with the value a new bank gets (null: none).
const QList<QPair<const char*, QVariant>> kColunasBanco = {{"CODIGO_BANCO", {}},
                                                           {"NOME", {}},
                                                           {"HOME_PAGE", {}},
                                                           {"BANCO_CORRESPONDENTE", 0},
                                                           {"REMESSA_PAGAMENTO_ELETRONICO", {}},
                                                           {"RETORNO_PAGAMENTO_ELETRONICO", {}},
                                                           {"LEIAUTE_PAGFOR", "CNAB 240"},
                                                           {"CODIGO_ISPB", {}},
                                                           {"VERSAO_LEIAUTE_ARQUIVO_PAGFOR", {}},
                                                           {"VERSAO_LEIAUTE_LOTE_PAGFOR", {}},
                                                           {"DENSIDADE_GRAVACAO_PAGFOR", {}},
                                                           {"NUMERO_INICIAL_REMESSA_PAGFOR", 1},
                                                           {"QUANTIDADE_CHEQUES", 0},
                                                           {"QUANTIDADE_LINHAS", 0},
                                                           {"LARGURA", 0},
                                                           {"DIGITO_IMPRESSORA_CHEQUE", {}},
                                                           {"LINHA_VALOR", 0},
                                                           {"COLUNA_VALOR", 0},
                                                           {"LINHA_EXTENSO1", 0},
                                                           {"COLUNA_EXTENSO1", 0},
                                                           {"LINHA_EXTENSO2", 0},
                                                           {"COLUNA_EXTENSO2", 0},
                                                           {"LINHA_NOMINAL", 0},
                                                           {"COLUNA_NOMINAL", 0},
                                                           {"LINHA_DATA", 0},
                                                           {"COLUNA_DATA", 0},
                                                           {"LINHA_ANO", 0},
                                                           {"COLUNA_ANO", 0},
                                                           {"ANO_QUANTIDADE_CASAS", 4},
                                                           {"LINHA_VENCIMENTO", {}},
                                                           {"COLUNA_VENCIMENTO", {}},
                                                           {"DESCRICAO_VENCIMENTO", "BOM PARA "},
                                                           {"COLUNA_VALOR_CHEQUE2", 0},
                                                           {"COLUNA_EXTENSO1_CHEQUE2", 0},
                                                           {"COLUNA_EXTENSO2_CHEQUE2", 0},
                                                           {"COLUNA_NOMINAL_CHEQUE2", 0},
                                                           {"COLUNA_DATA_CHEQUE2", 0},
                                                           {"COLUNA_ANO_CHEQUE2", 0},
                                                           {"COLUNA_VALOR_CHEQUE3", 0},
                                                           {"COLUNA_EXTENSO1_CHEQUE3", 0},
                                                           {"COLUNA_EXTENSO2_CHEQUE3", 0},
                                                           {"COLUNA_NOMINAL_CHEQUE3", 0},
                                                           {"COLUNA_DATA_CHEQUE3", 0},
                                                           {"COLUNA_ANO_CHEQUE3", 0},
                                                           {"IMPRESSAO_OITAVOS", 0},
                                                           {"TIPO_NUMERACAO_BOLETO", "B"},
                                                           {"NUMERO_DOCUMENTO_BOLETO", "T"},
                                                           {"TAXA", {}},
                                                           {"ENDERECO", {}},
                                                           {"CIDADE", {}},
                                                           {"CEP", {}},
                                                           {"SEQUENCIAL_CONTA_GARANTIDA", {}},
                                                           {"INCIDE_FLUXO", {}},
                                                           {"SEQUENCIAL_CONTA_COBRANCA", {}}};

// Makes a query whose posted changes stay in memory until applyUpdates sends them through the
// statements in upd. The caller owns both objects and must detach updateObject before or while
// freeing them, as the two destructors below do. The caller also fills in the insert, update and
// delete texts.
db::Query* consulta(const QString& sql, db::UpdateSql*& upd) {
    auto* q = new db::Query();
    q->setSql(sql);
    upd = new db::UpdateSql();
    q->cachedUpdates = true;
    q->updateObject = upd;
    return q;
}

}  // namespace

// Tells whether a slip approval exists for the bank. The first half of the UNION finds approvals
// of accounts held at the bank's own branches; the second finds approvals of accounts whose
// correspondent account is at the bank. An approval on an account of bank 10 whose correspondent
// account is at bank 20 therefore counts for both 10 and 20. Both halves use the same parameter
// name, so the code is set once.
bool ExisteHomologacaoBoleto(double codigoBanco) {
    db::Query q;
    q.setSql(
        "SELECT /*PRG #3466*/ 1 FROM KORVA_FIN.HOMOLOGACAO_BOLETO H, KORVA_FIN.CONTA_CORRENTE C, "
        "KORVA_FIN.AGENCIA A\n"
        " WHERE C.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE AND A.ID_AGENCIA = C.ID_AGENCIA\n"
        "   AND A.CODIGO_BANCO = :CODIGO_BANCO\n"
        "UNION\n"
        "SELECT 1 FROM KORVA_FIN.HOMOLOGACAO_BOLETO H, KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.CONTA_CORRENTE "
        "CB,\n"
        "       KORVA_FIN.AGENCIA A\n"
        " WHERE C.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE AND CB.SEQUENCIAL_CONTA_CORRENTE = "
        "C.SEQ_CONTA_CORRESPONDENTE\n"
        "   AND A.ID_AGENCIA = CB.ID_AGENCIA AND A.CODIGO_BANCO = :CODIGO_BANCO");
    q.paramByName("CODIGO_BANCO").setValue(codigoBanco);
    q.open();
    return !q.isEmpty();
}

void AbreListaBancos() {
    auto* lista = new TF_Banco(nullptr);
    F_Banco = lista;
    // Frees the list when the function ends, also when showModal raises. F_Banco is cleared before
    // the delete, so nothing reached during destruction finds the dying list through the global.
    struct Libera {
        TF_Banco* l;
        ~Libera() {
            if (F_Banco == l) F_Banco = nullptr;
            delete l;
        }
    } libera{lista};
    lista->showModal();
}

// Edits one line and column pair of the cheque layout. The fields are bound to the caller's data
// source, so what is typed goes into the current bank row and this dialog has no save of its own.
// The column names come from the caller, which lets one class serve every cheque button. The data
// source must outlive the dialog.
TF_Detalhe_Banco_Cheque::TF_Detalhe_Banco_Cheque(QWidget* owner, const QString& nome, const QString& legenda,
                                                 db::DataSource* ds, const QString& linha,
                                                 const QString& coluna, bool focaLinha)
    : TF_Single_Form(owner, nome), focaLinha_(focaLinha) {
    setCaption(legenda);
    auto* l = ui::addRow(corpo);
    auto* el = ui::labelled(l, "Linha", new ui::DBEdit(this, "edLinha"));
    el->bind(ds, linha);
    auto* ec = ui::labelled(l, "Coluna", new ui::DBEdit(this, "edColuna"));
    ec->bind(ds, coluna);
    edLinha = el;
    edColuna = ec;
    finishCreate();
}

void TF_Detalhe_Banco_Cheque::FormShow() {
    TF_Single_Form::FormShow();
    // The line field takes the focus only when the caller asked for it, which the due-date dialog
    // does not, and only while it is enabled.
    if (focaLinha_ && edLinha->isEnabled()) edLinha->setFocus();
}

void TF_Detalhe_Banco_Cheque::B_SairClick(QObject* sender) {
    // The focus leaves the field before the base closes the dialog, so the field's exit is handled
    // while the dialog and its binding still exist.
    setActiveControl(nullptr);
    TF_Single_Form::B_SairClick(sender);
}

// Builds the query and its write statements from kColunasBanco, then the grid, then the detail
// form. A column added to that list is read, inserted and updated without touching the statements
// here; one added to the second list below is only read.
TF_Banco::TF_Banco(QWidget* owner) : TF_EntryGrid2(owner, "F_Banco") {
    setCaption("Banco");
    QStringList colunas;
    // The "B." prefix is needed because the account table joined below also has columns such as
    // NOME, and a bare name would be ambiguous.
    for (const auto& c : kColunasBanco) colunas << QString("B.") + c.first;
    // Read with the bank for the slip printing, neither shown nor written here.
    for (const char* c :
         {"PROCEDURE_IMPRIME_BOLETO", "CODIGO_EMPRESA_BANCO", "DIGITO_EMPRESA_BANCO", "POS_ID_TITULO_CODIGO_BARRA",
          "TAM_ID_TITULO_CODIGO_BARRA", "OBSERVACAO_BOLETO", "NUMERO_BOLETO", "REMESSA_COBRANCA_ELETRONICA",
          "RETORNO_COBRANCA_ELETRONICA", "PREFIXO_REMESSA", "EXTENSAO_REMESSA", "PREFIXO_RETORNO",
          "EXTENSAO_RETORNO", "LOCAL_PAGAMENTO", "PREFIXO_BOLETO", "VERSAO_LEIAUTE_ARQUIVO", "VERSAO_LEIAUTE_LOTE",
          "DENSIDADE_GRAVACAO"})
        colunas << QString("B.") + c;
    // The left join keeps banks that have no account. The account's NOME is renamed
    // NOME_CONTA_CORRENTE because the inner SELECT already returns the bank's NOME, and the outer
    // SELECT * needs distinct names.
    Q_Banco = consulta("SELECT * FROM (SELECT /*PRG #3466*/ " + colunas.join(", ") +
                           ", B.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME NOME_CONTA_CORRENTE\n"
                           "  FROM KORVA_FIN.BANCO B LEFT JOIN KORVA_FIN.CONTA_CORRENTE C\n"
                           "    ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE\n"
                           " ORDER BY B.CODIGO_BANCO)",
                       UpdateSQL1);
    // The three lists grow together in the same order, so the column and the value at one position
    // of the INSERT belong together. NOME, for example, adds "NOME" to nomes, ":NOME" to params
    // and "NOME = :NOME" to sets.
    QStringList nomes, params, sets;
    for (const auto& c : kColunasBanco) {
        nomes << c.first;
        // An empty first remittance number is stored as 1, on insert and update alike.
        const QString p = QString(c.first) == "NUMERO_INICIAL_REMESSA_PAGFOR"
                              ? "NVL(:NUMERO_INICIAL_REMESSA_PAGFOR, 1)"
                              : QString(":") + c.first;
        params << p;
        sets << QString(c.first) + " = " + p;
    }
    UpdateSQL1->insertSQL.setText("INSERT INTO KORVA_FIN.BANCO (" + nomes.join(", ") + ")\nVALUES (" +
                                  params.join(", ") + ")");
    // The row is found by the code it had when it was read. CODIGO_BANCO is itself among the
    // columns being set, so a changed code would not find the stored row if the WHERE used the new
    // value.
    UpdateSQL1->modifySQL.setText("UPDATE KORVA_FIN.BANCO SET " + sets.join(", ") +
                                  "\n WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
    UpdateSQL1->deleteSQL.setText("DELETE FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
    // A new row gets the defaults of kColunasBanco. Entries written as {} hold a null variant and
    // are skipped, while 0 is not null and is stored: BANCO_CORRESPONDENTE starts at 0,
    // LEIAUTE_PAGFOR at "CNAB 240", and NOME stays empty.
    Q_Banco->afterInsert = [](db::Query& q) {
        for (const auto& c : kColunasBanco)
            if (!c.second.isNull()) q.fieldByName(c.first).setValue(c.second);
    };
    Q_Banco->beforePost = [](db::Query& q) {
        // The first remittance number is at least 1 in every posted row. Empty text and "abc" fail
        // the conversion and become 1, "0" converts but is below 1 and becomes 1 too, and "7" is
        // kept. The test reads the text so that a null and an unreadable value take the same path.
        bool ok = false;
        const double n = q.fieldByName("NUMERO_INICIAL_REMESSA_PAGFOR").asString().trimmed().toDouble(&ok);
        if (!ok || n < 1) q.fieldByName("NUMERO_INICIAL_REMESSA_PAGFOR").setValue("1");
    };
    MainTable = Q_Banco;
    DS_Banco = new db::DataSource(Q_Banco);
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_Banco);
    DBGrid1->setReadOnly(true);
    DBGrid1->addColumn("CODIGO_BANCO", QString::fromUtf8("Código"), 60);
    DBGrid1->addColumn("NOME", "Nome", 260);
    DBGrid1->addColumn("HOME_PAGE", "Home Page", 200);
    DBGrid1->onDblClick = [this](QObject*) { B_Altera->click(); };
    DBGrid1->onTitleClick = [this](ui::DBGrid& g, int coluna) { OnCliqueTitulo(g, coluna); };
    Corpo->addWidget(DBGrid1, 1);
    B_Print->setEnabled(true);
    F_Banco = this;
    // The detail form works on the row that DS_Banco points at, so it is created after the source
    // and deleted before it.
    F_Banco_Detalhe = new TF_Banco_Detalhe(this, DS_Banco);
    finishCreate();
}

// Users go before what they use. The detail form is bound to DS_Banco and goes first, then the
// grid, the data source and last the query. updateObject is cleared before UpdateSQL1 is deleted,
// so the query does not hold a dangling pointer during its own destruction.
TF_Banco::~TF_Banco() {
    delete F_Banco_Detalhe;
    F_Banco_Detalhe = nullptr;
    runDestroy();
    delete DBGrid1;
    delete DS_Banco;
    Q_Banco->updateObject = nullptr;
    delete UpdateSQL1;
    delete Q_Banco;
    if (F_Banco == this) F_Banco = nullptr;
}

void TF_Banco::B_NovoClick() { F_Banco_Detalhe->NovoRegistro(*Q_Banco); }
// Changing and deleting need a current row, so both do nothing on an empty list.
void TF_Banco::B_AlteraClick() {
    if (!Q_Banco->isEmpty()) F_Banco_Detalhe->AlteraRegistro(*Q_Banco);
}
void TF_Banco::B_ExcluiClick() {
    if (!Q_Banco->isEmpty()) F_Banco_Detalhe->ExcluiRegistro(*Q_Banco);
}
void TF_Banco::B_PrintClick() {
    // The base class prints what Grid points at, so it is set before the base handler runs.
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick();
}

// Builds the header fields and the five tabs. The sub-queries get their statements here but stay
// closed, because the bank is not known yet; FormShow sets the code and opens them. dsBanco
// belongs to the list form and must outlive this one. Handlers that need the current bank go
// through banco() when they run, so the same form serves whichever row the list is on.
TF_Banco_Detalhe::TF_Banco_Detalhe(QWidget* owner, db::DataSource* dsBanco)
    : TF_DetailGrid2(owner, "F_Banco_Detalhe"), dsBanco_(dsBanco) {
    setCaption("Detalhes do Banco");
    auto* l = ui::addRow(Corpo);
    DBEdit1 = ui::labelled(l, "Banco", new ui::DBEdit(this, "DBEdit1"));
    DBEdit1->bind(dsBanco, "CODIGO_BANCO");
    DBEdit2 = ui::labelled(l, "Nome", new ui::DBEdit(this, "DBEdit2"), 1);
    DBEdit2->bind(dsBanco, "NOME");
    l = ui::addRow(Corpo);
    DBEdit3 = ui::labelled(l, QString::fromUtf8("Página Web"), new ui::DBEdit(this, "DBEdit3"), 1);
    DBEdit3->bind(dsBanco, "HOME_PAGE");
    DBCheckBox1 = new ui::DBCheckBox(this, "DBCheckBox1", "Banco Correspondente");
    DBCheckBox1->valueChecked = "1";
    DBCheckBox1->valueUnchecked = "0";
    DBCheckBox1->bind(dsBanco, "BANCO_CORRESPONDENTE");
    l->addWidget(DBCheckBox1);
    // The code is remembered on entry so that DBEdit1Exit can tell a real change from the focus
    // merely passing through.
    DBEdit1->onEnter = [this](QObject*) { codigoAoEntrar_ = banco().fieldByName("CODIGO_BANCO").asString(); };
    DBEdit1->onExit = [this](QObject*) { DBEdit1Exit(); };
    PageControl1 = new ui::PageControl(this, "PageControl1");
    Corpo->addWidget(PageControl1, 1);

    // Electronic payment.
    auto* pag = PageControl1->addPage("TabPagamentoEletronico", QString::fromUtf8("Pagamento Eletrônico"));
    auto* v = new QVBoxLayout(pag);
    // Makes a labelled field, sets its letter case and binds it to a column of the bank row. A max
    // of 0 means that no length limit is set. The lambda captures by reference, which holds
    // because it is called only while this constructor runs.
    const auto campo = [&](QBoxLayout* em, const QString& legenda, const QString& nome, const char* coluna,
                           ui::CharCase caso, int max) {
        auto* e = ui::labelled(em, legenda, new ui::DBEdit(this, nome));
        e->setCharCase(caso);
        if (max) e->setMaxLength(max);
        e->bind(dsBanco, coluna);
        return e;
    };
    l = ui::addRow(v);
    campo(l, "Gera Remessa", "edtGeraRemessa", "REMESSA_PAGAMENTO_ELETRONICO", ui::CharCase::Lower, 0);
    campo(l, "Processa Retorno", "edtProcessaRetorno", "RETORNO_PAGAMENTO_ELETRONICO", ui::CharCase::Lower,
          0);
    l = ui::addRow(v);
    // The five remittance layouts as a fixed drop-down list bound to the row.
    Q_Leiaute = new db::Query();
    Q_Leiaute->setSql(
        "SELECT 'CNAB 240' LEIAUTE FROM DUAL UNION ALL SELECT 'CNAB 320' FROM DUAL UNION ALL SELECT 'CNAB 400' "
        "FROM DUAL\n UNION ALL SELECT 'CNAB 500' FROM DUAL UNION ALL SELECT 'CNAB 600' FROM DUAL");
    DS_Leiaute = new db::DataSource(Q_Leiaute);
    cbLeiaute = ui::labelled(l, "Leiaute", new ui::DBLookupComboBox(this, "cbLeiaute"));
    // LEIAUTE serves as both key and shown text, so the row stores the very words that are picked,
    // such as "CNAB 240".
    cbLeiaute->setListSource(DS_Leiaute, "LEIAUTE", "LEIAUTE");
    cbLeiaute->bind(dsBanco, "LEIAUTE_PAGFOR");
    auto* ispb = campo(l, "Codigo ISPB", "edtCodigoISPB", "CODIGO_ISPB", ui::CharCase::Lower, 0);
    // Only digits and backspace (character 8) get through. Other keys are turned into a null
    // character, which drops them.
    ispb->onKeyPress = [](QObject*, QChar& k) {
        if (k != QChar(8) && !(k >= u'0' && k <= u'9')) k = QChar();
    };
    // The eight-digit limit is set once the field has text; campo was given 0, so there is none
    // before that.
    ispb->onChange = [ispb](QObject*) {
        if (!ispb->text().isEmpty()) ispb->setMaxLength(8);
    };
    l = ui::addRow(v);
    campo(l, QString::fromUtf8("Versão Layout Arquivo"), "edtVersaoArquivo", "VERSAO_LEIAUTE_ARQUIVO_PAGFOR",
          ui::CharCase::Lower, 3);
    campo(l, QString::fromUtf8("Versão Layout Lote"), "edtVersaoLote", "VERSAO_LEIAUTE_LOTE_PAGFOR",
          ui::CharCase::Lower, 3);
    campo(l, QString::fromUtf8("Densidade Gravação Remessa"), "edtDensidade", "DENSIDADE_GRAVACAO_PAGFOR",
          ui::CharCase::Lower, 5);
    campo(l, QString::fromUtf8("Número Inícial Remessa"), "edtNumeroInicialRemessa",
          "NUMERO_INICIAL_REMESSA_PAGFOR", ui::CharCase::Upper, 5);

    // Cheque.
    auto* cheque = PageControl1->addPage("TabCheque", "Cheque");
    v = new QVBoxLayout(cheque);
    struct Dialogo {
        const char *botao, *legendaBotao, *classe, *legenda, *linha, *coluna;
        bool foca;
    };
    // One entry per cheque button: its name and caption, the dialog's class and title, the two
    // bound columns, and whether the line field takes the focus. An "&" in a caption marks the
    // shortcut letter. The class name is also compared in the click handler to add extra fields,
    // so renaming one here without changing it there would silently lose that field.
    static const Dialogo dialogos[] = {
        {"b_valor", "&R$ 1.234,78", "F_Detalhe_Banco_Cheque_Valores", "Detalhes do Valor...", "LINHA_VALOR",
         "COLUNA_VALOR", true},
        {"b_extenso1", "(&Hum mil, Duzentos e trinta e quatro reais e Setenta e ",
         "F_Detalhe_Banco_Cheque_Extenso", "Detalhes do Extenso 1...", "LINHA_EXTENSO1", "COLUNA_EXTENSO1",
         true},
        {"b_extenso2", "&Oito Centavos)*************************", "F_Detalhe_Banco_Cheque_Extenso2",
         "Detalhes do Extenso 2...", "LINHA_EXTENSO2", "COLUNA_EXTENSO2", true},
        {"b_nominal", "No&me da Empresa", "F_Detalhe_Banco_Cheque_Nominal", "Detalhes do Nominal...",
         "LINHA_NOMINAL", "COLUNA_NOMINAL", true},
        {"b_cidade", "C&idade, Dia de Mês ", "F_Detalhe_Banco_Cheque_Data", "Detalhes da Cidade e Data...",
         "LINHA_DATA", "COLUNA_DATA", true},
        {"b_ano", "&Ano", "F_Detalhe_Banco_Cheque_Ano", "Detalhes do Ano...", "LINHA_ANO", "COLUNA_ANO",
         true},
        {"btVencimento", "&Vencimento", "F_Detalhe_Banco_Cheque_Vencimento", "Detalhes Vencimento",
         "LINHA_VENCIMENTO", "COLUNA_VENCIMENTO", false},
    };
    v->addWidget(new ui::Label(this, "lblPague", "Pague por este cheque"));
    for (const Dialogo& d : dialogos) {
        auto* b = new ui::Button(this, d.botao, QString::fromUtf8(d.legendaBotao));
        v->addWidget(b);
        // The entry is captured by copy. Its members point at string literals, which live as long
        // as the program, so they are still valid at the click.
        b->onClick = [this, d](QObject*) {
            auto* dlg = new TF_Detalhe_Banco_Cheque(this, d.classe, QString::fromUtf8(d.legenda), dsBanco_,
                                                    d.linha, d.coluna, d.foca);
            // The year's digits are picked from a list of the two a cheque can print.
            std::unique_ptr<db::Query> caracteres;
            std::unique_ptr<db::DataSource> dsCaracteres;
            // The year dialog gets one more field. CASAS is what the row stores and DESCRICAO what
            // the user sees: a new bank starts with 4 and shows "4 - AAAA", while picking "2 - AA"
            // stores 2.
            if (QString(d.classe) == "F_Detalhe_Banco_Cheque_Ano") {
                caracteres = std::make_unique<db::Query>();
                caracteres->setSql("SELECT 4 CASAS, '4 - AAAA' DESCRICAO FROM DUAL UNION ALL "
                                   "SELECT 2, '2 - AA' FROM DUAL");
                caracteres->open();
                dsCaracteres = std::make_unique<db::DataSource>(caracteres.get());
                auto* casas = ui::labelled(ui::addRow(dlg->corpo), "Qtd. Caracteres",
                                           new ui::DBLookupComboBox(dlg, "cbCaracteres"));
                casas->setListSource(dsCaracteres.get(), "CASAS", "DESCRICAO");
                casas->bind(dsBanco_, "ANO_QUANTIDADE_CASAS");
            }
            // The due-date dialog also edits the words printed with the date, which start as "BOM
            // PARA " in a new bank.
            if (QString(d.classe) == "F_Detalhe_Banco_Cheque_Vencimento") {
                auto* e = ui::labelled(ui::addRow(dlg->corpo), QString::fromUtf8("Descrição"),
                                       new ui::DBEdit(dlg, "edDescricao"));
                e->bind(dsBanco_, "DESCRICAO_VENCIMENTO");
            }
            // Declared after caracteres and dsCaracteres, so it is destroyed before them. The
            // dialog and its lookup list are gone by the time the data source and the query they
            // read are freed, also when showModal raises. Moving this above them would reverse
            // that order.
            struct Libera {
                TF_Detalhe_Banco_Cheque* d;
                ~Libera() { delete d; }
            } libera{dlg};
            dlg->showModal();
        };
    }
    v->addWidget(new ui::Label(this, "lblNominal", "Nominal a"));
    v->addWidget(new ui::Label(this, "lblAssinatura", "Assinatura"));
    l = ui::addRow(v);
    for (const auto& [legenda, nome, coluna] :
         {std::tuple{"Quantidade Cheques", "edtQuantidadeCheques", "QUANTIDADE_CHEQUES"},
          std::tuple{"Quantidade Linhas", "edtQuantidadeLinhas", "QUANTIDADE_LINHAS"},
          std::tuple{"Largura", "edtLargura", "LARGURA"},
          std::tuple{"Digito Impressora", "edtDigitoImpressora", "DIGITO_IMPRESSORA_CHEQUE"}})
        campo(l, QString::fromUtf8(legenda), nome, coluna, ui::CharCase::Normal, 0);

    // Bar-code types.
    auto* tipos = PageControl1->addPage("TabTiposCodBar", QString::fromUtf8("Tipos de Códigos de Barra"));
    v = new QVBoxLayout(tipos);
    // Lists the bar-code types of one bank. The CODIGO_BANCO parameter is filled in FormShow and
    // again before a type is added.
    Q_TipoCodBar = consulta(
        "SELECT /*PRG #3467*/ * FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :CODIGO_BANCO ORDER BY "
        "ID_TIPO_CODBAR",
        Upd_TipoCodBar);
    Upd_TipoCodBar->insertSQL.setText(
        "INSERT INTO KORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)\n"
        "VALUES (:ID_TIPO_CODBAR, :CODIGO_BANCO, :DESCRICAO, :CODIGO_BARRA_PADRAO)");
    // ID_TIPO_CODBAR is not among the columns being set, so editing a type keeps its identity, and
    // with it the CONFIG_BOLETO rows that refer to it.
    Upd_TipoCodBar->modifySQL.setText(
        "UPDATE KORVA_FIN.TIPO_CODBAR SET CODIGO_BANCO = :CODIGO_BANCO, DESCRICAO = :DESCRICAO,\n"
        " CODIGO_BARRA_PADRAO = :CODIGO_BARRA_PADRAO WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR");
    Upd_TipoCodBar->deleteSQL.setText(
        "DELETE FROM KORVA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR");
    DS_TipoCodBar = new db::DataSource(Q_TipoCodBar);
    auto* grade = new ui::DBGrid(this, "DBGrid1");
    grade->setDataSource(DS_TipoCodBar);
    grade->setReadOnly(true);
    grade->addColumn("ID_TIPO_CODBAR", QString::fromUtf8("Código"), 60);
    grade->addColumn("DESCRICAO", QString::fromUtf8("Descrição"), 260);
    // The bank's default type is drawn blue, the others black; a selected row keeps the selection's text.
    grade->queryModel()->cellStyle = [this](int linha, int, ui::CellStyle& s) {
        // The default flag is not a column of the grid, so its position is looked up by name in
        // the query. If it is not found, campo stays -1 and the row is black. A row whose flag
        // reads "1" is blue; "0" or an empty flag gives black.
        int campo = -1;
        for (int i = 0; i < Q_TipoCodBar->fieldCount(); ++i)
            if (Q_TipoCodBar->field(i).fieldName().compare("CODIGO_BARRA_PADRAO", Qt::CaseInsensitive) == 0)
                campo = i;
        const bool padrao = campo >= 0 && ui::QueryRows::value(*Q_TipoCodBar, linha, campo).toString() == "1";
        s.foreground = padrao ? QColor(Qt::blue) : QColor(Qt::black);
    };
    grade->onTitleClick = [](ui::DBGrid& g, int coluna) { OrdenaColunaGrid(g, coluna); };
    v->addWidget(grade, 1);
    l = ui::addRow(v);
    auto* quadro = new QFrame(this);
    quadro->setObjectName("shpPadrao");
    quadro->setFixedSize(12, 12);
    quadro->setStyleSheet("background-color: navy;");
    l->addWidget(quadro);
    l->addWidget(new ui::Label(this, "lblPadrao", QString::fromUtf8("Código de Barra Padrão")));
    l->addStretch(1);
    l = ui::addRow(v);
    // The button names and handlers here are paired by position with the captions in legendasTipo,
    // and the code below picks buttons by position as well: botoes[1] is Modifica. Reordering one
    // list means reordering the other and checking the double click and the menu.
    const QList<QPair<const char*, std::function<void()>>> botoesTipo = {
        {"bt_AdicionaTpCodBar", [this] { bt_AdicionaTpCodBarClick(); }},
        {"bt_ModificaTpCodBar", [this] { bt_ModificaTpCodBarClick(); }},
        {"bt_ExcluirTpCodBar", [this] { bt_ExcluirTpCodBarClick(); }},
        {"b_copiaTpCodBar", [this] { b_copiaTpCodBarClick(); }}};
    const QStringList legendasTipo = {"Adiciona", "Modifica", "Exclui", "&Copia"};
    QList<ui::SpeedButton*> botoes;
    for (int i = 0; i < botoesTipo.size(); ++i) {
        auto* b = new ui::SpeedButton(this, botoesTipo[i].first, legendasTipo[i]);
        const auto h = botoesTipo[i].second;
        b->onClick = [h](QObject*) { h(); };
        l->addWidget(b);
        botoes << b;
    }
    // A double click goes through the Modifica button, so both run the same handler. The pointer
    // is copied because the list of buttons is local to this constructor.
    grade->onDblClick = [b = botoes[1]](QObject*) { b->click(); };
    // The grid's menu: each item clicks its button while that button is enabled.
    auto* menu = new ui::PopupMenu(this, "PopupMenuTipoCodBar");
    const auto item = [&](const char* nome, const QString& legenda, QKeyCombination atalho, ui::SpeedButton* b) {
        menu->addItem(nome, legenda, atalho)->onClick = [b](QObject*) {
            if (b->isEnabled()) b->click();
        };
    };
    item("Adiciona1", "Adiciona", QKeyCombination(Qt::Key_Insert), botoes[0]);
    item("Modifica1", "Modifica", QKeyCombination(Qt::AltModifier, Qt::Key_Return), botoes[1]);
    item("Exclui1", "Exclui", QKeyCombination(Qt::ControlModifier, Qt::Key_Delete), botoes[2]);
    menu->addSeparatorItem();
    // The copy item passes an empty key combination, so unlike the other three it has no shortcut.
    item("Copia1", QString::fromUtf8("Cópia"), QKeyCombination(), botoes[3]);
    ui::setPopupMenu(grade, menu);
    F_TipoCodBar = new TF_TipoCodBar(this, DS_TipoCodBar);
    // The bank code and the state of the default check box are passed as functions, not values. No
    // bank is open yet while this constructor runs, and the events need what is current when they
    // fire.
    InstalaEventosTipoCodBar(
        *Q_TipoCodBar, [this] { return banco().fieldByName("CODIGO_BANCO").asFloat(); },
        [this] { return F_TipoCodBar->Chk_Padrao->isChecked(); });

    // Statement histories.
    auto* extrato = PageControl1->addPage("TabExtratoBancario", QString::fromUtf8("Extrato Bancário"));
    v = new QVBoxLayout(extrato);
    // The history table is joined twice, once for the credit code and once for the debit code,
    // because one row can name two different histories. Left joins keep rows where one of the
    // codes is empty or unknown. The two descriptions are for display and appear in none of the
    // write statements.
    Q_HistConcBanco = consulta(
        "SELECT /*PRG #3467*/ H.*, C.DESCRICAO DESC_HIST_CRE, D.DESCRICAO DESC_HIST_DEB\n"
        "  FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO H\n"
        "  LEFT JOIN KORVA_FIN.HISTORICO_BANCARIO C ON C.CODIGO_HISTORICO_BANCARIO = "
        "H.CODIGO_HISTORICO_BANCARIO\n"
        "  LEFT JOIN KORVA_FIN.HISTORICO_BANCARIO D ON D.CODIGO_HISTORICO_BANCARIO = "
        "H.CODIGO_HISTORICO_BANCARIO_DEB\n"
        " WHERE H.CODIGO_BANCO = :CODIGO_BANCO ORDER BY H.ID_HISTOR_CONCILIACAO_EXTRATO",
        Upd_HistConcBanco);
    Upd_HistConcBanco->insertSQL.setText(
        "INSERT INTO KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO (ID_HISTOR_CONCILIACAO_EXTRATO, CODIGO_BANCO,\n"
        " HISTORICO_CORRESPONDENTE, CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB, "
        "FORMA_BUSCA_HIST_BANCARIO,\n"
        " ATUALIZA_EXTRATO) VALUES (:ID_HISTOR_CONCILIACAO_EXTRATO, :CODIGO_BANCO, "
        ":HISTORICO_CORRESPONDENTE,\n"
        " :CODIGO_HISTORICO_BANCARIO, :CODIGO_HISTORICO_BANCARIO_DEB, :FORMA_BUSCA_HIST_BANCARIO, "
        ":ATUALIZA_EXTRATO)");
    // The row is found by the identifier it was read with, and the identifier itself is not
    // changed.
    Upd_HistConcBanco->modifySQL.setText(
        "UPDATE KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO SET CODIGO_BANCO = :CODIGO_BANCO,\n"
        " HISTORICO_CORRESPONDENTE = :HISTORICO_CORRESPONDENTE, CODIGO_HISTORICO_BANCARIO = "
        ":CODIGO_HISTORICO_BANCARIO,\n"
        " CODIGO_HISTORICO_BANCARIO_DEB = :CODIGO_HISTORICO_BANCARIO_DEB, FORMA_BUSCA_HIST_BANCARIO = "
        ":FORMA_BUSCA_HIST_BANCARIO,\n"
        " ATUALIZA_EXTRATO = :ATUALIZA_EXTRATO WHERE ID_HISTOR_CONCILIACAO_EXTRATO = "
        ":OLD_ID_HISTOR_CONCILIACAO_EXTRATO");
    Upd_HistConcBanco->deleteSQL.setText(
        "DELETE FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE ID_HISTOR_CONCILIACAO_EXTRATO = "
        ":OLD_ID_HISTOR_CONCILIACAO_EXTRATO");
    DS_HistConcBanco = new db::DataSource(Q_HistConcBanco);
    auto* grade3 = new ui::DBGrid(this, "DBGrid3");
    grade3->setDataSource(DS_HistConcBanco);
    grade3->setReadOnly(true);
    grade3->addColumn("HISTORICO_CORRESPONDENTE", QString::fromUtf8("Descrição Extrato"), 200);
    grade3->addColumn("CODIGO_HISTORICO_BANCARIO", QString::fromUtf8("Histórico Crédito"), 80);
    grade3->addColumn("DESC_HIST_CRE", QString::fromUtf8("Descrição"), 160);
    grade3->addColumn("CODIGO_HISTORICO_BANCARIO_DEB", QString::fromUtf8("Histórico Débito"), 80);
    grade3->addColumn("DESC_HIST_DEB", QString::fromUtf8("Descrição"), 160);
    grade3->addColumn("FORMA_BUSCA_HIST_BANCARIO", "Forma Busca", 80);
    grade3->addColumn("ATUALIZA_EXTRATO", "Atualiza Extrato", 80);
    grade3->onTitleClick = [](ui::DBGrid& g, int coluna) { OrdenaColunaGrid(g, coluna); };
    v->addWidget(grade3, 1);
    l = ui::addRow(v);
    const QList<QPair<const char*, std::function<void()>>> botoesExtrato = {
        {"b_adiciona", [this] { b_adicionaClick(); }},
        {"b_modifica", [this] { b_modificaClick(); }},
        {"b_exclui", [this] { b_excluiClick(); }}};
    // Paired by position with botoesExtrato, as in the bar-code tab; botoes3[1] is the Modifica
    // button that the double click uses.
    const QStringList legendasExtrato = {"&Adiciona", "&Modifica", "&Exclui"};
    QList<ui::SpeedButton*> botoes3;
    for (int i = 0; i < botoesExtrato.size(); ++i) {
        auto* b = new ui::SpeedButton(this, botoesExtrato[i].first, legendasExtrato[i]);
        const auto h = botoesExtrato[i].second;
        b->onClick = [h](QObject*) { h(); };
        l->addWidget(b);
        botoes3 << b;
    }
    grade3->onDblClick = [b = botoes3[1]](QObject*) { b->click(); };
    auto* menu3 = new ui::PopupMenu(this, "PopupMenuExtrato");
    const QList<std::tuple<const char*, const char*, QKeyCombination>> itens3 = {
        {"AdicionaExtrato1", "Adiciona", QKeyCombination(Qt::Key_Insert)},
        {"ModificaExtrato1", "Modifica", QKeyCombination(Qt::AltModifier, Qt::Key_Return)},
        {"ExcluiExtrato1", "Exclui", QKeyCombination(Qt::ControlModifier, Qt::Key_Delete)}};
    // Item i clicks button i, so itens3 must stay in the order Adiciona, Modifica, Exclui.
    for (int i = 0; i < itens3.size(); ++i)
        menu3->addItem(std::get<0>(itens3[i]), std::get<1>(itens3[i]), std::get<2>(itens3[i]))->onClick =
            [b = botoes3[i]](QObject*) { b->click(); };
    ui::setPopupMenu(grade3, menu3);
    F_Banco_Detalhe_Extrato_Bancario = new TF_Banco_Detalhe_Extrato_Bancario(this, DS_HistConcBanco);
    // The bank code is again read when an event fires, so a history added later gets the code of
    // the bank then on screen.
    InstalaEventosHistConcBanco(*Q_HistConcBanco,
                                [this] { return banco().fieldByName("CODIGO_BANCO").asFloat(); });

    // Financial products: links written at once, apart from saving the bank.
    auto* produtos = PageControl1->addPage("TabProdutosFinanceiros", "Produtos Financeiros");
    v = new QVBoxLayout(produtos);
    // Links between the bank and its products. There is no update statement because a link is only
    // added or removed, not changed. DESCRICAO comes from the product table through the join and
    // is not part of the insert.
    Q_ProdutoFinanceiro = consulta(
        "SELECT /*PRG #3466*/ BP.ID_BANCO_PRODUTO_FINANCEIRO, BP.ID_PRODUTO_FINANCEIRO, BP.CODIGO_BANCO, "
        "P.DESCRICAO\n"
        "  FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO BP JOIN KORVA_FIN.PRODUTO_FINANCEIRO P\n"
        "    ON P.ID_PRODUTO_FINANCEIRO = BP.ID_PRODUTO_FINANCEIRO\n"
        " WHERE BP.CODIGO_BANCO = :CODIGO_BANCO ORDER BY BP.ID_PRODUTO_FINANCEIRO",
        Upd_ProdutoFinanceiro);
    Upd_ProdutoFinanceiro->insertSQL.setText(
        "INSERT INTO KORVA_FIN.BANCO_PRODUTO_FINANCEIRO (ID_BANCO_PRODUTO_FINANCEIRO, ID_PRODUTO_FINANCEIRO, "
        "CODIGO_BANCO)\n"
        "VALUES (:ID_BANCO_PRODUTO_FINANCEIRO, :ID_PRODUTO_FINANCEIRO, :CODIGO_BANCO)");
    Upd_ProdutoFinanceiro->deleteSQL.setText(
        "DELETE FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE ID_BANCO_PRODUTO_FINANCEIRO = "
        ":OLD_ID_BANCO_PRODUTO_FINANCEIRO");
    // A new link gets its identifier from the sequence and its bank from the current row. The user
    // chooses just the product, in SpeedButton2Click.
    Q_ProdutoFinanceiro->afterInsert = [this](db::Query& q) {
        q.fieldByName("ID_BANCO_PRODUTO_FINANCEIRO")
            .setValue(ProximoSequencial("KORVA_FIN.SQ_BANCO_PRODUTO_FINANCEIRO"));
        q.fieldByName("CODIGO_BANCO").setValue(banco().fieldByName("CODIGO_BANCO").value());
    };
    // applyUpdates sends the cached change to the database, and commitUpdates then clears it from
    // the cache. In the other order the change would be dropped from the cache before it was
    // written. As this runs after each post and delete, a link does not wait for the bank to be
    // saved.
    const auto grava = [](db::Query& q) {
        q.applyUpdates();
        q.commitUpdates();
    };
    Q_ProdutoFinanceiro->afterPost = grava;
    Q_ProdutoFinanceiro->afterDelete = grava;
    DS_ProdutoFinanceiro = new db::DataSource(Q_ProdutoFinanceiro);
    auto* grade4 = new ui::DBGrid(this, "DBGrid4");
    grade4->setDataSource(DS_ProdutoFinanceiro);
    grade4->setReadOnly(true);
    grade4->addColumn("ID_PRODUTO_FINANCEIRO", QString::fromUtf8("Código"), 60);
    grade4->addColumn("DESCRICAO", QString::fromUtf8("Descrição"), 260);
    v->addWidget(grade4, 1);
    l = ui::addRow(v);
    auto* add = new ui::SpeedButton(this, "SpeedButton2", "Adiciona");
    auto* del = new ui::SpeedButton(this, "SpeedButton4", "Exclui");
    add->onClick = [this](QObject*) { SpeedButton2Click(); };
    del->onClick = [this](QObject*) { SpeedButton4Click(); };
    l->addWidget(add);
    l->addWidget(del);

    FirstTabField = DBEdit1;
    finishCreate();
}

// The two sub-forms use the data sources created here, so they go first. The layout list is
// deleted before its source and query for the same reason. The remaining sources go before their
// queries, and each query's update object is freed and cleared before the query itself.
TF_Banco_Detalhe::~TF_Banco_Detalhe() {
    delete F_TipoCodBar;
    delete F_Banco_Detalhe_Extrato_Bancario;
    F_TipoCodBar = nullptr;
    F_Banco_Detalhe_Extrato_Bancario = nullptr;
    runDestroy();
    delete cbLeiaute;
    cbLeiaute = nullptr;
    delete DS_Leiaute;
    delete Q_Leiaute;
    for (db::DataSource* d : {DS_TipoCodBar, DS_ProdutoFinanceiro, DS_HistConcBanco}) delete d;
    for (db::Query* q : {Q_TipoCodBar, Q_ProdutoFinanceiro, Q_HistConcBanco}) {
        delete q->updateObject;
        q->updateObject = nullptr;
        delete q;
    }
}

// The current bank's dataset, taken from the list form's data source at each call. The source must
// have a dataset, since the pointer is followed without a test.
db::Query& TF_Banco_Detalhe::banco() const { return *dsBanco_->dataSet(); }

// Loads the sub-tables for the bank that is current when the form appears. The code is remembered
// before the base handler runs, so a first exit from the code field has the right value to compare
// with even if no entry was seen.
void TF_Banco_Detalhe::FormShow() {
    codigoAoEntrar_ = banco().fieldByName("CODIGO_BANCO").asString();
    TF_DetailGrid2::FormShow();
    if (!Q_Leiaute->active()) Q_Leiaute->open();
    const QVariant codigo = banco().fieldByName("CODIGO_BANCO").value();
    // A new parameter value takes effect when the query is opened again, hence the close first.
    // For a new bank the code is still null, and as a comparison with null matches nothing in SQL,
    // the three lists come up empty.
    for (db::Query* q : {Q_TipoCodBar, Q_ProdutoFinanceiro, Q_HistConcBanco}) {
        q->close();
        q->paramByName("CODIGO_BANCO").setValue(codigo);
        q->open();
    }
    // A bank being inserted can be filled in freely. A stored bank has its code, name and
    // correspondent flag locked once a slip approval exists for it; its other fields stay
    // editable.
    if (banco().state() == db::DataSetState::Insert)
        HabilitaDadosBanco(true);
    else
        HabilitaDadosBanco(!ExisteHomologacaoBoleto(banco().fieldByName("CODIGO_BANCO").asFloat()));
}

// Locked text fields are made read-only and grey, so their content can still be selected. The
// check box is disabled instead.
void TF_Banco_Detalhe::HabilitaDadosBanco(bool habilita) {
    for (ui::DBEdit* e : {DBEdit1, DBEdit2}) {
        e->setReadOnly(!habilita);
        e->setColor(habilita ? Qt::white : QColor(240, 240, 240));
    }
    DBCheckBox1->setEnabled(habilita);
}

void TF_Banco_Detalhe::DBEdit1Exit() {
    // Passing through the field without changing the code keeps the name and page typed since: a new
    // bank's code, which no stored bank has, would otherwise empty them each time the focus goes by.
    if (banco().fieldByName("CODIGO_BANCO").asString() == codigoAoEntrar_) return;
    // A changed code brings in the name and page stored under that code. If 998 is replaced by 999
    // and bank 999 exists, its data appears; if it does not, the lookups find nothing and both
    // fields are emptied for typing. Both lookups use the code read here.
    const QVariant codigo = banco().fieldByName("CODIGO_BANCO").value();
    banco().fieldByName("NOME").setValue(BuscaValor("KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", {}, codigo));
    banco()
        .fieldByName("HOME_PAGE")
        .setValue(BuscaValor("KORVA_FIN.BANCO", "HOME_PAGE", "CODIGO_BANCO", {}, codigo));
}

// A sub-row needs a stored bank: one being inserted or edited is saved and stays in edit; one only being
// looked at is left as it is.
void TF_Banco_Detalhe::GravaBancoPendente() {
    if (banco().state() == db::DataSetState::Insert || banco().state() == db::DataSetState::Edit) {
        // Grava takes no argument, so MainTable is pointed at the bank first. The bank goes back
        // into edit after the save, so the user can carry on with the form. If Grava raises,
        // edit() is not reached and the caller's sub-row action stops as well.
        MainTable = &banco();
        Grava();
        banco().edit();
    }
}

// The bank is saved first so that the type's CODIGO_BANCO refers to a stored row. The parameter is
// set again because the code may have been empty when FormShow ran or may have changed since; it
// counts the next time the query is opened.
void TF_Banco_Detalhe::bt_AdicionaTpCodBarClick() {
    GravaBancoPendente();
    Q_TipoCodBar->paramByName("CODIGO_BANCO").setValue(banco().fieldByName("CODIGO_BANCO").value());
    if (!Q_TipoCodBar->active()) Q_TipoCodBar->open();
    F_TipoCodBar->NovoRegistro(*Q_TipoCodBar);
}

void TF_Banco_Detalhe::bt_ModificaTpCodBarClick() {
    GravaBancoPendente();
    // Tested after the save, so the check sees the query as it is when the sub-form takes it over.
    if (Q_TipoCodBar->active() && !Q_TipoCodBar->isEmpty()) F_TipoCodBar->AlteraRegistro(*Q_TipoCodBar);
}

// Deletes the selected bar-code type together with its slip field rows. With no type selected it
// warns and stops. Otherwise it asks up to two questions, and the database is touched only after
// the last Yes.
void TF_Banco_Detalhe::bt_ExcluirTpCodBarClick() {
    const QString aspas = "\"";
    if (!Q_TipoCodBar->active() || Q_TipoCodBar->isEmpty()) {
        ui::showMessage(QString::fromUtf8("Não foi encontrado nenhum ") + aspas + "Tipo de CodBar" + aspas +
                            QString::fromUtf8(" para ser excluído!"),
                        ui::MessageKind::Warning, QString::fromUtf8(".:: Advertência ::."));
        return;
    }
    const QVariant id = Q_TipoCodBar->fieldByName("ID_TIPO_CODBAR").value();
    // The number of field rows that depend on this type. The extra question appears only when
    // there are some: a type with 0 rows gets just the final confirmation, one with 12 rows gets
    // both.
    const int campos = BuscaValor("KORVA_FIN.CONFIG_BOLETO", "COUNT(1)", "ID_TIPO_CODBAR", {}, id).toInt();
    if (campos > 0 &&
        ui::ask("Existem registros de campos para esse tipo de CodBar.\nDeseja excluir eles para poder "
                "continuar?",
                ui::Buttons::YesNo, ui::mrNone, QString::fromUtf8(".:: Confirmação ::.")) != ui::mrYes)
        return;
    // The field rows and the type go together, after the last Yes: declining either question deletes nothing.
    if (ui::ask("Deseja excluir registro?") != ui::mrYes) return;
    db::Database& base = *Q_TipoCodBar->database();
    // A transaction is started only when none is open. Inside an existing one this method neither
    // commits nor rolls back and leaves that decision to whoever started it.
    const bool propria = !base.inTransaction();
    if (propria) base.startTransaction();
    try {
        db::Query apaga;
        apaga.setSql("DELETE FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR");
        apaga.paramByName("ID_TIPO_CODBAR").setValue(id);
        // The field rows refer to the type, so they are deleted before it.
        apaga.execSQL();
        // deleteRecord removes the row from the cached set, and applyUpdates sends the DELETE.
        // commitUpdates comes after the database commit on purpose: until then the cache still
        // holds the change, so a failed commit can be undone in the catch block.
        Q_TipoCodBar->deleteRecord();
        Q_TipoCodBar->applyUpdates();
        if (propria) base.commit();
        Q_TipoCodBar->commitUpdates();
    } catch (...) {
        // Only a transaction started here is rolled back. cancelUpdates brings the type back into
        // the grid, which then matches the database again, and the error goes on to the caller.
        if (propria && base.inTransaction()) base.rollback();
        Q_TipoCodBar->cancelUpdates();
        throw;
    }
    if (banco().state() == db::DataSetState::Browse) banco().edit();
}

void TF_Banco_Detalhe::b_copiaTpCodBarClick() {
    const QString aspas = "\"";
    if (!Q_TipoCodBar->active() || Q_TipoCodBar->isEmpty()) {
        ui::showMessage(QString::fromUtf8("Não foi encontrado nenhum ") + aspas + "Tipo de CodBar" + aspas +
                            " para ser copiado!",
                        ui::MessageKind::Warning, QString::fromUtf8(".:: Advertência ::."));
        return;
    }
    // Kept before the dialog opens, because the query is closed and reopened afterwards and the
    // user should return to the same type.
    const QVariant atual = Q_TipoCodBar->fieldByName("ID_TIPO_CODBAR").value();
    auto* dlg = new TF_Copia_Config_Boleto(this);
    // Frees the copy dialog when the method ends, also when showModal raises.
    struct Libera {
        TF_Copia_Config_Boleto* d;
        ~Libera() { delete d; }
    } libera{dlg};
    // The dialog gets the source bank and type twice: as numbers to copy from and as labels in the
    // form "code - name" for the user.
    dlg->codigoBancoOrigem = banco().fieldByName("CODIGO_BANCO").asFloat();
    dlg->idTipoCodBarOrigem = atual.toDouble();
    dlg->L_BancoOrigem->setCaption(banco().fieldByName("CODIGO_BANCO").asString() + " - " +
                                   banco().fieldByName("NOME").asString());
    dlg->L_TipoCodBarOrigem->setCaption(atual.toString() + " - " +
                                        Q_TipoCodBar->fieldByName("DESCRICAO").asString());
    dlg->showModal();
    // The list is read again however the dialog was closed, since its answer is not looked at and
    // a copy may have added a type to this same bank. locate then puts the cursor back on the type
    // that was selected.
    ui::guard(this, [&] {
        Q_TipoCodBar->close();
        Q_TipoCodBar->open();
        Q_TipoCodBar->locate("ID_TIPO_CODBAR", atual);
    });
}

// Links a product to the bank. The bank is saved first because the link needs a stored bank code.
// The search leaves out products already linked to this bank, so the same product is not offered
// twice.
void TF_Banco_Detalhe::SpeedButton2Click() {
    GravaBancoPendente();
    const QString sql =
        "SELECT P.ID_PRODUTO_FINANCEIRO \"Código\", P.DESCRICAO \"Descrição\" FROM "
        "KORVA_FIN.PRODUTO_FINANCEIRO P\n"
        " WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO BP\n"
        "   WHERE BP.ID_PRODUTO_FINANCEIRO = P.ID_PRODUTO_FINANCEIRO AND BP.CODIGO_BANCO = " +
        QString::number(banco().fieldByName("CODIGO_BANCO").asInteger()) + ")";
    // The bank code enters the text as a whole number read from the row, never as typed text.
    const QVariant v = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch);
    // The row is inserted before the answer is tested, so closing the search without a choice has
    // to cancel it. That leaves the list as it was, and nothing is sent to the database because no
    // post took place.
    Q_ProdutoFinanceiro->insert();
    if (v.isNull()) {
        Q_ProdutoFinanceiro->cancel();
        return;
    }
    Q_ProdutoFinanceiro->fieldByName("ID_PRODUTO_FINANCEIRO").setValue(v);
    // The join that supplies DESCRICAO does not run for a row that exists only in the cache, so
    // the text is looked up here to make the grid show it. The insert statement ignores it.
    Q_ProdutoFinanceiro->fieldByName("DESCRICAO")
        .setValue(BuscaValor("KORVA_FIN.PRODUTO_FINANCEIRO", "DESCRICAO", "ID_PRODUTO_FINANCEIRO", {}, v));
    // Posting fires afterPost, which writes the link to the database at once.
    Q_ProdutoFinanceiro->post();
}

void TF_Banco_Detalhe::SpeedButton4Click() {
    if (Q_ProdutoFinanceiro->isEmpty()) return;
    if (banco().state() == db::DataSetState::Browse) banco().edit();
    if (ui::ask("Deseja excluir o registro ?") != ui::mrYes) return;
    // The deletion fires afterDelete, which removes the link from the database at once. Answering
    // anything but Yes above leaves it in place.
    Q_ProdutoFinanceiro->deleteRecord();
}

// As with the bar-code types, the bank is saved before the sub-form inserts a history, because the
// new row carries the bank's code.
void TF_Banco_Detalhe::b_adicionaClick() {
    GravaBancoPendente();
    F_Banco_Detalhe_Extrato_Bancario->NovoRegistro(*Q_HistConcBanco);
}

void TF_Banco_Detalhe::b_modificaClick() {
    GravaBancoPendente();
    // With no history listed there is nothing to change; a pending bank has been saved by then all
    // the same.
    if (!Q_HistConcBanco->isEmpty()) F_Banco_Detalhe_Extrato_Bancario->AlteraRegistro(*Q_HistConcBanco);
}

// Deleting a history also saves a pending bank first, and this happens before the sub-form takes
// over the deletion.
void TF_Banco_Detalhe::b_excluiClick() {
    GravaBancoPendente();
    if (!Q_HistConcBanco->isEmpty()) F_Banco_Detalhe_Extrato_Bancario->ExcluiRegistro(*Q_HistConcBanco);
}
