/*
 * Lays out a banded report over a data pipeline and returns it as a Document of pages. BandReport
 * holds the definition; its run makes an Engine, which walks the rows, prints the bands one below
 * the other at the running height y_ and starts new pages as they fill up. A RunState carries one
 * report's pipeline, last row and open groups, so a sub-report printed inside a band reads its own
 * data but shares the page and y_ with the main report. Texts that need the page count are queued
 * and filled in after the last page. Positions are in millimetres.
 */
#include "platform/report/band_report.h"

#include <cmath>
#include <stdexcept>

#include "platform/db/dates.h"
#include "platform/report/format.h"
#include "platform/report/jpeg.h"
#include "platform/report/text_metrics.h"

namespace report {

// ---------------------------------------------------------------------------------------------------
// Elements and bands

Element::Element(Kind kind, QString name, double left, double top, double width, double height)
    : left(left), top(top), width(width), height(height), kind_(kind), name_(std::move(name)) {}

Band::Band(BandReport* report, BandType type, QString name, double height)
    : height(height), report_(report), type_(type), name_(std::move(name)) {}

// Takes ownership and sets the back link to the band. Elements are separate heap objects, so the
// returned reference stays valid when more are added.
Element& Band::add(std::unique_ptr<Element> element) {
    element->band_ = this;
    elements_.push_back(std::move(element));
    return *elements_.back();
}

Element& Band::addLabel(const QString& name, double left, double top, double width, double height,
                        const QString& text) {
    Element& e = add(std::make_unique<Element>(Element::Kind::Label, name, left, top, width, height));
    e.text = text;
    return e;
}

Element& Band::addDBText(const QString& name, double left, double top, double width, double height,
                         const QString& field, const QString& displayFormat) {
    Element& e = add(std::make_unique<Element>(Element::Kind::DBText, name, left, top, width, height));
    e.field = field;
    e.displayFormat = displayFormat;
    return e;
}

// A memo wraps and stretches: printBand gives it as many lines as its text needs and lets the band
// grow with it.
Element& Band::addMemo(const QString& name, double left, double top, double width, double height,
                       const QString& text) {
    Element& e = add(std::make_unique<Element>(Element::Kind::Memo, name, left, top, width, height));
    e.text = text;
    e.wordWrap = true;
    e.stretch = true;
    return e;
}

Element& Band::addDBMemo(const QString& name, double left, double top, double width, double height,
                         const QString& field) {
    Element& e = add(std::make_unique<Element>(Element::Kind::DBMemo, name, left, top, width, height));
    e.field = field;
    e.wordWrap = true;
    e.stretch = true;
    return e;
}

// `text` is a template here: applyTemplate puts the value in place of "%1" or, without that mark,
// after the text.
Element& Band::addSysData(const QString& name, double left, double top, double width, double height,
                          SysVar var, const QString& text) {
    Element& e = add(std::make_unique<Element>(Element::Kind::SysData, name, left, top, width, height));
    e.sysVar = var;
    e.text = text;
    return e;
}

// The sum is fed by accumulate on each row of the report's data, whatever band the element stands
// in; the band decides when the running total is shown.
Element& Band::addSum(const QString& name, double left, double top, double width, double height,
                      const QString& field, const QString& displayFormat) {
    Element& e = add(std::make_unique<Element>(Element::Kind::Calc, name, left, top, width, height));
    e.field = field;
    e.displayFormat = displayFormat;
    e.calc = Element::Calc::Sum;
    return e;
}

Element& Band::addShape(const QString& name, double left, double top, double width, double height) {
    return add(std::make_unique<Element>(Element::Kind::Shape, name, left, top, width, height));
}

Element& Band::addLine(const QString& name, double left, double top, double width, double height) {
    Element& e = add(std::make_unique<Element>(Element::Kind::Shape, name, left, top, width, height));
    // Zero width with some height gives a vertical line; anything else, 0 by 0 included, a
    // horizontal one. emitElement draws the line through the middle of the rectangle.
    e.shape =
        (width == 0 && height != 0) ? Element::ShapeKind::VerticalLine : Element::ShapeKind::HorizontalLine;
    return e;
}

Element& Band::addImage(const QString& name, double left, double top, double width, double height,
                        const QImage& image) {
    Element& e = add(std::make_unique<Element>(Element::Kind::Image, name, left, top, width, height));
    e.image = image;
    return e;
}

Element& Band::addDBImage(const QString& name, double left, double top, double width, double height,
                          const QString& field) {
    Element& e = add(std::make_unique<Element>(Element::Kind::DBImage, name, left, top, width, height));
    e.field = field;
    return e;
}

Element& Band::addCheckBox(const QString& name, double left, double top, double size, const QString& field) {
    Element& e = add(std::make_unique<Element>(Element::Kind::CheckBox, name, left, top, size, size));
    e.field = field;
    return e;
}

Element& Band::addBarCode(const QString& name, double left, double top, double width, double height,
                          const QString& field, const QString& symbology) {
    Element& e = add(std::make_unique<Element>(Element::Kind::BarCode, name, left, top, width, height));
    e.field = field;
    e.symbology = symbology;
    return e;
}

// Names are compared without regard to case and the first match in order of adding wins, so a
// later element of the same name is not found here.
Element* Band::findElement(const QString& name) const {
    for (const auto& e : elements_)
        if (e->name().compare(name, Qt::CaseInsensitive) == 0) return e.get();
    return nullptr;
}

Element& Band::element(const QString& name) const {
    if (Element* e = findElement(name)) return *e;
    throw std::out_of_range(QStringLiteral("Elemento '%1' não encontrado").arg(name).toStdString());
}

// The band owns the sub-report. It runs after each printing of this band, following the band's
// child bands.
BandReport& Band::addSubReport(const QString& name) {
    auto sub = std::make_unique<BandReport>(name);
    sub->parent_ = report_;
    subReports_.push_back(std::move(sub));
    return *subReports_.back();
}

// The band names are built from the member `name`, because the parameter `name_` has been moved
// from by then.
Group::Group(BandReport* report, QString name_, QString field_)
    : name(std::move(name_)),
      field(std::move(field_)),
      header(report, BandType::GroupHeader, name + QStringLiteral("_Header"), 0),
      footer(report, BandType::GroupFooter, name + QStringLiteral("_Footer"), 0) {}

// ---------------------------------------------------------------------------------------------------
// Run-time state of one report's walk (the main report or a sub-report printed inside it).

struct RunState {
    BandReport* report = nullptr;
    DataPipeline* pipe = nullptr;
    // Set while footers print: the pipeline has then already moved past the row they belong to, so
    // values come from `snapshot` instead.
    bool useSnapshot = false;
    QVariantMap snapshot;
    std::vector<Element*> calcs;
    // How many groups, counted from the outermost, are open; startPage may repeat the headers of
    // just these on a new page.
    int openGroups = 0;

