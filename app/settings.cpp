#include "app/settings.h"

#include <QCheckBox>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <cmath>
#include <cstring>
#include <map>

#include "app/forms/tqv.h"
#include "app/globals.h"
#include "platform/qt/window_place.h"
#include "platform/services.h"

namespace {

constexpr std::size_t kPairSize = sizeof(SystemPair);        // 3296
constexpr std::size_t kGeoidSize = sizeof(GeoidSettings);    // 476

// Notes the first showing of a registered form: a form that was never on screen in this run has no
// place of its own to store.
class ShownWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            watched->setProperty(kShownProperty, true);
            watched->removeEventFilter(this);
        }
        return false;
    }
    static constexpr const char* kShownProperty = "vornexShownThisRun";
};

ShownWatch& Watch() {
    static ShownWatch watch;
    return watch;
}

std::map<std::string, QPointer<QWidget>>& Places() {
    static std::map<std::string, QPointer<QWidget>> places;
    return places;
}

// A form's current place is worth storing once the form has been on screen in this run, or when it
// was given an explicit place (the stored one read at its creation, or a designed one). A form that
// was never shown and never placed sits at 0, 0 only because the window system has not placed it
// yet: storing that would open it in the screen's corner at the next start.
bool HasPlaceToStore(const QWidget* form) {
    return form->isVisible() || form->property(ShownWatch::kShownProperty).toBool() ||
           form->testAttribute(Qt::WA_Moved);
}

std::vector<std::string>& RefusedValues() {
    static std::vector<std::string> refused;
    return refused;
}

std::string PlaceName(const char* key, const char* what) { return std::string("Fenster\\") + key + "\\" + what; }

}  // namespace

const std::vector<WindowPlaceKey>& WindowPlaceKeys() {
    static const std::vector<WindowPlaceKey> keys = {
        {"Main", false},       {"Datenformat", false}, {"EllPara", false},      {"GKPara", false},
        {"View1", true},       {"View2", true},        {"Trafo7Comp", false},   {"TrafoPara", false},
        {"TrafoParaNeu", false}, {"View3", true},      {"Geoidmodell", true},   {"Ellipsoide", false},
        {"EllipsoideEdit", false},
    };
    return keys;
}

void RegisterWindowPlace(const char* key, QWidget* form) {
    Places()[key] = form;
    if (form && !form->property(ShownWatch::kShownProperty).toBool()) form->installEventFilter(&Watch());
}

void UnregisterWindowPlace(QWidget* form) {
    for (auto& [key, w] : Places())
        if (w == form) w = nullptr;
}

bool SaveSettings() {
    platform::Registry* reg = platform::Current().registry;
    if (!reg) return false;
    if (!reg->WriteBinary("Ini-Werte", &Systems, kPairSize)) return false;
    if (!reg->WriteBinary("Geoid-Werte", &CurrentGeoid, kGeoidSize)) return false;
    if (!reg->WriteInteger("Language", platform::UiLanguage)) return false;
    if (QV) {
        if (!reg->WriteInteger("Inverse7P", QV->CheckBoxInversePara->isChecked() ? 1 : 0)) return false;
        if (!reg->WriteInteger("User7P", QV->CheckBoxUser7Para->isChecked() ? 1 : 0)) return false;
    }
    if (!reg->WriteInteger("LogfileOnOff", LogfileActive ? 1 : 0)) return false;

    for (const WindowPlaceKey& k : WindowPlaceKeys()) {
        QWidget* form = nullptr;
        if (std::strcmp(k.key, "Main") == 0) {
            form = QV;
        } else if (auto it = Places().find(k.key); it != Places().end()) {
            form = it->second.data();
        }
        // A form of this run that is not there, or a dialog that was neither shown nor placed, keeps
        // the place stored before (or none, and so its default place). The main window is on screen
        // for the whole run.
        if (!form || (form != QV && !HasPlaceToStore(form))) continue;
        // the client place, which the reading restores (the window system adds the frame)
        if (!reg->WriteInteger(PlaceName(k.key, "Top"), form->geometry().y())) return false;
        if (!reg->WriteInteger(PlaceName(k.key, "Left"), form->geometry().x())) return false;
        if (k.withSize) {
            if (!reg->WriteInteger(PlaceName(k.key, "Height"), form->height())) return false;
            if (!reg->WriteInteger(PlaceName(k.key, "Width"), form->width())) return false;
        }
    }
    return true;
}

