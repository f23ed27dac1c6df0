#include "cattle/orders/ordem_compra_pesquisa.h"

#include <QVBoxLayout>

#include "cattle/orders/ordem_compra.h"
#include "cattle/orders/ordem_compra_detalhe.h"
#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

namespace {
// The entity of a code and whether it has the relationship of the given type code.
struct Entidade {
    double id = 0;
    QString nome;
    bool doTipo = false;
};
Entidade entidadeDoTipo(double codigo, int tipo) {
    Entidade e;
    const db::ResultSet rs = db::defaultDatabase()->connection().select(
        "SELECT E.ID_ENTIDADE, E.NOME, (SELECT COUNT(*) FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE R, "
        "KORVA_VEN.TIPO_ENTIDADE T "
        "WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND "
        "T.CODIGO_TIPO_ENTIDADE = :T) "
        "FROM KORVA_VEN.ENTIDADE E WHERE E.CODIGO_ENTIDADE = :C",
        {{"C", codigo}, {"T", tipo}});
    if (rs.rows.isEmpty()) return e;
    e.id = rs.rows[0].value(0).toDouble();
    e.nome = rs.rows[0].value(1).toString();
    e.doTipo = rs.rows[0].value(2).toInt() > 0;
    return e;
}
}  // namespace

TF_OrdemCompraPesquisa::TF_OrdemCompraPesquisa(QWidget* owner) : ui::Form(owner, "F_OrdemCompraPesquisa") {
    setCaption("Pesquisa Ordem de Compra");
    auto* col = new QVBoxLayout(this);
    SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", "&Localizar (F9)", "Localizar informações - Use F9");
    col->addWidget(SpeedButton1);
    NumEdit6 = ui::labelled(ui::addRow(col), "Número OC", new ui::Edit(this, "NumEdit6"));
    auto* l1 = ui::addRow(col);
    NumEdit4 = ui::labelled(l1, "Assessor", new ui::Edit(this, "NumEdit4"));
    SpeedButton2 = new ui::SpeedButton(this, "SpeedButton2", "...", "Pesquisa assessores");
    l1->addWidget(SpeedButton2);
    Label6 = new ui::Label(this, "Label6");
    l1->addWidget(Label6, 1);
    auto* l2 = ui::addRow(col);
    NumEdit5 = ui::labelled(l2, "Pecuarista OC", new ui::Edit(this, "NumEdit5"));
    SpeedButton3 = new ui::SpeedButton(this, "SpeedButton3", "...", "Pesquisa pecuaristas");
    l2->addWidget(SpeedButton3);
    Label7 = new ui::Label(this, "Label7");
    l2->addWidget(Label7, 1);
    auto* l3 = ui::addRow(col);
    NumEdit1 = ui::labelled(l3, "Pecuarista Nota", new ui::Edit(this, "NumEdit1"));
    SpeedButton4 = new ui::SpeedButton(this, "SpeedButton4", "...", "Pesquisa pecuaristas");
    l3->addWidget(SpeedButton4);
    Label8 = new ui::Label(this, "Label8");
    l3->addWidget(Label8, 1);
    DBLookupComboBox1 =
        ui::labelled(ui::addRow(col), "Espécie", new ui::DBLookupComboBox(this, "DBLookupComboBox1"));
    CheckBox7 = new ui::CheckBox(this, "CheckBox7", "Selecionar Data");
    col->addWidget(CheckBox7);
    RadioGroup1 = new ui::RadioGroup(this, "RadioGroup1");
    RadioGroup1->setItems({"Ordem de Compra", "Abate", "Fechamento", "Emissão"});
    RadioGroup1->setItemIndex(1);
    col->addWidget(RadioGroup1);
    auto* datas = ui::addRow(col);
    MovrenDateTimeEdit1 = ui::labelled(datas, "De", new ui::DateEdit(this, "MovrenDateTimeEdit1"));
    MovrenDateTimeEdit2 = ui::labelled(datas, "Até", new ui::DateEdit(this, "MovrenDateTimeEdit2"));
    auto* sit = ui::addRow(col);
    CheckBox1 = new ui::CheckBox(this, "CheckBox1", "Pendentes");
    CheckBox2 = new ui::CheckBox(this, "CheckBox2", "Fechadas");
    CheckBox3 = new ui::CheckBox(this, "CheckBox3", "Recebidas");
    CheckBox4 = new ui::CheckBox(this, "CheckBox4", "Calculadas");
    CheckBox5 = new ui::CheckBox(this, "CheckBox5", "Aprovadas");
    CheckBox6 = new ui::CheckBox(this, "CheckBox6", "Canceladas");
    for (ui::CheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6})
        sit->addWidget(c);
    for (ui::CheckBox* c : {CheckBox1, CheckBox2, CheckBox3}) c->setChecked(true);
    RadioGroup1->setEnabled(false);
    MovrenDateTimeEdit1->setEnabled(false);
    MovrenDateTimeEdit2->setEnabled(false);

    Q_EspecieGado = new db::Query(db::defaultDatabase());
    Q_EspecieGado->setSql(
        "SELECT 0 ID_ESPECIE_GADO, '<Todas>' DESCRICAO FROM DUAL UNION ALL "
        "SELECT ID_ESPECIE_GADO, DESCRICAO FROM KORVA_PEC.ESPECIE_GADO ORDER BY 1");
    DS_EspecieGado = new db::DataSource(Q_EspecieGado);
    DBLookupComboBox1->setListSource(DS_EspecieGado, "ID_ESPECIE_GADO", "DESCRICAO");

    onShow = [this](ui::Form&) { FormShow(); };
    CheckBox7->onClick = [this](QObject*) { CheckBox7Click(); };
    NumEdit4->onExit = [this](QObject*) { NumEdit4Exit(); };
    NumEdit5->onExit = [this](QObject*) { rancherExit(NumEdit5, Label7, NumEdit1, SpeedButton4); };
    NumEdit1->onExit = [this](QObject*) { rancherExit(NumEdit1, Label8, NumEdit5, SpeedButton3); };
    SpeedButton1->onClick = [this](QObject*) { SpeedButton1Click(); };
    SpeedButton2->onClick = [this](QObject*) { pesquisaEntidade(NumEdit4, 6); };
    SpeedButton3->onClick = [this](QObject*) { pesquisaEntidade(NumEdit5, 5); };
    SpeedButton4->onClick = [this](QObject*) { pesquisaEntidade(NumEdit1, 5); };
    for (auto [edit, botao] : {std::pair{NumEdit4, SpeedButton2}, {NumEdit5, SpeedButton3}, {NumEdit1, SpeedButton4}})
        edit->onKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && botao->isEnabled()) botao->click();
        };
    // F9 searches from anywhere in the dialog.
    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    Localizar1 = PopupMenu1->addItem("Localizar1", "Localizar", QKeyCombination(Qt::Key_F9));
    Localizar1->onClick = [this](QObject*) { SpeedButton1Click(); };
    ui::setPopupMenu(this, PopupMenu1);
    // At the keyboard: Enter searches as F9 does, once the field being typed has been left (its exit looks
    // the code up), and Esc closes the dialog.
    closeOnEscape = true;
    keyPreview = true;
    onKeyDown = [this](ui::Form&, int& key, Qt::KeyboardModifiers mods) {
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || (mods & (Qt::ControlModifier | Qt::AltModifier)))
            return;
        key = 0;
        if (ui::Control* c = ui::Control::of(focusWidget())) c->doExit();
        SpeedButton1Click();
    };
    finishCreate();
}

