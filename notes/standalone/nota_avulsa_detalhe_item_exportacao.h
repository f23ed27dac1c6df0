#pragma once
// "Detalhes Serviços Exportação": the two editors of one export reference of a stand-alone note item, over
// the item editor's queries. An indirect export names the incoming note whose goods it exports; a batch
// export names the outgoing remittance note that sent the goods to the batch-formation warehouse. A note
// is accepted only while it has a balance left to export.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include "framework/detail_grid5.h"
#include "notes/standalone/pesquisas_item.h"

class TF_Nota_Avulsa_Detalhe_Item;

namespace ui {
class DBEdit;
}

// The balance of an incoming note's item line still free for export: its quantity less the references of
// issued stand-alone notes and of orders not cancelled to that note (with `porMaterial`, of the line's
// material only). `linha` is the SQL alias of the KORVA_MAT.ITEM_ENTRADA row.
QString SaldoNotaEntradaExportacao(const QString& linha, bool porMaterial);

class TF_Nota_Avulsa_Detalhe_item_exportacao : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_Nota_Avulsa_Detalhe_item_exportacao(TF_Nota_Avulsa_Detalhe_Item* item);
    ui::DBEdit *DBEditRE, *DBEditnota, *DBEditQuantidade;
    ui::SpeedButton* btnNE = nullptr;

    void btnNEClick();
    void DBEditnotaExit();

  private:
    TF_Nota_Avulsa_Detalhe_Item* item_;
};

class TF_NotaAvulsaDetalheItemExportacaoRemessa : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_NotaAvulsaDetalheItemExportacaoRemessa(TF_Nota_Avulsa_Detalhe_Item* item);
    ui::DBEdit *DBEditRE, *DBEditnota, *DBEditQuantidade;
    ui::SpeedButton* btnNE = nullptr;
    double vOldSequencialNotaSaida = 0;

    void FormShow() override;
    void btnNEClick();
    void DBEditnotaExit();
    // The natures of operation of remittances for batch formation, as a comma-separated list ('0': none).
    static QString ListaCFOPRemessaFormacaoLote();

  private:
    TF_Nota_Avulsa_Detalhe_Item* item_;
};
