#pragma once

#include "rtf/page_settings.h"
#include "rtf/rtf_reader.h"
#include "rtf/text_attributes.h"

#include <QObject>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

namespace qorvel::print {
class TBaseReport;
}

namespace qorvel::rtf {

class PageLayout;

// A letter's rich text: a QTextDocument, which an editor may show and change directly,
// with the page it is printed on, a zoom for drawing, and its transfer to and from RTF.
// Knows nothing of widgets.
class RichDocument : public QObject {
    Q_OBJECT
public:
    explicit RichDocument(QObject* parent = nullptr);
    ~RichDocument() override;

    QTextDocument& text() { return doc_; }
    const QTextDocument& text() const { return doc_; }

    // --- Transfer ----------------------------------------------------------------------
    // Replaces the content and the page settings. Empty bytes give an empty document.
    ReadReport loadRtf(QByteArrayView bytes);
    // False, with a message naming the file, when it cannot be read; the document is then
    // left as it was.
    bool loadFile(const QString& path, QString* error, ReadReport* report = nullptr);
    QByteArray toRtf() const;
    bool saveFile(const QString& path, QString* error) const;
    // Puts an RTF text in at the cursor, replacing its selection; the page settings stay.
    ReadReport insertRtf(QTextCursor& cursor, QByteArrayView bytes);
    // Empties the text; the page settings stay.
    void clear();
    // Takes over the other document's whole content and page settings.
    void copyFrom(const RichDocument& other);
    // Paragraphs and line breaks end with LF.
    QString plainText() const;

    // --- Page and paragraphs -------------------------------------------------------------
    const PageSettings& pageSettings() const { return page_; }
    void setPageSettings(const PageSettings& page);
    ParagraphAttributes paragraphAt(int position) const;
    // Sets the attributes of every paragraph the cursor's selection touches.
    void setParagraph(const QTextCursor& where, const ParagraphAttributes& attributes);

    // --- Insertion point and selection ------------------------------------------------
    QTextCursor cursor() const { return cursor_; }
    void setSelection(int start, int length = 0);

    // --- Drawing ------------------------------------------------------------------------
    int zoom() const { return zoom_; }
    void setZoom(int percent);  // 1..1000
    // Lays the document out anew; changes made through text() do this by themselves.
    void reformat();
    // area: the text area in canvas inches at the current zoom (at 200 % twice the page's).
    int pageCount(QSizeF area) const;
    // Draws the page holding position start with its text area's top-left corner at
    // area.topLeft() (inches from the sheet's corner; the canvas's own origin adds to it),
    // and returns where the next page starts: 0 when this is the last. Pages end where
    // the component's own pagination ends them. For a letter, area is
    // pageSettings().contentInches().
    // REQUIRES: the canvas is printing.
    int renderPage(print::TBaseReport& canvas, const QRectF& area, int start) const;

signals:
    void pageSettingsChanged();

private:
    const PageLayout& layoutFor(QSizeF area) const;

    QTextDocument doc_;
    PageSettings page_;
    int zoom_ = 100;
    QTextCursor cursor_;
    mutable std::unique_ptr<PageLayout> layout_;
    mutable QSizeF layoutArea_;  // twips
};

}  // namespace qorvel::rtf
