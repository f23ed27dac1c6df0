#include "notes/invoiced/faturamento.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "notes/invoiced/layout_nota_fiscal.h"
#include "notes/invoiced/nota_faturada.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/window_registry.h"

TF_Faturamento* F_Faturamento = nullptr;
bool ExcluiNotaAposDistribuicao = false;

TF_Faturamento::TF_Faturamento(QWidget* owner) : TF_EntryGrid5(owner, "F_Faturamento") {
    F_Faturamento = this;
    setCaption("Faturamento de Saída");
    for (ui::SpeedButton* b : {B_Novo, B_Altera, B_Exclui}) b->setVisible(false);
    Q_Romaneio = MainTable;
    // The loads with invoiced notes, newest first; MARCHANT counts the orders whose representative earns by
    // a commission of composition "R".
    MainTable->setSql(
        "SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA, R.DATA_ROMANEIO, R.PLACA_VEICULO, NVL(R.DISTRIBUIR, 'N') DISTRIBUIR,\n"
        "       NVL(R.TRAVA_ADICIONA_NOTA, 0) TRAVA_ADICIONA_NOTA, E.RAZAO_SOCIAL,\n"
        "       (SELECT COUNT(*) FROM KORVA_VEN.PEDIDO P, KORVA_FIN.REPRESENTANTE RP, KORVA_FIN.TIPO_COMISSAO TC\n"
        "         WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        "           AND TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO AND TC.COMPOSICAO = 'R') MARCHANT,\n"
        "       (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
        "           AND N.SEQUENCIAL_NOTA_SAIDA > 0 AND NVL(N.ORIGEM, 'F') <> 'M') NOTAS\n"
        "  FROM KORVA_VEN.ROMANEIO R, KORVA_FIS.EMPRESA E\n"
        " WHERE E.CODIGO_EMPRESA = R.CODIGO_EMPRESA AND R.SEQUENCIAL_ROMANEIO > 0\n"
        "   AND EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
        "               AND N.SEQUENCIAL_NOTA_SAIDA > 0 AND NVL(N.ORIGEM, 'F') <> 'M')\n"
        " ORDER BY R.SEQUENCIAL_ROMANEIO DESC");
    Q_Empresa = new db::Query();
    Q_Empresa->setSql("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA");
    MainTable->afterScroll = [this](db::Query&) { AtualizaEmpresa(); };
    MainTable->afterOpen = [this](db::Query&) { AtualizaEmpresa(); };
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_MainTable);
    DBGrid1->addColumn("SEQUENCIAL_ROMANEIO", "Romaneio", 70);
    DBGrid1->addColumn("DATA_ROMANEIO", "Data", 80);
    DBGrid1->addColumn("RAZAO_SOCIAL", "Empresa", 220);
    DBGrid1->addColumn("PLACA_VEICULO", "Placa", 70);
    DBGrid1->addColumn("NOTAS", "Notas", 50);
    DBGrid1->setReadOnly(true);
    DBGrid1->onDblClick = [this](QObject*) { B_NotasFaturadasClick(); };
    Corpo->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    B_NotasFaturadas = CriaBotaoBarra(ToolBar1, qobject_cast<QHBoxLayout*>(ToolBar1->layout()), "B_NotasFaturadas",
                                      "Notas &Faturadas", "Notas faturadas do romaneio");
    B_NotasFaturadas->onClick = [this](QObject*) { B_NotasFaturadasClick(); };
    // The button's caption whole, and every column of the loads in view.
    AlargaAoTexto(B_NotasFaturadas);
    resize(560, 420);
    finishCreate();
}

TF_Faturamento::~TF_Faturamento() {
    runDestroy();
    delete notas_;
    if (F_Faturamento == this) F_Faturamento = nullptr;
    delete DBGrid1;
    delete Q_Empresa;
}

void TF_Faturamento::FormShow() { TF_EntryGrid5::FormShow(); }

void TF_Faturamento::AtualizaEmpresa() {
    Q_Empresa->close();
    Q_Empresa->paramByName("EMPRESA").setValue(MainTable->isEmpty() ? QVariant() : MainTable->fieldByName("CODIGO_EMPRESA").value());
    Q_Empresa->open();
    TravaAdicionaNota = MainTable->isEmpty() ? 0 : quint8(MainTable->fieldByName("TRAVA_ADICIONA_NOTA").asInteger());
}

void TF_Faturamento::B_NotasFaturadasClick() {
    if (MainTable->isEmpty()) return;
    if (!notas_) notas_ = new TF_Nota_Faturada(this);
    notas_->showModal();
    MainTable->refresh();
}

void RegistraJanelasNotasFaturadas(bool comFaturamento) {
    if (comFaturamento) ui::registerWindow("F_Faturamento", [] { return new TF_Faturamento(); });
    ui::registerWindow("F_LayoutNotaFiscal", [] { return new TF_LayoutNotaFiscal(); });
}
