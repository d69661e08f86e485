#include "app/forms/ellipsoid_forms.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/format.h"
#include "app/forms/reference_list_widgets.h"
#include "app/forms/tqv.h"
#include "app/language.h"
#include "app/settings.h"
#include "app/texts/text_table.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/text_files.h"
#include "points/input_checks.h"

TFormEllipsoid* FormEllipsoid = nullptr;
TFormEllipsoidEdit* FormEllipsoidEdit = nullptr;
TFormLengthUnit* FormLengthUnit = nullptr;
TFormLengthUnitEdit* FormLengthUnitEdit = nullptr;

namespace {

using platform::Icon;
using platform::Tr;
using texts::Prop;

// Smallest axis and inverse flattening an input may give [m, in the current unit; 1].
constexpr double kMinAxisInput = 0.00001;
// Difference of the axes below which the ellipsoid counts as a sphere (1/f shown as 1.0) [m].
constexpr double kSphereTolM = 1e-12;
constexpr int kDescriptionMax = 1023;
constexpr int kInformationMax = 255;

// clang-format off
const texts::TextRow kListTexts[] = {
    {"", Prop::Form, "Brelmond: Ellipsoide", "Brelmond: Ellipsoids"},
    {"LabelEllipsoidName", Prop::Caption, "Ellipsoid", "Ellipsoid"},
    {"LabelA", Prop::Caption, "Große Halbachse A", "Major semi-axis A"},
    {"LabelB", Prop::Caption, "Kleine Halbachse B", "Minor semi-axis B"},
    {"LabelInverseFlattening", Prop::Caption, "Inverse Abplattung 1/f", "Inverse Flattening 1/f"},
    {"LabelDescription", Prop::Caption, "Beschreibung", "Description"},
    {"LabelInfo", Prop::Caption, "Information", "Information"},
    {"BtnCancel", Prop::Caption, "&Abbrechen", "&Cancel"},
    {"LabelLengthUnit", Prop::Caption, "Längeneinheit", "Length Unit"},
    {"BtnNewEll", Prop::Caption, "&Neu", "&New"},
    {"ButtonEdit", Prop::Caption, "&Ändern", "&Edit"},
    {"ButtonDelete", Prop::Caption, "&Löschen", "&Delete"},
};
const texts::TextRow kEditTexts[] = {
    {"", Prop::Form, "Brelmond: Edit Ellipsoid", "Brelmond: Edit Ellipsoid"},
    {"LabelEllipsoidName", Prop::Caption, "Ellipsoid", "Ellipsoid"},
    {"LabelA", Prop::Caption, "Große Halbachse A", "Major semi-axis A"},
    {"LabelB", Prop::Caption, "Kleine Halbachse B", "Minor semi-axis B"},
    {"LabelInverseFlattening", Prop::Caption, "Inverse Abplattung 1/f", "Inverse Flattening 1/f"},
    {"LabelDescription", Prop::Caption, "Beschreibung", "Description"},
    {"LabelInfo", Prop::Caption, "Information", "Information"},
    {"BtnCancel", Prop::Caption, "&Abbrechen", "&Cancel"},
    {"LabelLengthUnit", Prop::Caption, "Längeneinheit", "Length Unit"},
    {"CheckBoxFlattening", Prop::Caption, "Abplattung eingeben", "Enter Inverse Flattening"},
};
// clang-format on

using reflist::Make;
using formctl::FromCp1252;
using formctl::SetTextColour;

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, int x, int y, int w = 160) {
    return reflist::MakeLabel(parent, name, text, x, y, w);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text, int x, int y, int w = 92) {
    return formctl::MakeButton(parent, name, text, x, y, w);
}

std::string Fixed(const char* format, double v) {
    return FormatText(format, v);
}

std::string ToRecord(const QString& text) { return platform::Utf8ToCp1252(text.toStdString()); }

void SetBaseColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

// A memo that takes at most max characters: what goes beyond is cut off as it is typed or pasted.
void LimitMemo(QPlainTextEdit* memo, int max) {
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, max] {
        const QString text = memo->toPlainText();
        if (text.size() <= max) return;
        QTextCursor c = memo->textCursor();
        const int at = std::min<int>(c.position(), max);
        memo->setPlainText(text.left(max));
        c = memo->textCursor();
        c.setPosition(at);
        memo->setTextCursor(c);
    });
}

// The names in alphabetical order, letter case aside, as the sorted boxes keep them.
QStringList SortedByName(QStringList names) {
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& x, const QString& y) { return x.compare(y, Qt::CaseInsensitive) < 0; });
    return names;
}

// Refills a box with the names, none of them chosen and the typed text kept; filling marks the
// change as the program's own, so the box's change handler does not run.
void RefillKeepingText(QComboBox* box, const QStringList& names, bool& filling) {
    const bool was = filling;
    filling = true;
    const QString text = box->currentText();
    box->clear();
    box->addItems(names);
    box->setCurrentIndex(-1);
    box->setEditText(text);
    filling = was;
}

// A field's text through the numeric check; false when it is no number of at least kMinAxisInput.
bool ReadPositive(QLineEdit* field, double* value) {
    std::string text = field->text().toStdString();
    bool ok = CheckNumericInput(text, "");
    if (ok) {
        *value = std::strtod(text.c_str(), nullptr);
        ok = std::isfinite(*value) && *value >= kMinAxisInput;
    }
    if (!ok) SetTextColour(field, Qt::red);
    return ok;
}

// The form's stored place read and the form registered for saving it; its texts set in the current
// language and its text setter registered under its name.
void PlaceAndTranslateForm(QWidget* form, const char* place, const char* setterName, void (*setter)(int)) {
    ReadWindowPlace(form, place, false);
    RegisterWindowPlace(place, form);
    setter(platform::UiLanguage);
    RegisterLanguageSetter(setterName, setter);
}

}  // namespace

// ---- the entry form ---------------------------------------------------------------------------

