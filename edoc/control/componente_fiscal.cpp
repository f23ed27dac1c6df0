#include "edoc/control/componente_fiscal.h"

#include "platform/fiscal/dfe_component.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <stdexcept>

#include "edoc/control/controle_tipo_documento.h"
#include "edoc/control/servico_fiscal_componentes.h"
#include "platform/db/query.h"

namespace {

std::shared_ptr<ServicoFiscal>& servicoAtual() {
    static std::shared_ptr<ServicoFiscal> s;
    return s;
}

QString& pastaHost() {
    static QString p;
    return p;
}

QString comBarra(QString pasta) {
    pasta = pasta.trimmed();
    if (!pasta.isEmpty() && !pasta.endsWith('/') && !pasta.endsWith('\\')) pasta += '/';
    return pasta;
}

QString arquivoConfiguracao(TipoComponente tipo) {
    switch (tipo) {
    case TipoComponente::NFe: return "nfeConfig.ini";
    case TipoComponente::NFCe: return "nfceConfig.ini";
    case TipoComponente::CTe: return "cteConfig.ini";
    case TipoComponente::MDFe: return "mdfeConfig.ini";
    }
    return {};
}

// Company configuration: a missing file leaves the component as it was, silently.
void configurarEmpresa(ComponenteFiscal& c) {
    const QString arquivo = QDir(pastaProgramaHost()).filePath(arquivoConfiguracao(c.tipo()));
    if (!QFileInfo::exists(arquivo)) return;
    const TParametrosEdoc& p = ParametrosEdoc();
    c.AtualizarArquivoServidores = false;
    c.LoadConfig(arquivo);
    c.CNPJ = p.CNPJ;
    c.UF = p.UF;
    c.CaminhoCertificado = p.CaminhoCertificado;
    c.SenhaCertificado = p.SenhaCertificado;
    if (!p.arquivo_logo.isEmpty()) c.LogotipoEmitente = p.arquivo_logo;
}

void configurarTransportadora(ComponenteFiscal& c, int transportadora) {
    db::Query q;
    q.setSql("select sequencial_transportadora, razao_social, cgc cnpj, uf, caminho_certificado, "
             "senha_certificado, caminho_ini_cte, caminho_ini_mdfe from korva_ven.transportadora "
             "where sequencial_transportadora = :sequencial_transportadora");
    q.paramByName("sequencial_transportadora").setAsInteger(transportadora);
    q.open();
    auto campo = [&](const char* nome) { return q.isEmpty() ? QString() : q.fieldByName(nome).asString(); };
    const QString sufixo = " Informado no Cadastro de Entidades - Transportadora - Aba Documentos Eletrônicos - Configurações";
    if (campo("caminho_certificado").trimmed().isEmpty())
        throw std::runtime_error(("Atenção! Caminho do Certificado não" + sufixo).toStdString());
    if (campo("senha_certificado").trimmed().isEmpty())
        throw std::runtime_error("Atenção! Senha do Certificado não Informada no Cadastro de Entidades - "
                                 "Transportadora - Aba Documentos Eletrônicos - Configurações");
    if (campo("caminho_ini_cte").trimmed().isEmpty())
        throw std::runtime_error(("Atenção! Caminho INI CT-e  não" + sufixo).toStdString());
    if (campo("caminho_ini_mdfe").trimmed().isEmpty())
        throw std::runtime_error(("Atenção! Caminho INI MDF-e  não" + sufixo).toStdString());
    const QString arquivo = campo(c.tipo() == TipoComponente::CTe ? "caminho_ini_cte" : "caminho_ini_mdfe");
    if (!QFileInfo::exists(arquivo)) return;
    c.AtualizarArquivoServidores = false;
    c.LoadConfig(arquivo);
    c.CNPJ = campo("cnpj");
    c.UF = campo("uf");
    c.CaminhoCertificado = campo("caminho_certificado");
    c.SenhaCertificado = campo("senha_certificado");
}

}  // namespace

void DefineServicoFiscal(std::shared_ptr<ServicoFiscal> servico) { servicoAtual() = std::move(servico); }

ServicoFiscal& servicoFiscal() {
    // The platform's components unless another service was installed.
    if (!servicoAtual()) servicoAtual() = std::make_shared<ServicoFiscalComponentes>();
    return *servicoAtual();
}

