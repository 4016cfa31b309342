#pragma once

#include <QHash>
#include <QString>

class FieldEditor;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QWidget;

namespace qorvel {
class Dataset;
}

// The main window's controls, built in their places with their labels, hints and
// "What's this?" texts; the window binds them to the model and its commands.
struct MainForm {
    // Builds every control into the window (its central widget and status bar),
    // with the editors bound to the table's fields.
    void build(QMainWindow& window, qorvel::Dataset& table);

    QHash<QString, FieldEditor*> editors;  // by field name
    QHash<QString, QPushButton*> buttons;  // by control name: "Labels", "Save", "DialPhone1"
    QStackedWidget* recordArea = nullptr;
    QWidget* record = nullptr;
    QWidget* noData = nullptr;
    QTabWidget* notebook = nullptr;
    QPlainTextEdit* memo = nullptr;
    QLineEdit* displayDate = nullptr;
    QCheckBox* tagged = nullptr;
    QLabel* sortStatus = nullptr;
    QLabel* filterStatus = nullptr;
};

// The "What's this?" text of a control of the main window, by its name.
QString mainWhatsThis(const QString& name);
