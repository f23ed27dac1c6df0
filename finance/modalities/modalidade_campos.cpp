// The field rules: for the paying bank and the payment type, which sub-page is shown, which panels,
// labels and edits are visible or enabled, which captions apply, which values the type fixes, and, while
// the row is being inserted, which payee and payer data come from the payable title. No message, no
// refusal: the refusals belong to the bar-code entries, the page handlers and saving.
#include <QLabel>

#include "finance/modalities/detalhe_titulo_modalidade.h"
#include "finance/modalities/modalidade_tipos.h"
#include "finance/modalities/titulo_pagar_detalhe_modalidade.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"

using namespace modalidade;

namespace {

bool em(const QString& tipo, std::initializer_list<const char*> lista) {
    for (const char* t : lista)
        if (tipo == t) return true;
    return false;
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::mostraSubPagina(ui::PageControl* pc, ui::TabSheet* mostra,
                                                         const QStringList& outras) {
    for (const QString& o : outras) controle<ui::TabSheet>(o)->setTabVisible(false);
    mostra->setTabVisible(true);
    pc->setActivePage(mostra);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraCamposModalidade() {
    controle<ui::TabSheet>("TabPix")->setTabVisible(false);
    controle<QWidget>("pnlObservacao")->setVisible(false);
    if (!row().active()) return;
    switch (bancoModalidade()) {
        case 1:
            configuraBB();
            break;
        case 33:
            configuraSantander();
            break;
        case 341:
            configuraItau();
            break;
        case 356:
            configuraReal();
            break;
        case 409:
            configuraUnibanco();
            break;
        case 237:
            if (leiaute_pagfor != "CNAB 240")
                configuraBradesco();
            else
                configuraBradescoCnab240();
            break;
        case 41:
            AjustaPaginasBanrisul();
            LimpaCamposBanrisul();
            break;
        case 422:
            AjustaPaginasSafra();
            LimpaCamposSafra();
            break;
        case 637:
            AjustaPaginasSofisa();
            LimpaCamposSofisa();
            break;
        case 745:
            configuraCitibank();
            break;
        case 756:
            AjustaPaginasSicoob();
            LimpaCamposSicoob();
            break;
        case 748:
            AjustaPaginasSicredi();
            LimpaCamposSicredi();
            break;
        default:
            break;
    }
    dadosFavorecido();
}

namespace {

// Shows exactly the panels of `visiveis` among `todos`.
template <class F>
void paineis(F controle, const QStringList& todos, const QStringList& visiveis) {
    for (const QString& p : todos) controle(p)->setVisible(visiveis.contains(p));
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::configuraBB() {
    const QString t = modalidade();
    auto* pc = controle<ui::PageControl>("pgFormaLancBB");
    auto* cc = controle<ui::TabSheet>("TabCreditoCCBB");
    auto* dup = controle<ui::TabSheet>("TabDupBancariaBB");
    auto* tri = controle<ui::TabSheet>("TabTributoBB");
    auto* nome = controle<QWidget>("pnlFavorecidoBB");
    auto* doc = controle<QWidget>("pnlDadosFavorecidoBB");
    const QStringList todos = {"pnlFGTSBB",
                               "pnlDataExercicioBB",
                               "pnlParcelaTributoBB",
                               "pnlReceitaTributoBB",
                               "pnlValorOutrasEntidadesBB",
                               "pnlIeTributoBB",
                               "pnlDividaAtivaTributoBB",
                               "pnlTipoServicoTributoBB"};
    const auto w = [this](const QString& n) { return controle<QWidget>(n); };
    const auto exercicio = [this](const char* c) {
        controle<ui::Label>("lblExercicioBB")->setCaption(QString::fromUtf8(c));
    };
    const bool fgts = f("PAGAMENTO_FGTS").asInteger() == 1;
    if (em(t, {"01", "02", "03", "04", "05", "10"})) {
        mostraSubPagina(pc, cc, {"TabDupBancariaBB", "TabTributoBB"});
        nome->setVisible(true);
        doc->setVisible(true);
    } else if (em(t, {"30", "31"})) {
        mostraSubPagina(pc, dup, {"TabCreditoCCBB", "TabTributoBB"});
        nome->setVisible(true);
        doc->setVisible(true);
        AtualizaGridCampos();
    } else if (t == "11") {
        mostraSubPagina(pc, dup, {"TabCreditoCCBB"});
        tri->setTabVisible(fgts);
        nome->setVisible(true);
        doc->setVisible(false);
        paineis(w, todos, fgts ? QStringList{"pnlFGTSBB"} : QStringList{});
        if (!fgts && editando()) f("FINALIDADE_DOC").setValue("98");
        AtualizaGridCampos();
    } else if (em(t, {"16", "17", "18", "21", "22", "23", "24"})) {
        mostraSubPagina(pc, tri, {"TabCreditoCCBB", "TabDupBancariaBB"});
        nome->setVisible(false);
        doc->setVisible(false);
        if (t == "16") {
            paineis(w, todos, {"pnlDataExercicioBB", "pnlValorOutrasEntidadesBB"});
            exercicio("Exercício (DDMMAAAA)");
        } else if (t == "17") {
            paineis(w, todos, {"pnlDataExercicioBB", "pnlValorOutrasEntidadesBB"});
            exercicio("Exercício (MMAAAA)");
        } else if (t == "18") {
            paineis(w, todos, {"pnlDataExercicioBB", "pnlReceitaTributoBB", "pnlValorOutrasEntidadesBB"});
            exercicio("Exercício (MMAAAA)");
        } else if (t == "21") {
            paineis(w, todos, {"pnlDataExercicioBB", "pnlIeTributoBB"});
            exercicio("Exercício (MMAAAA) / N° Parcela");
        } else {
            paineis(w, todos,
                    {"pnlDataExercicioBB", "pnlParcelaTributoBB", "pnlValorOutrasEntidadesBB",
                     "pnlIeTributoBB", "pnlDividaAtivaTributoBB"});
            exercicio("Exercício (MMAAAA)");
        }
    }
    controle<QWidget>("dbeCodBancoForn")->setEnabled(t != "10");
    for (const char* e : {"dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"})
        controle<QWidget>(e)->setEnabled(t != "02" && t != "10");
    controle<ui::RadioGroup>("rgTipoServicoBB")->setItemEnabled(0, t != "05");
    controle<QWidget>("rgTipoServicoDupBB")->setEnabled(t != "30" && t != "31");
    controle<QWidget>("pnlTipoServPagBB")->setVisible(t != "04");
    controle<QWidget>("ckPagFGTSBB")->setVisible(t == "11");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::configuraSantander() {
    PageControl1->setActivePage(controle<ui::TabSheet>("TabSantander"));
    const QString t = modalidade();
    auto* pc = controle<ui::PageControl>("pgFormaLancSantander");
    const QStringList abas = {"TabCreditoCCSantander", "TabDupBancariaSantander", "TabTributoSantander",
                              "TabIpvaSantander", "TabContasTributosComCodigoBarrasSantander"};
    QString texto = controle<ui::ComboBox>("dbFormaLancamentoSantander")->text();
    if (texto.isEmpty()) texto = f("DESCRICAO_MODALIDADE").asString();
    const auto mostra = [&](const QString& aba, const QString& legenda) {
        auto* tab = controle<ui::TabSheet>(aba);
        QStringList outras = abas;
        outras.removeAll(aba);
        mostraSubPagina(pc, tab, outras);
        tab->setCaption(legenda);
    };
    const auto vis = [this](const char* n, bool v) { controle<QWidget>(n)->setVisible(v); };
    const QStringList tributos = {"pnlDataExercicioSantander",     "pnlParcelaTributoSantander",
                                  "pnlReceitaTributoSantander",    "pnlValorOutrasEntidadesSantander",
                                  "pnlIeTributoSantander",         "pnlDividaAtivaTributoSantander",
                                  "pnlTipoServicoTributoSantander"};
    const auto w = [this](const QString& n) { return controle<QWidget>(n); };
    const QString semCodigo = QString::fromUtf8("Tributos e Impostos SEM código de barras - ");
    bool observacao = false;
    const auto ambos = [&](bool v) {
        vis("pnlFavorecidoSantander", v);
        vis("pnlDadosFavorecidoSantander", v);
    };
    if (em(t, {"01", "05", "10", "03", "20", "35"})) {
        mostra("TabCreditoCCSantander", texto);
        ambos(true);
        vis("pnlFGTSSantander", false);
        const bool doc = t == "03";
        vis("pnlTipoContaSantander", doc);
        vis("pnlCamaraCompensacaoSantander", doc);
        vis("pnlTipoServicoSantander", true);
        observacao = t != "35";
    } else if (t == "11") {
        mostra("TabContasTributosComCodigoBarrasSantander", texto);
        ambos(true);
        AlternaCodBarLinhaDigitavel("B");
        if (editando()) f("FINALIDADE_DOC").setValue("98");
        AtualizaGridCampos();
    } else if (em(t, {"16", "17", "18", "22", "23", "24"})) {
        mostra("TabTributoSantander", semCodigo + texto);
        ambos(false);
        vis("pnlFGTSSantander", false);
        auto* lbl = controle<ui::Label>("lblExercicioSantander");
        if (t == "16" || t == "17") {
            paineis(w, tributos,
                    {"pnlDataExercicioSantander", "pnlValorOutrasEntidadesSantander",
                     "pnlTipoServicoTributoSantander"});
            controle<QWidget>("lblReferenciaTributoSantander")->setEnabled(t == "16");
            controle<QWidget>("dbeReferenciaTributoSantander")->setEnabled(t == "16");
            lbl->setCaption(t == "16" ? QString::fromUtf8("Exercício (\"DDMMAAAA\")")
                                      : QString::fromUtf8("Exercício (\"MMAAAA\")"));
        } else if (t == "18") {
            paineis(w, tributos,
                    {"pnlDataExercicioSantander", "pnlReceitaTributoSantander",
                     "pnlValorOutrasEntidadesSantander", "pnlTipoServicoTributoSantander"});
            lbl->setCaption(QString::fromUtf8("Exercício (\"DDMMAAAA\")"));
        } else {
            paineis(w, tributos,
                    {"pnlDataExercicioSantander", "pnlParcelaTributoSantander", "pnlIeTributoSantander",
                     "pnlDividaAtivaTributoSantander", "pnlTipoServicoTributoSantander"});
            lbl->setCaption(QString::fromUtf8("Exercício (\"MMAAAA\")"));
        }
    } else if (em(t, {"25", "26", "27"})) {
        mostra("TabIpvaSantander", semCodigo + texto);
        ambos(false);
    } else if (em(t, {"30", "31"})) {
        mostra("TabDupBancariaSantander", texto);
        ambos(true);
        AtualizaGridCampos();
    }
    const bool banco = t != "01" && detalhe_.Q_TituloPagar().fieldByName("CODIGO_FAVORECIDO").asFloat() == 0;
    controle<QWidget>("dbeCodBancoFornSantander")->setEnabled(banco);
    controle<QWidget>("psqBancoSantander1")->setEnabled(banco);
    controle<QWidget>("pnlObservacao")->setVisible(observacao);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::configuraItau() {
    const QString t = modalidade();
    auto* pc = controle<ui::PageControl>("pgFormaLancItau");
    const QStringList abas = {"TabCreditoCCItau", "TabDupBancariaItau", "TabTributoItau", "TabIpvaItau",
                              "tbPIX"};
    const auto mostra = [&](const QString& aba) {
        QStringList outras = abas;
        outras.removeAll(aba);
        mostraSubPagina(pc, controle<ui::TabSheet>(aba), outras);
    };
    const auto vis = [this](const QString& n, bool v) { controle<QWidget>(n)->setVisible(v); };
    if (em(t, {"01", "02", "03", "05", "06", "07", "10", "41", "43", "60"})) {
        mostra("TabCreditoCCItau");
        vis("pnlFavorecidoItau", true);
        vis("pnlDadosFavorecidoItau", true);
    } else if (em(t, {"13", "19", "28", "30", "31"})) {
        mostra("TabDupBancariaItau");
        vis("pnlFavorecidoItau", true);
        vis("pnlDadosFavorecidoItau", true);
        vis("pnlPagadorItau", t == "30" || t == "31");
        AtualizaGridCampos();
    } else if (em(t, {"16", "17", "18", "22"})) {
        mostraSubPagina(pc, controle<ui::TabSheet>("TabTributoItau"),
                        {"TabDupBancariaItau", "TabIpvaItau", "tbPIX"});
        vis("pnlFavorecidoItau", true);
        vis("pnlDadosFavorecidoItau", false);
        vis("pnlDataExercicioItau", true);
        vis("pnlParcelaTributoItau", t == "22");
        vis("pnlReceitaTributoItau", t == "18");
        vis("pnlValorOutrasEntidadesItau", t != "22");
        vis("pnlIeTributoItau", t == "22");
        vis("pnlDividaAtivaTributoItau", t == "22");
        vis("pnlHonorarioItau", t == "22");
        vis("pnlCodigoPagamento", t == "16");
        vis("pnlTipoServicoTributoItau", true);
        vis("pnlNumReferenciaItau", t == "16");
        controle<ui::Label>("lblExercicioItau")
            ->setCaption(t == "16" || t == "18" ? QString::fromUtf8("Exercício (DDMMAAAA)")
                                                : QString::fromUtf8("Exercício (MMAAAA)"));
    } else if (em(t, {"25", "27"})) {
        mostra("TabIpvaItau");
        vis("pnlFavorecidoItau", true);
        vis("pnlDadosFavorecidoItau", false);
    } else if (t == "45" || t == "47") {
        controle<ui::TabSheet>("tbPIX")->setTabVisible(true);
        for (const char* a : {"TabDupBancariaItau", "TabTributoItau", "TabIpvaItau"})
            controle<ui::TabSheet>(a)->setTabVisible(false);
        controle<QWidget>("memoQRCode")->setEnabled(t == "47");
        controle<QWidget>("cxTipoChave")->setEnabled(t == "45");
        controle<QWidget>("memoChave")->setEnabled(t == "45");
        if (editando()) f("FINALIDADE_DOC").setValue("20");
    }
    // Whatever the type: the supplier's branch and account (with their captions) for the types that credit
    // them, and the service kinds each type allows.
    const bool conta = t != "02" && t != "10";
    for (const char* nome : {"dbAgFornItau", "dbDigAgFornItau", "dbCcFornItau", "dbDigCcFornItau"}) {
        auto* edit = controle<QWidget>(nome);
        edit->setEnabled(conta);
        for (QLabel* rotulo : findChildren<QLabel*>())
            if (rotulo->buddy() == edit) rotulo->setEnabled(conta);
    }
    const QStringList credito{"01", "02", "03", "10", "41"};
    const QStringList fornecedores{"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"};
    const QList<QStringList> servicos{
        credito + QStringList{"05"},                                              // Dividendos
        credito,                                                                  // Debêntures
        fornecedores,                                                             // Fornecedores
        {"16", "17", "18", "19", "21", "22", "25", "27", "28", "29"},             // Tributos
        credito + QStringList{"60"},                                              // Salários
        credito + QStringList{"05"},                                              // Fundos de investimentos
        credito,                                                                  // Sinistros de seguros
        credito,                                                                  // Despesas de viajante
        fornecedores,                                                             // Representantes autorizados
    };
    auto* servico = controle<ui::RadioGroup>("rgTipoServicoItau");
    for (int i = 0; i < servicos.size(); ++i) servico->setItemEnabled(i, servicos[i].contains(t));
    auto* servicoDup = controle<ui::RadioGroup>("rgTipoServicoDupItau");
    servicoDup->setItemEnabled(0, em(t, {"13", "30", "31"}));
    servicoDup->setItemEnabled(1, em(t, {"13", "30", "31"}));
    servicoDup->setItemEnabled(2, t == "19" || t == "28");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::configuraReal() {
    const QString t = modalidade();
    auto* pc = controle<ui::PageControl>("pgFormaLancReal");
    const QStringList abas = {"TabCreditoCCReal", "TabDupBancariaReal", "TabTributoReal", "TabIpvaReal"};
    const auto mostra = [&](const QString& aba) {
        QStringList outras = abas;
        outras.removeAll(aba);
        mostraSubPagina(pc, controle<ui::TabSheet>(aba), outras);
    };
    const auto vis = [this](const QString& n, bool v) { controle<QWidget>(n)->setVisible(v); };
    const QStringList todos = {"pnlFGTSReal",
                               "pnlDataExercicio",
                               "pnlParcelaTributoReal",
                               "pnlReceitaTributoReal",
                               "pnlValorOutrasEntidadesReal",
                               "pnlIeTributoReal",
                               "pnlDividaAtivaTributoReal",
                               "pnlTipoServicoTributoReal"};
    const auto w = [this](const QString& n) { return controle<QWidget>(n); };
    const auto ambos = [&](bool v) {
        vis("pnlFavorecidoReal", v);
        vis("pnlDadosFavorecidoReal", v);
    };
    auto* lbl = controle<ui::Label>("lblExercicio");
    const auto referencia = [this](bool e) {
        controle<QWidget>("lblReferenciaTributo")->setEnabled(e);
        controle<QWidget>("dbeReferenciaTributo")->setEnabled(e);
    };
    const bool fgts = f("PAGAMENTO_FGTS").asInteger() == 1;
    if (em(t, {"01", "02", "03", "10"})) {
        mostra("TabCreditoCCReal");
        ambos(true);
        vis("pnlDataExercicio", false);
        vis("pnlFGTSReal", false);
    } else if (em(t, {"20", "41", "43"})) {
        mostra("TabCreditoCCReal");
        ambos(true);
    } else if (t == "11") {
        mostraSubPagina(pc, controle<ui::TabSheet>("TabDupBancariaReal"),
                        {"TabCreditoCCReal", "TabIpvaReal"});
        controle<ui::TabSheet>("TabTributoReal")->setTabVisible(fgts);
        vis("pnlFavorecidoReal", true);
        vis("pnlDadosFavorecidoReal", false);
        paineis(w, todos, fgts ? QStringList{"pnlFGTSReal"} : QStringList{});
        if (!fgts && editando()) f("FINALIDADE_DOC").setValue("98");
        AtualizaGridCampos();
    } else if (em(t, {"16", "17", "18", "19", "22", "23", "24"})) {
        mostra("TabTributoReal");
        ambos(false);
        if (t == "16" || t == "17") {
            paineis(w, todos,
                    {"pnlDataExercicio", "pnlValorOutrasEntidadesReal", "pnlTipoServicoTributoReal"});
            lbl->setCaption(t == "16" ? QString::fromUtf8("Exercício (\"DDMMAAAA\")")
                                      : QString::fromUtf8("Exercício (\"MMAAAA\")"));
            referencia(t == "16");
        } else if (t == "18") {
            paineis(w, todos,
                    {"pnlDataExercicio", "pnlReceitaTributoReal", "pnlValorOutrasEntidadesReal",
                     "pnlTipoServicoTributoReal"});
            lbl->setCaption(QString::fromUtf8("Exercício (\"DDMMAAAA\")"));
        } else if (t == "19") {
            paineis(w, todos, {"pnlTipoServicoTributoReal"});
        } else {
            paineis(w, todos,
                    {"pnlDataExercicio", "pnlParcelaTributoReal", "pnlIeTributoReal",
                     "pnlDividaAtivaTributoReal", "pnlTipoServicoTributoReal"});
            lbl->setCaption(QString::fromUtf8("Exercício (\"MMAAAA\")"));
        }
    } else if (em(t, {"25", "26", "27"})) {
        mostra("TabIpvaReal");
        ambos(false);
    } else if (em(t, {"30", "31"})) {
        mostra("TabDupBancariaReal");
        ambos(true);
        AtualizaGridCampos();
    }
    vis("pnlParcelaIpvaReal", t != "27");
    controle<QWidget>("dbeCodBancoFornReal")->setEnabled(t != "01");
    controle<QWidget>("psqBancoReal1")->setEnabled(t != "01");
    controle<QWidget>("dbCcFornReal")->setEnabled(t != "02" && t != "10");
    controle<QWidget>("dbDigCcFornReal")->setEnabled(t != "02" && t != "10");
    controle<QWidget>("rgTipoServicoDupReal")->setEnabled(t != "30" && t != "31");
    vis("ckPagFGTSReal", t == "11");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::configuraUnibanco() {
    const QString t = modalidade();
    auto* pc = controle<ui::PageControl>("pgFormaLancUnb");
    const QStringList abas = {"TabCreditoCCUnb", "TabDupBancariaUnb", "TabTributoUnb"};
    const auto mostra = [&](const QString& aba) {
        QStringList outras = abas;
        outras.removeAll(aba);
        mostraSubPagina(pc, controle<ui::TabSheet>(aba), outras);
    };
    const auto vis = [this](const QString& n, bool v) { controle<QWidget>(n)->setVisible(v); };
    if (em(t, {"01", "02", "03", "04"})) {
        mostra("TabCreditoCCUnb");
        vis("pnlFavorecidoUnb", true);
        vis("pnlDadosFavorecidoUnb", true);
    } else if (em(t, {"30", "31"})) {
        mostra("TabDupBancariaUnb");
        AtualizaGridCampos();
        vis("pnlFavorecidoUnb", true);
        vis("pnlDadosFavorecidoUnb", true);
    } else if (em(t, {"05", "06", "07"})) {
        mostra("TabTributoUnb");
        vis("pnlFavorecidoUnb", true);
        vis("pnlDadosFavorecidoUnb", false);
        vis("pnlFGTSUnb", false);
        vis("pnlDataExercicioUnb", true);
        vis("pnlParcelaTributoUnb", false);
        vis("pnlReceitaTributoUnb", t == "05");
        vis("pnlValorOutrasEntidadesUnb", true);
        vis("pnlIeTributoUnb", false);
        vis("pnlDividaAtivaTributoUnb", false);
        vis("pnlTipoServicoTributoUnb", true);
        vis("pnlTipoDocumentoTribUnb", t == "07");
        controle<QWidget>("lblReferenciaTributoUnb")->setEnabled(t != "05");
        controle<QWidget>("dbeReferenciaTributoUnb")->setEnabled(t != "05");
        controle<ui::Label>("lblExercicioUnb")
            ->setCaption(t == "07" ? QString::fromUtf8("Exercício (AAAAMM)")
                                   : QString::fromUtf8("Exercício (AAAAMMDD)"));
    }
    vis("pnlReceitaTributoUnb", t == "05");
    vis("psqCodPagGPSUnb", t == "07");
    auto* camara = controle<ui::RadioGroup>("rgCamaraCompensacaoUnb");
    camara->setItemEnabled(2, t == "01");
    auto* servico = controle<ui::RadioGroup>("rgTipoServicoUnb");
    for (int i = 0; i < 4; ++i) servico->setItemEnabled(i, t == "01" || t == "02");
    for (int i = 4; i < 6; ++i) servico->setItemEnabled(i, t == "04" || t.isEmpty());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::configuraBradesco() {
    const QString t = modalidade();
    auto* pc = controle<ui::PageControl>("PageControl2");
    pc->setVisible(true);
    const QStringList abas = {"TabSheet_cc", "TabSheet_doc", "TabSheet_terceiro", "TabSheet_ChequeOp",
                              "TabDDA"};
    const auto so = [&](const QString& aba, const QString& legenda, bool ativa = true) {
        for (const QString& a : abas) controle<ui::TabSheet>(a)->setTabVisible(a == aba);
        auto* tab = controle<ui::TabSheet>(aba);
        if (ativa) pc->setActivePage(tab);
        if (!legenda.isEmpty()) tab->setCaption(legenda);
    };
    if (t == "01") {
        so("TabSheet_cc", QString::fromUtf8("Crédito em Conta Corrente"));
        if (inserindo()) f("TIPO_DOCUMENTO").setValue("05");
    } else if (t == "02") {
        so("TabSheet_ChequeOp", {});
    } else if (t == "03") {
        so("TabSheet_doc", QString::fromUtf8("DOC - Documento de Ordem de Crédito"));
    } else if (t == "05") {
        so("TabSheet_cc", QString::fromUtf8("Crédito em Conta Corrente Real Time"));
    } else if (t == "07") {
        so("TabSheet_doc", "TED CIP");
        if (inserindo()) f("CAMPO_LIVRE").setValue("C");
    } else if (t == "08") {
        so("TabSheet_doc", "TED STR");
    } else if (t == "31") {
        so("TabSheet_terceiro", {}, false);
    } else if (t == "30") {
        so("TabDDA", "Rastreamento de Titulos (DDA)");
        const QVariant b = f("CODIGO_BANCO_FORNECEDOR").value();
        controle<QWidget>("Panel14")->setVisible(!b.isNull() &&
                                                 f("CODIGO_BANCO_FORNECEDOR").asFloat() != 237);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::configuraBradescoCnab240() {
    const QString t = modalidade();
    auto* pc = controle<ui::PageControl>("pgFormaLancBradesco");
    const QStringList abas = {"TabCreditoCCBradesco", "TabDupBancariaBradesco", "TabTributoBradesco",
                              "TabIpvaBradeco", "TabContasTributosComCodigoBarras"};
    const auto mostra = [&](const QString& aba) {
        QStringList outras = abas;
        outras.removeAll(aba);
        mostraSubPagina(pc, controle<ui::TabSheet>(aba), outras);
    };
    const auto vis = [this](const QString& n, bool v) { controle<QWidget>(n)->setVisible(v); };
    const auto ambos = [&](bool nome, bool doc) {
        vis("pnlFavorecidoBradesco", nome);
        vis("pnlDadosFavorecidoBradesco", doc);
    };
    if (em(t, {"01", "02", "03", "04", "05", "10", "41", "43"})) {
        mostra("TabCreditoCCBradesco");
        ambos(true, true);
    } else if (t == "11") {
        mostra("TabContasTributosComCodigoBarras");
        ambos(true, true);
        AlternaCodBarLinhaDigitavel("B");
    } else if (em(t, {"19", "30", "31"})) {
        mostra("TabDupBancariaBradesco");
        ambos(true, true);
        AtualizaGridCampos();
    } else if (em(t, {"16", "17", "18", "22"})) {
        mostra("TabTributoBradesco");
        ambos(true, false);
        vis("pnlDataExercicioBradesco", true);
        vis("pnlParcelaTributoBradesco", t == "22");
        vis("pnlReceitaTributoBradesco", t == "18");
        vis("pnlValorOutrasEntidadesBradesco", t != "22");
        vis("pnlIeTributoBradesco", t == "22");
        vis("pnlDividaAtivaTributoBradesco", t == "22");
        vis("pnlHonorarioBradesco", t == "22");
        vis("pnlCodigoPagamentoBradesco", t == "16");
        vis("pnlTipoServicoTributoBradesco", true);
        vis("pnlNumReferenciaBradesco", t == "16");
        controle<ui::Label>("lblExercicioBradesco")
            ->setCaption(t == "16" || t == "18" ? QString::fromUtf8("Exercício (DDMMAAAA)")
                                                : QString::fromUtf8("Exercício (MMAAAA)"));
    } else if (em(t, {"25", "27"})) {
        mostra("TabIpvaBradeco");
        ambos(true, false);
    }
    if (t == "45" || t == "47") {
        for (const QString& a : abas) controle<ui::TabSheet>(a)->setTabVisible(false);
        controle<ui::TabSheet>("TabPix")->setTabVisible(true);
        controle<QWidget>("cxDBRG_tipo_chave_pix")->setEnabled(t == "45");
        controle<QWidget>("DBM_chave_pix")->setEnabled(t == "45");
        controle<QWidget>("DBM_pix_qrcode")->setEnabled(t == "47");
        if (editando()) f("FINALIDADE_DOC").setValue("01");
    }
    const bool conta = t != "02" && t != "10";
    for (const char* c :
         {"dbAgFornBradesco", "dbDigAgFornBradesco", "dbCcFornBradesco", "dbDigCcFornBradesco",
          "lblAgFornBradesco", "lblDigAgFornBradesco", "lblContaFornBradesco", "lblDigContaFornBradesco"})
        controle<QWidget>(c)->setEnabled(conta);
    static const QList<QStringList> opcoes = {{"01", "02", "03", "05", "10", "41"},
                                              {"01", "02", "03", "10", "41"},
                                              {"01", "02", "03", "05", "10", "30", "31", "41", "43"},
                                              {"16", "17", "18", "19", "21", "22", "25", "27"},
                                              {"01", "02", "03", "04", "10", "41"},
                                              {"01", "02", "03", "05", "10", "41"},
                                              {"01", "02", "03", "10", "41"},
                                              {"01", "02", "03", "10", "41"},
                                              {"01", "02", "03", "05", "06", "10", "30", "31", "41", "43"}};
    auto* servico = controle<ui::RadioGroup>("rgTipoServicoBradesco");
    for (int i = 0; i < opcoes.size(); ++i) servico->setItemEnabled(i, opcoes[i].contains(t));
    servico->update();
    auto* dup = controle<ui::RadioGroup>("rgTipoServicoDupBradesco");
    dup->setItemEnabled(0, t == "30" || t == "31");
    dup->setItemEnabled(1, t == "13" || t == "30" || t == "31");
    dup->setItemEnabled(2, t == "19" || t == "28");
    dup->update();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::configuraCitibank() {
    const QString t = modalidade();
    auto* pc = controle<ui::PageControl>("pgFormaLancCtb");
    if (em(t, {"071", "072", "073", "083"})) {
        mostraSubPagina(pc, controle<ui::TabSheet>("TabCreditoCCCtb"), {"TabDupBancariaCtb"});
        controle<QWidget>("pnlFavorecidoCtb")->setVisible(true);
        controle<QWidget>("pnlDadosFavorecidoCtb")->setVisible(true);
    } else if (t == "081") {
        mostraSubPagina(pc, controle<ui::TabSheet>("TabDupBancariaCtb"), {"TabCreditoCCCtb"});
        controle<QWidget>("pnlFavorecidoCtb")->setVisible(true);
        controle<QWidget>("pnlDadosFavorecidoCtb")->setVisible(true);
        AtualizaGridCampos();
    }
    controle<QWidget>("pnlFilialCCCtb")->setVisible(t == "073");
    if (controle<ui::TabSheet>("TabCreditoCCCtb")->tabVisible()) dbeFilialCitiBankExit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dadosFavorecido() {
    db::Query& titulo = detalhe_.Q_TituloPagar();
    const auto tit = [&](const char* c) {
        const db::Field* campo = titulo.findField(c);
        return campo ? campo->value() : QVariant();
    };
    const auto vazio = [this](const char* c) { return f(c).isNull() || f(c).asString().isEmpty(); };
    const auto vis = [this](const char* n) { return !controle<QWidget>(n)->isHidden(); };
    const auto aba = [this](const char* n) { return controle<ui::TabSheet>(n)->tabVisible(); };
    const bool inserindo = this->inserindo();
    const bool escreve = editando();
    if (inserindo && vazio("RAZAO_SOCIAL_FAVORECIDO") &&
        (vis("pnlFavorecidoBradesco") || vis("pnlFavorecidoBB") || vis("pnlFavorecidoReal") ||
         vis("pnlFavorecidoSantander") || vis("pnlFavorecidoUnb") || vis("pnlFavorecidoCtb") ||
         vis("PnlFavorecidoCPF_CNPJSicoob") || aba("TabBradesco") || aba("TabBradescoCNAB240") ||
         aba("TabHSBC")))
        f("RAZAO_SOCIAL_FAVORECIDO").setValue(tit("RAZAO_SOCIAL_FORNECEDOR"));
    if (escreve && vis("pnlFavorecidoItau")) {
        Q_EmpresaLocal->close();
        Q_EmpresaLocal->paramByName("CODIGO_EMPRESA").setValue(tit("CODIGO_EMPRESA_LOCAL"));
        Q_EmpresaLocal->open();
        if (vazio("RAZAO_SOCIAL_SACADOR"))
            f("RAZAO_SOCIAL_SACADOR").setValue(f("RAZAO_SOCIAL_FAVORECIDO").value());
        if (!Q_EmpresaLocal->isEmpty() && vazio("RAZAO_SOCIAL_PAGADOR")) {
            f("RAZAO_SOCIAL_PAGADOR").setValue(Q_EmpresaLocal->fieldByName("RAZAO_SOCIAL").value());
            f("TIPO_PESSOA_PAGADOR").setValue(Q_EmpresaLocal->fieldByName("TIPO_PESSOA").value());
            f("CNPJ_CPF_PAGADOR").setValue(Q_EmpresaLocal->fieldByName("CGC").value());
        }
    }
    if (inserindo && vazio("CNPJ_CPF_FAVORECIDO") &&
        (aba("TabHSBC") || aba("TabBradesco") || vis("pnlDadosFavorecidoBB") ||
         vis("pnlDadosFavorecidoReal") || vis("pnlDadosFavorecidoUnb") || vis("pnlDadosFavorecidoCtb") ||
         vis("pnlFavorecidoSantander") || vis("pnlFavorecidoBradesco") ||
         vis("PnlFavorecidoCPF_CNPJSicoob"))) {
        f("TIPO_PESSOA_FAVORECIDO").setValue(tit("TIPO_PESSOA_FORNECEDOR"));
        f("CNPJ_CPF_FAVORECIDO").setValue(tit("CGC_FORNECEDOR"));
    }
    if (escreve && vis("pnlFavorecidoItau") && vazio("CNPJ_CPF_SACADOR")) {
        f("TIPO_PESSOA_SACADOR").setValue(f("TIPO_PESSOA_FAVORECIDO").value());
        f("CNPJ_CPF_SACADOR").setValue(f("CNPJ_CPF_FAVORECIDO").value());
    }
    if (!inserindo) return;
    if (titulo.fieldByName("CODIGO_FAVORECIDO").asFloat() != 0) {
        // The person type goes with the document: the favoured party's own type, the supplier's only when the
        // favoured party's account does not say.
        QVariant pessoa = tit("TIPO_PESSOA_FAVORECIDO_CCE");
        if (pessoa.isNull() || pessoa.toString().trimmed().isEmpty()) pessoa = tit("TIPO_PESSOA_FORNECEDOR");
        f("TIPO_PESSOA_FAVORECIDO").setValue(pessoa);
        f("CNPJ_CPF_FAVORECIDO").setAsString(tit("CGC_FAVORECIDO").toString());
        f("CODIGO_BANCO_FORNECEDOR").setValue(tit("CODIGO_BANCO_FAVORECIDO_CCE"));
        f("CODIGO_AGENCIA_FORNECEDOR").setValue(tit("AGENCIA_FAVORECIDO_CCE"));
        f("CONTA_CORRENTE_FORNECEDOR").setValue(tit("CONTA_FAVORECIDO_CCE"));
        f("DIGITO_AGENCIA_FORNECEDOR").setValue(tit("DIGITO_AGENCIA_CCE"));
        f("DIGITO_CONTA_FORNECEDOR").setValue(tit("DIGITO_CONTA_FAVORECIDO_CCE"));
        f("RAZAO_SOCIAL_FAVORECIDO").setValue(tit("RAZAO_FAVORECIDO"));
    }
    const int banco = bancoModalidade();
    const auto ausente = [&](const char* painel, bool ehAba = false) {
        return ehAba ? !aba(painel) : !vis(painel);
    };
    bool limpaNome = false;
    switch (banco) {
        case 341:
            limpaNome = ausente("pnlFavorecidoItau");
            break;
        case 237:
            limpaNome = leiaute_pagfor != "CNAB 240" ? ausente("TabBradesco", true)
                                                     : ausente("pnlDadosFavorecidoBradesco");
            break;
        case 1:
            limpaNome = ausente("pnlFavorecidoBB");
            break;
        case 33:
            limpaNome = ausente("pnlFavorecidoSantander");
            break;
        case 41:
            limpaNome = ausente("PnlBanrisulFavorecido");
            break;
        case 422:
            limpaNome = ausente("PnlSafraFavorecido");
            break;
        case 356:
            limpaNome = ausente("pnlFavorecidoReal");
            break;
        case 409:
            limpaNome = ausente("pnlFavorecidoUnb");
            break;
        case 745:
            limpaNome = ausente("pnlFavorecidoCtb");
            break;
        case 399:
            limpaNome = ausente("TabHSBC", true);
            break;
        case 637:
            limpaNome = ausente("pnlSofisaFavorecido");
            break;
        case 756:
            limpaNome = ausente("PnlFavorecidoCPF_CNPJSicoob");
            break;
        default:
            break;
    }
    if (!f("RAZAO_SOCIAL_FAVORECIDO").isNull() && limpaNome) f("RAZAO_SOCIAL_FAVORECIDO").clear();
    bool limpaDoc = false;
    switch (banco) {
        case 399:
            limpaDoc = ausente("TabHSBC", true);
            break;
        case 237:
            limpaDoc = leiaute_pagfor != "CNAB 240" ? ausente("TabBradesco", true)
                                                    : ausente("pnlDadosFavorecidoBradesco");
            break;
        case 1:
            limpaDoc = ausente("pnlDadosFavorecidoBB");
            break;
        case 33:
            limpaDoc = ausente("pnlDadosFavorecidoSantander");
            break;
        case 41:
            limpaDoc = ausente("PnlBanrisulFavorecido");
            break;
        case 422:
            limpaDoc = ausente("PnlSafraFavorecido");
            break;
        case 356:
            limpaDoc = ausente("pnlDadosFavorecidoReal");
            break;
        case 409:
            limpaDoc = ausente("pnlDadosFavorecidoUnb");
            break;
        case 341:
            limpaDoc = ausente("pnlDadosFavorecidoItau");
            break;
        case 745:
            limpaDoc = ausente("pnlDadosFavorecidoCtb");
            break;
        case 637:
            limpaDoc = ausente("pnlSofisaFavorecido");
            break;
        case 756:
            limpaDoc = ausente("PnlFavorecidoCPF_CNPJSicoob");
            break;
        default:
            break;
    }
    if (!f("CNPJ_CPF_FAVORECIDO").isNull() && limpaDoc) {
        f("TIPO_PESSOA_FAVORECIDO").clear();
        f("CNPJ_CPF_FAVORECIDO").clear();
    }
}
