#pragma once

#include "data/dataset.h"
#include "letters/letter_preview_model.h"
#include "print/preview_toolbar.h"
#include "rtf/rich_document.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QScrollArea;
class QToolButton;

namespace qorvel::letters {

// "Preview Letters": the letter merged with the current address record, one page at a
// time, at zoom steps from 42 % to 156 %, fitted to the window's width or height. The
// record buttons move the address table's current record (it stays where the preview
// left it) and merge again. A click on the page zooms in, any other button zooms out.
class TRTFPreviewForm : public QDialog {
    Q_OBJECT
public:
    static inline const QString kDrawError = QStringLiteral("There was an error drawing the preview");

    TRTFPreviewForm(Dataset& addresses, QWidget* parent = nullptr);

    // The letter as stored or as being edited; set before the window shows.
    rtf::RichDocument& RTFTemplate() { return template_; }
    const rtf::RichDocument& RTFFinal() const { return final_; }
    LetterPreviewModel& model() { return model_; }
    QToolButton* tool(const char* name) const;
    QLabel* pagePanel() const { return page_; }
    QScrollArea* scrollArea() const { return scroll_; }
    void setToday(QDate today) { today_ = today; }

    // The commands behind the buttons.
    void ZoomIn();
    void ZoomOut();
    void PageWidth();
    void WholePage();
    void NextPage();
    void PreviousPage();
    void FirstRecord();
    void PriorRecord();
    void NextRecord();
    void LastRecord();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize viewport() const;
    void merge();
    void ZoomChanged();
    void drawPage();
    void updateControls();
    void recordMoved(bool moved);

    Dataset& addresses_;
    rtf::RichDocument template_;
    rtf::RichDocument final_;
    LetterPreviewModel model_;
    QDate today_ = QDate::currentDate();
    int dpi_ = 96;
    bool ready_ = false, activated_ = false;
    print::PreviewToolbar* toolbar_;
    QScrollArea* scroll_;
    QLabel* page_;
};

}  // namespace qorvel::letters
