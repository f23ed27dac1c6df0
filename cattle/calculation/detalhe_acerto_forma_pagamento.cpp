#include "cattle/calculation/detalhe_acerto_forma_pagamento.h"

#include "cattle/calculation/calculo_acerto.h"
#include "cattle/calculation/forma_pagamento_acerto.h"
#include "cattle/calculation/item_faturamento_detalhe.h"
#include "cattle/settlement/faturamento_entrada.h"
#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

}  // namespace

TF_DetalheAcertoFormaPagamento::TF_DetalheAcertoFormaPagamento(TF_ItemFaturamentoDetalhe* janela)
    : TCF_DetalheAcertoFormaPagamento(janela, "F_DetalheAcertoFormaPagamento", janela->DS_FormaPagamento, true),
      janela_(janela) {
    setCaption("Detalhes da Forma de Pagamento");
    DBEdit1->onExit = [this](QObject*) { DBEdit1Exit(); };
    DBEdit3->onEnter = [this](QObject*) { DBEdit3Enter(); };
    DBEdit3->onExit = [this](QObject*) { DBEdit3Exit(); };
    // The value is typed as a plain number and shown with its thousands once left.
    DBEdit4->onEnter = [this](QObject*) { linha().fieldByName("VALOR").setDisplayFormat(QString()); };
    DBEdit4->onExit = [this](QObject*) { linha().fieldByName("VALOR").setDisplayFormat("##,###,##0.00"); };
    finishCreate();
}

TF_DetalheAcertoFormaPagamento::~TF_DetalheAcertoFormaPagamento() {
    if (janela_ && janela_->F_DetalheAcertoFormaPagamento == this) janela_->F_DetalheAcertoFormaPagamento = nullptr;
}

void TF_DetalheAcertoFormaPagamento::FormShow() {
    TCF_DetalheAcertoFormaPagamento::FormShow();
    db::Query& l = linha();
    valor_anterior = l.fieldByName("VALOR").asFloat();
    porcentagem_anterior = l.fieldByName("PERCENTAGEM").asFloat();
    Old_Porcentagem = l.fieldByName("PERCENTAGEM").asString();
    New_Porcentagem = Old_Porcentagem;
}

// The due date counts the form's days from the slaughter date or the settlement's date (moved to a business day
// under the purchase cash); the commitment follows the form's days or the transfer purchase.
void TF_DetalheAcertoFormaPagamento::DBEdit1Exit() {
    db::Query& l = linha();
    const QVariant forma = l.fieldByName("CODIGO_FORMA_PAGAMENTO").value();
    if (forma.isNull() || forma.toString().trimmed().isEmpty()) return;
    db::Connection& c = conexao();
    l.fieldByName("Forma Pagamento")
        .setValue(BuscaValor("KORVA_MAT.FORMA_PAGAMENTO", "DESCRICAO", "CODIGO_FORMA_PAGAMENTO", "", forma));
    const double empresa = janela_->documento().empresaAtual();
    const bool existe = !BuscaValor("KORVA_MAT.FORMA_PAGAMENTO", "CODIGO_FORMA_PAGAMENTO", "CODIGO_FORMA_PAGAMENTO", "", forma).isNull();
    const bool manual = forma.toInt() == 99;
    if (existe && !manual) {
        const QDate abate = F_FaturamentoEntrada ? F_FaturamentoEntrada->ordemCampo("Data Abate").toDate() : QDate();
        const QDate dataAcerto = janela_->acerto().fieldByName("DATA").asDateTime().date();
        l.fieldByName("DATA").setValue(
            calculo::vencimento(c, empresa, forma.toDouble(), abate, dataAcerto, l.fieldByName("DATA").asDateTime().date()));
        DBLookupComboBox1->setFocus();
    }
    MovrenDBDateTimeEdit1->setReadOnly(existe && !manual);
    MovrenDBDateTimeEdit1->setEnabled(!existe || manual);
    const bool transferencia = F_FaturamentoEntrada && F_FaturamentoEntrada->ordemCampo("compra_transferencia").toInt() != 0;
    const QVariant empenho = calculo::empenhoPadrao(c, empresa, forma.toDouble(), transferencia);
    l.fieldByName("CODIGO_EMPENHO").setValue(empenho);
    l.fieldByName("Empenho").setValue(BuscaValor("KORVA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "", empenho));
}

void TF_DetalheAcertoFormaPagamento::DBEdit3Enter() { Old_Porcentagem = linha().fieldByName("PERCENTAGEM").asString(); }

void TF_DetalheAcertoFormaPagamento::DBEdit3Exit() {
    db::Query& l = linha();
    New_Porcentagem = l.fieldByName("PERCENTAGEM").asString();
    // The settlement window's own balance: a credit that creates a complement note is not paid in the lines.
    VvalorOcorrencia = janela_->documento().ValorOcorrencia(l.fieldByName("ID_ACERTO").asFloat());
    db::Query& s = janela_->acerto();
    double base = s.fieldByName("VALOR_LIQUIDO").asFloat();
    if (s.fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() == 1 && janela_->Q_AcertoNotaFiscal->active() &&
        !janela_->Q_AcertoNotaFiscal->isEmpty())
        base = janela_->Q_AcertoNotaFiscal->fieldByName("VALOR").asFloat();
    // A typed value stays while the percentage is unchanged.
    if (!l.fieldByName("VALOR").isNull() && l.fieldByName("VALOR").asFloat() != 0 && New_Porcentagem == Old_Porcentagem) return;
    l.fieldByName("VALOR").setAsFloat(
        calculo::valorDaPorcentagem(l.fieldByName("PERCENTAGEM").asFloat(), base, VvalorOcorrencia));
}
