// The header, item and referenced-note queries of the seven kinds over the demo notes.
#include "edoc/records/nfe_consultas.h"

#include <memory>

#include "framework/korva.h"
#include "platform/db/query.h"
#include "tests/edoc/records/records_fixture.h"

using korva::test::RecordsTest;

namespace {

// The tipo goes to the query builders as it stands, nota is the key of that kind's demo note, and
// itens is the number of rows its item query must give. That is not the number of lines: 7101
// gives 2 because its line is sold in two batches.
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
        // The header query is given no parameter; its notes come from id list 1. The list is
        // emptied on every pass, because a key left by the previous kind would stay selected and
        // could upset the count of one below.
        LimpaClausulaIn(1);
        InsereClausulaIn(1, double(caso.nota));
        db::Query cab;
        cab.setSql(nfe::sqlCabecalho(caso.tipo));
        ASSERT_NO_THROW(cab.open());
        // An assertion rather than an expectation, since the field reads that follow need a
        // current row.
        ASSERT_EQ(cab.recordCount(), 1);
        EXPECT_EQ(cab.fieldByName("SEQUENCIAL_NOTA").asInteger(), caso.nota);
        // The id is "NFe" followed by the 44 digits of the access key, 3 + 44 = 47 characters. The
        // key's last digit is its check digit, so cDV has to equal the last character of id.
        EXPECT_EQ(cab.fieldByName("id").asString().size(), 47);
        EXPECT_EQ(cab.fieldByName("cDV").asString(), cab.fieldByName("id").asString().right(1));
        EXPECT_EQ(cab.fieldByName("cMun").asString(), "5002704");
        db::Query itens;
        itens.setSql(nfe::sqlItens(caso.tipo));
        // Unlike the header query, the item query takes its note as a parameter and does not
        // depend on id list 1.
        itens.paramByName("SEQUENCIAL_NOTA").setValue(caso.nota);
        ASSERT_NO_THROW(itens.open());
        EXPECT_EQ(itens.recordCount(), caso.itens);
        const QString ref = nfe::sqlReferenciadas(caso.tipo);
        // A kind without referenced notes returns an empty text, which must not be opened. For the
        // others this checks that the statement runs, not how many rows it finds.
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
    // Each call replaces the content of id list 1 and runs the query afresh, so a caller sees the
    // table changes made since its previous call, and the notes of earlier calls do not pile up.
    // The row count is not checked here: a caller that expects a row asserts it, and one test
    // relies on getting none.
    LimpaClausulaIn(1);
    InsereClausulaIn(1, double(nota));
    auto q = std::make_unique<db::Query>();
    q->setSql(nfe::sqlCabecalho(tipo));
    q->open();
    return q;
}

}  // namespace

