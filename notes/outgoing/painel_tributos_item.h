#pragma once
// The item tax panel of outgoing notes: the "ICMS", "ICMS ST", "IPI", "PIS/COFINS", "DIFAL" and "IBS/CBS"
// tabs of the billing, return and stand-alone item editors and the rules behind them: what the tax situations
// enable and clear, ICMS, ICMS ST, monophasic (ad-rem) fuel ICMS, deferral, desoneration, DIFAL with the
// poverty fund, PIS/COFINS, the DIEF operation and the item total. Every rule acts on the editor's item row
// only.
//
// One panel serves one editor. The editor builds it into its tax page control and configures it with the item
// data source, the note detail it is opened from (`IDetalheItensSaida`), the names of the columns where its
// item row differs from the billing item's, and the few switches where its rules differ.
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "notes/incoming/item_ibscbs.h"

class QBoxLayout;
class QWidget;

namespace db {
class DataSource;
class Field;
class Query;
}  // namespace db
namespace ui {
class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;
class DBText;
class GroupBox;
class Label;
class PageControl;
class Panel;
class SpeedButton;
class TabSheet;
}  // namespace ui

// What the item editors of an outgoing note read from the note detail that opens them.
class IDetalheItensSaida {
  public:
    virtual ~IDetalheItensSaida() = default;
    // The note row being edited (the current row of the note list).
    virtual db::Query& notaSaida() = 0;
    // 1: an item's nature of operation must match the states of company and partner.
    virtual int validaCfop() const = 0;
    // The state of the note's customer or supplier (`uf_cliente_fornecedor` of the detail's Q_UF), reread.
    virtual QString ufClienteFornecedor(double sequencialNotaSaida) = 0;
    // The configuration's billing method (`calculo_faturamento`).
    virtual QString calculoFaturamento() const = 0;
    virtual bool Usuario_Autorizado_Alterar_Notas() const = 0;
    // The ICMS of one item through the database's calculation; base and value come back.
    virtual void CalculoIcms(bool atualizaBase, bool atualizaValor, double& valorIcms, double& despesasItem,
                             double& valorDesconto, double& baseIcms, double& reducaoIcms,
                             double& aliquotaIcms, double tipoTributacao, double valorIpi, double valorFrete,
                             double despesasNota, double totalProdutos, double valorMercadoria,
                             double descontos) = 0;
    // "N" when the PIS/COFINS situation takes no revenue nature.
    virtual QString obrigaNaturezaReceitaNTributada(const QString& situacaoPisCofins) const = 0;
    // Tells the detail that its tax lines were changed by hand (its `alterou_tributacao`).
    virtual void alterouTributacao() = 0;
    // Read by the stand-alone items only: 1 when the note's order category makes an ICMS-transfer note;
    // 1 when the note returns goods; the issue date of the note it refers to (invalid: none).
    virtual double transferenciaIcms() const { return 0; }
    virtual int devolucao() const { return 0; }
    virtual QDateTime emissaoNotaReferenciada() { return {}; }
};

class TPainelTributosItem : public QObject {
    Q_OBJECT
  public:
    struct Configuracao {
        db::DataSource* item = nullptr;
        IDetalheItensSaida* detalhe = nullptr;
        // Column of the editor's item row for a billing column name, where they differ.
        QHash<QString, QString> colunas;
        // The editor's own product rule run in the ICMS situation exit (the billing editor's group defaults).
        std::function<void()> regraProduto;
        // The item's ICMS situation refused when empty or unregistered (the stand-alone editor).
        bool exigeSituacaoIcms = false;
        // The rounding of the monophasic and DIFAL figures (empty: halves to even, in the window).
        std::function<double(int casas, double valor)> arredonda;
        // Return items: a quantity in cubic metres against a taxable unit in kilograms is taken as it is, and
        // a quantity that is not positive counts as 0 in the three conversions.
        bool quantidadeDevolucao = false;
        // Stand-alone items: a quantity that is not positive counts as 0 in the tonne and gram conversions,
        // and one in cubic metres against kilograms is refused whatever its sign.
        bool quantidadeNaoPositivaZero = false;
        // The billing items' desoneration rule by calculation method applies (false: the editor has its own).
        bool desoneracaoPorMetodo = true;
        // The item's product sequence (empty: its SEQUENCIAL_PRODUTO column).
        std::function<double()> sequencialProduto;
        // Where an editor's own rule replaces the panel's (each empty: the panel's rule): the desoneration,
        // run instead of the rule by method; a situation that does not tax ICMS keeping the item's rate and
        // value; the ICMS base typed by hand, which the monophasic computation then keeps; the IBS/CBS
        // inputs; the return flag the reform's check gets at show time; the window's size with and without
        // the monophasic panel.
        std::function<void()> desoneracao;
        std::function<bool()> mantemIcmsSemTributacao;
        std::function<bool()> baseIcmsManual;
        std::function<void(TItemIBSCBS::Configuracao&)> ibscbs;
        std::function<int()> devolucaoReforma;
        std::function<void(bool)> tamanhoMonofasico;
        // Whether the item may carry monophasic ICMS at all (empty: any item whose product is monophasic);
        // the monophasic panel is never shown for one that may not.
        std::function<bool()> monofasicoPermitido;
    };

