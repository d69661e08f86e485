// The main window's profile commands in the file menu: the whole setting of both sides (the two side
// records, the geoid settings and the two switches of the seven-parameter column) saved to a profile
// file of the user's choice and loaded back (file layout in app/profiles.h).
//
// A load replaces the live records only when the whole file has passed its checks; the records then
// reach the registry when the main window closes, as any other change does. After a load (and after a
// cancelled load) the window shows the records again: both sides' systems and points, the point files
// with their line counts (a file that cannot be read gives way to the side's default point file), the
// parameter column, the two flags and, while the user set is off, the automatic parameter set. A
// result on screen ends with a load, as for a new input; a cancelled load leaves it. The datum and
// projection lists hold the entries of the shown systems' areas. The coordinate-type buttons, the
// data-format labels, the grid in use and the language stay as they are.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPixmap>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/display.h"
#include "app/forms/tqv.h"
#include "app/forms/tqv_choice.h"
#include "app/globals.h"
#include "app/profiles.h"
#include "app/reset.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/stored_file.h"
#include "points/input_checks.h"

namespace {

using platform::Tr;

// The message text with the path in place of its one "%s" (paths of any length stay whole).
std::string WithPath(const char* text, const std::string& path) {
    std::string s(text);
    const std::size_t at = s.find("%s");
    if (at != std::string::npos) s.replace(at, 2, path);
    return s;
}

std::string FieldText(const char* field, std::size_t capacity) { return std::string(field, ::strnlen(field, capacity)); }

// The side's flag picture "<ProgramDir>\Flags\<name>"; hidden when the row names none or the
// picture cannot be read, without a message.
void ShowProfileFlag(QLabel* image, const SystemState& side) {
    const std::string flag = FieldText(side.Crs.flag, sizeof side.Crs.flag);
    if (flag.empty()) {
        image->setVisible(false);
        return;
    }
    QPixmap picture;
    if (!picture.load(QString::fromLocal8Bit(platform::JoinPath(platform::ProgramDir, "Flags\\" + flag).c_str()))) {
        image->setVisible(false);
        return;
    }
    image->setPixmap(picture);
    image->setVisible(true);
}

// The window after a load: systems and points, point files, parameter column, flags, automatic set.
void RedisplayAfterProfile(TQV& q) {
    ShowSystemCoordinates(StartSystem, 1);
    ShowSystemCoordinates(TargetSystem, 2);
    // The datum and projection lists of the loaded systems' areas, as at start (they used to keep the
    // former areas' entries, whose choice named no system); the records stay as loaded.
    ListSystemsOfShownTexts(false);
    ListSystemsOfShownTexts(true);
    for (int i = 0; i < 2; ++i) {
        SystemState& side = Systems.side[i];
        if (ShowFileInfo(&side, i) == -1) CreateDefaultFiles(&side, platform::DataDir, i);
    }
    ShowProfileFlag(q.FlagStart, StartSystem);
    ShowProfileFlag(q.FlagTarget, TargetSystem);
    ShowParametersInUse();
}

}  // namespace

