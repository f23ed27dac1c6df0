#pragma once
// The demo plant's load 500 with its two issued orders (701: edible beef, note 611; 702: inedible tallow,
// note 612, both issued on 03/11/2025), a certificate window on it, the layout table registered as the
// outgoing-notes module does, pages kept in memory and the clock set to 16/03/2026.
#include <gtest/gtest.h>

#include <QDate>
#include <memory>

#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/prompter.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/layouts_impressao.h"
#include "printing/certificates/rotinas_certificado.h"
#include "tests/support/clock.h"
#include "tests/support/golden.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace certificado_test {

class Certificados : public ::testing::Test {
  protected:
    void SetUp() override {
        db = std::make_unique<korva::test::TempDatabase>();
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        escopo = std::make_unique<ui::ScopedPrompter>(std::move(p));
        limpaLayouts();
        registraLayouts(layoutsCertificado());
        DefineSaidaImpressaoCertificado([this](bool visualiza) {
            visualizacoes << visualiza;
            return report::OutputOptions{report::Device::None, {}, {}};
        });
        dia = std::make_unique<korva::test::OnDay>(QDate(2026, 3, 16));
        // The notes' issue date differs from today, so that a date line shows which of the two it prints.
        executa("UPDATE KORVA_MAT.NOTA_SAIDA SET DATA_EMISSAO = TO_DATE('03/11/2025', 'DD/MM/YYYY') "
                "WHERE SEQUENCIAL_NOTA_SAIDA IN (7111, 7112)");
        j = std::make_unique<TF_CertificadoInspecao>();
        j->show();
    }
    void TearDown() override {
        j.reset();
        dia.reset();
        DefineSaidaImpressaoCertificado({});
        limpaLayouts();
        escopo.reset();
        db.reset();
    }

    void executa(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
        db->host().execute(sql, p);
    }
    QVariant valor(const QString& sql) { return db->host().scalar(sql); }

