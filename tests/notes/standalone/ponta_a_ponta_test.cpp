// A stand-alone note as a user types it: a new note, an item through the item editor, its tax lines, a
// receivable recorded in the receivables window, the closing and the console; and the closing and
// reopening rules with divergences and for a note transmitted outside the system.
#include "edoc/control/controle_tipo_documento.h"
#include "finance/receivables/titulo_receber_novo.h"
#include "finance/receivables/titulo_receber_novo_detalhe.h"
#include "notes/standalone/nota_avulsa_detalhe_dialogos.h"
#include "notes/standalone/nota_avulsa_detalhe_item.h"
#include "platform/db/dates.h"
#include "tests/notes/standalone/nota_avulsa_fixture.h"

namespace hands = korva::test;

namespace avulsa_test {

namespace {

class Console : public IImplementsEdoc {
  public:
    QList<int> nfe;
    void parametroControleDataFaturamento(int, const QString&, int) override {}
    void gerenciarRomaneio() override {}
    void gerenciarCTe() override {}
    void gerenciarMDFe() override {}
    void gerenciarViagem() override {}
    void gerenciarNFSe(int) override {}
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

}  // namespace

TEST_F(NotaAvulsa, ANoteIsTypedWithAnItemTaxedInvoicedClosedAndSentToTheConsole) {
    // The category's revenue account goes to the receivable the note's titles tab generates.
    exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET CODIGO_EMPENHO = 601 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 8701");
    TF_Nota_Avulsa& j = abre();
    ui::ModalDriver driver;
    QVariant seq;
    driver.on("F_Nota_Avulsa_Detalhe_Item", [&](ui::Form& f) {
        auto& e = static_cast<TF_Nota_Avulsa_Detalhe_Item&>(f);
        db::Query& i = *e.MainTable;
        digitaItem2001(e);
        // The product's ICMS group gave its CFOP and rate.
        EXPECT_EQ(i.fieldByName("CODIGO_NATUREZA_OPERACAO").asInteger(), 5102);
        EXPECT_DOUBLE_EQ(i.fieldByName("ICMS").asFloat(), 17);
        hands::press(e.B_Grava);
        return e.modalResult() ? e.modalResult() : int(ui::mrCancel);
    });
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        db::Query& q = *t.MainTable;
        EXPECT_EQ(q.fieldByName("CODIGO_ESPECIE").asString(), "DUP");
        EXPECT_EQ(q.fieldByName("ORIGEM").asString(), "F");
        EXPECT_EQ(q.fieldByName("CODIGO_CLIENTE").asInteger(), 200);
        // A title made from the note keeps its number, account and due date; its value is the note's.
        EXPECT_TRUE(t.DBE_NumeroTitulo->isReadOnly());
        EXPECT_EQ(q.fieldByName("CODIGO_EMPENHO").asInteger(), 601);
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR").asFloat(), 305);
        hands::press(t.B_Grava);
        return t.modalResult() ? t.modalResult() : int(ui::mrCancel);
    });
    driver.on("F_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
        db::Query& n = *d.MainTable;
        seq = n.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
        hands::type(d.DBEditCliente, "200");
        hands::type(d.DBEdit17, "8701");
        d.pnlIBSCBS->hide();
        hands::pressOnPage(d.b_add_item);  // the first item writes the note
        EXPECT_DOUBLE_EQ(n.fieldByName("TOTAL_PRODUTOS").asFloat(), 305);
        EXPECT_DOUBLE_EQ(n.fieldByName("VALOR_TOTAL").asFloat(), 305);
        // Stored with the item and its tax lines, before the note's own save.
        EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S", {{"S", seq}}).toDouble(),
                         305);
        EXPECT_DOUBLE_EQ(scalar("SELECT IMPOSTO_DEBITADO FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S AND CODIGO_TIPO_IMPOSTO = 1",
                                {{"S", seq}}).toDouble(),
                         51.85);
        // The Títulos tab generates the note's receivable; the user completes it through "Modifica".
        hands::pickTab(d.TabTitulos);
        EXPECT_EQ(d.Q_Titulo_Receber->recordCount(), 1);
        hands::press(d.b_modifica_titulo);
        EXPECT_EQ(driver.runs().count("F_Titulo_Receber_Novo_Detalhe"), 1);
        EXPECT_EQ(d.Q_Titulo_Receber->recordCount(), 1);
        EXPECT_FALSE(d.DBEditCliente->isEnabled());
        hands::press(d.b_conferir_nota);  // no divergence: in emission, and the window closes
        return d.modalResult() ? d.modalResult() : int(ui::mrOk);
    });
    hands::press(j.B_Novo);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S", {{"S", seq}}).toString(), "G");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R JOIN KORVA_FIN.TITULO_RECEBER T\n"
                     "  ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER WHERE R.SEQUENCIAL_NOTA_SAIDA = :S AND T.VALOR = 305",
                     {{"S", seq}}).toInt(),
              1);
    // The console on the NF-e of the note.
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 77001 WHERE SEQUENCIAL_NOTA_SAIDA = :S", {{"S", seq}});
    Console console;
    auto anterior = TF_Nota_Avulsa::CriaConsoleEdoc;
    TF_Nota_Avulsa::CriaConsoleEdoc = [&](IImplementsEdoc*& c, double) { c = &console; };
    hands::press(j.B_Localiza);
    ASSERT_TRUE(j.Q_Nota_Saida->locate("SEQUENCIAL_NOTA_SAIDA", seq));
    hands::press(j.b_eDoc);
    TF_Nota_Avulsa::CriaConsoleEdoc = anterior;
    EXPECT_EQ(console.nfe, QList<int>{77001});
}

