#include "symbol_selector_dialog.h"

#include "data/dialog_service.h"
#include "layout/dialog_buttons.h"
#include "layout/symbol_fonts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qorvel::layout {

namespace {
constexpr int kFirst = 32, kCount = 224;

QFont displayFont(const ElementFont& f, const QString& text, double points) {
    QFont font = f.toQFont(points, nullptr);
    const DrawableText d = drawableText(f.name(), text);
    if (d.family != f.name())
        font.setFamily(d.family);
    return font;
}
}  // namespace

int TSymbolSelector::columnsFor(int points) {
    if (points >= 6 && points <= 10)
        return 14;
    if (points >= 11 && points <= 20)
        return 10;
    if (points >= 21 && points <= 30)
        return 8;
    if (points >= 31 && points <= 40)
        return 6;
    if (points >= 41 && points <= 50)
        return 4;
    if (points >= 51 && points <= 60)
        return 3;
    if (points >= 61 && points <= 72)
        return 2;
    return 1;
}

QString TSymbolSelector::fontCaption(const ElementFont& f) {
    QString style;
    if (f.italic())
        style = QStringLiteral("Italic ");
    else if (f.bold())
        style = QStringLiteral("Bold ");
    return f.name() + QLatin1Char(' ') + QString::number(f.size()) + QStringLiteral("pt ") + style;
}

TSymbolSelector::TSymbolSelector(const ElementFont& font, QChar character, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SymbolSelector"));
    setWindowTitle(QStringLiteral("Symbol Selector"));
    grid_ = new QTableWidget(this);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setWhatsThis(QStringLiteral("Every character of the font; click the one the element shows."));
    grid_->setMinimumSize(460, 300);
    auto* fontLabel = new QLabel(QStringLiteral("&Font"), this);
    fontButton_ = new QPushButton(this);
    fontButton_->setWhatsThis(QStringLiteral("Chooses the font the characters come from."));
    fontLabel->setBuddy(fontButton_);
    sample_ = new QLabel(this);
    sample_->setMinimumSize(96, 96);
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setFrameShape(QFrame::StyledPanel);
    sample_->setWhatsThis(QStringLiteral("The character chosen."));
    connect(fontButton_, &QPushButton::clicked, this, [this] {
        if (const std::optional<QFont> chosen = dialogs().chooseFont(font_.toQFont(font_.size(), nullptr)))
            setFont(ElementFont::fromQFont(*chosen, font_.color()));
    });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        const int code = kFirst + row * grid_->columnCount() + column;
        if (row >= 0 && column >= 0 && code < kFirst + kCount) {
            code_ = code;
            updateSample();
        }
    });

    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(fontLabel);
    fontRow->addWidget(fontButton_, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(sample_);
    side->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(grid_, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fontRow);
    layout->addLayout(body);
    layout->addLayout(okCancelHelpRow(this, kHelpTopic));

    font_ = font;
    const int code = symbolCode(character);
    code_ = code >= kFirst ? code : kFirst;
    fillGrid();
}

void TSymbolSelector::setFont(const ElementFont& font) {
    font_ = font;
    fillGrid();
}

void TSymbolSelector::fillGrid() {
    fontButton_->setText(fontCaption(font_));
    const int columns = columnsFor(font_.size());
    const int rows = (kCount + columns - 1) / columns;
    QSignalBlocker block(grid_);
    grid_->clear();
    grid_->setColumnCount(columns);
    grid_->setRowCount(rows);
    for (int i = 0; i < kCount; ++i) {
        const QString text(symbolChar(kFirst + i));
        auto* item = new QTableWidgetItem(drawableText(font_.name(), text).text);
        item->setFont(displayFont(font_, text, font_.size()));
        item->setTextAlignment(Qt::AlignCenter);
        grid_->setItem(i / columns, i % columns, item);
    }
    grid_->resizeColumnsToContents();
    grid_->resizeRowsToContents();
    selectCode(code_);
}

void TSymbolSelector::selectCode(int code) {
    code_ = std::clamp(code, kFirst, kFirst + kCount - 1);
    const int columns = grid_->columnCount();
    grid_->setCurrentCell((code_ - kFirst) / columns, (code_ - kFirst) % columns);
    updateSample();
}

QChar TSymbolSelector::character() const { return symbolChar(code_); }

void TSymbolSelector::updateSample() {
    const QString text(symbolChar(code_));
    sample_->setFont(displayFont(font_, text, 40));
    sample_->setText(drawableText(font_.name(), text).text);
}

}  // namespace qorvel::layout
