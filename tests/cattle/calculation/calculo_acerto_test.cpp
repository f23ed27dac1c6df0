// The settlement calculation over small fixtures: one rancher, properties in the company's state (MS), in
// another state (GO) and in a state of region 'DE', an order with two slaughter lots. Expected values are
// worked by hand in the comments.
#include <gtest/gtest.h>

#include <QVariant>
#include <functional>
#include <memory>

#include "cattle/calculation/calculo_acerto.h"
#include "cattle/settlement/parametros_acerto.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"
#include "tests/cattle/calculation/bonus_digitado.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

using calculo::ContextoAcerto;

class CalculoAcerto : public ::testing::Test {
  public:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('GO', 'GOIAS', 'CO')");
        exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('TO', 'TOCANTINS', 'DE')");
        exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, NOME, UF) VALUES (9101, 'CAMPO GRANDE', 'MS')");
        exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, NOME, UF) VALUES (9102, 'RIO VERDE', 'GO')");
        exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, NOME, UF) VALUES (9103, 'PALMAS', 'TO')");
        exec("INSERT INTO KORVA_FIN.CEP (CEP, ID_CIDADE) VALUES ('79101-000', 9101)");
        exec("INSERT INTO KORVA_FIN.CEP (CEP, ID_CIDADE) VALUES ('75901-000', 9102)");
        exec("INSERT INTO KORVA_FIN.CEP (CEP, ID_CIDADE) VALUES ('77001-000', 9103)");
        for (int i = 1; i <= 3; ++i)
            exec("INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, CEP) "
                 "VALUES (:P, 9001, 'FAZENDA', :C)",
                 {{"P", 9100 + i}, {"C", QStringList{"79101-000", "75901-000", "77001-000"}[i - 1]}});
        exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE) "
             "VALUES (9001, 9001, 'JOAO PECUARISTA', 'F')");
        exec("INSERT INTO KORVA_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, INCIDENCIA_FUNRURAL) VALUES (9001, 9001, 'R')");
        exec("UPDATE KORVA_PEC.PARAMETROS SET FUNRURAL_PESSOA_FISICA = 1.5, FUNRURAL_PESSOA_JURIDICA = 0.2, "
             "UTILIZA_ALIQUOTA_DESCONTO = 0, AGRUPAR_ITENS_VALOR_UNITARIO = 0, SOMA_DEVOLUCAO_NOTA_ENTRADA = 0, "
             "IMPRIME_DESPESAS_ACESSORIAS = 1 WHERE CODIGO_EMPRESA = 1");
        exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UNIDADE_COMPRA = 'A', PROGRAMA_BONUS = 0 "
             "WHERE CODIGO_EMPRESA = 1");
        exec("INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ID_ENTIDADE_PROPRIETARIO, "
             "ID_PROPRIEDADE_RURAL, PESO_MORTO, FUNRURAL_LIVRE, PARTICIPA_PROGRAMA_BONUS) VALUES (9001, 1, 9001, 9101, 1, 0, 0)");
        for (int l : {9001, 9002})
            exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SITUACAO_LOTE, "
                 "DATA_LIBERACAO_FAT) VALUES (:L, 9001, :L, 'C', SYSDATE)",
                 {{"L", l}});
        // Lot 9001 on carcass weight per arroba: 10 heads of species 1 (3,000 kg at 300.00 = 60,000.00) and
        // 5 of species 2 (1,200 kg at 280.00 = 22,400.00). Lot 9002: 2 heads of species 1 (600 kg at 300.00 =
        // 12,000.00).
        linha(9001, 1, 10, 10, 3000, 300);
        linha(9001, 2, 5, 5, 1200, 280);
        linha(9002, 1, 2, 2, 600, 300);
        acerto(9101);
    }
    void TearDown() override {
        calculo::postaAcerto = nullptr;
        db_.reset();
    }

    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) { db_->host().execute(sql, v); }
    QVariant scalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        return db_->host().scalar(sql, v);
    }
    void linha(int lote, int especie, double q, double qac, double peso, double valor, const char* tipo = "M") {
        exec("INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO_NOTA, QUANTIDADE, "
             "QUANTIDADE_ACERTO, PESO, PESO_LIQUIDO, VALOR_UNITARIO, TIPO_PESO) VALUES "
             "(KORVA_PEC.SQ_LOTE_ABATE_PRECO.NEXTVAL, :L, :E, :Q, :QA, :P, :P, :V, :T)",
             {{"L", lote}, {"E", especie}, {"Q", q}, {"QA", qac}, {"P", peso}, {"V", valor}, {"T", tipo}});
    }
    void acerto(int propriedade, int id = 9001) {
        exec("DELETE FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", id}});
        exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, CODIGO_ENTIDADE, "
             "ID_PROPRIEDADE_RURAL, ACERTO_PESSOA_JURIDICA, ENCERRADO) VALUES (:A, 9001, 1, 9001, :P, 0, 0)",
             {{"A", id}, {"P", propriedade}});
    }
    void agrupaPorValorUnitario() {
        exec("UPDATE KORVA_PEC.PARAMETROS SET AGRUPAR_ITENS_VALOR_UNITARIO = 1 WHERE CODIGO_EMPRESA = 1");
    }
    // OK of "Parâmetros para o Acerto" on the stored settlement, with the expense typed in the dialog.
    void recalcula(int id, double despesa) {
        db::Query linha;
        db::UpdateSql upd;
        linha.setSql(QString("SELECT * FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = %1").arg(id));
        upd.modifySQL.setText(
            "UPDATE KORVA_PEC.ACERTO SET VALOR_BRUTO = :VALOR_BRUTO, VALOR_LIQUIDO = :VALOR_LIQUIDO, VALOR_FUNRURAL = "
            ":VALOR_FUNRURAL, VALOR_DESPESAS = :VALOR_DESPESAS, VALOR_ADIANTAMENTO = :VALOR_ADIANTAMENTO, "
            "ADIANTAMENTO_COMPRA = :ADIANTAMENTO_COMPRA WHERE ID_ACERTO = :OLD_ID_ACERTO");
        linha.cachedUpdates = true;
        linha.updateObject = &upd;
        linha.open();
        PortaParametrosAcerto p;
        p.acerto = &linha;
        p.ordem = 9001;
        p.codigoPecuarista = 9001;
        p.empresa = 1;
        p.posta = [&] {
            linha.post();
            linha.applyUpdates();
            linha.commitUpdates();
        };
        TF_FaturamentoDetalheDesconto d(nullptr, p);
        ui::ModalDriver m;
        m.on("F_FaturamentoDetalheDesconto", [&](ui::Form&) {
            d.NumEdit1->setValue(despesa);
            hands::press(d.B_Ok);
            return d.modalResult() ? d.modalResult() : int(ui::mrCancel);
        });
        d.showModal();
        EXPECT_EQ(TF_FaturamentoDetalheDesconto::ParametrosConfirmados, 1);
    }
    // Producer notes of the property linked to the settlement, with their ICMS of origin and on freight.
    void notaProdutor(int propriedade, double icms, double frete) {
        exec("INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, "
             "ID_PROPRIEDADE_RURAL, ID_ENTIDADE, NUMERO_NOTA, VALOR_TOTAL, VALOR_ICMS, VALOR_ICMS_FRETE_REC_ORIGEM, "
             "ID_ACERTO) VALUES (9001, 9001, :P, 9001, 501, 80000, :I, :F, 9001)",
             {{"P", propriedade}, {"I", icms}, {"F", frete}});
    }
    double campo(const QString& coluna, int id = 9001) {
        return scalar("SELECT NVL(" + coluna + ", 0) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", id}}).toDouble();
    }
    ContextoAcerto ctx(int id = 9001) {
        ContextoAcerto c;
        c.idAcerto = id;
        c.codigoEmpresa = 1;
        return c;
    }

    std::unique_ptr<korva::test::TempDatabase> db_;
};

