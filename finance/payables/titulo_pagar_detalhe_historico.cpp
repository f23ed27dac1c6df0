// The read-only tabs of the payable detail: the payment history with its settled totals by currency and
// its print, the compensation of an advance, the titles an advance paid, the conversion the title belongs
// to, and the histories of cancelled electronic payments and of approvals. Nothing here writes.
#include <QDateTime>
#include <QGridLayout>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include "finance/payables/rotinas_pagar.h"
#include "finance/payables/titulo_pagar.h"
#include "finance/payables/titulo_pagar_detalhe.h"
#include "framework/korva.h"
#include "framework/preview.h"
#include "platform/db/data_source.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/report/document.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

using namespace pagar;

namespace {

// The columns every kind of payment-history row gives, in this order.
const char* const kColunasBaixa =
    "ESTORNO, SITUACAO, DATA, CODIGO_TIPO_BAIXA, USUARIO, DATA_CRIACAO, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA,\n"
    " DOCUMENTO, ACRESCIMOS, DESCONTOS, VALOR_LIQUIDO, VALOR_BRUTO, DESCONTO_DIARIO, CONCILIADO, CIFRA, COTACAO,\n"
    " OBSERVACAO, ORIGEM_LANCAMENTO, ORIGEM";

// A reversed payment stays among the title's payments here, marked by its reversal: the history shows it
// from the reversal (the reversed movement) beside the reversal itself, so it leaves the payments part.
const QString kSqlBaixa = QString(
    "SELECT /*PRG #4044*/ B.*,\n"
    " CASE WHEN T.CODIGO_INDICE <> NVL((SELECT MOEDA_NACIONAL FROM KORVA.CONFIG_KORVA), T.CODIGO_INDICE) THEN\n"
    "   (T.VALOR - ROUND(KORVA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE, T.CODIGO_INDICE), 2))\n"
    "   * KORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)\n"
    "  ELSE KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE) END VALOR_ABERTO,\n"
    " SUM(CASE WHEN B.SITUACAO = 'Aprovado' THEN CASE WHEN B.ESTORNO = 0 THEN B.VALOR_LIQUIDO ELSE -B.VALOR_LIQUIDO END\n"
    "     ELSE 0 END) OVER () VALOR_LIQUIDADO\n"
    "FROM (\n"
    // Payments.
    " SELECT 0 ESTORNO, 'Aprovado' SITUACAO, PAGAMENTO_TITULO.DATA, PAGAMENTO_TITULO.CODIGO_TIPO_BAIXA,\n"
    "  PAGAMENTO_TITULO.USUARIO, PAGAMENTO_TITULO.DATA_CRIACAO, NVL(CC.CODIGO_BANCO, 0) CODIGO_BANCO, AG.CODIGO_AGENCIA,\n"
    "  NVL(CC.NUMERO_CONTA, 0) NUMERO_CONTA, '(' || MB.ESPECIE || ') ' || MB.DOCUMENTO DOCUMENTO,\n"
    "  NVL(PAGAMENTO_TITULO.ACRESCIMO1, 0) + NVL(PAGAMENTO_TITULO.ACRESCIMO2, 0) ACRESCIMOS,\n"
    "  NVL(PAGAMENTO_TITULO.DESCONTO1, 0) + NVL(PAGAMENTO_TITULO.DESCONTO2, 0) DESCONTOS,\n"
    "  PAGAMENTO_TITULO.VALOR_LIQUIDO, PAGAMENTO_TITULO.VALOR VALOR_BRUTO, TP.DESCONTO_DIARIO,\n"
    "  CASE WHEN MB.SITUACAO = 'C' THEN '*' ELSE '' END CONCILIADO, I.CIFRA, PAGAMENTO_TITULO.COTACAO,\n"
    "  PAGAMENTO_TITULO.OBSERVACAO, PAGAMENTO_TITULO.ORIGEM_LANCAMENTO, 'Pagar' ORIGEM\n"
    " FROM KORVA_FIN.PAGAMENTO_TITULO PAGAMENTO_TITULO\n"
    "  JOIN KORVA_FIN.TITULO_PAGAR TP ON TP.SEQUENCIAL_TITULO_PAGAR = PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR\n"
    "  LEFT JOIN KORVA_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = PAGAMENTO_TITULO.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
    "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE\n"
    "  LEFT JOIN KORVA_FIN.AGENCIA AG ON AG.ID_AGENCIA = CC.ID_AGENCIA\n"
    "  LEFT JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = PAGAMENTO_TITULO.MOEDA_PAGAMENTO\n"
    " WHERE PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL\n"
    "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.ESTORNO_PAGAMENTO EP WHERE EP.SEQUENCIAL_PAGAMENTO_TITULO =\n"
    "       PAGAMENTO_TITULO.SEQUENCIAL_PAGAMENTO_TITULO)\n"
    "   /*FILTRO*/\n"
    // Invoice payments.
    " UNION ALL\n"
    " SELECT 0, 'Aprovado', F.DATA, F.CODIGO_TIPO_BAIXA, F.USUARIO, F.DATA_CRIACAO, 0, NULL, 0,\n"
    "  CASE WHEN NS.NUMERO_NOTA IS NOT NULL THEN '(DEV-NF: ' || NS.NUMERO_NOTA || ')'\n"
    "   ELSE '(' || E.CODIGO_ESPECIE || ') ' || TP.NUMERO_TITULO END,\n"
    "  NVL(F.ACRESCIMO1, 0) + NVL(F.ACRESCIMO2, 0), NVL(F.DESCONTO1, 0) + NVL(F.DESCONTO2, 0), F.VALOR_LIQUIDO, F.VALOR,\n"
    "  TP.DESCONTO_DIARIO, '', I.CIFRA, 0, F.OBSERVACAO, F.ORIGEM_LANCAMENTO,\n"
    "  CASE WHEN F.ORIGEM_LANCAMENTO = 'LTR' THEN 'Receber' ELSE 'Pagar' END\n"
    " FROM KORVA_FIN.PAGAMENTO_FATURA F\n"
    "  JOIN KORVA_FIN.TITULO_PAGAR TP ON TP.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\n"
    "  LEFT JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = TP.SEQUENCIAL_ESPECIE_TITULO\n"
    "  LEFT JOIN (SELECT ID_PAGAMENTO_FATURA, MAX(SEQUENCIAL_NOTA_SAIDA) SEQUENCIAL_NOTA_SAIDA FROM\n"
    "   KORVA_MAT.NOTA_DEVOLUCAO_ABATIMENTO GROUP BY ID_PAGAMENTO_FATURA) DA ON DA.ID_PAGAMENTO_FATURA = F.ID_PAGAMENTO_FATURA\n"
    "  LEFT JOIN KORVA_MAT.NOTA_DEVOLUCAO ND ON ND.SEQUENCIAL_NOTA_SAIDA = DA.SEQUENCIAL_NOTA_SAIDA\n"
    "  LEFT JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = ND.SEQUENCIAL_NOTA_SAIDA\n"
    "  LEFT JOIN KORVA.CONFIG_KORVA C ON 1 = 1\n"
    "  LEFT JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = CASE WHEN TP.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1\n"
    "   THEN C.MOEDA_ESTRANGEIRA1 ELSE C.MOEDA_NACIONAL END\n"
    " WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL\n"
    // Invoice payments awaiting approval.
    " UNION ALL\n"
    " SELECT 0, 'Aguardando Aprovação', W.DATA, W.CODIGO_TIPO_BAIXA, W.USUARIO, W.DATA_CRIACAO, 0, NULL, 0,\n"
    "  '(' || E.CODIGO_ESPECIE || ') ' || TP.NUMERO_TITULO, NVL(W.ACRESCIMO1, 0) + NVL(W.ACRESCIMO2, 0),\n"
    "  NVL(W.DESCONTO1, 0) + NVL(W.DESCONTO2, 0), W.VALOR_LIQUIDO, W.VALOR, TP.DESCONTO_DIARIO, '', I.CIFRA, 0,\n"
    "  W.OBSERVACAO, NULL, 'Pagar'\n"
    " FROM KORVA_GER.PAGAMENTO_FATURA_WF W\n"
    "  JOIN KORVA_FIN.TITULO_PAGAR TP ON TP.SEQUENCIAL_TITULO_PAGAR = W.SEQUENCIAL_TITULO_PAGAR\n"
    "  LEFT JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = TP.SEQUENCIAL_ESPECIE_TITULO\n"
    "  LEFT JOIN KORVA.CONFIG_KORVA C ON 1 = 1\n"
    "  LEFT JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = CASE WHEN TP.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1\n"
    "   THEN C.MOEDA_ESTRANGEIRA1 ELSE C.MOEDA_NACIONAL END\n"
    " WHERE W.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL AND W.SITUACAO = 'P'\n"
    // Reversed payments (the reversed movement) and the reversals (the movement they generated).
    "%1\n"
    "%2\n"
    ") B JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL\n"
    "ORDER BY B.DATA, B.DATA_CRIACAO");

// Builds one UNION ALL branch, so its columns must stay in the order and number of the first
// SELECT of kSqlBaixa. It is used twice: with 0 it shows the payment that was reversed, with 1 the
// reversal itself, differing in the bank movement joined and in where the date and user come from.
// ET.VALOR is positive in both branches and the ESTORNO flag carries the sign: a payment of 100
// that was reversed gives a 0 row and a 1 row of 100 each, which net to 0.
QString estornos(int estorno, const char* movimento, const char* data, const char* usuario) {
    // The first arg fills %1, the three-argument call then fills %2, %3 and %4 in one pass. The
    // parameters are therefore movement column, date, user, although %3 and %4 stand before %2 in
    // the text.
    return QString(
               " UNION ALL\n"
               " SELECT %1, 'Aprovado', %3, ET.CODIGO_TIPO_BAIXA, %4, EP.DATA_CRIACAO, NVL(CC.CODIGO_BANCO, 0),\n"
               "  AG.CODIGO_AGENCIA, NVL(CC.NUMERO_CONTA, 0), '(' || MB.ESPECIE || ') ' || MB.DOCUMENTO, 0, 0, ET.VALOR,\n"
               "  ET.VALOR, TP.DESCONTO_DIARIO, CASE WHEN MB.SITUACAO = 'C' THEN '*' ELSE '' END, I.CIFRA, 0, '', NULL,\n"
               "  'Pagar'\n"
               " FROM KORVA_FIN.ESTORNO_PAGAMENTO_TITULO ET\n"
               "  JOIN KORVA_FIN.ESTORNO_PAGAMENTO EP ON EP.ID_ESTORNO_PAGAMENTO = ET.ID_ESTORNO_PAGAMENTO\n"
               "  JOIN KORVA_FIN.TITULO_PAGAR TP ON TP.SEQUENCIAL_TITULO_PAGAR = ET.SEQUENCIAL_TITULO_PAGAR\n"
               "  LEFT JOIN KORVA_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.%2\n"
               "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE\n"
               "  LEFT JOIN KORVA_FIN.AGENCIA AG ON AG.ID_AGENCIA = CC.ID_AGENCIA\n"
               "  LEFT JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = TP.CODIGO_INDICE\n"
               " WHERE ET.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL")
        .arg(estorno)
        .arg(movimento, data, usuario);
}

// The currency of the title's foreign payments numbered n, in the order of their movements.
QString moedaPagamento(int n) {
    // Returns a scalar subquery, in parentheses, to be placed inside a larger statement that binds
    // SEQUENCIAL_TITULO_PAGAR. Each foreign currency is ranked by its lowest movement number, and
    // a payment without a movement counts as 0 and so comes first. With currency 3 on movement 40
    // and currency 2 on movements 30 and 50, currency 2 is number 1 and currency 3 is number 2. A
    // number above the count of currencies gives null.
    return QString("(SELECT X.MOEDA_PAGAMENTO FROM (SELECT P.MOEDA_PAGAMENTO, ROW_NUMBER() OVER (ORDER BY\n"
                   "  MIN(NVL(P.SEQUENCIAL_MOVIMENTO_BANCARIO, 0)), P.MOEDA_PAGAMENTO) N FROM KORVA_FIN.PAGAMENTO_TITULO P\n"
                   "  WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND P.MOEDA_PAGAMENTO <>\n"
                   "  NVL((SELECT MOEDA_NACIONAL FROM KORVA.CONFIG_KORVA), -1) GROUP BY P.MOEDA_PAGAMENTO) X WHERE X.N = %1)")
        .arg(n);
}

// Each payment is spread over five columns: national (N), the two configured foreign currencies
// (E1, E2) and the two currencies actually paid in (P1, P2). The outer SELECT takes E1 when
// CONTA_MOEDA_INTERNACIONAL is 0 and E1 is not zero, otherwise P1: with E1 = 0 and P1 = 300 it
// returns 300. Invoice payments are placed by the currency of the title. Reversed payments are
// left out altogether, so no negative row is needed for their reversals. A null
// MOEDA_INTERNACIONAL parameter matches nothing and leaves its column at 0.
const char* const kSqlResumo =
    "SELECT /*PRG #4044*/ NVL(SUM(R.N), 0) VALOR_LIQUIDADO_N,\n"
    " CASE WHEN NVL(MAX(C.CONTA_MOEDA_INTERNACIONAL), 0) = 0 AND NVL(SUM(R.E1), 0) <> 0 THEN SUM(R.E1) ELSE NVL(SUM(R.P1), 0) END\n"
    "  VALOR_LIQUIDADO1_E,\n"
    " CASE WHEN NVL(MAX(C.CONTA_MOEDA_INTERNACIONAL), 0) = 0 AND NVL(SUM(R.E2), 0) <> 0 THEN SUM(R.E2) ELSE NVL(SUM(R.P2), 0) END\n"
    "  VALOR_LIQUIDADO2_E\n"
    "FROM (\n"
    " SELECT CASE WHEN P.MOEDA_PAGAMENTO = C.MOEDA_NACIONAL THEN P.VALOR_LIQUIDO ELSE 0 END N,\n"
    "  CASE WHEN P.MOEDA_PAGAMENTO = C.MOEDA_ESTRANGEIRA1 THEN P.VALOR_LIQUIDO ELSE 0 END E1,\n"
    "  CASE WHEN P.MOEDA_PAGAMENTO = C.MOEDA_ESTRANGEIRA2 THEN P.VALOR_LIQUIDO ELSE 0 END E2,\n"
    "  CASE WHEN P.MOEDA_PAGAMENTO = :MOEDA_INTERNACIONAL1 THEN P.VALOR_LIQUIDO ELSE 0 END P1,\n"
    "  CASE WHEN P.MOEDA_PAGAMENTO = :MOEDA_INTERNACIONAL2 THEN P.VALOR_LIQUIDO ELSE 0 END P2\n"
    " FROM KORVA_FIN.PAGAMENTO_TITULO P LEFT JOIN KORVA.CONFIG_KORVA C ON 1 = 1\n"
    " WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.ESTORNO_PAGAMENTO EP\n"
    "  WHERE EP.SEQUENCIAL_PAGAMENTO_TITULO = P.SEQUENCIAL_PAGAMENTO_TITULO)\n"
    " UNION ALL\n"
    " SELECT CASE WHEN NVL(T.CODIGO_INDICE, -1) <> NVL(C.MOEDA_ESTRANGEIRA1, -2) THEN F.VALOR_LIQUIDO ELSE 0 END,\n"
    "  CASE WHEN T.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1 THEN F.VALOR_LIQUIDO ELSE 0 END,\n"
    "  CASE WHEN T.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA2 THEN F.VALOR_LIQUIDO ELSE 0 END,\n"
    "  CASE WHEN T.CODIGO_INDICE = :MOEDA_INTERNACIONAL1 THEN F.VALOR_LIQUIDO ELSE 0 END,\n"
    "  CASE WHEN T.CODIGO_INDICE = :MOEDA_INTERNACIONAL2 THEN F.VALOR_LIQUIDO ELSE 0 END\n"
    " FROM KORVA_FIN.PAGAMENTO_FATURA F JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\n"
    "  LEFT JOIN KORVA.CONFIG_KORVA C ON 1 = 1\n"
    " WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL) R LEFT JOIN KORVA.CONFIG_KORVA C ON 1 = 1";

// An advance counts where it is not refused, has a cost line with a commitment and is no trip advance.
const char* const kAdiantamentoValido =
    "T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, 'N') <> 'R'\n"
    "  AND EXISTS (SELECT 1 FROM KORVA_FIN.CUSTO_TITULO_PAGAR CT JOIN KORVA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO =\n"
    "      CT.CODIGO_EMPENHO WHERE CT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
    "  AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ADIANTAMENTO_VIAGEM AV WHERE AV.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)";

// Each branch returns the same three columns: the advance's value, an amount compensated and an
// amount refunded. The outer SELECT adds them up: an advance of 1000 with 300 compensated and 200
// refunded leaves a balance of 500. UNION ALL matters, since two equal instalments of 100 must
// both count. The rows fall into one group only while the branches carry the same advance value.
// The last branch adds zeros, so an advance not yet used still gives a row with its full balance.
QString sqlTotal() {
    // A QString copy is needed because the text below is joined with +, which does not work
    // between two plain character pointers.
    const QString v = kAdiantamentoValido;
    return
        "SELECT /*PRG #4044*/ X.VALOR_ADIANTAMENTO, NVL(SUM(X.COMPENSADO), 0) VALOR_COMPENSADO,\n"
        " NVL(SUM(X.RESSARCIDO), 0) VALOR_RESSARCIDO,\n"
        " X.VALOR_ADIANTAMENTO - (NVL(SUM(X.COMPENSADO), 0) + NVL(SUM(X.RESSARCIDO), 0)) SALDO\n"
        "FROM (\n"
        " SELECT AF.VALOR_ADIANTAMENTO, 0 COMPENSADO,\n"
        "  NVL(R.VALOR, 0) - NVL(KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER, SYSDATE), 0) RESSARCIDO\n"
        " FROM KORVA_FIN.TITULO_PAGAR T\n"
        "  JOIN KORVA_FIN.ADIANTAMENTO_FORNECEDOR AF ON AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
        "  JOIN KORVA_FIN.ADIANTAMENTO_RESARCIMENTO AR ON AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR\n"
        "  JOIN KORVA_FIN.TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = AR.SEQUENCIAL_TITULO_RECEBER\n"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND " + v + "\n"
        " UNION ALL\n"
        " SELECT T.VALOR, VN.VALOR_PAGO, 0 FROM KORVA_FIN.TITULO_PAGAR T\n"
        "  JOIN KORVA_MAT.VENCIMENTOS_NOTA VN ON VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND " + v + "\n"
        " UNION ALL\n"
        " SELECT T.VALOR, T.VALOR - NVL((SELECT SUM(VN.VALOR_PAGO) FROM KORVA_MAT.VENCIMENTOS_NOTA VN WHERE\n"
        "  VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0), 0 FROM KORVA_FIN.TITULO_PAGAR T\n"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, 'N') <> 'R'\n"
        "  AND EXISTS (SELECT 1 FROM KORVA_FIN.CUSTO_TITULO_PAGAR CT WHERE CT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "  AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ADIANTAMENTO_VIAGEM AV WHERE AV.SEQUENCIAL_TITULO_PAGAR =\n"
        "      T.SEQUENCIAL_TITULO_PAGAR)\n"
        "  AND EXISTS (SELECT 1 FROM KORVA_FIN.HISTORICO_OCORRENCIA H JOIN KORVA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA =\n"
        "      T.CODIGO_EMPRESA WHERE H.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND H.ID_OCORRENCIA_PAGAR =\n"
        "      P.OCORRENCIA_ADIANTAMENTO)\n"
        " UNION ALL\n"
        " SELECT T.VALOR, LEAST(NVL(N.VALOR_TOTAL, 0), T.VALOR), 0 FROM KORVA_FIN.TITULO_PAGAR T\n"
        "  JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\n"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND " + v + "\n"
        "  AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA VN WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        " UNION ALL\n"
        " SELECT T.VALOR, PA.VALOR_PAGO, 0 FROM KORVA_FIN.TITULO_PAGAR T\n"
        "  JOIN KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PA ON PA.SEQUENCIAL_TITULO_ADIANTAMENTO = T.SEQUENCIAL_TITULO_PAGAR\n"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE\n"
        " UNION ALL\n"
        " SELECT T.VALOR, 0, 0 FROM KORVA_FIN.TITULO_PAGAR T\n"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND " + v + " AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL\n"
        "  AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.ADIANTAMENTO_FORNECEDOR AF JOIN KORVA_FIN.ADIANTAMENTO_RESARCIMENTO AR ON\n"
        "      AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR WHERE AF.SEQUENCIAL_TITULO_PAGAR =\n"
        "      T.SEQUENCIAL_TITULO_PAGAR)\n"
        ") X GROUP BY X.VALOR_ADIANTAMENTO";
}

