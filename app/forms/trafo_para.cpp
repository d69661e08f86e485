#include "app/forms/trafo_para.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "app/display.h"
#include "app/format.h"
#include "app/forms/form_controls.h"
#include "app/forms/tqv.h"
#include "app/forms/tqv_choice.h"
#include "app/forms/trafo7_compute.h"
#include "app/forms/trafo_para_entry.h"
#include "app/forms/whole_text_tip.h"
#include "app/globals.h"
#include "app/help.h"
#include "app/language.h"
#include "app/reset.h"
#include "app/settings.h"
#include "app/texts/text_table.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/text_files.h"
#include "points/input_checks.h"
#include "refdata/parameter_sets.h"

TTrafoPara* TrafoPara = nullptr;

namespace {

using platform::Tr;
using texts::Prop;

// clang-format off
const texts::TextRow kListTexts[] = {
    {"", Prop::Form, "Auswahl von 3d-Transformationsparametern", "Selection of Transformation Parameter"},
    {"LabelUeberschrift", Prop::Caption, "Wahl der Transformations -Parameter", "Selection of Transformation Parameter"},
    {"LabelBursaWolf", Prop::Caption, "7 Parameter nach dem Bursa-Wolf Modell  (Coordinate Frame Rotation)",
     "7 parameter of Bursa-Wolf-Model  (Coordinate Frame Rotation)"},
    {"ButtonBerechnung", Prop::Caption, "Parametersatz berechnen", "Calculate parameter set"},
    {"ButtonNeu", Prop::Caption, "Parametersatz eingeben", "Enter parameter set"},
    {"ButtonEdit", Prop::Caption, "Parametersatz ändern", "Edit parameter set"},
    {"ButtonKill", Prop::Caption, "Akt. Parametersatz löschen", "Delete parameter set"},
    {"CheckBoxFrageLoeschen", Prop::Caption, "Bestätigen vor dem Löschen", "Confirm before delete"},
    {"ButtonKillAll", Prop::Caption, "Alle Parametersätze löschen", "Delete all parameter sets"},
    {"SpdBtnFirst", Prop::Hint, "Verschiebt den aktuellen Parametersatz ganz nach oben", "Move focused parameter set to top"},
    {"SpdBtnUp", Prop::Hint, "Verschiebt den aktuellen Parametersatz um eins nach oben", "Move focused parameter set one place higher"},
    {"SpdBtnDown", Prop::Hint, "Verschiebt den aktuellen Parametersatz nach unten", "Move focused parameter set one place lower"},
    {"SpdBtnLast", Prop::Hint, "Verschiebt den aktuellen Parametersatz ganz nach unten", "Move focused parameter set to bottom"},
    {"Labelppm", Prop::Caption, "Maßstab [ppm]:", "Scale [ppm]:"},
    {"Para7Abbruch", Prop::Caption, "Abbrechen", "Cancel"},
};
// clang-format on

using formctl::Make;
using formctl::MakeButton;

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, int x, int y, int w = 120) {
    return formctl::MakeLabel(parent, name, text, x, y, w);
}

// The pictures of the four move buttons: a triangle, for the outer moves with a bar before it.
QIcon MoveIcon(bool up, bool toEnd) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    const int tip = up ? 3 : 13, base = up ? 11 : 5;
    p.drawPolygon(QPolygon({QPoint(8, tip), QPoint(2, base), QPoint(14, base)}));
    if (toEnd) p.drawRect(2, up ? 1 : 14, 12, 2);
    return QIcon(pm);
}

std::string WithText(const char* pattern, const std::string& s) {
    std::string out = pattern;
    const std::size_t at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, s);
    return out;
}

std::string Fixed(const char* format, double v) {
    return FormatText(format, v);
}

// A field's text as a number, as far as it reads as one ("" and text without a number give 0).
double FieldNumber(const QLineEdit* e) { return std::strtod(e->text().toStdString().c_str(), nullptr); }

void FileMessage(bool errorCaption) {
    platform::ShowMessage(errorCaption ? Tr("Fehler", "Error") : "Info",
                          WithText(Tr("Datei '%s' nicht vorhanden.", "File '%s' does not exist."), kParameterSetFileName),
                          platform::Icon::Information);
}

