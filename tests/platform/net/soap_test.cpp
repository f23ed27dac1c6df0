// SOAP 1.1 messages: the two bindings as written, answers read back (nil as no value), faults and
// transport failures raised with their texts, and the hook that sees each request.
#include <gtest/gtest.h>

#include "platform/net/soap.h"
#include "tests/fakes/fake_http_service.h"

namespace {

TEST(Soap, BindingsAsWritten) {
    net::SoapElement registro = net::SoapElement::structure("urn:modelo", "smp");
    // Holds &, < and >, which have to be escaped in the document and come back unchanged when it
    // is read.
    registro.add(net::SoapElement::value("urn:modelo", "Placa", "A&B <1>"));
    const QByteArray doc = net::soapRequest(net::SoapStyle::DocumentLiteral, "urn:alvo", "Insere",
                                            {net::SoapElement::value("urn:alvo", "token", "7"), registro});
    const QString texto = QString::fromUtf8(doc);
    EXPECT_TRUE(texto.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << texto.toStdString();
    // Prefixes are numbered as namespaces come up: urn:alvo of the operation gives ns1, urn:modelo
    // of the structure ns2.
    EXPECT_TRUE(texto.contains("<ns1:Insere><ns1:token>7</ns1:token><ns2:smp><ns2:Placa>A&amp;B &lt;1&gt;</ns2:Placa>"))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains("encodingStyle"));
    // A request has the same envelope as an answer, so the reader can check the writer: it gives
    // back the element inside the body, here the operation.
    const net::SoapElement lido = net::soapAnswer(doc);
    EXPECT_EQ(lido.name, "Insere");
    EXPECT_EQ(lido.child("smp")->child("Placa")->text, "A&B <1>");
    EXPECT_EQ(lido.child("smp")->ns, "urn:modelo");

    const QByteArray rpc = net::soapRequest(net::SoapStyle::RpcEncoded, "urn:cep", "ConsultaCep",
                                            {net::SoapElement::value({}, "cep", "São Paulo", "xsd:string")}, "ISO-8859-1");
    EXPECT_TRUE(rpc.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    EXPECT_TRUE(rpc.contains("soap:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\""));
    // The bytes must agree with the declared encoding: ã is the single byte E3 in ISO-8859-1,
    // where UTF-8 takes two. The empty namespace leaves cep without a prefix, and the fourth
    // argument becomes its xsi:type.
    EXPECT_TRUE(rpc.contains("<cep xsi:type=\"xsd:string\">S\xe3o Paulo</cep>")) << rpc.toStdString();
}

TEST(Soap, NilFaultAndTransport) {
    const QByteArray resposta =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><OpResponse xmlns=\"urn:a\">"
        "<OpResult xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><Lista i:nil=\"true\"/><Ok>true</Ok></OpResult>"
        "</OpResponse></s:Body></s:Envelope>";
    const net::SoapElement r = net::soapAnswer(resposta);
    EXPECT_TRUE(r.child("OpResult")->child("Lista")->nil);
    EXPECT_EQ(r.child("OpResult")->child("Ok")->text, "true");

    fakes::FakeHttpService http;
    // SOAP 1.1 over HTTP sends a fault with status 500, so the client has to read the body before
    // it treats the status as a failed transport.
    http.on("POST", "/svc",
            fakes::Reply(500,
                         "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
                         "<faultcode>s:Client</faultcode><faultstring>Token inválido</faultstring></s:Fault></s:Body></s:Envelope>",
                         "text/xml"));
    auto transporte = std::make_shared<net::SoapTransport>();
    QStringList vistos;
    // The number is 1 when the parameter is in the request, so one call leaves Op:1. vistos is
    // captured by reference and has to outlive the calls.
    transporte->onBeforeExecute = [&](const QString& op, const QByteArray& pedido) {
        vistos << op + ":" + QString::number(pedido.contains("<ns1:x>1</ns1:x>"));
    };
    net::SoapClient cliente(QString::fromStdString(http.baseUrl()) + "/svc", net::SoapStyle::DocumentLiteral, "UTF-8",
                            transporte);
    try {
        cliente.call("urn:a", "Op", "\"urn:a/Op\"", {net::SoapElement::value("urn:a", "x", "1")});
        ADD_FAILURE();
    } catch (const net::SoapFault& f) {
        EXPECT_EQ(QString::fromUtf8(f.what()), "Token inválido");
    }
    // One entry: the hook ran once, although the call ended in a fault.
    EXPECT_EQ(vistos, QStringList{"Op:1"});
    EXPECT_EQ(http.lastRequest().header("SOAPAction"), "\"urn:a/Op\"");

    // This body is no envelope, so the failure has to surface as a plain error.
    http.on("POST", "/svc", fakes::Reply(503, "indisponível", "text/plain"));
    EXPECT_THROW(cliente.call("urn:a", "Op", "\"urn:a/Op\"", {}), std::runtime_error);
    net::SoapClient semServico("http://127.0.0.1:1/svc", net::SoapStyle::DocumentLiteral);
    // Handlers are tried in order, so SoapFault stands first to catch a refused connection
    // reported as the server's fault.
    try {
        semServico.call("urn:a", "Op", "x", {});
        ADD_FAILURE();
    } catch (const net::SoapFault&) {
        ADD_FAILURE() << "a refused connection is no fault";
    } catch (const std::runtime_error& e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).isEmpty());
    }
}

}  // namespace
