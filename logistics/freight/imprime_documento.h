#pragma once
// Printing a registered document model (KORVA.MODELO_DOCUMENTO of kind "R") without its window: the
// model's stored report template, its stored queries as the template's pipelines (by their names), the
// given parameters bound to the queries' parameters of the same name.
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "platform/report/document.h"

class TF_ImprimeDocumento {
  public:
    TF_ImprimeDocumento();

    // Where the produced document goes: the preview window unless a caller routes it elsewhere.
    std::function<void(const report::Document&)> saida;

    // `ImprimeDocumentoSemTela`: the document of the model ID with the parameters (name, value); a model
    // that is missing, not a report, holds a query that is not a single SELECT, or whose template is not in
    // this installation's format raises its message.
    report::Document ImprimeDocumentoSemTela(int ID, const QList<QPair<QString, QString>>& parametros);
};
