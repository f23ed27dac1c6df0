// The tabs of the stand-alone note item editor: the export references (incoming notes of an indirect
// export, remittance notes of a batch) with the balance each note has left; the warehouse, cost object and
// accounting panel; the asset tab's lookups; the tax tabs by category and country.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QTextCursor>

#include "framework/pesquisa_global.h"
#include "framework/pesquisa_global5.h"
#include "notes/standalone/nota_avulsa_detalhe_dialogos.h"
#include "notes/standalone/nota_avulsa_detalhe_item.h"
#include "notes/standalone/nota_avulsa_detalhe_item_exportacao.h"
#include "tests/notes/standalone/nota_avulsa_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace avulsa_test {

namespace {

class ItemAvulsa : public NotaAvulsa {
  protected:
    // A note of category `categoria` with one item of product 2001 (material 520, classification 1), 100 KG.
    void notaComItem(int seq, int categoria) {
        nota(seq, categoria);
        exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PORTO = 1 WHERE SEQUENCIAL_NOTA_SAIDA = :S", {{"S", seq}});
        exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM, SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO,\n"
             " CODIGO_PRODUTO, SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, PESO, QUANTIDADE, VALOR_UNITARIO,\n"
             " VALOR_TOTAL, CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, CODIGO_NATUREZA_OPERACAO,\n"
             " ID_CLASSIFICACAO_FISCAL)\n"
             "VALUES (:I, :I, :S, 'P', '2001', 20, 520, 'KG', 100, 4, 30, 3000, '000', '53', '01', 5102, 1)",
             {{"I", seq * 10}, {"S", seq}});
    }
    // An incoming note of a purchase for export (CFOP 1501) with a line of material 520.
    void notaEntrada(int seq, double quantidade) {
        exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (:S, 'A')", {{"S", seq}});
        exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,\n"
             " DATA_ENTRADA, CODIGO_FORNECEDOR, ID_NOTA_FISCAL) VALUES (:S, 1, :S, '1', 'NFe', TRUNC(SYSDATE), 9300, :S)",
             {{"S", seq}});
        exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE,\n"
             " CODIGO_NATUREZA_OPERACAO, UNIDADE_ENTRADA) VALUES (:S, :S, 520, :Q, 1501, 'KG')",
             {{"S", seq}, {"Q", quantidade}});
    }
    // An export reference of another stand-alone note in situation `situacao` to the incoming note.
    void exportadoPorOutraNota(int seq, const QString& situacao, int entrada, double quantidade) {
        nota(seq, 8706, 200, situacao);
        exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM, SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA)\n"
             "VALUES (:I, :I, :S)",
             {{"I", seq * 10}, {"S", seq}});
        exec("INSERT INTO KORVA_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, SEQUENCIAL_ITEM_NOTA_SERVICO,\n"
             " SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (:I, :I, :E, 520, :Q, 'RE')",
             {{"I", seq * 10}, {"E", entrada}, {"Q", quantidade}});
    }
    // Runs `work` in the item editor opened on the first item of note `seq`.
    void noItem(int seq, const std::function<void(TF_Nota_Avulsa_Detalhe_Item&)>& work) {
        bool aberto = false;
        noEditor(seq, [&](TF_Nota_Avulsa_Detalhe& d) {
            ui::ModalDriver driver;
            driver.on("F_Nota_Avulsa_Detalhe_Item", [&](ui::Form& f) {
                aberto = true;
                auto& e = static_cast<TF_Nota_Avulsa_Detalhe_Item&>(f);
                if (e.MainTable->state() == db::DataSetState::Browse) e.MainTable->edit();
                work(e);
                if (e.MainTable->state() != db::DataSetState::Browse) e.MainTable->cancel();
                // The quantity rule is tested on its own: leave without it.
                e.pgcExportacao->hide();
                return int(ui::mrCancel);
            });
            hands::pickTab(d.TabItens);
            hands::press(d.b_modifica_item);
        });
        EXPECT_TRUE(aberto) << "the item editor of note " << seq << " did not open";
    }
    // Category 8701 posts its sales to the company's account of its commitment code, an account with cost
    // centres whose items take a cost object.
    void contabilizaComCentroDeCusto() {
        exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, DESCRICAO, POSSUI_CENTRO_CUSTO)\n"
             " VALUES (9751, 310101, 1, 'Receita de vendas de carnes', 1)");
        exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET CODIGO_EMPENHO = 310101, CONTABILIZAR = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 8701");
        exec("INSERT INTO KORVA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_C) VALUES ('v$saida_venda_objeto_custo', 'C')");
    }
    void SetUp() override {
        NotaAvulsa::SetUp();
        exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (9300, 'Frigorífico Vale Verde')");
    }
};

// The row of the lookup whose first column is `chave`, read before it is answered; cancels.
ui::ModalDriver::Callback le(QVariantMap& linha, const QVariant& chave, bool& achou) {
    return [&linha, chave, &achou](ui::Form& f) {
        auto& p = static_cast<TPesquisaBase&>(f);
        achou = false;
        for (p.Query->first(); !p.Query->eof(); p.Query->next())
            if (p.Query->field(0).value() == chave) {
                achou = true;
                for (int i = 0; i < p.Query->fieldCount(); ++i)
                    linha[p.Query->field(i).fieldName()] = p.Query->field(i).value();
                break;
            }
        return int(ui::mrCancel);
    };
}

}  // namespace

TEST_F(ItemAvulsa, TheExportPagesFollowTheConfigurationAndTheCategorysFlags) {
    notaComItem(9701, 8706);
    exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_LOTE = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 8706");
    exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, PERMITE_NOTA_AVULSA,\n"
         " PERMISSAO_EMPRESA, OPERACAO, SUB_OPERACAO, OBRIGATORIO_TITULO_RECEBER) VALUES (8711, 'Exportação direta', 1, 1, 0, 'V', 'EXP', 1)");
    notaComItem(9702, 8711);
    abre();
    struct Caso {
        int nota, utiliza;
        bool aba, paginas, entrada, saida;
    } casos[] = {{9701, 0, true, true, true, true}, {9701, 1, false, false, false, false}, {9702, 0, true, false, false, false}};
    for (const Caso& c : casos) {
        exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_EXPORTACAO = :U", {{"U", c.utiliza}});
        noItem(c.nota, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
            EXPECT_EQ(e.tsExportacao->tabVisible(), c.aba) << c.nota << " " << c.utiliza;
            if (!c.aba) return;
            EXPECT_EQ(!e.pgcExportacao->isHidden(), c.paginas) << c.nota;
            if (!c.paginas) {
                // Only the drawback field: the quantity rule does not run.
                EXPECT_NO_THROW(e.ValidaQuantidadeExportada());
                return;
            }
            EXPECT_EQ(e.tsNotaEntradaRef->tabVisible(), c.entrada);
            EXPECT_EQ(e.tsNotaSaidaRef->tabVisible(), c.saida);
            EXPECT_TRUE(e.Q_ItemExportacao->active());
            EXPECT_TRUE(e.Q_ItemExportacaoSaida->active());
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The editor's title names what the item is: a product's, and a service's once the kind is changed.
TEST_F(ItemAvulsa, TheEditorsTitleNamesTheKindOfItem) {
    notaComItem(9711, 8701);
    abre();
    noItem(9711, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        EXPECT_EQ(e.windowTitle(), "Detalhes Produtos");
        ASSERT_TRUE(hands::choose(e.MovrenDBRadioGroup1, "Serviço"));
        EXPECT_EQ(e.windowTitle(), "Detalhes Serviços");
    });
}

TEST_F(ItemAvulsa, TheEditorShowsItsPriceWholeAndTabsAsTheFieldsStand) {
    notaComItem(9712, 8701);
    exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET VALOR_UNITARIO = 12345.6789, QUANTIDADE = 1500, PESO = 12345.5 "
         "WHERE SEQUENCIAL_NOTA_SAIDA = 9712");
    abre();
    noItem(9712, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        EXPECT_EQ(e.DBEditUnitario->displayText(), "12.345,67890000");
        // The quantity, the weight, the price and the total read whole.
        for (ui::DBEdit* b : {e.DBEditQuantidade, e.DBEditPeso, e.DBEditUnitario, e.DBEditTotal})
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->displayText()), b->contentsRect().width() - 4)
                << b->objectName().toStdString() << " cuts " << b->displayText().toStdString();
        // The editor opens on the product, ready for its code; Tab walks from the kind of item to the product
        // beside it, then to the rows below, left to right.
        ASSERT_TRUE(e.focusWidget());
        EXPECT_EQ(e.focusWidget(), e.DBEdit9) << e.focusWidget()->objectName().toStdString();
        const QStringList visual{"MovrenDBRadioGroup1", "DBEdit9", "DBMemoDescricao", "DBEditAlmoxarifado",
                                 "DBEditQuantidade", "DBEditPeso", "DBEditUnitario", "DBEditDescontoValor", "DBEdit15"};
        QStringList vistos;
        for (const QString& n : hands::tabStops(e))
            if (visual.contains(n)) vistos << n;
        EXPECT_EQ(vistos, visual);
        // A discount of 12,5 % typed on that price: the percentage and the discount's value read whole too.
        EXPECT_TRUE(hands::type(e.DBEditDescontoPerc, "12,5"));
        for (ui::DBEdit* b : {e.DBEditDescontoPerc, e.DBEditDescontoValor, e.DBEditTotal})
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->displayText()), b->contentsRect().width() - 4)
                << b->objectName().toStdString() << " cuts " << b->displayText().toStdString();
    });
}

