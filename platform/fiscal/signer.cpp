#include "platform/fiscal/signer.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/openssl/app.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/base64.h>
#include <xmlsec/buffer.h>
#include <xmlsec/strings.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/errors.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <QFile>
#include <QTimeZone>
#include <QList>
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace fiscal {

namespace {

const xmlChar* kDsigNs = reinterpret_cast<const xmlChar*>("http://www.w3.org/2000/09/xmldsig#");

void ensureXmlsec() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        xmlInitParser();
        ok = xmlSecInit() >= 0 && xmlSecCryptoAppInit(nullptr) >= 0 && xmlSecCryptoInit() >= 0;
        // Failures come back as exceptions with their own text; the library's own report would only
        // reach stderr.
        xmlSecErrorsDefaultCallbackEnableOutput(0);
    });
    if (!ok) throw SignatureError("XML signature library could not be initialised");
}

const xmlChar* bx(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

struct DocPtr {
    xmlDocPtr doc = nullptr;
    ~DocPtr() {
        if (doc) xmlFreeDoc(doc);
    }
};

xmlDocPtr parse(const QByteArray& xml) {
    xmlDocPtr doc = xmlReadMemory(xml.constData(), static_cast<int>(xml.size()), "documento.xml", "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT);
    if (!doc) throw SignatureError("Documento XML mal formado para assinatura");
    return doc;
}

void collectElements(xmlNodePtr node, const xmlChar* name, const xmlChar* ns, QList<xmlNodePtr>& out) {
    for (xmlNodePtr n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (xmlStrEqual(n->name, name) && (!ns || (n->ns && xmlStrEqual(n->ns->href, ns)))) out << n;
        collectElements(n->children, name, ns, out);
    }
}

QByteArray serialise(xmlDocPtr doc) {
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlNodeDump(buffer, doc, xmlDocGetRootElement(doc), 0, 0);
    QByteArray out(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return out;
}

QString idOf(xmlNodePtr node) {
    xmlChar* id = xmlGetProp(node, bx("Id"));
    if (!id) return {};
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(id));
    xmlFree(id);
    return text;
}

void registerId(xmlDocPtr doc, xmlNodePtr node) {
    xmlAttrPtr attr = xmlHasProp(node, bx("Id"));
    if (!attr) return;
    xmlChar* value = xmlNodeListGetString(doc, attr->children, 1);
    if (value && !xmlGetID(doc, value)) xmlAddID(nullptr, doc, value, attr);
    if (value) xmlFree(value);
}

// The nodes a same-document reference ("#Id") covers: the element and everything below it except comments,
// as canonical XML sees them (a namespace or attribute comes with the element that holds it). Its own
// signature never lies below the element (it is the last child of the element's parent), so the enveloped
// transform leaves this set as it is.
struct Covered {
    xmlNodePtr root;
    bool comments;
};

int coveredNode(void* user, xmlNodePtr node, xmlNodePtr parent) {
    const Covered* c = static_cast<const Covered*>(user);
    // A namespace node (xmlNs) keeps its type where an xmlNode does.
    if (!c->comments && node->type == XML_COMMENT_NODE) return 0;
    if (node == c->root) return 1;
    for (xmlNodePtr p = parent; p && p->type == XML_ELEMENT_NODE; p = p->parent)
        if (p == c->root) return 1;
    return 0;
}

struct MdCtx {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~MdCtx() { EVP_MD_CTX_free(ctx); }
};

int digestChunk(void* context, const char* data, int size) {
    return EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(context), data, size_t(size)) == 1 ? size : -1;
}

// Canonical XML 1.0 without comments of a whole element, written straight for the plain documents the
// system signs: no prefixed namespace in scope, no namespaced attribute (xml:lang and the like) on the
// element or above it, one default namespace for the element and everything below it, and below it only
// elements, texts, CDATA sections and comments. False, with nothing to use, for any other document: the
// general canonicalizer then writes it.
class PlainCanonical {
  public:
    explicit PlainCanonical(std::string& out) : out_(out) {}

    bool write(xmlNodePtr root) {
        const xmlChar* scope = nullptr;  // the default namespace in scope at the element
        for (xmlNodePtr e = root; e && e->type == XML_ELEMENT_NODE; e = e->parent) {
            for (xmlNsPtr ns = e->nsDef; ns; ns = ns->next) {
                if (ns->prefix) return false;
                if (!scope && e != root) scope = ns->href ? ns->href : reinterpret_cast<const xmlChar*>("");
            }
            if (e == root && root->nsDef) scope = root->nsDef->href ? root->nsDef->href : reinterpret_cast<const xmlChar*>("");
            if (e != root)
                for (xmlAttrPtr a = e->properties; a; a = a->next)
                    if (a->ns) return false;
        }
        if (root->nsDef && root->nsDef->next) return false;
        href_ = scope && *scope ? scope : nullptr;
        return element(root, true);
    }

  private:
    bool element(xmlNodePtr e, bool apex) {
        if (!apex && e->nsDef) return false;
        // The element's namespace must be the default in scope, so that it is what a reader sees.
        if (e->ns ? (e->ns->prefix || !href_ || !xmlStrEqual(e->ns->href, href_)) : href_ != nullptr) return false;
        attributes_.clear();
        for (xmlAttrPtr a = e->properties; a; a = a->next) {
            if (a->ns) return false;
            for (xmlNodePtr t = a->children; t; t = t->next)
                if (t->type != XML_TEXT_NODE) return false;
            attributes_.push_back(a);
        }
        std::sort(attributes_.begin(), attributes_.end(),
                  [](xmlAttrPtr a, xmlAttrPtr b) { return xmlStrcmp(a->name, b->name) < 0; });
        out_ += '<';
        out_ += reinterpret_cast<const char*>(e->name);
        if (apex && href_) {
            out_ += " xmlns=\"";
            escape(href_, true);
            out_ += '"';
        }
        for (xmlAttrPtr a : attributes_) {
            out_ += ' ';
            out_ += reinterpret_cast<const char*>(a->name);
            out_ += "=\"";
            for (xmlNodePtr t = a->children; t; t = t->next)
                if (t->content) escape(t->content, true);
            out_ += '"';
        }
        out_ += '>';
        for (xmlNodePtr c = e->children; c; c = c->next) {
            switch (c->type) {
                case XML_ELEMENT_NODE:
                    if (!element(c, false)) return false;
                    break;
                case XML_TEXT_NODE:
                case XML_CDATA_SECTION_NODE:
                    if (c->content) escape(c->content, false);
                    break;
                case XML_COMMENT_NODE:
                    break;
                default:
                    return false;
            }
        }
        out_ += "</";
        out_ += reinterpret_cast<const char*>(e->name);
        out_ += '>';
        return true;
    }

    // Text and attribute values as canonical XML escapes them.
    void escape(const xmlChar* text, bool attribute) {
        const char* run = reinterpret_cast<const char*>(text);
        const char* p = run;
        for (; *p; ++p) {
            const char* with = nullptr;
            switch (*p) {
                case '&': with = "&amp;"; break;
                case '<': with = "&lt;"; break;
                case '>': with = attribute ? nullptr : "&gt;"; break;
                case '"': with = attribute ? "&quot;" : nullptr; break;
                case '\t': with = attribute ? "&#x9;" : nullptr; break;
                case '\n': with = attribute ? "&#xA;" : nullptr; break;
                case '\r': with = "&#xD;"; break;
                default: break;
            }
            if (!with) continue;
            out_.append(run, size_t(p - run));
            out_ += with;
            run = p + 1;
        }
        out_.append(run, size_t(p - run));
    }

    std::string& out_;
    const xmlChar* href_ = nullptr;
    std::vector<xmlAttrPtr> attributes_;
};

// Canonical XML 1.0 without comments of the nodes `covered` selects, fed into `md` (already set up for
// its digest or signature) as it is written.
bool canonicalInto(xmlDocPtr doc, const Covered& covered, EVP_MD_CTX* md) {
    thread_local std::string text;
    text.clear();
    if (PlainCanonical(text).write(covered.root)) return EVP_DigestUpdate(md, text.data(), text.size()) == 1;
    xmlOutputBufferPtr out = xmlOutputBufferCreateIO(digestChunk, nullptr, md, nullptr);
    if (!out) return false;
    const int written = xmlC14NExecute(doc, coveredNode, const_cast<Covered*>(&covered), XML_C14N_1_0, nullptr, 0, out);
    return xmlOutputBufferClose(out) >= 0 && written >= 0;
}

// The bytes as the node's base64 content, broken into lines as the signature library writes them.
bool writeBase64(xmlNodePtr node, const unsigned char* data, size_t size) {
    xmlSecBufferPtr buffer = xmlSecBufferCreate(static_cast<xmlSecSize>(size));
    const bool ok = buffer && xmlSecBufferSetData(buffer, data, static_cast<xmlSecSize>(size)) == 0 &&
                    xmlSecBufferBase64NodeContentWrite(buffer, node, xmlSecBase64GetDefaultLineSize()) == 0;
    if (buffer) xmlSecBufferDestroy(buffer);
    return ok;
}

QDateTime asn1Time(const ASN1_TIME* time) {
    struct tm t {};
    if (ASN1_TIME_to_tm(time, &t) != 1) return {};
    return QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday), QTime(t.tm_hour, t.tm_min, t.tm_sec),
                     Qt::UTC);
}

}  // namespace

