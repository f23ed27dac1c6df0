#include "edoc/manager/email_transportadora.h"

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "tests/edoc/manager/cte_fixture.h"

namespace {

using namespace edoc::manager;

// Load 8801 of carrier 8801 with 23 notes (only the first authorised), load 8802 of the same carrier with
// one note; the carrier has two addresses and a template with every placeholder.
class EmailTransportadoraTest : public manager_test::CTeTest {
  protected:
    EmailTransportadoraTest() {
        sql("UPDATE KORVA_FIS.EMPRESA SET MAIL_FATURAMENTO_SAIDA = 'faturamento@frigovale.com.br'");
        sql("INSERT INTO KORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES (8801, 3, "
            "'Romaneio <SEQUENCIAL_ROMANEIO> placa <placa_veiculo>', 'Prezada <razao_social_transportadora>,\r\n"
            "<lista_dados_notas>')");
        sql("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (8801, 'Transvale')");
        sql("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (8801, 8801, 'FA', 'a@transvale.com.br')");
        sql("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (8802, 8801, 'CO', 'b@transvale.com.br')");
        sql("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, ID_AUTO_TEXTO, "
            "ENVIAR_EMAIL_TRANSPORTADORA) VALUES (8801, 8801, 'Transvale Ltda', 8801, 1)");
        for (int r : {8801, 8802})
            sql(QString("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, "
                        "PLACA_VEICULO) VALUES (%1, 1, 8801, 'ABC1D23')").arg(r));
        for (int i = 1; i <= 24; ++i) {
            const int romaneio = i <= 23 ? 8801 : 8802;
            sql(QString("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NUMERO_NOTA, SEQUENCIAL_ROMANEIO, "
                        "SEQUENCIAL_PEDIDO, PESO_BRUTO, VALOR_TOTAL) VALUES (%1, %2, %3, %4, 100, 250)")
                    .arg(88000 + i).arg(5000 + i).arg(romaneio).arg(700 + i));
            sql(QString("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, TIPO_DOCUMENTO, ORIGEM, "
                        "SEQUENCIAL_NOTA, NUMERO_DOCUMENTO, SITUACAO, DATA_EMISSAO) VALUES (%1, 1, 1, 'F', %2, %3, '%4', "
                        "TO_DATE('16/06/2025', 'DD/MM/YYYY'))")
                    .arg(88000 + i).arg(88000 + i).arg(5000 + i).arg(i == 1 || i == 24 ? "A" : "D"));
        }
    }
    QStringList logs;
};

TEST_F(EmailTransportadoraTest, LoadsAreListedTenNotesPerEmailPerAddress) {
    enviarEmailTransportadora({{88001, "A"}, {88024, "A"}, {88002, "D"}}, [this](const QString& t) { logs << t; });
    db::Query q;
    q.setSql("SELECT DESTINATARIO, ASSUNTO, MENSAGEM, CHAVE, CODIGO_EMPRESA, REMETENTE, TIPO, ENVIADO "
             "  FROM KORVA.NOTIFICACAO WHERE TABELA = 'KORVA_NFE.NOTA_FISCAL' ORDER BY ID_NOTIFICACAO");
    q.open();
    QStringList assuntos, chaves;
    QList<int> notasPorEmail;
    for (q.first(); !q.eof(); q.next()) {
        assuntos << q.field(1).asString();
        chaves << q.field(3).asString();
        notasPorEmail << int(q.field(2).asString().count("     Nota: "));
        EXPECT_EQ(q.field(5).asString(), "faturamento@frigovale.com.br");
        EXPECT_EQ(q.field(6).asString() + q.field(7).asString(), "E0");
        if (notasPorEmail.last() == 10) {
            EXPECT_TRUE(q.field(2).asString().endsWith("CONTINUE..."));
        }
    }
    // The higher load first; two addresses per e-mail; 23 notes as 10, 10 and 3.
    EXPECT_EQ(notasPorEmail, (QList<int>{1, 1, 10, 10, 10, 10, 3, 3}));
    EXPECT_EQ(assuntos.first(), "Romaneio 8802 placa ABC1D23");
    EXPECT_EQ(assuntos.last(), "Romaneio 8801 placa ABC1D23");
    // Every e-mail carries the last note handed in, whichever load it lists.
    EXPECT_EQ(chaves, QStringList(8, "88002"));
    EXPECT_EQ(logs.first(), "Enviando e-mail para Transportadora ...");
    EXPECT_TRUE(logs.contains("E-mail do Romaneio (8801) enviado para Transportadora (8801)."));
    EXPECT_EQ(logs.last(), "Envio de email para Transportadora finalizado.");
}

TEST_F(EmailTransportadoraTest, CarrierWithoutTheSwitchGetsNothing) {
    sql("UPDATE KORVA_VEN.TRANSPORTADORA SET ENVIAR_EMAIL_TRANSPORTADORA = 0");
    enviarEmailTransportadora({{88001, "A"}}, [this](const QString& t) { logs << t; });
    EXPECT_TRUE(logs.isEmpty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.NOTIFICACAO WHERE TABELA = 'KORVA_NFE.NOTA_FISCAL'").toInt(), 0);
}

}  // namespace
