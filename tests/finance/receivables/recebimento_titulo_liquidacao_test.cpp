// Write-offs by cheques and by conversion, the settled write-offs with their cancellation, and the promissory
// note: the write-off window as the return wizard opens it over the demo plant.
#include "finance/receivables/recebimento_titulo_banco.h"
#include "finance/receivables/recebimento_titulo_banco_detalhe.h"
#include "finance/receivables/recebimento_titulo_cheque.h"
#include "finance/receivables/recebimento_titulo_cheque_detalhe.h"
#include "finance/receivables/recebimento_titulo_conversao.h"
#include "finance/receivables/relatorio_nota_promissoria.h"
#include "finance/receivables/titulo_receber_novo.h"
#include "finance/receivables/titulo_receber_novo_detalhe.h"
#include "framework/korva.h"
#include "platform/db/dates.h"
#include "platform/report/text_metrics.h"
#include "platform/serial/serial_port.h"
#include "platform/ui/modal.h"
#include "tests/fakes/fake_leitor_codbar.h"
#include "tests/finance/receivables/recebimento_titulo_fixture.h"

namespace {

using namespace baixa_test;
namespace hands = korva::test;

QString digitada(const QDate& d) { return d.toString("ddMMyyyy"); }
QString dinheiro(double v) { return QString::number(v, 'f', 2).replace('.', ','); }

class Liquidacao : public Baixa {
protected:
    void SetUp() override {
        Baixa::SetUp();
        exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET ATIVA = 'S' WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
        exec("UPDATE KORVA_FIN.TIPO_BAIXA SET SEQUENCIAL_CONTA_CORRENTE = 10, CODIGO_HISTORICO_BANCARIO = 10\n"
             " WHERE CODIGO_TIPO_BAIXA IN (772, 774)");
    }
    // A bank write-off of the titles through the bank window, confirmed.
    void banco(TF_Recebimento_Titulo& w, std::initializer_list<int> chaves) {
        tipo(w, 772);
        seleciona(w, chaves);
        ui::ModalDriver driver;
        driver.on("F_Recebimento_Titulo_Banco", [&](ui::Form& f) {
            auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
            hands::press(b.B_OK);
            return int(ui::mrOk);
        });
        baixa(w);
    }
    void liquidados(TF_Recebimento_Titulo& w) {
        hands::pickTab(w.TabLiquidados);
        hands::type(w.MovrenDateTimeEdit1, digitada(db::serverToday().addDays(-1)));
        hands::type(w.MovrenDateTimeEdit2, digitada(db::serverToday()));
        hands::press(w.SpeedButton1);
    }
    double recebido(int chave) {
        return valor("SELECT NVL(VALOR_RECEBIDO, 0) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :K",
                     {{"K", chave}})
            .toDouble();
    }
    void podeCancelar() {
        exec("UPDATE KORVA_RH.FUNCIONARIO SET CANCELAR_LIQUIDACAO = 1 WHERE USERNAME = USER");
        exec("INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, CANCELAR_LIQUIDACAO)\n"
             " SELECT 7701, USER, 1 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = USER)");
    }
};

// Taking titles out of a bank movement: the movement keeps the others' sum and the title goes back to what its
// remaining write-off rows say; the last one out deletes the movement.
TEST_F(Liquidacao, TakingTitlesOutOfABankMovement) {
    podeCancelar();
    titulo({.chave = 7761, .valor = 100});
    titulo({.chave = 7762, .valor = 50});
    titulo({.chave = 7763, .valor = 200});
    // 7763 had 80.00 written off directly before; the bank pays the rest.
    exec("INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA)\n"
         " VALUES (7763, 771, 80, 80, TRUNC(SYSDATE) - 10)");
    TF_Recebimento_Titulo& w = devolucao();
    banco(w, {7761, 7762, 7763});
    for (int k : {7761, 7762, 7763}) ASSERT_TRUE(liquidado(k)) << k;
    const QVariant movimento = valor("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE ORIGEM = 'R'");
    const auto liquido = [&](int k) {
        return valor("SELECT VALOR_LIQUIDO FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :K", {{"K", k}}).toDouble();
    };
    const double l1 = liquido(7761), l2 = liquido(7762), l3 = liquido(7763);
    EXPECT_EQ(l3, 120.0);
    EXPECT_DOUBLE_EQ(valor("SELECT VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE ORIGEM = 'R'").toDouble(), l1 + l2 + l3);

    liquidados(w);
    ASSERT_TRUE(w.Q_Baixa->locate("MOVIMENTO_BANCARIO", movimento));
    w.MoveBaixa();
    EXPECT_TRUE(w.SpeedButton2->isEnabled());
    EXPECT_TRUE(w.b_modifica->isEnabled());
    EXPECT_TRUE(w.B_Imprime->isHidden());
    ASSERT_EQ(w.Q_Recebimento->recordCount(), 3);

    ASSERT_TRUE(w.Q_Recebimento->locate("SEQUENCIAL_TITULO_RECEBER", 7761));
    hands::press(w.SpeedButton2);
    EXPECT_DOUBLE_EQ(valor("SELECT VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE ORIGEM = 'R'").toDouble(), l2 + l3);
    EXPECT_FALSE(liquidado(7761));
    EXPECT_EQ(recebido(7761), 0.0);
    EXPECT_TRUE(valor("SELECT NVL(CODIGO_TIPO_BAIXA, USUARIO_BAIXA) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7761").isNull());

    // The title with an earlier direct write-off keeps it: open with 80.00 received, not a flat 0.
    ASSERT_TRUE(w.Q_Recebimento->locate("SEQUENCIAL_TITULO_RECEBER", 7763));
    hands::press(w.SpeedButton2);
    EXPECT_FALSE(liquidado(7763));
    EXPECT_EQ(recebido(7763), 80.0);
    EXPECT_DOUBLE_EQ(valor("SELECT VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE ORIGEM = 'R'").toDouble(), l2);

    ASSERT_TRUE(w.Q_Recebimento->locate("SEQUENCIAL_TITULO_RECEBER", 7762));
    hands::press(w.SpeedButton2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE ORIGEM = 'R'").toInt(), 0);
    EXPECT_FALSE(liquidado(7762));
}

// Cancelling a bank line removes the movement and its rows in one transaction: a failure of the second delete
// leaves both in place. Without the employee's permission nothing can be cancelled.
TEST_F(Liquidacao, CancellingABankLineIsAllOrNothing) {
    titulo({.chave = 7771, .valor = 100});
    titulo({.chave = 7772, .valor = 40});
    TF_Recebimento_Titulo& w = devolucao();
    banco(w, {7771, 7772});
    liquidados(w);
    ASSERT_FALSE(w.Q_Baixa->isEmpty());
    EXPECT_FALSE(w.b_cancelar->isEnabled());
    EXPECT_FALSE(w.SpeedButton2->isEnabled());

    // Allowed now: the window opened again reads the permission.
    podeCancelar();
    w.hide();
    w.show();
    liquidados(w);
    ASSERT_TRUE(w.b_cancelar->isEnabled());
    exec("CREATE TRIGGER TRG_TESTE_FALHA BEFORE DELETE ON \"KORVA_FIN.MOVIMENTO_BANCARIO\"\n"
         "BEGIN SELECT RAISE(ABORT, 'movimento preso'); END");
    prompts->answer(ui::mrYes, QString::fromUtf8("Deseja Realmente Cancelar a Baixa ?"));
    prompts->answer(ui::mrOk, "movimento preso");
    hands::press(w.b_cancelar);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER IN (7771, 7772)").toInt(), 2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE ORIGEM = 'R'").toInt(), 1);
    EXPECT_TRUE(liquidado(7771));

