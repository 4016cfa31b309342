#include "layout/design_screen_parts.h"

#include "data/dialog_service.h"
#include "data/settings_file.h"
#include "layout/base_panel.h"
#include "layout/selection_frame.h"
#include "layout/zoom_control.h"
#include "layout/zoom_steps.h"
#include "print/units.h"
#include "ui/command_button.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>

namespace qorvel::layout {

namespace {
// Inches of the layout whatever the zoom: a point an inch in reads 1.00 at 150 % too.
QString inches(int pixels, float zoom) {
    return QString::number(pixels / (units::kLayoutPixelsPerInch * double(zoom)), 'f', 2);
}
}  // namespace

QString pointerCaption(const QString& prefix, int pixels, float zoom) { return prefix + inches(pixels, zoom); }

QString selectionCaption(QSize pixels, float zoom) {
    return QStringLiteral("Width: %1  Height: %2").arg(inches(pixels.width(), zoom), inches(pixels.height(), zoom));
}

DefaultFont loadSurfaceFont(TGBasePanel& surface, const QString& section) {
    const DefaultFont kept = DefaultFont::load(settingsFile(), section);
    ElementFont font(kept.name, kept.size, surface.Font.color());
    TFontStyles style;
    style.setFlag(fsBold, kept.bold);
    style.setFlag(fsItalic, kept.italic);
    font.setStyle(style);
    surface.Font = font;
    return kept;
}

bool chooseSurfaceFont(TGBasePanel& surface, DefaultFont& font, const QString& section) {
    const std::optional<QFont> chosen = dialogs().chooseFont(surface.Font.toQFont(surface.Font.size(), nullptr));
    if (!chosen)
        return false;
    surface.Font = ElementFont::fromQFont(*chosen, surface.Font.color());
    font = DefaultFont::fromFont(*chosen);
    ProfileFile file = settingsFile();
    if (!font.save(file, section))
        dialogs().error(QStringLiteral("The default font could not be kept for next time: %1 cannot be written.")
                            .arg(QDir::toNativeSeparators(file.path())));
    return true;
}

std::array<QPushButton*, 4> makeRecordButtons(QWidget* window, bool enabled) {
    const struct {
        const char *name, *text, *hint;
        QStyle::StandardPixmap icon;
    } records[] = {
        {"RecordFirst", "First", "Move to the first database record", QStyle::SP_MediaSkipBackward},
        {"RecordPrev", "Previous", "Move to the previous database record", QStyle::SP_MediaSeekBackward},
        {"RecordNext", "Next", "Move to the next database record", QStyle::SP_MediaSeekForward},
        {"RecordLast", "Last", "Move to the last database record", QStyle::SP_MediaSkipForward},
    };
    std::array<QPushButton*, 4> buttons{};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto& r = records[i];
        QPushButton* b = commandButton(window, r.name, QString(),
                                       QStringLiteral("%1: database elements show its values.").arg(QLatin1String(r.hint)));
        b->setIcon(window->style()->standardIcon(r.icon));
        b->setToolTip(QLatin1String(r.hint));
        b->setAccessibleName(QLatin1String(r.text));
        b->setEnabled(enabled);
        buttons[i] = b;
    }
    return buttons;
}

DesignArea::DesignArea(QWidget* window) : QObject(window) {
    scrollBox_ = new QScrollArea(window);
    scrollBox_->setObjectName(QStringLiteral("ScrollBox1"));
    scrollBox_->setAlignment(Qt::AlignCenter);
    scrollBox_->setWidgetResizable(false);
    paper_ = new QWidget;
    paper_->setObjectName(QStringLiteral("DesignPaper"));
}

DesignArea::~DesignArea() = default;

void DesignArea::setSurface(TGBasePanel* surface) {
    surface_ = surface;
    surface_->move(kSurfaceInset, kSurfaceInset);
    scrollBox_->setWidget(paper_);
    surface_->installEventFilter(this);
    surface_->Frame()->installEventFilter(this);
}

void DesignArea::setReadouts(QLabel* left, QLabel* top, QLabel* size) {
    left_ = left;
    top_ = top;
    size_ = size;
}

void DesignArea::fit() {
    paper_->resize(surface_->width() + 2 * kSurfaceInset, surface_->height() + 2 * kSurfaceInset);
}

void DesignArea::showPointer(QPoint pos) {
    const TGHandle* frame = surface_->Frame();
    const QPoint at = frame->Count() > 0 ? frame->ElementArea().topLeft() : pos;
    left_->setText(pointerCaption(QStringLiteral("Left: "), at.x(), surface_->Scale()));
    top_->setText(pointerCaption(QStringLiteral("Top: "), at.y(), surface_->Scale()));
}

void DesignArea::showSelection() {
    const TGHandle* frame = surface_->Frame();
    if (frame->Count() == 0) {
        if (size_)
            size_->clear();
        return;
    }
    const QRect area = frame->ElementArea();
    const float zoom = surface_->Scale();
    left_->setText(pointerCaption(QStringLiteral("Left: "), area.left(), zoom));
    top_->setText(pointerCaption(QStringLiteral("Top: "), area.top(), zoom));
    if (size_)
        size_->setText(selectionCaption(area.size(), zoom));
}

void DesignArea::stepZoom(bool in, ZoomControl* zoom, bool& quiet, const std::function<void(float)>& sizeAt) {
    surface_->Frame()->ClearSelection();
    const float now = surface_->Scale();
    const std::optional<float> next = in ? ZoomSteps::in(now) : ZoomSteps::out(now);
    if (next) {
        const bool was = quiet;
        quiet = true;
        surface_->SetZoom(*next);
        sizeAt(*next);
        quiet = was;
    }
    zoom->setZoom(surface_->Scale());
    fit();
    showSelection();
}

bool DesignArea::eventFilter(QObject* watched, QEvent* event) {
    if (surface_ && watched == surface_ && event->type() == QEvent::Resize) {
        fit();
    } else if (surface_ && watched == surface_->Frame()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide: QMetaObject::invokeMethod(this, &DesignArea::showSelection, Qt::QueuedConnection); break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qorvel::layout
