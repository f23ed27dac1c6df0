// The split of a slip's bar code or typeable line by the favoured bank's field map, and the field grid.
#include "platform/slip/febraban.h"
#include "tests/finance/modalities/modalidade_fixture.h"

namespace modalidade_test {

namespace {

// A bank's slip page: its payment types with the text of the slip of another bank, the slip's bank, the
// layout choice and the entry.
struct Pagina {
    int banco;
    const char *tipos, *tipoBoleto, *bancoBoleto, *entrada, *layout;
};

const Pagina kPaginas[] = {
    {1, "dbFormaLancamento", "Pagamento de Títulos de outros Bancos", "dbtCodBancoFornBB", "edtCodBarBB",
     "rgTipoLayoutBB"},
    {33, "dbFormaLancamentoSantander", "Liquidação de Títulos outros Bancos", "dbtCodBancoFornSantander",
     "edtCodBarSantander", "rgTipoLayoutSantander"},
    {237, "DBCBFormaLancamentoBradesco", "Pagamento de Títulos de Outros Bancos", "dbtCodBancoFornBradesco",
     "edtCodBarBradesco", "rgTipoLayoutBradesco"},
    {341, "dbFormaLancamentoItau", "PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "dbtCodBancoFornItau",
     "edtCodBarItau", "rgTipoLayoutItau"},
    {748, "LkCSicrediModalidade", "Pagamento de Títulos de Outros Bancos", "DBEdt_CodBancoFornSicredi",
     "Edt_CodBarraSicredi", "RdGTipoLayoutSicredi"},
    {756, "DBLkC_ModalidadeSicoob", "Pagamento de Títulos de Outros Bancos", "DBEdtCodBancoFornSicoob",
     "EdtCodBarraSicoob", "RdGTipoLayoutSicoob"}};

}  // namespace

TEST_F(ModalidadeTest, CodigoELinhaDoMesmoBoletoPreenchemAsMesmasColunas) {
    naJanela(8102, [&] {
        const QString livre = "1090000012345678901234567";
        const QStringList colunas = {"CODIGO_BANCO",     "MOEDA",           "DIGITO_CODIGO_BARRA",
                                     "FATOR_VENCIMENTO", "VALOR_DOCUMENTO", "CAMPO_LIVRE"};
        for (const Pagina& p : kPaginas) {
            SCOPED_TRACE(p.banco);
            const QString banco = QString::number(p.banco).rightJustified(3, '0');
            const QString codigo = slip::montaCodigoBarras(banco, 1234, 123456, livre);
            const QString linha = slip::linhaDigitavel(codigo);
            EXPECT_EQ(slip::CodigoBarrasDaLinhaDigitavel(linha), codigo);
            row().cancel();
            novaLinha(p.banco);
            using namespace korva::test;
            ASSERT_TRUE(choose(ctl<QWidget>(p.tipos), QString::fromUtf8(p.tipoBoleto)));
            ASSERT_TRUE(type(ctl<ui::DBEdit>(p.bancoBoleto), QString::number(p.banco)));
            EXPECT_EQ(row().fieldByName("ID_TIPO_CODBAR").asInteger(), p.banco);
            QHash<QString, QString> porCodigo;
            for (int tipo = 0; tipo < 2; ++tipo) {
                // The layout chosen, the code or line typed (or read) and Enter pressed in the entry.
                auto* layout = ctl<ui::RadioGroup>(p.layout);
                ASSERT_TRUE(choose(layout, layout->items().at(tipo)));
                ASSERT_TRUE(type(ctl<ui::Edit>(p.entrada), tipo == 0 ? codigo : linha, Leave::Stay));
                ASSERT_TRUE(pressKey(ctl<ui::Edit>(p.entrada), "Enter"));
                ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
                EXPECT_DOUBLE_EQ(row().fieldByName("VALOR_DOCUMENTO").asFloat(), 1234.56);
                EXPECT_EQ(row().fieldByName("CAMPO_LIVRE").asString(),
                          livre);  // three pieces of the line, joined in order
                for (const QString& c : colunas) {
                    if (tipo == 0)
                        porCodigo[c] = row().fieldByName(c).asString();
                    else
                        EXPECT_EQ(row().fieldByName(c).asString(), porCodigo[c]) << c.toStdString();
                }
                ASSERT_TRUE(w().Q_Grid->active());
                EXPECT_EQ(w().Q_Grid->recordCount(), 6);
            }
        }
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    });
}

TEST_F(ModalidadeTest, EntradaCurtaDizAteOndeOMapaVaiENadaMuda) {
    naJanela(8102, [&] {
        using namespace korva::test;
        novaLinha(341);
        ASSERT_TRUE(escolhe("dbFormaLancamentoItau", 17));  // slips of other banks, "31"
        ASSERT_TRUE(type(ctl<ui::DBEdit>("dbtCodBancoFornItau"), "341"));
        row().fieldByName("CAMPO_LIVRE").setValue("ANTES");  // a row already holding a slip's fields
        const QString codigo = slip::montaCodigoBarras("341", 1234, 500, "1090000012345678901234567");
        auto* entrada = ctl<ui::Edit>("edtCodBarItau");
        ASSERT_TRUE(type(entrada, codigo.left(43), Leave::Stay));
        prompter->answer(
            ui::mrOk,
            QString::fromUtf8(
                "Existem campos parametrizados que vão até a posição 44 e o código de barras informado "
                "possui apenas 43 posições."));
        pressKey(entrada, "Enter");
        EXPECT_EQ(prompter->pendingAnswers(), 0);
        EXPECT_EQ(entrada->text(), codigo.left(43));  // kept for correction
        EXPECT_EQ(row().fieldByName("CAMPO_LIVRE").asString(), "ANTES");
        EXPECT_TRUE(w().Q_Grid->active());  // the grid is rebuilt after the refusal too
    });
}

TEST_F(ModalidadeTest, ValorComAspasNaGradeIdaEVolta) {
    naJanela(8102, [&] {
        novaLinha(341);
        row().fieldByName("CODIGO_BANCO_FORNECEDOR").setValue(341);
        row().fieldByName("ID_TIPO_CODBAR").setValue(341);
        row().fieldByName("CAMPO_LIVRE").setValue("O'Brien'); DELETE FROM KORVA_FIN.BANCO; --");
        w().AtualizaGridCampos();
        ASSERT_TRUE(w().Q_Grid->active());
        ASSERT_TRUE(w().Q_Grid->locate("NOME_CAMPO", "CAMPO_LIVRE"));
        EXPECT_EQ(w().Q_Grid->fieldByName("VALOR_CAMPO").asString(),
                  "O'Brien'); DELETE FROM KORVA_FIN.BANCO; --");
        w().Q_Grid->edit();
        w().Q_Grid->fieldByName("VALOR_CAMPO").setValue("D'Ávila");
        w().SetaValorCampoBoleto(false);
        EXPECT_EQ(row().fieldByName("CAMPO_LIVRE").asString(), QString::fromUtf8("D'Ávila"));
        EXPECT_GT(c().scalar("SELECT COUNT(*) FROM KORVA_FIN.BANCO").toInt(), 0);
        // A map with no rows of the chosen kind, or no type, leaves the grid closed.
        row().fieldByName("ID_TIPO_CODBAR").clear();
        w().Q_Grid->close();
        w().AtualizaGridCampos();
        EXPECT_FALSE(w().Q_Grid->active());
    });
}

// Choosing the layout on a slip page names the entry after the chosen item and rebuilds the field grid for
// it; on the first Bradesco page with a slip bank set, through the bank's exit.
TEST_F(ModalidadeTest, EscolhaDoLeiauteNomeiaAEntradaERefazAGrade) {
    naJanela(8102, [&] {
        const struct {
            int banco;
            const char* leiaute;  // of bank 237
            const char *layout, *legenda;
            const char* tipos;  // the page's payment types, on the slip of another bank ("31") at `item`
            int item;
            const char* bancoBoleto;  // the slip's bank
        } casos[] = {
            {1, nullptr, "rgTipoLayoutBB", "lblCodBarBB", "dbFormaLancamento", 7, "dbtCodBancoFornBB"},
            {341, nullptr, "rgTipoLayoutItau", "lblCodBarItau", "dbFormaLancamentoItau", 17,
             "dbtCodBancoFornItau"},
            {237, "CNAB 240", "rgTipoLayoutBradesco", "Label230", "DBCBFormaLancamentoBradesco", 16,
             "dbtCodBancoFornBradesco"},
            {237, "CNAB 400", "rg_Linha_Barra", "lb_Linha_Barra", "DBComboBox1", 6, "edBanco"},
        };
        for (const auto& k : casos) {
            SCOPED_TRACE(k.layout);
            if (k.leiaute)
                c().execute("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = :L WHERE CODIGO_BANCO = 237",
                            {{"L", k.leiaute}});
            if (row().state() != db::DataSetState::Browse) row().cancel();
            novaLinha(k.banco);
            ASSERT_TRUE(escolhe(k.tipos, k.item));
            EXPECT_EQ(row().fieldByName("MODALIDADE_PAGAMENTO").asString(), "31");
            ASSERT_TRUE(korva::test::type(ctl<ui::DBEdit>(k.bancoBoleto), QString::number(k.banco)));
            EXPECT_EQ(row().fieldByName("ID_TIPO_CODBAR").asInteger(), k.banco);  // the bank's default type
            auto* layout = ctl<ui::RadioGroup>(k.layout);
            for (int tipo : {1, 0}) {
                w().Q_Grid->close();
                korva::test::choose(layout, layout->items().at(tipo));
                EXPECT_EQ(ctl<ui::Label>(k.legenda)->text(),
                          QString::fromUtf8(tipo == 1 ? "Linha Digitável" : "Código de Barra"));
                EXPECT_TRUE(w().Q_Grid->active()) << tipo;
            }
        }
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    });
}

}  // namespace modalidade_test