    exec("DROP TRIGGER TRG_TESTE_FALHA");
    prompts->answer(ui::mrYes, QString::fromUtf8("Deseja Realmente Cancelar a Baixa ?"));
    hands::press(w.b_cancelar);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE ORIGEM = 'R'").toInt(), 0);
    EXPECT_FALSE(liquidado(7771));
    EXPECT_FALSE(liquidado(7772));
    EXPECT_TRUE(w.Q_Baixa->isEmpty());
}

// "&Modifica" of a settled direct write-off changes only the row's ledger accounts (the number typed becomes the
// account's key); its amounts stay as they were written.
TEST_F(Liquidacao, ChangingTheAccountsOfASettledRow) {
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (77001, 1, 3101, 'Juros recebidos')");
    exec("UPDATE KORVA_FIN.PARAMETROS SET REC_ACRESCIMO1_PERMITE_CONTA = 1, REC_ACRESCIMO1_PERMITE_VALOR = 1 WHERE CODIGO_EMPRESA = 1");
    titulo({.chave = 7797, .valor = 100});
    TF_Recebimento_Titulo& w = devolucao();
    tipo(w, 771);
    ASSERT_TRUE(vaiAte(w, 7797));
    ui::ModalDriver driver;
    driver.on("F_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
        hands::press(d.B_Grava);
        return int(ui::mrOk);
    });
    baixa(w);
    ASSERT_TRUE(liquidado(7797));
    liquidados(w);
    ASSERT_TRUE(w.Q_Baixa->locate("TITULO", 7797));
    w.MoveBaixa();
    EXPECT_TRUE(w.B_Imprime->isHidden());
    EXPECT_FALSE(w.SpeedButton2->isEnabled());
    bool valorLivre = true;
    driver.on("F_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
        valorLivre = d.DBEdit7->isEnabled();
        EXPECT_TRUE(d.DBEdit11->isEnabled());
        // The amount a user cannot type, changed underneath: not written, only the accounts are.
        d.MainTable->fieldByName("ACRESCIMO1").setValue(5.0);
        hands::type(d.DBEdit11, "3101");
        hands::press(d.B_Grava);
        return int(ui::mrOk);
    });
    hands::press(w.b_modifica);
    EXPECT_FALSE(valorLivre);
    EXPECT_EQ(valor("SELECT CONTA_ACRESCIMO1 FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 7797").toInt(), 77001);
    EXPECT_EQ(valor("SELECT NVL(ACRESCIMO1, 0) FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 7797").toDouble(), 0.0);
    EXPECT_EQ(w.Q_Recebimento_Titulo->sql().text(), w.sql_anterior);
}

