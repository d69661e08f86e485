// The platform layer: the services of the desktop platform that the program calls (message boxes,
// registry, sound, dialogs, printer, clipboard, process start, help, cursor, the main window's status
// line). Each is a small interface. The Qt back end (platform/qt) installs the real ones at program
// start; tests install the scripted doubles of platform/testing/doubles.h. The computation libraries call only
// these interfaces and never link Qt.
//
// Texts passed here are UTF-8. Record text fields (Windows-1252) are converted by the caller
// (platform/text_files.h: Cp1252ToUtf8, Utf8ToCp1252).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// ---- message boxes -------------------------------------------------------------------------------
enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, RetryCancel };
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDRETRY = 4;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows a modal box and returns the pressed button (IDOK ... IDNO); closing the box gives
    // IDCANCEL for OK/Cancel and Retry/Cancel, IDNO for Yes/No, IDOK for OK.
    virtual int Show(const std::string& caption, const std::string& text, Icon icon, Buttons buttons) = 0;
};

// ---- sound ---------------------------------------------------------------------------------------
enum class Sound { ID_WAVE_OK1, ID_WAVE_OK2, ID_WAVE_FEHLER2 };

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void Play(Sound sound) = 0;  // asynchronous, never waits
};

// ---- the main window's status line and sound switch ----------------------------------------------
// Input checks report to panel 0 of the main window's status bar whatever window called them, and
// play the error sound when the main window's sound switch (MenuSound) is checked.
class StatusLine {
public:
    virtual ~StatusLine() = default;
    virtual void SetStatusText(const std::string& text) = 0;  // panel 0
    virtual bool SoundOn() const = 0;                          // MenuSound checked
};

// ---- registry: the current user's key "Software\BRELMOND 3.002" ---------------------------------
// Value names such as "Fenster\Main\Top" are plain names, not groups. A missing value is a result of
// its own: the settings reader stops at the first one.
class Registry {
public:
    virtual ~Registry() = default;
    virtual std::optional<std::vector<uint8_t>> ReadBinary(const std::string& name) = 0;
    virtual std::optional<int32_t> ReadInteger(const std::string& name) = 0;
    virtual bool WriteBinary(const std::string& name, const void* data, std::size_t size) = 0;
    virtual bool WriteInteger(const std::string& name, int32_t value) = 0;
    // Read-only view of other programs' keys (machine first, then user): e.g. Google Earth's folder.
    virtual std::optional<std::string> ReadOtherKeyString(const std::string& key, const std::string& value) = 0;
};

// ---- file dialogs --------------------------------------------------------------------------------
struct FileDialogRequest {
    std::string title;
    std::string initialDir;
    std::string fileName;      // proposed name
    std::string filter;        // "Point files (*.ein *.aus)|*.ein;*.aus|All files (*.*)|*.*"
    std::string defaultExt;
    bool mustExist = false;    // open: the chosen file must exist
    bool askOverwrite = false; // save: the command replaces the chosen file (ChooseFileToReplace asks)
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::string> GetOpenFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> GetSaveFileName(const FileDialogRequest& request) = 0;
};

// ---- printer -------------------------------------------------------------------------------------
class Printer {
public:
    virtual ~Printer() = default;
    virtual bool PrintDialog() = 0;          // false: the user cancelled
    virtual bool PrinterSetupDialog() = 0;   // false: there is no printer to set up (Cancel is true)
    virtual bool BeginDoc(const std::string& title) = 0;
    virtual void EndDoc() = 0;
    virtual void NewPage() = 0;
    virtual int PageWidth() const = 0;        // device pixels
    virtual int PageHeight() const = 0;
    virtual void SetFont(const std::string& family, int pixelHeight, bool bold) = 0;
    virtual int TextHeight(const std::string& text) const = 0;
    virtual int TextWidth(const std::string& text) const = 0;
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
};

// ---- clipboard -----------------------------------------------------------------------------------
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string GetText() = 0;
    virtual void SetText(const std::string& text) = 0;
};

// ---- process start, help, cursor -----------------------------------------------------------------
// How a start or an opening went; when it failed, the reason in words for the user (the language of
// UiLanguage, or the system's own message).
struct ProcessOutcome {
    enum class Status {
        Done,
        ProgramNotFound,  // no such program: not on the search path, no file, not executable
        StartFailed,      // the program is there but did not start
        NotOpened,        // the desktop has nothing that opens the document, or the file is missing
    };
    Status status = Status::Done;
    std::string reason;  // empty when done

    explicit operator bool() const { return status == Status::Done; }
    static ProcessOutcome Done() { return {}; }
    static ProcessOutcome Failed(Status status, std::string reason) { return {status, std::move(reason)}; }
};

class Processes {
public:
    virtual ~Processes() = default;
    // Starts a program without waiting. The program is a path or a name looked up through PATH; the
    // arguments go to it as they are (an argument vector, never through a shell).
    virtual ProcessOutcome Start(const std::string& program, const std::vector<std::string>& args) = 0;
    // Opens a document or URL with the desktop's default application.
    virtual ProcessOutcome OpenDocument(const std::string& pathOrUrl) = 0;
};

// The program's help file is named as the application knows it ("BRELMOND.hlp", "BRELMONDE.hlp"); the
// back end maps that name to the help it ships. A relative name is looked for in the current
// directory. A help context is the number a dialog carries (its F1 opens the section of that number).
class Help {
public:
    virtual ~Help() = default;
    // Opens the contents of the help file; false when the help file is not there.
    virtual bool ShowContents(const std::string& helpFile) = 0;
    // Opens the help file at the section of a help context; false when the help file is not there.
    virtual bool ShowContext(const std::string& helpFile, int context) = 0;
};

class Cursor {
public:
    virtual ~Cursor() = default;
    virtual void Hourglass() = 0;  // screen cursor: hourglass
    virtual void Arrow() = 0;      // screen cursor: arrow
    virtual void Restore() = 0;    // back to the main window's own cursor setting
};

// ---- the installed services ----------------------------------------------------------------------
struct Services {
    MessageBoxes* messages = nullptr;
    SoundPlayer* sound = nullptr;
    StatusLine* status = nullptr;
    Registry* registry = nullptr;
    FileDialogs* fileDialogs = nullptr;
    Printer* printer = nullptr;
    Clipboard* clipboard = nullptr;
    Processes* processes = nullptr;
    Help* help = nullptr;
    Cursor* cursor = nullptr;
};

// The services in force; every member is always set. Unset members of an installed set are served by
// silent defaults (no box is shown and the answer is IDCANCEL / IDNO / IDOK, nothing plays, nothing is
// stored, dialogs are cancelled, no document prints, no program starts), so that library code run
// outside the program cannot block.
Services& Current();
void Install(const Services& services);

// Convenience calls through Current().
int ShowMessage(const std::string& caption, const std::string& text, Icon icon, Buttons buttons = Buttons::Ok);
void PlaySound(Sound sound);
void SetStatusText(const std::string& text);
bool SoundOn();

// The save dialog of a command that replaces the chosen file: when the chosen file exists, a box
// (Yes / No, in the program's language) asks whether it is to be replaced; No shows the dialog again,
// as a desktop program's save dialog does. Nothing when the user cancels the dialog.
std::optional<std::string> ChooseFileToReplace(FileDialogRequest request);

// ---- language ------------------------------------------------------------------------------------
// UiLanguage: 0 German, 1 English. Messages choose their text where they are used.
extern int UiLanguage;
inline const char* Tr(const char* german, const char* english) { return UiLanguage == 0 ? german : english; }

}  // namespace platform
