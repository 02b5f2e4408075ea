/*
 * Shows a prepared report page by page and passes it on to printing and export. Toolbar, keys,
 * page box and thumbnails all lead to ShowPage, which limits the index, brings the controls into
 * step and calls Render; a change of zoom or window size calls Render directly. Render asks Zoom
 * for the scale and repaints the current page from the prepared report. Printing and export use
 * that same report rather than the picture on screen, so the zoom has no effect on them.
 */
#include "ReportPreview.h"
#include "ReportOutputs.h"
#include "ReportPainter.h"
#include "kit/ModalService.h"
#include "kit/ScreenFit.h"
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLatin1Char>
#include <QListView>
#include <QListWidget>
#include <QListWidgetItem>
#include <QObject>
#include <QPalette>
#include <QPixmap>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Resolution of 100% zoom: an A4 page, 210 mm wide, takes 794 pixels.
constexpr double kScreenDpi = 96;
constexpr double kThumbDpi = 16;
// The fitting modes are negative so that they cannot collide with a real zoom factor, which is
// above zero; eventFilter relies on the sign.
const double kFitWidth = -1;
const double kWholePage = -2;
constexpr int kViewMargin = 12; // pixels of background around a fitted page

} // namespace

TReportPreview::TReportPreview(TPreparedReport report, QString reportTitle, QWidget* parent)
    : TForm(parent), prepared(std::move(report)), title(std::move(reportTitle))
{
    setObjectName(QStringLiteral("TReportPreview"));
    // Reads the member, since the parameter has already been moved from.
    setWindowTitle(title.isEmpty() ? QStringLiteral("打印预览") : QStringLiteral("打印预览 - ") + title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    FitWindow(*this, QSize(1100, 780));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    bar = new QHBoxLayout;
    root->addLayout(bar);
    QToolButton* print = AddButton(QStringLiteral("btnPrint"), QStringLiteral("打印(&P)"), QStringLiteral("选择打印机并打印"));
    QToolButton* pdf = AddButton(QStringLiteral("btnPdf"), QStringLiteral("PDF"), QStringLiteral("导出为 PDF 文件"));
    QToolButton* png = AddButton(QStringLiteral("btnPng"), QStringLiteral("图片"), QStringLiteral("每页导出一个 PNG 图片"));
    QToolButton* html = AddButton(QStringLiteral("btnHtml"), QStringLiteral("网页"), QStringLiteral("导出为 HTML 网页"));
    QToolButton* xlsx = AddButton(QStringLiteral("btnXlsx"), QStringLiteral("Excel"), QStringLiteral("导出明细行到 Excel 文件"));
    bar->addSpacing(12);
    QToolButton* first = AddButton(QStringLiteral("btnFirst"), QStringLiteral("首页"), QStringLiteral("第一页 (Home)"));
    QToolButton* prior = AddButton(QStringLiteral("btnPrior"), QStringLiteral("上一页"), QStringLiteral("上一页 (PgUp)"));
    pageSpin = new QSpinBox(this);
    pageSpin->setObjectName(QStringLiteral("pageSpin"));
    // An empty report still gets the valid range 1 to 1.
    pageSpin->setRange(1, std::max(1, prepared.PageCount()));
    bar->addWidget(pageSpin);
    pageCount = new QLabel(QStringLiteral("/ %1").arg(prepared.PageCount()), this);
    bar->addWidget(pageCount);
    QToolButton* next = AddButton(QStringLiteral("btnNext"), QStringLiteral("下一页"), QStringLiteral("下一页 (PgDn)"));
    QToolButton* last = AddButton(QStringLiteral("btnLast"), QStringLiteral("末页"), QStringLiteral("最后一页 (End)"));
    bar->addSpacing(12);
    zoomBox = new QComboBox(this);
    zoomBox->setObjectName(QStringLiteral("zoomBox"));
    // The first item added becomes the current one, so the window opens fitted to the width. The
    // change signal is connected further down, after the page view exists.
    zoomBox->addItem(QStringLiteral("适合宽度"), kFitWidth);
    zoomBox->addItem(QStringLiteral("整页"), kWholePage);
    // The item's data holds the factor itself, 0.75 for 75%, which Zoom returns unchanged.
    for (int percent : {50, 75, 100, 125, 150, 200})
        zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    bar->addWidget(zoomBox);
    bar->addStretch();
    QToolButton* close = AddButton(QStringLiteral("btnClose"), QStringLiteral("关闭(Esc)"), QString());

    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);
    thumbs = new QListWidget(this);
    thumbs->setObjectName(QStringLiteral("thumbs"));
    thumbs->setViewMode(QListView::IconMode);
    thumbs->setFlow(QListView::TopToBottom);
    thumbs->setMovement(QListView::Static);
    thumbs->setWrapping(false);
    thumbs->setFixedWidth(150);
    thumbs->setSpacing(6);
    body->addWidget(thumbs);
    scroll = new QScrollArea(this);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setBackgroundRole(QPalette::Dark);
    // Created without a parent because setWidget hands it to the scroll area, which then owns it.
    pageView = new QLabel;
    pageView->setObjectName(QStringLiteral("pageView"));
    scroll->setWidget(pageView);
    // The fitting zooms follow the view's size, known only once the window is laid out.
    scroll->installEventFilter(this);
    body->addWidget(scroll, 1);

    connect(print, &QToolButton::clicked, this, &TReportPreview::PrintReport);
    connect(pdf, &QToolButton::clicked, this, [this] { ExportTo(QStringLiteral("PDF 文件 (*.pdf)"), QStringLiteral("pdf")); });
    connect(png, &QToolButton::clicked, this, [this] { ExportTo(QStringLiteral("PNG 图片 (*.png)"), QStringLiteral("png")); });
    connect(html, &QToolButton::clicked, this, [this] { ExportTo(QStringLiteral("网页 (*.html)"), QStringLiteral("html")); });
    connect(xlsx, &QToolButton::clicked, this, [this] { ExportTo(QStringLiteral("Excel 文件 (*.xlsx)"), QStringLiteral("xlsx")); });
    connect(first, &QToolButton::clicked, this, [this] { ShowPage(0); });
    // Stepping past either end needs no check here, as ShowPage limits the index.
    connect(prior, &QToolButton::clicked, this, [this] { ShowPage(page - 1); });
    connect(next, &QToolButton::clicked, this, [this] { ShowPage(page + 1); });
    connect(last, &QToolButton::clicked, this, [this] { ShowPage(prepared.PageCount() - 1); });
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    // The box counts pages from 1, the report from 0.
    connect(pageSpin, &QSpinBox::valueChanged, this, [this](int value) { ShowPage(value - 1); });
    connect(zoomBox, &QComboBox::currentIndexChanged, this, [this] { Render(); });
    connect(thumbs, &QListWidget::currentRowChanged, this, [this](int row) { ShowPage(row); });
    Keys().Add(Qt::Key_PageDown, [this] { ShowPage(page + 1); });
    Keys().Add(Qt::Key_PageUp, [this] { ShowPage(page - 1); });
    Keys().Add(Qt::Key_Home, [this] { ShowPage(0); });
    Keys().Add(Qt::Key_End, [this] { ShowPage(prepared.PageCount() - 1); });
    Keys().Add(Qt::CTRL | Qt::Key_P, [this] { PrintReport(); });

    // The thumbnails must exist before ShowPage, which selects the current page's row among them.
    BuildThumbnails();
    ShowPage(0);
}

