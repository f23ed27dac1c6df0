#pragma once
// A small image of one colour as PNG bytes, as a company's stored logo.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace korva::test {

inline QByteArray pngDeUmaCor(int largura, int altura, const QColor& cor) {
    QImage imagem(largura, altura, QImage::Format_RGB32);
    imagem.fill(cor);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return png;
}

}  // namespace korva::test
