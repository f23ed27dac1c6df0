// The purchase-order browser: the slaughter calendar over the demo plant, dragging an order to another
// day, and the save gate's refusals.
#include <QApplication>

#include "platform/ui/controls.h"
#include "platform/ui/planner.h"
#include "tests/cattle/orders/ordens_fixture.h"

namespace ordens_test {

TEST_F(Ordens, TheCalendarShowsEveryDemoOrderOnItsDayColouredBySituation) {
    TF_OrdemCompra& j = abre();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    // Eight orders around today and the three of the day's slaughter.
    ASSERT_EQ(j.DBPlanner2->items().size(), 11);
    EXPECT_EQ(j.DBPlanner2->periodStart(), hoje().addDays(-14));
    EXPECT_EQ(j.DBPlanner2->periodEnd(), hoje().addDays(14));
    // Orders 4 and 5 share today: rows 0 and 1.
    const ui::PlannerItem* a = j.DBPlanner2->itemAt(hoje(), 0);
    const ui::PlannerItem* b = j.DBPlanner2->itemAt(hoje(), 1);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->key.toInt(), 4);
    EXPECT_EQ(b->key.toInt(), 5);
    EXPECT_EQ(a->fontColor, QColor(Qt::red));  // closed
    EXPECT_TRUE(a->html.contains("O.C: Nº 4"));
    EXPECT_TRUE(a->html.contains("Em Análise"));
    // The billed order shows "FA" in maroon.
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 8));
    EXPECT_EQ(j.MainTable->fieldByName("Situação").asString(), "FA");
    EXPECT_EQ(j.DBPlanner2->itemAt(hoje().addDays(-8), 0)->fontColor, QColor(128, 0, 0));
    EXPECT_TRUE(j.btnFecharPrevisao->isVisible());
}

