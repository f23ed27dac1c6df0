#pragma once
// "Detalhes Item Entrada - Suprimentos": the editor of one goods item of an incoming note. It edits the note
// editor's current item row in place: quantities, prices and average cost, CFOP, NCM and the three tax
// situations with their credit boxes, the ICMS (relieved, monophasic, DIFAL), IPI, PIS/COFINS, ISS and foreign
// VAT values with their release boxes, the social-security retention, the validity batches and the item's
// financial distribution. Field handlers never compute a tax themselves: they ask `verifica_situacao` which
// bases and values it may overwrite.
#include <QString>

class QBoxLayout;

#include "notes/incoming/notas_entrada_item_base.h"

namespace db {
class UpdateSql;
}
namespace ui {
class Button;
class Edit;
class DBGrid;
class DBLookupComboBox;
class GroupBox;
class Label;
class Panel;
}  // namespace ui

class TF_NotasEntradaDetalhe;
class TF_NotasEntradaDetalheItemObjetoCustoDetalhe;

class TF_NotasEntradaDetalheItem : public TF_NotasEntradaItemBase {
    Q_OBJECT
public:
    TF_NotasEntradaDetalheItem(QWidget* owner, db::DataSource* ds);
    ~TF_NotasEntradaDetalheItem() override;

    // The note editor whose item row this window edits (its note row, its flags and its item query's state).
    void setDetalhe(TF_NotasEntradaDetalhe* d) { detalhe_ = d; }
    TF_NotasEntradaDetalhe* detalhe() const { return detalhe_; }

