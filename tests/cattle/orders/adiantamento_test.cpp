// Advances of an order: payee data by account and key type, the offer to register a new account, the
// payable of an advance through the accounts-payable port, deletion guard, and the payee accounts tab.
#include "cattle/orders/ordem_compra_adiantamento.h"
#include "cattle/orders/portas_faturamento.h"
#include "finance/payables/titulo_pagar.h"
#include "finance/payables/titulo_pagar_detalhe.h"
#include "framework/pesquisa_global2.h"
#include <QMap>

#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "tests/cattle/orders/ordens_fixture.h"

namespace ordens_test {

// One way of filling in the advance editor, with the answer that saving it must give. Rows are
// built by position, so a field added anywhere but at the end shifts every initializer in these
// tests. The char pointers must not be null: digitaAdiantamento reads the first character of
// tipoChave and chave, and an empty string leaves the matching control untouched.
struct CasoAdiantamento {
    const char* nome;
    // Runs from 1 to 4, because digitaAdiantamento uses tipoConta - 1 as an array index: 1 current
    // account, 2 savings, 3 PIX, 4 bank slip. The same number is expected back in TIPO_CONTA.
    int tipoConta;
    const char* tipoChave;
    const char* chave;
    const char* tipo;
    // True types one fixed set of bank data (748, 0001, 5555, 1). Tests that need another account
    // pass false and type their own after digitaAdiantamento returns.
    bool comBanco;
    QString recusa;  // empty: accepted
};

// Ordens already brings the gtest fixture, so only the parameter is added here. The plain TEST_F
// tests stay on Ordens and therefore run once, not once per case.
class AdiantamentoTest : public Ordens, public ::testing::WithParamInterface<CasoAdiantamento> {};

// Types a new advance into the advance editor as the clerk does: value, type, species, the account type and,
// as the case has them, the PIX key type, the key and the bank data.
void digitaAdiantamento(TF_OrdemCompraAdiantamento& e, const CasoAdiantamento& c, const QString& valor) {
    // Only the typing happens here. Saving is left to the caller, who must first queue the answers
    // to the prompts that B_Grava will raise.
    EXPECT_TRUE(hands::type(e.DBEdit1, valor));
    EXPECT_TRUE(hands::choose(e.DBComboBox1, c.tipo));
    EXPECT_TRUE(hands::choose(e.DBLookupComboBox1, "Adiantamento"));
    // The order of the captions is the stored code minus one: tipoConta 3 picks contas[2], "PIX",
    // and the saved row must then hold 3.
    static const char* const contas[] = {"Conta Corrente", "Conta Poupança", "PIX", "Boleto Bancário"};
    EXPECT_TRUE(hands::choose(e.DBRadioGroup1, contas[c.tipoConta - 1]));
    // Turns the stored key code into the caption the clerk sees, as the radio group is chosen by
    // caption: "04" becomes "Chave Aleatória".
    static const QMap<QString, QString> chaves = {{"01", "Telefone"}, {"02", "E-mail"}, {"03", "CPF/CNPJ"},
                                                  {"04", "Chave Aleatória"}, {"05", "Dados Bancários"}};
    // An empty string starts with its terminator, so the test is false and no key type is chosen.
    // A case with "05" chooses "Dados Bancários" here and skips the next step, because its chave
    // is empty.
    if (*c.tipoChave) EXPECT_TRUE(hands::choose(e.rdgTipoChavePix, chaves.value(c.tipoChave)));
    if (*c.chave) EXPECT_TRUE(hands::type(e.MemoChavePix, c.chave));
    // Bank data come after the account and key types because those choices act on them: choosing
    // an e-mail key, for one, clears the account number, so data typed earlier would be lost.
    if (c.comBanco) {
        EXPECT_TRUE(hands::type(e.DBEdit3, "748"));
        EXPECT_TRUE(hands::type(e.DBEdit4, "0001"));
        EXPECT_TRUE(hands::type(e.DBEdit5, "5555"));
        EXPECT_TRUE(hands::type(e.DBEdit9, "1"));
    }
}

// Runs once per row of the Rules table and checks each case twice: in the editor, by the prompt
// that saving raises, and in the table, by the row that is or isn't there once the order window
// has closed.
TEST_P(AdiantamentoTest, PayeeDataRequiredByAccountAndKeyType) {
    const CasoAdiantamento& c = GetParam();
    TF_OrdemCompra& j = abre();
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        // The handler has to be registered before SpeedButton18 is pressed: the editor is modal,
        // so everything in the handler runs inside that press.
        ui::ModalDriver editor;
        editor.on("F_OrdemCompraAdiantamento", [&](ui::Form& f) {
            auto& e = static_cast<TF_OrdemCompraAdiantamento&>(f);
            // The rancher is the payee of a new advance.
            EXPECT_EQ(e.DBEdit2->text(), "Maria Aparecida Souza");
            // Since the name and tax number are filled in already, a refusal in this suite comes
            // from the bank data or key that the case leaves out, not from an empty payee.
            EXPECT_EQ(e.MainTable->fieldByName("CNPJ_CPF_FAVORECIDO").asString(), "987.654.321-00");
            digitaAdiantamento(e, c, "1000");
            if (c.recusa.isEmpty()) {
                // An accepted advance still asks whether to register its account, except for a
                // slip, which names none. The answer is No, so the case ends with the advance
                // alone. Answers are queued before the press because the prompt appears during it.
                if (c.tipoConta != 4) prompts->answer(ui::mrNo, "Deseja incluir no cadastro de contas correntes?");
            } else {
                prompts->answer(ui::mrOk, c.recusa);
            }
            hands::press(e.B_Grava);
            // Zero proves that the expected prompt really came up. Without this check, a refusal
            // that never showed its message would go unnoticed.
            EXPECT_EQ(prompts->pendingAnswers(), 0);
            // A refused save leaves the new row in insert state, so it is cancelled before the
            // editor closes. An accepted case should already be back in browse state; if it is
            // not, the expectation inside reports it.
            if (e.MainTable->state() != db::DataSetState::Browse) {
                EXPECT_FALSE(c.recusa.isEmpty()) << "the advance was not stored";
                e.MainTable->cancel();
            }
            // Uses the result that saving gave the editor, if any. After a refusal there is none
            // (zero), and the editor is closed as cancelled.
            return e.modalResult() ? e.modalResult() : int(ui::mrCancel);
        });
        hands::pickTab(d.TabSheet5);
        hands::press(d.SpeedButton18);
        // Exactly one opening is expected. If the button opened nothing, the expectations in the
        // handler would never run and the case could pass for the wrong reason.
        EXPECT_EQ(editor.runs(), QStringList{"F_OrdemCompraAdiantamento"});
    });
    const db::ResultSet r = db_->host().select(
        "SELECT TIPO, TIPO_CONTA, VALOR, SEQUENCIAL_ESPECIE_TITULO FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 7");
    if (c.recusa.isEmpty()) {
        // Stops here when the row is missing, because the lines below index rows[0].
        ASSERT_EQ(r.rows.size(), 1);
        EXPECT_EQ(r.rows[0].value(0).toString(), c.tipo);
        EXPECT_EQ(r.rows[0].value(1).toInt(), c.tipoConta);
        EXPECT_DOUBLE_EQ(r.rows[0].value(2).toDouble(), 1000);
        // 2 is the key behind the species "Adiantamento" that digitaAdiantamento chooses by
        // caption.
        EXPECT_EQ(r.rows[0].value(3).toInt(), 2);
    } else {
        EXPECT_TRUE(r.rows.isEmpty());
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Most rules come as a complete case and one that lacks something. An e-mail key needs the key but
// no bank data, key type "05" needs bank data but no key, and a slip needs neither. The last case
// repeats PixSemChave with the type ICMS COMPRA and gets a different refusal. The name function
// makes nome part of the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, AdiantamentoTest,
    ::testing::Values(CasoAdiantamento{"ContaCorrenteCompleta", 1, "", "", "COMPRA", true, {}},
                      CasoAdiantamento{"ContaCorrenteSemBanco", 1, "", "", "COMPRA", false,
                                       "ATENÇÃO: Banco Inexistente ou não informado! "},
                      CasoAdiantamento{"PixPorEmail", 3, "02", "joao@fazenda.com.br", "COMPRA", false, {}},
                      CasoAdiantamento{"PixSemChave", 3, "02", "", "COMPRA", false,
                                       "ATENÇÃO: Chave Pix do Favorecido não informada! "},
                      CasoAdiantamento{"PixDadosBancariosExigeBanco", 3, "05", "", "COMPRA", false,
                                       "ATENÇÃO: Banco Inexistente ou não informado! "},
                      CasoAdiantamento{"PixDadosBancariosCompleto", 3, "05", "", "COMPRA", true, {}},
                      CasoAdiantamento{"BoletoSemDados", 4, "", "", "ICMS COMPRA", false, {}},
                      CasoAdiantamento{
                          "IcmsCompraPixSemChave", 3, "02", "", "ICMS COMPRA", false,
                          "Para ICMS de COMPRA, é necessário que os dados do Favorecido estejam preenchidos "
                          "corretamente! "}),
    [](const ::testing::TestParamInfo<CasoAdiantamento>& i) { return std::string(i.param.nome); });