// Shared by the origin and destination grids. %1 is the expression shown as the value; %2 is the
// join text, which must introduce the alias T and may refer to C. The quoted column names double
// as grid headings and as field names read elsewhere (\"Chave\", \"Valor\", \"Conversão\",
// \"Data\"), so renaming one here means changing those reads too. A null conversion number returns
// no rows.
QString conversao(const char* valor, const char* ligacao) {
    return QString(
               "SELECT /*PRG #4044*/ T.SEQUENCIAL_TITULO_PAGAR \"Chave\", F.RAZAO_SOCIAL \"Fornecedor\",\n"
               " T.DATA_EMISSAO \"Emissão\", T.DATA_VENCIMENTO \"Vencimento\", %1 \"Valor\", T.CODIGO_EMPRESA_LOCAL \"Local\",\n"
               " T.CODIGO_EMPRESA \"Empresa\", T.NUMERO_TITULO \"Número Título\", C.SEQUENCIAL_CONVERSAO \"Conversão\",\n"
               " C.DATA \"Data\", E.CODIGO_ESPECIE \"Esp\", C.VALOR VALOR_CONVERSAO\n"
               "FROM KORVA_FIN.CONVERSAO_TITULO_PAGAR C\n"
               " JOIN %2\n"
               " LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
               " LEFT JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
               "WHERE C.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO AND T.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
               "ORDER BY T.SEQUENCIAL_TITULO_PAGAR")
        .arg(valor, ligacao);
}