TEST_F(RecordsTest, ForeignCustomerAndCategoriesWithoutFiscalValue) {
    // The customer of note 7101 becomes a foreigner. City and state then no longer come from the
    // address: they take the fixed values 9999999, Exterior and EX, while country 249 is written
    // as 2496.
    sql("UPDATE KORVA_FIN.CLIENTE SET TIPO_PESSOA = 'E', CODIGO_PAIS = 249 WHERE CODIGO_CLIENTE = 200");
    auto f = cabecalho("F", 7101);
    ASSERT_EQ(f->recordCount(), 1);
    EXPECT_EQ(f->fieldByName("cMundest").asString(), "9999999");
    EXPECT_EQ(f->fieldByName("UFdest").asString(), "EX");
    EXPECT_EQ(f->fieldByName("xMundest").asString(), "Exterior");
    // A missing value comes out as one space, not as an empty text, and the comparison depends on
    // that.
    EXPECT_EQ(f->fieldByName("CNPJdest").asString(), " ");
    EXPECT_EQ(f->fieldByName("cPaisdest").asString(), "2496");
    EXPECT_EQ(f->fieldByName("xPaisdest").asString(), "ESTADOS UNIDOS");
    EXPECT_TRUE(
        f->fieldByName("infCpl").asString().startsWith("País destino: Estados Unidos. Romaneio: 500. "));

    // SUFRAMA registration: only for a category that validates it and while it is valid on the emission date.
    sql("UPDATE KORVA_FIN.CLIENTE SET SUFRAMA = '200123456', VALIDADE_SUFRAMA = TO_DATE('31/12/2026', "
        "'DD/MM/YYYY')");
    // The registration is already stored and still valid, but the category does not validate it
    // yet, so the remark must stay silent.
    EXPECT_FALSE(cabecalho("F", 7101)->fieldByName("infCpl").asString().contains("SUFRAMA"));
    sql("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1");
    EXPECT_TRUE(cabecalho("F", 7101)->fieldByName("infCpl").asString().contains(
        "Cadastro SUFRAMA nro: 200123456 Validade: 31/12/2026. "));
    // The category flag is still on from the step above, so only the expiry date changes here. An
    // expiry of 01/03/2026 no longer covers the emission date, and the remark disappears again.
    sql("UPDATE KORVA_FIN.CLIENTE SET VALIDADE_SUFRAMA = TO_DATE('01/03/2026', 'DD/MM/YYYY')");
    EXPECT_FALSE(cabecalho("F", 7101)->fieldByName("infCpl").asString().contains("SUFRAMA"));

    // A category whose documents have no fiscal value still yields its header while the
    // environment is homologation. Once the environment is set to 1, production, the same note
    // drops out of the query: one row, then none.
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
    // This field carries the record tag together with the value. X04 goes with a CNPJ of 14
    // digits; without a transporter it becomes X05 followed by a blank, as checked further down.
    EXPECT_EQ(fe->fieldByName("CPF_CNPJ_TRANS").asString(), "X04|22333444000262");
    EXPECT_EQ(fe->fieldByName("placa").asString(), "BOI2020");
    EXPECT_EQ(fe->fieldByName("pesoL").asString(), "9010.000");
    EXPECT_EQ(fe->fieldByName("qVol").asString(), "20.0000");
    EXPECT_EQ(fe->fieldByName("esp").asString(), "BOVINOS");
    // The addressee's document here has 11 digits, a CPF, so the tag is 03. An addressee with a
    // CNPJ gets 02, as the stand-alone note below shows.
    EXPECT_EQ(fe->fieldByName("TAG_E02_03").asString(), "03");
    EXPECT_EQ(fe->fieldByName("CNPJdest").asString(), "12345678909");
    EXPECT_EQ(fe->fieldByName("IEdest").asString(), "283771232");
    EXPECT_EQ(fe->fieldByName("IM").asString(), " ");

    sql("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, TIPO_PESSOA) "
        "VALUES (72, 'Rodoboi', '55.666.777/0001-88', 'J')");
    // Order 900 now has receipts naming two different transporters, so the header names neither:
    // the name turns blank, the document becomes "X05| " and indPag goes from 0 to 2.
    sql("INSERT INTO KORVA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, "
        "CODIGO_TRANSPORTADORA) "
        "VALUES (2, 900, 72)");
    fe = cabecalho("FE", 7202);
    EXPECT_EQ(fe->fieldByName("indPag").asString(), "2");
    EXPECT_EQ(fe->fieldByName("xNome_TRANS").asString(), " ");
    EXPECT_EQ(fe->fieldByName("CPF_CNPJ_TRANS").asString(), "X05| ");

    // A second truck of another state: plate and state still both from the first weighing.
    sql("INSERT INTO KORVA_PEC.PESAGEM_GADO (ID_PESAGEM_GADO, ID_ORDEM_COMPRA_GADO, PLACA_CAMINHAO, UF_PLACA, "
        "PESO_LIQUIDO, PESO_BRUTO) VALUES (2, 900, 'AAA-1111', 'SP', 100, 120)");
    // The new row is chosen to catch values picked column by column: AAA-1111 sorts before BOI2020
    // but SP sorts after MS. Taking the smallest of each would pair the second truck's plate with
    // the first truck's state, and taking the largest would mix them the other way round.
    fe = cabecalho("FE", 7202);
    EXPECT_EQ(fe->fieldByName("placa").asString(), "BOI2020");
    EXPECT_EQ(fe->fieldByName("UF_placa").asString(), "MS");
}

