// The substitute and complementary slip window over the demo receivable 5001 (Bradesco account 10, species
// 31 of collection): the proposed number, what the window shows, the checks and look-ups of its coded
// fields, the details of the title it made and the printing of that title.
#include "finance/receivables/boleto_complementar.h"

#include <set>

#include "finance/receivables/boleto_visualiza.h"
#include "finance/receivables/plug_boleto_cliente.h"
#include "finance/receivables/plug_boleto_campos.h"
#include "finance/receivables/titulo_receber_novo.h"
#include "finance/receivables/titulo_receber_novo_detalhe.h"
#include "framework/korva.h"
#include "framework/pesquisa_global.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "tests/edoc/control/boleto_fixture.h"
#include "tests/finance/receivables/plug_boleto_fixture.h"
#include "tests/support/user_hands.h"

namespace {

namespace hands = korva::test;
using hands::Leave;

using Janela = TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;

class ComplementarySlipTest : public korva::test::BoletoTest {
  protected:
    void SetUp() override {
        BoletoTest::SetUp();
        c().execute("UPDATE KORVA_FIN.PARAMETROS SET SEPARADOR_SUFIXO_PARCELA = '-' WHERE CODIGO_EMPRESA = 1");
        c().execute("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = 601, SEQUENCIAL_ESPECIE_TITULO = 3\n"
                    " WHERE SEQUENCIAL_TITULO_RECEBER = 5001");
    }
    void TearDown() override {
        janela_.reset();
        lista_.reset();
        BoletoTest::TearDown();
    }
    // The window shown from the editor on the list's row of `titulo`.
    Janela& janela(int titulo = 5001) {
        janela_.reset();
        lista_ = std::make_unique<TF_Titulo_Receber_Novo>();
        db::Query& q = *lista_->Q_Titulo_Receber;
        q.paramByName("EMPRESA").setValue(0);
        q.paramByName("CHAVE").setValue(0);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.paramByName(p).setValue("S");
        q.open();
        EXPECT_TRUE(q.locate("CHAVE", titulo));
        janela_ = std::make_unique<Janela>(lista_->detalhe());
        janela_->v_origem_processo = "C";
        janela_->show();
        return *janela_;
    }
    TF_Titulo_Receber_Novo_Detalhe& editor() { return *lista_->detalhe(); }
    // A copy of 5001 under another key and number (same company, species and client unless told).
    void copia(int chave, const QString& numero, int cliente = 200) {
        c().execute("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,\n"
                    "       NUMERO_TITULO, CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_BANCO, ID_ESPECIE_COBRANCA,\n"
                    "       SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_ESPECIE_TITULO)\n"
                    "SELECT :K, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, :N, :C, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_BANCO,\n"
                    "       ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_ESPECIE_TITULO\n"
                    "  FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 5001",
                    {{"K", chave}, {"N", numero}, {"C", cliente}});
    }
    // F3 in a coded field, as the keyboard sends it.
    static void f3(ui::Edit* campo) { hands::pressKey(campo, "F3"); }
    // "&Gravar", answering its success message; the key of the title made.
    double grava(Janela& j) {
        prompts->answer(ui::mrOk, "Conversão realizada com sucesso! Gerado a Chave ");
        hands::press(j.B_Gravar);
        return j.tituloGerado();
    }

