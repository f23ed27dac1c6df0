// The rancher's settlement report (layouts A, B, C and the contract report) with its advance, the e-mail
// queued with the report and the slaughter lists, and the slaughter lists H and M printed from the lot page.
#include "cattle/orders/ordem_compra_detalhe_rel_adiantamento.h"
#include "cattle/orders/portas_pesagem.h"
#include "cattle/orders/romaneio_abate.h"
#include "framework/korva.h"
#include "framework/preview.h"
#include "platform/ui/grids.h"
#include "tests/cattle/orders/ordens_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace ordens_test {

namespace {

// Joins the text of the printed items in page order, one item per line. A searched string must lie
// within one item, because the newline parts neighbours. That newline also lets a test tell "LOTE:
// 2" from "LOTE: 2 / 1" by asking for "LOTE: 2\n".
QString textos(const report::Document& doc) {
    QStringList t;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const report::Item& i : const_cast<report::Document&>(doc).page(p).items) t << i.text;
    return t.join("\n");
}

// The lots to print are not handed to the window: they wait in KORVA.CLAUSULA_IN under key 1, and
// the window is opened with vFILTRA_LOTE_ABATE = 1. The amounts expected below rest on lot 2 being
// the one lot in that list.
class Acerto : public Ordens {
  protected:
    void SetUp() override {
        Ordens::SetUp();
        // Key 1 is emptied first, so that no lot already listed there adds to the totals.
        LimpaClausulaIn(1);
        InsereClausulaIn(1, 2);  // lot 2 of order 1: 20 bulls (5 727,5 kg) and 12 cows (2 668,5 kg)
    }
    void TearDown() override {
        // An answer still queued means that a question the test counted on was never asked. The
        // test then fails here even when its own checks passed.
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        // The hook is global, and the lambda one test puts there refers to that test's local
        // variables, so it must not outlive the test.
        pesagem::romaneioTextoLote = nullptr;
        Ordens::TearDown();
    }
    // Opens the window as the order window would, with the order, the lot filter and both rates
    // filled in before show(). The advance is already in its edit when this returns, so rows of
    // ACERTO must be inserted before the call to be seen.
    std::unique_ptr<TF_OrdemCompraDetalheRelAdiantamento> janelaAcerto(double ordem = 1) {
        auto j = std::make_unique<TF_OrdemCompraDetalheRelAdiantamento>();
        j->vORDEM_COMPRA = ordem;
        j->vFILTRA_LOTE_ABATE = 1;
        j->aliquotaFunrural = j->aliquotaFunruralRotulo = 2.3;
        j->show();
        return j;
    }
    // The report as previewed.
    QString visualiza(TF_OrdemCompraDetalheRelAdiantamento& j) {
        QString texto;
        ui::ModalDriver d;
        // The callback runs while the preview is open, inside the button press below, and copies
        // the text out before mrCancel closes the form. If no preview opens, texto stays empty and
        // the helper returns an empty string.
        d.on("F_Preview", [&](ui::Form& f) {
            auto& p = static_cast<TF_Preview&>(f);
            p.FormShow();
            texto = textos(*p.ppViewer1->document());
            return int(ui::mrCancel);
        });
        hands::press(j.B_Visualiza);
        return texto;
    }
    int notificacoes() { return scalar("SELECT COUNT(*) FROM KORVA.NOTIFICACAO").toInt(); }
    // File names in id order, so last() is the newest attachment. Ids 1 to 10 are probed one at a
    // time and gaps are skipped; the fullest test here reaches five, and one that queues more than
    // ten needs a higher bound.
    QStringList anexos() {
        QStringList nomes;
        for (int id = 1; id <= 10; ++id) {
            const QVariant n = scalar("SELECT NOME_ARQUIVO FROM KORVA.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO_ANEXO = :I", {{"I", id}});
            if (!n.isNull()) nomes << n.toString();
        }
        return nomes;
    }
};

}  // namespace

