#pragma once

#include <QString>

class QAbstractButton;
class QDialog;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace qorvel {

class Dataset;

// A button of the maintenance windows: its caption and its "What's this?" text.
// Only the button chosen as the window's default answers Enter.
QPushButton* maintenanceButton(QWidget* parent, const char* caption, const char* whatsThis);

// The bottom row of a maintenance window: the mouse-help button on the left; the
// window's action, "Cancel" (which closes it) and "Help" (its topic) on the right.
struct WindowButtons {
    QHBoxLayout* row;
    QAbstractButton* mouseHelp;
    QPushButton* action;
    QPushButton* cancel;
    QPushButton* help;
    // Hides or shows the two help buttons together (they go while a run is on).
    void showHelp(bool on) const;
    // For a run that cannot be stopped once begun: no help, no action, no Cancel.
    void lockForRun() const;
};
WindowButtons makeWindowButtons(QDialog* window, const char* action, const char* actionWhatsThis,
                                const char* cancelWhatsThis, int helpTopic, const char* helpWhatsThis);

// A run's status line over its gauge; hidden until the run starts.
struct RunPanel {
    QWidget* panel;
    QLabel* status;
    QProgressBar* gauge;
    void start(const QString& status) const;
    // The run's outcome; a run that went through every record shows a full gauge
    // rather than the last throttled step.
    void finish(const QString& status, bool complete) const;
};
RunPanel makeRunPanel(QWidget* parent);

// An edit still open when a window closes is saved; one that cannot be is reported
// and dropped, so that nothing is left half-changed.
void savePendingEdit(Dataset& table);

}  // namespace qorvel