struct Esperado {
    double bruto, liquido, funrural, aliquota, icms, frete, despesas;
};

struct Caso {
    const char* nome;
    std::function<void(CalculoAcerto&, ContextoAcerto&)> prepara;
    Esperado esperado;
};

TEST_F(CalculoAcerto, ValuesOfOneLotTableOfCases) {
    const QList<Caso> casos = {
        // Per arroba on carcass weight, in the company's state, the rancher's rate 1.5:
        // species 1: 60,000 - 900 = 59,100; species 2: 22,400 - 336 = 22,064; note 81,164; Funrural 1,236.
        {"arroba, carcass, in state", [](CalculoAcerto&, ContextoAcerto&) {}, {81164, 81164, 1236, 1.5, 0, 0, 0}},
        // Per kilogram on live weight, option 2.3 ticked: 4 heads, 2,000 kg at 10.50 = 21,000.00;
        // Funrural 483.00; note 20,517.00.
        {"kilogram, live weight, 2.3",
         [](CalculoAcerto& t, ContextoAcerto& c) {
             t.exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UNIDADE_COMPRA = 'K' WHERE CODIGO_EMPRESA = 1");
             t.exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET PESO_MORTO = 0 WHERE ID_ORDEM_COMPRA_GADO = 9001");
             t.linha(9001, 1, 4, 4, 2000, 10.5, "V");
             c.utilizar23 = true;
         },
         {20517, 20517, 483, 2.3, 0, 0, 0}},
        // Property in GO: ICMS 1,200 + freight 300 spread over the two (species, lot) items, 750 each, and
        // Funrural on them: species 1 60,750 - 911.25 = 59,838.75; species 2 23,150 - 347.25 = 22,802.75;
        // note 82,641.50; Funrural 83,900 - 82,641.50 = 1,258.50.
        {"other state",
         [](CalculoAcerto& t, ContextoAcerto&) {
             t.acerto(9102);
             t.notaProdutor(9102, 1200, 300);
         },
         {82641.5, 82641.5, 1258.5, 1.5, 1200, 300, 0}},
        // No purchase unit set: the database's purchase unit is then not '@', so the lines are per kilogram:
        // 3,000 kg at 300.00 = 900,000 - 13,500; 1,200 kg at 280.00 = 336,000 - 5,040; note 1,217,460.
        {"no purchase unit",
         [](CalculoAcerto& t, ContextoAcerto&) {
             t.exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UNIDADE_COMPRA = NULL WHERE CODIGO_EMPRESA = 1");
         },
         {1217460, 1217460, 18540, 1.5, 0, 0, 0}},
        // A state of region 'DE' spreads nothing: the in-state values, with the notes' ICMS kept aside.
        {"region DE",
         [](CalculoAcerto& t, ContextoAcerto&) {
             t.acerto(9103);
             t.notaProdutor(9103, 1200, 300);
         },
         {81164, 81164, 1236, 1.5, 1200, 300, 0}},
        // A Funrural-free order: rate 0, nothing withheld, the gross value unchanged.
        {"Funrural-free order",
         [](CalculoAcerto& t, ContextoAcerto&) {
             t.exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET FUNRURAL_LIVRE = 1 WHERE ID_ORDEM_COMPRA_GADO = 9001");
         },
         {82400, 82400, 0, 0, 0, 0, 0}},
        // Mode 0 with expenses of 824 spread pro rata over 82,400: species 1 59,400 - 891 = 58,509;
        // species 2 22,176 - 332.64 = 21,843.36; note 80,352.36; Funrural 81,576 - 80,352.36 = 1,223.64.
        {"mode 0 with expenses", [](CalculoAcerto&, ContextoAcerto& c) { c.despesas = 824; },
         {80352.36, 80352.36, 1223.64, 1.5, 0, 0, 824}},
        // Mode 1 takes no expense share: 60,000 + 22,400 - [900 + 336] = 81,164.
        {"mode 1 with expenses",
         [](CalculoAcerto& t, ContextoAcerto& c) {
             t.exec("UPDATE KORVA_PEC.PARAMETROS SET AGRUPAR_ITENS_VALOR_UNITARIO = 1 WHERE CODIGO_EMPRESA = 1");
             c.despesas = 824;
         },
         {81164, 81164, 1236, 1.5, 0, 0, 824}},
        // Returned cattle (2 heads at 1,500) enter the note of the other-state result: 82,641.50 + 3,000.
        {"returns added to the note",
         [](CalculoAcerto& t, ContextoAcerto&) {
             t.acerto(9102);
             t.notaProdutor(9102, 1200, 300);
             t.exec("UPDATE KORVA_PEC.PARAMETROS SET SOMA_DEVOLUCAO_NOTA_ENTRADA = 1 WHERE CODIGO_EMPRESA = 1");
             t.exec("INSERT INTO KORVA_PEC.ACERTO_DEVOLUCAO (ID_ACERTO_DEVOLUCAO, ID_ACERTO, ID_ESPECIE_GADO, QUANTIDADE, "
                    "VALOR_UNITARIO, VALOR_TOTAL) VALUES (1, 9001, 1, 2, 1500, 3000)");
         },
         {85641.5, 85641.5, 1258.5, 1.5, 1200, 300, 0}},
        // Funrural on half a cent: species 3 of 1,001.00 at 1.5 % leaves 985.985, rounded away from zero to
        // 985.99 (not the even 985.98): note 81,164 + 985.99 = 82,149.99; Funrural 1,236 + 15.01 = 1,251.01.
        {"Funrural on half a cent", [](CalculoAcerto& t, ContextoAcerto&) { t.linha(9001, 3, 1, 1, 15, 1001); },
         {82149.99, 82149.99, 1251.01, 1.5, 0, 0, 0}},
        // A line without a species of its own takes its weighing class's: two lines of 1,001.00 of species 3,
        // one of them through its class, make one item, 2,002.00 - [30.03] = 1,971.97 (two items would each round
        // 985.985 up, 1,971.98): note 81,164 + 1,971.97 = 83,135.97; Funrural 1,236 + 30.03 = 1,266.03.
        {"species of the weighing class",
         [](CalculoAcerto& t, ContextoAcerto&) {
             t.linha(9001, 3, 1, 1, 15, 1001);
             t.exec("INSERT INTO KORVA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA, ID_ESPECIE_GADO, "
                    "DESCRICAO) VALUES (9301, 1, 3, 'BUFALO')");
             t.exec("INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_CLASSIFICACAO_PESAGEM, "
                    "QUANTIDADE, QUANTIDADE_ACERTO, PESO, PESO_LIQUIDO, VALOR_UNITARIO, TIPO_PESO) VALUES "
                    "(KORVA_PEC.SQ_LOTE_ABATE_PRECO.NEXTVAL, 9001, 9301, 1, 1, 15, 15, 1001, 'M')");
         },
         {83135.97, 83135.97, 1266.03, 1.5, 0, 0, 0}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TearDown();
        SetUp();
        ContextoAcerto c = ctx();
        caso.prepara(*this, c);
        calculo::adicionaLote(db_->host(), c, 9001);
        const Esperado& e = caso.esperado;
        EXPECT_DOUBLE_EQ(campo("VALOR_BRUTO"), e.bruto);
        EXPECT_DOUBLE_EQ(campo("VALOR_LIQUIDO"), e.liquido);
        EXPECT_DOUBLE_EQ(campo("VALOR_FUNRURAL"), e.funrural);
        EXPECT_DOUBLE_EQ(campo("ALIQUOTA_FUNRURAL"), e.aliquota);
        EXPECT_DOUBLE_EQ(campo("ICMS_ORIGEM"), e.icms);
        EXPECT_DOUBLE_EQ(campo("ICMS_ORIGEM_FRETE"), e.frete);
        EXPECT_DOUBLE_EQ(campo("VALOR_DESPESAS"), e.despesas);
        EXPECT_DOUBLE_EQ(campo("VALOR_ADIANTAMENTO"), 0);
        EXPECT_DOUBLE_EQ(campo("VALOR_BONUS_FIDELIDADE") + campo("VALOR_BONUS_QUALIDADE"), 0);
        EXPECT_DOUBLE_EQ(campo("VALOR_INCENTIVO"), 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = 9001 AND ID_LOTE_ABATE = 9001").toInt(), 1);
        EXPECT_EQ(scalar("SELECT INTEGRAL FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 9001").toInt(), 1);
    }
}

// The bonuses typed in the bonus window for order 9001: fidelity 1 %; lot 9001 weight 0.5 % and finishing
// 0.25 %, lot 9002 weight 1 %, lot 9003 weight 2 %. Each lot's bonuses are paid on its own cattle.
TEST_F(CalculoAcerto, BonusesAccumulateOverTheLotsAndFollowTheRemainingOnes) {
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET PROGRAMA_BONUS = 1 WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET PARTICIPA_PROGRAMA_BONUS = 1 WHERE ID_ORDEM_COMPRA_GADO = 9001");
    // Lot 9003: 3 heads of species 2, 450 kg at 280.00 = 8,400.00.
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SITUACAO_LOTE, DATA_LIBERACAO_FAT) "
         "VALUES (9003, 9001, 9003, 'C', SYSDATE)");
    linha(9003, 2, 3, 3, 450, 280);
    {
        TF_Bonus lista;
        ui::ModalDriver m;
        bonus_test::respondeBonus(m, 1, {{9001, 0.5, 0.25}, {9002, 1, 0}, {9003, 2, 0}}, 9001);
        lista.showModal();
    }
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.BONUS_PECUARISTA_LOTE").toInt(), 3);
    ContextoAcerto c = ctx();
    // Lot 9001 alone: base 81,164; fidelity [811.64]; quality [405.82] + [202.91] = 608.73.
    calculo::adicionaLote(db_->host(), c, 9001);
    EXPECT_DOUBLE_EQ(campo("VALOR_BONUS_FIDELIDADE"), 811.64);
    EXPECT_DOUBLE_EQ(campo("VALOR_BONUS_QUALIDADE"), 608.73);
    EXPECT_DOUBLE_EQ(campo("VALOR_LIQUIDO"), 81164 + 811.64 + 608.73);
    EXPECT_DOUBLE_EQ(campo("BONUS_QUALIDADE"), 0.75);
    // Lot 9002 (12,000 - 180 = 11,820) adds 118.20 to each; the note covers both lots: 70,920 + 22,064.
    c.situacaoAcerto = QStringLiteral("A");
    calculo::adicionaLote(db_->host(), c, 9002);
    EXPECT_DOUBLE_EQ(campo("VALOR_BRUTO"), 92984);
    EXPECT_DOUBLE_EQ(campo("VALOR_FUNRURAL"), 1416);
    EXPECT_DOUBLE_EQ(campo("VALOR_BONUS_FIDELIDADE"), 929.84);
    EXPECT_DOUBLE_EQ(campo("VALOR_BONUS_QUALIDADE"), 726.93);
    EXPECT_DOUBLE_EQ(campo("VALOR_LIQUIDO"), 92984 + 929.84 + 726.93);
    EXPECT_DOUBLE_EQ(campo("BONUS_FIDELIDADE"), 1);
    EXPECT_DOUBLE_EQ(campo("BONUS_QUALIDADE"), 1);
    // Lot 9003 (8,400 - 126 = 8,274) adds 82.74 and 165.48: species 1 70,920, species 2 30,800 - 462 = 30,338;
    // note 101,258, Funrural 1,542; fidelity 1,012.58, quality 892.41.
    calculo::adicionaLote(db_->host(), c, 9003);
    EXPECT_DOUBLE_EQ(campo("VALOR_BRUTO"), 101258);
    EXPECT_DOUBLE_EQ(campo("VALOR_BONUS_FIDELIDADE"), 1012.58);
    EXPECT_DOUBLE_EQ(campo("VALOR_BONUS_QUALIDADE"), 892.41);
    // Lot 9001 removed: lots 9002 and 9003 remain, each with its own bonuses: 11,820 + 8,274 = 20,094, Funrural
    // 180 + 126 = 306; fidelity 118.20 + 82.74 = 200.94; quality 118.20 + 165.48 = 283.68; net 20,578.62.
    calculo::removeLote(db_->host(), c, 9001);
    EXPECT_DOUBLE_EQ(campo("VALOR_BRUTO"), 20094);
    EXPECT_DOUBLE_EQ(campo("VALOR_FUNRURAL"), 306);
    EXPECT_DOUBLE_EQ(campo("VALOR_BONUS_FIDELIDADE"), 200.94);
    EXPECT_DOUBLE_EQ(campo("VALOR_BONUS_QUALIDADE"), 283.68);
    EXPECT_DOUBLE_EQ(campo("VALOR_LIQUIDO"), 20578.62);
}