TEST_F(Acerto, LayoutBSumsTheLotWithItsFunruralAndTheAdvance) {
    auto j = janelaAcerto();
    const QString t = visualiza(*j);
    EXPECT_EQ(j->relatorioEscolhido(), "ppRelatorioB");
    // Arrobas to 2 places times the unit price: 381,83 × 318 + 177,90 × 298.
    EXPECT_TRUE(t.contains("LOTE: 2 / 1")) << t.toStdString();
    // Layout B rounds the arrobas before it multiplies: 5 727,5 / 15 = 381,8333 becomes 381,83,
    // and × 318 gives 121 421,94. Layout A rounds after the price and gets 121 423,00 for the same
    // bulls.
    EXPECT_TRUE(t.contains("121.421,9400"));
    EXPECT_TRUE(t.contains("174.436,14"));
    EXPECT_TRUE(t.contains("4.012,03"));    // Funrural 2,3 % of the lot
    // 174 436,14 − 4 012,03; no settlement row has been inserted yet, so nothing else is deducted.
    EXPECT_TRUE(t.contains("170.424,11"));  // net, no advance
    EXPECT_TRUE(t.contains("ARDENO Software"));

    // One receipt: the lot number alone. The advance of the order's settlements is deducted; unticked, none.
    exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO, VALOR_ADIANTAMENTO) VALUES (1, 1, 0, 5000)");
    // A cancelled settlement beside the valid one: the edit must show 5 000, not 5 900.
    exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO, VALOR_ADIANTAMENTO) VALUES (2, 1, 1, 900)");
    // A new window is needed, since j was opened before the settlements were inserted.
    auto k = janelaAcerto();
    k->vIMPRIME_RECIBO_UNICO = 1;
    EXPECT_DOUBLE_EQ(k->edtValorAdiantamento->value(), 5000);
    const QString u = visualiza(*k);
    // With the single receipt the order number is gone from the lot line, so the item must end
    // right after the 2.
    EXPECT_TRUE(u.contains("LOTE: 2\n") || u.endsWith("LOTE: 2"));
    // 170 424,11 − 5 000.
    EXPECT_TRUE(u.contains("165.424,11"));
    // Unticking sets the advance to zero, and ticking again brings the 5 000 back without
    // reopening the window.
    hands::press(k->ckbInformaValorAdiantamento);
    EXPECT_DOUBLE_EQ(k->vINFORMA_ADTO, 0);
    EXPECT_DOUBLE_EQ(k->vVALOR_ADIANTAMENTO, 0);
    hands::press(k->ckbInformaValorAdiantamento);
    EXPECT_DOUBLE_EQ(k->vVALOR_ADIANTAMENTO, 5000);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Layout B takes the rate the order window's Funrural label shows: a rancher who does not highlight Funrural
