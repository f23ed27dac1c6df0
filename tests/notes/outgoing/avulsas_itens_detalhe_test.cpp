// The stand-alone item editor on the item tax panel: its own column names, the refusal of an empty or
// unregistered ICMS situation, and the base and reduction exits that ask the detail for no ICMS calculation.
#include <gtest/gtest.h>

#include "notes/outgoing/notas_fiscais_avulsas_itens_detalhe.h"
#include "notes/outgoing/painel_tributos_item.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "tests/notes/outgoing/detalhe_itens_saida_duble.h"

namespace avulsas_test {

using saida_test::ItensSaida;

TEST_F(ItensSaida, AStandAloneItemRefusesAnEmptyOrUnknownIcmsSituationAndComputesOnItsOwnColumns) {
    novoItem();
    db::Query q;
    db::UpdateSql nada;
    q.setSql(
        "SELECT I.*, CAST(NULL AS VARCHAR2(100)) DESCRICAO_NATUREZA_OPERACAO, CAST(NULL AS VARCHAR2(1)) "
        "OPERACAO,\n"
        "       CAST(NULL AS VARCHAR2(2)) TIPO_NATUREZA, CAST(NULL AS VARCHAR2(200)) "
        "DESCRICAO_SITUACAO_TRIBUTARIA,\n"
        "       CAST(NULL AS NUMBER) CODIGO_TIPO_TRIBUTACAO_ICMS, CAST(NULL AS VARCHAR2(200)) "
        "DESCRICAO_SITUACAO_PIS,\n"
        "       CAST(NULL AS VARCHAR2(2)) UF_CLIENTE, CAST(NULL AS NUMBER) ID_CIDADE,\n"
        "       CAST(NULL AS VARCHAR2(10)) ID_CNAE, CAST(NULL AS NUMBER) ID_ENTIDADE\n"
        "  FROM KORVA_MAT.ITEM_NOTA_SERVICO I WHERE 1 = 0");
    q.cachedUpdates = true;
    q.updateObject = &nada;
    q.open();
    db::DataSource ds(&q);
    q.append();
    q.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(7001);
    q.fieldByName("TIPO").setValue("S");
    q.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setValue("000");
    q.post();
    q.edit();
    TF_NotasFiscaisAvulsasItensDetalhe e(nullptr, &ds, detalhe);
    e.FormShow();
    for (const char* cst : {"", "999"}) {
        e.Painel->situacaoIcmsEnter();
        q.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setValue(cst);
        prompts->answer(ui::mrOk, QString::fromUtf8("É necessário informar a situação tributária do ICMS!"));
        EXPECT_THROW(e.Painel->situacaoIcmsExit(), ui::Abort) << cst;
        q.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setValue("000");
    }
    q.fieldByName("BASE_CALCULO_ICMS").setValue(1000);
    q.fieldByName("ALIQUOTA_ICMS_NFE").setValue(12);
    q.fieldByName("ICMS_DIFERIDO").setValue(0);
    e.Painel->DBEdit19->onExit(e.Painel->DBEdit19);
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_ICMS_NFE").asFloat(), 120);
    q.fieldByName("REDUCAO_BASE_ICMS").setValue(10);
    e.reducaoExit();
    EXPECT_EQ(detalhe.calculos, 0) << "the reduction of a stand-alone item asks for no ICMS calculation";
    EXPECT_DOUBLE_EQ(e.old_reducao_base_icms, 10);

    // ICMS ST on the reduced ST base, less the item's ICMS: (2000 - 10 %) x 18 % - 120.
    q.fieldByName("VALOR_ICMS_NFE").setValue(120);
    q.fieldByName("BASE_CALCULO_ICMS_ST").setValue(2000);
    q.fieldByName("REDUCAO_BASE_ICMS_ST").setValue(10);
    q.fieldByName("ALIQUOTA_ICMS_ST").setValue(18);
    e.Painel->DBEdit41->onExit(e.Painel->DBEdit41);
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_ICMS_ST").asFloat(), 1800 * 0.18 - 120);
}

}  // namespace avulsas_test
