#pragma once

#include "engine/status.h"

#include <QString>
#include <utility>

namespace qorvel {

// The outcome of an operation above the engine. A failure carries the message the
// user reads (what, where, what to do); windows and models decide how to show it,
// a batch command prints it. A failure without a message needs no telling: the user
// cancelled, or the refusal is shown otherwise (a beep).
class [[nodiscard]] Status {
public:
    Status() = default;
    static Status Ok() { return Status(); }
    static Status Error(QString message) { return Status(std::move(message)); }
    static Status Cancelled() { return Status(QString()); }
    // The engine's message, as it gave it.
    static Status From(const engine::Status& st) {
        return st.ok() ? Ok() : Error(QString::fromStdString(st.message()));
    }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const QString& message() const { return message_; }

private:
    explicit Status(QString message) : failed_(true), message_(std::move(message)) {}
    bool failed_ = false;
    QString message_;
};

template <typename T>
class [[nodiscard]] Result : public engine::Result<T, Status> {
public:
    using engine::Result<T, Status>::Result;
};

}  // namespace qorvel
