// The Supplier Pay requests of a sales note: what the platform's package refuses and what it records.
#include <gtest/gtest.h>

#include "platform/db/error.h"
#include "tests/edoc/manager/supplier_pay_fixture.h"

namespace {

using supplier_test::SupplierPayTest;

TEST_F(SupplierPayTest, ThePackageRecordsEachRequestAndRefusesWhatThePlatformCannotTake) {
    struct Caso {
        const char* passo;
        const char* preparo;   // SQL run before the call (empty: none)
        const char* operacao;  // package routine
        const char* erro;      // expected application error text, empty when accepted
    } casos[] = {
        {"pre-authorisation of a typed note", "", "revalidarpreautorizacao", ""},
        {"billing of a note not yet authorised", "", "enviarfaturamento", "não está autorizada"},
        {"slips before billing", "", "solicitarboletos", "não foi enviado ao Supplier Pay"},
        {"billing of an FS-DA note in processing",
         "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P', FORMA_EMISSAO = 5 WHERE ID_NOTA_FISCAL = 101",
         "enviarfaturamento", ""},
        {"slips after billing", "", "solicitarboletos", ""},
        {"cancellation", "", "cancelarfaturamento", ""},
        {"a second cancellation", "", "cancelarfaturamento", "já foi cancelado no Supplier Pay"},
        {"a customer the platform does not analyse",
         "UPDATE KORVA_FIN.CLIENTE SET FORMA_ANALISE_CREDITO = 1 WHERE CODIGO_CLIENTE = 9001",
         "revalidarpreautorizacao", "não é analisado pelo Supplier Pay"},
        {"an order without a transaction",
         "UPDATE KORVA_FIN.CLIENTE SET FORMA_ANALISE_CREDITO = 2 WHERE CODIGO_CLIENTE = 9001; "
         "UPDATE KORVA_VEN.PEDIDO SET SUPPLIER_CODIGO_TRANSACAO = NULL WHERE SEQUENCIAL_PEDIDO = 7101",
         "revalidarpreautorizacao", "não possui transação no Supplier Pay"},
    };
    QStringList esperadas;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.passo);
        for (const QString& s : QString(c.preparo).split("; ", Qt::SkipEmptyParts)) sql(s);
        QString erro;
        try {
            sql(QString("BEGIN korva_ven.pkg_supplier_pay.%1(p_id_nota_fiscal => 101); END;").arg(c.operacao));
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        if (*c.erro) {
            EXPECT_TRUE(erro.startsWith("ORA-205")) << qPrintable(erro);
            EXPECT_TRUE(erro.contains(c.erro)) << qPrintable(erro);
        } else {
            EXPECT_TRUE(erro.isEmpty()) << qPrintable(erro);
            esperadas << c.operacao;
        }
        if (QString(c.operacao) == "solicitarboletos" && !*c.erro)
            EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SUPPLIER_CODIGO_AUTORIZACAO = 'SP-TX-1'")
                          .toInt(),
                      2);
    }
    EXPECT_EQ(solicitacoes(), (QStringList{"101 REVALIDAR_PRE_AUTORIZACAO SP-TX-1", "101 ENVIAR_FATURAMENTO SP-TX-1",
                                           "101 SOLICITAR_BOLETOS SP-TX-1", "101 CANCELAR_FATURAMENTO SP-TX-1"}));
    EXPECT_FALSE(valor("SELECT SUPPLIER_PAY_DATA_CANCELADA FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").isNull());
    // A receivable the platform had already authorised keeps its code.
    EXPECT_EQ(valor("SELECT SUPPLIER_CODIGO_AUTORIZACAO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 71013")
                  .toString(),
              "SP-ANTIGO");
}

}  // namespace
