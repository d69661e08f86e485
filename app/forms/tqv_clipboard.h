// One point exchanged with the desktop clipboard as one line of text: the target point copied in the
// form of the target side's shown panel, the start point filled from the clipboard in the form of the
// start side's shown panel (TQV::SpdBtnToClipboardClick, TQV::SpdBtnFromClipboardClick).
// The line formats and their reading: points/clipboard_line.h.
#pragma once

#include "points/clipboard_line.h"

class TQV;

// The first shown (own visible flag) panel of side 1 (start) or 2 (target).
ClipboardPanel FirstShownPanel(const TQV& qv, int side);

// Connects the two clipboard speed buttons to their handlers; called once after the form is built.
void WireClipboard(TQV& qv);
