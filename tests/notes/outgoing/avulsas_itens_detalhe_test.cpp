// The stand-alone item editor on the item tax panel: its own column names, the refusal of an empty or
// unregistered ICMS situation, the base and reduction exits that ask the detail for no ICMS calculation, the
// ICMS-group defaults by the client's regime, the ICMS-transfer note, its own desoneration, the ICMS base
// typed by hand of monophasic items and its IBS/CBS inputs.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/pesquisa_global2.h"
#include "notes/outgoing/notas_fiscais_avulsas_itens_detalhe.h"
#include "notes/outgoing/painel_tributos_item.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "tests/notes/outgoing/detalhe_itens_saida_duble.h"

namespace avulsas_test {

using saida_test::ItensSaida;

// The detail as a stand-alone note's items see it: whether the note is an ICMS transfer or a return, and the
// referenced note's date.
class DetalheAvulsa : public saida_test::DetalheDuble {
  public:
    double transferencia = 0;
    int devolucaoNota = 0;
    QDateTime referenciada;
    double transferenciaIcms() const override { return transferencia; }
    int devolucao() const override { return devolucaoNota; }
    QDateTime emissaoNotaReferenciada() override { return referenciada; }
};

class ItensAvulsa : public ItensSaida {
  public:
    void SetUp() override {
        ItensSaida::SetUp();
        exec(
            "INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (7001, "
            "'Avulsa')");
        exec(
            "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES "
            "(7001, 7001)");
        exec(
            "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, UNIDADE_MEDIDA) VALUES (7001, "
            "'Diesel', 'L')");
        exec(
            "UPDATE KORVA_VEN.PRODUTO SET UNIDADE_MEDIDA = 'L', QUANTIDADE_CAIXA = 1 WHERE "
            "SEQUENCIAL_PRODUTO = 7001");
        for (const char* c : {"051", "020", "000"})
            exec(
                "INSERT INTO KORVA_FIS.EMPRESA_BENEFICIO_ICMS (CODIGO_EMPRESA, CODIGO_SITUACAO_TRIBUTARIA) "
                "VALUES (1, :C)",
                {{"C", c}});
        exec(
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
            "CODIGO_TIPO_TRIBUTACAO,\n"
            " DIFERIMENTO, CODIGO_TIPO_REDUCAO, SUBSTITUICAO_TRIBUTARIA, TRIBUTACAO_MONOFASICA)\n"
            "VALUES ('090', 'Outras', 3, 0, 0, 0, 0)");
        servico.setSql(
            "SELECT I.*, CAST(NULL AS VARCHAR2(100)) DESCRICAO_NATUREZA_OPERACAO, CAST(NULL AS VARCHAR2(1)) "
            "OPERACAO,\n"
            "       CAST(NULL AS VARCHAR2(2)) TIPO_NATUREZA, CAST(NULL AS VARCHAR2(200)) "
            "DESCRICAO_SITUACAO_TRIBUTARIA,\n"
            "       CAST(NULL AS VARCHAR2(200)) DESCRICAO_SITUACAO_PIS, CAST(NULL AS VARCHAR2(2)) "
            "UF_CLIENTE,\n"
            "       CAST(NULL AS NUMBER) ID_CIDADE, CAST(NULL AS VARCHAR2(10)) ID_CNAE, CAST(NULL AS NUMBER) "
            "ID_ENTIDADE,\n"
            "       CAST(NULL AS NUMBER) DEVOLUCAO, CAST(NULL AS DATE) DATA_EMISSAO\n"
            "  FROM KORVA_MAT.ITEM_NOTA_SERVICO I WHERE 1 = 0");
        servico.setDatabase(db::defaultDatabase());
        servico.cachedUpdates = true;
        servico.updateObject = &nada;
        ds = std::make_unique<db::DataSource>(&servico);
        avulsa.nota = &notaRow;
    }
    void TearDown() override {
        janela.reset();
        ds.reset();
        servico.setDatabase(nullptr);
        ItensSaida::TearDown();
    }

    // A stand-alone item of product 7001 on note 7001 (customer 7001, category 7001) in edit state, with
    // the columns given; then the editor shown over it.
    TF_NotasFiscaisAvulsasItensDetalhe& mostra(
        std::initializer_list<std::pair<const char*, QVariant>> colunas,
        std::initializer_list<std::pair<const char*, QVariant>> notaCampos = {}) {
        novoItem();
        for (auto [c, v] : notaCampos) nota(c, v);
        janela.reset();
        servico.close();
        servico.open();
        servico.append();
        for (auto [c, v] :
             std::initializer_list<std::pair<const char*, QVariant>>{{"SEQUENCIAL_NOTA_SAIDA", 7001},
                                                                     {"SEQUENCIAL_PRODUTO", 7001},
                                                                     {"TIPO", "P"},
                                                                     {"CODIGO_UNIDADE_MEDIDA", "L"},
                                                                     {"CODIGO_SITUACAO_TRIBUTARIA", "000"},
                                                                     {"DEVOLUCAO", 0}})
            servico.fieldByName(c).setValue(v);
        for (auto [c, v] : colunas) servico.fieldByName(c).setValue(v);
        servico.post();
        servico.edit();
        janela = std::make_unique<TF_NotasFiscaisAvulsasItensDetalhe>(nullptr, ds.get(), avulsa);
        janela->FormShow();
        janela->show();
        return *janela;
    }
    // Types the item's ICMS situation as the user does; false when the field refused to be left.
    bool situacao(const QString& cst, hands::Where where = hands::Where::current()) {
        return hands::typeOnPage(janela->Painel->DBEdit47, cst, hands::Leave::Tab, where);
    }
    double s(const char* c) { return servico.fieldByName(c).asFloat(); }

