#pragma once
// "Detalhes Serviços": the modal editor of one item of a stand-alone outgoing note, bound to the note
// editor's item query. The product or service with its defaults from the ICMS group, the CFOP and the tax
// situations with their field rules, and the value chain (TCalculoItemAvulsa) run on every exit that
// moves a value; IBS/CBS is asked of the database when a watched input changed.
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <memory>

class QBoxLayout;
class QLabel;

#include "framework/detail_grid2.h"
#include "framework/detail_grid5.h"
#include "notes/standalone/calculo_item_avulsa.h"

class TF_Nota_Avulsa_Detalhe;
class TF_Nota_Avulsa_Detalhe_item_exportacao;
class TF_NotaAvulsaDetalheItemExportacaoRemessa;

namespace db {
class DataSource;
class UpdateSql;
}  // namespace db

namespace ui {
class DBCheckBox;
class DBLookupComboBox;
class DBEdit;
class DBMemo;
class DBRadioGroup;
class GroupBox;
class PageControl;
class TabSheet;
}  // namespace ui

// Inputs and answers of the IBS/CBS calculation.
struct TParametrosImposto {
    QString UF_DESTINO, ModeloDocumento;
    double ID_CIDADE = 0, ID_CNAE = 0, ID_CLASSIFICACAO_FISCAL = 0, ID_CCLASSTRIB_IBS_CBS_DEV = 0, ID_ENTIDADE = 0;
    QDateTime DATA_EMISSAO;
    int CALCULA_BASE_IBS_CBS = 1;
    double BASE_CALCULO_IBS_CBS = 0, VALOR_TOTAL_PRODUTO = 0, VALOR_SERVICO = 0, VALOR_FRETE = 0, VALOR_SEGURO = 0,
           VALOR_OUTRAS_DESPESAS = 0, VALOR_IS = 0, VALOR_IMPOSTO_IMP = 0, VALOR_DESCONTO = 0, VALOR_PIS = 0,
           VALOR_COFINS = 0, VALOR_ICMS = 0, VALOR_ICMS_UF_DEST = 0, VALOR_FCP = 0, VALOR_FCP_UF_DEST = 0,
           VALOR_ICMS_MONO = 0, VALOR_ISSQN = 0, CALCULA_VALOR_IBS_UF = 1, VALOR_IBS_UF = 0,
           CALCULA_VALOR_IBS_MUN = 1, VALOR_IBS_MUN = 0;
};
struct TRetorno {
    QString CST_IBS_CBS, DESCICAO_CST_IBS_CBS;
    double ID_CCLASSTRIB_IBS_CBS = 0;
    QString CCLASS_TRIB, NOME_CCLASS_TRIB;
    // Every numeric answer by its column name (BASE_CALCULO_IBS_CBS, ALIQUOTA_IBS_UF, ..., APLICACAO).
    QHash<QString, double> valores;
    double valor(const char* nome) const { return valores.value(nome); }
};
// Runs the database's IBS/CBS calculation for one item; an error comes back as "Erro ao calcular IBS/CBS: "
// and the database's message.
TRetorno CalculaImpostosReformaTributaria(const TParametrosImposto& p);

class TF_Nota_Avulsa_Detalhe_Item : public TF_DetailGrid2, public TCalculoItemAvulsa {
    Q_OBJECT
  public:
    explicit TF_Nota_Avulsa_Detalhe_Item(TF_Nota_Avulsa_Detalhe* nota);

    // State.
    QString metodo_pis_cofins;
    int v_controle_patrimonial = 0;
    QString operacao_controle_patrimonial;
    QString old_produto = "0", old_cfop = "0";
    QString situacaoTributariaICMSAnterior;
    double vicmsDiferidoGrupoICMS = 0, V_aliquota_ICMS = 0;
    bool V_ReformaTributariaAtiva = false;
    QString V_UF_DESTINO;
    double V_ID_CIDADE = 0, V_ID_CNAE = 0, V_ID_ENTIDADE = 0;
    double valor_ibs_uf_old = 0, valor_ibs_uf_new = 0, valor_cbs_old = 0, valor_cbs_new = 0;
    double valor_ibs_mun_old = 0, valor_ibs_mun_new = 0, base_calculo_ibs_cbs_old = 0, base_calculo_ibs_cbs_New = 0;

