#pragma once

#include <QStringList>

namespace qorvel {

class Dataset;

// Moves some fields of a dataset to the front of its grids for a while (the street
// beside the name for a street check) and puts the order back afterwards.
class FieldOrder {
public:
    explicit FieldOrder(Dataset& dataset) : dataset_(dataset) {}
    ~FieldOrder() { restore(); }
    FieldOrder(const FieldOrder&) = delete;
    FieldOrder& operator=(const FieldOrder&) = delete;

    // Puts the fields, in this order, at position `at` onwards.
    void bring(const QStringList& fields, int at);
    // The order from before the first bring(); nothing when none was made.
    void restore();

private:
    Dataset& dataset_;
    QStringList saved_;
};

}  // namespace qorvel
