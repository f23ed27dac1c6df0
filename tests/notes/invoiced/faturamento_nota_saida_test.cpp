// The invoiced note detail: items with their weighings, totals by branch, tax lines, titles, and the
// record rules the browser applies when a note is posted or deleted.
#include <QLabel>

#include "finance/receivables/titulo_receber_novo_detalhe.h"
#include "framework/pesquisa_global.h"
#include "framework/pesquisa_global2.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/helpers.h"
#include "platform/ui/menu.h"
#include "tests/notes/invoiced/notas_faturadas_fixture.h"

using namespace faturadas_test;

namespace {

// Runs `trabalho` in the note editor opened on the browser's current note, then leaves it.
void noEditor(TF_Nota_Faturada& j, const std::function<void(TF_Faturamento_Nota_Saida&)>& trabalho,
              bool pelaTela = true) {
    ui::ModalDriver driver;
    driver.on("F_Faturamento_Nota_Saida", [&](ui::Form& f) {
        auto& d = static_cast<TF_Faturamento_Nota_Saida&>(f);
        trabalho(d);
        if (d.MainTable->state() != db::DataSetState::Browse) d.MainTable->cancel();
        return int(ui::mrCancel);
    });
    if (pelaTela) hands::pressOnPage(j.B_Modifica);
    else j.B_ModificaClick();  // a note whose "Modifica" the list keeps disabled, opened as its handler does
}
// The editor on a note whose "Modifica" the list disables.
void noEditorDireto(TF_Nota_Faturada& j, const std::function<void(TF_Faturamento_Nota_Saida&)>& trabalho) {
    noEditor(j, trabalho, false);
}

}  // namespace

TEST(ValorItem, ByBranchUnitAndHalfToEven) {
    struct Caso {
        const char* ramo;
        const char* tipo;
        int indice;
        double quantidade, peso, unitario, desconto, esperado;
    };
    for (const Caso& c : {Caso{"FRIG", "P", 0, 1, 10, 2.0, 10, 18.00},   // weighed by weight
                          Caso{"FRIG", "U", 1, 3, 10, 2.0, 0, 6.00},     // counted by quantity
                          Caso{"OUTR", "P", 0, 1, 10, 10.125, 0, 10.12},  // a tie goes to even
                          Caso{"OUTR", "P", 0, 1, 10, 10.135, 0, 10.14}}) {
        SCOPED_TRACE(c.ramo);
        EXPECT_DOUBLE_EQ(TF_Faturamento_Nota_Saida_Item::ValorItem(c.ramo, c.tipo, c.indice, c.quantidade, c.peso,
                                                                   c.unitario, c.desconto),
                         c.esperado);
    }
}