TEST_F(NotaAvulsa, ClosingRecordsDivergencesOrEmitsANoteTransmittedOutsideTheSystem) {
    nota(9601);  // no item: divergent
    nota(9602, 8708, 200, {}, 100);
    exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM, SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,\n"
         " CODIGO_NATUREZA_OPERACAO, VALOR_TOTAL) VALUES (96020, 96020, 9602, 5102, 100)");
    exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA, TIPO_DOCUMENTO, SERIE,\n"
         " NUMERO_DOCUMENTO, SITUACAO) VALUES (96021, 1, 9602, 1, '1', '9602', 'D')");
    abre();
    for (int vez = 0; vez < 2; ++vez)
        noEditor(9601, [&](TF_Nota_Avulsa_Detalhe& d) {
            hands::press(d.b_conferir_nota);
            EXPECT_EQ(d.PageControl1->activePage(), d.TabDivergencias);
            EXPECT_EQ(d.MainTable->fieldByName("SITUACAO_NOTA").asString(), "D");
        });
    EXPECT_TRUE(scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9601").isNull());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_SAIDA = 9601").toInt(), 1);
    noEditor(9602, [&](TF_Nota_Avulsa_Detalhe& d) { hands::press(d.b_conferir_nota); });
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9602").toString(), "I");
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 96021").toString(), "A");
    // Reopened: typed again.
    hands::press(janela->B_Localiza);
    noEditor(9602, [&](TF_Nota_Avulsa_Detalhe& d) {
        EXPECT_EQ(d.b_conferir_nota->caption(), "&Reabrir");
        hands::press(d.b_conferir_nota);
        EXPECT_EQ(d.b_conferir_nota->caption(), "Fec&har");
    });
    EXPECT_TRUE(scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9602").isNull());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotaAvulsa, AnEmittedNoteIsReopenedOnlyWhenItsNfeIsTransmittedOutsideTheSystem) {
    nota(9603, 8701, 200, "I");
    nota(9604, 8708, 200, "I");
    nota(9605, 8701, 200, "G");
    abre();
    const std::pair<int, bool> casos[] = {{9603, false}, {9604, true}, {9605, true}};
    for (const auto& [seq, reabre] : casos) {
        noEditor(seq, [&](TF_Nota_Avulsa_Detalhe& d) {
            EXPECT_EQ(d.b_conferir_nota->caption(), "&Reabrir") << seq;
            EXPECT_EQ(d.b_conferir_nota->isEnabled(), reabre) << seq;
            // The menu entry reopens through the button, so only when the button may.
            hands::press(d.Fechar1);
        });
        EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S", {{"S", seq}}).isNull(), reabre)
            << seq;
        hands::press(janela->B_Localiza);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotaAvulsa, TheClientAndItsLookupStayLockedWhileTheNoteHasReceivables) {
    nota(9612, 8701, 200, {}, 50);
    exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, SEQUENCIAL_NOTA_SAIDA, DATA_VENCIMENTO)\n"
         "VALUES (96121, 50, 9612, TRUNC(SYSDATE) + 30)");
    exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (96121, 9612)");
    abre();
    noEditor(9612, [&](TF_Nota_Avulsa_Detalhe& d) {
        EXPECT_FALSE(d.DBEditCliente->isEnabled());
        EXPECT_FALSE(d.b_cliente->isEnabled());
        EXPECT_TRUE(d.Modifica2->isEnabled());
        EXPECT_TRUE(d.Exclui2->isEnabled());
        prompts->answer(ui::mrYes, "Deseja excluir registro?").answer(ui::mrOk, "não confere com o total da nota");
        hands::pickTab(d.TabTitulos);
        hands::press(d.b_exclui_titulo);
        // The last title gone, the client may change again.
        EXPECT_TRUE(d.DBEditCliente->isEnabled());
        EXPECT_TRUE(d.b_cliente->isEnabled());
        EXPECT_FALSE(d.Modifica2->isEnabled());
        EXPECT_FALSE(d.Exclui2->isEnabled());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A category that forbids receivables refuses a new one, after the note is saved, and a title it still has
// is deleted without the comparison with the note's total.
TEST_F(NotaAvulsa, ACategoryWithoutReceivablesRefusesThemAndSkipsTheComparison) {
    nota(9613, 8701, 200, {}, 100);
    exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, SEQUENCIAL_NOTA_SAIDA, DATA_VENCIMENTO)\n"
         "VALUES (96131, 50, 9613, TRUNC(SYSDATE) + 30)");
    exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (96131, 9613)");
    exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET OBRIGATORIO_TITULO_RECEBER = 2 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 8701");
    abre();
    noEditor(9613, [&](TF_Nota_Avulsa_Detalhe& d) {
        ui::ModalDriver driver;
        driver.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form&) { return int(ui::mrCancel); });
        hands::pickTab(d.TabTitulos);
        prompts->answer(ui::mrOk, QString::fromUtf8("não é permitido lançamento de Título a Receber"));
        hands::press(d.b_add_titulo);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_TRUE(driver.runs().isEmpty()) << "no title window";
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit) << "the note saved and back in edit";
        prompts->answer(ui::mrYes, "Deseja excluir registro?");
        hands::press(d.b_exclui_titulo);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
    });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 9613").toInt(), 0);
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotaAvulsa, AWrittenOffReceivableIsNotDeleted) {
    nota(9611, 8701, 200, {}, 100);
    for (int t : {96111, 96112}) {
        exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, SEQUENCIAL_NOTA_SAIDA, DATA_VENCIMENTO)\n"
             "VALUES (:T, 50, 9611, TRUNC(SYSDATE) + :T - 96110)",
             {{"T", t}});
        exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (:T, 9611)",
             {{"T", t}});
    }
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE) WHERE SEQUENCIAL_TITULO_RECEBER = 96111");
    abre();
    noEditor(9611, [&](TF_Nota_Avulsa_Detalhe& d) {
        hands::pickTab(d.TabTitulos);
        ASSERT_TRUE(d.Q_Titulo_Receber->locate("SEQUENCIAL_TITULO_RECEBER", 96111));
        prompts->answer(ui::mrYes, "Deseja excluir registro?").answer(ui::mrOk, "títulos Baixados");
        hands::press(d.b_exclui_titulo);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        ASSERT_TRUE(d.Q_Titulo_Receber->locate("SEQUENCIAL_TITULO_RECEBER", 96112));
        prompts->answer(ui::mrYes, "Deseja excluir registro?").answer(ui::mrOk, "não confere com o total da nota");
        hands::press(d.b_exclui_titulo);
    });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 9611").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 9611").toInt(), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test

