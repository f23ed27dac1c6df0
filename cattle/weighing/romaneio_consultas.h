#pragma once
// The slaughter-list queries of a lot: the lot header, its carcasses in weighing order and the totals per
// species, classification, typification and quality over a range of weighing ids (the sanitary slaughter
// rows counted as one head each). The order window keeps one set with its text printer; the e-mailed lists
// run their own set, which counts every weighing as one whole head.
#include <QDateTime>
#include <functional>
#include <memory>

#include "platform/report/text_printer.h"

namespace db {
class Query;
}

class ConsultasRomaneio {
  public:
    // `meiaCabeca`: in the typification, quality and cross totals each half counts 0.5 head under its
    // own typification and quality; otherwise each weighing counts one head under the carcass's.
    explicit ConsultasRomaneio(bool meiaCabeca);
    ~ConsultasRomaneio();

    std::unique_ptr<db::Query> Q_PesagemCarcaca, Q_Principal, Q_Totalizacao, Q_TotalEspecie, Q_TotalTipificacao,
        Q_TotalQualidade, Q_CalcTotalClassif, Q_TotalLayout_D;
    double primeira_cabeca = 0, ultima_cabeca = 0;
    QDateTime data_abate;

    // Opens the lot header and the carcasses of the lot.
    void abreLote(double idLote);
    // Re-opens a totals query for the lot, a species (0 = all) and the current weighing-id range.
    void abreTotais(db::Query& q, double especie);
    double idLote() const { return idLote_; }

  private:
    double idLote_ = 0;
};

// The order window's slaughter-list state: its text printer and its query set.
struct RomaneioDetalhe {
    RomaneioDetalhe();
    report::TextPrinter RDprint1;
    ConsultasRomaneio consultas{true};
};

// A list that owns its print job on `printer` (66 lines, `colunas` columns, six lines per inch): opened,
// laid out by `lista`, then the printer dialog (`showSetup`) or the pages written to `fileName`, and closed
// in every case, also when the list fails.
void trabalhoTexto(report::TextPrinter& printer, int colunas, bool showSetup, const QString& fileName,
                   const std::function<void()>& lista);

// The set of the open order detail window (created with it on first use).
RomaneioDetalhe& romaneioDetalhe();
// Drops the set (the order detail window is closed).
void liberaRomaneioDetalhe();
