#pragma once
// The small editors of a stand-alone note's lists: a tax line ("Tributação Nota Avulsa"), a container
// ("Detalhes Container") and the choice of referenced documents.
#include <QLabel>

#include "framework/detail_grid2.h"
#include "platform/ui/form.h"

class QRadioButton;
class TF_Nota_Avulsa_Detalhe;

namespace db {
class DataSource;
class UpdateSql;
}  // namespace db
namespace ui {
class DateEdit;
class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;
class Edit;
class Label;
class RadioButtonGroup;
class CheckBox;
}  // namespace ui

class TF_Nota_Avulsa_Detalhe_Tributacao : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Nota_Avulsa_Detalhe_Tributacao(TF_Nota_Avulsa_Detalhe* nota);
    ui::DBEdit *DBEdit1 /* nature */, *DBEdit3 /* tax type */, *DBEditBase, *DBEdit5 /* rate */, *DBEditImposto,
        *DBEditObservacoes, *DBEditAliquotaCorresp;
    ui::DBRadioGroup* MovrenDBRadioGroup2 = nullptr;
    QLabel* LabelBase = nullptr;

    void FormShow() override;
    void DBEdit1Exit();
    void DBEdit3Exit();
    ui::SpeedButton *b_nop = nullptr, *b_imposto = nullptr;
    void b_nopClick();
    void b_impostoClick();
    void MovrenDBRadioGroup2Click();
    void MovrenDBRadioGroup2Exit();
    void DBEdit5Exit();
    void HabilitaDesabilita();

  private:
    TF_Nota_Avulsa_Detalhe* nota_;
};

class TF_Nota_Avulsa_Detalhe_Container : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Nota_Avulsa_Detalhe_Container(TF_Nota_Avulsa_Detalhe* nota);
    ui::DBEdit *DBEditOS, *DBEditContainer;
    // The container types of KORVA_FIS.V_TIPO_CONTAINER (code stored, description shown).
    ui::DBLookupComboBox* ComboTipo = nullptr;
    db::Query* Q_TipoContainer = nullptr;
    db::DataSource* DS_TipoContainer = nullptr;
    ~TF_Nota_Avulsa_Detalhe_Container() override;
    void FormShow() override;
};

// "Detalhes da Nota Fiscal de Saída Manual - Documentos Referenciados": documents of the system chosen by
// filter, or another issuer's document by its access key, linked to the note in one transaction.
class TF_Nota_Avulsa_Detalhe_Documentos_Referenciados : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_Nota_Avulsa_Detalhe_Documentos_Referenciados(QWidget* owner, double vSeqeuncialNotaSaida);
    ~TF_Nota_Avulsa_Detalhe_Documentos_Referenciados() override;

    double vSeqeuncialNotaSaida = 0;
    ui::SpeedButton *blocaliza, *bConfirmar, *bCancelar;
    QRadioButton *RBNotaEntrada, *RBNotaSaida, *rdbTerceiro;
    ui::Edit *EdtCategora, *EdtEntidade, *EdtChave;
    ui::SpeedButton *BCategoria, *BEntidade;
    ui::Label *LblCategoria, *LblEntidade;
    ui::DateEdit *DataInicial, *DataFinal;
    QWidget *pnlFiltros, *pnlChave;
    db::Query* Q_Documentos = nullptr;
    db::UpdateSql* Upd_Documentos = nullptr;
    db::DataSource* DS_Documentos = nullptr;
    ui::DBGrid* GridDocumentos = nullptr;

    void blocalizaClick();
    void bConfirmarClick();
    void rdbTerceiroClick();
    void RBNotaClick();
    // Categories of incoming notes with "Entrada" ticked, of sales otherwise; "0" stands for all.
    void BCategoriaClick();
    void EdtCategoraExit();
    // Suppliers and clients, by entity code.
    void BEntidadeClick();
    void EdtEntidadeExit();
    int tipoDocumento() const;
};