// A read of QV7p.dat failed: what was read is not the list, and nothing was written over it.
void ReadErrorMessage() {
    platform::ShowMessage(Tr("Fehler", "Error"),
                          WithText(Tr("Die Datei '%s' konnte nicht gelesen werden (Lesefehler).\n"
                                      "Es wurde nichts gespeichert, die Datei ist unverändert.",
                                      "File '%s' could not be read (read error).\n"
                                      "Nothing was stored, the file is unchanged."),
                                   kParameterSetFileName),
                          platform::Icon::Error);
}

// The box for a change of the stored sets that did not happen.
void ChangeFailedMessage(SetFileResult r) {
    switch (r) {
    case SetFileResult::ReadError: ReadErrorMessage(); return;
    case SetFileResult::CannotWrite:
        platform::ShowMessage(Tr("Fehler", "Error"),
                              WithText(Tr("Die Datei '%s' konnte nicht geschrieben werden.\n"
                                          "Die gespeicherten Parametersätze sind unverändert.",
                                          "File '%s' could not be written.\n"
                                          "The stored parameter sets are unchanged."),
                                       kParameterSetFileName),
                              platform::Icon::Error);
        return;
    case SetFileResult::NoMemory:
        platform::ShowMessage("Info", Tr("Schwerwiegender Speicherfehler !", "Fatal memory error !"),
                              platform::Icon::Information);
        return;
    default: FileMessage(true); return;
    }
}

}  // namespace

