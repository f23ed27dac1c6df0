/*
 * Runs the window in which one payment modality row of a payable title is edited, with one page
 * per paying bank. The row belongs to the detail, so handlers here read and write it through row()
 * and f(). FormShow and DBEdit2Exit load leiaute_pagfor and then call MostraTabBanco, which turns
 * the row's bank code and that layout into the visible page. Saving enters at B_GravaClick, and
 * the Banrisul checks sit in Grava. Two flags steer what can be edited: a title with a separate
 * payee locks the account fields, and a closed entry note disables the pages.
 */
#include "finance/modalities/titulo_pagar_detalhe_modalidade.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include "finance/modalities/detalhe_titulo_modalidade.h"
#include "finance/modalities/modalidade_tipos.h"
#include "framework/entry_grid5.h"
#include "framework/form5.h"
#include "framework/korva.h"
#include "framework/pesquisa_global.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/serial/serial_port.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

using namespace modalidade;

// Points at the window constructed last. The destructor resets it only when it still points at the
// window being destroyed, so closing an older window does not erase a newer one.
TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade = nullptr;

namespace {

// The function lives in a local static, built on the first call, so it can be registered during
// start-up whatever the initialisation order of the source files.
std::function<void()>& cadastroBancos() {
    static std::function<void()> abre;
    return abre;
}

// The caller owns the returned query. The constructor keeps each one in a member and the
// destructor deletes them by hand.
db::Query* consulta(const QString& sql) {
    auto* q = new db::Query();
    q->setSql(sql);
    return q;
}

}  // namespace

// A later registration replaces the earlier one, and an empty function turns AbreCadastroBanco
// back into a no-op.
void DefineCadastroBancos(std::function<void()> abre) { cadastroBancos() = std::move(abre); }

// Does nothing while no opener is registered, so SpeedButton7 can stay wired in a program that has
// no bank form.
void AbreCadastroBanco() {
    if (cadastroBancos()) cadastroBancos()();
}