TFormEllipsoidEdit::TFormEllipsoidEdit(QWidget* parent) : QDialog(parent) {
    FormEllipsoidEdit = this;
    setObjectName("FormEllipsoidEdit");
    setModal(true);
    reflist::SmallFont(this);
    setFixedSize(470, 420);

    LabelEllipsoidName = MakeLabel(this, "LabelEllipsoidName", "Ellipsoid", 12, 12);
    EditName = Make<QLineEdit>(this, "EditName", 12, 30, 330, 22);
    EditName->setMaxLength(63);
    LabelA = MakeLabel(this, "LabelA", "Große Halbachse A", 12, 67);
    EditA = Make<QLineEdit>(this, "EditA", 190, 64, 152, 22);
    LabelB = MakeLabel(this, "LabelB", "Kleine Halbachse B", 12, 95);
    EditB = Make<QLineEdit>(this, "EditB", 190, 92, 152, 22);
    LabelInverseFlattening = MakeLabel(this, "LabelInverseFlattening", "Inverse Abplattung 1/f", 12, 123);
    EditFlattening = Make<QLineEdit>(this, "EditFlattening", 190, 120, 152, 22);
    for (QLineEdit* e : {EditA, EditB, EditFlattening}) e->setMaxLength(32);
    CheckBoxFlattening = Make<QCheckBox>(this, "CheckBoxFlattening", 190, 148, 260, 18);
    CheckBoxFlattening->setText(QString::fromUtf8("Abplattung eingeben"));
    LabelDescription = MakeLabel(this, "LabelDescription", "Beschreibung", 12, 176);
    MemoDescriptionEll = Make<QPlainTextEdit>(this, "MemoDescriptionEll", 12, 194, 446, 90);
    LabelInfo = MakeLabel(this, "LabelInfo", "Information", 12, 292);
    MemoInfoEll = Make<QPlainTextEdit>(this, "MemoInfoEll", 12, 310, 446, 56);
    LimitMemo(MemoDescriptionEll, kDescriptionMax);
    LimitMemo(MemoInfoEll, kInformationMax);
    LabelLengthUnit = MakeLabel(this, "LabelLengthUnit", "Längeneinheit:", 12, 382, 100);
    LabelLUnit = MakeLabel(this, "LabelLUnit", "Meter", 116, 382, 140);
    BtnOK = MakeButton(this, "BtnOK", "&OK", 268, 378);
    BtnCancel = MakeButton(this, "BtnCancel", "&Abbrechen", 366, 378);
    BtnOK->setDefault(true);
    CheckBoxFlatteningClick();  // the flattening read-only and out of the tab order at first

    // Each control to the handler of its name. The check box's handler also runs when code changes
    // the check, as the form library's click event does.
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(CheckBoxFlattening, &QCheckBox::toggled, this, [this] { CheckBoxFlatteningClick(); });
    for (QLineEdit* e : {EditA, EditB, EditFlattening}) e->installEventFilter(this);
    FormCreate();
}

TFormEllipsoidEdit::~TFormEllipsoidEdit() {
    UnregisterWindowPlace(this);
    if (FormEllipsoidEdit == this) FormEllipsoidEdit = nullptr;
}

void TFormEllipsoidEdit::FormCreate() {
    PlaceAndTranslateForm(this, "EllipsoideEdit", "SetLanguageEllipsoidEdit", SetLanguageEllipsoidEdit);
}

void TFormEllipsoidEdit::FormShow() { EditName->setFocus(); }

int TFormEllipsoidEdit::ShowModal() {
    FormShow();
    return exec();
}

bool TFormEllipsoidEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == EditA) EditAEnter();
        else if (watched == EditB) EditBEnter();
        else if (watched == EditFlattening) EditFlatteningEnter();
    }
    return QDialog::eventFilter(watched, event);
}

void TFormEllipsoidEdit::EditAEnter() { SetTextColour(EditA, Qt::black); }
void TFormEllipsoidEdit::EditBEnter() { SetTextColour(EditB, Qt::black); }
void TFormEllipsoidEdit::EditFlatteningEnter() { SetTextColour(EditFlattening, Qt::black); }

void TFormEllipsoidEdit::CheckBoxFlatteningClick() {
    const bool flattening = CheckBoxFlattening->isChecked();
    const QColor window = QApplication::palette().color(QPalette::Base);
    const QColor silver(192, 192, 192);
    QLineEdit* editable = flattening ? EditFlattening : EditB;
    QLineEdit* fixed = flattening ? EditB : EditFlattening;
    editable->setReadOnly(false);
    SetBaseColour(editable, window);
    editable->setFocusPolicy(Qt::StrongFocus);
    fixed->setReadOnly(true);
    SetBaseColour(fixed, silver);
    fixed->setFocusPolicy(Qt::ClickFocus);  // out of the tab order
}

bool TFormEllipsoidEdit::ReadEllipsoidAxes(double* a, double* b) {
    if (!ReadPositive(EditA, a)) return false;
    if (!CheckBoxFlattening->isChecked()) {
        if (!ReadPositive(EditB, b)) return false;
    } else {
        double inverseFlattening = 0.0;
        if (!ReadPositive(EditFlattening, &inverseFlattening)) return false;
        *b = *a - *a / inverseFlattening;
        // 1/f at or below 1 gives no minor axis; such a record could not be read back.
        if (!(*b >= kMinAxisInput)) {
            SetTextColour(EditFlattening, Qt::red);
            return false;
        }
    }
    if (*a < *b) {
        platform::ShowMessage(Tr("Fehler", "Error"),
                              Tr("Große Halbachse A kleiner als kleine Halbachse B!",
                                 "Semi major axis A smaller than semi minor axis B!"),
                              Icon::Error);
        return false;
    }
    return true;
}

void TFormEllipsoidEdit::ClearInputs() {
    for (QLineEdit* e : {EditName, EditA, EditB, EditFlattening}) e->clear();
    MemoDescriptionEll->clear();
    MemoInfoEll->clear();
}

