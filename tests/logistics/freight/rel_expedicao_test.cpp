// The loading report: the load list, the report with its groups and summaries, the refusals before it
// prints, the shipping summary of several loads and the dot-matrix listing.
#include "logistics/freight/rel_expedicao.h"

#include "framework/korva.h"
#include "logistics/freight/relatorio_resumo_expedicao.h"
#include "platform/db/dates.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "tests/logistics/freight/expedicao_fixture.h"
#include "tests/support/png.h"
#include "tests/support/user_hands.h"

namespace expedicao_test {

class RelExpedicao : public Expedicao {
  public:
    void SetUp() override {
        Expedicao::SetUp();
        w = std::make_unique<TF_Rel_Expedicao>(nullptr);
        w->show();
        korva::test::press(w->b_executa);
    }
    void TearDown() override {
        w.reset();
        Expedicao::TearDown();
    }
    db::Query& lista() { return *w->Q_Romaneio; }
    QList<int> cargas() {
        QList<int> c;
        if (!lista().active()) return c;
        for (lista().first(); !lista().eof(); lista().next()) c << lista().fieldByName("SEQUENCIAL_ROMANEIO").asInteger();
        return c;
    }
    void seleciona(std::initializer_list<int> romaneios) {
        w->DBGrid1->clearSelectedRows();
        for (int r : romaneios) {
            ASSERT_TRUE(lista().locate("SEQUENCIAL_ROMANEIO", r)) << r;
            w->DBGrid1->selectRow(lista().recNo() - 1);
        }
    }
    std::unique_ptr<TF_Rel_Expedicao> w;
};

TEST_F(RelExpedicao, TheSealBoxesAndTheCallerDecideWhichLoadsAreListed) {
    EXPECT_TRUE(cargas().contains(5840));
    EXPECT_TRUE(cargas().contains(5841));
    EXPECT_EQ(lista().fieldByName("PEDIDOS").asInteger() >= 1, true);
    exec("UPDATE KORVA_VEN.ROMANEIO SET NUMERO_LACRE = 'L-77' WHERE SEQUENCIAL_ROMANEIO = 5841");
    struct Caso {
        bool naoExpedidos, expedidos, aberta;
        QList<int> com, sem;
    };
    const Caso casos[] = {
        {true, false, true, {5840}, {5841}},
        {false, true, true, {5841}, {5840}},
        {true, true, true, {5840, 5841}, {}},
        {false, false, false, {}, {5840, 5841}},
    };
    for (const Caso& c : casos) {
        korva::test::tick(w->CheckBox1, c.naoExpedidos);
        korva::test::tick(w->CheckBox2, c.expedidos);
        korva::test::press(w->b_executa);
        EXPECT_EQ(lista().active(), c.aberta) << c.naoExpedidos << c.expedidos;
        for (int r : c.com) EXPECT_TRUE(cargas().contains(r)) << r;
        for (int r : c.sem) EXPECT_FALSE(cargas().contains(r)) << r;
    }
    // A seal box's click lists only the loads the console placed under key 12.
    LimpaClausulaIn(12);
    InsereClausulaIn(12, 5841.0);
    korva::test::tick(w->CheckBox1, true);
    korva::test::tick(w->CheckBox2, true);
    w->executaPesquisa(w->CheckBox1);
    EXPECT_EQ(cargas(), QList<int>{5841});
    // The list shows only the regions of a user who does not see them all.
    exec("UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZAR_REGIOES = 0 WHERE USERNAME = 'FATURISTA'");
    korva::test::press(w->b_executa);
    EXPECT_TRUE(cargas().isEmpty());
    semFalhas();
}

// Choosing a company as the user does (the index changes, then the choice is announced) lists that
// company's loads and makes it the company list's current row, which the print's stock block reads.
TEST_F(RelExpedicao, ChoosingACompanyListsItsLoads) {
    auto escolhe = [&](int empresa) {
        for (int i = 0; i < w->combo_empresas->count(); ++i)
            if (w->combo_empresas->itemData(i).toInt() == empresa) {
                w->combo_empresas->setCurrentIndex(i);
                emit w->combo_empresas->activated(i);
                return true;
            }
        return false;
    };
    int outra = 0;
    for (int i = 0; i < w->combo_empresas->count() && !outra; ++i)
        if (w->combo_empresas->itemData(i).toInt() != 1) outra = w->combo_empresas->itemData(i).toInt();
    ASSERT_NE(outra, 0) << "a second permitted company";
    ASSERT_TRUE(escolhe(outra));
    EXPECT_EQ(w->Q_Empresa->fieldByName("CODIGO_EMPRESA").asInteger(), outra);
    EXPECT_FALSE(cargas().contains(5840));
    ASSERT_TRUE(escolhe(1));
    EXPECT_EQ(w->Q_Empresa->fieldByName("CODIGO_EMPRESA").asInteger(), 1);
    EXPECT_TRUE(cargas().contains(5840));
    semFalhas();
}

TEST_F(RelExpedicao, TheReportGroupsPlacesAndOrdersAndPicksTheSummaryOfEachLoad) {
    seleciona({5840});
    korva::test::press(w->B_Visualiza);
    ASSERT_EQ(previews.size(), 1u);  // one load: no shipping summary
    const QStringList t = textos(previews[0]);
    for (const char* s : {"Expedição - Romaneio:", "Local de Embarque Único", "Local Embarque: 2", "1 - FUNDO", "2 - PORTA",
                          "5830 - Boa Compra", "5831 - Central", "Carlos Mendes", "VEN082", "(S/LEITOR)",
                          "Resumo por Produto - Tipo Embalagem", "Data Produção", "Total - Tipo Embalagem:"})
        EXPECT_TRUE(t.contains(s)) << s;
    EXPECT_FALSE(t.contains("Fecha Prod."));
    EXPECT_FALSE(t.contains("Dias*"));
    // The weighed item: 200 kg of a 20 kg box are 10 boxes, shown in kilograms.
    ASSERT_TRUE(w->Q_Relatorio->locate("SEQUENCIAL_PEDIDO", 5842));
    EXPECT_DOUBLE_EQ(w->Q_Relatorio->fieldByName("QUANTIDADE").asFloat(), 10);
    EXPECT_DOUBLE_EQ(w->Q_Relatorio->fieldByName("QUANTIDADE_EXIBIR").asFloat(), 200);
    EXPECT_EQ(w->Q_Relatorio->fieldByName("CODIGO_UNIDADE_MEDIDA").asString(), "KG");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0").toInt(), 1);

    // The line preferences show the customer's production limit and refused S.I.F.; a campaign item its dates.
    exec("INSERT INTO KORVA_VEN.CAMPANHA_FIFO_PRODUTO (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, DATA_PRODUCAO_INICIAL,"
         " DATA_PRODUCAO_FINAL) VALUES (77, 5822, TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('10/12/2026', 'DD/MM/YYYY'))");
    exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET ID_CAMPANHA_FIFO = 77 WHERE SEQUENCIAL_ITEM_PEDIDO = 5846");
    korva::test::tick(w->chkPreferenciasLinha, true);
    korva::test::press(w->B_Visualiza);
    ASSERT_EQ(previews.size(), 2u);
    const QStringList p = textos(previews[1]);
    for (const char* s : {"Dias*", "SIF ñ Permitidos", "*Dias Máximo Produção", "30", "1234",
                          "Campanha FIFO: 77 (Dt.Prod: 01/12/2026 a 10/12/2026)", "[X] Imprimir Preferências de Linha de Produto"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(s))) << s;
    korva::test::tick(w->chkPreferenciasLinha, false);
    previews.clear();

    // A picked box: the place summary instead; a Paraguayan company adds the slaughter batches.
    exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET DATA_ABATE = TRUNC(SYSDATE) - 50, NUMERO_LOTE = 'LT-9', ORIGEM = 'Fazenda Boa Vista'"
         " WHERE ID_LOTE_ENTRADA = 5853");
    exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO,"
         " ID_LOTE_ENTRADA) VALUES (5859, 5846, 5822, 10, 5853)");
    exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860");
    korva::test::press(w->B_Visualiza);
    ASSERT_EQ(previews.size(), 1u);
    const QStringList t2 = textos(previews[0]);
    EXPECT_FALSE(t2.contains("Data Produção"));
    EXPECT_TRUE(t2.contains("Total (Unidades)"));
    for (const char* s : {"Fecha Prod.", "LT-9", "Fazenda Boa Vista", "Fecha vencimiento desde:."}) EXPECT_TRUE(t2.contains(s)) << s;
    semFalhas();
}