// A CMC-7 line as the reader frames it and as it is typed splits alike.
TEST(Cmc7, FramedAndBareLinesSplitAlike) {
    const QString linha = cmc7("2370123", "0180123455", "0000456789");
    ASSERT_EQ(linha.size(), 30);
    for (const QString& texto : {linha, "<" + linha.left(8) + "<" + linha.mid(8, 10) + ">" + linha.mid(18) + ":",
                                 "  " + linha + "  "}) {
        const Cmc7 c = LeCmc7(texto);
        EXPECT_EQ(c.codigo, linha) << texto.toStdString();
        EXPECT_EQ(c.banco, "237");
        EXPECT_EQ(c.agencia, "0123");
        EXPECT_EQ(c.cheque, "012345");
        EXPECT_EQ(c.conta, "456789");
    }
}

// Two titles paid by one cheque read from the reader: after it "Adiciona" is closed; a cheque a cent over the
// titles is refused, an equal one writes one cheque write-off per title linked to the cheque and settles both.
// Cancelling the cheque line reopens them.
TEST_F(Liquidacao, TwoTitlesPaidByOneCheque) {
    podeCancelar();
    korva::test::FakeLeitorCodBar leitor;
    exec("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, PORTA_LEITOR, BITS_SEGUNDOS_LEITOR,\n"
         " BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR)\n"
         " VALUES (:E, :S, 'S', :P, 115200, 7, 2, 'Nenhum', 'Nenhum')",
         {{"E", EmpresaAtual().toInt()}, {"S", NomeEstacao().toUpper()}, {"P", leitor.porta()}});
    exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_LEITOR_CHEQUE = 1");
    titulo({.chave = 7781, .valor = 100});
    titulo({.chave = 7782, .valor = 50.25});
    TF_Recebimento_Titulo& w = devolucao();
    tipo(w, 774);
    seleciona(w, {7781, 7782});
    const QString linha = cmc7("3410987", "0185432105", "0000112233");
    ui::ModalDriver driver;
    bool adicionaDepois = true;
    serial::SerialPort::Efetiva efetiva;
    driver.on("F_Recebimento_Titulo_Cheque_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(f);
        db::Query& c = *d.MainTable;
        EXPECT_TRUE(d.ComPort->connected());
        efetiva = d.ComPort->efetiva();
        EXPECT_TRUE(d.DBEdit1->isReadOnly());  // typed from the reader only
        EXPECT_DOUBLE_EQ(c.fieldByName("VALOR").asFloat(), 150.25);  // the titles' net total proposed
        EXPECT_EQ(c.fieldByName("CODIGO_CLIENTE").asInteger(), kCliente);
        leitor.envia(QByteArray("\x02<") + linha.left(8).toLatin1() + "<" + linha.mid(8, 10).toLatin1() + ">" +
                     linha.mid(18).toLatin1() + QByteArray(":\x03"));
        espera([&] { return c.fieldByName("CODIGO_BARRA").asString() == linha; });
        EXPECT_EQ(c.fieldByName("CODIGO_BANCO").asString(), "341");
        EXPECT_EQ(c.fieldByName("NUMERO_CHEQUE").asString(), "543210");
        EXPECT_EQ(c.fieldByName("NUMERO_CONTA").asString(), "112233");
        hands::type(d.DBEdit9, "150,26");
        hands::press(d.B_Grava);
        return int(ui::mrOk);
    });
    driver.on("F_Recebimento_Titulo_Cheque", [&](ui::Form& f) {
        auto& j = static_cast<TF_Recebimento_Titulo_Cheque&>(f);
        EXPECT_EQ(j.Edit3->text(), "0102003");
        hands::press(j.SpeedButton1);
        adicionaDepois = j.SpeedButton1->isEnabled();
        EXPECT_EQ(j.lbTotalCheque->caption(), "150,26");
        prompts->answer(ui::mrOk, QString::fromUtf8("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser "
                                                    "diferentes !\rProcessamento Cancelado."));
        hands::press(j.B_OK);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE").toInt(), 0);
        db::Query& c = *w.Q_Cheque_Pre;
        c.edit();
        c.fieldByName("VALOR").setValue(150.25);
        c.post();
        c.applyUpdates();
        c.commitUpdates();
        hands::press(j.B_OK);
        return int(ui::mrOk);
    });
    baixa(w);
    EXPECT_FALSE(adicionaDepois);
    EXPECT_EQ(efetiva.velocidade, 2400);  // 115200 keeps the window's speed
    EXPECT_TRUE(efetiva.doisBitsParada);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.CHEQUE_PRE WHERE CODIGO_BARRA = :L", {{"L", linha}}).toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE").toInt(), 2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE").toInt(), 2);
    EXPECT_TRUE(liquidado(7781));
    EXPECT_TRUE(liquidado(7782));

    // The title's write-off history shows the cheque that paid it.
    {
        exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_ESPECIE_TITULO = 3, CODIGO_EMPENHO = 602\n"
             " WHERE SEQUENCIAL_TITULO_RECEBER = 7781");
        TF_Titulo_Receber_Novo lista;
        lista.show();
        lista.Abre(0, 7781, "S", "S", "S");
        ui::ModalDriver historico;
        historico.on("F_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            EXPECT_TRUE(hands::pickTab(d, "TabHistorico"));
            db::Query& h = *d.Q_Baixa;
            EXPECT_TRUE(h.locate("ESPECIE", "PRE"));
            EXPECT_EQ(h.fieldByName("DOCUMENTO").asString(), "543210");
            EXPECT_EQ(h.fieldByName("BANCO").asInteger(), 341);
            EXPECT_EQ(h.fieldByName("CONTA").asString(), "112233");
            EXPECT_EQ(h.fieldByName("CIFRA").asString(), "R$");
            EXPECT_DOUBLE_EQ(h.fieldByName("VALOR_LIQUIDO").asFloat(), 100);
            return int(ui::mrCancel);
        });
        EXPECT_TRUE(hands::press(lista.B_Altera));
        EXPECT_EQ(historico.runs().count("F_Titulo_Receber_Novo_Detalhe"), 1);
    }

    liquidados(w);
    ASSERT_TRUE(w.Q_Baixa->locate("ESPECIE", "P R E"));
    w.MoveBaixa();
    EXPECT_EQ(w.Q_Recebimento_Titulo_Cheque->recordCount(), 2);
    EXPECT_FALSE(w.SpeedButton2->isEnabled());
    prompts->answer(ui::mrYes, QString::fromUtf8("Deseja Realmente Cancelar a Baixa ?"));
    hands::press(w.b_cancelar);
    EXPECT_FALSE(liquidado(7781));
    EXPECT_FALSE(liquidado(7782));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.CHEQUE_PRE").toInt(), 0);
}

