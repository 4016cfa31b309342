#include "run_progress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace qorvel {

RunProgress::RunProgress(QProgressBar* gauge, QLabel* text) : gauge_(gauge), text_(text) {}

void RunProgress::show(int done, int total, const QString& text) {
    const int percent = total > 0 ? int(qint64(done) * 100 / total) : 0;
    if (gauge_ && percent > 0 && percent < 100)
        gauge_->setValue(percent);
    if (text_)
        text_->setText(text);
    since_.start();
    QCoreApplication::processEvents();
}

void RunProgress::finish(const QString& text) {
    if (text_)
        text_->setText(text);
    since_.invalidate();
}

}  // namespace qorvel