// Buttons join the bar in the order of the calls, so the constructor's sequence is the toolbar's
// layout.
QToolButton* TReportPreview::AddButton(const QString& name, const QString& text, const QString& tip)
{
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
}

// Draws every page once before the window appears, so opening takes longer the more pages there
// are. Each item adds itself to the list, which owns it.
void TReportPreview::BuildThumbnails()
{
    for (int i = 0; i < prepared.PageCount(); ++i) {
        // Drawn at twice the thumbnail resolution and smoothed down, which keeps small text from
        // breaking up. An A4 page comes out 265 pixels wide and shrinks to 110 by about 155,
        // within the icon size set below.
        const QImage img = RenderReportPage(prepared, i, kThumbDpi * 2).scaledToWidth(110, Qt::SmoothTransformation);
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(img)), QString::number(i + 1), thumbs);
        item->setSizeHint(QSize(130, img.height() + 24));
    }
    thumbs->setIconSize(QSize(110, 160));
}

// Gives the factor on kScreenDpi. For the fitting modes it is the free room divided by the page's
// size at 100%: 952 pixels of room for a 794 pixel page give about 1.2. Whole page takes the
// smaller of the two ratios, so neither side is cut off.
double TReportPreview::Zoom() const
{
    const double mode = zoomBox->currentData().toDouble();
    const double pageW = prepared.pageSize.width() / 25.4 * kScreenDpi;
    const double pageH = prepared.pageSize.height() / 25.4 * kScreenDpi;
    // Measured on the scroll area with room for the vertical scroll bar, so the
    // zoom does not flip as the bar comes and goes.
    const int frame = 2 * scroll->frameWidth();
    const QSize room(scroll->width() - frame - scroll->verticalScrollBar()->sizeHint().width() - kViewMargin,
                     scroll->height() - frame - kViewMargin);
    if (mode == kFitWidth)
        return std::max(0.1, room.width() / pageW);
    if (mode == kWholePage)
        return std::max(0.1, std::min(room.width() / pageW, room.height() / pageH));
    return mode;
}

