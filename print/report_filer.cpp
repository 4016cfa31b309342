#include "report_filer.h"

namespace qorvel::print {

TReportFiler::TReportFiler(QByteArray& stream, PrinterDevice& device) : TBaseReport(device), stream_(stream) {
    StatusFormat = QStringLiteral("Printing page %p");
}

Status TReportFiler::openOutput() {
    stream_.clear();
    recorder_.emplace(stream_);
    return Status::Ok();
}

Status TReportFiler::closeOutput(bool) {
    // An aborted recording keeps the pages made so far; the caller decides whether to show them.
    recorder_.reset();
    return Status::Ok();
}

}  // namespace qorvel::print
