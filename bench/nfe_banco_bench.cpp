// NF-e from outgoing notes in the database: the note's text built by the writer from its tag queries (and stored on
// the note), handed to the component as the console hands it, converted from TX2, signed with an A1 certificate and
// validated against the published schema, in notes per second, on the demo plant with the writer's sample notes and
// on a plant of five years (bench/plant, seed 1) with the same notes. Beside it, in paired repetitions, the bare
// sign-and-validate loop on the same notes' XML: libxml2 and xmlsec1 with the same transforms (enveloped signature,
// canonical XML 20010315), RSA-SHA1 with a SHA-1 digest, the certificate in KeyInfo/X509Data, a key loaded once and
// a schema compiled once. The medians and ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <xmlsec/crypto.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmltree.h>

#include <QApplication>
#include <map>
#include <memory>

#include "bench/paired.h"
#include "bench/test_certificate.h"
#include "bench/window_bench.h"
#include "db/database_files.h"
#include "edoc/manager/gerador_nfe.h"
#include "edoc/manager/tx2.h"
#include "platform/db/vector_state.h"
#include "platform/fiscal/schema_validator.h"
#include "platform/fiscal/signer.h"
#include "platform/fiscal/tx2_converter.h"
#include "platform/ui/prompter.h"
#include "tests/edoc/manager/manager_fixture.h"
#include "tests/fakes/library_signature.h"
#include "tests/fakes/test_pki.h"

namespace {

using bench::readTestCertificate;
using bench::TestCertificate;

const QString kSchemas = QStringLiteral(KORVA_FISCAL_SCHEMAS);
const QString kNoteXsd = kSchemas + QStringLiteral("/nfe-v4_0/nfe_v4.00.xsd");
const double kNotas[] = {101};

const fiscal::Signer& signer() {
    static const fiscal::Signer s(QString::fromStdString(fakes::testPki().clientPfx),
                                  QString::fromStdString(fakes::testPki().pfxPassword));
    return s;
}

// The writer's sample notes on a copy of a plant: the demo's (share 0) or one grown to a share of five years.
struct Planta {
    std::unique_ptr<bench::Session> db;
    QList<QByteArray> xml;  // each note's XML as converted, for the bare side
    explicit Planta(double share) {
        plant::GrowOptions o;
        o.orders = 0;
        o.notesShare = share;
        const QString file = share > 0 ? bench::grownPlant(QString("notes%1").arg(int(share * 10)), o)
                                       : korva::test::demoTemplateForToday();
        db = std::make_unique<bench::Session>(file);
        for (const QString& sql : korva::dbfiles::ScriptRunner::statements(QString::fromUtf8(manager_test::kNotas)))
            db->host().execute(sql);
        for (double id : kNotas) xml << fiscal::convertTx2(texto(id), kSchemas).value(0).xml;
    }
    // The writer of the console, made once for the session as a send run makes it for its notes.
    static edoc::manager::ContextoNFe contexto() {
        edoc::manager::ContextoNFe c;
        c.ambiente = "Homologacao";
        c.impressoraEdoc = "Expedicao";
        return c;
    }
    edoc::manager::GeradorNFe gerador{contexto()};
    QString texto(double id) {
        edoc::manager::DocumentoNFe nfe;
        nfe.id_nota = id;
        gerador.gerarTX2NFe(nfe);
        // The note's text as the console hands it to the component: the manager's own directives (printer,
        // e-mail) left out, each referenced note once, the note's own emission form kept.
        return (edoc::manager::semReferenciaRepetida(edoc::manager::textoParaComponente(nfe.NFe)) << "ignorarmodo=true")
            .join("\r\n");
    }
};

std::map<int, std::unique_ptr<Planta>> g_plantas;

// Where the system's side spends its time, per repetition: the note's text, its conversion, signing and
// validating (seconds over the repetition's notes).
struct Fases {
    double texto = 0, conversao = 0, assinatura = 0, validacao = 0;
};
std::map<std::string, std::vector<Fases>>& fases() {
    static std::map<std::string, std::vector<Fases>> all;
    return all;
}

void printFases(int notas) {
    for (const auto& [what, reps] : fases()) {
        auto ms = [&](double Fases::*m) {
            std::vector<double> v;
            for (const Fases& f : reps) v.push_back(f.*m * 1e3 / notas);
            return bench::median(v);
        };
        std::printf("%-44s per note (medians): text %.3f ms, TX2 -> XML %.3f ms, signing %.3f ms, validating %.3f ms\n",
                    what.c_str(), ms(&Fases::texto), ms(&Fases::conversao), ms(&Fases::assinatura), ms(&Fases::validacao));
    }
}

// The bare side ------------------------------------------------------------------------------------------

const xmlChar* bx(const char* t) { return reinterpret_cast<const xmlChar*>(t); }

struct BareSigner {
    xmlSecKeyPtr key = nullptr;
    QByteArray certBase64;
    xmlSchemaPtr schema = nullptr;
    BareSigner() {
        signer();  // the library set up as the system's signer sets it up
        const TestCertificate c = readTestCertificate();
        certBase64 = c.der.toBase64();
        key = xmlSecKeyCreate();
        if (xmlSecKeySetValue(key, xmlSecOpenSSLEvpKeyAdopt(c.key)) < 0) std::abort();
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(kNoteXsd.toUtf8().constData());
        schema = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
    }
    ~BareSigner() {
        xmlSchemaFree(schema);
        xmlSecKeyDestroy(key);
    }
    // One note signed (its infNFe, the signature after it) and the signed note validated.
    qint64 signAndValidate(const QByteArray& xml) const {
        xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "nota.xml", "UTF-8", XML_PARSE_NONET);
        xmlNodePtr inf = xmlSecFindNode(xmlDocGetRootElement(doc), bx("infNFe"), bx("http://www.portalfiscal.inf.br/nfe"));
        if (!inf) std::abort();
        xmlAttrPtr id = xmlHasProp(inf, bx("Id"));
        xmlChar* idValue = xmlNodeListGetString(doc, id->children, 1);
        xmlAddID(nullptr, doc, idValue, id);
        const QByteArray uri = "#" + QByteArray(reinterpret_cast<const char*>(idValue));
        xmlFree(idValue);
        if (!fakes::librarySign(doc, inf->parent, uri, key, certBase64)) std::abort();
        // Written out and read back, as the signed note travels.
        xmlBufferPtr out = xmlBufferCreate();
        xmlNodeDump(out, doc, xmlDocGetRootElement(doc), 0, 0);
        const qint64 bytes = xmlBufferLength(out);
        xmlDocPtr signedDoc = xmlReadMemory(reinterpret_cast<const char*>(xmlBufferContent(out)), int(bytes), "nota.xml",
                                            "UTF-8", XML_PARSE_NONET);
        xmlBufferFree(out);
        xmlFreeDoc(doc);
        xmlSchemaValidCtxtPtr valid = xmlSchemaNewValidCtxt(schema);
        if (!signedDoc || xmlSchemaValidateDoc(valid, signedDoc) != 0) std::abort();
        xmlSchemaFreeValidCtxt(valid);
        xmlFreeDoc(signedDoc);
        return bytes;
    }
};