// Only a reference to the detail is kept, and the destructor still uses the detail's data source
// to remove a listener. The detail must therefore outlive this window.
TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(QWidget* owner,
                                                                       DetalheTituloModalidade& detalhe)
    : TF_DetailGrid2(owner, "F_Titulo_Pagar_Detalhe_Modalidade"), detalhe_(detalhe) {
    setCaption("Modalidade de Pagamento");
    ds_ = &detalhe_.DS_Titulo_Modalidade();
    // The tool bar must already have a horizontal layout, because the pointer from the cast is
    // used below without a test.
    auto* barra = qobject_cast<QHBoxLayout*>(ToolBar1->layout());
    B_AtualizaCadForn = CriaBotaoBarra(ToolBar1, barra, "B_AtualizaCadForn", "&Atualizar Fornecedor",
                                       "Atualizar dados de conta corrente no cadastro do fornecedor");
    B_Leitor =
        CriaBotaoBarra(ToolBar1, barra, "B_Leitor", "&Leitor",
                       QString::fromUtf8("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"));
    AlargaAoTexto(B_AtualizaCadForn);
    AlargaAoTexto(B_Leitor);
    barra->addStretch();
    B_AtualizaCadForn->onClick = [this](QObject*) { B_AtualizaCadFornClick(); };
    B_Leitor->onClick = [this](QObject*) { B_LeitorClick(); };

    // These lookups get only their SQL here. Their parameters depend on the company, the station
    // or the row's bank, and the bank can change while the window is open.
    Q_ModalidadePagFor = consulta(
        "SELECT /*PRG #6018 */ MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO, TIPO, "
        "EVIAR_OBSERVACAO\n"
        "  FROM KORVA_FIN.V_DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = :CODIGO_BANCO ORDER BY "
        "DESCRICAO_MODALIDADE");
    Q_FinalidadeDocPagto = consulta(
        "SELECT /*PRG #6018 */ FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC FROM "
        "KORVA_FIN.V_FINALIDADE_DOC_PAGTO\n"
        " WHERE CODIGO_BANCO = :CODIGO_BANCO");
    Q_CompTipoServicoPagto = consulta(
        "SELECT /*PRG #6018 */ COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO FROM "
        "KORVA_FIN.V_COMP_TIPO_SERVICO_PAGTO\n"
        " WHERE CODIGO_BANCO = :CODIGO_BANCO");
    Q_FinalidadeTedPagto = consulta(
        "SELECT /*PRG #6018 */ FINALIDADE_TED, DESCRICAO_FINALIDADE_TED FROM "
        "KORVA_FIN.V_FINALIDADE_TED_PAGTO\n"
        " WHERE CODIGO_BANCO = :CODIGO_BANCO");
    Q_EmpresaLocal = consulta(
        "SELECT /*PRG #6018 */ CGC, RAZAO_SOCIAL, TIPO_PESSOA FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = "
        ":CODIGO_EMPRESA");
    Q_ParametroPerifericos = consulta(
        "SELECT /*PRG #6018 */ * FROM KORVA_PCP.PARAMETRO_BALANCA\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ESTACAO = :ESTACAO");
    // The field grid lives in memory: its update object has no statements, so nothing of it is written.
    Q_Grid = consulta({});
    Upd_Grid = new db::UpdateSql();
    Q_Grid->cachedUpdates = true;
    Q_Grid->updateObject = Upd_Grid;
    // Aborting every insert keeps the grid to the rows its SELECT returns; only the values in them
    // can change.
    Q_Grid->beforeInsert = [](db::Query&) { ui::silentAbort(); };
    // Hooked on both sides of a cursor move, so it runs once on the row being left and once on the
    // row reached.
    Q_Grid->beforeScroll = [this](db::Query&) { SetaValorCampoBoleto(false); };
    Q_Grid->afterScroll = [this](db::Query&) { SetaValorCampoBoleto(false); };
    DS_ModalidadePagFor = new db::DataSource(Q_ModalidadePagFor);
    DS_FinalidadeDocPagto = new db::DataSource(Q_FinalidadeDocPagto);
    DS_CompTipoServicoPagto = new db::DataSource(Q_CompTipoServicoPagto);
    DS_FinalidadeTedPagto = new db::DataSource(Q_FinalidadeTedPagto);
    DS_Grid = new db::DataSource(Q_Grid);

    auto* topo = ui::addRow(Corpo);
    DBEdit2 = ui::labelled(topo, "Banco", new ui::DBEdit(this, "DBEdit2"));
    DBEdit2->bind(ds_, "CODIGO_BANCO_MODALIDADE");
    SpeedButton6 = new ui::SpeedButton(this, "SpeedButton6", "...", "Pesquisa Banco");
    SpeedButton7 = new ui::SpeedButton(this, "SpeedButton7", "...", "Cadastrar Bancos");
    DBText2 = new ui::DBText(this, "DBText2");
    DBText2->bind(ds_, "BANCO_MODALIDADE");
    DBText2->setFontStyle(Qt::darkBlue, true);
    topo->addWidget(SpeedButton6);
    topo->addWidget(SpeedButton7);
    topo->addWidget(DBText2, 1);
    PageControl1 = new ui::PageControl(this, "PageControl1");
    Corpo->addWidget(PageControl1, 1);
    DBEdit2->onExit = [this](QObject*) { DBEdit2Exit(); };
    // F3 in the bank box clicks the search button instead of calling its handler, so both ways in
    // share one path.
    DBEdit2->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) SpeedButton6->click();
    };
    SpeedButton6->onClick = [this](QObject*) { SpeedButton6Click(); };
    SpeedButton7->onClick = [](QObject*) { AbreCadastroBanco(); };
    criaPaginas();
    conectaPaginas();
    // A notice that names no field is treated as if TIPO_CHAVE had changed, while one naming
    // another field is ignored. The data source belongs to the detail and not to this window, so
    // the handle is kept for the destructor to unhook.
    ouveTipoChave_ = ds_->addDataListener([this](db::Field* campo) {
        if (!campo || campo->fieldName().compare("TIPO_CHAVE", Qt::CaseInsensitive) == 0) LimitaChavesPix();
    });
    PageControl1->onChange = [this](QObject*) { ConfiguraCamposModalidade(); };
    ComPortLeitor = std::make_unique<serial::SerialPort>();
    ComPortLeitor->onPacket = [this](const QString& p) {
        ui::guard(this, [&] { ComDataPacketLeitorPacket(p); });
    };
    ComPortLeitor->onConnectedChange = [this](bool ligado) { LeitorConectado(ligado); };
    FirstTabField = DBEdit2;
    DBEditBanco = DBEdit2;
    DBTextBanco = DBText2;
    // Set before finishCreate, so anything that runs from there can already reach the window
    // through the global.
    F_Titulo_Pagar_Detalhe_Modalidade = this;
    finishCreate();
    // As wide as the bank pages read with their fields at full width (never wider than the screen), as high
    // as the tallest page needs.
    if (screen()) {
        // Example with 1366 pixels available: the limit is 1366 - 24 = 1342. A hint of 1500 is cut
        // to 1342 and a hint of 1100 stays 1100. The layout's minimum is applied last, so a
        // minimum above the limit is the width used.
        const QSize minimo = layout()->totalMinimumSize();
        resize(qMax(minimo.width(), qMin(sizeHint().width(), screen()->availableGeometry().width() - 24)), minimo.height());
    }
}