// An item shipped load by load (mode 'L') shows its shipped quantity when the load has an order with every
// item shipped: a cancelled order counts there too, though it is not listed.
TEST_F(RelExpedicao, ALoadModeItemFollowsTheLoadsShippedOrdersCancelledOnesIncluded) {
    exec("UPDATE KORVA_VEN.PRODUTO SET PESO_LIQUIDO = 10 WHERE SEQUENCIAL_PRODUTO = 5820");
    exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'L', QUANTIDADE_EXPEDIDO = 3, QUANTIDADE_PESO = 24"
         " WHERE SEQUENCIAL_ITEM_PEDIDO = 5848");
    exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE,"
         " CODIGO_REPRESENTANTE, ORDEM_CARREGAMENTO, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO)"
         " VALUES (5849, 5849, 1, 5841, 5830, 5835, 2, 'C', 1, TRUNC(SYSDATE))");
    exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
         " TIPO_UNIDADE_MEDIDA, QUANTIDADE, EXPEDIDO, MODO_EMBARQUE, QUANTIDADE_EXPEDIDO) VALUES (5849, 5849, 5820, 'P',"
         " 10, 1, 'N', 1)");
    seleciona({5841});
    korva::test::press(w->B_Visualiza);
    ASSERT_EQ(previews.size(), 1u);
    ASSERT_TRUE(w->Q_Relatorio->locate("SEQUENCIAL_PEDIDO", 5844));
    EXPECT_DOUBLE_EQ(w->Q_Relatorio->fieldByName("QUANTIDADE").asFloat(), 3);  // not 25 kg / 10 kg
    EXPECT_DOUBLE_EQ(w->Q_Relatorio->fieldByName("PESO").asFloat(), 24);
    EXPECT_FALSE(w->Q_Relatorio->locate("SEQUENCIAL_PEDIDO", 5849));
    semFalhas();
}