  public:
    // `n` more product lines on the note of `pedido` (701: edible, 702: inedible), one product each.
    void itens(int n, int pedido = 701) {
        const int nota = pedido == 701 ? 7111 : 7112;
        for (int i = 1; i <= n; ++i) {
            const int produto = pedido * 100 + i;
            executa(QString("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                            "DESCRICAO_CERTIFICADO, ESPECIE_VOLUME, COMESTIVEL) VALUES (%1, '%1', 'P%1', 'PRODUTO %2', "
                            "'CAIXAS', %3)")
                        .arg(produto)
                        .arg(i, 2, 10, QChar('0'))
                        .arg(pedido == 701 ? 1 : 0));
            executa(QString("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                            "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (%1, %2, %1, %3, %4)")
                        .arg(produto)
                        .arg(nota)
                        .arg(i)
                        .arg(i * 10.5));
        }
    }
    // Only the lines added by itens() (the demo's own beef and tallow lines removed).
    void soItensAdicionados() { executa("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO IN (7111, 7112)"); }

  protected:
    // The window on load 500 with these orders ticked, as a user ticks them (a click on the first, Ctrl and a
    // click on each further one), and document number 77. The last order clicked is the grid's current one,
    // whose certificate observation the compact layouts add (the demo's order 701 has one): a test that
    // counts a sheet's rows clears it.
    void seleciona(const QList<int>& pedidos) {
        korva::test::type(j->edRomaneio, "500");
        korva::test::press(j->B_Pesquisa);
        bool primeira = true;
        for (int pedido : pedidos) {
            const int linha = korva::test::rowShowing(j->DBGrid2, QString::number(pedido));
            EXPECT_GE(linha, 0) << pedido;
            if (primeira) korva::test::clickRow(j->DBGrid2, linha);
            else korva::test::ctrlClickRow(j->DBGrid2, linha);
            primeira = false;
        }
        korva::test::type(j->edNumeroDocumento, "77");
    }
    // Prints the layout through the window's print button; the printer it printed on.
    report::TextPrinter& imprime(const QString& nome, const QList<int>& pedidos = {701}) {
        seleciona(pedidos);
        korva::test::choose(j->cbLayout, nomeLayoutUsuario(nome));
        korva::test::press(j->B_Imprime);
        const LayoutImpressao* l = buscaLayout(nome);
        return *(l && l->impressora == 2 ? j->RDprint2 : j->RDprint1);
    }

    // The texts printed at a row of a page, in call order.
    static QStringList linha(const report::TextPrinter& p, int pagina, int row) {
        QStringList out;
        for (const auto& c : p.calls())
            if (c.page == pagina && c.row == row) out << c.text;
        return out;
    }
    // The column of the first call on that page and row whose text starts with `inicio`; 0 when none.
    static int coluna(const report::TextPrinter& p, int pagina, int row, const QString& inicio) {
        for (const auto& c : p.calls())
            if (c.page == pagina && c.row == row && c.text.startsWith(inicio)) return c.col;
        return 0;
    }
    static bool contem(const report::TextPrinter& p, int pagina, const QString& texto) {
        for (const auto& c : p.calls())
            if (c.page == pagina && c.text.contains(texto)) return true;
        return false;
    }

  public:
    void memo(const QString& texto) { korva::test::type(j->Memo1, texto); }
    void observacao(int pedido, const QString& texto) {
        executa("UPDATE KORVA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = :O WHERE SEQUENCIAL_PEDIDO = :P",
                {{"O", texto.isEmpty() ? QVariant() : QVariant(texto)}, {"P", pedido}});
    }

  protected:
    // The rows of a page that hold a text starting with `inicio`.
    static QList<int> linhasCom(const report::TextPrinter& p, int pagina, const QString& inicio) {
        QList<int> out;
        for (const auto& c : p.calls())
            if (c.page == pagina && c.text.startsWith(inicio) && !out.contains(c.row)) out << c.row;
        return out;
    }

    // Prints the layout of that name after the note of order 701 has left its order inside the call (the
    // window's rows are already read): its own product check then finds nothing, tells so and stops before
    // any stamp or line.
    void confereSemProdutos(const QString& nome) {
        executa("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 701 WHERE SEQUENCIAL_NOTA_SAIDA = 7111");
        LayoutImpressao l = *buscaLayout(nome);
        layoutSemProdutos() = l.entradaJanela;
        l.entradaJanela = [](TF_CertificadoInspecao** janela) {
            db::Query q;
            q.setSql("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 7111");
            q.execSQL();
            layoutSemProdutos()(janela);
        };
        registraLayouts({l});
        prompts->answer(ui::mrOk, "Não há produtos para imprimir!");
        const report::TextPrinter& p = imprime(nome);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_TRUE(p.calls().empty());
        EXPECT_FALSE(p.isOpen());
        EXPECT_EQ(lote(90001), "-0");
    }
    static EntradaLayoutJanela& layoutSemProdutos() {
        static EntradaLayoutJanela l = nullptr;
        return l;
    }

    QString lote(int id) {
        return valor(QString("SELECT NVL(TIPO_DOCUMENTO, '-') || NVL(NUMERO_DOCUMENTO, 0) FROM KORVA_PCP.LOTE_ENTRADA "
                             "WHERE ID_LOTE_ENTRADA = %1")
                         .arg(id))
            .toString();
    }

    std::unique_ptr<korva::test::TempDatabase> db;
    ui::ScriptedPrompter* prompts = nullptr;
    std::unique_ptr<ui::ScopedPrompter> escopo;
    std::unique_ptr<TF_CertificadoInspecao> j;
    std::unique_ptr<korva::test::OnDay> dia;
    QList<bool> visualizacoes;
};

// The stand-alone window through the user's hands: its list emptied item by item with Exclui, an item typed
// and added (product 1001, the demo's beef), a layout chosen and printed.
inline void esvaziaItens(TF_CertificadoInspecaoAvulsa& a) {
    while (a.Q_Certificado_Avulsa->active() && !a.Q_Certificado_Avulsa->isEmpty()) {
        if (!korva::test::clickRow(a.DBGrid1, 0)) return;
        korva::test::answerNext(ui::mrYes, "Confirma a exclusão do item");
        if (!korva::test::press(a.B_Exclui)) return;
    }
}
inline void incluiItem(TF_CertificadoInspecaoAvulsa& a, const QString& peso, const QString& volume,
                       const QString& natureza = "CAIXAS") {
    korva::test::type(a.edProduto, "1001");
    korva::test::type(a.edPeso, peso);
    korva::test::type(a.edVolume, volume);
    korva::test::type(a.edNatureza, natureza);
    korva::test::press(a.B_Inclui);
}
inline const report::TextPrinter& imprimeAvulsa(TF_CertificadoInspecaoAvulsa& a, const QString& layout) {
    korva::test::choose(a.cbLayout, nomeLayoutUsuario(layout));
    korva::test::press(a.B_Imprime);
    return *a.RDprint1;
}

// The printer's plain text against its golden file of tests/printing/certificates/golden.
inline void confereTexto(const QString& nome, const report::TextPrinter& p) {
    korva::test::confereDourado("printing/certificates/golden", nome, p.plainText("\n"));
}

}  // namespace certificado_test
