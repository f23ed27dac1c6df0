#pragma once
// The value and tax chain of one item of a stand-alone outgoing note: gross value, discounts, the share of
// the note's accessory expenses, IPI, the ICMS base with reduction and deferral, the PIS/COFINS bases with
// the deduction of ICMS and FCP, ISS of service notes, desoneration, monophasic fuel ICMS and DIFAL. It
// works on the current item row and reads the note header row; the item editor derives from it and
// answers the layout questions (`layoutIVA`, ...) from its controls. Every rounding is the rule the step
// names, on the decimal value of the double.
#include <QString>
#include <QtGlobal>

// Truncar, the cents rule the item values use, is the one the receivable instructions use.
#include "finance/receivables/instrucao_titulo.h"

namespace db {
class Query;
}

// `Vr` rounded to `Casas` places with halves to even, over the divisor 100 (every caller passes 2).
double RedondaValores(double Vr, quint8 Casas);

class TCalculoItemAvulsa {
  public:
    virtual ~TCalculoItemAvulsa() = default;

    // The item row being edited and the note's header row.
    db::Query* ItemRow = nullptr;
    db::Query* Cabecalho = nullptr;

    // Window state the chain reads and keeps.
    QString campoDesconto;  // 'PERC' or 'VALOR': the discount typed last; empty until then
    double valorTotalProdutosNota = 0;
    double v_base_cheia = 0;
    int v_nota_complementar = 0;
    int v_lancar_item_valor_total = 0;
    double nota_servico_eletronica = 0;
    double NFE_transferencia_icms = 0;
    int V_ImprimeFreteNota = 0;
    int V_SomaIpiBaseCalculoIcms = 0;
    bool V_CSTTributacaoMonofasica = false;
    int V_TributacaoMonofasica = 0;
    int v_grupo_icms_possui_excecao_base_pis_cofins = 0, v_grupo_icms_deduz_icms_base_pis = 0,
        v_grupo_icms_deduz_icms_base_cofins = 0, v_grupo_icms_deduz_fecp_base_pis = 0,
        v_grupo_icms_deduz_fecp_base_cofins = 0, v_empresa_deduz_icms_pis = 0, v_empresa_deduz_icms_cofins = 0,
        v_empresa_deduz_fecp_base_pis = 0, v_empresa_deduz_fecp_base_cofins = 0;
    double new_quantidade = 0, new_peso = 0, new_unitario = 0, old_quantidade = 0, old_peso = 0, old_unitario = 0;
    double old_reducao_base_icms = 0, old_aliquota_desoneracao = 0;
    int V_PossuiResolucaoSefaz_33 = 0;
    double V_AliquotaBeneficioFiscal = 0, V_ReducaoBeneficioFiscal = 0;
    QString V_CodigoAjusteIcmsDesonerado;
    int V_exige_beneficio_fiscal_icms = 0;
    int V_CodigoTipoTributacao = 0, V_CodigoTipoReducao = 0, V_Diferimento = 0;
    QString V_CodigoSituacaoTributaria;
    QString v_operacao;
    double V_AliquotaAdRemICMS = 0, V_AliquotaReducaoAdRemICMS = 0, V_AliquotaAdRemICMSRetidoAnteriormente = 0,
           V_AliquotaICMSDiferido = 0, V_AliquotaDestino = 0, V_IndiceMistura = 0;
    int V_MotivoReducaoAdRem = 9;
    // On a complementary note the PIS/COFINS bases are not rebuilt: the deduction last taken from them, so
    // that a recomputation deducts ICMS and FCP once (the stored base counts as deducted when the item is
    // shown: `LembraDeducoesPisCofins`).
    double deducaoPisAnterior = 0, deducaoCofinsAnterior = 0;

    // The three rounding rules.
    double ArredondaMoeda(double valor);

    void Valor_Total();
    void Valor_Unitario();
    void CalculaISS();
    void CalculaValorDesoneracao();
    void CalculaDesoneracaoResolucao33();
    double ValorOperacaoDesoneracao();
    static bool EmpresaPossuiBeneficioICMS(const QString& cst, double empresa);
    void CarregaTributacaoMonofasica();
    void CalculaICMSMonofasico();
    double QuantidadeUnidadeTributavel(double sequencialProduto);
    void CalculaDifal();
    QString FormaDifalConsumidorFinal();
    void LembraDeducoesPisCofins();

  protected:
    // Layout answers of the editor (defaults: the national layout with the main tax tab).
    virtual bool layoutIVA() const { return false; }
    virtual bool painelMonofasicoVisivel() const { return V_TributacaoMonofasica == 1; }
    virtual void mostraPainelMonofasico(bool) {}  // the editor shows or hides its monophasic panel
    virtual bool produtoSelecionado() const;  // "Produto" chosen in the product/service switch
    virtual bool desoneracaoPrincipalEditavel() const { return true; }
    virtual bool desoneracaoComplementoEditavel() const { return false; }
    virtual void pautaParaNao() {}  // the price-list radio shown as "Não"
    virtual int codigoPaisEmpresa() const;
    virtual QString moedaNacional() const;
    // The recipient of the note: INDICADOR, NAO_CONTRIBUINTE_ICMS, CONSUMIDOR_FINAL.
    virtual void dadosEntidade(int& indicador, int& naoContribuinte, int& consumidorFinal);

    double f(const char* campo) const;
    QString s(const char* campo) const;
    bool nulo(const char* campo) const;
    void set(const char* campo, const QVariant& valor);
    double h(const char* campo) const;  // header value
    bool recomputaDifalBase() const {
        return new_quantidade != old_quantidade || new_peso != old_peso || new_unitario != old_unitario;
    }
    void deduzPisCofins();
};