    // Header panel.
    ui::Panel *Panel1 = nullptr, *Panel5 = nullptr, *pnlNotaSaida = nullptr, *pnlFabricante = nullptr;
    ui::GroupBox* GroupBox3 = nullptr;
    ui::DBEdit *DBEdit11 = nullptr, *DBEdit1 = nullptr, *edtNotaRemessa = nullptr;
    ui::Edit* Edit1 = nullptr;
    ui::DBText *DBTextAlmoxarifado = nullptr, *DBTextMaterial = nullptr;
    ui::SpeedButton *b_almoxarifado = nullptr, *b_fornecedor = nullptr, *btnNotaRemessa = nullptr;
    ui::CheckBox* CheckBox1 = nullptr;  // "Aplicação Direta"
    // Pages.
    ui::PageControl *PageControl1 = nullptr, *PageControl2 = nullptr;
    ui::TabSheet *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabLoteValidade = nullptr;
    ui::TabSheet *TabSheet3 = nullptr, *TbS_TributacaoMonofasica = nullptr, *TabSheet4 = nullptr,
                 *TabSheet5 = nullptr, *TabSheet6 = nullptr, *TabSheet7 = nullptr, *TabIVA = nullptr,
                 *tbDifal = nullptr, *TbS_Previdencia = nullptr, *tbsReformaTributaria = nullptr;
    // Quantities and values ("Entrada").
    ui::Label* lblQuantidadeCaixa = nullptr;
    ui::DBEdit *DBEdit19 = nullptr, *DBEdit13 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit12 = nullptr,
               *DBEdit17 = nullptr, *DBEdit14 = nullptr, *DBEdit15 = nullptr, *DBEditFrete = nullptr;
    ui::DBLookupComboBox *DBLookupComboBox1 = nullptr, *DBLookupComboBox2 = nullptr, *lkpcb_Dief = nullptr;
    // Stock group.
    ui::GroupBox* GroupEstoque = nullptr;
    ui::DBEdit *DBEdit6 = nullptr, *DBEdit7 = nullptr, *DBEdit8 = nullptr, *DBEdit9 = nullptr, *DBEdit10 = nullptr;
    ui::CheckBox *cbIcms = nullptr, *cbIpi = nullptr, *cbPis = nullptr, *cbCofins = nullptr, *CBICMSST = nullptr,
                 *cbxDifAliquota = nullptr;
    // Classification.
    ui::DBEdit *DBEdit22 = nullptr, *DBEdit24 = nullptr;
    ui::DBText* DBTextCFOP = nullptr;
    ui::SpeedButton* b_cfop = nullptr;
    // ICMS.
    ui::DBEdit *DBEdit23 = nullptr, *DBEdit18 = nullptr, *DBEdit20 = nullptr, *DBEdit4 = nullptr, *DBEdit5 = nullptr,
               *edtIcmsDiferido = nullptr, *DBEdit25 = nullptr, *DBEdit26 = nullptr, *Edt_ValorIcmsDestacadoNfe = nullptr;
    ui::DBText* DBTextSituacao = nullptr;
    ui::SpeedButton* b_STributaria = nullptr;
    ui::Label *lblAliquotaICMS = nullptr, *lblPercentualICMS = nullptr, *lblBaseICMS = nullptr, *lblValorICMS = nullptr;
    ui::DBCheckBox *chkLiberadaBaseICMS = nullptr, *chkLiberadoICMS = nullptr, *chkLiberadaValorDesoneracao = nullptr;
    ui::DBCheckBox *chkModalidadeICMS = nullptr, *chkModalidadeICMSST = nullptr;
    // DIFAL of the ICMS tab.
    ui::DBEdit *Edt_AliquotaEstadoOrigem = nullptr, *DBEdit37 = nullptr, *DBEditbasedif = nullptr, *DBEdit45 = nullptr,
               *DBEditValorDif = nullptr;
    ui::DBCheckBox* chkliberadifaliq = nullptr;
    // Monophasic.
    ui::DBEdit *BEdt_qBCMonoReten = nullptr, *BEdt_adRemICMSReten = nullptr, *Edt_vICMSMonoReten = nullptr,
               *Edt_PercentualDestino = nullptr, *Edt_qBCMonoRet = nullptr, *Edt_adRemICMSRet = nullptr,
               *Edt_vICMSMonoRet = nullptr;
    ui::DBRadioGroup* rgMotRedAdRem = nullptr;
    ui::DBCheckBox *CkB_Libera_qBCMonoReten = nullptr, *CkB_LiberavICMSMonoReten = nullptr,
                   *CkB_LiberaqBCMonoRet = nullptr, *CkB_LiberavICMSMonoRet = nullptr;
    // ICMS ST.
    ui::GroupBox *GBAproveitamentoCreditoICMSST = nullptr, *GBSemAproveitamentoCreditoICMSST = nullptr;
    ui::DBEdit *DBEditBaseST = nullptr, *DBEditReducaoST = nullptr, *DBEditAliquotaST = nullptr,
               *DBEditAnulacao = nullptr, *DbEdtValorAproveitamentoICMSST = nullptr, *DBEditBaseSTRetido = nullptr,
               *DBEditAliquotaSTRetido = nullptr, *DBEditReducaoSTRetido = nullptr,
               *DbEdtValorSAproveitamentoICMSST = nullptr;
    ui::DBRadioGroup* rgFormatoICMSSTRetido = nullptr;
    // IPI.
    ui::DBEdit *DBEdit38 = nullptr, *DBEdit21 = nullptr, *DBEdit47 = nullptr, *DBEdit48 = nullptr;
    ui::DBText* DBTextSituacaoIPI = nullptr;
    ui::SpeedButton* SpeedButton11 = nullptr;
    ui::DBCheckBox* chkLiberadoIPI = nullptr;
    // PIS/COFINS.
    ui::DBEdit *DBEdit49 = nullptr, *DBEdit50 = nullptr, *DBEdit51 = nullptr, *DBEdit52 = nullptr,
               *Edt_BaseCalculoCofins = nullptr, *DBEdit53 = nullptr, *DBEdit54 = nullptr, *DBEdit55 = nullptr,
               *DBEdit56 = nullptr, *DBEditCreditoPresumido = nullptr;
    ui::DBText *DBTextBaseCredito = nullptr, *DBTextTipoCredito = nullptr, *DBTextSituacaoPis = nullptr;
    ui::SpeedButton *b_base_credito = nullptr, *b_tipo_credito = nullptr, *b_sit_pis_cofins = nullptr;
    ui::DBCheckBox *chkLiberadoPIS = nullptr, *chkLiberadoCOFINS = nullptr;
    // ISS.
    ui::DBEdit *DBEdit58 = nullptr, *DBEdit59 = nullptr, *DBEdit60 = nullptr;
    ui::DBCheckBox* chkLiberadoISS = nullptr;
    // IVA.
    ui::DBEdit *DBEditRubro = nullptr, *DBEditAliquotaIVA = nullptr, *DBEditBaseIVA = nullptr,
               *DBEditImpostoIVA = nullptr, *DBEditInciso = nullptr, *DBEditCasilla = nullptr;
    ui::SpeedButton* B_Rubro = nullptr;
    // DIFAL tab.
    ui::DBEdit *edtDifalBaseDestino = nullptr, *edtDifalAliquotaDestino = nullptr, *edtDifalReducaoDestino = nullptr,
               *edtDifalPartilha = nullptr, *edtDifalAliquotaInterestadual = nullptr, *edtDifalValorInicio = nullptr,
               *edtDifalValorDestino = nullptr, *edtDifalPercentualPobreza = nullptr,
               *edtDifaValorCombatePobreza = nullptr;
    ui::Button* btnCalculoDifal = nullptr;
    // Social-security retention.
    ui::Panel *pnlPrevClient = nullptr, *pnlTotalPrev = nullptr;
    ui::PageControl* pgcPrevidencia = nullptr;
    ui::TabSheet *tbPrincipal = nullptr, *tbAdicional = nullptr;
    ui::DBEdit *edtTipoServico = nullptr, *edtTipoImposto = nullptr, *edtPrevBaseCalculo = nullptr,
               *edtPrincipalAliq = nullptr, *edtPrincipalRetApurada = nullptr, *edtPrincipalSub = nullptr,
               *edtPrincipalProcesso = nullptr, *edtPrincipalTotal = nullptr, *edt15Anos = nullptr,
               *edt20anos = nullptr, *edt25Anos = nullptr, *edtAliq15Anos = nullptr, *edtAliq20Anos = nullptr,
               *edtAliq25Anos = nullptr, *edtAdicionalApurada = nullptr, *edtAdicionalProcesso = nullptr,
               *edtAdicionalTotal = nullptr, *edtTotalGeral = nullptr;
    ui::DBText *DBTextTipoServico = nullptr, *DBTextTipoImposto = nullptr;
    ui::SpeedButton *btnTipoServico = nullptr, *btnTipoImposto = nullptr;
    ui::DBCheckBox *chkPossuiContribuicao = nullptr, *chkLiberaRetencaoPrincipal = nullptr,
                   *chkLiberaRetencaoAdicional = nullptr;
    ui::Label *lblPrevProcessoPrincipal = nullptr, *lblPrevProcessoAdicional = nullptr;
    // Distribution and batches.
    ui::DBGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    ui::SpeedButton *b_modify_obj_custo_empenho = nullptr, *b_ModificaLote = nullptr;
    ui::DBText *DBTextTotalLote = nullptr, *DBTextDistribuido = nullptr, *DBTextADistribuir = nullptr;