TEST_F(Ordens, DraggingAnOrderSavesTheNewDayAndOutsideTheSlaughterWindowIsRefused) {
    exec("UPDATE KORVA_PEC.PARAMETROS SET DIAS_LIMITE_ABATE = 5");
    TF_OrdemCompra& j = abre();
    const int col = j.DBPlanner2->dateColumn(hoje().addDays(6));
    prompts->answer(ui::mrOk, "A Data do Abate deve estar entre");
    j.DBPlanner2->moveItem(7, col);
    ASSERT_EQ(prompts->texts().size(), 1);
    EXPECT_EQ(prompts->texts()[0],
              "A Data do Abate deve estar entre: " + hoje().addDays(-5).toString("dd/MM/yyyy") + " A " +
                  hoje().addDays(5).toString("dd/MM/yyyy"));
    EXPECT_EQ(dataAbate(7), hoje().addDays(4));
    recarrega(j);
    EXPECT_EQ(j.DBPlanner2->itemAt(hoje().addDays(4), 0)->key.toInt(), 7);

    j.DBPlanner2->moveItem(7, j.DBPlanner2->dateColumn(hoje().addDays(1)));
    EXPECT_EQ(dataAbate(7), hoje().addDays(1));
    EXPECT_EQ(j.DBPlanner2->itemAt(hoje().addDays(1), 0)->key.toInt(), 7);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test

namespace ordens_test {

struct CasoGate {
    const char* nome;
    int ordem;
    const char* preparo;  // SQL run before the browser opens ("" none)
    std::vector<std::pair<const char*, QVariant>> campos;
    QString mensagem;
};

class GateTest : public Ordens, public ::testing::WithParamInterface<CasoGate> {};

TEST_P(GateTest, ARefusedSaveShowsItsMessageAndWritesNothing) {
    const CasoGate& c = GetParam();
    TF_OrdemCompra& j = abre();
    for (const QString& sql : QString(c.preparo).split(';', Qt::SkipEmptyParts)) exec(sql);
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", c.ordem));
    const QString obs =
        scalar("SELECT OBSERVACAO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :I",
               {{"I", c.ordem}})
            .toString();
    j.MainTable->edit();
    j.MainTable->fieldByName("Observação").setAsString("alterada");
    for (const auto& [campo, valor] : c.campos) j.MainTable->fieldByName(campo).setValue(valor);
    prompts->answer(ui::mrOk, c.mensagem);
    EXPECT_THROW(j.MainTable->post(), ui::Abort);
    ASSERT_FALSE(prompts->texts().isEmpty());
    EXPECT_EQ(prompts->texts().last(), c.mensagem);
    EXPECT_EQ(j.MainTable->state(), db::DataSetState::Edit);
    EXPECT_EQ(scalar("SELECT OBSERVACAO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :I",
                     {{"I", c.ordem}})
                  .toString(),
              obs);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, GateTest,
    ::testing::Values(
        CasoGate{"SemPecuarista",
                 5,
                 "",
                 {{"Código Pecuarista", QVariant()}},
                 "ATENÇÃO! É necessário informar o Pecuarista!"},
        CasoGate{"SemPropriedade",
                 5,
                 "",
                 {{"ID_PROPRIEDADE_RURAL", QVariant()}},
                 "ATENÇÃO! É necessário informar a Propriedade Rural!"},
        CasoGate{"PropriedadeDeOutro",
                 5,
                 "",
                 {{"ID_PROPRIEDADE_RURAL", 201}},
                 "ATENÇÃO! A proriedade rural informada não pertence a este produtor."},
        CasoGate{
            "PropriedadeBloqueada",
            5,
            "",
            {{"Código Pecuarista", 2006}, {"ID_ENTIDADE_PROPRIETARIO", 106}, {"ID_PROPRIEDADE_RURAL", 206}},
            "Atenção! Propriedade Rural Bloqueada!\rMotivo: Embargo ambiental em análise"},
        CasoGate{"OutroProcesso",
                 5,
                 "UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'FE' WHERE ID_ORDEM_COMPRA_GADO = 5",
                 {},
                 "ATENÇÃO! Operação Cancelada, a situação desta Ordem de Compra foi atualizada por Outro "
                 "processo!"},
        CasoGate{"SemCAR",
                 7,
                 "",
                 {{"NUMERO_CAR", QVariant()}},
                 "Não é possivel efetuar a compra para este pecuarista! \r\nA propriedade rural não possui o "
                 "Cadastro Ambiental."},
        CasoGate{"SemComprador",
                 7,
                 "",
                 {{"Código Funcionário", QVariant()}},
                 "Não é possivel efetuar a compra para este pecuarista! \r\nA propriedade rural não possui o "
                 "Comprador Informado."},
        CasoGate{"AssessorInativo",
                 7,
                 "UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 110",
                 {},
                 "Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o Cadastro de "
                 "Entidades! "},
        CasoGate{"RecebimentoNaMesmaPropriedade",
                 7,
                 "",
                 {{"ID_PROPRIEDADE_RURAL_RECEB", 202}},
                 "Atenção! A Propriedade Rural do Recebimento não pode ser igual a da Negociação. Por favor "
                 "verifique!"},
        CasoGate{"Faturada",
                 8,
                 "INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, ENCERRADO, CANCELADO) "
                 "VALUES (1, 8, 1, 0);"
                 "INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (1, 1)",
                 {},
                 "Operação não Permitida!\r\nOrdem de Compra Faturada!"}),
    [](const ::testing::TestParamInfo<CasoGate>& i) { return std::string(i.param.nome); });

}  // namespace ordens_test

namespace ordens_test {

struct CasoRegistro {
    const char* nome;
    int resposta;
    QString mensagem;  // the refusal; empty: saved
    bool pergunta;     // the receptions and producer notes are offered the new property
};

class RegistroTest : public Ordens, public ::testing::WithParamInterface<CasoRegistro> {};

TEST_P(RegistroTest, ALegalEntityRanchersRegistrationIsCheckedWhenThePropertyChanges) {
    const CasoRegistro& c = GetParam();
    exec("UPDATE KORVA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_OC_ORIGINACAO = 1");
    exec(
        "INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, "
        "CNPJ_PROPRIEDADE, CEP, NUMERO_CAR) "
        "VALUES (207, 105, 'Retiro Boa Vista', '11.222.333/0002-62', '79800-000', 'MS-CAR-207')");
    exec(
        "INSERT INTO KORVA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, "
        "PECUARISTA_PRINCIPAL, "
        "ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL) VALUES (103, 5, 0, 105, 205)");
    QStringList consultas;
    const ConsultaCNPJFn antes = TF_OrdemCompra::ConsultaCNPJ;
    TF_OrdemCompra::ConsultaCNPJ = [&](double empresa, const QString& cnpj, const QString& uf) {
        consultas << QString("%1 %2 %3").arg(empresa).arg(cnpj, uf);
        return c.resposta;
    };
    TF_OrdemCompra& j = abre();
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 5));
    j.MainTable->edit();
    j.MainTable->fieldByName("ID_PROPRIEDADE_RURAL").setAsInteger(207);
    if (c.pergunta) prompts->answer(ui::mrYes, "Será necessário atualizar o Pecuarista e/ou Propriedade");
    if (!c.mensagem.isEmpty()) {
        prompts->answer(ui::mrOk, c.mensagem);
        EXPECT_THROW(j.MainTable->post(), ui::Abort);
    } else {
        j.MainTable->post();
        j.MainTable->applyUpdates();
        j.MainTable->commitUpdates();
    }
    TF_OrdemCompra::ConsultaCNPJ = antes;
    EXPECT_EQ(consultas, QStringList{"1 11.222.333/0002-62 MS"});
    const int prop =
        scalar("SELECT ID_PROPRIEDADE_RURAL FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 5")
            .toInt();
    EXPECT_EQ(prop, c.mensagem.isEmpty() ? 207 : 205);
    EXPECT_EQ(
        scalar("SELECT ID_PROPRIEDADE_RURAL FROM KORVA_PEC.RECEBIMENTO_GADO WHERE ID_RECEBIMENTO_GADO = 103")
            .toInt(),
        c.pergunta ? 207 : 205);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RegistroTest,
    ::testing::Values(
        CasoRegistro{"Ativo", 0, {}, true},
        CasoRegistro{"Inativo", 1,
                     "ATENÇÃO! O CNPJ do Pecuarista não está ativo. Por favor, verifique e tente novamente.",
                     false},
        CasoRegistro{
            "NaoVerificado", -1,
            "ATENÇÃO! Não foi possível verificar o status do CNPJ. Algum problema de conexão ocorreu. Por "
            "favor, tente novamente mais tarde.",
            false},
        CasoRegistro{"SemComunicacao", 9, {}, false}),
    [](const ::testing::TestParamInfo<CasoRegistro>& i) { return std::string(i.param.nome); });

}  // namespace ordens_test