    // Controls.
    ui::DBRadioGroup* MovrenDBRadioGroup1 = nullptr;  // "Produto" P / "Serviço" S
    QLabel* LabelProduto = nullptr;                   // "Produto" or "Serviço", by the kind chosen
    ui::DBEdit *DBEdit9 /* product or material */, *DBEditQuantidade, *DBEditPeso, *DBEditUnitario,
        *DBEditDescontoPerc, *DBEditDescontoValor, *DBEditTotal, *DBEditUnidade, *DBEdit15 /* CFOP */,
        *DBEdit25 /* ICMS situation */, *DBEditIcms, *DBEditReducao, *DBEditDiferido, *DBEditSituacaoIpi, *DBEditIpi,
        *DBEditIpiValor, *DBEditSituacaoPis, *DBEditAliquotaPis, *DBEditAliquotaCofins, *DBEditInss, *DBEditIrrf,
        *DBEditIss, *DBEditAliquotaDesoneracao, *DBEditValorDesoneracao, *DBEditAdRemReten, *DBEditAdRemRet,
        *DBEditAlmoxarifado;
    // The ad rem rates when their edits were entered and left: a computation only on a change.
    double old_adRemICMSReten = 0, New_adRemICMSReten = 0, old_adRemICMSRet = 0, New_adRemICMSRet = 0;
    // The second tab's desoneration rate and value.
    ui::DBEdit *DBEditAliquotaDesoneracaoComp = nullptr, *DBEditValorDesoneracaoComp = nullptr;
    ui::DBMemo* DBMemoDescricao = nullptr;
    ui::DBCheckBox* chkLiberadaBaseICMS = nullptr;
    ui::GroupBox* GroupMonofasico = nullptr;
    ui::SpeedButton *b_produto, *btnCalcularDifal, *b_IncluiBem, *b_ExcluiBem;
    ui::PageControl* PageControlImpostos = nullptr;
    ui::TabSheet *tsICMS, *tsIPI, *tsPISCOFINS, *tsOutros, *tsDIFAL, *tsIBSCBS, *tsBens, *tsExportacao;
    // The reference pages under the drawback field: incoming notes of an indirect export, remittance notes
    // of a batch formation.
    ui::PageControl* pgcExportacao = nullptr;
    ui::TabSheet *tsNotaEntradaRef, *tsNotaSaidaRef;
    db::Query *Q_ItemExportacao = nullptr, *Q_ItemExportacaoSaida = nullptr;
    db::UpdateSql *UPD_ItemExportacao = nullptr, *UPD_ItemExportacaoSaida = nullptr;
    db::DataSource *DS_ItemExportacao = nullptr, *DS_ItemExportacaoSaida = nullptr;
    ui::DBGrid *grdNotaEntrada = nullptr, *grdNotaSaida = nullptr;
    ui::SpeedButton *btnIncluirEntradaRef, *btnAlterarEntradaRef, *btnExcluirEntradaRef, *btnIncluirSaidaRef,
        *btnAlterarSaidaRef, *btnExcluirSaidaRef;
    TF_Nota_Avulsa_Detalhe_item_exportacao* F_Nota_Avulsa_Detalhe_item_exportacao = nullptr;
    TF_NotaAvulsaDetalheItemExportacaoRemessa* F_NotaAvulsaDetalheItemExportacaoRemessa = nullptr;
    db::Query* Q_Bens = nullptr;
    ui::DBGrid* GridBens = nullptr;
    // The tax tabs by layout: the main sheets (with "ICMS ST"), the complementary notes' "Impostos" with
    // its twin sheets and the IVA sheet, and the service notes' "Impostos".
    ui::TabSheet *tsICMSST = nullptr, *TabSheetComplemento = nullptr, *tsImpostosNFSe = nullptr;
    ui::PageControl* pgcComplemento = nullptr;
    ui::TabSheet *tsCompICMS, *tsCompICMSST, *tsCompIPI, *tsCompPIS, *tsCompCOFINS, *tsCompOutros, *tsCompIVA,
        *tsCompDIFAL;
    ui::DBEdit *DBEditReducaoSTComp = nullptr, *DBEditRubro = nullptr, *DBEditAliquotaIVA = nullptr;
    ui::SpeedButton* b_Rubro = nullptr;
    bool V_LayoutIVA = false;
    void ExibeLayoutIVA(bool iva);
    // The tabs a category shows (asset control, service note, complementary note), after the IVA choice.
    void AjustaAbasCategoria(int controlePatrimonial);
    void HabilitaICMSST(bool substituicao);