TF_Titulo_Pagar_Detalhe_Modalidade::~TF_Titulo_Pagar_Detalhe_Modalidade() {
    // The listener and the port callbacks capture this window, so both are cut off first, before
    // anything they might touch is destroyed.
    if (ouveTipoChave_) ds_->removeListener(ouveTipoChave_);
    ComPortLeitor.reset();
    if (F_Titulo_Pagar_Detalhe_Modalidade == this) F_Titulo_Pagar_Detalhe_Modalidade = nullptr;
    runDestroy();
    // Data sources go before the queries they were built on, so none is left pointing at a deleted
    // query.
    delete DS_Grid;
    delete DS_ModalidadePagFor;
    delete DS_FinalidadeDocPagto;
    delete DS_CompTipoServicoPagto;
    delete DS_FinalidadeTedPagto;
    // Detached before the update object is deleted, because Q_Grid lives a little longer and would
    // otherwise hold a dangling pointer.
    Q_Grid->updateObject = nullptr;
    delete Upd_Grid;
    for (db::Query* q : {Q_ModalidadePagFor, Q_FinalidadeDocPagto, Q_CompTipoServicoPagto,
                         Q_FinalidadeTedPagto, Q_EmpresaLocal, Q_Grid, Q_ParametroPerifericos})
        delete q;
}

// The detail owns the query. The reference follows its cursor, so it means whichever row is
// current at the time of the call.
db::Query& TF_Titulo_Pagar_Detalhe_Modalidade::row() const { return detalhe_.Q_Titulo_Modalidade(); }
// Counts digits only, so punctuation does not matter: "12.345.678/0001-95" has 14 digits and gives
// "J", "123.456.789-09" has 11 and gives "F". An empty or half-typed document also gives "F".
QString TF_Titulo_Pagar_Detalhe_Modalidade::pessoaDoFavorecido() const {
    const QString doc = f("CNPJ_CPF_FAVORECIDO").asString();
    const auto digitos = std::count_if(doc.begin(), doc.end(), [](QChar c) { return c.isDigit(); });
    return digitos == 14 ? "J" : "F";
}

db::Field& TF_Titulo_Pagar_Detalhe_Modalidade::f(const QString& nome) const {
    return row().fieldByName(nome);
}
bool TF_Titulo_Pagar_Detalhe_Modalidade::inserindo() const {
    return row().state() == db::DataSetState::Insert;
}
// Code that writes fields outside FormShow tests this first or, like SpeedButton6Click, puts the
// row into edit itself.
bool TF_Titulo_Pagar_Detalhe_Modalidade::editando() const {
    return row().state() == db::DataSetState::Insert || row().state() == db::DataSetState::Edit;
}
// A closed query gives an empty type, which matches none of the codes compared in this class, so
// callers need no test of their own.
QString TF_Titulo_Pagar_Detalhe_Modalidade::modalidade() const {
    return row().active() ? f("MODALIDADE_PAGAMENTO").asString() : QString();
}
// A closed query gives 0. No page is mapped to 0, so MostraTabBanco then shows none.
int TF_Titulo_Pagar_Detalhe_Modalidade::bancoModalidade() const {
    return row().active() ? int(f("CODIGO_BANCO_MODALIDADE").asInteger()) : 0;
}

// Turns two in-memory tables into SELECTs over DUAL, so fixed lists can be offered as if they came
// from the database.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormCreate() {
    TF_DetailGrid2::FormCreate();
    QStringList gps;
    bool primeiro = true;
    for (const CodigoGps& g : codigosGps()) {
        QString d = g.descricao;
        // The description is spliced into a quoted SQL literal, so an apostrophe has to be
        // doubled: D'OESTE becomes D''OESTE. Left single, it would end the literal early.
        d.replace("'", "''");
        gps << QString("SELECT %1%2 \"Código\", '%3' \"Descrição\", %4 \"Tipo documento\" FROM DUAL")
                   .arg(primeiro ? "/*PRG #6018 */ " : "")
                   .arg(g.codigo)
                   .arg(d)
                   .arg(g.tipoDocumento);
        // Only the first SELECT carries the program tag; the ones joined to it by UNION ALL do
        // without.
        primeiro = false;
    }
    // The outer SELECT lets the whole union be sorted by an alias. The alias contains a space, so
    // it needs its double quotes here as well.
    SQL_TipoDocUnb = "SELECT * FROM (" + gps.join("\nUNION ALL\n") + ") ORDER BY \"Tipo documento\"";
    QStringList filiais;
    for (const auto& fl : filiaisCitibank())
        filiais << QString("SELECT '%1' \"Código\", '%2' \"Filial\" FROM DUAL").arg(fl.first, fl.second);
    SQL_FilialCitiBank = filiais.join("\nUNION ALL\n");
    SQL_Boleto =
        " SELECT /*PRG #6018 */ /*DESCRICAO_CAMPO*/ DESCRICAO_CAMPO, /*VALOR_CAMPO*/ VALOR_CAMPO,"
        " /*NOME_CAMPO*/ NOME_CAMPO   FROM DUAL ";
}

