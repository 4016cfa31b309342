#pragma once

// A print server of a test's own: a private cupsd with two queues. "QorvelTest"
// (cups-pdf, the default) is stopped, so its jobs wait in the spool; "QorvelPS" is a
// PostScript printer driven by a test's driver file (data/qorvel-test.ppd) whose jobs
// run through the system's filters into a file. start() says why when cupsd,
// cups-pdf or the PostScript filters are not installed.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cups/cups.h>

const QString kCupsd = QStringLiteral("/usr/sbin/cupsd");
const QString kBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString kPdfPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString kPsFilter = QStringLiteral("/usr/lib/cups/filter/pdftops");
const QString kLpadmin = QStringLiteral("/usr/sbin/lpadmin");
const QString kDisable = QStringLiteral("/usr/sbin/cupsdisable");

// A cupsd of the test's own, listening on a socket in a temporary folder.
class PrivateCupsServer {
public:
    // psPpd: the driver file of QorvelPS.
    bool start(const QString& psPpd, QString* why) {
        for (const QString& needed : {kCupsd, kBackend, kPdfPpd, kPsFilter, kLpadmin, kDisable}) {
            if (!QFile::exists(needed)) {
                *why = needed + QStringLiteral(" is missing (install cups-daemon, cups-client, cups-filters and "
                                               "printer-driver-cups-pdf)");
                return false;
            }
        }
        const QDir d(dir_.path());
        for (const char* sub : {"spool", "state", "cache", "ppd", "out"})
            d.mkpath(QString::fromLatin1(sub));
        socket_ = d.filePath(QStringLiteral("cups.sock"));
        output_ = d.filePath(QStringLiteral("out/job.ps"));
        write(QStringLiteral("cupsd.conf"), QStringLiteral("Listen %1\nLogLevel warn\n"
                                                          "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                          "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                                          "  </Limit>\n</Policy>\n")
                                                .arg(socket_));
        // The filters run as another user: cupsd makes its own temporary folder
        // below the spool for them. A file: printer needs FileDevice; the printcap
        // stays in the test's folder.
        write(QStringLiteral("cups-files.conf"),
              QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nStateDir %1/state\n"
                             "CacheDir %1/cache\nErrorLog %1/error_log\nAccessLog %1/access_log\n"
                             "PageLog %1/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                             "Printcap %1/printcap\nFileDevice Yes\n")
                  .arg(dir_.path()));
        server_.start(kCupsd, {QStringLiteral("-f"), QStringLiteral("-c"), d.filePath(QStringLiteral("cupsd.conf")),
                               QStringLiteral("-s"), d.filePath(QStringLiteral("cups-files.conf"))});
        if (!server_.waitForStarted(5000)) {
            *why = QStringLiteral("cupsd did not start: ") + server_.errorString();
            return false;
        }
        for (int i = 0; i < 100 && !QFile::exists(socket_); ++i)
            QThread::msleep(50);
        if (!QFile::exists(socket_)) {
            *why = QStringLiteral("cupsd did not open its socket: ") + log();
            return false;
        }
        qputenv("CUPS_SERVER", socket_.toLocal8Bit());
        cupsSetServer(socket_.toLocal8Bit().constData());
        return admin({"-p", "QorvelTest", "-E", "-v", "cups-pdf:/", "-P", kPdfPpd}, why) &&
               admin({"-d", "QorvelTest"}, why) && run(kDisable, {QStringLiteral("QorvelTest")}, why) &&
               admin({"-p", "QorvelPS", "-E", "-v", QStringLiteral("file:") + output_, "-P", psPpd}, why);
    }
    ~PrivateCupsServer() {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            server_.waitForFinished(5000);
        }
        qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }
    QString log() const {
        QFile f(QDir(dir_.path()).filePath(QStringLiteral("error_log")));
        f.open(QIODevice::ReadOnly);
        return QString::fromLocal8Bit(f.readAll().right(3000));
    }
    // Where QorvelPS writes the PostScript of its last job.
    QString output() const { return output_; }

    // Waits until the newest job of the queue has been printed; false (with the
    // reason) when it stopped or did not end in time.
    bool waitForLastJob(const char* queue, QString* why) const {
        for (int i = 0; i < 600; ++i) {
            cups_job_t* jobs = nullptr;
            const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
            int newest = -1;
            for (int j = 0; j < n; ++j) {
                if (newest < 0 || jobs[j].id > jobs[newest].id)
                    newest = j;
            }
            const ipp_jstate_t state = newest < 0 ? IPP_JSTATE_PENDING : jobs[newest].state;
            cupsFreeJobs(n, jobs);
            if (state == IPP_JSTATE_COMPLETED)
                return true;
            if (state >= IPP_JSTATE_STOPPED) {
                *why = QStringLiteral("the job stopped: ") + log();
                return false;
            }
            QThread::msleep(100);
        }
        *why = QStringLiteral("the job did not end within a minute: ") + log();
        return false;
    }

private:
    void write(const QString& name, const QString& text) {
        QFile f(QDir(dir_.path()).filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(text.toLocal8Bit());
    }
    bool admin(const QStringList& args, QString* why) { return run(kLpadmin, args, why); }
    bool run(const QString& tool, const QStringList& args, QString* why) {
        QProcess p;
        p.start(tool, args);
        if (p.waitForFinished(20000) && p.exitCode() == 0)
            return true;
        *why = tool + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    QTemporaryDir dir_;
    QString socket_, output_;
    QProcess server_;
};
