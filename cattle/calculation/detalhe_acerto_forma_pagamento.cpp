#include "cattle/calculation/detalhe_acerto_forma_pagamento.h"

#include "cattle/calculation/calculo_acerto.h"
#include "cattle/calculation/forma_pagamento_acerto.h"
#include "cattle/calculation/item_faturamento_detalhe.h"
#include "cattle/orders/consulta_janela.h"
#include "cattle/settlement/faturamento_entrada.h"
#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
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

bool vazio(const QVariant& v) { return v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty(); }

}  // namespace

TF_DetalheAcertoFormaPagamento::TF_DetalheAcertoFormaPagamento(TF_ItemFaturamentoDetalhe* janela)
    : TF_DetailGrid5(janela, "F_DetalheAcertoFormaPagamento"), janela_(janela) {
    setCaption("Detalhes da Forma de Pagamento");
    db::DataSource* ds = janela->DS_FormaPagamento;
    auto* forma = ui::addRow(Corpo);
    DBEdit1 = ui::labelled(forma, "Forma Pagamento", new ui::DBEdit(this, "DBEdit1"));
    DBEdit1->bind(ds, "CODIGO_FORMA_PAGAMENTO");
    SpeedButton12 = new ui::SpeedButton(this, "SpeedButton12", "...", "Pesquisa Forma Pagamento");
    forma->addWidget(SpeedButton12);
    DBText1 = new ui::DBText(this, "DBText1");
    DBText1->bind(ds, "Forma Pagamento");
    forma->addWidget(DBText1, 1);
    auto* datas = ui::addRow(Corpo);
    MovrenDBDateTimeEdit1 = ui::labelled(datas, "Vencimento", new ui::DBDateEdit(this, "MovrenDBDateTimeEdit1"));
    MovrenDBDateTimeEdit1->bind(ds, "DATA");
    Q_EspecieTitulo = consultaDaJanela(this, "Q_EspecieTitulo",
                                       "SELECT SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO FROM KORVA_FIN.ESPECIE_TITULO "
                                       "ORDER BY CODIGO_ESPECIE /*PRG# 3312*/");
    DS_EspecieTitulo = new db::DataSource(Q_EspecieTitulo);
    // The species box is not bound: the window copies the chosen species into the line when it posts it.
    DBLookupComboBox1 = ui::labelled(datas, "Espécie Título", new ui::DBLookupComboBox(this, "DBLookupComboBox1"));
    DBLookupComboBox1->setListSource(DS_EspecieTitulo, "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE");
    auto* valores = ui::addRow(Corpo);
    DBEdit3 = ui::labelled(valores, "Porcentagem", new ui::DBEdit(this, "DBEdit3"));
    DBEdit3->bind(ds, "PERCENTAGEM");
    valores->addWidget(new ui::Label(this, "Label_Porcento", "%"));
    DBEdit4 = ui::labelled(valores, "Valor", new ui::DBEdit(this, "DBEdit4"));
    DBEdit4->bind(ds, "VALOR");
    auto* empenho = ui::addRow(Corpo);
    lblEmpenho = new ui::Label(this, "lblEmpenho", "Empenho");
    empenho->addWidget(lblEmpenho);
    DBEdit2 = new ui::DBEdit(this, "DBEdit2");
    DBEdit2->bind(ds, "CODIGO_EMPENHO");
    empenho->addWidget(DBEdit2);
    SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", "...", "Pesquisa Empenho");
    empenho->addWidget(SpeedButton1);
    DBText2 = new ui::DBText(this, "DBText2");
    DBText2->bind(ds, "Empenho");
    empenho->addWidget(DBText2, 1);

    DBEdit1->onExit = [this](QObject*) { DBEdit1Exit(); };
    DBEdit3->onEnter = [this](QObject*) { DBEdit3Enter(); };
    DBEdit3->onExit = [this](QObject*) { DBEdit3Exit(); };
    DBEdit2->onExit = [this](QObject*) { DBEdit2Exit(); };
    SpeedButton12->onClick = [this](QObject*) { SpeedButton12Click(); };
    SpeedButton1->onClick = [this](QObject*) { SpeedButton1Click(); };
    for (ui::DBEdit* e : {DBEdit1, DBEdit2})
        e->onKeyDown = [this, e](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3) return;
            key = 0;
            (e == DBEdit1 ? SpeedButton12 : SpeedButton1)->click();
        };
    finishCreate();
}

