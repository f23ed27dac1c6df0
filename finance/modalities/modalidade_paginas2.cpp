// The Real, Unibanco, Citibank and Itaú pages, the two CNAB 240 pages of Santander and Bradesco, and the
// regional banks' pages (Sicoob, Sofisa, Banrisul, Safra, Sicredi).
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "finance/modalities/detalhe_titulo_modalidade.h"
#include "finance/modalities/modalidade_construtor.h"
#include "finance/modalities/modalidade_tipos.h"
#include "finance/modalities/titulo_pagar_detalhe_modalidade.h"
#include "platform/db/data_source.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/layout.h"

using namespace modalidade;

namespace {

// Captions for the Itaú service choice, paired by position with kItaServicoValores below:
// "Tributos" is the fourth entry here and "22" the fourth there. Inserting, removing or reordering
// an entry in one list only makes the captions after it point to the wrong code. Both the credit
// sub-page and the Pix sub-page use the pair.
const QStringList kItaServico = {"Dividendos",
                                 QString::fromUtf8("Debêntures "),
                                 "Fornecedores",
                                 "Tributos",
                                 QString::fromUtf8("Salários"),
                                 "Fundos De Investimentos",
                                 "Sinistros De Seguros",
                                 QString::fromUtf8("Despesas Viajante Em Trânsito"),
                                 "Representantes Autorizados",
                                 QString::fromUtf8("Benefícios"),
                                 "Diversos"};
// The eleven codes are not consecutive, so a code can't be worked out from a caption's index:
// "Representantes Autorizados" is the ninth caption and its code is "80".
const QStringList kItaServicoValores = {"10", "15", "20", "22", "30", "40", "50", "60", "80", "90", "98"};

// Creates the FGTS check box with dono as its parent, binds it to PAGAMENTO_FGTS in ds and appends
// it to em, so its place on the page depends on when it is called. The regional pages build an
// equivalent box inline, so a change to the stored values has to be made there too.
ui::DBCheckBox* fgts(QWidget* dono, QBoxLayout* em, const QString& nome, db::DataSource* ds) {
    auto* ck = new ui::DBCheckBox(dono, nome, "Pagamento de FGTS");
    // The field holds the texts "1" and "0", not a boolean. Both texts are set before bind, so the
    // box already knows how to translate the field when it is connected.
    ck->valueChecked = "1";
    ck->valueUnchecked = "0";
    ck->bind(ds, "PAGAMENTO_FGTS");
    em->addWidget(ck);
    return ck;
}

}  // namespace