TTrafoPara::TTrafoPara(QWidget* parent) : QDialog(parent) {
    TrafoPara = this;
    setObjectName("TrafoPara");
    SetHelpContext(this, kHelpContextParameterSets);
    setModal(true);
    formctl::SmallFont(this);
    setFixedSize(600, 440);

    LabelUeberschrift = MakeLabel(this, "LabelUeberschrift", "Wahl der Transformations -Parameter", 12, 10, 400);
    QFont bold = LabelUeberschrift->font();
    bold.setBold(true);
    bold.setPointSize(10);
    LabelUeberschrift->setFont(bold);
    LabelUeberschrift->setFixedHeight(20);
    LabelBursaWolf = MakeLabel(this, "LabelBursaWolf",
                               "7 Parameter nach dem Bursa-Wolf Modell  (Coordinate Frame Rotation)", 12, 34, 576);

    // The names on the left with the four move buttons beside them, the selected set on the right.
    ListBoxNamen = Make<QListWidget>(this, "ListBoxNamen", 12, 58, 260, 190);
    formctl::ShowWholeTextWhenCut(ListBoxNamen);  // a long name shows whole when pointed at
    SpdBtnFirst = Make<QToolButton>(this, "SpdBtnFirst", 278, 58, 26, 26);
    SpdBtnUp = Make<QToolButton>(this, "SpdBtnUp", 278, 90, 26, 26);
    SpdBtnDown = Make<QToolButton>(this, "SpdBtnDown", 278, 190, 26, 26);
    SpdBtnLast = Make<QToolButton>(this, "SpdBtnLast", 278, 222, 26, 26);
    SpdBtnFirst->setIcon(MoveIcon(true, true));
    SpdBtnUp->setIcon(MoveIcon(true, false));
    SpdBtnDown->setIcon(MoveIcon(false, false));
    SpdBtnLast->setIcon(MoveIcon(false, true));
    texts::ApplyHint(SpdBtnFirst, "Verschiebt den aktuellen Parametersatz ganz nach oben");
    texts::ApplyHint(SpdBtnUp, "Verschiebt den aktuellen Parametersatz um eins nach oben");
    texts::ApplyHint(SpdBtnDown, "Verschiebt den aktuellen Parametersatz nach unten");
    texts::ApplyHint(SpdBtnLast, "Verschiebt den aktuellen Parametersatz ganz nach unten");

    const int lx = 318, ex = 450, ew = 138;
    struct Row {
        QLabel** label;
        const char* labelName;
        const char* text;
        QLineEdit** edit;
        const char* editName;
    } rows[] = {
        {&LabelName, "LabelName", "Name:", &Edit7ParaName, "Edit7ParaName"},
        {&LabelX, "LabelX", "X-Translation [m]:", &Edit7ParaX, "Edit7ParaX"},
        {&LabelY, "LabelY", "Y-Translation [m]:", &Edit7ParaY, "Edit7ParaY"},
        {&LabelZ, "LabelZ", "Z-Translation [m]:", &Edit7ParaZ, "Edit7ParaZ"},
        {&Labelex, "Labelex", "ex-Rotation [ \" ]:", &Edit7Paraex, "Edit7Paraex"},
        {&Labeley, "Labeley", "ey-Rotation [ \" ]:", &Edit7Paraey, "Edit7Paraey"},
        {&Labelez, "Labelez", "ez-Rotation [ \" ]:", &Edit7Paraez, "Edit7Paraez"},
        {&Labelppm, "Labelppm", "Maßstab [ppm]:", &Edit7Parappm, "Edit7Parappm"},
    };
    int y = 58;
    for (const Row& r : rows) {
        *r.label = MakeLabel(this, r.labelName, r.text, lx, y + 3, ex - lx - 4);
        *r.edit = Make<QLineEdit>(this, r.editName, ex, y, ew, 22);
        (*r.edit)->setReadOnly(true);
        (*r.edit)->setFocusPolicy(Qt::NoFocus);  // not in the tab order
        y += 24;
    }
    Edit7ParaName->setGeometry(lx + 44, 58, ex + ew - lx - 44, 22);
    LabelName->setGeometry(lx, 61, 44, 16);

    ButtonBerechnung = MakeButton(this, "ButtonBerechnung", "Parametersatz berechnen", 12, 258, 260);
    ButtonNeu = MakeButton(this, "ButtonNeu", "Parametersatz eingeben", 12, 290, 260);
    ButtonEdit = MakeButton(this, "ButtonEdit", "Parametersatz ändern", 12, 322, 260);
    ButtonKill = MakeButton(this, "ButtonKill", "Akt. Parametersatz löschen", 12, 354, 260);
    CheckBoxFrageLoeschen = Make<QCheckBox>(this, "CheckBoxFrageLoeschen", 318, 358, 260, 18);
    CheckBoxFrageLoeschen->setText(QString::fromUtf8("Bestätigen vor dem Löschen"));
    CheckBoxFrageLoeschen->setChecked(true);
    ButtonKillAll = MakeButton(this, "ButtonKillAll", "Alle Parametersätze löschen", 12, 386, 260);

    Para7OK = MakeButton(this, "Para7OK", "OK", 404, 402, 88);
    Para7Abbruch = MakeButton(this, "Para7Abbruch", "Abbrechen", 500, 402, 88);
    Para7OK->setDefault(true);

    // Each control to the handler of its name.
    connect(Para7OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Para7Abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListBoxNamen, &QListWidget::currentRowChanged, this, [this](int) {
        if (!filling_) ListBoxNamenClick();
    });
    connect(ButtonBerechnung, &QPushButton::clicked, this, [this] { ButtonBerechnungClick(ButtonBerechnung); });
    connect(ButtonNeu, &QPushButton::clicked, this, [this] { ButtonNeuClick(ButtonNeu); });
    connect(ButtonEdit, &QPushButton::clicked, this, [this] { ButtonEditClick(); });
    connect(ButtonKill, &QPushButton::clicked, this, [this] { ButtonKillClick(); });
    connect(ButtonKillAll, &QPushButton::clicked, this, [this] { ButtonKillAllClick(); });
    connect(SpdBtnFirst, &QToolButton::clicked, this, [this] { SpdBtnFirstClick(); });
    connect(SpdBtnUp, &QToolButton::clicked, this, [this] { SpdBtnUpClick(); });
    connect(SpdBtnDown, &QToolButton::clicked, this, [this] { SpdBtnDownClick(); });
    connect(SpdBtnLast, &QToolButton::clicked, this, [this] { SpdBtnLastClick(); });
    FormCreate();
}

TTrafoPara::~TTrafoPara() {
    UnregisterWindowPlace(this);
    if (TrafoPara == this) TrafoPara = nullptr;
}

void TTrafoPara::FormCreate() {
    setWindowTitle(QString::fromUtf8(Tr("BRELMOND: Auswahl von 3d-Transformationsparametern",
                                        "BRELMOND: Selection of transformation parameters")));
    ReadWindowPlace(this, "TrafoPara", false);
    RegisterWindowPlace("TrafoPara", this);
    SetLanguageTrafoPara(platform::UiLanguage);
    RegisterLanguageSetter("SetLanguageTrafoPara", SetLanguageTrafoPara);
}

std::string TTrafoPara::ParameterFilePath() { return platform::JoinPath(platform::ProgramDir, kParameterSetFileName); }