    // Reads a field from the element's own pipeline if it has one, else from the report's. The
    // snapshot stands in only for the report's pipeline. No pipeline, a pipeline at its end or a
    // field missing from the snapshot gives an invalid value.
    QVariant value(const QString& field, DataPipeline* own) const {
        DataPipeline* p = own ? own : pipe;
        if (!p) return {};
        if (p == pipe && useSnapshot) {
            for (auto it = snapshot.constBegin(); it != snapshot.constEnd(); ++it)
                if (it.key().compare(field, Qt::CaseInsensitive) == 0) return *it;
            return {};
        }
        if (p->eof()) return {};
        return p->value(field);
    }
};

namespace {

// Thrown by newPage and caught in Engine::run, which ends nested bands and sub-reports in one go
// and keeps the pages made so far.
struct PageLimitReached {};

// BarCode is left out on purpose of layout: it also gets a text, but it is drawn as a bar code and
// never stretches.
bool isTextKind(Element::Kind k) {
    using K = Element::Kind;
    return k == K::Label || k == K::DBText || k == K::Memo || k == K::DBMemo || k == K::SysData ||
           k == K::Calc;
}

// "Página %1 de %2" with 3 and 7 gives "Página 3 de 7"; "Página " with 3 gives "Página 3". An
// empty text gives the bare value.
QString applyTemplate(const QString& text, const QString& v1, const QString& v2 = {}) {
    if (text.contains(QLatin1String("%1"))) {
        QString s = text;
        s.replace(QLatin1String("%1"), v1);
        s.replace(QLatin1String("%2"), v2);
        return s;
    }
    return text + v1;
}

// Text counts as checked only for the words listed, in any case and with outer spaces ignored, so
// "N", "2" and an empty text are unchecked. Values that are neither text nor boolean are checked
// when not zero; null is unchecked.
bool isChecked(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == QLatin1String("S") || s == QLatin1String("SIM") || s == QLatin1String("T") ||
               s == QLatin1String("TRUE") || s == QLatin1String("Y") || s == QLatin1String("1");
    }
    return toNumber(v) != 0;
}

// Tolerance for sums of heights, so that a band which fills the page exactly is not pushed to the
// next one by rounding.
constexpr double kEps = 1e-6;

}  // namespace

