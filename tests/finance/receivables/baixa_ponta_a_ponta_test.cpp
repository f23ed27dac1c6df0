// End to end on the demo plant: a full return of printed note 4401 (client 200), the write-off window opened
// from the return wizard's "&Baixa Título", and there two titles written off by the bank type into one
// movement, one by a cheque read from the reader on a pseudo-terminal, two converted into two new titles whose
// promissory notes are previewed, the bank write-off cancelled again; then one of the new titles given the
// species and account of the slip service in its editor, its slip issued at the fake service and previewed.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "finance/receivables/boleto_titulo_receber.h"
#include "finance/receivables/recebimento_titulo.h"
#include "finance/receivables/recebimento_titulo_banco.h"
#include "finance/receivables/recebimento_titulo_cheque.h"
#include "finance/receivables/recebimento_titulo_cheque_detalhe.h"
#include "finance/receivables/recebimento_titulo_conversao.h"
#include "finance/receivables/relatorio_nota_promissoria.h"
#include "finance/receivables/titulo_receber_novo.h"
#include "finance/receivables/titulo_receber_novo_detalhe.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "framework/preview.h"
#include "notes/returns/devolucao_mercadoria.h"
#include "notes/returns/devolucao_mercadoria_assistente.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/report/render.h"
#include "platform/serial/serial_port.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "platform/ui/window_registry.h"
#include "tests/fakes/fake_leitor_codbar.h"
#include "tests/finance/receivables/recebimento_titulo_fixture.h"
#include "tests/finance/receivables/plug_boleto_fixture.h"
#include "tests/platform/fiscal/pdf_text.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace {

const char* const kCnpjSh = "11222333000181";
const char* const kToken = "0123456789abcdef0123456789abcdef";

using baixa_test::cmc7;
using baixa_test::espera;
namespace hands = korva::test;

class BaixaPontaAPonta : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<korva::test::TempDatabase>();
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::ScriptedPrompter::setFailureReporter([](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
        DefineAbridorArquivos([this](const QString& verbo, const QString& arquivo) {
            abertos << verbo + ':' + arquivo;
            return true;
        });
        korva::test::configuraPlugBoleto(servico, kCnpjSh, kToken);
        // The station's cheque reader on the pseudo-terminal; the user may cancel write-offs.
        exec("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, PORTA_LEITOR)\n"
             " VALUES (:E, :S, 'S', :P)",
             {{"E", EmpresaAtual().toInt()}, {"S", NomeEstacao().toUpper()}, {"P", leitor.porta()}});
        exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_LEITOR_CHEQUE = 1");
        exec("UPDATE KORVA_RH.FUNCIONARIO SET CANCELAR_LIQUIDACAO = 1 WHERE USERNAME = USER");
        exec("INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, CANCELAR_LIQUIDACAO)\n"
             " SELECT 7701, USER, 1 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = USER)");
    }
    void TearDown() override {
        korva::test::limpaPlugBoleto();
        DefineAbridorArquivos({});
        ui::setExceptionHandler({});
        scope.reset();
        ui::ScriptedPrompter::setFailureReporter({});
    }

    db::Connection& c() { return db->database().connection(); }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) { c().execute(sql, p); }
    QVariant valor(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
        return c().scalar(sql, p);
    }
    bool liquidado(int chave) {
        return !valor("SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :K", {{"K", chave}})
                    .isNull();
    }
    static QDateTime dia(int dias) { return QDateTime(db::serverToday().addDays(dias), QTime(0, 0)); }

    // The user's hand in the write-off window: the type typed in its field, the titles picked in the grid of
    // open titles, "&Baixar".
    static void baixa(TF_Recebimento_Titulo& w, int tipo, std::initializer_list<int> chaves) {
        hands::type(w.Edit3, QString::number(tipo));
        w.DBGrid3->clearSelectedRows();
        for (int k : chaves) {
            ASSERT_TRUE(w.Q_Titulo_Aberto->locate("SEQUENCIAL_TITULO_RECEBER", k)) << k;
            w.DBGrid3->selectRow(w.Q_Titulo_Aberto->recNo() - 1);
        }
        hands::press(w.b_baixar);
    }

    std::unique_ptr<korva::test::TempDatabase> db;
    ui::ScriptedPrompter* prompts = nullptr;
    std::unique_ptr<ui::ScopedPrompter> scope;
    QStringList erros, abertos;
    fakes::FakePlugBoleto servico{fakes::testPki(), kCnpjSh, kToken};
    korva::test::FakeLeitorCodBar leitor;
};

