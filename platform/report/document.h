#pragma once
// The page model every report produces: pages of items placed in millimetres from the page's top-left
// corner. Band reports and text pages both end here; renderers (PDF, printer, image) only draw it.
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

namespace report {

enum class Orientation { Portrait, Landscape };

// Paper sizes are given portrait (width <= height); the orientation turns them.
struct PaperSize {
    double widthMm = 210.0;
    double heightMm = 297.0;

    static PaperSize a4() { return {210.0, 297.0}; }
    static PaperSize letter() { return {215.9, 279.4}; }
    static PaperSize halfA4() { return {210.0, 148.5}; }  // half an A4 sheet, printed across
};

struct Margins {
    // The report tools' default margin is a quarter of an inch on every side.
    static constexpr double kDefault = 6.35;
    double left = kDefault, top = kDefault, right = kDefault, bottom = kDefault;
};

struct PageSetup {
    PaperSize paper = PaperSize::a4();
    Orientation orientation = Orientation::Portrait;
    Margins margins;

    // Size of the sheet as printed (landscape swaps the sides of a portrait paper).
    double pageWidthMm() const;
    double pageHeightMm() const;
};

enum class Align { Left, Center, Right };

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double sizePt = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int stretch = 100;  // character width in percent of the face's own (expanded/compressed print)
    QColor color = Qt::black;
};

enum class ItemKind { Text, Line, Box, Image, BarCode };

// One positioned thing on a page. `rect` is in millimetres; for a line it runs from rect.topLeft() to
// rect.bottomRight() (a horizontal line has height 0). Fields that do not apply to the kind stay default.
struct Item {
    ItemKind kind = ItemKind::Text;
    QRectF rect;
    QString name;  // the report element that produced it, when there is one (for tests and look-ups)

    // Text
    QString text;
    FontSpec font;
    Align align = Align::Left;
    bool wordWrap = false;
    bool clip = true;  // text outside the rectangle is cut

    // Line and box
    double penWidthMm = 0.2;
    QColor penColor = Qt::black;
    QColor fill;  // invalid: not filled (a box); a box with penWidthMm 0 draws no outline

    // Image: drawn into the rectangle, stretched or keeping its proportions
    QImage image;
    bool stretch = true;

    // Bar code: symbology name (e.g. "Code128", "ITF25", "QR"; see barcode.h) and, in `text`, the data it
    // encodes. `showText` prints the human-readable line under the bars in `font`.
    QString symbology;
    bool showText = false;

    static Item makeText(const QRectF& rect, const QString& text, const FontSpec& font = {},
                         Align align = Align::Left);
    static Item makeLine(QPointF from, QPointF to, double penWidthMm = 0.2);
    static Item makeBox(const QRectF& rect, double penWidthMm = 0.2, const QColor& fill = {});
    static Item makeImage(const QRectF& rect, const QImage& image, bool stretch = true);
    static Item makeBarCode(const QRectF& rect, const QString& symbology, const QString& data);
};

struct Page {
    double widthMm = 210.0;
    double heightMm = 297.0;
    std::vector<Item> items;

    Item& add(Item item);
    // Text items whose text equals `text` (in drawing order).
    std::vector<const Item*> textItems(const QString& text) const;
    // Text items whose text contains `part`.
    std::vector<const Item*> textItemsContaining(const QString& part) const;
    // The texts of the page's text items in drawing order.
    QStringList texts() const;
};

class Document {
  public:
    Page& addPage(double widthMm, double heightMm);
    Page& addPage(const PageSetup& setup);

    int pageCount() const { return int(pages_.size()); }
    Page& page(int index);  // 0-based; throws std::out_of_range
    const Page& page(int index) const;
    const std::vector<Page>& pages() const { return pages_; }
    bool isEmpty() const { return pages_.empty(); }

    const std::vector<Item>& items(int pageIndex) const { return page(pageIndex).items; }

    struct Found {
        int pageIndex;
        const Item* item;
    };
    // Text items with exactly this text on any page, in page order.
    std::vector<Found> findText(const QString& text) const;
    std::vector<Found> findTextContaining(const QString& part) const;

    // Appends the pages of another document (several runs collected into one output).
    void append(const Document& other);

    QString title;

  private:
    std::vector<Page> pages_;
};

}  // namespace report
