/*
 * Edits an advance paid against a cattle purchase order, and picks the registered bank account
 * that a settlement pays into. Both windows work on datasets owned by the detail window: bound
 * controls write into the current record, and handlers fill, mask, open or clear the fields that
 * depend on one another. In the advance window the account type and the Pix key type decide which
 * payment fields can be used. Both saves first finish the field being typed, then ask the detail
 * window's ValidaContaFavorecido about the account, and write only if it is active. An advance
 * save can then also copy the payment data to the supplier's registration.
 */
#include "cattle/orders/ordem_compra_adiantamento.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "cattle/orders/ordem_compra_detalhe.h"
#include "framework/entry_grid5.h"
#include "framework/korva.h"
#include "framework/preview.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

namespace {
db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// Shown by both windows' saves when ValidaContaFavorecido answers false.
const char* kContaInativa =
    "Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de Fornecedor! Não pode ser utilizada, "
    "por favor verifique.";
}

// Builds the controls in code and binds them to the detail window's DS_Adiantamento, so the window
// edits the detail's current advance and keeps no copy. The list of types opens here because it
// needs no parameter; the title kinds wait for FormShow, which supplies the user.
TF_OrdemCompraAdiantamento::TF_OrdemCompraAdiantamento(TF_OrdemCompraDetalhe* detalhe)
    : TF_DetailGrid5(detalhe, "F_OrdemCompraAdiantamento"), detalhe_(detalhe) {
    setCaption("Adiantamentos");
    db::DataSource* ds = detalhe->DS_Adiantamento;
    auto* l1 = ui::addRow(Corpo);
    MovrenDBDateTimeEdit1 =
        ui::labelled(l1, "Data Pagamento", new ui::DBDateEdit(this, "MovrenDBDateTimeEdit1"));
    DBEdit1 = ui::labelled(l1, "Valor", new ui::DBEdit(this, "DBEdit1"));
    DBComboBox1 = ui::labelled(l1, "Tipo", new ui::DBLookupComboBox(this, "DBComboBox1"));
    DBCheckBox1 = new ui::DBCheckBox(this, "DBCheckBox1", "Deduzir do Acerto Final");
    // The stored value is the text "1" or "0"; copiaParaAdiantamento compares with the same "0",
    // so the two places must change together.
    DBCheckBox1->valueChecked = "1";
    DBCheckBox1->valueUnchecked = "0";
    l1->addWidget(DBCheckBox1);
    DBLookupComboBox1 = ui::labelled(ui::addRow(Corpo), "Espécie do Título",
                                     new ui::DBLookupComboBox(this, "DBLookupComboBox1"));
    auto* l2 = ui::addRow(Corpo);
    DBEdit2 = ui::labelled(l2, "Nome", new ui::DBEdit(this, "DBEdit2"));
    DBEdit3 = ui::labelled(l2, "Banco", new ui::DBEdit(this, "DBEdit3"));
    auto* l3 = ui::addRow(Corpo);
    DBEdit4 = ui::labelled(l3, "Agência", new ui::DBEdit(this, "DBEdit4"));
    DBEdit8 = ui::labelled(l3, "Dígito", new ui::DBEdit(this, "DBEdit8"));
    DBEdit5 = ui::labelled(l3, "Conta", new ui::DBEdit(this, "DBEdit5"));
    DBEdit9 = ui::labelled(l3, "Dígito", new ui::DBEdit(this, "DBEdit9"));
    auto* l4 = ui::addRow(Corpo);
    DBRadioGroup1 = new ui::DBRadioGroup(this, "DBRadioGroup1", "Tipo");
    DBRadioGroup1->setItems({"Conta Corrente", "Conta Poupança", "PIX", "Boleto Bancário"});
    // Values pair with the items by position, so PIX is stored as 3 and Boleto Bancário as 4. The
    // enabling, clearing, receipt and supplier code compare with these numbers, so a new item
    // belongs at the end.
    DBRadioGroup1->setValues({"1", "2", "3", "4"});
    l4->addWidget(DBRadioGroup1);
    rdgTipoFavorecido = new ui::DBRadioGroup(this, "rdgTipoFavorecido", "Tipo Favorecido");
    rdgTipoFavorecido->setItems({"Pessoa Jurídica", "Pessoa Física"});
    rdgTipoFavorecido->setValues({"J", "F"});
    l4->addWidget(rdgTipoFavorecido);
    edtCnpjCpf = ui::labelled(l4, "CNPJ/CPF", new ui::DBEdit(this, "edtCnpjCpf"));
    auto* l5 = ui::addRow(Corpo);
    rdgTipoChavePix = new ui::DBRadioGroup(this, "rdgTipoChavePix", "Tipo Chave Pix");
    rdgTipoChavePix->setItems({"Telefone", "E-mail", "CPF/CNPJ", "Chave Aleatória", "Dados Bancários"});
    // Key type "05" is a Pix paid by bank details instead of a key. The rules below therefore
    // treat it like an ordinary account: the bank fields are used and the key is left out.
    rdgTipoChavePix->setValues({"01", "02", "03", "04", "05"});
    l5->addWidget(rdgTipoChavePix);
    MemoChavePix = ui::labelled(l5, "Chave Pix", new ui::DBEdit(this, "MemoChavePix"));
    MovrenDBDateTimeEdit1->bind(ds, "Data Pagamento");
    DBEdit1->bind(ds, "Valor");
    DBComboBox1->bind(ds, "Tipo");
    DBCheckBox1->bind(ds, "DEDUZ_ACERTO_FINAL");
    DBEdit2->bind(ds, "Favorecido");
    DBEdit3->bind(ds, "Banco");
    DBEdit4->bind(ds, "Agência");
    DBEdit8->bind(ds, "DIGITO_AGENCIA");
    DBEdit5->bind(ds, "Conta Corrente");
    DBEdit9->bind(ds, "DIGITO_CONTA_CORRENTE");
    DBRadioGroup1->bind(ds, "TIPO_CONTA");
    rdgTipoFavorecido->bind(ds, "TIPO_PESSOA_FAVORECIDO");
    edtCnpjCpf->bind(ds, "CNPJ_CPF_FAVORECIDO");
    rdgTipoChavePix->bind(ds, "TIPO_CHAVE");
    MemoChavePix->bind(ds, "CHAVE_PIX");
    Q_Especie_Titulo = new db::Query(db::defaultDatabase());
    // Lists just the title kinds granted to the user, through ESPECIE_TITULO_USUARIO. EXISTS keeps
    // each kind to one row even if the grant is there twice.
    Q_Especie_Titulo->setSql(
        "SELECT /*PRG# 3357*/ T.SEQUENCIAL_ESPECIE_TITULO, T.DESCRICAO FROM KORVA_FIN.ESPECIE_TITULO T "
        "WHERE EXISTS (SELECT 1 FROM KORVA_FIN.ESPECIE_TITULO_USUARIO E WHERE E.ID_ESPECIE_TITULO = "
        "T.SEQUENCIAL_ESPECIE_TITULO AND E.USUARIO = :USUARIO) ORDER BY T.DESCRICAO");
    DS_Especie_Titulo = new db::DataSource(Q_Especie_Titulo);
    // The kinds of advance, in the order the clerk is offered them.
    Q_Tipos = new db::Query(db::defaultDatabase());
    // ORDEM serves the sort alone, through ORDER BY 2. The text itself is what the advance stores,
    // and DBComboBox1Exit compares it with 'ICMS COMPRA', so renaming a type here means changing
    // that test too.
    Q_Tipos->setSql("SELECT 'COMPRA' TIPO, 1 ORDEM FROM DUAL UNION ALL SELECT 'ICMS COMPRA', 2 FROM DUAL "
                    "UNION ALL SELECT 'FRETE', 3 FROM DUAL UNION ALL SELECT 'ICMS FRETE', 4 FROM DUAL "
                    "UNION ALL SELECT 'TAXA', 5 FROM DUAL UNION ALL SELECT 'GTA', 6 FROM DUAL "
                    "UNION ALL SELECT 'OUTROS', 7 FROM DUAL ORDER BY 2");
    DS_Tipos = new db::DataSource(Q_Tipos);
    Q_Tipos->open();
    // TIPO is both key and shown column, so the advance stores the type's text and not a number.
    DBComboBox1->setListSource(DS_Tipos, "TIPO", "TIPO");
    // Unlike the other inputs this lookup is not bound to the advance. FormShow loads its key from
    // the record and copiaParaAdiantamento writes it back.
    DBLookupComboBox1->setListSource(DS_Especie_Titulo, "SEQUENCIAL_ESPECIE_TITULO", "DESCRICAO");
    if (auto* barra = qobject_cast<QHBoxLayout*>(ToolBar1->layout())) {
        B_Imprimir =
            CriaBotaoBarra(ToolBar1, barra, "B_Imprimir", "&Imprimir", "Imprime o recibo do adiantamento");
        // Taken out and put back at index 2, which makes it the third item of the bar.
        barra->removeWidget(B_Imprimir);
        barra->insertWidget(2, B_Imprimir);
    }
    B_Imprimir->onClick = [this](QObject*) { B_ImprimirClick(); };
    ChkBxIncluirContaCorrenteEntidade = new ui::CheckBox(this, "ChkBxIncluirContaCorrenteEntidade",
                                                         "Atualizar Conta no Cadastro do Fornecedor");
    Corpo->addWidget(ChkBxIncluirContaCorrenteEntidade);
    MemoChavePix->onExit = [this](QObject*) { MemoChavePixExit(); };
    MemoChavePix->onKeyPress = [this](QObject*, QChar& key) { MemoChavePixKeyPress(key); };
    DBComboBox1->onExit = [this](QObject*) { DBComboBox1Exit(); };
    // Both groups run the same handler because the open fields depend on the pair: the key type
    // counts only while the account type is 3.
    DBRadioGroup1->onClick = [this](QObject*) { habilitaDadosFavorecido(); };
    rdgTipoChavePix->onClick = [this](QObject*) { habilitaDadosFavorecido(); };
    FirstTabField = MovrenDBDateTimeEdit1;
    criaPesquisas();
    finishCreate();
}

