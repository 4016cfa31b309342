#pragma once

#include "app/address_main_model.h"
#include "app/tag_all_window.h"
#include "utilities/lent_address_list.h"

#include "maintenance_tables.h"

#include <QPushButton>

// The window's button with this caption, or null.
inline QPushButton* buttonCaptioned(QWidget& window, const QString& caption) {
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

// The main window's model on a table, lending it to a maintenance window the way the
// main window does: its table, filter, tag id, ToggleTag and the tagging window.
class LentMainTable {
public:
    explicit LentMainTable(const QString& path) {
        model.LoadPreferences();
        model.OpenQVWDBF(path);
    }
    qorvel::LentAddressList lend() {
        return {model.TableQVW(), model.filterExpression(), model.tagId(), [this] { model.ToggleTag(); },
                [this] {
                    TTagAllRecords w(model);
                    w.run();
                }};
    }
    // Whether the record's TAG holds the current tag id.
    bool tagged(uint32_t recno) {
        const auto* t = model.TableQVW().table();
        return QString::fromStdString(t->stringAt(recno, t->fieldIndex("TAG"))) == model.tagId();
    }

    AddressMainModel model;
};
