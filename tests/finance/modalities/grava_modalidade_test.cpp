// Saving a modality row: the checks by paying bank, the amount against the title's net value, the
// favoured party's document, and the window's own save paths.
#include "framework/rotinas.h"
#include "platform/slip/febraban.h"
#include "tests/finance/modalities/modalidade_fixture.h"

namespace modalidade_test {

using namespace korva::test;

namespace {

// Turns a save into a yes or no: false when the post is refused, with the refusal going through
// the guard to the prompter. Tests that expect one must therefore queue the answer before calling
// this.
bool posta(db::Query& q) {
    return ui::guard(nullptr, [&] { q.post(); });
}

}  // namespace

// Both titles go through the same steps: read the proposal, try one cent too much, then save the
// exact amount.
TEST_F(ModalidadeTest, ValorDoTituloAosCentavos) {
    // A new row proposes what is left of the title and takes no cent more; a row beside others is held to
    // what they leave, the rejected row of a title not counting.
    const struct {
        // The amounts to type are texts with a decimal comma, as they go through the field's
        // editor. For title 8101, 1,500.00 less the 500.00 paid leaves 1,000.00; if the rejected
        // 300.00 counted as well, 700.00 would be proposed.
        double titulo, resta;
        const char *acima, *exato;
    } casos[] = {
        {8102, 1234.56, "1234,57", "1234,56"},
        {8101, 1000.00, "1000,01", "1000"},  // 1,500.00: 500.00 paid, 300.00 rejected
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.titulo);
        naJanela(k.titulo, [&] {
            // Read before novaLinha, on the row the window opens with.
            EXPECT_DOUBLE_EQ(row().fieldByName("VALOR").asFloat(), k.resta);
            novaLinha(341);
            type(campo("VALOR"), k.acima);
            // Queued ahead of the post, because the message comes up while the post is still
            // running.
            prompter->answer(ui::mrOk,
                             QString::fromUtf8("O valor a pagar não pode ser maior que o valor do título!"));
            EXPECT_FALSE(posta(row()));
            // The refused post leaves the row open with its contents, so correcting the amount is
            // enough for the same row to be saved.
            type(campo("VALOR"), k.exato);
            EXPECT_TRUE(posta(row()));
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// The favoured party's document as the page leaves it after the bank is typed: the check follows the
// configuration and the person's kind (set on the row, as the supplier's record brings it).
TEST_F(ModalidadeTest, DocumentoDoFavorecidoSoComAConfiguracao) {
    // A null mensagem means the save must go through. The two CPFs differ in their check digits:
    // for 123456789 the weighted sums are 210 and 255, leaving 1 and 2 by modulus 11, which gives
    // the digits 0 and 9. So 12345678909 passes and 12345678900 is refused. With the setting at
    // "0" even "123" is accepted.
    const struct {
        const char *validar, *pessoa, *documento, *nome, *mensagem;
    } casos[] = {
        {"0", "F", "123", "Fulano", nullptr},
        {"1", "F", "12345678909", "Fulano", nullptr},
        {"1", "F", "12345678900", "Fulano", "CPF do Favorecido inválido !"},
        {"1", "J", "12.345.678/0001-95", "Empresa", nullptr},
        {"1", "J", "", "Empresa", "CNPJ do Favorecido inválido !"},
        {"1", "J", "", "", nullptr},  // neither name nor document: nothing to check
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.documento);
        // Set before the window is opened, and again for each case, so no case depends on the one
        // before it.
        c().execute("UPDATE KORVA.CONFIG_KORVA SET VALIDAR_CNPJ_CPF = :V", {{"V", k.validar}});
        naJanela(8102, [&] {
            novaLinha(1);
            type(campo("VALOR"), "10");
            // These three overwrite the payee defaults that a new row brings from the supplier, so
            // they have to come after novaLinha.
            row().fieldByName("TIPO_PESSOA_FAVORECIDO").setValue(k.pessoa);
            row().fieldByName("CNPJ_CPF_FAVORECIDO").setValue(k.documento);
            row().fieldByName("RAZAO_SOCIAL_FAVORECIDO").setValue(k.nome);
            if (k.mensagem) prompter->answer(ui::mrOk, QString::fromUtf8(k.mensagem));
            // One comparison covers both outcomes: saved when no message is expected, refused when
            // one is.
            EXPECT_EQ(posta(row()), k.mensagem == nullptr);
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// A payee's CNPJ typed with its punctuation is stored as its digits, as the plant's rows hold it.
TEST_F(ModalidadeTest, OCnpjDoFavorecidoDigitadoComPontuacaoFicaEmDigitos) {
    naJanela(8102, [&] {
        novaLinha(1);
        type(campo("VALOR"), "10");
        type(campo("RAZAO_SOCIAL_FAVORECIDO"), "Empresa");
        type(campo("CNPJ_CPF_FAVORECIDO"), "12.345.678/0001-95");
        // Saves through the window's button and not through posta, so the window's own save path
        // is run on what was typed.
        press(w().B_Grava);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // The name typed above picks this row out among those of the title. If nothing was saved, MAX
    // gives null and the comparison fails, so no separate check for the row is needed.
    EXPECT_EQ(c().scalar("SELECT MAX(CNPJ_CPF_FAVORECIDO) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE "
                         "SEQUENCIAL_TITULO_PAGAR = 8102 AND RAZAO_SOCIAL_FAVORECIDO = 'Empresa'")
                  .toString(),
              "12345678000195");
}

TEST_F(ModalidadeTest, RegrasPorBanco) {
    // Banks 399 and 409 get a row first, since the cases below pay from them.
    c().execute(
        "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)"
        " SELECT 399, 'HSBC', 'r', 'CNAB 240' FROM DUAL UNION ALL SELECT 409, 'Unibanco', 'r', 'CNAB 240' "
        "FROM DUAL");
    // Each case is the paying bank, the type, the payee's bank and account, the expected refusal,
    // a look at the saved row and, last, the agency.
    const struct {
        int banco;
        const char* tipo;
        int bancoFavorecido;
        const char *conta, *mensagem;
        // May be null: the std::function is then empty, and the loop tests it before calling. The
        // refusal cases leave it so, as they have no saved row to look into.
        std::function<void(db::Query&)> depois;
        // A case that leaves this out gets "1500". The one that gives "12345678" pairs it with a
        // good account, so the agency alone is to blame for the refusal.
        const char* agencia = "1500";
    } casos[] = {
        {237, "31", 237, "56789", nullptr,
         [](db::Query& q) {
             // The post fills in both check digits. The expected values come from the same routine
             // and not from literals, so this pins which numbers are weighed and where the digits
             // go, not the arithmetic.
             EXPECT_EQ(q.fieldByName("DIGITO_AGENCIA_FORNECEDOR").asString(), DigitoModulo11Peso7("1500"));
             EXPECT_EQ(q.fieldByName("DIGITO_CONTA_FORNECEDOR").asString(), DigitoModulo11Peso7("56789"));
         }},
        {237, "31", 237, "5678-9", "Atenção! A Conta Corrente informada(5678-9) possui caracteres especiais.",
         nullptr},
        // Bradesco weighs seven digits: a longer agency or account is named, in Portuguese.
        {237, "31", 237, "12345678", "Atenção! A Conta Corrente informada(12345678) deve ter até 7 dígitos numéricos.",
         nullptr},
        {237, "31", 237, "56789", "Atenção! A Agência informada(12345678) deve ter até 7 dígitos numéricos.", nullptr,
         "12345678"},
        {399, "01", 341, "1", "só é permitida entre contas do mesmo banco", nullptr},
        {399, "31", 399, "1", "só é permitida entre contas de bancos diferentes", nullptr},
        {409, "02", 341, "1", "só é permitida entre contas do banco 409-Unibanco!.", nullptr},
        {33, "01", 33, "1", nullptr,
         [](db::Query& q) { EXPECT_TRUE(q.fieldByName("CODIGO_BARRA_BOLETO").isNull()); }},
        {33, "11", 33, "1", nullptr,
         [](db::Query& q) { EXPECT_EQ(q.fieldByName("CODIGO_BARRA_BOLETO").asString(), "8"); }},
        {756, "11", 756, "1", "É obrigatório o preenchimento da data vencimento", nullptr},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(QString("%1/%2").arg(k.banco).arg(k.tipo).toStdString());
        naJanela(8102, [&] {
            novaLinha(k.banco);
            type(campo("VALOR"), "10");
            // The row as its page leaves it for this payment type and payee account.
            row().fieldByName("MODALIDADE_PAGAMENTO").setValue(k.tipo);
            // Set against the paying bank, this decides the transfer rules: 399/01 is refused with
            // payee bank 341 because the banks differ, and 399/31 is refused with 399 because they
            // are the same.
            row().fieldByName("CODIGO_BANCO_FORNECEDOR").setValue(k.bancoFavorecido);
            row().fieldByName("CODIGO_AGENCIA_FORNECEDOR").setValue(k.agencia);
            row().fieldByName("CONTA_CORRENTE_FORNECEDOR").setValue(k.conta);
            // Every case starts with a bar code on the row, so the two Santander cases can show
            // the difference: type 01 is saved with the code cleared, type 11 keeps "8".
            row().fieldByName("CODIGO_BARRA_BOLETO").setValue("8");
            if (k.mensagem) prompter->answer(ui::mrOk, QString::fromUtf8(k.mensagem));
            EXPECT_EQ(posta(row()), k.mensagem == nullptr);
            // Runs after the post, on the row as the save left it.
            if (k.depois) k.depois(row());
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// The key is judged when the row is posted, by its type: the e-mail shape for 02, the length for
// 03, and its presence once a type is marked.
TEST_F(ModalidadeTest, ChavesPixDoBradesco) {
    // For type 03 the lengths around the rule are covered: 11 and 14 digits pass, while 12 digits
    // fit neither document.
    const struct {
        const char *tipoChave, *chave, *mensagem;
    } casos[] = {
        {"02", "financeiro.campoverde.com.br", "O padrão do Tipo Chave E-mail está incorreto"},
        {"03", "123456789012", "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!"},
        {"03", "12345678909", nullptr},
        {"03", "12345678000195", nullptr},
        {"01", "", "O tipo de chave está marcado, necessário informar a chave pix."},
        // key types compare as numbers
        {"2", "financeiro.campoverde.com.br", "O padrão do Tipo Chave E-mail está incorreto"},
        {"3", "123456789012", "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.chave);
        naJanela(8102, [&] {
            novaLinha(237);
            type(campo("VALOR"), "10");
            // A PIX row with the key as the supplier's record may bring it, unchecked until the save.
            row().fieldByName("MODALIDADE_PAGAMENTO").setValue("45");
            // Stored as the case spells it, "02" or plain "2"; both spellings must lead to the
            // same message.
            row().fieldByName("TIPO_CHAVE").setValue(k.tipoChave);
            row().fieldByName("CHAVE_PIX").setValue(k.chave);
            row().fieldByName("TIPO_CONTA").setValue("1");
            row().fieldByName("FINALIDADE_DOC").setValue("01");
            if (k.mensagem) prompter->answer(ui::mrOk, QString::fromUtf8(k.mensagem));
            EXPECT_EQ(posta(row()), k.mensagem == nullptr);
            if (!k.mensagem) {
                // The row was given "1": saving pads the account type to two digits. The refused
                // cases are left out, as their rows were not saved.
                EXPECT_EQ(row().fieldByName("TIPO_CONTA").asString(), "01");
            }
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Follows one slip from the typed line to the stored row. The bank, the type and the layout are
// chosen through the controls, in the order a user meets them, because each choice opens what the
// next one needs.
TEST_F(ModalidadeTest, LinhaDigitavelDoItauDigitadaEGravada) {
    // Code and line are built from known parts, 123456 cents and a 25-digit free field, so those
    // parts can be looked for again at the end.
    const QString codigo = slip::montaCodigoBarras("341", 1234, 123456, "1090000012345678901234567");
    const QString linha = slip::linhaDigitavel(codigo);
    naJanela(8102, [&] {
        // Typed into the bank entry and not set by novaLinha, so the step that opens the Itaú tab
        // is tested too.
        type(w().DBEdit2, "341");
        EXPECT_TRUE(ctl<ui::TabSheet>("TabItau")->tabVisible());
        auto* forma = ctl<ui::ComboBox>("dbFormaLancamentoItau");
        // The item is taken by its position in the list. The "31" expected next guards that
        // position: if the list is reordered, the test stops agreeing here and not at some later
        // step.
        choose(forma, forma->itemText(17));  // slips of other banks, "31"
        EXPECT_EQ(row().fieldByName("MODALIDADE_PAGAMENTO").asString(), "31");
        EXPECT_EQ(ctl<ui::PageControl>("pgFormaLancItau")->activePage()->objectName(), "TabDupBancariaItau");
        type(ctl<ui::DBEdit>("dbtCodBancoFornItau"), "341");
        EXPECT_EQ(row().fieldByName("ID_TIPO_CODBAR").asInteger(), 341);  // the bank's default type
        auto* layout = ctl<ui::RadioGroup>("rgTipoLayoutItau");
        choose(layout, layout->items().at(1));
        type(ctl<ui::Edit>("edtCodBarItau"), linha);  // the line is applied on leaving it
        // The 123456 cents given to montaCodigoBarras come back out of the line as 1234.56.
        EXPECT_DOUBLE_EQ(row().fieldByName("VALOR_DOCUMENTO").asFloat(), 1234.56);
        type(campo("VALOR"), "1234,56");
        press(w().B_Grava);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // The free field went into the bar code, from there into the typed line, and must be back in
    // the table with the same 25 digits. The type in the filter picks the row saved here.
    EXPECT_EQ(c().scalar("SELECT CAMPO_LIVRE FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE "
                         "SEQUENCIAL_TITULO_PAGAR = 8102 "
                         "AND MODALIDADE_PAGAMENTO = '31'")
                  .toString(),
              "1090000012345678901234567");
}

TEST_F(ModalidadeTest, LinhaComDigitoErradoFicaNaEntrada) {
    naJanela(8102, [&] {
        const QString codigo = slip::montaCodigoBarras("341", 1234, 123456, "1090000012345678901234567");
        QString linha = slip::linhaDigitavel(codigo);
        // Position 9 holds the check digit that closes the line's first block of ten. Adding one
        // modulo 10 keeps it a digit, 9 turning into 0, and makes it differ from the right one, so
        // the length stays good and only the digit check can fail.
        linha[9] = QChar('0' + (linha[9].digitValue() + 1) % 10);
        novaLinha(341);
        auto* forma = ctl<ui::ComboBox>("dbFormaLancamentoItau");
        choose(forma, forma->itemText(17));  // slips of other banks, "31"
        auto* layout = ctl<ui::RadioGroup>("rgTipoLayoutItau");
        choose(layout, layout->items().at(1));
        // The line has 47 digits. The second entry is one short; the third has 47 characters but
        // ends in a letter and gets the same message, so it is digits that are counted, not
        // characters.
        const struct {
            QString entrada, mensagem;
        } casos[] = {
            {linha, QString::fromUtf8("Dac´s da Linha Digitável não conferem!")},
            {linha.left(46),
             QString::fromUtf8("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!")},
            {linha.left(46) + "X",
             QString::fromUtf8("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!")},
        };
        for (const auto& k : casos) {
            prompter->answer(ui::mrOk, k.mensagem);
            // A false result means the entry was not left. The next case is typed over it in the
            // same window.
            EXPECT_FALSE(type(ctl<ui::Edit>("edtCodBarItau"), k.entrada));
        }
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        // After three refusals nothing of a rejected line may have reached the row.
        EXPECT_TRUE(row().fieldByName("CAMPO_LIVRE").isNull());
    });
}

}  // namespace modalidade_test

namespace modalidade_test {

TEST_F(ModalidadeTest, SafraGuardaSoCodigoOuLinhaInteiros) {
    naJanela(8102, [&] {
        // The bank has to exist before novaLinha names it as the paying bank.
        c().execute(
            "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)"
            " VALUES (422, 'Banco Safra', 'r', 'CNAB 240')");
        const QString codigo = slip::montaCodigoBarras("341", 1234, 123456, "1090000012345678901234567");
        const QString linha = slip::linhaDigitavel(codigo);
        novaLinha(422);
        auto* forma = ctl<ui::DBLookupComboBox>("cmbSafraModalidade");
        // Chosen by its displayed text and not by position, so the order of the list does not
        // matter here.
        choose(forma, QString::fromUtf8("Liquidação de Títulos outros Bancos"));
        auto* layout = ctl<ui::RadioGroup>("rgpSafraTipoLayout");
        choose(layout, layout->items().at(1));  // the typeable line
        auto* entrada = ctl<ui::Edit>("edtSafraCodBarraTT");
        // The whole line typed and Enter pressed in the entry.
        ASSERT_TRUE(type(entrada, linha, Leave::Stay));
        ASSERT_TRUE(pressKey(entrada, "Enter"));
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        EXPECT_EQ(row().fieldByName("LINHA_DIGITAVEL_BOLETO").asString(), linha);
        // Only the line was typed; the bar code is derived from it, and both must be on the row.
        EXPECT_EQ(row().fieldByName("CODIGO_BARRA_BOLETO").asString(), codigo);
        ASSERT_TRUE(type(entrada, linha.left(46), Leave::Stay));
        prompter->answer(ui::mrOk,
                         QString::fromUtf8("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!"));
        pressKey(entrada, "Enter");
        // The result of the key press is not looked at. An answer used up is the proof that the
        // message appeared.
        EXPECT_EQ(prompter->pendingAnswers(), 0);
        EXPECT_EQ(row().fieldByName("LINHA_DIGITAVEL_BOLETO").asString(),
                  linha);  // the previous line and code stay
        EXPECT_EQ(row().fieldByName("CODIGO_BARRA_BOLETO").asString(), codigo);
        // Typed without Stay, so this time the entry is also left, and true shows that the earlier
        // refusal does not hold the user there.
        EXPECT_TRUE(type(entrada, linha));  // corrected, the entry is left
    });
}

TEST_F(ModalidadeTest, CodigoGpsNaoCadastradoAvisaELimpa) {
    naJanela(8102, [&] {
        c().execute(
            "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)"
            " VALUES (399, 'HSBC', 'r', 'CNAB 240')");
        novaLinha(399);
        auto* codigo = ctl<ui::DBEdit>("DBEdit11");
        // A known code comes first, so the row holds an identifier and a description that the
        // unknown code must then clear.
        ASSERT_TRUE(type(codigo, "2100"));
        EXPECT_EQ(row().fieldByName("ID_PARAMETRO_PAGAMENTO_INSS").asInteger(), 1);
        EXPECT_EQ(row().fieldByName("DESCRICAO_PARAMETRO_PAG_INSS").asString(), "Empresas em Geral CNPJ");
        prompter->answer(ui::mrOk, QString::fromUtf8("Atenção! \nCódigo de Pagamento não localizado!"));
        type(codigo, "9999");
        EXPECT_EQ(prompter->pendingAnswers(), 0);
        EXPECT_TRUE(row().fieldByName("ID_PARAMETRO_PAGAMENTO_INSS").isNull());
        EXPECT_TRUE(row().fieldByName("DESCRICAO_PARAMETRO_PAG_INSS").isNull());
        // The code itself stays on the row as typed; what is dropped is the identifier and
        // description of 2100, which would otherwise still be attached to 9999.
        EXPECT_EQ(row().fieldByName("CODIGO_PARAMETRO_PAG_INSS").asInteger(), 9999);
    });
}

// The window is shown here without naJanela, so the test opens the row and drives the modal loop
// itself.
TEST_F(ModalidadeTest, VendaDevolvidaGravaSemOProtocoloDoEditor) {
    // On the stand-in: the payables list runs in return mode only under the goods-return wizard of the notes.
    detalhe->devolucao = 1;
    ui::ModalDriver driver;
    // Registered before showModal, which does not return until the window closes; the steps inside
    // run while it is open.
    driver.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
        EXPECT_FALSE(w().B_Novo->isEnabled());
        type(w().DBEdit2, "341");
        type(campo("VALOR"), "100");
        press(w().B_Grava);
        return int(ui::mrNone);
    });
    // The row must already be in insert state when the window comes up, since B_Novo is disabled
    // in this mode and cannot start one.
    row().insert();
    w().showModal();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // Posted and applied on the detail's rows; the detail saves them with the title.
    EXPECT_EQ(row().state(), db::DataSetState::Browse);
    // Filters by the title alone, so it relies on the row saved here being the one modality that
    // title 8102 has.
    EXPECT_DOUBLE_EQ(
        c().scalar("SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 8102")
            .toDouble(),
        100.0);
}

}  // namespace modalidade_test
