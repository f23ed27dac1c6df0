// The stand-alone note window and its editor: listing by situation and the toolbar, defaults of a new
// note, deletion, the emitted-by-hand step, the e-document console by species, the checks before a note is
// posted, totals from the items, tax lines by hand and the closing of a note.
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>

#include "edoc/control/controle_tipo_documento.h"
#include "framework/korva.h"
#include "notes/standalone/nota_avulsa_detalhe_dialogos.h"
#include "notes/standalone/nota_avulsa_detalhe_item.h"
#include "platform/db/dates.h"
#include "platform/ui/helpers.h"
#include "platform/ui/menu.h"
#include "platform/ui/query_model.h"
#include "tests/notes/standalone/nota_avulsa_fixture.h"

namespace hands = korva::test;

namespace avulsa_test {

namespace {

class ConsoleGravador : public IImplementsEdoc {
  public:
    QList<int> nfe, nfse;
    void parametroControleDataFaturamento(int, const QString&, int) override {}
    void gerenciarRomaneio() override {}
    void gerenciarCTe() override {}
    void gerenciarMDFe() override {}
    void gerenciarViagem() override {}
    void gerenciarNFSe(int chave) override { nfse << chave; }
    void gerenciarOrdemCompra(int) override {}
    TNFe gerenciarNFe(int id) override {
        nfe << id;
        return {};
    }
    void fncSetIdentificador(const QString&) override {}
    void fncSetEmitenteCTe(double) override {}
    db::Query* selecionarNFe() override { return nullptr; }
    db::Query* selecionarCTe() override { return nullptr; }
};

QStringList notasListadas(TF_Nota_Avulsa& j) {
    QStringList s;
    db::Query& q = *j.Q_Nota_Saida;
    for (q.first(); !q.eof(); q.next())
        s << q.fieldByName("SEQUENCIAL_NOTA_SAIDA").asString() + q.fieldByName("SITUACAO_NOTA").asString();
    s.sort();
    return s;
}

}  // namespace

TEST_F(NotaAvulsa, TheListFollowsTheSituationBoxesAndTheToolbarTheSituation) {
    nota(9401);
    nota(9402);
    exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DIVERGENCIA (SEQUENCIAL_NOTA_SAIDA, DESCRICAO) VALUES (9402, 'Nota sem itens')");
    nota(9403, 8701, 200, "G");
    nota(9404, 8701, 200, "I");
    nota(9405, 8701, 200, "I");
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET NOTA_MANUAL = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 9405");
    nota(9406, 8701, 200, "C");
    nota(9407, 8701, 200, "R");
    TF_Nota_Avulsa& j = abre();
    EXPECT_EQ(notasListadas(j), (QStringList{"9401P", "9402D", "9403G", "9404I", "9405I"}));
    // The list opens showing every column of its notes, their creation last, without scrolling.
    EXPECT_LE(j.DBGrid1->horizontalHeader()->length(), j.DBGrid1->viewport()->width());
    // The divergent note is drawn in the colour of its box.
    ASSERT_TRUE(j.Q_Nota_Saida->locate("SEQUENCIAL_NOTA_SAIDA", 9402));
    EXPECT_EQ(j.CorSituacao("D"), j.CkbDivergentes->palette().color(QPalette::WindowText));
    struct Caso {
        int nota;
        bool altera, exclui;
    } casos[] = {{9401, true, true}, {9404, true, false}, {9405, true, true}, {9406, false, false}, {9407, false, false}};
    hands::tick(j.CkbCanceladas);
    hands::tick(j.CkbDenegadas);
    hands::press(j.B_Localiza);
    for (const Caso& c : casos) {
        ASSERT_TRUE(j.Q_Nota_Saida->locate("SEQUENCIAL_NOTA_SAIDA", c.nota));
        EXPECT_EQ(j.B_Altera->isEnabled(), c.altera) << c.nota;
        EXPECT_EQ(j.B_Exclui->isEnabled(), c.exclui) << c.nota;
    }
    // A search that finds nothing decides the toolbar too, as for a note without situation, whatever the row
    // shown before (a denied one): the buttons are there and touch nothing.
    for (ui::CheckBox* c : {j.CkbAbertas, j.CkbDivergentes, j.CkbEmEmissao, j.CkbEmitidas, j.CkbCanceladas, j.CkbDenegadas})
        hands::tick(c, false);
    hands::press(j.B_Localiza);
    EXPECT_TRUE(j.Q_Nota_Saida->isEmpty());
    EXPECT_TRUE(j.B_Altera->isEnabled());
    EXPECT_TRUE(j.B_Exclui->isEnabled());
    hands::press(j.B_Exclui);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA BETWEEN 9401 AND 9407").toInt(), 7);
    // A user without the right to delete finds "Exclui" closed on every note.
    exec("UPDATE KORVA.USUARIO_PERMISSAO SET NO_DELETE = 1 WHERE USUARIO = 'FATURISTA'");
    TF_Nota_Avulsa& semExclusao = abre();
    for (int nota : {9401, 9405}) {
        ASSERT_TRUE(semExclusao.Q_Nota_Saida->locate("SEQUENCIAL_NOTA_SAIDA", nota));
        EXPECT_TRUE(semExclusao.B_Altera->isEnabled()) << nota;
        EXPECT_FALSE(semExclusao.B_Exclui->isEnabled()) << nota;
    }
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotaAvulsa, ANewNoteTakesItsDefaultsAndIsWrittenByItsNumberingOnSave) {
    // The box "Nota Impressa Manualmente" shows under the first billing method.
    exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_A'");
    TF_Nota_Avulsa& j = abre();
    ui::ModalDriver driver;
    QVariant seq;
    driver.on("F_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
        db::Query& n = *d.MainTable;
        seq = n.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
        EXPECT_EQ(n.fieldByName("ORIGEM").asString(), "M");
        EXPECT_EQ(n.fieldByName("DATA_EMISSAO").asDateTime().date(), db::serverToday());
        EXPECT_EQ(n.fieldByName("DATA_SAIDA").asDateTime().time(), QTime(0, 0));
        EXPECT_EQ(n.fieldByName("TIPO_FRETE").asString(), "C");
        EXPECT_EQ(n.fieldByName("FINALIDADE_EMISSAO").asString(), "1");
        EXPECT_EQ(n.fieldByName("CODIGO_INDICE").asInteger(), 1);
        EXPECT_EQ(n.fieldByName("SITUACAO_NOTA").asString(), "P");
        hands::type(d.DBEditCliente, "200");
        hands::type(d.DBEdit17, "8701");  // the category gives species, series and number
        hands::tick(d.DBCheckBoxManual);
        hands::press(d.B_Grava);
        return int(ui::mrOk);
    });
    hands::press(j.B_Novo);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    const db::ResultSet r = db_->host().select(
        "SELECT ESPECIE, SERIE, NOTA_SAIDA, SITUACAO, ORIGEM FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S", {{"S", seq}});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0].value(0).toString(), "NFe");
    EXPECT_EQ(r.rows[0].value(1).toString(), "1");
    EXPECT_GT(r.rows[0].value(2).toDouble(), 0);
    // Printed by hand: emitted once the row is written.
    EXPECT_EQ(r.rows[0].value(3).toString(), "I");
}