// Lives for one run. Page size, margins, header and footer come from the main report even while a
// sub-report is printing.
class Engine {
  public:
    explicit Engine(BandReport& main) : main_(main) {}

    Document run();
    int pageNumber() const { return pageNo_; }

  private:
    // A text waiting for the page count. It refers to its item by page and position, since
    // pointers could dangle as pages and items are added.
    struct Pending {
        int page;
        size_t item;
        std::function<QString(int)> text;
    };
    // An element made ready for printing. Its text is fetched once, before the page is chosen, and
    // stays the same if the band moves to the next page or is split.
    struct Laid {
        Element* e;
        QString text;
        QStringList lines;  // stretching text: its wrapped lines
        double lineH = 0;
    };

    double pageHeight() const { return main_.page.pageHeightMm(); }
    // The lowest point a body band may reach: on a page 297 high with a bottom margin of 10 and a
    // footer of 15 it is 272, and 287 when the footer is hidden.
    double pageBottom() const {
        const Band& f = main_.pageFooter_;
        return pageHeight() - main_.page.margins.bottom - (f.visible ? f.height : 0);
    }
    double originX() const { return main_.page.margins.left; }

    void startPage(bool first);
    void endPage(bool last);
    void newPage();
    void walk(RunState& st);
    void runSubReport(BandReport& sub);
    void printBand(Band& band, RunState& st, bool hookDone = false);
    QString textOf(Element& e, RunState& st);
    void emitElement(const Laid& l, double x, double y, RunState& st, bool firstPart);
    void accumulate(RunState& st);
    static void collectCalcs(RunState& st);
    static void resetRun(BandReport& r);

    BandReport& main_;
    Document doc_;
    // The report being walked now, main or sub; startPage repeats the group headers of this one.
    RunState* current_ = nullptr;
    // The page header, title, column header and page footer print with the main report's data,
    // whichever report caused the page break.
    RunState* mainState_ = nullptr;
    QDateTime when_;
    int pageNo_ = 0;
    // Where the next band starts, measured from the top edge of the page.
    double y_ = 0;
    // False while the page holds nothing but its opening bands. A break is then pointless, and a
    // band that still does not fit must be split, or pages would be added without end.
    bool pageHasBody_ = false;
    std::vector<Pending> pending_;
};

// Gathers the Calc elements of all the report's bands, so accumulate need not search them per row.
// The pointers stay owned by the bands.
void Engine::collectCalcs(RunState& st) {
    st.calcs.clear();
    for (Band* b : st.report->allBands())
        for (const auto& e : b->elements())
            if (e->kind() == Element::Kind::Calc) st.calcs.push_back(e.get());
}

// Clears what an earlier run left behind. Nested sub-reports are not touched here; runSubReport
// resets them when they print.
void Engine::resetRun(BandReport& r) {
    r.detailCount_ = 0;
    for (Band* b : r.allBands()) {
        b->printCount_ = 0;
        for (const auto& e : b->elements()) e->resetCalc();
    }
}

Document Engine::run() {
    BandReport& r = main_;
    // Read once, so that date and time are the same on every page.
    when_ = r.printDateTime_.isValid() ? r.printDateTime_ : db::serverNow();
    resetRun(r);
    doc_ = Document();
    doc_.title = r.documentTitle;

    RunState st;
    st.report = &r;
    st.pipe = r.pipeline;
    // Detaches the report from this engine on every way out, early return and exceptions included.
    // BandReport::run refuses to start while engine_ is set.
    struct Attach {
        BandReport& r;
        ~Attach() {
            r.engine_ = nullptr;
            r.state_ = nullptr;
        }
    } attach{r};
    r.engine_ = this;
    r.state_ = &st;
    current_ = mainState_ = &st;

    if (r.beforePrint) r.beforePrint(r);
    // With printIfEmpty off and no rows, the result is a document without pages, and afterPrint is
    // not called.
    if (!r.printIfEmpty && r.pipeline) {
        r.pipeline->first();
        if (r.pipeline->eof()) return doc_;
    }
    // Done after beforePrint, so that calculated elements added by the handler are fed as well.
    collectCalcs(st);
    try {
        startPage(true);
        walk(st);
        printBand(r.summary_, st);
        endPage(true);
    } catch (const PageLimitReached&) {
    }
    // The total is known only now. After a stop at the page limit it is the number of pages really
    // made.
    const int total = doc_.pageCount();
    for (const Pending& p : pending_) doc_.page(p.page).items[p.item].text = p.text(total);
    if (r.afterPrint) r.afterPrint(r);
    // Moves the member out, so an engine cannot be run twice.
    return std::move(doc_);
}

