#include "notes/freight/manifesto_carga.h"

#include <QPainter>
#include <QVBoxLayout>

#include "framework/korva.h"
#include "framework/rotinas.h"
#include "notes/freight/fretes_ctrc.h"
#include "notes/freight/pesquisa_frete.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/report/text_printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

using report::Style;

// Each pointer is set by its window's constructor to the newest instance and cleared by the
// destructor of that same instance.
TF_ManifestoCarga* F_ManifestoCarga = nullptr;
TF_ManifestoCargaDetalhe* F_ManifestoCargaDetalhe = nullptr;

namespace {

// Needs the default database to exist already, as the pointer is dereferenced with no null check.
db::Database& base() { return *db::defaultDatabase(); }

// The stored columns of the manifest table. The constructor builds the SELECT, INSERT and UPDATE
// from this one list, so a column added here must exist in MANIFESTO_CARGA. Joined columns such as
// NUMERO_CTRC or REMETENTE must stay out of it, as they belong to other tables.
const QStringList kColunas = {"ID_MANIFESTO_CARGA", "NUMERO_MANIFESTO",    "DATA_EMISSAO",        "SITUACAO",
                              "USUARIO_EMISSAO",    "USUARIO_CANCELAMENTO", "DATA_CANCELAMENTO",   "MOTIVO_CANCELAMENTO",
                              "USUARIO_REEMISSAO",  "OBSERVACAO",          "ID_FRETE_CTRC",       "CODIGO_EMPRESA"};

// The query has no owner: the window that calls this must delete it in its destructor.
db::Query* consulta(const QString& sql) {
    auto* q = new db::Query();
    q->setSql(sql);
    return q;
}

// Prints a date in words over five separate columns of one line. For 5 March 2024 the pieces are
// 05, DE, the month name in capitals, DE and 2024. The header and the footer pass different
// columns to fit their own places on the form.
void dataExtenso(report::TextPrinter& p, int linha, const int colunas[5], const QDate& d) {
    p.ImpF(linha, colunas[0], d.toString("dd"), Style::comp17);
    p.ImpF(linha, colunas[1], "DE", Style::comp17);
    p.ImpF(linha, colunas[2], MesExtenso(d.month()).toUpper(), Style::comp17);
    p.ImpF(linha, colunas[3], "DE", Style::comp17);
    p.ImpF(linha, colunas[4], d.toString("yyyy"), Style::comp17);
}

}  // namespace

// Prints one line per row of q, with a header and a footer on each page. The caller opens q and
// the printer beforehand and closes the printer afterwards. With no rows nothing is printed at
// all, not even a header.
void ImprimePaginasManifesto(report::TextPrinter& p, db::Query& q, const QString& cidade, const QDate& hoje) {
    if (q.isEmpty()) return;
    auto campo = [&](const char* c) { return q.fieldByName(c).asString(); };
    // The footer carries the remark of the manifest of the last row printed.
    QString observacao;
    // Captures observacao by reference, so each call prints the remark as it stands at that
    // moment, not as it was when the lambda was made.
    auto rodape = [&] {
        p.ImpF(45, 2, observacao, Style::comp17);
        p.ImpF(45, 114, cidade, Style::comp17);
        p.ImpF(45, 131, " / ", Style::comp17);
        static const int colunas[5] = {134, 137, 140, 150, 153};
        dataExtenso(p, 45, colunas, hoje);
    };
    // True while a page still waits for its header. It starts true so that the first row opens the
    // first page.
    bool cabecalho = true;
    int linha = 9;
    for (q.first(); !q.eof(); q.next()) {
        // A full page is closed only when another row follows: the last footer stays on the last rows.
        if (!cabecalho && linha > 41) {
            rodape();
            p.Novapagina();
            cabecalho = true;
        }
        // The header is printed from inside the loop because its plate, city and manifest number
        // come from the current row.
        if (cabecalho) {
            p.Imp(0, 1, " ");
            p.ImpF(1, 1, " ", Style::comp12);
            p.ImpF(3, 60, "PLACA:", Style::comp17);
            p.ImpF(3, 68, campo("PLACA"), Style::comp17);
            p.ImpF(4, 123, campo("CIDADE_EMPRESA"), Style::comp17);
            // The number is padded to six digits: 42 prints as 000042.
            p.ImpF(4, 151, db::formatFloat("000000", q.fieldByName("NUMERO_MANIFESTO").asFloat()), Style::comp12);
            static const int colunas[5] = {122, 125, 128, 141, 144};
            dataExtenso(p, 5, colunas, hoje);
            linha = 9;
            cabecalho = false;
        }
        p.ImpF(linha, 2, campo("NUMERO_CTRC"), Style::comp17);
        p.ImpF(linha, 17, campo("SERIE_CONHECIMENTO"), Style::comp17);
        p.ImpF(linha, 25, campo("NOTA_SAIDA"), Style::comp17);
        p.ImpF(linha, 39, campo("SERIE_NOTA"), Style::comp17);
        p.ImpD(linha, 58, db::formatFloat("0.00", q.fieldByName("VALOR_TOTAL").asFloat()), Style::comp17);
        p.ImpF(linha, 65, campo("EMPRESA"), Style::comp17);
        p.ImpF(linha, 115, campo("CLIENTE"), Style::comp17);
        // Kept in a variable because by the time a full page is closed q already stands on the
        // next page's first row.
        observacao = campo("OBSERVACAO");
        ++linha;
    }
    // The loop ends past the last row, so this puts q back on a real one. The footer does not
    // depend on it, as it prints the remark already kept.
    q.last();
    rodape();
}

