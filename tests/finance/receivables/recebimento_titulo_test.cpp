// The write-off window over the demo plant: titles of one client of our own (keys 77xx), the company's
// write-off parameters, write-off types of each kind; the window driven as the return wizard and a user drive it.
#include <gtest/gtest.h>

#include <QDate>
#include <QRadioButton>

#include "finance/receivables/recebimento_titulo.h"
#include "finance/receivables/recebimento_titulo_banco.h"
#include "finance/receivables/recebimento_titulo_banco_detalhe.h"
#include "finance/receivables/titulo_receber_novo.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/finance/receivables/recebimento_titulo_fixture.h"
#include "tests/support/temp_database.h"

namespace {

using namespace baixa_test;
namespace hands = korva::test;

// Additions only once overdue; the early-payment discount up to its date; the rebate whatever the date; amounts
// at cents, a computed tie rounded away from zero.
TEST_F(Baixa, WorkRowFiguresFollowTheCompanyFlags) {
    const QDate hoje = db::serverToday();
    struct Caso {
        Titulo t;
        bool abatimentoNoDesconto1;
        double acrescimo1, desconto1;
    } casos[] = {
        {{.chave = 7711, .diasVencido = 3, .multa = 1, .mora = 0.10}, false, 2.30, 0},
        {{.chave = 7712, .diasVencido = 0, .multa = 1, .mora = 0.10}, false, 0, 0},
        {{.chave = 7713, .dataDesconto = dia(hoje), .desconto = 5}, false, 0, 10.00},
        {{.chave = 7714, .dataDesconto = dia(hoje.addDays(-1)), .desconto = 5}, false, 0, 0},
        {{.chave = 7715, .dataDesconto = dia(hoje), .desconto = 5, .abatimento = 3}, true, 0, 13.00},
        {{.chave = 7716, .dataDesconto = dia(hoje.addDays(-1)), .desconto = 5, .abatimento = 3}, true, 0, 3.00},
        {{.chave = 7717, .valor = 200.10, .dataDesconto = dia(hoje), .desconto = 5}, false, 0, 10.01},
    };
    for (const Caso& k : casos) titulo(k.t);
    TF_Recebimento_Titulo& w = devolucao();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.t.chave);
        ASSERT_TRUE(vaiAte(w, k.t.chave));
        TF_Recebimento_Titulo::Parametros p;
        p.acrescimo1_multa = p.acrescimo1_mora = p.desconto1_ate = true;
        p.desconto1_abatimento = k.abatimentoNoDesconto1;
        const auto l = w.CalculaLinha(p);
        EXPECT_DOUBLE_EQ(l.acrescimo1, k.acrescimo1);
        EXPECT_DOUBLE_EQ(l.acrescimo2, 0);
        EXPECT_DOUBLE_EQ(l.desconto1, k.desconto1);
        EXPECT_DOUBLE_EQ(l.valor_bruto, k.t.valor);
        EXPECT_DOUBLE_EQ(l.valor_liquido, w.Q_Titulo_Aberto->fieldByName("VALOR_ATUALIZADO").asFloat());
    }
}

// An account number is looked up among the company's accounts and those of the companies it is a branch of.
TEST_F(Baixa, LedgerAccountKeysComeFromTheCompanyOrItsParent) {
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA) VALUES (77001, 1, 3101)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA) VALUES (77002, 13, 3102)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA) VALUES (77003, 2, 3103)");
    exec("INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (2, 1)");
    titulo({.chave = 7721, .diasVencido = 3, .multa = 1});
    TF_Recebimento_Titulo& w = devolucao();
    ASSERT_TRUE(vaiAte(w, 7721));
    TF_Recebimento_Titulo::Parametros p;
    p.conta_ca1 = 3101;  // the company's own
    p.conta_ca2 = 3103;  // its parent's
    p.conta_cd1 = 3102;  // another company's: none
    p.conta_cd2 = 0;
    const auto l = w.CalculaLinha(p);
    EXPECT_EQ(l.conta_acrescimo1.toInt(), 77001);
    EXPECT_EQ(l.conta_acrescimo2.toInt(), 77003);
    EXPECT_TRUE(l.conta_desconto1.isNull());
    EXPECT_TRUE(l.conta_desconto2.isNull());
}

