#include "points/input_checks.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/services.h"

namespace {

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The first maxChars characters of a UTF-8 text (a sequence is never split).
std::string CutUtf8(const std::string& s, std::size_t maxChars) {
    std::size_t chars = 0, i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        if (chars == maxChars) break;
        if (i + len > s.size()) len = s.size() - i;
        i += len;
        ++chars;
    }
    return s.substr(0, i);
}

std::size_t Utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The pieces of text lines as a Windows text stream gives them, counted when they hold more than
// their line feed: CR LF read as LF, at most 255 characters a piece, the line feed included when it
// fits (so a line of 255 characters leaves its line feed as a piece of its own). A CR counts as a
// character of its own unless the LF follows it. So a line of C characters and its line feed makes
// T = C + 1 characters: T div 255 full pieces and one of T mod 255 characters; the last line without
// line feed T = C. The file is read in blocks and searched for line feeds only.
constexpr std::size_t kPieceMax = 255;

int Pieces(std::size_t total) { return static_cast<int>(total / kPieceMax) + (total % kPieceMax > 1 ? 1 : 0); }

int CountPieces(std::FILE* f) {
    std::vector<char> buf(std::size_t(1) << 16);
    int count = 0;
    std::size_t raw = 0;   // characters of the current line read so far, its CR before the LF included
    bool lastCr = false;   // the last of them is a CR
    auto line = [&](std::size_t total) { count += Pieces(total); };  // the line's characters as the stream gives them
    std::size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) {
        const char* p = buf.data();
        std::size_t begin = 0;  // where the current line's characters in this block begin
        platform::ForEachLineFeed(p, n, [&](std::size_t lf) {
            if (lf > begin) lastCr = p[lf - 1] == '\r';
            raw += lf - begin;
            line(raw - (lastCr ? 1 : 0) + 1);  // CR LF is one line feed
            raw = 0;
            lastCr = false;
            begin = lf + 1;
        });
        if (begin < n) {
            raw += n - begin;
            lastCr = p[n - 1] == '\r';
        }
    }
    if (raw > 0) line(raw);  // the last line, without line feed (a CR at the end is a character)
    return count;
}

}  // namespace

namespace input_checks_detail {
void CopyBack(const std::string& from, char* to, std::size_t capacity) {
    const std::size_t n = from.size() < capacity ? from.size() : capacity - 1;
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}
}  // namespace input_checks_detail

std::string StripBlanks(const std::string& source) {
    std::string out;
    const std::size_t n = source.size() < kStripBlanksMax ? source.size() : kStripBlanksMax;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        if (!IsWhite(source[i])) out += source[i];
    return out;
}

void StripBlanks(const char* source, char* dest, std::size_t destSize) {
    if (!dest || destSize == 0) return;
    const std::string out = StripBlanks(std::string(source ? source : ""));
    input_checks_detail::CopyBack(out, dest, destSize);
}

void ShowInputError(const std::string& message) {
    platform::SetStatusText(message);
    if (platform::SoundOn()) platform::PlaySound(platform::Sound::ID_WAVE_FEHLER2);
}

bool RewriteNumericInput(std::string& text) {
    if (text.size() > kNumericInputMax) return false;
    text = StripBlanks(text);
    if (text.empty()) {
        text = "0.0";
        return true;
    }
    bool decimalSeen = false;
    bool valid = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char& c = text[i];
        if ((c == ',' || c == '.') && !decimalSeen) {
            c = '.';
            decimalSeen = true;
        } else if (c >= '0' && c <= '9') {
        } else if ((c == '-' || c == '+') && i == 0) {
        } else {
            valid = false;  // second decimal sign, inner sign, letter (no exponent), any other mark
        }
    }
    return valid;
}

bool CheckNumericInput(std::string& text, const std::string& message) {
    const bool valid = RewriteNumericInput(text);
    if (!valid) ShowInputError(message);
    return valid;
}

