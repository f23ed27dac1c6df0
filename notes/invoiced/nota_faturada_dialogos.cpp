#include "notes/invoiced/nota_faturada_dialogos.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "notes/invoiced/faturamento.h"
#include "notes/invoiced/nota_faturada.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

namespace {
db::Query& notas() { return *F_Nota_Faturada->Q_Nota_Fiscal; }
QVariant campo(const char* nome) { return notas().fieldByName(nome).value(); }
}  // namespace

// --- Cancellation --------------------------------------------------------------------------------------

TF_Nota_Fiscal_Cancela::TF_Nota_Fiscal_Cancela(QWidget* owner) : TFilter(owner, "F_Nota_Fiscal_Cancela") {
    setCaption("Cancelamento de Nota Fiscal de Saída");
    Edit1 = ui::labelled(ui::addRow(Corpo), "Motivo do Cancelamento", new ui::Edit(this, "Edit1"), 1);
    Edit1->setMaxLength(40);
    CheckBox1 = new ui::CheckBox(this, "CheckBox1", "Gerar uma nova nota para re-impressão");
    Corpo->addWidget(CheckBox1);
    Q_Nota = new db::Query();
    Q_Nota->setSql("SELECT /*PRG# 4497*/ SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA\n"
                   " WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido AND NVL(SITUACAO, 'G') <> 'C'");
    onShow = [this](ui::Form&) { FormShow(); };
    onClose = [this](ui::Form&, ui::CloseAction&) { FormClose(); };
    finishCreate();
}

TF_Nota_Fiscal_Cancela::~TF_Nota_Fiscal_Cancela() {
    runDestroy();
    delete Q_Nota;
}

void TF_Nota_Fiscal_Cancela::FormShow() {
    const QString metodo = ValorConfiguracao("calculo_faturamento").toString();
    CheckBox1->setEnabled(F_Nota_Faturada->situacaoLetra() == "I" && metodo != "METODO_B" && metodo != "METODO_H");
}

