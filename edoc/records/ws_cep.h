#pragma once
// The postal-code web service IQVDCep: SOAP 1.1, RPC/encoded, UTF-8, no WSDL. Operations ConsultaCep (one
// postal code) and ConsultaEndereco (search by address, at most `limit` answers), both answering an array of
// CepStruct records. Faults and transport failures raise.
#include <QList>
#include <QString>

#include "platform/net/soap.h"

struct CepStruct {
    QString cod_munic, cep, endereco, uf, nome_munic, bairro;
};
using CepStructArray = QList<CepStruct>;

// A SOAP fault of the service ("faultstring" as its text).
using SoapFault = net::SoapFault;

class IQVDCep {
  public:
    // endpoint: the full address of the service's SOAP endpoint.
    explicit IQVDCep(QString endpoint) : endpoint_(std::move(endpoint)) {}

    CepStructArray ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo);
    CepStructArray ConsultaEndereco(const QString& pHashAut, const QString& endereco, const QString& bairro,
                                    const QString& nome_munic, const QString& uf, int limit,
                                    const QString& pInfo);

    const QString& endpoint() const { return endpoint_; }

  private:
    CepStructArray call(const QString& operation, const QList<net::SoapElement>& args);
    QString endpoint_;
};

// The path of the endpoint on the service's host.
inline constexpr const char* kCaminhoIQVDCep = "/WS/ConsultaCepWS.dll/soap/IQVDCep";

// The proxy at the configured host (setting "cep/host", e.g. "https://cep.example.com.br"): raises when the
// host is not configured.
IQVDCep GetIQVDCep();
