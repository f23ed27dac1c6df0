/*
 * Turns JPEG bytes into a QImage through libjpeg and hands other picture formats to Qt. decodeJpeg
 * does the decoding; loadJpegFile feeds it a whole file, and loadImage feeds it bytes that begin
 * with FF D8 FF. A fatal decoder error jumps out of the library's callback back into decodeJpeg,
 * which frees what it holds and throws std::runtime_error.
 */
#include "platform/report/jpeg.h"

#include <QFile>
#include <csetjmp>
#include <cstdio>
#include <stdexcept>

extern "C" {
#include <jpeglib.h>
}

namespace report {
namespace {

struct ErrorManager {
    // Has to stay the first member: libjpeg keeps a pointer to it, and onError casts that pointer
    // back to ErrorManager.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return. The text is formatted before the jump, into a
// buffer in decodeJpeg's frame, where the setjmp branch reads it.
void onError(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr, int) {}  // warnings of damaged-but-readable files are not printed

}  // namespace

QImage decodeJpeg(const QByteArray& data) {
    if (data.size() < 4) throw std::runtime_error("JPEG inválido: dados vazios");
    jpeg_decompress_struct info{};
    ErrorManager err{};
    info.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.emit_message = onMessage;
    // Everything that must survive a longjmp lives outside the protected block's automatic variables.
    QImage* volatile result = new QImage;
    // setjmp gives 0 on the first pass and 1 after onError jumps. It stands before
    // jpeg_create_decompress, which can already raise an error; destroying the still zeroed struct
    // then does nothing.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        delete result;
        throw std::runtime_error(std::string("JPEG inválido: ") + err.message);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // libjpeg converts YCCK to CMYK but not CMYK to RGB, so both are read as CMYK and turned into
    // RGB in the row loop.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    if (cmyk)
        info.out_color_space = JCS_CMYK;
    else if (info.num_components == 1)
        info.out_color_space = JCS_GRAYSCALE;
    else
        info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int width = int(info.output_width);
    const int height = int(info.output_height);
    *result = QImage(width, height,
                     info.out_color_space == JCS_GRAYSCALE ? QImage::Format_Grayscale8
                     : cmyk                                ? QImage::Format_RGB32
                                                           : QImage::Format_RGB888);
    if (result->isNull()) {
        jpeg_destroy_decompress(&info);
        delete result;
        throw std::runtime_error("JPEG inválido: imagem grande demais");
    }
    // The row buffer comes from the decoder's own pool, so an error jump leaks nothing.
    JSAMPARRAY buffer = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                  JDIMENSION(width * info.output_components), 1);
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        if (cmyk) {
            jpeg_read_scanlines(&info, buffer, 1);
            auto* out = reinterpret_cast<QRgb*>(result->scanLine(y));
            // Adobe writes CMYK JPEGs inverted; the common files come from it.
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = &buffer[0][size_t(x) * 4];
                int k = p[3];
                // With inverted samples 255 means no ink, so colour times black over 255 is the
                // RGB value: 200 with k = 128 gives 100.
                out[x] = qRgb(p[0] * k / 255, p[1] * k / 255, p[2] * k / 255);
            }
        } else {
            // Grey and RGB rows need no conversion: the decoder's 1 or 3 bytes per pixel match the
            // image format, so it writes straight into the image.
            JSAMPROW rows[1] = {result->scanLine(y)};
            jpeg_read_scanlines(&info, rows, 1);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    QImage image = std::move(*result);
    delete result;
    return image;
}

QImage loadJpegFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível abrir %1: %2").arg(path, file.errorString()).toStdString());
    return decodeJpeg(file.readAll());
}

QImage loadImage(const QByteArray& data) {
    if (data.isEmpty()) return {};
    if (data.size() >= 3 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8 && uchar(data[2]) == 0xFF)
        return decodeJpeg(data);
    QImage image = QImage::fromData(data);
    if (image.isNull()) throw std::runtime_error("Formato de imagem não reconhecido");
    return image;
}

}  // namespace report
