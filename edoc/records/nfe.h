#pragma once
// The NF-e preparation of printed notes: the progress window TF_NFe gathers the notes of one print run
// through the queries of their kind and, for the TXT file emitter, writes the NF-e emitter text of all of
// them into one file in the company's folder and stores each note's text; then it shows the conference
// report and lists the notes that produced no text. For a web-emitter company it offers the emitter page.
//
// Callers: create a TF_NFe owned by the calling window, assign it to F_NFe, show it modelessly, call
// gerarNFe, release it.
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "platform/ui/form.h"

namespace db {
class Query;
}
namespace report {
class BandReport;
class QueryPipeline;
}  // namespace report
namespace ui {
class Label;
class ProgressBar;
}  // namespace ui

using TNronf = std::array<int, 200>;

// One row of the result list: note key, "Nota: " + number, "Série: " + series, "Destinatário: " + name.
using TMnota = std::array<std::array<QString, 4>, 200>;

class TF_NFe : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_NFe(QWidget* owner = nullptr);
    ~TF_NFe() override;

    ui::Label* lblBuscandoNFs = nullptr;
    ui::Label* lblMontandoNFe = nullptr;
    ui::Label* lblGravandoNFe = nullptr;
    ui::ProgressBar* GaugeProgressao = nullptr;

    db::Query* Q_NF = nullptr;
    db::Query* Q_NFItem = nullptr;
    db::Query* Q_NF_Referenciadas = nullptr;
    db::Query* Q_infCpl = nullptr;
    db::Query* Q_TotalNFP = nullptr;
    db::Query* Q_NPR = nullptr;
    db::Query* Q_Titulo = nullptr;
    db::Query* Q_Relatorio = nullptr;
    db::Query* Q_RelatorioItens = nullptr;
    db::Query* Q_RelatorioFatura = nullptr;

    // nfini: first number for renumbering invoiced notes in homologation, -1 for none.
    void gerarNFe(TNronf& nronf, int count, const QString& tpnf, double nfini, int funcaoEmissor);

    // The note block of the current row of Q_NF (emitter TXT layout, CR line ends), before accents are
    // removed: records A to Z with the kind's queries opened for the note.
    QString montaTextoNota(const QString& tpnf, qint64 numero, const QString& complemento);

    // The conference report over the records under id list key 2 (built once, reused).
    report::BandReport& Relatorio();
    void visualizaRelatorio();

    // The name the last run gave its file (empty when none was written).
    QString arquivoGerado() const { return arquivo_; }

  private:
    void carregaParametros();
    void escreveArquivo(const QString& texto, int quantidade, const QString& sufixo);
    void listaNaoGeradas(const QList<int>& processadas);

    struct Encontrada {
        int chave;
        QString numero, serie, destinatario;
    };
    QList<Encontrada> encontradas_;
    QString pasta_, ip_, porta_;
    int ambiente_ = 2, tipoEmissor_ = 0, imprimeConferencia_ = 0;
    qint64 menorNumero_ = 999999999, maiorNumero_ = 0;
    QString arquivo_;
    std::unique_ptr<report::BandReport> relatorio_;
    std::unique_ptr<report::QueryPipeline> ppRelatorio_, ppItens_, ppFatura_;
};

extern TF_NFe* F_NFe;

// The text of the file or stored row in the emitter's code page: CP1252, a character outside it becomes "?".
QByteArray textoArquivoNFe(const QString& texto);