// Finds the city by moving the cursor of the given query to the company's row. A closed query, a
// null code or an unknown company gives an empty string, so the footer then prints without a city.
QString CidadeEmpresa(db::Query& empresas, const QVariant& codigo) {
    if (!empresas.active() || codigo.isNull() || !empresas.locate("CODIGO_EMPRESA", codigo)) return {};
    return empresas.fieldByName("CIDADE").asString();
}

// --- List ------------------------------------------------------------------------------------------------

TF_ManifestoCarga::TF_ManifestoCarga(QWidget* owner) : TF_EntryGrid2(owner, "F_ManifestoCarga") {
    F_ManifestoCarga = this;
    setCaption("Emissão de Manifesto Carga ");
    QStringList colunas, params, sets;
    // Builds three matching lists in one pass. SITUACAO, for instance, gives M.SITUACAO for the
    // SELECT, :SITUACAO for the INSERT values and SITUACAO = :SITUACAO for the UPDATE.
    for (const QString& c : kColunas) {
        colunas << "M." + c;
        // UPPER in the statement also covers what the editor's key handler does not change, such
        // as accented letters and pasted text.
        const QString v = c == "OBSERVACAO" ? "UPPER(:OBSERVACAO)" : ":" + c;
        params << v;
        sets << c + " = " + v;
    }
    Q_ManifestoCarga = consulta(
        "SELECT * FROM (SELECT " + colunas.join(", ") +
        ", F.NUMERO_CTRC, F.VALOR_TOTAL, ER.NOME REMETENTE, ED.NOME DESTINATARIO\n"
        "  FROM KORVA_PEC.MANIFESTO_CARGA M LEFT JOIN KORVA_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = M.ID_FRETE_CTRC\n"
        "  LEFT JOIN KORVA_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE\n"
        "  LEFT JOIN KORVA_VEN.ENTIDADE ED ON ED.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO\n"
        " WHERE M.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND M.SITUACAO IN (:Geradas,:Impressos,:Cancelados) ORDER BY M.NUMERO_MANIFESTO)");
    // Edits stay in memory until they are applied through upd_ManifestoCarga. The query joins
    // several tables, so the statements to write a row back have to be given by hand.
    Q_ManifestoCarga->cachedUpdates = true;
    upd_ManifestoCarga = new db::UpdateSql();
    upd_ManifestoCarga->insertSQL.setText("INSERT INTO KORVA_PEC.MANIFESTO_CARGA (" + kColunas.join(", ") + ")\nVALUES (" +
                                          params.join(", ") + ")");
    // The OLD_ prefix stands for the value the key had when the row was read, so the row is found
    // by its original key.
    upd_ManifestoCarga->modifySQL.setText("UPDATE KORVA_PEC.MANIFESTO_CARGA SET " + sets.join(", ") +
                                          "\n WHERE ID_MANIFESTO_CARGA = :OLD_ID_MANIFESTO_CARGA");
    upd_ManifestoCarga->deleteSQL.setText(
        "DELETE FROM KORVA_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = :OLD_ID_MANIFESTO_CARGA");
    Q_ManifestoCarga->updateObject = upd_ManifestoCarga;
    Q_ManifestoCarga->afterOpen = [](db::Query& q) { q.fieldByName("VALOR_TOTAL").setDisplayFormat(",0.00"); };
    Q_ManifestoCarga->afterInsert = [this](db::Query& q) {
        // The key is drawn from the sequence as soon as the row is inserted, not when it is saved,
        // so that the editor can already open the item list for it.
        q.fieldByName("ID_MANIFESTO_CARGA").setValue(ProximoSequencial("KORVA_PEC.SQ_MANIFESTO_CARGA"));
        // With frete at 1 and the bills window open, the new manifest starts with the bill on that
        // window's current row. Only ID_FRETE_CTRC is stored; NUMERO_CTRC is a joined column and
        // is filled just for display.
        if (frete == 1 && F_Fretes_CTRC) {
            q.fieldByName("NUMERO_CTRC").setValue(F_Fretes_CTRC->Q_Fretes->fieldByName("NUMERO_CTRC").value());
            q.fieldByName("ID_FRETE_CTRC").setValue(F_Fretes_CTRC->Q_Fretes->fieldByName("ID_FRETE_CTRC").value());
        }
    };
    Q_ManifestoCarga->beforePost = [this](db::Query& q) {
        // Only a new row gets its status, company and issuing user here; saving an edit leaves all
        // three as they were. The company is the one chosen in the list's filter.
        if (q.state() == db::DataSetState::Insert && !q.fieldByName("ID_MANIFESTO_CARGA").isNull()) {
            q.fieldByName("SITUACAO").setValue("G");
            q.fieldByName("CODIGO_EMPRESA").setValue(DBLookupComboBox1->keyValue());
            q.fieldByName("USUARIO_EMISSAO").setValue(UsuarioBanco());
        }
    };
    // The buttons depend on the status of the current row, so they are set again on each move
    // through the list.
    Q_ManifestoCarga->afterScroll = [this](db::Query&) { AtualizaBotoes(); };
    MainTable = Q_ManifestoCarga;
    DS_ManifestoCarga = new db::DataSource(Q_ManifestoCarga);
    // Lists only the companies for which PERMISSAO_EMPRESA returns 1. TO_CHAR with '09' leaves a
    // blank for the sign, so company 3 shows as "( 03) " followed by its name. ORDER BY 2 sorts on
    // that label, and the leading zero keeps company 3 ahead of 12.
    Q_Empresa = consulta(
        "SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL, UF, CIDADE\n"
        "  FROM KORVA_FIS.EMPRESA EMPRESA WHERE KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1 ORDER BY 2");
    DS_Empresa = new db::DataSource(Q_Empresa);
    // The current manifest's own items (another manifest of the same bill prints on its own).
    Q_Relatorio = consulta(
        "SELECT FR.NUMERO_CTRC, 'U' SERIE_CONHECIMENTO, N.NOTA_SAIDA, N.SERIE SERIE_NOTA, N.VALOR_TOTAL,"
        " FR.PLACA, M.NUMERO_MANIFESTO, M.ID_MANIFESTO_CARGA, C.RAZAO_SOCIAL CLIENTE, EM.RAZAO_SOCIAL EMPRESA,"
        " EM.CIDADE CIDADE_EMPRESA, M.OBSERVACAO\n"
        "  FROM KORVA_PEC.MANIFESTO_CARGA M JOIN KORVA_PEC.ITEM_MANIFESTO_CARGA I ON I.ID_MANIFESTO_CARGA ="
        " M.ID_MANIFESTO_CARGA\n  LEFT JOIN KORVA_PEC.FRETE_CTRC FR ON FR.ID_FRETE_CTRC = M.ID_FRETE_CTRC\n"
        "  JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        "  LEFT JOIN KORVA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
        " WHERE M.ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA ORDER BY N.NOTA_SAIDA");

    auto* filtro = ui::addRow(Corpo);
    DBLookupComboBox1 = ui::labelled(filtro, "Empresa", new ui::DBLookupComboBox(this, "DBLookupComboBox1"), 1);
    DBLookupComboBox1->setListSource(DS_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    DBLookupComboBox1->onCloseUp = [this](QObject*) { Atualizar(); };
    cbGeradas = new ui::CheckBox(this, "cbGeradas", "Geradas");
    cbImpressos = new ui::CheckBox(this, "cbImpressos", "Impressos");
    cbCancelados = new ui::CheckBox(this, "cbCancelados", "Cancelados");
    cbGeradas->setChecked(true);
    ui::setFontColor(cbGeradas, Qt::blue);
    ui::setFontColor(cbCancelados, Qt::red);
    auto negrito = [](QWidget* w) {
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
    };
    for (ui::CheckBox* c : {cbGeradas, cbImpressos, cbCancelados}) negrito(c);
    for (ui::CheckBox* c : {cbGeradas, cbImpressos, cbCancelados}) {
        filtro->addWidget(c);
        c->onClick = [this](QObject*) { Atualizar(); };
    }
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_ManifestoCarga);
    DBGrid1->setReadOnly(true);
    DBGrid1->addColumn("NUMERO_MANIFESTO", "Manifesto", 68);
    DBGrid1->addColumn("NUMERO_CTRC", "Número Frete", 92);
    DBGrid1->addColumn("DATA_EMISSAO", "Data Emissão", 92);
    DBGrid1->addColumn("REMETENTE", "Remetente", 223);
    DBGrid1->addColumn("DESTINATARIO", "Destinatário", 224);
    DBGrid1->addColumn("VALOR_TOTAL", "Valor Total", 80);
    // Goes through the button rather than calling the method, so a double click obeys the same
    // status rule as B_Altera.
    DBGrid1->onDblClick = [this](QObject*) {
        if (B_Altera->isEnabled()) B_Altera->click();
    };
    // A selected row is drawn in white only while the grid has the focus or the row is marked as
    // selected; otherwise it keeps its status colour.
    DBGrid1->onDrawColumnCell = [](ui::DBGrid& g, QPainter* p, const QRect&, int linha, int, bool selected, bool&) {
        p->setPen(CorSituacao(g.rowText(linha, "SITUACAO"),
                              (selected && g.hasFocus()) || g.isRowSelected(linha)));
    };
    Corpo->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    B_Cancela = new ui::SpeedButton(ToolBar1, "B_Cancela", "Cancelar");
    B_Libera = new ui::SpeedButton(ToolBar1, "B_Libera", "Liberar");
    for (ui::SpeedButton* b : {B_Cancela, B_Libera}) {
        ToolBar1->layout()->addWidget(b);
        ui::setFontColor(b, Qt::darkBlue);
        negrito(b);
    }
    B_Cancela->onClick = [this](QObject*) { B_CancelaClick(); };
    B_Libera->onClick = [this](QObject*) { B_LiberaClick(); };
    RDprint = new report::TextPrinter();
    RDprint->TamanhoQteLinhas = 51;
    RDprint->TamanhoQteColunas = 170;
    RDprint->FonteTamanhoPadrao = report::Cpp::S20cpp;
    RDprint->rowBase = 0;
    RDprint->MargemSuperior = RDprint->MargemInferior = RDprint->MargemEsquerda = RDprint->MargemDireita = 10;
    finishCreate();
}

