#pragma once
// A signature made the signature library's own way: enveloped, canonical XML 1.0, RSA-SHA1 over a SHA-1
// digest, the certificate in KeyInfo/X509Data. What the system's signer is compared with byte for byte, and
// the benches' bare signing.
#include <libxml/tree.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>

#include <QByteArray>

namespace fakes {

// Signs the element that `uri` ("#Id") names in `doc` with `key`, the signature added as the last child of
// `parent` (the element's own parent); false where the library refuses.
inline bool librarySign(xmlDocPtr doc, xmlNodePtr parent, const QByteArray& uri, xmlSecKeyPtr key,
                        const QByteArray& certBase64) {
    const auto bx = [](const char* text) { return reinterpret_cast<const xmlChar*>(text); };
    xmlNodePtr sig = xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
    xmlAddChild(parent, sig);
    xmlNodePtr ref = xmlSecTmplSignatureAddReference(sig, xmlSecTransformSha1Id, nullptr, bx(uri.constData()), nullptr);
    xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId);
    xmlSecTmplReferenceAddTransform(ref, xmlSecTransformInclC14NId);
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    ctx->signKey = xmlSecKeyDuplicate(key);
    const bool signedOk = xmlSecDSigCtxSign(ctx, sig) >= 0;
    xmlSecDSigCtxDestroy(ctx);
    xmlNodePtr keyInfo = xmlNewChild(sig, sig->ns, bx("KeyInfo"), nullptr);
    xmlNodePtr x509Data = xmlNewChild(keyInfo, sig->ns, bx("X509Data"), nullptr);
    xmlNewChild(x509Data, sig->ns, bx("X509Certificate"), bx(certBase64.constData()));
    return signedOk;
}

}  // namespace fakes