// Loads, places and packaging types each start a page; a packaging type that opens its place shares the
// page with the place's header, so no page holds a header alone.
TEST_F(RelExpedicao, EachPackagingTypeStartsAPageOfItsOwn) {
    exec("UPDATE KORVA_VEN.PRODUTO SET CODIGO_EMBALAGEM = 5816 WHERE SEQUENCIAL_PRODUTO = 5821");
    seleciona({5840});
    korva::test::press(w->B_Visualiza);
    ASSERT_EQ(previews.size(), 1u);
    const report::Document& d = previews[0];
    // Place 0: paper boxes, then plastic bags; place 2: plastic bags.
    ASSERT_EQ(d.pageCount(), 3);
    const char* const tipos[] = {"Caixa Papelão", "Saco Plástico", "Saco Plástico"};
    const char* const locais[] = {"Local de Embarque Único", nullptr, "Local Embarque: 2"};
    for (int p = 0; p < 3; ++p) {
        const QStringList t = d.page(p).texts();
        EXPECT_TRUE(t.contains("Tipo Embalagem:")) << p;
        EXPECT_TRUE(t.contains(QString::fromUtf8(tipos[p]))) << p;
        if (locais[p]) {
            EXPECT_TRUE(t.contains(QString::fromUtf8(locais[p]))) << p;
        }
    }
    semFalhas();
}

TEST_F(RelExpedicao, PrintStopsWithItsMessagesBeforeAnythingIsShown) {
    struct Caso {
        const char* preparo;
        int carga;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"", 0, "ATENÇÃO: É necessário selecionar o(s) romaneio(s) !"},
        {"UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 5844", 5841,
         "Não há pedidos a serem impressos para o(s) romaneio(s) selecionado(s)"},
        {"UPDATE KORVA_VEN.PRODUTO SET PESO_LIQUIDO = 0 WHERE SEQUENCIAL_PRODUTO = 5820", 5841,
         "O Peso Líquido do Produto \"Picanha Bovina Resfriada\" está zerado! Por favor, verifique no Cadastro! "},
    };
    for (const Caso& c : casos) {
        exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 5844");
        exec("UPDATE KORVA_VEN.PRODUTO SET PESO_LIQUIDO = 20 WHERE SEQUENCIAL_PRODUTO = 5820");
        if (*c.preparo) exec(c.preparo);
        if (c.carga)
            seleciona({c.carga});
        else
            w->DBGrid1->clearSelectedRows();
        prompts->answer(ui::mrOk, c.mensagem);
        korva::test::press(w->B_Visualiza);
    }
    // The print button asks for the printer first; cancelling it ends quietly.
    seleciona({5841});
    prompts->answerPrinter({}, false);
    korva::test::press(w->B_Imprime);
    EXPECT_TRUE(previews.empty());
    semFalhas();
}

