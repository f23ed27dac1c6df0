// The incoming cattle note browser: search by kind, colours, numbering, cancelling and printing.
#include "framework/korva.h"
#include <QApplication>

#include "tests/cattle/settlement/notas_fixture.h"
#include "tests/support/painted.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

#define EXPORTA extern "C" __attribute__((visibility("default")))

namespace {
QList<double> impressas;
}

// A print routine this test program exports, standing for the plant's note layout.
EXPORTA void ex_imprime_nota_servico_gado_teste(ui::Form** janela, double sequencial) {
    if (*janela == F_NotaEntrada) impressas << sequencial;
}

namespace notas_test {

TEST_F(Notas, EachKindOfNoteIsListedUnderItsOption) {
    TF_NotaEntrada& j = abre();
    ASSERT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", 9001));
    EXPECT_EQ(j.MainTable->fieldByName("AUTOMATICA").asInteger(), 0);
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = 9001");
    hands::tick(j.RadioButton3);
    ASSERT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", 9001));
    EXPECT_FALSE(j.SpeedButton2->isEnabled());
    EXPECT_FALSE(j.B_Exclui->isEnabled());
    hands::tick(j.RadioButton1);
    EXPECT_FALSE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", 9001));
    // An automatic note (species lines) lists only under "Automática", where no note is typed by hand.
    notaServico(9100, 77, 500);
    exec("INSERT INTO KORVA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO) VALUES (1, 9100, 1)");
    hands::tick(j.RadioButton2);
    EXPECT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", 9100));
    EXPECT_FALSE(j.B_Novo->isEnabled());
    hands::tick(j.RadioButton1);
    EXPECT_FALSE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", 9100));
    EXPECT_TRUE(j.B_Novo->isEnabled());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Each listed note is painted in the colour of its kind and situation, read from the grid's own drawing.
TEST_F(Notas, RowColoursFollowKindAndSituation) {
    notaServico(9100, 77, 500);
    exec("INSERT INTO KORVA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO) VALUES (1, 9100, 1)");
    notaServico(9101, 78, 500);
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = 9101");
    notaServico(9102, 79, 500);
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'R' WHERE SEQUENCIAL_NOTA_ENTRADA = 9102");
    TF_NotaEntrada& j = abre();
    const QColor denegada(0x1D, 0x9E, 0xA5);
    struct Caso {
        QRadioButton* opcao;
        int nota;
        QColor cor;
    } casos[] = {{j.RadioButton1, 9001, Qt::darkGreen},
                 {j.RadioButton2, 9100, Qt::blue},
                 {j.RadioButton3, 9101, Qt::red},
                 {j.RbDenegadas, 9102, denegada}};
    const QList<QColor> cores{Qt::darkGreen, Qt::blue, Qt::red, denegada};
    for (const Caso& c : casos) {
        ASSERT_TRUE(hands::tick(c.opcao));
        ASSERT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", c.nota)) << c.nota;
        const int linha = j.MainTable->recNo() - 1;
        // No row selected, so every row shows its own colour.
        j.DBGrid1->clearSelection();
        QApplication::processEvents();
        for (const QColor& cor : cores)
            EXPECT_EQ(korva::test::pixelsInRow(*j.DBGrid1, linha, cor) > 0, cor == c.cor)
                << c.nota << " " << cor.name().toStdString();
    }
}

TEST_F(Notas, ANumberWhoseLastSixDigitsAreZeroIsNeverProposed) {
    struct Caso {
        double proposto, usado;
    } casos[] = {{2000000, 2000001}, {1000000, 1000001}, {200000, 200000}, {999999, 999999}, {1000001, 1000001}};
    for (const Caso& c : casos) EXPECT_EQ(EvitaMilharZerado(c.proposto), c.usado) << c.proposto;

    // The company controls its numbering: incoming and outgoing notes of the raw-material kind and series share
    // one sequence; the highest is 1999999, so the new note gets 2000001.
    notaServico(9101, 1999999, 10);
    TF_NotaEntrada& j = abre();
    EXPECT_EQ(j.ProximoNumeroNF(), 2000000);
    j.MainTable->insert();
    EXPECT_EQ(j.MainTable->fieldByName("NOTA_ENTRADA").asFloat(), 2000001);
    EXPECT_EQ(j.MainTable->fieldByName("ESPECIE").asString(), "NFE");
    EXPECT_EQ(j.MainTable->fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").asInteger(), 501);
    EXPECT_EQ(j.MainTable->fieldByName("ORIGEM").asString(), "F");
    j.MainTable->cancel();
    // Notes of another series or of another origin do not count.
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ORIGEM = 'E' WHERE SEQUENCIAL_NOTA_ENTRADA = 9101");
    EXPECT_EQ(j.ProximoNumeroNF(), 1);
}

TEST_F(Notas, CancellingServiceNotesDeletesTheirPayablesUnlessOneIsSettled) {
    notaServico(9102, 1600, 800);
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA, VALOR, DATA_BAIXA)\n"
         "VALUES (70, 1, 9102, 800, TRUNC(SYSDATE))");
    TF_NotaEntrada& j = abre();
    seleciona(j, 9102);
    prompts->answer(ui::mrYes, "Deseja realmente cancelar").answer(ui::mrOk, "já está liquidado");
    hands::press(j.SpeedButton2);
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9102").toString(), "F");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 9102").toInt(), 1);

    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 70");
    seleciona(j, 9102);
    seleciona(j, 9001);
    prompts->answer(ui::mrYes, "Deseja realmente cancelar").answer(ui::mrOk, "Nota(s) cancelada(s) com sucesso!");
    hands::press(j.SpeedButton2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA IN (9001, 9102)\n"
                     "   AND SITUACAO = 'C'")
                  .toInt(),
              2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 9102").toInt(), 0);

    // Nothing selected: the user is asked to select.
    hands::tick(j.RadioButton3);
    hands::tick(j.RadioButton1);
    notaServico(9103, 1601, 10);
    hands::press(j.B_Localiza);
    prompts->answer(ui::mrOk, "É necessário selecionar a(s) nota(s) que deseja cancelar!");
    hands::press(j.SpeedButton2);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Notas, CancellingAnAutomaticNoteHandsItToTheSettlementPackage) {
    notaServico(9104, 1700, 500);
    exec("INSERT INTO KORVA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO) VALUES (2, 9104, 1)");
    exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, SEQUENCIAL_NOTA_ENTRADA, SITUACAO_ACERTO) VALUES (77, 1, 9104, 'C')");
    TF_NotaEntrada& j = abre();
    hands::tick(j.RadioButton2);
    ASSERT_TRUE(j.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", 9104));
    prompts->answer(ui::mrYes, "Gerar uma nova nota para reimpressão?");
    hands::press(j.SpeedButton2);
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9104").toString(), "C");
    const int nova = scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = 77").toInt();
    EXPECT_NE(nova, 9104);
    // The note for reprinting takes the next number of its series.
    EXPECT_EQ(scalar("SELECT NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nova}}).toInt(),
              1701);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_NOTA_CANCELADA WHERE ID_ACERTO = 77").toInt(), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Notas, PrintingRecordsTheNfeAndHandsPrintableNotesToTheConfiguredRoutine) {
    notaServico(9105, 1800, 300);
    TF_NotaEntrada& j = abre();
    prompts->answer(ui::mrOk, "É necessário selecionar a(s) nota(s)");
    hands::press(j.B_Print);

    // Homologation: the NF-e record is made and the note is printed; the shipped name resolves to nothing.
    seleciona(j, 9001);
    prompts->answer(ui::mrOk, "Não foi possível executar a impressão da(s) nota(s)!");
    hands::press(j.B_Print);
    EXPECT_EQ(registrosNFe, QList<int>{9001});

    // A note without ICMS/IPI taxation stops the run at it, after the notes before it.
    impressas.clear();
    registrosNFe.clear();
    exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_NOTA_SERVICO_GADO = '  ex_imprime_nota_servico_gado_teste '");
    hands::press(j.B_Localiza);
    seleciona(j, 9001);
    seleciona(j, 9105);
    prompts->answer(ui::mrOk, "Não foi incluído a Tributação de ICMS/IPI para a nota 1800. Verifique!");
    hands::press(j.B_Print);
    EXPECT_EQ(impressas, QList<double>{9001});
    EXPECT_EQ(registrosNFe, QList<int>{9001});

    // Production: the NF-e record only; a legal-person note gets no record and is printed.
    exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, TIPO_IMPOSTO,\n"
         " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO) VALUES (9105, 9105, 1, 1, 1)");
    exec("UPDATE KORVA_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1 WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ACERTO_PESSOA_JURIDICA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 9105");
    impressas.clear();
    registrosNFe.clear();
    j.FormShow();
    seleciona(j, 9001);
    seleciona(j, 9105);
    hands::press(j.B_Print);
    EXPECT_EQ(registrosNFe, QList<int>{9001});
    EXPECT_EQ(impressas, QList<double>{9105});
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Notas, WithoutTheCompanysIcmsGroupTheBrowserWarnsAndDoesNotPrint) {
    exec("UPDATE KORVA_PEC.PARAMETROS SET SEQUENCIAL_GRUPO_ICMS = NULL WHERE CODIGO_EMPRESA = 1");
    prompts->answer(ui::mrOk, "Grupo de Icms não configurado nos parâmetros de Compra de Gado (Aba Faturamento) para a Empresa1.");
    TF_NotaEntrada& j = abre();
    seleciona(j, 9001);
    prompts->answer(ui::mrOk, "Para continuar faça a parametrização necessária.");
    hands::press(j.B_Print);
    EXPECT_TRUE(registrosNFe.isEmpty());
}

