#pragma once
// The trade-bill data handed to a configured trade-bill printing routine (the console keeps the chosen
// text in `sql_impressao_duplicata`). All four read the outgoing notes listed under key 8 of
// KORVA.CLAUSULA_IN and give the same columns, so one layout prints any of them.
#include <QString>

namespace duplicatas {

// Receivables of species type "CA" of the notes, with the customer's address.
QString Q_Impressao_Duplicata();
// The same for meat-packing companies: the billing address when the customer has one, with the load and
// the order, ordered by load and customer.
QString Q_Impressao_Duplicata_MetodoC();
// Loads distributed by a marchant: the receivables of species type "CA" summed per customer and due date.
QString Q_Duplicata_Marchant();
// One bill per note built from the note: its total, due after the longest instalment of its payment
// condition (on the emission date when the condition has none).
QString Q_DuplicataSemTitulo();

}  // namespace duplicatas
