// NF-e preparation: 100 notes of 50 items each converted from TX2, signed with an A1 certificate and
// validated against the published schema. items_per_second is notes per second. Beside signing and validating,
// in paired repetitions, the bare libraries doing the same work: libxml2 validating each signed note against
// a schema compiled once, and libxml2 with OpenSSL signing each note by hand (infNFe canonicalised and
// digested, the signed info signed with the certificate's key, the signature added and the note written);
// the medians are printed at the end.
#include <benchmark/benchmark.h>
#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>

#include <QFile>

#include "bench/paired.h"
#include "bench/test_certificate.h"
#include "platform/fiscal/schema_validator.h"
#include "platform/fiscal/signer.h"
#include "platform/fiscal/tx2_converter.h"
#include "tests/fakes/test_pki.h"
#include "tests/platform/fiscal/nfe_samples.h"
#include "korva_paths.h"

namespace {

// The macro has to expand to a plain string literal, since QStringLiteral builds its UTF-16 data
// at compile time.
const QString kSchemas = QStringLiteral(KORVA_FISCAL_SCHEMAS);

// Built on the first call and kept for the process, so every benchmark converts identical text.
// The notes are numbered 1000 to 1099 and start from variants 0 to 99, so no two share a number.
const QString& batchOf100() {
    static const QString batch = [] {
        QString text;
        for (int n = 0; n < 100; ++n) {
            samples::NoteOptions o;
            o.number = 1000 + n;
            o.items = 50;
            o.firstVariant = n;
            text += samples::noteTx2(o);
        }
        return text;
    }();
    return batch;
}

// One signer serves every benchmark. It is constructed on the first call, and later calls only
// return the reference.
const fiscal::Signer& testSigner() {
    static const fiscal::Signer signer(QString::fromStdString(fakes::testPki().clientPfx),
                                       QString::fromStdString(fakes::testPki().pfxPassword));
    return signer;
}

// Initialised from kSchemas, so it must stay below it: globals of one translation unit are
// initialised in the order they are defined.
const QString noteXsd = kSchemas + QStringLiteral("/nfe-v4_0/nfe_v4.00.xsd");

void BM_BuildSignValidate100Notes(benchmark::State& state) {
    const QString& batch = batchOf100();
    // Batch and signer are both fetched before the loop, which keeps building them out of the
    // measured time.
    const fiscal::Signer& signer = testSigner();
    for (auto _ : state) {
        const QList<fiscal::NFeXml> notes = fiscal::convertTx2(batch, kSchemas);
        for (const fiscal::NFeXml& note : notes) {
            const QByteArray signedNote = signer.sign(note.xml, QStringLiteral("infNFe"));
            fiscal::validateXml(signedNote, noteXsd);
            benchmark::DoNotOptimize(signedNote.data());
        }
    }
    // One iteration handles the whole batch, so 10 iterations count as 1000 notes.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_BuildSignValidate100Notes)->Unit(benchmark::kMillisecond);

// The three steps apart, to see where the time goes.
void BM_Convert100Notes(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(fiscal::convertTx2(batchOf100(), kSchemas).size());
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Convert100Notes)->Unit(benchmark::kMillisecond);

void BM_Sign100Notes(benchmark::State& state) {
    // Converted ahead of the loop, so that only signing is timed.
    const QList<fiscal::NFeXml> notes = fiscal::convertTx2(batchOf100(), kSchemas);
    for (auto _ : state)
        for (const fiscal::NFeXml& note : notes) benchmark::DoNotOptimize(testSigner().sign(note.xml, QStringLiteral("infNFe")).size());
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Sign100Notes)->Unit(benchmark::kMillisecond);

void BM_Validate100Notes(benchmark::State& state) {
    // Conversion and signing both happen before the loop; the timed part only reads these finished
    // documents.
    QList<QByteArray> signedNotes;
    for (const fiscal::NFeXml& note : fiscal::convertTx2(batchOf100(), kSchemas))
        signedNotes << testSigner().sign(note.xml, QStringLiteral("infNFe"));
    for (auto _ : state)
        for (const QByteArray& note : signedNotes) fiscal::validateXml(note, noteXsd);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Validate100Notes)->Unit(benchmark::kMillisecond);

// The bare side ------------------------------------------------------------------------------------------

QList<QByteArray> signedBatch() {
    QList<QByteArray> out;
    for (const fiscal::NFeXml& note : fiscal::convertTx2(batchOf100(), kSchemas))
        out << testSigner().sign(note.xml, QStringLiteral("infNFe"));
    return out;
}

// The schema stays the caller's and is reused for each note, while the document and the validation
// context are made and freed per call, so parsing the note is part of the measured cost.
void rawValidate(xmlSchemaPtr schema, const QByteArray& xml) {
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "nota.xml", "UTF-8", XML_PARSE_NONET);
    xmlSchemaValidCtxtPtr ctxt = xmlSchemaNewValidCtxt(schema);
    // xmlSchemaValidateDoc returns 0 only for a valid document, a positive code for an invalid one
    // and -1 for an internal error. Either failure ends the whole run, and a null document is
    // caught before the call.
    if (!doc || xmlSchemaValidateDoc(ctxt, doc) != 0) std::abort();
    xmlSchemaFreeValidCtxt(ctxt);
    xmlFreeDoc(doc);
}

// Read once and held by the static; callers borrow the key and must not free it.
EVP_PKEY* testKey() {
    static EVP_PKEY* key = bench::readTestCertificate().key;
    return key;
}

// The buffer has room for the largest digest, but only the len bytes written are encoded: SHA-1
// gives 20 bytes, hence 28 base64 characters.
QByteArray base64Digest(const unsigned char* data, size_t size) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(data, size, md, &len, EVP_sha1(), nullptr);
    return QByteArray(reinterpret_cast<const char*>(md), int(len)).toBase64();
}

