/*
 * Turns XSD files into a tree of plain nodes that outlives the parsed XML. A temporary loader
 * first reads the file with its includes and indexes the top-level types and elements by name,
 * then walks from the requested root, with elements, types and groups calling each other
 * recursively. All names must be indexed before the walk starts, since a type may be used ahead of
 * its definition or from another file. Finished trees are kept in a process-wide table guarded by
 * a mutex.
 */
#include "platform/fiscal/schema_model.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <map>
#include <mutex>
#include <stdexcept>

namespace fiscal {

namespace {

// libxml2 hands over an allocated copy, which is converted and freed here. An absent attribute and
// an empty one both come back as an empty string.
QString attr(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return {};
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

// Compares the local name only, so the prefix a schema file chooses for the XSD namespace does not
// matter.
bool isXs(xmlNode* node, const char* localName) {
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(localName)) == 0;
}

// "xs:string" gives "string"; a name without a prefix is returned unchanged.
QString localType(const QString& qualified) {
    const qsizetype colon = qualified.indexOf(QLatin1Char(':'));
    return colon < 0 ? qualified : qualified.mid(colon + 1);
}

}  // namespace

SchemaNode* SchemaNode::child(const QString& childName) const {
    for (SchemaNode* c : children)
        if (c->name == childName) return c;
    return nullptr;
}

// Empty steps are skipped, so "a//b" equals "a/b" and an empty path returns this node itself.
SchemaNode* SchemaNode::at(const QString& path) const {
    const SchemaNode* node = this;
    for (const QString& step : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        node = node->child(step);
        if (!node) return nullptr;
    }
    return const_cast<SchemaNode*>(node);
}

QString SchemaNode::path() const { return parent ? parent->path() + QLatin1Char('/') + name : name; }

// Lives only while a model is being built. The indexes hold pointers into the parsed documents, so
// those are freed together at the end; nodes copy their strings and keep no such pointer.
struct SchemaModel::Loader {
    SchemaModel& model;
    std::vector<xmlDoc*> docs;
    QHash<QString, xmlNode*> complexTypes;
    QHash<QString, xmlNode*> elements;  // the files' top-level elements
    QStringList loaded;

    ~Loader() {
        for (xmlDoc* doc : docs) xmlFreeDoc(doc);
    }

