#pragma once

#include <QElapsedTimer>
#include <QString>

class QLabel;
class QProgressBar;

namespace qorvel {

// Shows a long run's progress on a gauge and a line of text, and lets the window
// handle its events (a Cancel click among them) while the run goes on. Both are
// refreshed only every few milliseconds, so a run over many records is not slowed
// by its own display.
class RunProgress {
public:
    RunProgress(QProgressBar* gauge, QLabel* text);

    // The gauge shows trunc(done / total × 100) while it lies strictly between 0
    // and 100. text() is asked for only when it is shown.
    template <typename Text>
    void step(int done, int total, const Text& text) {
        if (since_.isValid() && since_.elapsed() < kIntervalMs)
            return;
        show(done, total, text());
    }
    // Shows the final state at once.
    void finish(const QString& text);

private:
    static constexpr int kIntervalMs = 40;
    void show(int done, int total, const QString& text);

    QProgressBar* gauge_;
    QLabel* text_;
    QElapsedTimer since_;
};

}  // namespace qorvel
