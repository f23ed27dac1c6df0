#pragma once
// Band reports: a report is a set of bands (title, page header, column header, group headers and
// footers, detail, summary, page footer, child bands) holding elements placed in millimetres from the
// band's top-left corner. Running it walks its data pipeline once and lays the bands out into a
// report::Document. Handlers (`beforePrint` on the report and on every band) may change band heights and
// visibility and element visibility, position and text while the report runs.
#include <QDateTime>
#include <QImage>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/document.h"
#include "platform/report/pipeline.h"

namespace report {

class Band;
class BandReport;

enum class BandType {
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    Summary,
    PageFooter,
    Child
};

enum class SysVar {
    PageNumber,   // "1"
    PageCount,    // total pages of the run
    PageNofM,     // "1 de 3" (template "%1 de %2")
    Date,         // print date, "dd/mm/yyyy" unless a display format is given
    Time,         // print time, "hh:nn:ss"
    DateTime,     // print date and time, "dd/mm/yyyy hh:nn:ss"
    DetailCount,  // details printed so far in this run
};

// A printable element of a band. One class for every kind keeps designs simple to build in code; the
// fields that do not apply to a kind are ignored.
class Element {
  public:
    enum class Kind { Label, DBText, Memo, DBMemo, SysData, Calc, Shape, Image, DBImage, CheckBox, BarCode };
    enum class Calc { Sum, Count };
    enum class ShapeKind { Rectangle, HorizontalLine, VerticalLine };

    Element(Kind kind, QString name, double left, double top, double width, double height);

    Kind kind() const { return kind_; }
    const QString& name() const { return name_; }
    Band* band() const { return band_; }

    double left, top, width, height;  // millimetres within the band
    bool visible = true;
    FontSpec font;
    Align align = Align::Left;
    bool wordWrap = false;
    // Memos: the height grows with the text (the band grows with it and may break across pages).
    bool stretch = false;
    // Filled background behind text; invalid colour = transparent.
    QColor background;

    // Label caption, memo text. For system data: a template with %1 (and %2 for "N of M"), or else a
    // caption put before the value.
    QString text;
    QString field;                     // data elements, sums, check boxes, bar codes
    DataPipeline* pipeline = nullptr;  // where `field` is read; null = the report's pipeline
    QString displayFormat;
    SysVar sysVar = SysVar::PageNumber;

    // Sums: `calc` of `field` over the rows walked; reset when the group named `resetGroup` starts a new
    // value, and/or after the element's band has printed.
    Calc calc = Calc::Sum;
    QString resetGroup;
    bool resetAfterPrint = false;

    ShapeKind shape = ShapeKind::Rectangle;
    double penWidthMm = 0.2;
    QColor penColor = Qt::black;
    QColor fill;

    QImage image;  // Image; DBImage reads encoded bytes (JPEG, PNG, BMP) from `field`
    bool stretchImage = true;

    QString symbology = QStringLiteral("Code128");
    bool showBarCodeText = false;

    // Last chance to change the text about to print (amount in words, computed captions).
    std::function<void(Element&, QString& text)> onGetText;

    // Running value of a sum (valid while and after the report runs).
    double calcValue() const { return calcValue_; }
    int calcCount() const { return calcCount_; }
    void resetCalc() {
        calcValue_ = 0;
        calcCount_ = 0;
    }

  private:
    friend class Band;
    friend class Engine;
    Kind kind_;
    QString name_;
    Band* band_ = nullptr;
    double calcValue_ = 0;
    int calcCount_ = 0;
};

class Band {
  public:
    Band(BandReport* report, BandType type, QString name, double height);
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandType type() const { return type_; }
    const QString& name() const { return name_; }
    BandReport* report() const { return report_; }

    double height;  // millimetres; grows at run time with stretching memos
    bool visible = true;
    // Page header on the first page, page footer on the last page.
    bool printOnFirstPage = true;
    bool printOnLastPage = true;
    // Child bands print right after their parent; the parent can be changed at run time.
    Band* parentBand = nullptr;

    std::function<void(Band&)> beforePrint;
    std::function<void(Band&)> afterPrint;

