// Freight letters of subcontracted CT-e: the letter's number and bar code, the balance, the print log,
// second copies, the notices and header rule, and the incoming notes after the documents window.
#include "logistics/freight/carta_frete.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include "edoc/control/edoc_impressao_documentos.h"
#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "platform/report/render.h"
#include "tests/platform/fiscal/pdf_text.h"
#include "platform/ui/controls.h"
#include "tests/edoc/control/edoc_fixture.h"
#include "tests/support/user_hands.h"
#include "tests/support/png.h"

namespace hands = korva::test;

namespace korva::test {

namespace {

class CartaFreteTest : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        executa("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, TELEFONE, UF, CIDADE) "
                "VALUES (80, 8080, 'Transportes Rota', '11222333000181', '6733334444', 'MS', 'DOURADOS')");
        executa("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, RG_INSCRICAO) "
                "VALUES (81, 8181, 'Pedro Motorista', '1234567 SSP/MS')");
        executa("INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, ID_ENTIDADE, CNH, PIS) "
                "VALUES (81, 'Pedro Motorista', 81, 'CNH-998877', 'PIS-123')");
        executa("INSERT INTO KORVA_PAT.MARCA (ID_MARCA, DESCRICAO) VALUES (1, 'SCANIA')");
        executa("INSERT INTO KORVA_FRO.EQUIPAMENTO (ID_EQUIPAMENTO, PLACA, UF_PLACA, CIDADE_PLACA, ID_MARCA) "
                "VALUES (10, 'ABC1D23', 'MS', 'CAMPO GRANDE', 1)");
        for (int id : {501, 502}) {
            executa(QString("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
                            "FORMA_EMISSAO, TIPO_CTE, TOMADOR_PAPEL, REM_NOME, REM_CIDADE, SUBCONTRATADO_ADIANTAMENTO, "
                            "CHAVE_ACESSO) VALUES (%1, 1, %2, '1', 'A', 1, 0, 0, 'Frigorifico Cliente SP', 'SAO PAULO', "
                            "300, '5025067839359200014657001000001234100001234%3')")
                        .arg(id)
                        .arg(id == 501 ? 1234 : 1235)
                        .arg(id - 500));
            executa(QString("INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, SUBCONTRATACAO, SUBCONTRATADO_ID_ENTIDADE, "
                            "CODIGO_VEICULO) VALUES (%1, 1, 8080, 10)")
                        .arg(id));
            executa(QString("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE, "
                            "CARTA_FRETE_SEGURO_VALOR, CARTA_FRETE_PEDAGIO_VALOR, VALOR_INSS, VALOR_SISTSENAT, VALOR_IRRF) "
                            "VALUES (%1, %1, %1, 20, 50, 11, 2.5, 15)")
                        .arg(id));
            executa(QString("INSERT INTO KORVA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, TOTAL_SUBCONTRATACAO, "
                            "VALOR_SUBCONTRATACAO, OUTROS_DESCONTOS, TIPO_TOLERANCIA) VALUES (%1, %1, 1000, 950, 40, 'T')")
                        .arg(id));
            executa(QString("INSERT INTO KORVA_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF, ID_FUNCIONARIO) "
                            "VALUES (%1, %1, 'Pedro Motorista', '123.456.789-09', 81)")
                        .arg(id));
        }
    }

    // Selects the CT-e (id list key 3) and prints their letters, collecting what went out.
    void imprimir(TCartaFrete& cartas, const QList<double>& ctes, bool imprimir = true) {
        LimpaClausulaIn(3);
        for (double id : ctes) InsereClausulaIn(3, id);
        db::Query selecao;
        selecao.setSql("SELECT ID_CTE, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO FROM KORVA_FIS.CTE\n"
                       " WHERE ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 3) ORDER BY NUMERO_DOCUMENTO");
        selecao.open();
        cartas.imprimeCartaFrete(selecao, imprimir);
    }
    TCartaFrete::Saida coletar() {
        return [this](const report::Document& d, bool imprimir) {
            saidas << d;
            impressos << imprimir;
        };
    }
    qint64 emissoes(int carta) {
        return contagem(QString("SELECT COUNT(*) FROM KORVA_FIS.CTE_CARTA_FRETE_EMISSAO WHERE ID_CTE_CARTA_FRETE = %1").arg(carta));
    }
    static QStringList textos(const report::Document& d) {
        QStringList t;
        for (int p = 0; p < d.pageCount(); ++p) t << d.page(p).texts();
        return t;
    }
    static int contaItens(const report::Page& p, const QString& prefixo) {
        int n = 0;
        for (const report::Item& i : p.items)
            if (i.name.startsWith(prefixo)) ++n;
        return n;
    }

