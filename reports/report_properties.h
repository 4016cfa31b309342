#pragma once

#include "reports/page_layout.h"
#include "reports/report_settings.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QDoubleSpinBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace qorvel::reports {

class LayoutPreview;

// "Report Layout": a report's paper, orientation and margins, and the borders and
// shading of each band's box, with a small picture of the page. It works on a copy of
// the settings; the caller takes settings() and caption() back after Save.
class TReportProperties : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 1078;

    explicit TReportProperties(const ReportSettings& settings, QWidget* parent = nullptr);

    const ReportSettings& settings() const { return settings_; }
    QString caption() const { return LayoutCaption(page()); }

    // The controls, for the designer's tests: tabs "Page", "Header", "Detail", "Memo",
    // "Footer"; the page's radio buttons and margin boxes (left, top, right, bottom);
    // each band's border boxes (top, left, bottom, right), line width, shade percent and
    // shade colour button.
    QTabWidget* tabs() const { return tabs_; }
    QRadioButton* portrait() const { return portrait_; }
    QRadioButton* landscape() const { return landscape_; }
    QRadioButton* letter() const { return letter_; }
    QRadioButton* a4() const { return a4_; }
    QDoubleSpinBox* margin(int i) const { return margins_[size_t(i)]; }
    struct BandControls {
        std::array<QCheckBox*, 4> borders{};  // top, left, bottom, right
        QSpinBox* lineWidth = nullptr;
        QSpinBox* shadePercent = nullptr;
        QPushButton* shadeColor = nullptr;
    };
    const BandControls& band(Band b) const { return bands_[size_t(b)]; }
    LayoutPreview* preview() const { return preview_; }

    // "Defaults": Letter, portrait, half-inch margins, no borders or shading.
    void DefaultsButtonClick();
    void ShadeColorClick(Band b);

private:
    QWidget* buildPageTab();
    QWidget* buildBandTab(Band b);
    PageChoice page() const;
    // The controls from the settings, without running the changes they would start.
    void showSettings();
    void PageChange();
    void BandChange(Band b);

    ReportSettings settings_;
    bool showing_ = false;
    QTabWidget* tabs_;
    QRadioButton *portrait_, *landscape_, *letter_, *a4_;
    std::array<QDoubleSpinBox*, 4> margins_{};
    std::array<BandControls, 4> bands_;
    LayoutPreview* preview_;
};

// The page at 20 pixels to the inch, its printable area within the margins, and the
// four bands inside it, shaded and framed as decorated. Clicking a band or the page
// says which.
class LayoutPreview : public QWidget {
    Q_OBJECT
public:
    explicit LayoutPreview(QWidget* parent = nullptr);
    void showLayout(const ReportSettings& settings);
    // Where a band's picture lies in the preview.
    QRect bandRect(Band b) const;
    QRect printableRect() const { return printable_; }

signals:
    void bandClicked(Band band);
    void pageClicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    QSize sizeHint() const override { return minimumSize(); }

private:
    ReportSettings settings_;
    QRect page_, printable_;
};

}  // namespace qorvel::reports
