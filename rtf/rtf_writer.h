#pragma once

#include "rtf/page_settings.h"

#include <QByteArray>

class QTextDocument;

namespace qorvel::rtf {

// The document as RTF, in the form the reader documents: Windows-1252 text with \'hh
// escapes, \uN with a "?" fallback for the rest, every run in a group of its own that
// states all its character properties, and the page settings both for the document
// and for its one section. Lines end with LF.
QByteArray writeRtf(const QTextDocument& document, const PageSettings& page);

}  // namespace qorvel::rtf
