#pragma once

// What the print window tests share: waiting for a window that runs by itself, and
// an address table's worth of people.
#include "address_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <vector>

// Lets a window that runs by itself (the presort, the status window) come to its end.
inline void waitUntil(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// n people of Albany, NY 12345, the eight surnames in turn.
inline std::vector<FixturePerson> people(int n) {
    static const char* const kNames[] = {"Adams", "Baker", "Clark", "Davis", "Evans", "Fox", "Green", "Hill"};
    std::vector<FixturePerson> out;
    for (int i = 0; i < n; ++i)
        out.push_back({.last = kNames[i % 8], .first = "Pat", .city = "Albany", .state = "NY", .zip = "12345"});
    return out;
}
