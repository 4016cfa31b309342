#pragma once

#include "data/dataset.h"
#include "labels/label_definition.h"
#include "labels/template_catalogue.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace qorvel {
class DatasetModel;
}

namespace qorvel::labels {

// "Select Label Template": the catalogue of label stock narrowed by maker and
// product type (and, if asked, to A4 and A5 sheets), with the chosen product's sizes
// beside the list. Ok takes the chosen product's geometry into the definition.
class TSelectLabel : public QDialog {
    Q_OBJECT
public:
    // Opens the catalogue; when it cannot be opened the user has been told ("Unable
    // to Open LBLTPL.DBF") and opened() is false: the window is not to be shown.
    explicit TSelectLabel(const LabelDefinition& current, QWidget* parent = nullptr);
    ~TSelectLabel() override;
    bool opened() const { return opened_; }

    // The definition with the chosen template's values (after Ok).
    LabelDefinition chosen() const;

    QComboBox* makerList() const { return maker_; }
    QComboBox* productList() const { return product_; }
    QCheckBox* europeanOnly() const { return european_; }
    QTableView* templateList() const { return grid_; }
    QPushButton* okButton() const;
    // The description of the template the list is on; empty when it is on none.
    QString selectedDescription() const;
    // Moves the list to a template by its description; false when it is not shown.
    bool selectDescription(const QString& description);

    static constexpr int kHelpTopic = 3012;

private:
    void requery();
    void selected();

    LabelDefinition definition_;
    Dataset templates_;
    DatasetModel* rows_ = nullptr;
    bool opened_ = false;
    QComboBox *maker_, *product_;
    QCheckBox* european_;
    QTableView* grid_;
    QLabel* sizes_;
};

}  // namespace qorvel::labels