TEST_F(BaixaPontaAPonta, FromTheReturnWizardToASlipAtTheService) {
    TF_DevolucaoMercadoria devolucao;
    devolucao.CarregaNota(4401);
    devolucao.CB_TipoDevolucao->setItemIndex(0);
    devolucao.RG_ParcialIntegral->setItemIndex(1);
    TF_DevolucaoMercadoriaAssistente assistente(&devolucao);
    assistente.show();

    const QString linha = cmc7("3410987", "0185432105", "0000112233");
    QStringList notas;  // the promissory notes' text as the preview's PDF has it
    QList<double> novos;
    QVariant movimento;
    QString totalBanco;
    double valorMovimento = 0, valorCheque = 0;
    ui::ModalDriver driver;
    driver.on("F_Recebimento_Titulo_Banco", [&](ui::Form& f) {
        auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
        EXPECT_EQ(b.Edit7->text(), "DIVERSOS");
        totalBanco = b.Label9->caption();
        hands::press(b.B_OK);
        return int(ui::mrOk);
    });
    driver.on("F_Recebimento_Titulo_Cheque_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(f);
        db::Query& q = *d.MainTable;
        EXPECT_TRUE(d.ComPort->connected());
        valorCheque = q.fieldByName("VALOR").asFloat();  // the title's net, its fine and interest included
        leitor.envia(QByteArray("\x02<") + linha.left(8).toLatin1() + "<" + linha.mid(8, 10).toLatin1() + ">" +
                     linha.mid(18).toLatin1() + QByteArray(":\x03"));
        espera([&] { return q.fieldByName("CODIGO_BARRA").asString() == linha; });
        EXPECT_EQ(q.fieldByName("NUMERO_CHEQUE").asString(), "543210");
        hands::type(d.DBDateEdit1, db::serverToday().addDays(20).toString("ddMMyyyy"));
        hands::press(d.B_Grava);
        return int(ui::mrOk);
    });
    driver.on("F_Recebimento_Titulo_Cheque", [&](ui::Form& f) {
        auto& j = static_cast<TF_Recebimento_Titulo_Cheque&>(f);
        hands::press(j.SpeedButton1);
        EXPECT_EQ(j.lbTotalCheque->caption(), db::formatFloat(",0.00", valorCheque));
        hands::press(j.B_OK);
        return int(ui::mrOk);
    });
    driver.on("F_Recebimento_Titulo_Conversao_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(f);
        db::Query& q = *d.MainTable;
        if (novos.isEmpty()) hands::type(d.VALOR, "1250,00");
        novos << q.fieldByName("VALOR").asFloat();
        // The user gives another species in place of the proposed "NPR".
        hands::type(d.CODIGO_ESPECIE, "TIT");
        const QString vencimento = dia(30 * novos.size()).date().toString("ddMMyyyy");
        hands::type(d.MovrenDBDateTimeEdit3, vencimento);
        hands::type(d.MovrenDBDateTimeEdit2, vencimento);
        hands::press(d.B_Grava);
        return int(ui::mrOk);
    });
    driver.on("F_Recebimento_Titulo_Conversao", [&](ui::Form& f) {
        auto& c = static_cast<TF_Recebimento_Titulo_Conversao&>(f);
        EXPECT_EQ(c.lbTotalOrigem->caption(), "2.050,00");
        hands::press(c.b_adiciona);
        hands::press(c.b_adiciona);
        // Both totals are filled after the window is shown and must still be readable whole.
        for (ui::Label* total : {c.lbTotalOrigem, c.lbTotalTitulo})
            EXPECT_GE(total->width(), total->sizeHint().width()) << total->caption().toStdString();
        hands::press(c.B_OK);
        return int(ui::mrOk);
    });
    driver.on("F_Preview", [&](ui::Form& f) {
        auto& p = static_cast<TF_Preview&>(f);
        if (!p.ppViewer1->document()) return int(ui::mrOk);
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath("notas.pdf");
        report::renderPdf(*p.ppViewer1->document(), pdf);
        notas << samples::pdfText(pdf);
        return int(ui::mrOk);
    });
    driver.on("F_Recebimento_Titulo", [&](ui::Form& f) {
        auto& w = static_cast<TF_Recebimento_Titulo&>(f);
        EXPECT_EQ(w.Edit2->text(), "200");
        EXPECT_FALSE(w.Edit2->isEnabled());
        EXPECT_FALSE(w.Label2->caption().isEmpty());
        for (int k : {5001, 5002, 5003, 7001, 7004})
            EXPECT_TRUE(w.Q_Titulo_Aberto->locate("SEQUENCIAL_TITULO_RECEBER", k)) << k;

        baixa(w, 42, {5001, 5002});
        movimento = valor("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE ORIGEM = 'R'");
        EXPECT_FALSE(movimento.isNull());
        valorMovimento = valor("SELECT VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :M",
                               {{"M", movimento}}).toDouble();
        EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE ORIGEM = 'R'").toInt(), 1);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :M\n"
                        "   AND SEQUENCIAL_TITULO_RECEBER IN (5001, 5002)", {{"M", movimento}}).toInt(), 2);
        EXPECT_DOUBLE_EQ(valorMovimento,
                         valor("SELECT SUM(VALOR_LIQUIDO) FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :M",
                               {{"M", movimento}}).toDouble());
        EXPECT_EQ(totalBanco, db::formatFloat(",0.00", valorMovimento));
        EXPECT_GT(valorMovimento, 3000.50);  // both overdue: fine and interest on top of 2 x 1,500.25
        for (int k : {5001, 5002}) EXPECT_TRUE(liquidado(k)) << k;
        baixa(w, 44, {5003});
        baixa(w, 45, {7001, 7004});

        // "Títulos Liquidados" of today: the conversion's notes printed, then the bank write-off cancelled. The
        // list keeps the local company of the current open title, so the user stands on one of the plant's
        // first company (the client also owes the second one) before turning to it.
        EXPECT_TRUE(w.Q_Titulo_Aberto->locate("CODIGO_EMPRESA_LOCAL", 1));
        hands::pickTab(w.TabLiquidados);
        hands::type(w.MovrenDateTimeEdit1, db::serverToday().toString("ddMMyyyy"));
        hands::type(w.MovrenDateTimeEdit2, db::serverToday().toString("ddMMyyyy"));
        hands::press(w.SpeedButton1);
        EXPECT_TRUE(w.Q_Baixa->locate("ESPECIE", "P R E"));
        EXPECT_TRUE(w.Q_Baixa->locate("ESPECIE", "CONV."));
        w.MoveBaixa();
        hands::press(w.B_Imprime);
        EXPECT_TRUE(w.Q_Baixa->locate("MOVIMENTO_BANCARIO", movimento));
        w.MoveBaixa();
        EXPECT_EQ(w.Q_Recebimento->recordCount(), 2);
        prompts->answer(ui::mrYes, QString::fromUtf8("Deseja Realmente Cancelar a Baixa ?"));
        hands::press(w.b_cancelar);
        return int(ui::mrOk);
    });
    // The wizard's steps before the write-off are its own tests': it stands on its write-off page.
    assistente.Notebook1->setActivePage(assistente.Pagina[3]);
    hands::press(assistente.B_BaixaTitulo);
    EXPECT_TRUE(assistente.B_Avancar[3]->isEnabled());
    EXPECT_FALSE(assistente.B_Voltar[3]->isEnabled());
    assistente.hide();

    // The bank write-off is gone with its movement and its titles are open again.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :M",
                    {{"M", movimento}}).toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER IN (5001, 5002)").toInt(), 0);
    for (int k : {5001, 5002}) {
        EXPECT_FALSE(liquidado(k)) << k;
        EXPECT_EQ(valor("SELECT NVL(VALOR_RECEBIDO, 0) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :K",
                        {{"K", k}}).toDouble(), 0.0) << k;
    }
    // The cheque read from the reader pays 5003 through its link.
    EXPECT_TRUE(liquidado(5003));
    const db::ResultSet cheque = c().select(
        "SELECT C.SEQUENCIAL_CHEQUE_PRE, C.VALOR, C.CODIGO_BANCO, C.NUMERO_CONTA, C.CODIGO_CLIENTE FROM KORVA_FIN.CHEQUE_PRE C\n"
        " WHERE C.CODIGO_BARRA = :L", {{"L", linha}});
    ASSERT_EQ(cheque.rows.size(), 1);
    EXPECT_GT(valorCheque, 1500.25);
    EXPECT_DOUBLE_EQ(cheque.rows[0][1].toDouble(), valorCheque);
    EXPECT_EQ(cheque.rows[0][2].toString(), "341");
    EXPECT_EQ(cheque.rows[0][3].toString(), "112233");
    EXPECT_EQ(cheque.rows[0][4].toInt(), 200);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE R, KORVA_FIN.LINK_RECEBIMENTO_CHEQUE L\n"
                    " WHERE R.SEQUENCIAL_TITULO_RECEBER = 5003 AND L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE\n"
                    "   AND L.SEQUENCIAL_CHEQUE_PRE = :C", {{"C", cheque.rows[0][0]}}).toInt(), 1);
    // The conversion settles its two origins into two new titles of the client, 1,250.00 and the 800.00 proposed.
    EXPECT_EQ(novos, (QList<double>{1250.0, 800.0}));
    for (int k : {7001, 7004}) EXPECT_TRUE(liquidado(k)) << k;
    const db::ResultSet destinos = c().select(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.VALOR, T.CODIGO_CLIENTE FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER I\n"
        "  JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO\n"
        " ORDER BY T.VALOR DESC");
    ASSERT_EQ(destinos.rows.size(), 2);
    EXPECT_DOUBLE_EQ(destinos.rows[0][1].toDouble(), 1250.0);
    EXPECT_DOUBLE_EQ(destinos.rows[1][1].toDouble(), 800.0);
    for (const auto& r : destinos.rows) EXPECT_EQ(r[2].toInt(), 200);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_ORIGEM IN (7001, 7004)").toInt(), 2);
    // One note per new title, the amount and the due date in words.
    ASSERT_EQ(notas.size(), 1);
    const QString texto = notas[0].simplified();
    EXPECT_EQ(texto.count("Vencimento"), 2) << texto.toStdString();
    const QDate primeiro = db::serverToday().addDays(30), segundo = db::serverToday().addDays(60);
    for (const QString& trecho : QStringList{
             QString::fromUtf8("R$1.250,00"), QString::fromUtf8("a quantia de mil, duzentos e cinquenta reais *"),
          QString::fromUtf8("R$800,00"), QString::fromUtf8("a quantia de oitocentos reais *"),
          TF_RRelatorioNotaPromissoria::DataPorExtenso(primeiro).trimmed() + " *",
          TF_RRelatorioNotaPromissoria::DataPorExtenso(segundo).trimmed() + " *",
          QString("Emitente: Supermercado Pantanal Ltda"), "Campo Grande/MS, " + db::serverToday().toString("dd/MM/yyyy")})
        EXPECT_TRUE(texto.contains(trecho)) << trecho.toStdString() << "\n" << texto.toStdString();

    // The 800.00 title, given the service's species and account in its editor, has its slip issued there.
    const int novo = destinos.rows[1][0].toInt();
    // The list as the host opens it by its form name, showing the open titles.
    RegistraJanelasReceber();
    EXPECT_NE(dynamic_cast<TF_Recebimento_Titulo*>(std::unique_ptr<ui::Form>(ui::createWindow("F_Recebimento_Titulo")).get()),
              nullptr);
    std::unique_ptr<ui::Form> janela(ui::createWindow("F_Titulo_Receber_Novo"));
    auto* aberta = dynamic_cast<TF_Titulo_Receber_Novo*>(janela.get());
    ASSERT_NE(aberta, nullptr);
    TF_Titulo_Receber_Novo& lista = *aberta;
    lista.show();
    ASSERT_TRUE(lista.Q_Titulo_Receber->locate("CHAVE", novo));
    driver.on("F_Titulo_Receber_Novo_Detalhe_Boleto", [&](ui::Form& f) {
        auto& j = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(f);
        hands::type(j.mmJustificativa, QString::fromUtf8("pedido do cliente na devolução"));
        hands::press(j.B_Visualiza);
        return int(ui::mrOk);
    });
    // The editor saves the title before the slip and goes on editing it: its "Boleto" tab lists the new slip at
    // once; opened again, the tab still lists it and shows it once more.
    int boletosNaAba = -1, boletosLogoApos = -1, edicoes = 0;
    bool fechouAoGravar = true;
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        db::Query& m = *d.MainTable;
        if (edicoes++ == 0) {
            hands::type(d.DBE_EspecieCobranca, "71");
            EXPECT_EQ(m.fieldByName("CODIGO_BANCO").asInteger(), 237);  // the species' own bank, locked
            hands::type(d.DBE_NumeroConta, "0107101");
            EXPECT_EQ(m.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asInteger(), 71);
            hands::pickTab(d.TabBoleto);
            hands::press(d.btnAtualizar);
            fechouAoGravar = d.modalResult() != ui::mrNone;
            boletosLogoApos = d.Q_Boletos->active() ? d.Q_Boletos->recordCount() : -1;
            EXPECT_EQ(m.state(), db::DataSetState::Edit);
        } else {
            boletosNaAba = d.Q_Boletos->active() ? d.Q_Boletos->recordCount() : -1;
            hands::pickTab(d.TabBoleto);
            hands::press(d.btnVisualiza);
        }
        return int(ui::mrCancel);
    });
    hands::press(lista.B_Altera);
    ASSERT_EQ(abertos.size(), 1) << abertos.join("|").toStdString();
    hands::press(lista.B_Altera);
    EXPECT_EQ(edicoes, 2);
    EXPECT_FALSE(fechouAoGravar);
    EXPECT_EQ(boletosLogoApos, 1);
    EXPECT_EQ(boletosNaAba, 1);
    EXPECT_FALSE(valor("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :K", {{"K", novo}})
                     .toString().isEmpty());
    EXPECT_EQ(valor("SELECT ORIGEM FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :K", {{"K", novo}})
                  .toString(), "M");
    bool incluiu = false;
    for (const auto& r : servico.http().requests())
        if (r.method == "POST" && r.body.find("\"TituloValor\"") != std::string::npos) incluiu = true;
    EXPECT_TRUE(incluiu);
    ASSERT_EQ(abertos.size(), 2) << abertos.join("|").toStdString();
    for (const QString& a : abertos) EXPECT_TRUE(a.startsWith("open:") && a.endsWith(".pdf")) << a.toStdString();

    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace
