/*
 * Turns the TX2 text of a CT-e or MDF-e, one instruction per line, into the document's XML and its
 * access key. The two entry points at the end pick a layout, kept per schema folder, and run a
 * converter over the text. Each line opens or closes a group, or places a value in a tree shaped
 * by the schema; a stack of open groups decides where values without a fixed path go. The header
 * must be opened and closed before the groups start. Once all blocks are closed, the key is built
 * from the values placed, checked against what the text gave, and the tree is written out. Bad
 * input raises Tx2Error with the line number, or 0 when the fault belongs to the whole document.
 */
#include "platform/fiscal/dfe_tx2.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/db/format.h"
#include "platform/fiscal/access_key.h"
#include "platform/fiscal/schema_model.h"
#include "platform/fiscal/schema_tree.h"
#include "platform/fiscal/tx2_converter.h"

namespace fiscal {

namespace {

// Where a field goes: "" (look the tag up in the open group), "-" (a field of an older layout, left
// out), a path below the document's root, or "@…" below the modal's root.
using PathOf = std::function<QString(int number, bool modal)>;

// All that differs between the two document kinds, so that the converter itself has no branch on
// the kind. The two models are held by address and not owned: they must live as long as the
// layout.
struct Layout {
    QString kind;  // "CT-e", "MDF-e"
    QString ns;
    const SchemaModel* model = nullptr;
    const SchemaModel* modal = nullptr;
    QString modalParent;              // the path of infModal
    QString inf;                      // "infCte", "infMDFe"
    QString idPrefix;                 // "CTe", "MDFe"
    QString headerOpen, headerClose;  // upper case
    // A path that starts with "@" is counted from the modal's root, and "@" alone is that root.
    QHash<QString, QString> groups;   // upper-case group word → path
    PathOf pathOf;
    QString numberTag, codeTag;      // "nCT"/"cCT", "nMDF"/"cMDF"
    QString supl, qrTag, qrKeyName;  // "infCTeSupl", "qrCodCTe", "chCTe"
    // Fills versaoModal on infModal, and also versao on the main element when the text gave none.
    QString modalVersion;
};

// Both ends belong to the range.
bool in(int n, int from, int to) { return n >= from && n <= to; }

// Maps a CT-e field number to the element that holds the field. The first match wins, so single
// numbers and exclusions stand before the ranges that contain them. The modal flag has no effect
// here, since each number has one meaning. An empty result leaves the choice to the open group.
QString cteHeaderPath(int n, bool) {
    static const QSet<int> older = {9,   21,  1414, 306, 307, 1001, 354, 355, 467, 465, 509,
                                    510, 454, 463,  456, 457, 458,  459, 460, 461, 462};
    // Has to come first: 9 and 21 are left out, yet they lie inside the range 5 to 33, which would
    // send them to ide.
    if (older.contains(n) || in(n, 217, 226) || in(n, 1612, 1619)) return QStringLiteral("-");
    const QString I = QStringLiteral("infCte/");
    if (n == 2 || n == 3) return QStringLiteral("infCte");
    if (n == 36) return I + QStringLiteral("ide/toma3");
    if (in(n, 38, 55) || n == 601) return I + QStringLiteral("ide/toma4");
    if (in(n, 5, 33) || in(n, 672, 674) || n == 1406 || n == 602 || n == 603)
        return I + QStringLiteral("ide");
    if (n == 87) return I + QStringLiteral("compl");
    if (n == 89 || n == 90) return I + QStringLiteral("compl/ObsCont");
    if (in(n, 95, 110) || n == 1573) return I + QStringLiteral("emit");
    if (in(n, 112, 128) || n == 604) return I + QStringLiteral("rem");
    if (in(n, 165, 180)) return I + QStringLiteral("exped");
    if (in(n, 182, 197)) return I + QStringLiteral("receb");
    if (in(n, 199, 215) || n == 608) return I + QStringLiteral("dest");
    if (n == 228 || n == 229) return I + QStringLiteral("vPrest");
    const QString icms = I + QStringLiteral("imp/ICMS/");
    if (in(n, 609, 612)) return icms + QStringLiteral("ICMS00");
    if (in(n, 613, 617) || n == 522 || n == 523) return icms + QStringLiteral("ICMS20");
    if (n == 618 || n == 524 || n == 525) return icms + QStringLiteral("ICMS45");
    if (in(n, 619, 622) || n == 526 || n == 527) return icms + QStringLiteral("ICMS60");
    if (in(n, 624, 628) || n == 528 || n == 529) return icms + QStringLiteral("ICMS90");
    if (in(n, 630, 634) || n == 530 || n == 531) return icms + QStringLiteral("ICMSOutraUF");
    if (n == 635) return icms + QStringLiteral("ICMSSN");
    if (n == 267 || n == 1621) return I + QStringLiteral("imp");
    if (in(n, 676, 683)) return I + QStringLiteral("imp/ICMSUFFim");
    const QString ibs = I + QStringLiteral("imp/IBSCBS");
    if (n == 1580 || n == 1581) return ibs;
    if (n == 1628 || n == 1582) return ibs + QStringLiteral("/gIBSCBS");
    if (in(n, 1583, 1589)) return ibs + QStringLiteral("/gIBSCBS/gIBSUF");
    if (in(n, 1590, 1596)) return ibs + QStringLiteral("/gIBSCBS/gIBSMun");
    if (in(n, 1597, 1603)) return ibs + QStringLiteral("/gIBSCBS/gCBS");
    if (in(n, 1604, 1611)) return ibs + QStringLiteral("/gIBSCBS/gTribRegular");
    if (in(n, 1622, 1627)) return ibs + QStringLiteral("/gIBSCBS/gTribCompraGov");
    if (n == 671 || n == 271) return I + QStringLiteral("infCTeNorm/infCarga");
    if (n == 636) return I + QStringLiteral("infCTeNorm/infModal");
    if (in(n, 637, 640)) return I + QStringLiteral("infCTeNorm/cobr/fat");
    if (n == 452 || n == 1412) return I + QStringLiteral("infCTeNorm/infCteSub");
    // The modal's root itself; reaching it also creates infModal and the elements above it when
    // they are not there yet.
    if (n == 305) return QStringLiteral("@");
    if (in(n, 471, 476)) return I + QStringLiteral("infRespTec");
    return {};
}

// The manifest uses the same numbers twice, so the flag decides: 5 is in veicTracao for the modal
// but in ide for the document, and 2 is in infANTT or on infMDFe.
QString mdfePath(int n, bool modal) {
    if (modal) {
        if (n == 2) return QStringLiteral("@infANTT");
        if (n == 3 || n == 161) return QStringLiteral("@infANTT/infCIOT");
        if (in(n, 5, 9) || in(n, 34, 36)) return QStringLiteral("@veicTracao");
        if (n == 11 || in(n, 28, 33)) return QStringLiteral("@veicTracao/prop");
        if (n == 13 || n == 14) return QStringLiteral("@veicTracao/condutor");
        if (in(n, 16, 20) || n == 43 || n == 44) return QStringLiteral("@veicReboque");
        if (n == 22 || in(n, 37, 42)) return QStringLiteral("@veicReboque/prop");
        if (in(n, 25, 27) || n == 71 || n == 212) return QStringLiteral("@infANTT/valePed/disp");
        if (n == 213) return QStringLiteral("@infANTT/valePed");
        if (n == 172 || n == 173) return QStringLiteral("@infANTT/infContratante");
        return {};
    }
    const QString I = QStringLiteral("infMDFe/");
    // Must stay above the test for tot, whose range 69 to 75 would otherwise take both numbers.
    if (n == 70 || n == 72) return QStringLiteral("-");  // paper CT and NF counts: not in 3.00
    if (n == 2 || n == 3) return QStringLiteral("infMDFe");
    if (in(n, 5, 20)) return I + QStringLiteral("ide");
    if (n == 21 || n == 22) return I + QStringLiteral("ide/infMunCarrega");
    if (n == 24) return I + QStringLiteral("ide/infPercurso");
    if (in(n, 26, 29)) return I + QStringLiteral("emit");
    if (in(n, 31, 40)) return I + QStringLiteral("emit/enderEmit");
    if (n == 42) return I + QStringLiteral("infModal");
    if (n == 46 || n == 47) return I + QStringLiteral("infDoc/infMunDescarga");
    if (n == 49) return I + QStringLiteral("infDoc/infMunDescarga/infCTe");
    if (n == 58 || n == 59) return I + QStringLiteral("infDoc/infMunDescarga/infNFe");
    if (in(n, 69, 75)) return I + QStringLiteral("tot");
    if (n == 77) return I + QStringLiteral("lacres");
    if (n == 79 || n == 80) return I + QStringLiteral("infAdic");
    if (n == 153 || n == 154) return I + QStringLiteral("seg/infResp");
    if (n == 156 || n == 157) return I + QStringLiteral("seg/infSeg");
    if (n == 158 || n == 159) return I + QStringLiteral("seg");
    if (in(n, 179, 184)) return I + QStringLiteral("infRespTec");
    if (in(n, 200, 203)) return I + QStringLiteral("prodPred");
    if (n == 204) return I + QStringLiteral("prodPred/infLotacao/infLocalCarrega");
    if (n == 207) return I + QStringLiteral("prodPred/infLotacao/infLocalDescarrega");
    return {};
}

// Builds the CT-e layout from the schema folder: the main layout gives the document's tree and the
// road modal's schema gives a second tree, joined only when a path is followed.
Layout makeCteLayout(const QDir& dir) {
    Layout l;
    l.kind = QStringLiteral("CT-e");
    l.ns = QStringLiteral("http://www.portalfiscal.inf.br/cte");
    l.model = &SchemaModel::shared(dir.filePath(QStringLiteral("cte-v4_0/cte_v4.00.xsd")),
                                   QStringLiteral("CTe"), QStringLiteral("TCTe"));
    l.modal = &SchemaModel::shared(dir.filePath(QStringLiteral("cte-v4_0/cteModalRodoviario_v4.00.xsd")),
                                   QStringLiteral("rodo"), {});
    l.modalParent = QStringLiteral("infCte/infCTeNorm/infModal");
    l.inf = QStringLiteral("infCte");
    l.idPrefix = QStringLiteral("CTe");
    // Both header words must be upper case, as lines are compared after toUpper, and the closing
    // one must start with the six letters SALVAR, which the error text cuts off.
    l.headerOpen = QStringLiteral("INCLUIRCTE");
    l.headerClose = QStringLiteral("SALVARCTE");
    const QString norm = QStringLiteral("infCte/infCTeNorm/");
    // The key is what follows INCLUIR: "INCLUIRINFNFE" looks up INFNFE. Parents need no group of
    // their own; opening INFNFE creates infCTeNorm and infDoc on the way.
    l.groups = {
        {QStringLiteral("INFNFE"), norm + QStringLiteral("infDoc/infNFe")},
        {QStringLiteral("INFNF"), norm + QStringLiteral("infDoc/infNF")},
        {QStringLiteral("INFOUTROS"), norm + QStringLiteral("infDoc/infOutros")},
        {QStringLiteral("COMP"), QStringLiteral("infCte/vPrest/Comp")},
        {QStringLiteral("INFQ"), norm + QStringLiteral("infCarga/infQ")},
        {QStringLiteral("EMIDOCANT"), norm + QStringLiteral("docAnt/emiDocAnt")},
        {QStringLiteral("IDDOCANTELE"), norm + QStringLiteral("docAnt/emiDocAnt/idDocAnt/idDocAntEle")},
        {QStringLiteral("INFCTEMULTIMODAL"), norm + QStringLiteral("infServVinc/infCTeMultimodal")},
        {QStringLiteral("INFCTECOMP"), QStringLiteral("infCte/infCteComp")},
        {QStringLiteral("OBSCONT"), QStringLiteral("infCte/compl/ObsCont")},
    };
    l.pathOf = cteHeaderPath;
    l.numberTag = QStringLiteral("nCT");
    l.codeTag = QStringLiteral("cCT");
    l.supl = QStringLiteral("infCTeSupl");
    l.qrTag = QStringLiteral("qrCodCTe");
    l.qrKeyName = QStringLiteral("chCTe");
    l.modalVersion = QStringLiteral("4.00");
    return l;
}

// The MDF-e counterpart. Several of its groups live in the modal, so their paths start with "@".
Layout makeMdfeLayout(const QDir& dir) {
    Layout l;
    l.kind = QStringLiteral("MDF-e");
    l.ns = QStringLiteral("http://www.portalfiscal.inf.br/mdfe");
    l.model = &SchemaModel::shared(dir.filePath(QStringLiteral("mdfe-v3_0/mdfe_v3.00.xsd")),
                                   QStringLiteral("MDFe"), QStringLiteral("TMDFe"));
    l.modal = &SchemaModel::shared(dir.filePath(QStringLiteral("mdfe-v3_0/mdfeModalRodoviario_v3.00.xsd")),
                                   QStringLiteral("rodo"), {});
    l.modalParent = QStringLiteral("infMDFe/infModal");
    l.inf = QStringLiteral("infMDFe");
    l.idPrefix = QStringLiteral("MDFe");
    l.headerOpen = QStringLiteral("INCLUIRENVIMDFE");
    l.headerClose = QStringLiteral("SALVARENVIMDFE");
    const QString doc = QStringLiteral("infMDFe/infDoc/infMunDescarga");
    // Words are looked up per kind, so the same word may lead elsewhere: COMP is a payment
    // component of the modal here, but a part of vPrest in the CT-e.
    l.groups = {
        {QStringLiteral("INFMUNCARREGA"), QStringLiteral("infMDFe/ide/infMunCarrega")},
        {QStringLiteral("INFPERCURSO"), QStringLiteral("infMDFe/ide/infPercurso")},
        {QStringLiteral("INFMUNDESCARGA"), doc},
        {QStringLiteral("INFCTE"), doc + QStringLiteral("/infCTe")},
        {QStringLiteral("INFNFE"), doc + QStringLiteral("/infNFe")},
        {QStringLiteral("LACRES"), QStringLiteral("infMDFe/lacres")},
        {QStringLiteral("RODO"), QStringLiteral("@")},
        {QStringLiteral("INFCIOT"), QStringLiteral("@infANTT/infCIOT")},
        {QStringLiteral("CONDUTOR"), QStringLiteral("@veicTracao/condutor")},
        {QStringLiteral("VEICREBOQUE"), QStringLiteral("@veicReboque")},
        {QStringLiteral("DISP"), QStringLiteral("@infANTT/valePed/disp")},
        {QStringLiteral("INFCONTRATANTE"), QStringLiteral("@infANTT/infContratante")},
        {QStringLiteral("SEG"), QStringLiteral("infMDFe/seg")},
        {QStringLiteral("NAVER"), QStringLiteral("infMDFe/seg/nAver")},
        {QStringLiteral("INFPAG"), QStringLiteral("@infANTT/infPag")},
        {QStringLiteral("COMP"), QStringLiteral("@infANTT/infPag/Comp")},
        {QStringLiteral("INFPRAZO"), QStringLiteral("@infANTT/infPag/infPrazo")},
    };
    l.pathOf = mdfePath;
    l.numberTag = QStringLiteral("nMDF");
    l.codeTag = QStringLiteral("cMDF");
    l.supl = QStringLiteral("infMDFeSupl");
    l.qrTag = QStringLiteral("qrCodMDFe");
    l.qrKeyName = QStringLiteral("chMDFe");
    l.modalVersion = QStringLiteral("3.00");
    return l;
}

// The layouts of a schema folder, read once.
const Layout& layoutFor(Layout (*make)(const QDir&), const QString& schemaDir) {
    // The lock is held while a layout is built, so two threads that ask for the same one do not
    // both read the schemas. If building throws, nothing is stored and the next call tries again.
    static std::mutex mutex;
    static QHash<QPair<void*, QString>, Layout> layouts;
    std::lock_guard lock(mutex);
    // The maker's address stands for the document kind, which keeps the CT-e and MDF-e layouts of
    // one folder apart.
    const QPair<void*, QString> id{reinterpret_cast<void*>(make), schemaDir};
    auto it = layouts.find(id);
    if (it == layouts.end()) it = layouts.insert(id, make(QDir(schemaDir)));
    return *it;
}

// One open INCLUIR on the stack. The instance points to an element that the tree owns; popping the
// block does not remove it.
struct Block {
    QString word;                      // upper case
    const SchemaNode* node = nullptr;  // the group's element; null for the header
    Out* instance = nullptr;
    // Where the group was opened, for the message when it is never closed.
    int line = 0;
};

// Converts one text. The tree, the stack and the header flag are not reset, so each text needs a
// new converter.
class Converter {
  public:
    Converter(const Layout& layout, QString qrUrl) : l_(layout), qrUrl_(std::move(qrUrl)) {
        root_.schema = l_.model->root();
    }