// The order of steps matters: layout before page choice, resets before restores, supplier defaults
// before the Pix clearing, and the locks after the pages have been configured.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow() {
    MainTable = &row();
    FirstTabField = DBEdit2;
    B_Novo->setEnabled(detalhe_.utiliza_devolucao() == 0);
    // Has to be known before MostraTabBanco, which uses it to choose between the two Bradesco
    // pages. In other states the member keeps its current value until DBEdit2Exit looks the bank
    // up.
    if (row().state() == db::DataSetState::Edit) leiaute_pagfor = f("LEIAUTE_PAGFOR").asString();
    controle<QWidget>("pnlPagadorItau")->setVisible(false);
    MostraTabBanco();
    TF_DetailGrid2::FormShow();
    Q_Grid->close();
    const QString tipo = modalidade();
    // Replays the exit handler as if the user had just left the filled box. Types 45 and 47, the
    // Pix ones, skip it.
    if (tipo != "45" && tipo != "47" && !controle<ui::DBEdit>("DBEdit19")->text().trimmed().isEmpty())
        ui::guard(this, [&] { controle<ui::DBEdit>("DBEdit19")->onExit(nullptr); });
    // These boxes are plain edits, not bound to the row, so a bar code typed for one row would
    // otherwise still be there for the next.
    for (const char* nome :
         {"ed_Codigo_Barra", "edtCodBarHSBC", "edtCodBarBB", "edtCodBarReal", "edtCodBarUnb", "edtCodBarCtb",
          "edtCodBarItau", "edtCodBarSantander", "edtCodBarBradesco"})
        controle<ui::Edit>(nome)->clear();
    for (const char* nome :
         {"rg_Linha_Barra", "rgTipoLayoutHSBC", "rgTipoLayoutBB", "rgTipoLayoutReal", "rgTipoLayoutUnb",
          "rgTipoLayoutCtb", "rgTipoLayoutItau", "rgTipoLayoutSantander", "rgTipoLayoutBradesco",
          "RdGTipoLayoutSicoob", "RdGTipoLayoutTributosSicoob", "rgTipoLayoutSantanderCtaTriComCodigoBarra",
          "rgTipoLayoutBradescoCtaTriComCodigoBarra"})
        controle<ui::RadioGroup>(nome)->setItemIndex(0);
    sincronizaTipos();
    // Comes after the radio groups were put back to their first option, so whatever the restore
    // selects is not overwritten.
    if (controle<ui::TabSheet>("TabBradesco")->tabVisible()) {
        restauraBradescoPagfor();
    } else if (controle<ui::TabSheet>("TabHSBC")->tabVisible()) {
        restauraHSBC();
    }
    controle<ui::TabSheet>("TabPix")->setTabVisible(false);
    SetaModalidadeBB();
    ConfiguraCamposModalidade();
    if (inserindo()) {
        const QVariant fornecedor = detalhe_.Q_TituloPagar().fieldByName("CODIGO_FORNECEDOR").value();
        // Each pair is the row's column and then the supplier's column it is filled from.
        const QPair<const char*, const char*> campos[] = {
            {"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO"},
            {"CONTA_CORRENTE_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR"},
            {"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_CORRENTE"},
            {"CODIGO_AGENCIA_FORNECEDOR", "CODIGO_AGENCIA"},
            {"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA"}};
        for (const auto& c : campos) {
            try {
                // Only an empty field takes the supplier's value, so a bank already set on the new
                // row survives while a blank agency next to it is filled.
                if (f(c.first).asString().isEmpty())
                    f(c.first).setValue(
                        BuscaValor("KORVA_MAT.FORNECEDOR", c.second, "CODIGO_FORNECEDOR", {}, fornecedor));
            } catch (const std::exception&) {
                // Each of the supplier's account columns is tried alone; one that cannot be read stays empty.
            }
        }
    }
    // Type 45 is cleared in any state, type 47 only on a row being edited. As this follows the
    // supplier copy above, a new row of type 45 loses the account just copied in, while a new row
    // of type 47 keeps it.
    if (tipo == "45" || (tipo == "47" && row().state() == db::DataSetState::Edit)) {
        for (const char* c :
             {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
              "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "BANCO_CREDITO"})
            f(c).clear();
        // The two Pix types exclude each other's data: 45 pays to a key and drops the QR code, 47
        // pays by QR code and drops the key and its type.
        if (tipo == "45") f("PIX_QRCODE").clear();
        if (tipo == "47") {
            f("TIPO_CHAVE").clear();
            f("CHAVE_PIX").clear();
        }
    }
    const double favorecido = detalhe_.Q_TituloPagar().fieldByName("CODIGO_FAVORECIDO").asFloat();
    // With a separate payee the row holds that payee's account, and the button would write it into
    // the supplier's record.
    B_AtualizaCadForn->setEnabled(favorecido == 0);
    ConfiguraLeitorCodBar();
    // Placed after the page and reader configuration, so controls those steps enabled are disabled
    // again when the entry note is closed.
    if (detalhe_.v_nota_entrada_fechado() == 1) {
        HabilitaControles(PageControl1, false);
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, SpeedButton6, SpeedButton7, B_Novo,
                                                          B_Grava, B_AtualizaCadForn, B_Leitor})
            w->setEnabled(false);
    }
    favorecidoTravado_ = favorecido > 0;
    if (favorecidoTravado_) travaFavorecido();
    // Must be recorded before the exit handlers below run, since they are to find the bank
    // unchanged.
    NovoCodBanco = f("CODIGO_BANCO_FORNECEDOR").asFloat();
    // A stored row on the Bradesco Pagfor or HSBC page shows its slip bank's name, its bar-code type and the
    // type's field grid at once; the bank being the one last seen, its type is left as stored.
    if (!inserindo()) {
        if (controle<ui::TabSheet>("TabBradesco")->tabVisible()) ui::guard(this, [&] { edBancoExit(); });
        else if (controle<ui::TabSheet>("TabHSBC")->tabVisible()) ui::guard(this, [&] { DBEdit13Exit(); });
    }
}