    // The window's own data sets.
    db::Query *Q_Unidade = nullptr, *Q_UndEquivalente = nullptr, *Q_Objeto_Custo_Empenho = nullptr,
              *Q_Total_Custo = nullptr, *Q_LoteValidade = nullptr, *Q_TotalLote = nullptr,
              *Q_Verifica_Lote_Compra = nullptr, *Q_Bloqueado = nullptr, *Q_NF_Item = nullptr, *Q_NF_Origem = nullptr,
              *Q_NF_Complementar = nullptr, *Q_BaseCreditoCFOP = nullptr, *Q_FormatoICMSSTRetido = nullptr,
              *qryDief = nullptr;
    db::DataSource *DS_Unidade = nullptr, *DS_UndEquivalente = nullptr, *DS_Dief = nullptr,
                   *DS_Objeto_Custo_Empenho = nullptr, *DS_Total_Custo = nullptr, *DS_LoteValidade = nullptr,
                   *DS_TotalLote = nullptr;
    db::UpdateSql *UPD_Objeto_Custo_Empenho = nullptr, *Upd_LoteValidade = nullptr;
    TF_NotasEntradaDetalheItemObjetoCustoDetalhe* F_NotasEntradaDetalheItemObjetoCustoDetalhe = nullptr;

    // Window state, snapshots taken at show time and by the enter handlers.
    double valor_total_Old = 0, valor_total_New = 0, desconto_Old = 0, desconto_New = 0, qtde_caixas_Old = 0,
           qtde_caixas_New = 0, base_Old = 0, base_New = 0, aliq_Old = 0, aliq_New = 0, aliq_red_Old = 0,
           aliq_red_New = 0, aliq_Desoneracao_Old = 0, aliq_Desoneracao_New = 0, aliq_estado_origem_old = 0,
           aliq_estado_origem_new = 0, aliq_icms_interno_old = 0, aliq_icms_interno_new = 0, aliq_IPI_Old = 0,
           aliq_IPI_New = 0, base_ipi_old = 0, base_ipi_New = 0, base_pis_cofins_old = 0, base_pis_cofins_new = 0,
           aliq_pis_old = 0, aliq_pis_new = 0, aliq_cofins_old = 0, aliq_cofins_new = 0, base_iss_old = 0,
           base_iss_new = 0, aliq_iss_old = 0, aliq_iss_new = 0, Base_Calculo_Cofins_old = 0,
           Base_Calculo_Cofins_new = 0, Valor_Icms_Destacado_Nfe_Old = 0, Valor_Icms_Destacado_Nfe_New = 0;
    double qBCMonoReten_Old = 0, qBCMonoReten_New = 0, adRemICMSReten_Old = 0, adRemICMSReten_New = 0,
           vICMSMonoReten_Old = 0, vICMSMonoReten_New = 0, qBCMonoRet_Old = 0, qBCMonoRet_New = 0,
           adRemICMSRet_Old = 0, adRemICMSRet_New = 0, vICMSMonoRet_Old = 0, vICMSMonoRet_New = 0,
           PercentualDestino_Old = 0, PercentualDestino_New = 0;
    QString sit_trib_Old, sit_trib_New, sitTribIPIOld, sitTribIPINew, sit_trib_pis_cofins_old,
        sit_trib_pis_cofins_new;
    double Cfop_Old = 0, Qtde_Conv = 0, Qtde_Old = 0;
    int V_CodigoTipoTributacao = -1, V_Codigo_TipoTributacao = 0, V_Diferimento = 0, V_CodigoTipoReducao = 0;
    QString V_CodigoSituacaoTributaria;
    bool V_TributacaoMonofasica = false, Old_SituacaoTributariaIcms_015 = false;
    double V_Valor_ICMS = 0, V_Valor_Desonerado = 0;
    int plano_contas_unificado = 0, LoteValidadeCompra = 0;
    double ValorAntigo = 0;
    bool ClickAdiciona = false;

