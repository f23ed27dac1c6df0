// The field rules of the regional banks' pages (Banrisul, Safra, Sofisa, Sicoob, Sicredi): a page routine
// that shows the type's sub-page and locks or enables its controls, and a value routine that, while the
// row is being inserted, clears what the new type does not use and writes its defaults; and the entry of
// a utility or tax bill by bar code or by the four blocks of its typeable line.
#include "finance/modalities/codbar_febraban.h"
#include "finance/modalities/detalhe_titulo_modalidade.h"
#include "finance/modalities/modalidade_tipos.h"
#include "finance/modalities/titulo_pagar_detalhe_modalidade.h"
#include "framework/form5.h"
#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

using namespace modalidade;

namespace {

bool em(const QString& tipo, std::initializer_list<const char*> lista) {
    for (const char* t : lista)
        if (tipo == t) return true;
    return false;
}

bool entre(const QString& tipo, int de, int ate) {
    bool ok = false;
    const int n = tipo.toInt(&ok);
    return ok && tipo.size() == 2 && n >= de && n <= ate;
}

const QStringList kCodBar = {"CODIGO_BARRA_BOLETO",    "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                             "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO",
                             "DATA_PAGAMENTO_BOLETO"};
const QStringList kTributo = {"ID_FGTS",
                              "NUMERO_LACRE_CONECT_SOCIAL",
                              "DIGITO_LACRE_CONECT_SOCIAL",
                              "CODIGO_RECEITA_TRIBUTO",
                              "NUMERO_REFERENCIA_TRIBUTO",
                              "TIPO_CONTRIBUINTE",
                              "ID_CONTRIBUINTE",
                              "NOME_CONTRIBUINTE",
                              "EXERCICIO",
                              "VALOR_OUTRAS_ENTIDADES"};
const QStringList kInss = {"CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                           "ID_PARAMETRO_PAGAMENTO_INSS"};
const QStringList kTransferencia = {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED",
                                    "INDICATIVO_FORMA_PAGAMENTO"};
const QStringList kConta = {"CODIGO_BANCO_FORNECEDOR",   "BANCO_CREDITO",
                            "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                            "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"};

// The controls of one regional page that the routines share.
struct Regional {
    const char* subPaginas;
    QStringList abas;
    const char* favorecido;
    QStringList grupoTributo;  // reference label and edit, payment-code label, edit, button and text
    const char* lblExercicio;
    const char* edtExercicio;
    const char* layout;         // the layout switch's radio group
    const char* bancoConta;     // the credit bank edit
    const char* bancoBoleto;    // the slip bank edit
    const char* entradaBoleto;  // the slip bar-code edit
    const char* lblBanco;
    const char* lblTipo;
    const char* camara;
};

const Regional kBanrisul = {"pgcBanrisulTipoDocumentos",
                            {"tabBanrisulContaCorrente", "tabBanrisulTT",
                             "tabBanrisulContasTributosComCodigoBarras", "tabBanrisulTributo"},
                            "PnlBanrisulFavorecido",
                            {"lblBanrisulTributoNumeroReferencia", "edtBanrisulTributoNumeroReferencia",
                             "lblBanrisulTributoCodPagamento", "edtBanrisulTributoCodPagamento",
                             "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento"},
                            "LblExercicioBanrisul",
                            "edtExercicioBanrisul",
                            "rgpBanrisulTipoLayout",
                            "edtBanrisulBancoFornecedor",
                            "edtBanrisulBancoFornecedorTT",
                            "edtBanrisulCodBarraTT",
                            "LblBancoFornBanrisul",
                            "LblTipoCodigoBarraBanrisul",
                            "rgpBanrisulCamaraCompensacao"};
const Regional kSafra = {"pgcSafraTipoDocumentos",
                         {"tabSafraContaCorrente", "tabSafraTitulo"},
                         "PnlSafraFavorecido",
                         {},
                         nullptr,
                         nullptr,
                         nullptr,
                         "edtSafraBancoFornecedor",
                         "edtSafraBancoFornecedorTT",
                         "edtSafraCodBarraTT",
                         "LblBancoFornSafra",
                         "LblTipoCodigoBarraSafra",
                         "rgpSafraCamaraCompensacao"};
const Regional kSofisa = {
    "pgcSofisaTipoDocumentos",
    {"tabSofisaContaCorrente", "tabSofisaTT", "tabSofisaContasTributosComCodigoBarras", "tabSofisaTributo",
     "tabSofisaPIX"},
    "pnlSofisaFavorecido",
    {"lblSofisaTributoNumeroReferencia", "edtSofisaTributoNumeroReferencia", "lblSofisaTributoCodPagamento",
     "edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento"},
    "LblExercicioSofisa",
    "edtExercicioSofisa",
    "rgpSofisaTipoLayout",
    "edtSofisaBancoFornecedor",
    "edtSofisaBancoFornecedorTT",
    "edtSofisaCodBarraTT",
    "LblBancoFornSofisa",
    "LblTipoCodigoBarraSofisa",
    "rgpSofisaCamaraCompensacao"};
const Regional kSicoob = {"PgCSicoob",
                          {"TbSCreditoCCSicoob", "TbSDupBancariaSicoob",
                           "TbSContasTributosComCodigoBarrasSicoob", "TbSTributoSicoob"},
                          "PnlFavorecidoCPF_CNPJSicoob",
                          {"Label310", "DBEdit189", "Label320", "Edt_CodigoPagamentoSicoob",
                           "SpBCodigoPagamentoSicoob", "DBText25"},
                          "LblExercicioSicoob",
                          "DBEditExercicioSicoob",
                          "RdGTipoLayoutTributosSicoob",
                          "DBEdit156",
                          "DBEdtCodBancoFornSicoob",
                          "EdtCodBarraSicoob",
                          "LblBancoFornSicoob",
                          "LblTipoCodigoBarraSicoob",
                          "cxDBRadioGroup28"};
const Regional kSicredi = {"PgCSicredi",
                           {"TbSCreditoCCSicredi", "TbSDupBancariaSicredi",
                            "TbSContasTributosComCodigoBarrasSicredi", "TbSTributoSicredi"},
                           "Pnl_FavorecidoCPF_CNPJSicredi",
                           {"LblSicrediTributoNumeroReferencia", "EdtSicrediTributoNumeroReferencia",
                            "LblSicrediTributoCodPagamento", "EdtSicrediTributoCodPagamento",
                            "SpbSicrediTributoCodPagamento", "TxtSicrediTributoCodPagamento"},
                           "LblExercicioSicredi",
                           "EdtExercicioSicredi",
                           "RdGTipoLayoutTributosSicredi",
                           "Edt_CredioBancoFornecedorSicredi",
                           "DBEdt_CodBancoFornSicredi",
                           "Edt_CodBarraSicredi",
                           "LblBancoFornSicredi",
                           "LblTipoCodigoBarraSicredi",
                           "RGCompensacaoSicredi"};

}  // namespace

namespace {

// Steps shared by the page routines, on one page's controls.
class PaginaRegional {
  public:
    PaginaRegional(TF_Titulo_Pagar_Detalhe_Modalidade& w, const Regional& r) : w_(w), r_(r) {}

    void inicio() {
        w_.controle<QWidget>(r_.subPaginas)->setVisible(false);
        for (const QString& a : r_.abas) w_.controle<ui::TabSheet>(a)->setTabVisible(false);
        w_.controle<QWidget>(r_.favorecido)->setVisible(true);
    }
    void mostra(const QString& aba) {
        auto* pc = w_.controle<ui::PageControl>(r_.subPaginas);
        pc->setVisible(true);
        auto* t = w_.controle<ui::TabSheet>(aba);
        t->setTabVisible(true);
        pc->setActivePage(t);
    }
    void saidaBanco() {
        if (w_.detalhe().Q_TituloPagar().active() && campo("CODIGO_BANCO_FORNECEDOR").asFloat() > 0) {
            auto* e = w_.controle<ui::DBEdit>(r_.bancoConta);
            if (e->onExit) e->onExit(e);
        }
    }
    void saidaBancoBoleto() {
        auto* e = w_.controle<ui::DBEdit>(r_.bancoBoleto);
        if (!e->text().trimmed().isEmpty() && e->onExit) e->onExit(e);
    }
    void trocaLayout() {
        w_.AlternaCodBarLinhaDigitavel(w_.controle<ui::RadioGroup>(r_.layout)->itemIndex() > 0 ? "L" : "B");
    }
    void grupoTributo(const QString& tipo) {
        for (const QString& c : r_.grupoTributo) w_.controle<QWidget>(c)->setVisible(false);
        w_.controle<QWidget>(r_.favorecido)->setVisible(false);
        if (tipo == "16")
            for (const QString& c : r_.grupoTributo) w_.controle<QWidget>(c)->setVisible(true);
        const bool longo = tipo == "16" || tipo == "18";
        w_.controle<ui::Label>(r_.lblExercicio)
            ->setCaption(longo ? QString::fromUtf8("Exercício (DDMMAAAA)")
                               : QString::fromUtf8("Exercício (MMAAAA)"));
        w_.controle<ui::Edit>(r_.edtExercicio)->setMaxLength(longo ? 8 : 6);
    }
    db::Field& campo(const QString& n) { return w_.detalhe().Q_Titulo_Modalidade().fieldByName(n); }

  private:
    TF_Titulo_Pagar_Detalhe_Modalidade& w_;
    const Regional& r_;
};

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaPaginasBanrisul() {
    PaginaRegional p(*this, kBanrisul);
    p.inicio();
    const QString t = modalidade();
    if (inserindo()) {
        f("CODIGO_COMPENSACAO").clear();
        f("TIPO_CHAVE").clear();
    }
    if (em(t, {"01", "03", "05", "10", "41", "43", "45"})) {
        p.mostra("tabBanrisulContaCorrente");
        for (const char* c : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
            controle<QWidget>(c)->setEnabled(false);
        HabilitaCampoWin(controle<QWidget>("edt_Banrisul_chave_pix"), false);
        for (const char* c : {"edtBanrisulAgenciaFornecedor", "edtBanrisulBancoFornecedor",
                              "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
                              "edtBanrisulDigitoContaCorrenteFornecedor"})
            HabilitaCampoWin(controle<QWidget>(c), true);
        controle<QWidget>("btnBanrisulBancoFornecedor")->setEnabled(true);
        p.saidaBanco();
        controle<QWidget>("rgpBanrisulCamaraCompensacao")->setEnabled(t == "01" || t == "10");
        if (t != "45") {
            if (editando() && em(t, {"03", "05"})) f("CODIGO_COMPENSACAO").setValue("700");
            if (editando() && em(t, {"41", "43"})) f("CODIGO_COMPENSACAO").setValue("018");
        } else {
            for (const char* c :
                 {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
                controle<QWidget>(c)->setEnabled(true);
            HabilitaCampoWin(controle<QWidget>("edt_Banrisul_chave_pix"), true);
            controle<QWidget>("edt_Banrisul_chave_pix")->setEnabled(true);
            if (editando()) f("CODIGO_COMPENSACAO").setValue("009");
        }
        ckb_Banrisul_tipo_chave_pixClick();
    } else if (em(t, {"20", "30", "31"})) {
        p.mostra("tabBanrisulTT");
        AtualizaGridCampos();
        p.saidaBancoBoleto();
    } else if (t == "11") {
        p.mostra("tabBanrisulContasTributosComCodigoBarras");
        p.trocaLayout();
    } else if (em(t, {"16", "17", "18"})) {
        p.mostra("tabBanrisulTributo");
        p.grupoTributo(t);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaPaginasSafra() {
    PaginaRegional p(*this, kSafra);
    p.inicio();
    const QString t = modalidade();
    if (inserindo()) {
        f("CODIGO_COMPENSACAO").clear();
        f("TIPO_CHAVE").clear();
    }
    if (em(t, {"CC", "DOC", "TED", "CHQ"})) {
        p.mostra("tabSafraContaCorrente");
        controle<QWidget>("pnlSafraCamaraCompensacao")->setVisible(t != "CHQ");
        auto* aba = controle<ui::TabSheet>("tabSafraContaCorrente");
        if (t == "CHQ") {
            aba->setCaption("Cheque Administrativo");
        } else {
            aba->setCaption("DOC / TED / Crédito em Conta");
            auto* camara = controle<ui::DBRadioGroup>("rgpSafraCamaraCompensacao");
            if (editando()) f("CODIGO_COMPENSACAO").setValue(t == "DOC" ? "01" : t == "TED" ? "02" : "03");
            camara->setEnabled(false);
        }
        for (const char* c :
             {"edtSafraAgenciaFornecedor", "edtSafraBancoFornecedor", "edtSafraDigitoAgenciaFornecedor",
              "edtSafraContaCorrenteFornecedor", "edtSafraDigitoContaCorrenteFornecedor"})
            HabilitaCampoWin(controle<QWidget>(c), true);
        controle<QWidget>("btnSafraBancoFornecedor")->setEnabled(true);
        p.saidaBanco();
        if (editando()) {
            f("TIPO_DOCUMENTO").setValue("OUT");
            f("INDICATIVO_FORMA_PAGAMENTO").setValue("01");
        }
    } else if (em(t, {"CAB", "COB"})) {
        p.mostra("tabSafraTitulo");
        controle<ui::TabSheet>("tabSafraTitulo")->setCaption(QString::fromUtf8("Liquidação de cobrança"));
        AtualizaGridCampos();
        p.saidaBancoBoleto();
        if (editando()) {
            if (f("TIPO_DOCUMENTO").isNull()) f("TIPO_DOCUMENTO").setValue("OUT");
            if (f("INDICATIVO_FORMA_PAGAMENTO").isNull()) f("INDICATIVO_FORMA_PAGAMENTO").setValue("01");
        }
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaPaginasSofisa() {
    PaginaRegional p(*this, kSofisa);
    p.inicio();
    const QString t = modalidade();
    if (em(t, {"01", "03", "04", "05", "41", "43", "44", "50", "70"})) {
        p.mostra("tabSofisaContaCorrente");
        controle<QWidget>("rgpSofisaCamaraCompensacao")->setEnabled(true);
        p.saidaBanco();
        if (em(t, {"03", "41", "43", "44"})) {
            controle<QWidget>("rgpSofisaCamaraCompensacao")->setEnabled(false);
            if (row().state() == db::DataSetState::Edit)
                f("CODIGO_COMPENSACAO").setValue(t == "03" ? "700" : "018");
        } else if (editando()) {
            f("CODIGO_COMPENSACAO").clear();
        }
    } else if (em(t, {"30", "31"})) {
        p.mostra("tabSofisaTT");
        AtualizaGridCampos();
        p.saidaBancoBoleto();
    } else if (t == "11") {
        p.mostra("tabSofisaContasTributosComCodigoBarras");
        p.trocaLayout();
    } else if (entre(t, 16, 27)) {
        p.mostra("tabSofisaTributo");
        p.grupoTributo(t);
    } else if (t == "45" || t == "47") {
        p.mostra("tabSofisaPIX");
        controle<QWidget>("ckb_Sofisa_tipo_chave_pix")->setEnabled(t == "45");
        controle<QWidget>("edt_Sofisa_chave_pix")->setEnabled(t == "45");
        controle<QWidget>("edt_sofisa_pix_qrcode")->setEnabled(t == "47");
        if (editando()) f("FINALIDADE_DOC").setValue("01");
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaPaginasSicoob() {
    PaginaRegional p(*this, kSicoob);
    p.inicio();
    const QString t = modalidade();
    if (em(t, {"01", "03", "05", "41", "43"})) {
        p.mostra("TbSCreditoCCSicoob");
        controle<QWidget>("cxDBRadioGroup28")->setEnabled(true);
        p.saidaBanco();
        if (em(t, {"03", "41", "43"})) {
            controle<QWidget>("cxDBRadioGroup28")->setEnabled(false);
            if (row().state() == db::DataSetState::Edit)
                f("CODIGO_COMPENSACAO").setValue(t == "03" ? "700" : "018");
        } else if (editando()) {
            f("CODIGO_COMPENSACAO").clear();
        }
    } else if (em(t, {"30", "31"})) {
        p.mostra("TbSDupBancariaSicoob");
        AtualizaGridCampos();
        p.saidaBancoBoleto();
    } else if (t == "11") {
        p.mostra("TbSContasTributosComCodigoBarrasSicoob");
        p.trocaLayout();
    } else if (em(t, {"16", "17", "18"})) {
        p.mostra("TbSTributoSicoob");
        p.grupoTributo(t);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaPaginasSicredi() {
    PaginaRegional p(*this, kSicredi);
    p.inicio();
    const QString t = modalidade();
    if (em(t, {"01", "03", "05", "10", "41", "43"})) {
        p.mostra("TbSCreditoCCSicredi");
        controle<QWidget>("RGCompensacaoSicredi")->setEnabled(true);
        p.saidaBanco();
        if (em(t, {"03", "41"})) {
            controle<QWidget>("RGCompensacaoSicredi")->setEnabled(false);
            if (row().state() == db::DataSetState::Edit)
                f("CODIGO_COMPENSACAO").setValue(t == "03" ? "700" : "018");
        } else if (editando()) {
            f("CODIGO_COMPENSACAO").clear();
        }
    } else if (em(t, {"30", "31"})) {
        p.mostra("TbSDupBancariaSicredi");
        AtualizaGridCampos();
        p.saidaBancoBoleto();
    } else if (t == "11") {
        p.mostra("TbSContasTributosComCodigoBarrasSicredi");
        p.trocaLayout();
    } else if (em(t, {"16", "17", "18"})) {
        p.mostra("TbSTributoSicredi");
        p.grupoTributo(t);
    }
}

namespace {

// The value routines' common steps on one regional page.
class ValoresRegional {
  public:
    ValoresRegional(TF_Titulo_Pagar_Detalhe_Modalidade& w, const Regional& r) : w_(w), r_(r) {}
    db::Field& f(const QString& n) { return w_.detalhe().Q_Titulo_Modalidade().fieldByName(n); }
    void limpa(const QStringList& campos) {
        for (const QString& c : campos) f(c).clear();
    }
    void inicio() {
        f("TIPO_PESSOA_FAVORECIDO").setValue("F");
        f("TIPO_CONTRIBUINTE").setValue("2");
        if (!f("CODIGO_BANCO_FORNECEDOR").isNull() && f("CODIGO_BANCO_FORNECEDOR").asFloat() == 0)
            f("CODIGO_BANCO_FORNECEDOR").clear();
    }
    void limpaEntrada() { w_.controle<ui::Edit>(r_.entradaBoleto)->clear(); }
    void rotulosBoleto() {
        w_.controle<ui::Label>(r_.lblBanco)->clear();
        w_.controle<ui::Label>(r_.lblTipo)->clear();
    }
    void mudaParaCredito(const QString& memoria) {
        if (!w_.V_ModalidadePagamento.isEmpty() && !memoria.contains(w_.V_ModalidadePagamento)) {
            f("ID_TIPO_CODBAR").clear();
            rotulosBoleto();
        }
    }
    void credito(const QString& tipo, const QString& camara, const QStringList& travaCamara,
                 const QString& memoria, const QHash<QString, QString>& compensacao, bool defaultsSoVazios) {
        auto* rg = w_.controle<QWidget>(camara);
        rg->setEnabled(true);
        if (travaCamara.contains(tipo)) rg->setEnabled(false);
        limpa(kCodBar + kTributo + kInss);
        f("INDICATIVO_FORMA_PAGAMENTO").clear();
        f("VALOR_DOCUMENTO").clear();
        limpaEntrada();
        const auto padrao = [&](const char* c, const char* v) {
            if (!defaultsSoVazios || f(c).isNull() || f(c).asString().isEmpty()) f(c).setValue(v);
        };
        padrao("FINALIDADE_TED", "5");
        padrao("FINALIDADE_DOC", "20");
        padrao("COMP_TIPO_SERVICO", "01");
        if (f("INDICATIVO_FORMA_PAGAMENTO").asString().trimmed().isEmpty())
            f("INDICATIVO_FORMA_PAGAMENTO").setValue("01");
        if (compensacao.contains(tipo))
            f("CODIGO_COMPENSACAO").setValue(compensacao.value(tipo));
        else
            f("CODIGO_COMPENSACAO").clear();
        mudaParaCredito(memoria);
        w_.Q_Grid->close();
        w_.V_ModalidadePagamento = tipo;
    }
    void boleto(const QString& tipo, const QString& finalidade) {
        limpa(kTransferencia + kTributo + kInss + kCodBar);
        f("FINALIDADE_DOC").setValue(finalidade);
        w_.V_ModalidadePagamento = tipo;
    }
    void tributo(const QString& tipo, const QString& referencia, const QString& finalidade) {
        limpa(kTransferencia + kCodBar);
        f("ID_TIPO_CODBAR").clear();
        f("VALOR_DOCUMENTO").clear();
        limpaEntrada();
        rotulosBoleto();
        w_.Q_Grid->close();
        if (tipo != referencia) {
            f("NUMERO_REFERENCIA_TRIBUTO").clear();
            limpa(kInss);
        }
        f("FINALIDADE_DOC").setValue(finalidade);
        w_.V_ModalidadePagamento = tipo;
    }

  private:
    TF_Titulo_Pagar_Detalhe_Modalidade& w_;
    const Regional& r_;
};

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposBanrisul() {
    if (!inserindo()) return;
    ValoresRegional v(*this, kBanrisul);
    v.inicio();
    const QString t = modalidade();
    if (em(t, {"01", "03", "10", "41", "43", "45"})) {
        v.credito(t, "rgpBanrisulCamaraCompensacao", {"03", "10", "41", "43"}, "01, 10, 03, 41, 43, 45",
                  {{"03", "700"}, {"10", "018"}, {"41", "018"}, {"43", "018"}}, true);
        if (t == "45") {
            f("CODIGO_COMPENSACAO").setValue("009");
            if (controle<ui::RadioGroup>("ckb_Banrisul_tipo_chave_pix")->itemIndex() != 4) {
                v.limpa(kConta);
                f("TIPO_CHAVE").clear();
                f("CHAVE_PIX").clear();
            }
            f("PIX_QRCODE").clear();
            v.limpa({"LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                     "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"});
            ChavePixDoFornecedor();
            ckb_Banrisul_tipo_chave_pixClick();
        }
    } else if (em(t, {"20", "30", "31"})) {
        v.boleto(t, "3");
    } else if (em(t, {"16", "17", "18"})) {
        v.tributo(t, "16", "3");
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposSafra() {
    if (!inserindo()) return;
    ValoresRegional v(*this, kSafra);
    v.inicio();
    const QString t = modalidade();
    f("INDICATIVO_FORMA_PAGAMENTO").setValue("01");
    f("TIPO_DOCUMENTO").setValue("OUT");
    if (em(t, {"CC", "DOC", "TED", "CHQ"})) {
        v.limpa(kCodBar + kTributo + kInss);
        f("VALOR_DOCUMENTO").clear();
        f("FINALIDADE_DOC").clear();
        v.limpaEntrada();
        Q_Grid->close();
        V_ModalidadePagamento = t;
    } else if (em(t, {"CAB", "COB"})) {
        v.limpa(QStringList{"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED"} + kTributo + kInss +
                kCodBar);
        f("FINALIDADE_DOC").clear();
        f("ID_TIPO_CODBAR").clear();
        v.rotulosBoleto();
        V_ModalidadePagamento = t;
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposSofisa() {
    if (!inserindo()) return;
    ValoresRegional v(*this, kSofisa);
    v.inicio();
    const QString t = modalidade();
    if (em(t, {"01", "03", "05", "41", "43", "44", "50", "70"})) {
        v.credito(t, "rgpSofisaCamaraCompensacao", {"03", "41", "43", "44"}, "01, 03, 05, 41, 43, 44",
                  {{"03", "700"}, {"41", "018"}, {"43", "018"}, {"44", "018"}}, false);
    } else if (em(t, {"30", "31"})) {
        v.boleto(t, "3");
    } else if (entre(t, 16, 27)) {
        v.tributo(t, "16", "3");
    } else if (t == "45" || t == "47") {
        v.limpa(kConta + QStringList{"TIPO_CHAVE", "CHAVE_PIX", "PIX_QRCODE", "LINHA_DIGITAVEL_BLOCO1",
                                     "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                                     "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO",
                                     "DATA_PAGAMENTO_BOLETO"});
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposSicoob() {
    if (!inserindo()) return;
    ValoresRegional v(*this, kSicoob);
    v.inicio();
    const QString t = modalidade();
    if (em(t, {"01", "03", "05", "41", "43"})) {
        v.credito(t, "cxDBRadioGroup28", {"03", "41", "43"}, "01, 03, 05, 41, 43",
                  {{"03", "700"}, {"41", "018"}, {"43", "018"}}, false);
    } else if (em(t, {"30", "31"})) {
        v.boleto(t, "3");
    } else if (em(t, {"16", "17", "18"})) {
        v.tributo(t, "16", "3");
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposSicredi() {
    if (!inserindo()) return;
    ValoresRegional v(*this, kSicredi);
    v.inicio();
    const QString t = modalidade();
    if (em(t, {"01", "03", "10", "41"})) {
        v.credito(t, "RGCompensacaoSicredi", {"03", "41"}, "01, 03, 10, 41", {{"03", "700"}, {"41", "018"}},
                  false);
    } else if (em(t, {"30", "31"})) {
        v.boleto(t, "20");
    } else if (em(t, {"11", "17", "18"})) {
        v.tributo(t, "11", "20");
    }
}

namespace {

struct EntradaConta {
    int banco;
    const char* codigo;
    const char* blocos[4];
    const char* vencimento;
    const char* valor;
    const char* layout;
};

const EntradaConta kContas[] = {
    {33,
     "edtCodBarraSantanderCtaTriComCodigoBarra",
     {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
      "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"},
     "edtDataVencimentoSantanderCtaTriComCodigoBarra",
     "edtValorSantanderCtaTriComCodigoBarra",
     "rgTipoLayoutSantanderCtaTriComCodigoBarra"},
    {41,
     "EdtCodBarraBanrisulCtaTriComCodigoBarra",
     {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
      "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra"},
     "edtDataVencimentoBanrisulCtaTriComCodigoBarra",
     "edtValorBanrisulCtaTriComCodigoBarra",
     "RdGTipoLayoutTributosBanrisul"},
    {237,
     "edtCodBarraBradescoCtaTriComCodigoBarra",
     {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
      "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"},
     "edtDataVencimentoCtaTriComCodigoBarra",
     "edtValorCtaTriComCodigoBarra",
     "rgTipoLayoutBradescoCtaTriComCodigoBarra"},
    {637,
     "EdtCodBarraSofisaCtaTriComCodigoBarra",
     {"EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra",
      "EdtLinDig3SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra"},
     "EdtDataVencimentoSofisaCtaTriComCodigoBarra",
     "edtValorSofisaCtaTriComCodigoBarra",
     "RdGTipoLayoutTributosSofisa"},
    {748,
     "EdtCodBarraSicrediCtaTriComCodigoBarra",
     {"EdtLinDig1SicrediCtaTriComCodigoBarra", "EdtLinDig2SicrediCtaTriComCodigoBarra",
      "EdtLinDig3SicrediCtaTriComCodigoBarra", "EdtLinDig4SicrediCtaTriComCodigoBarra"},
     "EdtDataVencimentoSicrediCtaTriComCodigoBarra",
     "edtValorSicrediCtaTriComCodigoBarra",
     "RdGTipoLayoutTributosSicredi"},
    {756,
     "EdtCodBarraSicoobCtaTriComCodigoBarra",
     {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
      "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra"},
     "EdtDataVencimentoSicoobCtaTriComCodigoBarra",
     "edtValorSicoobCtaTriComCodigoBarra",
     "RdGTipoLayoutTributosSicoob"},
};

const EntradaConta* contaDoBanco(int banco) {
    for (const EntradaConta& c : kContas)
        if (c.banco == banco) return &c;
    return nullptr;
}

}  // namespace

ui::Edit* TF_Titulo_Pagar_Detalhe_Modalidade::editContaBarCode(int banco) const {
    const EntradaConta* c = contaDoBanco(banco);
    return c ? controle<ui::Edit>(c->codigo) : nullptr;
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::CodBarPossuiVencimento(const QString& codigo) {
    return ::CodBarPossuiVencimento(codigo,
                                    detalhe_.Q_TituloPagar().fieldByName("DATA_EMISSAO").asDateTime().date());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DecompoeCodBarFEBRABAN(const QString& codigo,
                                                                TCodBarFEBRABAN& partes) {
    ::DecompoeCodBarFEBRABAN(codigo, partes,
                             detalhe_.Q_TituloPagar().fieldByName("DATA_EMISSAO").asDateTime().date());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AlternaCodBarLinhaDigitavel(const QString& modo) {
    const EntradaConta* c = contaDoBanco(bancoModalidade());
    if (!c) return;
    const bool codigo = modo == "B";
    controle<ui::Edit>(c->codigo)->setReadOnly(!codigo);
    for (const char* b : c->blocos) controle<ui::Edit>(b)->setReadOnly(codigo);
    controle<ui::Edit>(c->vencimento)
        ->setReadOnly(CodBarPossuiVencimento(f("CODIGO_BARRA_BOLETO").asString()));
    controle<ui::Edit>(c->valor)->setReadOnly(true);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ContaBarCodeExit(int banco) {
    const EntradaConta* c = contaDoBanco(banco);
    if (!c) return;
    const QString codigo = controle<ui::Edit>(c->codigo)->text().trimmed();
    if (codigo.isEmpty()) return;
    TCodBarFEBRABAN partes;
    DecompoeCodBarFEBRABAN(codigo, partes);
    if (!editando()) row().edit();
    f("CODIGO_BARRA_BOLETO").setValue(codigo);
    if (partes.DataVencimento.isValid())
        f("DATA_VENCIMENTO_BOLETO").setValue(QDateTime(partes.DataVencimento, QTime()));
    f("LINHA_DIGITAVEL_BLOCO1").setValue(partes.linhaDigitavelBloco1);
    f("LINHA_DIGITAVEL_BLOCO2").setValue(partes.linhaDigitavelBloco2);
    f("LINHA_DIGITAVEL_BLOCO3").setValue(partes.linhaDigitavelBloco3);
    f("LINHA_DIGITAVEL_BLOCO4").setValue(partes.linhaDigitavelBloco4);
    f("LINHA_DIGITAVEL_BOLETO")
        .setValue(partes.linhaDigitavelBloco1 + partes.linhaDigitavelBloco2 + partes.linhaDigitavelBloco3 +
                  partes.linhaDigitavelBloco4);
    f("VALOR").setValue(partes.Valor);
    if (banco == 33) f("VALOR_DOCUMENTO").setValue(partes.Valor);
    controle<ui::Edit>(c->vencimento)->setReadOnly(partes.DataVencimento.isValid());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ContaBlocoExit(int banco, int bloco) {
    const EntradaConta* c = contaDoBanco(banco);
    if (!c || controle<ui::RadioGroup>(c->layout)->itemIndex() != 1) return;
    auto* edit = controle<ui::Edit>(c->blocos[bloco]);
    const QString texto = edit->text().trimmed();
    if (texto.isEmpty()) return;
    const bool volta = banco == 41 || banco == 637;
    if (texto.size() != 12) {
        ui::showMessage(
            QString::fromUtf8(
                "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique."),
            ui::MessageKind::Warning);
        edit->setFocus();
        ui::silentAbort();
    }
    const QString primeiro = controle<ui::Edit>(c->blocos[0])->text().trimmed();
    if (primeiro.size() < 12) {
        ui::showMessage(QString::fromUtf8("Atenção! O Bloco 1 deve ser preenchido antes de preencher os "
                                          "demais blocos. Por favor verifique."),
                        ui::MessageKind::Warning);
        (volta ? controle<ui::Edit>(c->codigo) : edit)->setFocus();
        ui::silentAbort();
    }
    const int modulo = ModuloCodBarFEBRABAN(primeiro);
    if (DigitoModulo(texto.left(11), modulo) != texto.mid(11, 1).toInt()) {
        ui::showMessage(QString::fromUtf8("Atenção! Dígito Verificardo não confere!"),
                        ui::MessageKind::Error);
        (volta ? controle<ui::Edit>(c->blocos[0]) : edit)->setFocus();
        ui::silentAbort();
    }
    QString todos;
    for (const char* b : c->blocos) todos += controle<ui::Edit>(b)->text().trimmed();
    if (todos.size() == 48) {
        QString codigo;
        for (int i = 0; i < 4; ++i) codigo += todos.mid(i * 12, 11);
        if (!editando()) row().edit();
        f("CODIGO_BARRA_BOLETO").setValue(codigo);
        controle<ui::Edit>(c->codigo)->setText(codigo);
        ContaBarCodeExit(banco);
    }
}
