// The field rules over bank x payment type: the sub-page shown, the tabs, panels, captions and options,
// the values the type writes, and the payee defaults of a new row.
#include "tests/finance/modalities/modalidade_fixture.h"

namespace modalidade_test {

namespace {

// One bank and payment type, with the check to run once ConfiguraCamposModalidade has worked on
// the row. The check is handed the fixture, the window and the row as arguments, so the table can
// be built before there is a window to look at.
struct Caso {
    int banco;
    const char* tipo;
    int fgts;
    bool editar;  // the row is a stored one being edited, not a new one
    // The cases pass lambdas with auto& parameters, which makes w a dependent type inside them.
    // That is why they must write w.template controle<...>, while the helpers below, whose window
    // type is spelled out, do without the keyword.
    std::function<void(ModalidadeTest&, TF_Titulo_Pagar_Detalhe_Modalidade&, db::Query&)> confere;
};

// Tells whether the tab is offered, not whether its page is in front; ativa answers that. The two
// can differ: for 341/45 the tab tbPIX is visible while another page is active.
bool aba(TF_Titulo_Pagar_Detalhe_Modalidade& w, const char* n) {
    return w.controle<ui::TabSheet>(n)->tabVisible();
}
// Asks isHidden() and not isVisible(): in Qt a widget is not visible while an ancestor is hidden,
// so a panel on a page that is not in front would read as missing. isHidden() reports the state
// set on the widget itself.
bool painel(TF_Titulo_Pagar_Detalhe_Modalidade& w, const char* n) {
    return !w.controle<QWidget>(n)->isHidden();
}
ui::TabSheet* ativa(TF_Titulo_Pagar_Detalhe_Modalidade& w, const char* pc) {
    return w.controle<ui::PageControl>(pc)->activePage();
}
// A cleared field reads as "" here, so comparing with "" cannot tell null from empty text. Where
// the difference matters the cases ask isNull() instead, as 237/16 does for the payee's name.
QString texto(db::Query& q, const char* c) { return q.fieldByName(c).asString(); }

}  // namespace

// Adds nothing to the shared fixture; it gives these tests a suite name of their own, so they can
// be filtered apart from the ModalidadeTest ones.
class ConfiguraCampos : public ModalidadeTest {};

TEST_F(ConfiguraCampos, BancoPorTipo) {
    // Each row is bank, payment type, FGTS flag, stored or new row, and the check. An empty type
    // stands for a row on which no payment type has been chosen yet.
    const Caso casos[] = {
        {1, "11", 0, false,
         [](auto&, auto& w, auto& q) {
             EXPECT_EQ(ativa(w, "pgFormaLancBB")->objectName(), "TabDupBancariaBB");
             EXPECT_FALSE(aba(w, "TabTributoBB"));
             EXPECT_FALSE(aba(w, "TabCreditoCCBB"));
             EXPECT_FALSE(painel(w, "pnlDadosFavorecidoBB"));
             EXPECT_TRUE(painel(w, "pnlFavorecidoBB"));
             // The loop clears this field before the call, so "98" must have been written by the
             // configuration itself.
             EXPECT_EQ(texto(q, "FINALIDADE_DOC"), "98");
             EXPECT_TRUE(painel(w, "ckPagFGTSBB"));
         }},
        {1, "11", 1, true,
         [](auto&, auto& w, auto& q) {
             // Same bank and type as the case above; the FGTS flag and the stored row are what
             // differ. The tax tab, closed there, is now open.
             EXPECT_TRUE(aba(w, "TabTributoBB"));
             EXPECT_TRUE(painel(w, "pnlFGTSBB"));
             EXPECT_FALSE(painel(w, "pnlDataExercicioBB"));
             // The loop cleared the purpose before the call, so "" shows that nothing was written,
             // where the plain type 11 gets "98".
             EXPECT_EQ(texto(q, "FINALIDADE_DOC"), "");  // an FGTS bill keeps its purpose
         }},
        {1, "17", 0, false,
         [](auto&, auto& w, auto&) {
             EXPECT_EQ(ativa(w, "pgFormaLancBB")->objectName(), "TabTributoBB");
             EXPECT_EQ(w.template controle<ui::Label>("lblExercicioBB")->text(),
                       QString::fromUtf8("Exercício (MMAAAA)"));
             EXPECT_TRUE(painel(w, "pnlValorOutrasEntidadesBB"));
             EXPECT_FALSE(painel(w, "pnlReceitaTributoBB"));
             EXPECT_FALSE(painel(w, "pnlFavorecidoBB"));
         }},
        {1, "", 0, false,
         [](auto&, auto& w, auto&) {
             EXPECT_TRUE(w.template controle<QWidget>("dbeCodBancoForn")->isEnabled());
             EXPECT_TRUE(w.template controle<QWidget>("dbAgFornBB")->isEnabled());
         }},
        {33, "20", 0, false,
         [](auto&, auto& w, auto&) {
             EXPECT_EQ(ativa(w, "pgFormaLancSantander")->objectName(), "TabCreditoCCSantander");
             EXPECT_TRUE(painel(w, "pnlObservacao"));
             EXPECT_FALSE(painel(w, "pnlCamaraCompensacaoSantander"));
         }},
        {33, "35", 0, false,
         [](auto&, auto& w, auto& q) {
             EXPECT_FALSE(painel(w, "pnlObservacao"));
             // The caption follows the row's description: the loop stores "Tipo 35" there, and the
             // tab must then read "Tipo 35".
             EXPECT_EQ(w.template controle<ui::TabSheet>("TabCreditoCCSantander")->caption(),
                       texto(q, "DESCRICAO_MODALIDADE"));
         }},
        {33, "01", 0, false,
         [](auto&, auto& w, auto&) {
             EXPECT_FALSE(w.template controle<QWidget>("dbeCodBancoFornSantander")->isEnabled());
             EXPECT_FALSE(w.template controle<QWidget>("psqBancoSantander1")->isEnabled());
         }},
        {237, "45", 0, false,
         [](auto&, auto& w, auto&) {
             // With this type the other Bradesco tabs must all be closed. The name streamed after
             // the check tells which one stayed open, since the failing line is the same for the
             // five.
             for (const char* a : {"TabCreditoCCBradesco", "TabDupBancariaBradesco", "TabTributoBradesco",
                                   "TabIpvaBradeco", "TabContasTributosComCodigoBarras"})
                 EXPECT_FALSE(aba(w, a)) << a;
             EXPECT_TRUE(aba(w, "TabPix"));
             EXPECT_FALSE(w.template controle<QWidget>("DBM_pix_qrcode")->isEnabled());
         }},
        {237, "16", 0, false,
         [](auto&, auto& w, auto& q) {
             // The name is filled from the supplier and cleared again: the document panel is hidden for
             // taxes.
             EXPECT_TRUE(painel(w, "pnlFavorecidoBradesco"));
             EXPECT_FALSE(painel(w, "pnlDadosFavorecidoBradesco"));
             EXPECT_TRUE(q.fieldByName("RAZAO_SOCIAL_FAVORECIDO").isNull());
             EXPECT_TRUE(painel(w, "pnlCodigoPagamentoBradesco"));
         }},
        {341, "45", 0, false,
         [](auto&, auto& w, auto&) {
             EXPECT_TRUE(aba(w, "tbPIX"));
             // Making the PIX tab visible must not bring it to the front, so both facts are
             // checked.
             EXPECT_NE(ativa(w, "pgFormaLancItau")->objectName(), "tbPIX");
             EXPECT_TRUE(w.template controle<QWidget>("memoChave")->isEnabled());
             EXPECT_FALSE(w.template controle<QWidget>("memoQRCode")->isEnabled());
         }},
        {41, "05", 0, false, [](auto&, auto&, auto& q) { EXPECT_EQ(texto(q, "CODIGO_COMPENSACAO"), "700"); }},
        {41, "10", 0, false,
         [](auto&, auto& w, auto& q) {
             // The code depends on the payment type: bank 41 gets "700" for 05, "018" for 10 and
             // "009" for 45. The loop clears the field first, so no value can be left from the
             // row's creation.
             EXPECT_EQ(texto(q, "CODIGO_COMPENSACAO"), "018");
             EXPECT_FALSE(w.template controle<QWidget>("rgpBanrisulCamaraCompensacao")->isEnabled());
         }},
        {41, "45", 0, false,
         [](auto&, auto& w, auto& q) {
             EXPECT_EQ(texto(q, "CODIGO_COMPENSACAO"), "009");
             EXPECT_TRUE(w.template controle<QWidget>("pnlBanrisulPix")->isEnabled());
             EXPECT_EQ(texto(q, "CHAVE_PIX"), "FINANCEIRO@CAMPOVERDE.COM.BR");  // the supplier's key
             EXPECT_EQ(texto(q, "TIPO_CHAVE"), "02");
         }},
        {637, "03", 0, true, [](auto&, auto&, auto& q) { EXPECT_EQ(texto(q, "CODIGO_COMPENSACAO"), "700"); }},
        {637, "01", 0, true, [](auto&, auto&, auto& q) { EXPECT_EQ(texto(q, "CODIGO_COMPENSACAO"), ""); }},
        {756, "41", 0, false,
         [](auto&, auto& w, auto& q) {
             EXPECT_EQ(texto(q, "CODIGO_COMPENSACAO"), "018");
             EXPECT_EQ(texto(q, "FINALIDADE_DOC"), "20");
             // The loop seeds this field with "03", so "01" can come only from the call resetting
             // it.
             EXPECT_EQ(texto(q, "INDICATIVO_FORMA_PAGAMENTO"), "01");  // a new credit row starts over
             EXPECT_FALSE(w.template controle<QWidget>("cxDBRadioGroup28")->isEnabled());
         }},
        {748, "16", 0, false,
         [](auto&, auto& w, auto&) {
             EXPECT_EQ(ativa(w, "PgCSicredi")->objectName(), "TbSTributoSicredi");
             EXPECT_TRUE(painel(w, "LblSicrediTributoCodPagamento"));
             EXPECT_EQ(w.template controle<ui::Edit>("EdtExercicioSicredi")->maxLength(), 8);
         }},
        {409, "", 0, false,
         [](auto&, auto& w, auto&) {
             // With no payment type the group is not locked as a whole: options 4 and 5 can be
             // chosen and option 0 cannot. The numbers are button positions, so reordering the
             // group's items changes what this checks.
             auto* r = w.template controle<ui::RadioGroup>("rgTipoServicoUnb");
             EXPECT_TRUE(r->button(4)->isEnabled());
             EXPECT_TRUE(r->button(5)->isEnabled());
             EXPECT_FALSE(r->button(0)->isEnabled());
         }},
        {399, "", 0, false,
         [](auto&, auto&, auto& q) {
             // The loop writes none of these three fields, so they show the supplier's data
             // arriving on a new row even before a payment type is chosen.
             EXPECT_EQ(texto(q, "RAZAO_SOCIAL_FAVORECIDO"), "Distribuidora Campo Verde Ltda");
             EXPECT_EQ(texto(q, "TIPO_PESSOA_FAVORECIDO"), "J");
             EXPECT_EQ(texto(q, "CNPJ_CPF_FAVORECIDO"), "12345678000195");
         }},
    };
    // The UPDATE reaches whichever of the four banks already has a row and changes nothing where
    // there is none. The INSERT that follows carries the same two values, so the four end up
    // configured alike.
    c().execute(
        "UPDATE KORVA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 'r', LEIAUTE_PAGFOR = 'CNAB 240'"
        " WHERE CODIGO_BANCO IN (41, 399, 409, 637)");
    c().execute(
        "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)"
        " SELECT 41, 'Banrisul', 'r', 'CNAB 240' FROM DUAL UNION ALL SELECT 399, 'HSBC', 'r', 'CNAB 240' "
        "FROM DUAL"
        " UNION ALL SELECT 409, 'Unibanco', 'r', 'CNAB 240' FROM DUAL UNION ALL SELECT 637, 'Sofisa', 'r', "
        "'CNAB 240' FROM DUAL");
    for (const Caso& k : casos) {
        // Labels a failure with the pair, such as "237/45"; a case without a type reads "409/".
        SCOPED_TRACE(QString("%1/%2").arg(k.banco).arg(k.tipo).toStdString());
        // Written on every pass and before the window is opened, so the layout one case runs with
        // does not carry over into the next.
        c().execute("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = :L WHERE CODIGO_BANCO = 237",
                    {{"L", k.banco == 237 && QString(k.tipo) == "30" ? "CNAB 400" : "CNAB 240"}});
        naJanela(8102, [&] {
            novaLinha(k.banco);
            row().fieldByName("MODALIDADE_PAGAMENTO").setValue(k.tipo);
            row().fieldByName("DESCRICAO_MODALIDADE").setValue(QString("Tipo ") + k.tipo);
            row().fieldByName("PAGAMENTO_FGTS").setValue(k.fgts);
            // FINALIDADE_DOC and CODIGO_COMPENSACAO start null, and INDICATIVO_FORMA_PAGAMENTO
            // starts at a value the checks do not expect. What a check finds in them afterwards is
            // then the work of the call and not of novaLinha.
            row().fieldByName("FINALIDADE_DOC").clear();
            row().fieldByName("CODIGO_COMPENSACAO").clear();
            row().fieldByName("INDICATIVO_FORMA_PAGAMENTO").setValue("03");
            // Posting and reopening turns the new row into a stored one under edit. It has to come
            // after the fields above are set, so that they are part of what was stored.
            if (k.editar) {
                row().post();
                row().edit();
            }
            // The assertion returns from this lambda alone: a failed call skips the case's own
            // check, and the loop still goes on to the next case.
            ASSERT_TRUE(roda([&] { w().ConfiguraCamposModalidade(); })) << erros.join("\n").toStdString();
            k.confere(*this, w(), row());
        });
    }
}

// Supplier and payee account disagree on purpose, F against J, so the person type on the row tells
// which of the two it was taken from.
TEST_F(ConfiguraCampos, FavorecidoDoTituloTemOTipoDePessoaDoSeuDocumento) {
    // The supplier, a person, pays through a company's account: the demo has no such payee account.
    c().execute(
        "INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
        "ID_ENTIDADE_FAVORECIDO, "
        "CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, NOME, ATIVA, TIPO, TIPO_CONTA, "
        "TIPO_PESSOA_FAVORECIDO) "
        "VALUES (2901, 2101, 97700, 756, '3001', '0', '77001', '3', 'Distribuidora Paulista de Insumos "
        "Ltda', 1, 'COMPRA', 1, 'J')");
    // Without this change both sources could give the same type, and the J expected below would
    // prove nothing.
    c().execute("UPDATE KORVA_MAT.FORNECEDOR SET TIPO_PESSOA = 'F' WHERE CODIGO_FORNECEDOR = 2101");
    // The payee typed in the payable's detail before the modality row is added.
    const auto favorecido = [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(korva::test::pickTabsOf(d.edtFavorecido));
        EXPECT_TRUE(korva::test::type(d.edtFavorecido, "3320"));
    };
    naJanela(
        8102,
        [&] {
            novaLinha(1);
            EXPECT_EQ(texto(row(), "CNPJ_CPF_FAVORECIDO"),
                      "11222333000181");  // as the supplier record keeps it
            // J comes from the account, although the supplier was just made F.
            EXPECT_EQ(texto(row(), "TIPO_PESSOA_FAVORECIDO"), "J");
            // The paying bank is 1, while the payee's bank, account and name are those of account
            // 2901 inserted above: 756, 77001 and its company name.
            EXPECT_EQ(row().fieldByName("CODIGO_BANCO_FORNECEDOR").asInteger(), 756);
            EXPECT_EQ(texto(row(), "CONTA_CORRENTE_FORNECEDOR"), "77001");
            EXPECT_EQ(texto(row(), "RAZAO_SOCIAL_FAVORECIDO"), "Distribuidora Paulista de Insumos Ltda");
        },
        favorecido);
    // Without a person type of its own the favoured party takes the supplier's.
    c().execute(
        "UPDATE KORVA_FIN.CONTA_CORRENTE_ENTIDADE SET TIPO_PESSOA_FAVORECIDO = NULL WHERE "
        "ID_CONTA_CORRENTE_ENTIDADE = 2901");
    // A second window with the same steps: the account no longer gives a type, so the expected
    // value turns from J to F.
    naJanela(
        8102,
        [&] {
            novaLinha(1);
            EXPECT_EQ(texto(row(), "TIPO_PESSOA_FAVORECIDO"), "F");
        },
        favorecido);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Choosing the payment type of a new row keeps the payee a company when its document is a CNPJ.
TEST_F(ConfiguraCampos, ChoosingThePaymentTypeKeepsACompanyPayeeACompany) {
    naJanela(8102, [&] {
        novaLinha(1);
        // The starting point has to hold first: 14 digits, a company's document. Without it the J
        // checked at the end would say nothing about the choice made in between.
        ASSERT_EQ(texto(row(), "CNPJ_CPF_FAVORECIDO"), "12345678000195");
        // Chosen through the combo as a user would, so the handlers behind it run; setting
        // MODALIDADE_PAGAMENTO on the row would not exercise the control.
        ASSERT_TRUE(korva::test::choose(w().controle<QWidget>("dbFormaLancamento"), "DOC/TED - Documento de Crédito"));
        EXPECT_EQ(texto(row(), "MODALIDADE_PAGAMENTO"), "03");
        EXPECT_EQ(texto(row(), "TIPO_PESSOA_FAVORECIDO"), "J");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace modalidade_test
