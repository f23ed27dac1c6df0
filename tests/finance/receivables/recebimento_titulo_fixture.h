#pragma once
// The write-off window over the demo plant: titles of one client of our own (keys 77xx), the company's
// write-off parameters, write-off types of each kind; the window driven as the return wizard and a user drive it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <functional>

#include "finance/receivables/recebimento_titulo.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace baixa_test {

const int kCliente = 7701, kOutroCliente = 7702;

// The check digits of a CMC-7 line by the published rule: modulus 10 with weights 2 and 1 from the right, the
// digits of each product summed; the digit after the bank and agency checks the second field, the one after
// the type checks the first, the last one the account.
inline int modulo10(const QString& campo) {
    int soma = 0, peso = 2;
    for (int i = campo.size() - 1; i >= 0; --i) {
        const int p = campo[i].digitValue() * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return (10 - soma % 10) % 10;
}
inline QString cmc7(const QString& bancoAgencia, const QString& compChequeTipo, const QString& conta) {
    return bancoAgencia + QString::number(modulo10(compChequeTipo)) + compChequeTipo +
           QString::number(modulo10(bancoAgencia)) + conta + QString::number(modulo10(conta));
}

// Lets the event loop run until the condition holds (at most five seconds): the reader's bytes arrive by it.
inline void espera(const std::function<bool()>& pronto) {
    QElapsedTimer t;
    t.start();
    while (!pronto() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}


class Baixa : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<korva::test::TempDatabase>();
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::ScriptedPrompter::setFailureReporter([](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (7701, 'Casa de Carnes Alvorada')");
        exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (7702, 'Mercado Boa Vista')");
        for (auto [codigo, tipo] : std::initializer_list<std::pair<int, const char*>>{
                 {771, "D"}, {772, "B"}, {773, "N"}, {774, "C"}, {775, "V"}, {776, "X"}})
            exec("INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (:C, :D, :T, 1)",
                 {{"C", codigo}, {"D", QString("Baixa %1").arg(tipo)}, {"T", tipo}});
        exec("UPDATE KORVA_FIN.PARAMETROS SET REC_ACRESCIMO1_MULTA = 1, REC_ACRESCIMO1_MORA = 1,\n"
             " REC_ACRESCIMO2_MULTA = 0, REC_ACRESCIMO2_MORA = 0, REC_DESCONTO1_DESCONTO_ATE = 1,\n"
             " REC_DESCONTO1_ABATIMENTO = 0, REC_DESCONTO2_DESCONTO_ATE = 0, REC_DESCONTO2_ABATIMENTO = 0\n"
             " WHERE CODIGO_EMPRESA = 1");
    }
    void TearDown() override {
        janela.reset();
        scope.reset();
        ui::ScriptedPrompter::setFailureReporter({});
    }

    db::Connection& c() { return db->database().connection(); }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) { c().execute(sql, p); }
    QVariant valor(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
        return c().scalar(sql, p);
    }
    static QDateTime dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

    struct Titulo {
        int chave;
        double valor = 200;
        int diasVencido = 0;  // due date this many days before today
        int cliente = kCliente;
        QVariant dataDesconto = {};
        double desconto = 0, abatimento = 0, multa = 0, mora = 0;
        QVariant especie = {};
    };
    void titulo(const Titulo& t) {
        exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,\n"
             " NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_CLIENTE, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_DESCONTO,\n"
             " DESCONTO, ABATIMENTO, MULTA, MORA_DIARIA, ID_ESPECIE_COBRANCA)\n"
             " VALUES (:K, 1, 1, :N, :B, :C, :V, :E, :VENC, :DD, :DESC, :AB, :M, :MD, :ESP)",
             {{"K", t.chave},
              {"N", QString("T%1").arg(t.chave)},
              {"B", QString("9%1").arg(t.chave)},
              {"C", t.cliente},
              {"V", t.valor},
              {"E", dia(db::serverToday().addDays(-40))},
              {"VENC", dia(db::serverToday().addDays(-t.diasVencido))},
              {"DD", t.dataDesconto},
              {"DESC", t.desconto},
              {"AB", t.abatimento},
              {"M", t.multa},
              {"MD", t.mora},
              {"ESP", t.especie}});
    }

    // The window as the return wizard opens it for the client.
    TF_Recebimento_Titulo& devolucao(int cliente = kCliente, bool integral = false) {
        janela = std::make_unique<TF_Recebimento_Titulo>();
        TF_Recebimento_Titulo& w = *janela;
        w.devolucao = true;
        w.devolucao_integral = integral;
        w.Q_Local->setSql(w.Q_Empresa->sql().text());
        w.Q_Local->open();
        w.Q_Empresa->open();
        w.DBLookupComboBox1->setKeyValue(0);
        w.DBLookupComboBox3->setKeyValue(0);
        w.DataBase->setDate(db::serverToday());
        w.ComboBox1->setItemIndex(2);
        w.ComboBox1Change();  // the wizard runs the change itself, as it sets the list
        w.Edit2->setText(QString::number(cliente));
        w.show();
        return w;
    }
    // Types the write-off type and leaves the field.
    void tipo(TF_Recebimento_Titulo& w, int codigo) { korva::test::type(w.Edit3, QString::number(codigo)); }
    bool vaiAte(TF_Recebimento_Titulo& w, int chave) {
        return w.Q_Titulo_Aberto->locate("SEQUENCIAL_TITULO_RECEBER", chave);
    }
    void seleciona(TF_Recebimento_Titulo& w, std::initializer_list<int> chaves) {
        for (int k : chaves) {
            ASSERT_TRUE(vaiAte(w, k));
            w.DBGrid3->selectRow(w.Q_Titulo_Aberto->recNo() - 1);
        }
    }
    void baixa(TF_Recebimento_Titulo& w) { korva::test::press(w.b_baixar); }
    int linhas(const QString& tabela, int chave) {
        return valor("SELECT COUNT(*) FROM " + tabela + " WHERE SEQUENCIAL_TITULO_RECEBER = :K", {{"K", chave}}).toInt();
    }
    bool liquidado(int chave) {
        return !valor("SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :K",
                      {{"K", chave}})
                    .isNull();
    }

    std::unique_ptr<korva::test::TempDatabase> db;
    ui::ScriptedPrompter* prompts = nullptr;
    std::unique_ptr<ui::ScopedPrompter> scope;
    std::unique_ptr<TF_Recebimento_Titulo> janela;
};

}  // namespace baixa_test
