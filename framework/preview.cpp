/*
 * Shows a generated report or a PDF file one page at a time and lets the user move, zoom, print
 * and save. The form turns its input into calls on ReportViewer, which draws the page as one image
 * and reports page and status changes back through callbacks that fill the page edit and the
 * status line. A report travels as a producer function that runs only once the window is being
 * shown, while a PDF is loaded before that. The free functions at the end wrap this in a form that
 * lives for a single preview.
 */
#include "framework/preview.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>

#include "platform/report/band_report.h"
#include "platform/report/render.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

// visualiza points this at the form for the length of one preview and then sets it back to null.
TF_Preview* F_Preview = nullptr;

// --- ReportViewer ---------------------------------------------------------------------------------------

ReportViewer::ReportViewer(QWidget* parent, const QString& name) : QScrollArea(parent) {
    ui::initComponent(this, name, "TppViewer");
    pageLabel_ = new QLabel(this);
    pageLabel_->setAlignment(Qt::AlignCenter);
    // The scroll area takes ownership of the label. It is not set to resize its widget, so the
    // label keeps the size redraw gives it and the scroll bars follow that size.
    setWidget(pageLabel_);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Window);  // the page sits on the window's colour
}

// Defined here because the header only forward-declares QPdfDocument, and the unique_ptr needs the
// complete type to delete it.
ReportViewer::~ReportViewer() = default;

int ReportViewer::pageCount() const {
    // The pages come from document_ or from pdf_; loadPdf and generate each drop the other source,
    // so the two do not compete once either has finished.
    if (document_) return document_->pageCount();
    return pdf_ ? pdf_->pageCount() : 0;
}

// Needs a current page: with neither source loaded, document_ would be dereferenced while empty.
// Callers check pageCount first.
QSizeF ReportViewer::pageSizeMm(int index) const {
    // PDF sizes are in points, 72 to the inch: a page 595 points wide gives 595 * 25.4 / 72, about
    // 209.9 mm.
    if (pdf_) return pdf_->pagePointSize(index) * (25.4 / 72.0);
    const report::Page& page = document_->page(index);
    return {page.widthMm, page.heightMm};
}

bool ReportViewer::loadPdf(const QString& path) {
    // Loaded into a local first, so a file that fails or has no pages leaves the pages already on
    // show untouched.
    auto pdf = std::make_unique<QPdfDocument>();
    if (pdf->load(path) != QPdfDocument::Error::None || pdf->pageCount() == 0) return false;
    // The report has to go before redraw, because pageCount asks document_ first and would count
    // the old report's pages.
    document_.reset();
    pdf_ = std::move(pdf);
    pdfFile_ = path;
    page_ = 0;
    redraw();
    if (onPageChange) onPageChange(*this);
    return true;
}

void ReportViewer::generate(const std::function<report::Document()>& producer) {
    // Set before the producer runs, so that the status callback can announce the work while it is
    // still to be done.
    setStatus(QStringLiteral("Gerando o relatório..."));
    pdf_.reset();
    pdfFile_.clear();
    try {
        document_ = producer();
    } catch (...) {
        // The failure is reported by the caller; the window never stays on "Gerando" as if still at work.
        document_.reset();
        // With both sources empty this clears the label, so no page of an earlier document stays
        // on screen beside the failure message.
        redraw();
        setStatus(QString::fromUtf8("O relatório não pôde ser gerado."));
        // Passed on after the clean-up; onPageChange is not called on this path.
        throw;
    }
    page_ = 0;
    redraw();
    // redraw returns before it sets a status when there are no pages, so the "Gerando" text would
    // otherwise remain.
    if (!pageCount()) setStatus(QString::fromUtf8("O relatório não tem páginas."));
    if (onPageChange) onPageChange(*this);
}

// Takes a page number from 1 and keeps page_ from 0. With 5 pages, asking for 6 gives clamp 5,
// index 4; asking for 0 gives index 0. priorPage and nextPage lean on this clamp at both ends of
// the document.
void ReportViewer::gotoPage(int pageNo) {
    if (!pageCount()) return;
    const int target = std::clamp(pageNo, 1, pageCount()) - 1;
    // Staying on the same page neither redraws nor notifies, so an edit that loses the focus with
    // its number unchanged costs nothing.
    if (target == page_) return;
    page_ = target;
    redraw();
    if (onPageChange) onPageChange(*this);
}