    // Lines count from 1 in messages. Nothing is finished unless every block was closed; otherwise
    // the innermost open one is reported with the line that opened it.
    DfeXml run(const QString& text) {
        const QStringList lines = db::splitLines(text);
        for (int i = 0; i < lines.size(); ++i) handle(lines[i].trimmed(), i + 1);
        if (!blocks_.empty())
            throw Tx2Error(QStringLiteral("Grupo %1 aberto na linha %2 não foi fechado")
                               .arg(blocks_.back().word)
                               .arg(blocks_.back().line),
                           blocks_.back().line);
        return finish();
    }

  private:
    // Gives the schema node of a layout path. Callers that use text from the input test the result
    // for null.
    const SchemaNode* node(const QString& path) const {
        if (path.startsWith(QLatin1Char('@'))) {
            const QString rest = path.mid(1);
            return rest.isEmpty() ? l_.modal->root() : l_.modal->root()->at(rest);
        }
        return l_.model->root()->at(path);
    }

    // The nodes from the document's root down to `n` (the root itself left out); a node of the modal
    // hangs below infModal.
    QList<const SchemaNode*> chain(const SchemaNode* n) const {
        // Climbs from the node to the parentless top, prepending as it goes. For the MDF-e path
        // "@infANTT/infCIOT" the climb gives infANTT, infCIOT.
        QList<const SchemaNode*> out;
        const SchemaNode* top = n;
        for (; top && top->parent; top = top->parent) out.prepend(top);
        // The modal's root has no parent in its own schema, so it is added by hand with the path
        // to infModal in front. The example becomes infMDFe, infModal, rodo, infANTT, infCIOT.
        if (top == l_.modal->root()) {
            out.prepend(top);
            QList<const SchemaNode*> above;
            for (const SchemaNode* p = node(l_.modalParent); p && p->parent; p = p->parent) above.prepend(p);
            out = above + out;
        }
        return out;
    }

