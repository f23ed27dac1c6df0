// The stand-alone note header's lookups: F3 and the lookup buttons, the chosen key written and the field's
// exit run; the rural property by the company's branch; the referenced note chosen among the client's notes.
#include <QScreen>

#include "framework/pesquisa_global.h"
#include "framework/pesquisa_global2.h"
#include "platform/db/dates.h"
#include "platform/ui/menu.h"
#include "tests/notes/standalone/nota_avulsa_fixture.h"
#include "tests/support/user_hands.h"

namespace avulsa_test {

namespace {

void pressionaF3(ui::DBEdit* e, korva::test::Where where = korva::test::Where::current()) {
    korva::test::pickTabsOf(e, where);
    korva::test::pressKey(e, "F3", where);
}

// The lookup answers the row whose `coluna` holds `valor`.
ui::ModalDriver::Callback escolhe(const QString& coluna, const QVariant& valor) {
    return [coluna, valor](ui::Form& f) {
        auto& p = static_cast<TPesquisaBase&>(f);
        return p.Query->locate(coluna, valor) ? int(ui::mrOk) : int(ui::mrCancel);
    };
}

// Whether the dialog stands centred on the screen of the window that opened it (to a pixel of rounding).
bool centrado(const QWidget& dialogo, const QWidget& janela) {
    const QPoint d = dialogo.frameGeometry().center() - janela.window()->screen()->availableGeometry().center();
    return d.manhattanLength() <= 2;
}

}  // namespace

TEST_F(NotaAvulsa, F3AndTheLookupButtonWriteTheChosenClientAndRunItsExit) {
    nota(9671, 8703);
    abre();
    noEditor(9671, [&](TF_Nota_Avulsa_Detalhe& d) {
        ui::ModalDriver driver;
        driver.on("F_PesquisaGlobal2", escolhe("Código", 210));
        // The client's F3 acts only while the note is being edited.
        d.MainTable->cancel();
        pressionaF3(d.DBEditCliente);
        EXPECT_TRUE(driver.runs().isEmpty());
        d.MainTable->edit();
        pressionaF3(d.DBEditCliente);
        EXPECT_EQ(driver.runs(), QStringList{"F_PesquisaGlobal2"});
        EXPECT_EQ(d.MainTable->fieldByName("CODIGO_CLIENTE").asInteger(), 210);
        EXPECT_EQ(d.MainTable->fieldByName("RAZAO_SOCIAL_CLIENTE").asString(), "Distribuidora Amazonas Ltda");
        EXPECT_EQ(d.MainTable->fieldByName("ESTADO_CLIENTE").asString(), "AM");
        // A cancelled lookup leaves the field as it was.
        driver.on("F_PesquisaGlobal", [](ui::Form&) { return int(ui::mrCancel); });
        hands::press(d.b_condicao);
        EXPECT_EQ(driver.runs().size(), 2);
        EXPECT_EQ(d.MainTable->fieldByName("CODIGO_CLIENTE").asInteger(), 210);
        // The order's lookup lists only orders of a load; its F3 acts in any mode.
        d.MainTable->cancel();
        driver.on("F_PesquisaGlobal", [](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal&>(f);
            EXPECT_TRUE(p.Query->sql().text().contains("SEQUENCIAL_ROMANEIO IS NOT NULL"));
            return int(ui::mrCancel);
        });
        pressionaF3(d.DBEditPedido);
        EXPECT_EQ(driver.runs().size(), 3);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// "Grava" pressed with an inactive client's code still in its field: the field's exit runs first, refuses,
// keeps the focus there and stops the save.
TEST_F(NotaAvulsa, SavingRunsTheClientsExitFirstAndARefusalStopsTheSave) {
    exec("UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = (SELECT ID_ENTIDADE FROM KORVA_FIN.CLIENTE\n"
         " WHERE CODIGO_CLIENTE = 210)");
    nota(9671, 8703);
    abre();
    noEditor(9671, [&](TF_Nota_Avulsa_Detalhe& d) {
        ASSERT_TRUE(korva::test::type(d.DBEditCliente, "210", korva::test::Leave::Stay));
        prompts->answer(ui::mrOk, "Esse Cliente encontra-se inativado");
        korva::test::press(d, "B_Grava");
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_EQ(d.activeControl(), d.DBEditCliente);
        EXPECT_EQ(d.modalResult(), 0);
    });
    EXPECT_EQ(scalar("SELECT CODIGO_CLIENTE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9671").toInt(), 200);
}

TEST_F(NotaAvulsa, TheRuralPropertyFollowsTheCompanysBranchAndTheClientsRelationship) {
    nota(9672, 8703);
    const QVariant entidade = scalar("SELECT ID_ENTIDADE FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 200");
    exec(
        "INSERT INTO KORVA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO) VALUES "
        "(9905, 5, 'Produtor')");
    struct Caso {
        const char* ramo;
        bool relacionamento, visivel, habilitada;
    } casos[] = {{"FRIG", false, true, false},
                 {"FRIG", true, true, true},
                 {"SOAP", true, true, true},
                 {"AGRI", false, true, true},
                 {"COMB", true, false, false}};
    abre();
    for (const Caso& c : casos) {
        exec("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = :R WHERE CODIGO_EMPRESA = 1", {{"R", c.ramo}});
        exec("DELETE FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_TIPO_ENTIDADE = 9905");
        if (c.relacionamento)
            exec(
                "INSERT INTO KORVA_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (:E, "
                "9905)",
                {{"E", entidade}});
        noEditor(9672, [&](TF_Nota_Avulsa_Detalhe& d) {
            d.MainTable->edit();
            hands::typeOnPage(d.DBEditCliente, d.DBEditCliente->text());
            EXPECT_EQ(d.pnlPropriedade->isVisibleTo(&d), c.visivel) << c.ramo;
            if (c.visivel) {
                EXPECT_EQ(d.DBEditPropriedade->isEnabled(), c.habilitada) << c.ramo << c.relacionamento;
                EXPECT_EQ(d.b_propriedade->isEnabled(), c.habilitada) << c.ramo << c.relacionamento;
            }
            // Clearing the client switches the property off, and the field says why it is not left.
            prompts->answer(ui::mrOk, "É necessário informar o Cliente");
            EXPECT_FALSE(hands::typeOnPage(d.DBEditCliente, ""));
            EXPECT_FALSE(d.b_propriedade->isEnabled());
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotaAvulsa, TheReferencedNoteLookupListsTheClientsNotesAndDropsTheSeriesZeros) {
    exec("UPDATE KORVA_FIN.CLIENTE SET CGC = '11.222.333/0001-81' WHERE CODIGO_CLIENTE = 200");
    nota(9673, 8702);
    nota(9674);
    nota(9675);
    exec(
        "UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 96740, SERIE = '001' WHERE SEQUENCIAL_NOTA_SAIDA = "
        "9674");
    // The same client's note without an electronic document is not offered.
    abre();
    noEditor(9673, [&](TF_Nota_Avulsa_Detalhe& d) {
        d.move(300, 200);  // the user has dragged the note's window aside
        ui::ModalDriver driver;
        QStringList listadas;
        driver.on("F_PesquisaGlobal2", [&](ui::Form& f) {
            auto& p = static_cast<TPesquisaBase&>(f);
            EXPECT_EQ(p.width(), 693);
            EXPECT_TRUE(centrado(p, d)) << "on the screen, wherever the note's window stands";
            for (p.Query->first(); !p.Query->eof(); p.Query->next())
                listadas << p.Query->fieldByName("Nota Saída").asString();
            return escolhe("Id Nota", 96740)(f);
        });
        if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
        F_PesquisaGlobal2->resize(820, 610);
        const QSize antes = F_PesquisaGlobal2->size();
        d.MainTable->edit();
        hands::press(d.B_Nota_Referencia);
        EXPECT_TRUE(listadas.contains("9674"));
        EXPECT_FALSE(listadas.contains("9675"));
        EXPECT_FALSE(listadas.contains("9673"));
        db::Query& n = *d.MainTable;
        EXPECT_EQ(n.fieldByName("SERIE_REFERENCIADA").asString(), "1");
        EXPECT_EQ(n.fieldByName("NUMERO_NOTA_REFERENCIADA").asInteger(), 9674);
        EXPECT_EQ(n.fieldByName("ID_NOTA_FISCAL_REFERENCIA").asInteger(), 96740);
        EXPECT_EQ(n.fieldByName("ESPECIE_REFERENCIADA").asString(), "NFe");
        // The lookup's own size comes back.
        EXPECT_EQ(F_PesquisaGlobal2->size(), antes);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test

namespace avulsa_test {

TEST_F(NotaAvulsa, TheFreightModalitiesFollowTheLayoutAndTheCouponFieldsTheDocumentsSituation) {
    exec("INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (5, 'Outra')");
    nota(9681, 8703);
    exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (96810, 'A')");
    abre();
    struct Caso {
        const char* versao;
        QStringList codigos;
    } casos[] = {{"3.10", {"C", "F", "2", "3", "4", "9"}}, {"4.00", {"C", "F", "2", "3", "4", "5", "9"}}};
    for (const Caso& c : casos) {
        exec("UPDATE KORVA_VEN.PARAMETROS SET VERSAO_XML_NFE = :V WHERE CODIGO_EMPRESA = 1", {{"V", c.versao}});
        noEditor(9681, [&](TF_Nota_Avulsa_Detalhe& d) {
            QStringList codigos;
            db::Query& q = *d.Q_ModalidadeFrete;
            for (q.first(); !q.eof(); q.next()) codigos << q.fieldByName("CODIGO").asString();
            EXPECT_EQ(codigos, c.codigos) << c.versao;
            EXPECT_EQ(d.ComboTipoFrete->keyValue().toString(), "C");
            EXPECT_EQ(d.ComboTipoFrete->currentText(), "0 - Por conta do emitente");
        });
    }
    // The coupon is typed until the note's electronic document is authorised.
    for (const auto& [idNota, habilitado] : {std::pair{QVariant(), true}, std::pair{QVariant(96810), false}}) {
        exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = :I WHERE SEQUENCIAL_NOTA_SAIDA = 9681", {{"I", idNota}});
        janela->Q_Nota_Saida->close();
        janela->Q_Nota_Saida->open();
        noEditor(9681, [&](TF_Nota_Avulsa_Detalhe& d) {
            ASSERT_FALSE(d.pnlCupomFiscal->isHidden());
            EXPECT_EQ(d.DBEditCupom->isEnabled(), habilitado);
            EXPECT_EQ(d.DBEditDataCupom->isEnabled(), habilitado);
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotaAvulsa, TheLineMenusPressTheirButtonsOnlyWhileTheButtonsAreEnabled) {
    nota(9682, 8701, 200, "I");
    nota(9683);
    abre();
    noEditor(9682, [&](TF_Nota_Avulsa_Detalhe& d) {
        // An emitted note is read-only: the tax-line menu follows its buttons.
        d.PopupMenu4Popup();
        EXPECT_EQ(d.Adiciona3->isEnabled(), d.B_Adiciona_Trib->isEnabled());
        EXPECT_EQ(d.Reprocessa1->isEnabled(), d.b_ReprocessaTributacao->isEnabled());
        // Nor can a receivable be added to it, by the button or by the menu.
        EXPECT_FALSE(d.b_add_titulo->isEnabled());
        EXPECT_FALSE(hands::whyUnusable(d.Adiciona2).isEmpty());
    });
    // On a note being typed the receivables menu's "Adiciona" opens the new receivable as the button does.
    noEditor(9683, [&](TF_Nota_Avulsa_Detalhe& d) {
        ui::ModalDriver driver;
        driver.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form&) {
            prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
            return int(ui::mrCancel);
        });
        hands::pickTab(d.TabTitulos);
        EXPECT_TRUE(hands::press(d.Adiciona2));
        EXPECT_EQ(driver.runs(), QStringList{"F_Titulo_Receber_Novo_Detalhe"});
        hands::press(d.b_add_titulo);
        EXPECT_EQ(driver.runs().size(), 2);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test

namespace avulsa_test {

TEST_F(NotaAvulsa, AWeighingBringsItsWeightsAndPlateUnlessItWasCancelled) {
    exec("INSERT INTO KORVA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, PLACA, UF_PLACA, PESO_BRUTO, PESO_LIQUIDO, CANCELADO)\n"
         "VALUES (71, 1, 'ABC1D23', 'MS', 32000, 18000, 0), (72, 1, 'XYZ9K87', 'SP', 30000, 17000, 1)");
    nota(9691);
    abre();
    noEditor(9691, [&](TF_Nota_Avulsa_Detalhe& d) {
        db::Query& n = *d.MainTable;
        if (n.state() == db::DataSetState::Browse) n.edit();
        struct Caso {
            QVariant pesagem;
            const char* recusa;
            QVariant pesagemFica, placa, pesoBruto;
        } casos[] = {
            {71, nullptr, 71, "ABC1D23", 32000},
            {72, "Pesagem Balanção informada foi Cancelada.", QVariant(), QVariant(), 32000},
            {99, "Pesagem inválida ou não cadastrada no sistema!", 99, QVariant(), 32000},
        };
        for (const Caso& c : casos) {
            if (c.recusa) prompts->answer(ui::mrOk, c.recusa);
            hands::typeOnPage(d.DBEditPesagem, c.pesagem.toString());
            EXPECT_EQ(prompts->pendingAnswers(), 0) << c.pesagem.toInt();
            EXPECT_EQ(n.fieldByName("ID_PESAGEM").value().toString(), c.pesagemFica.toString()) << c.pesagem.toInt();
            EXPECT_EQ(n.fieldByName("PESO_BRUTO").asInteger(), c.pesoBruto.toInt()) << c.pesagem.toInt();
            if (c.recusa == nullptr || c.pesagemFica.isNull()) {
                EXPECT_EQ(n.fieldByName("PLACA_VEICULO").value().toString(), c.placa.toString()) << c.pesagem.toInt();
            }
        }
        // Leaving the field without changing the weighing does not read it again.
        n.fieldByName("ID_PESAGEM").setValue(71);
        n.fieldByName("PESO_BRUTO").setValue(1);
        hands::typeOnPage(d.DBEditPesagem, "71");
        EXPECT_EQ(n.fieldByName("PESO_BRUTO").asInteger(), 1);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test

namespace avulsa_test {

TEST_F(NotaAvulsa, AReferencedCouponIsSearchedAmongThePdvsCouponsOrFoundByItsNumber) {
    nota(9851, 8703);
    // Coupons of PDV 1 issued today, each with the stand-alone note written in its place.
    struct Cupom {
        int id, numero, nota;
    } cupons[] = {{98511, 123, 9852}, {98512, 123, 9853}, {98513, 124, 9854}};
    for (const Cupom& c : cupons) {
        exec("INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, SEQUENCIAL_PDV, CODIGO_EMPRESA, NUMERO_CUPOM, SITUACAO, SERIE, DATA_EMISSAO,\n"
             " VALOR_LIQUIDO) VALUES (:I, 1, 1, :N, 'A', '1', TRUNC(SYSDATE), 45.5)",
             {{"I", c.id}, {"N", c.numero}});
        nota(c.nota, 8701, 200, "I", 45.5);
        exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_CUPOM = :I, ID_NOTA_FISCAL = :I, SERIE = '001' WHERE SEQUENCIAL_NOTA_SAIDA = :S",
             {{"I", c.id}, {"S", c.nota}});
    }
    abre();
    noEditor(9851, [&](TF_Nota_Avulsa_Detalhe& d) {
        d.move(300, 200);  // the user has dragged the note's window aside
        db::Query& n = *d.MainTable;
        if (n.state() == db::DataSetState::Browse) n.edit();
        ui::ModalDriver driver;
        // No PDV: no search.
        prompts->answer(ui::mrOk, "Informe o PDV para realizar a pesquisa dos cupons!");
        hands::pressOnPage(d.b_cupom);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_TRUE(driver.runs().isEmpty());
        // The PDV typed finds its sequence; the coupon date typed as the user reads it.
        hands::typeOnPage(d.DBEditECF, "01");
        EXPECT_EQ(n.fieldByName("SEQUENCIAL_PDV").asInteger(), 1);
        hands::typeOnPage(d.DBEditDataCupom, db::serverToday().toString("dd/MM/yyyy"));
        EXPECT_EQ(n.fieldByName("DATA_EMISSAO_CUPOM_FISCAL").asDateTime().date(), db::serverToday());
        struct Caso {
            int numero;
            const char* mensagem;
            QVariant referencia;  // the note referenced afterwards
        } casos[] = {{124, nullptr, 98513},
                     {999, "Não foi encontrado o Cupom Fiscal informado", QVariant()},
                     {123, "Foram encontrados 2 Cupons Fiscais com o número informado!", 98512}};
        for (const Caso& c : casos) {
            n.fieldByName("ID_NOTA_FISCAL_REFERENCIA").clear();
            if (c.mensagem) prompts->answer(ui::mrOk, c.mensagem);
            // Two coupons of the number: the search lists the PDV's coupons and the second is chosen.
            driver.on("F_PesquisaGlobal2", [&](ui::Form& f) {
                auto& p = static_cast<TPesquisaBase&>(f);
                EXPECT_EQ(p.Query->recordCount(), 3);
                EXPECT_TRUE(centrado(p, d)) << "on the screen, wherever the note's window stands";
                return p.Query->locate("Id Nota", 98512) ? int(ui::mrOk) : int(ui::mrCancel);
            });
            hands::typeOnPage(d.DBEditCupom, QString::number(c.numero));
            EXPECT_EQ(n.fieldByName("ID_NOTA_FISCAL_REFERENCIA").value().toString(), c.referencia.toString()) << c.numero;
            if (c.referencia.isValid()) {
                EXPECT_EQ(n.fieldByName("SERIE_REFERENCIADA").asString(), "1") << c.numero;  // without its zeros
                EXPECT_EQ(n.fieldByName("NUMERO_NOTA_REFERENCIADA").asInteger(), c.referencia.toInt() == 98513 ? 9854 : 9853);
            } else {
                EXPECT_TRUE(n.fieldByName("NUMERO_CUPOM_FISCAL").isNull());
            }
        }
        EXPECT_EQ(driver.runs(), QStringList{"F_PesquisaGlobal2"});
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test

namespace avulsa_test {

TEST_F(NotaAvulsa, TheCategoryGivesTheNoteItsCommitmentsAccountAndItsCostObject) {
    exec("UPDATE KORVA_GER.EMPENHO SET CODIGO_CONTA_CONTABIL = 31011 WHERE CODIGO_EMPENHO = 601");
    exec("INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (9431, 'Desossa', 1)");
    exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET CODIGO_EMPENHO = 601, CODIGO_OBJETO_CUSTO = 9431 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 8701");
    nota(9431, 8701);
    nota(9432, 8709);
    abre();
    // The list reads the account of the category's commitment.
    ASSERT_TRUE(janela->Q_Nota_Saida->locate("SEQUENCIAL_NOTA_SAIDA", 9431));
    EXPECT_EQ(janela->Q_Nota_Saida->fieldByName("CODIGO_CONTA_CONTABIL").asInteger(), 31011);
    // Changing the category takes the new category's account and cost object, or none.
    noEditor(9432, [&](TF_Nota_Avulsa_Detalhe& d) {
        db::Query& n = *d.MainTable;
        EXPECT_TRUE(n.fieldByName("CODIGO_CONTA_CONTABIL").isNull());
        hands::typeOnPage(d.DBEdit17, "8701");
        EXPECT_EQ(n.fieldByName("CODIGO_CONTA_CONTABIL").asInteger(), 31011);
        EXPECT_EQ(n.fieldByName("CODIGO_OBJETO_CUSTO").asInteger(), 9431);
        EXPECT_EQ(n.fieldByName("DESCRICAO_OBJETO_CUSTO").asString(), "Desossa");
        hands::typeOnPage(d.DBEdit17, "8709");

        EXPECT_TRUE(n.fieldByName("CODIGO_CONTA_CONTABIL").isNull());
        EXPECT_TRUE(n.fieldByName("CODIGO_OBJETO_CUSTO").isNull());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test

namespace avulsa_test {

TEST_F(NotaAvulsa, TheOrderAndComplementFieldsShowWithTheirLabelsByTheirSettings) {
    nota(9433);
    abre();
    auto comRotulos = [](TF_Nota_Avulsa_Detalhe& d, QList<QWidget*> controles) {
        const QList<QWidget*> campos = controles;
        for (QLabel* l : d.findChildren<QLabel*>())
            if (campos.contains(l->buddy())) controles << l;
        return controles;
    };
    for (const int exibe : {0, 1}) {
        exec("UPDATE KORVA_VEN.PARAMETROS SET EXIBIR_PEDIDO_NOTA_AVULSA = :X WHERE CODIGO_EMPRESA = 1", {{"X", exibe}});
        exec("UPDATE KORVA.CONFIG_KORVA SET VISUALIZA_NUMERO_COMPLEMENTO = :X", {{"X", exibe}});
        noEditor(9433, [&](TF_Nota_Avulsa_Detalhe& d) {
            // The order with its label, date and lookup; the complement number with its label "a".
            const QList<QWidget*> pedido = comRotulos(d, {d.DBEditPedido, d.DBEditEmissaoPedido, d.b_pedido});
            const QList<QWidget*> complemento = comRotulos(d, {d.DBEditComplemento});
            ASSERT_EQ(pedido.size(), 4);
            ASSERT_EQ(complemento.size(), 2);
            for (QWidget* w : pedido + complemento)
                EXPECT_EQ(!w->isHidden(), exibe == 1) << w->objectName().toStdString() << " " << exibe;
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test