// ---- the list form ----------------------------------------------------------------------------

TFormEllipsoid::TFormEllipsoid(QWidget* parent) : QDialog(parent) {
    FormEllipsoid = this;
    setObjectName("FormEllipsoid");
    setModal(true);
    reflist::SmallFont(this);
    setFixedSize(470, 400);

    LabelEllipsoidName = MakeLabel(this, "LabelEllipsoidName", "Ellipsoid", 12, 12);
    ComboEllipsoid = Make<QComboBox>(this, "ComboEllipsoid", 12, 30, 330, 24);
    ComboEllipsoid->setEditable(true);
    ComboEllipsoid->setInsertPolicy(QComboBox::NoInsert);
    ComboEllipsoid->lineEdit()->setMaxLength(64);
    // No completion: a typed text that names no ellipsoid empties the box at once, and a completer
    // would fill the emptied box with the first name behind the user's back.
    ComboEllipsoid->setCompleter(nullptr);
    LabelA = MakeLabel(this, "LabelA", "Große Halbachse A", 12, 69);
    EditA = Make<QLineEdit>(this, "EditA", 190, 66, 152, 22);
    LabelB = MakeLabel(this, "LabelB", "Kleine Halbachse B", 12, 97);
    EditB = Make<QLineEdit>(this, "EditB", 190, 94, 152, 22);
    LabelInverseFlattening = MakeLabel(this, "LabelInverseFlattening", "Inverse Abplattung 1/f", 12, 125);
    EditFlattening = Make<QLineEdit>(this, "EditFlattening", 190, 122, 152, 22);
    for (QLineEdit* e : {EditA, EditB, EditFlattening}) e->setReadOnly(true);
    LabelDescription = MakeLabel(this, "LabelDescription", "Beschreibung", 12, 156);
    MemoDescriptionEll = Make<QPlainTextEdit>(this, "MemoDescriptionEll", 12, 174, 446, 100);
    LabelInfo = MakeLabel(this, "LabelInfo", "Information", 12, 282);
    MemoInfoEll = Make<QPlainTextEdit>(this, "MemoInfoEll", 12, 300, 446, 56);
    for (QPlainTextEdit* m : {MemoDescriptionEll, MemoInfoEll}) m->setReadOnly(true);

    BtnNewEll = MakeButton(this, "BtnNewEll", "&Neu", 366, 30);
    ButtonEdit = MakeButton(this, "ButtonEdit", "&Ändern", 366, 62);
    ButtonDelete = MakeButton(this, "ButtonDelete", "&Löschen", 366, 94);
    BtnOK = MakeButton(this, "BtnOK", "&OK", 268, 366);
    BtnCancel = MakeButton(this, "BtnCancel", "&Abbrechen", 366, 366);
    BtnOK->setDefault(true);

    // The length unit: always "Meter", its controls are hidden.
    LabelLengthUnit = MakeLabel(this, "LabelLengthUnit", "Längeneinheit", 12, 370, 90);
    ComboLengthUnit = Make<QComboBox>(this, "ComboLengthUnit", 104, 366, 120, 24);
    ButtonEditLengthUnit = MakeButton(this, "ButtonEditLengthUnit", ">>", 228, 366, 30);
    for (QWidget* w : std::initializer_list<QWidget*>{LabelLengthUnit, ComboLengthUnit, ButtonEditLengthUnit})
        w->setVisible(false);

    // Each control to the handler of its name. The boxes' change handlers run for the user's
    // changes only; where code changes a box, it runs the handler itself.
    connect(ComboEllipsoid, &QComboBox::editTextChanged, this, [this] {
        if (!filling_) ComboEllipsoidChange();
    });
    connect(ComboLengthUnit, &QComboBox::currentTextChanged, this, [this] {
        if (!filling_) ComboLengthUnitChange();
    });
    connect(BtnNewEll, &QPushButton::clicked, this, [this] { BtnNewEllClick(BtnNewEll); });
    connect(ButtonEdit, &QPushButton::clicked, this, [this] { ButtonEditClick(ButtonEdit); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { ButtonDeleteClick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonEditLengthUnit, &QPushButton::clicked, this, [this] { ButtonEditLengthUnitClick(); });
    FormCreate();
}

TFormEllipsoid::~TFormEllipsoid() {
    UnregisterWindowPlace(this);
    if (FormEllipsoid == this) FormEllipsoid = nullptr;
}

void TFormEllipsoid::FormCreate() {
    PlaceAndTranslateForm(this, "Ellipsoide", "SetLanguageEllipsoid", SetLanguageEllipsoid);
}

std::string TFormEllipsoid::EllipsoidFilePath() { return platform::JoinPath(platform::ProgramDir, kEllipsoidFileName); }
std::string TFormEllipsoid::LengthUnitFilePath() { return platform::JoinPath(platform::ProgramDir, kLengthUnitFileName); }

void TFormEllipsoid::SetBoxText(QComboBox* box, const std::string& utf8) {
    const bool was = filling_;
    filling_ = true;
    const QString text = QString::fromStdString(utf8);
    const int row = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (box->isEditable()) {
        box->setCurrentIndex(row);
        box->setEditText(text);
    } else {
        box->setCurrentIndex(row);
    }
    filling_ = was;
}

void TFormEllipsoid::FillEllipsoidBox() {
    QStringList names;
    for (const EllipsoidRecord& r : records_) names << FromCp1252(RecordText(r.name));
    RefillKeepingText(ComboEllipsoid, SortedByName(names), filling_);
}

double TFormEllipsoid::UnitFactor() const {
    if (unitIndex_ < 0 || static_cast<std::size_t>(unitIndex_) >= units_.size()) return 1.0;
    return units_[unitIndex_].factor;
}

std::string TFormEllipsoid::UnitName() const {
    if (unitIndex_ < 0 || static_cast<std::size_t>(unitIndex_) >= units_.size()) return kMeterUnitName;
    return RecordText(units_[unitIndex_].name);
}

bool TFormEllipsoid::WriteDefaultEllipsoidFile(bool onlyWhenMissing) {
    if (WriteEllipsoidFile(EllipsoidFilePath(), DefaultEllipsoidList(), onlyWhenMissing)) return true;
    platform::ShowMessage("Error",
                          Tr("Schwerer Dateifehler! Datei qvellips.dat nicht gefunden und auch nicht neu anlegbar.",
                             "Fatal Error! File qvellips.dat not found and not possbile to create new."),
                          Icon::Error);
    return false;
}

bool TFormEllipsoid::WriteDefaultLengthUnitFile(bool onlyWhenMissing) {
    if (WriteLengthUnitFile(LengthUnitFilePath(), DefaultLengthUnitList(), onlyWhenMissing)) return true;
    platform::ShowMessage("Error", "File-Error! File qvlunit.dat not found and not possbile to create new.",
                          Icon::Error);
    return false;
}

bool TFormEllipsoid::FormShow() {
    records_.clear();
    units_.clear();
    unitIndex_ = -1;
    ComboEllipsoid->setFocus();
    // A file that is written anew is read once more; the passes are bounded so that a file system
    // that loses what it was given cannot keep the form asking.
    ReferenceFileResult r = ReferenceFileResult::Missing;
    for (int pass = 0; pass < 3; ++pass) {
        r = ReadEllipsoidFile(EllipsoidFilePath(), &records_);
        if (r == ReferenceFileResult::Missing) {
            platform::ShowMessage("Info",
                                  Tr("Datei qvellips.dat nicht gefunden.\nDie Datei wird neu angelegt.",
                                     "Could not find file qvellips.dat.\nNew File will be created."),
                                  Icon::Information);
            if (!WriteDefaultEllipsoidFile(true)) return false;
            continue;
        }
        if (r == ReferenceFileResult::BadHeader || r == ReferenceFileResult::BadContent) {
            // A damaged list is replaced only when the user agrees; No leaves the file untouched.
            const int answer = platform::ShowMessage(
                "Info",
                Tr("Fehler in Datei qvellips.dat. Datei neu erstellen ?\n(Achtung: Möglicher Datenverlust)",
                   "Error in file qvellips.dat. Create a new one ?\n(Attention: All Ellipsoid-Data will be lost)"),
                Icon::None, platform::Buttons::YesNo);
            if (answer != platform::IDYES) return false;
            if (!WriteDefaultEllipsoidFile()) return false;
            continue;
        }
        break;
    }
    if (r == ReferenceFileResult::ReadError) {
        reflist::ShowListReadError(kEllipsoidFileName);
        return false;
    }
    if (r == ReferenceFileResult::NoMemory) {
        platform::ShowMessage("Error", Tr("Speicherfehler", "Memory-Error"), Icon::Error);
        return false;
    }
    if (r != ReferenceFileResult::Ok) return false;
    loadedRecords_ = records_;

    FillEllipsoidBox();
    ReadLengthUnits();
    SetBoxText(ComboLengthUnit, kMeterUnitName);
    ComboLengthUnitChange();
    SetBoxText(ComboEllipsoid, PresetName);
    ComboEllipsoidChange();
    return true;
}

int TFormEllipsoid::ShowModal() {
    if (!FormShow()) return QDialog::Rejected;
    const int result = exec();
    records_.clear();  // the list lives only while the form is shown
    units_.clear();
    return result;
}

bool TFormEllipsoid::ReadLengthUnits() {
    units_.clear();
    unitIndex_ = -1;
    ReferenceFileResult r = ReferenceFileResult::Missing;
    for (int pass = 0; pass < 3; ++pass) {
        r = ReadLengthUnitFile(LengthUnitFilePath(), &units_);
        if (r == ReferenceFileResult::Missing) {
            platform::ShowMessage("Info",
                                  Tr("Kann Datei qvlunit nicht finden.\nEine neue Datei wird erstellt.",
                                     "Could not find file qvlunit.dat.\nA new on will be created."),
                                  Icon::Information);
            if (!WriteDefaultLengthUnitFile(true)) return false;
            continue;
        }
        if (r == ReferenceFileResult::BadHeader) {
            const int answer = platform::ShowMessage(
                "Info",
                Tr("Fehler in Datei qvlunit.dat. Datei neu erzeugen ?\n(Hinweise: Möglicher Datenverlust)",
                   "Error in file qvlunit.dat. Create a new one ?\n(Attention: All Data will be lost)"),
                Icon::None, platform::Buttons::YesNo);
            if (answer != platform::IDYES) return false;
            if (!WriteDefaultLengthUnitFile()) return false;
            continue;
        }
        break;
    }
    if (r == ReferenceFileResult::ReadError) {
        reflist::ShowListReadError(kLengthUnitFileName);
        return false;
    }
    if (r == ReferenceFileResult::BadContent) {
        platform::ShowMessage(Tr("Fehler", "Error"), Tr("Fehler in Datei qvlunit.dat", "Error in file qvlunit.dat"),
                              Icon::Error);
        return false;
    }
    if (r == ReferenceFileResult::NoMemory) {
        platform::ShowMessage(Tr("Fehler", "Error"), Tr("Speicherfehler", "Memory-Error"), Icon::Error);
        return false;
    }
    if (r != ReferenceFileResult::Ok) return false;

    QStringList names;
    for (const LengthUnitRecord& u : units_) names << FromCp1252(RecordText(u.name));
    const bool was = filling_;
    filling_ = true;
    ComboLengthUnit->clear();
    ComboLengthUnit->addItems(SortedByName(names));
    filling_ = was;
    return true;
}

void TFormEllipsoid::ComboLengthUnitChange() {
    const int i = FindLengthUnit(units_, ToRecord(ComboLengthUnit->currentText()));
    if (i >= 0 && !(units_[i].factor > kMinLengthUnitFactor)) {
        platform::ShowMessage(Tr("Fehler", "Error"),
                              Tr("Fehler in Längeneinheit (zu klein)!\nLängeneinheit wird auf Meter gesetzt.",
                                 "Error in unit (too small)!\nUnit is set to Meter."),
                              Icon::Error);
        SetBoxText(ComboLengthUnit, kMeterUnitName);
        // The unusable unit is not kept: the axes are shown in metres (also when "Meter" itself
        // carries the unusable factor).
        const int meter = FindLengthUnit(units_, kMeterUnitName);
        unitIndex_ = meter >= 0 && units_[meter].factor > kMinLengthUnitFactor ? meter : -1;
    } else {
        // A list without the unit named leaves the axes in metres.
        unitIndex_ = i;
    }
    ShowEllipsoid(FindEllipsoid(records_, ToRecord(ComboEllipsoid->currentText())));
}

void TFormEllipsoid::ComboEllipsoidChange() {
    ShowEllipsoid(FindEllipsoid(records_, ToRecord(ComboEllipsoid->currentText())));
}

void TFormEllipsoid::ShowEllipsoid(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= records_.size()) {
        SetBoxText(ComboEllipsoid, "");
        for (QLineEdit* e : {EditA, EditB, EditFlattening}) e->clear();
        MemoDescriptionEll->clear();
        MemoInfoEll->clear();
        BtnOK->setEnabled(false);
        ButtonEdit->setEnabled(false);
        ButtonDelete->setEnabled(false);
        return;
    }
    const EllipsoidRecord& r = records_[index];
    const std::string name = RecordText(r.name);
    SetBoxText(ComboEllipsoid, platform::Cp1252ToUtf8(name));
    const double factor = UnitFactor();
    EditA->setText(QString::fromStdString(Fixed("%.5lf", r.a / factor)));
    EditB->setText(QString::fromStdString(Fixed("%.5lf", r.b / factor)));
    const double inverseFlattening = std::fabs(r.a - r.b) > kSphereTolM ? r.a / (r.a - r.b) : 1.0;
    EditFlattening->setText(QString::fromStdString(Fixed("%.9lf", inverseFlattening)));
    MemoDescriptionEll->setPlainText(FromCp1252(RecordText(r.description)));
    MemoInfoEll->setPlainText(FromCp1252(RecordText(r.information)));
    BtnOK->setEnabled(true);
    const bool guarded = name == kGuardedEllipsoidName;
    ButtonEdit->setEnabled(!guarded);
    ButtonDelete->setEnabled(!guarded);
}

void TFormEllipsoid::BtnNewEllClick(QObject* sender) {
    TFormEllipsoidEdit* e = FormEllipsoidEdit;
    if (!e) return;
    if (sender == BtnNewEll) e->ClearInputs();
    for (;;) {
        e->LabelLUnit->setText(FromCp1252(UnitName()));
        if (e->ShowModal() != QDialog::Accepted) return;
        std::string name = ToRecord(e->EditName->text());
        name.resize(std::min<std::size_t>(name.size(), sizeof(EllipsoidRecord::name) - 1));
        if (name.empty() || name == kGuardedEllipsoidName) {
            platform::ShowMessage("Info", Tr("Name nicht gültig.", "Name not valid."), Icon::Error);
            return;
        }
        if (FindEllipsoid(records_, name) >= 0) {
            platform::ShowMessage("Info", Tr("Name existiert schon.", "Name exists already."), Icon::Error);
            continue;
        }
        double a = 0.0, b = 0.0;
        if (!e->ReadEllipsoidAxes(&a, &b)) {
            platform::ShowMessage("Error", Tr("Eingabefehler", "Input Error"), Icon::Error);
            continue;
        }
        const double factor = UnitFactor();
        records_.push_back(MakeEllipsoidRecord(name, a * factor, b * factor,
                                               ToRecord(e->MemoDescriptionEll->toPlainText()),
                                               ToRecord(e->MemoInfoEll->toPlainText())));
        FillEllipsoidBox();
        ShowEllipsoid(static_cast<int>(records_.size()) - 1);
        return;
    }
}

void TFormEllipsoid::ButtonEditClick(QObject* sender) {
    const int i = FindEllipsoid(records_, ToRecord(ComboEllipsoid->currentText()));
    if (i == 0) {
        platform::ShowMessage("Info", Tr("WGS84 kann nicht editiert werden!", "WGS84 could not be edited!"),
                              Icon::None);
        return;
    }
    TFormEllipsoidEdit* e = FormEllipsoidEdit;
    if (i < 0 || !e) return;
    if (sender == ButtonEdit) {
        e->EditName->setText(ComboEllipsoid->currentText());
        e->EditA->setText(EditA->text());
        e->EditB->setText(EditB->text());
        e->EditFlattening->setText(EditFlattening->text());
        e->MemoDescriptionEll->setPlainText(MemoDescriptionEll->toPlainText());
        e->MemoInfoEll->setPlainText(MemoInfoEll->toPlainText());
    }
    for (;;) {
        e->LabelLUnit->setText(FromCp1252(UnitName()));
        if (e->ShowModal() != QDialog::Accepted) return;
        std::string name = ToRecord(e->EditName->text());
        name.resize(std::min<std::size_t>(name.size(), sizeof(EllipsoidRecord::name) - 1));
        if (name.empty() || name == kGuardedEllipsoidName) {
            platform::ShowMessage("Info", Tr("Name nicht gültig.", "Name not valid."), Icon::Error);
            return;
        }
        const int other = FindEllipsoid(records_, name);
        if (other >= 0 && other != i) {
            platform::ShowMessage("Info", Tr("Name existiert schon.", "Name exists already."), Icon::Error);
            continue;
        }
        double a = 0.0, b = 0.0;
        if (!e->ReadEllipsoidAxes(&a, &b)) {
            platform::ShowMessage("Error", Tr("Eingabefehler", "Input Error"), Icon::Error);
            continue;
        }
        const double factor = UnitFactor();
        records_[i] = MakeEllipsoidRecord(name, a * factor, b * factor, ToRecord(e->MemoDescriptionEll->toPlainText()),
                                          ToRecord(e->MemoInfoEll->toPlainText()));
        FillEllipsoidBox();
        ShowEllipsoid(i);
        return;
    }
}

void TFormEllipsoid::ButtonDeleteClick() {
    const int answer = platform::ShowMessage("Ellipsoide", Tr("Datensatz löschen ?", "Delete data set ?"), Icon::None,
                                             platform::Buttons::YesNo);
    if (answer != platform::IDYES) return;
    const int i = FindEllipsoid(records_, ToRecord(ComboEllipsoid->currentText()));
    if (i == 0) {
        platform::ShowMessage("Info", Tr("WGS84 kann nicht gelöscht werden.", "WGS84 could not be deleted!"),
                              Icon::None);
        return;
    }
    if (i < 0) return;
    records_.erase(records_.begin() + i);
    FillEllipsoidBox();
    ShowEllipsoid(0);
}

void TFormEllipsoid::BtnOKClick() {
    // A list that cannot be saved keeps the form open, so the changes are not lost unasked: the
    // user may try again or cancel.
    switch (SaveEllipsoidFile(EllipsoidFilePath(), loadedRecords_, records_)) {
    case refdata::ListSaveResult::Ok: break;
    case refdata::ListSaveResult::Changed:
        // Another program saved the list meanwhile: its records stay, the form closes.
        reflist::ShowListChangedElsewhere(kEllipsoidFileName);
        reject();
        return;
    case refdata::ListSaveResult::CannotWrite:
        platform::ShowMessage("Info",
                              Tr("Datei qvellips.dat kann nicht gespeichert werden.", "Could not save file qvellips.dat"),
                              Icon::None);
        return;
    }
    accept();
}

void TFormEllipsoid::ButtonEditLengthUnitClick() {
    if (!FormLengthUnit) return;
    FormLengthUnit->PresetName = UnitName();
    if (FormLengthUnit->ShowModal() != QDialog::Accepted) return;
    const std::string chosen = ToRecord(FormLengthUnit->ComboLengthUnit->currentText());
    ReadLengthUnits();
    SetBoxText(ComboLengthUnit, platform::Cp1252ToUtf8(chosen));
    ComboLengthUnitChange();
}

// ---- the length-unit entry form ---------------------------------------------------------------

TFormLengthUnitEdit::TFormLengthUnitEdit(QWidget* parent) : QDialog(parent) {
    FormLengthUnitEdit = this;
    setObjectName("FormLengthUnitEdit");
    setModal(true);
    reflist::SmallFont(this);
    setFixedSize(420, 330);
    setWindowTitle(QString::fromUtf8("Brelmond: Edit Längeneinheiten"));
    MakeLabel(this, "LabelLengthUnitName", "Name", 12, 12);
    EditLengthUnitName = Make<QLineEdit>(this, "EditLengthUnitName", 12, 30, 260, 22);
    EditLengthUnitName->setMaxLength(63);
    MakeLabel(this, "LabelFactorMeter", "Faktor zu Meter", 12, 67, 120);
    EditFactorMeter = Make<QLineEdit>(this, "EditFactorMeter", 140, 64, 132, 22);
    EditFactorMeter->setMaxLength(25);
    MakeLabel(this, "LabelDescription", "Beschreibung", 12, 98);
    MemoDescriptionUnitLength = Make<QPlainTextEdit>(this, "MemoDescriptionUnitLength", 12, 116, 396, 90);
    MakeLabel(this, "LabelInfo", "Information", 12, 214);
    MemoInfoUnitLength = Make<QPlainTextEdit>(this, "MemoInfoUnitLength", 12, 232, 396, 50);
    LimitMemo(MemoDescriptionUnitLength, kDescriptionMax);
    LimitMemo(MemoInfoUnitLength, kInformationMax);
    BtnOK = MakeButton(this, "BtnOK", "&OK", 218, 292);
    BtnCancel = MakeButton(this, "BtnCancel", "Cancel", 316, 292);
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    EditFactorMeter->installEventFilter(this);
}

TFormLengthUnitEdit::~TFormLengthUnitEdit() {
    if (FormLengthUnitEdit == this) FormLengthUnitEdit = nullptr;
}

void TFormLengthUnitEdit::FormShow() { EditLengthUnitName->setFocus(); }

int TFormLengthUnitEdit::ShowModal() {
    FormShow();
    return exec();
}

bool TFormLengthUnitEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditFactorMeter && event->type() == QEvent::FocusIn) EditFactorMeterEnter();
    return QDialog::eventFilter(watched, event);
}

