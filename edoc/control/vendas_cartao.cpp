#include "edoc/control/vendas_cartao.h"

#include "framework/cielo_api_checkout.h"
#include "framework/korva_forms.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/query.h"

namespace edoc {

namespace {

// `Q_VendasCartao`: the selected notes of a situation whose order is charged by a card species of the
// checkout.
const char* const kVendasCartao =
    "SELECT DISTINCT N.ID_NOTA_FISCAL, NVL(N.ESPECIE, 'NFE') || ' ' || N.NUMERO_DOCUMENTO DOCUMENTO,\n"
    "       N.NUMERO_DOCUMENTO, P.SEQUENCIAL_PEDIDO, E.TIPO_INTEGRACAO_API,\n"
    "       TO_NUMBER(NVL(TRIM(N.VALOR_NOTA), '0')) VALOR_TOTAL\n"
    "  FROM KORVA_NFE.NOTA_FISCAL N\n"
    "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    "  JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "  JOIN KORVA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
    " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)\n"
    "   AND N.SITUACAO = :SITUACAO AND E.TIPO = 'CT' AND NVL(E.TIPO_INTEGRACAO_API, 0) = 1\n"
    " ORDER BY N.NUMERO_DOCUMENTO, N.ID_NOTA_FISCAL";

QString textoStatusCartao(int status) {
    switch (status) {
        case 1: return "Pendente";
        case 2: return "Pago";
        case 3: return "Negado";
        case 4: return "Expirado";
        case 5: return "Cancelado";
        case 6: return "Não Finalizado";
        case 7: return "Autorizado";
        default: return "Chargeback";
    }
}

void abrirVendasCartao(db::Query& q, const QString& situacao) {
    q.setSql(kVendasCartao);
    q.paramByName("SITUACAO").setAsString(situacao);
    q.open();
}

// Why the order's pre-authorisation does not cover the note; empty when it does.
QString recusaPreAutorizacao(const QString& pedido, const QVariant& sequencial, double valorNota) {
    db::Query h;
    h.setSql("SELECT VIGENCIA_AUTORIZACAO, STATUS, VALOR FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO\n"
             " WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND OPERACAO = 'F'\n"
             " ORDER BY ID_HISTORICO_TRANSACAO_CARTAO DESC");
    h.paramByName("PEDIDO").setValue(sequencial);
    h.open();
    // Without a history row the status reads 0.
    if (!h.eof() && !h.fieldByName("VIGENCIA_AUTORIZACAO").isNull() &&
        db::serverNow() > h.fieldByName("VIGENCIA_AUTORIZACAO").asDateTime())
        return "A Pré Autorização do Cartão de Crédito do Pedido " + pedido + " expirou!";
    if (const int status = h.eof() ? 0 : int(h.fieldByName("STATUS").asInteger()); status != 2 && status != 7)
        return "A Pré Autorização do Cartão de Crédito do Pedido " + pedido + " está com status (" +
               textoStatusCartao(status) + ")";
    if (valorNota > h.fieldByName("VALOR").asFloat())
        return "O Valor da Nota Fiscal (" + db::formatFloat("#,##0.00", valorNota) +
               ") ultrapassa o valor Pré Autorizado no Cartão de Crédito (" +
               db::formatFloat("#,##0.00", h.fieldByName("VALOR").asFloat()) + ")";
    return {};
}

}  // namespace

QList<double> consultarPreAutorizacaoCartao(const QString& situacao, const PassosCartao& passos) {
    QList<double> recusadas;
    db::Query q;
    abrirVendasCartao(q, situacao);
    if (q.isEmpty()) return recusadas;
    TCieloCheckout cielo;
    for (; !q.eof(); q.next()) {
        const double id = q.fieldByName("ID_NOTA_FISCAL").asFloat();
        const QString pedido = q.fieldByName("SEQUENCIAL_PEDIDO").asString();
        QString recusa;
        try {
            passos.log("Integração Vendas Cartão - Consultando Pagamento ..." + q.fieldByName("DOCUMENTO").asString(),
                       Qt::black);
            QString json;
            const QString r = cielo.ConsultarPagamentoCheckoutOrderNumber(pedido, json);
            if (r != "OK") throw std::runtime_error(r.toStdString());
            recusa = recusaPreAutorizacao(pedido, q.fieldByName("SEQUENCIAL_PEDIDO").value(),
                                          q.fieldByName("VALOR_TOTAL").asFloat());
        } catch (const std::exception& e) {
            recusa = MensagemErroPacote(QString::fromUtf8(e.what()));
        }
        if (recusa.isEmpty()) continue;
        passos.setarEmProcessamento(id);
        passos.log(recusa, Qt::red);
        recusadas << id;
    }
    return recusadas;
}

void capturarTransacaoCartao(const PassosCartao& passos) {
    db::Query q;
    abrirVendasCartao(q, "A");
    if (q.isEmpty()) return;
    TCieloCheckout cielo;
    for (; !q.eof(); q.next()) {
        QString r;
        try {
            passos.log("Integração Vendas Cartão - Atualizando valor da transação ..." +
                           q.fieldByName("DOCUMENTO").asString(),
                       Qt::black);
            QString json;
            r = cielo.CapturarTransacao(q.fieldByName("SEQUENCIAL_PEDIDO").asString(), json);
            if (r != "OK") r = MensagemErroPacote(r);
        } catch (const std::exception& e) {
            r = MensagemErroPacote(QString::fromUtf8(e.what()));
        }
        if (r == "OK") {
            passos.log("Integração Vendas Cartão - Transação OK", Qt::darkGreen);
            continue;
        }
        passos.setarEmProcessamento(q.fieldByName("ID_NOTA_FISCAL").asFloat());
        passos.log(r, Qt::red);
    }
}

}  // namespace edoc
