// The asset tab of a stand-alone note item: the write-off type and its note, the location with its cost
// object and responsible, each chosen in the first lookup dialog or typed with its description filled.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/korva.h"
#include "framework/pesquisa_global.h"
#include "notes/standalone/nota_avulsa_detalhe.h"
#include "notes/standalone/nota_avulsa_detalhe_item.h"
#include "notes/standalone/pesquisas_item.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/layout.h"

void TF_Nota_Avulsa_Detalhe_Item::criaBaixaELocalizacao() {
    db::DataSource* ds = nota_->DS_Item_Servico;
    auto edit = [&](QBoxLayout* l, const QString& nome, const QString& rotulo, const QString& coluna, bool editavel = true) {
        auto* e = ui::labelled(l, rotulo, new ui::DBEdit(this, nome));
        e->bind(ds, coluna);
        e->setEnabled(editavel);
        return e;
    };
    auto botao = [&](QBoxLayout* l, ui::DBEdit* e, const QString& nome, std::function<void()> clique) {
        auto* b = new ui::SpeedButton(this, nome, "...");
        b->onClick = [clique](QObject*) { clique(); };
        l->addWidget(b);
        e->onKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3 || !b->isEnabled()) return;
            key = 0;
            b->click();
        };
        return b;
    };
    tsBaixa = pgcPatrimonio->addPage("tsBaixa", "Baixa");
    auto* baixa = new QVBoxLayout(tsBaixa);
    auto* b1 = ui::addRow(baixa);
    DBEditTipoBaixa = edit(b1, "DBEditTipoBaixa", "Tipo de Baixa", "ID_TIPO_BAIXA_BEM");
    b_TipoBaixa = botao(b1, DBEditTipoBaixa, "b_TipoBaixa", [this] { b_TipoBaixaClick(); });
    edit(b1, "DBEditDescTipoBaixa", "", "DESC_TIPO_BAIXA", false);
    DBEditTipoBaixa->onExit = [this](QObject*) { DBEditTipoBaixaExit(); };
    edit(ui::addRow(baixa), "DBEditObservacaoBaixa", "Observação", "OBSERVACAO_BAIXA_BEM");
    baixa->addStretch();

    tsLocalizacao = pgcPatrimonio->addPage("tsLocalizacao", "Localização");
    auto* local = new QVBoxLayout(tsLocalizacao);
    auto* l1 = ui::addRow(local);
    DBEditObjetoCustoBem = edit(l1, "DBEditObjetoCustoBem", "Objeto Custo", "CODIGO_OBJETO_CUSTO_BEM");
    b_ObjetoCustoBem = botao(l1, DBEditObjetoCustoBem, "b_ObjetoCustoBem", [this] { b_ObjetoCustoBemClick(); });
    edit(l1, "DBEditDescObjetoCustoBem", "", "DESC_OBJETO_CUSTO", false);
    DBEditObjetoCustoBem->onExit = [this](QObject*) { DBEditObjetoCustoBemExit(); };
    auto* l2 = ui::addRow(local);
    DBEditLocalBem = edit(l2, "DBEditLocalBem", "Local", "ID_LOCAL_BEM");
    b_LocalBem = botao(l2, DBEditLocalBem, "b_LocalBem", [this] { b_LocalBemClick(); });
    edit(l2, "DBEditDescLocal", "", "DESC_LOCAL", false);
    DBEditLocalBem->onExit = [this](QObject*) { DBEditLocalBemExit(); };
    auto* l3 = ui::addRow(local);
    DBEditResponsavelBem = edit(l3, "DBEditResponsavelBem", "Responsável", "RESPONSAVEL_BEM");
    b_ResponsavelBem = botao(l3, DBEditResponsavelBem, "b_ResponsavelBem", [this] { b_ResponsavelBemClick(); });
    edit(ui::addRow(local), "DBEditObservacaoLocal", "Observação", "OBSERVACAO_LOCAL_BEM");
    local->addStretch();
}

