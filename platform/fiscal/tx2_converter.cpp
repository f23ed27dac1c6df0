/*
 * Reads a line-based TX2 text and builds one XML document per note, checking field names against
 * the NF-e schema. INCLUIR starts a tree and a stack of blocks, field lines are placed in the tree
 * by the layout number in their name, and SALVAR completes the access key and writes the note. The
 * open blocks decide which occurrence of a repeated element a field lands in. An item's ICMS, IPI,
 * PIS and COFINS fields wait until the item closes, since the code that picks their subgroup may
 * come after them. The first error raises Tx2Error and drops the notes already built.
 */
#include "platform/fiscal/tx2_converter.h"

#include <cstring>

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/format.h"
#include "platform/db/vector_state.h"
#include "platform/fiscal/access_key.h"
#include "platform/fiscal/schema_model.h"
#include "platform/fiscal/schema_tree.h"

namespace fiscal {

// toStdString encodes as UTF-8, so a reader of what() has to decode it as UTF-8 to keep the
// accents. Lines count from 1; 0 is used for an error of the text as a whole, such as one without
// a note.
Tx2Error::Tx2Error(const QString& message, int line)
    : std::runtime_error(message.toStdString()), line_(line) {}

// Escapes for element text and double-quoted attributes; the apostrophe is left as it is, so the
// result does not suit a single-quoted attribute. An ampersand is escaped wherever it stands, even
// at the start of an entity, so a value must pass through here once only.
QString xmlEscape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '&': out += QLatin1String("&amp;"); break;
            case '<': out += QLatin1String("&lt;"); break;
            case '>': out += QLatin1String("&gt;"); break;
            case '"': out += QLatin1String("&quot;"); break;
            default: out += c;
        }
    }
    return out;
}

