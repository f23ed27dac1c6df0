// The settlement's note editor reached through "Inclui NF PJ / NFe" of the detail window on the demo plant's
// order 71: the rancher's producer note picked and written with the incoming note the database builds behind
// it, a failure of that build leaving nothing, a key of another tax number refused before the authority is
// asked, and a complement note whose species lines must add up to its value.
#include "cattle/calculation/calculo_acerto.h"
#include "cattle/calculation/item_faturamento_detalhe.h"
#include "cattle/calculation/item_faturamento_detalhe_notas_fiscais.h"
#include "cattle/calculation/item_faturamento_detalhe_notas_fiscais_linha_complemento.h"
#include "cattle/settlement/notas_acerto.h"
#include "framework/pesquisa_global2.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/routine_registry.h"
#include "platform/ui/grids.h"
#include "tests/cattle/settlement/acerto_fixture.h"
#include "tests/cattle/busca_digitada.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace acerto_test {

namespace {

constexpr double kBruto = 171820.65;  // the gross value of order 71's lot in a legal person's settlement
const QString kAcerto = "ID_ACERTO = (SELECT ID_ACERTO FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71)";

class NotasAcertoJanela : public Acerto {
  protected:
    void SetUp() override {
        Acerto::SetUp();
        fabrica_ = TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe;
        posta_ = calculo::postaAcerto;
        calculo::registraDetalheAcerto();
        InstalaNotasAcerto();
        // No advance is pending on the order, so that leaving the detail window asks nothing.
        exec("DELETE FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 71");
        notaDoProdutor(kBruto);
    }
    // The settlement document lets the order go only when a legal person's notes add up to the settlement's
    // gross value, which for the lot of order 71 is 171,820.65: the demo's producer note (170,254.50) is
    // short of it by 1,566.15, set here on its second species line so that the rancher's note is worth
    // `valor`.
    void notaDoProdutor(double valor) {
        exec("UPDATE KORVA_PEC.NOTA_FISCAL_PRODUTOR SET VALOR_TOTAL = :V WHERE ID_NOTA_FISCAL_PRODUTOR = 71",
             {{"V", valor}});
        exec(
            "UPDATE KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR SET VALOR_TOTAL = :V WHERE "
            "ID_ITEM_NOTA_FISCAL_PRODUTOR = 712",
            {{"V", valor - 121420.00}});
    }
    void TearDown() override {
        TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe = fabrica_;
        calculo::postaAcerto = posta_;
        Acerto::TearDown();
    }

    // A new settlement of order 71 whose notes the rancher issues: "NF de Terceiros" ticked in the settlement
    // document before "Novo Acerto", the order's lot picked with "+" (the window adds none on its own for
    // such a settlement); `naJanela` runs in the detail window, which is left afterwards.
    void noDetalhe(ui::ModalDriver& m, const std::function<void(TF_ItemFaturamentoDetalhe&)>& naJanela) {
        TF_FaturamentoEntrada& j = abrePrincipal(71);
        m.on("F_FaturamentoDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_FaturamentoDetalhe&>(f);
            hands::tick(d.CheckBox1);      // NF de Terceiros
            hands::press(d.SpeedButton4);  // Novo Acerto
            return int(ui::mrOk);
        });
        m.on("F_ItemFaturamentoDetalhe", [&](ui::Form& f) {
            auto& w = static_cast<TF_ItemFaturamentoDetalhe&>(f);
            hands::press(w.SpeedButton4);  // Inclui Lote
            EXPECT_EQ(w.Q_LotesAbatidos->recordCount(), 1);
            EXPECT_FALSE(w.GroupBoxNotas->isHidden());
            naJanela(w);
            // No payment line is typed here: leaving, the clerk accepts payables below the note.
            hands::answerNext(ui::mrYes, "O Valor dos Títulos a Pagar está menor que o Valor Total da Nota!");
            hands::press(w.B_Sair);
            return w.modalResult() ? w.modalResult() : int(ui::mrOk);
        });
        // The lookups: the order's lot first, then the producer notes of the order not yet in a settlement
        // note.
        m.on("F_PesquisaGlobal5", [this](ui::Form& f) {
            auto& p = static_cast<TPesquisaBase&>(f);
            if (p.Query->findField("Liberado Fat.")) {
                EXPECT_TRUE(p.Query->locate("ID_LOTE_ABATE", 71));
                return int(ui::mrOk);
            }
            consultas << p.Query->sql().text();
            if (db::Field* v = p.Query->findField("Valor Total")) formatos << v->displayFormat();
            cattle_test::digitaBusca(p, "NFP");
            return int(ui::mrNone);
        });
        hands::press(j.B_Altera);
        // Notes that do not add up to the gross value would send the clerk back into the settlement on
        // leaving.
        EXPECT_EQ(m.runs().count("F_ItemFaturamentoDetalhe"), 1);
    }

