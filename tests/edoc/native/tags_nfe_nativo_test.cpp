// The component console's own NF-e lines on the shared writer: the livestock transit guide, an exported
// item's drawback, and the monophasic IBS/CBS of an item; each note's XML signed and checked against the
// published schema.
#include "edoc/native/tags_nfe_nativo.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

#include "edoc/manager/gerador_nfe.h"
#include "platform/fiscal/schema_validator.h"
#include "platform/fiscal/signer.h"
#include "platform/fiscal/tx2_converter.h"
#include "tests/edoc/manager/manager_fixture.h"
#include "tests/fakes/test_pki.h"

namespace {

const QString kSchemas = QStringLiteral(KORVA_FISCAL_SCHEMAS);

class TextoNFeNativo : public manager_test::ManagerTest {
  protected:
    QStringList gerar(double id) {
        edoc::manager::ContextoNFe contexto;
        contexto.ambiente = "Homologacao";
        edoc::native::prepararContextoNFe(contexto);
        edoc::manager::GeradorNFe gerador(contexto);
        edoc::manager::DocumentoNFe nfe;
        nfe.id_nota = id;
        gerador.gerarTX2NFe(nfe);
        return nfe.NFe;
    }

    // The note as the console sends it: converted, signed, and valid against the schema.
    QString xmlValido(double id) {
        // The e-mail lines before SALVAR are the console's, not the NF-e's: it leaves them out of what it
        // converts.
        QStringList texto = gerar(id);
        const qsizetype email = texto.indexOf(QRegularExpression("^EmailDestinatario=.*"));
        if (email > 0) texto.remove(email, texto.size() - 1 - email);
        const QList<fiscal::NFeXml> notas = fiscal::convertTx2(texto.join("\r\n"), kSchemas);
        EXPECT_EQ(notas.size(), 1);
        if (notas.isEmpty()) return {};
        static const fiscal::Signer signer(QString::fromStdString(fakes::testPki().clientPfx),
                                           QString::fromStdString(fakes::testPki().pfxPassword));
        const QByteArray assinada = signer.sign(notas[0].xml, "infNFe");
        EXPECT_NO_THROW(fiscal::validateXml(assinada, kSchemas + "/nfe-v4_0/nfe_v4.00.xsd")) << assinada.toStdString();
        return QString::fromUtf8(notas[0].xml);
    }

    // The guide's lines of a note, names in upper case (the database returns unquoted aliases so).
    QString guia(double id) {
        QStringList linhas;
        edoc::native::adicionarGTA(linhas, id);
        return linhas.join("|").toUpper();
    }

