#pragma once
// Global routines for fiscal documents, bank slips, files and printing: the check of an NF-e access key,
// the preconditions of printing a receivable's bank slip, printing through a routine named in the
// configuration, opening/printing/merging files, the printer queue and the grid export; and the records
// that carry the answers about electronic documents.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>
#include <stdexcept>

namespace ui {
class Form;
class GridView;
}  // namespace ui
namespace report {
class TextPrinter;
}

// --- Answers about electronic documents ------------------------------------------------------------

struct TRetornoManager {
    double id_documento = 0;
    QString recibo;
    QString protocolo;
    QString chaveAcesso;
    QString digitoChaveAcesso;
    QString formaEmissao;
    QString modeloDocumento;
    QString codigoRetorno;
    QString descricaoRetorno;
    QString situacao;
    QString descricaoSituacao;
    QString eMailEnviado;
    QString destinatariosEmail;
    QString descricaoFormaEmissao;
    QString dataCancelamento;
    QString dataAutorizacao;
    QString numero_documento;
    QString serie_documento;
    QString protocoloCancelamento;
    QString xmlDestinatario;
    QString dataEncerramento;
    QString protocoloEncerramento;
    QString retorno_completo;
    bool EPEC = false;
    std::optional<QStringList> XML;  // the answer's lines, when the reader kept them
};
using TArrayRetornoSefaz = QVector<TRetornoManager>;

struct TRetornoRecibo {
    QString nRec;
    QString cStat;
    QString xMotivo;
    QString cUF;
    QString dhRecbto;
    TArrayRetornoSefaz protNFe;  // one per document of the batch
};

struct TRecEvento {
    QString evento;
    QString codigoEvento;
    QString protocolo;
    QString situacao;
    QString retorno;
    QString data;
};
using TAEventos = QVector<TRecEvento>;

struct TRetEventos {
    TAEventos Eventos;
    std::optional<QStringList> Xml;  // the answer's lines, when the reader kept them
};

// --- Access key and bank-slip preconditions ---------------------------------------------------------

// Empty when the key agrees with the note's data, else the text of the divergences. The key's issuer must
// be `cnpj` or, when given, `cnpjAlternativo` (notes the tax authority issues itself, series 890 to 899,
// are exempt). Non-digits in compared positions raise.
QString ValidaChaveAcesso(const QString& chave, int uf, const QString& cnpj, const QDate& dataEmissao, int modelo,
                          int serie, int numero, const QString& cnpjAlternativo = {});

// The slip settings of the charging species and current account were homologated.
bool BoletoHomologado(const QString& textoConta, bool avisa, double especieCobranca, double contaCorrente);
// The slip of a receivable may be printed (homologated settings, note transmitted); warns when not.
bool TituloPermiteBoleto(double sequencialTituloReceber);
// Every group of the outgoing note's receivables (by species and account) may print its slip.
bool NotaPermiteBoleto(double sequencialNotaSaida);

// --- Printing through a routine named in the configuration -------------------------------------------

// Raised when the routine named in the configuration cannot be found.
class ErroCarregandoDll : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arguments the printing routines take.
using RotinaImpressaoJanela = void (*)(ui::Form** janela);
using RotinaImpressaoJanelaNumero = void (*)(ui::Form** janela, double numero);
using RotinaImpressaoTexto = void (*)(ui::Form* janela, report::TextPrinter* impressora);
using RotinaImpressaoTextoNumero = void (*)(ui::Form* janela, report::TextPrinter* impressora, double numero);

