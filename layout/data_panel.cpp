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

}  // namespace qorvel::layout
