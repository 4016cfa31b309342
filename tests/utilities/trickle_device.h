#pragma once

#include <QByteArray>
#include <QIODevice>

// Hands out its data a few bytes per read, so every state of a reader meets the end of
// a block: a quote, a CR before its LF, a UTF-8 character split in two.
class TrickleDevice : public QIODevice {
public:
    explicit TrickleDevice(QByteArray data, qint64 step = 1) : data_(std::move(data)), step_(step) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* out, qint64 max) override {
        const qint64 n = std::min({max, step_, static_cast<qint64>(data_.size()) - pos_});
        std::copy_n(data_.constData() + pos_, n, out);
        pos_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data_;
    qint64 step_;
    qint64 pos_ = 0;
};