TEST_F(RecordsTest, InvoicedItemsNameTheTaxGuidelineWhenSoldBelowIt) {
    // Runs the item query again on each call, so it sees the prices inserted in between, and reads
    // the remark of the first row.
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
    // The guideline of 28 is below the selling price, so the remark stays blank.
    EXPECT_EQ(itens(), " ");  // sold at 30
    sql("INSERT INTO KORVA_VEN.ITEM_TABELA_PRECO (CODIGO_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES "
        "('P', 10, 31.5)");
    sql("INSERT INTO KORVA_VEN.ITEM_TABELA_PRECO (CODIGO_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES "
        "('X', 10, 99)");
    // Selling at 30 is now below the 31.5 of table P, so the guideline is named, with two
    // decimals. The 99 in table X must not appear, because the configuration names P as the
    // guideline table. Product key 10 is shown by its code, 1001.
    EXPECT_EQ(itens(), "Pauta Fiscal: Prod.: 1001 Valor Pauta: 31.50.");
}

TEST_F(RecordsTest, AgriculturalPropertyIsTheAddresseeOfAnAgriculturalCompany) {
    sql("INSERT INTO KORVA_AGR.PROPRIEDADE_AGRICOLA (ID_PROPRIEDADE_AGRICOLA, DESCRICAO, INSCRICAO_ESTADUAL, "
        "ENDERECO, CEP, "
        "TELEFONE) VALUES (3, 'Fazenda Soja Boa', '28.555.444-1', 'Estrada da Soja km 4', '79800-000', '(67) "
        "3410-2020')");
    // The property alone is not enough for an invoiced note: until the company's line of business
    // is AGRI, the header keeps the customer's own address.
    sql("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_AGRICOLA = 3 WHERE SEQUENCIAL_NOTA_SAIDA = 7101");
    auto f = cabecalho("F", 7101);
    EXPECT_EQ(f->fieldByName("xLgrdest").asString(), "Av. Afonso Pena");  // not an agricultural company
    sql("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI' WHERE CODIGO_EMPRESA = 1");
    f = cabecalho("F", 7101);
    // Name and CNPJ remain those of the customer; state registration, address and telephone come
    // from the property. Punctuation is dropped on the way, so 28.555.444-1 becomes 285554441 and
    // (67) 3410-2020 becomes 6734102020.
    EXPECT_EQ(f->fieldByName("xNomedest").asString(), "Supermercado Pantanal Ltda");
    EXPECT_EQ(f->fieldByName("CNPJdest").asString(), "11222333000181");
    EXPECT_EQ(f->fieldByName("IEdest").asString(), "285554441");
    EXPECT_EQ(f->fieldByName("xLgrdest").asString(), "Estrada da Soja km 4");
    // The property row has neither a house number nor a district, and both fields get a filler
    // text instead of a blank.
    EXPECT_EQ(f->fieldByName("nrodest").asString(), "SN");
    EXPECT_EQ(f->fieldByName("xBairrodest").asString(), "Sem bairro");
    // The property row inserted above names no city, just the postal code 79800-000, so Dourados
    // has to be found through that code.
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
    // The rows are compared as a list, so their order counts as well as their content. The
    // livestock line must be number 1 although it was added after the material line. It has no
    // product code, so its code is "CFOP" plus its CFOP, whereas the material shows its own code,
    // 600.
    for (q.first(); !q.eof(); q.next())
        linhas << q.fieldByName("nItem").asString() + "/" + q.fieldByName("cProd").asString() + "/" +
                      q.fieldByName("CFOP").asString() + "/" + q.fieldByName("xProd").asString();
    EXPECT_EQ(linhas,
              QStringList({"1/CFOP5202/5202/Novilha devolvida", "2/600/5202/Caixa de papelão 20 kg"}));
}

