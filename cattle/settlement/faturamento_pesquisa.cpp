#include "cattle/settlement/faturamento_pesquisa.h"

#include <QVBoxLayout>

#include "cattle/settlement/faturamento_entrada.h"
#include "cattle/settlement/faturamento_entrada_atalhos.h"
#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

TF_FaturamentoPesquisa::TF_FaturamentoPesquisa(QWidget* owner) : ui::Form(owner, "F_FaturamentoPesquisa") {
    setCaption("Pesquisa Ordens de Compra");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* col = new QVBoxLayout(this);
    SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", "&Localizar", "Localizar informações - Use F9");
    col->addWidget(SpeedButton1);
    auto* paginas = new ui::PageControl(this, "PageControl1");
    col->addWidget(paginas);
    auto* detalhes = new QWidget();
    auto* cd = new QVBoxLayout(detalhes);
    auto* la = ui::addRow(cd);
    NumEdit4 = ui::labelled(la, "Assessor", new ui::NumericEdit(this, "NumEdit4", "TNumEdit"));
    SpeedButton2 = new ui::SpeedButton(this, "SpeedButton2", "...");
    la->addWidget(SpeedButton2);
    Label6 = new ui::Label(this, "Label6");
    la->addWidget(Label6, 1);
    auto* lp = ui::addRow(cd);
    NumEdit5 = ui::labelled(lp, "Pecuarista", new ui::NumericEdit(this, "NumEdit5", "TNumEdit"));
    SpeedButton3 = new ui::SpeedButton(this, "SpeedButton3", "...");
    lp->addWidget(SpeedButton3);
    Label7 = new ui::Label(this, "Label7");
    lp->addWidget(Label7, 1);
    auto* le = ui::addRow(cd);
    DBLookupComboBox1 = ui::labelled(le, "Espécie", new ui::DBLookupComboBox(this, "DBLookupComboBox1"), 1);
    NumEdit6 = ui::labelled(le, "Ordem de Compra", new ui::NumericEdit(this, "NumEdit6", "TNumEdit"));
    for (ui::NumericEdit* n : {NumEdit4, NumEdit5, NumEdit6}) {
        n->decimalPlaces = 0;
        n->setDisplayFormat("0");
    }
    paginas->addTab(detalhes, "Detalhes");
    auto* periodo = new QWidget();
    auto* cp = new QVBoxLayout(periodo);
    CheckBox7 = new ui::CheckBox(this, "CheckBox7", "Selecionar Data");
    cp->addWidget(CheckBox7);
    RadioGroup1 = new ui::RadioGroup(this, "RadioGroup1");
    RadioGroup1->setItems({"Ordem de Compra", "Abate", "Fechamento", "Emissão"});
    cp->addWidget(RadioGroup1);
    auto* ld = ui::addRow(cp);
    MovrenDateTimeEdit1 = ui::labelled(ld, "Data Inicial", new ui::DateEdit(this, "MovrenDateTimeEdit1"));
    MovrenDateTimeEdit2 = ui::labelled(ld, "Data Final", new ui::DateEdit(this, "MovrenDateTimeEdit2"));
    paginas->addTab(periodo, "Período");
    auto* situacao = new QWidget();
    auto* cs = new QVBoxLayout(situacao);
    CheckPendentes = new ui::CheckBox(this, "CheckBox1", "Pendentes");
    CheckFechadas = new ui::CheckBox(this, "CheckBox2", "Fechadas");
    CheckRecebidas = new ui::CheckBox(this, "CheckBox3", "Recebidas");
    CheckCalculadas = new ui::CheckBox(this, "CheckBox4", "Calculadas");
    CheckAprovadas = new ui::CheckBox(this, "CheckBox5", "Aprovadas");
    CheckCanceladas = new ui::CheckBox(this, "CheckBox6", "Canceladas");
    for (ui::CheckBox* c : {CheckPendentes, CheckFechadas, CheckRecebidas, CheckCalculadas, CheckAprovadas, CheckCanceladas}) {
        cs->addWidget(c);
        c->setEnabled(c == CheckRecebidas);
        c->setChecked(c == CheckRecebidas);
    }
    paginas->addTab(situacao, "Situação");
    CheckBox7->setChecked(true);
    RadioGroup1->setItemIndex(1);
    const QDate hoje = DataHoraServidor().date();
    MovrenDateTimeEdit1->setDate(hoje);
    MovrenDateTimeEdit2->setDate(hoje);

    Q_Especie = new db::Query(db::defaultDatabase());
    Q_Especie->objectName = "Q_Especie";
    Q_Especie->setSql("SELECT 0 ID_ESPECIE_GADO, '<Todas>' DESCRICAO FROM DUAL UNION ALL SELECT ID_ESPECIE_GADO, DESCRICAO "
                      "FROM KORVA_PEC.ESPECIE_GADO ORDER BY 1");
    registerDataSet(Q_Especie);
    DS_Especie = new db::DataSource(Q_Especie);
    DBLookupComboBox1->setListSource(DS_Especie, "ID_ESPECIE_GADO", "DESCRICAO");

    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    setPopupMenu(PopupMenu1);
    Sair1 = PopupMenu1->addItem("Sair1", "&Sair", QKeyCombination(Qt::Key_Escape));
    Localizar1 = PopupMenu1->addItem("Localizar1", "&Localizar", QKeyCombination(Qt::Key_F9));
    TrazerTudo1 = PopupMenu1->addItem("TrazerTudo1", "Atalhos", QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F1));
    TrazerTudo1->setVisible(false);
    SpeedButton1->onClick = [this](QObject*) { SpeedButton1Click(); };
    Localizar1->onClick = [this](QObject*) { SpeedButton1Click(); };
    Sair1->onClick = [this](QObject*) { close(); };
    TrazerTudo1->onClick = [this](QObject*) { TrazerTudo1Click(); };
    NumEdit4->onExit = [this](QObject*) { NumEdit4Exit(); };
    NumEdit5->onExit = [this](QObject*) { NumEdit5Exit(); };
    NumEdit4->onKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3) {
            k = 0;
            SpeedButton2->click();
        }
    };
    NumEdit5->onKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3) {
            k = 0;
            SpeedButton3->click();
        }
    };
    SpeedButton2->onClick = [this](QObject*) { SpeedButton2Click(); };
    SpeedButton3->onClick = [this](QObject*) { SpeedButton3Click(); };
    CheckBox7->onClick = [this](QObject*) { CheckBox7Click(); };
    onShow = [this](ui::Form&) { FormShow(); };
    finishCreate();
}

