#pragma once
// The e-document control unit: the console factory that the company's emission mode chooses, the two
// console interfaces, the records a console hands back, the company's e-document settings, and (in the
// units beside it) the configuration of the fiscal-document components, the readers of the tax
// authority's answers and the export of note documents.
#include <QString>
#include <QStringList>

#include "edoc/manager/nfce_tipos.h"  // the coupon record and TTipoEnvioNFCe
#include "framework/korva_documentos.h"

namespace db {
class Query;
}

// --- Records a console hands back --------------------------------------------------------------------

struct TNFe {
    qint32 id_nota = 0;
    QStringList NFe;  // TX2 text, one line per entry
    QString chave_acesso;
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
};

struct TCTe {
    qint32 id_cte = 0;
    QStringList CTe;
    QString chave_acesso;
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
};

struct TMDFe {
    qint32 id_mdfe = 0;
    QStringList MDFe;
    QString chave_acesso;
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
    QString retorno_completo;
};


// --- Interfaces -----------------------------------------------------------------------------------------

// An e-document console. The consoles are windows owned by the application object: dropping the interface
// never frees one (the component console frees itself when closed, the manager console only hides).
class IImplementsEdoc {
public:
    virtual ~IImplementsEdoc() = default;
    virtual void parametroControleDataFaturamento(int pParametroDataFaturamento, const QString& pDataFaturamento,
                                                  int pCodigoEmpresa) = 0;
    virtual void gerenciarRomaneio() = 0;
    virtual void gerenciarCTe() = 0;
    virtual void gerenciarMDFe() = 0;
    virtual void gerenciarViagem() = 0;
    // The argument is the key under which the caller listed the service notes in KORVA.CLAUSULA_IN.
    virtual void gerenciarNFSe(int id_nota_fiscal) = 0;
    virtual void gerenciarOrdemCompra(int id_ordem_compra) = 0;
    virtual TNFe gerenciarNFe(int id_nota_fiscal) = 0;
    virtual void fncSetIdentificador(const QString& pIdentificador) = 0;
    virtual void fncSetEmitenteCTe(double pEmitente) = 0;
    virtual db::Query* selecionarNFe() = 0;
    virtual db::Query* selecionarCTe() = 0;
};

// A correction-letter window.
class IImplementsCCe {
public:
    virtual ~IImplementsCCe() = default;
    virtual void gerenciarCCE(int id_nota_fiscal, qint16& qtdeCCe) = 0;
    virtual void enviarCCE(QObject* Sender) = 0;
    virtual void enviarCCE(double idCTeCCe, QString& vMensagem, bool& vErro) = 0;
    virtual void EnviarXMLCCeDestinatario(bool reenviandoEmail) = 0;
    virtual void SetParametroMensageiro(const QString& vparam) = 0;
};

// --- Company e-document settings ------------------------------------------------------------------------

// The values kept of the company loaded last (every factory call and component creation reloads them).
struct TParametrosEdoc {
    QString MENSAGEIRO;  // "M": through the document manager; anything else: through the components
    QString CNPJ;        // digits only
    QString UF;
    QString CaminhoCertificado;
    QString SenhaCertificado;
    QString arquivo_logo;
};
const TParametrosEdoc& ParametrosEdoc();
void LimparParametrosEdoc();  // module unload

void carregarParametrosEdoc(double empresa);
QString buscarMensageiro(int empresa);
QString buscarFusoHorario(const QString& uf);

// The factory: a new console for the company's emission mode, owned by the application object and held in
// F_eDoc or F_eDoc_Nativo. `transportadora` 0 configures the CT-e and MDF-e components with the company's
// certificate, otherwise with that carrier's.
void criarTelaEdoc(int transportadora, IImplementsEdoc*& console, double empresa);

// RFC 3986 percent-encoding of the UTF-8 bytes of every character outside the unreserved set.
QString codificarURL(const QString& texto);

// The system's temporary folder; empty when the system gives none.
QString diretorioTemporario();

// The certificate warning of the consoles for the days left before it expires: the days left within the
// company's warning days, due today, expired; empty beyond the warning days.
QString textoVencimentoCertificado(int dias, int diasAviso);
