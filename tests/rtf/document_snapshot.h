#pragma once

#include "rtf/text_attributes.h"

#include <QTextDocument>
#include <ostream>
#include <vector>

// A document as the component sees it, for comparing two documents and for naming
// the difference when they are not the same.
struct RunSnapshot {
    QString text;
    qorvel::rtf::CharAttributes attributes;
    friend bool operator==(const RunSnapshot&, const RunSnapshot&) = default;
};

struct ParagraphSnapshot {
    QString text;
    qorvel::rtf::ParagraphAttributes attributes;
    std::vector<RunSnapshot> runs;     // adjacent runs with the same attributes joined
    qorvel::rtf::CharAttributes mark;  // the paragraph mark's, compared for empty paragraphs only
    friend bool operator==(const ParagraphSnapshot& a, const ParagraphSnapshot& b) {
        return a.text == b.text && a.attributes == b.attributes && a.runs == b.runs &&
               (!a.text.isEmpty() || a.mark == b.mark);
    }
};

std::vector<ParagraphSnapshot> snapshot(const QTextDocument& doc);

// The attributes of text that occurs in the document, checked to be the same for each of
// its characters; fails the test when the text is missing or mixed.
qorvel::rtf::CharAttributes attributesOf(const QTextDocument& doc, const QString& text);

QString fixturePath(const QString& name);

namespace qorvel::rtf {
void PrintTo(const CharAttributes& a, std::ostream* os);
void PrintTo(const ParagraphAttributes& a, std::ostream* os);
}  // namespace qorvel::rtf
void PrintTo(const RunSnapshot& r, std::ostream* os);
void PrintTo(const ParagraphSnapshot& p, std::ostream* os);
