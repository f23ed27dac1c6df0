// The financial documents of a settlement of 1,000.00 net paid in two forms, 600.00 due on the 14th and
// 400.00 later, each with its payable; printed to PDF and read back.
#include "cattle/calculation/documentos_financeiros.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>
#include <tuple>

#include "cattle/orders/portas_faturamento.h"
#include "framework/pesquisa_global2.h"
#include "framework/preview.h"
#include "platform/db/dates.h"
#include "platform/report/render.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/platform/fiscal/pdf_text.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

QString textoPdf(const report::Document& doc, const QString& arquivo) {
    report::renderPdf(doc, arquivo);
    return samples::pdfText(arquivo);
}

class Documentos : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope_ = std::make_unique<ui::ScopedPrompter>(std::move(p));
        exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, ENDERECO, NUMERO) "
             "VALUES (9301, 9301, 'JOAO PECUARISTA', 'F', '12345678909', 'RUA A', '1')");
        exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, ENDERECO, NUMERO) "
             "VALUES (9302, 9302, 'MARIA EMITENTE', 'F', '98765432100', 'RUA B', '2')");
        exec("INSERT INTO KORVA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO) VALUES (9307, 7, 'FUNCIONARIO')");
        exec("INSERT INTO KORVA_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (9302, 9307)");
        exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, DATA_EMISSAO, "
             "TOTAL_PRODUTOS) VALUES (9301, 1, 123, :D, 1000)",
             {{"D", db::toJulian(QDate(2026, 12, 1))}});
        exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, CODIGO_EMPRESA, CODIGO_ENTIDADE, VALOR_LIQUIDO, SEQUENCIAL_NOTA_ENTRADA) "
             "VALUES (9301, 1, 9301, 1000, 9301)");
        exec("UPDATE KORVA.CONFIG_KORVA SET EMITENTE_DEFAULT = NULL");
        linha(1, 600, QDate(2026, 12, 14));
        linha(2, 400, QDate(2027, 1, 14));
    }
    void TearDown() override {
        scope_.reset();
        db_.reset();
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) { db_->host().execute(sql, v); }
    void linha(int i, double valor, const QDate& venc) {
        exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, DATA_EMISSAO, DATA_VENCIMENTO, VALOR) "
             "VALUES (:T, 1, :E, :V, :VL)",
             {{"T", 9300 + i}, {"E", db::toJulian(QDate(2026, 12, 2))}, {"V", db::toJulian(venc)}, {"VL", valor}});
        exec("INSERT INTO KORVA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, CODIGO_FORMA_PAGAMENTO, DATA, "
             "PERCENTAGEM, VALOR, SITUACAO_PAGAMENTO, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR) "
             "VALUES (:I, 9301, 1, :V, 0, :VL, 'C', 9301, :T)",
             {{"I", 9300 + i}, {"V", db::toJulian(venc)}, {"VL", valor}, {"T", 9300 + i}});
    }

    QVariant scalar(const QString& sql) { return db_->host().scalar(sql); }
    // "Visualiza" pressed: the previewed document's text, read from its PDF; empty when no preview opened.
    QString visualiza(TF_RFaturamentoEntrada& janela, const QString& arquivo) {
        QString texto;
        ui::ModalDriver m;
        m.on("F_Preview", [&](ui::Form& f) {
            auto& p = static_cast<TF_Preview&>(f);
            p.FormShow();
            texto = textoPdf(*p.ppViewer1->document(), dir.filePath(arquivo)).simplified();
            return int(ui::mrCancel);
        });
        hands::press(janela.B_Visualiza);
        return texto;
    }

    QTemporaryDir dir;
    ui::ScriptedPrompter* prompts = nullptr;
    std::unique_ptr<korva::test::TempDatabase> db_;
    std::unique_ptr<ui::ScopedPrompter> scope_;
};

