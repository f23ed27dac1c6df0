// Payment receipts of the selected titles.
#include <algorithm>
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <tuple>

#include "finance/payables/titulo_pagar_data_pagamento.h"
#include "framework/korva.h"
#include "framework/preview.h"
#include "platform/db/dates.h"
#include "platform/report/render.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "tests/finance/payables/pagar_fixture.h"
#include "tests/support/user_hands.h"
#include "tests/support/png.h"

namespace pagar_test {

class Recibos : public Pagar {
  public:
    void SetUp() override {
        Pagar::SetUp();
        // A second payee: the rancher 2001 with a title paid in full today.
        exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR,\n"
             " DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, DATA_BAIXA, CODIGO_INDICE, ORIGEM, VALOR, NUMERO_TITULO,\n"
             " SEQUENCIAL_ESPECIE_TITULO) VALUES (4920, 1, 1, 2001, TRUNC(SYSDATE) - 3, TRUNC(SYSDATE), TRUNC(SYSDATE), TRUNC(SYSDATE), 1,\n"
             " 'D', 250, 'R-9', 13)");
        exec("INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, VALOR_LIQUIDO,\n"
             " CODIGO_TIPO_BAIXA) VALUES (4920, 4920, TRUNC(SYSDATE), 250, 250, 11)");
        LimpaClausulaIn(0);
        InsereClausulaIn(0, 4900.0);
        InsereClausulaIn(0, 4920.0);
    }
    TF_Titulo_Pagar_DataPagamento& d() { return *lista->dataPagamento(); }
    // The list shown with every situation ticked, the titles selected (the first current) and "Recibo"
    // pressed in the installation's layout; the previewed pages' texts, one list per page, "[imagem]" for
    // each image.
    // `data`: the payment date typed into the date dialog of layouts C and D (else the one it offers).
    QList<QStringList> recibo(const QString& layout, std::initializer_list<double> chaves, const QDate& data = {}) {
        exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_RECIBO_PAGAR = :L, RECIBO_TITULO_PAGAR = '1'", {{"L", layout}});
        lista->show();
        for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) korva::test::tick(c);
        korva::test::press(lista->B_Pesquisa);
        // Ticked as a user ticks them: a click on one title, Ctrl and a click on each further one, the first
        // of the list clicked last, so that it is the current one.
        QList<double> ordem(chaves);
        std::reverse(ordem.begin(), ordem.end());
        for (qsizetype i = 0; i < ordem.size(); ++i) {
            EXPECT_TRUE(q().locate("SEQUENCIAL_TITULO_PAGAR", ordem[i])) << ordem[i];
            if (i == 0) korva::test::clickRow(lista->DBGrid1, q().recNo() - 1);
            else korva::test::ctrlClickRow(lista->DBGrid1, q().recNo() - 1);
        }
        QList<QStringList> paginas;
        ui::ModalDriver driver;
        driver.on("F_Preview", [&](ui::Form& f) {
            auto& p = static_cast<TF_Preview&>(f);
            if (const auto& doc = p.ppViewer1->document())
                for (int i = 0; i < doc->pageCount(); ++i) {
                    paginas << doc->page(i).texts();
                    for (const report::Item& item : doc->page(i).items)
                        if (item.kind == report::ItemKind::Image) paginas.last() << "[imagem]";
                }
            return int(ui::mrOk);
        });
        driver.on("F_Titulo_Pagar_DataPagamento", [&](ui::Form& f) {
            auto& dialogo = static_cast<TF_Titulo_Pagar_DataPagamento&>(f);
            if (data.isValid()) korva::test::type(dialogo.data_pagamento, data.toString("dd/MM/yyyy"));
            korva::test::press(dialogo.B_OK);
            return int(ui::mrNone);
        });
        korva::test::press(lista->B_Recibo);
        lista->hide();
        return paginas;
    }
    QString extenso(double v) { return "(" + scalar("SELECT KORVA.EXTENSO(:V) FROM DUAL", {{"V", v}}).toString() + ")"; }
};