TEST_F(NotasFaturadas, ItemGridValuesAreRoundedByTheDatabase) {
    exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = 1, PESO = NULL, UNIDADE = 'UN', VALOR_UNITARIO = 10.125 "
         "WHERE ID_ITEM_SAIDA_PRODUTO = 6512");
    TF_Nota_Faturada& j = abre(5802);
    noEditorDireto(j, [&](TF_Faturamento_Nota_Saida& d) {
        EXPECT_DOUBLE_EQ(d.Q_Item_Saida->fieldByName("VALOR_TOTAL").asFloat(), 10.13);
        d.Atualiza_Totais();
        EXPECT_DOUBLE_EQ(d.MainTable->fieldByName("TOTAL_PRODUTOS").asFloat(), 10.13);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotasFaturadas, TotalsByBranchWithDiscountsFreightIpiAndSubstitution) {
    // The plant's note: 100 kg at 18.00, a promotional and a special discount, IPI and ST lines and freight.
    exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) "
         "VALUES (1, 6402, 'PR', 100)");
    exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) "
         "VALUES (2, 6402, 'ES', 50)");
    exec("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, TIPO_IMPOSTO, TIPO_TRIBUTACAO, IMPOSTO_DEBITADO) "
         "VALUES (6402, 2, 1, 30)");
    exec("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, TIPO_IMPOSTO, TIPO_TRIBUTACAO, IMPOSTO_DEBITADO) "
         "VALUES (6402, 1, 5, 20)");
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET FRETE = 40 WHERE SEQUENCIAL_NOTA_SAIDA = 6402");
    struct Caso {
        int fixo;
        double total;
    };
    // FRIG: products − discounts other than "ES" + IPI + ST, freight only with a fixed freight value.
    for (const Caso& c : {Caso{0, 1800 - 100 + 30 + 20}, Caso{1, 1800 - 100 + 30 + 20 + 40}}) {
        exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET FRETE_VALOR_FIXO = :F WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 701",
             {{"F", c.fixo}});
        TF_Nota_Faturada& j = abre(5801);
        vaiPara(6402);
        noEditorDireto(j, [&](TF_Faturamento_Nota_Saida& d) {
            d.Atualiza_Totais();
            EXPECT_DOUBLE_EQ(d.MainTable->fieldByName("VALOR_TOTAL").asFloat(), c.total) << c.fixo;
            EXPECT_DOUBLE_EQ(d.MainTable->fieldByName("QUANTIDADE_VOLUMES").asFloat(), 100);
        });
    }
    // Other branches: every discount; the note's freight, or with "METODO_D" no freight and the IPI.
    exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) "
         "VALUES (3, 6502, 'ES', 50)");
    exec("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, TIPO_IMPOSTO, TIPO_TRIBUTACAO, IMPOSTO_DEBITADO) "
         "VALUES (6502, 2, 1, 7)");
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET FRETE = 40 WHERE SEQUENCIAL_NOTA_SAIDA = 6502");
    for (auto [metodo, total] : {std::pair{"METODO_C", 360.0 - 50 + 40}, {"METODO_D", 360.0 - 50 + 7}}) {
        exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = :M", {{"M", metodo}});
        TF_Nota_Faturada& j = abre(5802);
        noEditorDireto(j, [&](TF_Faturamento_Nota_Saida& d) {
            d.Atualiza_Totais();
            EXPECT_DOUBLE_EQ(d.MainTable->fieldByName("VALOR_TOTAL").asFloat(), total) << metodo;
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A new item of product 2001 takes its nature and rate from the product's ICMS group line; each new weighing
// adds its weight to the note's net weight (100 kg before), an edited one does not add it again.
TEST_F(NotasFaturadas, AnItemWithItsWeighingsAndTheNetWeightTheyAddTo) {
    emDistribuicao(5801);
    TF_Nota_Faturada& j = abre(5801);
    vaiPara(6402);
    noEditor(j, [&](TF_Faturamento_Nota_Saida& d) {
        ui::ModalDriver item;
        item.on("F_Faturamento_Nota_Saida_Item", [&](ui::Form& f) {
            auto& e = static_cast<TF_Faturamento_Nota_Saida_Item&>(f);
            // The weight typed into the weighing's row and left with Enter; the row is then posted as leaving
            // it does (the checks below read the note's net weight before the item is saved).
            auto pesa = [&](const QString& peso) {
                hands::typeCell(e.DBGrid1, e.Q_Item_Lote->recNo() - 1, e.DBGrid1->columnOfField("PESO"), peso,
                                hands::CellLeave::Enter);
                e.Q_Item_Lote->post();
            };
            hands::type(e, "EdtProduto", "2001");
            hands::type(e, "EdtQuantidade", "20,5");
            hands::type(e, "EdtPeso", "20,5");
            hands::type(e, "EdtValorUnitario", "2");
            EXPECT_DOUBLE_EQ(e.MainTable->fieldByName("VALOR_TOTAL").asFloat(), 41.00);
            hands::pressOnPage(e.B_AdicionaPesagem);
            pesa("10,5");
            hands::pressOnPage(e.B_AdicionaPesagem);
            pesa("9");
            EXPECT_DOUBLE_EQ(d.MainTable->fieldByName("PESO_LIQUIDO").asFloat(), 119.5);
            // 19.500 weighed against 20.500 ordered: refused, the item back in edit.
            prompts->answer(ui::mrOk, "O total de pesagens ( 19,500 ), não confere com a quantidade do item ( 20,500 ) !");
            EXPECT_FALSE(ui::guard(nullptr, [&] { e.Verifica_Pesagens(); }));
            EXPECT_EQ(e.MainTable->state(), db::DataSetState::Edit);
            hands::pressOnPage(e.B_ModificaPesagem);
            pesa("10");
            e.Verifica_Pesagens();
            hands::press(e, "B_Grava");
            return e.modalResult() ? e.modalResult() : int(ui::mrCancel);
        });
        hands::pressOnPage(d.B_AdicionaItem);
        EXPECT_EQ(item.runs().size(), 1);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    const QVariant novo = scalar("SELECT MAX(ID_ITEM_SAIDA_PRODUTO) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE "
                                 "SEQUENCIAL_NOTA_SAIDA = 6402");
    EXPECT_EQ(scalar("SELECT CODIGO_NATUREZA_OPERACAO || '/' || ALIQUOTA_ICMS FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE "
                     "ID_ITEM_SAIDA_PRODUTO = :I", {{"I", novo}}).toString(),
              "5101/12");
    EXPECT_DOUBLE_EQ(scalar("SELECT PESO_LIQUIDO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6402").toDouble(), 119.5);
}

// Adding an item totals the note, also where the note's weight is recomputed after the item (METODO_B):
// 1 800 plus 10 × 2.00 makes 1 820.
TEST_F(NotasFaturadas, AddingAnItemTotalsTheNoteUnderEveryMethod) {
    exec("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 11");
    for (const char* metodo : {"METODO_B", "METODO_C"}) {
        SCOPED_TRACE(metodo);
        exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = :M", {{"M", QString(metodo)}});
        exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 6402 AND ID_ITEM_SAIDA_PRODUTO <> 6412");
        exec("UPDATE KORVA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 1800, TOTAL_PRODUTOS = 1800 WHERE SEQUENCIAL_NOTA_SAIDA = 6402");
        emDistribuicao(5801);
        TF_Nota_Faturada& j = abre(5801);
        vaiPara(6402);
        ui::ModalDriver driver;
        driver.on("F_Faturamento_Nota_Saida", [&](ui::Form& f) {
            auto& d = static_cast<TF_Faturamento_Nota_Saida&>(f);
            ui::ModalDriver item;
            item.on("F_Faturamento_Nota_Saida_Item", [&](ui::Form& f2) {
                auto& e = static_cast<TF_Faturamento_Nota_Saida_Item&>(f2);
                hands::type(e, "EdtProduto", "2001");
                hands::type(e, "EdtQuantidade", "10");
                hands::choose(e, "RgTipoUnidade", "Unidade");
                hands::type(e, "EdtValorUnitario", "2");
                hands::press(e, "B_Grava");
                return e.modalResult() ? e.modalResult() : int(ui::mrCancel);
            });
            hands::pressOnPage(d.B_AdicionaItem);
            EXPECT_DOUBLE_EQ(d.MainTable->fieldByName("VALOR_TOTAL").asFloat(), 1820);
            hands::press(d, "B_Grava");
            return d.modalResult() ? d.modalResult() : int(ui::mrCancel);
        });
        hands::pressOnPage(j.B_Modifica);
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        erros.clear();
        EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6402").toDouble(),
                         1820);
    }
}

TEST_F(NotasFaturadas, GeneratedTaxLinesAndTitlesAndARefusedTitleRun) {
    exec("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 6402");
    exec("DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 6402");
    TF_Nota_Faturada& j = abre(5801);
    vaiPara(6402);
    noEditor(j, [&](TF_Faturamento_Nota_Saida& d) {
        hands::pressOnPage(d.B_GerarTributos);
        EXPECT_EQ(d.Q_Tributacao_Saida->recordCount(), 1);
        EXPECT_DOUBLE_EQ(d.Q_Tributacao_Saida->fieldByName("IMPOSTO_DEBITADO").asFloat(), 216.0);  // 12 % of 1800
        EXPECT_TRUE(d.B_GerarTitulos->isEnabled());
        hands::typeOnPage(d.Edit2, "0");
        prompts->answer(ui::mrOk, "Agente de Vendas deve ser informado!");
        hands::pressOnPage(d.B_GerarTitulos);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        hands::typeOnPage(d.Edit1, "41");
        hands::typeOnPage(d.Edit2, "501");
        hands::typeOnPage(d.Edit3, "30");
        hands::pressOnPage(d.B_GerarTitulos);
        EXPECT_EQ(d.Q_Titulos->recordCount(), 2);
        EXPECT_FALSE(d.B_GerarTitulos->isEnabled());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(scalar("SELECT WM_CONCAT(NUMERO_TITULO || '=' || VALOR) FROM (SELECT NUMERO_TITULO, VALOR FROM "
                     "KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 6402 ORDER BY NUMERO_TITULO)").toString(),
              "35-1=900,35-2=900");
}

TEST_F(NotasFaturadas, PostingRefusesAPrintedSealAndAnOrderOfAnotherLoad) {
    exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1 WHERE CODIGO_EMPRESA = 11");
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SELO_FISCAL = '777' WHERE SEQUENCIAL_NOTA_SAIDA = 6403");
    TF_Nota_Faturada& j = abre(5801);
    vaiPara(6402);
    db::Query& q = *j.Q_Nota_Fiscal;
    q.edit();
    q.fieldByName("SELO_FISCAL").setValue("777");
    prompts->answer(ui::mrOk, "Este número de Selo Fiscal já foi impresso");
    EXPECT_FALSE(ui::guard(nullptr, [&] { q.post(); }));
    q.fieldByName("SELO_FISCAL").setValue("778");
    q.fieldByName("SEQUENCIAL_PEDIDO").setValue(58021);  // an order of the "OUTR" load
    prompts->answer(ui::mrOk, "O Pedido digitado não consta no Romaneio a ser Faturado !");
    EXPECT_FALSE(ui::guard(nullptr, [&] { q.post(); }));
    q.fieldByName("SEQUENCIAL_PEDIDO").setValue(58011);
    q.post();
    EXPECT_EQ(scalar("SELECT SELO_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6402").toString(), "778");
    EXPECT_EQ(q.fieldByName("BOLETO").asString(), "Sim");
    EXPECT_EQ(q.fieldByName("DUPLICATA").asString(), "Não");
}

TEST_F(NotasFaturadas, DeletingAPlantNoteTakesItsTitlesUnlessOneIsSettled) {
    exec("INSERT INTO KORVA_VEN.ITEM_ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) "
         "VALUES (5801, 58011, 6402)");
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE) WHERE SEQUENCIAL_TITULO_RECEBER = 58012");
    TF_Nota_Faturada& j = abre(5801);
    vaiPara(6402);
    prompts->answer(ui::mrYes, "Deseja excluir registro?").answer(ui::mrOk, "35-2");
    hands::pressOnPage(j.B_Exclui_Nota);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6402").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 6402").toInt(), 2);
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 58012");
    erros.clear();
    vaiPara(6402);
    prompts->answer(ui::mrYes, "Deseja excluir registro?");
    hands::pressOnPage(j.B_Exclui_Nota);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    for (const char* sql : {"SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6402",
                            "SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (58011, 58012)",
                            "SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 6402",
                            "SELECT COUNT(*) FROM KORVA_VEN.ITEM_ROMANEIO WHERE SEQUENCIAL_NOTA_SAIDA = 6402"})
        EXPECT_EQ(scalar(sql).toInt(), 0) << sql;
}

TEST_F(NotasFaturadas, AddingAPlantNoteTakesTheSeriesNextNumberAgainWhenItWasTaken) {
    const int proximo = scalar("SELECT MAX(NOTA_SAIDA) + 1 FROM KORVA_MAT.NOTA_SAIDA WHERE SERIE = '1'").toInt();
    TF_Nota_Faturada& j = abre(5801);
    ui::ModalDriver driver;
    driver.on("F_Faturamento_Nota_Saida", [&](ui::Form& f) {
        auto& d = static_cast<TF_Faturamento_Nota_Saida&>(f);
        db::Query& n = *d.MainTable;
        EXPECT_EQ(n.fieldByName("NOTA_SAIDA").asInteger(), proximo);
        EXPECT_EQ(n.fieldByName("ESPECIE_VOLUMES").asString(), "CARNE BOVINA");
        // The editor keeps the order, client and category boxes closed: the note's are set in its row.
        n.fieldByName("CODIGO_CLIENTE").setValue(200);
        n.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(701);
        n.fieldByName("SEQUENCIAL_PEDIDO").setValue(58011);
        // Another workstation prints number 37 meanwhile.
        exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, SERIE, SITUACAO) "
             "VALUES (990001, :N, 11, 'NF', '1', 'G')", {{"N", proximo}});
        hands::pressOnPage(d.B_Grava);
        return int(ui::mrOk);
    });
    hands::pressOnPage(j.B_Adiciona);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 5801 AND NOTA_SAIDA = :N",
                     {{"N", proximo + 1}}).toInt(), 1);
    EXPECT_EQ(j.novo_registro, 0);
}