// Kind "D": one work row, one direct write-off row copied from it, and the title settles by the database's rule.
// A full return writes the row at zero with no accounts.
TEST_F(Baixa, ADirectWriteOffCopiesTheWorkRowAndSettlesTheTitle) {
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA) VALUES (77001, 1, 3101)");
    exec("UPDATE KORVA_FIN.PARAMETROS SET REC_ACRESCIMO1 = 77001 WHERE CODIGO_EMPRESA = 1");
    titulo({.chave = 7731, .diasVencido = 3, .multa = 1, .mora = 0.10});
    titulo({.chave = 7732, .valor = 150});
    {
        TF_Recebimento_Titulo& w = devolucao();
        tipo(w, 771);
        EXPECT_TRUE(w.b_baixar->isEnabled());
        EXPECT_FALSE(w.DBGrid3->multiSelect());
        int detalhes = 0;
        w.detalheRecebimento = [&](TF_Recebimento_Titulo& j) {
            ++detalhes;
            EXPECT_EQ(j.Q_Recebimento_Titulo->recordCount(), 1);
            EXPECT_EQ(j.Q_Recebimento_Titulo->fieldByName("CONTA_CA1").asInteger(), 3101);
            return true;
        };
        ASSERT_TRUE(vaiAte(w, 7731));
        baixa(w);
        EXPECT_EQ(detalhes, 1);
    }
    EXPECT_EQ(valor("SELECT ACRESCIMO1 FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 7731").toDouble(), 2.30);
    EXPECT_EQ(valor("SELECT CONTA_ACRESCIMO1 FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 7731").toInt(), 77001);
    EXPECT_EQ(valor("SELECT VALOR_BRUTO FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 7731").toDouble(), 200);
    EXPECT_FALSE(valor("SELECT SEQUENCIAL_RECEBIMENTO_FATURA FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 7731").isNull());
    EXPECT_TRUE(liquidado(7731));
    EXPECT_EQ(valor("SELECT CODIGO_TIPO_BAIXA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7731").toInt(), 771);
    EXPECT_FALSE(liquidado(7732));

    TF_Recebimento_Titulo& w = devolucao(kCliente, true);
    tipo(w, 771);
    ASSERT_TRUE(vaiAte(w, 7732));
    double bruto = -1;
    w.detalheRecebimento = [&](TF_Recebimento_Titulo& j) {
        bruto = j.Q_Recebimento_Titulo->fieldByName("VALOR_BRUTO").asFloat();
        return true;
    };
    baixa(w);
    EXPECT_EQ(bruto, 0);
    EXPECT_EQ(valor("SELECT VALOR_LIQUIDO + VALOR_BRUTO FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 7732").toDouble(), 0);
    EXPECT_TRUE(valor("SELECT CONTA_ACRESCIMO1 FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 7732").isNull());
}

