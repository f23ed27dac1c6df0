// "Parâmetros de Impressão do Certificado / Guia": the page of each configured routine, the lookup that fails
// before any job opens, preview or print, the job closed after a layout's error, the note's edible flag,
// and the console's selection printed to the preview on the demo plant.
#include "tests/printing/certificates/certificado_fixture.h"
#include "tests/support/user_hands.h"

#include <optional>

#include "platform/report/render.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "printing/certificates/certificado_sanitario.h"
#include "printing/certificates/rel_nota_avulsa_certificado.h"
#include "printing/guides/layouts_guia.h"

using namespace certificado_test;

namespace {

struct Pagina {
    int linhas, colunas;
    report::Lpp lpp;
    report::Cpp fonte;
    bool operator==(const Pagina&) const = default;
};
std::optional<Pagina> paginaVista;
int notasVistas = 0;

// A layout that only notes the page it was given (and the rows it was handed).
void anotaPagina(TF_CertificadoInspecao** janela) {
    const report::TextPrinter& p = *(*janela)->RDprint1;
    paginaVista = Pagina{p.TamanhoQteLinhas, p.TamanhoQteColunas, p.TamanhoQteLPP, p.FonteTamanhoPadrao};
    notasVistas = (*janela)->Numero_Documento;
}
void falha(TF_CertificadoInspecao** janela) {
    (*janela)->RDprint1->Imp(1, 1, "antes do erro");
    throw std::runtime_error("ORA-00942: falha do layout");
}

class Despachante : public Certificados {
  protected:
    void SetUp() override {
        Certificados::SetUp();
        using report::Cpp;
        using report::Lpp;
        registraLayouts({
            {"ex_impressao_guia_transito_zarembo", DocumentoLayout::Guia, FormaLayout::Janela, 1, "U_Teste",
             {44, 136, {}, {}}, {}, anotaPagina},
            {"ex_impressao_guia_transito_mervatos", DocumentoLayout::Guia, FormaLayout::Janela, 1, "U_Teste",
             {44, 136, Lpp::Seis, Cpp::S17cpp}, GeometriaLayout{63, 140, Lpp::Oito, Cpp::S17cpp}, anotaPagina},
            {"ex_impressao_certificado_sanitario_teste", DocumentoLayout::Certificado, FormaLayout::Janela, 1, "U_Teste",
             {44, {}, {}, {}}, {}, falha},
        });
        paginaVista.reset();
        executa("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = NULL");
    }
    std::unique_ptr<TF_Rel_Nota_Avulsa_Certificado_Inspecao> janela(double sequencial = 7111, double nota = 611) {
        auto w = std::make_unique<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(nullptr, sequencial, nota, 1);
        w->show();
        return w;
    }
    void configura(const char* coluna, const QString& nome) {
        executa(QString("UPDATE KORVA.CONFIG_KORVA SET %1 = :N").arg(coluna), {{"N", nome}});
    }
    // A layout replaced by one that notes its page: the page the dispatcher sized for the configured name.
    void trocaPorAnotador(const char* nome) {
        LayoutImpressao l = *buscaLayout(nome);
        l.entradaJanela = anotaPagina;
        registraLayouts({l});
    }
    static Pagina pagina(const report::TextPrinter& p) {
        return {p.TamanhoQteLinhas, p.TamanhoQteColunas, p.TamanhoQteLPP, p.FonteTamanhoPadrao};
    }
};

TEST_F(Despachante, EachRoutineGetsItsPageAndTheRestStaysAsTheLastPrintLeftIt) {
    using report::Cpp;
    using report::Lpp;
    struct Caso {
        const char* nome;
        int tipo;  // 0 guide, 1 certificate
        double nota;
        Pagina esperada;
    };
    for (const char* n : {"ex_impressao_certificado_sanitario_kestril", "ex_impressao_certificado_sanitario_orvane",
                          "ex_impressao_certificado_sanitario_zarembo", "ex_impressao_certificado_sanitario_mervatos"})
        trocaPorAnotador(n);
    // One window, one print after the other: what a row does not give stays as the previous print left it.
    const Caso casos[] = {
        {"ex_impressao_certificado_sanitario_zarembo", 1, 7111, {44, 160, Lpp::Seis, Cpp::S17cpp}},  // design pitch
        {"ex_impressao_certificado_sanitario_kestril", 1, 7111, {48, 135, Lpp::Seis, Cpp::S17cpp}},  // export name
        {"ex_impressao_certificado_sanitario_orvane", 1, 7111, {57, 155, Lpp::Oito, Cpp::S20cpp}},
        {"ex_impressao_certificado_sanitario_zarembo", 1, 7111, {44, 160, Lpp::Oito, Cpp::S20cpp}},
        {"ex_impressao_guia_transito_zarembo", 0, 7111, {44, 136, Lpp::Oito, Cpp::S20cpp}},
        {"ex_impressao_certificado_sanitario_mervatos", 1, 7111, {44, 136, Lpp::Seis, Cpp::S17cpp}},
        {"ex_impressao_guia_transito_mervatos", 0, 7111, {63, 140, Lpp::Oito, Cpp::S17cpp}},  // edible note
    };
    auto w = janela();
    for (const Caso& c : casos) {
        configura(c.tipo == 0 ? "imprime_guia_transito" : "imprime_certificado_inspecao", c.nome);
        korva::test::choose(w->rgTipoDocumento, c.tipo == 0 ? "Guia Trânsito" : "Certificado Sanitário");
        paginaVista.reset();
        korva::test::press(w->B_Imprime);
        ASSERT_TRUE(paginaVista) << c.nome;
        EXPECT_EQ(*paginaVista, c.esperada) << c.nome;
        EXPECT_EQ(notasVistas, 611);
    }
    // The inedible note's Mervatos guide is on 44 lines at 6 per inch.
    auto sebo = janela(7112, 612);
    configura("imprime_guia_transito", "ex_impressao_guia_transito_mervatos");
    korva::test::choose(sebo->rgTipoDocumento, "Guia Trânsito");
    korva::test::press(sebo->B_Imprime);
    EXPECT_EQ(*paginaVista, (Pagina{44, 136, Lpp::Seis, Cpp::S17cpp}));
}

TEST_F(Despachante, AnUnknownRoutineIsToldBeforeAnyJobOpens) {
    // Empty, another case, an old key the module does not export, a stand-alone layout, and no table at all.
    for (const QString nome : {"", "EX_IMPRESSAO_CERTIFICADO_SANITARIO_ZAREMBO", "ex_ImpressaoCertificadoSanitarioKestril",
                               "ex_impressao_certificado_sanitario_avulso_dravik", "*"}) {
        if (nome == "*") limpaLayouts();
        configura("imprime_certificado_inspecao", nome == "*" ? "ex_impressao_certificado_sanitario_zarembo" : nome);
        auto w = janela();
        korva::test::choose(w->rgTipoDocumento, "Certificado Sanitário");
        prompts->answer(ui::mrOk, "Não foi possível executar a impressão do(s) certificado(s) sanitário!");
        korva::test::press(w->B_Visualiza);
        EXPECT_EQ(w->RDprint1.pageCount(), 0) << qPrintable(nome);
        EXPECT_EQ(w->RDprint1.TamanhoQteLinhas, 44);
    }
    configura("imprime_guia_transito", "ex_impressao_guia_transito_naoexiste");
    auto w = janela();
    korva::test::choose(w->rgTipoDocumento, "Guia Trânsito");
    prompts->answer(ui::mrOk, "Não foi possível executar a impressão da(s) guia(s) de transito!");
    korva::test::press(w->B_Imprime);
    EXPECT_TRUE(visualizacoes.isEmpty());
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

TEST_F(Despachante, NoTypeOrNoRowsPrintNothing) {
    auto w = janela();
    prompts->answer(ui::mrOk, "Informe o tipo de Documento para imprimir!");
    korva::test::press(w->B_Imprime);
    auto rascunho = janela(7101, 501);  // a note that is not issued yields no rows
    korva::test::choose(rascunho->rgTipoDocumento, "Certificado Sanitário");
    prompts->answer(ui::mrOk, "Não há produtos para imprimir!");
    korva::test::press(rascunho->B_Imprime);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_TRUE(visualizacoes.isEmpty());
}

TEST_F(Despachante, PreviewAndPrintRunTheSameStepsAndStampTheNotesOrder) {
    auto w = janela();
    korva::test::choose(w->rgTipoDocumento, "Certificado Sanitário");
    korva::test::type(w->edMeioTransporte, "CAMINHAO BAU");
    korva::test::type(w->edNumeroLacre, "L-55");
    korva::test::press(w->B_Visualiza);
    korva::test::press(w->B_Imprime);
    EXPECT_EQ(visualizacoes, (QList<bool>{true, false}));
    const report::TextPrinter& p = w->RDprint1;
    EXPECT_FALSE(p.isOpen());
    EXPECT_TRUE(contem(p, 1, "CONTRAFILE BOVINO RESFRIADO"));
    EXPECT_TRUE(contem(p, 1, "CAMINHAO BAU"));  // the window's edits stand for the load's columns
    EXPECT_TRUE(contem(p, 1, "L-55"));
    EXPECT_EQ(linha(p, 1, 23).value(2), "611");  // NOTAS
    EXPECT_EQ(lote(90001), "C611");
    EXPECT_EQ(lote(90002), "-0");
    EXPECT_EQ(lote(90003), "-0");  // the other order of the load is not this note's
}

TEST_F(Despachante, TheCaldrunGuideConfiguredSwapsTheRowsOfEveryPrint) {
    configura("imprime_guia_transito", "ex_impressao_guia_transito_velcaro");
    auto w = janela();
    korva::test::choose(w->rgTipoDocumento, "Certificado Sanitário");
    korva::test::press(w->B_Imprime);
    EXPECT_TRUE(w->Q_Relatorio->sql().text().contains("CODIGO_PRODUTO_SIF"));
    EXPECT_EQ(w->Q_Relatorio->fieldByName("CODIGO_PRODUTO_SIF").asString(), "1001/1234");
}

// The swapped rows have no issue date column: the Velcaro guide they are printed for takes the typed date, or
// none, as for a note without a date, instead of stopping on the missing column.
TEST_F(Despachante, TheVelcaroGuidePrintsFromTheSwappedRowsThatHaveNoIssueDate) {
    registraLayouts(layoutsGuia());
    configura("imprime_guia_transito", "ex_impressao_guia_transito_velcaro");
    auto w = janela();
    korva::test::choose(w->rgTipoDocumento, "Guia Trânsito");
    QString erro;
    ui::setExceptionHandler([&](QObject*, const std::exception& e) { erro = ui::exceptionText(e); });
    korva::test::press(w->B_Imprime);
    ui::setExceptionHandler({});
    EXPECT_TRUE(erro.isEmpty()) << qPrintable(erro);
    EXPECT_TRUE(w->RDprint1.plainText().contains("CONTRAFILE BOVINO RESFRIADO")) << qPrintable(w->RDprint1.plainText());
}

TEST_F(Despachante, ALayoutErrorPassesOnWithTheJobClosed) {
    configura("imprime_certificado_inspecao", "ex_impressao_certificado_sanitario_teste");
    auto w = janela();
    korva::test::choose(w->rgTipoDocumento, "Certificado Sanitário");
    QString erro;
    ui::setExceptionHandler([&](QObject*, const std::exception& e) { erro = ui::exceptionText(e); });
    korva::test::press(w->B_Imprime);
    ui::setExceptionHandler({});
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(w->RDprint1.isOpen());
    EXPECT_EQ(w->RDprint1.calls().size(), 1u);
}

TEST_F(Despachante, EdibleFlagOfTheNoteItselfEdibleFirst) {
    // The note holds inedible tallow before its beef; another note carries the same number with tallow only.
    executa("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM, SEQUENCIAL_NOTA_SAIDA, SEQUENCIA, CODIGO_PRODUTO, "
            "DESCRICAO, QUANTIDADE, PESO) VALUES (7100, 7111, 0, '1012', 'Sebo', 1, 10)");
    executa("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO) "
            "VALUES (7120, 2, 611, '2', 'I')");
    executa("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM, SEQUENCIAL_NOTA_SAIDA, SEQUENCIA, CODIGO_PRODUTO, "
            "DESCRICAO, QUANTIDADE, PESO) VALUES (7121, 7120, 1, '1012', 'Sebo', 1, 10)");
    EXPECT_EQ(janela()->VerificaProdutoComestivelNaoComestivel(), 1);
    EXPECT_EQ(janela(7120, 611)->VerificaProdutoComestivelNaoComestivel(), 0);
    auto vazia = janela(7101, 501);
    prompts->answer(ui::mrOk, "Não há produtos para imprimir!");
    EXPECT_THROW(vazia->VerificaProdutoComestivelNaoComestivel(), ui::Abort);
}

TEST_F(Despachante, SifFieldFollowsTheCompanysParameter) {
    EXPECT_FALSE(janela()->EdtSif->isHidden());
    EXPECT_EQ(janela()->EdtSif->text(), "1234");
    executa("UPDATE KORVA_FIS.EMPRESA SET SIF = NULL WHERE CODIGO_EMPRESA = 1");
    auto semSif = janela();
    EXPECT_FALSE(semSif->EdtSif->isHidden());
    EXPECT_TRUE(semSif->EdtSif->text().isEmpty());
    executa("UPDATE KORVA_VEN.PARAMETROS SET INFORMAR_NUMERO_SIF = 0 WHERE CODIGO_EMPRESA = 1");
    auto oculto = janela();
    EXPECT_TRUE(oculto->EdtSif->isHidden());
    EXPECT_TRUE(oculto->LblSIF->isHidden());
    EXPECT_EQ(oculto->edSerie->text(), "1");
    EXPECT_EQ(oculto->edVias->value(), 3);
}

// The console's selected note (its outgoing note and company) opens the dispatcher; a certificate of the
// demo's configured layout goes to the preview.
TEST_F(Despachante, TheConsolesSelectionPreviewsTheDemoCertificate) {
    DefineSaidaImpressaoCertificado({});
    std::vector<report::Document> vistos;
    report::setPreviewHandler([&](const report::Document& d) { vistos.push_back(d); });
    db::Query selecao;
    selecao.setSql("SELECT 7111 SEQUENCIAL_NOTA, 1 CODIGO_EMPRESA, 9001 ID_NOTA_FISCAL FROM DUAL");
    selecao.open();
    ui::ModalDriver driver;
    driver.on("F_Rel_Nota_Avulsa_Certificado_Inspecao", [&](ui::Form& f) {
        auto& w = static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao&>(f);
        EXPECT_EQ(w.caption(), "Parâmetros de Impressão do Certificado / Guia");
        korva::test::choose(w.rgTipoDocumento, "Certificado Sanitário");
        korva::test::press(w.B_Visualiza);
        return int(ui::mrOk);
    });
    imprimirCertificadoInspecao(selecao);
    report::setPreviewHandler({});
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_FALSE(vistos[0].findTextContaining("CONTRAFILE BOVINO RESFRIADO").empty());
    EXPECT_EQ(F_Rel_Nota_Avulsa_Certificado_Inspecao, nullptr);
}

}  // namespace
