#pragma once
// Enveloped XML signatures as the NF-e layout fixes them: canonical XML 20010315, RSA-SHA1, SHA-1
// digest, transforms enveloped-signature and C14N, the reference "#" + the signed element's Id, and
// the signer's certificate alone in KeyInfo/X509Data. The key and certificate come from an A1
// (PKCS#12) file; its password is used to open it and kept nowhere else.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>
#include <stdexcept>

namespace fiscal {

class SignatureError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Signer {
  public:
    // Raises SignatureError when the file cannot be read or the password does not open it (the
    // message never holds the password).
    Signer(const QString& pkcs12Path, const QString& password);
    ~Signer();
    Signer(const Signer&) = delete;
    Signer& operator=(const Signer&) = delete;

    QDateTime expiry() const;       // the certificate's notAfter, UTC
    QString subject() const;        // "CN=..., O=..."
    QByteArray certificateDer() const;

    // Signs every element named `element` (infNFe, infEvento, infInut) of the document: the signature
    // becomes the last child of that element's parent. The document may hold several parents (a batch
    // of notes wrapped in one root). Returns the document without an XML declaration.
    QByteArray sign(const QByteArray& xml, const QString& element) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

struct VerifiedSignature {
    QString referenceId;  // the Id the signature covers
    QByteArray certificateDer;
};

// Checks every Signature of the document: each must cover, by its Id, an element beside it (the one
// right before it, or for CT-e and MDF-e the infCte / infMDFe before the supplementary group), verify
// with the certificate of its KeyInfo, and that certificate must chain to the trusted authority (PEM).
// Raises SignatureError naming what failed.
QList<VerifiedSignature> verifySignatures(const QByteArray& xml, const QString& trustedCaPem);

}  // namespace fiscal
