// The numbering of a stand-alone note and the editor's layout by category: species, series and number given
// when the category is chosen (NF-e, own series, methods without NF-e, incoming notes that share the range,
// the six-zero tail), the number suggested on leaving the series, the numbering locks, the panels and height
// by category and the purpose of a complement.
#include "tests/notes/standalone/nota_avulsa_fixture.h"

namespace avulsa_test {

namespace {

struct Numeracao {
    QString especie, serie;
    double numero = 0, sequencial = 0;
};

class NumeracaoAvulsa : public NotaAvulsa {
  protected:
    // A new note for client 200 in `categoria`, typed in the editor: what the category gave it. Nothing is saved.
    Numeracao novaNota(const QString& categoria) {
        Numeracao r;
        ui::ModalDriver driver;
        driver.on("F_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
            db::Query& n = *d.MainTable;
            hands::type(d.DBEditCliente, "200");
            hands::type(d.DBEdit17, categoria);
            r = {n.fieldByName("ESPECIE").asString(), n.fieldByName("SERIE").asString(), n.fieldByName("NOTA_SAIDA").asFloat(),
                 n.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat()};
            n.cancel();
            return int(ui::mrCancel);
        });
        hands::press(janela->B_Novo);
        return r;
    }
    void entrada(int seq, double numero, const QString& serie, const QString& origem) {
        exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM,\n"
             " DATA_ENTRADA, CODIGO_FORNECEDOR) VALUES (:S, 1, :N, :SE, 'NFe', :O, TRUNC(SYSDATE), 9300)",
             {{"S", seq}, {"N", numero}, {"SE", serie}, {"O", origem}});
    }
    // An outgoing note of company 1 numbered `numero` in species NFe and series `serie`.
    void saida(int seq, double numero, const QString& serie) {
        nota(seq);
        exec("UPDATE KORVA_MAT.NOTA_SAIDA SET NOTA_SAIDA = :N, SERIE = :SE WHERE SEQUENCIAL_NOTA_SAIDA = :S",
             {{"N", numero}, {"SE", serie}, {"S", seq}});
    }
    void SetUp() override {
        NotaAvulsa::SetUp();
        exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (9300, 'Frigorífico Vale Verde')");
    }
};

}  // namespace

