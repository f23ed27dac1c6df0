/*
 * Lists the incoming notes of a company and period and runs the work done on them: editing,
 * printing, correction letters, events, history and export. Two queries share the filter panel's
 * values: qryGrid holds the few columns on view and the user's ticks, Q_Nota_Entrada the whole
 * record that is edited. moveNotaAtual ties them by SEQUENCIAL_NOTA_ENTRADA and has to run before
 * an action reads Q_Nota_Entrada. An edit goes from B_AlteraClick to the detail editor, through
 * the header checks of Q_Nota_EntradaBeforePost and the procedure of Q_Nota_EntradaAfterPost, and
 * ends with both queries run again. The helpers that read a tick move qryGrid's current row, which
 * their callers either use or restore.
 */
#include "notes/incoming/notas_entrada.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

#include "edoc/control/carta_correcao_eletronica.h"
#include "edoc/control/carta_correcao_eletronica_componente.h"
#include "edoc/control/consultar_eventos_nfe.h"
#include "edoc/control/controle_tipo_documento.h"
#include "edoc/control/exportar_documentos.h"
#include "notes/incoming/exportar_documentos.h"
#include "framework/entry_grid5.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "notes/incoming/historico_alteracao_nf_entrada.h"
#include "notes/incoming/notas_entrada_detalhe.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/db/stored_proc.h"
#include "platform/db/update_sql.h"
#include "platform/report/text_printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/room.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

// The destructor clears this pointer just when it still names the window being destroyed, so
// destroying one instance does not lose another.
TF_NotasEntrada* F_NotasEntrada = nullptr;