namespace {

const QString kNamespace = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// The repeatable groups a TX2 part opens, by the part's name, and the element each one repeats.
const QHash<db::CleanKey<QString>, QString>& partElements() {
    // The keys are upper case because handleDirective upper-cases the line before the lookup. The
    // values are schema element names, which instance() compares with a node's name without regard
    // to case. A part missing here is refused as an unknown group.
    static const QHash<db::CleanKey<QString>, QString> parts = {
        {QStringLiteral("I05G"), QStringLiteral("gCred")},     {QStringLiteral("DI"), QStringLiteral("DI")},
        {QStringLiteral("ADI"), QStringLiteral("adi")},        {QStringLiteral("I80"), QStringLiteral("rastro")},
        {QStringLiteral("LA18"), QStringLiteral("origComb")},  {QStringLiteral("DETEXPORT"), QStringLiteral("detExport")},
        {QStringLiteral("EXPORTIND"), QStringLiteral("exportInd")}, {QStringLiteral("NREF"), QStringLiteral("NFref")},
        {QStringLiteral("OBSCONT"), QStringLiteral("obsCont")}, {QStringLiteral("AUTXML"), QStringLiteral("autXML")},
        {QStringLiteral("YA"), QStringLiteral("detPag")},      {QStringLiteral("YB"), QStringLiteral("infIntermed")},
        {QStringLiteral("VOL"), QStringLiteral("vol")},        {QStringLiteral("REBOQUE"), QStringLiteral("reboque")},
        {QStringLiteral("LACRES"), QStringLiteral("lacres")},  {QStringLiteral("OBSFISCO"), QStringLiteral("obsFisco")},
        {QStringLiteral("PROCREF"), QStringLiteral("procRef")}, {QStringLiteral("GUIATRANSITO"), QStringLiteral("guiaTransito")},
    };
    return parts;
}

// The part of a name after its first underscore, split so that groupOf can compare numbers as
// ranges: UB82a gives letters UB, number 82 and suffix a.
struct FieldId {
    QString letters;  // upper case: "C", "BA", "N"
    int number = -1;
    QString suffix;  // lower case: "", "a", "ha", "_1"
};

// At most two letters and three digits are taken, and the rest is the suffix. Case is settled
// here, so i05G and I05g give the same parts. An id of another shape gives nullopt, and fieldName
// then treats the name as unknown.
std::optional<FieldId> parseFieldId(const QString& id) {
    static const QRegularExpression kId(QStringLiteral("^([A-Za-z]{1,2})(\\d{1,3})(.*)$"));
    const auto m = kId.match(id);
    if (!m.hasMatch()) return std::nullopt;
    return FieldId{m.captured(1).toUpper(), m.captured(2).toInt(), m.captured(3).toLower()};
}

// The item's consumption-tax reform groups (UB): the selective tax, then IBS and CBS with their
// subgroups, by the layout's field numbers.
QString reformGroupOf(const FieldId& f) {
    // The tests run from low to high and rely on the earlier ones having returned: n <= 35 means
    // 17 to 35 here, so a new range must go in at its place in the order. Number 54 splits by
    // suffix: UB54 is in gIBSMun, UB54a in gIBSCBS itself.
    const int n = f.number;
    const bool plain = f.suffix.isEmpty();
    const QString imp = QStringLiteral("infNFe/det/imposto/");
    const QString ibs = imp + QStringLiteral("IBSCBS");
    const QString g = ibs + QStringLiteral("/gIBSCBS");
    if (n <= 11) return imp + QStringLiteral("IS");
    if (n <= 14) return ibs;
    if (n <= 16) return g;
    if (n <= 35) return g + QStringLiteral("/gIBSUF");
    if (n < 54 || (n == 54 && plain)) return g + QStringLiteral("/gIBSMun");
    if (n == 54) return g;  // vIBS_UB54a
    if (n <= 67) return g + QStringLiteral("/gCBS");
    if (n <= 72) return g + QStringLiteral("/gTribRegular");
    const QString cred = ibs + QStringLiteral("/gCredPresOper");
    // These four sit in gCredPresOper itself and have to be tested before the ranges around them:
    // 75 to 77 then fall to gIBSCredPres, and 80, 81 and plain 82 to gCBSCredPres.
    if (n == 73 || n == 74 || n == 78 || n == 79) return cred;
    if (n <= 77) return cred + QStringLiteral("/gIBSCredPres");
    if (n < 82 || (n == 82 && plain)) return cred + QStringLiteral("/gCBSCredPres");
    if (n == 82) return g + QStringLiteral("/gTribCompraGov");  // UB82a .. UB82g
    if (n <= 108) return ibs + QStringLiteral("/gIBSCBSMono");
    return {};
}

// The group (path below NFe) that a field id belongs to, from the published layout's numbering; ""
// when the id is not one of the layout's.
QString groupOf(const FieldId& f) {
    // The letters alone decide for most ids; B, BA, UB, W and X need the number too, because their
    // fields spread over several groups. The path tells where the search for the tag starts; the
    // field itself may lie in an element below it.
    const QString& L = f.letters;
    const int n = f.number;
    const bool plain = f.suffix.isEmpty();
    if (L == QLatin1String("A")) return QStringLiteral("infNFe");
    if (L == QLatin1String("B")) {
        if (n == 13) return QStringLiteral("infNFe/ide/NFref");
        if (n >= 14 && n < 20) return QStringLiteral("infNFe/ide/NFref/refNF");
        // Number 20 covers four groups by suffix alone: B20 is refNF, B20a to B20i refNFP, B20j
        // NFref itself, and any other suffix refECF. The suffix is already lower case, and it is
        // not empty past the first test, so taking its first character is in range.
        if (n == 20) {
            if (plain) return QStringLiteral("infNFe/ide/NFref/refNF");
            const QChar s = f.suffix[0];
            if (s >= QLatin1Char('a') && s <= QLatin1Char('i')) return QStringLiteral("infNFe/ide/NFref/refNFP");
            if (s == QLatin1Char('j')) return QStringLiteral("infNFe/ide/NFref");
            return QStringLiteral("infNFe/ide/NFref/refECF");
        }
        return QStringLiteral("infNFe/ide");
    }
    if (L == QLatin1String("BA")) {
        // 19 is tested ahead of the ranges because it lies in NFref itself, between the refNFP
        // numbers (10 to 18) and the refECF ones (20 and up).
        if (n <= 2 || n == 19) return QStringLiteral("infNFe/ide/NFref");
        if (n <= 9) return QStringLiteral("infNFe/ide/NFref/refNF");
        if (n <= 18) return QStringLiteral("infNFe/ide/NFref/refNFP");
        return QStringLiteral("infNFe/ide/NFref/refECF");
    }
    static const QHash<db::CleanKey<QString>, QString> simple = {
        {QStringLiteral("C"), QStringLiteral("infNFe/emit")},
        {QStringLiteral("D"), QStringLiteral("infNFe/avulsa")},
        {QStringLiteral("E"), QStringLiteral("infNFe/dest")},
        {QStringLiteral("F"), QStringLiteral("infNFe/retirada")},
        {QStringLiteral("G"), QStringLiteral("infNFe/entrega")},
        {QStringLiteral("GA"), QStringLiteral("infNFe/autXML")},
        {QStringLiteral("H"), QStringLiteral("infNFe/det")},
        {QStringLiteral("I"), QStringLiteral("infNFe/det/prod")},
        {QStringLiteral("J"), QStringLiteral("infNFe/det/prod/veicProd")},
        {QStringLiteral("K"), QStringLiteral("infNFe/det/prod/med")},
        {QStringLiteral("L"), QStringLiteral("infNFe/det/prod/arma")},
        {QStringLiteral("LA"), QStringLiteral("infNFe/det/prod/comb")},
        {QStringLiteral("LB"), QStringLiteral("infNFe/det/prod")},
        {QStringLiteral("M"), QStringLiteral("infNFe/det/imposto")},
        {QStringLiteral("N"), QStringLiteral("infNFe/det/imposto/ICMS")},
        {QStringLiteral("O"), QStringLiteral("infNFe/det/imposto/IPI")},
        {QStringLiteral("Q"), QStringLiteral("infNFe/det/imposto/PIS")},
        {QStringLiteral("S"), QStringLiteral("infNFe/det/imposto/COFINS")},
        {QStringLiteral("NA"), QStringLiteral("infNFe/det/imposto/ICMSUFDest")},
        {QStringLiteral("P"), QStringLiteral("infNFe/det/imposto/II")},
        {QStringLiteral("R"), QStringLiteral("infNFe/det/imposto/PISST")},
        {QStringLiteral("T"), QStringLiteral("infNFe/det/imposto/COFINSST")},
        {QStringLiteral("U"), QStringLiteral("infNFe/det/imposto/ISSQN")},
        {QStringLiteral("UA"), QStringLiteral("infNFe/det/impostoDevol")},
        {QStringLiteral("V"), QStringLiteral("infNFe/det")},
        {QStringLiteral("VA"), QStringLiteral("infNFe/det/obsItem")},
        {QStringLiteral("VC"), QStringLiteral("infNFe/det/DFeReferenciado")},
        {QStringLiteral("VB"), QStringLiteral("infNFe/det")},
        {QStringLiteral("Y"), QStringLiteral("infNFe/cobr")},
        {QStringLiteral("YA"), QStringLiteral("infNFe/pag")},
        {QStringLiteral("YB"), QStringLiteral("infNFe/infIntermed")},
        {QStringLiteral("Z"), QStringLiteral("infNFe/infAdic")},
        {QStringLiteral("ZA"), QStringLiteral("infNFe/exporta")},
        {QStringLiteral("ZB"), QStringLiteral("infNFe/compra")},
        {QStringLiteral("ZC"), QStringLiteral("infNFe/cana")},
        {QStringLiteral("ZD"), QStringLiteral("infNFe/infRespTec")},
        {QStringLiteral("ZF"), QStringLiteral("infNFe/agropecuario")},
        {QStringLiteral("ZX"), QStringLiteral("infNFeSupl")},
    };
    if (simple.contains(L)) return simple.value(L);
    if (L == QLatin1String("UB")) return reformGroupOf(f);
    if (L == QLatin1String("W")) {
        // Suffixes play no part here: W16 and W16a both go to ICMSTot. Each limit counts on the
        // ones above it, so 31 to 33 is ISTot and 34 to 35 IBSCBSTot. Numbers past 56 start at
        // total itself.
        if (n <= 16) return QStringLiteral("infNFe/total/ICMSTot");
        if (n <= 22) return QStringLiteral("infNFe/total/ISSQNtot");
        if (n <= 30) return QStringLiteral("infNFe/total/retTrib");
        // The consumption-tax reform's totals: IBS of the state and of the municipality, CBS.
        const QString tot = QStringLiteral("infNFe/total/IBSCBSTot");
        if (n <= 33) return QStringLiteral("infNFe/total/ISTot");
        if (n <= 35) return tot;
        if (n <= 41) return tot + QStringLiteral("/gIBS/gIBSUF");
        if (n <= 46) return tot + QStringLiteral("/gIBS/gIBSMun");
        if (n <= 49) return tot + QStringLiteral("/gIBS");
        if (n <= 56) return tot + QStringLiteral("/gCBS");
        return QStringLiteral("infNFe/total");
    }
    if (L == QLatin1String("X")) {
        // Numbers 1 and 2, 25 with a suffix and those above 34 belong to transp itself, which is
        // why the ranges have lower bounds and the last line catches the rest. X25 without a
        // suffix stays with reboque.
        if (n >= 3 && n <= 10) return QStringLiteral("infNFe/transp/transporta");
        if (n >= 11 && n <= 17) return QStringLiteral("infNFe/transp/retTransp");
        if (n >= 18 && n <= 21) return QStringLiteral("infNFe/transp/veicTransp");
        if ((n >= 22 && n < 25) || (n == 25 && plain)) return QStringLiteral("infNFe/transp/reboque");
        if (n >= 26 && n <= 32) return QStringLiteral("infNFe/transp/vol");
        if (n >= 33 && n <= 34) return QStringLiteral("infNFe/transp/vol/lacres");
        return QStringLiteral("infNFe/transp");
    }
    return {};
}

// The letters are compared whole, so NA (ICMSUFDest), which also begins with N, is placed at once
// and not held back with ICMS.
bool isTaxGroup(const QString& letters) {
    return letters == QLatin1String("N") || letters == QLatin1String("O") || letters == QLatin1String("Q") ||
           letters == QLatin1String("S");
}

// One field line with its name already split. The line number is kept because a tax field is
// placed long after it was read, and an error must still point at its own line.
struct Field {
    QString tag;
    QString id;
    FieldId parsed;
    QString value;
    int line = 0;
};

// What a field's name ("cProd_I02") tells, worked out once per layout and name: the texts of a batch and
// of later batches repeat the same names.
struct FieldName {
    bool known = false;  // its id is one of the layout's
    QString tag;
    QString id;
    FieldId parsed;
    bool tax = false;  // an item's ICMS/IPI/PIS/COFINS field, placed when the item closes
    // Tells a lookup not made yet from one that found nothing, as both leave target empty. Tax
    // fields never set it, since their target depends on the item's CST or CSOSN.
    bool resolved = false;
    std::optional<Target> target;  // where a field of another group goes (once resolved)
};

// The names and tax targets of one layout, for this thread (each layout lives as long as the process).
struct LayoutCache {
    QHash<db::CleanKey<QString>, FieldName> names;
    QHash<db::CleanKey<QString>, const SchemaNode*> taxGroups;  // by the group's letters
    // Two maps with the same kind of key, because a search below the group and one among its
    // direct children can end differently for one tag. An empty optional records that the tag was
    // not found.
    QHash<db::CleanKey<QPair<const SchemaNode*, QString>>, std::optional<Target>> inGroup, directlyIn;
};

LayoutCache& layoutCache(const SchemaModel& model) {
    // Each thread has its own map, so no lock is needed, but a Converter has to stay on the thread
    // that made it. std::map does not move its entries when another layout is added, so the
    // reference a Converter holds stays valid.
    thread_local std::map<const SchemaModel*, LayoutCache> caches;
    return caches[&model];
}

// One open INCLUIR on the stack, with the elements that belong to it. The pointers in instances
// are borrowed from the tree under root_. Popping the block forgets them without touching the
// tree, which is how the next block of the same name comes to open a new element.
struct Block {
    QString name;  // upper case: "NFE", "ITEM", "COBRANCA", or the part's name
    QString repeats;  // the element this block opens a new one of ("det", "dup", "NFref", ...)
    int line = 0;
    QHash<const SchemaNode*, Out*> instances;
    QList<Field> taxFields;  // an item's ICMS/IPI/PIS/COFINS fields, placed when the item closes
};

// Holds the state for one text. root_ is set exactly while a note is open, and blocks_ then has at
// least the NFE block at its bottom. An error leaves the half-built note behind, so an object that
// has raised must not be used again.
class Converter {
  public:
    explicit Converter(const SchemaModel& model) : model_(model), cache_(layoutCache(model)) {}

