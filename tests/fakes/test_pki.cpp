#include "tests/fakes/test_pki.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace fakes {

namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificates: ") + what);
}

KeyPtr newKey() {
    KeyPtr key(EVP_RSA_gen(2048), EVP_PKEY_free);
    check(key != nullptr, "key generation");
    return key;
}

void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A certificate for key, issued by issuer (itself when null).
CertPtr makeCert(const std::string& commonName, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey, bool ca,
                 const char* subjectAltName, int days, const char* extendedUse, long long notAfter = 0) {
    CertPtr cert(X509_new(), X509_free);
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    if (notAfter != 0)
        ASN1_TIME_set(X509_getm_notAfter(cert.get()), static_cast<time_t>(notAfter));
    else
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), static_cast<long>(days) * 86400);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "C", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("BR"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Korva Testes"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (ca) {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature,keyEncipherment,nonRepudiation");
        addExtension(cert.get(), signer, NID_ext_key_usage, extendedUse);
    }
    addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (subjectAltName) addExtension(cert.get(), signer, NID_subject_alt_name, subjectAltName);
    check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signing");
    return cert;
}

void writeCert(const std::string& path, X509* cert) {
    FILE* f = std::fopen(path.c_str(), "wb");
    check(f != nullptr, "writing a certificate");
    PEM_write_X509(f, cert);
    std::fclose(f);
}

void writeKey(const std::string& path, EVP_PKEY* key) {
    FILE* f = std::fopen(path.c_str(), "wb");
    check(f != nullptr, "writing a key");
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace

TestPki::TestPki(const std::string& folder, const TestPkiOptions& options)
    : dir(folder), pfxPassword(options.pfxPassword) {
    std::filesystem::create_directories(dir);
    caCert = dir + "/ca.pem";
    serverCert = dir + "/server.pem";
    serverKey = dir + "/server-key.pem";
    clientCert = dir + "/client.pem";
    clientKey = dir + "/client-key.pem";
    clientPfx = dir + "/client.pfx";

    KeyPtr caKey = newKey();
    CertPtr ca = makeCert(options.caName, caKey.get(), nullptr, nullptr, true, nullptr, 3650, nullptr);
    KeyPtr srvKey = newKey();
    CertPtr srv = makeCert("127.0.0.1", srvKey.get(), ca.get(), caKey.get(), false, "IP:127.0.0.1,DNS:localhost",
                           825, "serverAuth");
    KeyPtr cliKey = newKey();
    CertPtr cli = makeCert(options.clientName, cliKey.get(), ca.get(), caKey.get(), false, nullptr,
                           options.clientDays, "clientAuth,emailProtection", options.clientNotAfter);

    writeCert(caCert, ca.get());
    writeCert(serverCert, srv.get());
    writeKey(serverKey, srvKey.get());
    writeCert(clientCert, cli.get());
    writeKey(clientKey, cliKey.get());

    STACK_OF(X509)* chain = sk_X509_new_null();
    sk_X509_push(chain, ca.get());
    PKCS12* p12 = PKCS12_create(options.pfxPassword.c_str(), options.clientName.c_str(), cliKey.get(), cli.get(),
                                chain, 0, 0, 0, 0, 0);
    sk_X509_free(chain);
    check(p12 != nullptr, "PKCS#12");
    FILE* f = std::fopen(clientPfx.c_str(), "wb");
    check(f != nullptr, "writing the PKCS#12 file");
    i2d_PKCS12_fp(f, p12);
    std::fclose(f);
    PKCS12_free(p12);
}

namespace {

struct SharedPki {
    std::string dir;
    std::unique_ptr<TestPki> usual;
    std::unique_ptr<TestPki> other;

    SharedPki() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korva-pki-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr, "temporary folder");
        dir = pattern;
        usual = std::make_unique<TestPki>(dir + "/pki");
        other = std::make_unique<TestPki>(dir + "/other", TestPkiOptions{.caName = "Outra AC de Teste"});
    }
    ~SharedPki() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

SharedPki& shared() {
    static SharedPki pki;
    return pki;
}

}  // namespace

const TestPki& testPki() { return *shared().usual; }
const TestPki& otherTestPki() { return *shared().other; }

}  // namespace fakes
