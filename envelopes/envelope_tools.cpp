#include "envelopes/envelope_tools.h"

#include "layout/data_elements.h"
#include "layout/fim_element.h"
#include "layout/image_element.h"
#include "layout/imb_element.h"
#include "layout/line_element.h"
#include "layout/multi_line_label.h"
#include "layout/plain_label.h"
#include "layout/postnet_element.h"
#include "layout/shape_element.h"

namespace qorvel::envelopes {

using namespace layout;

const std::vector<EnvelopeTool>& envelopeTools() {
    // Single keys pick the tools as on the label design screen (not while the
    // description is typed).
    static const std::vector<EnvelopeTool> tools = {
        {{"Pointerbutton", "Selection tool", DesignIcon::Pointer,
          "Selection tool: click an element to select it, Shift+click to add or remove one, drag across the "
          "envelope to select all it touches. Drag a selection to move it, its handles to resize it; right-click "
          "for more.",
          QKeySequence(Qt::Key_S), psPointing},
         nullptr},
        {{"DrawLabelButton", "Text tool", DesignIcon::Text,
          "Text tool: drag a box on the envelope for a line of text (a return address line); you are asked for "
          "the text.",
          QKeySequence(Qt::Key_T), psLabel},
         &TGPLabel::staticMetaObject},
        {{"DrawMLTextButton", "Multi-line text tool", DesignIcon::MultiLineText,
          "Multi-line text tool: drag a box for several lines of text, typed in an editor: your return address.",
          QKeySequence(Qt::Key_M), psMultiLineLabel},
         &TGMultiLineLabel::staticMetaObject},
        {{"DrawRectanglebutton", "Rectangle tool", DesignIcon::Rectangle, "Rectangle tool: drag to draw a rectangle.",
          QKeySequence(Qt::Key_R), psRectangle},
         &TGLabelShapes::staticMetaObject},
        {{"DrawEllipseButton", "Ellipse tool", DesignIcon::Ellipse, "Ellipse tool: drag to draw an ellipse or circle.",
          QKeySequence(Qt::Key_E), psEllipse},
         &TGLabelShapes::staticMetaObject},
        {{"DrawRoundrectbutton", "Round Rectangle tool", DesignIcon::RoundRectangle,
          "Round Rectangle tool: drag to draw a rectangle with rounded corners.", QKeySequence(Qt::Key_O),
          psRoundRectangle},
         &TGLabelShapes::staticMetaObject},
        {{"DrawLinebutton", "Line Tool", DesignIcon::Line,
          "Line tool: drag to draw a line (right-click it to make it horizontal or sloping).", QKeySequence(Qt::Key_L),
          psLine},
         &TGLineShape::staticMetaObject},
        {{"DrawImageButton", "Clip Art Tool", DesignIcon::ClipArt,
          "Clip Art tool: drag a box for a picture (a logo beside the return address); double-click it to load one.",
          QKeySequence(Qt::Key_I), psImage},
         &TGImage::staticMetaObject},
        {{"DrawPostNetBarCodeButton", "Postnet Barcode tool", DesignIcon::PostNet,
          "Postnet Barcode tool: the ZIP code of each record as a POSTNET barcode. The Template button shows the "
          "barcode clear zone at the bottom right, where sorting machines print their own.",
          QKeySequence(Qt::Key_B), psPostNetBarCode},
         &TGPostNetBarCode::staticMetaObject},
        {{"DrawIMBarCodeButton", "Intelligent Mail Barcode tool", DesignIcon::IntelligentMail,
          "Intelligent Mail Barcode tool: the mailer profile's tracking code with each envelope's own serial number "
          "and the record's ZIP code as routing code, in 65 bars about 3 inches long. Place it above the address or "
          "in the barcode clear zone; double-click it for its fields and routing code.",
          QKeySequence(Qt::SHIFT | Qt::Key_B), psIMBarCode},
         &TGIMBarCode::staticMetaObject},
        {{"DrawFieldButton", "Database Field tool", DesignIcon::DatabaseField,
          "Database Field tool: drag a box for one field of each record (a name, a city); you choose the field.",
          QKeySequence(Qt::Key_F), psDataLabel},
         &TGPDLabel::staticMetaObject},
        {{"DrawAddressButton", "Database Mailing Address tool", DesignIcon::MailingAddress,
          "Database Mailing Address tool: drag a box for the whole mailing address of each record, laid out as the "
          "post office wants it (double-click it to choose its lines). Put it in the address area of the template.",
          QKeySequence(Qt::Key_A), psAddressLabel},
         &TGDMultiLineAddressLabel::staticMetaObject},
        {{"DrawFIMBarCodeButton", "FIM Barcode tool", DesignIcon::Fim,
          "FIM Barcode tool: the facing identification mark of business reply and courtesy reply mail (right-click "
          "it for type A, B or C). It belongs in the FIM area of the template: its bars start at the top edge and "
          "its last bar lies 2 inches from the right edge.",
          QKeySequence(Qt::Key_K), psFIMBarCode},
         &TGFIMBarCode::staticMetaObject},
    };
    return tools;
}

const EnvelopeTool* envelopeTool(TLPanelState state) {
    for (const EnvelopeTool& t : envelopeTools())
        if (t.state() == state)
            return &t;
    return nullptr;
}

}  // namespace qorvel::envelopes
