#pragma once
// A settlement compared with the state price list ("pauta"): per cattle species of its slaughter lots the
// price-list value net of ICMS, the ICMS of origin, the Funrural, the note's net total and the gap to the
// weighed value; and the calculation that embeds a percentage of that gap into the note, spread equally
// over the settled heads, leaving the rest as a promissory note. Either result can replace the weighed values
// of the settlement, its incoming note and the note's species items. Price-list surcharges per species and day
// are kept here too.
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

// A price-list or calculation result written into the settlement.
struct AtualizacaoAcerto {
    double idAcerto = 0, empresa = 0;
    double notaEntrada = 0;        // the settlement's incoming note
    double notaFormasPagamento = 0;  // the incoming note whose payment lines follow the new net value
    double lote = 0;               // the lot the window was opened on
    int situacaoAtual = 0;         // written back as the lot's INTEGRAL
    double aliquotaFunrural = 0, adiantamento = 0, despesas = 0;
    bool calculado = false;        // the calculation's result (embedded values) rather than the price list's
    double subtotal = 0, valorIcms = 0, valorFunrural = 0, totalLiquido = 0, aliquotaIcms = 0;
    QList<LinhaPauta> linhas;
};

// Undoes the note's IRRF/CSLL, writes the result into the settlement, the note's Funrural advance, the note and
// its species items, regenerates the note's taxes, sets the payment lines of the note to their share of the new
// net value and the lot's INTEGRAL, and computes the note's other taxes again. Each step stands on its own:
// a failure leaves the earlier ones written. Returns the lot's situation read again from its first price row
// (1 all heads settled, 0 some left), or `situacao` when that row tells neither.
int atualizaAcerto(db::Connection& c, const AtualizacaoAcerto& a, int situacao);

// Surcharges of a day: each species' amount per head added to the net price-list value.
double gravaAcrescimoPauta(db::Connection& c, double idEspecie, const QDate& data, double valor);
void excluiAcrescimoPauta(db::Connection& c, double idAcrescimo);
bool existeAcrescimo(db::Connection& c, const QDate& data);

}  // namespace calculo
