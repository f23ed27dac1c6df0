/*
 * Checks an XML document against an XSD with libxml2 and turns what the library reports into one
 * exception. The schema is fetched first, so an unreadable XSD fails before the document is
 * parsed; parse errors and validation errors then pass through the same collector into a list
 * local to the call. The compiled schemas are the state that calls share, behind a mutex.
 */
#include "platform/fiscal/schema_validator.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <QFileInfo>
#include <map>
#include <memory>
#include <mutex>

namespace fiscal {

namespace {

struct Messages {
    QStringList lines;
};

void collect(void* user, const xmlError* error) {
    if (!error) return;
    auto* m = static_cast<Messages*>(user);
    QString text = QString::fromUtf8(error->message ? error->message : "").trimmed();
    // The message goes in last: a "%1" inside it would otherwise be taken as the place for the
    // next arg().
    m->lines << QStringLiteral("linha %1: %2").arg(error->line).arg(text);
}

void collectStructured(void* user, xmlErrorPtr error) { collect(user, error); }

struct FreeSchema {
    void operator()(xmlSchemaPtr schema) const { xmlSchemaFree(schema); }
};

// The cache keeps ownership of the returned schema, so callers must not free it.
xmlSchemaPtr compiled(const QString& xsdFile) {
    static std::mutex mutex;
    // Compiled once per file for the life of the process; the cache frees them when it goes at exit.
    static std::map<QString, std::unique_ptr<xmlSchema, FreeSchema>> schemas;
    const QString file = QFileInfo(xsdFile).absoluteFilePath();
    // Held while compiling too, so two threads asking for the same new file cannot compile it
    // twice.
    std::lock_guard lock(mutex);
    auto it = schemas.find(file);
    if (it != schemas.end()) return it->second.get();
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(file.toUtf8().constData());
    Messages messages;
    xmlSchemaSetParserStructuredErrors(parser, collectStructured, &messages);
    xmlSchemaPtr schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    // A failed compilation is not stored, so the next call for that file tries again.
    if (!schema)
        throw std::runtime_error(("Schema not readable: " + file + " " + messages.lines.join(QLatin1String("; "))).toStdString());
    schemas.emplace(file, std::unique_ptr<xmlSchema, FreeSchema>(schema));
    return schema;
}

}  // namespace

ValidationError::ValidationError(const QString& message, QStringList details)
    : std::runtime_error(message.toStdString()), details_(std::move(details)) {}

void validateXml(const QByteArray& xml, const QString& xsdFile) {
    xmlSchemaPtr schema = compiled(xsdFile);
    Messages messages;
    xmlParserCtxtPtr parser = xmlNewParserCtxt();
    xmlDocPtr doc = xmlCtxtReadMemory(parser, xml.constData(), static_cast<int>(xml.size()), "documento.xml", "UTF-8",
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT);
    if (!doc) {
        // The error belongs to the parser context, so its text is copied before the context is
        // freed.
        const xmlError* error = xmlCtxtGetLastError(parser);
        if (!error) messages.lines << QStringLiteral("documento vazio ou ilegível");
        collect(&messages, error);
        xmlFreeParserCtxt(parser);
        throw ValidationError(QStringLiteral("XML mal formado: ") + messages.lines.join(QLatin1String("; ")), messages.lines);
    }
    xmlFreeParserCtxt(parser);
    xmlSchemaValidCtxtPtr ctxt = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(ctxt, collectStructured, &messages);
    const int result = xmlSchemaValidateDoc(ctxt, doc);
    xmlSchemaFreeValidCtxt(ctxt);
    xmlFreeDoc(doc);
    if (result != 0) {
        // A non-zero result can come without a reported message; this line keeps the details from
        // being empty.
        if (messages.lines.isEmpty()) messages.lines << QStringLiteral("documento rejeitado pelo esquema");
        throw ValidationError(QStringLiteral("Rejeição de esquema (%1): %2")
                                  .arg(QFileInfo(xsdFile).fileName(), messages.lines.join(QLatin1String("; "))),
                              messages.lines);
    }
}

}  // namespace fiscal
