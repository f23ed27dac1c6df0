// Apisul: the load reported as an SMP (inserted, queried, cancelled) through the ISMP service. The load keeps
// its SMP as "number/year" with status 7 while it has one; a refused or cancelled SMP frees it (status 0).
#include <QRegularExpression>

#include "logistics/integrations/integracao_monitoramento_viagens.h"
#include "logistics/integrations/smp_apisul.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"

namespace {

using apisul::Registro;
using Janela = TF_IntegracaoMonitoramentoViagens;

QString campo(db::Query* q, const char* nome) { return q->fieldByName(nome).asString(); }

void reabre(db::Query* q, int empresa, double romaneio) {
    q->close();
    q->paramByName("CODIGO_EMPRESA").setValue(empresa);
    q->paramByName("SEQUENCIAL_ROMANEIO").setValue(romaneio);
    q->open();
}

// The load's SMP set (status 7, "number/year") or freed (status 0, none).
void gravaSMP(double romaneio, const QVariant& smp) {
    db::defaultDatabase()->connection().execute(
        "UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :STATUS, ID_INTEGRACAO_APISUL = :SMP\n"
        " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO",
        {{"STATUS", smp.isNull() ? "0" : "7"}, {"SMP", smp}, {"ROMANEIO", romaneio}});
}

void exibeMensagens(Janela& j, const Registro& r, const char* lista, const QString& separador, const QColor& cor) {
    for (const Registro& m : r.itens(lista))
        j.exibirLog("Código: " + m.texto("Codigo") + separador + m.texto("Mensagem"), cor);
}

}  // namespace

void TF_IntegracaoMonitoramentoViagens::HTTPRIOBeforeExecute(const QString& metodo, const QByteArray& request) {
    Q_UNUSED(metodo);
    // The access token never reaches the log or the screen.
    static const QRegularExpression token("(<(?:[A-Za-z0-9_]+:)?token>)[^<]*(</(?:[A-Za-z0-9_]+:)?token>)");
    mmRequest->setPlainText(QString::fromUtf8(request).replace(token, "\\1***\\2"));
}

namespace {

// The token of the "SMP" resource row of the API (the row the authentication opened).
int tokenSMP(Janela& j) {
    db::Query* q = j.Q_ParametrosIntegracao;
    if (!q->active() || q->isEmpty() || q->fieldByName("NOME_RECURSO").asString() != "SMP") {
        q->close();
        q->paramByName("NOME_RECURSO").setValue("SMP");
        q->paramByName("ID_INTEGRACAO_API").setValue(j.vIdApi);
        q->open();
    }
    return q->isEmpty() ? 0 : q->fieldByName("TOKEN").asString().trimmed().toInt();
}

}  // namespace

