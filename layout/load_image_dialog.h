#pragma once

#include "layout/element_picture.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;

namespace qorvel::layout {

// "Load Image File (BMP/WMF)": a drive list, the folders of the current folder, its
// bitmap and metafile files, a preview of the file chosen and the " Options " Stretch
// and AutoSize (each clears the other when ticked).
class TLoadImageDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kHelpTopic = 2030;
    TLoadImageDialog(bool stretch, bool autoSize, QWidget* parent = nullptr);

    // Shows a folder (the drive list follows).
    void setDirectory(const QString& path);
    QString directory() const { return directory_; }
    // Chooses a file of the list by name; false when the list has no such file.
    bool chooseFile(const QString& name);
    // The full path of the chosen file, or empty.
    QString fileName() const;
    bool stretch() const;
    bool autoSize() const;
    // The preview's text: empty while it shows a picture, "Error loading file!" when
    // the chosen file cannot be loaded.
    QString previewText() const;
    const ElementPicture& previewPicture() const { return preview_; }

private:
    void showPreview();

    QComboBox* drives_;
    QListWidget* folders_;
    QListWidget* files_;
    QLabel* previewLabel_;
    QWidget* previewArea_;
    QCheckBox* stretch_;
    QCheckBox* autoSize_;
    QString directory_;
    ElementPicture preview_;
};

}  // namespace qorvel::layout
