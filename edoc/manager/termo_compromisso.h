#pragma once
// The commitment term some customers sign: a registered document model printed for the loads of the
// selected notes, through the document-model printing without a window.
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

// The document-model printing the term goes through: the document's id and its input parameters (name,
// value). The application sets it where the document-printing window lives.
using TImprimeDocumentoSemTela =
    std::function<void(int idDocumento, const QList<QPair<QString, QString>>& parametros)>;

// `btnTermoCompromissoClick`: the company's term document
// (KORVA_VEN.PARAMETROS.ID_DOCUMENTO_TERMO_COMPROMISSO) printed with SEQUENCIAL_ROMANEIO = the distinct loads
// of the notes, one per line. Without a configured document: the warning and a silent abort. Notes without a
// load print nothing.
void btnTermoCompromissoClick(int codigoEmpresa, const QList<double>& notas,
                              const TImprimeDocumentoSemTela& imprime);
