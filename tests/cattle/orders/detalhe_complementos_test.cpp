// The browser's situation pictures and the settlement's reopening, the contract of the save gate, and the
// editor's remaining look-ups, pages, locks and the payment grid's look-ups.
#include <QApplication>
#include <QKeyEvent>

#include "cattle/orders/ordem_compra_itens.h"
#include "framework/pesquisa_global5.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "tests/cattle/orders/ordens_fixture.h"
#include "tests/cattle/busca_digitada.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace ordens_test {

namespace {
// The look-up dialog answers with the row its search finds, and keeps the rows it offered.
struct Pesquisa {
    ui::ModalDriver driver;
    QString buscado;
    int linhasOferecidas = -1;
    Pesquisa() {
        driver.on("F_PesquisaGlobal5", [this](ui::Form& f) {
            auto& d = static_cast<TPesquisaBase&>(f);
            linhasOferecidas = d.Query && d.Query->active() ? d.Query->recordCount() : -1;
            cattle_test::digitaBusca(d, buscado);
            return int(ui::mrCancel);  // nothing found: the user leaves
        });
    }
};
}  // namespace

TEST_F(Ordens, TheSituationButtonsShowTheReturnPictureWhereTheyUndo) {
    TF_OrdemCompra& j = abre();
    struct Caso {
        int ordem;
        ui::SpeedButton* desfaz;  // the one button that shows the return picture, or none
    };
    const Caso casos[] = {{5, nullptr}, {4, j.SpeedButton1}, {6, j.SpeedButton2}, {2, j.SpeedButton3},
                          {3, j.SpeedButton4}, {1, nullptr}};
    const QList<std::pair<ui::SpeedButton*, QIcon*>> proprias = {{j.SpeedButton1, &j.ImageFechar},
                                                                 {j.SpeedButton2, &j.ImageCancelar},
                                                                 {j.SpeedButton3, &j.ImageCalcular},
                                                                 {j.SpeedButton4, &j.ImageAprovar}};
    for (const Caso& c : casos) {
        ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", c.ordem));
        j.AtivaBotoes(*j.MainTable);
        for (auto [botao, propria] : proprias) {
            const qint64 esperado = botao == c.desfaz ? j.ImageRetorna.cacheKey() : propria->cacheKey();
            EXPECT_EQ(botao->icon().cacheKey(), esperado) << c.ordem << " " << botao->objectName().toStdString();
        }
    }
    // The editor copies the browser's pictures: a closed order offers the undo on its close button.
    noEditor(j, 4, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_EQ(d.SpeedButton25->icon().cacheKey(), j.ImageRetorna.cacheKey());
        EXPECT_EQ(d.SpeedButton28->icon().cacheKey(), j.ImageCancelar.cacheKey());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, ASettlementReopensOnlyAReceivedOrderOnTheLotsPageWithTheNegotiationLocked) {
    int aberturas = 0;
    ui::ModalDriver driver;
    driver.on("F_OrdemCompraDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
        ++aberturas;
        EXPECT_EQ(d.idOrdem(), 1);
        EXPECT_EQ(F_OrdemCompra->form, "F");
        EXPECT_EQ(d.PageControl2->activePage(), d.TabSheetLotes);
        EXPECT_FALSE(d.PageControl2->isTabVisible(d.PageControl2->indexOf(d.TabSheet5)));
        EXPECT_FALSE(d.PageControl2->isTabVisible(d.PageControl2->indexOf(d.TabSheet9)));
        for (ui::SpeedButton* b : {d.SpeedButton6, d.SpeedButton13, d.SpeedButton15, d.SpeedButton16})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(d.MovrenDBDateTimeEdit2->isEnabled());
        // The platform scale and the weight basis are part of the negotiation the settlement holds.
        EXPECT_FALSE(d.DBCheckBox2->isEnabled());
        EXPECT_FALSE(d.cxDBRadioGroupNegociacao->isEnabled());
        if (d.MainTable->state() != db::DataSetState::Browse) d.MainTable->cancel();
        return int(ui::mrCancel);
    });
    EXPECT_TRUE(TF_OrdemCompra::ReabreOrdemAcerto(nullptr, 1, 1, 1));
    EXPECT_EQ(aberturas, 1);
    // A pending order is not a settlement's: nothing opens.
    EXPECT_FALSE(TF_OrdemCompra::ReabreOrdemAcerto(nullptr, 1, 1, 5));
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(F_OrdemCompra, nullptr);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, ASaveFindsTheContractInForceForThePropertyOnTheSlaughterDate) {
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UTILIZA_CONTRATO_MP = 1 WHERE CODIGO_EMPRESA = 1");
    exec("DELETE FROM KORVA_PEC.CONTRATO_MP");
    exec("DELETE FROM KORVA_PEC.CONTRATO_MP_PROPRIEDADES");
    // 71 is approved and covers property 202; the newer 72 and 73 would win but are not approved or do not
    // cover it.
    exec("INSERT INTO KORVA_PEC.CONTRATO_MP (ID_CONTRATO_MP, CODIGO_EMPRESA, DATA_VIGENCIA_INICIAL, "
         "DATA_VIGENCIA_FINAL, DIAS_MEDIA_INDICADORES, SITUACAO_APROVACAO) "
         "SELECT 71, 1, TRUNC(SYSDATE) + 5, TRUNC(SYSDATE) + 9, 5, 'A' FROM DUAL UNION ALL "
         "SELECT 72, 1, TRUNC(SYSDATE) + 5, TRUNC(SYSDATE) + 9, 6, 'P' FROM DUAL UNION ALL "
         "SELECT 73, 1, TRUNC(SYSDATE) + 5, TRUNC(SYSDATE) + 9, 7, 'A' FROM DUAL");
    exec("INSERT INTO KORVA_PEC.CONTRATO_MP_PROPRIEDADES (ID_CONTRATO_MP, ID_PROPRIEDADE_RURAL) "
         "SELECT 71, 201 FROM DUAL UNION ALL SELECT 71, 202 FROM DUAL UNION ALL SELECT 72, 202 FROM DUAL UNION ALL "
         "SELECT 73, 201 FROM DUAL");
    TF_OrdemCompra& j = abre();
    auto contrato = [&] {
        return scalar("SELECT ID_CONTRATO_MP FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 7");
    };
    // Order 7 (property 202) moved into the contract's validity takes the contract...
    j.DBPlanner2ItemMove(7, hoje().addDays(6));
    ASSERT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(contrato().toInt(), 71);
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    EXPECT_EQ(j.MainTable->fieldByName("DIAS_MEDIA_INDICADORES").asInteger(), 5);
    // ... and moved out of it keeps the contract it had.
    j.DBPlanner2ItemMove(7, hoje().addDays(3));
    EXPECT_EQ(contrato().toInt(), 71);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, ItemChangesStopAtAClosedLotAndWithoutNegotiatedPrices) {
    TF_OrdemCompra& j = abre();
    int editores = 0;
    ui::ModalDriver itens;
    itens.on("F_OrdemCompraItens", [&](ui::Form& f) {
        auto& e = static_cast<TDetailGridBase&>(f);
        if (e.MainTable && e.MainTable->state() != db::DataSetState::Browse) {
            ++editores;
            e.MainTable->cancel();
        }
        return int(ui::mrCancel);
    });
    // A closed lot with the negotiated-species check in use.
    exec("UPDATE KORVA_PEC.PARAMETROS SET VALIDAR_ESPECIE_NEGOCIADA_OC = 1, ATIVA_ALCADA_COMPRA = 0");
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA, ORIGEM, "
         "DATA_ENCERRAMENTO, USUARIO_ENCERRAMENTO) VALUES (77, 7, 7, 1, 'R', :D, 'FATURISTA')",
         {{"D", hoje()}});
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        for (ui::SpeedButton* b : {d.SpeedButton6, d.SpeedButton11, d.SpeedButton13}) {
            b->setEnabled(true);
            prompts->answer(ui::mrOk, "Atenção!! O Lote já foi encerrado.");
            hands::press(b);
            EXPECT_EQ(prompts->pendingAnswers(), 0) << b->objectName().toStdString();
        }
    });
    EXPECT_EQ(editores, 0);
    // Table prices in use and nothing negotiated: the item waits for the negotiation.
    exec("UPDATE KORVA_PEC.PARAMETROS SET VALIDAR_ESPECIE_NEGOCIADA_OC = 0");
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET INFORMAR_PRECO_TABELA_OC = 1");
    recarrega(j);
    prompts->answer(ui::mrOk, "Atenção! Preços negociados não informados!");
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) { hands::press(d.SpeedButton6); });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(editores, 0);
    exec("INSERT INTO KORVA_PEC.PRECO_ORIGINACAO_ITEM_OC (ID_PRECO_ORIGINACAO_ITEM_OC, ID_ORDEM_COMPRA_GADO, "
         "ID_PRECO_ORIGINACAO_ITEM, VALOR_TABELA, VALOR_NEGOCIADO) VALUES (901, 7, 1, 300, 300)");
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) { hands::press(d.SpeedButton6); });
    EXPECT_EQ(editores, 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, TheItemEditorTakesTheNegotiatedPriceAndKeepsAModifiedOrdersSpecies) {
    exec("UPDATE KORVA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 0");
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VALIDAR_COTA_OC = 2, INFORMAR_PRECO_TABELA_OC = 1");
    exec("INSERT INTO KORVA_PEC.PRECO_ORIGINACAO_ITEM_OC (ID_PRECO_ORIGINACAO_ITEM_OC, ID_ORDEM_COMPRA_GADO, "
         "ID_PRECO_ORIGINACAO_ITEM, VALOR_TABELA, VALOR_NEGOCIADO) VALUES (901, 7, 1, 320, 310)");
    TF_OrdemCompra& j = abre();
    std::function<void(TF_OrdemCompraItens&)> noItem;
    ui::ModalDriver itens;
    itens.on("F_OrdemCompraItens", [&](ui::Form& f) {
        auto& e = static_cast<TF_OrdemCompraItens&>(f);
        noItem(e);
        if (e.MainTable->state() != db::DataSetState::Browse) e.MainTable->cancel();
        return int(ui::mrCancel);
    });
    // The bulls' species takes its negotiated 310; the cows have no negotiated price and are refused.
    noItem = [&](TF_OrdemCompraItens& e) {
        EXPECT_FALSE(e.DBEditValorUnitario->isEnabled());
        hands::type(e.DBEdit1, "1");
        EXPECT_DOUBLE_EQ(e.MainTable->fieldByName("Valor Arroba").asFloat(), 310);
        // The codes are read with their names beside them.
        EXPECT_EQ(e.DBText2->text(), scalar("SELECT DESCRICAO FROM KORVA_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = 1").toString());
        hands::type(e.DBEdit5, scalar("SELECT MIN(CODIGO_RACA) FROM KORVA_PEC.RACA").toString());
        EXPECT_EQ(e.DBText1->text(), scalar("SELECT DESCRICAO FROM KORVA_PEC.RACA WHERE CODIGO_RACA ="
                                            " (SELECT MIN(CODIGO_RACA) FROM KORVA_PEC.RACA)").toString());
        EXPECT_FALSE(e.DBText1->text().isEmpty());
        prompts->answer(ui::mrOk, "Atenção! Espécie não informada em \"Preços Negociados\"");
        EXPECT_FALSE(hands::type(e.DBEdit1, "2"));
    };
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(d.Q_Item_Ordem_Compra_Gado->locate("Código", 1));
        hands::press(d.SpeedButton11);
    });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    // A closed order being modified changes quantities and prices, not what the item is.
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VALIDAR_COTA_OC = 0, INFORMAR_PRECO_TABELA_OC = 0");
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'FE', ID_MODIFICA_OC = 5 WHERE ID_ORDEM_COMPRA_GADO = 7");
    recarrega(j);
    bool visto = false;
    noItem = [&](TF_OrdemCompraItens& e) {
        visto = true;
        for (QWidget* w : std::initializer_list<QWidget*>{e.DBEdit5, e.b_raca, e.DBEdit1, e.SpeedButton12, e.DBEdit3, e.B_Novo})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(e.DBEdit2->isEnabled());
        EXPECT_TRUE(e.DBEditValorUnitario->isEnabled());
    };
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(d.Q_Item_Ordem_Compra_Gado->locate("Código", 1));
        hands::press(d.SpeedButton11);
    });
    EXPECT_TRUE(visto);
    // The item grid's menu opens the same editor.
    visto = false;
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(d.Q_Item_Ordem_Compra_Gado->locate("Código", 1));
        EXPECT_TRUE(korva::test::press(d, "Modifica1"));
    });
    EXPECT_TRUE(visto);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, TheDailyPurchaseLimitLocksItemsAndPaymentsOfAnOrderNoLongerPending) {
    TF_OrdemCompra& j = abre();
    exec("UPDATE KORVA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 1, APROVACAO_ORDEM_COMPRA = 0");
    const QList<ui::SpeedButton* TF_OrdemCompraDetalhe::*> botoes = {
        &TF_OrdemCompraDetalhe::SpeedButton6, &TF_OrdemCompraDetalhe::SpeedButton11,
        &TF_OrdemCompraDetalhe::SpeedButton13, &TF_OrdemCompraDetalhe::SpeedButton15,
        &TF_OrdemCompraDetalhe::SpeedButton16};
    for (auto [ordem, livre] : {std::pair{7, true}, {4, false}}) {
        noEditor(j, ordem, [&](TF_OrdemCompraDetalhe& d) {
            for (auto b : botoes) EXPECT_EQ((d.*b)->isEnabled(), livre) << ordem << (d.*b)->objectName().toStdString();
            EXPECT_EQ(d.view_FormaPagamento->readOnly(), !livre);
        });
    }
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_TRUE(d.btnDisponibilidadeCaixa->isVisibleTo(&d));
        EXPECT_FALSE(d.view_FormaPagamento->isColumnHidden(d.view_FormaPagamento->columnOfField("VALOR_PARCELA")));
    });
    // Without the limit neither the cash button nor the instalment and cash columns show.
    exec("UPDATE KORVA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 0");
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_FALSE(d.btnDisponibilidadeCaixa->isVisibleTo(&d));
        for (const char* c : {"VALOR_PARCELA", "CAIXA_DISPONIVEL", "STATUS_CX"})
            EXPECT_TRUE(d.view_FormaPagamento->isColumnHidden(d.view_FormaPagamento->columnOfField(c))) << c;
    });
    // The header lock of the approval control.
    exec("UPDATE KORVA_PEC.PARAMETROS SET APROVACAO_ORDEM_COMPRA = 1");
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        d.habilitaCabecalho(false);
        for (QWidget* w : std::initializer_list<QWidget*>{d.DBEdit1, d.DBEdit2, d.DBEdit3, d.SpeedButton12,
                                                          d.SpeedButton9, d.SpeedButton10,
                                                          d.DBEDT_ResponsavelAbate, d.BTN_ResponsavelAbate})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        d.habilitaCabecalho(true);
        EXPECT_TRUE(d.DBEdit2->isEnabled());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Under the approval control a received order keeps its payment forms open while its first lot's settlement