    QList<report::Document> saidas;
    QList<bool> impressos;
};

// The first print: the letter number (series and number, 13 digits) under each part with its Code 128,
// the balance after the withholdings, the advance and the other discounts printed apart, one print row
// with the user and the server's time; the PDF carries the texts.
TEST_F(CartaFreteTest, PrimeiraImpressaoNumeroCodigoDeBarrasSaldoERegistro) {
    TCartaFrete cartas(coletar());
    imprimir(cartas, {501});
    ASSERT_EQ(saidas.size(), 1);
    EXPECT_TRUE(impressos[0]);
    const report::Document& d = saidas[0];
    ASSERT_EQ(d.pageCount(), 1);
    int codigos = 0;
    for (const report::Item& i : d.page(0).items)
        if (i.kind == report::ItemKind::BarCode) {
            EXPECT_EQ(i.symbology, "Code128");
            EXPECT_EQ(i.text, "0000000011234");
            ++codigos;
        }
    EXPECT_EQ(codigos, 3);
    const QStringList t = textos(d);
    EXPECT_EQ(t.count("0000000011234"), 3);
    // 1000 - 300 advance - 50 toll - 20 insurance - 11 INSS - 2.5 SEST/SENAT - 15 IRRF; the 40 of other
    // discounts is printed but not subtracted.
    EXPECT_EQ(t.count("601,50"), 2) << qPrintable(t.join("|"));
    EXPECT_TRUE(t.contains("40,00"));
    for (const char* texto : {"ADIANTAMENTO DE FRETE", "MOTORISTA", "CARTA FRETE", "Pedro Motorista", "1234567 SSP/MS",
                              "CNH-998877", "Transportes Rota", "ABC1D23", "SCANIA", "Frigorifico Cliente SP"})
        EXPECT_TRUE(t.contains(texto)) << texto;
    EXPECT_FALSE(t.contains("Sem Valor"));
    EXPECT_EQ(emissoes(501), 1);
    EXPECT_EQ(valor("SELECT USUARIO FROM KORVA_FIS.CTE_CARTA_FRETE_EMISSAO").toString(), UsuarioBanco());
    EXPECT_FALSE(valor("SELECT DATA FROM KORVA_FIS.CTE_CARTA_FRETE_EMISSAO").isNull());

    QTemporaryDir dir;
    const QString pdf = dir.filePath("carta.pdf");
    report::renderPdf(d, pdf);
    const QString texto = samples::pdfText(pdf);
    for (const char* parte : {"0000000011234", "Saldo a Receber", "601,50", "NO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,"})
        EXPECT_TRUE(texto.contains(parte)) << parte;
}

