#pragma once
// CF-e SAT client: a point-of-sale coupon (KORVA_PDV.CUPOM) is sent as TX2 text to the document manager that
// fronts the point of sale's SAT device, at the SAT address and port of the point of sale, and consulted,
// cancelled and printed there. A caller creates a TSAT for one coupon, runs one operation and frees it.
//
// The client's manager cookie (company CNPJ, group, user, password) comes from the settings "sat/cnpj",
// "sat/grupo", "sat/usuario" and "sat/senha"; the identifiers of the SAT test environment from
// "sat/teste/cnpjSoftwareHouse", "sat/teste/cnpjEmitente" and "sat/teste/ieEmitente".
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

#include "edoc/manager/nfce_tipos.h"
#include "framework/korva_documentos.h"
#include "platform/ui/form.h"

namespace db {
class Database;
class Query;
}  // namespace db
namespace net {
class HttpClient;
}

// The SAT does not know the coupon.
class TRegistroNaoEncontrado : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Holds the client's queries and HTTP client and the two text routines; never shown.
class TF_SAT : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_SAT(QWidget* owner = nullptr);
    ~TF_SAT() override;

    db::Query* Q_PDV_CUPOM = nullptr;      // on conexaoFireDAC
    db::Query* Q_PDV_CUPOM_DBE = nullptr;  // the same on the module's database
    db::Query* Q_PARAMETRO_PDV = nullptr;
    db::Query* Q_TagsSAT = nullptr;
    db::Query* Q_TagsSatItem = nullptr;
    db::Query* Q_TagsRecebCupom = nullptr;
    std::unique_ptr<net::HttpClient> IdHTTP1;

    // Appends the current row of a tag query as NAME=value lines, up to the column FIM.
    void GerarTags(QStringList& arquivo, db::Query& Q_Tags);
    static QString ReplaceCaracteres(const QString& valor);
};

extern TF_SAT* F_SAT;

class TSAT {
  public:
    TSAT(double id_cupom, TTipoConexao tipoConexao);
    explicit TSAT(double sequencialPDV);
    ~TSAT();
    TSAT(const TSAT&) = delete;
    TSAT& operator=(const TSAT&) = delete;

    TRetornoManager enviarCFESat(TNFCe& rCFe, db::Query& q_Parametros);
    TRetornoManager ConsultarCFeSAT();
    TRetornoManager CancelarCFESAT(const QString& Chave_Acesso, const QString& justificativa);
    QString ImprimirCFE(const QString& chaveAcesso);
    // Why the print after an authorised send failed (empty when it printed).
    const QString& falhaImpressao() const { return FFalhaImpressao; }
    static bool mesmoServidor(const QString& a, const QString& b);
    void GerarTX2Sat(TNFCe& rCFe, db::Query& q_Parametros);

    const QString& chave() const { return FChave; }
    const QString& descricao() const { return FDescricao; }
    const QString& numeroCupom() const { return FNumeroCupom; }
    const QString& protocolo() const { return FProtocolo; }
    const QString& delimitador() const { return FDelimitador; }
    const QString& Stat() const { return FStat; }
    const QString& NomeImpressora() const { return FNomeImpressora; }
    const QString& Serie() const { return FSerie; }

  private:
    void carrega(double id_cupom, TTipoConexao tipoConexao);
    void carrega(double sequencialPDV);
    void lePontoDeVenda(db::Query& q);  // port, address, point of sale, printer, series, print mode
    void AtualizarSituacaoCupom(const TRetornoManager& retorno);
    void GravarTX2Cupom(const QString& tx2);
    void VerificarExcecao(const QString& resposta) const;
    QString LerRespostaEnvio(const QString& resposta);
    void LerRespostaConsulta(const QString& resposta);
    QString LerRespostaCancelamento(const QString& resposta);
    QStringList campos(const QString& resposta) const;
    QString base() const;
    net::HttpClient& http();
    db::Database& pontoDeVenda() const;

    QString FPortaSat, FIpSat, FSerie;
    double FSequencialPDV = 0;
    QString FIdCupom, FDelimitador, FDescricao, FChave, FNumeroCupom, FProtocolo, FStat, FNumeroCupomConsulta,
        FNomeImpressora, FFormaImpressao, FDataEmissao, FHoraEmissao;
    QString FFalhaImpressao;
};