    QList<NFeXml> run(const QString& text) {
        // The lines are read where they lie in the text: only a value kept in the note is copied out.
        // Each line is read trimmed. The list of lines keeps its room on the thread from one text to the next
        // (a note's text has hundreds of lines).
        thread_local std::vector<QStringView> lines;
        db::splitLineViews(text, &lines);
        for (QStringView& line : lines) line = line.trimmed();
        checkItemCounts(lines);
        for (size_t i = 0; i < lines.size(); ++i) handle(lines[i], int(i) + 1);
        // A note still open at the end of the text is an error at its INCLUIR line, so a text cut
        // short gives no notes at all, not just the complete ones.
        if (root_) throw Tx2Error(QStringLiteral("Nota sem SALVAR (INCLUIR na linha %1)").arg(noteLine_), noteLine_);
        if (notes_.isEmpty()) throw Tx2Error(QStringLiteral("Nenhuma nota no texto TX2"), 0);
        return notes_;
    }

  private:
    // A note with more items than the layout admits is refused before anything is built from the text. The
    // lines come trimmed; one of another length than a directive's is not compared with it (a text equal but
    // for case is of the same length).
    void checkItemCounts(const std::vector<QStringView>& lines) const {
        const SchemaNode* det = model_.root()->at(QStringLiteral("infNFe/det"));
        if (!det || det->maxOccurs < 0) return;
        int items = 0;
        int note = 0;
        for (int i = 0; i < int(lines.size()); ++i) {
            const QStringView line = lines[size_t(i)];
            // 7 is the length of INCLUIR and 11 that of INCLUIRITEM; a directive added to the
            // comparisons below needs its length here too.
            if (line.size() != 7 && line.size() != 11) continue;
            // INCLUIR starts the count afresh, so the limit holds per note: with a maximum of 990,
            // the 991st INCLUIRITEM of a note raises.
            if (line.compare(QLatin1String("INCLUIR"), Qt::CaseInsensitive) == 0) {
                items = 0;
                note = i + 1;
            } else if (line.compare(QLatin1String("INCLUIRITEM"), Qt::CaseInsensitive) == 0 && ++items > det->maxOccurs) {
                throw Tx2Error(QStringLiteral("Nota da linha %1 com mais de %2 itens (linha %3): o leiaute admite no "
                                              "máximo %2 ocorrências de det, \"%4\"")
                                   .arg(note)
                                   .arg(det->maxOccurs)
                                   .arg(i + 1)
                                   .arg(det->documentation),
                               i + 1);
            }
        }
    }