// A detail window that is not confirmed writes no write-off row; the type's checks stop before any row.
TEST_F(Baixa, RefusalsWriteNothing) {
    titulo({.chave = 7741, .especie = 77});
    titulo({.chave = 7742});
    titulo({.chave = 7743, .cliente = kOutroCliente});
    exec("INSERT INTO KORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (CODIGO_TIPO_BAIXA, ID_ESPECIE_COBRANCA) VALUES (772, 77)");
    TF_Recebimento_Titulo& w = devolucao();

    prompts->answer(ui::mrOk, QString::fromUtf8("Tipo de baixa inválida !"));
    prompts->answer(ui::mrOk, QString::fromUtf8("não é permitido"));
    tipo(w, 776);  // a kind the window does not take
    EXPECT_FALSE(w.b_baixar->isEnabled());
    tipo(w, 772);
    EXPECT_TRUE(w.DBGrid3->multiSelect());
    seleciona(w, {7741, 7742});
    baixa(w);

    tipo(w, 771);
    ASSERT_TRUE(vaiAte(w, 7742));
    w.detalheRecebimento = [](TF_Recebimento_Titulo&) { return false; };
    baixa(w);

    exec("UPDATE KORVA_FIN.TIPO_BAIXA SET RECEBER = 0 WHERE CODIGO_TIPO_BAIXA = 773");
    tipo(w, 773);
    EXPECT_FALSE(w.b_baixar->isEnabled());
    exec("INSERT INTO KORVA_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) VALUES (771, 'OUTRO')");
    tipo(w, 771);
    EXPECT_FALSE(w.b_baixar->isEnabled());

    const QStringList t = prompts->texts();
    ASSERT_EQ(t.size(), 2);
    EXPECT_TRUE(t[0].startsWith(QString::fromUtf8("Tipo de baixa inválida !\r")));
    EXPECT_EQ(t[1], QString::fromUtf8("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): T7741!"));
    for (const char* tab : {"KORVA_FIN.RECEBIMENTO_FATURA", "KORVA_FIN.RECEBIMENTO_TITULO"})
        EXPECT_EQ(valor(QString("SELECT COUNT(*) FROM %1 WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 7741 AND 7743").arg(tab)).toInt(), 0);

    // Titles of two clients are not converted; a company without parameters writes nothing.
    janela.reset();
    TF_Recebimento_Titulo& v = devolucao(0);
    v.devolucao = false;
    hands::choose(v.ComboBox1, "Chave");
    v.DBLookupComboBox1->setKeyValue(1);
    for (int k : {7742, 7743}) hands::type(v.Edit1, QString::number(k));
    prompts->answer(ui::mrOk, "mesmo cliente");
    prompts->answer(ui::mrOk, QString::fromUtf8("parâmetros financeiros"));
    tipo(v, 775);
    bool convertido = false;
    v.conversaoRecebimento = [&](TF_Recebimento_Titulo&) { return convertido = true; };
    seleciona(v, {7742, 7743});
    baixa(v);
    EXPECT_FALSE(convertido);
    EXPECT_EQ(prompts->texts().last(), QString::fromUtf8("ATENÇÃO: Os titulos devem ser do mesmo cliente !"));
    exec("DELETE FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
    tipo(v, 772);
    baixa(v);
    EXPECT_EQ(prompts->texts().last(), QString::fromUtf8("Atenção! É preciso configurar a tabela de parâmetros financeiros!"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER IN (7742, 7743)").toInt(), 0);
}

// Kind "B" over three selected titles: three work rows, the bank window's document "DIVERSOS" and its total the
// sum of the net values; confirmed, one movement for the total and one write-off row per title carrying its key
// and date, the titles settled. The type's account is taken as it stands; a missing one gives "Falta Dados !".
// Each caption of the write-off window stands apart from the box before it and from its own box, and the
// grid of open titles shows its titles whole.
TEST_F(Baixa, TheWindowsCaptionsStandApartFromTheBoxes) {
    TF_Recebimento_Titulo& w = devolucao();
    int rotulos = 0;
    for (QLabel* l : w.findChildren<QLabel*>()) {
        QWidget* caixa = l->buddy();
        if (!caixa || !l->isVisible() || !caixa->isVisible()) continue;
        ++rotulos;
        const QRect r = l->geometry(), c = caixa->geometry();
        EXPECT_GE(c.left() - r.right(), 4) << l->text().toStdString();
        for (QWidget* outro : w.findChildren<QWidget*>()) {
            if (outro == l || outro->parentWidget() != l->parentWidget() || !outro->isVisible()) continue;
            const QRect o = outro->geometry();
            if (o.right() < r.left() && o.bottom() > r.top() && o.top() < r.bottom())
                EXPECT_GE(r.left() - o.right(), 4) << l->text().toStdString() << " after " << outro->objectName().toStdString();
        }
    }
    EXPECT_GE(rotulos, 4);
}

TEST_F(Baixa, ABankWriteOffBooksOneMovementForTheSelectedTitles) {
    exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET ATIVA = 'S' WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    exec("UPDATE KORVA_FIN.TIPO_BAIXA SET SEQUENCIAL_CONTA_CORRENTE = 10, CODIGO_HISTORICO_BANCARIO = 10 WHERE CODIGO_TIPO_BAIXA = 772");
    titulo({.chave = 7751, .valor = 100});
    titulo({.chave = 7752, .valor = 50});
    titulo({.chave = 7753, .valor = 10});
    titulo({.chave = 7754, .valor = 25.50});
    TF_Recebimento_Titulo& w = devolucao();
    tipo(w, 772);
    seleciona(w, {7751, 7752, 7754});
    ui::ModalDriver driver;
    QString documento, total;
    int linhasTrabalho = 0;
    driver.on("F_Recebimento_Titulo_Banco", [&](ui::Form& f) {
        auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
        documento = b.Edit7->text();
        total = b.Label9->caption();
        linhasTrabalho = w.Q_Recebimento_Titulo->recordCount();
        EXPECT_EQ(b.Edit3->text(), "0102003");
        EXPECT_EQ(b.Edit6->text(), "1");  // the history's species
        // The type's account shows its bank and branch before the user touches anything.
        EXPECT_EQ(b.Label6->caption(),
                  valor("SELECT CODIGO_BANCO FROM KORVA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 10").toString());
        EXPECT_EQ(b.Label16->caption(),
                  valor("SELECT A.CODIGO_AGENCIA FROM KORVA_FIN.CONTA_CORRENTE C JOIN KORVA_FIN.AGENCIA A\n"
                        "  ON A.ID_AGENCIA = C.ID_AGENCIA WHERE C.SEQUENCIAL_CONTA_CORRENTE = 10").toString());
        for (ui::Label* nome : {b.Label12, b.Label22, b.Label11}) EXPECT_FALSE(nome->caption().isEmpty()) << nome->objectName().toStdString();
        // Every caption filled at the show is read whole, the index's name too.
        for (ui::Label* l : {b.Label6, b.Label22, b.Label16, b.Label11, b.Label9, b.Label14})
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->caption().toStdString();
        hands::press(b.B_OK);
        return int(ui::mrOk);
    });
    baixa(w);
    EXPECT_EQ(linhasTrabalho, 3);
    EXPECT_EQ(documento, "DIVERSOS");
    EXPECT_EQ(total, "175,50");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE ORIGEM = 'R'").toInt(), 1);
    const QVariant movimento = valor("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE ORIGEM = 'R'");
    EXPECT_EQ(valor("SELECT VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE ORIGEM = 'R'").toDouble(), 175.50);
    EXPECT_EQ(valor("SELECT SEQUENCIAL_CONTA_CORRENTE FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE ORIGEM = 'R'").toInt(), 10);
    for (int k : {7751, 7752, 7754}) {
        EXPECT_EQ(valor("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :K",
                        {{"K", k}}), movimento) << k;
        EXPECT_TRUE(liquidado(k)) << k;
    }
    EXPECT_FALSE(liquidado(7753));
    EXPECT_TRUE(w.DBGrid3->selectedRows().isEmpty());

    // One title: the document is its number; a type without an account cannot be confirmed.
    exec("UPDATE KORVA_FIN.TIPO_BAIXA SET SEQUENCIAL_CONTA_CORRENTE = NULL, PERMITE_ALTERAR_CONTA = 1 WHERE CODIGO_TIPO_BAIXA = 772");
    ASSERT_TRUE(vaiAte(w, 7753));
    prompts->answer(ui::mrOk, QString::fromUtf8("Número de Conta Corrente Inválido !"));
    driver.on("F_Recebimento_Titulo_Banco", [&](ui::Form& f) {
        auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
        documento = b.Edit7->text();
        EXPECT_TRUE(b.Edit3->text().isEmpty());
        EXPECT_FALSE(b.Edit3->isReadOnly());
        hands::press(b.B_OK);
        hands::press(b.B_Cancela);
        return int(ui::mrCancel);
    });
    baixa(w);
    EXPECT_EQ(documento, "T7753");
    EXPECT_FALSE(liquidado(7753));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE ORIGEM = 'R'").toInt(), 1);
}

// The bank window's own "Modifica" and "Exclui": a work row taken out is not booked and stays open, a
// discount typed in the detail window lowers the movement; the total label follows each change.
TEST_F(Baixa, TheBankWindowChangesAndDropsWorkRowsBeforeBooking) {
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (77002, 1, 3102, 'Descontos concedidos')");
    exec("UPDATE KORVA_FIN.PARAMETROS SET REC_DESCONTO1_PERMITE_VALOR = 1, REC_DESCONTO1_PERMITE_CONTA = 1 WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET ATIVA = 'S' WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    exec("UPDATE KORVA_FIN.TIPO_BAIXA SET SEQUENCIAL_CONTA_CORRENTE = 10, CODIGO_HISTORICO_BANCARIO = 10 WHERE CODIGO_TIPO_BAIXA = 772");
    titulo({.chave = 7761, .valor = 100});
    titulo({.chave = 7762, .valor = 50});
    titulo({.chave = 7763, .valor = 25.50});
    TF_Recebimento_Titulo& w = devolucao();
    tipo(w, 772);
    seleciona(w, {7761, 7762, 7763});
    ui::ModalDriver driver;
    driver.on("F_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
        db::Query& q = *d.MainTable;
        EXPECT_EQ(q.fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger(), 7761);
        EXPECT_FALSE(d.MovrenDBDateTimeEdit1->isEnabled());  // the bank window keeps the movement's date
        EXPECT_EQ(q.fieldByName("VALOR_BRUTO").displayText(), "100,00");  // the grids' money format
        hands::type(d.DBEdit9, "4,00");
        hands::type(d.DBEdit13, "3102");
        hands::press(d.B_Grava);
        return int(ui::mrOk);
    });
    QStringList totais;
    driver.on("F_Recebimento_Titulo_Banco", [&](ui::Form& f) {
        auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
        db::Query& q = *w.Q_Recebimento_Titulo;
        EXPECT_TRUE(b.b_exclui->isEnabled());
        totais << b.Label9->caption();
        EXPECT_TRUE(q.locate("SEQUENCIAL_TITULO_RECEBER", 7762));
        prompts->answer(ui::mrNo, "Deseja excluir registro?");
        hands::press(b.b_exclui);
        totais << b.Label9->caption();
        prompts->answer(ui::mrYes, "Deseja excluir registro?");
        hands::press(b.b_exclui);
        totais << b.Label9->caption();
        EXPECT_EQ(q.recordCount(), 2);
        EXPECT_TRUE(q.locate("SEQUENCIAL_TITULO_RECEBER", 7761));
        hands::press(b.b_modifica);
        totais << b.Label9->caption();
        hands::press(b.B_OK);
        return int(ui::mrOk);
    });
    baixa(w);
    EXPECT_EQ(totais, (QStringList{"175,50", "175,50", "125,50", "121,50"}));
    EXPECT_EQ(valor("SELECT VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE ORIGEM = 'R'").toDouble(), 121.50);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO").toInt(), 2);
    EXPECT_EQ(valor("SELECT DESCONTO1 FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 7761").toDouble(), 4);
    EXPECT_EQ(valor("SELECT CONTA_DESCONTO1 FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 7761").toInt(), 77002);
    EXPECT_TRUE(liquidado(7761));  // 96.00 received and 4.00 discounted
    EXPECT_TRUE(liquidado(7763));
    EXPECT_FALSE(liquidado(7762));
}

// The detail window of a direct write-off in return mode: with "Bruto" the net value follows the additions and
// discounts, with "Líquido" the gross value does; an amount without its account is refused; confirmed, the edits
// reach the work row (no commit of its own) and the write-off row carries them with the accounts' keys.
TEST_F(Baixa, TheDetailWindowRecomputesAndItsEditsReachTheWriteOff) {
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (77001, 1, 3101, 'Juros recebidos')");
    exec("UPDATE KORVA_FIN.PARAMETROS SET REC_ACRESCIMO1_PERMITE_VALOR = 1, REC_ACRESCIMO1_PERMITE_CONTA = 1,\n"
         " REC_DESCONTO1_PERMITE_VALOR = 1, REC_DESCONTO1_PERMITE_CONTA = 1, REC_ACRESCIMO2_PERMITE_VALOR = 0\n"
         " WHERE CODIGO_EMPRESA = 1");
    titulo({.chave = 7791, .valor = 100});
    TF_Recebimento_Titulo& w = devolucao();
    tipo(w, 771);
    ASSERT_TRUE(vaiAte(w, 7791));
    ui::ModalDriver driver;
    driver.on("F_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
        db::Query& q = *d.MainTable;
        EXPECT_TRUE(d.DBEdit7->isEnabled());
        EXPECT_FALSE(d.DBEdit8->isEnabled());  // not permitted by the parameters
        EXPECT_TRUE(d.MovrenDBDateTimeEdit1->isEnabled());
        hands::type(d.DBEdit7, "2,00");
        hands::type(d.DBEdit9, "5,00");
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_LIQUIDO").asFloat(), 97.0);
        // "Líquido": the net typed, the gross follows it.
        hands::tick(d.Radio_Liquido);
        hands::type(d.DBEdit6, "92,00");
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_BRUTO").asFloat(), 95.0);
        hands::type(d.DBEdit6, "97,00");
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_BRUTO").asFloat(), 100.0);
        // An amount the parameters keep from the user, set underneath, still needs its account.
        q.fieldByName("ACRESCIMO2").setValue(0.01);
        hands::type(d.DBEdit11, "3101");
        hands::type(d.DBEdit13, "3101");
        prompts->answer(ui::mrOk, QString::fromUtf8("Falta Conta Acréscimo 2 !"));
        hands::press(d.B_Grava);
        EXPECT_EQ(d.Tag, 0);
        q.fieldByName("ACRESCIMO2").setValue(0.0);
        d.Recalcula();
        hands::press(d.B_Grava);
        EXPECT_EQ(d.Tag, 1);
        EXPECT_TRUE(db->database().inTransaction());
        return int(ui::mrOk);
    });
    db->database().startTransaction();  // the return wizard's
    baixa(w);
    EXPECT_TRUE(db->database().inTransaction());
    EXPECT_EQ(prompts->texts(), QStringList{QString::fromUtf8("Falta Conta Acréscimo 2 !")});
    const auto campo = [&](const char* c) {
        return valor(QString("SELECT %1 FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 7791").arg(c));
    };
    EXPECT_EQ(campo("VALOR_BRUTO").toDouble(), 100);
    EXPECT_EQ(campo("VALOR_LIQUIDO").toDouble(), 97);
    EXPECT_EQ(campo("ACRESCIMO1").toDouble(), 2);
    EXPECT_EQ(campo("DESCONTO1").toDouble(), 5);
    EXPECT_EQ(campo("CONTA_ACRESCIMO1").toInt(), 77001);
    EXPECT_EQ(campo("CONTA_DESCONTO1").toInt(), 77001);
    EXPECT_TRUE(campo("CONTA_ACRESCIMO2").isNull());
    // Nothing was committed on the way: the wizard's rollback takes the write-off back.
    db->database().rollback();
    EXPECT_EQ(linhas("KORVA_FIN.RECEBIMENTO_FATURA", 7791), 0);
}

// Leaving the detail window unconfirmed in return mode: no offer to save (that save would commit the
// wizard's transaction), the edit is dropped and nothing is written off.
TEST_F(Baixa, LeavingTheDetailWindowInReturnModeWritesNothing) {
    exec("UPDATE KORVA_FIN.PARAMETROS SET REC_DESCONTO1_PERMITE_VALOR = 1 WHERE CODIGO_EMPRESA = 1");
    titulo({.chave = 7792, .valor = 100});
    TF_Recebimento_Titulo& w = devolucao();
    tipo(w, 771);
    ASSERT_TRUE(vaiAte(w, 7792));
    ui::ModalDriver driver;
    int tag = -1;
    driver.on("F_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
        d.Tag = 1;  // left over from an earlier confirmation
        hands::type(d.DBEdit9, "5,00");
        hands::press(d.B_Sair);
        tag = d.Tag;
        return int(ui::mrCancel);
    });
    baixa(w);
    EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join(" | ").toStdString();
    EXPECT_EQ(tag, 0);
    EXPECT_EQ(linhas("KORVA_FIN.RECEBIMENTO_FATURA", 7792), 0);
    EXPECT_FALSE(liquidado(7792));
    EXPECT_DOUBLE_EQ(valor("SELECT NVL(SUM(DESCONTO1), 0) FROM WORK_RECEBIMENTO").toDouble(), 0);
}

// Stand-alone, the direct kinds "D" (cash), "F" (payroll) and "N" (cancellation) each take the one work row
// through the detail window as return mode does: a discount typed there reaches the write-off row with its
// account, and the title settles under that type. The work rows are the session's own: another session's
// staged row is neither seen nor emptied by the write-off.
TEST_F(Baixa, StandAloneDirectKindsApplyTheWorkRowOfThisSessionOnly) {
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (77002, 1, 3102, 'Descontos concedidos')");
    exec("UPDATE KORVA_FIN.PARAMETROS SET REC_DESCONTO1_PERMITE_VALOR = 1, REC_DESCONTO1_PERMITE_CONTA = 1 WHERE CODIGO_EMPRESA = 1");
    exec("INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (777, 'Baixa F', 'F', 1)");
    auto outra = db::Connection::open(db->path());
    outra->execute("INSERT INTO WORK_RECEBIMENTO (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, "
                   "DESCONTO1) VALUES (7799, 771, 100, 100, 9)");
    const struct {
        int chave, tipo;
    } casos[] = {{7801, 771}, {7802, 777}, {7803, 773}};
    for (const auto& k : casos) titulo({.chave = k.chave, .valor = 100});
    TF_Recebimento_Titulo& w = devolucao(0);
    w.devolucao = false;
    w.DBLookupComboBox1->setKeyValue(1);
    hands::choose(w.ComboBox1, "Chave");
    for (const auto& k : casos) hands::type(w.Edit1, QString::number(k.chave));
    ui::ModalDriver driver;
    QList<int> vistos;
    driver.on("F_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
        db::Query& q = *d.MainTable;
        vistos << int(valor("SELECT COUNT(*) FROM WORK_RECEBIMENTO").toInt());
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_BRUTO").asFloat(), 100.0);
        hands::type(d.DBEdit9, "5,00");
        hands::type(d.DBEdit13, "3102");
        hands::press(d.B_Grava);
        return int(ui::mrOk);
    });
    for (const auto& k : casos) {
        SCOPED_TRACE(k.tipo);
        tipo(w, k.tipo);
        ASSERT_TRUE(w.b_baixar->isEnabled());
        ASSERT_TRUE(vaiAte(w, k.chave));
        baixa(w);
        const auto campo = [&](const char* c) {
            return valor(QString("SELECT %1 FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = :K").arg(c),
                         {{"K", k.chave}});
        };
        EXPECT_EQ(campo("COUNT(*)").toInt(), 1);
        EXPECT_EQ(campo("CODIGO_TIPO_BAIXA").toInt(), k.tipo);
        EXPECT_EQ(campo("DESCONTO1").toDouble(), 5);
        EXPECT_EQ(campo("VALOR_LIQUIDO").toDouble(), 95);
        EXPECT_EQ(campo("CONTA_DESCONTO1").toInt(), 77002);
        EXPECT_TRUE(liquidado(k.chave));
        EXPECT_EQ(valor("SELECT CODIGO_TIPO_BAIXA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :K",
                        {{"K", k.chave}})
                      .toInt(),
                  k.tipo);
    }
    EXPECT_EQ(vistos, (QList<int>{1, 1, 1}));  // each time only this write-off's own row
    EXPECT_EQ(outra->scalar("SELECT COUNT(*) FROM WORK_RECEBIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = 7799").toInt(), 1);
}

