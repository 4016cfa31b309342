#pragma once

#include "layout/element_font.h"

#include <QDialog>

class QPlainTextEdit;

namespace qorvel::layout {

// "Multi-line Text Editor": the lines of a text block, at most 254 characters, in
// the block's own font.
class TMultiLineTextEditor : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMaxLength = 254;
    static constexpr int kHelpTopic = 2013;
    TMultiLineTextEditor(const QStringList& lines, const ElementFont& font, QWidget* parent = nullptr);
    QStringList lines() const;
    QPlainTextEdit* editor() const { return edit_; }

private:
    QPlainTextEdit* edit_;
};

}  // namespace qorvel::layout