TEST_F(RecordsTest, CattleNoteNamesTheRanchersProducerNotesOnlyWhenALotOfTheOrderWasSettled) {
    // The producer-note part of the cattle note's remark, after each change (cumulative).
    struct Passo {
        // Names the step in the failure trace, since the checks in the loop are the same for every
        // step.
        const char* como;
        QStringList sql;
        const char* parte;  // "" = no producer notes named
    };
    // With two notes of the same rancher the numbers are joined and one date is given, the later
    // one: 4410 of 11/03 and 4411 of 12/03 become "4410 e 4411 de 12/03/2026". Note 9999 belongs
    // to entity 50, so neither its number nor its date of 20/03 may show.
    const Passo passos[] = {
        {"one integral lot linked to the settlement", {}, "NFP n. 4410 de 11/03/2026; "},
        {"that lot was a partial entry",
         {"UPDATE KORVA_PEC.LOTE_ABATE SET INTEGRAL = 0 WHERE ID_LOTE_ABATE = 900"},
         "NFP n. 4410 de 11/03/2026 ENTRADA PARCIAL; "},
        {"a second note of the rancher; one of another rancher is left out",
         {"INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, "
          "ID_PROPRIEDADE_RURAL, ID_ENTIDADE, ID_ESPECIE, NUMERO, DATA_EMISSAO, VALOR_TOTAL) VALUES (2, 900, "
          "1, 51, "
          "1, 4411, TO_DATE('12/03/2026', 'DD/MM/YYYY'), 100)",
          "INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, "
          "ID_PROPRIEDADE_RURAL, ID_ENTIDADE, ID_ESPECIE, NUMERO, DATA_EMISSAO, VALOR_TOTAL) VALUES (3, 900, "
          "1, 50, "
          "1, 9999, TO_DATE('20/03/2026', 'DD/MM/YYYY'), 100)"},
         "NFP n. 4410 e 4411 de 12/03/2026 ENTRADA PARCIAL; "},
        {"two lots linked: no partial entry",
         {"INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, INTEGRAL) VALUES (901, "
          "900, 1)",
          "INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (41, 901)"},
         "NFP n. 4410 e 4411 de 12/03/2026; "},
        {"the note itself in no settlement: the order's lots decide",
         {"DELETE FROM KORVA_PEC.ACERTO_NOTA_FISCAL WHERE SEQUENCIAL_NOTA_ENTRADA = 7202"},
         "NFP n. 4410 e 4411 de 12/03/2026; "},
        {"no lot of the order in a settlement", {"DELETE FROM KORVA_PEC.ACERTO_LOTE"}, ""},
    };
    // The steps must run in this order, because nothing is undone between them. In the fourth
    // step, for example, lot 900 still has INTEGRAL = 0, and the partial-entry words go away
    // because a second lot is linked.
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.como);
        for (const QString& s : p.sql) sql(s);
        auto fe = cabecalho("FE", 7202);
        ASSERT_EQ(fe->recordCount(), 1);
        const QString infCpl = fe->fieldByName("infCpl").asString();
        // The expected part must be followed at once by the slaughter date, so extra words between
        // the two would also fail. When no producer note is expected, the search is for the bare
        // "NFP n.", whatever might follow it.
        if (QString(p.parte).isEmpty())
            EXPECT_FALSE(infCpl.contains("NFP n.")) << infCpl.toStdString();
        else
            EXPECT_TRUE(infCpl.contains(QString(p.parte) + "Abate em 12/03/2026. ")) << infCpl.toStdString();
    }
}

TEST_F(RecordsTest, TaxLineRemarksAreLeftOutForFreightIcmsAndSerosaCategories) {
    struct Caso {
        int calculaIcmsFrete, serosa;
        int linhas;  // "Nat. Op.:" rows of the invoiced note (ICMS, PIS and COFINS lines)
    };
    // Either flag alone is enough to drop the remarks, and both together give the same result as
    // one.
    const Caso casos[] = {{0, 0, 3}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QString("ICMS on freight %1, serosa %2")
                         .arg(caso.calculaIcmsFrete)
                         .arg(caso.serosa)
                         .toStdString());
        // The update has no condition, so it reaches the categories of both notes read below.
        sql(QString("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET CALCULA_ICMS_FRETE = %1, CATEGORIA_SEROSA = %2")
                .arg(caso.calculaIcmsFrete)
                .arg(caso.serosa));
        for (const char* tipo : {"F", "A"}) {
            db::Query q;
            // The remark query is opened directly instead of through the header, because here its
            // rows can still be counted one by one.
            q.setSql(nfe::Q_infCpl);
            q.paramByName("NOTA").setValue(QString(tipo) == "F" ? 7101 : 7102);
            q.paramByName("EMPRESA").setValue(1);
            q.paramByName("TIPO").setValue(QString(tipo));
            q.open();
            int linhas = 0;
            for (q.first(); !q.eof(); q.next())
                if (q.fieldByName("OBSERVACAO").asString().startsWith("Nat. Op.: ")) ++linhas;
            // With both flags off the invoiced note has three such rows and the stand-alone note
            // one. With any flag on, both must have none.
            EXPECT_EQ(linhas, QString(tipo) == "F" ? caso.linhas : (caso.linhas ? 1 : 0)) << tipo;
        }
    }
}

