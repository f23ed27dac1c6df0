// The payable's installments, cost lines, occurrences and attachments.
#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "finance/payables/gerar_parcelas_contas_pagar.h"
#include "finance/payables/titulo_pagar_detalhe_anexos.h"
#include "finance/payables/titulo_pagar_detalhe_anexos_nota_entrada.h"
#include "finance/payables/titulo_pagar_detalhe_ocorrencia.h"
#include "framework/korva_documentos.h"
#include "platform/db/dates.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/data_controls.h"
#include "tests/finance/payables/pagar_fixture.h"
#include "tests/support/disco_cheio.h"

namespace pagar_test {

TEST(NumeroParcela, TheNextNumberFollowsTheTitlesOwn) {
    struct Caso {
        const char* numero;
        bool contrato;
        const char* proximo;
    };
    const Caso casos[] = {{"1234-1/3", false, "1234-2/3"}, {"1234", false, "-1235"}, {"NF-A", false, "NF-1"},
                          {"NF-A", true, "NF-2"},          {"NF-7", false, "NF-8"}, {"A-/B", false, "A-2/B"}};
    for (const Caso& c : casos) {
        int contador = 0;
        QString prefixo, sufixo;
        EXPECT_EQ(TF_GerarParcelasContasPagar::ProximoNumero(c.numero, c.contrato, contador, prefixo, sufixo), c.proximo)
            << c.numero;
    }
}

class Parcelas : public Pagar {
  public:
    void SetUp() override {
        Pagar::SetUp();
        // Only the source title: whatever else the table holds would mix with the installments.
        exec("DELETE FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR <> 4900");
    }
    TF_GerarParcelasContasPagar& g() { return *detalhe().parcelas(); }
    // Title 4900 (1 200.00, cost lines 700 + 500) numbered `numero`, due on `base` when given.
    void prepara(const QString& numero, const QDate& base = {}) {
        exec("UPDATE KORVA_FIN.TITULO_PAGAR SET NUMERO_TITULO = :N WHERE SEQUENCIAL_TITULO_PAGAR = 4900", {{"N", numero}});
        if (base.isValid())
            exec("UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO_ORIGINAL = :D WHERE SEQUENCIAL_TITULO_PAGAR = 4900", {{"D", base}});
    }
    // The title opened with the list's "Altera" and "Gerar Parcelas" pressed: the number of installments
    // typed, the mode chosen and "OK" pressed, confirmed, and `resultado` the message that closes it.
    void gera(int parcelas, int modo, const QString& resultado = "Parcelas geradas com sucesso !") {
        noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
            ui::ModalDriver driver;
            driver.on("F_GerarParcelasContasPagar", [&](ui::Form&) {
                korva::test::type(g().Edit1, QString::number(parcelas));
                korva::test::choose(g().MovrenRadioGroup1, g().MovrenRadioGroup1->items().at(modo));
                prompts->answer(ui::mrYes, "Confirma a criação das parcelas?");
                prompts->answer(ui::mrOk, resultado);
                korva::test::press(g().B_OK);
                return int(ui::mrOk);
            });
            korva::test::press(d.b_parcela);
        });
    }
    db::ResultSet parcelas() {
        return db_->host().select(
            "SELECT NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ORIGEM, (SELECT SUM(C.VALOR) FROM KORVA_FIN.CUSTO_TITULO_PAGAR C WHERE\n"
            " C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), (SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR C WHERE\n"
            " C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) FROM KORVA_FIN.TITULO_PAGAR T\n"
            " WHERE SEQUENCIAL_TITULO_PAGAR <> 4900 ORDER BY SEQUENCIAL_TITULO_PAGAR");
    }
    static QDate data(const QVariant& v) { return db::fromJulian(v.toDouble()).date(); }
};

TEST_F(Parcelas, AnInstallmentCopiesTheTitleWithTheNextNumberDueDateAndCostLines) {
    const QDate base = db::serverToday().addDays(20);
    prepara("1234-1/3");
    gera(1, 2);
    const db::ResultSet r = parcelas();
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0].value(0).toString(), "1234-2/3");
    EXPECT_EQ(data(r.rows[0].value(1)), base.addDays(30));
    EXPECT_DOUBLE_EQ(r.rows[0].value(2).toDouble(), 1200);
    EXPECT_EQ(r.rows[0].value(3).toString(), "D");
    EXPECT_DOUBLE_EQ(r.rows[0].value(4).toDouble(), 1200);
    EXPECT_EQ(r.rows[0].value(5).toInt(), 2);
    EXPECT_GE(g().v_new_sequencial, 5000);
    // The same number again is refused, and what was written stays.
    prepara("1234-1/3");
    gera(1, 2, "Operação não permitida! Já existe um título a pagar com este mesmo número");
    EXPECT_EQ(parcelas().rows.size(), 1);
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
}