TEST_F(NotasFaturadas, ATypedTitleBelongsToTheNoteAndItsOrder) {
    TF_Nota_Faturada& j = abre(5801);
    vaiPara(6402);
    noEditor(j, [&](TF_Faturamento_Nota_Saida& d) {
        // The note's titles exist: the charging species and agent boxes are closed to the user.
        EXPECT_FALSE(d.Edit1->isEnabled());
        ui::ModalDriver titulo;
        titulo.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            EXPECT_FALSE(t.MovrenDBRadioGroup1->isEnabled());
            EXPECT_EQ(t.MainTable->fieldByName("NUMERO_TITULO").asString(), "35-3");
            EXPECT_DOUBLE_EQ(t.MainTable->fieldByName("VALOR").asFloat(), 1800);
            hands::typeOnPage(t.MovrenDBDateTimeEdit2, "09062026");
            hands::typeOnPage(t.DBE_Valor, "100");
            hands::pressOnPage(t.B_Grava);
            return int(ui::mrOk);
        });
        hands::pressOnPage(d.B_AdicionarTitulos);
        EXPECT_EQ(d.Q_Titulos->recordCount(), 3);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(scalar("SELECT R.SEQUENCIAL_PEDIDO || '/' || T.ORIGEM || '/' || T.VALOR FROM KORVA_FIN.TITULO_RECEBER T, "
                     "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE T.NUMERO_TITULO = '35-3' AND "
                     "R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_NOTA_SAIDA = 6402")
                  .toString(),
              "58011/F/100");
}

