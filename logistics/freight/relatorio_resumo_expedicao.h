#pragma once
// "Resumo por Produto": the shipping summary of several loads. Quantities and weights per product, boxes
// and pieces apart, with the units and kilograms the customers' line rules restrict, their grand total,
// and optionally the same per product line. The loading report prints it after itself when more than one
// load is selected.
#include <QString>
#include <memory>

#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"

namespace db {
class Query;
}

class TF_Relatorio_Resumo_Expedicao {
public:
    TF_Relatorio_Resumo_Expedicao();
    ~TF_Relatorio_Resumo_Expedicao();

    db::Query* Q_ProdutoCaixa = nullptr;
    db::Query* Q_ProdutoPeca = nullptr;
    db::Query* Q_LinhaCaixa = nullptr;
    db::Query* Q_LinhaPeca = nullptr;
    report::BandReport QuickRep;

    // The selected loads as the loading report holds them ("1,2,3"): the title shows them.
    QString clausula_in;
    // Whether the product-line section prints (its queries were opened by the caller).
    bool imprimeLinhas = false;

    // The statements of the four lists: products or lines, boxes or pieces.
    static QString sqlResumo(bool porLinha, bool pecas);

    report::Document run() { return QuickRep.run(); }

private:
    void reabreProdutos();
    void montaLista(report::BandReport& sub, db::Query* q, bool porLinha, bool pecas);
    std::unique_ptr<report::QueryPipeline> pCaixa_, pPeca_, pLinhaCaixa_, pLinhaPeca_;
    bool logoCarregado_ = false;
};

extern TF_Relatorio_Resumo_Expedicao* F_Relatorio_Resumo_Expedicao;
