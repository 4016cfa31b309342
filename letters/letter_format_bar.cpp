#include "letters/letter_format_bar.h"

#include "data/dialog_service.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

namespace qorvel::letters {

namespace {

// Alignment pictures: lines of text set as the alignment sets them.
QIcon alignmentIcon(Qt::Alignment a) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 1));
    const int widths[] = {14, 10, 14, 8};
    for (int i = 0; i < 4; ++i) {
        const int w = a == Qt::AlignJustify ? 14 : widths[i];
        const int x = a == Qt::AlignHCenter ? (16 - w) / 2 : a == Qt::AlignRight ? 15 - w : 1;
        p.drawLine(x, 3 + 3 * i, x + w - 1, 3 + 3 * i);
    }
    return QIcon(pm);
}

}  // namespace

TFormatBar::TFormatBar(QTextEdit* editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    setObjectName(QStringLiteral("ToolBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    font_ = new QFontComboBox(this);
    font_->setObjectName(QStringLiteral("Font"));
    font_->setToolTip(QStringLiteral("Font"));
    font_->setAccessibleName(QStringLiteral("Font"));
    font_->setWhatsThis(QStringLiteral("The font of the selected text, or of the text you type next."));
    connect(font_, &QComboBox::textActivated, this, &TFormatBar::setFamily);
    row->addWidget(font_);

    size_ = new QComboBox(this);
    size_->setObjectName(QStringLiteral("FontSize"));
    size_->setToolTip(QStringLiteral("Font Size"));
    size_->setAccessibleName(QStringLiteral("Font Size"));
    size_->setEditable(true);
    size_->setValidator(new QIntValidator(1, 999, size_));
    for (int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 28, 36, 48, 72})
        size_->addItem(QString::number(s));
    size_->setWhatsThis(QStringLiteral("The size in points of the selected text, or of the text you type next. "
                                       "Choose a size or type one and press Enter."));
    connect(size_, &QComboBox::textActivated, this, [this](const QString& text) { setPointSize(text.toDouble()); });
    row->addWidget(size_);

    struct Tool {
        const char* name;
        QString caption, tip, whatsThis;
        QKeySequence key;
        std::function<void()> act;
    };
    const Tool tools[] = {
        {"Bold", QStringLiteral("B"), QStringLiteral("Bold (Ctrl+B)"),
         QStringLiteral("Sets or clears bold for the selected text."), QKeySequence::Bold, [this] { toggleBold(); }},
        {"Italic", QStringLiteral("I"), QStringLiteral("Italic (Ctrl+I)"),
         QStringLiteral("Sets or clears italic for the selected text."), QKeySequence::Italic,
         [this] { toggleItalic(); }},
        {"Underline", QStringLiteral("U"), QStringLiteral("Underline (Ctrl+U)"),
         QStringLiteral("Sets or clears underlining for the selected text."), QKeySequence::Underline,
         [this] { toggleUnderline(); }},
        {"Color", QStringLiteral("A"), QStringLiteral("Text colour"),
         QStringLiteral("Chooses the colour of the selected text."), QKeySequence(), [this] { chooseColor(); }},
        {"AlignLeft", QString(), QStringLiteral("Align left"),
         QStringLiteral("Lines the selected paragraphs up at the left indent."), QKeySequence(),
         [this] { setAlignment(Qt::AlignLeft); }},
        {"AlignCenter", QString(), QStringLiteral("Centre"), QStringLiteral("Centres the selected paragraphs."),
         QKeySequence(), [this] { setAlignment(Qt::AlignHCenter); }},
        {"AlignRight", QString(), QStringLiteral("Align right"),
         QStringLiteral("Lines the selected paragraphs up at the right indent."), QKeySequence(),
         [this] { setAlignment(Qt::AlignRight); }},
        {"Justify", QString(), QStringLiteral("Justify"),
         QStringLiteral("Spreads the lines of the selected paragraphs to both indents."), QKeySequence(),
         [this] { setAlignment(Qt::AlignJustify); }},
    };
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    int i = 0;
    for (const Tool& t : tools) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(t.name));
        b->setText(t.caption);
        b->setToolTip(t.tip);
        b->setWhatsThis(t.whatsThis);
        b->setAutoRaise(true);
        b->setCheckable(std::string_view(t.name) != "Color");
        QFont f = b->font();
        f.setBold(i == 0);
        f.setItalic(i == 1);
        f.setUnderline(i == 2);
        b->setFont(f);
        if (i >= 4)
            b->setIcon(alignmentIcon(alignments[i - 4]));
        if (!t.key.isEmpty()) {
            // The keys work in the text box, where the user types.
            auto* action = new QAction(b);
            action->setShortcut(t.key);
            action->setShortcutContext(Qt::WidgetShortcut);
            connect(action, &QAction::triggered, this, t.act);
            editor_->addAction(action);
        }
        connect(b, &QToolButton::clicked, this, t.act);
        row->addWidget(b);
        if (i == 3 || i == 7)
            row->addSpacing(8);
        ++i;
    }
    row->addStretch();
    connect(editor_, &QTextEdit::currentCharFormatChanged, this, &TFormatBar::showFormat);
    connect(editor_, &QTextEdit::cursorPositionChanged, this, &TFormatBar::showFormat);
    showFormat();
}

