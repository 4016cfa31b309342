#pragma once

// RTF as this reader takes it.
//
// An RTF text is one group: "{\rtf1" ... "}". Inside, four kinds of token follow each
// other (RtfLexer splits them):
//   {  }              open and close a group; a group's formatting ends with it
//   \word  \wordN     a control word, letters with an optional signed number; one blank
//                     after it belongs to the word
//   \x                a control symbol: \~ no-break space, \- optional hyphen, \_ no-break
//                     hyphen, \{ \} \\ literal, \* "skip this group unless you know its
//                     first word", \'hh one byte of text in the current code page
//   text              bytes of text; CR and LF mean nothing
// \binN is followed by N raw bytes that are data, not tokens.
//
// Document header: \ansicpgN (code page of \'hh and of 8-bit text; 1252 if none; a
// font's \fcharsetN or \cpgN overrides it while that font is current), \deffN (default
// font), \ucN (see \u below), {\fonttbl {\fN\fcharsetM name;} ...} (names end with ";",
// groups inside entries are skipped), {\colortbl \redR\greenG\blueB; ...} (an entry with
// no colour words is "automatic"; \cfN counts entries from 0).
//
// Page, in twips (1/1440 inch): \paperw \paperh \margl \margr \margt \margb for the
// document; \pgwsxn \pghsxn \marglsxn \margrsxn \margtsxn \margbsxn for a section, which
// win over the document's values (only the first section's are kept). Absent values
// take RTF's defaults: 12240 x 15840, left and right 1800, top and bottom 1440.
//
// Paragraph properties, reset by \pard and taken from their state at the paragraph
// mark \par: \ql \qc \qr \qj; \liN \riN \fiN indents; \sbN \saN space before and after;
// \slN with \slmultN (see ParagraphAttributes); \txN tab stops, of the kind of a \tqr,
// \tqc or \tqdec just before; \pagebb page break before; \keepn keep with next.
// Character properties, reset by \plain (font \deff, 12 pt): \fN font, \fsN size in
// half-points, \b \i \ul (and its styled forms, ended by \ulnone) \strike, each turned
// off by a parameter 0; \cfN colour; \super \sub \nosupersub; \v hidden (dropped).
//
// Text: \uN is one UTF-16 unit (N below 0 means N + 65536) followed by \ucN characters
// (bytes, \'hh escapes or control words) of fallback that are skipped; \ucN is group
// state, 1 by default. \tab, \line (line break inside the paragraph), \page (a page
// break: what follows starts a new page), \sect (ends a paragraph; a page break unless
// the next section says \sbknone), \cell and \row (a table flattened to tab-separated
// lines), and named characters (\emdash \endash \bullet \lquote \rquote \ldblquote
// \rdblquote \emspace \enspace ...).
//
// Destinations skipped with everything inside: any {\*\word ...} the reader does not
// know, the style sheet, \info, headers, footers, footnotes, annotations, field
// instructions (a field's \fldrslt text is kept), \nonshppict. Pictures (\pict, \object,
// \shp) are replaced by the text "[picture]".
//
// Damaged input: a text that breaks off is loaded up to the break; more "}" than "{"
// end the document; groups nested deeper than a few hundred levels are read as if flat;
// numbers are clamped to sensible ranges. The report names what was lost.

#include "rtf/page_settings.h"

#include <QByteArrayView>
#include <QStringList>

class QTextCursor;
class QTextDocument;

namespace qorvel::rtf {

// What a read could not take over as written, for the user.
struct ReadReport {
    bool plainText = false;  // the bytes were not RTF and loaded as plain text
    QStringList problems;

    bool clean() const { return !plainText && problems.isEmpty(); }
    QString summary() const;  // one message, empty when clean
};

// The placeholder that stands where a picture was.
inline const QString kPicturePlaceholder = QStringLiteral("[picture]");

// True when the bytes begin as RTF does: "{\rtf", after blanks or a UTF-8 byte-order mark.
bool looksLikeRtf(QByteArrayView bytes);

// Replaces the document's content with the RTF text and its page settings. Never fails:
// damaged input loads as far as it can be followed, and bytes that are not RTF load as
// plain text (UTF-8 when they are valid UTF-8, else Windows-1252).
ReadReport readRtf(QByteArrayView bytes, QTextDocument& document, PageSettings& page);

}  // namespace qorvel::rtf