// runDestroy comes first, while the lookup queries still exist. Each data source is then deleted
// before the query it was built on.
TF_OrdemCompraAdiantamento::~TF_OrdemCompraAdiantamento() {
    runDestroy();
    delete DS_Especie_Titulo;
    delete Q_Especie_Titulo;
    delete DS_Tipos;
    delete Q_Tipos;
}

// Prepares the window for the current record each time it is shown. Whether the advance is new or
// existing is read from the dataset state: Edit means an existing one.
void TF_OrdemCompraAdiantamento::FormShow() {
    TF_DetailGrid5::FormShow();
    // Closed and opened again so that the list is fetched with the user set below.
    Q_Especie_Titulo->close();
    // The SQL compares USUARIO by plain equality, so the login is trimmed and put in upper case
    // first.
    Q_Especie_Titulo->paramByName("USUARIO").setAsString(UsuarioBanco().trimmed().toUpper());
    Q_Especie_Titulo->open();
    // Loads the unbound lookup from an existing advance; a new one has no kind stored yet.
    if (MainTable->state() == db::DataSetState::Edit)
        DBLookupComboBox1->setKeyValue(MainTable->fieldByName("SEQUENCIAL_ESPECIE_TITULO").value());
    // The receipt describes an existing advance, so a new one cannot be printed until it is saved
    // and opened again.
    B_Imprimir->setEnabled(MainTable->state() == db::DataSetState::Edit);
    // The paying company is chosen only for a new advance.
    DBEdit7->setEnabled(MainTable->state() != db::DataSetState::Edit);
    SpeedButton2->setEnabled(MainTable->state() != db::DataSetState::Edit);
    // A setting of 1 means a unified chart of accounts, and the code is then labelled as an
    // accounting account; with any other value it is labelled Empenho.
    plano_contas_unificado = ValorConfiguracao("plano_contas_unificado").toInt();
    lblEmpenho->setText(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    mascaraDocumentoFavorecido();
    habilitaDadosFavorecido();
}

// Lays out a one-page receipt from two records: the advance, and the order it belongs to for the
// adviser, rancher and property. It changes neither of them.
report::Document TF_OrdemCompraAdiantamento::reciboAdiantamento() {
    db::Query& a = *MainTable;
    db::Query& o = detalhe_->ordem();
    report::Document doc;
    report::Page& p = doc.addPage(report::PageSetup());
    report::FontSpec titulo;
    titulo.sizePt = 12;
    titulo.bold = true;
    report::FontSpec normal;
    normal.sizePt = 9;
    // The logo is optional. The titles have fixed positions, so they stay in place without it.
    if (auto logo = LogotipoEmpresa()) p.add(report::Item::makeImage(QRectF(7, 7, 30, 15), *logo, false));
    p.add(report::Item::makeText(QRectF(40, 8, 160, 7), "Adiantamento Ordem Compra Matéria-Prima", titulo));
    p.add(report::Item::makeText(
        QRectF(40, 16, 160, 6),
        "Adiantamento da Ordem de Compra: " + o.fieldByName("Número Ordem Compra").asString(), normal));
    // The kind of title comes from the lookup's shown text, because the advance holds only its
    // code. The account type is turned into text by position: 3 gives index 2, "PIX", and a value
    // outside 1 to 4 prints blank, since QStringList::value returns an empty string out of range.
    const QList<std::pair<QString, QString>> linhas = {
        {"Assessor Pecuário:",
         o.fieldByName("Código Assessor").asString() + " - " + o.fieldByName("Assessor Pecuário").asString()},
        {"Pecuarista:",
         o.fieldByName("Código Pecuarista").asString() + " - " + o.fieldByName("Pecuarista").asString()},
        {"Propriedade:", o.fieldByName("ID_PROPRIEDADE_RURAL").asString() + " - " +
                             o.fieldByName("Propriedade Rural").asString()},
        {"Data Pagamentoto:", a.fieldByName("Data Pagamento").displayText()},
        {"Tipo:", a.fieldByName("Tipo").asString()},
        {"Valor:", a.fieldByName("Valor").displayText()},
        {"Espécie Título:", DBLookupComboBox1->currentText()},
        {"Conta Contábil:", a.fieldByName("CODIGO_EMPENHO").asString()},
        {"Local:", a.fieldByName("CODIGO_EMPRESA_LOCAL").asString() + " - " +
                       a.fieldByName("RAZAO_SOCIAL_EMPRESA").asString()},
        {"Nome:", a.fieldByName("Favorecido").asString()},
        {"Banco:", a.fieldByName("Banco").asString() + " - " + a.fieldByName("Nome Banco").asString()},
        {"Agência:",
         a.fieldByName("Agência").asString() + "  Dígito: " + a.fieldByName("DIGITO_AGENCIA").asString()},
        {"Conta:", a.fieldByName("Conta Corrente").asString() +
                       "  Dígito: " + a.fieldByName("DIGITO_CONTA_CORRENTE").asString()},
        {"Tipo:", QStringList{"Conta Corrente", "Conta Poupança", "PIX", "Boleto Bancário"}.value(
                      int(a.fieldByName("TIPO_CONTA").asInteger()) - 1)},
        {"CNPJ/CPF:", a.fieldByName("CNPJ_CPF_FAVORECIDO").asString()}};
    // Fifteen rows, 7 apart, start at 30, so the last sits at 128, well above the footer at 280.
    // Long values are not measured, and a row added to the list moves the later ones down by 7.
    double y = 30;
    for (const auto& [rotulo, valor] : linhas) {
        p.add(report::Item::makeText(QRectF(10, y, 40, 6), rotulo, normal));
        p.add(report::Item::makeText(QRectF(52, y, 150, 6), valor, normal));
        y += 7;
    }
    // The issue time is taken from the server, so it does not depend on the workstation's clock.
    p.add(report::Item::makeText(QRectF(10, 280, 190, 6),
                                 "KORVA - Sistemas Corporativos   " + UsuarioBanco() + "   Emissão " +
                                     DataHoraServidor().toString("dd/MM/yyyy HH:mm") + "   Página 1",
                                 normal));
    return doc;
}

// The inner block destroys the preview before the dataset is touched again.
void TF_OrdemCompraAdiantamento::B_ImprimirClick() {
    {
        TF_Preview preview(this);
        preview.Execute(reciboAdiantamento());
    }
    // Returns the advance to edit state if it was left in Browse, so that the clerk can go on
    // editing after printing.
    if (MainTable->state() == db::DataSetState::Browse) MainTable->edit();
}

namespace {
// Reads VALIDACAO from the detail window's parameters, or 0 when that query is closed or has no
// row. 1 locks the payment fields; 0 opens them and also allows clearing and the supplier update.
// Another value, such as 2, opens the fields but does neither of those two.
int validacaoPagamento(TF_OrdemCompraDetalhe* d) {
    db::Query& p = *d->Q_Parametros;
    return p.active() && !p.isEmpty() ? int(p.fieldByName("VALIDACAO").asInteger()) : 0;
}
}  // namespace

// Opens or closes the payment fields by account type and key type, then has limpaDadosFavorecido
// drop what no longer applies. It runs when the window is shown and on each click in either group.
void TF_OrdemCompraAdiantamento::habilitaDadosFavorecido() {
    db::Query& a = *MainTable;
    const QList<QWidget*> banco = {DBEdit3, DBEdit4, DBEdit8, DBEdit5, DBEdit9};
    auto liga = [](const QList<QWidget*>& ws, bool on) {
        for (QWidget* w : ws) w->setEnabled(on);
    };
    // In this mode the payment data can be seen but not changed. The early return also skips the
    // clearing, so the stored account stays as it was.
    if (validacaoPagamento(detalhe_) == 1) {
        liga(banco, false);
        liga({rdgTipoChavePix, MemoChavePix, rdgTipoFavorecido, edtCnpjCpf, DBRadioGroup1,
              ChkBxIncluirContaCorrenteEntidade},
             false);
        return;
    }
    liga({rdgTipoFavorecido, edtCnpjCpf, DBRadioGroup1, ChkBxIncluirContaCorrenteEntidade}, true);
    const int tipo = int(a.fieldByName("TIPO_CONTA").asInteger());
    const QString chave = a.fieldByName("TIPO_CHAVE").asString();
    if (tipo != 3) {
        liga(banco, true);
        liga({rdgTipoChavePix, MemoChavePix}, false);
    } else if (chave == "05") {
        // A Pix by bank details needs bank, agency and account. The key type stays open so the
        // clerk can still switch to a real key.
        liga(banco, true);
        rdgTipoChavePix->setEnabled(true);
        MemoChavePix->setEnabled(false);
    } else {
        // A Pix by key, or with no key type chosen yet: the key fields open and the bank fields
        // close. For example, type 3 with key type "02" takes an e-mail and no agency.
        liga(banco, false);
        liga({rdgTipoChavePix, MemoChavePix}, true);
    }
    // Comes after the enabling so that a value hidden behind a closed field is not saved with the
    // advance by mistake.
    limpaDadosFavorecido();
}

void TF_OrdemCompraAdiantamento::limpaDadosFavorecido() {
    db::Query& a = *MainTable;
    // Merely looking at an advance must not change it: in Browse nothing is cleared, and with
    // VALIDACAO other than 0 the stored data is kept.
    if (validacaoPagamento(detalhe_) != 0 || a.state() == db::DataSetState::Browse) return;
    const int tipo = int(a.fieldByName("TIPO_CONTA").asInteger());
    const QString chave = a.fieldByName("TIPO_CHAVE").asString();
    auto limpaBanco = [&] {
        for (const char* f :
             {"Banco", "Nome Banco", "Agência", "DIGITO_AGENCIA", "Conta Corrente", "DIGITO_CONTA_CORRENTE"})
            a.fieldByName(f).clear();
    };
    if (tipo == 1 || tipo == 2 || tipo == 4) {
        // A current account, savings account or boleto is not paid by Pix key, so an earlier key
        // is dropped. A boleto loses the bank data as well.
        a.fieldByName("CHAVE_PIX").clear();
        if (tipo == 4) limpaBanco();
    } else if (tipo == 3) {
        // Key type "05" pays through the bank fields, so the key goes and the bank data stays.
        if (chave == "05") a.fieldByName("CHAVE_PIX").clear();
        if (chave == "02" || chave == "03" || chave == "04") limpaBanco();
    }
}

// Filters typing in the Pix key while the key type is a phone ("01") or a CPF/CNPJ ("03"); other
// types accept any character. Setting key to a null QChar swallows the keystroke.
void TF_OrdemCompraAdiantamento::MemoChavePixKeyPress(QChar& key) {
    db::Query& a = *MainTable;
    const QString tipo = a.fieldByName("TIPO_CHAVE").asString();
    if (tipo != "01" && tipo != "03") return;
    if (!(key.isDigit() || key == QChar('\b'))) {
        key = QChar();
        return;
    }
    // The first digit of a phone key gets the country code in front. Typing 1 in the empty field
    // gives "+551" with the cursor at position 4, and the key is then nulled so the 1 is not
    // entered twice. Later digits pass through as typed.
    if (tipo == "01" && key.isDigit() && MemoChavePix->text().isEmpty()) {
        MemoChavePix->setText("+55" + QString(key));
        MemoChavePix->setCursorPosition(int(MemoChavePix->text().size()));
        key = QChar();
    }
}

// Leaving the advance type suggests data that depends on it: the owner's account registered for
// that type and, for purchase ICMS, the amount. In Browse it does nothing, since it writes to the
// record.
void TF_OrdemCompraAdiantamento::DBComboBox1Exit() {
    db::Query& a = *MainTable;
    if (a.state() == db::DataSetState::Browse) return;
    auto vazio = [&](const char* f) { return a.fieldByName(f).asString().trimmed().isEmpty(); };
    auto& conn = db::defaultDatabase()->connection();
    // All four fields must be blank, so an account the clerk has begun to type is never
    // overwritten.
    if (vazio("Favorecido") && vazio("Banco") && vazio("Agência") && vazio("Conta Corrente")) {
        // The match is on the type's text and the owner's entity. If several accounts match, the
        // one with the lowest id is used.
        const db::ResultSet rs = conn.select(
            "SELECT CODIGO_BANCO, AGENCIA, CONTA, NOME FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE WHERE TIPO = "
            ":T AND ID_ENTIDADE = :E "
            "ORDER BY ID_CONTA_CORRENTE_ENTIDADE",
            {{"T", a.fieldByName("Tipo").asString()},
             {"E", detalhe_->ordem().fieldByName("ID_ENTIDADE_PROPRIETARIO").value()}});
        // Column positions follow the SELECT: 0 bank, 1 agency, 2 account, 3 name. With no match
        // the four fields are set to null.
        const bool achou = !rs.rows.isEmpty();
        a.fieldByName("Favorecido").setValue(achou ? rs.rows[0].value(3) : QVariant());
        a.fieldByName("Banco").setValue(achou ? rs.rows[0].value(0) : QVariant());
        a.fieldByName("Agência").setValue(achou ? rs.rows[0].value(1) : QVariant());
        a.fieldByName("Conta Corrente").setValue(achou ? rs.rows[0].value(2) : QVariant());
    }
    // An amount already entered is kept, and then the accounting code is left alone too. Otherwise
    // the database package works out the ICMS of this order and both values come from the same
    // row.
    if (a.fieldByName("Tipo").asString() == "ICMS COMPRA" && vazio("Valor")) {
        const db::ResultSet rs = conn.select(
            "SELECT P.EMPENHO_ADIANTAMENTO_ICMS, "
            "korva_pec.pkg_adiantamento_compra_gado.valor_adiantamento_icms(:O) "
            "FROM KORVA_PEC.PARAMETROS P WHERE P.CODIGO_EMPRESA = :E",
            {{"O", detalhe_->idOrdem()}, {"E", detalhe_->ordem().fieldByName("Empresa").value()}});
        if (!rs.rows.isEmpty()) {
            a.fieldByName("Valor").setValue(rs.rows[0].value(1));
            a.fieldByName("CODIGO_EMPENHO").setValue(rs.rows[0].value(0));
        }
    }
}

// Copies the advance's payment data to the owner's supplier registration. It runs after the
// advance has been saved, so a refusal here shows a message, moves the focus and skips the update,
// but does not undo the advance.
void TF_OrdemCompraAdiantamento::atualizaCadastroFornecedor() {
    db::Query& a = *MainTable;
    db::Query& o = detalhe_->ordem();
    auto recusa = [](const QString& t, QWidget* foco) {
        ui::showMessage(t, ui::MessageKind::Warning);
        if (foco) foco->setFocus();
    };
    if (o.fieldByName("Pecuarista").asString().trimmed().isEmpty())
        return recusa("Atenção! Nome do Favorecido não informado!", DBEdit2);
    const int tipo = int(a.fieldByName("TIPO_CONTA").asInteger());
    const QString tipoChave = a.fieldByName("TIPO_CHAVE").asString().trimmed();
    auto vazio = [&](const char* f) { return a.fieldByName(f).asString().trimmed().isEmpty(); };
    // A Pix by key needs the key type and the key. Current and savings accounts, and a Pix with
    // type "05", go to the other branch and need bank, agency, account and account digit; the
    // agency digit may stay blank.
    if ((tipo == 3 || tipo == 4) && tipoChave != "05") {
        if (tipo == 3 && tipoChave.isEmpty())
            return recusa("Atenção! Tipo Chave Pix do Favorecido não informada!", rdgTipoChavePix);
        if (tipo == 3 && vazio("CHAVE_PIX"))
            return recusa("Atenção! Chave Pix do Favorecido não informada!", MemoChavePix);
    } else {
        if (vazio("Banco")) return recusa("Atenção! Banco do Favorecido não informado!", DBEdit3);
        if (vazio("Agência")) return recusa("Atenção! Agência do Favorecido não informado!", DBEdit4);
        if (vazio("Conta Corrente"))
            return recusa("Atenção! Conta Corrente do Favorecido não informado!", DBEdit5);
        if (vazio("DIGITO_CONTA_CORRENTE"))
            return recusa("Atenção! Dígito Conta Corrente do Favorecido não informado!", DBEdit9);
    }
    auto& conn = db::defaultDatabase()->connection();
    const QVariant dono = o.fieldByName("ID_ENTIDADE_PROPRIETARIO").value();
    // A boleto needs no account, so the supplier's old bank and Pix data are set to null and do
    // not linger beside the new type.
    if (tipo == 4) {
        conn.execute(
            "UPDATE KORVA_MAT.FORNECEDOR SET TIPO_CONTA = 4, FORMA_LANCAMENTO = 'B', CODIGO_BANCO = NULL, "
            "CONTA_CORRENTE_FORNECEDOR = NULL, CODIGO_AGENCIA = NULL, DIGITO_CONTA_CORRENTE = NULL, "
            "DIGITO_AGENCIA = NULL, "
            "TIPO_CHAVE = NULL, CHAVE_PIX = NULL WHERE ID_ENTIDADE = :E",
            {{"E", dono}});
    } else {
        // A bank of 0 or less is stored as null. FORMA_LANCAMENTO becomes P for Pix and D for an
        // account. Type 3 with key type "05", for instance, stores P with the bank fields filled
        // and CHAVE_PIX null.
        conn.execute(
            "UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = :B, CONTA_CORRENTE_FORNECEDOR = :C, "
            "CODIGO_AGENCIA = :A, "
            "DIGITO_CONTA_CORRENTE = :DC, DIGITO_AGENCIA = :DA, TIPO_CONTA = :T, FORMA_LANCAMENTO = :F, "
            "TIPO_CHAVE = :TK, CHAVE_PIX = :K WHERE ID_ENTIDADE = :E",
            {{"B", a.fieldByName("Banco").asFloat() > 0 ? a.fieldByName("Banco").value() : QVariant()},
             {"C", a.fieldByName("Conta Corrente").value()},
             {"A", a.fieldByName("Agência").value()},
             {"DC", a.fieldByName("DIGITO_CONTA_CORRENTE").value()},
             {"DA", a.fieldByName("DIGITO_AGENCIA").value()},
             {"T", tipo},
             {"F", tipo == 3 ? "P" : "D"},
             {"TK", a.fieldByName("TIPO_CHAVE").value()},
             {"K", tipoChave == "05" ? QVariant() : a.fieldByName("CHAVE_PIX").value()},
             {"E", dono}});
    }
    // The person type of the owner's accounts, keyed on the owner's entity id.
    conn.execute(
        "UPDATE KORVA_FIN.CONTA_CORRENTE_ENTIDADE SET TIPO_PESSOA_FAVORECIDO = :P WHERE ID_ENTIDADE = :E",
        {{"P", a.fieldByName("TIPO_PESSOA_FAVORECIDO").value()}, {"E", dono}});
}

// Fills the fields of the given advance that binding does not settle: the title kind from the
// unbound lookup, and the deduction flag. With no kind chosen, the field keeps its value.
void TF_OrdemCompraAdiantamento::copiaParaAdiantamento(db::Query& a) {
    if (Q_Especie_Titulo->active() && DBLookupComboBox1->keyValue().isValid() &&
        !DBLookupComboBox1->keyValue().isNull())
        a.fieldByName("SEQUENCIAL_ESPECIE_TITULO").setValue(DBLookupComboBox1->keyValue());
    // Only an explicit "0" means not deducted; a blank flag becomes 1, so an advance is deducted
    // from the final settlement by default.
    a.fieldByName("DEDUZ_ACERTO_FINAL")
        .setAsInteger(a.fieldByName("DEDUZ_ACERTO_FINAL").asString() == "0" ? 0 : 1);
}

// Checks the form of the key when the clerk leaves the field. An e-mail key needs an @, and a
// CPF/CNPJ key must have 11 or 14 characters, the digit counts of a CPF and a CNPJ. A blank key
// passes here; the supplier update is what asks for it.
void TF_OrdemCompraAdiantamento::MemoChavePixExit() {
    db::Query& a = *MainTable;
    const QString tipo = a.fieldByName("TIPO_CHAVE").asString();
    const QString chave = a.fieldByName("CHAVE_PIX").asString().trimmed();
    if (tipo == "02" && !chave.isEmpty() && !chave.contains('@')) {
        ui::showMessage("Padrão tipo chave E-mail está incorreto! Por favor, verifique!",
                        ui::MessageKind::Error);
        // The clerk has already been told why, so the abort adds no second message.
        ui::silentAbort();
    }
    if (tipo == "03" && !chave.isEmpty() && chave.size() != 11 && chave.size() != 14) {
        ui::showMessage("Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!",
                        ui::MessageKind::Error);
        ui::silentAbort();
    }
}

// The order matters: pending field exits, then the account check, then the inherited save, then
// the supplier update. A failure at one step keeps the later ones from running.
void TF_OrdemCompraAdiantamento::B_GravaClick() {
    db::Query& a = *MainTable;
    bool ativa = true;
    try {
        // Runs the exit handling first, so that the account check sees what was typed last.
        ExecutaOnExit();
        ativa = detalhe_->ValidaContaFavorecido(
            a.fieldByName("Agência").asString(), a.fieldByName("Conta Corrente").asString(),
            a.fieldByName("CHAVE_PIX").asString(), a.fieldByName("TIPO_CHAVE").asString(),
            int(a.fieldByName("TIPO_CONTA").asInteger()), a.fieldByName("Banco").asFloat(),
            detalhe_->ordem().fieldByName("ID_ENTIDADE_PROPRIETARIO").asFloat());
    } catch (...) {
        // Whatever failed above, the save stops here without a further message.
        ui::silentAbort();
    }
    if (!ativa) {
        ui::showMessage(kContaInativa, ui::MessageKind::Warning, "Atenção");
        DBEdit3->setFocus();
        ui::silentAbort();
    }
    TF_DetailGrid5::B_GravaClick();
    // The tick alone is not enough: the box is merely disabled under VALIDACAO 1 and may still be
    // ticked, so the mode is tested as well.
    if (validacaoPagamento(detalhe_) == 0 && ChkBxIncluirContaCorrenteEntidade->isChecked())
        atualizaCadastroFornecedor();
}

// Edits the settlement's bank account link in the detail window's Q_AcertoContasBancarias. It
// offers current and savings accounts only, with no Pix or boleto.
TF_OrdemCompraContaFavorecido::TF_OrdemCompraContaFavorecido(TF_OrdemCompraDetalhe* detalhe)
    : ui::Form(detalhe, "F_OrdemCompraContaFavorecido"), detalhe_(detalhe) {
    setCaption("Contas Bancárias do Favorecido");
    db::DataSource* ds = detalhe->DS_AcertoContasBancarias;
    auto* col = new QVBoxLayout(this);
    auto* barra = ui::addRow(col);
    B_Grava = new ui::Button(this, "B_Grava", "&Grava");
    B_Sair = new ui::Button(this, "B_Sair", "&Sair");
    barra->addWidget(B_Grava);
    barra->addWidget(B_Sair);
    auto* l1 = ui::addRow(col);
    DBEdit2 = ui::labelled(l1, "Favorecido", new ui::DBEdit(this, "DBEdit2"), 2);
    SpeedButton3 = new ui::SpeedButton(this, "SpeedButton3", "...", "Pesquisa Contas Bancárias do Favorecido");
    l1->addWidget(SpeedButton3);
    DBEdit3 = ui::labelled(l1, "Banco", new ui::DBEdit(this, "DBEdit3"));
    SpeedButton12 = new ui::SpeedButton(this, "SpeedButton12", "...", "Pesquisa Bancos");
    l1->addWidget(SpeedButton12);
    DBText2 = new ui::DBText(this, "DBText2");
    l1->addWidget(DBText2, 1);
    auto* l2 = ui::addRow(col);
    DBEdit4 = ui::labelled(l2, "Agência", new ui::DBEdit(this, "DBEdit4"));
    DBEdit8 = ui::labelled(l2, "Dígito", new ui::DBEdit(this, "DBEdit8"));
    DBEdit5 = ui::labelled(l2, "Conta", new ui::DBEdit(this, "DBEdit5"));
    DBEdit9 = ui::labelled(l2, "Dígito", new ui::DBEdit(this, "DBEdit9"));
    auto* l3 = ui::addRow(col);
    DBRadioGroup1 = new ui::DBRadioGroup(this, "DBRadioGroup1", "Tipo Conta");
    DBRadioGroup1->setItems({"Conta Corrente", "Conta Poupança"});
    DBRadioGroup1->setValues({"1", "2"});
    l3->addWidget(DBRadioGroup1);
    rdgTipoFavorecido = new ui::DBRadioGroup(this, "rdgTipoFavorecido", "Tipo Favorecido");
    rdgTipoFavorecido->setItems({"Pessoa Jurídica", "Pessoa Física"});
    rdgTipoFavorecido->setValues({"J", "F"});
    l3->addWidget(rdgTipoFavorecido);
    // Created apart from its edit, unlike the other labels, because mascaraDocumento changes its
    // text between CNPJ and CPF.
    lblCnpjCpf = new ui::Label(this, "lblCnpjCpf", "CNPJ/CPF");
    l3->addWidget(lblCnpjCpf);
    edtCnpjCpf = new ui::DBEdit(this, "edtCnpjCpf");
    lblCnpjCpf->setBuddy(edtCnpjCpf);
    l3->addWidget(edtCnpjCpf);
    DBEdit2->bind(ds, "Favorecido");
    DBEdit3->bind(ds, "CODIGO_BANCO");
    DBEdit4->bind(ds, "AGENCIA");
    DBEdit8->bind(ds, "DIGITO_AGENCIA");
    DBEdit5->bind(ds, "CONTA");
    DBEdit9->bind(ds, "DIGITO_CONTA");
    DBRadioGroup1->bind(ds, "TIPO_CONTA");
    rdgTipoFavorecido->bind(ds, "TIPO_PESSOA_FAVORECIDO");
    edtCnpjCpf->bind(ds, "CNPJ_CPF_FAVORECIDO");
    DBText2->bind(ds, "DESCRICAO");
    SpeedButton12->onClick = [this](QObject*) {
        DBEdit3->setFocus();
        const QVariant v = PesquisaColuna(" select /*PRG# 3357*/ codigo_banco \"Banco\", nome \"Nome\" from korva_fin.banco ", 1, 2);
        // A cancelled search returns no value and leaves the link untouched.
        if (v.isNull() || !v.isValid()) return;
        db::Query& q = *detalhe_->Q_AcertoContasBancarias;
        if (q.state() == db::DataSetState::Browse) q.edit();
        q.fieldByName("CODIGO_BANCO").setValue(v);
        // Called directly because setting the field from code does not leave the edit, and the
        // bank's name has to follow the new code.
        DBEdit3Exit();
    };
    DBEdit3->onExit = [this](QObject*) { DBEdit3Exit(); };
    DBEdit3->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        // F3 goes through the button's own click, so the key and the button behave alike and a
        // disabled button blocks both.
        if (key == Qt::Key_F3 && SpeedButton12->isEnabled()) SpeedButton12->click();
    };
    SpeedButton3->onClick = [this](QObject*) { SpeedButton3Click(); };
    rdgTipoFavorecido->onClick = [this](QObject*) { mascaraDocumento(); };
    B_Grava->onClick = [this](QObject*) { B_GravaClick(); };
    B_Sair->onClick = [this](QObject*) {
        db::Query& q = *detalhe_->Q_AcertoContasBancarias;
        // The dataset belongs to the detail window and outlives this one, so unsaved changes are
        // cancelled before closing.
        if (q.state() != db::DataSetState::Browse) q.cancel();
        setModalResult(ui::mrCancel);
    };
    // Wide enough for the holder's and the bank's whole names.
    resize(860, sizeHint().height());
    finishCreate();
}

