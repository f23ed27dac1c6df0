// The billing item editor: the nature-of-operation checks against the states of company and partner, the
// weighings check of the item's lots on closing, and the note's net weight following a lot's change.
#include <gtest/gtest.h>

#include "framework/pesquisa_global5.h"
#include "notes/outgoing/notas_fiscais_faturamento_itens_detalhe.h"
#include "notes/outgoing/painel_tributos_item.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/notes/outgoing/detalhe_itens_saida_duble.h"

namespace faturamento_test {

using saida_test::ItensSaida;

namespace {

void natureza(ItensSaida& f, int codigo, const char* tipo) {
    f.exec(
        "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, OPERACAO)\n"
        "VALUES (:C, :T, 'Natureza ' || :C, 'S')",
        {{"C", codigo}, {"T", tipo}});
}

}  // namespace

TEST_F(ItensSaida, TheCfopMustFitTheStatesOfCompanyAndPartner) {
    natureza(*this, 5101, "DE");
    natureza(*this, 5102, "FE");
    natureza(*this, 6101, "FE");
    natureza(*this, 7101, "EI");
    struct Caso {
        const char* ufParceiro;
        int cfop;
        const char* mensagem;
    } casos[] = {
        {"SP", 5101, nullptr},
        {"SP", 5102, "pois não é de Dentro do Estado!"},
        {"EX", 6101, "pois não é Exportação/Importação !"},  // tested before "Fora do Estado"
        {"EX", 7101, nullptr},
        {"MG", 5101, "pois não é Fora do Estado!"},
        {"MG", 6101, nullptr},
        {"MG", 9999, "Natureza de Operação inexistente !"},
    };
    for (const Caso& c : casos) {
        novoItem();
        detalhe.uf = c.ufParceiro;
        TF_NotasFiscaisFaturamentoItensDetalhe e(nullptr, dsItem.get(), detalhe);
        e.show();
        if (c.mensagem) prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(hands::typeOnPage(e.DBEdit5, QString::number(c.cfop)), !c.mensagem) << c.ufParceiro << " " << c.cfop;
        EXPECT_EQ(prompts->pendingAnswers(), 0) << c.ufParceiro << " " << c.cfop;
        if (c.mensagem) {
            EXPECT_TRUE(s("DESCRICAO_NATUREZA_OPERACAO").isEmpty());
        } else {
            EXPECT_EQ(s("DESCRICAO_NATUREZA_OPERACAO"), QString("Natureza %1").arg(c.cfop));
        }
        // The DIFAL tab is re-evaluated in every case.
        EXPECT_EQ(e.Painel->TabDIFAL->tabVisible(), c.cfop / 1000 == 6 || c.cfop / 1000 == 7) << c.cfop;
    }

    // The stored code left as it was: no check at all.
    novoItem();
    v("CODIGO_NATUREZA_OPERACAO", 9999);
    item.post();
    item.applyUpdates();
    item.commitUpdates();  // as the row was read
    item.edit();
    TF_NotasFiscaisFaturamentoItensDetalhe e(nullptr, dsItem.get(), detalhe);
    e.show();
    EXPECT_TRUE(hands::typeOnPage(e.DBEdit5, "9999"));
    EXPECT_EQ(prompts->pendingAnswers(), 0);

}

TEST_F(ItensSaida, TheLotsMustAddUpToTheItemOnClosingUnderTheCountedItemsMethod) {
    struct Caso {
        const char* tipo;
        QList<double> pesos;
        double quantidade;
        const char* mensagem;  // null: accepted
    } casos[] = {
        {"P", {1234, 0.5}, 1234.5, nullptr},
        {"P", {1234, 0.5}, 1234.4996, nullptr},  // equal at three decimals
        {"P",
         {1234, 0.5},
         1234.49,
         "O total de pesagens ( 1.234,500 ), não confere com a quantidade do item ( 1.234,490 ) !"},
        {"U", QList<double>(12, 1.0), 12, nullptr},
        {"U", QList<double>(11, 1.0), 12,
         "O total de pesagens ( 11 ), não confere com a quantidade do item ( 12 ) !"},
        {"U", QList<double>(12, 1.0), 12.5, nullptr},  // the quantity counts as a whole number
        {"U", QList<double>(11, 1.0), 12.5,
         "O total de pesagens ( 11 ), não confere com a quantidade do item ( 12,5 ) !"},  // shown as it is
        {"P", {}, 99, nullptr},  // no lots: no check
    };
    detalhe.metodo = "METODO_C";
    for (const Caso& c : casos) {
        exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE");
        int id = 7100;
        for (double p : c.pesos)
            exec(
                "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, "
                "ID_ITEM_SAIDA_PRODUTO, PESO)\n"
                "VALUES (:I, 7001, :P)",
                {{"I", ++id}, {"P", p}});
        novoItem();
        v("TIPO_UNIDADE_MEDIDA", c.tipo);
        TF_NotasFiscaisFaturamentoItensDetalhe e(nullptr, dsItem.get(), detalhe);
        e.FormShow();
        v("QUANTIDADE", c.quantidade);  // the quantity this opening gives the item
        if (c.mensagem) prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
        bool fecha = true;
        e.onCloseQuery(e, fecha);
        EXPECT_EQ(fecha, c.mensagem == nullptr) << c.tipo << " " << c.quantidade;
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_EQ(item.state(), db::DataSetState::Edit);
    }
    // An item whose stored quantity and lots disagree, left as it was, can always be left.
    {
        exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE");
        for (int id = 7101; id <= 7111; ++id)
            exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, PESO)\n"
                 "VALUES (:I, 7001, 1)",
                 {{"I", id}});
        novoItem();
        v("TIPO_UNIDADE_MEDIDA", "U");
        v("QUANTIDADE", 12);
        TF_NotasFiscaisFaturamentoItensDetalhe e(nullptr, dsItem.get(), detalhe);
        e.FormShow();
        bool fecha = true;
        e.onCloseQuery(e, fecha);
        EXPECT_TRUE(fecha);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
    }
    // Another method closes without the check.
    detalhe.metodo = "METODO_A";
    novoItem();
    v("QUANTIDADE", 1);
    TF_NotasFiscaisFaturamentoItensDetalhe e(nullptr, dsItem.get(), detalhe);
    e.FormShow();
    bool fecha = true;
    e.onCloseQuery(e, fecha);
    EXPECT_TRUE(fecha);
}

