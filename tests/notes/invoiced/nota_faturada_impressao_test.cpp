// Printing from the invoiced-note browser: numbered forms, NF-e records per environment, the order's value
// against its titles, the configured routine, the document report, duplicates and delivery orders.
#include <QTemporaryDir>
#include <QBuffer>
#include <QImage>

#include "notes/invoiced/nota_faturada_sql.h"
#include "framework/preview.h"
#include "tests/notes/invoiced/notas_faturadas_fixture.h"

using namespace faturadas_test;

namespace {

// What the routine named in "imprime_nota_saida" saw, and the notes it marked printed.
struct Impressao {
    QString clausula;
    QList<int> chave0;
    double inicial = 0;
    int chamadas = 0;
};
Impressao impressao;

}  // namespace

// The print routine of the tests: reads the browser's documented fields and marks each note printed, with
// the numbers from the first one, through the browser's own update block.
extern "C" __attribute__((visibility("default"))) void ex_impressao_teste_nota_faturada(ui::Form** janela) {
    auto* j = static_cast<TF_Nota_Faturada*>(*janela);
    ++impressao.chamadas;
    impressao.clausula = j->clausula_in;
    impressao.inicial = j->numero_nota_inicial;
    db::Query notas;
    notas.setSql("SELECT N.SEQUENCIAL_NOTA_SAIDA, N.SEQUENCIAL_PEDIDO, N.CODIGO_EMPRESA FROM KORVA_MAT.NOTA_SAIDA N WHERE "
                 "N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) ORDER BY 1");
    notas.open();
    double numero = j->numero_nota_inicial;
    for (; !notas.eof(); notas.next()) {
        impressao.chave0 << int(notas.field(0).asInteger());
        db::Query& q = *j->Q_Atualiza_Nota;
        q.paramByName("numero").setValue(numero++);
        q.paramByName("sequencial_nota_saida").setValue(notas.field(0).value());
        q.paramByName("sequencial_pedido").setValue(notas.field(1).value());
        q.paramByName("codigo_empresa").setValue(notas.field(2).value());
        q.execSQL();
    }
}

class Impressoes : public NotasFaturadas {
  protected:
    void SetUp() override {
        NotasFaturadas::SetUp();
        impressao = {};
        exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_teste_nota_faturada'");
    }
    void ambiente(int utilizaNfe, int ambiente, int controla) {
        exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = :U, IDENTIFICACAO_AMBIENTE_NFE = :A, TIPO_EMISSOR = 2 "
             "WHERE CODIGO_EMPRESA = 1",
             {{"U", utilizaNfe}, {"A", ambiente}});
        exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = :C", {{"C", controla}});
    }
};

TEST_F(Impressoes, NfeListAndPrintRoutineByEnvironmentAndFormControl) {
    struct Caso {
        int nfe, ambiente, controla;
        bool rotina;
        QList<int> enviadas;
        double inicial;
    };
    // The cancelled note between the two others is skipped everywhere.
    for (const Caso& c : {Caso{1, 1, 0, false, {6402, 6403}, -1}, Caso{1, 2, 0, true, {6402, 6403}, -1},
                          Caso{0, 0, 0, true, {}, 0}, Caso{0, 0, -1, false, {}, 0}}) {
        SCOPED_TRACE(QString("nfe %1 ambiente %2 controla %3").arg(c.nfe).arg(c.ambiente).arg(c.controla).toStdString());
        TearDown();
        SetUp();
        ambiente(c.nfe, c.ambiente, c.controla);
        TF_Nota_Faturada& j = abre(5801);
        seleciona({6402, 6404, 6403});
        j.B_NotaClick();  // the current row, the printed note 6403, closes the button; the run is its handler's
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        EXPECT_EQ(nfe.isEmpty() ? QList<int>() : nfe.first(), c.enviadas);
        if (!nfe.isEmpty()) {
            EXPECT_EQ(nfeInicial.first(), c.inicial);
        }
        EXPECT_EQ(impressao.chamadas, c.rotina ? 1 : 0);
        if (c.rotina) {
            EXPECT_EQ(impressao.chave0, (QList<int>{6402, 6403}));
        }
    }
}

