#pragma once

#include <QWidget>

namespace qorvel {

class Dataset;

// First, prior, next and last record of a dataset.
class RecordNavigator : public QWidget {
    Q_OBJECT
public:
    explicit RecordNavigator(Dataset& dataset, QWidget* parent = nullptr);
};

}  // namespace qorvel
