#include "platform/services.h"

#include <filesystem>
#include <system_error>

namespace platform {

int UiLanguage = 1;

namespace {

class SilentMessages final : public MessageBoxes {
public:
    int Show(const std::string&, const std::string&, Icon, Buttons buttons) override {
        switch (buttons) {
        case Buttons::Ok: return IDOK;
        case Buttons::YesNo: return IDNO;
        default: return IDCANCEL;
        }
    }
};
class SilentSound final : public SoundPlayer {
public:
    void Play(Sound) override {}
};
class SilentStatus final : public StatusLine {
public:
    void SetStatusText(const std::string&) override {}
    bool SoundOn() const override { return false; }
};
class SilentCursor final : public Cursor {
public:
    void Hourglass() override {}
    void Arrow() override {}
    void Restore() override {}
};

class SilentRegistry final : public Registry {
public:
    std::optional<std::vector<uint8_t>> ReadBinary(const std::string&) override { return std::nullopt; }
    std::optional<int32_t> ReadInteger(const std::string&) override { return std::nullopt; }
    bool WriteBinary(const std::string&, const void*, std::size_t) override { return false; }
    bool WriteInteger(const std::string&, int32_t) override { return false; }
    std::optional<std::string> ReadOtherKeyString(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};
class SilentFileDialogs final : public FileDialogs {
public:
    std::optional<std::string> GetOpenFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> GetSaveFileName(const FileDialogRequest&) override { return std::nullopt; }
};
// No printer: every dialog is cancelled and no document begins.
class SilentPrinter final : public Printer {
public:
    bool PrintDialog() override { return false; }
    bool PrinterSetupDialog() override { return false; }
    bool BeginDoc(const std::string&) override { return false; }
    void EndDoc() override {}
    void NewPage() override {}
    int PageWidth() const override { return 4961; }
    int PageHeight() const override { return 7016; }
    void SetFont(const std::string&, int pixelHeight, bool) override { height_ = pixelHeight; }
    int TextHeight(const std::string&) const override { return height_; }
    int TextWidth(const std::string& text) const override { return static_cast<int>(text.size()) * height_ / 2; }
    void TextOut(int, int, const std::string&) override {}
    void Line(int, int, int, int) override {}

private:
    int height_ = 50;
};
// A clipboard of this process only.
class SilentClipboard final : public Clipboard {
public:
    std::string GetText() override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

private:
    std::string text_;
};
class SilentProcesses final : public Processes {
public:
    ProcessOutcome Start(const std::string&, const std::vector<std::string>&) override {
        return ProcessOutcome::Failed(ProcessOutcome::Status::StartFailed, "no desktop");
    }
    ProcessOutcome OpenDocument(const std::string&) override {
        return ProcessOutcome::Failed(ProcessOutcome::Status::NotOpened, "no desktop");
    }
};
class SilentHelp final : public Help {
public:
    bool ShowContents(const std::string&) override { return false; }
    bool ShowContext(const std::string&, int) override { return false; }
};

SilentMessages gSilentMessages;
SilentRegistry gSilentRegistry;
SilentFileDialogs gSilentFileDialogs;
SilentPrinter gSilentPrinter;
SilentClipboard gSilentClipboard;
SilentProcesses gSilentProcesses;
SilentHelp gSilentHelp;
SilentSound gSilentSound;
SilentStatus gSilentStatus;
SilentCursor gSilentCursor;

Services Defaults() {
    Services s;
    s.messages = &gSilentMessages;
    s.sound = &gSilentSound;
    s.status = &gSilentStatus;
    s.cursor = &gSilentCursor;
    s.registry = &gSilentRegistry;
    s.fileDialogs = &gSilentFileDialogs;
    s.printer = &gSilentPrinter;
    s.clipboard = &gSilentClipboard;
    s.processes = &gSilentProcesses;
    s.help = &gSilentHelp;
    return s;
}

Services gServices = Defaults();

}  // namespace

Services& Current() { return gServices; }

void Install(const Services& services) {
    Services d = Defaults();
    gServices = services;
    if (!gServices.messages) gServices.messages = d.messages;
    if (!gServices.sound) gServices.sound = d.sound;
    if (!gServices.status) gServices.status = d.status;
    if (!gServices.cursor) gServices.cursor = d.cursor;
    if (!gServices.registry) gServices.registry = d.registry;
    if (!gServices.fileDialogs) gServices.fileDialogs = d.fileDialogs;
    if (!gServices.printer) gServices.printer = d.printer;
    if (!gServices.clipboard) gServices.clipboard = d.clipboard;
    if (!gServices.processes) gServices.processes = d.processes;
    if (!gServices.help) gServices.help = d.help;
}

int ShowMessage(const std::string& caption, const std::string& text, Icon icon, Buttons buttons) {
    return gServices.messages->Show(caption, text, icon, buttons);
}
void PlaySound(Sound sound) { gServices.sound->Play(sound); }
void SetStatusText(const std::string& text) { gServices.status->SetStatusText(text); }
bool SoundOn() { return gServices.status->SoundOn(); }

std::optional<std::string> ChooseFileToReplace(FileDialogRequest request) {
    request.askOverwrite = true;
    for (;;) {
        std::optional<std::string> chosen = gServices.fileDialogs->GetSaveFileName(request);
        std::error_code ec;
        if (!chosen || !std::filesystem::exists(*chosen, ec)) return chosen;
        const std::string question =
            std::string(Tr("Die Datei\n", "The file\n")) + *chosen +
            Tr("\nbesteht bereits. Soll sie ersetzt werden?", "\nalready exists. Do you want to replace it?");
        if (ShowMessage(Tr("Sicherheitsabfrage", "Confirmation"), question, Icon::Question, Buttons::YesNo) == IDYES)
            return chosen;
    }
}

}  // namespace platform