// Brazilian format with two decimals whatever the workstation's locale: 1234.5 becomes 1.234,50.
QString dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// Reversal rows red, the others black; the focused grid's selected row white.
void pintaEstornos(ui::DBGrid& g, int linha, QPainter* p, bool selecionada) {
    // The flag is read from the row being painted, not from the query's current record, because
    // the grid paints many rows while the query stands on one. A selected row in a grid without
    // focus keeps its red or black.
    if (selecionada && g.hasFocus())
        p->setPen(Qt::white);
    else
        p->setPen(g.rowText(linha, "ESTORNO").toInt() == 1 ? Qt::red : Qt::black);
}

}  // namespace

// Builds the queries, grids and labels of these tabs; abreHistoricos later binds the title's key
// and loads them. It has to run first, because abreHistoricos and mostraResumo use most of these
// pointers without testing them. The tab sheets that receive the layouts must already exist.
void TF_Titulo_Pagar_Detalhe::criaHistoricos() {
    // "Histórico Pagamento".
    Q_Baixa = novaQuery(this, "Q_Baixa",
                        kSqlBaixa.arg(estornos(0, "ID_MOVIMENTO_ESTORNADO", "MB.DATA", "MB.USUARIO"),
                                      estornos(1, "ID_MOVIMENTO_GERADO", "EP.DATA", "EP.USUARIO")));
    sql_baixa = Q_Baixa->sql().text();
    // The formats are set after opening, so they also hold when the query is reopened with another
    // text. Each name listed must exist in the result, including the two computed totals of the
    // outer SELECT.
    Q_Baixa->afterOpen = [](db::Query& q) {
        for (const char* c : {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "VALOR_ABERTO", "VALOR_LIQUIDADO"})
            q.fieldByName(c).setDisplayFormat("##,###,##0.00");
    };
    // Finds the codes of the first two foreign currencies the title was paid in. Its two results
    // become parameters of Q_Resumo, so it must be opened before that query.
    Q_ConfigKorva = novaQuery(this, "Q_ConfigKorva",
                              "SELECT /*PRG #4044*/ C.CONTA_MOEDA_INTERNACIONAL, " + moedaPagamento(1) +
                                  " MOEDA_INTERNACIONAL1,\n " + moedaPagamento(2) +
                                  " MOEDA_INTERNACIONAL2 FROM KORVA.CONFIG_KORVA C");
    Q_Resumo = novaQuery(this, "Q_Resumo", kSqlResumo);
    auto* hist = new QVBoxLayout(TabSheet3);
    auto* barra = ui::addRow(hist);
    b_imprimir = new ui::SpeedButton(TabSheet3, "b_imprimir", "Im&prime");
    barra->addWidget(b_imprimir);
    barra->addStretch();
    b_imprimir->onClick = [this](QObject*) { b_imprimirClick(); };
    DBGrid1 = new ui::DBGrid(TabSheet3, "DBGrid1");
    // The payments' pop-up prints as the button does, while the button is enabled.
    auto* menuPagamentos = new ui::PopupMenu(this, "PopupMenuPagamentos");
    // Tied to b_imprimir, so the button has to be created before this line.
    pagar::itemDoBotao(menuPagamentos, "MenuItem6", "Imprime", "Ctrl+P", b_imprimir);
    ui::setPopupMenu(DBGrid1, menuPagamentos);
    DBGrid1->setDataSource(fonte(Q_Baixa));
    // Field name and heading of each column, in display order. ESTORNO is left out on purpose of
    // the list: it reaches the user as the row's colour, not as a column.
    const char* const colunas[][2] = {
        {"CONCILIADO", "Conc."},   {"DATA", "Data"},           {"CODIGO_TIPO_BAIXA", "Tipo"},
        {"CIFRA", "Moeda"},        {"VALOR_BRUTO", "Bruto"},   {"ACRESCIMOS", "Acréscimos"},
        {"DESCONTOS", "Descontos"}, {"VALOR_LIQUIDO", "Líquido"}, {"COTACAO", "Cotação"},
        {"CODIGO_BANCO", "Banco"}, {"CODIGO_AGENCIA", "Agência"}, {"NUMERO_CONTA", "Conta"},
        {"SITUACAO", "Situação"},  {"DOCUMENTO", "Documento"}, {"OBSERVACAO", "Observações"},
        {"USUARIO", "Usuário"},    {"DATA_CRIACAO", "Data Criação"}, {"ORIGEM", "Origem"}};
    // The headings hold accented letters as UTF-8 bytes, hence the explicit conversion.
    for (const auto& c : colunas) DBGrid1->addColumn(c[0], QString::fromUtf8(c[1]));
    // Dates, amounts and the longer texts need more than the grid's usual width to be read whole.
    for (const auto& [campo, largura] :
         {std::pair{"DATA", 80}, {"VALOR_BRUTO", 90}, {"ACRESCIMOS", 84}, {"DESCONTOS", 84}, {"VALOR_LIQUIDO", 90},
          {"COTACAO", 70}, {"SITUACAO", 80}, {"DOCUMENTO", 110}, {"OBSERVACAO", 160}, {"USUARIO", 90},
          {"DATA_CRIACAO", 90}})
        DBGrid1->setColumnWidth(DBGrid1->columnOfField(campo), largura);
    DBGrid1->setReadOnly(true);
    // The handler changes just the pen and leaves padrao true, so the cell's text is still drawn
    // by the grid in the chosen colour.
    DBGrid1->onDrawColumnCell = [](ui::DBGrid& g, QPainter* p, const QRect&, int linha, int, bool selecionada, bool& padrao) {
        padrao = true;
        pintaEstornos(g, linha, p, selecionada);
    };
    hist->addWidget(DBGrid1, 1);

    // The summary: a legend, the national column, the quotation column and the foreign column.
    auto* resumo = ui::addRow(hist);
    pnlLegenda = new ui::Panel(TabSheet3, "pnlLegenda");
    auto* leg = new QVBoxLayout(pnlLegenda);
    // The two legend colours repeat the ones pintaEstornos uses for the rows; change them
    // together.
    auto* baixa = new ui::Label(pnlLegenda, "lblLegendaBaixa", "Baixa");
    baixa->setFontStyle(Qt::black);
    auto* estorno = new ui::Label(pnlLegenda, "lblLegendaEstorno", "Estorno");
    estorno->setFontStyle(Qt::red);
    leg->addWidget(baixa);
    leg->addWidget(estorno);
    resumo->addWidget(pnlLegenda);
    // The summary's rows run across its columns: a caption and the national value, the quotation, the
    // foreign value. Each column is a panel of its own (the quotation and foreign ones are shown only for a
    // title in another currency); every cell has the same height and a row hidden in one column is hidden in
    // all, so the rows stay level.
    const int altura = fontMetrics().height() + 4;
    // Creates a panel, stores it in the member whose address is passed, and returns its grid
    // layout. The member is filled before the cells are created, because celula receives the panel
    // as their parent.
    auto coluna = [&](const char* nome, ui::Panel** painel) {
        *painel = new ui::Panel(TabSheet3, nome);
        auto* g = new QGridLayout(*painel);
        // With no spacing between rows, the position of a row depends only on the fixed height of
        // the cells above it, which is what keeps the three separate panels level.
        g->setVerticalSpacing(0);
        resumo->addWidget(*painel);
        return g;
    };
    // Places one label at a row and column. Amounts are right-aligned by default; the row captions
    // pass false to stay on the left. The object name matters for cells without a member, which
    // are looked up by it later.
    auto celula = [&](ui::Panel* painel, QGridLayout* g, int linha, int col, const char* nome, const QString& legenda = {},
                      bool valor = true) {
        ui::Label* l = new ui::Label(painel, nome, legenda);
        l->setFixedHeight(altura);
        if (valor) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(l, linha, col);
        return l;
    };
    // The row numbers mean the same in the three panels: 0 heading, 1 original, 2 updated, 3
    // settled in national currency, 4 and 5 settled in foreign currencies, 6 open. A new row must
    // be added to each panel at the same number.
    QGridLayout* nac = coluna("pnlRotulos", &pnlNacional);
    lblNacional = celula(pnlNacional, nac, 0, 1, "lblNacional", "Nacional");
    lblOriginal = celula(pnlNacional, nac, 1, 0, "lblOriginal", "Original", false);
    ValorOriginal = celula(pnlNacional, nac, 1, 1, "ValorOriginal");
    lblAtualizado = celula(pnlNacional, nac, 2, 0, "lblAtualizado", "Atualizado", false);
    ValorAtualizado = celula(pnlNacional, nac, 2, 1, "ValorAtualizado");
    lblLiquidadoN = celula(pnlNacional, nac, 3, 0, "lblLiquidadoN", "Liquidado", false);
    ValorLiquidadoN = celula(pnlNacional, nac, 3, 1, "ValorLiquidadoN");
    lblLiquidado1E = celula(pnlNacional, nac, 4, 0, "lblLiquidado1E", "Liquidado", false);
    ValorLiquidado1E = celula(pnlNacional, nac, 4, 1, "ValorLiquidado1E");
    lblLiquidado2E = celula(pnlNacional, nac, 5, 0, "lblLiquidado2E", "Liquidado", false);
    ValorLiquidado2E = celula(pnlNacional, nac, 5, 1, "ValorLiquidado2E");
    lblEmAberto = celula(pnlNacional, nac, 6, 0, "lblEmAberto", "Em Aberto", false);
    ValorEmAberto = celula(pnlNacional, nac, 6, 1, "ValorEmAberto");
    QGridLayout* cot = coluna("pnlCotacao", &pnlCotacao);
    celula(pnlCotacao, cot, 0, 0, "lblCotacao", "Cotação");
    CotacaoOriginal = celula(pnlCotacao, cot, 1, 0, "CotacaoOriginal");
    CotacaoAtualizada = celula(pnlCotacao, cot, 2, 0, "CotacaoAtualizada");
    // This cell and the next two stay blank and hold the height of the settled rows, so that the
    // open value's quotation lines up with row 6. Those of rows 4 and 5 are found by object name
    // in abreHistoricos when their row is shown or hidden, so their names must not change alone.
    celula(pnlCotacao, cot, 3, 0, "CotacaoLiquidadoN");
    celula(pnlCotacao, cot, 4, 0, "CotacaoLiquidado1");
    celula(pnlCotacao, cot, 5, 0, "CotacaoLiquidado2");
    CotacaoEmAberto = celula(pnlCotacao, cot, 6, 0, "CotacaoEmAberto");
    QGridLayout* est = coluna("pnlEstrangeira", &pnlEstrangeira);
    lblEstrangeira = celula(pnlEstrangeira, est, 0, 0, "lblEstrangeira", "Estrangeira");
    EstrangeiraOriginal = celula(pnlEstrangeira, est, 1, 0, "EstrangeiraOriginal");
    EstrangeiraAtualizada = celula(pnlEstrangeira, est, 2, 0, "EstrangeiraAtualizada");
    EstrangeiraLiquidadaN = celula(pnlEstrangeira, est, 3, 0, "EstrangeiraLiquidadaN");
    EstrangeiraLiquidada1 = celula(pnlEstrangeira, est, 4, 0, "EstrangeiraLiquidada1");
    EstrangeiraLiquidada2 = celula(pnlEstrangeira, est, 5, 0, "EstrangeiraLiquidada2");
    EstrangeiraEmAberto = celula(pnlEstrangeira, est, 6, 0, "EstrangeiraEmAberto");
    resumo->addStretch();

    // "Compensação" of an advance (the incoming-note tab of other titles).
    Q_Total = novaQuery(this, "Q_Total", sqlTotal());
    // abreHistoricos copies displayText into the labels, so these formats decide how the totals
    // look there.
    Q_Total->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR_ADIANTAMENTO", "VALOR_COMPENSADO", "VALOR_RESSARCIDO", "SALDO"})
            q.fieldByName(c).setDisplayFormat("##,###,##0.00");
    };
    // Lists the titles settled with this advance. Q_TitulosAdiantamento reads the same table from
    // the other side, listing the advances that settled this title.
    Q_TipoBaixa = novaQuery(this, "Q_TipoBaixa",
                            "SELECT /*PRG #4044*/ PA.SEQUENCIAL_TITULO_PAGAR \"Chave\", T.NUMERO_TITULO \"Número\",\n"
                            " F.RAZAO_SOCIAL \"Fornecedor\", T.DATA_BAIXA \"Data Baixa\", PA.VALOR_PAGO \"Valor Pago\"\n"
                            "FROM KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PA\n"
                            " JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = PA.SEQUENCIAL_TITULO_PAGAR\n"
                            " LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
                            "WHERE PA.SEQUENCIAL_TITULO_ADIANTAMENTO = :CHAVE ORDER BY PA.SEQUENCIAL_TITULO_PAGAR");
    Q_TipoBaixa->afterOpen = [](db::Query& q) { q.fieldByName("Valor Pago").setDisplayFormat(",0.00"); };

    // "Conversão".
    Q_Conversao = novaQuery(this, "Q_Conversao",
                            "SELECT /*PRG #4044*/ I.* FROM KORVA_FIN.ITEM_CONVERSAO_PAGAR I\n"
                            " WHERE I.SEQUENCIAL_TITULO_DESTINO = :SEQUENCIAL_TITULO_PAGAR");
    // One row per conversion item, with the part of the origin title that was converted (I.VALOR)
    // as its value, not the title's full value.
    Q_ConversaoOrigem = novaQuery(this, "Q_ConversaoOrigem",
                                  conversao("I.VALOR", "KORVA_FIN.ITEM_CONVERSAO_PAGAR I ON I.SEQUENCIAL_CONVERSAO = "
                                                       "C.SEQUENCIAL_CONVERSAO\n JOIN KORVA_FIN.TITULO_PAGAR T ON "
                                                       "T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_ORIGEM"));
    // The destination titles come through IN rather than a join to the items: a title that
    // received three items is listed once, with its own full value, instead of three times.
    Q_ConversaoDestino = novaQuery(
        this, "Q_ConversaoDestino",
        conversao("T.VALOR", "KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR IN (SELECT I.SEQUENCIAL_TITULO_DESTINO FROM "
                             "KORVA_FIN.ITEM_CONVERSAO_PAGAR I WHERE I.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO)"));
    for (db::Query* q : {Q_ConversaoOrigem, Q_ConversaoDestino})
        q->afterOpen = [](db::Query& c) { c.fieldByName("Valor").setDisplayFormat("##,###,##0.00"); };
    auto* conv = new QVBoxLayout(tbs_Conversao);
    lblConversao = new ui::Label(tbs_Conversao, "lblConversao");
    conv->addWidget(lblConversao);
    // Creates a read-only grid bound to a query and adds it to the layout with stretch, so it
    // takes the free height of the tab. It serves the conversion, advance, cancellation and
    // approval tabs.
    auto grade = [&](QWidget* pai, QBoxLayout* l, const char* nome, db::Query* q) {
        auto* g = new ui::DBGrid(pai, nome);
        g->setDataSource(fonte(q));
        g->setReadOnly(true);
        l->addWidget(g, 1);
        return g;
    };
    grdConversaoOrigem = grade(tbs_Conversao, conv, "grdConversaoOrigem", Q_ConversaoOrigem);
    grdConversaoDestino = grade(tbs_Conversao, conv, "grdConversaoDestino", Q_ConversaoDestino);
    // The current title navy and bold among the others; the focused grid's selected row white.
    for (ui::DBGrid* g : {grdConversaoOrigem, grdConversaoDestino})
        g->onDrawColumnCell = [this, g](ui::DBGrid&, QPainter* p, const QRect&, int linha, int, bool selecionada,
                                        bool& padrao) {
            padrao = true;
            // The row's key is compared as text with the title now open. The answer is worked out
            // at paint time, so the highlight follows the title without the grids being set up
            // again. A negative row number is never looked up.
            const bool proprio = linha >= 0 && g->rowText(linha, "Chave") ==
                                                   titulo().fieldByName("SEQUENCIAL_TITULO_PAGAR").asString();
            // Bold is set both ways, not just switched on, so that a painter already used for the
            // current title's row does not leave the next row bold.
            QFont f = p->font();
            f.setBold(proprio);
            p->setFont(f);
            // The order of the tests decides: the selected row of a focused grid is white even
            // when it is the current title, then navy for the current title, then black.
            p->setPen(selecionada && g->hasFocus() ? QColor(Qt::white) : proprio ? QColor(10, 36, 106) : QColor(Qt::black));
        };

    // "Títulos de Adiantamento".
    Q_TitulosAdiantamento = novaQuery(
        this, "Q_TitulosAdiantamento",
        "SELECT /*PRG #4044*/ A.SEQUENCIAL_TITULO_PAGAR, A.NUMERO_TITULO, A.VALOR, A.DATA_BAIXA, A.CODIGO_FORNECEDOR,\n"
        " F.RAZAO_SOCIAL, PA.VALOR_PAGO, SUM(PA.VALOR_PAGO) OVER () TOTAL_PAGO\n"
        "FROM KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PA\n"
        " JOIN KORVA_FIN.TITULO_PAGAR A ON A.SEQUENCIAL_TITULO_PAGAR = PA.SEQUENCIAL_TITULO_ADIANTAMENTO\n"
        " LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR\n"
        "WHERE PA.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR ORDER BY A.SEQUENCIAL_TITULO_PAGAR");
    // TOTAL_PAGO is a window sum repeated on each row, so the total under the grid can be read
    // from whichever row is current, without a loop or a second query.
    Q_TitulosAdiantamento->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR", "VALOR_PAGO", "TOTAL_PAGO"}) q.fieldByName(c).setDisplayFormat(",0.00;-,0.00");
    };
    auto* adi = new QVBoxLayout(tabTitulosAdiantamento);
    grdTitulosAdiantamento = grade(tabTitulosAdiantamento, adi, "grdTitulosAdiantamento", Q_TitulosAdiantamento);
    lblTotalPago = new ui::Label(tabTitulosAdiantamento, "lblTotalPago", "Total Pago");
    adi->addWidget(lblTotalPago);

    // "Histórico Cancelamento PagFor".
    Q_HistoricoCancelamentoPagFor = novaQuery(
        this, "Q_HistoricoCancelamentoPagFor",
        "SELECT /*PRG #4044*/ PE.ID_PAGAMENTO_ELETRONICO, PE.NUMERO, PE.DATA_PAGAMENTO, M.MODALIDADE_PAGAMENTO,\n"
        " DECODE(H.RETORNO, 'E', 'Enviado', 'O', 'OK', 'R', 'Rejeitado', 'F', 'Finalizado', H.RETORNO) RETORNO,\n"
        " H.USUARIO, H.DATA_CANCELAMENTO,\n"
        " CASE WHEN TO_NUMBER(TO_CHAR(H.DATA_BAIXA, 'YYYY')) < 1900 THEN NULL ELSE H.DATA_BAIXA END DATA_BAIXA\n"
        "FROM KORVA_FIN.HISTORICO_CANCELAMENTO_PAGFOR H\n"
        " LEFT JOIN KORVA_FIN.PAGAMENTO_ELETRONICO PE ON PE.ID_PAGAMENTO_ELETRONICO = H.ID_PAGAMENTO_ELETRONICO\n"
        " LEFT JOIN KORVA_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = H.ID_TITULO_PAGAR_MODALIDADE\n"
        "WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR ORDER BY H.DATA_CANCELAMENTO DESC");
    auto* pagfor = new QVBoxLayout(TabSheet7);
    // The query gives a null write-off date for years before 1900, so such a cell shows no date. A
    // RETORNO code outside the four translated ones is shown as stored.
    grdHistoricoCancelamentoPagFor = grade(TabSheet7, pagfor, "grdHistoricoCancelamentoPagFor", Q_HistoricoCancelamentoPagFor);

    // "Histórico Aprovação".
    Q_Parametros = novaQuery(this, "Q_Parametros",
                             "SELECT /*PRG #4044*/ MAX(NVL(P.QTDE_APROVACAO_FINANCEIRA, 1)) QTDE_APROVACAO_FINANCEIRA\n"
                             " FROM KORVA_FIN.PARAMETROS P WHERE (NVL(:CODIGO_EMPRESA, 0) = 0 OR P.CODIGO_EMPRESA = :CODIGO_EMPRESA)");
    // The first part adds the title's creation as a row with ORDEM 1, while the approval rows use
    // their own identifier as ORDEM; the date settles a tie. An existing title therefore has at
    // least the creation row, which is why the tab's visibility does not depend on this query
    // being empty.
    Q_HistoricoAprovacao = novaQuery(
        this, "Q_HistoricoAprovacao",
        "SELECT /*PRG #4044*/ X.* FROM (\n"
        " SELECT 'C' TIPO, 'Criação' DESCRICAO, T.USUARIO_CRIACAO USUARIO, T.DATA_CRIACAO DATA, 1 ORDEM\n"
        " FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
        " UNION ALL\n"
        " SELECT A.TIPO, DECODE(A.TIPO, 'V', 'Visto', 'A', 'Aprovação', 'R', 'Redirecionada', 'N', 'Não Aprovado', 'Pendente'),\n"
        "  A.USUARIO, A.DATA, A.ID_TITULO_PAGAR_APROVACAO\n"
        " FROM KORVA_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
        ") X ORDER BY X.ORDEM, X.DATA");
    auto* apr = new QVBoxLayout(tbsHistoricoAprovacao);
    grdHistoricoAprovacao = grade(tbsHistoricoAprovacao, apr, "grdHistoricoAprovacao", Q_HistoricoAprovacao);
}