TF_ManifestoCarga::~TF_ManifestoCarga() {
    // Runs before any member is deleted. After it, the grid goes before its data source and the
    // data source before its query, so that nothing is left pointing at a deleted object.
    runDestroy();
    delete DBGrid1;
    delete DS_ManifestoCarga;
    // The query lets go of the update object first, because that object is deleted before the
    // query.
    Q_ManifestoCarga->updateObject = nullptr;
    delete upd_ManifestoCarga;
    delete Q_ManifestoCarga;
    delete Q_Relatorio;
    delete DBLookupComboBox1;
    delete DS_Empresa;
    delete Q_Empresa;
    delete RDprint;
    // Another instance may have taken the global pointer in the meantime, so it is cleared only if
    // it still points here.
    if (F_ManifestoCarga == this) F_ManifestoCarga = nullptr;
}

QColor TF_ManifestoCarga::CorSituacao(const QString& situacao, bool selecionada) {
    if (selecionada) return Qt::white;
    if (situacao == "G") return Qt::blue;
    if (situacao == "I") return Qt::black;
    return Qt::red;
}

void TF_ManifestoCarga::FormShow() {
    TF_EntryGrid2::FormShow();
    // Reopened on each showing, so that changes in companies or permissions are picked up.
    Q_Empresa->close();
    Q_Empresa->open();
    // Must come before Atualizar, which filters the manifests by this key.
    DBLookupComboBox1->setKeyValue(EmpresaAtual().toDouble());
    Atualizar();
    // A value given to frete before the window is shown is lost here; it has to be set after the
    // showing.
    frete = 0;
}