struct Signer::Impl {
    xmlSecKeyPtr key = nullptr;
    EVP_PKEY* pkey = nullptr;  // the key's own reference, for signing SignedInfo directly
    X509* cert = nullptr;
    QByteArray certBase64;
    ~Impl() {
        if (key) xmlSecKeyDestroy(key);
        if (pkey) EVP_PKEY_free(pkey);
        if (cert) X509_free(cert);
    }
    // The reference's digest (SHA-1 of the covered nodes) and the RSA-SHA1 signature of SignedInfo, both
    // over canonical XML 20010315, written into the template `sig` made for `target`.
    bool sign(xmlDocPtr doc, xmlNodePtr target, xmlNodePtr sig, xmlNodePtr ref) const;
};

bool Signer::Impl::sign(xmlDocPtr doc, xmlNodePtr target, xmlNodePtr sig, xmlNodePtr ref) const {
    if (EVP_PKEY_base_id(pkey) != EVP_PKEY_RSA) return false;
    xmlNodePtr digestValue = xmlSecFindChild(ref, xmlSecNodeDigestValue, xmlSecDSigNs);
    xmlNodePtr signedInfo = xmlSecFindChild(sig, xmlSecNodeSignedInfo, xmlSecDSigNs);
    xmlNodePtr signatureValue = xmlSecFindChild(sig, xmlSecNodeSignatureValue, xmlSecDSigNs);
    if (!digestValue || !signedInfo || !signatureValue) return false;

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestSize = 0;
    {
        MdCtx md;
        if (!md.ctx || EVP_DigestInit_ex(md.ctx, EVP_sha1(), nullptr) != 1) return false;
        if (!canonicalInto(doc, Covered{target, false}, md.ctx)) return false;
        if (EVP_DigestFinal_ex(md.ctx, digest, &digestSize) != 1) return false;
    }
    if (!writeBase64(digestValue, digest, digestSize)) return false;

    MdCtx md;
    if (!md.ctx || EVP_DigestSignInit(md.ctx, nullptr, EVP_sha1(), nullptr, pkey) != 1) return false;
    if (!canonicalInto(doc, Covered{signedInfo, true}, md.ctx)) return false;
    size_t size = 0;
    if (EVP_DigestSignFinal(md.ctx, nullptr, &size) != 1) return false;
    QByteArray value(qsizetype(size), Qt::Uninitialized);
    if (EVP_DigestSignFinal(md.ctx, reinterpret_cast<unsigned char*>(value.data()), &size) != 1) return false;
    return writeBase64(signatureValue, reinterpret_cast<const unsigned char*>(value.constData()), size);
}