TEST_F(RelExpedicao, SeveralLoadsAddTheShippingSummary) {
    db_->host().execute("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :L", {{"L", korva::test::pngDeUmaCor(40, 20, Qt::darkRed)}});
    seleciona({5840, 5841});
    korva::test::press(w->B_Visualiza);
    ASSERT_EQ(previews.size(), 2u);
    // The summary's page header carries the company's logo.
    bool logo = false;
    for (const report::Item& item : previews[1].items(0))
        logo |= item.kind == report::ItemKind::Image && item.name == "QRImage1" && !item.image.isNull();
    EXPECT_TRUE(logo);
    const QStringList resumo = textos(previews[1]);
    for (const char* s : {"Resumo por Produto", "Romaneio (s)", "5841, 5840", "Caixa", "Total Caixas:", "Peça", "Total Peças:",
                          "Total:", "Picanha Bovina Resfriada", "Dianteiro Bovino com Osso"})
        EXPECT_TRUE(resumo.contains(s)) << s;
    EXPECT_FALSE(resumo.contains("Resumo por Linha de Produto"));
    // Without picked boxes both loads close their packaging types with the production-date summary (load
    // 5841's product has no boxes by date, so that summary is empty there).
    auto paginasCom = [](const report::Document& d, const QString& carga, const QString& texto) {
        int n = 0;
        for (int i = 0; i < d.pageCount(); ++i)
            if (d.page(i).texts().contains(carga) && d.page(i).texts().contains(texto)) ++n;
        return n;
    };
    EXPECT_EQ(paginasCom(previews[0], "5841", "Total (Unidades)"), 0);
    EXPECT_GT(paginasCom(previews[0], "5840", QString::fromUtf8("Data Produção")), 0);
    // A box picked for load 5841 gives that load, and only it, the place summary.
    exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO,"
         " ID_LOTE_ENTRADA) VALUES (5859, 5848, 5820, 25, 5853)");
    previews.clear();
    korva::test::press(w->B_Visualiza);
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_GT(paginasCom(previews[0], "5841", "Total (Unidades)"), 0);
    EXPECT_GT(paginasCom(previews[0], "5840", QString::fromUtf8("Data Produção")), 0);
    korva::test::tick(w->cbxResumoLinha, true);
    previews.clear();
    korva::test::press(w->B_Visualiza);
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_TRUE(textos(previews[1]).contains("Resumo por Linha de Produto"));
    EXPECT_TRUE(textos(previews[1]).contains("Cortes Resfriados"));
    semFalhas();
}

TEST_F(RelExpedicao, SummaryOfPiecesOnlyShrinksTheBoxHeaderAndTotalsThePieces) {
    exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET ROTULO = 'CANCELADO' WHERE SEQUENCIAL_ITEM_PEDIDO IN (5845, 5846)");
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 5840.0);
    TF_Relatorio_Resumo_Expedicao r;
    r.clausula_in = "5840";
    const QStringList t = textos(r.run());
    EXPECT_FALSE(t.contains("Total Caixas:"));
    EXPECT_EQ(t.count(QString::fromUtf8("TOTAL RESTRIÇÕES")), 1);
    EXPECT_TRUE(t.contains("Total Peças:"));
    EXPECT_EQ(t.count("Descrição"), 1);  // only the pieces' header has captions
    EXPECT_NEAR(r.QuickRep.detail().subReports().front()->title().height, 5 * 25.4 / 96, 1e-9);
    // Four pieces of 80 kg: the grand total is the pieces' total.
    EXPECT_TRUE(t.contains("4,00"));
    EXPECT_TRUE(t.contains("320,000"));
    semFalhas();
}

