#pragma once
// The SQL of the NF-e emitter texts: per kind of note a header query (one row per note listed under id
// list key 1), an item query and, for three kinds, a referenced-notes query, plus the fixed queries of the
// additional information, the producer-note total, the settlement instalments and the bill. Every column
// alias is the text field of the same name, already formatted in the SQL.
#include <QString>
#include <QStringList>

namespace nfe {

// Kinds of notes: "F", "A", "DE", "DS", "FE", "ES", "EC".
const QStringList& tiposNota();
bool tipoSaida(const QString& tipo);  // outgoing notes ("F", "A", "DE")

QString sqlCabecalho(const QString& tipo);      // Q_NF_<kind>
QString sqlItens(const QString& tipo);          // Q_NFItem_<kind>, parameter SEQUENCIAL_NOTA
QString sqlReferenciadas(const QString& tipo);  // Q_NF_Referenciadas<kind>; empty for F, FE, ES, EC
QString sqlNomeNota(const QString& tipo);       // the found-notes lookup (parameter NOTA)

extern const char* const Q_infCpl;      // NOTA, EMPRESA, TIPO -> OBSERVACAO
extern const char* const Q_TotalNFP;    // NOTA, PROPRIEDADE, ORDEM -> OBSERVACAO
extern const char* const Q_NPR;         // ACERTO -> OBSERVACAO
extern const char* const Q_Titulo;      // SEQUENCIAL_NOTA, NFAT
extern const char* const Q_Parametros;  // EMPRESA

}  // namespace nfe
