#include "finance/receivables/verificar_faixa_nosso_numero.h"

#include "edoc/control/mensagem_nosso_numero.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"

namespace {

void mostra(const QString& texto, const QVariant& conta) {
    TF_MensagemNossoNumero janela;
    janela.lblMensagem->setCaption(texto);
    janela.SeqNumeroConta = conta;
    janela.showModal();
}

}  // namespace

bool verificarFaixaNossoNumero(const QVariant& banco, const QVariant& sequencialConta) {
    try {
        db::Query q;
        q.setSql(QStringLiteral(
            "SELECT /*PRG# 4405*/ NVL(B.TIPO_NUMERACAO_BOLETO, 'B') TIPO_NUMERACAO_BOLETO,\n"
            "       CASE NVL(B.TIPO_NUMERACAO_BOLETO, 'B') WHEN 'B' THEN NVL(B.NUMERO_BOLETO, 0)\n"
            "                                              WHEN 'C' THEN NVL(CC.NUMERO_BOLETO, 0) END NUMERO_BOLETO,\n"
            "       B.NOME NOME_BANCO, CC.NUMERO_CONTA || '-' || CC.DIGITO || '(' || CC.NOME || ')' NOME_CONTA,\n"
            "       CC.NOSSO_NUMERO_INI, CC.NOSSO_NUMERO_FIM, CC.FLAG_MENSAGEM, CC.QUANTIDADE_RESTA_MSG\n"
            "  FROM KORVA_FIN.BANCO B\n"
            "  JOIN KORVA_FIN.AGENCIA AG ON AG.CODIGO_BANCO = B.CODIGO_BANCO\n"
            "  JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.ID_AGENCIA = AG.ID_AGENCIA\n"
            " WHERE B.CODIGO_BANCO = :CODIGO_BANCO AND CC.SEQUENCIAL_CONTA_CORRENTE = :SEQ_NUMERO_CONTA"));
        q.paramByName(QStringLiteral("CODIGO_BANCO")).setValue(banco);
        q.paramByName(QStringLiteral("SEQ_NUMERO_CONTA")).setValue(sequencialConta);
        q.open();
        if (q.isEmpty() || q.fieldByName(QStringLiteral("NOSSO_NUMERO_FIM")).isNull()) return false;
        const double ultimo = q.fieldByName(QStringLiteral("NUMERO_BOLETO")).asFloat();
        const double fim = q.fieldByName(QStringLiteral("NOSSO_NUMERO_FIM")).asFloat();
        const double proximo = ultimo + 1;
        const bool porBanco = q.fieldByName(QStringLiteral("TIPO_NUMERACAO_BOLETO")).asString() == QLatin1String("B");
        const QString conta =
            QStringLiteral("da conta corrente ") + q.fieldByName(QStringLiteral("NOME_CONTA")).asString() + QLatin1Char(' ');
        const QString linhas = QStringLiteral("\rNosso-Número: \r Atual  -> ") + db::floatToStr(proximo) +
                               QStringLiteral("\r Limite -> ") + db::floatToStr(fim) +
                               QStringLiteral("\r\rEntre em contato com o Banco ") +
                               q.fieldByName(QStringLiteral("NOME_BANCO")).asString() +
                               QStringLiteral(", para obter uma nova faixa.");
        if (proximo >= fim) {
            mostra(QStringLiteral("A faixa de nosso-número ") + (porBanco ? QString() : conta) +
                       QStringLiteral("acabou!") + linhas,
                   sequencialConta);
            return proximo > fim;
        }
        if (ultimo + q.fieldByName(QStringLiteral("QUANTIDADE_RESTA_MSG")).asFloat() >= fim &&
            q.fieldByName(QStringLiteral("FLAG_MENSAGEM")).asInteger() == 1)
            mostra(QStringLiteral("A faixa de nosso-número atual ") + (porBanco ? QString() : conta) +
                       QStringLiteral("está acabando!!") + linhas,
                   sequencialConta);
        return false;
    } catch (const std::exception&) {
        return false;
    }
}
