// The signer's output byte for byte against the XML signature library's own signing of the same template
// with the same key: the reference digest, the canonical form of what it covers (namespaces and xml:
// attributes inherited from outside the element, comments left out), SignedInfo's signature and the base64
// line breaks.
#include <gtest/gtest.h>
#include <openssl/pkcs12.h>
#include <xmlsec/crypto.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmltree.h>

#include <QFile>

#include "platform/fiscal/signer.h"
#include "platform/fiscal/tx2_converter.h"
#include "tests/fakes/library_signature.h"
#include "tests/fakes/test_pki.h"
#include "tests/platform/fiscal/nfe_samples.h"
#include "korva_paths.h"

namespace {

using namespace fiscal;

const xmlChar* bx(const char* t) { return reinterpret_cast<const xmlChar*>(t); }

const Signer& signer() {
    static const Signer s(QString::fromStdString(fakes::testPki().clientPfx), QString::fromStdString(fakes::testPki().pfxPassword));
    return s;
}

// The test certificate's key, loaded by the library for its own signing.
xmlSecKeyPtr libraryKey() {
    static xmlSecKeyPtr key = [] {
        QFile f(QString::fromStdString(fakes::testPki().clientPfx));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
        PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(bytes.size()));
        EVP_PKEY* pkey = nullptr;
        X509* cert = nullptr;
        EXPECT_EQ(PKCS12_parse(p12, fakes::testPki().pfxPassword.c_str(), &pkey, &cert, nullptr), 1);
        PKCS12_free(p12);
        X509_free(cert);
        xmlSecKeyPtr k = xmlSecKeyCreate();
        EXPECT_GE(xmlSecKeySetValue(k, xmlSecOpenSSLEvpKeyAdopt(pkey)), 0);
        return k;
    }();
    return key;
}

// Every `element` of the document signed by the library: the same template, its transforms and KeyInfo.
QByteArray librarySigned(const QByteArray& xml, const char* element) {
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "documento.xml", "UTF-8", XML_PARSE_NONET);
    EXPECT_NE(doc, nullptr);
    QList<xmlNodePtr> targets;
    std::function<void(xmlNodePtr)> collect = [&](xmlNodePtr n) {
        for (; n; n = n->next)
            if (n->type == XML_ELEMENT_NODE) {
                if (xmlStrEqual(n->name, bx(element))) targets << n;
                collect(n->children);
            }
    };
    collect(xmlDocGetRootElement(doc));
    const QByteArray cert = signer().certificateDer().toBase64();
    for (xmlNodePtr target : targets) {
        xmlAttrPtr attr = xmlHasProp(target, bx("Id"));
        xmlChar* id = xmlNodeListGetString(doc, attr->children, 1);
        if (!xmlGetID(doc, id)) xmlAddID(nullptr, doc, id, attr);
        const QByteArray uri = "#" + QByteArray(reinterpret_cast<const char*>(id));
        xmlFree(id);
        for (xmlNodePtr n = target->parent->children; n;) {
            xmlNodePtr next = n->next;
            if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, bx("Signature"))) {
                xmlUnlinkNode(n);
                xmlFreeNode(n);
            }
            n = next;
        }
        EXPECT_TRUE(fakes::librarySign(doc, target->parent, uri, libraryKey(), cert));
    }
    xmlBufferPtr out = xmlBufferCreate();
    xmlNodeDump(out, doc, xmlDocGetRootElement(doc), 0, 0);
    const QByteArray result(reinterpret_cast<const char*>(xmlBufferContent(out)), xmlBufferLength(out));
    xmlBufferFree(out);
    xmlFreeDoc(doc);
    return result;
}

TEST(Signer, SignsByteForByteAsTheSignatureLibrary) {
    signer();  // the library set up as the signer sets it up
    const QByteArray note = convertTx2(samples::noteTx2(), QStringLiteral(KORVA_FISCAL_SCHEMAS)).value(0).xml;
    ASSERT_FALSE(note.isEmpty());
    QByteArray outside = note;
    // Namespaces and xml: attributes declared outside the signed element, a comment and an entity inside it.
    outside.replace("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">",
                    "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" xmlns:x=\"urn:x\" xml:lang=\"pt\">");
    outside.replace("<ide>", "<ide><!-- nota --><![CDATA[]]>");
    outside.replace("<natOp>", "<natOp>A &amp; B \r ");
    const QByteArray batch = "<lote>" + note + QByteArray(note).replace("<nNF>", "<nNF>9") + "</lote>";
    // Every tax group's items, eight to a note.
    QByteArray taxes = "<lote>";
    for (int first = 0; first < samples::taxVariants().size(); first += 8) {
        samples::NoteOptions o;
        o.number = 100 + first;
        o.items = 8;
        o.firstVariant = first;
        taxes += convertTx2(samples::noteTx2(o), QStringLiteral(KORVA_FISCAL_SCHEMAS)).value(0).xml;
    }
    taxes += "</lote>";
    const struct {
        const char* what;
        QByteArray xml;
        const char* element;
    } cases[] = {
        {"a note", note, "infNFe"},
        {"outer namespaces, comments and escapes", outside, "infNFe"},
        {"a batch: one signature per note", batch, "infNFe"},
        {"every tax group", taxes, "infNFe"},
        {"attributes out of order, escapes in values and texts",
         "<a xmlns=\"urn:a\"><b><infX z=\"2\" Id=\"i1\" b=\"1&#9;&#10;&#13;&quot;&lt;&amp;&gt;'\" a=\"\">"
         "<c>t&#13;&gt;&lt;&amp;\"'\t\n</c><![CDATA[<&>\"]]><e/><!-- x --><f xmlns=\"urn:a\">\u00e7</f></infX></b></a>",
         "infX"},
        {"other namespaces below the element",
         "<a xmlns=\"urn:a\"><infX Id=\"i2\"><c xmlns=\"urn:c\">1</c><d xmlns=\"\">2</d><y:e xmlns:y=\"urn:y\" y:k=\"v\"/>"
         "<?pi x?></infX></a>",
         "infX"},
        {"no namespace", "<a><infX Id=\"i3\" x=\"1\"><c>1</c></infX></a>", "infX"},
        {"a note signed before", librarySigned(note, "infNFe"), "infNFe"},
        {"an event", "<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento Id=\"ID1101113524\">"
                     "<cOrgao>35</cOrgao><detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento></detEvento>"
                     "</infEvento></evento>", "infEvento"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(signer().sign(c.xml, QString::fromLatin1(c.element)), librarySigned(c.xml, c.element));
    }
}

// The library cannot resolve a reference to these Ids either (a quote breaks its expression, blanks make a
// list of Ids): the signer refuses them rather than sign what a reader could not find.
TEST(Signer, AnIdNoReferenceCanNameIsRefused) {
    for (const char* xml : {"<a><b Id=\"x'y\">1</b></a>", "<a><b Id=\"x y\">1</b></a>", "<a><b Id=\"x&#10;y\">1</b></a>"}) {
        SCOPED_TRACE(xml);
        EXPECT_THROW(signer().sign(xml, QStringLiteral("b")), SignatureError);
    }
}

}  // namespace