// Each bank block runs in the same order. c.aba opens the bank's tab and sets p to its layout, the
// entry type, value and payee go into p, c.subPaginas adds an inner page control, and each further
// c.aba call on that control sets s to a new sub-page. The helpers add to whatever layout they are
// given, so moving a line past a c.aba call puts its control on another page.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaPaginasSegundaGeracao() {
    Construtor c(this, ds_, DS_Grid);
    // The three layout pointers are reused for every bank. They start null and are set through &p,
    // &s and &l or by ui::addRow, so none of them may be used before the call that sets it.
    QVBoxLayout* p = nullptr;
    QVBoxLayout* s = nullptr;
    QHBoxLayout* l = nullptr;

    // Banco Real.
    c.aba(PageControl1, "TabReal", "Banco Real", &p);
    // The row is taken from p before the sub-pages exist, so entry type and value sit on the
    // bank's tab itself and are shared by all its sub-pages.
    l = ui::addRow(p);
    // The choices come from tiposReal() through textos(). The other fixed bank pages do the same
    // with their own function, while the regional pages read their choices from a data source.
    c.tipos(l, QString::fromUtf8("Forma de Lançamento"), "dbFormaLancamentoReal", textos(tiposReal()));
    c.edit(l, "Valor", "DBEdit17", "VALOR");
    c.favorecido(p, "pnlFavorecidoReal", "pnlDadosFavorecidoReal", "DBEdit20", "rgTipoPessoaReal",
                 "DBEdit34");
    // The inner page control goes into p after the payee panel. The variable pg is assigned again
    // for each later bank, so sub-pages must be opened before the next bank's c.subPaginas call.
    auto* pg = c.subPaginas(p, "pgFormaLancReal");
    c.aba(pg, "TabCreditoCCReal", QString::fromUtf8("Crédito em Conta Corrente"), &s);
    // The names are positional: bank code, search button, bank name, branch, account, branch
    // digit, account digit. Both numbers come before both digits, so "dbCcFornReal" precedes
    // "dbDigAgFornReal". They are all strings, so a swap would compile.
    c.conta(s, "dbeCodBancoFornReal", "psqBancoReal1", "DBText7", "dbAgFornReal", "dbCcFornReal",
            "dbDigAgFornReal", "dbDigCcFornReal");
    // The first list is shown and the second is stored, matched by position: choosing "TED" writes
    // "018". CODIGO_COMPENSACAO is shared by several banks with different codes; TED is "018"
    // here, "7" on the Unibanco page and "02" on the Safra page. A stored code therefore has to be
    // read together with the bank.
    c.radio(s, "rgCamaraCompensacaoReal", QString::fromUtf8("Câmara de Compensação"), {"DOC", "TED"},
            {"700", "018"}, "CODIGO_COMPENSACAO");
    // Fourteen captions match fourteen codes by position; the seventh, "Pagamento Salários",
    // stores "30". The choice goes to FINALIDADE_DOC although the group is captioned as service
    // and payment type.
    c.radio(
        s, "rgTipoServicoReal", QString::fromUtf8("Tipo do Serviço / Tipo do Pagamento"),
        {QString::fromUtf8("Bloqueto Eletrônico"), "Pagamento Dividendos", "Consulta de Tributos a pagar",
         "Pagamento Fornecedor", "Pagamento de Contas, Tributos e Impostos",
         QString::fromUtf8("Alegação do Sacado"), QString::fromUtf8("Pagamento Salários"),
         "Pagamento Sinistros Segurados", QString::fromUtf8("Pagamento Despesas Viajante em Trânsito"),
         "Pagamento Autorizado", "Pagamento Credenciados", "Pagamento Representantes/Vendedores Autorizados",
         QString::fromUtf8("Pagamento Benefícios"), "Pagamentos Diversos"},
        {"03", "10", "14", "20", "22", "29", "30", "50", "60", "70", "75", "80", "90", "98"},
        "FINALIDADE_DOC");
    c.aba(pg, "TabDupBancariaReal", QString::fromUtf8("Liquidação de Títulos em Carteira de Cobrança"), &s);
    c.boleto(s,
             {"dbtCodBancoFornReal", "psqBancoReal", "SpeedButton15", "lblBancoFornReal", "dbtTipoCodBarReal",
              "psqTipoCodBarReal", "lblTipoCodBarReal", "rgTipoLayoutReal", "lblCodBarReal", "edtCodBarReal",
              "SpeedButton16", "DBCtrlGrid4", "dbeCampoBoletoReal", "ComLed4", "lblCodBarraReal"});
    // This group writes the same FINALIDADE_DOC field as the one on the credit sub-page but offers
    // only four of its codes. A record holding another code, such as "20", has no matching entry
    // in this list.
    c.radio(s, "rgTipoServicoDupReal", QString::fromUtf8("Tipo do Serviço"),
            {"Consulta de Tributos a pagar", "Pagamento de Contas, Tributos e Impostos",
             QString::fromUtf8("Pagamento Benefícios"), "Pagamentos Diversos"},
            {"14", "22", "90", "98"}, "FINALIDADE_DOC");
    // Called while s still points to the collection sub-page, so the box lands there, below the
    // service group.
    fgts(this, s, "ckPagFGTSReal", ds_);
    c.aba(pg, "TabTributoReal", "Tributo ", &s);
    // The first entry is the bank's suffix and the rest are control names identified by position
    // only. An empty entry holds its slot so that later names stay aligned; dropping one would
    // shift every name after it. The reference label and edit, for example, must stay in the two
    // slots just before the last radio group.
    c.tributo(s, {"Real",
                  "pnlFGTSReal",
                  "pnlDataExercicio",
                  "lblExercicio",
                  {},
                  "pnlParcelaTributoReal",
                  "pnlReceitaTributoReal",
                  "pnlValorOutrasEntidadesReal",
                  "pnlIeTributoReal",
                  "pnlDividaAtivaTributoReal",
                  "pnlTipoServicoTributoReal",
                  "cxDBRadioGroup2",
                  {},
                  {},
                  {},
                  "lblReferenciaTributo",
                  "dbeReferenciaTributo",
                  "cxDBRadioGroup1"});
    c.aba(pg, "TabIpvaReal", "Ipva", &s);
    // The two flags and the optional names differ by bank. Real gives both an instalment panel and
    // an instalment group, Itaú and Bradesco leave the panel empty, and Santander leaves both
    // empty. When copying a call for another bank, compare each argument and not just the suffix.
    c.ipva(s, "Real", "cxDBRadioGroup3", false, "pnlParcelaIpvaReal", "cxDBRadioGroup4", false);

    // Unibanco.
    c.aba(PageControl1, "TabUnibanco", "Unibanco", &p);
    l = ui::addRow(p);
    c.tipos(l, QString::fromUtf8("Forma de Lançamento"), "dbFormaLancamentoUnb", textos(tiposUnibanco()));
    c.edit(l, "Valor", "DBEdit58", "VALOR");
    c.favorecido(p, "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb", "DBEdit59", "rgTipoPessoaUnb", "DBEdit60");
    pg = c.subPaginas(p, "pgFormaLancUnb");
    c.aba(pg, "TabCreditoCCUnb", QString::fromUtf8("Crédito em Conta Corrente"), &s);
    c.conta(s, "dbeCodBancoFornUnb", "psqBancoUnb1", "DBText10", "DBEdit62", "DBEdit63", "DBEdit64",
            "DBEdit65");
    // Unibanco stores one-digit codes of its own in CODIGO_COMPENSACAO: "TED Especial" writes "8".
    // They must not be replaced by the "700" and "018" used for Real.
    c.radio(s, "rgCamaraCompensacaoUnb", QString::fromUtf8("Câmara de Compensação"),
            {"DOC", "TED", "TED Especial"}, {"5", "7", "8"}, "CODIGO_COMPENSACAO");
    // The codes jump from "4" to "7", so "Ordem de Pagamento", the fifth caption, stores "7" and
    // not "5". The field is again FINALIDADE_DOC, here with a code set that differs from Real's
    // two-digit one.
    c.radio(s, "rgTipoServicoUnb", QString::fromUtf8("Tipo do Serviço"),
            {QString::fromUtf8("Pagamento Salários"), "Pagamento de Fornecedores", "Pagamento de Terceiros",
             QString::fromUtf8("Seviços"), "Ordem de Pagamento", "Cheque Administrativo"},
            {"1", "2", "3", "4", "7", "8"}, "FINALIDADE_DOC");
    c.aba(pg, "TabDupBancariaUnb", QString::fromUtf8("Liquidação de Títulos em Carteira de Cobrança"), &s);
    c.boleto(s, {"dbtCodBancoFornUnb", "psqBancoUnb", "SpeedButton17", "lblBancoFornUnb", "dbtTipoCodBarUnb",
                 "psqTipoCodBarUnb", "lblTipoCodBarUnb", "rgTipoLayoutUnb", "lblCodBarUnb", "edtCodBarUnb",
                 "SpeedButton18", "dbCtrlGrdUnb", "dbeCampoBoletoUnb", "ComLed5", "lblCodBarraUnb"});
    c.aba(pg, "TabTributoUnb", "Tributo", &s);
    // The codes follow neither caption order nor an unbroken sequence: CNPJ stores "2", CPF stores
    // "1", and "5" is not offered. Sorting either list alone would exchange the two main kinds of
    // taxpayer.
    c.radio(s, "cxDBRadioGroup8", "Contribuinte",
            {"CNPJ", "CPF", "NIT / PIS / PASEP", "CEI", "NB", QString::fromUtf8("Nº do Título"), "DEBCAD",
             QString::fromUtf8("REFERÊNCIA")},
            {"2", "1", "3", "4", "6", "7", "8", "9"}, "TIPO_CONTRIBUINTE");
    // Unibanco's revenue code and reference are placed by hand before c.tributo runs, so they come
    // above the shared tax fields. Both edits use this one row.
    l = ui::addRow(s);
    c.edit(l, "Receita", "dbeCodReceitaUnb", "CODIGO_RECEITA_TRIBUTO");
    c.botao(l, "psqCodPagGPSUnb", QString::fromUtf8("Pesquisa Código GPS"));
    // The label is a control with its own name, separate from the edit, so the edit that follows
    // is given an empty caption. Filling in that caption as well would show the text twice.
    c.rotulo(l, "lblReferenciaTributoUnb", QString::fromUtf8("Referência"));
    c.edit(l, {}, "dbeReferenciaTributoUnb", "NUMERO_REFERENCIA_TRIBUTO");
    // c.painel puts a named panel into s and sets l to the layout inside it. The next two controls
    // therefore go into the panel and not into the row used above; another control for the outer
    // page would need a new row first.
    c.painel(s, "pnlTipoDocumentoTribUnb", &l);
    c.edit(l, "Tipo Documento", "dbeTipoDocUnb", "TIPO_DOCUMENTO");
    c.botao(l, "psqTipoDocUnb", "Pesquisa Tipo Documento");
    // The last three slots are empty here. For Real they carry the reference label, the reference
    // edit and a radio group; on this page the reference controls and the taxpayer group were
    // already created above under their own names.
    c.tributo(s, {"Unb",
                  "pnlFGTSUnb",
                  "pnlDataExercicioUnb",
                  "lblExercicioUnb",
                  {},
                  "pnlParcelaTributoUnb",
                  "pnlReceitaTributoUnb",
                  "pnlValorOutrasEntidadesUnb",
                  "pnlIeTributoUnb",
                  "pnlDividaAtivaTributoUnb",
                  "pnlTipoServicoTributoUnb",
                  "cxDBRadioGroup7",
                  {},
                  {},
                  {},
                  {},
                  {},
                  {}});

    // Citibank.
    c.aba(PageControl1, "TabCitibank", "CitiBank", &p);
    l = ui::addRow(p);
    c.tipos(l, QString::fromUtf8("Forma de Lançamento"), "dbFormaLancamentoCtb", textos(tiposCitibank()));
    c.edit(l, "Valor", "DBEdit36", "VALOR");
    c.favorecido(p, "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb", "DBEdit37", "rgTipoPessoaCtb", "DBEdit39");
    pg = c.subPaginas(p, "pgFormaLancCtb");
    c.aba(pg, "TabCreditoCCCtb", QString::fromUtf8("Crédito em Conta Corrente"), &s);
    c.conta(s, "dbeCodBancoFornCtb", "psqBancoCtb1", "DBText12", "DBEdit61", "DBEdit66", "DBEdit67",
            "DBEdit68");
    // Only the Citibank credit sub-page has this branch office panel. It binds CODIGO_FILIAL, a
    // field separate from the payee's bank branch that c.conta deals with.
    c.painel(s, "pnlFilialCCCtb", &l);
    c.edit(l, QString::fromUtf8("Código Filial"), "dbeFilialCitiBank", "CODIGO_FILIAL", 3);
    c.botao(l, "psqFilialCitiBank", "Pesquisa Filial");
    // The label starts without text and has a name, so code that finds it by that name can fill it
    // in.
    c.rotulo(l, "lblFilialCitiBank", {});
    c.aba(pg, "TabDupBancariaCtb", QString::fromUtf8("Liquidação de Títulos em Carteira de Cobrança"), &s);
    c.boleto(s, {"dbtCodBancoFornCtb", "psqBancoCtb", "SpeedButton19", "lblBancoFornCtb", "dbtTipoCodBarCtb",
                 "psqTipoCodBarCtb", "lblTipoCodBarCtb", "rgTipoLayoutCtb", "lblCodBarCtb", "edtCodBarCtb",
                 "SpeedButton20", "dbCtrlGrdCtb", "dbeCampoBoletouCtb", "ComLed6", "lblCodBarraCtb"});

    // Itaú.
    c.aba(PageControl1, "TabItau", QString::fromUtf8("Itaú"), &p);
    l = ui::addRow(p);
    c.tipos(l, QString::fromUtf8("Forma de Lançamento"), "dbFormaLancamentoItau", textos(tiposItau()));
    c.edit(l, "Valor", "DBEdit40", "VALOR");
    c.favorecido(p, "pnlFavorecidoItau", "pnlDadosFavorecidoItau", "DBEdit152", "cxDBRadioGroup22",
                 "DBEdit153");
    // Payer and drawer share this one panel: l is set here and stays the same for all six
    // controls. They come as two groups of three, name, person type and document, bound to the
    // fields ending in PAGADOR and in SACADOR.
    c.painel(p, "pnlPagadorItau", &l);
    c.edit(l, "Pagador", "DBEdit154", "RAZAO_SOCIAL_PAGADOR", 150);
    // The letters "F" and "J" are stored, not the position of the choice. The group has no caption
    // of its own because it follows directly on the payer's name in the same row.
    c.radio(l, "cxDBRadioGroup23", {}, {QString::fromUtf8("Física"), QString::fromUtf8("Jurídica")},
            {"F", "J"}, "TIPO_PESSOA_PAGADOR");
    c.edit(l, {}, "DBEdit155", "CNPJ_CPF_PAGADOR", 20);
    c.edit(l, "Sacador", "DBEdit69", "RAZAO_SOCIAL_SACADOR", 150);
    c.radio(l, "rgTipoPessoaItau", {}, {QString::fromUtf8("Física"), QString::fromUtf8("Jurídica")},
            {"F", "J"}, "TIPO_PESSOA_SACADOR");
    c.edit(l, {}, "DBEdit77", "CNPJ_CPF_SACADOR", 20);
    pg = c.subPaginas(p, "pgFormaLancItau");
    c.aba(pg, "TabCreditoCCItau", QString::fromUtf8("Crédito em Conta Corrente"), &s);
    c.conta(s, "dbeCodBancoFornItau", "psqBancoItau1", "DBText14", "dbAgFornItau", "dbCcFornItau",
            "dbDigAgFornItau", "dbDigCcFornItau");
    // Uses the shared pair of lists, so a code added there appears here and on the Pix sub-page
    // together.
    c.radio(s, "rgTipoServicoItau", QString::fromUtf8("Tipo do Serviço"), kItaServico, kItaServicoValores,
            "FINALIDADE_DOC");
    c.aba(pg, "TabDupBancariaItau", QString::fromUtf8("Liquidação de Títulos em Carteira de Cobrança"), &s);
    c.boleto(s,
             {"dbtCodBancoFornItau", "psqBancoItau", "SpeedButton21", "lblBancoFornItau", "dbtTipoCodBarItau",
              "psqTipoCodBarItau", "lblTipoCodBarItau", "rgTipoLayoutItau", "lblCodBarItau", "edtCodBarItau",
              "SpeedButton22", "DBCtrlGrid5", "dbeCampoBoletoItau", "ComLed7", "lblCodBarraItau"});
    // The codes are deliberately paired and not sorted: "Pagamentos Diversos" is second and stores
    // "98", "Tributos" is third and stores "22". The group writes to FINALIDADE_DOC, as the credit
    // and Pix sub-pages do.
    c.radio(s, "rgTipoServicoDupItau", QString::fromUtf8("Tipo do Serviço"),
            {"Pagamento Fornecedores", "Pagamentos Diversos", "Tributos"}, {"20", "98", "22"},
            "FINALIDADE_DOC");
    c.aba(pg, "TabTributoItau", "Tributo", &s);
    // The second slot, which holds an FGTS panel name for Real and Unibanco, is empty for Itaú. In
    // return the fee, payment code and reference number panels are named. The closing true is a
    // further entry that Real, Unibanco and Bradesco leave at its default.
    c.tributo(s, {"Itau",
                  {},
                  "pnlDataExercicioItau",
                  "lblExercicioItau",
                  {},
                  "pnlParcelaTributoItau",
                  "pnlReceitaTributoItau",
                  "pnlValorOutrasEntidadesItau",
                  "pnlIeTributoItau",
                  "pnlDividaAtivaTributoItau",
                  "pnlTipoServicoTributoItau",
                  "cxDBRadioGroup11",
                  "pnlHonorarioItau",
                  "pnlCodigoPagamento",
                  "pnlNumReferenciaItau",
                  {},
                  {},
                  "cxDBRadioGroup9",
                  true});
    c.aba(pg, "TabIpvaItau", "Ipva", &s);
    c.ipva(s, "Itau", "cxDBRadioGroup12", false, {}, "cxDBRadioGroup13", true);
    c.aba(pg, "tbPIX", "Pix", &s);
    // The empty fifth name is the slot in which Bradesco and Sofisa pass a payment type control.
    // Itaú leaves it out and builds that choice on the next line from its own service lists.
    c.pix(s, "cxTipoChave", "memoChave", "memoQRCode", "rgTipoConta", {}, false);
    c.radio(s, "cxDBRG_itau_pix", "Tipo do Pagamento", kItaServico, kItaServicoValores, "FINALIDADE_DOC");
}

