// The incoming cattle note of a posted settlement, as the billing clerk meets it on the demo plant: order 71
// settled through the settlement document, then "Nota Fiscal de Entrada" → "Automática" → the note opened
// and saved → printed (NF-e record, then the print routine's message) → freight file; the settlement's notes
// list shows the note with its situation.
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include "cattle/settlement/nota_entrada.h"
#include "cattle/settlement/nota_entrada_detalhe.h"
#include "cattle/settlement/notas_acerto.h"
#include "platform/db/settings.h"
#include "platform/ui/grids.h"
#include "tests/cattle/settlement/acerto_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace acerto_test {

namespace {

class DetalheDaNota : public IItemFaturamentoDetalhe {
  public:
    explicit DetalheDaNota(TF_FaturamentoDetalhe& d) : d_(d) {}
    void NovoRegistro(db::Query& q) override {
        q.append();
        q.fieldByName("CODIGO_ENTIDADE").setAsFloat(2001);
        q.fieldByName("ID_PROPRIEDADE_RURAL").setAsFloat(201);
        q.fieldByName("VALOR_BRUTO").setAsFloat(174438.20);
        q.fieldByName("ALIQUOTA_FUNRURAL").setAsFloat(1.5);
        q.fieldByName("VALOR_FUNRURAL").setAsFloat(2616.57);
        q.fieldByName("VALOR_LIQUIDO").setAsFloat(171821.63);
        db::defaultDatabase()->connection().execute("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (:A, 71)",
                                                    {{"A", q.fieldByName("ID_ACERTO").value()}});
        d_.GravaAcerto("N", 1.5, 71);
    }
    void AlteraRegistro(db::Query&) override {}
    QString UFPropriedade(double) override { return "MS"; }
    double AliquotaIcmsForaEstado() override { return 7; }
    double AliquotaIcmsCalculo() override { return 12; }
    void PostaOcorrencias() override {}
    void ReabreFormasPagamento() override {}
    double LoteAbatidoAtual() override { return 71; }
    NotasTerceiros NotasPessoaJuridica() override { return {}; }

  private:
    TF_FaturamentoDetalhe& d_;
};

}  // namespace

TEST_F(Acerto, ThePostedNoteIsEditedPrintedExportedAndListedWithTheSettlement) {
    const auto fabrica = TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe;
    TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe = [](TF_FaturamentoDetalhe& d) {
        return std::unique_ptr<IItemFaturamentoDetalhe>(new DetalheDaNota(d));
    };
    TF_FaturamentoEntrada& j = abrePrincipal(71);
    ui::ModalDriver m;
    m.on("F_FaturamentoDetalhe", [&](ui::Form& f) {
        hands::press(static_cast<TF_FaturamentoDetalhe&>(f).SpeedButton4);  // Novo Acerto
        return int(ui::mrOk);
    });
    hands::press(j.B_Altera);
    TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe = fabrica;
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    const int nota = scalar("SELECT MIN(SEQUENCIAL_NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = 71").toInt();
    ASSERT_GT(nota, 0);

    // "Nota Fiscal de Entrada", automatic notes: the settlement's note is listed and opened.
    QList<int> registros;
    const auto gerador = TF_NotaEntrada::geradorNFe();
    TF_NotaEntrada::geradorNFe() = [&](TF_NotaEntrada&, int seq) { registros << seq; };
    TF_NotaEntrada notas;
    notas.show();
    hands::tick(notas.RadioButton2);
    ASSERT_TRUE(notas.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", nota));
    const double total = notas.MainTable->fieldByName("VALOR_TOTAL").asFloat();
    ui::ModalDriver editor;
    editor.on("F_NotaEntradaDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_NotaEntradaDetalhe&>(f);
        EXPECT_FALSE(d.modoServico());
        EXPECT_EQ(d.Q_ItemEspecieNota->recordCount(), 2);
        d.MainTable->fieldByName("PLACA_VEICULO").setValue("ABC 1D23");
        hands::press(d.B_Grava);
        return d.modalResult();
    });
    hands::press(notas.B_Altera);
    EXPECT_EQ(scalar("SELECT PLACA_VEICULO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nota}}).toString(),
              "ABC 1D23");

    // Printed: the NF-e record first, then the print routine, which the module does not export.
    ASSERT_TRUE(notas.MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", nota));
    notas.DBGrid1->selectRow(notas.MainTable->recNo() - 1);
    prompts->answer(ui::mrOk, "Não foi possível executar a impressão da(s) nota(s)!");
    hands::press(notas.B_Print);
    EXPECT_EQ(registros, QList<int>{nota});

    // The freight file of the selected note.
    QTemporaryDir pasta;
    korva::overrideSetting("notas_entrada/pasta_arquivo_frete", pasta.path());
    prompts->answer(ui::mrOk, "Arquivo Gerado com Sucesso!!!");
    hands::press(notas.B_Pesquisa_Principal);
    korva::overrideSetting("notas_entrada/pasta_arquivo_frete", QVariant());
    QFile frete(QDir(pasta.path()).filePath("FRETENFE.TXT"));
    ASSERT_TRUE(frete.open(QIODevice::ReadOnly));
    const QByteArray linha = frete.readAll();
    EXPECT_TRUE(linha.startsWith("1 ,"));
    // The note's value in its shortest form, at the end of the line.
    EXPECT_TRUE(linha.endsWith("," + QByteArray::number(total, 'g', 15) + "\r\n"));
    TF_NotaEntrada::geradorNFe() = gerador;

    // The settlement's notes list shows its note with the note's situation.
    ContextoAcerto c;
    c.idAcerto = scalar("SELECT ID_ACERTO FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 71").toDouble();
    c.empresa = 1;
    NotasAcerto lista(c);
    lista.AbreNotas();
    ASSERT_TRUE(lista.Q_ExibeNF().locate("SEQUENCIAL_NOTA", nota));
    EXPECT_EQ(lista.Q_ExibeNF().fieldByName("TIPO_NOTA").asString(), "F");
    EXPECT_EQ(lista.Q_ExibeNF().fieldByName("SITUACAO").asString(), "A");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace acerto_test