// Runs the list again with the current filters. All changes made by direct SQL become visible only
// through this call. Since the query is closed and reopened, a value needed from the current row
// must be read beforehand.
void TF_ManifestoCarga::Atualizar() {
    if (!Q_Empresa->active()) Q_Empresa->open();
    Q_ManifestoCarga->close();
    Q_ManifestoCarga->paramByName("Geradas").setValue(cbGeradas->isChecked() ? "G" : "");
    Q_ManifestoCarga->paramByName("Impressos").setValue(cbImpressos->isChecked() ? "I" : "");
    Q_ManifestoCarga->paramByName("Cancelados").setValue(cbCancelados->isChecked() ? "C" : "");
    Q_ManifestoCarga->paramByName("CODIGO_EMPRESA").setValue(DBLookupComboBox1->keyValue());
    Q_ManifestoCarga->open();
    AtualizaBotoes();
}

void TF_ManifestoCarga::AtualizaBotoes() {
    if (!Q_ManifestoCarga->active()) return;
    // An empty list gives an empty status, which disables all five buttons below.
    const QString s = Q_ManifestoCarga->isEmpty() ? QString() : Q_ManifestoCarga->fieldByName("SITUACAO").asString();
    // A generated manifest can be changed, deleted, printed or cancelled; a printed one can be
    // released or cancelled; a cancelled one can only be released. To print a manifest again it
    // therefore has to be released back to G first.
    B_Altera->setEnabled(s == "G");
    B_Exclui->setEnabled(s == "G");
    B_Print->setEnabled(s == "G");
    B_Libera->setEnabled(!s.isEmpty() && s != "G");
    B_Cancela->setEnabled(!s.isEmpty() && s != "C");
}