// Called for each title loaded, so it must also undo the previous state: QWIDGETSIZE_MAX lifts the
// 220-pixel limit when a national title follows a foreign one.
void TF_Titulo_Pagar_Detalhe::MostraPaineisMoeda(bool estrangeira) {
    pnlLegenda->setVisible(true);
    pnlNacional->setVisible(true);
    pnlCotacao->setVisible(estrangeira);
    pnlEstrangeira->setVisible(estrangeira);
    // Beside the quotation and foreign columns the national one gives up room.
    pnlNacional->setMaximumWidth(estrangeira ? 220 : QWIDGETSIZE_MAX);
}

// Reloads these tabs for the title now open. The order counts: the currency rows are settled
// before the printing flag is taken from them, Q_ConfigKorva is opened before Q_Resumo, and
// Q_Baixa and Q_Resumo are opened before mostraResumo reads them. With no open title the key is
// null and the queries keyed by it match no row, so the previous title's data does not stay on
// screen.
void TF_Titulo_Pagar_Detalhe::abreHistoricos() {
    db::Query& t = titulo();
    const QVariant chave = t.active() ? t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value() : QVariant();
    const QString origem = t.active() ? t.fieldByName("ORIGEM").asString() : QString();
    // Closes, binds the title's key and opens again. It suits queries with a single key parameter;
    // those that need more, or another value, are reopened by hand below.
    auto reabre = [&](db::Query* q, const char* param) {
        q->close();
        q->paramByName(param).setValue(chave);
        q->open();
    };

    // 1. Compensation of an advance, or the incoming notes.
    reabre(Q_Total, "CHAVE");
    const bool adiantamento = origem == "A";
    TabSheet6->setCaption(adiantamento ? "Compensação" : "Nota Entrada");
    // The totals and the write-off box belong to an advance alone. The pointers are tested here
    // because criaHistoricos does not create these controls.
    if (pnlTotais) pnlTotais->setVisible(adiantamento);
    if (gbTipoBaixa) gbTipoBaixa->setVisible(adiantamento);
    // For an advance the incoming notes share the tab with the write-off box and are held to 132
    // pixels; otherwise the limit is lifted and they may fill it.
    if (gbNotaEntrada) gbNotaEntrada->setMaximumHeight(adiantamento ? 132 : QWIDGETSIZE_MAX);
    const auto total = [&](const char* c) {
        return Q_Total->isEmpty() ? QString() : Q_Total->fieldByName(c).displayText();
    };
    // One test stands for the four labels, so they have to be created together.
    if (ValorAdiantamento) {
        ValorAdiantamento->setCaption(total("VALOR_ADIANTAMENTO"));
        ValorCompensado->setCaption(total("VALOR_COMPENSADO"));
        ValorRessarcido->setCaption(total("VALOR_RESSARCIDO"));
        ValorSaldo->setCaption(total("SALDO"));
    }

    // 2. Captions of the settled totals by currency.
    const db::ResultSet moedas = conexao().select(
        "SELECT (SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = C.MOEDA_NACIONAL),\n"
        " (SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1),\n"
        " (SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = " + moedaPagamento(1) + "),\n"
        " (SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = " + moedaPagamento(2) + "),\n"
        " NVL(C.CONTA_MOEDA_INTERNACIONAL, 0), C.MOEDA_NACIONAL FROM KORVA.CONFIG_KORVA C",
        {{"SEQUENCIAL_TITULO_PAGAR", chave}});
    // With no configuration row this is an empty list, and each value read from it below turns
    // into empty text or 0 instead of failing. The indexes follow the column order of the SELECT
    // above.
    const QVariantList m = moedas.rows.value(0);
    const QString nacional = m.value(0).toString(), estrangeira1 = m.value(1).toString(), pagamento1 = m.value(2).toString(),
                  pagamento2 = m.value(3).toString();
    const int conta = m.value(4).toInt();
    lblNacional->setCaption("Nacional (" + nacional + ") ");
    const QVariant indice = t.active() ? t.fieldByName("CODIGO_INDICE").value() : QVariant();
    // A title counts as foreign only when both its currency and the national one are known and
    // differ: codes 2 and 1 give true, while a null on either side gives false and leaves the
    // quotation and foreign panels hidden.
    const bool estrangeira = !indice.isNull() && !m.value(5).isNull() && indice.toInt() != m.value(5).toInt();
    QString legenda = t.active() ? t.fieldByName("CIFRA").asString() : QString();
    if (estrangeira) legenda = CifraMoeda(indice);
    MostraPaineisMoeda(estrangeira);
    // Shows or hides settled row 4 in the three panels at once; hiding it in one alone would shift
    // the rows below out of line. The quotation cell has no member and is found by object name,
    // and the result is used without a test, so the name must match the one given in
    // criaHistoricos.
    auto linha1 = [this](bool v) {
        lblLiquidado1E->setVisible(v);
        ValorLiquidado1E->setVisible(v);
        pnlCotacao->findChild<QWidget*>("CotacaoLiquidado1")->setVisible(v);
        EstrangeiraLiquidada1->setVisible(v);
    };
    auto linha2 = [this](bool v) {
        lblLiquidado2E->setVisible(v);
        ValorLiquidado2E->setVisible(v);
        pnlCotacao->findChild<QWidget*>("CotacaoLiquidado2")->setVisible(v);
        EstrangeiraLiquidada2->setVisible(v);
    };
    // The captions are reset first because not each branch below sets them, and otherwise the
    // currency of the previous title would remain.
    lblLiquidado1E->setCaption("Liquidado");
    lblLiquidado2E->setCaption("Liquidado");
    if (moedas.rows.isEmpty()) {
        linha1(false);
        linha2(true);
    } else if (estrangeira1.isEmpty() && pagamento1.isEmpty() && pagamento2.isEmpty() && conta == 0) {
        linha1(false);
        linha2(false);
    } else if (conta != 1 && pagamento1.isEmpty() && pagamento2.isEmpty()) {
        // No foreign payment so far, but a first foreign currency may be configured: if its symbol
        // is US$, row 4 reads \"Liquidado (US$)\" and row 5 is hidden.
        linha1(true);
        linha2(false);
        lblLiquidado1E->setCaption("Liquidado (" + estrangeira1 + ")");
    } else {
        // The title has foreign payments, or the configuration flag is 1. The rows follow the
        // currencies actually paid: one foreign currency shows row 4 alone, two show both rows,
        // none hides both. The foreign column's heading gains the first paid currency after the
        // title's own symbol.
        legenda += " " + pagamento1;
        linha1(!pagamento1.isEmpty());
        linha2(!pagamento2.isEmpty());
        if (!pagamento1.isEmpty()) lblLiquidado1E->setCaption("Liquidado (" + pagamento1 + ")");
        if (!pagamento2.isEmpty()) lblLiquidado2E->setCaption("Liquidado (" + pagamento2 + ")");
    }
    lblEstrangeira->setCaption(legenda);
    // isHidden tells whether the label itself was hidden. isVisible would not do, since it is also
    // false while another tab is in front. HistoricoPagamento reads this flag to print the same
    // settled rows as the screen.
    liquidado1Oculto_ = lblLiquidado1E->isHidden();

    // 4. The payment history, printable when it has rows; 5. the settled totals.
    Q_Baixa->close();
    // TotalPagoSemModalidade leaves a filtered statement in this query, so the full text is
    // restored on each load.
    Q_Baixa->setSql(sql_baixa);
    Q_Baixa->paramByName("SEQUENCIAL").setValue(chave);
    // An invalid QTime beside a valid date makes midnight, so open values are computed for the
    // server's day and do not depend on the hour or on the workstation's clock.
    Q_Baixa->paramByName("HOJE").setValue(QDateTime(DataHoraServidor().date(), QTime()));
    Q_Baixa->open();
    // The pop-up item made with itemDoBotao goes by this button, so its state needs no separate
    // update.
    b_imprimir->setEnabled(!Q_Baixa->isEmpty());
    reabre(Q_ConfigKorva, "SEQUENCIAL_TITULO_PAGAR");
    Q_Resumo->close();
    Q_Resumo->paramByName("SEQUENCIAL").setValue(chave);
    // Without a configuration row the currency is passed as null, which equals no payment's
    // currency, so the matching column sums to 0.
    Q_Resumo->paramByName("MOEDA_INTERNACIONAL1").setValue(Q_ConfigKorva->isEmpty() ? QVariant()
                                                                                    : Q_ConfigKorva->fieldByName("MOEDA_INTERNACIONAL1").value());
    Q_Resumo->paramByName("MOEDA_INTERNACIONAL2").setValue(Q_ConfigKorva->isEmpty() ? QVariant()
                                                                                    : Q_ConfigKorva->fieldByName("MOEDA_INTERNACIONAL2").value());
    Q_Resumo->open();
    // Must come after both queries are open: the open value depends on whether Q_Baixa has rows
    // and the settled values come from Q_Resumo.
    mostraResumo();

    // 6. Cancelled electronic payments, approvals, the notes and the titles an advance paid.
    reabre(Q_HistoricoCancelamentoPagFor, "SEQUENCIAL_TITULO_PAGAR");
    TabSheet7->setTabVisible(!Q_HistoricoCancelamentoPagFor->isEmpty());
    Q_Parametros->close();
    // A null or zero company makes the query look at the parameters of all companies and take the
    // highest number of approvals.
    Q_Parametros->paramByName("CODIGO_EMPRESA").setValue(t.active() ? t.fieldByName("CODIGO_EMPRESA").value() : QVariant());
    Q_Parametros->open();
    reabre(Q_HistoricoAprovacao, "SEQUENCIAL_TITULO_PAGAR");
    // The tab appears when two or more approvals are required; an unset quantity counts as 1 and
    // keeps it hidden. The query is a MAX without grouping, which returns exactly one row, so the
    // field is read without an empty test.
    tbsHistoricoAprovacao->setTabVisible(Q_Parametros->fieldByName("QTDE_APROVACAO_FINANCEIRA").asInteger() > 1);
    reabre(Q_NotaEntrada, "T");
    B_AnexosNotaEntrada->setEnabled(!Q_NotaEntrada->isEmpty());
    reabre(Q_TipoBaixa, "CHAVE");

    // 7. The conversion the title belongs to, as origin or destination.
    const QVariant conversao = valor(
        "SELECT MIN(SEQUENCIAL_CONVERSAO) FROM KORVA_FIN.ITEM_CONVERSAO_PAGAR WHERE SEQUENCIAL_TITULO_ORIGEM = :T OR\n"
        " SEQUENCIAL_TITULO_DESTINO = :T",
        {{"T", chave}});
    // The lookup above takes the lowest number when the title is part of several conversions. When
    // it is part of none, MIN gives null, both queries come back empty and the tab is hidden
    // below.
    for (db::Query* q : {Q_ConversaoOrigem, Q_ConversaoDestino}) {
        q->close();
        q->paramByName("SEQUENCIAL_CONVERSAO").setValue(conversao);
        q->open();
    }
    reabre(Q_Conversao, "SEQUENCIAL_TITULO_PAGAR");
    tbs_Conversao->setTabVisible(!Q_ConversaoDestino->isEmpty());
    // The conversion's number, date and total are repeated on each destination row, so the first
    // row is enough for the caption.
    if (!Q_ConversaoDestino->isEmpty())
        lblConversao->setCaption("Conversão: " + Q_ConversaoDestino->fieldByName("Conversão").asString() + "   Data: " +
                                 Q_ConversaoDestino->fieldByName("Data").displayText() + "   Valor: " +
                                 dinheiro(Q_ConversaoDestino->fieldByName("VALOR_CONVERSAO").asFloat()));

    // 8. The advance titles that paid this one.
    reabre(Q_TitulosAdiantamento, "SEQUENCIAL_TITULO_PAGAR");
    tabTitulosAdiantamento->setTabVisible(!Q_TitulosAdiantamento->isEmpty());
    lblTotalPago->setCaption("Total Pago: " + (Q_TitulosAdiantamento->isEmpty()
                                                   ? QString()
                                                   : Q_TitulosAdiantamento->fieldByName("TOTAL_PAGO").displayText()));

    // 9. Cancelled write-offs.
    reabre(Q_HistoricoCancelamento, "ID_DOCUMENTO");
}

