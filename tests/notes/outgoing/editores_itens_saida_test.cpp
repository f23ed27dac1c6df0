// The note detail with its real child editors registered: "Modifica" on an item of each origin (and on a
// tax line) opens that origin's editor over the chosen row, and its save reaches the table.
#include "notes/outgoing/editores_itens_saida.h"
#include "notes/outgoing/notas_fiscais_devolucao_itens_detalhe.h"
#include "notes/outgoing/notas_fiscais_faturamento_itens_detalhe.h"
#include "notes/outgoing/painel_tributos_item.h"
#include "tests/notes/outgoing/notas_fiscais_fixture.h"

namespace notas_fiscais_test {

class EditoresItensSaida : public NotasFiscais {
protected:
    void SetUp() override {
        NotasFiscais::SetUp();
        RegistraEditoresItensSaida();
    }
};

TEST_F(EditoresItensSaida, ModifyOpensTheEditorOfEachOriginOverTheChosenRowAndSaves) {
    using Lista = db::Query* TF_NotasFiscaisDetalhe::*;
    const struct {
        int empresa, nota;
        const char* janela;
        Lista lista;
        const char *chave, *coluna;
        int linha;
        QVariant valor;
        const char* modifica;
        const char* gravado;
    } casos[] = {
        {1, 5801, "F_NotasFiscaisFaturamentoItensDetalhe", &TF_NotasFiscaisDetalhe::Q_Item_Saida, "ID_ITEM_SAIDA_PRODUTO",
         "VALOR_ICMS_ST", 5802, 4.5, "B_Modifica",
         "SELECT VALOR_ICMS_ST FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = 5802"},
        {1, 5804, "F_NotasFiscaisAvulsasItensDetalhe", &TF_NotasFiscaisDetalhe::Q_Item_Servico,
         "SEQUENCIAL_ITEM_NOTA_SERVICO", "DESCRICAO", 5801, "Sebo refinado", "b_modifica_item",
         "SELECT DESCRICAO FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 5801"},
        {1, 5805, "F_NotasFiscaisDevolucaoItensDetalhe", &TF_NotasFiscaisDetalhe::Q_Item_Devolucao, "ID_ITEM_NOTA_DEVOLUCAO",
         "NCM", 5805, "2710.19.21", "b_modifica_item_devolucao",
         "SELECT CODIGO_NCM FROM KORVA_MAT.ITEM_NOTA_DEVOLUCAO WHERE ID_ITEM_NOTA_DEVOLUCAO = 5805"},
        {11, 5806, "F_NotasFiscaisGadoItensDetalhe", &TF_NotasFiscaisDetalhe::Q_Item_Gado, "ID_ITEM_NOTA_DEVOLUCAO",
         "DESCRICAO", 5806, "Bezerro devolvido", "b_modifica_item_gado",
         "SELECT DESCRICAO FROM KORVA_PEC.ITEM_NOTA_DEVOLUCAO WHERE ID_ITEM_NOTA_DEVOLUCAO = 5806"},
        {1, 5801, "F_NotasFiscaisTributacaoDetalhe", &TF_NotasFiscaisDetalhe::Q_Tributacao_Saida,
         "CODIGO_NATUREZA_OPERACAO", "OBSERVACOES", 5656, "Conferida", "B_Modifica_Tributacao",
         "SELECT OBSERVACOES FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5801\n"
         " AND CODIGO_NATUREZA_OPERACAO = 5656"},
    };
    // Hand-made tax lines, so their "Modifica" is enabled; before the tax reform, so that no item's IBS/CBS
    // is computed (a return's supplier keeps no city code).
    exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_REFORMA_TRIBUTARIA = '01/01/2999', INICIO_VIGOR_REF_TRIBUTARIA = '01/01/2999'");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.janela);
        TF_NotasFiscais& j = abre(true, c.empresa);
        ui::ModalDriver driver;
        QStringList falhas;
        db::Query* aberta = nullptr;
        QVariant linha;
        editaItem(driver, c.janela,
                  [&](db::Query& q) {
                      aberta = &q;
                      linha = q.fieldByName(c.chave).value();
                      q.edit();
                      q.fieldByName(c.coluna).setValue(c.valor);
                  },
                  &falhas);
        noDetalhe(j, c.nota, [&](TF_NotasFiscaisDetalhe& d) {
            ASSERT_TRUE((d.*c.lista)->locate(c.chave, c.linha));
            hands::pressOnPage(qobject_cast<QWidget*>(korva::test::findControl(d, c.modifica)));
            EXPECT_EQ(aberta, d.*c.lista);
        }, &driver);
        EXPECT_EQ(linha.toInt(), c.linha);
        EXPECT_TRUE(falhas.isEmpty()) << falhas.join("|").toStdString();
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        erros.clear();
        EXPECT_EQ(scalar(c.gravado).toString(), c.valor.toString());
    }
}