// Criterion "Chave": titles enter one by one; a settled key is refused and the list keeps what it had; with a
// kind of several titles and nothing selected the current row alone is written off.
TEST_F(Baixa, PickingTitlesOneByOne) {
    for (int k : {7761, 7762, 7763}) titulo({.chave = k});
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE), VALOR_PAGO = VALOR WHERE SEQUENCIAL_TITULO_RECEBER = 7763");
    TF_Recebimento_Titulo& w = devolucao(0);
    w.devolucao = false;  // stand-alone look-ups: the chosen local company
    w.DBLookupComboBox1->setKeyValue(1);
    hands::choose(w.ComboBox1, "Chave");
    const auto entra = [&](ui::Edit* e, const QString& texto) { hands::type(e, texto); };
    prompts->answer(ui::mrOk, "inexistente");
    entra(w.Edit1, "7761");
    entra(w.Edit1, "7762");
    entra(w.Edit1, "7763");
    entra(w.Edit1, "");  // the refused key cleared, the field can be left
    EXPECT_EQ(w.clausula_in_titulo, "7761,7762");
    EXPECT_EQ(w.Q_Titulo_Aberto->recordCount(), 2);
    EXPECT_EQ(prompts->texts(), QStringList{QString::fromUtf8("Título receber inexistente nesta empresa ou já liquidado !")});

    // The bank number finds a settled title, but the list shows open titles only.
    hands::choose(w.ComboBox1, "Código Barras");
    EXPECT_FALSE(w.Q_Titulo_Aberto->active());
    EXPECT_TRUE(w.clausula_in_titulo.isEmpty());
    entra(w.Edit4, "97763");
    EXPECT_EQ(w.clausula_in_titulo, "7763");
    EXPECT_TRUE(w.Q_Titulo_Aberto->isEmpty());
    entra(w.Edit4, "97761");
    entra(w.Edit4, "97762");
    EXPECT_EQ(w.Q_Titulo_Aberto->recordCount(), 2);

    tipo(w, 774);
    ASSERT_TRUE(vaiAte(w, 7762));
    QList<int> trabalho;
    w.chequeRecebimento = [&](TF_Recebimento_Titulo& j) {
        db::Query& q = *j.Q_Recebimento_Titulo;
        for (q.first(); !q.eof(); q.next()) trabalho << q.fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger();
        return true;
    };
    baixa(w);
    EXPECT_EQ(trabalho, QList<int>{7762});
}

