/*
 * Builds a fresh platform component for each call, fills it from the caller's settings, makes one
 * request and drops it, so nothing carries over between calls. Every request except the CT-e
 * rendering gets its component from componente(), which makes that the place for settings they
 * share. Text returned by a component is handed back without being read here.
 */
#include "edoc/control/servico_fiscal_componentes.h"

#include <memory>

#include "platform/fiscal/cte_component.h"
#include "platform/fiscal/nfe_component.h"

// The kind chooses the class: NFCe gets an NFCeComponent behind the base pointer, any other kind,
// CTe included, a plain NFeComponent. ExportarDanfe therefore deals with the CT-e before coming
// here.
std::unique_ptr<fiscal::NFeComponent> componente(const ComponenteFiscal& c) {
    auto n = c.tipo() == TipoComponente::NFCe ? std::unique_ptr<fiscal::NFeComponent>(new fiscal::NFCeComponent)
                                              : std::make_unique<fiscal::NFeComponent>();
    // Loaded first, because the assignments below must win over what the file sets; a certificate
    // path left empty in `c` also replaces the file's.
    if (c.configurado()) n->LoadConfig(c.arquivoConfiguracao());
    n->AtualizarArquivoServidores = false;
    n->CNPJ = c.CNPJ;
    n->UF = c.UF;
    n->CaminhoCertificado = c.CaminhoCertificado;
    n->SenhaCertificado = c.SenhaCertificado;
    n->DanfeSettings.LogotipoEmitente = c.LogotipoEmitente;
    n->DanfceSettings.LogotipoEmitente = c.LogotipoEmitente;
    // Unlike the fields above, an empty directory is not assigned, so the component keeps the one
    // it already has.
    if (!c.DiretorioXmlDestinatario().isEmpty()) n->DiretorioXmlDestinatario = c.DiretorioXmlDestinatario();
    return n;
}

QString ServicoFiscalComponentes::ConsultarNF(const ComponenteFiscal& c, const QString& chave) {
    return componente(c)->ConsultarNF(chave);
}

QString ServicoFiscalComponentes::ConsultarDistribuicaoDFeChave(const ComponenteFiscal& c, const QString& orgao,
                                                                const QString& cnpj, const QString& chave) {
    return componente(c)->ConsultarDistribuicaoDFeChave(orgao, cnpj, chave);
}

QString ServicoFiscalComponentes::EnviarCCe(const ComponenteFiscal& c, const QString& chave, const QString& correcao,
                                            const QString& fuso, int sequencia, const QString& lote, const QString& orgao,
                                            const QString& dataHoraEvento) {
    return componente(c)->EnviarCCe(chave, correcao, fuso, sequencia, lote, orgao, dataHoraEvento);
}

void ServicoFiscalComponentes::ExportarCCe(const ComponenteFiscal& c, const QString& xml, const QString& arquivoPdf) {
    componente(c)->ExportarCCe(xml, arquivoPdf);
}

void ServicoFiscalComponentes::EnviarNotaDestinatarioAnexos(const ComponenteFiscal& c, const EmailSettings& e,
                                                            const QStringList& anexos) {
    auto n = componente(c);
    // A reference into the component: the values land in `n` itself and must all be set before the
    // send below.
    fiscal::MailSettings& m = n->EmailSettings;
    m.ServidorSmtp = e.ServidorSmtp;
    m.Porta = e.Porta;
    m.Autenticacao = e.Autenticacao;
    m.TimeOut = e.TimeOut;
    m.QtdeTentativas = e.QtdeTentativas;
    m.UseTLS = e.RequireTLS;
    m.EmailRemetente = e.EmailRemetente;
    m.Usuario = e.Usuario;
    m.Senha = e.Senha;
    m.EmailDestinatario = e.EmailDestinatario;
    m.CC = e.CC;
    m.CCo = e.CCo;
    m.Assunto = e.Assunto;
    m.Mensagem = e.Mensagem;
    n->EnviarNotaDestinatarioAnexos(anexos);
}

void ServicoFiscalComponentes::ExportarDanfe(const ComponenteFiscal& c, const QString& lote, const QString& xml,
                                             const QString& arquivoPdf, const QString& modelo) {
    // Each kind renders its own auxiliary document: the NFC-e its DANFCE, the CT-e its DACTE.
    if (c.tipo() == TipoComponente::CTe) {
        // Only the configuration file and the logo are taken over for this kind; `lote` is not
        // used.
        fiscal::CTeComponent cte;
        if (c.configurado()) cte.LoadConfig(c.arquivoConfiguracao());
        cte.DacteSettings.LogotipoEmitente = c.LogotipoEmitente;
        cte.ExportarDACTEParaPDF(xml, modelo, arquivoPdf, 1);
        return;
    }
    if (c.tipo() == TipoComponente::NFCe) {
        componente(c)->ExportarDanfce(lote, xml, modelo, 1, arquivoPdf);
        return;
    }
    // The component takes `modelo` before the PDF path, this method after it; both are strings, so
    // a swap would still compile.
    componente(c)->ExportarDanfe(lote, xml, modelo, arquivoPdf);
}

QString ServicoFiscalComponentes::InutilizarNF(const ComponenteFiscal& c, const QString& ano, const QString& cnpj,
                                               const QString& modelo, const QString& serie, const QString& inicial,
                                               const QString& final_, const QString& justificativa) {
    // toInt gives 0 for a year that is not a number, so the caller must pass digits, such as "24"
    // for 24.
    return componente(c)->InutilizarNF("1", ano.toInt(), cnpj, modelo, serie, inicial, final_, justificativa);
}

QString ServicoFiscalComponentes::CancelarNF(const ComponenteFiscal& c, const QString& chave, const QString& protocolo,
                                             const QString& justificativa, const QString& dataHora, int sequencia,
                                             const QString& fuso) {
    return componente(c)->CancelarNF(chave, protocolo, justificativa, dataHora, sequencia, fuso);
}
