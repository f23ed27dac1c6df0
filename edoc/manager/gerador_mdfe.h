#pragma once
// The MDF-e as TX2 text (layout 3.00): the batch envelope with the header, then the groups in their order,
// the document groups inside each unloading city and the endorsements inside each insurance; fields of
// later technical notes only once the company's validity date for them has come.
#include <QString>
#include <QStringList>

#include "edoc/manager/gerador_nfe.h"

namespace edoc::manager {

// `TMDFe`: one record serves a whole batch; each manifest gets a fresh list.
struct TMDFe {
    int id_mdfe = 0;
    QStringList MDFe;
    QString chave_acesso;
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
    QString retorno_completo;
};

class GeradorMDFe {
  public:
    explicit GeradorMDFe(ContextoNFe contexto) : contexto_(std::move(contexto)) {}

    // `gerarTX2MDFe`: the manifest's lines into `mdfe.MDFe` for the batch number, its key, and the text
    // stored. Raises on a missing key and on database errors.
    void gerarTX2MDFe(TMDFe& mdfe, double numeroLote);
    // `gravarTX2MDFe`: the text on the manifest; a failure is ignored.
    static void gravarTX2MDFe(const TMDFe& mdfe);
    // `empresaModeloMDFe`: the manifest's company and model ("58" when empty); false when not found.
    static bool empresaModeloMDFe(int id, QVariant& empresa, QString& modelo);
    // `notaTecnicaVigenteMDFe`: the note's validity date lies after 01/01/2021 and not after today.
    bool notaTecnicaVigenteMDFe(const QString& nota, double versao, int id) const;
    bool notaTecnicaVigenteMDFe2021001(int id) const { return notaTecnicaVigenteMDFe("2021.001", 1.01, id); }

  private:
    ContextoNFe contexto_;
};

}  // namespace edoc::manager
