#include "edoc/control/integracoes_viagem.h"

#include "logistics/integrations/monitoramento_viagem.h"
#include "logistics/integrations/safe_trace.h"
#include "logistics/integrations/viagem_sivira.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

namespace edoc {

namespace {

// Notes of a load still being issued ('G', also when empty) and notes approved ('I').
const char* const kContagemNotas =
    "       (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA NS\n"
    "         WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND NVL(NS.SITUACAO, 'G') = 'G') "
    "POSSUI_NOTA_PENDENTES,\n"
    "       (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA NS\n"
    "         WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND NS.SITUACAO = 'I') POSSUI_NOTA_APROVADAS,\n"
    "       NVL(R.STATUS_MONITORAMENTO, 'P') STATUS_MONITORAMENTO\n";

// The load a trip is known by: a transshipment load goes under its master load. The flag of either name
// marks a transshipment.
const char* const kRomaneioDaViagem =
    "       CASE WHEN NVL(R.TRANSBORDO_CARGA, NVL(R.TRANSBORDO, 0)) = 1\n"
    "            THEN NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO)\n"
    "            ELSE R.SEQUENCIAL_ROMANEIO END SEQUENCIAL_ROMANEIO, R.POSSUI_ROMANEIO_TRANSBORDO,\n";

// "P", or a status that reads as the number 0. Any other text is not waiting to be sent.
bool aguardandoEnvio(const QString& status) {
    bool numero = false;
    const int valor = status.trimmed().toInt(&numero);
    return status == "P" || (numero && valor == 0);
}

}  // namespace

bool utilizaSistemaMonitoramento(int empresa) {
    return db::defaultDatabase()
               ->connection()
               .scalar("SELECT CASE WHEN NVL(UTILIZA_MONITORAMENTO_VIAGEM, 0) = 1 AND LAYOUT_INTEGRACAO = 'R'\n"
                       "            THEN 1 ELSE 0 END FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA",
                       {{"EMPRESA", empresa}})
               .toInt() == 1;
}

bool utilizaIntegracaoSafeTrace(int empresa) {
    return db::defaultDatabase()
               ->connection()
               .scalar("SELECT NVL(INTEGRA_SAFE_TRACE, 0) FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA",
                       {{"EMPRESA", empresa}})
               .toInt() == 1;
}

// After the notes of a load were sent: the trip XML, the traceability and the monitoring window, each when
// the company uses it.
void integracoesAposEnvio(int empresa, const LogIntegracao& exibirLog) {
    if (utilizaSistemaMonitoramento(empresa)) enviarXmlMonitoramentoViagem(empresa, exibirLog);
    if (utilizaIntegracaoSafeTrace(empresa)) enviarSafeTraceRomaneios(empresa, exibirLog);
    const bool monitoramento =
        db::defaultDatabase()
            ->connection()
            .scalar("SELECT COUNT(*) FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA\n"
                    "   AND NVL(UTILIZA_MONITORAMENTO_VIAGEM, 0) = 1 AND LAYOUT_INTEGRACAO IN ('T', 'A')",
                    {{"EMPRESA", empresa}})
            .toInt() > 0;
    if (monitoramento) enviarMonitoramentoViagem(empresa, exibirLog);
}

void enviarMonitoramentoViagem(int empresa, const LogIntegracao& exibirLog) {
    db::Query q;
    q.setSql(QString("SELECT P.UTILIZA_MONITORAMENTO_VIAGEM,\n") + kRomaneioDaViagem + kContagemNotas +
             "  FROM KORVA_VEN.ROMANEIO R JOIN KORVA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
             " WHERE R.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14)\n"
             "   AND P.UTILIZA_MONITORAMENTO_VIAGEM = 1 AND P.LAYOUT_INTEGRACAO IN ('T', 'A')\n"
             " ORDER BY R.SEQUENCIAL_ROMANEIO");
    q.open();
    if (!q.isEmpty()) exibirLog("Iniciando Integração", Qt::black);
    for (q.first(); !q.eof(); q.next()) {
        if (q.fieldByName("UTILIZA_MONITORAMENTO_VIAGEM").asInteger() != 1 ||
            q.fieldByName("POSSUI_NOTA_PENDENTES").asInteger() > 0 ||
            !aguardandoEnvio(q.fieldByName("STATUS_MONITORAMENTO").asString()))
            continue;
        const int romaneio = int(q.fieldByName("SEQUENCIAL_ROMANEIO").asInteger());
        exibirLog(" ", Qt::black);
        try {
            const ResultadoMonitoramentoViagem r = enviarMonitoramento(empresa, romaneio);
            if (r.viagemFaturada) {
                exibirLog("Envio da Integração Concluída!", Qt::darkGreen);
                exibirLog(r.retorno, Qt::darkGreen);
            } else {
                exibirLog("Erro: " + r.retorno, Qt::red);
            }
        } catch (const std::exception& e) {
            exibirLog("Falha ao enviar o integração da Viagem Monitoramento do Romaneio: " + QString::number(romaneio) +
                          ". Erro: " + QString::fromUtf8(e.what()),
                      Qt::red);
        }
    }
}

namespace {

const char* const kRomaneiosDasNotas =
    "  FROM KORVA_VEN.ROMANEIO R\n"
    "  LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
    " WHERE R.SEQUENCIAL_ROMANEIO IN (SELECT NS.SEQUENCIAL_ROMANEIO FROM KORVA_MAT.NOTA_SAIDA NS\n"
    "                                  WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1))\n"
    " ORDER BY R.SEQUENCIAL_ROMANEIO";

// `Q_RomaneioEnvioXMLMonitoramento`: the loads of the selected notes with their carrier's monitoring.
void abrirRomaneiosDasNotas(db::Query& q) {
    q.setSql(QString("SELECT NVL(T.UTILIZA_SISTEMA_MONITORAMENTO, 0) UTILIZA_SISTEMA_MONITORAMENTO,\n"
                     "       R.PROTOCOLO_ENVIO_MONI,\n") +
             kRomaneioDaViagem + kContagemNotas + kRomaneiosDasNotas);
    q.open();
}

}  // namespace

void enviarXmlMonitoramentoViagem(int empresa, const LogIntegracao& exibirLog) {
    db::Query q;
    abrirRomaneiosDasNotas(q);
    for (q.first(); !q.eof(); q.next()) {
        if (q.fieldByName("UTILIZA_SISTEMA_MONITORAMENTO").asInteger() != 1 ||
            q.fieldByName("POSSUI_NOTA_PENDENTES").asInteger() > 0 || q.fieldByName("STATUS_MONITORAMENTO").asString() != "P")
            continue;
        const int romaneio = int(q.fieldByName("SEQUENCIAL_ROMANEIO").asInteger());
        exibirLog("", Qt::black);
        exibirLog("Iniciando o envio do XML da Viagem... Romaneio: " + QString::number(romaneio), Qt::black);
        try {
            const ResultadoIntegracaoViagem r = enviarIntegracaoViagem(romaneio, empresa);
            const QString& mensagem = r.mensagem;
            if (r.codigo <= 0) {
                exibirLog("Erro: " + mensagem, Qt::red);
            } else {
                exibirLog("Envio do XML Concluído!", Qt::darkGreen);
                exibirLog(mensagem, Qt::darkGreen);
            }
        } catch (const std::exception& e) {
            exibirLog("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: " + QString::number(romaneio) +
                          ". Erro: " + QString::fromUtf8(e.what()),
                      Qt::red);
        }
    }
}

void cancelarMonitoramentoViagem(int empresa, const LogIntegracao& exibirLog) {
    db::Query q;
    abrirRomaneiosDasNotas(q);
    for (q.first(); !q.eof(); q.next()) {
        const QString status = q.fieldByName("STATUS_MONITORAMENTO").asString();
        if (q.fieldByName("UTILIZA_SISTEMA_MONITORAMENTO").asInteger() != 1 ||
            q.fieldByName("POSSUI_NOTA_PENDENTES").asInteger() > 0 || (status != "A" && status != "M") ||
            q.fieldByName("POSSUI_NOTA_APROVADAS").asInteger() > 0)
            continue;
        const int romaneio = int(q.fieldByName("SEQUENCIAL_ROMANEIO").asInteger());
        exibirLog("", Qt::black);
        exibirLog("Iniciando o cancelamento da Integração da Viagem...", Qt::black);
        try {
            const ResultadoIntegracaoViagem r = cancelarIntegracaoViagem(
                q.fieldByName("PROTOCOLO_ENVIO_MONI").asString().toInt(), QString::number(romaneio), empresa);
            const QString& mensagem = r.mensagem;
            if (r.codigo <= 0) {
                exibirLog("Erro: " + mensagem, Qt::red);
            } else {
                exibirLog("Integração Viagem Cancelada! " + mensagem, Qt::darkGreen);
                exibirLog(mensagem, Qt::darkGreen);
            }
        } catch (const std::exception& e) {
            exibirLog("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: " + QString::number(romaneio) +
                          ". Erro: " + QString::fromUtf8(e.what()),
                      Qt::red);
        }
    }
}

void enviarSafeTraceRomaneios(int empresa, const LogIntegracao& exibirLog) {
    db::Query q;
    q.setSql(
        "SELECT DISTINCT NS.SEQUENCIAL_ROMANEIO FROM KORVA_MAT.NOTA_SAIDA NS\n"
        "  JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
        " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)\n"
        "   AND NS.SITUACAO = 'I' AND NVL(C.ATIVO_SAFE_TRACE, 0) = 1\n"
        " ORDER BY NS.SEQUENCIAL_ROMANEIO");
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const int romaneio = int(q.fieldByName("SEQUENCIAL_ROMANEIO").asInteger());
        try {
            exibirLog("", Qt::black);
            exibirLog("Iniciando o envio do XML da Safe Trace... Romaneio: " + QString::number(romaneio), Qt::black);
            QString mensagem;
            enviarSafeTrace(mensagem, true, romaneio, empresa);
            exibirLog("Envio do XML Concluído!", Qt::darkGreen);
        } catch (const std::exception& e) {
            // The traceability peer's failures never stop the send, but they are not taken for done.
            exibirLog(QString::fromUtf8(e.what()), Qt::red);
        }
    }
}

}  // namespace edoc
