#pragma once
// Global routines the windows share for package messages, permission and master-data checks, payable and
// receivable titles, and the hook that reports changes to the outside ERP through a configured stored
// procedure. Each runs its statements on the module's "Data_Base" session.
#include <QDate>
#include <QString>

// The outside ERP's resources, in this order.
enum TRecursoIntegracaoProtheus {
    riGRUPO,
    riFAMILIA,
    riPRODUTO,
    riRECEBIMENTOANIMAIS,
    riACERTOPECUARISTA,
    riABATE,
    riQUARTEIO,
    riDESOSSA,
    riRECLASSIFICACAO,
    riREPROCESSO,
    riINVENTARIO,
    riROMANEIOEXPEDICAO,
    riDEVOLUCAOFISICA,
    riRECEPCAOPRODUTO,
};
// The resource's name as the integration tables keep it: the value's name without "ri".
QString NomeRecursoIntegracao(TRecursoIntegracaoProtheus recurso);

// The user message the database gives for a message raised by a package, trimmed; the message itself
// when there is none.
QString MensagemErroPacote(const QString& mensagem);
// Stops the caller silently, after a warning, when the session's user may not bill CT-e (no employee row,
// or its permission is 0).
void VerificaPermissaoCTe();
// `ativa` of the entity; 0 when it does not exist.
int EntidadeAtiva(double idEntidade);
// 0: no category, true. Otherwise false, with a box saying why, when the category does not exist or is
// switched off.
bool CategoriaPedidoAtiva(double idCategoria);
// Whether a short due term of a payable title is released (the finance package's answer; 0: not released).
int LiberacaoVencimentoPagar(const QString& numeroTitulo, const QString& usuarioLiberado, double codigoEmpresa,
                             double codigoFornecedor, const QDate& dataVencimento);
// A receivable title's number as the finance package formats it.
QString FormataNumeroTituloReceber(const QString& numeroTitulo, const QString& separador, const QString& formato,
                                   double codigoEmpresa, double parcela);
// Whether the outside ERP is configured (an API whose name contains "PROTHEUS" with an address).
bool IntegracaoExternaAtiva();
// Whether `recurso` is configured for an API whose name contains `api` and which has an address.
bool RecursoIntegracaoHabilitado(const QString& api, const QString& recurso);
// Runs the stored procedure configured for the resource with the key, the operation letter (0 "I",
// 1 "U", 2 "D") and, for the reclassification, the extra text. Never raises: a missing or unusable
// configuration and any error of the procedure are shown and give false.
bool ExecutaRecursoIntegracao(TRecursoIntegracaoProtheus recurso, const QString& chave, int operacao,
                              const QString& complemento);
