#pragma once
// The demo plant with the billing main window open on order 71 (João Batista Ferreira, lot 71 released to
// billing with its producer notes) and its settlement document shown, the scripted prompter and the
// errors that reach the error window.
#include <gtest/gtest.h>

#include <memory>

#include "cattle/settlement/faturamento_detalhe.h"
#include "cattle/settlement/faturamento_entrada.h"
#include "cattle/settlement/faturamento_pesquisa.h"
#include "edoc/control/controle_tipo_documento.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace acerto_test {

// The e-document console as the settlement uses it: records the orders it was asked to manage.
class ConsoleGravador : public IImplementsEdoc {
  public:
    QList<int> ordens;
    void parametroControleDataFaturamento(int, const QString&, int) override {}
    void gerenciarRomaneio() override {}
    void gerenciarCTe() override {}
    void gerenciarMDFe() override {}
    void gerenciarViagem() override {}
    void gerenciarNFSe(int) override {}
    void gerenciarOrdemCompra(int id) override { ordens << id; }
    TNFe gerenciarNFe(int) override { return {}; }
    void fncSetIdentificador(const QString&) override {}
    void fncSetEmitenteCTe(double) override {}
    db::Query* selecionarNFe() override { return nullptr; }
    db::Query* selecionarCTe() override { return nullptr; }
};


// The settlement detail window as its save protocol drives the settlement document: a new row of order 71's
// property and lot, posted with the flag, mode, rate and lot set, applied and committed.
class DetalheNovoAcerto : public IItemFaturamentoDetalhe {
  public:
    explicit DetalheNovoAcerto(TF_FaturamentoDetalhe& d) : d_(d) {}
    void NovoRegistro(db::Query& q) override {
        q.append();
        q.fieldByName("CODIGO_ENTIDADE").setAsFloat(2001);
        q.fieldByName("ID_PROPRIEDADE_RURAL").setAsFloat(201);
        q.fieldByName("VALOR_BRUTO").setAsFloat(174438.20);
        q.fieldByName("ALIQUOTA_FUNRURAL").setAsFloat(1.5);
        q.fieldByName("VALOR_FUNRURAL").setAsFloat(2616.57);
        q.fieldByName("VALOR_LIQUIDO").setAsFloat(171821.63);
        db::defaultDatabase()->connection().execute("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (:A, 71)",
                                                    {{"A", q.fieldByName("ID_ACERTO").value()}});
        d_.GravaAcerto("N", 1.5, 71);
    }
    void AlteraRegistro(db::Query&) override {}
    QString UFPropriedade(double) override { return "MS"; }
    double AliquotaIcmsForaEstado() override { return 7; }
    double AliquotaIcmsCalculo() override { return 12; }
    void PostaOcorrencias() override {}
    void ReabreFormasPagamento() override {}
    double LoteAbatidoAtual() override { return 71; }
    NotasTerceiros NotasPessoaJuridica() override { return {}; }

  private:
    TF_FaturamentoDetalhe& d_;
};

class Acerto : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope_ = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
    }
    void TearDown() override {
        documento.reset();
        principal.reset();
        ui::setExceptionHandler({});
        scope_.reset();
        db_.reset();
    }
    // The main window on `ordem` ("Visualizar Todos" on for orders without producer notes).
    TF_FaturamentoEntrada& abrePrincipal(int ordem = 71) {
        principal = std::make_unique<TF_FaturamentoEntrada>();
        principal->show();
        // Every slaughter date, in the search dialog "Pesquisa" shows.
        hands::press(principal->B_Pesquisa_Principal);
        hands::pickTab(principal->F_FaturamentoPesquisa->CheckBox7->parentWidget());
         // "Período"
        hands::tick(principal->F_FaturamentoPesquisa->CheckBox7, false);
        hands::press(principal->F_FaturamentoPesquisa->SpeedButton1);
        EXPECT_TRUE(principal->MainTable->locate("Número Ordem Compra", ordem)) << ordem;
        return *principal;
    }
    // The settlement document of the main window's current order, shown (not modal).
    TF_FaturamentoDetalhe& abreDocumento(int ordem = 71) {
        if (!principal) abrePrincipal(ordem);
        documento = std::make_unique<TF_FaturamentoDetalhe>();
        documento->show();
        return *documento;
    }
    // A new settlement row of the order's property as the detail window leaves it before it posts.
    void novaLinha(TF_FaturamentoDetalhe& d, double bruto, double funrural, double liquido, double propriedade = 201,
                   double adiantamento = 0) {
        db::Query& q = *d.Q_Acerto;
        q.append();
        q.fieldByName("CODIGO_ENTIDADE").setAsFloat(2001);
        q.fieldByName("ID_PROPRIEDADE_RURAL").setAsFloat(propriedade);
        q.fieldByName("VALOR_BRUTO").setAsFloat(bruto);
        q.fieldByName("VALOR_FUNRURAL").setAsFloat(funrural);
        q.fieldByName("VALOR_LIQUIDO").setAsFloat(liquido);
        q.fieldByName("VALOR_ADIANTAMENTO").setAsFloat(adiantamento);
        q.fieldByName("ALIQUOTA_FUNRURAL").setAsFloat(1.5);
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) { db_->host().execute(sql, v); }
    QVariant scalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        return db_->host().scalar(sql, v);
    }
    int conta(const QString& tabela, const QString& onde = "1 = 1") {
        return scalar(QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela, onde)).toInt();
    }

    std::unique_ptr<korva::test::TempDatabase> db_;
    ui::ScriptedPrompter* prompts = nullptr;
    std::unique_ptr<ui::ScopedPrompter> scope_;
    QStringList erros;
    std::unique_ptr<TF_FaturamentoEntrada> principal;
    std::unique_ptr<TF_FaturamentoDetalhe> documento;
};

}  // namespace acerto_test
