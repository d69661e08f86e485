#include "app/forms/trafo_para_entry.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <string>

#include "app/display.h"
#include "app/forms/form_controls.h"
#include "app/help.h"
#include "app/language.h"
#include "app/settings.h"
#include "app/texts/text_table.h"
#include "platform/services.h"
#include "points/input_checks.h"

TTrafoParaNeu* TrafoParaNeu = nullptr;

namespace {

using texts::Prop;

// clang-format off
const texts::TextRow kEntryTexts[] = {
    {"", Prop::Form, "BRELMOND: Eingabe von neuen Transformationsparametern", "Brelmond: Input of new transformation parameter"},
    {"Labelppm", Prop::Caption, "Maßstab [ppm]:", "Scale [ppm]:"},
    {"BitBtnAbbruch", Prop::Caption, "Abbrechen", "Cancel"},
};
// clang-format on

using formctl::Make;
using formctl::SetTextColour;

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, int x, int y) {
    return formctl::MakeLabel(parent, name, text, x, y, 130);
}

constexpr int kNameTypingLimit = 50;
constexpr int kValueTypingLimit = 20;
constexpr const char* kTypingLimitProperty = "vornexTypingLimit";
constexpr int kUnlimited = 32767;  // the field's own largest limit

// The field's limit: its typing limit, or the length of the longer text it was given.
void FitLimitToText(QLineEdit* field) {
    const int typing = field->property(kTypingLimitProperty).toInt();
    field->setMaxLength(std::max(typing, static_cast<int>(field->text().size())));
}

void SetTypingLimit(QLineEdit* field, int limit) {
    field->setProperty(kTypingLimitProperty, limit);
    field->setMaxLength(limit);
    // Emptied or edited shorter, the field falls back to its limit; it never grows by typing.
    QObject::connect(field, &QLineEdit::textChanged, field, [field] { FitLimitToText(field); });
}

}  // namespace

TTrafoParaNeu::TTrafoParaNeu(QWidget* parent) : QDialog(parent) {
    TrafoParaNeu = this;
    setObjectName("TrafoParaNeu");
    SetHelpContext(this, kHelpContextParameterSets);
    setModal(true);
    formctl::SmallFont(this);
    setFixedSize(420, 288);  // fixed dialog border

    // Name on top; translations in the left column, rotations and scale in the right one.
    LabelName = MakeLabel(this, "LabelName", "Name:", 12, 12);
    EditName = Make<QLineEdit>(this, "EditName", 12, 30, 396, 22);
    SetTypingLimit(EditName, kNameTypingLimit);
    LabelX = MakeLabel(this, "LabelX", "X-Translation [m]:", 12, 62);
    EditX = Make<QLineEdit>(this, "EditX", 12, 80, 186, 22);
    LabelY = MakeLabel(this, "LabelY", "Y-Translation [m]:", 12, 106);
    EditY = Make<QLineEdit>(this, "EditY", 12, 124, 186, 22);
    LabelZ = MakeLabel(this, "LabelZ", "Z-Translation [m]:", 12, 150);
    EditZ = Make<QLineEdit>(this, "EditZ", 12, 168, 186, 22);
    Labelex = MakeLabel(this, "Labelex", "ex-Rotation [\"]:", 222, 62);
    Editex = Make<QLineEdit>(this, "Editex", 222, 80, 186, 22);
    Labeley = MakeLabel(this, "Labeley", "ey-Rotation [\"]:", 222, 106);
    Editey = Make<QLineEdit>(this, "Editey", 222, 124, 186, 22);
    Labelez = MakeLabel(this, "Labelez", "ez-Rotation [\"]:", 222, 150);
    Editez = Make<QLineEdit>(this, "Editez", 222, 168, 186, 22);
    Labelppm = MakeLabel(this, "Labelppm", "Maßstab [ppm]:", 222, 194);
    Editppm = Make<QLineEdit>(this, "Editppm", 222, 212, 186, 22);
    for (QLineEdit* e : {EditX, EditY, EditZ, Editex, Editey, Editez, Editppm}) SetTypingLimit(e, kValueTypingLimit);

    BitBtnOK = Make<QPushButton>(this, "BitBtnOK", 222, 250, 88, 28);
    BitBtnOK->setText("OK");
    BitBtnOK->setDefault(true);
    BitBtnAbbruch = Make<QPushButton>(this, "BitBtnAbbruch", 320, 250, 88, 28);
    BitBtnAbbruch->setText("Abbrechen");
    connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnAbbruch, &QPushButton::clicked, this, &QDialog::reject);

    // Tab order as the fields stand on the form.
    QWidget* order[] = {EditName, EditX, EditY, EditZ, Editex, Editey, Editez, Editppm, BitBtnOK, BitBtnAbbruch};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    for (QLineEdit* e : {EditName, EditX, EditY, EditZ, Editex, Editey, Editez, Editppm}) e->installEventFilter(this);
    FormCreate();
}

TTrafoParaNeu::~TTrafoParaNeu() {
    UnregisterWindowPlace(this);
    if (TrafoParaNeu == this) TrafoParaNeu = nullptr;
}

void SetEntryFieldText(QLineEdit* field, const QString& text) {
    // The limit is lifted while the text goes in (a limit cuts what is set), then fitted to the text.
    field->setMaxLength(kUnlimited);
    field->setText(text);
    FitLimitToText(field);
}