// A typed code of 29 characters is refused while a cheque is entered. Cancelling the cheque window leaves the
// opener's transaction (the return wizard's) alone.
TEST_F(Liquidacao, ATypedCodeMustHaveThirtyCharacters) {
    // A reader that types as a keyboard: the code field takes the typed line.
    exec("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR) VALUES (:E, :S, 'L')",
         {{"E", EmpresaAtual().toInt()}, {"S", NomeEstacao().toUpper()}});
    exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_LEITOR_CHEQUE = 1");
    titulo({.chave = 7785, .valor = 100});
    TF_Recebimento_Titulo& w = devolucao();
    db->database().startTransaction();
    exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (7799, 'Devolvido pelo assistente')");
    tipo(w, 774);
    ASSERT_TRUE(vaiAte(w, 7785));
    ui::ModalDriver driver;
    driver.on("F_Recebimento_Titulo_Cheque_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(f);
        prompts->answer(ui::mrOk, QString::fromUtf8("Quantidade de caracteres inválida para o código de barras !"));
        EXPECT_FALSE(hands::type(d.DBEdit4, QString(29, '1')));
        EXPECT_TRUE(hands::type(d.DBEdit4, cmc7("0010001", "0180000001", "0000000001")));
        prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
        return int(ui::mrCancel);
    });
    driver.on("F_Recebimento_Titulo_Cheque", [&](ui::Form& f) {
        auto& j = static_cast<TF_Recebimento_Titulo_Cheque&>(f);
        hands::press(j.SpeedButton1);
        hands::press(j.B_Cancela);
        return int(ui::mrCancel);
    });
    baixa(w);
    EXPECT_FALSE(liquidado(7785));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.CHEQUE_PRE").toInt(), 0);
    EXPECT_TRUE(db->database().inTransaction());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 7799").toInt(), 1);
    db->database().rollback();
}