TEST_F(ItensSaida, TheProductLookupOffersOnlyTheOrdersProductsUnderTheCountedItemsMethod) {
    exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (7002, 'P7002', "
         "'Gasolina')");
    exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
         "VALUES (7001, 7001, 7002)");
    struct Caso {
        const char* metodo;
        QVariant pedido;
        QStringList codigos;
    } casos[] = {{"METODO_C", 7001, {"P7002"}},
                 {"METODO_C", QVariant(), {"P7001", "P7002"}},
                 {"METODO_A", 7001, {"P7001", "P7002"}}};
    for (const Caso& c : casos) {
        novoItem();
        detalhe.metodo = c.metodo;
        nota("SEQUENCIAL_PEDIDO", c.pedido);
        TF_NotasFiscaisFaturamentoItensDetalhe e(nullptr, dsItem.get(), detalhe);
        QStringList codigos;
        ui::ModalDriver d;
        d.on("F_PesquisaGlobal5", [&codigos](ui::Form& f) {
            auto& p = static_cast<TPesquisaBase&>(f);
            for (p.Query->first(); !p.Query->eof(); p.Query->next())
                codigos << p.Query->fieldByName(QString::fromUtf8("Código")).asString();
            p.Query->locate(QString::fromUtf8("Código"), "P7002");
            return int(ui::mrOk);
        });
        // The editor keeps the product box and its button disabled: no control reaches the lookup.
        e.b_produtoClick();
        codigos.sort();
        EXPECT_EQ(codigos, c.codigos) << c.metodo << " " << c.pedido.toInt();
        EXPECT_EQ(s("CODIGO_PRODUTO"), "P7002");
        EXPECT_EQ(s("DESCRICAO_PRODUTO"), "Gasolina") << "the product's exit ran";
    }
}