void TF_ManifestoCarga::B_NovoClick() {
    // The editor lives on the stack for this one operation and works on the list's own query. The
    // list is then read again whether or not the user saved.
    TF_ManifestoCargaDetalhe detalhe(this);
    detalhe.NovoRegistro(*Q_ManifestoCarga);
    Atualizar();
}

void TF_ManifestoCarga::B_AlteraClick() {
    if (Q_ManifestoCarga->isEmpty()) return;
    TF_ManifestoCargaDetalhe detalhe(this);
    detalhe.AlteraRegistro(*Q_ManifestoCarga);
    Atualizar();
}

void TF_ManifestoCarga::B_ExcluiClick() {
    if (Q_ManifestoCarga->isEmpty()) return;
    TF_ManifestoCargaDetalhe detalhe(this);
    detalhe.ExcluiRegistro(*Q_ManifestoCarga);
    Atualizar();
}

void TF_ManifestoCarga::B_PrintClick() {
    if (Q_ManifestoCarga->isEmpty()) return;
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick();
    // Taken now because the key is needed for the report and again for the status update at the
    // end.
    const QVariant id = Q_ManifestoCarga->fieldByName("ID_MANIFESTO_CARGA").value();
    Q_Relatorio->close();
    Q_Relatorio->paramByName("ID_MANIFESTO_CARGA").setValue(id);
    Q_Relatorio->open();
    // The city printed in the footer is that of the company in the filter, while the header takes
    // its city from the company of the notes.
    const QString cidade = CidadeEmpresa(*Q_Empresa, DBLookupComboBox1->keyValue());
    RDprint->output = TF_Fretes_CTRC::SaidaImpressora();
    RDprint->Abrir();
    try {
        ImprimePaginasManifesto(*RDprint, *Q_Relatorio, cidade, db::serverToday());
    } catch (...) {
        // On a failure the job is closed and the list refreshed before the error goes on to the
        // caller. The update below is skipped, so the manifest stays G and can be printed again.
        RDprint->Fechar();
        Atualizar();
        throw;
    }
    // Marked printed only once the job went out.
    RDprint->Fechar();
    // Written straight to the table, outside the query's cached updates, so the grid shows the new
    // status only after Atualizar.
    base().connection().execute("UPDATE KORVA_PEC.MANIFESTO_CARGA SET SITUACAO = 'I' WHERE ID_MANIFESTO_CARGA = :M",
                                    {{"M", id}});
    Atualizar();
}

void TF_ManifestoCarga::B_CancelaClick() {
    // The update is the whole body of this condition; the refresh after it runs for either answer.
    // An empty list is not tested here, because AtualizaBotoes disables the button in that case.
    if (ui::ask("Deseja Realmente Cancelar o MANIFESTO ??") == ui::mrYes)
        base().connection().execute("UPDATE KORVA_PEC.MANIFESTO_CARGA SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE,"
                                        " USUARIO_CANCELAMENTO = :U WHERE ID_MANIFESTO_CARGA = :M",
                                        {{"U", UsuarioBanco()},
                                         {"M", Q_ManifestoCarga->fieldByName("ID_MANIFESTO_CARGA").value()}});
    Atualizar();
}

void TF_ManifestoCarga::B_LiberaClick() {
    // Going back to G opens the manifest again for changes, deletion and printing. It applies to
    // printed and cancelled manifests alike, as the button is enabled for both.
    if (ui::ask("Deseja Voltar o MANIFESTO para a Situação Gerada ??") == ui::mrYes)
        base().connection().execute("UPDATE KORVA_PEC.MANIFESTO_CARGA SET SITUACAO = 'G' WHERE ID_MANIFESTO_CARGA = :M",
                                        {{"M", Q_ManifestoCarga->fieldByName("ID_MANIFESTO_CARGA").value()}});
    Atualizar();
}