void ReportViewer::setZoomSetting(ZoomSetting z) {
    zoomSetting_ = z;
    redraw();
}

void ReportViewer::setZoomPercentage(int percent) {
    zoomPercentage_ = percent;
    // Both fields are set before the single redraw, since effectiveZoom reads the percentage only
    // under this setting or when there are no pages.
    zoomSetting_ = ZoomSetting::Percentage;
    redraw();
}

// Fits are worked out from the current page, so a document of mixed page sizes can change scale
// from page to page. Without pages there is no size to fit and the stored percentage is returned.
double ReportViewer::effectiveZoom() const {
    if (zoomSetting_ == ZoomSetting::Percentage || !pageCount()) return zoomPercentage_;
    const QSizeF page = pageSizeMm(page_);
    const double pxPerMm = 96.0 / 25.4;
    // The dead space is taken off both sides, and the floor of 1 keeps the scale positive in a
    // tiny window. A viewport 854 pixels wide leaves 794; a page of 210 mm is about 793.7 pixels
    // at 96 dpi, so the width fit is about 100%.
    const double availableW = std::max(1, viewport()->width() - 2 * deadSpace);
    const double availableH = std::max(1, viewport()->height() - 2 * deadSpace);
    const double byWidth = availableW / (page.width() * pxPerMm) * 100.0;
    if (zoomSetting_ == ZoomSetting::PageWidth) return byWidth;
    // The smaller scale wins, so neither side overflows. Going on with that page at 297 mm high, a
    // viewport 621 pixels high leaves 561 of about 1122.5, so the result is about 50%.
    return std::min(byWidth, availableH / (page.height() * pxPerMm) * 100.0);
}

// Every change of page, zoom or source ends here. The page is rendered again at the target
// resolution instead of scaling an earlier image, which keeps text sharp. With no pages the status
// is left alone, so generate can put its own message there.
void ReportViewer::redraw() {
    if (!pageCount()) {
        pageLabel_->clear();
        return;
    }
    // Zoom 100 means 96 dpi. At 50% it is 48 dpi, and a PDF page of 210 mm becomes int(210 / 25.4
    // * 48) = 396 pixels wide.
    const double dpi = 96.0 * effectiveZoom() / 100.0;
    QImage image;
    if (pdf_) {
        const QSizeF mm = pageSizeMm(page_);
        const QSize size(std::max(1, int(mm.width() / 25.4 * dpi)), std::max(1, int(mm.height() / 25.4 * dpi)));
        // The sheet is white whatever the file leaves transparent.
        image = QImage(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawImage(0, 0, pdf_->render(page_, size));
    } else {
        image = report::renderPageImage(*document_, page_, dpi);
    }
    pageLabel_->setPixmap(QPixmap::fromImage(image));
    // The label is larger than the image by the dead space on each side, and its centred alignment
    // turns that into an even margin: 396 pixels of page give a label of 456.
    pageLabel_->resize(image.width() + 2 * deadSpace, image.height() + 2 * deadSpace);
    setStatus(QStringLiteral("Página %1 de %2").arg(page_ + 1).arg(pageCount()));
}

void ReportViewer::setStatus(const QString& text) {
    // Repeated texts do not notify; a zoom change, for instance, redraws the same page and yields
    // the same "Página 1 de 5".
    if (text == status_) return;
    status_ = text;
    if (onStatusChange) onStatusChange(*this);
}

void ReportViewer::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    // Only the two fits depend on the viewport's size; a fixed percentage needs no new rendering.
    if (zoomSetting_ != ZoomSetting::Percentage) redraw();
}

void ReportViewer::print() {
    if (!pageCount()) return;
    ui::PrinterChoice choice;
    // A cancelled dialog leaves here, before onPrinted can run.
    if (!ui::choosePrinter(choice)) return;
    // A PDF is printed from its file on disk, not from the loaded pages, so that file must still
    // exist at this point. A report is printed from memory under its own title.
    if (pdf_)
        report::printPdf(pdfFile_, report::printOptions(choice, QFileInfo(pdfFile_).fileName()));
    else
        report::printDocument(*document_, report::printOptions(choice, document_->title));
    if (onPrinted) onPrinted(*this);
}

