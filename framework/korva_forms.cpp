/*
 * Answers the windows' questions with short SQL statements and runs the stored procedure
 * configured for an integration resource. Each query comes from one helper, takes the caller's
 * values as bound parameters and is read at its first row, so the functions share no state of
 * their own beyond the database session. The integration call goes further: it turns the resource
 * into its stored name, looks up the procedure, checks that name and only then builds a block
 * around it. That call turns standard exceptions into a message and false, while in the other
 * functions a database error passes on to the caller.
 */
#include "framework/korva_forms.h"

#include <QRegularExpression>
#include <memory>

#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/routine_registry.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

// Returns the query with its text set but not yet run: the caller binds the parameters first, then
// opens or executes it. The unique_ptr frees the query on every exit, also when an exception
// leaves the caller.
std::unique_ptr<db::Query> consulta(const QString& sql) {
    auto q = std::make_unique<db::Query>(db::defaultDatabase());
    q->setSql(sql);
    return q;
}

// The procedure a resource row names is configuration, but it still becomes SQL text: only a plain
// (schema.)(package.)name that the database actually has is accepted.
bool procedimentoValido(const QString& nome) {
    // One to three parts joined by dots, each starting with a letter: "korva.pkg.grava" passes,
    // while "a.b.c.d", "grava(1)" and an empty name fail.
    static const QRegularExpression identificador(
        QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]*(\\.[A-Za-z][A-Za-z0-9_$#]*){0,2}$"));
    if (!identificador.match(nome).hasMatch()) return false;
    // The lookup can give null, so the pointer is tested before its kind. Functions are refused
    // because the block calls the name as a plain statement.
    const db::Routine* r = db::RoutineRegistry::instance().find(nome);
    return r && r->kind == db::Routine::Kind::Procedure;
}

}  // namespace

QString NomeRecursoIntegracao(TRecursoIntegracaoProtheus recurso) {
    // Indexed by the enum's value, so the order must match the declaration: riABATE is 5 and picks
    // the sixth entry, which mid(2) cuts to "ABATE". A value added to the enum needs its name at
    // the same position, or the read runs past the array.
    static const char* const nomes[] = {"riGRUPO",           "riFAMILIA",          "riPRODUTO",
                                        "riRECEBIMENTOANIMAIS", "riACERTOPECUARISTA", "riABATE",
                                        "riQUARTEIO",        "riDESOSSA",          "riRECLASSIFICACAO",
                                        "riREPROCESSO",      "riINVENTARIO",       "riROMANEIOEXPEDICAO",
                                        "riDEVOLUCAOFISICA", "riRECEPCAOPRODUTO"};
    return QString::fromLatin1(nomes[recurso]).mid(2);
}

QString MensagemErroPacote(const QString& mensagem) {
    auto q = consulta("select korva.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual");
    q->paramByName("mensagem").setAsString(mensagem);
    q->open();
    const QString resposta = q->fieldByName("mensagem").asString().trimmed();
    // The fallback is the text as received, not trimmed.
    return resposta.isEmpty() ? mensagem : resposta;
}

void VerificaPermissaoCTe() {
    // A null permission counts as 1, so only a stored 0 or a missing employee row blocks the user.
    auto q = consulta("select nvl(cte_permitir_faturar, 1) permitir from korva_rh.funcionario where username = :usuario");
    q->paramByName("usuario").setAsString(UsuarioBanco().trimmed());
    q->open();
    if (q->isEmpty() || q->fieldByName("permitir").asInteger() == 0) {
        ui::showMessage(QString("O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba ") +
                            '"' + "Permissões" + '"' + " sub-aba " + '"' + "CTe" + '"' + ". Por Favor Verifique!",
                        ui::MessageKind::Warning);
        ui::silentAbort();
    }
}

int EntidadeAtiva(double idEntidade) {
    auto q = consulta("select ativa from korva_ven.entidade where id_entidade = :id_entidade");
    q->paramByName("id_entidade").setAsFloat(idEntidade);
    q->open();
    // A missing entity and one stored with 0 give the same answer, so the caller cannot tell them
    // apart.
    return q->isEmpty() ? 0 : int(q->fieldByName("ativa").asInteger());
}

bool CategoriaPedidoAtiva(double idCategoria) {
    // Zero is answered before any query runs, so it shows no message.
    if (idCategoria == 0) return true;
    auto q = consulta("select ativa from korva_ven.categoria_pedido where sequencial_categoria_pedido = :categoria");
    q->paramByName("categoria").setAsFloat(idCategoria);
    q->open();
    // Checked before the field is read, so that a missing category gets its own message and not
    // the one for a disabled category.
    if (q->isEmpty()) {
        ui::prompter().message(ui::MessageKind::Warning, "Atenção", "Categoria não cadastrada!");
        return false;
    }
    if (q->fieldByName("ativa").asInteger() == 0) {
        ui::prompter().message(ui::MessageKind::Error, "Atenção", "Atenção! Esta categoria está desativada!");
        return false;
    }
    return true;
}

int LiberacaoVencimentoPagar(const QString& numeroTitulo, const QString& usuarioLiberado, double codigoEmpresa,
                             double codigoFornecedor, const QDate& dataVencimento) {
    auto q = consulta(
        "select korva_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa, :codigo_fornecedor, "
        ":numero_titulo, :usuario_liberado, :data_vencimento) liberacao from korva.dual");
    // Binding goes by name, so the order here may differ from that of the function's arguments.
    q->paramByName("codigo_empresa").setAsFloat(codigoEmpresa);
    q->paramByName("codigo_fornecedor").setAsFloat(codigoFornecedor);
    q->paramByName("numero_titulo").setAsString(numeroTitulo);
    q->paramByName("usuario_liberado").setAsString(usuarioLiberado);
    q->paramByName("data_vencimento").setAsDate(dataVencimento);
    q->open();
    return int(q->fieldByName("liberacao").asInteger());
}

QString FormataNumeroTituloReceber(const QString& numeroTitulo, const QString& separador, const QString& formato,
                                   double codigoEmpresa, double parcela) {
    // Selecting from a table calls the package function per row; the first row's answer is used,
    // and a table without rows gives an empty text.
    auto q = consulta(
        "select korva_fin.pkg_titulo_receber.formatanumerotituloreceber(:p_codigo_empresa, :p_numero_titulo, "
        ":p_parcela, :p_separador, :p_formato) retorno from korva.config_korva");
    q->paramByName("p_codigo_empresa").setAsFloat(codigoEmpresa);
    q->paramByName("p_numero_titulo").setAsString(numeroTitulo);
    q->paramByName("p_parcela").setAsFloat(parcela);
    q->paramByName("p_separador").setAsString(separador);
    q->paramByName("p_formato").setAsString(formato);
    q->open();
    return q->isEmpty() ? QString() : q->fieldByName("retorno").asString();
}

bool IntegracaoExternaAtiva() {
    // A count without grouping returns exactly one row, so the result needs no check for
    // emptiness.
    auto q = consulta("select count(*) total from korva_mat.integracao_api "
                      "where upper(nome) like '%PROTHEUS%' and url is not null");
    q->open();
    return q->fieldByName("total").asInteger() > 0;
}

bool RecursoIntegracaoHabilitado(const QString& api, const QString& recurso) {
    // Both comparisons ignore case, and the API name may match in part: "prot" finds an API called
    // "Protheus".
    auto q = consulta("select count(*) total from korva_mat.integracao_recurso r, korva_mat.integracao_api a "
                      "where a.id_integracao_api = r.id_integracao_api "
                      "and upper(r.nome_recurso) = upper(:recurso) "
                      "and upper(a.nome) like '%' || upper(:api) || '%' and a.url is not null");
    q->paramByName("recurso").setAsString(recurso);
    q->paramByName("api").setAsString(api);
    q->open();
    return q->fieldByName("total").asInteger() > 0;
}

bool ExecutaRecursoIntegracao(TRecursoIntegracaoProtheus recurso, const QString& chave, int operacao,
                              const QString& complemento) {
    const QString nome = NomeRecursoIntegracao(recurso);
    try {
        // The resource name must match exactly here, including case; only the API's name is
        // compared in upper case. If several rows match, the first one returned is used.
        auto busca = consulta("SELECT R.STORED_PROCEDURE FROM KORVA_MAT.INTEGRACAO_RECURSO R, KORVA_MAT.INTEGRACAO_API A "
                              "WHERE A.ID_INTEGRACAO_API = R.ID_INTEGRACAO_API AND R.NOME_RECURSO = :recurso "
                              "AND UPPER(A.NOME) LIKE '%PROTHEUS%' AND A.URL IS NOT NULL");
        busca->paramByName("recurso").setAsString(nome);
        busca->open();
        if (busca->isEmpty()) {
            ui::showMessage("Recurso (" + nome + ") não lozalizado no Console de Integração. Por favor verifique.",
                            ui::MessageKind::Information);
            return false;
        }
        const QString procedimento = busca->fieldByName("STORED_PROCEDURE").asString().trimmed();
        // An empty procedure column also ends here, since the pattern needs at least one letter.
        if (!procedimentoValido(procedimento)) {
            ui::showMessage("Procedimento (" + procedimento + ") do recurso (" + nome +
                                ") inválido no Console de Integração. Por favor verifique.",
                            ui::MessageKind::Information);
            return false;
        }
        // Any other number gives an empty text, and the procedure is still called with it.
        const QString letra = operacao == 0 ? "I" : operacao == 1 ? "U" : operacao == 2 ? "D" : "";
        // Decides both the placeholder in the block and the binding below, which must stay in
        // step. For every other resource the extra text is ignored.
        const bool comComplemento = recurso == riRECLASSIFICACAO;
        // Every value goes in bound; only the checked procedure name is part of the text.
        auto bloco = consulta({});
        // For a procedure P the text becomes BEGIN P(:chave,:operacao); END; with the arguments
        // passed by position, so the procedure must take the key first, then the operation letter,
        // then any extra text.
        bloco->sql().add(" BEGIN ");
        bloco->sql().add("   " + procedimento + "(");
        bloco->sql().add(comComplemento ? ":chave,:operacao,:complemento);" : ":chave,:operacao);");
        bloco->sql().add("END;");
        bloco->paramByName("chave").setAsString(chave);
        bloco->paramByName("operacao").setAsString(letra);
        if (comComplemento) bloco->paramByName("complemento").setAsString(complemento);
        // No commit is issued here, so keeping the procedure's changes depends on the session or
        // on the procedure itself.
        bloco->execSQL();
        return true;
    } catch (const std::exception& e) {
        // Reached from the search, the name check and the block alike, so a false result does not
        // tell the caller which step failed.
        ui::showMessage(ui::exceptionText(e), ui::MessageKind::Information);
        return false;
    }
}
