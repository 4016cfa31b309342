#include "sample_layout.h"

#include "layout/counter_label.h"
#include "layout/data_elements.h"
#include "layout/data_panel.h"
#include "layout/date_time_label.h"
#include "layout/image_element.h"
#include "layout/imb_element.h"
#include "layout/label_panel.h"
#include "layout/line_element.h"
#include "layout/postnet_element.h"
#include "layout/shape_element.h"
#include "sample_pictures.h"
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

void fillLabelSurface(TGLabelPanel& panel) {
    panel.resize(480, 288);
    panel.SetDrawOutline(true);
    panel.SetShape(lsRectangle);
    auto* frame = place<TGLabelShapes>(panel, QRect(4, 4, 472, 280));
    frame->SetTransparent(true);
    ElementPen framePen;
    framePen.setWidth(2);
    framePen.setColor(ElementColor::rgb(0, 0, 128));
    frame->SetPen(framePen);

    auto* title = place<TGPLabel>(panel, QRect(14, 10, 200, 30));
    title->SetCaption(QStringLiteral("Spring Catalogue"));
    ElementFont bold(QStringLiteral("Arial"), 16, ElementColor::rgb(128, 0, 0));
    bold.setStyle(fsBold);
    title->SetFont(bold);
    title->SetDepthShadow(2);
    title->GrowToText();
    place<TGSymbolLabel>(panel, QRect(240, 8, 36, 36));
    auto* counter = place<TGCounterLabel>(panel, QRect(330, 14, 130, 24));
    counter->SetTextBefore(QStringLiteral("No. "));
    counter->SetStartingnumber(1000);
    counter->GrowToText();

    auto* rule = place<TGLineShape>(panel, QRect(14, 44, 452, 10));
    ElementPen rulePen;
    rulePen.setWidth(2);
    rule->SetPen(rulePen);

    auto* field = place<TGPDLabel>(panel, QRect(14, 56, 200, 24));
    field->SetDataFieldName(QStringLiteral("ORG"));
    field->SetDataFieldDescript(QStringLiteral("Organization"));
    auto* address = place<TGDMultiLineAddressLabel>(panel, QRect(14, 84, 200, 84));
    address->SetUseCompany(false);
    auto* text = place<TGMultiLineLabel>(panel, QRect(240, 56, 120, 36));
    text->SetItems({QStringLiteral("Order by"), QStringLiteral("June 30")});
    auto* memo = place<TGDMultiLineLabel>(panel, QRect(240, 100, 120, 36));
    memo->SetDataFieldName(QStringLiteral("MEMO"));
    memo->SetDataFieldDescript(QStringLiteral("MEMO"));

    auto* ellipse = place<TGLabelShapes>(panel, QRect(240, 150, 60, 40));
    ellipse->SetShape(stEllipse);
    ElementBrush blue;
    blue.setColor(ElementColor::rgb(160, 200, 255));
    ellipse->SetBrush(blue);
    auto* round = place<TGLabelShapes>(panel, QRect(310, 150, 60, 40));
    round->SetShape(stRoundRect);
    ElementBrush yellow;
    yellow.setColor(ElementColor::rgb(255, 240, 150));
    round->SetBrush(yellow);
    round->Loaded();

    auto* bmp = place<TGImage>(panel, QRect(384, 56, 72, 48));
    bmp->SetPicture(*ElementPicture::fromFileBytes(sampleBmp()));
    auto* ico = place<TGImage>(panel, QRect(424, 150, 40, 40));
    ico->SetAutoSize(true);
    ico->SetPicture(*ElementPicture::fromFileBytes(sampleIco()));
    auto* wmf = place<TGImage>(panel, QRect(384, 196, 80, 80));
    wmf->SetPicture(*ElementPicture::fromFileBytes(sampleWmf()));

    auto* barcode = place<TGPostNetBarCode>(panel, QRect(14, 240, 270, 16));
    barcode->SetZipCodeField(QStringLiteral("ZIP"));
    barcode->SetAddressField(QStringLiteral("STREET"));
    auto* mail = place<TGIMBarCode>(panel, QRect(14, 262, 281, 14));
    mail->SetZipCodeField(QStringLiteral("ZIP"));
    mail->SetAddressField(QStringLiteral("STREET"));
    panel.DataChanged();
}
