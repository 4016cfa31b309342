#include "letters/rtf_preview_form.h"

#include "data/dialog_service.h"
#include "letters/letter_merge.h"
#include "print/magnify_cursor.h"
#include "print/printer_device.h"
#include "rtf/page_image.h"
#include "ui/help_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace qorvel::letters {

namespace {

constexpr int kHelpTopic = 1086;

}  // namespace

TRTFPreviewForm::TRTFPreviewForm(Dataset& addresses, QWidget* parent) : QDialog(parent), addresses_(addresses) {
    setObjectName(QStringLiteral("TRTFPreviewForm"));
    setWindowTitle(QStringLiteral("Preview Letters"));
    setSizeGripEnabled(true);
    resize(760, 640);
    auto* layout = new QVBoxLayout(this);
    toolbar_ = new print::PreviewToolbar(this);
    QHBoxLayout* tools = toolbar_->row();
    tools->setSpacing(2);
    layout->addWidget(toolbar_);

    QStyle* st = style();
    struct Tool {
        const char* name;
        const char* text;
        const char* tip;
        const char* whatsThis;
        void (TRTFPreviewForm::*slot)();
        QStyle::StandardPixmap icon;
    };
    const Tool toolList[] = {
        {"zoomIn", "Zoom &In", "Zoom in", "Shows the page a quarter larger, up to about one and a half times its size.",
         &TRTFPreviewForm::ZoomIn, QStyle::SP_CustomBase},
        {"zoomOut", "Zoom &Out", "Zoom out", "Shows the page a quarter smaller, down to about half its size.",
         &TRTFPreviewForm::ZoomOut, QStyle::SP_CustomBase},
        {"pageWidth", "Page &Width", "Fit the page to the window's width",
         "Sizes the page so that its width fills the window.", &TRTFPreviewForm::PageWidth, QStyle::SP_CustomBase},
        {"wholePage", "W&hole Page", "Show the whole page", "Sizes the page so that all of it fits in the window.",
         &TRTFPreviewForm::WholePage, QStyle::SP_CustomBase},
        {"previousPage", "Previous Page", "Previous page", "Shows the page before this one of the letter.",
         &TRTFPreviewForm::PreviousPage, QStyle::SP_ArrowBack},
        {"nextPage", "Next Page", "Next page", "Shows the next page of the letter.",
         &TRTFPreviewForm::NextPage, QStyle::SP_ArrowForward},
        {"firstRecord", "First Record", "First record",
         "Merges the letter with the first address record; the main window moves there too.",
         &TRTFPreviewForm::FirstRecord, QStyle::SP_MediaSkipBackward},
        {"priorRecord", "Prior Record", "Previous record",
         "Merges the letter with the previous address record; the main window moves there too.",
         &TRTFPreviewForm::PriorRecord, QStyle::SP_MediaSeekBackward},
        {"nextRecord", "Next Record", "Next record",
         "Merges the letter with the next address record; the main window moves there too.",
         &TRTFPreviewForm::NextRecord, QStyle::SP_MediaSeekForward},
        {"lastRecord", "Last Record", "Last record",
         "Merges the letter with the last address record; the main window moves there too.",
         &TRTFPreviewForm::LastRecord, QStyle::SP_MediaSkipForward},
    };
    for (const Tool& t : toolList) {
        QToolButton* b = toolbar_->add(QLatin1String(t.name), QString::fromLatin1(t.text), QString::fromLatin1(t.tip));
        b->setWhatsThis(QString::fromLatin1(t.whatsThis));
        if (t.icon != QStyle::SP_CustomBase) {
            b->setIcon(st->standardIcon(t.icon));
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
        connect(b, &QToolButton::clicked, this, t.slot);
    }
    // The arrows come in two groups, each named.
    auto name = [&](const char* before, const QString& text) {
        const int at = tools->indexOf(tool(before));
        tools->insertSpacing(at, 12);
        tools->insertWidget(at + 1, new QLabel(text, toolbar_));
    };
    name("previousPage", QStringLiteral("Page"));
    name("firstRecord", QStringLiteral("Record"));
    tools->addStretch(1);
    tools->addWidget(makeMouseHelpButton(toolbar_));
    QToolButton* ok = toolbar_->add(QStringLiteral("ok"), QStringLiteral("Ok"), QStringLiteral("Close the preview"));
    ok->setWhatsThis(QStringLiteral("Closes the preview; the main window stays on the record shown last."));
    connect(ok, &QToolButton::clicked, this, &QDialog::accept);
    QToolButton* help = toolbar_->add(QStringLiteral("help"), QStringLiteral("Help"), QStringLiteral("Help on the preview"));
    help->setWhatsThis(QStringLiteral("Opens the help topic of the letter preview."));
    connect(help, &QToolButton::clicked, this, [this] { showHelpTopic(kHelpTopic, this); });

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scroll"));
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setWhatsThis(QStringLiteral("The letter as it prints for the current record. Click to zoom in; "
                                         "click with the right button to zoom out. Up and Down scroll."));
    page_ = new QLabel(scroll_);
    page_->setObjectName(QStringLiteral("page"));
    page_->setAutoFillBackground(true);
    QPalette white = page_->palette();
    white.setColor(QPalette::Window, Qt::white);
    page_->setPalette(white);
    page_->setCursor(print::magnifyCursor());
    page_->installEventFilter(this);
    page_->setWhatsThis(scroll_->whatsThis());
    scroll_->setWidget(page_);
    layout->addWidget(scroll_, 1);
}

QToolButton* TRTFPreviewForm::tool(const char* name) const { return toolbar_->tool(name); }

QSize TRTFPreviewForm::viewport() const {
    // The area inside the frame less a vertical scroll bar, whether one shows now or not,
    // so that fitting gives the same zoom every time and the width fit needs no
    // horizontal bar.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int frame = 2 * scroll_->frameWidth();
    return QSize(scroll_->width() - frame - bar - 2, scroll_->height() - frame - 2);
}

void TRTFPreviewForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    if (const QScreen* s = screen())
        dpi_ = qRound(s->logicalDotsPerInchX());
    model_.setZoom(LetterPreviewModel::fittingZoom(viewport().width(), template_.pageSettings().width, dpi_));
    merge();
    ready_ = true;
    scroll_->setFocus();
    ZoomChanged();
}