void ReportViewer::saveAs(const QString& path) const {
    if (!pageCount()) return;
    if (!pdf_) {
        report::renderPdf(*document_, path);
        return;
    }
    // Saving a PDF onto itself must stop here: the remove below would delete the source before it
    // could be copied.
    if (QFileInfo(path).absoluteFilePath() == QFileInfo(pdfFile_).absoluteFilePath()) return;
    // QFile::copy does not overwrite, so an existing target has to be removed first.
    QFile::remove(path);
    if (!QFile::copy(pdfFile_, path))
        throw std::runtime_error(QString::fromUtf8("Não foi possível gravar %1").arg(path).toStdString());
}

// --- TF_Preview ------------------------------------------------------------------------------------------

TF_Preview::TF_Preview(QWidget* owner) : ui::Form(owner, QStringLiteral("F_Preview")) {
    setCaption(QStringLiteral("Visualização"));
    setWindowState(Qt::WindowMaximized);
    keyPreview = true;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar1 = new QWidget(this);
    ui::initComponent(ToolBar1, QStringLiteral("ToolBar1"), "TToolBar");
    auto* tools = new QHBoxLayout(ToolBar1);
    B_Sair = new ui::SpeedButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                 QStringLiteral("Fechar a janela"));
    B_Imprime = new ui::SpeedButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprimir o relatório"));
    B_Salva = new ui::SpeedButton(ToolBar1, QStringLiteral("B_Salva"), QStringLiteral("Salva &Como"),
                                  QStringLiteral("Salvar em um arquivo PDF"));
    auto* ToolButton7 = new QFrame(ToolBar1);
    ui::initComponent(ToolButton7, QStringLiteral("ToolButton7"), "TToolButton");
    ToolButton7->setFrameShape(QFrame::VLine);
    Panel4 = new ui::Panel(ToolBar1, QStringLiteral("Panel4"));
    auto* panel4Layout = new QHBoxLayout(Panel4);
    Panel2 = new ui::Panel(Panel4, QStringLiteral("Panel2"));
    auto* panel2Layout = new QHBoxLayout(Panel2);
    panel2Layout->addWidget(new QLabel(QStringLiteral("Paginação"), Panel2));
    SpeedButton3 = new ui::SpeedButton(Panel2, QStringLiteral("SpeedButton3"), QStringLiteral("|<"),
                                       QStringLiteral("Primeira página"));
    SpeedButton4 = new ui::SpeedButton(Panel2, QStringLiteral("SpeedButton4"), QStringLiteral("<"),
                                       QStringLiteral("Página anterior"));
    NumEdit1 = new ui::NumericEdit(Panel2, QStringLiteral("NumEdit1"), "TNumEdit");
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setAlignment(Qt::AlignCenter);
    NumEdit1->decimalPlaces = 0;
    NumEdit1->setDisplayFormat(QStringLiteral(",0"));
    SpeedButton5 = new ui::SpeedButton(Panel2, QStringLiteral("SpeedButton5"), QStringLiteral(">"),
                                       QStringLiteral("Próxima página"));
    SpeedButton6 = new ui::SpeedButton(Panel2, QStringLiteral("SpeedButton6"), QStringLiteral(">|"),
                                       QStringLiteral("Última página"));
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton3), static_cast<QWidget*>(SpeedButton4),
                       static_cast<QWidget*>(NumEdit1), static_cast<QWidget*>(SpeedButton5),
                       static_cast<QWidget*>(SpeedButton6)})
        panel2Layout->addWidget(w);
    Panel3 = new ui::Panel(Panel4, QStringLiteral("Panel3"));
    auto* panel3Layout = new QHBoxLayout(Panel3);
    panel3Layout->addWidget(new QLabel(QStringLiteral("Zoom"), Panel3));
    MovrenComboBox1 = new ui::ComboBox(Panel3, QStringLiteral("MovrenComboBox1"));
    MovrenComboBox1->setToolTip(QStringLiteral("Zoom"));
    // MovrenComboBox1Change recognises these entries by their text, so a changed caption must be
    // changed there too. Percent entries need only a whole number followed by "%". The first entry
    // must stay the page width, because FormShow selects index 0 together with that setting.
    MovrenComboBox1->setItems({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                               QStringLiteral("Tamanho Normal"), QStringLiteral("10%"), QStringLiteral("25%"),
                               QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                               QStringLiteral("150%")});
    panel3Layout->addWidget(MovrenComboBox1);
    panel4Layout->addWidget(Panel2);
    panel4Layout->addWidget(Panel3);
    tools->addWidget(B_Sair);
    tools->addWidget(B_Imprime);
    tools->addWidget(B_Salva);
    tools->addWidget(ToolButton7);
    tools->addWidget(Panel4);
    tools->addStretch();
    layout->addWidget(ToolBar1);

    ppViewer1 = new ReportViewer(this, QStringLiteral("ppViewer1"));
    // The stretch of 1 gives the viewer the height left over by the tool bar and the status panel.
    layout->addWidget(ppViewer1, 1);

    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* statusLayout = new QHBoxLayout(Panel1);
    L_Status = new ui::Label(Panel1, QStringLiteral("L_Status"), QStringLiteral("..."));
    statusLayout->addWidget(L_Status);
    layout->addWidget(Panel1);

    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Imprime1 = PopupMenu1->addItem(QStringLiteral("Imprime1"), QStringLiteral("Imprime"),
                                   ui::textToShortCut(QStringLiteral("Ctrl+P")));
    PopupMenu1->addSeparatorItem();
    Irparapgina1 = PopupMenu1->addItem(QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."),
                                       ui::textToShortCut(QStringLiteral("Ctrl+G")));
    Zoom1 = PopupMenu1->addItem(QStringLiteral("Zoom1"), QStringLiteral("Zoom"),
                                ui::textToShortCut(QStringLiteral("Ctrl+Z")));
    PopupMenu1->addSeparatorItem();
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("Sair"),
                                ui::textToShortCut(QStringLiteral("Esc")));
    setPopupMenu(PopupMenu1);

    onShow = [this](ui::Form&) { FormShow(); };
    B_Sair->onClick = [this](QObject*) { B_SairClick(); };
    B_Imprime->onClick = [this](QObject*) { B_ImprimeClick(); };
    B_Salva->onClick = [this](QObject*) { B_SalvaClick(); };
    SpeedButton3->onClick = [this](QObject*) { SpeedButton3Click(); };
    SpeedButton4->onClick = [this](QObject*) { SpeedButton4Click(); };
    SpeedButton5->onClick = [this](QObject*) { SpeedButton5Click(); };
    SpeedButton6->onClick = [this](QObject*) { SpeedButton6Click(); };
    NumEdit1->onEnter = [this](QObject*) { NumEdit1Enter(); };
    NumEdit1->onExit = [this](QObject*) { NumEdit1Exit(); };
    NumEdit1->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers shift) { NumEdit1KeyDown(key, shift); };
    MovrenComboBox1->onChange = [this](QObject*) { MovrenComboBox1Change(); };
    // Connected in the constructor because ExecutePdf loads its file before the window is shown;
    // the first page number and status already arrive through these callbacks.
    ppViewer1->onPageChange = [this](ReportViewer&) { ppViewer1PageChange(); };
    ppViewer1->onStatusChange = [this](ReportViewer&) { ppViewer1StatusChange(); };
    Imprime1->onClick = [this](QObject*) { Imprime1Click(); };
    Irparapgina1->onClick = [this](QObject*) { Irparapgina1Click(); };
    Zoom1->onClick = [this](QObject*) { Zoom1Click(); };
    Sair1->onClick = [this](QObject*) { Sair1Click(); };
    finishCreate();
}

