#pragma once

#include <QDialog>
#include <optional>

class QListWidget;

namespace qorvel::envelopes {

// "Envelope Size": the sixteen envelope sizes with the given code preselected (an
// unknown code selects the first). Ok gives the chosen code; no selection keeps the
// given one.
class TChooseEnvelopeLayout : public QDialog {
    Q_OBJECT
public:
    explicit TChooseEnvelopeLayout(int code, QWidget* parent = nullptr);

    // After Ok.
    int chosenCode() const;
    QListWidget* sizeList() const { return list_; }

    static constexpr int kHelpTopic = 4011;

private:
    int given_;
    QListWidget* list_;
};

// Shows the dialog; the chosen code, or nullopt when cancelled.
std::optional<int> chooseEnvelopeSize(int code, QWidget* parent);

}  // namespace qorvel::envelopes