    // Builds the tabs into `paginas`, bound to the item data source.
    TPainelTributosItem(QWidget* janela, ui::PageControl* paginas, Configuracao c);
    ~TPainelTributosItem() override;

    // --- Controls (the billing form's names) ---
    ui::PageControl* paginas = nullptr;
    ui::TabSheet *TabICMS = nullptr, *TabICMSST = nullptr, *TabIPI = nullptr, *TabPISCOFINS = nullptr,
                 *TabDIFAL = nullptr;
    ui::DBText* DBTextSituacao = nullptr;
    // "Base ICMS calculada com Pauta" ("Sim" 1, "Não" 3), shown only.
    ui::DBRadioGroup* rgModalidadeIcms = nullptr;
    ui::DBEdit *DBEdit47 = nullptr, *DBEdit19 = nullptr, *DBEdit21 = nullptr, *DBEdit30 = nullptr,
               *DBEditValorIcms = nullptr, *DBEditdiferido = nullptr, *edtAliquotaDesoneracao = nullptr,
               *edtValorDesoneracao = nullptr;
    ui::SpeedButton *b_situacao = nullptr, *b_situacao_pis = nullptr, *SpeedButton4 = nullptr,
                    *btnNaturezaReceita = nullptr, *btnCalculoDifal1 = nullptr;
    ui::Label *lblAliquota = nullptr, *lblPercentual = nullptr, *lblBase = nullptr, *lblValor = nullptr;
    ui::Panel* pnlMonofasico = nullptr;
    ui::DBEdit *DBEditQBCMonoReten = nullptr, *BEdt_adRemICMSReten = nullptr, *DBEditVICMSMonoReten = nullptr,
               *DBEditQBCMonoRet = nullptr, *Edt_adRemICMSRet = nullptr, *DBEditVICMSMonoRet = nullptr;
    ui::GroupBox *gbAproveitamento = nullptr, *gbSemAproveitamento = nullptr;
    // "Base ICMS ST calculada com Pauta"; the retained-ST format (rows of Q_Formato); the DIEF operation
    // (rows of qryDief) in the "Operação DIEF" panel.
    ui::DBRadioGroup* rgModalidadeIcmsST = nullptr;
    ui::DBLookupComboBox *cbFormato = nullptr, *cbDief = nullptr;
    ui::Panel* pnlDief = nullptr;
    ui::DBEdit *DBEdit22 = nullptr, *DBEdit41 = nullptr, *DBEdit42 = nullptr, *DBEditValorST = nullptr,
               *EdtAnulacao = nullptr, *DBEditBaseRetido = nullptr, *DBEditAliquotaRetido = nullptr,
               *DBEditReducaoRetido = nullptr, *DBEditValorRetido = nullptr;
    ui::DBEdit *DBEdit48 = nullptr, *DBEdit29 = nullptr, *DBEdit31 = nullptr, *DBEdit32 = nullptr,
               *DBEditValorPis = nullptr, *DBEdit6 = nullptr, *DBEdit35 = nullptr,
               *DBEditValorCofins = nullptr, *DBEditNaturezaReceita = nullptr;
    ui::DBText *DBTextSituacaoIpi = nullptr, *DBTextSituacaoPis = nullptr, *DBTextNaturezaReceita = nullptr;
    ui::DBEdit *DB_BaseUFTermino = nullptr, *DB_AliquotaUFTermino = nullptr, *DB_ValorIcmsInicio = nullptr,
               *DB_ReducaoUFTermino = nullptr, *DB_PercentualPartilha = nullptr,
               *DB_ValorIcmsTermino = nullptr, *DB_PercentualPobreza = nullptr, *DB_ValorPobreza = nullptr,
               *DB_AliquotaInterEstadual = nullptr;
    TItemIBSCBS* IBSCBS = nullptr;

    // --- State (reset at each show) ---
    QString situacaoTributariaICMSAnterior, situacaoTributariaIPIAnterior,
        situacaoTributariaPISCOFINSAnterior;
    QString V_CodigoSituacaoTributaria, V_CodigoAjusteIcmsDesonerado;
    int V_CodigoTipoTributacao = 0, V_Diferimento = 0, V_CodigoTipoReducao = 0, V_PossuiResolucaoSefaz_33 = 0;
    double old_aliquota_desoneracao = 0, old_aliquota_reducao = 0, old_adRemICMSReten = 0,
           old_adRemICMSRet = 0;
    double Old_BaseCalculoICMS = 0;
    double V_AliquotaAdRemICMS = 0, V_AliquotaReducaoAdRemICMS = 0,
           V_AliquotaAdRemICMSRetidoAnteriormente = 0, V_AliquotaICMSDiferido = 0, V_AliquotaDestino = 0,
           V_IndiceMistura = 0;
    int V_MotivoReducaoAdRem = 9;
    bool V_SituacaoTributariaIcmsOrigemMonofasica = false, Old_SituacaoTributariaIcms_015 = false;
    double vicmsDiferidoGrupoICMS = 0;
    // The formats of ICMS ST retained earlier (an empty first choice) and the DIEF operations offered for
    // the item (the empty "NULL" choice first; reopened by `configurarDief`).
    db::Query *Q_Formato = nullptr, *qryDief = nullptr;

