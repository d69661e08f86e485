// The outside plain-text editor: started without waiting, by name through the search path; and the
// box of a command whose file, address or program nothing on the desktop opened.
#pragma once

#include <string>

#include "platform/services.h"

// Starts the desktop's plain-text editor with the file (none when the path is empty). The editors
// of kTextEditors are tried in order, each by name; when none can be started, a file is handed to
// the desktop's default application for it. When nothing took it, the reason: that of an editor
// that was found but did not start, or that none is on the search path, and for a file the
// desktop's reason as well.
platform::ProcessOutcome StartTextEditor(const std::string& path);

// The editors tried, in order (the first one found on the search path is started).
inline constexpr const char* kTextEditors[] = {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad",
                                               "xed", "pluma", "leafpad", "notepad.exe"};

// Error box "Fehler: \"%s\" kann nicht geöffnet werden.\n%s" / "Error: Cannot open \"%s\".\n%s" with
// what was handed to the desktop (a path in Windows-1252 as the records hold it, an address, or the
// name of a program) and the outcome's reason. Nothing when the outcome is Done.
void ShowNotOpened(const std::string& what, const platform::ProcessOutcome& outcome);
