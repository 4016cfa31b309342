#pragma once

#include <QDialog>
#include <QHash>

class QAbstractButton;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace qorvel {
class Dataset;
}

namespace qorvel::envelopes {

class TEnvelopePanel;

// "Envelope Design Screen": the envelope's layout on its surface with the drawing
// tools, zoom, grid, field names or values, record navigation, the default font,
// "Change Size", and the printer's printable area and the postal template shown over
// the envelope. Save drops elements lying off the envelope or of no size; it is
// offered once something changed.
class TEnvelopeDesignScreen : public QDialog {
    Q_OBJECT
public:
    // addresses: the table whose records the navigator moves through.
    explicit TEnvelopeDesignScreen(Dataset& addresses, QWidget* parent = nullptr);

    TEnvelopePanel& surface() { return *surface_; }
    void setDescription(const QString& description);
    QString description() const;  // at most 50 characters
    void setSizeCode(int code);
    int sizeCode() const { return sizeCode_; }

    // --- Commands -----------------------------------------------------------------------
    void ChangeSizeClick();
    void SaveClick();
    void DefaultFontClick();
    void setZoom(double zoom);  // 0.5 to 1.5 in steps of 0.1
    double zoom() const;

    QAbstractButton* control(const QString& name) const;
    QAbstractButton* toolButton(const QString& name) const { return tools_.value(name); }
    QLineEdit* descriptionBox() const { return description_; }
    QString leftCaption() const;
    QString topCaption() const;
    QString zoomCaption() const;
    QString fontCaption() const;
    bool saveOffered() const;

    static constexpr int kHelpTopic = 4012;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
    void sizeSurface();
    void changed();
    void showPosition(QPoint surfacePos);
    void showSelection();
    void showFont();
    void move(int step);

    Dataset& addresses_;
    TEnvelopePanel* surface_;
    QScrollArea* scroll_;
    QLineEdit* description_;
    QLabel *left_, *top_, *zoomCaption_, *fontCaption_;
    QDoubleSpinBox* zoomBox_;
    QPushButton* save_;
    QHash<QString, QAbstractButton*> tools_;
    int sizeCode_ = 20;
    bool activated_ = false;
};

}  // namespace qorvel::envelopes
