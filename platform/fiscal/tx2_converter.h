#pragma once
// TX2 text to NF-e 4.00 XML. Each field line is "<tag>_<field id>=<value>"; the field id (the
// published layout's field number: C02, E02, BA02, N12, ...) names the group, the tag the element or
// attribute inside it, checked against the layout's schema. Elements are written in the schema's order
// whatever the text's order; an item's ICMS, IPI, PIS and COFINS fields go to the group its CST or
// CSOSN selects. Blocks: INCLUIR/SALVAR (a note), INCLUIRITEM/SALVARITEM, INCLUIRPARTE=<group>/
// SALVARPARTE=<group>, INCLUIRCOBRANCA/SALVARCOBRANCA.
#include <QList>
#include <QString>
#include <stdexcept>

namespace fiscal {

// A text that cannot become a note: an unknown field or group, a block left open, a key that does not
// match its fields. The message names the line.
class Tx2Error : public std::runtime_error {
  public:
    Tx2Error(const QString& message, int line);
    int line() const { return line_; }

  private:
    int line_;
};

struct NFeXml {
    QString key;     // the 44-digit access key
    QString model;   // "55" or "65"
    QByteArray xml;  // <NFe xmlns="http://www.portalfiscal.inf.br/nfe">…</NFe>, unsigned, no declaration
};

// The notes of the text, in order. schemaDir holds the nfe-v4_0 layouts.
QList<NFeXml> convertTx2(const QString& tx2, const QString& schemaDir);

// Text escaped for XML content and attribute values.
QString xmlEscape(const QString& text);

}  // namespace fiscal