// is still open; the settlement's close locks them.
TEST_F(Ordens, AReceivedOrdersPaymentFormsLockOnlyWithAClosedSettlementOfItsFirstLot) {
    exec("UPDATE KORVA_PEC.PARAMETROS SET APROVACAO_ORDEM_COMPRA = 1, ATIVA_ALCADA_COMPRA = 0");
    exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, ENCERRADO, CANCELADO) VALUES (900, 1, 0, 0)");
    exec("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (900, 2)");
    TF_OrdemCompra& j = abre();
    for (auto [encerrado, livre] : {std::pair{0, true}, {1, false}}) {
        exec("UPDATE KORVA_PEC.ACERTO SET ENCERRADO = :E WHERE ID_ACERTO = 900", {{"E", encerrado}});
        noEditor(j, 1, [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_EQ(d.SpeedButton15->isEnabled(), livre) << "closed " << encerrado;
            EXPECT_EQ(d.SpeedButton16->isEnabled(), livre) << "closed " << encerrado;
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// F3 in the payment-form grid's cell of that column opens the column's look-up.
void f3NaColuna(TF_OrdemCompraDetalhe& d, const char* campo) {
    d.view_FormaPagamento->setSelectedIndex(d.view_FormaPagamento->columnOfField(campo));
    hands::pressKey(d.view_FormaPagamento, "F3");
}

TEST_F(Ordens, ThePaymentCodeLookupOffersOnlyFormsReachingTheNegotiatedTerm) {
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VALIDAR_COTA_OC = 2, INFORMAR_PRECO_TABELA_OC = 1");
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET DIAS_PRAZO_NEGOCIADO = 40 WHERE ID_ORDEM_COMPRA_GADO = 7");
    TF_OrdemCompra& j = abre();
    Pesquisa lookup;
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        hands::press(d.SpeedButton15);
        lookup.buscado = "45";
        f3NaColuna(d, "Código");
        EXPECT_EQ(lookup.linhasOferecidas, 1);  // only "45 dias"
        EXPECT_EQ(d.Q_Forma_Pagamento->fieldByName("Código").asInteger(), 3);
        EXPECT_EQ(d.Q_Forma_Pagamento->fieldByName("DESCRICAO_FORMA_PAGAMENTO").asString(), "A Prazo");
        // The title-species button returns the code and fills the species.
        const QString codigo = scalar("SELECT MIN(CODIGO_ESPECIE) FROM KORVA_FIN.ESPECIE_TITULO").toString();
        lookup.buscado = codigo;
        f3NaColuna(d, "ESPECIE_TITULO");
        EXPECT_EQ(d.Q_Forma_Pagamento->fieldByName("ESPECIE_TITULO").asString(), codigo);
        EXPECT_GT(d.Q_Forma_Pagamento->fieldByName("SEQUENCIAL_ESPECIE_TITULO").asFloat(), 0);
        d.Q_Forma_Pagamento->cancel();
    });
    // Without a negotiated term every form is offered.
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET DIAS_PRAZO_NEGOCIADO = NULL WHERE ID_ORDEM_COMPRA_GADO = 7");
    recarrega(j);
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        hands::press(d.SpeedButton15);
        lookup.buscado = "vista";
        f3NaColuna(d, "Código");
        EXPECT_EQ(lookup.linhasOferecidas,
                  scalar("SELECT COUNT(*) FROM KORVA_MAT.FORMA_PAGAMENTO").toInt());
        d.Q_Forma_Pagamento->cancel();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, EnterMovesOnInTheHeaderButStaysInThePaymentGrid) {
    TF_OrdemCompra& j = abre();
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        QApplication::setActiveWindow(&d);
        d.DBEdit7->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), d.DBEdit7);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(d.DBEdit7, &enter);
        EXPECT_NE(QApplication::focusWidget(), d.DBEdit7);
        d.view_FormaPagamento->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), d.view_FormaPagamento);
        QKeyEvent enter2(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(d.view_FormaPagamento, &enter2);
        EXPECT_EQ(QApplication::focusWidget(), d.view_FormaPagamento);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, HeaderLookupsFillTheirFieldsAndF3PressesThem) {
    TF_OrdemCompra& j = abre();
    Pesquisa lookup;
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        // Currency: only the currencies the configuration names are offered.
        lookup.buscado = scalar("SELECT DESCRICAO FROM KORVA_FIN.INDICE I, KORVA.CONFIG_KORVA C "
                                "WHERE I.CODIGO_INDICE = C.MOEDA_NACIONAL")
                             .toString();
        hands::pressKey(d.DBEdit4, "F3");
        EXPECT_EQ(d.MainTable->fieldByName("Código Moeda").asInteger(),
                  scalar("SELECT MOEDA_NACIONAL FROM KORVA.CONFIG_KORVA").toInt());
        EXPECT_EQ(d.MainTable->fieldByName("Descrição Moeda").asString(), lookup.buscado);
        // The carrier.
        lookup.buscado = scalar("SELECT RAZAO_SOCIAL FROM KORVA_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 501").toString();
        hands::press(d.b_transportadora);
        EXPECT_EQ(d.MainTable->fieldByName("Código Transportadora").asInteger(), 501);
        EXPECT_EQ(d.MainTable->fieldByName("Razão Social Transportadora").asString(), lookup.buscado);
        // The reception order not yet linked, with its procedence.
        lookup.buscado = "Leilão";
        hands::press(d.bPesquisaOrdemRecebimento);
        EXPECT_EQ(d.MainTable->fieldByName("ID_ORDEM_RECEBIMENTO").asInteger(), 20);
        EXPECT_EQ(d.MainTable->fieldByName("PROCEDENCIA_ORDEM_RECEBIMENTO").asString(),
                  "Leilão Regional de Campo Grande");
        // The slaughter responsible, whose field shows for a third-party slaughter.
        EXPECT_FALSE(d.PNL_ResponsavelAbate->isVisibleTo(&d));
        prompts->answer(ui::mrOk, "Almoxarifado do Tipo \"Estoque de Terceiro\"");  // the rancher has none yet
        ASSERT_TRUE(hands::choose(d.cxDBRadioGroup1, "Terceiros"));
        lookup.buscado = "Antônio Carlos Lima";
        hands::press(d.BTN_ResponsavelAbate);
        EXPECT_EQ(d.MainTable->fieldByName("CODIGO_RESPONSAVEL_ABATE").asInteger(), 2003);
        EXPECT_EQ(d.MainTable->fieldByName("RESPONSAVEL_ABATE").asString(), "Antônio Carlos Lima");
        // The receiving property needs its rancher first.
        hands::type(d.edtPecuaristaReceb, "");
        prompts->answer(ui::mrOk, "Informe o pecuarista!!");
        hands::press(d.btnPropriedadeReceb);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        lookup.buscado = "Antônio";
        hands::press(d.btnPecuaristaReceb);
        EXPECT_EQ(d.MainTable->fieldByName("CODIGO_ENTIDADE_RECEB").asInteger(), 2003);
        lookup.buscado = "Santa Rita";
        hands::press(d.btnPropriedadeReceb);
        EXPECT_EQ(d.MainTable->fieldByName("ID_PROPRIEDADE_RURAL_RECEB").asInteger(), 203);
        EXPECT_EQ(d.MainTable->fieldByName("DESC_PROPRIEDADE_RECEBIMENTO").asString(), "Fazenda Santa Rita");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, TheIntegrationPageShowsOnlyForACompanyIntegratedWithThePurchasingApi) {
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET ID_ORDEM_COMPRA_INTEGRACAO = 880011 WHERE ID_ORDEM_COMPRA_GADO = 1");
    for (int integra : {0, 1}) {
        SCOPED_TRACE(integra);
        exec("UPDATE KORVA_PCP.LINHA_PRODUCAO SET UTILIZA_INTEG_API_ARDENO = :I", {{"I", integra}});
        TF_OrdemCompra& j = abre();
        noEditor(j, 1, [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_EQ(d.PageControl2->isTabVisible(d.PageControl2->indexOf(d.tabApiIntegracao)), integra == 1);
            EXPECT_EQ(d.edtIdOrdemCompraIntegracao->text(), "880011");
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, ReceptionsAndIcmsGuidesPagesListTheOrdersOwn) {
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET INFORMAR_GUIA_RECOLHIMENTO = 1");
    exec("INSERT INTO KORVA_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, ID_ESPECIE_GADO, "
         "QUANTIDADE) VALUES (9001, 101, 1, 20)");
    exec("INSERT INTO KORVA_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, ID_ESPECIE_GADO, "
         "QUANTIDADE) VALUES (9002, 101, 2, 12)");
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, VALOR_ICMS) "
         "VALUES (9101, 1, 4321, 98765.4)");
    exec("INSERT INTO KORVA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS (ID_ORDEM_COMPRA_GADO, NUMERO_GUIA, VALOR_PAGAMENTO, "
         "CODIGO_NATUREZA_OPERACAO, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 'G-1', 1234.5, 1101.0, 9101)");
    TF_OrdemCompra& j = abre();
    noEditor(j, 1, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_TRUE(d.PageControl2->isTabVisible(d.PageControl2->indexOf(d.TbS_GuiaRecolhimentoICMS)));
        ASSERT_EQ(d.Qr_OrdemComprasGuia->recordCount(), 1);
        EXPECT_EQ(d.Qr_OrdemComprasGuia->fieldByName("VALOR_PAGAMENTO").displayText(), "1.234,50");
        EXPECT_EQ(d.Qr_OrdemComprasGuia->fieldByName("CFOP").asInteger(), 1101);
        EXPECT_EQ(d.Qr_OrdemComprasGuia->fieldByName("NUMERO_NOTA").asInteger(), 4321);
        EXPECT_EQ(d.Qr_OrdemComprasGuia->fieldByName("VALOR_ICMS").displayText(), "98.765,40");
        hands::pickTab(d.TabSheet9);
        ASSERT_EQ(d.Q_Recebimento->recordCount(), 1);
        EXPECT_EQ(d.Q_Recebimento->fieldByName("Total Cabeças").asInteger(), 32);
        EXPECT_EQ(d.Q_GadoRecebido->recordCount(), 2);
    });
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET INFORMAR_GUIA_RECOLHIMENTO = 0");
    recarrega(j);
    noEditor(j, 1, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_FALSE(d.PageControl2->isTabVisible(d.PageControl2->indexOf(d.TbS_GuiaRecolhimentoICMS)));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, AFixedValueCommissionIsTypedOnTheOrder) {
    TF_OrdemCompra& j = abre();
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) { EXPECT_FALSE(d.DBE_Comissao->isVisibleTo(&d)); });
    exec("UPDATE KORVA_PEC.TIPO_COMISSAO SET METODO_CALCULO = 'F' WHERE ID_TIPO_COMISSAO = 1");
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_TRUE(d.DBE_Comissao->isVisibleTo(&d));
        // Another adviser without a fixed commission hides it again.
        hands::type(d.DBEdit1, "");
        EXPECT_FALSE(d.DBE_Comissao->isVisibleTo(&d));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, AConsultationLeavesOnlyTheExitButtonUnlessTheOrderBills) {
    TF_OrdemCompra& j = abre();
    j.form = "C";
    exec("UPDATE KORVA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 0");
    // A company billing from the order gets the state buttons of the situation back.
    for (auto [fatura, estados] : {std::pair{"0", false}, {"1", true}}) {
        exec("UPDATE KORVA.CONFIG_KORVA SET GERA_FATURAMENTO_ORDEM_COMPRA = :F", {{"F", fatura}});
        noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_TRUE(d.B_Sair->isEnabled());
            EXPECT_TRUE(d.DBEdit1->isReadOnly());
            for (QWidget* w : std::initializer_list<QWidget*>{d.b_moeda, d.MovrenDBDateTimeEdit2})
                EXPECT_FALSE(w->isEnabled()) << fatura << w->objectName().toStdString();
            EXPECT_EQ(d.SpeedButton25->isEnabled(), estados) << fatura;
            EXPECT_EQ(d.SpeedButton16->isEnabled(), estados) << fatura;
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, TheDiscountTableButtonsFollowTheSituationTheRightAndTheBillingRelease) {
    // Order 4 is closed, order 7 pending; the right is the employee's ALTERA_TAB_DESCONTO_GADO.
    struct Caso {
        int ordem, direito;
        bool liberado, habilitados;
    } casos[] = {{4, 0, false, false}, {4, 1, false, true}, {7, 0, false, true}, {4, 1, true, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.ordem << "/" << c.direito << "/" << c.liberado);
        exec("UPDATE KORVA_RH.FUNCIONARIO SET ALTERA_TAB_DESCONTO_GADO = :D WHERE USERNAME = 'FATURISTA'", {{"D", c.direito}});
        exec("DELETE FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 70");
        if (c.liberado)
            exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA_LIBERACAO_FAT) VALUES (70, :O, SYSDATE)",
                 {{"O", c.ordem}});
        TF_OrdemCompra& j = abre();
        noEditor(j, c.ordem, [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_EQ(d.btnIncluirTabelaDesconto->isEnabled(), c.habilitados);
            EXPECT_EQ(d.btnAlterarTabelaDesconto->isEnabled(), c.habilitados);
        });
        janela.reset();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, AnOrderWhoseLotIsInAClosedSettlementOpensOnlyToBeLookedAt) {
    // Order 1's lot 2 in a settlement: closed and not cancelled locks the window, unless the company bills
    // from the order (then the state buttons decide); a settlement still open locks nothing.
    struct Caso {
        int encerrado;
        const char* fatura;
        bool travada;
    } casos[] = {{1, "0", true}, {0, "0", false}, {1, "1", false}};
    exec("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (3, 2)");
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.encerrado << "/" << c.fatura);
        exec("DELETE FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = 3");
        exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, ENCERRADO, CANCELADO) VALUES (3, 1, :E, 0)",
             {{"E", c.encerrado}});
        exec("UPDATE KORVA.CONFIG_KORVA SET GERA_FATURAMENTO_ORDEM_COMPRA = :F", {{"F", c.fatura}});
        TF_OrdemCompra& j = abre();
        noEditor(j, 1, [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_TRUE(d.B_Sair->isEnabled());
            EXPECT_EQ(d.DBEdit7->isReadOnly(), c.travada);
            EXPECT_EQ(d.DBEdit4->isReadOnly(), c.travada);
            if (c.travada) {
                EXPECT_TRUE(d.view_FormaPagamento->readOnly());
            }
        });
        janela.reset();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test

