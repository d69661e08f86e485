#include "platform/testing/doubles.h"

#include <algorithm>
#include <cstring>

namespace platform::testing {

const char* IconName(Icon icon) {
    switch (icon) {
    case Icon::None: return "none";
    case Icon::Information: return "information";
    case Icon::Warning: return "warning";
    case Icon::Error: return "error";
    case Icon::Question: return "question";
    }
    return "?";
}

const char* ButtonsName(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok: return "OK";
    case Buttons::OkCancel: return "OK/Cancel";
    case Buttons::YesNo: return "Yes/No";
    case Buttons::RetryCancel: return "Retry/Cancel";
    }
    return "?";
}

namespace {

// The answer of a box that is closed without a choice.
int ClosedAnswer(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok: return IDOK;
    case Buttons::YesNo: return IDNO;
    default: return IDCANCEL;
    }
}

bool AnswerFits(int answer, Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok: return answer == IDOK;
    case Buttons::OkCancel: return answer == IDOK || answer == IDCANCEL;
    case Buttons::YesNo: return answer == IDYES || answer == IDNO;
    case Buttons::RetryCancel: return answer == IDRETRY || answer == IDCANCEL;
    }
    return false;
}

std::string Describe(const std::string& caption, const std::string& text, Icon icon, Buttons buttons) {
    return "\"" + caption + "\" / \"" + text + "\" (" + IconName(icon) + ", " + ButtonsName(buttons) + ")";
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

}  // namespace

// ---- message boxes -------------------------------------------------------------------------------
void ScriptedMessages::Expect(int answer) { queue_.push_back({answer, {}, {}}); }

void ScriptedMessages::Expect(int answer, const std::string& caption, const std::string& textPart) {
    queue_.push_back({answer, caption, textPart});
}

int ScriptedMessages::Show(const std::string& caption, const std::string& text, Icon icon, Buttons buttons) {
    ShownMessage m{caption, text, icon, buttons, ClosedAnswer(buttons), false};
    std::string fault;
    if (queue_.empty()) {
        fault = "unexpected message box " + Describe(caption, text, icon, buttons);
    } else {
        Answer a = queue_.front();
        queue_.pop_front();
        if (!a.caption.empty() && a.caption != caption) {
            fault = "message box with caption \"" + a.caption + "\" expected, got " +
                    Describe(caption, text, icon, buttons);
        } else if (!a.textPart.empty() && text.find(a.textPart) == std::string::npos) {
            fault = "message box containing \"" + a.textPart + "\" expected, got " +
                    Describe(caption, text, icon, buttons);
        } else if (!AnswerFits(a.answer, buttons)) {
            fault = "scripted answer " + std::to_string(a.answer) + " does not fit " +
                    Describe(caption, text, icon, buttons);
        } else {
            m.answer = a.answer;
            m.expected = true;
        }
    }
    shown_.push_back(m);
    if (!fault.empty()) {
        faults_.push_back(fault);
        if (throw_) throw UnexpectedCall(fault);
    }
    return m.answer;
}

std::string ScriptedMessages::ExpectNoUnexpected() const {
    std::vector<std::string> lines = faults_;
    if (!queue_.empty())
        lines.push_back(std::to_string(queue_.size()) + " scripted message answer(s) not used");
    return Join(lines);
}

void ScriptedMessages::Clear() {
    queue_.clear();
    shown_.clear();
    faults_.clear();
}

// ---- registry ------------------------------------------------------------------------------------
std::optional<std::vector<uint8_t>> MemoryRegistry::ReadBinary(const std::string& name) {
    auto it = binaries.find(name);
    if (it == binaries.end()) return std::nullopt;
    return it->second;
}

std::optional<int32_t> MemoryRegistry::ReadInteger(const std::string& name) {
    auto it = integers.find(name);
    if (it == integers.end()) return std::nullopt;
    return it->second;
}

bool MemoryRegistry::WriteBinary(const std::string& name, const void* data, std::size_t size) {
    if (failWrites) return false;
    const auto* p = static_cast<const uint8_t*>(data);
    integers.erase(name);
    binaries[name] = std::vector<uint8_t>(p, p + size);
    return true;
}

bool MemoryRegistry::WriteInteger(const std::string& name, int32_t value) {
    if (failWrites) return false;
    binaries.erase(name);
    integers[name] = value;
    return true;
}

std::optional<std::string> MemoryRegistry::ReadOtherKeyString(const std::string& key, const std::string& value) {
    auto it = otherKeys.find({key, value});
    if (it == otherKeys.end()) return std::nullopt;
    return it->second;
}