    Element& addLabel(const QString& name, double left, double top, double width, double height,
                      const QString& text);
    Element& addDBText(const QString& name, double left, double top, double width, double height,
                       const QString& field, const QString& displayFormat = {});
    Element& addMemo(const QString& name, double left, double top, double width, double height,
                     const QString& text);
    Element& addDBMemo(const QString& name, double left, double top, double width, double height,
                       const QString& field);
    Element& addSysData(const QString& name, double left, double top, double width, double height, SysVar var,
                        const QString& text = {});
    Element& addSum(const QString& name, double left, double top, double width, double height,
                    const QString& field, const QString& displayFormat = {});
    Element& addShape(const QString& name, double left, double top, double width, double height);
    // A horizontal line `width` long at `top` (a vertical one when width is 0 and height is not).
    Element& addLine(const QString& name, double left, double top, double width, double height = 0);
    Element& addImage(const QString& name, double left, double top, double width, double height,
                      const QImage& image = {});
    Element& addDBImage(const QString& name, double left, double top, double width, double height,
                        const QString& field);
    Element& addCheckBox(const QString& name, double left, double top, double size, const QString& field);
    Element& addBarCode(const QString& name, double left, double top, double width, double height,
                        const QString& field, const QString& symbology = QStringLiteral("Code128"));

    Element* findElement(const QString& name) const;
    Element& element(const QString& name) const;  // throws std::out_of_range when missing
    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }

    // A report printed inside this band's flow, after the band: own pipeline, own groups, detail and
    // summary (its page header and footer are not used; the enclosing report's pages continue).
    BandReport& addSubReport(const QString& name);
    const std::vector<std::unique_ptr<BandReport>>& subReports() const { return subReports_; }

    // Times the band printed in the current run.
    int printCount() const { return printCount_; }

  private:
    friend class Engine;
    Element& add(std::unique_ptr<Element> element);
    BandReport* report_;
    BandType type_;
    QString name_;
    std::vector<std::unique_ptr<Element>> elements_;
    std::vector<std::unique_ptr<BandReport>> subReports_;
    int printCount_ = 0;
};

struct Group {
    Group(BandReport* report, QString name, QString field);
    QString name;
    QString field;               // a new value of this field starts a new group
    bool newPage = false;        // each group after the first starts on a new page
    bool reprintHeader = false;  // header printed again at the top of a continued page
    Band header;
    Band footer;
};

class Engine;

class BandReport {
  public:
    explicit BandReport(QString name = {});
    ~BandReport();
    BandReport(const BandReport&) = delete;
    BandReport& operator=(const BandReport&) = delete;

    const QString& name() const { return name_; }

    PageSetup page;
    DataPipeline* pipeline = nullptr;  // none: the detail band prints once
    int pageLimit = 0;                 // 0: no limit
    bool printIfEmpty = true;          // false: an empty pipeline gives a document without pages
    QString documentTitle;

    // As a sub-report.
    bool visible = true;
    bool newPage = false;

    std::function<void(BandReport&)> beforePrint;
    std::function<void(BandReport&)> afterPrint;

    Band& title() { return title_; }
    Band& pageHeader() { return pageHeader_; }
    Band& columnHeader() { return columnHeader_; }
    Band& detail() { return detail_; }
    Band& summary() { return summary_; }
    Band& pageFooter() { return pageFooter_; }

    // Groups nest in the order they are added (the first is the outermost).
    Group& addGroup(const QString& name, const QString& field);
    Group& group(const QString& name);
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }

    Band& addChildBand(Band& parent, const QString& name, double height);

    Band* findBand(const QString& name);
    Element* findElement(const QString& name);
    Element& element(const QString& name);  // throws std::out_of_range

    // The date and time system data print; set it for repeatable output, else the run takes "now".
    void setPrintDateTime(const QDateTime& when) { printDateTime_ = when; }
    QDateTime printDateTime() const { return printDateTime_; }

    Document run();

    // While the report runs (for handlers):
    int pageNumber() const;
    int detailCount() const { return detailCount_; }
    // A field of the row being printed (group footers and the summary see the last row of what they close).
    QVariant value(const QString& field) const;
    BandReport* parentReport() const { return parent_; }

  private:
    friend class Band;
    friend class Engine;
    std::vector<Band*> allBands();

    QString name_;
    Band title_, pageHeader_, columnHeader_, detail_, summary_, pageFooter_;
    std::vector<std::unique_ptr<Group>> groups_;
    std::vector<std::unique_ptr<Band>> childBands_;
    QDateTime printDateTime_;
    BandReport* parent_ = nullptr;
    Engine* engine_ = nullptr;
    struct RunState* state_ = nullptr;
    int detailCount_ = 0;
};

}  // namespace report
