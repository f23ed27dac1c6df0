/*
 * Builds and searches the page model. The factories fill an item's fields for one kind, a page
 * keeps its items in the order they are added, and a document keeps its pages in one vector.
 * Adding returns a reference into the vector concerned, so finish with that reference before
 * adding to the same vector again.
 */
#include "platform/report/document.h"

#include <stdexcept>

namespace report {

// A4 paper, 210 x 297, gives a width of 210 in portrait and 297 in landscape; pageHeightMm must
// pick the opposite side.
double PageSetup::pageWidthMm() const {
    return orientation == Orientation::Portrait ? paper.widthMm : paper.heightMm;
}

double PageSetup::pageHeightMm() const {
    return orientation == Orientation::Portrait ? paper.heightMm : paper.widthMm;
}

Item Item::makeText(const QRectF& rect, const QString& text, const FontSpec& font, Align align) {
    Item item;
    item.kind = ItemKind::Text;
    item.rect = rect;
    item.text = text;
    item.font = font;
    item.align = align;
    return item;
}

Item Item::makeLine(QPointF from, QPointF to, double penWidthMm) {
    Item item;
    item.kind = ItemKind::Line;
    // The direction survives: a line from (10, 20) to (5, 20) gets width -5, and bottomRight()
    // still yields its end. Normalizing the rectangle could swap the ends.
    item.rect = QRectF(from, to);
    item.penWidthMm = penWidthMm;
    return item;
}

Item Item::makeBox(const QRectF& rect, double penWidthMm, const QColor& fill) {
    Item item;
    item.kind = ItemKind::Box;
    item.rect = rect;
    item.penWidthMm = penWidthMm;
    item.fill = fill;
    return item;
}

Item Item::makeImage(const QRectF& rect, const QImage& image, bool stretch) {
    Item item;
    item.kind = ItemKind::Image;
    item.rect = rect;
    item.image = image;
    item.stretch = stretch;
    return item;
}

// The data shares the text field, but the kind keeps it out of the page's text searches. Font and
// showText stay at their defaults until the caller sets them.
Item Item::makeBarCode(const QRectF& rect, const QString& symbology, const QString& data) {
    Item item;
    item.kind = ItemKind::BarCode;
    item.rect = rect;
    item.symbology = symbology;
    item.text = data;
    return item;
}

Item& Page::add(Item item) {
    items.push_back(std::move(item));
    return items.back();
}

// Returns pointers into the items vector, not copies; adding an item to this page can invalidate
// them.
std::vector<const Item*> Page::textItems(const QString& text) const {
    std::vector<const Item*> found;
    for (const Item& item : items)
        if (item.kind == ItemKind::Text && item.text == text) found.push_back(&item);
    return found;
}

// The match is case-sensitive, and an empty part matches each text item.
std::vector<const Item*> Page::textItemsContaining(const QString& part) const {
    std::vector<const Item*> found;
    for (const Item& item : items)
        if (item.kind == ItemKind::Text && item.text.contains(part)) found.push_back(&item);
    return found;
}

QStringList Page::texts() const {
    QStringList list;
    for (const Item& item : items)
        if (item.kind == ItemKind::Text) list << item.text;
    return list;
}

Page& Document::addPage(double widthMm, double heightMm) {
    Page page;
    page.widthMm = widthMm;
    page.heightMm = heightMm;
    pages_.push_back(std::move(page));
    return pages_.back();
}

Page& Document::addPage(const PageSetup& setup) { return addPage(setup.pageWidthMm(), setup.pageHeightMm()); }

Page& Document::page(int index) {
    // The negative test has to come before the cast below, where -1 would become a huge index.
    if (index < 0 || index >= pageCount())
        throw std::out_of_range("report::Document: no page " + std::to_string(index));
    return pages_[size_t(index)];
}

// Casting away const is sound only while the other overload just checks the index and returns a
// reference; it must not start modifying the document.
const Page& Document::page(int index) const { return const_cast<Document*>(this)->page(index); }

std::vector<Document::Found> Document::findText(const QString& text) const {
    std::vector<Found> found;
    for (int i = 0; i < pageCount(); ++i)
        for (const Item* item : pages_[size_t(i)].textItems(text)) found.push_back({i, item});
    return found;
}

std::vector<Document::Found> Document::findTextContaining(const QString& part) const {
    std::vector<Found> found;
    for (int i = 0; i < pageCount(); ++i)
        for (const Item* item : pages_[size_t(i)].textItemsContaining(part)) found.push_back({i, item});
    return found;
}

// Copies the pages, leaving the other document unchanged; this document's title stays as it is.
void Document::append(const Document& other) {
    pages_.insert(pages_.end(), other.pages_.begin(), other.pages_.end());
}

}  // namespace report
