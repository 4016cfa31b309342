#pragma once

#include "data/address_list.h"

#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QPushButton;

namespace qorvel {

class RecordGrid;

// The records a check found, for correcting and tagging: notes above an editable
// grid, a navigator, and the buttons that save or drop a change, tag one record and
// tag them all.
class FoundRecordsPanel : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QStringList notes;       // lines above the grid
        const char* save;        // the save button's caption
        const char* undo;        // the button that drops the change
        QString tagAllQuestion;  // asked before tagging them all
    };
    FoundRecordsPanel(AddressList& list, const Texts& texts, QWidget* parent);

    RecordGrid* grid() const { return grid_; }
    // A button of the window's own, placed before the others.
    QPushButton* addButton(const char* caption, const char* whatsThis);
    void TagAllClick();

private:
    AddressList& list_;
    QString tagAllQuestion_;
    RecordGrid* grid_;
    QHBoxLayout* buttons_;
    int ownButtons_ = 0;
};

}  // namespace qorvel
