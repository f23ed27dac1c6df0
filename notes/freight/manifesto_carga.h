#pragma once
// "Emissão de Manifesto Carga": the load manifests of a company by situation ('G' generated, 'I' printed,
// 'C' cancelled), their editor (number, freight bill, notes carried) and their print on the pre-printed form.
#include <QDate>

#include "framework/detail_grid2.h"
#include "framework/entry_grid2.h"

namespace db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace db
namespace report {
class TextPrinter;
}
namespace ui {
class CheckBox;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class SpeedButton;
}  // namespace ui

class TF_ManifestoCarga;

class TF_ManifestoCargaDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_ManifestoCargaDetalhe(TF_ManifestoCarga* lista);
    ~TF_ManifestoCargaDetalhe() override;
    ui::DBEdit *DBEdit1 = nullptr, *DBNumEdit2 = nullptr;
    ui::DBDateEdit* DBDateEdit1 = nullptr;
    ui::DBMemo* DBMemo1 = nullptr;
    ui::SpeedButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *b_Exclui = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    db::Query* Q_ManifestoCargaItem = nullptr;
    db::UpdateSql* Upd_Item = nullptr;
    db::DataSource* DS_ManifestoCargaItem = nullptr;

    void FormShow() override;
    void SpeedButton1Click();
    void DBNumEdit2Exit();
    void SpeedButton2Click();
    void b_ExcluiClick();

  private:
    void abreItens();
    TF_ManifestoCarga* lista_;
};

class TF_ManifestoCarga : public TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_ManifestoCarga(QWidget* owner = nullptr);
    ~TF_ManifestoCarga() override;
    db::Query *Q_ManifestoCarga = nullptr, *Q_Empresa = nullptr, *Q_Relatorio = nullptr;
    db::UpdateSql* upd_ManifestoCarga = nullptr;
    db::DataSource *DS_ManifestoCarga = nullptr, *DS_Empresa = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr;
    ui::CheckBox *cbGeradas = nullptr, *cbImpressos = nullptr, *cbCancelados = nullptr;
    ui::SpeedButton *B_Cancela = nullptr, *B_Libera = nullptr;
    report::TextPrinter* RDprint = nullptr;
    // 1 while the bill list makes a manifest for its current bill.
    int frete = 0;

    void FormShow() override;
    void Atualizar();
    // Opens the manifest list with the chooser's company and the ticked situations.
    void AbreManifestos() { Atualizar(); }
    void AtualizaBotoes();
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void B_CancelaClick();
    void B_LiberaClick();
    static QColor CorSituacao(const QString& situacao, bool selecionada);
};

// The manifest pages: header on rows 0 to 5, 33 items on rows 9 to 41, footer on row 45 before every page
// break and after the last item. `cidade` is the footer's city; `hoje` the printing date.
void ImprimePaginasManifesto(report::TextPrinter& p, db::Query& itens, const QString& cidade, const QDate& hoje);
// The city of the chosen company in a company chooser's list (the list's cursor is not the choice).
QString CidadeEmpresa(db::Query& empresas, const QVariant& codigo);

extern TF_ManifestoCarga* F_ManifestoCarga;
extern TF_ManifestoCargaDetalhe* F_ManifestoCargaDetalhe;
