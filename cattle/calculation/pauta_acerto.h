#pragma once
// A settlement compared with the state price list ("pauta"): per cattle species of its slaughter lots the
// price-list value net of ICMS, the ICMS of origin, the Funrural, the note's net total and the gap to the
// weighed value; and the calculation that embeds a percentage of that gap into the note, spread equally
// over the settled heads, leaving the rest as a promissory note. The values are shown for comparison: the
// settlement and its note keep the weighed values. Price-list surcharges per species and day are kept here
// too.
#include <QDate>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace calculo {

struct EntradaPauta {
    QList<double> lotes;           // the lots compared (those of the order, or of the settlement)
    double idOrdem = 0;            // whose producer notes give the ICMS rates
    double idEntidade = 0;         // by lot: the rancher whose producer notes (of each lot's order) give them
    int situacao = 1;              // 1: settled heads; 0: heads still unsettled
    QString uf;                    // the settlement's state (price list, region)
    QString ufEmpresa;             // the buying company's state
    double aliquotaFunrural = 0;   // f
    int destacaFunrural = 0;       // D
    double valorRomaneio = 0;      // R: the weighed value less the settlement's expenses
    double adiantamento = 0;       // A
    bool funruralLivre = false;    // L
    QDate dataAcrescimo;           // the day whose surcharges add to the net value; none when invalid
};

struct LinhaPauta {
    double especie = 0;
    QString descricao;
    double quantidade = 0;     // q
    double valor = 0;          // v, the price-list value per head
    double aliquotaIcms = 0;   // a
    double valorApurado = 0;   // net unit value shown
    double valorTotal = 0;     // t'
    // Calculation columns.
    double valorUnitarioEmbutido = 0;
    double valorTotalEmbutido = 0;
};

struct ResultadoPauta {
    QList<LinhaPauta> linhas;
    double valorIcms = 0, valorFunrural = 0, subtotal = 0, totalLiquido = 0, totalRomaneio = 0, diferenca = 0;
};

struct ResultadoEmbutido {
    QList<LinhaPauta> linhas;
    double totalCabecas = 0;  // H, settled heads of all groups
    double aEmbutir = 0, embutirPorCabeca = 0, valorProdutosNF = 0, valorIcms = 0, valorFunrural = 0, subtotal = 0,
           totalLiquido = 0, np = 0;
};

// The weighed value of the lots: Σ ROUND(net weight × unit price / 15, 2) less the purchase advance.
double valorRomaneio(db::Connection& c, const QList<double>& lotes, double adiantamentoCompra);

ResultadoPauta calculaPauta(db::Connection& c, const EntradaPauta& e);

// Embeds `embutir` % of the gap `diferenca`. Raises Recusa "Digite o Percentual!" for 0 %, and, when no head
// of the lots is settled, "Não há cabeças acertadas nos lotes para distribuir o valor a embutir!".
ResultadoEmbutido calculaEmbutido(db::Connection& c, const EntradaPauta& e, double embutir, double diferenca);

// Surcharges of a day: each species' amount per head added to the net price-list value.
double gravaAcrescimoPauta(db::Connection& c, double idEspecie, const QDate& data, double valor);
void excluiAcrescimoPauta(db::Connection& c, double idAcrescimo);
bool existeAcrescimo(db::Connection& c, const QDate& data);

}  // namespace calculo
