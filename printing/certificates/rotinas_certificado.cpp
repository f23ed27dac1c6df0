/*
 * Writes the cells of sanitary certificates and transit guides by line and column through the
 * window's RDprint1, and stamps the shipped lots with the document's type letter and number. Cell
 * texts come from the current row of Q_RelatorioCertificado, and a typed field or a METODO_C
 * setting may replace them. The block printers neither open the page nor total the rows: totals,
 * the consignee and destination fields and the row position must be ready in the window
 * beforehand. Col is a shared horizontal offset, so whatever changes it moves the cells printed
 * afterwards.
 */
#include "printing/certificates/rotinas_certificado.h"

#include <QDate>

#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include "printing/certificates/janela_certificado.h"

using report::Style;

namespace {

// Cells are printed in comp17 unless told otherwise; the blocks pass kNormal for the line with the
// city and the date.
constexpr report::Styles kComp17 = Style::comp17;
constexpr report::Styles kNormal = Style::normal;

// Adding Col here is what lets listaSIF walk to the right while passing the same column each time,
// and what makes it necessary to put Col back.
void imp(TF_CertificadoInspecao* j, int linha, int coluna, const QString& texto, report::Styles s = kComp17) {
    j->RDprint1->ImpF(linha, j->Col + coluna, texto, s);
}

// The stamping block's selection of the lots, as one statement: every lot linked to an item of the chosen
// orders whose S.I.F. code is the S.I.F. of the order's company.
const char* const kLotesSelecionados =
    "SELECT LE.ID_LOTE_ENTRADA\n"
    "  FROM KORVA_FIS.EMPRESA E,\n"
    "       KORVA_VEN.PEDIDO P,\n"
    "       KORVA_VEN.ITEM_PEDIDO IP,\n"
    "       KORVA_VEN.ITEM_PEDIDO_LOTE IPL,\n"
    "       KORVA_PCP.LOTE_ENTRADA LE\n"
    " WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    "   AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
    "   AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO\n"
    "   AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE\n"
    "   AND TO_CHAR(E.SIF) = LE.CODIGO_SIF\n";

// The restriction is pasted inside the parentheses of the IN subselect, after its last condition,
// so it must start with AND. Any placeholder it holds needs a parameter of the same name in
// extras. Numero_Documento must already be set in the window.
void carimba(const TF_CertificadoInspecao& j, const QString& restricao, const db::Params& extras) {
    db::Query q;
    q.sql().add("UPDATE KORVA_PCP.LOTE_ENTRADA");
    q.sql().add("   SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,");
    q.sql().add("       NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO");
    q.sql().add(" WHERE ID_LOTE_ENTRADA IN (" + QString::fromUtf8(kLotesSelecionados) + restricao + ")");
    q.paramByName("TIPO_DOCUMENTO").setAsString(letraTipoDocumento(j));
    q.paramByName("NUMERO_DOCUMENTO").setAsInteger(j.Numero_Documento);
    for (const auto& p : extras) q.paramByName(p.name()).setValue(p.value());
    q.execSQL();
}

// These three return an empty string for an invalid date. For 7 March 2024 they give "07", "2024"
// and "24".
QString dia(const QDate& d) { return d.toString("dd"); }
QString ano4(const QDate& d) { return d.toString("yyyy"); }
QString ano2(const QDate& d) { return d.toString("yy"); }

}  // namespace

// Q_SIF closed, reopened and printed one number after another, Col moved by 5 per number and put back.
void listaSIF(TF_CertificadoInspecao* j, int linha, int coluna, const QString& prefixo) {
    // Reopening runs the query again, so the list does not depend on where an earlier block left
    // the cursor. With no rows nothing is printed and Col is untouched.
    j->Q_SIF->close();
    j->Q_SIF->open();
    if (j->Q_SIF->isEmpty()) return;
    const int colSalvo = j->Col;
    for (j->Q_SIF->first(); !j->Q_SIF->eof(); j->Q_SIF->next()) {
        imp(j, linha, coluna, prefixo + j->Q_SIF->fieldByName("SIF").asString());
        // With Col 0 and column 52, three numbers land on columns 52, 57 and 62. The prefix counts
        // towards the five columns.
        j->Col += 5;
    }
    // Without this, the cells printed after the list would be shifted by 5 columns for each
    // number.
    j->Col = colSalvo;
}

