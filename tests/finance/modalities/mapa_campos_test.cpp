// The split of a slip's bar code or typeable line by the favoured bank's field map, and the field grid.
#include "platform/slip/febraban.h"
#include "tests/finance/modalities/modalidade_fixture.h"

namespace modalidade_test {

namespace {

struct Pagina {
    int banco;
    const char* entrada;
    const char* layout;
};

const Pagina kPaginas[] = {{1, "edtCodBarBB", "rgTipoLayoutBB"},
                           {33, "edtCodBarSantander", "rgTipoLayoutSantander"},
                           {237, "edtCodBarBradesco", "rgTipoLayoutBradesco"},
                           {341, "edtCodBarItau", "rgTipoLayoutItau"},
                           {748, "Edt_CodBarraSicredi", "RdGTipoLayoutSicredi"},
                           {756, "EdtCodBarraSicoob", "RdGTipoLayoutSicoob"}};

}  // namespace

TEST_F(ModalidadeTest, CodigoELinhaDoMesmoBoletoPreenchemAsMesmasColunas) {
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
        row().fieldByName("CODIGO_BANCO_FORNECEDOR").setValue(p.banco);
        row().fieldByName("ID_TIPO_CODBAR").setValue(p.banco);
        QHash<QString, QString> porCodigo;
        for (int tipo = 0; tipo < 2; ++tipo) {
            ctl<ui::RadioGroup>(p.layout)->setItemIndex(tipo);
            ctl<ui::Edit>(p.entrada)->setText(tipo == 0 ? codigo : linha);
            ASSERT_TRUE(roda([&] { w().SetarCodBarraBoleto(); }));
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
}

TEST_F(ModalidadeTest, EntradaCurtaDizAteOndeOMapaVaiENadaMuda) {
    novaLinha(341);
    row().fieldByName("CODIGO_BANCO_FORNECEDOR").setValue(341);
    row().fieldByName("ID_TIPO_CODBAR").setValue(341);
    row().fieldByName("CAMPO_LIVRE").setValue("ANTES");
    const QString codigo = slip::montaCodigoBarras("341", 1234, 500, "1090000012345678901234567");
    ctl<ui::Edit>("edtCodBarItau")->setText(codigo.left(43));
    prompter->answer(
        ui::mrOk, QString::fromUtf8(
                      "Existem campos parametrizados que vão até a posição 44 e o código de barras informado "
                      "possui apenas 43 posições."));
    EXPECT_FALSE(roda([&] { w().SetarCodBarraBoleto(); }));
    EXPECT_EQ(row().fieldByName("CAMPO_LIVRE").asString(), "ANTES");
    EXPECT_TRUE(w().Q_Grid->active());  // the grid is rebuilt after the refusal too
}

TEST_F(ModalidadeTest, ValorComAspasNaGradeIdaEVolta) {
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
}

}  // namespace modalidade_test