// An item in production lots shows its lots' weight in a column of its own; saved through its editor it keeps
// the quantity it had, never that weight.
TEST_F(EditoresItensSaida, AnItemInLotsKeepsItsQuantityWhenSaved) {
    exec("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'Abate de bovinos' WHERE CODIGO_EMPRESA = 1");
    // A plant that does not bill by counted items: its editor does not hold the lots against the quantity.
    exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = NULL");
    TF_NotasFiscais& j = abre(true, 1);
    ui::ModalDriver driver;
    QString quantidadeMostrada;
    driver.on("F_NotasFiscaisFaturamentoItensDetalhe", [&](ui::Form& e) {
        quantidadeMostrada = static_cast<TF_NotasFiscaisFaturamentoItensDetalhe&>(e).DBEdit3->text();
        hands::type(e, "DBEditNCM", "0201.30.00");
        hands::press(e, "B_Grava");
        return e.modalResult() ? e.modalResult() : int(ui::mrCancel);
    });
    noDetalhe(j, 5801, [&](TF_NotasFiscaisDetalhe& d) {
        const int linha = d.Q_Item_Saida->locate("ID_ITEM_SAIDA_PRODUTO", 5801) ? d.Q_Item_Saida->recNo() - 1 : -1;
        ASSERT_GE(linha, 0);
        ui::DBGrid* grade = d.GridItensSaida;
        auto mostra = [grade, linha](const char* campo) {
            return grade->queryModel()->index(linha, grade->columnOfField(campo)).data().toString().trimmed();
        };
        EXPECT_EQ(mostra("QUANTIDADE"), "10,000");
        EXPECT_EQ(mostra("PESO_LOTES"), "250,750");
        hands::pickTabsOf(grade);
        hands::clickRow(grade, linha);
        hands::pressOnPage(d.B_Modifica);
    }, &driver);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(quantidadeMostrada, "10,000");
    EXPECT_EQ(scalar("SELECT CODIGO_NCM FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = 5801").toString(),
              "0201.30.00");
    EXPECT_DOUBLE_EQ(scalar("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = 5801").toDouble(), 10);
}

// The return editor opened from the note: a situation without tax substitution closes the ST base's price-list
// choice with the ST values, and a CFOP cleared re-evaluates the DIFAL tab.
TEST_F(EditoresItensSaida, TheReturnEditorFollowsItsSituationAndItsCfop) {
    exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO,"
         " SUBSTITUICAO_TRIBUTARIA) VALUES ('010', 'Tributada com ST', 1, 1)");
    exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = 1, SUBSTITUICAO_TRIBUTARIA = 0"
         " WHERE CODIGO_SITUACAO_TRIBUTARIA = '000'");
    exec("UPDATE KORVA_MAT.ITEM_NOTA_DEVOLUCAO SET SITUACAO_TRIBUTARIA_ICMS = '010' WHERE ID_ITEM_NOTA_DEVOLUCAO = 5805");
    exec("UPDATE KORVA_MAT.NOTA_DEVOLUCAO SET CODIGO_NATUREZA_DEVOLUCAO = 6201 WHERE ID_NOTA_DEVOLUCAO = 5805");
    // Before the tax reform: no IBS/CBS rules are read.
    exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_REFORMA_TRIBUTARIA = '01/01/2999', INICIO_VIGOR_REF_TRIBUTARIA = '01/01/2999'");
    TF_NotasFiscais& j = abre(true, 1);
    ui::ModalDriver driver;
    bool aberto = false;
    driver.on("F_NotasFiscaisDevolucaoItensDetalhe", [&](ui::Form& f) {
        aberto = true;
        auto& e = static_cast<TF_NotasFiscaisDevolucaoItensDetalhe&>(f);
        EXPECT_TRUE(e.Painel->rgModalidadeIcmsST->isEnabled()) << "a situation with ST";
        hands::typeOnPage(e.Painel->DBEdit47, "000");
        EXPECT_FALSE(e.Painel->rgModalidadeIcmsST->isEnabled()) << "000 has no ST";
        EXPECT_FALSE(e.Painel->DBEdit22->isEnabled());
        EXPECT_TRUE(e.Painel->TabDIFAL->tabVisible()) << "an interstate CFOP";
        hands::typeOnPage(e.DBEditCfop, "");
        EXPECT_FALSE(e.Painel->TabDIFAL->tabVisible()) << "no CFOP, no DIFAL";
        prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
        return int(ui::mrCancel);
    });
    noDetalhe(j, 5805, [&](TF_NotasFiscaisDetalhe& d) { hands::pressOnPage(d.b_modifica_item_devolucao); }, &driver);
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A stand-alone item reaches its editor with its note's issue date, which its reform check at show time and
// its IBS/CBS read.
TEST_F(EditoresItensSaida, AStandAloneItemReachesItsEditorWithItsNotesIssueDate) {
    TF_NotasFiscais& j = abre(true, 1);
    ui::ModalDriver driver;
    QStringList falhas;
    QVariant emissao;
    editaItem(driver, "F_NotasFiscaisAvulsasItensDetalhe",
              [&](db::Query& q) {
                  if (db::Field* f = q.findField("DATA_EMISSAO")) emissao = f->value();
              },
              &falhas);
    QDateTime daNota;
    noDetalhe(j, 5804, [&](TF_NotasFiscaisDetalhe& d) {
        daNota = d.MainTable->fieldByName("DATA_EMISSAO").asDateTime();
        ASSERT_TRUE(d.Q_Item_Servico->locate("SEQUENCIAL_ITEM_NOTA_SERVICO", 5801));
        hands::pressOnPage(d.b_modifica_item);
    }, &driver);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    ASSERT_TRUE(daNota.isValid());
    EXPECT_EQ(emissao.toDateTime(), daNota);
}

}  // namespace notas_fiscais_test
