#include "label_positions_dialog.h"

#include "data/dialog_service.h"
#include "layout/dialog_buttons.h"
#include "print/printer_device.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qorvel::labels {

namespace {
constexpr int kLargestShown = 560;  // pixels of the sheet picture shown without scrolling
// Lengths on the picture: each multiplied by 19.2 and cut to whole pixels.
int px(double inches) { return int(inches * SheetPicture::kPixelsPerInch); }
}  // namespace

SheetPicture::SheetPicture(const SheetLayout& sheet, double sheetWidth, double sheetHeight, PositionMask& mask,
                           QWidget* parent)
    : QWidget(parent), sheet_(sheet), page_(px(sheetWidth), px(sheetHeight)), mask_(mask) {
    setObjectName(QStringLiteral("Sheet"));
    // Room for a letter sheet at least; larger sheets get what they need.
    setFixedSize(std::max(px(8.5), page_.width()) + 2 * kBorder, std::max(px(11), page_.height()) + 2 * kBorder);
    setWhatsThis(QStringLiteral(
        "The label sheet. Red labels are printed on, white ones are left out: click a label to switch it. Use "
        "this to print on a sheet some of whose labels are already used."));
}

QRect SheetPicture::positionRect(int row, int column) const {
    int left = kBorder + px(sheet_.leftMargin) + column * px(sheet_.horizontalPitch);
    int top = kBorder + px(sheet_.topMargin) + row * px(sheet_.verticalPitch);
    if (column >= sheet_.halfAcross() && sheet_.midExtraX > 0)
        left += px(sheet_.midExtraX);
    if (row >= sheet_.halfDown() && sheet_.midExtraY > 0)
        top += px(sheet_.midExtraY);
    return QRect(left, top, px(sheet_.labelWidth), px(sheet_.labelHeight));
}

int SheetPicture::positionAt(QPoint point) const {
    for (int row = 0; row < sheet_.down; ++row)
        for (int column = 0; column < sheet_.across; ++column)
            if (positionRect(row, column).contains(point))
                return row * sheet_.across + column;
    return -1;
}

void SheetPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(QRect(QPoint(kBorder, kBorder), page_));
    for (int row = 0; row < sheet_.down; ++row)
        for (int column = 0; column < sheet_.across; ++column) {
            p.setBrush(mask_.selected(row * sheet_.across + column) ? QColor(Qt::red) : QColor(Qt::white));
            p.drawRect(positionRect(row, column));
        }
}

void SheetPicture::mousePressEvent(QMouseEvent* event) {
    const int position = positionAt(event->position().toPoint());
    // Positions beyond the mask always print; they cannot be switched off.
    if (position < 0 || position >= PositionMask::kPositions)
        return;
    mask_.toggle(position);
    update();
    emit toggled();
}

TSelectSpecificLabels::TSelectSpecificLabels(const SheetLayout& sheet, double sheetWidth, double sheetHeight,
                                             const PositionMask& mask, int copies, bool presort, QWidget* parent)
    : QDialog(parent), positions_(sheet.positions()), mask_(mask) {
    setObjectName(QStringLiteral("TSelectSpecificLabels"));
    setWindowTitle(QStringLiteral("Labels Print"));
    picture_ = new SheetPicture(sheet, sheetWidth, sheetHeight, mask_, this);
    // A sheet larger than the window can show is scrolled.
    QWidget* sheetView = picture_;
    if (picture_->width() > kLargestShown || picture_->height() > kLargestShown) {
        auto* scroll = new QScrollArea(this);
        scroll->setWidget(picture_);
        scroll->setWhatsThis(picture_->whatsThis());
        scroll->setMinimumSize(std::min(picture_->width(), kLargestShown), std::min(picture_->height(), kLargestShown));
        sheetView = scroll;
    }

    auto* all = new QPushButton(QStringLiteral("&All"), this);
    all->setObjectName(QStringLiteral("All"));
    all->setAutoDefault(false);
    all->setWhatsThis(QStringLiteral("Prints on every label of the sheet."));
    auto* none = new QPushButton(QStringLiteral("&None"), this);
    none->setObjectName(QStringLiteral("None"));
    none->setAutoDefault(false);
    none->setWhatsThis(QStringLiteral("Switches every label off, so you can click the few to print on."));
    connect(all, &QPushButton::clicked, this, [this] {
        mask_.setAll(true);
        picture_->update();
    });
    connect(none, &QPushButton::clicked, this, [this] {
        mask_.setAll(false);
        picture_->update();
    });

    copies_ = new QSpinBox(this);
    copies_->setObjectName(QStringLiteral("Copies"));
    copies_->setRange(1, 99);
    copies_->setValue(std::clamp(copies, 1, 99));
    copies_->setWhatsThis(QStringLiteral("How many labels each record gets, one after the other."));
    printers_ = new QComboBox(this);
    printers_->setObjectName(QStringLiteral("Printer"));
    print::PrinterDevice& device = print::PrinterDevice::shared();
    printers_->addItems(device.Printers());
    printers_->setCurrentIndex(device.PrinterIndex());
    printers_->setWhatsThis(QStringLiteral("The printer the labels go to."));
    connect(printers_, &QComboBox::activated, this, [](int index) { print::PrinterDevice::shared().SetPrinterIndex(index); });

    auto* side = new QVBoxLayout;
    side->addWidget(all);
    side->addWidget(none);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(sheetView, 1);
    top->addLayout(side);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Number of each label to print"), copies_);
    form->addRow(QStringLiteral("&Printer"), printers_);
    if (presort) {
        copies_->hide();
        form->labelForField(copies_)->hide();
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(form);
    layout->addLayout(layout::okCancelHelpRow(this, kHelpTopic));
}

int TSelectSpecificLabels::copies() const { return copies_->value(); }

void TSelectSpecificLabels::accept() {
    if (!mask_.anySelected(positions_)) {
        dialogs().information(QStringLiteral("You must select at least one card to print"));
        print::PrinterDevice::shared().setOrientation(print::PageOrientation::Portrait);
        return;
    }
    QDialog::accept();
}

void TSelectSpecificLabels::done(int result) {
    // Whatever the answer, the printer starts from portrait again.
    print::PrinterDevice::shared().setOrientation(print::PageOrientation::Portrait);
    QDialog::done(result);
}

}  // namespace qorvel::labels
