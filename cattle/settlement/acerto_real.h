#pragma once
// "Detalhes do Faturamento de Entrada" for situation settlements: the settlements of a purchase order
// recorded with SITUACAO_ACERTO "R", which produce no incoming cattle note. The window lists them (one
// row per settlement and slaughter lot of the order), adds, alters and deletes them through the situation
// detail window, writes their advance links and payment-form lines when a row is stored, releases closed
// ones and opens the settlement parameters in their situation mode.
#include <QDate>
#include <QString>
#include <functional>

#include "framework/detail_grid5.h"

namespace db {
class DataSource;
class UpdateSql;
}  // namespace db
namespace ui {
class DBEdit;
class PopupMenu;
}

// The billing main window's current order as this window reads it.
struct OrdemSituacao {
    double ordem = 0, empresa = 0, codigoPecuarista = 0, idEntidadeProprietario = 0, idPropriedade = 0, linhaProducao = 0;
    QString pecuarista, propriedade;
    QDate dataAbate;
};

class TF_FaturamentoDetalheSituacao : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_FaturamentoDetalheSituacao(QWidget* owner, OrdemSituacao ordem);
    ~TF_FaturamentoDetalheSituacao() override;

    QString situacao_outroacerto;
    double acerto_forma_pagamento = 0, desconto_pf = 0, adiantamento = 0, adiantamento_compra = 0, NumeroLote = 0;

    db::Query *Q_OutroAcerto, *Q_FormaPagamentoOC, *Q_Entidade;
    db::DataSource* DS_OutroAcerto = nullptr;
    db::UpdateSql* Upd_OutroAcerto = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::PopupMenu* PopupMenuAcerto = nullptr;  // "&Adiciona", "&Modifica", "&Exclui", "&Imprime", "Parametros"
    ui::SpeedButton *SpeedButton4 /* Inclui */, *SpeedButton5 /* Altera */, *SpeedButton6 /* Exclui */,
        *SpeedButton8 /* Imprimir Documentos */, *SpeedButton3 /* Liberar Acerto */;

    // The situation detail window (the settlement detail of the calculation); until it is installed a
    // minimal editor of the row's date and values stands in.
    using AbreDetalhe = std::function<void(TF_FaturamentoDetalheSituacao& janela, int comando)>;
    static AbreDetalhe& abreDetalhe();
    // "Imprimir Documentos": the settlement's financial documents, installed by the calculation's unit.
    static std::function<void(TF_FaturamentoDetalheSituacao&)>& abreDocumentos();

    void FormShow() override;
    void AtivaQueryAcerto();
    void HabilitaBotoes();
    void Q_OutroAcertoAfterInsert();
    void Q_OutroAcertoAfterPost();
    void ComandoAcerto(int comando);  // 0 include, 1 alter, 2 delete
    void LiberarAcertoClick();
    void ParametrosClick();
    // "&Detalhes": the purchase order itself, in the order editor.
    void B_GravaClick() override;
    const OrdemSituacao& ordem() const { return o_; }

  private:
    QDate dataFaturamento() const;
    OrdemSituacao o_;
};