void TF_Preview::Execute(report::BandReport& report) {
    // The producer holds only a reference, so the report must live until the modal window has
    // closed and this call returns.
    Execute([&report] { return report.run(); });
}

void TF_Preview::Execute(const report::Document& document) {
    // The lambda returns by value, so the viewer gets its own copy of the document; the original
    // is only read when the producer runs.
    Execute([&document] { return document; });
}

void TF_Preview::Execute(std::function<report::Document()> producer) {
    // Stored before the window opens, since generation starts from FormShow and finds the producer
    // here.
    producer_ = std::move(producer);
    showModal();
}

bool TF_Preview::ExecutePdf(const QString& file) {
    // Clearing the producer makes FormShow treat the window as already filled and keeps
    // NumEdit1Enter from generating a report over the PDF.
    producer_ = nullptr;
    // Loading first lets an unreadable file return false without a window flashing up; the caption
    // is changed only after success.
    if (!ppViewer1->loadPdf(file)) return false;
    setCaption(QStringLiteral("Visualização - %1").arg(QFileInfo(file).fileName()));
    showModal();
    return true;
}

void TF_Preview::FormShow() {
    // A PDF was read before the window was shown: there is nothing to generate.
    Executed = !producer_ && ppViewer1->pageCount() > 0;
    MovrenComboBox1->setItemIndex(0);
    ppViewer1->setZoomSetting(ReportViewer::ZoomSetting::PageWidth);
    // The page edit is the first control to take the focus; taking it generates the report.
    NumEdit1->setFocus();
    // If setFocus has already led to NumEdit1Enter, Executed is true and this call does nothing;
    // if it has not, the report is generated here. Either way the producer runs once for this
    // show.
    ui::guard(NumEdit1, [this] { NumEdit1Enter(); });
}