// The split is one save: a number already in use met at the third installment leaves the first two unwritten.
TEST_F(Parcelas, ANumberInUseAnywhereInTheSplitWritesNoInstallment) {
    prepara("P1-2/9");
    gera(1, 2);  // P1-3/9
    prepara("P1-1/9");
    gera(3, 2, "Operação não permitida! Já existe um título a pagar com este mesmo número");
    const db::ResultSet r = parcelas();
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0].value(0).toString(), "P1-3/9");
    EXPECT_EQ(g().v_new_sequencial, 0);
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The database's disk fills up during the split: one message in Portuguese, nothing written, and once there
// is room again the same window's next "OK" writes the whole split.
class ParcelasDiscoCheio : public Parcelas {
  protected:
    korva::test::DiscoCheio disco;  // made before the fixture opens the database, so its files go through it
};

TEST_F(ParcelasDiscoCheio, AFullDiskRefusesTheSplitWholeAndTheNextSaveWorksOnceThereIsRoom) {
    prepara("D-1/5");
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        ui::ModalDriver driver;
        driver.on("F_GerarParcelasContasPagar", [&](ui::Form&) {
            korva::test::type(g().Edit1, "3");
            prompts->answer(ui::mrYes, "Confirma a criação das parcelas?");
            disco.enche();
            korva::test::press(g().B_OK);
            disco.esvazia();
            EXPECT_GT(disco.escritasRecusadas(), 0);
            EXPECT_EQ(erros, QStringList{db::kDiskFullText});
            EXPECT_EQ(parcelas().rows.size(), 0);
            erros.clear();
            prompts->answer(ui::mrYes, "Confirma a criação das parcelas?");
            prompts->answer(ui::mrOk, "Parcelas geradas com sucesso !");
            korva::test::press(g().B_OK);
            return int(ui::mrOk);
        });
        korva::test::press(d.b_parcela);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    const db::ResultSet r = parcelas();
    ASSERT_EQ(r.rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.rows[i].value(0).toString(), QString("D-%1/5").arg(i + 2));
        EXPECT_DOUBLE_EQ(r.rows[i].value(4).toDouble(), 1200);
        EXPECT_EQ(r.rows[i].value(5).toInt(), 2);
    }
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
}

TEST_F(Parcelas, FixedDayFollowsTheMonthEnds) {
    struct Caso {
        QDate base;
        QList<QDate> vencimentos;
    };
    const Caso casos[] = {{QDate(2024, 1, 31), {QDate(2024, 2, 29), QDate(2024, 3, 31)}},
                          {QDate(2024, 4, 30), {QDate(2024, 5, 31), QDate(2024, 6, 30)}}};
    int n = 0;
    for (const Caso& c : casos) {
        prepara(QString("FX-%1").arg(n * 10), c.base);
        gera(2, 1);
        const db::ResultSet r = parcelas();
        ASSERT_EQ(r.rows.size(), n + 2);
        EXPECT_EQ(data(r.rows[n].value(1)), c.vencimentos[0]);
        EXPECT_EQ(data(r.rows[n + 1].value(1)), c.vencimentos[1]);
        n += 2;
    }
    // "Data Fixa": every installment on the base date.
    prepara("DF-1", QDate(2024, 7, 10));
    gera(2, 0);
    const db::ResultSet r = parcelas();
    EXPECT_EQ(data(r.rows[4].value(1)), QDate(2024, 7, 10));
    EXPECT_EQ(data(r.rows[5].value(1)), QDate(2024, 7, 10));
}

TEST_F(Parcelas, TheLastInstallmentTakesTheNotesRemainderOrTheContractsDifference) {
    // A note of 3 000.00 whose only title is 4900 (1 000.00 after the change below).
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, VALOR_TOTAL) VALUES (778, 1, 78, 3000)");
    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 1000, SEQUENCIAL_NOTA_ENTRADA = 778 WHERE SEQUENCIAL_TITULO_PAGAR = 4900");
    exec("UPDATE KORVA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 500 WHERE SEQUENCIAL_TITULO_PAGAR = 4900");
    prepara("N-1");
    gera(2, 2);
    db::ResultSet r = parcelas();
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_DOUBLE_EQ(r.rows[0].value(2).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(r.rows[1].value(2).toDouble(), 1000);  // 3 000 − 2 000
    EXPECT_DOUBLE_EQ(r.rows[1].value(4).toDouble(), 1000);
    // A contract of 1 000.00 split from a title of 300.00: the title is the first, the last takes 100 more.
    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 300, SEQUENCIAL_NOTA_ENTRADA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 4900");
    exec("UPDATE KORVA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 150 WHERE SEQUENCIAL_TITULO_PAGAR = 4900");
    lista->v_CadastroContrato = true;
    lista->v_ValorContrato = 1000;
    // Contract set-up is started by the contract registration, which no control of these windows opens: the
    // generator is set up and shown for it as that registration does; `passo` works in the shown generator.
    auto contrato = [&](const QString& numero, const std::function<void()>& passo) {
        prepara(numero);
        abre(4900);
        detalhe().AtivaOuDesativa = false;
        g().prepara(true);
        ui::ModalDriver driver;
        driver.on("F_GerarParcelasContasPagar", [&](ui::Form&) {
            passo();
            return int(ui::mrOk);
        });
        g().showModal();
    };
    // One installment in contract set-up is the title itself: nothing is written, and it says so.
    contrato("C-0", [&] {
        korva::test::type(g().Edit1, "1");
        prompts->answer(ui::mrYes, "Confirma a criação das parcelas?");
        prompts->answer(ui::mrOk, "Nenhuma parcela foi gerada!");
        korva::test::press(g().B_OK);
    });
    EXPECT_EQ(parcelas().rows.size(), 2);
    contrato("C-1", [&] {
        EXPECT_EQ(g().Edit1->text(), "3");
        prompts->answer(ui::mrYes, "Confirma a criação das parcelas?");
        prompts->answer(ui::mrOk, "Parcelas geradas com sucesso !");
        korva::test::press(g().B_OK);
    });
    r = parcelas();
    ASSERT_EQ(r.rows.size(), 4);
    EXPECT_EQ(r.rows[2].value(0).toString(), "C-2");
    EXPECT_DOUBLE_EQ(r.rows[2].value(2).toDouble(), 300);
    EXPECT_EQ(r.rows[3].value(0).toString(), "C-3");
    EXPECT_DOUBLE_EQ(r.rows[3].value(2).toDouble(), 400);
    EXPECT_DOUBLE_EQ(r.rows[3].value(4).toDouble(), 400);
}

