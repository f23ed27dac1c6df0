#pragma once
// The steps the certificate and guide layouts share: the consignee / destination rule ("DIVERSOS"), the
// line-break clean-up, the document-type letter, the stamping of the shipment's entry lots, the product
// check, the observation texts, the report columns a typed text replaces, and the closing blocks several
// layouts print at fixed cells (every column counted from the window's Col).
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/report/text_printer.h"

class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;

namespace db {
class Query;
}
namespace ui {
class Edit;
}

// Under "METODO_C" the layout's first values become the window's; the current report row gives the last
// ones; the first call of a print decides ImprimeDiversos (both differ and at least two documents).
void ajustarConsignatarioDestino(TF_CertificadoInspecao* janela);
// Every CR and LF becomes a blank (also trailing ones); the length does not change.
QString removerQuebrasLinha(TF_CertificadoInspecao* janela, const QString& texto);
QString removerQuebrasLinhaAvulso(TF_CertificadoInspecaoAvulsa* janela, const QString& texto);

// "G" for item 0 of MovrenRadioGroup1 (guide), "C" otherwise.
QString letraTipoDocumento(const TF_CertificadoInspecao& janela);

// The entry lots of the orders in id list key 0 (only the lots of the order company's own S.I.F.) get the
// document type and number. No commit: the caller's transaction holds it.
void carimbaLotesSelecao(const TF_CertificadoInspecao& janela);
// The same for the lots of one order's product.
void carimbaLotesItem(const TF_CertificadoInspecao& janela, const QVariant& pedido, const QVariant& produto);

// The distinct edible flags (null as 0) of the products of the outgoing notes of the orders in id list key 0,
// edible first. None: "Não há produtos para imprimir!" and a silent abort.
int verificaProdutos();

// The same check for one order's notes.
int verificaProdutosPedido(const QVariant& pedido);

// The company's billing date from KORVA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO, the company bound as an integer:
// nothing when the code is empty or not a whole number, or the query gives no row or fails in any way (no
// message); an invalid date when its row holds no date.
std::optional<QDate> dataFaturamentoEmpresa(const QVariant& empresa);

// The vehicle text of the load (alias ROM): the first 100 characters of the fleet's description of the
// load's vehicle (the database function), " PLACA: " and the load's plate.
inline constexpr const char* kSqlMeioTransporte =
    "SUBSTR(KORVA_FRO.DESCRICAO_EQUIPAMENTO(ROM.CODIGO_VEICULO), 1, 100) || ' PLACA: ' || ROM.PLACA_VEICULO";

// True when the configuration's calculation method is "METODO_C".
bool metodoC();

// A typed text replaces the column when not empty (`aparado`: blanks alone count as empty).
QString textoOuColuna(const QString& digitado, const QString& coluna, bool aparado = false);
// With CheckBox2 ticked the transfer-split edit, as it stands; else the column.
QString desdobramento(const TF_CertificadoInspecao& janela, const ui::Edit* edit, const QString& coluna);
// The consignee and the destination the blocks print: the typed text, else "DIVERSOS" while ImprimeDiversos,
// else the first consignee / the report row's destination.
QString consignatarioImpresso(const TF_CertificadoInspecao& janela);
QString destinoImpresso(const TF_CertificadoInspecao& janela);
// The seal time in the long time format ("hh:mm:ss"); empty when it is zero and `somenteNaoZero`.
QString horaLacre(const TF_CertificadoInspecao& janela, bool somenteNaoZero = true);
// The window's Total_Quantidade and Total_Peso: the sums of its report rows (the query left on its first row).
void totaisRelatorio(TF_CertificadoInspecao& janela);

// The report column as text (the current row; "" past the end of an empty query).
QString coluna(const TF_CertificadoInspecao& janela, const char* nome);
double colunaNumero(const TF_CertificadoInspecao& janela, const char* nome);

// Number texts: ",0.000" right-aligned to `largura`, ",0.00" right-aligned to `largura`, "00".
QString peso(double v, int largura = 15);
QString quantidade(double v, int largura = 9);
QString vias(double v);
// The observation text: the parts joined, TextoEmUmaLinha, "OBS: " in front when not blank.
QString observacaoUmaLinha(const QStringList& partes);
// The certificate observation of the report row in up to two pieces of 82 characters (trimmed, line breaks
// as blanks); empty pieces where there is none.
QStringList observacaoCertificado82(TF_CertificadoInspecao* janela);

// Pieces of the closing blocks: Q_SIF closed, reopened and printed one number after another at `coluna`
// (plus Col), Col moved by 5 per number and put back; the notes (typed, else NOTAS); the temperature; the
// report row's city right-aligned to 24.
void listaSIF(TF_CertificadoInspecao* janela, int linha, int coluna, const QString& prefixo);
QString notas(const TF_CertificadoInspecao& janela);
QString temperatura(const TF_CertificadoInspecao& janela);
QString cidadeRelatorio(const TF_CertificadoInspecao& janela);

// Closing blocks on RDprint1.
void imprimirBlocoGuiaA(TF_CertificadoInspecao* janela);
void imprimirBlocoGuiaB(TF_CertificadoInspecao* janela);
void imprimirBlocoGuiaC(TF_CertificadoInspecao* janela);
void imprimirBlocoGuiaD(TF_CertificadoInspecao* janela);
void imprimirBlocoCertificadoZarembo(TF_CertificadoInspecao* janela);
inline void imprimirBlocoCertificado(TF_CertificadoInspecao* janela) { imprimirBlocoCertificadoZarembo(janela); }