// Locks only and never unlocks. It is called when the title names a separate payee, whose bank
// data must not be altered from here.
void TF_Titulo_Pagar_Detalhe_Modalidade::travaFavorecido() {
    for (const char* b :
         {"SpeedButton29", "SpeedButton2", "SpeedButton8", "psqBancoBB1", "psqBancoReal1", "psqBancoUnb1",
          "psqBancoCtb1", "psqBancoItau1", "psqBancoSantander1", "psqBancoBradesco"})
        controle<QWidget>(b)->setEnabled(false);
    static const QStringList campos = {"CODIGO_BANCO_FORNECEDOR",   "CODIGO_AGENCIA_FORNECEDOR",
                                       "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                                       "DIGITO_CONTA_FORNECEDOR",   "RAZAO_SOCIAL_FAVORECIDO",
                                       "CNPJ_CPF_FAVORECIDO"};
    // Edits are found by the column they are bound to, not by name, so the lock covers every bank
    // page, hidden ones included, and an edit added later is caught too.
    for (ui::DBEdit* e : findChildren<ui::DBEdit*>()) {
        if (e->link().dataSource() == ds_ && campos.contains(e->link().fieldName().toUpper()))
            e->setReadOnly(true);
        // The grey also goes to edits that were read-only for another reason, so all of them look
        // alike.
        if (e->isReadOnly()) e->setColor(QColor(240, 240, 240));
    }
    for (ui::DBRadioGroup* r : findChildren<ui::DBRadioGroup*>())
        if (r->link().dataSource() == ds_ && r->link().fieldName().toUpper() == "TIPO_PESSOA_FAVORECIDO")
            r->setEnabled(false);
}

// Reacts to a new paying bank: fills the payee's bank, looks up the bank's name and layout, then
// switches the page. A null or zero code skips the lookups and only refreshes the pages.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit() {
    const double banco = f("CODIGO_BANCO_MODALIDADE").asFloat();
    if (!f("CODIGO_BANCO_MODALIDADE").isNull() && banco != 0) {
        if (editando()) {
            const QVariant padrao = bancoPadraoFavorecido();
            if (!padrao.isNull()) {
                // A title paid to a separate payee keeps that payee's bank: its edits are locked.
                if (!favorecidoTravado_ && !f("CODIGO_BANCO_FORNECEDOR").readOnly()) {
                    // On a new row the default fills only a null bank. On a row in edit it
                    // replaces the current value, and as bancoPadraoFavorecido prefers the bank
                    // stored for that row, this normally brings the stored bank back.
                    if (inserindo() ? f("CODIGO_BANCO_FORNECEDOR").isNull() : true)
                        f("CODIGO_BANCO_FORNECEDOR").setValue(padrao);
                }
                // The name is looked up from the field and not from the default, so a locked row
                // shows the name of the bank it really holds.
                f("BANCO_CREDITO")
                    .setValue(BuscaValor("KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", {},
                                         f("CODIGO_BANCO_FORNECEDOR").value()));
            }
        }
        // Limits both lookups to banks set up for electronic remittance; any other bank yields no
        // name and no layout, as if it did not exist.
        const QString condicao = " REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL ";
        if (editando())
            f("BANCO_MODALIDADE")
                .setValue(BuscaValor("KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", condicao, banco));
        // Read even when the row is not in edit, because the page choice depends on it and nothing
        // is written to the row.
        leiaute_pagfor =
            BuscaValor("KORVA_FIN.BANCO", "LEIAUTE_PAGFOR", "CODIGO_BANCO", condicao, banco).toString();
        if (leiaute_pagfor.trimmed().isEmpty()) {
            ui::showMessage(QString::fromUtf8("Banco não Localizado! Por favor, verifique!"),
                            ui::MessageKind::Error);
            for (int i = 0; i < PageControl1->pageCount(); ++i) PageControl1->page(i)->setTabVisible(false);
            // Leaves before MostraTabBanco, which would otherwise show a page again for an
            // unusable bank.
            ui::silentAbort();
        }
    }
    MostraTabBanco();
}

