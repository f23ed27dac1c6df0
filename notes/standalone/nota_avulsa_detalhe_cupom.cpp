// The referenced fiscal coupon of a stand-alone note: the coupons of the header's PDV from the coupon date,
// and the stand-alone notes issued in their place, searched or found by the typed number.
#include "framework/pesquisa_global2.h"
#include "notes/standalone/nota_avulsa.h"
#include "notes/standalone/nota_avulsa_detalhe.h"
#include "notes/standalone/nota_avulsa_detalhe_item_exportacao.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

// The connection is fetched from the default database at each call, so nothing here holds on to
// one.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }

}  // namespace

// Builds the one query behind both the search window and the typed number. A value of 0 in :NUMERO
// or :ID switches that filter off, while :PDV and :DATA have to be filled, since a null in either
// matches no row. Both callers rely on the column order: ID_NOTA_FISCAL is last, sixth counting
// from one and index 5 counting from zero.
QString TF_Nota_Avulsa_Detalhe::sqlCupons() const {
    // The two halves can't return the same note row: the first needs N.ID_CUPOM to match a coupon,
    // the second needs it to be null, so UNION ALL creates no duplicates. NVL on the model code
    // keeps coupons that have no model, because a null compared with '55' would drop them. The
    // value comes out as text, 1234.5 as 1234 and two decimals, and the rows are sorted by number.
    return "SELECT ESPECIE \"Espécie\", NUMERO \"Num. Cupom\", SERIE \"Série\", DATA_EMISSAO \"Data Emissão\", VALOR \"Valor\",\n"
           "       ID_NOTA_FISCAL \"Id Nota\"\n"
           "  FROM (SELECT N.ESPECIE, NVL(C.NUMERO_DOCUMENTO, C.NUMERO_CUPOM) NUMERO,\n"
           "               SUBSTR(TO_CHAR(NVL(C.SERIE_NFE, C.SERIE)), 1, 3) SERIE, C.DATA_EMISSAO,\n"
           "               TO_CHAR(C.VALOR_LIQUIDO, 'FM999999999D00') VALOR, N.ID_NOTA_FISCAL\n"
           "          FROM KORVA_PDV.CUPOM C\n"
           "          JOIN KORVA_MAT.NOTA_SAIDA N ON N.ID_CUPOM = C.ID_CUPOM\n"
           "          LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD\n"
           "         WHERE C.SITUACAO = 'A' AND NVL(M.CODIGO, ' ') <> '55' AND C.SEQUENCIAL_PDV = :PDV\n"
           "           AND TRUNC(C.DATA_EMISSAO) >= :DATA\n"
           "           AND (:NUMERO = 0 OR NVL(C.NUMERO_DOCUMENTO, C.NUMERO_CUPOM) = :NUMERO)\n"
           "           AND (:ID = 0 OR N.ID_NOTA_FISCAL = :ID)\n"
           "        UNION ALL\n"
           "        SELECT N.ESPECIE, N.NOTA_SAIDA, SUBSTR(N.SERIE, 1, 3), N.DATA_EMISSAO,\n"
           "               TO_CHAR(N.VALOR_TOTAL, 'FM999999999D00'), N.ID_NOTA_FISCAL\n"
           "          FROM KORVA_MAT.NOTA_SAIDA N\n"
           "          JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD\n"
           "         WHERE N.ID_CUPOM IS NULL AND N.SITUACAO = 'I' AND M.CODIGO = '2D' AND N.SEQUENCIAL_PONTO_VENDA = :PDV\n"
           "           AND TRUNC(N.DATA_EMISSAO) >= :DATA AND (:NUMERO = 0 OR N.NOTA_SAIDA = :NUMERO)\n"
           "           AND (:ID = 0 OR N.ID_NOTA_FISCAL = :ID))\n"
           " ORDER BY 2";
}

// Copies the identity of the chosen note into the reference fields of the current note. The record
// must already be in edit mode: b_cupomClick switches it on and DBEditCupomExit returns early
// without it.
void TF_Nota_Avulsa_Detalhe::referenciaCupom(const QVariant& idNota) {
    const db::ResultSet rs = conexao().select(
        "SELECT ESPECIE, SERIE, NOTA_SAIDA, ID_NOTA_FISCAL, DATA_EMISSAO FROM KORVA_MAT.NOTA_SAIDA\n"
        " WHERE ID_NOTA_FISCAL = :I ORDER BY SEQUENCIAL_NOTA_SAIDA",
        {{"I", idNota}});
    // An unknown id leaves the earlier reference as it was.
    if (rs.rows.isEmpty()) return;
    const QVector<QVariant>& r = rs.rows[0];
    db::Query& n = nota();
    n.fieldByName("ESPECIE_REFERENCIADA").setValue(r.value(0));
    // Going through a number strips leading zeros, so series "001" is stored as "1"; a series that
    // is not a number becomes "0".
    n.fieldByName("SERIE_REFERENCIADA").setValue(QString::number(r.value(1).toString().toLongLong()));
    n.fieldByName("NUMERO_NOTA_REFERENCIADA").setValue(r.value(2));
    n.fieldByName("ID_NOTA_FISCAL_REFERENCIA").setValue(r.value(3));
    n.fieldByName("DATA_EMISSAO_REFERENCIADA").setValue(r.value(4));
}

