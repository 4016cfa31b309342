#pragma once

class QDialog;
class QLayout;

namespace qorvel::layout {

// The row every layout window ends with: the mouse-help button, then "Ok" (the
// default), "Cancel" and "Help", which opens the window's help topic.
QLayout* okCancelHelpRow(QDialog* dialog, int helpTopic);

}  // namespace qorvel::layout
