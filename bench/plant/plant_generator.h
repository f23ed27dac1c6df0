#pragma once
// Grows a copy of the demo plant to a plant's size after years of work: the demo's purchase orders are
// copied, each copy with its own keys and its dates moved back one day per copy (so a plant of 50 000
// orders holds about nine years), together with everything hanging from them — items, instalments,
// monitoring answers, weighings of the trucks, receptions, lots with their price lines, pens and
// carcasses, slaughter records, producer notes, settlements, incoming notes with items and taxes, and
// payables. Every lot copied gets `headsPerLot` carcasses (the template lot's carcasses repeated, the
// weights varied). The same options and seed give the same database.
//
// The notes and finance side grows apart from the orders, to a share of a plant's five years (200 000
// incoming notes with 1 000 000 items, 300 000 outgoing notes, 500 000 receivable and 300 000 payable titles,
// 60 000 freight bills at share 1): the demo's rows of each table are copied whole, as many times as the
// share asks, each copy under new keys with every key it holds of a copied row moved to that row's copy, and
// its dates moved back a seeded number of days within five years.
#include <QString>
#include <QtGlobal>

namespace plant {

struct GrowOptions {
    int orders = 1400;     // purchase orders in the end, the demo's included
    int headsPerLot = 10;  // carcasses of every lot copied
    quint32 seed = 1;
    double notesShare = 0;  // share of five years of notes and titles: 0 none, 1 the whole plant
};

struct Grown {
    qint64 orders = 0, lots = 0, weighings = 0, slaughterRecords = 0, priceLines = 0, settlements = 0,
           incomingNotes = 0, payables = 0, incomingItems = 0, outgoingNotes = 0, receivables = 0, freightBills = 0;
};

// Grows the database at `path` (a copy of the demo plant, log file beside it) in place.
Grown grow(const QString& path, const GrowOptions& options);

// Counts what a database holds, as Grown reports it.
Grown count(const QString& path);

}  // namespace plant
