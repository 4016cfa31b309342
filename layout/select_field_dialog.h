#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace qorvel::layout {

// "Select Field": the display labels of the fields a data element may show.
class TSelectField : public QDialog {
    Q_OBJECT

public:
    static constexpr int kHelpTopic = 2020;
    // `current` is selected when it is in the list, else the first entry.
    TSelectField(const QStringList& labels, const QString& current, QWidget* parent = nullptr);
    QString selected() const;
    QListWidget* list() const { return list_; }

private:
    QListWidget* list_;
};

}  // namespace qorvel::layout