TEST_F(Documentos, PromissoryNoteWithBothCopiesDayNameAndAmountInWords) {
    exec("UPDATE KORVA.CONFIG_KORVA SET EMITENTE_DEFAULT = 9302");
    TF_RFaturamentoEntrada janela(nullptr, 9301, 1);
    janela.show();
    EXPECT_EQ(janela.Label2->text(), QStringLiteral("MARIA EMITENTE"));
    const QString t = visualiza(janela, QStringLiteral("np.pdf"));
    // Highest payment form first: 400.00 due on 14 January 2027, then 600.00 on 14 December 2026.
    EXPECT_EQ(t.count(QStringLiteral("Nota Promissória")), 4) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("Cópia")), 2);
    EXPECT_TRUE(t.contains(QStringLiteral("1ª Via")) && t.contains(QStringLiteral("2ª Via")));
    EXPECT_TRUE(t.contains(QStringLiteral("Aos Quatorze dia(s) do mes de JANEIRO de 2027 pagarei")));
    EXPECT_TRUE(t.contains(QStringLiteral("(QUATROCENTOS REAIS)")));
    EXPECT_TRUE(t.contains(QStringLiteral("(SEISCENTOS REAIS)")));
    EXPECT_TRUE(t.contains(QStringLiteral("Não Negociável")));
    EXPECT_TRUE(t.contains(QStringLiteral("Emitente MARIA EMITENTE")));
    EXPECT_TRUE(t.contains(QStringLiteral("CNPJ/CPF Nº 123.456.789-09")));
    EXPECT_TRUE(t.contains(QStringLiteral("Pagável em Campo Grande")));
    // Issued on the payable's issue date, not today.
    EXPECT_TRUE(t.contains(QStringLiteral("02 de DEZEMBRO de 2026"))) << t.toStdString();
}

TEST_F(Documentos, AnIssuerWhoIsNotAnEmployeeIsRefused) {
    TF_RFaturamentoEntrada janela(nullptr, 9301, 1);
    janela.show();
    prompts->answer(ui::mrOk, QStringLiteral("não é um funcionário válido"));
    hands::type(janela.NumEdit1, "9301");
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("O Código selecionado não é um funcionário válido! ")});
    EXPECT_EQ(janela.NumEdit1->value(), 0);
    EXPECT_TRUE(janela.Label2->text().isEmpty());
}

