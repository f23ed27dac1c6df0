#include "edoc/control/carta_correcao_eletronica_componente.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "edoc/control/carta_correcao_eletronica_detalhe.h"
#include "edoc/control/retorno_sefaz.h"
#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

TF_CartaCorrecaoEletronicaComponente* F_CartaCorrecaoEletronicaComponente = nullptr;

EstadoCCe& estadoCCeComponente() {
    static EstadoCCe e;
    return e;
}

namespace {
QString descricaoSituacao(const QString& letra) {
    return db::defaultDatabase()
        ->connection()
        .scalar("SELECT SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(:L), 1, 100) FROM DUAL", {{"L", letra}})
        .toString();
}

// An answer that reports the component's failure: the whole answer is the error.
void checaExcecao(const QString& resposta) {
    if (resposta.contains("EXCEPTION")) throw std::runtime_error(resposta.toStdString());
}
}  // namespace

TF_CartaCorrecaoEletronicaComponente::TF_CartaCorrecaoEletronicaComponente(QWidget* owner)
    : TF_CartaCorrecaoEletronicaBase(owner, "F_CartaCorrecaoEletronicaComponente", estadoCCeComponente()) {
    F_CartaCorrecaoEletronicaComponente = this;
    finishCreate();
}

TF_CartaCorrecaoEletronicaComponente::~TF_CartaCorrecaoEletronicaComponente() {
    if (F_CartaCorrecaoEletronicaComponente == this) F_CartaCorrecaoEletronicaComponente = nullptr;
}

void TF_CartaCorrecaoEletronicaComponente::FormShow() {
    TF_CartaCorrecaoEletronicaBase::FormShow();
    spdNFe = criarComponenteNFe(empresa());
}

void TF_CartaCorrecaoEletronicaComponente::enviarCCE(QObject*) {
    transmite([this] {
        auto* entrada = F_CartaCorrecaoEletronicaDetalhe;
        idEvento = proximoEvento();
        estado_.cStat.clear();
        entrada->habilitarControles(false);
        entrada->logProgresso->clearLog();
        exibirLog("Configurando transmissão");
        exibirLog("Consultando situação da NFe...");
        if (!spdNFe) spdNFe = criarComponenteNFe(empresa());

        QString situacaoTexto, protocolo, xml, xmlRetorno;
        try {
            const QString consulta = spdNFe->ConsultarNF(chaveNota());
            checaExcecao(consulta);
            TRetornoManager lido = lerRetornoConsulta(consulta);
            TRetornoManager r = formatarRetornoConsulta(lido, 0);
            estado_.mensagem = r.descricaoRetorno;
            situacaoTexto = descricaoSituacao(r.situacao);
            exibirLog(estado_.mensagem);
        } catch (const std::exception& e) {
            throw std::runtime_error(e.what());
        }
        if (situacaoTexto != "Autorizada") throw std::runtime_error(estado_.mensagem.toStdString());

        const QString correcao = removeCaracteresEnter(entrada->cxMemoTextoCorrecao->lines().join("\r\n")).trimmed();
        const QString dataHora = DataHoraServidor().toString("yyyy-MM-dd'T'HH:mm:ss");
        try {
            xmlRetorno = spdNFe->EnviarCCe(chaveNota(), correcao, Q_NFe->fieldByName("FUSO_HORARIO").asString(), idEvento,
                                           "0", Q_NFe->fieldByName("CODIGO_ORGAO_SEFAZ").asString(), dataHora);
            checaExcecao(xmlRetorno);
            TRetornoManager r = lerRetornoEventoCTe(xmlRetorno);
            protocolo = r.protocolo;
            estado_.cStat = r.situacao;
            const QString letra = situacaoEventoPorCStat(r.situacao.toInt());
            situacaoTexto = descricaoSituacao(letra);
            // The authority has seen this number now, whatever it answered.
            lembraSequenciaUsada(idNotaFiscal_, idEvento);
            if (situacaoTexto != "Autorizada") {
                estado_.situacao = r.situacao;
                exibirLog(r.descricaoRetorno, Qt::red);
            } else {
                estado_.situacao = situacaoTexto;
                estado_.protocolo = protocolo;
                exibirLog(r.descricaoRetorno, Qt::darkGreen);
            }
            const QString arquivoXml = spdNFe->DiretorioXmlDestinatario() + chaveNota() + "-cce.xml";
            QFile f(arquivoXml);
            if (f.exists() && f.open(QIODevice::ReadOnly)) xml = QString::fromUtf8(f.readAll());
        } catch (const std::exception& e) {
            estado_.cStat.clear();
            ui::showMessage("Problemas ao enviar CCe!\r" + QString::fromUtf8(e.what()), ui::MessageKind::Error);
            entrada->habilitarControles(true);
            return;
        }

        db::Database& base = *db::defaultDatabase();
        base.startTransaction();
        double id = 0;
        try {
            id = insereCarta(entrada->cxMemoTextoCorrecao->lines().join("\r\n"), xml,
                             situacaoTexto.toUpper() == "AUTORIZADA" ? QVariant(protocolo) : QVariant());
            if (situacaoTexto != "Autorizada") {
                base.rollback();
                throw std::runtime_error(("    > " + estado_.situacao + "\r\n    > " + estado_.mensagem + "\r\r" +
                                          "Falha no envio, CCe não registrada.")
                                             .toStdString());
            }
            base.commit();
        } catch (...) {
            if (base.inTransaction()) base.rollback();
            throw;
        }
        cartaRegistrada(id);
    });
}