void TF_IntegracaoMonitoramentoViagens::btnApisulEnviaClick() {
    reabre(Q_ValidaStatusRomaneio, vCodigoEmpresa, vSequencialRomaneio);
    if (!campo(Q_ValidaStatusRomaneio, "ANOSMP").isEmpty()) {
        exibirLog("Romaneio já possui SMP", corVerde());
        return;
    }
    const QString romaneio = romaneioTexto();
    auto linha = [this, &romaneio](const QString& retorno, int status) {
        gravarLogIntegracao("SMP", 0, "InsereSMP", retorno, mmRequest->toPlainText(), romaneio, status, vIdApi);
    };
    mmRequest->clear();
    try {
        exibirLog("Enviando Romaneio:" + romaneio, corPreta());
        token = tokenSMP(*this);
        reabre(Q_RomaneioApisul, vCodigoEmpresa, vSequencialRomaneio);
        Q_TipoOPeracaoApisul->close();
        Q_TipoOPeracaoApisul->paramByName("ID_TIPO_OPERACAO_TRANSP").setValue(Q_RomaneioApisul->fieldByName("ID_TIPO_OPERACAO_TRANSP").value());
        Q_TipoOPeracaoApisul->open();

        // What the service requires that the plant's registrations may lack: refused by name before anything
        // is sent.
        if (campo(Q_RomaneioApisul, "ID_TIPO_OPERACAO_TRANSP").isEmpty())
            throw std::runtime_error(
                ("O romaneio " + romaneio + " não possui o tipo de operação de transporte informado.").toStdString());
        if (campo(Q_TipoOPeracaoApisul, "CODIGO_INTEGRACAO_APISULLOG").isEmpty())
            throw std::runtime_error(("O tipo de operação de transporte " + campo(Q_RomaneioApisul, "ID_TIPO_OPERACAO_TRANSP") +
                                      " não possui o código de integração ApisulLog cadastrado.")
                                         .toStdString());
        Registro smp("SMPModeloIntegracao");
        smp.set("DataInicioViagem", Q_RomaneioApisul->fieldByName("DATA_SAIDA").asDateTime().date().toString("yyyy-MM-dd") +
                                        "T" +
                                        Q_RomaneioApisul->fieldByName("HORARIO_SAIDA").asDateTime().time().toString("HH:mm:ss"));
        smp.set("IdTipoOperacao", campo(Q_TipoOPeracaoApisul, "CODIGO_INTEGRACAO_APISULLOG"));
        smp.set("CNPJEmbarcador", campo(Q_Parametros, "CNPJ_EMBARCADOR_APISULLOG"));
        smp.set("CNPJTransportadora", campo(Q_RomaneioApisul, "TRANSPORTADORA_CNPJ"));
        smp.set("Observacao", campo(Q_RomaneioApisul, "OBSERVACOES"));

        reabre(Q_VeiculoApisul, vCodigoEmpresa, vSequencialRomaneio);
        if (!Q_VeiculoApisul->isEmpty()) {
            QList<Registro>& veiculos = smp.lista("Veiculos");
            for (db::Query* v = Q_VeiculoApisul; !v->eof(); v->next()) {
                const bool cavalo = campo(v, "TIPO") == "PLACA_VEICULO";
                Registro veiculo("VeiculoModeloIntegracao");
                veiculo.set("EmitenteCNPJ", campo(v, "TRANSPORTADORA_CNPJ"))
                    .set("IdTipoClassificacao", cavalo ? 1 : 2)
                    .set("TipoVeiculo", campo(v, "TIPOFROTA"))
                    .set("IdPerfil", 1)
                    .set("IdTipoFaturamento", 2)
                    .set("Placa", campo(v, "PLACA"))
                    .set("Autonomo", true);
                if (cavalo) {
                    for (const auto& [coluna, nome] : {std::pair{"ID_FABRICANTE", "o fabricante"},
                                                       std::pair{"ID_TIPO_COMUNICACAO", "o tipo de comunicação"}})
                        if (campo(v, coluna).isEmpty())
                            throw std::runtime_error(("O veículo de placa " + campo(v, "PLACA") + " não possui " + nome +
                                                      " do rastreador cadastrado.")
                                                         .toStdString());
                    Registro rastreador("RastreadorModeloIntegracao");
                    rastreador.set("IdFabricante", campo(v, "ID_FABRICANTE"))
                        .set("EmitenteCNPJ", campo(v, "TRANSPORTADORA_CNPJ"))
                        .set("Numero", campo(v, "RASTREADOR"))
                        .set("IdTipoComunicacao", campo(v, "ID_TIPO_COMUNICACAO"));
                    veiculo.lista("Rastreadores").append(rastreador);
                }
                veiculos.append(veiculo);
            }
        }
        reabre(Q_MotoristaApisul, vCodigoEmpresa, vSequencialRomaneio);
        if (!Q_MotoristaApisul->isEmpty()) {
            QList<Registro>& motoristas = smp.lista("Motoristas");
            for (db::Query* m = Q_MotoristaApisul; !m->eof(); m->next()) {
                Registro motorista("MotoristaModeloIntegracao");
                motorista.set("Nome", campo(m, "MOTORISTA_NOME"))
                    .set("IdTipoMotorista", 1)
                    .set("NumeroDocumento", campo(m, "CPF_CNPJ_MOTO"))
                    .set("IdTipoDocumento", campo(m, "TIPOMOTORISTA"));
                motoristas.append(motorista);
            }
        }
        reabre(Q_LocalEntregaApisul, vCodigoEmpresa, vSequencialRomaneio);
        if (!Q_LocalEntregaApisul->isEmpty()) {
            QList<Registro>& pontos = smp.lista("Pontos");
            int k = 0;
            for (db::Query* p = Q_LocalEntregaApisul; !p->eof(); p->next(), ++k) {
                const QString nome = campo(p, "NOME_FANTASIA");
                Registro ponto("SMPPontoModeloIntegracao");
                // A customer's address already ends with its number; the company's is given apart.
                ponto.set("Identificador", campo(p, "CODIGO_CLIENTE") + " - " + nome)
                    .set("Apelido", nome)
                    .set("Endereco", k == 0 ? campo(p, "ENDERECO") + "," + campo(p, "NUMERO") : campo(p, "ENDERECO"))
                    .set("Cidade", campo(p, "MUNICIPIO"))
                    .set("Estado", campo(p, "ESTADO"))
                    .set("Pais", "BR")
                    .set("CEP", campo(p, "CEP"))
                    .set("TempoPermanencia", 1)
                    .set("IdTipoPontoSMP", k == 0 ? 1 : 2);
                if (k > 0) {
                    QString valor = campo(p, "VALOR");
                    const int virgula = valor.indexOf(',');
                    if (virgula >= 0) valor[virgula] = '.';
                    Registro carga("SMPPontoCargaModeloIntegracao");
                    carga.set("Projeto", campo(p, "PROJETO"))
                        .set("TipoCarga", campo(p, "TIPO_CARGA"))
                        .set("ValorCarga", valor.isEmpty() ? "0" : valor);
                    ponto.lista("Cargas").append(carga);
                }
                pontos.append(ponto);
            }
        }

        Registro retorno("RetornoInsereSMP");
        try {
            retorno = apisul::obterServicoSMP({}, HTTPRIO)->InsereSMP(token, smp);
        } catch (const std::exception& e) {
            const QString mensagem = "Erro: " + QString::fromUtf8(e.what());
            exibirLog(mensagem, corVermelha());
            linha(mensagem, 500);
            return;
        }
        if (!retorno.valor("TransacaoOk").toBool()) {
            exibeMensagens(*this, retorno, "MensagensErro", " - Mensagem: ", corVermelha());
            linha(textoRetorno(), 400);
            return;
        }
        exibeMensagens(*this, retorno, "MensagensSucesso", " - ", corVerde());
        // The SMP is the load's whenever the service answered its number and year; an answer without them
        // registered nothing the load could be followed by.
        if (!retorno.atribuido("NumeroSMP") || !retorno.atribuido("AnoSMP")) {
            exibirLog("Erro: a resposta não informou o número e o ano do SMP", corVermelha());
            linha(textoRetorno(), 400);
            return;
        }
        gravaSMP(vSequencialRomaneio, retorno.texto("NumeroSMP") + "/" + retorno.texto("AnoSMP"));
        exibeMensagens(*this, retorno, "MensagensAviso", " - ", corAzul());
        exibirLog("SMP Inserido", corVerde());
        vViagemFaturada = true;
        linha(textoRetorno(), 200);
    } catch (const std::exception& e) {
        const QString mensagem = "Erro: " + QString::fromUtf8(e.what());
        exibirLog(mensagem, corVermelha());
        linha(mensagem, 500);
    }
}