TEST_F(RecordsTest, StandAloneNoteOfAnAgriculturalCompanyGoesToTheAgriculturalProperty) {
    sql("INSERT INTO KORVA_AGR.PROPRIEDADE_AGRICOLA (ID_PROPRIEDADE_AGRICOLA, DESCRICAO, INSCRICAO_ESTADUAL, "
        "ENDERECO, CEP, TELEFONE) VALUES (3, 'Fazenda Soja Boa', '28.555.444-1', 'Estrada da Soja km 4', "
        "'79800-000', '(67) 3410-2020')");
    sql("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_AGRICOLA = 3 WHERE SEQUENCIAL_NOTA_SAIDA = 7102");
    // The note already points to the property, but the company is not agricultural yet, so the
    // customer's address stands.
    EXPECT_EQ(cabecalho("A", 7102)->fieldByName("xLgrdest").asString(), "Av. Afonso Pena");
    sql("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI' WHERE CODIGO_EMPRESA = 1");
    auto a = cabecalho("A", 7102);
    ASSERT_EQ(a->recordCount(), 1);
    EXPECT_EQ(a->fieldByName("xNomedest").asString(), "Supermercado Pantanal Ltda");
    EXPECT_EQ(a->fieldByName("CNPJdest").asString(), "11222333000181");
    EXPECT_EQ(a->fieldByName("TAG_E02_03").asString(), "02");
    EXPECT_EQ(a->fieldByName("IEdest").asString(), "285554441");
    EXPECT_EQ(a->fieldByName("xLgrdest").asString(), "Estrada da Soja km 4");
    EXPECT_EQ(a->fieldByName("nrodest").asString(), "SN");
    EXPECT_EQ(a->fieldByName("xBairrodest").asString(), "Sem bairro");
    EXPECT_EQ(a->fieldByName("xMundest").asString(), "Dourados");
    EXPECT_EQ(a->fieldByName("CEPdest").asString(), "79800000");
    EXPECT_EQ(a->fieldByName("fonedest").asString(), "6734102020");
    EXPECT_EQ(a->fieldByName("cPaisdest").asString(), "1058");

    // The note's livestock property comes first, with its producer registration.
    sql("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 7102");
    // Both properties are set on the note at this point, which is what makes the precedence
    // visible: address, district and registration switch together to the livestock property.
    a = cabecalho("A", 7102);
    EXPECT_EQ(a->fieldByName("xLgrdest").asString(), "Estrada Vicinal 7");
    EXPECT_EQ(a->fieldByName("IEdest").asString(), "283771232");
    EXPECT_EQ(a->fieldByName("xBairrodest").asString(), "Zona Rural");
}

TEST_F(RecordsTest, ReturnToTheSupplierTakesTheAgriculturalPropertysAddressAndComplement) {
    auto de = cabecalho("DE", 7103);
    ASSERT_EQ(de->recordCount(), 1);
    EXPECT_EQ(de->fieldByName("xLgrdest").asString(), "Rua das Indústrias");
    // For this kind a missing district is written as "-", not as "Sem bairro" as in the kinds
    // above.
    EXPECT_EQ(de->fieldByName("xBairrodest").asString(), "-");

    sql("INSERT INTO KORVA_AGR.PROPRIEDADE_AGRICOLA (ID_PROPRIEDADE_AGRICOLA, DESCRICAO, INSCRICAO_ESTADUAL, "
        "ENDERECO, COMPLEMENTO, CEP, TELEFONE) VALUES (3, 'Fazenda Soja Boa', '28.555.444-1', 'Estrada da "
        "Soja km "
        "4', 'Linha Sete', '79800-000', NULL)");
    sql("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_AGRICOLA = 3 WHERE SEQUENCIAL_NOTA_SAIDA = 7103");
    // The company's line of business is left as it was: for a return to the supplier the property
    // replaces the address without the AGRI condition that the invoiced and stand-alone notes
    // have.
    de = cabecalho("DE", 7103);
    EXPECT_EQ(de->fieldByName("xNomedest").asString(), "Embalagens Cerrado Ltda");
    EXPECT_EQ(de->fieldByName("IEdest").asString(), "285554441");
    EXPECT_EQ(de->fieldByName("xLgrdest").asString(), "Estrada da Soja km 4");
    EXPECT_EQ(de->fieldByName("nrodest").asString(), "SN");
    // The property's complement stands in for the district. Once it is cleared, the field falls
    // back to "-".
    EXPECT_EQ(de->fieldByName("xBairrodest").asString(), "Linha Sete");
    EXPECT_EQ(de->fieldByName("CEPdest").asString(), "79800000");
    EXPECT_EQ(de->fieldByName("xMundest").asString(), "Dourados");
    sql("UPDATE KORVA_AGR.PROPRIEDADE_AGRICOLA SET COMPLEMENTO = NULL");
    EXPECT_EQ(cabecalho("DE", 7103)->fieldByName("xBairrodest").asString(), "-");

    // The livestock property comes before it.
    sql("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 7103");
    de = cabecalho("DE", 7103);
    EXPECT_EQ(de->fieldByName("xLgrdest").asString(), "Estrada Vicinal 7");
    EXPECT_EQ(de->fieldByName("xBairrodest").asString(), "Zona Rural");
    EXPECT_EQ(de->fieldByName("IEdest").asString(), "283771232");
}

