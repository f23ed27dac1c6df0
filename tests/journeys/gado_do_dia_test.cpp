// The day's cattle, as the billing clerk settles it on the demo plant: the billing main window lists the
// day's slaughter → order 82 → its settlement document → "Novo Acerto" (the detail proposes the rancher,
// the property and the lot) → the incoming cattle note printed from "Nota Fiscal de Entrada" (its NF-e
// record) → back in the settlement, "e&Doc" closes it and opens the e-document console on the order → the
// NF-e sent and authorised → its DANFE previewed as a PDF.
#include "cattle/settlement/faturamento_entrada.h"
#include "platform/ui/form.h"
#include "platform/ui/window_registry.h"
#include "framework/preview.h"
#include "tests/journeys/jornada_fixture.h"

namespace jornada_test {

TEST_F(Jornada, TheDaysCattleIsSettledItsNoteAuthorisedAndItsDanfePrinted) {
    carregaModulo(korva::module::Kind::Cattlebill);
    korva::module::exibeJanelaPrincipal(F_FaturamentoEntrada, false);
    ASSERT_TRUE(F_FaturamentoEntrada);
    std::unique_ptr<TF_FaturamentoEntrada> principal(F_FaturamentoEntrada);
    TF_FaturamentoEntrada& j = *principal;

    // The first screen lists the day's slaughter: order 82 is there, not yet settled.
    QWidget* ordens = hands::findControl(j, "DBGrid1") ? qobject_cast<QWidget*>(hands::findControl(j, "DBGrid1")) : nullptr;
    ASSERT_TRUE(ordens);
    int linha = linhaCom(ordens, "82");
    ASSERT_GE(linha, 0) << "order 82 is not on the first screen";
    ASSERT_TRUE(hands::clickRow(ordens, linha));

    // Its settlement: a new one, as the detail window proposes it.
    ui::ModalDriver m;
    m.on("F_FaturamentoDetalhe", [&](ui::Form& d) {
        EXPECT_TRUE(hands::press(d, "SpeedButton4"));  // Novo Acerto
        EXPECT_TRUE(hands::press(d, "B_Sair"));
        return d.modalResult() ? d.modalResult() : int(ui::mrOk);
    });
    m.on("F_ItemFaturamentoDetalhe", [&](ui::Form& w) {
        EXPECT_TRUE(hands::press(w, "B_Sair"));
        return w.modalResult() ? w.modalResult() : int(ui::mrOk);
    });
    ASSERT_TRUE(hands::press(j, "B_Altera"));
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString() << " / " << m.runs().join(",").toStdString();
    const int nota = scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 82").toInt();
    ASSERT_GT(nota, 0) << m.runs().join(",").toStdString();
    const QString numero = scalar("SELECT NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                                  {{"N", nota}}).toString();

    // "Nota Fiscal de Entrada", the automatic notes: the settlement's note printed makes its NF-e record; the
    // plant's print routine itself is not part of the module.
    {
        std::unique_ptr<ui::Form> notas(ui::createWindow("F_NotaEntrada"));
        ASSERT_TRUE(notas);
        notas->show();
        ASSERT_TRUE(hands::press(*notas, "RadioButton2"));
        QWidget* grade = qobject_cast<QWidget*>(hands::findControl(*notas, "DBGrid1"));
        const int l = linhaCom(grade, numero);
        ASSERT_GE(l, 0) << "note " << numero.toStdString() << " is not listed";
        ASSERT_TRUE(hands::clickRow(grade, l));
        // The generation shows the list of the notes it handled, in the report preview.
        ui::ModalDriver lista;
        QStringList conferencia;
        lista.on("F_Preview", [&](ui::Form& f) {
            if (auto* v = f.findChild<ReportViewer*>(); v && v->document() && v->document()->pageCount() > 0)
                conferencia = v->document()->page(0).texts();
            return int(ui::mrCancel);
        });
        hands::answerNext(ui::mrOk, "gerado com sucesso");
        hands::answerNext(ui::mrOk, "Não foi possível executar a impressão");
        ASSERT_TRUE(hands::press(*notas, "B_Print"));
        // The note's conference page names the plant and the rancher at the property, with the note's values.
        const db::ResultSet n = db_->host().select(
            "SELECT F.RAZAO_SOCIAL, P.ENDERECO, EM.NOME_FANTASIA, N.VALOR_PRODUTOS FROM KORVA_MAT.NOTA_ENTRADA N"
            " JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
            " JOIN KORVA_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL"
            " JOIN KORVA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = N.CODIGO_EMPRESA WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N",
            {{"N", nota}});
        ASSERT_EQ(n.rows.size(), 1);
        const QString produtos = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n.rows[0][3].toDouble(), 'f', 2);
        const QString endereco = n.rows[0][1].toString();
        for (const QString& t : {n.rows[0][0].toString(), n.rows[0][2].toString(), produtos}) {
            EXPECT_FALSE(t.isEmpty());
            EXPECT_TRUE(conferencia.contains(t)) << t.toStdString() << " / " << conferencia.join(" | ").toStdString();
        }
        EXPECT_FALSE(endereco.isEmpty());
        EXPECT_TRUE(conferencia.join(" | ").contains(endereco)) << conferencia.join(" | ").toStdString();
    }
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    const int idNfe = scalar("SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                             {{"N", nota}}).toInt();
    ASSERT_GT(idNfe, 0);

    // Back in the settlement: "e&Doc" closes it and opens the console on the order, where the note is sent,
    // authorised and its DANFE previewed.
    linha = linhaCom(ordens, "82");
    ASSERT_GE(linha, 0);
    ASSERT_TRUE(hands::clickRow(ordens, linha));
    QStringList log;
    ui::ModalDriver m2;
    m2.on("F_FaturamentoDetalhe", [&](ui::Form& d) {
        EXPECT_TRUE(hands::press(d, "SpeedButton15"));  // e&Doc
        EXPECT_TRUE(hands::press(d, "B_Sair"));
        return d.modalResult() ? d.modalResult() : int(ui::mrOk);
    });
    m2.on("F_eDoc", [&](ui::Form& c) {
        EXPECT_TRUE(hands::press(c, "b_SelecionarTodos"));
        EXPECT_TRUE(hands::press(c, "btnEnvia"));
        EXPECT_TRUE(hands::press(c, "b_SelecionarTodos"));
        EXPECT_TRUE(hands::press(c, "btnPreview"));
        if (auto* r = c.findChild<QObject*>("RichEditLog")) log << r->property("plainText").toString();
        return int(ui::mrOk);
    });
    m2.otherwise([](ui::Form&) { return int(ui::mrOk); });
    ASSERT_TRUE(hands::press(j, "B_Altera"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString() << " / " << m2.runs().join(",").toStdString();
    EXPECT_TRUE(m2.runs().contains("F_eDoc")) << m2.runs().join(",").toStdString();

    // The fake manager authorised the note: the record keeps its key and protocol, and the DANFE the manager
    // made is the PDF the desktop opened.
    EXPECT_EQ(scalar("SELECT ENCERRADO FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 82").toInt(), 1);
    const db::ResultSet nfe = db_->host().select(
        "SELECT SITUACAO, CHAVE_ACESSO, NUMERO_PROTOCOLO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :I", {{"I", idNfe}});
    ASSERT_EQ(nfe.rows.size(), 1);
    EXPECT_EQ(nfe.rows[0][0].toString(), "A") << log.join("\n").toStdString();
    const QString chave = nfe.rows[0][1].toString();
    EXPECT_EQ(chave.size(), 44);
    EXPECT_FALSE(nfe.rows[0][2].toString().isEmpty());
    EXPECT_EQ(manager->batches().size(), 1u);
    EXPECT_TRUE(textoDoUltimoPdf().contains("DANFE " + chave)) << abertos.join("\n").toStdString();
}

}  // namespace jornada_test