namespace {

// The load's SMP as the query and the cancellation send it.
Registro smpDoRomaneio(const QString& tipo, db::Query* status) {
    Registro r(tipo);
    r.set("NumeroSMP", campo(status, "NUMEROSMP")).set("AnoSMP", campo(status, "ANOSMP"));
    return r;
}

}  // namespace

void TF_IntegracaoMonitoramentoViagens::btnApisulBuscaClick() {
    reabre(Q_ValidaStatusRomaneio, vCodigoEmpresa, vSequencialRomaneio);
    if (campo(Q_ValidaStatusRomaneio, "NUMEROSMP").isEmpty()) {
        exibirLog("Romaneio não possui SMP, necessita ser enviado", corAzul());
        return;
    }
    const QString romaneio = romaneioTexto();
    exibirLog("Iniciando Busca Romaneio:" + romaneio, corPreta());
    token = tokenSMP(*this);
    Registro retorno("RetornoBuscaSMP");
    try {
        retorno = apisul::obterServicoSMP()->BuscaSMP(
            token, smpDoRomaneio("BuscaSMPModeloIntegracao", Q_ValidaStatusRomaneio));
    } catch (const std::exception& e) {
        const QString mensagem = "Erro: " + QString::fromUtf8(e.what());
        exibirLog(mensagem, corVermelha());
        gravarLogIntegracao("SMP", 0, "BuscaSMP", mensagem, {}, romaneio, 500, vIdApi);
        ui::silentAbort();
    }
    if (!retorno.valor("TransacaoOk").toBool()) {
        exibeMensagens(*this, retorno, "MensagensErro", " - Mensagem: ", corVermelha());
        gravarLogIntegracao("SMP", 0, "BuscaSMP", textoRetorno(), {}, romaneio, 400, vIdApi);
        return;
    }
    const Registro* smp = retorno.registro("SMP");
    const QString status = smp ? smp->texto("Status") : QString();
    exibirLog(status, corVerde());
    if (status == "Cancelada" || status == "Não aprovada" || status == "Recusada") {
        exibirLog("Executando update para reutilização do SMP", corAzul());
        gravaSMP(vSequencialRomaneio, QVariant());
        exibirLog("Update concluído", corVerde());
    }
    gravarLogIntegracao("SMP", 0, "BuscaSMP", textoRetorno(), {}, romaneio, 200, vIdApi);
}

