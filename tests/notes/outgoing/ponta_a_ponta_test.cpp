// A new user's path through the module, from its window export: the list, a billed note's detail, an item
// edited, the tax lines generated again, the note saved, and two notes exported.
#include <QDir>

#include "framework/library.h"
#include "tests/notes/outgoing/notas_fiscais_fixture.h"

namespace notas_fiscais_test {

TEST_F(NotasFiscais, FromTheListToAnEditedItemASavedNoteAndTwoExportedNotes) {
    QTemporaryDir destino;
    ui::ModalDriver driver;
    QStringList linhas;
    editaItem(driver, "F_EditorFaturamento", [](db::Query& q) {
        q.fieldByName("ALIQUOTA_ICMS_NFE").setValue(18);
        q.fieldByName("BASE_CALCULO_ICMS").setValue(626.88);
        q.fieldByName("VALOR_ICMS_NFE").setValue(112.84);
    });
    driver.on("F_NotasFiscaisDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_NotasFiscaisDetalhe&>(f);
        EXPECT_TRUE(d.TabItensSaida->tabVisible());
        hands::pressOnPage(d.B_Modifica);
        for (d.Q_Tributacao_Saida->first(); !d.Q_Tributacao_Saida->eof(); d.Q_Tributacao_Saida->next())
            linhas << QString("%1 %2 %3")
                          .arg(d.Q_Tributacao_Saida->fieldByName("CODIGO_NATUREZA_OPERACAO").asInteger())
                          .arg(d.Q_Tributacao_Saida->fieldByName("ALIQUOTA").asFloat())
                          .arg(d.Q_Tributacao_Saida->fieldByName("IMPOSTO_DEBITADO").asFloat());
        d.nota().fieldByName("MARCA").setValue("VALE");
        hands::press(d.B_Grava);
        return d.modalResult() ? d.modalResult() : int(ui::mrOk);
    });
    driver.on("F_NotasFiscais", [&](ui::Form& f) {
        auto& j = static_cast<TF_NotasFiscais&>(f);
        j.CkbEmitidas->setChecked(true);
        hands::press(j.B_Localiza);
        EXPECT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_SAIDA", 5801));
        hands::press(j.B_Altera);
        for (int n : {5801, 5802}) {
            EXPECT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_SAIDA", n));
            j.MainTable->edit();
            j.MainTable->fieldByName("SELECAO_EDOC").setValue(1);
            j.MainTable->post();
        }
        prompts->answerFolder(destino.path()).answer(ui::mrOk, "XML(s) exportado(s) com sucesso!");
        hands::press(j.btnXML);
        return int(ui::mrOk);
    });
    korva::module::exibeJanelaPrincipal(F_NotasFiscais, true);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(driver.runs(), (QStringList{"F_NotasFiscais", "F_NotasFiscaisDetalhe", "F_EditorFaturamento"}));
    EXPECT_EQ(linhas, (QStringList{"5656 0 0", "5102 18 112.84"}));
    EXPECT_EQ(scalar("SELECT MARCA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5801").toString(), "VALE");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 5801"
                     " AND ALIQUOTA_ICMS_NFE = 18 AND VALOR_ICMS_NFE = 112.84")
                  .toInt(),
              1)
        << "the edited item is saved";
    EXPECT_EQ(QDir(destino.path()).entryList(QDir::Files), QStringList{"ArquivosCompactados - XML.zip"});
    QStringList chaves;
    for (int id : {5801, 5802})
        chaves << scalar("SELECT CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :I", {{"I", id}}).toString() +
                      ".xml";
    chaves.sort();
    EXPECT_EQ(entradasZip(QDir(destino.path()).filePath("ArquivosCompactados - XML.zip")).keys(), chaves);
    EXPECT_EQ(F_NotasFiscais, nullptr);
}

}  // namespace notas_fiscais_test
