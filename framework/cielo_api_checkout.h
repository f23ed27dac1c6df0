#pragma once
// Card payment of a sales order through the checkout service: the payment link, the payments made
// through it, and the capture or cancellation of the card transaction. Each operation keeps the
// order's link and card situation up to date and writes the step into the order's card-transaction
// history (KORVA_VEN.HISTORICO_TRANSACAO_CARTAO).
#include <QDateTime>
#include <QString>

#include "framework/ardeno_checkout_api_conn.h"

class TCieloCheckout {
public:
    // database: the module's "Data_Base" (the default one when null).
    explicit TCieloCheckout(db::Database* database = nullptr);

    // Each takes the order id and the service's last reply (in and out) and returns "OK" or an error
    // text; none raises an ordinary error.
    QString CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString AtualizarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno);
    QString CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno);
    QString CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno);

    // The text of the first member of that name (depth-first, first element of arrays), "" when none.
    static QString getCamposJsonString(const QString& AJson, const QString& ANome);
    static int RetornaCodigoStatus(const QString& AStatus);
    static bool ObtemValorJson(const net::Json& AObjeto, const QString& ANome, QString& AValor);

    void AtualizaPercentualPreAutorizacao(const QString& AIdPedido, TArdenoCheckoutConn& AConexao);
    bool AutorizacaoVigente(const QString& AIdPedido, TArdenoCheckoutConn& AConexao);
    // Makes sure the API row holds a valid bearer token; raises "Falha ao gerar novo token.".
    void VerificaToken(const QString& AIdPedido, const QString& AIdAPI, TArdenoCheckoutConn& AConexao);

    // Validity of an authorisation after its base moment.
    static constexpr int kHorasVigencia = 360;

private:
    enum class Op { Criar, Atualizar, ConsultarLink, Excluir, PagamentoIDLink, PagamentoOrderNumber, Capturar, Cancelar };
    struct Pedido;
    QString executa(Op op, const QString& AIdPedido, QString& AJsonRetorno);
    void GeraToken(const QString& AIdPedido, const QString& AIdAPI, TArdenoCheckoutConn& AConexao);
    void GravaLinkPagamento(const QString& ALetra, const QString& AIdPedido, const QString& AJsonRetorno,
                            TArdenoCheckoutConn& AConexao);
    void GravaPagamentoIDLink(const QString& AIdPedido, const QString& AJsonRetorno, TArdenoCheckoutConn& AConexao);
    void GravaPagamentoOrderNumber(const QString& AIdPedido, const QString& AJsonRetorno,
                                   TArdenoCheckoutConn& AConexao);
    void GravaTransacao(const QString& ALetra, const QString& AIdPedido, const QString& AJsonRetorno,
                        const QString& AValor, TArdenoCheckoutConn& AConexao);

    db::Database& database_;
};