// With NF-e the number comes from the NF-e numbering and the series by kind of note; a category's own series
// wins except on a service note.
TEST_F(NumeracaoAvulsa, WithNfeTheCategoryGivesSpeciesSeriesAndTheNfeNumber) {
    exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET UTILIZA_SERIE_ESPECIFICA = 1, SERIE_ESPECIFICA = '955', ESPECIE_ESPECIFICA = 'NFe'\n"
         " WHERE SEQUENCIAL_CATEGORIA_PEDIDO IN (8706, 8709)");
    saida(9861, 41, "955");
    abre();
    const double proximo = scalar("SELECT KORVA_MAT.GERAR_NUMERO_NFE(1, 'NS') FROM DUAL").toDouble();
    struct Caso {
        const char* categoria;
        const char* especie;
        const char* serie;
        double numero;
    } casos[] = {{"8701", "NFe", "1", proximo},       // a sale: the company's species and series
                 {"8705", "NFe", "920", proximo},     // rural producer: its own species and series
                 {"8709", "NFSe", "900", -1},         // a service note: not its category's own series
                 {"8706", "NFe", "955", 42}};          // own series: numbered within it
    for (const Caso& c : casos) {
        const Numeracao n = novaNota(c.categoria);
        EXPECT_EQ(n.especie, c.especie) << c.categoria;
        EXPECT_EQ(n.serie, c.serie) << c.categoria;
        if (c.numero >= 0) {
            EXPECT_EQ(n.numero, c.numero) << c.categoria;
        }
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Without NF-e: the first billing method numbers a note by its own sequence; a company that controls its
// numbering takes one more than the greatest outgoing or returned/own-issue incoming number of the species and
// series, past a six-zero tail.
TEST_F(NumeracaoAvulsa, WithoutNfeTheNextFreeNumberSharesTheRangeWithIncomingNotesAndSkipsASixZeroTail) {
    exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 0, CONTROLA_NUMERACAO_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
    saida(9862, 999999, "1");
    entrada(98621, 5000000, "1", "C");  // an incoming note of another origin does not count
    abre();
    Numeracao n = novaNota("8701");
    EXPECT_EQ(n.numero, 1000001);
    EXPECT_EQ(n.especie, "NFe");
    EXPECT_EQ(n.serie, "1");
    struct Caso {
        double entrada;
        const char* origem;
        double esperado;
    } casos[] = {{1000005, "D", 1000006}, {1999999, "F", 2000001}};
    int seq = 98622;
    for (const Caso& c : casos) {
        entrada(seq++, c.entrada, "1", c.origem);
        EXPECT_EQ(novaNota("8701").numero, c.esperado) << c.origem;
    }
    exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_A'");
    n = novaNota("8701");
    EXPECT_EQ(n.numero, n.sequencial);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A saved note keeps its number while its category stays; a new category renumbers it. With the numbering
// controlled the number fields are locked, except after a change to a category whose NF-e is transmitted
// outside the system, where leaving the series suggests the next number and the saved series gives back the
// saved number.
TEST_F(NumeracaoAvulsa, TheCategoryRenumbersASavedNoteAndTheSeriesSuggestsTheNextNumber) {
    exec("UPDATE KORVA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
    nota(9871, 8708);
    saida(9872, 999999, "7");
    abre();
    noEditor(9871, [&](TF_Nota_Avulsa_Detalhe& d) {
        db::Query& n = *d.MainTable;
        auto travados = [&] {
            return !d.DBEditNota->isEnabled() && !d.DBEdit4->isEnabled() && !d.DBEdit5->isEnabled() &&
                   !d.DBEditChave->isEnabled();
        };
        EXPECT_TRUE(travados());
        hands::type(d.DBMemoObservacoes, "sem troca de categoria");
        hands::type(d.DBEdit17, "8708");
        EXPECT_EQ(n.fieldByName("NOTA_SAIDA").asFloat(), 9871);
        hands::type(d.DBEdit17, "8701");
        EXPECT_NE(n.fieldByName("NOTA_SAIDA").asFloat(), 9871);
        EXPECT_TRUE(travados());
        hands::type(d.DBEdit17, "8708");
        EXPECT_FALSE(travados());
        hands::type(d.DBEdit5, "7");
        EXPECT_EQ(n.fieldByName("NOTA_SAIDA").asFloat(), 1000001);
        hands::type(d.DBEdit5, "1");
        EXPECT_EQ(n.fieldByName("NOTA_SAIDA").asFloat(), 9871);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The category decides the panels and the height of the editor; a complement takes the purpose "2" unless
// another purpose than the normal one was chosen.
TEST_F(NumeracaoAvulsa, TheCategoryShowsItsPanelsAndHeightAndAComplementTakesItsPurpose) {
    exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET CUPOM_FISCAL_REFERENCIADO = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 8702");
    nota(9881);
    nota(9882);
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET FINALIDADE_EMISSAO = '3' WHERE SEQUENCIAL_NOTA_SAIDA = 9882");
    abre();
    struct Caso {
        int nota;
        const char* categoria;
        bool referenciada, cupom;
        int altura;
        const char* finalidade;
    } casos[] = {{9881, "8703", false, true, 700, "1"},  // a coupon note
                 {9881, "8702", true, false, 700, "2"},  // a complement, even when it also names a coupon
                 {9882, "8702", true, false, 700, "3"},  // an adjustment stays one
                 {9881, "8706", false, false, 660, "1"}};
    for (const Caso& c : casos) {
        noEditor(c.nota, [&](TF_Nota_Avulsa_Detalhe& d) {
            hands::type(d.DBEdit17, c.categoria);
            EXPECT_EQ(!d.pnlNotaReferenciada->isHidden(), c.referenciada) << c.categoria;
            EXPECT_EQ(!d.pnlCupomFiscal->isHidden(), c.cupom) << c.categoria;
            EXPECT_EQ(d.height(), c.altura) << c.categoria;
            EXPECT_EQ(d.MainTable->fieldByName("FINALIDADE_EMISSAO").asString(), c.finalidade) << c.categoria;
            if (std::string(c.categoria) == "8706") {
                EXPECT_TRUE(d.TabDocumentos->tabVisible());
            }
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test
