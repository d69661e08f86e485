// The Qt back end of the platform layer: the real message boxes, registry store, dialogs, printer,
// clipboard, sound, process start, help and cursor. InstallQtServices() puts them in force; it is
// called once after the QApplication exists. The classes are public so that tests can run them
// against a scratch folder or a PDF file.
#pragma once

#include <QFont>
#include <QPainter>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/registry_file.h"
#include "platform/services.h"

class QPrinter;

namespace platform {

class QtMessageBoxes final : public MessageBoxes {
public:
    int Show(const std::string& caption, const std::string& text, Icon icon, Buttons buttons) override;
};

// The three signal sounds are WAV files of the program directory, Sounds/ID_WAVE_OK1.wav,
// ID_WAVE_OK2.wav and ID_WAVE_FEHLER2.wav, played without waiting through the desktop's event-sound
// library (libcanberra), which hands them to the sound server or the sound device. When neither takes
// a sound, or its file is missing, the desktop's beep stands in; sounds the desktop has switched off
// stay silent.
class QtSoundPlayer final : public SoundPlayer {
public:
    enum class Result {
        Playing,   // handed over; it plays on in the background
        Disabled,  // the desktop has event sounds switched off
        NoFile,    // the file is missing
        NoServer,  // no sound server or device took it
    };
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    QtSoundPlayer(const QtSoundPlayer&) = delete;
    QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

    void Play(Sound sound) override;
    // Starts one WAV file; description names the event for the sound server.
    Result PlayFile(const std::string& path, const std::string& description);
    // The file of a sound in the program directory.
    static std::string SoundFile(Sound sound);

private:
    uint32_t nextId_ = 1;
};

// The main window's status line through two callbacks the main window gives (set panel 0; read the
// MenuSound check mark).
class QtStatusLine final : public StatusLine {
public:
    QtStatusLine(std::function<void(const std::string&)> setText, std::function<bool()> soundOn)
        : setText_(std::move(setText)), soundOn_(std::move(soundOn)) {}
    void SetStatusText(const std::string& text) override {
        if (setText_) setText_(text);
    }
    bool SoundOn() const override { return soundOn_ ? soundOn_() : false; }

private:
    std::function<void(const std::string&)> setText_;
    std::function<bool()> soundOn_;
};

// The registry key of the current user, kept as a text file (one value a line: type, data in
// decimal or hex, name). Every write replaces the whole file through platform/stored_file.h, so a
// full disk or a crash leaves either the old or the new settings, and a failed write is reported.
// A damaged file is set aside as "<file>.bad" and reading starts empty; a file that cannot be read
// (a read error, no rights) is kept, reading starts empty and no write replaces it.
// Other programs' keys are read from "other-keys.txt" beside it (key TAB value TAB data a line),
// which the user fills where a program on this machine should be found.
class FileRegistry final : public Registry {
public:
    explicit FileRegistry(std::string path, std::string otherKeysPath = {});
    std::optional<std::vector<uint8_t>> ReadBinary(const std::string& name) override;
    std::optional<int32_t> ReadInteger(const std::string& name) override;
    bool WriteBinary(const std::string& name, const void* data, std::size_t size) override;
    bool WriteInteger(const std::string& name, int32_t value) override;
    std::optional<std::string> ReadOtherKeyString(const std::string& key, const std::string& value) override;

    const std::string& Path() const { return path_; }
    static std::string DefaultPath();           // UserConfigDir()/registry.txt
    static std::string DefaultOtherKeysPath();  // UserConfigDir()/other-keys.txt

private:
    void Load();
    bool Save() const;
    std::string path_;
    std::string otherKeysPath_;
    RegistryValues values_;
    bool unreadable_ = false;  // the file is there but could not be read: never written over
};

class QtFileDialogs final : public FileDialogs {
public:
    std::optional<std::string> GetOpenFileName(const FileDialogRequest& request) override;
    std::optional<std::string> GetSaveFileName(const FileDialogRequest& request) override;
    // "Point files (*.ein)|*.ein;*.aus|All files (*.*)|*.*" -> Qt's "...(*.ein *.aus);;...(*)"
    static std::string QtFilter(const std::string& filter);
};

// The printer at 600 dots per inch, A4 unless the set-up dialog changes it. With a PDF path the
// output goes to that file and both dialogs are skipped (answered OK).
class QtPrinter final : public Printer {
public:
    QtPrinter();
    explicit QtPrinter(const std::string& pdfPath);
    ~QtPrinter() override;
    bool PrintDialog() override;
    bool PrinterSetupDialog() override;
    bool BeginDoc(const std::string& title) override;
    void EndDoc() override;
    void NewPage() override;
    int PageWidth() const override;
    int PageHeight() const override;
    void SetFont(const std::string& family, int pixelHeight, bool bold) override;
    int TextHeight(const std::string& text) const override;
    int TextWidth(const std::string& text) const override;
    void TextOut(int x, int y, const std::string& text) override;
    void Line(int x1, int y1, int x2, int y2) override;

private:
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QFont font_;
    bool pdf_ = false;
};

class QtClipboard final : public Clipboard {
public:
    std::string GetText() override;
    void SetText(const std::string& text) override;
};

class QtProcesses final : public Processes {
public:
    ProcessOutcome Start(const std::string& program, const std::vector<std::string>& args) override;
    // A local file that does not exist is not handed on.
    ProcessOutcome OpenDocument(const std::string& pathOrUrl) override;
    // The executable a program text names: a path as it is, a bare name looked up through PATH;
    // empty when there is none.
    static std::string Resolve(const std::string& program);
};

class QtCursor final : public Cursor {
public:
    void Hourglass() override;
    void Arrow() override;
    void Restore() override;
};

// Qt's own texts (the buttons and labels of the file, print and page set-up dialogs) in the
// interface language: Qt's German translation (qtbase_de.qm of Qt's translations folder) is in force
// while the language is German (0) and taken away for any other. Without the file the dialogs stay
// English. Called at start and at every language switch; true when the German texts are in force.
bool SetQtLanguage(int language);

// Installs the Qt services (all but the status line, which the main window installs with its
// panel: pass it here or set Current().status later). Also makes the executable's folder (or
// VORNEX_PROGRAM_DIR) the current directory and ProgramDir, as the program expects at start.
void InstallQtServices(StatusLine* status = nullptr);

}  // namespace platform
