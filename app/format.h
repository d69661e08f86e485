// printf into a text of any length: the messages, status texts and fields the forms build from a
// format and its values. A path or a name of any length is never cut.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

[[gnu::format(printf, 1, 2)]] inline std::string FormatText(const char* format, ...) {
    va_list ap, again;
    va_start(ap, format);
    va_copy(again, ap);
    const int len = std::vsnprintf(nullptr, 0, format, ap);
    va_end(ap);
    std::string out(len > 0 ? static_cast<std::size_t>(len) : 0, '\0');
    if (len > 0) std::vsnprintf(out.data(), out.size() + 1, format, again);
    va_end(again);
    return out;
}