Signer::Signer(const QString& pkcs12Path, const QString& password) : d(std::make_unique<Impl>()) {
    ensureXmlsec();
    QFile file(pkcs12Path);
    if (!file.open(QIODevice::ReadOnly)) throw SignatureError(("Certificado não encontrado: " + pkcs12Path).toStdString());
    const QByteArray bytes = file.readAll();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, bytes.size());
    if (!p12) throw SignatureError(("Certificado ilegível (PKCS#12 esperado): " + pkcs12Path).toStdString());
    EVP_PKEY* pkey = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* chain = nullptr;
    const int ok = PKCS12_parse(p12, password.toUtf8().constData(), &pkey, &cert, &chain);
    PKCS12_free(p12);
    ERR_clear_error();
    if (chain) sk_X509_pop_free(chain, X509_free);
    if (ok != 1 || !pkey || !cert) {
        if (pkey) EVP_PKEY_free(pkey);
        if (cert) X509_free(cert);
        throw SignatureError(("Senha do certificado não confere ou certificado inválido: " + pkcs12Path).toStdString());
    }
    d->cert = cert;
    d->certBase64 = certificateDer().toBase64();
    if (EVP_PKEY_up_ref(pkey) == 1) d->pkey = pkey;
    xmlSecKeyDataPtr data = xmlSecOpenSSLEvpKeyAdopt(pkey);
    d->key = xmlSecKeyCreate();
    if (!data || !d->key || !d->pkey || xmlSecKeySetValue(d->key, data) < 0)
        throw SignatureError("Chave do certificado não utilizável");
}