TEST_F(CalculoAcerto, RateRuleWithoutDrawAtRandom) {
    calculo::EntradaAliquota e;
    e.codigoEmpresa = 1;
    e.codigoEntidade = 9001;
    e.tipoEntidade = QStringLiteral("F");
    e.situacaoAcerto = QStringLiteral("N");
    e.aliquotaGravada = 1.9;
    db::Connection& c = db_->host();
    e.utilizar23 = true;
    EXPECT_DOUBLE_EQ(calculo::aliquotaCalculo(c, e), 2.3);
    e.utilizar23 = false;
    // The configured rate, the same on every opening.
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(calculo::aliquotaCalculo(c, e), 1.5);
    e.situacaoAcerto = QStringLiteral("A");
    EXPECT_DOUBLE_EQ(calculo::aliquotaCalculo(c, e), 1.9);  // a settlement with its note keeps its rate
    e.tipoEntidade = QStringLiteral("J");
    EXPECT_DOUBLE_EQ(calculo::aliquotaCalculo(c, e), 0);
    exec("UPDATE KORVA_PEC.PARAMETROS SET UTILIZA_ALIQUOTA_DESCONTO = 1 WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KORVA_VEN.ENTIDADE SET TIPO_ENTIDADE = 'J' WHERE ID_ENTIDADE = 9001");
    EXPECT_DOUBLE_EQ(calculo::aliquotaCalculo(c, e), 0.2);  // the company's legal-person rate
    exec("UPDATE KORVA_PEC.PECUARISTA SET INCIDENCIA_FUNRURAL = 'P', ALIQUOTA_FUNRURAL = 1.2 WHERE ID_PECUARISTA = 9001");
    EXPECT_DOUBLE_EQ(calculo::aliquotaCalculo(c, e), 1.2);  // the rancher's own rate
    e.funruralLivre = true;
    EXPECT_DOUBLE_EQ(calculo::aliquotaCalculo(c, e), 0);
}