QString notas(const TF_CertificadoInspecao& j) { return textoOuColuna(j.edit_notas->text(), coluna(j, "NOTAS")); }
// The separating space is added even when both fields are empty, so the text is never an empty
// string.
QString temperatura(const TF_CertificadoInspecao& j) { return j.edGrau1->text() + " " + j.edGrau2->text(); }
QString cidadeRelatorio(const TF_CertificadoInspecao& j) { return AlinhaDireita(coluna(j, "CIDADE"), 24); }

namespace {

// Under "METODO_C" the blocks print the sheet totals the layout wrote into the module's window.
void totaisFormulario(TF_CertificadoInspecao* j) {
    // When the module's window does not exist the sheet totals are taken from j itself. Either way
    // Total_Quantidade and Total_Peso of j are overwritten, so sums made earlier by
    // totaisRelatorio are lost.
    const TF_CertificadoInspecao* fonte = F_CertificadoInspecao ? F_CertificadoInspecao : j;
    j->Total_Quantidade = fonte->Total_Formulario_Qtde;
    j->Total_Peso = fonte->Total_Formulario_Peso;
}

// Blocks A and B share their contents; only the cells differ.
struct CelulasGuia {
    // The blocks fill this struct by position, so a field added or moved here shifts the numbers
    // in both initialisers. The values are print lines, except sifTextoO and sifPrefixoO, which
    // are columns. A final M marks a cell used under METODO_C, a final O one used otherwise.
    int ponto, remetente, marca, consignatario, origem, sif, sifTextoO, sifPrefixoO, embarcador, meio,
        destino, lacre, hora, viasM, viasO, obs, dataM, dataO;
    int colSerie;
    // Columns of city, day, month and year under METODO_C; the other branch has its columns fixed
    // in blocoGuia.
    int colDataM[4];
};

void blocoGuia(TF_CertificadoInspecao* j, const CelulasGuia& c) {
    const bool m = metodoC();
    // Must come before the weight and quantity cells, which read the totals from j.
    if (m) totaisFormulario(j);
    imp(j, 23, 25, notas(*j));
    imp(j, 23, c.colSerie, j->edSerie->text());
    imp(j, 23, 71, peso(j->Total_Peso));
    imp(j, 23, 92, quantidade(j->Total_Quantidade));
    imp(j, 23, 107, temperatura(*j));
    imp(j, c.ponto, 31, desdobramento(*j, j->edtPontoEmbarque, coluna(*j, "PONTO_EMBARQUE")));
    imp(j, c.remetente, 95, desdobramento(*j, j->edtRemetente, coluna(*j, "REMETENTE")));
    imp(j, c.marca, 28, desdobramento(*j, j->edtMarca, coluna(*j, "MARCA")));
    imp(j, c.consignatario, 98, consignatarioImpresso(*j));
    // The typed establishment wins when CheckBox2 is checked, even if it is empty. Otherwise only
    // METODO_C fills the cell, from the row or, failing that, from brand and S.I.F.: MARCA "ABC"
    // and SIF 123 give "ABC - S.I.F 123".
    if (j->CheckBox2->isChecked())
        imp(j, c.origem, 39, j->edtEstabelecimentoOrigem->text());
    else if (m) {
        const QString origem = coluna(*j, "ESTABELECIMENTO_ORIGEM");
        imp(j, c.origem, 39, !origem.isEmpty() ? origem : coluna(*j, "MARCA") + " - S.I.F " + coluna(*j, "SIF"));
    }
    // Under METODO_C the numbers follow the origin text on the same line, hence the comma before
    // each one. Otherwise the cell starts with its own "S.I.F." label and the numbers are set
    // apart by a space.
    if (m)
        listaSIF(j, c.sif, 52, ",");
    else {
        imp(j, c.sif, c.sifTextoO, "S.I.F.");
        listaSIF(j, c.sif, c.sifPrefixoO, " ");
    }
    imp(j, c.embarcador, 97, desdobramento(*j, j->edtEmbarcador, coluna(*j, "EMBARCADOR")));
    imp(j, c.meio, 30, coluna(*j, "MEIO_TRANSPORTE"));
    imp(j, c.destino, 92, destinoImpresso(*j));
    imp(j, c.lacre, 96, coluna(*j, "NUMERO_LACRE"));
    imp(j, c.hora, 40, horaLacre(*j));
    imp(j, m ? c.viasM : c.viasO, m ? 80 : 75, vias(j->edVias->value()));
    // Read once from the server, so day, month and year belong to the same date even if midnight
    // passes while the block prints.
    const QDate hoje = db::serverToday();
    if (m) {
        const QStringList obs = observacaoCertificado82(j);
        // The list may hold no, one or two lines; value() yields an empty string for a missing
        // one, where indexing would go out of range.
        imp(j, c.obs, 15, obs.value(0));
        imp(j, c.obs + 1, 15, obs.value(1));
        imp(j, c.dataM, c.colDataM[0], cidadeRelatorio(*j), kNormal);
        imp(j, c.dataM, c.colDataM[1], dia(hoje), kNormal);
        imp(j, c.dataM, c.colDataM[2], MesExtenso(hoje.month()), kNormal);
        imp(j, c.dataM, c.colDataM[3], ano4(hoje), kNormal);
    } else {
        imp(j, c.dataO, 45, cidadeRelatorio(*j), kNormal);
        imp(j, c.dataO, 86, dia(hoje), kNormal);
        imp(j, c.dataO, 96, MesExtenso(hoje.month()), kNormal);
        imp(j, c.dataO + 1, 125, ano4(hoje), kNormal);
    }
}

}  // namespace

