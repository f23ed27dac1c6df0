// The payment types chosen on the first-generation pages: the code written, the sub-page shown, the
// defaults; the rows' opening rules and the window's locks.
#include "tests/finance/modalities/modalidade_fixture.h"

namespace modalidade_test {

class TiposPaginas : public ModalidadeTest {
  protected:
    void SetUp() override {
        ModalidadeTest::SetUp();
        c().execute(
            "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)"
            " SELECT 356, 'Real', 'r', 'CNAB 240' FROM DUAL UNION ALL SELECT 399, 'HSBC', 'r', 'CNAB 240' "
            "FROM DUAL"
            " UNION ALL SELECT 409, 'Unibanco', 'r', 'CNAB 240' FROM DUAL"
            " UNION ALL SELECT 745, 'Citibank', 'r', 'CNAB 240' FROM DUAL");
    }
};

TEST_F(TiposPaginas, CodigoSubPaginaEPadroes) {
    const struct {
        int banco;
        const char* leiaute;  // for 237
        const char* combo;
        int item;
        const char *codigo, *pc, *aba;
        std::function<void(db::Query&)> confere;
    } casos[] = {
        {237, "CNAB 400", "DBComboBox1", 0, "01", "PageControl2", "TabSheet_cc",
         [](db::Query& q) { EXPECT_EQ(q.fieldByName("TIPO_DOCUMENTO").asString(), "05"); }},
        {237, "CNAB 400", "DBComboBox1", 4, "07", "PageControl2", "TabSheet_doc",
         [](db::Query& q) { EXPECT_EQ(q.fieldByName("CAMPO_LIVRE").asString(), "C"); }},
        {237, "CNAB 400", "DBComboBox1", 7, "30", "PageControl2", "TabDDA", nullptr},
        {399, nullptr, "DBComboBox2", 0, "01", "PageControl3", "TabSheet1",
         [](db::Query& q) {
             EXPECT_EQ(q.fieldByName("CODIGO_BANCO_FORNECEDOR").asInteger(), 341);
         }},  // already set
        {399, nullptr, "DBComboBox2", 5, "34", "PageControl3", "TabSheet1",
         [](db::Query& q) { EXPECT_EQ(q.fieldByName("FINALIDADE_DOC").asString(), "95"); }},
        {399, nullptr, "DBComboBox2", 7, "31", "PageControl3", "TabSheet2",
         [](db::Query& q) { EXPECT_EQ(q.fieldByName("FINALIDADE_DOC").asString(), "1"); }},
        {1, nullptr, "dbFormaLancamento", 11, "18", "pgFormaLancBB", "TabTributoBB",
         [](db::Query& q) {
             EXPECT_EQ(q.fieldByName("CODIGO_RECEITA_TRIBUTO").asString(), "6106");
             EXPECT_EQ(q.fieldByName("FINALIDADE_DOC").asString(), "98");
         }},
        {356, nullptr, "dbFormaLancamentoReal", 14, "27", "pgFormaLancReal", "TabIpvaReal",
         [](db::Query& q) {
             EXPECT_EQ(q.fieldByName("NUMERO_PARCELA_NOTIFICACAO").asString(), "5");
             EXPECT_EQ(q.fieldByName("FINALIDADE_DOC").asString(), "22");
             EXPECT_TRUE(q.fieldByName("RAZAO_SOCIAL_FAVORECIDO").isNull());
         }},
        {409, nullptr, "dbFormaLancamentoUnb", 1, "02", "pgFormaLancUnb", "TabCreditoCCUnb",
         [](db::Query& q) { EXPECT_EQ(q.fieldByName("CODIGO_BANCO_FORNECEDOR").asInteger(), 409); }},
        {745, nullptr, "dbFormaLancamentoCtb", 3, "081", "pgFormaLancCtb", "TabDupBancariaCtb", nullptr},
        {341, nullptr, "dbFormaLancamentoItau", 21, "45", "pgFormaLancItau", "tbPIX",
         [](db::Query& q) {
             EXPECT_EQ(q.fieldByName("CHAVE_PIX").asString(), "FINANCEIRO@CAMPOVERDE.COM.BR");
             EXPECT_TRUE(q.fieldByName("CONTA_CORRENTE_FORNECEDOR").isNull());
             EXPECT_EQ(q.fieldByName("FINALIDADE_DOC").asString(), "20");
         }},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(QString("%1/%2").arg(k.banco).arg(k.item).toStdString());
        if (k.leiaute)
            c().execute("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = :L WHERE CODIGO_BANCO = 237",
                        {{"L", k.leiaute}});
        naJanela(8102, [&] {
            novaLinha(k.banco);
            escolhe(k.combo, k.item);
            EXPECT_EQ(row().fieldByName("MODALIDADE_PAGAMENTO").asString(), k.codigo);
            EXPECT_EQ(ctl<ui::PageControl>(k.pc)->activePage()->objectName(), k.aba);
            if (k.confere) k.confere(row());
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// A new row is being edited too: on Santander a transfer to other banks chosen after a current-account
// credit gives the row the supplier's bank back.
TEST_F(TiposPaginas, NovaLinhaSantanderTransferenciaVoltaAoBancoDoFornecedor) {
    naJanela(8102, [&] {
        novaLinha(33);
        prompter->answer(ui::mrOk, "possua uma conta no Banco Santander");
        escolhe("dbFormaLancamentoSantander", 0);
        EXPECT_EQ(row().fieldByName("CODIGO_BANCO_FORNECEDOR").asInteger(), 33);
        escolhe("dbFormaLancamentoSantander", 1);
        EXPECT_EQ(row().fieldByName("MODALIDADE_PAGAMENTO").asString(), "03");
        EXPECT_EQ(row().fieldByName("CODIGO_BANCO_FORNECEDOR").asInteger(), 341);
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    });
}

TEST_F(TiposPaginas, AberturaDasLinhasSegueOSaldo) {
    // Payable 8101: 1,500.00 net, rows of 500.00 (paid) and 300.00 (rejected): 1,000.00 still to place.
    noDetalhe(8101, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(korva::test::pickTab(d.TabSheet4));
        EXPECT_TRUE(d.SpeedButton1->isEnabled());
        EXPECT_FALSE(d.edtFavorecido->isEnabled());  // the title has rows: its payee is fixed
        EXPECT_DOUBLE_EQ(lista->Q_TituloPagar->fieldByName("VALOR_CARTEIRA").asFloat(), 1000.0);
    });
    // Once the rows (less the rejected one) cover the net value, "Adiciona" is off.
    c().execute(
        "UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET VALOR = 1500 WHERE ID_TITULO_PAGAR_MODALIDADE = 1");
    noDetalhe(8101, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(korva::test::pickTab(d.TabSheet4));
        EXPECT_FALSE(d.SpeedButton1->isEnabled());
    });
    // A title without rows puts its whole balance in the portfolio, its payee still open.
    noDetalhe(8102, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(korva::test::pickTab(d.TabSheet4));
        EXPECT_TRUE(d.SpeedButton1->isEnabled());
        EXPECT_TRUE(d.edtFavorecido->isEnabled());
        EXPECT_DOUBLE_EQ(lista->Q_TituloPagar->fieldByName("VALOR_CARTEIRA").asFloat(), 1234.56);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(TiposPaginas, NotaFechadaEFavorecidoTravam) {
    // On the stand-in: a payable of a closed note is opened only by the cattle incoming-note editor.
    detalhe->fechado = 1;
    c().execute(
        "UPDATE KORVA_FIN.TITULO_PAGAR SET CODIGO_FAVORECIDO = 2 WHERE SEQUENCIAL_TITULO_PAGAR = 8102");
    detalhe->abre(8102);
    // A row of the paying bank shown on the closed note's title: nothing of it can be typed.
    row().insert();
    row().fieldByName("CODIGO_BANCO_MODALIDADE").setValue(341);
    w().show();
    EXPECT_TRUE(ctl<ui::TabSheet>("TabItau")->tabVisible());
    EXPECT_FALSE(w().DBEdit2->isEnabled());
    EXPECT_FALSE(w().B_Grava->isEnabled());
    EXPECT_FALSE(w().B_AtualizaCadForn->isEnabled());
    EXPECT_FALSE(ctl<QWidget>("psqBancoItau1")->isEnabled());
    EXPECT_TRUE(ctl<ui::DBEdit>("dbCcFornItau")->isReadOnly());
}

}  // namespace modalidade_test

namespace modalidade_test {

// The vehicle-tax pages take the contributor of list T1 and the instalment (DPVAT first where it is
// offered) as the codes the remittance stores.
TEST_F(TiposPaginas, PaginasDeIpvaGravamContribuinteEParcela) {
    const struct {
        int banco;
        const char *combo, *tipo;  // the page's payment types and its vehicle tax's
        const char *contribuinte, *parcela;
        int itemParcela;
        const char* valorParcela;
    } casos[] = {
        {356, "dbFormaLancamentoReal", "Tributo - IPVA SP", "cxDBRadioGroup3", "cxDBRadioGroup4", 7,
         "8"},                                                                              // "Parcela Nº 6"
        {341, "dbFormaLancamentoItau", "IPVA", "cxDBRadioGroup12", "cxDBRadioGroup13", 0, "0"},  // DPVAT
        {237, "DBCBFormaLancamentoBradesco", "Tributo - IPVA", "cxDBRadioGroup20", "rgParcelaIpvaBradesco", 1,
         "1"},  // "Parcela Única com Desconto"
        {33, "dbFormaLancamentoSantander", "Tributo - IPVA SP, RS e MG", "cxDBRadioGroup16", nullptr, 0, nullptr},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.banco);
        naJanela(8102, [&] {
            novaLinha(k.banco);
            auto* forma = ctl<ui::ComboBox>(k.combo);
            int ipva = -1;
            for (int i = 0; i < forma->count() && ipva < 0; ++i)
                if (forma->itemText(i).trimmed() == QString::fromUtf8(k.tipo)) ipva = i;
            ASSERT_GE(ipva, 0);
            ASSERT_TRUE(escolhe(k.combo, ipva));
            auto* contribuinte = ctl<ui::DBRadioGroup>(k.contribuinte);
            ASSERT_EQ(contribuinte->items().size(), 8);
            korva::test::choose(contribuinte, "DEBCAD");
            EXPECT_EQ(row().fieldByName("TIPO_CONTRIBUINTE").asString(), "8");
            if (k.parcela) {
                auto* parcela = ctl<ui::DBRadioGroup>(k.parcela);
                korva::test::choose(parcela, parcela->items().at(k.itemParcela));
                EXPECT_EQ(row().fieldByName("NUMERO_PARCELA_NOTIFICACAO").asString(), k.valorParcela);
            }
            EXPECT_NE(w().findChild<QWidget*>("dbeNovoRenavamSantander"), nullptr);
        });
    }
}

}  // namespace modalidade_test

namespace modalidade_test {

// The bank pages are bold; showing a page puts the radio groups it names back to a regular caption, and the
// credit sub-pages all put back those of the Real page.
TEST_F(TiposPaginas, PaginasMostradasDeixamGruposComLegendaNormal) {
    const auto negrito = [this](const char* nome) { return ctl<QWidget>(nome)->font().bold(); };
    naJanela(8102, [&] {
        // As "Adiciona" shows it: the pages of the banks not chosen keep their bold captions.
        EXPECT_TRUE(negrito("rgTipoPessoaBB"));
        EXPECT_TRUE(negrito("rgTipoPessoaReal"));
        novaLinha(1);
        escolhe("dbFormaLancamento", 0);
        ASSERT_TRUE(ctl<QWidget>("TabCreditoCCBB")->isVisible());
        EXPECT_FALSE(negrito("rgTipoPessoaBB"));
        EXPECT_TRUE(negrito("rgCamaraCompensacaoBB"));
        EXPECT_FALSE(negrito("rgCamaraCompensacaoReal"));
        EXPECT_FALSE(negrito("rgTipoServicoReal"));
        EXPECT_TRUE(negrito("rgTipoPessoaReal"));
    });
    naJanela(8102, [&] {
        novaLinha(356);
        EXPECT_FALSE(negrito("rgTipoPessoaReal"));
    });

    // Whichever credit sub-page the field rules show, the Real credit groups go back to a regular caption.
    c().execute("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237");
    const struct {
        int banco;
        const char *combo, *aba;
        int item;
        bool avisaContaSantander = false;  // the supplier's account is at another bank
    } creditos[] = {
        {1, "dbFormaLancamento", "TabCreditoCCBB", 0},
        {356, "dbFormaLancamentoReal", "TabCreditoCCReal", 0},
        {409, "dbFormaLancamentoUnb", "TabCreditoCCUnb", 1},
        {341, "dbFormaLancamentoItau", "TabCreditoCCItau", 0},
        {33, "dbFormaLancamentoSantander", "TabCreditoCCSantander", 0, true},
        {237, "DBCBFormaLancamentoBradesco", "TabCreditoCCBradesco", 0},
    };
    for (const auto& k : creditos) {
        SCOPED_TRACE(k.aba);
        naJanela(8102, [&] {
            for (const char* nome : {"rgCamaraCompensacaoReal", "rgTipoServicoReal"}) {
                QFont f = ctl<QWidget>(nome)->font();
                f.setBold(true);
                ctl<QWidget>(nome)->setFont(f);
            }
            novaLinha(k.banco);
            if (k.avisaContaSantander) prompter->answer(ui::mrOk, "possua uma conta no Banco Santander");
            escolhe(k.combo, k.item);
            ASSERT_TRUE(ctl<QWidget>(k.aba)->isVisible());
            EXPECT_FALSE(negrito("rgCamaraCompensacaoReal"));
            EXPECT_FALSE(negrito("rgTipoServicoReal"));
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace modalidade_test