void TQV::ProfilspeichernClick() {
    // The form's SaveDialog: no proposed name, no filter, no default extension, no initial folder.
    platform::FileDialogRequest request;
    request.title = Tr("Profil speichern unter ...", "Save profile in ...");
    // An existing file is replaced only when the user says so.
    const std::optional<std::string> chosen = platform::ChooseFileToReplace(request);
    if (!chosen) return;

    ProfileFile content;
    content.systems = Systems;
    content.geoid = CurrentGeoid;
    content.inversePara = CheckBoxInversePara->isChecked();
    content.user7Para = CheckBoxUser7Para->isChecked();
    const std::vector<uint8_t> bytes = EncodeProfile(content);
    // The profile replaces a file of that name whole or not at all: a full disk or a kill while it is
    // written leaves the old file as it was.
    platform::WriteOutcome written;
    for (;;) {
        written = platform::ReplaceWhole(
            *chosen, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        const bool notCreated =
            written == platform::WriteOutcome::Protected || written == platform::WriteOutcome::NoTemporary;
        if (!notCreated || ShowOpenFileError(*chosen) != platform::IDRETRY) break;
    }
    if (written == platform::WriteOutcome::Protected || written == platform::WriteOutcome::NoTemporary) {
        platform::Current().cursor->Arrow();
        platform::ShowMessage("Info",
                              WithPath(Tr("Datei '%s' kann nicht angelegt werden.", "Cannot create File '%s'."), *chosen),
                              platform::Icon::Error);
        return;
    }
    // A profile that did not reach the disk whole is not reported as stored.
    if (written != platform::WriteOutcome::Ok) {
        platform::ShowMessage("Info",
                              WithPath(Tr("Das Profil konnte nicht vollständig in die Datei '%s' geschrieben werden.",
                                          "The profile could not be written completely to File '%s'."),
                                       *chosen),
                              platform::Icon::Error);
        return;
    }
    platform::ShowMessage("Info", Tr("Profile gespeichert.", "Profile stored"), platform::Icon::Information);
}

void TQV::ProfilladenClick() {
    platform::FileDialogRequest request;
    request.title = Tr("Profil laden...", "Load profile...");
    const std::optional<std::string> chosen = platform::Current().fileDialogs->GetOpenFileName(request);
    if (chosen) {
        std::string bytes;
        platform::ReadOutcome read;
        // A profile is a few kilobytes: a longer file is not one, and is not read whole.
        constexpr std::size_t kReadLimit = std::size_t(1) << 20;
        for (;;) {
            read = platform::ReadWhole(*chosen, &bytes, kReadLimit);
            const bool notOpened = read == platform::ReadOutcome::Missing || read == platform::ReadOutcome::CannotOpen;
            if (!notOpened || ShowOpenFileError(*chosen) != platform::IDRETRY) break;
        }
        if (read == platform::ReadOutcome::Missing || read == platform::ReadOutcome::CannotOpen) {
            platform::Current().cursor->Arrow();
            platform::ShowMessage("Info",
                                  WithPath(Tr("Datei '%s' kann nicht geöffnet werden.", "Cannot open File '%s'."), *chosen),
                                  platform::Icon::Error);
            return;
        }
        if (read == platform::ReadOutcome::ReadError) {
            platform::ShowMessage("Info",
                                  WithPath(Tr("Die Datei '%s' konnte nicht gelesen werden (Lesefehler).\n"
                                              "Das Profil wurde nicht geladen.",
                                              "File '%s' could not be read (read error).\nThe profile was not loaded."),
                                           *chosen),
                                  platform::Icon::Error);
            return;
        }
        ProfileFile content;
        const bool sound = read == platform::ReadOutcome::Ok &&
                           DecodeProfile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &content);
        if (!sound) {
            platform::ShowMessage("Info", Tr("Falsches Dateiformat.", "Wrong file format."), platform::Icon::Error);
            return;
        }
        // A result on screen belonged to the replaced start point and shift: the loaded records are
        // shown as a start shows the stored ones, the start point ready for its computation and the
        // target record in grey, with nothing to save or export. Nothing is computed for the user.
        if (ResultShown()) ButtonNeuClick(Profilladen);
        Systems = content.systems;
        CurrentGeoid = content.geoid;
        // The inverse switch first; a box whose state changes runs its handler as a click would.
        CheckBoxInversePara->setChecked(content.inversePara);
        CheckBoxUser7Para->setChecked(content.user7Para);
        platform::ShowMessage("Info", Tr("Profile geladen", "Profile loaded"), platform::Icon::Information);
    }
    RedisplayAfterProfile(*this);
}

void WireProfiles(TQV& qv) {
    QObject::connect(qv.Profilspeichern, &QAction::triggered, &qv, [&qv] { qv.ProfilspeichernClick(); });
    QObject::connect(qv.Profilladen, &QAction::triggered, &qv, [&qv] { qv.ProfilladenClick(); });
}
