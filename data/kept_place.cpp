#include "data/kept_place.h"

#include "data/dataset.h"

namespace qorvel {

KeptPlace::KeptPlace(Dataset& t)
    : t_(t), recno_(t.recNo()), query_(t.query()), order_(t.table() ? t.table()->order() : 0),
      exact_(t.table() && t.table()->exact()) {
    t_.disableControls();
}

KeptPlace::~KeptPlace() {
    if (t_.isOpen()) {
        t_.table()->setExact(exact_);
        if (t_.query() != query_)
            t_.setQuery(query_);
        t_.setOrder(order_);
        if (recno_ == 0 || !t_.goToRecord(recno_))
            t_.first();
    }
    t_.enableControls();
}

}  // namespace qorvel
