#pragma once
// IBS and CBS of a note item (the consumption-tax reform): the "IBS/CBS" tab of an item editor and the rule
// behind it. From the reform's start date the item's situation, classification, base, the rates of the state
// share, the municipal share and CBS, their deferrals and values come from the reform calculation; seven of the
// figures can be released by their boxes, typed by hand and kept through every recalculation, and unreleased
// again to get the calculated figure back.
//
// One object serves one item editor. The editor builds it into its tax page control and configures it with:
//   - the item data set (its data source): the rule acts only while that data set is in edit or insert;
//   - the value columns passed to the calculation, each with the calculation input it feeds; a change of one of
//     them recalculates (the note editor's hook watches the same list);
//   - the rest of the calculation inputs: the item's location and entity columns, the date, the return
//     indicator, the document model, and whether the item's stored rates are passed or zeros (zeros: the
//     current parametrisation);
//   - whether the editor clears every release when its total changes (`DesmarcaLiberacoesIBSCBS`).
// The editor calls `inicioShow` first thing in its show step, `preparaAba` inside it, and `fimShow` at its end
// even when the show failed; the note editor's hook calls `prc_liberadoIBSCBS` with no sender.
//
// The item row carries the columns BASE_CALCULO_IBS_CBS, the four rates of each share (ALIQUOTA_, ALIQUOTA_REDUCAO_,
// PERC_DIFERIMENTO_, ALIQUOTA_EFETIVA_ + IBS_UF / IBS_MUN / CBS), the values VALOR_IBS_UF, VALOR_IBS_MUN,
// VALOR_CBS with their VALOR_DIFERIMENTO_ columns, VALOR_IBS, CST_IBS_CBS, ID_CCLASSTRIB_IBS_CBS,
// CLASSIFICACAO_TRIB_IBSCBS, the descriptions DESCRICAO_CST_IBSCBS and DESC_CCLASS_TRIB, the seven LIBERADO_
// flags ("1" released) and, for the calculation, the location, entity, ID_CLASSIFICACAO_FISCAL and DATA_EMISSAO.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <utility>

#include "framework/korva_tributos.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBCheckBox;
class DBEdit;
class DBText;
class PageControl;
class SpeedButton;
class TabSheet;
}  // namespace ui

class TItemIBSCBS : public QObject {
    Q_OBJECT
public:
    struct Configuracao {
        db::DataSource* item = nullptr;
        // Value columns of the item and the calculation input each one feeds, e.g.
        // {"VALOR_TOTAL", &DadosIBSCBS::valor_total_produto}.
        QList<std::pair<QString, double DadosIBSCBS::*>> valores;
        // Location of the taxpayer and the entity, read from the item row.
        QString uf = "UF_EMPRESA", cidade = "ID_CIDADE_EMPRESA", cnae = "ID_CNAE_EMPRESA",
                entidade = "ENTIDADE_FORNECEDOR";
        // The date of the calculation (empty: the item's DATA_EMISSAO), the return indicator (empty: "0") and
        // the document model (empty: "55").
        std::function<QDateTime()> data;
        std::function<QString()> devolucao;
        std::function<QString()> modelo;
        // The item's stored rates go to the calculation; otherwise zeros, meaning the current parametrisation.
        bool aliquotasAtuais = false;
        // The editor clears every release when its total changes.
        bool desmarcaTodas = false;
    };

    // Builds the "IBS/CBS" page (`tbsReformaTributaria`) into `paginas`, bound to the item data source.
    TItemIBSCBS(QWidget* janela, ui::PageControl* paginas, Configuracao c);

    const Configuracao& configuracao() const { return cfg_; }
    // The columns whose change recalculates.
    QStringList colunasValor() const;

