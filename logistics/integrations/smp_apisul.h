#pragma once
// The Apisul SMP service ISMP: SOAP 1.1, document/literal wrapped, UTF-8. A trip of a load is registered
// there as an SMP (a monitoring request known by its number and year). Every operation takes the
// integration's access token first; results come back as records.
//
// Records are described by a table of their types (name, namespace, base record, members in their order
// on the wire) and carry only what was assigned: a member never assigned is left out of the message, one
// assigned 0, false or "" is written with that value. A member the service sends as nil reads as not
// assigned (a list as empty, a record as absent, a text as empty).
//
// Settings: "apisul/endereco" (the SMP endpoint), "apisul/namespace" (the interface's target namespace)
// and "apisul/prefixoContrato" (the data-contract prefix the record namespaces start with, ending with "/").
#include <QList>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>

#include "platform/net/soap.h"

namespace apisul {

enum class Tipo { Texto, Int, Short, Byte, Long, Boolean, Decimal, Double, DateTime, Registro, Lista };

struct Membro {
    const char* nome;
    Tipo tipo;
    const char* registro = nullptr;  // the record type of a record member or of a list's entries
    bool nil = false;                // nillable
};

struct TipoRegistro {
    const char* nome;
    const char* ns;  // key: "M", "C", "R", "MR", "F", "P", "NR"
    const char* base;  // nullptr: none
    QList<Membro> membros;  // its own, in their order
};

// The type of that name; raises std::invalid_argument for a name the service does not have.
const TipoRegistro& tipoRegistro(const QString& nome);
// The members of a type on the wire: its base's first, then its own; each with the type that declares it.
QList<QPair<Membro, const TipoRegistro*>> membrosNaOrdem(const TipoRegistro& tipo);
// The namespace of a key: the data-contract prefix followed by the key's name.
QString namespaceDe(const QString& chave);
QString namespaceAlvo();

class Registro {
  public:
    explicit Registro(const QString& tipo);
    const QString& tipo() const { return tipo_; }

    // Assigns a scalar member. Raises std::invalid_argument for a member the record does not have, a value
    // of another kind or out of the member's range (short, byte, int).
    Registro& set(const QString& membro, const QVariant& valor);
    // Assigns a record member.
    Registro& set(const QString& membro, const Registro& registro);
    // Assigns a list member (empty at first) and answers it to be filled.
    QList<Registro>& lista(const QString& membro);

    bool atribuido(const QString& membro) const;
    QVariant valor(const QString& membro) const;  // null when not assigned
    QString texto(const QString& membro) const { return valor(membro).toString(); }
    const Registro* registro(const QString& membro) const;  // nullptr when not assigned
    QList<Registro> itens(const QString& membro) const;  // empty when not assigned

    // The record as the element `nome` of namespace `ns` (its members in their own namespaces).
    net::SoapElement elemento(const QString& ns, const QString& nome) const;
    // A record of that type read from an answer's element.
    static Registro lido(const QString& tipo, const net::SoapElement& e);

  private:
    Membro membro(const QString& nome, Tipo* esperado = nullptr) const;
    QString tipo_;
    std::map<QString, QVariant> valores_;
    std::map<QString, std::shared_ptr<Registro>> registros_;
    std::map<QString, QList<Registro>> listas_;
};

class ISMP {
  public:
    ISMP(QString endereco, std::shared_ptr<net::SoapTransport> transporte = {});
    const QString& endereco() const { return cliente_.address(); }

    Registro InsereSMP(int token, const Registro& smp);
    Registro BuscaSMP(int token, const Registro& buscaSMPModeloIntegracao);
    Registro BuscaListaSMP(int token);
    Registro CancelaSMP(int token, const Registro& cancelaSMPModeloIntegracao);
    Registro InserePontoSMP(int token, const QList<Registro>& listPontoSMP, qint64 idSMP);
    Registro FinalizaSMP(int token, const Registro& finalizaSMPModeloIntegracao);
    Registro BuscaTiposCarga(int token, const Registro& buscaTiposCargaModeloIntegracao);
    Registro BuscaTipoCarga(int token, const Registro& buscaTipoCargaModeloIntegracao);
    Registro BuscaSMPPlanoViagem(int token, const Registro& buscaSMPPlanoViagem);
    Registro AtualizaPreSMPCarregamento(int token, const Registro& preSMPModeloIntegracao);
    Registro ReprogramaSMP(int token, const Registro& reprogramacaoModeloIntegracao);
    Registro InserePreSMP(int token, const Registro& preSMP);

  private:
    Registro chama(const QString& operacao, const QString& resultado, int token, QList<net::SoapElement> parametros);
    net::SoapClient cliente_;
};

// The client at the address (empty: the "apisul/endereco" setting), over the transport given or its own.
// Raises when no address is configured.
std::unique_ptr<ISMP> obterServicoSMP(const QString& endereco = {}, std::shared_ptr<net::SoapTransport> transporte = {});

}  // namespace apisul
