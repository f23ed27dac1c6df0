#pragma once
// Validation of a document against a published XSD (libxml2). Compiled schemas are kept per file and
// shared; each validation has its own context.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace fiscal {

class ValidationError : public std::runtime_error {
  public:
    ValidationError(const QString& message, QStringList details);
    const QStringList& details() const { return details_; }  // one line per schema error

  private:
    QStringList details_;
};

// Raises ValidationError with the schema's messages ("linha 12: Element 'xNome': ...") when the
// document is not well formed or not valid against xsdFile; std::runtime_error when the schema itself
// cannot be read.
void validateXml(const QByteArray& xml, const QString& xsdFile);

}  // namespace fiscal
