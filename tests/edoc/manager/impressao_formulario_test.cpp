// Notes printed on pre-printed forms from the category's stored layout: the selection's checks, the number
// confirmation, the note marked printed, and a run stopped (and shown) at a category without layout.
#include "edoc/manager/impressao_formulario.h"

#include "framework/korva.h"
#include "logistics/freight/imprime_documento.h"
#include "notes/invoiced/layout_nota_fiscal.h"
#include "platform/report/document.h"
#include "platform/report/report_template.h"
#include "tests/edoc/records/records_fixture.h"

using korva::test::RecordsTest;

namespace {

class ImpressaoFormularioTest : public RecordsTest {
  protected:
    QString situacao(int id) {
        return c().scalar(QString("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id)).toString();
    }
    void seleciona(const QList<double>& ids) {
        LimpaClausulaIn(1);
        for (double id : ids) InsereClausulaIn(1, id);
    }
    // A print run with the user's answer to the number confirmation over the console's selection (the
    // listed notes in the order `ordem`); the documents sent to the printer.
    void imprime(bool confirma, const QString& impressora = {}, const QString& ordem = "NUMERO_DOCUMENTO") {
        TImpressaoFormulario f([&] { return confirma; },
                               [&](const report::Document& d, const QString& i) {
                                   impressos << d;
                                   impressoras << i;
                               },
                               impressora);
        db::Query selecao;
        selecao.setSql("SELECT ID_NOTA_FISCAL, NUMERO_DOCUMENTO FROM KORVA_NFE.NOTA_FISCAL\n"
                       " WHERE ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1) ORDER BY " +
                       ordem);
        selecao.open();
        f.imprimirNotasFormulario(selecao);
    }
    QList<report::Document> impressos;
    QStringList impressoras;
};

TEST_F(ImpressaoFormularioTest, NotaImpressaNoLayoutDaCategoriaEMarcadaImpressa) {
    // The printer the plant prints its forms on, as the system answers for it.
    struct Impressora {
        std::function<std::optional<TF_LayoutNotaFiscal::Impressora>()> doSistema = TF_LayoutNotaFiscal::impressora();
        Impressora() {
            TF_LayoutNotaFiscal::impressora() = [] { return std::optional(TF_LayoutNotaFiscal::Impressora{"Epson LX-300", 40}); };
        }
        ~Impressora() { TF_LayoutNotaFiscal::impressora() = doSistema; }
    } impressora;
    seleciona({7301});
    imprime(true);
    ASSERT_EQ(impressos.size(), 1);
    const QStringList t = impressos[0].page(0).texts();
    EXPECT_EQ(impressos[0].title, "Nota Fiscal Formulário Modelo 1");
    EXPECT_TRUE(t.contains("501")) << t.join("|").toStdString();
    EXPECT_TRUE(t.contains("Contrafilé bovino resfriado"));
    EXPECT_TRUE(t.contains("Supermercado Pantanal Ltda"));
    EXPECT_EQ(impressoras, QStringList{""});  // no preferred printer: the layout's default
    EXPECT_EQ(situacao(7301), "A");
    EXPECT_EQ(TF_LayoutNotaFiscal::formularioAtual(), "Custom");
    // On the custom form the run selected: 18 by 18 centimetres.
    EXPECT_DOUBLE_EQ(impressos[0].page(0).widthMm, 180);
    EXPECT_DOUBLE_EQ(impressos[0].page(0).heightMm, 180);

    // Printed already: refused as a whole, with a typed note beside it.
    seleciona({7301, 7302});
    prompts->answer(ui::mrOk, "Atenção! Somente é permitido imprimir Notas em Digitação!");
    imprime(true, "  Expedicao ");
    EXPECT_EQ(impressos.size(), 1);
    EXPECT_EQ(situacao(7302), "D");
}

// The forms come out in the order the console's selection shows, whatever the notes' numbers.
TEST_F(ImpressaoFormularioTest, NotasSaemNaOrdemDaSelecao) {
    seleciona({7301, 7302});
    imprime(true, {}, "NUMERO_DOCUMENTO DESC");
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_TRUE(impressos[0].page(0).texts().contains("502")) << impressos[0].page(0).texts().join("|").toStdString();
    EXPECT_FALSE(impressos[0].page(0).texts().contains("501"));
    EXPECT_TRUE(impressos[1].page(0).texts().contains("501"));
    EXPECT_EQ(situacao(7301), "A");
    EXPECT_EQ(situacao(7302), "A");
}

TEST_F(ImpressaoFormularioTest, ConfirmacaoRecusadaNadaImprime) {
    seleciona({7301});
    imprime(false);
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_EQ(situacao(7301), "D");
}

TEST_F(ImpressaoFormularioTest, CategoriaSemLayoutParaARodadaDepoisDasAnteriores) {
    sql("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (8801, 'Venda de couro', 1)");
    sql("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA = 8801 WHERE ID_NOTA_FISCAL = 7302");
    sql("UPDATE KORVA_NFE.NOTA_FISCAL SET CATEGORIA = 8801 WHERE ID_NOTA_FISCAL = 7302");
    seleciona({7301, 7302});
    prompts->answer(ui::mrOk, "Layout não cadastrado na Categoria Venda de couro! Por favor, verifique!");
    imprime(true, "  Expedicao ");
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(impressoras, QStringList{"Expedicao"});
    EXPECT_EQ(situacao(7301), "A");
    EXPECT_EQ(situacao(7302), "D");
}

TEST_F(ImpressaoFormularioTest, SelecaoVaziaOuAcimaDeCinquenta) {
    TImpressaoFormulario f([] { return true; }, [](const report::Document&, const QString&) {}, {});
    seleciona({});
    prompts->answer(ui::mrOk, "Atenção! Selecione uma nota para prosseguir! ");
    EXPECT_FALSE(f.validarImpressaoNotas());
    for (int i = 1; i <= 51; ++i)
        sql(QString("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO) "
                    "VALUES (%1, 1, %2, 'D')")
                .arg(880000 + i)
                .arg(9000 + i));
    QList<double> ids;
    for (int i = 1; i <= 50; ++i) ids << 880000 + i;
    seleciona(ids);
    EXPECT_TRUE(f.validarImpressaoNotas());
    ids << 880051;
    seleciona(ids);
    prompts->answer(ui::mrOk, "Atenção! Envio não permitido, selecione no máximo 50 Notas");
    EXPECT_FALSE(f.validarImpressaoNotas());
}

// The commitment term's document model: the stored template over its stored query, with the loads passed.
TEST_F(ImpressaoFormularioTest, DocumentoRegistradoImpressoSemTela) {
    sql("INSERT INTO KORVA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, TIPO, DESCRICAO, MODELO) VALUES (77, 'R', "
        "'Termo de Compromisso', '{\"format\": \"korva-report\", \"pipeline\": \"Cargas\", \"bands\": {\"title\": "
        "{\"height\": 8, \"elements\": [{\"kind\": \"label\", \"left\": 10, \"top\": 0, \"width\": 100, \"height\": 6, "
        "\"text\": \"TERMO DE COMPROMISSO\"}]}, \"detail\": {\"height\": 6, \"elements\": [{\"kind\": \"field\", "
        "\"left\": 10, \"top\": 0, \"width\": 60, \"height\": 5, \"field\": \"SEQUENCIAL_ROMANEIO\"}]}}}')");
    sql("INSERT INTO KORVA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL) "
        "VALUES (1, 77, 'Cargas', 'SELECT DISTINCT SEQUENCIAL_ROMANEIO FROM KORVA_MAT.NOTA_SAIDA "
        "WHERE INSTR(:SEQUENCIAL_ROMANEIO, SEQUENCIAL_ROMANEIO) > 0 ORDER BY 1')");
    QList<report::Document> vistos;
    vistos << TF_ImprimeDocumento::RelatorioDoModelo(77, {{"SEQUENCIAL_ROMANEIO", "500"}});
    const QStringList t = vistos[0].page(0).texts();
    EXPECT_TRUE(t.contains("TERMO DE COMPROMISSO"));
    EXPECT_TRUE(t.contains("500")) << t.join("|").toStdString();

    // A query that writes is refused, as is a template of another tool.
    sql("UPDATE KORVA.MODELO_DOCUMENTO_QUERY SET COMANDO_SQL = 'DELETE FROM KORVA_MAT.NOTA_SAIDA' WHERE ID_MODELO_DOCUMENTO = 77");
    EXPECT_THROW(TF_ImprimeDocumento::RelatorioDoModelo(77, {}), std::runtime_error);
    sql("UPDATE KORVA.MODELO_DOCUMENTO_QUERY SET COMANDO_SQL = 'SELECT 1 X FROM DUAL' WHERE ID_MODELO_DOCUMENTO = 77");
    sql("UPDATE KORVA.MODELO_DOCUMENTO SET MODELO = 'object TppReport ... end' WHERE ID_MODELO_DOCUMENTO = 77");
    EXPECT_THROW(TF_ImprimeDocumento::RelatorioDoModelo(77, {}), report::TemplateError);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA").toInt() > 0, true);
}

}  // namespace