TF_DetalheAcertoFormaPagamento::~TF_DetalheAcertoFormaPagamento() {
    if (janela_ && janela_->F_DetalheAcertoFormaPagamento == this) janela_->F_DetalheAcertoFormaPagamento = nullptr;
    runDestroy();
    delete DS_EspecieTitulo;
}

db::Query& TF_DetalheAcertoFormaPagamento::linha() const { return *janela_->Q_FormaPagamento; }

void TF_DetalheAcertoFormaPagamento::travaVencimento(bool trava) {
    MovrenDBDateTimeEdit1->setReadOnly(trava);
    MovrenDBDateTimeEdit1->setEnabled(!trava);
}

void TF_DetalheAcertoFormaPagamento::FormShow() {
    TF_DetailGrid5::FormShow();
    db::Query& l = linha();
    Q_EspecieTitulo->close();
    Q_EspecieTitulo->open();
    DBLookupComboBox1->reloadList();
    DBLookupComboBox1->setKeyValue(l.fieldByName("SEQUENCIAL_ESPECIE_TITULO").value());
    // The due date of an existing line is kept unless its form is the one typed by hand.
    if (l.state() == db::DataSetState::Edit) travaVencimento(l.fieldByName("CODIGO_FORMA_PAGAMENTO").asInteger() != 99);
    valor_anterior = l.fieldByName("VALOR").asFloat();
    porcentagem_anterior = l.fieldByName("PERCENTAGEM").asFloat();
    Old_Porcentagem = l.fieldByName("PERCENTAGEM").asString();
    New_Porcentagem = Old_Porcentagem;
    plano_contas_unificado = ValorConfiguracao("PLANO_CONTAS_UNIFICADO").toInt();
    lblEmpenho->setCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
}

void TF_DetalheAcertoFormaPagamento::SpeedButton12Click() {
    DBEdit1->setFocus();
    TF_PesquisaGlobal5 dlg;
    const QVariant v = dlg.Open("SELECT CODIGO_FORMA_PAGAMENTO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_MAT.FORMA_PAGAMENTO",
                                1, 2, 3, pgSingle);
    if (vazio(v)) return;
    linha().fieldByName("CODIGO_FORMA_PAGAMENTO").setValue(v);
    DBEdit1Exit();
}