// Fills the summary labels from three sources: the title's own fields, the settled sums of
// Q_Resumo and the open value of Q_Baixa. VALOR_ABERTO is the same on each row, so the current row
// does not matter. For a foreign title it is the value less what was settled in its currency,
// times today's rate: 1000 less 400 at a rate of 5.20 gives 3120.00.
void TF_Titulo_Pagar_Detalhe::mostraResumo() {
    db::Query& t = titulo();
    const auto texto = [&](const char* c) { return t.active() ? t.fieldByName(c).displayText() : QString(); };
    const auto resumo = [&](const char* c) {
        return Q_Resumo->isEmpty() ? dinheiro(0) : dinheiro(Q_Resumo->fieldByName(c).asFloat());
    };
    ValorOriginal->setCaption(texto("VALOR_TITULO"));
    ValorAtualizado->setCaption(texto("VALOR_ATUALIZADO"));
    ValorLiquidadoN->setCaption(resumo("VALOR_LIQUIDADO_N"));
    ValorLiquidado1E->setCaption(resumo("VALOR_LIQUIDADO1_E"));
    ValorLiquidado2E->setCaption(resumo("VALOR_LIQUIDADO2_E"));
    // Without payments the open value is the title's updated value.
    ValorEmAberto->setCaption(Q_Baixa->isEmpty() ? texto("VALOR_ATUALIZADO")
                                                 : dinheiro(Q_Baixa->fieldByName("VALOR_ABERTO").asFloat()));
    CotacaoOriginal->setCaption(texto("VALOR_CAMBIO"));
    // The updated and the open values are both converted at today's quotation, hence the same
    // field in two cells; the original value keeps the title's own rate.
    CotacaoAtualizada->setCaption(texto("COTACAO_HOJE"));
    CotacaoEmAberto->setCaption(texto("COTACAO_HOJE"));
    EstrangeiraOriginal->setCaption(texto("VALOR_TOTAL"));
    EstrangeiraAtualizada->setCaption(texto("VALOR_ATUALIZADO_DOLAR"));
    EstrangeiraLiquidadaN->setCaption(texto("VALOR_LIQUIDO_DOLAR"));
    EstrangeiraLiquidada1->setCaption(texto("VALOR_LIQUIDO_DOLAR"));
    EstrangeiraLiquidada2->setCaption(texto("VALOR_LIQUIDO_DOLAR"));
    EstrangeiraEmAberto->setCaption(texto("VALOR_ATUALIZADO_DOLAR"));
}