// Takes the first bank found in this order: the one stored on this row, the supplier's registered
// one, then the lowest code among the active accounts of the supplier's entity. With neither of
// the first two and active accounts at banks 341 and 33, the result is 33.
QVariant TF_Titulo_Pagar_Detalhe_Modalidade::bancoPadraoFavorecido() {
    db::Query q;
    q.setSql(
        "SELECT /*PRG #6018 */ NVL((SELECT MAX(M.CODIGO_BANCO_FORNECEDOR) FROM "
        "KORVA_FIN.TITULO_PAGAR_MODALIDADE M\n"
        "             WHERE M.ID_TITULO_PAGAR_MODALIDADE = :TITULO_MODALIDADE),\n"
        "       NVL((SELECT F.CODIGO_BANCO FROM KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.FORNECEDOR F\n"
        "             WHERE T.SEQUENCIAL_TITULO_PAGAR = :TITULO AND F.CODIGO_FORNECEDOR = "
        "T.CODIGO_FORNECEDOR),\n"
        "           (SELECT MIN(C.CODIGO_BANCO) FROM KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.FORNECEDOR F,\n"
        "                   KORVA_FIN.CONTA_CORRENTE_ENTIDADE C\n"
        "             WHERE T.SEQUENCIAL_TITULO_PAGAR = :TITULO AND F.CODIGO_FORNECEDOR = "
        "T.CODIGO_FORNECEDOR\n"
        "               AND C.ID_ENTIDADE = F.ID_ENTIDADE AND C.ATIVA = 1))) CODIGO_BANCO FROM DUAL");
    q.paramByName("TITULO").setValue(f("SEQUENCIAL_TITULO_PAGAR").asString());
    q.paramByName("TITULO_MODALIDADE").setValue(f("ID_TITULO_PAGAR_MODALIDADE").asString());
    q.open();
    // Selecting from DUAL gives one row even when no bank is found; its value is then null, which
    // is what DBEdit2Exit tests for.
    return q.isEmpty() ? QVariant() : q.fieldByName("CODIGO_BANCO").value();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click() {
    DBEdit2->setFocus();
    F_PesquisaGlobal->Query->close();
    F_PesquisaGlobal->Query->setSql(
        "SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KORVA_FIN.BANCO\n"
        " WHERE REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL AND UPPER(NOME) LIKE :WORDSEARCH ORDER BY NOME");
    // The result is the second column of the SELECT, the bank code; the name in front of it is
    // only for searching. Swapping the columns means changing this number.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    // Without a choice the row is left as it was and is not put into edit.
    if (v.isNull()) return;
    if (!editando()) row().edit();
    f("CODIGO_BANCO_MODALIDADE").setValue(v);
    // Called directly so that a picked bank goes through the same lookups, error and page switch
    // as a typed one.
    DBEdit2Exit();
}

// Shows at most one page, since each bank code maps to one. A closed query hides them all, and an
// unmapped bank leaves no visible page and a null DBEditValor.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco() {
    // Bank 237 is left out because it has two pages, and its layout decides between them below.
    static const QList<QPair<int, const char*>> paginas = {
        {1, "TabBrasil"},   {33, "TabSantander"}, {41, "tabBanrisul"},  {341, "TabItau"},
        {356, "TabReal"},   {399, "TabHSBC"},     {409, "TabUnibanco"}, {422, "tabSafra"},
        {637, "tabSofisa"}, {745, "TabCitibank"}, {748, "TabSicredi"},  {756, "TbSSicoob"}};
    const bool aberto = row().active();
    const int banco = bancoModalidade();
    ui::TabSheet* visivel = nullptr;
    for (const auto& p : paginas) {
        auto* t = controle<ui::TabSheet>(p.second);
        const bool v = aberto && banco == p.first;
        t->setTabVisible(v);
        if (v) visivel = t;
    }
    auto* pagfor = controle<ui::TabSheet>("TabBradesco");
    auto* cnab = controle<ui::TabSheet>("TabBradescoCNAB240");
    // For bank 237, the layout "CNAB 240" opens TabBradescoCNAB240 and any other layout, even an
    // empty one, opens TabBradesco. The comparison is exact, including the space.
    pagfor->setTabVisible(aberto && banco == 237 && leiaute_pagfor != "CNAB 240");
    cnab->setTabVisible(aberto && banco == 237 && leiaute_pagfor == "CNAB 240");
    if (pagfor->tabVisible()) visivel = pagfor;
    if (cnab->tabVisible()) visivel = cnab;
    if (visivel) PageControl1->setActivePage(visivel);
    // Names the amount box of each page. The keys are compared with objectName() case-sensitively,
    // so "tabSafra" and "TabSafra" differ, and a page added above needs an entry here too.
    static const QHash<QString, QString> valores = {{"TabBrasil", "DBEdit14"},
                                                    {"TabSantander", "DBEdit41"},
                                                    {"tabBanrisul", "edtBanrisulValor"},
                                                    {"TabBradesco", "DBEdit1"},
                                                    {"TabBradescoCNAB240", "DBEdit158"},
                                                    {"TabItau", "DBEdit40"},
                                                    {"TabReal", "DBEdit17"},
                                                    {"TabHSBC", "DBEdit3"},
                                                    {"TabUnibanco", "DBEdit58"},
                                                    {"tabSafra", "edtSafraValor"},
                                                    {"tabSofisa", "edtSofisaValor"},
                                                    {"TabCitibank", "DBEdit36"},
                                                    {"TabSicredi", "EdtSicrediValor"},
                                                    {"TbSSicoob", "DBEdit180"}};
    DBEditValor = visivel ? controle<ui::DBEdit>(valores.value(visivel->objectName())) : nullptr;
    V_ModalidadePagamento.clear();
    // Only these five banks have their lookups opened at this point, after the remembered modality
    // has been cleared.
    if (banco == 41 || banco == 422 || banco == 637 || banco == 748 || banco == 756) AbreConsultasBanco();
    ConfiguraCamposModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick() {
    // The key's exit handler runs before saving, so the row is posted with the key as that handler
    // leaves it.
    if (modalidade() == "45") DBM_chave_pixExit();
    if (detalhe_.utiliza_devolucao() == 1) {
        DBM_chave_pixExit();
        // In return mode the row is posted, applied and committed here rather than through the
        // base class, and the window closes only if all three succeed.
        try {
            ExecutaOnExit();
            row().post();
            row().applyUpdates();
            row().commitUpdates();
        } catch (...) {
            // The failure may come after the post has already ended the edit. Reopening it lets
            // the user correct the row and try again, and the rethrow keeps the window from
            // closing.
            if (!editando()) row().edit();
            throw;
        }
        closeForm();
        return;
    }
    TF_DetailGrid2::B_GravaClick();
}

// Adds the checks for bank 41 in front of the base save. Each failed check shows its message and
// aborts, so the base save is not reached.
void TF_Titulo_Pagar_Detalhe_Modalidade::Grava() {
    if (bancoModalidade() == 41) {
        const QString tipo = modalidade();
        const QString aspas = "\"";
        auto* camara = controle<ui::RadioGroup>("rgpBanrisulCamaraCompensacao");
        // Index 2, the third clearing option, is accepted only with type 45. The reverse is not
        // enforced: type 45 may be saved with another option.
        if (camara->itemIndex() == 2 && !naLista(tipo, "45")) {
            ui::showMessage(
                QString::fromUtf8("Atenção: Somente é permitido PIX para Forma de Lançamento = ") + aspas +
                    QString::fromUtf8("Transferências via PIX") + aspas,
                ui::MessageKind::Information, QString::fromUtf8(".:: Opção Não Disponível ::."));
            ui::silentAbort();
        }
        if (naLista(tipo, "45")) {
            auto* chave = controle<ui::RadioGroup>("ckb_Banrisul_tipo_chave_pix");
            const QString inicio = QString::fromUtf8("Atenção: para Forma de Lançamento = ") + aspas +
                                   QString::fromUtf8("Transferências via PIX") + aspas +
                                   QString::fromUtf8(" é obrigatório o campo ");
            const QString fim = QString::fromUtf8(" prenchido! Por favor verifique");
            // A negative index means that no key type has been chosen.
            if (chave->itemIndex() < 0) {
                ui::showMessage(inicio + aspas + "Tipo PIX" + aspas + fim, ui::MessageKind::Information,
                                QString::fromUtf8(".:: Opção Não Disponível ::."));
                ui::silentAbort();
            }
            // The first four key types, indexes 0 to 3, need a key that is not blank. With index 4
            // or above an empty key passes.
            if (chave->itemIndex() <= 3 &&
                controle<ui::Memo>("edt_Banrisul_chave_pix")->text().trimmed().isEmpty()) {
                ui::showMessage(inicio + aspas + "CHAVE PIX" + aspas + fim, ui::MessageKind::Information,
                                QString::fromUtf8(".:: Opção Não Disponível ::."));
                ui::silentAbort();
            }
        }
    }
    TF_DetailGrid2::Grava();
}

// Copies payment data from the row to the supplier's record: the Pix key for some banks and types,
// the bank account otherwise. Both updates read the row's current fields, posted or not.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick() {
    if (ui::ask(QString::fromUtf8(
            "Confirma a atualização dos dados referente \n a banco, agência e conta-corrente no "
            "cadastro do fornecedor?")) != ui::mrYes)
        return;
    try {
        const int banco = bancoModalidade();
        const QString tipo = modalidade();
        // Both conditions must hold. Bank 341 with type 45 updates the key and its type; bank 341
        // with another type, or bank 1 with type 45, updates the account.
        const bool pix =
            (banco == 341 || banco == 237 || banco == 41 || banco == 637) && (tipo == "45" || tipo == "47");
        if (!pix) {
            AtualizaContaFornecedor();
            return;
        }
        // Runs before the fields are read, so the supplier receives the key as the exit handler
        // leaves it.
        DBM_chave_pixExit();
        try {
            db::Query q;
            q.setSql(
                "UPDATE /*PRG #6018 */ KORVA_MAT.FORNECEDOR SET TIPO_CHAVE = :TIPO_CHAVE, CHAVE_PIX = "
                ":CHAVE_PIX\n"
                " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR");
            q.paramByName("TIPO_CHAVE").setValue(f("TIPO_CHAVE").value());
            q.paramByName("CHAVE_PIX").setValue(f("CHAVE_PIX").value());
            q.paramByName("CODIGO_FORNECEDOR")
                .setValue(detalhe_.Q_TituloPagar().fieldByName("CODIGO_FORNECEDOR").value());
            q.execSQL();
        } catch (const db::DatabaseError& e) {
            ui::showMessage("Erro ao atualizar os dados do fornecedor. (" + ui::exceptionText(e) + ")",
                            ui::MessageKind::Error);
        }
    } catch (const ui::Abort&) {
        // An abort is not a failure to report. Catching it first keeps the handler below from
        // showing it as one.
        throw;
    } catch (const std::exception& e) {
        ui::showMessage(QString::fromUtf8("Não foi possível atualizar os dados no cad. do fornecedor! (") +
                            ui::exceptionText(e) + ")",
                        ui::MessageKind::Warning);
        // The user has already seen the message, so the action ends without a second one.
        ui::silentAbort();
    }
}

