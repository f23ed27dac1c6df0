#pragma once
// The guides whose observation text stands in the last rows of the item area (Umbrel, the three Orvane
// forms): items a sheet, the observation under the first sheet's items when more items follow and again on
// the last sheet, the rows left over crossed out with "x", and the same twenty-element footer on every
// sheet, at the form's own cells.
//
// The observation rows are counted from the text that is printed: the text is built again from the last
// report row before the closing fill and its rows are counted again from it, so every sheet of the fill
// uses up observation text and the guide ends. A text of more than eight rows takes eight rows a sheet and
// goes on on the next one.
#include <QString>
#include <array>
#include <optional>
#include <utility>

#include "printing/guides/guia_compacta.h"

namespace guia {

struct FormaRodape {
    int primeira, capacidade;  // first item row and item rows a sheet
    ColunasItem colunas;
    int largura, coluna;       // observation and cross-out rows: characters and column
    const char* colunaPlacas;  // the report column of the vehicle plates
    bool dataDoRelatorio;      // no typed issue date: the first row's DATA_EMISSAO (else today)
    // The footer's cells (row, column): notes, series, weight, quantity, temperature, boarding point, sender,
    // mark, consignee, origin, shipper, plates, destination, seal time, seal number, copies, city, day,
    // month, year.
    std::array<std::pair<int, int>, 20> rodape;
    std::optional<int> colunaAnoFechamento;  // the last footer's year column, when it differs
};

void imprimeGuiaRodape(TF_CertificadoInspecao& j, const FormaRodape& f);

}  // namespace guia
