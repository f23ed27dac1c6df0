// KORVA_VEN.PKG_NOTA_SAIDA: the billing of a load's order undone, and the company's billing date.
// - DATA_FATURAMENTO(company): the company's open billing date of KORVA_FIS.CONTROLE_DATA_FATURAMENTO (a
//   row whose situation is neither 'F' nor 'P' nor empty; the latest when several are open), else null.
// - DESFAZER_FATURAMENTO deletes the notes generated for the order on the load (an outgoing note without a
//   load of its own ships with its order's) (the outgoing notes with
//   their items, taxes and lots, and their NF-e with its items and instalments) and returns the order to
//   approved ('A'). A note that is no longer in typing (authorised, in processing, cancelled or denied)
//   stays: the call raises and nothing is deleted.
#include "platform/db/error.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

void desfazer_faturamento(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const QVariant romaneio = c.arg(0);
    const QVariant pedido = c.arg(1);
    const QString notas =
        "SELECT NS.SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA NS "
        " WHERE NVL(NS.SEQUENCIAL_ROMANEIO, :R) = :R AND NS.SEQUENCIAL_PEDIDO = :P";
    const QString nfe = "SELECT NF.ID_NOTA_FISCAL FROM KORVA_NFE.NOTA_FISCAL NF, KORVA_MAT.NOTA_SAIDA NS "
                        " WHERE NVL(NS.SEQUENCIAL_ROMANEIO, :R) = :R AND NS.SEQUENCIAL_PEDIDO = :P "
                        "   AND NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL";
    const QVariant emitida = conn.scalar(
        "SELECT MIN(NF.NUMERO_DOCUMENTO) FROM KORVA_NFE.NOTA_FISCAL NF WHERE NF.ID_NOTA_FISCAL IN (" + nfe +
            ") AND NVL(NF.SITUACAO, 'D') <> 'D'",
        {{"R", romaneio}, {"P", pedido}});
    if (!emitida.isNull())
        throw db::DatabaseError(
            20001, QStringLiteral("ORA-20001: A nota fiscal %1 não está em digitação: o faturamento não pode ser desfeito!")
                       .arg(emitida.toString()));
    for (const char* filho : {"KORVA_NFE.ITEM_NOTA", "KORVA_NFE.DUPLICATA"})
        conn.execute(QString("DELETE FROM %1 WHERE ID_NOTA_FISCAL IN (%2)").arg(filho, nfe),
                     {{"R", romaneio}, {"P", pedido}});
    conn.execute("DELETE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (" + nfe + ")",
                 {{"R", romaneio}, {"P", pedido}});
    conn.execute("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO IN (SELECT I.ID_ITEM_SAIDA_PRODUTO "
                 "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA IN (" + notas + "))",
                 {{"R", romaneio}, {"P", pedido}});
    for (const char* filho : {"KORVA_VEN.ITEM_SAIDA_PRODUTO", "KORVA_FIS.TRIBUTACAO_SAIDA"})
        conn.execute(QString("DELETE FROM %1 WHERE SEQUENCIAL_NOTA_SAIDA IN (%2)").arg(filho, notas),
                     {{"R", romaneio}, {"P", pedido}});
    conn.execute("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE NVL(SEQUENCIAL_ROMANEIO, :R) = :R AND SEQUENCIAL_PEDIDO = :P",
                 {{"R", romaneio}, {"P", pedido}});
    conn.execute("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = :P", {{"P", pedido}});
}

}  // namespace

void registerPkgNotaSaida(db::RoutineRegistry& r) {
    r.add(function("KORVA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", 1, 1,
                   [](RoutineCall& c) -> QVariant {
                       return c.connection().scalar(
                           "SELECT MAX(DATA_FATURAMENTO) FROM KORVA_FIS.CONTROLE_DATA_FATURAMENTO "
                           " WHERE CODIGO_EMPRESA = :E AND NVL(SITUACAO, 'F') NOT IN ('F', 'P')",
                           {{"E", c.arg(0)}});
                   },
                   {"P_CODIGO_EMPRESA"}));
    r.add(procedure("KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO", {"SEQ_ROMANEIO", "SEQUENCIAL_PEDIDO"},
                    desfazer_faturamento));
}

}  // namespace dbroutines
