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
    db::Query q;
    q.setSql(QStringLiteral(
        "SELECT /*PRG# 4405*/ NVL(B.TIPO_NUMERACAO_BOLETO, 'B') TIPO_NUMERACAO_BOLETO,\n"
        "       CASE WHEN NVL(B.TIPO_NUMERACAO_BOLETO, 'B') = 'B' AND B.NUMERO_BOLETO IS NOT NULL\n"
        "            THEN B.NUMERO_BOLETO ELSE C.NUMERO_BOLETO END NUMERO_BOLETO,\n"
        "       C.NOSSO_NUMERO_FIM, C.QUANTIDADE_RESTA_MSG, C.FLAG_MENSAGEM, C.NOME NOME_CONTA, B.NOME "
        "NOME_BANCO\n"
        "  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.BANCO B\n"
        " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :CONTA AND B.CODIGO_BANCO = :BANCO"));
    q.paramByName(QStringLiteral("CONTA")).setValue(sequencialConta);
    q.paramByName(QStringLiteral("BANCO")).setValue(banco);
    q.open();
    if (q.isEmpty() || q.fieldByName(QStringLiteral("NOSSO_NUMERO_FIM")).isNull()) return false;
    const double atual = q.fieldByName(QStringLiteral("NUMERO_BOLETO")).asFloat();
    const double fim = q.fieldByName(QStringLiteral("NOSSO_NUMERO_FIM")).asFloat();
    const QString faixa = QStringLiteral("Nosso-Número: \n Atual  -> ") + db::floatToStr(atual) +
                          QStringLiteral("\n Limite -> ") + db::floatToStr(fim) + QStringLiteral("\n\n");
    const QString conta = q.fieldByName(QStringLiteral("NOME_CONTA")).asString();
    const QString contato = QStringLiteral("Entre em contato com o Banco ") +
                            q.fieldByName(QStringLiteral("NOME_BANCO")).asString() +
                            QStringLiteral(", para obter uma nova faixa.");
    if (atual + 1 > fim) {
        mostra(QStringLiteral("A faixa de nosso-número ") + conta + QStringLiteral(" acabou!\n\n") + faixa +
                   contato,
               sequencialConta);
        return true;
    }
    if (q.fieldByName(QStringLiteral("FLAG_MENSAGEM")).asInteger() == 1 &&
        fim - atual < q.fieldByName(QStringLiteral("QUANTIDADE_RESTA_MSG")).asFloat()) {
        mostra(QStringLiteral("A faixa de nosso-número ") + conta + QStringLiteral(" está acabando!!\n\n") +
                   faixa + contato,
               sequencialConta);
    }
    return false;
}
