// The note editor's layout by category and origin, the entry-date lock of the payables, and the reuse of the
// one editor for notes opened one after another.
#include "tests/notes/incoming/notas_entrada_fixture.h"

namespace notas_entrada_test {

TEST_F(NotasEntrada, TabsAndPartyFollowTheCategoryAndTheOrigin) {
    TF_NotasEntrada& j = abre();
    struct Caso {
        int nota;
        const char* aba;  // the one items tab shown
        const char* parte;
        bool dataEntrada;  // the entry date as the lock leaves it (an authorised document is left alone)
    } casos[] = {{67301, "TabSheet2", "Fornecedor", true},
                 {67307, "TabSheet7", "Fornecedor", true},
                 {67308, "TabSheet8", "Fornecedor", true},
                 {67309, "TabSheet4", "Cliente", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nota);
        noEditor(j, c.nota, [&](TF_NotasEntradaDetalhe& d) {
            QStringList abas;
            for (ui::TabSheet* t : {d.TabSheet2, d.TabSheet10, d.TabSheet7, d.TabSheet8, d.TabSheet4})
                if (t->tabVisible()) abas << t->objectName();
            EXPECT_EQ(abas, QStringList{c.aba});
            EXPECT_EQ(d.lbParte->caption(), c.parte);
            EXPECT_EQ(d.DBEditEntrada->isEnabled(), c.dataEntrada);
            EXPECT_FALSE(d.TabSheet5->tabVisible());
            EXPECT_EQ(d.dif_mercadoria, 0);
        });
    }
    // A title pointing at the note directly (no instalment link) locks the entry date.
    noEditor(j, 67304, [&](TF_NotasEntradaDetalhe& d) { EXPECT_TRUE(d.DBEditEntrada->isEnabled()); });
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA, VALOR, ORIGEM)\n"
         " VALUES (67399, 1, 67304, 150, 'M')");
    noEditor(j, 67304, [&](TF_NotasEntradaDetalhe& d) { EXPECT_FALSE(d.DBEditEntrada->isEnabled()); });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotasEntrada, ATypedCompanyOrCategoryMustBeOneTheUserMayUse) {
    TF_NotasEntrada& j = abre();
    struct Caso {
        const char* campo;
        QVariant valor;
        const char* mensagem;
    } casos[] = {{"SEQUENCIAL_CATEGORIA_ENTRADA", 5522, "Categoria inativa ou não permitida para o usuário!"},
                 {"SEQUENCIAL_CATEGORIA_ENTRADA", 505, "Categoria inativa ou não permitida para o usuário!"},
                 {"CODIGO_EMPRESA", 2, "Empresa não permitida para o usuário!"}};
    exec("UPDATE KORVA.PERMISSAO_EMPRESA SET PERMISSAO = 0 WHERE USUARIO = 'FATURISTA' AND CODIGO_EMPRESA = 2");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString());
        noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
            d.MainTable->fieldByName(c.campo).setValue(c.valor);
            // Leaving the edit refuses it; so does the save when the code was changed another way.
            prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
            ui::guard(nullptr, [&] { QString(c.campo) == "CODIGO_EMPRESA" ? d.DBEdit5->onExit(d.DBEdit5) : d.CategoriaExit(); });
            prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
            ui::guard(nullptr, [&] { d.B_GravaClick(); });
            EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
        });
    }
    EXPECT_EQ(scalar("SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67301").toInt(), 5520);
}

TEST_F(NotasEntrada, ACompanyOfCountry5860ShowsTheIvaLayout) {
    exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860");
    TF_NotasEntrada& j = abre();
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        EXPECT_EQ(d.GroupTributacao->title(), "IVA");
        EXPECT_TRUE(d.PanelTimbrado->isVisibleTo(&d));
        EXPECT_FALSE(d.b_update_tributacao->isEnabled());
    });
}

}  // namespace notas_entrada_test