    // Rounding in the database (half away from zero) and on the decimal value with halves to even.
    double Redonda(int casasDecimais, double VR);
    static double RedondaValores(int Casas, double Vr);

    // Set-up and closing.
    void FormShow() override;
    void B_GravaClick() override;
    void FormCloseQuery(bool& canClose);

    // The one tax recalculation of the item (each flag allows one base or value to be overwritten).
    void verifica_situacao(const QString& situacao_icms, const QString& situacao_ipi,
                           const QString& situacao_pis_cofins, bool pergunta, bool atualiza_base,
                           bool atualiza_valor_imposto, bool atualiza_base_ipi, bool atualiza_valor_ipi,
                           bool atualiza_base_pis_cofins, bool atualiza_base_iss, bool atualiza_valor_pis,
                           bool atualiza_valor_cofins, bool atualiza_valor_iss, bool atualiza_valor_desoneracao);
    // The recalculation with the item's own three tax situations and the named flags.
    struct Recalculo {
        bool pergunta = false, base = false, valor_imposto = false, base_ipi = false, valor_ipi = false,
             base_pis_cofins = false, base_iss = false, valor_pis = false, valor_cofins = false,
             valor_iss = false, valor_desoneracao = false;
    };
    void recalcula(const Recalculo& r);

    // Quantities, prices and average cost.
    void Valor_Unitario_Item();
    void Valor_Total_Item();
    void Valor_Total();
    void Valor_Unitario();
    void b_fornecedorClick();
    void DBEdit1Exit();
    void b_almoxarifadoClick();
    void DBEdit11Exit();
    void DBEdit2Enter();
    void DBEdit2Exit();
    void DBEdit12Exit();
    void DBEdit14Exit();
    void DBEdit4Exit();
    void DBEdit5Exit();

    // Classification and credit fields.
    void DBEdit22Exit();
    void b_cfopClick();
    void DBEdit23Exit();
    void b_STributariaClick();
    void DBEdit38Exit();
    void SpeedButton11Click();
    void DBEdit25Exit();
    void creditoClick(ui::CheckBox* caixa);
    void DbEdtValorAproveitamentoICMSSTExit();
    void atualizarIcmsDestacado();
    void configurarDief(const QString& p_operacao, const QString& p_localOperacao, double p_valorImposto);
    QString buscarOperacaoStDief();
    bool existeObservacaoImposto(int tipoImposto, double cfop, double empresa);
    void verificarAlteracaoCSTMonofasico();
    double buscarSequencialProduto(double codigo_material);

    // Release boxes and the change protocol.
    void chkLiberadoICMSClick(QObject* Sender);
    void CkB_Libera_qBCMonoRetenClick(QObject* Sender);
    // Unticks a ticked box (its handler runs as from code), or re-arranges its field when it is clear.
    void desmarcaOuAjusta(ui::DBCheckBox* caixa);
    void DBEdit19Exit();
    void DBEdit18Exit();
    void DBEdit20Exit();
    void DBEdit21Exit();
    void DBEdit47Exit();
    void DBEdit52Exit();
    void DBEdit53Exit();
    void DBEdit54Exit();
    void DBEdit58Exit();
    void DBEdit59Exit();
    void DBEditBaseIVAExit();
    void DBEditAliquotaIVAExit();
    void DBEditRubroExit();
    void ajustarPainelNotaRemessa();

