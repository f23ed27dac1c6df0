// Customers' shipping files in every format, the value rules and the queued mails with the file attached.
#include "edoc/manager/arquivo_expedicao.h"

#include "platform/db/database.h"
#include "tests/edoc/records/records_fixture.h"

using edoc::manager::NotaExpedicao;
using edoc::manager::TArquivoExpedicao;
using korva::test::RecordsTest;

namespace {

class ArquivoExpedicaoTest : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        arquivo = std::make_unique<TArquivoExpedicao>(
            db->database(), [this](const QString& t, bool vermelho) { log << (vermelho ? "[v] " : "") + t; });
    }
    // Replaces the fields of layout 1 and sets its format.
    void layout(const QString& formato, const QList<QPair<QString, QString>>& campos) {
        sql("DELETE FROM KORVA_VEN.LAYOUT_EXP_REC_CAMPOS");
        c().execute("UPDATE KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC SET FORMATO = :F", {{"F", formato}});
        int ordem = 0;
        for (const auto& [campo, mascara] : campos) {
            ++ordem;
            c().execute(
                "INSERT INTO KORVA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, "
                "ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, FORMATO, ORDEM) VALUES (:O, 1, :C, :M, :O)",
                {{"O", ordem}, {"C", campo}, {"M", mascara}});
        }
    }
    // Runs the selection of note 7301 and answers the attached file's text.
    QString enviar() {
        arquivo->enviarArquivosExpedicao({nota});
        const QVariant anexo = valor("SELECT MAX(ID_NOTIFICACAO_ANEXO) FROM KORVA.NOTIFICACAO_ANEXO");
        if (anexo.isNull()) return {};
        return QString::fromLatin1(
            valor("SELECT ANEXO FROM KORVA.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO_ANEXO = " +
                  anexo.toString())
                .toByteArray());
    }

    std::unique_ptr<TArquivoExpedicao> arquivo;
    QStringList log;
    NotaExpedicao nota{7301, 5, "Supermercado Pantanal Ltda", 1, "501", "PED-9001"};
};

TEST_F(ArquivoExpedicaoTest, PosicionalDaDemonstracaoEnfileiradoComAnexo) {
    EXPECT_EQ(enviar(), "000000501ABC       000000012,5020260315\r\n");
    EXPECT_EQ(valor("SELECT NOME_ARQUIVO FROM KORVA.NOTIFICACAO_ANEXO").toString(), "EXPEDICAO_NF501.txt");
    EXPECT_EQ(
        valor("SELECT DESTINATARIO || '|' || ASSUNTO || '|' || MENSAGEM || '|' || REMETENTE || '|' || TABELA "
              "|| '|' || CHAVE || '|' || ENVIADO || '|' || ID_PROCESSO_NOTIFICACAO FROM KORVA.NOTIFICACAO")
            .toString(),
        "nfe@pantanal.com.br|Expedição do pedido PED-9001|Segue o arquivo da expedição do pedido "
        "PED-9001.|expedicao@frigovale.com.br|KORVA_NFE.NOTA_FISCAL|7301|0|7");
    EXPECT_TRUE(log.contains("Envio de email com o Layout da Expedição finalizado."));
}

TEST_F(ArquivoExpedicaoTest, MascarasDeNumeroTextoEData) {
    EXPECT_EQ(arquivo->formatarNumeroLayout("000000000,00", 12.5), "000000012,50");
    EXPECT_EQ(arquivo->formatarNumeroLayout("999999999,99", 12.5), "12,5");
    EXPECT_EQ(arquivo->completarTextoLayout("XXXXXXXXXX", "ABC"), "ABC       ");
    EXPECT_EQ(arquivo->completarTextoLayout("XXXXXXXXXX", "ABCDEFGHIJKLMN"), "ABCDEFGHIJ");
    EXPECT_EQ(arquivo->formatarDataHoraLayout("15/03/2026 14:30:00", "HH24MI"), "1430");
}

TEST_F(ArquivoExpedicaoTest, CadaFormato) {
    struct Caso {
        QString formato;
        QList<QPair<QString, QString>> campos;
        QString esperado;
    };
    const QList<Caso> casos = {
        {"P",
         {{"TEXTO_FIXO", "A;B"}, {"PESO_LIQUIDO", "999999999,99"}, {"TEXTO_FIXO", "C;D"}, {"CAIXAS", "9999"}},
         "A;B;12,5;C D;2\r\n"},
        {"I",
         {{"CODIGO_PRODUTO", "XXXXX"}, {"DATA_EXPEDICAO", "yyyymmdd"}, {"LOTE", "XXXXXXXX"}},
         "ABC|20260315|L0315\r\n"},
        {"T",
         {{"CODIGO_PRODUTO", "XXXXX"}, {"PESO_LIQUIDO", "999999999,99"}, {"ZEROS", "0000"}},
         "ABC,12.5,0000\r\n"},
        {"E",
         {{"CODIGO_PRODUTO", "XXXXX"}, {"PESO_LIQUIDO", "000000000,00"}},
         "Codigo do Produto;Peso Liquido\r\nABC;000000012,50\r\n"},
        {"J",
         {{"CODIGO_PRODUTO", "XXXXX"}, {"PESO_LIQUIDO", "000000000,00"}, {"DATA_EXPEDICAO", "yyyymmdd"}},
         "[{\"Codigo do Produto\":\"ABC\",\"Peso Liquido\":12.5,\"Data da Expedicao\":\"20260315\"}]\r\n"},
        // Members in the layout's order; two fixed texts stay two members.
        {"J",
         {{"TEXTO_FIXO", "A"}, {"CODIGO_PRODUTO", "XXXXX"}, {"TEXTO_FIXO", "B"}},
         "[{\"Texto Fixo\":\"A\",\"Codigo do Produto\":\"ABC\",\"Texto Fixo\":\"B\"}]\r\n"},
    };
    for (const Caso& caso : casos) {
        sql("DELETE FROM KORVA.NOTIFICACAO_ANEXO");
        layout(caso.formato, caso.campos);
        EXPECT_EQ(enviar(), caso.esperado) << caso.formato.toStdString() << "\n"
                                           << log.join("\n").toStdString();
    }
    // The file names carry the format's extension.
    EXPECT_EQ(valor("SELECT NOME_ARQUIVO FROM KORVA.NOTIFICACAO_ANEXO").toString(), "EXPEDICAO_NF501.json");
}