// Leaving the bank shows its name; an empty or 0 bank is told, and the save's checks refuse it.
void TF_OrdemCompraContaFavorecido::DBEdit3Exit() {
    db::Query& q = *detalhe_->Q_AcertoContasBancarias;
    if (q.fieldByName("CODIGO_BANCO").asString().trimmed().isEmpty() || q.fieldByName("CODIGO_BANCO").asFloat() == 0) {
        ui::showMessage("Este Banco não existe!", ui::MessageKind::Error);
        return;
    }
    // Writing the bank's name is itself a change to the record, so the link enters edit state even
    // if the code was not altered.
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("DESCRICAO").setValue(conexao().scalar("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :B",
                                                         {{"B", q.fieldByName("CODIGO_BANCO").value()}}));
}

namespace {
// The rancher's active registered accounts with a known bank, numbered by bank as "Seq". Only registered
// accounts are offered: the link names one of them, and shows that account's own numbers. :E is the
// owner's entity id.
const char* kContasRegistradas = R"(SELECT "Banco", "Descrição", "Agência", "Dígito Agência", "Conta", "Dígito Conta",
 "Favorecido", "CNPJ/CPF", "Código Favorecido", "Tipo Conta", "Tipo Pessoa", "ID Conta Corrente",
 ROW_NUMBER() OVER (ORDER BY "Banco", "Agência", "Conta", "ID Conta Corrente") "Seq" FROM (
 SELECT C.CODIGO_BANCO "Banco", B.NOME "Descrição", C.AGENCIA "Agência", C.DIGITO_AGENCIA "Dígito Agência",
  C.CONTA "Conta", C.DIGITO_CONTA "Dígito Conta", C.NOME "Favorecido", C.CNPJ_CPF_FAVORECIDO "CNPJ/CPF",
  C.ID_ENTIDADE "Código Favorecido", C.TIPO_CONTA "Tipo Conta", C.TIPO_PESSOA_FAVORECIDO "Tipo Pessoa",
  C.ID_CONTA_CORRENTE_ENTIDADE "ID Conta Corrente"
 FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE C JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO
 WHERE C.ATIVA = 1 AND C.ID_ENTIDADE = :E) U)";
}  // namespace