// Follows one advance through its whole life: saved with a new account that gets registered, given
// a payable by the title button, then kept when the clerk tries to delete it after the payable is
// settled.
TEST_F(Ordens, ANewPayeeAccountIsOfferedAndTheAdvanceGetsItsPayable) {
    // The rancher is a registered supplier, as a payable needs.
    exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, SITUACAO) VALUES (2002, 102,\n"
         " 'Maria Aparecida Souza', 'A')");
    // Copies what the payable form shows as it opens, before saving. The form is gone when the
    // values are compared, and the length of the list also tells how often it was opened.
    struct Visto {
        double valor = 0;
        QString numero, origem, especie;
        bool origemTravada = false;
    };
    std::vector<Visto> titulos;
    // Set by the payable handler while its form is open and read afterwards by the grid checks,
    // the deletion prompt and the final queries, so none of these can come before the first press
    // of SpeedButton7.
    double chave = 0;
    ui::ModalDriver detalhe;
    // One driver answers both forms by name. The order of registration does not matter: the
    // advance editor opens first, although its handler comes second.
    detalhe.on("F_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        db::Query& q = *t.MainTable;
        titulos.push_back({q.fieldByName("VALOR").asFloat(), q.fieldByName("NUMERO_TITULO").asString(),
                           q.fieldByName("ORIGEM").asString(), q.fieldByName("CODIGO_ESPECIE").asString(),
                           !t.RG_Origem->isEnabled()});
        chave = q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
        // The title is saved before the supplier advance is inserted, because that row refers to
        // the title's key.
        hands::press(t.B_Grava);
        // The payables register the title as a supplier advance (a row of the payables' own, which the demo
        // plant has none of).
        exec("INSERT INTO KORVA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR) VALUES (77, :T)",
             {{"T", chave}});
        return int(ui::mrOk);
    });
    detalhe.on("F_OrdemCompraAdiantamento", [&](ui::Form& f) {
        auto& e = static_cast<TF_OrdemCompraAdiantamento&>(f);
        // comBanco is false so that the account typed below is the only one entered. Account 99 is
        // not registered for this rancher, which is what brings up the offer to register it.
        digitaAdiantamento(e, CasoAdiantamento{"Frete", 1, "", "", "FRETE", false, {}}, "2500");
        EXPECT_TRUE(hands::type(e.DBEdit3, "756"));
        EXPECT_TRUE(hands::type(e.DBEdit4, "3001"));
        EXPECT_TRUE(hands::type(e.DBEdit5, "99"));
        EXPECT_TRUE(hands::type(e.DBEdit9, "7"));
        prompts->answer(ui::mrYes, "Deseja incluir no cadastro de contas correntes?");
        hands::press(e.B_Grava);
        return e.modalResult() ? e.modalResult() : int(ui::mrCancel);
    });
    TF_OrdemCompra& j = abre();
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        hands::pickTab(d.TabSheet5);
        hands::press(d.SpeedButton18);
        // A failed ASSERT inside the lambda leaves only the lambda; the checks after noEditor
        // still run.
        ASSERT_EQ(d.Q_Adiantamento->recordCount(), 1);
        // The hint tells which of its two jobs the button will do for the current advance: create
        // a payable while there is none, open the existing one afterwards.
        EXPECT_EQ(d.SpeedButton7->hint(), "Gera Título");
        hands::press(d.SpeedButton7);
        EXPECT_EQ(d.SpeedButton7->hint(), "Modifica Título");
        // Row 77 is inserted only after the form's save button was pressed, so the title cannot
        // have received it from that save: the link has to be written once the payable has been
        // registered.
        EXPECT_EQ(scalar("SELECT ID_ADIANTAMENTO_FORNECEDOR FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                         {{"T", chave}})
                      .toInt(),
                  77);
        // A settled payable keeps its advance: the payables settled it meanwhile.
        db::defaultDatabase()->connection().execute("UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                                                    {{"T", chave}});
        prompts->answer(ui::mrYes, "Deseja excluir registro?");
        // The key is a double and goes through qint64 because QString::number keeps six
        // significant digits of a double: 1234567 would read "1.23457e+06" and not match the
        // message.
        prompts->answer(ui::mrOk, "Titulo a Pagar Chave: " + QString::number(qint64(chave)));
        hands::press(d.SpeedButton20);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        // The clerk confirmed the deletion, yet the row is still in the grid; the count after the
        // window closes checks the same in the table.
        EXPECT_EQ(d.Q_Adiantamento->recordCount(), 1);
    });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 7").toInt(), 1);
    ASSERT_EQ(titulos.size(), 1u);
    EXPECT_EQ(titulos[0].valor, 2500);
    // The payable takes the order's number, 7, as its title number.
    EXPECT_EQ(titulos[0].numero, "7");
    EXPECT_EQ(titulos[0].origem, "A");
    EXPECT_EQ(titulos[0].especie, "AD");
    EXPECT_TRUE(titulos[0].origemTravada);
    // The company approves orders: the payable is not marked as an approved purchase.
    EXPECT_EQ(scalar("SELECT COMPRA_GADO_APROVADA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", chave}})
                  .toInt(),
              0);
    // The Yes given in the editor must have registered account 99 once for the rancher, entity
    // 102.
    EXPECT_EQ(
        scalar(
            "SELECT COUNT(*) FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = 102 AND CONTA = '99'")
            .toInt(),
        1);
    // The other half of the link: the advance holds the payable's key, as the payable holds the
    // supplier advance's.
    EXPECT_EQ(scalar("SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE "
                     "ID_ORDEM_COMPRA_GADO = 7")
                  .toDouble(),
              chave);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Account 3 of rancher 105 (bank 748, agency 0001, account 11111) is inactive: an advance paid into it is
