// Scripted stand-ins for the platform services, for tests of the computation libraries (GoogleTest)
// and of the forms (QTest). They need neither Qt nor a test framework: each double records what the
// code under test asked for, answers from a script, and keeps a list of surprises (a message box or a
// file dialog nobody scripted, answers left over). A test checks that list at its end:
//
//     platform::testing::TestServices svc;          // installs every double, restores on exit
//     svc.messages.Expect(platform::IDRETRY);       // the next box is answered "Retry"
//     ...
//     EXPECT_EQ(svc.ExpectNoUnexpected(), "");     // GoogleTest
//     QVERIFY2(svc.ExpectNoUnexpected().empty(), svc.ExpectNoUnexpected().c_str());   // QTest
//
// An unscripted box never blocks: it is answered like a closed box (IDCANCEL, IDNO for Yes/No, IDOK
// for OK) and recorded as unexpected, so a stray modal box fails the test instead of hanging it.
// A double may also be told to throw on a surprise (ThrowOnUnexpected) where the code under test is
// plain C++; inside a Qt event handler recording is the safe choice.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace platform::testing {

// Thrown by a double set to ThrowOnUnexpected(true).
class UnexpectedCall : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

const char* IconName(Icon icon);
const char* ButtonsName(Buttons buttons);

// ---- message boxes -------------------------------------------------------------------------------
struct ShownMessage {
    std::string caption;
    std::string text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    int answer = 0;
    bool expected = true;  // false: no answer was scripted for it
};

class ScriptedMessages final : public MessageBoxes {
public:
    // Queues the answer to the next box. With a caption (or a text part) given, the box must carry
    // that caption (contain that text), else it is recorded as unexpected.
    void Expect(int answer);
    void Expect(int answer, const std::string& caption, const std::string& textPart = {});
    void ThrowOnUnexpected(bool on) { throw_ = on; }

    int Show(const std::string& caption, const std::string& text, Icon icon, Buttons buttons) override;

    const std::vector<ShownMessage>& Shown() const { return shown_; }
    std::size_t Pending() const { return queue_.size(); }
    // Empty when every box was scripted and every scripted answer was used; else one line per fault.
    std::string ExpectNoUnexpected() const;
    void Clear();

private:
    struct Answer {
        int answer;
        std::string caption;
        std::string textPart;
    };
    std::deque<Answer> queue_;
    std::vector<ShownMessage> shown_;
    std::vector<std::string> faults_;
    bool throw_ = false;
};

// ---- sound and status line -----------------------------------------------------------------------
class RecordingSound final : public SoundPlayer {
public:
    void Play(Sound sound) override { played.push_back(sound); }
    std::vector<Sound> played;
};

class RecordingStatusLine final : public StatusLine {
public:
    void SetStatusText(const std::string& text) override {
        current = text;
        history.push_back(text);
    }
    bool SoundOn() const override { return soundOn; }
    bool soundOn = false;  // the main window's MenuSound check mark
    std::string current;
    std::vector<std::string> history;
};

// ---- registry ------------------------------------------------------------------------------------
class MemoryRegistry final : public Registry {
public:
    std::optional<std::vector<uint8_t>> ReadBinary(const std::string& name) override;
    std::optional<int32_t> ReadInteger(const std::string& name) override;
    bool WriteBinary(const std::string& name, const void* data, std::size_t size) override;
    bool WriteInteger(const std::string& name, int32_t value) override;
    std::optional<std::string> ReadOtherKeyString(const std::string& key, const std::string& value) override;

    // Fills a value of another program's key for ReadOtherKeyString.
    void SetOtherKeyString(const std::string& key, const std::string& value, const std::string& data);
    bool failWrites = false;  // every write reports failure and stores nothing

    std::map<std::string, std::vector<uint8_t>> binaries;
    std::map<std::string, int32_t> integers;
    std::map<std::pair<std::string, std::string>, std::string> otherKeys;
};

// ---- file dialogs --------------------------------------------------------------------------------
class ScriptedFileDialogs final : public FileDialogs {
public:
    // Queues the answer of the next open (save) dialog: a path, or std::nullopt for Cancel.
    void ExpectOpen(std::optional<std::string> answer) { open_.push_back(std::move(answer)); }
    void ExpectSave(std::optional<std::string> answer) { save_.push_back(std::move(answer)); }
    void ThrowOnUnexpected(bool on) { throw_ = on; }

