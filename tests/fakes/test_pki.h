#pragma once
// Certificates for the tests' TLS services, made fresh with OpenSSL in a folder of the test's own: a
// certificate authority, a server certificate for 127.0.0.1 and a client certificate of the A1 kind
// (a password-protected PKCS#12 file as well as PEM). Nothing of it is kept in the repository.
#include <string>

namespace fakes {

struct TestPkiOptions {
    std::string caName = "AC de Teste Korva";
    std::string clientName = "EMPRESA DE TESTE LTDA:33009911002506";
    std::string pfxPassword = "senha-de-teste";
    // Validity of the client certificate from now: ten years, so that it is in force on any day a test sets
    // the system's clock to.
    int clientDays = 3650;
    // When not 0: the client certificate's end instead (seconds since the epoch), for a test that needs it
    // to end on a day of the system's clock.
    long long clientNotAfter = 0;
};

class TestPki {
  public:
    // Writes ca.pem, server.pem, server-key.pem, client.pem, client-key.pem and client.pfx in dir.
    explicit TestPki(const std::string& dir, const TestPkiOptions& options = {});

    std::string dir;
    std::string caCert;
    std::string serverCert;
    std::string serverKey;
    std::string clientCert;
    std::string clientKey;
    std::string clientPfx;
    std::string pfxPassword;
};

// The test program's authorities, made once in a temporary folder that is removed at exit: the usual
// one, and another one for "a peer of another authority".
const TestPki& testPki();
const TestPki& otherTestPki();

}  // namespace fakes
