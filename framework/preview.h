#pragma once
// The preview of reports and of PDF documents (the DANFE, slips, any PDF the program receives or writes):
// a page viewer with page navigation, a go-to-page edit, a zoom list, printing and saving as a PDF file.
// Whoever previews creates the window, calls Execute with the report (or ExecutePdf with the file) and
// releases the window.
#include <QScrollArea>
#include <functional>
#include <memory>
#include <optional>

#include "platform/report/document.h"
#include "platform/ui/form.h"

class QLabel;
class QPdfDocument;
namespace report {
class BandReport;
}
namespace ui {
class SpeedButton;
class Panel;
class Label;
class NumericEdit;
class ComboBox;
class PopupMenu;
class MenuItem;
}  // namespace ui

// The report viewer: shows one page of a document at a time, scaled by its zoom setting. The pages are
// those of a generated report or of a PDF file (drawn by Qt's PDF module).
class ReportViewer : public QScrollArea {
    Q_OBJECT
public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };

    ReportViewer(QWidget* parent, const QString& name);
    ~ReportViewer() override;

    // Generates the pages (the producer's work) and shows the first one.
    void generate(const std::function<report::Document()>& producer);
    // Reads the PDF file and shows its first page; false (nothing shown) when it is not a readable PDF
    // with pages.
    bool loadPdf(const QString& path);
    const std::optional<report::Document>& document() const { return document_; }
    const QString& pdfFile() const { return pdfFile_; }
    int pageCount() const;

    // Absolute page number, from 1 (0 before generation).
    int absolutePageNo() const { return pageCount() ? page_ + 1 : 0; }
    // Pages outside the report are brought to its first or last page.
    void gotoPage(int pageNo);
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(absolutePageNo() - 1); }
    void nextPage() { gotoPage(absolutePageNo() + 1); }
    void lastPage() { gotoPage(pageCount()); }

    ZoomSetting zoomSetting() const { return zoomSetting_; }
    void setZoomSetting(ZoomSetting z);
    int zoomPercentage() const { return zoomPercentage_; }
    void setZoomPercentage(int percent);  // also switches the setting to Percentage
    // The scale the page is drawn at, in percent of its natural size (96 dots per inch).
    double effectiveZoom() const;

    int deadSpace = 30;  // pixels around the page
    QString statusText() const { return status_; }

    // Prints the document after the printer dialog (nothing when it is cancelled).
    void print();
    // Writes the document to a PDF file (a PDF shown is copied as it is).
    void saveAs(const QString& path) const;

    std::function<void(ReportViewer&)> onPageChange;
    std::function<void(ReportViewer&)> onStatusChange;
    // Runs once the document has been sent to the printer (not when the dialog was cancelled).
    std::function<void(ReportViewer&)> onPrinted;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void redraw();
    void setStatus(const QString& text);
    // The size of a page in millimetres, of the report or of the PDF.
    QSizeF pageSizeMm(int index) const;
    QLabel* pageLabel_;
    std::optional<report::Document> document_;
    std::unique_ptr<QPdfDocument> pdf_;
    QString pdfFile_;
    int page_ = 0;
    ZoomSetting zoomSetting_ = ZoomSetting::PageWidth;
    int zoomPercentage_ = 100;
    QString status_;
};

class TF_Preview : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* owner = nullptr);

    ReportViewer* ppViewer1 = nullptr;
    ui::Panel* Panel1 = nullptr;
    ui::Label* L_Status = nullptr;
    QWidget* ToolBar1 = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    ui::SpeedButton* B_Imprime = nullptr;
    ui::SpeedButton* B_Salva = nullptr;
    ui::Panel* Panel4 = nullptr;
    ui::Panel* Panel2 = nullptr;
    ui::SpeedButton* SpeedButton3 = nullptr;
    ui::SpeedButton* SpeedButton4 = nullptr;
    ui::SpeedButton* SpeedButton5 = nullptr;
    ui::SpeedButton* SpeedButton6 = nullptr;
    ui::NumericEdit* NumEdit1 = nullptr;
    ui::Panel* Panel3 = nullptr;
    ui::ComboBox* MovrenComboBox1 = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Imprime1 = nullptr;
    ui::MenuItem* Irparapgina1 = nullptr;
    ui::MenuItem* Zoom1 = nullptr;
    ui::MenuItem* Sair1 = nullptr;

    // Binds the report to the viewer and shows the window modally; the pages are generated once, when
    // the page edit first takes the focus at show.
    void Execute(report::BandReport& report);
    void Execute(const report::Document& document);
    void Execute(std::function<report::Document()> producer);
    // Shows the pages of a PDF file; false, with the window not shown, when the file is not a readable PDF.
    bool ExecutePdf(const QString& file);

    bool executed() const { return Executed; }

    void FormShow();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(int& key, Qt::KeyboardModifiers shift);
    void MovrenComboBox1Change();
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void B_ImprimeClick();
    void B_SalvaClick();
    void B_SairClick();
    void Imprime1Click();
    void Irparapgina1Click();
    void Zoom1Click();
    void Sair1Click();

private:
    std::function<report::Document()> producer_;
    bool Executed = false;
};

extern TF_Preview* F_Preview;

// Creates the preview into F_Preview, runs it with the report and releases it, also when it fails.
void VisualizaRelatorio(report::BandReport& report);
void VisualizaRelatorio(const report::Document& document);
// The same for a PDF file; false when it is not a PDF that can be shown (the caller says so).
bool VisualizaPdf(const QString& file);