// Each lookup focuses its edit and writes the chosen value as text, then runs the edit's exit.
void TF_Nota_Avulsa_Detalhe_Item::b_TipoBaixaClick() {
    DBEditTipoBaixa->setFocus();
    const bool transferencia = operacao_controle_patrimonial == "T";
    const QVariant v = PesquisaGlobalParametros(
        QString("SELECT DESCRICAO \"Descrição\", ID_TIPO_BAIXA_BEM \"Código\" FROM KORVA_FIS.TIPO_BAIXA_BEM%1 ORDER BY DESCRICAO")
            .arg(transferencia ? " WHERE CLASSIFICACAO = 'T'" : ""),
        2, false);
    if (v.isNull() || !v.isValid()) return;
    if (!editando(ItemRow)) ItemRow->edit();
    set("ID_TIPO_BAIXA_BEM", v.toString());
    DBEditTipoBaixaExit();
}

void TF_Nota_Avulsa_Detalhe_Item::DBEditTipoBaixaExit() {
    if (!editando(ItemRow)) return;
    set("DESC_TIPO_BAIXA", BuscaValor("KORVA_FIS.TIPO_BAIXA_BEM", "DESCRICAO", "ID_TIPO_BAIXA_BEM",
                                      operacao_controle_patrimonial == "T" ? "CLASSIFICACAO = 'T'" : "",
                                      ItemRow->fieldByName("ID_TIPO_BAIXA_BEM").value()));
}

void TF_Nota_Avulsa_Detalhe_Item::b_ObjetoCustoBemClick() {
    DBEditObjetoCustoBem->setFocus();
    const QVariant v = PesquisaGlobalParametros(
        "SELECT DESCRICAO \"Objeto Custo\", CODIGO_OBJETO_CUSTO \"Código\" FROM KORVA_GER.OBJETO_CUSTO WHERE ATIVO = 1\n"
        " ORDER BY DESCRICAO",
        2, false);
    if (v.isNull() || !v.isValid()) return;
    if (!editando(ItemRow)) ItemRow->edit();
    set("CODIGO_OBJETO_CUSTO_BEM", v.toString());
    DBEditObjetoCustoBemExit();
}

void TF_Nota_Avulsa_Detalhe_Item::DBEditObjetoCustoBemExit() {
    if (!editando(ItemRow)) return;
    set("DESC_OBJETO_CUSTO", BuscaValor("KORVA_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", "ATIVO = 1",
                                        ItemRow->fieldByName("CODIGO_OBJETO_CUSTO_BEM").value()));
}

void TF_Nota_Avulsa_Detalhe_Item::b_LocalBemClick() {
    DBEditLocalBem->setFocus();
    const QVariant v = PesquisaGlobalParametros(
        "SELECT DESCRICAO \"Local\", ID_LOCAL \"Código\" FROM KORVA_FIS.LOCAL\n"
        " WHERE CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO_BEM OR CODIGO_OBJETO_CUSTO IS NULL ORDER BY DESCRICAO",
        2, false, {{"CODIGO_OBJETO_CUSTO_BEM", ItemRow->fieldByName("CODIGO_OBJETO_CUSTO_BEM").value()}});
    if (v.isNull() || !v.isValid()) return;
    if (!editando(ItemRow)) ItemRow->edit();
    set("ID_LOCAL_BEM", v.toString());
    DBEditLocalBemExit();
}

void TF_Nota_Avulsa_Detalhe_Item::DBEditLocalBemExit() {
    if (!editando(ItemRow)) return;
    set("DESC_LOCAL", BuscaValor("KORVA_FIS.LOCAL", "DESCRICAO", "ID_LOCAL", "", ItemRow->fieldByName("ID_LOCAL_BEM").value()));
}

void TF_Nota_Avulsa_Detalhe_Item::b_ResponsavelBemClick() {
    DBEditResponsavelBem->setFocus();
    const QVariant v = PesquisaGlobalParametros(
        "SELECT CODIGO_FUNCIONARIO \"Código\", NOME \"Nome\" FROM KORVA_RH.FUNCIONARIO ORDER BY NOME", 2, false);
    if (v.isNull() || !v.isValid()) return;
    if (!editando(ItemRow)) ItemRow->edit();
    set("RESPONSAVEL_BEM", v.toString());
}
