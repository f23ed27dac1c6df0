#include "cattle/orders/ordem_compra_adiantamento.h"

#include <QVBoxLayout>

#include "cattle/orders/ordem_compra_detalhe.h"
#include "framework/korva.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

namespace {
const char* kContaInativa =
    "Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de Fornecedor! Não pode ser utilizada, por favor verifique.";
}

TF_OrdemCompraAdiantamento::TF_OrdemCompraAdiantamento(TF_OrdemCompraDetalhe* detalhe)
    : TF_DetailGrid5(detalhe, "F_OrdemCompraAdiantamento"), detalhe_(detalhe) {
    setCaption("Adiantamentos");
    db::DataSource* ds = detalhe->DS_Adiantamento;
    auto* l1 = ui::addRow(Corpo);
    MovrenDBDateTimeEdit1 = ui::labelled(l1, "Data Pagamento", new ui::DBDateEdit(this, "MovrenDBDateTimeEdit1"));
    DBEdit1 = ui::labelled(l1, "Valor", new ui::DBEdit(this, "DBEdit1"));
    DBComboBox1 = ui::labelled(l1, "Tipo", new ui::DBEdit(this, "DBComboBox1"));
    DBCheckBox1 = new ui::DBCheckBox(this, "DBCheckBox1", "Deduzir do Acerto Final");
    DBCheckBox1->valueChecked = "1";
    DBCheckBox1->valueUnchecked = "0";
    l1->addWidget(DBCheckBox1);
    DBLookupComboBox1 = ui::labelled(ui::addRow(Corpo), "Espécie do Título", new ui::DBLookupComboBox(this, "DBLookupComboBox1"));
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
    Q_Especie_Titulo->setSql("SELECT /*PRG# 3357*/ T.SEQUENCIAL_ESPECIE_TITULO, T.DESCRICAO FROM KORVA_FIN.ESPECIE_TITULO T "
                             "WHERE EXISTS (SELECT 1 FROM KORVA_FIN.ESPECIE_TITULO_USUARIO E WHERE E.ID_ESPECIE_TITULO = "
                             "T.SEQUENCIAL_ESPECIE_TITULO AND E.USUARIO = :USUARIO) ORDER BY T.DESCRICAO");
    DS_Especie_Titulo = new db::DataSource(Q_Especie_Titulo);
    DBLookupComboBox1->setListSource(DS_Especie_Titulo, "SEQUENCIAL_ESPECIE_TITULO", "DESCRICAO");
    MemoChavePix->onExit = [this](QObject*) { MemoChavePixExit(); };
    FirstTabField = MovrenDBDateTimeEdit1;
    finishCreate();
}

TF_OrdemCompraAdiantamento::~TF_OrdemCompraAdiantamento() {
    runDestroy();
    delete DS_Especie_Titulo;
    delete Q_Especie_Titulo;
}

void TF_OrdemCompraAdiantamento::FormShow() {
    TF_DetailGrid5::FormShow();
    Q_Especie_Titulo->close();
    Q_Especie_Titulo->paramByName("USUARIO").setAsString(UsuarioBanco().trimmed().toUpper());
    Q_Especie_Titulo->open();
    if (MainTable->state() == db::DataSetState::Edit)
        DBLookupComboBox1->setKeyValue(MainTable->fieldByName("SEQUENCIAL_ESPECIE_TITULO").value());
}

void TF_OrdemCompraAdiantamento::copiaParaAdiantamento(db::Query& a) {
    if (Q_Especie_Titulo->active() && DBLookupComboBox1->keyValue().isValid() && !DBLookupComboBox1->keyValue().isNull())
        a.fieldByName("SEQUENCIAL_ESPECIE_TITULO").setValue(DBLookupComboBox1->keyValue());
    a.fieldByName("DEDUZ_ACERTO_FINAL").setAsInteger(a.fieldByName("DEDUZ_ACERTO_FINAL").asString() == "0" ? 0 : 1);
}