// Origin titles of 1,000.00 converted into 600.00 and a proposed remainder; 399.99 is refused; the conversion
// settles the origins, and cancelling it in the settled list reopens them and deletes the new titles.
TEST_F(Liquidacao, ConversionIntoNewTitles) {
    podeCancelar();
    exec("INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (7701, 'Receitas', 'R')");
    exec("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO)\n"
         " VALUES (7701, 'Vendas', 1, 1, 7701)");
    titulo({.chave = 7791, .valor = 700});
    titulo({.chave = 7792, .valor = 300});
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = 7701 WHERE SEQUENCIAL_TITULO_RECEBER IN (7791, 7792)");
    TF_Recebimento_Titulo& w = devolucao();
    tipo(w, 775);
    seleciona(w, {7791, 7792});
    ui::ModalDriver driver;
    QList<double> propostos;
    double proximo = 600;
    driver.on("F_Recebimento_Titulo_Conversao_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(f);
        db::Query& q = *d.MainTable;
        propostos << q.fieldByName("VALOR").asFloat();
        hands::type(d.VALOR, dinheiro(proximo));
        if (propostos.size() == 1) {
            // The new title shows its key, the converted titles' client (code and name, not typed) and its
            // origin, "Diversos", which the conversion decides.
            EXPECT_EQ(d.DBT_Chave->caption(), q.fieldByName("SEQUENCIAL_TITULO_RECEBER").asString());
            EXPECT_FALSE(d.DBT_Chave->caption().isEmpty());
            EXPECT_EQ(d.CODIGO_CLIENTE->displayText(), q.fieldByName("CODIGO_CLIENTE").asString());
            EXPECT_TRUE(d.CODIGO_CLIENTE->isVisible() && d.CODIGO_CLIENTE->isReadOnly());
            EXPECT_FALSE(d.Label_Cliente->caption().isEmpty());
            EXPECT_TRUE(d.MovrenDBRadioGroup1->isVisible());
            EXPECT_EQ(d.MovrenDBRadioGroup1->itemIndex(), 0);
            EXPECT_FALSE(d.MovrenDBRadioGroup1->isEnabled());
            // Without a due date the new title is refused, the focus on the date the message asks for.
            prompts->answer(ui::mrOk, QString::fromUtf8("É necessário informar o Vencimento do Título!"));
            hands::press(d.B_Grava);
            EXPECT_EQ(prompts->pendingAnswers(), 0);
            EXPECT_EQ(q.state(), db::DataSetState::Insert);
            EXPECT_EQ(QApplication::focusWidget(), d.MovrenDBDateTimeEdit2);
            // The first due date typed is taken as the due date too.
            hands::type(d.MovrenDBDateTimeEdit2, digitada(db::serverToday().addDays(30)));
            hands::press(d.B_Grava);
            return int(ui::mrOk);
        }
        hands::type(d.MovrenDBDateTimeEdit3, digitada(db::serverToday().addDays(30)));
        hands::type(d.MovrenDBDateTimeEdit2, digitada(db::serverToday().addDays(30)));
        hands::press(d.B_Grava);
        return int(ui::mrOk);
    });
    driver.on("F_Recebimento_Titulo_Conversao", [&](ui::Form& f) {
        auto& c = static_cast<TF_Recebimento_Titulo_Conversao&>(f);
        EXPECT_EQ(c.lbTotalOrigem->caption(), "1.000,00");
        hands::press(c.b_adiciona);
        proximo = 399.99;
        hands::press(c.b_adiciona);
        prompts->answer(ui::mrOk, QString::fromUtf8("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser "
                                                    "diferentes !\rProcessamento Cancelado."));
        hands::press(c.B_OK);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER").toInt(), 0);
        // The 399.99 title corrected through "Modifica".
        db::Query& d = *c.Q_Titulo_Destino;
        EXPECT_TRUE(d.locate("VALOR", 399.99));
        proximo = 400;
        EXPECT_TRUE(hands::press(c.b_modifica));
        hands::press(c.B_OK);
        return int(ui::mrOk);
    });
    baixa(w);
    // Proposed: the whole, then the remainder; "Modifica" opens on the title's own value.
    EXPECT_EQ(propostos, (QList<double>{1000.0, 400.0, 399.99}));
    const QVariant conversao = valor("SELECT SEQUENCIAL_CONVERSAO FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER");
    ASSERT_FALSE(conversao.isNull());
    EXPECT_EQ(valor("SELECT CODIGO_CLIENTE FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER").toInt(), kCliente);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_ORIGEM IS NOT NULL").toInt(), 2);
    const QVariant destinos = valor("SELECT SUM(T.VALOR) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER I\n"
                                    "  JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO");
    EXPECT_DOUBLE_EQ(destinos.toDouble(), 1000.0);
    EXPECT_EQ(valor("SELECT MIN(CODIGO_ESPECIE) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER I\n"
                    "  JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO\n"
                    "  LEFT JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO")
                  .isNull(),
              valor("SELECT COUNT(*) FROM KORVA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = 'NPR'").toInt() == 0);
    EXPECT_TRUE(liquidado(7791));
    EXPECT_TRUE(liquidado(7792));

    liquidados(w);
    ASSERT_TRUE(w.Q_Baixa->locate("ESPECIE", "CONV."));
    w.MoveBaixa();
    EXPECT_FALSE(w.B_Imprime->isHidden());
    EXPECT_FALSE(w.b_modifica->isEnabled());
    EXPECT_DOUBLE_EQ(w.Q_Baixa->fieldByName("VALOR").asFloat(), 1000.0);
    report::Document notas;
    w.imprimeNotasPromissorias = [&](QWidget*) { notas = TF_RRelatorioNotaPromissoria::Monta(); };
    hands::press(w.B_Imprime);
    EXPECT_EQ(notas.pageCount(), 2);
    // Each note lists the two titles it settled, with their values and what the conversion received of each.
    QStringList textos;
    for (int i = 0; i < notas.pageCount(); ++i) textos << notas.page(i).texts();
    const QString texto = textos.join(" | ");
    EXPECT_EQ(texto.count(QString::fromUtf8("Nota Promissória referente ao(s) Título(s) :")), 2) << texto.toStdString();
    for (const char* trecho : {"T7791 | 700,00 | 700,00", "T7792 | 300,00 | 300,00"})
        EXPECT_EQ(texto.count(trecho), 2) << trecho << "\n" << texto.toStdString();
    prompts->answer(ui::mrYes, QString::fromUtf8("Deseja Realmente Cancelar a Baixa ?"));
    hands::press(w.b_cancelar);
    EXPECT_FALSE(liquidado(7791));
    EXPECT_FALSE(liquidado(7792));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER >= 100000 AND CODIGO_CLIENTE = :C",
                    {{"C", kCliente}}).toInt(), 0);
}