TF_FaturamentoPesquisa::~TF_FaturamentoPesquisa() {
    runDestroy();
    delete DS_Especie;
    delete Q_Especie;
}

void TF_FaturamentoPesquisa::FormShow() {
    Q_Especie->close();
    Q_Especie->open();
    DBLookupComboBox1->reloadList();
    DBLookupComboBox1->setKeyValue(0);
    NumEdit4->setValue(0);
    NumEdit5->setValue(0);
    Label6->setText({});
    Label7->setText({});
    assessor = proprietario = 0;
}

void TF_FaturamentoPesquisa::CheckBox7Click() {
    const bool marcado = CheckBox7->isChecked();
    RadioGroup1->setEnabled(marcado);
    MovrenDateTimeEdit1->setEnabled(marcado);
    MovrenDateTimeEdit2->setEnabled(marcado);
    const QDate hoje = DataHoraServidor().date();
    MovrenDateTimeEdit1->setDate(marcado ? hoje : QDate());
    MovrenDateTimeEdit2->setDate(marcado ? hoje : QDate());
}

void TF_FaturamentoPesquisa::codigoEntidade(ui::NumericEdit* edit, ui::Label* rotulo, double& id, int tipo,
                                            const QString& recusa) {
    if (edit->value() == 0) {
        rotulo->setText("<Todos>");
        id = 0;
        return;
    }
    db::Connection& c = db::defaultDatabase()->connection();
    rotulo->setText(BuscaValor("KORVA_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "", edit->value()).toString());
    id = c.scalar("SELECT ID_ENTIDADE FROM KORVA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :C", {{"C", edit->value()}}).toDouble();
    const int relacoes = c.scalar("SELECT COUNT(*) FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE R, KORVA_VEN.TIPO_ENTIDADE T WHERE "
                                  "T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND R.ID_ENTIDADE = :E AND T.CODIGO_TIPO_ENTIDADE = :T",
                                  {{"E", id}, {"T", tipo}})
                             .toInt();
    if (relacoes == 0) {
        ui::showMessage(recusa, ui::MessageKind::Information);
        edit->setValue(0);
        rotulo->setText({});
        id = 0;
        edit->setFocus();
        ui::silentAbort();
    }
}

void TF_FaturamentoPesquisa::NumEdit4Exit() {
    codigoEntidade(NumEdit4, Label6, assessor, 6, "O Código selecionado não é um assessor válido! ");
}

void TF_FaturamentoPesquisa::NumEdit5Exit() {
    codigoEntidade(NumEdit5, Label7, proprietario, 5, "O Código selecionado não é um pecuarista válido! ");
}

namespace {
QVariant pesquisaEntidade(int tipo) {
    TF_PesquisaGlobal5 dlg;
    return dlg.Open(QString("SELECT E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ FROM KORVA_VEN.ENTIDADE E, "
                            "KORVA_VEN.RELACIONAMENTO_ENTIDADE R, KORVA_VEN.TIPO_ENTIDADE T WHERE R.ID_ENTIDADE = E.ID_ENTIDADE "
                            "AND T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = %1")
                        .arg(tipo),
                    1, 2, 3, pgWordSearch);
}
}  // namespace

void TF_FaturamentoPesquisa::SpeedButton2Click() {
    const QVariant v = pesquisaEntidade(6);
    if (v.isNull() || !v.isValid()) return;
    NumEdit4->setValue(v.toDouble());
    NumEdit4Exit();
}

void TF_FaturamentoPesquisa::SpeedButton3Click() {
    const QVariant v = pesquisaEntidade(5);
    if (v.isNull() || !v.isValid()) return;
    NumEdit5->setValue(v.toDouble());
    NumEdit5Exit();
}

void TF_FaturamentoPesquisa::TrazerTudo1Click() {
    auto* atalhos = F_FaturamentoEntrada ? F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos : nullptr;
    if (!atalhos) return;
    // Reached without a login: the session's own user.
    atalhos->usuarioAutorizado = UsuarioBanco();
    atalhos->SpeedButton2->setEnabled(false);
    atalhos->SpeedButton4->setEnabled(false);
    atalhos->SpeedButton3->setEnabled(true);
    atalhos->SpeedButton5->setEnabled(true);
    atalhos->show();
}

void TF_FaturamentoPesquisa::SpeedButton1Click() {
    TF_FaturamentoEntrada* j = F_FaturamentoEntrada;
    if (!j) return;
    const QDate inicio = MovrenDateTimeEdit1->date(), fim = MovrenDateTimeEdit2->date();
    if (inicio.isValid() && fim.isValid() && inicio > fim) {
        ui::showMessage("Data Inicial não pode ser maior que a Data Final!", ui::MessageKind::Warning);
        return;
    }
    const bool todos = j->CheckBox1->isChecked();
    QList<std::pair<db::Query*, QString>> consultas = {
        {j->MainTable, j->MainTableOld}, {j->Q_TotalOrdemCompra, j->Q_TotalOrdemCompraOld}, {j->Q_TotalGeral, j->Q_TotalGeralOld}};
    const QStringList situacoes = {"PE", "FE", "RE", "AC", "AP", "CA"};
    const QList<ui::CheckBox*> caixas = {CheckPendentes, CheckFechadas, CheckRecebidas, CheckCalculadas, CheckAprovadas, CheckCanceladas};
    const bool comData = CheckBox7->isChecked();
    const int escolha = RadioGroup1->itemIndex();
    for (auto& [q, texto] : consultas) {
        q->close();
        QString sql = texto;
        if (!todos) {
            sql.replace("/*FILTRO*/", "AND EXISTS(SELECT * FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR NOTA_FISCAL_PRODUTOR WHERE "
                                      "NOTA_FISCAL_PRODUTOR.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO)");
            sql.replace("/*FILTRO2*/", "and a.situacao_acerto = 'C'");
        }
        q->setSql(sql);
        q->paramByName("EMPRESA").setAsFloat(j->empresaAtual());
        q->paramByName("ASSESSOR").setAsFloat(NumEdit4->value() != 0 ? assessor : 0);
        q->paramByName("PROPRIETARIO").setAsFloat(NumEdit5->value() != 0 ? proprietario : 0);
        q->paramByName("ID_ESPECIE_GADO").setAsFloat(DBLookupComboBox1->currentText().isEmpty() ? 0 : DBLookupComboBox1->keyValue().toDouble());
        q->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(NumEdit6->value());
        q->paramByName("DATA_INICIO").setValue(inicio.isValid() ? QVariant(inicio) : QVariant());
        q->paramByName("DATA_FIM").setValue(fim.isValid() ? QVariant(fim) : QVariant());
        const QStringList flags = {"ORDEM_COMPRA", "ABATE", "FECHAMENTO", "EMISSAO"};
        for (int i = 0; i < flags.size(); ++i) q->paramByName(flags[i]).setAsFloat(comData && escolha == i ? 1 : 0);
        for (int i = 0; i < situacoes.size(); ++i)
            q->paramByName(QString("SITUACAO%1").arg(i + 1)).setAsString(caixas[i]->isChecked() ? situacoes[i] : QString());
    }
    for (auto& c : consultas) c.first->open();
}
