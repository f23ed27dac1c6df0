#pragma once
// Reclassificação Pesagens: corrects, head by head, the species, typification and quality of the weighings
// of a lot (half B on its own when the company classifies it apart), re-prices the lot and closes its
// weighing ("&Encerrar Lote", asking the dead-animal counts when the company wants them). Also the
// dead-animal dialog of the closing and the read-only consult of an order's reclassified carcasses.
#include <memory>

#include "cattle/weighing/lote_pesagem.h"
#include "framework/detail_grid5.h"
#include "framework/form5.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBEdit;
class DBGrid;
class Label;
class SpeedButton;
}  // namespace ui

class TF_ReclassificacaoPesagens : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_ReclassificacaoPesagens(QWidget* owner = nullptr, const LotePesagem& lote = loteAtualDetalhe());
    ~TF_ReclassificacaoPesagens() override;

    LotePesagem lote;
    std::unique_ptr<db::Query> Q_Pesagens;
    std::unique_ptr<db::DataSource> DS_Pesagens;
    ui::DBGrid* cxGridPesagens = nullptr;
    ui::SpeedButton *B_Confirma = nullptr, *btnEncerrarLote = nullptr;
    ui::Label* lblAguarde = nullptr;
    bool bandaB = false;  // the company classifies half B on its own

    void FormShow() override;
    void FormCloseQuery(bool& canClose);
    void B_ConfirmaClick();
    void btnEncerrarLoteClick();

  private:
    void ConfiguraColunasBandaB();
    void AbrePesagens();
    void ConfirmaReclassificacao();
    void Q_PesagensAfterOpen();
    double empresaDaGrade();
};

class TF_LoteAbateQuantidadeMortos : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_LoteAbateQuantidadeMortos(QWidget* owner = nullptr);
    ~TF_LoteAbateQuantidadeMortos() override;
    bool vConfirmado = false;
    ui::DBEdit *DBEdit9, *DBEdit10, *DBEditTotal, *DBEditPesoViagem, *DBEditPesoSequestro, *DBEditPesoTotal;
    std::unique_ptr<db::DataSource> DS_Lote;

    // The lot's record: its dead counts and the working columns the caller fills.
    static std::unique_ptr<db::Query> registroLote(double idLote);
    void FormShow() override;
    void DBEdit9Exit();
    void MainTableBeforePost(db::Query& q);
    void B_GravaClick() override;
};

class TF_ConsultaCarcacas : public TF_Single_Form5 {
    Q_OBJECT
  public:
    TF_ConsultaCarcacas(QWidget* owner, double idOrdem);
    ~TF_ConsultaCarcacas() override;
    double idOrdem;
    std::unique_ptr<db::Query> Q_Carcacas;
    std::unique_ptr<db::DataSource> DS_Carcacas;
    ui::DBGrid* cxGridCarcacas = nullptr;
    void FormShow() override;
};
