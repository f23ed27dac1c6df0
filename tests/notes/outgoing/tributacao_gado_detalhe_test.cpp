// The tax-line editor (kind of amount, tax debited, the substituted kind only for ICMS, the corresponding
// rate) and the cattle item editor (the total, the right to change values, the nature of operation).
#include <gtest/gtest.h>

#include "notes/outgoing/notas_fiscais_gado_itens_detalhe.h"
#include "framework/pesquisa_global5.h"
#include "notes/outgoing/notas_fiscais_tributacao_detalhe.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "tests/notes/outgoing/detalhe_itens_saida_duble.h"

namespace tributacao_test {

using saida_test::ItensSaida;

namespace {

// A tax line of note 7001 in memory: `insere` leaves it in insert state, otherwise as an existing line in
// edit.
struct Linha {
    db::Query q;
    db::UpdateSql nada;
    std::unique_ptr<db::DataSource> ds;
    Linha(bool insere, int tipo, QVariant imposto, double base) {
        q.setDatabase(db::defaultDatabase());
        q.setSql(
            "SELECT T.*, CAST(NULL AS VARCHAR2(100)) NOME, CAST(NULL AS VARCHAR2(100)) "
            "DESCRICAO_TIPO_IMPOSTO\n"
            "  FROM KORVA_FIS.TRIBUTACAO_SAIDA T WHERE 1 = 0");
        q.cachedUpdates = true;
        q.updateObject = &nada;
        q.open();
        ds = std::make_unique<db::DataSource>(&q);
        q.append();
        q.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(7001);
        q.fieldByName("CODIGO_TIPO_TRIBUTACAO").setValue(tipo);
        q.fieldByName("CODIGO_TIPO_IMPOSTO").setValue(imposto);
        q.fieldByName("BASE_CALCULO").setValue(base);
        q.fieldByName("ALIQUOTA").setValue(0);
        q.fieldByName("IMPOSTO_DEBITADO").setValue(0);
        if (insere) return;
        q.post();
        q.edit();
    }
    double n(const char* c) { return q.fieldByName(c).asFloat(); }
};

}  // namespace

TEST_F(ItensSaida, TheTaxDebitedFollowsTheRateOfAnExistingTaxedLineOnly) {
    novoItem();
    for (bool insere : {false, true}) {
        Linha l(insere, 1, 1, 1000);
        TF_NotasFiscaisTributacaoDetalhe e(nullptr, l.ds.get(), detalhe);
        e.DBEditAliquota->selectAll();
        e.DBEditAliquota->insert("12");  // typed
        EXPECT_DOUBLE_EQ(l.n("IMPOSTO_DEBITADO"), insere ? 0 : 120) << insere;
    }
    Linha outras(false, 3, 1, 1000);
    TF_NotasFiscaisTributacaoDetalhe e(nullptr, outras.ds.get(), detalhe);
    e.DBEditAliquota->selectAll();
    e.DBEditAliquota->insert("12");  // typed
    EXPECT_DOUBLE_EQ(outras.n("IMPOSTO_DEBITADO"), 0) << "only a taxed amount debits tax";
}

TEST_F(ItensSaida, TheKindOfAmountClearsAndClosesItsFields) {
    novoItem();
    struct Caso {
        int tipo;
        QVariant imposto;
        double aliquota, valor;
        bool aliquotaAberta, valorAberto, correspAberta;
        const char* legenda;
    } casos[] = {
        {2, 1, 0, 0, false, false, true, "Valor Isentas"},
        {3, 2, 0, 0, true, false, true, "Valor Outras"},   // the rate edit keeps its state
        {3, 7, 0, 0, true, false, false, "Valor Outras"},  // a corresponding rate only for ICMS and IPI
        {5, 1, 4, 9, false, true, false, QT_TR_NOOP("Base Cálculo")},
    };
    for (const Caso& c : casos) {
        Linha l(false, 1, c.imposto, 1000);
        l.q.fieldByName("ALIQUOTA").setValue(4);
        l.q.fieldByName("IMPOSTO_DEBITADO").setValue(9);
        TF_NotasFiscaisTributacaoDetalhe e(nullptr, l.ds.get(), detalhe);
        e.show();  // showing the editor arranges it by the line
        const char* const tipos[] = {"", "Tributado", "Isentas", "Outras", "", "Substituição Tributária"};
        hands::choose(e.MovrenDBRadioGroup2, QString::fromUtf8(tipos[c.tipo]));
        EXPECT_EQ(l.q.fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger(), c.tipo);
        EXPECT_DOUBLE_EQ(l.n("ALIQUOTA"), c.aliquota) << c.tipo;
        EXPECT_DOUBLE_EQ(l.n("IMPOSTO_DEBITADO"), c.valor) << c.tipo;
        EXPECT_EQ(e.DBEditAliquota->isEnabled(), c.aliquotaAberta) << c.tipo;
        EXPECT_EQ(e.DBEditValor->isEnabled(), c.valorAberto) << c.tipo;
        EXPECT_EQ(e.DBEditAliquotaCorresp->isEnabled(), c.correspAberta)
            << c.tipo << " " << c.imposto.toInt();
        EXPECT_EQ(e.LabelBase->text(), QString::fromUtf8(c.legenda));
    }
}

TEST_F(ItensSaida, OnlyIcmsKeepsASubstitutedLine) {
    novoItem();
    Linha ipi(false, 5, 2, 1000);
    TF_NotasFiscaisTributacaoDetalhe e(nullptr, ipi.ds.get(), detalhe);
    e.show();  // showing the editor arranges it by the line's tax
    EXPECT_DOUBLE_EQ(ipi.n("CODIGO_TIPO_TRIBUTACAO"), 1);
    Linha semImposto(true, 5, QVariant(), 1000);
    TF_NotasFiscaisTributacaoDetalhe e2(nullptr, semImposto.ds.get(), detalhe);
    e2.show();
    EXPECT_DOUBLE_EQ(semImposto.n("CODIGO_TIPO_TRIBUTACAO"), 5);
}

// What a lookup dialog offers: the codes of its "Código" column and whether it searches by word; it then
// answers `resposta`.
struct Oferecidos {
    QStringList codigos;
    QString primeiraColuna;
    bool porPalavra = false;
    void liga(ui::ModalDriver& d, int resposta) {
        d.on("F_PesquisaGlobal5", [this, resposta](ui::Form& f) {
            auto& p = static_cast<TPesquisaBase&>(f);
            porPalavra = p.Panel1->isVisibleTo(&p);
            primeiraColuna = p.Query->field(0).fieldName();
            for (p.Query->first(); !p.Query->eof(); p.Query->next())
                codigos << p.Query->fieldByName(QString::fromUtf8("Código")).asString();
            return resposta;
        });
    }
};

TEST_F(ItensSaida, TheTaxLineOffersTheNaturesOfTheCustomersStateAndTheTaxesOfTheCompanysCountry) {
    for (auto [codigo, tipo, operacao] : {std::tuple{5101, "DE", "S"}, {6101, "FE", "S"}, {7101, "EI", "S"},
                                          {5901, "DE", "E"}})
        exec("INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, OPERACAO)\n"
             "VALUES (:C, :T, 'Natureza ' || :C, :O)",
             {{"C", codigo}, {"T", tipo}, {"O", operacao}});
    novoItem();
    nota("UF_EMPRESA", "SP");
    // Neither the detail's check switch nor its partner's state counts for a tax line.
    detalhe.cfop = 0;
    detalhe.uf = "RJ";
    struct Caso {
        const char* estado;
        QStringList codigos;
    } casos[] = {{"SP", {"5101"}}, {"MG", {"6101"}}, {"EX", {"7101"}}};
    for (const Caso& c : casos) {
        nota("ESTADO_CLIENTE", c.estado);
        Linha l(false, 1, 1, 1000);
        TF_NotasFiscaisTributacaoDetalhe e(nullptr, l.ds.get(), detalhe);
        ui::ModalDriver d;
        Oferecidos o;
        o.liga(d, ui::mrCancel);
        e.show();
        hands::press(e.b_natureza);
        EXPECT_EQ(o.codigos, c.codigos) << c.estado;
        EXPECT_TRUE(o.porPalavra);
        EXPECT_TRUE(l.q.fieldByName("CODIGO_NATUREZA_OPERACAO").isNull()) << "a cancel writes nothing";
    }

    // The company names its country by id; the taxes are kept under the country's code, and another
    // country's code is the company's id.
    exec("INSERT INTO KORVA_FIS.PAIS (CODIGO_PAIS, DESCRICAO, ID_PAIS) VALUES (76, 'Brasil', 1058)");
    exec("INSERT INTO KORVA_FIS.PAIS (CODIGO_PAIS, DESCRICAO, ID_PAIS) VALUES (1058, 'Outro', 99)");
    exec("UPDATE KORVA_FIS.EMPRESA SET ID_PAIS = 1058 WHERE CODIGO_EMPRESA = 1");
    for (auto [codigo, saida, pais] : {std::tuple{1, 1, 76}, {2, 1, 76}, {3, 0, 76}, {4, 1, 1058}}) {
        exec("INSERT INTO KORVA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, SAIDA) VALUES (:C, 'Imposto', :S)",
             {{"C", codigo}, {"S", saida}});
        exec("INSERT INTO KORVA_FIS.PAIS_TIPO_IMPOSTO (CODIGO_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (:P, :C)",
             {{"P", pais}, {"C", codigo}});
    }
    Linha l(false, 1, QVariant(), 1000);
    TF_NotasFiscaisTributacaoDetalhe e(nullptr, l.ds.get(), detalhe);
    ui::ModalDriver d;
    Oferecidos o;
    o.liga(d, ui::mrOk);
    e.show();
    hands::press(e.b_imposto);
    EXPECT_EQ(o.codigos, (QStringList{"1", "2"})) << "outgoing taxes of the company's country";
    EXPECT_FALSE(o.porPalavra) << "a single choice";
    EXPECT_FALSE(l.q.fieldByName("CODIGO_TIPO_IMPOSTO").isNull()) << "the chosen tax is written";
}

TEST_F(ItensSaida, TheCattleItemTotalAndItsRightToChangeValues) {
    novoItem();
    exec(
        "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, OPERACAO)\n"
        "VALUES (7101, 'EI', 'Exportação', 'S')");
    exec(
        "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, OPERACAO)\n"
        "VALUES (6101, 'FE', 'Fora', 'S')");
    db::Query q;
    db::UpdateSql nada;
    q.setSql(
        "SELECT CAST(NULL AS NUMBER) QUANTIDADE, CAST(NULL AS NUMBER) VALOR_UNITARIO, CAST(NULL AS NUMBER) "
        "VALOR_TOTAL,\n"
        "       CAST(NULL AS NUMBER) CODIGO_NATUREZA_OPERACAO, CAST(NULL AS VARCHAR2(100)) "
        "DESCRICAO_NATUREZA_OPERACAO,\n"
        "       CAST(NULL AS VARCHAR2(3)) SITUACAO_TRIBUTARIA_ICMS, CAST(NULL AS VARCHAR2(200)) DESCRICAO_SITUACAO_ICMS\n"
        "  FROM DUAL WHERE 1 = 0");
    q.cachedUpdates = true;
    q.updateObject = &nada;
    q.open();
    db::DataSource ds(&q);
    q.append();
    for (bool pode : {true, false}) {
        detalhe.autorizado = pode;
        TF_NotasFiscaisGadoItensDetalhe e(nullptr, &ds, detalhe);
        e.FormShow();
        EXPECT_EQ(e.DBEditQuantidade->isReadOnly(), !pode);
        EXPECT_EQ(e.DBEditValorUnitario->isEnabled(), pode);
    }
    detalhe.autorizado = true;
    TF_NotasFiscaisGadoItensDetalhe e(nullptr, &ds, detalhe);
    e.FormShow();
    e.show();
    hands::type(e.DBEditQuantidade, "3");
    hands::type(e.DBEditValorUnitario, "10,005");
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_TOTAL").asFloat(), 3 * 10.005) << "not rounded";

    detalhe.uf = "EX";
    prompts->answer(ui::mrOk, QString::fromUtf8("pois não é Exportação/Importação !"));
    EXPECT_FALSE(hands::type(e.DBEditNatureza, "6101"));
    EXPECT_TRUE(hands::type(e.DBEditNatureza, "7101"));
    EXPECT_EQ(q.fieldByName("DESCRICAO_NATUREZA_OPERACAO").asString(), QString::fromUtf8("Exportação"));
    detalhe.cfop = 0;
    EXPECT_TRUE(hands::type(e.DBEditNatureza, "6101"));
    EXPECT_EQ(q.fieldByName("DESCRICAO_NATUREZA_OPERACAO").asString(), "Fora")
        << "without the check any existing nature";

    exec("INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CB', 'Cabeça')");
    ui::ModalDriver d;
    Oferecidos o;
    o.porPalavra = true;
    o.liga(d, ui::mrCancel);
    e.show();
    hands::press(e.b_unidade);
    EXPECT_EQ(o.codigos, QStringList{"CB"});
    EXPECT_FALSE(o.porPalavra) << "the unit is a single choice";
}

// The cattle item's nature lookup captions its first column "Nome" for the in-state list and for the
// unrestricted one, "Descrição" for the interstate and foreign lists.
TEST_F(ItensSaida, TheCattleNatureLookupNamesItsFirstColumnByTheListOffered) {
    novoItem();
    nota("UF_EMPRESA", "SP");
    for (auto [codigo, tipo] : {std::pair{5101, "DE"}, {6101, "FE"}, {7101, "EI"}})
        exec("INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, OPERACAO)\n"
             "VALUES (:C, :T, 'Natureza ' || :C, 'S')",
             {{"C", codigo}, {"T", QString(tipo)}});
    db::Query q;
    db::UpdateSql nada;
    q.setSql("SELECT CAST(NULL AS NUMBER) SEQUENCIAL_NOTA_SAIDA, CAST(NULL AS NUMBER) CODIGO_NATUREZA_OPERACAO,\n"
             "       CAST(NULL AS VARCHAR2(100)) DESCRICAO_NATUREZA_OPERACAO FROM DUAL WHERE 1 = 0");
    q.cachedUpdates = true;
    q.updateObject = &nada;
    q.open();
    db::DataSource ds(&q);
    q.append();
    const struct {
        int cfop;
        const char* uf;
        const char* coluna;
        QStringList codigos;
    } casos[] = {{0, "RJ", "Nome", {"5101", "6101", "7101"}},
                 {1, "SP", "Nome", {"5101"}},
                 {1, "RJ", "Descrição", {"6101"}},
                 {1, "EX", "Descrição", {"7101"}}};
    for (const auto& c : casos) {
        detalhe.cfop = c.cfop;
        detalhe.uf = c.uf;
        TF_NotasFiscaisGadoItensDetalhe e(nullptr, &ds, detalhe);
        e.show();
        ui::ModalDriver d;
        Oferecidos o;
        o.liga(d, ui::mrCancel);
        hands::press(e.b_natureza);
        EXPECT_EQ(o.primeiraColuna, QString::fromUtf8(c.coluna)) << c.cfop << c.uf;
        EXPECT_EQ(o.codigos, c.codigos) << c.cfop << c.uf;
    }
}

}  // namespace tributacao_test
