#include "cattle/settlement/faturamento_entrada_atalhos.h"

#include <QVBoxLayout>

#include "cattle/settlement/faturamento_detalhe.h"
#include "cattle/settlement/faturamento_entrada.h"
#include "cattle/settlement/faturamento_pesquisa.h"
#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

std::function<void(TF_FaturamentoEntradaAtalhos&)> TF_FaturamentoEntradaAtalhos::AbreAcertoReal;
std::function<void(TF_FaturamentoEntradaAtalhos&, double)> TF_FaturamentoEntradaAtalhos::AbreRecalculo;

bool FuncionarioTemDireito(const QString& usuario, const QString& direito) {
    static const QStringList direitos = {"LIBERAR_ACERTO", "ALTERAR_PROGRAMA_BONUS"};
    if (!direitos.contains(direito)) return false;
    return db::defaultDatabase()
               ->connection()
               .scalar(QString("SELECT COUNT(*) FROM KORVA_RH.FUNCIONARIO WHERE UPPER(TRIM(USERNAME)) = UPPER(TRIM(:U)) AND "
                               "NVL(%1, 0) = 1")
                           .arg(direito),
                       {{"U", usuario}})
               .toInt() > 0;
}

TF_FaturamentoEntradaAtalhos::TF_FaturamentoEntradaAtalhos(QWidget* owner)
    : ui::Form(owner, "F_FaturamentoEntradaAtalhos") {
    setCaption("Atalhos para o Faturamento de Entrada");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* col = new QVBoxLayout(this);
    CheckBox1 = new ui::CheckBox(this, "CheckBox1", "&Utilizar 2.3 para a Alíquota ");
    col->addWidget(CheckBox1);
    SpeedButton3 = new ui::SpeedButton(this, "SpeedButton3", "&Visualiza Todos os Registros");
    SpeedButton2 = new ui::SpeedButton(this, "SpeedButton2", "&Recalcular Acerto sobre a Pauta");
    SpeedButton5 = new ui::SpeedButton(this, "SpeedButton5", "&Insere Acerto Real");
    SpeedButton4 = new ui::SpeedButton(this, "SpeedButton4", "Visualiza &Alíquota ");
    B_Sair = new ui::SpeedButton(this, "B_Sair", "&Sair");
    for (ui::SpeedButton* b : {SpeedButton3, SpeedButton2, SpeedButton5, SpeedButton4, B_Sair}) col->addWidget(b);
    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    setPopupMenu(PopupMenu1);
    VisualizaTodos1 = PopupMenu1->addItem("VisualizaTodos1", "&Visualiza Todos os Registros",
                                          QKeyCombination(Qt::ControlModifier, Qt::Key_T));
    InsereAcertoReal1 = PopupMenu1->addItem("InsereAcertoReal1", "&Insere Acerto Real", QKeyCombination(Qt::ControlModifier, Qt::Key_R));
    Recalcular1 = PopupMenu1->addItem("Recalcular1", "&Recalcular Acerto Sobre a Pauta", QKeyCombination(Qt::ControlModifier, Qt::Key_F));
    VisualizaAliquota1 = PopupMenu1->addItem("VisualizaAliquota1", "Visualiza Alíquota Funrural",
                                             QKeyCombination(Qt::ControlModifier, Qt::Key_A));
    Utilizar221 = PopupMenu1->addItem("Utilizar221", "&Utilizar 2.2 para Alíquota Funrural",
                                      QKeyCombination(Qt::ControlModifier, Qt::Key_U));
    Sair1 = PopupMenu1->addItem("Sair1", "&Sair", QKeyCombination(Qt::Key_Escape));
    SpeedButton3->onClick = [this](QObject*) { SpeedButton3Click(); };
    SpeedButton5->onClick = [this](QObject*) { SpeedButton5Click(); };
    SpeedButton2->onClick = [this](QObject*) { SpeedButton2Click(); };
    SpeedButton4->onClick = [this](QObject*) { SpeedButton4Click(); };
    // The menu runs the command whatever the state of its button.
    VisualizaTodos1->onClick = [this](QObject*) { SpeedButton3Click(); };
    InsereAcertoReal1->onClick = [this](QObject*) { SpeedButton5Click(); };
    Recalcular1->onClick = [this](QObject*) { SpeedButton2Click(); };
    VisualizaAliquota1->onClick = [this](QObject*) { SpeedButton4Click(); };
    B_Sair->onClick = [this](QObject*) { close(); };
    Sair1->onClick = [this](QObject*) { close(); };
    onShow = [this](ui::Form&) { FormShow(); };
    finishCreate();
}

void TF_FaturamentoEntradaAtalhos::FormShow() {
    if (!F_FaturamentoEntrada) return;
    const db::ResultSet rs = db::defaultDatabase()->connection().select(
        "SELECT DESCRICAO_FUNRURAL, NVL(UTILIZA_ALIQUOTA_DESCONTO, 0) FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E",
        {{"E", F_FaturamentoEntrada->ordemCampo("Empresa")}});
    const QString descricao = rs.rows.isEmpty() ? QString() : rs.rows[0].value(0).toString();
    CheckBox1->setText("&Utilizar 2.3 para a Alíquota " + descricao);
    SpeedButton4->setText("Visualiza &Alíquota " + descricao);
    if (F_FaturamentoDetalhe && !rs.rows.isEmpty() && rs.rows[0].value(1).toInt() == 1)
        CheckBox1->setChecked(F_FaturamentoEntrada->ordemCampo("Funrural").toInt() != 1);
}

void TF_FaturamentoEntradaAtalhos::SpeedButton3Click() {
    if (!F_FaturamentoEntrada) return;
    F_FaturamentoEntrada->CheckBox1->setChecked(!F_FaturamentoEntrada->CheckBox1->isChecked());
    F_FaturamentoEntrada->F_FaturamentoPesquisa->SpeedButton1->click();
}

void TF_FaturamentoEntradaAtalhos::SpeedButton5Click() {
    if (AbreAcertoReal) AbreAcertoReal(*this);
}

void TF_FaturamentoEntradaAtalhos::SpeedButton2Click() {
    // The lot comes from the settlement detail window, which exists only with an open settlement document.
    if (!F_FaturamentoDetalhe || !F_FaturamentoDetalhe->F_ItemFaturamentoDetalhe()) return;
    if (AbreRecalculo) AbreRecalculo(*this, F_FaturamentoDetalhe->F_ItemFaturamentoDetalhe()->LoteAbatidoAtual());
}

void TF_FaturamentoEntradaAtalhos::SpeedButton4Click() {
    // Without an open settlement document there is no settlement whose rate could be shown.
    if (!F_FaturamentoDetalhe || !F_FaturamentoDetalhe->Q_Acerto->active() || F_FaturamentoDetalhe->Q_Acerto->isEmpty()) return;
    const QString descricao = SpeedButton4->text().mid(QString("Visualiza &Alíquota ").size());
    ui::showMessage("Alíquota " + descricao + ": " + F_FaturamentoDetalhe->Q_Acerto->fieldByName("ALIQUOTA_FUNRURAL").asString(),
                    ui::MessageKind::Information);
}