    void handle(QStringView line, int n) {
        if (line.isEmpty()) return;
        // Only a line that begins as a directive does (INCLUIR..., SALVAR..., FORMATO=, IGNORARMODO=) is read
        // as one; a field line goes straight to its field.
        const QChar first = line.at(0);
        // A first character outside ASCII counts as a possible directive, because upper-casing can
        // turn one into an ASCII letter: the dotless i becomes I.
        const bool directive = first.unicode() >= 0x80 || first.toUpper() == QLatin1Char('I') ||
                               first.toUpper() == QLatin1Char('S') || first.toUpper() == QLatin1Char('F');
        if (directive && handleDirective(line, n)) return;
        if (!root_) throw Tx2Error(QStringLiteral("Linha %1 fora de uma nota (INCLUIR ... SALVAR): %2").arg(n).arg(line), n);
        handleField(line, n);
    }

    // Whether the line may be a directive: every one begins with INCLUIR, SALVAR, FORMATO= or IGNORARMODO=.
    // A line whose first characters are plain ASCII is told by them alone (a note's field lines starting
    // with I, S or F are most of its lines); any other is upper-cased whole, as the directives are read.
    static bool mayBeDirective(QStringView line) {
        static const char* const kStarts[] = {"INCLUIR", "SALVAR", "FORMATO=", "IGNORARMODO="};
        constexpr qsizetype kLongest = 12;
        const qsizetype n = std::min(line.size(), kLongest);
        // Twelve characters are enough, the length of IGNORARMODO=, the longest start. If one of
        // them is not ASCII, the plain comparison below could miss a directive, so the line goes
        // on to the full upper-casing.
        for (qsizetype i = 0; i < n; ++i)
            if (line.at(i).unicode() >= 0x80) return true;
        for (const char* start : kStarts) {
            const qsizetype length = qsizetype(std::strlen(start));
            if (line.size() < length) continue;
            bool same = true;
            for (qsizetype i = 0; i < length && same; ++i) {
                char16_t c = line.at(i).unicode();
                // Raising a to z by hand is enough, since the loop above has already sent away
                // lines with other letters in the compared range.
                if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
                same = c == char16_t(start[i]);
            }
            if (same) return true;
        }
        return false;
    }