    std::unique_ptr<TF_Titulo_Receber_Novo> lista_;
    std::unique_ptr<Janela> janela_;
};

TEST_F(ComplementarySlipTest, TheProposedNumberIsTheNextFreeInstallmentOfTheSamePrefix) {
    struct Caso {
        const char* numero;
        QList<std::pair<const char*, int>> existentes;  // number and client of other titles
        const char* proposto;
        const char* separador = "-";  // the company's installment separator
    } casos[] = {
        {"NF900-2/B", {}, "NF900-3/B"},
        {"NF900-2/B", {{"NF900-3/B", 200}, {"NF900-4/B", 200}}, "NF900-5/B"},
        // Another client's title does not take the number.
        {"NF900-2/B", {{"NF900-3/B", 201}}, "NF900-3/B"},
        {"4521-7", {}, "4521-8"},
        // A slash stands for the separator too; the installment is its digits.
        {"4521/1", {}, "4521-2"},
        {"NF900-2a/B", {}, "NF900-3/B"},
        // Another separator: "-" and "/" are read as it, and the new number is written with it.
        {"NF900-2/B", {}, "NF900.3/B", "."},
        // The search is for the number itself: "%" and "_" match nothing else.
        {"NF%-2", {{"NFX-3", 200}}, "NF%-3"},
        // No installment: the first is taken as 1.
        {"ABC", {}, "ABC-2"},
        // A blank prefix: the installment itself stands for it.
        {"  -3", {}, "4-4"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.numero);
        c().execute("DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER >= 9930");
        c().execute("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = :N WHERE SEQUENCIAL_TITULO_RECEBER = 5001",
                    {{"N", k.numero}});
        c().execute("UPDATE KORVA_FIN.PARAMETROS SET SEPARADOR_SUFIXO_PARCELA = :S WHERE CODIGO_EMPRESA = 1",
                    {{"S", k.separador}});
        int chave = 9930;
        for (const auto& [numero, cliente] : k.existentes) copia(chave++, numero, cliente);
        Janela& j = janela();
        EXPECT_EQ(j.edtTitulo->text(), k.proposto);
        EXPECT_EQ(j.v_numero_titulo, k.proposto);
    }
}

TEST_F(ComplementarySlipTest, ShowTakesTheTitlesAccountsAndItsCorrespondentBankWhenItHasOne) {
    Janela& j = janela();
    EXPECT_EQ(j.txtCliente->caption(), "200 - Supermercado Pantanal Ltda");
    EXPECT_EQ(j.edtContaContabil->text(), "601");
    EXPECT_EQ(j.txtDescricaoContaContabil->caption(), "Venda de carne");
    EXPECT_EQ(j.edtEspecieCobranca->text(), "31");
    EXPECT_EQ(j.txtDescricaoEspecieCobranca->caption(), "BOLETO BRADESCO");
    EXPECT_EQ(j.edtBanco->text(), "237");
    EXPECT_EQ(j.txtDescricaoBanco->caption(), "Banco Bradesco S.A.");
    EXPECT_EQ(j.edtContaCorrente->text(), "0102003");
    EXPECT_EQ(j.txtDescricaoContaCorrente->caption(), "FRIGOVALE COBRANCA BRADESCO");
    EXPECT_EQ(j.v_sequencial_conta_corrente, 10);
    // Due in April: already past, so today.
    EXPECT_EQ(j.edtDataVencimento->date(), DataHoraServidor().date());
    EXPECT_FALSE(j.b_detalhe->isEnabled());
    EXPECT_FALSE(j.b_imprime->isEnabled());

    c().execute("UPDATE KORVA_FIN.TITULO_RECEBER SET BANCO_CORRESPONDENTE = 341, SEQ_CONTA_CORRESPONDENTE = 20\n"
                " WHERE SEQUENCIAL_TITULO_RECEBER = 5001");
    Janela& k = janela();
    EXPECT_EQ(k.edtBanco->text(), "341");
    EXPECT_EQ(k.txtDescricaoBanco->caption(), "Itaú Unibanco S.A.");
    EXPECT_EQ(k.edtContaCorrente->text(), "12345");
    EXPECT_EQ(k.txtDescricaoContaCorrente->caption(), "FRIGOVALE COBRANCA ITAU");
    EXPECT_EQ(k.v_sequencial_conta_corrente, 20);
}

TEST_F(ComplementarySlipTest, TheAccountingAccountMustBeActiveAndForFinance) {
    // The chart: 601 a leaf of company 1; 602 of a company that is no branch of it; 603 has a child account.
    for (auto [codigo, descricao, ativo, financeiro] : std::initializer_list<std::tuple<int, const char*, int, int>>{
             {603, "Receitas diversas", 1, 1}, {604, "Receita sem financeiro", 1, 0}, {605, "Receita encerrada", 0, 1}})
        c().execute("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, CODIGO_GRUPO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO)\n"
                    "VALUES (:C, 60, :D, :A, :F)",
                    {{"C", codigo}, {"D", QString::fromUtf8(descricao)}, {"A", ativo}, {"F", financeiro}});
    for (auto [conta, numero, empresa, pai] :
         std::initializer_list<std::tuple<int, int, int, QVariant>>{{9931, 601, 1, QVariant()},
                                                                    {9932, 602, 77, QVariant()},
                                                                    {9933, 603, 1, QVariant()},
                                                                    {9934, 6031, 1, 9933},
                                                                    {9935, 604, 1, QVariant()}})
        c().execute("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, ATIVO, CODIGO_CONTA_PAI)\n"
                    "VALUES (:C, :N, :E, 1, :P)",
                    {{"C", conta}, {"N", numero}, {"E", empresa}, {"P", pai}});
    struct Caso {
        int plano;
        const char* conta;
        const char* recusa;  // nullptr: accepted
        const char* descricao;
    } casos[] = {
        {0, "601", nullptr, "Venda de carne"},
        {0, "605", "Empenho Desativado!!", "Receita encerrada"},
        {0, "999", "Empenho Desativado!!", ""},
        {0, "604", "Empenho não ativado para Financeiro!!", "Receita sem financeiro"},
        {2, "601", nullptr, "Venda de carne"},
        // The unified chart also runs the editor's own account check.
        {1, "601", nullptr, "Venda de carne"},
        {2, "602", "Conta Contábil Desativada!!", "Venda de subprodutos"},
        {2, "603", "Conta Contábil Desativada!!", "Receitas diversas"},
        {2, "604", "Conta Contábil não ativada para Financeiro!!", "Receita sem financeiro"},
    };
    Janela& j = janela();
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(k.plano) + "/" + k.conta);
        editor().plano_contas_unificado = k.plano;
        if (k.recusa) prompts->answer(ui::mrOk, k.recusa);
        EXPECT_EQ(hands::type(j.edtContaContabil, k.conta), !k.recusa);
        EXPECT_EQ(j.txtDescricaoContaContabil->caption(), k.descricao);
    }

    // The look-up offers the active financial accounts of revenue groups and checks the one chosen.
    editor().plano_contas_unificado = 0;
    QStringList oferecidas;
    ui::ModalDriver driver;
    driver.on("F_PesquisaGlobal", [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal&>(f);
        hands::press(p.B_Pesquisa);
        for (p.Query->first(); !p.Query->eof(); p.Query->next()) oferecidas << p.Query->field(1).asString();
        EXPECT_TRUE(p.Query->locate("Código", 602));
        return int(ui::mrOk);
    });
    hands::type(j.edtContaContabil, "", Leave::Stay);
    f3(j.edtContaContabil);
    EXPECT_EQ(oferecidas, QStringList({"601", "602", "603"}));
    EXPECT_EQ(j.edtContaContabil->text(), "602");
    EXPECT_EQ(j.txtDescricaoContaContabil->caption(), "Venda de subprodutos");
}

