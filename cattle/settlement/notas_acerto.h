#pragma once
// The fiscal notes of one settlement beyond its own incoming note: the return notes generated from the
// settlement's return lines (an incoming return note of the plant for a natural-person settlement and an
// outgoing return note for every settlement), the reversal notes of the plant's own NF-e with their
// mirrored titles, and the list of every note of the settlement with its situation. The settlement
// document window hands over what it holds (company, dates, NF-e use) in a ContextoAcerto and calls these
// operations on its current settlement.
#include <QColor>
#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace db {
class Query;
}

// The next number of an incoming note of a settlement (its own note, its return and reversal notes): under
// controlled numbering the raw-material sequence shared with the outgoing notes (the NF-e number in
// production), otherwise one more than the highest note of the cattle series; 1 when there is none.
double ProximoNumeroNFAcerto(double empresa, int utilizaNfe, int tipoAmbiente);
// The situation letter of the settlement's incoming return note `nota` (an alias of KORVA_MAT.NOTA_ENTRADA) joined
// to its e-document NF: without one, printed ('A') by its USO_INTERNO, cancelled or denied by its SITUACAO, else
// still typed ('D'), whatever closed letter it is stored with.
QString SqlSituacaoDevolucaoEntrada(const QString& nota);

struct ContextoAcerto {
    double idAcerto = 0;
    double empresa = 0;            // the billing window's company
    QDate dataEmissao, dataEntrada;  // the window's issue and entry dates
    int utilizaNfe = 0, tipoAmbiente = 0, tipoEmissor = 0;
    double categoriaEntrada = 0;   // the window's entry category
    QString metodoPisCofins;       // configuration METODO_PIS_COFINS
    QString tipoFreteOrdem;        // TIPO_FRETE of the purchase order
    QString numeroNotaPJ, serieNotaPJ;  // producer note typed in the "NF PJ / NFe" group, when any
};

// Taxation of a return line, taken from the settlement's own species lines.
struct DadosTributacaoDevolucao {
    QString codigoSituacaoTributaria, situacaoTributariaIcms, situacaoTributariaIpi, situacaoTributariaPis,
        situacaoTributariaCofins;
    QVariant idClassificacaoFiscal, codigoNaturezaOperacao;
    double aliquotaIcms = 0, aliquotaPis = 0, aliquotaCofins = 0, credPresumido = 0, icmsDiferido = 0, reducaoIcms = 0;
    QVariant tipoCredito, baseCredito;
};

// The colours of the notes list's legend, as the window reads them when it opens.
struct LegendaNotas {
    QColor naoEmitidas = Qt::black, emitidas = Qt::darkGreen, canceladas = Qt::red, denegadas = QColor(0x80, 0, 0x80),
           estornadas = QColor(0xFF, 0x80, 0);
};

class NotasAcerto {
  public:
    explicit NotasAcerto(ContextoAcerto contexto);
    ~NotasAcerto();
    const ContextoAcerto& contexto() const { return c_; }

    // Return notes.
    void GeraDevolucao();
    void GeraNotaEntradaDevolucao();
    void GeraNotaSaidaDevolucao();
    void ProximoNumeroNFSaida(QString& especie, QString& serie, double& numero, double sequencialNota = 0);
    bool SomarQuantidadeDevolvidaNotaEntrada();
    DadosTributacaoDevolucao BuscaDadosTributacaoDevolucao();
    void ExcluiNotaDevolucao();
    void ExcluiNotaDevolucaoEntrada();
    void ExcluiNotaDevolucaoSaida();
    // The natural-person settlement's return occurrence: its value is what the return lines are worth.
    void GeraOcorrenciaDevolucao();

    // Reversal notes.
    void GeraEstorno();
    void DesfazEstorno();
    void EstornaNotaEntrada(double idAcerto, double sequencialEntrada);
    void EstornaNotaSaida(double idAcerto, double sequencialSaida);
    bool ValidaParametrosEstorno(const QString& tipo);

    // The notes list of the settlement (reopened by each operation that changes it).
    db::Query& Q_ExibeNF();
    void AbreNotas();
    static QColor CorSituacao(const QString& situacao, const LegendaNotas& legenda = {});
    // Print, cancel and details of the return note of the list's current row.
    void ImprimeNotaDevolucao(QWidget* janela);
    void CancelaNotaDevolucao();
    // The outgoing return note in "Nota Fiscal de Saída Manual", the incoming one in the incoming-note browser.
    void DetalhesNotaDevolucao(QWidget* janela);
    // The NF-e record of an outgoing return note (kind "A"); the application hands the note to the NF-e
    // window, tests record the calls.
    using GeradorNFeSaida = std::function<void(QWidget* janela, int sequencialNota)>;
    static GeradorNFeSaida& geradorNFeSaida();

  private:
    void exigeGrupoIcms();
    struct Acerto;
    Acerto acerto() const;
    void geraTitulosPagarEstorno(double novaEntrada, double saidaEstornada);
    void geraTitulosReceberEstorno(double saidaNova, double entradaEstornada);
    int diasMinimoVencimento();
    void excluiNotasEstornadas();
    ContextoAcerto c_;
    std::unique_ptr<db::Query> exibe_;
};

// The notes list's display, after each opening: the total as money and, for a company of country 5860, the
// note number in the company's document-number mask.
void FormataNotasAcerto(db::Query& q);

// Hands the settlement document its return, reversal and parameters commands, and registers the incoming
// cattle note browser by its form name.
void InstalaNotasAcerto();
