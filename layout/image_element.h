#pragma once

#include "layout/element_picture.h"
#include "layout/graphic_control.h"

namespace qorvel::layout {

// A picture: a bitmap, a metafile or an icon, stored in the layout file.
class TGImage : public TGGraphicControl {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(qorvel::layout::ElementPicture Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_CLASSINFO("default:AutoSize", "false")
    Q_CLASSINFO("default:Stretch", "true")

public:
    Q_INVOKABLE explicit TGImage(QWidget* parent = nullptr);

    // AutoSize and Stretch exclude each other: turning one on turns the other off.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    const ElementPicture& Picture() const { return picture_; }
    void SetPicture(const ElementPicture& picture);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);

    void UpdateMenu() override;
    void PrintTo(print::TBaseReport& report, double x, double y) override;
    void PaintScreen(QPainter& painter) override;

    // "Load Image From Disk": the "Load Image File (BMP/WMF)" window.
    void LoadImageCommand();

    // Metafiles are printed as pictures drawn at this resolution.
    static constexpr double kMetafilePrintDpi = 300;

protected:
    void BuildMenu(QMenu& menu) override;

private:
    // At zoom 1 an auto-sized element takes the picture's size, keeping its place.
    void applyAutoSize();

    bool autoSize_ = false, stretch_ = true;
    ElementPicture picture_;
};

}  // namespace qorvel::layout