// Opens a page from the top down: page header, title on the first page, column header, then the
// headers of open groups that ask to be repeated.
void Engine::startPage(bool first) {
    doc_.addPage(main_.page);
    ++pageNo_;
    y_ = main_.page.margins.top;
    pageHasBody_ = false;
    Band& header = main_.pageHeader_;
    if (!(first && !header.printOnFirstPage)) printBand(header, *mainState_);
    if (first) printBand(main_.title_, *mainState_);
    printBand(main_.columnHeader_, *mainState_);
    // current_ may be a sub-report, whose group headers then print with its own state and its own
    // row.
    if (!first && current_) {
        const auto& groups = current_->report->groups_;
        for (int i = 0; i < current_->openGroups && i < int(groups.size()); ++i)
            if (groups[size_t(i)]->reprintHeader) printBand(groups[size_t(i)]->header, *current_);
    }
    // Printing the title, column header or group headers has set the flag; clearing it makes a
    // page with nothing else on it count as empty.
    pageHasBody_ = false;
}

// Prints the footer of the page being left. Its handler runs first because it may hide the band or
// change its height, and both are read afterwards.
void Engine::endPage(bool last) {
    Band& footer = main_.pageFooter_;
    if (last && !footer.printOnLastPage) return;
    if (footer.beforePrint) footer.beforePrint(footer);
    if (!footer.visible) return;
    // The footer sits on the bottom margin whatever its handler made of its height.
    y_ = pageHeight() - main_.page.margins.bottom - footer.height;
    // The last argument keeps printBand from calling the handler a second time.
    printBand(footer, *mainState_, true);
}

void Engine::newPage() {
    // The footer comes before the limit check, so the last page allowed still gets one. With a
    // limit of 3 the run stops when a fourth page is needed; 0 means no limit.
    endPage(false);
    if (main_.pageLimit > 0 && pageNo_ >= main_.pageLimit) throw PageLimitReached{};
    startPage(false);
}

// Adds the current row to the running totals. Null values are left out: 10, null and 5 sum to 15,
// with a count of 2. A Count without a field counts rows, so it gives 3 there.
void Engine::accumulate(RunState& st) {
    for (Element* e : st.calcs) {
        QVariant v = e->field.isEmpty() ? QVariant() : st.value(e->field, e->pipeline);
        if (e->calc == Element::Calc::Count) {
            if (e->field.isEmpty() || !v.isNull()) ++e->calcCount_;
            e->calcValue_ = e->calcCount_;
        } else if (v.isValid() && !v.isNull()) {
            e->calcValue_ += toNumber(v);
            ++e->calcCount_;
        }
    }
}

// Goes through the rows of one report. For each row it closes the groups that ended, opens the new
// ones, adds the row to the totals, prints the detail and keeps a copy of the row for later
// footers. After the last row it closes the groups still open.
void Engine::walk(RunState& st) {
    BandReport& r = *st.report;
    auto& groups = r.groups_;
    // A report without data prints its detail band once.
    if (!st.pipe) {
        ++r.detailCount_;
        printBand(r.detail_, st);
        return;
    }
    const int n = int(groups.size());
    std::vector<QVariant> keys(static_cast<size_t>(n));
    bool firstRow = true;
    // Goes back to the first row, so a sub-report reads its data from the start each time it is
    // printed.
    st.pipe->first();
    while (!st.pipe->eof()) {
        // The outermost group to open for this row: 0 on the first row, n when no key changed.
        // With groups by customer and month, a new month gives 1 and a new customer gives 0, which
        // reopens the month too, even if its key is the same.
        int level = firstRow ? 0 : n;
        if (!firstRow)
            for (int i = 0; i < n; ++i)
                if (st.pipe->value(groups[size_t(i)]->field) != keys[size_t(i)]) {
                    level = i;
                    break;
                }
        if (!firstRow && level < n) {
            // The pipeline already stands on the new group's first row, so the footers read the
            // snapshot of the row before it.
            st.useSnapshot = true;
            for (int i = n - 1; i >= level; --i) {
                // Innermost footer first. The group being closed no longer counts as open, so a
                // page break in its footer repeats only the outer headers.
                st.openGroups = i;
                printBand(groups[size_t(i)]->footer, st);
            }
            st.useSnapshot = false;
        }
        // A group nested in one that has just started a page for this row starts on that page.
        bool quebrou = false;
        for (int i = level; i < n; ++i) {
            Group& g = *groups[size_t(i)];
            // Resets come after the old group's footers have shown their totals and before
            // accumulate adds the new row.
            keys[size_t(i)] = st.pipe->value(g.field);
            for (Element* e : st.calcs)
                if (!e->resetGroup.isEmpty() && e->resetGroup.compare(g.name, Qt::CaseInsensitive) == 0)
                    e->resetCalc();
            if (g.newPage && !firstRow) {
                // No break on a page that is still empty, which would leave a blank one behind.
                if (pageHasBody_ && !quebrou) newPage();
                quebrou = true;
            }
            st.openGroups = i + 1;
            printBand(g.header, st);
        }
        // Before the detail prints, so a running total in the detail band includes its own row.
        accumulate(st);
        ++r.detailCount_;
        printBand(r.detail_, st);
        // Taken before next(), while the pipeline still stands on this row.
        st.snapshot = st.pipe->currentRow();
        firstRow = false;
        st.pipe->next();
    }
    // Closing footers and the summary see the last row.
    st.useSnapshot = !firstRow;
    if (!firstRow)
        for (int i = n - 1; i >= 0; --i) {
            // Every group still open closes here, innermost first. With no rows at all, no header
            // was printed and no footer is either.
            st.openGroups = i;
            printBand(groups[size_t(i)]->footer, st);
        }
    st.openGroups = 0;
}