QToolButton* TFormatBar::tool(const char* name) const { return findChild<QToolButton*>(QLatin1String(name)); }

void TFormatBar::merge(const QTextCharFormat& format) {
    editor_->mergeCurrentCharFormat(format);
    editor_->setFocus();
    showFormat();
}

void TFormatBar::setFamily(const QString& family) {
    if (family.isEmpty())
        return;
    QTextCharFormat f;
    f.setFontFamilies({family});
    merge(f);
}

void TFormatBar::setPointSize(double points) {
    if (points <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    merge(f);
}

void TFormatBar::toggleBold() {
    QTextCharFormat f;
    f.setFontWeight(editor_->currentCharFormat().fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
    merge(f);
}

void TFormatBar::toggleItalic() {
    QTextCharFormat f;
    f.setFontItalic(!editor_->currentCharFormat().fontItalic());
    merge(f);
}

void TFormatBar::toggleUnderline() {
    QTextCharFormat f;
    f.setFontUnderline(!editor_->currentCharFormat().fontUnderline());
    merge(f);
}

void TFormatBar::chooseColor() {
    const QBrush now = editor_->currentCharFormat().foreground();
    const std::optional<QColor> color = dialogs().chooseColor(now.style() == Qt::NoBrush ? QColor(Qt::black) : now.color());
    if (!color)
        return;
    QTextCharFormat f;
    f.setForeground(*color);
    merge(f);
}

void TFormatBar::setAlignment(Qt::Alignment alignment) {
    editor_->setAlignment(alignment);
    editor_->setFocus();
    showFormat();
}

void TFormatBar::showFormat() {
    const QTextCharFormat f = editor_->currentCharFormat();
    const QFont font = f.font();
    const QFont shown = font.families().isEmpty() && !f.hasProperty(QTextFormat::FontFamilies)
                            ? editor_->document()->defaultFont()
                            : font;
    font_->blockSignals(true);
    font_->setCurrentFont(QFont(shown.families().value(0, shown.family())));
    font_->blockSignals(false);
    const double points = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize()
                                                                    : editor_->document()->defaultFont().pointSizeF();
    size_->setEditText(QString::number(points));
    tool("Bold")->setChecked(f.fontWeight() > QFont::Normal);
    tool("Italic")->setChecked(f.fontItalic());
    tool("Underline")->setChecked(f.fontUnderline());
    const Qt::Alignment a = editor_->alignment() & Qt::AlignHorizontal_Mask;
    tool("AlignLeft")->setChecked(a == Qt::AlignLeft || a == Qt::AlignLeading);
    tool("AlignCenter")->setChecked(a == Qt::AlignHCenter);
    tool("AlignRight")->setChecked(a == Qt::AlignRight || a == Qt::AlignTrailing);
    tool("Justify")->setChecked(a == Qt::AlignJustify);
}

}  // namespace qorvel::letters