TF_OrdemCompraPesquisa::~TF_OrdemCompraPesquisa() {
    runDestroy();
    delete DS_EspecieGado;
    delete Q_EspecieGado;
}

void TF_OrdemCompraPesquisa::FormShow() {
    Q_EspecieGado->close();
    Q_EspecieGado->open();
    const QDate hoje = db::serverToday();
    MovrenDateTimeEdit1->setDate(hoje);
    MovrenDateTimeEdit2->setDate(hoje);
    DBLookupComboBox1->setKeyValue(0);
    for (ui::Edit* e : {NumEdit4, NumEdit5, NumEdit1}) e->setText("0");
    for (ui::Label* l : {Label6, Label7, Label8}) l->setText({});
}

void TF_OrdemCompraPesquisa::CheckBox7Click() {
    const bool on = CheckBox7->isChecked();
    RadioGroup1->setEnabled(on);
    MovrenDateTimeEdit1->setEnabled(on);
    MovrenDateTimeEdit2->setEnabled(on);
    MovrenDateTimeEdit1->setDate(on ? db::serverToday() : QDate());
    MovrenDateTimeEdit2->setDate(on ? db::serverToday() : QDate());
}

void TF_OrdemCompraPesquisa::NumEdit4Exit() {
    const double codigo = NumEdit4->text().toDouble();
    if (codigo == 0) {
        Label6->setText("<Todos>");
        return;
    }
    const Entidade e = entidadeDoTipo(codigo, 6);
    Label6->setText(e.nome);
    assessor = e.id;
    if (!e.doTipo) {
        ui::showMessage("O Código selecionado não é um assessor válido! ", ui::MessageKind::Information);
        NumEdit4->setText("0");
        Label6->setText({});
        NumEdit4->setFocus();
    }
}

