// The header, item and referenced-note queries of the seven kinds over the demo notes.
#include "edoc/records/nfe_consultas.h"

#include <memory>

#include "framework/korva.h"
#include "platform/db/query.h"
#include "tests/edoc/records/records_fixture.h"

using korva::test::RecordsTest;

namespace {

struct Caso {
    const char* tipo;
    int nota;
    int itens;
};

}  // namespace

TEST_F(RecordsTest, EachKindsQueriesReturnItsDemoNote) {
    const Caso casos[] = {{"F", 7101, 2},  {"A", 7102, 1},  {"DE", 7103, 1}, {"DS", 7201, 1},
                          {"FE", 7202, 3}, {"ES", 7204, 1}, {"EC", 7203, 1}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        LimpaClausulaIn(1);
        InsereClausulaIn(1, double(caso.nota));
        db::Query cab;
        cab.setSql(nfe::sqlCabecalho(caso.tipo));
        ASSERT_NO_THROW(cab.open());
        ASSERT_EQ(cab.recordCount(), 1);
        EXPECT_EQ(cab.fieldByName("SEQUENCIAL_NOTA").asInteger(), caso.nota);
        EXPECT_EQ(cab.fieldByName("id").asString().size(), 47);
        EXPECT_EQ(cab.fieldByName("cDV").asString(), cab.fieldByName("id").asString().right(1));
        EXPECT_EQ(cab.fieldByName("cMun").asString(), "5002704");
        db::Query itens;
        itens.setSql(nfe::sqlItens(caso.tipo));
        itens.paramByName("SEQUENCIAL_NOTA").setValue(caso.nota);
        ASSERT_NO_THROW(itens.open());
        EXPECT_EQ(itens.recordCount(), caso.itens);
        const QString ref = nfe::sqlReferenciadas(caso.tipo);
        if (!ref.isEmpty()) {
            db::Query r;
            r.setSql(ref);
            r.paramByName("SEQUENCIAL_NOTA").setValue(caso.nota);
            EXPECT_NO_THROW(r.open());
        }
    }
}

namespace {

// The header row of one note of a kind.
std::unique_ptr<db::Query> cabecalho(const QString& tipo, int nota) {
    LimpaClausulaIn(1);
    InsereClausulaIn(1, double(nota));
    auto q = std::make_unique<db::Query>();
    q->setSql(nfe::sqlCabecalho(tipo));
    q->open();
    return q;
}

}  // namespace

TEST_F(RecordsTest, ForeignCustomerAndCategoriesWithoutFiscalValue) {
    sql("UPDATE KORVA_FIN.CLIENTE SET TIPO_PESSOA = 'E', CODIGO_PAIS = 249 WHERE CODIGO_CLIENTE = 200");
    auto f = cabecalho("F", 7101);
    ASSERT_EQ(f->recordCount(), 1);
    EXPECT_EQ(f->fieldByName("cMundest").asString(), "9999999");
    EXPECT_EQ(f->fieldByName("UFdest").asString(), "EX");
    EXPECT_EQ(f->fieldByName("xMundest").asString(), "Exterior");
    EXPECT_EQ(f->fieldByName("CNPJdest").asString(), " ");
    EXPECT_EQ(f->fieldByName("cPaisdest").asString(), "2496");
    EXPECT_EQ(f->fieldByName("xPaisdest").asString(), "ESTADOS UNIDOS");
    EXPECT_TRUE(
        f->fieldByName("infCpl").asString().startsWith("País destino: Estados Unidos. Romaneio: 500. "));

    // SUFRAMA registration: only for a category that validates it and while it is valid on the emission date.
    sql("UPDATE KORVA_FIN.CLIENTE SET SUFRAMA = '200123456', VALIDADE_SUFRAMA = TO_DATE('31/12/2026', "
        "'DD/MM/YYYY')");
    EXPECT_FALSE(cabecalho("F", 7101)->fieldByName("infCpl").asString().contains("SUFRAMA"));
    sql("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1");
    EXPECT_TRUE(cabecalho("F", 7101)->fieldByName("infCpl").asString().contains(
        "Cadastro SUFRAMA nro: 200123456 Validade: 31/12/2026. "));
    sql("UPDATE KORVA_FIN.CLIENTE SET VALIDADE_SUFRAMA = TO_DATE('01/03/2026', 'DD/MM/YYYY')");
    EXPECT_FALSE(cabecalho("F", 7101)->fieldByName("infCpl").asString().contains("SUFRAMA"));

    sql("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET GERA_DOC_SEM_VALIDADE_FISCAL = 1");
    EXPECT_EQ(cabecalho("F", 7101)->recordCount(), 1);  // homologation
    sql("UPDATE KORVA_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1");
    EXPECT_EQ(cabecalho("F", 7101)->recordCount(), 0);
}