bool CheckRequiredNumericInput(std::string& text, const std::string& message) {
    const bool hasDigit = text.size() <= kNumericInputMax &&
                          text.find_first_of("0123456789") != std::string::npos;
    if (!CheckNumericInput(text, message)) return false;
    if (!hasDigit) ShowInputError(message);
    return hasDigit;
}

bool MinutesOrSecondsInRange(double value) { return value >= 0.0 && value < 60.0; }

bool CheckSignInput(std::string& text, const std::string& message) {
    if (text.size() > kSignInputMax) {
        ShowInputError(message);
        return false;
    }
    text = StripBlanks(text);
    if (text.empty()) {
        text = "+";
        return true;
    }
    if (text[0] == '-' || text[0] == '+') {
        text.resize(1);
        return true;
    }
    ShowInputError(message);
    return false;
}

double ClampOpen(double x, double max, double min) {
    if (x > max - 1e-10) return max - 1e-10;
    if (x < min + 1e-10) return min + 1e-10;
    return x;
}

int ShowOpenFileError(const std::string& path) {
    const char* head = platform::Tr("Fehler beim Öffnen der Datei \n", "Error: Cannot open File \n");
    const char* tail = " !!!\n";
    // The whole text stays within 255 characters: a longer path is cut.
    const std::size_t frame = Utf8Length(head) + Utf8Length(tail);
    const std::string text = std::string(head) + CutUtf8(path, 255 - frame) + tail;
    const int answer = platform::ShowMessage(platform::Tr("Fehler", "Error"), text, platform::Icon::Error,
                                             platform::Buttons::RetryCancel);
    return answer == platform::IDRETRY ? platform::IDRETRY : platform::IDCANCEL;
}

bool OpenFileRetry(std::FILE** handle, const std::string& path, const char* mode) {
    for (;;) {
        std::FILE* f = std::fopen(path.c_str(), mode);
        if (handle) *handle = f;
        if (f) {
            if (!handle) std::fclose(f);  // nobody to hand the stream to
            return true;
        }
        // Streams that callers hold open stay open: closing them behind their back would cut short
        // a file transformation or an export that is being written.
        if (ShowOpenFileError(path) != platform::IDRETRY) {
            platform::Current().cursor->Arrow();
            return false;
        }
    }
}

int CountDataLines(const platform::TextLines& file) {
    int count = 0;
    if (file.LongestLine() + 2 <= kPieceMax) {
        // No line with its line end is longer than one piece: every line is one piece but an empty
        // one (a lone line feed, CR LF, or a last line of one character), told by its length alone.
        for (std::size_t i = 0; i < file.LineCount(); ++i) {
            const std::size_t length = file.RawLength(i);
            if (length >= 3) ++count;
            else if (length == 2 && file.RawLine(i) != "\r\n") ++count;
        }
        return count;
    }
    for (std::size_t i = 0; i < file.LineCount(); ++i) {
        const std::string_view raw = file.RawLine(i);
        // with its line feed: CR LF is one character; without (the last line): a CR is a character
        const bool crLf = raw.size() >= 2 && raw[raw.size() - 1] == '\n' && raw[raw.size() - 2] == '\r';
        count += Pieces(raw.size() - (crLf ? 1 : 0));
    }
    return count;
}

int CountDataLines(const std::string& path) {
    platform::Current().cursor->Hourglass();
    std::FILE* f = nullptr;
    for (;;) {
        f = std::fopen(path.c_str(), "rb");
        if (f) break;
        if (ShowOpenFileError(path) != platform::IDRETRY) {
            platform::Current().cursor->Restore();
            return -1;
        }
    }
    const int count = CountPieces(f);
    const bool read = !std::ferror(f);
    std::fclose(f);
    platform::Current().cursor->Restore();
    if (!read) {
        // A read error (a failing drive, a lost share) is no end of the file: the count of its first
        // part would pass for the file's.
        platform::ShowMessage(platform::Tr("Fehler", "Error"),
                              platform::Tr("Fehler beim Lesen der Datei \n", "Error: Cannot read File \n") + path + " !!!\n",
                              platform::Icon::Error);
        return -1;
    }
    return count;
}
