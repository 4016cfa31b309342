#pragma once

#include <optional>
#include <string>
#include <utility>

namespace qorvel::engine {

// The outcome of an operation. Errors carry a message that names the file and what
// is wrong; they cross the engine boundary as values, never as exceptions.
class Status {
public:
    Status() = default;
    static Status Ok() { return Status(); }
    static Status Error(std::string message) { return Status(std::move(message)); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& message() const { return message_; }

private:
    explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}
    bool failed_ = false;
    std::string message_;
};

// A value, or the status that says why there is none. S is the status type of the
// layer (the engine's here; the layers above carry their messages as Qt strings).
template <typename T, typename S = Status>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(S error) : status_(std::move(error)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const S& status() const { return status_; }
    const auto& message() const { return status_.message(); }

    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

private:
    std::optional<T> value_;
    S status_;
};

}  // namespace qorvel::engine
