// The advance editor's look-ups, the choice of a registered account of the rancher, the tax-number mask,
// and the accounting account an advance may use under the unified chart of accounts.
#include "cattle/orders/ordem_compra_adiantamento.h"
#include "framework/pesquisa_global5.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "tests/cattle/orders/ordens_fixture.h"
#include "tests/cattle/busca_digitada.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace ordens_test {

class AdiantamentoPesquisa : public Ordens {
  protected:
// Opens the advance editor on a new advance of `ordem` and runs `work` in it; the look-up dialog answers
// with the row its search for `buscado` finds.
static void novoAdiantamento(TF_OrdemCompra& j, int ordem, QString& buscado,
                      const std::function<void(TF_OrdemCompraAdiantamento&)>& work) {
    ui::ModalDriver driver;
    driver.on("F_PesquisaGlobal5", [&](ui::Form& f) {
        auto& d = static_cast<TPesquisaBase&>(f);
        cattle_test::digitaBusca(d, buscado);
        return int(ui::mrCancel);
    });
    driver.on("F_OrdemCompraAdiantamento", [&](ui::Form& f) {
        auto& a = static_cast<TF_OrdemCompraAdiantamento&>(f);
        work(a);
        if (a.MainTable->state() != db::DataSetState::Browse) a.MainTable->cancel();
        return int(ui::mrCancel);
    });
    noEditor(j, ordem, [&](TF_OrdemCompraDetalhe& d) { hands::pickTab(d.TabSheet5); hands::press(d.SpeedButton18); });
}
};

