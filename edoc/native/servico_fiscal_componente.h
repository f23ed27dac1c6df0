#pragma once
// The fiscal-document service of the component consoles and dialogs on our own NF-e component: each call
// works with an NF-e (or NFC-e) component configured like the console's (configuration file, CNPJ, state,
// certificate, logo).
#include <memory>

#include "edoc/control/componente_fiscal.h"

namespace fiscal {
class NFeComponent;
}

// A component configured from the settings the control layer gave `origem`.
std::unique_ptr<fiscal::NFeComponent> criarComponenteFiscal(const ComponenteFiscal& origem);

class ServicoFiscalComponente : public ServicoFiscal {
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
};

// Installs the service when none is installed yet (a test's double stays).
void instalarServicoFiscalComponente();
