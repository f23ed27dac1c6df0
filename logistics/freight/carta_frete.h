#pragma once
// Freight letters ("carta frete") of subcontracted CT-e: the document the driver or the carrier presents
// to be paid the freight advance and, at arrival, the balance. Printing a letter for the first time
// records a print row; a letter printed before goes through the second-copy rule (a user listed in
// KORVA_FIS.PARAMETROS_USUARIO_2VIA may print a valid copy, recorded again; anyone else gets a copy marked
// "Sem Valor", recorded nowhere). After the print the database makes the incoming note of each letter's
// subcontracted freight. Both e-document consoles print their letters here.
//
// The letter: A4, one letter (and driver) per page in three parts one above the other — the advance
// ("ADIANTAMENTO DE FRETE"), the driver's part ("MOTORISTA") and the contract or letter part — each with
// the company logo, the issuer, the letter number (series and number of the CT-e, 13 digits) with its
// Code 128 bar code, the emission date, the trip and the CT-e key.
#include <QString>
#include <functional>

#include "platform/db/query.h"
#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/render.h"

class TCartaFrete {
  public:
    // Where a finished letter report goes: printed on the default printer without a dialog, or shown in
    // the report viewer. Tests route it elsewhere.
    using Saida = std::function<void(const report::Document&, bool imprimir)>;

    explicit TCartaFrete(Saida saida = report::printOrPreview);
    ~TCartaFrete();

    // The letters of the selected CT-e (id list key 3) not printed yet (key 6) and printed before (key 5),
    // one row per letter and driver; letters of a subcontractor that is the company's own fleet are left
    // out. The same columns in both.
    db::Query Q_CartaFrete;
    db::Query Q_CartaFreteImpressa;
    // The print log of a letter (parameter SEQUENCIAL_CARTA_FRETE), written through cached updates.
    db::Query qryImpressaocartaFrete;
    report::QueryPipeline ppBDECartaFrete;
    report::BandReport ppCartaFrete;

    // `imprimeCartaFrete`: the letters of the CT-e of `selecao` (ID_CTE, NUMERO_DOCUMENTO, SITUACAO,
    // FORMA_EMISSAO). A CT-e not authorised in normal emission is refused with a message each; new letters
    // are recorded, then printed (or previewed) without the "Sem Valor" marks; letters printed before go
    // through `reimprimirCartaFrete`. The print is recorded before the report runs, so a preview counts too.
    void imprimeCartaFrete(db::Query& selecao, bool imprimir);
    // One print row of the letter: the database user and the server's date and time.
    void registrarEmissaoCartaFrete(double sequencialCartaFrete);
    // The second-copy rule over the letters of `Q_CartaFreteImpressa`.
    void reimprimirCartaFrete(bool imprimir);
    void imprimirCartasJaImpressas(bool imprimir);
    // The incoming notes of the letters of the last print: every new letter, and every printed letter that
    // no incoming note points to yet. A database error goes up.
    void geraNotaEntradaCartaFrete();

    // The report of the letters of `fonte`, the "Sem Valor" marks shown or hidden.
    report::Document gerar(db::Query& fonte, bool semValor);

  private:
    void montarRelatorio();
    // Notices, contract label and header of the letter about to print (each letter by its own CIOT and its
    // own carrier's header rule).
    void ppCartaFreteBeforePrint();
    void ppDetailBand7BeforePrint();
    void exibirCabecalhoCartaFrete(bool exibir);

    Saida saida_;
    bool logosCarregados_ = false;
};
