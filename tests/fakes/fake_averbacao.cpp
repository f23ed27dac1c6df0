#include "tests/fakes/fake_averbacao.h"

#include <regex>

namespace fakes {

namespace {

std::string latin1ParaUtf8(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string utf8ParaLatin1(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        if (b >= 0xC0 && i + 1 < s.size()) {
            out.push_back(char(((b & 0x1F) << 6) | (static_cast<unsigned char>(s[++i]) & 0x3F)));
        } else {
            out.push_back(char(b));
        }
    }
    return out;
}

std::string desescapa(std::string s) {
    for (const auto& [de, para] : std::vector<std::pair<std::string, std::string>>{
             {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#13;", "\r"}, {"&amp;", "&"}}) {
        for (size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size())) s.replace(p, de.size(), para);
    }
    return s;
}


const std::string kDocumento =
    "<NUMDOC>1234</NUMDOC><SERIEDOC>1</SERIEDOC><FILIALDOC>0001</FILIALDOC><CNPJEMISSOR>78393592000146</CNPJEMISSOR>";

std::string protocolo(const std::string& numero) {
    return "<PROTOCOLO><DATA>16/06/2025</DATA><HORA>09:00:00</HORA><PROTOCOLONUMERO>" + numero +
           "</PROTOCOLONUMERO></PROTOCOLO>";
}

}  // namespace

FakeAverbacao::FakeAverbacao() {
    http_.on("POST", "/index.soap", [this](const RecordedRequest& r) { return handle(r); });
}

void FakeAverbacao::comObservacao(std::size_t bytes) {
    std::lock_guard g(mutex_);
    observacao_ = bytes;
}

void FakeAverbacao::responde(Resposta r, std::string numero) {
    std::lock_guard g(mutex_);
    resposta_ = r;
    protocolo_ = std::move(numero);
}

std::vector<FakeAverbacao::Chamada> FakeAverbacao::chamadas() const {
    std::lock_guard g(mutex_);
    return chamadas_;
}

Reply FakeAverbacao::handle(const RecordedRequest& r) {
    std::lock_guard g(mutex_);
    const std::string envelope =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SOAP-ENV:Envelope "
        "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body>";
    const std::string fim = "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    const auto falha = [&](const std::string& texto) {
        return Reply(500,
                     envelope + "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>" + escapaXml(utf8ParaLatin1(texto)) +
                         "</faultstring></SOAP-ENV:Fault>" + fim,
                     "text/xml; charset=ISO-8859-1");
    };
    Chamada c;
    c.soapAction = r.header("SOAPAction");
    c.contentType = r.header("Content-Type");
    std::string acao = c.soapAction;
    if (acao.size() >= 2 && acao.front() == '"' && acao.back() == '"') acao = acao.substr(1, acao.size() - 2);
    if (acao != "urn:ATMWebSvr#averbaCTe20") return falha("SOAPAction desconhecida: " + c.soapAction);
    std::string tipo = c.contentType;
    for (char& ch : tipo) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    if (tipo.find("iso-8859-1") == std::string::npos) return falha("Codificação não aceita: " + c.contentType);
    static const std::regex parametro("<(usuario|senha|codatm|xmlCTe)\\b[^>]*?(?:/>|>([\\s\\S]*?)</\\1>)");
    for (std::sregex_iterator i(r.body.begin(), r.body.end(), parametro), e; i != e; ++i)
        c.parametros[(*i)[1].str()] = latin1ParaUtf8(desescapa((*i)[2].str()));
    chamadas_.push_back(c);
    std::string texto;
    switch (resposta_) {
        case Resposta::Averbado:
            texto = "<Retorno><AVERBADO>" + kDocumento + protocolo(protocolo_) +
                    (observacao_ ? "<OBSERVACAO>" + std::string(observacao_, 'x') + "</OBSERVACAO>" : std::string()) +
                    "</AVERBADO></Retorno>";
            break;
        case Resposta::Teste:
            texto = "<Retorno><TESTE>" + kDocumento + protocolo(protocolo_) + "</TESTE></Retorno>";
            break;
        case Resposta::Erro:
            texto = "<Retorno><ERRO>" + kDocumento +
                    "<ERRODETALHE><CODIGO>920</CODIGO><VALORENVIADO>120000</VALORENVIADO><VALORESPERADO>100000"
                    "</VALORESPERADO><LIMITE>100000</LIMITE><DESCCOMPLETA>Valor acima do limite da apólice"
                    "</DESCCOMPLETA></ERRODETALHE></ERRO></Retorno>";
            break;
        case Resposta::ErroJaAverbado:
            texto = "<Retorno><ERRO>" + kDocumento +
                    "<ERRODETALHE><CODIGO>001</CODIGO><DESCCOMPLETA>Documento já averbado</DESCCOMPLETA>" +
                    protocolo(protocolo_) + "</ERRODETALHE></ERRO></Retorno>";
            break;
        case Resposta::AverbadoMinusculo:
            texto = "<Retorno><averbado>" + kDocumento + protocolo(protocolo_) + "</averbado></Retorno>";
            break;
        case Resposta::NaoXml:
            texto = "Servico indisponivel";
            break;
        case Resposta::Falha:
            return falha("Usuário ou senha inválidos");
    }
    // The reply text travels as the one string part of the answer, in the message's encoding.
    return Reply(200,
                 envelope + "<ns1:averbaCTe20Response xmlns:ns1=\"urn:ATMWebSvr\"><return xsi:type=\"xsd:string\">" +
                     escapaXml(utf8ParaLatin1(texto)) + "</return></ns1:averbaCTe20Response>" + fim,
                 "text/xml; charset=ISO-8859-1");
}

}  // namespace fakes
