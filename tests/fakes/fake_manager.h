#pragma once
// A stateful stand-in for the document manager on 127.0.0.1, for the tests of everything that talks to
// it (consoles, SAT client, taxpayer-registry lookup). It speaks the manager's HTTP interface: paths under
// "/ManagerAPIWeb/", the Cookie line with the company's credentials, field, line, encoded-list and batch
// forms, and text replies whose fields are separated by the configured delimiter.
//
// Every reply follows one layout:
//   - exception replies: "EXCEPTION" <d> class name <d> text (class names such as "EspdManNFeException");
//   - consultation lines: the asked fields in the asked order, separated by <d>, one line per document;
//   - status replies: "AMBIENTE=<env>\r\nMODOATUAL=<mode>\r\nSCAN=<3-digit code><d><text>\r\n
//     NORMAL=<3-digit code><d><text>\r\n[Estatística]\r\n..." (for example "SCAN=107|Servico em operacao");
//   - configuration replies: name=value lines.
//
// Requests without the Cookie line of a known account get the exception reply and touch nothing.
// Other code adds routes with route(); each handler runs under the manager's (recursive) lock, so it may
// read and change the manager's state freely. A test can queue, per path, replies that come before the
// route's own answer (an exception class, a dropped connection, any text).
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/fakes/fake_http_service.h"

namespace fakes {

// The credentials of one company as the manager knows them.
struct ManagerAccount {
    std::string cnpj;
    std::string grupo;
    std::string usuario;
    std::string senha;
};

// One request as the manager decoded it.
struct ManagerRequest {
    std::string method;
    std::string route;  // path after "/ManagerAPIWeb/" ("nfe/status")
    std::string kind;   // first segment of the route ("nfe", "cte", ...)
    std::string rawQuery;
    std::string rawBody;
    // Query parameters in order, "+" and %XX decoded; a bare word ("getconfig") has an empty value.
    std::vector<std::pair<std::string, std::string>> query;
    // Form fields in order, decoded. A field or line form gives its name=value pairs; an encoded-list
    // form gives the name=value lines of its decoded text.
    std::vector<std::pair<std::string, std::string>> form;
    // The whole body decoded as one text (for the encoded-list form and the raw TX2 body of the SAT client).
    std::string bodyText;
    ManagerAccount account;  // who sent it (after the cookie check)

    // The first query parameter of that name (case-insensitive), or "".
    std::string param(const std::string& name) const;
    bool hasParam(const std::string& name) const;
    // The first form field of that name (case-insensitive), or "".
    std::string field(const std::string& name) const;
    bool hasField(const std::string& name) const;
};

class FakeManager {
  public:
    using Handler = std::function<Reply(const ManagerRequest&)>;

    // The manager starts with one account and the delimiter "|", on an ephemeral port unless one is given.
    explicit FakeManager(ManagerAccount account = defaultAccount(), std::string delimiter = "|", int port = 0);
    FakeManager(const FakeManager&) = delete;
    FakeManager& operator=(const FakeManager&) = delete;

    static ManagerAccount defaultAccount();

    std::string host() const { return "127.0.0.1"; }
    int port() const { return http_.port(); }
    std::string baseUrl() const { return http_.baseUrl(); }
    const std::string& delimiter() const { return delimiter_; }
    FakeHttpService& http() { return http_; }

    void addAccount(const ManagerAccount& account);
    // The Cookie line a client of that account sends (without the "Cookie: " name).
    static std::string cookieFor(const ManagerAccount& account);

    // Adds or replaces the answer of a route ("nfe/consulta"); GET and POST are told apart.
    void route(const std::string& method, const std::string& route, Handler handler);

    // Queued replies for a route, used one per request before the route's handler runs (after the
    // cookie check). exceptionNext queues an exception reply of that class.
    void replyNext(const std::string& method, const std::string& route, Reply reply);
    void exceptionNext(const std::string& method, const std::string& route, const std::string& className,
                       const std::string& text);
    void dropNext(const std::string& method, const std::string& route);

