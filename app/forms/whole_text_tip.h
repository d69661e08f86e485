// The whole text of a control whose width the window's layout fixes: while the text is wider than
// the control, pointing at it shows the whole text as a tool tip (above the control's own tip, when it
// has one). Works for labels, line edits, combo boxes and the rows of list views.
#pragma once

class QWidget;

namespace formctl {

void ShowWholeTextWhenCut(QWidget* control);

}  // namespace formctl
