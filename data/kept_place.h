#pragma once

#include <QString>
#include <cstdint>

namespace qorvel {

class Dataset;

// A print run's hold on the address table: the condition, order, exact-match setting
// and current record as the run found them, given back however the run ends; the
// table's bound controls stay quiet meanwhile.
class KeptPlace {
public:
    explicit KeptPlace(Dataset& table);
    ~KeptPlace();
    KeptPlace(const KeptPlace&) = delete;
    KeptPlace& operator=(const KeptPlace&) = delete;

    // The record that was current (0: none).
    uint32_t recno() const { return recno_; }

private:
    Dataset& t_;
    uint32_t recno_;
    QString query_;
    int order_;
    bool exact_;
};

}  // namespace qorvel
