// KORVA_FIS.PKG_MDE.FN_SITUACAO_CHAVE(company, kind, key): what the document manager knows of a received
// document's key, as one text: the document's XML kept by the manager (KORVA_FIS.MDE_XMLNFE) says whether it
// is authorised or cancelled; a key it does not hold "não foi encontrada" (the words joined by no-break
// spaces, as the manager writes them).
#include "platform/dbroutines/routines.h"

namespace dbroutines {

void registerPkgMde(db::RoutineRegistry& r) {
    r.add(onlyReads(function(
        "KORVA_FIS.PKG_MDE.FN_SITUACAO_CHAVE", 3, 3,
        [](RoutineCall& c) -> QVariant {
            const db::ResultSet rs = c.connection().select(
                "SELECT ARQUIVO_XML FROM KORVA_FIS.MDE_XMLNFE WHERE CHAVE = :K", {{"K", c.text(2).trimmed()}});
            if (rs.rows.isEmpty())
                return QStringLiteral("Chave de acesso %1 não\u00A0foi\u00A0encontrada").arg(c.text(2).trimmed());
            const QByteArray xml = rs.rows[0][0].toByteArray();
            const bool cancelada = xml.contains("<cSitNFe>3</cSitNFe>") || xml.contains("<tpEvento>110111</tpEvento>") ||
                                   xml.contains("<cStat>101</cStat>");
            return cancelada ? QStringLiteral("NF-e CANCELADA") : QStringLiteral("NF-e AUTORIZADA");
        },
        {"PN_COD_EMPRESA", "PV_TIPO_CONSULTA", "PV_CHAVE"})));
}

}  // namespace dbroutines
