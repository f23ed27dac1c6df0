#include "notes/outgoing/notas_fiscais_gado_itens_detalhe.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "notes/incoming/notas_entrada_item_base.h"
#include "notes/outgoing/campos_item_saida.h"
#include "notes/outgoing/natureza_item_saida.h"
#include "notes/outgoing/painel_tributos_item.h"
#include "notes/standalone/pesquisas_item.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"

TF_NotasFiscaisGadoItensDetalhe::TF_NotasFiscaisGadoItensDetalhe(QWidget* owner, db::DataSource* itens,
                                                                 IDetalheItensSaida& detalhe)
    : TF_DetailGrid5(owner, "F_NotasFiscaisGadoItensDetalhe"), itens_(itens), detalhe_(detalhe) {
    setCaption("Detalhes Item");
    B_Novo->setVisible(false);
    auto campo = [this](QBoxLayout* l, const char* nome, const QString& rotulo, const char* coluna) {
        return campoItem(l, this, itens_, nome, rotulo, coluna);
    };
    auto texto = [this](QBoxLayout* l, const char* nome, const char* coluna) {
        return textoItem(l, this, itens_, nome, coluna);
    };
    auto botao = [this](QBoxLayout* l, const char* nome) { return botaoItem(l, this, nome); };
    // A lookup: focus the edit, write the chosen code and run the edit's exit; F3 in the edit presses it.
    auto pesquisa = [this](ui::SpeedButton* b, ui::DBEdit* e, const char* coluna, QString sql,
                           int resultado, bool porPalavra) {
        b->onClick = [this, e, coluna, sql, resultado, porPalavra](QObject*) {
            if (e->isEnabled() && e->isVisible()) e->setFocus();
            const QVariant v = PesquisaGlobal5Parametros(this, sql, resultado, porPalavra, {});
            if (v.isNull()) return;
            if (!emEdicao()) item().edit();
            item().fieldByName(coluna).setValue(v);
            if (e->onExit) e->onExit(e);
        };
        teclaF3(e, b);
    };
    QHBoxLayout* l = ui::addRow(Corpo);
    l->addWidget(new QLabel("Nota Entrada"));
    DBTextNotaEntrada = texto(l, "DBTextNotaEntrada", "NOTA_ENTRADA");
    l = ui::addRow(Corpo);
    DBEditDescricao = campo(l, "DBEditDescricao", QString::fromUtf8("Descrição"), "DESCRICAO");
    l = ui::addRow(Corpo);
    DBEditUnidade = campo(l, "DBEditUnidade", "Unidade Medida", "CODIGO_UNIDADE_MEDIDA");
    b_unidade = botao(l, "b_unidade");
    DBTextUnidade = texto(l, "DBTextUnidade", "UNIDADE_MEDIDA");
    l = ui::addRow(Corpo);
    DBEditQuantidade = campo(l, "DBEditQuantidade", "Quantidade", "QUANTIDADE");
    DBEditValorUnitario =
        campo(l, "DBEditValorUnitario", QString::fromUtf8("Valor Unitário"), "VALOR_UNITARIO");
    l->addWidget(new QLabel("Valor Total"));
    DBTextTotal = texto(l, "DBTextTotal", "VALOR_TOTAL");
    l = ui::addRow(Corpo);
    DBEditSituacaoIcms = campo(l, "DBEditSituacaoIcms", QString::fromUtf8("Situação Tributária ICMS"),
                               "SITUACAO_TRIBUTARIA_ICMS");
    b_situacao_icms = botao(l, "b_situacao_icms");
    DBTextSituacaoIcms = texto(l, "DBTextSituacaoIcms", "DESCRICAO_SITUACAO_ICMS");
    l = ui::addRow(Corpo);
    DBEditSituacaoIpi = campo(l, "DBEditSituacaoIpi", QString::fromUtf8("Situação Tributária IPI"),
                              "SITUACAO_TRIBUTARIA_IPI");
    b_situacao_ipi = botao(l, "b_situacao_ipi");
    DBTextSituacaoIpi = texto(l, "DBTextSituacaoIpi", "DESCRICAO_SITUACAO_IPI");
    l = ui::addRow(Corpo);
    DBEditNatureza =
        campo(l, "DBEditNatureza", QString::fromUtf8("Código Natureza Operação"), "CODIGO_NATUREZA_OPERACAO");
    b_natureza = botao(l, "b_natureza");
    DBTextNatureza = texto(l, "DBTextNatureza", "DESCRICAO_NATUREZA_OPERACAO");

    pesquisa(b_unidade, DBEditUnidade, "CODIGO_UNIDADE_MEDIDA",
             QString::fromUtf8("SELECT DESCRICAO AS \"Descrição\", CODIGO_UNIDADE_MEDIDA AS \"Código\" FROM "
                               "korva_mat.unidade_medida"),
             2, false);
    pesquisa(b_situacao_icms, DBEditSituacaoIcms, "SITUACAO_TRIBUTARIA_ICMS",
             QString::fromUtf8(
                 "SELECT DESCRICAO AS \"Descrição\", CODIGO_SITUACAO_TRIBUTARIA AS \"Situação Tributária\"\n"
                 "  FROM KORVA_FIS.Situacao_Tributaria"),
             2, true);
    pesquisa(b_situacao_ipi, DBEditSituacaoIpi, "SITUACAO_TRIBUTARIA_IPI",
             QString::fromUtf8(
                 "SELECT DESCRICAO AS \"Descrição\", CODIGO_SITUACAO_IPI AS \"Código Situação Tributária\"\n"
                 "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI ORDER BY CODIGO_SITUACAO_IPI"),
             2, true);
    DBEditUnidade->onExit = [this](QObject*) {
        item()
            .fieldByName("UNIDADE_MEDIDA")
            .setValue(BuscaValor("Korva_Mat.Unidade_Medida", "descricao", "codigo_unidade_medida", "",
                                 item().fieldByName("CODIGO_UNIDADE_MEDIDA").value()));
    };
    DBEditSituacaoIcms->onExit = [this](QObject*) {
        if (!emEdicao()) return;
        item()
            .fieldByName("DESCRICAO_SITUACAO_ICMS")
            .setValue(BuscaValor("KORVA_FIS.Situacao_Tributaria", "Descricao", "CODIGO_SITUACAO_TRIBUTARIA",
                                 "", item().fieldByName("SITUACAO_TRIBUTARIA_ICMS").value()));
    };
    DBEditSituacaoIpi->onExit = [this](QObject*) {
        if (!emEdicao()) return;
        item()
            .fieldByName("DESCRICAO_SITUACAO_IPI")
            .setValue(BuscaValor("KORVA_FIS.Situacao_Tributaria_IPI", "Descricao", "CODIGO_SITUACAO_IPI", "",
                                 item().fieldByName("SITUACAO_TRIBUTARIA_IPI").value()));
    };
    DBEditQuantidade->onExit = [this](QObject*) { totalExit(); };
    DBEditValorUnitario->onExit = [this](QObject*) { totalExit(); };
    b_natureza->onClick = [this](QObject*) { b_naturezaClick(); };
    DBEditNatureza->onExit = [this](QObject*) { DBEditNaturezaExit(); };
    teclaF3(DBEditNatureza, b_natureza);
    FirstTabField = DBEditDescricao;
    finishCreate();
}

