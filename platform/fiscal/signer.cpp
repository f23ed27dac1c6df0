#include "platform/fiscal/signer.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/openssl/app.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/errors.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <QFile>
#include <QTimeZone>
#include <QList>
#include <mutex>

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
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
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

QDateTime asn1Time(const ASN1_TIME* time) {
    struct tm t {};
    if (ASN1_TIME_to_tm(time, &t) != 1) return {};
    return QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday), QTime(t.tm_hour, t.tm_min, t.tm_sec),
                     Qt::UTC);
}

}  // namespace

struct Signer::Impl {
    xmlSecKeyPtr key = nullptr;
    X509* cert = nullptr;
    ~Impl() {
        if (key) xmlSecKeyDestroy(key);
        if (cert) X509_free(cert);
    }
};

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
    xmlSecKeyDataPtr data = xmlSecOpenSSLEvpKeyAdopt(pkey);
    d->key = xmlSecKeyCreate();
    if (!data || !d->key || xmlSecKeySetValue(d->key, data) < 0) throw SignatureError("Chave do certificado não utilizável");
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
    const QByteArray certBase64 = certificateDer().toBase64();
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
        xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
        ctx->signKey = xmlSecKeyDuplicate(d->key);
        const int rc = xmlSecDSigCtxSign(ctx, sig);
        xmlSecDSigCtxDestroy(ctx);
        if (rc < 0) throw SignatureError(("Falha ao assinar " + id).toStdString());
        xmlNodePtr keyInfo = xmlNewChild(sig, sig->ns, bx("KeyInfo"), nullptr);
        xmlNodePtr x509Data = xmlNewChild(keyInfo, sig->ns, bx("X509Data"), nullptr);
        xmlNewChild(x509Data, sig->ns, bx("X509Certificate"), bx(certBase64.constData()));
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