TEST_F(NotasFaturadas, EditedSuframaAndDispensedIcmsDiscountsKeepTheirCodes) {
    exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) "
         "VALUES (1, 6402, 'SF', 10)");
    exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) "
         "VALUES (2, 6402, 'IC', 20)");
    TF_Nota_Faturada& j = abre(5801);
    vaiPara(6402);
    noEditor(j, [&](TF_Faturamento_Nota_Saida& d) {
        // Each post stores the row and reopens the list with the totals.
        for (int id : {1, 2}) {
            ASSERT_TRUE(d.Q_Desconto_Nota->locate("ID_NOTA_SAIDA_DESCONTO", id));
            d.Q_Desconto_Nota->edit();
            d.Q_Desconto_Nota->fieldByName("VALOR").setValue(d.Q_Desconto_Nota->fieldByName("VALOR").asFloat() + 1);
            d.Q_Desconto_Nota->post();
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(scalar("SELECT WM_CONCAT(TIPO || VALOR) FROM (SELECT TIPO, VALOR FROM KORVA_MAT.NOTA_SAIDA_DESCONTO "
                     "WHERE SEQUENCIAL_NOTA_SAIDA = 6402 ORDER BY ID_NOTA_SAIDA_DESCONTO)").toString(),
              "SF11,IC21");
}

namespace {

// Answers the look-up dialogs: records what each lists in its column `coluna` (1-based) and chooses the row
// holding `escolha` there; an empty choice cancels.
struct Pesquisas {
    QStringList listados;
    QVariant escolha;
    int coluna = 1;
    void liga(ui::ModalDriver& driver) {
        auto responde = [this](db::Query& q) {
            listados.clear();
            if (!q.active()) q.open();
            for (q.first(); !q.eof(); q.next()) listados << q.field(coluna - 1).asString();
            if (!escolha.isValid()) return int(ui::mrCancel);
            for (q.first(); !q.eof(); q.next())
                if (q.field(coluna - 1).asString() == escolha.toString()) return int(ui::mrOk);
            ADD_FAILURE() << "not listed: " << escolha.toString().toStdString();
            return int(ui::mrCancel);
        };
        driver.on("F_PesquisaGlobal2", [responde](ui::Form& f) { return responde(*static_cast<TF_PesquisaGlobal2&>(f).Query); });
        driver.on("F_PesquisaGlobal", [responde](ui::Form& f) {
            auto& g = static_cast<TF_PesquisaGlobal&>(f);
            if (g.WordSearch) hands::press(g.B_Pesquisa);  // every row: the typed text is empty
            return responde(*g.Query);
        });
    }
    void escolhe(int c, const QVariant& v) {
        coluna = c;
        escolha = v;
    }
};

int teclaF3(QWidget* caixa) {
    int key = Qt::Key_F3;
    dynamic_cast<ui::Control*>(caixa)->onKeyDown(caixa, key, {});
    return key;
}

}  // namespace

TEST_F(NotasFaturadas, TheHeaderAndTitleLookupsOfferWhatTheNoteMayTakeAndRunTheBoxesExits) {
    // Client 901 of the order's agent, blocked by its latest event; 902 free but of no agent of the order.
    exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, UF) VALUES (901, 'B', 'Bloqueado Ltda', 'MS')");
    exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, UF) VALUES (902, 'O', 'Outro Ltda', 'MS')");
    exec("INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (901, 501)");
    exec("INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
         "VALUES (9011, 901, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 'D')");
    exec("INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
         "VALUES (9012, 901, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 'B')");
    // The client's situation allows condition 30 only.
    exec("INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (CODIGO_CONDICAO_PAGAMENTO, DESCRICAO, TIPO, SEQUENCIAL_CONDICAO_PAGAMENTO) "
         "VALUES (60, 'À vista', 1, 60)");
    exec("UPDATE KORVA_FIN.CLIENTE SET CODIGO_SITUACAO = 3 WHERE CODIGO_CLIENTE = 200");
    exec("INSERT INTO KORVA_FIN.CONDICAO_SITUACAO (CODIGO_SITUACAO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (3, 30)");
    exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_A'");
    exec("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 6402");
    emDistribuicao(5801);
    TF_Nota_Faturada& j = abre(5801);
    vaiPara(6402);
    noEditor(j, [&](TF_Faturamento_Nota_Saida& d) {
        ui::ModalDriver driver;
        Pesquisas p;
        p.liga(driver);
        db::Query& n = *d.MainTable;
        // A category chosen by word goes on to a new item.
        ui::ModalDriver itens;
        itens.on("F_Faturamento_Nota_Saida_Item", [](ui::Form& f) {
            static_cast<TF_Faturamento_Nota_Saida_Item&>(f).MainTable->cancel();
            return int(ui::mrCancel);
        });
        p.escolhe(2, 701);
        hands::pressOnPage(d.B_Categoria);
        EXPECT_EQ(d.Lb_Categoria->caption(), "Venda de carnes");
        EXPECT_EQ(itens.runs().size(), 1);
        // Orders of the load only; the chosen one brings its category and locks it.
        p.escolhe(1, 8812);
        hands::pressOnPage(d.B_Pedido);
        EXPECT_EQ(p.listados, (QStringList{"8811", "8812", "8813"}));
        EXPECT_EQ(n.fieldByName("SEQUENCIAL_PEDIDO").asInteger(), 58012);
        EXPECT_FALSE(d.B_Categoria->isEnabled());
        // Clients: the blocked one never, the one of another agent only under "METODO_C".
        p.escolhe(3, 200);
        hands::pressOnPage(d.B_Cliente);
        EXPECT_TRUE(p.listados.contains("200"));
        EXPECT_FALSE(p.listados.contains("901"));
        EXPECT_FALSE(p.listados.contains("902"));
        exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_C'");
        p.escolhe(3, 902);
        hands::pressOnPage(d.B_Cliente);
        EXPECT_FALSE(p.listados.contains("901"));
        EXPECT_EQ(n.fieldByName("CODIGO_CLIENTE").asInteger(), 902);
        EXPECT_EQ(d.Lb_Cliente->caption(), "Outro Ltda");
        n.fieldByName("CODIGO_CLIENTE").setValue(200);
        // A cancelled look-up leaves the box as it was.
        p.escolhe(2, QVariant());
        hands::pressOnPage(d.B_Transportadora);
        EXPECT_FALSE(p.listados.isEmpty());
        const QVariant transportadora = n.fieldByName("SEQUENCIAL_TRANSPORTADORA").value();
        // F3 in the carrier box: the carrier and its name.
        const QVariant outra = scalar("SELECT MAX(SEQUENCIAL_TRANSPORTADORA) FROM KORVA_VEN.TRANSPORTADORA");
        p.escolhe(2, outra);
        EXPECT_EQ(teclaF3(d.EdtTransportadora), 0);
        EXPECT_NE(n.fieldByName("SEQUENCIAL_TRANSPORTADORA").value(), transportadora);
        EXPECT_EQ(d.Lb_Transportadora->caption(),
                  scalar("SELECT RAZAO_SOCIAL FROM KORVA_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :T",
                         {{"T", outra}}).toString());
        // The titles' boxes: species, agent, and the conditions the client's situation allows.
        p.escolhe(2, 41);
        EXPECT_EQ(teclaF3(d.Edit1), 0);
        EXPECT_EQ(d.Edit1->text(), "41");
        EXPECT_FALSE(d.Lb_Especie->caption().isEmpty());
        p.escolhe(2, 501);
        hands::pressOnPage(d.B_Agente);
        EXPECT_EQ(d.Lb_Agente->caption(), "Carlos Representações");
        p.escolhe(2, 30);
        hands::pressOnPage(d.B_Condicao);
        EXPECT_EQ(p.listados, QStringList{"30"});
        EXPECT_EQ(d.Edit3->text(), "30");
        EXPECT_EQ(d.Lb_Condicao->caption(), "30/60 dias");
        // The page shortcuts.
        hands::pressKey(d, "Alt+U");
        EXPECT_EQ(d.PageControl1->activePage(), d.TS_Titulos);
        EXPECT_FALSE(d.Titulos1->isVisible());
        hands::pressKey(d, "Alt+P");
        EXPECT_EQ(d.PageControl1->activePage(), d.TS_Transporte);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotasFaturadas, TheItemsProductLookupKeepsToTheOrdersProductsOutsideMethodC) {
    exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA) "
         "VALUES (9901, '9901', 'Fora do pedido', 'KG')");
    exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) "
         "VALUES (990001, 58011, 10, 100)");
    emDistribuicao(5801);
    TF_Nota_Faturada& j = abre(5801);
    vaiPara(6402);
    for (const char* metodo : {"METODO_A", "METODO_C"}) {
        SCOPED_TRACE(metodo);
        exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = :M", {{"M", metodo}});
        noEditor(j, [&](TF_Faturamento_Nota_Saida& d) {
            ui::ModalDriver item;
            Pesquisas p;
            p.liga(item);
            int editores = 0;
            item.on("F_Faturamento_Nota_Saida_Item", [&](ui::Form& f) {
                ++editores;
                auto& e = static_cast<TF_Faturamento_Nota_Saida_Item&>(f);
                EXPECT_TRUE(e.B_Produto->isEnabled());
                EXPECT_EQ(e.EdtProduto->color(), ui::stringToColor("clWindow"));
                p.escolhe(2, "1001");
                EXPECT_EQ(teclaF3(e.EdtProduto), 0);
                EXPECT_EQ(p.listados.contains("9901"), QString(metodo) == "METODO_C");
                EXPECT_EQ(e.MainTable->fieldByName("CODIGO_PRODUTO").asString(), "1001");
                EXPECT_EQ(e.MainTable->fieldByName("DESCRICAO_PRODUTO").asString(), "Contrafilé bovino resfriado");
                e.MainTable->cancel();
                return int(ui::mrCancel);
            });
            hands::pressOnPage(d.B_AdicionaItem);
            EXPECT_EQ(editores, 1);
            // An item being altered keeps its product.
            ui::ModalDriver altera;
            altera.on("F_Faturamento_Nota_Saida_Item", [](ui::Form& f) {
                auto& e = static_cast<TF_Faturamento_Nota_Saida_Item&>(f);
                EXPECT_FALSE(e.B_Produto->isEnabled());
                EXPECT_FALSE(e.EdtProduto->isEnabled());
                EXPECT_EQ(e.EdtProduto->color(), ui::stringToColor("clMenu"));
                e.MainTable->cancel();
                return int(ui::mrCancel);
            });
            hands::pressOnPage(d.B_ModificaItem);
        });
    }
}

