#include "data_elements.h"

#include "data/dialog_service.h"
#include "data/text_trim.h"
#include "layout/address_layout_dialog.h"
#include "layout/data_panel.h"
#include "layout/record_source.h"
#include "layout/select_field_dialog.h"
#include "layout/word_wrap.h"

#include <QMenu>

namespace qorvel::layout {

namespace {

// The record source of the element's surface, when it has an open one.
RecordSource* recordsOf(const TGGraphicControl& e) {
    auto* panel = qobject_cast<TGDataPanel*>(e.parentWidget());
    return panel && panel->Records && panel->Records->isOpen() ? panel->Records : nullptr;
}

bool showsValues(const TGGraphicControl& e) {
    auto* panel = qobject_cast<TGDataPanel*>(e.parentWidget());
    return panel && panel->ShowsValues();
}

std::optional<RecordSource::Field> findField(const TGGraphicControl& e, const QString& descript) {
    if (descript.isEmpty())
        return std::nullopt;
    RecordSource* records = recordsOf(e);
    return records ? records->fieldByLabel(descript) : std::nullopt;
}

// "Select Field" over the fields that pass `wanted`; on Ok the chosen one.
std::optional<RecordSource::Field> chooseField(const TGGraphicControl& e, const QString& current,
                                               const std::function<bool(const RecordSource::Field&)>& wanted) {
    RecordSource* records = recordsOf(e);
    if (!records)
        return std::nullopt;
    QStringList labels;
    for (const RecordSource::Field& f : records->fields())
        if (wanted(f))
            labels << f.displayLabel;
    TSelectField dialog(labels, current);
    if (!dialogs().showWindow(dialog) || dialog.selected().isEmpty())
        return std::nullopt;
    return records->fieldByLabel(dialog.selected());
}

void refreshSurface(TGGraphicControl& e) {
    if (auto* panel = qobject_cast<TGDataPanel*>(e.parentWidget()))
        panel->DataChanged();
}

}  // namespace

// --- Single field ---------------------------------------------------------------------------------

TGPDLabel::TGPDLabel(QWidget* parent) : TGBaseLabel(parent) {}

void TGPDLabel::RefreshData() {
    const bool printing = SurfacePrinting();
    const std::optional<RecordSource::Field> field = findField(*this, fieldDescript_);
    QString caption = Caption();
    if (field) {
        if (showsValues(*this)) {
            caption = recordsOf(*this)->text(field->name).value_or(QString());
            if (TrimBoth(caption).isEmpty() && !printing)
                caption = QStringLiteral("<blank field>");
        } else {
            caption = QLatin1Char('[') + fieldDescript_ + QLatin1Char(']');
        }
    } else if (!printing) {
        caption = QStringLiteral("<undefined field>");
    }
    // While printing, a field that is gone keeps the text the element had.
    SetShownCaption(TrimRight(caption));
    MarkDirty();
    if (!printing)
        update();
}

void TGPDLabel::PrepareSave() { SetShownCaption(QString()); }

void TGPDLabel::BuildMenu(QMenu& m) {
    AddTextItems(m);
    m.addSeparator();
    AddMenuItem(m, QStringLiteral("Field"), [this] { FieldCommand(); });
}

void TGPDLabel::FieldCommand() {
    const auto chosen = chooseField(*this, fieldDescript_, [](const RecordSource::Field& f) {
        return f.type == 'C' && f.visible && f.tag >= 0;
    });
    if (chosen) {
        fieldName_ = chosen->name;
        fieldDescript_ = chosen->displayLabel;
        Changed();
    }
    refreshSurface(*this);
}

// --- Memo -----------------------------------------------------------------------------------------

TGDMultiLineLabel::TGDMultiLineLabel(QWidget* parent) : TGMultiLineBaseLabel(parent) { SetMemoMarker(); }

void TGDMultiLineLabel::RefreshData() {
    const bool printing = SurfacePrinting();
    const std::optional<RecordSource::Field> field = findField(*this, fieldDescript_);
    QStringList lines;
    if (field && showsValues(*this)) {
        const QString text = recordsOf(*this)->memo(field->name);
        if (!text.isEmpty())
            lines = splitLines(text);
    } else if (field) {
        lines << QLatin1Char('[') + fieldDescript_ + QLatin1Char(']');
    } else if (!printing) {
        lines << QStringLiteral("<undefined memo>");
    }
    SetShownLines(lines);
    if (!printing)
        update();
}

void TGDMultiLineLabel::PrepareSave() { SetShownLines({}); }

void TGDMultiLineLabel::BuildMenu(QMenu& m) {
    AddBlockItems(m);
    AddMenuItem(m, QStringLiteral("Memo Field"), [this] { MemoFieldCommand(); });
    AddWordWrapItem(m);
}

void TGDMultiLineLabel::MemoFieldCommand() {
    const auto chosen = chooseField(*this, fieldDescript_, [](const RecordSource::Field& f) { return f.type == 'M'; });
    if (chosen) {
        fieldName_ = chosen->name;
        fieldDescript_ = chosen->displayLabel;
        Changed();
    }
    refreshSurface(*this);
}

// --- Address block -----------------------------------------------------------------------------------

TGDMultiLineAddressLabel::TGDMultiLineAddressLabel(QWidget* parent) : TGMultiLineBaseLabel(parent) {}

void TGDMultiLineAddressLabel::RefreshData() {
    QStringList lines;
    if (showsValues(*this)) {
        if (RecordSource* records = recordsOf(*this))
            lines = composeAddress(Options, [records](const QString& f) { return records->text(f); });
    } else {
        lines << QStringLiteral("[Address Label]");
    }
    SetShownLines(lines);
    if (!SurfacePrinting())
        update();
}

void TGDMultiLineAddressLabel::PrepareSave() { SetShownLines({}); }

void TGDMultiLineAddressLabel::BuildMenu(QMenu& m) {
    AddBlockItems(m);
    AddMenuItem(m, QStringLiteral("Address Layout"), [this] { AddressLayoutCommand(); });
}

void TGDMultiLineAddressLabel::AddressLayoutCommand() {
    TAddressLayoutDialog dialog(Options);
    if (!dialogs().showWindow(dialog))
        return;
    Options = dialog.options();
    refreshSurface(*this);
    Changed();
}

}  // namespace qorvel::layout