void ComponenteFiscal::LoadConfig(const QString& arquivo) {
    QFileInfo info(arquivo);
    if (!info.isFile() || !info.isReadable())
        throw std::runtime_error(QString("Não foi possível ler o arquivo de configuração %1").arg(arquivo).toStdString());
    QSettings ini(arquivo, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw std::runtime_error(QString("Arquivo de configuração inválido: %1").arg(arquivo).toStdString());
    configuracao_.clear();
    for (const QString& chave : ini.allKeys()) configuracao_.insert(chave, ini.value(chave).toString());
    arquivo_ = arquivo;
}

QString ComponenteFiscal::DiretorioTemplates() const {
    for (const QString& k : configuracao_.keys())
        if (k.section('/', -1).compare("DiretorioTemplates", Qt::CaseInsensitive) == 0) return comBarra(configuracao_[k]);
    return {};
}

QString ComponenteFiscal::DiretorioXmlDestinatario() const {
    for (const QString& k : configuracao_.keys())
        if (k.section('/', -1).compare("DiretorioXmlDestinatario", Qt::CaseInsensitive) == 0)
            return comBarra(configuracao_[k]);
    return {};
}

QString ComponenteFiscal::ConsultarNF(const QString& chave) const { return servicoFiscal().ConsultarNF(*this, chave); }

QString ServicoFiscal::ConsultarDistribuicaoDFeChave(const ComponenteFiscal&, const QString&, const QString&,
                                                     const QString&) {
    throw std::runtime_error("A consulta de distribuição por chave não está disponível neste serviço fiscal.");
}

QString ComponenteFiscal::ConsultarDistribuicaoDFeChave(const QString& orgao, const QString& cnpj,
                                                        const QString& chave) const {
    return servicoFiscal().ConsultarDistribuicaoDFeChave(*this, orgao, cnpj, chave);
}

QString ComponenteFiscal::DescompactarXMLZip(const QString& docZip) {
    try {
        return QString::fromUtf8(fiscal::gunzipBase64(docZip.trimmed().toLatin1()));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(("Documento compactado inválido: " + QString::fromUtf8(e.what())).toStdString());
    }
}

QString ComponenteFiscal::EnviarCCe(const QString& chave, const QString& correcao, const QString& fuso, int sequencia,
                                    const QString& lote, const QString& orgao, const QString& dataHoraEvento) const {
    return servicoFiscal().EnviarCCe(*this, chave, correcao, fuso, sequencia, lote, orgao, dataHoraEvento);
}

void ComponenteFiscal::ExportarCCe(const QString& xml, const QString& arquivoPdf) const {
    servicoFiscal().ExportarCCe(*this, xml, arquivoPdf);
}

void ComponenteFiscal::EnviarNotaDestinatarioAnexos(const QStringList& anexos) const {
    servicoFiscal().EnviarNotaDestinatarioAnexos(*this, emailSettings, anexos);
}

void ComponenteFiscal::ExportarDanfe(const QString& lote, const QString& xml, const QString& arquivoPdf,
                                     const QString& modelo) const {
    servicoFiscal().ExportarDanfe(*this, lote, xml, arquivoPdf, modelo);
}

QString ComponenteFiscal::InutilizarNF(const QString& ano, const QString& cnpj, const QString& modelo,
                                       const QString& serie, const QString& inicial, const QString& final_,
                                       const QString& justificativa) const {
    return servicoFiscal().InutilizarNF(*this, ano, cnpj, modelo, serie, inicial, final_, justificativa);
}

QString ComponenteFiscal::CancelarNF(const QString& chave, const QString& protocolo, const QString& justificativa,
                                     const QString& dataHora, int sequencia, const QString& fuso) const {
    return servicoFiscal().CancelarNF(*this, chave, protocolo, justificativa, dataHora, sequencia, fuso);
}

QString pastaProgramaHost() {
    return pastaHost().isEmpty() ? QCoreApplication::applicationDirPath() : pastaHost();
}

void DefinePastaProgramaHost(const QString& pasta) { pastaHost() = pasta; }

void configurarComponenteNFe(ComponenteFiscal& componente) { configurarEmpresa(componente); }
void configurarComponenteNFCe(ComponenteFiscal& componente) { configurarEmpresa(componente); }

void configurarComponenteCTe(ComponenteFiscal& componente, int transportadora) {
    if (transportadora == 0) configurarEmpresa(componente);
    else configurarTransportadora(componente, transportadora);
}

void configurarComponenteMDFe(ComponenteFiscal& componente, int transportadora) {
    if (transportadora == 0) configurarEmpresa(componente);
    else configurarTransportadora(componente, transportadora);
}

std::unique_ptr<ComponenteFiscal> criarComponenteNFe(int empresa) {
    auto c = std::make_unique<ComponenteFiscal>(TipoComponente::NFe);
    carregarParametrosEdoc(empresa);
    configurarComponenteNFe(*c);
    return c;
}

std::unique_ptr<ComponenteFiscal> criarComponenteNFCe(int empresa) {
    auto c = std::make_unique<ComponenteFiscal>(TipoComponente::NFCe);
    carregarParametrosEdoc(empresa);
    configurarComponenteNFCe(*c);
    return c;
}

IntervalosConsulta lerIntervalosConsulta() {
    QSettings ini(QDir(pastaProgramaHost()).filePath("nfeConfig.ini"), QSettings::IniFormat);
    IntervalosConsulta r;
    r.IntervaloConsulta = ini.value("NFe/IntervaloConsulta").toString();
    r.NumeroTentativas = ini.value("NFe/NumeroTentativas").toString();
    if (r.IntervaloConsulta.isEmpty()) {
        r.IntervaloConsulta = "5000";
        ini.setValue("NFe/IntervaloConsulta", r.IntervaloConsulta);
    }
    if (r.NumeroTentativas.isEmpty()) {
        r.NumeroTentativas = "2";
        ini.setValue("NFe/NumeroTentativas", r.NumeroTentativas);
    }
    ini.sync();
    // A value that is no whole number would silently become 0 (no wait, no retry): refused, naming the key.
    for (const auto& [chave, valor] : {std::pair<QString, QString>{"IntervaloConsulta", r.IntervaloConsulta},
                                       {"NumeroTentativas", r.NumeroTentativas}}) {
        bool numero = false;
        valor.trimmed().toInt(&numero);
        if (!numero)
            throw std::runtime_error(("O valor \"" + valor + "\" da chave " + chave +
                                      " do arquivo nfeConfig.ini não é um número inteiro. Corrija o arquivo.")
                                         .toStdString());
    }
    return r;
}