void TTrafoParaNeu::FormCreate() {
    setWindowTitle(QString::fromUtf8(platform::Tr("BRELMOND: Eingabe von neuen Transformationsparametern",
                                                  "BRELMOND: Input of new transformation parameter")));
    ReadWindowPlace(this, "TrafoParaNeu", false);
    RegisterWindowPlace("TrafoParaNeu", this);
    SetLanguageTrafoParaNeu(platform::UiLanguage);
    RegisterLanguageSetter("SetLanguageTrafoParaNeu", SetLanguageTrafoParaNeu);
}

void TTrafoParaNeu::FormActivate() {
    if (EditName->isEnabled() && EditName->isVisible()) EditName->setFocus(Qt::OtherFocusReason);
}

void TTrafoParaNeu::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TTrafoParaNeu::ValueExit(QLineEdit* edit, const char* german, const char* english) {
    // The check works on a copy: a valid text stays as typed ("12,5" is kept with its comma).
    std::string copy = edit->text().toStdString();
    if (CheckNumericInput(copy, "Status: ok")) return;
    SetTextColour(edit, kTextRed);
    platform::ShowMessage(platform::Tr("Fehler", "Error"), platform::Tr(german, english), platform::Icon::Error);
    edit->clear();
    SetTextColour(edit, kTextBlack);
    edit->setFocus(Qt::OtherFocusReason);
}

void TTrafoParaNeu::EditXExit() { ValueExit(EditX, "Fehleingabe X !", "Bad input X !"); }
void TTrafoParaNeu::EditYExit() { ValueExit(EditY, "Fehleingabe Y !", "Bad input Y !"); }
void TTrafoParaNeu::EditZExit() { ValueExit(EditZ, "Fehleingabe Z !", "Bad input Z !"); }
void TTrafoParaNeu::EditexExit() { ValueExit(Editex, "Fehleingabe ex !", "Bad input ex !"); }
void TTrafoParaNeu::EditeyExit() { ValueExit(Editey, "Fehleingabe ey !", "Bad input ey !"); }
void TTrafoParaNeu::EditezExit() { ValueExit(Editez, "Fehleingabe ez !", "Bad input ez !"); }
void TTrafoParaNeu::EditppmExit() { ValueExit(Editppm, "Fehleingabe ppm !", "Bad input scale !"); }

void TTrafoParaNeu::MoveFocus(QLineEdit* from, int step) {
    // The keyboard cycle: name, the translations, the scale, the rotations, back to the name.
    const std::array<QLineEdit*, 8> cycle = {EditName, EditX, EditY, EditZ, Editppm, Editex, Editey, Editez};
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        if (cycle[i] != from) continue;
        QLineEdit* to = cycle[(i + cycle.size() + step) % cycle.size()];
        if (to->isEnabled() && to->isVisible()) to->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

bool TTrafoParaNeu::FieldKeyDown(QLineEdit* edit, int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down: MoveFocus(edit, +1); return true;
    case Qt::Key_Up: MoveFocus(edit, -1); return true;
    default: return false;  // the field's own handling
    }
}

bool TTrafoParaNeu::EditNameKeyDown(int key) { return FieldKeyDown(EditName, key); }
bool TTrafoParaNeu::EditXKeyDown(int key) { return FieldKeyDown(EditX, key); }
bool TTrafoParaNeu::EditYKeyDown(int key) { return FieldKeyDown(EditY, key); }
bool TTrafoParaNeu::EditZKeyDown(int key) { return FieldKeyDown(EditZ, key); }
bool TTrafoParaNeu::EditexKeyDown(int key) { return FieldKeyDown(Editex, key); }
bool TTrafoParaNeu::EditeyKeyDown(int key) { return FieldKeyDown(Editey, key); }
bool TTrafoParaNeu::EditezKeyDown(int key) { return FieldKeyDown(Editez, key); }
bool TTrafoParaNeu::EditppmKeyDown(int key) { return FieldKeyDown(Editppm, key); }

bool TTrafoParaNeu::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        bool taken = false;
        if (edit == EditName) taken = EditNameKeyDown(key);
        else if (edit == EditX) taken = EditXKeyDown(key);
        else if (edit == EditY) taken = EditYKeyDown(key);
        else if (edit == EditZ) taken = EditZKeyDown(key);
        else if (edit == Editex) taken = EditexKeyDown(key);
        else if (edit == Editey) taken = EditeyKeyDown(key);
        else if (edit == Editez) taken = EditezKeyDown(key);
        else if (edit == Editppm) taken = EditppmKeyDown(key);
        if (taken) return true;
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the field for another control of the dialog; a box of our own or another window
        // taking the activation is not leaving it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible()) {
            if (edit == EditX) EditXExit();
            else if (edit == EditY) EditYExit();
            else if (edit == EditZ) EditZExit();
            else if (edit == Editex) EditexExit();
            else if (edit == Editey) EditeyExit();
            else if (edit == Editez) EditezExit();
            else if (edit == Editppm) EditppmExit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SetLanguageTrafoParaNeu(int language) {
    if (TrafoParaNeu) texts::ApplyTexts(TrafoParaNeu, kEntryTexts, language);
}
