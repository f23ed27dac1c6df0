/*
 * Puts an empty logo image and a title on a band, then fills that image later by looking it up by
 * name.
 */
#include "edoc/manager/logotipo_relatorio.h"

void cabecalhoComLogotipo(report::Band& banda, const QString& titulo, double tamanhoFonte) {
    banda.addImage("imgLogo", 10, 1, 35, 15);
    report::Element& t = banda.addLabel("lblTitulo", 50, 4, 110, 9, titulo);
    t.font.sizePt = tamanhoFonte;
    t.font.bold = true;
    t.align = report::Align::Center;
}

void carregarLogotipo(report::BandReport& relatorio, const std::optional<QImage>& logo) {
    // A layout without imgLogo is left unchanged.
    if (report::Element* e = relatorio.findElement("imgLogo")) e->image = logo ? *logo : QImage();
}