void TRTFPreviewForm::merge() {
    final_.clear();
    final_.copyFrom(template_);
    const FieldReader field = [this](const QString& name) { return addresses_.text(name); };
    ReplaceTokens(final_, mergeValues(field, today_));
}

void TRTFPreviewForm::ZoomChanged() {
    if (!ready_)
        return;
    const LetterPreviewModel::Geometry g = model_.geometry(final_.pageSettings(), dpi_);
    page_->setFixedSize(g.panel);
    page_->setVisible(true);
    drawPage();
}

void TRTFPreviewForm::drawPage() {
    const LetterPreviewModel::Geometry g = model_.geometry(final_.pageSettings(), dpi_);
    final_.setZoom(model_.zoom());
    const rtf::PageImage page =
        rtf::renderPageImage(final_, print::PrinterDevice::shared(), dpi_, g.panel, g.box.topLeft(), model_.start());
    if (page.image.isNull()) {
        page_->setPixmap(QPixmap());
        model_.setNextStart(0);
        updateControls();
        dialogs().error(kDrawError);
        return;
    }
    page_->setPixmap(QPixmap::fromImage(page.image));
    model_.setNextStart(page.next);
    updateControls();
}

void TRTFPreviewForm::updateControls() {
    setWindowTitle(model_.caption());
    tool("nextPage")->setEnabled(model_.hasNextPage());
    tool("previousPage")->setEnabled(model_.hasPreviousPage());
    tool("zoomIn")->setEnabled(model_.zoom() < LetterPreviewModel::kZoomInLimit);
    tool("zoomOut")->setEnabled(model_.zoom() > LetterPreviewModel::kZoomOutLimit);
}

void TRTFPreviewForm::ZoomIn() {
    if (model_.zoomIn())
        ZoomChanged();
}

void TRTFPreviewForm::ZoomOut() {
    if (model_.zoomOut())
        ZoomChanged();
}

void TRTFPreviewForm::PageWidth() {
    model_.setZoom(LetterPreviewModel::fittingZoom(viewport().width(), final_.pageSettings().width, dpi_));
    ZoomChanged();
}

void TRTFPreviewForm::WholePage() {
    model_.setZoom(LetterPreviewModel::fittingZoom(viewport().height(), final_.pageSettings().height, dpi_));
    ZoomChanged();
}

void TRTFPreviewForm::NextPage() {
    if (!model_.nextPage())
        return;
    drawPage();
    scroll_->verticalScrollBar()->setValue(0);
}

void TRTFPreviewForm::PreviousPage() {
    if (!model_.previousPage())
        return;
    drawPage();
    scroll_->verticalScrollBar()->setValue(0);
}

void TRTFPreviewForm::FirstRecord() { recordMoved(addresses_.first()); }
void TRTFPreviewForm::PriorRecord() { recordMoved(addresses_.prior()); }
void TRTFPreviewForm::NextRecord() { recordMoved(addresses_.next()); }
void TRTFPreviewForm::LastRecord() { recordMoved(addresses_.last()); }

void TRTFPreviewForm::recordMoved(bool) {
    // Every press shows the record now current from its first page, moved or not.
    model_.resetPages();
    merge();
    ZoomChanged();
    scroll_->verticalScrollBar()->setValue(0);
}

bool TRTFPreviewForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == page_ && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        mouse->button() == Qt::LeftButton ? ZoomIn() : ZoomOut();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qorvel::letters