// A configuration column naming a printing routine and the tail of its failure message.
struct ColunaImpressao {
    const char* coluna;
    const char* cauda;
};
inline constexpr ColunaImpressao ImprimeNotaEntradaGado{"imprime_nota_entrada_gado", "da(s) nota(s)!"};
inline constexpr ColunaImpressao ImprimeNotaServicoGado{"imprime_nota_servico_gado", "da(s) nota(s)!"};
inline constexpr ColunaImpressao ImprimeNotaSaida{"imprime_nota_saida", "da(s) nota(s)!"};
inline constexpr ColunaImpressao ImprimeNotaSaidaAvulsa{"imprime_nota_saida_avulsa", "da nota!"};
inline constexpr ColunaImpressao ImprimeNotaEntrada{"imprime_nota_entrada", "da nota!"};
inline constexpr ColunaImpressao ImprimeDuplicata{"imprime_duplicata", "da(s) duplicata(s)!"};
inline constexpr ColunaImpressao ImprimeCtrc{"imprime_ctrc",
                                             "do(s) Conhecimento(s) de Transportes Rodoviário de Cargas!"};
inline constexpr ColunaImpressao ImprimeCertificadoInspecao{"imprime_certificado_inspecao",
                                                            "do(s) certificado(s) sanitário!"};
inline constexpr ColunaImpressao ImprimeGuiaTransito{"imprime_guia_transito", "da(s) guia(s) de transito!"};

// The routine `nome` among the exports of the module this code is part of (never another library);
// nullptr when the name is not a C identifier or the module does not export it.
void* RotinaExportadaModulo(const QString& nome);

// Reads the column, trims it and finds the routine; raises ErroCarregandoDll("erro tratado") when the
// name is empty or the module has no such export.
void* RotinaImpressao(const QString& colunaConfiguracao);

// The whole convention: finds the routine and hands it to `chamada`. A missing routine shows "Não foi
// possível executar a impressão " + the tail and answers false; every other error (also one raised by
// the routine) propagates.
bool ExecutaRotinaImpressao(const ColunaImpressao& coluna, const std::function<void(void* rotina)>& chamada);

template <class Rotina, class... Args>
bool ExecutaImpressao(const ColunaImpressao& coluna, Args... args) {
    return ExecutaRotinaImpressao(coluna, [&](void* rotina) { reinterpret_cast<Rotina>(rotina)(args...); });
}

// --- Files and printers --------------------------------------------------------------------------------

// How files are handed to the desktop: verb "open" (the associated program) or "print"; true when the
// desktop took the file. Tests replace it so that nothing is launched; an empty function restores the
// desktop's.
using AbridorArquivos = std::function<bool(const QString& verbo, const QString& arquivo)>;
void DefineAbridorArquivos(AbridorArquivos abridor);

// False when the file does not exist or no program took it. A PDF opens in the program's preview (an
// unreadable one is refused with a message); printing goes to the default printer, and where the computer
// has none the user is told and may print to a file through the print dialog; never true for a print that
// did not happen. `onde` receives where the document went ("na impressora padrão", "no arquivo ...").
bool AbreArquivo(const QString& arquivo);
bool ImprimeArquivo(const QString& arquivo, QString* onde = nullptr);
// An http or https address opened in the browser through the same hook (verb "open"); false for any other
// scheme or when no program took it.
bool AbreEndereco(const QString& endereco);

// Merges the PDFs in list order into the temporary folder under `nomeSaida`; returns the full path.
// Unreadable inputs raise.
QString UnePDFs(const QStringList& arquivos, const QString& nomeSaida);

// The system-wide application-data folder; empty when the system gives none.
QString PastaDadosComuns();

// The text with each of  " * / : < > ? \ |  replaced by "-".
QString NomeArquivoValido(const QString& texto);

// Jobs waiting in a printer's queue (the default printer when empty); 0 when the queue cannot be read.
int TrabalhosImpressora(const QString& impressora = {});
// Lets the message loop run, looking at the queue every 500 ms, until it is empty or `limiteMs` passed.
// True when the queue emptied.
bool AguardaFilaImpressora(const QString& impressora = {}, int limiteMs = 120000);

// Asks for a file and exports every row the view shows (groups expanded) to a spreadsheet.
void ExportaGridExcel(ui::GridView& grid);