    // Relieved ICMS.
    void calcularDesoneracaoIcms();
    void configurarCamposDesoneracao(ui::DBEdit* aliquota, ui::DBEdit* valor, double regimeEspecial);
    bool possuiBeneficioIcms(const QString& cst, double empresa);
    QString buscarAjusteIcmsDesonerado(const QString& uf, double categoria);

    // Monophasic ICMS.
    void verificarTributacaoMonofasica(bool produtoMonofasico);
    void configurarRotulosMonofasico(bool monofasico);
    void configurarCamposMonofasico(const QString& sufixo);
    void configurarIcmsDestacado(int tipoTributacao);
    void carregarAliquotasMonofasico();
    void calcularIcmsMonofasico();
    double quantidadeUnidadeTributavel(double codigoMaterial);
    bool produtoMonofasico();

    // DIFAL.
    void configurarAbaDifal();
    void recalcularDiferencialAliquota();
    void calcularDiferencialAliquotaItem();
    void atualizarDiferencialAliquota();
    void chkliberadifaliqClick();
    void btnCalculoDifalClick();
    void calcularDifal();

    // PIS/COFINS.
    void DBEdit49Exit();
    void DBEdit50Exit();
    void DBEdit51Exit();
    void atualizaCreditoPisCofins(bool desabilita);
    void calcularBasePisCofins(double valorMercadoria, double acrescimos, double descontos, double outros);

    // Value-field handlers.
    void edtTipoImpostoExit();
    void edtTipoServicoExit();
    void habilitarCamposPrevidencia(bool habilitar);

    // Social-security retention.
    void calcularRetencaoPrevidencia();
    void totalizarPrevidencia();
    void abrirProcessosPrevidencia(const QString& tipo, const QString& campo, double empresa, double item);
    void chkLiberaRetencaoClick(ui::DBCheckBox* caixa, ui::DBEdit* valor);
    void chkPossuiContribuicaoClick();

    // Material, unit and remittance fields.
    // The purchase unit the database gives for the material on this note, and the material's unit lists.
    void unidadeCompra(const QVariant& material);
    void reabreUnidades(const QVariant& material);
    void Edit1Exit();
    void DBLookupComboBox2Exit();
    void edtNotaRemessaExit();
    void btnNotaRemessaClick();
    // Cell colour of the material search: blocked materials in red.
    bool materialBloqueado(const QVariant& codigo);
    QVariant pesquisaMaterial(const QString& sql);

    // Batches.
    void PageControl1Change();
    void b_ModificaLoteClick();
    void b_AdicionaLoteClick();
    void b_ExcluiLoteClick();
    void DBGrid2ColExit(int coluna);
    void verificaLotesAoFechar();

    // Distribution.
    void b_modify_obj_custo_empenhoClick();
    void Verifica_Rateio();
    double valorRateio() const;
    void reabreTotalCusto();

    // The note row and the note editor's item-row state.
    db::Query& nota() const;
    db::Query& item() const { return *MainTable; }
    bool editando() const;
    bool inserindo() const;

private:
    void criaConsultas();
    void criaEntrada(ui::TabSheet* aba);
    void criaImpostos(QBoxLayout* corpo);
    void criaPrevidencia(ui::TabSheet* aba);
    void criaLotes();
    void ligaEventos();
    void Q_LoteValidadeBeforePost(db::Query& q);
    void Q_LoteValidadeAfterPost(db::Query& q);
    void Q_Objeto_Custo_EmpenhoBeforePost(db::Query& q);
    double numero(const char* coluna) const;
    double valorDe(ui::DBEdit* e) const;
    bool liberado(ui::DBCheckBox* c) const;
    // Writes a column of the item row; the value it already holds (a null number counts as 0) is left alone,
    // so that arranging the fields does not mark an untouched item as changed.
    void grava(const char* coluna, const QVariant& v);
    void gravaCampo(const QString& coluna, const QVariant& v) { grava(coluna.toUtf8().constData(), v); }
    void marca(ui::DBCheckBox* c, bool ticked);
    void ajustaCaixaCredito(ui::CheckBox* caixa, const char* coluna);
    QVariant sqlValor(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {});
    TF_NotasEntradaDetalhe* detalhe_ = nullptr;
    QObject* clicada_ = nullptr;  // the release box the user is clicking
    bool checandoLote_ = false;
    bool copiandoIcms_ = false;  // the ICMS value's change handler is running
};

extern TF_NotasEntradaDetalheItem* F_NotasEntradaDetalheItem;