TEST_F(NotaAvulsa, ANoteIsDeletedOnlyWithoutItemsAndReceivables) {
    nota(9411);
    nota(9412);
    nota(9413);
    exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM, SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA) VALUES (94110, 94110, 9411)");
    exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, SEQUENCIAL_NOTA_SAIDA) VALUES (94120, 10, 9412)");
    exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (94120, 9412)");
    // A link left without its title does not hold the note back, and goes with it.
    exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (94130, 9413)");
    TF_Nota_Avulsa& j = abre();
    struct Caso {
        int nota;
        const char* mensagem;
    } casos[] = {{9411, "possui item(ns)"}, {9412, "possui Título(s) a Receber"}};
    for (const Caso& c : casos) {
        ASSERT_TRUE(j.Q_Nota_Saida->locate("SEQUENCIAL_NOTA_SAIDA", c.nota));
        prompts->answer(ui::mrOk, c.mensagem);
        hands::press(j.B_Exclui);
        EXPECT_EQ(prompts->pendingAnswers(), 0) << c.nota;
    }
    ASSERT_TRUE(j.Q_Nota_Saida->locate("SEQUENCIAL_NOTA_SAIDA", 9413));
    prompts->answer(ui::mrYes, "Deseja excluir registro?");
    hands::press(j.B_Exclui);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (9411, 9412, 9413)").toInt(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 9413").toInt(), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotaAvulsa, OnlyTheNoteSavedPrintedByHandBecomesEmitted) {
    nota(9501);
    nota(9502, 8701, 200, "C");
    nota(9503, 8701, 200, "G");
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET NOTA_MANUAL = 1 WHERE SEQUENCIAL_NOTA_SAIDA IN (9502, 9503)");
    TF_Nota_Avulsa& j = abre();
    hands::tick(j.CkbCanceladas);
    hands::press(j.B_Localiza);
    // Deleting a note leaves the cursor on the cancelled note printed by hand: it stays cancelled.
    ASSERT_TRUE(j.Q_Nota_Saida->locate("SEQUENCIAL_NOTA_SAIDA", 9501));
    prompts->answer(ui::mrYes, "Deseja excluir registro?");
    hands::press(j.B_Exclui);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9501").toInt(), 0);
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9502").toString(), "C");
    // Reopening a note printed by hand takes it back to typing; a later save with the box ticked emits it.
    noEditor(9503, [&](TF_Nota_Avulsa_Detalhe& d) {
        ASSERT_EQ(d.b_conferir_nota->caption(), "&Reabrir");
        hands::press(d.b_conferir_nota);
        EXPECT_TRUE(scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9503").isNull());
        EXPECT_EQ(d.b_conferir_nota->caption(), "Fec&har");
        hands::type(d.DBMemoObservacoes, "conferida");
        hands::press(d.B_Grava);
    });
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9503").toString(), "I");
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9502").toString(), "C");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotaAvulsa, TheConsoleTakesOneNfeOrEverySelectedServiceNote) {
    nota(9421);
    nota(9422);
    nota(9423);
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = SEQUENCIAL_NOTA_SAIDA + 100000 WHERE SEQUENCIAL_NOTA_SAIDA IN (9421, 9422, 9423)");
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ESPECIE = 'NFSe' WHERE SEQUENCIAL_NOTA_SAIDA IN (9422, 9423)");
    ConsoleGravador console;
    auto anterior = TF_Nota_Avulsa::CriaConsoleEdoc;
    TF_Nota_Avulsa::CriaConsoleEdoc = [&](IImplementsEdoc*& c, double) { c = &console; };
    TF_Nota_Avulsa& j = abre();
    auto seleciona = [&](std::initializer_list<int> notas) {
        j.DBGrid1->clearSelectedRows();
        for (int n : notas) {
            ASSERT_TRUE(j.Q_Nota_Saida->locate("SEQUENCIAL_NOTA_SAIDA", n));
            j.DBGrid1->selectRow(j.Q_Nota_Saida->recNo() - 1);
        }
    };
    seleciona({9422, 9421});
    hands::press(j.b_eDoc);
    EXPECT_EQ(console.nfe, QList<int>{109421});
    seleciona({9421, 9423, 9422});
    hands::press(j.b_eDoc);
    EXPECT_EQ(console.nfse, QList<int>{10});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 10 AND NUMERO IN (109421, 109422, 109423)").toInt(), 3);
    // A note without NF-e goes nowhere.
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 9421");
    hands::press(j.B_Localiza);
    ASSERT_TRUE(j.Q_Nota_Saida->locate("SEQUENCIAL_NOTA_SAIDA", 9421));
    prompts->answer(ui::mrOk, "Nenhum Documento Selecionado");
    hands::press(j.b_eDoc);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    TF_Nota_Avulsa::CriaConsoleEdoc = anterior;
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotaAvulsa, ATransferNoteOpensWithOnlyItsNumberAndObservationsToType) {
    nota(9431);
    nota(9432);
    exec("INSERT INTO KORVA_MAT.TRANSFERENCIA (ID_TRANSFERENCIA, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 9431)");
    exec("INSERT INTO KORVA_MAT.TRANSFERENCIA (ID_TRANSFERENCIA, SEQUENCIAL_NOTA_SAIDA) VALUES (2, 9432)");
    exec("INSERT INTO KORVA_MAT.TRANSFERENCIA (ID_TRANSFERENCIA, SEQUENCIAL_NOTA_SAIDA) VALUES (3, 9432)");
    abre();
    noEditor(9431, [&](TF_Nota_Avulsa_Detalhe& d) {
        EXPECT_TRUE(d.DBEditNota->isEnabled());
        EXPECT_TRUE(d.DBMemoObservacoes->isEnabled());
        EXPECT_FALSE(d.DBEditCliente->isEnabled());
        EXPECT_FALSE(d.DBEdit4->isEnabled());
        // Only saving is on the menus.
        EXPECT_TRUE(d.Grava1->isEnabled());
        for (ui::MenuItem* m : {d.Adiciona1, d.Adiciona2, d.Adiciona3, d.Reprocessa1})
            EXPECT_FALSE(m->isEnabled()) << m->objectName().toStdString();
        // The typed number is the one kept for such a note.
        hands::type(d.DBEditNota, "777");
        hands::press(d.B_Grava);
    });
    EXPECT_EQ(scalar("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9431").toInt(), 777);
    // Two transfers do not restrict the note.
    noEditor(9432, [&](TF_Nota_Avulsa_Detalhe& d) { EXPECT_TRUE(d.DBEditCliente->isEnabled()); });
    // A new note typed after a transfer note is free to type.
    noEditor(9431, [&](TF_Nota_Avulsa_Detalhe&) {});
    {
        ui::ModalDriver driver;
        driver.on("F_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
            for (QWidget* w : std::initializer_list<QWidget*>{d.DBEditCliente, d.DBEdit17, d.B_Grava})
                EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
            d.MainTable->cancel();
            return int(ui::mrCancel);
        });
        hands::press(janela->B_Novo);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotaAvulsa, TheChecksBeforePostingRefuseWithTheirTexts) {
    nota(9441, 8705);
    nota(9442, 8710);  // a category switched off after the note was typed
    nota(9443, 8701, 212);
    TF_Nota_Avulsa& j = abre();
    struct Serie {
        const char* serie;
        bool passa;
    } series[] = {{"919", false}, {"970", false}, {"920", true}, {"969", true}, {"", true}};
    for (const Serie& s : series) {
        noEditor(9441, [&](TF_Nota_Avulsa_Detalhe& d) {
            hands::type(d.DBEdit5, s.serie);
            d.MainTable->fieldByName("NUMERO_CUPOM_FISCAL").setValue(0);
            if (!s.passa) prompts->answer(ui::mrOk, "fora do invervalo permitido (920 a 969)");
            hands::press(d.B_Grava);
            EXPECT_EQ(prompts->pendingAnswers(), 0) << s.serie;
        });
    }
    EXPECT_TRUE(scalar("SELECT NUMERO_CUPOM_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9441").isNull());
    // An edit that keeps a category switched off later passes.
    noEditor(9442, [&](TF_Nota_Avulsa_Detalhe& d) {
        d.MainTable->fieldByName("OBSERVACOES_CORPO").setValue("conferida");
        hands::press(d.B_Grava);
    });
    // The client is blocked.
    noEditor(9443, [&](TF_Nota_Avulsa_Detalhe& d) {
        d.MainTable->fieldByName("OBSERVACOES_CORPO").setValue("x");
        prompts->answer(ui::mrOk, "cliente bloqueado");
        hands::press(d.B_Grava);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_NE(d.MainTable->state(), db::DataSetState::Browse);
    });
    EXPECT_EQ(prompts->prompts().last().caption, "Cliente bloqueado");
    // A new note in a category switched off.
    ui::ModalDriver driver;
    driver.on("F_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
        d.MainTable->fieldByName("CODIGO_CLIENTE").setValue(200);
        d.MainTable->fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(8710);
        prompts->answer(ui::mrOk, "Esta categoria está desativada");
        hands::press(d.B_Grava);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_NE(d.MainTable->state(), db::DataSetState::Browse);
        d.MainTable->cancel();
        return int(ui::mrCancel);
    });
    hands::press(j.B_Novo);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotaAvulsa, AChangedTotalDropsTheReceivablesUnlessOneIsWrittenOff) {
    nota(9451, 8701, 200, {}, 100);
    for (int t : {94511, 94512}) {
        exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, SEQUENCIAL_NOTA_SAIDA, DATA_VENCIMENTO) VALUES (:T, 50, 9451, TRUNC(SYSDATE))",
             {{"T", t}});
        exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (:T, 9451)",
             {{"T", t}});
    }
    exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA, ORIGEM) VALUES (94511, 1, 'A')");
    abre();
    auto muda = [&](double total) {
        noEditor(9451, [&](TF_Nota_Avulsa_Detalhe& d) {
            d.MainTable->fieldByName("VALOR_TOTAL").setValue(total);
            hands::press(d.B_Grava);
        });
    };
    // A refused save reaches the error window and leaves the note open.
    auto recusa = [&] {
        erros.clear();
        muda(120);
        EXPECT_EQ(erros.size(), 1) << erros.join("|").toStdString();
        erros.clear();
    };
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE) WHERE SEQUENCIAL_TITULO_RECEBER = 94512");
    recusa();
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL");
    exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA, ORIGEM) VALUES (94512, 2, 'M')");
    recusa();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 9451").toInt(), 2);
    exec("DELETE FROM KORVA_FIN.INSTRUCAO_TITULO WHERE ORIGEM = 'M'");
    muda(100);  // the same total keeps them
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 9451").toInt(), 2);
    muda(120);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 9451").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 9451").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 94511").toInt(), 0);
}

