#pragma once
// The note-layout unit's custom paper forms: a named form of a given size that print jobs on pre-printed
// notes select. Forms are kept for the process; registering a name again selects it with the new size.
#include <QMap>
#include <QSizeF>
#include <QString>

class TF_LayoutNotaFiscal {
  public:
    // `SetCustomForm`: registers the form (width and height in millimetres) or selects it when it exists.
    void SetCustomForm(const QString& nome, int largura, int altura);

    static QMap<QString, QSizeF> formularios();
    // The form selected last ("" when none).
    static QString formularioAtual();
};
