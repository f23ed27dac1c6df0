// Generating bills from the notes of a load, as the invoiced-notes window opens it.
#include "notes/freight/fretes_ctrc.h"
#include "notes/freight/fretes_ctrc_detalhe.h"
#include "notes/freight/gerar_frete.h"
#include "notes/freight/nota_faturada_ctrc.h"
#include "platform/ui/grids.h"
#include "tests/notes/invoiced/notas_faturadas_fixture.h"

namespace {

namespace hands = korva::test;

class GeracaoFretes : public faturadas_test::NotasFaturadas {
  protected:
    void SetUp() override {
        NotasFaturadas::SetUp();
        RegistraJanelasFretes();
        db::Query empresa;
        empresa.setSql("begin korva.pkg_korva.set_empresa(11); end;");
        empresa.execSQL();
        exec("UPDATE KORVA.CONFIG_KORVA SET EXPORTACAO_FRETE = '1'");
    }
    QString bills() {
        return scalar("SELECT COUNT(*) || '/' || SUM(PESO_FRETE) FROM KORVA_PEC.FRETE_CTRC F, KORVA_MAT.NOTA_SAIDA N"
                      " WHERE N.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA AND N.SEQUENCIAL_ROMANEIO = 5801")
            .toString();
    }
};

TEST_F(GeracaoFretes, ManualFreightMakesOneBillPerNoteSharedByWeightAndListsThem) {
    TF_Nota_Faturada& j = abre(5801);
    ASSERT_EQ(j.B_CTRC->caption(), "Gerar CTRC");
    seleciona({6404, 6402, 6403});
    const double pesoNotas = scalar("SELECT SUM(PESO) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA IN"
                                    " (6402, 6403)").toDouble();
    ASSERT_GT(pesoNotas, 0);
    int listas = 0;
    ui::ModalDriver driver;
    driver.on("F_GerarFrete", [&](ui::Form& f) {
        auto& g = static_cast<TF_GerarFrete&>(f);
        EXPECT_FALSE(g.automatico);
        EXPECT_DOUBLE_EQ(g.NumEdit4->value(), pesoNotas);  // the cancelled note weighs nothing
        EXPECT_DOUBLE_EQ(g.NumEdit1->value(), 8601);      // the plant is the sender, locked
        EXPECT_FALSE(g.NumEdit1->isEnabled());
        EXPECT_EQ(g.MovrenRadioGroup1->itemIndex(), 0);   // the load's freight is "E": paid
        hands::type(g.NumEdit2, "8601");
        EXPECT_DOUBLE_EQ(g.NumEdit6->value(), 250);
        EXPECT_EQ(g.Label9->caption(), "CARNE");
        // The cargo nature is required.
        prompts->answer(ui::mrOk, "Natureza da Carga");
        hands::press(g.SpeedButton1);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_TRUE(g.NumEdit3->hasFocus());  // the next keys go into the field the message names
        // A carrier that is not a number is named, and the focus waits in its box.
        hands::type(g.NumEdit3, "8601");
        hands::type(g.Edit1, "abc");
        prompts->answer(ui::mrOk, "Transportadora");
        hands::press(g.SpeedButton1);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_TRUE(g.Edit1->hasFocus());
        hands::type(g.NumEdit5, "12345,678");
        hands::type(g.Edit1, "");
        hands::press(g.SpeedButton1);
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        return int(ui::mrOk);
    });
    driver.on("F_Fretes_CTRC", [&](ui::Form& f) {
        ++listas;
        EXPECT_EQ(static_cast<TF_Fretes_CTRC&>(f).Q_Fretes->recordCount(), 4);  // 9001 and the three new
        return int(ui::mrCancel);
    });
    hands::press(j.B_CTRC);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(listas, 1);
    EXPECT_EQ(bills(), "3/12345,678");
    // The cancelled note's bill carries no weight; the others share the weight and the value follows it.
    EXPECT_EQ(scalar("SELECT PESO_FRETE FROM KORVA_PEC.FRETE_CTRC WHERE SEQUENCIAL_NOTA_SAIDA = 6404").toDouble(), 0);
    const db::ResultSet r = db_->host().select(
        "SELECT PESO_FRETE, VALOR_SUBTOTAL, TRANSPORTADORA, QUEMPAGA, TIPO_PRECO, SITUACAO FROM KORVA_PEC.FRETE_CTRC"
        " WHERE SEQUENCIAL_NOTA_SAIDA IN (6402, 6403) ORDER BY SEQUENCIAL_NOTA_SAIDA");
    ASSERT_EQ(r.rows.size(), 2);
    for (const auto& b : r.rows) {
        EXPECT_DOUBLE_EQ(b[1].toDouble(), TruncaDecimais(2, TruncaDecimais(3, b[0].toDouble() / 1000 * 250)));
        EXPECT_TRUE(b[2].isNull());
        EXPECT_EQ(b[3].toInt(), 0);
        EXPECT_EQ(b[4].toInt(), 1);
        EXPECT_EQ(b[5].toString(), "P");
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.FRETE_CTRC_NOTA N, KORVA_PEC.FRETE_CTRC F WHERE"
                     " N.ID_FRETE_CTRC = F.ID_FRETE_CTRC AND F.SEQUENCIAL_NOTA_SAIDA IN (6402, 6403, 6404)").toInt(),
              3);
    // Every note has its bill now: the button offers the options, and "Editar CTRC" lists the load's bills.
    EXPECT_EQ(j.B_CTRC->caption(), "CTRC");
    ui::ModalDriver opcoes;
    opcoes.on("F_Nota_Faturada_CTRC", [&](ui::Form& f) {
        hands::press(static_cast<TF_Nota_Faturada_CTRC&>(f).SpeedButton2);  // OK
        return int(ui::mrOk);
    });
    opcoes.on("F_Fretes_CTRC", [&](ui::Form& f) {
        auto& l = static_cast<TF_Fretes_CTRC&>(f);
        EXPECT_EQ(l.editar_frete, 1);
        EXPECT_EQ(l.Q_Fretes->recordCount(), 3);
        return int(ui::mrCancel);
    });
    hands::press(j.B_CTRC);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(GeracaoFretes, AutomaticFreightTakesTheOrdersWeightsAndValues) {
    exec("UPDATE KORVA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1 WHERE CODIGO_EMPRESA = 11");
    exec("UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE = 400 WHERE SEQUENCIAL_PEDIDO = 58011");
    exec("UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE = 150 WHERE SEQUENCIAL_PEDIDO = 58012");
    // Each order gets one line of 100 kg to bill twice in boxes of 1.5 kg; the second order's product is of
    // class 'CCO', whose packaging is not added.
    exec("INSERT INTO KORVA_VEN.EMBALAGEM (CODIGO_EMBALAGEM, DESCRICAO, PESO) VALUES (8601, 'CAIXA', 1.5)");
    exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, TIPO_CLASSIFICACAO) VALUES (8601, 'F1', NULL)");
    exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, TIPO_CLASSIFICACAO) VALUES (8602, 'F2', 'CCO')");
    exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO IN (58011, 58012)");
    for (int i : {1, 2})
        exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE_PESO,"
             " CODIGO_EMBALAGEM, QUANTIDADE_FATURAR) VALUES (:I, :P, :PR, 100, 8601, 2)",
             {{"I", 86000 + i}, {"P", 58010 + i}, {"PR", 8600 + i}});
    TF_Nota_Faturada& j = abre(5801);
    seleciona({6402, 6403});
    ui::ModalDriver driver;
    driver.on("F_GerarFrete", [&](ui::Form& f) {
        auto& g = static_cast<TF_GerarFrete&>(f);
        EXPECT_TRUE(g.automatico);
        EXPECT_DOUBLE_EQ(g.NumEdit4->value(), 103 + 100);
        EXPECT_DOUBLE_EQ(g.NumEdit5->value(), 203);
        EXPECT_DOUBLE_EQ(g.NumEdit6->value(), 550);
        EXPECT_EQ(g.cxRadioGroup1->itemIndex(), 0);
        return int(ui::mrCancel);
    });
    hands::press(j.B_CTRC);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0").toInt(), 2);
}

