#pragma once
// The tests' CT-e insured by an insurer endorsed through the web service: the insurer registered with its
// account and login, every CT-e insurance row under it, and the service's address pointed at the fake for
// as long as the object lives.
#include <QStringList>
#include <functional>

#include "platform/db/settings.h"
#include "tests/fakes/fake_averbacao.h"

namespace edoc_test {

class AverbacaoPorWebService {
  public:
    explicit AverbacaoPorWebService(const std::function<void(const QString&)>& sql, int seguradora = 9090) {
        sql(QString("INSERT INTO KORVA_FIS.SEGURADORA (ID_SEGURADORA, NOME, UTILIZA_WEB_SERVICE, CODIGO_ATM,\n"
                    " USUARIO_WEB_SERVICE, SENHA_WEB_SERVICE) VALUES (%1, 'SEGURADORA BOA', 1, 'ATM-77', 'korva',\n"
                    " 'senha-teste')").arg(seguradora));
        sql(QString("UPDATE KORVA_FIS.CTE_SEGURO SET ID_SEGURADORA = %1").arg(seguradora));
        korva::overrideSetting("averbacao/endereco", QString::fromStdString(servico.url()));
    }
    ~AverbacaoPorWebService() { korva::overrideSetting("averbacao/endereco", QVariant()); }

    // The CT-e XML each call carried, in order.
    QStringList enviados() const {
        QStringList xmls;
        for (const auto& c : servico.chamadas()) {
            const auto x = c.parametros.find("xmlCTe");
            xmls << (x == c.parametros.end() ? QString() : QString::fromStdString(x->second));
        }
        return xmls;
    }

    fakes::FakeAverbacao servico;
};

}  // namespace edoc_test
