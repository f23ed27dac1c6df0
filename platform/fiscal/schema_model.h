#pragma once
// The element tree of a published layout, read from its XSD files: for every element its children in
// the schema's order (sequences and choices flattened), its occurrences and its attributes. The TX2
// converter places fields by it and writes elements in its order.
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>

namespace fiscal {

struct SchemaNode {
    QString name;
    int minOccurs = 1;
    int maxOccurs = 1;  // -1: unbounded
    QStringList attributes;
    QString documentation;  // the element's own annotation, as the layout words it
    QList<SchemaNode*> children;
    SchemaNode* parent = nullptr;
    int index = 0;  // position among the parent's children

    bool repeatable() const { return maxOccurs != 1; }
    bool leaf() const { return children.isEmpty(); }
    SchemaNode* child(const QString& childName) const;  // exact name, or null
    // The node at "a/b/c" below this one (exact names), or null.
    SchemaNode* at(const QString& path) const;
    QString path() const;  // "NFe/infNFe/ide"
};

class SchemaModel {
  public:
    // The tree of the element `rootElement` whose type is the complex type `rootType` (empty: the
    // top-level element of that name with a type of its own), read from the XSD file and the files it
    // includes. Raises std::runtime_error when a file cannot be read.
    SchemaModel(const QString& xsdFile, const QString& rootElement, const QString& rootType);
    ~SchemaModel();
    const SchemaNode* root() const { return root_; }

    // The NF-e 4.00 note (element NFe of type TNFe) from the folder's leiauteNFe_v4.00.xsd; built once
    // per folder and shared.
    static const SchemaModel& nfe(const QString& schemaDir);
    // Any layout, built once per file, element and type and shared.
    static const SchemaModel& shared(const QString& xsdFile, const QString& rootElement, const QString& rootType);

  private:
    struct Loader;
    std::deque<SchemaNode> nodes_;
    SchemaNode* root_ = nullptr;
};

}  // namespace fiscal