// Follows the same sequence as criaPaginasSegundaGeracao and adds its tabs to the same
// PageControl1, with a builder and layout pointers of its own. No layout is carried over between
// the two methods, only the form's members such as ds_ and PageControl1.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaPaginasCnab240() {
    Construtor c(this, ds_, DS_Grid);
    QVBoxLayout* p = nullptr;
    QVBoxLayout* s = nullptr;
    QHBoxLayout* l = nullptr;

    // Santander.
    c.aba(PageControl1, "TabSantander", "Santander", &p);
    l = ui::addRow(p);
    c.tipos(l, QString::fromUtf8("Forma de Lançamento"), "dbFormaLancamentoSantander",
            textos(tiposSantander()));
    c.edit(l, "Valor", "DBEdit41", "VALOR");
    c.favorecido(p, "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander", "DBEdit42",
                 "rgTipoPessoaSantander", "DBEdit43");
    auto* pg = c.subPaginas(p, "pgFormaLancSantander");
    // Shared by the credit and collection sub-pages of Santander, and paired by position with
    // valoresS. It resembles Real's list but has no salary entry, so from the seventh caption on
    // the positions differ: the seventh is "Pagamento Sinistros Segurados" here.
    const QStringList listaS = {QString::fromUtf8("Bloqueto Eletrônico"),
                                "Pagamento Dividendos",
                                "Consulta de Tributos a Pagar",
                                "Pagamento Fornecedor",
                                "Pagamento de Contas, Tributos e Impostos",
                                QString::fromUtf8("Alegação do Sacado"),
                                "Pagamento Sinistros Segurados",
                                QString::fromUtf8("Pagamento Despesas Viajante em Trânsito"),
                                "Pagamento Autorizado",
                                "Pagamento Credenciados",
                                "Pagamento Representantes/Vendedores ",
                                QString::fromUtf8("Pagamento Benefícios"),
                                "Pagamentos Diversos"};
    // Thirteen codes for thirteen captions, without the "30" that Real uses for salaries. The
    // seventh code is therefore "50", and the two banks' value lists can't be exchanged.
    const QStringList valoresS = {"03", "10", "14", "20", "22", "29", "50",
                                  "60", "70", "75", "80", "90", "98"};
    c.aba(pg, "TabCreditoCCSantander", QString::fromUtf8("Crédito em Conta Corrente"), &s);
    c.conta(s, "dbeCodBancoFornSantander", "psqBancoSantander1", "DBText15", "dbAgFornSantander",
            "dbCcFornSantander", "dbDigAgFornSantander", "dbDigCcFornSantander");
    // From here on the credit sub-page wraps its groups in named panels, and each c.painel call
    // moves l into the new panel. Each group must directly follow the call for its own panel, or
    // it ends up in the previous one.
    c.painel(s, "pnlTipoContaSantander", &l);
    // The digits in the captions are only for display. Choosing "2 - Poupança" stores "PP" in
    // TIPO_CONTA, not "2".
    c.radio(l, "rgTipoContaSantander", "Tipo Conta",
            {"1 - Conta Corrente", QString::fromUtf8("2 - Poupança")}, {"CC", "PP"}, "TIPO_CONTA");
    c.painel(s, "pnlCamaraCompensacaoSantander", &l);
    // Santander tells the TED routes apart: "TED CIP" stores "018", "TED STR" stores "810", and
    // the choice that accepts either stores "888". DOC is third in this list, whereas it comes
    // first for Real and Unibanco.
    c.radio(l, "rgCamaraCompensacaoSantander", QString::fromUtf8("Câmara de Compensação"),
            {"TED CIP", "TED STR", "DOC", "TED CIP ou STR"}, {"018", "810", "700", "888"},
            "CODIGO_COMPENSACAO");
    c.painel(s, "pnlTipoServicoSantander", &l);
    c.radio(l, "rgTipoServicoSantander", QString::fromUtf8("Tipo do Serviço"), listaS, valoresS,
            "FINALIDADE_DOC");
    c.painel(s, "pnlFGTSSantander", &l);
    c.aba(pg, "TabDupBancariaSantander", QString::fromUtf8("Liquidação de Títulos em Carteira de Cobrança"),
          &s);
    c.boleto(s, {"dbtCodBancoFornSantander", "psqBancoSantander", "SpeedButton14", "lblBancoFornSantander",
                 "dbtTipoCodBarSantander", "psqTipoCodBarSantander", "lblTipoCodBarSantander",
                 "rgTipoLayoutSantander", "lblCodBarSantander", "edtCodBarSantander", "SpeedButton23",
                 "DBCtrlGrid6", "dbeCampoBoletoSantander", "ComLed8", "lblCodBarraSantander"});
    // Binds the same field with the same lists as the credit sub-page, so for a given record both
    // groups stand for one value.
    c.radio(s, "rgTipoServicoDupSantander", QString::fromUtf8("Tipo do Serviço"), listaS, valoresS,
            "FINALIDADE_DOC");
    c.aba(pg, "TabTributoSantander", "Tributo ", &s);
    c.tributo(s, {"Santander",
                  {},
                  "pnlDataExercicioSantander",
                  "lblExercicioSantander",
                  {},
                  "pnlParcelaTributoSantander",
                  "pnlReceitaTributoSantander",
                  "pnlValorOutrasEntidadesSantander",
                  "pnlIeTributoSantander",
                  "pnlDividaAtivaTributoSantander",
                  "pnlTipoServicoTributoSantander",
                  "cxDBRadioGroup14",
                  {},
                  {},
                  {},
                  "lblReferenciaTributoSantander",
                  "dbeReferenciaTributoSantander",
                  "cxDBRadioGroup15",
                  true});
    c.aba(pg, "TabIpvaSantander", "Ipva", &s);
    // Santander passes true for the first flag and no instalment names, the reverse of the Real,
    // Itaú and Bradesco calls, which pass false and name an instalment group.
    c.ipva(s, "Santander", "cxDBRadioGroup16", true, {}, {}, false);
    c.aba(pg, "TabContasTributosComCodigoBarrasSantander",
          QString::fromUtf8("Contas e Tributos com Código de Barras"), &s);
    // The thirteen names are positional: layout group, bar code, four parts of the typed line, due
    // date, payment date, value, two buttons, LED and label. The four parts must stay in the order
    // 1 to 4, as nothing but their place tells them apart here.
    c.contaComCodigo(
        s,
        {"rgTipoLayoutSantanderCtaTriComCodigoBarra", "edtCodBarraSantanderCtaTriComCodigoBarra",
         "edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
         "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra",
         "edtDataVencimentoSantanderCtaTriComCodigoBarra", "edtDataPagamentoSantanderCtaTriComCodigoBarra",
         "edtValorSantanderCtaTriComCodigoBarra", "SpeedButton24", "SpeedButton28", "ComLed11", "Label269"});
    // The panel is added to p and not to s, and after the inner page control. It therefore belongs
    // to the Santander tab as a whole and stays in view whichever sub-page is selected.
    c.painel(p, "pnlObservacao", &l);
    {
        // This edit is built directly instead of through c.edit because it reads from the title's
        // data source, held by detalhe_, and not from ds_, to which this method binds its other
        // directly written controls. The inner braces keep obs local to this step.
        auto* obs =
            ui::labelled(l, QString::fromUtf8("Observação"), new ui::DBEdit(this, "edtObservacaoPagFor"));
        // Shows a note that belongs to the title, so it can be read here but not changed.
        obs->setReadOnly(true);
        // The data source may be absent. In that case the edit is still created and placed but
        // stays unbound, and OBSERVACAO_PAGFOR is not shown.
        if (detalhe_.DS_TituloPagar()) obs->bind(detalhe_.DS_TituloPagar(), "OBSERVACAO_PAGFOR");
    }

    // Bradesco, CNAB 240.
    c.aba(PageControl1, "TabBradescoCNAB240", "Bradesco", &p);
    l = ui::addRow(p);
    c.tipos(l, QString::fromUtf8("Forma de Lançamento"), "DBCBFormaLancamentoBradesco",
            textos(tiposBradescoCnab240()));
    c.edit(l, "Valor", "DBEdit158", "VALOR");
    c.favorecido(p, "pnlFavorecidoBradesco", "pnlDadosFavorecidoBradesco", "DBEdit159",
                 "rgTipoPessoaBradesco", "DBEdit160");
    pg = c.subPaginas(p, "pgFormaLancBradesco");
    c.aba(pg, "TabCreditoCCBradesco", QString::fromUtf8("Crédito em Conta Corrente"), &s);
    // Bradesco's account fields are laid out by hand, where the other banks call c.conta. That
    // helper takes seven names and none for the labels, whereas here the branch, account and digit
    // labels each have their own name. A change made to c.conta does not reach this page.
    l = ui::addRow(s);
    c.edit(l, "Banco", "dbeCodBancoFornBradesco", "CODIGO_BANCO_FORNECEDOR");
    // On the other fixed bank pages the search button with the trailing 1 is on the credit
    // sub-page and the plain name is on the collection one. Bradesco has them the other way round,
    // so psqBancoBradesco belongs here and psqBancoBradesco1 to the boleto controls.
    c.botao(l, "psqBancoBradesco", "Pesquisa Banco");
    c.texto(l, "DBText16", "BANCO_CREDITO");
    // Starts a second row, so bank and bank name stay on the first while branch, account and both
    // digits share the next.
    l = ui::addRow(s);
    c.rotulo(l, "lblAgFornBradesco", QString::fromUtf8("Agência"));
    c.edit(l, {}, "dbAgFornBradesco", "CODIGO_AGENCIA_FORNECEDOR", 10);
    c.rotulo(l, "lblDigAgFornBradesco", "Dig.");
    c.edit(l, {}, "dbDigAgFornBradesco", "DIGITO_AGENCIA_FORNECEDOR", 2);
    c.rotulo(l, "lblContaFornBradesco", "Conta");
    c.edit(l, {}, "dbCcFornBradesco", "CONTA_CORRENTE_FORNECEDOR", 20);
    c.rotulo(l, "lblDigContaFornBradesco", "Dig.");
    c.edit(l, {}, "dbDigCcFornBradesco", "DIGITO_CONTA_FORNECEDOR", 2);
    c.finalidadesBradesco(s, "rgTipoServicoBradesco");
    c.aba(pg, "TabDupBancariaBradesco", QString::fromUtf8("Liquidação de Títulos em Carteira de Cobrança"),
          &s);
    // Some names carry no hint of their role, so only the slot tells: "Label230" stands where the
    // other banks have their bar code label, "DBEdit157" where they have the edit of the repeated
    // grid, and "Label235" where they have the label after the LED.
    c.boleto(s, {"dbtCodBancoFornBradesco", "psqBancoBradesco1", "SpeedButton25", "lblBancoFornBradesco",
                 "dbtTipoCodBarBradesco", "psqTipoCodBarbradesco", "lblTipoCodBarBradesco",
                 "rgTipoLayoutBradesco", "Label230", "edtCodBarBradesco", "SpeedButton26", "DBCtrlGrid7",
                 "DBEdit157", "ComLed9", "Label235"});
    c.radio(s, "rgTipoServicoDupBradesco", QString::fromUtf8("Tipo do Serviço"),
            {"Pagamento Fornecedores", "Pagamentos Diversos", "Tributos"}, {"20", "98", "22"},
            "FINALIDADE_DOC");
    c.aba(pg, "TabTributoBradesco", "Tributo ", &s);
    // As for Itaú, the fee, payment code and reference number panels are named and the FGTS slot
    // is empty. The closing flag that Itaú and Santander set to true is left at its default here.
    c.tributo(s, {"Bradesco",
                  {},
                  "pnlDataExercicioBradesco",
                  "lblExercicioBradesco",
                  {},
                  "pnlParcelaTributoBradesco",
                  "pnlReceitaTributoBradesco",
                  "pnlValorOutrasEntidadesBradesco",
                  "pnlIeTributoBradesco",
                  "pnlDividaAtivaTributoBradesco",
                  "pnlTipoServicoTributoBradesco",
                  "cxDBRadioGroup17",
                  "pnlHonorarioBradesco",
                  "pnlCodigoPagamentoBradesco",
                  "pnlNumReferenciaBradesco",
                  {},
                  {},
                  "cxDBRadioGroup19"});
    c.aba(pg, "TabIpvaBradeco", "Ipva", &s);
    c.ipva(s, "Bradesco", "cxDBRadioGroup20", false, {}, "rgParcelaIpvaBradesco", true);
    c.aba(pg, "TabContasTributosComCodigoBarras", QString::fromUtf8("Contas e Tributos com Código de Barras"),
          &s);
    // Several of these names have no bank part, for example "edtValorCtaTriComCodigoBarra", while
    // Santander's counterpart contains "Santander". Code that derives a control name from the
    // bank's name would miss them.
    c.contaComCodigo(
        s, {"rgTipoLayoutBradescoCtaTriComCodigoBarra", "edtCodBarraBradescoCtaTriComCodigoBarra",
            "edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
            "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra",
            "edtDataVencimentoCtaTriComCodigoBarra", "edtDataPagamentoCtaTriComCodigoBarra",
            "edtValorCtaTriComCodigoBarra", "SpeedButton27", "SpeedButton13", "ComLed10", "Label263"});
    c.aba(pg, "TabPix", "Pix", &s);
    c.pix(s, "cxDBRG_tipo_chave_pix", "DBM_chave_pix", "DBM_pix_qrcode", "cxDBRG_tipo_conta",
          "cxDBRG_tipo_do_pagamento", false);
}