// Of the 10 heads of species 1 of lot 9001 only 6 are settled: the lot is split. Settlement 9001 takes it first
// and pays its 6 heads, settlement 9002 of the same order its 4 remaining heads, whichever way either is
// calculated afterwards; the two share the lot's value by heads (6,000.00 a head), so that together they pay
// it once: 57,524.00 + 23,640.00 = 81,164.00 = (60,000.00 + 22,400.00) less 1.5 % Funrural.
TEST_F(CalculoAcerto, ALotSplitOverTwoSettlementsIsPaidOnce) {
    struct Caso {
        const char* nome;
        std::function<void(CalculoAcerto&)> passos;
        int acerto;
        double bruto, funrural;
    };
    auto adiciona = [](CalculoAcerto& t, int id, int lote) {
        ContextoAcerto c = t.ctx(id);
        if (t.scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A", {{"A", id}}).toInt() > 0)
            c.situacaoAcerto = QStringLiteral("A");
        calculo::adicionaLote(t.db_->host(), c, lote);
    };
    // Settlement 9001 takes the lot, then settlement 9002 its remaining heads.
    auto dividido = [&](CalculoAcerto& t) {
        adiciona(t, 9001, 9001);
        adiciona(t, 9002, 9001);
    };
    const QList<Caso> casos = {
        // 6 heads: 36,000.00 - 540.00 = 35,460.00 (species 1); all of species 2: 22,400.00 - 336.00 = 22,064.00.
        {"the first settlement takes the settled heads", [&](CalculoAcerto& t) { adiciona(t, 9001, 9001); }, 9001,
         57524, 876},
        // 4 remaining heads of species 1: 24,000.00 - 360.00; species 2 has none left.
        {"the second settlement takes the remaining heads", dividido, 9002, 23640, 360},
        // An expense of 100.00 on the 4 heads: 24,000.00 - 100.00 = 23,900.00; Funrural 358.50.
        {"the second settlement recalculated in the parameters dialog",
         [&](CalculoAcerto& t) {
             dividido(t);
             t.recalcula(9002, 100);
         },
         9002, 23541.50, 358.50},
        // The first settlement keeps its 6 heads though another now holds the lot: 58,400.00 less the expense of
        // 100.00 pro rata: species 1 36,000.00 - 61.64 = 35,938.36, species 2 22,400.00 - 38.36 = 22,361.64;
        // 58,300.00 less Funrural 539.08 + 335.42 = 874.50.
        {"the first settlement recalculated after the second took the rest",
         [&](CalculoAcerto& t) {
             dividido(t);
             t.recalcula(9001, 100);
         },
         9001, 57425.50, 874.50},
        // The remaining heads and the whole lot 9002 (12,000.00 - 180.00): 23,640.00 + 11,820.00.
        {"the second settlement adds a whole lot after the remaining heads",
         [&](CalculoAcerto& t) {
             dividido(t);
             adiciona(t, 9002, 9002);
         },
         9002, 35460, 540},
        // Lot 9002 removed from the first settlement: the split lot, now its lead lot, keeps its 6 heads.
        {"the first settlement removes the other lot",
         [&](CalculoAcerto& t) {
             adiciona(t, 9001, 9001);
             adiciona(t, 9001, 9002);
             ContextoAcerto c = t.ctx();
             c.situacaoAcerto = QStringLiteral("A");
             calculo::removeLote(t.db_->host(), c, 9002);
         },
         9001, 57524, 876},
        // Items grouped by unit price: the same shares of the one price line of species 1 (60,000.00 x 6 / 10
        // and x 4 / 10), the same figures.
        {"grouped by unit price, the first settlement",
         [&](CalculoAcerto& t) {
             t.agrupaPorValorUnitario();
             adiciona(t, 9001, 9001);
         },
         9001, 57524, 876},
        {"grouped by unit price, the second settlement",
         [&](CalculoAcerto& t) {
             t.agrupaPorValorUnitario();
             dividido(t);
         },
         9002, 23640, 360},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TearDown();
        SetUp();
        exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET QUANTIDADE_ACERTO = 6 WHERE ID_LOTE_ABATE = 9001 AND "
             "ID_ESPECIE_GADO_NOTA = 1");
        acerto(9101, 9002);
        caso.passos(*this);
        EXPECT_EQ(scalar("SELECT INTEGRAL FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 9001").toInt(), 0);
        EXPECT_DOUBLE_EQ(campo("VALOR_BRUTO", caso.acerto), caso.bruto);
        EXPECT_DOUBLE_EQ(campo("VALOR_FUNRURAL", caso.acerto), caso.funrural);
    }
}