bool TTrafoPara::ReadSets(std::vector<ParameterSet>* sets, bool errorCaption) {
    switch (ReadParameterSets(ParameterFilePath(), sets)) {
    case SetFileResult::Ok: return true;
    case SetFileResult::NoMemory:
        platform::ShowMessage("Info",
                              errorCaption ? Tr("Schwerwiegender Speicherfehler !", "Fatal memory error !")
                                           : Tr("Schwerwiegender Speicherfehler !!", "Fatal memory error !!"),
                              platform::Icon::Information);
        return false;
    case SetFileResult::ReadError: ReadErrorMessage(); return false;
    default: FileMessage(errorCaption); return false;
    }
}

void TTrafoPara::ShowSet(const ParameterSet& s) {
    Edit7ParaName->setText(formctl::FromCp1252(ParameterSetName(s)));
    Edit7ParaX->setText(QString::fromStdString(Fixed("%.3lf", s.X0)));
    Edit7ParaY->setText(QString::fromStdString(Fixed("%.3lf", s.Y0)));
    Edit7ParaZ->setText(QString::fromStdString(Fixed("%.3lf", s.Z0)));
    Edit7Paraex->setText(QString::fromStdString(Fixed("%.6lf", s.ex)));
    Edit7Paraey->setText(QString::fromStdString(Fixed("%.6lf", s.ey)));
    Edit7Paraez->setText(QString::fromStdString(Fixed("%.6lf", s.ez)));
    Edit7Parappm->setText(QString::fromStdString(Fixed("%.6lf", s.m)));
}

void TTrafoPara::ClearFields() {
    for (QLineEdit* e : {Edit7ParaName, Edit7ParaX, Edit7ParaY, Edit7ParaZ, Edit7Paraex, Edit7Paraey, Edit7Paraez,
                         Edit7Parappm})
        e->clear();
}

void TTrafoPara::FillParameterSetList(const std::vector<ParameterSet>& sets, int index) {
    filling_ = true;
    ListBoxNamen->clear();
    for (const ParameterSet& s : sets)
        ListBoxNamen->addItem(formctl::FromCp1252(ParameterSetName(s)));
    const bool names = index >= 0 && static_cast<std::size_t>(index) < sets.size();
    ListBoxNamen->setCurrentRow(names ? index : -1);
    // An index that names no set (an empty file) shows no set.
    if (names) ShowSet(sets[index]);
    else ClearFields();
    filling_ = false;
}

void TTrafoPara::ListBoxNamenClick() {
    std::vector<ParameterSet> sets;
    if (!ReadSets(&sets, false)) return;
    const int i = ListBoxNamen->currentRow();
    if (i >= 0 && static_cast<std::size_t>(i) < sets.size()) ShowSet(sets[i]);
    else ClearFields();
}

TTrafoPara::Deletion TTrafoPara::DeleteSelected(const char* questionGerman, const char* questionEnglish) {
    const int i = ListBoxNamen->currentRow();
    if (i < 0) return Deletion::Declined;
    if (CheckBoxFrageLoeschen->isChecked()) {
        const std::string name = ListBoxNamen->item(i)->text().toStdString();
        if (platform::ShowMessage(Tr("Sicherheitsabfrage", "Confirmation"),
                                  WithText(Tr(questionGerman, questionEnglish), name), platform::Icon::Question,
                                  platform::Buttons::YesNo) != platform::IDYES)
            return Deletion::Declined;
    }
    std::vector<ParameterSet> sets;
    if (!ReadSets(&sets, true)) return Deletion::Failed;
    if (const SetFileResult r = DeleteParameterSet(ParameterFilePath(), i); r != SetFileResult::Ok) {
        ChangeFailedMessage(r);
        return Deletion::Failed;
    }
    if (!ReadSets(&sets, true)) return Deletion::Failed;
    FillParameterSetList(sets, i - 1);
    return Deletion::Deleted;
}

void TTrafoPara::ButtonKillClick() {
    if (ListBoxNamen->currentRow() == 0) {
        platform::ShowMessage("Information",
                              Tr("Der Null-Parametersatz kann nicht gelöscht werden.", "Zero-Parameterset can't be deleted."),
                              platform::Icon::Information);
        return;
    }
    DeleteSelected("Den Transformations-Datensatz\n\n'%s'\n\nwirklich löschen ?", "Delete transformation set\n\n'%s' ?");
}