    // Reply builders of the one layout.
    Reply text(const std::string& body) const;
    std::string exceptionText(const std::string& className, const std::string& text) const;
    std::string joinFields(const std::vector<std::string>& fields) const;
    // "EspdManNFeException", "EspdManCTeException", ... for a route kind.
    static std::string exceptionClass(const std::string& kind);

    // Taxpayer registry "nfe/conscad" (fake_manager_registros.cpp): answers the text registered for the asked
    // CNPJConsCad and UF (the request must carry "encode: true"), else a cStat 259 answer. The route
    // accepts the cookie or the headers "cnpj" and "grupo" with preemptive basic authentication.
    void addRegistryRoute();
    void setRegistry(const std::string& cnpj, const std::string& uf, const std::string& answer);

    // CF-e SAT at this manager (fake_manager_sat.cpp), for a manager run at a point of sale's SAT address:
    // "nfce/envia" keeps the decoded TX2 under its IdIntegracao and answers protocol|key|status|text with
    // `satSendStatus`; "nfce/consultaoffline?consulta=sat&filtro=idintegracao=<id>" answers the coupon's
    // eleven fields or "Nenhum registro foi encontrado"; "nfce/cancela" (body "chavenota=<key>") answers
    // protocol|07000|text; "nfce/imprime" with Url=0 answers the printer's text, with Url=1 the address of a
    // PDF it serves itself.
    struct SatCoupon {
        std::string tx2, key, status, number, date = "2026-03-20", time = "153045";
    };
    void addSatRoutes();
    std::string satSendStatus = "06000";
    std::map<std::string, SatCoupon> satCoupons;  // by IdIntegracao

    // --- Point-of-sale coupons as NFC-e and NF-e (fake_manager_nfce.cpp) ---------------------------------
    // addNfceRoutes() installs, for "nfce" and "nfe": envia (field "arquivo", the TX2 batch; the document is
    // kept under the key of its ID_A03), consulta (the fields asked by Campos for the filter's key, one line;
    // nothing for an unknown key; xmldestinatario wrapped in CDATA), resolve, descarta, cancela, inutiliza,
    // email, imprime (Url=0 the printer's text, url=1 the address of a PDF served here), printmanager, and
    // the mode route with the point-of-sale values "1", "FSDA" and "10". A key with "9" at position 35 sent
    // without "ignorarmodo=true" is registered in offline contingency ("REGISTRADA") until resolved.
    struct CupomFiscal {
        std::string kind, chave, tx2, situacao, cstat, motivo, protocolo, protocoloCancelamento, dataAutorizacao,
            dataCancelamento, nnf, serie;
    };
    void addNfceRoutes();
    std::map<std::string, CupomFiscal> cuponsFiscais;  // by key
    // The answer to the next send of a key instead of authorising it: "REJEITADA", "DENEGADA", "PROCESSAMENTO"
    // or "EXCEPTION:<class>:<text>".
    std::map<std::string, std::string> desfechoCupom;
    bool recusaCancelamentoCupom = false;  // the authority refuses cancellations (the coupon stays authorised)
    std::vector<std::string> cupomEmails, cupomImpressoes, cupomInutilizacoes;

    // --- Service notes (fake_manager_nfse.cpp) -------------------------------------------------------------
    // addNfseRoutes() installs "nfse/envia" (the batch's RPS blocks; one reply line per RPS: handle, integration
    // id, number, series, "REGISTRADA"; an RPS whose number and series are already held and not discarded gets
    // the EspdManNFSeJaExiste line naming "rps(<n>)" and "série(<s>)"), "nfse/consulta" (the asked fields of the
    // RPS found by handle, idintegracao or cnpj+nrps+serie; "Nenhum registro encontrado" otherwise),
    // "nfse/resolve" (the RPS takes `desfechoResolveNFSe`), "nfse/descarta" and "nfse/email".
    struct RpsNFSe {
        std::string handle, idIntegracao, numero, serie, cnpj, cidade, situacao = "REGISTRADA", motivo, protocolo,
            dtAutorizacao;
        std::vector<std::string> tx2;
    };
    void addNfseRoutes();
    std::vector<RpsNFSe> rpsNFSe;
    std::string desfechoResolveNFSe = "AUTORIZADA";
    std::vector<std::vector<std::pair<std::string, std::string>>> emailsNFSe;

