#include "sample_layout.h"

#include "layout/counter_label.h"
#include "layout/data_elements.h"
#include "layout/data_panel.h"
#include "layout/date_time_label.h"
#include "layout/multi_line_label.h"
#include "layout/plain_label.h"
#include "layout/symbol_label.h"

using namespace qorvel::layout;

void fillSampleRecord(ListRecordSource& records) {
    records.values = {{"PREFIX", "Dr."},        {"FNAME", "Ann"},           {"LNAME", "Lee"},
                      {"ORG", "Acme Mills"},    {"STREET", "12 Elm Street"}, {"CITY", "Salem"},
                      {"STATE", "OR"},          {"ZIP", "97301"},           {"COUNTRY", "USA"}};
    records.memos["MEMO"] = QStringLiteral("Prefers mail\r\nto the office");
}

namespace {
template <typename T>
T* place(TGDataPanel& panel, QRect r) {
    auto* e = new T;
    e->Loaded();
    panel.AddElement(e, r);
    return e;
}
}  // namespace

void fillEveryKind(TGDataPanel& panel, bool turned) {
    panel.resize(480, 300);
    auto* text = place<TGPLabel>(panel, QRect(10, 10, 150, 33));
    text->SetCaption(QStringLiteral("Raised text"));
    text->SetFont(ElementFont(QStringLiteral("Arial"), 14));
    text->SetDepthShadow(2);
    text->SetDepthHighlight(1);
    if (turned) {
        auto* t = place<TGPLabel>(panel, QRect(440, 10, 30, 120));
        t->SetCaption(QStringLiteral("Turned"));
        t->SetAngle(90);
        t->SetBounds(440, 10, 30, 120);
    }
    place<TGSymbolLabel>(panel, QRect(180, 10, 40, 40));
    auto* counter = place<TGCounterLabel>(panel, QRect(240, 10, 120, 30));
    counter->SetTextBefore(QStringLiteral("No. "));
    counter->SetStartingnumber(1000);
    counter->SetLeadingZeros(6);
    auto* date = place<TGDateTimeLabel>(panel, QRect(240, 50, 150, 30));
    date->SetTransparent(false);
    date->SetBackColor(ElementColor::rgb(255, 255, 192));
    place<TGPageNumberLabel>(panel, QRect(400, 150, 40, 30));
    auto* lines = place<TGMultiLineLabel>(panel, QRect(10, 60, 150, 50));
    lines->SetItems({QStringLiteral("Two lines"), QStringLiteral("of text")});
    lines->SetAlignment(taCenter);
    auto* field = place<TGPDLabel>(panel, QRect(240, 90, 150, 30));
    field->SetDataFieldName(QStringLiteral("ORG"));
    field->SetDataFieldDescript(QStringLiteral("Organization"));
    field->SetFont(ElementFont(QStringLiteral("Arial"), 11, ElementColor::rgb(0, 0, 128)));
    auto* memo = place<TGDMultiLineLabel>(panel, QRect(240, 130, 150, 40));
    memo->SetDataFieldName(QStringLiteral("MEMO"));
    memo->SetDataFieldDescript(QStringLiteral("MEMO"));
    place<TGDMultiLineAddressLabel>(panel, QRect(10, 150, 220, 80));
    panel.DataChanged();
}