namespace ordens_test {

TEST_F(Ordens, AnApprovedOrderUnderTheNegotiationLockKeepsOnlyItsDatesEditable) {
    exec("UPDATE KORVA_PEC.PARAMETROS SET APROVACAO_ORDEM_COMPRA = 1, BLOQ_NEGOCIACAO_OC_APROVADA = 1, "
         "ATIVA_ALCADA_COMPRA = 0");
    // A slaughtered lot not yet released for billing opens the negotiation data when the lots page shows it:
    // what the approval locked stays locked all the same, on that page and back on the negotiation.
    exec("UPDATE KORVA_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = TRUNC(SYSDATE), DATA_LIBERACAO_FAT = NULL, "
         "DATA_LIBERACAO_FAT_WF = NULL WHERE ID_ORDEM_COMPRA_GADO = 3");
    TF_OrdemCompra& j = abre();
    noEditor(j, 3, [&](TF_OrdemCompraDetalhe& d) {
        for (ui::TabSheet* pagina : {d.TabSheet2, d.TabSheetLotes, d.TabSheet2}) {
            SCOPED_TRACE(pagina->objectName().toStdString());
            if (pagina != d.PageControl2->activePage()) {
                EXPECT_TRUE(hands::pickTab(pagina));
            }
            EXPECT_TRUE(d.MovrenDBDateTimeEdit1->isEnabled());
            EXPECT_TRUE(d.MovrenDBDateTimeEdit2->isEnabled());
            for (QWidget* w : std::initializer_list<QWidget*>{d.cxDBRadioGroup1, d.DBCheckBox2,
                                                              d.cxDBRadioGroupNegociacao, d.DBEdit4, d.b_moeda,
                                                              d.SpeedButton15, d.SpeedButton16})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        }
        if (d.MainTable->state() != db::DataSetState::Browse) d.MainTable->cancel();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, TheShowStepOffersWhatTheParametersAndTheOrderAsk) {
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VISUALIZA_COMPRA_TRANSFERENCIA = 1, "
         "UTILIZA_VALIDADE_OC = 1, INFORMAR_PRECO_TABELA_OC = 1");
    exec("UPDATE KORVA_PEC.PARAMETROS SET IMPRIMIR_ETIQUETA_COURO_P1 = 1, UTILIZA_ALIQUOTA_DESCONTO = 0");
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET DIAS_PRAZO_NEGOCIADO = 30, DATA_VALIDADE = TRUNC(SYSDATE) + 30 "
         "WHERE ID_ORDEM_COMPRA_GADO = 7");
    TF_OrdemCompra& j = abre();
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        for (QWidget* w : std::initializer_list<QWidget*>{d.DBCheckBox1, d.DBTextValidade, d.DBCheckBoxEtiquetaCouro})
            EXPECT_TRUE(w->isVisibleTo(&d)) << w->objectName().toStdString();
        EXPECT_EQ(d.DBCheckBox4->text(), "Desconto Livre");
        EXPECT_FALSE(d.pnlSituacaoFaturamento->isVisibleTo(&d));  // not billed
        EXPECT_TRUE(d.PageControl2->isTabVisible(d.PageControl2->indexOf(d.TabSheetPrecosNegociados)));
        EXPECT_EQ(d.QNegociacaoEspecie->recordCount(), 0);
        // A price negotiated meanwhile shows once the term is left.
        exec("INSERT INTO KORVA_PEC.PRECO_ORIGINACAO_ITEM_OC (ID_PRECO_ORIGINACAO_ITEM_OC, ID_ORDEM_COMPRA_GADO, "
             "ID_PRECO_ORIGINACAO_ITEM, VALOR_TABELA, VALOR_NEGOCIADO) "
             "SELECT 951, 7, MIN(ID_PRECO_ORIGINACAO_ITEM), 310, 312 FROM KORVA_PEC.PRECO_ORIGINACAO_ITEM");
        hands::type(d.DBEdit5, "30");
        EXPECT_EQ(d.QNegociacaoEspecie->recordCount(), 1);
    });
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VISUALIZA_COMPRA_TRANSFERENCIA = 0, "
         "UTILIZA_VALIDADE_OC = 0, INFORMAR_PRECO_TABELA_OC = 0");
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET DATA_LIBERACAO_ACERTO = TRUNC(SYSDATE), "
         "USUARIO_LIBERACAO_ACERTO = 'FATURISTA' WHERE ID_ORDEM_COMPRA_GADO = 8");
    recarrega(j);
    noEditor(j, 8, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_FALSE(d.DBCheckBox1->isVisibleTo(&d));
        EXPECT_FALSE(d.DBTextValidade->isVisibleTo(&d));
        EXPECT_FALSE(d.PageControl2->isTabVisible(d.PageControl2->indexOf(d.TabSheetPrecosNegociados)));
        // Order 8 was released to billing: who and when shows.
        EXPECT_TRUE(d.pnlSituacaoFaturamento->isVisibleTo(&d));
        EXPECT_FALSE(d.lblSituacaoFaturamento->text().isEmpty());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test

namespace ordens_test {

TEST_F(Ordens, TheEditorsCloseButtonLocksTheHeaderAndStoresTheFuturesPdfAndItsUndoReleasesThem) {
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET ACEITE_NEGOCIACAO_FUTURA = 1");
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET NEGOCIACAO_MERCADO_FUTURO = 1, SITUACAO_NEGOCIACAO_M_FUTURO = 'A' "
         "WHERE ID_ORDEM_COMPRA_GADO = 7");
    TF_OrdemCompra& j = abre();
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        prompts->answer(ui::mrYes, "Deseja fechar a ordem selecionada?");
        hands::press(d.SpeedButton25);
        ASSERT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        EXPECT_EQ(situacao(7), "FE");
        for (QWidget* w : std::initializer_list<QWidget*>{d.DBEdit1, d.DBEdit2, d.DBEdit3, d.SpeedButton9})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(scalar("SELECT PDF_ACEITE_NEGOCIACAO_M_FUTURO FROM KORVA_PEC.ORDEM_COMPRA_GADO "
                           "WHERE ID_ORDEM_COMPRA_GADO = 7")
                        .toByteArray()
                        .startsWith("%PDF"));
        prompts->answer(ui::mrYes, "Deseja desfazer o fechamento?");
        hands::press(d.SpeedButton25);
        ASSERT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        EXPECT_EQ(situacao(7), "PE");
        for (QWidget* w : std::initializer_list<QWidget*>{d.DBEdit1, d.DBEdit2, d.DBEdit3, d.SpeedButton9})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        // The futures answer waits again.
        EXPECT_EQ(d.MainTable->fieldByName("SITUACAO_NEGOCIACAO_M_FUTURO").asString(), "P");
        EXPECT_EQ(d.MainTable->fieldByName("DESCR_SIT_NEGOCIACAO_M_FUTURO").asString(), "Pendente");
    });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

}  // namespace ordens_test

