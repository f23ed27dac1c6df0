// The bank pages of the modality window: one page of PageControl1 per paying bank, each with its payment
// types, the payee and the sub-pages of the families of payment types, under the names the field rules,
// the page handlers and the reader use.
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "finance/modalities/detalhe_titulo_modalidade.h"
#include "finance/modalities/modalidade_construtor.h"
#include "finance/modalities/modalidade_tipos.h"
#include "finance/modalities/titulo_pagar_detalhe_modalidade.h"
#include "platform/db/data_source.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/layout.h"

using namespace modalidade;

void TF_Titulo_Pagar_Detalhe_Modalidade::criaPaginas() {
    criaPaginasPrimeiraGeracao();
    criaPaginasSegundaGeracao();
    criaPaginasCnab240();
    criaPaginasRegionais();
    cabeNaTela();
}

namespace {

// Height the office screen leaves a sub-page of a bank page (1366 x 768 less the tool bar, the bank row, the
// page's own header and the tab bars), and the width a page may take.
constexpr int kAlturaSubPagina = 280;
constexpr int kLarguraPagina = 1290;

int profundidade(QWidget* w) {
    int n = 0;
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<ui::TabSheet*>(p)) ++n;
    return n;
}

// Lays the column of controls of `pagina` out as two columns side by side, cut where the taller of the two is
// lowest, when that lowers the page and the two still fit the page's width. The controls keep their order.
void duasColunas(ui::TabSheet* pagina) {
    auto* coluna = qobject_cast<QVBoxLayout*>(pagina->layout());
    if (!coluna || coluna->count() < 2) return;
    const int espaco = qMax(0, coluna->spacing());
    QList<int> alturas;
    int total = 0;
    for (int i = 0; i < coluna->count(); ++i) {
        alturas << coluna->itemAt(i)->minimumSize().height() + espaco;
        total += alturas.last();
    }
    int corte = 1, esquerda = alturas[0], melhor = total;
    for (int i = 1, soma = alturas[0]; i < alturas.size(); soma += alturas[i++]) {
        if (qMax(soma, total - soma) < melhor) {
            melhor = qMax(soma, total - soma);
            corte = i;
            esquerda = soma;
        }
    }
    int largEsq = 0, largDir = 0;
    for (int i = 0; i < coluna->count(); ++i) {
        int& larg = i < corte ? largEsq : largDir;
        larg = qMax(larg, coluna->itemAt(i)->minimumSize().width());
    }
    if (largEsq + largDir + 20 > kLarguraPagina || qMax(esquerda, total - esquerda) >= total) return;
    auto* esq = new QVBoxLayout();
    auto* dir = new QVBoxLayout();
    for (int i = 0; coluna->count() > 0; ++i) {
        const int estica = coluna->stretch(0);
        QLayoutItem* item = coluna->takeAt(0);
        QVBoxLayout* destino = i < corte ? esq : dir;
        if (QLayout* l = item->layout()) {
            l->setParent(nullptr);
            destino->addLayout(l, estica);
        } else if (QWidget* w = item->widget()) {
            delete item;
            destino->addWidget(w, estica);
        } else {
            destino->addItem(item);
        }
    }
    esq->addStretch();
    dir->addStretch();
    auto* linha = new QHBoxLayout();
    linha->addLayout(esq, 1);
    linha->addLayout(dir, 1);
    coluna->addLayout(linha, 1);
}

}  // namespace

// The tallest bank pages would open the window far beyond the office screen: long lists of choices stand in
// columns of at most seven items, two-choice lists in a row, and a sub-page still too tall for the screen
// is laid out as two columns.
void TF_Titulo_Pagar_Detalhe_Modalidade::cabeNaTela() {
    for (ui::RadioGroup* r : findChildren<ui::RadioGroup*>()) {
        if (r->columns() != 1) continue;
        const int n = int(r->items().size());
        if (n == 2) r->setColumns(2);
        if (n < 5) continue;
        r->setColumns(qMax(2, (n + 6) / 7));
        while (r->columns() > (n > 7 ? 2 : 1) && r->minimumSizeHint().width() > 560)
            r->setColumns(r->columns() - 1);
    }
    QList<ui::TabSheet*> paginas = findChildren<ui::TabSheet*>();
    std::stable_sort(paginas.begin(), paginas.end(),
                     [](QWidget* a, QWidget* b) { return profundidade(a) > profundidade(b); });
    for (ui::TabSheet* p : paginas) {
        if (p->pageControl() == PageControl1 || !p->layout()) continue;
        p->layout()->activate();
        if (p->layout()->totalMinimumSize().height() > kAlturaSubPagina) duasColunas(p);
    }
}

