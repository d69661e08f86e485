// Clipboard lines read into the start point for each panel form (the first byte chooses it): a line
// that is refused changes nothing; then the line of the point as the target side would copy it.
#include <cstring>

#include "fuzz_support.h"
#include "points/clipboard_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const ClipboardPanel panel = static_cast<ClipboardPanel>(in.Byte() % 6);
    std::string text = in.RestText();
    if (text.size() > 255) text.resize(255);  // the form takes at most 255 characters
    SystemState s{};
    const SystemState before = s;
    // a line that is not one whole point leaves the record exactly as it was
    if (!ReadClipboardLine(text, panel, &s) && std::memcmp(&before, &s, sizeof s) != 0) __builtin_trap();
    ClipboardLine(s, panel);
    return 0;
}