void TTrafoPara::ButtonKillAllClick() {
    if (platform::ShowMessage(Tr("Sicherheitsabfrage", "Confirmation"),
                              Tr("Alle Transformations-Datensätze löschen ?", "Delete all transformation sets ?"),
                              platform::Icon::Question, platform::Buttons::YesNo) != platform::IDYES)
        return;
    std::vector<ParameterSet> sets;
    if (!ReadSets(&sets, true)) return;
    if (sets.size() > 1) {
        // Everything behind record 0 goes at once; a failing write leaves every set in place.
        if (const SetFileResult r = KeepFirstParameterSets(ParameterFilePath(), 1); r != SetFileResult::Ok) {
            ChangeFailedMessage(r);
            return;
        }
        if (!ReadSets(&sets, true)) return;
    }
    FillParameterSetList(sets, 0);
}

void TTrafoPara::ButtonEditClick() {
    if (ListBoxNamen->currentRow() == 0) {
        platform::ShowMessage("Info",
                              Tr("Der Null-Parameterdatensatz kann nicht geändert werden.", "Zero-Parameterset can't be edited."),
                              platform::Icon::Information);
        return;
    }
    if (!TrafoParaNeu) return;
    // The shown texts go over whole: the entry fields' limits restrict typing only.
    SetEntryFieldText(TrafoParaNeu->EditName, Edit7ParaName->text());
    SetEntryFieldText(TrafoParaNeu->EditX, Edit7ParaX->text());
    SetEntryFieldText(TrafoParaNeu->EditY, Edit7ParaY->text());
    SetEntryFieldText(TrafoParaNeu->EditZ, Edit7ParaZ->text());
    SetEntryFieldText(TrafoParaNeu->Editex, Edit7Paraex->text());
    SetEntryFieldText(TrafoParaNeu->Editey, Edit7Paraey->text());
    SetEntryFieldText(TrafoParaNeu->Editez, Edit7Paraez->text());
    SetEntryFieldText(TrafoParaNeu->Editppm, Edit7Parappm->text());
    ButtonNeuClick(ButtonEdit);
}

void TTrafoPara::ButtonNeuClick(QObject* sender) {
    TTrafoParaNeu* entry = TrafoParaNeu;
    if (!entry) return;
    const QList<QLineEdit*> values = {entry->EditX,  entry->EditY,  entry->EditZ,  entry->Editex,
                                      entry->Editey, entry->Editez, entry->Editppm};
    if (sender != ButtonEdit && sender != nullptr) {
        entry->EditName->clear();
        for (QLineEdit* e : values) e->clear();
    }
    // The dialog opens again, with its fields as they are, until a name is given or it is cancelled.
    for (;;) {
        if (entry->exec() != QDialog::Accepted) return;
        if (!entry->EditName->text().isEmpty()) break;
        platform::ShowMessage(Tr("Fehler", "Error"), Tr("Es wurde kein Name eingegeben !", "No name entered !"),
                              platform::Icon::Error);
    }
    for (QLineEdit* e : values)
        if (e->text().isEmpty()) e->setText("0");

    double v[7];
    for (int k = 0; k < 7; ++k) {
        // The entry dialog has refused invalid texts when their fields were left; what reads as a
        // number is taken either way (decimal comma as point).
        std::string t = values[k]->text().toStdString();
        CheckNumericInput(t, "Status: ok");
        v[k] = std::strtod(t.c_str(), nullptr);
    }
    const ParameterSet set = MakeParameterSet(platform::Utf8ToCp1252(entry->EditName->text().toStdString()), v[0],
                                              v[1], v[2], v[3], v[4], v[5], v[6]);

    // A change replaces the selected set (No to the question keeps it beside the changed one).
    if (sender == ButtonEdit &&
        DeleteSelected("Den alten Transformations-Datensatz\n\n'%s'\n\n löschen ?", "Delete old transformation set\n\n'%s' ?") ==
            Deletion::Failed)
        return;

    if (const SetFileResult r = AppendParameterSet(ParameterFilePath(), set); r != SetFileResult::Ok) {
        ChangeFailedMessage(r);
        return;
    }
    std::vector<ParameterSet> sets;
    if (!ReadSets(&sets, true)) return;
    FillParameterSetList(sets, static_cast<int>(sets.size()) - 1);
}