void TF_OrdemCompraAdiantamento::MemoChavePixExit() {
    db::Query& a = *MainTable;
    const QString tipo = a.fieldByName("TIPO_CHAVE").asString();
    const QString chave = a.fieldByName("CHAVE_PIX").asString().trimmed();
    if (tipo == "02" && !chave.isEmpty() && !chave.contains('@')) {
        ui::showMessage("Padrão tipo chave E-mail está incorreto! Por favor, verifique!", ui::MessageKind::Error);
        ui::silentAbort();
    }
    if (tipo == "03" && !chave.isEmpty() && chave.size() != 11 && chave.size() != 14) {
        ui::showMessage("Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!", ui::MessageKind::Error);
        ui::silentAbort();
    }
}

void TF_OrdemCompraAdiantamento::B_GravaClick() {
    db::Query& a = *MainTable;
    bool ativa = true;
    try {
        ExecutaOnExit();
        ativa = detalhe_->ValidaContaFavorecido(a.fieldByName("Agência").asString(), a.fieldByName("Conta Corrente").asString(),
                                                a.fieldByName("CHAVE_PIX").asString(), a.fieldByName("TIPO_CHAVE").asString(),
                                                int(a.fieldByName("TIPO_CONTA").asInteger()), a.fieldByName("Banco").asFloat(),
                                                detalhe_->ordem().fieldByName("ID_ENTIDADE_PROPRIETARIO").asFloat());
    } catch (...) {
        ui::silentAbort();
    }
    if (!ativa) {
        ui::showMessage(kContaInativa, ui::MessageKind::Warning, "Atenção");
        DBEdit3->setFocus();
        ui::silentAbort();
    }
    TF_DetailGrid5::B_GravaClick();
}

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
    DBEdit2 = ui::labelled(l1, "Favorecido", new ui::DBEdit(this, "DBEdit2"));
    DBEdit3 = ui::labelled(l1, "Banco", new ui::DBEdit(this, "DBEdit3"));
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
    edtCnpjCpf = ui::labelled(l3, "CNPJ/CPF", new ui::DBEdit(this, "edtCnpjCpf"));
    DBEdit2->bind(ds, "Favorecido");
    DBEdit3->bind(ds, "CODIGO_BANCO");
    DBEdit4->bind(ds, "AGENCIA");
    DBEdit8->bind(ds, "DIGITO_AGENCIA");
    DBEdit5->bind(ds, "CONTA");
    DBEdit9->bind(ds, "DIGITO_CONTA");
    DBRadioGroup1->bind(ds, "TIPO_CONTA");
    rdgTipoFavorecido->bind(ds, "TIPO_PESSOA_FAVORECIDO");
    edtCnpjCpf->bind(ds, "CNPJ_CPF_FAVORECIDO");
    B_Grava->onClick = [this](QObject*) { B_GravaClick(); };
    B_Sair->onClick = [this](QObject*) {
        db::Query& q = *detalhe_->Q_AcertoContasBancarias;
        if (q.state() != db::DataSetState::Browse) q.cancel();
        setModalResult(ui::mrCancel);
    };
    finishCreate();
}

void TF_OrdemCompraContaFavorecido::B_GravaClick() {
    db::Query& q = *detalhe_->Q_AcertoContasBancarias;
    bool ativa = true;
    try {
        setActiveControl(nullptr);
        ativa = detalhe_->ValidaContaFavorecido(q.fieldByName("AGENCIA").asString(), q.fieldByName("CONTA").asString(), {}, {}, 0,
                                                q.fieldByName("CODIGO_BANCO").asFloat(),
                                                detalhe_->ordem().fieldByName("ID_ENTIDADE_PROPRIETARIO").asFloat());
    } catch (...) {
        ui::silentAbort();
    }
    if (!ativa) {
        ui::showMessage(kContaInativa, ui::MessageKind::Warning, "Atenção");
        ui::silentAbort();
    }
    if (q.state() != db::DataSetState::Browse) q.post();
    q.applyUpdates();
    q.commitUpdates();
    setModalResult(ui::mrOk);
}