TEST_F(Impressoes, TheFirstFormNumberIsAskedConfirmedAndChecked) {
    ambiente(0, 0, 1);
    TF_Nota_Faturada& j = abre(5801);
    seleciona({6402});
    // Cancelled number dialog: nothing is printed.
    {
        ui::ModalDriver driver;
        driver.on("F_Numero_Nota", [&](ui::Form& f) {
            auto& d = static_cast<TF_Numero_Nota&>(f);
            EXPECT_EQ(d.Edit1->value(), 37);  // the series' highest printed number + 1
            hands::pressOnPage(d.B_Cancela);
            return int(ui::mrCancel);
        });
        hands::pressOnPage(j.B_Nota);
    }
    EXPECT_EQ(impressao.chamadas, 0);
    // A typed number already used in the series is refused after the confirmation.
    {
        ui::ModalDriver driver;
        driver.on("F_Numero_Nota", [&](ui::Form& f) {
            auto& d = static_cast<TF_Numero_Nota&>(f);
            d.Edit1->setValue(36);
            hands::pressOnPage(d.B_OK);
            return int(ui::mrOk);
        });
        seleciona({6402});
        prompts->answer(ui::mrYes, "Confirma a Impressão da Nota de número: 36?")
            .answer(ui::mrOk, " Já existe uma Nota impressa com este mesmo número!");
        hands::pressOnPage(j.B_Nota);
    }
    EXPECT_EQ(impressao.chamadas, 0);
    // The suggested number accepted: printed as 37.
    {
        ui::ModalDriver driver;
        driver.on("F_Numero_Nota", [&](ui::Form& f) {
            hands::pressOnPage(static_cast<TF_Numero_Nota&>(f).B_OK);
            return int(ui::mrOk);
        });
        seleciona({6402});
        hands::pressOnPage(j.B_Nota);
    }
    EXPECT_EQ(impressao.chamadas, 1);
    EXPECT_EQ(impressao.inicial, 37);
    EXPECT_EQ(scalar("SELECT NOTA_SAIDA || SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6402").toString(),
              "37I");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Impressoes, AnOrderWhoseTitlesDoNotMatchItsNoteAsksOrStops) {
    ambiente(0, 0, 0);
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 800 WHERE SEQUENCIAL_TITULO_RECEBER = 58012");
    for (int trava : {0, 1}) {
        SCOPED_TRACE(trava);
        exec("UPDATE KORVA_VEN.PARAMETROS SET TRAVAR_FAT_VALOR_DIVERGENTE = :T WHERE CODIGO_EMPRESA = 11", {{"T", trava}});
        TF_Nota_Faturada& j = abre(5801);
        seleciona({6402});
        ui::ModalDriver driver;
        driver.on("F_Faturamento_Mensagem", [&](ui::Form& f) {
            auto& m = static_cast<TF_Faturamento_Mensagem&>(f);
            EXPECT_EQ(m.Label1->caption(), "O Valor do Pedido 58011 (R$ 1.800,00) não confere ");
            EXPECT_EQ(m.Label2->caption(), trava ? "com o valor do Título (R$ 1.700,00)!"
                                                 : "com o valor do Título (R$ 1.700,00)! Deseja continuar?");
            EXPECT_EQ(m.B_Sim->isHidden(), trava == 1);
            EXPECT_EQ(m.B_Nao->text(), trava ? "&Sair" : "&Não");
            hands::press(m.B_Nao);
            return int(ui::mrCancel);
        });
        hands::pressOnPage(j.B_Nota);
        EXPECT_EQ(impressao.chamadas, 0);
    }
}