// refused on saving, also by a PIX that names the bank data; a slip checks no account, a PIX key is checked
// by its key, and an active account is taken.
TEST_F(Ordens, AnAdvanceIntoAnInactiveRegisteredAccountIsRefused) {
    // inativa is also the expected outcome: true means refused. A null banco skips all the bank
    // typing, so agencia and conta are not read in that row. The last row types digit 1 for
    // account 77001 and expects no offer to register it, so the account must be recognised without
    // its digits matching.
    const struct {
        CasoAdiantamento caso;
        const char *banco, *agencia, *conta;
        bool inativa;
    } casos[] = {
        {{"ContaInativa", 1, "", "", "FRETE", false, {}}, "748", "0001", "11111", true},
        {{"BoletoNaContaInativa", 4, "", "", "FRETE", false, {}}, "748", "0001", "11111", false},
        {{"PixPorDadosDaContaInativa", 3, "05", "", "FRETE", false, {}}, "748", "0001", "11111", true},
        {{"PixPorEmail", 3, "02", "chave@fazenda.com.br", "FRETE", false, {}}, nullptr, nullptr, nullptr, false},
        {{"ContaAtiva", 1, "", "", "COMPRA", false, {}}, "756", "3001", "77001", false},
    };
    TF_OrdemCompra& j = abre();
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso.nome);
        // Counted again for each case, since the accepted ones stay in order 5. Starting from n,
        // the five cases end at n, n+1, n+1, n+2 and n+3.
        const int antes = scalar("SELECT COUNT(*) FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 5").toInt();
        noEditor(j, 5, [&](TF_OrdemCompraDetalhe& d) {
            // Lives only for this case, so runs() below counts the openings of one case and not
            // those of the cases before it.
            ui::ModalDriver editor;
            editor.on("F_OrdemCompraAdiantamento", [&](ui::Form& f) {
                auto& e = static_cast<TF_OrdemCompraAdiantamento&>(f);
                digitaAdiantamento(e, k.caso, "300");
                if (k.banco) {
                    EXPECT_TRUE(hands::type(e.DBEdit3, k.banco));
                    EXPECT_TRUE(hands::type(e.DBEdit4, k.agencia));
                    EXPECT_TRUE(hands::type(e.DBEdit5, k.conta));
                    EXPECT_TRUE(hands::type(e.DBEdit9, "1"));
                }
                // Three outcomes: an inactive account is refused, an e-mail key is offered for
                // registration and declined, and the slip and the active account raise no prompt.
                // Comparing tipoChave with a QString compares the text; two char pointers would
                // compare addresses.
                if (k.inativa)
                    prompts->answer(ui::mrOk, "Conta Corrente do Favorecido esta Inativa");
                else if (k.caso.tipoChave == QString("02"))
                    prompts->answer(ui::mrNo, "Deseja incluir no cadastro de contas correntes?");
                hands::press(e.B_Grava);
                EXPECT_EQ(prompts->pendingAnswers(), 0);
                // Checks both directions: a refusal keeps the new row open with what the clerk
                // typed, and an accepted save must have left insert state.
                EXPECT_EQ(e.MainTable->state() == db::DataSetState::Insert, k.inativa);
                if (e.MainTable->state() != db::DataSetState::Browse) e.MainTable->cancel();
                return e.modalResult() ? e.modalResult() : int(ui::mrCancel);
            });
            hands::pickTab(d.TabSheet5);
            hands::press(d.SpeedButton18);
            EXPECT_EQ(editor.runs(), QStringList{"F_OrdemCompraAdiantamento"});
        });
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 5").toInt(),
                  antes + (k.inativa ? 0 : 1));
    }
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Visits the payee account dialog twice for order 5. The first visit names a registered account
// with other digits and links it; the second names an unknown account and must leave no trace of
// it.
TEST_F(Ordens, ARegisteredAccountIsLinkedWhateverItsDigitsAndAnUnregisteredOneIsRefused) {
    TF_OrdemCompra& j = abre();
    // The noEditor call below names no order and opens the current row, so the cursor has to be on
    // order 5 first.
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 5));
    noEditor(j, [&](TF_OrdemCompraDetalhe& d) {
        // Account 2 is registered with other digits: linking it by bank, agency and account reuses it.
        ui::ModalDriver dialogo;
        dialogo.on("F_OrdemCompraContaFavorecido", [&](ui::Form& f) {
            auto& c = static_cast<TF_OrdemCompraContaFavorecido&>(f);
            hands::type(c.DBEdit3, "756");
            hands::type(c.DBEdit4, "3001");
            hands::type(c.DBEdit8, "0");
            hands::type(c.DBEdit5, "77001");
            // With the agency digit 0 above, this gives account 77001 the digit 4, while the
            // registered one ends in 3. Bank, agency and account number alone must find it.
            hands::type(c.DBEdit9, "4");
            hands::press(c.B_Grava);
            return c.modalResult();
        });
        hands::pickTab(d.tabContaBancaria);
        hands::press(d.btn_NovoContaBancaria);
        EXPECT_EQ(dialogo.runs(), QStringList{"F_OrdemCompraContaFavorecido"});
        // An account the rancher has not registered is refused: the order registers none.
        ui::ModalDriver outra;
        // Registered while dialogo is still in scope, for the same form. The runs() check further
        // down confirms that this newer handler answered the second opening.
        outra.on("F_OrdemCompraContaFavorecido", [&](ui::Form& f) {
            auto& c = static_cast<TF_OrdemCompraContaFavorecido&>(f);
            hands::type(c.DBEdit3, "756");
            // The bank shows its name; the holder's number follows the person type.
            EXPECT_EQ(c.DBText2->text(), scalar("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 756").toString());
            EXPECT_TRUE(c.SpeedButton12->isVisible());
            // Both person types are tried to see the label change. Pessoa Jurídica has to come
            // last, because the number typed below has the 14 digits of a CNPJ, not the 11 of a
            // CPF.
            hands::choose(c.rdgTipoFavorecido, "Pessoa Física");
            EXPECT_EQ(c.lblCnpjCpf->text(), "CPF");
            hands::choose(c.rdgTipoFavorecido, "Pessoa Jurídica");
            EXPECT_EQ(c.lblCnpjCpf->text(), "CNPJ");
            c.grab().save("/tmp/conta_favorecido.png");
            hands::type(c.DBEdit4, "3001");
            hands::type(c.DBEdit5, "88002");
            hands::type(c.edtCnpjCpf, "11222333000181");
            prompts->answer(ui::mrOk, "Conta Corrente não cadastrada para o Pecuarista");
            // The refusal keeps the dialog open, so the clerk leaves it with B_Sair and nothing is
            // linked.
            hands::press(c.B_Grava);
            hands::press(c.B_Sair);
            return int(ui::mrCancel);
        });
        hands::pickTab(d.tabContaBancaria);
        hands::press(d.btn_NovoContaBancaria);
        EXPECT_EQ(outra.runs(), QStringList{"F_OrdemCompraContaFavorecido"});
        // The accounts page posted the order row: the window asks on leaving, and the clerk keeps nothing.
        prompts->answer(ui::mrNo, "Dados alterados");
    });
    // The order held account 2 already: both of its links name it.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_CONTA_BANCARIA WHERE ID_ORDEM_COMPRA_GADO = 5 AND "
                     "ID_CONTA_CORRENTE_ENTIDADE = 2").toInt(),
              2);
    // Still the rancher's two accounts, the active 2 and the inactive 3: linking account 2 made no
    // copy with the new digits, and the refused one was not added.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = 105").toInt(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE WHERE CONTA = '88002' OR "
                     "CNPJ_CPF_FAVORECIDO = '11222333000181'").toInt(),
              0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The dialog's account chooser offers the rancher's active registered accounts only (neither the inactive
// one nor the supplier registration's unregistered numbers), fills the link with the chosen one, and the
// link names that very account even where another registered account holds the same numbers.
TEST_F(Ordens, ThePayeeDialogChoosesOneOfTheRanchersRegisteredAccounts) {
    // Account 4 repeats bank 756, agency 3001 and number 77001 of account 2 and differs in digit,
    // holder and account type. A link found by numbers alone could land on either, so only the
    // chosen id can tell them apart.
    exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, CODIGO_BANCO, AGENCIA, "
         "DIGITO_AGENCIA, CONTA, DIGITO_CONTA, NOME, ATIVA, TIPO, TIPO_CONTA, CNPJ_CPF_FAVORECIDO, TIPO_PESSOA_FAVORECIDO) "
         "VALUES (4, 105, 756, '3001', '0', '77001', '8', 'Boa Vista Conta Dois', 1, 'COMPRA', 2, '123.456.789-09', 'F')");
    exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, SITUACAO, CODIGO_BANCO, "
         "CODIGO_AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE, TIPO_CONTA, FORMA_LANCAMENTO) "
         "VALUES (2005, 105, 'Agropecuária Boa Vista Ltda', '11.222.333/0001-81', 'A', 756, '3001', '0', '55555', '1', 1, 'D')");
    TF_OrdemCompra& j = abre();
    noEditor(j, 5, [&](TF_OrdemCompraDetalhe& d) {
        QList<int> oferecidas;
        ui::ModalDriver dialogo;
        dialogo.on("F_PesquisaGlobal5", [&](ui::Form& f) {
            auto& p = static_cast<TPesquisaBase&>(f);
            db::Query& q = *p.Query;
            // Reads the whole list before choosing, so that the test sees what is offered and not
            // just the row it picks. The double click then finds its own row by the holder's name.
            for (q.first(); !q.eof(); q.next()) oferecidas << q.fieldByName("ID Conta Corrente").asInteger();
            hands::doubleClickRow(p.DBGrid1, hands::rowShowing(p.DBGrid1, "Boa Vista Conta Dois"));
            return p.modalResult();
        });
        dialogo.on("F_OrdemCompraContaFavorecido", [&](ui::Form& f) {
            auto& c = static_cast<TF_OrdemCompraContaFavorecido&>(f);
            // Opens the account search on top of this dialog; its handler runs within this press,
            // so the chosen account is already in place on the next line.
            hands::press(c, "SpeedButton3");
            // The link row belongs to the order window's dataset. Checking it as well as the
            // dialog's controls shows that the choice reached the row that will be stored.
            db::Query& l = *d.Q_AcertoContasBancarias;
            EXPECT_EQ(l.fieldByName("ID_CONTA_CORRENTE_ENTIDADE").asInteger(), 4);
            EXPECT_EQ(c.DBEdit2->text(), "Boa Vista Conta Dois");
            EXPECT_EQ(c.DBEdit3->text(), "756");
            EXPECT_EQ(c.DBText2->text(), scalar("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 756").toString());
            EXPECT_EQ(c.DBEdit9->text(), "8");
            EXPECT_EQ(l.fieldByName("TIPO_CONTA").asInteger(), 2);
            // The rancher is a company, but the chosen account's holder is a natural person, and
            // the label and mask must follow the holder.
            EXPECT_EQ(c.lblCnpjCpf->text(), "CPF");
            EXPECT_EQ(l.fieldByName("CNPJ_CPF_FAVORECIDO").editMask(), "999.999.999-99;0;_");
            hands::press(c.B_Grava);
            return c.modalResult();
        });
        hands::pickTab(d.tabContaBancaria);
        hands::press(d.btn_NovoContaBancaria);
        // The dialog is listed first because the search opens from inside it.
        EXPECT_EQ(dialogo.runs(), (QStringList{"F_OrdemCompraContaFavorecido", "F_PesquisaGlobal5"}));
        // Sorted because the test is about which accounts are offered, not the order in which the
        // search lists them.
        std::sort(oferecidas.begin(), oferecidas.end());
        // Account 3 is missing because it is inactive, and the supplier registration's number
        // 55555 because it is not a registered account.
        EXPECT_EQ(oferecidas, (QList<int>{2, 4}));
        prompts->answer(ui::mrNo, "Dados alterados");
    });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_CONTA_BANCARIA WHERE ID_ORDEM_COMPRA_GADO = 5 AND "
                     "ID_CONTA_CORRENTE_ENTIDADE = 4").toInt(),
              1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test

