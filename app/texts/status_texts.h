// Messages of the main window's system choice and shown result, and the fixed status texts of the
// main window in both languages, as data: the language switch finds the status text on show in them
// and writes it again in the new language.
#pragma once

#include <string>

#include "app/texts/text_pair.h"

namespace texts {

// Transform with no system chosen on a side (a first start leaves the lists empty).
extern const TextPair kNoSystemChosen;        // box, caption "Info"
extern const TextPair kNoSystemChosenStatus;  // status panel 0
// Save while the result on show was computed for other systems than the ones now chosen.
extern const TextPair kResultOfOtherSystems;        // box, caption "Info"
extern const TextPair kResultOfOtherSystemsStatus;  // status panel 0
// Status texts after the error boxes of a point that did not go through.
extern const TextPair kOutsideGridStatus;
extern const TextPair kGridMismatchStatus;
extern const TextPair kProjectionRefusedStatus;
extern const TextPair kUnknownProjectionStatus;
extern const TextPair kProjectionNotFoundStatus;
// Status panel 0 after a language switch when the text on show is none of the fixed ones.
extern const TextPair kLanguageSwitched;

// The status text `shown` in the language (0 German, 1 English) when it is one of the fixed texts
// in either language; empty when it is none of them.
std::string StatusTextInLanguage(const std::string& shown, int language);

}  // namespace texts