int TTrafoPara::MoveParameterSet(int direction) {
    std::vector<ParameterSet> sets;
    if (!ReadSets(&sets, false)) return -1;
    const int i = ListBoxNamen->currentRow();
    const int n = static_cast<int>(sets.size());
    auto zeroSetMessage = [] {
        platform::ShowMessage("Info",
                              Tr("Der Null-Parametersatz kann nicht verschoben werden.", "Zero-Parameterset can't be moved."),
                              platform::Icon::Information);
    };
    int j;
    if (direction < 0) {
        if (i == 0) {
            zeroSetMessage();
            return 0;
        }
        if (i < 1 || i >= n - 1) return 0;
        j = i + 1;
    } else {
        if (i == 0 || i == 1) {
            zeroSetMessage();
            return 0;
        }
        if (i < 2 || i >= n) return 0;
        j = i - 1;
    }
    if (const SetFileResult r = SwapParameterSets(ParameterFilePath(), i, j); r != SetFileResult::Ok) {
        ChangeFailedMessage(r);
        return -1;
    }
    if (!ReadSets(&sets, true)) return -1;
    FillParameterSetList(sets, j);
    return 1;
}

void TTrafoPara::SpdBtnDownClick() { MoveParameterSet(-1); }
void TTrafoPara::SpdBtnUpClick() { MoveParameterSet(+1); }

void TTrafoPara::SpdBtnLastClick() {
    while (MoveParameterSet(-1) == 1) {
    }
}

void TTrafoPara::SpdBtnFirstClick() {
    // Only record 0 itself selected gives the zero-set message; directly below it the moves just end.
    if (ListBoxNamen->currentRow() == 0) {
        MoveParameterSet(+1);
        return;
    }
    while (ListBoxNamen->currentRow() >= 2 && MoveParameterSet(+1) == 1) {
    }
}

bool TTrafoPara::ButtonBerechnungClick(QObject* sender) {
    [[maybe_unused]] const int entered = ::chdir(platform::DataDir);
    TTrafo7Compute* est = Trafo7Compute;
    if (!est) return false;
    if (sender != est->ButtonAbspeichern) {
        if (est->exec() != QDialog::Accepted) return false;
        if (!est->ButtonAbspeichern->isEnabled()) return false;
        if (platform::ShowMessage(Tr("Sicherheitsabfrage", "Confirmation"),
                                  Tr("Werte der berechneten Parameter wurden noch nicht abgespeichert.\nJetzt speichern?.",
                                     "Computed parameter set not saved yet.Save now?."),
                                  platform::Icon::None, platform::Buttons::YesNo) != platform::IDYES)
            return false;
    }
    const QLineEdit* values[7] = {est->Editx0, est->Edity0, est->Editz0, est->Editex,
                                  est->Editey, est->Editez, est->Editppm};
    bool complete = !est->EditName7P->text().isEmpty();
    for (const QLineEdit* e : values) complete = complete && !e->text().isEmpty();
    if (!complete) {
        platform::ShowMessage(Tr("Fehler", "Error"),
                              Tr("Werte der Parameter nicht ok !!!\nDie Werte werden nicht gespeichert.",
                                 "Values of parameters not ok !!!\nThe values will not be saved."),
                              platform::Icon::Error);
        return false;
    }
    std::string name = platform::Utf8ToCp1252(est->EditName7P->text().toStdString());
    if (name.size() > 99) name.resize(99);
    // The result fields carry the displayed precision (1 mm, 1e-6 arc seconds, 1e-6 ppm).
    const ParameterSet set = MakeParameterSet(name, FieldNumber(values[0]), FieldNumber(values[1]),
                                              FieldNumber(values[2]), FieldNumber(values[3]), FieldNumber(values[4]),
                                              FieldNumber(values[5]), FieldNumber(values[6]));
    if (const SetFileResult r = AppendParameterSet(ParameterFilePath(), set); r != SetFileResult::Ok) {
        ChangeFailedMessage(r);
        return false;
    }
    std::vector<ParameterSet> sets;
    if (!ReadSets(&sets, true)) return false;
    FillParameterSetList(sets, static_cast<int>(sets.size()) - 1);
    return true;
}

void SetLanguageTrafoPara(int language) {
    if (TrafoPara) texts::ApplyTexts(TrafoPara, kListTexts, language);
}

