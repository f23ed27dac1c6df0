#pragma once
// The plant's jobs as its staff do them: a fresh demo plant, the module loaded as the host loads it (its
// registrations, its main window), the fake document manager the demo's company 1 sends its NF-e to, the
// scripted prompter answering the dialogs, the desktop's program replaced by a list of the files it was
// handed, and the errors that reach the error window kept.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QDir>
#include <QHeaderView>
#include <QTableView>
#include <functional>
#include <memory>

#include "framework/korva_documentos.h"
#include "framework/library.h"
#include "modules/registro_modulos.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "platform/ui/window_registry.h"
#include "tests/fakes/fake_manager.h"
#include "tests/platform/fiscal/pdf_text.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace jornada_test {

namespace hands = korva::test;

class Jornada : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        // The manager listens on a port of the test's own: the company's parameters name it, as an
        // installation names its manager's address.
        manager = std::make_unique<fakes::FakeManager>(
            fakes::ManagerAccount{"12345678000195", "FRIGOVALE", "edoc", "edoc-local"});
        db_->host().execute("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = :P WHERE CODIGO_EMPRESA = 1",
                            {{"P", manager->port()}});
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        escopo_ = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
        DefineAbridorArquivos([this](const QString& verbo, const QString& arquivo) {
            abertos << verbo + " " + arquivo;
            return true;
        });
    }
    void TearDown() override {
        // Every answer given was for a dialog the job showed.
        EXPECT_EQ(prompts->pendingAnswers(), 0) << prompts->texts().join("\n").toStdString();
        if (carregado_) korva::module::libExit();
        DefineAbridorArquivos({});
        ui::setExceptionHandler({});
        escopo_.reset();
        manager.reset();
        db_.reset();
    }

    // The module loaded as the host loads it: the library, the session handed over, its registrations.
    void carregaModulo(korva::module::Kind modulo) {
        korva::module::libraryLoad(modulo);
        korva::module::dbSync(db_->host().session());
        carregado_ = true;
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
        switch (modulo) {
            case korva::module::Kind::Cattlebill:
                RegistraModuloCattlebill();
                RegistraJanelasNomeadasCattlebill();
                break;
            case korva::module::Kind::Supplyrecv:
                RegistraModuloSupplyrecv();
                RegistraJanelasNomeadasSupplyrecv();
                break;
            case korva::module::Kind::Salesnotes:
                RegistraModuloSalesnotes();
                RegistraJanelasNomeadasSalesnotes();
                break;
        }
    }

    // "Faturamento de Saída" opened from the loaded module, shown, with the load `romaneio` clicked in its
    // list; null (and the test failed) when the load is not listed.
    std::unique_ptr<ui::Form> faturamentoNaCarga(const QString& romaneio) {
        std::unique_ptr<ui::Form> f(ui::createWindow("F_Faturamento"));
        if (!f) {
            ADD_FAILURE() << "no window F_Faturamento";
            return f;
        }
        f->show();
        QWidget* romaneios = qobject_cast<QWidget*>(hands::findControl(*f, "DBGrid1"));
        const int linha = linhaCom(romaneios, romaneio);
        if (linha < 0 || !hands::clickRow(romaneios, linha)) {
            ADD_FAILURE() << "load " << romaneio.toStdString() << " is not listed";
            return nullptr;
        }
        return f;
    }

    // Any window the job does not expect fails the test and is cancelled.
    static void recusaOutrasJanelas(ui::ModalDriver& m) {
        m.otherwise([](ui::Form& w) {
            ADD_FAILURE() << "unexpected window " << w.objectName().toStdString();
            return int(ui::mrCancel);
        });
    }

    QVariant scalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        return db_->host().scalar(sql, v);
    }

    // The displayed row of a grid that shows `texto` in one of its cells (as the user finds it); -1 when none.
    static int linhaCom(QWidget* grade, const QString& texto) { return hands::rowShowing(grade, texto); }

    // The texts of the shown cells of a grid's displayed row, joined by " | ".
    static QString textoDaLinha(QWidget* grade, int linha) {
        auto* view = qobject_cast<QTableView*>(grade);
        if (!view || !view->model()) return {};
        QStringList t;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            if (!view->isColumnHidden(c)) t << view->model()->index(linha, c).data().toString().trimmed();
        return t.join(" | ");
    }

    // The shown columns of a grid that a user cannot read whole: the caption or a displayed value wider than
    // the column, or the column past the grid's visible width.
    static QStringList colunasCortadas(QWidget* grade) {
        auto* view = qobject_cast<QTableView*>(grade);
        if (!view || !view->model()) return {"no grid"};
        const QAbstractItemModel* m = view->model();
        const QFontMetrics fm = view->fontMetrics();
        QStringList cortadas;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (view->isColumnHidden(c)) continue;
            const QString titulo = m->headerData(c, Qt::Horizontal).toString();
            int largura = fm.horizontalAdvance(titulo);
            for (int r = 0; r < m->rowCount(); ++r)
                largura = std::max(largura, fm.horizontalAdvance(m->index(r, c).data().toString()));
            if (largura > view->columnWidth(c) ||
                view->columnViewportPosition(c) + view->columnWidth(c) > view->viewport()->width())
                cortadas << titulo;
        }
        return cortadas;
    }

    // One cell as the user reads it: in the grid `grade`, the row that shows `chave` in one of its cells, the
    // shown column titled `coluna`, and the text it shows.
    struct Celula {
        QString grade, chave, coluna, texto;
    };
    // Each cell shows its text in a column wide enough to read it and its title, on the page the user picks
    // to see the grid.
    static void confereCelulas(QWidget& janela, const QList<Celula>& celulas) {
        for (const Celula& c : celulas) {
            SCOPED_TRACE(QString("%1 / %2 / %3").arg(c.grade, c.chave, c.coluna).toStdString());
            auto* view = qobject_cast<QTableView*>(hands::findControl(janela, c.grade));
            if (!view || !view->model()) {
                ADD_FAILURE() << "no grid " << c.grade.toStdString();
                continue;
            }
            hands::pickTabsOf(view);
            const int linha = linhaCom(view, c.chave);
            int coluna = -1;
            for (int i = 0; i < view->model()->columnCount() && coluna < 0; ++i)
                if (!view->isColumnHidden(i) && view->model()->headerData(i, Qt::Horizontal).toString() == c.coluna)
                    coluna = i;
            if (linha < 0 || coluna < 0) {
                ADD_FAILURE() << (linha < 0 ? "no row showing the key" : "no column with that title") << ": "
                              << textoDaLinha(view, 0).toStdString();
                continue;
            }
            const QString texto = view->model()->index(linha, coluna).data().toString();
            EXPECT_EQ(texto.toStdString(), c.texto.toStdString());
            // The text and the title with the cell's margins, three pixels each side.
            const int precisa = std::max(view->fontMetrics().horizontalAdvance(texto),
                                         view->horizontalHeader()->fontMetrics().horizontalAdvance(c.coluna)) + 6;
            EXPECT_GE(view->columnWidth(coluna), precisa) << "the column cuts what it shows";
        }
    }

    // The editor `editor` opened by the list's "Altera" on its current row: its cells read as confereCelulas
    // does, then `tambem` run there, and the editor left by its "Sair".
    void confereEditor(QWidget& lista, const QString& editor, const QList<Celula>& celulas,
                       const std::function<void(ui::Form&)>& tambem = {}) {
        ui::ModalDriver m;
        m.on(editor, [&](ui::Form& d) {
            confereCelulas(d, celulas);
            if (tambem) tambem(d);
            EXPECT_TRUE(hands::press(d, "B_Sair"));
            return d.modalResult() ? d.modalResult() : int(ui::mrCancel);
        });
        recusaOutrasJanelas(m);
        EXPECT_TRUE(hands::press(lista, "B_Altera"));
        EXPECT_EQ(m.runs(), QStringList{editor});
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    }

    // Whether a PDF's text is the DANFE our renderer draws of the note with that key (the key in groups of
    // four under "CHAVE DE ACESSO"), as the fake manager serves it from the authorised XML.
    static bool danfeDaNota(const QString& texto, const QString& chave) {
        QStringList grupos;
        for (qsizetype i = 0; i < chave.size(); i += 4) grupos << chave.mid(i, 4);
        return texto.contains("DANFE") && texto.contains("CHAVE DE ACESSO") && texto.contains(grupos.join(' '));
    }

    // The text of the last PDF handed to the desktop's program.
    QString textoDoUltimoPdf() const {
        for (auto i = abertos.crbegin(); i != abertos.crend(); ++i)
            if (i->endsWith(".pdf", Qt::CaseInsensitive)) return samples::pdfText(i->section(' ', 1)).simplified();
        return {};
    }

    std::unique_ptr<korva::test::TempDatabase> db_;
    std::unique_ptr<fakes::FakeManager> manager;
    ui::ScriptedPrompter* prompts = nullptr;
    QStringList erros;
    QStringList abertos;  // "verb path" of each file handed to the desktop's program

  private:
    std::unique_ptr<ui::ScopedPrompter> escopo_;
    bool carregado_ = false;
};

}  // namespace jornada_test