    // Situation lookups and exits, the manual-base boxes that release a base for typing.
    ui::DBCheckBox *chkLiberadaBasePIS = nullptr, *chkLiberadaBaseCofins = nullptr, *chkLiberadaBaseICMS2 = nullptr,
                   *chkLiberadaBasePIS2 = nullptr, *chkLiberadaBaseCofins2 = nullptr;
    ui::DBEdit *DBEditBaseIcms = nullptr, *DBEditValorIcms = nullptr, *DBEditBasePis = nullptr,
               *DBEditBaseCofins = nullptr, *DBEditSituacaoCofinsComp = nullptr;
    void DBEditSituacaoIpiExit();
    void DBEditSituacaoPisExit();
    void DBEditSituacaoPisCompExit();
    void DBEditSituacaoCofinsCompExit();
    void b_SituacaoIpiClick(ui::DBEdit* edit);
    void b_SituacaoPisClick();
    void b_SituacaoPisCofinsCompClick(ui::DBEdit* edit);
    // A box's click: its base edit (main and twin) is typed exactly while the box is ticked and enabled.
    void LiberaBaseManual(ui::DBCheckBox* caixa);
    void HabilitaBaseManual();
    // The base edits (both tabs) of a box typed exactly while it is ticked and enabled.
    void AplicaBaseManual(ui::DBCheckBox* caixa);
    // A complement note's new item takes the taxes of the same product on the invoice it complements.
    db::Query* Q_ImpostosNotaComplemento = nullptr;
    void CopiaImpostosNotaReferenciada(const QString& produto);
    void DBEditRubroExit();
    void b_RubroClick();

    // Warehouse and cost object of the item; the accounting panel with the note's credit account.
    ui::SpeedButton *SpB_Almoxarifado = nullptr, *SpB_ObjetoCusto = nullptr;
    ui::DBEdit* DBEditObjetoCusto = nullptr;
    QWidget* pnlContabil = nullptr;
    int V_PlanoContasUnificado = 0;
    QString V_SaidaVendaObjetoCusto;
    double V_CategoriaGrupofamilia = 0, V_ContaDebitoCteSubstituto = 0;
    // The item's credit account, by group and family or by the category's commitment.
    std::shared_ptr<db::Query> Qr_Contabiliza_Saida_Grupo, Qr_Contabiliza_Saidas_Avulsa;

    void FormShow() override;
    void B_NovoClick() override;
    void B_GravaClick() override;

    // Product, CFOP and situations.
    void MovrenDBRadioGroup1Click();
    void MovrenDBRadioGroup1Exit();
    // The product edit's caption and column follow the item's kind.
    void ligaProdutoAoTipo();
    void DBEdit9Enter();
    void DBEdit9Exit();
    void b_produtoClick();
    bool ValidaProdutoServico();
    double NaturezaOperacaoGrupoICMS(bool usaProduto, double notaSaida);
    void DBEdit15Enter();
    void DBEdit15Exit();
    // The second tab's CFOP: the same checks; the focus goes back to the main CFOP while the main tax tab shows.
    void DBEdit15CompExit();
    void validaCfop(ui::DBEdit* foco);
    static ui::DBRadioGroup* radioPauta(QWidget* dono, db::DataSource* ds, const QString& nome, const QString& coluna);
    ui::SpeedButton* b_NaturezaOperacao = nullptr;
    void b_NaturezaOperacaoClick(bool segundaAba = false);
    ui::DBEdit* DBEdit15Comp = nullptr;
    ui::SpeedButton* b_NaturezaOperacaoComp = nullptr;
    // "Base ICMS calculada com Pauta" ("Sim" 1, "Não" 3) of the ICMS and of the ICMS ST, the second tab's ST twin.
    ui::DBRadioGroup *RadioModalidadeIcms = nullptr, *RadioModalidadeIcmsST = nullptr, *RadioModalidadeIcmsSTComp = nullptr;
    // The retained-ST formats: an empty row, then the view's.
    db::Query* Q_ICMSST = nullptr;
    ui::DBLookupComboBox* ComboFormatoST = nullptr;
    void DBEdit25Enter();
    void DBEdit25Exit();
    void b_situacaoClick();
    void verifica_situacao(const QString& icms, const QString& ipi, const QString& cofins, const QString& pis);
    void CarregaDeducoesBasePisCofins();
    // PIS/COFINS situation and rates from the fiscal classification (method B): client row, CFOP row for
    // final consumers or for the others, then the classification's own; the first rule found decides.
    void parametros_pis_cofins_metodo_b();
    void ExibeCamposDesoneracao();
    // The monophasic panel shown or hidden, the ICMS captions by the situation, and, while shown, the
    // monophasic edits a code opens (`HabilitaCamposMonofasico`, the code's last two digits).
    void ExibeTributacaoMonofasica(bool visivel);
    void HabilitaCamposMonofasico(const QString& codigo);
    // "Valor ad rem", "Base ICMS Monofásico" and "Valor ICMS" under a monophasic code, else the usual captions.
    void LegendasICMS();
    void CarregaBeneficioDesoneracao();
    static int ImprimeFreteNota(double codigoEmpresa);