// Depth-first search in document order over node, its following siblings and their descendants.
// Names are compared without prefix or namespace, the first match wins, and a null node gives
// null.
xmlNodePtr findElement(xmlNodePtr node, const char* name) {
    for (xmlNodePtr n = node; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST name)) return n;
        if (xmlNodePtr found = findElement(n->children, name)) return found;
    }
    return nullptr;
}

// The nodes of the signed element's subtree (attributes and namespaces by the element holding them).
int insideSigned(void* target, xmlNodePtr node, xmlNodePtr parent) {
    // A namespace declaration arrives as an xmlNs cast to a node: its type can be read, but it has
    // no parent field, so the climb must start from the element passed as parent. Attributes start
    // there too.
    xmlNodePtr n = node && (node->type == XML_ATTRIBUTE_NODE || node->type == XML_NAMESPACE_DECL) ? parent : node;
    if (!n) n = parent;
    // Climbs to the document; the target itself counts as inside, so its own tags are written as
    // well.
    for (; n; n = n->parent)
        if (n == target) return 1;
    return 0;
}

// Works on one parsed tree: the element is digested first, the signature over that digest is
// computed next, and only then is the tree changed and written out.
QByteArray rawSign(const QByteArray& xml) {
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "nota.xml", "UTF-8", XML_PARSE_NONET);
    xmlNodePtr signedElement = findElement(xmlDocGetRootElement(doc), "infNFe");
    xmlOutputBufferPtr c14n = xmlAllocOutputBuffer(nullptr);
    // Inclusive canonicalisation without comments; insideSigned is asked about each node and keeps
    // only those under signedElement.
    xmlC14NExecute(doc, insideSigned, signedElement, XML_C14N_1_0, nullptr, 0, c14n);
    // The content belongs to the output buffer, so the digest has to be taken before the close.
    const QByteArray digest = base64Digest(xmlOutputBufferGetContent(c14n), xmlOutputBufferGetSize(c14n));
    xmlOutputBufferClose(c14n);
    // Written directly in canonical form, with explicit end tags and no whitespace between
    // elements, so these bytes are signed without a second canonicalisation pass.
    const QByteArray signedInfo =
        "<SignedInfo xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><CanonicalizationMethod "
        "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"></CanonicalizationMethod><SignatureMethod "
        "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"></SignatureMethod><Reference URI=\"#NFe\"><DigestValue>" +
        digest + "</DigestValue></Reference></SignedInfo>";
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    size_t sigLen = 0;
    EVP_DigestSignInit(md, nullptr, EVP_sha1(), nullptr, testKey());
    // With a null output this call only reports the space needed, 256 bytes for a 2048-bit RSA
    // key; the second call fills the buffer.
    EVP_DigestSign(md, nullptr, &sigLen, reinterpret_cast<const unsigned char*>(signedInfo.constData()), size_t(signedInfo.size()));
    QByteArray signature(int(sigLen), Qt::Uninitialized);
    EVP_DigestSign(md, reinterpret_cast<unsigned char*>(signature.data()), &sigLen,
                   reinterpret_cast<const unsigned char*>(signedInfo.constData()), size_t(signedInfo.size()));
    EVP_MD_CTX_free(md);
    xmlNodePtr root = xmlDocGetRootElement(doc);
    xmlNodePtr sig = xmlNewChild(root, nullptr, BAD_CAST "Signature", nullptr);
    // Base64 contains no & or <, so the text needs no escaping. libxml2 copies it, so the
    // temporary may die after this statement.
    xmlNewChild(sig, nullptr, BAD_CAST "SignatureValue", BAD_CAST signature.toBase64().constData());
    xmlBufferPtr out = xmlBufferCreate();
    // Format 0 adds no indentation, which would put whitespace inside the element already
    // digested. Dumping from the root leaves out the XML declaration.
    xmlNodeDump(out, doc, root, 0, 0);
    // Copies the bytes, because the buffer is freed next.
    QByteArray written(reinterpret_cast<const char*>(xmlBufferContent(out)), xmlBufferLength(out));
    xmlBufferFree(out);
    xmlFreeDoc(doc);
    return written;
}

