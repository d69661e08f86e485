#include "app/help.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

#include <string>

#include "app/format.h"
#include "app/globals.h"
#include "platform/paths.h"
#include "platform/services.h"

namespace {

constexpr const char* kContextProperty = "vornexHelpContext";

// F1 for the whole application: the key goes to the focused control (or the window itself); the
// help context is the first one found from that control up to its window. Windows without a
// context (the main window, whose two choice buttons handle F1 themselves) let the key pass.
class HelpKeyFilter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            if (const int context = HelpContext(w); context != 0) {
                ShowHelpContext(context);
                return true;
            }
            if (w->isWindow()) break;
        }
        return false;
    }
};

void InstallHelpKeyFilter() {
    static HelpKeyFilter* filter = nullptr;
    if (filter || !qApp) return;
    filter = new HelpKeyFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace

void SetHelpContext(QWidget* form, int context) {
    form->setProperty(kContextProperty, context);
    InstallHelpKeyFilter();
}

int HelpContext(const QWidget* form) {
    const QVariant v = form->property(kContextProperty);
    return v.isValid() ? v.toInt() : 0;
}

bool ShowHelpContext(int context) {
    // A dialog may have changed the current directory: the help file is the program directory's.
    const std::string path = platform::JoinPath(platform::ProgramDir, HelpFile);
    if (platform::Current().help->ShowContext(path, context)) return true;
    ReportHelpFileMissing();
    return false;
}

void ReportHelpFileMissing() {
    const std::string path = platform::JoinPath(platform::ProgramDir, HelpFile);
    const std::string text = FormatText(
        platform::Tr("Die Hilfe-Datei '%s' kann nicht geöffnet werden.", "The help file '%s' cannot be opened."),
        path.c_str());
    platform::ShowMessage("Info", text, platform::Icon::Information);
}