// The chosen account fills the link: its holder, number, bank, agency, account and their digits.
void TF_OrdemCompraContaFavorecido::SpeedButton3Click() {
    QString sql = kContasRegistradas;
    // The owner's id goes into the statement as a number.
    sql.replace(":E", QString::number(qint64(detalhe_->ordem().fieldByName("ID_ENTIDADE_PROPRIETARIO").asFloat())));
    // Column 13, counted from 1, is "Seq", a single value that identifies the chosen row.
    const QVariant seq = PesquisaColuna(sql, 13);  // searched by the bank's name
    if (seq.isNull() || !seq.isValid()) return;
    // The same statement runs again to fetch the whole row by its number. The numbering sorts by
    // bank, agency, account and finally account id, so accounts that tie on the first three still
    // get the same number on both runs.
    const db::ResultSet rs = conexao().select("SELECT * FROM (" + sql + ") S WHERE \"Seq\" = :S", {{"S", seq}});
    if (rs.rows.isEmpty()) return;
    // Here the columns count from 0, in the order of kContasRegistradas: 0 is the bank, 6 the
    // holder and 11 the account id. Changing that SELECT means renumbering the lines below and the
    // 13 above.
    const auto& r = rs.rows[0];
    db::Query& q = *detalhe_->Q_AcertoContasBancarias;
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("Favorecido").setValue(r.value(6));
    q.fieldByName("CNPJ_CPF_FAVORECIDO").setValue(r.value(7));
    q.fieldByName("CODIGO_BANCO").setValue(r.value(0));
    // Needs CODIGO_BANCO already set, as it looks up the name for DESCRICAO from it.
    DBEdit3Exit();
    q.fieldByName("ID_CONTA_CORRENTE_ENTIDADE").setValue(r.value(11));
    q.fieldByName("AGENCIA").setValue(r.value(2));
    q.fieldByName("DIGITO_AGENCIA").setValue(r.value(3));
    q.fieldByName("CONTA").setValue(r.value(4));
    q.fieldByName("DIGITO_CONTA").setValue(r.value(5));
    q.fieldByName("TIPO_CONTA").setValue(r.value(9));
    // Sets a mask from the account's entity first. mascaraDocumento below replaces it when the
    // person type is J or F; with a blank type this one stays.
    q.fieldByName("CNPJ_CPF_FAVORECIDO").setEditMask(TF_OrdemCompraAdiantamento::mascaraCnpjCpfEntidade(true, r.value(8).toDouble()));
    // Must come before mascaraDocumento, which reads the person type to choose label and mask.
    q.fieldByName("TIPO_PESSOA_FAVORECIDO").setValue(r.value(10));
    mascaraDocumento();
}