TEST_F(NotaAvulsa, TheTotalsOfTheNoteComeFromItsItems) {
    struct Item {
        const char* unidade;
        double quantidade, peso, unitario, irrf;
    };
    struct Caso {
        std::vector<Item> itens;
        double desconto, produtos, total;
    } casos[] = {
        {{{"UN", 1, 0, 10.125, 0}}, 0, 10.12, 10.12},
        {{{"KG", 1, 1, 10.125, 0}}, 0, 10.13, 10.13},
        {{{"UN", 1, 0, 1000, 1}}, 0, 1000, 1000},        // IRRF of 10.00 is not withheld
        {{{"UN", 1, 0, 1001, 1}}, 0, 1001, 990.99},      // 10.01 is
        {{{"UN", 1, 0, 50, 0}}, 80, 50, 0},              // a negative total is stored as 0
    };
    int seq = 9460;
    for (const Caso& c : casos) {
        ++seq;
        nota(seq);
        int k = 0;
        for (const Item& i : c.itens)
            exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM, SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,\n"
                 " CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, IRRF, IPI, IPI_VALOR)\n"
                 "VALUES (:I, :I, :N, :U, :Q, :P, :V, :Q * :V, :R, 0, 0)",
                 {{"I", seq * 10 + ++k}, {"N", seq}, {"U", i.unidade}, {"Q", i.quantidade}, {"P", i.peso}, {"V", i.unitario},
                  {"R", i.irrf}});
        if (c.desconto > 0)
            exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, DESCRICAO, VALOR) VALUES (:N, 'acordo', :V)",
                 {{"N", seq}, {"V", c.desconto}});
    }
    abre();
    seq = 9460;
    for (const Caso& c : casos) {
        ++seq;
        noEditor(seq, [&](TF_Nota_Avulsa_Detalhe& d) {
            d.pnlIBSCBS->hide();
            hands::typeOnPage(d.DBEdit24, "0");  // leaving the expenses recomputes the note
            EXPECT_DOUBLE_EQ(d.MainTable->fieldByName("TOTAL_PRODUTOS").asFloat(), c.produtos) << seq;
            EXPECT_NEAR(d.MainTable->fieldByName("VALOR_TOTAL").asFloat(), c.total, 1e-9) << seq;
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotaAvulsa, AnItemIsRefusedForItsDeferralNatureOrAssets) {
    nota(9471);                 // to MS, the company's state
    nota(9472, 8701, 201);       // to SP
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET UF = 'EX' WHERE SEQUENCIAL_NOTA_SAIDA = 9472");
    nota(9473, 8707);
    exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO,\n"
         " DESTINO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, CODIGO_NATUREZA_OPERACAO) VALUES (5004, 50, 8707, 'CO', '000', 12, 5102)");
    exec("INSERT INTO KORVA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO) VALUES (1, 1, 'Balança'), (2, 2, 'Empilhadeira'), (3, 3, 'Câmara')");
    abre();
    // "Grava" refused with `texto`: the item stays in edit.
    auto recusaGravar = [&](TF_Nota_Avulsa_Detalhe_Item& e, const char* texto) {
        prompts->answer(ui::mrOk, texto);
        hands::press(e.B_Grava);
        EXPECT_EQ(prompts->pendingAnswers(), 0) << texto;
        EXPECT_NE(e.MainTable->state(), db::DataSetState::Browse) << texto;
    };
    auto item = [&](int nota, const std::function<void(TF_Nota_Avulsa_Detalhe_Item&, db::Query&)>& work) {
        noEditor(nota, [&](TF_Nota_Avulsa_Detalhe& d) {
            ui::ModalDriver driver;
            driver.on("F_Nota_Avulsa_Detalhe_Item", [&](ui::Form& f) {
                auto& e = static_cast<TF_Nota_Avulsa_Detalhe_Item&>(f);
                db::Query& i = *e.MainTable;
                // The product, left as the user leaves its field, brings the defaults of its ICMS group.
                hands::type(e.DBEdit9, "2001");
                e.DBEditQuantidade->setFocus();
                for (const auto& [c, v] : std::initializer_list<std::pair<const char*, QVariant>>{
                         {"PESO", 10}, {"QUANTIDADE", 2}, {"VALOR_UNITARIO", 30}, {"SITUACAO_TRIBUTARIA_IPI", "53"},
                         {"SITUACAO_TRIBUTARIA_PIS", "01"}, {"CODIGO_NATUREZA_OPERACAO", 5102}})
                    i.fieldByName(c).setValue(v);
                work(e, i);
                if (i.state() != db::DataSetState::Browse) i.cancel();
                return int(ui::mrCancel);
            });
            hands::pickTab(d.TabItens);
            hands::press(d.b_add_item);
        });
    };
    item(9471, [&](TF_Nota_Avulsa_Detalhe_Item& e, db::Query& i) {
        i.fieldByName("ICMS_DIFERIDO").setValue(100.5);
        recusaGravar(e, "não pode ser maior 100%");
        i.fieldByName("ICMS_DIFERIDO").setValue(100);
        i.fieldByName("CODIGO_NATUREZA_OPERACAO").setValue(6102);
        recusaGravar(e, "não é de Dentro do Estado!");
    });
    item(9472, [&](TF_Nota_Avulsa_Detalhe_Item& e, db::Query&) { recusaGravar(e, "não é Exportação/Importação !"); });
    exec("INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (9901, 'Encerrado', 0), (9902, 'Expedição', 1)");
    exec("INSERT INTO KORVA_FIS.TIPO_BAIXA_BEM (ID_TIPO_BAIXA_BEM, DESCRICAO, CLASSIFICACAO) VALUES (91, 'Venda', 'V'), (92, 'Transferência', 'T')");
    item(9473, [&](TF_Nota_Avulsa_Detalhe_Item& e, db::Query& i) {
        // An asset transfer takes an active cost object and a write-off type of transfer.
        struct Caso {
            QVariant objeto, baixa;
            const char* recusa;
        } casos[] = {{9901, QVariant(), "Objeto de Custo não está ativo!"},
                     {9902, 91, "Tipo de Baixa de Transferência!"}};
        for (const Caso& c : casos) {
            i.fieldByName("CODIGO_OBJETO_CUSTO_BEM").setValue(c.objeto);
            i.fieldByName("ID_TIPO_BAIXA_BEM").setValue(c.baixa);
            recusaGravar(e, c.recusa);
        }
        i.fieldByName("ID_TIPO_BAIXA_BEM").setValue(92);
        i.fieldByName("CODIGO_BEM").setValue(2);
        e.Grava();  // stored and kept open (no button does that): the assets hang on the stored item
        EXPECT_EQ(i.fieldByName("ID_BEM").asInteger(), 2);
        i.edit();
        for (int b : {1, 2, 3})
            exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO_BEM (ID_ITEM_NOTA_SERVICO_BEM, SEQUENCIAL_ITEM_NOTA_SERVICO, ID_BEM)\n"
                 "VALUES (:B, :I, :B)",
                 {{"B", b}, {"I", i.fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").value()}});
        recusaGravar(e, "quantidade de bens não pode ser menor");
        i.fieldByName("QUANTIDADE").setValue(3);
        hands::press(e.B_Grava);
    });
    EXPECT_EQ(scalar("SELECT QUANTIDADE FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 9473").toInt(), 3);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotaAvulsa, TaxLinesByHandRoundTheTaxToTheEvenCentAndRefuseTheSystemsTaxes) {
    nota(9481);
    abre();
    noEditor(9481, [&](TF_Nota_Avulsa_Detalhe& d) {
        ui::ModalDriver driver;
        driver.on("F_Nota_Avulsa_Detalhe_Tributacao", [&](ui::Form& f) {
            auto& t = static_cast<TF_Nota_Avulsa_Detalhe_Tributacao&>(f);
            db::Query& l = *t.MainTable;
            struct Caso {
                double base, aliquota, imposto;
            } casos[] = {{1000, 12, 120}, {0.05, 50, 0.02}, {0.07, 50, 0.04}};
            for (const Caso& c : casos) {
                hands::type(t.DBEditBase, QString::number(c.base).replace('.', ','));
                hands::type(t.DBEdit5, QString::number(c.aliquota));
                EXPECT_DOUBLE_EQ(l.fieldByName("IMPOSTO_DEBITADO").asFloat(), c.imposto) << c.base;
            }
            hands::type(t.DBEdit1, "5102");
            for (int tipo : {1, 2, 3, 4, 11}) {
                hands::type(t.DBEdit3, QString::number(tipo));
                prompts->answer(ui::mrOk, "Tipo imposto inválido");
                hands::press(t.B_Grava);
                EXPECT_EQ(prompts->pendingAnswers(), 0) << tipo;
                EXPECT_NE(l.state(), db::DataSetState::Browse) << tipo;
            }
            hands::type(t.DBEdit3, "8");
            // Another kind than taxed: the rate is zeroed, read-only and shown grey.
            hands::choose(t.MovrenDBRadioGroup2, "Outras");
            hands::type(t.DBEditObservacoes, "por fora");
            EXPECT_TRUE(t.DBEdit5->isReadOnly());
            EXPECT_EQ(ui::color(t.DBEdit5), ui::stringToColor("clBtnFace"));
            EXPECT_EQ(l.fieldByName("ALIQUOTA").asFloat(), 0);
            hands::press(t.B_Grava);
            return int(ui::mrOk);
        });
        hands::pickTab(d.TabTributacao);
        hands::press(d.B_Adiciona_Trib);
    });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9481 AND CODIGO_TIPO_IMPOSTO = 8").toInt(), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotaAvulsa, WithNfeInUseTheSystemsTaxLinesCanBeNeitherChangedNorDeleted) {
    nota(9485);
    nota(9486, 8701, 200, "I");
    exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 1 WHERE CODIGO_EMPRESA = 1");
    for (int n : {9485, 9486})
        for (const char* origem : {"A", "M"})
            exec("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, TIPO_IMPOSTO,\n"
                 " CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, ORIGEM)\n"
                 "VALUES (KORVA_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL, :N, 8, 8, 5102, 1, 100, 10, 10, :O)",
                 {{"N", n}, {"O", origem}});
    abre();
    // Each line by its origin, on an open note and on an emitted one (shown read only).
    auto linhas = [&](TF_Nota_Avulsa_Detalhe& d, bool aberta) {
        hands::pickTab(d.TabTributacao);
        ASSERT_EQ(d.Q_Tributacao->recordCount(), 2);
        for (int linha = 0; linha < 2; ++linha) {
            hands::clickRow(d.GridTributacao, linha);
            const bool livre = aberta && d.Q_Tributacao->fieldByName("ORIGEM").asString() != "A";
            for (QWidget* b : std::initializer_list<QWidget*>{d.B_Modifica_Trib, d.B_Exclui_Trib})
                EXPECT_EQ(b->isEnabled(), livre) << b->objectName().toStdString() << linha << aberta;
            for (ui::MenuItem* m : {d.Modifica3, d.Exclui3}) EXPECT_EQ(m->isEnabled(), livre) << linha << aberta;
        }
    };
    noEditor(9485, [&](TF_Nota_Avulsa_Detalhe& d) { linhas(d, true); });
    noEditor(9486, [&](TF_Nota_Avulsa_Detalhe& d) { linhas(d, false); });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotaAvulsa, ClosingGeneratesTaxLinesOnlyForABrazilianCompany) {
    nota(9491);
    nota(9492);
    exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM, SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,\n"
         " CODIGO_NATUREZA_OPERACAO, VALOR_TOTAL, BASE_CALCULO_ICMS, ICMS) VALUES (94910, 94910, 9491, 5102, 100, 100, 17)");
    exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM, SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,\n"
         " CODIGO_NATUREZA_OPERACAO, VALOR_TOTAL, BASE_CALCULO_ICMS, ICMS) VALUES (94920, 94920, 9492, 5102, 100, 100, 17)");
    TF_Nota_Avulsa& j = abre();
    ASSERT_TRUE(j.Q_Nota_Saida->locate("SEQUENCIAL_NOTA_SAIDA", 9491));
    j.FormClose();
    EXPECT_DOUBLE_EQ(scalar("SELECT IMPOSTO_DEBITADO FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9491").toDouble(), 17);
    exec("INSERT INTO KORVA_FIS.PAIS (CODIGO_PAIS, DESCRICAO, ID_PAIS) VALUES (5860, 'Uruguai', 5860)");
    exec("UPDATE KORVA_FIS.EMPRESA SET ID_PAIS = 5860 WHERE CODIGO_EMPRESA = 1");
    ASSERT_TRUE(j.Q_Nota_Saida->locate("SEQUENCIAL_NOTA_SAIDA", 9492));
    j.FormClose();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9492").toInt(), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotaAvulsa, AnotherIssuersKeyMustBeOneToBeReferenced) {
    nota(9501, 8706);
    abre();
    const QString valida = "50260112345678000195550010000012341000012340";  // check digit 0 by modulo 11
    struct Caso {
        QString chave;
        const char* mensagem;
    } casos[] = {{valida.left(43), "44 dígitos"},
                 {valida + "1", "44 dígitos"},
                 {QString(44, 'A'), "inválida"},
                 {valida.left(43) + "9", "inválida"}};
    for (const Caso& c : casos) {
        TF_Nota_Avulsa_Detalhe_Documentos_Referenciados dialogo(nullptr, 9501);
        dialogo.show();
        hands::press(dialogo.rdbTerceiro);
        hands::type(dialogo.EdtChave, c.chave);
        prompts->answer(ui::mrOk, c.mensagem);
        hands::press(dialogo.bConfirmar);
        EXPECT_EQ(prompts->pendingAnswers(), 0) << c.chave.toStdString();
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA_DOCUMENTOS").toInt(), 0);
    TF_Nota_Avulsa_Detalhe_Documentos_Referenciados dialogo(nullptr, 9501);
    dialogo.show();
    hands::press(dialogo.rdbTerceiro);
    hands::type(dialogo.EdtChave, valida);
    hands::press(dialogo.bConfirmar);
    EXPECT_EQ(scalar("SELECT CHAVE_ACESSO FROM KORVA_MAT.NOTA_SAIDA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_SAIDA = 9501").toString(), valida);
}

TEST_F(NotaAvulsa, ReferencedDocumentsAreTickedInTheGridAndFilteredByEntityAndCategory) {
    nota(9502, 8706);
    const QVariant entidade = scalar("SELECT ID_ENTIDADE FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 200");
    const QString codigo = scalar("SELECT CODIGO_ENTIDADE FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = :E", {{"E", entidade}}).toString();
    const QString nome = scalar("SELECT NOME FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = :E", {{"E", entidade}}).toString();
    // Two outgoing documents to the client: one is the note's own NF-e and is never offered.
    for (const auto& [id, notaPropria] : {std::pair{95021, 9502}, std::pair{95022, 1}})
        exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA, TIPO_DOCUMENTO, ID_ENTIDADE_DEST, CATEGORIA,\n"
             " ESPECIE, SERIE, NUMERO_DOCUMENTO, DATA_EMISSAO) VALUES (:I, :N, 1, :E, 8701, 'NFe', '1', :I, TRUNC(SYSDATE))",
             {{"I", id}, {"N", notaPropria}, {"E", entidade}});
    abre();
    ASSERT_TRUE(janela->Q_Nota_Saida->locate("SEQUENCIAL_NOTA_SAIDA", 9502));
    TF_Nota_Avulsa_Detalhe_Documentos_Referenciados dialogo(nullptr, 9502);
    dialogo.show();
    hands::type(dialogo.EdtEntidade, codigo);
    EXPECT_EQ(dialogo.LblEntidade->caption(), nome);
    // A category typed shows its name; "0" or nothing stands for all.
    hands::type(dialogo.EdtCategora, "8701");
    EXPECT_EQ(dialogo.LblCategoria->caption(),
              scalar("SELECT DESCRICAO FROM KORVA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 8701").toString());
    hands::type(dialogo.EdtCategora, "");
    EXPECT_EQ(dialogo.EdtCategora->text(), "0");
    EXPECT_EQ(dialogo.LblCategoria->caption(), "<Todas>");
    hands::press(dialogo.blocaliza);
    ASSERT_EQ(dialogo.Q_Documentos->recordCount(), 1);
    EXPECT_EQ(dialogo.Q_Documentos->fieldByName("ID_NOTA_FISCAL").asInteger(), 95022);
    // A code that is not a number stops the search in its field; the list found stays.
    for (ui::Edit* campo : {dialogo.EdtEntidade, dialogo.EdtCategora}) {
        const QString antes = campo->text();
        hands::type(campo, "12a");
        prompts->answer(ui::mrOk, "'12a' não é um número válido.");
        hands::press(dialogo.blocaliza);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_EQ(QApplication::focusWidget(), campo);
        EXPECT_EQ(dialogo.Q_Documentos->recordCount(), 1);
        hands::type(campo, antes);
    }
    // Nothing ticked: nothing written.
    prompts->answer(ui::mrOk, "Selecione ao menos um documento");
    hands::press(dialogo.bConfirmar);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA_DOCUMENTOS").toInt(), 0);
    // The box in the grid ticks the row, posted at once.
    ui::QueryModel& modelo = *dialogo.GridDocumentos->queryModel();
    const QModelIndex caixa = modelo.index(0, 0);
    ASSERT_TRUE(modelo.flags(caixa) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(modelo.flags(modelo.index(0, 1)) & Qt::ItemIsEditable);
    ASSERT_TRUE(modelo.setData(caixa, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(dialogo.Q_Documentos->state(), db::DataSetState::Browse);
    hands::press(dialogo.bConfirmar);
    EXPECT_EQ(scalar("SELECT ID_NOTA_FISCAL_REFERENCIADA FROM KORVA_MAT.NOTA_SAIDA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_SAIDA = 9502").toInt(),
              95022);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotaAvulsa, TheRuralPropertyGivesTheNoteItsStateAndThePrintedAddress) {
    exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, NOME, UF) VALUES (9451, 'Campinas', 'SP')");
    exec("INSERT INTO KORVA_FIN.CEP (CEP, ID_CIDADE) VALUES ('13000-000', 9451)");
    exec("INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ENDERECO, BAIRRO, CEP, INSCRICAO_ESTADUAL)\n"
         "VALUES (9451, 'Fazenda Boa Vista', 'Estrada do Gado, km 4', 'Zona rural', '13000-000', '244123')");
    exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_C'");
    nota(9451);
    nota(9452);
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 9451 WHERE SEQUENCIAL_NOTA_SAIDA = 9451");
    abre();
    // Saved under the method that takes the state from the property: the state of its postal code's city.
    noEditor(9451, [&](TF_Nota_Avulsa_Detalhe& d) { hands::press(d.B_Grava); });

    EXPECT_EQ(scalar("SELECT UF FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9451").toString(), "SP");
    // What the print routine reads: the property's address for the note that has one, the client's otherwise.
    LimpaClausulaIn(3);
    InsereClausulaIn(3, 9451.0);
    InsereClausulaIn(3, 9452.0);
    db::Query& q = *janela->Q_NotaSaida;
    q.close();
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    ASSERT_TRUE(q.locate("SEQUENCIAL_NOTA_SAIDA", 9451));
    EXPECT_EQ(q.fieldByName("ENDERECO").asString(), "Estrada do Gado, km 4");
    EXPECT_EQ(q.fieldByName("CIDADE").asString(), "Campinas");
    EXPECT_EQ(q.fieldByName("UF").asString(), "SP");
    EXPECT_EQ(q.fieldByName("INSCRICAO_ESTADUAL").asString(), "244123");
    ASSERT_TRUE(q.locate("SEQUENCIAL_NOTA_SAIDA", 9452));
    const QVariant entidade = scalar("SELECT ID_ENTIDADE FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 200");
    EXPECT_EQ(q.fieldByName("ENDERECO").asString(),
              scalar("SELECT ENDERECO FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = :E", {{"E", entidade}}).toString());
    EXPECT_EQ(q.fieldByName("CIDADE").asString(),
              scalar("SELECT CIDADE FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = :E", {{"E", entidade}}).toString());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotaAvulsa, TheCfopIsCheckedByTheDocumentModelOfTheNfeOrElseOfTheCategory) {
    exec("INSERT INTO KORVA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, VALIDA_CFOP) VALUES (9461, '2D', 'Cupom', 0)");
    exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, ID_MODELO_DOCUMENTO_EFD) VALUES (94630, 9461)");
    nota(9461, 8701);  // NF-e model of the category
    nota(9462, 8703);  // a category without a model
    nota(9463, 8701);
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 94630 WHERE SEQUENCIAL_NOTA_SAIDA = 9463");
    abre();
    const std::pair<int, int> casos[] = {{9461, 1}, {9462, 0}, {9463, 0}};
    for (const auto& [seq, valida] : casos) {
        ASSERT_TRUE(janela->Q_Nota_Saida->locate("SEQUENCIAL_NOTA_SAIDA", seq));
        EXPECT_EQ(janela->Q_Nota_Saida->fieldByName("VALIDA_CFOP").asInteger(), valida) << seq;
    }
}

// A new note by the keyboard: it opens on the category, its first field; an empty client keeps the focus
// and says why; saving an empty header leaves the focus on the category the message names; the
// observations take their column's 4 000 characters and say so.
TEST_F(NotaAvulsa, ANewNoteByTheKeyboardIsToldWhereItStops) {
    TF_Nota_Avulsa& j = abre();
    ui::ModalDriver driver;
    driver.on("F_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
        EXPECT_EQ(QApplication::focusWidget(), d.DBEdit17);
        prompts->answer(ui::mrOk, "É necessário informar o Cliente");
        EXPECT_FALSE(hands::type(d.DBEditCliente, ""));
        EXPECT_EQ(QApplication::focusWidget(), d.DBEditCliente);
        EXPECT_TRUE(hands::type(d.DBEditCliente, "200"));
        prompts->answer(ui::mrOk, "Categoria");
        hands::press(d.B_Grava);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_EQ(QApplication::focusWidget(), d.DBEdit17);
        prompts->answer(ui::mrOk, "comporta no máximo 4000 caracteres");
        EXPECT_TRUE(hands::typeOnPage(d.DBMemoObservacoes, QString(4003, 'o')));
        EXPECT_EQ(d.DBMemoObservacoes->text().size(), 4000);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        d.MainTable->cancel();
        return int(ui::mrCancel);
    });
    hands::press(j.B_Novo);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotaAvulsa, EveryTotalsBoxShowsItsWholeValue) {
    // Totals of seven digits, as a plant's large sale has them.
    nota(9461, 8701, 200, {}, 1234567.89);
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET FRETE = 1234567.89, ALIQUOTA_FRETE = 12.5, TOTAL_PRODUTOS = 1234567.89,\n"
         " DESPESAS_ACESSORIAS = 1234567.89, DESCONTO_VALOR = 1234567.89, VALOR_IPI = 1234567.89,\n"
         " VALOR_ICMS_ST = 1234567.89 WHERE SEQUENCIAL_NOTA_SAIDA = 9461");
    abre();
    noEditor(9461, [&](TF_Nota_Avulsa_Detalhe& d) {
        hands::pickTab(d.TabCorpo);
        for (const char* nome : {"DBEditFrete", "DBEditTotalProdutos", "DBEdit24", "DBEditDescontoValor",
                                 "DBEditValorIpi", "DBEditValorIcmsSt", "DBEditValorTotal"}) {
            auto* e = d.findChild<QLineEdit*>(nome);
            ASSERT_TRUE(e && e->isVisible()) << nome;
            EXPECT_TRUE(e->displayText().contains("567,89")) << nome << ": " << e->displayText().toStdString();
            EXPECT_LE(e->fontMetrics().horizontalAdvance(e->displayText()), e->contentsRect().width() - 4)
                << nome << " cuts " << e->displayText().toStdString();
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test