// Cancelling a conversion after saving two destination titles deletes both.
TEST_F(Liquidacao, CancellingAConversionDeletesItsNewTitles) {
    exec("INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (7701, 'Receitas', 'R')");
    exec("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO)\n"
         " VALUES (7701, 'Vendas', 1, 1, 7701)");
    titulo({.chave = 7795, .valor = 100});
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = 7701 WHERE SEQUENCIAL_TITULO_RECEBER = 7795");
    const int antes = valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER").toInt();
    TF_Recebimento_Titulo& w = devolucao();
    tipo(w, 775);
    seleciona(w, {7795});
    ui::ModalDriver driver;
    driver.on("F_Recebimento_Titulo_Conversao_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(f);
        hands::type(d.VALOR, "50,00");
        hands::type(d.MovrenDBDateTimeEdit2, digitada(db::serverToday().addDays(30)));
        hands::press(d.B_Grava);
        return int(ui::mrOk);
    });
    // Left by "Cancela" and by its close box alike.
    for (const bool pelaCaixa : {false, true}) {
        SCOPED_TRACE(pelaCaixa ? "close box" : "Cancela");
        driver.on("F_Recebimento_Titulo_Conversao", [&](ui::Form& f) {
            auto& c = static_cast<TF_Recebimento_Titulo_Conversao&>(f);
            hands::press(c.b_adiciona);
            hands::press(c.b_adiciona);
            EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER").toInt(), antes + 2);
            if (!pelaCaixa) hands::press(c.B_Cancela);
            return int(ui::mrCancel);
        });
        baixa(w);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER").toInt(), antes);
        EXPECT_FALSE(liquidado(7795));
        EXPECT_FALSE(db->database().inTransaction());
    }
}