    // The tab and its controls.
    ui::TabSheet* tbsReformaTributaria = nullptr;
    ui::PageControl* pcReformaTributaria = nullptr;
    ui::TabSheet *tbsIBS_UF = nullptr, *tbsIBS_Municipio = nullptr, *tbsCBS = nullptr;
    ui::DBEdit *edtSitTribIBSCBS = nullptr, *edtClasTribIBSCBS = nullptr, *edtBaseCalculoIBSCBS = nullptr;
    ui::DBText *txtSitTribIBSCBS = nullptr, *txtClasTribIBSCBS = nullptr;
    ui::SpeedButton *btnSitTribIBSCBS = nullptr, *btnClasTribIBSCBS = nullptr;
    ui::DBEdit *edtAliquotaIBSUF = nullptr, *edtReducaoIBSUF = nullptr, *edtDiferimentoIBSUF = nullptr,
               *edtAliquotaEfetivaIBSUF = nullptr, *edtValorDifIBSUF = nullptr, *edtValorIBSUF = nullptr;
    ui::DBEdit *edtAliquotaIBSMun = nullptr, *edtReducaoIBSMun = nullptr, *edtDiferimentoIBSMun = nullptr,
               *edtAliquotaEfetivaIBSMun = nullptr, *edtValorDifIBSMun = nullptr, *edtValorIBSMun = nullptr;
    ui::DBEdit *edtAliquotaCBS = nullptr, *edtReducaoCBS = nullptr, *edtDiferimentoCBS = nullptr,
               *edtAliquotaEfetivaCBS = nullptr, *edtValorDifCBS = nullptr, *edtValorCBS = nullptr;
    ui::DBCheckBox *chkLiberadoBaseIBSCBS = nullptr, *chkLiberadoValorIBSUF = nullptr,
                   *chkLiberadoDifIBSUF = nullptr, *chkLiberadoValorIBSMun = nullptr, *chkLiberadoDifIBSMun = nullptr,
                   *chkLiberadoValorCBS = nullptr, *chkLiberadoDifCBS = nullptr;

    // False while the editor is being shown (the rule does nothing), true from the end of showing on.
    bool v_liberado_executar_calculo_reforma = false;
    // Armed at each show; the first calculation whose rates differ from the stored ones disarms it.
    bool vValidarConfiguracaoReforma = false;

    // The one entry of the rule. `Sender` is a release box, or anything else (the note editor's hook passes
    // none) for a change of the item's values.
    void prc_liberadoIBSCBS(QObject* Sender, bool pSetFocus, bool pRealizaValidacoes);
    // Unticks every ticked box (base, IBS UF deferral, IBS UF value, IBS Mun deferral, IBS Mun value, CBS
    // deferral, CBS value), each as a click does, so each freed value is recalculated in turn; nothing in an
    // editor configured without it.
    void DesmarcaLiberacoesIBSCBS();

    // Show protocol.
    void inicioShow();
    // The tab is shown only from the configured start of the reform, on its state-share page; each value edit
    // takes its box's state.
    void preparaAba();
    // The rule runs from here on; the item is checked against the reform's rules (a failure is shown only).
    void fimShow(int itemDevolucao = 0);

    // Lookups and exits of the situation and the classification.
    void btnSitTribIBSCBSClick();
    void edtSitTribIBSCBSExit();
    void btnClasTribIBSCBSClick();
    void edtClasTribIBSCBSExit();

    // The configured start of the reform; invalid when not configured.
    static QDate inicioReforma();

private:
    struct Liberacao {
        ui::DBCheckBox* caixa;
        ui::DBEdit* edit;
        const char* coluna;
    };
    QList<Liberacao> liberacoes() const;  // in the clearing order
    int indiceLiberacao(QObject* caixa) const;  // -1: not a release box
    db::Query* item() const;
    bool marcada(ui::DBCheckBox* c) const;
    void grava(const char* coluna, const QVariant& v);
    void montaParcela(ui::TabSheet* aba, const char* sufixo, ui::DBEdit** aliquota, ui::DBEdit** reducao,
                      ui::DBEdit** diferimento, ui::DBEdit** efetiva, ui::DBEdit** valorDif, ui::DBCheckBox** libDif,
                      ui::DBEdit** valor, ui::DBCheckBox** libValor, const char* nomeParcela);
    QWidget* janela_;
    Configuracao cfg_;
};