    // True when the line was a directive and is handled.
    bool handleDirective(QStringView line, int n) {
        // A field such as infCpl_Z03 gets this far by its first letter alone; false sends it on to
        // handleField.
        if (!mayBeDirective(line)) {
            if (!root_) throw Tx2Error(QStringLiteral("Linha %1 fora de uma nota (INCLUIR ... SALVAR): %2").arg(n).arg(line), n);
            return false;
        }
        const QString upper = line.toString().toUpper();
        if (upper == QLatin1String("INCLUIR")) {
            if (root_) throw Tx2Error(QStringLiteral("INCLUIR na linha %1 antes do SALVAR da nota anterior").arg(n), n);
            root_ = std::make_unique<Out>();
            root_->schema = model_.root();
            // The bottom block stands for the note itself. It repeats no element, and close()
            // refuses to pop it.
            blocks_ = {Block{QStringLiteral("NFE"), {}, n, {}, {}}};
            noteLine_ = n;
            return true;
        }
        // Accepted before the test for an open note, so these settings may stand outside one.
        // Their value is not read.
        if (upper.startsWith(QLatin1String("FORMATO=")) || upper.startsWith(QLatin1String("IGNORARMODO="))) return true;
        if (!root_) throw Tx2Error(QStringLiteral("Linha %1 fora de uma nota (INCLUIR ... SALVAR): %2").arg(n).arg(line), n);
        if (upper == QLatin1String("SALVAR")) {
            // Only the NFE block may be left. Saving with an item still open would write a note
            // without that item's taxes, which are placed when the item closes.
            if (blocks_.size() > 1) throw unclosed(n);
            finishNote(n);
            return true;
        }
        // Items do not nest, whatever has been opened inside the current one. The message names
        // the innermost open block, which can be a part of the item and not the item itself.
        if (upper == QLatin1String("INCLUIRITEM") && itemBlock()) throw unclosed(n);
        if (upper == QLatin1String("INCLUIRITEM")) return open(QStringLiteral("ITEM"), QStringLiteral("det"), n), true;
        if (upper == QLatin1String("SALVARITEM")) return close(QStringLiteral("ITEM"), n), true;
        if (upper == QLatin1String("INCLUIRCOBRANCA")) return open(QStringLiteral("COBRANCA"), QStringLiteral("dup"), n), true;
        if (upper == QLatin1String("SALVARCOBRANCA")) return close(QStringLiteral("COBRANCA"), n), true;
        if (upper.startsWith(QLatin1String("INCLUIRPARTE=")) || upper.startsWith(QLatin1String("SALVARPARTE="))) {
            // The name is taken from the upper-cased line, so "INCLUIRPARTE= nref" gives NREF; the
            // message below quotes the line as it was written.
            const QString part = upper.mid(upper.indexOf(QLatin1Char('=')) + 1).trimmed();
            if (!partElements().contains(part))
                throw Tx2Error(QStringLiteral("Grupo desconhecido \"%1\" na linha %2").arg(line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed()).arg(n), n);
            if (upper.startsWith(QLatin1String("INCLUIR"))) return open(part, partElements().value(part), n), true;
            return close(part, n), true;
        }
        // A line that only starts like a directive, such as INCLUIRXYZ, ends here and is read as a
        // field; having no equals sign, it is refused by handleField.
        return false;
    }

    // cProd_I02 splits at the first underscore into tag cProd and id I02. A missing id and an id
    // that groupOf has no path for both leave known false, and that result is kept too. The
    // reference points into the cache, where a later insert may move the entry, so it is to be
    // used before another name is looked up.
    const FieldName& fieldName(const QString& name) {
        auto found = cache_.names.constFind(name);
        if (found != cache_.names.constEnd()) return *found;
        FieldName info;
        const qsizetype us = name.indexOf(QLatin1Char('_'));
        const auto parsed = us > 0 ? parseFieldId(name.mid(us + 1)) : std::nullopt;
        if (parsed && !groupOf(*parsed).isEmpty()) {
            info.known = true;
            info.tag = name.left(us);
            info.id = name.mid(us + 1);
            info.parsed = *parsed;
            info.tax = isTaxGroup(info.parsed.letters);
        }
        return *cache_.names.insert(name, info);
    }

    void handleField(QStringView line, int n) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Refuses a line with no equals sign and one that begins with it. The split is at the
        // first one, so a value may contain others.
        if (eq <= 0) throw Tx2Error(QStringLiteral("Linha %1 não reconhecida: %2").arg(n).arg(line), n);
        // The name is looked up in a text kept for it, so a known name costs no copy of its own.
        QString& name = name_;
        name.resize(0);
        name.append(line.left(eq).trimmed());
        const FieldName& info = fieldName(name);
        if (!info.known) throw Tx2Error(QStringLiteral("Campo desconhecido \"%1\" na linha %2").arg(name).arg(n), n);
        Field f;
        f.value = line.mid(eq + 1).trimmed().toString();
        // The test comes after the name check, so a misspelt name is refused even without a value.
        // Fields stored from here on have text, which has() relies on.
        if (f.value.isEmpty()) return;  // an empty value is a field not given
        f.line = n;
        f.tag = info.tag;
        f.id = info.id;
        f.parsed = info.parsed;
        if (info.tax) {
            // The item is sought down the whole stack, so a tax line is accepted while a part is
            // open inside the item.
            Block* item = itemBlock();
            if (!item) throw Tx2Error(QStringLiteral("Campo de imposto \"%1\" fora de um item na linha %2").arg(name).arg(n), n);
            item->taxFields << f;
            return;
        }
        // Each name is looked up in the schema once.
        if (!info.resolved) {
            // fieldName has already made this entry, so operator[] adds nothing and writable is
            // the same object that info refers to. That is how the target set here is seen through
            // info below.
            FieldName& writable = cache_.names[name];
            const SchemaNode* group = model_.root()->at(groupOf(f.parsed));
            writable.target = group ? findIn(group, f.tag) : std::nullopt;
            writable.resolved = true;
        }
        if (!info.target) throw unknownField(f);
        place(*info.target, f);
    }