TEST_F(ItemAvulsa, AnIndirectExportLineNeedsItsRegistrationAndQuantityAndSavesTheItemFirst) {
    notaComItem(9711, 8706);
    notaEntrada(97110, 100);
    abre();
    noItem(9711, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        hands::pickTab(e.tsExportacao);
        hands::type(e, "DBEditDrawnback", "20260000001");
        ui::ModalDriver driver;
        driver.on("F_Nota_Avulsa_Detalhe_item_exportacao", [&](ui::Form& f) {
            auto& x = static_cast<TF_Nota_Avulsa_Detalhe_item_exportacao&>(f);
            db::Query& q = *x.MainTable;
            EXPECT_GT(q.fieldByName("ID_ITEM_NOTA_EXPORTACAO").asFloat(), 0);
            EXPECT_EQ(q.fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").asInteger(), 97110);
            EXPECT_EQ(q.fieldByName("CODIGO_MATERIAL").asInteger(), 520);
            hands::type(x.DBEditnota, "97110");
            EXPECT_EQ(q.fieldByName("FORNECEDOR").asString(), "9300-Frigorífico Vale Verde");
            EXPECT_EQ(q.fieldByName("NOTA_ENTRADA").asInteger(), 97110);
            struct Recusa {
                const char* re;
                double quantidade;
                const char* mensagem;
            } recusas[] = {{"", 60, "É obrigatório informar o Número Registro de Exportação (R.E.)!"},
                           {"2026/0001", 0, "A quantidade exportada deve ser maior que zero!"}};
            for (const Recusa& r : recusas) {
                hands::type(x.DBEditRE, r.re);
                hands::type(x.DBEditQuantidade, QString::number(r.quantidade));
                prompts->answer(ui::mrOk, r.mensagem);
                hands::press(x.B_Grava);
                EXPECT_EQ(prompts->pendingAnswers(), 0) << r.mensagem;
                EXPECT_NE(q.state(), db::DataSetState::Browse);
            }
            hands::type(x.DBEditQuantidade, "60");
            hands::press(x.B_Grava);
            return x.modalResult() ? x.modalResult() : int(ui::mrOk);
        });
        hands::pickTab(e.tsNotaEntradaRef);
        hands::press(e.btnIncluirEntradaRef);
        // The item was written before the line, and is being edited again.
        EXPECT_EQ(scalar("SELECT NUMERO_DRAWNBACK FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 97110")
                      .toString(),
                  "20260000001");
        EXPECT_EQ(e.MainTable->state(), db::DataSetState::Edit);
        ASSERT_EQ(e.Q_ItemExportacao->recordCount(), 1);
        EXPECT_DOUBLE_EQ(e.Q_ItemExportacao->fieldByName("QUANTIDADE").asFloat(), 100);
        // The lines add up to 60 of the 100 KG: the item is not saved.
        prompts->answer(ui::mrOk, "está menor que a quantidade do item da Nota! Quantidade exportada:60");
        hands::press(e.B_Grava);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_NE(e.MainTable->state(), db::DataSetState::Browse);
        // Deleting the line asks first.
        prompts->answer(ui::mrYes, "Deseja excluir");
        hands::press(e.btnExcluirEntradaRef);
        EXPECT_EQ(e.Q_ItemExportacao->recordCount(), 0);
    });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.ITEM_NOTA_EXPORTACAO").toInt(), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItemAvulsa, AnIncomingNotesBalanceCountsIssuedNotesAndOrdersNotCancelled) {
    notaComItem(9721, 8706);
    notaEntrada(97210, 100);  // 100 less 30 (issued note) and 20 (open order): 50 left
    exportadoPorOutraNota(9722, "I", 97210, 30);
    exportadoPorOutraNota(9723, "G", 97210, 40);  // not issued: does not count
    exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SITUACAO) VALUES (97201, 97201, 'A'), (97202, 97202, 'C')");
    exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_ENTRADA,\n"
         " CODIGO_MATERIAL, QUANTIDADE_EXPORTADA) VALUES (1, 97201, 97210, 520, 20), (2, 97202, 97210, 520, 25)");
    notaEntrada(97220, 10);  // wholly exported by an issued note
    exportadoPorOutraNota(9724, "I", 97220, 10);
    notaEntrada(97230, 15);  // already referenced by this item: left out of the lookup, still accepted typed
    exec("INSERT INTO KORVA_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, SEQUENCIAL_ITEM_NOTA_SERVICO,\n"
         " SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (97231, 97210, 97230, 520, 5, 'RE')");
    abre();
    noItem(9721, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        ui::ModalDriver driver;
        driver.on("F_Nota_Avulsa_Detalhe_item_exportacao", [&](ui::Form& f) {
            auto& x = static_cast<TF_Nota_Avulsa_Detalhe_item_exportacao&>(f);
            db::Query& q = *x.MainTable;
            ui::ModalDriver pesquisa;
            QVariantMap linha;
            bool achou = false;
            struct Caso {
                int nota;
                bool listada;
                double saldo;
            } casos[] = {{97210, true, 50}, {97220, false, 0}, {97230, false, 0}};
            for (const Caso& c : casos) {
                pesquisa.on("F_PesquisaGlobal5", le(linha, c.nota, achou));
                hands::press(x.btnNE);
                EXPECT_EQ(achou, c.listada) << c.nota;
                if (c.listada) {
                    EXPECT_DOUBLE_EQ(linha.value("Saldo").toDouble(), c.saldo);
                    EXPECT_EQ(linha.value("Fornecedor").toString(), "9300-Frigorífico Vale Verde");
                }
            }
            // With a blank product the lookup lists nothing.
            const QVariant produto = e.MainTable->fieldByName("CODIGO_PRODUTO").value();
            e.MainTable->fieldByName("CODIGO_PRODUTO").setValue(QVariant());
            bool algum = true;
            pesquisa.on("F_PesquisaGlobal5", [&](ui::Form& f) {
                algum = !static_cast<TPesquisaBase&>(f).Query->isEmpty();
                return int(ui::mrCancel);
            });
            hands::press(x.btnNE);
            EXPECT_FALSE(algum);
            e.MainTable->fieldByName("CODIGO_PRODUTO").setValue(produto);
            // Typed by hand: a note with no balance is refused, one already referenced is accepted.
            prompts->answer(ui::mrOk, "já foi exportado todo o saldo deste item!");
            EXPECT_FALSE(hands::type(x.DBEditnota, "97220"));
            EXPECT_EQ(prompts->pendingAnswers(), 0);
            hands::type(x.DBEditnota, "97230");
            EXPECT_EQ(q.fieldByName("NOTA_ENTRADA").asInteger(), 97230);
            q.cancel();
            return int(ui::mrCancel);
        });
        hands::pickTab(e.tsExportacao);
        hands::pickTab(e.tsNotaEntradaRef);
        hands::press(e.btnIncluirEntradaRef);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItemAvulsa, ABatchLineTakesARemittanceNoteOnceAndNoMoreThanItsBalance) {
    notaComItem(9731, 8706);
    exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_INDIRETA = 0, VENDA_EXPORTACAO_LOTE = 1\n"
         " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 8706");
    exec("INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, REMESSA_FORMACAO_LOTE)\n"
         " VALUES (5504, 'S', 'Remessa para formação de lote de exportação', 1)");
    // The remittance: an authorised NF-e with two lines of material 520 (30 and 10) under that nature.
    exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, ESPECIE, SERIE, NUMERO_DOCUMENTO, NOME_DEST, DATA_EMISSAO)\n"
         " VALUES (97320, 'A', 'NFe', '1', 4410, 'Trading Porto Seco', TRUNC(SYSDATE))");
    exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, CFOP, UNIDADE, QUANTIDADE, CODIGO_MATERIAL)\n"
         " VALUES (973201, 97320, 5504, 'KG', 30, 520), (973202, 97320, 5504, 'KG', 10, 520)");
    nota(9732, 8701, 200, "I");
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 97320 WHERE SEQUENCIAL_NOTA_SAIDA = 9732");
    abre();
    noItem(9731, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        EXPECT_FALSE(e.tsNotaEntradaRef->tabVisible());
        EXPECT_TRUE(e.tsNotaSaidaRef->tabVisible());
        ui::ModalDriver driver;
        driver.on("F_NotaAvulsaDetalheItemExportacaoRemessa", [&](ui::Form& f) {
            auto& x = static_cast<TF_NotaAvulsaDetalheItemExportacaoRemessa&>(f);
            db::Query& q = *x.MainTable;
            EXPECT_DOUBLE_EQ(x.vOldSequencialNotaSaida, 0);
            ui::ModalDriver pesquisa;
            int vezes = 0;
            double lote = 0;
            pesquisa.on("F_PesquisaGlobal5", [&](ui::Form& f) {
                auto& p = static_cast<TPesquisaBase&>(f);
                for (p.Query->first(); !p.Query->eof(); p.Query->next())
                    if (p.Query->field(0).asInteger() == 9732) {
                        ++vezes;
                        lote = p.Query->fieldByName("Qtde Lote").asFloat();
                    }
                return p.Query->locate("Chave", 9732) ? int(ui::mrOk) : int(ui::mrCancel);
            });
            hands::press(x.btnNE);
            EXPECT_EQ(vezes, 1);  // one row per note, its balances summed
            EXPECT_DOUBLE_EQ(lote, 40);
            EXPECT_EQ(q.fieldByName("SEQUENCIAL_NOTA_SAIDA").asInteger(), 9732);
            EXPECT_EQ(q.fieldByName("CLIENTE").asString(), "Trading Porto Seco");
            EXPECT_EQ(q.fieldByName("NOTA_SAIDA").asInteger(), 4410);
            hands::type(x.DBEditRE, "2026/0002");
            hands::type(x.DBEditQuantidade, "50");
            prompts->answer(ui::mrOk, "não poderá ser maior que a quantidade disponível no lote!");
            hands::press(x.B_Grava);
            EXPECT_EQ(prompts->pendingAnswers(), 0);
            EXPECT_NE(q.state(), db::DataSetState::Browse);
            // Clearing the note clears what it showed.
            hands::type(x.DBEditnota, "");
            for (const char* c : {"NOTA_SAIDA", "DATA_EMISSAO", "SERIE", "CLIENTE"}) EXPECT_TRUE(q.fieldByName(c).isNull()) << c;
            hands::type(x.DBEditnota, "9732");
            hands::type(x.DBEditQuantidade, "40");
            hands::press(x.B_Grava);
            return x.modalResult() ? x.modalResult() : int(ui::mrOk);
        });
        hands::pickTab(e.tsExportacao);
        hands::pickTab(e.tsNotaSaidaRef);
        hands::press(e.btnIncluirSaidaRef);
        ASSERT_EQ(e.Q_ItemExportacaoSaida->recordCount(), 1);
        EXPECT_DOUBLE_EQ(e.Q_ItemExportacaoSaida->fieldByName("QUANTIDADE_LOTE").asFloat(), 40);
        // Altering the line keeps the note it had: the check of a changed note does not run again.
        driver.on("F_NotaAvulsaDetalheItemExportacaoRemessa", [&](ui::Form& f) {
            auto& x = static_cast<TF_NotaAvulsaDetalheItemExportacaoRemessa&>(f);
            EXPECT_DOUBLE_EQ(x.vOldSequencialNotaSaida, 9732);
            hands::type(x.DBEditnota, "9732");
            x.MainTable->cancel();
            return int(ui::mrCancel);
        });
        hands::press(e.btnAlterarSaidaRef);
        // The note is referenced now: the lookup no longer offers it.
        driver.on("F_NotaAvulsaDetalheItemExportacaoRemessa", [&](ui::Form& f) {
            auto& x = static_cast<TF_NotaAvulsaDetalheItemExportacaoRemessa&>(f);
            ui::ModalDriver pesquisa;
            bool vazia = false;
            pesquisa.on("F_PesquisaGlobal5", [&](ui::Form& p) {
                vazia = static_cast<TPesquisaBase&>(p).Query->isEmpty();
                return int(ui::mrCancel);
            });
            hands::press(x.btnNE);
            EXPECT_TRUE(vazia);
            x.MainTable->cancel();
            return int(ui::mrCancel);
        });
        hands::press(e.btnIncluirSaidaRef);
    });
    EXPECT_DOUBLE_EQ(scalar("SELECT QUANTIDADE_EXPORTADA FROM KORVA_MAT.ITEM_NOTA_EXPORTACAO WHERE SEQUENCIAL_NOTA_SAIDA = 9732").toDouble(), 40);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItemAvulsa, TheWarehouseMustHoldTheMaterialAndTheCostObjectMustBeActive) {
    notaComItem(9741, 8701);
    exec("INSERT INTO KORVA_MAT.V_ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) VALUES (974, 'Câmara fria', 1),\n"
         " (975, 'Almoxarifado geral', 1)");
    exec("INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (974, 520)");
    exec("INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (9741, 'Desossa', 1), (9742, 'Graxaria', 0)");
    contabilizaComCentroDeCusto();  // the cost object is asked for
    abre();
    noItem(9741, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        db::Query& i = *e.MainTable;
        ui::ModalDriver pesquisa;
        QVariantMap linha;
        bool achou = false;
        pesquisa.on("F_PesquisaGlobal5", le(linha, 975, achou));
        hands::pressOnPage(e.SpB_Almoxarifado);
        EXPECT_FALSE(achou);  // no stock of the material there
        pesquisa.on("F_PesquisaGlobal5", [](ui::Form& f) {
            return static_cast<TPesquisaBase&>(f).Query->locate("Código", 974) ? int(ui::mrOk) : int(ui::mrCancel);
        });
        hands::pressOnPage(e.SpB_Almoxarifado);
        EXPECT_EQ(i.fieldByName("DESCRICAO_ALMOXARIFADO").asString(), "Câmara fria");
        prompts->answer(ui::mrOk, "Almoxarifado não localizado ou inativo!");
        hands::typeOnPage(e.DBEditAlmoxarifado, "975");
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_TRUE(i.fieldByName("CODIGO_ALMOXARIFADO").isNull());
        EXPECT_TRUE(i.fieldByName("DESCRICAO_ALMOXARIFADO").isNull());

        struct Caso {
            int objeto;
            const char* mensagem;
            const char* descricao;
        } casos[] = {{9741, nullptr, "Desossa"},
                     {9749, "Objeto Custo não localizado, ou não cadastrada no Ardeno. !", nullptr},
                     {9742, "Objeto Custo 9742-Graxarianão está ativo. !", nullptr},
                     {0, nullptr, nullptr}};
        for (const Caso& c : casos) {
            if (c.mensagem) prompts->answer(ui::mrOk, c.mensagem);
            EXPECT_EQ(hands::typeOnPage(e.DBEditObjetoCusto, QString::number(c.objeto)), !c.mensagem) << c.objeto;
            EXPECT_EQ(i.fieldByName("DESCRICAO_OBJETO_CUSTO").value().toString(), QString(c.descricao ? c.descricao : ""))
                << c.objeto;
        }
        // Without a material (an item whose product has none) neither the lookup nor the exit run.
        i.fieldByName("CODIGO_MATERIAL").setValue(QVariant());
        prompts->answer(ui::mrOk, "É Necessário Informar o Produtos!");
        hands::pressOnPage(e.SpB_Almoxarifado);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItemAvulsa, AnAccountThatNeedsACostObjectShowsThePanelAndRefusesAnItemWithoutOne) {
    notaComItem(9751, 8701);
    contabilizaComCentroDeCusto();
    exec("INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (9751, 'Desossa', 1), (9752, 'Expedição', 1)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (9751, 9752)");
    abre();
    noItem(9751, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        db::Query& i = *e.MainTable;
        EXPECT_FALSE(e.pnlContabil->isHidden());
        EXPECT_TRUE(e.DBEditObjetoCusto->isEnabled());
        EXPECT_EQ(i.fieldByName("CONTA").asString(), "310101");
        EXPECT_EQ(i.fieldByName("POSSUI_OBJETO_CUSTO").asInteger(), 1);
        prompts->answer(ui::mrOk, "A Conta Contábil 310101-Receita de vendas de carnes requer Objeto de Custo");
        hands::press(e.B_Grava);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_NE(i.state(), db::DataSetState::Browse);
        // Under the unified chart the lookup offers only the account's cost objects.
        exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
        e.LeParametrosContabeis();
        ui::ModalDriver pesquisa;
        pesquisa.on("F_PesquisaGlobal", [](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal&>(f);
            EXPECT_EQ(p.Query->recordCount(), 1);
            return p.Query->locate("Objeto Custo", 9752) ? int(ui::mrOk) : int(ui::mrCancel);
        });
        hands::press(e.SpB_ObjetoCusto);
        EXPECT_EQ(i.fieldByName("DESCRICAO_OBJETO_CUSTO").asString(), "Expedição");
        hands::press(e.B_Grava);
    });
    EXPECT_EQ(scalar("SELECT CODIGO_OBJETO_CUSTO FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 97510").toInt(), 9752);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// By group and family the item's material gives the account: the one set for the note's category, else the
// group's sales account.
TEST_F(ItemAvulsa, ByGroupAndFamilyTheMaterialsAccountForTheCategoryIsTheCreditAccount) {
    notaComItem(9753, 8701);
    contabilizaComCentroDeCusto();
    exec("INSERT INTO KORVA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$categoria_grupofamilia', 1)");
    exec("UPDATE KORVA_MAT.MATERIAL SET CODIGO_GRUPO = 10, CODIGO_FAMILIA = 20 WHERE CODIGO_MATERIAL = 520");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, DESCRICAO, POSSUI_CENTRO_CUSTO)\n"
         " VALUES (9754, 310106, 1, 'Vendas de cortes', 1), (9755, 310105, 1, 'Vendas avulsas de cortes', 1)");
    exec("INSERT INTO KORVA_MAT.GRUPO_CONTA_CONTABIL (ID_GRUPO_CONTA_CONTABIL, CODIGO_EMPRESA, CODIGO_GRUPO, CODIGO_FAMILIA,\n"
         " CONTA_VENDA) VALUES (9753, 1, 10, 20, 9754)");
    abre();
    struct Caso {
        bool linhaDaCategoria;
        const char* conta;
    } casos[] = {{false, "310106"}, {true, "310105"}};
    for (const Caso& c : casos) {
        if (c.linhaDaCategoria)
            exec("INSERT INTO KORVA_MAT.GRUPO_CONTA_VENDA_CATEGORIA (ID_GRUPO_CONTA_CONTABIL, SEQUENCIAL_CATEGORIA_PEDIDO,\n"
                 " CODIGO_CONTA_CONTABIL) VALUES (9753, 8701, 9755)");
        noItem(9753, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
            EXPECT_FALSE(e.pnlContabil->isHidden()) << c.conta;
            EXPECT_EQ(e.MainTable->fieldByName("CONTA").asString(), c.conta);
            EXPECT_TRUE(e.DBEditObjetoCusto->isEnabled()) << c.conta;
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test

namespace avulsa_test {

TEST_F(ItemAvulsa, TheAssetTabLooksUpItsWriteOffTypeCostObjectAndLocation) {
    notaComItem(9761, 8707);  // asset transfer: operation 'T'
    exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO,\n"
         " DESTINO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, CODIGO_NATUREZA_OPERACAO) VALUES (9761, 50, 8707, 'CO', '000', 12, 5102)");
    exec("INSERT INTO KORVA_FIS.TIPO_BAIXA_BEM (ID_TIPO_BAIXA_BEM, DESCRICAO, CLASSIFICACAO) VALUES (9761, 'Transferência', 'T'),\n"
         " (9762, 'Venda', 'V')");
    exec("INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (9761, 'Desossa', 1), (9762, 'Graxaria', 0)");
    exec("INSERT INTO KORVA_FIS.LOCAL (ID_LOCAL, DESCRICAO, CODIGO_OBJETO_CUSTO) VALUES (9761, 'Sala de desossa', 9761),\n"
         " (9762, 'Pátio', NULL), (9763, 'Graxaria', 9762)");
    abre();
    noItem(9761, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        db::Query& i = *e.MainTable;
        EXPECT_TRUE(e.tsBens->tabVisible());
        hands::pickTab(e.tsBens);
        struct Caso {
            ui::DBEdit* edit;
            QStringList oferecidos, recusados;  // codes the lookup lists, and codes it must not list
            QVariant escolhido;
            const char* campo;
            const char* descricao;
            const char* texto;
        } casos[] = {
            {e.DBEditTipoBaixa, {"9761"}, {"9762"}, 9761, "ID_TIPO_BAIXA_BEM", "DESC_TIPO_BAIXA", "Transferência"},
            {e.DBEditObjetoCustoBem, {"9761"}, {"9762"}, 9761, "CODIGO_OBJETO_CUSTO_BEM", "DESC_OBJETO_CUSTO", "Desossa"},
            {e.DBEditLocalBem, {"9762", "9761"}, {"9763"}, 9761, "ID_LOCAL_BEM", "DESC_LOCAL", "Sala de desossa"},
        };
        for (const Caso& c : casos) {
            ui::ModalDriver pesquisa;
            QStringList oferecidos;
            pesquisa.on("F_PesquisaGlobal", [&](ui::Form& f) {
                auto& p = static_cast<TF_PesquisaGlobal&>(f);
                for (p.Query->first(); !p.Query->eof(); p.Query->next()) oferecidos << p.Query->field(1).asString();
                return p.Query->locate("Código", c.escolhido) ? int(ui::mrOk) : int(ui::mrCancel);
            });
            hands::pickTabsOf(c.edit);
            hands::pressKey(c.edit, "F3");
            for (const QString& o : c.oferecidos) EXPECT_TRUE(oferecidos.contains(o)) << c.campo << " " << o.toStdString();
            for (const QString& r : c.recusados) EXPECT_FALSE(oferecidos.contains(r)) << c.campo << " " << r.toStdString();
            EXPECT_EQ(i.fieldByName(c.campo).asString(), c.escolhido.toString()) << c.campo;
            EXPECT_EQ(i.fieldByName(c.descricao).asString(), c.texto) << c.campo;
        }
        // Typed by hand, an inactive cost object has no description.
        hands::typeOnPage(e.DBEditObjetoCustoBem, "9762");
        EXPECT_TRUE(i.fieldByName("DESC_OBJETO_CUSTO").asString().isEmpty());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test

namespace avulsa_test {

TEST_F(ItemAvulsa, TheTaxTabsFollowTheCategoryAndTheCountryAndTheTwinsFollowTheirEdits) {
    notaComItem(9771, 8701);  // sale
    notaComItem(9772, 8702);  // complementary
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL_REFERENCIA = 97720 WHERE SEQUENCIAL_NOTA_SAIDA = 9772");
    notaComItem(9773, 8709);  // electronic service note
    exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO,\n"
         " SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO) VALUES ('010', 'Tributada com cobrança do ICMS por substituição', 1, 1, 1)");
    abre();
    struct Caso {
        int nota, pais;
        bool principal, complemento, servico, iva;
    } casos[] = {{9771, 55, true, false, false, false},
                 {9772, 55, false, true, false, false},
                 {9773, 55, false, false, true, false},
                 {9771, 5860, false, true, false, true}};
    for (const Caso& c : casos) {
        exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = :P", {{"P", c.pais}});
        noItem(c.nota, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
            const std::string caso = std::to_string(c.nota) + "/" + std::to_string(c.pais);
            for (ui::TabSheet* t : {e.tsICMS, e.tsICMSST, e.tsIPI, e.tsPISCOFINS, e.tsOutros})
                EXPECT_EQ(t->tabVisible(), c.principal) << caso << " " << t->objectName().toStdString();
            EXPECT_FALSE(e.tsDIFAL->tabVisible()) << caso;  // a sale inside the state
            EXPECT_EQ(e.TabSheetComplemento->tabVisible(), c.complemento) << caso;
            EXPECT_EQ(e.tsImpostosNFSe->tabVisible(), c.servico) << caso;
            EXPECT_EQ(e.tsCompIVA->tabVisible(), c.iva) << caso;
            EXPECT_EQ(e.tsCompICMS->tabVisible(), !c.iva) << caso;
            EXPECT_EQ(e.V_LayoutIVA, c.iva) << caso;
            if (c.iva) {
                EXPECT_FALSE(e.tsBens->tabVisible()) << caso;
            }
            if (c.nota != 9772 || c.pais != 55) return;
            // The complementary tab's twins take the state the situation rules give their edits.
            auto* aliquota = e.findChild<ui::DBEdit*>("DBEditIcmsComp");
            ASSERT_NE(aliquota, nullptr);
            db::Query& i = *e.MainTable;
            auto* situacao = e.findChild<ui::DBEdit*>("DBEdit25Comp");
            hands::typeOnPage(situacao, "040");
            EXPECT_FALSE(aliquota->isEnabled());
            EXPECT_FALSE(e.DBEditReducaoSTComp->isEnabled());
            hands::typeOnPage(situacao, "010");
            EXPECT_TRUE(aliquota->isEnabled());
            EXPECT_TRUE(e.DBEditReducaoSTComp->isEnabled());
            // Under substitution the complementary tab does not save without the ST reduction.
            hands::typeOnPage(e.DBEditReducaoSTComp, "0");
            prompts->answer(ui::mrOk, "Os Valores do ICMS ST Devem ser Preenchidos");
            hands::press(e.B_Grava);
            EXPECT_EQ(prompts->pendingAnswers(), 0);
            EXPECT_NE(i.state(), db::DataSetState::Browse);
        });
    }
    // The IVA sheet's "Rubro" must be a known situation.
    exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860");
    noItem(9771, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        db::Query& i = *e.MainTable;
        ASSERT_EQ(e.PageControlImpostos->activePage()->objectName(), "TabSheetComplemento");
        ASSERT_EQ(e.pgcComplemento->activePage(), e.tsCompIVA);
        prompts->answer(ui::mrOk, "Rubro inválido ou não cadastrado!");
        EXPECT_FALSE(hands::typeOnPage(e.DBEditRubro, "999"));
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_TRUE(i.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").isNull());
        EXPECT_TRUE(hands::typeOnPage(e.DBEditRubro, "000"));
        EXPECT_FALSE(i.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").asString().isEmpty());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test

namespace avulsa_test {

TEST_F(ItemAvulsa, SituationExitsFillTheirDescriptionsAndTheManualBoxesReleaseTheirBases) {
    notaComItem(9781, 8701);
    notaComItem(9782, 8704);  // ICMS transfer
    exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO)\n"
         " VALUES ('090', 'Outras', 3)");
    exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO,\n"
         " DESTINO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, CODIGO_NATUREZA_OPERACAO) VALUES (9782, 50, 8704, 'CO', '090', 12, 5102)");
    abre();
    noItem(9781, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        db::Query& i = *e.MainTable;
        // One PIS code on the main tab sets COFINS too; an unknown one is refused.
        hands::pickTab(e.tsPISCOFINS);
        prompts->answer(ui::mrOk, "Situação Tributária não cadastrada!");
        EXPECT_FALSE(hands::type(e.DBEditSituacaoPis, "77"));
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        hands::type(e.DBEditSituacaoPis, "01");
        EXPECT_EQ(i.fieldByName("SITUACAO_TRIBUTARIA_COFINS").asString(), "01");
        EXPECT_FALSE(i.fieldByName("DESCRICAO_SITUACAO_PIS").asString().isEmpty());
        // The ICMS situation's F3 lists every situation; the chosen one runs the situation's exit.
        {
            ui::ModalDriver icms;
            icms.on("F_PesquisaGlobal", [](ui::Form& f) {
                auto& p = static_cast<TF_PesquisaGlobal&>(f);
                return p.Query->locate("Situação Tributária", "040") ? int(ui::mrOk) : int(ui::mrCancel);
            });
            hands::pickTab(e.tsICMS);
            hands::pressKey(e.DBEdit25, "F3");
            EXPECT_EQ(i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), "040");
            EXPECT_FALSE(e.DBEditIcms->isEnabled());  // an exempt situation: the rate is not typed
        }
        // The IPI lookup lists only outgoing situations.
        ui::ModalDriver pesquisa;
        QStringList codigos;
        pesquisa.on("F_PesquisaGlobal", [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal&>(f);
            for (p.Query->first(); !p.Query->eof(); p.Query->next()) codigos << p.Query->field(0).asString();
            return p.Query->locate("Situação Tributária", "50") ? int(ui::mrOk) : int(ui::mrCancel);
        });
        hands::pickTab(e.tsIPI);
        hands::pressKey(e.DBEditSituacaoIpi, "F3");
        EXPECT_FALSE(codigos.contains("03"));
        EXPECT_EQ(i.fieldByName("DESCRICAO_SITUACAO_IPI").asString(), "Saída tributada");
        // A ticked box releases its base on both tabs; unticked the base is the value chain's again.
        auto* gemeo = e.findChild<ui::DBEdit*>("DBEditBasePisComp");
        ASSERT_NE(gemeo, nullptr);
        hands::pickTab(e.tsPISCOFINS);
        for (bool marcado : {true, false}) {
            hands::tick(e.chkLiberadaBasePIS, marcado);
            EXPECT_EQ(e.DBEditBasePis->isEnabled(), marcado);
            EXPECT_EQ(gemeo->isEnabled(), marcado);
            EXPECT_FALSE(e.DBEditBaseCofins->isEnabled());
        }
    });
    // An ICMS transfer under "090" types its base, rate and value.
    noItem(9782, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        hands::pickTab(e.tsICMS);
        hands::type(e.DBEdit25, "090");
        EXPECT_TRUE(e.DBEditIcms->isEnabled());
        EXPECT_TRUE(e.DBEditValorIcms->isEnabled());
        EXPECT_TRUE(e.chkLiberadaBaseICMS->isEnabled());
    });
    // A base stored as typed by hand opens released.
    exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET BASE_PIS_MANUAL = 1 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 97810");
    noItem(9781, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        EXPECT_TRUE(e.DBEditBasePis->isEnabled());
        EXPECT_FALSE(e.DBEditBaseCofins->isEnabled());
    });
    // Once the note left typing, no box may release a base (a note out of typing opens no item editor: the
    // header's situation is changed under the open editor, whose rules then run again).
    noItem(9781, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        db::Query& cabecalho = *janela->Q_Nota_Saida;
        if (cabecalho.state() == db::DataSetState::Browse) cabecalho.edit();
        cabecalho.fieldByName("SITUACAO").setValue("G");
        e.HabilitaBaseManual();
        hands::pickTab(e.tsIPI);
        hands::type(e.DBEditSituacaoIpi, e.DBEditSituacaoIpi->text());
        for (ui::DBCheckBox* c : {e.chkLiberadaBasePIS, e.chkLiberadaBaseCofins, e.chkLiberadaBasePIS2})
            EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
        cabecalho.fieldByName("SITUACAO").setValue(QVariant());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test

namespace avulsa_test {

TEST_F(ItemAvulsa, EnterDoesNotBreakTheDescriptionButCtrlEnterDoes) {
    notaComItem(9791, 8701);
    abre();
    noItem(9791, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        ui::DBMemo* memo = e.DBMemoDescricao;
        ASSERT_TRUE(hands::typeOnPage(memo, "Carne", hands::Leave::Stay));
        for (const auto& [tecla, texto] : {std::pair{"Enter", "Carne"}, std::pair{"Ctrl+Enter", "Carne\n"}}) {
            hands::pressKey(memo, tecla);
            EXPECT_EQ(memo->toPlainText(), texto) << tecla;
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test

namespace avulsa_test {

// The description takes 1 400 characters, says once where it stops, and is stored whole.
TEST_F(ItemAvulsa, TheDescriptionHoldsFourteenHundredCharactersAndSaysWhereItStops) {
    nota(9792);
    abre();
    const QString texto = QString("Carne bovina desossada resfriada, embalada a vacuo. ").repeated(27).left(1403);
    noEditor(9792, [&](TF_Nota_Avulsa_Detalhe& d) {
        ui::ModalDriver driver;
        driver.on("F_Nota_Avulsa_Detalhe_Item", [&](ui::Form& f) {
            auto& e = static_cast<TF_Nota_Avulsa_Detalhe_Item&>(f);
            digitaItem2001(e);
            prompts->answer(ui::mrOk, "comporta no máximo 1400 caracteres");
            EXPECT_TRUE(hands::typeOnPage(e.DBMemoDescricao, texto));
            EXPECT_EQ(prompts->pendingAnswers(), 0);
            EXPECT_EQ(e.DBMemoDescricao->text(), texto.left(1400));
            hands::press(e.B_Grava);
            return e.modalResult() ? e.modalResult() : int(ui::mrCancel);
        });
        hands::pickTab(d.TabItens);
        hands::press(d.b_add_item);
    });
    EXPECT_EQ(scalar("SELECT DESCRICAO FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 9792").toString(),
              texto.left(1400));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(ItemAvulsa, ANewItemOfAComplementNoteTakesTheTaxesOfItsProductOnTheReferencedInvoice) {
    nota(9801, 8702);
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL_REFERENCIA = 98010 WHERE SEQUENCIAL_NOTA_SAIDA = 9801");
    exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO,\n"
         " DESTINO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, CODIGO_NATUREZA_OPERACAO) VALUES (9801, 50, 8702, 'CO', '000', 17, 5102)");
    exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_REDUCAO = 1 WHERE CODIGO_SITUACAO_TRIBUTARIA = '020'");
    exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (98010, 'A')");
    exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, CFOP, CST_ICMS, ALIQ_ICMS,\n"
         " PERC_RED_BC, CST_IPI, CST_PIS, CST_COFINS, ALIQ_PIS, ALIQ_COFINS, IVA_INCISO, ALIQ_INT_REDUCAO_DEST_DIFAL) VALUES\n"
         " (980101, 98010, 1, '9001', '5656', '60', 0, 0, '53', '01', '01', 0, 0, NULL, NULL),\n"
         " (980102, 98010, 2, '2001', '5102', '20', 12, 10, '53', '01', '01', 1.65, 7.6, 'b', 4)");
    abre();
    noEditor(9801, [&](TF_Nota_Avulsa_Detalhe& d) {
        ui::ModalDriver driver;
        driver.on("F_Nota_Avulsa_Detalhe_Item", [&](ui::Form& f) {
            auto& e = static_cast<TF_Nota_Avulsa_Detalhe_Item&>(f);
            db::Query& i = *e.MainTable;
            hands::type(e.DBEdit9, "2001");
            // The invoice's line of the same product, not its first line.
            EXPECT_EQ(i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), "020");
            EXPECT_DOUBLE_EQ(i.fieldByName("ICMS").asFloat(), 12);
            EXPECT_DOUBLE_EQ(i.fieldByName("REDUCAO_BASE_ICMS").asFloat(), 10);
            EXPECT_EQ(i.fieldByName("SITUACAO_TRIBUTARIA_COFINS").asString(), "01");
            EXPECT_DOUBLE_EQ(i.fieldByName("ALIQUOTA_PERCENTUAL_COFINS").asFloat(), 7.6);
            EXPECT_EQ(i.fieldByName("CODIGO_NATUREZA_OPERACAO").asInteger(), 5102);
            EXPECT_FALSE(i.fieldByName("DESCRICAO_SITUACAO_IPI").asString().isEmpty());
            EXPECT_EQ(i.fieldByName("IVA_INCISO").asString(), "b");
            EXPECT_DOUBLE_EQ(i.fieldByName("ALIQ_INT_REDUCAO_DEST_DIFAL").asFloat(), 4);
            i.cancel();
            return int(ui::mrCancel);
        });
        hands::pickTab(d.TabItens);
        hands::press(d.b_add_item);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test

namespace avulsa_test {

TEST_F(ItemAvulsa, AReleaseBoxOpensItsIbsCbsValueAndAClickOrAChangedValueRecomputes) {
    nota(9811);
    exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM, SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO,\n"
         " CODIGO_PRODUTO, SEQUENCIAL_PRODUTO, ID_CLASSIFICACAO_FISCAL, CODIGO_UNIDADE_MEDIDA, PESO, VALOR_UNITARIO, VALOR_TOTAL,\n"
         " CST_IBS_CBS, VALOR_IBS_UF, LIBERADO_VALOR_IBS_UF, VALOR_CBS, CODIGO_NATUREZA_OPERACAO)\n"
         "VALUES (98110, 98110, 9811, 'P', '2001', 20, 1, 'KG', 10, 30, 300, 'ZZZ', 50, 1, 10, 5102)");
    abre();
    noItem(9811, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        db::Query& i = *e.MainTable;
        auto edit = [&](const char* c) { return e.findChild<ui::DBEdit*>(QString("DBEdit_") + c); };
        auto caixa = [&](const char* c) { return e.findChild<ui::DBCheckBox*>(QString("chk_LIBERADO_") + c); };
        ASSERT_NE(edit("VALOR_CBS"), nullptr);
        EXPECT_FALSE(edit("VALOR_IBS_UF")->isReadOnly());  // released when the item was stored
        EXPECT_TRUE(edit("VALOR_CBS")->isReadOnly());
        // Leaving the CBS value unchanged asks nothing; a code changed by hand shows whether it was asked.
        hands::pickTab(e.tsIBSCBS);
        hands::pressKey(edit("VALOR_CBS"), "Tab");
        EXPECT_EQ(i.fieldByName("CST_IBS_CBS").asString(), "ZZZ");
        // A click on the CBS box releases the value and recomputes, keeping the released IBS UF value.
        hands::tick(caixa("VALOR_CBS"));
        EXPECT_FALSE(edit("VALOR_CBS")->isReadOnly());
        EXPECT_EQ(i.fieldByName("LIBERADO_VALOR_CBS").asInteger(), 1);
        EXPECT_NE(i.fieldByName("CST_IBS_CBS").asString(), "ZZZ");
        EXPECT_DOUBLE_EQ(i.fieldByName("VALOR_IBS_UF").asFloat(), 50);
        EXPECT_DOUBLE_EQ(i.fieldByName("VALOR_CBS").asFloat(), 10);
        // A changed value recomputes.
        i.fieldByName("CST_IBS_CBS").setValue("ZZZ");
        hands::type(edit("VALOR_CBS"), "12");
        EXPECT_NE(i.fieldByName("CST_IBS_CBS").asString(), "ZZZ");
        EXPECT_DOUBLE_EQ(i.fieldByName("VALOR_CBS").asFloat(), 12);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test

namespace avulsa_test {

class GrupoIcms : public ItemAvulsa {
  protected:
    // Runs the product exit of a new item of product 2001 in note `seq`, then `confere` on the item.
    void novoItem(int seq, const std::function<void(TF_Nota_Avulsa_Detalhe_Item&)>& antes,
                  const std::function<void(db::Query&)>& confere) {
        noEditor(seq, [&](TF_Nota_Avulsa_Detalhe& d) {
            ui::ModalDriver driver;
            driver.on("F_Nota_Avulsa_Detalhe_Item", [&](ui::Form& f) {
                auto& e = static_cast<TF_Nota_Avulsa_Detalhe_Item&>(f);
                if (antes) antes(e);
                // A refused product keeps the focus: nothing to check then.
                if (hands::type(e.DBEdit9, "2001")) confere(*e.MainTable);
                e.MainTable->cancel();
                return int(ui::mrCancel);
            });
            hands::pickTab(d.TabItens);
            hands::press(d.b_add_item);
        });
    }
};

TEST_F(GrupoIcms, SimplesNacionalClientsAndFinalConsumersTakeTheirOwnSituationAndRate) {
    nota(9821);
    exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET POSSUI_EXCEC_SIMPLES_NACIONAL = 1, CST_SIMPLES_NACIONAL = '020',\n"
         " ALIQUOTA_SIMPLES_NACIONAL = 7, ALIQUOTA_CONSUMIDOR_FINAL = 12, ICMS_DIFERIDO_CONSUMIDOR_FINAL = 40,\n"
         " ALIQUOTA_INTERNA_DEST_DIFAL = 18, TIPO_FUNDO_POBREZA_DIFAL = 'G', ALIQUOTA_FUNDO_POBREZA_DIFAL = 2\n"
         " WHERE SEQUENCIAL_ITEM_GRUPO_ICMS = 5001");
    abre();
    struct Caso {
        int consumidorFinal, simples;
        const char* cst;
        double icms, diferido;
    } casos[] = {{0, 0, "000", 17, 0}, {1, 0, "000", 12, 40}, {0, 1, "020", 7, 0}, {1, 1, "020", 7, 0}};
    for (const Caso& c : casos) {
        exec("UPDATE KORVA_FIN.CLIENTE SET CONSUMIDOR_FINAL = :F WHERE CODIGO_CLIENTE = 200", {{"F", c.consumidorFinal}});
        exec("UPDATE KORVA_VEN.ENTIDADE SET SIMPLES_NACIONAL = :S WHERE ID_ENTIDADE = 5", {{"S", c.simples}});
        bool conferido = false;
        novoItem(9821, {}, [&](db::Query& i) {
            conferido = true;
            EXPECT_EQ(i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), c.cst) << c.consumidorFinal << c.simples;
            EXPECT_DOUBLE_EQ(i.fieldByName("ICMS").asFloat(), c.icms) << c.consumidorFinal << c.simples;
            EXPECT_DOUBLE_EQ(i.fieldByName("ICMS_DIFERIDO").asFloat(), c.diferido) << c.consumidorFinal << c.simples;
            EXPECT_DOUBLE_EQ(i.fieldByName("ALIQ_ICMS_INTERNA_UF_DESTINO").asFloat(), 18);
            EXPECT_DOUBLE_EQ(i.fieldByName("PERCENTUAL_ICMS_INTER_PART").asFloat(), 100);
            EXPECT_DOUBLE_EQ(i.fieldByName("PERCENTUAL_COMBATE_POBREZA").asFloat(), 2);
        });
        EXPECT_TRUE(conferido);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The group's desoneration under the state resolution is kept on the item, as a reopened item reads it.
TEST_F(GrupoIcms, TheResolutionsDesonerationIsKeptOnTheItem) {
    nota(9826);
    abre();
    for (int resolucao : {1, 0}) {
        exec("DELETE FROM KORVA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL WHERE SEQUENCIAL_ITEM_GRUPO_ICMS = 5001");
        exec("INSERT INTO KORVA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL (SEQUENCIAL_ITEM_GRUPO_ICMS, BENEFICIO_FISCAL,\n"
             " POSSUI_RESOLUCAO_SEFAZ_33, ALIQUOTA_BENEFICIO_FISCAL, REDUCAO_BENEFICIO_FISCAL) VALUES (5001, 'ID', :R, 7, 10)",
             {{"R", resolucao}});
        bool conferido = false;
        novoItem(9826, {}, [&](db::Query& i) {
            conferido = true;
            EXPECT_EQ(i.fieldByName("POSSUI_RESOLUCAO_ICMS_SEFAZ").asInteger(), resolucao);
        });
        EXPECT_TRUE(conferido) << resolucao;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(GrupoIcms, APresumedCreditNeedsItsFourSettingsInOrder) {
    nota(9822);
    exec("INSERT INTO KORVA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL (SEQUENCIAL_ITEM_GRUPO_ICMS, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_PEDIDO,\n"
         " BENEFICIO_FISCAL, UF, ALIQUOTA_CREDITO_PRESUMIDO, CODIGO_AJUSTE) VALUES (5001, 1, 8701, 'CP', 'MS', 3, 'MS020001')");
    abre();
    struct Caso {
        const char* ajuste;  // the next setting filled before the exit runs again
        const char* falta;
    } casos[] = {{nullptr, "o Código Ajuste Apuração ICMS da Apuração e EFD Por favor"},
                 {"CODIGO_AJUSTE_APURACAO = 'MS030001'", "o Histórico da Apuração e EFDPor favor"},
                 {"ID_HISTORICO_ICMS = 77", "a Observação da Apuração e EFDPor favor"}};
    for (const Caso& c : casos) {
        if (c.ajuste) exec(QString("UPDATE KORVA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL SET %1").arg(c.ajuste));
        prompts->answer(ui::mrOk, QString("Crédito Presumido informada para o estado de MS, porém não foi informado ") + c.falta);
        novoItem(9822, {}, [&](db::Query&) { ADD_FAILURE() << c.falta; });
    }
    exec("UPDATE KORVA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL SET OBSERVACAO = 'Crédito presumido de carnes'");
    novoItem(9822, {}, [&](db::Query& i) {
        EXPECT_DOUBLE_EQ(i.fieldByName("ALIQUOTA_CREDITO_PRESUMIDO").asFloat(), 3);
        EXPECT_EQ(i.fieldByName("COD_AJUSTE_PRESUMIDO_APURACAO").asString(), "MS030001");
        EXPECT_EQ(i.fieldByName("ID_HISTORICO_CRED_PRESUMIDO").asInteger(), 77);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(GrupoIcms, UnderMethodCTheGroupsCfopAndTheClassificationsIpiRateAreTaken) {
    nota(9823);
    exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_C'");
    exec("UPDATE KORVA_VEN.PRODUTO SET TRIBUTA_IPI = 1 WHERE SEQUENCIAL_PRODUTO = 20");
    exec("UPDATE KORVA_FIS.CLASSIFICACAO_FISCAL SET ALIQUOTA_IPI = 5 WHERE ID_CLASSIFICACAO_FISCAL = 1");
    abre();
    novoItem(9823, [](TF_Nota_Avulsa_Detalhe_Item& e) { e.MainTable->fieldByName("CODIGO_NATUREZA_OPERACAO").setValue(5101); },
             [&](db::Query& i) {
                 EXPECT_EQ(i.fieldByName("CODIGO_NATUREZA_OPERACAO").asInteger(), 5102);  // the group's, over the typed one
                 EXPECT_DOUBLE_EQ(i.fieldByName("IPI").asFloat(), 5);
                 EXPECT_EQ(i.fieldByName("TIPO").asString(), "P");
             });
    // Under another method the product brings no CFOP nor IPI rate: the user types them.
    exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_A'");
    novoItem(9823, {}, [&](db::Query& i) {
        EXPECT_TRUE(i.fieldByName("CODIGO_NATUREZA_OPERACAO").isNull() ||
                    i.fieldByName("CODIGO_NATUREZA_OPERACAO").asInteger() == 0);
        EXPECT_DOUBLE_EQ(i.fieldByName("IPI").asFloat(), 0);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test

namespace avulsa_test {

TEST_F(ItemAvulsa, TheProductNatureAndTaxTypeLookupsOfferWhatTheNotesStatesAndCountryAllow) {
    notaComItem(9831, 8701);  // client 200, in the company's state
    abre();
    noEditor(9831, [&](TF_Nota_Avulsa_Detalhe& d) {
        d.valida_cfop = 1;
        // How many of the natures offered are not of the state's own kind.
        auto foraDoEstado = [&](const QStringList& codigos) {
            return scalar("SELECT COUNT(*) FROM KORVA_MAT.NATUREZA_OPERACAO WHERE TIPO_NATUREZA <> 'DE'\n"
                          " AND CODIGO_NATUREZA_OPERACAO IN (" + codigos.join(',') + ")")
                .toInt();
        };
        ui::ModalDriver driver;
        QStringList oferecidas;
        auto escolhe = [&](const QString& coluna, const QVariant& valor) {
            return [&, coluna, valor](ui::Form& f) {
                auto& p = static_cast<TPesquisaBase&>(f);
                oferecidas.clear();
                const int c = p.Query->fieldByName(coluna).index();
                for (p.Query->first(); !p.Query->eof(); p.Query->next()) oferecidas << p.Query->field(c).asString();
                return p.Query->locate(coluna, valor) ? int(ui::mrOk) : int(ui::mrCancel);
            };
        };
        // The item's CFOP lookup, and the tax line's nature lookup: natures inside the state only.
        driver.on("F_Nota_Avulsa_Detalhe_Item", [&](ui::Form& f) {
            auto& e = static_cast<TF_Nota_Avulsa_Detalhe_Item&>(f);
            ui::ModalDriver pesquisa;
            // On a new item the product's F3 looks products up by their description and runs the product's exit.
            pesquisa.on("F_PesquisaGlobal", [](ui::Form& f) {
                auto& p = static_cast<TF_PesquisaGlobal&>(f);
                p.Query->close();
                p.Query->paramByName("WordSearch").setValue("%Carne%");
                p.Query->open();
                return p.Query->locate("Código", "2001") ? int(ui::mrOk) : int(ui::mrCancel);
            });
            hands::pressKey(e.DBEdit9, "F3");
            EXPECT_EQ(e.MainTable->fieldByName("DESCRICAO").asString(), "Carne bovina em cortes");
            pesquisa.on("F_PesquisaGlobal5", escolhe("Código", 5102));
            hands::pressKey(e.DBEdit15, "F3");
            EXPECT_EQ(e.MainTable->fieldByName("CODIGO_NATUREZA_OPERACAO").asInteger(), 5102);
            EXPECT_FALSE(e.MainTable->fieldByName("DESCRICAO_NATUREZA_OPERACAO").asString().isEmpty());
            e.MainTable->cancel();
            return int(ui::mrCancel);
        });
        hands::pickTab(d.TabItens);
        hands::press(d.b_add_item);
        ASSERT_FALSE(oferecidas.isEmpty());
        EXPECT_EQ(foraDoEstado(oferecidas), 0);
        driver.on("F_Nota_Avulsa_Detalhe_Tributacao", [&](ui::Form& f) {
            auto& t = static_cast<TF_Nota_Avulsa_Detalhe_Tributacao&>(f);
            ui::ModalDriver pesquisa;
            pesquisa.on("F_PesquisaGlobal2", escolhe("Código", 5102));
            hands::press(t.b_nop);
            EXPECT_FALSE(oferecidas.isEmpty());
            EXPECT_EQ(foraDoEstado(oferecidas), 0);
            EXPECT_EQ(t.MainTable->fieldByName("CODIGO_NATUREZA_OPERACAO").asInteger(), 5102);
            // The tax types of the company's country for outgoing notes, never those the system computes.
            pesquisa.on("F_PesquisaGlobal", escolhe("Código", 8));
            hands::press(t.b_imposto);
            EXPECT_TRUE(oferecidas.contains("8"));
            for (const char* proprio : {"1", "2", "3", "4", "11"}) EXPECT_FALSE(oferecidas.contains(proprio)) << proprio;
            EXPECT_EQ(t.MainTable->fieldByName("CODIGO_TIPO_IMPOSTO").asInteger(), 8);
            t.MainTable->cancel();
            return int(ui::mrCancel);
        });
        hands::pickTab(d.TabTributacao);
        hands::press(d.B_Adiciona_Trib);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test

namespace avulsa_test {

TEST_F(ItemAvulsa, AMonophasicCodeRenamesTheIcmsCaptionsAndOpensOnlyItsOwnEdits) {
    notaComItem(9841, 8701);
    abre();
    noItem(9841, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        auto legenda = [&](QWidget* edit) {
            for (QLabel* l : e.findChildren<QLabel*>())
                if (l->buddy() == edit) return l->text();
            return QString();
        };
        auto aberto = [&](const char* nome) { return e.findChild<ui::DBEdit*>(nome)->isEnabled(); };
        struct Caso {
            const char* cst;
            const char* rotulo;
            bool aliquota, diferido, adRemReten, adRemRet;
        } casos[] = {{"002", "Valor ad rem", true, false, false, false},
                     {"015", "Valor ad rem", true, false, true, false},
                     {"053", "Valor ad rem", true, true, false, false},
                     {"061", "Valor ad rem", false, false, false, true},
                     {"000", "Alíquota", true, true, false, false}};
        for (const Caso& c : casos) {
            e.MainTable->fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setValue(c.cst);
            e.DBEditDiferido->setEnabled(true);
            e.ExibeTributacaoMonofasica(true);
            EXPECT_EQ(legenda(e.DBEditIcms), c.rotulo) << c.cst;
            EXPECT_EQ(legenda(e.DBEditValorIcms), QString(c.cst == QString("000") ? "Valor Imposto" : "Valor ICMS")) << c.cst;
            EXPECT_EQ(e.DBEditIcms->isEnabled(), c.aliquota) << c.cst;
            if (c.cst != QString("000")) {
                EXPECT_EQ(e.DBEditDiferido->isEnabled(), c.diferido) << c.cst;
            }
            EXPECT_EQ(aberto("DBEditAdRemReten"), c.adRemReten) << c.cst;
            EXPECT_EQ(aberto("DBEditAdRemRet"), c.adRemRet) << c.cst;
            EXPECT_FALSE(aberto("DBEditQbcMonoReten")) << c.cst;
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test

namespace avulsa_test {

// The product exit of a fuel code: the rate is the group item's own ad rem rate (not the final consumer's),
// the deferral is the item's own (not the final consumer's), the reduction is the desoneration benefit's
// rate; '015' takes the group item's ad rem reduction off the rate (and keeps that reduction) while the
// retained ad rem field shows the full rate.
TEST_F(GrupoIcms, AMonophasicCodeTakesTheAdRemRateTheItemsDeferralAndTheBenefitsReduction) {
    nota(9824);
    exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET ALIQUOTA = 1.2, ALIQUOTA_CONSUMIDOR_FINAL = 12, ICMS_DIFERIDO = 30,\n"
         " ICMS_DIFERIDO_CONSUMIDOR_FINAL = 40, ADREMICMSRETEN = 25, ALIQUOTA_DESTINO = 4, REDUCAO = 20\n"
         " WHERE SEQUENCIAL_ITEM_GRUPO_ICMS = 5001");
    exec("INSERT INTO KORVA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL (SEQUENCIAL_ITEM_GRUPO_ICMS, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_PEDIDO,\n"
         " BENEFICIO_FISCAL, UF, ALIQUOTA_BENEFICIO_FISCAL) VALUES (5001, 1, 8701, 'ID', 'MS', 10)");
    exec("UPDATE KORVA_VEN.PRODUTO SET INDICE_MISTURA = 27, CODIGO_PRODUTO_ANP = 420102004 WHERE SEQUENCIAL_PRODUTO = 20");
    exec("UPDATE KORVA_FIN.CLIENTE SET CONSUMIDOR_FINAL = 1 WHERE CODIGO_CLIENTE = 200");
    abre();
    struct Caso {
        const char* cst;
        double icms, reducao, diferido, adRemReten, destino;
    } casos[] = {{"000", 12, 0, 40, 25, 0},  // not a fuel code: the final consumer's rate and deferral
                 {"002", 1.2, 10, 30, 25, 0},
                 {"015", 0.96, 20, 30, 1.2, 4},
                 {"053", 1.2, 10, 30, 25, 0},
                 {"061", 0, 10, 30, 25, 0}};
    for (const Caso& c : casos) {
        exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET CODIGO_SITUACAO_TRIBUTARIA = :C WHERE SEQUENCIAL_ITEM_GRUPO_ICMS = 5001",
             {{"C", c.cst}});
        bool conferido = false;
        novoItem(9824, {}, [&](db::Query& i) {
            conferido = true;
            EXPECT_EQ(i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), c.cst);
            EXPECT_NEAR(i.fieldByName("ICMS").asFloat(), c.icms, 1e-9) << c.cst;
            EXPECT_DOUBLE_EQ(i.fieldByName("REDUCAO_BASE_ICMS").asFloat(), c.reducao) << c.cst;
            EXPECT_DOUBLE_EQ(i.fieldByName("ICMS_DIFERIDO").asFloat(), c.diferido) << c.cst;
            EXPECT_DOUBLE_EQ(i.fieldByName("ADREMICMSRETEN").asFloat(), c.adRemReten) << c.cst;
            EXPECT_DOUBLE_EQ(i.fieldByName("PERCENTUAL_DESTINO").asFloat(), c.destino) << c.cst;
            EXPECT_DOUBLE_EQ(i.fieldByName("PERCENTUAL_INDICE_MISTURA").asFloat(), 27) << c.cst;
            EXPECT_EQ(i.fieldByName("CODIGO_PRODUTO_ANP").asString(), "420102004") << c.cst;
        });
        EXPECT_TRUE(conferido) << c.cst;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A '015' item has the same ad rem figures whether its code came with the product or was typed into the
// situation afterwards (both read the same group item), held to 4 decimals; the retained ad rem edit
// recomputes only on a change.
TEST_F(GrupoIcms, Code015GivesTheSameFiguresFromTheProductAndFromTheSituation) {
    nota(9825);
    exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET CODIGO_SITUACAO_TRIBUTARIA = '015', ALIQUOTA = 1.23456, REDUCAO = 12.5,\n"
         " ADREMICMSRETEN = 40, MOTREDADREM = 1, ALIQUOTA_DESTINO = 4 WHERE SEQUENCIAL_ITEM_GRUPO_ICMS = 5001");
    abre();
    const char* campos[] = {"ICMS", "ADREMICMSRETEN", "REDUCAO_BASE_ICMS", "MOTREDADREM", "PERCENTUAL_DESTINO"};
    QMap<QString, double> peloProduto, pelaSituacao;
    noEditor(9825, [&](TF_Nota_Avulsa_Detalhe& d) {
        ui::ModalDriver driver;
        driver.on("F_Nota_Avulsa_Detalhe_Item", [&](ui::Form& f) {
            auto& e = static_cast<TF_Nota_Avulsa_Detalhe_Item&>(f);
            db::Query& i = *e.MainTable;
            EXPECT_TRUE(hands::typeOnPage(e.DBEdit9, "2001"));
            for (const char* c : campos) peloProduto[c] = i.fieldByName(c).asFloat();
            // The user moves the item off the fuel code and back.
            for (const char* cst : {"000", "015"}) EXPECT_TRUE(hands::typeOnPage(e.DBEdit25, cst));
            for (const char* c : campos) pelaSituacao[c] = i.fieldByName(c).asFloat();
            // Leaving the retained ad rem edit unchanged computes nothing; a new rate recomputes the retained ICMS.
            i.fieldByName("QUANTIDADE").setValue(1000);
            i.fieldByName("PERCENTUAL_INDICE_MISTURA").setValue(12);
            i.fieldByName("VICMSMONORETEN").setValue(-1);
            // The demo product is not flagged a monophasic fuel, so its panel stays hidden: the edit is run directly.
            e.DBEditAdRemReten->onEnter(e.DBEditAdRemReten);
            e.DBEditAdRemReten->onExit(e.DBEditAdRemReten);
            EXPECT_DOUBLE_EQ(i.fieldByName("VICMSMONORETEN").asFloat(), -1);
            e.DBEditAdRemReten->onEnter(e.DBEditAdRemReten);
            i.fieldByName("ADREMICMSRETEN").setValue(2);
            e.DBEditAdRemReten->onExit(e.DBEditAdRemReten);
            EXPECT_DOUBLE_EQ(i.fieldByName("BASE_CALCULO_ICMS").asFloat(), 880);
            EXPECT_DOUBLE_EQ(i.fieldByName("QBCMONORETEN").asFloat(), 120);
            EXPECT_DOUBLE_EQ(i.fieldByName("VICMSMONORETEN").asFloat(), 240);
            i.cancel();
            return int(ui::mrCancel);
        });
        hands::pickTab(d.TabItens);
        hands::press(d.b_add_item);
    });
    EXPECT_DOUBLE_EQ(peloProduto["ICMS"], 1.0802);  // 1.23456 x 0.875 = 1.08024
    EXPECT_DOUBLE_EQ(peloProduto["ADREMICMSRETEN"], 1.2346);
    EXPECT_DOUBLE_EQ(peloProduto["REDUCAO_BASE_ICMS"], 12.5);
    EXPECT_DOUBLE_EQ(peloProduto["MOTREDADREM"], 1);
    EXPECT_DOUBLE_EQ(peloProduto["PERCENTUAL_DESTINO"], 4);
    for (const char* c : campos) EXPECT_DOUBLE_EQ(pelaSituacao[c], peloProduto[c]) << c;
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A new item takes the material's default warehouse and the IPI situation of the unit product's fiscal
// classification; a material without a warehouse leaves the item's warehouse empty.
TEST_F(GrupoIcms, ANewItemTakesTheMaterialsWarehouseAndTheClassificationsIpiSituation) {
    nota(9826);
    exec("INSERT INTO KORVA_MAT.V_ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) VALUES (9826, 'Expedição', 1)");
    exec("UPDATE KORVA_FIS.CLASSIFICACAO_FISCAL SET CODIGO_SITUACAO_IPI = '53' WHERE ID_CLASSIFICACAO_FISCAL = 1");
    abre();
    struct Caso {
        QVariant almoxarifado;
        const char* nome;
    } casos[] = {{9826, "Expedição"}, {QVariant(), ""}};
    for (const Caso& c : casos) {
        exec("UPDATE KORVA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = :A WHERE CODIGO_MATERIAL = 520", {{"A", c.almoxarifado}});
        bool conferido = false;
        novoItem(9826, {}, [&](db::Query& i) {
            conferido = true;
            EXPECT_EQ(i.fieldByName("CODIGO_ALMOXARIFADO").value(), c.almoxarifado);
            EXPECT_EQ(i.fieldByName("DESCRICAO_ALMOXARIFADO").asString(), c.nome);
            EXPECT_EQ(i.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(), "53");
            EXPECT_EQ(i.fieldByName("DESCRICAO_SITUACAO_IPI").asString(), QString("Saída não tributada"));
        });
        EXPECT_TRUE(conferido);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The IBS/CBS destination is the client's state and city, or those of the note's delivery place; a place
// without its city takes the city of its postal code.
TEST_F(ItemAvulsa, TheIbsCbsDestinationComesFromTheDeliveryPlace) {
    exec("UPDATE KORVA_FIN.CLIENTE SET CODIGO_CIDADE = 5002 WHERE CODIGO_CLIENTE = 200");
    exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, NOME, UF) VALUES (9828, 'Curitiba', 'PR')");
    exec("INSERT INTO KORVA_FIN.CEP (CEP, ID_CIDADE) VALUES ('80010-000', 9828)");
    exec("INSERT INTO KORVA_FIN.V_LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, UF, CODIGO_CIDADE, CEP)\n"
         "VALUES (9827, 200, 'SP', 3550, '01000-000'), (9828, 200, 'PR', NULL, '80010000')");
    struct Caso {
        int seq;
        QVariant local;
        const char* uf;
        double cidade;
    } casos[] = {{9827, QVariant(), "MS", 5002}, {9828, 9827, "SP", 3550}, {9829, 9828, "PR", 9828}};
    for (const Caso& c : casos) {
        notaComItem(c.seq, 8701);
        exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_LOCAL_ENTREGA = :L WHERE SEQUENCIAL_NOTA_SAIDA = :S",
             {{"L", c.local}, {"S", c.seq}});
    }
    abre();
    for (const Caso& c : casos) {
        noItem(c.seq, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
            EXPECT_EQ(e.V_UF_DESTINO, QString(c.uf)) << c.seq;
            EXPECT_DOUBLE_EQ(e.V_ID_CIDADE, c.cidade) << c.seq;
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The PIS base and rate of the second tab: on a complementary note the value is the typed base at the typed
// rate (an empty base read as 0), without recomputing the item; on any other note the item is recomputed
// first (its base is the net value, 100 KG x 30).
TEST_F(ItemAvulsa, TheSecondTabsPisEditsSetTheValueFromTheTypedBaseAndRate) {
    notaComItem(9832, 8702);  // complementary
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL_REFERENCIA = 98320 WHERE SEQUENCIAL_NOTA_SAIDA = 9832");
    notaComItem(9833, 8701);
    abre();
    struct Caso {
        int seq;
        const char* edit;
        QVariant base;
        double baseFinal, valor;
    } casos[] = {{9832, "DBEditAliquotaPisComp", 1000, 1000, 16.5},
                 {9832, "DBEditBasePisComp", 1000, 1000, 16.5},
                 {9832, "DBEditAliquotaPisComp", QVariant(), 0, 0},
                 {9833, "DBEditAliquotaPisComp", 1000, 3000, 49.5}};
    for (const Caso& c : casos) {
        noItem(c.seq, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
            db::Query& i = *e.MainTable;
            auto* edit = e.findChild<ui::DBEdit*>(c.edit);
            ASSERT_TRUE(edit && edit->onExit) << c.edit;
            if (e.TabSheetComplemento->tabVisible()) {
                // Base and rate typed; the edit of the case is left last.
                auto* base = e.findChild<ui::DBEdit*>("DBEditBasePisComp");
                auto* aliquota = e.findChild<ui::DBEdit*>("DBEditAliquotaPisComp");
                const QString digitada = c.base.isNull() ? QString() : c.base.toString();
                hands::pickTabsOf(e.chkLiberadaBasePIS2);
                hands::tick(e.chkLiberadaBasePIS2);  // the base is typed by hand
                if (edit == base) {
                    hands::typeOnPage(aliquota, "1,65");
                    hands::typeOnPage(base, digitada);
                } else {
                    hands::typeOnPage(base, digitada);
                    hands::typeOnPage(aliquota, "1,65");
                }
            } else {
                // The second tab is hidden on this note: its exit is run as leaving the edit would.
                i.fieldByName("BASE_CALCULO_PIS").setValue(c.base);
                i.fieldByName("ALIQUOTA_PERCENTUAL_PIS").setValue(1.65);
                edit->onExit(edit);
            }
            EXPECT_DOUBLE_EQ(i.fieldByName("BASE_CALCULO_PIS").asFloat(), c.baseFinal) << c.seq << " " << c.edit;
            EXPECT_DOUBLE_EQ(i.fieldByName("VALOR_PIS_NFE").asFloat(), c.valor) << c.seq << " " << c.edit;
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Under tax substitution a situation that is not taxed drops the ST typed, and a taxed one without base
// reduction drops the ST reduction (the second tab's ST edits open accordingly); an IPI situation that is
// not taxed drops the IPI and the item is recomputed without it.
TEST_F(ItemAvulsa, SubstitutionAndIpiSituationsDropWhatTheyDoNotTax) {
    notaComItem(9834, 8701);
    exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO,\n"
         " SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO) VALUES ('910', 'Isenta com ST', 2, 1, 0),\n"
         " ('911', 'Tributada com ST', 1, 1, 0), ('912', 'Tributada com ST e redução', 1, 1, 1)");
    abre();
    struct Caso {
        const char* cst;
        double aliquota, reducao, valor;
        bool aliquotaAberta, reducaoAberta;
    } casos[] = {{"910", 0, 0, 0, false, false}, {"911", 18, 0, 50, true, false}, {"912", 18, 10, 50, true, true}};
    noItem(9834, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        db::Query& i = *e.MainTable;
        for (const Caso& c : casos) {
            i.fieldByName("ALIQUOTA_ICMS_ST").setValue(18);
            i.fieldByName("REDUCAO_BASE_ICMS_ST").setValue(10);
            i.fieldByName("VALOR_ICMS_ST").setValue(50);
            hands::pickTab(e.tsICMS);
            hands::type(e.DBEdit25, c.cst);
            EXPECT_DOUBLE_EQ(i.fieldByName("ALIQUOTA_ICMS_ST").asFloat(), c.aliquota) << c.cst;
            EXPECT_DOUBLE_EQ(i.fieldByName("REDUCAO_BASE_ICMS_ST").asFloat(), c.reducao) << c.cst;
            EXPECT_DOUBLE_EQ(i.fieldByName("VALOR_ICMS_ST").asFloat(), c.valor) << c.cst;
            EXPECT_EQ(e.findChild<ui::DBEdit*>("DBEditAliquotaSTComp")->isEnabled(), c.aliquotaAberta) << c.cst;
            EXPECT_EQ(e.DBEditReducaoSTComp->isEnabled(), c.reducaoAberta) << c.cst;
        }
        // IPI typed on the item, then a situation without IPI: the IPI goes and its base is rebuilt.
        i.fieldByName("IPI").setValue(10);
        i.fieldByName("IPI_VALOR").setValue(300);
        i.fieldByName("BASE_CALCULO_IPI").setValue(0);
        hands::pickTab(e.tsIPI);
        hands::type(e.DBEditSituacaoIpi, "53");
        EXPECT_DOUBLE_EQ(i.fieldByName("IPI").asFloat(), 0);
        EXPECT_DOUBLE_EQ(i.fieldByName("IPI_VALOR").asFloat(), 0);
        EXPECT_DOUBLE_EQ(i.fieldByName("BASE_CALCULO_IPI").asFloat(), 3000);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// An item typed and saved reopens with its stored figures: the show's rules change nothing, and leaving it
// asks nothing.
TEST_F(ItemAvulsa, AnItemTypedAndSavedReopensUnchangedAndLeavesWithoutAQuestion) {
    nota(9849);
    abre();
    const char* const colunas = "SELECT VALOR_TOTAL, ICMS, VALOR_ICMS_NFE, BASE_CALCULO_ICMS, IPI, ALIQUOTA_PERCENTUAL_PIS,\n"
                                " VALOR_PIS_NFE FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 9849";
    noEditor(9849, [&](TF_Nota_Avulsa_Detalhe& d) {
        ui::ModalDriver driver;
        driver.on("F_Nota_Avulsa_Detalhe_Item", [&](ui::Form& f) {
            auto& e = static_cast<TF_Nota_Avulsa_Detalhe_Item&>(f);
            digitaItem2001(e);
            hands::press(e.B_Grava);
            return e.modalResult() ? e.modalResult() : int(ui::mrCancel);
        });
        hands::pickTab(d.TabItens);
        hands::press(d.b_add_item);
    });
    const db::ResultSet antes = db_->host().select(colunas);
    ASSERT_EQ(antes.rows.size(), 1);
    noEditor(9849, [&](TF_Nota_Avulsa_Detalhe& d) {
        ui::ModalDriver driver;
        driver.on("F_Nota_Avulsa_Detalhe_Item", [&](ui::Form& f) {
            auto& e = static_cast<TF_Nota_Avulsa_Detalhe_Item&>(f);
            hands::press(e.B_Sair);
            return e.modalResult() ? e.modalResult() : int(ui::mrCancel);
        });
        hands::pickTab(d.TabItens);
        hands::press(d.b_modifica_item);
    });
    EXPECT_EQ(db_->host().select(colunas).rows, antes.rows);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The kind of item decides the column its code goes to; switching it starts the item again.
TEST_F(ItemAvulsa, SwitchingToAServiceTakesTheServicesCodeAndClearsWhatWasTyped) {
    notaComItem(9841, 8701);
    abre();
    noItem(9841, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        db::Query& i = *e.MainTable;
        hands::choose(e.MovrenDBRadioGroup1, "Serviço");
        EXPECT_EQ(e.LabelProduto->text(), "Serviço");
        for (const char* c : {"CODIGO_PRODUTO", "CODIGO_MATERIAL", "CODIGO_UNIDADE_MEDIDA", "CODIGO_SITUACAO_TRIBUTARIA",
                              "CODIGO_NATUREZA_OPERACAO"})
            EXPECT_TRUE(i.fieldByName(c).isNull()) << c;
        for (const char* c : {"QUANTIDADE", "PESO", "VALOR_UNITARIO", "DESCONTO_PERCENTUAL"})
            EXPECT_EQ(i.fieldByName(c).asFloat(), 0) << c;
        hands::type(e.DBEdit9, "530");
        EXPECT_EQ(i.fieldByName("CODIGO_MATERIAL").asInteger(), 530);
        EXPECT_TRUE(i.fieldByName("CODIGO_PRODUTO").isNull());
        EXPECT_EQ(i.fieldByName("DESCRICAO").asString(), "Serviço de desossa");
        hands::choose(e.MovrenDBRadioGroup1, "Produto");
        EXPECT_EQ(e.LabelProduto->text(), "Produto");
        hands::type(e.DBEdit9, "2001");
        EXPECT_EQ(i.fieldByName("CODIGO_PRODUTO").asString(), "2001");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A stored item reopens with the edits its situations allow: an exempt item keeps no ICMS when saved, a
// situation with tax substitution opens its ST edits.
TEST_F(ItemAvulsa, AReopenedItemFollowsItsStoredSituations) {
    notaComItem(9842, 8701);
    notaComItem(9843, 8701);
    exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO,\n"
         " SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO) VALUES ('010', 'Tributada com ST', 1, 1, 0)");
    exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET CODIGO_SITUACAO_TRIBUTARIA = '040', ICMS = 18, VALOR_ICMS_NFE = 540\n"
         " WHERE SEQUENCIAL_NOTA_SAIDA = 9842");
    exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET CODIGO_SITUACAO_TRIBUTARIA = '010', ALIQUOTA_ICMS_ST = 18\n"
         " WHERE SEQUENCIAL_NOTA_SAIDA = 9843");
    abre();
    noItem(9842, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        EXPECT_FALSE(e.DBEditIcms->isEnabled());
        hands::press(e.B_Grava);
    });
    EXPECT_EQ(scalar("SELECT ICMS FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 9842").toDouble(), 0);
    EXPECT_EQ(scalar("SELECT NVL(VALOR_ICMS_NFE, 0) FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 9842").toDouble(), 0);
    noItem(9843, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        const QList<ui::DBEdit*> st = e.tsICMSST->findChildren<ui::DBEdit*>();
        ASSERT_FALSE(st.isEmpty());
        for (ui::DBEdit* c : st) EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
        EXPECT_TRUE(e.DBEditIcms->isEnabled());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// What the item editor shows of an item besides what is typed: the unit's name, the price list's unit value,
// the expenses, the NCM, the situations' descriptions and whether the base came from the price list; under tax
// substitution the ST modality and the retained-ST format are chosen.
TEST_F(ItemAvulsa, TheItemShowsItsDerivedFiguresAndTheRetainedStFormatIsChosenFromItsList) {
    notaComItem(9844, 8701);
    exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO,\n"
         " SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO) VALUES ('010', 'Tributada com ST', 1, 1, 0)");
    exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET VALOR_UNITARIO_PAUTA = 12.5, DESPESAS_ACESSORIAS = 7, CODIGO_NCM = '02013000',\n"
         " MODALIDADE_ICMS = 3, CODIGO_SITUACAO_TRIBUTARIA = '010', ALIQUOTA_ICMS_ST = 18 WHERE SEQUENCIAL_NOTA_SAIDA = 9844");
    abre();
    noItem(9844, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        db::Query& i = *e.MainTable;
        auto texto = [&](const char* nome) {
            auto* w = e.findChild<ui::DBEdit*>(nome);
            if (w) hands::pickTabsOf(w);
            EXPECT_TRUE(w && w->isVisible() && !w->isEnabled()) << nome;
            return w ? w->text() : QString();
        };
        EXPECT_EQ(texto("DBEditNcm"), "02013000");
        EXPECT_FALSE(texto("DBEditDescricaoUnidade").isEmpty());
        EXPECT_FALSE(texto("DBEditValorPauta").isEmpty());
        EXPECT_FALSE(texto("DBEditDespesas").isEmpty());
        EXPECT_EQ(texto("DBEditDescricaoSituacao"), "Tributada com ST");
        EXPECT_FALSE(texto("DBEditDescricaoSituacaoIpi").isEmpty());
        EXPECT_FALSE(texto("DBEditDescricaoSituacaoPis").isEmpty());
        EXPECT_FALSE(e.RadioModalidadeIcms->isEnabled());
        EXPECT_EQ(e.RadioModalidadeIcms->itemIndex(), 1);  // "Não"
        hands::pickTab(e.tsICMSST);
        EXPECT_TRUE(e.RadioModalidadeIcmsST->isEnabled());
        EXPECT_EQ(e.ComboFormatoST->items(), (QStringList{"", "Retido Anteriormente", "Apurado no Momento da Entrada"}));
        hands::choose(e.ComboFormatoST, "Apurado no Momento da Entrada");
        EXPECT_EQ(i.fieldByName("FORMATO_ICMS_ST_RETIDO").asInteger(), 2);
        hands::choose(e.RadioModalidadeIcmsST, "Sim");
        EXPECT_EQ(i.fieldByName("MODALIDADE_ICMS_ST").asInteger(), 1);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The second tax tab of a complement note has its own CFOP, checked as the main one; each of its sheets
// puts the focus on its first code.
TEST_F(ItemAvulsa, TheSecondTabsCfopIsCheckedAndItsSheetsTakeTheFocusToTheirCodes) {
    notaComItem(9845, 8702);
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL_REFERENCIA = 98450 WHERE SEQUENCIAL_NOTA_SAIDA = 9845");
    abre();
    noItem(9845, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        ASSERT_TRUE(e.DBEdit15Comp);
        hands::pickTab(e.TabSheetComplemento);
        prompts->answer(ui::mrOk, "Natureza de Operação inexistente !");
        EXPECT_FALSE(hands::type(e.DBEdit15Comp, "5999"));
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_EQ(QApplication::focusWidget(), e.DBEdit15Comp);
        EXPECT_TRUE(hands::type(e.DBEdit15Comp, "5102"));
        EXPECT_FALSE(e.MainTable->fieldByName("DESCRICAO_NATUREZA_OPERACAO").asString().isEmpty());
        struct Folha {
            ui::TabSheet* folha;
            const char* foco;
        } folhas[] = {{e.tsCompIPI, "DBEditSituacaoIpiComp"}, {e.tsCompPIS, "DBEditSituacaoPisComp"},
                      {e.tsCompICMS, "DBEdit25Comp"}};
        for (const Folha& f : folhas) {
            hands::pickTab(f.folha);
            ASSERT_TRUE(QApplication::focusWidget()) << f.foco;
            EXPECT_EQ(QApplication::focusWidget()->objectName(), f.foco);
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The DIFAL sheet of the tax tab on show is there for an interstate CFOP only; the second tab's sheet holds the
// same figures and computes them as the main one.
TEST_F(ItemAvulsa, TheDifalSheetFollowsTheCfopOnEitherTaxTabAndComputesOnTheSecond) {
    notaComItem(9846, 8701);
    notaComItem(9847, 8702);
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL_REFERENCIA = 98470 WHERE SEQUENCIAL_NOTA_SAIDA = 9847");
    exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET CODIGO_NATUREZA_OPERACAO = 6102 WHERE SEQUENCIAL_NOTA_SAIDA = 9847");
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET UF = 'SP' WHERE SEQUENCIAL_NOTA_SAIDA IN (9846, 9847)");
    // A non-contributor client: the single-base method.
    exec("UPDATE KORVA_VEN.ENTIDADE SET NAO_CONTRIBUINTE_ICMS = 1 WHERE ID_ENTIDADE = 5");
    abre();
    noItem(9846, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        EXPECT_FALSE(e.tsDIFAL->tabVisible());  // stored with 5102
        hands::type(e.DBEdit15, "6102");
        EXPECT_TRUE(e.tsDIFAL->tabVisible());
        EXPECT_TRUE(e.tsDIFAL->isEnabled());
        hands::pickTab(e.tsDIFAL);
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "DBEditBaseDestino");
    });
    noItem(9847, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        db::Query& i = *e.MainTable;
        EXPECT_FALSE(e.tsDIFAL->tabVisible());
        ASSERT_TRUE(e.tsCompDIFAL->tabVisible());
        i.fieldByName("BASE_CALCULO_ICMS").setValue(1000);  // the complement's figures as typed on its ICMS sheet
        i.fieldByName("ICMS").setValue(12);
        i.fieldByName("VALOR_ICMS_NFE").setValue(120);
        hands::typeOnPage(e.findChild<ui::DBEdit*>("DBEditComp_ALIQ_ICMS_INTERNA_UF_DESTINO"), "18");
        hands::typeOnPage(e.findChild<ui::DBEdit*>("DBEditComp_PERCENTUAL_ICMS_INTER_PART"), "60");
        hands::pressOnPage(e.btnCalcularDifalComp);
        EXPECT_DOUBLE_EQ(i.fieldByName("BASE_CALCULO_ICMS_UF_DESTINO").asFloat(), 1000);
        EXPECT_DOUBLE_EQ(i.fieldByName("VALOR_ICMS_INTER_UF_DESTINO").asFloat(), 36);
        EXPECT_DOUBLE_EQ(i.fieldByName("VALOR_ICMS_INTER_UF_REM").asFloat(), 24);
        EXPECT_FALSE(e.findChild<ui::DBEdit*>("DBEditComp_VALOR_ICMS_INTER_UF_DESTINO")->text().isEmpty());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Coming to the PIS/COFINS page recomputes the values it shows, except on a complementary note.
TEST_F(ItemAvulsa, ThePisCofinsPageRecomputesItsValuesOnShow) {
    notaComItem(9835, 8701);
    notaComItem(9836, 8702);  // complementary
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL_REFERENCIA = 98360 WHERE SEQUENCIAL_NOTA_SAIDA = 9836");
    abre();
    struct Caso {
        int seq;
        double valor;
    } casos[] = {{9835, 49.5}, {9836, 0}};
    for (const Caso& c : casos) {
        noItem(c.seq, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
            db::Query& i = *e.MainTable;
            i.fieldByName("ALIQUOTA_PERCENTUAL_PIS").setValue(1.65);
            i.fieldByName("VALOR_PIS_NFE").setValue(0);
            if (e.tsPISCOFINS->tabVisible()) {
                hands::pickTab(e.tsPISCOFINS);
            } else {
                // A complementary note hides the page, so no tab reaches it: its change rule is run directly.
                e.PageControlImpostos->setActivePage(e.tsPISCOFINS);
                e.PageControlImpostosChange();
            }
            EXPECT_DOUBLE_EQ(i.fieldByName("VALOR_PIS_NFE").asFloat(), c.valor) << c.seq;
            EXPECT_FALSE(e.findChild<ui::DBEdit*>("DBEditValorPis")->isEnabled());
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The second tab of a complementary note: a reduction makes the base the total less the reduction, and a
// desoneration rate applies to the base typed there when the item has no total.
TEST_F(ItemAvulsa, AComplementaryNotesSecondTabReducesItsBaseAndDesoneratesIt) {
    notaComItem(9837, 8702);
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL_REFERENCIA = 98370 WHERE SEQUENCIAL_NOTA_SAIDA = 9837");
    // A situation with a base reduction: its reduction edits are open.
    exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET CODIGO_SITUACAO_TRIBUTARIA = '020' WHERE SEQUENCIAL_NOTA_SAIDA = 9837");
    exec("UPDATE KORVA_FIS.EMPRESA SET EXIGE_BENEFICIO_FISCAL_ICMS = 1 WHERE CODIGO_EMPRESA = 1");
    abre();
    noItem(9837, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        db::Query& i = *e.MainTable;
        auto* reducao = e.findChild<ui::DBEdit*>("DBEditReducaoComp");
        auto* base = e.findChild<ui::DBEdit*>("DBEditBaseIcmsComp");
        ASSERT_TRUE(reducao && base);
        // The item's total is computed, not typed: set as the item stands.
        i.fieldByName("VALOR_TOTAL").setValue(1000);
        i.fieldByName("BASE_ICMS_MANUAL").setValue(0);
        hands::typeOnPage(reducao, "20");
        EXPECT_DOUBLE_EQ(i.fieldByName("BASE_CALCULO_ICMS").asFloat(), 800);
        // An ICMS complement without total: the desoneration is taken on the base typed.
        ASSERT_TRUE(e.DBEditAliquotaDesoneracaoComp->isVisibleTo(&e));
        i.fieldByName("VALOR_TOTAL").setValue(0);
        hands::typeOnPage(e.DBEditAliquotaDesoneracaoComp, "7");
        hands::tick(e.chkLiberadaBaseICMS2);  // the base is typed by hand
        hands::typeOnPage(base, "1000");
        EXPECT_DOUBLE_EQ(i.fieldByName("VALOR_DESONERACAO").asFloat(), 70);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// On the second tab PIS and COFINS are typed apart, and an item whose COFINS situation is not its PIS
// situation is not saved.
TEST_F(ItemAvulsa, OnTheSecondTabCofinsMustHavePissSituation) {
    notaComItem(9838, 8702);
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL_REFERENCIA = 98380 WHERE SEQUENCIAL_NOTA_SAIDA = 9838");
    exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO,\n"
         " DESTINO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, CODIGO_NATUREZA_OPERACAO) VALUES (9838, 50, 8702, 'CO', '000', 17, 5102)");
    abre();
    noItem(9838, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        db::Query& i = *e.MainTable;
        hands::pickTab(e.TabSheetComplemento);
        hands::pickTab(e.tsCompCOFINS);
        hands::type(e.DBEditSituacaoCofinsComp, "49");
        hands::pickTab(e.tsCompICMS);
        prompts->answer(ui::mrOk, "Situação Tributário da COFINS deve ser igual a Situação Tributária do PIS!");
        hands::press(e.B_Grava);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_NE(i.state(), db::DataSetState::Browse);
        EXPECT_EQ(e.pgcComplemento->activePage(), e.tsCompCOFINS);
        EXPECT_EQ(i.fieldByName("SITUACAO_TRIBUTARIA_COFINS").asString(), "49");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A situation without deferral drops the deferral on the main tax tab; a complementary note's second tab
// keeps the deferral typed.
TEST_F(ItemAvulsa, ASituationWithoutDeferralDropsItOnlyOnTheMainTab) {
    notaComItem(9839, 8701);
    notaComItem(9840, 8702);  // complementary
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL_REFERENCIA = 98400 WHERE SEQUENCIAL_NOTA_SAIDA = 9840");
    abre();
    struct Caso {
        int seq;
        double diferido;
    } casos[] = {{9839, 0}, {9840, 30}};
    for (const Caso& c : casos) {
        noItem(c.seq, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
            db::Query& i = *e.MainTable;
            i.fieldByName("ICMS_DIFERIDO").setValue(30);
            // The situation typed where the note shows it: the main tax tab, or a complementary note's second tab.
            auto* situacao = e.tsICMS->tabVisible() ? e.DBEdit25 : e.findChild<ui::DBEdit*>("DBEdit25Comp");
            hands::typeOnPage(situacao, "000");
            EXPECT_DOUBLE_EQ(i.fieldByName("ICMS_DIFERIDO").asFloat(), c.diferido) << c.seq;
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Loading a fuel code's parameters shows the monophasic panel for a fuel product and hides it otherwise.
TEST_F(ItemAvulsa, LoadingAFuelCodeShowsThePanelOnlyForAFuelProduct) {
    notaComItem(9842, 8701);
    const QString anp = scalar("SELECT MIN(CODIGO_PRODUTO_ANP) FROM KORVA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC").toString();
    abre();
    for (const QVariant& codigo : {QVariant(anp), QVariant()}) {
        exec("UPDATE KORVA_VEN.PRODUTO SET CODIGO_PRODUTO_ANP = :A WHERE SEQUENCIAL_PRODUTO = 20", {{"A", codigo}});
        noItem(9842, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
            e.ExibeTributacaoMonofasica(codigo.isNull());  // the opposite of what the load must leave
            e.MainTable->fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setValue("015");
            e.CarregaTributacaoMonofasica();
            EXPECT_EQ(e.GroupMonofasico->isVisibleTo(&e), !codigo.isNull()) << codigo.toString().toStdString();
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Leaving a typed PIS base or the ICMS rate recomputes the item on the main tab; on a complementary note the
// values stand as typed.
TEST_F(ItemAvulsa, TheMainTabsBaseAndRateExitsRecomputeExceptOnAComplementaryNote) {
    notaComItem(9843, 8701);
    notaComItem(9844, 8702);  // complementary
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL_REFERENCIA = 98440 WHERE SEQUENCIAL_NOTA_SAIDA = 9844");
    abre();
    struct Caso {
        int seq;
        double valorPis, valorIcms;
    } casos[] = {{9843, 16.5, 360}, {9844, 0, 5}};
    for (const Caso& c : casos) {
        noItem(c.seq, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
            db::Query& i = *e.MainTable;
            i.fieldByName("ALIQUOTA_PERCENTUAL_PIS").setValue(1.65);
            i.fieldByName("VALOR_PIS_NFE").setValue(0);
            const bool principal = e.tsPISCOFINS->tabVisible();
            if (principal) {
                hands::pickTab(e.tsPISCOFINS);
                hands::tick(e.chkLiberadaBasePIS);
                hands::type(e.DBEditBasePis, "1000");
            } else {
                // A complementary note hides the main tabs: their exits are run as leaving the edits would.
                i.fieldByName("BASE_PIS_MANUAL").setValue(1);
                i.fieldByName("BASE_CALCULO_PIS").setValue(1000);
                e.DBEditBasePis->onExit(e.DBEditBasePis);
            }
            EXPECT_DOUBLE_EQ(i.fieldByName("VALOR_PIS_NFE").asFloat(), c.valorPis) << c.seq;
            i.fieldByName("VALOR_ICMS_NFE").setValue(5);
            if (principal) {
                hands::pickTab(e.tsICMS);
                hands::type(e.DBEditIcms, "12");
            } else {
                i.fieldByName("ICMS").setValue(12);
                e.DBEditIcms->onExit(e.DBEditIcms);
            }


            EXPECT_DOUBLE_EQ(i.fieldByName("VALOR_ICMS_NFE").asFloat(), c.valorIcms) << c.seq;
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test
