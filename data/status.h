#pragma once

#include "engine/status.h"

#include <QString>
#include <optional>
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
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Status error) : status_(std::move(error)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const Status& status() const { return status_; }
    const QString& message() const { return status_.message(); }

    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

private:
    std::optional<T> value_;
    Status status_;
};

}  // namespace qorvel