TEST_F(CalculoAcerto, AFailureWhileAddingLeavesNoRowOfTheSave) {
    calculo::postaAcerto = [](db::Connection&, double, double, double) {
        throw std::runtime_error("ORA-20001: falha na tributação da nota");
    };
    try {
        calculo::adicionaLote(db_->host(), ctx(), 9001);
        FAIL() << "the failure must reach the caller";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Problemas ao gerar o Acerto, por favor exclua o acerto e refaça o processo.\rErro: "
                                 "ORA-20001: falha na tributação da nota"));
    }
    EXPECT_FALSE(db_->host().inTransaction());
    EXPECT_DOUBLE_EQ(campo("VALOR_BRUTO"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = 9001").toInt(), 0);
    EXPECT_TRUE(scalar("SELECT INTEGRAL FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 9001").isNull());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = 9001").toInt(), 1);
}

TEST_F(CalculoAcerto, RemovingLotsRecomputesOverTheRemainingOnes) {
    ContextoAcerto c = ctx();
    calculo::adicionaLote(db_->host(), c, 9001);
    c.situacaoAcerto = QStringLiteral("A");
    calculo::adicionaLote(db_->host(), c, 9002);
    exec("INSERT INTO KORVA_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, ID_OCORRENCIA, VALOR, ORIGEM) VALUES (1, 9001, 1, 10, 'M')");
    calculo::removeLote(db_->host(), c, 9001);
    // Lot 9002 alone: 12,000 - 180.
    EXPECT_DOUBLE_EQ(campo("VALOR_BRUTO"), 11820);
    EXPECT_DOUBLE_EQ(campo("VALOR_FUNRURAL"), 180);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = 9001").toInt(), 1);
    calculo::removeLote(db_->host(), c, 9002);
    for (const char* col : {"VALOR_BRUTO", "VALOR_LIQUIDO", "VALOR_FUNRURAL", "ICMS_ORIGEM"}) EXPECT_DOUBLE_EQ(campo(col), 0) << col;
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = 9001").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = 9001").toInt(), 0);
}

