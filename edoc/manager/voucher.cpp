/*
 * Prints the credit voucher of a returned sale on half an A4 sheet. The constructor fixes the
 * query and the layout, and abrir binds a note and opens the query, which has to happen before
 * ppVoucher runs. The report reads its rows through the pipeline built on that query.
 */
#include "edoc/manager/voucher.h"

#include "edoc/manager/logotipo_relatorio.h"

namespace {

// The joins are inner, so the note needs an incoming note, a return record with option 'C' and the
// original outgoing note; lacking one of them, it has no voucher. NVL makes a null
// VOUCHER_UTILIZADO count as not used.
const char* const kSqlVoucher =
    "SELECT NE.NUMERO_NOTA NUMERO_NOTA_ENTRADA, NE.SERIE SERIE_ENTRADA, NE.VALOR_TOTAL,\n"
    "       NE.SEQUENCIAL_NOTA_ENTRADA, NS.NUMERO_NOTA NUMERO_NOTA_SAIDA, NS.SERIE SERIE_SAIDA\n"
    "  FROM KORVA_NFE.NOTA_FISCAL N\n"
    "  JOIN KORVA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA\n"
    "  JOIN KORVA_VEN.BOLETIM_OCORRENCIA_DEV BO ON BO.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA\n"
    "                                        AND BO.OPCAO_DEVOLUCAO = 'C'\n"
    "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = BO.SEQUENCIAL_NOTA_SAIDA\n"
    " WHERE N.ID_NOTA_FISCAL = :ID_NOTAFISCAL AND NVL(NE.VOUCHER_UTILIZADO, 0) = 0";

}  // namespace

TVoucher::TVoucher() : pipeline(&QVoucher, "ppDBVoucher"), ppVoucher("ppVoucher") {
    QVoucher.setSql(kSqlVoucher);
    ppVoucher.pipeline = &pipeline;
    ppVoucher.printIfEmpty = false;
    ppVoucher.documentTitle = "Voucher";
    ppVoucher.page.paper = report::PaperSize::halfA4();
    report::Band& d = ppVoucher.detail();
    d.height = 70;
    cabecalhoComLogotipo(d, "VOUCHER", 16);
    d.addLabel("lblNumero", 10, 25, 45, 6, "Número Voucher:");
    d.addDBText("dbNumero", 55, 25, 50, 6, "SEQUENCIAL_NOTA_ENTRADA");
    d.addLabel("lblNotaEntrada", 10, 33, 45, 6, "Número Nota Entrada:");
    d.addDBText("dbNotaEntrada", 55, 33, 40, 6, "NUMERO_NOTA_ENTRADA");
    d.addLabel("lblSerieEntrada", 100, 33, 15, 6, "Série:");
    d.addDBText("dbSerieEntrada", 115, 33, 20, 6, "SERIE_ENTRADA");
    d.addLabel("lblCupom", 10, 41, 45, 6, "Cupom:");
    d.addDBText("dbCupom", 55, 41, 40, 6, "NUMERO_NOTA_SAIDA");
    d.addLabel("lblSerieSaida", 100, 41, 15, 6, "Série:");
    d.addDBText("dbSerieSaida", 115, 41, 20, 6, "SERIE_SAIDA");
    // The reference is kept to enlarge the amount.
    report::Element& valor = d.addDBText("dbValor", 10, 52, 80, 10, "VALOR_TOTAL", "R$ #,0.00");
    valor.font.sizePt = 14;
    valor.font.bold = true;
}

TVoucher::~TVoucher() = default;

// Closes before binding, so one object can serve several notes in turn.
bool TVoucher::abrir(double idNotaFiscal) {
    QVoucher.close();
    QVoucher.paramByName("ID_NOTAFISCAL").setValue(idNotaFiscal);
    QVoucher.open();
    return !QVoucher.isEmpty();
}