void MemoryRegistry::SetOtherKeyString(const std::string& key, const std::string& value, const std::string& data) {
    otherKeys[{key, value}] = data;
}

// ---- file dialogs --------------------------------------------------------------------------------
std::optional<std::string> ScriptedFileDialogs::GetOpenFileName(const FileDialogRequest& request) {
    openRequests.push_back(request);
    if (open_.empty()) {
        std::string fault = "unexpected open-file dialog \"" + request.title + "\"";
        faults_.push_back(fault);
        if (throw_) throw UnexpectedCall(fault);
        return std::nullopt;
    }
    auto a = open_.front();
    open_.pop_front();
    return a;
}

std::optional<std::string> ScriptedFileDialogs::GetSaveFileName(const FileDialogRequest& request) {
    saveRequests.push_back(request);
    if (save_.empty()) {
        std::string fault = "unexpected save-file dialog \"" + request.title + "\"";
        faults_.push_back(fault);
        if (throw_) throw UnexpectedCall(fault);
        return std::nullopt;
    }
    auto a = save_.front();
    save_.pop_front();
    return a;
}

std::string ScriptedFileDialogs::ExpectNoUnexpected() const {
    std::vector<std::string> lines = faults_;
    if (!open_.empty()) lines.push_back(std::to_string(open_.size()) + " scripted open-dialog answer(s) not used");
    if (!save_.empty()) lines.push_back(std::to_string(save_.size()) + " scripted save-dialog answer(s) not used");
    return Join(lines);
}

// ---- printer -------------------------------------------------------------------------------------
bool RecordingPrinter::PrintDialog() {
    calls.push_back("PrintDialog");
    return printDialogAnswer;
}

bool RecordingPrinter::PrinterSetupDialog() {
    calls.push_back("PrinterSetupDialog");
    return setupDialogAnswer;
}

bool RecordingPrinter::BeginDoc(const std::string& title) {
    calls.push_back("BeginDoc " + title);
    if (!beginDocAnswer) return false;
    inDoc = true;
    pages = 1;
    texts.clear();
    return true;
}

void RecordingPrinter::EndDoc() {
    calls.push_back("EndDoc");
    inDoc = false;
}

void RecordingPrinter::NewPage() {
    calls.push_back("NewPage");
    ++pages;
}

void RecordingPrinter::SetFont(const std::string& family, int pixelHeight, bool bold) {
    calls.push_back("SetFont " + family + " " + std::to_string(pixelHeight) + (bold ? " bold" : ""));
    fontPixelHeight = pixelHeight;
}

int RecordingPrinter::TextHeight(const std::string&) const { return fontPixelHeight; }

int RecordingPrinter::TextWidth(const std::string& text) const {
    return static_cast<int>(text.size()) * fontPixelHeight / 2;
}

void RecordingPrinter::TextOut(int x, int y, const std::string& text) {
    calls.push_back("TextOut " + std::to_string(x) + " " + std::to_string(y) + " " + text);
    texts.push_back({pages, x, y, text});
}

void RecordingPrinter::Line(int x1, int y1, int x2, int y2) {
    calls.push_back("Line " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
                    std::to_string(y2));
}

// ---- processes -----------------------------------------------------------------------------------
ProcessOutcome RecordingProcesses::Start(const std::string& program, const std::vector<std::string>& args) {
    started.push_back({program, args});
    if (std::find(failing.begin(), failing.end(), program) == failing.end()) return ProcessOutcome::Done();
    return ProcessOutcome::Failed(ProcessOutcome::Status::ProgramNotFound, program + ": not found");
}

ProcessOutcome RecordingProcesses::OpenDocument(const std::string& pathOrUrl) {
    documents.push_back(pathOrUrl);
    if (openDocumentAnswer) return ProcessOutcome::Done();
    return ProcessOutcome::Failed(ProcessOutcome::Status::NotOpened, openDocumentReason);
}

// ---- all of them ---------------------------------------------------------------------------------
TestServices::TestServices() : previous_(Current()) {
    Services s;
    s.messages = &messages;
    s.sound = &sound;
    s.status = &status;
    s.registry = &registry;
    s.fileDialogs = &fileDialogs;
    s.printer = &printer;
    s.clipboard = &clipboard;
    s.processes = &processes;
    s.help = &help;
    s.cursor = &cursor;
    Install(s);
}

TestServices::~TestServices() { Install(previous_); }

std::string TestServices::ExpectNoUnexpected() const {
    return messages.ExpectNoUnexpected() + fileDialogs.ExpectNoUnexpected();
}

}  // namespace platform::testing