    // findIn, kept per group and tag.
    const std::optional<Target>& targetIn(const SchemaNode* group, const QString& tag, bool directOnly) {
        // directOnly picks the map as well as the search, so the two kinds of result do not mix.
        // The returned reference holds until the next insert into that map; placeTaxes takes a
        // copy before it searches again.
        auto& kept = directOnly ? cache_.directlyIn : cache_.inGroup;
        const QPair<const SchemaNode*, QString> key(group, tag);
        auto found = kept.constFind(key);
        if (found == kept.constEnd()) found = kept.insert(key, findIn(group, tag, directOnly));
        return *found;
    }

    Tx2Error unknownField(const Field& f) const {
        return Tx2Error(QStringLiteral("Campo desconhecido \"%1_%2\" na linha %3").arg(f.tag, f.id).arg(f.line), f.line);
    }
    Tx2Error unclosed(int n) const {
        const Block& b = blocks_.back();
        return Tx2Error(QStringLiteral("Grupo %1 aberto na linha %2 não foi fechado (linha %3)").arg(b.name).arg(b.line).arg(n), n);
    }

    Block* itemBlock() {
        for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it)
            if (it->name == QLatin1String("ITEM")) return &*it;
        return nullptr;
    }

    void open(const QString& name, const QString& repeats, int n) { blocks_.push_back(Block{name, repeats, n, {}, {}}); }

    void close(const QString& name, int n) {
        // The block on top has to be the one named, so blocks close in the reverse of their
        // opening. The size test protects the NFE block, which only SALVAR removes.
        if (blocks_.size() < 2 || blocks_.back().name != name)
            throw Tx2Error(QStringLiteral("SALVAR de %1 na linha %2 sem o INCLUIR correspondente").arg(name).arg(n), n);
        // The taxes go in before the pop: place() reaches the item's det through this block's
        // instances, and without them it would open another det.
        if (name == QLatin1String("ITEM")) placeTaxes(blocks_.back());
        blocks_.pop_back();
    }

    // The element of a repeatable group for the current blocks: the one already opened by an enclosing
    // block, else a new one kept by the innermost block that repeats this element. The search stops at
    // that block: a part always opens an element of its own, even when the item's own lines already
    // opened one (an item's export lines beside its detExport parts).
    Out* instance(Out* parent, const SchemaNode* node) {
        // With two ADI parts in one DI, a field of the first finds det through the ITEM block and
        // DI through the DI block, then opens an adi kept by its own block. The second ADI block
        // stops the search at itself and so opens another adi under the same DI.
        for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it) {
            Out* existing = it->instances.value(node);
            if (existing) return existing;
            if (it->repeats.compare(node->name, Qt::CaseInsensitive) == 0) break;
        }
        Out* created = parent->add(node);
        Block* owner = &blocks_.back();
        // A second search settles the owner. When an ADI line comes before any line of its DI, the
        // new DI element must be kept by the DI block and not by the ADI block on top, or it would
        // be forgotten when that part closes. If no block repeats the element, the innermost one
        // keeps it.
        for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it)
            if (it->repeats.compare(node->name, Qt::CaseInsensitive) == 0) {
                owner = &*it;
                break;
            }
        owner->instances.insert(node, created);
        return created;
    }

    // Walks from the root to the target and opens the elements that are missing. For cProd the
    // chain is infNFe, det, prod, cProd: det repeats, so instance() picks the current item's;
    // infNFe and prod are found or added; cProd takes the text.
    void place(const Target& target, const Field& f) {
        // The path from the root down to the target, without an allocation per field.
        QVarLengthArray<const SchemaNode*, 16> chain;
        // The schema's root has no parent and is left out of the chain, as root_ stands for it.
        for (const SchemaNode* n = target.node; n && n->parent; n = n->parent) chain.append(n);
        std::reverse(chain.begin(), chain.end());
        Out* out = root_.get();
        for (qsizetype i = 0; i < chain.size(); ++i) {
            const SchemaNode* node = chain[i];
            // When the target is an attribute, no node counts as last: the loop goes down through
            // the element that carries it, and the value is set after the loop.
            const bool last = i == chain.size() - 1 && target.attribute.isEmpty();
            if (last) {
                // A repeatable leaf gets a new element each time, so its values are not compared
                // with earlier ones.
                Out* leaf = node->repeatable() ? nullptr : out->find(node);
                // A total that both the header and the totals write comes twice with one value: kept once.
                if (leaf && leaf->text == f.value) return;
                if (leaf && !leaf->text.isEmpty())
                    throw Tx2Error(QStringLiteral("Campo \"%1_%2\" repetido na linha %3").arg(f.tag, f.id).arg(f.line), f.line);
                if (!node->leaf()) throw unknownField(f);
                if (!leaf) leaf = out->add(node);
                leaf->text = f.value;
                return;
            }
            Out* next = node->repeatable() ? instance(out, node) : out->find(node);
            if (!next) next = out->add(node);
            out = next;
        }
        // Unlike an element's text, an attribute given twice is refused even when both values
        // agree.
        if (!out->attr(target.attribute).isEmpty())
            throw Tx2Error(QStringLiteral("Campo \"%1_%2\" repetido na linha %3").arg(f.tag, f.id).arg(f.line), f.line);
        out->setAttr(target.attribute, f.value);
    }

    // The first match wins. Empty text means the field was not given, as empty values do not reach
    // taxFields.
    static QString valueOf(const QList<Field>& fields, const QString& letters, const QString& tag) {
        for (const Field& f : fields)
            if (f.parsed.letters == letters && f.tag.compare(tag, Qt::CaseInsensitive) == 0) return f.value;
        return {};
    }
    static bool has(const QList<Field>& fields, const QString& letters, const QString& tag) {
        return !valueOf(fields, letters, tag).isEmpty();
    }

    // The subgroup of ICMS, IPI, PIS or COFINS that the item's CST or CSOSN selects.
    static QString subgroup(const QList<Field>& fields, const QString& letters, int line) {
        const QString cst = valueOf(fields, letters, QStringLiteral("CST"));
        if (letters == QLatin1String("N")) {
            // A CSOSN decides before the CST is looked at. Several codes share a subgroup: 102,
            // 103, 300 and 400 all go to ICMSSN102.
            const QString csosn = valueOf(fields, letters, QStringLiteral("CSOSN"));
            if (!csosn.isEmpty()) {
                static const QHash<db::CleanKey<QString>, QString> sn = {
                    {QStringLiteral("101"), QStringLiteral("ICMSSN101")}, {QStringLiteral("102"), QStringLiteral("ICMSSN102")},
                    {QStringLiteral("103"), QStringLiteral("ICMSSN102")}, {QStringLiteral("300"), QStringLiteral("ICMSSN102")},
                    {QStringLiteral("400"), QStringLiteral("ICMSSN102")}, {QStringLiteral("201"), QStringLiteral("ICMSSN201")},
                    {QStringLiteral("202"), QStringLiteral("ICMSSN202")}, {QStringLiteral("203"), QStringLiteral("ICMSSN202")},
                    {QStringLiteral("500"), QStringLiteral("ICMSSN500")}, {QStringLiteral("900"), QStringLiteral("ICMSSN900")},
                };
                if (!sn.contains(csosn)) throw Tx2Error(QStringLiteral("CSOSN \"%1\" inválido no item da linha %2").arg(csosn).arg(line), line);
                return sn.value(csosn);
            }
            // The special cases come before the plain codes because their CSTs overlap: 10 with
            // pBCOp or UFST is ICMSPart, 10 without them ICMS10; 41 with vBCSTDest is ICMSST, 41
            // without it ICMS40.
            if ((cst == QLatin1String("10") || cst == QLatin1String("90")) &&
                (has(fields, letters, QStringLiteral("pBCOp")) || has(fields, letters, QStringLiteral("UFST"))))
                return QStringLiteral("ICMSPart");
            if ((cst == QLatin1String("41") || cst == QLatin1String("60")) && has(fields, letters, QStringLiteral("vBCSTDest")))
                return QStringLiteral("ICMSST");
            static const QStringList own = {QStringLiteral("00"), QStringLiteral("02"), QStringLiteral("10"), QStringLiteral("15"),
                                            QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("51"),
                                            QStringLiteral("53"), QStringLiteral("60"), QStringLiteral("61"), QStringLiteral("70"),
                                            QStringLiteral("90")};
            // 41 and 50 have no subgroup of their own and share that of 40. The codes are compared
            // as text, so 0 does not pass for 00, and ICMS fields with neither CST nor CSOSN end
            // in the error below.
            if (cst == QLatin1String("41") || cst == QLatin1String("50")) return QStringLiteral("ICMS40");
            if (own.contains(cst)) return QStringLiteral("ICMS") + cst;
            throw Tx2Error(QStringLiteral("CST de ICMS \"%1\" inválido no item da linha %2").arg(cst).arg(line), line);
        }
        // toInt gives 0 for empty text, and 0 is a valid IPI code, so the empty test has to come
        // before code is used.
        const int code = cst.toInt();
        if (cst.isEmpty()) throw Tx2Error(QStringLiteral("Grupo de imposto sem CST no item da linha %1").arg(line), line);
        if (letters == QLatin1String("O"))
            return (code == 0 || code == 49 || code == 50 || code == 99) ? QStringLiteral("IPITrib") : QStringLiteral("IPINT");
        const QString tax = letters == QLatin1String("Q") ? QStringLiteral("PIS") : QStringLiteral("COFINS");
        // As a number the code loses its leading zero: for PIS, 01 and 02 give PISAliq, 03
        // PISQtde, 04 to 09 PISNT and the others, such as 49, PISOutr.
        if (code == 1 || code == 2) return tax + QStringLiteral("Aliq");
        if (code == 3) return tax + QStringLiteral("Qtde");
        if (code >= 4 && code <= 9) return tax + QStringLiteral("NT");
        return tax + QStringLiteral("Outr");
    }

    void placeTaxes(const Block& item) {
        for (const QString& letters : {QStringLiteral("N"), QStringLiteral("O"), QStringLiteral("Q"), QStringLiteral("S")}) {
            QList<Field> fields;
            for (const Field& f : item.taxFields)
                if (f.parsed.letters == letters) fields << f;
            // A tax with no fields in the item is left out, and its CST is not asked for.
            if (fields.isEmpty()) continue;
            auto group = cache_.taxGroups.constFind(letters);
            if (group == cache_.taxGroups.constEnd())
                group = cache_.taxGroups.insert(letters, model_.root()->at(groupOf(fields.first().parsed)));
            const SchemaNode* root = *group;
            const SchemaNode* chosen = root->child(subgroup(fields, letters, fields.first().line));
            for (const Field& f : fields) {
                // The chosen subgroup is searched first, so a tag that several subgroups share,
                // such as vBC, lands in the right one. Only then are the tax element's own
                // children tried, for a field that stands beside the subgroups, such as cEnq in
                // IPI.
                std::optional<Target> target = chosen ? targetIn(chosen, f.tag, false) : std::nullopt;
                if (!target) target = targetIn(root, f.tag, true);
                // A direct child that is not a leaf is a group in itself; the CST selects it, and
                // a field may not name it.
                if (!target || (target->node->parent == root && !target->node->leaf()))
                    throw Tx2Error(QStringLiteral("Campo \"%1_%2\" da linha %3 não pertence ao grupo %4")
                                       .arg(f.tag, f.id).arg(f.line).arg(chosen ? chosen->name : root->name),
                                   f.line);
                place(*target, f);
            }
        }
    }

    void finishNote(int n) {
        Out* infNFe = root_->find(model_.root()->child(QStringLiteral("infNFe")));
        if (!infNFe) throw Tx2Error(QStringLiteral("Nota sem campos (linha %1)").arg(n), n);
        const auto text = [&](const QString& path) { return infNFe->textAt(path); };
        AccessKeyFields k;
        k.cUF = text(QStringLiteral("ide/cUF")).toInt();
        const QString dhEmi = text(QStringLiteral("ide/dhEmi"));
        // Only the first ten characters of dhEmi count, which is the date as written, with no
        // shift to another time zone. Text that is not a date gives an invalid QDate, and numbers
        // that cannot be read give 0; an invalid_argument from buildAccessKey is reported at the
        // note's INCLUIR line.
        k.emission = QDate::fromString(dhEmi.left(10), QStringLiteral("yyyy-MM-dd"));
        k.cnpj = text(QStringLiteral("emit/CNPJ")).isEmpty() ? text(QStringLiteral("emit/CPF")) : text(QStringLiteral("emit/CNPJ"));
        k.model = text(QStringLiteral("ide/mod")).toInt();
        k.series = text(QStringLiteral("ide/serie")).toInt();
        k.number = text(QStringLiteral("ide/nNF")).toLongLong();
        k.emissionType = text(QStringLiteral("ide/tpEmis")).toInt();
        k.cNF = text(QStringLiteral("ide/cNF"));
        QString key;
        try {
            key = buildAccessKey(k);
        } catch (const std::invalid_argument& e) {
            throw Tx2Error(QStringLiteral("Chave de acesso não pode ser montada (nota da linha %1): %2")
                               .arg(noteLine_).arg(QString::fromUtf8(e.what())),
                           noteLine_);
        }
        // The point of sale writes the Id with the kind it sends ("NFCE" or "NFE") before the key; the
        // note's Id is always "NFe" and the key.
        QString id = infNFe->attr(QStringLiteral("Id"));
        // The whole length is tested as well as the prefix: 48 for NFCE and 47 for NFE, which
        // leaves 44 characters for the key. An Id of another length is left alone and fails the
        // comparison below.
        for (const char* prefixo : {"NFCE", "NFE"})
            if (id.startsWith(QLatin1String(prefixo), Qt::CaseInsensitive) && id.size() == 44 + qsizetype(strlen(prefixo)))
                id = QStringLiteral("NFe") + id.mid(qsizetype(strlen(prefixo)));
        // The key built from the fields decides: an Id given in the text can only agree with it,
        // and an absent one is filled in below.
        if (!id.isEmpty() && id != QStringLiteral("NFe") + key)
            throw Tx2Error(QStringLiteral("Chave de acesso do Id (%1) difere da montada pelos campos da nota (NFe%2), nota da linha %3")
                               .arg(id, key).arg(noteLine_),
                           noteLine_);
        const QString cDV = text(QStringLiteral("ide/cDV"));
        if (!cDV.isEmpty() && cDV != key.right(1))
            throw Tx2Error(QStringLiteral("Dígito da chave (cDV %1) difere do calculado (%2), nota da linha %3").arg(cDV, key.right(1)).arg(noteLine_), noteLine_);
        infNFe->setAttr(QStringLiteral("Id"), QStringLiteral("NFe") + key);
        if (infNFe->attr(QStringLiteral("versao")).isEmpty()) infNFe->setAttr(QStringLiteral("versao"), QStringLiteral("4.00"));
        // cDV is the key's last digit, so it can be added only once the key is built. The field
        // made here carries the SALVAR line for use in messages.
        if (cDV.isEmpty()) {
            Field f{QStringLiteral("cDV"), QStringLiteral("B23"), {QStringLiteral("B"), 23, {}}, key.right(1), n};
            place(*findIn(model_.root()->at(QStringLiteral("infNFe/ide")), QStringLiteral("cDV")), f);
        }
        // Id before versao reads oddly in the written note; the published examples give versao first.
        std::stable_sort(infNFe->attrs.begin(), infNFe->attrs.end(),
                         [](const auto& a, const auto& b) { return a.first == QLatin1String("versao") && b.first != a.first; });
        // clear() keeps the buffer's room for the next note on this thread. The QByteArray below
        // takes a copy, so reuse does not touch finished notes.
        thread_local std::string xml;
        xml.clear();
        root_->writeUtf8(xml, kNamespace);
        // The model is at offset 20 of the key, after 2 digits for the state, 4 for year and month
        // and 14 for the issuer's number; an NF-e has 55 there.
        notes_.append({key, key.mid(20, 2), QByteArray(xml.data(), qsizetype(xml.size()))});
        // An empty root_ puts the converter between notes again. The blocks go with it because
        // their instances point into the tree just freed.
        root_.reset();
        blocks_.clear();
    }

    const SchemaModel& model_;
    LayoutCache& cache_;
    std::unique_ptr<Out> root_;
    std::vector<Block> blocks_;
    // Line of the open note's INCLUIR, kept for errors that show only at the note's end.
    int noteLine_ = 0;
    QList<NFeXml> notes_;
    QString name_;
};

}  // namespace

// A new Converter serves each call, so no note state passes from one text to the next; only the
// thread's caches and buffers do. Returns at least one note, in the order of the SALVAR lines, or
// raises.
QList<NFeXml> convertTx2(const QString& tx2, const QString& schemaDir) {
    return Converter(SchemaModel::nfe(schemaDir)).run(tx2);
}

}  // namespace fiscal