void TF_Nota_Fiscal_Cancela::B_OKClick() {
    // The note is taken before the dialog closes: closing reopens the browser's list.
    const QVariant nota = campo("SEQUENCIAL_NOTA_SAIDA");
    const QVariant pedido = campo("SEQUENCIAL_PEDIDO");
    const QString ramo = RamoAtividadeEmpresa(campo("CODIGO_EMPRESA").toDouble());
    const bool distribuicao = F_Nota_Faturada->cargaDistribuicao();
    TFilter::B_OKClick();
    if (ui::ask("Confirma o cancelamento da Nota de Saida!", ui::Buttons::YesNo, ui::mrNone, {},
                ui::MessageKind::Information) != ui::mrYes)
        return;
    db::Database* base = notas().database();
    db::Connection& c = base->connection();
    const QString metodo = ValorConfiguracao("calculo_faturamento").toString();
    const bool reimprimir = CheckBox1->isChecked() && CheckBox1->isEnabled();
    const bool pacote = ramo == "FRIG" || ramo == "SOAP" || ramo == "AGRI" || metodo == "METODO_B";
    if (!base->inTransaction()) base->startTransaction();
    try {
        c.execute("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_LIVROS_FISCAIS = :MOTIVO WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                  {{"MOTIVO", Edit1->text()}, {"N", nota}});
        if (pacote) {
            db::Query bloco(base);
            bloco.setSql("BEGIN\n  KORVA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(SEQUENCIAL_PEDIDO => :SEQUENCIAL_PEDIDO,\n"
                         "    SEQUENCIAL_NOTA_SAIDA => :SEQUENCIAL_NOTA_SAIDA, REIMPRIMIR_NOTA => :REIMPRIMIR_NOTA);\nEND;");
            bloco.paramByName("SEQUENCIAL_PEDIDO").setValue(pedido);
            bloco.paramByName("SEQUENCIAL_NOTA_SAIDA").setValue(nota);
            bloco.paramByName("REIMPRIMIR_NOTA").setValue(reimprimir ? 1 : 0);
            bloco.execSQL();
            if (!reimprimir && distribuicao)
                c.execute("UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL\n"
                          " WHERE DISTRIBUIDO = 1 AND ID_ITEM_SAIDA_PRODUTO IN (SELECT I.ID_ITEM_SAIDA_PRODUTO\n"
                          "       FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :N)",
                          {{"N", nota}});
        }
        bool cancelaPedido = true;
        if (distribuicao || pacote) {
            Q_Nota->close();
            Q_Nota->paramByName("sequencial_pedido").setValue(pedido);
            Q_Nota->open();
            cancelaPedido = Q_Nota->isEmpty();
        }
        if (cancelaPedido)
            c.execute("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'C', REIMPRIMIR_NOTA = :R WHERE SEQUENCIAL_PEDIDO = :P",
                      {{"R", reimprimir ? 1 : 0}, {"P", pedido}});
        if (base->inTransaction()) base->commit();
    } catch (...) {
        if (base->inTransaction()) base->rollback();
        throw;
    }
    ui::showMessage("Cancelamento Concluído!", ui::MessageKind::Information);
}

void TF_Nota_Fiscal_Cancela::FormClose() {
    notas().close();
    notas().open();
}

// --- First form number -----------------------------------------------------------------------------

TF_Numero_Nota::TF_Numero_Nota(QWidget* owner) : TFilter(owner, "F_Numero_Nota") {
    setCaption("Formulário Inicial");
    Edit1 = ui::labelled(ui::addRow(Corpo), "Número do formulário Inicial:", new ui::NumericEdit(this, "Edit1"));
    Edit1->setDisplayFormat("0");
    onShow = [this](ui::Form&) { FormShow(); };
    finishCreate();
}

void TF_Numero_Nota::FormShow() {
    Edit1->setValue(F_Nota_Faturada->v_numero_aux);
    ok = false;
}

void TF_Numero_Nota::B_OKClick() {
    F_Nota_Faturada->v_aux = Edit1->text();
    ok = true;
    TFilter::B_OKClick();
}

void TF_Numero_Nota::B_CancelaClick() {
    F_Nota_Faturada->v_aux = Edit1->text();
    ok = false;
    TFilter::B_CancelaClick();
}

// --- Value confirmation ----------------------------------------------------------------------------

TF_Faturamento_Mensagem::TF_Faturamento_Mensagem(QWidget* owner) : ui::Form(owner, "F_Faturamento_Mensagem") {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* col = new QVBoxLayout(this);
    Label1 = new ui::Label(this, "Label1");
    Label1->setWordWrap(true);
    Label2 = new ui::Label(this, "Label2");
    for (ui::Label* l : {Label1, Label2}) {
        l->setAlignment(Qt::AlignCenter);
        col->addWidget(l);
    }
    auto* linha = ui::addRow(col);
    B_Sim = new ui::Button(this, "B_Sim", "&Sim");
    B_Nao = new ui::Button(this, "B_Nao", "&Não");
    linha->addWidget(B_Sim);
    linha->addWidget(B_Nao);
    B_Sim->onClick = [this](QObject*) {
        confirma = true;
        closeForm();
    };
    B_Nao->onClick = [this](QObject*) {
        confirma = false;
        closeForm();
    };
    keyPreview = true;
    onKeyPress = [this](ui::Form&, QChar& key) {
        if (key == '\r' && B_Sim->isHidden()) {
            key = QChar();
            confirma = false;
            closeForm();
        }
    };
    finishCreate();
}

// --- Body observation ------------------------------------------------------------------------------

TF_AtualizaObservacaoNota::TF_AtualizaObservacaoNota(QWidget* owner) : TFilter(owner, "F_AtualizaObservacaoNota") {
    setCaption("Atualizar Observação das Notas ");
    RadioGroup1 = new ui::RadioGroup(this, "RadioGroup1", "Opção");
    RadioGroup1->setItems({"Sobrepor", "Acrescentar"});
    RadioGroup1->setItemIndex(0);
    Corpo->addWidget(RadioGroup1);
    auto* grupo = new ui::GroupBox(this, "GroupBox1", "Observação Corpo");
    auto* gl = new QVBoxLayout(grupo);
    Memo1 = new ui::Memo(grupo, "Memo1");
    gl->addWidget(Memo1);
    Corpo->addWidget(grupo, 1);
    onShow = [this](ui::Form&) { FormShow(); };
    finishCreate();
}

void TF_AtualizaObservacaoNota::FormShow() {
    const QString atual = campo("OBSERVACOES_CORPO").toString();
    if (!atual.isEmpty()) Memo1->setText(atual);
}

void TF_AtualizaObservacaoNota::B_OKClick() {
    db::Connection& c = notas().database()->connection();
    // One save for all the selected notes: a refusal on one leaves every note as it was, so that pressing
    // again does not append the text twice to the notes written before it.
    db::WholeSave save(*notas().database());
    for (db::Bookmark b : F_Nota_Faturada->DBGrid1->selectedRows()) {
        notas().gotoBookmark(b);
        const QString nova = RadioGroup1->itemIndex() == 0 ? Memo1->text()
                                                           : campo("OBSERVACOES_CORPO").toString() + " " + Memo1->text();
        if (campo("SITUACAO").toString() == "G")
            c.execute("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :OBS WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                      {{"OBS", nova}, {"N", campo("SEQUENCIAL_NOTA_SAIDA")}});
    }
    save.commit();
    TFilter::B_OKClick();
}

// --- Volumes ---------------------------------------------------------------------------------------

TF_Nota_Faturada_Volumes::TF_Nota_Faturada_Volumes(TF_Nota_Faturada* browser)
    : TF_DetailGrid2(browser, "F_Nota_Faturada_Volumes") {
    setCaption("Alterar Volumes Nota Fiscal Saída");
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(browser->DS_Nota_Fiscal);
    DBGrid1->addColumn("NUMERO_PEDIDO", "No. Pedido", 70);
    DBGrid1->addColumn("NOTA_SAIDA", "No. Nota", 70);
    DBGrid1->addColumn("RAZAO_SOCIAL", "Razão Social Cliente", 250);
    DBGrid1->addColumn("QUANTIDADE_VOLUMES", "Volume", 70);
    for (int c = 0; c < 3; ++c) DBGrid1->setColumnReadOnly(c, true);
    Corpo->addWidget(DBGrid1, 1);
    B_Novo->setVisible(false);
    FirstTabField = DBGrid1;
    // Wide enough for every column, the volume typed into last among them, with room for the grid's frame and
    // its scroll bar.
    int largura = 0;
    for (int c = 0; c < DBGrid1->columnCount(); ++c) largura += DBGrid1->columnWidth(c);
    resize(largura + 80, qMax(height(), 320));
    finishCreate();
}

void TF_Nota_Faturada_Volumes::FormShow() {
    B_Novo->setVisible(false);
    TF_DetailGrid2::FormShow();
}

// --- Freight bills ---------------------------------------------------------------------------------

std::function<void()> AbreGerarFrete;
std::function<void(QWidget* dono)> AbreOpcoesCTRC;
