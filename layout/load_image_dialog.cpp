#include "layout/load_image_dialog.h"

#include "layout/dialog_buttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace qorvel::layout {

namespace {

// The picture of the chosen file, scaled to fit with its proportions kept.
class PreviewArea : public QWidget {
public:
    explicit PreviewArea(const ElementPicture& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
        setMinimumSize(160, 160);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        const QSize natural = picture_.size();
        if (picture_.isNull() || natural.isEmpty())
            return;
        const QSizeF fitted = QSizeF(natural).scaled(QSizeF(rect().adjusted(4, 4, -4, -4).size()), Qt::KeepAspectRatio);
        const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        p.setRenderHint(QPainter::Antialiasing, true);
        picture_.draw(p, target);
    }

private:
    const ElementPicture& picture_;
};

}  // namespace

TLoadImageDialog::TLoadImageDialog(bool stretch, bool autoSize, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LoadImageDialog"));
    setWindowTitle(QStringLiteral("Load Image File (BMP/WMF)"));

    drives_ = new QComboBox(this);
    drives_->setObjectName(QStringLiteral("Drives"));
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !volume.rootPath().startsWith(QLatin1String("/proc")) &&
            !volume.rootPath().startsWith(QLatin1String("/sys")) && !volume.rootPath().startsWith(QLatin1String("/dev")) &&
            !volume.rootPath().startsWith(QLatin1String("/run")))
            drives_->addItem(volume.rootPath());
    if (drives_->findText(QDir::rootPath()) < 0)
        drives_->insertItem(0, QDir::rootPath());
    drives_->setWhatsThis(QStringLiteral("The drive (mounted volume) whose folders are listed."));

    folders_ = new QListWidget(this);
    folders_->setObjectName(QStringLiteral("Folders"));
    folders_->setWhatsThis(QStringLiteral("The folders of the current folder; double-click one to open it, \"..\" to "
                                          "go up."));
    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("Files"));
    files_->setWhatsThis(QStringLiteral("The bitmap (*.BMP) and metafile (*.WMF) files of the current folder; the one "
                                        "chosen is shown in the preview and loaded with Ok."));

    previewArea_ = new PreviewArea(preview_, this);
    previewArea_->setWhatsThis(QStringLiteral("The picture of the file chosen."));
    previewLabel_ = new QLabel(this);
    previewLabel_->setObjectName(QStringLiteral("PreviewText"));
    previewLabel_->setAlignment(Qt::AlignCenter);

    auto* options = new QGroupBox(QStringLiteral(" Options "), this);
    stretch_ = new QCheckBox(QStringLiteral("Stretch"), options);
    stretch_->setObjectName(QStringLiteral("Stretch"));
    stretch_->setToolTip(QStringLiteral("Stretch image to max display size"));
    stretch_->setWhatsThis(QStringLiteral("The picture is stretched over the whole picture element."));
    stretch_->setChecked(stretch);
    autoSize_ = new QCheckBox(QStringLiteral("AutoSize"), options);
    autoSize_->setObjectName(QStringLiteral("AutoSize"));
    autoSize_->setToolTip(QStringLiteral("AutoSize TImage"));
    autoSize_->setWhatsThis(QStringLiteral("The picture element takes the picture's own size."));
    autoSize_->setChecked(autoSize && !stretch);
    connect(stretch_, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            autoSize_->setChecked(false);
    });
    connect(autoSize_, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            stretch_->setChecked(false);
    });
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(stretch_);
    optionsLayout->addWidget(autoSize_);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Drives:"), this), 0, 0);
    grid->addWidget(drives_, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Folders:"), this), 2, 0);
    grid->addWidget(folders_, 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("Files (*.BMP;*.WMF):"), this), 0, 1);
    grid->addWidget(files_, 1, 1, 3, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(previewArea_, 1);
    right->addWidget(previewLabel_);
    right->addWidget(options);
    grid->addLayout(right, 0, 2, 4, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(okCancelHelpRow(this, kHelpTopic));

    connect(drives_, &QComboBox::activated, this, [this](int i) { setDirectory(drives_->itemText(i)); });
    connect(folders_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        setDirectory(QDir(directory_).absoluteFilePath(item->text()));
    });
    connect(files_, &QListWidget::currentTextChanged, this, [this] { showPreview(); });
    setDirectory(QDir::currentPath());
}

void TLoadImageDialog::setDirectory(const QString& path) {
    QDir dir(path);
    if (!dir.exists())
        return;
    directory_ = dir.canonicalPath();
    QDir::setCurrent(directory_);
    folders_->clear();
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDot, QDir::Name | QDir::IgnoreCase))
        if (name != QLatin1String("..") || !dir.isRoot())
            folders_->addItem(name);
    files_->clear();
    dir.setNameFilters({QStringLiteral("*.BMP"), QStringLiteral("*.WMF")});
    files_->addItems(dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
    // The drive the folder lies on: the longest volume root that holds it.
    int best = -1;
    for (int i = 0; i < drives_->count(); ++i) {
        const QString root = drives_->itemText(i);
        if ((directory_ == root || directory_.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'))) &&
            (best < 0 || root.size() > drives_->itemText(best).size()))
            best = i;
    }
    if (best >= 0)
        drives_->setCurrentIndex(best);
    showPreview();
}

bool TLoadImageDialog::chooseFile(const QString& name) {
    const QList<QListWidgetItem*> found = files_->findItems(name, Qt::MatchFixedString);
    if (found.isEmpty())
        return false;
    files_->setCurrentItem(found.first());
    return true;
}

QString TLoadImageDialog::fileName() const {
    const QListWidgetItem* item = files_->currentItem();
    return item ? QDir(directory_).absoluteFilePath(item->text()) : QString();
}

bool TLoadImageDialog::stretch() const { return stretch_->isChecked(); }
bool TLoadImageDialog::autoSize() const { return autoSize_->isChecked(); }
QString TLoadImageDialog::previewText() const { return previewLabel_->text(); }

void TLoadImageDialog::showPreview() {
    preview_ = ElementPicture();
    previewLabel_->clear();
    const QString file = fileName();
    if (!file.isEmpty()) {
        engine::Result<ElementPicture> loaded = ElementPicture::fromFile(file);
        if (loaded)
            preview_ = *loaded;
        else
            previewLabel_->setText(QStringLiteral("Error loading file!"));
    }
    previewArea_->update();
}

}  // namespace qorvel::layout