QString TF_CartaCorrecaoEletronicaComponente::escreveXmlTemporario() {
    const QString xml = MainTable->fieldByName("XML").asString();
    const QString arquivo = QDir(diretorioTemporario()).filePath(SomenteNumeros(chaveNota()) + ".xml");
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QString("Não foi possível gravar o arquivo %1").arg(arquivo).toStdString());
    f.write(xml.toUtf8());
    return xml;
}

void TF_CartaCorrecaoEletronicaComponente::EnviarXMLCCeDestinatario(bool reenviandoEmail) {
    if (!spdNFe) spdNFe = criarComponenteNFe(empresa());
    const QString xml = escreveXmlTemporario();
    const QString base = QDir(diretorioTemporario()).filePath(SomenteNumeros(chaveNota()));
    spdNFe->ExportarCCe(xml, base + ".pdf");

    estado_.statusEmail = false;
    exibirLog("Carregando dados de email do Destinatário...");
    Q_DadosEmail->close();
    Q_DadosEmail->paramByName("CODIGO_EMPRESA").setAsInteger(empresa());
    Q_DadosEmail->paramByName("ID_ENTIDADE").setValue(Q_NFe->fieldByName("CODIGO_ENTIDADE").value());
    Q_DadosEmail->open();
    const QString semEmail = "Não Existe Emails Cadastrados para o Destinatário.";
    if (Q_DadosEmail->isEmpty()) {
        if (reenviandoEmail) throw std::runtime_error(semEmail.toStdString());
        exibirLog(semEmail, Qt::red);
        return;
    }
    exibirLog("Enviando XML para destinatarios...");
    QString ultimo;
    for (Q_DadosEmail->first(); !Q_DadosEmail->eof(); Q_DadosEmail->next()) {
        ultimo = Q_DadosEmail->fieldByName("EMAIL").asString();
        exibirLog("Configurando envio de email...");
        exibirLog("Carregando parâmetros...");
        EmailSettings& e = spdNFe->emailSettings;
        e.ServidorSmtp = Q_DadosEmail->fieldByName("SERVIDOR_SMTP").asString();
        e.Porta = int(Q_DadosEmail->fieldByName("PORTA_SMTP").asInteger());
        e.Autenticacao = true;
        e.TimeOut = 60000;
        e.QtdeTentativas = 2;
        e.RequireTLS = true;
        e.EmailRemetente = Q_DadosEmail->fieldByName("EMAIL_REMETENTE").asString();
        e.Usuario = Q_DadosEmail->fieldByName("USUARIO_AUT_SMTP").asString();
        e.Senha = Q_DadosEmail->fieldByName("SENHA_EMAIL").asString();
        e.EmailDestinatario = ultimo;
        e.CC.clear();
        e.CCo.clear();
        e.Assunto = "Envio de Nota Fiscal Eletrônica";
        e.Mensagem = "Segue em anexo o XML da Carta de Correção Eletrônica";
        spdNFe->EnviarNotaDestinatarioAnexos({base + ".pdf", base + ".xml"});
        exibirLog("Enviando email...");
    }
    if (reenviandoEmail)
        ui::showMessage("XML da Carta de Correção Eletrônica enviado com sucesso para o Destinatário da NFe!\rEnviada "
                        "para: " + ultimo,
                        ui::MessageKind::Information);
    else
        exibirLog("    > XML enviado para " + ultimo);
    estado_.statusEmail = true;
    marcaEmail();
}

void TF_CartaCorrecaoEletronicaComponente::visualizaCCe() {
    if (!spdNFe) spdNFe = criarComponenteNFe(empresa());
    const QString xml = escreveXmlTemporario();
    const QString pdf = QDir(diretorioTemporario()).filePath(SomenteNumeros(chaveNota()) + ".pdf");
    spdNFe->ImprimirCCe(xml, pdf);
    if (QFile::exists(pdf)) AbreArquivo(pdf);
}
