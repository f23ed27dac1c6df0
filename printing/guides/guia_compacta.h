#pragma once
// The steps the compact guides share: their start values, the item line with the sheet subtotals and the
// window's running values, and the one procedure of the four compact forms (Caldrun, Caldrun's Nordelia
// plant, Velcaro, Zarembo), which differ only in cells, capacity and closing block.
#include <QDate>
#include <QString>
#include <functional>

#include "printing/guides/cursor_pagina.h"

class TF_CertificadoInspecao;

namespace guia {

// Where a form takes its first consignee, sender, shipper and issue date from.
enum class Inicio {
    Relatorio,      // the first row's CONSIGNATARIO and DESTINO
    Consignatario,  // the typed consignee (blanks alone count as empty), else CONSIGNATARIO
    Completo,       // also the typed sender, shipper and issue date (0: today)
};

struct ValoresIniciais {
    QString consignatario, destino, remetente, embarcador;
    QDate emissao;
};

// Moves the report query to its first row and reads the start values.
ValoresIniciais valoresIniciais(TF_CertificadoInspecao& j, Inicio inicio);

struct ColunasItem {
    int descricao, peso, quantidade, volume;
};

// The item line alone at the cursor's row on printer `p` (weight ",0.000" right-aligned to 15, quantity
// ",0.00" right-aligned to `larguraQuantidade`) and the sheet subtotals; the row does not move.
void imprimeLinhaItem(TF_CertificadoInspecao& j, report::TextPrinter& p, CursorPagina& c, const ColunasItem& colunas,
                      int larguraQuantidade = 9);

// One item line at the cursor's row: description, weight, quantity and volume kind; the sheet subtotals;
// `depoisDaSoma` (a form's extra line under the item); the next report row; the row; the window's running
// values (the consignee and destination the layout started with, the sheet subtotals); the DIVERSOS rule.
void imprimeItem(TF_CertificadoInspecao& j, CursorPagina& c, const ColunasItem& colunas, const ValoresIniciais& v,
                 const std::function<void()>& depoisDaSoma = {});

// The consignee a closing block prints: the typed one when not empty (blanks included), else "DIVERSOS"
// while ImprimeDiversos, else the layout's start consignee.
QString consignatarioBloco(const TF_CertificadoInspecao& j, const ValoresIniciais& v);

// The observation line the continued forms print: the first `largura` characters of the text taken off it,
// padded with asterisks to `largura`.
QString tiraLinhaObservacao(QString& texto, int largura);

// The Selvor firm's sender rule: a first REMETENTE of exactly "VALDORIA" gives the firm's fixed company
// (setting guias/empresaValdoria) as sender and "FRIGORIFICO SELVOR LTDA" as shipper; true then.
bool remetenteValdoria(const QString& remetente, QString& remetenteImpresso, QString& embarcadorImpresso);

enum class FormaCompacta { Caldrun, CaldrunNordelia, Velcaro, Zarembo };
void imprimeGuiaCompacta(TF_CertificadoInspecao& j, FormaCompacta forma);

}  // namespace guia