// Handles database errors itself; anything else thrown travels on to the caller's handler and its
// own message.
void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaContaFornecedor() {
    try {
        db::Query q;
        q.setSql(
            "UPDATE /*PRG #6018 */ KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = :CODIGO_BANCO, CODIGO_AGENCIA = "
            ":CODIGO_AGENCIA,\n"
            "       DIGITO_AGENCIA = :DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR = :CONTA_CORRENTE,\n"
            "       DIGITO_CONTA_CORRENTE = :DIGITO_CONTA WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR");
        q.paramByName("CODIGO_BANCO").setValue(f("CODIGO_BANCO_FORNECEDOR").value());
        // Turns the typed text into a number for the column. A whole number is tried first,
        // because a 64-bit integer keeps long account numbers exact where a double may round them.
        // " 1234 " gives 1234, "12.5" gives 12.5, and "12-3" gives null, which is then what the
        // supplier's column receives.
        const auto numero = [&](const char* c) -> QVariant {
            bool ok = false;
            const QString texto = f(c).asString().trimmed();
            const qlonglong inteiro = texto.toLongLong(&ok);
            if (ok) return inteiro;
            const double v = texto.toDouble(&ok);
            return ok ? QVariant(v) : QVariant();
        };
        q.paramByName("CODIGO_AGENCIA").setValue(numero("CODIGO_AGENCIA_FORNECEDOR"));
        // Check digits are passed as text, since a bank may use a letter such as X.
        q.paramByName("DIGITO_AGENCIA").setValue(f("DIGITO_AGENCIA_FORNECEDOR").asString());
        q.paramByName("CONTA_CORRENTE").setValue(numero("CONTA_CORRENTE_FORNECEDOR"));
        q.paramByName("DIGITO_CONTA").setValue(f("DIGITO_CONTA_FORNECEDOR").asString());
        q.paramByName("CODIGO_FORNECEDOR")
            .setValue(detalhe_.Q_TituloPagar().fieldByName("CODIGO_FORNECEDOR").value());
        q.execSQL();
    } catch (const db::DatabaseError& e) {
        ui::showMessage("Erro ao atualizar os dados do fornecedor. (" + ui::exceptionText(e) + ")",
                        ui::MessageKind::Error);
        // Returns so that the success message below is not shown after an error.
        return;
    }
    ui::showMessage("Dados atualizados!", ui::MessageKind::Warning);
}