int ReadSettings(TQV& qv) {
    platform::Registry* reg = platform::Current().registry;
    if (!reg) return 0;
    int taken = 0;

    RefusedValues().clear();

    const auto ini = reg->ReadBinary("Ini-Werte");
    if (!ini) return taken;
    bool iniTaken = false;
    if (ini->size() == kPairSize) {
        SystemPair stored;
        std::memcpy(&stored, ini->data(), kPairSize);
        if (StoredSystemStateValid(stored.side[0]) && StoredSystemStateValid(stored.side[1])) {
            Systems = stored;
            ++taken;
            iniTaken = true;
        }
    }
    if (!iniTaken) RefusedValues().push_back("Ini-Werte");

    const auto geoid = reg->ReadBinary("Geoid-Werte");
    if (!geoid) return taken;
    bool geoidTaken = false;
    if (geoid->size() == kGeoidSize) {
        GeoidSettings stored;
        std::memcpy(&stored, geoid->data(), kGeoidSize);
        if (StoredGeoidSettingsValid(stored)) {
            CurrentGeoid = stored;
            ++taken;
            geoidTaken = true;
        }
    }
    if (!geoidTaken) RefusedValues().push_back("Geoid-Werte");

    const auto language = reg->ReadInteger("Language");
    if (!language) return taken;
    // Only 0 means German; every other stored value gives the English interface and messages alike.
    platform::UiLanguage = *language == 0 ? 0 : 1;
    ++taken;

    const auto logfile = reg->ReadInteger("LogfileOnOff");
    if (!logfile) return taken;
    LogfileActive = *logfile != 0;
    qv.Logfileon->setChecked(LogfileActive);
    ++taken;

    // The check boxes react as if clicked when their state changes here.
    const auto inverse = reg->ReadInteger("Inverse7P");
    if (!inverse) return taken;
    qv.CheckBoxInversePara->setChecked(*inverse != 0);
    ++taken;
    const auto user = reg->ReadInteger("User7P");
    if (!user) return taken;
    qv.CheckBoxUser7Para->setChecked(*user != 0);
    ++taken;

    const auto top = reg->ReadInteger("Fenster\\Main\\Top");
    if (!top) return taken;
    platform::SetClientPlace(&qv, qv.geometry().x(), *top);
    ++taken;
    const auto left = reg->ReadInteger("Fenster\\Main\\Left");
    if (!left) return taken;
    platform::SetClientPlace(&qv, *left, qv.geometry().y());
    ++taken;
    return taken;
}

namespace {

void ReadStoredPlace(platform::Registry& reg, QWidget* form, const char* key, bool withSize) {
    const auto top = reg.ReadInteger(PlaceName(key, "Top"));
    if (!top) return;
    platform::SetClientPlace(form, form->geometry().x(), *top);
    const auto left = reg.ReadInteger(PlaceName(key, "Left"));
    if (!left) return;
    platform::SetClientPlace(form, *left, form->geometry().y());
    if (!withSize) return;
    const auto height = reg.ReadInteger(PlaceName(key, "Height"));
    if (!height) return;
    form->resize(form->width(), *height);
    const auto width = reg.ReadInteger(PlaceName(key, "Width"));
    if (!width) return;
    form->resize(*width, form->height());
}

}  // namespace

const std::vector<std::string>& StoredValuesRefusedAtStart() { return RefusedValues(); }

void ReadWindowPlace(QWidget* form, const char* key, bool withSize) {
    platform::Registry* reg = platform::Current().registry;
    if (!form) return;
    if (reg) ReadStoredPlace(*reg, form, key, withSize);
    // A place from a larger screen, or from one no longer there, is brought onto the screen now and
    // at every opening.
    platform::KeepOnScreen(form);
    platform::KeepOnScreenWhenShown(form);
}