TEST_F(ArquivoExpedicaoTest, LayoutInativoCampoNaoOferecidoESemEmail) {
    sql("UPDATE KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC SET ATIVO = 0");
    sql("UPDATE KORVA_FIN.CLIENTE SET ENVIAR_ARQUIVO_EXPEDICAO_EMAIL = 0 WHERE ID_ENTIDADE = 5");
    EXPECT_TRUE(enviar().isEmpty());
    EXPECT_EQ(log.last(),
              "[v] Arquivo Expedição não enviado porque o Layout 1 parametrizado nas Preferências do "
              "Cliente 5 não está Ativo.");

    sql("UPDATE KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC SET ATIVO = 1");
    sql("UPDATE KORVA_FIN.CLIENTE SET ENVIAR_ARQUIVO_EXPEDICAO_EMAIL = 1 WHERE ID_ENTIDADE = 5");
    // A code the data view does not offer never reaches the query: the file goes without it.
    layout("F", {{"CODIGO_PRODUTO", "XXXXX"}, {"SENHA FROM KORVA.USUARIO --", "X"}});
    EXPECT_EQ(enviar(), "ABC  \r\n");
    // A layout without fields sends nothing and leaves the next notes to follow.
    sql("DELETE FROM KORVA.NOTIFICACAO_ANEXO");
    layout("F", {});
    log.clear();
    EXPECT_NO_THROW(arquivo->enviarArquivosExpedicao({nota, nota}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.NOTIFICACAO_ANEXO").toInt(), 0);

    layout("F", {{"CODIGO_PRODUTO", "XXXXX"}});
    sql("DELETE FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 5 AND TIPO_MAIL = 'FA'");
    EXPECT_TRUE(enviar().isEmpty());
    EXPECT_EQ(log.last(),
              "[v] Este cliente não possui email parametrizado no cadastro de entidade, para o "
              "recebimento do documento 501!");
}

TEST_F(ArquivoExpedicaoTest, VirgulaDaPrimeiraColunaNumeroNuloELayoutInexistente) {
    // In a comma file the first column keeps a number's decimal comma; only the later ones turn it to ".".
    layout("T",
           {{"PESO_LIQUIDO", "999999999,99"}, {"CODIGO_PRODUTO", "XXXXX"}, {"PESO_LIQUIDO", "999999999,99"}});
    EXPECT_EQ(enviar(), "12,5,ABC,12.5\r\n");

    // A weight the reader did not record is the number 0 in JSON, as in every other kind.
    sql("DELETE FROM KORVA.NOTIFICACAO_ANEXO");
    sql("UPDATE KORVA_VEN.EXPEDICAO_LEITURA SET PESO_LIQUIDO = NULL WHERE ID_NOTA_FISCAL = 7301");
    layout("J", {{"CODIGO_PRODUTO", "XXXXX"}, {"PESO_LIQUIDO", "000000000,00"}});
    EXPECT_EQ(enviar(), "[{\"Codigo do Produto\":\"ABC\",\"Peso Liquido\":0}]\r\n");

    // A layout id that names no layout refuses nothing: the run goes on and finds nothing to write.
    sql("DELETE FROM KORVA.NOTIFICACAO_ANEXO");
    sql("UPDATE KORVA_FIN.CLIENTE SET ID_LAYOUT_ARQUIVO_EXP_REC = 99 WHERE ID_ENTIDADE = 5");
    log.clear();
    EXPECT_TRUE(enviar().isEmpty());
    EXPECT_EQ(log, QStringList({"Configurando Layout Da Expedição para envio de email...",
                                "Carregando parâmetros..."}));
}

TEST_F(ArquivoExpedicaoTest, MensagemVermelhaSuprimeOEncerramento) {
    // The file is written, but the mail cannot be queued (its attachment table is gone): the red line
    // must not be followed by the "finished" one.
    sql("DROP TABLE KORVA.NOTIFICACAO_ANEXO");
    arquivo->enviarArquivosExpedicao({nota});
    ASSERT_TRUE(arquivo->vExisteAutoTexto);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().startsWith("[v] ocorreu um erro e não foi possível gerar na Notificação"))
        << log.join("\n").toStdString();
    EXPECT_FALSE(log.contains("Envio de email com o Layout da Expedição finalizado."));
}

}  // namespace
