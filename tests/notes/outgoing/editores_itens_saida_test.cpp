// The note detail with its real child editors registered: "Modifica" on an item of each origin (and on a
// tax line) opens that origin's editor over the chosen row, and its save reaches the table.
#include "notes/outgoing/editores_itens_saida.h"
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
        void (TF_NotasFiscaisDetalhe::*modifica)();
        const char* gravado;
    } casos[] = {
        {1, 5801, "F_NotasFiscaisFaturamentoItensDetalhe", &TF_NotasFiscaisDetalhe::Q_Item_Saida, "ID_ITEM_SAIDA_PRODUTO",
         "VALOR_ICMS_ST", 5802, 4.5, &TF_NotasFiscaisDetalhe::B_ModificaClick,
         "SELECT VALOR_ICMS_ST FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = 5802"},
        {1, 5804, "F_NotasFiscaisAvulsasItensDetalhe", &TF_NotasFiscaisDetalhe::Q_Item_Servico,
         "SEQUENCIAL_ITEM_NOTA_SERVICO", "DESCRICAO", 5801, "Sebo refinado", &TF_NotasFiscaisDetalhe::b_modifica_itemClick,
         "SELECT DESCRICAO FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 5801"},
        {1, 5805, "F_NotasFiscaisDevolucaoItensDetalhe", &TF_NotasFiscaisDetalhe::Q_Item_Devolucao, "ID_ITEM_NOTA_DEVOLUCAO",
         "NCM", 5805, "2710.19.21", &TF_NotasFiscaisDetalhe::b_modifica_item_devolucaoClick,
         "SELECT CODIGO_NCM FROM KORVA_MAT.ITEM_NOTA_DEVOLUCAO WHERE ID_ITEM_NOTA_DEVOLUCAO = 5805"},
        {11, 5806, "F_NotasFiscaisGadoItensDetalhe", &TF_NotasFiscaisDetalhe::Q_Item_Gado, "ID_ITEM_NOTA_DEVOLUCAO",
         "DESCRICAO", 5806, "Bezerro devolvido", &TF_NotasFiscaisDetalhe::b_modifica_item_gadoClick,
         "SELECT DESCRICAO FROM KORVA_PEC.ITEM_NOTA_DEVOLUCAO WHERE ID_ITEM_NOTA_DEVOLUCAO = 5806"},
        {1, 5801, "F_NotasFiscaisTributacaoDetalhe", &TF_NotasFiscaisDetalhe::Q_Tributacao_Saida,
         "CODIGO_NATUREZA_OPERACAO", "OBSERVACOES", 5656, "Conferida", &TF_NotasFiscaisDetalhe::B_Modifica_TributacaoClick,
         "SELECT OBSERVACOES FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5801\n"
         " AND CODIGO_NATUREZA_OPERACAO = 5656"},
    };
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
            (d.*c.modifica)();
            EXPECT_EQ(aberta, d.*c.lista);
        }, &driver);
        EXPECT_EQ(linha.toInt(), c.linha);
        EXPECT_TRUE(falhas.isEmpty()) << falhas.join("|").toStdString();
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        erros.clear();
        EXPECT_EQ(scalar(c.gravado).toString(), c.valor.toString());
    }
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
