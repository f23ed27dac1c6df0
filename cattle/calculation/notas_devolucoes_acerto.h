#pragma once
// The checks of the settlement's notes (issued by the rancher's company, their complements and the plant's
// own note) and of its return lines before they are written, and the reading of a typed access key.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "cattle/calculation/forma_pagamento_acerto.h"

namespace db {
class Connection;
}

namespace calculo {

// --- Notes of the settlement ------------------------------------------------------------------------

struct NotaAcerto {
    double id = 0;  // the note link being written
    double idAcerto = 0;
    QString tipoNota;  // 'J', 'C', 'P'
    QVariant idNotaFiscalProdutor;
    double numero = 0;
    QString especie, serie;
    double valor = 0;
    QVariant aliquotaIcms;
    QVariant categoriaComplemento;
};

// The checks before a note link is written, in their order (value room for a complement or own note, a 'J'
// note first, the producer note, the required fields, the complement's category). Raises Recusa; completes
// a missing rate with 0 and clears the complement category of other kinds.
void validaNotaAcerto(db::Connection& c, double codigoEmpresa, NotaAcerto& n);

// A 'J' note cannot go while a live complement or own note exists.
void validaExclusaoNotaTerceiro(db::Connection& c, double idAcerto, const QString& tipoNota);

// Series and number read from a typed key: characters 23-25 without leading zeros (as they are when not a
// number) and 26-34.
struct SerieNumeroChave {
    QString serie;
    QString numero;
};
SerieNumeroChave serieNumeroDaChave(const QString& chave);

// The species lines of a complement or own note must add up to the note's value (both rounded to cents,
// halves to even).
bool confereValorEspecies(double valorNota, double somaEspecies);

// --- Returns ---------------------------------------------------------------------------------------

// Before a return line is inserted: the company's return categories and natures, the rancher as a client,
// lots in the settlement.
void validaInclusaoDevolucao(db::Connection& c, double codigoEmpresa, double idAcerto, double idEntidadeProprietario);

struct LinhaDevolucao {
    double idAcerto = 0;
    QString tipo;  // 'C' heads, 'V' value
    double especie = 0, quantidade = 0, valorUnitario = 0, valorTotal = 0;
    // For a value line: the legal-person notes less the settlement's gross value and highlighted Funrural.
    std::optional<double> restanteNotas{};
};

// A line that cannot stand and is thrown away after its message.
class Descarta : public Recusa {
  public:
    using Recusa::Recusa;
};
// Before a return line is written: the financial handling chosen, the kind allowed for the person, a species
// of the order's producer notes, positive heads and unit value, and no return note issued. Returns false for
// a blank line that is dropped silently; raises Descarta for a value line with nothing left to return.
bool validaDevolucao(db::Connection& c, double codigoEmpresa, double idOrdem, bool pessoaJuridica, bool casoFinanceiro,
                     const QString& devolucaoFinanceira, LinhaDevolucao& l);

}  // namespace calculo