void TF_Preview::SpeedButton3Click() { ppViewer1->firstPage(); }
void TF_Preview::SpeedButton4Click() { ppViewer1->priorPage(); }
void TF_Preview::SpeedButton5Click() { ppViewer1->nextPage(); }
void TF_Preview::SpeedButton6Click() { ppViewer1->lastPage(); }

void TF_Preview::NumEdit1Enter() {
    if (Executed || !producer_) return;
    // Marked first: a report that fails is not generated again at every focus change.
    Executed = true;
    ppViewer1->generate(producer_);
}

void TF_Preview::NumEdit1Exit() {
    NumEdit1->updateRecord();
    // The number needs no check here because gotoPage clamps it: 99 typed on page 2 of 5 leads to
    // page 5, and the page callback then writes 5 back into the edit.
    ppViewer1->gotoPage(int(NumEdit1->value()));
}

// Lets the user read the whole document while the focus stays in the page edit: keys scroll the
// viewer's own scroll bars and turn the page at the edges.
void TF_Preview::NumEdit1KeyDown(int& key, Qt::KeyboardModifiers shift) {
    QScrollBar* v = ppViewer1->verticalScrollBar();
    QScrollBar* h = ppViewer1->horizontalScrollBar();
    // True for Ctrl alone; Ctrl with Shift counts as a plain Home or End.
    const bool soCtrl = shift == Qt::ControlModifier;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Same path as leaving the edit; when the focus goes later with the number unchanged,
            // gotoPage finds the page already on show.
            NumEdit1Exit();
            break;
        case Qt::Key_PageUp:
            // A page that fits in the window has a scroll range of 0, so each press turns the page
            // at once. Otherwise it moves ten single steps at a time, and the scroll bar stops at
            // its limits.
            if (v->value() != 0) {
                v->setValue(v->value() - 10 * v->singleStep());
            } else {
                ppViewer1->priorPage();
                // Read after priorPage, so the maximum is that of the page now shown and reading
                // backwards continues from its bottom.
                v->setValue(v->maximum());
            }
            break;
        case Qt::Key_PageDown:
            if (v->value() != v->maximum()) {
                v->setValue(v->value() + 10 * v->singleStep());
            } else {
                ppViewer1->nextPage();
                // The next page starts at its top, where reading continues.
                v->setValue(0);
            }
            break;
        case Qt::Key_Home:
            if (soCtrl)
                ppViewer1->firstPage();
            else
                v->setValue(0);
            break;
        case Qt::Key_End:
            if (soCtrl)
                ppViewer1->lastPage();
            else
                v->setValue(v->maximum());
            break;
        case Qt::Key_Left:
            h->setValue(h->value() - h->singleStep());
            break;
        case Qt::Key_Right:
            h->setValue(h->value() + h->singleStep());
            break;
        case Qt::Key_Up:
            v->setValue(v->value() - v->singleStep());
            break;
        case Qt::Key_Down:
            v->setValue(v->value() + v->singleStep());
            break;
        default:
            break;
    }
}