TEST_F(NotasFaturadas, TheGridMenusAndTitleShortcutsPressTheirButtonsOnlyWhileEnabled) {
    TF_Nota_Faturada& j = abre(5801);
    noEditorDireto(j, [&](TF_Faturamento_Nota_Saida& d) {
        TF_Faturamento_Nota_Saida_Item& it = *d.item();
        struct Caso {
            QWidget* onde;            // the control whose menu answers
            ui::MenuItem* entrada;
            const char* atalho;       // empty: the entry is chosen from the menu
            ui::SpeedButton* botao;
            bool visivel;
        };
        const Caso casos[] = {
            {d.DBGridItens, d.AdicionaItem1, "", d.B_AdicionaItem, true},
            {d.DBGridItens, d.ModificaItem1, "", d.B_ModificaItem, true},
            {d.DBGridItens, d.ExcluiItem1, "", d.B_ExcluiItem, true},
            {d.DBGridDescontos, d.AdicionaDesconto1, "Insert", d.B_AdicionaDesconto, true},
            {d.DBGridDescontos, d.ModificaDesconto1, "Enter", d.B_ModificaDesconto, true},
            {d.DBGridDescontos, d.ExcluiDesconto1, "Ctrl+Del", d.B_ExcluiDesconto, true},
            {d.TS_Titulos, d.GerarTitulos1, "Ctrl+G", d.B_GerarTitulos, false},
            {d.DBGridTitulos, d.AdicionarTitulos1, "Insert", d.B_AdicionarTitulos, false},
            {d.DBGridTitulos, d.ModificarTitulos1, "Enter", d.B_ModificarTitulos, false},
            {it.DBGrid1, it.AdicionaPesagem1, "", it.B_AdicionaPesagem, true},
            {it.DBGrid1, it.ModificaPesagem1, "", it.B_ModificaPesagem, false},
            {it.DBGrid1, it.ExcluiPesagem1, "", it.B_ExcluiPesagem, true},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.entrada->objectName().toStdString());
            ui::PopupMenu* menu = ui::popupMenu(c.onde);
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(c.entrada->parentMenu(), menu);
            EXPECT_EQ(c.entrada->isVisible(), c.visivel);
            const QKeyCombination tecla = ui::textToShortCut(c.atalho);
            if (*c.atalho) {
                EXPECT_EQ(menu->findShortCut(tecla), c.entrada);
            }
            // The button's own work is replaced by a counter while the entry is tried.
            const auto acao = c.botao->onClick;
            const bool habilitado = c.botao->isEnabled();
            int pressionado = 0;
            c.botao->onClick = [&](QObject*) { ++pressionado; };
            for (bool ligado : {true, false}) {
                c.botao->setEnabled(ligado);
                if (*c.atalho) {
                    EXPECT_TRUE(menu->isShortCut(tecla));
                } else {
                    if (c.visivel && c.onde->window()->isVisible()) hands::press(c.entrada);
                    else c.entrada->click();  // a hidden entry, or the weighing grid's of an item editor not open here
                }
            }
            EXPECT_EQ(pressionado, 1);
            c.botao->onClick = acao;
            c.botao->setEnabled(habilitado);
        }
    });
}

TEST_F(NotasFaturadas, TheFiscalStampBoxesAndTheirCaptionsFollowTheCompanysSetting) {
    for (int usa : {0, 1}) {
        SCOPED_TRACE(usa);
        exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = :U WHERE CODIGO_EMPRESA = 12", {{"U", usa}});
        TF_Nota_Faturada& j = abre(5802);
        noEditorDireto(j, [&](TF_Faturamento_Nota_Saida& d) {
            for (QWidget* w : std::initializer_list<QWidget*>{d.EdtSeloNumero, d.EdtSeloDigito, d.EdtSeloSerie}) {
                SCOPED_TRACE(w->objectName().toStdString());
                EXPECT_EQ(w->isHidden(), usa != 1);
                int legendas = 0;
                for (QLabel* l : d.findChildren<QLabel*>()) {
                    if (l->buddy() != w) continue;
                    ++legendas;
                    EXPECT_EQ(l->isHidden(), usa != 1);
                }
                EXPECT_EQ(legendas, 1);
            }
        });
    }
}
