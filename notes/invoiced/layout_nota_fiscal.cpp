#include "notes/invoiced/layout_nota_fiscal.h"

namespace {

QMap<QString, QSizeF>& registro() {
    static QMap<QString, QSizeF> r;
    return r;
}

QString& atual() {
    static QString a;
    return a;
}

}  // namespace

void TF_LayoutNotaFiscal::SetCustomForm(const QString& nome, int largura, int altura) {
    registro().insert(nome, QSizeF(largura, altura));
    atual() = nome;
}

QMap<QString, QSizeF> TF_LayoutNotaFiscal::formularios() { return registro(); }

QString TF_LayoutNotaFiscal::formularioAtual() { return atual(); }