TEST_F(CalculoAcerto, EarlySlaughterIncentive) {
    exec("UPDATE KORVA_PEC.PARAMETROS SET UTILIZA_NOVILHO_PRECOCE = 1, ID_ESPECIE_GADO_NOVILHO = 7 WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KORVA_PEC.LOTE_ABATE SET VALOR_INCENTIVO = 1234.5, EH_NOVILHO_PRECOCE = 1 WHERE ID_LOTE_ABATE = 9001");
    exec("UPDATE KORVA_PEC.LOTE_ABATE SET VALOR_INCENTIVO = 10, EH_NOVILHO_PRECOCE = 1 WHERE ID_LOTE_ABATE = 9002");
    exec("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) VALUES (1, 9001, 9001)");
    exec("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) VALUES (2, 9001, 9002)");
    db::Connection& c = db_->host();
    EXPECT_DOUBLE_EQ(calculo::BuscaValorIncentivoPrecoce(c, 1, 9001, 0), 1244.5);
    exec("UPDATE KORVA_PEC.LOTE_ABATE SET INCENTIVO_UTILIZADO = 1 WHERE ID_LOTE_ABATE = 9002");
    EXPECT_DOUBLE_EQ(calculo::BuscaValorIncentivoPrecoce(c, 1, 9001, 0), 1234.5);
    exec("UPDATE KORVA_PEC.PARAMETROS SET UTILIZA_NOVILHO_PRECOCE = 0 WHERE CODIGO_EMPRESA = 1");
    EXPECT_DOUBLE_EQ(calculo::BuscaValorIncentivoPrecoce(c, 1, 9001, 9001), 0);
    exec("UPDATE KORVA_PEC.PARAMETROS SET UTILIZA_NOVILHO_PRECOCE = 1 WHERE CODIGO_EMPRESA = 1");
    exec("DELETE FROM KORVA_PEC.ACERTO_LOTE");
    // Adding the lot puts its incentive into the note's value and marks it used when the note exists.
    exec("UPDATE KORVA_PEC.ACERTO SET SEQUENCIAL_NOTA_ENTRADA = 777 WHERE ID_ACERTO = 9001");
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (777, 1)");
    calculo::adicionaLote(c, ctx(), 9001);
    EXPECT_DOUBLE_EQ(campo("VALOR_INCENTIVO"), 1234.5);
    EXPECT_DOUBLE_EQ(campo("VALOR_BRUTO"), 81164 + 1234.5);
    EXPECT_EQ(scalar("SELECT INCENTIVO_UTILIZADO FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 9001").toInt(), 1);
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_TOTAL FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = 777 "
                            "AND ID_ESPECIE_GADO = 7").toDouble(),
                     1234.5);
    // Removing it frees the incentive and takes it off the settlement.
    calculo::removeLote(c, ctx(), 9001);
    EXPECT_EQ(scalar("SELECT INCENTIVO_UTILIZADO FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 9001").toInt(), 0);
    EXPECT_DOUBLE_EQ(campo("VALOR_INCENTIVO"), 0);
}

TEST(Redonda, HalvesGoToTheEvenNeighbour) {
    EXPECT_DOUBLE_EQ(calculo::Redonda(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(calculo::Redonda(0.135, 2), 0.14);
    EXPECT_DOUBLE_EQ(calculo::Redonda(100.005, 2), 100.0);
    EXPECT_DOUBLE_EQ(calculo::Redonda(-2.675, 2), -2.68);
    EXPECT_DOUBLE_EQ(calculo::Redonda(60.0001, 2), 60.0);
}

}  // namespace
