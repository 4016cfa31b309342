#include "run_program.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace {

Finished runToItsEnd(QProcess& p, const QString& program, const QStringList& args, int timeoutMs) {
    p.start(program, args);
    const bool ended = p.waitForFinished(timeoutMs);
    return Finished{ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                    QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

Finished runProgram(const QString& program, const QStringList& args, int timeoutMs) {
    QProcess p;
    return runToItsEnd(p, program, args, timeoutMs);
}

Finished runWithoutDisplay(const QString& program, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    return runToItsEnd(p, program, args, 120000);
}
