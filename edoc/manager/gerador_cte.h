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

// What a console's CT-e text carries beyond the rules every text follows. The manager console's text has
// neither; the component console, which converts the text to the XML itself, has both.
struct RegrasCTe {
    // The consumption-tax reform's IBS/CBS fields and the document total, while the reform is in force on
    // the CT-e's emission day.
    bool reformaTributaria = false;
    // Outside production, the 4.00 layout's party names as the homologation text instead of the sender's.
    bool nomesHomologacao400 = false;

    static RegrasCTe componente() { return {true, true}; }
};

class GeradorCTe {
  public:
    explicit GeradorCTe(ContextoNFe contexto, RegrasCTe regras = {})
        : contexto_(std::move(contexto)), regras_(regras) {}

    // `gerarTX2CTe`: the CT-e's lines into `cte.CTe`, its key into `chave_acesso`, and the text stored.
    // Raises on a database failure and on a missing key; nothing is stored then.
    void gerarTX2CTe(TCTe& cte);
    // `gerarNumeroLoteCTe`: the next batch number; outside layout "4.00" of the company's parameters
    // (sent one by one) the batch header lines are added.
    static double gerarNumeroLoteCTe(QStringList& lote, const QString& versaoCteModal);
    // `gravarTX2CTe`: the text on the CT-e row; a failure is ignored.
    static void gravarTX2CTe(const TCTe& cte);
    // `Qr_ReformaTributariaAtivaCTE`: 1 while the reform is in force on the CT-e's emission day; any failure
    // counts as 0.
    static int reformaTributariaAtivaCTe(int idCte);

  private:
    void adicionarEmail(TCTe& cte);
    ContextoNFe contexto_;
    RegrasCTe regras_;
};

}  // namespace edoc::manager