TEST_F(ComplementarySlipTest, ACollectionSpeciesLocksTheBankToItsOwnUnlessTheTitleHasACorrespondent) {
    Janela& j = janela();
    // Species 32 collects through Itaú: the bank follows, locked, and the species' interest and fine are kept.
    hands::type(j.edtEspecieCobranca, "32");
    EXPECT_EQ(j.txtDescricaoEspecieCobranca->caption(), "BOLETO ITAU");
    EXPECT_EQ(j.edtBanco->text(), "341");
    EXPECT_EQ(j.txtDescricaoBanco->caption(), "Itaú Unibanco S.A.");
    EXPECT_FALSE(j.btnBanco->isEnabled());
    EXPECT_TRUE(j.edtBanco->isReadOnly());
    // The account typed before is dropped; the demo asks for the new bank's default account.
    EXPECT_EQ(j.edtContaCorrente->text(), "12345");
    EXPECT_EQ(j.v_sequencial_conta_corrente, 20);
    EXPECT_DOUBLE_EQ(j.mora, 0.033);
    EXPECT_DOUBLE_EQ(j.multa, 2);
    EXPECT_EQ(j.OldCodBanco, 341);
    {
        ui::ModalDriver driver;  // F3 on the locked bank opens nothing (an unexpected look-up would raise)
        EXPECT_NO_THROW(f3(j.edtBanco));
        EXPECT_TRUE(driver.runs().isEmpty());
    }
    // A deposit species frees the bank again.
    hands::type(j.edtEspecieCobranca, "39");
    EXPECT_TRUE(j.btnBanco->isEnabled());
    EXPECT_FALSE(j.edtBanco->isReadOnly());
    EXPECT_EQ(j.mora, 0);
    EXPECT_EQ(j.multa, 0);
    hands::type(j.edtEspecieCobranca, "");
    EXPECT_EQ(j.txtDescricaoEspecieCobranca->caption(), "< Todos >");

    // With a correspondent bank the collection species leaves the bank alone.
    c().execute("UPDATE KORVA_FIN.TITULO_RECEBER SET BANCO_CORRESPONDENTE = 341, SEQ_CONTA_CORRESPONDENTE = 20\n"
                " WHERE SEQUENCIAL_TITULO_RECEBER = 5001");
    Janela& k = janela();
    hands::type(k.edtEspecieCobranca, "31");
    EXPECT_EQ(k.edtBanco->text(), "341");
    EXPECT_TRUE(k.btnBanco->isEnabled());
    EXPECT_EQ(k.mora, 0);

    // The species look-up: code first, the chosen one goes through the exit.
    ui::ModalDriver driver;
    driver.on("F_PesquisaGlobal", [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal&>(f);
        hands::press(p.B_Pesquisa);
        EXPECT_TRUE(p.Query->locate("Código", 39));
        return int(ui::mrOk);
    });
    f3(k.edtEspecieCobranca);
    EXPECT_EQ(k.edtEspecieCobranca->text(), "39");
    EXPECT_EQ(k.txtDescricaoEspecieCobranca->caption(), "DEPOSITO EM CONTA");
}

