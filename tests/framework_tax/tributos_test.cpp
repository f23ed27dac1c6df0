// The tax helpers and the consumption-tax reform on a fresh demo database.
#include <gtest/gtest.h>

#include "framework/korva_tributos.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/dbroutines/pkg_reforma_tributaria_consumo.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"

namespace {

class Tributos : public ::testing::Test {
protected:
    void SetUp() override { db_ = std::make_unique<korva::test::TempDatabase>(); }
    db::Connection& c() { return db_->database().connection(); }
    std::unique_ptr<korva::test::TempDatabase> db_;
};

TEST_F(Tributos, ItemHelpersReadTheirTables) {
    EXPECT_EQ(OperacaoSTDIEF("'DE'", 1101, 0).toString(), "11");
    EXPECT_EQ(OperacaoSTDIEF("'DE','DS'", 5101, 12.5).toString(), "20");
    EXPECT_TRUE(OperacaoSTDIEF("'DE'", 5101, 1).isNull());

    struct { const char* cst; bool monofasico; } csts[] = {
        {"002", true}, {"060", false}, {"061", true}, {"02", false}, {"000", false}, {"999", false}};
    for (const auto& k : csts) EXPECT_EQ(CSTMonofasico(k.cst), k.monofasico) << k.cst;
    c().execute("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, TRIBUTACAO_MONOFASICA) "
                "VALUES ('02', 1)");
    EXPECT_FALSE(CSTMonofasico("02"));

    EXPECT_EQ(ProdutoTributacaoMonofasica("P", 11), 1);
    EXPECT_EQ(ProdutoTributacaoMonofasica("P", 10), 0);
    EXPECT_EQ(UnidadeTributavelProduto(10), "KG");
    EXPECT_EQ(UnidadeTributavelProduto(99), "");

    EXPECT_EQ(SomaIPIBaseICMS("1001", 1, 201), 1);  // buyer who pays no ICMS
    EXPECT_EQ(SomaIPIBaseICMS("1001", 1, 200), 0);
    EXPECT_EQ(SomaIPIBaseICMS("nenhum", 1, 201), 0);

    EXPECT_EQ(RegiaoUFCliente(200), "CO");
    EXPECT_EQ(RegiaoUFCliente(201), "SE");
    EXPECT_EQ(RegiaoUFCliente(202), "");  // no state
    EXPECT_EQ(RegiaoUFCliente(999), "");
}

TEST_F(Tributos, FuelDataByEntryDate) {
    struct { QDate data; double adrem, mistura; } casos[] = {
        {QDate(2024, 6, 1), 1.0635, 14}, {QDate(2025, 1, 31), 1.0635, 14}, {QDate(2025, 2, 1), 1.12, 14},
        {QDate(2023, 4, 30), 0, 0}};
    for (const auto& k : casos) {
        double adrem = -1, mistura = -1;
        DadosCombustivelANP(adrem, mistura, QDateTime(k.data, QTime(15, 30)), 500);
        EXPECT_DOUBLE_EQ(adrem, k.adrem) << k.data.toString().toStdString();
        EXPECT_DOUBLE_EQ(mistura, k.mistura) << k.data.toString().toStdString();
    }
    double adrem = -1, mistura = -1;
    DadosCombustivelANP(adrem, mistura, QDateTime(QDate(2025, 3, 1), QTime()), 501);  // not a fuel
    EXPECT_EQ(adrem, 0);
    EXPECT_EQ(mistura, 0);
}

TEST_F(Tributos, RegistryConsultationByOriginAndEntity) {
    struct { const char* origem; double empresa, entidade; bool consulta; } casos[] = {
        {"PEDIDO", 1, 6, false}, {"PEDIDO", 1, 0, true},   {"PEDIDO", 0, 0, true},  {"PEDIDO", 1, 5, true},
        {"PEDIDO", 1, 123456, true}, {"ROMANEIO", 1, 0, false}, {"FATSAIDA", 0, 0, true},
        {"pedido", 1, 0, false}, {"OUTRA", 1, 0, false}, {"PEDIDO", 9, 0, false}};
    for (const auto& k : casos)
        EXPECT_EQ(ConsultarSEFAZ(k.origem, k.empresa, k.entidade), k.consulta) << k.origem << " " << k.entidade;
    EXPECT_FALSE(ConsultaSefazEntidade(6));
    EXPECT_TRUE(ConsultaSefazEntidade(0));
}

TEST_F(Tributos, DeferralSwitchOfAnEdit) {
    db::Query q;
    q.setSql("SELECT 5 PERC_DIFERIMENTO FROM DUAL");
    db::UpdateSql upd;
    q.cachedUpdates = true;
    q.updateObject = &upd;
    q.open();
    db::DataSource ds(&q);
    ui::DBEdit edit(nullptr, "edtDiferimento");
    edit.bind(&ds, "PERC_DIFERIMENTO");

    HabilitaDiferimento("051", &edit, -1);
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_EQ(edit.color(), QColor(Qt::white));
    EXPECT_EQ(q.fieldByName("PERC_DIFERIMENTO").asFloat(), 5);

    HabilitaDiferimento("", &edit, -1);
    EXPECT_FALSE(edit.isEnabled());
    EXPECT_EQ(q.fieldByName("PERC_DIFERIMENTO").asFloat(), 0);

    HabilitaDiferimento("000", &edit, 1);  // the caller's switch wins
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_THROW(HabilitaDiferimento("XYZ", &edit, -1), std::runtime_error);
}

TEST_F(Tributos, ReformInForceAndItsStart) {
    EXPECT_EQ(InicioReformaTributaria(), QDate(2026, 1, 1));
    EXPECT_TRUE(ReformaTributariaAtiva(QDate(2026, 1, 1)));
    EXPECT_FALSE(ReformaTributariaAtiva(QDate(2025, 12, 31)));
    c().execute("UPDATE KORVA.CONFIG_KORVA SET INICIO_VIGOR_REF_TRIBUTARIA = NULL");
    EXPECT_EQ(InicioReformaTributaria(), QDate(2999, 12, 31));
    EXPECT_FALSE(ReformaTributariaAtiva(QDate(2030, 1, 1)));
}

DadosIBSCBS item(const QString& classificacao, const QDate& data) {
    DadosIBSCBS d;
    d.uf_destino = "MS";
    d.id_cidade = "5002704";
    d.id_cnae = "1011201";
    d.id_classificacao_fiscal = classificacao;
    d.data_emissao = QDateTime(data, QTime(10, 0));
    d.id_entidade = "5";
    d.valor_total_produto = 1000;
    return d;
}

TEST_F(Tributos, IbsCbsCalculationOverTheRates) {
    c().execute("INSERT INTO KORVA_FIS.REGRA_IBS_CBS (ID_REGRA_IBS_CBS, INICIO_VIGENCIA, ID_CLASSIFICACAO_FISCAL, "
                "ID_CCLASSTRIB, PERC_DIFERIMENTO_IBS_UF, PERC_DIFERIMENTO_IBS_MUN, PERC_DIFERIMENTO_CBS) "
                "VALUES (9, TO_DATE('01/01/2026','DD/MM/YYYY'), 3, 103, 40, 40, 50)");
    struct Caso {
        const char* nome;
        QString classificacao;
        QDate data;
        std::function<void(DadosIBSCBS&)> ajuste;
        QString cst, classTrib;
        double base, ibsUf, difIbsUf, ibsMun, cbs, difCbs, efetivaCbs;
    };
    const QDate d26(2026, 3, 10), d27(2027, 3, 10);
    const Caso casos[] = {
        {"integral 2026", "", d26, {}, "0", "101", 1000, 1.00, 0, 0, 9.00, 0, 0.9},
        {"reducao 60% 2027", "1", d27, {}, "200", "102", 1000, 0.20, 0, 0.20, 35.20, 0, 3.52},
        {"deducoes da base", "", d27,
         [](DadosIBSCBS& d) {
             d.valor_frete = 50;
             d.valor_desconto = 30;
             d.valor_pis = 16.5;
             d.valor_cofins = 76;
             d.valor_icms = 120;
         },
         "0", "101", 807.5, 0.40, 0, 0.40, 71.06, 0, 8.8},
        {"diferimento", "3", d27, {}, "510", "103", 1000, 0.30, 0.20, 0.30, 44.00, 44.00, 8.8},
        {"base liberada", "", d27, [](DadosIBSCBS& d) { d.calcula_base_ibs_cbs = false; d.base_calculo_ibs_cbs = 200; },
         "0", "101", 200, 0.10, 0, 0.10, 17.60, 0, 8.8},
        {"valores de IBS liberados", "", d27,
         [](DadosIBSCBS& d) {
             d.calcula_valor_ibs_uf = false;
             d.valor_ibs_uf = 7.77;
             d.calcula_valor_ibs_mun = false;
             d.valor_ibs_mun = 1.11;
         },
         "0", "101", 1000, 7.77, 0, 1.11, 88.00, 0, 8.8},
        {"devolucao com a classificacao do item original", "", d27,
         [](DadosIBSCBS& d) { d.id_cclasstrib_ibs_cbs_dev = "102"; }, "200", "102", 1000, 0.20, 0, 0.20, 35.20, 0, 3.52},
        {"sem regra nem aliquota: as do item", "", QDate(2025, 6, 1),
         [](DadosIBSCBS& d) {
             d.atuais.aliquota_cbs = 1;
             d.atuais.aliquota_ibs_uf = 0.5;
         },
         "", "", 1000, 5.00, 0, 0, 10.00, 0, 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        DadosIBSCBS d = item(k.classificacao, k.data);
        d.aliquota_cbs = 99;  // an answer from before is cleared
        d.cst_ibs_cbs = "x";
        if (k.ajuste) k.ajuste(d);
        CalculaIBSCBS(d);
        EXPECT_EQ(d.cst_ibs_cbs, k.cst);
        EXPECT_EQ(d.id_cclasstrib_ibs_cbs, k.classTrib);
        EXPECT_DOUBLE_EQ(d.base_calculo_ibs_cbs, k.base);
        EXPECT_DOUBLE_EQ(d.valor_ibs_uf, k.ibsUf);
        EXPECT_DOUBLE_EQ(d.valor_diferimento_ibs_uf, k.difIbsUf);
        EXPECT_DOUBLE_EQ(d.valor_ibs_mun, k.ibsMun);
        EXPECT_DOUBLE_EQ(d.valor_ibs, k.ibsUf + k.ibsMun);
        EXPECT_DOUBLE_EQ(d.valor_cbs, k.cbs);
        EXPECT_DOUBLE_EQ(d.valor_diferimento_cbs, k.difCbs);
        EXPECT_DOUBLE_EQ(d.aliquota_efetiva_cbs, k.efetivaCbs);
    }
}

// Through the helper the windows call: a seven-digit classification comes back in full, and a document
// without a model is taken as model 55.
TEST_F(Tributos, CalculationHelperKeepsLargeIdsAndDefaultsTheModel) {
    c().execute("INSERT INTO KORVA_FIS.CCLASSTRIB (ID_CCLASSTRIB, CCLASS_TRIB, NOME_CCLASS_TRIB, "
                "CODIGO_SIT_TRIBUTARIA_IBSCBS, PERC_REDUCAO_IBS, PERC_REDUCAO_CBS) VALUES "
                "(1234567, '000001', 'NF-e', 0, 0, 0), (7654321, '000002', 'NFC-e', 410, 0, 0)");
    c().execute("INSERT INTO KORVA_FIS.REGRA_IBS_CBS (ID_REGRA_IBS_CBS, INICIO_VIGENCIA, ID_CLASSIFICACAO_FISCAL, "
                "MODELO_DOCUMENTO, ID_CCLASSTRIB) VALUES "
                "(20, TO_DATE('01/01/2026','DD/MM/YYYY'), 4, '55', 1234567), "
                "(21, TO_DATE('01/01/2026','DD/MM/YYYY'), 4, '65', 7654321)");
    const struct {
        QString modelo, classTrib, cst;
    } casos[] = {{"", "1234567", "0"}, {"55", "1234567", "0"}, {"65", "7654321", "410"}};
    for (const auto& k : casos) {
        DadosIBSCBS d = item("4", QDate(2027, 3, 10));
        d.modelo_documento = k.modelo;
        CalculaIBSCBS(d);
        EXPECT_EQ(d.id_cclasstrib_ibs_cbs, k.classTrib) << k.modelo.toStdString();
        EXPECT_EQ(d.cst_ibs_cbs, k.cst) << k.modelo.toStdString();
        EXPECT_DOUBLE_EQ(d.valor_cbs, 88.00);
    }
}

TEST_F(Tributos, ReturnedValuesShortFormAndScalarUse) {
    // The stand-alone editor's form: 31 positional arguments, the validations on, the model last.
    QVector<QVariant> args{"MS", "5002704", "1011201", "1", QDate(2027, 3, 10), "1", "5", 1, 0};
    for (int i = 0; i < 16; ++i) args << 0.0;
    args[9] = 500.0;
    args << 1 << 0.0 << 1 << 0.0 << 1 << QVariant();
    const db::ResultSet rs = dbroutines::calculaImpostosReformaTrib(c(), args);
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.columns.size(), 31);
    auto v = [&](const char* n) { return rs.rows[0].value(rs.columnIndex(n)).toDouble(); };
    EXPECT_DOUBLE_EQ(v("valor_cbs"), 17.60);
    EXPECT_DOUBLE_EQ(v("valor_cbs_devolvido"), 17.60);
    EXPECT_DOUBLE_EQ(v("valor_ibs_uf_devolvido"), 0.10);
    EXPECT_DOUBLE_EQ(v("valor_ibs_mun_gov"), 0);

    // A single value read through SQL: the situation of the item.
    EXPECT_EQ(c().scalar("SELECT korva_fis.pkg_reforma_tributaria_consumo.calcula_impostos_reforma_trib("
                         "'MS', '1', '', '1', TO_DATE('10/03/2027','DD/MM/YYYY'), '0', '5', 1, 0, 100, 0, 0, 0, 0, "
                         "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, NULL) FROM DUAL")
                  .toString(),
              "200");
    args.resize(30);
    EXPECT_THROW(dbroutines::calculaImpostosReformaTrib(c(), args), db::DatabaseError);
}

TEST_F(Tributos, ValidationsRefuseWithTheirMessages) {
    struct Caso {
        std::function<void(DadosIBSCBS&)> ajuste;
        const char* mensagem;
    };
    const Caso casos[] = {
        {[](DadosIBSCBS& d) { d.uf_destino = " "; }, "UF de destino não informada para o cálculo do IBS/CBS."},
        {[](DadosIBSCBS& d) { d.id_cidade = ""; }, "Cidade de destino não informada para o cálculo do IBS/CBS."},
        {[](DadosIBSCBS& d) { d.id_classificacao_fiscal = ""; },
         "Classificação fiscal do item não informada para o cálculo do IBS/CBS."},
        {[](DadosIBSCBS& d) { d.id_classificacao_fiscal = "42"; }, "Classificação fiscal 42 não cadastrada."},
        {[](DadosIBSCBS& d) {
             d.id_cclasstrib_ibs_cbs_dev = "1";
             d.id_entidade = "0";
         },
         "Entidade não informada para o item de devolução."},
        {[](DadosIBSCBS& d) { d.data_emissao = QDateTime(QDate(2025, 12, 31), QTime()); },
         "Não existe regra de IBS/CBS vigente em 31/12/2025 para a classificação fiscal 1."},
    };
    for (const Caso& k : casos) {
        DadosIBSCBS d = item("1", QDate(2027, 3, 10));
        d.realiza_validacoes = true;
        k.ajuste(d);
        try {
            CalculaIBSCBS(d);
            ADD_FAILURE() << k.mensagem;
        } catch (const db::DatabaseError& e) {
            EXPECT_EQ(e.text(), QString("ORA-20001: ") + k.mensagem);
            EXPECT_EQ(d.valor_cbs, 0);  // nothing copied back
        }
    }
    c().execute("DELETE FROM KORVA_FIS.ALIQUOTA_IBS_CBS WHERE ID_ALIQUOTA_IBS_CBS = 2");
    DadosIBSCBS d = item("1", QDate(2027, 3, 10));
    d.realiza_validacoes = true;
    EXPECT_THROW(CalculaIBSCBS(d), db::DatabaseError);
    d.realiza_validacoes = false;
    EXPECT_NO_THROW(CalculaIBSCBS(d));
}

TEST_F(Tributos, RuleCheckFromTheConfiguredStart) {
    struct Caso {
        QDate data;
        QString classificacao;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {QDate(2025, 12, 31), "", {}},  // a day before the start: nothing runs
        {QDate(2026, 1, 1), "1", {}},
        {QDate(2026, 1, 1), "", {"ORA-20001: Classificação fiscal do item não informada para o cálculo do IBS/CBS."}},
    };
    for (const Caso& k : casos) {
        auto* p = new ui::ScriptedPrompter;
        for (int i = 0; i < k.mensagens.size(); ++i) p->answer(ui::mrOk);
        ui::ScopedPrompter scope{std::unique_ptr<ui::Prompter>(p)};
        ValidaRegrasReformaTributaria("MS", "5002704", "1011201", k.classificacao, QDateTime(k.data, QTime(9, 0)),
                                      "5", 0);
        EXPECT_EQ(p->texts(), k.mensagens) << k.data.toString().toStdString();
        if (!k.mensagens.isEmpty()) {
            EXPECT_EQ(p->prompts().first().kind, ui::MessageKind::Error);
        }
    }
    c().execute("UPDATE KORVA.CONFIG_KORVA SET INICIO_REFORMA_TRIBUTARIA = NULL");
    ui::ScopedPrompter scope{std::make_unique<ui::ScriptedPrompter>()};
    ValidaRegrasReformaTributaria("", "", "", "", QDateTime(QDate(2030, 1, 1), QTime()), "", 1);
}

}  // namespace
