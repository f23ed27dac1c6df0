// KORVA_VEN.PKG_PEDIDO: what the card checkout asks of sales orders. No rule is given for these routines
// beyond what their callers rely on, so each does the least that keeps that true:
// - ATUALIZA_PERC_PRE_AUTORIZACAO copies the surcharge of the order's charging species onto the order;
// - BUSCA_VALOR_PRE_AUTORIZACAO is the order's item value raised by that surcharge (null without items);
// - INSERIR_NOTIFICACAO_LINK_PGTO queues the order's payment link for sending to the customer.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

QVariant busca_valor_pre_autorizacao(RoutineCall& c) {
    const QVariant total = c.connection().scalar(
        "SELECT ROUND(SUM(NVL(I.VALOR_UNITARIO, 0) * NVL(NULLIF(I.QUANTIDADE_PESO, 0), NVL(I.QUANTIDADE, 0)))"
        "       * (1 + NVL(MAX(P.PERC_PRE_AUTORIZACAO), 0) / 100.0), 2) "
        "FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I "
        "WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
        {{"PEDIDO", c.arg(0)}});
    return total;
}

void atualiza_perc_pre_autorizacao(RoutineCall& c) {
    c.connection().execute(
        "UPDATE KORVA_VEN.PEDIDO SET PERC_PRE_AUTORIZACAO = "
        "  (SELECT E.PREC_ACRESC_PRE_AUTORIZADO FROM KORVA_FIN.ESPECIE_COBRANCA E, KORVA_VEN.PEDIDO P "
        "    WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA) "
        "WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
        {{"PEDIDO", c.arg(0)}});
}

void inserir_notificacao_link_pgto(RoutineCall& c) {
    c.connection().execute(
        "INSERT INTO KORVA_VEN.NOTIFICACAO_LINK_PGTO (SEQUENCIAL_PEDIDO, URL_LINK, DATA, ENVIADO) "
        "SELECT SEQUENCIAL_PEDIDO, URL_LINK, SYSDATE, 'N' FROM KORVA_VEN.PEDIDO "
        "WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND URL_LINK IS NOT NULL",
        {{"PEDIDO", c.arg(0)}});
}

}  // namespace

void registerPkgPedido(db::RoutineRegistry& r) {
    r.add(function("KORVA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO", 1, 1, busca_valor_pre_autorizacao,
                   {"P_SEQUENCIAL_PEDIDO"}));
    r.add(procedure("KORVA_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO", {"P_SEQUENCIAL_PEDIDO"},
                    atualiza_perc_pre_autorizacao));
    r.add(procedure("KORVA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO", {"P_SEQUENCIAL_PEDIDO"},
                    inserir_notificacao_link_pgto));
}

}  // namespace dbroutines