void TF_Nota_Avulsa_Detalhe::b_cupomClick() {
    DBEditCupom->setFocus();
    db::Query& n = nota();
    // The number is cleared before the checks and the search, so giving up on either leaves it
    // blank on a note being edited.
    if (emEdicao()) n.fieldByName("NUMERO_CUPOM_FISCAL").clear();
    const QString pdv = n.fieldByName("CODIGO_PDV").asString().trimmed();
    if (pdv.isEmpty() || pdv == "0") {
        ui::showMessage("Informe o PDV para realizar a pesquisa dos cupons!", ui::MessageKind::Information, caption());
        throw ui::Abort();
    }
    if (n.fieldByName("DATA_EMISSAO_CUPOM_FISCAL").isNull()) {
        ui::showMessage("Informe a data de emissão realizar a pesquisa dos cupons!", ui::MessageKind::Information, caption());
        throw ui::Abort();
    }
    // Both 0 values lift the number and id filters, which lists the PDV's coupons from the given
    // date onwards. The 6 picks the id column as the result.
    const QVariant id = PesquisaGlobal2Parametros(this, sqlCupons(), 6,
                                                  {{"PDV", n.fieldByName("SEQUENCIAL_PDV").value()},
                                                   {"DATA", n.fieldByName("DATA_EMISSAO_CUPOM_FISCAL").value()},
                                                   {"NUMERO", 0},
                                                   {"ID", 0}},
                                                  3, 2, true);
    if (id.isNull() || !id.isValid()) return;
    // Edit mode starts only after a choice, so a cancelled search on a note that was just being
    // viewed leaves it unchanged.
    if (!emEdicao()) n.edit();
    referenciaCupom(id);
    const QVariant numero = conexao().scalar(
        "SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = :I ORDER BY SEQUENCIAL_NOTA_SAIDA", {{"I", id}});
    n.fieldByName("NUMERO_CUPOM_FISCAL").setValue(numero);
}

// Checks a typed number on leaving the box: no match clears it, one match fills the reference, and
// several hand over to the search button. A blank or "0" means no coupon and is accepted without a
// lookup.
void TF_Nota_Avulsa_Detalhe::DBEditCupomExit() {
    if (!emEdicao()) return;
    db::Query& n = nota();
    const QString numero = n.fieldByName("NUMERO_CUPOM_FISCAL").asString().trimmed();
    if (numero.isEmpty() || numero == "0") return;
    const QString pdv = n.fieldByName("CODIGO_PDV").asString().trimmed();
    if (pdv.isEmpty() || pdv == "0") {
        ui::showMessage("Informe o PDV para realizar a pesquisa do cupom!", ui::MessageKind::Information, caption());
        throw ui::Abort();
    }
    if (n.fieldByName("DATA_EMISSAO_CUPOM_FISCAL").isNull()) {
        ui::showMessage("Informe a data de emissão realizar a pesquisa do cupom!", ui::MessageKind::Information, caption());
        throw ui::Abort();
    }
    // A missing reference must become 0, since a null :ID would make both sides of the filter's OR
    // fail and return nothing. A reference already held narrows the search to that note, so a
    // coupon just picked among several with the same number does not raise the question again.
    const QVariant id = n.fieldByName("ID_NOTA_FISCAL_REFERENCIA").isNull() ? QVariant(0)
                                                                            : n.fieldByName("ID_NOTA_FISCAL_REFERENCIA").value();
    const db::ResultSet rs = conexao().select(sqlCupons(), {{"PDV", n.fieldByName("SEQUENCIAL_PDV").value()},
                                                            {"DATA", n.fieldByName("DATA_EMISSAO_CUPOM_FISCAL").value()},
                                                            {"NUMERO", numero.toDouble()},
                                                            {"ID", id}});
    if (rs.rows.isEmpty()) {
        ui::showMessage("Não foi encontrado o Cupom Fiscal informado, clique no botão para realizar a pesquisa!",
                        ui::MessageKind::Information);
        n.fieldByName("NUMERO_CUPOM_FISCAL").clear();
        DBEditCupom->setFocus();
        return;
    }
    if (rs.rows.size() == 1) {
        // Index 5 is the note id, the same column the search window returns as 6.
        referenciaCupom(rs.rows[0].value(5));
        return;
    }
    ui::showMessage(QString("Foram encontrados %1 Cupons Fiscais com o número informado!").arg(rs.rows.size()),
                    ui::MessageKind::Information);
    // The ambiguous number is removed before the search opens, so it can't stay in the field
    // without a reference chosen for it.
    n.fieldByName("NUMERO_CUPOM_FISCAL").clear();
    b_cupom->click();
}
