#pragma once
// The slaughter lot the weighing windows work on, as the order detail window has it current, and the
// helpers they share.
#include <QDateTime>
#include <QString>
#include <QVariant>

struct LotePesagem {
    double idLote = 0;
    double quantidadePrevista = 0;  // planned heads: those of the order's items
    QDateTime dataInicio;          // start of slaughter; invalid when empty
    double idOrdem = 0;
    double empresa = 0;            // the order's company
    QDate dataAbate;               // the order's slaughter date
};

// The lot current in the open order detail window's lot grid (an empty lot when none is open).
LotePesagem loteAtualDetalhe();
// The lot `idLote` as stored.
LotePesagem lotePorId(double idLote);

// The value x raised to the next multiple of half a kilogram.
double arredondaMeioQuilo(double x);