Signer::~Signer() = default;

QDateTime Signer::expiry() const { return asn1Time(X509_get0_notAfter(d->cert)); }

QString Signer::subject() const {
    char* text = X509_NAME_oneline(X509_get_subject_name(d->cert), nullptr, 0);
    const QString s = QString::fromUtf8(text);
    OPENSSL_free(text);
    return s;
}

QByteArray Signer::certificateDer() const {
    unsigned char* der = nullptr;
    const int size = i2d_X509(d->cert, &der);
    QByteArray out(reinterpret_cast<const char*>(der), size);
    OPENSSL_free(der);
    return out;
}

QByteArray Signer::sign(const QByteArray& xml, const QString& element) const {
    DocPtr doc{parse(xml)};
    QList<xmlNodePtr> targets;
    const QByteArray elementName = element.toUtf8();
    collectElements(xmlDocGetRootElement(doc.doc), bx(elementName.constData()), nullptr, targets);
    if (targets.isEmpty()) throw SignatureError(("Nada a assinar: elemento " + element + " não encontrado").toStdString());
    for (xmlNodePtr target : targets) {
        const QString id = idOf(target);
        if (id.isEmpty()) throw SignatureError(("Elemento " + element + " sem atributo Id").toStdString());
        registerId(doc.doc, target);
        xmlNodePtr parent = target->parent;
        // A document signed before is signed afresh: the old signature would no longer verify.
        for (xmlNodePtr n = parent->children; n;) {
            xmlNodePtr next = n->next;
            if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, bx("Signature"))) {
                xmlUnlinkNode(n);
                xmlFreeNode(n);
            }
            n = next;
        }
        xmlNodePtr sig = xmlSecTmplSignatureCreate(doc.doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
        if (!sig) throw SignatureError("Modelo de assinatura não pôde ser criado");
        xmlAddChild(parent, sig);
        const QByteArray uri = ("#" + id).toUtf8();
        xmlNodePtr ref = xmlSecTmplSignatureAddReference(sig, xmlSecTransformSha1Id, nullptr, bx(uri.constData()), nullptr);
        if (!ref || !xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId) ||
            !xmlSecTmplReferenceAddTransform(ref, xmlSecTransformInclC14NId))
            throw SignatureError("Referência da assinatura não pôde ser criada");
        // The reference names its element by Id: the one the document knows by it (the first of its Ids),
        // as a reader resolving the reference finds it. An Id a reference cannot name as one (a quote, or
        // blanks that would make it a list of Ids) is refused.
        const QByteArray idBytes = id.toUtf8();
        const bool nameable = std::none_of(idBytes.begin(), idBytes.end(),
                                           [](char c) { return c == '\'' || c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
        xmlAttrPtr named = nameable ? xmlGetID(doc.doc, bx(idBytes.constData())) : nullptr;
        if (!named || !named->parent || !d->sign(doc.doc, named->parent, sig, ref)) {
            ERR_clear_error();
            throw SignatureError(("Falha ao assinar " + id).toStdString());
        }
        xmlNodePtr keyInfo = xmlNewChild(sig, sig->ns, bx("KeyInfo"), nullptr);
        xmlNodePtr x509Data = xmlNewChild(keyInfo, sig->ns, bx("X509Data"), nullptr);
        xmlNewChild(x509Data, sig->ns, bx("X509Certificate"), bx(d->certBase64.constData()));
    }
    return serialise(doc.doc);
}