TEST_F(Pagar, TheCostLinesMustAddUpToTheTitleAtTheCents) {
    TF_Titulo_Pagar_Detalhe& d = detalhe();
    d.AtivaOuDesativa = true;
    exec("UPDATE KORVA_FIN.ESPECIE_TITULO SET OBRIGATORIO_RATEIO_CUSTO_PAGAR = 1 WHERE SEQUENCIAL_ESPECIE_TITULO = 13");
    abre(4900);
    d.Verifica_Rateio();  // 700 + 500 = 1 200
    exec("UPDATE KORVA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 0.1 WHERE ID_CUSTO_TITULO_PAGAR = 4900");
    exec("UPDATE KORVA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 0.2 WHERE ID_CUSTO_TITULO_PAGAR = 4901");
    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 0.3 WHERE SEQUENCIAL_TITULO_PAGAR = 4900");
    abre(4900);
    d.Verifica_Rateio();  // 0.1 + 0.2 is 0.30
    exec("UPDATE KORVA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 1234.21 WHERE ID_CUSTO_TITULO_PAGAR = 4901");
    d.parcelas()->v_new_sequencial = 4999;
    prompts->answer(ui::mrOk, "O total do rateio custo ( 1.234,31 ) não confere com o \r\nvalor do título ( 0,30 ) !");
    EXPECT_THROW(d.Verifica_Rateio(), ui::Abort);
    EXPECT_EQ(q().state(), db::DataSetState::Edit);  // the title is left in edit
    EXPECT_EQ(d.parcelas()->v_new_sequencial, 0);    // and no installment is taken as made
    q().cancel();
    // Neither a species that need not be apportioned nor a title of no value is checked.
    exec("UPDATE KORVA_FIN.ESPECIE_TITULO SET OBRIGATORIO_RATEIO_CUSTO_PAGAR = 0 WHERE SEQUENCIAL_ESPECIE_TITULO = 13");
    abre(4900);
    d.Verifica_Rateio();
    exec("UPDATE KORVA_FIN.ESPECIE_TITULO SET OBRIGATORIO_RATEIO_CUSTO_PAGAR = 1 WHERE SEQUENCIAL_ESPECIE_TITULO = 13");
    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 0 WHERE SEQUENCIAL_TITULO_PAGAR = 4900");
    abre(4900);
    d.Verifica_Rateio();
    // Without the employee's right no line is added, changed or deleted.
    exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 0");
    prompts->answer(ui::mrOk, "Usuário não possui permissão para excluir a Distribuição Financeira !");
    EXPECT_THROW(d.PermiteAlterarDistribuicao(2), ui::Abort);
    // Approved titles need the right to change the distribution of approved titles.
    exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1, ALTERAR_DISTRIBUICAO = 0");
    exec("UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = '1'");
    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 4900");
    abre(4900);
    prompts->answer(ui::mrOk, "Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados ou Vistados !");
    EXPECT_THROW(d.PermiteAlterarDistribuicao(1), ui::Abort);
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
}

