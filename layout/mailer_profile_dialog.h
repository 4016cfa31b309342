#pragma once

#include "data/profile_file.h"
#include "layout/mailer_profile.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace qorvel::layout {

// "Mailer Profile": the identifiers every Intelligent Mail barcode carries and the
// serial number the next printed piece gets. Ok keeps them in the settings file, once
// they make a tracking code; otherwise it says what is wrong and stays open.
class TMailerProfileDialog : public QDialog {
    Q_OBJECT

public:
    explicit TMailerProfileDialog(ProfileFile file, QWidget* parent = nullptr);
    // The profile as the fields hold it now.
    MailerProfile profile() const;
    QLineEdit* field(const QString& key) const;
    static constexpr int kHelpTopic = 2041;

    void accept() override;

private:
    void showRange();

    ProfileFile file_;
    QLineEdit *mailerId_, *serviceType_, *barcodeId_, *nextSerial_;
    QLabel* range_;
};

}  // namespace qorvel::layout