// Prints a sub-report at the current height inside the main run. Only body bands of the sub-report
// are used: title, column header, groups, detail and summary, but not its page header or footer.
void Engine::runSubReport(BandReport& sub) {
    // Runs before `visible` and the pipeline are looked at, so the handler can hide the sub-report
    // or point it at the data for the current parent row.
    if (sub.beforePrint) sub.beforePrint(sub);
    if (!sub.visible) return;
    if (!sub.printIfEmpty && sub.pipeline) {
        sub.pipeline->first();
        if (sub.pipeline->eof()) return;
    }
    // Breaks while current_ is still the parent, so the new page repeats the parent's open group
    // headers.
    if (sub.newPage && pageHasBody_) newPage();
    RunState st;
    st.report = &sub;
    st.pipe = sub.pipeline;
    // Counts and sums start from zero at each printing, so they cover one parent row's data.
    resetRun(sub);
    collectCalcs(st);
    RunState* saved = current_;
    // Gives the walk back to the parent and detaches the sub-report, also when the page limit or a
    // handler's exception cuts it short.
    struct Restore {
        Engine& engine;
        BandReport& sub;
        RunState* saved;
        ~Restore() {
            engine.current_ = saved;
            sub.engine_ = nullptr;
            sub.state_ = nullptr;
        }
    } restore{*this, sub, saved};
    current_ = &st;
    sub.engine_ = this;
    sub.state_ = &st;
    printBand(sub.title_, st);
    printBand(sub.columnHeader_, st);
    walk(st);
    printBand(sub.summary_, st);
    if (sub.afterPrint) sub.afterPrint(sub);
}

// Works out an element's text before layout. Data-bound kinds without a field fall back to their
// fixed text, and shapes and images give an empty one.
QString Engine::textOf(Element& e, RunState& st) {
    QString text;
    switch (e.kind()) {
        case Element::Kind::Label:
        case Element::Kind::Memo:
            text = e.text;
            break;
        case Element::Kind::DBText:
        case Element::Kind::DBMemo:
        case Element::Kind::BarCode:
            text = e.field.isEmpty() ? e.text : displayText(st.value(e.field, e.pipeline), e.displayFormat);
            break;
        case Element::Kind::Calc:
            text = e.calc == Element::Calc::Count ? formatFloat(e.displayFormat, e.calcCount())
                                                  : formatFloat(e.displayFormat, e.calcValue());
            break;
        case Element::Kind::SysData:
            switch (e.sysVar) {
                case SysVar::PageNumber:
                    text = applyTemplate(e.text, QString::number(pageNo_));
                    break;
                case SysVar::PageCount:
                case SysVar::PageNofM:
                    text = QString();  // filled in once the run knows its page count
                    break;
                case SysVar::Date:
                    text = applyTemplate(
                        e.text, formatDateTime(e.displayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy")
                                                                         : e.displayFormat,
                                               when_));
                    break;
                case SysVar::Time:
                    text = applyTemplate(
                        e.text,
                        formatDateTime(
                            e.displayFormat.isEmpty() ? QStringLiteral("hh:nn:ss") : e.displayFormat, when_));
                    break;
                case SysVar::DateTime:
                    text = applyTemplate(e.text, formatDateTime(e.displayFormat.isEmpty()
                                                                    ? QStringLiteral("dd/mm/yyyy hh:nn:ss")
                                                                    : e.displayFormat,
                                                                when_));
                    break;
                case SysVar::DetailCount:
                    // The count of the report this band belongs to: inside a sub-report, its own
                    // detail rows so far.
                    text = applyTemplate(e.text, QString::number(st.report->detailCount()));
                    break;
            }
            break;
        default:
            break;
    }
    // The handler has the last word on the text. For page-count elements it is called here with an
    // empty text and again, with the final one, when the pending texts are filled in.
    if (e.onGetText) e.onGetText(e, text);
    return text;
}

