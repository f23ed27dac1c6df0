/*
 * Resolves the selected note ids to the distinct loads behind them and hands those loads to the
 * printing callback, together with the id of the company's configured document. The ids reach the
 * load query through the KORVA.CLAUSULA_IN table under key 1.
 */
#include "edoc/manager/termo_compromisso.h"

#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

void btnTermoCompromissoClick(int codigoEmpresa, const QList<double>& notas,
                              const TImprimeDocumentoSemTela& imprime) {
    db::Database& banco = *db::defaultDatabase();
    const QVariant documento = banco.connection().scalar(
        "SELECT ID_DOCUMENTO_TERMO_COMPROMISSO FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA",
        {{"EMPRESA", codigoEmpresa}});
    if (documento.isNull()) {
        ui::showMessage(
            "É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros "
            "Comerciais aba Faturamento. Verifique!",
            ui::MessageKind::Warning);
        ui::silentAbort();
    }
    // Key 1 is emptied first: ids left there by an earlier use would bring their own loads into
    // this print.
    LimpaClausulaIn(1);
    for (double id : notas) InsereClausulaIn(1, id);
    db::Query q(&banco);
    q.setSql(
        "SELECT DISTINCT NS.SEQUENCIAL_ROMANEIO FROM KORVA_MAT.NOTA_SAIDA NS\n"
        " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)\n"
        "   AND NS.SEQUENCIAL_ROMANEIO IS NOT NULL ORDER BY 1");
    q.open();
    QStringList romaneios;
    for (q.first(); !q.eof(); q.next()) romaneios << q.field(0).asString();
    if (romaneios.isEmpty() || !imprime) return;
    // Notes on loads 7, 9 and 7 arrive here as "7\r\n9".
    imprime(documento.toInt(), {{"SEQUENCIAL_ROMANEIO", romaneios.join("\r\n")}});
}
