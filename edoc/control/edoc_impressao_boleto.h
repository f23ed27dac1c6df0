#pragma once
// The invoice bank-slip window. It works as a service object: the e-document consoles and the receivables
// windows create it, fill the id lists of KORVA.CLAUSULA_IN (8 duplicate report, 9 notes, 10 receivables)
// and a few public fields, call GerenciarGeracaoBoleto or GerarBoleto (or one of the print services) and
// release it. Each receivable gets its our number, a slip title filled from the slip query, an optional
// PIX charge, a PDF stored in KORVA_FIN.TITULO_RECEBER_BOLETO and a mail notification; at the end the
// slips of the run are printed or shown merged.
#include <QColor>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "framework/filter.h"
#include "framework/korva_documentos.h"  // ErroCarregandoDll
#include "platform/db/query.h"
#include "platform/slip/cobrebemx.h"
#include "platform/slip/titulo.h"

namespace ui {
class SpeedButton;
}
namespace report {
class Document;
}

enum TOperacaoBoleto { opEnviar, opReenviar, opVisualizar };

// Cleared when the window is created: the missing-address messages go to the console log once per window.
extern bool AvisoNotificacaoExibido;

class TF_eDocImpressaoBoleto : public TFilter {
    Q_OBJECT
  public:
    explicit TF_eDocImpressaoBoleto(QWidget* owner = nullptr);
    ~TF_eDocImpressaoBoleto() override;

    ui::SpeedButton* b_Sair = nullptr;
    ui::SpeedButton* B_ImpressaoLaser = nullptr;

    // Queries of the form.
    db::Query Q_Impressao_Boleto_Laser;
    db::Query Q_Impressao_Boleto_Avulsa_Laser;
    db::Query Q_Parametros;
    db::Query Q_ParametrosFinanceiro;
    db::Query Q_DadosCedente;
    db::Query Q_Observacao_Banco;
    db::Query Q_AgenciaBoleto;
    db::Query Q_ParametrosCobranca;
    db::Query Q_Duplicata;
    db::Query qryDadosEmail;
    db::Query qryEntidade;

    // The slip title every slip of a run is filled into.
    slip::TgbTitulo gbBoleto;

    // Public fields of the slip run.
    QString Calculo_Mora, Calculo_Multa, Metodo_Faturamento, NumeroBoletoTitulo;
    double Seq_Titulo = 0;
    int ObservacaoValorAbatimento = 0, ObservacaoDiasProtesto = 0;
    double Codigo_Banco = 0;
    QVariant Banco_Correspondente, conta_correspondente;
    double banco_NN = 0, sequencial_conta = 0;
    QVariant CaminhoExe;
    std::unique_ptr<slip::ComponenteCobreBemX> CobreBemX;
    int FEnviaBoletoApenasSeNaoExistir = 0;
    QString sql_boleto_laser, sql_boleto_avulso;
    double Empresa = 0;
    int Faturamento = 0;
    int Imprimir = 1;
    int NotaDevolucao = 0;
    double ID_SERASA_PEFIN_ITEM = 0;
    QString V_PostoAgencia, V_DadosAgenciaBoleto, V_ObservacaoBoleto;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    bool VDivergenciaHomologacao = false;

    int EnviaBoletoApenasSeNaoExistir() const { return FEnviaBoletoApenasSeNaoExistir; }
    void SetEnviaBoletoApenasSeNaoExistir(int valor) { FEnviaBoletoApenasSeNaoExistir = valor; }

    // Generation.
    bool GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel,
                                bool SomenteGerado);
    bool GerarBoleto(const QString& Origem, const QString& Operacao, int OpcaoValor, const QDate& DataBase,
                     const QString& Justificativa, bool regerar, bool Enviar, bool SomenteLinhaDigitavel,
                     bool SomenteGerado);
    void b_SairClick();

    // Notification.
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, const QString& Caminho, bool Enviar);
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar);
    QString EmailsFinanceirosEntidade(const QVariant& idEntidade);

    // The COM slip component.
    void ImprimeBoletoCobreBemX();
    void ConfiguraContaCobreBemX();
    void PreencheDocumentoCobreBemX();
    QString HtmlBoletoBanco(double banco);

    // Text helpers and stored slips.
    QString SubstituiNumeroNota(const QString& texto, double titulo);
    QString SubstituiNumeroPedido(const QString& texto, double titulo);
    QString SubstituiCodigoClienteAgente(const QString& texto, double titulo);
    QString SubstituiValorAbatimento(const QString& texto, int modo, int opcaoValor, double valor);
    QString SubstituiValorMulta(const QString& texto, double valor);
    QString SubstituiDiasProtesto(const QString& texto, int modo, double dias);
    QString SubstituiMulta(const QString& texto, double percentual, double valor);
    QString SubstituiMoraDiaria(const QString& texto, double percentual, double valor);
    QString SubstituiDesconto(const QString& texto, double percentual, double valor);
    QString SubstituiDataDesconto(const QString& data, const QString& texto);
    QString SubstituiDataProtesto(const QString& data, const QString& texto);
    // Every placeholder of the observation text, in the order the slips apply them, for the current row.
    QString SubstituiMarcadores(const QString& texto, int modo, int opcaoValor);
    static QString FormataNumeroInscricao(const QString& texto);
    QString GeraNossoNumero();
    bool ExisteBoletoGerado(double SequencialTitulo);
    QString carregarBoleto(double SequencialTitulo);
    QString NomeArquivoBoleto(double SequencialTitulo);

    // Queries and the duplicate report.
    static QString SqlBoletoLaser();
    static QString SqlBoletoAvulso();
    report::Document DocumentoDuplicata();
    void ImprimeDuplicata();

    // Printing and storing.
    void B_ImpressaoLaserClick();
    bool ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar);
    bool ImprimeBoletosGerados(const QStringList& Boletos);
    bool GravarBoletoGerado(const QString& caminho, const QString& origem, const QString& chavePix,
                            const QString& idTx, const QString& location, const QString& idLocation,
                            const QString& copiaCola, const QStringList& instrucoes,
                            const QString& localPagamento, const QStringList& linhas,
                            const QString& linhaDigitavel, const QString& justificativa, double valor,
                            double titulo);

    // Filling the title from the current slip row.
    bool PrepararLinhaBoleto();
    void PreencherTituloBoleto(int OpcaoValor = 0, bool geracao = false);

    // The failure rule: an exception with the message for the receivables window, else an error dialog
    // and the silent abort.
    [[noreturn]] void Falha(const QString& mensagem);

    // First row of a run: the receivable's bank and account must exist.
    void VerificaContaPrimeiraLinha();
    // The financial and sales parameters and the beneficiary's data, once per run, from the first row.
    void AbreParametrosDaExecucao();

  private:
    void FormCreate();
    bool GerarBoletoLinha(const QString& Origem, int OpcaoValor, const QString& Justificativa,
                          bool enviaEfetivo, bool& imprimirFinal, bool& resultado, QString& caminho);
    QStringList LinhasInstrucao(const QString& observacao) const;
    QString observacaoAtual_;
};
