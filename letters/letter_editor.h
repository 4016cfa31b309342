#pragma once

#include "rtf/rich_document.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTextEdit;

namespace qorvel::letters {

// "Letter Designer", for now its core: the letter's description, its text (typed and
// formatted through the keyboard's usual shortcuts) and "Insert field", which puts a
// merge field in at the insertion point. Ok accepts, Cancel drops the changes.
class TLetterDesign : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 1085;

    explicit TLetterDesign(QWidget* parent = nullptr);

    rtf::RichDocument& document() { return document_; }
    QString description() const;
    void setDescription(const QString& text);
    void setNewLetter(bool newLetter);

    QComboBox* fieldList() const { return fields_; }
    QTextEdit* editor() const { return editor_; }
    // What choosing a field does: "[" + name + "]" at the insertion point, focus to the text.
    void insertField(const QString& name);

protected:
    void accept() override;

private:
    rtf::RichDocument document_;
    QLineEdit* description_;
    QComboBox* fields_;
    QTextEdit* editor_;
};

}  // namespace qorvel::letters
