#include "utilities/ascii_import_window.h"

#include "data/dialog_service.h"
#include "utilities/ascii_match_window.h"
#include "utilities/header_names.h"
#include "utilities/text_import.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace qorvel;

TAsciiImport::TAsciiImport(BorrowedTable& borrowed, QWidget* parent)
    : ImportWindow(QStringLiteral("ASCII File Import"), QStringLiteral("ASCII File Name"), 7010, parent),
      destination_(borrowed.table()),
      targets_(importTargets(destination_)) {
    encoding_ = new QComboBox(this);
    encoding_->addItems({QStringLiteral("Automatic"), QStringLiteral("UTF-8"), QStringLiteral("Windows-1252")});
    encoding_->setMinimumContentsLength(24);
    encoding_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    encoding_->setWhatsThis(QStringLiteral(
        "How the file's characters are read. Automatic recognises UTF-8 (with or without a byte order mark) and "
        "otherwise reads Windows-1252; choose one yourself when accented letters look wrong in the sample."));
    header_ = new QCheckBox(QStringLiteral("First line holds field names"), this);
    header_->setWhatsThis(QStringLiteral(
        "The first line names the columns and is not imported; the columns are then matched to the fields by "
        "these names. Ticked by itself when the first line looks like names."));
    auto* encodingRow = new QHBoxLayout;
    auto* encodingLabel = new QLabel(QStringLiteral("Characters"), this);
    encodingLabel->setBuddy(encoding_);
    encodingRow->addWidget(encodingLabel);
    encodingRow->addWidget(encoding_);
    encodingRow->addStretch();
    encodingRow->addWidget(header_);
    extraArea()->addLayout(encodingRow);

    select_ = addButton(QStringLiteral("Select ASCII File"), QStringLiteral("Chooses the text file to import."));
    match_ = addButton(QStringLiteral("Match Fields"),
                       QStringLiteral("Shows the first lines of the file and lets you choose which column fills "
                                      "which field."));
    import_ = addButton(QStringLiteral("Import"),
                        QStringLiteral("Appends a record for every line of the file, then rebuilds the indexes."));
    select_->setDefault(true);
    connect(select_, &QPushButton::clicked, this, &TAsciiImport::SelectASCIIFileClick);
    connect(match_, &QPushButton::clicked, this, &TAsciiImport::MatchFieldsClick);
    connect(import_, &QPushButton::clicked, this, &TAsciiImport::ImportClick);
    connect(encoding_, &QComboBox::currentIndexChanged, this, [this] {
        if (!path_.isEmpty())
            readSample();
    });
    connect(header_, &QCheckBox::toggled, this, &TAsciiImport::headerChanged);
    refreshButtons();
}

void TAsciiImport::SelectASCIIFileClick() {
    FileDialogOptions o;
    o.caption = QStringLiteral("Select ASCII File");
    o.filter = QStringLiteral("Text files, CSV Files (*.TXT *.txt *.CSV *.csv);;All files (*)");
    o.defaultExtension = QStringLiteral("prn");
    o.directory = path_.isEmpty() ? QDir::currentPath() : QFileInfo(path_).absolutePath();
    o.proposedName = QStringLiteral("*.txt;*.csv");
    const auto path = dialogs().openFileName(o);
    if (path)
        loadFile(*path);
}

void TAsciiImport::loadFile(const QString& path) {
    path_ = path;
    showFileName(path);
    assignment_ = {};
    readSample();
    const QSignalBlocker block(header_);
    header_->setChecked(sample_.problem.isEmpty() && sample_.headerProposed);
    headerChanged();
}

void TAsciiImport::readSample() {
    const EncodingChoice choices[] = {EncodingChoice::Automatic, EncodingChoice::Utf8, EncodingChoice::Windows1252};
    sample_ = readImportSample(path_, choices[std::clamp(encoding_->currentIndex(), 0, 2)], targets_);
    encoding_->setItemText(0, sample_.problem.isEmpty()
                                  ? QStringLiteral("Automatic (%1)").arg(encodingName(sample_.encoding))
                                  : QStringLiteral("Automatic"));
    if (!sample_.problem.isEmpty()) {
        dialogs().information(sample_.problem);
        assignment_ = {};
    } else if (assignment_.columnCount() != sample_.columnCount ||
               assignment_.targetCount() != targets_.size()) {
        assignment_ = ColumnAssignment(sample_.columnCount, static_cast<int>(targets_.size()));
    }
    refreshButtons();
}

void TAsciiImport::headerChanged() {
    if (!sample_.problem.isEmpty() || sample_.rows.isEmpty())
        return;
    if (header_->isChecked())
        assignment_ = assignByHeaders(sample_.rows[0], targets_, sample_.rows.mid(1));
    else
        assignment_.clearAll();
    refreshButtons();
}

void TAsciiImport::refreshButtons() {
    const bool usable = !path_.isEmpty() && sample_.problem.isEmpty() && sample_.columnCount > 0;
    match_->setEnabled(usable);
    import_->setEnabled(usable && assignment_.any());
    header_->setEnabled(usable);
}

QStringList TAsciiImport::choiceNames() const {
    QStringList names = sample_.columnNames;
    if (header_->isChecked() && !sample_.rows.isEmpty()) {
        for (int c = 0; c < names.size(); ++c) {
            if (!sample_.rows[0].value(c).trimmed().isEmpty())
                names[c] += QStringLiteral(" (%1)").arg(sample_.rows[0][c].trimmed());
        }
    }
    return names;
}

QString TAsciiImport::MatchedFieldName(int target) const {
    const int c = assignment_.columnOf(target);
    return c >= 0 && c < sample_.columnNames.size() ? sample_.columnNames[c] : QString();
}

void TAsciiImport::MatchFieldsClick() {
    TAsciiMatch window(sample_, choiceNames(), targets_, QFileInfo(path_).fileName(), assignment_, this);
    if (!dialogs().showWindow(window))
        return;
    assignment_ = window.assignment();
    refreshButtons();
}

void TAsciiImport::ImportClick() {
    if (!import_->isEnabled())
        return;
    TextImportRequest request;
    request.path = path_;
    request.encoding = sample_.encoding;
    request.headerRow = header_->isChecked();
    request.targets = targets_;
    request.assignment = assignment_;
    runImport([this, &request](const RunFeedback& feedback) { return runTextImport(destination_, request, feedback); });
}