QList<VerifiedSignature> verifySignatures(const QByteArray& xml, const QString& trustedCaPem) {
    ensureXmlsec();
    DocPtr doc{parse(xml)};
    QList<xmlNodePtr> signatures;
    collectElements(xmlDocGetRootElement(doc.doc), bx("Signature"), kDsigNs, signatures);
    if (signatures.isEmpty()) throw SignatureError("Documento sem assinatura");

    xmlSecKeysMngrPtr mngr = xmlSecKeysMngrCreate();
    struct MngrGuard {
        xmlSecKeysMngrPtr m;
        ~MngrGuard() { xmlSecKeysMngrDestroy(m); }
    } guard{mngr};
    if (!mngr || xmlSecCryptoAppDefaultKeysMngrInit(mngr) < 0 ||
        xmlSecCryptoAppKeysMngrCertLoad(mngr, trustedCaPem.toUtf8().constData(), xmlSecKeyDataFormatPem,
                                        xmlSecKeyDataTypeTrusted) < 0)
        throw SignatureError("Autoridade certificadora confiável não pôde ser lida");

    QList<VerifiedSignature> result;
    for (xmlNodePtr sig : signatures) {
        QList<xmlNodePtr> refs;
        collectElements(sig->children, bx("Reference"), kDsigNs, refs);
        xmlChar* uri = refs.size() == 1 ? xmlGetProp(refs.first(), bx("URI")) : nullptr;
        const QString uriText = uri ? QString::fromUtf8(reinterpret_cast<const char*>(uri)) : QString();
        if (uri) xmlFree(uri);
        // The signed element is a sibling of the signature: right before it (NF-e, events), or with the
        // supplementary group between them (CT-e, MDF-e). An Id elsewhere in the document is not taken.
        xmlNodePtr signedNode = nullptr;
        for (xmlNodePtr n = sig->parent ? sig->parent->children : nullptr; n; n = n->next)
            if (n != sig && n->type == XML_ELEMENT_NODE && !idOf(n).isEmpty() && QLatin1Char('#') + idOf(n) == uriText) signedNode = n;
        if (!signedNode) {
            signedNode = sig->prev;
            while (signedNode && signedNode->type != XML_ELEMENT_NODE) signedNode = signedNode->prev;
        }
        const QString id = signedNode ? idOf(signedNode) : QString();
        if (id.isEmpty()) throw SignatureError("Assinatura sem elemento assinado com Id antes dela");
        registerId(doc.doc, signedNode);
        if (uriText != QLatin1Char('#') + id)
            throw SignatureError(("Referência da assinatura (" + uriText + ") não é o Id do elemento assinado (" + id + ")").toStdString());

        xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(mngr);
        const int rc = xmlSecDSigCtxVerify(ctx, sig);
        const bool ok = rc >= 0 && ctx->status == xmlSecDSigStatusSucceeded;
        xmlSecDSigCtxDestroy(ctx);
        ERR_clear_error();
        if (!ok) throw SignatureError(("Assinatura inválida: " + id).toStdString());

        QList<xmlNodePtr> certs;
        collectElements(sig->children, bx("X509Certificate"), kDsigNs, certs);
        QByteArray der;
        if (!certs.isEmpty()) {
            xmlChar* text = xmlNodeGetContent(certs.first());
            der = QByteArray::fromBase64(QByteArray(reinterpret_cast<const char*>(text)).simplified().replace(' ', ""));
            xmlFree(text);
        }
        result.append({id, der});
    }
    return result;
}

}  // namespace fiscal