// Draws one element on the last page. `x` and `y` are the left margin and the top of the band, or
// the top of the part when a tall band is split.
void Engine::emitElement(const Laid& l, double x, double y, RunState& st, bool firstPart) {
    Element& e = *l.e;
    Page& page = doc_.page(doc_.pageCount() - 1);
    const QRectF rect(x + e.left, y + e.top, e.width, e.height);
    if (isTextKind(e.kind())) {
        // On a continued part the text starts at the top of the part and is only as tall as its
        // lines. On the first part it keeps at least its own height: 3 lines of 5 in an element 10
        // high take 15.
        if (e.stretch) {
            // `l.lines` holds the part printed here; its height is what the lines need.
            QRectF r(rect.left(), y + (firstPart ? e.top : 0), e.width,
                     std::max(firstPart ? e.height : 0.0, l.lines.size() * l.lineH));
            if (e.background.isValid()) page.add(Item::makeBox(r, 0, e.background));
            Item item = Item::makeText(r, l.lines.join('\n'), e.font, e.align);
            item.clip = false;
            item.name = e.name();
            page.add(std::move(item));
            return;
        }
        if (e.background.isValid()) page.add(Item::makeBox(rect, 0, e.background));
        Item item = Item::makeText(rect, l.text, e.font, e.align);
        item.wordWrap = e.wordWrap;
        item.name = e.name();
        page.add(std::move(item));
        if (e.kind() == Element::Kind::SysData &&
            (e.sysVar == SysVar::PageCount || e.sysVar == SysVar::PageNofM)) {
            // The page number and template are copied because the text is made after the run has
            // moved on; the element pointer stays good since the report owns it. The position
            // saved is that of the item just added, so nothing may later be inserted before it or
            // removed.
            const int pageNo = pageNo_;
            const QString tmpl =
                e.text.isEmpty() && e.sysVar == SysVar::PageNofM ? QStringLiteral("%1 de %2") : e.text;
            const bool nOfM = e.sysVar == SysVar::PageNofM;
            Element* el = &e;
            pending_.push_back({doc_.pageCount() - 1, page.items.size() - 1, [=](int total) {
                                    QString t = nOfM ? applyTemplate(tmpl, QString::number(pageNo),
                                                                     QString::number(total))
                                                     : applyTemplate(tmpl, QString::number(total));
                                    if (el->onGetText) el->onGetText(*el, t);
                                    return t;
                                }});
        }
        return;
    }
    Item item;
    switch (e.kind()) {
        case Element::Kind::Shape:
            if (e.shape == Element::ShapeKind::Rectangle) {
                item = Item::makeBox(rect, e.penWidthMm, e.fill);
            } else if (e.shape == Element::ShapeKind::HorizontalLine) {
                double yy = rect.top() + rect.height() / 2;
                item = Item::makeLine({rect.left(), yy}, {rect.right(), yy}, e.penWidthMm);
            } else {
                double xx = rect.left() + rect.width() / 2;
                item = Item::makeLine({xx, rect.top()}, {xx, rect.bottom()}, e.penWidthMm);
            }
            item.penColor = e.penColor;
            break;
        case Element::Kind::Image:
            if (e.image.isNull()) return;
            item = Item::makeImage(rect, e.image, e.stretchImage);
            break;
        case Element::Kind::DBImage: {
            QVariant v = st.value(e.field, e.pipeline);
            QImage image;
            // The field may hold a ready QImage or the bytes of an encoded picture.
            if (v.typeId() == QMetaType::QImage) {
                image = v.value<QImage>();
            } else if (!v.isNull()) {
                try {
                    image = loadImage(v.toByteArray());
                } catch (const std::exception&) {
                    return;  // a picture the decoder refuses prints as an empty frame
                }
            }
            if (image.isNull()) return;
            item = Item::makeImage(rect, image, e.stretchImage);
            break;
        }
        case Element::Kind::CheckBox:
            // The frame prints in both cases. A checked box adds two diagonals, the second through
            // the common end of the method, which gives it the element's name.
            page.add(Item::makeBox(rect, e.penWidthMm));
            if (isChecked(st.value(e.field, e.pipeline))) {
                page.add(Item::makeLine(rect.topLeft(), rect.bottomRight(), e.penWidthMm));
                item = Item::makeLine(rect.bottomLeft(), rect.topRight(), e.penWidthMm);
            } else {
                return;
            }
            break;
        case Element::Kind::BarCode:
            item = Item::makeBarCode(rect, e.symbology, l.text);
            item.showText = e.showBarCodeText;
            item.font = e.font;
            break;
        default:
            return;
    }
    item.name = e.name();
    page.add(std::move(item));
}