// keeps no rate of his own, and the lot still prints the company's 1,5 %: 2.616,54 of 174.436,14.
TEST_F(Acerto, LayoutBPrintsTheRateOfTheOrdersFunruralLabel) {
    // This test goes through the order window instead of janelaAcerto(), so the 2,3 set there
    // plays no part and the rate must come from the label.
    exec("UPDATE KORVA_PEC.PECUARISTA SET DESTACA_FUNRURAL = 0 WHERE ID_ENTIDADE = 101");
    abre();
    QString t;
    noEditor(*janela, 1, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_EQ(d.lblFunrural->caption(), "1.5");
        ui::ModalDriver m;
        // Two modal forms are nested here: this callback runs while the settlement window is open,
        // and visualiza() adds its own driver for the preview that opens on top.
        m.on("F_OrdemCompraDetalheRelAdiantamento", [&](ui::Form& f) {
            t = visualiza(static_cast<TF_OrdemCompraDetalheRelAdiantamento&>(f));
            return int(ui::mrCancel);
        });
        // ASSERT leaves only the lambda. The test goes on with t empty, and the checks after the
        // editor closes then fail as well.
        ASSERT_TRUE(korva::test::pickTab(d, "TabSheetLotes"));
        EXPECT_TRUE(korva::test::press(d, "SpeedButton5"));
    });
    EXPECT_TRUE(t.contains("174.436,14")) << t.toStdString();
    EXPECT_TRUE(t.contains("2.616,54")) << t.toStdString();
    // 174 436,14 − 2 616,54.
    EXPECT_TRUE(t.contains("171.819,60")) << t.toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Acerto, LayoutCComparesTheSettlementWithTheProducerNotes) {
    exec("UPDATE KORVA_PEC.PARAMETROS SET LAYOUT_ACERTO = 'C'");
    struct Caso {
        double notas;
        const char* esperado;
    };
    // Settlement 174 436,14 against the notes.
    for (const Caso& c : {Caso{174000, "436,14 (Complemento)"}, Caso{175000, "563,86 (Devolução)"},
                          Caso{174436.14, "0,00 (Complemento)"}}) {
        // The note is inserted with the same id in each round, and a note left from the round
        // before would also add to the total compared.
        exec("DELETE FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ORDEM_COMPRA_GADO = 1");
        exec("INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, NUMERO_NOTA, VALOR_TOTAL) "
             "VALUES (901, 1, 4471, :V)",
             {{"V", c.notas}});
        auto j = janelaAcerto();
        const QString t = visualiza(*j);
        EXPECT_TRUE(t.contains(QString("Diferença: ") + c.esperado)) << c.esperado;
        EXPECT_TRUE(t.contains("Notas de Produtor: 4471"));
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Acerto, LayoutAGroupsByClassAndDeductsWhatTheParametersSay) {
    exec("UPDATE KORVA_PEC.PARAMETROS SET LAYOUT_ACERTO = 'A', IMPRIME_INSS = 1, DESCRICAO_FUNRURAL = 'Senar/Funrural'");
    auto j = janelaAcerto();
    QString t = visualiza(*j);
    EXPECT_EQ(j->relatorioEscolhido(), "ppRelatorioA");
    // Per arroba to 2 places: 5 727,5 × 318 / 15 and 2 668,5 × 298 / 15; Funrural per line.
    EXPECT_TRUE(t.contains("121.423,00")) << t.toStdString();
    EXPECT_TRUE(t.contains("53.014,20"));
    EXPECT_TRUE(t.contains("174.437,20"));
    EXPECT_TRUE(t.contains("Senar/Funrural"));
    // Line by line: 2,3 % of 121 423,00 is 2 792,73 and of 53 014,20 is 1 219,33, together 4
    // 012,06. The net below is 174 437,20 less this sum.
    EXPECT_TRUE(t.contains("4.012,06"));
    EXPECT_TRUE(t.contains("170.425,14"));
    EXPECT_TRUE(t.contains("Despesas"));
    // Without the Funrural printed it is not deducted; a Funrural-free order has none.
    exec("UPDATE KORVA_PEC.PARAMETROS SET IMPRIME_INSS = 0, DIGITA_FUNRURAL_ORDEM_COMPRA = 1");
    // The same window prints again without being reopened, so the parameters must be read at each
    // press and not kept from the first one.
    t = visualiza(*j);
    EXPECT_FALSE(t.contains("Senar/Funrural"));
    EXPECT_TRUE(t.contains("Descontos"));
    const int liquido = t.indexOf("Valor Líquido");
    // The search starts at the net line, because the gross total earlier in the report is the same
    // 174.437,20 and would match by itself.
    EXPECT_TRUE(t.mid(liquido).contains("174.437,20"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Acerto, TheReportsSummariseTheCarcassesListTheFoetusWeighingsAndDeductTheTfsa) {
    // Lot 2: 20 bulls "Boi padrão" of 5 727,5 kg and 12 cows "Vaca padrão" of 2 668,5 kg, all of quality BOA.
    exec("INSERT INTO KORVA_PEC.PESAGEM_FETO (ID_PESAGEM_FETO, ID_LOTE_ABATE, SEQUENCIA_ABATE, PESO_BRUTO, TARA, ESTORNADO) "
         "VALUES (1, 2, 7, 12.5, 2.25, 0)");
    // ESTORNADO = 1 marks this weighing as reversed. Its gross weight of 99,9 appears nowhere
    // else, so finding it in the text would mean the row was printed.
    exec("INSERT INTO KORVA_PEC.PESAGEM_FETO (ID_PESAGEM_FETO, ID_LOTE_ABATE, SEQUENCIA_ABATE, PESO_BRUTO, TARA, ESTORNADO) "
         "VALUES (2, 2, 9, 99.9, 1, 1)");
    auto j = janelaAcerto();
    QString t = visualiza(*j);
    const int idade = t.indexOf("Resumo por Idade");
    ASSERT_GE(idade, 0) << t.toStdString();
    const QString resumoIdade = t.mid(idade);
    // For the bulls: 5 727,5 of 8 396 kg is 68,22 %, 5 727,5 / 20 heads is 286,38 kg a head, and
    // that is 19,09 arrobas of 15 kg. The cows follow the same way with 12 heads.
    for (const char* v : {"Boi padrão", "5.727,50", "68,22", "286,38", "19,09", "Vaca padrão", "2.668,50", "31,78", "222,38", "14,83"})
        EXPECT_TRUE(resumoIdade.contains(v)) << v;
    const int qualidade = t.indexOf("Resumo por Qualidade");
    ASSERT_GE(qualidade, 0);
    // The quality summary is printed before the age summary, so the text between the two headings
    // is searched. Both classes fall into BOA: 8 396 / 32 = 262,38 kg a head, or 17,49 arrobas.
    for (const char* v : {"BOA", "8.396,00", "100,00", "262,38", "17,49"}) EXPECT_TRUE(t.mid(qualidade, idade - qualidade).contains(v)) << v;
    // The foetus weighing of the lot; the reversed one is left out.
    EXPECT_TRUE(t.contains("Pesagem de Fetos"));
    // Net weight, 12,5 gross less 2,25 tare.
    EXPECT_TRUE(t.contains("10,250"));
    EXPECT_TRUE(t.contains("12,500"));
    EXPECT_FALSE(t.contains("99,900"));

    // Layout A deducts the TFSA of the settlement's note; outside Brazil it names the currency.
    exec("UPDATE KORVA_PEC.PARAMETROS SET LAYOUT_ACERTO = 'A', IMPRIME_INSS = 1");
    // The discount is reached through four tables: settlement 61 holds lot 2 and is tied to entry
    // note 6101, which carries DESCONTO_TFSA. The settlement has no advance, so the TFSA is the
    // one new deduction.
    exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO) VALUES (61, 1, 0)");
    exec("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (61, 2)");
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DESCONTO_TFSA) VALUES (6101, 1, 37.5)");
    exec("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (61, 6101)");
    auto a = janelaAcerto();
    t = visualiza(*a);
    EXPECT_TRUE(t.contains("TFSA"));
    EXPECT_TRUE(t.mid(t.indexOf("Valor Líquido")).contains("170.387,64")) << t.toStdString();  // 170 425,14 − 37,50
    EXPECT_TRUE(t.contains("Pesagem de Fetos"));
    EXPECT_FALSE(t.contains("Moeda: "));  // the demo plant's country, 1058
    // Both 1058 and 55 count as Brazil, so neither prints the currency. The window stays open
    // between the updates, which means the country is read at each preview.
    for (auto [pais, mostra] : {std::pair{55, false}, {5860, true}}) {
        exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = :P", {{"P", pais}});
        EXPECT_EQ(visualiza(*a).contains("Moeda: "), mostra) << pais;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Acerto, AnOrderUnderContractPrintsTheContractReportAndALayoutOutsideABCNone) {
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET ID_CONTRATO_MP = 1 WHERE ID_ORDEM_COMPRA_GADO = 1");
    auto j = janelaAcerto();
    // Set by hand here, as the order window is not part of this test. With it the contract report
    // is chosen whatever the layout parameter says.
    j->vPOSSUI_CONTRATO = true;
    const QString t = visualiza(*j);
    EXPECT_EQ(j->relatorioEscolhido(), "ppRelatorioContrato");
    EXPECT_TRUE(t.contains("Acerto - Contrato"));
    EXPECT_TRUE(t.contains("174.436,14"));

    exec("UPDATE KORVA_PEC.PARAMETROS SET LAYOUT_ACERTO = 'X'");
    // The order still has its contract, but vPOSSUI_CONTRATO is not set on k, so the layout letter
    // decides again. X matches no report: the message is answered, no preview opens, and the
    // chosen name stays empty.
    auto k = janelaAcerto();
    prompts->answer(ui::mrOk, "layout do relatório de acerto");
    visualiza(*k);
    EXPECT_EQ(k->relatorioEscolhido(), "");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Acerto, TheEmailIsQueuedWithTheReportAndTheSlaughterList) {
    auto j = janelaAcerto();
    // The box stays ticked for all three sends of this test; what changes between them is the
    // layout and the hook.
    hands::tick(j->chkRomaneioDoAbate);
    prompts->answer(ui::mrYes, "Deseja enviar o acerto para o email do Pecuarista?");
    hands::press(j->B_Envia);
    ASSERT_EQ(notificacoes(), 1);
    EXPECT_EQ(scalar("SELECT REMETENTE FROM KORVA.NOTIFICACAO").toString(), "compras@frigovale.com.br");
    EXPECT_EQ(scalar("SELECT DESTINATARIO FROM KORVA.NOTIFICACAO").toString(), "joao.ferreira@fazendasantaluzia.com.br");
    EXPECT_EQ(scalar("SELECT ID_PROCESSO_NOTIFICACAO FROM KORVA.NOTIFICACAO").toInt(), 8);
    EXPECT_EQ(scalar("SELECT TABELA FROM KORVA.NOTIFICACAO").toString(), "KORVA_PEC.LOTE_ABATE");
    const QString assunto = scalar("SELECT ASSUNTO FROM KORVA.NOTIFICACAO").toString();
    EXPECT_TRUE(assunto.startsWith("Acerto do abate de ")) << assunto.toStdString();
    EXPECT_FALSE(assunto.contains("<"));
    EXPECT_TRUE(scalar("SELECT MENSAGEM FROM KORVA.NOTIFICACAO").toString().contains("João Batista Ferreira"));
    // The report comes first and the list second, so the list has id 2, which the next line reads
    // back as a PDF.
    EXPECT_EQ(anexos(), (QStringList{"ACERTO_OC1.PDF", "ROMANEIO_DE_ABATE_ACERTO_OC1.PDF"}));
    EXPECT_TRUE(scalar("SELECT ANEXO FROM KORVA.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO_ANEXO = 2").toByteArray().startsWith("%PDF"));
    EXPECT_EQ(j->nomeArquivoRomaneio, "ROMANEIO_DE_ABATE_ACERTO_OC1.PDF");

    // Another layout: one text list per chosen lot from the weighing module; none while it offers none.
    exec("UPDATE KORVA.CONFIG_KORVA SET LAYOUT_ROMANEIO_ORDEM_COMPRA = 'layout_i'");
    prompts->answer(ui::mrYes, "Deseja enviar");
    hands::press(j->B_Envia);
    // The hook is still null, so this send adds just the report: two attachments before, three
    // now.
    EXPECT_EQ(anexos().size(), 3);
    QString pedido;
    // Stands in for the weighing module and records the layout asked for. The setting was written
    // in small letters, so "LAYOUT_I" shows that the name is upper-cased before the call.
    pesagem::romaneioTextoLote = [&](const QString& layout, double, double lote) {
        pedido = layout;
        return QByteArray("ROMANEIO DO LOTE ") + QByteArray::number(qint64(lote));
    };
    prompts->answer(ui::mrYes, "Deseja enviar");
    hands::press(j->B_Envia);
    EXPECT_EQ(pedido, "LAYOUT_I");
    EXPECT_EQ(anexos().last(), "ROMANEIO_DE_ABATE_ACERTO_OC1LOTE_2.txt");
    EXPECT_EQ(scalar("SELECT ANEXO FROM KORVA.NOTIFICACAO_ANEXO WHERE NOME_ARQUIVO LIKE '%.txt'").toByteArray(), "ROMANEIO DO LOTE 2");
    // One notification per send, including the one that went without a list.
    EXPECT_EQ(notificacoes(), 3);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Acerto, NoAddressOrNoSenderRefusesTheEmailBeforeAnythingIsWritten) {
    auto j = janelaAcerto();
    exec("UPDATE KORVA_VEN.ENTIDADE SET E_MAIL = NULL WHERE ID_ENTIDADE = 101");
    // The address can come from either table, so both are emptied to reach the refusal.
    exec("DELETE FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 101");
    prompts->answer(ui::mrYes, "Deseja enviar").answer(ui::mrOk, "Não existe e-mail cadastrado no cadastro do pecuarista!");
    hands::press(j->B_Envia);
    // The rancher gets an address again, so that the next refusal can only be about the sender.
    // That one also has two sources, the process default and the company's buyer address, and both
    // are cleared.
    exec("UPDATE KORVA_VEN.ENTIDADE SET E_MAIL = 'jose@x.br' WHERE ID_ENTIDADE = 101");
    exec("UPDATE KORVA.PROCESSO_NOTIFICACAO SET REMETENTE_DEFAULT = NULL WHERE ID_PROCESSO_NOTIFICACAO = 8");
    exec("UPDATE KORVA_FIS.EMPRESA SET E_MAIL_COMPRADOR = NULL");
    prompts->answer(ui::mrYes, "Deseja enviar").answer(ui::mrOk, "É necessário configurar o e-mail do Setor de Compras.");
    hands::press(j->B_Envia);
    // Answering no ends the send with no further message.
    prompts->answer(ui::mrNo, "Deseja enviar");
    hands::press(j->B_Envia);
    EXPECT_EQ(notificacoes(), 0);
    EXPECT_TRUE(anexos().isEmpty());
}

TEST_F(Acerto, SlaughterListsHAndM) {
    const QString h = textos(romaneio::layoutH({2}));
    EXPECT_TRUE(h.contains("Romaneio de Abate"));
    EXPECT_TRUE(h.contains("0001") && h.contains("0002") && h.contains("0064"));  // two bands a head, 32 heads
    EXPECT_TRUE(h.contains("32 cab."));
    EXPECT_TRUE(h.contains("8.396,00 kg"));
    EXPECT_TRUE(h.contains("Usuário: FATURISTA"));
    // A lot without carcasses gives a document with no pages, not an empty page.
    EXPECT_EQ(romaneio::layoutH({1}).pageCount(), 0);  // lot 1 has no carcasses

    const report::Document m = romaneio::layoutM(2);
    EXPECT_DOUBLE_EQ(const_cast<report::Document&>(m).page(0).widthMm, report::PaperSize::letter().widthMm);
    const QString t = textos(m);
    EXPECT_TRUE(t.contains("Total Geral:"));
    EXPECT_TRUE(t.contains("559,733"));  // 8 396 kg in arrobas
    EXPECT_TRUE(t.contains("Total Romaneio"));
    // The list prices the lot as layout A does, without rounding the arrobas first.
    EXPECT_TRUE(t.contains("174.437,20"));
    EXPECT_TRUE(t.contains("Total Condenados:"));
    EXPECT_TRUE(t.contains("0,0"));
    EXPECT_TRUE(t.contains("MACHO INTEIRO") && t.contains("FÊMEA"));
    // Weight / 15 to three places: 279,25 / 15 = 18,61667 becomes 18,617, and zero stays zero.
    struct {
        double peso, arrobas;
    } casos[] = {{2000, 133.333}, {7.5, 0.5}, {10.0005, 0.667}, {279.25, 18.617}, {0, 0}};
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(romaneio::arrobas(c.peso), c.arrobas) << c.peso;
}

TEST_F(Acerto, TheLotPagePrintsTheListAndOpensTheSettlementReportOnItsLots) {
    abre();
    int registrados = 0;
    double loteImpresso = 0;
    // Registered under the upper-case name, while the setting below is written "Layout_I", so the
    // lookup must not depend on case.
    pesagem::layoutsRomaneio()["LAYOUT_I"] = [&](TF_OrdemCompraDetalhe&, double lote) { ++registrados, loteImpresso = lote; };
    noEditor(*janela, 1, [&](TF_OrdemCompraDetalhe& d) {
        int paginas = 0;
        {
            // The driver lives in its own block: the second print must go to the registered
            // layout, with no preview to answer.
            ui::ModalDriver m;
            m.on("F_Preview", [&](ui::Form& f) {
                auto& p = static_cast<TF_Preview&>(f);
                p.FormShow();
                paginas = p.ppViewer1->pageCount();
                return int(ui::mrCancel);
            });
            hands::pickTab(d.TabSheetLotes);
            hands::press(d.SpeedButton3);
        }
        EXPECT_GT(paginas, 0);
        exec("UPDATE KORVA.CONFIG_KORVA SET LAYOUT_ROMANEIO_ORDEM_COMPRA = 'Layout_I'");
        hands::pickTab(d.TabSheetLotes);
        hands::press(d.SpeedButton3);
        EXPECT_EQ(registrados, 1);
        EXPECT_DOUBLE_EQ(loteImpresso, 2);
        // The settlement print covers the lots of the lot's settlement.
        exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO) VALUES (7, 1, 0)");
        exec("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (7, 2)");
        // Lot 2 is the one printed above, yet the settlement also holds lot 1. SetUp listed lot 2
        // alone, so finding lot 1 as well shows that the button filled the list from the
        // settlement.
        exec("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (7, 1)");
        QList<double> lotes;
        ui::ModalDriver m;
        m.on("F_OrdemCompraDetalheRelAdiantamento", [&](ui::Form& f) {
            auto& r = static_cast<TF_OrdemCompraDetalheRelAdiantamento&>(f);
            EXPECT_DOUBLE_EQ(r.vORDEM_COMPRA, 1);
            EXPECT_DOUBLE_EQ(r.vFILTRA_LOTE_ABATE, 1);
            // The list is read while the window is open, as this is the state the report would
            // print from. ORDER BY makes the result independent of the order of insertion.
            const db::ResultSet rs = db::defaultDatabase()->connection().select(
                "SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY NUMERO");
            for (const auto& row : rs.rows) lotes << row.value(0).toDouble();
            return int(ui::mrCancel);
        });
        hands::pickTab(d.TabSheetLotes);
        hands::press(d.SpeedButton5);
        EXPECT_EQ(lotes, (QList<double>{1, 2}));
    });
    // The registered lambda refers to locals of this test, so the global table is emptied before
    // they go out of scope.
    pesagem::layoutsRomaneio().clear();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test
