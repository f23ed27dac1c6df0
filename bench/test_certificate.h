#pragma once
// The tests' A1 certificate read for the benches' bare signers: its private key and its certificate (DER),
// from the password-protected PKCS#12 file the test authority made.
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <QByteArray>
#include <QFile>
#include <cstdlib>

#include "tests/fakes/test_pki.h"

namespace bench {

struct TestCertificate {
    EVP_PKEY* key = nullptr;  // the caller's to keep or free
    QByteArray der;
};

inline TestCertificate readTestCertificate() {
    QFile f(QString::fromStdString(fakes::testPki().clientPfx));
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    const QByteArray bytes = f.readAll();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(bytes.size()));
    TestCertificate out;
    X509* cert = nullptr;
    if (!p12 || PKCS12_parse(p12, fakes::testPki().pfxPassword.c_str(), &out.key, &cert, nullptr) != 1) std::abort();
    PKCS12_free(p12);
    unsigned char* der = nullptr;
    const int size = i2d_X509(cert, &der);
    out.der = QByteArray(reinterpret_cast<const char*>(der), size);
    OPENSSL_free(der);
    X509_free(cert);
    return out;
}

}  // namespace bench
