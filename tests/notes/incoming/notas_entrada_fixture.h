#pragma once
// The demo plant with the "Notas Entrada" list open for company 1 today, the scripted prompter, the errors that
// reach the error window, and helpers to run the note editor and its item windows modally.
#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "framework/korva_documentos.h"
#include "notes/incoming/notas_entrada.h"
#include "notes/incoming/notas_entrada_detalhe.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "platform/ui/query_rows.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace notas_entrada_test {

namespace hands = korva::test;

class NotasEntrada : public korva::test::UiTest {
protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, usuario());
        UiTest::SetUp();
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
        DefineAbridorArquivos([this](const QString& verbo, const QString& arquivo) {
            abertos << verbo + " " + arquivo;
            return true;
        });
    }
    void TearDown() override {
        janela.reset();
        DefineAbridorArquivos({});
        UiTest::TearDown();
        db_.reset();
    }
    virtual QString usuario() const { return "FATURISTA"; }

    TF_NotasEntrada& abre(bool executa = true) {
        janela = std::make_unique<TF_NotasEntrada>();
        janela->show();
        if (executa) korva::test::press(janela->b_executa);
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        return *janela;
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) { db_->host().execute(sql, v); }
    QVariant scalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        return db_->host().scalar(sql, v);
    }
    // The notes the grid shows, by key, in order.
    static QList<int> mostradas(TF_NotasEntrada& j) {
        QList<int> l;
        const int col = j.cxDBTNotas->columnOfField("SEQUENCIAL_NOTA_ENTRADA");
        for (int i = 0; i < j.cxDBTNotas->displayedRowCount(); ++i) l << j.cxDBTNotas->displayedValue(i, col).toInt();
        std::sort(l.begin(), l.end());
        return l;
    }
public:
    // Types a value into a field on its page as the user does. False when the field refused to be left.
    static bool digita(ui::DBEdit* campo, const QVariant& x, hands::Where where = hands::Where::current()) {
        const QString texto =
            x.typeId() == QMetaType::Double ? QString::number(x.toDouble(), 'g', 15).replace('.', ',') : x.toString();
        return hands::typeOnPage(campo, texto, hands::Leave::Tab, where);
    }
    // Puts a value in a field's column and runs the field's enter and exit, for the cases a user's typing
    // cannot reach as they are set up.
    static void digitaDireto(ui::DBEdit* campo, const QVariant& x) {
        campo->doEnter();
        campo->field()->setValue(x);
        campo->doExit();
    }
    // Enters a field and leaves it without typing.
    static void passa(QWidget* campo, hands::Where where = hands::Where::current()) {
        hands::pickTabsOf(campo, where);
        hands::pressKey(campo, "Tab", where);
    }
    // Clicks the cell in `coluna` of the shown row of note `seq`; false when no shown row holds it.
    static bool clicaNota(TF_NotasEntrada& j, int seq, const QString& coluna,
                          hands::Where where = hands::Where::current()) {
        const int col = j.cxDBTNotas->columnOfField("SEQUENCIAL_NOTA_ENTRADA");
        for (int i = 0; i < j.cxDBTNotas->displayedRowCount(); ++i)
            if (j.cxDBTNotas->displayedValue(i, col).toInt() == seq)
                return hands::clickCell(j.cxDBTNotas, i, j.cxDBTNotas->columnOfField(coluna), where);
        ADD_FAILURE_AT(where.file_name(), int(where.line())) << "note " << seq << " is not shown";
        return false;
    }
    // Ticks (or clears) the selection box of note `seq` with a click.
    static void clicaSelecao(TF_NotasEntrada& j, int seq, hands::Where where = hands::Where::current()) {
        clicaNota(j, seq, "SELECAO", where);
    }
    // Clicks the goods list's row of the item (its page shown first).
    static void clicaItem(TF_NotasEntradaDetalhe& d, int item, hands::Where where = hands::Where::current()) {
        hands::pickTabsOf(d.DBGridItens, where);
        for (int r = 0; r < ui::QueryRows::count(*d.Q_Item_Entrada); ++r)
            if (d.DBGridItens->rowText(r, "SEQUENCIAL_ITEM_ENTRADA").toInt() == item) {
                hands::clickRow(d.DBGridItens, r, where);
                ASSERT_EQ(d.Q_Item_Entrada->fieldByName("SEQUENCIAL_ITEM_ENTRADA").asInteger(), item);
                return;
            }
        ADD_FAILURE_AT(where.file_name(), int(where.line())) << "item " << item << " is not listed";
    }
protected:
    // Clicks the row of note `seq` (on its number), as a user picks the note.
    static void seleciona(TF_NotasEntrada& j, int seq, hands::Where where = hands::Where::current()) {
        ASSERT_TRUE(clicaNota(j, seq, "NOTA_ENTRADA", where));
        ASSERT_EQ(j.qryGrid->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger(), seq);
    }
    // Runs `work` inside the note editor opened on note `seq`; the editor is left with Cancel unless work closed it.
    void noEditor(TF_NotasEntrada& j, int seq, const std::function<void(TF_NotasEntradaDetalhe&)>& work,
                  ui::ModalDriver* driver = nullptr) {
        seleciona(j, seq);
        std::unique_ptr<ui::ModalDriver> proprio;
        if (!driver) {
            proprio = std::make_unique<ui::ModalDriver>();
            driver = proprio.get();
        }
        driver->on("F_NotasEntradaDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_NotasEntradaDetalhe&>(f);
            work(d);
            if (d.modalResult()) return d.modalResult();
            if (d.MainTable->state() != db::DataSetState::Browse) d.MainTable->cancel();
            return int(ui::mrCancel);
        });
        korva::test::press(j.B_Altera);
    }

    std::unique_ptr<korva::test::TempDatabase> db_;
    QStringList erros, abertos;
    std::unique_ptr<TF_NotasEntrada> janela;
};

}  // namespace notas_entrada_test