void TF_IntegracaoMonitoramentoViagens::btnApisulCancelaClick() {
    token = tokenSMP(*this);
    reabre(Q_ValidaStatusRomaneio, vCodigoEmpresa, vSequencialRomaneio);
    if (campo(Q_ValidaStatusRomaneio, "NUMEROSMP").isEmpty()) {
        exibirLog("Romaneio não possui SMP, necessita ser enviado", corAzul());
        return;
    }
    const QString romaneio = romaneioTexto();
    exibirLog("Cancelando Romaneio:" + romaneio, corPreta());
    Registro retorno("RetornoCancelaSMP");
    try {
        retorno = apisul::obterServicoSMP()->CancelaSMP(
            token, smpDoRomaneio("CancelaSMPModeloIntegracao", Q_ValidaStatusRomaneio));
    } catch (const std::exception& e) {
        const QString mensagem = "Erro: " + QString::fromUtf8(e.what());
        exibirLog(mensagem, corVermelha());
        gravarLogIntegracao("SMP", 0, "CancelamentoSMP", mensagem, {}, romaneio, 400, vIdApi);
        ui::silentAbort();
    }
    if (!retorno.valor("TransacaoOk").toBool()) {
        exibeMensagens(*this, retorno, "MensagensErro", " - Mensagem: ", corVermelha());
        gravarLogIntegracao("SMP", 0, "CancelamentoSMP", textoRetorno(), {}, romaneio, 400, vIdApi);
        return;
    }
    if (!retorno.valor("SMPCancelada").toBool()) return;
    gravaSMP(vSequencialRomaneio, QVariant());
    gravarLogIntegracao("SMP", 0, "CancelamentoSMP", textoRetorno(), {}, romaneio, 200, vIdApi);
    exibirLog("Cancelamento SMP Concluído", corVerde());
}