    // Service state read by the status, mode and certificate routes of every kind.
    struct ServiceState {
        std::string ambiente = "Homologacao";
        std::string modo = "Normal";  // as the status reply shows it; "modo?Modo=" sets it
        std::string scanCode = "107";
        std::string scanText = "Servico em operacao";
        std::string normalCode = "107";
        std::string normalText = "Servico em operacao";
        std::string numeroAutomatico = "0";
        std::string vencimentoCertificado = "31/12/2099 23:59:59";  // "" answers an empty reply
        std::string certificadoVencido;  // not empty: status replies report it ("CERTIFICADO VENCIDO EM ...")
    };
    ServiceState& service() { return state_; }  // change between requests, under lock()
    std::string statusText(const std::string& kind) const;
    std::vector<std::string> modeChanges() const;  // every mode name received, in order

    // Requests accepted after the cookie check, in order.
    std::vector<ManagerRequest> received() const;
    std::vector<ManagerRequest> received(const std::string& route) const;
    // Requests refused for their cookie.
    std::size_t refusedCount() const;

    std::unique_lock<std::recursive_mutex> lock() const { return std::unique_lock(mutex_); }

    // --- NF-e and NFC-e documents (fake_manager_nfe.cpp) ---------------------------------------------
    // What the tax authority makes of a document: applied when the batch arrives, then one step per
    // "resolve" of its key.
    // Contingencia: registered in a contingency form (FS-DA), code 999; Epec: the EPEC event received, code
    // 124.
    enum class Desfecho { Autorizada, Rejeitada, Denegada, EmProcessamento, Contingencia, Epec };
    struct Documento {
        std::string kind;  // "nfe", "nfce"
        int handle = 0;
        std::string lote;
        std::string chave;
        std::vector<std::string> tx2;  // the document's lines, INCLUIR .. SALVAR
        std::string numero, serie, email;
        std::string situacao = "REGISTRADA";
        std::string cstat, motivo, protocolo, dtAutorizacao, dtCancelamento, nprotcanc, justificativa;
        std::string xml, xmlCancelamento;
        std::string nfe;  // the note its TX2 makes (an NFe element), when the text makes one
        std::string dtEncerramento, nprotenc;  // manifests: the closing event
        std::deque<Desfecho> proximos;
    };
    // Adds the document routes (envia, consulta, xml, resolve, descarta, cancela, inutiliza, email,
    // imprime) of "nfe" and "nfce". The constructor calls it.
    void addDocumentRoutes(const std::string& kind);
    // What comes next for a key (before or after it was sent); without a script a document is authorised.
    void script(const std::string& chave, std::vector<Desfecho> desfechos);
    // The batches received, each as the TX2 lines it carried (decoded back from the form).
    std::vector<std::vector<std::string>> batches() const;
    std::vector<Documento> documents() const;
    const Documento* newest(const std::string& chave) const;  // under lock()
    // A one-page PDF whose text is `texto`.
    static std::string pdf(const std::string& texto);
    // The 9 characters the manager puts before every XML field of a consultation line.
    static constexpr const char* kXmlPrefix = "[xmlnfe] ";

    // The value of the first "NAME=value" line (name in any case), or "".
    static std::string lineValue(const std::vector<std::string>& lines, const std::string& name);
    // Decoding of the manager's encoding: "+" is a space, %XX a byte.
    static std::string decode(const std::string& text);
    // The text cut at every separator (an empty text gives one empty piece).
    static std::vector<std::string> split(const std::string& text, const std::string& separator);

