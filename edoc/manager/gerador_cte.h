#pragma once
// The CT-e as TX2 text, built from the CT-e tag queries: the batch header of the layouts sent in batches,
// the document fields, the groups in their order and the e-mail line; the text is stored on the CT-e.
#include <QString>
#include <QStringList>

#include "edoc/manager/gerador_nfe.h"

namespace edoc::manager {

// `TCTe`: the CT-e row; the writer fills the lines and the key.
struct TCTe {
    int id_cte = 0;
    QStringList CTe;
    QString chave_acesso;
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
};

class GeradorCTe {
  public:
    explicit GeradorCTe(ContextoNFe contexto) : contexto_(std::move(contexto)) {}

    // `gerarTX2CTe`: the CT-e's lines into `cte.CTe`, its key into `chave_acesso`, and the text stored.
    // Raises on a database failure and on a missing key; nothing is stored then.
    void gerarTX2CTe(TCTe& cte);
    // `gerarNumeroLoteCTe`: the next batch number; outside layout "4.00" of the company's parameters
    // (sent one by one) the batch header lines are added.
    static double gerarNumeroLoteCTe(QStringList& lote, const QString& versaoCteModal);
    // `gravarTX2CTe`: the text on the CT-e row; a failure is ignored.
    static void gravarTX2CTe(const TCTe& cte);

  private:
    void adicionarEmail(TCTe& cte);
    ContextoNFe contexto_;
};

}  // namespace edoc::manager