void BM_NFeFromTheDatabase(benchmark::State& state) {
    const int tenths = int(state.range(0));
    auto& slot = g_plantas[tenths];
    try {
        if (!slot) slot = std::make_unique<Planta>(tenths / 10.0);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    Planta& p = *slot;
    db::setDefaultDatabase(p.db->database.get());
    static const BareSigner bare;
    constexpr int kVoltas = 10;  // each pair builds every sample note this many times
    char what[48];
    std::snprintf(what, sizeof what, "NF-e from the database, plant at %3d %%", tenths * 10);
    bench::paired(
        state, what,
        [&] {
            // The same steps, each one's time kept for the breakdown printed at the end.
            Fases f;
            const double total = bench::seconds([&] {
                for (int v = 0; v < kVoltas; ++v)
                    for (double id : kNotas) {
                        QString tx2;
                        f.texto += bench::seconds([&] { tx2 = p.texto(id); });
                        QList<fiscal::NFeXml> notas;
                        f.conversao += bench::seconds([&] { notas = fiscal::convertTx2(tx2, kSchemas); });
                        for (const fiscal::NFeXml& n : notas) {
                            QByteArray s;
                            f.assinatura += bench::seconds([&] { s = signer().sign(n.xml, QStringLiteral("infNFe")); });
                            f.validacao += bench::seconds([&] { fiscal::validateXml(s, kNoteXsd); });
                            benchmark::DoNotOptimize(s.size());
                        }
                    }
            });
            fases()[what].push_back(f);
            return total;
        },
        [&] {
            // The bare loop starts with the vector registers clear, whatever the system's side left them in.
            db::clearVectorUpperHalves();
            return bench::seconds([&] {
                for (int v = 0; v < kVoltas; ++v)
                    for (const QByteArray& x : p.xml) benchmark::DoNotOptimize(bare.signAndValidate(x));
            });
        });
    state.SetItemsProcessed(state.iterations() * kVoltas * int(std::size(kNotas)));
}
BENCHMARK(BM_NFeFromTheDatabase)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    ui::ScopedPrompter silencio(std::make_unique<ui::ScriptedPrompter>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    bench::printPairs("bare libxml2 + xmlsec1");
    std::printf("notes per pair: %d (each sample note 10 times)\n", int(std::size(kNotas)) * 10);
    printFases(int(std::size(kNotas)) * 10);
    benchmark::Shutdown();
    g_plantas.clear();
    return 0;
}