// Client with month 0 lists every due month; a month narrows it; a period with its start after its end is refused.
TEST_F(Baixa, ClientMonthAndPeriodCriteria) {
    const QDate hoje = db::serverToday();
    titulo({.chave = 7771, .diasVencido = 0});
    titulo({.chave = 7772, .diasVencido = -40});
    TF_Recebimento_Titulo& w = devolucao();
    EXPECT_EQ(w.Q_Titulo_Aberto->recordCount(), 2);
    EXPECT_TRUE(w.b_detalhes->isEnabled());
    hands::type(w.Edit_Mes, QString::number(hoje.month()));
    EXPECT_EQ(w.Q_Titulo_Aberto->recordCount(), hoje.addDays(40).month() == hoje.month() ? 2 : 1);

    w.devolucao = false;
    w.DBLookupComboBox1->setKeyValue(1);
    hands::choose(w.ComboBox1, "Período");
    hands::type(w.DateEdit1, hoje.addDays(1).toString("ddMMyyyy"));
    hands::type(w.DateEdit2, hoje.toString("ddMMyyyy"));
    prompts->answer(ui::mrOk, "Data Inicial");
    hands::press(w.b_executa);
    EXPECT_FALSE(w.Q_Titulo_Aberto->active());
    EXPECT_TRUE(w.DateEdit1->isEmpty());
    EXPECT_EQ(prompts->texts().last(), QString::fromUtf8("Data Inicial não pode ser maior que Data Final !"));
    hands::type(w.DateEdit1, hoje.addDays(-1).toString("ddMMyyyy"));
    hands::type(w.DateEdit2, hoje.addDays(50).toString("ddMMyyyy"));
    hands::press(w.b_executa);
    EXPECT_TRUE(vaiAte(w, 7771));
    EXPECT_TRUE(vaiAte(w, 7772));
}