    void sql(const QString& texto) { db.host().execute(texto); }
};

// Note 101 as the incoming note of the demo settlement 40 (order 900, receipt 1, slaughter lot 900).
void notaDoAcerto(korva::test::TempDatabase& db, int tipoDocumento = 0, const char* campoAcerto = nullptr) {
    db.host().execute(QString("UPDATE KORVA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = %1, ORIGEM = 'FE', SEQUENCIAL_NOTA = 7202 "
                              "WHERE ID_NOTA_FISCAL = 101")
                          .arg(tipoDocumento));
    if (campoAcerto) {
        // Not the settlement note itself: a note the settlement points to by the given column.
        db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SEQUENCIAL_NOTA = 7777 WHERE ID_NOTA_FISCAL = 101");
        db.host().execute(QString("UPDATE KORVA_PEC.ACERTO SET %1 = 7777 WHERE ID_ACERTO = 40").arg(campoAcerto));
    }
}

TEST_F(TextoNFeNativo, GuiaDeTransitoDoAcertoOuDaPropriaNota) {
    const QString doRecebimento = "TPGUIA_ZF05=1|UFGUIA_ZF06=MS|SERIEGUIA_ZF07=A|NGUIA_ZF08=123456";
    const QString doLote = "TPGUIA_ZF05=1|UFGUIA_ZF06=MS|SERIEGUIA_ZF07=L|NGUIA_ZF08=654321";
    const QString daNota = "TPGUIA_ZF05=1|UFGUIA_ZF06=GO|NGUIA_ZF08=778899";
    const struct {
        const char* caso;
        std::function<void(korva::test::TempDatabase&)> prepara;
        QString esperado;
    } casos[] = {
        {"nota do acerto: guia do recebimento da ordem", [](auto& d) { notaDoAcerto(d); }, doRecebimento},
        {"guias por lote de abate",
         [](auto& d) {
             notaDoAcerto(d);
             d.host().execute("UPDATE KORVA_PEC.PARAMETROS SET CADASTRAR_GTA_LOTE_ABATE = 1 WHERE CODIGO_EMPRESA = 1");
         },
         doLote},
        {"guia do recebimento sem número",
         [](auto& d) {
             notaDoAcerto(d);
             d.host().execute("UPDATE KORVA_PEC.GTA SET NUMERO_GTA = ' - ' WHERE ID_GTA = 9001");
         },
         ""},
        {"nota complementar do acerto", [](auto& d) { notaDoAcerto(d, 0, "SEQUENCIAL_NOTA_COMPLEMENTO"); }, doRecebimento},
        {"nota de devolução (saída) do acerto", [](auto& d) { notaDoAcerto(d, 1, "SEQ_NOTA_SAIDA_DEVOLUCAO"); },
         doRecebimento},
        {"saída com o número do acerto mas sem vínculo de devolução", [](auto& d) { notaDoAcerto(d, 1); }, ""},
        {"empresa que não envia a guia",
         [](auto& d) {
             notaDoAcerto(d);
             d.host().execute("UPDATE KORVA_PEC.PARAMETROS SET ENVIA_GTA_XML = 0 WHERE CODIGO_EMPRESA = 1");
         },
         ""},
        {"espécie do acerto que não é animal vivo",
         [](auto& d) {
             notaDoAcerto(d);
             d.host().execute("UPDATE KORVA_FIS.CLASSIFICACAO_FISCAL SET ANIMAL_VIVO = 0");
         },
         ""},
        {"guia da própria nota com item de animal vivo",
         [](auto& d) {
             d.host().execute("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 101, GTA_UF = 'go', GTA_NUMERO = 778899 "
                              "WHERE SEQUENCIAL_NOTA_SAIDA = 7102");
             d.host().execute("UPDATE KORVA_NFE.ITEM_NOTA SET NCM = '01022990' WHERE ID_ITEM_NOTA = 1012");
         },
         daNota},
        {"guia da própria nota sem item de animal vivo",
         [](auto& d) {
             d.host().execute("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 101, GTA_UF = 'GO', GTA_NUMERO = 778899 "
                              "WHERE SEQUENCIAL_NOTA_SAIDA = 7102");
         },
         ""},
        {"guia da própria nota sem UF",
         [](auto& d) {
             d.host().execute("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 101, GTA_NUMERO = 778899 "
                              "WHERE SEQUENCIAL_NOTA_SAIDA = 7102");
             d.host().execute("UPDATE KORVA_NFE.ITEM_NOTA SET NCM = '01022990' WHERE ID_ITEM_NOTA = 1012");
         },
         ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case from the fixture's note and the demo's settings.
        sql("UPDATE KORVA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 1, ORIGEM = 'F', SEQUENCIAL_NOTA = NULL "
            "WHERE ID_NOTA_FISCAL = 101");
        sql("UPDATE KORVA_NFE.ITEM_NOTA SET NCM = '16010000' WHERE ID_ITEM_NOTA = 1012");
        sql("UPDATE KORVA_PEC.ACERTO SET SEQUENCIAL_NOTA_COMPLEMENTO = NULL, SEQ_NOTA_SAIDA_DEVOLUCAO = NULL "
            "WHERE ID_ACERTO = 40");
        sql("UPDATE KORVA_PEC.PARAMETROS SET ENVIA_GTA_XML = 1, CADASTRAR_GTA_LOTE_ABATE = 0 WHERE CODIGO_EMPRESA = 1");
        sql("UPDATE KORVA_FIS.CLASSIFICACAO_FISCAL SET ANIMAL_VIVO = 1 WHERE ID_CLASSIFICACAO_FISCAL = 2");
        sql("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 7302, GTA_UF = NULL, GTA_NUMERO = NULL "
            "WHERE SEQUENCIAL_NOTA_SAIDA = 7102");
        sql("UPDATE KORVA_PEC.GTA SET NUMERO_GTA = '123.456' WHERE ID_GTA = 9001");
        c.prepara(db);
        EXPECT_EQ(guia(101), c.esperado);
    }
}

TEST_F(TextoNFeNativo, GuiaDoAcertoNoXmlValido) {
    notaDoAcerto(db);
    const QString xml = xmlValido(101);
    EXPECT_TRUE(xml.contains("<agropecuario><guiaTransito><tpGuia>1</tpGuia><UFGuia>MS</UFGuia><serieGuia>A</serieGuia>"
                             "<nGuia>123456</nGuia></guiaTransito></agropecuario>"))
        << xml.toStdString();
}

// Items 1011 and 1012 ship the demo export line (order item 7901); item 1012 also has a purchase for export of
// its own.
TEST_F(TextoNFeNativo, DrawbackDoProdutoDoContainerNoItem) {
    sql("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM, SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIA, SEQUENCIAL_ITEM_PEDIDO) VALUES (7921, 7921, 7102, 2, 7901)");
    sql("UPDATE KORVA_NFE.ITEM_NOTA SET ID_ITEM_ORIGEM = 7921 WHERE ID_ITEM_NOTA IN (1011, 1012)");
    sql("INSERT INTO KORVA_NFE.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA, NUMERO_REGISTRO, CHAVE_ACESSO, QUANTIDADE) VALUES "
        "(1012, '250099998888', '50260312345678000195550010000009991000000019', '5.0000')");
    const QString indireta = "<detExport><nDraw>20259990001</nDraw><exportInd><nRE>250012345678</nRE>"
                             "<chNFe>50260312345678000195550010000005051000000012</chNFe><qExport>600.0000</qExport>"
                             "</exportInd></detExport>";
    QString xml = xmlValido(101);
    EXPECT_EQ(xml.count(indireta), 2) << xml.toStdString();
    // The item's own indirect-export registration stays a detExport of its own beside the container's.
    EXPECT_TRUE(xml.contains("<detExport><exportInd><nRE>250099998888</nRE>"
                             "<chNFe>50260312345678000195550010000009991000000019</chNFe><qExport>5.0000</qExport>"
                             "</exportInd></detExport>" + indireta))
        << xml.toStdString();

    // A container product under the act alone: the drawback number only.
    sql("DELETE FROM KORVA_VEN.PRODUTO_CONTAINER WHERE ID_PRODUTO_CONTAINER = 7911");
    xml = xmlValido(101);
    EXPECT_EQ(xml.count("<detExport><nDraw>20259990001</nDraw></detExport>"), 2) << xml.toStdString();
    EXPECT_FALSE(xml.contains("<nRE>250012345678</nRE>"));

    // An item not shipped from an order item writes nothing.
    QStringList linhas;
    edoc::native::adicionarExportacaoItem(linhas, 1013);
    EXPECT_TRUE(linhas.isEmpty()) << linhas.join("\n").toStdString();
}

// The remarks for the tax authority of an export note: each one an OBSCONT group (the container value and
// whether a by-product goes), valid once converted and signed.
TEST_F(TextoNFeNativo, ObservacoesDoFiscoDaExportacaoEmGrupos) {
    sql("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 101, VALOR_CAPA_CONTAINER = 150 WHERE SEQUENCIAL_NOTA_SAIDA = 7102");
    sql("UPDATE KORVA_VEN.PARAMETROS SET INCLUI_VALOR_CONTAINER_XML = 1 WHERE CODIGO_EMPRESA = 1");
    sql("UPDATE KORVA_NFE.ITEM_NOTA SET CFOP = '7101' WHERE ID_NOTA_FISCAL = 101");
    sql("UPDATE KORVA_VEN.PRODUTO SET CLASSIFICACAO = 'SUB' WHERE CODIGO_PRODUTO IN "
        "(SELECT CODIGO_PRODUTO FROM KORVA_NFE.ITEM_NOTA WHERE ID_ITEM_NOTA = 1011)");
    const QString texto = gerar(101).join("|").toUpper();
    EXPECT_TRUE(texto.contains("INCLUIRPARTE=OBSCONT|XCAMPO_Z05=VALORCONTAINER|XTEXTO_Z06=150.00|SALVARPARTE=OBSCONT|"
                               "INCLUIRPARTE=OBSCONT|XCAMPO_Z05=RCDC|XTEXTO_Z06=N|SALVARPARTE=OBSCONT"))
        << texto.toStdString();
    const QString xml = xmlValido(101);
    EXPECT_TRUE(xml.contains("<obsCont xCampo=\"ValorContainer\"><xTexto>150.00</xTexto></obsCont>"
                             "<obsCont xCampo=\"RCDC\"><xTexto>N</xTexto></obsCont>"))
        << xml.toStdString();

    // Without a by-product the remark says so; a note that is not an export has none.
    sql("UPDATE KORVA_VEN.PRODUTO SET CLASSIFICACAO = NULL");
    EXPECT_TRUE(gerar(101).join("|").toUpper().contains("XCAMPO_Z05=RCDC|XTEXTO_Z06=S"));
    sql("UPDATE KORVA_NFE.ITEM_NOTA SET CFOP = '5101' WHERE ID_NOTA_FISCAL = 101");
    EXPECT_FALSE(gerar(101).join("|").toUpper().contains("RCDC"));
}

// The item groups as this console writes them: the presumed credit only for a company whose book parameters
// ask for it; after each fuel origin a DI pair holding the item's additions; the referenced notes after the
// items.
TEST_F(TextoNFeNativo, GruposDoItemEReferenciasAposOsItens) {
    sql("INSERT INTO KORVA_NFE.ITEM_NOTA_CRED_PRESUMIDO (ID_ITEM_NOTA, CODIGO, PERCENTUAL, VALOR) "
        "VALUES (1011, 'MS800001', '3.0000', '30.00')");
    sql("INSERT INTO KORVA_NFE.ITEM_NOTA_ORIGEM_COMBUSTIVEL (ID_ITEM_NOTA, INDICADOR_IMPORTACAO, CODIGO_UF, PERCENTUAL) "
        "VALUES (1011, 0, '50', '100.0000')");
    sql("INSERT INTO KORVA_NFE.ITEM_NOTA_DI (ID_ITEM_NOTA_DI, ID_ITEM_NOTA) VALUES (77, 1013)");
    sql("INSERT INTO KORVA_NFE.ITEM_NOTA_DI_ADICAO (ID_ITEM_NOTA_DI, NUMERO_ADICAO, SEQUENCIA, CODIGO_FABRICANTE) "
        "VALUES (77, 1, 1, 'FAB')");
    sql("INSERT INTO KORVA_NFE.ITEM_NOTA_ORIGEM_COMBUSTIVEL (ID_ITEM_NOTA, INDICADOR_IMPORTACAO, CODIGO_UF, PERCENTUAL) "
        "VALUES (1013, 1, '50', '100.0000')");
    QString texto = gerar(101).join("|").toUpper();
    EXPECT_FALSE(texto.contains("I05G")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("SALVARPARTE=LA18|INCLUIRPARTE=DI|SALVARPARTE=DI")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("SALVARPARTE=LA18|INCLUIRPARTE=DI|INCLUIRPARTE=ADI|NADICAO_I26=1|NSEQADIC_I27=1|"
                               "CFABRICANTE_I28=FAB|SALVARPARTE=ADI|SALVARPARTE=DI"))
        << texto.toStdString();
    sql("INSERT INTO KORVA_FIS.PARAMETRO_LIVROS (CODIGO_EMPRESA, ENVIA_GRUPO_CRED_PRESUMIDO_XML) VALUES (1, 1)");
    texto = gerar(101).join("|").toUpper();
    EXPECT_TRUE(texto.contains("INCLUIRPARTE=I05G|CCREDPRESUMIDO_I05H=MS800001")) << texto.toStdString();

    sql("INSERT INTO KORVA_NFE.NOTA_FISCAL_DEVOLUCAO (ID_NOTA_FISCAL_DEVOLUCAO, ID_NOTA_FISCAL, "
        "ID_NOTA_FISCAL_REFERENCIADA, CHAVE_ACESSO) VALUES (9901, 101, 102, "
        "'50250678393592000146550010000006051000000013')");
    texto = gerar(101).join("|").toUpper();
    // The returned note's item goes with each item whether or not the reform is in force.
    EXPECT_TRUE(texto.contains("CHAVEACESSO_VC02=50250678393592000146550010000006051000000013")) << texto.toStdString();
    const qsizetype referencia = texto.indexOf("INCLUIRPARTE=NREF");
    ASSERT_GE(referencia, 0) << texto.toStdString();
    EXPECT_GT(referencia, texto.lastIndexOf("SALVARITEM")) << texto.toStdString();
}

// While the reform is in force: an item taxed once at the source carries the monophasic group instead of the
// ordinary one; its standard subgroup only with a quantity taxed.
TEST_F(TextoNFeNativo, IbsCbsMonofasicoNoXmlValido) {
    sql("UPDATE KORVA.CONFIG_KORVA SET INICIO_VIGOR_REF_TRIBUTARIA = '01/01/2025'");
    sql("UPDATE KORVA_NFE.ITEM_NOTA SET CST_IBS_CBS = '620', CCLASSTRIB_IBS_CBS = '620001', QTD_BC_MONO = '1000.0000', "
        "ADREM_IBS = '0.1500', ADREM_CBS = '0.0500', VALOR_IBS_MONO = '150.00', VALOR_CBS_MONO = '50.00', "
        "BASE_CALCULO_IBS_CBS = '999.00' WHERE ID_ITEM_NOTA = 1011");
    sql("UPDATE KORVA_NFE.ITEM_NOTA SET CST_IBS_CBS = '620', CCLASSTRIB_IBS_CBS = '620001', VALOR_IBS_MONO = '12.00', "
        "VALOR_CBS_MONO = '4.00' WHERE ID_ITEM_NOTA = 1012");
    sql("UPDATE KORVA_NFE.ITEM_NOTA SET CST_IBS_CBS = '000', CCLASSTRIB_IBS_CBS = '000001', "
        "BASE_CALCULO_IBS_CBS = '100.00', ALIQ_IBS_UF = '0.1000', VALOR_IBS_UF_ITEM = '0.10', ALIQ_IBS_MUN = '0.0000', "
        "VALOR_IBS_MUN_ITEM = '0.00', ALIQ_CBS = '0.9000', VALOR_CBS_ITEM = '0.90' WHERE ID_ITEM_NOTA = 1013");
    const QString xml = xmlValido(101);
    for (const char* trecho :
         {"<IBSCBS><CST>620</CST><cClassTrib>620001</cClassTrib><gIBSCBSMono><gMonoPadrao><qBCMono>1000.0000</qBCMono>"
          "<adRemIBS>0.1500</adRemIBS><adRemCBS>0.0500</adRemCBS><vIBSMono>150.00</vIBSMono><vCBSMono>50.00</vCBSMono>"
          "</gMonoPadrao><vTotIBSMonoItem>150.00</vTotIBSMonoItem><vTotCBSMonoItem>50.00</vTotCBSMonoItem></gIBSCBSMono>"
          "</IBSCBS>",
          "<IBSCBS><CST>620</CST><cClassTrib>620001</cClassTrib><gIBSCBSMono><vTotIBSMonoItem>12.00</vTotIBSMonoItem>"
          "<vTotCBSMonoItem>4.00</vTotCBSMonoItem></gIBSCBSMono></IBSCBS>",
          "<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vBC>100.00</vBC>"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(trecho))) << trecho << "\n" << xml.toStdString();
    EXPECT_EQ(xml.count("<gIBSCBS>"), 1);
}

}  // namespace