void TF_DetalheAcertoFormaPagamento::DBEdit1Exit() {
    db::Query& l = linha();
    const QVariant forma = l.fieldByName("CODIGO_FORMA_PAGAMENTO").value();
    if (vazio(forma)) return;
    db::Connection& c = conexao();
    l.fieldByName("Forma Pagamento")
        .setValue(BuscaValor("KORVA_MAT.FORMA_PAGAMENTO", "DESCRICAO", "CODIGO_FORMA_PAGAMENTO", "", forma));
    const double empresa = F_FaturamentoEntrada ? F_FaturamentoEntrada->empresaAtual() : 0;
    if (forma.toInt() == 99) {
        travaVencimento(false);
    } else if (!BuscaValor("KORVA_MAT.FORMA_PAGAMENTO", "CODIGO_FORMA_PAGAMENTO", "CODIGO_FORMA_PAGAMENTO", "", forma).isNull()) {
        const QDate abate = F_FaturamentoEntrada ? F_FaturamentoEntrada->ordemCampo("Data Abate").toDate() : QDate();
        const QDate dataAcerto = janela_->acerto().fieldByName("DATA").asDateTime().date();
        l.fieldByName("DATA").setValue(
            calculo::vencimento(c, empresa, forma.toDouble(), abate, dataAcerto, l.fieldByName("DATA").asDateTime().date()));
        travaVencimento(true);
        DBLookupComboBox1->setFocus();
    }
    const bool transferencia = F_FaturamentoEntrada && F_FaturamentoEntrada->ordemCampo("compra_transferencia").toInt() != 0;
    const QVariant empenho = calculo::empenhoPadrao(c, empresa, forma.toDouble(), transferencia);
    l.fieldByName("CODIGO_EMPENHO").setValue(empenho);
    l.fieldByName("Empenho").setValue(BuscaValor("KORVA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "", empenho));
}

void TF_DetalheAcertoFormaPagamento::DBEdit3Enter() { Old_Porcentagem = linha().fieldByName("PERCENTAGEM").asString(); }

void TF_DetalheAcertoFormaPagamento::DBEdit3Exit() {
    db::Query& l = linha();
    New_Porcentagem = l.fieldByName("PERCENTAGEM").asString();
    VvalorOcorrencia = calculo::ValorOcorrencia(conexao(), l.fieldByName("ID_ACERTO").asFloat());
    db::Query& s = janela_->acerto();
    double base = s.fieldByName("VALOR_LIQUIDO").asFloat();
    if (s.fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() == 1 && janela_->Q_AcertoNotaFiscal->active() &&
        !janela_->Q_AcertoNotaFiscal->isEmpty())
        base = janela_->Q_AcertoNotaFiscal->fieldByName("VALOR").asFloat();
    // A typed value stays while the percentage is unchanged.
    const double valor = l.fieldByName("VALOR").asFloat();
    if (!l.fieldByName("VALOR").isNull() && valor != 0 && New_Porcentagem == Old_Porcentagem) return;
    l.fieldByName("VALOR").setAsFloat(
        calculo::valorDaPorcentagem(l.fieldByName("PERCENTAGEM").asFloat(), base, VvalorOcorrencia));
}

void TF_DetalheAcertoFormaPagamento::SpeedButton1Click() {
    DBEdit2->setFocus();
    // The group and company are numbers of the configuration, written into the lookup's text as numbers.
    const qint64 grupo = ValorConfiguracao("GRUPO_EMPENHO").toLongLong();
    QString sql = QString("SELECT * FROM (SELECT CODIGO_EMPENHO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_GER.EMPENHO "
                          "WHERE CODIGO_GRUPO_EMPENHO = %1 AND ATIVO = 1 AND TIPO_EMPENHO_FINANCEIRO = 1) X /*PRG# 3312*/")
                      .arg(grupo);
    if (plano_contas_unificado == 1) {
        const qint64 empresa = F_FaturamentoEntrada ? qint64(F_FaturamentoEntrada->empresaAtual()) : 0;
        sql = QString("SELECT X.* FROM (SELECT CODIGO_EMPENHO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_GER.EMPENHO "
                      "WHERE CODIGO_GRUPO_EMPENHO = %1 AND ATIVO = 1 AND TIPO_EMPENHO_FINANCEIRO = 1) X, "
                      "KORVA_FIS.CONTA_CONTABIL CC WHERE X.\"Código\" = CC.CONTA AND (CC.CODIGO_EMPRESA = %2 OR "
                      "CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = %2)) "
                      "AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 /*PRG# 3312*/")
                  .arg(grupo)
                  .arg(empresa);
    }
    TF_PesquisaGlobal5 dlg;
    const QVariant v = dlg.Open(sql, 1, 2, 3, pgSingle);
    if (vazio(v)) return;
    linha().fieldByName("CODIGO_EMPENHO").setValue(v);
    DBEdit2Exit();
}

void TF_DetalheAcertoFormaPagamento::DBEdit2Exit() {
    db::Query& l = linha();
    const QVariant empenho = l.fieldByName("CODIGO_EMPENHO").value();
    if (vazio(empenho)) return;
    l.fieldByName("Empenho").setValue(BuscaValor("KORVA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "", empenho));
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(ATIVO, 0), NVL(TIPO_EMPENHO_FINANCEIRO, 0) FROM KORVA_GER.EMPENHO WHERE CODIGO_EMPENHO = :C",
        {{"C", empenho.toString()}});
    if (rs.rows.isEmpty()) return;
    const char* recusa = rs.rows[0].value(0).toInt() == 0   ? "Empenho Desativado!!"
                         : rs.rows[0].value(1).toInt() == 0 ? "Empenho não ativado para Financeiro!!"
                                                            : nullptr;
    if (!recusa) return;
    ui::showMessage(QString::fromUtf8(recusa), ui::MessageKind::Warning);
    DBEdit2->setFocus();
    ui::silentAbort();
}