// Reuses Q_Baixa with an extra condition and leaves it open that way, so the history grid shows
// the filtered rows until abreHistoricos runs again. The title must be open, since its key is read
// without a test.
double TF_Titulo_Pagar_Detalhe::TotalPagoSemModalidade() {
    Q_Baixa->close();
    // replace changes the string it is called on, so it works on a copy and sql_baixa keeps its
    // marker. The marker stands only in the direct payments part, whose table alias the condition
    // names; the other parts of the union come unfiltered.
    Q_Baixa->setSql(QString(sql_baixa).replace("/*FILTRO*/", "AND pagamento_titulo.id_titulo_pagar_modalidade is null"));
    Q_Baixa->paramByName("SEQUENCIAL").setValue(titulo().fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    Q_Baixa->paramByName("HOJE").setValue(QDateTime(DataHoraServidor().date(), QTime()));
    Q_Baixa->open();
    double total = 0;
    for (Q_Baixa->first(); !Q_Baixa->eof(); Q_Baixa->next()) {
        const double bruto = Q_Baixa->fieldByName("VALOR_BRUTO").asFloat();
        // Amounts are stored positive, so the flag gives the sign. Rows of 500 and 200 plus a
        // reversal of 200 add up to 500.
        total += Q_Baixa->fieldByName("ESTORNO").asInteger() != 0 ? -bruto : bruto;
    }
    // Leaves the query on its first row rather than past the end, where the loop stopped.
    Q_Baixa->first();
    return total;
}

// Draws the report from the rows already loaded in Q_Baixa and Q_Resumo and from the labels'
// state, without reopening anything; abreHistoricos must have run for this title. It walks Q_Baixa
// and returns it to the first row.
report::Document TF_Titulo_Pagar_Detalhe::HistoricoPagamento() {
    db::Query& t = titulo();
    report::Document doc;
    doc.title = "Histórico Pagamento";
    report::PageSetup a4;
    const double largura = a4.pageWidthMm() - a4.margins.left - a4.margins.right;
    // Top of the footer line: 10 mm above the bottom margin. Rows and page breaks are measured
    // against it.
    const double fim = a4.pageHeightMm() - a4.margins.bottom - 10;
    report::FontSpec normal;
    normal.sizePt = 8;
    report::FontSpec negrito = normal;
    negrito.bold = true;
    // From here on titulo names this font and hides the method of the same name, which is why the
    // title's query was taken into t beforehand.
    report::FontSpec titulo = negrito;
    titulo.sizePt = 12;
    const std::optional<QImage> logo = LogotipoEmpresa();
    // Column positions of the detail band, in millimetres from the left margin.
    const struct {
        const char *legenda, *campo;
        // Each column starts where the previous one ends: 41 + 17 = 58, 58 + 16 = 74, up to 174 +
        // 23 = 197 mm. The header's right-hand texts, the summary and the page number end at the
        // same 197 mm, so a wider column means moving those after it and taking the width from
        // another.
        double x, w;
        // Marks amounts: they are right-aligned under a right-aligned heading and formatted from
        // the number; the other columns print the field's display text.
        bool dinheiro;
    } cols[] = {{"Conc.", "CONCILIADO", 0, 8, false},          {"Data", "DATA", 8, 16, false},
                {"Tipo", "CODIGO_TIPO_BAIXA", 24, 8, false},   {"Moeda", "CIFRA", 32, 9, false},
                {"Bruto", "VALOR_BRUTO", 41, 17, true},        {"Acréscimos", "ACRESCIMOS", 58, 16, true},
                {"Descontos", "DESCONTOS", 74, 16, true},      {"Líquido", "VALOR_LIQUIDO", 90, 17, true},
                {"Banco", "CODIGO_BANCO", 107, 9, false},      {"Agência", "CODIGO_AGENCIA", 116, 11, false},
                {"Conta", "NUMERO_CONTA", 127, 15, false},     {"Documento", "DOCUMENTO", 142, 32, false},
                {"Usuário", "USUARIO", 174, 23, false}};
    const auto valor = [](double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); };
    int pagina = 0;
    // The page, its number and the vertical position are shared by the two lambdas below, which
    // capture them by reference. cabecalho must run once before anything else is drawn, because p
    // is null until then.
    report::Page* p = nullptr;
    double y = 0;
    const auto cabecalho = [&] {
        p = &doc.addPage(a4);
        ++pagina;
        const double x0 = a4.margins.left;
        // Each page restarts at the top margin. The steps that follow, 13 + 5 + 7 + 5, put the
        // first row 30 mm below it.
        y = a4.margins.top;
        if (logo) p->add(report::Item::makeImage({x0, y, 30, 12}, *logo));
        p->add(report::Item::makeText({x0 + 35, y, largura - 35, 7}, "Histórico Pagamento", titulo));
        y += 13;
        p->add(report::Item::makeText({x0, y, 100, 5}, "Empresa: " + t.fieldByName("RAZAO_SOCIAL_EMPRESA").asString(), normal));
        p->add(report::Item::makeText({x0 + 110, y, 80, 5}, "N° Título: " + t.fieldByName("NUMERO_TITULO").asString(), normal));
        y += 5;
        p->add(report::Item::makeText({x0, y, 100, 5}, "Fornecedor: " + t.fieldByName("RAZAO_SOCIAL_FORNECEDOR").asString(),
                                      normal));
        p->add(report::Item::makeText({x0 + 110, y, 40, 5}, "Vencimento: " + t.fieldByName("DATA_VENCIMENTO").displayText(),
                                      normal));
        p->add(report::Item::makeText({x0 + 150, y, 47, 5}, "Valor: " + valor(t.fieldByName("VALOR").asFloat()), normal));
        y += 7;
        for (const auto& c : cols)
            p->add(report::Item::makeText({x0 + c.x, y, c.w, 5}, QString::fromUtf8(c.legenda), negrito,
                                          c.dinheiro ? report::Align::Right : report::Align::Left));
        y += 5;
    };
    // Draws on the page p points to and prints the current number, so on a page break it has to
    // run before cabecalho moves both on to the next page.
    const auto rodape = [&] {
        const double x0 = a4.margins.left;
        p->add(report::Item::makeText({x0, fim, 80, 5}, "Korva ERP - Contas a Pagar", normal));
        p->add(report::Item::makeText({x0 + 80, fim, 60, 5},
                                      "Emissão : " + db::serverNow().toString("dd/MM/yyyy hh:mm:ss"), normal));
        p->add(report::Item::makeText({x0 + 150, fim, 47, 5}, "Página " + QString::number(pagina), normal,
                                      report::Align::Right));
    };
    cabecalho();
    db::Query& b = *Q_Baixa;
    for (b.first(); !b.eof(); b.next()) {
        // Rows stop 30 mm above the footer. The summary after the last row checks no page break of
        // its own and relies on this reserve, so adding lines to it means raising the figure.
        if (y > fim - 30) {
            rodape();
            cabecalho();
        }
        for (const auto& c : cols) {
            const db::Field& f = b.fieldByName(c.campo);
            const QString texto = c.dinheiro ? valor(f.asFloat()) : f.displayText();
            p->add(report::Item::makeText({a4.margins.left + c.x, y, c.w, 4.5}, texto, normal,
                                          c.dinheiro ? report::Align::Right : report::Align::Left));
        }
        y += 4.5;
    }
    // The loop ended past the last row; the open value below is read from the current row, so the
    // query goes back to the first.
    b.first();
    // The summary: the foreign settled value only where the screen shows it.
    y += 4;
    const double x0 = a4.margins.left;
    QStringList linhas;
    linhas << "Original " + valor(t.fieldByName("VALOR").asFloat())
           << "Atualizado " + valor(t.fieldByName("VALOR_LIQUIDO").asFloat());
    const QString liquidadoN = liquidado1Oculto_ ? lblLiquidadoN->caption() : QString("Liquidado");
    // This line prints in both cases, while the foreign settled line after it is skipped when the
    // screen hides its row, leaving four summary lines instead of five.
    linhas << liquidadoN + " " + valor(Q_Resumo->isEmpty() ? 0 : Q_Resumo->fieldByName("VALOR_LIQUIDADO_N").asFloat());
    if (!liquidado1Oculto_)
        linhas << "Liquidado " + valor(Q_Resumo->isEmpty() ? 0 : Q_Resumo->fieldByName("VALOR_LIQUIDADO1_E").asFloat());
    linhas << "Em Aberto " + valor(b.isEmpty() ? 0 : b.fieldByName("VALOR_ABERTO").asFloat());
    for (const QString& l : linhas) {
        p->add(report::Item::makeText({x0 + 120, y, 77, 5}, l, negrito, report::Align::Right));
        y += 5;
    }
    // The loop closes a page only when another follows, so the last page, or a single one, gets
    // its footer here.
    rodape();
    return doc;
}

// The query is tested for being open before being tested for rows. There is no return after the
// message: the method counts on silentAbort to leave the handler, otherwise an empty report would
// be built.
void TF_Titulo_Pagar_Detalhe::b_imprimirClick() {
    if (!Q_Baixa->active() || Q_Baixa->isEmpty()) {
        ui::showMessage("Não há Dados para Imprimir! ", ui::MessageKind::Information);
        ui::silentAbort();
    }
    // The document is a local that outlives the preview, so the preview can read its pages for as
    // long as Execute runs.
    report::Document doc = HistoricoPagamento();
    TF_Preview preview(this);
    preview.Execute(doc);
}