namespace {

// The names of a regional bank's page.
struct PaginaRegional {
    // Pages are described by a positional brace list, so the field order is a contract with every
    // pagina call below. Nearly all fields are strings, which means a field inserted or moved in
    // the middle would still compile in many cases but give controls the wrong names.
    QString aba, legenda, tipo, valor, painelFavorecido, favorecido, pessoa, documento, subPaginas;
    // Here each number is followed by its own digit: branch, branch digit, account, account digit.
    // c.conta expects both numbers first, and the pagina lambda does the reordering, so
    // descriptions must keep the order of this struct.
    QString abaConta, legendaConta, banco, pesquisaBanco, nomeBanco, agencia, digitoAgencia, conta,
        digitoConta, camara;
    // Captions and stored codes, paired by position. They are read only when camara has a name;
    // Safra leaves all three empty.
    QStringList camaraItens, camaraValores;
    QString abaBoleto, legendaBoleto;
    NomesBoleto boleto;
    // An empty abaContas drops the whole sub-page for bills with a bar code. The fgts box is
    // created inside that sub-page, so naming it without naming abaContas has no effect.
    QString abaContas, fgts;
    NomesConta contas;
    // An empty abaTributo skips the tax sub-page, and the eight names after it are then not read.
    QString abaTributo, lblReferencia, edtReferencia, lblCodPagamento, edtCodPagamento, btnCodPagamento,
        txtCodPagamento, lblExercicio, edtExercicio;
    // Standing last with a default lets a description simply stop before it and still get the
    // lookup lists. Safra needs false and so has to fill every field in between with empty braces.
    bool listas = true;  // DOC/TED purpose lookup lists on the credit sub-page
};

}  // namespace