TEST_F(Documentos, ReceiptTextsRightOnEveryRun) {
    TF_RFaturamentoEntrada janela(nullptr, 9301, 1);
    janela.show();
    hands::tick(janela.RadioButton3);
    janela.HabilitaBotao();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const QString t = textoPdf(janela.documento(), dir.filePath(QStringLiteral("recibo%1.pdf").arg(run))).simplified();
        // 400.00 first: partial; then 600.00 brings the total to the net value: balance.
        EXPECT_EQ(t.count(QStringLiteral("parcial do total líquido da NFF 123 de 01/12/2026")), 2) << t.toStdString();
        EXPECT_EQ(t.count(QStringLiteral("saldo do total líquido da NFF 123 de 01/12/2026")), 2);
        EXPECT_DOUBLE_EQ(janela.valor, 1000);
        // The declaration, the business it settles, the discharge and the signer's block on both copies.
        const QString empresa = db_->host().scalar("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toString();
        for (const QString& texto :
             {QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma ") + empresa,
              QStringLiteral("a importância líquida de R$ 400,00 (QUATROCENTOS REAIS)"),
              QStringLiteral("referente ao pagamento de parcial do total líquido"),
              QStringLiteral("relativo ao negócio de compra de gado de JOAO PECUARISTA"),
              QStringLiteral("Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a "
                             "receber."),
              QStringLiteral("Nome JOAO PECUARISTA"), QStringLiteral("Endereço"), QStringLiteral("CPF/CNPJ: 123.456.789-09"),
              QStringLiteral("Assinatura")})
            EXPECT_GE(t.count(texto), 2) << texto.toStdString() << "\n" << t.toStdString();
        // The copy carries the payable's key.
        EXPECT_TRUE(t.contains(QStringLiteral("Chave: 9302"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Recebi(emos)")));
    }
}

// Without the ICMS group of the cattle-purchase parameters the window warns as it opens and refuses every
// preview; a transfer purchase without its operation nature is pointed out as the window opens.
TEST_F(Documentos, TheIcmsGroupIsCheckedOnOpeningAndOnEveryPrintAndTheTransferNatureOnOpening) {
    exec("INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ID_ENTIDADE_PROPRIETARIO, "
         "COMPRA_TRANSFERENCIA) VALUES (9301, 1, 9301, 1)");
    exec("UPDATE KORVA_PEC.ACERTO SET ID_ORDEM_COMPRA_GADO = 9301 WHERE ID_ACERTO = 9301");
    exec("UPDATE KORVA_PEC.PARAMETROS SET SEQUENCIAL_GRUPO_ICMS = NULL, NATUREZA_TRANSF_FORA_UF = NULL WHERE CODIGO_EMPRESA = 1");
    const QString grupo = QStringLiteral("Grupo de Icms não configurado nos parâmetros de Compra de Gado (Aba Faturamento) para a "
                                         "Empresa1.\rPara continuar faça a parametrização necessária.");
    const QString natureza = QStringLiteral("Atenção! Parametrizar a natureza operação de transferência!");
    prompts->answer(ui::mrOk, grupo).answer(ui::mrOk, natureza);
    TF_RFaturamentoEntrada janela(nullptr, 9301, 1);
    janela.show();
    EXPECT_EQ(prompts->texts(), (QStringList{grupo, natureza}));
    EXPECT_EQ(prompts->prompts().first().caption, QStringLiteral("Atenção"));
    for (QRadioButton* escolha : {janela.RadioButton1, janela.RadioButton3}) {
        hands::tick(escolha);
        prompts->answer(ui::mrOk, grupo);
        EXPECT_TRUE(visualiza(janela, QStringLiteral("recusado.pdf")).isEmpty()) << "no preview without the ICMS group";
        EXPECT_EQ(prompts->texts().last(), grupo);
    }
    // Configured, the preview opens; a transfer purchase whose nature is set is not pointed out.
    exec("UPDATE KORVA_PEC.PARAMETROS SET SEQUENCIAL_GRUPO_ICMS = 1, NATUREZA_TRANSF_FORA_UF = 6152 WHERE CODIGO_EMPRESA = 1");
    EXPECT_TRUE(visualiza(janela, QStringLiteral("recibo.pdf")).contains(QStringLiteral("Recibo")));
    TF_RFaturamentoEntrada outra(nullptr, 9301, 1);
    outra.show();
    EXPECT_EQ(prompts->texts().size(), 4);
}

// The rural note names the animals of the order by their species group and the heads of the settlement's
// notes when its own note has none; the amounts carry the note's currency symbol; the collection clause.
TEST_F(Documentos, TheRuralNoteNamesTheOrdersAnimalsWithTheirHeadsAndCurrency) {
    exec("INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ID_ENTIDADE_PROPRIETARIO) "
         "VALUES (9301, 1, 9301)");
    exec("UPDATE KORVA_PEC.ACERTO SET ID_ORDEM_COMPRA_GADO = 9301 WHERE ID_ACERTO = 9301");
    exec("INSERT INTO KORVA_PEC.GRUPO_ESPECIE (ID_GRUPO_ESPECIE, DESCRICAO) VALUES (9301, 'BOVINOS')");
    exec("UPDATE KORVA_PEC.ESPECIE_GADO SET ID_GRUPO_ESPECIE = 9301 WHERE ID_ESPECIE_GADO = 1");
    exec("INSERT INTO KORVA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO, "
         "QUANTIDADE) VALUES (9301, 9301, 1, 30)");
    // The heads are on another note of the settlement.
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA) VALUES (9302, 1, 124)");
    exec("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO_NOTA) "
         "VALUES (9302, 9301, 9302, 'J')");
    for (auto [id, cabecas] : {std::pair{9301, 18}, {9302, 12}})
        exec("INSERT INTO KORVA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, QUANTIDADE) "
             "VALUES (:I, 9302, 1, :Q)",
             {{"I", id}, {"Q", cabecas}});
    exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (9301, 'DOLAR', 'US$')");
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CODIGO_INDICE = 9301 WHERE SEQUENCIAL_NOTA_ENTRADA = 9301");
    TF_RFaturamentoEntrada janela(nullptr, 9301, 1);
    janela.show();
    hands::tick(janela.RadioButton2);
    const QString t = visualiza(janela, QStringLiteral("npr.pdf"));
    // Two payment forms, two copies each.
    for (auto [texto, vezes] :
         {std::pair{QStringLiteral("pelo valor da compra que lhe fizemos de 30 BOVINOS para abate conforme Nota(s) Fiscal(is) "
                                   "Fatura Nº(s) 123"),
                    4},
          {QStringLiteral("Não tendo sido descontada ou colocada em cobrança em Banco, esta N.P.R. será liquidada em escritório na "
                          "praça de sua emissão."),
           4},
          {QStringLiteral("US$ 400,00"), 2},
          {QStringLiteral("Aos Quatorze dia(s) do mes de JANEIRO de 2027 por esta NOTA PROMISSÓRIA RURAL"), 2},
          {QStringLiteral("MS - a quantia de (QUATROCENTOS REAIS)"), 1},
          {QStringLiteral("MS a quantia de (QUATROCENTOS REAIS)"), 1}})
        EXPECT_EQ(t.count(texto), vezes) << texto.toStdString() << "\n" << t.toStdString();
    hands::tick(janela.RadioButton3);
    const QString recibo = visualiza(janela, QStringLiteral("recibo.pdf"));
    EXPECT_EQ(recibo.count(QStringLiteral("a importância líquida de US$ 400,00")), 2) << recibo.toStdString();
    EXPECT_GE(recibo.count(QStringLiteral("Empresa ") +
                           db_->host().scalar("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toString()),
              4);
}

// The plant of country 5860 writes its documents in Spanish: the day, the month and the amounts in Spanish
// words, the company that owns the branch as heading with its number written "00000000-0", the rancher's
// number as stored.
TEST_F(Documentos, TheSpanishSpeakingPlantsRuralNoteAndReceipt) {
    exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860");
    exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CIDADE, UF) VALUES (9301, 'FRIGORIFICO MATRIZ SA', "
         "'123456789', 'MONTEVIDEO', 'EX')");
    exec("INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (9301, 1)");
    exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (9301, 'DOLAR', 'US$')");
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CODIGO_INDICE = 9301 WHERE SEQUENCIAL_NOTA_ENTRADA = 9301");
    exec("INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE, INSCRICAO_PRODUTOR) VALUES "
         "(9301, 'ESTANCIA', 9301, '987654321')");
    exec("UPDATE KORVA_PEC.ACERTO SET ID_PROPRIEDADE_RURAL = 9301 WHERE ID_ACERTO = 9301");
    const QString palavras = scalar("SELECT UPPER(KORVA.EXTENSO_ESPANHOL(400, 9301)) FROM DUAL").toString();
    ASSERT_FALSE(palavras.isEmpty());
    TF_RFaturamentoEntrada janela(nullptr, 9301, 1);
    janela.show();
    hands::tick(janela.RadioButton2);
    const QString t = visualiza(janela, QStringLiteral("npr.pdf"));
    for (const QString& texto :
         {QStringLiteral("Aos Catorce dia(s) del mes de ENERO de 2027 por esta NOTA PROMISSÓRIA RURAL"), QStringLiteral("(") + palavras + ")",
          QStringLiteral("Empresa FRIGORIFICO MATRIZ SA"), QStringLiteral("CNPJ 12345678-9"),
          QStringLiteral("CNPJ/CPF Nº 12345678909"), QStringLiteral("MONTEVIDEO, 02 de DICIEMBRE de 2026")})
        EXPECT_GE(t.count(texto), 2) << texto.toStdString() << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("QUATROCENTOS")));
    hands::tick(janela.RadioButton3);
    const QString recibo = visualiza(janela, QStringLiteral("recibo.pdf"));
    for (const QString& texto :
         {QStringLiteral("parcial do total líquido de la factura 123 de 01/12/2026"),
          QStringLiteral("saldo do total líquido de la factura 123 de 01/12/2026"),
          QStringLiteral("a importância líquida de US$ 400,00 (") + palavras + ")", QStringLiteral("I.E.Nº 98765432-1"),
          QStringLiteral("CPF/CNPJ: 12345678909"), QStringLiteral("CNPJ 12345678-9")})
        EXPECT_GE(recibo.count(texto), 2) << texto.toStdString() << "\n" << recibo.toStdString();
}

TEST(Recibo, ReferenceLines) {
    using calculo::referenciaRecibo;
    const QString n = QStringLiteral("123"), d = QStringLiteral("01/12/2026");
    EXPECT_EQ(referenciaRecibo(true, 1, 1000, 1000, 1000, "NFe", n, d), QStringLiteral("total líquido da NFe 123 de 01/12/2026"));
    EXPECT_EQ(referenciaRecibo(false, 1, 1000, 1000, 1000, "NFe", n, d), QStringLiteral("total líquido da NFe 123 de 01/12/2026"));
    EXPECT_EQ(referenciaRecibo(true, 2, 1000, 1000, 600, "NFF", n, d), QStringLiteral("parcial do total líquido da NFF 123 de 01/12/2026"));
    EXPECT_EQ(referenciaRecibo(false, 2, 1000, 1000, 1000, "NFF", n, d), QStringLiteral("saldo do total líquido da NFF 123 de 01/12/2026"));
    // One form equal to neither the net value nor the note's value: the first copy has no text.
    EXPECT_EQ(referenciaRecibo(true, 1, 1000, 900, 800, "NFF", n, d), QString());
    EXPECT_EQ(calculo::DiaExtenso(14), QStringLiteral("Quatorze"));
    EXPECT_EQ(calculo::DiaExtenso(31, true), QStringLiteral("Treinta y uno"));
}

TEST_F(Documentos, AdvanceReceiptThroughTheOrdersPort) {
    exec("INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ID_ENTIDADE_PROPRIETARIO, "
         "ID_PROPRIEDADE_RURAL) VALUES (9301, 1, 9301, 201)");
    exec("UPDATE KORVA_VEN.ENTIDADE SET RG_INSCRICAO = '283000111', UF = 'MS' WHERE ID_ENTIDADE = 9301");
    exec("INSERT INTO KORVA_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, VALOR, TIPO, "
         "FAVORECIDO, DATA_PAGAMENTO) VALUES (9301, 9301, 2500.5, 'FRETE', 'JOAO PECUARISTA', :D)",
         {{"D", db::toJulian(QDate(2026, 12, 3))}});
    const QString t = textoPdf(calculo::reciboAdiantamento(9301), dir.filePath("adiantamento.pdf")).simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("(DOIS MIL E QUINHENTOS REAIS E CINQUENTA CENTAVOS)"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Campo Grande, 03 de DEZEMBRO de 2026")));
    const QString empresa = db_->host().scalar("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toString();
    for (const QString& texto :
         {QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma ") + empresa,
          QStringLiteral("a importância líquida de R$ 2.500,50"),
          QStringLiteral("referente ao pagamento de: adiantamento"), QStringLiteral("para compras futuras"),
          QStringLiteral("JOAO PECUARISTA I.E. Nº 283000111 UF MS"),
          QStringLiteral("nada mais tendo a receber."), QStringLiteral("Nome: JOAO PECUARISTA"),
          QStringLiteral("Endereço: Fazenda São João"), QStringLiteral("CPF/CNPJ: 12345678909"), QStringLiteral("Empresa: ") + empresa,
          QStringLiteral("Valor Recebido"),
          QStringLiteral("CNPJ ") + db_->host().scalar("SELECT CGC FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toString()})
        EXPECT_EQ(t.count(texto), 2) << texto.toStdString() << "\n" << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("Cópia")), 1);
    calculo::registraReciboAdiantamento();
    EXPECT_TRUE(bool(faturamento::reciboAdiantamento));
}

TEST_F(Documentos, RuralPromissoryNoteOfTheSecondModelWithItsContract) {
    exec("UPDATE KORVA_PEC.PARAMETROS SET MODELO_NPR = 1, OBSERVACAO_NPR = 'PAGAVEL EM CONTA' WHERE CODIGO_EMPRESA = 1");
    exec("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (9301, 'BANCO RURAL TESTE')");
    exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, CODIGO_BANCO, CODIGO_AGENCIA) "
         "VALUES (9301, 9301, 'JOAO PECUARISTA', '12345678909', 9301, '4321')");
    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET CODIGO_FORNECEDOR = 9301, SEQUENCIAL_NOTA_ENTRADA = 9301 "
         "WHERE SEQUENCIAL_TITULO_PAGAR IN (9301, 9302)");
    TF_RFaturamentoEntrada janela(nullptr, 9301, 1);
    janela.show();
    hands::tick(janela.RadioButton2);
    janela.HabilitaBotao();
    ASSERT_FALSE(janela.cbContrato->isHidden());
    // Without the contract only the notes' page: one payable, the line of the highest id (400.00).
    report::Document semContrato = janela.documento();
    EXPECT_EQ(semContrato.pageCount(), 1);
    const QString t1 = textoPdf(semContrato, dir.filePath("npr1.pdf")).simplified();
    EXPECT_EQ(t1.count(QStringLiteral("Nota Promissória Rural")), 2) << t1.toStdString();
    EXPECT_TRUE(t1.contains(QStringLiteral("Aos Quatorze dia(s) do mês de JANEIRO de 2027 por esta NOTA PROMISSÓRIA RURAL "
                                           "pagaremos à JOAO PECUARISTA CNPJ/CPF Nº 123.456.789-09")));
    EXPECT_TRUE(t1.contains(QStringLiteral("QUATROCENTOS REAIS")));
    EXPECT_TRUE(t1.contains(QStringLiteral("Chave: 9302")));
    EXPECT_TRUE(t1.contains(QStringLiteral("PAGAVEL EM CONTA")));
    EXPECT_FALSE(t1.contains(QStringLiteral("INSTRUMENTO PARTICULAR")));
    hands::tick(janela.cbContrato);
    report::Document comContrato = janela.documento();
    EXPECT_EQ(comContrato.pageCount(), 2);
    const QString t2 = textoPdf(comContrato, dir.filePath("npr2.pdf")).simplified();
    EXPECT_TRUE(t2.contains(QStringLiteral("INSTRUMENTO PARTICULAR DE COMPRA E VENDA DE BOVINOS PARA ABATE"))) << t2.toStdString();
    // The contract's price is every payable of the note, in words; the bank and agency of the seller.
    EXPECT_TRUE(t2.contains(QStringLiteral("(mil reais)")));
    EXPECT_TRUE(t2.contains(QStringLiteral("14/12/2026 - R$ ")) && t2.contains(QStringLiteral("14/01/2027 - R$ ")));
    EXPECT_TRUE(t2.contains(QStringLiteral("agência 4321, banco BANCO RURAL TESTE")));
    EXPECT_TRUE(t2.contains(QStringLiteral("123 emitida em: 01/12/2026")));
}

TEST_F(Documentos, PriceListPromissoryNotesOnePerLineAndLinkedNote) {
    // A promissory-note line without payable, and no note linked yet: nothing prints.
    exec(
        "INSERT INTO KORVA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, "
        "CODIGO_FORMA_PAGAMENTO, DATA, "
        "PERCENTAGEM, VALOR, SITUACAO_PAGAMENTO) VALUES (9303, 9301, 1, :V, 0, 1500, 'R')",
        {{"V", db::toJulian(QDate(2027, 2, 5))}});
    TF_RCalculoFaturamentoEntrada janela(nullptr, 9301, 1);
    janela.show();
    EXPECT_FALSE(janela.RadioButton2->isEnabled());
    EXPECT_TRUE(janela.documento().isEmpty());
    // The settlement's own note and a second one linked: the line prints once for each; a complement does not
    // count.
    exec(
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, "
        "TOTAL_PRODUTOS) VALUES (9302, 1, 124, 10)");
    exec(
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, "
        "TOTAL_PRODUTOS) VALUES (9303, 1, 125, 10)");
    for (auto [id, nota, tipo] : {std::tuple{9301, 9301, "F"}, {9302, 9302, "J"}, {9303, 9303, "C"}})
        exec(
            "INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, "
            "SEQUENCIAL_NOTA_ENTRADA, TIPO_NOTA) "
            "VALUES (:I, 9301, :N, :T)",
            {{"I", id}, {"N", nota}, {"T", QString::fromLatin1(tipo)}});
    const QString t = visualiza(janela, QStringLiteral("npcalc.pdf"));
    EXPECT_EQ(t.count(QStringLiteral("Não Negociável")), 4) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Aos Cinco dia(s) do mes de FEVEREIRO de 2027")));
    EXPECT_TRUE(t.contains(QStringLiteral("(MIL E QUINHENTOS REAIS)")));
    EXPECT_TRUE(t.contains(QStringLiteral("a JOAO PECUARISTA"))) << t.toStdString();
    // The rancher's number as registered (the settlement's own window formats it).
    EXPECT_TRUE(t.contains(QStringLiteral("CNPJ/CPF Nº 12345678909"))) << t.toStdString();
    // Issued today, not on a payable's date.
    const QDate hoje = db::fromJulian(scalar("SELECT TRUNC(SYSDATE) FROM DUAL").toDouble()).date();
    EXPECT_TRUE(t.contains(calculo::dataPorExtenso(hoje).simplified())) << t.toStdString();
    // An issuer who is no employee is pointed out, but kept: the note prints the entity typed.
    prompts->answer(ui::mrOk, QStringLiteral("não é um funcionário válido"));
    hands::type(janela.NumEdit1, "9301");
    EXPECT_EQ(janela.NumEdit1->value(), 9301);
    EXPECT_TRUE(janela.Label2->text().isEmpty());
    // The focus went back to the code: leaving it for "Visualiza" points it out again, and the preview opens.
    prompts->answer(ui::mrOk, QStringLiteral("não é um funcionário válido"));
    const QString outro = visualiza(janela, QStringLiteral("npcalc2.pdf"));
    EXPECT_TRUE(outro.contains(QStringLiteral("Emitente JOAO PECUARISTA"))) << outro.toStdString();
}

// "Pesquisa Emitente" and F3 in the issuer's code offer the employees; the one chosen is the issuer, in the
// settlement's window and in the price list's, which share it.
TEST_F(Documentos, TheIssuerIsChosenFromTheEmployeesByItsButtonAndByF3) {
    ui::ModalDriver m;
    QString consulta;
    m.on("F_PesquisaGlobal5", [&](ui::Form& f) {
        auto& p = static_cast<TPesquisaBase&>(f);
        consulta = p.Query->sql().text();
        EXPECT_FALSE(p.Query->locate(p.Query->field(0).fieldName(), 9301));  // the rancher is no employee
        EXPECT_TRUE(p.Query->locate(p.Query->field(0).fieldName(), 9302));
        return int(ui::mrOk);
    });
    TF_RFaturamentoEntrada acerto(nullptr, 9301, 1);
    acerto.show();
    ASSERT_TRUE(hands::press(acerto.SpeedButton2));
    EXPECT_EQ(acerto.NumEdit1->value(), 9302);
    EXPECT_EQ(acerto.Label2->text(), "MARIA EMITENTE");
    EXPECT_TRUE(consulta.contains("CODIGO_TIPO_ENTIDADE = 7")) << consulta.toStdString();
    TF_RCalculoFaturamentoEntrada calculo(nullptr, 9301, 1);
    calculo.show();
    ASSERT_TRUE(hands::pressKey(calculo.NumEdit1, "F3"));
    EXPECT_EQ(calculo.NumEdit1->value(), 9302);
    EXPECT_EQ(calculo.Label2->text(), "MARIA EMITENTE");
}

// What the window offers the note-printing routine: the producer notes of the order, property and rancher as
// runs; the Funrural shown on the note by the company's parameter or else by the rancher's own flag; cents cut.
TEST_F(Documentos, TheRoutinesOfferedToTheNotePrinting) {
    exec("INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ID_ENTIDADE_PROPRIETARIO) VALUES (9301, 1, 9301)");
    exec("UPDATE KORVA_PEC.ACERTO SET ID_ORDEM_COMPRA_GADO = 9301, ID_PROPRIEDADE_RURAL = 9301 WHERE ID_ACERTO = 9301");
    int id = 9301;
    for (auto [numero, propriedade] : {std::pair{"9", 9301}, {"5", 9301}, {"6", 9301}, {"5", 9301}, {"7", 9302}})
        exec("INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, "
             "ID_ENTIDADE, NUMERO_NOTA_FISCAL_PRODUTOR) VALUES (:I, 9301, :P, 9301, :N)",
             {{"I", id++}, {"P", propriedade}, {"N", numero}});
    TF_RFaturamentoEntrada janela(nullptr, 9301, 1);
    EXPECT_EQ(janela.Concatena_NFP(9301), "5 a 6 e 9");
    exec("UPDATE KORVA_PEC.ACERTO SET ID_PROPRIEDADE_RURAL = 9302 WHERE ID_ACERTO = 9301");
    EXPECT_EQ(janela.Concatena_NFP(9301), "7");
    exec("INSERT INTO KORVA_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, DESTACA_FUNRURAL) VALUES (9301, 9301, 1)");
    exec("UPDATE KORVA_PEC.PARAMETROS SET DESTACA_FUNRURAL_NOTA = 2 WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(janela.VerificaDestacaFunrural(), 1);
    exec("UPDATE KORVA_PEC.PECUARISTA SET DESTACA_FUNRURAL = 0 WHERE ID_PECUARISTA = 9301");
    EXPECT_EQ(janela.VerificaDestacaFunrural(), 0);
    exec("DELETE FROM KORVA_PEC.PECUARISTA WHERE ID_PECUARISTA = 9301");
    EXPECT_EQ(janela.VerificaDestacaFunrural(), 2);
    EXPECT_DOUBLE_EQ(TF_RFaturamentoEntrada::Truncar(2.675), 2.67);
    EXPECT_DOUBLE_EQ(TF_RFaturamentoEntrada::Truncar(0.29), 0.29);
}

}  // namespace
