/*
 * Looks up a company's tax registration by CNPJ and state and lets the user choose between the
 * registered address and the one its CEP leads to. ConsultaNovoCNPJ shows the form; the Prosseguir
 * button runs ConsultaCNPJ, which calls ConsultaCadastro for a cached or fresh XML answer and
 * reads it with GetValueTag. The data gathers in XMLCadastro, the outcome in _Resultado: 0 or 1
 * for a registration found, 3 for an unknown CEP, 9 for a communication failure, -1 for no usable
 * answer. The CEP form then checks the postal code, and Confirmar leaves the chosen address in
 * XMLCadastro for the caller.
 */
#include "edoc/records/sefaz.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHash>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "edoc/records/cep.h"
#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/fiscal/nfe_component.h"
#include "platform/net/http_client.h"
#include "platform/net/url_encode.h"
#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"

namespace {

// Holds the replaceable registry query. It is returned by reference so that
// DefineConsultaCadastroComponente can assign to it; while it is empty, ConsultaCadastro falls
// back to consultaPeloComponente.
ConsultaCadastroComponente& consultaComponente() {
    static ConsultaCadastroComponente c;
    return c;
}

// The registry query of the NF-e component: diagnostics and server-list updating off.
QString consultaPeloComponente(const QString& documento, const QString& tipo, const QString& uf,
                               const ComponenteCadastro& empresa) {
    fiscal::NFeComponent nfe(QStringLiteral("NFe"));
    nfe.Diagnostico = false;
    nfe.AtualizarArquivoServidores = false;
    nfe.LoadConfig(
        korva::setting(QStringLiteral("nfe/arquivoConfiguracao"),
                       QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("nfeConfig.ini")))
            .toString());
    // Set after LoadConfig, so that values read from the configuration file cannot replace the
    // company's own identification and certificate.
    nfe.CNPJ = empresa.cnpj;
    nfe.UF = empresa.uf;
    nfe.CaminhoCertificado = empresa.caminhoCertificado;
    nfe.SenhaCertificado = empresa.senhaCertificado;
    return nfe.ConsultarCadastro(documento, tipo, uf);
}

// Serves both as the choices of cmbUF and as the list a UF must belong to before preencheDoBloco
// looks a city up in it.
const QStringList kEstados = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                              "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                              "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// Only an 8-character CEP gets the dash. An empty, partial or already dashed one (9 characters)
// passes through unchanged, so applying this twice does no harm.
QString comTraco(const QString& cep) { return cep.size() == 8 ? InsereTracoCEP(cep) : cep; }

// Tells whether a value could break an HTTP header: a CR or LF inside it would end the header line
// early.
bool temQuebra(const QString& s) { return s.contains('\r') || s.contains('\n'); }

}  // namespace

// Replaces the query used when MENSAGEIRO is "N". An empty function restores the built-in
// component.
void DefineConsultaCadastroComponente(ConsultaCadastroComponente consulta) {
    consultaComponente() = std::move(consulta);
}