// Prints a band, then its child bands and sub-reports. It first measures the stretching texts,
// moves to a new page if the band does not fit, and splits the band if an empty page is too short
// as well.
void Engine::printBand(Band& band, RunState& st, bool hookDone) {
    // The handler may change heights, texts or visibility, so it runs before anything is measured.
    // A band it hides also skips its child bands and sub-reports.
    if (band.beforePrint && !hookDone) band.beforePrint(band);
    if (!band.visible) return;
    // Page header and footer never cause a break: newPage prints them itself and would call itself
    // again.
    const bool pageBand = band.type() == BandType::PageHeader || band.type() == BandType::PageFooter;

    std::vector<Laid> laid;
    double need = band.height;
    for (const auto& ep : band.elements()) {
        Element& e = *ep;
        if (!e.visible) continue;
        Laid l{&e, {}, {}, 0};
        if (isTextKind(e.kind()) || e.kind() == Element::Kind::BarCode) l.text = textOf(e, st);
        if (isTextKind(e.kind()) && e.stretch) {
            l.lines = wrapText(l.text, e.font, e.width);
            // An empty text takes no lines and so adds nothing beyond the element's own height.
            if (l.text.isEmpty()) l.lines.clear();
            l.lineH = lineHeightMm(e.font);
            // A band of 10 with a memo at 2, 5 high, holding 4 lines of 4 needs max(10, 2 + 16) =
            // 18.
            need = std::max(need, e.top + std::max(e.height, l.lines.size() * l.lineH));
        }
        laid.push_back(std::move(l));
    }

    // With y_ at 260, a need of 18 and a bottom at 272, the band would end at 278 and moves to a
    // new page.
    if (!pageBand && y_ + need > pageBottom() + kEps && pageHasBody_) newPage();

    const double x = originX();
    // Checked again with the new page's y_; failing here means that the band does not fit even
    // below the opening bands.
    if (pageBand || y_ + need <= pageBottom() + kEps) {
        for (const Laid& l : laid) emitElement(l, x, y_, st, true);
        y_ += need;
    } else {
        // Taller than a whole page: the stretching texts continue on the following pages, line by line;
        // the band's other elements print with its first part.
        std::vector<qsizetype> done(laid.size(), 0);
        bool firstPart = true;
        for (;;) {
            const double avail = pageBottom() - y_;
            double partHeight = firstPart ? std::min(band.height, avail) : 0;
            bool remaining = false;
            for (size_t i = 0; i < laid.size(); ++i) {
                const Laid& l = laid[i];
                const bool stretching = isTextKind(l.e->kind()) && l.e->stretch;
                if (!stretching) {
                    if (firstPart) emitElement(l, x, y_, st, true);
                    continue;
                }
                // The element's offset in the band counts on the first page only; continued text
                // starts at the top.
                const double top = firstPart ? l.e->top : 0;
                qsizetype left = l.lines.size() - done[i];
                if (left <= 0) continue;
                // Whole lines that fit: with 50 available, a top of 2 and lines of 4, 48 / 4 gives
                // 12.
                qsizetype fit = qsizetype(std::floor((avail - top + kEps) / l.lineH));
                if (fit <= 0 && !pageHasBody_) fit = 1;  // always make progress on a fresh page
                qsizetype take = std::clamp<qsizetype>(fit, 0, left);
                if (take > 0) {
                    Laid part = l;
                    part.lines = l.lines.mid(done[i], take);
                    emitElement(part, x, y_, st, firstPart);
                    done[i] += take;
                    // The tallest text sets the height of this part, so on the last page the next
                    // band starts below it.
                    partHeight = std::max(partHeight, top + take * l.lineH);
                }
                if (done[i] < l.lines.size()) remaining = true;
            }
            y_ += partHeight;
            pageHasBody_ = true;
            if (!remaining) break;
            // Resets y_ below the new page's opening bands and throws at the page limit, which
            // ends the band unfinished.
            newPage();
            firstPart = false;
        }
    }
    // The page header and footer do not count as body, so they leave the flag as it was.
    if (!pageBand) pageHasBody_ = true;
    ++band.printCount_;
    // Cleared only now that the band has shown the total; a split band prints its totals from
    // `laid`, made before this point.
    for (const auto& e : band.elements())
        if (e->kind() == Element::Kind::Calc && e->resetAfterPrint) e->resetCalc();
    if (band.afterPrint) band.afterPrint(band);

    // A child band prints right below its parent and checks for room on its own, so it may land on
    // the next page. Children of child bands follow in the same way.
    for (const auto& child : st.report->childBands_)
        if (child->parentBand == &band) printBand(*child, st);
    for (const auto& sub : band.subReports()) runSubReport(*sub);
}

