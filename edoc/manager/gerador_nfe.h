#pragma once
// The NF-e document as TX2 text, built from the tag queries: the checks before building (incoming-note
// category, series of a natural-person issuer), the document fields, referenced notes, billing, export,
// authorised parties, items with their groups, payments and the e-mail lines; the text is stored on the
// note.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace edoc::manager {

class ClienteManager;

// Log colours of the console's log pane.
enum class CorLog { Progresso, Sucesso, Erro };

// What the writer takes from the console.
struct ContextoNFe {
    QString ambiente;        // the console's environment label ("Homologacao", "Producao"); may be empty
    QString impressoraEdoc;  // printer of the user's preference, empty for the manager's default printer
    std::function<void(const QString&, CorLog)> log;
    // Asked for the environment when the label is empty (GET nfce/status); may be null.
    ClienteManager* manager = nullptr;
    // A console's own queries in place of the shared ones (null keeps the shared query): the header's
    // foreign-trade lines (id_nota) and the rural-producer notes among the references (id_nota).
    const char* sqlExportacao = nullptr;
    const char* sqlRefNotasProdutor = nullptr;
    // Lines a console adds to the header (right after the header's own fields) and to each item (before
    // its SALVARITEM); may be null.
    std::function<void(QStringList&, double idNota)> cabecalhoAdicional{};
    std::function<void(QStringList&, const QVariant& idItem)> itemAdicional{};
    // Where a console's text differs from the shared layout:
    // its own fiscal-interest remarks (id_nota), each row an OBSCONT group (else the first row's fields go
    // straight into the header);
    const char* sqlObsCont = nullptr;
    bool obsContEmGrupos = false;
    // the presumed-credit group only for a company whose book parameters ask for it;
    bool creditoPresumidoPorParametro = false;
    // after each fuel-origin group, a DI pair enclosing only the item's ADI groups;
    bool diAposOrigemCombustivel = false;
    // the referenced documents after the items (else right after the header's fields).
    bool referenciasAposItens = false;
};

// The record the send operations pass in: the note id; the writer fills the lines and the key.
struct DocumentoNFe {
    double id_nota = 0;
    QStringList NFe;
    QString chave_acesso;
};

class GeradorNFe {
  public:
    explicit GeradorNFe(ContextoNFe contexto);
    ~GeradorNFe();

    // `gerarTX2NFe`: builds the note's lines into `nfe.NFe`, sets `chave_acesso` and stores the text.
    // Raises the checks' messages; a payment code not yet valid sets the note back to typing, logs in red
    // and aborts silently (ui::Abort).
    void gerarTX2NFe(DocumentoNFe& nfe);

    // Checks of the build, also used on their own.
    void validarCategoriaNotaEntrada(int tipoNota, double idNota);
    static void validarSeriePessoaFisica(const QString& serie, bool pessoaFisica);
    // `validarRegraTransportadora`: the company's carrier rule in the database.
    static void validarRegraTransportadora(double idNota);
    // `gravarTX2Nota`: stores the text on the note; a failure is swallowed.
    static void gravarTX2Nota(const DocumentoNFe& nfe);

    static QString modeloDocumentoNota(double idNota);
    static QVariant empresaNota(double idNota);
    // `envia_grupo_cred_presumido_xml` of the company's book parameters; 0 when unset.
    static int enviaGrupoCreditoPresumido(const QVariant& empresa);
    static QDateTime dataVigenciaNotaTecnica(const QString& codigo, const QVariant& empresa,
                                             const QString& modelo, double versao, const QString& ambiente);
    // The responsible technician's hash: Base64 of the SHA-1 of the company's CSRT followed by the key;
    // empty when the company has no CSRT setting ("edoc/csrt/<company>").
    static QString hashCSRT(const QVariant& empresa, const QString& chave);

    // First letter of the environment label, upper-cased; "P" when empty.
    QString letraAmbiente() const;

  private:
    void adicionarItensNFe(DocumentoNFe& nfe);
    void adicionarReferenciasNFe(DocumentoNFe& nfe);
    void adicionarPagamentosNFe(DocumentoNFe& nfe);
    void adicionarEmailNFe(DocumentoNFe& nfe);
    void log(const QString& texto, CorLog cor = CorLog::Progresso) const;

    ContextoNFe contexto_;
    // What the text reads of the note's own row (company, model, kind, the category's intermediary and
    // profile), of its company's parameters and which optional groups the note has, read once at the start
    // of each note.
    struct Nota {
        QVariant empresa;
        QString modelo;
        QVariant tipoDocumento;
        QVariant cnpjIntermediador;
        QVariant perfilCategoria;
        int naoEnviaTransp = 0;  // sales parameters: no vehicle for an intermunicipal operation
        QString tipoPessoa;      // sales parameters: the issuer's kind of person, trimmed and upper case
        bool enviaHash = false;  // NF-e parameters: the technician's hash is sent
        QVariant ambienteNFe;    // NF-e parameters: the environment (2 when unset), null without parameters
        bool cst900 = false, cst51 = false, cstMonofasica = false;  // an item of that ICMS situation
        QStringList tiposReferencia;  // the kinds of the note's referenced documents
        QString numeroDocumento;      // the note's number, for the e-mail's subject
        bool itemDI = false, itemCredito = false, itemExportacao = false, itemCombustivel = false,
             itemRastro = false;  // any item with that group
    };
    Nota nota_;
    // The tag queries, each set up once for every note this writer builds (on the session it was made in).
    struct Consultas;
    std::unique_ptr<Consultas> consultas_;
};

// The note's situation back to typing ('D').
void setarNFeEmDigitacao(double idNota);

// The billing ("FA") addresses of a note's recipient and of its carrier's entity, each list joined with ",",
// and the note's number: what the texts put in their e-mail lines.
struct EmailsNota {
    QString destinatarios, transportadora, numero_documento;
};
EmailsNota buscarEmailsNota(double id_nota);

}  // namespace edoc::manager