// The cheque window holds its own transaction while it is open (none of an opener's): left by "Cancela" or by
// its close box, the transaction is undone and the title stays open, so later work is not caught in it.
TEST_F(Liquidacao, LeavingTheChequeWindowUndoesItsTransaction) {
    titulo({.chave = 7787, .valor = 100});
    TF_Recebimento_Titulo& w = devolucao();
    tipo(w, 774);
    seleciona(w, {7787});
    ui::ModalDriver driver;
    for (const bool pelaCaixa : {false, true}) {
        SCOPED_TRACE(pelaCaixa ? "close box" : "Cancela");
        bool emTransacao = false;
        driver.on("F_Recebimento_Titulo_Cheque", [&](ui::Form& f) {
            emTransacao = db->database().inTransaction();
            if (!pelaCaixa) hands::press(static_cast<TF_Recebimento_Titulo_Cheque&>(f).B_Cancela);
            return int(ui::mrCancel);
        });
        baixa(w);
        EXPECT_TRUE(emTransacao);
        EXPECT_FALSE(db->database().inTransaction());
        EXPECT_FALSE(liquidado(7787));
    }
}

// The due date and the amount in words, each line filled to the label's margin with " *".
TEST(NotaPromissoria, WordsFillTheirLines) {
    EXPECT_EQ(TF_RRelatorioNotaPromissoria::DataPorExtenso(QDate(2026, 3, 21)),
              QString::fromUtf8("vinte e um dia(s) do mês de Março do ano de dois mil e vinte e seis "));
    report::FontSpec fonte;
    const QStringList curtas = TF_RRelatorioNotaPromissoria::DuasLinhas("cem reais", fonte, 150);
    ASSERT_EQ(curtas.size(), 2);
    EXPECT_TRUE(curtas[0].startsWith("cem reais *"));
    EXPECT_TRUE(curtas[0].endsWith("*") || curtas[0].endsWith(" "));
    EXPECT_GT(report::textWidthMm(curtas[0] + " *", fonte), 150);  // nothing more fits
    EXPECT_TRUE(curtas[1].startsWith(" *") || curtas[1].startsWith("*"));
    EXPECT_FALSE(curtas[1].contains("reais"));
}

}  // namespace
