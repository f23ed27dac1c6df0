#include "finance/payables/titulo_pagar.h"

#include <QHeaderView>
#include <QPainter>
#include <QSet>

#include "finance/payables/titulo_pagar_data_pagamento.h"
#include "finance/payables/titulo_pagar_detalhe.h"
#include "framework/preview.h"
#include "framework/relatorio_default.h"
#include "platform/report/render.h"
#include "framework/entry_grid5.h"
#include "finance/payables/rotinas_pagar.h"
#include "framework/korva.h"
#include "framework/korva_forms.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/dbroutines/valores_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/query_rows.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"
#include "platform/ui/window_registry.h"

TF_Titulo_Pagar* F_Titulo_Pagar = nullptr;

namespace {
using pagar::conexao;
using pagar::recusa;
using pagar::usuario;
using pagar::valor;

// Fields of the field search: item, block, parameter and how the text is converted.
struct CampoPesquisa {
    const char* item;
    const char* parametro;
    char tipo;  // 'T' text, 'N' number, 'D' date
};
const CampoPesquisa kCampos[] = {
    {"Numero_Titulo", "NUMERO_TITULO", 'T'},
    {"Sequencial_Titulo_Pagar", "CHAVE", 'N'},
    {"Codigo_Especie", "CODIGO_ESPECIE", 'T'},
    {"Numero_Titulo_Banco", "NUMERO_TITULO_BANCO", 'T'},
    {"Favorecido", "FAVORECIDO", 'T'},
    {"Nome_Fantasia_Fornecedor", "NOME_FANTASIA", 'T'},
    {"Data_Emissao", "DATA_EMISSAO", 'D'},
    {"Data_Vencimento", "DATA_VENCIMENTO", 'D'},
    {"Data_Baixa", "DATA_BAIXA", 'D'},
    {"Valor", "VALOR", 'N'},
    {"Código Fornecedor", "CODIGO_FORNECEDOR", 'T'},
    {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", 'T'},
    {"No. Referência Frigorifico", "NUMERO_REFERENCIA_FRIGORIFICO", 'T'},
    {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", 'T'},
};

QString bloco(const QString& nome, const QString& condicao) {
    return "/*CRITERIO-" + nome + "(I)*/ " + condicao + " /*CRITERIO-" + nome + "(F)*/";
}

// The criteria the main statement applies to the titles it lists: their species (block 02) and sales orders
// (OV, blocks 11 to 13), read there for the list's columns.
QString criteriosDaLista() {
    return QStringList{bloco("02", "AND K.CODIGO_ESPECIE = :CODIGO_ESPECIE"),
                       bloco("11", "AND OV.NUMERO_ORDEM_VENDA = :NUMERO_ORDEM_VENDA"),
                       bloco("12", "AND OV.NUMERO_REFERENCIA_FRIGORIFICO = :NUMERO_REFERENCIA_FRIGORIFICO"),
                       bloco("13", "AND OV.NUMERO_REFERENCIA_CLIENTE = :NUMERO_REFERENCIA_CLIENTE")}
        .join("\n");
}

// The criteria on a title alias `t`, its supplier `f` and its species `e` (block 02 only with a species
// alias). Each block is one line, so that the field search can change its operator alone.
QString criterios(const QString& t, const QString& f, const QString& e) {
    QStringList l;
    l << bloco("A", "AND " + t + ".DATA_BAIXA IS NULL") << bloco("B", "AND " + t + ".DATA_VENCIMENTO >= :HOJE")
      << bloco("C", "AND " + t + ".DATA_VENCIMENTO < :HOJE")
      << bloco("D", "AND " + t + ".DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY')")
      << bloco("U", "AND " + t + ".USUARIO_CRIACAO = :USUARIO")
      // The user's species are read once for the statement, not looked for again on each title.
      << bloco("U2", "AND " + t + ".SEQUENCIAL_ESPECIE_TITULO IN (SELECT EU.ID_ESPECIE_TITULO FROM "
                         "KORVA_FIN.ESPECIE_TITULO_USUARIO EU WHERE EU.USUARIO = :USUARIO)")
      << bloco("E", "AND " + t + ".CODIGO_EMPRESA = :EMPRESA")
      << bloco("F", "AND (" + t + ".DATA_VENCIMENTO >= :HOJE OR " + t + ".DATA_BAIXA IS NOT NULL)")
      << bloco("00", "AND " + t + ".NUMERO_TITULO = :NUMERO_TITULO")
      << bloco("01", "AND " + t + ".SEQUENCIAL_TITULO_PAGAR = :CHAVE");
    if (!e.isEmpty()) l << bloco("02", "AND " + e + ".CODIGO_ESPECIE = :CODIGO_ESPECIE");
    l << bloco("03", "AND " + t + ".NUMERO_TITULO_BANCO = :NUMERO_TITULO_BANCO")
      << bloco("04", "AND " + f + ".RAZAO_SOCIAL = :FAVORECIDO")
      << bloco("05", "AND " + f + ".NOME_FANTASIA = :NOME_FANTASIA")
      << bloco("06", "AND " + t + ".DATA_EMISSAO = :DATA_EMISSAO")
      << bloco("07", "AND " + t + ".DATA_VENCIMENTO = :DATA_VENCIMENTO")
      << bloco("08", "AND " + t + ".DATA_BAIXA = :DATA_BAIXA") << bloco("09", "AND " + t + ".VALOR = :VALOR")
      << bloco("10", "AND " + t + ".CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR");
    l << bloco("R", "AND " + t + ".DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO IPE WHERE "
                         "IPE.SEQUENCIAL_TITULO_PAGAR = " + t + ".SEQUENCIAL_TITULO_PAGAR AND IPE.RETORNO IS NULL)");
    return l.join("\n");
}

// The stored columns of a title the windows read.
const char* kColunasTitulo =
    "T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_OBJETO_CUSTO, T.CODIGO_EMPENHO, T.CODIGO_FORNECEDOR, T.DATA_EMISSAO,\n"
    " T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO, T.VALOR, T.NUMERO_TITULO, T.MULTA, T.MORA_DIARIA, T.DESCONTO,\n"
    " T.DATA_DESCONTO, T.DATA_BAIXA, T.VALOR_PAGO, T.SEQUENCIAL_ESPECIE_TITULO, T.ORIGEM, T.JUSTIFICATIVA, T.USUARIO_BAIXA,\n"
    " T.ABATIMENTO, T.DESPESAS, T.CODIGO_EMPRESA, T.CODIGO_INDICE, T.NUMERO_TITULO_BANCO, T.CODIGO_TIPO_BAIXA,\n"
    " T.NUMERO_RECNO_DATAFLEX, T.CODIGO_USUARIO, T.CODIGO_BANCO, T.DESCONTO_DIARIO, T.SEQUENCIAL_NOTA_ENTRADA,\n"
    " T.JUROS_MULTA, T.JUROS_MORA, T.FINALIDADE_CHEQUE, T.OBSERVACAO, T.FINALIDADE_TITULO,\n"
    " T.CODIGO_REPRESENTANTE, T.CODIGO_CLIENTE, T.PEDIDO_CHEQUE, T.CODIGO_BANCO_FORNECEDOR, T.CODIGO_AGENCIA_FORNECEDOR,\n"
    " T.DIGITO_AGENCIA_FORNECEDOR, T.CONTA_CORRENTE_FORNECEDOR, T.DIGITO_CONTA_FORNECEDOR, T.NOSSO_NUMERO,\n"
    " T.ANO_NOSSO_NUMERO, T.STATUS_PAGFOR, T.DATA_BAIXA_PAGFOR, T.CARTEIRA, T.VALOR_DOCUMENTO, T.FATOR_VENCIMENTO,\n"
    " T.MODALIDADE_PAGAMENTO, T.CAMPO_LIVRE, T.FINALIDADE_DOC, T.DIGITO_CODIGO_BARRA, T.TIPO_DOCUMENTO,\n"
    " T.USUARIO_APROVACAO_PAGTO, T.DATA_APROVACAO_PAGTO, T.INSTRUCAO, T.ID_CONTRATO, T.VALOR_JUROS, T.SITUACAO_APROVACAO,\n"
    " T.DOCUMENTO, T.USUARIO_CRIACAO, T.CODIGO_EMPRESA_LOCAL, T.TIPO_CONTA, T.USUARIO_REDIRECIONAMENTO, T.DATA_INTEGRACAO,\n"
    " T.DATA_ENVIO, T.DATA_CRIACAO, T.RAZAO_SOCIAL_FAVORECIDO, T.TIPO_PESSOA_FAVORECIDO, T.CNPJ_CPF_FAVORECIDO,\n"
    " T.VALOR_CARTEIRA, T.EXCLUIR_FLUXO_CAIXA, T.DATA_REDIRECIONAMENTO, T.TAXA_BOLETO, T.TIPO_DESCONTO,\n"
    " T.DATA_FECHAMENTO_CAMBIO, T.VALOR_FECHAMENTO_CAMBIO, T.COMPRA_GADO_APROVADA, T.ID_INTEGRACAO_CONTABIL,\n"
    " T.ID_BOLETIM_OCORRENCIA_DEV, T.ID_BOLETIM_OCORRENCIA_GNRE, T.SEQUENCIAL_TRIBUTACAO_ENTRADA, T.CODIGO_FAVORECIDO,\n"
    " T.ID_CTE_VIAGEM, T.TITULO_ICMS_FRETE, T.ID_ADIANTAMENTO_FORNECEDOR, T.PAGAMENTO_ANTECIPADO_LIBERADO,\n"
    " T.SEQUENCIAL_ROMANEIO, T.OBSERVACAO_PAGFOR, T.ID_CONTA_CORRENTE_ENTIDADE, T.ID_CONTRATO_CAMBIO, T.ID_ORDEM_VENDA";

// A select list's items as (expression, name): an item's name is its last word, and its expression what
// comes before the alias (the whole item where it is a column read by its own name).
QList<QPair<QString, QString>> itensDaLista(const QString& lista) {
    QList<QPair<QString, QString>> itens;
    int nivel = 0, inicio = 0;
    const auto fecha = [&](int fim) {
        const QString item = lista.mid(inicio, fim - inicio).trimmed();
        int i = int(item.size());
        while (i > 0 && (item[i - 1].isLetterOrNumber() || item[i - 1] == '_')) --i;
        const bool alias = i > 0 && item[i - 1].isSpace();
        itens << qMakePair(alias ? item.left(i).trimmed() : item, item.mid(i));
    };
    for (int i = 0; i < lista.size(); ++i) {
        if (lista[i] == '(') ++nivel;
        else if (lista[i] == ')') --nivel;
        else if (lista[i] == ',' && nivel == 0) {
            fecha(i);
            inicio = i + 1;
        }
    }
    fecha(int(lista.size()));
    return itens;
}

QString sqlTituloPagar() {
    // The list is read in parts SQLite keeps whole (MATERIALIZED: not merged into the query that reads them,
    // which would work a column out again wherever it is used):
    // - COTACOES: the day's rate, the text that shows it and whether the index is a foreign currency, the
    //   same for every title of one index, worked out once per index rather than once per title;
    // - W: the keys and due dates of the titles the criteria let through (the sales-order criteria apart),
    //   with their companies, index and species and the exchange contract's rate;
    // - S: what the titles' own tables hold for each title of W (below);
    // - K: each combination of companies, index and species W's titles have, with what the list shows of
    //   them (the names, the index's rate of the day): one look-up of K for a title instead of one of each
    //   of those tables, which hold few rows that many titles share;
    // - the outer part walks the titles in the list's order by the index of due dates, between W's first
    //   and last, and keeps those of W: the list's wide rows are never sorted (a sort copies every column of
    //   every row into the sorter and out again). It reads the title's columns, its K, supplier, customer and
    //   sales orders (and applies the species and sales-order criteria), the payee's and banks', and works
    //   out the rules of VALOR_INDICE, VALOR_LIQUIDADO, VALOR_ABERTO and VALOR_ATUALIZADO as plain arithmetic
    //   on the parts' columns. The net value of today is worked out here too, on the title's row this part
    //   reads whole anyway: in W it made each title's row be read up to its last columns a second time.
    const QString cotacao = dbroutines::valorIndiceSql("I.CODIGO_INDICE", ":HOJE");
    const QString cotacoes = "SELECT I.CODIGO_INDICE, " + cotacao + " COTACAO_HOJE,\n"
                             " TO_CHAR(:HOJE, 'DD/MM/YYYY') || ' - ' || TO_CHAR(" + cotacao + ", 'FM9990D000') COTACAO_DIA,\n"
                             " CASE WHEN NVL(I.CODIGO_INDICE, 0) <> NVL((SELECT MAX(CK.MOEDA_NACIONAL) FROM KORVA.CONFIG_KORVA CK), 1)\n"
                             "   THEN 1 ELSE 0 END ESTRANGEIRA\n"
                             "FROM KORVA_FIN.INDICE I";
    // Nulls of a type for the columns below that have none of their own.
    const QString textoNulo = "CASE WHEN 1 = 0 THEN TO_CHAR(NULL) END";
    const QString numeroNulo = "CASE WHEN 1 = 0 THEN TO_NUMBER(NULL) END";
    const QString cambio = "(SELECT MAX(CC.VALOR_CAMBIO) FROM KORVA_FIN.CONTRATO_CAMBIO CC WHERE CC.SEQUENCIAL_TITULO_PAGAR = "
                           "T.SEQUENCIAL_TITULO_PAGAR)";
    const QString estrangeira = "K.ESTRANGEIRA = 1";
    // Rates are numbers: the engine's COALESCE stands for NVL (no call on each row).
    const QString taxa = "CASE WHEN T.ORIGEM = 'T' THEN COALESCE(W.CAMBIO_CONTRATO_TITULO, K.COTACAO_HOJE) ELSE K.COTACAO_HOJE END";
    // A title none of the tables below names has paid nothing, and has no votes, items or contracts. What S
    // gives is a sum or a count, never an empty text, so the engine's own COALESCE stands for NVL there: it
    // takes no call on each row. What was paid, rounded, is worked out in S for the titles it holds; the
    // others' is that of nothing paid, worked out once for the statement.
    const QString liquidado = "COALESCE(S.PAGO_LIQUIDADO, (SELECT ROUND(0, 2) FROM DUAL))";
    // Most titles have nothing paid (no row in S). A decimal less nothing is the same decimal (the engine's
    // arithmetic hands back a decimal it gave as it is), so for those the updated value is the net value
    // itself and the open value the value less the rebate, without the step that takes nothing off; a
    // title with a row in S goes through the whole rule (PKG_TITULO_PAGAR.VALOR_ATUALIZADO: nothing once the
    // title is settled, else the net value less what was paid), on the net value S works out for it. The
    // updated value's cases are branches of the column's own CASE, and the net value is never an operand of
    // an operand: its rule is deep already, and the engine's parser takes a statement only to a bounded depth
    // (a filter of the list wraps it once more).
    const QString liquidoHoje = dbroutines::valorLiquidoPagarSql("T", ":HOJE");
    const auto atualizado = [&](const QString& quando, const QString& por) {
        return " WHEN " + quando + "T.DATA_BAIXA IS NOT NULL THEN 0" + por + " WHEN " + quando + "S.PAGO_ATE_HOJE IS NULL THEN " +
               liquidoHoje + por + " WHEN " + quando + "S.PAGO_ATE_HOJE IS NOT NULL THEN (S.LIQUIDO_HOJE - S.PAGO_ATE_HOJE)" + por;
    };
    const QString aberto = "(CASE WHEN S.PAGO_ATE_HOJE IS NOT NULL THEN " + dbroutines::valorAbertoPagarSql("T", "S.PAGO_ATE_HOJE") +
                           " WHEN T.DATA_BAIXA IS NOT NULL THEN 0 ELSE COALESCE(T.VALOR, 0) - COALESCE(T.ABATIMENTO, 0) END)";
    // More than one distinct value is the least and the greatest differing (nulls left out alike), which needs
    // no set of the values seen for each row.
    auto pagamentos = [](const QString& coluna, const QString& diversos) {
        return "(SELECT CASE WHEN MIN(" + coluna + ") <> MAX(" + coluna + ") THEN '" + diversos + "' ELSE MAX(" + coluna +
               ") END FROM KORVA_FIN.PAGAMENTO_TITULO PT LEFT JOIN KORVA_FIN.MOVIMENTO_BANCARIO MB ON "
               "MB.SEQUENCIAL_MOVIMENTO_BANCARIO = PT.SEQUENCIAL_MOVIMENTO_BANCARIO LEFT JOIN KORVA_FIN.CONTA_CORRENTE CCO ON "
               "CCO.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE LEFT JOIN KORVA_FIN.AGENCIA AG ON AG.ID_AGENCIA = "
               "CCO.ID_AGENCIA WHERE PT.SEQUENCIAL_TITULO_PAGAR = W.SEQUENCIAL_TITULO_PAGAR)";
    };
    auto voto = [](const QString& tipo, const QString& coluna) {
        return "(SELECT X." + coluna + " FROM (SELECT A.USUARIO, TO_CHAR(A.DATA, 'DD/MM/YYYY HH24:MI:SS') DATA_TEXTO, "
               "A.SEQUENCIAL_TITULO_PAGAR FROM KORVA_FIN.TITULO_PAGAR_APROVACAO A WHERE A.TIPO = '" + tipo +
               "' ORDER BY A.DATA DESC, A.ID_TITULO_PAGAR_APROVACAO) X WHERE X.SEQUENCIAL_TITULO_PAGAR = "
               "W.SEQUENCIAL_TITULO_PAGAR AND ROWNUM = 1)";
    };
    const QString ramo =
        "SELECT T2.SEQUENCIAL_TITULO_PAGAR, O.ID_ORDEM_VENDA, O.NUMERO_REFERENCIA_FRIGORIFICO, O.NUMERO_REFERENCIA_CLIENTE\n"
        "  FROM %1\n"
        "  JOIN KORVA_MAT.NOTA_ENTRADA_INVOICE NI ON NI.SEQUENCIAL_NOTA_ENTRADA = %2\n"
        "  JOIN KORVA_VEN.INVOICE IV ON IV.ID_INVOICE = NI.ID_INVOICE\n"
        "  JOIN KORVA_VEN.ORDEM_VENDA O ON O.ID_ORDEM_VENDA = IV.ID_ORDEM_VENDA\n"
        "  LEFT JOIN KORVA_MAT.FORNECEDOR F2 ON F2.CODIGO_FORNECEDOR = T2.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN KORVA_FIN.ESPECIE_TITULO E2 ON E2.SEQUENCIAL_ESPECIE_TITULO = T2.SEQUENCIAL_ESPECIE_TITULO\n"
        " WHERE %3\n" +
        criterios("T2", "F2", "E2");
    const QString ov =
        "SELECT Y.SEQUENCIAL_TITULO_PAGAR, SUBSTR(WM_CONCAT(Y.ID_ORDEM_VENDA), 1, 100) NUMERO_ORDEM_VENDA,\n"
        "       SUBSTR(WM_CONCAT(Y.NUMERO_REFERENCIA_FRIGORIFICO), 1, 4000) NUMERO_REFERENCIA_FRIGORIFICO,\n"
        "       SUBSTR(WM_CONCAT(Y.NUMERO_REFERENCIA_CLIENTE), 1, 100) NUMERO_REFERENCIA_CLIENTE FROM (\n" +
        ramo.arg("KORVA_FIN.TITULO_PAGAR T2", "T2.SEQUENCIAL_NOTA_ENTRADA",
                 "NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA VN WHERE VN.SEQUENCIAL_TITULO_PAGAR = "
                 "T2.SEQUENCIAL_TITULO_PAGAR)") +
        "\nUNION ALL\n" +
        ramo.arg("KORVA_MAT.VENCIMENTOS_NOTA VN JOIN KORVA_FIN.TITULO_PAGAR T2 ON T2.SEQUENCIAL_TITULO_PAGAR = "
                 "VN.SEQUENCIAL_TITULO_PAGAR",
                 "VN.SEQUENCIAL_NOTA_ENTRADA", "1 = 1") +
        "\n) Y GROUP BY Y.SEQUENCIAL_TITULO_PAGAR";
    // What the joined tables give the list: the title's index, species and companies, and its payee's bank.
    const QString juncoes = " K.MASCARA, K.CIFRA, K.DESCRICAO_INDICE, K.CODIGO_ESPECIE, K.DESCRICAO_ESPECIE_TITULO,\n"
                            " K.RAZAO_SOCIAL_EMPRESA, K.RAZAO_SOCIAL_LOCAL";
    const QString bancoFavorecido = " B.NOME NOME_BANCO, FAVORECIDO.RAZAO_SOCIAL RAZAO_FAVORECIDO";
    const QString pessoas =
        " CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN L.CGC ELSE F.CGC END CGC_FORNECEDOR,\n"
        " CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN L.RAZAO_SOCIAL ELSE F.RAZAO_SOCIAL END RAZAO_SOCIAL_FORNECEDOR,\n"
        " CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN L.TIPO_PESSOA ELSE F.TIPO_PESSOA END TIPO_PESSOA_FORNECEDOR,\n"
        " CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN T.CODIGO_CLIENTE ELSE T.CODIGO_FORNECEDOR END CODIGO_CLIENTE_FORNECEDOR,\n"
        " F.RAZAO_SOCIAL FAVORECIDO";
    // The latest seal and approval are looked for only where the counts found some, the payments' banks
    // and documents only where the title has payments: without them each is null all the same.
    const QString votos = " COALESCE(CASE WHEN S.EXISTE_VISTO > 0 THEN " + voto("V", "USUARIO") + " END, " + textoNulo + ") USUARIO_VISTO,\n"
                          " CASE WHEN S.EXISTE_VISTO > 0 THEN " + voto("V", "DATA_TEXTO") + " END DATA_VISTO,\n"
                          " COALESCE(CASE WHEN S.EXISTE_APROVACAO > 0 THEN " + voto("A", "USUARIO") +
                          " END, " + textoNulo + ") USUARIO_APROVACAO,\n"
                          " CASE WHEN S.EXISTE_APROVACAO > 0 THEN " + voto("A", "DATA_TEXTO") + " END DATA_APROVACAO";
    const QString situacao =
        " CASE T.SITUACAO_APROVACAO WHEN 'N' THEN 'Pendente' WHEN 'V' THEN 'Vistado' WHEN 'A' THEN 'Aprovado'\n"
        "   WHEN 'R' THEN 'Não Aprovado' END SITUACAO,\n"
        " CASE WHEN T.DATA_BAIXA IS NULL AND S.ITENS_SEM_RETORNO > 0 THEN 1 ELSE 0 END RETORNO";
    const QString contagens = " COALESCE(S.EXISTE_APROVACAO, 0) EXISTE_APROVACAO, COALESCE(S.EXISTE_VISTO, 0) EXISTE_VISTO";
    const QString modalidade =
        " TO_CHAR(T.DATA_REDIRECIONAMENTO, 'DD/MM/YYYY HH24:MI:SS') DATA_HORA_REDIRECIONAMENTO,\n"
        " CASE T.TIPO_DESCONTO WHEN 'P' THEN '%' WHEN 'V' THEN '$' END DESC_TIPO_DESCONTO,\n"
        // The title's modality, or DIVERSAS where its modalities differ: a look-up of the title's own rows, which
        // costs less than passing the modalities' texts through S's sums (each of S's rows works out every
        // one of its sums and counts).
        " (SELECT CASE WHEN MIN(M.DESCRICAO_MODALIDADE) <> MAX(M.DESCRICAO_MODALIDADE) THEN 'DIVERSAS'\n"
        "   ELSE MAX(M.DESCRICAO_MODALIDADE) END FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M\n"
        "   WHERE M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) DESCRICAO_MODALIDADE_PAGAMENTO";
    const auto pagosPor = [&](const QString& coluna, const QString& diversos, const QString& nome) {
        return " CASE WHEN S.TEM_PAGAMENTO = 1 THEN " + pagamentos(coluna, diversos) + " END " + nome;
    };
    const QString bancos = pagosPor("NVL(AG.CODIGO_BANCO, 0)", "DIVERSOS", "CODIGO_BANCO_PAGAMENTO") + ",\n" +
                           pagosPor("NVL(AG.CODIGO_AGENCIA, 0)", "DIVERSAS", "CODIGO_AGENCIA_PAGAMENTO") + ",\n" +
                           pagosPor("NVL(CCO.NUMERO_CONTA, 0)", "DIVERSAS", "NUMERO_CONTA_PAGAMENTO") + ",\n" +
                           pagosPor("'(' || NVL(MB.ESPECIE, 0) || ') ' || NVL(MB.DOCUMENTO, 0)", "DIVERSOS", "DOCUMENTO_PAGAMENTO");
    const QString contratos = " COALESCE(S.CONTRATO_CAMBIO, 0) CONTRATO_CAMBIO";
    const QString parametros =
        " T.VALOR VALOR_TOTAL,\n"
        " :ABERTO P_ABERTO, :LIQUIDADO P_LIQUIDADO, :VENCIDO P_VENCIDO, :EMPRESA P_EMPRESA, :CHAVE P_CHAVE,\n"
        " :RETORNO_PAGFOR P_RETORNO_PAGFOR, :USUARIO USUARIO";
    const QString ordens = " OV.NUMERO_ORDEM_VENDA, OV.NUMERO_REFERENCIA_FRIGORIFICO, OV.NUMERO_REFERENCIA_CLIENTE";
    const QString favorecido =
        " NVL(FCCE.CGC, FAVORECIDO.CGC) CGC_FAVORECIDO,\n"
        " CASE WHEN CCE.ID_CONTA_CORRENTE_ENTIDADE IS NOT NULL THEN CCE.CODIGO_BANCO || '-' || BC.NOME\n"
        "      WHEN FAVORECIDO.CODIGO_BANCO IS NOT NULL THEN FAVORECIDO.CODIGO_BANCO || '-' || BF.NOME END BANCO_FAV,\n"
        " CASE WHEN CCE.ID_CONTA_CORRENTE_ENTIDADE IS NOT NULL THEN CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA\n"
        "      WHEN FAVORECIDO.CODIGO_AGENCIA IS NOT NULL THEN FAVORECIDO.CODIGO_AGENCIA || '-' || FAVORECIDO.DIGITO_AGENCIA END\n"
        "   CODIGO_AGENCIA_FAV,\n"
        " CASE WHEN CCE.ID_CONTA_CORRENTE_ENTIDADE IS NOT NULL THEN CCE.CONTA || '-' || CCE.DIGITO_CONTA\n"
        "      WHEN FAVORECIDO.CONTA_CORRENTE_FORNECEDOR IS NOT NULL THEN FAVORECIDO.CONTA_CORRENTE_FORNECEDOR || '-' ||\n"
        "           FAVORECIDO.DIGITO_CONTA_CORRENTE END CONTA_CORRENTE_FAV,\n"
        " NVL(CCE.TIPO_PESSOA_FAVORECIDO, FAVORECIDO.TIPO_PESSOA) TIPO_PESSOA_FAVORECIDO_CCE,\n"
        " NVL(CCE.CODIGO_BANCO, FAVORECIDO.CODIGO_BANCO) CODIGO_BANCO_FAVORECIDO_CCE,\n"
        " NVL(CCE.CONTA, FAVORECIDO.CONTA_CORRENTE_FORNECEDOR) CONTA_FAVORECIDO_CCE,\n"
        " NVL(CCE.DIGITO_CONTA, FAVORECIDO.DIGITO_CONTA_CORRENTE) DIGITO_CONTA_FAVORECIDO_CCE,\n"
        " NVL(CCE.AGENCIA, FAVORECIDO.CODIGO_AGENCIA) AGENCIA_FAVORECIDO_CCE,\n"
        " NVL(CCE.DIGITO_AGENCIA, FAVORECIDO.DIGITO_AGENCIA) DIGITO_AGENCIA_CCE";
    // What the listed titles' own tables hold for each of them (votes, electronic payment items, exchange
    // contracts, payments, invoice payments and reversals), read in one pass over those tables from the
    // titles in W and summed up per title, instead of a look-up of each table for each title: the counts and
    // what was paid by today (title and invoice payments less reversals, each summed as a look-up of its own
    // would sum it).
    const QString corte = " AND (:HOJE IS NULL OR TRUNC(X.DATA) <= TRUNC(:HOJE))";
    const auto soma = [&](const QString& tabela) {
        return "COALESCE(SUM(CASE WHEN X.TABELA = '" + tabela + "'" + corte + " THEN X.VALOR END), 0)";
    };
    // A table names its titles between the least and the greatest of them (two reads of its index for the
    // statement): W's titles outside those are not looked for in it, and a table without rows is not read
    // for any. Most titles have no rows in most of these tables.
    const auto de = [](const QString& tabela, const QString& nome, const QString& colunas) {
        const QString menor = "(SELECT MIN(Z.SEQUENCIAL_TITULO_PAGAR) FROM KORVA_FIN." + tabela + " Z)";
        const QString maior = "(SELECT MAX(Z.SEQUENCIAL_TITULO_PAGAR) FROM KORVA_FIN." + tabela + " Z)";
        return "SELECT W.SEQUENCIAL_TITULO_PAGAR, '" + nome + "' TABELA, " + colunas + " FROM W CROSS JOIN KORVA_FIN." + tabela +
               " X WHERE X.SEQUENCIAL_TITULO_PAGAR = W.SEQUENCIAL_TITULO_PAGAR AND " + menor +
               " IS NOT NULL AND W.SEQUENCIAL_TITULO_PAGAR BETWEEN " + menor + " AND " + maior;
    };
    const QString pagoAteHoje = "(" + soma("PT") + " + " + soma("PF") + " - " + soma("EP") + ")";
    const QString somas =
        "SELECT X.SEQUENCIAL_TITULO_PAGAR,\n"
        " COUNT(CASE WHEN X.TABELA = 'AP' AND X.TEXTO = 'A' THEN 1 END) EXISTE_APROVACAO,\n"
        " COUNT(CASE WHEN X.TABELA = 'AP' AND X.TEXTO = 'V' THEN 1 END) EXISTE_VISTO,\n"
        " COUNT(CASE WHEN X.TABELA = 'IP' AND X.TEXTO IS NULL THEN 1 END) ITENS_SEM_RETORNO,\n"
        " COUNT(CASE WHEN X.TABELA = 'CC' THEN 1 END) CONTRATO_CAMBIO,\n"
        " CASE WHEN COUNT(CASE WHEN X.TABELA = 'PT' THEN 1 END) > 0 THEN 1 ELSE 0 END TEM_PAGAMENTO,\n"
        " " + pagoAteHoje + " PAGO_ATE_HOJE, ROUND(" + pagoAteHoje + ", 2) PAGO_LIQUIDADO\n"
        "FROM (\n" +
        de("TITULO_PAGAR_APROVACAO", "AP", "NULL VALOR, NULL DATA, X.TIPO TEXTO") + "\nUNION ALL\n" +
        de("ITEM_PAGAMENTO_ELETRONICO", "IP", "NULL, NULL, X.RETORNO") + "\nUNION ALL\n" +
        de("CONTRATO_CAMBIO", "CC", "NULL, NULL, NULL") + "\nUNION ALL\n" +
        de("PAGAMENTO_TITULO", "PT", "X.VALOR, X.DATA, NULL") + "\nUNION ALL\n" +
        de("PAGAMENTO_FATURA", "PF", "X.VALOR, X.DATA, NULL") + "\nUNION ALL\n" +
        de("ESTORNO_PAGAMENTO_TITULO", "EP", "X.VALOR, X.DATA, NULL") + "\n) X GROUP BY X.SEQUENCIAL_TITULO_PAGAR";
    // With the net value of today of those of them that are open: only theirs takes what was paid off.
    const QString satelites =
        "SELECT G.SEQUENCIAL_TITULO_PAGAR, G.EXISTE_APROVACAO, G.EXISTE_VISTO, G.ITENS_SEM_RETORNO, G.CONTRATO_CAMBIO,\n"
        " G.TEM_PAGAMENTO, G.PAGO_ATE_HOJE, G.PAGO_LIQUIDADO,\n"
        " CASE WHEN T.DATA_BAIXA IS NULL THEN " + liquidoHoje + " END LIQUIDO_HOJE\n"
        "FROM (\n" + somas + "\n) G JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = G.SEQUENCIAL_TITULO_PAGAR";
    // Each combination of W's companies, index and species, with the tables' rows the list shows for it. A
    // title whose index, species or companies are not there has no row here, as it had none in the joins of
    // those tables.
    const QString combinacoes =
        "SELECT C.CODIGO_EMPRESA, C.CODIGO_EMPRESA_LOCAL, C.CODIGO_INDICE, C.SEQUENCIAL_ESPECIE_TITULO,\n"
        " I.MASCARA, I.CIFRA, I.DESCRICAO DESCRICAO_INDICE, E.CODIGO_ESPECIE, E.DESCRICAO DESCRICAO_ESPECIE_TITULO,\n"
        " P.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, LOCAL.RAZAO_SOCIAL RAZAO_SOCIAL_LOCAL, CI.COTACAO_HOJE, CI.COTACAO_DIA, CI.ESTRANGEIRA\n"
        "FROM (SELECT DISTINCT W.CODIGO_EMPRESA, W.CODIGO_EMPRESA_LOCAL, W.CODIGO_INDICE, W.SEQUENCIAL_ESPECIE_TITULO FROM W) C\n"
        " JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = C.CODIGO_INDICE\n"
        " LEFT JOIN COTACOES CI ON CI.CODIGO_INDICE = C.CODIGO_INDICE\n"
        " JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = C.SEQUENCIAL_ESPECIE_TITULO\n"
        " JOIN KORVA_FIS.EMPRESA P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
        " JOIN KORVA_FIS.EMPRESA LOCAL ON LOCAL.CODIGO_EMPRESA = C.CODIGO_EMPRESA_LOCAL";
    // A worked-out column has no type of its own outside the part that works it out, and the dataset types
    // a column no row filled (an empty list, ready for a new title) by its expression: those columns are
    // passed on through COALESCE with a null of their type, which leaves every value as it is (an empty
    // text reads as null all the same). That null is a branch never taken, and COALESCE is the engine's own:
    // no row pays for a call. A column whose own expression is typed and never gives an empty text (a count,
    // a choice of literals, a date's text, a joined account text) is passed on as it is.
    static const QSet<QString> textos = {"OBSERVACAO", "CGC_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "TIPO_PESSOA_FORNECEDOR",
                                         "DESCRICAO_MODALIDADE_PAGAMENTO", "CGC_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO_CCE",
                                         "CONTA_FAVORECIDO_CCE", "DIGITO_CONTA_FAVORECIDO_CCE", "AGENCIA_FAVORECIDO_CCE",
                                         "DIGITO_AGENCIA_CCE"};
    static const QSet<QString> numeros = {"CODIGO_CLIENTE_FORNECEDOR", "CODIGO_BANCO_FAVORECIDO_CCE"};
    const auto comTipo = [&](const QString& expressao, const QString& nome) {
        if (textos.contains(nome)) return "COALESCE(" + expressao + ", " + textoNulo + ") " + nome;
        if (numeros.contains(nome)) return "COALESCE(" + expressao + ", " + numeroNulo + ") " + nome;
        return expressao == nome || expressao.endsWith("." + nome) ? expressao : expressao + " " + nome;
    };
    // Items worked out in the outer part itself.
    const auto daqui = [&](const QString& itens) {
        QStringList l;
        for (const auto& [expressao, nome] : itensDaLista(itens)) l << comTipo(expressao, nome);
        return l.join(", ");
    };
    // The due date in the list's order and in the index that gives it: a title without one comes first, as
    // a null does in an ascending order (no date comes before the day -1).
    const QString ordem = "COALESCE(T.DATA_VENCIMENTO, -1)";
    const QString ordemW = "COALESCE(W.DATA_VENCIMENTO, -1)";
    return "WITH COTACOES AS MATERIALIZED (\n" + cotacoes + "\n),\n"
           "W AS MATERIALIZED (\nSELECT /*PRG #4043*/ T.SEQUENCIAL_TITULO_PAGAR, T.DATA_VENCIMENTO, T.CODIGO_EMPRESA,\n"
           " T.CODIGO_EMPRESA_LOCAL, T.CODIGO_INDICE, T.SEQUENCIAL_ESPECIE_TITULO,\n"
           " CASE WHEN T.ORIGEM = 'T' THEN " + cambio + " END CAMBIO_CONTRATO_TITULO\n"
           "FROM KORVA_FIN.TITULO_PAGAR T\n"
           " LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
           "WHERE T.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS EP WHERE EP.USUARIO = USER)\n"
           "  AND T.CODIGO_EMPRESA_LOCAL IN (SELECT EP.CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS EP WHERE EP.USUARIO = USER)\n" +
           criterios("T", "F", "") + "\n),\nS AS MATERIALIZED (\n" + satelites + "\n),\nK AS MATERIALIZED (\n" + combinacoes + "\n)\n"
           "SELECT " + daqui(kColunasTitulo) + ",\n " + daqui(juncoes) + ", " + daqui(bancoFavorecido) + ",\n"
           " CASE WHEN " + estrangeira + " THEN T.VALOR * " + taxa + " ELSE T.VALOR END VALOR_TITULO,\n"
           " COALESCE(K.COTACAO_DIA, " + textoNulo + ") COTACAO_DIA,\n"
           " CASE" + atualizado("", "") + " END VALOR_LIQUIDO,\n"
           " CASE WHEN " + estrangeira + " THEN (T.VALOR - " + liquidado + ") * K.COTACAO_HOJE" + atualizado("", "") +
           " END VALOR_ATUALIZADO,\n"
           // Without a rate there is nothing to divide: the updated value is not worked out for it.
           " CASE WHEN " + estrangeira + " THEN T.VALOR - " + liquidado +
           atualizado("NULLIF(K.COTACAO_HOJE, 0) IS NOT NULL AND ", " / K.COTACAO_HOJE") + " END VALOR_ATUALIZADO_DOLAR,\n"
           " " + liquidado + " VALOR_LIQUIDO_DOLAR,\n"
           " " + aberto + " VALOR_ABERTO,\n"
           " " + daqui(pessoas) + ",\n" + votos + ",\n " + daqui(situacao) + ",\n " + daqui(contagens) + ",\n " +
           daqui(modalidade) + ",\n" + bancos + ",\n " + daqui(contratos) + ",\n"
           " COALESCE(" + taxa + ", " + numeroNulo + ") VALOR_CAMBIO, K.COTACAO_HOJE,\n " + daqui(parametros) + ",\n " +
           daqui(ordens) + ", " + daqui(favorecido) + "\n"
           "FROM KORVA_FIN.TITULO_PAGAR T\n"
           " JOIN W ON W.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
           " JOIN K ON K.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND K.CODIGO_EMPRESA_LOCAL = T.CODIGO_EMPRESA_LOCAL\n"
           "   AND K.CODIGO_INDICE = T.CODIGO_INDICE AND K.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
           " LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
           " LEFT JOIN KORVA_FIN.CLIENTE L ON L.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
           " LEFT JOIN (\n" + ov + "\n) OV ON OV.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
           " LEFT JOIN S ON S.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
           " LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
           " LEFT JOIN KORVA_MAT.FORNECEDOR FAVORECIDO ON FAVORECIDO.CODIGO_FORNECEDOR = T.CODIGO_FAVORECIDO\n"
           " LEFT JOIN KORVA_FIN.BANCO BF ON BF.CODIGO_BANCO = FAVORECIDO.CODIGO_BANCO\n"
           " LEFT JOIN KORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_CONTA_CORRENTE_ENTIDADE = T.ID_CONTA_CORRENTE_ENTIDADE\n"
           // The payee's supplier is looked for only where the account names a payee: without one there is none.
           " LEFT JOIN KORVA_MAT.FORNECEDOR FCCE ON FCCE.CODIGO_FORNECEDOR = CASE WHEN CCE.ID_ENTIDADE_FAVORECIDO IS NOT NULL\n"
           "   THEN (SELECT MIN(FX.CODIGO_FORNECEDOR) FROM KORVA_MAT.FORNECEDOR FX WHERE FX.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO) END\n"
           " LEFT JOIN KORVA_FIN.BANCO BC ON BC.CODIGO_BANCO = CCE.CODIGO_BANCO\n"
           // The titles are walked in the list's order by the index of due dates, between the first and the
           // last of W's: no sort of the list's wide rows.
           "WHERE " + ordem + " >= (SELECT MIN(" + ordemW + ") FROM W) AND " + ordem + " <= (SELECT MAX(" + ordemW + ") FROM W)\n" +
           criteriosDaLista() + "\n"
           "/* Clausula ORDER BY */\nORDER BY " + ordem + ", T.SEQUENCIAL_TITULO_PAGAR";
}
}  // namespace

const QStringList& TF_Titulo_Pagar::blocosCriterio() {
    static const QStringList nomes = [] {
        QStringList n;
        for (const char* b : {"A", "B", "C", "D", "U", "U2", "E", "F", "00", "01", "02", "03", "04", "05", "06", "07", "08",
                              "09", "10", "11", "12", "13", "R"})
            n << QString("CRITERIO-") + b;
        return n;
    }();
    return nomes;
}

TF_Titulo_Pagar::TF_Titulo_Pagar(QWidget* owner) : TF_EntryGrid2(owner, "F_Titulo_Pagar") {
    setCaption("Título a Pagar");
    // One list at a time: windows a released list left behind go with it.
    if (F_Titulo_Pagar_Detalhe) {
        delete F_Titulo_Pagar_Detalhe;
        F_Titulo_Pagar_Detalhe = nullptr;
    }
    F_Titulo_Pagar = this;
    db::Database* base = db::defaultDatabase();

    Q_Empresa = new db::Query(base);
    Q_Empresa->objectName = "Q_Empresa";
    Q_Empresa->setSql(
        "SELECT /*PRG #4043*/ E.CODIGO_EMPRESA, '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL\n"
        "  FROM KORVA_FIS.EMPRESA E\n"
        " WHERE KORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
        "UNION ALL SELECT 0, '<Todas>' FROM DUAL\n"
        "ORDER BY 2");
    registerDataSet(Q_Empresa);
    DS_Empresa = new db::DataSource(Q_Empresa);
    Q_BloqueiaAlteracaoTitulo = new db::Query(base);
    Q_BloqueiaAlteracaoTitulo->objectName = "Q_BloqueiaAlteracaoTitulo";
    Q_BloqueiaAlteracaoTitulo->setSql(
        "SELECT /*PRG #4043*/ ALTERA_TITULO_PAGAR FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    registerDataSet(Q_BloqueiaAlteracaoTitulo);

    Q_TituloPagar = new db::Query(base);
    Q_TituloPagar->objectName = "Q_TituloPagar";
    Q_TituloPagar->setSql(sqlTituloPagar());
    Q_TituloPagar->keyFields = "SEQUENCIAL_TITULO_PAGAR";
    registerDataSet(Q_TituloPagar);
    MainTable = Q_TituloPagar;
    DS_TituloPagar = new db::DataSource(Q_TituloPagar);
    UpdateSQL1 = new db::UpdateSql();
    Q_TituloPagar->updateObject = UpdateSQL1;
    Q_TituloPagar->cachedUpdates = true;
    Q_TituloPagar->paramByName("ABERTO").setValue("S");
    Q_TituloPagar->paramByName("LIQUIDADO").setValue("N");
    Q_TituloPagar->paramByName("VENCIDO").setValue("N");
    Q_TituloPagar->paramByName("EMPRESA").setValue(0);
    Q_TituloPagar->paramByName("CHAVE").setValue(0);
    Q_TituloPagar->paramByName("RETORNO_PAGFOR").setValue(0);
    Q_TituloPagar->beforeOpen = [this](db::Query& q) { Q_TituloPagarBeforeOpen(q); };
    Q_TituloPagar->afterOpen = [this](db::Query& q) { Q_TituloPagarAfterOpen(q); };
    Q_TituloPagar->afterInsert = [this](db::Query& q) { Q_TituloPagarAfterInsert(q); };
    Q_TituloPagar->afterEdit = [this](db::Query& q) { Q_TituloPagarAfterEdit(q); };
    Q_TituloPagar->beforePost = [this](db::Query& q) { Q_TituloPagarBeforePost(q); };
    Q_TituloPagar->afterPost = [this](db::Query& q) { Q_TituloPagarAfterPost(q); };
    Q_TituloPagar->beforeDelete = [this](db::Query& q) { Q_TituloPagarBeforeDelete(q); };
    Q_TituloPagar->afterScroll = [this](db::Query& q) { Q_TituloPagarAfterScroll(q); };
    sql_titulo_pagar = Q_TituloPagar->sql().text();

    // Filter panel.
    auto* filtro = ui::addRow(Corpo);
    Combo_Empresa = ui::labelled(filtro, "E&mpresa", new ui::DBLookupComboBox(this, "Combo_Empresa"), 1);
    Combo_Empresa->setListSource(DS_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    // The company chosen lists as a search does, with the boxes as they stand now; only the search's own text
    // and the PagFor choice of the last search are kept.
    Combo_Empresa->onCloseUp = [this](QObject*) {
        Q_TituloPagar->close();
        parametrosPesquisa();
        Q_TituloPagar->open();
    };
    CheckBox1 = new ui::CheckBox(this, "CheckBox1", "Abertos");
    CheckBox1->setChecked(true);
    CheckBox2 = new ui::CheckBox(this, "CheckBox2", "Liquidados");
    CheckBox3 = new ui::CheckBox(this, "CheckBox3", "Vencidos");
    CheckBox4 = new ui::CheckBox(this, "CheckBox4", "PagFor");
    CheckBox2->onClick = [this](QObject*) { CheckBox2Click(); };
    CheckBox4->onClick = [this](QObject*) { CheckBox4Click(); };
    for (QWidget* w : {static_cast<QWidget*>(CheckBox1), static_cast<QWidget*>(CheckBox2),
                       static_cast<QWidget*>(CheckBox3), static_cast<QWidget*>(CheckBox4)})
        filtro->addWidget(w);
    auto* pesquisa = ui::addRow(Corpo);
    ComboBox1 = ui::labelled(pesquisa, "&Campo", new ui::ComboBox(this, "ComboBox1"));
    QStringList itens;
    for (const CampoPesquisa& c : kCampos) itens << QString::fromUtf8(c.item);
    ComboBox1->setItems(itens);
    ComboBox1->onChange = [this](QObject*) { ComboBox1Change(); };
    ComboBox2 = ui::labelled(pesquisa, "&Operador", new ui::ComboBox(this, "ComboBox2"));
    Word_Search = ui::labelled(pesquisa, "Co&nteúdo", new ui::Edit(this, "Word_Search"), 1);
    RG_Caixa = new ui::RadioGroup(this, "RG_Caixa");
    RG_Caixa->setItems({"&Maiúsculas", "Mi&núsculas", "&Idêntico"});
    RG_Caixa->setColumns(3);
    RG_Caixa->setItemIndex(0);
    pesquisa->addWidget(RG_Caixa);
    B_Pesquisa = new ui::SpeedButton(this, "B_Pesquisa", "&Pesquisa");
    B_Pesquisa->onClick = [this](QObject*) { B_PesquisaClick(); };
    pesquisa->addWidget(B_Pesquisa);
    ComboBox1Change();

    B_Recibo = CriaBotaoBarra(ToolBar1, static_cast<QHBoxLayout*>(ToolBar1->layout()), "B_Recibo", "&Recibo",
                              "Imprime o recibo de pagamento");
    B_Recibo->onClick = [this](QObject* s) { B_ReciboClick(s); };
    b_solicitacao = CriaBotaoBarra(ToolBar1, static_cast<QHBoxLayout*>(ToolBar1->layout()), "b_solicitacao",
                                   "Solicitação de C&heque", "");
    b_solicitacao->setVisible(false);
    b_solicitacao->onClick = [this](QObject*) { b_solicitacaoClick(); };
    B_Print->setEnabled(true);
    Permisses1->setVisible(false);
    Permisses1->setEnabled(false);

    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_TituloPagar);
    const char* colunas[][2] = {
        {"CODIGO_EMPRESA", "Empresa"}, {"SEQUENCIAL_TITULO_PAGAR", "Chave"}, {"CODIGO_ESPECIE", "Espécie"},
        {"NUMERO_TITULO", "Número"}, {"CODIGO_FORNECEDOR", "Fornecedor"}, {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido"},
        {"DATA_VENCIMENTO", "Vencimento"}, {"CIFRA", "Moeda"}, {"VALOR", "Valor"}, {"SITUACAO", "Situação"},
        {"RETORNO", "PagFor"}, {"VALOR_ATUALIZADO", "Valor Atualizado"}, {"VALOR_PAGO", "Valor Pago"},
        {"NUMERO_TITULO_BANCO", "Nº Título Banco"}, {"DATA_VENCIMENTO_ORIGINAL", "Vencto Original"},
        {"DATA_BAIXA", "Liquidação"}, {"CODIGO_TIPO_BAIXA", "Tipo Baixa"},
        {"DESCRICAO_MODALIDADE_PAGAMENTO", "Modalidade Pagamento"}, {"CODIGO_BANCO_PAGAMENTO", "Banco Pagamento"},
        {"CODIGO_AGENCIA_PAGAMENTO", "Agência Pagamento"}, {"NUMERO_CONTA_PAGAMENTO", "Conta Corrente Pagamento"},
        {"DOCUMENTO_PAGAMENTO", "Documento Pagamento"}, {"NUMERO_ORDEM_VENDA", "No. Ordem Venda"},
        {"NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico"},
        {"NUMERO_REFERENCIA_CLIENTE", "No. Frigorífico Cliente"}};
    // The PagFor column holds a small icon: 40 pixels, wider only where the font needs more to show the title
    // whole.
    const int larguraPagFor =
        std::max(40, DBGrid1->horizontalHeader()->fontMetrics().horizontalAdvance("PagFor") + 8);
    for (const auto& c : colunas)
        DBGrid1->addColumn(c[0], QString::fromUtf8(c[1]), c[0] == QString("RETORNO") ? larguraPagFor : 90);
    // The payee's name and the longer titles need more than the list's usual width to be read whole.
    for (const auto& [campo, largura] :
         {std::pair{"RAZAO_SOCIAL_FORNECEDOR", 220}, {"VALOR_ATUALIZADO", 110}, {"NUMERO_TITULO_BANCO", 104},
          {"DATA_VENCIMENTO_ORIGINAL", 100}, {"DESCRICAO_MODALIDADE_PAGAMENTO", 150}, {"CODIGO_BANCO_PAGAMENTO", 116},
          {"CODIGO_AGENCIA_PAGAMENTO", 128}, {"NUMERO_CONTA_PAGAMENTO", 172}, {"DOCUMENTO_PAGAMENTO", 150},
          {"NUMERO_ORDEM_VENDA", 116}, {"NUMERO_REFERENCIA_FRIGORIFICO", 170}, {"NUMERO_REFERENCIA_CLIENTE", 150}})
        DBGrid1->setColumnWidth(DBGrid1->columnOfField(campo), largura);
    DBGrid1->setReadOnly(true);
    DBGrid1->setMultiSelect(true);
    DBGrid1->onTitleClick = [this](ui::DBGrid& g, int c) { OnCliqueTitulo(g, c); };
    DBGrid1->onDblClick = [this](QObject*) { B_Altera->click(); };
    // The PagFor icons fit a narrow column: widened by a drag, it comes back once the mouse is let go.
    DBGrid1->onMouseUp = [larguraPagFor](ui::DBGrid& g, Qt::MouseButton) {
        g.setColumnWidth(g.columnOfField("RETORNO"), larguraPagFor);
    };
    DBGrid1->onDrawColumnCell = [this](ui::DBGrid& g, QPainter* p, const QRect& rect, int linha, int column,
                                       bool selected, bool& padrao) {
        padrao = true;
        if (selected && g.hasFocus()) {
            p->setPen(Qt::white);
            return;
        }
        db::Query& q = *Q_TituloPagar;
        QColor cor;
        bool retorno = false;
        if (!ui::QueryRows::readAt(q, linha, [&] {
                cor = CorTitulo(q.fieldByName("DATA_VENCIMENTO").asDateTime().date(),
                                !q.fieldByName("DATA_BAIXA").isNull(), db::serverToday());
                retorno = q.fieldByName("RETORNO").asInteger() != 0;
            }))
            return;
        if (cor.isValid()) p->setPen(cor);
        if (column == 10) {
            DBGrid1->column(10).alignment = Qt::AlignCenter;
            // The electronic-payment state as an icon instead of its 0/1.
            p->drawPixmap(rect.left() + 14, rect.top() + 2, IconePagFor(retorno));
            padrao = false;
        }
    };
    Corpo->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    // Room for the title's number, payee, due date and values side by side, within the plant's screens.
    resize(1340, 640);

    onKeyDown = [this](ui::Form&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F9) B_PesquisaClick();
    };
    finishCreate();
    // The detail is made when an action first needs it (detalhe()); the statements that store the list's
    // rows are the list's own from the start.
    TF_Titulo_Pagar_Detalhe::preparaGravacao(*UpdateSQL1);
    // Each list has its own receipt dialog (a list still open keeps using its own); the module-wide reference
    // names the newest.
    dataPagamento_ = new TF_Titulo_Pagar_DataPagamento(this);
    Q_BloqueiaAlteracaoTitulo->paramByName("CODIGO_EMPRESA").setValue(EmpresaAtual());
    Q_BloqueiaAlteracaoTitulo->open();
}

TF_Titulo_Pagar::~TF_Titulo_Pagar() {
    runDestroy();
    if (F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->lista() == this) {
        delete F_Titulo_Pagar_Detalhe;
        F_Titulo_Pagar_Detalhe = nullptr;
    }
    if (F_Titulo_Pagar_DataPagamento == dataPagamento_) F_Titulo_Pagar_DataPagamento = nullptr;
    delete dataPagamento_;
    delete DS_TituloPagar;
    delete DS_Empresa;
    Q_TituloPagar->updateObject = nullptr;
    delete UpdateSQL1;
    if (F_Titulo_Pagar == this) F_Titulo_Pagar = nullptr;
}

TF_Titulo_Pagar_Detalhe* TF_Titulo_Pagar::detalheFeito() const {
    return F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->lista() == this ? F_Titulo_Pagar_Detalhe : nullptr;
}

TF_Titulo_Pagar_Detalhe* TF_Titulo_Pagar::detalhe() {
    if (TF_Titulo_Pagar_Detalhe* d = detalheFeito()) return d;
    auto* d = new TF_Titulo_Pagar_Detalhe(this);
    // As the scrolls before it would have left it: the row in focus's sale order.
    if (Q_TituloPagar->active() && !Q_TituloPagar->isEmpty()) Q_TituloPagarAfterScroll(*Q_TituloPagar);
    return d;
}

QPixmap TF_Titulo_Pagar::IconePagFor(bool aguardandoRetorno) {
    // Awaiting the bank's return: an amber clock face; otherwise a plain grey dot.
    QPixmap icone(12, 12);
    icone.fill(Qt::transparent);
    QPainter p(&icone);
    p.setRenderHint(QPainter::Antialiasing);
    if (aguardandoRetorno) {
        p.setPen(QPen(QColor(160, 90, 0), 1.2));
        p.setBrush(QColor(255, 190, 40));
        p.drawEllipse(QRectF(0.5, 0.5, 11, 11));
        p.drawLine(QPointF(6, 6), QPointF(6, 2.5));
        p.drawLine(QPointF(6, 6), QPointF(8.5, 7.5));
    } else {
        p.setPen(QPen(QColor(110, 110, 110), 1));
        p.setBrush(QColor(200, 200, 200));
        p.drawEllipse(QRectF(2.5, 2.5, 7, 7));
    }
    return icone;
}

QColor TF_Titulo_Pagar::CorTitulo(const QDate& vencimento, bool liquidado, const QDate& hoje) {
    if (liquidado) return {};
    if (vencimento.isValid() && vencimento < hoje) return Qt::red;
    return Qt::blue;
}

void TF_Titulo_Pagar::FormShow() {
    Q_Empresa->close();
    Q_Empresa->open();
    Combo_Empresa->setKeyValue(0);
    ComboBox1->setItemIndex(0);
    ComboBox1Change();
    B_PesquisaClick();
    B_Recibo->setVisible(ValorConfiguracao("Recibo_Titulo_Pagar").toInt() == 1 &&
                         !ValorConfiguracao("Recibo_Titulo_Pagar").isNull());
    titulo = false;
    utiliza_devolucao = 0;
    v_CadastroContrato = false;
    v_origem = "T";
    TF_EntryGrid2::FormShow();
}

void TF_Titulo_Pagar::ComboBox1Change() {
    const int i = ComboBox1->itemIndex();
    const bool comparacao = i == 1 || (i >= 6 && i <= 9);
    ComboBox2->setItems(comparacao ? QStringList{"=", "<", "<=", ">", ">=", "<>"}
                                   : QStringList{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"});
    ComboBox2->setItemIndex(0);
}

void TF_Titulo_Pagar::CheckBox4Click() {
    if (!CheckBox4->isChecked()) return;
    CheckBox1->setChecked(true);
    CheckBox3->setChecked(true);
    CheckBox2->setChecked(false);
}

void TF_Titulo_Pagar::CheckBox2Click() { CheckBox4->setChecked(false); }

void TF_Titulo_Pagar::B_PesquisaClick() {
    ui::HourglassCursor cursor;
    db::Query& q = *Q_TituloPagar;
    q.close();
    q.sql().setText(sql_titulo_pagar);
    parametrosPesquisa();
    q.paramByName("RETORNO_PAGFOR").setValue(CheckBox4->isChecked() ? 1 : 0);
    q.open();
}

void TF_Titulo_Pagar::parametrosPesquisa() {
    db::Query& q = *Q_TituloPagar;
    q.paramByName("EMPRESA").setValue(Combo_Empresa->keyValue().isNull() ? 0.0 : Combo_Empresa->keyValue().toDouble());
    q.paramByName("USUARIO").setValue(UsuarioBanco());
    q.paramByName("CHAVE").setValue(0);
    q.paramByName("ABERTO").setValue(CheckBox1->isChecked() ? "S" : "N");
    q.paramByName("LIQUIDADO").setValue(CheckBox2->isChecked() ? "S" : "N");
    q.paramByName("VENCIDO").setValue(CheckBox3->isChecked() ? "S" : "N");
}

bool TF_Titulo_Pagar::RestringeTitulosUsuario() {
    const QVariant v = valor("SELECT /*PRG #4043*/ MAX(NVL(VISUALIZAR_TITULO_PAGAR, 0)) FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = :U",
                             {{"U", UsuarioBanco().trimmed()}});
    return v.isNull() || v.toInt() == 0;
}

void TF_Titulo_Pagar::AplicaOperadorPesquisa(db::Query& q, const QString& nomeBloco) {
    const QString op = ComboBox2->text();
    const QString novo = (op == "Contendo" || op == "Iniciado" || op == "Finalizado") ? "LIKE" : op;
    QStringList linhas = q.sql().text().split('\n');
    for (QString& l : linhas) {
        if (!l.contains(nomeBloco + "(")) continue;
        // Only the condition's own comparison: the block's marker comments hold no "=".
        const int inicio = l.indexOf("*/") + 2, fim = l.lastIndexOf("/*");
        QString meio = l.mid(inicio, fim - inicio);
        meio.replace(" = ", " " + novo + " ");
        l = l.left(inicio) + meio + l.mid(fim);
    }
    q.sql().setText(linhas.join('\n'));
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen(db::Query& q) {
    // Parameter values survive the rewrites below by name.
    const QVariant empresa = q.paramByName("EMPRESA").value(), chave = q.paramByName("CHAVE").value();
    const QVariant retorno = q.paramByName("RETORNO_PAGFOR").value();
    const QString aberto = q.paramByName("ABERTO").value().toString(), liquidado = q.paramByName("LIQUIDADO").value().toString(),
                  vencido = q.paramByName("VENCIDO").value().toString();
    AlternaBlocosSQL(q, blocosCriterio(), false);
    QStringList ligados{"CRITERIO-U2"};
    if (RestringeTitulosUsuario()) ligados << "CRITERIO-U";
    if (empresa.toDouble() != 0) ligados << "CRITERIO-E";
    if (retorno.toInt() == 1) ligados << "CRITERIO-R";
    if (chave.toDouble() != 0) {
        ligados << "CRITERIO-01";
    } else {
        const QString s = aberto + liquidado + vencido;
        if (s == "SNN") ligados << "CRITERIO-A" << "CRITERIO-B";
        else if (s == "SSN") ligados << "CRITERIO-F";
        else if (s == "SNS") ligados << "CRITERIO-A";
        else if (s == "NSN") ligados << "CRITERIO-D";
        else if (s == "NSS") ligados << "CRITERIO-C";
        else if (s == "NNS") ligados << "CRITERIO-A" << "CRITERIO-C";
    }
    const QString texto = Word_Search ? Word_Search->text() : QString();
    const int campo = ComboBox1 ? ComboBox1->itemIndex() : -1;
    QString blocoPesquisa;
    if (!texto.isEmpty() && campo >= 0) {
        blocoPesquisa = QString("CRITERIO-%1").arg(campo, 2, 10, QChar('0'));
        ligados << blocoPesquisa;
    }
    AlternaBlocosSQL(q, ligados, true);
    if (!blocoPesquisa.isEmpty()) AplicaOperadorPesquisa(q, blocoPesquisa);
    q.paramByName("HOJE").setValue(DataHoraServidor().date());
    q.paramByName("USUARIO").setValue(UsuarioBanco().trimmed());
    q.paramByName("EMPRESA").setValue(empresa);
    q.paramByName("CHAVE").setValue(chave);
    q.paramByName("RETORNO_PAGFOR").setValue(retorno);
    q.paramByName("ABERTO").setValue(aberto);
    q.paramByName("LIQUIDADO").setValue(liquidado);
    q.paramByName("VENCIDO").setValue(vencido);
    if (blocoPesquisa.isEmpty()) return;
    QString v = texto;
    const int caixa = RG_Caixa->itemIndex();
    if (caixa == 0) v = v.toUpper();
    else if (caixa == 1) v = v.toLower();
    v = v.trimmed();
    const QString op = ComboBox2->text();
    if (op == "Contendo") v = "%" + v + "%";
    else if (op == "Iniciado") v += "%";
    else if (op == "Finalizado") v = "%" + v;
    const CampoPesquisa& c = kCampos[campo];
    db::Param& p = q.paramByName(c.parametro);
    if (c.tipo == 'D') {
        const QDate d = QDate::fromString(v, "dd/MM/yyyy");
        if (!d.isValid()) throw std::runtime_error(QString("'%1' não é uma data válida").arg(v).toStdString());
        p.setValue(d);
    } else if (c.tipo == 'N') {
        bool ok = false;
        const double n = QString(v).remove('.').replace(',', '.').toDouble(&ok);
        if (!ok) throw std::runtime_error(QString("'%1' não é um valor numérico válido").arg(v).toStdString());
        p.setValue(n);
    } else {
        p.setValue(v);
    }
}

void TF_Titulo_Pagar::Q_TituloPagarAfterOpen(db::Query& q) {
    // A new search lists new rows: the rows selected in the last one are gone with it.
    if (DBGrid1) DBGrid1->clearSelectedRows();
    for (const char* c : {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
                          "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS", "VALOR_CARTEIRA",
                          "TAXA_BOLETO", "VALOR_ATUALIZADO", "VALOR_TOTAL", "VALOR_ATUALIZADO_DOLAR", "VALOR_LIQUIDO_DOLAR"})
        if (db::Field* f = q.findField(c)) f->setDisplayFormat(",0.00");
    for (const char* c : {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
        if (db::Field* f = q.findField(c)) f->setDisplayFormat(",0.0000");
}

void TF_Titulo_Pagar::Q_TituloPagarAfterInsert(db::Query& q) {
    q.fieldByName("SEQUENCIAL_TITULO_PAGAR").setValue(ProximoSequencial("KORVA_FIN.SQ_TITULO_PAGAR"));
    QVariant empresa = Q_Empresa->active() && !Q_Empresa->isEmpty() ? Combo_Empresa->keyValue() : QVariant();
    if (empresa.isNull() || empresa.toDouble() == 0) empresa = EmpresaAtual();
    q.fieldByName("CODIGO_EMPRESA").setValue(empresa);
    q.fieldByName("RAZAO_SOCIAL_EMPRESA").setValue(
        valor("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E", {{"E", empresa}}));
    QVariant local = valor("SELECT CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                           {{"E", EmpresaAtual()}});
    if (local.isNull()) local = EmpresaAtual();
    q.fieldByName("CODIGO_EMPRESA_LOCAL").setValue(local);
    q.fieldByName("RAZAO_SOCIAL_LOCAL").setValue(
        valor("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E", {{"E", local}}));
    q.fieldByName("CODIGO_USUARIO").setValue(CodigoUsuarioBanco());
    q.fieldByName("ORIGEM").setValue("D");
    q.fieldByName("USUARIO_CRIACAO").setValue(UsuarioBanco());
    q.fieldByName("MODALIDADE_PAGAMENTO").setValue("00");
    for (const char* c : {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA", "MORA_DIARIA",
                          "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO",
                          "VALOR_FECHAMENTO_CAMBIO"})
        q.fieldByName(c).setValue(0);
    q.fieldByName("TIPO_DESCONTO").setValue("P");
    q.fieldByName("DESC_TIPO_DESCONTO").setValue("%");
    const db::ResultSet especie = conexao().select(
        "SELECT /*PRG #4043*/ E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO FROM KORVA_FIN.ESPECIE_TITULO E\n"
        "  JOIN KORVA_FIN.ESPECIE_TITULO_USUARIO U ON U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO\n"
        " WHERE UPPER(TRIM(U.USUARIO)) = :U\n"
        " ORDER BY CASE E.CODIGO_ESPECIE WHEN 'DUP' THEN 0 WHEN 'TIT' THEN 1 ELSE 2 END, E.SEQUENCIAL_ESPECIE_TITULO",
        {{"U", usuario()}});
    if (especie.rows.isEmpty()) {
        q.fieldByName("SEQUENCIAL_ESPECIE_TITULO").setValue(0);
        q.fieldByName("CODIGO_ESPECIE").setValue(QString());
    } else {
        q.fieldByName("SEQUENCIAL_ESPECIE_TITULO").setValue(especie.rows[0].value(0));
        q.fieldByName("CODIGO_ESPECIE").setValue(especie.rows[0].value(1));
        q.fieldByName("DESCRICAO_ESPECIE_TITULO").setValue(especie.rows[0].value(2));
    }
    const db::ResultSet moeda = conexao().select(
        "SELECT E.CODIGO_INDICE, I.DESCRICAO FROM KORVA_FIS.EMPRESA E JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = "
        "E.CODIGO_INDICE WHERE E.CODIGO_EMPRESA = :E",
        {{"E", empresa}});
    if (!moeda.rows.isEmpty()) {
        q.fieldByName("CODIGO_INDICE").setValue(moeda.rows[0].value(0));
        q.fieldByName("DESCRICAO_INDICE").setValue(moeda.rows[0].value(1));
    }
    const QString formato = q.fieldByName("VALOR").displayFormat();
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"}) q.fieldByName(c).setDisplayFormat(formato);
    q.fieldByName("DATA_EMISSAO").setValue(db::serverToday());
}

int TF_Titulo_Pagar::DiasEmissaoTituloAvulso() {
    const QVariant v = valor("SELECT VALOR_N FROM KORVA_FIS.PARAMETRO_CONTABIL WHERE NOME = 'p$dias_emissao_titulo_avulso'");
    return v.isNull() ? 0 : qint16(v.toInt());
}

bool TF_Titulo_Pagar::habilitarDataEmissao(db::Query& q) {
    return q.state() == db::DataSetState::Insert && q.fieldByName("ORIGEM").asString().left(1) == "D" &&
           DiasEmissaoTituloAvulso() > 0;
}

bool TF_Titulo_Pagar::ValidaDataEmissao(db::Query& q) {
    if (!habilitarDataEmissao(q)) return true;
    const QDate hoje = db::serverToday();
    const QDate primeiro = hoje.addDays(-DiasEmissaoTituloAvulso());
    const QDate emissao = q.fieldByName("DATA_EMISSAO").asDateTime().date();
    if (emissao.isValid() && emissao >= primeiro && emissao <= hoje) {
        if (TF_Titulo_Pagar_Detalhe* d = detalheFeito()) d->DBDateEdit1->setEnabled(false);
        return true;
    }
    ui::showMessage("Data de Emissão não permitida!\r Informe uma data entre " + primeiro.toString("dd/MM/yyyy") + " e " +
                        hoje.toString("dd/MM/yyyy"),
                    ui::MessageKind::Warning, "Atenção");
    return false;
}

void TF_Titulo_Pagar::AjustaTipoDesconto(db::Query& q) {
    q.fieldByName("TIPO_DESCONTO").setValue(q.fieldByName("DESC_TIPO_DESCONTO").asString() == "%" ? "P" : "V");
}

void TF_Titulo_Pagar::Q_TituloPagarBeforePost(db::Query& q) {
    TF_Titulo_Pagar_Detalhe* d = detalheFeito();
    const QVariant chave = q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
    if (q.fieldByName("MODALIDADE_PAGAMENTO").isNull()) q.fieldByName("MODALIDADE_PAGAMENTO").setValue("00");
    if (q.fieldByName("RAZAO_SOCIAL_FORNECEDOR").isNull()) recusa("Fornecedor inexistente ou inativo!");
    q.fieldByName("SEQUENCIAL_ESPECIE_TITULO")
        .setValue(valor("SELECT MAX(SEQUENCIAL_ESPECIE_TITULO) FROM KORVA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :C",
                        {{"C", q.fieldByName("CODIGO_ESPECIE").value()}}));
    q.fieldByName("FAVORECIDO").setValue(
        // The payee text: the customer's name when the row has a customer, else the supplier's.
        valor("SELECT NVL((SELECT C.RAZAO_SOCIAL FROM KORVA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :C),\n"
              " (SELECT F.RAZAO_SOCIAL FROM KORVA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :F)) FROM DUAL",
              {{"C", q.fieldByName("CODIGO_CLIENTE").value()}, {"F", q.fieldByName("CODIGO_FORNECEDOR").value()}})
            .toString()
            .left(40));
    if (q.fieldByName("ORIGEM").asString() == "C") {
        bool ok = false;
        const qint64 matricula = q.fieldByName("DOCUMENTO").asString().trimmed().toLongLong(&ok);
        if (!ok) throw std::runtime_error(QString("'%1' não é um número inteiro válido").arg(q.fieldByName("DOCUMENTO").asString()).toStdString());
        const int n = valor("SELECT COUNT(*) FROM KORVA_ACAD.MATRICULA M JOIN KORVA_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE\n"
                            "  JOIN KORVA_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO\n"
                            " WHERE M.ID_MATRICULA = :M AND M.ID_PESSOA_CONTRATANTE IS NOT NULL AND C.CODIGO_EMPRESA = :E",
                            {{"M", matricula}, {"E", q.fieldByName("CODIGO_EMPRESA").value()}})
                          .toInt();
        if (n == 0) recusa("A matrícula informada não pertence a mesma empresa do título!");
    }
    if (d && d->Q_Custo_Titulo_Pagar->active() && !d->Q_Custo_Titulo_Pagar->isEmpty()) {
        const int limite = valor("SELECT NVL(MAX(DIAS_VENCIMENTO_FUTURO_PAGAR), 0) FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                                 {{"E", q.fieldByName("CODIGO_EMPRESA_LOCAL").value()}})
                               .toInt();
        const QDate emissao = q.fieldByName("DATA_EMISSAO").asDateTime().date(),
                    vencimento = q.fieldByName("DATA_VENCIMENTO").asDateTime().date();
        if (limite > 0 && emissao.isValid() && vencimento.isValid() && emissao.daysTo(vencimento) > limite)
            recusa(QString("Data vencimento maior que %1 dias!").arg(limite), ui::MessageKind::Information);
    }
    const db::ResultSet forn = conexao().select(
        "SELECT SITUACAO, ID_ENTIDADE FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F",
        {{"F", q.fieldByName("CODIGO_FORNECEDOR").value()}});
    if (!forn.rows.isEmpty()) {
        if (forn.rows[0].value(0).toString() == "I") recusa("ATENÇÃO: Este fornecedor está inativo !");
        if (!forn.rows[0].value(1).isNull() && EntidadeAtiva(forn.rows[0].value(1).toDouble()) == 0)
            recusa("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    }
    if (q.fieldByName("ORIGEM").asString() == "T" && q.fieldByName("CONTRATO_CAMBIO").asInteger() == 0 &&
        q.fieldByName("ID_CONTRATO_CAMBIO").asFloat() == 0) {
        if (q.fieldByName("ID_CONTRATO").asFloat() == 0) recusa("É necessário informar o contrato !", ui::MessageKind::Warning);
        const int n = valor("SELECT COUNT(*) FROM KORVA_FIN.CONTRATO C JOIN KORVA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO =\n"
                            " C.ID_TIPO_CONTRATO WHERE C.ID_CONTRATO = :C AND TC.TIPO IN ('FO', 'DP', 'CG')\n"
                            "   AND (C.CODIGO_FORNECEDOR = :F OR C.CODIGO_FORNECEDOR IS NULL)",
                            {{"C", q.fieldByName("ID_CONTRATO").value()}, {"F", q.fieldByName("CODIGO_FORNECEDOR").value()}})
                          .toInt();
        if (n == 0) recusa("Este contrato não pertence a este fornecedor !", ui::MessageKind::Warning);
    }
    const double abatimento =
        valor("SELECT NVL(SUM(TO_NUMBER(H.COMPLEMENTO)), 0) FROM KORVA_FIN.HISTORICO_OCORRENCIA H\n"
              "  JOIN KORVA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
              " WHERE H.SEQUENCIAL_TITULO_PAGAR = :T AND O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A'\n"
              "   AND O.TIPO_MODIFICACAO = 'A' AND O.ATUALIZA_TITULO = 1",
              {{"T", chave}})
            .toDouble();
    if (q.fieldByName("ABATIMENTO").isNull() || q.fieldByName("ABATIMENTO").asFloat() != abatimento)
        q.fieldByName("ABATIMENTO").setValue(abatimento);
    auto permitida = [&](const char* campo) {
        return valor("SELECT COUNT(*) FROM KORVA.EMPRESAS_PERMITIDAS WHERE USUARIO = USER AND CODIGO_EMPRESA = :E",
                     {{"E", q.fieldByName(campo).value()}})
                   .toInt() > 0;
    };
    if (!permitida("CODIGO_EMPRESA")) recusa("Empresa não permitida para este usuário! ");
    if (!permitida("CODIGO_EMPRESA_LOCAL")) recusa("Local de Cobrança não permitido para este usuário! ");
    if (q.fieldByName("DESCONTO").asFloat() != 0 && q.fieldByName("DATA_DESCONTO").isNull())
        recusa("Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, verifique!",
               ui::MessageKind::Error, d ? d->DBDateEdit4 : nullptr);
    if (valor("SELECT COUNT(*) FROM KORVA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = :E AND UPPER(TRIM(USUARIO)) = :U",
              {{"E", q.fieldByName("SEQUENCIAL_ESPECIE_TITULO").value()}, {"U", usuario()}})
            .toInt() == 0)
        recusa("Espécie de título não permitida para o usuário! Por favor, verifique!", ui::MessageKind::Error,
               d ? d->DBEdit15 : nullptr);
    AjustaTipoDesconto(q);
    if (!ValidaDataEmissao(q)) ui::silentAbort();
    const db::Field& fav = q.fieldByName("CODIGO_FAVORECIDO");
    if (fav.isNull() || fav.asFloat() <= 0) {
        q.fieldByName("ID_CONTA_CORRENTE_ENTIDADE").setValue(QVariant());
        return;
    }
    q.fieldByName("ID_CONTA_CORRENTE_ENTIDADE")
        .setValue(valor("SELECT MIN(CCE.ID_CONTA_CORRENTE_ENTIDADE) FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE\n"
                        " WHERE CCE.ID_ENTIDADE = (SELECT ID_ENTIDADE FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F)\n"
                        "   AND CCE.ID_ENTIDADE_FAVORECIDO = (SELECT ID_ENTIDADE FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :FAV)",
                        {{"F", q.fieldByName("CODIGO_FORNECEDOR").value()}, {"FAV", fav.value()}}));
    if (q.state() == db::DataSetState::Edit && (favorecidoInicial_.isNull() || favorecidoInicial_ != fav.value()) &&
        ValorConfiguracao("APROVACAO_PAGAMENTO").toInt() == 1) {
        const db::ResultSet r = conexao().select(
            "SELECT T.SITUACAO_APROVACAO, E.NECESSITA_APROVACAO FROM KORVA_FIN.TITULO_PAGAR T\n"
            "  LEFT JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
            " WHERE T.SEQUENCIAL_TITULO_PAGAR = :T",
            {{"T", chave}});
        if (!r.rows.isEmpty() && r.rows[0].value(0).toString() == "A" && r.rows[0].value(1).toInt() == 1)
            recusa("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o processo de "
                   "aprovação!");
    }
}

void TF_Titulo_Pagar::opcoesOrigem(db::Query& q) {
    TF_Titulo_Pagar_Detalhe* d = detalheFeito();
    if (!d) return;
    const bool academico = ValorConfiguracao("utiliza_academico").toInt() == 1;
    if (q.fieldByName("ORIGEM").asString() == "O") {
        d->RG_Origem->setEnabled(false);
    } else {
        d->RG_Origem->setItemEnabled(d->indiceOrigem(academico ? "O" : "C"), false);
    }
    d->RG_Origem->setItemEnabled(d->indiceOrigem(academico ? "L" : "O"), false);
    d->RG_Origem->setItemEnabled(d->indiceOrigem("A"), false);
    d->desabilita_origem_avulso();
}

void TF_Titulo_Pagar::Q_TituloPagarAfterPost(db::Query& q) {
    TF_Titulo_Pagar_Detalhe* d = detalhe();
    if (!d) return;
    d->GeraCustoTituloPagar();
    if (ValorConfiguracao("utiliza_replicacao_dados").toInt() == 1 && !q.fieldByName("CODIGO_EMPRESA").isNull()) {
        d->DBEdit20->setReadOnly(true);
        d->b_Empresa->setEnabled(false);
    }
    opcoesOrigem(q);
}

void TF_Titulo_Pagar::Q_TituloPagarAfterEdit(db::Query& q) {
    favorecidoInicial_ = q.fieldByName("CODIGO_FAVORECIDO").value();
    q.fieldByName("VALOR_LIQUIDO").setDisplayFormat("##,###,##0.00");
    opcoesOrigem(q);
    const db::ResultSet r = conexao().select(
        "SELECT SITUACAO_APROVACAO, DATA_VENCIMENTO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
        {{"T", q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}});
    if (r.rows.isEmpty()) return;
    const QString s = r.rows[0].value(0).toString();
    q.fieldByName("SITUACAO_APROVACAO").setValue(r.rows[0].value(0));
    q.fieldByName("SITUACAO").setValue(s == "N"   ? "Pendente"
                                       : s == "V" ? "Vistado"
                                       : s == "A" ? "Aprovado"
                                       : s == "R" ? QString::fromUtf8("Não Aprovado")
                                                  : QString());
    const QVariant venc = r.rows[0].value(1);
    if (!venc.isNull() && db::fromJulian(venc.toDouble()) != q.fieldByName("DATA_VENCIMENTO").asDateTime())
        q.fieldByName("DATA_VENCIMENTO").setValue(db::fromJulian(venc.toDouble()));
}

void TF_Titulo_Pagar::Q_TituloPagarAfterScroll(db::Query& q) {
    TF_Titulo_Pagar_Detalhe* d = detalheFeito();
    if (!d || !q.findField("ID_ORDEM_VENDA")) return;
    d->lblOrdemVenda->setText(valor("SELECT DESCRICAO FROM KORVA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = :O",
                                    {{"O", q.fieldByName("ID_ORDEM_VENDA").value()}})
                                  .toString());
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeDelete(db::Query& q) {
    const QString origem = q.fieldByName("ORIGEM").asString();
    if (v_origem != "O" && (origem == "M" || origem == "T" || origem == "A" || origem == "O"))
        recusa("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e Conversão por "
               "suas respectivas Telas!",
               ui::MessageKind::Information);
    if (ValorConfiguracao("APROVACAO_PAGAMENTO").toInt() != 1) return;
    auto votos = [&](const char* tipo) {
        return valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR_APROVACAO WHERE SEQUENCIAL_TITULO_PAGAR = :T AND TIPO = :P",
                     {{"T", q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}, {"P", tipo}})
            .toInt();
    };
    if (votos("A") > 0) recusa("Atenção! Não é permitido excluir um título já aprovado!", ui::MessageKind::Information);
    if (votos("V") > 0) recusa("Atenção! Não é permitido excluir um título já vistado!", ui::MessageKind::Information);
    if (votos("R") > 0) recusa("Atenção! Não é permitido excluir um título reprovado!", ui::MessageKind::Information);
}

void TF_Titulo_Pagar::B_NovoClick() {
    TF_Titulo_Pagar_Detalhe* d = detalhe();
    d->AtivaOuDesativa = true;
    d->b_parcela->setEnabled(true);
    d->NovoRegistro(*MainTable);
}

void TF_Titulo_Pagar::B_AlteraClick() {
    if (!MainTable->active() || MainTable->isEmpty()) return;
    TF_Titulo_Pagar_Detalhe* d = detalhe();
    db::Query& q = *MainTable;
    bool altera = q.fieldByName("EXISTE_APROVACAO").asInteger() <= 0 && q.fieldByName("EXISTE_VISTO").asInteger() <= 0;
    if (!altera) {
        Q_BloqueiaAlteracaoTitulo->close();
        Q_BloqueiaAlteracaoTitulo->paramByName("CODIGO_EMPRESA").setValue(q.fieldByName("CODIGO_EMPRESA").value());
        Q_BloqueiaAlteracaoTitulo->open();
        altera = !Q_BloqueiaAlteracaoTitulo->isEmpty() && Q_BloqueiaAlteracaoTitulo->fieldByName("ALTERA_TITULO_PAGAR").asInteger() != 0;
    }
    if (altera) {
        d->AtivaOuDesativa = true;
        d->b_parcela->setEnabled(false);
        d->AlteraRegistro(q);
    } else {
        d->AtivaOuDesativa = false;
        d->MainTable = &q;
        d->showModal();
    }
    d->Q_Total->close();
    d->Q_Total->paramByName("CHAVE").setValue(q.active() ? q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value() : QVariant());
    d->Q_Total->open();
}

void TF_Titulo_Pagar::B_ExcluiClick() {
    if (!MainTable->active() || MainTable->isEmpty()) return;
    TF_Titulo_Pagar_Detalhe* d = detalhe();
    d->AtivaOuDesativa = true;
    d->ExcluiRegistro(*MainTable);
}

void TF_Titulo_Pagar::B_ReciboClick(QObject* sender) {
    db::Query& q = *MainTable;
    if (!q.active() || q.isEmpty()) return;
    if (DBGrid1->selectedRows().isEmpty() || !DBGrid1->isRowSelected(q.recNo() - 1)) {
        ui::showMessage("ATENÇÃO: É necessário selecionar o(s) Título(s) !", ui::MessageKind::Information);
        DBGrid1->setFocus();
        return;
    }
    LimpaClausulaIn(0);
    const db::Bookmark atual = q.bookmark();
    for (const db::Bookmark& b : DBGrid1->selectedRows()) {
        q.gotoBookmark(b);
        InsereClausulaIn(0, q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat());
    }
    q.gotoBookmark(atual);
    TF_Titulo_Pagar_DataPagamento& d = *dataPagamento_;
    const QString layout = ValorConfiguracao("IMPRIME_RECIBO_PAGAR").toString().trimmed().toUpper();
    const QVariant chave = q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
    if (layout == "LAYOUT_C" || layout == "LAYOUT_D") {
        const QVariant ultima = valor(
            "SELECT MAX(DATA) FROM (SELECT P.DATA FROM KORVA_FIN.PAGAMENTO_TITULO P JOIN KORVA_FIN.TIPO_BAIXA B ON\n"
            " B.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA WHERE P.SEQUENCIAL_TITULO_PAGAR = :T AND B.PAGAR = 1 AND B.TIPO IN ('B', 'C', 'D')\n"
            " UNION ALL SELECT F.DATA FROM KORVA_FIN.PAGAMENTO_FATURA F JOIN KORVA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA =\n"
            " F.CODIGO_TIPO_BAIXA WHERE F.SEQUENCIAL_TITULO_PAGAR = :T AND B.PAGAR = 1 AND B.TIPO IN ('B', 'C', 'D'))",
            {{"T", chave}});
        if (ultima.isNull()) {
            ui::showMessage("Não existe Pagamento nesta data!", ui::MessageKind::Warning);
            return;
        }
        d.data_pagamento->setDate(db::fromJulian(ultima.toDouble()).date());
        if (d.showModal() != ui::mrOk) return;
    }
    const bool porPagador = layout == "LAYOUT_B" || layout == "LAYOUT_C" || layout == "LAYOUT_D" || layout == "LAYOUT_E" ||
                            layout == "LAYOUT_F";
    if (porPagador) {
        d.AbreRecibo(layout);
        if (d.PagoAoPagador() <= 0) {
            ui::showMessage("Não existe pagamento para o título " + q.fieldByName("NUMERO_TITULO").asString() + "!",
                            ui::MessageKind::Warning);
            return;
        }
    }
    report::Document recibos = d.Recibos(layout, q.fieldByName("CODIGO_EMPRESA").value());
    recibos.title = "Recibo";
    // The button previews; any other sender prints.
    if (sender != B_Recibo) {
        ImprimeRecibo(recibos);
        return;
    }
    TF_Preview preview(this);
    preview.Execute(recibos);
}

std::function<void(const report::Document&)> TF_Titulo_Pagar::ImprimeRecibo = [](const report::Document& d) {
    report::printOrPreview(d, true);
};

std::function<void(const report::Document&, const ui::PrinterChoice&)> TF_Titulo_Pagar::ImprimeSolicitacao =
    [](const report::Document& d, const ui::PrinterChoice& c) {
        report::printDocument(d, report::printOptions(c, d.title));
    };

void TF_Titulo_Pagar::b_solicitacaoClick() {
    db::Query& q = *MainTable;
    if (!q.active() || q.isEmpty()) return;
    ui::PrinterChoice impressora;
    if (!ui::choosePrinter(impressora)) return;
    QList<double> chaves;
    q.disableControls();
    for (const db::Bookmark& b : DBGrid1->selectedRows()) {
        q.gotoBookmark(b);
        chaves << q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
    }
    q.first();
    q.enableControls();
    if (chaves.isEmpty()) return;
    LimpaClausulaIn(1);
    for (double k : chaves) InsereClausulaIn(1, k);
    const db::ResultSet r = conexao().select(
        "SELECT /*PRG #4043*/ T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.RAZAO_SOCIAL_BENEFICIARIO, T.DATA_VENCIMENTO, T.VALOR,\n"
        " NVL(T.MORA_DIARIA, 0) * GREATEST(TRUNC(SYSDATE) - TRUNC(T.DATA_VENCIMENTO), 0) VALOR_MORA,\n"
        " CASE WHEN T.TIPO_DESCONTO = 'P' THEN T.VALOR * NVL(T.DESCONTO, 0) / 100 ELSE NVL(T.DESCONTO, 0) END VALOR_DESCONTO\n"
        " FROM KORVA_FIN.V_TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)\n"
        " ORDER BY T.SEQUENCIAL_TITULO_PAGAR");
    if (r.rows.isEmpty()) return;
    report::Document doc;
    doc.title = "Solicitação de Cheque";
    report::Page& p = doc.addPage(report::PageSetup{});
    double y = 10;
    p.add(report::Item::makeText({10, y, 190, 6}, "Solicitação de Cheque"));
    y += 10;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (const QVariantList& l : r.rows) {
        p.add(report::Item::makeText({10, y, 190, 5},
                                     QString("%1  %2  %3  %4  Valor %5  Mora %6  Desconto %7")
                                         .arg(l.value(0).toLongLong())
                                         .arg(l.value(1).toString(), l.value(2).toString(),
                                              db::fromJulian(l.value(3).toDouble()).date().toString("dd/MM/yyyy"),
                                              br.toString(l.value(4).toDouble(), 'f', 2), br.toString(l.value(5).toDouble(), 'f', 2),
                                              br.toString(l.value(6).toDouble(), 'f', 2))));
        y += 6;
    }
    // The request is marked only once it was printed: a failed print leaves the titles unrequested.
    ImprimeSolicitacao(doc, impressora);
    conexao().execute("UPDATE KORVA_FIN.TITULO_PAGAR SET PEDIDO_CHEQUE = 1 WHERE SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM\n"
                      " KORVA.CLAUSULA_IN WHERE CHAVE = 1)");
}

namespace {

// The printed list "Listagem de Títulos a Pagar": the situation boxes and the company of the search over the
// titles' columns, with the four amounts summed at the end.
class RelatorioListagemPagar : public RelatorioPadrao {
  public:
    RelatorioListagemPagar(db::Query* dados, const QString& empresa, const QList<std::pair<QString, bool>>& caixas) {
        Report.documentTitle = "Listagem de Títulos a Pagar";
        QRLabel1->text = "Listagem de Títulos a Pagar";
        carregaLogotipo();
        report::Band& h = Report.columnHeader();
        report::Band& d = Report.detail();
        report::Band& s = Report.summary();
        const char* const kValor = "##,##0.00";
        const auto r = report::Align::Right;
        const QList<ColunaListagem> colunas = {
            {"Emp.", "CODIGO_EMPRESA", 36, true, {}, r},       {"Chave", "SEQUENCIAL_TITULO_PAGAR", 50, true, {}, r},
            {"Esp.", "CODIGO_ESPECIE", 30},                    {"Número", "NUMERO_TITULO", 70},
            {"Favorecido", "RAZAO_SOCIAL_FORNECEDOR", 154},    {"Emissão", "DATA_EMISSAO", 60},
            {"Vencimento", "DATA_VENCIMENTO", 65},             {"Vr. Original", "VALOR", 70, true, r, r, kValor},
            {"Vr. Aberto", "VALOR_ABERTO", 70, true, r, r, kValor},
            {"Vr. Atualizado", "VALOR_ATUALIZADO", 75, true, r, r, kValor},
            {"Vr.Pago", "VALOR_PAGO", 65, true, r, r, kValor}};
        criaColunas(dados, colunas, h, d);
        d.height = 5;
        // The search's boxes and company above the column titles.
        for (const auto& e : h.elements()) e->top += 11;
        h.height = 17;
        QStringList marcadas;
        for (const auto& [rotulo, marcada] : caixas) marcadas << QString("[%1] %2").arg(marcada ? "X" : " ", rotulo);
        h.addLabel("lblCaixas", 0, 0.5, 150, 5, marcadas.join("   "));
        h.addLabel("lblEmpresa", 0, 5.5, 190, 5, "Empresa: " + empresa);
        report::FontSpec negrito;
        negrito.sizePt = 8;
        negrito.bold = true;
        s.height = 8;
        s.addLabel("lblTotal", 0, 2, 30, 5, "Total").font = negrito;
        for (const auto& e : d.elements()) {
            if (e->displayFormat != kValor) continue;
            report::Element& soma = s.addSum("Soma" + e->field, e->left, 2, e->width, 5, e->field, kValor);
            soma.align = r;
            soma.font = negrito;
        }
        QRBand4->addLabel("lblUsuario", 62, 1.5, 36, 5, "Usuário: " + UsuarioBanco().trimmed()).font = QRLabel4->font;
    }
};

}  // namespace

void TF_Titulo_Pagar::B_PrintClick() {
    db::Query& q = *Q_TituloPagar;
    RelatorioListagemPagar r(&q, Combo_Empresa->currentText(),
                             {{"Abertos", CheckBox1->isChecked()}, {"Liquidados", CheckBox2->isChecked()},
                              {"Vencidos", CheckBox3->isChecked()}, {"PagFor", CheckBox4->isChecked()}});
    q.disableControls();
    struct Volta {
        db::Query& q;
        ~Volta() { q.enableControls(); }
    } volta{q};
    TF_Preview preview(this);
    preview.Execute(r.Report);
}

void RegistraJanelasPagar() {
    ui::registerWindow("F_Titulo_Pagar", [] { return new TF_Titulo_Pagar(nullptr); });
}