// Works in one pass from left to right: the text between matches is copied, and each entity is
// replaced or, if it can't be resolved, kept as written. For example "Jo&atilde;o &#38; Cia"
// becomes "João & Cia". Replaced text is not scanned again, so "&amp;lt;" gives "&lt;" and not
// "<".
QString DecodificaEntidadesHtml(const QString& texto) {
    // Names are case-sensitive, because case tells the accented letters apart: "aacute" is á and
    // "Aacute" is Á.
    static const QHash<QString, QString> nomes = {
        {"amp", "&"},    {"lt", "<"},     {"gt", ">"},     {"quot", "\""},  {"apos", "'"},  {"nbsp", " "},
        {"aacute", "á"}, {"Aacute", "Á"}, {"agrave", "à"}, {"Agrave", "À"}, {"acirc", "â"}, {"Acirc", "Â"},
        {"atilde", "ã"}, {"Atilde", "Ã"}, {"eacute", "é"}, {"Eacute", "É"}, {"ecirc", "ê"}, {"Ecirc", "Ê"},
        {"iacute", "í"}, {"Iacute", "Í"}, {"oacute", "ó"}, {"Oacute", "Ó"}, {"ocirc", "ô"}, {"Ocirc", "Ô"},
        {"otilde", "õ"}, {"Otilde", "Õ"}, {"uacute", "ú"}, {"Uacute", "Ú"}, {"uuml", "ü"},  {"Uuml", "Ü"},
        {"ccedil", "ç"}, {"Ccedil", "Ç"}, {"ordm", "º"},   {"ordf", "ª"},
    };
    static const QRegularExpression entidade("&(#[0-9]+|#[xX][0-9A-Fa-f]+|[A-Za-z]+);");
    QString out;
    qsizetype desde = 0;
    for (auto it = entidade.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        out += texto.mid(desde, m.capturedStart() - desde);
        const QString nome = m.captured(1);
        QString troca = m.captured(0);
        if (nome.startsWith("#x") || nome.startsWith("#X")) {
            bool ok = false;
            const uint code = nome.mid(2).toUInt(&ok, 16);
            // Zero and values past the last Unicode code point, 0x10FFFF, are refused, as is a
            // number too big for toUInt; the entity then stays in the text. "&#xE7;" parses "E7"
            // as 231 and gives ç.
            if (ok && code > 0 && code < 0x110000)
                troca = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else if (nome.startsWith('#')) {
            bool ok = false;
            const uint code = nome.mid(1).toUInt(&ok);
            if (ok && code > 0 && code < 0x110000)
                troca = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else if (nomes.contains(nome)) {
            troca = nomes.value(nome);
        }
        out += troca;
        desde = m.capturedEnd();
    }
    // Adds what follows the last entity; with no entity at all, desde is still 0 and the whole
    // text is returned.
    return out + texto.mid(desde);
}

TF_SEFAZ::TF_SEFAZ(QWidget* owner) : ui::Form(owner, "F_SEFAZ") {
    setCaption("Consulta Cadastro");
    auto* corpo = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    LTipoDocumento = new ui::Label(this, "LTipoDocumento", "CNPJ");
    edDocumento = new ui::Edit(this, "edDocumento");
    edDocumento->setReadOnly(true);
    cmbUF = new ui::ComboBox(this, "cmbUF");
    cmbUF->setItems(kEstados);
    // No state is preselected; the user picks the one to query.
    cmbUF->setItemIndex(-1);
    B_Prosseguir = new ui::Button(this, "B_Prosseguir", "&Prosseguir");
    B_Prosseguir->onClick = [this](QObject*) { B_ProsseguirClick(); };
    topo->addWidget(LTipoDocumento, 0, 0);
    topo->addWidget(edDocumento, 0, 1);
    topo->addWidget(new ui::Label(this, "LUF", "UF"), 0, 2);
    topo->addWidget(cmbUF, 0, 3);
    topo->addWidget(B_Prosseguir, 0, 4);
    corpo->addLayout(topo);
    LProgresso = new ui::Label(this, "LProgresso");
    corpo->addWidget(LProgresso);
    Panel1 = new ui::Panel(this, "Panel1");
    auto* painel = new QVBoxLayout(Panel1);
    L_nome = new ui::Label(Panel1, "L_nome");
    R_endereco1 = new QRadioButton(Panel1);
    R_endereco1->setObjectName("R_endereco1");
    R_endereco1->setChecked(true);
    R_endereco2 = new QRadioButton(Panel1);
    R_endereco2->setObjectName("R_endereco2");
    L_cep = new ui::Label(Panel1, "L_cep");
    B_Confirmar = new ui::Button(Panel1, "B_Confirmar", "C&onfirmar");
    // Stays disabled until B_ProsseguirClick has a result to confirm.
    B_Confirmar->setEnabled(false);
    B_Confirmar->onClick = [this](QObject*) { B_ConfirmarClick(); };
    for (QWidget* w : std::initializer_list<QWidget*>{L_nome, R_endereco1, R_endereco2, L_cep, B_Confirmar})
        painel->addWidget(w);
    corpo->addWidget(Panel1);
    onShow = [this](ui::Form&) { FormShow(); };
    // Created without an owner, so the destructor has to delete it.
    _F_CEP = new TF_CEP(nullptr);
    finishCreate();
    // The full height, measured while Panel1 still counts in the layout. FormShow subtracts the
    // panel from it and B_ProsseguirClick goes back to it, so it must be taken after the controls
    // are in place.
    v_Height = sizeHint().height();
    Inicializa(0);
}

TF_SEFAZ::~TF_SEFAZ() { delete _F_CEP; }

QString TF_SEFAZ::NomeDocumento() const {
    switch (_TipoDocumento) {
        case TTipoDocumentoConsulta::tdIE:
            return "IE";
        case TTipoDocumentoConsulta::tdCPF:
            return "CPF";
        default:
            return "CNPJ";
    }
}

// Clears the data and result of the previous query but carries FalhaComunicacao over; ConsultaCNPJ
// resets that flag itself right after calling this.
void TF_SEFAZ::Inicializa(double) {
    const bool falha = XMLCadastro.FalhaComunicacao;
    XMLCadastro = TXMLCadastro();
    XMLCadastro.FalhaComunicacao = falha;
    _Resultado = -1;
}

// Returns the text between the first opening and the first closing tag, or an empty string if
// either is missing or they are out of order. Tags must match exactly, without attributes. In
// "<UF>SP</UF>" ini is 0 and fim is 6, so 6 - 0 - 4 = 2 characters are taken from position 4:
// "SP".
QString TF_SEFAZ::GetValueTag(const QString& sTag, const QString& sXML) {
    const QString abre = "<" + sTag + ">", fecha = "</" + sTag + ">";
    const qsizetype ini = sXML.indexOf(abre);
    const qsizetype fim = sXML.indexOf(fecha);
    if (ini < 0 || fim < 0 || fim < ini + abre.size()) return {};
    return sXML.mid(ini + abre.size(), fim - ini - abre.size());
}

bool TF_SEFAZ::FindString(const QString& sSubString, const QString& sString) {
    return sString.contains(sSubString);
}

void TF_SEFAZ::progresso(const QString& texto) {
    LProgresso->setCaption(texto);
    // The query runs on the interface thread and blocks it, so pending events are processed here
    // to get the new text painted before the next step starts.
    QApplication::processEvents();
}

// Copies one infCad block into c. With enderecoSoComTag set, a block without an <ender> element
// fills just the registration fields and leaves the address fields of c as they were.
void TF_SEFAZ::preencheDoBloco(const QString& bloco, TXMLCadastro& c, bool enderecoSoComTag) {
    c.SituacaoCadastro = GetValueTag("cSit", bloco);
    c.Nome = DecodificaEntidadesHtml(GetValueTag("xNome", bloco));
    c.Fantasia = DecodificaEntidadesHtml(GetValueTag("xFant", bloco));
    c.CNPJ = GetValueTag("CNPJ", bloco);
    c.IE = GetValueTag("IE", bloco);
    c.UF = GetValueTag("UF", bloco);
    c.RegimeApuracao = GetValueTag("xRegApur", bloco);
    c.CNAE = GetValueTag("CNAE", bloco);
    if (enderecoSoComTag && !bloco.contains("<ender>")) return;
    const QString complemento = GetValueTag("xCpl", bloco);
    // The complement joins the street after a comma: "Rua A" and "Sala 2" give "Rua A, Sala 2".
    c.Endereco = DecodificaEntidadesHtml(GetValueTag("xLgr", bloco)) +
                 (complemento.isEmpty() ? QString() : ", " + DecodificaEntidadesHtml(complemento));
    c.Numero = GetValueTag("nro", bloco);
    c.Bairro = DecodificaEntidadesHtml(GetValueTag("xBairro", bloco));
    c.Cidade = DecodificaEntidadesHtml(GetValueTag("xMun", bloco));
    if (c.Cidade.isEmpty() || c.Cidade == "-") {
        // The city by its IBGE code, in the registration's own state; the state must be one of the 27 and the
        // code digits only, both bound as values.
        const QString cMun = GetValueTag("cMun", bloco);
        // Drops a "-" placeholder, so the city ends up empty when the lookup below can't be made.
        // The lookup depends on c.UF, which was filled further up.
        c.Cidade.clear();
        if (kEstados.contains(c.UF) && !cMun.isEmpty() && SomenteNumeros(cMun) == cMun) {
            db::Params estado;
            estado.add("UF", c.UF);
            c.Cidade =
                BuscaValor("KORVA_FIN.CIDADE", "DESCRICAO", "CODIGO_MUNICIPIO_IBGE", "UF = :UF", cMun, estado)
                    .toString();
        }
    }
    // Stored as digits; ConsultaCNPJ adds the dash for display.
    c.CEP = SomenteNumeros(GetValueTag("CEP", bloco));
}

// Fills cadastro from the cache, the manager or the NF-e component. Failures inside the try block
// don't reach the caller: they leave an empty SituacaoRetorno and their text in MotivoRetorno. The
// parameter query comes before that block, so its exceptions do propagate, and ConsultaCNPJ
// catches them.
void TF_SEFAZ::ConsultaCadastro(const QString& CNPJ, const QString& UF, TXMLCadastro& cadastro) {
    cadastro.FalhaComunicacao = false;
    db::Query p;
    p.setSql(
        "SELECT E.CGC, E.UF, E.CODIGO_EMPRESA, N.EDOC_HOST, N.EDOC_PORTA, N.EDOC_GRUPO, N.EDOC_USUARIO, "
        "N.EDOC_SENHA, N.MENSAGEIRO, N.CAMINHO_CERTIFICADO, N.SENHA_CERTIFICADO FROM KORVA_FIS.EMPRESA E "
        "JOIN KORVA_NFE.PARAMETROS N ON N.CODIGO_EMPRESA = E.CODIGO_EMPRESA WHERE E.CODIGO_EMPRESA = "
        ":EMPRESA");
    p.paramByName("EMPRESA").setValue(EmpresaAtual());
    p.open();
    if (p.isEmpty()) {
        cadastro.MotivoRetorno = "Parametros NFE não configurado para a empresa";
        cadastro.SituacaoRetorno.clear();
        cadastro.SituacaoCadastro.clear();
        return;
    }
    try {
        auto campo = [&](const char* n) { return p.fieldByName(n).asString(); };
        // A host that already begins with "http", which covers https too, keeps its scheme; a bare
        // name gets http.
        const QString host = campo("EDOC_HOST").trimmed();
        const QString base =
            (host.startsWith("http") ? host : "http://" + host) + ":" + campo("EDOC_PORTA").trimmed();
        const QString mensageiro = campo("MENSAGEIRO");

        QString texto;
        db::Query cache;
        // Accepts answers up to one day old, newest first. A row whose XML has no cStat is ignored
        // and the registry is asked again.
        cache.setSql(
            "SELECT XML FROM KORVA.CACHE_CADASTRO WHERE CNPJ = :cnpj AND UF = :uf AND DATA >= SYSDATE - 1 "
            "ORDER BY DATA DESC");
        cache.paramByName("cnpj").setValue(CNPJ);
        cache.paramByName("uf").setValue(UF);
        cache.open();
        if (!cache.isEmpty() && !GetValueTag("cStat", cache.fieldByName("XML").asString()).isEmpty())
            texto = cache.fieldByName("XML").asString();

        if (texto.isEmpty()) {
            // MENSAGEIRO chooses the route: "N" queries through the component, other values go to
            // the manager over HTTP, and of those just "M" sends the credential headers.
            if (mensageiro != "N") {
                net::HttpClient http;
                http.setTimeout(12000);
                if (mensageiro == "M") {
                    const QString usuario = campo("EDOC_USUARIO"), senha = campo("EDOC_SENHA");
                    if (temQuebra(usuario) || temQuebra(senha) || temQuebra(campo("CGC")) ||
                        temQuebra(campo("EDOC_GRUPO")))
                        throw std::runtime_error("Credenciais do gerenciador inválidas (quebra de linha).");
                    http.setHeader("encode", "true");
                    http.setHeader("cnpj", campo("CGC"));
                    http.setHeader("grupo", campo("EDOC_GRUPO"));
                    http.setBasicAuth(usuario, senha);
                }
                texto = http.get(base + "/ManagerAPIWeb/nfe/conscad?grupo=" +
                                 net::managerEncode(campo("EDOC_GRUPO")) +
                                 "&cnpj=" + net::managerEncode(campo("CGC")) +
                                 "&CNPJConsCad=" + net::managerEncode(CNPJ) + "&UF=" + net::managerEncode(UF))
                            .text();
            } else {
                try {
                    const ComponenteCadastro empresa{campo("CAMINHO_CERTIFICADO"), campo("SENHA_CERTIFICADO"),
                                                     campo("UF"), campo("CGC")};
                    texto = consultaComponente() ? consultaComponente()(CNPJ, "CNPJ", UF, empresa)
                                                 : consultaPeloComponente(CNPJ, "CNPJ", UF, empresa);
                } catch (const std::exception& e) {
                    // Set before rethrowing because the outer catch keeps only the message;
                    // ConsultaCNPJ needs the flag to return 9.
                    cadastro.FalhaComunicacao = true;
                    throw std::runtime_error(
                        ("Falha ao Consultar Cliente " + QString::fromUtf8(e.what())).toStdString());
                }
            }
            // Error texts have no cStat and so are not cached, which lets the next query try
            // again. An answer over 4000 characters is used but not stored.
            if (texto.size() <= 4000 && !GetValueTag("cStat", texto).isEmpty()) {
                db::Query grava;
                // One block purges old rows, removes the row of this CNPJ and state and inserts
                // the new one, so repeated queries don't pile up rows for the same pair.
                grava.setSql(
                    "BEGIN\n"
                    "  DELETE FROM KORVA.CACHE_CADASTRO WHERE DATA <= TRUNC(SYSDATE - 2);\n"
                    "  DELETE FROM KORVA.CACHE_CADASTRO WHERE CNPJ = :cnpj AND UF = :uf;\n"
                    "  INSERT INTO KORVA.CACHE_CADASTRO (CNPJ, UF, XML) VALUES (:cnpj, :uf, :xml);\n"
                    "END;");
                grava.paramByName("cnpj").setValue(CNPJ);
                grava.paramByName("uf").setValue(UF);
                grava.paramByName("xml").setValue(texto);
                grava.execSQL();
            }
        }

        cadastro.XML = texto;
        if (!texto.contains("EXCEPTION") && !texto.contains("EspdManNFeException")) {
            cadastro.SituacaoRetorno = GetValueTag("cStat", texto);
            cadastro.MotivoRetorno = DecodificaEntidadesHtml(GetValueTag("xMotivo", texto));
            // Reads the first infCad block only, whether or not it has an <ender> element. For
            // several registrations, ConsultaCNPJ goes through cadastro.XML itself.
            preencheDoBloco(GetValueTag("infCad", texto), cadastro, false);
        } else {
            cadastro.SituacaoRetorno.clear();
            cadastro.SituacaoCadastro.clear();
            // Strips the markers and separators to leave a readable message: "EXCEPTION|Tempo
            // esgotado" becomes "Tempo esgotado". The longer marker must go first: removal ignores
            // case, so taking out "EXCEPTION" first would leave "EspdManNFe" behind.
            QString motivo = texto;
            for (const char* palavra : {"EspdManNFeException", "EXCEPTION", "|", ";"})
                motivo.remove(QString::fromLatin1(palavra), Qt::CaseInsensitive);
            cadastro.MotivoRetorno = motivo;
        }
    } catch (const std::exception& e) {
        cadastro.SituacaoRetorno.clear();
        cadastro.SituacaoCadastro.clear();
        cadastro.MotivoRetorno = QString::fromUtf8(e.what());
    }
}

// Returns 0 when the chosen registration has cSit "1", 1 when it has another value, 9 after a
// communication failure, and -1 when the status is neither 111 nor 112.
int TF_SEFAZ::ConsultaCNPJ(const QString& cnpj, const QString& UF, double CodigoEmpresa) {
    progresso("Incializando variáveis de ambiente");
    Inicializa(CodigoEmpresa);
    XMLCadastro.FalhaComunicacao = false;
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = cnpj;
    progresso("Zerorad oVor Consultando Sefaz");
    // Kept apart from XMLCadastro, which at first receives just the XML, the status and the
    // failure flag; the registration fields follow once the status is known.
    TXMLCadastro resposta;
    try {
        ConsultaCadastro(cnpj, UF, resposta);
        XMLCadastro.XML = resposta.XML;
        XMLCadastro.SituacaoRetorno = resposta.SituacaoRetorno;
        XMLCadastro.MotivoRetorno = resposta.MotivoRetorno;
        XMLCadastro.FalhaComunicacao = resposta.FalhaComunicacao;
        progresso("Analisando retorno");
        progresso("Retorno: " + XMLCadastro.SituacaoRetorno + " - " + XMLCadastro.MotivoRetorno);
    } catch (const std::exception&) {
        // With the status empty neither branch below runs, and the result stays -1.
        XMLCadastro.SituacaoRetorno.clear();
        progresso("Conexão com eDoc falhou");
    }

    int resultado = -1;
    auto mostra = [&] {
        L_nome->setCaption(XMLCadastro.Nome);
        R_endereco1->setText(XMLCadastro.Endereco + " " + XMLCadastro.Numero + " " + XMLCadastro.Bairro +
                             " " + XMLCadastro.Cidade + "-" + XMLCadastro.UF);
        L_cep->setCaption(XMLCadastro.CEP);
    };
    if (XMLCadastro.SituacaoRetorno == "111") {
        const QString xml = XMLCadastro.XML;
        const QString sit = XMLCadastro.SituacaoRetorno, motivo = XMLCadastro.MotivoRetorno;
        const bool falha = XMLCadastro.FalhaComunicacao;
        // For status 111 the fields ConsultaCadastro already read are taken over whole.
        XMLCadastro = resposta;
        XMLCadastro.XML = xml;
        XMLCadastro.SituacaoRetorno = sit;
        XMLCadastro.MotivoRetorno = motivo;
        XMLCadastro.FalhaComunicacao = falha;
        XMLCadastro.CEP = comTraco(XMLCadastro.CEP);
        mostra();
        resultado = XMLCadastro.SituacaoCadastro == "1" ? 0 : 1;
    } else if (XMLCadastro.SituacaoRetorno == "112") {
        // Status 112 can bring several registrations. The state registration on file for this
        // client, reduced to digits, helps to pick one; without a client record it stays empty and
        // the choice rests on cSit.
        db::Query cliente;
        cliente.setSql(
            "SELECT KORVA.SO_NUMERO(INSCRICAO_ESTADUAL) IE FROM KORVA_FIN.CLIENTE "
            "WHERE KORVA.SO_NUMERO(CGC) = KORVA.SO_NUMERO(:cnpj)");
        cliente.paramByName("cnpj").setValue(cnpj);
        cliente.open();
        const QString ieCliente = cliente.isEmpty() ? QString() : cliente.fieldByName("IE").asString();
        QString resto = XMLCadastro.XML;
        resultado = 1;
        // Goes through the infCad blocks in order and stops at the first that matches the client's
        // IE or has cSit "1"; if none does, the last block read remains. With cSit values 0, 1, 1
        // and no client on file it stops at the second and returns 0.
        while (true) {
            const qsizetype ini = resto.indexOf("<infCad>");
            const qsizetype fim = resto.indexOf("</infCad>");
            if (ini < 0 || fim < 0) break;
            // The 9 is the length of "</infCad>", so the block includes its closing tag and the
            // next search starts right after it.
            const QString bloco = resto.mid(ini, fim + 9 - ini);
            preencheDoBloco(bloco, XMLCadastro, true);
            if (bloco.contains("<ender>")) XMLCadastro.CEP = comTraco(GetValueTag("CEP", bloco));
            resultado = XMLCadastro.SituacaoCadastro == "1" ? 0 : 1;
            if ((!ieCliente.isEmpty() && XMLCadastro.IE == ieCliente) || XMLCadastro.SituacaoCadastro == "1")
                break;
            resto = resto.mid(fim + 9);
        }
        mostra();
    }
    // Comes last so that a communication failure overrides whatever result was set above.
    if (XMLCadastro.FalhaComunicacao) resultado = 9;
    return resultado;
}

// The document must be set before showModal, since FormShow displays it. The value returned is the
// query's outcome, not which button closed the form; the chosen data is in XMLCadastro.
int TF_SEFAZ::ConsultaNovoCNPJ(const QString& cnpj, double CodigoEmpresa) {
    _CodigoEmpresa = CodigoEmpresa;
    _Documento = cnpj;
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    showModal();
    return _Resultado;
}

void TF_SEFAZ::FormShow() {
    LTipoDocumento->setCaption(NomeDocumento());
    edDocumento->setText(_Documento);
    Panel1->hide();
    // Shrinks the form by the height of the hidden panel, but not below 80: with v_Height 300, a
    // panel of 180 leaves 120, while one of 250 would leave 50 and gives 80.
    resize(width(), std::max(80, v_Height - Panel1->sizeHint().height()));
}

void TF_SEFAZ::B_ProsseguirClick() {
    _Resultado = ConsultaCNPJ(_Documento, cmbUF->text(), _CodigoEmpresa);
    // Without a CEP there is nothing to validate, and a result of 0 or 1 goes on with the
    // registered address alone.
    if (_Resultado < 2 && !XMLCadastro.CEP.isEmpty()) {
        progresso("Validando CEP...");
        switch (_F_CEP->Consulta(XMLCadastro.CEP)) {
            case -1:
                progresso("CEP não encontrado!");
                R_endereco2->setText("CEP não encontrado!");
                // Without CEP data there is no second address to offer; result 3 still opens the
                // panel for the registered one.
                R_endereco2->setEnabled(false);
                _Resultado = 3;
                break;
            case 0: {
                progresso("Escolha o endereço e clique em \"Confirmar\".");
                const TDadosCEP& d = _F_CEP->Dados;
                R_endereco2->setEnabled(true);
                R_endereco2->setText(d.Endereco + " " + d.Bairro + " " + d.Municipio + "-" + d.UF);
                _Resultado = 0;
                break;
            }
            default:
                progresso(
                    "Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e "
                    "tente "
                    "consultar novamente.");
                _Resultado = 9;
        }
    }
    if (_Resultado == 0 || _Resultado == 1 || _Resultado == 3) {
        resize(width(), v_Height);
        Panel1->show();
        B_Confirmar->setEnabled(true);
        return;
    }
    // Reached when there is nothing to confirm. Yes keeps the form open with the focus on the
    // state, ready for another try; No closes it as cancelled.
    if (ui::ask("Deseja efetuar nova consulta?", ui::Buttons::YesNo) == ui::mrYes) {
        cmbUF->setFocus();
        return;
    }
    setModalResult(ui::mrCancel);
}

void TF_SEFAZ::B_ConfirmarClick() {
    // The registered address is already in XMLCadastro, so only the second choice changes
    // anything.
    if (R_endereco2->isChecked()) {
        const TDadosCEP& d = _F_CEP->Dados;
        XMLCadastro.Endereco = d.Endereco;
        XMLCadastro.Bairro = d.Bairro;
        XMLCadastro.Cidade = d.Municipio;
        XMLCadastro.UF = d.UF;
        // The number belonged to the registered street, and the CEP data copied here brings none
        // to replace it.
        XMLCadastro.Numero.clear();
    }
    setModalResult(ui::mrOk);
}
