#pragma once
// The slip title: every property the slip window fills for one receivable, the bar code and typeable line
// it yields, and its outputs (a PDF in the private temporary folder, the printer, the preview). Money is
// `Currency`: a 64-bit count of ten-thousandths, as the window fills it (value × 10000, rounded).
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/report/document.h"

namespace slip {

using Currency = qint64;
Currency paraCurrency(double valor);  // × 10000, nearest integer
double deCurrency(Currency valor);

enum TTipoOcorrencia { toRemessaRegistrar };
enum TAceiteDocumento { adNao, adSim };
enum TSimNao { aNao, aSim };
enum TFichaRegistro { tNao, tSim };
enum TEspecieDocumento { edRecibo, edDuplicataMercantil, edDuplicataMercantialIndicacao, edFatura };
enum TEmissaoBoleto { ebClienteEmite, ebBancoEmite };
enum TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };

struct TEndereco {
    QString Rua, Numero, Complemento, Bairro, Cidade, Estado, CEP;
};

struct TBanco {
    QString Codigo;
};

struct TContaBancaria {
    TBanco Banco;
    QString CodigoAgencia, DigitoAgencia, NumeroConta, DigitoConta, TipoConta, BancoCorrespondente, UsoBanco,
        CIP, BoletoResponsabilidade, CodigoAgenciaCorrespondente, DigitoAgenciaCorrespondente,
        NumeroContaCorrespondente, DigitoContaCorrespondente, PostoAgencia;
    int ImprimirDigitoBoleto = 0;
    int NossoNumeroRegraPadrao = 0;
};

struct TPessoa {
    QString Nome;
    TTipoInscricao TipoInscricao = tiPessoaFisica;
    QString NumeroCPFCGC;
    TEndereco Endereco;
};

struct TCedente : TPessoa {
    QString CodigoCedente, DigitoCodigoCedente, IdentificacaoEmpresa, CodigoEmpresaBanco, CodigoConvenio,
        EnderecoCedente, RazaoSocial, TipoContrato, NumeroContrato, DigitoContrato;
    int LinhaDigitavelRecibPagador = 0;
    bool Cedente7posicoes = false;
    TContaBancaria ContaBancaria;
};

struct TEmissaoQrCode {
    int Gerar = 0;
    QString ChavePIX, RecebedorNome, RecebedorCEP, RecebedorCidade, RecebedorUF;
    int Ambiente = 1;
    int TimeOut = 90000;
    QString CodigoBanco, ClientID, ClientSecret, ArqChavePrivada, ArqCertificado;
    QString CompradorDocumento, CompradorNome;
    QDate Vencimento;
    int DiasPagarAposVenc = 0;
    Currency ValorOriginal = 0, ValorAbatimento = 0;
    int MultaModaliade = 0, JurosModaliade = 0, DescontoModaliade = 0;
    double MultaValorPerc = 0, JurosValorPerc = 0, DescontoValorPerc = 0;
    bool AlterarValor = false;
    qint64 TempoExpiracao = 0;  // seconds
    QString TXID, idLocation, Location;
};

struct TQRCodePix {
    QString QrCode, idLocation, Location, IdTX;
};

struct TCodigoBarra {
    QString Codigo;          // 44 digits
    QString LinhaDigitavel;  // as printed, with dots and blanks
};

class TgbTitulo {
  public:
    TgbTitulo();

    // Back to the initial values every slip starts from.
    void reiniciar();

    TTipoOcorrencia TipoOcorrencia;
    QString LocalPagamento;
    TAceiteDocumento AceiteDocumento;
    TSimNao ImprimeComprovanteEntrega;
    TFichaRegistro ImprimeFichaRegistro;
    TEspecieDocumento EspecieDocumento;
    TEmissaoBoleto EmissaoBoleto;
    int TipoIdentificadorBoleto;
    int CobrancaRegistrada;
    int GeraObsevacaoPadraoVariaveis;
    int TipoImpressaoBoleto;  // the print kind of the charging parameters

    TCedente Cedente;
    TPessoa Sacado;
    TPessoa SacadoAvalista;
    TEmissaoQrCode EmissaoQrCode;

    QDate DataVencimento, DataDocumento, DataDesconto, DataAbatimento;
    QDateTime DataProcessamento;
    QString DataJuliana, Parcela, NumeroDocumento, NossoNumero, Carteira;
    Currency ValorDocumento, ValorDesconto, ValorAbatimento, ValorMoraJuros, DescontoAbatimento;
    QStringList Instrucoes;

    // The QR code printed on the slip (filled by GerarLocationPix or by the caller).
    TQRCodePix QRCodePix;

    // Bar code and typeable line by the bank's layout; throws std::runtime_error for a bank without one.
    TCodigoBarra CodigoBarra() const;
    QString NossoNumeroImpresso() const;

    // The slip page: payer's receipt and compensation form. `instrucoes` receives the instruction lines as
    // printed.
    report::Document Documento(QStringList* instrucoes = nullptr) const;
    // "X": writes the slip as a PDF in the private temporary folder and returns its path, filling
    // `mensagemInstrucao` with the instruction lines as printed. Any other operation prints ("I", through
    // ImprimeBoletos) or shows ("V") it and returns "".
    QString GerarPDF(const QString& operacao, const QString& origemGeracao, QStringList& mensagemInstrucao);
    void Imprimir();
    void Visualizar();
    // Registers the PIX charge with the bank's instant-payment service (see pix.h); blank fields mean
    // failure.
    TQRCodePix GerarLocationPix();
};

// Prints slips laid out together (one page each) where the print dialog says: a printer, its copies and
// pages, or a PDF file. One dialog for the whole document; cancelled, or an empty document, prints nothing.
void ImprimeBoletos(report::Document boletos);

// The process's private temporary folder for slips and PIX files (created 0700 on first use).
QString pastaTemporariaBoletos();

}  // namespace slip
