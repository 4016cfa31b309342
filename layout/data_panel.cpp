#include "data_panel.h"

#include "layout/graphic_control.h"
#include "layout/record_source.h"

#include <QCoreApplication>

namespace qorvel::layout {

TGDataPanel::TGDataPanel(QWidget* parent) : TGBasePanel(parent) {}

void TGDataPanel::DataChanged() {
    if (!Records || !Records->isOpen())
        return;
    for (TGGraphicControl* e : Elements())
        e->RefreshData();
    QCoreApplication::processEvents();
}

QString TGDataPanel::FieldText(const QString& field) const {
    return Records && Records->isOpen() ? Records->text(field).value_or(QString()) : QString();
}

}  // namespace qorvel::layout
