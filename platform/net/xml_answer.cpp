/*
 * Parses an answer into an owned libxml2 document after checking its size, and words the error for
 * one that is too large.
 */
#include "platform/net/xml_answer.h"

#include <QLocale>
#include <stdexcept>

namespace net {

// 73400320 bytes read as "70,0 MB", with a decimal comma, against a limit of 64 MB.
QString xmlAnswerTooLarge(qsizetype bytes) {
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return QString("A resposta recebida é grande demais para ser lida (%1 MB; o limite é %2 MB).")
        .arg(br.toString(double(bytes) / (1024 * 1024), 'f', 1))
        .arg(kMaxXmlAnswer / (1024 * 1024));
}

XmlDocument readXmlAnswer(const QByteArray& bytes, const char* name, const char* encoding) {
    // Checked before parsing, which also keeps the size within the int that xmlReadMemory takes.
    if (bytes.size() > kMaxXmlAnswer) throw std::runtime_error(xmlAnswerTooLarge(bytes.size()).toStdString());
    return XmlDocument(xmlReadMemory(bytes.constData(), int(bytes.size()), name, encoding,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE),
                       &xmlFreeDoc);
}

}  // namespace net