    void load(const QString& file) {
        const QString canonical = QFileInfo(file).absoluteFilePath();
        if (loaded.contains(canonical)) return;
        // Recorded before the includes are followed, so files that include each other, or one
        // included twice, are read once and the recursion ends.
        loaded << canonical;
        xmlDoc* doc = xmlReadFile(canonical.toUtf8().constData(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
        if (!doc) throw std::runtime_error(("Schema file not readable: " + canonical).toStdString());
        docs.push_back(doc);
        const QDir dir = QFileInfo(canonical).dir();
        for (xmlNode* n = xmlDocGetRootElement(doc)->children; n; n = n->next) {
            // The location is taken from the folder of the including file, not from the working
            // directory.
            if (isXs(n, "include")) load(dir.filePath(attr(n, "schemaLocation")));
            if (isXs(n, "complexType")) complexTypes.insert(attr(n, "name"), n);
            if (isXs(n, "element")) elements.insert(attr(n, "name"), n);
        }
    }

    SchemaNode* newNode(const QString& name, SchemaNode* parent) {
        // Nodes point at each other, so they must never move: a deque keeps existing elements in
        // place when it grows at the end, where a vector would not.
        SchemaNode& node = model.nodes_.emplace_back();
        node.name = name;
        node.parent = parent;
        if (parent) {
            // Taken before the append, so the first child gets 0. Out::add and Out::find search by
            // this number and need it to rise in schema order.
            node.index = static_cast<int>(parent->children.size());
            parent->children.append(&node);
        }
        return &node;
    }

    // An absent attribute takes the fallback, "unbounded" becomes -1 and other text is read as a
    // number.
    static int occurs(const QString& text, int fallback) {
        if (text.isEmpty()) return fallback;
        if (text == QLatin1String("unbounded")) return -1;
        return text.toInt();
    }

    void element(xmlNode* xsElement, SchemaNode* parent, int depth) {
        if (!attr(xsElement, "ref").isEmpty()) return;  // the signature: not placed from TX2
        SchemaNode* node = newNode(attr(xsElement, "name"), parent);
        node->minOccurs = occurs(attr(xsElement, "minOccurs"), 1);
        node->maxOccurs = occurs(attr(xsElement, "maxOccurs"), 1);
        for (xmlNode* a = xsElement->children; a; a = a->next) {
            if (!isXs(a, "annotation")) continue;
            for (xmlNode* d = a->children; d; d = d->next)
                if (isXs(d, "documentation")) {
                    xmlChar* text = xmlNodeGetContent(d);
                    node->documentation = QString::fromUtf8(reinterpret_cast<const char*>(text)).trimmed();
                    xmlFree(text);
                }
        }
        const QString type = localType(attr(xsElement, "type"));
        // Built-in and simple types are not in the index, so such an element gets no children from
        // its type name and stays a leaf unless it has an inline complex type.
        if (!type.isEmpty() && complexTypes.contains(type)) {
            complexType(complexTypes.value(type), node, depth + 1);
            return;
        }
        for (xmlNode* c = xsElement->children; c; c = c->next)
            if (isXs(c, "complexType")) complexType(c, node, depth + 1);
    }

    void complexType(xmlNode* type, SchemaNode* node, int depth) {
        // Each step into an element or a base type adds one level, so a type that contains itself
        // ends here instead of exhausting the stack.
        if (depth > 40) throw std::runtime_error("Schema nesting too deep");
        for (xmlNode* c = type->children; c; c = c->next) {
            if (isXs(c, "sequence") || isXs(c, "choice") || isXs(c, "all")) particle(c, node, depth);
            else if (isXs(c, "attribute")) node->attributes << attr(c, "name");
            else if (isXs(c, "simpleContent") || isXs(c, "complexContent")) {
                // The base type is expanded first, so inherited children and attributes come
                // before those the extension adds. A simple base is not indexed and adds nothing.
                for (xmlNode* ext = c->children; ext; ext = ext->next) {
                    const QString base = localType(attr(ext, "base"));
                    if (complexTypes.contains(base)) complexType(complexTypes.value(base), node, depth + 1);
                    complexType(ext, node, depth);
                }
            }
        }
    }

    // Nested groups add to the same parent and create no node of their own. A sequence of a,
    // choice(b, c) and d gives four siblings with indexes 0 to 3, and nothing marks b and c as
    // alternatives.
    void particle(xmlNode* group, SchemaNode* node, int depth) {
        for (xmlNode* c = group->children; c; c = c->next) {
            if (isXs(c, "element")) element(c, node, depth);
            else if (isXs(c, "sequence") || isXs(c, "choice")) particle(c, node, depth);
        }
    }
};

SchemaModel::SchemaModel(const QString& xsdFile, const QString& rootElement, const QString& rootType) {
    // Being local, the loader frees the parsed documents when the constructor ends, also when it
    // throws.
    Loader loader{*this, {}, {}, {}, {}};
    loader.load(xsdFile);
    if (rootType.isEmpty()) {
        // An element declared with a type of its own (the modal groups).
        xmlNode* element = loader.elements.value(rootElement);
        if (!element) throw std::runtime_error(("Schema element not found: " + rootElement).toStdString());
        root_ = loader.newNode(rootElement, nullptr);
        for (xmlNode* c = element->children; c; c = c->next)
            if (isXs(c, "complexType")) loader.complexType(c, root_, 0);
        return;
    }
    if (!loader.complexTypes.contains(rootType))
        throw std::runtime_error(("Schema type not found: " + rootType).toStdString());
    root_ = loader.newNode(rootElement, nullptr);
    loader.complexType(loader.complexTypes.value(rootType), root_, 0);
}

SchemaModel::~SchemaModel() = default;

const SchemaModel& SchemaModel::nfe(const QString& schemaDir) {
    return shared(QDir(schemaDir).filePath(QStringLiteral("nfe-v4_0/leiauteNFe_v4.00.xsd")), QStringLiteral("NFe"),
                  QStringLiteral("TNFe"));
}

const SchemaModel& SchemaModel::shared(const QString& xsdFile, const QString& rootElement, const QString& rootType) {
    // The lock is held while a model is built, so two threads asking for the same layout cannot
    // build it twice; requests for other layouts wait meanwhile.
    static std::mutex mutex;
    static std::map<QString, std::unique_ptr<SchemaModel>> models;
    std::lock_guard lock(mutex);
    auto& model = models[xsdFile + QLatin1Char('|') + rootElement + QLatin1Char('|') + rootType];
    // If building throws, the entry stays null and the next call tries again. Entries are never
    // removed, so the returned reference stays valid after the lock is released.
    if (!model) model = std::make_unique<SchemaModel>(xsdFile, rootElement, rootType);
    return *model;
}

}  // namespace fiscal
