#pragma once
// The demo plant and the modality window as a user opens it (`naJanela`: the payables list, "Modifica", the
// "Modalidade Pagamento" tab, "Adiciona"; `noDetalhe`: the payable's detail alone) on payable 8101 or 8102 of
// the supplier paid by Itaú; the scripted prompter for every message. A test whose state no window of this
// module reaches (each says which) works on a stand-in of the detail: the title, its modality rows with the
// detail's handlers installed and a modality window created on them.
#include <gtest/gtest.h>

#include <memory>

#include "finance/modalities/detalhe_titulo_modalidade.h"
#include "finance/modalities/titulo_modalidade_eventos.h"
#include "finance/modalities/titulo_pagar_detalhe_modalidade.h"
#include "finance/payables/titulo_pagar.h"
#include "finance/payables/titulo_pagar_detalhe.h"
#include "framework/pesquisa_global.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/oracle_functions.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace modalidade_test {

// The payable detail as the modality unit sees it: the title of the payables list with the supplier's and
// the favoured party's columns, the modality rows, and the detail's value rules on the title's own values.
class DetalheFalso : public DetalheTituloModalidade {
  public:
    DetalheFalso() {
        titulo.setSql(
            "SELECT T.*, F.TIPO_PESSOA TIPO_PESSOA_FORNECEDOR, F.CGC CGC_FORNECEDOR, E.CNPJ_CPF_FAVORECIDO "
            "CGC_FAVORECIDO,\n"
            "       E.NOME RAZAO_FAVORECIDO, E.CODIGO_BANCO CODIGO_BANCO_FAVORECIDO_CCE, E.AGENCIA "
            "AGENCIA_FAVORECIDO_CCE,\n"
            "       E.DIGITO_AGENCIA DIGITO_AGENCIA_CCE, E.CONTA CONTA_FAVORECIDO_CCE, E.DIGITO_CONTA "
            "DIGITO_CONTA_FAVORECIDO_CCE,\n"
            "       E.TIPO_PESSOA_FAVORECIDO TIPO_PESSOA_FAVORECIDO_CCE\n"
            "  FROM KORVA_FIN.TITULO_PAGAR T LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = "
            "T.CODIGO_FORNECEDOR\n"
            "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE_ENTIDADE E ON E.ID_CONTA_CORRENTE_ENTIDADE = "
            "T.CODIGO_FAVORECIDO\n"
            " WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQ");
        updTitulo.modifySQL.setText(
            "UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR_CARTEIRA = :VALOR_CARTEIRA WHERE "
            "SEQUENCIAL_TITULO_PAGAR = "
            ":OLD_SEQUENCIAL_TITULO_PAGAR");
        titulo.cachedUpdates = true;
        titulo.updateObject = &updTitulo;
        linhas.updateObject = &updLinhas;
        PreparaTituloModalidade(linhas);
        InstalaEventosModalidade(*this, &janela);
    }
    ~DetalheFalso() override {
        delete janela;
        linhas.updateObject = nullptr;
        titulo.updateObject = nullptr;
    }
    void abre(double seq) {
        titulo.close();
        titulo.paramByName("SEQ").setValue(seq);
        titulo.open();
        linhas.close();
        linhas.paramByName("SEQUENCIAL_TITULO_PAGAR").setValue(seq);
        linhas.open();
    }
    void criaJanela() { janela = new TF_Titulo_Pagar_Detalhe_Modalidade(nullptr, *this); }

    db::Query& Q_Titulo_Modalidade() override { return linhas; }
    db::DataSource& DS_Titulo_Modalidade() override { return dsLinhas; }
    db::Query& Q_TituloPagar() override { return titulo; }
    db::DataSource* DS_TituloPagar() override { return &dsTitulo; }
    int utiliza_devolucao() const override { return devolucao; }
    int v_nota_entrada_fechado() const override { return fechado; }
    double CodigoFornecedor() const override {
        return const_cast<db::Query&>(titulo).fieldByName("CODIGO_FORNECEDOR").asFloat();
    }
    double ValorLiquidoCalculado() override { return titulo.fieldByName("VALOR_LIQUIDO").asFloat(); }
    double TotalPagoSemModalidade() override { return 0; }
    void Calcula_Valor_Liquido() override {}
    double ArredondaValor(double v) override { return db::oracleRound(v, 2); }
    void GravaTitulo(bool atualiza) override {
        atualizacoes << atualiza;
        titulo.post();
        titulo.applyUpdates();
        titulo.commitUpdates();
        titulo.edit();
    }
    void HabilitaAdicionaModalidade(bool h) override { adiciona = h; }
    void HabilitaFavorecido(bool h) override { favorecido = h; }

    db::Query titulo;
    db::UpdateSql updTitulo;
    db::DataSource dsTitulo{&titulo};
    db::Query linhas;
    db::UpdateSql updLinhas;
    db::DataSource dsLinhas{&linhas};
    TF_Titulo_Pagar_Detalhe_Modalidade* janela = nullptr;
    int devolucao = 0, fechado = 0;
    bool adiciona = false, favorecido = false;
    QList<bool> atualizacoes;
};

class ModalidadeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ui::ScriptedPrompter::setFailureReporter([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompter = p.get();
        escopo = std::make_unique<ui::ScopedPrompter>(std::move(p));
        if (!F_PesquisaGlobal) {
            F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
            pesquisaPropria = true;
        }
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
        detalhe = std::make_unique<DetalheFalso>();
        detalhe->abre(8102);
        detalhe->criaJanela();
    }
    void TearDown() override {
        lista.reset();
        detalhe.reset();
        ui::setExceptionHandler({});
        if (pesquisaPropria) {
            delete F_PesquisaGlobal;
            F_PesquisaGlobal = nullptr;
        }
        escopo.reset();
    }
    db::Connection& c() { return base.host(); }
    TF_Titulo_Pagar_Detalhe_Modalidade& w() { return real ? *real : *detalhe->janela; }
    db::Query& row() { return real ? *pagar->Q_Titulo_Modalidade : detalhe->linhas; }
    // As a user opens a payable: the payables list on title `titulo` and its "Modifica"; `passo` works in the
    // payable's detail, which is then left without saving.
    void noDetalhe(double titulo, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& passo) {
        if (!lista) lista = std::make_unique<TF_Titulo_Pagar>(nullptr);
        lista->show();
        db::Query& q = *lista->Q_TituloPagar;
        q.close();
        q.paramByName("CHAVE").setValue(titulo);
        q.paramByName("EMPRESA").setValue(0);
        q.paramByName("USUARIO").setValue("FATURISTA");
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.paramByName(p).setValue("S");
        q.open();
        ASSERT_FALSE(q.isEmpty()) << "title " << titulo << " is not listed";
        ui::ModalDriver driver;
        driver.on("F_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
            pagar = static_cast<TF_Titulo_Pagar_Detalhe*>(&f);
            passo(*pagar);
            if (q.state() != db::DataSetState::Browse) q.cancel();
            pagar = nullptr;
            return int(ui::mrCancel);
        });
        korva::test::press(lista->B_Altera);
        EXPECT_EQ(driver.runs(), QStringList{"F_Titulo_Pagar_Detalhe"});
    }
    // As a user opens the window: the payable's detail (noDetalhe), the "Modalidade Pagamento" tab and its
    // "Adiciona"; `passo` works in the modality window on the new row, which is then left without saving
    // unless `passo` closed it. `antes` works in the payable's detail first.
    void naJanela(double titulo, const std::function<void()>& passo,
                  const std::function<void(TF_Titulo_Pagar_Detalhe&)>& antes = {}) {
        noDetalhe(titulo, [&](TF_Titulo_Pagar_Detalhe& d) {
            if (antes) antes(d);
            EXPECT_TRUE(korva::test::pickTab(d.TabSheet4));
            ui::ModalDriver modalidade;
            modalidade.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
                real = d.modalidade();
                passo();
                if (real->isVisible()) {
                    if (row().state() != db::DataSetState::Browse || row().updatesPending())
                        prompter->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
                    korva::test::press(real->B_Sair);
                }
                real = nullptr;
                return int(ui::mrNone);
            });
            korva::test::press(d.SpeedButton1);
            EXPECT_EQ(modalidade.runs(), QStringList{"F_Titulo_Pagar_Detalhe_Modalidade"});
        });
    }
    template <class T>
    T* ctl(const char* nome) {
        return w().controle<T>(nome);
    }
    // A new row for the paying bank, as the window shows it: inserted, the window shown and the bank typed
    // into its "Banco" and left.
    void novaLinha(int banco) {
        if (!real) {
            row().insert();
            w().show();
        }
        ASSERT_TRUE(korva::test::type(w().DBEdit2, QString::number(banco)));
        ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    }
    // The edit of the row's field `nome` a user can type into now: each bank's page has its own.
    ui::DBEdit* campo(const QString& nome) {
        for (auto* e : w().findChildren<ui::DBEdit*>())
            if (e->link().fieldName().compare(nome, Qt::CaseInsensitive) == 0 &&
                korva::test::whyUnusable(e, false).isEmpty())
                return e;
        ADD_FAILURE() << "no shown edit of " << nome.toStdString();
        return nullptr;
    }
    // Chooses, as a user picks it, the item `item` of the shown combo `combo` (a page's payment types).
    bool escolhe(const char* combo, int item) {
        auto* c = ctl<ui::ComboBox>(combo);
        return c && korva::test::choose(c, c->itemText(item));
    }
    // Runs a handler the way the window's guard does; false when it aborted or failed.
    bool roda(const std::function<void()>& h) { return ui::guard(nullptr, h); }

    korva::test::TempDatabase base{true, "FATURISTA"};
    ui::ScriptedPrompter* prompter = nullptr;
    std::unique_ptr<ui::ScopedPrompter> escopo;
    std::unique_ptr<DetalheFalso> detalhe;
    // The real payables list, its detail and the modality window while naJanela runs.
    std::unique_ptr<TF_Titulo_Pagar> lista;
    TF_Titulo_Pagar_Detalhe* pagar = nullptr;
    TF_Titulo_Pagar_Detalhe_Modalidade* real = nullptr;
    QStringList erros;
    bool pesquisaPropria = false;
};

}  // namespace modalidade_test