    db::Query servico;
    std::unique_ptr<db::DataSource> ds;
    DetalheAvulsa avulsa;
    std::unique_ptr<TF_NotasFiscaisAvulsasItensDetalhe> janela;
};

TEST_F(ItensAvulsa, AStandAloneItemRefusesAnEmptyOrUnknownIcmsSituationAndComputesOnItsOwnColumns) {
    TF_NotasFiscaisAvulsasItensDetalhe& e = mostra({{"TIPO", "S"}});
    for (const char* cst : {"", "999"}) {
        prompts->answer(ui::mrOk, QString::fromUtf8("É necessário informar a situação tributária do ICMS!"));
        EXPECT_FALSE(situacao(cst)) << cst;
    }
    EXPECT_TRUE(situacao("000"));
    // Leaving it unchanged checks nothing, not even an empty code.
    servico.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setValue("");
    EXPECT_TRUE(situacao(""));
    servico.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setValue("000");

    servico.fieldByName("ALIQUOTA_ICMS_NFE").setValue(12);
    servico.fieldByName("ICMS_DIFERIDO").setValue(0);
    // The base, the reduction and the ST edits stay disabled for this item (not a complementary note, no
    // reduction type, no ST situation): their exits are run as leaving them would.
    servico.fieldByName("BASE_CALCULO_ICMS").setValue(1000);
    e.Painel->DBEdit19->onExit(e.Painel->DBEdit19);
    EXPECT_DOUBLE_EQ(s("VALOR_ICMS_NFE"), 120);
    servico.fieldByName("REDUCAO_BASE_ICMS").setValue(10);
    e.reducaoExit();
    EXPECT_EQ(avulsa.calculos, 0) << "the reduction of a stand-alone item asks for no ICMS calculation";
    EXPECT_DOUBLE_EQ(e.old_reducao_base_icms, 10);

    // ICMS ST on the reduced ST base, less the item's ICMS: (2000 - 10 %) x 18 % - 120.
    servico.fieldByName("VALOR_ICMS_NFE").setValue(120);
    servico.fieldByName("BASE_CALCULO_ICMS_ST").setValue(2000);
    servico.fieldByName("REDUCAO_BASE_ICMS_ST").setValue(10);
    servico.fieldByName("ALIQUOTA_ICMS_ST").setValue(18);
    e.Painel->DBEdit41->onExit(e.Painel->DBEdit41);
    EXPECT_DOUBLE_EQ(s("VALOR_ICMS_ST"), 1800 * 0.18 - 120);
    // The ST rate 0 leaves the ST value alone.
    servico.fieldByName("ALIQUOTA_ICMS_ST").setValue(0);
    e.Painel->DBEdit22->onExit(e.Painel->DBEdit22);
    EXPECT_DOUBLE_EQ(s("VALOR_ICMS_ST"), 1800 * 0.18 - 120);

    // A PIS situation that is neither taxed (1) nor by quantity (3) zeroes both rates and values and locks
    // the rate edits; one situation serves COFINS too.
    for (auto [cst, aberto] : {std::pair{"07", false}, std::pair{"01", true}}) {
        for (const char* c :
             {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE"})
            servico.fieldByName(c).setValue(1.65);
        hands::typeOnPage(e.Painel->DBEdit29, cst);
        EXPECT_EQ(servico.fieldByName("SITUACAO_TRIBUTARIA_COFINS").value().toString(), cst);
        EXPECT_EQ(e.Painel->DBEdit32->isEnabled(), aberto) << cst;
        EXPECT_EQ(e.Painel->DBEdit35->isEnabled(), aberto) << cst;
        EXPECT_DOUBLE_EQ(s("VALOR_COFINS_NFE"), aberto ? 1.65 : 0) << cst;
        EXPECT_DOUBLE_EQ(s("ALIQUOTA_PERCENTUAL_PIS"), aberto ? 1.65 : 0) << cst;
    }
}

// The nature of operation is checked whenever its edit is left with a code in it, the DIFAL tab following the
// code also when it is refused; an empty edit is left without any check.
TEST_F(ItensAvulsa, TheNatureOfOperationOfAStandAloneItem) {
    for (auto [codigo, tipo] : {std::pair{5191, "DE"}, std::pair{6191, "FE"}})
        exec("INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, OPERACAO)\n"
             "VALUES (:C, :T, 'Natureza ' || :C, 'S')",
             {{"C", codigo}, {"T", tipo}});
    avulsa.uf = "MG";
    struct Caso {
        int cfop;
        const char* mensagem;  // null: accepted
    } casos[] = {{6191, nullptr},
                 {5191, "Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"},
                 {6999, "Natureza de Operação inexistente !"}};
    for (const Caso& c : casos) {
        TF_NotasFiscaisAvulsasItensDetalhe& e = mostra({{"CODIGO_NATUREZA_OPERACAO", 5191}});
        ASSERT_FALSE(e.Painel->TabDIFAL->tabVisible());
        if (c.mensagem) prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(hands::typeOnPage(e.DBEdit15, QString::number(c.cfop)), !c.mensagem) << c.cfop;
        EXPECT_EQ(prompts->pendingAnswers(), 0) << c.cfop;
        if (c.mensagem) {
            EXPECT_TRUE(servico.fieldByName("DESCRICAO_NATUREZA_OPERACAO").asString().isEmpty()) << c.cfop;
        } else {
            EXPECT_EQ(servico.fieldByName("DESCRICAO_NATUREZA_OPERACAO").asString(), "Natureza 6191");
        }
        EXPECT_EQ(e.Painel->TabDIFAL->tabVisible(), c.cfop / 1000 == 6) << c.cfop;
    }
    TF_NotasFiscaisAvulsasItensDetalhe& e = mostra({{"CODIGO_NATUREZA_OPERACAO", 6191}});
    EXPECT_TRUE(hands::typeOnPage(e.DBEdit15, ""));

    EXPECT_TRUE(e.Painel->TabDIFAL->tabVisible()) << "an empty edit leaves the DIFAL tab as it was";

    // The lookup searches on the code; only the in-state list names its first column "Nome".
    struct Lista {
        int valida;
        const char* uf;
        QString primeira;
    } listas[] = {{1, "SP", "Nome"}, {1, "MG", QString::fromUtf8("Descrição")}, {0, "SP", QString::fromUtf8("Descrição")}};
    for (const Lista& l : listas) {
        avulsa.cfop = l.valida;
        avulsa.uf = l.uf;
        QStringList colunas;
        QString busca;
        ui::ModalDriver pesquisa;
        pesquisa.on("F_PesquisaGlobal5", [&](ui::Form& f) {
            auto& p = static_cast<TPesquisaBase&>(f);
            colunas = p.Query->fieldNames();
            busca = p.ComboBox1->text();
            return int(ui::mrCancel);
        });
        hands::pressOnPage(e.b_natureza);
        EXPECT_EQ(colunas.value(0), l.primeira) << l.valida << l.uf;
        EXPECT_EQ(busca, QString::fromUtf8("Código")) << l.valida << l.uf;
    }
}

// The ICMS situation is looked up by word, its code taken from the second column; the PIS/COFINS lookup
// offers the situations of outgoing operations only. A choice runs the edit's exit; a cancel writes nothing.
TEST_F(ItensAvulsa, TheSituationLookupsOfAStandAloneItem) {
    exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SET OPERACAO = 'S' WHERE CODIGO_SITUACAO IN ('01', '07')");
    exec(
        "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
        "OPERACAO)\n"
        "VALUES ('50', 'Crédito', 1, 'E')");
    TF_NotasFiscaisAvulsasItensDetalhe& e = mostra({});
    for (auto [escolha, esperado] : {std::pair{"090", "090"}, {"", "090"}}) {
        ui::ModalDriver pesquisa;
        pesquisa.on("F_PesquisaGlobal5", [escolha](ui::Form& f) {
            auto& p = static_cast<TPesquisaBase&>(f);
            if (QString(escolha).isEmpty()) return int(ui::mrCancel);
            p.Word_Search->setText(escolha);
            p.Pesquisa();
            return p.Query->locate(QString::fromUtf8("Situação Tributária"), escolha) ? int(ui::mrOk)
                                                                                     : int(ui::mrCancel);
        });
        hands::pressOnPage(e.Painel->b_situacao);
        EXPECT_EQ(servico.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), esperado) << escolha;
    }
    EXPECT_EQ(servico.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").asString(), "Outras") << "the exit ran";

    QStringList oferecidas;
    ui::ModalDriver pesquisa;
    pesquisa.on("F_PesquisaGlobal", [&](ui::Form& f) {
        auto& p = static_cast<TPesquisaBase&>(f);
        for (p.Query->first(); !p.Query->eof(); p.Query->next())
            oferecidas << p.Query->fieldByName(QString::fromUtf8("Situação Tributária")).asString();
        return p.Query->locate(QString::fromUtf8("Situação Tributária"), "07") ? int(ui::mrOk) : int(ui::mrCancel);
    });
    hands::pressOnPage(e.Painel->b_situacao_pis);
    oferecidas.sort();
    EXPECT_EQ(oferecidas, QStringList({"01", "07"}));
    EXPECT_EQ(servico.fieldByName("SITUACAO_TRIBUTARIA_COFINS").asString(), "07") << "the exit ran";
}

// A situation that does not tax ICMS clears the item's rate, value and reduction at once, unless the note is
// an ICMS transfer with a rate; "090" on a transfer note opens the base, rate and value.
TEST_F(ItensAvulsa, AnUntaxedSituationClearsTheIcmsUnlessTheNoteTransfersIt) {
    struct Caso {
        double transferencia;
        const char* cst;
        double aliquotaEsperada, valorEsperado;
        bool abertos;
    } casos[] = {{0, "040", 0, 0, false}, {1, "040", 12, 120, false}, {1, "090", 12, 120, true}};
    for (const Caso& c : casos) {
        avulsa.transferencia = c.transferencia;
        TF_NotasFiscaisAvulsasItensDetalhe& e = mostra({{"CODIGO_SITUACAO_TRIBUTARIA", c.cst},
                                                        {"BASE_CALCULO_ICMS", 1000},
                                                        {"ALIQUOTA_ICMS_NFE", 12},
                                                        {"VALOR_ICMS_NFE", 120},
                                                        {"REDUCAO_BASE_ICMS", 5}});
        const QString caso = QString("%1 %2").arg(c.transferencia).arg(c.cst);
        EXPECT_DOUBLE_EQ(s("ALIQUOTA_ICMS_NFE"), c.aliquotaEsperada) << caso.toStdString();
        EXPECT_DOUBLE_EQ(s("VALOR_ICMS_NFE"), c.valorEsperado) << caso.toStdString();
        EXPECT_DOUBLE_EQ(s("REDUCAO_BASE_ICMS"), c.transferencia == 1 ? 5 : 0) << caso.toStdString();
        EXPECT_EQ(e.Painel->DBEdit19->isEnabled(), c.abertos) << caso.toStdString();
        EXPECT_EQ(e.Painel->DBEditValorIcms->isEnabled(), c.abertos) << caso.toStdString();
        if (c.transferencia == 0) {
            EXPECT_TRUE(servico.modified()) << "the zeroed item asks to be saved";
        }
    }
    // Changing to an untaxed situation on a transfer note clears the rate first: nothing is kept.
    avulsa.transferencia = 1;
    mostra({{"ALIQUOTA_ICMS_NFE", 12}, {"VALOR_ICMS_NFE", 120}});
    situacao("040");
    EXPECT_DOUBLE_EQ(s("ALIQUOTA_ICMS_NFE"), 0);
    EXPECT_DOUBLE_EQ(s("VALOR_ICMS_NFE"), 0);
}

// A complementary note opens the "calculated with the price list" box and the ICMS base, and the ICMS value
// for a taxed situation; any other note keeps them shut. Each tax tab has one such box.
TEST_F(ItensAvulsa, AComplementaryNoteOpensTheIcmsBase) {
    struct Caso {
        int complemento;
        const char* cst;
        bool base, valor;
    } casos[] = {{1, "000", true, true}, {1, "040", true, false}, {0, "000", false, false}};
    for (const Caso& c : casos) {
        exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET NOTA_COMPLEMENTO = :C WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 7001",
             {{"C", c.complemento}});
        TF_NotasFiscaisAvulsasItensDetalhe& e = mostra({{"CODIGO_SITUACAO_TRIBUTARIA", c.cst}});
        const std::string caso = QString("%1 %2").arg(c.complemento).arg(c.cst).toStdString();
        for (ui::TabSheet* aba : {e.Painel->TabICMS, e.Painel->TabICMSST})
            EXPECT_EQ(aba->findChildren<ui::DBRadioGroup*>().size(), 1) << caso;
        EXPECT_EQ(e.RadioModalidadeIcms->isEnabled(), c.base) << caso;
        EXPECT_EQ(e.Painel->DBEdit19->isEnabled(), c.base) << caso;
        EXPECT_EQ(e.Painel->DBEditValorIcms->isEnabled(), c.valor) << caso;
    }
}

// The ICMS group line of the material's unit product proposes the deferral by the client's regime (Simples
// Nacional, final consumer, the line's Simples exception) and, with the resolution flag, the reduction.
TEST_F(ItensAvulsa, TheGroupLineProposesDeferralAndReductionByTheClientsRegime) {
    exec(
        "UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET ICMS_DIFERIDO = 20, ICMS_DIFERIDO_CONSUMIDOR_FINAL = :CF,\n"
        " ICMS_DIFERIDO_SIMPLES_NACIONAL = 40, POSSUI_EXCEC_SIMPLES_NACIONAL = :EX, REDUCAO = 10,\n"
        " REDUCAO_CONSUMIDOR_FINAL = 15, REDUCAO_SIMPLES_NACIONAL = 25 WHERE SEQUENCIAL_ITEM_GRUPO_ICMS = "
        "7001",
        {{"CF", 30}, {"EX", 0}});
    struct Caso {
        int sn, cf, ex;
        QVariant diferidoCF;
        double diferido, reducao;
    } casos[] = {{0, 0, 0, 30, 20, 10}, {0, 1, 0, 30, 30, 15}, {0, 1, 0, QVariant(), 20, 15},
                 {1, 0, 0, 30, 20, 10}, {1, 1, 0, 30, 30, 15}, {1, 0, 1, 30, 40, 25},
                 {1, 1, 1, 30, 40, 25}};
    for (const Caso& c : casos) {
        exec("UPDATE KORVA_VEN.ENTIDADE SET SIMPLES_NACIONAL = :S WHERE ID_ENTIDADE = 7001", {{"S", c.sn}});
        exec("UPDATE KORVA_FIN.CLIENTE SET CONSUMIDOR_FINAL = :F WHERE CODIGO_CLIENTE = 7001", {{"F", c.cf}});
        exec(
            "UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET ICMS_DIFERIDO_CONSUMIDOR_FINAL = :CF, "
            "POSSUI_EXCEC_SIMPLES_NACIONAL = :EX\n"
            " WHERE SEQUENCIAL_ITEM_GRUPO_ICMS = 7001",
            {{"CF", c.diferidoCF}, {"EX", c.ex}});
        const std::string caso = QString("SN %1 CF %2 EX %3").arg(c.sn).arg(c.cf).arg(c.ex).toStdString();
        // A deferring situation takes the line's deferral when the item has none.
        mostra({});
        situacao("051");
        EXPECT_DOUBLE_EQ(s("ICMS_DIFERIDO"), c.diferido) << caso;
        // A reducing situation takes the line's reduction only for an item with the resolution flag.
        for (int resolucao : {0, 1}) {
            mostra({{"POSSUI_RESOLUCAO_ICMS_SEFAZ", resolucao}});
            situacao("020");
            EXPECT_DOUBLE_EQ(s("REDUCAO_BASE_ICMS"), resolucao == 1 ? c.reducao : 0)
                << caso << " resolution " << resolucao;
        }
    }
    // A situation without deferral sets it to 0 and locks it.
    TF_NotasFiscaisAvulsasItensDetalhe& e =
        mostra({{"CODIGO_SITUACAO_TRIBUTARIA", "051"}, {"ICMS_DIFERIDO", 35}});
    EXPECT_DOUBLE_EQ(s("ICMS_DIFERIDO"), 35);
    situacao("000");
    EXPECT_DOUBLE_EQ(s("ICMS_DIFERIDO"), 0);
    EXPECT_FALSE(e.Painel->DBEditdiferido->isEnabled());
}

// The desoneration by taxation type, deferral and reduction of the situation, with the benefit the note
// requires and the company holds, the client kind and the item's resolution flag; computed when the rate is
// left changed. The base is the gross value 10 x 100 = 1000 (the item total 900 after its discount).
TEST_F(ItensAvulsa, DesonerationOfAStandAloneItem) {
    const double bruto = 1000 / 0.88 * 0.12;
    const double reduzido = 1000 * (1 - 0.12 * (1 - 0.3333)) / 0.88 - 1000;
    struct Caso {
        const char* nome;
        const char* cst;
        int resolucao, exige, orgao;
        double reducao, anterior;
        double esperado;
        QVariant motivo;
    } casos[] = {
        {"deferring situation", "051", 1, 1, 0, 0, 0, bruto, 9},
        {"reduction type, reduced base", "020", 1, 1, 0, 33.33, 0, reduzido, 9},
        {"reduction type, no reduction: cleared", "020", 1, 1, 0, 0, 50, 0, QVariant()},
        {"neither deferral nor reduction: cleared", "000", 1, 1, 0, 0, 50, 0, QVariant()},
        {"other taxation type", "040", 1, 1, 0, 0, 0, bruto, 9},
        {"benefit not required: cleared", "051", 1, 0, 0, 0, 50, 0, QVariant()},
        {"public body: untouched", "051", 1, 1, 1, 0, 50, 50, QVariant()},
        {"no resolution: percentage of the total, to even cents", "051", 0, 1, 1, 0, 50, 108.01, QVariant()},
        {"no resolution, benefit not required: untouched", "051", 0, 0, 0, 0, 50, 50, QVariant()},
    };
    for (const Caso& c : casos) {
        TF_NotasFiscaisAvulsasItensDetalhe& e =
            mostra({{"CODIGO_SITUACAO_TRIBUTARIA", c.cst},
                    {"POSSUI_RESOLUCAO_ICMS_SEFAZ", c.resolucao},
                    {"QUANTIDADE", 10},
                    {"VALOR_UNITARIO", 100},
                    {"DESCONTO_VALOR", 100},
                    {"VALOR_TOTAL", 900},
                    {"REDUCAO_BASE_ICMS", c.reducao},
                    {"VALOR_DESONERACAO", c.anterior}},
                   {{"EXIGE_BENEFICIO_FISCAL_ICMS", c.exige}, {"ORGAO_PUBLICO", c.orgao}});
        // 12.0012 % of 900 is 108.0108: the rule without resolution takes it to cents.
        hands::typeOnPage(e.Painel->edtAliquotaDesoneracao, c.resolucao == 0 ? "12,0012" : "12");
        EXPECT_NEAR(s("VALOR_DESONERACAO"), c.esperado, 1e-9) << c.nome;
        if (c.motivo.isValid()) {
            EXPECT_EQ(servico.fieldByName("MOTIVO_DESONERACAO_ICMS").asInteger(), 9) << c.nome;
        } else if (c.esperado == 0) {
            EXPECT_TRUE(servico.fieldByName("MOTIVO_DESONERACAO_ICMS").isNull()) << c.nome;
        }
        // Leaving the rate unchanged computes nothing.
        servico.fieldByName("VALOR_DESONERACAO").setValue(77);
        hands::pressKey(e.Painel->edtAliquotaDesoneracao, "Tab");
        EXPECT_DOUBLE_EQ(s("VALOR_DESONERACAO"), 77) << c.nome;
    }
    EXPECT_NEAR(bruto, 136.36363636363637, 1e-12);

    // A SUFRAMA client is special while the registration is valid on the exit date and the category's
    // operation is not "B"; a registration without a validity date is not taken as valid.
    const QDateTime saida(QDate(2026, 3, 10), QTime());
    struct Suframa {
        QVariant validade;
        const char* operacao;
        double esperado;
    } suframas[] = {{saida, "V", 50},
                    {saida.addDays(-1), "V", bruto},
                    {QVariant(), "V", bruto},
                    {saida.addDays(30), "B", bruto}};
    for (const Suframa& c : suframas) {
        TF_NotasFiscaisAvulsasItensDetalhe& e = mostra({{"CODIGO_SITUACAO_TRIBUTARIA", "051"},
                                                        {"POSSUI_RESOLUCAO_ICMS_SEFAZ", 1},
                                                        {"QUANTIDADE", 10},
                                                        {"VALOR_UNITARIO", 100},
                                                        {"VALOR_TOTAL", 1000},
                                                        {"VALOR_DESONERACAO", 50}},
                                                       {{"EXIGE_BENEFICIO_FISCAL_ICMS", 1},
                                                        {"SUFRAMA", "123456789"},
                                                        {"DATA_VALIDADE_SUFRAMA", c.validade},
                                                        {"DATA_SAIDA", saida},
                                                        {"OPERACAO", c.operacao}});
        hands::typeOnPage(e.Painel->edtAliquotaDesoneracao, "12");
        EXPECT_NEAR(s("VALOR_DESONERACAO"), c.esperado, 1e-9)
            << c.validade.toString().toStdString() << " " << c.operacao;
    }

    // A rate of 100 % or more is refused with the value untouched.
    TF_NotasFiscaisAvulsasItensDetalhe& e = mostra({{"CODIGO_SITUACAO_TRIBUTARIA", "051"},
                                                    {"POSSUI_RESOLUCAO_ICMS_SEFAZ", 1},
                                                    {"QUANTIDADE", 10},
                                                    {"VALOR_UNITARIO", 100},
                                                    {"VALOR_TOTAL", 1000},
                                                    {"VALOR_DESONERACAO", 5}},
                                                   {{"EXIGE_BENEFICIO_FISCAL_ICMS", 1}});
    prompts->answer(
        ui::mrOk, QString::fromUtf8(
                      "A alíquota de desoneração deve ser menor que 100%. Os valores não foram alterados."));
    EXPECT_FALSE(hands::typeOnPage(e.Painel->edtAliquotaDesoneracao, "100"));
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_DOUBLE_EQ(s("VALOR_DESONERACAO"), 5);
}

// The desoneration base: the item total for a complementary note or a point-of-sale note without coupon and
// discount; else the gross value on the weight for "KG", on the quantity otherwise.
TEST_F(ItensAvulsa, TheDesonerationBaseByKindOfNote) {
    struct Caso {
        const char* nome;
        int complemento;
        QVariant pdv, cupom;
        double desconto;
        const char* unidade;
        double esperado;
    } casos[] = {{"complementary", 1, QVariant(), QVariant(), 10, "L", 900},
                 {"point of sale, no coupon, no discount", 0, 3, QVariant(), 0, "L", 900},
                 {"point of sale with a discount", 0, 3, QVariant(), 10, "L", 1000},
                 {"point of sale with a coupon", 0, 3, 55, 0, "L", 1000},
                 {"kilograms", 0, QVariant(), QVariant(), 0, "kg", 1250}};
    for (const Caso& c : casos) {
        exec(
            "UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET NOTA_COMPLEMENTO = :C WHERE SEQUENCIAL_CATEGORIA_PEDIDO = "
            "7001",
            {{"C", c.complemento}});
        exec(
            "UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PONTO_VENDA = :P, ID_CUPOM = :I WHERE "
            "SEQUENCIAL_NOTA_SAIDA = 7001",
            {{"P", c.pdv}, {"I", c.cupom}});
        TF_NotasFiscaisAvulsasItensDetalhe& e = mostra({{"QUANTIDADE", 10},
                                                        {"PESO", 12.5},
                                                        {"VALOR_UNITARIO", 100},
                                                        {"DESCONTO_VALOR", c.desconto},
                                                        {"VALOR_TOTAL", 900},
                                                        {"CODIGO_UNIDADE_MEDIDA", c.unidade}});
        EXPECT_DOUBLE_EQ(e.valorBaseDesoneracao(), c.esperado) << c.nome;
    }
}

// A monophasic product whose ICMS base was typed by hand keeps it when the rate is left; a new situation
// clears the flag and computes the base again; a service item with a monophasic code gets the plain ICMS.
TEST_F(ItensAvulsa, AMonophasicItemKeepsAHandTypedBaseUntilItsSituationChanges) {
    exec(
        "INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, "
        "SEQUENCIAL_CATEGORIA_PEDIDO,\n"
        " DESTINO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, REDUCAO, MOTREDADREM, ICMS_DIFERIDO) VALUES (7002, "
        "7001, 7001, 'SE',\n"
        " '053', 1.5, 0, 9, 0)");
    TF_NotasFiscaisAvulsasItensDetalhe& e = mostra({{"CODIGO_SITUACAO_TRIBUTARIA", "002"},
                                                    {"QUANTIDADE", 100},
                                                    {"ALIQUOTA_ICMS_NFE", 1.2},
                                                    {"BASE_CALCULO_ICMS", 80},
                                                    {"BASE_ICMS_MANUAL", 1}});
    ASSERT_TRUE(e.Painel->pnlMonofasico->isVisibleTo(&e));
    hands::typeOnPage(e.Painel->DBEdit21, "1,2");
    EXPECT_DOUBLE_EQ(s("BASE_CALCULO_ICMS"), 80);
    EXPECT_DOUBLE_EQ(s("VALOR_ICMS_NFE"), 96);
    // Leaving the base never reloads the ad-rem parameters: the plain ICMS on the base.
    // The base edit is disabled for this item: its exit is run as leaving it would.
    e.Painel->DBEdit19->onExit(e.Painel->DBEdit19);
    EXPECT_DOUBLE_EQ(s("ALIQUOTA_ICMS_NFE"), 1.2);
    EXPECT_NEAR(s("VALOR_ICMS_NFE"), 0.96, 1e-12);

    situacao("053");
    EXPECT_DOUBLE_EQ(s("BASE_ICMS_MANUAL"), 0);
    EXPECT_DOUBLE_EQ(s("BASE_CALCULO_ICMS"), 100);
    EXPECT_DOUBLE_EQ(s("VICMSMONOOP"), 150);

    // A service item never shows the monophasic panel: the rate exit is the plain ICMS on the base.
    TF_NotasFiscaisAvulsasItensDetalhe& servicoItem = mostra({{"TIPO", "S"},
                                                              {"CODIGO_SITUACAO_TRIBUTARIA", "002"},
                                                              {"QUANTIDADE", 100},
                                                              {"ALIQUOTA_ICMS_NFE", 12},
                                                              {"BASE_CALCULO_ICMS", 80}});
    EXPECT_FALSE(servicoItem.Painel->pnlMonofasico->isVisibleTo(&servicoItem));
    // Nor are its edits set as a monophasic product's: the desoneration stays open.
    EXPECT_TRUE(servicoItem.Painel->edtAliquotaDesoneracao->isEnabled());
    EXPECT_TRUE(servicoItem.Painel->edtValorDesoneracao->isEnabled());
    hands::typeOnPage(servicoItem.Painel->DBEdit21, "12");
    EXPECT_DOUBLE_EQ(s("BASE_CALCULO_ICMS"), 80);
    EXPECT_NEAR(s("VALOR_ICMS_NFE"), 9.6, 1e-12);
}

// The monophasic base of a stand-alone item by its unit and the product's taxable unit: a thousandth for
// kilograms taxed in tonnes, a thousand times for grams, and 0 for a quantity that is not positive in either;
// kilograms against cubic metres have no factor and are refused, values untouched, unless the quantity is 0.
TEST_F(ItensAvulsa, TheMonophasicBaseOfAStandAloneItemByItsUnits) {
    struct Caso {
        const char *tributavel, *unidade;
        double quantidade;
        double base;  // NaN: refused
    } casos[] = {{"L", "L", 100, 100},      {"TON", "KG", 2500, 2.5}, {"TON", "KG", -5, 0},
                 {"TON", "KG", 0, 0},       {"G", "KG", 2, 2000},     {"G", "KG", -5, 0},
                 {"KG", "MC", 5, NAN},      {"KG", "MC", -5, NAN},    {"KG", "MC", 0, 0},
                 {"L", "KG", -5, -5}};
    for (const Caso& c : casos) {
        const std::string caso =
            QString("%1/%2 %3").arg(c.tributavel, c.unidade).arg(c.quantidade).toStdString();
        exec("UPDATE KORVA_FIS.CLASSIFICACAO_FISCAL SET UNIDADE_TRIBUTAVEL = :U WHERE ID_CLASSIFICACAO_FISCAL = 7001",
             {{"U", c.tributavel}});
        TF_NotasFiscaisAvulsasItensDetalhe& e = mostra({{"CODIGO_SITUACAO_TRIBUTARIA", "002"},
                                                        {"CODIGO_UNIDADE_MEDIDA", c.unidade},
                                                        {"QUANTIDADE", c.quantidade},
                                                        {"ALIQUOTA_ICMS_NFE", 1.2},
                                                        {"BASE_CALCULO_ICMS", 33},
                                                        {"VALOR_ICMS_NFE", 44}});
        ASSERT_TRUE(e.Painel->pnlMonofasico->isVisibleTo(&e)) << caso;
        if (std::isnan(c.base)) {
            prompts->answer(ui::mrOk, QString::fromUtf8("Não há conversão configurada da unidade MC para a "
                                                        "unidade tributável KG deste produto. Os valores "
                                                        "não foram alterados."));
            hands::pickTabsOf(e.Painel->DBEdit21);
            hands::pressKey(e.Painel->DBEdit21, "Tab");
            EXPECT_EQ(prompts->pendingAnswers(), 0) << caso;
            EXPECT_DOUBLE_EQ(s("BASE_CALCULO_ICMS"), 33) << caso;
            EXPECT_DOUBLE_EQ(s("VALOR_ICMS_NFE"), 44) << caso;
            continue;
        }
        hands::pickTabsOf(e.Painel->DBEdit21);
        hands::pressKey(e.Painel->DBEdit21, "Tab");
        EXPECT_DOUBLE_EQ(s("BASE_CALCULO_ICMS"), c.base) << caso;
        EXPECT_NEAR(s("VALOR_ICMS_NFE"), 1.2 * c.base, 1e-9) << caso;
    }
}

// The DIFAL of a stand-alone item is computed on its own columns only when "Calcular" is pressed: a
// non-contributor client takes the single base, the share left empty sending the whole difference to the
// destination; a contributor final consumer whose group line computes none gets the message and "N".
TEST_F(ItensAvulsa, DifalOnTheItemsColumnsWhenCalcularIsPressed) {
    exec("UPDATE KORVA_VEN.ENTIDADE SET NAO_CONTRIBUINTE_ICMS = 1 WHERE ID_ENTIDADE = 7001");
    TF_NotasFiscaisAvulsasItensDetalhe& e = mostra({{"CODIGO_NATUREZA_OPERACAO", 6102},
                                                    {"BASE_CALCULO_ICMS", 1000},
                                                    {"ALIQUOTA_ICMS_NFE", 12},
                                                    {"VALOR_ICMS_NFE", 120},
                                                    {"ALIQ_ICMS_INTERNA_UF_DESTINO", 18}});
    EXPECT_TRUE(e.Painel->TabDIFAL->tabVisible());
    EXPECT_DOUBLE_EQ(s("VALOR_ICMS_INTER_UF_DESTINO"), 0) << "nothing is computed before the button";
    hands::pressOnPage(e.Painel->btnCalculoDifal1);
    EXPECT_DOUBLE_EQ(s("PERCENTUAL_ICMS_INTER_PART"), 100);
    EXPECT_DOUBLE_EQ(s("BASE_CALCULO_ICMS_UF_DESTINO"), 1000);
    EXPECT_DOUBLE_EQ(s("VALOR_ICMS_INTER_UF_DESTINO"), 60);
    EXPECT_DOUBLE_EQ(s("VALOR_ICMS_INTER_UF_REM"), 0);
    EXPECT_EQ(servico.fieldByName("FORMA_CALCULO_DIFAL").value().toString(), "U");

    exec("UPDATE KORVA_VEN.ENTIDADE SET NAO_CONTRIBUINTE_ICMS = 0 WHERE ID_ENTIDADE = 7001");
    mostra({{"CODIGO_NATUREZA_OPERACAO", 6102},
            {"BASE_CALCULO_ICMS", 1000},
            {"ALIQUOTA_ICMS_NFE", 12},
            {"VALOR_ICMS_NFE", 120},
            {"ALIQ_ICMS_INTERNA_UF_DESTINO", 18}});
    prompts->answer(ui::mrOk,
                    QString::fromUtf8("Não é possível realizar esta operação porque o Grupo de ICMS está "
                                      "configurado para não calcular DIFAL para cliente Consumidor Final "
                                      "Contribuinte de ICMS!"));
    hands::pressOnPage(janela->Painel->btnCalculoDifal1);
    EXPECT_DOUBLE_EQ(s("VALOR_ICMS_INTER_UF_DESTINO"), 0);
    EXPECT_EQ(servico.fieldByName("FORMA_CALCULO_DIFAL").value().toString(), "N");
}

// The IBS/CBS of a stand-alone item: the note's model, the item's own rates, and the return indicator and
// date of a return item or a returning note.
TEST_F(ItensAvulsa, TheIbsCbsInputsOfAStandAloneItem) {
    TF_NotasFiscaisAvulsasItensDetalhe& e =
        mostra({{"DATA_EMISSAO", QDateTime(QDate(2026, 3, 2), QTime())}, {"ID_CCLASSTRIB_IBS_CBS", 410}});
    const TItemIBSCBS::Configuracao& c = e.Painel->IBSCBS->configuracao();
    EXPECT_TRUE(c.aliquotasAtuais);
    EXPECT_EQ(c.modelo(), "55");
    const QDateTime referenciada(QDate(2026, 1, 15), QTime());
    struct Caso {
        int itemDevolucao, notaDevolucao;
        bool comReferencia;
        QString indicador;
        QDate data;
    } casos[] = {{0, 0, true, "0", QDate(2026, 3, 2)},
                 {0, 1, true, "1", QDate(2026, 1, 15)},
                 {0, 1, false, "1", QDate(2026, 3, 2)},
                 {1, 0, true, "410", QDate(2026, 1, 15)}};
    for (const Caso& k : casos) {
        servico.fieldByName("DEVOLUCAO").setValue(k.itemDevolucao);
        avulsa.devolucaoNota = k.notaDevolucao;
        avulsa.referenciada = k.comReferencia ? referenciada : QDateTime();
        EXPECT_EQ(c.devolucao(), k.indicador) << k.itemDevolucao << k.notaDevolucao;
        EXPECT_EQ(c.data().date(), k.data) << k.itemDevolucao << k.notaDevolucao;
    }
    const auto colunas = e.Painel->IBSCBS->colunasValor();
    EXPECT_TRUE(colunas.contains("VALOR_ISS"));
    EXPECT_TRUE(colunas.contains("VALOR_ISSQN_NFE"));
}

}  // namespace avulsas_test