void BM_Validate100NotesPaired(benchmark::State& state) {
    const QList<QByteArray> notes = signedBatch();
    // The schema is compiled once, outside both timed sides, and outlives the parser context that
    // produced it.
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(noteXsd.toUtf8().constData());
    xmlSchemaPtr schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    bench::paired(
        state, "validate 100 notes",
        [&] { return bench::seconds([&] { for (const QByteArray& n : notes) fiscal::validateXml(n, noteXsd); }); },
        [&] { return bench::seconds([&] { for (const QByteArray& n : notes) rawValidate(schema, n); }); });
    // Freed only after paired returns, since the bare side's lambda uses it by reference.
    xmlSchemaFree(schema);
}
// A fixed count replaces the library's automatic choice of iterations.
BENCHMARK(BM_Validate100NotesPaired)->Unit(benchmark::kMillisecond)->Iterations(11);

void BM_Sign100NotesPaired(benchmark::State& state) {
    // Both sides sign these same converted notes, and the conversion is in neither time.
    const QList<fiscal::NFeXml> notes = fiscal::convertTx2(batchOf100(), kSchemas);
    bench::paired(
        state, "sign 100 notes",
        [&] {
            return bench::seconds([&] {
                for (const fiscal::NFeXml& n : notes) benchmark::DoNotOptimize(testSigner().sign(n.xml, QStringLiteral("infNFe")).size());
            });
        },
        [&] { return bench::seconds([&] { for (const fiscal::NFeXml& n : notes) benchmark::DoNotOptimize(rawSign(n.xml).size()); }); });
}
BENCHMARK(BM_Sign100NotesPaired)->Unit(benchmark::kMillisecond)->Iterations(11);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Has to follow the run, which is what collects the pairs.
    bench::printPairs("bare libraries");
    benchmark::Shutdown();
    return 0;
}