TEST_F(RecordsTest, CattleNoteTakesTheReceiptsTransporterOnlyWhenTheyAgree) {
    auto fe = cabecalho("FE", 7202);
    ASSERT_EQ(fe->recordCount(), 1);
    EXPECT_EQ(fe->fieldByName("indPag").asString(), "0");
    EXPECT_EQ(fe->fieldByName("xNome_TRANS").asString(), "Transportes Boi Ligeiro Ltda");
    EXPECT_EQ(fe->fieldByName("CPF_CNPJ_TRANS").asString(), "X04|22333444000105");
    EXPECT_EQ(fe->fieldByName("placa").asString(), "BOI2020");
    EXPECT_EQ(fe->fieldByName("pesoL").asString(), "9010.000");
    EXPECT_EQ(fe->fieldByName("qVol").asString(), "20.0000");
    EXPECT_EQ(fe->fieldByName("esp").asString(), "BOVINOS");
    EXPECT_EQ(fe->fieldByName("TAG_E02_03").asString(), "03");
    EXPECT_EQ(fe->fieldByName("CNPJdest").asString(), "12345678909");
    EXPECT_EQ(fe->fieldByName("IEdest").asString(), "283771234");
    EXPECT_EQ(fe->fieldByName("IM").asString(), " ");

    sql("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, TIPO_PESSOA) "
        "VALUES (72, 'Rodoboi', '55.666.777/0001-88', 'J')");
    sql("INSERT INTO KORVA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, "
        "CODIGO_TRANSPORTADORA) "
        "VALUES (2, 900, 72)");
    fe = cabecalho("FE", 7202);
    EXPECT_EQ(fe->fieldByName("indPag").asString(), "2");
    EXPECT_EQ(fe->fieldByName("xNome_TRANS").asString(), " ");
    EXPECT_EQ(fe->fieldByName("CPF_CNPJ_TRANS").asString(), "X05| ");
}

TEST_F(RecordsTest, InvoicedItemsNameTheTaxGuidelineWhenSoldBelowIt) {
    auto itens = [this] {
        db::Query q;
        q.setSql(nfe::sqlItens("F"));
        q.paramByName("SEQUENCIAL_NOTA").setValue(7101);
        q.open();
        return q.fieldByName("infAdProd").asString();
    };
    EXPECT_EQ(itens(), " ");
    sql("UPDATE KORVA.CONFIG_KORVA SET TABELA_PAUTA = 'P'");
    sql("INSERT INTO KORVA_VEN.ITEM_TABELA_PRECO (CODIGO_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES "
        "('P', 10, 28)");
    EXPECT_EQ(itens(), " ");  // sold at 30
    sql("INSERT INTO KORVA_VEN.ITEM_TABELA_PRECO (CODIGO_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES "
        "('P', 10, 31.5)");
    sql("INSERT INTO KORVA_VEN.ITEM_TABELA_PRECO (CODIGO_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES "
        "('X', 10, 99)");
    EXPECT_EQ(itens(), "Pauta Fiscal: Prod.: 1001 Valor Pauta: 31.50.");
}

TEST_F(RecordsTest, AgriculturalPropertyIsTheAddresseeOfAnAgriculturalCompany) {
    sql("INSERT INTO KORVA_AGR.PROPRIEDADE_AGRICOLA (ID_PROPRIEDADE_AGRICOLA, DESCRICAO, INSCRICAO_ESTADUAL, "
        "ENDERECO, CEP, "
        "TELEFONE) VALUES (3, 'Fazenda Soja Boa', '28.555.444-1', 'Estrada da Soja km 4', '79800-000', '(67) "
        "3410-2020')");
    sql("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_AGRICOLA = 3 WHERE SEQUENCIAL_NOTA_SAIDA = 7101");
    auto f = cabecalho("F", 7101);
    EXPECT_EQ(f->fieldByName("xLgrdest").asString(), "Av. Afonso Pena");  // not an agricultural company
    sql("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI' WHERE CODIGO_EMPRESA = 1");
    f = cabecalho("F", 7101);
    EXPECT_EQ(f->fieldByName("xNomedest").asString(), "Supermercado Pantanal Ltda");
    EXPECT_EQ(f->fieldByName("CNPJdest").asString(), "11222333000181");
    EXPECT_EQ(f->fieldByName("IEdest").asString(), "285554441");
    EXPECT_EQ(f->fieldByName("xLgrdest").asString(), "Estrada da Soja km 4");
    EXPECT_EQ(f->fieldByName("nrodest").asString(), "SN");
    EXPECT_EQ(f->fieldByName("xBairrodest").asString(), "Sem bairro");
    EXPECT_EQ(f->fieldByName("xMundest").asString(), "Dourados");
    EXPECT_EQ(f->fieldByName("fonedest").asString(), "6734102020");
}

TEST_F(RecordsTest, ReturnToTheSupplierNumbersLivestockLinesBeforeMaterials) {
    sql("INSERT INTO KORVA_PEC.ITEM_DEVOLUCAO_GADO (SEQUENCIAL_ITEM, SEQUENCIAL_NOTA_SAIDA, DESCRICAO, "
        "QUANTIDADE, "
        "VALOR_UNITARIO, VALOR_TOTAL, CST_ICMS, CST_PIS, CST_COFINS) VALUES (1, 7103, 'Novilha devolvida', "
        "2, 1800, 3600, "
        "'041', '07', '07')");
    db::Query q;
    q.setSql(nfe::sqlItens("DE"));
    q.paramByName("SEQUENCIAL_NOTA").setValue(7103);
    q.open();
    QStringList linhas;
    for (q.first(); !q.eof(); q.next())
        linhas << q.fieldByName("nItem").asString() + "/" + q.fieldByName("cProd").asString() + "/" +
                      q.fieldByName("CFOP").asString() + "/" + q.fieldByName("xProd").asString();
    EXPECT_EQ(linhas,
              QStringList({"1/CFOP5202/5202/Novilha devolvida", "2/600/5202/Caixa de papelão 20 kg"}));
}
