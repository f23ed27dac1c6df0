#pragma once
// Reading the fiscal documents' own XML (notes, answers, events) by element name: the texts they carry
// are plain, so the first element of a name, or all whole elements of a name, are what callers need.
#include <QByteArray>
#include <QList>

namespace fiscal {

// The text of the first <name>…</name> (attributes allowed), "" when there is none.
QByteArray firstText(const QByteArray& xml, const char* name);
// Every whole <name …>…</name> element, in order (an element never nested in one of its own name).
QList<QByteArray> elementsOf(const QByteArray& xml, const char* name);
// The 44 digits of the first Id="NFe…" of the text, "" when there is none.
QString noteKeyOf(const QByteArray& xml);

}  // namespace fiscal
