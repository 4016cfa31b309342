#pragma once

#include <QWidget>

class QHBoxLayout;
class QToolButton;

namespace qorvel::print {

// The row of flat buttons along the top of a preview window, each found by its name.
class PreviewToolbar : public QWidget {
    Q_OBJECT
public:
    explicit PreviewToolbar(QWidget* parent);

    // Adds a button at the end of the row.
    QToolButton* add(const QString& name, const QString& text, const QString& tip);
    QToolButton* tool(const char* name) const;
    QHBoxLayout* row() const { return row_; }

private:
    QHBoxLayout* row_;
};

}  // namespace qorvel::print