TEST_F(ItensSaida, TheProductsIcmsGroupProposesTheDeferralAndReductionOfTheCustomersKind) {
    struct Caso {
        int simples, consumidor, excecao;
        bool consumidorNulo;
        double diferido, reducao;
    } casos[] = {
        {1, 0, 1, false, 11, 1}, {1, 1, 1, false, 11, 1},  // the line's Simples Nacional exception
        {1, 0, 0, false, 22, 2}, {1, 1, 0, false, 33, 3}, {1, 1, 0, true, 22, 2},
        {0, 1, 0, false, 33, 3}, {0, 1, 1, false, 33, 3}, {0, 0, 1, false, 22, 2},  // no exception without it
    };
    for (const Caso& c : casos) {
        exec("UPDATE KORVA_VEN.ENTIDADE SET SIMPLES_NACIONAL = :S WHERE ID_ENTIDADE = 7001", {{"S", c.simples}});
        exec("UPDATE KORVA_FIN.CLIENTE SET CONSUMIDOR_FINAL = :F WHERE CODIGO_CLIENTE = 7001", {{"F", c.consumidor}});
        exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET POSSUI_EXCEC_SIMPLES_NACIONAL = :X, ICMS_DIFERIDO_SIMPLES_NACIONAL = 11,\n"
             " ICMS_DIFERIDO = 22, ICMS_DIFERIDO_CONSUMIDOR_FINAL = :DCF, REDUCAO_SIMPLES_NACIONAL = 1, REDUCAO = 2,\n"
             " REDUCAO_CONSUMIDOR_FINAL = :RCF WHERE SEQUENCIAL_ITEM_GRUPO_ICMS = 7001",
             {{"X", c.excecao},
              {"DCF", c.consumidorNulo ? QVariant() : QVariant(33)},
              {"RCF", c.consumidorNulo ? QVariant() : QVariant(3)}});
        novoItem();
        v("CODIGO_NATUREZA_OPERACAO", 5101);
        v("ALIQUOTA_ICMS", 12);
        v("ALIQUOTA_REDUCAO", 0);
        TF_NotasFiscaisFaturamentoItensDetalhe e(nullptr, dsItem.get(), detalhe);
        e.Painel->V_PossuiResolucaoSefaz_33 = 1;
        e.Painel->DBEdit30->setEnabled(true);
        e.existeProduto(true);
        EXPECT_DOUBLE_EQ(e.Painel->vicmsDiferidoGrupoICMS, 0) << "the product's exit reads no group line";
        e.existeProduto(false);
        const std::string caso = QString("S%1 F%2 X%3").arg(c.simples).arg(c.consumidor).arg(c.excecao).toStdString();
        EXPECT_DOUBLE_EQ(e.Painel->vicmsDiferidoGrupoICMS, c.diferido) << caso;
        EXPECT_DOUBLE_EQ(n("ALIQUOTA_REDUCAO"), c.reducao) << caso;
    }
    // An item without a reduction takes nothing from the group.
    novoItem();
    v("CODIGO_NATUREZA_OPERACAO", 5101);
    v("ALIQUOTA_ICMS", 12);
    TF_NotasFiscaisFaturamentoItensDetalhe e(nullptr, dsItem.get(), detalhe);
    e.existeProduto(false);
    EXPECT_DOUBLE_EQ(e.Painel->vicmsDiferidoGrupoICMS, 0);
}

TEST_F(ItensSaida, ALotsChangeOfWeightMovesTheNetWeightOnceAndIsWrittenWithTheItem) {
    exec(
        "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, "
        "PESO)\n"
        "VALUES (7101, 7001, 10)");
    novoItem();
    nota("PESO_LIQUIDO", 100);
    TF_NotasFiscaisFaturamentoItensDetalhe e(nullptr, dsItem.get(), detalhe);
    e.FormShow();
    e.Q_Item_Lote->edit();
    e.Q_Item_Lote->fieldByName("PESO").setValue(12);
    e.Q_Item_Lote->post();
    EXPECT_DOUBLE_EQ(notaRow.fieldByName("PESO_LIQUIDO").asFloat(), 102) << "only the difference is added";
    e.Q_Item_Lote->edit();
    e.Q_Item_Lote->post();
    EXPECT_DOUBLE_EQ(notaRow.fieldByName("PESO_LIQUIDO").asFloat(), 102) << "posting again adds nothing";
    EXPECT_DOUBLE_EQ(
        scalar("SELECT PESO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO_LOTE = 7101")
            .toDouble(),
        10);
    e.OnCommit(0);  // the item's save
    EXPECT_DOUBLE_EQ(
        scalar("SELECT PESO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO_LOTE = 7101")
            .toDouble(),
        12);
}

}  // namespace faturamento_test
