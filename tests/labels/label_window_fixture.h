#pragma once

// What the label window tests share: a home with the catalogue and an address table,
// fake printers, and scripts that answer the label design screen.
#include "data/address_list.h"
#include "data/supplied/supplied_tables.h"
#include "labels/choose_label_layout.h"
#include "labels/label_design_screen.h"
#include "labels/select_label.h"
#include "print/printer_device.h"

#include "fake_printers.h"
#include "label_fixture.h"
#include "print_window_helpers.h"
#include "scripted_dialog_service.h"
#include "temp_home.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

// A home with the catalogue, an address table and the table open as the main window has it.
struct Fixture {
    TempHome home;
    ScriptedDialogService dialogs;
    RealPrintersAfterTest restorePrinters;
    FakePrinters printers;
    qorvel::AddressList list;
    explicit Fixture(int records = 40) {
        qorvel::installSuppliedTables(home.file("sysdata"));
        printers.install();
        qorvel::print::PrinterDevice::shared().SelectPrinter(QStringLiteral("PDF file"));
        openAddressList(list, makeAddressTable(home, QStringLiteral("ADD0001"), people(records)));
    }
    // The list with a filter on the city of Albany, or without one.
    qorvel::AddressList& borrowed(bool filterSet = false) {
        list.criteria().texts[7] = filterSet ? QStringLiteral("ALBANY") : QString();
        if (filterSet)
            (void)list.ApplyFilter();
        else
            list.clearFilter();
        return list;
    }

    using Design = std::function<void(qorvel::labels::TLabelDesignScreen&)>;
    // Answers the label design screen: once it has opened, `steps` work in it; then
    // Save (or Cancel).
    void scriptDesign(Design steps, bool save = true) {
        dialogs.windows.push_back([steps, save](QDialog& w) {
            auto& screen = static_cast<qorvel::labels::TLabelDesignScreen&>(w);
            waitUntil([&] { return screen.ready(); });
            steps(screen);
            screen.button(save ? QStringLiteral("SaveButton") : QStringLiteral("CancelButton"))->click();
            return save;
        });
    }
    // In the design screen: Change Layout to a template of the catalogue. The answers
    // go first in the queue, the design screen asking for them now.
    void changeLayoutTo(qorvel::labels::TLabelDesignScreen& screen, const QString& product) {
        dialogs.windows.push_front([product](QDialog& w) {
            auto& picker = static_cast<qorvel::labels::TSelectLabel&>(w);
            picker.makerList()->setCurrentIndex(0);
            picker.productList()->setCurrentIndex(6);  // All
            return picker.selectDescription(product);
        });
        dialogs.windows.push_front([](QDialog& w) {
            static_cast<qorvel::labels::TChooseLabelLayout&>(w).templateButton()->setChecked(true);
            return true;
        });
        screen.button(QStringLiteral("ChangeLayoutButton"))->click();
    }
    // Types a description as the user does.
    static void typeDescription(qorvel::labels::TLabelDesignScreen& screen, const QString& text) {
        QLineEdit* edit = screen.descriptionEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Answers New: the design screen takes a template from the catalogue and the
    // description, and saves.
    void scriptNewFromCatalogue(const QString& product, const QString& description) {
        scriptDesign([this, product, description](qorvel::labels::TLabelDesignScreen& screen) {
            changeLayoutTo(screen, product);
            typeDescription(screen, description);
        });
    }
};
