#include "rtf/rich_document.h"

#include "rtf/page_layout.h"
#include "rtf/page_painter.h"
#include "rtf/rtf_writer.h"
#include "rtf/units.h"

#include <QFile>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <cmath>

namespace qorvel::rtf {

RichDocument::RichDocument(QObject* parent) : QObject(parent), cursor_(&doc_) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(12);
    doc_.setDefaultFont(font);
    connect(&doc_, &QTextDocument::contentsChanged, this, &RichDocument::reformat);
}

RichDocument::~RichDocument() = default;

ReadReport RichDocument::loadRtf(QByteArrayView bytes) {
    PageSettings page;
    const ReadReport report = readRtf(bytes, doc_, page);
    setPageSettings(page);
    cursor_ = QTextCursor(&doc_);
    return report;
}

bool RichDocument::loadFile(const QString& path, QString* error, ReadReport* report) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    const ReadReport r = loadRtf(bytes);
    if (report)
        *report = r;
    return true;
}

QByteArray RichDocument::toRtf() const { return writeRtf(doc_, page_); }

bool RichDocument::saveFile(const QString& path, QString* error) const {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(toRtf()) >= 0 && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return false;
}

ReadReport RichDocument::insertRtf(QTextCursor& cursor, QByteArrayView bytes) {
    QTextDocument part;
    part.setDefaultFont(doc_.defaultFont());
    PageSettings ignored;
    const ReadReport report = readRtf(bytes, part, ignored);
    cursor.insertFragment(QTextDocumentFragment(&part));
    return report;
}

void RichDocument::clear() {
    doc_.clear();
    cursor_ = QTextCursor(&doc_);
}

void RichDocument::copyFrom(const RichDocument& other) {
    if (&other == this)
        return;
    const bool undo = doc_.isUndoRedoEnabled();
    doc_.setUndoRedoEnabled(false);
    doc_.clear();
    doc_.setDefaultFont(other.doc_.defaultFont());
    QTextCursor(&doc_).insertFragment(QTextDocumentFragment(&other.doc_));
    doc_.setUndoRedoEnabled(undo);
    cursor_ = QTextCursor(&doc_);
    setPageSettings(other.page_);
}

QString RichDocument::plainText() const {
    QString out;
    for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
        out += b.text();
        out += QLatin1Char('\n');
    }
    out.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    return out;
}

void RichDocument::setPageSettings(const PageSettings& page) {
    if (page == page_)
        return;
    page_ = page;
    reformat();
    emit pageSettingsChanged();
}

ParagraphAttributes RichDocument::paragraphAt(int position) const {
    return paragraphAttributes(doc_.findBlock(position).blockFormat());
}

void RichDocument::setParagraph(const QTextCursor& where, const ParagraphAttributes& attributes) {
    QTextCursor c = where;
    c.setBlockFormat(blockFormat(attributes));
}

void RichDocument::setSelection(int start, int length) {
    const int last = std::max(0, doc_.characterCount() - 1);
    cursor_.setPosition(std::clamp(start, 0, last));
    cursor_.setPosition(std::clamp(start + length, 0, last), QTextCursor::KeepAnchor);
}

void RichDocument::setZoom(int percent) { zoom_ = std::clamp(percent, 1, 1000); }

void RichDocument::reformat() { layout_.reset(); }

const PageLayout& RichDocument::layoutFor(QSizeF area) const {
    const double scale = zoom_ / 100.0;
    const QSizeF twips(std::round(inchesToTwips(area.width() / scale)),
                       std::round(inchesToTwips(area.height() / scale)));
    if (!layout_ || twips != layoutArea_) {
        layout_ = std::make_unique<PageLayout>(doc_, twips);
        layoutArea_ = twips;
    }
    return *layout_;
}

int RichDocument::pageCount(QSizeF area) const { return layoutFor(area).pageCount(); }

int RichDocument::renderPage(print::TBaseReport& canvas, const QRectF& area, int start) const {
    if (start < 0 || start >= doc_.characterCount())
        return 0;
    const PageLayout& layout = layoutFor(area.size());
    const int page = layout.pageAt(start);
    drawPieces(canvas, layout.pieces(page), area.topLeft(), zoom_ / 100.0);
    return page + 1 < layout.pageCount() ? layout.pageStart(page + 1) : 0;
}

}  // namespace qorvel::rtf
