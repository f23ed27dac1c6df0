#pragma once
// Font choice and text measurement shared by the layout engines and the renderers, so that what the
// band engine measured is what the PDF shows. Windows' font names map to metric-compatible faces:
// Arial -> Liberation Sans, Times New Roman -> Liberation Serif, Courier New -> Liberation Mono.
#include <QFont>
#include <QStringList>

#include "platform/report/document.h"

namespace report {

QString resolveFontFamily(const QString& family);
// The Qt font for these font settings, unhinted so that its metrics scale evenly between resolutions.
QFont qtFont(const FontSpec& fontSpec);

double lineHeightMm(const FontSpec& font);
double textWidthMm(const QString& text, const FontSpec& font);
// The lines `text` breaks into within `widthMm` (at words, then inside a word too long for the line);
// explicit line breaks are kept.
QStringList wrapText(const QString& text, const FontSpec& font, double widthMm);

}  // namespace report