    std::optional<std::string> GetOpenFileName(const FileDialogRequest& request) override;
    std::optional<std::string> GetSaveFileName(const FileDialogRequest& request) override;

    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    std::string ExpectNoUnexpected() const;

private:
    std::deque<std::optional<std::string>> open_, save_;
    std::vector<std::string> faults_;
    bool throw_ = false;
};

// ---- printer -------------------------------------------------------------------------------------
// Records every drawing call as one line of text ("TextOut 10 20 abc", "Line 0 5 100 5", "NewPage",
// ...). Text is measured as a fixed-pitch font: width = characters × pixelHeight / 2.
class RecordingPrinter final : public Printer {
public:
    bool PrintDialog() override;
    bool PrinterSetupDialog() override;
    bool BeginDoc(const std::string& title) override;
    void EndDoc() override;
    void NewPage() override;
    int PageWidth() const override { return pageWidth; }
    int PageHeight() const override { return pageHeight; }
    void SetFont(const std::string& family, int pixelHeight, bool bold) override;
    int TextHeight(const std::string& text) const override;
    int TextWidth(const std::string& text) const override;
    void TextOut(int x, int y, const std::string& text) override;
    void Line(int x1, int y1, int x2, int y2) override;

    bool printDialogAnswer = true;  // false: the user cancels the print dialog
    bool setupDialogAnswer = true;
    bool beginDocAnswer = true;
    int pageWidth = 4961;   // A4 at 600 dpi
    int pageHeight = 7016;
    int fontPixelHeight = 50;
    std::vector<std::string> calls;
    int pages = 0;          // pages begun (BeginDoc starts the first)
    bool inDoc = false;
    // Texts written, in order, with their page (1-based).
    struct Text {
        int page, x, y;
        std::string text;
    };
    std::vector<Text> texts;
};

// ---- clipboard, processes, help, cursor ----------------------------------------------------------
class MemoryClipboard final : public Clipboard {
public:
    std::string GetText() override { return text; }
    void SetText(const std::string& t) override { text = t; }
    std::string text;
};

class RecordingProcesses final : public Processes {
public:
    struct Started {
        std::string program;
        std::vector<std::string> args;
    };
    ProcessOutcome Start(const std::string& program, const std::vector<std::string>& args) override;
    ProcessOutcome OpenDocument(const std::string& pathOrUrl) override;

    // Programs whose start fails (by the exact program text given to Start) as not found, with the
    // reason "<program>: not found"; all others succeed.
    std::vector<std::string> failing;
    bool openDocumentAnswer = true;
    std::string openDocumentReason = "nothing opens it";  // the reason when openDocumentAnswer is false
    std::vector<Started> started;         // every attempt, failed ones included
    std::vector<std::string> documents;
};

// Records every help request: the file named and the help context (0 for the contents).
class RecordingHelp final : public Help {
public:
    bool ShowContents(const std::string& helpFile) override {
        shown.push_back(helpFile);
        contexts.push_back(0);
        return answer;
    }
    bool ShowContext(const std::string& helpFile, int context) override {
        shown.push_back(helpFile);
        contexts.push_back(context);
        return answer;
    }
    bool answer = true;
    std::vector<std::string> shown;
    std::vector<int> contexts;  // parallel to shown
};

class RecordingCursor final : public Cursor {
public:
    enum class Shape { Default, Hourglass, Arrow };
    void Hourglass() override { Set(Shape::Hourglass); }
    void Arrow() override { Set(Shape::Arrow); }
    void Restore() override { Set(Shape::Default); }
    Shape shape = Shape::Default;
    std::vector<Shape> history;

private:
    void Set(Shape s) {
        shape = s;
        history.push_back(s);
    }
};

// ---- all of them at once -------------------------------------------------------------------------
// Installs every double on construction and puts the services that were in force back on
// destruction. Not copyable: the installed pointers refer to its members.
class TestServices {
public:
    TestServices();
    ~TestServices();
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    // Empty when no box or dialog came unscripted and no scripted answer was left; else the faults.
    std::string ExpectNoUnexpected() const;

    ScriptedMessages messages;
    RecordingSound sound;
    RecordingStatusLine status;
    MemoryRegistry registry;
    ScriptedFileDialogs fileDialogs;
    RecordingPrinter printer;
    MemoryClipboard clipboard;
    RecordingProcesses processes;
    RecordingHelp help;
    RecordingCursor cursor;

private:
    Services previous_;
};

}  // namespace platform::testing