// The species just typed decides whether the lines must add up to the title, before the title is saved.
TEST_F(Pagar, TheApportionmentCheckFollowsTheSpeciesAsTyped) {
    exec("UPDATE KORVA_FIN.ESPECIE_TITULO SET OBRIGATORIO_RATEIO_CUSTO_PAGAR = CASE WHEN CODIGO_ESPECIE = 'TIT' THEN 1 ELSE 0 END");
    exec("UPDATE KORVA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 600 WHERE ID_CUSTO_TITULO_PAGAR = 4901");  // 1 300 on 1 200
    noAltera(
        4900,
        [&](TF_Titulo_Pagar_Detalhe& d) {
            ASSERT_EQ(q().fieldByName("CODIGO_ESPECIE").asString(), "DUP");
            korva::test::type(d.DBEdit15, "TIT");
            prompts->answer(ui::mrOk, "O total do rateio custo ( 1.300,00 ) não confere com o \r\nvalor do título ( 1.200,00 ) !");
            korva::test::press(d.B_Novo);
            EXPECT_EQ(prompts->pendingAnswers(), 0);
            EXPECT_EQ(q().state(), db::DataSetState::Edit);
            EXPECT_EQ(q().fieldByName("CODIGO_ESPECIE").asString(), "TIT");
        },
        false);
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Pagar, ANotesCostLinesAreScaledToItsTitleTheLastTakingTheCents) {
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, VALOR_TOTAL) VALUES (779, 1, 79, 3000)");
    for (int i = 0; i < 3; ++i)
        exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, VALOR) VALUES\n"
             " (:I, 779, 401, 1000)",
             {{"I", i + 1}});
    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 779, VALOR = 100 WHERE SEQUENCIAL_TITULO_PAGAR = 4900");
    exec("DELETE FROM KORVA_FIN.CUSTO_TITULO_PAGAR");
    db::Query& c = *detalhe().Q_Custo_Titulo_Pagar;
    auto valores = [&] {
        QList<double> v;
        for (c.first(); !c.eof(); c.next()) v << c.fieldByName("VALOR").asFloat();
        return v;
    };
    // Issued (ten days ago) before the day costs moved to the notes, or with that day unset: nothing is taken.
    for (const QVariant& desde : {QVariant(db::serverToday().toString("dd/MM/yyyy")), QVariant()}) {
        exec("UPDATE KORVA.CONFIG_KORVA SET DATA_SISTEMA_CUSTO_NE = :D", {{"D", desde}});
        abre(4900);
        detalhe().GeraCustoTituloPagar();
        EXPECT_TRUE(valores().isEmpty()) << desde.toString().toStdString();
    }
    exec("UPDATE KORVA.CONFIG_KORVA SET DATA_SISTEMA_CUSTO_NE = '01/01/2024'");
    abre(4900);
    detalhe().GeraCustoTituloPagar();
    EXPECT_EQ(valores(), (QList<double>{33.33, 33.33, 33.34}));
    // Lines adjusted by hand stay while the title's value is the stored one.
    exec("UPDATE KORVA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 50 WHERE VALOR = 33.34");
    detalhe().GeraCustoTituloPagar();
    EXPECT_EQ(valores(), (QList<double>{33.33, 33.33, 50}));
    // A new value is saved first and the lines follow it.
    q().edit();
    q().fieldByName("VALOR").setValue(200);
    detalhe().GeraCustoTituloPagar();
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 4900").toDouble(), 200);
    EXPECT_EQ(q().state(), db::DataSetState::Edit);
    EXPECT_EQ(valores(), (QList<double>{66.67, 66.67, 66.66}));
    q().cancel();
    // A failing package is reported, not raised; the lines are reopened as they are.
    exec("DELETE FROM KORVA_FIN.CUSTO_TITULO_PAGAR");
    exec("DROP TABLE KORVA_MAT.NOTA_ENTRADA_CUSTO");
    abre(4900);
    prompts->answer(ui::mrOk, "Erro ao atualizar a Distribuição Financeira. (");
    EXPECT_NO_THROW(detalhe().GeraCustoTituloPagar());
    EXPECT_TRUE(c.active() && valores().isEmpty());
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
}

// Title 4900 opened with the list's "Altera", on the occurrences' tab.
class Ocorrencias : public Pagar {
  public:
    template <class F>
    void naAba(F passo) {
        noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
            ASSERT_TRUE(korva::test::pickTab(d.TabSheet5));
            passo(d);
        });
    }
    // Adds an occurrence of a kind with a complement, typed in the entry window "Adiciona" opens.
    void adiciona(TF_Titulo_Pagar_Detalhe& d, int tipo, const QString& complemento) {
        ui::ModalDriver driver;
        driver.on("F_Titulo_Pagar_Detalhe_Ocorrencia", [&](ui::Form& f) {
            auto& o = static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(f);
            EXPECT_TRUE(korva::test::type(o.DBEdit1, QString::number(tipo)));
            if (!complemento.isEmpty()) korva::test::type(o.MovrenMaskEdit1, complemento);
            korva::test::press(o.B_Grava);
            return int(ui::mrOk);
        });
        korva::test::press(d.b_add_ocorrencia);
    }
    // Picks the grid's row `linha` and presses "Exclui".
    void exclui(TF_Titulo_Pagar_Detalhe& d, int linha) {
        korva::test::clickRow(d.DBGrid4, linha);
        korva::test::press(d.b_del_ocorrencia);
    }
    QDate vencimento() { return db::fromJulian(scalar("SELECT DATA_VENCIMENTO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 4900").toDouble()).date(); }
};

