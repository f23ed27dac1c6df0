/*
 * Sends and reads the records of a SOAP service, driven by a table that describes the record
 * types. The table gives a type's namespace key, base type and members; Registro checks
 * assignments against it, writes itself as XML elements in its order, and rebuilds itself from a
 * reply. The ISMP operations wrap their arguments as named parameters and pass through chama,
 * which adds the token and the target namespace and reads the result record. Adding a field or a
 * type is therefore mostly a matter of changing the table. Wrong names, kinds or ranges raise an
 * exception before anything is sent.
 */
#include "logistics/integrations/smp_apisul.h"

#include <QDateTime>
#include <QRegularExpression>
#include <limits>
#include <stdexcept>

#include "platform/db/settings.h"

namespace apisul {

namespace {

// Member shorthands: n marks a nillable member.
Membro texto(const char* n) { return {n, Tipo::Texto, nullptr, true}; }
Membro inteiro(const char* n, bool nil = false) { return {n, Tipo::Int, nullptr, nil}; }
Membro curto(const char* n, bool nil = false) { return {n, Tipo::Short, nullptr, nil}; }
Membro byte(const char* n, bool nil = false) { return {n, Tipo::Byte, nullptr, nil}; }
Membro longo(const char* n) { return {n, Tipo::Long, nullptr, false}; }
Membro logico(const char* n, bool nil = false) { return {n, Tipo::Boolean, nullptr, nil}; }
// A decimal is kept as text from set() to the wire, so an amount given as text does not lose
// digits by passing through a double.
Membro decimal(const char* n) { return {n, Tipo::Decimal, nullptr, false}; }
Membro real(const char* n) { return {n, Tipo::Double, nullptr, false}; }
Membro data(const char* n, bool nil = false) { return {n, Tipo::DateTime, nullptr, nil}; }
// The second argument names a record type in the table: the type of the value here, and the type
// of the items in lista. It is looked up by name when used, so a type may refer to one declared
// further down, or to itself.
Membro registro(const char* n, const char* tipo) { return {n, Tipo::Registro, tipo, true}; }
Membro lista(const char* n, const char* tipo) { return {n, Tipo::Lista, tipo, true}; }

// The member order matters. The data contract format puts inherited members first and then a
// type's own members in ordinal name order, where capitals sort before small letters: "CNPJ" comes
// before "Cargas", and "IdTipoPontoSMP" before "Identificador". A serializer on the other side may
// skip an element that arrives out of order, so a new member must go in at its sorted place. The
// second column is a key that nomeDaChave resolves.
const QList<TipoRegistro>& tipos() {
    static const QList<TipoRegistro> t = {
        {"BaseModeloIntegracao", "M", nullptr, {}},
        {"SMPModeloIntegracao", "M", "BaseModeloIntegracao",
         {curto("AnoSMP"), texto("CNPJEmbarcador"), texto("CNPJTransportadora"), data("DataInicioViagem"),
          texto("DocumentoControle"), inteiro("IdEmitenteEmbarcador"), inteiro("IdEmitenteTransportadora"),
          inteiro("IdRota", true), longo("IdSMP"), curto("IdTipoOperacao"), texto("Manifesto"),
          lista("Motoristas", "MotoristaModeloIntegracao"), texto("NomeRota"), texto("NomeSolicitante"),
          inteiro("NumeroSMP"), texto("Observacao"), lista("Pontos", "SMPPontoModeloIntegracao"),
          lista("Rastreadores", "RastreadorModeloIntegracao"), texto("Status"),
          lista("Veiculos", "VeiculoModeloIntegracao")}},
        {"VeiculoModeloIntegracao", "M", "BaseModeloIntegracao",
         {texto("ANTT"), inteiro("Altura", true), curto("AnoFabricacao", true), curto("AnoModelo", true),
          logico("Autonomo"), inteiro("Capacidade", true), texto("Chassi"), logico("Emblemado"), texto("EmitenteCNPJ"),
          texto("Frota"), curto("IdCor", true), curto("IdPerfil", true), curto("IdTipoClassificacao"),
          curto("IdTipoCombustivel", true), byte("IdTipoFaturamento", true), inteiro("IdVeiculo"),
          inteiro("Largura", true), texto("Marca"), texto("Modelo"), texto("Observacao"), texto("Placa"),
          inteiro("Profundidade", true), lista("Rastreadores", "RastreadorModeloIntegracao"), texto("Renavam"),
          texto("TipoVeiculo"), curto("VelocidadeMedia", true)}},
        {"RastreadorModeloIntegracao", "M", "BaseModeloIntegracao",
         {texto("EmitenteCNPJ"), logico("EquipamentoMovel"), inteiro("IdFabricante"), inteiro("IdRastreador"),
          byte("IdTipoComunicacao"), texto("Numero")}},
        {"MotoristaModeloIntegracao", "M", "BaseModeloIntegracao",
         {logico("Ativo"), data("DataInclusao", true), inteiro("IdMotorista"), inteiro("IdPais", true),
          curto("IdTipoDocumento"), curto("IdTipoMotorista"), texto("Nome"), texto("NumeroDocumento"),
          texto("Sobrenome")}},
        {"SMPPontoModeloIntegracao", "M", "BaseModeloIntegracao",
         {texto("Apelido"), texto("ApelidoRota"), texto("CEP"), texto("CNPJ"),
          lista("Cargas", "SMPPontoCargaModeloIntegracao"), texto("Cidade"), inteiro("CodigoIBGECidade", true),
          lista("Coordenadas", "Coordenada"), lista("Documentos", "SMPPontoDocumentoSMPModeloIntegracao"),
          texto("Endereco"), texto("Estado"), inteiro("IdPontoGeografico", true), longo("IdSMPPonto"),
          byte("IdTipoPontoSMP"), texto("Identificador"), data("JanelaFinal", true), data("JanelaInicial", true),
          texto("NomeRota"), texto("Pais"), data("PrevisaoChegada", true), inteiro("Raio", true), texto("Telefone"),
          inteiro("TempoPermanencia", true)}},
        {"SMPPontoCargaModeloIntegracao", "M", "BaseModeloIntegracao",
         {texto("CNPJRemetente"), inteiro("IdEmitente"), inteiro("IdProjeto"), longo("IdSMPPonto"),
          inteiro("IdTipoCarga"), texto("Projeto"), texto("TipoCarga"), decimal("ValorCarga")}},
        {"SMPPontoDocumentoSMPModeloIntegracao", "M", "BaseModeloIntegracao",
         {texto("Documento"), byte("IdTipoDocumentoSMP"),
          lista("ListDocumentoSMP", "SMPPontoDocumentoSMPModeloIntegracao"), decimal("Valor")}},
        {"Coordenada", "M", nullptr, {real("Latitude"), real("Longitude")}},
        {"BuscaSMPModeloIntegracao", "C", nullptr, {curto("AnoSMP"), longo("IdSMP"), inteiro("NumeroSMP")}},
        {"CancelaSMPModeloIntegracao", "C", nullptr, {curto("AnoSMP"), inteiro("NumeroSMP")}},
        {"RetornoModelo", "MR", nullptr, {lista("MensagensErro", "RetornoMensagem"), logico("TransacaoOk")}},
        {"RetornoMensagemModelo", "MR", "RetornoModelo",
         {lista("MensagensAviso", "RetornoMensagem"), lista("MensagensSucesso", "RetornoMensagem")}},
        {"RetornoMensagem", "MR", nullptr, {inteiro("Codigo"), texto("Mensagem")}},
        {"RetornoInsereSMP", "R", "RetornoMensagemModelo", {curto("AnoSMP"), longo("IdSMP"), inteiro("NumeroSMP")}},
        {"RetornoBuscaSMP", "R", "RetornoModelo", {registro("SMP", "SMPModeloIntegracao")}},
        {"RetornoCancelaSMP", "R", "RetornoModelo", {logico("SMPCancelada")}},

        // The records of the operations the console does not call.
        {"BuscaSMPPlanoViagemModeloIntegracao", "C", nullptr,
         {lista("BuscaSMPPlanoViagem", "FiltroBuscaSMPPlanoViagem")}},
        {"FiltroBuscaSMPPlanoViagem", "F", nullptr, {curto("AnoSMP"), inteiro("NumeroSMP")}},
        {"BuscaTiposCargaModeloIntegracao", "C", nullptr, {texto("TipoCarga")}},
        {"BuscaTipoCargaModeloIntegracao", "C", nullptr, {texto("TipoCarga")}},
        {"FinalizaSMPModeloIntegracao", "C", nullptr, {curto("AnoSMP"), inteiro("NumeroSMP")}},
        {"TipoCargaModeloIntegracao", "M", nullptr, {inteiro("IdTipoCarga"), texto("TipoCarga")}},
        {"RetornoBuscaTipoCarga", "R", "RetornoModelo", {registro("TipoCarga", "TipoCargaModeloIntegracao")}},
        {"RetornoBuscaTiposCarga", "R", "RetornoModelo", {lista("TiposCarga", "TipoCargaModeloIntegracao")}},
        {"RetornoFinalizaSMP", "R", "RetornoModelo", {logico("SMPFinalizada")}},
        {"RetornoInserePontoSMP", "R", "RetornoMensagemModelo", {}},
        {"RetornoReprogramaSMP", "R", "RetornoMensagemModelo", {curto("AnoSMP"), longo("IdSMP"), inteiro("NumeroSMP")}},
        {"RetornoInserePreSMP", "NR", "RetornoMensagemModelo", {curto("AnoSMP"), inteiro("NumeroSMP")}},
        {"RetornoAtualizaPreSMPCarregamento", "R", "RetornoMensagemModelo", {curto("AnoSMP"), inteiro("NumeroSMP")}},
        {"RetornoBuscaListaSMP", "R", "RetornoModelo", {lista("ListaResumidaSMPs", "SMPResumidaModeloIntegracao")}},
        {"RetornoBuscaSMPPlanoViagem", "R", "RetornoModelo",
         {lista("ListaSMPPlanoViagem", "SMPPlanoViagemModeloIntegracao")}},
        {"SMPResumidaModeloIntegracao", "M", nullptr,
         {texto("CNPJTransportadora"), data("DataInicioViagem"), texto("DocumentoControle"), texto("Frota"),
          inteiro("NumeroSMP"), texto("Placa"), texto("Status")}},
        {"SMPPlanoViagemModeloIntegracao", "M", nullptr,
         {curto("AnoSMP"), texto("DescricaoRota"), texto("DocumentoControle"), texto("Embarcador"),
          texto("LocalizacaoDestino"), texto("LocalizacaoOrigem"), lista("Motoristas", "MotoristaModeloIntegracao"),
          inteiro("NumeroSMP"), texto("ObservacaoSMP"), texto("OrientacoesGerais"),
          lista("Pontos", "SMPPontoModeloIntegracao"),
          lista("PontosInteresse", "SMPPlanoViagemPontoInteresseModeloIntegracao"), data("PrevisaoChegada"),
          data("PrevisaoInicio"), texto("TipoOperacao"), texto("Transportador"),
          lista("Veiculos", "VeiculoModeloIntegracao")}},
        {"SMPPlanoViagemPontoInteresseModeloIntegracao", "M", nullptr,
         {texto("Cidade"), texto("Endereco"), texto("Identificador"), texto("Tipo"), texto("UF")}},
        {"PreSMPModeloIntegracao", "P", "BaseModeloIntegracao",
         {texto("CNPJEmbarcador"), texto("CNPJTransportadora"), data("DataInicioViagem"), texto("DocumentoControle"),
          curto("IdTipoOperacao"), lista("Motoristas", "PreSMPMotoristaModeloIntegracao"), texto("NomeRota"),
          texto("Observacao"), lista("Pontos", "PreSMPPontoModeloIntegracao"),
          lista("Rastreadores", "PreSMPRastreadorModeloIntegracao"), lista("Veiculos", "PreSMPVeiculoModeloIntegracao")}},
        {"PreSMPVeiculoModeloIntegracao", "P", "BaseModeloIntegracao",
         {texto("ANTT"), inteiro("Altura", true), curto("AnoFabricacao", true), curto("AnoModelo", true),
          logico("Autonomo", true), inteiro("Capacidade", true), texto("Chassi"), logico("Emblemado", true),
          texto("EmitenteCNPJ"), texto("Frota"), curto("IdCor", true), curto("IdPerfil", true),
          curto("IdTipoClassificacao", true), curto("IdTipoCombustivel", true), byte("IdTipoFaturamento", true),
          inteiro("Largura", true), texto("Marca"), texto("Modelo"), texto("Observacao"), texto("Placa"),
          inteiro("Profundidade", true), texto("Renavam"), texto("TipoVeiculo")}},
        {"PreSMPRastreadorModeloIntegracao", "P", "BaseModeloIntegracao",
         {texto("EmitenteCNPJ"), logico("EquipamentoMovel"), inteiro("IdFabricante"), byte("IdTipoComunicacao"),
          texto("Numero")}},
        {"PreSMPMotoristaModeloIntegracao", "P", "BaseModeloIntegracao",
         {curto("IdTipoDocumento"), curto("IdTipoMotorista"), texto("Nome"), texto("NumeroDocumento"),
          texto("Sobrenome")}},
        {"PreSMPPontoModeloIntegracao", "P", "BaseModeloIntegracao",
         {texto("Apelido"), texto("ApelidoRota"), texto("CEP"), texto("CNPJ"),
          lista("Cargas", "PreSMPPontoCargaModeloIntegracao"), texto("Cidade"), inteiro("CodigoIBGECidade", true),
          lista("Coordenadas", "Coordenada"), texto("Endereco"), texto("Estado"), byte("IdTipoPontoSMP"),
          texto("Identificador"), data("JanelaFinal", true), data("JanelaInicial", true), texto("NomeRota"),
          texto("Pais"), data("PrevisaoChegada", true), inteiro("Raio", true), texto("Telefone"),
          inteiro("TempoPermanencia", true)}},
        {"PreSMPPontoCargaModeloIntegracao", "P", "BaseModeloIntegracao",
         {texto("CNPJRemetente"), texto("Projeto"), texto("TipoCarga"), decimal("ValorCarga")}},
        {"PreSMPCarregamentoModeloIntegracao", "M", "BaseModeloIntegracao",
         {curto("AnoSMP"), texto("CNPJEmbarcador"), texto("CNPJTransportadora"), data("DataInicioCarregamento"),
          texto("DocumentoControle"), curto("IdTipoOperacao"), inteiro("NumeroSMP"),
          lista("Pontos", "SMPPontoModeloIntegracao"), lista("Veiculos", "VeiculoModeloIntegracao")}},
        {"ReprogramaSMPModeloIntegracao", "M", "BaseModeloIntegracao",
         {curto("AnoSMP"), texto("NomeRota"), inteiro("NumeroSMP"),
          lista("Pontos", "SMPPontoReprogramacaoModeloIntegracao")}},
        {"SMPPontoReprogramacaoModeloIntegracao", "M", "SMPPontoModeloIntegracao", {inteiro("StatusPonto")}},
    };
    return t;
}

// Translates a table key into the last part of a contract namespace. A new key in the table needs
// an entry here too; a missing one shows up as an exception when a record of that type is written.
QString nomeDaChave(const QString& chave) {
    static const std::map<QString, QString> nomes = {{"M", "ApisulLog.Integracao.Modelo"},
                                                     {"C", "ApisulLog.Integracao.Modelo.Chamada"},
                                                     {"R", "ApisulLog.Integracao.Modelo.Retorno"},
                                                     {"MR", "ApisulLog.Modelo.Retorno"},
                                                     {"F", "ApisulLog.Modelo.Filtro.SMPPlanoViagem"},
                                                     {"P", "ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"},
                                                     {"NR", "ApisulLog.Negocio.Integracao.Modelo.Retorno"}};
    const auto it = nomes.find(chave);
    if (it == nomes.end()) throw std::invalid_argument("ISMP: no namespace " + chave.toStdString());
    return it->second;
}

// [[noreturn]] lets value-returning functions such as tipoRegistro end with this call and no
// return statement.
[[noreturn]] void invalido(const QString& texto) { throw std::invalid_argument(texto.toStdString()); }

// A scalar value as the wire writes it.
QString escrito(const Membro& m, const QVariant& v) {
    // The stored value may be of another variant type than the member, because set() converts
    // integers and decimals but leaves the rest as given. The conversion to the wire form happens
    // here.
    switch (m.tipo) {
        case Tipo::Boolean: return v.toBool() ? "true" : "false";
        case Tipo::DateTime:
            // A QDateTime is written to the second, with neither fraction nor offset, so it must
            // already be in the time the service expects. Any other value, such as text taken from
            // a reply, goes out unchanged.
            return v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().toString("yyyy-MM-ddTHH:mm:ss") : v.toString();
        // Seventeen significant digits are enough to read back the same double. The cost is a
        // longer text: 0.1 goes out as 0.10000000000000001.
        case Tipo::Double: return QString::number(v.toDouble(), 'g', 17);
        default: return v.toString();
    }
}

// A scalar read from the wire.
QVariant lidoDe(const Membro& m, const QString& texto) {
    // The integer kinds all become 64-bit values, and text that is not a number gives 0 without an
    // error. Booleans accept "true" and "1", the two spellings XML Schema has for true; anything
    // else reads as false. Text, dates and decimals stay exactly as received, blanks included.
    switch (m.tipo) {
        case Tipo::Int:
        case Tipo::Short:
        case Tipo::Byte:
        case Tipo::Long: return texto.trimmed().toLongLong();
        case Tipo::Boolean: return texto.trimmed() == "true" || texto.trimmed() == "1";
        case Tipo::Double: return texto.trimmed().toDouble();
        default: return texto;
    }
}

}  // namespace

// A linear search by exact, case-sensitive name. The reference points into the static table, so it
// stays valid for the whole run. An unknown name throws, which also catches a misspelt base or
// item type when it is first used.
const TipoRegistro& tipoRegistro(const QString& nome) {
    for (const TipoRegistro& t : tipos())
        if (nome == QLatin1String(t.nome)) return t;
    invalido("ISMP: no record " + nome);
}

// Collects the members from the topmost base down. For "RetornoInsereSMP" that gives MensagensErro
// and TransacaoOk, then MensagensAviso and MensagensSucesso, then AnoSMP, IdSMP and NumeroSMP. The
// declaring type travels with the member because an inherited member is written in the namespace
// of the type that declares it. The type passed in should come from the table, since its address
// is kept in the result.
QList<QPair<Membro, const TipoRegistro*>> membrosNaOrdem(const TipoRegistro& tipo) {
    QList<QPair<Membro, const TipoRegistro*>> out;
    if (tipo.base) out = membrosNaOrdem(tipoRegistro(tipo.base));
    for (const Membro& m : tipo.membros) out.append({m, &tipo});
    return out;
}

// The prefix and the name are joined with nothing between them, so a configured prefix has to end
// with its own slash.
QString namespaceDe(const QString& chave) {
    return korva::setting("apisul/prefixoContrato", "http://schemas.datacontract.org/2004/07/").toString() +
           nomeDaChave(chave);
}

// The namespace of the operations and their parameters, as opposed to that of the record members.
// It also starts the SOAP action, so a configured value needs its final slash too.
QString namespaceAlvo() { return korva::setting("apisul/namespace", "http://tempuri.org/").toString(); }

// --- Registro ---

Registro::Registro(const QString& tipo) : tipo_(tipo) { tipoRegistro(tipo); }

// Finds the member in the type or its bases, and throws when there is none. When the caller passes
// an expected kind, that is checked as well.
Membro Registro::membro(const QString& nome, Tipo* esperado) const {
    for (const auto& [m, dono] : membrosNaOrdem(tipoRegistro(tipo_)))
        if (nome == QLatin1String(m.nome)) {
            // The kinds are compared when a record or list is involved on either side. Two scalars
            // pass even if they differ, so expecting Texto means "any scalar": a Short passes it,
            // while a Lista is refused.
            const auto estrutura = [](Tipo t) { return t == Tipo::Registro || t == Tipo::Lista; };
            if (esperado && (estrutura(*esperado) || estrutura(m.tipo)) && m.tipo != *esperado)
                invalido("ISMP: " + tipo_ + "." + nome + " is not of that kind");
            return m;
        }
    invalido("ISMP: " + tipo_ + " has no member " + nome);
}

// Checks and normalizes a scalar before storing it. A refused value throws and leaves the earlier
// one in place; an accepted one overwrites it. Returning the record allows calls to be chained.
Registro& Registro::set(const QString& nome, const QVariant& valor) {
    Tipo escalar = Tipo::Texto;
    const Membro m = membro(nome, &escalar);
    // The value is parsed from its trimmed text, whatever variant type it came in. "12.5", empty
    // text and a null variant are refused, not rounded or taken as 0. The result is stored as a
    // 64-bit integer.
    auto faixa = [&](qint64 minimo, qint64 maximo) {
        bool ok = false;
        const qint64 v = valor.toString().trimmed().toLongLong(&ok);
        if (!ok || v < minimo || v > maximo) invalido("ISMP: " + tipo_ + "." + nome + " out of range: " + valor.toString());
        return QVariant(v);
    };
    QVariant v = valor;
    switch (m.tipo) {
        case Tipo::Short: v = faixa(std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()); break;
        // A byte is unsigned here, so 255 is accepted while -1 and 256 are refused.
        case Tipo::Byte: v = faixa(0, 255); break;
        case Tipo::Int: v = faixa(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()); break;
        case Tipo::Long: v = faixa(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()); break;
        // Digits are required on both sides of a point, with an optional minus sign in front.
        // "1500.75" passes; "1.500,75", ".5", "+5" and "1e3" do not. A comma decimal from local
        // formatting is thus stopped here.
        case Tipo::Decimal: {
            static const QRegularExpression numero("^-?\\d+(\\.\\d+)?$");
            if (!numero.match(valor.toString().trimmed()).hasMatch())
                invalido("ISMP: " + tipo_ + "." + nome + " is not a decimal: " + valor.toString());
            v = valor.toString().trimmed();
            break;
        }
        // Text, booleans, dates and doubles are stored unchecked and converted when the record is
        // written.
        default: break;
    }
    valores_[nome] = v;
    return *this;
}

// Stores a copy, so later changes to r do not reach this record. Setting the same member again
// replaces the earlier copy.
Registro& Registro::set(const QString& nome, const Registro& r) {
    Tipo tipo = Tipo::Registro;
    membro(nome, &tipo);
    registros_[nome] = std::make_shared<Registro>(r);
    return *this;
}

// Gives access for appending and creates the list when it is not there yet. The call alone
// therefore marks the member as assigned, and it will be sent as an empty element even if nothing
// is appended. The items are not checked here; they should be of the type the table names.
QList<Registro>& Registro::lista(const QString& nome) {
    Tipo tipo = Tipo::Lista;
    membro(nome, &tipo);
    return listas_[nome];
}

// Tells an unassigned member from one that holds 0, false or empty text. An unknown name gives
// false, not an exception.
bool Registro::atribuido(const QString& m) const {
    return valores_.count(m) || registros_.count(m) || listas_.count(m);
}

// An invalid QVariant means the member was not assigned. Since nothing is checked against the
// table, a misspelt name gives the same answer.
QVariant Registro::valor(const QString& m) const {
    const auto it = valores_.find(m);
    return it == valores_.end() ? QVariant() : it->second;
}

// The record remains the owner of what is returned. The pointer should not be kept past the next
// set() of the same member or past the life of this record.
const Registro* Registro::registro(const QString& m) const {
    const auto it = registros_.find(m);
    return it == registros_.end() ? nullptr : it->second.get();
}

// Returns the items by value and does not create the list, so reading through it leaves the member
// unassigned, unlike lista().
QList<Registro> Registro::itens(const QString& m) const {
    const auto it = listas_.find(m);
    return it == listas_.end() ? QList<Registro>() : it->second;
}

// Writes this record as an element with the name and namespace the caller chooses. The table
// decides the order of the members, whatever order they were set in. Unassigned members are left
// out altogether; no nil element is sent for them.
net::SoapElement Registro::elemento(const QString& ns, const QString& nome) const {
    net::SoapElement e = net::SoapElement::structure(ns, nome);
    for (const auto& [m, dono] : membrosNaOrdem(tipoRegistro(tipo_))) {
        const QString n = QString::fromLatin1(m.nome);
        const QString nsMembro = namespaceDe(dono->ns);
        if (m.tipo == Tipo::Registro) {
            if (const Registro* r = registro(n)) e.add(r->elemento(nsMembro, n));
        } else if (m.tipo == Tipo::Lista) {
            // The map is searched directly because itens() would give an empty list in both cases:
            // an assigned empty list is written, an unassigned one is skipped.
            const auto it = listas_.find(n);
            if (it == listas_.end()) continue;
            net::SoapElement l = net::SoapElement::structure(nsMembro, n);
            // Items take their element name and namespace from their own type, not from the
            // member. "Motoristas" thus holds elements called "MotoristaModeloIntegracao".
            for (const Registro& item : it->second)
                l.add(item.elemento(namespaceDe(tipoRegistro(item.tipo()).ns), item.tipo()));
            e.add(l);
        } else if (valores_.count(n)) {
            e.add(net::SoapElement::value(nsMembro, n, escrito(m, valores_.at(n))));
        }
    }
    return e;
}

// The reverse of elemento(). It goes through the members the table knows and asks for each by
// name, so elements the table does not know are ignored. Values are stored directly, without the
// range checks of set().
Registro Registro::lido(const QString& tipo, const net::SoapElement& e) {
    Registro r(tipo);
    // A nil element gives a record of the right type with nothing assigned.
    if (e.nil) return r;
    for (const auto& [m, dono] : membrosNaOrdem(tipoRegistro(tipo))) {
        const QString n = QString::fromLatin1(m.nome);
        const net::SoapElement* c = e.child(n);
        // Absent and nil members both stay unassigned, so a caller can tell "not sent" from 0 or
        // false.
        if (!c || c->nil) continue;
        if (m.tipo == Tipo::Registro) {
            r.registros_[n] = std::make_shared<Registro>(lido(m.registro, *c));
        } else if (m.tipo == Tipo::Lista) {
            QList<Registro>& l = r.listas_[n];
            // Children are read as the item type from the table, without looking at their element
            // names. A list element with no children still counts as assigned, with zero items.
            for (const net::SoapElement& item : c->children) l.append(lido(m.registro, item));
        } else {
            r.valores_[n] = lidoDe(m, c->text);
        }
    }
    return r;
}

// --- ISMP ---

ISMP::ISMP(QString endereco, std::shared_ptr<net::SoapTransport> transporte)
    : cliente_(std::move(endereco), net::SoapStyle::DocumentLiteral, "UTF-8", std::move(transporte)) {}

// The common path of the operations: builds the parameter list, makes the call and reads the
// result as a record of the type named by resultado. That name must exist in the table.
Registro ISMP::chama(const QString& operacao, const QString& resultado, int token, QList<net::SoapElement> parametros) {
    const QString ns = namespaceAlvo();
    // The token goes in front of the operation's own parameters, whose order is kept as the caller
    // gave it.
    parametros.prepend(net::SoapElement::value(ns, "token", QString::number(token)));
    // This sets the namespace of the outer parameter elements alone. The members inside keep their
    // contract namespaces, which is why callers can build parameters with an empty one.
    for (net::SoapElement& p : parametros) p.ns = ns;
    // The SOAP action is sent in quotes and made of the target namespace, "ISMP/" and the
    // operation name.
    const net::SoapElement resposta = cliente_.call(ns, operacao, "\"" + ns + "ISMP/" + operacao + "\"", parametros);
    const net::SoapElement* r = resposta.child(operacao + "Result");
    // A reply without the "Result" element gives an empty record. TransacaoOk is then unassigned,
    // and its invalid variant converts to false, so a missing answer does not read as a success.
    return r ? Registro::lido(resultado, *r) : Registro(resultado);
}

namespace {

// The namespace is left empty because chama fills it in.
net::SoapElement parametro(const QString& nome, const Registro& r) { return r.elemento({}, nome); }

}  // namespace

// The parameter name "smp" is part of the message: with document/literal the service matches
// parameters by element name, so these literals must not be tidied up to look alike.
Registro ISMP::InsereSMP(int token, const Registro& smp) {
    return chama("InsereSMP", "RetornoInsereSMP", token, {parametro("smp", smp)});
}
Registro ISMP::BuscaSMP(int token, const Registro& b) {
    return chama("BuscaSMP", "RetornoBuscaSMP", token, {parametro("buscaSMPModeloIntegracao", b)});
}
// The token is the sole parameter, so no record is needed.
Registro ISMP::BuscaListaSMP(int token) { return chama("BuscaListaSMP", "RetornoBuscaListaSMP", token, {}); }
Registro ISMP::CancelaSMP(int token, const Registro& c) {
    return chama("CancelaSMP", "RetornoCancelaSMP", token, {parametro("cancelaSMPModeloIntegracao", c)});
}
// The points are a bare list and not a member of a record, so the wrapper is built by hand here.
// The items are written under key "M", the namespace SMPPontoModeloIntegracao has in the table,
// and idSMP follows the list.
Registro ISMP::InserePontoSMP(int token, const QList<Registro>& pontos, qint64 idSMP) {
    net::SoapElement lista = net::SoapElement::structure({}, "listPontoSMP");
    for (const Registro& p : pontos) lista.add(p.elemento(namespaceDe("M"), p.tipo()));
    return chama("InserePontoSMP", "RetornoInserePontoSMP", token,
                 {lista, net::SoapElement::value({}, "idSMP", QString::number(idSMP))});
}
Registro ISMP::FinalizaSMP(int token, const Registro& f) {
    return chama("FinalizaSMP", "RetornoFinalizaSMP", token, {parametro("finalizaSMPModeloIntegracao", f)});
}
Registro ISMP::BuscaTiposCarga(int token, const Registro& b) {
    return chama("BuscaTiposCarga", "RetornoBuscaTiposCarga", token, {parametro("buscaTiposCargaModeloIntegracao", b)});
}
Registro ISMP::BuscaTipoCarga(int token, const Registro& b) {
    return chama("BuscaTipoCarga", "RetornoBuscaTipoCarga", token, {parametro("buscaTipoCargaModeloIntegracao", b)});
}
// The parameter is shorter than the record type's name, and the filters sit inside the record as a
// list of the same name in different case.
Registro ISMP::BuscaSMPPlanoViagem(int token, const Registro& b) {
    return chama("BuscaSMPPlanoViagem", "RetornoBuscaSMPPlanoViagem", token, {parametro("buscaSMPPlanoViagem", b)});
}
Registro ISMP::AtualizaPreSMPCarregamento(int token, const Registro& p) {
    return chama("AtualizaPreSMPCarregamento", "RetornoAtualizaPreSMPCarregamento", token,
                 {parametro("preSMPModeloIntegracao", p)});
}
// The parameter name differs from the record type, "ReprogramaSMPModeloIntegracao". The points in
// that record are the extended kind, which writes StatusPonto after all the inherited point
// members.
Registro ISMP::ReprogramaSMP(int token, const Registro& r) {
    return chama("ReprogramaSMP", "RetornoReprogramaSMP", token, {parametro("reprogramacaoModeloIntegracao", r)});
}
Registro ISMP::InserePreSMP(int token, const Registro& p) {
    return chama("InserePreSMP", "RetornoInserePreSMP", token, {parametro("preSMP", p)});
}

// An address passed by the caller wins and is used as given; otherwise the configured one is used,
// trimmed so that blanks count as not configured. With neither, it throws before a client exists.
// The caller owns the returned service.
std::unique_ptr<ISMP> obterServicoSMP(const QString& endereco, std::shared_ptr<net::SoapTransport> transporte) {
    QString url = endereco.isEmpty() ? korva::setting("apisul/endereco").toString().trimmed() : endereco;
    if (url.isEmpty()) throw std::runtime_error("O endereço do serviço SMP não está configurado (apisul/endereco).");
    return std::make_unique<ISMP>(url, std::move(transporte));
}

}  // namespace apisul
