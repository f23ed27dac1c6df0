#include "notes/standalone/contas_credito_avulsa.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include "platform/db/database.h"
#include "platform/db/query.h"

namespace contas_credito_avulsa {

namespace {

// The companies an account may belong to, as (EMPRESA, FILIAL) pairs: the branches of the note's company and
// of the companies it is a branch of, the associated companies of which it is the branch, and the company
// itself. Only members whose branch is the note's company count.
const char* const kEmpresas =
    "(SELECT F.CODIGO_EMPRESA AS EMPRESA, F.CODIGO_EMPRESA_FILIAL AS FILIAL FROM KORVA_FIS.FILIAL F\n"
    "   WHERE NVL(F.COLIGADA, 0) = 0\n"
    "     AND (F.CODIGO_EMPRESA = :CODIGO_EMPRESA OR F.CODIGO_EMPRESA IN (SELECT X.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL X\n"
    "                                                                   WHERE X.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))\n"
    "  UNION SELECT F.CODIGO_EMPRESA, F.CODIGO_EMPRESA_FILIAL FROM KORVA_FIS.FILIAL F\n"
    "   WHERE F.COLIGADA = 1 AND F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA\n"
    "  UNION SELECT E.CODIGO_EMPRESA, E.CODIGO_EMPRESA FROM KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA) G";

// One case: the note (stand-alone, of the company), its order category (not a CT-e annulment), its client and
// a member of the company set, with the case's joins, conditions and credit account.
QString caso(int ordem, const QString& credito, const QString& juncoes, const QString& condicoes, bool permitidas) {
    return QString(
               "SELECT %1 AS ORDEM, G.EMPRESA, %2 AS CONTA_CREDITO\n"
               "  FROM KORVA_MAT.NOTA_SAIDA N\n"
               "  JOIN KORVA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
               "  LEFT JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
               "  CROSS JOIN %3\n%4"
               " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
               "   AND N.ORIGEM = 'M' AND NVL(CP.ANULACAO_CTE, 0) = 0 AND G.FILIAL = :CODIGO_EMPRESA\n"
               "   AND %5%6\n")
        .arg(ordem)
        .arg(credito, kEmpresas, juncoes, condicoes,
             permitidas ? "\n   AND G.EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS EP WHERE EP.USUARIO = USER)"
                        : "");
}

// The first row of the cases is the item's credit account, with the account's data (outer: a case may find
// no account), of the set member's company. Rows that found an account come first, then by case, the note's
// own company before the others.
QString consulta(const QStringList& casos) {
    return "SELECT X.CONTA_CREDITO, CC.CODIGO_CONTA_CONTABIL, CC.DESCRICAO, CC.CONTA, CC.POSSUI_CENTRO_CUSTO,\n"
           "       (SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\n"
           "         WHERE CO.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) AS POSSUI_OBJETO_CUSTO\n"
           "  FROM (\n" +
           casos.join(" UNION ALL\n") +
           ") X\n"
           "  LEFT JOIN KORVA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = X.CONTA_CREDITO\n"
           " WHERE CC.CODIGO_CONTA_CONTABIL IS NULL OR CC.CODIGO_EMPRESA = X.EMPRESA\n"
           " ORDER BY CASE WHEN CC.CODIGO_CONTA_CONTABIL IS NULL THEN 1 ELSE 0 END, X.ORDEM,\n"
           "          CASE WHEN X.EMPRESA = :CODIGO_EMPRESA THEN 0 ELSE 1 END, X.EMPRESA, X.CONTA_CREDITO";
}

// The group line of the item's material (of its product, or its own when it has no product) in the member's
// company, and that line's account for the note's order category. A product without a material has no group
// line: the item's own material is not taken in its place.
const char* const kGrupo =
    "  JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = CASE WHEN :CODIGO_PRODUTO IS NULL THEN :CODIGO_MATERIAL\n"
    "       ELSE (SELECT MIN(P.CODIGO_MATERIAL) FROM KORVA_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO) END\n"
    "  JOIN KORVA_MAT.GRUPO_CONTA_CONTABIL GC ON GC.CODIGO_GRUPO = M.CODIGO_GRUPO AND GC.CODIGO_FAMILIA = M.CODIGO_FAMILIA\n"
    "   AND GC.CODIGO_EMPRESA = G.EMPRESA\n"
    "  LEFT JOIN KORVA_MAT.GRUPO_CONTA_VENDA_CATEGORIA VC ON VC.ID_GRUPO_CONTA_CONTABIL = GC.ID_GRUPO_CONTA_CONTABIL\n"
    "   AND VC.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO\n";
const char* const kContaGrupo = "COALESCE(VC.CODIGO_CONTA_CONTABIL, CP.CODIGO_CONTA_CONTRAPARTIDA, GC.CONTA_VENDA)";

// The note's CT-e and its category.
const char* const kCte =
    "  JOIN KORVA_FIS.CTE CT ON CT.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
    "  LEFT JOIN KORVA_FIS.CATEGORIA_CTE CCT ON CCT.ID_CATEGORIA_CTE = CT.ID_CATEGORIA_CTE\n";
// A substitute CT-e debits the client's account (general, else per company) when the accounting asks for it;
// any other CT-e the account of its category's commitment.
const char* const kContaCte =
    "CASE WHEN CT.TIPO_CTE = 3 AND NVL(:CONTA_DEBITO_CTE_SUBSTITUTO, 0) > 0\n"
    "     THEN NVL(CL.CODIGO_CONTA_CONTABIL, (SELECT MIN(PC.CODIGO_CONTA_CONTABIL) FROM KORVA_FIS.PARAMETRO_CLIENTE PC\n"
    "                                          WHERE PC.CODIGO_EMPRESA = G.EMPRESA AND PC.CODIGO_CLIENTE = N.CODIGO_CLIENTE))\n"
    "     ELSE KORVA_FIS.PKG_INTEGRACAO_CONTABIL.ID_CONTA(CCT.CODIGO_EMPENHO, G.EMPRESA) END";

// The account whose code is the order category's commitment, in the member's company.
const char* const kContaCategoria =
    "(SELECT MIN(C.CODIGO_CONTA_CONTABIL) FROM KORVA_FIS.CONTA_CONTABIL C\n"
    "   WHERE C.CONTA = CP.CODIGO_EMPENHO AND C.CODIGO_EMPRESA = G.EMPRESA)";

const char* const kSemCte = "NOT EXISTS (SELECT 1 FROM KORVA_FIS.CTE T WHERE T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)";
const char* const kNaoDevolucaoAcerto =
    "NOT EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO A WHERE A.SEQ_NOTA_SAIDA_DEVOLUCAO = N.SEQUENCIAL_NOTA_SAIDA)";
const char* const kPontoVenda = "EXISTS (SELECT 1 FROM KORVA_PDV.PARAMETRO_EMPRESA PE WHERE PE.CODIGO_EMPRESA = N.CODIGO_EMPRESA)";

QString e(std::initializer_list<QString> condicoes) { return QStringList(condicoes).join("\n   AND "); }

}  // namespace

QString sqlContabilizaSaidaGrupo() {
    const QString venda = e({"CP.OPERACAO IN ('V', 'B')", "NVL(CP.CONTABILIZAR, 0) = 1", kSemCte, kNaoDevolucaoAcerto});
    return consulta({caso(1, kContaGrupo, kGrupo, e({venda, "N.ID_CUPOM IS NOT NULL", kPontoVenda}), false),
                     caso(2, kContaGrupo, kGrupo, e({venda, "N.ID_CUPOM IS NULL"}), false),
                     caso(3, kContaCte, kCte,
                          e({"CP.OPERACAO = 'V'", "NVL(CP.CONTABILIZAR, 0) = 1", kNaoDevolucaoAcerto}), true),
                     caso(4, "GC.CONTA_TRANSFERENCIA_EXPEDIDA", kGrupo,
                          e({"CP.OPERACAO = 'R'", "NVL(CP.CONTABILIZAR, 0) = 1"}), true),
                     caso(5, kContaGrupo, kGrupo, e({"CP.OPERACAO = 'O'", kNaoDevolucaoAcerto}), true)});
}

QString sqlContabilizaSaidasAvulsa() {
    const QString venda = e({"CP.OPERACAO = 'V'", "NVL(CP.CONTABILIZAR, 0) = 1"});
    return consulta({caso(1, kContaCategoria, "", e({venda, kSemCte, "N.ID_CUPOM IS NOT NULL", kPontoVenda}), false),
                     caso(2, kContaCategoria, "", e({venda, kSemCte, "N.ID_CUPOM IS NULL"}), false),
                     caso(3, kContaCte, kCte, venda, true),
                     caso(4, kContaCategoria, "", "CP.OPERACAO = 'O'", true)});
}

namespace {
std::shared_ptr<db::Query> novaConsulta(const QString& nome, const QString& sql) {
    auto q = std::make_shared<db::Query>(db::defaultDatabase());
    q->objectName = nome;
    q->setSql(sql);
    return q;
}
}  // namespace

std::shared_ptr<db::Query> novaConsultaGrupo() { return novaConsulta("Qr_Contabiliza_Saida_Grupo", sqlContabilizaSaidaGrupo()); }
std::shared_ptr<db::Query> novaConsultaAvulsa() {
    return novaConsulta("Qr_Contabiliza_Saidas_Avulsa", sqlContabilizaSaidasAvulsa());
}

void abre(db::Query& q, const QVariant& empresa, const QVariant& notaSaida, const QString& produto,
          const QVariant& material, double contaDebitoCteSubstituto) {
    q.close();
    // Each query takes of these the parameters its cases use.
    const QList<QPair<QString, QVariant>> parametros = {{"CODIGO_EMPRESA", empresa},
                                                        {"SEQUENCIAL_NOTA_SAIDA", notaSaida},
                                                        {"CODIGO_PRODUTO", produto},
                                                        {"CODIGO_MATERIAL", material},
                                                        {"CONTA_DEBITO_CTE_SUBSTITUTO", contaDebitoCteSubstituto}};
    for (const auto& [nome, valor] : parametros)
        if (db::Param* p = q.params().find(nome)) p->setValue(valor);
    q.open();
}

}  // namespace contas_credito_avulsa
