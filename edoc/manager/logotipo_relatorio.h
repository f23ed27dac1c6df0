#pragma once
// The heading of the billing documents' reports: the company logo at the left of a bold centred title.
#include <QImage>
#include <optional>

#include "platform/report/band_report.h"

// Adds the logo ("imgLogo", empty until loaded) and the title ("lblTitulo") to the band.
void cabecalhoComLogotipo(report::Band& banda, const QString& titulo, double tamanhoFonte);
// The company logo on a report's "imgLogo" element (left blank when the company has none).
void carregarLogotipo(report::BandReport& relatorio, const std::optional<QImage>& logo);
