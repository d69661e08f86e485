// A text of the interface in German and English: the message tables of the main window are made of
// these, and a form takes the one of the language in use.
#pragma once

#include "platform/services.h"

namespace texts {

struct TextPair {
    const char* german;
    const char* english;
    // The text of the language in use (German for 0, English otherwise).
    const char* Tr() const { return platform::Tr(german, english); }
};

}  // namespace texts