// Callers have three results to tell apart: nullopt when the company is unusable, the query fails
// or no row comes back; an invalid QDate when the row holds null; and otherwise the billing date.
std::optional<QDate> dataFaturamentoEmpresa(const QVariant& empresa) {
    // No code, or one that is not a whole number, names no company: no date, as a query that cannot run.
    bool numero = false;
    const qlonglong codigo = empresa.toLongLong(&numero);
    if (empresa.isNull() || !numero) return std::nullopt;
    try {
        db::Query q;
        q.setSql("SELECT Korva_ven.pkg_nota_saida.data_faturamento(:CODIGO_EMPRESA) Data_Faturamento FROM dual");
        q.paramByName("CODIGO_EMPRESA").setAsInteger(codigo);
        q.open();
        if (q.isEmpty()) return std::nullopt;
        const db::Field& f = q.fieldByName("Data_Faturamento");
        return f.isNull() ? QDate() : f.asDateTime().date();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The comparison is exact, including case; any other configured value selects the other layout
// branch.
bool metodoC() { return ValorConfiguracao("calculo_faturamento").toString() == QLatin1String("METODO_C"); }

// Needs Q_RelatorioCertificado on the row to compare. The start and end fields are refreshed on
// every call, but the decision to print "DIVERSOS" is taken once and stands while ChecouDiversos
// is true.
void ajustarConsignatarioDestino(TF_CertificadoInspecao* j) {
    if (metodoC()) {
        j->Consignatario_Ini = j->Consignatario_Certificado;
        j->Destino_Ini = j->Destino_Certificado;
    }
    j->Consignatario_Fim = j->Q_RelatorioCertificado->fieldByName("CONSIGNATARIO").asString();
    j->Destino_Fim = j->Q_RelatorioCertificado->fieldByName("DESTINO").asString();
    if (j->ChecouDiversos) return;
    // Consignee and destination must both differ, with a counter of at least 2. Going from
    // consignee A, destination X to B, Y gives "DIVERSOS"; going from A, X to B, X does not.
    j->ImprimeDiversos = j->Consignatario_Ini != j->Consignatario_Fim && j->Destino_Ini != j->Destino_Fim &&
                         j->Contador_Diversos >= 2;
    j->ChecouDiversos = true;
}

// The window argument is not used and may be null, as the call below relies on. Breaks are
// replaced one for one, so the length stays the same and a CR LF pair becomes two spaces.
QString removerQuebrasLinha(TF_CertificadoInspecao*, const QString& texto) {
    QString out = texto;
    for (QChar& c : out)
        if (c == QChar(13) || c == QChar(10)) c = QChar(' ');
    return out;
}

QString removerQuebrasLinhaAvulso(TF_CertificadoInspecaoAvulsa*, const QString& texto) {
    return removerQuebrasLinha(nullptr, texto);
}

QString letraTipoDocumento(const TF_CertificadoInspecao& j) {
    // Index 0 gives G; every other index gives C.
    return j.MovrenRadioGroup1->itemIndex() == 0 ? QStringLiteral("G") : QStringLiteral("C");
}

// The orders are the rows of KORVA.CLAUSULA_IN with CHAVE 0, which must be filled before the call.
// verificaProdutos reads the same selection; with no such rows, no lot is stamped.
void carimbaLotesSelecao(const TF_CertificadoInspecao& j) {
    carimba(j, "   AND IP.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)", {});
}

void carimbaLotesItem(const TF_CertificadoInspecao& j, const QVariant& pedido, const QVariant& produto) {
    db::Params p;
    // These names must match the placeholders in the restriction text below, since carimba binds
    // them by name.
    p.add("SEQUENCIAL_PEDIDO", pedido);
    p.add("SEQUENCIAL_PRODUTO", produto);
    carimba(j,
            "   AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
            "   AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO",
            p);
}

namespace {

// The distinct edible flags of the products of the notes the restriction picks, edible first: a selection
// of both kinds is printed on the edible form, whatever order the rows come in.
int comestivel(const QString& restricao, const QVariant& pedido) {
    db::Query q;
    q.setSql(
        "SELECT DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL\n"
        "  FROM KORVA_MAT.NOTA_SAIDA NOTA,\n"
        "       KORVA_VEN.ITEM_SAIDA_PRODUTO ITEM,\n"
        "       KORVA_VEN.PRODUTO PROD\n"
        " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA\n"
        "   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO\n" +
        restricao + "\n ORDER BY 1 DESC");
    // Only the single-order restriction has this placeholder; verificaProdutos passes an invalid
    // variant so that nothing is bound.
    if (pedido.isValid()) q.paramByName("SEQUENCIAL_PEDIDO").setAsInteger(pedido.toLongLong());
    q.open();
    if (q.isEmpty()) {
        ui::showMessage(QStringLiteral("Não há produtos para imprimir!"), ui::MessageKind::Error);
        ui::silentAbort();
    }
    // Only the first row counts: flags 1 and 0 come back as 1, 0 and yield 1. A product without a
    // flag counts as 0 through NVL.
    return int(q.fieldByName("COMESTIVEL").asInteger());
}

}  // namespace

int verificaProdutos() {
    return comestivel("   AND NOTA.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)", {});
}

int verificaProdutosPedido(const QVariant& pedido) {
    // A null order becomes 0 so that the placeholder is still bound, because comestivel skips
    // binding for an invalid variant.
    return comestivel("   AND NOTA.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO", pedido.isNull() ? QVariant(0) : pedido);
}

// The aparado flag affects only the test for emptiness; typed text is returned with its spaces.
// Two typed blanks give the column's value when it is true and the two blanks when it is false.
QString textoOuColuna(const QString& digitado, const QString& col, bool aparado) {
    const bool vazio = aparado ? digitado.trimmed().isEmpty() : digitado.isEmpty();
    return vazio ? col : digitado;
}

QString desdobramento(const TF_CertificadoInspecao& j, const ui::Edit* edit, const QString& col) {
    // There is no fallback when the box is checked: an empty field leaves the cell blank rather
    // than showing the column.
    return j.CheckBox2->isChecked() ? edit->text() : col;
}

// Typed text comes first, then "DIVERSOS", then the starting consignee kept in the window. That
// last value is not read from the row, so it must be set before printing.
QString consignatarioImpresso(const TF_CertificadoInspecao& j) {
    if (!j.edit_consignatario->text().isEmpty()) return j.edit_consignatario->text();
    return j.ImprimeDiversos ? QStringLiteral("DIVERSOS") : j.Consignatario_Ini;
}

QString destinoImpresso(const TF_CertificadoInspecao& j) {
    if (!j.edit_destino->text().isEmpty()) return j.edit_destino->text();
    // Unlike the consignee, the destination falls back to the current row and not to Destino_Ini.
    return j.ImprimeDiversos ? QStringLiteral("DIVERSOS") : coluna(j, "DESTINO");
}

QString horaLacre(const TF_CertificadoInspecao& j, bool somenteNaoZero) {
    const double v = j.MovrenDateTimeEdit3->value();
    // With somenteNaoZero a zero time yields an empty string, which lets a caller leave the cell
    // out; without it an invalid time is printed as 00:00:00.
    if (somenteNaoZero && v == 0) return {};
    const QTime t = j.MovrenDateTimeEdit3->time();
    return (t.isValid() ? t : QTime(0, 0)).toString("HH:mm:ss");
}

void totaisRelatorio(TF_CertificadoInspecao& j) {
    db::Query& r = *j.Q_RelatorioCertificado;
    j.Total_Quantidade = j.Total_Peso = 0;
    for (r.first(); !r.eof(); r.next()) {
        j.Total_Quantidade += r.fieldByName("QUANTIDADE").asFloat();
        j.Total_Peso += r.fieldByName("PESO").asFloat();
    }
    // The loop ends past the last row, while the blocks read their texts from the current one, so
    // the cursor goes back to the first.
    r.first();
}

// Reads whatever row the cursor is on, so moving Q_RelatorioCertificado between cells would mix
// rows on one sheet.
QString coluna(const TF_CertificadoInspecao& j, const char* nome) {
    return j.Q_RelatorioCertificado->fieldByName(QString::fromLatin1(nome)).asString();
}

double colunaNumero(const TF_CertificadoInspecao& j, const char* nome) {
    return j.Q_RelatorioCertificado->fieldByName(QString::fromLatin1(nome)).asFloat();
}

QString peso(double v, int largura) { return AlinhaDireita(db::formatFloat(",0.000", v), largura); }
QString quantidade(double v, int largura) { return AlinhaDireita(db::formatFloat(",0.00", v), largura); }
QString vias(double v) { return db::formatFloat("00", v); }

QString observacaoUmaLinha(const QStringList& partes) {
    // The parts are joined with no separator, so they must bring their own spaces: "A" and "B"
    // become "AB". Blank text is returned without the "OBS: " label, which keeps an empty remark
    // from printing.
    const QString texto = TextoEmUmaLinha(partes.join(QString()));
    return texto.trimmed().isEmpty() ? texto : QStringLiteral("OBS: ") + texto;
}

// Gives at most two lines of 82 characters, cut without regard to words. Of a 200-character
// remark, characters 1 to 82 and 83 to 164 are printed and the last 36 are left out. Outer blanks
// are trimmed before the cut, so they take up no room.
QStringList observacaoCertificado82(TF_CertificadoInspecao* j) {
    const QString obs = coluna(*j, "OBSERVACAO_CERTIFICADO").trimmed();
    if (obs.isEmpty()) return {};
    QStringList out{removerQuebrasLinha(j, obs.left(82).trimmed())};
    const QString resto = obs.mid(82);
    if (!resto.trimmed().isEmpty()) out << removerQuebrasLinha(j, resto.left(82).trimmed());
    return out;
}

void imprimirBlocoGuiaA(TF_CertificadoInspecao* j) {
    // Read by position: 45 and 50 are the two S.I.F. columns, 32 and 33 the date lines with and
    // without METODO_C, 55 the series column and the braces the METODO_C date columns.
    blocoGuia(j, CelulasGuia{24, 24, 25, 25, 26, 26, 45, 50, 26, 27, 27, 28, 28, 29, 29, 30, 32, 33, 55, {25, 77, 95, 126}});
}

void imprimirBlocoGuiaB(TF_CertificadoInspecao* j) {
    blocoGuia(j, CelulasGuia{26, 26, 27, 27, 28, 28, 52, 58, 28, 29, 29, 30, 31, 31, 32, 32, 34, 33, 49, {45, 90, 100, 130}});
}

// The mark of the plant that issued the notes: its trade name, as the row's other texts come from its data.
static QString marcaPlanta(const TF_CertificadoInspecao& j) { return coluna(j, "NOME_FANTASIA"); }

// This block does not look at METODO_C or CheckBox2. It prints the totals as they stand in j, so
// the caller must have computed them, and takes the S.I.F. from the row instead of running
// listaSIF.
void imprimirBlocoGuiaC(TF_CertificadoInspecao* j) {
    imp(j, 22, 25, notas(*j));
    imp(j, 22, 49, j->edSerie->text());
    imp(j, 22, 71, peso(j->Total_Peso));
    imp(j, 22, 92, quantidade(j->Total_Quantidade));
    imp(j, 22, 107, temperatura(*j));
    imp(j, 25, 31, coluna(*j, "PONTO_EMBARQUE"));
    imp(j, 25, 95, coluna(*j, "REMETENTE"));
    imp(j, 26, 31, marcaPlanta(*j));
    imp(j, 26, 95, consignatarioImpresso(*j));
    const QString origem = coluna(*j, "ESTABELECIMENTO_ORIGEM");
    // An empty origin is replaced by the plant's trade name and its number: "ABC" and 123 give
    // "ABC - S.I.F 123".
    imp(j, 28, 31, !origem.isEmpty() ? origem : marcaPlanta(*j) + " - S.I.F " + coluna(*j, "SIF"));
    imp(j, 28, 95, coluna(*j, "EMBARCADOR"));
    imp(j, 29, 30, coluna(*j, "MEIO_TRANSPORTE"));
    imp(j, 29, 95, destinoImpresso(*j));
    imp(j, 30, 40, coluna(*j, "HORA_LACRE"));
    imp(j, 31, 40, horaLacre(*j));
    imp(j, 31, 96, coluna(*j, "NUMERO_LACRE") + " / S.I.F " + coluna(*j, "SIF"));
    imp(j, 33, 71, vias(j->edVias->value()));
    const QDate hoje = db::serverToday();
    imp(j, 36, 48, cidadeRelatorio(*j), kNormal);
    imp(j, 36, 92, dia(hoje), kNormal);
    imp(j, 36, 104, MesExtenso(hoje.month()), kNormal);
    imp(j, 36, 134, ano2(hoje), kNormal);
}

// Follows block C's order of cells at other coordinates, again with the totals already in j. Only
// the brand can be replaced through CheckBox2.
void imprimirBlocoGuiaD(TF_CertificadoInspecao* j) {
    imp(j, 27, 26, notas(*j));
    imp(j, 27, 53, j->edSerie->text());
    imp(j, 27, 80, peso(j->Total_Peso));
    imp(j, 27, 101, quantidade(j->Total_Quantidade));
    imp(j, 27, 116, temperatura(*j));
    imp(j, 29, 40, coluna(*j, "PONTO_EMBARQUE"));
    imp(j, 29, 104, coluna(*j, "REMETENTE"));
    imp(j, 30, 40, desdobramento(*j, j->edtMarca, coluna(*j, "MARCA")));
    imp(j, 30, 104, consignatarioImpresso(*j));
    const QString origem = coluna(*j, "ESTABELECIMENTO_ORIGEM");
    imp(j, 31, 40, !origem.isEmpty() ? origem : " - S.I.F " + coluna(*j, "SIF"));
    imp(j, 31, 104, coluna(*j, "EMBARCADOR"));
    imp(j, 32, 39, coluna(*j, "MEIO_TRANSPORTE"));
    imp(j, 32, 104, destinoImpresso(*j));
    imp(j, 33, 49, coluna(*j, "HORA_LACRE"));
    if (const QString hora = horaLacre(*j); !hora.isEmpty()) imp(j, 33, 49, hora);
    imp(j, 33, 105, coluna(*j, "NUMERO_LACRE") + " / S.I.F " + coluna(*j, "SIF"));
    imp(j, 34, 89, vias(j->edVias->value()));
    const QDate hoje = db::serverToday();
    imp(j, 40, 49, cidadeRelatorio(*j), kNormal);
    imp(j, 40, 99, dia(hoje), kNormal);
    imp(j, 40, 113, MesExtenso(hoje.month()), kNormal);
    imp(j, 40, 143, ano2(hoje), kNormal);
}

// Two independent switches shape this block: METODO_C chooses the coordinates and several sources,
// and the company-data flag decides where the company's city goes. Q_Verifica_Imprime_Dados and
// Q_Empresa must be open on their rows besides the certificate query.
void imprimirBlocoCertificadoZarembo(TF_CertificadoInspecao* j) {
    const bool m = metodoC();
    const bool dadosEmpresa = j->Q_Verifica_Imprime_Dados->fieldByName("IMPRIME_DADOS_CERTIFICADO").asInteger() == 1;
    // A typed issue date wins over the row's DATA_EMISSAO. The server's date is not used here,
    // unlike in the guides.
    const QDate data = j->edit_data_emissao->dateValue() > 0
                           ? j->edit_data_emissao->date()
                           : j->Q_RelatorioCertificado->fieldByName("DATA_EMISSAO").asDateTime().date();
    if (m) {
        // Replaces the totals in j before the three cells of the totals line are printed.
        totaisFormulario(j);
        imp(j, 22, 80, QStringLiteral("Totais"));
        imp(j, 22, 88, peso(j->Total_Peso));
        imp(j, 22, 107, quantidade(j->Total_Quantidade, 12));
    } else {
        imp(j, 23, 77, peso(j->Total_Peso));
        imp(j, 23, 97, quantidade(j->Total_Quantidade, 10));
    }
    imp(j, 23, m ? 25 : 30, notas(*j));
    imp(j, 23, m ? 75 : 60, j->edSerie->text());
    imp(j, 23, m ? 129 : 113, temperatura(*j));
    imp(j, m ? 24 : 25, m ? 5 : 15, j->edObsGeral->text(), Style::expandido);
    if (m) {
        imp(j, 25, 28, desdobramento(*j, j->edtPontoEmbarque, coluna(*j, "PONTO_EMBARQUE")));
        // With CheckBox2 checked the typed sender is used even if empty. Otherwise edit_remetente
        // applies unless it is blank after trimming, and then the row's REMETENTE is printed.
        const QString remetente = j->CheckBox2->isChecked()
                                      ? j->edtRemetente->text()
                                      : textoOuColuna(j->edit_remetente->text(), coluna(*j, "REMETENTE"), true);
        imp(j, 25, 92, remetente);
    }
    if (dadosEmpresa) {
        imp(j, 26, 37, j->Q_Empresa->fieldByName("CIDADE").asString());
        if (!m) imp(j, 26, 103, j->Q_Empresa->fieldByName("NOME_EMPRESA").asString());
    }
    // METODO_C falls back to the plant's trade name, the other branch to the row's MARCA.
    if (m)
        imp(j, 26, 27, j->CheckBox2->isChecked() ? j->edtMarca->text() : marcaPlanta(*j));
    else
        imp(j, 27, 33, desdobramento(*j, j->edtMarca, coluna(*j, "MARCA")));
    if (m) {
        imp(j, 26, 96, consignatarioImpresso(*j));
        imp(j, 27, 36, desdobramento(*j, j->edtEstabelecimentoOrigem, coluna(*j, "ESTABELECIMENTO_ORIGEM")));
        imp(j, 27, 93, desdobramento(*j, j->edtEmbarcador, coluna(*j, "EMBARCADOR")));
    } else {
        imp(j, 27, 103, consignatarioImpresso(*j));
    }
    if (dadosEmpresa) {
        imp(j, 28, 47, "S.I.F. " + coluna(*j, "SIF"));
        if (!m) imp(j, 28, 103, j->Q_Empresa->fieldByName("NOME_EMPRESA").asString());
    }
    if (m) {
        imp(j, 27, 52, QStringLiteral("S.I.F."));
        listaSIF(j, 27, 58, " ");
    } else {
        listaSIF(j, 28, 52, " ");
    }
    // The "Rodoviário - " prefix appears only outside METODO_C and with company data on; the text
    // then starts at column 39 instead of 35.
    if (m)
        imp(j, 28, 27, coluna(*j, "MEIO_TRANSPORTE"));
    else if (dadosEmpresa)
        imp(j, 29, 39, "Rodoviário - " + coluna(*j, "MEIO_TRANSPORTE"));
    else
        imp(j, 29, 35, coluna(*j, "MEIO_TRANSPORTE"));
    imp(j, m ? 28 : 29, m ? 88 : 96, destinoImpresso(*j));
    if (m) {
        const QStringList obs = observacaoCertificado82(j);
        imp(j, 29, 74, obs.value(0));
        imp(j, 30, 74, obs.value(1));
    }
    imp(j, m ? 29 : 30, m ? 39 : 47, horaLacre(*j));
    imp(j, 30, m ? 20 : 100, coluna(*j, "NUMERO_LACRE"));
    // With zero copies the cell stays blank, whereas the guides print the number whatever it is.
    if (j->edVias->value() > 0) imp(j, 31, m ? 93 : 87, vias(j->edVias->value()));
    // With no typed date and none in the row the date is invalid; the three texts are then empty,
    // and MesExtenso is not called with month 0.
    const QString diaTexto = data.isValid() ? dia(data) : QString();
    const QString mes = data.isValid() ? MesExtenso(data.month()) : QString();
    const QString ano = data.isValid() ? ano4(data) : QString();
    if (!dadosEmpresa) {
        const int linha = m ? 33 : 34;
        // Columns of city, day, month and year; the first value of each pair is for METODO_C.
        const int c[4] = {m ? 71 : 55, m ? 109 : 94, m ? 121 : 106, m ? 150 : 135};
        imp(j, linha, c[0], j->Q_Empresa->fieldByName("CIDADE").asString(), kNormal);
        imp(j, linha, c[1], diaTexto, kNormal);
        imp(j, linha, c[2], mes, kNormal);
        imp(j, linha, c[3], ano, kNormal);
    } else {
        imp(j, 34, m ? 84 : 94, diaTexto, kNormal);
        imp(j, 34, m ? 96 : 106, mes, kNormal);
        imp(j, 34, m ? 125 : 135, ano, kNormal);
    }
}