// Second copies: whoever is not listed gets the unvalued copy without a question; a listed user is asked,
// and answers a draft (marks, no row), a valid copy (a row per letter, no marks) or nothing. A letter
// previewed once is already printed.
TEST_F(CartaFreteTest, SegundaViaPorUsuarioEModoRascunho) {
    const struct {
        const char* caso;
        bool listado;
        int resposta;
        bool rascunho;
        int saidas;
        bool semValor;
        int novasEmissoes;
    } casos[] = {
        {"usuário sem permissão", false, ui::mrNone, false, 1, true, 0},
        {"rascunho", true, ui::mrYes, true, 1, true, 0},
        {"via válida", true, ui::mrYes, false, 1, false, 1},
        {"desistiu", true, ui::mrNo, true, 0, false, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        executa("DELETE FROM KORVA_FIS.CTE_CARTA_FRETE_EMISSAO");
        executa("DELETE FROM KORVA_FIS.PARAMETROS_USUARIO_2VIA");
        if (c.listado)
            sessao().execute("INSERT INTO KORVA_FIS.PARAMETROS_USUARIO_2VIA (USUARIO) VALUES (:U)", {{"U", UsuarioBanco()}});
        saidas.clear();
        TCartaFrete cartas(coletar());
        imprimir(cartas, {501, 502}, false);  // previewed: the first print all the same
        ASSERT_EQ(saidas.size(), 1);
        EXPECT_EQ(saidas[0].pageCount(), 2);
        saidas.clear();
        if (c.listado)
            prompts->expect({ui::PromptType::Message, "Carta Frete  Nº [11234, 11235] já impressa.\rDeseja reimprimir?",
                             ui::Answer{c.resposta, {}, c.rascunho, {}}});
        imprimir(cartas, {501, 502});
        if (c.listado) {
            ASSERT_FALSE(prompts->prompts().isEmpty());
            const ui::Prompt& p = prompts->prompts().last();
            EXPECT_EQ(p.caption, "Reimpressão de Carta frete");
            EXPECT_EQ(p.checkBoxText, "Modo Rascunho.");
            EXPECT_TRUE(p.checked);
        }
        ASSERT_EQ(saidas.size(), c.saidas);
        if (c.saidas) {
            EXPECT_EQ(saidas[0].pageCount(), 2);
            EXPECT_EQ(textos(saidas[0]).count("Sem Valor"), c.semValor ? 6 : 0);
        }
        EXPECT_EQ(emissoes(501), 1 + c.novasEmissoes);
        EXPECT_EQ(emissoes(502), 1 + c.novasEmissoes);
    }
}

// The notices by CIOT and the carrier's header rule, each letter by its own data: a letter with a CIOT is
// a transport contract; with the rule, a letter without CIOT loses its logo and issuer data, and the
// contract label goes in both cases.
TEST_F(CartaFreteTest, AvisosPorCiotERegraDoCabecalho) {
    sessao().execute("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = 1", {{"L", korva::test::pngDeUmaCor(8, 8, Qt::red)}});
    executa("UPDATE KORVA_FIS.CTE_VIAGEM_PEDIDO SET REGISTRO_CIOT = '123456789012' WHERE ID_CTE = 502");
    executa("UPDATE KORVA_FIS.CTE SET ID_ENTIDADE_EMIT = 77");
    const QString emitente = valor("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toString();
    for (const int retirar : {0, 1}) {
        SCOPED_TRACE(retirar);
        executa(QString("UPDATE KORVA_VEN.PARAMETROS SET SEQUENCIAL_TRANSPORTADORA = 77, "
                        "RETIRAR_CABECALHO_CARTA_FRETE = %1 WHERE CODIGO_EMPRESA = 1").arg(retirar));
        saidas.clear();
        TCartaFrete cartas(coletar());
        imprimir(cartas, {501, 502});
        ASSERT_EQ(saidas.size(), 1);
        const report::Document& d = saidas[0];
        ASSERT_EQ(d.pageCount(), 2);
        const QStringList semCiot = d.page(0).texts(), comCiot = d.page(1).texts();
        const QString avisoSem = semCiot.filter("A T E N Ç Ã O").join("|");
        EXPECT_TRUE(avisoSem.contains("NO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,\nPLACA E DADOS DO MOTORISTA"));
        EXPECT_TRUE(avisoSem.contains("NÃO VALE PARA RECEBIMENTO DE FRETE"));
        EXPECT_TRUE(avisoSem.contains("VALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS\nEM ATÉ 10 DIAS DA EMISSÃO"));
        EXPECT_EQ(comCiot.filter("REGISTRO NO CIOT: 123456789012").size(), 3);
        EXPECT_EQ(comCiot.filter("NÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS").size(), 3);
        EXPECT_TRUE(comCiot.contains("RODOVIÁRIO DE BENS"));
        EXPECT_FALSE(semCiot.contains("RODOVIÁRIO DE BENS"));
        EXPECT_EQ(semCiot.contains("CARTA FRETE"), retirar == 0);
        EXPECT_EQ(comCiot.contains("CONTRATO DE TRANSPORTES"), retirar == 0);
        // The header: logos and issuer on the three parts, unless the rule takes it off a letter without CIOT.
        EXPECT_EQ(contaItens(d.page(0), "ppLogoEmpresa"), retirar ? 0 : 3);
        EXPECT_EQ(semCiot.count(emitente), retirar ? 0 : 3);
        EXPECT_EQ(semCiot.contains("ADIANTAMENTO DE FRETE"), retirar == 0);
        EXPECT_EQ(contaItens(d.page(1), "ppLogoEmpresa"), 3);
        EXPECT_EQ(comCiot.count(emitente), 3);
        EXPECT_TRUE(comCiot.contains("ADIANTAMENTO DE FRETE"));
    }
}

// Letters left out: a CT-e not authorised in normal emission (a message, the others go on) and one whose
// subcontractor is the company's own fleet; no selection at all is only a message.
TEST_F(CartaFreteTest, ForaDaImpressao) {
    executa("UPDATE KORVA_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = 501");
    executa("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ) VALUES (90, 9090, 'Frota', "
            "(SELECT CGC FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1))");
    executa("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (90, 90, 'Frota')");
    executa("UPDATE KORVA_FIS.CTE_VIAGEM SET SUBCONTRATADO_ID_ENTIDADE = 9090 WHERE ID_CTE_VIAGEM = 502");
    prompts->answer(ui::mrOk, "O CT-e 1234 Não esta com situação Autorizada! Por favor Verifique.");
    TCartaFrete cartas(coletar());
    imprimir(cartas, {501, 502});
    EXPECT_TRUE(saidas.isEmpty());
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_FIS.CTE_CARTA_FRETE_EMISSAO"), 0);

    prompts->answer(ui::mrOk, "Nenhum Documento Selecionado para ser Impresso!");
    imprimir(cartas, {});
    EXPECT_TRUE(saidas.isEmpty());
}

// The documents window offers no freight letter for a CT-e whose trip is subcontracted to one of the
// system's own companies.
TEST_F(CartaFreteTest, JanelaDeDocumentosSemCartaParaFrotaPropria) {
    executa("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ) VALUES (90, 9090, 'Frota', "
            "(SELECT CGC FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1))");
    executa("UPDATE KORVA_FIS.CTE_VIAGEM SET SUBCONTRATADO_ID_ENTIDADE = 9090 WHERE ID_CTE_VIAGEM = 502");
    TF_eDoc console;
    console.selecionarCTes({501, 502});
    QStringList cartas;
    prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital.");  // no manager listens here
    documentosDoCTe(console, [&](ui::Form& f) {
        auto& j = static_cast<TF_eDocImpressaoDocumentos&>(f);
        for (j.ppQ_Reports->first(); !j.ppQ_Reports->eof(); j.ppQ_Reports->next())
            if (j.ppQ_Reports->fieldByName("TIPO").asString() == "CA")
                cartas << j.ppQ_Reports->fieldByName("ID_CTE").asString();
    });
    EXPECT_EQ(cartas, QStringList{"501"});
}

// Through the console's documents window: the letter previewed, then, when the window closes, the incoming
// note of its subcontracted freight, made once.
TEST_F(CartaFreteTest, JanelaDeDocumentosGeraNotaDeEntrada) {
    int previstos = 0;
    report::setPreviewHandler([&](const report::Document& d) { previstos += d.title == "Carta Frete"; });
    TF_eDoc console;
    console.selecionarCTes({501});
    auto documentos = [&] {
        documentosDoCTe(console, [&](ui::Form& f) {
            auto& j = static_cast<TF_eDocImpressaoDocumentos&>(f);
            hands::tick(j.chkCartaFrete, true);
            hands::press(j.B_Visualiza);
        });
    };
    prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital.");  // no manager listens here
    prompts->answer(ui::mrOk, "Processo Concluído!");
    documentos();
    EXPECT_EQ(previstos, 1);
    EXPECT_EQ(emissoes(501), 1);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = 501 "
                       "AND VALOR_TOTAL = 1000 AND NUMERO_NOTA = 1234"),
              1);
    // Printed again (an unvalued copy): the letter already has its note.
    prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital.");
    prompts->answer(ui::mrOk, "Processo Concluído!");
    documentos();
    EXPECT_EQ(previstos, 2);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = 501"), 1);
    report::setPreviewHandler({});
}

}  // namespace

}  // namespace korva::test