db::Query& TF_NotasFiscaisGadoItensDetalhe::item() const { return *itens_->dataSet(); }

bool TF_NotasFiscaisGadoItensDetalhe::emEdicao() const {
    const db::DataSetState e = item().state();
    return e == db::DataSetState::Edit || e == db::DataSetState::Insert;
}

void TF_NotasFiscaisGadoItensDetalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    const bool pode = detalhe_.Usuario_Autorizado_Alterar_Notas();
    for (ui::DBEdit* e : {DBEditQuantidade, DBEditValorUnitario}) {
        e->setEnabled(pode);
        e->setReadOnly(!pode);
        e->setColor(ui::stringToColor(pode ? "clWindow" : "clMenu"));
    }
}

void TF_NotasFiscaisGadoItensDetalhe::totalExit() {
    if (!emEdicao()) return;
    item()
        .fieldByName("VALOR_TOTAL")
        .setValue(item().fieldByName("QUANTIDADE").asFloat() *
                  item().fieldByName("VALOR_UNITARIO").asFloat());
}

void TF_NotasFiscaisGadoItensDetalhe::b_naturezaClick() {
    if (DBEditNatureza->isEnabled() && DBEditNatureza->isVisible()) DBEditNatureza->setFocus();
    const QVariant v =
        pesquisaNaturezaSaida(detalhe_, detalhe_.notaSaida().fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat(), 1, true);
    if (v.isNull()) return;
    if (!emEdicao()) item().edit();
    item().fieldByName("CODIGO_NATUREZA_OPERACAO").setValue(v);
    DBEditNaturezaExit();
}

void TF_NotasFiscaisGadoItensDetalhe::DBEditNaturezaExit() {
    if (!emEdicao() || DBEditNatureza->text().trimmed().isEmpty()) return;
    const NaturezaSaida n =
        validaNaturezaSaida(detalhe_, DBEditNatureza, item().fieldByName("CODIGO_NATUREZA_OPERACAO").value(),
                            detalhe_.notaSaida().fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat());
    item().fieldByName("DESCRICAO_NATUREZA_OPERACAO").setValue(n.nome);
}
