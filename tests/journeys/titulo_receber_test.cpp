// A receivable, as the financial clerk works it on the demo plant: "Títulos a Receber" → title M100/1 →
// "Altera": the slip service's species and account typed, "Boleto" → "Atualizar" → the slip issued at the
// service and its PDF shown; then the write-off window: M100/1 by its key, the bank type, "Baixar"; and
// M102/1 converted into a new promissory-note title whose note is printed to a PDF file.
#include <QFile>
#include <QTemporaryDir>

#include "tests/finance/receivables/plug_boleto_fixture.h"
#include "tests/journeys/jornada_fixture.h"
#include "tests/support/clock.h"

namespace jornada_test {

TEST_F(Jornada, AReceivableSlipIsIssuedWrittenOffByBankAndItsPromissoryNotePrinted) {
    // The demo's receivables fall due around the turn of 2026: the list opens on the days around this one.
    korva::test::OnDay dia(QDate(2026, 12, 28));
    const char* const cnpjSh = "11222333000181";
    const char* const tokenSh = "0123456789abcdef0123456789abcdef";
    fakes::FakePlugBoleto servico{fakes::testPki(), cnpjSh, tokenSh};
    korva::test::configuraPlugBoleto(servico, cnpjSh, tokenSh);
    struct Limpa {
        ~Limpa() { korva::test::limpaPlugBoleto(); }
    } limpa;
    carregaModulo(korva::module::Kind::Cattlebill);

    QTemporaryDir pasta;
    ui::PrinterChoice promissoria;
    promissoria.outputFile = pasta.filePath("promissoria.pdf");
    ui::ModalDriver m;
    m.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& d) {
        EXPECT_TRUE(hands::type(d, "DBE_EspecieCobranca", "71"));
        EXPECT_TRUE(hands::type(d, "DBE_NumeroConta", "0107101"));
        EXPECT_TRUE(hands::pickTab(d, "TabBoleto"));
        EXPECT_TRUE(hands::press(d, "btnAtualizar"));
        return int(ui::mrCancel);
    });
    m.on("F_Titulo_Receber_Novo_Detalhe_Boleto", [&](ui::Form& b) {
        EXPECT_TRUE(hands::type(b, "mmJustificativa", "primeira via"));
        EXPECT_TRUE(hands::press(b, "B_Visualiza"));
        return int(ui::mrOk);
    });
    m.on("F_Recebimento_Titulo_Banco", [&](ui::Form& b) {
        EXPECT_TRUE(hands::press(b, "B_OK"));
        return b.modalResult() ? b.modalResult() : int(ui::mrOk);
    });
    m.on("F_Recebimento_Titulo_Conversao", [&](ui::Form& c) {
        // One new title for the converted one, its promissory note printed before the conversion is confirmed.
        EXPECT_TRUE(hands::press(c, "b_adiciona"));
        EXPECT_TRUE(hands::clickRow(qobject_cast<QWidget*>(hands::findControl(c, "DBGrid_Destino")), 0));
        EXPECT_TRUE(hands::press(c, "B_Imprime"));
        EXPECT_TRUE(hands::press(c, "B_OK"));
        return c.modalResult() ? c.modalResult() : int(ui::mrOk);
    });
    m.on("F_Recebimento_Titulo_Conversao_Detalhe", [&](ui::Form& d) {
        // The promissory note's species is proposed; the clerk gives the due dates.
        EXPECT_TRUE(hands::type(d, "MovrenDBDateTimeEdit3", "27012027"));
        EXPECT_TRUE(hands::type(d, "MovrenDBDateTimeEdit2", "27012027"));
        EXPECT_TRUE(hands::press(d, "B_Grava"));
        return d.modalResult() ? d.modalResult() : int(ui::mrOk);
    });
    m.on("F_Preview", [&](ui::Form& p) {
        prompts->answerPrinter(promissoria);
        EXPECT_TRUE(hands::press(p, "B_Imprime"));
        return int(ui::mrCancel);
    });
    recusaOutrasJanelas(m);

    // The slip.
    std::unique_ptr<ui::Form> lista(ui::createWindow("F_Titulo_Receber_Novo"));
    ASSERT_TRUE(lista);
    lista->show();
    QWidget* titulos = qobject_cast<QWidget*>(hands::findControl(*lista, "view_TituloReceber"));
    ASSERT_TRUE(hands::clickRow(titulos, linhaCom(titulos, "M100/1")));
    ASSERT_TRUE(hands::press(*lista, "B_Altera"));
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    bool incluido = false;
    for (const auto& r : servico.http().requests())
        if (r.method == "POST" && r.body.find("\"TituloValor\"") != std::string::npos) incluido = true;
    EXPECT_TRUE(incluido) << "no slip was included at the service";
    EXPECT_FALSE(scalar("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7001")
                     .toString().isEmpty());
    ASSERT_EQ(abertos.size(), 1) << abertos.join("\n").toStdString();
    QFile boleto(abertos[0].section(' ', 1));
    ASSERT_TRUE(boleto.open(QIODevice::ReadOnly)) << abertos[0].toStdString();
    EXPECT_TRUE(boleto.readAll().startsWith("%PDF")) << "the slip shown is the service's PDF";
    boleto.close();
    // A real slip: the bank's form with the title's document number and the payer.
    const QString slip = samples::pdfText(boleto.fileName()).simplified();
    EXPECT_TRUE(slip.contains("M100/1") && slip.contains("Banco")) << slip.toStdString();

    // The write-off by bank, then the conversion, each title typed by its key and inserted with Ins.
    std::unique_ptr<ui::Form> baixa(ui::createWindow("F_Recebimento_Titulo"));
    ASSERT_TRUE(baixa);
    baixa->show();
    QWidget* abertas = qobject_cast<QWidget*>(hands::findControl(*baixa, "DBGrid3"));
    const struct {
        const char* chave;
        const char* numero;
        const char* tipo;
    } baixas[] = {{"7001", "M100/1", "42"}, {"7004", "M102/1", "45"}};
    for (const auto& b : baixas) {
        SCOPED_TRACE(b.numero);
        EXPECT_TRUE(hands::type(*baixa, "Edit1", b.chave, hands::Leave::Stay));
        EXPECT_TRUE(hands::pressKey(*baixa, "Ins"));
        EXPECT_TRUE(hands::type(*baixa, "Edit3", b.tipo));
        EXPECT_TRUE(hands::clickRow(abertas, linhaCom(abertas, b.numero)));
        EXPECT_TRUE(hands::press(*baixa, "b_baixar"));
        ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    }
    EXPECT_EQ(m.runs(), (QStringList{"F_Titulo_Receber_Novo_Detalhe", "F_Titulo_Receber_Novo_Detalhe_Boleto",
                                     "F_Recebimento_Titulo_Banco", "F_Recebimento_Titulo_Conversao",
                                     "F_Recebimento_Titulo_Conversao_Detalhe", "F_Preview"}));

    // M100/1 paid into the bank account; M102/1 settled into a new title of the client for its 1.200,00.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO R JOIN KORVA_FIN.MOVIMENTO_BANCARIO M "
                     "ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = R.SEQUENCIAL_MOVIMENTO_BANCARIO "
                     "WHERE R.SEQUENCIAL_TITULO_RECEBER = 7001 AND M.VALOR >= 850").toInt(), 1);
    for (int chave : {7001, 7004})
        EXPECT_FALSE(scalar("SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :K",
                            {{"K", chave}}).isNull()) << chave;
    const db::ResultSet novos = db_->host().select(
        "SELECT T.VALOR, T.CODIGO_CLIENTE, T.DATA_BAIXA, E.CODIGO_ESPECIE FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER O "
        "JOIN KORVA_FIN.ITEM_CONVERSAO_RECEBER D ON D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO "
        "JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_DESTINO "
        "LEFT JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
        "WHERE O.SEQUENCIAL_TITULO_ORIGEM = 7004");
    ASSERT_EQ(novos.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(novos.rows[0][0].toDouble(), 1200.0);
    EXPECT_EQ(novos.rows[0][1].toInt(), 200);
    EXPECT_TRUE(novos.rows[0][2].isNull());
    EXPECT_EQ(novos.rows[0][3].toString(), "NPR");
    const QString nota = samples::pdfText(promissoria.outputFile).simplified();
    for (const char* trecho : {"NOTA PROMISSÓRIA", "R$1.200,00", "a quantia de mil e duzentos reais",
                               "27 de Janeiro de 2027", "Emitente: Supermercado Pantanal Ltda"})
        EXPECT_TRUE(nota.contains(QString::fromUtf8(trecho))) << trecho << "\n" << nota.toStdString();
}

}  // namespace jornada_test
