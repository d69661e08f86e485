// The clipboard commands of the main window. The clipboard carries UTF-8 text; point names in the
// records are Windows-1252, so names are converted on the way out and the whole text on the way in.
#include "app/forms/tqv_clipboard.h"

#include <QAbstractButton>
#include <QFrame>
#include <QToolButton>

#include <string>

#include "app/display.h"
#include "app/forms/tqv.h"
#include "app/globals.h"
#include "app/texts/geoid_messages.h"
#include "platform/services.h"
#include "platform/text_files.h"

namespace {

using platform::Tr;

// Longest text taken from the clipboard and longest confirmation message.
constexpr std::size_t kClipboardTextMax = 255;
constexpr std::size_t kConfirmationMax = 255;

bool Shown(const QWidget* w) { return w->isVisibleTo(w->parentWidget()); }

void ShowWrongClipboardData() {
    platform::ShowMessage(Tr("Fehler", "Error"),
                          Tr("Fehler : Falsche Daten im Clipboard!", "Error : Wrong data in clipboard!"),
                          platform::Icon::Error);
}

}  // namespace

ClipboardPanel FirstShownPanel(const TQV& qv, int side) {
    const bool start = side == 1;
    const struct {
        QFrame* panel;
        ClipboardPanel kind;
    } order[] = {
        {start ? qv.PanelEdit1XYZ : qv.PanelEdit2XYZ, ClipboardPanel::XYZ},
        {start ? qv.PanelEdit1EllDez : qv.PanelEdit2EllDez, ClipboardPanel::EllDez},
        {start ? qv.PanelEdit1EllDMS : qv.PanelEdit2EllDMS, ClipboardPanel::EllDMS},
        {start ? qv.PanelEdit1GK : qv.PanelEdit2GK, ClipboardPanel::GK},
        {start ? qv.PanelEdit1UTM : qv.PanelEdit2UTM, ClipboardPanel::UTM},
    };
    for (const auto& o : order)
        if (o.panel && Shown(o.panel)) return o.kind;
    return ClipboardPanel::None;
}

void TQV::SpdBtnToClipboardClick() {
    const ClipboardPanel panel = FirstShownPanel(*this, 2);
    // File mode shows no target point: the clipboard keeps what it holds and nothing is confirmed.
    if (panel == ClipboardPanel::None) return;
    platform::Current().clipboard->SetText(platform::Cp1252ToUtf8(ClipboardLine(TargetSystem, panel)));
    std::string text =
        Tr("Ok: Zielkoordinaten ins Clipboard geschrieben...", "Ok: Target coordinates to clipboard ...");
    // The projected and UTM heights are heights above the geoid while a model is chosen; one that gave
    // no undulation left the ellipsoidal height, and the line has no caption to say so.
    const bool projectedHeight = panel == ClipboardPanel::GK || panel == ClipboardPanel::UTM;
    if (projectedHeight && CurrentGeoid.model != 0 && TargetHeightsWithoutUndulation())
        text += texts::kClipboardHeightEllipsoidal.Tr();
    platform::ShowMessage("Info", text, platform::Icon::Information);
}

void TQV::SpdBtnFromClipboardClick() {
    std::string text = platform::Utf8ToCp1252(platform::Current().clipboard->GetText());
    if (text.empty()) {
        ShowWrongClipboardData();
        return;
    }
    if (text.size() > kClipboardTextMax) text.resize(kClipboardTextMax);
    std::string question = std::string(Tr("Aus Clipboard: ", "From Clipboard: ")) + text;
    if (question.size() > kConfirmationMax) question.resize(kConfirmationMax);
    if (platform::ShowMessage("Info", platform::Cp1252ToUtf8(question), platform::Icon::Information,
                              platform::Buttons::OkCancel) != platform::IDOK)
        return;
    // A text that is not one whole point of the shown form changes nothing: never a new name over
    // the old coordinates.
    if (!ReadClipboardLine(text, FirstShownPanel(*this, 1), &StartSystem)) {
        ShowWrongClipboardData();
        return;
    }
    ShowSystemCoordinates(StartSystem, 1);
}

void WireClipboard(TQV& qv) {
    QObject::connect(qv.SpdBtnToClipboard, &QAbstractButton::clicked, &qv, [&qv] { qv.SpdBtnToClipboardClick(); });
    QObject::connect(qv.SpdBtnFromClipboard, &QAbstractButton::clicked, &qv, [&qv] { qv.SpdBtnFromClipboardClick(); });
}