// The settling rule: write-off rows reaching the open value settle a title; removing one reopens it.
TEST_F(Baixa, WriteOffRowsSettleAndReopenTheTitle) {
    titulo({.chave = 7781, .valor = 100});
    const QDateTime d = dia(db::serverToday());
    exec("INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, DATA, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (7781, :D, 771, 40, 40)", {{"D", d}});
    EXPECT_FALSE(liquidado(7781));
    EXPECT_EQ(valor("SELECT VALOR_RECEBIDO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7781").toDouble(), 40);
    // The rest by cheque or by bank: either settles the title on that row's date, type and user; taking it
    // out reopens the title with what the direct row received.
    const QDateTime ontem = dia(db::serverToday().addDays(-1));
    for (const auto& [tabela, tipo] : {std::pair<QString, int>{"KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE", 774},
                                       std::pair<QString, int>{"KORVA_FIN.RECEBIMENTO_TITULO", 772}}) {
        SCOPED_TRACE(tabela.toStdString());
        exec("INSERT INTO " + tabela + " (SEQUENCIAL_TITULO_RECEBER, DATA, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO) "
             "VALUES (7781, :D, :T, 60, 60)", {{"D", ontem}, {"T", tipo}});
        EXPECT_TRUE(liquidado(7781));
        EXPECT_EQ(valor("SELECT CODIGO_TIPO_BAIXA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7781").toInt(), tipo);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7781 "
                        "AND DATA_BAIXA = :D AND USUARIO_BAIXA = USER", {{"D", ontem}}).toInt(), 1);
        EXPECT_EQ(valor("SELECT VALOR_RECEBIDO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7781").toDouble(), 100);
        exec("DELETE FROM " + tabela + " WHERE SEQUENCIAL_TITULO_RECEBER = 7781");
        EXPECT_FALSE(liquidado(7781));
        EXPECT_EQ(valor("SELECT VALOR_RECEBIDO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7781").toDouble(), 40);
        EXPECT_TRUE(valor("SELECT NVL(CODIGO_TIPO_BAIXA, USUARIO_BAIXA) FROM KORVA_FIN.TITULO_RECEBER "
                          "WHERE SEQUENCIAL_TITULO_RECEBER = 7781").isNull());
    }
}