void TF_OrdemCompraPesquisa::pesquisaEntidade(ui::Edit* edit, int tipo) {
    edit->setFocus();
    // The relationship type's id is a number read from the database.
    const QString idTipo = QString::number(
        db::defaultDatabase()
            ->connection()
            .scalar("SELECT ID_TIPO_ENTIDADE FROM KORVA_VEN.TIPO_ENTIDADE WHERE CODIGO_TIPO_ENTIDADE = :T",
                    {{"T", tipo}})
            .toLongLong());
    const QString sql =
        " Select distinct e.codigo_entidade \"Entidade\", e.nome \"Nome\", e.CPF_CNPJ  from korva_ven.entidade e, "
        "korva_ven.relacionamento_entidade r  where e.id_entidade = r.id_entidade and r.id_tipo_entidade = " +
        idTipo;
    const QVariant v = PesquisaPrimeiraColuna(sql);
    if (v.isNull()) return;
    edit->setText(v.toString());
    if (edit->onExit) edit->onExit(edit);
}

void TF_OrdemCompraPesquisa::rancherExit(ui::Edit* edit, ui::Label* label, ui::Edit* outro,
                                         ui::SpeedButton* outroBotao) {
    const double codigo = edit->text().toDouble();
    if (codigo == 0) {
        label->setText("<Todos>");
        outro->setEnabled(true);
        outroBotao->setEnabled(true);
        return;
    }
    outro->setEnabled(false);
    outroBotao->setEnabled(false);
    const Entidade e = entidadeDoTipo(codigo, 5);
    label->setText(e.nome);
    proprietario = e.id;
    if (!e.doTipo) {
        ui::showMessage("O Código selecionado não é um pecuarista válido! ", ui::MessageKind::Information);
        edit->setText("0");
        label->setText({});
        edit->setFocus();
    }
}

void TF_OrdemCompraPesquisa::SpeedButton1Click() {
    TF_OrdemCompra* b = F_OrdemCompra;
    if (!b) return;
    db::Query& m = *b->MainTable;
    m.close();
    m.paramByName("EMPRESA").setAsFloat(b->empresa());
    m.paramByName("ID_LINHA_PRODUCAO").setAsFloat(b->linhaProducao());
    m.paramByName("ASSESSOR").setAsFloat(NumEdit4->text().toDouble() != 0 ? assessor : 0);
    m.paramByName("PROPRIETARIO").setAsFloat(0);
    m.paramByName("PROPRIETARIO_NOTA").setAsFloat(0);
    if (NumEdit5->text().toDouble() != 0) m.paramByName("PROPRIETARIO").setAsFloat(proprietario);
    if (NumEdit1->text().toDouble() != 0) {
        m.paramByName("PROPRIETARIO").setAsFloat(proprietario);
        m.paramByName("PROPRIETARIO_NOTA").setAsFloat(1);
    }
    m.paramByName("ID_ESPECIE_GADO").setAsFloat(DBLookupComboBox1->keyValue().toDouble());
    m.paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(NumEdit6->text().toDouble());
    const bool datas = MovrenDateTimeEdit1->date().isValid() && MovrenDateTimeEdit2->date().isValid();
    const QDate hoje = DataHoraServidor().date();
    m.paramByName("DATA_INICIO").setAsDate(datas ? MovrenDateTimeEdit1->date() : hoje);
    m.paramByName("DATA_FIM").setAsDate(datas ? MovrenDateTimeEdit2->date() : hoje);
    const QStringList flags = {"ORDEM_COMPRA", "ABATE", "FECHAMENTO", "EMISSAO"};
    for (int i = 0; i < 4; ++i)
        m.paramByName(flags[i]).setAsFloat(CheckBox7->isChecked() && RadioGroup1->itemIndex() == i ? 1 : 0);
    const QList<std::pair<ui::CheckBox*, QString>> sit = {{CheckBox1, "PE"}, {CheckBox2, "FE"},
                                                          {CheckBox3, "RE"}, {CheckBox4, "AC"},
                                                          {CheckBox5, "AP"}, {CheckBox6, "CA"}};
    for (int i = 0; i < 6; ++i)
        m.paramByName(QString("SITUACAO%1").arg(i + 1))
            .setAsString(sit[i].first->isChecked() ? sit[i].second : QString());
    m.open();
}