namespace ordens_test {

TEST_F(Ordens, TheGateFocusesTheEditorFieldAtFault) {
    exec("UPDATE KORVA_PEC.PARAMETROS SET DIAS_LIMITE_ABATE = 5");
    TF_OrdemCompra& j = abre();
    struct Caso {
        const char* campo;
        QVariant valor;
        QString mensagem;
        const char* foco;
    };
    const std::vector<Caso> casos = {
        {"Código Pecuarista", QVariant(), "ATENÇÃO! É necessário informar o Pecuarista!", "DBEdit2"},
        {"ID_PROPRIEDADE_RURAL", QVariant(), "ATENÇÃO! É necessário informar a Propriedade Rural!",
         "DBEdit3"},
        {"Data Abate", hoje().addDays(9), "A Data do Abate deve estar entre", "MovrenDBDateTimeEdit2"},
    };
    for (const Caso& c : casos) {
        noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
            d.show();
            d.activateWindow();
            d.MainTable->fieldByName(c.campo).setValue(c.valor);
            prompts->answer(ui::mrOk, c.mensagem);
            hands::press(d.B_Grava);
            ASSERT_TRUE(d.focusWidget());
            EXPECT_EQ(d.focusWidget()->objectName(), c.foco) << c.campo;
            d.hide();
        });
    }
    EXPECT_EQ(dataAbate(7), hoje().addDays(4));
    EXPECT_EQ(erros.size(), 0) << erros.join("|").toStdString();
}

}  // namespace ordens_test

#include "edoc/records/sefaz.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace ordens_test {

class RegistroReal : public Ordens, public ::testing::WithParamInterface<CasoRegistro> {};

