#pragma once
// The compact guide that continues over as many sheets as it needs (Wistrel, Kestril): every full sheet
// ends with the form's closing block and "CONTINUA...", the observation text runs inside the item area as
// lines padded with asterisks, and the last sheet's empty item rows are crossed out.
#include <QString>
#include <functional>

#include "printing/guides/guia_compacta.h"

namespace guia {

struct FormaContinuada {
    Inicio inicio;
    ColunasItem colunas;
    int limiteItens;        // the sheet is closed before an item once the row has reached it
    int limiteObservacao;   // ... before an observation line; the cross-out rows stop below it
    int largura, colunaObservacao;
    int colunaContinua;
    bool verificaProdutos;  // the orders must have products before anything is stamped or printed
    bool validade;          // CheckBox1 adds each item's production and validity line
    // The observation text's parts, in order (each trimmed before joining).
    std::function<QStringList(const TF_CertificadoInspecao&)> observacao;
    // The closing block; it may move the row (Kestril's prints from the row after the item area).
    std::function<void(TF_CertificadoInspecao&, CursorPagina&, const ValoresIniciais&)> fechamento;
};

void imprimeGuiaContinuada(TF_CertificadoInspecao& j, const FormaContinuada& f);

}  // namespace guia