// "&Detalhes" shows the chosen title in the receivables list, alone and locked: nothing there can change it,
// and no editor opens on it.
TEST_F(Baixa, DetailsShowTheTitleAloneInALockedList) {
    titulo({.chave = 7771, .valor = 100});
    titulo({.chave = 7772, .valor = 200});
    // Both with the species and the account the receivables list lists a title by.
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_ESPECIE_TITULO = 3, CODIGO_EMPENHO = 602\n"
         " WHERE SEQUENCIAL_TITULO_RECEBER IN (7771, 7772)");
    TF_Recebimento_Titulo& w = devolucao();
    ASSERT_TRUE(vaiAte(w, 7772));
    ASSERT_TRUE(hands::clickRow(w.DBGrid3, w.Q_Titulo_Aberto->recNo() - 1));
    ui::ModalDriver driver;
    driver.on("F_Titulo_Receber_Novo", [&](ui::Form& f) {
        auto& l = static_cast<TF_Titulo_Receber_Novo&>(f);
        db::Query& q = *l.Q_Titulo_Receber;
        EXPECT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.fieldByName("CHAVE").asInteger(), 7772);
        for (QWidget* b : {(QWidget*)l.B_Novo, (QWidget*)l.B_Altera, (QWidget*)l.B_Exclui, (QWidget*)l.B_Pesquisa})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(l.view_TituloReceber->isEnabled());
        // F9 searches no other titles into it.
        EXPECT_TRUE(hands::pressKey(l, "F9"));
        EXPECT_EQ(q.recordCount(), 1);
        EXPECT_TRUE(hands::press(l.B_Sair));
        return int(ui::mrCancel);
    });
    ASSERT_TRUE(hands::press(w.b_detalhes));
    EXPECT_EQ(driver.runs().count("F_Titulo_Receber_Novo"), 1);
    EXPECT_EQ(driver.runs().count("F_Titulo_Receber_Novo_Detalhe"), 0);
}

