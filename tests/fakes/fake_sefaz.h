#pragma once
// A tax authority on 127.0.0.1 for the tests and the demo: HTTPS that requires a client certificate of
// the test authority, SOAP 1.2 services of the NF-e 4.00 (authorisation, receipt, status,
// consultation, events, voiding, taxpayer registry), of the CT-e 4.00 and of the MDF-e 3.00
// (synchronous reception of the gzip-compressed document, status, consultation, events: cancellation,
// and closing for the manifest, after which its consultation answers 132). It validates each message against the published
// schemas, verifies its signatures and that their certificate is the one presented on the
// connection, checks the key's digit, keeps what it authorised, and answers with schema-valid replies.
// It records every message it got. One connection at a time, in a background thread.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <thread>

namespace fakes {

class TestPki;

struct SefazRequest {
    QString service;  // from the namespace of nfeDadosMsg (cteDadosMsg, mdfeDadosMsg)
    QString action;   // the action parameter of Content-Type
    QString path;
    QByteArray message;  // the content of nfeDadosMsg; the document itself for the compressed receptions
    QByteArray header;   // the SOAP header's content (mdfeCabecMsg), "" when none
    bool compressed = false;  // the message came gzip-compressed and Base64-encoded
};

class FakeSefaz {
  public:
    // schemaDir: the published layouts (the build's copy).
    FakeSefaz(const TestPki& pki, const QString& schemaDir);
    ~FakeSefaz();
    FakeSefaz(const FakeSefaz&) = delete;
    FakeSefaz& operator=(const FakeSefaz&) = delete;

    int port() const { return port_; }
    QString baseUrl() const;  // "https://127.0.0.1:<port>"

    // --- script ---
    void setStatus(int cStat);                     // 107 (default), 108, 109
    void setProcessingRounds(int rounds);          // receipt queries answered 105 before 104
    void rejectNext(int cStat, const QString& xMotivo = {});  // the next note gets this code (110 denies)
    void setLateAuthorisation(bool late);          // 150 instead of 100
    void setEpecAnswer(int cStat);                 // 124 (default) or 468
    // The next CT-e or MDF-e consultation answers this code alone (105: the authority still processing).
    void answerNextConsultation(int cStat);
    void addTaxpayer(const QString& cnpj, const QString& uf, const QString& name, const QString& ie);
    void faultNext();                              // the next call gets a SOAP fault
    // What the distribution by access key (NFeDistribuicaoDFe) answers for a key; a key without an answer
    // set gets 137 (no document found).
    enum class Distribuicao {
        ResumoAutorizada,   // summary resNFe with cSitNFe 1
        ResumoCancelada,    // summary resNFe with cSitNFe 3
        NotaCompleta,       // the full note with its protocol, cStat 100
        SemDocumento,       // cStat 137, no document
        NaoXml,             // a text that is not XML
        ConsultaRepetida,   // cStat 656: the key was asked again too soon
    };
    void setDistribution(const QString& key, Distribuicao answer);

    // --- what it got ---
    QList<SefazRequest> requests() const;
    int requestCount() const;
    int handshakeFailures() const { return handshakeFailures_; }
    // Every answer it gave, with the schema file it must satisfy ("" when the answer has none).
    QList<QPair<QByteArray, QString>> answers() const;
    bool isAuthorised(const QString& key) const;

    struct State;  // what the fake keeps between calls (fake_sefaz_state.h)

  private:
    void run();
    void serve(void* ssl);
    QByteArray handle(const QByteArray& request, const QByteArray& peerCert, int* status);
    // The CT-e and MDF-e services (fake_sefaz_transport.cpp), under the lock of handle.
    QByteArray handleTransport(const SefazRequest& r, const QByteArray& peerCert, int* status);

    std::unique_ptr<State> s_;
    void* ctx_ = nullptr;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> handshakeFailures_{0};
    mutable std::mutex mutex_;
    std::thread thread_;
};

}  // namespace fakes