// --- Editor ----------------------------------------------------------------------------------------------

TF_ManifestoCargaDetalhe::TF_ManifestoCargaDetalhe(TF_ManifestoCarga* lista)
    : TF_DetailGrid2(lista, "F_ManifestoCargaDetalhe"), lista_(lista) {
    F_ManifestoCargaDetalhe = this;
    setCaption("Manifesto Carga Detalhe");
    // The editor has no manifest query of its own: its fields are bound to the list's data source,
    // so typing here changes the list's current row. The list must outlive the editor.
    db::DataSource* ds = lista->DS_ManifestoCarga;
    auto* l = ui::addRow(Corpo);
    DBEdit1 = ui::labelled(l, "Número Manifesto", new ui::DBEdit(this, "DBEdit1"));
    DBEdit1->bind(ds, "NUMERO_MANIFESTO");
    DBDateEdit1 = ui::labelled(l, "Data Emissão", new ui::DBDateEdit(this, "DBDateEdit1"));
    DBDateEdit1->bind(ds, "DATA_EMISSAO");
    DBNumEdit2 = ui::labelled(l, "Frete CTRC", new ui::DBEdit(this, "DBNumEdit2"));
    DBNumEdit2->bind(ds, "NUMERO_CTRC");
    // Leaving the field turns the typed number into the bill's key; F3 in the field opens the
    // search.
    DBNumEdit2->onExit = [this](QObject*) { DBNumEdit2Exit(); };
    DBNumEdit2->onKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3) SpeedButton1Click();
    };
    SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", "...");
    SpeedButton1->onClick = [this](QObject*) { SpeedButton1Click(); };
    SpeedButton2 = new ui::SpeedButton(this, "SpeedButton2", "Notas (F8)");
    SpeedButton2->onClick = [this](QObject*) { SpeedButton2Click(); };
    l->addWidget(SpeedButton1);
    l->addWidget(SpeedButton2);
    DBMemo1 = ui::labelled(ui::addRow(Corpo), "Observação", new ui::DBMemo(this, "DBMemo1"), 1);
    DBMemo1->bind(ds, "OBSERVACAO");
    // The remark is stored in capitals: the letters a to z turn into capitals as they are typed.
    DBMemo1->onKeyPress = [](QObject*, QChar& c) {
        if (c >= 'a' && c <= 'z') c = c.toUpper();
    };
    Q_ManifestoCargaItem = consulta(
        "SELECT I.ID_ITEM_MANIFESTO_CARGA, I.ID_MANIFESTO_CARGA, I.SEQUENCIAL_NOTA_SAIDA, I.VALOR_NOTA, N.NOTA_SAIDA,"
        " C.RAZAO_SOCIAL\n  FROM KORVA_PEC.ITEM_MANIFESTO_CARGA I JOIN KORVA_MAT.NOTA_SAIDA N ON"
        " N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE ="
        " N.CODIGO_CLIENTE\n WHERE I.ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA ORDER BY N.NOTA_SAIDA");
    // Only a delete statement is given to Upd_Item, because items are never edited in the grid and
    // new ones are inserted by SpeedButton2Click with its own SQL.
    Q_ManifestoCargaItem->cachedUpdates = true;
    Upd_Item = new db::UpdateSql();
    Upd_Item->deleteSQL.setText(
        "DELETE FROM KORVA_PEC.ITEM_MANIFESTO_CARGA WHERE ID_ITEM_MANIFESTO_CARGA = :OLD_ID_ITEM_MANIFESTO_CARGA");
    Q_ManifestoCargaItem->updateObject = Upd_Item;
    DS_ManifestoCargaItem = new db::DataSource(Q_ManifestoCargaItem);
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_ManifestoCargaItem);
    DBGrid1->setReadOnly(true);
    DBGrid1->addColumn("NOTA_SAIDA", "Nota Fiscal", 70);
    DBGrid1->addColumn("VALOR_NOTA", "Valor Total", 78);
    DBGrid1->addColumn("RAZAO_SOCIAL", "Cliente", 269);
    Corpo->addWidget(DBGrid1, 1);
    b_Exclui = new ui::SpeedButton(this, "b_Exclui", "&Exclui", "Exclui Registro");
    b_Exclui->onClick = [this](QObject*) { b_ExcluiClick(); };
    Corpo->addWidget(b_Exclui);
    // F8 anywhere in the editor loads the bill's notes.
    keyPreview = true;
    onKeyDown = [this](ui::Form&, int& k, Qt::KeyboardModifiers) {
        if (k != Qt::Key_F8) return;
        // Clearing the key marks it as handled, so the focused control does not act on F8 as well.
        k = 0;
        SpeedButton2Click();
    };
    FirstTabField = DBEdit1;
    finishCreate();
}