// A type forbidden for a title's charging species stops before any work row whatever its kind: the one title of
// a cash or cancellation write-off is the current row (their grid keeps no selected rows) and is checked too.
TEST_F(Baixa, AForbiddenTypeStopsTheCurrentTitleAlso) {
    for (int tipoBaixa : {771, 773, 772, 774})
        exec("INSERT INTO KORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (CODIGO_TIPO_BAIXA, ID_ESPECIE_COBRANCA) VALUES (:T, 77)",
             {{"T", tipoBaixa}});
    titulo({.chave = 7790});
    titulo({.chave = 7791, .especie = 77});
    for (int tipoBaixa : {771, 773, 772, 774}) {
        SCOPED_TRACE(tipoBaixa);
        TF_Recebimento_Titulo& w = devolucao();
        tipo(w, tipoBaixa);
        ASSERT_TRUE(vaiAte(w, 7791));
        ASSERT_TRUE(hands::clickRow(w.DBGrid3, w.Q_Titulo_Aberto->recNo() - 1));
        ui::ModalDriver driver;
        driver.otherwise([&](ui::Form& f) {
            ADD_FAILURE() << "opened " << f.objectName().toStdString();
            return int(ui::mrCancel);
        });
        prompts->answer(ui::mrOk, QString::fromUtf8("não é permitido para a espécie de cobrança do(s) título(s): T7791!"));
        baixa(w);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM WORK_RECEBIMENTO").toInt(), 0);
        EXPECT_FALSE(liquidado(7791));
    }
}

}  // namespace