void TReportPreview::ShowPage(int index)
{
    // With no pages the upper limit of the clamp would be -1, below the lower one, which
    // std::clamp does not allow.
    if (prepared.PageCount() == 0)
        return;
    // In a report of five pages, index 5 becomes 4 and -1 becomes 0.
    index = std::clamp(index, 0, prepared.PageCount() - 1);
    // Compared before page is overwritten. Only a real change scrolls back to the top; choosing
    // the same page again keeps the reading position.
    const bool changed = index != page;
    page = index;
    // Both controls call ShowPage when their value changes, so without the blockers updating them
    // would enter this method again.
    const QSignalBlocker spinBlock(pageSpin);
    const QSignalBlocker thumbBlock(thumbs);
    pageSpin->setValue(page + 1);
    thumbs->setCurrentRow(page);
    Render();
    if (changed)
        scroll->verticalScrollBar()->setValue(0);
}

void TReportPreview::Render()
{
    if (prepared.PageCount() == 0)
        return;
    const qreal ratio = devicePixelRatioF();
    // On a screen with ratio 2 the page at 100% is drawn at 192 dpi and then marked with that
    // ratio, so it shows at its normal size with twice the detail.
    QImage img = RenderReportPage(prepared, page, kScreenDpi * Zoom() * ratio);
    img.setDevicePixelRatio(ratio);
    pageView->setPixmap(QPixmap::fromImage(img));
    // The scroll area does not resize its widget by itself here, so the label must be given the
    // page's size in logical pixels for the scroll bars to be right.
    pageView->resize(pageView->pixmap().deviceIndependentSize().toSize());
}

bool TReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    // A fixed zoom does not depend on the window, so only the fitting modes repaint. The event
    // still goes on to the base class.
    if (watched == scroll && event->type() == QEvent::Resize && zoomBox->currentData().toDouble() < 0)
        Render();
    return TForm::eventFilter(watched, event);
}

void TReportPreview::PrintReport()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    // Cancelling the dialog prints nothing. The result of PrintPrepared is not needed, because it
    // tells the operator about a refusal itself.
    if (ExecPrinterDialog(printer, this))
        PrintPrepared(printer, prepared);
}

// The suffix chooses the writer as well as completing the file name, so the format follows the
// button pressed, even if the operator types another extension.
void TReportPreview::ExportTo(const QString& filter, const QString& suffix)
{
    QString path = GetSaveFileName(this, QStringLiteral("导出"), DefaultFileName(ExportName(), suffix), filter);
    if (path.isEmpty())
        return;
    // Only a name without any extension is completed: "list" becomes "list.pdf".
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + suffix;
    // One path for most formats; WritePng replaces it with the files it made, one per page. If a
    // writer throws, ShowExported is not reached.
    QStringList written{path};
    if (suffix == u"pdf")
        WritePdf(path, prepared, title);
    else if (suffix == u"png")
        written = WritePng(path, prepared, 150);
    else if (suffix == u"html")
        WriteHtml(path, prepared, title);
    else
        WriteSheet(path, prepared, title);
    ShowExported(written);
}