namespace ordens_test {

TEST_F(Ordens, TheFuturesBoxStartsAPendingAnswerAndTheDiscountTableFollowsItsParameter) {
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET ACEITE_NEGOCIACAO_FUTURA = 1, CONTROLE_DESCONTO = 1");
    TF_OrdemCompra& j = abre();
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_TRUE(d.gbNegociacaoMercadoFuturo->isVisibleTo(&d));
        EXPECT_TRUE(d.gbNegociacaoMercadoFuturo->isEnabled());
        EXPECT_FALSE(d.lblSituacaoMercadoFuturo->isVisibleTo(&d));
        EXPECT_TRUE(d.PageControl2->isTabVisible(d.PageControl2->indexOf(d.tabTabelaDesconto)));
        ASSERT_TRUE(hands::tick(d.DBCheckBoxMercadoFuturo));
        EXPECT_EQ(d.MainTable->fieldByName("NEGOCIACAO_MERCADO_FUTURO").asInteger(), 1);
        EXPECT_EQ(d.MainTable->fieldByName("SITUACAO_NEGOCIACAO_M_FUTURO").asString(), "P");
        EXPECT_EQ(d.lblSituacaoMercadoFuturo->text(), "Pendente");
        ASSERT_TRUE(hands::tick(d.DBCheckBoxMercadoFuturo, false));
        EXPECT_TRUE(d.MainTable->fieldByName("SITUACAO_NEGOCIACAO_M_FUTURO").isNull());
        EXPECT_FALSE(d.memoJustificativaMercadoFuturo->isVisibleTo(&d));
    });
    noEditor(j, 4, [&](TF_OrdemCompraDetalhe& d) { EXPECT_FALSE(d.gbNegociacaoMercadoFuturo->isEnabled()); });
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET ACEITE_NEGOCIACAO_FUTURA = 0, CONTROLE_DESCONTO = 0");
    recarrega(j);
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_FALSE(d.gbNegociacaoMercadoFuturo->isVisibleTo(&d));
        EXPECT_FALSE(d.PageControl2->isTabVisible(d.PageControl2->indexOf(d.tabTabelaDesconto)));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test