    // Searches backwards, so among repeated elements the latest one is found. Elements are matched
    // by schema node, not by name, as the same tag can occur in different places.
    static Out* lastChild(Out* parent, const SchemaNode* n) {
        for (auto it = parent->children.rbegin(); it != parent->children.rend(); ++it)
            if ((*it)->schema == n) return it->get();
        return nullptr;
    }

    // Follows the chain as reach does but creates nothing; null as soon as one element is missing.
    Out* existing(const QList<const SchemaNode*>& nodes) {
        Out* o = &root_;
        for (const SchemaNode* n : nodes)
            if (!(o = lastChild(o, n))) return nullptr;
        return o;
    }

    // Looks from the innermost block outwards, so that when a group is open twice the inner one is
    // taken.
    Out* openInstance(const SchemaNode* n) const {
        for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it)
            if (it->node == n) return it->instance;
        return nullptr;
    }

    // The element for each node of the chain: the open group's, else the last one written, else a new one.
    Out* reach(const QList<const SchemaNode*>& nodes) {
        Out* o = &root_;
        for (const SchemaNode* n : nodes) {
            // The open instance goes before the last one written: after a nested group of the same
            // kind is closed, values belong to the outer one although it is no longer the last
            // child.
            Out* next = openInstance(n);
            if (!next) next = lastChild(o, n);
            if (!next) next = o->add(n);
            o = next;
        }
        return o;
    }