    // --- Notes, correction letters, events and voided ranges (fake_manager_controle.cpp) ---------------
    // What the e-document dialogs' requests leave at the manager (correction letters, events, voided ranges,
    // e-mails, prints) and the notes they find; a test fills or reads these under lock(). Their requests share
    // the documents' paths: each path has one answer, installed by the constructor.
    struct NotaControle {
        std::string chave;
        std::string situacao = "AUTORIZADA";
        std::string motivo = "Autorizado o uso da NF-e";
        std::string protocolo;
    };
    struct CartaControle {
        std::string chave, sequencia, correcao, orgao, fuso, lote, dhEvento, arquivo, protocolo;
    };
    struct EventoControle {
        std::string chave, handle, dataHora, tipo, protocolo, situacao, motivo, xml;
    };
    struct InutilizacaoControle {
        std::string kind, ano, cnpj, serie, inicial, final_, justificativa;
    };
    struct EmailControle {
        std::string destinatario, chave, assunto, texto, anexaPdf;
    };
    struct ImpressaoControle {
        std::string chave, impressora, modo;
    };
    std::vector<NotaControle> notasControle;
    std::vector<CartaControle> cartasControle;
    std::vector<EventoControle> eventosControle;
    std::vector<InutilizacaoControle> inutilizacoesControle;
    std::vector<EmailControle> emailsControle;
    std::vector<ImpressaoControle> impressoesControle;
    // The PDFs served for the print requests with url=1, by path after "/ManagerAPIWeb/".
    std::map<std::string, std::string> pdfsControle;

    // --- CT-e documents (fake_manager_cte.cpp) --------------------------------------------------------
    // The document routes of "cte" over the same documents: a batch or a single text of "incluirCTe" ..
    // "salvarCTe" blocks (key from ID_3), consultations with the CT-e's field names, and the CT-e's own
    // not-found class. A test installs them with addCteRoutes().
    void addCteRoutes();

    // --- MDF-e documents (fake_manager_mdfe.cpp) -------------------------------------------------------
    // The document routes of "mdfe": a batch of "incluirenviMDFe" blocks (key from id_3), one reply line
    // per manifest (handle, key, code, text; a contingency registration starts with the key and carries
    // 999), consultations with nmdf, dtencerramento and nprotenc, "encerra" (the manifest ENCERRADA with the
    // closing date and a protocol), "inccond" (the drivers kept below), "cancela" (135) and the shared
    // xml, resolve, descarta, email and imprime. A test installs them with addMdfeRoutes().
    void addMdfeRoutes();
    struct CondutorIncluido {
        std::string chave, nome, cpf, dhEvento;
    };
    std::vector<CondutorIncluido> condutoresMDFe;

  private:
    void instalaRotasControle();
    void install(const std::string& method, const std::string& route);
    Reply dispatch(const std::string& method, const std::string& route, const RecordedRequest& request);
    void addServiceRoutes(const std::string& kind);
    bool accountFor(const RecordedRequest& request, ManagerAccount& account) const;

    std::string delimiter_;
    FakeHttpService http_;
    mutable std::recursive_mutex mutex_;
    std::vector<ManagerAccount> accounts_;
    std::map<std::pair<std::string, std::string>, Handler> routes_;
    std::map<std::pair<std::string, std::string>, std::deque<Reply>> queued_;
    std::vector<ManagerRequest> received_;
    std::size_t refused_ = 0;
    ServiceState state_;
    std::vector<std::string> modeChanges_;
    std::vector<Documento> documents_;
    std::vector<std::vector<std::string>> batches_;
    std::map<std::string, std::deque<Desfecho>> scripts_;
    int nextHandle_ = 1;
    long long nextProtocol_ = 150250000000001;

    void aplicar(Documento& d);
    std::string consultation(const ManagerRequest& r);
    std::map<std::pair<std::string, std::string>, std::string> registry_;
};

}  // namespace fakes
