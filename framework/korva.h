#pragma once
// The module's toolbox of global routines: configuration, single-value lookups, sequences, server time,
// current company and user, the session's id lists, the audit log and SQL text rewriting. Each runs one
// statement on the module's "Data_Base" session.
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

#include "platform/db/params.h"

namespace db {
class Query;
}

// Module-wide values.
extern bool LogAuditoriaAtivo;   // set by the browse windows when created; the audit log is written only then
extern QString FormularioAtual;  // Name of the base window shown last
extern bool FormularioCriado;    // set when a base window is created

// Configuration and session.
QVariant ValorConfiguracao(const QString& coluna);
QVariant ParametroContabil(const QString& nome, const QString& tipo);
QVariant EmpresaAtual();
QString NomeEmpresa(double codigoEmpresa);
QString RamoAtividadeEmpresa(double codigoEmpresa);
std::optional<QImage> LogotipoEmpresa();
QString UsuarioBanco();
int CodigoUsuarioBanco();
QString NomeBancoDados();
QString NomeEstacao();
QDateTime DataHoraServidor();
bool PermissaoAcesso(const QString& acao, const QString& nomeFormulario);

// Lookups and sequences. Table, column and key-column names and the condition are text of the calling code,
// never user input; values from the user go in as bound parameters (`extras` binds the condition's own).
QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
                    const QString& condicao, const QVariant& valorChave, const db::Params& extras = {});
std::unique_ptr<db::Params> BuscaRegistro(const QString& tabela, const QString& colunas,
                                          const QString& colunaChave, const QString& condicao,
                                          const QVariant& valorChave, const db::Params& extras = {});
double ProximoSequencial(const QString& sequencia);
std::unique_ptr<db::Query> AbreQuery(const QString& sql);

// Id lists of the session (KORVA.CLAUSULA_IN).
void LimpaClausulaIn(int chave);
void InsereClausulaIn(int chave, const QVariant& valor);

// Audit log.
void GravaLogAuditoria(QString& observacao, const QString& acao, const QString& formulario);

// SQL text.
QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo);
void SubstituiNaSQL(db::Query& query, const QString& antigo, const QString& novo);
QString TextoEmUmaLinha(const QString& texto);
void AlternaBlocosSQL(db::Query& query, const QStringList& nomes, bool ativar);
QString AlternaBlocosTexto(const QString& sql, const QStringList& nomes, bool ativar);
QString RemoveCaracteresEspeciais(const QString& texto);

// Records and months.
bool RegistroAlterado(const db::Query* query);
// The current row's values, one a field, to count later changes against: an editor pictures its row around
// its show step, so that what the window works out there is not asked about as the user's change.
QVector<QVariant> RetratoRegistro(const db::Query* query);
// As above, an edited row compared with `referencia` (a picture of the row); with no picture of this row's
// fields, with the row as it was read.
bool RegistroAlterado(const db::Query* query, const QVector<QVariant>& referencia);
QString NomeMes(int mes);