TEST_F(Notas, PrintingFillsThePrintContextOfTheNote) {
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET PLACA_VEICULO = NULL, TIPO_FRETE = 'F', PESO_BRUTO = 120, PESO_LIQUIDO = 100\n"
         " WHERE SEQUENCIAL_NOTA_ENTRADA = 9001");
    exec("DELETE FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9001");
    // ICMS taxed and exempt, IPI, and the retained IRRF and Funrural.
    for (auto [id, tipo, tributacao, base, aliquota, valor] :
         {std::tuple{1, 1, 1, 1000.0, 12.0, 120.0}, {2, 1, 2, 300.0, 0.0, 0.0}, {3, 2, 1, 1000.0, 5.0, 50.0},
          {4, 5, 1, 1000.0, 1.5, 15.0}, {5, 7, 1, 1000.0, 1.2, 12.0}})
        exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, TIPO_IMPOSTO,\n"
             " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO)\n"
             "VALUES (:I, 9001, :T, :T, :TT, :B, :A, :V)",
             {{"I", 9100 + id}, {"T", tipo}, {"TT", tributacao}, {"B", base}, {"A", aliquota}, {"V", valor}});
    TF_NotaEntrada& j = abre();
    seleciona(j, 9001);
    prompts->answer(ui::mrOk, "Não foi possível executar a impressão da(s) nota(s)!");
    hands::press(j.B_Print);
    auto valor = [](db::Query* q, const char* c) { return q->fieldByName(c).asFloat(); };
    EXPECT_EQ(valor(j.Q_Icm, "BASE_ICMS"), 1000);
    EXPECT_EQ(valor(j.Q_Icm, "VALOR_ICMS"), 120);
    EXPECT_EQ(valor(j.Q_Ipi, "VALOR_IPI"), 50);
    EXPECT_EQ(valor(j.Q_ImpostoRenda, "IRRF"), 15);
    EXPECT_EQ(valor(j.Q_ImpostoRenda, "FUNRURAL"), 12);
    EXPECT_EQ(valor(j.Q_ImpostoRenda, "ALIQUOTA_FUNRURAL"), 1.2);
    // No plate: the carrier block reads 'DVS'; freight by the addressee is code 2.
    EXPECT_EQ(j.Q_TranspAvulsa->fieldByName("PLACA").asString(), "DVS");
    EXPECT_EQ(j.Q_TranspAvulsa->fieldByName("FRETE_POR_CONTA").asInteger(), 2);
    EXPECT_EQ(valor(j.Q_TranspAvulsa, "PESO_BRUTO"), 120);
    EXPECT_FALSE(j.Q_UFEmpresa->isEmpty());
    // Every query a print routine may open reads the note (or the company) without error.
    QStringList falhas;
    for (db::Query* q : j.consultasImpressao()) {
        try {
            j.abreConsultaImpressao(*q, 9001);
        } catch (const std::exception& e) {
            falhas << q->objectName + ": " + ui::exceptionText(e);
        }
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join("\n").toStdString();
    EXPECT_EQ(j.SQL_AcertoFormaPagamento, j.Q_AcertoFormaPagamento->sql().text());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace notas_test