    // Exits that recompute.
    void recalcula();
    void ReducaoComplementoExit();
    void PageControlImpostosChange();
    void AliquotaExit();
    void PisCofinsComplementoExit(const char* base, const char* aliquota, const char* valor, bool taxa);
    void QuantidadeExit();
    void PesoExit();
    void UnitarioExit();
    void TotalExit();
    void DescontoPercExit();
    void DescontoValorExit();
    void btnCalcularDifalClick();
    // The DIFAL sheet of the tax tab on show is there only for an interstate or foreign CFOP.
    void HabilitaAbaDifal();
    ui::SpeedButton* btnCalcularDifalComp = nullptr;

    // IBS/CBS.
    void AtualizaIBSCBS();
    bool CamposIBSCBSAlterados();
    TParametrosImposto MontaParametrosIBSCBS();
    void CarregaDestinoIBSCBS();
    // The seven IBS/CBS values a user may take over, each with its release box.
    struct LiberacaoIBSCBS {
        ui::DBEdit* edit;
        ui::DBCheckBox* caixa;
    };
    QList<LiberacaoIBSCBS> liberacoesIBSCBS;
    void LiberaCampoImposto(ui::DBEdit* edit, ui::DBCheckBox* caixa, QObject* origem);
    // Every release box's edit painted and made writable by its box.
    void AjustaCamposIBSCBS();

    // Export references: the tab by configuration and category, and their sum against the item.
    void ConfiguraAbaExportacao();
    void ValidaQuantidadeExportada();
    void pgcExportacaoChange();
    void btnIncluirEntradaRefClick();
    void btnAlterarEntradaRefClick();
    void btnExcluirEntradaRefClick();
    void btnIncluirSaidaRefClick();
    void btnAlterarSaidaRefClick();
    void btnExcluirSaidaRefClick();
    void Q_ItemExportacaoAfterInsert(db::Query& q);
    void Q_ItemExportacaoBeforePost();
    void Q_ItemExportacaoSaidaBeforePost();

    // Warehouse and cost object.
    void SpB_AlmoxarifadoClick();
    void DBEditAlmoxarifadoExit();
    void SpB_ObjetoCustoClick();
    void DBEditObjetoCustoExit();
    void CarregaContaContabil();
    // The accounting parameters the panel follows, read at every show.
    void LeParametrosContabeis();

    // Assets tied to the item.
    void b_IncluiBemClick();
    void b_ExcluiBemClick();
    int quantidadeBens();
    // The asset tab's write-off type, cost object, location and responsible: each button looks its value up
    // (F3 in the edit clicks it while it is enabled) and each exit fills the description.
    ui::PageControl* pgcPatrimonio = nullptr;
    ui::TabSheet *tsBaixa = nullptr, *tsLocalizacao = nullptr, *tsBensLista = nullptr;
    ui::DBEdit *DBEditTipoBaixa = nullptr, *DBEditObjetoCustoBem = nullptr, *DBEditLocalBem = nullptr,
               *DBEditResponsavelBem = nullptr;
    ui::SpeedButton *b_TipoBaixa = nullptr, *b_ObjetoCustoBem = nullptr, *b_LocalBem = nullptr,
                    *b_ResponsavelBem = nullptr;
    void b_TipoBaixaClick();
    void b_ObjetoCustoBemClick();
    void b_LocalBemClick();
    void b_ResponsavelBemClick();
    void DBEditTipoBaixaExit();
    void DBEditObjetoCustoBemExit();
    void DBEditLocalBemExit();

  protected:
    bool painelMonofasicoVisivel() const override;
    void mostraPainelMonofasico(bool visivel) override { ExibeTributacaoMonofasica(visivel); }
    bool layoutIVA() const override { return V_LayoutIVA; }
    bool produtoSelecionado() const override;
    bool desoneracaoPrincipalEditavel() const override;
    bool desoneracaoComplementoEditavel() const override;

  private:
    void criaAbaExportacao(QBoxLayout* aba);
    void criaAlmoxarifadoEContabil(QBoxLayout* linhaAlmoxarifado);
    void criaBaixaELocalizacao();
    void criaAbasImpostos();
    void ligaSituacoes();
    void criaAbaIBSCBS();
    // Twin edits (complementary tab) take the enabled state of their edit on the main sheets.
    void sincronizaGemeos();
    QList<QPair<QWidget*, QWidget*>> gemeos_;
    // The line buttons: the item saved first, then the dialog's action on the page's query, then the query
    // read again.
    void acaoLinhaExportacao(db::Query& q, TF_DetailGrid5& dialogo, char acao);
    void reabreExportacao(db::Query& q);
    TF_Nota_Avulsa_Detalhe* nota_;
};

extern TF_Nota_Avulsa_Detalhe_Item* F_Nota_Avulsa_Detalhe_Item;