TF_ManifestoCargaDetalhe::~TF_ManifestoCargaDetalhe() {
    // Follows the same order as the list window: grid, data source, update object once detached,
    // then the query.
    runDestroy();
    delete DBGrid1;
    delete DS_ManifestoCargaItem;
    Q_ManifestoCargaItem->updateObject = nullptr;
    delete Upd_Item;
    delete Q_ManifestoCargaItem;
    if (F_ManifestoCargaDetalhe == this) F_ManifestoCargaDetalhe = nullptr;
}

// Reads the items of the list's current manifest again. A new manifest already has its key from
// the insert event, so this works before the first save and simply finds no rows.
void TF_ManifestoCargaDetalhe::abreItens() {
    Q_ManifestoCargaItem->close();
    Q_ManifestoCargaItem->paramByName("ID_MANIFESTO_CARGA")
        .setValue(lista_->Q_ManifestoCarga->fieldByName("ID_MANIFESTO_CARGA").value());
    Q_ManifestoCargaItem->open();
}

void TF_ManifestoCargaDetalhe::FormShow() {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow();
    db::Query& m = *lista_->Q_ManifestoCarga;
    // Proposes a number only for a new manifest that has none or has 0. It is one more than the
    // highest number over all companies: after 41 comes 42. On an empty table MAX returns null and
    // the number starts at 1.
    if (m.state() == db::DataSetState::Insert) {
        const QVariant n = base().connection().scalar(
            "SELECT (MAX(NVL(NUMERO_MANIFESTO, 0)) + 1) NUMERO_MANIFESTO FROM KORVA_PEC.MANIFESTO_CARGA");
        if (m.fieldByName("NUMERO_MANIFESTO").isNull() || m.fieldByName("NUMERO_MANIFESTO").asFloat() == 0)
            m.fieldByName("NUMERO_MANIFESTO").setValue(n.isNull() ? QVariant(1) : n);
    }
    abreItens();
    // An empty issue date becomes the server's current day at midnight, so the workstation's clock
    // plays no part.
    if (m.fieldByName("DATA_EMISSAO").isNull()) m.fieldByName("DATA_EMISSAO").setValue(QDateTime(db::serverToday(), QTime()));
}

void TF_ManifestoCargaDetalhe::SpeedButton1Click() {
    // The value returned is put in NUMERO_CTRC, so what the search hands back is the bill's number
    // and not its key. DBNumEdit2Exit finds the key afterwards.
    const QVariant v = PesquisaFrete(
        "SELECT FR.ID_FRETE_CTRC \"Chave\", FR.NUMERO_CTRC \"Número\", FR.DATA_EMISSAO \"Data Emissão\","
        " ER.NOME \"Remetente\", ED.NOME \"Destinatário\", FR.PESO_FRETE \"Peso Frete\", FR.VALOR_TOTAL \"Valor Total\","
        " DECODE(FR.QUEMPAGA, 0, 'Pago', 'A Pagar') \"Situção\"\n  FROM KORVA_PEC.FRETE_CTRC FR, KORVA_VEN.ENTIDADE ER,"
        " KORVA_VEN.ENTIDADE ED\n WHERE ER.ID_ENTIDADE = FR.ID_ENTIDADE_REMETENTE AND ED.ID_ENTIDADE ="
        " FR.ID_ENTIDADE_DESTINATARIO\n ORDER BY FR.DATA_EMISSAO DESC, FR.NUMERO_CTRC DESC",
        2, 2, 3);
    if (v.isNull()) return;
    db::Query& m = *lista_->Q_ManifestoCarga;
    // A field can be assigned only in edit or insert state. The test leaves a row that is already
    // being inserted or edited as it is.
    if (m.state() == db::DataSetState::Browse) m.edit();
    m.fieldByName("NUMERO_CTRC").setValue(v);
}