void TFormLengthUnitEdit::EditFactorMeterEnter() { SetTextColour(EditFactorMeter, Qt::black); }

void TFormLengthUnitEdit::ClearInputs() {
    EditLengthUnitName->clear();
    EditFactorMeter->clear();
    MemoDescriptionUnitLength->clear();
    MemoInfoUnitLength->clear();
}

// ---- the length-unit list ---------------------------------------------------------------------

TFormLengthUnit::TFormLengthUnit(QWidget* parent) : QDialog(parent) {
    FormLengthUnit = this;
    setObjectName("FormLengthUnit");
    setModal(true);
    reflist::SmallFont(this);
    setFixedSize(420, 330);
    setWindowTitle(QString::fromUtf8("Brelmond: Längeneinheiten"));
    ComboLengthUnit = Make<QComboBox>(this, "ComboLengthUnit", 12, 30, 260, 24);
    ComboLengthUnit->setEditable(true);
    ComboLengthUnit->setInsertPolicy(QComboBox::NoInsert);
    ComboLengthUnit->lineEdit()->setMaxLength(63);
    ComboLengthUnit->setCompleter(nullptr);
    MakeLabel(this, "LabelFactorMeter", "Einheit in Meter", 12, 67, 120);
    EditFactorMeter = Make<QLineEdit>(this, "EditFactorMeter", 140, 64, 132, 22);
    EditFactorMeter->setReadOnly(true);
    MakeLabel(this, "LabelDescription", "Beschreibung", 12, 98);
    MemoDescriptionUnitLength = Make<QPlainTextEdit>(this, "MemoDescriptionUnitLength", 12, 116, 396, 90);
    MakeLabel(this, "LabelInfo", "Information", 12, 214);
    MemoInfoUnitLength = Make<QPlainTextEdit>(this, "MemoInfoUnitLength", 12, 232, 396, 50);
    for (QPlainTextEdit* m : {MemoDescriptionUnitLength, MemoInfoUnitLength}) m->setReadOnly(true);
    BtnNewUnit = MakeButton(this, "BtnNewUnit", "&Neu", 316, 30);
    ButtonEditUnit = MakeButton(this, "ButtonEditUnit", "&Ändern", 316, 62);
    ButtonDeleteUnit = MakeButton(this, "ButtonDeleteUnit", "&Löschen", 316, 94);
    BtnOK = MakeButton(this, "BtnOK", "&OK", 218, 292);
    BtnCancel = MakeButton(this, "BtnCancel", "Cancel", 316, 292);
    BtnOK->setDefault(true);
    connect(ComboLengthUnit, &QComboBox::editTextChanged, this, [this] {
        if (!filling_) ComboLengthUnitChange();
    });
    connect(BtnNewUnit, &QPushButton::clicked, this, [this] { BtnNewUnitClick(BtnNewUnit); });
    connect(ButtonEditUnit, &QPushButton::clicked, this, [this] { ButtonEditUnitClick(ButtonEditUnit); });
    connect(ButtonDeleteUnit, &QPushButton::clicked, this, [this] { ButtonDeleteUnitClick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
}

TFormLengthUnit::~TFormLengthUnit() {
    if (FormLengthUnit == this) FormLengthUnit = nullptr;
}

void TFormLengthUnit::FillBox() {
    QStringList names;
    for (const LengthUnitRecord& u : units_) names << FromCp1252(RecordText(u.name));
    RefillKeepingText(ComboLengthUnit, SortedByName(names), filling_);
}

bool TFormLengthUnit::FormShow() {
    units_.clear();
    ComboLengthUnit->setFocus();
    const std::string path = TFormEllipsoid::LengthUnitFilePath();
    ReferenceFileResult r = ReferenceFileResult::Missing;
    for (int pass = 0; pass < 3; ++pass) {
        r = ReadLengthUnitFile(path, &units_);
        if (r == ReferenceFileResult::Missing) {
            platform::ShowMessage("Info", "Could not find file qvlunit.dat.\nA new on will be created.",
                                  Icon::Information);
            if (!TFormEllipsoid::WriteDefaultLengthUnitFile(true)) return false;
            continue;
        }
        if (r == ReferenceFileResult::BadContent) {
            // A count of zero or less holds nothing to lose: the default list replaces it. A damaged
            // record is asked about like a wrong header.
            std::string bytes(16, '\0');
            int32_t n = 1;
            if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
                if (std::fread(bytes.data(), 1, 16, f) == 16) std::memcpy(&n, bytes.data() + 12, 4);
                std::fclose(f);
            }
            if (n <= 0) {
                platform::ShowMessage("Info", "Error in file qvlunit.dat.\nA new on will be created.", Icon::None);
                if (!TFormEllipsoid::WriteDefaultLengthUnitFile()) return false;
                continue;
            }
        }
        if (r == ReferenceFileResult::BadHeader || r == ReferenceFileResult::BadContent) {
            const int answer = platform::ShowMessage(
                "Info", "Error in file qvlunit.dat. Create a new one ?\n(Attention: All Data will be lost)", Icon::None,
                platform::Buttons::YesNo);
            if (answer != platform::IDYES) return false;
            if (!TFormEllipsoid::WriteDefaultLengthUnitFile()) return false;
            continue;
        }
        break;
    }
    if (r == ReferenceFileResult::ReadError) {
        reflist::ShowListReadError(kLengthUnitFileName);
        return false;
    }
    if (r == ReferenceFileResult::NoMemory) {
        platform::ShowMessage("Error", "Memory-Error", Icon::Error);
        return false;
    }
    if (r != ReferenceFileResult::Ok) return false;
    loadedUnits_ = units_;
    FillBox();
    const bool was = filling_;
    filling_ = true;
    ComboLengthUnit->setEditText(QString::fromStdString(PresetName));
    filling_ = was;
    ComboLengthUnitChange();
    return true;
}

int TFormLengthUnit::ShowModal() {
    if (!FormShow()) return QDialog::Rejected;
    const int result = exec();
    units_.clear();
    return result;
}

void TFormLengthUnit::ComboLengthUnitChange() {
    ShowLengthUnit(FindLengthUnit(units_, ToRecord(ComboLengthUnit->currentText())));
}

void TFormLengthUnit::ShowLengthUnit(int index) {
    const bool was = filling_;
    filling_ = true;
    if (index < 0 || static_cast<std::size_t>(index) >= units_.size()) {
        ComboLengthUnit->setCurrentIndex(-1);
        ComboLengthUnit->setEditText("");
        filling_ = was;
        EditFactorMeter->clear();
        MemoDescriptionUnitLength->clear();
        MemoInfoUnitLength->clear();
        BtnOK->setEnabled(false);
        ButtonEditUnit->setEnabled(false);
        ButtonDeleteUnit->setEnabled(false);
        return;
    }
    const LengthUnitRecord& u = units_[index];
    const std::string name = RecordText(u.name);
    const QString text = FromCp1252(name);
    ComboLengthUnit->setCurrentIndex(ComboLengthUnit->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    ComboLengthUnit->setEditText(text);
    filling_ = was;
    EditFactorMeter->setText(QString::fromStdString(Fixed("%.10lf", u.factor)));
    MemoDescriptionUnitLength->setPlainText(FromCp1252(RecordText(u.description)));
    MemoInfoUnitLength->setPlainText(FromCp1252(RecordText(u.information)));
    BtnOK->setEnabled(true);
    const bool guarded = name == kMeterUnitName;
    ButtonEditUnit->setEnabled(!guarded);
    ButtonDeleteUnit->setEnabled(!guarded);
}

TFormLengthUnit::EntryCheck TFormLengthUnit::CheckEntry(int changing, LengthUnitRecord* unit) {
    TFormLengthUnitEdit* e = FormLengthUnitEdit;
    std::string name = ToRecord(e->EditLengthUnitName->text());
    name.resize(std::min<std::size_t>(name.size(), sizeof(LengthUnitRecord::name) - 1));
    if (name.empty() || name == kMeterUnitName) {
        platform::ShowMessage("Info", "Name not valid.", Icon::Error);
        return EntryCheck::BadName;
    }
    const int other = FindLengthUnit(units_, name);
    if (other >= 0 && other != changing) {
        platform::ShowMessage("Info", "Name exists already.", Icon::Error);
        return EntryCheck::NameTaken;
    }
    std::string text = e->EditFactorMeter->text().toStdString();
    double factor = 0.0;
    bool ok = CheckNumericInput(text, "");
    if (ok) {
        factor = std::strtod(text.c_str(), nullptr);
        ok = std::isfinite(factor) && factor >= kMinLengthUnitFactor;
    }
    if (!ok) {
        SetTextColour(e->EditFactorMeter, Qt::red);
        platform::ShowMessage("Error", "Input Error", Icon::Error);
        return EntryCheck::BadFactor;
    }
    *unit = MakeLengthUnitRecord(name, factor, ToRecord(e->MemoDescriptionUnitLength->toPlainText()),
                                 ToRecord(e->MemoInfoUnitLength->toPlainText()));
    return EntryCheck::Valid;
}

void TFormLengthUnit::BtnNewUnitClick(QObject* sender) {
    TFormLengthUnitEdit* e = FormLengthUnitEdit;
    if (!e) return;
    if (sender == BtnNewUnit) e->ClearInputs();
    for (;;) {
        if (e->ShowModal() != QDialog::Accepted) return;
        LengthUnitRecord unit;
        if (CheckEntry(-1, &unit) != EntryCheck::Valid) continue;  // every refusal opens the form again
        units_.push_back(unit);
        FillBox();
        ShowLengthUnit(static_cast<int>(units_.size()) - 1);
        return;
    }
}

void TFormLengthUnit::ButtonEditUnitClick(QObject* sender) {
    const int i = FindLengthUnit(units_, ToRecord(ComboLengthUnit->currentText()));
    if (i == 0) {
        platform::ShowMessage("Info", "Meter could not be edited!", Icon::None);
        return;
    }
    TFormLengthUnitEdit* e = FormLengthUnitEdit;
    if (i < 0 || !e) return;
    if (sender == ButtonEditUnit) {
        e->EditLengthUnitName->setText(ComboLengthUnit->currentText());
        e->EditFactorMeter->setText(EditFactorMeter->text());
        e->MemoDescriptionUnitLength->setPlainText(MemoDescriptionUnitLength->toPlainText());
        e->MemoInfoUnitLength->setPlainText(MemoInfoUnitLength->toPlainText());
    }
    for (;;) {
        if (e->ShowModal() != QDialog::Accepted) return;
        LengthUnitRecord unit;
        const EntryCheck check = CheckEntry(i, &unit);
        if (check == EntryCheck::BadName) return;
        if (check != EntryCheck::Valid) continue;
        units_[i] = unit;
        FillBox();
        ShowLengthUnit(i);
        return;
    }
}

void TFormLengthUnit::ButtonDeleteUnitClick() {
    if (platform::ShowMessage("Brelmond: Length Units", "Delete dataset ?", Icon::None, platform::Buttons::YesNo) !=
        platform::IDYES)
        return;
    const int i = FindLengthUnit(units_, ToRecord(ComboLengthUnit->currentText()));
    if (i == 0) {
        platform::ShowMessage("Info", "Meter could not be deleted!", Icon::None);
        return;
    }
    if (i < 0) return;
    units_.erase(units_.begin() + i);
    FillBox();
    ShowLengthUnit(0);
}

void TFormLengthUnit::BtnOKClick() {
    switch (SaveLengthUnitFile(TFormEllipsoid::LengthUnitFilePath(), loadedUnits_, units_)) {
    case refdata::ListSaveResult::Ok: break;
    case refdata::ListSaveResult::Changed:
        // Another program saved the list meanwhile: its units stay, the form closes.
        reflist::ShowListChangedElsewhere(kLengthUnitFileName);
        units_.clear();
        reject();
        return;
    case refdata::ListSaveResult::CannotWrite:
        platform::ShowMessage("Info", "Could not save File qvlunit.dat", Icon::None);
        return;  // kept open with its changes, as the ellipsoid list does
    }
    accept();
}

void TFormLengthUnit::BtnCancelClick() {
    units_.clear();
    reject();
}

void SetLanguageEllipsoid(int language) {
    if (FormEllipsoid) texts::ApplyTexts(FormEllipsoid, kListTexts, language);
}

void SetLanguageEllipsoidEdit(int language) {
    if (FormEllipsoidEdit) texts::ApplyTexts(FormEllipsoidEdit, kEditTexts, language);
}

void TQV::MenuEllipsoideClick() {
    if (!FormEllipsoid) return;
    FormEllipsoid->PresetName = kGuardedEllipsoidName;
    FormEllipsoid->ShowModal();
}

void TQV::MenuLaengeneinheitClick() {
    if (!FormLengthUnit) return;
    FormLengthUnit->PresetName = kMeterUnitName;
    FormLengthUnit->ShowModal();
}
