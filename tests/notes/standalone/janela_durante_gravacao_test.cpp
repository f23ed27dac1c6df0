// The note window opened while another workstation holds a long save open: what the window only reads at
// its opening waits for no one, its list opens, and its "Novo" works once that save has ended.
#include <QCoreApplication>

#include "platform/db/connection.h"
#include "tests/notes/standalone/nota_avulsa_fixture.h"

namespace avulsa_test {

TEST_F(NotaAvulsa, OpenedDuringAnotherWorkstationsSaveItsListOpensAndNewWorksAfterwards) {
    // The other workstation: its own session on the file, inside a save that holds the write lock.
    db::ConnectionPtr outra = db::Connection::open(db_->path());
    outra->begin();
    outra->execute("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = SITUACAO WHERE 1 = 0");
    janela = std::make_unique<TF_Nota_Avulsa>();
    janela->show();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_TRUE(janela->Q_Nota_Saida->active());
    EXPECT_FALSE(janela->CkbAbertas->text().isEmpty());
    outra->rollback();
    erros.clear();
    bool aberto = false;
    ui::ModalDriver driver;
    driver.on("F_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
        aberto = d.MainTable->state() == db::DataSetState::Insert;
        d.MainTable->cancel();
        return int(ui::mrCancel);
    });
    korva::test::press(janela->B_Novo);
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
}

}  // namespace avulsa_test

namespace avulsa_test {

// An opening that fails (here the notes' table is out of reach) is said once and the window is put away;
// opened again once the table is back, it works.
TEST_F(NotaAvulsa, AWindowWhoseOpeningFailedSaysSoOnceAndOpensAgain) {
    db_->host().executeNative("ALTER TABLE \"KORVA_MAT.NOTA_SAIDA\" RENAME TO \"KORVA_MAT.NOTA_SAIDA_FORA\"");
    janela = std::make_unique<TF_Nota_Avulsa>();
    janela->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(erros.size(), 1) << erros.join("|").toStdString();
    EXPECT_FALSE(janela->isVisible());
    db_->host().executeNative("ALTER TABLE \"KORVA_MAT.NOTA_SAIDA_FORA\" RENAME TO \"KORVA_MAT.NOTA_SAIDA\"");
    erros.clear();
    janela->show();
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(janela->Q_Nota_Saida->active());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace avulsa_test