// The same answers through the registry window itself, its NF-e component answering.
TEST_P(RegistroReal, TheRegistryWindowAnswersTheSaveChecks) {
    const CasoRegistro& c = GetParam();
    exec("UPDATE KORVA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_OC_ORIGINACAO = 1");
    exec("UPDATE KORVA_NFE.PARAMETROS SET MENSAGEIRO = 'N' WHERE CODIGO_EMPRESA = 1");
    exec(
        "INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, "
        "CNPJ_PROPRIEDADE, CEP, NUMERO_CAR) "
        "VALUES (207, 105, 'Retiro Boa Vista', '11.222.333/0002-62', '79800-000', 'MS-CAR-207')");
    DefineConsultaCadastroComponente(
        [&](const QString&, const QString&, const QString&, const ComponenteCadastro&) -> QString {
            if (c.resposta == 9) throw std::runtime_error("sem comunicação");
            const QString cStat = c.resposta == -1 ? "259" : "111";
            return "<retConsCad versao=\"2.00\"><infCons><cStat>" + cStat +
                   "</cStat><xMotivo>x</xMotivo><UF>MS</UF>"
                   "<infCad><IE>288000331</IE><CNPJ>11222333000262</CNPJ><UF>MS</UF><cSit>" +
                   QString(c.resposta == 1 ? "0" : "1") +
                   "</cSit><xNome>Agropecuária Boa Vista Ltda</xNome></infCad>"
                   "</infCons></retConsCad>";
        });
    TF_OrdemCompra& j = abre();
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 5));
    j.MainTable->edit();
    j.MainTable->fieldByName("ID_PROPRIEDADE_RURAL").setAsInteger(207);
    if (!c.mensagem.isEmpty()) {
        prompts->answer(ui::mrOk, c.mensagem);
        EXPECT_THROW(j.MainTable->post(), ui::Abort);
    } else {
        j.MainTable->post();
    }
    DefineConsultaCadastroComponente({});
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RegistroReal,
    ::testing::Values(CasoRegistro{"Ativo", 0, {}, false},
                      CasoRegistro{"Inativo", 1,
                                   "ATENÇÃO! O CNPJ do Pecuarista não está ativo. Por favor, verifique e "
                                   "tente novamente.",
                                   false},
                      CasoRegistro{"NaoVerificado", -1, "ATENÇÃO! Não foi possível verificar o status",
                                   false},
                      CasoRegistro{"SemComunicacao", 9, {}, false}),
    [](const ::testing::TestParamInfo<CasoRegistro>& i) { return std::string(i.param.nome); });

}  // namespace ordens_test

namespace ordens_test {

TEST_F(Ordens, ANewOrderWithoutAPriceTableInForceNamesTheDateItWasLookedUpFor) {
    // Quotas counted by the purchase date: the table is looked up, and missed, on that date, not on the slaughter day.
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VALIDAR_COTA_OC = 2, COTA_ABATE_DATA_DIGITACAO = 1");
    exec("UPDATE KORVA_PEC.PARAMETROS SET DIAS_LIMITE_ABATE = 5");
    TF_OrdemCompra& j = abre();
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    QHash<QString, QVariant> modelo;
    for (const QString& f : j.MainTable->fieldNames()) modelo.insert(f, j.MainTable->fieldByName(f).value());
    j.MainTable->append();
    const QVariant id = j.MainTable->fieldByName("Número Ordem Compra").value();
    for (const char* f : {"Código Pecuarista", "ID_PECUARISTA", "ID_ENTIDADE_PROPRIETARIO", "ID_PROPRIEDADE_RURAL", "NUMERO_CAR",
                          "Código Funcionário", "ID_ENTIDADE_ACESSOR", "Código Assessor", "SIGLA", "ID_DESTINO_ABATE"})
        j.MainTable->fieldByName(f).setValue(modelo.value(f));
    ASSERT_EQ(j.MainTable->fieldByName("Número Ordem Compra").value(), id);
    j.MainTable->fieldByName("Data").setValue(QDateTime(QDate(2000, 1, 3), QTime()));
    const QString mensagem = "Atenção! Não existe tabela de Preço vigente na data 03/01/2000. Por favor verifique!";
    prompts->answer(ui::mrOk, mensagem);
    EXPECT_THROW(j.MainTable->post(), ui::Abort);
    ASSERT_FALSE(prompts->texts().isEmpty());
    EXPECT_EQ(prompts->texts().last(), mensagem);
    j.MainTable->cancel();
}

}  // namespace ordens_test