namespace ordens_test {

TEST_F(Ordens, NewInTheEditorSavesTheOrderAndOpensABlankOneOnTheNegotiationPage) {
    exec("UPDATE KORVA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 0");
    TF_OrdemCompra& j = abre();
    const int antes = scalar("SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_GADO").toInt();
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        hands::pickTab(d.TabSheet5);
        hands::press(d.B_Novo);
        ASSERT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Insert);
        EXPECT_NE(d.idOrdem(), 7);
        EXPECT_EQ(d.PageControl2->activePage(), d.TabSheet2);
        for (QWidget* w : std::initializer_list<QWidget*>{d.DBEdit7, d.DBEdit1, d.DBEdit2, d.DBEdit3,
                                                          d.DBEDT_ResponsavelAbate})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(d.Q_Forma_Pagamento->isEmpty());
        EXPECT_FALSE(d.view_FormaPagamento->readOnly());
    });
    // The blank order was left unsaved.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_GADO").toInt(), antes);
}

}  // namespace ordens_test

namespace ordens_test {

TEST_F(Ordens, MonitoringNumbersShowWithTheIntegrationAndAreTypedOnlyOnAPendingOrder) {
    TF_OrdemCompra& j = abre();
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_FALSE(d.DBEdtNumeroTAC->isVisibleTo(&d));
        EXPECT_FALSE(d.pnlNumeroMonitoramento->isVisibleTo(&d));
        EXPECT_FALSE(d.tabMonitoramento->tabVisible());  // no integration, no monitoring page
    });
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UTILIZA_INTEGRACAO_NICEPLANET = 1");
    recarrega(j);
    for (auto [ordem, pendente] : {std::pair{7, true}, {4, false}}) {
        noEditor(j, ordem, [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_TRUE(d.DBEdtNumeroTAC->isVisibleTo(&d));
            EXPECT_TRUE(d.pnlNumeroMonitoramento->isVisibleTo(&d));
            EXPECT_TRUE(d.tabMonitoramento->tabVisible());
            EXPECT_EQ(d.DBEdtNumeroTAC->isEnabled(), pendente);
            EXPECT_EQ(d.DBEdtNumeroTACReceb->isEnabled(), pendente);
            // The farms followed are the order's (a list of the session).
            EXPECT_EQ(db::defaultDatabase()
                          ->connection()
                          .scalar("SELECT MIN(NUMERO) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 25")
                          .toInt(),
                      d.MainTable->fieldByName("ID_PROPRIEDADE_RURAL").asInteger());
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The item editor is as tall as what it shows: no empty band below its last field, with or without the
// justification (asked on an approved order where quotas are checked).
TEST_F(Ordens, TheItemEditorIsAsTallAsWhatItShows) {
    exec("UPDATE KORVA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 0");
    TF_OrdemCompra& j = abre();
    const struct {
        int ordem, validarCota;
        ui::SpeedButton* TF_OrdemCompraDetalhe::*botao;
        bool justificativa;
    } casos[] = {
        {7, 0, &TF_OrdemCompraDetalhe::SpeedButton11, false},
        {7, 0, &TF_OrdemCompraDetalhe::SpeedButton6, false},
        {3, 1, &TF_OrdemCompraDetalhe::SpeedButton6, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ordem);
        exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VALIDAR_COTA_OC = :V", {{"V", c.validarCota}});
        recarrega(j);
        bool visto = false;
        ui::ModalDriver itens;
        itens.on("F_OrdemCompraItens", [&](ui::Form& f) {
            visto = true;
            auto& e = static_cast<TF_OrdemCompraItens&>(f);
            EXPECT_EQ(e.mmJustificativa->isVisible(), c.justificativa);
            int fundo = 0;
            for (QWidget* w : f.findChildren<QWidget*>())
                if (w->isVisibleTo(&f)) fundo = std::max(fundo, w->mapTo(&f, QPoint(0, w->height())).y());
            EXPECT_LE(f.height() - fundo, 16) << f.height() << " tall, its last control ending at " << fundo;
            if (e.MainTable->state() != db::DataSetState::Browse) e.MainTable->cancel();
            return int(ui::mrCancel);
        });
        noEditor(j, c.ordem, [&](TF_OrdemCompraDetalhe& d) { hands::press(d.*c.botao); });
        EXPECT_TRUE(visto);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Reopened from a settlement, the negotiation stays locked whatever page the user goes to: the platform scale,
// the weight basis, the dates and the payment forms come back locked with the lots page.
TEST_F(Ordens, ASettlementsOrderKeepsItsNegotiationLockedFromPageToPage) {
    bool visto = false;
    ui::ModalDriver driver;
    driver.on("F_OrdemCompraDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
        visto = true;
        const std::initializer_list<QWidget*> travados = {d.DBCheckBox2, d.cxDBRadioGroupNegociacao,
                                                          d.MovrenDBDateTimeEdit1, d.MovrenDBDateTimeEdit2,
                                                          d.SpeedButton15, d.SpeedButton16, d.SpeedButton6,
                                                          d.SpeedButton13, d.cxButtonAlteraPrecoNegociado};
        for (ui::TabSheet* pagina : {d.TabSheetLotes, d.TabSheet2, d.TabSheetLotes}) {
            SCOPED_TRACE(pagina->objectName().toStdString());
            EXPECT_TRUE(hands::pickTab(pagina));
            for (QWidget* w : travados) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        }
        if (d.MainTable->state() != db::DataSetState::Browse) d.MainTable->cancel();
        return int(ui::mrCancel);
    });
    EXPECT_TRUE(TF_OrdemCompra::ReabreOrdemAcerto(nullptr, 1, 1, 1));
    EXPECT_TRUE(visto);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The slaughter type is fixed while the order has cattle slaughtered: a slaughter taken back while the window is
// open frees it again at the next page change, and one made locks it.
TEST_F(Ordens, TheSlaughterTypeFollowsTheOrdersSlaughterOnEveryPageChange) {
    exec("UPDATE KORVA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 0");
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA, ORIGEM) "
         "VALUES (77, 7, 7, 1, 'R')");
    auto abate = [&](bool existe) {
        exec("DELETE FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = 7701");
        if (existe)
            exec("INSERT INTO KORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, PESO1, PESO2, "
                 "LIBERADO_ENTRADA) VALUES (7701, 77, 120, 121, 1)");
    };
    abate(true);
    TF_OrdemCompra& j = abre();
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_FALSE(d.cxDBRadioGroup1->isEnabled());
        const struct {
            bool abatido;
            ui::TabSheet* pagina;
        } passos[] = {{false, d.TabSheet5}, {false, d.TabSheet2}, {true, d.TabSheet5}, {false, d.TabSheet2}};
        for (const auto& p : passos) {
            SCOPED_TRACE(p.pagina->objectName().toStdString());
            abate(p.abatido);
            EXPECT_TRUE(hands::pickTab(p.pagina));
            EXPECT_EQ(d.cxDBRadioGroup1->isEnabled(), !p.abatido);
        }
        d.MainTable->cancel();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test
