// KORVA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN: the temporary receivable a credit-bureau notice's slip is
// printed on: a copy of the notice's first document title (its parties, species, bank and account) for the
// notice's slip value, due on its base date; its key goes to the item's SEQUENCIAL_TITULO_GERADO and is
// returned. The caller deletes it after printing.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

QVariant gera_boleto_pefin(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const QVariant item = c.arg(0);
    const QVariant documento = conn.scalar(
        "SELECT MIN(SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO WHERE ID_SERASA_PEFIN_ITEM = :I",
        {{"I", item}});
    if (documento.isNull()) throw std::runtime_error("Item do Serasa/PEFIN sem título de origem.");
    const QVariant novo = conn.scalar("SELECT KORVA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL");
    conn.execute(
        "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,\n"
        "       CODIGO_CLIENTE, CODIGO_REPRESENTANTE, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR,\n"
        "       CODIGO_INDICE, CODIGO_BANCO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_ESPECIE_TITULO,\n"
        "       CODIGO_EMPENHO, ORIGEM)\n"
        "SELECT :NOVO, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, 'PEFIN' || :I, T.CODIGO_CLIENTE, T.CODIGO_REPRESENTANTE,\n"
        "       TRUNC(SYSDATE), NVL(I.DATA_BASE, TRUNC(SYSDATE)), NVL(I.DATA_BASE, TRUNC(SYSDATE)), NVL(I.VALOR_BOLETO, 0),\n"
        "       T.CODIGO_INDICE, T.CODIGO_BANCO, T.ID_ESPECIE_COBRANCA, T.SEQUENCIAL_CONTA_CORRENTE,\n"
        "       T.SEQUENCIAL_ESPECIE_TITULO, T.CODIGO_EMPENHO, 'D'\n"
        "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.SERASA_PEFIN_ITEM I\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :D AND I.ID_SERASA_PEFIN_ITEM = :I",
        {{"NOVO", novo}, {"I", item}, {"D", documento}});
    conn.execute("UPDATE KORVA_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = :NOVO WHERE ID_SERASA_PEFIN_ITEM = :I",
                 {{"NOVO", novo}, {"I", item}});
    return novo;
}

}  // namespace

void registerPkgSerasaPefinItem(db::RoutineRegistry& r) {
    r.add(function("KORVA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN", 1, 1, gera_boleto_pefin, {"P_ID_SERASA_PEFIN_ITEM"}));
}

}  // namespace dbroutines
