#pragma once
// The fiscal-document service over the platform's NF-e component: each call gets a component configured
// like the control layer's (its configuration file, tax number, state, certificate and logo).
#include <memory>

#include "edoc/control/componente_fiscal.h"

namespace fiscal {
class NFeComponent;
}

// A platform component configured from the control layer's settings of `c`.
std::unique_ptr<fiscal::NFeComponent> componente(const ComponenteFiscal& c);

class ServicoFiscalComponentes : public ServicoFiscal {
public:
    QString ConsultarNF(const ComponenteFiscal& c, const QString& chave) override;
    QString EnviarCCe(const ComponenteFiscal& c, const QString& chave, const QString& correcao, const QString& fuso,
                      int sequencia, const QString& lote, const QString& orgao, const QString& dataHoraEvento) override;
    void ExportarCCe(const ComponenteFiscal& c, const QString& xml, const QString& arquivoPdf) override;
    void EnviarNotaDestinatarioAnexos(const ComponenteFiscal& c, const EmailSettings& email,
                                      const QStringList& anexos) override;
    void ExportarDanfe(const ComponenteFiscal& c, const QString& lote, const QString& xml, const QString& arquivoPdf,
                       const QString& modelo) override;
    QString InutilizarNF(const ComponenteFiscal& c, const QString& ano, const QString& cnpj, const QString& modelo,
                         const QString& serie, const QString& inicial, const QString& final_,
                         const QString& justificativa) override;
    QString CancelarNF(const ComponenteFiscal& c, const QString& chave, const QString& protocolo,
                       const QString& justificativa, const QString& dataHora, int sequencia, const QString& fuso) override;
    QString ConsultarDistribuicaoDFeChave(const ComponenteFiscal& c, const QString& orgao, const QString& cnpj,
                                          const QString& chave) override;
};
