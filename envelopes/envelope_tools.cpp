#include "envelopes/envelope_tools.h"

#include "layout/data_elements.h"
#include "layout/fim_element.h"
#include "layout/image_element.h"
#include "layout/line_element.h"
#include "layout/multi_line_label.h"
#include "layout/plain_label.h"
#include "layout/postnet_element.h"
#include "layout/shape_element.h"

namespace qorvel::envelopes {

using namespace layout;

const std::vector<EnvelopeTool>& envelopeTools() {
    static const std::vector<EnvelopeTool> tools = {
        {psPointing, "SelectionTool", "Selection tool", nullptr},
        {psLabel, "TextTool", "Text tool", &TGPLabel::staticMetaObject},
        {psMultiLineLabel, "MultiLineTextTool", "Multi-line text tool", &TGMultiLineLabel::staticMetaObject},
        {psRectangle, "RectangleTool", "Rectangle tool", &TGLabelShapes::staticMetaObject},
        {psEllipse, "EllipseTool", "Ellipse tool", &TGLabelShapes::staticMetaObject},
        {psRoundRectangle, "RoundRectangleTool", "Round Rectangle tool", &TGLabelShapes::staticMetaObject},
        {psLine, "LineTool", "Line Tool", &TGLineShape::staticMetaObject},
        {psImage, "ClipArtTool", "Clip Art Tool", &TGImage::staticMetaObject},
        {psPostNetBarCode, "PostnetTool", "Postnet Barcode tool", &TGPostNetBarCode::staticMetaObject},
        {psDataLabel, "DatabaseFieldTool", "Database Field tool", &TGPDLabel::staticMetaObject},
        {psAddressLabel, "MailingAddressTool", "Database Mailing Address tool",
         &TGDMultiLineAddressLabel::staticMetaObject},
        {psFIMBarCode, "FIMTool", "FIM Barcode tool", &TGFIMBarCode::staticMetaObject},
    };
    return tools;
}

const EnvelopeTool* envelopeTool(TLPanelState state) {
    for (const EnvelopeTool& t : envelopeTools())
        if (t.state == state)
            return &t;
    return nullptr;
}

}  // namespace qorvel::envelopes
