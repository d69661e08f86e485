#include "app/text_editor.h"

#include <optional>
#include <vector>

#include "app/format.h"
#include "platform/text_files.h"

using platform::ProcessOutcome;

ProcessOutcome StartTextEditor(const std::string& path) {
    platform::Processes* p = platform::Current().processes;
    std::vector<std::string> args;
    if (!path.empty()) args.push_back(path);
    std::optional<ProcessOutcome> notStarted;  // the first editor that is there but did not start
    for (const char* editor : kTextEditors) {
        ProcessOutcome r = p->Start(editor, args);
        if (r) return r;
        if (r.status != ProcessOutcome::Status::ProgramNotFound && !notStarted) notStarted = std::move(r);
    }
    ProcessOutcome editors;
    if (notStarted) {
        editors = *notStarted;
    } else {
        std::string names;
        for (const char* editor : kTextEditors) names += std::string(names.empty() ? "" : ", ") + editor;
        editors = ProcessOutcome::Failed(ProcessOutcome::Status::ProgramNotFound,
                                         std::string(platform::Tr("Keiner der Texteditoren ", "None of the text editors ")) +
                                             names +
                                             platform::Tr(" ist im Suchpfad (PATH) zu finden.",
                                                          " is on the search path (PATH)."));
    }
    if (path.empty()) return editors;
    const ProcessOutcome desktop = p->OpenDocument(path);
    if (desktop) return desktop;
    return ProcessOutcome::Failed(desktop.status, editors.reason + "\n" + desktop.reason);
}

void ShowNotOpened(const std::string& what, const ProcessOutcome& outcome) {
    if (outcome) return;
    const std::string head =
        FormatText(platform::Tr("Fehler: \"%s\" kann nicht geöffnet werden.\n", "Error: Cannot open \"%s\".\n"),
                   platform::PathForMessage(what).c_str());
    platform::ShowMessage(platform::Tr("Fehler", "Error"), head + outcome.reason, platform::Icon::Error,
                          platform::Buttons::Ok);
}