// A line sold in batches gives a row per batch, each with the batch's share of the line (its units, or its
// weight for a line sold by weight) at the unit price, so the rows add up to the line; the description names
// the line's quantity, and COFINS's quantity base stays the quantity where PIS's is the weight.
TEST_F(RecordsTest, InvoicedLineInBatchesSplitsItsAmountByTheBatchesShare) {
    // The values are texts because the format is part of the check: quantities carry four decimals
    // and amounts two.
    struct Linha {
        const char* qCom;
        const char* vProd;
        const char* qBCProd;
    };
    // One selling mode of the same line: by unit (U) or by weight (P), with the price that goes
    // with it and the two batch rows expected.
    struct CasoLote {
        const char* tipoUnidade;
        double preco;
        Linha lotes[2];
        const char* qBCProdCofins;
    };
    // Line 1 of note 7101: 10 units, 250 kg, in batches of 6 units / 150 kg and 4 units / 100 kg.
    const CasoLote casos[] = {
        {"U", 50, {{"6.0000", "300.00", "10.0000"}, {"4.0000", "200.00", "10.0000"}}, "10.0000"},
        {"P", 30, {{"150.0000", "4500.00", "250.0000"}, {"100.0000", "3000.00", "250.0000"}}, "10.0000"},
    };
    // By unit the line is worth 10 x 50 = 500, split 6 to 4 into 300 and 200. By weight it is 250
    // x 30 = 7500, split 150 to 100 into 4500 and 3000.
    for (const CasoLote& caso : casos) {
        SCOPED_TRACE(caso.tipoUnidade);
        sql(QString("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET TIPO_UNIDADE = '%1', PRECO_UNITARIO = %2 "
                    "WHERE ID_ITEM_SAIDA_PRODUTO = 1")
                .arg(caso.tipoUnidade)
                .arg(caso.preco));
        db::Query q;
        q.setSql(nfe::sqlItens("F"));
        q.paramByName("SEQUENCIAL_NOTA").setValue(7101);
        q.open();
        // The same cursor moves along with the expected batches, so the batch of 6 units must come
        // before the batch of 4. The check for the end stops the test before a missing row is
        // read.
        for (const Linha& lote : caso.lotes) {
            ASSERT_FALSE(q.eof());
            EXPECT_TRUE(q.fieldByName("xProd").asString().endsWith(" (10)")) << q.fieldByName("xProd").asString().toStdString();
            EXPECT_EQ(q.fieldByName("qCom").asString(), lote.qCom);
            EXPECT_EQ(q.fieldByName("qTrib").asString(), lote.qCom);
            EXPECT_EQ(q.fieldByName("vProd").asString(), lote.vProd);
            // The quantity base belongs to the whole line and is repeated on both rows, not shared
            // out: 250 kg for PIS when sold by weight, next to 10 for COFINS.
            EXPECT_EQ(q.fieldByName("qBCProd").asString(), lote.qBCProd);
            EXPECT_EQ(q.fieldByName("qBCProd_COFINS").asString(), caso.qBCProdCofins);
            q.next();
        }
    }
}