TEST_F(Impressoes, RoutineNotFoundAndTheDocumentReportOfNotesWithoutFiscalValue) {
    ambiente(0, 0, 0);
    exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_NOTA_SAIDA = 'nao_existe', IMPRIME_DUPLICATA = NULL");
    TF_Nota_Faturada& j = abre(5801);
    seleciona({6402});
    prompts->answer(ui::mrOk, "Não foi possível executar a impressão da(s) nota(s)!");
    hands::pressOnPage(j.B_Nota);
    seleciona({6402});
    prompts->answer(ui::mrOk, "Não foi possível executar a impressão da(s) duplicata(s)!");
    j.B_DuplicataClick();  // its button is closed on this note; the missing routine is reached as its handler runs
    // A category without fiscal validity in production: no NF-e, the document report in the viewer; the note
    // is printed once the report is printed from there, not when the viewer is only closed.
    ambiente(1, 1, 0);
    exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET GERA_DOC_SEM_VALIDADE_FISCAL = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 701");
    exec("UPDATE KORVA_FIS.EMPRESA SET HOME_PAGE = 'www.frigorifico.example' WHERE CODIGO_EMPRESA = 11");
    exec("UPDATE KORVA_FIN.CLIENTE SET ENDERECO = 'Rua das Flores', NUMERO = '777' WHERE CODIGO_CLIENTE = 200");
    TF_Nota_Faturada::visualizador() = {};
    const QString situacao = "SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6402";
    QTemporaryDir pasta;
    for (bool imprime : {false, true}) {
        SCOPED_TRACE(imprime);
        TF_Nota_Faturada& k = abre(5801);
        seleciona({6402});
        QStringList textos;
        ui::ModalDriver visor;
        visor.on("F_Preview", [&](ui::Form& f) {
            auto& p = static_cast<TF_Preview&>(f);
            p.FormShow();
            EXPECT_EQ(p.ppViewer1->document()->pages().size(), 1u);
            for (const auto& item : p.ppViewer1->document()->pages()[0].items) textos << item.text;
            if (imprime) {
                ui::PrinterChoice destino;
                destino.outputFile = pasta.filePath("documento.pdf");
                prompts->answerPrinter(destino);
                hands::press(p.B_Imprime);
            }
            return int(ui::mrCancel);
        });
        hands::pressOnPage(k.B_Nota);
        EXPECT_EQ(nfe.value(0), QList<int>());
        EXPECT_TRUE(textos.contains("Site www.frigorifico.example")) << textos.join("|").toStdString();
        EXPECT_TRUE(textos.contains("No. 00000035")) << textos.join("|").toStdString();
        EXPECT_TRUE(textos.contains("Endereço: Rua das Flores, 777")) << textos.join("|").toStdString();
        EXPECT_EQ(scalar(situacao).toString(), imprime ? "I" : "G");
    }
    // A company that is not a plant hands its notes to its print routine alone: the document report lists
    // and marks none of them.
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 6502");
    TF_Nota_Faturada::visualizador() = [this](const report::Document& d, const QString& t) {
        relatorios << t;
        documentos.push_back(d);
    };
    TF_Nota_Faturada& o = abre(5802);
    seleciona({6502});
    hands::pressOnPage(o.B_Nota);
    EXPECT_EQ(o.clausula_in, "6502");
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6502").toString(), "G");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Impressoes, DuplicateQueryChoiceAndDeliveryOrders) {
    TF_Nota_Faturada& j = abre(5801);
    EXPECT_EQ(j.sql_impressao_duplicata, j.Q_Impressao_Duplicata_MetodoC->sql().text());
    TF_Nota_Faturada& k = abre(5802);
    EXPECT_EQ(k.sql_impressao_duplicata, k.Q_Impressao_Duplicata->sql().text());
    EXPECT_TRUE(k.B_Duplicata->isEnabled());
    // Delivery orders of the "AGRI" load, and a load whose notes are all cancelled. The driver is the
    // load's employee, with the CPF of the employee's entity; the logo is loaded once and kept for the
    // window's next run.
    exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (99081, 'Motorista Teste', '12345678909')");
    exec("INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (99081, 'Ademir Motorista', 99081)");
    exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_MOTORISTA = 99081, NOME_MOTORISTA = 'Outro' WHERE SEQUENCIAL_ROMANEIO = 5803");
    QImage logo(4, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    exec("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA", {{"L", png}});
    TF_Nota_Faturada& a = abre(5803);
    EXPECT_TRUE(a.B_OrdemEntrega->isVisible());
    hands::pressOnPage(a.B_OrdemEntrega);
    hands::pressOnPage(a.B_OrdemEntrega);
    EXPECT_EQ(relatorios, (QStringList{"Ordem de Entrega", "Ordem de Entrega"}));
    ASSERT_EQ(documentos.size(), 2u);
    for (const report::Document& d : documentos) {
        QStringList textos;
        int imagens = 0;
        for (const auto& item : d.pages()[0].items) {
            textos << item.text;
            if (item.kind == report::ItemKind::Image) ++imagens;
        }
        const QString tudo = textos.join("|");
        EXPECT_TRUE(tudo.contains("Declaro para os devidos fins")) << tudo.toStdString();
        EXPECT_TRUE(tudo.contains("Motorista: Ademir Motorista|CPF: 12345678909")) << tudo.toStdString();
        EXPECT_EQ(imagens, 1);
    }
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_ROMANEIO = 5803");
    prompts->answer(ui::mrOk, "Não há ordens de entrega a serem impressas !");
    hands::pressOnPage(a.B_OrdemEntrega);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST(Extenso, TheAmountInWordsTakesTheComponentsCurrencyWords) {
    TExtenso e;
    struct Caso {
        double valor;
        QString reais, dolares;
    };
    for (const Caso& c : {Caso{1.01, "um real e um centavo", "um dólar e um cêntimo"},
                          Caso{2.5, "dois reais e cinquenta centavos", "dois dólares e cinquenta cêntimos"}}) {
        e.Valor = c.valor;
        e.MoedaSingular = "real";
        e.MoedaPlural = "reais";
        e.CentavoSingular = "centavo";
        e.CentavoPlural = "centavos";
        EXPECT_EQ(e.Texto(), c.reais);
        e.MoedaSingular = "dólar";
        e.MoedaPlural = "dólares";
        e.CentavoSingular = "cêntimo";
        e.CentavoPlural = "cêntimos";
        EXPECT_EQ(e.Texto(), c.dolares);
    }
}
