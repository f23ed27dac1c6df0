#pragma once
// The slip window over the demo plant's receivables (note 9001: receivables 5001 and 5002 on the Bradesco
// account 10, 5003 on the Itaú account 20), driven as the consoles and the receivables windows drive it:
// id lists filled, the window created, one call. A scripted prompter answers the dialogs, the desktop opener
// records what was printed or opened, and a console double stands in for the e-document consoles.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>

#include "edoc/control/console_boleto.h"
#include "edoc/control/edoc_impressao_boleto.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"

namespace korva::test {

class ConsoleDupla : public ConsoleEdocBoleto {
  public:
    bool mostrando = true, abaNFe = false, abaNFSe = false;
    QStringList log;
    bool Showing() const override { return mostrando; }
    bool TabSheetNFeVisible() const override { return abaNFe; }
    bool TabSheetNFSeVisible() const override { return abaNFSe; }
    void exibirLog(const QString& texto, const QColor& cor) override {
        log << (cor == QColor(Qt::red) ? QStringLiteral("[vermelho] ") : QString()) + texto;
    }
};

class BoletoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db = std::make_unique<TempDatabase>();
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::ScriptedPrompter::setFailureReporter(
            [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        DefineAbridorArquivos([this](const QString& verbo, const QString& arquivo) {
            abertos << verbo + ':' + arquivo;
            return true;
        });
    }
    void TearDown() override {
        ConsoleBoleto_eDoc = nullptr;
        ConsoleBoleto_eDoc_Nativo = nullptr;
        DefineAbridorArquivos({});
        scope.reset();
        ui::ScriptedPrompter::setFailureReporter({});
    }

    db::Connection& c() { return db->database().connection(); }
    QVariant valor(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
        return c().scalar(sql, p);
    }
    int conta(const QString& sql) { return valor(sql).toInt(); }

    // Receivables (key 10) or notes (key 9) of the next run.
    void titulos(const QList<int>& ids) {
        LimpaClausulaIn(10);
        for (int id : ids) InsereClausulaIn(10, double(id));
    }
    void notas(const QList<int>& ids) {
        LimpaClausulaIn(9);
        for (int id : ids) InsereClausulaIn(9, double(id));
    }
    // One run as a receivables window starts it: origin "M", print, the receivables in key 10.
    bool gera(TF_eDocImpressaoBoleto& j, const QList<int>& ids, bool regerar = true,
              const QString& operacao = "I", bool enviar = false, int opcaoValor = 0,
              const QDate& base = db::serverToday()) {
        titulos(ids);
        return j.GerarBoleto("M", operacao, opcaoValor, base, "pedido do cliente", regerar, enviar, false,
                             false);
    }
    // Opens the slip query on one receivable and prepares its row, as the laser print does before filling.
    void abreLinha(TF_eDocImpressaoBoleto& j, int titulo, int opcaoValor = 0) {
        titulos({titulo});
        db::Query& q = j.Q_Impressao_Boleto_Laser;
        q.close();
        q.setSql(j.sql_boleto_laser);
        q.paramByName("DATA_BASE").setAsDate(db::serverToday());
        q.paramByName("OPCAO_VALOR").setAsInteger(opcaoValor);
        q.open();
        ASSERT_FALSE(q.isEmpty());
        j.AbreParametrosDaExecucao();
        j.gbBoleto.reiniciar();
        ASSERT_FALSE(j.PrepararLinhaBoleto());
    }
    QStringList impressos() const {
        QStringList r;
        for (const QString& a : abertos)
            if (a.startsWith("print:")) r << a;
        return r;
    }

    std::unique_ptr<TempDatabase> db;
    ui::ScriptedPrompter* prompts = nullptr;
    std::unique_ptr<ui::ScopedPrompter> scope;
    QStringList abertos;
};

}  // namespace korva::test