// The summary's own figures over the loads of key 0.
TEST_F(RelExpedicao, SummaryCountsWeighedItemsAndTheRestrictedBoxes) {
    TF_Relatorio_Resumo_Expedicao r;
    auto linha = [&](db::Query* q, int produto, const char* campo) {
        q->close();
        SubstituiNaSQL(*q, "/*FILTRO*/", "AND P.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)");
        q->open();
        return q->locate("CODIGO_PRODUTO", produto) ? q->fieldByName(campo).asFloat() : -1.0;
    };
    // 25 kg of a product of 10 kg net, unshipped and without boxes: 2.5 units and 25 kg.
    exec("UPDATE KORVA_VEN.PRODUTO SET PESO_LIQUIDO = 10 WHERE SEQUENCIAL_PRODUTO = 5820");
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 5841.0);
    EXPECT_DOUBLE_EQ(linha(r.Q_ProdutoCaixa, 5820, "QUANTIDADE"), 2.5);
    EXPECT_DOUBLE_EQ(r.Q_ProdutoCaixa->fieldByName("PESO").asFloat(), 25);
    EXPECT_DOUBLE_EQ(r.Q_ProdutoCaixa->fieldByName("QUANTIDADE_ACUMULADA").asFloat(), 2.5);

    // Unshipped liver of load 5840: the stock allocation gives it the too old box and the refused S.I.F.
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 5840.0);
    exec("BEGIN KORVA_VEN.CALCULA_ESTOQUE_EMBARQUE(1, TRUNC(SYSDATE), TRUNC(SYSDATE), 0, 0); END;");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP WHERE SEQUENCIAL_PEDIDO = 5842"
                     " AND SEQUENCIAL_PRODUTO = 5822").toInt(),
              3);
    EXPECT_DOUBLE_EQ(linha(r.Q_ProdutoCaixa, 5822, "QTDE_UNIDADE_RESTRICAO"), 2);
    EXPECT_DOUBLE_EQ(r.Q_ProdutoCaixa->fieldByName("QTDE_QUILOS_RESTRICAO").asFloat(), 20);
    // A weighed item (200 kg of a product now of 10 kg net): its refused units weigh the net weight each.
    exec("INSERT INTO KORVA_VEN.LINHA_CLIENTE (CODIGO_CLIENTE, SEQUENCIAL_LINHA, LIMITE_DATA_PRODUCAO) VALUES (5830, 5810, 7)");
    exec("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, PESO, DATA_PRODUCAO, CODIGO_SIF)"
         " VALUES (5854, 5820, 20.4, TRUNC(SYSDATE) - 9, '4321')");
    exec("BEGIN KORVA_VEN.CALCULA_ESTOQUE_EMBARQUE(1, TRUNC(SYSDATE), TRUNC(SYSDATE), 0, 0); END;");
    EXPECT_DOUBLE_EQ(linha(r.Q_ProdutoCaixa, 5820, "QTDE_UNIDADE_RESTRICAO"), 1);
    EXPECT_DOUBLE_EQ(r.Q_ProdutoCaixa->fieldByName("QTDE_QUILOS_RESTRICAO").asFloat(), 10);
    EXPECT_DOUBLE_EQ(r.Q_ProdutoCaixa->fieldByName("QUANTIDADE").asFloat(), 20);
    EXPECT_DOUBLE_EQ(r.Q_ProdutoCaixa->fieldByName("PESO").asFloat(), 200);

    // Shipped with two boxes: only the one older than the customer's 30 days is restricted (a box within the
    // limit and of an accepted S.I.F. is not).
    exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1, QUANTIDADE_EXPEDIDO = 2 WHERE SEQUENCIAL_ITEM_PEDIDO = 5846");
    exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO,"
         " ID_LOTE_ENTRADA) VALUES (5858, 5846, 5822, 10.2, 5850)");
    exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO,"
         " ID_LOTE_ENTRADA) VALUES (5859, 5846, 5822, 10.1, 5852)");
    EXPECT_DOUBLE_EQ(linha(r.Q_ProdutoCaixa, 5822, "QTDE_UNIDADE_RESTRICAO"), 1);
    EXPECT_DOUBLE_EQ(r.Q_ProdutoCaixa->fieldByName("QTDE_QUILOS_RESTRICAO").asFloat(), 10.2);
    // Not read box by box: the weight is the shipped units times the net weight.
    EXPECT_DOUBLE_EQ(r.Q_ProdutoCaixa->fieldByName("PESO").asFloat(), 20);
    semFalhas();
}

