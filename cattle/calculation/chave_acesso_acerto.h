#pragma once
// The access-key check of a settlement's note issued by the rancher's company (or its complement) before it
// is written: the key must carry the tax number registered for the rural property or the rancher, agree
// with the note's data, and be authorised at the tax authority. The authority is asked through the
// document manager's function or through the NF-e component's distribution by key, whose answer is read
// here.
#include <QDate>
#include <QString>
#include <functional>

#include "framework/korva_documentos.h"

namespace db {
class Connection;
}

namespace calculo {

// Reads the authority's answer to the distribution by key (or one unpacked document) into the record:
// cStat/xMotivo of the root, cSitNFe, the protocol of a full note (protNFe/infProt) or of a summary
// (resNFe). A text without a root element leaves the record as it was.
void lerRetornoDistribuicaoNFe(const QString& texto, TRetornoManager& retorno);

// The text of the last docZip of an answer (namespace prefix nfe), empty when there is none or the answer
// is not XML.
QString ultimoDocZip(const QString& resposta);

// The state's authority code and the tax number registered for the property (its CNPJ, else the rancher's
// number the authority knows him by, else his entity's digits), left-padded with zeros to 14.
struct CadastroPropriedade {
    QString orgaoSefaz;
    QString cnpj;
};
CadastroPropriedade cadastroPropriedade(db::Connection& c, double idPropriedade);

// The note being written, as far as the check needs it.
struct NotaTerceiro {
    QString tipoNota;  // 'J' rancher's company, 'C' complement, 'P' own note
    QString especie;   // "NFe", "NF", "NFP"
    QString chave;
    int modelo = 4;    // 5 = model 55
    QString serie;
    double numero = 0;
    QDate dataEmissao;
    double idPropriedade = 0;
    double codigoEmpresa = 0;
};

// What the authority says of a key: a situation ("AUTORIZADA", "CANCELADA", ...) and its detail text.
struct SituacaoChave {
    QString situacao;
    QString detalhe;
    // The authority answered without the note (cStat 137) or with nothing readable.
    bool naoEncontrada = false;
};

// The situation from a distribution answer read by the component. Only a protocol of 100 or 150 or a
// summary with cSitNFe 1 is authorised; 101, 135, 151, 653 and cSitNFe 2 or 3 are cancelled (or denied);
// anything else, an answer without document or one that is not XML included, is not authorised.
SituacaoChave situacaoDistribuicao(const QString& resposta,
                                   const std::function<QString(const QString&)>& descompacta);

// The key check with its memory of the last key found authorised.
class VerificacaoChaveAcesso {
  public:
    // Document-manager mode (the company's messenger is 'M'): the manager's function on the database.
    // Otherwise the distribution by key: (authority code, company's CNPJ, key) -> the answer text.
    std::function<QString(const QString& orgao, const QString& chave)> distribuicao;
    bool modoGerenciador = false;

    // Raises Recusa with the message of the first failure. A key just found authorised is not asked again.
    void verifica(db::Connection& c, const NotaTerceiro& nota);

    QString ultimaChaveConsultada() const { return ultimaChave_; }
    bool ultimaSituacaoAutorizada() const { return ultimaAutorizada_; }

  private:
    QString ultimaChave_;
    bool ultimaAutorizada_ = false;
};

}  // namespace calculo