    // --- Show ---
    // The tax steps of showing an item; `passoEditor` runs where the editor's own show step belongs (after
    // the deferral proposal is cleared).
    void FormShow(const std::function<void()>& passoEditor = {});
    // Runs an editor's show steps between the IBS/CBS tab's start and end of showing; the end (which arms the
    // reform's rule and checks the item) runs also when a step fails.
    void mostraItem(const std::function<void()>& passos);

    // --- Rules ---
    void verifica_situacao(const QString& icms, const QString& ipi, const QString& pis,
                           const QString& cofins);
    void habilitarGruposST(const QString& cst);
    void habilitarGrupo(ui::GroupBox* grupo, bool habilita);
    void validarAlteracaoMonofasica();
    void calculaICMS();
    void calculaICMSST();
    double quantidadeTributavel(double sequencialProduto);
    void carregarParametrosMonofasicos();
    void calcularICMSMonofasico();
    void exibirTributacaoMonofasica(bool mostra);
    void habilitarCamposMonofasicos(const QString& sufixo);
    void carregarBeneficioFiscal();
    bool empresaPossuiBeneficio(const QString& cst, double empresa);
    void calcularDesoneracao();
    QString buscarFormaDifalConsumidorFinal();
    void CalcularDIFAL();
    void habilitarDIFAL();
    void configurarDief(const QString& operacao, const QString& tipoNatureza, double valorImposto);
    void Valor_Total();

    // --- Handlers ---
    void situacaoIcmsEnter();
    void situacaoIcmsExit();
    void baseIcmsExit();
    void aliquotaOuDiferidoExit();
    void reducaoEnter();
    void reducaoExit();
    void desoneracaoEnter();
    void desoneracaoExit();
    void adRemRetenEnter();
    void adRemRetenExit();
    void adRemRetEnter();
    void adRemRetExit();
    void situacaoPisEnter();
    void situacaoPisExit();
    void basePisExit();
    void aliquotaPisExit();
    void baseCofinsExit();
    void aliquotaCofinsExit();
    void naturezaReceitaExit();
    void situacaoIpiEnter();
    void situacaoIpiExit();
    void btnCalculoDifal1Click();

    // The item row; whether it is in edit or insert.
    db::Query& item() const;
    bool emEdicao() const;
    // The item's field for a billing column name (through the editor's names).
    db::Field& f(const QString& coluna) const;
    double n(const QString& coluna) const;
    bool tem(const QString& coluna) const;
    QString t(const QString& coluna) const;
    void v(const QString& coluna, const QVariant& valor);
    db::Query& nota() const;
    const Configuracao& configuracao() const { return cfg_; }

    // A lookup button over an edit: focus and enter the edit, write the chosen value and run the edit's exit
    // (nothing on a cancel); F3 in the edit presses the button.
    void ligaPesquisa(ui::SpeedButton* botao, ui::DBEdit* edit, const QString& coluna,
                      const std::function<QVariant()>& pesquisa);

    static bool monofasicaPorCodigo(const QString& cst);
    // The ICMS tab's captions for a monophasic situation or another; the monophasic columns zeroed.
    void legendas(bool monofasica);
    void zeraMonofasicos(bool inclusiveRetencao);
    // A rate of 100 % or more makes the gross-up formulas divide by zero or below: refused with a message.
    static void recusaAliquotaCheia(double aliquota, const QString& nome);
    double arredonda(int casas, double valor) const;
    double produto() const;

  private:
    void montaIcms();
    void montaIcmsSt();
    void montaIpi();
    void montaPisCofins();
    void montaDifal();
    void montaIbsCbs();
    void montaPesquisas();
    ui::DBEdit* campo(QWidget* pai, QBoxLayout* linha, const char* nome, const QString& rotulo,
                      const QString& coluna);
    ui::DBText* descricao(QWidget* pai, QBoxLayout* linha, const char* nome, const QString& coluna);
    ui::DBRadioGroup* modalidade(QWidget* pai, const char* nome, const QString& titulo,
                                 const QString& coluna);
    QWidget* janela_;
    Configuracao cfg_;
    std::unique_ptr<db::Query> formato_, dief_;
    std::unique_ptr<db::DataSource> dsFormato_, dsDief_;
};
