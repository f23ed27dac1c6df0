/*
 * Builds printed receipts from SQL queries created once in the constructor and run again with new
 * parameters while the document is made. Recibos drives the run: layout A prints a page per title
 * from its own query, while the other layouts open Q_Recibo and print a page for each of its rows.
 * For such a row, abreDoPagador reruns the detail queries and corpo draws the text. The current
 * rows of Q_Recibo and Q_Empresa_Report are shared state that these methods read without being
 * handed them, so both must stay in place until the page is drawn. The ids of the chosen titles
 * must be in KORVA.CLAUSULA_IN under key 0 before the run starts.
 */
#include "finance/payables/titulo_pagar_data_pagamento.h"

#include <QHash>
#include <QLocale>

#include "finance/payables/rotinas_pagar.h"
#include "framework/korva.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

// Set by the constructor, so it points at the window created last.
TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento = nullptr;

namespace {

// Index 0 is January, so a QDate month has to be lowered by one. The text holds a non-ASCII letter
// and is read back as UTF-8 in AtualEmissao.
const char* kMeses[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO", "SETEMBRO",
                        "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

QString dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// The selected titles' payee: the customer when the title has one, else the supplier; a customer and a
// supplier of one code are told apart by the payee's kind.
const char* kPagador = "NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR)";
// Both expressions test the same column and have to agree: customer 7 with supplier 12 gives payee
// 7 of kind C, and no customer with supplier 12 gives payee 12 of kind F. They name the alias T,
// so a query that embeds them must call the title table T.
const char* kTipoPagador = "CASE WHEN T.CODIGO_CLIENTE IS NULL THEN 'F' ELSE 'C' END";

using pagar::novaQuery;

}  // namespace

// Creates the date field and the queries without running the receipts. The SQL is assembled from
// shared fragments, so a change to one fragment reaches each query that embeds it.
TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(QWidget* owner)
    : TFilter(owner, "F_Titulo_Pagar_DataPagamento") {
    setCaption("Informe a data");
    F_Titulo_Pagar_DataPagamento = this;
    data_pagamento = ui::labelled(ui::addRow(Corpo), "Data Pagamento", new ui::DateEdit(this, "data_pagamento"));
    // The quoted aliases keep their case and accent, and corpo reads the fields by those exact
    // names. "Filial" carries the street and number, "Endereço" the city and CEP.
    Q_Empresa_Report = novaQuery(
        this, "Q_Empresa_Report",
        "SELECT /*PRG #4043*/ E.RAZAO_SOCIAL, E.UF, E.ENDERECO || ', ' || E.NUMERO \"Filial\", E.CIDADE || '-' || E.CEP \"Endereço\",\n"
        " E.CIDADE, E.CIDADE || ' - ' || E.UF CIDADE_UF, E.TELEFONE FAX, E.CGC, KORVA.FORMATA_CNPJ(E.CGC) CGC_FORMATADO,\n"
        " E.INSCRICAO_ESTADUAL, KORVA.FORMATA_RG_INSCRICAO(E.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_FORMATADO\n"
        " FROM KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // A title must be in the id list and belong to a company permitted to the database session's
    // user; a chosen title of another company drops out silently. With an empty list the queries
    // built on this filter find no titles.
    const QString selecionados =
        " T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)\n"
        " AND T.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS EP WHERE EP.USUARIO = USER)\n";
    // One row per company, payee, payee kind and open or settled state, so a payee with two open
    // titles and one settled title gives two rows. The sort by column 7, BAIXA_LIQUIDADA, puts the
    // open row first, and the sort by company lets Recibos change the company data once per
    // company. :POR_DATA = 0 switches the date test off; with 1 a title needs a title payment on
    // the day of :data.
    Q_Recibo = novaQuery(
        this, "Q_Recibo",
        QString("SELECT /*PRG #4043*/ %1 CODIGO_FORNECEDOR, MAX(NVL(C.RAZAO_SOCIAL, F.RAZAO_SOCIAL)) RAZAO_SOCIAL_FORNECEDOR,\n"
                " MAX(NVL(C.ENDERECO, F.ENDERECO) || ', ' || NVL(C.NUMERO, F.NUMERO)) ENDERECO_FORNECEDOR,\n"
                " MAX(NVL(C.CIDADE, F.CIDADE)) CIDADE_FORNECEDOR, MAX(NVL(C.UF, F.UF)) UF,\n"
                " KORVA.FORMATA_CNPJ(MAX(NVL(C.CGC, F.CGC))) CGC, CASE WHEN T.DATA_BAIXA IS NULL THEN 0 ELSE 1 END BAIXA_LIQUIDADA,\n"
                " SUM(KORVA_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR)) VALOR_LIQUIDO, SUM(T.VALOR) VALOR_TOTAL,\n"
                " KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(%1, :data) NUMERO_TITULO,\n"
                " TRIM(KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO(%1, :data)) EMISSAO,\n"
                " KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO(%1, :data) VENCIMENTO,\n"
                " TRIM(KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO(%1, :data)) OBSERVACAO, %3 TIPO_PAGADOR,\n"
                " T.CODIGO_EMPRESA\n"
                "FROM KORVA_FIN.TITULO_PAGAR T\n"
                " LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
                " LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
                "WHERE %2 AND (:POR_DATA = 0 OR EXISTS (SELECT 1 FROM KORVA_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR =\n"
                "   T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(P.DATA) = TRUNC(:data)))\n"
                "GROUP BY T.CODIGO_EMPRESA, %1, %3, CASE WHEN T.DATA_BAIXA IS NULL THEN 0 ELSE 1 END ORDER BY T.CODIGO_EMPRESA, 1, 7")
            .arg(kPagador, selecionados, kTipoPagador));
    // The payment lines of one payee's selected titles, whatever their date: title and invoice payments, both
    // bank movements of each reversal (the reversed one as paid, the one it made taking it back) and the
    // occurrences that change the title's value.
    const QString doPagador =
        QString(" %1 = :CODIGO_FORNECEDOR AND %2 = :TIPO_PAGADOR AND T.CODIGO_EMPRESA = :EMPRESA_PAGADORA AND %3\n")
            .arg(kPagador, kTipoPagador, selecionados);
    // Five sources share four columns, named by the first SELECT. UNION ALL matters: with a plain
    // UNION two payments of the same day, type, document and amount would merge into one line.
    // Documents are joined with LEFT JOIN in the first branch, so a payment without a bank
    // movement is still listed. In the last branch TO_NUMBER raises an error on text that is not a
    // number, so the conditions on the occurrence that narrow its rows belong with it.
    const QString linhas =
        "SELECT P.DATA, B.DESCRICAO TIPO, '(' || M.ESPECIE || ') ' || M.DOCUMENTO DOCUMENTO, P.VALOR_LIQUIDO VALOR\n"
        " FROM KORVA_FIN.PAGAMENTO_TITULO P JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\n"
        " LEFT JOIN KORVA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA\n"
        " LEFT JOIN KORVA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
        "WHERE" + doPagador +
        "UNION ALL SELECT F.DATA, B.DESCRICAO, '(' || E.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO, F.VALOR_LIQUIDO\n"
        " FROM KORVA_FIN.PAGAMENTO_FATURA F JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\n"
        " LEFT JOIN KORVA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA\n"
        " LEFT JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        "WHERE" + doPagador +
        "UNION ALL SELECT M.DATA, B.DESCRICAO, '(' || M.ESPECIE || ') ' || M.DOCUMENTO, EPT.VALOR\n"
        " FROM KORVA_FIN.ESTORNO_PAGAMENTO_TITULO EPT\n"
        " JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = EPT.SEQUENCIAL_TITULO_PAGAR\n"
        " JOIN KORVA_FIN.ESTORNO_PAGAMENTO EP ON EP.ID_ESTORNO_PAGAMENTO = EPT.ID_ESTORNO_PAGAMENTO\n"
        " JOIN KORVA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.ID_MOVIMENTO_ESTORNADO\n"
        " LEFT JOIN KORVA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = EPT.CODIGO_TIPO_BAIXA\n"
        "WHERE" + doPagador +
        "UNION ALL SELECT EP.DATA, 'Estorno', '(' || M.ESPECIE || ') ' || M.DOCUMENTO, -EPT.VALOR\n"
        " FROM KORVA_FIN.ESTORNO_PAGAMENTO_TITULO EPT\n"
        " JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = EPT.SEQUENCIAL_TITULO_PAGAR\n"
        " JOIN KORVA_FIN.ESTORNO_PAGAMENTO EP ON EP.ID_ESTORNO_PAGAMENTO = EPT.ID_ESTORNO_PAGAMENTO\n"
        " JOIN KORVA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.ID_MOVIMENTO_GERADO\n"
        "WHERE" + doPagador +
        "UNION ALL SELECT H.DATA, O.DESCRICAO, '(OCOR.)', TO_NUMBER(H.COMPLEMENTO)\n"
        " FROM KORVA_FIN.HISTORICO_OCORRENCIA H JOIN KORVA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
        " JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = H.SEQUENCIAL_TITULO_PAGAR\n"
        "WHERE O.COMPLEMENTO = 1 AND O.TIPO_COMPLEMENTO = 'N' AND O.ATUALIZA_TITULO = 1 AND O.CAMPO_MODIFICACAO = 'A' AND" +
        doPagador;
    // ORDER BY uses L.DATA, the real date; a bare DATA would mean the text alias, which sorts by
    // day before month and year. NVL supplies a blank because RPAD of null is null and the padding
    // would be lost. RPAD also cuts: a type longer than 30 characters or a document longer than 35
    // loses its end.
    Q_FormaPagamento = novaQuery(
        this, "Q_FormaPagamento",
        "SELECT /*PRG #4043*/ 'Tipo: ' || RPAD(NVL(L.TIPO, ' '), 30) TIPO, 'Documento: ' || RPAD(NVL(L.DOCUMENTO, ' '), 35) DOCUMENTO,\n"
        " 'Data: ' || TO_CHAR(L.DATA, 'DD/MM/YYYY') DATA, 'Valor : ' || TO_CHAR(L.VALOR, 'FM99G999G990D00') VALOR\n"
        "FROM (" + linhas + ") L ORDER BY L.DATA");
    // What the payee received: the title and invoice payments less what was reversed. A reversal's two
    // movements are lines of the list above, but the money of a returned cheque was never received, and an
    // occurrence changes what is due, not what was paid.
    Q_Pagamento = novaQuery(
        this, "Q_Pagamento",
        "SELECT /*PRG #4043*/ SUM(L.VALOR) VALOR_PAGO FROM (\n"
        "SELECT P.VALOR_LIQUIDO VALOR FROM KORVA_FIN.PAGAMENTO_TITULO P\n"
        " JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR WHERE" + doPagador +
            "UNION ALL SELECT F.VALOR_LIQUIDO FROM KORVA_FIN.PAGAMENTO_FATURA F\n"
            " JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR WHERE" + doPagador +
            "UNION ALL SELECT -EPT.VALOR FROM KORVA_FIN.ESTORNO_PAGAMENTO_TITULO EPT\n"
            " JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = EPT.SEQUENCIAL_TITULO_PAGAR WHERE" + doPagador +
            ") L");
    // The paying write-offs of one payee's selected titles on one date: title payments (with their bank
    // movement's document and bank) and invoice payments (the title's number, no bank). The amount, in the
    // payment's currency, is told only for a title paid in several rows; an invoice payment always tells it.
    const QString pagadorNaData =
        QString(" %1 = :CODIGO_FORNECEDOR AND %2 = :TIPO_PAGADOR AND T.CODIGO_EMPRESA = :EMPRESA_PAGADORA\n"
                " AND TRUNC(X.DATA) = TRUNC(:Data) AND B.PAGAR = 1\n"
                " AND B.TIPO IN ('B', 'C', 'D') AND %3\n")
            .arg(kPagador, kTipoPagador, selecionados);
    // Both branches call their payment table X, so that the one condition pagadorNaData fits
    // either. A title payment of type CHEQUE with document 45 at bank 1, ABC, reads "CHEQUE Nº 45
    // do Banco 1 - ABC", and the amount follows when the title has more than one title payment on
    // whatever date. The LEFT JOINs keep a payment that has no bank movement, so it still counts
    // in the total. ORDEM settles the order of payments of one title with the same date.
    const QString baixasDaData =
        "SELECT X.DATA DATA_PAGAMENTO, T.DATA_BAIXA, T.SEQUENCIAL_TITULO_PAGAR, X.OBSERVACAO, T.NUMERO_TITULO, X.VALOR_LIQUIDO,\n"
        " B.DESCRICAO || CASE WHEN X.CODIGO_TIPO_BAIXA = 29 THEN '' ELSE ' Nº ' || M.DOCUMENTO END || ' do Banco ' ||\n"
        "   CC.CODIGO_BANCO || ' - ' || BC.NOME ||\n"
        "   CASE WHEN (SELECT COUNT(*) FROM KORVA_FIN.PAGAMENTO_TITULO P2 WHERE P2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) > 1\n"
        "   THEN ' no valor de ' || I.CIFRA || TO_CHAR(X.VALOR_LIQUIDO, 'FM99G999G990D00') ELSE '' END DESCRICAO, X.SEQUENCIAL_PAGAMENTO_TITULO ORDEM\n"
        " FROM KORVA_FIN.PAGAMENTO_TITULO X JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = X.SEQUENCIAL_TITULO_PAGAR\n"
        " JOIN KORVA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = X.CODIGO_TIPO_BAIXA\n"
        " LEFT JOIN KORVA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = X.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
        " LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE\n"
        " LEFT JOIN KORVA_FIN.BANCO BC ON BC.CODIGO_BANCO = CC.CODIGO_BANCO\n"
        " LEFT JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = X.MOEDA_PAGAMENTO\n"
        "WHERE" + pagadorNaData +
        "UNION ALL SELECT X.DATA, T.DATA_BAIXA, T.SEQUENCIAL_TITULO_PAGAR, X.OBSERVACAO, T.NUMERO_TITULO, X.VALOR_LIQUIDO,\n"
        " B.DESCRICAO || ' Nº ' || T.NUMERO_TITULO || ' do Banco  - ' || ' no valor de ' || I.CIFRA ||\n"
        "   TO_CHAR(X.VALOR_LIQUIDO, 'FM99G999G990D00'), X.ID_PAGAMENTO_FATURA\n"
        " FROM KORVA_FIN.PAGAMENTO_FATURA X JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = X.SEQUENCIAL_TITULO_PAGAR\n"
        " JOIN KORVA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = X.CODIGO_TIPO_BAIXA\n"
        " LEFT JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = (SELECT CASE WHEN T.CODIGO_INDICE = K.MOEDA_ESTRANGEIRA1\n"
        "   THEN K.MOEDA_ESTRANGEIRA1 ELSE K.MOEDA_NACIONAL END FROM KORVA.CONFIG_KORVA K)\n"
        "WHERE" + pagadorNaData;
    // The day's lines are embedded twice: once for the rows and once for their sum, which is
    // repeated on each row so that reading the first is enough. QTD_BAIXAS ignores the date and
    // counts the title's paying write-offs over its whole life, which is how a last instalment is
    // told from a single payment. The sort keeps a title's rows together; Recibos depends on that
    // when it compares a row's title with the one before.
    Q_HistoricoPagamento = novaQuery(
        this, "Q_HistoricoPagamento",
        "SELECT /*PRG #4044*/ H.DATA_PAGAMENTO, H.DATA_BAIXA, H.SEQUENCIAL_TITULO_PAGAR, H.OBSERVACAO,\n"
        " 'Título No. ' || H.NUMERO_TITULO || ': ' NUMERO_TITULO,\n"
        " (SELECT SUM(H2.VALOR_LIQUIDO) FROM (" + baixasDaData + ") H2) TOTAL_VALOR_LIQUIDO,\n"
        " (SELECT COUNT(*) FROM KORVA_FIN.PAGAMENTO_TITULO P3 JOIN KORVA_FIN.TIPO_BAIXA B3 ON B3.CODIGO_TIPO_BAIXA =\n"
        "   P3.CODIGO_TIPO_BAIXA WHERE P3.SEQUENCIAL_TITULO_PAGAR = H.SEQUENCIAL_TITULO_PAGAR AND B3.PAGAR = 1\n"
        "   AND B3.TIPO IN ('B', 'C', 'D')) + (SELECT COUNT(*) FROM KORVA_FIN.PAGAMENTO_FATURA P4 JOIN KORVA_FIN.TIPO_BAIXA B4\n"
        "   ON B4.CODIGO_TIPO_BAIXA = P4.CODIGO_TIPO_BAIXA WHERE P4.SEQUENCIAL_TITULO_PAGAR = H.SEQUENCIAL_TITULO_PAGAR\n"
        "   AND B4.PAGAR = 1 AND B4.TIPO IN ('B', 'C', 'D')) QTD_BAIXAS, H.DESCRICAO\n"
        "FROM (" + baixasDaData + ") H ORDER BY H.SEQUENCIAL_TITULO_PAGAR, H.DATA_PAGAMENTO, H.ORDEM");
    // One row per title, with the payee data taken from the title view. For the additions,
    // interest of 5.00 and a daily charge of 2.00 on a title whose original due date was ten days
    // ago give 5 + 2 * 10 = 25.00 when the net value equals the value, as the last term is then 0.
    // GREATEST(..., 0) turns the daily discount of that same title to 0, since its day count would
    // be -10.
    Q_Recibo_layoutA = novaQuery(
        this, "Q_Recibo_layoutA",
        "SELECT /*PRG #4043*/ T.VALOR, T.NUMERO_TITULO, KORVA_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDO,\n"
        " T.DATA_VENCIMENTO, T.RAZAO_SOCIAL_BENEFICIARIO, T.ENDERECO_FORNECEDOR, T.UF_FORNECEDOR, T.CIDADE_FORNECEDOR,\n"
        " T.FONE_FORNECEDOR, KORVA.FORMATA_CNPJ(T.CGC_BENEFICIARIO) CGC, T.CODIGO_BANCO_FORNECEDOR_CAD,\n"
        " T.CODIGO_AGENCIA_CAD || '-' || T.DIGITO_AGENCIA_CAD CODIGO_AGENCIA, T.CONTA_CORRENTE_CAD || '-' || T.DIGITO_CONTA_CAD\n"
        " CONTA_CORRENTE, 'Recebemos de ' || UPPER(E.RAZAO_SOCIAL) RECEBEMOS_DE, UPPER(E.CIDADE) CIDADE_EMPRESA,\n"
        // Additions: the fine and the discount by the days from the due date to the settlement (or today)
        // once the net value differs from the value, the daily interest by the whole days past the original
        // due date and the daily discount by those before it; no day count below zero.
        " NVL(T.VALOR_JUROS, 0) + NVL(T.MORA_DIARIA, 0) * GREATEST(TRUNC(SYSDATE) - TRUNC(T.DATA_VENCIMENTO_ORIGINAL), 0) +\n"
        "   CASE WHEN T.VALOR = KORVA_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) THEN 0 ELSE NVL(T.MULTA, 0) *\n"
        "   GREATEST(TRUNC(NVL(T.DATA_BAIXA, SYSDATE)) - TRUNC(T.DATA_VENCIMENTO), 0) END ACRESCIMOS,\n"
        " NVL(T.ABATIMENTO, 0) + NVL(T.DESCONTO_DIARIO, 0) * GREATEST(TRUNC(T.DATA_VENCIMENTO_ORIGINAL) - TRUNC(SYSDATE), 0) +\n"
        "   CASE WHEN T.VALOR = KORVA_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) THEN 0 ELSE NVL(T.DESCONTO, 0) *\n"
        "   GREATEST(TRUNC(NVL(T.DATA_BAIXA, SYSDATE)) - TRUNC(T.DATA_VENCIMENTO), 0) END DESCONTOS\n"
        "FROM KORVA_FIN.V_TITULO_PAGAR T JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        "WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) ORDER BY T.NUMERO_TITULO");
    finishCreate();
}

// Needs a valid date: QDate gives month 0 for an invalid one, and the index would be -1.
QString TF_Titulo_Pagar_DataPagamento::AtualEmissao(const QDate& data, bool padded) {
    QString mes = QString::fromUtf8(kMeses[data.month() - 1]);
    // The padding is done on the QString, which counts characters and not UTF-8 bytes: MARÇO has
    // five and gets four blanks, FEVEREIRO has nine and gets none.
    if (padded) mes = mes.leftJustified(9, ' ');
    return QString("%1 de %2 de %3").arg(data.day(), 2, 10, QChar('0')).arg(mes).arg(data.year());
}

// For a title settled on 10 March, a payment of 1 March is partial; one of 10 March is final when
// the title has two or more write-offs and total when it has one. A title still open has no
// settlement date, so its payment is partial whatever the count.
QString TF_Titulo_Pagar_DataPagamento::Qualificador(int qtdBaixas, const QDate& dataBaixa, const QDate& dataPagamento) {
    const bool difere = !dataBaixa.isValid() || dataBaixa != dataPagamento;
    if (difere) return "referente ao pagamento parcial do(s):";
    return qtdBaixas > 1 ? "referente ao pagamento final do(s):" : "referente ao pagamento total do(s):";
}

QString TF_Titulo_Pagar_DataPagamento::Extenso(double valor) {
    // The words come from a database function, so each call costs a query; corpo makes this call
    // again for the second copy.
    return "(" + pagar::valor("SELECT KORVA.EXTENSO(:V) FROM DUAL", {{"V", valor}}).toString() + ")";
}

void TF_Titulo_Pagar_DataPagamento::B_OKClick() {
    if (!data_pagamento->date().isValid()) {
        ui::showMessage("Informe uma data válida !", ui::MessageKind::Error);
        data_pagamento->setFocus();
        // This has to leave the method, because the next statement would accept the window with
        // the invalid date.
        ui::silentAbort();
    }
    setModalResult(ui::mrOk);
}

// Turns the field into a query parameter. The null carries the date type, so the parameter is
// still a date. With a null date layouts C and D find no rows, as a comparison with null is not
// true in SQL, while the other layouts still print and corpo dates them with the server's day.
QVariant TF_Titulo_Pagar_DataPagamento::DataParametro() const {
    const QDate d = data_pagamento->date();
    // Dates out of any plausible range go as no date.
    if (!d.isValid() || d < QDate(1970, 1, 1) || d > db::serverToday().addDays(3650)) return QVariant(QMetaType(QMetaType::QDate));
    return d;
}

// The three parameters together identify a payee; the code alone would mix a customer with a
// supplier, or two companies. Q_Recibo must stand on the wanted row, and the query passed in must
// have these three names. Since it is opened here, a further parameter has to be set before the
// call.
void TF_Titulo_Pagar_DataPagamento::abreDoPagador(db::Query& q) {
    q.close();
    q.paramByName("CODIGO_FORNECEDOR").setValue(Q_Recibo->fieldByName("CODIGO_FORNECEDOR").value());
    q.paramByName("TIPO_PAGADOR").setValue(Q_Recibo->fieldByName("TIPO_PAGADOR").value());
    q.paramByName("EMPRESA_PAGADORA").setValue(Q_Recibo->fieldByName("CODIGO_EMPRESA").value());
    q.open();
}

// The sum has no GROUP BY, so it returns one row even when there are no payments, and the field
// can be read without testing for the end. It takes in the payee's chosen titles whether open or
// settled, and is not limited to the parameter date.
double TF_Titulo_Pagar_DataPagamento::PagoAoPagador() {
    abreDoPagador(*Q_Pagamento);
    return Q_Pagamento->fieldByName("VALOR_PAGO").asFloat();
}

// Closing first lets the new parameters take effect on a query left open by an earlier run.
void TF_Titulo_Pagar_DataPagamento::AbreRecibo(const QString& layout) {
    Q_Recibo->close();
    Q_Recibo->paramByName("data").setValue(DataParametro());
    Q_Recibo->paramByName("POR_DATA").setValue(layout == "LAYOUT_C" || layout == "LAYOUT_D" ? 1 : 0);
    Q_Recibo->open();
}

// The separate flag is needed because an empty logo_ is also a valid answer; without it a company
// with no logo would be looked up again for each copy. The returned pointer refers to the member,
// so the window owns the image and must outlive its use.
const QImage* TF_Titulo_Pagar_DataPagamento::logo() {
    if (!logoLido_) {
        logo_ = LogotipoEmpresa();
        logoLido_ = true;
    }
    return logo_ ? &*logo_ : nullptr;
}

// Draws one copy from `topo` downwards. Company and payee are read from the current rows of
// Q_Empresa_Report and Q_Recibo, so calling it twice with another `topo` gives two equal copies.
void TF_Titulo_Pagar_DataPagamento::corpo(report::Page& p, double topo, const QString& layout, double recebido,
                                          const QString& referencia, const QStringList& formas,
                                          const Observacoes& observacoes, const QString& copia, bool quitado) {
    db::Query& r = *Q_Recibo;
    db::Query& e = *Q_Empresa_Report;
    double y = topo;
    report::FontSpec titulo;
    titulo.sizePt = 14;
    titulo.bold = true;
    // Remarks make the receipt longer: its lines are set closer so that both copies keep to their half page.
    const double passo = observacoes.isEmpty() ? 5 : 4;
    // Moves y down after each line, so the order of the calls is the order on paper. The step
    // decides whether a copy fits the 144 between the two tops, 8 and 152. Layout C with four
    // payments and four remarks has 30 lines plus 18 of fixed gaps: 138 at step 4, but 168 at step
    // 5. Without remarks it has 25 lines, 143 at step 5. A new line in the text uses up this small
    // margin.
    auto linha = [&](const QString& texto, double x = 10, double largura = 190) {
        p.add(report::Item::makeText({x, y, largura, passo}, texto));
        y += passo;
    };
    if (const QImage* l = logo()) p.add(report::Item::makeImage({10, y, 24, 12}, *l, false));
    p.add(report::Item::makeText({36, y, 60, 7}, "  Recibo", titulo));
    p.add(report::Item::makeText({120, y, 80, 7}, "Valor Recebido R$ " + dinheiro(recebido), titulo, report::Align::Right));
    y += 9;
    // Layout F has its own wording, prints the formatted registration numbers and leaves out the
    // city line.
    const bool f = layout == "LAYOUT_F";
    linha((f ? "Empresa " : "Empresa ") + e.fieldByName("RAZAO_SOCIAL").asString());
    linha((f ? "Endereço " : "Filial ") + e.fieldByName("Filial").asString());
    if (!f) linha(e.fieldByName("Endereço").asString());
    linha("Fone/Fax " + e.fieldByName("FAX").asString());
    linha(f ? "Inscrição Estadual " + e.fieldByName("INSCRICAO_ESTADUAL_FORMATADO").asString()
            : "Inscr. Est. " + e.fieldByName("INSCRICAO_ESTADUAL").asString());
    linha("CNPJ " + (f ? e.fieldByName("CGC_FORMATADO").asString() : e.fieldByName("CGC").asString()));
    y += 3;
    linha(f ? "DECLARO, para os devidos fins de direito, ter recebido da empresa " + e.fieldByName("RAZAO_SOCIAL").asString()
            : "DECLARO, para os devidos fins de direito, ter recebido da firma " + e.fieldByName("RAZAO_SOCIAL").asString());
    linha("a importância líquida de R$ " + dinheiro(recebido));
    linha(Extenso(recebido));
    linha(referencia);
    linha("Título(s): " + r.fieldByName("NUMERO_TITULO").asString());
    linha((f ? "Data de Emissão: " : "Emissão(ões): ") + r.fieldByName("EMISSAO").asString());
    if (layout == "LAYOUT_E") linha("Vencimento(s): " + r.fieldByName("VENCIMENTO").asString());
    if (f) linha("Observação: " + r.fieldByName("OBSERVACAO").asString());
    if (!formas.isEmpty()) {
        linha(f ? "Através das formas de Pagamento:" : "Através das formas de pagamento:");
        for (const QString& l : formas) linha(l, 15, 185);
    }
    if (!observacoes.isEmpty()) {
        linha("Observações:");
        // `titulo` is here the remark's title text and hides the font of the same name above.
        for (const auto& [titulo, observacao] : observacoes) {
            // Added directly and not through linha, so y stays put and the remark lands on the
            // same line, to the right of the title.
            if (!titulo.isEmpty()) p.add(report::Item::makeText({15, y, 45, passo}, titulo));
            linha(observacao, 60, 140);
        }
    }
    // Nothing more is due only when none of the payee's receipted titles is still open.
    linha(quitado ? "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a receber. "
                : "Por ser verdade, firmo o presente recibo. ");
    // Falling back to the server's day also keeps AtualEmissao from getting an invalid date.
    const QDate data = DataParametro().isNull() ? db::serverToday() : DataParametro().toDate();
    linha((f ? e.fieldByName("CIDADE_UF").asString() : e.fieldByName("CIDADE").asString()) + ", " + AtualEmissao(data));
    y += 6;
    linha("Assinatura");
    linha("Nome " + r.fieldByName("RAZAO_SOCIAL_FORNECEDOR").asString());
    linha("Endereço " + r.fieldByName("ENDERECO_FORNECEDOR").asString());
    linha("Cidade " + r.fieldByName("CIDADE_FORNECEDOR").asString());
    linha("CPF/CNPJ: " + r.fieldByName("CGC").asString());
    if (!copia.isEmpty()) linha(copia, 160, 40);
}

// `empresa` is the company loaded first; layout A keeps it loaded, while the payee layouts replace
// it as soon as a row belongs to another. If the query finds no rows, the document comes back
// without pages.
report::Document TF_Titulo_Pagar_DataPagamento::Recibos(const QString& layout, const QVariant& empresa) {
    report::Document doc;
    Q_Empresa_Report->close();
    Q_Empresa_Report->paramByName("CODIGO_EMPRESA").setValue(empresa);
    Q_Empresa_Report->open();
    const bool porPagador = layout == "LAYOUT_B" || layout == "LAYOUT_C" || layout == "LAYOUT_D" || layout == "LAYOUT_E" ||
                            layout == "LAYOUT_F";
    report::PageSetup a4;
    // Any layout name not tested above ends up here, an empty or misspelt one included. This
    // branch uses neither the date parameter nor corpo.
    if (!porPagador) {
        Q_Recibo_layoutA->close();
        Q_Recibo_layoutA->open();
        db::Query& a = *Q_Recibo_layoutA;
        for (a.first(); !a.eof(); a.next()) {
            report::Page& p = doc.addPage(a4);
            if (const QImage* l = logo()) p.add(report::Item::makeImage({170, 10, 30, 14}, *l, false));
            double y = 10;
            auto linha = [&](const QString& t) {
                p.add(report::Item::makeText({10, y, 190, 5}, t));
                y += 6;
            };
            linha("R E C I B O");
            linha("VALOR ..................... R$ " + dinheiro(a.fieldByName("VALOR").asFloat()));
            linha("ACRÉSCIMOS.......... R$ " + dinheiro(a.fieldByName("ACRESCIMOS").asFloat()));
            linha("DESCONTOS........... R$ " + dinheiro(a.fieldByName("DESCONTOS").asFloat()));
            linha("LÍQUIDO................... R$ " + dinheiro(a.fieldByName("VALOR_LIQUIDO").asFloat()));
            linha(a.fieldByName("RECEBEMOS_DE").asString());
            linha("A Importância de : " + Extenso(a.fieldByName("VALOR").asFloat()));
            linha("Referente a: " + a.fieldByName("NUMERO_TITULO").asString());
            linha("BANCO " + a.fieldByName("CODIGO_BANCO_FORNECEDOR_CAD").asString() + "  AGENCIA " +
                  a.fieldByName("CODIGO_AGENCIA").asString() + "  C/ CORRENTE " + a.fieldByName("CONTA_CORRENTE").asString());
            // Layout A is dated with the title's due date, and the month is padded to nine
            // characters.
            linha(a.fieldByName("CIDADE_EMPRESA").asString() + ", " +
                  AtualEmissao(a.fieldByName("DATA_VENCIMENTO").asDateTime().date(), true));
            linha(a.fieldByName("RAZAO_SOCIAL_BENEFICIARIO").asString());
            linha(a.fieldByName("ENDERECO_FORNECEDOR").asString());
            linha(a.fieldByName("CIDADE_FORNECEDOR").asString() + " " + a.fieldByName("UF_FORNECEDOR").asString());
            linha("CNPJ/CPF: " + a.fieldByName("CGC").asString());
            linha("FONE: " + a.fieldByName("FONE_FORNECEDOR").asString());
        }
        return doc;
    }
    AbreRecibo(layout);
    db::Query& r = *Q_Recibo;
    // A payee's rows (open and settled) tell what the payee received; it discharges the titles only when
    // none of them is open.
    const auto chave = [&r] {
        // Uses the fields that Q_Recibo groups by, less the open or settled state, so both rows of
        // a payee share a key: customer 12 of company 1 is "1/C/12" and supplier 12 is "1/F/12".
        return r.fieldByName("CODIGO_EMPRESA").asString() + "/" + r.fieldByName("TIPO_PAGADOR").asString() + "/" +
               r.fieldByName("CODIGO_FORNECEDOR").asString();
    };
    QHash<QString, bool> emAberto;
    // A new key starts as false in QHash, and |= keeps it true once an open row is seen. This
    // needs a full pass of its own: a payee with an open and a settled row must be refused the
    // discharge on both pages.
    for (r.first(); !r.eof(); r.next()) emAberto[chave()] |= r.fieldByName("BAIXA_LIQUIDADA").asInteger() == 0;
    for (r.first(); !r.eof(); r.next()) {
        // Each company's titles are receipted by that company.
        if (r.fieldByName("CODIGO_EMPRESA").asString() != Q_Empresa_Report->paramByName("CODIGO_EMPRESA").asString()) {
            // Reopened just when the company changes. corpo reads this query for the heading, so
            // it must be done before the page is drawn.
            Q_Empresa_Report->close();
            Q_Empresa_Report->paramByName("CODIGO_EMPRESA").setValue(r.fieldByName("CODIGO_EMPRESA").value());
            Q_Empresa_Report->open();
        }
        const double pago = PagoAoPagador();
        QString referencia = "referente ao pagamento do(s):";
        QStringList formas;
        Observacoes observacoes;
        double recebido = pago;
        const bool quitado = !emAberto.value(chave());
        if (layout == "LAYOUT_F") {
            abreDoPagador(*Q_FormaPagamento);
            for (db::Query& l = *Q_FormaPagamento; !l.eof(); l.next())
                formas << l.fieldByName("TIPO").asString() + " " + l.fieldByName("DOCUMENTO").asString() + " " +
                              l.fieldByName("DATA").asString() + " " + l.fieldByName("VALOR").asString();
        }
        if (layout == "LAYOUT_C" || layout == "LAYOUT_D") {
            // Cleared for each payee, so that one with no payments on the date does not take over
            // the amount of the payee before.
            v_valor_titulo = 0;
            referencia.clear();
            // Must come before abreDoPagador, which opens the query and sets just the payee's
            // parameters.
            Q_HistoricoPagamento->paramByName("Data").setValue(DataParametro());
            abreDoPagador(*Q_HistoricoPagamento);
            db::Query& h = *Q_HistoricoPagamento;
            if (!h.isEmpty()) {
                h.first();
                // The first row, that is the lowest title id, decides the wording for the whole
                // receipt.
                referencia = Qualificador(h.fieldByName("QTD_BAIXAS").asInteger(), h.fieldByName("DATA_BAIXA").asDateTime().date(),
                                          h.fieldByName("DATA_PAGAMENTO").asDateTime().date());
                v_valor_titulo = h.fieldByName("TOTAL_VALOR_LIQUIDO").asFloat();
            }
            // The size is tested before a line is added, so layout C stops at four lines while
            // layout D lists the whole day. The four-line limit is part of what lets two copies
            // share a sheet.
            for (h.first(); !h.eof() && (layout == "LAYOUT_D" || formas.size() < 4); h.next())
                formas << h.fieldByName("DESCRICAO").asString();
            // Layout C tells up to four remarks; the title's line stands beside the remark of the title's first
            // payment row, a further row's remark has a blank beside it.
            QVariant tituloAnterior;
            for (h.first(); layout == "LAYOUT_C" && !h.eof() && observacoes.size() < 4; h.next()) {
                const QVariant titulo = h.fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
                const bool primeiraDoTitulo = titulo != tituloAnterior;
                // Remembered before the blank remark is skipped. If a title's first payment has no
                // remark and its second has one, the second counts as a further row and is printed
                // without the title line. The variable starts as an invalid QVariant, so the first
                // row opens a new title.
                tituloAnterior = titulo;
                const QString observacao = h.fieldByName("OBSERVACAO").asString();
                if (observacao.trimmed().isEmpty()) continue;
                observacoes << qMakePair(primeiraDoTitulo ? h.fieldByName("NUMERO_TITULO").asString() : QString(), observacao);
            }
            // Layouts C and D receipt the chosen day's payments and not the payee's overall sum
            // read above.
            recebido = v_valor_titulo;
        }
        report::Page& p = doc.addPage(a4);
        // Layout D may list many payments, so it gets the page to itself and carries no copy mark.
        if (layout == "LAYOUT_D") {
            corpo(p, 10, layout, recebido, referencia, formas, observacoes, {}, quitado);
        } else {
            corpo(p, 8, layout, recebido, referencia, formas, observacoes, "1ª Via", quitado);
            // The lower copy of a full layout C receipt without remarks ends at 152 + 143 = 295,
            // just inside the 297 mm height of an A4 sheet.
            corpo(p, 152, layout, recebido, referencia, formas, observacoes, "2ª Via", quitado);
        }
    }
    return doc;
}