// Bradesco (Pagfor), HSBC and Banco do Brasil.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaPaginasPrimeiraGeracao() {
    Construtor c(this, ds_, DS_Grid);
    QVBoxLayout* p = nullptr;
    QVBoxLayout* s = nullptr;
    QHBoxLayout* l = nullptr;

    // Bradesco, first generation.
    c.aba(PageControl1, "TabBradesco", "Bradesco", &p);
    l = ui::addRow(p);
    DBComboBox1 = c.tipos(l, "Modalidade", "DBComboBox1", textos(tiposBradescoPagfor()));
    DBEdit1 = c.edit(l, "Valor", "DBEdit1", "VALOR");
    l = ui::addRow(p);
    c.edit(l, "Favorecido", "DBEdit32", "RAZAO_SOCIAL_FAVORECIDO", 150);
    c.radio(l, "MovrenDBRadioGroup2", "Tipo Pessoa",
            {QString::fromUtf8("Física"), QString::fromUtf8("Jurídica")}, {"F", "J"},
            "TIPO_PESSOA_FAVORECIDO");
    c.edit(l, "CNPJ/CPF", "DBEdit33", "CNPJ_CPF_FAVORECIDO", 20);
    auto* pc2 = c.subPaginas(p, "PageControl2");
    c.aba(pc2, "TabSheet_cc", QString::fromUtf8("Crédito em Conta Corrente"), &s);
    c.conta(s, "DBEdit19", "SpeedButton2", "DBText1", "DBEdit22", "DBEdit24", "DBEdit23", "DBEdit25");
    c.radio(s, "MovrenDBRadioGroup3", "Tipo Conta", {"1 - Conta Corrente", QString::fromUtf8("2 - Poupança")},
            {"1", "2"}, "TIPO_CONTA");
    l = ui::addRow(s);
    c.rotulo(l, "Label45", "Tipo de Documento");
    c.radio(l, "MovrenRadioGroup5", {},
            {"01- Nota Fiscal / Fatura", "02 - Fatura", "03 - Nota Fiscal", "04 - Duplicata", "05 - Outros"},
            {"01", "02", "03", "04", "05"}, "TIPO_DOCUMENTO");
    l = ui::addRow(s);
    c.rotulo(l, "Label3", "Hora Consulta Saldo");
    c.data(l, {}, "MovrenDBDateTimeEdit1", "HORA_CONSULTA_SALDO");
    c.aba(pc2, "TabSheet_doc", QString::fromUtf8("DOC - Documento de Ordem de Crédito"), &s);
    c.conta(s, "DBEdit26", "SpeedButton3", {}, "DBEdit27", "DBEdit29", "DBEdit28", "DBEdit30");
    c.radio(s, "MovrenRadioGroup2", "Tipo DOC/TED", {"C (Outra Titularidade)", "D (Mesma Titularidade)"},
            {"C", "D"}, "CAMPO_LIVRE");
    c.radio(s, "MovrenRadioGroup3", "Finalidade",
            {QString::fromUtf8("Crédito em Conta Corrente"),
             QString::fromUtf8("Pagamento de Aluguel/Condomínios"),
             QString::fromUtf8("Pagamento de Duplicatas/Títulos"), "Pagamento de Dividendos",
             "Pagamento de Mensalidades Escolares", QString::fromUtf8("Pagamento de Salários"),
             "Pagamento de Fornec/Honor.", QString::fromUtf8("Operações de Câmbio/Fundos/Bolsa Valores"),
             "Repasse Arrec./Pagto Tributos", QString::fromUtf8("Transferência Internac. em Reais"),
             QString::fromUtf8("DOC/TED para Poupança"), QString::fromUtf8("DOC/TED para Depósito Judicial"),
             QString::fromUtf8("Pensão Alimentícia"), QString::fromUtf8("Restituição de Imposto de Renda"),
             "Outros"},
            {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "99"},
            "FINALIDADE_DOC");
    {
        auto* r = new ui::DBRadioGroup(this, "MovrenRadioGroup4", "Finalidade");
        r->setItems({QString::fromUtf8("Crédito em Conta Corrente"),
                     QString::fromUtf8("DOC para Depósito Judicial")});
        r->setValues({"1", "12"});
        if (detalhe_.DS_TituloPagar()) r->bind(detalhe_.DS_TituloPagar(), "FINALIDADE_DOC");
        s->addWidget(r);
    }
    c.radio(s, "MovrenDBRadioGroup1", "Tipo Conta",
            {"Conta Corrente Individual", QString::fromUtf8("Conta Poupança Individual"),
             QString::fromUtf8("Cota Depósito judicial/Dep. consignação Individual"),
             "Conta Corrente Conjunta", QString::fromUtf8("Conta Poupança Conjunta"),
             QString::fromUtf8("Conta depósito judicial/Dep. consignação conjunta")},
            {"01", "02", "03", "11", "12", "13"}, "TIPO_CONTA");
    l = ui::addRow(s);
    c.rotulo(l, "Label2", "Hora Consulta Saldo");
    c.data(l, {}, "MovrenDBDateTimeEdit4", "HORA_CONSULTA_SALDO");
    c.aba(pc2, "TabSheet_terceiro", QString::fromUtf8("Título de Terceiro"), &s);
    c.boleto(s, {"edBanco", "B_Banco_Pagfor", "SpeedButton5", "lbbanco", "dbtTipoCodBar", "psqTipoCodBar",
                 "lblTipoCodBar", "rg_Linha_Barra", "lb_Linha_Barra", "ed_Codigo_Barra", "SpeedButton1",
                 "DBCtrlGrid1", "dbeCampoBoletoBrd", "ComLed1", "lblCodBarBrd"});
    controle<ui::Label>("lblCodBarBrd")->setCaption("Leitor CodBar desativado");
    c.aba(pc2, "TabSheet_ChequeOp", "Cheque OP", &s);
    l = ui::addRow(s);
    c.edit(l, QString::fromUtf8("Instrução"), "Edit1", "INSTRUCAO", 100);
    c.edit(l, QString::fromUtf8("Agência"), "DBEdit18", "CODIGO_AGENCIA_FORNECEDOR", 10);
    c.edit(l, "Dig.", "DBEdit21", "DIGITO_AGENCIA_FORNECEDOR", 2);
    c.data(l, "Hora", "cxDBTimeEdit1", "HORA_CONSULTA_SALDO");
    c.aba(pc2, "TabDDA", QString::fromUtf8("Rastreamento de Títulos (DDA)"), &s);
    c.conta(s, "DBEdit115", "SpeedButton4", "DBText19", "DBEdit116", "DBEdit118", "DBEdit117", "DBEdit119");
    c.radio(s, "cxDBRadioGroup10", "Tipo Conta", {"1 - Conta Corrente", QString::fromUtf8("2 - Poupança")},
            {"1", "2"}, "TIPO_CONTA");
    c.radio(s, "cxDBRadioGroup18", "Tipo de Documento",
            {"01- Nota Fiscal / Fatura", "02 - Fatura", "03 - Nota Fiscal", "04 - Duplicata", "05 - Outros"},
            {"01", "02", "03", "04", "05"}, "TIPO_DOCUMENTO");
    l = ui::addRow(s);
    c.edit(l, QString::fromUtf8("Código Rastreamento"), "DBEdit120", "CODIGO_RASTREAMENTO", 30);
    c.painel(s, "Panel14", &l);
    c.edit(l, "Moeda", "DBEdit121", "MOEDA", 1);
    c.edit(l, "Campo Livre", "DBEdit122", "CAMPO_LIVRE", 25);
    c.edit(l, "DV", "DBEdit123", "DIGITO_CODIGO_BARRA", 1);
    c.edit(l, "Rec. Dívida", "DBEdit124", "RECONHECIMENTO_DIVIDA", 2);
    c.edit(l, "Alegação", "DBEdit125", "CODIGO_MOTIVO_ALEGACAO", 4);

    // HSBC.
    c.aba(PageControl1, "TabHSBC", "HSBC", &p);
    l = ui::addRow(p);
    c.tipos(l, QString::fromUtf8("Forma de Lançamento"), "DBComboBox2", textos(tiposHSBC()));
    c.edit(l, "Valor", "DBEdit3", "VALOR");
    l = ui::addRow(p);
    c.edit(l, "Favorecido", "DBEdit4", "RAZAO_SOCIAL_FAVORECIDO", 150);
    c.radio(l, "MovrenDBRadioGroup4", "Tipo Pessoa",
            {QString::fromUtf8("Física"), QString::fromUtf8("Jurídica")}, {"F", "J"},
            "TIPO_PESSOA_FAVORECIDO");
    c.edit(l, "CNPJ/CPF", "DBEdit5", "CNPJ_CPF_FAVORECIDO", 20);
    auto* pc3 = c.subPaginas(p, "PageControl3");
    c.aba(pc3, "TabSheet1", QString::fromUtf8("Crédito em Conta Corrente"), &s);
    c.conta(s, "DBEdit6", "SpeedButton8", "DBText3", "DBEdit7", "DBEdit8", "DBEdit9", "DBEdit10");
    c.radio(s, "MovrenDBRadioGroup6", "Tipo Conta", {"1 - Conta Corrente", QString::fromUtf8("2 - Poupança")},
            {"1", "2"}, "TIPO_CONTA");
    c.radio(s, "MovrenDBRadioGroup16", QString::fromUtf8("Câmara de Compensação"), {"DOC", "TED"},
            {"700", "018"}, "CODIGO_COMPENSACAO");
    c.radio(
        s, "MovrenDBRadioGroup12", QString::fromUtf8("Tipo do Serviço / Tipo do Pagamento"),
        {"Pagamento de Dividendos", "Pagamento de Fornecedores", "Paramento de Tributos de Impostos",
         QString::fromUtf8("Pagamento de Empréstimos"), QString::fromUtf8("Pagamento de Comissões"),
         "Pagamento de Lojistas ", QString::fromUtf8("Pagamento Despesas Viajante em Trânsito"),
         "Pag. Adiantamento/Acerto despesa de Viagens", "Reembolso de Despesas", "Reembolso Autorizado",
         QString::fromUtf8("Pagamento de Benefícios (Complementação Aposentaria/Pensão)"),
         QString::fromUtf8("Pagamento Assistência Médica/Odontológica"), "Pagamento PIS/PASEP",
         QString::fromUtf8("Pagamento da Guia da Previdência Social"), QString::fromUtf8("Pagamento Salário"),
         QString::fromUtf8("Pagamento Adiantamento Salário"), QString::fromUtf8("Pagamento Décimo Terceiro"),
         QString::fromUtf8("Pagamento de Férias"), "Pagamento Aposentadoria/Outras"},
        {"10", "20", "22", "34", "36", "40", "60", "61", "62", "70", "90", "91", "92", "95", "30", "31", "32",
         "33", "39"},
        "FINALIDADE_DOC");
    l = ui::addRow(s);
    c.rotulo(l, "Label17", QString::fromUtf8("Código Pagamento INSS"));
    c.edit(l, {}, "DBEdit11", "CODIGO_PARAMETRO_PAG_INSS");
    c.botao(l, "SpeedButton9", QString::fromUtf8("Pesquisa Código Pagamento"));
    c.texto(l, "DBText4", "DESCRICAO_PARAMETRO_PAG_INSS");
    c.aba(pc3, "TabSheet2", QString::fromUtf8("Liquidação de Títulos"), &s);
    c.boleto(s, {"DBEdit13", "SpeedButton10", "SpeedButton11", "Label21", "dbtTipoCodBarHSBC",
                 "psqTipoCodBarHSBC", "lblTipoCodBarHSBC", "rgTipoLayoutHSBC", "Label20", "edtCodBarHSBC",
                 "SpeedButton12", "DBCtrlGrid2", "dbeCampoBoletoHSBC", "ComLed2", "lblCodBarHSBC"});

    // Banco do Brasil.
    c.aba(PageControl1, "TabBrasil", "Banco do Brasil", &p);
    c.painel(p, "pnlTopoBB", &l);
    c.tipos(l, QString::fromUtf8("Forma de Lançamento"), "dbFormaLancamento", textos(tiposBB()));
    c.edit(l, "Valor", "DBEdit14", "VALOR");
    c.favorecido(p, "pnlFavorecidoBB", "pnlDadosFavorecidoBB", "DBEdit15", "rgTipoPessoaBB", "DBEdit16");
    auto* pgBB = c.subPaginas(p, "pgFormaLancBB");
    c.aba(pgBB, "TabCreditoCCBB", QString::fromUtf8("Crédito em Conta Corrente"), &s);
    c.conta(s, "dbeCodBancoForn", "psqBancoBB1", "DBText6", "dbAgFornBB", "dbCcFornBB", "dbDigAgFornBB",
            "dbDigCcFornBB");
    c.radio(s, "rgCamaraCompensacaoBB", QString::fromUtf8("Câmara de Compensação"), {"DOC", "TED"},
            {"700", "018"}, "CODIGO_COMPENSACAO");
    c.painel(s, "pnlTipoServPagBB", &l);
    c.radio(l, "rgTipoServicoBB", QString::fromUtf8("Tipo do Serviço"),
            {"Pagamento Fornecedor", QString::fromUtf8("Pagamento Salários"), "Pagamento Sinistros Segurados",
             QString::fromUtf8("Pagamento Despesas Viajante em Trânsito"), "Pagamento Autorizado",
             "Pagamento Credenciados", "Pagto Representantes/Vendedores Autorizados",
             QString::fromUtf8("Pagamento Benefícios"), "Pagamento Diversos",
             "Pagamento de Contas, Tributos e Impostos"},
            {"20", "30", "50", "60", "70", "75", "80", "90", "98", "22"}, "FINALIDADE_DOC");
    c.aba(pgBB, "TabDupBancariaBB", QString::fromUtf8("Liquidação de Títulos em Carteira de Cobrança"), &s);
    c.boleto(s, {"dbtCodBancoFornBB", "psqBancoBB", "cadBanco", "lblBancoForn", "dbtTipoCodBarBB",
                 "psqTipoCodBarBB", "lblTipoCodBarBB", "rgTipoLayoutBB", "lblCodBarBB", "edtCodBarBB",
                 "btnApagaCodBarBB", "DBCtrlGrid3", "dbeCampoBoletoBB", "ComLed3", "lblCodBarBrasil"});
    c.radio(s, "rgTipoServicoDupBB", QString::fromUtf8("Tipo do Serviço"),
            {"Consulta de Tributos a pagar", "Pagamento de Contas, Tributos e Impostos",
             QString::fromUtf8("Pagamento Benefícios"), "Pagamentos Diversos"},
            {"14", "22", "90", "98"}, "FINALIDADE_DOC");
    {
        auto* ck = new ui::DBCheckBox(this, "ckPagFGTSBB", "Pagamento de FGTS");
        ck->valueChecked = "1";
        ck->valueUnchecked = "0";
        ck->bind(ds_, "PAGAMENTO_FGTS");
        s->addWidget(ck);
    }
    c.aba(pgBB, "TabTributoBB", "Tributo", &s);
    c.tributo(s, {"BB",
                  "pnlFGTSBB",
                  "pnlDataExercicioBB",
                  "lblExercicioBB",
                  {},
                  "pnlParcelaTributoBB",
                  "pnlReceitaTributoBB",
                  "pnlValorOutrasEntidadesBB",
                  "pnlIeTributoBB",
                  "pnlDividaAtivaTributoBB",
                  "pnlTipoServicoTributoBB",
                  "cxDBRadioGroup6",
                  {},
                  {},
                  {},
                  {},
                  {},
                  "cxDBRadioGroup5"});
}
