#include "edoc/native/servico_fiscal_componente.h"

#include "platform/fiscal/nfe_component.h"

std::unique_ptr<fiscal::NFeComponent> criarComponenteFiscal(const ComponenteFiscal& origem) {
    std::unique_ptr<fiscal::NFeComponent> c;
    if (origem.tipo() == TipoComponente::NFCe) c = std::make_unique<fiscal::NFCeComponent>();
    else c = std::make_unique<fiscal::NFeComponent>();
    if (origem.configurado()) c->LoadConfig(origem.arquivoConfiguracao());
    c->CNPJ = origem.CNPJ;
    c->UF = origem.UF;
    c->CaminhoCertificado = origem.CaminhoCertificado;
    c->SenhaCertificado = origem.SenhaCertificado;
    c->DanfeSettings.LogotipoEmitente = origem.LogotipoEmitente;
    c->DanfceSettings.LogotipoEmitente = origem.LogotipoEmitente;
    return c;
}

QString ServicoFiscalComponente::ConsultarNF(const ComponenteFiscal& c, const QString& chave) {
    return criarComponenteFiscal(c)->ConsultarNF(chave);
}

QString ServicoFiscalComponente::EnviarCCe(const ComponenteFiscal& c, const QString& chave, const QString& correcao,
                                           const QString& fuso, int sequencia, const QString& lote,
                                           const QString& orgao, const QString& dataHoraEvento) {
    return criarComponenteFiscal(c)->EnviarCCe(chave, correcao, fuso, sequencia, lote, orgao, dataHoraEvento);
}

void ServicoFiscalComponente::ExportarCCe(const ComponenteFiscal& c, const QString& xml, const QString& arquivoPdf) {
    criarComponenteFiscal(c)->ExportarCCe(xml, arquivoPdf);
}

void ServicoFiscalComponente::EnviarNotaDestinatarioAnexos(const ComponenteFiscal& c, const EmailSettings& email,
                                                           const QStringList& anexos) {
    auto componente = criarComponenteFiscal(c);
    fiscal::MailSettings& m = componente->EmailSettings;
    m.ServidorSmtp = email.ServidorSmtp;
    if (email.Porta > 0) m.Porta = email.Porta;
    m.Autenticacao = email.Autenticacao;
    if (email.TimeOut > 0) m.TimeOut = email.TimeOut;
    if (email.QtdeTentativas > 0) m.QtdeTentativas = email.QtdeTentativas;
    m.EmailRemetente = email.EmailRemetente;
    m.Usuario = email.Usuario;
    m.Senha = email.Senha;
    m.EmailDestinatario = email.EmailDestinatario;
    m.CC = email.CC;
    m.CCo = email.CCo;
    m.Assunto = email.Assunto;
    m.Mensagem = email.Mensagem;
    componente->EnviarNotaDestinatarioAnexos(anexos);
}

void ServicoFiscalComponente::ExportarDanfe(const ComponenteFiscal& c, const QString& lote, const QString& xml,
                                            const QString& arquivoPdf, const QString& modelo) {
    criarComponenteFiscal(c)->ExportarDanfe(lote, xml, modelo, arquivoPdf);
}

QString ServicoFiscalComponente::InutilizarNF(const ComponenteFiscal& c, const QString& ano, const QString& cnpj,
                                              const QString& modelo, const QString& serie, const QString& inicial,
                                              const QString& final_, const QString& justificativa) {
    return criarComponenteFiscal(c)->InutilizarNF("1", ano.toInt(), cnpj, modelo, serie, inicial, final_,
                                                  justificativa);
}

void instalarServicoFiscalComponente() {
    try {
        servicoFiscal();
    } catch (const std::exception&) {
        DefineServicoFiscal(std::make_shared<ServicoFiscalComponente>());
    }
}