// ---------------------------------------------------------------------------------------------------
// The report

BandReport::BandReport(QString name)
    : name_(std::move(name)),
      title_(this, BandType::Title, QStringLiteral("Title"), 0),
      pageHeader_(this, BandType::PageHeader, QStringLiteral("PageHeader"), 0),
      columnHeader_(this, BandType::ColumnHeader, QStringLiteral("ColumnHeader"), 0),
      detail_(this, BandType::Detail, QStringLiteral("Detail"), 0),
      summary_(this, BandType::Summary, QStringLiteral("Summary"), 0),
      pageFooter_(this, BandType::PageFooter, QStringLiteral("PageFooter"), 0) {}

BandReport::~BandReport() = default;

// The order of adding is the nesting: the first group is the outermost. walk compares neighbouring
// rows only, so the data should come sorted by the groups' fields in that order.
Group& BandReport::addGroup(const QString& name, const QString& field) {
    groups_.push_back(std::make_unique<Group>(this, name, field));
    return *groups_.back();
}

Group& BandReport::group(const QString& name) {
    for (const auto& g : groups_)
        if (g->name.compare(name, Qt::CaseInsensitive) == 0) return *g;
    throw std::out_of_range(QStringLiteral("Grupo '%1' não encontrado").arg(name).toStdString());
}

// The parent is remembered by address and looked for among this report's child bands, so it must
// be a band of the same report.
Band& BandReport::addChildBand(Band& parent, const QString& name, double height) {
    childBands_.push_back(std::make_unique<Band>(this, BandType::Child, name, height));
    childBands_.back()->parentBand = &parent;
    return *childBands_.back();
}

// Bands of sub-reports are not included, so name searches, resets and the gathering of totals stay
// within this report.
std::vector<Band*> BandReport::allBands() {
    std::vector<Band*> bands{&title_, &pageHeader_, &columnHeader_, &detail_, &summary_, &pageFooter_};
    for (const auto& g : groups_) {
        bands.push_back(&g->header);
        bands.push_back(&g->footer);
    }
    for (const auto& c : childBands_) bands.push_back(c.get());
    return bands;
}

Band* BandReport::findBand(const QString& name) {
    for (Band* b : allBands())
        if (b->name().compare(name, Qt::CaseInsensitive) == 0) return b;
    return nullptr;
}

// Searches the bands in the order of allBands; when two bands hold the same element name, the one
// earlier in that order is returned.
Element* BandReport::findElement(const QString& name) {
    for (Band* b : allBands())
        if (Element* e = b->findElement(name)) return e;
    return nullptr;
}

Element& BandReport::element(const QString& name) {
    if (Element* e = findElement(name)) return *e;
    throw std::out_of_range(QStringLiteral("Elemento '%1' não encontrado").arg(name).toStdString());
}

// 0 outside a run. A sub-report being printed has the main run's engine, so it gives the number of
// the shared page.
int BandReport::pageNumber() const { return engine_ ? engine_->pageNumber() : 0; }

// During a run this follows the band being printed, so a group footer's handler sees the last row
// of its group rather than the next one. Outside a run it reads the pipeline's current row.
QVariant BandReport::value(const QString& field) const {
    if (state_) return state_->value(field, nullptr);
    if (pipeline && !pipeline->eof()) return pipeline->value(field);
    return {};
}

Document BandReport::run() {
    // Stops a handler from starting the report again within its own run, which would reset the
    // totals and replace the engine in use.
    if (engine_) throw std::logic_error("report::BandReport::run: the report is already running");
    Engine engine(*this);
    return engine.run();
}

}  // namespace report