// The holder's number is a CNPJ or a CPF by the person type, with the plant's mask.
void TF_OrdemCompraContaFavorecido::mascaraDocumento() {
    db::Query& q = *detalhe_->Q_AcertoContasBancarias;
    const QString tipo = q.fieldByName("TIPO_PESSOA_FAVORECIDO").asString();
    // With no person type chosen yet, label and mask stay as they are.
    if (tipo != "J" && tipo != "F") return;
    lblCnpjCpf->setText(tipo == "J" ? "CNPJ" : "CPF");
    // The masks come from the configuration table, so DECODE returns the CNPJ mask for J and the
    // CPF mask for F.
    q.fieldByName("CNPJ_CPF_FAVORECIDO")
        .setEditMask(conexao()
                         .scalar("SELECT DECODE(:T, 'J', C.MASCARA_CNPJ, 'F', C.MASCARA_CPF) FROM KORVA.CONFIG_KORVA C",
                                 {{"T", tipo}})
                         .toString());
}

// Checks and saves the link, and closes with mrOk only after the changes are written. If posting
// or applying throws, the window stays open with the data still in it.
void TF_OrdemCompraContaFavorecido::B_GravaClick() {
    db::Query& q = *detalhe_->Q_AcertoContasBancarias;
    bool ativa = true;
    try {
        // Taking the focus away makes the field being typed finish before the record is read.
        setActiveControl(nullptr);
        // The key, key type and account type go as blanks and 0, so the account is identified by
        // agency, number, bank and owner.
        ativa = detalhe_->ValidaContaFavorecido(
            q.fieldByName("AGENCIA").asString(), q.fieldByName("CONTA").asString(), {}, {}, 0,
            q.fieldByName("CODIGO_BANCO").asFloat(),
            detalhe_->ordem().fieldByName("ID_ENTIDADE_PROPRIETARIO").asFloat());
    } catch (...) {
        ui::silentAbort();
    }
    if (!ativa) {
        ui::showMessage(kContaInativa, ui::MessageKind::Warning, "Atenção");
        ui::silentAbort();
    }
    // Post ends the edit so that the row is among the pending changes, applyUpdates sends them,
    // and commitUpdates marks them as settled once sending has succeeded.
    if (q.state() != db::DataSetState::Browse) q.post();
    q.applyUpdates();
    q.commitUpdates();
    setModalResult(ui::mrOk);
}