    static void incluiNota(TF_ItemFaturamentoDetalhe& w) {
        ASSERT_EQ(w.SpeedButton17->text(), "Inclui NF PJ / NFe");
        hands::press(w.SpeedButton17);
    }

    QStringList consultas, formatos;

  private:
    CriaItemFaturamentoDetalheFn fabrica_;
    decltype(calculo::postaAcerto) posta_;
};

}  // namespace

TEST_F(NotasAcertoJanela, TheRanchersNoteIsWrittenWithTheIncomingNoteBuiltBehindIt) {
    int notasAntes = 0;
    double funrural = 0, liquido = 0;
    ui::ModalDriver m;
    QVariant linkGrade;
    m.on("F_ItemFaturamentoDetalheNotasFiscais", [&](ui::Form& f) {
        auto& e = static_cast<TF_ItemFaturamentoDetalheNotasFiscais&>(f);
        db::Query& q = *e.Q_NotaAcerto;
        EXPECT_EQ(e.caption(), "Detalhes do Acerto - Notas Fiscais");
        EXPECT_EQ(q.fieldByName("TIPO_NOTA").asString(), "J");
        EXPECT_FALSE(e.b_NumeroNota->isHidden());
        EXPECT_TRUE(e.GroupBoxEspecies->isHidden());
        hands::press(e.b_NumeroNota);
        EXPECT_EQ(q.fieldByName("NUMERO_NOTA").asInteger(), 4501);
        EXPECT_EQ(q.fieldByName("ESPECIE").asString(), "NFP");
        EXPECT_EQ(q.fieldByName("SERIE").asString(), "1");
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR").asFloat(), kBruto);
        EXPECT_DOUBLE_EQ(q.fieldByName("ALIQUOTA_ICMS").asFloat(), 12);
        EXPECT_TRUE(e.PanelChave->isHidden());  // a producer's note (model 4) has no key
        hands::press(e.B_Grava);
        return e.modalResult();
    });
    noDetalhe(m, [&](TF_ItemFaturamentoDetalhe& w) {
        notasAntes = conta("KORVA_MAT.NOTA_ENTRADA");  // the settlement's own note is there already
        incluiNota(w);
        // The grid is on the note just typed.
        linkGrade = w.Q_AcertoNotaFiscal->fieldByName("ID_ACERTO_NOTA_FISCAL").value();
        // Listed with its type and e-document situation in words, and its own Funrural and net.
        db::Query& n = *w.Q_AcertoNotaFiscal;
        EXPECT_EQ(n.fieldByName("Tipo").asString(), "Terceiro");
        EXPECT_EQ(n.fieldByName("Situação").asString(), "Digitação");
        funrural = n.fieldByName("Valor Funrural").asFloat();
        liquido = n.fieldByName("Valor Líquido").asFloat();
    });
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("\n").toStdString();
    ASSERT_EQ(consultas.size(), 1);
    EXPECT_TRUE(consultas[0].contains("ID_ORDEM_COMPRA_GADO = 71"));
    EXPECT_EQ(formatos, QStringList{"##,###,##0.00"});

    const db::ResultSet l = db_->host().select(
        "SELECT ID_ACERTO_NOTA_FISCAL, ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA, SERIE, ESPECIE, VALOR, MODELO_DOCUMENTO_FISCAL, "
        "SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO_NOTA_FISCAL WHERE TIPO_NOTA = 'J' AND " + kAcerto);
    ASSERT_EQ(l.rows.size(), 1);
    const auto& r = l.rows[0];
    EXPECT_EQ(r[0], linkGrade);
    EXPECT_EQ(r[1].toInt(), 71);
    EXPECT_EQ(r[2].toInt(), 4501);
    EXPECT_EQ(r[4].toString(), "NFP");
    EXPECT_DOUBLE_EQ(r[5].toDouble(), kBruto);
    EXPECT_EQ(r[6].toInt(), 4);
    ASSERT_FALSE(r[7].isNull());
    const QVariant nota = r[7];
    // The incoming note of the rancher's note: its number and value, the producer note's species, an NF-e
    // record in typing, and its share of the settlement's Funrural.
    EXPECT_EQ(conta("KORVA_MAT.NOTA_ENTRADA"), notasAntes + 1);
    const db::ResultSet n = db_->host().select(
        "SELECT NOTA_ENTRADA, SERIE, ESPECIE, VALOR_TOTAL, ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_ENTRADA WHERE "
        "SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nota}});
    ASSERT_EQ(n.rows.size(), 1);
    EXPECT_EQ(n.rows[0][0].toInt(), 4501);
    EXPECT_EQ(n.rows[0][2].toString(), "NFP");
    EXPECT_DOUBLE_EQ(n.rows[0][3].toDouble(), kBruto);
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :I", {{"I", n.rows[0][4]}}).toString(), "D");
    const db::ResultSet itens = db_->host().select(
        "SELECT ID_ESPECIE_GADO, QUANTIDADE, VALOR_TOTAL FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
        "ORDER BY ID_ESPECIE_GADO", {{"N", nota}});
    ASSERT_EQ(itens.rows.size(), 2);
    EXPECT_EQ(itens.rows[0][1].toInt(), 20);
    EXPECT_DOUBLE_EQ(itens.rows[0][2].toDouble(), 121420.00);
    EXPECT_EQ(itens.rows[1][1].toInt(), 12);
    EXPECT_DOUBLE_EQ(itens.rows[1][2].toDouble(), kBruto - 121420.00);
    EXPECT_EQ(conta("KORVA_MAT.TRIBUTACAO_ENTRADA", QString("SEQUENCIAL_NOTA_ENTRADA = %1 AND TIPO_IMPOSTO = NVL((SELECT "
                                                           "TIPO_IMPOSTO_FUNRURAL FROM KORVA_PEC.PARAMETROS WHERE "
                                                           "CODIGO_EMPRESA = 1), 7)").arg(nota.toLongLong())),
              1);
    // The grid showed that share as the note's Funrural, and the note's value less it as its net.
    const double credito = scalar(QString("SELECT IMPOSTO_CREDITADO FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = "
                                          "%1 AND TIPO_IMPOSTO = NVL((SELECT TIPO_IMPOSTO_FUNRURAL FROM KORVA_PEC.PARAMETROS "
                                          "WHERE CODIGO_EMPRESA = 1), 7)").arg(nota.toLongLong())).toDouble();
    EXPECT_GT(credito, 0);
    EXPECT_DOUBLE_EQ(funrural, credito);
    EXPECT_NEAR(liquido, kBruto - credito, 0.005);
    // The producer note keeps the model and kind settled in the editor.
    const db::ResultSet p = db_->host().select(
        "SELECT MODELO_DOCUMENTO_FISCAL, ESPECIE, CHAVE_ACESSO FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_NOTA_FISCAL_PRODUTOR = 71");
    EXPECT_EQ(p.rows[0][0].toInt(), 4);
    EXPECT_EQ(p.rows[0][1].toString(), "NFP");
    EXPECT_TRUE(p.rows[0][2].isNull());
}

// Two notes that cannot be written: the build of the incoming note fails (the whole save is undone, the
// producer note included, and the editor stays open), and an NF-e whose key carries another tax number than
// the property's (refused before any query to the authority, which is not configured here).
TEST_F(NotasAcertoJanela, ANoteThatCannotBeWrittenLeavesNothing) {
    int notasAntes = 0;
    db::RoutineRegistry& registro = db::RoutineRegistry::instance();
    const QString nome = "KORVA_PEC.PKG_ACERTO.RATEIO_FUNRURAL_TRIBUTACAO";
    const db::Routine original = *registro.find(nome);
    struct Devolve {
        db::RoutineRegistry& r;
        db::Routine o;
        ~Devolve() { r.add(o); }
    } devolve{registro, original};
    const QString chave = "52060433009911002506550120000007800267301615";
    int abertura = 0;
    ui::ModalDriver m;
    m.on("F_ItemFaturamentoDetalheNotasFiscais", [&](ui::Form& f) {
        auto& e = static_cast<TF_ItemFaturamentoDetalheNotasFiscais&>(f);
        db::Query& q = *e.Q_NotaAcerto;
        hands::press(e.b_NumeroNota);
        if (abertura++ == 0) {
            db::Routine falha = original;
            falha.fn = [](db::RoutineCall&) -> QVariant { throw db::DatabaseError(20998, "ORA-20998: rateio bloqueado"); };
            registro.add(falha);
            hands::press(e.B_Grava);
            EXPECT_TRUE(e.isVisible());
            registro.add(original);
        } else {
            EXPECT_EQ(q.fieldByName("ESPECIE").asString(), "NFe");
            EXPECT_EQ(q.fieldByName("CHAVE_ACESSO").asString(), chave);
            EXPECT_EQ(q.fieldByName("CHAVE_ACESSO").displayText(),
                      "52-0604-33.009.911/0025-06-55-012-000000780-026730161-5");
            EXPECT_FALSE(e.PanelChave->isHidden());
            prompts->answer(ui::mrOk, "diverge do CNPJ/CPF cadastrado na Propriedade rural");
            hands::press(e.B_Grava);
            EXPECT_TRUE(e.isVisible());
        }
        hands::press(e.B_Sair);
        return e.modalResult() ? e.modalResult() : int(ui::mrCancel);
    });
    noDetalhe(m, [&](TF_ItemFaturamentoDetalhe& w) {
        notasAntes = conta("KORVA_MAT.NOTA_ENTRADA");
        incluiNota(w);
        exec("UPDATE KORVA_PEC.NOTA_FISCAL_PRODUTOR SET MODELO_DOCUMENTO_FISCAL = 5, CHAVE_ACESSO = :C WHERE "
             "ID_NOTA_FISCAL_PRODUTOR = 71", {{"C", chave}});
        incluiNota(w);
    });
    ASSERT_EQ(erros.size(), 1) << erros.join("\n").toStdString();
    EXPECT_TRUE(erros[0].contains("rateio bloqueado")) << erros[0].toStdString();
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("\n").toStdString();
    EXPECT_EQ(prompts->texts().filter("O CNPJ: 33009911002506 informado na chave de acesso diverge").size(),
              1)
        << prompts->texts().join("\n").toStdString();
    EXPECT_EQ(conta("KORVA_PEC.ACERTO_NOTA_FISCAL", kAcerto + " AND TIPO_NOTA IN ('J', 'C', 'P')"), 0);
    EXPECT_EQ(conta("KORVA_MAT.NOTA_ENTRADA"), notasAntes);
    // The first save's update of the producer note went with it.
    EXPECT_EQ(scalar("SELECT ESPECIE FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_NOTA_FISCAL_PRODUTOR = 71").toString(), "NFP");
}

// The kinds of a note beside the rancher's: the plant's own note takes its number, series and category; a
// complement of the rancher's note takes the default complement category, species lines that must add up to the
// note's value, the entry date not before the emission date; the incoming note is rebuilt with the final lines.
TEST_F(NotasAcertoJanela, AComplementNoteCarriesSpeciesLinesThatAddUpToItsValue) {
    exec("INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (CATEGORIA, SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, VISIBILIDADE, ATIVA, "
         "NOTA_COMPLEMENTO) VALUES (907, 907, 'Complemento de gado', 'F', 1, 1)");
    exec("UPDATE KORVA_PEC.PARAMETROS SET CATEGORIA_COMPLEMENTO = 907 WHERE CODIGO_EMPRESA = 1");
    // The rancher's note 1,000.00 short of the gross value: the complement makes it up.
    notaDoProdutor(kBruto - 1000);
    const QDate hoje = db::serverToday();
    int abertura = 0, linha = 0;
    TF_ItemFaturamentoDetalheNotasFiscais* editor = nullptr;
    ui::ModalDriver m;
    m.on("F_ItemFaturamentoDetalheNotasFiscais", [&](ui::Form& f) {
        auto& e = static_cast<TF_ItemFaturamentoDetalheNotasFiscais&>(f);
        editor = &e;
        db::Query& q = *e.Q_NotaAcerto;
        if (abertura++ == 0) {  // the rancher's note first: a complement needs one
            hands::press(e.b_NumeroNota);
            hands::press(e.B_Grava);
            return e.modalResult();
        }
        // The plant's own note: the next incoming-note number, the raw-material series, model 55, the
        // settlement window's category, no ICMS panel.
        hands::choose(e.cxDBRadioTipoNota, "Própria");
        EXPECT_EQ(q.fieldByName("ESPECIE").asString(), "NFe");
        EXPECT_EQ(q.fieldByName("MODELO_DOCUMENTO_FISCAL").asInteger(), 5);
        EXPECT_GT(q.fieldByName("NUMERO_NOTA").asInteger(), 0);
        EXPECT_EQ(q.fieldByName("SERIE").asString(),
                  scalar("SELECT SERIE_MATERIA_PRIMA FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1").toString());
        EXPECT_EQ(q.fieldByName("CATEGORIA_NOTA_PROPRIA").asString(),
                  e.janela().documento().edtCategoriaEntrada->text().trimmed());
        EXPECT_TRUE(e.PanelIcms->isHidden());
        EXPECT_FALSE(e.PanelCategoria->isHidden());
        EXPECT_EQ(e.GroupBoxEspecies->title(), "Itens");
        EXPECT_FALSE(e.DBEditNotaFiscal->isEnabled());
        hands::choose(e.cxDBRadioTipoNota, "Terceiro Complemento");
        EXPECT_TRUE(e.PanelCategoria->isHidden());
        EXPECT_FALSE(e.GroupBoxEspecies->isHidden());
        EXPECT_FALSE(e.PanelCategoriaComplemento->isHidden());
        EXPECT_TRUE(e.b_NumeroNota->isHidden());
        EXPECT_EQ(q.fieldByName("CATEGORIA_COMPLEMENTO").asInteger(), 907);
        EXPECT_EQ(q.fieldByName("DESC_CATEGORIA_COMPLEMENTO").asString(), "Complemento de gado");
        EXPECT_EQ(q.fieldByName("ESPECIE").asString(), "NFP");
        hands::type(e.DBEditNotaFiscal, "321");
        hands::type(e.DBEditSerie, "1");
        hands::type(e.DBEditValor, "1000");
        q.fieldByName("DATA_EMISSAO").setValue(hoje.addDays(-1));
        q.fieldByName("DATA_ENTRADA").setValue(hoje);
        hands::press(e.b_adicionaEspecie);  // writes the note so that the line can reference it
        EXPECT_EQ(conta("KORVA_PEC.ACERTO_NOTA_FISCAL", kAcerto + " AND TIPO_NOTA = 'C'"), 1);
        EXPECT_DOUBLE_EQ(e.somaValor(), 999.98);
        prompts->answer(ui::mrOk, "não confere com a soma do valor total lançado em Espécies que serão complementadas");
        hands::press(e.B_Grava);
        EXPECT_TRUE(e.isVisible());
        hands::press(e.b_alteraEspecie);
        EXPECT_DOUBLE_EQ(e.somaValor(), 1000);
        q.fieldByName("DATA_ENTRADA").setValue(hoje.addDays(-2));
        prompts->answer(ui::mrOk, "Data da Emissão é maior do que a data de Entrada!");
        hands::press(e.B_Grava);
        EXPECT_TRUE(e.isVisible());
        q.fieldByName("DATA_ENTRADA").setValue(hoje);
        hands::press(e.B_Grava);
        return e.modalResult();
    });
    m.on("F_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento", [&](ui::Form& f) {
        auto& s = static_cast<TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento&>(f);
        db::Query& l = *editor->Q_AcertoEspecieComplemento;
        if (linha++ == 0) {
            EXPECT_EQ(l.fieldByName("QUANTIDADE").asInteger(), 1);  // not a complement category: heads are asked
            hands::type(s.DBEditEspecie, "1");
            EXPECT_FALSE(l.fieldByName("DESCRICAO_ESPECIE").asString().isEmpty());
            hands::type(s.DBEditQuantidade, "2");
            hands::type(s.DBEditValorUnitario, "499,99");
        } else {
            hands::type(s.DBEditValorUnitario, "500");
        }
        EXPECT_EQ(s.lblValorUnitario->text(), "Valor Unitário");
        hands::press(s.B_Grava);
        return s.modalResult();
    });
    noDetalhe(m, [&](TF_ItemFaturamentoDetalhe& w) {
        incluiNota(w);
        incluiNota(w);
    });
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("\n").toStdString();
    const db::ResultSet c = db_->host().select(
        "SELECT ID_ACERTO_NOTA_FISCAL, SEQUENCIAL_NOTA_ENTRADA, CATEGORIA_COMPLEMENTO, VALOR FROM KORVA_PEC.ACERTO_NOTA_FISCAL "
        "WHERE TIPO_NOTA = 'C' AND " + kAcerto);
    ASSERT_EQ(c.rows.size(), 1);
    EXPECT_EQ(c.rows[0][2].toInt(), 907);
    const QVariant nota = c.rows[0][1];
    ASSERT_FALSE(nota.isNull());
    EXPECT_EQ(conta("KORVA_PEC.ACERTO_ESPECIE_COMPLEMENTO",
                    QString("ID_ACERTO_NOTA_FISCAL = %1 AND VALOR_TOTAL = 1000").arg(c.rows[0][0].toLongLong())),
              1);
    const db::ResultSet itens = db_->host().select(
        "SELECT QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
        {{"N", nota}});
    ASSERT_EQ(itens.rows.size(), 1);
    EXPECT_EQ(itens.rows[0][0].toInt(), 2);
    EXPECT_DOUBLE_EQ(itens.rows[0][2].toDouble(), 1000);
    const db::ResultSet n = db_->host().select(
        "SELECT NOTA_ENTRADA, VALOR_TOTAL, SEQUENCIAL_CATEGORIA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE "
        "SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nota}});
    ASSERT_EQ(n.rows.size(), 1);
    EXPECT_EQ(n.rows[0][0].toInt(), 321);
    EXPECT_DOUBLE_EQ(n.rows[0][1].toDouble(), 1000);
    EXPECT_EQ(n.rows[0][2].toInt(), 907);
}

}  // namespace acerto_test
