#pragma once
// The promissory notes of an incoming cattle note's payable: the simple promissory note (issued by a
// chosen entity) and the rural promissory note (issued by the company), two copies on one page, previewed
// in the report preview.
#include <QString>
#include <QVariant>

#include "platform/report/document.h"

class QWidget;
namespace db {
class Query;
}

// The day of the month in words ("Um" .. "Trinta e Um"); empty outside 1..31.
QString DiaExtenso(int dia);
// The amount in Brazilian currency words, upper case, between parentheses.
QString ValorExtensoNotaPromissoria(double valor);
// The issuer offered among the entities related to the entity type `tipoEntidade` (null: none chosen).
QVariant EscolheEmitenteNotaPromissoria(QWidget* owner, const QVariant& tipoEntidade);
// `titulo`: the payable list positioned on the payable to print.
report::Document NotaPromissoria(db::Query& titulo, const QVariant& emitente, const QVariant& empresa);
report::Document NotaPromissoriaRural(db::Query& titulo, const QVariant& empresa, const QString& compraRef,
                                      const QString& quantidade);
void PreviewDocumento(QWidget* owner, const report::Document& documento, const QString& titulo);