void TF_Preview::MovrenComboBox1Change() {
    // The choice is made by the entry's text, not its index. "75%" matches none of the three
    // names, ends in "%", loses that last character and is set as 75.
    const QString zoom = MovrenComboBox1->text();
    if (zoom == QStringLiteral("Largura da Página"))
        ppViewer1->setZoomSetting(ReportViewer::ZoomSetting::PageWidth);
    else if (zoom == QStringLiteral("Página Inteira"))
        ppViewer1->setZoomSetting(ReportViewer::ZoomSetting::WholePage);
    else if (zoom == QLatin1String("Tamanho Normal"))
        ppViewer1->setZoomPercentage(100);
    else if (zoom.endsWith(u'%'))
        ppViewer1->setZoomPercentage(zoom.chopped(1).toInt());
    // The focus returns to the page edit because the scrolling and paging keys are handled there.
    // Executed keeps this from generating the report again.
    NumEdit1->setFocus();
}

// Writing the number back does not start a loop, as gotoPage ignores the page already shown.
// Without pages the value is 0.
void TF_Preview::ppViewer1PageChange() { NumEdit1->setValue(ppViewer1->absolutePageNo()); }
void TF_Preview::ppViewer1StatusChange() { L_Status->setCaption(ppViewer1->statusText()); }
void TF_Preview::B_ImprimeClick() { ppViewer1->print(); }
void TF_Preview::B_SairClick() { closeForm(); }

void TF_Preview::B_SalvaClick() {
    if (!ppViewer1->pageCount()) return;
    ui::FileDialogOptions o;
    o.caption = QStringLiteral("Salvar como");
    o.filter = QStringLiteral("Arquivos PDF|*.pdf");
    o.defaultExtension = QStringLiteral("pdf");
    // A PDF is offered under its own file name; a generated report has no file behind it, so
    // pdfFile is empty and a fixed name is used.
    o.fileName = ppViewer1->pdfFile().isEmpty() ? QStringLiteral("relatorio.pdf") : QFileInfo(ppViewer1->pdfFile()).fileName();
    o.overwritePrompt = true;
    const QString arquivo = ui::saveFileName(o);
    // An empty name means that there is nothing to write to, and saveAs is not reached.
    if (arquivo.isEmpty()) return;
    ppViewer1->saveAs(arquivo);
}
// Goes through the button, so the menu entry and the tool bar share one handler.
void TF_Preview::Imprime1Click() { B_Imprime->click(); }
// Only moves the focus; the number typed there takes effect on Enter or when the edit is left.
void TF_Preview::Irparapgina1Click() { NumEdit1->setFocus(); }
void TF_Preview::Zoom1Click() { MovrenComboBox1->setFocus(); }
void TF_Preview::Sair1Click() { B_Sair->click(); }

namespace {

// Owns the form for one preview. executa has to block until the window is closed, because the form
// is deleted as soon as it returns.
void visualiza(const std::function<void(TF_Preview&)>& executa) {
    F_Preview = new TF_Preview();
    struct Libera {
        // A destructor does the release so that it also happens when executa throws, for example
        // when the report fails to generate.
        ~Libera() {
            delete F_Preview;
            F_Preview = nullptr;
        }
    } libera;
    executa(*F_Preview);
}

// Reports sent to the screen (report::output with the screen device) open in this preview.
const bool registrado = [] {
    // The bool exists only to make static initialisation run this registration.
    report::setPreviewHandler([](const report::Document& document) { VisualizaRelatorio(document); });
    return true;
}();

}  // namespace

void VisualizaRelatorio(report::BandReport& report) {
    // Capturing by reference is enough, as visualiza finishes the whole preview before it returns.
    visualiza([&report](TF_Preview& p) { p.Execute(report); });
}

void VisualizaRelatorio(const report::Document& document) {
    visualiza([&document](TF_Preview& p) { p.Execute(document); });
}

bool VisualizaPdf(const QString& file) {
    // Stays false if the file cannot be loaded; the form is created and released in both cases,
    // but shown only on success.
    bool mostrado = false;
    visualiza([&](TF_Preview& p) { mostrado = p.ExecutePdf(file); });
    return mostrado;
}