// Builds the five regional banks from one template. pagina creates what they have in common, and
// the code after a call adds that bank's extras, reaching the finished pages by name or through
// the returned page control. Extras therefore have to come after the pagina call of their bank.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaPaginasRegionais() {
    Construtor c(this, ds_, DS_Grid);
    // Captures by reference, which is fine because it is called only within this method while c is
    // alive. Its layout pointers are local, so a caller that wants to add to a page must look up
    // its layout again. The inner page control is returned for adding further sub-pages, as Sofisa
    // does.
    const auto pagina = [&](const PaginaRegional& r) -> ui::PageControl* {
        QVBoxLayout* p = nullptr;
        QVBoxLayout* s = nullptr;
        QHBoxLayout* l = nullptr;
        c.aba(PageControl1, r.aba, r.legenda, &p);
        l = ui::addRow(p);
        // The entry types come from the rows of DS_ModalidadePagFor, unlike the fixed lists on the
        // other banks' pages. All five regional pages use this same source.
        c.tiposLista(l, QString::fromUtf8("Forma de Lançamento"), r.tipo, DS_ModalidadePagFor);
        c.edit(l, "Valor", r.valor, "VALOR");
        // The payee panel is assembled here instead of through c.favorecido. It stores "F" or "J"
        // in TIPO_PESSOA_FAVORECIDO, the same letters as Itaú's payer and drawer.
        c.painel(p, r.painelFavorecido, &l);
        c.edit(l, "Favorecido", r.favorecido, "RAZAO_SOCIAL_FAVORECIDO", 150);
        c.radio(l, r.pessoa, "Tipo Pessoa", {QString::fromUtf8("Física"), QString::fromUtf8("Jurídica")},
                {"F", "J"}, "TIPO_PESSOA_FAVORECIDO");
        c.edit(l, "CNPJ/CPF", r.documento, "CNPJ_CPF_FAVORECIDO", 20);
        auto* pg = c.subPaginas(p, r.subPaginas);
        c.aba(pg, r.abaConta, r.legendaConta, &s);
        // The order changes at this call: r.conta moves ahead of r.digitoAgencia to suit c.conta.
        // Passing the fields in struct order would put the branch digit's name on the account
        // edit.
        c.conta(s, r.banco, r.pesquisaBanco, r.nomeBanco, r.agencia, r.conta, r.digitoAgencia, r.digitoConta);
        if (!r.camara.isEmpty())
            c.radio(s, r.camara, QString::fromUtf8("Câmara de Compensação"), r.camaraItens, r.camaraValores,
                    "CODIGO_COMPENSACAO");
        // One row with three lookups, for DOC purpose, service type and TED purpose. Safra is the
        // only bank that turns it off.
        if (r.listas) {
            l = ui::addRow(s);
            // No name for this control is given in the description, so it is formed from the page
            // name: for Sicoob "TbSSicoob" gives "TbSSicoobFinalidadeDoc". Renaming the page
            // renames the control as well. The other two lookups and the other-entities edit
            // follow the same pattern.
            auto* doc =
                ui::labelled(l, "Finalidade DOC", new ui::DBLookupComboBox(this, r.aba + "FinalidadeDoc"));
            // Two sources are involved. The list of choices, with key and description, comes from
            // DS_FinalidadeDocPagto, while the chosen key goes to the field of the same name in
            // ds_ through the bind that follows.
            doc->setListSource(DS_FinalidadeDocPagto, "FINALIDADE_DOC", "DESCRICAO_FINALIDADE_DOC");
            doc->bind(ds_, "FINALIDADE_DOC");
            auto* cts = ui::labelled(l, QString::fromUtf8("Tipo Serviço"),
                                     new ui::DBLookupComboBox(this, r.aba + "CompTipoServico"));
            cts->setListSource(DS_CompTipoServicoPagto, "COMP_TIPO_SERVICO", "DESCRICAO_COMP_TIPO_SERVICO");
            cts->bind(ds_, "COMP_TIPO_SERVICO");
            auto* ted =
                ui::labelled(l, "Finalidade TED", new ui::DBLookupComboBox(this, r.aba + "FinalidadeTed"));
            ted->setListSource(DS_FinalidadeTedPagto, "FINALIDADE_TED", "DESCRICAO_FINALIDADE_TED");
            ted->bind(ds_, "FINALIDADE_TED");
        }
        // From here s is the layout of the collection sub-page, so anything meant for the credit
        // sub-page has to be added above this line, or later by looking that page up by name.
        c.aba(pg, r.abaBoleto, r.legendaBoleto, &s);
        c.boleto(s, r.boleto);
        if (!r.abaContas.isEmpty()) {
            c.aba(pg, r.abaContas, QString::fromUtf8("Contas e Tributos com Código de Barras"), &s);
            c.contaComCodigo(s, r.contas);
            // Nested on purpose in the bar code branch: the box goes into s, which at this point
            // is the bills sub-page. Outside the branch it could land on the collection sub-page.
            if (!r.fgts.isEmpty()) {
                auto* ck = new ui::DBCheckBox(this, r.fgts, "Pagamento de FGTS");
                ck->valueChecked = "1";
                ck->valueUnchecked = "0";
                ck->bind(ds_, "PAGAMENTO_FGTS");
                s->addWidget(ck);
            }
        }
        if (!r.abaTributo.isEmpty()) {
            c.aba(pg, r.abaTributo, "Tributo", &s);
            l = ui::addRow(s);
            c.rotulo(l, r.lblReferencia, QString::fromUtf8("Número Referência"));
            c.edit(l, {}, r.edtReferencia, "NUMERO_REFERENCIA_TRIBUTO");
            l = ui::addRow(s);
            c.rotulo(l, r.lblCodPagamento, QString::fromUtf8("Código Pagamento"));
            // The code is edited in this field, while the description beside it is a separate text
            // bound to DESCRICAO_PARAMETRO_PAG_INSS.
            c.edit(l, {}, r.edtCodPagamento, "CODIGO_PARAMETRO_PAG_INSS");
            c.botao(l, r.btnCodPagamento, QString::fromUtf8("Pesquisa Código Pagamento"));
            c.texto(l, r.txtCodPagamento, "DESCRICAO_PARAMETRO_PAG_INSS");
            l = ui::addRow(s);
            // Month first, then the four-digit year, six characters in all: March 2024 is entered
            // as 032024.
            c.rotulo(l, r.lblExercicio, QString::fromUtf8("Exercício (MMAAAA)"));
            c.edit(l, {}, r.edtExercicio, "EXERCICIO", 6);
            c.edit(l, "Outras Entidades", r.aba + "OutrasEntidades", "VALOR_OUTRAS_ENTIDADES");
        }
        return pg;
    };

    // Sicoob.
    pagina({"TbSSicoob",
            "SICOOB",
            "DBLkC_ModalidadeSicoob",
            "DBEdit180",
            "PnlFavorecidoCPF_CNPJSicoob",
            "DBEdit181",
            "RdGTipoPessoaSicoob",
            "DBEdit182",
            "PgCSicoob",
            "TbSCreditoCCSicoob",
            QString::fromUtf8("Crédito em Conta Corrente"),
            "DBEdit156",
            "SpeedButton29",
            "DBText22",
            "DBEdit183",
            "DBEdit185",
            "DBEdit186",
            "DBEdit187",
            "cxDBRadioGroup28",
            {"DOC", "TED"},
            {"700", "018"},
            "TbSDupBancariaSicoob",
            QString::fromUtf8("Liquidação de Títulos em Carteira de Cobrança"),
            {"DBEdtCodBancoFornSicoob", "SpBBancoFornSicoob", "SpeedButton31", "LblBancoFornSicoob",
             "DBEdTipoCodBarSicoob", "SpBTipoCodigoBarraSicoob", "LblTipoCodigoBarraSicoob",
             "RdGTipoLayoutSicoob", "LblLayoutSicoob", "EdtCodBarraSicoob", "SpBCodigoBarraSicoob",
             "DBCtrlGrid8", "DBEdit184", "ComLedSicoob", "LblCodBarSicoob"},
            "TbSContasTributosComCodigoBarrasSicoob",
            "CkBPgtoFGTSSicoob",
            {"RdGTipoLayoutTributosSicoob", "EdtCodBarraSicoobCtaTriComCodigoBarra",
             "EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
             "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra",
             "EdtDataVencimentoSicoobCtaTriComCodigoBarra", "EdtDataPagamentoSicoobCtaTriComCodigoBarra",
             "edtValorSicoobCtaTriComCodigoBarra", "SpeedButton30", "SpeedButton32", "ComLedCtoSicoob",
             "LblCodBarCtoSicoob"},
            "TbSTributoSicoob",
            "Label310",
            "DBEdit189",
            "Label320",
            "Edt_CodigoPagamentoSicoob",
            "SpBCodigoPagamentoSicoob",
            "DBText25",
            "LblExercicioSicoob",
            "DBEditExercicioSicoob"});
    // Only Sicoob has this choice, so it is added after the template has finished and is not part
    // of PaginaRegional.
    auto* rgSicoob = new ui::DBRadioGroup(this, "cxDBRadioGroup29", "Indicativo Forma Pagamento");
    rgSicoob->setItems({QString::fromUtf8("Débito em Conta Corrente"),
                        QString::fromUtf8("Débito Empréstimo/Financiamento"),
                        QString::fromUtf8("Débito Cartão de Crédito")});
    // INDICATIVO_FORMA_PAGAMENTO is also used by Safra, with another meaning: "02" is a loan or
    // financing debit here and "Alteração" there. Reading the field needs the bank as context.
    rgSicoob->setValues({"01", "02", "03"});
    rgSicoob->bind(ds_, "INDICATIVO_FORMA_PAGAMENTO");
    // The page is found by the name given as abaConta in the Sicoob description, so the two texts
    // must stay equal. As addWidget appends, the group comes below the lookup row.
    controle<QWidget>("TbSCreditoCCSicoob")->layout()->addWidget(rgSicoob);

    // Sofisa.
    auto* pgSofisa = pagina({"tabSofisa",
                             "Sofisa",
                             "cmbSofisaModalidade",
                             "edtSofisaValor",
                             "pnlSofisaFavorecido",
                             "edtSofisaFavorecido",
                             "rgpSofisaTipoPessoa",
                             "edtSofisaDocumento",
                             "pgcSofisaTipoDocumentos",
                             "tabSofisaContaCorrente",
                             QString::fromUtf8("Crédito em Conta Corrente"),
                             "edtSofisaBancoFornecedor",
                             "btnSofisaBancoFornecedor",
                             "ettSofisaBancoFornecedor",
                             "edtSofisaAgenciaFornecedor",
                             "edtSofisaDigitoAgenciaFornecedor",
                             "edtSofisaContaCorrenteFornecedor",
                             "edtSofisaDigitoContaCorrenteFornecedor",
                             "rgpSofisaCamaraCompensacao",
                             {"DOC", "TED"},
                             {"700", "018"},
                             "tabSofisaTT",
                             QString::fromUtf8("Liquidação de Títulos em Carteira de Cobrança"),
                             {"edtSofisaBancoFornecedorTT", "btnSofisaBancoTT", "SpeedButton36",
                              "LblBancoFornSofisa", "edtSofisaTipoCodBarraTT", "btnSofisaTipoCodigoBarra",
                              "LblTipoCodigoBarraSofisa", "rgpSofisaTipoLayout", "lblSofisaLayout",
                              "edtSofisaCodBarraTT", "btnSofisaCodBarraLimpa", "grdSofisaCodigoBarras",
                              "edtSofisaCampoCodBarraTT", "ComLed12", "lblSofisaLeitorCodBarraDesativado"},
                             "tabSofisaContasTributosComCodigoBarras",
                             "cxDBCheckBox1",
                             {"RdGTipoLayoutTributosSofisa",
                              "EdtCodBarraSofisaCtaTriComCodigoBarra",
                              "EdtLinDig1SofisaCtaTriComCodigoBarra",
                              "EdtLinDig2SofisaCtaTriComCodigoBarra",
                              "EdtLinDig3SofisaCtaTriComCodigoBarra",
                              "EdtLinDig4SofisaCtaTriComCodigoBarra",
                              "EdtDataVencimentoSofisaCtaTriComCodigoBarra",
                              "EdtDataPagamentoSofisaCtaTriComCodigoBarra",
                              "edtValorSofisaCtaTriComCodigoBarra",
                              "btnCodBarraSofisaCtaTriComCodigoBarra",
                              "btnSofisaCodBrrasLimpaLinhaDigitavel",
                              {},
                              {}},
                             "tabSofisaTributo",
                             "lblSofisaTributoNumeroReferencia",
                             "edtSofisaTributoNumeroReferencia",
                             "lblSofisaTributoCodPagamento",
                             "edtSofisaTributoCodPagamento",
                             "btnSofisaTributoCodPagamento",
                             "ettSofisaTributoCodPagamento",
                             "LblExercicioSofisa",
                             "edtExercicioSofisa"});
    {
        QVBoxLayout* s = nullptr;
        // Uses the page control returned by pagina to append a PIX sub-page after those of the
        // template. The template has no slot for PIX.
        c.aba(pgSofisa, "tabSofisaPIX", "PIX", &s);
        c.pix(s, "ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix", "edt_sofisa_pix_qrcode",
              "cxDBRadioGroup34", "ckb_sofisa_tipo_do_pagamento", false);
    }

    // Banrisul.
    pagina({"tabBanrisul",
            "Banrisul",
            "cmbBanrisulModalidade",
            "edtBanrisulValor",
            "PnlBanrisulFavorecido",
            "edtBanrisulFavorecido",
            "rgpBanrisulTipoPessoa",
            "edtBanrisulDocumento",
            "pgcBanrisulTipoDocumentos",
            "tabBanrisulContaCorrente",
            QString::fromUtf8("Crédito em Conta Corrente"),
            "edtBanrisulBancoFornecedor",
            "btnBanrisulBancoFornecedor",
            "ettBanrisulBancoFornecedor",
            "edtBanrisulAgenciaFornecedor",
            "edtBanrisulDigitoAgenciaFornecedor",
            "edtBanrisulContaCorrenteFornecedor",
            "edtBanrisulDigitoContaCorrenteFornecedor",
            "rgpBanrisulCamaraCompensacao",
            {"DOC", "TED", "PIX"},
            {"700", "018", "009"},
            "tabBanrisulTT",
            QString::fromUtf8("Liquidação de Títulos em Carteira de Cobrança"),
            {"edtBanrisulBancoFornecedorTT", "btnBanrisulBancoTT", "SpeedButton35", "LblBancoFornBanrisul",
             "edtBanrisulTipoCodBarraTT", "btnBanrisulTipoCodigoBarra", "LblTipoCodigoBarraBanrisul",
             "rgpBanrisulTipoLayout", "lblBanrisulLayout", "edtBanrisulCodBarraTT",
             "btnBanrisulCodBarraLimpa", "grdBanrisulCodigoBarras", "edtBanrisulCampoCodBarraTT", "ComLed13",
             "lblBanrisulLeitorCodBarraDesativado"},
            "tabBanrisulContasTributosComCodigoBarras",
            "cxDBCheckBox2",
            {"RdGTipoLayoutTributosBanrisul",
             "EdtCodBarraBanrisulCtaTriComCodigoBarra",
             "EdtLinDig1BanrisulCtaTriComCodigoBarra",
             "edtLinDig2BanrisulCtaTriComCodigoBarra",
             "edtLinDig3BanrisulCtaTriComCodigoBarra",
             "edtLinDig4BanrisulCtaTriComCodigoBarra",
             "edtDataVencimentoBanrisulCtaTriComCodigoBarra",
             "edtDataPagamentoBanrisulCtaTriComCodigoBarra",
             "edtValorBanrisulCtaTriComCodigoBarra",
             "SpeedButton39",
             "btnBanrisulCodBrrasLimpaLinhaDigitavel",
             {},
             {}},
            "tabBanrisulTributo",
            "lblBanrisulTributoNumeroReferencia",
            "edtBanrisulTributoNumeroReferencia",
            "lblBanrisulTributoCodPagamento",
            "edtBanrisulTributoCodPagamento",
            "btnBanrisulTributoCodPagamento",
            "ettBanrisulTributoCodPagamento",
            "LblExercicioBanrisul",
            "edtExercicioBanrisul"});
    {
        QHBoxLayout* l = nullptr;
        // The credit page is found by the abaConta name from the Banrisul description. layout()
        // returns the general QLayout type, and qobject_cast gives null unless it really is a
        // QVBoxLayout, so this relies on c.aba giving its pages a vertical layout.
        auto* cc = qobject_cast<QVBoxLayout*>(controle<QWidget>("tabBanrisulContaCorrente")->layout());
        c.painel(cc, "pnlBanrisulPix", &l);
        // The panel's own layout l is horizontal, so a vertical one is nested in it to stack the
        // PIX controls. addLayout hands v over to l, and it needs no deletion here.
        auto* v = new QVBoxLayout;
        l->addLayout(v);
        // Banrisul's PIX fields sit in a panel on the credit sub-page, not on a tab of their own,
        // beside the clearing choice that offers "PIX" as "009". The QR code and payment type
        // names are empty, and the last flag is true, where the Itaú, Bradesco and Sofisa calls
        // pass false.
        c.pix(v, "ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix", {}, "ckb_Banrisul_tipo_conta_pix",
              {}, true);
    }

    // Safra.
    pagina(
        {"tabSafra",
         "Safra",
         "cmbSafraModalidade",
         "edtSafraValor",
         "PnlSafraFavorecido",
         "edtSafraFavorecido",
         "rgpSafraTipoPessoa",
         "edtSafraDocumento",
         "pgcSafraTipoDocumentos",
         "tabSafraContaCorrente",
         "DOC / TED / Crédito em Conta",
         "edtSafraBancoFornecedor",
         "btnSafraBancoFornecedor",
         "ettSafraBancoFornecedor",
         "edtSafraAgenciaFornecedor",
         "edtSafraDigitoAgenciaFornecedor",
         "edtSafraContaCorrenteFornecedor",
         "edtSafraDigitoContaCorrenteFornecedor",
         {},
         {},
         {},
         "tabSafraTitulo",
         QString::fromUtf8("Liquidação de cobrança"),
         {"edtSafraBancoFornecedorTT", "btnSafraBancoTT", "btnCadastraBancoSafra", "LblBancoFornSafra",
          "edtSafraTipoCodBarraTT", "btnSafraTipoCodigoBarra", "LblTipoCodigoBarraSafra",
          "rgpSafraTipoLayout", "lblSafraLayout", "edtSafraCodBarraTT", "btnSafraCodBarraLimpa",
          "grdSafraCodigoBarras", "edtSafraCampoCodBarraTT", "ComLed14", "lblSafraLeitorCodBarraDesativado"},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         {},
         false});
    {
        QHBoxLayout* l = nullptr;
        // Safra's description leaves camara empty, so the template created no clearing group; the
        // one below is placed in a named panel instead. cc is the credit page's layout and is used
        // again for the two groups further down.
        auto* cc = qobject_cast<QVBoxLayout*>(controle<QWidget>("tabSafraContaCorrente")->layout());
        c.painel(cc, "pnlSafraCamaraCompensacao", &l);
        // Safra has its own codes: DOC is "01", TED is "02" and "CC" is "03". They go to the same
        // CODIGO_COMPENSACAO field in which the other regional banks store "700" and "018".
        c.radio(l, "rgpSafraCamaraCompensacao", QString::fromUtf8("Câmara de Compensação"),
                {"DOC", "TED", "CC"}, {"01", "02", "03"}, "CODIGO_COMPENSACAO");
        // Captions for docsV, paired by position and used on both Safra sub-pages. "Bloqueto", the
        // fifth, is stored as "BLQ".
        const QStringList docs = {"Duplicata",
                                  "Nota Fiscal",
                                  "Recibo",
                                  "NFF",
                                  "Bloqueto",
                                  "Outros",
                                  QString::fromUtf8("Nota Promissória")};
        const QStringList docsV = {"DUP", "NF", "REC", "NFF", "BLQ", "OUT", "NP"};
        // Captions for ocV, also shared by both sub-pages. Here the codes do run in sequence, so
        // "Exclusão", the third, stores "03"; a new entry should still be added to both lists at
        // the same position.
        const QStringList oc = {QString::fromUtf8("Inclusão"),
                                QString::fromUtf8("Alteração"),
                                QString::fromUtf8("Exclusão"),
                                QString::fromUtf8("Autorização"),
                                "Bloqueio",
                                "Desbloqueio"};
        const QStringList ocV = {"01", "02", "03", "04", "05", "06"};
        c.radio(cc, "rgSafraTipoDocumento", "Tipo Documento", docs, docsV, "TIPO_DOCUMENTO");
        // Although captioned as an occurrence code, the choice is stored in
        // INDICATIVO_FORMA_PAGAMENTO, the field that holds Sicoob's form of debit.
        c.radio(cc, "rgSafraCodigoOcorrencia", QString::fromUtf8("Código Ocorrência"), oc, ocV,
                "INDICATIVO_FORMA_PAGAMENTO");
        // The same two groups are repeated on the collection sub-page. They need names of their
        // own, hence the TT ending, but are bound to the same fields, so a record has one document
        // type and one occurrence code whichever sub-page is used.
        auto* tt = qobject_cast<QVBoxLayout*>(controle<QWidget>("tabSafraTitulo")->layout());
        c.radio(tt, "rgSafraTipoDocumentoTT", "Tipo Documento", docs, docsV, "TIPO_DOCUMENTO");
        c.radio(tt, "rgSafraCodigoOcorrenciaTT", QString::fromUtf8("Código Ocorrência"), oc, ocV,
                "INDICATIVO_FORMA_PAGAMENTO");
    }

    // Sicredi.
    pagina({"TabSicredi",
            "Sicredi",
            "LkCSicrediModalidade",
            "EdtSicrediValor",
            "Pnl_FavorecidoCPF_CNPJSicredi",
            "EdtSicrediFavorecido",
            "RdGTipoPessoaSicredi",
            "EdtSicrediDocumento",
            "PgCSicredi",
            "TbSCreditoCCSicredi",
            QString::fromUtf8("Crédito em Conta Corrente"),
            "Edt_CredioBancoFornecedorSicredi",
            "SpB_CredioBancoFornecedorSicredi",
            "TxtCredioBancoFornecedorSicredi",
            "EdtSicrediAgencia",
            "EdtSicrediDigitoAgencia",
            "EdtSicrediConta",
            "EdtSicrediDigitoConta",
            "RGCompensacaoSicredi",
            {"DOC", "TED"},
            {"700", "018"},
            "TbSDupBancariaSicredi",
            QString::fromUtf8("Liquidação de Títulos Sicredi"),
            {"DBEdt_CodBancoFornSicredi", "SpB_BancoFornSicredi", "SpeedButton37", "LblBancoFornSicredi",
             "DBEd_TipoCodBarSicredi", "SpB_TipoCodigoBarraSicredi", "LblTipoCodigoBarraSicredi",
             "RdGTipoLayoutSicredi", "LblLayoutSicredi", "Edt_CodBarraSicredi", "SpB_CodigoBarraSicredi",
             "DBCtrlGrid10", "DBEdit210", "ComLedSicredi", "Lbl_CodBarSicredi"},
            "TbSContasTributosComCodigoBarrasSicredi",
            "CkBPgtoFGTSSicredi",
            {"RdGTipoLayoutTributosSicredi", "EdtCodBarraSicrediCtaTriComCodigoBarra",
             "EdtLinDig1SicrediCtaTriComCodigoBarra", "EdtLinDig2SicrediCtaTriComCodigoBarra",
             "EdtLinDig3SicrediCtaTriComCodigoBarra", "EdtLinDig4SicrediCtaTriComCodigoBarra",
             "EdtDataVencimentoSicrediCtaTriComCodigoBarra", "EdtDataPagamentoSicrediCtaTriComCodigoBarra",
             "edtValorSicrediCtaTriComCodigoBarra", "Spb_CodBarraSicrediCtaTriComCodigoBarra",
             "Spb_SicrediCodBrrasLimpaLinhaDigitavel", "ComLedCtoSicredi", "LblCodBarCtoSicredi"},
            "TbSTributoSicredi",
            "LblSicrediTributoNumeroReferencia",
            "EdtSicrediTributoNumeroReferencia",
            "LblSicrediTributoCodPagamento",
            "EdtSicrediTributoCodPagamento",
            "SpbSicrediTributoCodPagamento",
            "TxtSicrediTributoCodPagamento",
            "LblExercicioSicredi",
            "EdtExercicioSicredi"});
}