// The occurrence grid's keys press its buttons; the payments' Ctrl+P prints only while "Imprime" may.
TEST_F(Ocorrencias, TheOccurrenceAndPaymentGridsKeysDoWhatTheirButtonsDo) {
    naAba([&](TF_Titulo_Pagar_Detalhe& d) {
        ui::ModalDriver driver;
        driver.on("F_Titulo_Pagar_Detalhe_Ocorrencia", [&](ui::Form& f) {
            auto& o = static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(f);
            prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
            korva::test::press(o.B_Sair);
            return int(ui::mrNone);
        });
        korva::test::pressKey(d.DBGrid4, "Ins");
        EXPECT_EQ(driver.runs(), QStringList{"F_Titulo_Pagar_Detalhe_Ocorrencia"});
        adiciona(d, 1, "15/08/2031");
        ASSERT_FALSE(d.Q_HistoricoOcorrencia->isEmpty());
        korva::test::clickRow(d.DBGrid4, 0);
        prompts->answer(ui::mrNo, "Deseja excluir registro?");
        korva::test::pressKey(d.DBGrid4, "Ctrl+Del");
        EXPECT_EQ(prompts->pendingAnswers(), 0);
    });
    int previas = 0;
    for (double chave : {4900.0, 4901.0}) {  // with payments, then without
        SCOPED_TRACE(chave);
        noAltera(chave, [&](TF_Titulo_Pagar_Detalhe& d) {
            ASSERT_TRUE(korva::test::pickTab(d.TabSheet3));
            ui::ModalDriver driver;
            driver.on("F_Preview", [&](ui::Form&) {
                ++previas;
                return int(ui::mrOk);
            });
            korva::test::pressKey(d.DBGrid1, "Ctrl+P");
        });
    }
    EXPECT_EQ(previas, 1);
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ocorrencias, ADueDateOccurrenceMovesTheTitleAndItsRemovalPutsTheDateBack) {
    const QDate antes = vencimento();
    naAba([&](TF_Titulo_Pagar_Detalhe& d) {
        adiciona(d, 1, "15/08/2031");
        EXPECT_EQ(vencimento(), QDate(2031, 8, 15));
        // The window shows the database's date and holds no pending change of the title.
        EXPECT_EQ(q().fieldByName("DATA_VENCIMENTO").asDateTime().date(), QDate(2031, 8, 15));
        EXPECT_FALSE(q().updatesPending());
        // A second one, then they go last in, first out.
        adiciona(d, 1, "20/09/2031");
        EXPECT_EQ(vencimento(), QDate(2031, 9, 20));
        db::Query& o = *d.Q_HistoricoOcorrencia;
        ASSERT_EQ(o.recordCount(), 2);
        prompts->answer(ui::mrYes, "Deseja excluir registro?");
        prompts->answer(ui::mrOk, "Exclusão Não Permitida!");
        exclui(d, 0);
        EXPECT_EQ(vencimento(), QDate(2031, 9, 20));
        EXPECT_EQ(o.recordCount(), 2);
        for (const QDate& data : {QDate(2031, 8, 15), antes}) {
            prompts->answer(ui::mrYes, "Deseja excluir registro?");
            exclui(d, o.recordCount() - 1);
            EXPECT_EQ(vencimento(), data);
        }
    });
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ocorrencias, AKindWithoutComplementStoresADotAndTheRightsAreChecked) {
    naAba([&](TF_Titulo_Pagar_Detalhe& d) {
        adiciona(d, 2, {});
        EXPECT_EQ(scalar("SELECT COMPLEMENTO FROM KORVA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = 4900").toString(), ".");
        // A kind reserved to another user cannot be chosen: the field is not left, and leaving the window stores nothing.
        exec("INSERT INTO KORVA_FIN.OCORRENCIA_PAGAR_USUARIO (ID_OCORRENCIA_PAGAR, USUARIO) VALUES (1, 'GERENTE')");
        prompts->answer(ui::mrOk, "Operação não permitida! Usuário: \"FATURISTA\", não tem permissão na oocorrencia a pagar: "
                                  "\"Prorrogação de vencimento\".  Por favor, verifique!");
        ui::ModalDriver driver;
        driver.on("F_Titulo_Pagar_Detalhe_Ocorrencia", [&](ui::Form& f) {
            auto& o = static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(f);
            EXPECT_FALSE(korva::test::type(o.DBEdit1, "1"));
            d.Q_HistoricoOcorrencia->cancel();
            return int(ui::mrCancel);
        });
        korva::test::press(d.b_add_ocorrencia);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = 4900").toInt(), 1);
        // Without the employee's flag nothing is deleted; a logistics occurrence never here.
        exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 0");
        prompts->answer(ui::mrOk, "Usuário não possui permissão para excluir a Ocorrência !");
        exclui(d, 0);
        exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 1");
        exec("INSERT INTO KORVA_FIN.OCORRENCIA_LOGISTICA (ID_OCORRENCIA_LOGISTICA, ID_HISTORICO_OCORRENCIA) SELECT 55,\n"
             " ID_HISTORICO_OCORRENCIA FROM KORVA_FIN.HISTORICO_OCORRENCIA");
        d.Q_HistoricoOcorrencia->close();
        d.Q_HistoricoOcorrencia->open();
        prompts->answer(ui::mrOk, "A Ocorrência pertence a Ocorrência de Logística (55)");
        exclui(d, 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = 4900").toInt(), 1);
    });
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
}

TEST_F(Pagar, AnAttachmentIsStoredWholeAndOpenedFromAPrivateCopy) {
    QStringList abertos;
    DefineAbridorArquivos([&](const QString& verbo, const QString& arquivo) {
        abertos << verbo + " " + arquivo;
        return true;
    });
    QTemporaryDir origem;
    const QString arquivo = origem.path() + "/Nota fiscal 12.2024.pdf";
    QByteArray bytes;
    for (int i = 0; i < 70000; ++i) bytes.append(char(i % 251));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString pasta;
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_TRUE(korva::test::pickTab(d.tabAnexos));
        ui::ModalDriver driver;
        driver.on("F_Titulo_Pagar_Detalhe_Anexos", [&](ui::Form& f) {
            auto& a = static_cast<TF_Titulo_Pagar_Detalhe_Anexos&>(f);
            prompts->answerFile(ui::PromptType::OpenFile, arquivo);
            korva::test::press(a.B_Anexo);
            EXPECT_EQ(a.arquivoAnexado, arquivo);
            EXPECT_EQ(a.edtArquivo->text(), "Nota fiscal 12.2024.pdf");
            EXPECT_TRUE(a.edtArquivo->isReadOnly());
            korva::test::type(a.DBEditDescricao, "Nota da caldeira");
            korva::test::press(a.B_Grava);
            return int(ui::mrOk);
        });
        korva::test::press(d.B_AdicionaAnexos);
        db::Query& anexos = *d.Q_TituloPagarAnexos;
        int linha = 0;
        for (anexos.first(); !anexos.eof() && anexos.fieldByName("DESCRICAO").asString() != "Nota da caldeira"; anexos.next()) ++linha;
        ASSERT_FALSE(anexos.eof());
        EXPECT_EQ(anexos.fieldByName("NOME_ARQUIVO").asString(), "Nota fiscal 12.2024.pdf");
        korva::test::clickRow(d.cxGridAnexos, linha);
        korva::test::press(d.B_AbreAnexo);
        ASSERT_EQ(abertos.size(), 1);
        const QString copia = d.anexos()->pasta() + "/Nota_fiscal_12_2024.pdf";
        EXPECT_EQ(abertos[0], "open " + copia);
        QFile c(copia);
        ASSERT_TRUE(c.open(QIODevice::ReadOnly));
        EXPECT_EQ(c.readAll(), bytes);
        // Read on the attachments' own connection.
        EXPECT_NE(d.anexos()->DB_Anexos()->handle(), db::defaultDatabase()->handle());
        EXPECT_EQ(QFileInfo(copia).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                  QFile::Permissions());
        EXPECT_EQ(QFileInfo(d.anexos()->pasta()).permissions() & (QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup),
                  QFile::Permissions());
        // Types that would run are never handed to the desktop.
        EXPECT_TRUE(d.anexos()->nomeSeguro("instala.sh").isEmpty());
        EXPECT_EQ(d.anexos()->nomeSeguro("a b.t:xt"), "a_b.t_xt");
        prompts->answer(ui::mrOk, "Tipo de arquivo não permitido para abertura: instala.sh");
        EXPECT_TRUE(d.anexos()->abre(900, "instala.sh").isEmpty());
        EXPECT_EQ(abertos.size(), 1);
        pasta = d.anexos()->pasta();
    });
    lista.reset();
    EXPECT_FALSE(QDir(pasta).exists());
    DefineAbridorArquivos({});
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// An attachment needs a chosen file and a description; the grid's keys do what the tab's buttons do, an
// alteration saves the title first and keeps the stored bytes, a deletion leaves the list without the row.
TEST_F(Pagar, AnAttachmentNeedsAFileAndADescriptionAndTheGridKeysWorkLikeTheButtons) {
    QTemporaryDir origem;
    const QString arquivo = origem.path() + "/recibo.pdf";
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF recibo");
    }
    auto anexos = [&] { return scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = 4900").toInt(); };
    const int antes = anexos();
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_TRUE(korva::test::pickTab(d.tabAnexos));
        ui::ModalDriver driver;
        driver.on("F_Titulo_Pagar_Detalhe_Anexos", [&](ui::Form& f) {
            auto& a = static_cast<TF_Titulo_Pagar_Detalhe_Anexos&>(f);
            EXPECT_EQ(a.caption(), "Título Pagar Detalhe Anexos");
            korva::test::type(a.DBEditDescricao, "Recibo da caldeira");
            prompts->answer(ui::mrOk, "OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
            korva::test::press(a.B_Grava);
            EXPECT_EQ(prompts->pendingAnswers(), 0);
            korva::test::type(a.DBEditDescricao, "");
            prompts->answerFile(ui::PromptType::OpenFile, arquivo);
            korva::test::pressKey(a.edtArquivo, "F3");
            EXPECT_EQ(a.edtArquivo->text(), "recibo.pdf");
            prompts->answer(ui::mrOk, "OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.");
            korva::test::press(a.B_Grava);
            EXPECT_EQ(prompts->pendingAnswers(), 0);
            EXPECT_EQ(anexos(), antes);
            korva::test::type(a.DBEditDescricao, "Recibo da caldeira");
            korva::test::press(a.B_Grava);
            return int(ui::mrNone);
        });
        korva::test::pressKey(d.cxGridAnexos, "Ins");
        ASSERT_EQ(driver.runs(), QStringList{"F_Titulo_Pagar_Detalhe_Anexos"});
        EXPECT_EQ(anexos(), antes + 1);
        db::Query& lista = *d.Q_TituloPagarAnexos;
        int linha = 0;
        for (lista.first(); !lista.eof() && lista.fieldByName("DESCRICAO").asString() != "Recibo da caldeira"; lista.next()) ++linha;
        ASSERT_FALSE(lista.eof());
        const QVariant id = lista.fieldByName("ID_TITULO_PAGAR_ANEXOS").value();
        // An alteration of the description saves the title's typed change first and keeps the stored file.
        korva::test::typeOnPage(d.edmObservacao, "Pago na entrega");
        ASSERT_TRUE(korva::test::pickTab(d.tabAnexos));
        korva::test::clickRow(d.cxGridAnexos, linha);
        driver.on("F_Titulo_Pagar_Detalhe_Anexos", [&](ui::Form& f) {
            auto& a = static_cast<TF_Titulo_Pagar_Detalhe_Anexos&>(f);
            korva::test::type(a.DBEditDescricao, "Recibo assinado");
            korva::test::press(a.B_Grava);
            return int(ui::mrNone);
        });
        korva::test::pressKey(d.cxGridAnexos, "Alt+Enter");
        EXPECT_EQ(scalar("SELECT OBSERVACAO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 4900").toString(),
                  "Pago na entrega");
        EXPECT_EQ(scalar("SELECT DESCRICAO FROM KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :I", {{"I", id}}).toString(),
                  "Recibo assinado");
        EXPECT_EQ(scalar("SELECT ARQUIVO FROM KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :I", {{"I", id}}).toByteArray(),
                  QByteArray("%PDF recibo"));
        // The deletion's question, then the list without the row.
        ASSERT_TRUE(korva::test::pickTab(d.tabAnexos));
        for (lista.first(), linha = 0; !lista.eof() && lista.fieldByName("ID_TITULO_PAGAR_ANEXOS").value() != id; lista.next()) ++linha;
        korva::test::clickRow(d.cxGridAnexos, linha);
        prompts->answer(ui::mrYes, "Deseja excluir registro?");
        korva::test::pressKey(d.cxGridAnexos, "Ctrl+Del");
        EXPECT_EQ(anexos(), antes);
        EXPECT_EQ(lista.recordCount(), antes);
        EXPECT_EQ(lista.updatesPending(), false);
    });
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The note tab's attachments: the note's own files first, then its payables' (here 4900's, linked to the
// note directly); a click on a file opens a private copy read from the right table; a note without files
// only warns. A double click on the note grid alters an attachment only where altering is allowed.
TEST_F(Pagar, TheNoteTabListsTheNotesFilesWithThoseOfItsPayablesAndOpensThem) {
    QStringList abertos;
    DefineAbridorArquivos([&](const QString& verbo, const QString& arquivo) {
        abertos << verbo + " " + arquivo;
        return true;
    });
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, VALOR_TOTAL) VALUES (781, 1, 81, 1200)");
    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 781 WHERE SEQUENCIAL_TITULO_PAGAR = 4900");
    const QByteArray bytes("%PDF-1.4 nota 81\n\0\x01\xff", 22);
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, NOME_ARQUIVO, ARQUIVO)\n"
         " VALUES (4900, 781, 'Nota digitalizada', 'nota 81.pdf', :A)",
         {{"A", bytes}});
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO, ARQUIVO)\n"
         " VALUES (4970, 4900, 'Contrato', 'contrato.txt', :A)",
         {{"A", QByteArray("contrato")}});
    QStringList linhas;
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_EQ(d.Q_NotaEntrada->recordCount(), 1);
        ui::ModalDriver driver;
        QString copia;
        driver.on("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada", [&](ui::Form& f) {
            auto& j = static_cast<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada&>(f);
            db::Query& q = *j.Q_NotaEntradaAnexos;
            for (q.first(); !q.eof(); q.next())
                linhas << q.fieldByName("ORIGEM").asString() + "|" + q.fieldByName("NOME_ARQUIVO").asString();
            // A click on the file name opens it.
            korva::test::clickCell(j.cxGridAnexos, 0, 2);
            copia = d.anexos()->pasta() + "/nota_81.pdf";
            korva::test::clickCell(j.cxGridAnexos, q.recordCount() - 1, 2);
            return int(ui::mrOk);
        });
        korva::test::pressOnPage(d.B_AnexosNotaEntrada);
        ASSERT_GE(linhas.size(), 2);
        EXPECT_EQ(linhas.first(), "Nota Entrada|nota 81.pdf");
        EXPECT_TRUE(linhas.contains("Título - 4410-1/2|contrato.txt")) << linhas.join(";").toStdString();
        QFile c(copia);
        ASSERT_TRUE(c.open(QIODevice::ReadOnly));
        EXPECT_EQ(c.readAll(), bytes);
        ASSERT_EQ(abertos.size(), 2);
        EXPECT_EQ(abertos[0], "open " + copia);
        // A note with no files: a warning and no window.
        exec("DELETE FROM KORVA_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = 4900");
        exec("DELETE FROM KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = 4900");
        linhas.clear();
        prompts->answer(ui::mrOk, "ATENÇÃO! A Nota Fiscal selecionada não possue anexos.");
        korva::test::pressOnPage(d.B_AnexosNotaEntrada);
        EXPECT_TRUE(linhas.isEmpty());
    });
    // Without attachments altering is off, and a double click on the note grid opens nothing.
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_FALSE(d.B_ModificaAnexos->isEnabled());
        korva::test::pickTabsOf(d.cxGrid2);
        korva::test::doubleClickRow(d.cxGrid2, 0);
    });
    // Without note rows the button is off.
    noAltera(4920, [&](TF_Titulo_Pagar_Detalhe& d) { EXPECT_FALSE(d.B_AnexosNotaEntrada->isEnabled()); });
    DefineAbridorArquivos({});
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace pagar_test

