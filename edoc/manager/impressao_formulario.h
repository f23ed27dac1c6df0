#pragma once
// Notes printed on numbered pre-printed forms, for a company without electronic notes: each selected typed
// note through the report layout stored for its category, after the user confirmed the number of the first
// form in the printer; a printed note takes the situation "A".
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "platform/db/query.h"
#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"

class TImpressaoFormulario {
  public:
    // The number confirmation (true: the user typed the first note's number and confirmed).
    using Confirmacao = std::function<bool()>;
    // Sends a note's document to the printer (empty name: the layout's default printer).
    using Impressao = std::function<void(const report::Document&, const QString& impressora)>;
    // The printer itself, by name: what a console hands over unless a caller routes the output elsewhere.
    static void impressora(const report::Document& documento, const QString& impressora);

    TImpressaoFormulario(Confirmacao confirmacao, Impressao impressao, QString impressoraPreferida);
    ~TImpressaoFormulario();

    db::Query Q_NotaFiscal, Q_ItemNota, ppQ_Reports;
    std::unique_ptr<report::BandReport> CurrentReport;
    // The data components of the note being printed, found by the template by name.
    std::unique_ptr<report::QueryPipeline> RBpp_NotaFiscal, RBpp_ItemNota;

    // `imprimirNotasFormulario`: the console's selection (the notes listed under key 1 of KORVA.CLAUSULA_IN)
    // walked from its first row, so the forms come out in the order the selection shows, the first being
    // the one whose number the user confirmed. An error stops the run and is shown; the notes printed
    // before it stay printed.
    void imprimirNotasFormulario(db::Query& selecao);
    bool validarImpressaoNotas();
    void AtribuiPropriedadesImpressora();
    void CriaNovoReport();
    void removerPipelinesNota();
    void criarPipelinesNota(double id_nota_fiscal);
    static void setarNotaImpressa(double id_nota);

  private:
    Confirmacao confirmacao_;
    Impressao impressao_;
    QString impressora_;
};
