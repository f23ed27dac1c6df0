/*
 * Redirects the slip client through setting overrides alone. configuraPlugBoleto reads the address
 * of a running fake, so the fake must exist first, and it may be called again to change services.
 * limpaPlugBoleto belongs in the teardown, since the overrides outlast the test object.
 */
#pragma once
// The slip client pointed at fake slip services over HTTPS with the test authority: the homologation
// service, and optionally another one standing for production.
#include <QString>
#include <QVariant>

#include "platform/db/settings.h"
#include "tests/fakes/fake_plug_boleto.h"
#include "tests/fakes/test_pki.h"

namespace korva::test {

// Any key a test overrides must be listed here or it stays set; cnpjCedentePadrao is one that
// configuraPlugBoleto itself never writes.
inline const char* const kPlugBoletoChaves[] = {
    "plugBoleto/baseProducao", "plugBoleto/baseHomologacao", "plugBoleto/baseImpressaoProducao",
    "plugBoleto/baseImpressaoHomologacao", "plugBoleto/cnpjSh", "plugBoleto/tokenSh", "plugBoleto/cnpjCedentePadrao",
    "plugBoleto/pausaPdf", "net/caBundle"};

inline void configuraPlugBoleto(const fakes::FakePlugBoleto& homologacao, const QString& cnpjSh, const QString& tokenSh,
                                const fakes::FakePlugBoleto* producao = nullptr) {
    const QString h = QString::fromStdString(homologacao.baseUrl());
    // Without a production fake the production addresses are empty.
    const QString p = producao ? QString::fromStdString(producao->baseUrl()) : QString();
    korva::overrideSetting("plugBoleto/baseHomologacao", h);
    korva::overrideSetting("plugBoleto/baseImpressaoHomologacao", h);
    korva::overrideSetting("plugBoleto/baseProducao", p);
    korva::overrideSetting("plugBoleto/baseImpressaoProducao", p);
    korva::overrideSetting("plugBoleto/cnpjSh", cnpjSh);
    korva::overrideSetting("plugBoleto/tokenSh", tokenSh);
    korva::overrideSetting("plugBoleto/pausaPdf", 0);
    korva::overrideSetting("net/caBundle", QString::fromStdString(fakes::testPki().caCert));
}

inline void limpaPlugBoleto() {
    for (const char* k : kPlugBoletoChaves) korva::overrideSetting(k, QVariant());
}

}  // namespace korva::test