namespace avulsa_test {

TEST_F(NotaAvulsa, IbsCbsIsAskedAgainOnlyWhenAWatchedInputChanged) {
    nota(9621);
    exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM, SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO,\n"
         " CODIGO_PRODUTO, SEQUENCIAL_PRODUTO, ID_CLASSIFICACAO_FISCAL, CODIGO_UNIDADE_MEDIDA, PESO, VALOR_UNITARIO, VALOR_TOTAL,\n"
         " CST_IBS_CBS, VALOR_IBS_UF, LIBERADO_VALOR_IBS_UF, CODIGO_NATUREZA_OPERACAO)\n"
         "VALUES (96210, 96210, 9621, 'P', '2001', 20, 1, 'KG', 10, 30, 300, 'ZZZ', 50, 1, 5102)");
    abre();
    noEditor(9621, [&](TF_Nota_Avulsa_Detalhe& d) {
        ui::ModalDriver driver;
        driver.on("F_Nota_Avulsa_Detalhe_Item", [&](ui::Form& f) {
            auto& e = static_cast<TF_Nota_Avulsa_Detalhe_Item&>(f);
            db::Query& i = *e.MainTable;
            EXPECT_TRUE(e.V_ReformaTributariaAtiva);
            hands::type(e.DBEditUnitario, "30");
            EXPECT_EQ(i.fieldByName("CST_IBS_CBS").asString(), "ZZZ");  // nothing watched changed: not asked
            hands::type(e.DBEditUnitario, "40");
            EXPECT_DOUBLE_EQ(i.fieldByName("VALOR_TOTAL").asFloat(), 400);
            EXPECT_NE(i.fieldByName("CST_IBS_CBS").asString(), "ZZZ");
            EXPECT_DOUBLE_EQ(i.fieldByName("VALOR_IBS_UF").asFloat(), 50);  // released: the typed value stays
            EXPECT_GT(i.fieldByName("BASE_CALCULO_IBS_CBS").asFloat(), 0);
            i.cancel();
            return int(ui::mrCancel);
        });
        hands::pickTab(d.TabItens);
        hands::press(d.b_modifica_item);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test

namespace avulsa_test {

// A production NF-e company numbers the new note by its NF-e number and writes it under the exclusive lock.
TEST_F(NotaAvulsa, AProductionNfeNoteIsNumberedByTheNfeSequenceAndWrittenUnderTheLock) {
    exec("UPDATE KORVA_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1 WHERE CODIGO_EMPRESA = 1");
    const int proximo = scalar("SELECT KORVA_MAT.GERAR_NUMERO_NFE(1, 'NS') FROM DUAL").toInt();
    TF_Nota_Avulsa& j = abre();
    EXPECT_EQ(j.tipo_ambiente, 1);
    ui::ModalDriver driver;
    QVariant seq;
    driver.on("F_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
        db::Query& n = *d.MainTable;
        seq = n.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
        hands::type(d.DBEditCliente, "200");
        hands::type(d.DBEdit17, "8701");
        EXPECT_FALSE(d.DBEditNota->isEnabled());  // numbered by the NF-e: not typed
        hands::press(d.B_Grava);
        return int(ui::mrOk);
    });
    hands::press(j.B_Novo);
    ASSERT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(scalar("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S", {{"S", seq}}).toInt(), proximo);
    EXPECT_FALSE(db_->database().inTransaction());
}

}  // namespace avulsa_test

namespace avulsa_test {

TEST_F(NotaAvulsa, MethodBTakesThePisCofinsOfTheFirstClassificationRuleFound) {
    exec("UPDATE KORVA.CONFIG_KORVA SET METODO_PIS_COFINS = 'METODO_B'");
    // A situation known by its PIS/COFINS code only.
    exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO,\n"
         " CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('02', 'Operação tributável com alíquota diferenciada', 'S', 1, 0)");
    exec("UPDATE KORVA_FIS.CLASSIFICACAO_FISCAL SET CODIGO_SITUACAO_PIS_COFINS = '02', ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 7.6,\n"
         " CODIGO_SITUACAO_PC_FISICA = '49', ALIQUOTA_PIS_FISICA = 0, ALIQUOTA_COFINS_FISICA = 0 WHERE ID_CLASSIFICACAO_FISCAL = 1");
    exec("INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL_PC (SEQUENCIAL_NATUREZA_OPERACAO, ID_CLASSIFICACAO_FISCAL, CODIGO_SITUACAO_PIS_COFINS,\n"
         " ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (5933, 1, '49', 0.65, 3)");
    nota(9641);       // a legal entity
    nota(9642, 8701, 211);  // a final consumer
    abre();
    // A new item of product 2001 (classification 1): its CFOP typed after the product, as a user does.
    auto novoItem = [&](int nota, const std::function<void(TF_Nota_Avulsa_Detalhe_Item&)>& work) {
        noEditor(nota, [&](TF_Nota_Avulsa_Detalhe& d) {
            ui::ModalDriver driver;
            driver.on("F_Nota_Avulsa_Detalhe_Item", [&](ui::Form& f) {
                auto& e = static_cast<TF_Nota_Avulsa_Detalhe_Item&>(f);
                hands::type(e.DBEdit9, "2001");
                work(e);
                e.MainTable->cancel();
                return int(ui::mrCancel);
            });
            hands::pickTab(d.TabItens);
            hands::press(d.b_add_item);
        });
    };
    struct Caso {
        int nota;
        const char* cfop;
        const char* situacao;
        double pis;
        const char* descricao;
    } casos[] = {{9641, "5102", "02", 1.65, "Operação tributável com alíquota diferenciada"},  // the classification's own
                 {9641, "5933", "49", 0.65, nullptr},   // the CFOP row for a legal entity wins over it
                 {9642, "5933", "49", 0, nullptr}};     // a final consumer: the classification's final-consumer columns
    for (const Caso& c : casos) {
        novoItem(c.nota, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
            db::Query& i = *e.MainTable;
            hands::type(e.DBEdit15, "5656");  // another CFOP first: the one wanted is then a change
            hands::type(e.DBEdit15, c.cfop);
            EXPECT_EQ(i.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString(), c.situacao) << c.nota << " " << c.cfop;
            EXPECT_EQ(i.fieldByName("SITUACAO_TRIBUTARIA_COFINS").asString(), c.situacao);
            EXPECT_DOUBLE_EQ(i.fieldByName("ALIQUOTA_PERCENTUAL_PIS").asFloat(), c.pis) << c.nota << " " << c.cfop;
            if (!c.descricao) return;
            EXPECT_EQ(i.fieldByName("DESCRICAO_SITUACAO_PIS").asString(), c.descricao);
            EXPECT_EQ(i.fieldByName("DESCRICAO_SITUACAO_COFINS").asString(), c.descricao);
        });
    }
    // The client's own row wins, and a rule without a situation stops with its message and clears the item.
    exec("INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL_CLIENTE (CODIGO_CLIENTE, ID_CLASSIFICACAO_FISCAL) VALUES (200, 1)");
    prompts->answer(ui::mrOk, "Aba \"Clientes\" para o cliente: 200");
    novoItem(9641, [&](TF_Nota_Avulsa_Detalhe_Item& e) {
        db::Query& i = *e.MainTable;
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_TRUE(i.fieldByName("SITUACAO_TRIBUTARIA_PIS").isNull());
        EXPECT_EQ(e.old_produto, "0");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test

namespace avulsa_test {

TEST_F(NotaAvulsa, AnExportItemIsSavedOnlyWhenItsReferencesAddUpToIt) {
    nota(9651, 8706);
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PORTO = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 9651");
    exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM, SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO,\n"
         " CODIGO_PRODUTO, SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, PESO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL,\n"
         " CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, CODIGO_NATUREZA_OPERACAO)\n"
         "VALUES (96510, 96510, 9651, 'P', '2001', 20, 'KG', 100, 4, 30, 3000, '000', '53', '01', 5102)");
    auto linha = [&](int id, double quantidade) {
        exec("INSERT INTO KORVA_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, SEQUENCIAL_ITEM_NOTA_SERVICO, QUANTIDADE_EXPORTADA,\n"
             " NUMERO_RE) VALUES (:I, 96510, :Q, '2026/0001')",
             {{"I", id}, {"Q", quantidade}});
    };
    linha(1, 60.5);
    abre();
    auto grava = [&](const char* mensagem) {
        noEditor(9651, [&](TF_Nota_Avulsa_Detalhe& d) {
            ui::ModalDriver driver;
            driver.on("F_Nota_Avulsa_Detalhe_Item", [&](ui::Form& f) {
                auto& e = static_cast<TF_Nota_Avulsa_Detalhe_Item&>(f);
                EXPECT_TRUE(e.tsExportacao->tabVisible());
                if (mensagem) {
                    prompts->answer(ui::mrOk, mensagem);
                    hands::press(e.B_Grava);
                    EXPECT_EQ(prompts->pendingAnswers(), 0);
                    EXPECT_NE(e.MainTable->state(), db::DataSetState::Browse);
                    linha(2, 39.5004);  // rounded to 100.000 the lines add up to the weight
                    e.MainTable->cancel();
                    return int(ui::mrCancel);
                }
                hands::press(e.B_Grava);
                return e.modalResult();
            });
            hands::pickTab(d.TabItens);
            hands::press(d.b_modifica_item);
        });
    };
    // The quantities are written as numbers are (decimal comma, no exponent).
    grava("está menor que a quantidade do item da Nota! Quantidade exportada:60,5, Quantidade do item:100.");
    grava(nullptr);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test

namespace avulsa_test {

TEST_F(NotaAvulsa, HeaderExitsFillTheirDescriptionsOrRefuseAnUnknownCode) {
    nota(9661, 8703);  // a coupon note: the coupon's terminal
    nota(9662, 8709);  // a service note with an item of live animals: activity, delivery place and transit guide
    exec("UPDATE KORVA_PEC.PARAMETROS SET ENVIA_GTA_XML = 1 WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KORVA_FIS.CLASSIFICACAO_FISCAL SET ANIMAL_VIVO = 1 WHERE ID_CLASSIFICACAO_FISCAL =\n"
         " (SELECT ID_CLASSIFICACAO_FISCAL FROM KORVA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 20)");
    exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM, SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO,\n"
         " CODIGO_PRODUTO, SEQUENCIAL_PRODUTO) VALUES (96620, 96620, 9662, 'P', '2001', 20)");
    abre();
    struct Caso {
        ui::DBEdit* TF_Nota_Avulsa_Detalhe::*campo;
        const char* texto;
        const char* descricao;
        QVariant esperado;
        const char* recusa;
    };
    // A refused code keeps the focus: each is followed by a valid one, as the user would type it.
    auto digita = [&](int nota, std::initializer_list<Caso> casos) {
        noEditor(nota, [&](TF_Nota_Avulsa_Detalhe& d) {
            for (const Caso& c : casos) {
                ui::DBEdit* campo = d.*c.campo;
                const std::string nome = campo->objectName().toStdString() + " " + c.texto;
                if (c.recusa) prompts->answer(ui::mrOk, c.recusa);
                EXPECT_EQ(hands::typeOnPage(campo, c.texto), c.recusa == nullptr) << nome;
                EXPECT_EQ(prompts->pendingAnswers(), 0) << nome;
                EXPECT_EQ(d.MainTable->fieldByName(c.descricao).value().toString(), c.esperado.toString()) << nome;
            }
        });
    };
    using D = TF_Nota_Avulsa_Detalhe;
    digita(9661, {{&D::DBEditECF, "99", "NOME_PDV", QVariant(), "Equipamento ECF não cadastro"},
                  {&D::DBEditECF, "01", "NOME_PDV", "Caixa da loja de fábrica", nullptr}});
    digita(9662,
           {{&D::DBEditAtividade, "99.99", "DESCRICAO_COD_ATIVIDADE", QVariant(), "Código Atividade não cadastrado!"},
            {&D::DBEditAtividade, "14.01", "DESCRICAO_COD_ATIVIDADE", "Lubrificação, limpeza e revisão de máquinas", nullptr},
            {&D::DBEditLocalEntrega, "9", "DESCRICAO_LOCAL_ENTREGA", QVariant(), "Local Entrega não localizado"},
            {&D::DBEditLocalEntrega, "0", "DESCRICAO_LOCAL_ENTREGA", QVariant(), nullptr},
            {&D::DBEditLocalEntrega, "1", "DESCRICAO_LOCAL_ENTREGA", "Rua do Porto   Nrº 45", nullptr},
            {&D::DBEditGtaUf, "SP", "DESC_GTA_UF", "São Paulo", nullptr},
            {&D::DBEditGtaUf, "", "DESC_GTA_UF", QVariant(), nullptr}});
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test

namespace avulsa_test {

TEST_F(NotaAvulsa, AContainerNeedsItsOrderNumberAndTypeInThatOrder) {
    nota(9671, 8706);
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PORTO = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 9671");
    abre();
    noEditor(9671, [&](TF_Nota_Avulsa_Detalhe& d) {
        EXPECT_TRUE(d.TabContainer->tabVisible());
        ui::ModalDriver driver;
        driver.on("F_Nota_Avulsa_Detalhe_Container", [&](ui::Form& f) {
            auto& c = static_cast<TF_DetailGrid2&>(f);
            db::Query& q = *c.MainTable;
            struct Caso {
                const char *os, *container, *tipo, *recusa;
            } casos[] = {{"", "", "", "O Número OS deve ser informado!"},
                         {"OS-1", " ", "", "O Número Container deve ser informado!"},
                         {"OS-1", "MSCU1234565", "", "O Tipo Container deve ser informado!"}};
            auto& janela = static_cast<TF_Nota_Avulsa_Detalhe_Container&>(f);
            for (const Caso& k : casos) {
                hands::type(janela.DBEditOS, k.os);
                hands::type(janela.DBEditContainer, k.container);
                q.fieldByName("TIPO_CONTAINER").setValue(k.tipo);
                prompts->answer(ui::mrOk, k.recusa);
                hands::press(c.B_Grava);
                EXPECT_EQ(prompts->pendingAnswers(), 0) << k.recusa;
                EXPECT_NE(q.state(), db::DataSetState::Browse) << k.recusa;
            }
            // The type is chosen by its description among the container types.
            hands::choose(janela.ComboTipo, "High cube 40 pés");
            EXPECT_EQ(q.fieldByName("TIPO_CONTAINER").asString(), "40HC");
            hands::press(c.B_Grava);
            return c.modalResult();
        });
        hands::pickTab(d.TabContainer);
        hands::press(d.b_AddContainer);

        EXPECT_EQ(d.Q_Container->recordCount(), 1);
        EXPECT_TRUE(d.b_ExcluiContainer->isEnabled());
    });
    EXPECT_EQ(scalar("SELECT NUMERO_CONTAINER FROM KORVA_MAT.NOTA_SAIDA_ORDEM_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 9671").toString(),
              "MSCU1234565");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test