namespace {

// Asked for at each use rather than kept, so no reference to the connection is held between calls.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// The text of an e-document situation, cut to 255 characters, for the situation in `coluna` of the kind
// `tipo`. The routine is called once per statement for each of the `comuns` letters (an uncorrelated
// subquery is evaluated once), and per row only for any other letter: the same texts, without a routine
// call on every row.
QString textoSituacao(const char* coluna, const char* tipo, const char* comuns) {
    // For ("N.SITUACAO", "NE", "FDCR") the text opens with CASE N.SITUACAO and gains four WHEN
    // parts, one per letter. In each part the first arg fills both '%1' places and the second
    // fills '%2'. The arguments go into the statement as plain text, not as parameters, so callers
    // must pass literals of the code.
    QString r = QStringLiteral("CASE %1").arg(QLatin1String(coluna));
    for (const char* l = comuns; *l; ++l)
        r += QStringLiteral(" WHEN '%1' THEN (SELECT SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO('%1', '%2'), 1, 255) FROM DUAL)")
                 .arg(QLatin1Char(*l))
                 .arg(QLatin1String(tipo));
    // A null situation matches no WHEN, so it also ends in this ELSE and calls the routine for its
    // row.
    return r + QStringLiteral(" ELSE SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(%1, '%2'), 1, 255) END")
                   .arg(QLatin1String(coluna), QLatin1String(tipo));
}

// The columns every branch of the note statement derives from its joins, after the view's own, in the
// list's order: the note query reads them all, the grid's statement only those it shows. What costs a
// function call or a subquery on every row is written so that the common rows skip it: a situation as a
// CASE of its letters, the creation and adjustment texts of a note with neither user nor date as the
// separator they come to, a flag tested as it is (a null flag is no more 1 than a zero one), and a count or
// a mark looked up in the table's index first (IN over an indexed column probes that index; a correlated
// subquery runs its own program per row).
struct Derivada {
    // Both the column's alias in the statement and the name sqlNotas looks it up by; the
    // comparison is exact, case included.
    const char* nome;
    // A QString because DESC_SITUACAO is put together at run time by textoSituacao. Outside its
    // own subqueries an expression may read N and the aliases of kJuncoes, each written as alias
    // and dot, since that is the text juncoes searches for.
    QString expressao;
};
// Built at the first call and kept. sqlNotas takes begin() and end() from separate calls, which is
// valid because each call returns the same vector.
const std::vector<Derivada>& derivadas() {
    // The left joins may find no row, and the expressions are written for that. A note without an
    // electronic document has a null NF.EMITENTE: EMITENTE comes out as 1, DESC_SITUACAO takes its
    // ELSE and describes the note's own letter, and DESC_FORMA_EMISSAO is empty. btnEventosClick
    // relies on that 1 to turn such notes away.
    static const std::vector<Derivada> lista = {
    {"DESCRICAO_SITUACAO",
     "CASE WHEN N.DATA_BAIXA_DIVERGENCIA IS NOT NULL THEN 'FECHADA' ELSE CASE N.SITUACAO WHEN 'A' THEN 'ABERTA' "
     "WHEN 'C' THEN 'CANCELADA' WHEN 'R' THEN 'DENEGADA' WHEN 'D' THEN 'DIVERGÊNCIAS' WHEN 'V' THEN 'ADVERTÊNCIAS' "
     "ELSE 'FECHADA' END END"},
    {"RAZAO_SOCIAL_CLIENTE", "CL.RAZAO_SOCIAL"},
    {"CGC_CLIENTE", "CL.CGC"},
    {"HISTORICO",
     "CASE WHEN N.SEQUENCIAL_NOTA_ENTRADA IN (SELECT H.SEQUENCIAL_NOTA_ENTRADA FROM "
     "KORVA_MAT.HISTORICO_ALTERACAO_NF_ENTRADA H) THEN 1 ELSE 0 END"},
    {"CODIGO_CLIENTE_FORNECEDOR",
     "CASE WHEN N.CGC_FORNECEDOR IS NULL THEN N.CODIGO_CLIENTE ELSE N.CODIGO_FORNECEDOR END"},
    {"NOME_CLIENTE_FORNECEDOR",
     "CASE WHEN N.CGC_FORNECEDOR IS NULL THEN CL.RAZAO_SOCIAL ELSE N.RAZAO_SOCIAL_FORNECEDOR END"},
    {"TRANSFERENCIA",
     "CASE WHEN N.SEQUENCIAL_NOTA_ENTRADA IN (SELECT T.SEQUENCIAL_NOTA_ENTRADA FROM "
     "KORVA_MAT.ENTRADA_TRANSFERENCIA T) THEN (SELECT COUNT(*) FROM KORVA_MAT.ENTRADA_TRANSFERENCIA T WHERE "
     "T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) ELSE 0 END"},
    {"AUTOMATICA",
     "CASE WHEN N.SEQUENCIAL_NOTA_ENTRADA IN (SELECT IE.SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ITEM_ESPECIE_NOTA IE) "
     "THEN 1 ELSE 0 END"},
    {"DESCRICAO_INDICE", "I.DESCRICAO"},
    {"ID_ENTIDADE", "N.ID_ENTIDADE_FORNECEDOR"},
    {"PROPRIEDADE_RURAL", "P.DESCRICAO"},
    {"RAZAO_SOCIAL_TRANSPORTADORA", "TR.RAZAO_SOCIAL"},
    {"DESCRICAO_UF", "UF.NOME"},
    {"AJUSTE",
     "CASE WHEN N.USUARIO_BAIXA_AJUSTE IS NULL AND N.DATA_BAIXA_AJUSTE IS NULL THEN ' - ' ELSE "
     "N.USUARIO_BAIXA_AJUSTE || ' - ' || TO_CHAR(N.DATA_BAIXA_AJUSTE, 'DD/MM/YYYY') END"},
    {"BENEFICIO_PIS_COFINS", "NVL(CL.BENEFICIO_PIS_COFINS, 0)"},
    {"SUFRAMA", "CL.SUFRAMA"},
    {"DATA_VALIDADE_SUFRAMA", "CL.VALIDADE_SUFRAMA"},
    {"ORGAO_PUBLICO", "CL.ORGAO_PUBLICO"},
    {"INCIDE_IPI", "NVL(E.INCIDE_IPI, 0)"},
    {"DEDUZ_ICMS_PIS", "NVL(E.DEDUZ_ICMS_PIS, 0)"},
    {"DEDUZ_ICMS_COFINS", "NVL(E.DEDUZ_ICMS_COFINS, 0)"},
    {"DEDUZ_FECP_BASE_PIS", "NVL(E.DEDUZ_FECP_BASE_PIS, 0)"},
    {"DEDUZ_FECP_BASE_COFINS", "NVL(E.DEDUZ_FECP_BASE_COFINS, 0)"},
    {"EXIGE_BENEFICIO_FISCAL_ICMS", "NVL(E.EXIGE_BENEFICIO_FISCAL_ICMS, 0)"},
    {"SITUACAO_NFE", "NF.SITUACAO"},
    {"CODIGO_MODALIDADE_TRANSPORTE", "MT.CODIGO_MODALIDADE_TRANSPORTE"},
    {"DESCRICAO_MODALIDADE_TRANSP", "MT.DESCRICAO_MODALIDADE_TRANSP"},
    {"UTILIZA_PLACA", "MT.UTILIZA_PLACA"},
    {"IMPRIME_NOTA", "C.IMPRIME_NOTA_DEVOLUCAO"},
    {"SOLICITAR_BOLETIM_OCORRENCIA", "NVL(C.SOLICITAR_BOLETIM_OCORRENCIA, 0)"},
    {"CODIGO_MODELO_DOCUMENTO", "NVL(MD.CODIGO, MC.CODIGO)"},
    {"DESCRICAO_MODELO_DOCUMENTO", "MD.DESCRICAO"},
    {"NUMERO_TIMBRADO", "CT.NUMERO_TIMBRADO"},
    {"DATA_VALIDADE", "CT.DATA_VALIDADE"},
    {"DESC_TIPO_LIGACAO", "TL.DESCRICAO"},
    {"DESC_GRUPO_TENSAO", "GT.DESCRICAO"},
    {"CID_ORIG_DESC", "CO.DESCRICAO"},
    {"CID_DEST_DESC", "CD.DESCRICAO"},
    {"FORMA_CALCULO_DIFAL", "NVL(F.FORMA_CALCULO_DIFAL, 'U')"},
    {"LIMINAR_EXCLUIR_ICMS_BASE_PIS", "NVL(F.LIMINAR_EXCLUIR_ICMS_BASE_PIS, 0)"},
    {"NATUREZA_ESTABELECIMENTO", "NVL(F.NATUREZA_ESTABELECIMENTO, 0)"},
    {"ENQUADRAMENTO",
     "CASE WHEN C.DEVOLUCAO = 1 THEN CASE WHEN ECL.SIMPLES_NACIONAL = 1 THEN 2 WHEN CL.CONSUMIDOR_FINAL = 1 THEN 1 "
     "ELSE 0 END WHEN EF.SIMPLES_NACIONAL = 1 THEN 2 ELSE 0 END"},
    {"CCE",
     "CASE WHEN NF.ID_NOTA_FISCAL IN (SELECT CC.ID_NOTA_FISCAL FROM KORVA_NFE.NOTA_FISCAL_CCE CC) THEN "
     "NVL((SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL_CCE CC WHERE CC.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL), 0) "
     "ELSE 0 END"},
    // The note's own situations are those the search reads; an NF-e's, its usual ones.
    {"DESC_SITUACAO", "CASE WHEN NF.EMITENTE = 0 THEN " + textoSituacao("NF.SITUACAO", "NF", "ACDP") + " ELSE " +
                          textoSituacao("N.SITUACAO", "NE", "FDCR") + " END"},
    {"DESC_FORMA_EMISSAO",
     "CASE WHEN NF.EMITENTE = 0 THEN SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(NVL(NF.FORMA_EMISSAO, 1)), 1, "
     "255) ELSE '' END"},
    {"CRIACAO",
     "CASE WHEN NF.USUARIO_CRIACAO IS NULL AND NF.DATA_CRIACAO IS NULL THEN ' ' ELSE "
     "NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') END"},
    {"EMITENTE", "NVL(NF.EMITENTE, 1)"},
    {"SELECAO", "0"},
    };
    return lista;
}

// The joins of every branch of the note statement, in order. The inner ones keep only the notes with an index,
// a category and a company; each left join reads one row by its key (or none), so a statement that reads
// none of a left join's columns leaves it out with the same rows.
struct Juncao {
    // Searched for in the statement as a whole word followed by a dot; a column read without its
    // alias would not bring its join in.
    const char* alias;
    // The whole join, condition included. juncoes reads this text too, to find the other aliases
    // the condition needs.
    const char* texto;
    // True keeps the join whatever columns are asked for, because an inner join also decides which
    // notes appear.
    bool interna;
};
// The order counts, because juncoes writes the joins as they stand here and a condition can read
// just the aliases already joined: MC reads C, ECL reads CL and EF reads F, so each comes after
// the one it reads. A new join has to follow the same rule.
const Juncao kJuncoes[] = {
    {"I", "JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = N.CODIGO_INDICE", true},
    {"C", "JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA", true},
    {"E", "JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA", true},
    {"MD", "LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD", false},
    {"MC", "LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD MC ON MC.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD", false},
    {"NF", "LEFT JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL", false},
    {"CL", "LEFT JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE", false},
    {"F", "LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR", false},
    {"P", "LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL", false},
    {"TR", "LEFT JOIN KORVA_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA", false},
    {"UF", "LEFT JOIN KORVA_MAT.ESTADO UF ON UF.UF = N.UF", false},
    {"MT", "LEFT JOIN KORVA_MAT.MODALIDADE_TRANSPORTE MT ON MT.ID_MODALIDADE_TRANSPORTE = N.ID_MODALIDADE_TRANSPORTE", false},
    {"CT", "LEFT JOIN KORVA_FIS.CONTROLE_TIMBRADO CT ON CT.ID_CONTROLE_TIMBRADO = N.ID_CONTROLE_TIMBRADO", false},
    {"TL", "LEFT JOIN KORVA_FIS.V_TIPO_LIGACAO TL ON TL.CODIGO = N.CODIGO_TIPO_LIGACAO", false},
    {"GT", "LEFT JOIN KORVA_FIS.V_GRUPO_TENSAO GT ON GT.CODIGO = N.CODIGO_GRUPO_TENSAO", false},
    {"CO", "LEFT JOIN KORVA_FIN.CIDADE CO ON CO.ID_CIDADE = N.ORIGEM_FRETE", false},
    {"CD", "LEFT JOIN KORVA_FIN.CIDADE CD ON CD.ID_CIDADE = N.DESTINO_FRETE", false},
    {"ECL", "LEFT JOIN KORVA_VEN.ENTIDADE ECL ON ECL.ID_ENTIDADE = CL.ID_ENTIDADE", false},
    {"EF", "LEFT JOIN KORVA_VEN.ENTIDADE EF ON EF.ID_ENTIDADE = F.ID_ENTIDADE", false},
};

// The joins `texto` reads (all of them when `todas`), with the joins their own conditions read.
QString juncoes(const QString& texto, bool todas) {
    // The searched text grows with each join taken, and the passes repeat until one adds nothing.
    // A text that reads just ECL takes ECL in the first pass; its condition reads CL.ID_ENTIDADE,
    // but CL stands earlier in the array and was already passed over, so the second pass takes it.
    // A single pass would leave ECL joined to an alias that is not there.
    QString usado = texto;
    bool mudou = true;
    std::vector<bool> incluida(std::size(kJuncoes), false);
    while (mudou) {
        mudou = false;
        for (size_t i = 0; i < std::size(kJuncoes); ++i) {
            const Juncao& j = kJuncoes[i];
            if (incluida[i]) continue;
            // The word boundary keeps short aliases apart: "CL." is not found inside "ECL.", nor
            // "F." inside "NF.". Without it unneeded joins would come in.
            const QRegularExpression leitura(QStringLiteral("\\b%1\\.").arg(QLatin1String(j.alias)));
            if (!todas && !j.interna && !usado.contains(leitura)) continue;
            // Marking the join ends its part in later passes, so its text is added once and the
            // loop is bound to finish.
            incluida[i] = mudou = true;
            usado += QLatin1Char('\n') + QLatin1String(j.texto);
        }
    }
    // The joins are written in a separate loop, in the array's order and not in the order they
    // were found; in the ECL example CL is found last and must still be written first.
    QString r = "  FROM KORVA_MAT.V_NOTA_ENTRADA N\n";
    for (size_t i = 0; i < std::size(kJuncoes); ++i)
        if (incluida[i]) r += QStringLiteral("  %1\n").arg(QLatin1String(kJuncoes[i].texto));
    return r;
}

// The period is a range on the book date (the same days as its day between the period's), so that the
// date's index serves it.
const char* kFiltroComum =
    "   AND (N.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)\n"
    "   AND N.DATA_LIVRO >= TRUNC(:DATA_INICIAL) AND N.DATA_LIVRO < TRUNC(:DATA_FINAL) + 1\n"
    "   AND N.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS EP WHERE EP.USUARIO = USER)\n"
    "   AND (:CHAVE = 0 OR N.SEQUENCIAL_NOTA_ENTRADA = :CHAVE)\n"
    "   AND (NVL(C.UTILIZA_PERMISSAO_USUARIO, 0) = 0 OR EXISTS (SELECT 1 FROM KORVA_MAT.CATEGORIA_ENTRADA_USUARIO CU\n"
    "        WHERE CU.SEQUENCIAL_CATEGORIA_ENTRADA = C.SEQUENCIAL_CATEGORIA_ENTRADA AND CU.USUARIO = USER))\n";

// A name found in derivadas() takes its expression, any other is read from the view as N.name. The
// columns of sqlNotas' tails, such as UF_CLIENTE_FORNECEDOR, are in neither place: named here,
// they would be looked for in the view. SEQUENCIAL_NOTA_ENTRADA must stay, as rows are found again
// by it, and ID_NOTA_FISCAL is what the export reads.
const QStringList kColunasGrade = {
    "SELECAO", "CODIGO_MODELO_DOCUMENTO", "ESPECIE", "SERIE", "NOTA_ENTRADA", "DESC_SITUACAO", "DESC_FORMA_EMISSAO",
    "SEQUENCIAL_CATEGORIA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", "CODIGO_CLIENTE_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR",
    "DATA_EMISSAO", "DATA_ENTRADA", "VALOR_TOTAL", "CCE", "CRIACAO", "ID_NOTA_FISCAL"};

// The situations the search's boxes ask for, on each branch's own note, so that the engine filters the
// notes as it reads them.
const char* kFiltroSituacao =
    "   AND ((N.SITUACAO = 'C' AND :CANCELADA = 'S') OR (N.SITUACAO = 'R' AND :DENEGADA = 'S')\n"
    "        OR ((N.SITUACAO = 'F' OR N.DATA_BAIXA_DIVERGENCIA IS NOT NULL) AND :FECHADA = 'S'))\n"
    "   AND N.SITUACAO NOT IN ('A', 'D', 'V')\n";

// The note statement: every column of the note, or only `colunas`. A column no one reads costs its joins
// and look-ups on every row of the period, so the grid's statement names its own and joins only what they
// read.
QString sqlNotas(const QStringList& colunas = {}) {
    // No column named means the full statement, the one Q_Nota_Entrada uses and the header update
    // takes its values from.
    const bool todas = colunas.isEmpty();
    QString selecao;
    // The columns that differ between the two branches. UNION ALL pairs columns by position, so
    // both tails must give the same names in the same order. This branch prefers the state of the
    // rural property's postal code and falls back to the client's or the supplier's; a note here
    // has no return, hence the 0.
    QString cauda1 =
        "       NVL(UFP.UF, CASE WHEN N.CGC_FORNECEDOR IS NULL THEN CL.UF ELSE N.UF_FORNECEDOR END) AS UF_CLIENTE_FORNECEDOR,\n"
        "       '' AS DESC_ORIGEM, 0 AS ID_DEVOLUCAO_CLIENTE\n";
    // DV is not in kJuncoes: the second branch joins it by hand below, so this tail belongs to
    // that branch alone.
    QString cauda2 = "       CASE WHEN N.CGC_FORNECEDOR IS NULL THEN CL.UF ELSE N.UF_FORNECEDOR END AS UF_CLIENTE_FORNECEDOR,\n"
                     "       'DEVOLUCAO' AS DESC_ORIGEM, DV.ID_DEVOLUCAO_CLIENTE\n";
    // These joins read P, which juncoes supplies, so they are placed after its text. They serve
    // the UFP.UF of the first tail and go away with it.
    QString propriedade =
        "  LEFT JOIN KORVA_FIN.CEP CEPP ON CEPP.CEP = P.CEP\n"
        "  LEFT JOIN KORVA_FIN.CIDADE UFP ON UFP.ID_CIDADE = CEPP.ID_CIDADE\n";
    if (todas) {
        selecao = "N.*, /*PRG# 6773*/\n";
        // Each derived column ends in a comma because a tail always follows in this mode.
        for (const Derivada& d : derivadas())
            selecao += QStringLiteral("       %1 AS %2,\n").arg(d.expressao, QLatin1String(d.nome));
    } else {
        QStringList lista;
        for (const QString& c : colunas) {
            // SELECAO is found and becomes "0 AS SELECAO"; SERIE is not and becomes N.SERIE, which
            // is added once even when it is asked for twice.
            const auto d = std::find_if(derivadas().begin(), derivadas().end(),
                                        [&](const Derivada& x) { return c == QLatin1String(x.nome); });
            if (d != derivadas().end()) lista << d->expressao + " AS " + c;
            else if (!lista.contains("N." + c)) lista << "N." + c;
        }
        selecao = lista.join(",\n       ") + "\n";
        // With named columns both branches select exactly the same list, so they need no tail to
        // agree, and the list ends without a comma.
        cauda1.clear();
        cauda2.clear();
        propriedade.clear();
    }
    // What each branch reads decides its joins. The WHERE texts need no search: apart from their
    // own subqueries they read N and C, and C is an inner join that is present in any case.
    const QString leitura1 = selecao + cauda1 + propriedade, leitura2 = selecao + cauda2;
    // A note falls in one branch at most: the first refuses notes that have a row in
    // DEVOLUCAO_CLIENTE, the second requires one. That is why UNION ALL is enough. The origins
    // differ too: 'E' and 'A' pass in the first branch and not in the second. The filters are
    // shared texts, so the same named parameters appear in both branches.
    return "SELECT " + selecao + cauda1 + juncoes(leitura1, todas) + propriedade +
           " WHERE N.ORIGEM IN ('M', 'D', 'R', 'F', 'E', 'A') AND N.SITUACAO IN ('F', 'D', 'C', 'R')\n"
           "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.DEVOLUCAO_CLIENTE DV\n"
           "                    WHERE DV.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)\n" +
           kFiltroComum + kFiltroSituacao +
           "UNION ALL\n"
           "SELECT " +
           selecao + cauda2 + juncoes(leitura2, todas) +
           "  JOIN KORVA_VEN.DEVOLUCAO_CLIENTE DV ON DV.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
           // The return test again on the note alone and first, so that a note of the period that is no
           // client's return is dropped before its other tests and joins are read: IN probes the returns'
           // index, and the + keeps the engine reading the period's notes by their date (not the notes of
           // every return by their key), in the same order.
           " WHERE +N.SEQUENCIAL_NOTA_ENTRADA IN (SELECT DV2.SEQUENCIAL_NOTA_ENTRADA FROM KORVA_VEN.DEVOLUCAO_CLIENTE DV2)\n"
           "   AND N.ORIGEM IN ('M', 'D', 'R', 'F')\n" +
           kFiltroComum + kFiltroSituacao;
}

// Columns the note header update writes, and how a null is written.
QString sqlAlteracaoNota() {
    // Each name serves as the table's column and as the parameter. A field left out of this list
    // is not saved by the header update, whatever the editor shows; the remarks have their own
    // statement in Update_Observacoes.
    const QStringList colunas = {
        "CODIGO_EMPRESA", "NOTA_ENTRADA", "SERIE", "ESPECIE", "DATA_EMISSAO", "DATA_ENTRADA",
        "USUARIO_BAIXA_DIVERGENCIA", "DATA_BAIXA_DIVERGENCIA", "JUSTIFICATIVA_BAIXA_DIVERGEN", "DESPESAS_ACESSORIAS",
        "VALOR_TOTAL", "DESCONTOS", "TOTAL_PRODUTOS", "NOTA_SAIDA", "ORIGEM", "CONFERIDA", "VALOR_IPI", "FRETE",
        "SITUACAO", "CODIGO_OBJETO_CUSTO", "CODIGO_EMPENHO", "SEQUENCIAL_CATEGORIA_ENTRADA", "DOCUMENTO",
        "SUBSTITUICAO_ICMS", "CODIGO_CLIENTE", "SEQUENCIAL_TRANSPORTADORA", "CODIGO_FORNECEDOR", "VALOR_SERVICO",
        "NUMERO_COMPLEMENTO", "CODIGO_INDICE", "ID_PROPRIEDADE_RURAL", "ID_ORDEM_COMPRA_GADO", "ESPECIE_VOLUMES",
        "PLACA_VEICULO", "PESO_BRUTO", "PESO_LIQUIDO", "UF", "DATA_BAIXA_AJUSTE", "USUARIO_BAIXA_AJUSTE", "TIPO_FRETE",
        "CHAVE_ACESSO_NFE", "UF_DESTINO", "UF_PLACA", "ID_MODALIDADE_TRANSPORTE", "ID_MODELO_DOCUMENTO_EFD",
        "OBSERVACAO_MANUAL_LIVRO", "ID_CONTROLE_TIMBRADO", "FORMA_PAGAMENTO", "CODIGO_TIPO_LIGACAO",
        "CODIGO_GRUPO_TENSAO", "ORIGEM_FRETE", "DESTINO_FRETE", "BASE_CALCULO_IBS_CBS", "VALOR_DIFERIMENTO_IBS_UF",
        "VALOR_IBS_UF_DEVOLVIDO", "VALOR_TOTAL_IBS_UF", "VALOR_DIFERIMENTO_IBS_MUN", "VALOR_IBS_MUN_DEVOLVIDO",
        "VALOR_TOTAL_IBS_MUN", "VALOR_TOTAL_IBS", "VALOR_TOTAL_PRESUMIDO_IBS", "VALOR_TOTAL_PRESUMIDO_IBS_SUS",
        "VALOR_DIFERIMENTO_CBS", "VALOR_CBS_DEVOLVIDO", "VALOR_TOTAL_CBS", "VALOR_TOTAL_PRESUMIDO_CBS",
        "VALOR_TOTAL_PRESUMIDO_CBS_SUS"};
    // Amounts that are stored as 0 when the field is empty: FRETE becomes "FRETE = NVL(:FRETE,
    // 0)". The IBS and CBS amounts are not in this list and keep their null.
    static const QStringList zero = {"DESPESAS_ACESSORIAS", "VALOR_TOTAL", "DESCONTOS", "TOTAL_PRODUTOS",
                                     "VALOR_IPI", "FRETE", "SUBSTITUICAO_ICMS", "VALOR_SERVICO"};
    QStringList pares;
    for (const QString& c : colunas) {
        // The plain form is ":SERIE"; the cases below replace it. A client code of 0, which
        // Q_Nota_EntradaBeforePost sets when no client has the tax number, is written as NULL. For
        // the carrier, ORIGEM without a colon is the value stored in the row before the update, so
        // a note stored with origin 'D' keeps its stored carrier whatever the editor holds.
        QString v = ":" + c;
        if (zero.contains(c)) v = "NVL(:" + c + ", 0)";
        else if (c == "CONFERIDA") v = "NVL(:CONFERIDA, 'N')";
        else if (c == "CODIGO_CLIENTE") v = "DECODE(:CODIGO_CLIENTE, 0, NULL, :CODIGO_CLIENTE)";
        else if (c == "SEQUENCIAL_TRANSPORTADORA")
            v = "CASE WHEN ORIGEM = 'D' THEN SEQUENCIAL_TRANSPORTADORA ELSE :SEQUENCIAL_TRANSPORTADORA END";
        pares << c + " = " + v;
    }
    // The row is found by its key as it was read, not by the value now in the record.
    return "UPDATE KORVA_MAT.NOTA_ENTRADA SET " + pares.join(",\n ") +
           "\n WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA";
}

// The colours the situation routine may name; anything else keeps the text colour.
QColor corPorNome(const QString& nome) {
    // The name comes from the database, so it is checked against this list before it is turned
    // into a colour; stringToColor never receives an unknown one.
    static const QStringList nomes = {"clWindowText", "clBlack", "clRed", "clBlue", "clGreen", "clNavy", "clMaroon",
                                      "clPurple", "clTeal", "clGray", "clOlive", "clFuchsia", "clLime", "clAqua"};
    // Spaces and case are forgiven: " clred " gives clRed. An empty name matches nothing and gives
    // the text colour.
    const QString n = nome.trimmed();
    for (const QString& c : nomes)
        if (c.compare(n, Qt::CaseInsensitive) == 0) return ui::stringToColor(c);
    return ui::stringToColor("clWindowText");
}

// A date read by a plain select: a date, or the stored day number.
QDateTime comoData(const QVariant& v) {
    // The same column may arrive as a date with time, a date or a number, so the type is tested
    // before converting. A value that is none of these counts as day 0 in the last line, which is
    // why the caller tests for null first.
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
    return db::fromJulian(v.toDouble());
}

// A text as a whole number, 0 when it is not one.
qint64 inteiro(const QString& texto) {
    // The whole text must be a number: " 55 " gives 55, while "55A" and an empty text give 0. A
    // result of 0 therefore does not tell a real zero from a text that is no number.
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// The page has to be made active first: a control on a page that is not showing is not visible,
// and the test below would then skip the focus. A null foco just changes the page.
void vaiParaDados(TF_NotasEntradaDetalhe* d, QWidget* foco) {
    if (!d) return;
    d->PageControl1->setActivePage(d->TabSheet1);
    if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus();
}

// Shows the reason, places the focus and then stops the post. It never returns, as silentAbort
// throws, so the checks in Q_Nota_EntradaBeforePost go on without an else and each may assume that
// the earlier ones passed. With dados on, the editor's data page is brought forward before the
// focus moves.
[[noreturn]] void recusa(const QString& texto, ui::MessageKind tipo, TF_NotasEntradaDetalhe* d, QWidget* foco,
                         bool dados) {
    ui::showMessage(texto, tipo, tipo == ui::MessageKind::Warning ? QString::fromUtf8("Atenção") : QString());
    if (dados) vaiParaDados(d, foco);
    else if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus();
    ui::silentAbort();
}

}  // namespace

// Builds the queries and their sources, then the controls, then the events, and calls finishCreate
// last, when all of them exist. The queries, data sources and update objects are created without
// an owner, so each new one also needs its delete in the destructor.
TF_NotasEntrada::TF_NotasEntrada(QWidget* owner) : TF_EntryGrid2(owner, "F_NotasEntrada") {
    setCaption("Notas Entrada");
    resize(1000, 640);

    Q_Nota_Entrada = new db::Query();
    Q_Nota_Entrada->objectName = "Q_Nota_Entrada";
    Q_Nota_Entrada->setSql(sqlNotas());
    Q_Nota_Entrada->cachedUpdates = true;
    // The column that identifies a row. The same key is the bound of the update's WHERE and the
    // value used to find a note again after the query is reopened.
    Q_Nota_Entrada->keyFields = "SEQUENCIAL_NOTA_ENTRADA";
    Upd_Nota_Entrada = new db::UpdateSql();
    Upd_Nota_Entrada->modifySQL.setText(sqlAlteracaoNota());
    Q_Nota_Entrada->updateObject = Upd_Nota_Entrada;
    DS_Nota_Entrada = new db::DataSource(Q_Nota_Entrada);
    registerDataSet(Q_Nota_Entrada);

    qryGrid = new db::Query();
    qryGrid->objectName = "qryGrid";
    // The outer select settles the names and their order over the whole union. The inner statement
    // asks for the same list, so the two cannot drift apart.
    qryGrid->setSql("SELECT " + kColunasGrade.join(", ") + " FROM (\n" + sqlNotas(kColunasGrade) + "\n)");
    qryGrid->cachedUpdates = true;
    // Left without any statement: the ticks are edits held in the query's cached rows, and nothing
    // of them has to reach a table.
    updGrid = new db::UpdateSql();
    qryGrid->updateObject = updGrid;
    dsGrid = new db::DataSource(qryGrid);
    registerDataSet(qryGrid);

    Q_Empresa = new db::Query();
    // The added row with code 0 is the choice of all companies. kFiltroComum takes 0 as no company
    // test, while its test on EMPRESAS_PERMITIDAS still keeps the list to the user's own
    // companies.
    Q_Empresa->setSql(
        "SELECT * FROM (SELECT CODIGO_EMPRESA, '(' || TRIM(TO_CHAR(CODIGO_EMPRESA, '09')) || ') ' || RAZAO_SOCIAL\n"
        "  AS RAZAO_SOCIAL, CGC FROM KORVA_FIS.EMPRESA WHERE KORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 /*PRG# 6773*/\n"
        " UNION ALL SELECT 0, '<Todas>', NULL FROM DUAL) ORDER BY 2");
    DSEmpresa = new db::DataSource(Q_Empresa);
    registerDataSet(Q_Empresa);

    Q_Observacoes = new db::Query();
    // Holds one note at a time: B_AlteraClick sets the key and opens it again before the editor
    // comes up.
    Q_Observacoes->setSql("SELECT SEQUENCIAL_NOTA_ENTRADA, OBSERVACOES, OBSERVACOES_ADICIONAIS /*PRG# 6773*/\n"
                          "  FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    Q_Observacoes->cachedUpdates = true;
    Update_Observacoes = new db::UpdateSql();
    // Written with the note, in its save's transaction (the editor saves this query with its row).
    Update_Observacoes->modifySQL.setText(
        "UPDATE KORVA_MAT.NOTA_ENTRADA SET OBSERVACOES = :OBSERVACOES, OBSERVACOES_ADICIONAIS = :OBSERVACOES_ADICIONAIS\n"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA");
    // An insert or a delete in this query must not touch the note's row, so both run a select that
    // changes nothing.
    Update_Observacoes->insertSQL.setText("SELECT 1 FROM DUAL");
    Update_Observacoes->deleteSQL.setText("SELECT 1 FROM DUAL");
    Q_Observacoes->updateObject = Update_Observacoes;
    DS_Observacoes = new db::DataSource(Q_Observacoes);
    registerDataSet(Q_Observacoes);

    Q_Categoria = new db::Query();
    // Read when a note is opened for editing, to decide whether its company may be changed.
    Q_Categoria->setSql("SELECT ATUALIZA_ESTOQUE_ENTRADA FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA /*PRG# 6773*/\n"
                        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA");
    // FormShow opens it before the list can be run, because the opening event of Q_Nota_Entrada
    // looks at its country code to decide on the document number's mask.
    Q_ConfigKorva = new db::Query();
    Q_ConfigKorva->setSql("SELECT CODIGO_PAIS_EMPRESA FROM KORVA.CONFIG_KORVA /*PRG# 6773*/");
    Q_NotaEntradaParametro = new db::Query();
    Q_NotaEntradaParametro->setSql("SELECT MASCARA_NUMERO_DOCUMENTO FROM KORVA_MAT.NOTA_ENTRADA_PARAMETROS /*PRG# 6773*/\n"
                                   " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // Opened by exportaSelecionadas when the selection is good; the export and view actions then
    // read ARQUIVO_RTM from it.
    Q_ParametrosNFe = new db::Query();
    Q_ParametrosNFe->setSql("SELECT * FROM KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA /*PRG# 6773*/");
    for (db::Query* q : {Q_Categoria, Q_ConfigKorva, Q_NotaEntradaParametro, Q_ParametrosNFe}) registerDataSet(q);
    RDprint = std::make_unique<report::TextPrinter>();
    RDprint->TamanhoQteLinhas = 66;
    RDprint->TamanhoQteColunas = 80;
    RDprint->FonteTamanhoPadrao = report::Cpp::S10cpp;

    // Tool bar: the base's new and delete are hidden; the e-document actions follow the print button.
    B_Novo->setVisible(false);
    B_Exclui->setVisible(false);
    B_Print->setCaption("&Imprimir");
    B_Print->setEnabled(true);
    auto* barra = qobject_cast<QHBoxLayout*>(ToolBar1->layout());
    auto botao = [&](const char* nome, const QString& texto, const QString& dica) {
        ui::SpeedButton* b = CriaBotaoBarra(ToolBar1, barra, nome, texto, dica);
        // Taken out before count() is read, so that the index refers to the bar without this
        // button. With nine items left the button goes in at 7, ahead of the last two, and the
        // next one lands after it: the buttons keep the order of the calls below.
        barra->removeWidget(b);
        barra->insertWidget(barra->count() - 2, b);
        // A caption longer than the bar's usual button ("Carta Correção") widens its button, never cut.
        QFont negrito = b->font();
        negrito.setBold(true);
        // Measured in bold so that the caption fits in that weight too. The & is removed from a
        // copy because it marks the access key and takes no room on the button.
        const int largura = QFontMetrics(negrito).horizontalAdvance(QString(texto).remove('&')) + 14;
        if (largura > b->width()) b->setFixedWidth(largura);
        return b;
    };
    BtneDoc = botao("BtneDoc", "e&Doc", "Abrir gerenciador eDoc");
    btnCartaCorrecao = botao("btnCartaCorrecao", QString::fromUtf8("&Carta Correção"),
                             QString::fromUtf8("Impressão da Carta de Correção"));
    btnHistorico = botao("btnHistorico", QString::fromUtf8("&Histórico"), QString::fromUtf8("Exibir Histórico de Alteração"));
    btnEventos = botao("btnEventos", "E&ventos", QString::fromUtf8("Exibir Histórico de Alteração"));
    btnExportar = botao("btnExportar", "E&xportar", "Exportar o XML ou a Danfe da Nota");
    btnVisualizar = botao("btnVisualizar", "Vi&sualizar", "Visualizar Danfe da Nota");
    BtneDoc->onClick = [this](QObject*) { BtneDocClick(); };
    btnCartaCorrecao->onClick = [this](QObject*) { btnCartaCorrecaoClick(); };
    btnHistorico->onClick = [this](QObject*) { btnHistoricoClick(); };
    btnEventos->onClick = [this](QObject*) { btnEventosClick(); };
    btnExportar->onClick = [this](QObject*) { btnExportarClick(); };
    btnVisualizar->onClick = [this](QObject*) { btnVisualizarClick(); };

    // Filter panel.
    auto* filtro = ui::addRow(Corpo);
    Combo_Empresa = ui::labelled(filtro, "Empresa", new ui::DBLookupComboBox(this, "Combo_Empresa"), 2);
    // The key is the company code that empresaFiltro reads back; the text shown carries the code
    // and the name.
    Combo_Empresa->setListSource(DSEmpresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    MovrenDateTimeEdit1 = ui::labelled(filtro, QString::fromUtf8("Período"), new ui::DateEdit(this, "MovrenDateTimeEdit1"));
    MovrenDateTimeEdit2 = ui::labelled(filtro, "a", new ui::DateEdit(this, "MovrenDateTimeEdit2"));
    for (ui::DateEdit* d : {MovrenDateTimeEdit1, MovrenDateTimeEdit2}) ui::widthOfADate(d);
    CkbCanceladas = new ui::CheckBox(this, "CkbCanceladas", "Canceladas");
    CkbDenegadas = new ui::CheckBox(this, "CkbDenegadas", "Denegadas");
    CkbFechadas = new ui::CheckBox(this, "CkbFechadas", "Fechadas");
    // All three start ticked, because the situation test of the statement lets a note pass just
    // through a ticked box: with none ticked the list is empty.
    for (ui::CheckBox* c : {CkbCanceladas, CkbDenegadas, CkbFechadas}) {
        c->setChecked(true);
        filtro->addWidget(c);
    }
    b_executa = new ui::SpeedButton(this, "b_executa", "Exec&uta (F9)", "Executa Consulta (F9)");
    filtro->addWidget(b_executa);
    b_executa->onClick = [this](QObject*) { b_executaClick(); };

    cxDBTNotas = new ui::GridView(this, "cxDBTNotas");
    Corpo->addWidget(cxDBTNotas, 1);
    // The grid shows qryGrid, not the note query, so moving in the list does not move
    // Q_Nota_Entrada. Actions call moveNotaAtual to bring it along.
    cxDBTNotas->setDataSource(dsGrid);
    // Each column is as wide as its title or as the widest value it usually holds, whichever is wider; the
    // selection box and the correction-letter count have no title.
    struct Coluna {
        const char* campo;
        const char* titulo;
        const char* amostra;  // a typical widest value
    } colunas[] = {{"SELECAO", nullptr, "00"},
                   {"CODIGO_MODELO_DOCUMENTO", "Modelo", "55"},
                   {"ESPECIE", "Espécie", "NFE"},
                   {"SERIE", "Série", "999"},
                   {"NOTA_ENTRADA", "Documento", "999999999"},
                   {"DESC_SITUACAO", "Situação", "Autorizada"},
                   {"DESC_FORMA_EMISSAO", "Modo", "Normal"},
                   {"SEQUENCIAL_CATEGORIA_ENTRADA", "Categoria", "9999"},
                   {"CODIGO_CLIENTE_FORNECEDOR", "Remetente", "999999"},
                   // A long corporate name reads whole.
                   {"NOME_CLIENTE_FORNECEDOR", "Razão Social", "Frigorífico Vale do Ivinhema Distribuidora"},
                   {"DATA_EMISSAO", "Emissão", "00/00/0000"},
                   {"DATA_ENTRADA", "Entrada", "00/00/0000"},
                   {"VALOR_TOTAL", "Valor Total", "999.999,99"},
                   {"CCE", nullptr, "99"},
                   {"CRIACAO", "Criação", "FATURISTA 00/00/0000 00:00"},
                   {"SEQUENCIAL_NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", ""},
                   {"ID_NOTA_FISCAL", "ID_NOTA_FISCAL", ""}};
    // The header and the cells have their own fonts, so the title and the sample are measured
    // separately.
    const QFontMetrics titulos(cxDBTNotas->horizontalHeader()->font()), celulas(cxDBTNotas->font());
    for (const Coluna& c : colunas) {
        const QString titulo = c.titulo ? QString::fromUtf8(c.titulo) : QString();
        const int largura = std::max(titulos.horizontalAdvance(titulo) + 14,
                                     celulas.horizontalAdvance(QString::fromUtf8(c.amostra)) + 10);
        const int i = cxDBTNotas->addColumn(c.campo, titulo, largura);
        cxDBTNotas->column(i).blankCaption = !c.titulo;
        // Just the tick column accepts typing. The grid is put in editing mode further down for
        // its sake, and without this line the note's own columns could be typed over in the list.
        cxDBTNotas->setColumnEditable(i, i == 0);
    }
    // The values written for a ticked and an unticked box; marcaMostrada's callers compare with
    // the same "1".
    cxDBTNotas->setCheckColumn(0, "1", "0");
    // The notes' keys are the grid's, never the user's: hidden, and of no width, so that the printed list
    // gives them no room either.
    for (const char* chave : {"SEQUENCIAL_NOTA_ENTRADA", "ID_NOTA_FISCAL"}) {
        const int i = cxDBTNotas->columnOfField(chave);
        cxDBTNotas->column(i).width = 0;
        cxDBTNotas->setColumnVisible(i, false);
    }
    // The window opens wide enough for every column to be in view, the grid's frame and scroll bar included,
    // but inside the screen: beyond it the grid scrolls sideways.
    int larguraGrade = 2 * cxDBTNotas->frameWidth() + cxDBTNotas->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24;
    // Columns that are not shown are left out of the sum, so the two keys have to be hidden before
    // this point.
    for (int i = 0; i < cxDBTNotas->columnCount(); ++i)
        if (cxDBTNotas->column(i).visible) larguraGrade += cxDBTNotas->column(i).width;
    if (QScreen* tela = screen())
        larguraGrade = std::min(larguraGrade, tela->availableGeometry().width() - 40);
    // The window is widened and never narrowed: a sum below the 1000 set at the start leaves it as
    // it is.
    if (larguraGrade > width()) resize(larguraGrade, height());
    cxDBTNotas->setEditing(true);
    cxDBTNotas->addFooterSummary(cxDBTNotas->columnOfField("VALOR_TOTAL"), ui::SummaryKind::Sum, ",0.00");
    cxDBTNotas->onDblClick = [this](QObject*) { B_AlteraClick(); };
    // The selected row is drawn white on dark blue, whatever the situation colour of its text.
    QPalette selecao = cxDBTNotas->palette();
    // Set for the inactive group as well, so that the selected row looks the same when another
    // window has the focus.
    for (QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive}) {
        selecao.setColor(grupo, QPalette::Highlight, QColor(10, 36, 106));
        selecao.setColor(grupo, QPalette::HighlightedText, Qt::white);
    }
    cxDBTNotas->setPalette(selecao);
    cxDBTNotas->onCustomDrawCell = [this](ui::GridView& g, int linha, int, ui::CellStyle& estilo) {
        // linha is the row's number in the query, while the text is read by position on the
        // screen, and sorting or filtering makes the two differ. The loop finds the position that
        // shows the row: query row 7 shown third is read at index 2. It runs for each cell drawn,
        // so it should stay light.
        const int col = g.columnOfField("DESC_SITUACAO");
        for (int i = 0; i < g.displayedRowCount(); ++i) {
            if (g.displayedQueryRow(i) != linha) continue;
            const QColor c = corSituacao(g.displayedText(i, col));
            // corSituacao gives an invalid colour for a situation it does not know, and the cell
            // then keeps its own.
            if (c.isValid()) estilo.foreground = c;
            break;
        }
    };

    auto* rodape = ui::addRow(Corpo);
    btnSelecionarTodos = new ui::Button(this, "btnSelecionarTodos", "Selecionar Todos");
    btnDesmarcarTodos = new ui::Button(this, "btnDesmarcarTodos", "Desmarcar Todos");
    btnInverterSelecao = new ui::Button(this, "btnInverterSelecao", QString::fromUtf8("Inverter Seleção"));
    for (ui::Button* b : {btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao}) rodape->addWidget(b);
    rodape->addStretch();
    btnSelecionarTodos->onClick = [this](QObject*) { btnSelecionarTodosClick(); };
    btnDesmarcarTodos->onClick = [this](QObject*) { btnDesmarcarTodosClick(); };
    btnInverterSelecao->onClick = [this](QObject*) { btnInverterSelecaoClick(); };

    // Pop-up menu: the base's items plus the e-document ones; new, delete and permissions hidden.
    Novo1->setVisible(false);
    Exclui1->setVisible(false);
    Permisses1->setVisible(false);
    Altera1->setShortcut(ui::textToShortCut("Ctrl+Enter"));
    Imprime1->setText("&Imprimir");
    eDoc1 = PopupMenu1->addItem("eDoc1", "eDoc", ui::textToShortCut("Ctrl+E"));
    CartaCorreo1 = PopupMenu1->addItem("CartaCorreo1", QString::fromUtf8("Carta Correção"), ui::textToShortCut("Ctrl+R"));
    Histrico1 = PopupMenu1->addItem("Histrico1", QString::fromUtf8("Histórico"), ui::textToShortCut("Ctrl+H"));
    ExecutaConsulta1 = PopupMenu1->addItem("ExecutaConsulta1", "Executa Consulta", ui::textToShortCut("F9"));
    AtivarFiltros1 = PopupMenu1->addItem("AtivarFiltros1", QString::fromUtf8("A&tivar Filtros Dinâmicos"));
    DesativarFiltrosDinmicos1 = PopupMenu1->addItem("DesativarFiltrosDinmicos1", QString::fromUtf8("D&esativar Filtros Dinâmicos"));
    eDoc1->onClick = [this](QObject*) { BtneDocClick(); };
    CartaCorreo1->onClick = [this](QObject*) { btnCartaCorrecaoClick(); };
    Histrico1->onClick = [this](QObject*) { btnHistoricoClick(); };
    // The menu item has its own shortcut, which does not pass through the button, so the button's
    // state is tested here before the query runs.
    ExecutaConsulta1->onClick = [this](QObject*) {
        if (b_executa->isEnabled()) b_executaClick();
    };
    AtivarFiltros1->onClick = [this](QObject*) { AtivarFiltros1Click(); };
    DesativarFiltrosDinmicos1->onClick = [this](QObject*) { DesativarFiltrosDinmicos1Click(); };

    // Filling the parameters in the opening event means that every opening, from whichever method,
    // uses what the filter panel shows at that moment.
    Q_Nota_Entrada->beforeOpen = [this](db::Query& q) { parametrosConsulta(q); };
    qryGrid->beforeOpen = [this](db::Query& q) { parametrosConsulta(q); };
    // The note's amounts in reais, in its record and in the list's grid alike.
    const auto formataValores = [](db::Query& q) {
        static const QStringList dinheiro = {
            "TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_TOTAL", "VALOR_IPI", "VALOR_SERVICO",
            "PESO_BRUTO", "PESO_LIQUIDO", "BASE_CALCULO_IBS_CBS", "VALOR_DIFERIMENTO_IBS_UF", "VALOR_IBS_UF_DEVOLVIDO",
            "VALOR_TOTAL_IBS_UF", "VALOR_DIFERIMENTO_IBS_MUN", "VALOR_IBS_MUN_DEVOLVIDO", "VALOR_TOTAL_IBS_MUN",
            "VALOR_TOTAL_IBS", "VALOR_TOTAL_PRESUMIDO_IBS", "VALOR_TOTAL_PRESUMIDO_IBS_SUS", "VALOR_DIFERIMENTO_CBS",
            "VALOR_CBS_DEVOLVIDO", "VALOR_TOTAL_CBS", "VALOR_TOTAL_PRESUMIDO_CBS", "VALOR_TOTAL_PRESUMIDO_CBS_SUS"};
        for (const QString& c : dinheiro)
            if (db::Field* f = q.findField(c)) f->setDisplayFormat("###,###,##0.00");
    };
    qryGrid->afterOpen = formataValores;
    Q_Nota_Entrada->afterOpen = [this, formataValores](db::Query& q) {
        formataValores(q);
        // The return's id is the return's number column; the first branch's 0 alone would make it whole.
        if (db::Field* f = q.findField("ID_DEVOLUCAO_CLIENTE")) f->setDataType(db::FieldType::Float);
        if (db::Field* f = q.findField("SUBSTITUICAO_ICMS")) f->setDisplayFormat(",0.00");
        if (db::Field* f = q.findField("CHAVE_ACESSO_NFE"))
            f->setEditMask("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_");
        // The number's mask is applied just when the configuration is open and its country code is
        // 5860; otherwise the field keeps its usual format.
        if (Q_ConfigKorva->active() && Q_ConfigKorva->fieldByName("CODIGO_PAIS_EMPRESA").asInteger() == 5860) {
            // The mask belongs to one company. With a company in the filter it is that one; with
            // all companies chosen the filter gives 0 and the user's current company supplies the
            // mask.
            int empresa = empresaFiltro();
            if (empresa <= 0) empresa = EmpresaAtual().toInt();
            Q_NotaEntradaParametro->close();
            Q_NotaEntradaParametro->paramByName("CODIGO_EMPRESA").setAsInteger(empresa);
            Q_NotaEntradaParametro->open();
            const QString mascara = Q_NotaEntradaParametro->fieldByName("MASCARA_NUMERO_DOCUMENTO").asString();
            db::Field& nota = q.fieldByName("NOTA_ENTRADA");
            nota.setDisplayFormat(mascara);
            nota.setEditMask(mascara);
        }
    };
    Q_Nota_Entrada->beforePost = [this](db::Query& q) { Q_Nota_EntradaBeforePost(q); };
    Q_Nota_Entrada->afterPost = [this](db::Query& q) { Q_Nota_EntradaAfterPost(q); };
    // Stops a remark that is too long before it is written, with a message that gives the limit: a
    // field of size 2000 accepts 2000 characters and refuses 2001. A size of 0 means no limit to
    // test.
    Q_Observacoes->beforePost = [](db::Query& q) {
        for (const char* c : {"OBSERVACOES", "OBSERVACOES_ADICIONAIS"}) {
            const db::Field& f = q.fieldByName(c);
            if (f.size() > 0 && f.asString().size() > f.size())
                throw std::runtime_error(
                    QString::fromUtf8("As observações aceitam no máximo %1 caracteres.").arg(f.size()).toStdString());
        }
    };
    // Last on purpose: what runs from here on finds the queries, controls and events in place.
    finishCreate();
}

TF_NotasEntrada::~TF_NotasEntrada() {
    // First, while the queries and controls still exist for whatever the base does at this point.
    runDestroy();
    if (F_NotasEntrada == this) F_NotasEntrada = nullptr;
    // The editor was built on a reference to this window and works on its queries, so it goes
    // before any of them.
    delete detalhe_;
    detalhe_ = nullptr;
    // Deleted by hand so that the grid is gone before the data source it reads from. Being a child
    // of the window it also leaves the window's list of children, so it is not deleted twice.
    delete cxDBTNotas;
    cxDBTNotas = nullptr;
    // Closed while their data sources still exist; the queries themselves are deleted after the
    // sources that point at them.
    for (db::Query* q : {Q_Nota_Entrada, qryGrid, Q_Empresa, Q_Observacoes})
        if (q) q->close();
    delete DS_Nota_Entrada;
    delete dsGrid;
    delete DSEmpresa;
    delete DS_Observacoes;
    delete Combo_Empresa;
    Combo_Empresa = nullptr;
    for (db::Query* q : {Q_Nota_Entrada, qryGrid, Q_Empresa, Q_Observacoes, Q_Categoria, Q_ConfigKorva,
                         Q_NotaEntradaParametro, Q_ParametrosNFe})
        delete q;
    delete Upd_Nota_Entrada;
    delete updGrid;
    delete Update_Observacoes;
}

void TF_NotasEntrada::FormCreate() {
    TF_EntryGrid2::FormCreate();
    // Tells the base which query and which grid its own actions work on. btnCartaCorrecaoClick
    // also writes through MainTable, so it must stay the note query.
    MainTable = Q_Nota_Entrada;
    v_AprovacaoTituloPagar = false;
    cxGridTV = cxDBTNotas;
}

TF_NotasEntradaDetalhe* TF_NotasEntrada::detalhe() {
    // Built at the first use and kept for the window's life, so what one edit leaves in it is
    // still there at the next. The checks before a post call this too, and may be the first to
    // create it when no note was opened for editing.
    if (!detalhe_) detalhe_ = new TF_NotasEntradaDetalhe(*this);
    return detalhe_;
}

void TF_NotasEntrada::FormShow() {
    // Cleared before configuraFiltros, which resets the sorting and would otherwise set off the
    // event while the window is still being prepared.
    cxDBTNotas->onSortingChanged = nullptr;
    configuraFiltros(false);
    Q_ConfigKorva->close();
    Q_ConfigKorva->open();
    Q_Empresa->close();
    Q_Empresa->open();
    // The company list is opened before the choice is set, so that the code has a row to match.
    Combo_Empresa->setKeyValue(EmpresaAtual().toInt());
    Q_Empresa->locate("CODIGO_EMPRESA", EmpresaAtual().toInt());
    // The database server's day, so that the period does not depend on the workstation's clock.
    MovrenDateTimeEdit1->setDate(db::serverToday());
    MovrenDateTimeEdit2->setDate(db::serverToday());
    v_AprovacaoTituloPagar = false;
    TF_EntryGrid2::FormShow();
    struct Caixa {
        const char* letra;
        ui::CheckBox* caixa;
    } caixas[] = {{"C", CkbCanceladas}, {"R", CkbDenegadas}, {"F", CkbFechadas}};
    for (const Caixa& c : caixas) {
        db::StoredProc sp;
        sp.setStoredProcName("KORVA_NFE.DESCRICAO_SITUACAO_TELAS");
        sp.prepare();
        // The parameter works both ways: it goes in as the letter and comes back as the caption
        // for that situation, so it must be set again for each box. The colour given to the box
        // here is also the one corSituacao uses for the list's text, which ties the rows to the
        // boxes.
        sp.paramByName("SITUACAO").setAsString(c.letra);
        sp.execProc();
        c.caixa->setText(sp.paramByName("SITUACAO").asString());
        ui::setFontColor(c.caixa, corPorNome(sp.paramByName("COR_LABEL").asString()));
    }
}

void TF_NotasEntrada::FormDestroy() { TF_EntryGrid2::FormDestroy(); }

int TF_NotasEntrada::empresaFiltro() const {
    const QVariant v = Combo_Empresa->keyValue();
    // No choice counts as 0, the same as the row for all companies.
    return v.isNull() ? 0 : v.toInt();
}

// The filter's company wins; a note's own is used when all are chosen. With 2 in the filter the
// answer is 2; with 0 and a current note of company 5 it is 5; with 0 and no note it stays 0. It
// reads the current row of Q_Nota_Entrada, so moveNotaAtual has to come first.
int TF_NotasEntrada::empresaDaNota() const {
    const int e = empresaFiltro();
    if (e != 0 || !Q_Nota_Entrada->active() || Q_Nota_Entrada->isEmpty()) return e;
    return int(Q_Nota_Entrada->fieldByName("CODIGO_EMPRESA").asInteger());
}

void TF_NotasEntrada::parametrosConsulta(db::Query& q) {
    q.paramByName("CODIGO_EMPRESA").setAsInteger(empresaFiltro());
    q.paramByName("DATA_INICIAL").setAsDate(MovrenDateTimeEdit1->date());
    q.paramByName("DATA_FINAL").setAsDate(MovrenDateTimeEdit2->date());
    q.paramByName("FECHADA").setAsString(CkbFechadas->isChecked() ? "S" : "N");
    q.paramByName("CANCELADA").setAsString(CkbCanceladas->isChecked() ? "S" : "N");
    q.paramByName("DENEGADA").setAsString(CkbDenegadas->isChecked() ? "S" : "N");
    // 0 lifts the test on a single note. A key set before the opening is left alone, and stays in
    // force for later openings until it is changed.
    if (q.params().byName("CHAVE").value().isNull()) q.paramByName("CHAVE").setAsInteger(0);
}

void TF_NotasEntrada::b_executaClick() {
    // Both queries are read again from the same filter values, so that moveNotaAtual can find in
    // one what the other shows. The current rows are lost, and so are the ticks, as SELECAO is
    // read again as 0; a caller that needs its row has to locate it afterwards.
    Q_Nota_Entrada->close();
    Q_Nota_Entrada->open();
    qryGrid->close();
    qryGrid->open();
    cxDBTNotas->refreshView();
}

bool TF_NotasEntrada::gradeVazia() const {
    // The grid's own filter may hide every row of a list that holds some.
    return !qryGrid->active() || qryGrid->isEmpty() || cxDBTNotas->displayedRowCount() == 0;
}

bool TF_NotasEntrada::moveNotaAtual() {
    if (gradeVazia() || !Q_Nota_Entrada->active()) return false;
    // Brings the full record to the grid's note. False means an empty or fully filtered list, or a
    // note that Q_Nota_Entrada does not hold; callers then abort, explain or go on, as their
    // action allows.
    return Q_Nota_Entrada->locate("SEQUENCIAL_NOTA_ENTRADA", qryGrid->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
}

void TF_NotasEntrada::B_AlteraClick() {
    // An action on an empty list (or a row the note query no longer holds) would act on a note nobody sees.
    if (!moveNotaAtual()) ui::silentAbort();
    const QVariant seq = Q_Nota_Entrada->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    Q_Observacoes->close();
    Q_Observacoes->paramByName("SEQUENCIAL_NOTA_ENTRADA").setValue(seq);
    Q_Observacoes->open();
    Q_Categoria->close();
    Q_Categoria->paramByName("SEQUENCIAL_CATEGORIA_ENTRADA")
        .setValue(Q_Nota_Entrada->fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value());
    Q_Categoria->open();
    // Just an 'N' locks the company field and its search button; an empty flag leaves them usable.
    const bool empresa = Q_Categoria->fieldByName("ATUALIZA_ESTOQUE_ENTRADA").asString() != "N";
    TF_NotasEntradaDetalhe* d = detalhe();
    d->DBEdit5->setEnabled(empresa);
    d->b_empresa->setEnabled(empresa);
    // The key is kept as a value, because b_executaClick reopens the grid's query and its current
    // row is lost.
    const QVariant linhaGrade = qryGrid->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    d->AlteraRegistro(*Q_Nota_Entrada);
    Q_Nota_Entrada->locate("SEQUENCIAL_NOTA_ENTRADA", seq);
    b_executaClick();
    // Returns to the edited note when it is still in the list. One whose new date, company or
    // situation falls outside the filter is simply not found.
    qryGrid->locate("SEQUENCIAL_NOTA_ENTRADA", linhaGrade);
}

void TF_NotasEntrada::B_FiltroClick() {
    TF_EntryGrid2::B_FiltroClick();
    qryGrid->close();
    // The base prepares the filter in its own query, and the grid takes over that text. It is the
    // grid's statement from then on, so b_executaClick repeats it too; the opening event fills the
    // same named parameters in it.
    qryGrid->setSql(MainTableFiltro->sql().text());
    qryGrid->open();
    cxDBTNotas->refreshView();
}

void TF_NotasEntrada::B_PrintClick() {
    // The result is not tested: with an empty list the base's print action still runs.
    moveNotaAtual();
    TF_EntryGrid2::B_PrintClick();
}

void TF_NotasEntrada::Q_Nota_EntradaBeforePost(db::Query& q) {
    // The steps run in order and each may stop the post by throwing. Some also change the row
    // before it is written: step 3 sets the party codes and step 7 may clear the cost object, so a
    // check placed earlier sees the values from before those changes.
    TF_NotasEntradaDetalhe* d = detalhe();
    auto campo = [&q](const char* nome) -> db::Field& { return q.fieldByName(nome); };
    const QVariant seq = campo("SEQUENCIAL_NOTA_ENTRADA").value();
    // A changed company or category must be one the user may use.
    d->validaEmpresaCategoria(campo("CODIGO_EMPRESA").oldValue() != campo("CODIGO_EMPRESA").value(),
                              campo("SEQUENCIAL_CATEGORIA_ENTRADA").oldValue() != campo("SEQUENCIAL_CATEGORIA_ENTRADA").value());
    // 1. Document model.
    if (campo("CODIGO_MODELO_DOCUMENTO").asString().trimmed().isEmpty())
        recusa(QString::fromUtf8("É necessário informar o Modelo do Documento na Aba Dados! "), ui::MessageKind::Error,
               d, d->DBEdtModeloDocumento, true);
    // 2. Numbering of a transmitted note.
    const db::ResultSet guardada = conexao().select(
        "SELECT E.NOTA_ENTRADA, N.SITUACAO, N.NUMERO_DOCUMENTO, N.SERIE, N.CODIGO_EMPRESA, N.ESPECIE,\n"
        "       E.CODIGO_FORNECEDOR, C.IMPRIME_NOTA_DEVOLUCAO /*PRG# 6773*/\n"
        "  FROM KORVA_MAT.NOTA_ENTRADA E\n"
        "  JOIN KORVA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = E.ID_NOTA_FISCAL\n"
        "  JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = E.SEQUENCIAL_CATEGORIA_ENTRADA\n"
        " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :S",
        {{"S", seq}});
    // The statement joins the electronic document, so a note that has none gives no row and may be
    // renumbered freely.
    if (!guardada.rows.isEmpty()) {
        const auto& g = guardada.rows[0];
        const bool numeroMudou = g.value(0).toDouble() != campo("NOTA_ENTRADA").asFloat();
        const bool especieMudou = g.value(5).toString().trimmed() != campo("ESPECIE").asString().trimmed();
        const bool serieMudou = g.value(3).toString().trimmed() != campo("SERIE").asString().trimmed();
        // Refuses a new number alone: the document is in situation "A" and its kind, series,
        // company and supplier are as stored. Changing 100 to 101 and nothing else is stopped
        // here; with the series changed as well, this test passes and the next one decides.
        if (numeroMudou && g.value(1).toString() == "A" && !especieMudou && !serieMudou &&
            g.value(4).toDouble() == campo("CODIGO_EMPRESA").asFloat() &&
            g.value(6).toDouble() == campo("CODIGO_FORNECEDOR").asFloat())
            recusa(QString::fromUtf8("Esta nota já foi transmitida, impossível alterar sua numeração!"),
                   ui::MessageKind::Error, d, d->DBEdit4, false);
        // Goes by the category stored in the database, not the one being typed, and does not look
        // at the document's situation.
        if ((numeroMudou || especieMudou || serieMudou) && g.value(7).toInt() == 1)
            recusa(QString::fromUtf8("Não é permitido alterar série, espécie ou numeração de notas quando Categoria "
                                     "Imprime Nota Devolução! Pois notas com esta opção são transmitidas!"),
                   ui::MessageKind::Error, d, d->DBEdit4, false);
    }
    // 3. Party codes from the tax numbers.
    if (!campo("CGC_FORNECEDOR").asString().trimmed().isEmpty()) {
        // MIN gives a single answer when several suppliers share the tax number, the lowest code,
        // and a null row when there is none, which becomes 0.
        const QVariant f = conexao().scalar(
            "SELECT MIN(CODIGO_FORNECEDOR) FROM KORVA_MAT.FORNECEDOR WHERE CGC = :C", {{"C", campo("CGC_FORNECEDOR").asString()}});
        campo("CODIGO_FORNECEDOR").setValue(f.isNull() ? 0 : f.toInt());
    }
    if (!campo("CGC_CLIENTE").isNull()) {
        const QVariant c = conexao().scalar("SELECT MIN(CODIGO_CLIENTE) FROM KORVA_FIN.CLIENTE WHERE CGC = :C",
                                            {{"C", campo("CGC_CLIENTE").asString()}});
        // The 0 for no client found is turned into NULL by the DECODE of sqlAlteracaoNota, so the
        // note is saved without a client.
        campo("CODIGO_CLIENTE").setValue(c.isNull() ? 0 : c.toInt());
    }
    // 4. Purchase orders delivered after the emission.
    const QDateTime emissao = campo("DATA_EMISSAO").asDateTime();
    // Asked of the database just when the emission date was changed and the editor calls for the
    // test, so other edits of a note with such orders are not held up by it.
    if (campo("DATA_EMISSAO").oldValue() != campo("DATA_EMISSAO").value() && d->validar_emissao_compra()) {
        const QVariant n = conexao().scalar(
            "SELECT COUNT(*) FROM KORVA_MAT.V_ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = :S\n"
            "   AND TRUNC(DATA_EMISSAO) > TRUNC(:E)",
            {{"S", seq}, {"E", emissao}});
        if (n.toInt() > 0)
            recusa(QString::fromUtf8("ATENÇÃO: Há orden(s) de compra(s) com a emissão maior que a emissão da nota !"),
                   ui::MessageKind::Error, d, nullptr, false);
    }
    // 5. Entry date.
    if (!campo("DATA_ENTRADA").isNull() && !campo("DATA_EMISSAO").isNull() &&
        campo("DATA_ENTRADA").asDateTime().date() < emissao.date())
        recusa(QString::fromUtf8("ATENÇÃO: A data emissão da nota não pode ser maior que a data entrada!"),
               ui::MessageKind::Error, d, nullptr, false);
    // 6. Returns against sales orders billed after the emission.
    const db::ResultSet pedidos = conexao().select(
        "SELECT NUMERO_PEDIDO, MIN(DATA_FATURAMENTO) AS DATA_FATURAMENTO FROM (\n"
        " SELECT P.NUMERO_PEDIDO, P.DATA_FATURAMENTO FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
        "   JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO WHERE B.SEQUENCIAL_NOTA_ENTRADA = :S\n"
        " UNION ALL\n"
        " SELECT P.NUMERO_PEDIDO, P.DATA_FATURAMENTO FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
        "   JOIN KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI ON BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV\n"
        "   JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = BI.SEQUENCIAL_PEDIDO\n"
        "  WHERE B.SEQUENCIAL_NOTA_ENTRADA = :S AND B.SEQUENCIAL_PEDIDO IS NULL\n"
        ") GROUP BY NUMERO_PEDIDO",
        {{"S", seq}});
    if (!pedidos.rows.isEmpty() && !pedidos.rows[0].value(1).isNull()) {
        const QDateTime faturamento = comoData(pedidos.rows[0].value(1));
        // Days are compared without their hours, so a return issued on the very day of the billing
        // passes.
        if (faturamento.date() > emissao.date())
            recusa(QString::fromUtf8("ATENÇÃO: A data emissão da nota de devolução não pode ser menor que a data "
                                     "faturamento do pedido devolvido! Pedido: ") +
                       pedidos.rows[0].value(0).toString() + " Data Faturamento: " + faturamento.toString("dd/MM/yyyy"),
                   ui::MessageKind::Error, d, nullptr, false);
    }
    // 7. Accounting checks of the unified chart of accounts.
    if (d->plano_contas_unificado == 1) {
        // Loads Q_ContaContabil for the note's account, with 0 standing for no account; the tests
        // below read what this call left there, so it must come first.
        d->verifica_conta_contabil(campo("CODIGO_EMPENHO").isNull() ? 0 : campo("CODIGO_EMPENHO").asFloat());
        db::Query& cc = *d->Q_ContaContabil;
        const bool temConta = cc.active() && !cc.isEmpty();
        if (temConta && cc.fieldByName("POSSUI_OBJETO_CUSTO").asInteger() >= 1) {
            const QVariant ok = conexao().scalar(
                "SELECT COUNT(*) FROM KORVA_GER.OBJETO_CUSTO O JOIN KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\n"
                "    ON CO.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
                " WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO = :O AND CO.CODIGO_CONTA_CONTABIL = :C",
                {{"O", campo("CODIGO_OBJETO_CUSTO").value()}, {"C", cc.fieldByName("CODIGO_CONTA_CONTABIL").value()}});
            if (ok.toInt() == 0)
                recusa(QString::fromUtf8("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "),
                       ui::MessageKind::Error, d, nullptr, false);
        }
        // An account without cost centres takes no cost object, so the one typed is dropped rather
        // than refused. This happens before the row is written, so NULL is what reaches the table.
        if (temConta && cc.fieldByName("POSSUI_CENTRO_CUSTO").asInteger() == 0 && !campo("CODIGO_OBJETO_CUSTO").isNull())
            campo("CODIGO_OBJETO_CUSTO").clear();
        if (!campo("CODIGO_EMPENHO").isNull()) {
            // The account must be active, of type 1, have no accounts below it, and belong to the
            // note's company or to a company that has it as a branch. For a branch 12 of company
            // 1, accounts of 12 and of 1 both pass.
            const QVariant ok = conexao().scalar(
                "SELECT COUNT(*) FROM KORVA_GER.EMPENHO EM JOIN KORVA_FIS.CONTA_CONTABIL C ON C.CONTA = EM.CODIGO_EMPENHO\n"
                " WHERE EM.CODIGO_EMPENHO = :E AND EM.ATIVO = 1 AND EM.TIPO_EMPENHO_FINANCEIRO = 1\n"
                "   AND (C.CODIGO_EMPRESA = :EMP OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F\n"
                "        WHERE F.CODIGO_EMPRESA_FILIAL = :EMP))\n"
                "   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0",
                {{"E", campo("CODIGO_EMPENHO").value()}, {"EMP", campo("CODIGO_EMPRESA").value()}});
            if (ok.toInt() == 0)
                recusa(QString::fromUtf8("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                                         "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "),
                       ui::MessageKind::Error, d, nullptr, false);
        }
    }
    // 8. Change of category.
    const QVariant categoriaAntiga = campo("SEQUENCIAL_CATEGORIA_ENTRADA").oldValue();
    const QVariant categoriaNova = campo("SEQUENCIAL_CATEGORIA_ENTRADA").value();
    // A note that had no category yet may receive any; the comparison matters just when one
    // category replaces another.
    if (!categoriaAntiga.isNull() && categoriaAntiga.toDouble() != categoriaNova.toDouble()) {
        auto le = [](const QVariant& c) {
            const db::ResultSet rs = conexao().select(
                "SELECT NVL(IMPRIME_NOTA_DEVOLUCAO, 0), NVL(CONTROLE_PATRIMONIAL, 0) FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA\n"
                " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C",
                {{"C", c}});
            // A category that is not found reads as having both flags off, so the comparison below
            // always has two values for each side.
            return rs.rows.isEmpty() ? QVector<QVariant>{0, 0} : rs.rows[0];
        };
        const auto antiga = le(categoriaAntiga), nova = le(categoriaNova);
        const QString a = QString::number(categoriaAntiga.toLongLong()), n = QString::number(categoriaNova.toLongLong());
        const QString inicio = QString::fromUtf8("Não é possível alterar a categoria ");
        // A change in either direction is refused, from 0 to 1 and from 1 to 0; the new category's
        // flag picks the wording. Categories that agree on both flags may replace each other.
        if (antiga.value(0).toInt() != nova.value(0).toInt())
            recusa(nova.value(0).toInt() == 0 ? inicio + a + " que imprime nota, para a " + n + QString::fromUtf8(" que não imprime!")
                                              : inicio + a + QString::fromUtf8(" que não imprime nota, para a ") + n + " que imprime!",
                   ui::MessageKind::Error, d, nullptr, false);
        if (antiga.value(1).toInt() != nova.value(1).toInt())
            recusa(nova.value(1).toInt() == 0
                       ? inicio + a + " que Gera Patrimonio/Bem, para a " + n + QString::fromUtf8(" que Não Gera Patrimonio/Bem!")
                       : inicio + a + QString::fromUtf8(" que Não Gera Patrimonio/Bem, para a ") + n + " que Gera Patrimonio/Bem!",
                   ui::MessageKind::Error, d, nullptr, false);
    }
    // 9. Electronic document data, while the access-key edit applies.
    if (d->DBEdit_ChaveAcessoNFe->isEnabled()) {
        const QString chave = campo("CHAVE_ACESSO_NFE").asString().trimmed();
        if (chave.isEmpty())
            recusa(QString::fromUtf8("Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!"),
                   ui::MessageKind::Warning, d, d->DBEdit_ChaveAcessoNFe, true);
        bool serieNumerica = false;
        const int serie = campo("SERIE").asString().trimmed().toInt(&serieNumerica);
        // Unlike the other checks this one warns and moves the focus, but does not stop by itself:
        // the code goes on to the key test with the series taken as 0.
        if (!serieNumerica) {
            ui::showMessage(QString::fromUtf8("Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor Verifique!"),
                            ui::MessageKind::Warning, QString::fromUtf8("Atenção"));
            vaiParaDados(d, d->DBEdit44);
        }
        const QString uf = campo("UF_CLIENTE_FORNECEDOR").asString().trimmed();
        // The state's code is needed because an access key begins with it. A state that is not
        // registered and one registered without a code get different messages, as they are put
        // right in different ways.
        const db::ResultSet estado =
            conexao().select("SELECT CODIGO_ORGAO_SEFAZ FROM KORVA_MAT.ESTADO WHERE UF = :UF /*PRG #1754*/", {{"UF", uf}});
        if (estado.rows.isEmpty())
            recusa("Estado (" + uf + QString::fromUtf8(") Informado no Cadastro do fornecedor, Não Informado no Cadastro de "
                                                       "Estado, Por Favor Verifique o Cadastro!"),
                   ui::MessageKind::Warning, d, nullptr, false);
        const int orgao = estado.rows[0].value(0).toInt();
        if (orgao == 0)
            recusa(QString::fromUtf8("É Necessário informar o Código do Orgão Sefaz para o Estado ") + uf +
                       QString::fromUtf8(", Essa Código deve ser informado no Cadastro de estado!"),
                   ui::MessageKind::Warning, d, nullptr, false);
        // A series that is not a number compares as 0, so the key test reports it rather than failing.
        QString texto;
        // An empty answer means that the key agrees with the state, tax number, emission, model,
        // series and number given to it. Otherwise the text lists the reason and the post stops.
        // An exception is turned into the general message, so that it is reported in the same way
        // and with the same focus.
        try {
            texto = ValidaChaveAcesso(chave, orgao, campo("CGC_FORNECEDOR").asString(), emissao.date(),
                                      int(inteiro(campo("CODIGO_MODELO_DOCUMENTO").asString())), serieNumerica ? serie : 0,
                                      int(campo("NOTA_ENTRADA").asInteger()));
        } catch (const std::exception&) {
            texto = QString::fromUtf8("Chave de Acesso Inválida!") + "\n";
        }
        if (!texto.isEmpty()) recusa(texto, ui::MessageKind::Warning, d, d->DBEdit_ChaveAcessoNFe, true);
    }
}

void TF_NotasEntrada::Q_Nota_EntradaAfterPost(db::Query& q) {
    const QVariant seq = q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    // A null key reads as 0 as well, so the procedure is not called without a note.
    if (seq.toDouble() == 0) return;
    conexao().execute("BEGIN KORVA_MAT.ATUALIZA_NOTA_ENTRADA(:SEQUENCIAL_NOTA); END;", {{"SEQUENCIAL_NOTA", seq}});
}

void TF_NotasEntrada::BtneDocClick() {
    if (!moveNotaAtual() || Q_Nota_Entrada->fieldByName("ID_NOTA_FISCAL").isNull()) {
        ui::showMessage(QString::fromUtf8("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"),
                        ui::MessageKind::Information);
        return;
    }
    // The console may change the note: the list is read again, on the same note.
    const db::ReopenAtRow volta(*Q_Nota_Entrada, "SEQUENCIAL_NOTA_ENTRADA");
    IImplementsEdoc* console = nullptr;
    // console starts null and is filled in by this call, so it can be used just after it.
    criarTelaEdoc(0, console, empresaDaNota());
    console->fncSetIdentificador("Ex_F_Nota_Entrada_Novo");
    console->gerenciarNFe(int(Q_Nota_Entrada->fieldByName("ID_NOTA_FISCAL").asInteger()));
}

void TF_NotasEntrada::btnCartaCorrecaoClick() {
    if (!moveNotaAtual()) ui::silentAbort();
    const int id = int(Q_Nota_Entrada->fieldByName("ID_NOTA_FISCAL").asInteger());
    // Handed to gerenciarCCE of either window to receive the number of letters, which is then put
    // in the record.
    qint16 quantidade = 0;
    // The company's messenger setting picks between two windows that do the same job. The company
    // is read from the current record, so this comes after moveNotaAtual.
    if (buscarMensageiro(empresaDaNota()) == "M") {
        std::unique_ptr<TF_CartaCorrecaoEletronica> j(new TF_CartaCorrecaoEletronica(nullptr));
        j->gerenciarCCE(id, quantidade);
    } else {
        std::unique_ptr<TF_CartaCorrecaoEletronicaComponente> j(new TF_CartaCorrecaoEletronicaComponente(nullptr));
        j->gerenciarCCE(id, quantidade);
    }
    // A refused post says so: a header check that stops it has already shown its own reason, so the box
    // then carries no second line; the count stays in the row being edited.
    const QString problema = QString::fromUtf8("Problemas ao atualizar a quantidade de CCe´s!");
    try {
        // The post passes through Q_Nota_EntradaBeforePost like any edit of the header, so an old
        // note may be refused for reasons that have nothing to do with its letters. CCE is a count
        // worked out by the query and is not among the columns of sqlAlteracaoNota.
        MainTable->edit();
        MainTable->fieldByName("CCE").setValue(quantidade);
        MainTable->post();
    } catch (const ui::Abort&) {
        ui::showMessage(problema, ui::MessageKind::Warning, QString::fromUtf8("Atenção"));
    } catch (const std::exception& e) {
        ui::showMessage(problema + "\n" + ui::exceptionText(e), ui::MessageKind::Warning, QString::fromUtf8("Atenção"));
    }
}

void TF_NotasEntrada::btnEventosClick() {
    if (!moveNotaAtual()) ui::silentAbort();
    // EMITENTE is 1 for a note without an electronic document, so those are turned away here
    // together with the documents issued by others.
    if (Q_Nota_Entrada->fieldByName("EMITENTE").asInteger() > 0) {
        ui::showMessage(QString::fromUtf8("Atenção! somente é possível visualizar eventos de NF-e com emissão própria."),
                        ui::MessageKind::Warning);
        return;
    }
    std::unique_ptr<TF_Consultar_Eventos_NFe> j(new TF_Consultar_Eventos_NFe(nullptr));
    j->ConsultaEventosNFe(Q_Nota_Entrada->fieldByName("ID_NOTA_FISCAL").asFloat());
}

void TF_NotasEntrada::btnHistoricoClick() {
    // Read from the grid's row, so the history opens even when the note query does not hold the
    // note. An empty list gives key 0, which leads to the message below.
    const QVariant seq = gradeVazia() ? QVariant(0) : qryGrid->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    const int n = conexao()
                      .scalar("SELECT COUNT(*) FROM KORVA_MAT.HISTORICO_ALTERACAO_NF_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S",
                              {{"S", seq}})
                      .toInt();
    if (n == 0) {
        ui::showMessage(QString::fromUtf8("Este documento não possui histórico de alteração para ser exibido."),
                        ui::MessageKind::Information);
        return;
    }
    moveNotaAtual();
    TF_HistoricoAlteracaoNFEntrada j(nullptr);
    j.setSequencialNota(seq.toDouble());
    j.showModal();
}

void TF_NotasEntrada::selecionar(int modo) {
    if (!qryGrid->active()) return;
    // modo is the value to write, 1 or 0, except 2, which inverts: ticks 1, 0, 1 become 0, 1, 0.
    // Just the rows on view are changed; those hidden by the grid's filter keep their ticks.
    qryGrid->first();
    QVariantList chaves;
    QStringList marcas;
    // The shown rows first (reading them moves the grid's row), then the ticks.
    for (int i = 0; i < cxDBTNotas->displayedRowCount(); ++i) {
        // The keys are collected before any row is edited, because a position on the screen is not
        // a lasting name for a row, while its key is.
        chaves << chaveMostrada(i);
        marcas << marcaMostrada(i);
    }
    for (int i = 0; i < chaves.size(); ++i) {
        if (!qryGrid->locate("SEQUENCIAL_NOTA_ENTRADA", chaves[i])) continue;
        qryGrid->edit();
        qryGrid->fieldByName("SELECAO").setValue(modo == 2 ? (marcas[i] != "1" ? 1 : 0) : modo);
        qryGrid->post();
    }
    cxDBTNotas->refreshView();
}

QVariant TF_NotasEntrada::chaveMostrada(int linha) const {
    // linha is a position on the screen, so the answer follows the grid's sorting and filter.
    return cxDBTNotas->displayedValue(linha, cxDBTNotas->columnOfField("SEQUENCIAL_NOTA_ENTRADA"));
}

QString TF_NotasEntrada::marcaMostrada(int linha) const {
    // The tick lives in the grid's cached row: read it there (the stored row never has one).
    if (!qryGrid->locate("SEQUENCIAL_NOTA_ENTRADA", chaveMostrada(linha))) return "0";
    return QString::number(qryGrid->fieldByName("SELECAO").asInteger());
}

int TF_NotasEntrada::quantidadeSelecionada() const {
    if (!qryGrid->active()) return 0;
    // The count visits each row on view, so the user's row is noted here and restored below; a
    // number of 0 or less means there was none to go back to.
    const int atual = qryGrid->recNo();
    int n = 0;
    for (int i = 0; i < cxDBTNotas->displayedRowCount(); ++i)
        if (marcaMostrada(i) == "1") ++n;
    if (atual > 0) qryGrid->setRecNo(atual);
    return n;
}

bool TF_NotasEntrada::exportaSelecionadas() {
    if (quantidadeSelecionada() == 0) {
        ui::showMessage("Selecione ao menos uma nota para continuar.", ui::MessageKind::Warning);
        return false;
    }
    // Starts from an empty list, so that keys left by an earlier export do not join this one. The
    // export windows are not given the keys: they receive just the count, the company and the
    // report file.
    LimpaClausulaIn(25);
    bool semXml = false;
    for (int i = 0; i < cxDBTNotas->displayedRowCount(); ++i) {
        if (marcaMostrada(i) != "1") continue;
        // marcaMostrada has just placed qryGrid on this row, so the field read is this note's; the
        // order of these two lines matters. A note without an electronic document gives 0, finds
        // no XML and is reported with the others.
        const int id = int(inteiro(qryGrid->fieldByName("ID_NOTA_FISCAL").asString()));
        const QVariant xml =
            conexao().scalar("SELECT ARQUIVO_NFE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID", {{"ID", id}});
        if (!xml.isNull() && !xml.toString().isEmpty())
            InsereClausulaIn(25, id);
        else
            semXml = true;
    }
    // One note without its XML refuses the whole selection, and the list is emptied again so that
    // no part of it is left for a later use. The loop runs to the end first, so the message
    // appears once.
    if (semXml) {
        ui::showMessage(QString::fromUtf8("Existe(m) Nota(s) selecionada(s) sem arquivo XML, por favor verifique."),
                        ui::MessageKind::Warning);
        LimpaClausulaIn(25);
        return false;
    }
    Q_ParametrosNFe->close();
    Q_ParametrosNFe->paramByName("CODIGO_EMPRESA").setAsInteger(empresaFiltro());
    Q_ParametrosNFe->open();
    return true;
}

void TF_NotasEntrada::btnExportarClick() {
    if (!exportaSelecionadas()) return;
    TF_ExportarDocumentos j(nullptr);
    // Q_ParametrosNFe was opened by exportaSelecionadas and may be read just after it returned
    // true.
    j.pCarregarParametros(quantidadeSelecionada(), empresaFiltro(), Q_ParametrosNFe->fieldByName("ARQUIVO_RTM").asString());
}

void TF_NotasEntrada::btnVisualizarClick() {
    if (!exportaSelecionadas()) return;
    // The DANFEs are rendered in a folder of this user's alone (the system's temporary folder is shared).
    QTemporaryDir pasta(diretorioTemporario() + "/notas_entrada_XXXXXX");
    // The folder has to outlast this method: with automatic removal it would be deleted with its
    // files as soon as pasta goes out of scope.
    pasta.setAutoRemove(false);
    if (!pasta.isValid()) throw std::runtime_error(QString::fromUtf8("Não foi possível criar a pasta temporária.").toStdString());
    exportarDocumentos(0, 1, empresaFiltro(), quantidadeSelecionada(), pasta.path(),
                       Q_ParametrosNFe->fieldByName("ARQUIVO_RTM").asString());
}

QColor TF_NotasEntrada::corSituacao(const QString& situacao) const {
    const QString s = situacao.trimmed();
    // The texts are those the situation routine writes, compared exactly apart from outer spaces;
    // a change of wording or case there would leave the rows without their colour. "Autorizada",
    // an electronic document's situation, shares the colour of the closed notes. The colours are
    // the boxes' own, so they are right once FormShow has set them.
    if (s == "Fechada" || s == "Autorizada") return CkbFechadas->palette().color(QPalette::WindowText);
    if (s == "Cancelada") return CkbCanceladas->palette().color(QPalette::WindowText);
    if (s == "Denegada") return CkbDenegadas->palette().color(QPalette::WindowText);
    return QColor();
}

void TF_NotasEntrada::configuraFiltros(bool ativa) {
    // Sorting and filtering are switched for all columns together, hidden ones included, so that
    // the menu's two items turn the whole feature on and off.
    for (int i = 0; i < cxDBTNotas->columnCount(); ++i) {
        cxDBTNotas->column(i).sortable = ativa;
        cxDBTNotas->column(i).filterable = ativa;
    }
    cxDBTNotas->setFilterRowVisible(ativa);
    // Column -1 means no sorting: turning the feature off returns the rows to the query's own
    // order, as the user could no longer undo a sort by the titles.
    if (!ativa) cxDBTNotas->sortBy(-1, Qt::AscendingOrder);
    cxDBTNotas->refreshView();
}

void TF_NotasEntrada::filtrosDinamicos(bool ativa) {
    if (qryGrid->active()) {
        // Going to the last row makes the query read its whole result, so that the filters and
        // sorting work on the complete list and not on the rows fetched so far.
        qryGrid->first();
        qryGrid->last();
    }
    configuraFiltros(ativa);
}

void TF_NotasEntrada::b_cancela_notaClick() {
    // Anything but a yes leaves the note untouched, a closed dialog included.
    if (ui::ask(QString::fromUtf8("Confirma o cancelamento da Nota de Entrada? ")) != ui::mrYes) return;
    Q_Nota_Entrada->edit();
    Q_Nota_Entrada->fieldByName("SITUACAO").setValue("C");
    // The description is worked out by the query when it is read, so it is set by hand to agree
    // with the new letter until the next reading. Just SITUACAO is among the columns the update
    // writes.
    Q_Nota_Entrada->fieldByName("DESCRICAO_SITUACAO").setValue("CANCELADA");
    // The header checks run for a cancellation too, and may refuse it.
    Q_Nota_Entrada->post();
}