#include "finance/payables/titulo_pagar_vencimentos_notas_entrada.h"

namespace pagar_test {

TEST_F(Pagar, ANotesDueDatesListItsDirectTitlesAndThoseOfItsDueDateRows) {
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, VALOR_TOTAL) VALUES (780, 1, 80, 3000)");
    // 4900 belongs to the note directly, 4901 through a due-date row, and a direct title also in a row counts once.
    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 780 WHERE SEQUENCIAL_TITULO_PAGAR IN (4900, 4901)");
    exec("INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (780, 4901, 1000)");
    TF_Titulo_Pagar_Vencimentos_Notas_Entrada v(nullptr);
    v.pb_Sequencial_Nota_Entrada = 780;
    v.FormShow();
    db::Query& q = *v.Q_VencimentosNotaEntrada;
    ASSERT_EQ(q.recordCount(), 2);
    q.first();
    EXPECT_EQ(q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger(), 4900);  // issued first
    EXPECT_EQ(q.fieldByName("ORIGEM").asString(), "Outras Despesas");
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_LIQUIDADO").asFloat(), 300);  // 500 paid, 200 reversed
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_ABERTO").asFloat(), 900);
    q.next();
    EXPECT_EQ(q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger(), 4901);
    // From the detail: a note row is needed (4901's, through its due-date row; a note with due-date rows is
    // not listed as the direct note of a title).
    ui::ModalDriver driver;
    int abertas = 0;
    driver.on("F_Titulo_Pagar_Vencimentos_Notas_Entrada", [&](ui::Form&) {
        ++abertas;
        return int(ui::mrOk);
    });
    noAltera(4901, [&](TF_Titulo_Pagar_Detalhe& d) { korva::test::pressOnPage(d.SpeedButton6); });
    EXPECT_EQ(abertas, 1);
    noAltera(4920, [&](TF_Titulo_Pagar_Detalhe& d) { korva::test::pressOnPage(d.SpeedButton6); });
    EXPECT_EQ(abertas, 1);
}

}  // namespace pagar_test

namespace pagar_test {

TEST_F(Ocorrencias, TheViewerShowsTheFirst250CharactersOfTheObservation) {
    exec("INSERT INTO KORVA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR, DATA,\n"
         " USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO) VALUES (70, 2, 4900, TRUNC(SYSDATE), 'FATURISTA', '.', :O, SYSDATE)",
         {{"O", QString(300, 'x')}});
    naAba([&](TF_Titulo_Pagar_Detalhe& d) {
        ui::ModalDriver driver;
        QString visto;
        driver.on("F_Titulo_Pagar_Ocorrencia", [&](ui::Form& f) {
            visto = static_cast<TF_Titulo_Pagar_Ocorrencia&>(f).mObservacao->toPlainText();
            return int(ui::mrOk);
        });
        korva::test::clickCell(d.DBGrid4, 0, 3);  // another column: nothing
        EXPECT_TRUE(visto.isEmpty());
        korva::test::clickCell(d.DBGrid4, 0, 4);
        EXPECT_EQ(visto, QString(250, 'x'));
    });
}

}  // namespace pagar_test