TEST_F(RelExpedicao, DotMatrixListingHasOneSummaryPerPlaceAndOneFooterPerPage) {
    w->RDprint1.output.device = report::Device::None;
    seleciona({5841, 5840});
    korva::test::press(w->SpeedButton1);
    const auto& calls = w->RDprint1.calls();
    auto conta = [&](const QString& prefixo, int linha = -1, int coluna = -1) {
        int n = 0;
        for (const auto& c : calls)
            if (c.text.startsWith(prefixo) && (linha < 0 || c.row == linha) && (coluna < 0 || c.col == coluna)) ++n;
        return n;
    };
    // Load 5840 has two places (each on a page of its own) and 5841 one: three pages, three footers.
    EXPECT_EQ(w->RDprint1.pageCount(), 3);
    EXPECT_EQ(conta("Pag: ", 63, 74), 3);
    EXPECT_EQ(conta("Expedição - Romaneio: 5840", 3, 25), 2);
    EXPECT_EQ(conta("Expedição - Romaneio: 5841", 3, 25), 1);
    EXPECT_EQ(conta("Resumo por Produto - Local Embarque 0"), 2);
    EXPECT_EQ(conta("Resumo por Produto - Local Embarque 2"), 1);
    // The loads come in the order they were selected.
    EXPECT_EQ(calls.front().text, "Expedição - Romaneio: 5841");
    EXPECT_TRUE(w->RDprint1.warnings().isEmpty()) << w->RDprint1.warnings().join("|").toStdString();
    EXPECT_FALSE(w->RDprint1.isOpen());
    semFalhas();
}

// The cells of a one-place load: header lines, column titles, an item line and the place summary, each at
// its row, column and type.
TEST_F(RelExpedicao, DotMatrixCellsOfALoad) {
    w->RDprint1.output.device = report::Device::None;
    seleciona({5841});
    korva::test::press(w->SpeedButton1);
    using report::Style;
    const int normal = 0, exp = int(Style::expandido), c12 = int(Style::comp12), c17 = int(Style::comp17);
    struct Celula {
        int row, col;
        const char* text;
        int styles;
    };
    const QString hoje = db::serverToday().toString("dd/MM/yyyy");
    const Celula esperadas[] = {
        {3, 25, "Expedição - Romaneio: 5841", exp},
        {5, 2, "Romaneio: 5841", normal},
        {6, 2, "Agente: Carlos Mendes", normal},
        {6, 40, "Cidade: Campo Grande", normal},
        {6, 70, "UF: MS", normal},
        {8, 2, "Pedido: 1", normal},
        {10, 2, "Local Embarque : 0", c12},
        {12, 2, "Carrg.", c12},
        {12, 10, "Cliente Nome Fantasia", c12},
        {12, 32, "Produto", c12},
        {12, 65, "QTDE", c12},
        {12, 70, "Unid.", c12},
        // The item: 25 kg shown in kilograms; its loading order is the only one, so the lowest ("FUNDO").
        {13, 2, "1 - FUNDO", c17},
        {13, 10, "5830 - Boa Compra", c17},
        {13, 32, "Picanha Bovina Resfriada", c12},
        {13, 64, "   25,00", c17},
        {13, 72, "KG", c17},
        {14, 2, "Resumo por Produto - Local Embarque 0", normal},
        {15, 5, "Produto", c12},
        {15, 56, "Total(Unidades)", c12},
        {15, 70, "Total(Quilos)", c12},
        // 25 kg of a 20 kg box: 1.25 units; then the type's totals.
        {16, 2, "Caixas", c12},
        {16, 8, "5820", c17},
        {16, 13, "Picanha Bovina Resfriada", c12},
        {16, 63, "    1,25", c17},
        {16, 74, "    25,000", c17},
        {17, 63, "    1,25", c17},
        {17, 74, "    25,000", c17},
        {63, 74, "Pag: 1", normal},
    };
    auto achada = [&](const Celula& e) {
        for (const auto& c : w->RDprint1.calls())
            if (c.row == e.row && c.col == e.col && c.text == QString::fromUtf8(e.text)) return int(c.styles.toInt()) == e.styles;
        return false;
    };
    for (const Celula& e : esperadas) EXPECT_TRUE(achada(e)) << e.row << "/" << e.col << " " << e.text;
    bool data = false;
    for (const auto& c : w->RDprint1.calls()) data = data || (c.row == 7 && c.col == 2 && c.text == "Data: " + hoje);
    EXPECT_TRUE(data);
    semFalhas();
}

}  // namespace expedicao_test
