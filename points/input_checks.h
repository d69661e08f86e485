// Input checks and file routines that every input field and every file command uses: the check of
// a numeric text and of a sign text, the removal of white space, the clamp into an open interval,
// the report of an input error, opening a file with a Retry / Cancel box and the count of the data
// lines of a text file.
//
// Errors go to panel 0 of the main window's status line, whatever window called, and the error
// sound plays when the main window's sound switch is on (platform::StatusLine, platform::SoundOn).
// White space is blank, tab, line feed, vertical tab, form feed and carriage return; every other
// byte, also one above 127, stays.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/text_files.h"

// Longest texts the checks accept; longer ones are refused as input errors.
inline constexpr std::size_t kNumericInputMax = 299;
inline constexpr std::size_t kSignInputMax = 255;
// StripBlanks examines at most this many characters of its source.
inline constexpr std::size_t kStripBlanksMax = 10002;

// A number: optional leading "+" or "-", digits, at most one decimal sign ("," or ".", stored as
// "."), no exponent. The text is rewritten: white space removed, the first decimal comma made a
// point, an empty text "0.0" (valid). A lone "+", "-" or "." is valid. On failure the message goes
// to the status line (and the error sound plays); the rewriting stays in the text either way.
// A text longer than kNumericInputMax characters is refused and left as it is.
bool CheckNumericInput(std::string& text, const std::string& message);
// The same check and rewriting without any report: true when the text is a valid number.
bool RewriteNumericInput(std::string& text);
// A field that must hold a value (a coordinate): the check of CheckNumericInput, and a text without
// any digit (empty, white space, a lone "+", "-" or ".") is an input error as well, reported with
// the message, instead of counting as 0.
bool CheckRequiredNumericInput(std::string& text, const std::string& message);

// The minutes and seconds of a degrees-minutes-seconds angle: 0 to below 60 each (false for NaN).
bool MinutesOrSecondsInRange(double value);

// A sign field: the text without white space must begin with "+" or "-" and is cut to that sign;
// an empty text becomes "+" (valid). A text longer than kSignInputMax characters is refused.
bool CheckSignInput(std::string& text, const std::string& message);

// Character-buffer forms for fixed-size fields; the rewritten text always fits the buffer.
template <std::size_t N>
bool CheckNumericInput(char (&text)[N], const std::string& message);
template <std::size_t N>
bool CheckSignInput(char (&text)[N], const std::string& message);

// The source without white space (at most its first kStripBlanksMax characters are examined).
std::string StripBlanks(const std::string& source);
// Buffer form: writes into dest (capacity destSize, always terminated; cut when too small).
void StripBlanks(const char* source, char* dest, std::size_t destSize);

// x kept 1e-10 inside the open interval (min, max); the bounds themselves are never returned.
double ClampOpen(double x, double max, double min);

// The message to the status line; the error sound when sound is on.
void ShowInputError(const std::string& message);

// Opens path with an fopen mode ("r", "w", "a", "a+", "rb", "wb", ...). On failure the Retry /
// Cancel box of ShowOpenFileError is shown; Retry tries again, Cancel sets the screen cursor to the
// arrow, leaves *handle null and gives false. Streams opened elsewhere are left alone.
bool OpenFileRetry(std::FILE** handle, const std::string& path, const char* mode);

// The box "cannot open file" with Retry and Cancel: platform::IDRETRY (4) for Retry, else
// platform::IDCANCEL (2).
int ShowOpenFileError(const std::string& path);

// The data lines of a text file: every line whose text with its line end is longer than one
// character (an empty line is not counted, comment lines are); lines over 255 characters count as
// one per 255-character piece. CR LF counts as one line end. -1 when the file cannot be opened
// (after the box of ShowOpenFileError; Retry tries again) or read to its end (after an error box).
// Shows the hourglass meanwhile.
int CountDataLines(const std::string& path);
// The same for a file already held with its lines (no box, no hourglass).
int CountDataLines(const platform::TextLines& file);

// ---- template definitions ------------------------------------------------------------------------
namespace input_checks_detail {
void CopyBack(const std::string& from, char* to, std::size_t capacity);
}

template <std::size_t N>
bool CheckNumericInput(char (&text)[N], const std::string& message) {
    static_assert(N >= 4, "a numeric field holds at least \"0.0\"");
    std::string t(text, ::strnlen(text, N));
    const bool ok = CheckNumericInput(t, message);
    input_checks_detail::CopyBack(t, text, N);
    return ok;
}

template <std::size_t N>
bool CheckSignInput(char (&text)[N], const std::string& message) {
    static_assert(N >= 2, "a sign field holds at least one sign");
    std::string t(text, ::strnlen(text, N));
    const bool ok = CheckSignInput(t, message);
    input_checks_detail::CopyBack(t, text, N);
    return ok;
}