TEST_F(GeracaoFretes, LookupsFillTheirFieldsFromTheirLists) {
    // A price table of another company, a carrier that takes no subcontracting remark, an inactive nature.
    exec("INSERT INTO KORVA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, COMPLEMENTO_CIDADE, TIPO_FRETE, VALOR_FRETE)"
         " VALUES (8690, 12, 'OUTRA EMPRESA', 1, 99)");
    exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ACEITA_OBS_SUBCONTRATO)"
         " VALUES (8690, 'Transvale Propria Ltda', 0)");
    exec("INSERT INTO KORVA_PEC.NATUREZA_CARGA (ID_NATUREZA_CARGA, DESCRICAO, SITUACAO) VALUES (8690, 'INATIVA', 'I')");
    TF_Nota_Faturada& j = abre(5801);
    seleciona({6402});
    // F3 in a field: the list it offers, and the row chosen (the one whose code is `codigo`).
    auto escolhe = [&](ui::Edit* campo, const char* janela, const char* coluna, const QVariant& codigo) {
        QStringList codigos;
        ui::ModalDriver lookup;
        lookup.on(janela, [&](ui::Form& l) {
            auto* d = l.findChild<ui::DBGrid*>()->dataSource()->dataSet();
            for (d->first(); !d->eof(); d->next()) codigos << d->fieldByName(coluna).asString();
            return int(d->locate(coluna, codigo) ? ui::mrOk : ui::mrCancel);
        });
        if (campo->isEnabled()) {
            hands::pressKey(campo, "F3");
        } else {
            // A locked box takes no focus: its F3 is run as the key would, to show it offers nothing.
            int tecla = Qt::Key_F3;
            ui::guard(nullptr, [&] { campo->onKeyDown(campo, tecla, {}); });
        }
        return codigos;
    };
    int automaticas = 0;
    ui::ModalDriver driver;
    driver.on("F_GerarFrete", [&](ui::Form& f) {
        auto& g = static_cast<TF_GerarFrete&>(f);
        if (g.automatico) {
            // The automatic freight's own nature box.
            ++automaticas;
            escolhe(g.NumEdit9, "F_PesquisaGlobal2", "Código", 8601);
            EXPECT_EQ(g.Label22->caption(), "CARNE BOVINA RESFRIADA");
            return int(ui::mrCancel);
        }
        EXPECT_EQ(escolhe(g.NumEdit2, "F_PesquisaGlobal2", "Código", 8602), (QStringList{"8601", "8602"}));
        EXPECT_DOUBLE_EQ(g.NumEdit2->value(), 8602);
        EXPECT_DOUBLE_EQ(g.NumEdit6->value(), 180);
        EXPECT_EQ(g.Label2->caption(), "DOURADOS X TRES LAGOAS");
        const QStringList naturezas = escolhe(g.NumEdit3, "F_PesquisaGlobal2", "Código", 8601);
        EXPECT_TRUE(naturezas.contains("8601"));
        EXPECT_FALSE(naturezas.contains("8690"));
        EXPECT_EQ(g.Label3->caption(), "CARNE BOVINA RESFRIADA");
        const QStringList transportadoras = escolhe(g.Edit1, "F_PesquisaGlobal", "Código", 8601);
        EXPECT_TRUE(transportadoras.contains("8601"));
        EXPECT_FALSE(transportadoras.contains("8690"));
        EXPECT_EQ(g.Edit1->text(), "8601");
        EXPECT_EQ(g.Label16->caption(), "Transvale Cargas Ltda");
        // The plant's own sender is locked: F3 offers nothing.
        EXPECT_TRUE(escolhe(g.NumEdit1, "F_PesquisaGlobal2", "Entidade", 8601).isEmpty());
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        return int(ui::mrCancel);
    });
    hands::press(j.B_CTRC);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    exec("UPDATE KORVA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1 WHERE CODIGO_EMPRESA = 11");
    hands::press(j.B_CTRC);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(automaticas, 1);
}

}  // namespace
