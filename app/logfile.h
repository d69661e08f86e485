// The logfile qvlog.txt in the program directory: a plain text journal (Windows-1252) of the
// computations the user starts from the main window's start controls. Each entry records when it
// ran, the start system with the start point (or the input file and its data format), the datum
// shift as the main window shows it, the geoid model and the target system with the target point
// (or the output file), and ends with a line of 74 hyphens and an empty line. The file is opened,
// appended to and closed for each entry; nothing trims it but the user's "clear" command.
//
// The entry reads the main window's panels, radio buttons and labels as they stand after the
// computation; the menu items "On", "Show" and "Clear" and the speed button "Logfile" switch
// logging, open the file in the text editor and empty it (TQV::LogfileonClick, ShowLogfileClick,
// ClearLogfileClick).
#pragma once

#include <ctime>
#include <string>

class TQV;

// Name of the logfile in the program directory, and its path.
inline constexpr const char* kLogfileName = "qvlog.txt";
std::string LogfilePath();

// Appends one entry for the computation shown in the main window. False, after an error box, when
// the file cannot be opened or the entry did not reach it whole (the file is then cut back to its
// length before the entry).
bool WriteLogfileEntry();

// The fixed 24-character local time form "Www Mmm dd hh:mm:ss yyyy" with English abbreviations
// whatever the user's locale (day of month padded with a blank).
std::string LogfileTimeText(std::time_t t);

// Connects the logfile's menu items and speed button and supplies the main window's logfile step;
// called once after the form is built.
void WireLogfile(TQV& qv);