TEST_F(AdiantamentoPesquisa, TheAdvanceLookupsFillBankCompanyAndTheRanchersRegisteredAccount) {
    // Besides its current account, the rancher's supplier registration pays by PIX.
    exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, SITUACAO, "
         "FORMA_LANCAMENTO, TIPO_CHAVE, CHAVE_PIX) VALUES (2005, 105, 'Agropecuária Boa Vista Ltda', "
         "'11.222.333/0001-81', 'A', 'P', '04', 'chave-boa-vista')");
    TF_OrdemCompra& j = abre();
    QString buscado;
    novoAdiantamento(j, 5, buscado, [&](TF_OrdemCompraAdiantamento& a) {
        db::Query& q = *a.MainTable;
        // The PIX of the supplier registration (the inactive account is not offered).
        buscado = "PIX";
        hands::press(a.SpeedButton3);
        EXPECT_EQ(q.fieldByName("TIPO_CONTA").asInteger(), 3);
        EXPECT_EQ(q.fieldByName("CHAVE_PIX").asString(), "chave-boa-vista");
        EXPECT_EQ(q.fieldByName("TIPO_CHAVE").asString(), "04");
        EXPECT_TRUE(q.fieldByName("Banco").isNull());
        EXPECT_FALSE(a.DBEdit3->isEnabled());  // PIX by key: no bank data
        // The registered current account.
        buscado = "Depósito";
        hands::press(a.SpeedButton3);
        EXPECT_EQ(q.fieldByName("TIPO_CONTA").asInteger(), 1);
        EXPECT_EQ(q.fieldByName("Banco").asInteger(), 756);
        EXPECT_EQ(q.fieldByName("Conta Corrente").asString(), "77001");
        EXPECT_EQ(q.fieldByName("DIGITO_CONTA_CORRENTE").asString(), "3");
        EXPECT_EQ(q.fieldByName("CNPJ_CPF_FAVORECIDO").editMask(), "99.999.999/9999-99;0;_");
        EXPECT_TRUE(q.fieldByName("CHAVE_PIX").isNull());
        // Bank and paying company by their look-ups.
        buscado = scalar("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 748").toString();
        hands::press(a.SpeedButton12);
        EXPECT_EQ(q.fieldByName("Banco").asInteger(), 748);
        EXPECT_EQ(q.fieldByName("Nome Banco").asString(), buscado);
        buscado = scalar("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toString();
        hands::press(a.SpeedButton2);
        EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA_LOCAL").asInteger(), 1);
        EXPECT_EQ(q.fieldByName("RAZAO_SOCIAL_EMPRESA").asString(), buscado);
        // The tax number's mask and label follow the person type.
        q.fieldByName("TIPO_PESSOA_FAVORECIDO").setAsString("F");
        a.mascaraDocumentoFavorecido();
        EXPECT_EQ(a.lblCnpjCpf->text(), "CPF");
        EXPECT_EQ(q.fieldByName("CNPJ_CPF_FAVORECIDO").editMask(), "999.999.999-99;0;_");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, AnAdvancesAccountingAccountIsALeafOfTheCompanyOrOfItsHeadOffice) {
    exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (91, 'Matriz')");
    exec("INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (91, 1)");
    for (auto [codigo, ativo] : {std::pair{4101, 1}, {4102, 1}, {4103, 1}, {4104, 0}, {4105, 1}})
        exec("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) "
             "VALUES (:C, 'Adiantamento ' || :C, :A, 1)",
             {{"C", codigo}, {"A", ativo}});
    // 4101 a leaf of company 1, 4102 a leaf of its head office, 4103 has a child, 4104 inactive, 4105 of
    // an unrelated company.
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA) VALUES (1, 1, 4101)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA) VALUES (2, 91, 4102)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA) VALUES (3, 1, 4103)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, "
         "CODIGO_CONTA_PAI) VALUES (4, 1, 9999, 3)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA) VALUES (5, 1, 4104)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA) VALUES (6, 77, 4105)");
    const QString recusa = "Conta Contábil inválida";
    TF_OrdemCompra& j = abre();
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        for (auto [codigo, aceita] :
             {std::pair{4101, true}, {4102, true}, {4103, false}, {4104, false}, {4105, false}}) {
            for (int unificado : {1, 0}) {
                d.F_OrdemCompraAdiantamento->plano_contas_unificado = unificado;
                db::Query& a = *d.Q_Adiantamento;
                a.append();
                a.fieldByName("Valor").setAsFloat(500);
                a.fieldByName("Tipo").setAsString("COMPRA");
                a.fieldByName("TIPO_CONTA").setAsInteger(4);  // bank slip: no payee bank data to check
                a.fieldByName("CODIGO_EMPENHO").setAsInteger(codigo);
                if (aceita || unificado == 0) {
                    a.post();
                    a.cancelUpdates();
                } else {
                    prompts->answer(ui::mrOk, recusa);
                    EXPECT_THROW(a.post(), ui::Abort) << codigo;
                    a.cancel();
                }
            }
        }
        d.MainTable->cancel();
    });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, TheCommitmentLookUpOffersTheCommitmentsOfTheUsersCostObjectsInTheOrdersCompany) {
    exec("INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME) VALUES (9501, 'Outro', 'OUTRO')");
    for (auto [codigo, ativo] : {std::pair{5101, 1}, {5102, 1}, {5103, 1}, {5104, 0}})
        exec("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, CODIGO_GRUPO_EMPENHO, DESCRICAO, ATIVO, "
             "TIPO_EMPENHO_FINANCEIRO) VALUES (:C, 40, 'Empenho ' || :C, :A, 1)",
             {{"C", codigo}, {"A", ativo}});
    // Objects 951 and 952 are the logged-in clerk's (employee 1), 953 another employee's. 5101 is linked
    // through both of the clerk's objects, 5102 only through the other employee's, 5103 only in company 2,
    // 5104 is inactive.
    exec("INSERT INTO KORVA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, ID_FUNCIONARIO) "
         "SELECT 951, 1 FROM DUAL UNION ALL SELECT 952, 1 FROM DUAL UNION ALL SELECT 953, 9501 FROM DUAL");
    exec("INSERT INTO KORVA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) "
         "SELECT 5101, 1, 951 FROM DUAL UNION ALL SELECT 5101, 1, 952 FROM DUAL UNION ALL "
         "SELECT 5102, 1, 953 FROM DUAL UNION ALL SELECT 5103, 2, 951 FROM DUAL UNION ALL "
         "SELECT 5104, 1, 951 FROM DUAL");
    auto codigos = [&](int empresa) {
        QList<int> r;
        const db::ResultSet rs = db::defaultDatabase()->connection().select(
            "SELECT \"Código Empenho\" FROM (" + EmpenhosFuncionarioAdiantamento() + ") X "
            "WHERE \"Código Empenho\" > 5000 ORDER BY 1",
            {{"EMPRESA", empresa}});
        for (const auto& row : rs.rows) r << row.value(0).toInt();
        return r;
    };
    EXPECT_EQ(codigos(1), QList<int>({5101}));
    EXPECT_EQ(codigos(2), QList<int>({5103}));
    // The demo clerk's own link offers the demo company's cattle commitments.
    const db::ResultSet demo = db::defaultDatabase()->connection().select(
        "SELECT COUNT(*) FROM (" + EmpenhosFuncionarioAdiantamento() + ") X WHERE \"Código Empenho\" IN (401, 402)",
        {{"EMPRESA", 1}});
    EXPECT_EQ(demo.rows[0].value(0).toInt(), 2);
}

}  // namespace ordens_test