// A receipt of a date qualifies the payment by the title's payments and settlement and closes with the
// firm's city and the date written out; layout A dates the receipt by the due date, its month's name padded
// to the longest one.
TEST_F(Recibos, AReceiptReadsItsDateAndQualifiesThePaymentByTheTitlesPayments) {
    const QDate dia(2024, 3, 5);
    const struct {
        double chave;
        QList<QDate> pagamentos;
        QDate baixa;
        const char* referencia;
    } casos[] = {
        {4940, {dia}, dia, "referente ao pagamento total do(s):"},
        {4941, {dia.addDays(-4), dia}, dia, "referente ao pagamento final do(s):"},
        {4942, {dia}, {}, "referente ao pagamento parcial do(s):"},
        {4943, {dia, dia.addDays(1)}, dia.addDays(1), "referente ao pagamento parcial do(s):"},
    };
    const QString cidade = scalar("SELECT CIDADE FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toString();
    for (const auto& k : casos) {
        SCOPED_TRACE(k.chave);
        exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR,\n"
             " DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, DATA_BAIXA, CODIGO_INDICE, ORIGEM, VALOR, NUMERO_TITULO,\n"
             " SEQUENCIAL_ESPECIE_TITULO) VALUES (:K, 1, 1, 2001, :E, :V, :V, :B, 1, 'D', 100, 'Q-1', 13)",
             {{"K", k.chave}, {"E", dia.addDays(-10)}, {"V", dia}, {"B", k.baixa.isValid() ? QVariant(k.baixa) : QVariant()}});
        int n = 0;
        for (const QDate& d : k.pagamentos)
            exec("INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR,\n"
                 " VALOR_LIQUIDO, CODIGO_TIPO_BAIXA) VALUES (:P, :K, :D, 50, 50, 11)",
                 {{"P", k.chave * 10 + n++}, {"K", k.chave}, {"D", d}});
        const QList<QStringList> c = recibo("LAYOUT_C", {k.chave}, dia);
        ASSERT_EQ(c.size(), 1);
        EXPECT_EQ(c[0].count(k.referencia), 2) << c[0].join("|").toStdString();
        EXPECT_EQ(c[0].count(cidade + ", 05 de MARÇO de 2024"), 2) << c[0].join("|").toStdString();
    }
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR,\n"
         " DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_INDICE, ORIGEM, VALOR, NUMERO_TITULO,\n"
         " SEQUENCIAL_ESPECIE_TITULO) VALUES (4944, 1, 1, 2001, :E, :V, :V, 1, 'D', 100, 'Q-2', 13)",
         {{"E", QDate(2024, 4, 1)}, {"V", QDate(2024, 5, 1)}});
    const QList<QStringList> a = recibo("LAYOUT_A", {4944});
    ASSERT_EQ(a.size(), 1);
    EXPECT_TRUE(a[0].contains(cidade.toUpper() + ", 01 de MAIO      de 2024")) << a[0].join("|").toStdString();
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The paying company's block reads as the form has it: phone, name, branch, city; layout F's block has no phone.
TEST_F(Recibos, ThePayingCompanysBlockReadsInTheFormsOrder) {
    const QString fone = "Fone/Fax " + scalar("SELECT TELEFONE FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toString();
    const QString empresa =
        "Empresa " + scalar("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toString();
    const QList<QStringList> b = recibo("LAYOUT_B", {4900});
    ASSERT_FALSE(b.isEmpty());
    const qsizetype i = b[0].indexOf(fone);
    ASSERT_GE(i, 0) << b[0].join("|").toStdString();
    EXPECT_EQ(b[0].value(i + 1), empresa);
    const QList<QStringList> f = recibo("LAYOUT_F", {4900});
    ASSERT_FALSE(f.isEmpty());
    EXPECT_TRUE(f[0].contains(empresa));
    EXPECT_FALSE(f[0].contains(fone));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Recibos, LayoutBGivesEachPayeeItsOwnPaidAmountInTwoCopies) {
    const QList<QStringList> doc = recibo("LAYOUT_B", {4900, 4920});
    ASSERT_EQ(doc.size(), 2);
    // Title 4900 of the firewood supplier, value 1 200.00: 300.00 paid and a cheque of 200.00 that came back,
    // so 300.00 received in figures and in words, and 900.00 still open: nothing is discharged.
    const QStringList& lenha = doc[0];
    EXPECT_EQ(lenha.count("Valor Recebido R$ 300,00"), 2);
    EXPECT_EQ(lenha.count("a importância líquida de R$ 300,00"), 2);
    EXPECT_TRUE(lenha.contains("Nome Lenha Pantanal Ltda"));
    EXPECT_EQ(lenha.count(extenso(300)), 2);
    EXPECT_TRUE(lenha.contains("referente ao pagamento do(s):"));
    EXPECT_TRUE(lenha.contains("1ª Via"));
    EXPECT_TRUE(lenha.contains("2ª Via"));
    EXPECT_TRUE(lenha.contains("Título(s): 4410-1/2"));
    EXPECT_EQ(lenha.count("Por ser verdade, firmo o presente recibo. "), 2);
    EXPECT_FALSE(lenha.join('|').contains("nada mais tendo a receber"));
    EXPECT_TRUE(doc[1].contains("Valor Recebido R$ 250,00"));
    EXPECT_TRUE(doc[1].contains(extenso(250)));
    EXPECT_TRUE(doc[1].contains(
        "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a receber. "));
    EXPECT_TRUE(doc[1].contains("Nome João Batista Ferreira"));
    // Layout F: a payee whose titles are still open signs the short sentence.
    const QList<QStringList> f = recibo("LAYOUT_F", {4900, 4920});
    ASSERT_EQ(f.size(), 2);
    EXPECT_TRUE(f[0].contains("Por ser verdade, firmo o presente recibo. "));
    EXPECT_TRUE(f[1].contains(
        "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a receber. "));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Recibos, LayoutsOfADateQualifyThePaymentAndListItsForms) {
    const QList<QStringList> c = recibo("LAYOUT_C", {4900, 4920}, db::serverToday());
    // Only the rancher was paid today, in full and once.
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(c[0].count("referente ao pagamento total do(s):"), 2);
    EXPECT_EQ(c[0].count("Pagamento Nº  do Banco  - "), 2);  // a payment without a bank movement
    EXPECT_EQ(c[0].count("Valor Recebido R$ 250,00"), 2);
    // The firewood supplier's first payment date: the title is still open.
    const QList<QStringList> parcial = recibo("LAYOUT_D", {4900, 4920}, db::serverToday().addDays(-5));
    ASSERT_EQ(parcial.size(), 1);
    EXPECT_TRUE(parcial[0].contains("referente ao pagamento parcial do(s):"));
    // Out of range dates go as none: no title is found, and the current title has no payment to receipt.
    prompts->answer(ui::mrOk, "Não existe pagamento para o título 4410-1/2!");
    EXPECT_TRUE(recibo("LAYOUT_C", {4900, 4920}, QDate(1969, 12, 31)).isEmpty());
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    // Any other layout: one receipt per title.
    const QList<QStringList> a = recibo("", {4900, 4920});
    ASSERT_EQ(a.size(), 2);
    EXPECT_TRUE(a[0].contains("R E C I B O"));
    EXPECT_TRUE(a[0].contains("Referente a: 4410-1/2"));
    EXPECT_TRUE(a[0].contains("Recebemos de FRIGORÍFICO VALE DO BOI LTDA"));
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// What a payee received counts its title and invoice payments less what was reversed; layout F lists them
// line by line, with both movements of a reversal, under the company's formatted registration. A title paid
// by an invoice alone has its receipt.
TEST_F(Recibos, TheReceivedAmountAndLayoutFsLinesCountEveryKindOfPayment) {
    exec("INSERT INTO KORVA_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, VALOR_LIQUIDO,\n"
         " CODIGO_TIPO_BAIXA) VALUES (4900, 4900, TRUNC(SYSDATE) - 1, 250, 250, 11)");
    const QList<QStringList> f = recibo("LAYOUT_F", {4900});
    ASSERT_EQ(f.size(), 1);
    const QStringList& t = f[0];
    EXPECT_EQ(t.count("Valor Recebido R$ 550,00"), 2);  // 300 + the cheque's 200 less its return + 250
    EXPECT_EQ(t.count(extenso(550)), 2);
    EXPECT_TRUE(t.contains("Inscrição Estadual 28.312.345-1"));
    EXPECT_EQ(t.count("Através das formas de Pagamento:"), 2);
    int linhas = 0, estornos = 0;
    for (const QString& l : t) {
        if (!l.startsWith("Tipo: ")) continue;
        ++linhas;
        EXPECT_TRUE(l.contains(" Documento: ") && l.contains(" Data: ") && l.contains(" Valor : ")) << l.toStdString();
        if (l.contains("(EST) 000318")) ++estornos;
    }
    EXPECT_EQ(linhas, 2 * 5);
    EXPECT_EQ(estornos, 2);
    // A title paid by an invoice payment only.
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR,\n"
         " DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_INDICE, ORIGEM, VALOR, NUMERO_TITULO,\n"
         " SEQUENCIAL_ESPECIE_TITULO) VALUES (4930, 1, 1, 2001, TRUNC(SYSDATE) - 3, TRUNC(SYSDATE), TRUNC(SYSDATE), 1, 'D', 250,\n"
         " 'F-1', 13)");
    exec("INSERT INTO KORVA_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, VALOR_LIQUIDO,\n"
         " CODIGO_TIPO_BAIXA) VALUES (4930, 4930, TRUNC(SYSDATE), 250, 250, 11)");
    const QList<QStringList> b = recibo("LAYOUT_B", {4930});
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b[0].count("Valor Recebido R$ 250,00"), 2);
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A payee with open and settled titles gets a receipt for each, both telling in words what the payee received
// and neither discharging the open title.
TEST_F(Recibos, APayeesReceiptsAreWordedWithWhatThePayeeReceived) {
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR,\n"
         " DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, DATA_BAIXA, CODIGO_INDICE, ORIGEM, VALOR, NUMERO_TITULO,\n"
         " SEQUENCIAL_ESPECIE_TITULO) VALUES (4931, 1, 1, 310, TRUNC(SYSDATE) - 3, TRUNC(SYSDATE), TRUNC(SYSDATE), TRUNC(SYSDATE),\n"
         " 1, 'D', 100, 'NF-56', 13)");
    exec("INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, VALOR_LIQUIDO,\n"
         " CODIGO_TIPO_BAIXA) VALUES (4931, 4931, TRUNC(SYSDATE), 100, 100, 11)");
    const QList<QStringList> b = recibo("LAYOUT_B", {4900, 4931});
    ASSERT_EQ(b.size(), 2);
    for (const QStringList& t : b) {
        EXPECT_EQ(t.count("Valor Recebido R$ 400,00"), 2);  // 300 of the open title, 100 of the settled one
        EXPECT_EQ(t.count(extenso(400)), 2);
        EXPECT_EQ(t.count("Por ser verdade, firmo o presente recibo. "), 2);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The payments of a date are told with their document and bank; the amount only for a title paid in
// several rows.
TEST_F(Recibos, ThePaymentsOfADateNameTheirDocumentAndBank) {
    exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_EMPRESA) VALUES (4920, 237, 1)");
    exec("INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, ESPECIE,\n"
         " DOCUMENTO, VALOR) VALUES (4920, 4920, TRUNC(SYSDATE), 'TED', '000777', 250)");
    exec("UPDATE KORVA_FIN.PAGAMENTO_TITULO SET SEQUENCIAL_MOVIMENTO_BANCARIO = 4920, MOEDA_PAGAMENTO = 1\n"
         " WHERE SEQUENCIAL_PAGAMENTO_TITULO = 4920");
    const QString linha = "Pagamento Nº 000777 do Banco 237 - Banco Bradesco S.A.";
    QList<QStringList> c = recibo("LAYOUT_C", {4920});
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(c[0].count(linha), 2);
    exec("INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, VALOR_LIQUIDO,\n"
         " CODIGO_TIPO_BAIXA, MOEDA_PAGAMENTO) VALUES (4921, 4920, TRUNC(SYSDATE) - 1, 50, 50, 11, 1)");
    // The remarks of the date's payments follow under "Observações:", the title's line once.
    exec("UPDATE KORVA_FIN.PAGAMENTO_TITULO SET OBSERVACAO = 'Pago por TED' WHERE SEQUENCIAL_PAGAMENTO_TITULO = 4920");
    c = recibo("LAYOUT_C", {4920});
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(c[0].count("Observações:"), 2);
    EXPECT_EQ(c[0].count("Título No. R-9: "), 2);
    EXPECT_EQ(c[0].count("Pago por TED"), 2);
    const QString cifra = scalar("SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = 1").toString();
    EXPECT_EQ(c[0].count(linha + " no valor de " + cifra + "250,00"), 2);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Layout C puts the title's line beside the title's first remark of the date, even when the title's first
// payment has none: a remark never stands without its title; a further remark has a blank beside it.
TEST_F(Recibos, LayoutCsTitleLineGoesWithTheTitlesFirstRemark) {
    exec("INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, VALOR_LIQUIDO,\n"
         " CODIGO_TIPO_BAIXA, OBSERVACAO) VALUES (4922, 4920, TRUNC(SYSDATE), 20, 20, 11, 'Segunda TED')");
    QList<QStringList> c = recibo("LAYOUT_C", {4920});
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(c[0].count("Segunda TED"), 2);
    EXPECT_EQ(c[0].count("Título No. R-9: "), 2);
    exec("UPDATE KORVA_FIN.PAGAMENTO_TITULO SET OBSERVACAO = 'Primeira TED' WHERE SEQUENCIAL_PAGAMENTO_TITULO = 4920");
    c = recibo("LAYOUT_C", {4920});
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(c[0].count("Título No. R-9: "), 2);
    EXPECT_EQ(c[0].count("Primeira TED"), 2);
    EXPECT_EQ(c[0].count("Segunda TED"), 2);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A customer and a supplier of one code are two payees, and each company receipts its own titles.
TEST_F(Recibos, PayeesOfOneCodeAndTitlesOfTwoCompaniesGetTheirOwnReceipts) {
    exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) SELECT 310, 'Cliente Trezentos e Dez' FROM DUAL\n"
         " WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 310)");
    const QString cliente = scalar("SELECT RAZAO_SOCIAL FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 310").toString();
    for (const auto& [chave, empresa, clienteDoTitulo] : {std::tuple{4934, 1, QVariant(310)}, {4935, 2, QVariant()}}) {
        exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR,\n"
             " CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_INDICE, ORIGEM, VALOR, NUMERO_TITULO,\n"
             " SEQUENCIAL_ESPECIE_TITULO) VALUES (:K, :E, :E, 310, :C, TRUNC(SYSDATE) - 3, TRUNC(SYSDATE) + 9, TRUNC(SYSDATE) + 9,\n"
             " 1, 'D', 400, 'C-1', 13)",
             {{"K", chave}, {"E", empresa}, {"C", clienteDoTitulo}});
        exec("INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, VALOR_LIQUIDO,\n"
             " CODIGO_TIPO_BAIXA) VALUES (:K, :K, TRUNC(SYSDATE), 40, 40, 11)",
             {{"K", chave}});
    }
    exec("INSERT INTO KORVA.EMPRESAS_PERMITIDAS (USUARIO, CODIGO_EMPRESA) SELECT 'FATURISTA', 2 FROM DUAL\n"
         " WHERE NOT EXISTS (SELECT 1 FROM KORVA.EMPRESAS_PERMITIDAS WHERE USUARIO = 'FATURISTA' AND CODIGO_EMPRESA = 2)");
    const QString empresa2 = scalar("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2").toString();
    const QList<QStringList> b = recibo("LAYOUT_B", {4900, 4934, 4935});
    ASSERT_EQ(b.size(), 3);
    QStringList recibos;
    for (const QStringList& t : b) {
        const QString nome = t.contains("Nome " + cliente) ? "cliente" : "fornecedor";
        const QString valor = t.contains("Valor Recebido R$ 300,00") ? "300" : t.contains("Valor Recebido R$ 40,00") ? "40" : "?";
        recibos << nome + " " + valor + (t.contains("Empresa " + empresa2) ? " empresa 2" : "");
    }
    recibos.sort();
    EXPECT_EQ(recibos.join(" | ").toStdString(), "cliente 40 | fornecedor 300 | fornecedor 40 empresa 2");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The company's logo heads every receipt, of the payee layouts (each copy) and of layout A.
TEST_F(Recibos, TheCompanysLogoHeadsEveryReceipt) {
    exec("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = 1",
         {{"L", korva::test::pngDeUmaCor(40, 20, Qt::darkGreen)}});
    for (const auto& [layout, imagens] : {std::pair{"LAYOUT_B", 2}, {"LAYOUT_A", 1}}) {
        SCOPED_TRACE(layout);
        const QList<QStringList> r = recibo(layout, {4900});
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(r[0].count("[imagem]"), imagens);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Layout A adds the daily interest of the days past the original due date and takes off the daily discount
// of the days before it.
TEST_F(Recibos, LayoutATellsTheDailyInterestAndDiscountOfTheDays) {
    const struct {
        double chave;
        int dias;  // the original due date from today
        const char *coluna, *linha;
    } casos[] = {{4932, -10, "MORA_DIARIA", "ACRÉSCIMOS.......... R$ 10,00"}, {4933, 5, "DESCONTO_DIARIO", "DESCONTOS........... R$ 10,00"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.linha);
        exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR,\n"
             " DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_INDICE, ORIGEM, VALOR, NUMERO_TITULO,\n"
             " SEQUENCIAL_ESPECIE_TITULO) VALUES (:K, 1, 1, 2001, TRUNC(SYSDATE) - 20, :V, :V, 1, 'D', 500, 'A-1', 13)",
             {{"K", k.chave}, {"V", db::serverToday().addDays(k.dias)}});
        exec(QString("UPDATE KORVA_FIN.TITULO_PAGAR SET %1 = %2 WHERE SEQUENCIAL_TITULO_PAGAR = :K").arg(k.coluna, k.dias < 0 ? "1" : "2"),
             {{"K", k.chave}});
        const QList<QStringList> a = recibo("LAYOUT_A", {k.chave});
        ASSERT_EQ(a.size(), 1);
        EXPECT_TRUE(a[0].contains(QString::fromUtf8(k.linha))) << a[0].join("|").toStdString();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The receipt asked for by another sender than the button goes to the printer, not to the preview. No
// control of the list sends it: the handler is called as such a caller does.
TEST_F(Recibos, AReceiptFromAnotherSenderIsPrinted) {
    exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_RECIBO_PAGAR = 'LAYOUT_B', RECIBO_TITULO_PAGAR = '1'");
    lista->show();
    for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) korva::test::tick(c);
    korva::test::press(lista->B_Pesquisa);
    ASSERT_TRUE(q().locate("SEQUENCIAL_TITULO_PAGAR", 4900));
    korva::test::clickRow(lista->DBGrid1, q().recNo() - 1);
    QList<QStringList> impressos;
    const auto antes = TF_Titulo_Pagar::ImprimeRecibo;
    TF_Titulo_Pagar::ImprimeRecibo = [&](const report::Document& d) {
        for (int i = 0; i < d.pageCount(); ++i) impressos << d.page(i).texts();
    };
    ui::ModalDriver driver;
    bool previsto = false;
    driver.on("F_Preview", [&](ui::Form&) {
        previsto = true;
        return int(ui::mrOk);
    });
    // Asked for by a sender other than the list's "Recibo" button: no control of this window is such a
    // sender, so the handler is called directly with one.
    QObject outro;
    lista->B_ReciboClick(&outro);
    TF_Titulo_Pagar::ImprimeRecibo = antes;
    EXPECT_FALSE(previsto);
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(impressos[0].count("Valor Recebido R$ 300,00"), 2);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Recibos, TheReceiptCommandNeedsTheCurrentRowSelectedAndPreviewsAPrintableDocument) {
    // The plant prints receipts of payables: the list shows "Recibo".
    exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_RECIBO_PAGAR = 'LAYOUT_B', RECIBO_TITULO_PAGAR = '1'");
    lista->show();
    for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) korva::test::tick(c);
    korva::test::press(lista->B_Pesquisa);
    ASSERT_TRUE(q().locate("SEQUENCIAL_TITULO_PAGAR", 4900));
    prompts->answer(ui::mrOk, "ATENÇÃO: É necessário selecionar o(s) Título(s) !");
    korva::test::press(lista->B_Recibo);
    korva::test::clickRow(lista->DBGrid1, q().recNo() - 1);
    ui::ModalDriver driver;
    QStringList textos;
    QTemporaryDir pasta;
    driver.on("F_Preview", [&](ui::Form& f) {
        auto& p = static_cast<TF_Preview&>(f);
        if (p.ppViewer1->document()) {
            textos = p.ppViewer1->document()->page(0).texts();
            report::renderPdf(*p.ppViewer1->document(), pasta.path() + "/recibo.pdf");
        }
        return int(ui::mrOk);
    });
    korva::test::press(lista->B_Recibo);
    EXPECT_TRUE(textos.contains("Valor Recebido R$ 300,00"));
    EXPECT_GT(QFileInfo(pasta.path() + "/recibo.pdf").size(), 1000);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0").toInt(), 1);  // the selection stays listed
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace pagar_test