TEST_F(ComplementarySlipTest, ChangingTheBankBringsItsDefaultAccountWhereTheSettingAsks) {
    c().execute("UPDATE KORVA.CONFIG_KORVA SET CONTA_CORRENTE_TITULO_RECEBER = 0");
    Janela& j = janela();
    // An unknown bank is refused and 0 clears the name.
    prompts->answer(ui::mrOk, "Banco inválido! Verifique!");
    EXPECT_FALSE(hands::type(j.edtBanco, "999"));
    EXPECT_TRUE(hands::type(j.edtBanco, "0"));
    EXPECT_EQ(j.txtDescricaoBanco->caption(), "");

    // Without the setting the account stays as it was.
    hands::type(j.edtBanco, "237");
    hands::type(j.edtBanco, "341");
    EXPECT_EQ(j.NewCodBanco, 341);
    EXPECT_EQ(j.edtContaCorrente->text(), "0102003");

    c().execute("UPDATE KORVA.CONFIG_KORVA SET CONTA_CORRENTE_TITULO_RECEBER = 1");
    // The same bank as on entering: the account stays.
    hands::type(j.edtBanco, "341");
    EXPECT_EQ(j.edtContaCorrente->text(), "0102003");
    // Another one: its default account.
    hands::type(j.edtBanco, "237");
    hands::type(j.edtBanco, "341");
    EXPECT_EQ(j.edtContaCorrente->text(), "12345");
    EXPECT_EQ(j.txtDescricaoContaCorrente->caption(), "FRIGOVALE COBRANCA ITAU");
    EXPECT_EQ(j.v_sequencial_conta_corrente, 20);
    // By local company, a default account of another company is not taken.
    c().execute("UPDATE KORVA_FIN.CONTA_CORRENTE SET CODIGO_EMPRESA = 77 WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    editor().nUtilizaEmpresaLocal = 1;
    hands::type(j.edtBanco, "237");
    EXPECT_EQ(j.edtContaCorrente->text(), "12345");
    EXPECT_EQ(j.v_sequencial_conta_corrente, 20);
}

TEST_F(ComplementarySlipTest, AnAccountNumberTwoAccountsShareIsChosenInTheLookUp) {
    for (auto [chave, numero, nome] : std::initializer_list<std::tuple<int, const char*, const char*>>{
             {9931, "0102003", "FRIGOVALE FOLHA BRADESCO"}, {9932, "0555", "FRIGOVALE RESERVA"}})
        c().execute("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, ID_AGENCIA, CODIGO_EMPRESA,\n"
                    "       NUMERO_CONTA, NOME) VALUES (:K, 237, 1, 1, :N, :D)",
                    {{"K", chave}, {"N", numero}, {"D", nome}});
    Janela& j = janela();
    // One account with the number: taken at once.
    hands::type(j.edtContaCorrente, "0555");
    EXPECT_EQ(j.v_sequencial_conta_corrente, 9932);
    EXPECT_EQ(j.txtDescricaoContaCorrente->caption(), "FRIGOVALE RESERVA");
    // 0: nothing chosen.
    hands::type(j.edtContaCorrente, "0");
    EXPECT_EQ(j.v_sequencial_conta_corrente, 0);
    EXPECT_EQ(j.txtDescricaoContaCorrente->caption(), "");

    // Two: the warning, then the look-up over the bank's accounts.
    const QString varias =
        "Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na pesquisa a seguir!";
    QStringList oferecidas;
    bool escolhe = true;
    ui::ModalDriver driver;
    driver.on("F_PesquisaGlobal", [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal&>(f);
        hands::press(p.B_Pesquisa);
        oferecidas.clear();
        for (p.Query->first(); !p.Query->eof(); p.Query->next()) oferecidas << p.Query->fieldByName("ID").asString();
        if (!escolhe) return int(ui::mrCancel);
        EXPECT_TRUE(p.Query->locate("ID", 9931));
        return int(ui::mrOk);
    });
    prompts->answer(ui::mrOk, varias);
    hands::type(j.edtContaCorrente, "0102003");
    oferecidas.sort();
    EXPECT_EQ(oferecidas, QStringList({"10", "71", "9931", "9932"}));
    EXPECT_EQ(j.v_sequencial_conta_corrente, 9931);
    EXPECT_EQ(j.edtContaCorrente->text(), "0102003");
    EXPECT_EQ(j.txtDescricaoContaCorrente->caption(), "FRIGOVALE FOLHA BRADESCO");
    // Cancelling the look-up clears the account.
    escolhe = false;
    prompts->answer(ui::mrOk, varias);
    hands::type(j.edtContaCorrente, "0102003");
    EXPECT_EQ(j.edtContaCorrente->text(), "");
    EXPECT_EQ(j.v_sequencial_conta_corrente, 0);
    // Entering the account field records the bank then present.
    hands::type(j.edtBanco, "341");
    hands::pressKey(j.edtContaCorrente, "End");
    EXPECT_EQ(j.OldCodBanco, 341);
}

TEST_F(ComplementarySlipTest, RecordingChecksTheBankAndAccountThenMakesTheTitleShown) {
    // 0102003 is Bradesco's (237) account of company 1.
    struct Caso {
        const char* banco;
        int empresaConta;  // the account's company
        int porLocal;      // nUtilizaEmpresaLocal
        const char* recusa;
    } casos[] = {
        {"999", 1, 0, "Banco inválido! Verifique!"},
        {"341", 1, 0, "Número da conta inválido ou não pertence ao Banco! Verifique!"},
        {"237", 77, 1, "Número da conta inválido ou não pertence ao Banco! Verifique!"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.banco);
        c().execute("UPDATE KORVA_FIN.CONTA_CORRENTE SET CODIGO_EMPRESA = :E WHERE SEQUENCIAL_CONTA_CORRENTE = 10",
                    {{"E", k.empresaConta}});
        Janela& j = janela();
        editor().nUtilizaEmpresaLocal = k.porLocal;
        // Typed, and "Gravar" pressed with the focus still in the field.
        hands::type(j.edtBanco, k.banco, Leave::Stay);
        prompts->answer(ui::mrOk, QString::fromUtf8(k.recusa));
        hands::press(j.B_Gravar);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_EQ(j.tituloGerado(), 0);
        EXPECT_EQ(j.B_Gravar->caption(), "&Gravar");
    }
    c().execute("UPDATE KORVA_FIN.CONTA_CORRENTE SET CODIGO_EMPRESA = 1 WHERE SEQUENCIAL_CONTA_CORRENTE = 10");

    // Itaú (341, agency 2) has an account of the same number: the Bradesco account shown is not exchanged for
    // it when only the bank changes; typed again under Itaú, the number finds Itaú's account, which is made.
    c().execute("UPDATE KORVA.CONFIG_KORVA SET CONTA_CORRENTE_TITULO_RECEBER = 0");
    c().execute("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, ID_AGENCIA, CODIGO_EMPRESA,\n"
                "       NUMERO_CONTA, NOME) VALUES (9941, 341, 2, 1, '0102003', 'FRIGOVALE ITAU ESPELHO')");
    {
        Janela& j = janela();
        hands::type(j.edtBanco, "341");
        EXPECT_EQ(j.v_sequencial_conta_corrente, 10);
        prompts->answer(ui::mrOk, QString::fromUtf8("Número da conta inválido ou não pertence ao Banco! Verifique!"));
        hands::press(j.B_Gravar);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_EQ(j.tituloGerado(), 0);
        hands::type(j.edtContaCorrente, "0102003");
        EXPECT_EQ(j.v_sequencial_conta_corrente, 9941);
        EXPECT_EQ(j.txtDescricaoContaCorrente->caption(), "FRIGOVALE ITAU ESPELHO");
        const double itau = grava(j);
        ASSERT_GT(itau, 0);
        EXPECT_EQ(valor("SELECT SEQUENCIAL_CONTA_CORRENTE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                        {{"T", itau}}).toInt(), 9941);
        prompts->answer(ui::mrYes, "Deseja realmente desfazer a Conversão do Título?");
        prompts->answer(ui::mrOk, "Conversão desfeita com sucesso!");
        hands::press(j.B_Gravar);
    }
    c().execute("DELETE FROM KORVA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 9941");

    // Accepted: the title made carries the number, due date and account shown, the updated value and no
    // charging species when that field is empty.
    Janela& j = janela();
    hands::type(j.edtTitulo, "4521-9");
    const QDate vencimento = DataHoraServidor().date().addDays(12);
    hands::type(j.edtDataVencimento, vencimento.toString("ddMMyyyy"));
    hands::type(j.edtEspecieCobranca, "");
    ASSERT_EQ(j.cxRadioGroupValor->itemIndex(), 1);
    const QString atualizado = j.txtValor->caption();
    hands::choose(j.cxRadioGroupValor, "Aberto");
    EXPECT_NE(j.txtValor->caption(), atualizado);  // overdue: the two values differ
    hands::choose(j.cxRadioGroupValor, "Atualizado");
    const double novo = grava(j);
    ASSERT_GT(novo, 0);
    EXPECT_EQ(j.B_Gravar->caption(), "&Desfazer");
    EXPECT_TRUE(j.b_imprime->isEnabled());
    const db::ResultSet r = c().select(
        "SELECT NUMERO_TITULO, DATA_VENCIMENTO, VALOR, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA\n"
        "  FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
        {{"T", novo}});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), "4521-9");
    EXPECT_EQ(finance::receivables::dataGuardada(r.rows[0][1]), vencimento);
    EXPECT_EQ(db::formatFloat("###,###,##0.00", r.rows[0][2].toDouble()), atualizado);
    EXPECT_EQ(r.rows[0][3].toInt(), 237);
    EXPECT_EQ(r.rows[0][4].toInt(), 10);
    EXPECT_TRUE(r.rows[0][5].isNull());
}

TEST_F(ComplementarySlipTest, UndoIsRefusedWhileAnyTitleMadeFromTheSlipHasASlip) {
    // A first window made a title that got its slip; a later window made another one.
    const double primeiro = grava(janela());
    ASSERT_GT(primeiro, 0);
    c().execute("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, ORIGEM) "
                "VALUES (9931, :T, 'M')",
                {{"T", primeiro}});
    Janela& j = janela();
    const double segundo = grava(j);
    ASSERT_GT(segundo, primeiro);
    const auto feitos = [this] {
        return valor("SELECT COUNT(*) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_ORIGEM = 5001 AND ORIGEM = 'B'")
            .toInt();
    };
    // The title on screen has no slip, but undoing would remove the earlier one too.
    prompts->answer(ui::mrYes, "Deseja realmente desfazer a Conversão do Título?");
    prompts->answer(ui::mrOk, "Operação não permitida o boleto já foi impresso!");
    hands::press(j.B_Gravar);
    EXPECT_EQ(feitos(), 2);
    EXPECT_EQ(j.B_Gravar->caption(), "&Desfazer");
    // No to the question: nothing happens.
    c().execute("DELETE FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE ID_TITULO_RECEBER_BOLETO = 9931");
    prompts->answer(ui::mrNo, "Deseja realmente desfazer a Conversão do Título?");
    hands::press(j.B_Gravar);
    EXPECT_EQ(feitos(), 2);
    // Without slips both go.
    prompts->answer(ui::mrYes, "Deseja realmente desfazer a Conversão do Título?");
    prompts->answer(ui::mrOk, "Conversão desfeita com sucesso!");
    hands::press(j.B_Gravar);
    EXPECT_EQ(feitos(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (:A, :B)",
                    {{"A", primeiro}, {"B", segundo}})
                  .toInt(),
              0);
    EXPECT_EQ(j.B_Gravar->caption(), "&Gravar");
    EXPECT_FALSE(j.b_detalhe->isEnabled());
    EXPECT_FALSE(j.b_imprime->isEnabled());
}

TEST_F(ComplementarySlipTest, TheDetailsShowTheTitleMadeAndItsPrintNeedsAHomologatedAccount) {
    Janela& j = janela();
    hands::choose(j.cxRadioGroupValor, "Aberto");
    const QString valor = j.txtValor->caption();
    const double novo = grava(j);
    ASSERT_GT(novo, 0);
    EXPECT_TRUE(j.b_detalhe->isEnabled());
    QHash<QString, QString> mostrado;
    ui::ModalDriver driver;
    driver.on("F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza", [&](ui::Form& f) {
        EXPECT_EQ(f.caption(), "Detalhes Título Receber");
        for (auto* t : f.findChildren<ui::DBText*>()) mostrado[t->objectName()] = t->text();
        return int(ui::mrOk);
    });
    hands::press(j.b_detalhe);
    EXPECT_EQ(mostrado.value("SEQUENCIAL_TITULO_RECEBER"), db::floatToStr(novo));
    EXPECT_EQ(mostrado.value("NUMERO_TITULO"), "4521-2");
    EXPECT_EQ(mostrado.value("RAZAO_SOCIAL_CLIENTE"), "Supermercado Pantanal Ltda");
    EXPECT_EQ(mostrado.value("DESCRICAO_EMPENHO"), "Venda de carne");
    EXPECT_EQ(mostrado.value("DESCRICAO_ESPECIE_COBRANCA"), "BOLETO BRADESCO");
    EXPECT_EQ(mostrado.value("NOME_BANCO"), "Banco Bradesco S.A.");
    EXPECT_EQ(mostrado.value("NOME_CONTA_CORRENTE"), "FRIGOVALE COBRANCA BRADESCO");
    EXPECT_EQ(mostrado.value("VALOR"), valor);
    EXPECT_EQ(mostrado.value("DATA_VENCIMENTO"), DataHoraServidor().date().toString("dd/MM/yyyy"));

    // Without a homologation row for its species and account only the warning comes; no slip window opens.
    c().execute("DELETE FROM KORVA_FIN.HOMOLOGACAO_BOLETO WHERE ID_ESPECIE_COBRANCA = 31");
    prompts->answer(ui::mrOk, "ATENÇÃO: Não está homologada a impressão de boleto para a conta 0102003, espécie de cobrança 00031");
    hands::press(j.b_imprime);
    EXPECT_EQ(driver.runs(), QStringList({"F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza"}));
}

// The fake slip service standing for the real one.
class ComplementarySlipServiceTest : public ComplementarySlipTest {
  protected:
    void SetUp() override {
        ComplementarySlipTest::SetUp();
        korva::test::configuraPlugBoleto(servico, "11222333000181", "0123456789abcdef0123456789abcdef");
    }
    void TearDown() override {
        korva::test::limpaPlugBoleto();
        ComplementarySlipTest::TearDown();
    }
    // The include requests sent since the last call, one slip each.
    std::vector<net::Json> inclusoes() {
        std::vector<net::Json> r;
        for (const auto& q : servico.http().requests())
            if (q.method == "POST" && q.path.ends_with("/boletos/lote"))
                r.push_back(net::parseJson(QByteArray::fromStdString(q.body))[0]);
        servico.http().clearRequests();
        return r;
    }
    fakes::FakePlugBoleto servico{fakes::testPki(), "11222333000181", "0123456789abcdef0123456789abcdef"};
};

TEST_F(ComplementarySlipServiceTest, OnlyCollectionSlipsGoToTheServiceAndTheirBankCodeAsStored) {
    // Banco do Brasil (code 1) remitted through the service, with a collection species of its own.
    c().execute("INSERT INTO KORVA_FIN.AGENCIA (ID_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (9931, 1, '3344', 'Centro')");
    c().execute("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, ID_AGENCIA, CODIGO_EMPRESA,\n"
                "       NUMERO_CONTA, DIGITO, NOME, TIPO_REMESSA) VALUES (9931, 1, 9931, 1, '77001', '5', 'FRIGOVALE BB', 'PM')");
    c().execute("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, MULTA, PERCENTUAL_MORA_DIARIA,\n"
                "       CODIGO_BANCO, ID_CARTEIRA, ID_CONVENIO_PLUGBOLETO) VALUES (9931, 'BOLETO BB', 'CO', 2, 0.033, 1, 1, 'conv-bb')");
    c().execute("INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA, ID_ESPECIE_COBRANCA, "
                "TIPO_COBRANCA_CONTA) VALUES (1, 9931, 9931, 'P')");
    c().execute("INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE,\n"
                "       HOMOLOGADO) VALUES (9931, 9931, 9931, 0)");
    Janela& j = janela();
    hands::type(j.edtEspecieCobranca, "9931");
    EXPECT_EQ(j.edtBanco->text(), "1");
    hands::type(j.edtContaCorrente, "77001");
    const double novo = grava(j);
    ASSERT_GT(novo, 0);
    // The new title already has a slip: printing it includes it at the service and prints what comes back.
    c().execute("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, ORIGEM) "
                "VALUES (9931, :T, 'M')",
                {{"T", novo}});
    servico.http().clearRequests();
    hands::press(j.b_imprime);
    const std::vector<net::Json> aqui = inclusoes();
    ASSERT_EQ(aqui.size(), 1u);
    EXPECT_EQ(aqui[0]["CedenteContaCodigoBanco"], "1");
    for (const char* m : {"TituloCodigoMulta", "TituloDataMulta", "TituloDocEspecie"}) EXPECT_EQ(aqui[0][m], "") << m;
    ASSERT_EQ(impressos().size(), 1);
    EXPECT_TRUE(impressos()[0].endsWith("ARDENOPlugBoleto.pdf")) << impressos()[0].toStdString();

    // The slip issue window's query sends the same title padded and with its fine members filled; the rest
    // of the slip is the same.
    db::Query emissao;
    emissao.setSql(finance::receivables::SqlParametrosPlugBoleto(true));
    LimpaClausulaIn(10);
    InsereClausulaIn(10, novo);
    emissao.paramByName("OPCAO_VALOR").setValue(0);
    emissao.paramByName("DATA_BASE").setValue(db::serverToday());
    emissao.open();
    const net::Json janelaBoleto = finance::receivables::montarJsonBoletos(emissao, {});
    ASSERT_EQ(janelaBoleto.size(), 1u);
    EXPECT_EQ(janelaBoleto[0]["CedenteContaCodigoBanco"], "001");
    for (const char* m : {"TituloCodigoMulta", "TituloDataMulta", "TituloDocEspecie"}) EXPECT_NE(janelaBoleto[0][m], "") << m;
    const std::set<std::string> diferentes = {"CedenteContaCodigoBanco", "TituloCodigoMulta", "TituloDataMulta",
                                              "TituloDocEspecie"};
    for (const auto& [membro, valor] : janelaBoleto[0].items()) {
        if (diferentes.contains(membro)) continue;
        EXPECT_EQ(aqui[0][membro], valor) << membro;
    }

    // A species that is not of collection yields no row here: nothing goes to the service, nothing is printed.
    c().execute("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET TIPO = 'DE' WHERE ID_ESPECIE_COBRANCA = 9931");
    abertos.clear();
    hands::press(j.b_imprime);
    EXPECT_TRUE(inclusoes().empty());
    EXPECT_TRUE(impressos().isEmpty());
}

}  // namespace