namespace ordens_test {

TEST_F(Ordens, TheAdvanceEditorKeepsPayeeDataThatFitsTheAccountTypeAndUpdatesTheSupplier) {
    TF_OrdemCompra& j = abre();
    ASSERT_TRUE(
        j.MainTable->locate("Número Ordem Compra", 4));  // Helena: supplier registration none, accounts none
    exec(
        "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, SITUACAO) VALUES "
        "(2004, 104, 'Helena', 'A')");
    // The account is of type FRETE and inactive. Leaving "Tipo" still fills it in; only saving
    // refuses it, so the test can see the two steps apart.
    exec(
        "INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
        "CODIGO_BANCO, AGENCIA, CONTA, NOME, "
        "ATIVA, TIPO) VALUES (9, 104, 756, '1', '2', 'Helena Prado', 0, 'FRETE')");
    noEditor(j, [&](TF_OrdemCompraDetalhe& d) {
        ui::ModalDriver editor;
        // The handler returns mrNone, not a result of its own, and the counter keeps the typing to
        // its first call.
        int rodada = 0;
        editor.on("F_OrdemCompraAdiantamento", [&](ui::Form& f) {
            auto& e = static_cast<TF_OrdemCompraAdiantamento&>(f);
            db::Query& a = *e.MainTable;
            if (++rodada == 1) {
                // The advance editor's exits move the focus on themselves: its fields are written and their exits run.
                // "Tipo" offers the seven kinds of advance.
                EXPECT_EQ(e.DBComboBox1->items(), (QStringList{"COMPRA", "ICMS COMPRA", "FRETE", "ICMS FRETE", "TAXA", "GTA",
                                                               "OUTROS"}));
                // All payee data empty; the clerk goes from the name straight to "Tipo".
                EXPECT_TRUE(hands::type(e.DBEdit2, "", hands::Leave::Stay));
                // Choosing the type and leaving it takes the rancher's registered account of that type.
                hands::choose(e.DBComboBox1, "FRETE");
                // The account is looked up when the focus leaves "Tipo", so choosing a value is
                // not enough: the Tab sets it off.
                hands::pressKey(e.DBComboBox1, "Tab");
                EXPECT_EQ(a.fieldByName("Tipo").asString(), "FRETE");
                EXPECT_EQ(a.fieldByName("Favorecido").asString(), "Helena Prado");
                EXPECT_EQ(a.fieldByName("Conta Corrente").asString(), "2");
                EXPECT_TRUE(hands::type(e.DBEdit9, "0"));
                EXPECT_TRUE(hands::type(e.DBEdit1, "100"));
                prompts->answer(ui::mrOk, "Conta Corrente do Favorecido esta Inativa");
                hands::press(e.B_Grava);  // the account is inactive: nothing saved
                EXPECT_EQ(a.state(), db::DataSetState::Insert);
                // A PIX by telephone: bank data go, digits only, "+55" first.
                EXPECT_TRUE(hands::choose(e.DBRadioGroup1, "PIX"));
                EXPECT_TRUE(hands::choose(e.rdgTipoChavePix, "Telefone"));
                // The bank field is disabled at once, but its values stay in the row until the
                // e-mail key is chosen below.
                EXPECT_FALSE(e.DBEdit3->isEnabled());
                EXPECT_FALSE(
                    a.fieldByName("Conta Corrente").isNull());  // the telephone key keeps the bank data
                // A letter is not taken; the first digit comes after "+55".
                EXPECT_TRUE(hands::type(e.MemoChavePix, "x6", hands::Leave::Stay));
                // Of "x6" the letter is dropped and the 6 kept, and "+55" goes in front, giving
                // "+556". Leave::Stay keeps the focus in the field, so its exit does not run on
                // this partial number.
                EXPECT_EQ(e.MemoChavePix->text(), "+556");
                EXPECT_TRUE(hands::choose(e.rdgTipoChavePix, "E-mail"));  // an e-mail key clears the bank data
                EXPECT_TRUE(a.fieldByName("Conta Corrente").isNull());
                // An e-mail key without "@" keeps the focus in the key.
                prompts->answer(ui::mrOk, "Padrão tipo chave E-mail está incorreto!");
                // False means that the focus could not leave the field. The next line types the
                // corrected address into the same control.
                EXPECT_FALSE(hands::type(e.MemoChavePix, "helena.fazenda"));
                EXPECT_TRUE(hands::type(e.MemoChavePix, "helena@fazenda.com.br"));
                EXPECT_EQ(a.fieldByName("CHAVE_PIX").asString(), "helena@fazenda.com.br");
                hands::tick(e.ChkBxIncluirContaCorrenteEntidade);
                // No declines only the account register. The supplier registration checked at the
                // end still takes the PIX form and key of this advance.
                prompts->answer(ui::mrNo, "Deseja incluir no cadastro de contas correntes?");
                hands::press(e.B_Grava);
            }
            return int(ui::mrNone);
        });
        hands::pickTab(d.TabSheet5);
        hands::press(d.SpeedButton18);
        // Cancels the order row only. The advance was stored by its own editor and must still be
        // in the table afterwards.
        d.MainTable->cancel();
    });
    EXPECT_EQ(scalar("SELECT CHAVE_PIX FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = "
                     "4 AND TIPO = 'FRETE'")
                  .toString(),
              "helena@fazenda.com.br");
    // The insert at the top set no payment form, so "P" can only come from saving the advance.
    EXPECT_EQ(scalar("SELECT FORMA_LANCAMENTO FROM KORVA_MAT.FORNECEDOR WHERE ID_ENTIDADE = 104").toString(),
              "P");
    EXPECT_EQ(scalar("SELECT CHAVE_PIX FROM KORVA_MAT.FORNECEDOR WHERE ID_ENTIDADE = 104").toString(),
              "helena@fazenda.com.br");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test

#include "framework/preview.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace ordens_test {

// Presses the same button three times: the payable is left unsaved, then saved, then opened again.
// Only the second press may add a title.
TEST_F(Ordens, TheTitleButtonCreatesTheAdvancesPayableAndLaterOpensItForAlteration) {
    // Order 4's advance 1 (15 000, species 2) has no payable yet; its rancher is a registered supplier.
    exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, SITUACAO) VALUES (2004, 104,\n"
         " 'Helena Rodrigues Prado', 'A')");
    TF_OrdemCompra& j = abre();
    int abertos = 0;
    // Captured by reference and switched between presses, it tells the handler whether the clerk
    // saves the payable or walks away.
    bool grava = false;
    ui::ModalDriver driver;
    driver.on("F_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        ++abertos;
        if (grava)
            hands::press(t.B_Grava);
        else if (t.MainTable->state() != db::DataSetState::Browse)
            t.MainTable->cancel();  // the user leaves without saving
        return int(grava ? ui::mrOk : ui::mrCancel);
    });
    // Queries the table at each call, because the key changes between presses; a value read once
    // would go stale.
    auto titulo = [&] {
        return scalar("SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ADIANTAMENTO_COMPRA_GADO = 1");
    };
    // The payables are counted first, so the check at the end does not depend on how many the
    // database starts with.
    const int antes = scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR").toInt();
    noEditor(j, 4, [&](TF_OrdemCompraDetalhe& d) {
        hands::pickTab(d.TabSheet5);
        ASSERT_TRUE(d.Q_Adiantamento->locate("ID_ADIANTAMENTO_COMPRA_GADO", 1));
        // Left without saving: nothing is written.
        hands::press(d.SpeedButton7);
        EXPECT_TRUE(titulo().isNull());
        grava = true;
        // Storing the key posts the advance, whose unregistered account is offered again.
        prompts->answer(ui::mrNo, "Deseja incluir no cadastro de contas correntes?");
        hands::press(d.SpeedButton7);
        ASSERT_FALSE(titulo().isNull());
        EXPECT_EQ(d.SpeedButton7->hint(), "Modifica Título");
        // With its payable the button opens it again.
        ASSERT_TRUE(d.Q_Adiantamento->locate("ID_ADIANTAMENTO_COMPRA_GADO", 1));
        grava = false;
        hands::press(d.SpeedButton7);
    });
    // Three openings but only one more title, as the next check shows: neither the abandoned visit
    // nor the reopening created another.
    EXPECT_EQ(abertos, 3);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR").toInt(), antes + 1);
    const db::ResultSet rs = db::defaultDatabase()->connection().select(
        "SELECT ORIGEM, VALOR, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO_BANCO, CODIGO_EMPRESA "
        "FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
        {{"T", titulo()}});
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows[0].value(0).toString(), "A");
    EXPECT_DOUBLE_EQ(rs.rows[0].value(1).toDouble(), 15000);
    // The title number is the number of the order, 4, not the advance's own key, which is 1.
    EXPECT_EQ(rs.rows[0].value(2).toString(), "4");
    EXPECT_EQ(rs.rows[0].value(3).toInt(), 2);
    EXPECT_EQ(rs.rows[0].value(4).toString(), ".");
    EXPECT_EQ(rs.rows[0].value(5).toInt(), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, TheReceiptButtonPrintsTheCurrentAdvancesReceipt) {
    // reciboAdiantamento is a replaceable global function. The original is put back after the
    // windows close, because the substitute refers to the local list impressos and must not
    // outlive this test.
    const auto anterior = faturamento::reciboAdiantamento;
    QList<double> impressos;
    faturamento::reciboAdiantamento = [&](QWidget*, double id) { impressos << id; };
    TF_OrdemCompra& j = abre();
    // Order 4 has advance 1; order 7 has none and offers no receipt.
    noEditor(j, 4, [&](TF_OrdemCompraDetalhe& d) {
        hands::pickTab(d.TabSheet5);
        ASSERT_TRUE(d.SpeedButton8->isEnabled());
        hands::press(d.SpeedButton8);
    });
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        hands::pickTab(d.TabSheet5);
        EXPECT_FALSE(d.SpeedButton8->isEnabled());
    });
    faturamento::reciboAdiantamento = anterior;
    // One press, one receipt, and the function receives the advance's key, 1, not the number of
    // the order.
    EXPECT_EQ(impressos, (QList<double>{1}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, TheAdvancesGridOpensItsAdvancesAndTheTitleButtonFollowsTheCurrentOne) {
    // Order 4 also has an earlier advance whose payable was already generated.
    exec("INSERT INTO KORVA_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, ID_ORDEM_COMPRA_GADO,\n"
         " DATA_PAGAMENTO, VALOR, TIPO, DEDUZ_ACERTO_FINAL, SEQUENCIAL_TITULO_PAGAR) VALUES (90, 4, :D, 10, 'FRETE', 1, 555)",
         {{"D", QDate(2000, 1, 3)}});
    // Notes each opening of the editor as "novo" for a new row or as the advance's key, so one
    // list checks both which advance was opened and why.
    QStringList abertos;
    ui::ModalDriver driver;
    driver.on("F_OrdemCompraAdiantamento", [&](ui::Form& f) {
        auto& a = static_cast<TF_OrdemCompraAdiantamento&>(f);
        db::Query& q = *a.MainTable;
        abertos << (q.state() == db::DataSetState::Insert ? QString("novo")
                                                            : q.fieldByName("ID_ADIANTAMENTO_COMPRA_GADO").asString());
        // Drops the edit or the new row, so the order keeps its two advances whichever way the
        // editor was opened.
        if (q.state() != db::DataSetState::Browse) q.cancel();
        return int(ui::mrCancel);
    });
    TF_OrdemCompra& j = abre();
    noEditor(j, 4, [&](TF_OrdemCompraDetalhe& d) {
        hands::pickTab(d.TabSheet5);
        // Row 0 is advance 90, dated 2000 and holding payable 555; row 1 is advance 1, which has
        // no payable. The clicks below rely on these positions.
        ASSERT_EQ(d.Q_Adiantamento->recordCount(), 2);
        EXPECT_EQ(d.DBGrid15->column(d.DBGrid15->columnOfField("SEQUENCIAL_TITULO_PAGAR")).caption, "Chave");
        EXPECT_EQ(d.SpeedButton7->hint(), "Modifica Título");
        // Goes to the advance without a payable and back again, so the hint is checked in both
        // directions and not only as the page opens.
        ASSERT_TRUE(hands::clickRow(d.DBGrid15, 1));
        EXPECT_EQ(d.SpeedButton7->hint(), "Gera Título");
        ASSERT_TRUE(hands::clickRow(d.DBGrid15, 0));
        EXPECT_EQ(d.SpeedButton7->hint(), "Modifica Título");
        // A double click alters the advance; Ins in the grid adds one rather than a new order.
        ASSERT_TRUE(hands::doubleClickRow(d.DBGrid15, 1));
        ASSERT_TRUE(hands::pressKey(d.DBGrid15, "Ins"));
        EXPECT_EQ(d.MainTable->fieldByName("Número Ordem Compra").asInteger(), 4);
    });
    // The double click on row 1 opened advance 1, and Ins opened a new one; nothing else opened
    // the editor.
    EXPECT_EQ(abertos, (QStringList{"1", "novo"}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, TheAdvanceSlipPrintsTheAdvanceAndItsPayee) {
    TF_OrdemCompra& j = abre();
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 4));
    QStringList textos;
    noEditor(j, [&](TF_OrdemCompraDetalhe& d) {
        ui::ModalDriver editor;
        editor.on("F_OrdemCompraAdiantamento", [&](ui::Form& f) {
            auto& e = static_cast<TF_OrdemCompraAdiantamento&>(f);
            EXPECT_TRUE(e.B_Imprimir->isEnabled());
            // The preview opens while the advance editor is still open, so its driver is set up
            // inside the editor's handler, before the print button is pressed.
            ui::ModalDriver preview;
            preview.on("F_Preview", [&](ui::Form& pf) {
                auto& p = static_cast<TF_Preview&>(pf);
                // Collects the texts of every page. With no document the list stays empty, and the
                // checks at the end fail instead of the loop reading a null pointer.
                if (const auto& doc = p.ppViewer1->document())
                    for (int i = 0; i < doc->pageCount(); ++i) textos << doc->page(i).texts();
                return int(ui::mrCancel);
            });
            hands::press(e.B_Imprimir);
            EXPECT_EQ(preview.runs(), QStringList{"F_Preview"});
            // SpeedButton19 opened the advance for alteration, and printing must leave it that
            // way, neither posted nor cancelled. The cancel below then leaves the advance as it
            // was.
            EXPECT_EQ(e.MainTable->state(), db::DataSetState::Edit);
            e.MainTable->cancel();
            return int(ui::mrCancel);
        });
        hands::pickTab(d.TabSheet5);
        hands::press(d.SpeedButton19);
    });
    EXPECT_TRUE(textos.contains("Adiantamento da Ordem de Compra: 4"));
    EXPECT_TRUE(textos.contains("Helena Rodrigues Prado"));
    // The slip joins the bank's code and name in one text, so the whole string is expected, not
    // its two parts.
    EXPECT_TRUE(textos.contains("748 - Banco Cooperativo Sicredi"));
    EXPECT_TRUE(textos.contains("Conta Corrente"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test