void TF_ManifestoCargaDetalhe::DBNumEdit2Exit() {
    db::Query& m = *lista_->Q_ManifestoCarga;
    // The bill of this number: the manifest's company's first, as numbers repeat across companies; else the
    // latest of another company, which the search lists too.
    const db::ResultSet r = base().connection().select(
        "SELECT F.ID_FRETE_CTRC FROM KORVA_PEC.FRETE_CTRC F WHERE F.NUMERO_CTRC = :NUMERO_CTRC\n"
        " ORDER BY DECODE(F.CODIGO_EMPRESA, :E, 0, 1), F.DATA_EMISSAO DESC, F.ID_FRETE_CTRC DESC",
        {{"NUMERO_CTRC", m.fieldByName("NUMERO_CTRC").value()}, {"E", lista_->DBLookupComboBox1->keyValue()}});
    // DECODE sorts the manifest's own company first with 0 and the others after it with 1; within
    // each group the latest issue date and then the highest key win. If company 2 has bill 500
    // from May and company 1 has one from March, a manifest of company 1 takes the March bill.
    const QVariant id = r.rows.isEmpty() ? QVariant() : r.rows.first()[0];
    if (m.state() == db::DataSetState::Browse) m.edit();
    // A number that matches no bill stores 0 as the key, which also replaces the key of a bill
    // chosen earlier.
    m.fieldByName("ID_FRETE_CTRC").setValue(id.isNull() ? QVariant(0) : id);
}

// Adds the notes of the chosen bill to the manifest. The order matters: the key is resolved first
// because F8 can be pressed while the cursor is still in the number field, and the manifest is
// saved next so that its row exists before the items refer to it.
void TF_ManifestoCargaDetalhe::SpeedButton2Click() {
    db::Query& m = *lista_->Q_ManifestoCarga;
    DBNumEdit2Exit();
    Grava();
    // Puts the row back in edit state after the save, so the user can go on changing it.
    m.edit();
    const QVariant frete = m.fieldByName("ID_FRETE_CTRC").value();
    const QVariant notas = base().connection().scalar(
        "SELECT NOTAS_MANIFESTO FROM KORVA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :F", {{"F", frete}});
    QStringList numeros;
    // NOTAS_MANIFESTO holds note numbers separated by commas. Empty and blank pieces are dropped
    // and spaces trimmed, so "101, 102,, 103" gives 101, 102 and 103. A null value gives no
    // numbers and ends in the message below.
    for (const QString& n : notas.toString().split(',', Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty()) numeros << n.trimmed();
    if (numeros.isEmpty()) {
        ui::showMessage("Nenhuma Nota Fiscal Encontrada para o Frete Informado!", ui::MessageKind::Information);
        return;
    }
    // Items are added only while the manifest is generated; with any other status the list is just
    // read again.
    if (m.fieldByName("SITUACAO").asString() == "G") {
        db::Connection& c = base().connection();
        // One save: the bill's notes join the manifest together or, on a refusal at any of them, none does.
        db::WholeSave save(base());
        // Because notes already present are skipped, pressing F8 twice adds nothing the second
        // time. The inner join with CLIENTE also means that a note without a matching client row
        // is left out.
        for (const QString& numero : numeros) {
            // Only the bill company's notes, and only those not on the manifest yet.
            c.execute(" insert into KORVA_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, SEQUENCIAL_NOTA_SAIDA,"
                      " VALOR_NOTA, ID_MANIFESTO_CARGA)\n SELECT KORVA_PEC.SQ_ITEM_MANIFESTO_CARGA.NEXTVAL,"
                      " N.SEQUENCIAL_NOTA_SAIDA, N.VALOR_TOTAL, :M FROM KORVA_MAT.NOTA_SAIDA N,"
                      " KORVA_FIN.CLIENTE C, KORVA_PEC.FRETE_CTRC F\n WHERE C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
                      " AND F.ID_FRETE_CTRC = :F AND N.CODIGO_EMPRESA = F.CODIGO_EMPRESA AND N.NOTA_SAIDA = :N\n"
                      "   AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.ITEM_MANIFESTO_CARGA I WHERE I.ID_MANIFESTO_CARGA = :M"
                      " AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)",
                      {{"M", m.fieldByName("ID_MANIFESTO_CARGA").value()}, {"F", frete}, {"N", numero.toDouble()}});
        }
        // Reached only when each insert has succeeded; an exception in the loop leaves the block
        // without it.
        save.commit();
    }
    abreItens();
}

void TF_ManifestoCargaDetalhe::b_ExcluiClick() {
    if (Q_ManifestoCargaItem->isEmpty()) return;
    // Deletes the current item through the inherited routine, which is given the item query
    // instead of the manifest's. The items are read again afterwards, so the grid shows what the
    // table really holds even if the deletion was declined.
    ExcluiRegistro(*Q_ManifestoCargaItem);
    abreItens();
}
