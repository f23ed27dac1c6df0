/*
 * Chooses the cell layout for one of three plants and hands it to the shared footer guide. The
 * kind of the order's products is looked up first, since it can change the item capacity and the
 * footer cells; forma then builds the layout, and imprimeGuiaRodape does the printing. The report
 * must already stand on a row of the order when this is called.
 */
#include "printing/guides/guia_orvane.h"

#include "platform/db/query.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/rotinas_certificado.h"
#include "printing/guides/guia_rodape.h"

namespace guia {

namespace {

using Rodape = std::array<std::pair<int, int>, 20>;

// Footer cells of the Orvane form: the inedible sheet, and the edible one a row lower in its upper part.
Rodape rodapeOrvane(bool comestivel, int colunaPlacas) {
    // For the edible sheet each footer row moves down by one except 42 and 44: row 35 becomes 36
    // and 46 becomes 47.
    const int d = comestivel ? 1 : 0;
    return {{{35 + d, 30}, {35 + d, 60}, {35 + d, 80}, {35 + d, 103}, {35 + d, 122}, {37 + d, 37}, {37 + d, 107},
             {39 + d, 37}, {39 + d, 107}, {42, 49}, {42, 107}, {44, colunaPlacas}, {44, 107}, {46 + d, 49},
             {46 + d, 107}, {48 + d, 104}, {50 + d, 64}, {50 + d, 101}, {50 + d, 115}, {50 + d, 150}}};
}

FormaRodape forma(PlantaOrvane planta, bool comestivel) {
    const ColunasItem colunas{8, 80, 103, 122};
    switch (planta) {
        case PlantaOrvane::Orvane:
            // The capacity grows with the shifted footer: items take rows 17 to 33 above a footer
            // at 35, or 17 to 34 above one at 36.
            return {17, comestivel ? 18 : 17, colunas, 120, 8, "PLACAS", false,
                    rodapeOrvane(comestivel, comestivel ? 37 : 36), {}};
        case PlantaOrvane::Ambrosa:
            // Here the kind moves just the plates cell, to column 34 or 37; the twelve item rows,
            // 17 to 28, stay the same.
            return {17, 12, {8, 85, 106, 130}, 120, 8, "PLACA_VEICULO", false,
                    {{{29, 30}, {29, 60}, {29, 85}, {29, 106}, {29, 132}, {33, 37}, {33, 107}, {35, 37}, {35, 107},
                      {37, 40}, {37, 107}, {39, comestivel ? 34 : 37}, {39, 107}, {41, 49}, {41, 107}, {43, 85},
                      {47, 64}, {47, 101}, {47, 117}, {47, 150}}},
                    {}};
        case PlantaOrvane::Velcaro:
            return {16, 18, colunas, 120, 8, "PLACAS", false,
                    {{{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 106}, {39, 37}, {39, 106},
                      {41, 49}, {41, 106}, {43, 36}, {43, 106}, {45, 49}, {45, 106}, {47, 99}, {50, 64}, {50, 101},
                      {50, 115}, {50, 150}}},
                    {}};
    }
    return {};
}

}  // namespace

void imprimeGuiaOrvane(TF_CertificadoInspecao& j, PlantaOrvane planta) {
    // The kind of the order's products decides the form (an order of both kinds takes the edible one).
    const bool comestivel =
        verificaProdutosPedido(j.Q_RelatorioCertificado->fieldByName("SEQUENCIAL_PEDIDO").value()) == 1;
    FormaRodape f = forma(planta, comestivel);
    // Applies to the last footer alone, whose year then starts at column 148 instead of 150.
    if (comestivel && j.Q_Verifica_Imprime_Dados->fieldByName("IMPRIME_DADOS_CERTIFICADO").asInteger() == 1)
        f.colunaAnoFechamento = 148;
    imprimeGuiaRodape(j, f);
}

}  // namespace guia