    // Sorts a line by its first words. The order of the tests matters: the header words also start
    // with INCLUIR and SALVAR and would otherwise be taken for ordinary groups.
    void handle(const QString& line, int n) {
        if (line.isEmpty()) return;
        const QString upper = line.toUpper();
        // Accepted anywhere, even before the header, and without effect.
        if (upper.startsWith(QLatin1String("FORMATO=")) || upper.startsWith(QLatin1String("IGNORARMODO=")))
            return;
        if (upper == l_.headerOpen) {
            // The flag stays set after the header is closed, so a second header is refused at any
            // later point as well.
            if (!blocks_.empty() || headerSeen_)
                throw Tx2Error(QStringLiteral("%1 na linha %2: um documento por texto").arg(line).arg(n), n);
            headerSeen_ = true;
            blocks_.push_back(Block{upper, nullptr, nullptr, n});
            return;
        }
        // The empty word tells close that the header is meant.
        if (upper == l_.headerClose) return close(QString(), n);
        // A line with "=" is a field, even if its name happens to start with INCLUIR; the same
        // goes for SALVAR below.
        if (upper.startsWith(QLatin1String("INCLUIR")) && !line.contains(QLatin1Char('=')))
            return open(upper.mid(7), line, n);
        if (upper.startsWith(QLatin1String("SALVAR")) && !line.contains(QLatin1Char('=')))
            return close(upper.mid(6), n);
        if (!headerSeen_)
            throw Tx2Error(
                QStringLiteral("Linha %1 antes de %2: %3").arg(n).arg(l_.headerOpen.toLower(), line), n);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Refuses a line without "=" and one that starts with it, which would have no name.
        if (eq <= 0) throw Tx2Error(QStringLiteral("Linha %1 não reconhecida: %2").arg(n).arg(line), n);
        const QString name = line.left(eq).trimmed();
        // Only the first "=" divides the line, so "name=a=b" gives the value "a=b".
        const QString value = line.mid(eq + 1).trimmed();
        // The manifest's envelope lines: the lot goes with the transmission, the version is the layout's.
        if (name.compare(QLatin1String("idLote"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("versao"), Qt::CaseInsensitive) == 0)
            return;
        // Returns before the name is looked at, so an unknown field without a value raises no
        // error. The repetition checks in place rely on this: an empty text there means not yet
        // given.
        if (value.isEmpty()) return;  // an empty value is a field not given
        field(name, value, n);
    }

    // Opens a group below the header's data. The header is pushed only onto an empty stack, so
    // while it is open it is the front block, the one with a null node, and groups are refused.
    // Groups may be nested in each other.
    void open(const QString& word, const QString& line, int n) {
        if (!headerSeen_ || (!blocks_.empty() && blocks_.front().node == nullptr))
            throw Tx2Error(
                QStringLiteral("Grupo %1 na linha %2 fora do lugar (antes de %3 ou dentro do cabeçalho)")
                    .arg(line)
                    .arg(n)
                    .arg(l_.headerClose.toLower()),
                n);
        const QString path = l_.groups.value(word);
        const SchemaNode* g = path.isEmpty() ? nullptr : node(path);
        if (!g)
            throw Tx2Error(QStringLiteral("Grupo desconhecido \"%1\" na linha %2").arg(line.mid(7)).arg(n),
                           n);
        QList<const SchemaNode*> nodes = chain(g);
        // Leaves only the parents, which are reached or created; the group's own element is
        // decided next.
        nodes.removeLast();
        Out* parent = reach(nodes);
        // A repeatable group gets a new element each time. One that occurs once is continued when
        // it exists already, for instance because an earlier field created it, so the tree does
        // not get a duplicate.
        Out* instance = g->repeatable() ? nullptr : lastChild(parent, g);
        if (!instance) instance = parent->add(g);
        blocks_.push_back(Block{word, g, instance, n});
    }

    // Blocks close in reverse order of opening: the word must match the innermost one, and the
    // header's end must meet the header's block.
    void close(const QString& word, int n) {
        const bool header = word.isEmpty();
        if (blocks_.empty() || (header ? blocks_.back().node != nullptr : blocks_.back().word != word))
            throw Tx2Error(QStringLiteral("SALVAR%1 na linha %2 sem o INCLUIR correspondente")
                               .arg(header ? l_.headerClose.mid(6) : word)
                               .arg(n),
                           n);
        // The element stays in the tree, and later lines can still reach it as the last of its
        // kind.
        blocks_.pop_back();
    }

    // Splits a name into tag, optional "rodo" and number, finds the element to search, and hands
    // the match to place. For the manifest, "cUF_5" looks for cUF in infMDFe/ide, and
    // "RNTRC_rodo_2" looks for RNTRC in the modal's infANTT.
    void field(const QString& name, const QString& value, int n) {
        static const QRegularExpression kName(
            QStringLiteral("^([A-Za-z][A-Za-z0-9]*)_(?:(rodo)_)?(\\d{1,4})$"),
            QRegularExpression::CaseInsensitiveOption);
        const auto m = kName.match(name);
        if (!m.hasMatch())
            throw Tx2Error(QStringLiteral("Campo desconhecido \"%1\" na linha %2").arg(name).arg(n), n);
        const QString tag = m.captured(1);
        // Inside a group of the modal every number is the modal's ("tpProp_33" has no "rodo" infix).
        const bool inModalGroup =
            !blocks_.empty() && blocks_.back().node && chain(blocks_.back().node).contains(l_.modal->root());
        const bool modal = !m.captured(2).isEmpty() || inModalGroup;
        // At most four digits match, so the conversion cannot overflow.
        const QString path = l_.pathOf(m.captured(3).toInt(), modal);
        // Dropped without checking that the tag exists in the schema.
        if (path == QLatin1String("-")) return;
        // A mapped number goes to its path even while another group is open. Only an unmapped one
        // is searched in the innermost group, or in the main element when no group is open or the
        // header is.
        const SchemaNode* scope = nullptr;
        if (!path.isEmpty())
            scope = node(path);
        else if (!blocks_.empty() && blocks_.back().node)
            scope = blocks_.back().node;
        else
            scope = node(l_.inf);
        std::optional<Target> target;
        // The scope may itself be the value, as with the NAVER group, whose element has text and
        // no children to search. Tags match in any letter case.
        if (scope && scope->leaf() && scope->name.compare(tag, Qt::CaseInsensitive) == 0)
            target = Target{scope, {}};
        else if (scope)
            target = findIn(scope, tag);
        if (!target)
            throw Tx2Error(QStringLiteral("Campo desconhecido \"%1\" na linha %2").arg(name).arg(n), n);
        place(*target, name, value, n);
    }

    // Writes a value as an attribute or as an element's text, creating missing parents. A second
    // value for something that occurs once is refused, not overwritten.
    void place(const Target& t, const QString& name, const QString& value, int n) {
        const auto repeated = [&] {
            return Tx2Error(QStringLiteral("Campo \"%1\" repetido na linha %2").arg(name).arg(n), n);
        };
        QList<const SchemaNode*> nodes = chain(t.node);
        // Attributes come before the leaf test, since the element that carries one is usually a
        // group. The node is the owner here, so the whole chain is reached.
        if (!t.attribute.isEmpty()) {
            Out* owner = reach(nodes);
            if (!owner->attr(t.attribute).isEmpty()) throw repeated();
            owner->setAttr(t.attribute, value);
            return;
        }
        if (!t.node->leaf())
            throw Tx2Error(
                QStringLiteral("Campo \"%1\" da linha %2 é um grupo, não um valor").arg(name).arg(n), n);
        // The element was added when the group was opened, so the value goes there. Without this
        // step a repeatable one would get a second element and the opened one would stay empty.
        if (Out* group = openInstance(t.node)) {  // a group of one value (NAVER)
            if (!group->text.isEmpty()) throw repeated();
            group->text = value;
            return;
        }
        nodes.removeLast();
        Out* parent = reach(nodes);
        // A repeatable value adds an element for each line; for a single one, an element that
        // exists but is still empty is filled.
        Out* leaf = t.node->repeatable() ? nullptr : lastChild(parent, t.node);
        if (leaf && !leaf->text.isEmpty()) throw repeated();
        if (!leaf) leaf = parent->add(t.node);
        leaf->text = value;
    }

    // The order counts: the key needs the placed values, the checks need the key, and only then
    // are Id, cDV, versions and QR code filled in and the tree written.
    DfeXml finish() {
        Out* inf = lastChild(&root_, node(l_.inf));
        if (!headerSeen_ || !inf) throw Tx2Error(QStringLiteral("Texto sem %1").arg(l_.kind), 0);
        const auto text = [&](const QString& path) { return inf->textAt(path); };
        AccessKeyFields k;
        // toInt gives 0 for missing or non-numeric text; buildAccessKey decides whether the fields
        // can form a key, and its invalid_argument becomes a Tx2Error below.
        k.cUF = text(QStringLiteral("ide/cUF")).toInt();
        // Only the first ten characters, the day before the "T", are used; the time and zone do
        // not enter the key.
        k.emission =
            QDate::fromString(text(QStringLiteral("ide/dhEmi")).left(10), QStringLiteral("yyyy-MM-dd"));
        // An emitter without a CNPJ is identified by its CPF.
        k.cnpj = text(QStringLiteral("emit/CNPJ")).isEmpty() ? text(QStringLiteral("emit/CPF"))
                                                             : text(QStringLiteral("emit/CNPJ"));
        k.model = text(QStringLiteral("ide/mod")).toInt();
        k.series = text(QStringLiteral("ide/serie")).toInt();
        k.number = text(QStringLiteral("ide/") + l_.numberTag).toLongLong();
        k.emissionType = text(QStringLiteral("ide/tpEmis")).toInt();
        k.cNF = text(QStringLiteral("ide/") + l_.codeTag);
        QString key;
        try {
            key = buildAccessKey(k);
        } catch (const std::invalid_argument& e) {
            throw Tx2Error(QStringLiteral("Chave de acesso do %1 não pode ser montada: %2")
                               .arg(l_.kind, QString::fromUtf8(e.what())),
                           0);
        }
        // An Id given in the text must equal the prefix plus the computed key, such as "CTe"
        // followed by the key; a difference means that the text's key and its fields disagree.
        const QString id = inf->attr(QStringLiteral("Id"));
        if (!id.isEmpty() && id != l_.idPrefix + key)
            throw Tx2Error(
                QStringLiteral("Chave de acesso do Id (%1) difere da montada pelos campos do %2 (%3%4)")
                    .arg(id, l_.kind, l_.idPrefix, key),
                0);
        // The check digit is the key's last character, so a given cDV is compared with that alone.
        const QString cDV = text(QStringLiteral("ide/cDV"));
        if (!cDV.isEmpty() && cDV != key.right(1))
            throw Tx2Error(
                QStringLiteral("Dígito da chave (cDV %1) difere do calculado (%2)").arg(cDV, key.right(1)),
                0);
        inf->setAttr(QStringLiteral("Id"), l_.idPrefix + key);
        if (inf->attr(QStringLiteral("versao")).isEmpty())
            inf->setAttr(QStringLiteral("versao"), l_.modalVersion);
        // Moves versao to the front; being stable, the sort leaves the other attributes in their
        // order.
        std::stable_sort(inf->attrs.begin(), inf->attrs.end(), [](const auto& a, const auto& b) {
            return a.first == QLatin1String("versao") && b.first != a.first;
        });
        // Since cDV is empty here, place cannot refuse it as repeated.
        if (cDV.isEmpty())
            place(Target{node(l_.inf + QStringLiteral("/ide/cDV")), {}}, QStringLiteral("cDV"), key.right(1),
                  0);
        // Looks without creating, so a document that has no modal does not gain an empty infModal.
        if (Out* modal = existing(chain(node(l_.modalParent)));
            modal && modal->attr(QStringLiteral("versaoModal")).isEmpty())
            modal->setAttr(QStringLiteral("versaoModal"), l_.modalVersion);
        // A blank address means that no supplement with a QR code is added.
        if (!qrUrl_.trimmed().isEmpty()) {
            const SchemaNode* supl = node(l_.supl);
            Out* s = lastChild(&root_, supl);
            if (!s) {
                s = root_.add(supl);
                Out* qr = s->add(supl->child(l_.qrTag));
                // Without tpAmb in the text the code points to environment 2, homologation.
                const QString tpAmb = text(QStringLiteral("ide/tpAmb")).isEmpty()
                                          ? QStringLiteral("2")
                                          : text(QStringLiteral("ide/tpAmb"));
                // Gives the address followed by "?chCTe=", the key and "&tpAmb=2", with chMDFe as
                // the name for the manifest.
                qr->text = qrUrl_.trimmed() + QLatin1Char('?') + l_.qrKeyName + QLatin1Char('=') + key +
                           QStringLiteral("&tpAmb=") + tpAmb;
            }
        }
        std::string xml;
        root_.writeUtf8(xml, l_.ns);
        // QByteArray copies the bytes, so the result does not depend on the local string.
        return {key, QByteArray(xml.data(), qsizetype(xml.size()))};
    }

    const Layout& l_;
    QString qrUrl_;
    Out root_;
    // The innermost block is at the back.
    std::vector<Block> blocks_;
    bool headerSeen_ = false;
};

}  // namespace

// Returns the key with the XML; a Tx2Error from any step passes through to the caller.
DfeXml convertCteTx2(const QString& tx2, const QString& schemaDir, const QString& qrCodeUrl) {
    return Converter(layoutFor(makeCteLayout, schemaDir), qrCodeUrl).run(tx2);
}

// Same path as for the CT-e, with the manifest's groups and its double numbering of fields.
DfeXml convertMdfeTx2(const QString& tx2, const QString& schemaDir, const QString& qrCodeUrl) {
    return Converter(layoutFor(makeMdfeLayout, schemaDir), qrCodeUrl).run(tx2);
}

}  // namespace fiscal
