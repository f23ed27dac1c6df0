// The database routines the NF-e texts and the SAT coupon call.
#include "platform/fiscal/access_key.h"
#include "tests/edoc/records/records_fixture.h"

using korva::test::RecordsTest;

TEST_F(RecordsTest, AccessKeyOfANoteCarriesItsFieldsAndCheckDigit) {
    const QString saida = valor("SELECT KORVA_MAT.CHAVE_ACESSO_NFE(7101, 'S') FROM DUAL").toString();
    fiscal::AccessKeyFields campos;
    campos.cUF = 50;
    campos.emission = QDate(2026, 3, 15);
    campos.cnpj = "12345678000195";
    campos.series = 1;
    campos.number = 501;
    campos.cNF = "00007101";
    EXPECT_EQ(saida, fiscal::buildAccessKey(campos));
    const QString entrada = valor("SELECT KORVA_MAT.CHAVE_ACESSO_NFE(7202, 'EG') FROM DUAL").toString();
    EXPECT_TRUE(fiscal::isValidAccessKey(entrada)) << entrada.toStdString();
    EXPECT_EQ(entrada.mid(25, 9), "000000505");
    EXPECT_TRUE(valor("SELECT KORVA_MAT.CHAVE_ACESSO_NFE(4242, 'S') FROM DUAL").isNull());
}

TEST_F(RecordsTest, RoutinesOfTheNoteTextsTableOfCases) {
    sql("INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('15/03/2026', "
        "'DD/MM/YYYY'), 5.1)");
    const struct {
        const char* expressao;
        const char* esperado;  // nullptr: no value
    } casos[] = {
        {"KORVA.CODIGO_UF_IBGE('MS')", "50"},
        {"KORVA.CODIGO_UF_IBGE('sp')", "35"},
        {"KORVA.CODIGO_UF_IBGE('EX')", nullptr},
        {"KORVA.COMPLETAR_IE('283.999.888', 'MS', 'J')", "283999888"},
        {"KORVA.COMPLETAR_IE('Isento', 'MS', 'J')", "ISENTO"},
        {"KORVA.COMPLETAR_IE(NULL, 'MS', 'J')", nullptr},
        {"KORVA.FORMATA_CNPJ('12345678000195')", "12.345.678/0001-95"},
        {"KORVA.FORMATA_CNPJ('123.456.789-09')", "123.456.789-09"},
        {"KORVA.FORMATA_CNPJ('12345678909')", "123.456.789-09"},
        {"KORVA.FORMATA_CNPJ('EX-1')", "EX-1"},
        {"KORVA_VEN.CONCATENA_CFOP_SAIDA(7101)", "Venda de produção do estabelecimento"},
        {"KORVA_MAT.CONCATENA_CFOP_ENTRADA(7202)", "Compra de gado"},
        {"KORVA_VEN.CODIGO_NATUREZA(7103)", "5202"},
        {"KORVA_MAT.F_NATUREZA_OPERACAO(7202)", "1401"},
        {"KORVA_FIS.BASE_ICMS(7101)", "7500"},
        {"KORVA_FIS.VALOR_ICMS(7101)", "1275"},
        {"KORVA_FIS.VALOR_ICMS_SUBSTITUICAO(7101)", nullptr},
        {"KORVA_MAT.F_VALOR_ICMS(7204)", "108"},
        {"KORVA_FIN.VALOR_INDICE(2, TO_DATE('15/03/2026', 'DD/MM/YYYY'))", "5.1"},
        {"KORVA_FIN.VALOR_INDICE(2, TO_DATE('16/03/2026', 'DD/MM/YYYY'))", nullptr},
        {"KORVA_PDV.FORMAT_VALOR_NFCE(2.675, 2)", "2.68"},
        {"KORVA_PDV.FORMAT_VALOR_NFCE(1.5, 4)", "1.5000"},
        {"KORVA_PDV.FORMAT_VALOR_NFCE(NULL, 2)", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.expressao);
        const QVariant v = valor(QString("SELECT %1 FROM DUAL").arg(c.expressao));
        if (!c.esperado)
            EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
        else
            EXPECT_EQ(v.toString().toStdString(), std::string(c.esperado));
    }
}