// ---- the main window's command ------------------------------------------------------------------

namespace {

// The list dialog over the stored sets; OK puts the chosen set into the start record. A missing file
// is created with the zero set alone, which then is the start record's set, whatever the dialog's end.
void ChooseUserParameterSet(TTrafoPara& dlg) {
    // The program directory becomes the current one, as for every file command; the file's path is
    // absolute, so a directory that cannot be entered changes nothing here.
    [[maybe_unused]] const int entered = ::chdir(platform::ProgramDir);
    const std::string path = TTrafoPara::ParameterFilePath();
    if (std::FILE* f = std::fopen(path.c_str(), "r+b")) {
        std::fclose(f);
    } else {
        // A file that is there but cannot be opened for update (write-protected) is never replaced;
        // one that another program makes while the box is shown is kept as it stands.
        std::error_code ec;
        const bool present = std::filesystem::exists(path, ec) || ec;
        const char* caption = Tr("Hinweis", "Info");
        platform::ShowMessage(caption,
                              WithText(Tr("Achtung: Datei '%s' mit den gespeicherten Transformationsparametern\n"
                                          "kann nicht gefunden werden.\nDie Datei wird deshalb neu angelegt.",
                                          "Attention: File '%s' with stored parameters of transformatin \n"
                                          "could not be found.\nA new file will be created now."),
                                       kParameterSetFileName),
                              platform::Icon::Information);
        bool created = false;
        if (present || CreateParameterSetFile(path, NullParameterSet(), &created) != SetFileResult::Ok) {
            platform::ShowMessage(
                caption,
                WithText(Tr("Fehler: Die Datei '%s' für die Speicherung der Transformationsparameter\n"
                            "kann nicht neu angelegt werden.\nAbhilfe: Überprüfen Sie Ihr Betriebssystem oder legen "
                            "Sie\ndie Datei manuell an (ohne Inhalt).",
                            "Error: File '%s' for storing transformation parameter\ncould not be created.\n"
                            "Check your system or create that \nfile by yourself (empty file)."),
                         kParameterSetFileName),
                platform::Icon::Information);
            return;
        }
        ParameterSetIndex = 0;
        StartSystem.Set7P = NullParameterSet();
    }

    std::vector<ParameterSet> sets;
    switch (ReadParameterSets(path, &sets)) {
    case SetFileResult::Ok: break;
    case SetFileResult::NoMemory:
        platform::ShowMessage(Tr("Hinweis", "Info"), Tr("Schwerwiegender Speicherfehler !!", "Fatal Memory error"),
                              platform::Icon::Information);
        return;
    case SetFileResult::ReadError: ReadErrorMessage(); return;
    default: FileMessage(true); return;
    }
    dlg.FillParameterSetList(sets, ParameterSetIndex);
    if (dlg.exec() != QDialog::Accepted) return;

    // The chosen set reaches the start record through the fields' texts, with their precision.
    StartSystem.Set7P = MakeParameterSet(platform::Utf8ToCp1252(dlg.Edit7ParaName->text().toStdString()),
                                         FieldNumber(dlg.Edit7ParaX), FieldNumber(dlg.Edit7ParaY),
                                         FieldNumber(dlg.Edit7ParaZ), FieldNumber(dlg.Edit7Paraex),
                                         FieldNumber(dlg.Edit7Paraey), FieldNumber(dlg.Edit7Paraez),
                                         FieldNumber(dlg.Edit7Parappm));
    ParameterSetIndex = std::max(0, dlg.ListBoxNamen->currentRow());
}

}  // namespace

void TQV::MenuTrafoParaClick() {
    if (!TrafoPara) return;
    const ParameterSet before = StartSystem.Set7P;
    ChooseUserParameterSet(*TrafoPara);
    // However the list ended (OK, Cancel, a file that could not be read), the column shows the set the
    // next point goes through, and a shown result is shifted again when the start record's set changed
    // (by the choice, or by the zero set of a new file) and shifts the next point: the user's set is
    // switched on and no grid is chosen.
    ShowParametersInUse();
    const bool setShifts = CheckBoxUser7Para->isChecked() && !(ActiveGrid && ActiveGrid->type >= 1);
    if (setShifts && std::memcmp(&before, &StartSystem.Set7P, sizeof before) != 0) RecomputeShownResult(BtnTrafoPara2);
}
