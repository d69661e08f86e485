/*
 * Two modal dialogs maintain the list of transformation areas: one shows the records read-only,
 * the other takes the fields of a new or changed one. The list dialog reads the file each time it
 * is shown, applies every insertion, change and deletion to its records in memory, and saves them
 * only on OK. The text of the combo box is the key by which the current record is found, so names
 * have to stay unique. The entry dialog is reached through its global pointer and must exist
 * before a record can be added or changed.
 */
#include "app/forms/area_forms.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/forms/reference_list_widgets.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/text_files.h"

// Both pointers are set by the constructors and cleared by the destructors; the forms do not own
// each other. The list form works without an entry form, but New and Edit then do nothing.
TFormTrafoArea* FormTrafoArea = nullptr;
TFormAreaEdit* FormAreaEdit = nullptr;
// The name selected when the list form opens, in code page 1252 like the records. It has to be set
// before the form is shown; a name that is not in the list leaves the fields empty and OK
// disabled.
std::string AreaPresetName;

using refdata::ListFileResult;
namespace rl = reflist;

namespace {

// The default record. It can be chosen, but not edited or deleted, and no other record can be
// given its name.
constexpr const char* kWorld = kAreaDefaultName;

void InfoError(const char* text) { platform::ShowMessage("Info", text, platform::Icon::Error); }

}  // namespace

// ---- entry form ----------------------------------------------------------------------------------

TFormAreaEdit::TFormAreaEdit(QWidget* parent) : QDialog(parent) {
    FormAreaEdit = this;
    setObjectName("FormAreaEdit");
    setModal(true);
    setWindowTitle("Edit Transformationsgebiet");
    rl::SmallFont(this);
    setFixedSize(420, 330);

    rl::MakeLabel(this, "LabelArea", "Transformationsgebiet", 12, 10, 200);
    EditArea = rl::Make<QLineEdit>(this, "EditArea", 12, 28, 396, 22);
    // The list form's box has the same limit of 63 characters, so a name entered here can also be
    // typed there in full.
    EditArea->setMaxLength(63);
    rl::MakeLabel(this, "LabelAreaCode", "Gebietscode", 12, 60, 100);
    EditAreaCode = rl::Make<QLineEdit>(this, "EditAreaCode", 12, 78, 100, 22);
    EditAreaCode->setMaxLength(8);
    rl::MakeLabel(this, "LabelMaxChars", "(max. 8. Zeichen)", 120, 81, 150);
    rl::MakeLabel(this, "LabelDescription", "Beschreibung", 12, 110, 200);
    MemoDescription = rl::Make<QPlainTextEdit>(this, "MemoDescription", 12, 128, 396, 110);
    // One byte of the record's field is left for the terminator.
    rl::LimitMemo(MemoDescription, sizeof(AreaRecord::description) - 1);
    rl::MakeLabel(this, "LabelInfoFile", "Info-Datei", 12, 246, 200);
    EditInfoFile = rl::Make<QLineEdit>(this, "EditInfoFile", 12, 264, 360, 22);
    EditInfoFile->setMaxLength(255);
    BtnInfoFile = rl::Make<QPushButton>(this, "BtnInfoFile", 380, 264, 28, 22);
    BtnInfoFile->setText("...");
    BtnInfoFile->setEnabled(false);
    BtnOK = rl::Make<QPushButton>(this, "BtnOK", 222, 294, 88, 28);
    BtnOK->setText("&OK");
    BtnOK->setDefault(true);
    BtnCancel = rl::Make<QPushButton>(this, "BtnCancel", 320, 294, 88, 28);
    BtnCancel->setText("&Abbrechen");
    // OK closes the dialog without checking anything. The caller tests the name after exec() and
    // opens the dialog again if it is refused.
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormAreaEdit::~TFormAreaEdit() {
    // A later instance may have taken over the pointer; destroying the earlier one must not clear
    // it.
    if (FormAreaEdit == this) FormAreaEdit = nullptr;
}

void TFormAreaEdit::FormShow() { EditArea->setFocus(Qt::OtherFocusReason); }

// Runs at each exec(), so the cursor is back in the name field when the dialog reopens after a
// refused name.
void TFormAreaEdit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// ---- list form -----------------------------------------------------------------------------------

TFormTrafoArea::TFormTrafoArea(QWidget* parent) : QDialog(parent) {
    FormTrafoArea = this;
    setObjectName("FormTrafoArea");
    setModal(true);
    setWindowTitle("Transformationsgebiet");
    rl::SmallFont(this);
    setFixedSize(420, 330);

    rl::MakeLabel(this, "LabelArea", "Transformationsgebiet", 12, 10, 200);
    ComboBoxArea = rl::Make<QComboBox>(this, "ComboBoxArea", 12, 28, 300, 22);
    ComboBoxArea->setEditable(true);
    // Pressing Enter in an editable box would otherwise add the typed text as an item that has no
    // record behind it.
    ComboBoxArea->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxArea->lineEdit()->setMaxLength(63);
    rl::MakeLabel(this, "LabelAreaCode", "Gebietscode", 12, 60, 100);
    EditAreaCode = rl::Make<QLineEdit>(this, "EditAreaCode", 12, 78, 100, 22);
    rl::MakeLabel(this, "LabelDescription", "Beschreibung", 12, 110, 200);
    MemoDescription = rl::Make<QPlainTextEdit>(this, "MemoDescription", 12, 128, 300, 110);
    rl::MakeLabel(this, "LabelInfoFile", "Info-Datei", 12, 246, 200);
    EditInfoFile = rl::Make<QLineEdit>(this, "EditInfoFile", 12, 264, 300, 22);
    // These fields only mirror the selected record; changes go through the entry form, where the
    // name is checked.
    EditAreaCode->setReadOnly(true);
    MemoDescription->setReadOnly(true);
    EditInfoFile->setReadOnly(true);
    ButtonNeu = rl::Make<QPushButton>(this, "ButtonNeu", 320, 28, 88, 28);
    ButtonNeu->setText("&Neu");
    ButtonEdit = rl::Make<QPushButton>(this, "ButtonEdit", 320, 62, 88, 28);
    ButtonEdit->setText("&Ändern");
    ButtonDelete = rl::Make<QPushButton>(this, "ButtonDelete", 320, 96, 88, 28);
    ButtonDelete->setText("&Löschen");
    BtnOK = rl::Make<QPushButton>(this, "BtnOK", 222, 294, 88, 28);
    BtnOK->setText("&OK");
    BtnCancel = rl::Make<QPushButton>(this, "BtnCancel", 320, 294, 88, 28);
    BtnCancel->setText("&Abbrechen");

    // Reacts to typing as well as to a choice from the list, so the fields and buttons follow each
    // keystroke.
    connect(ComboBoxArea, &QComboBox::currentTextChanged, this, [this] { ComboBoxAreaChange(); });
    connect(ButtonNeu, &QPushButton::clicked, this, [this] { ButtonNeuClick(ButtonNeu); });
    connect(ButtonEdit, &QPushButton::clicked, this, [this] { ButtonEditClick(ButtonEdit); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { ButtonDeleteClick(); });
    // Connected to the form's own handler and not directly to accept(), because the list has to be
    // saved before the form closes.
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
}

TFormTrafoArea::~TFormTrafoArea() {
    if (FormTrafoArea == this) FormTrafoArea = nullptr;
}

std::string TFormTrafoArea::FilePath() { return platform::JoinPath(platform::ProgramDir, kAreaFileName); }

void TFormTrafoArea::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// accept() and reject() both end here, so saving must be finished before either is called:
// afterwards the records are gone. The controls keep their contents.
void TFormTrafoArea::done(int result) {
    // However the form closes, the list in memory is given up; only OK has written it.
    records_.clear();
    loaded_ = false;
    QDialog::done(result);
}

bool TFormTrafoArea::LoadFile() {
    static constexpr rl::ListFileMessages kMessages{
        "Could not find file QVAREA.DAT.\nA new on will be created.",
        "File-Error! File qvarea.dat not found and not possbile to create new.",
        "Error in file QVAREA.DAT. Create a new one ?\n(Attention: All Area-Data will be lost)",
        "qvarea.dat",
    };
    const std::string path = FilePath();
    // The reader fills records_ directly, and WriteDefaultAreaFile is handed over for the case
    // that a new file has to be made. The result becomes loaded_, which decides whether OK may
    // write.
    return rl::LoadListFile(
        path, kMessages, [&] { return ReadAreas(path, &records_); }, WriteDefaultAreaFile);
}

void TFormTrafoArea::FormShow() {
    ComboBoxArea->setFocus(Qt::OtherFocusReason);
    records_.clear();
    loaded_ = LoadFile();
    // A read that failed part way may have left some records behind; they must not appear as the
    // list.
    if (!loaded_) records_.clear();
    // The state as read is kept beside the working list, so that SaveAreas can compare against it
    // and report a list changed by someone else.
    loadedRecords_ = records_;
    FillNameBox();
    SelectName(AreaPresetName);
}

// The box is sorted while records_ keeps its own order, so a position in the box is no index into
// records_. The lookup therefore goes by name.
void TFormTrafoArea::FillNameBox() {
    std::vector<std::string> names;
    for (const AreaRecord& r : records_) names.push_back(refdata::FieldText(r.name));
    rl::FillSorted(ComboBoxArea, names);
}

void TFormTrafoArea::SelectName(const std::string& cp1252Name) {
    rl::SetBoxText(ComboBoxArea, cp1252Name);
    // Called explicitly because no change signal comes when the text stays the same, for example
    // after an edit that altered only the description.
    ComboBoxAreaChange();
}

// Converts the box text to code page 1252, the encoding of the record names, before comparing. A
// negative result means that no record has this name.
int TFormTrafoArea::CurrentIndex() const {
    return FindArea(records_, platform::Utf8ToCp1252(ComboBoxArea->currentText().toStdString()));
}

void TFormTrafoArea::ComboBoxAreaChange() { ShowArea(CurrentIndex()); }

void TFormTrafoArea::ShowArea(int i) {
    if (i < 0 || i >= static_cast<int>(records_.size())) {
        // The box keeps what the user types; only the record's fields go.
        EditAreaCode->clear();
        MemoDescription->clear();
        EditInfoFile->clear();
        // Without a matching record there is nothing to confirm, edit or delete; New stays
        // available, also for an empty list.
        BtnOK->setEnabled(false);
        ButtonEdit->setEnabled(false);
        ButtonDelete->setEnabled(false);
        return;
    }
    const AreaRecord& r = records_[i];
    const std::string name = refdata::FieldText(r.name);
    // If the lookup accepted a different spelling, the box takes over the record's. The comparison
    // also prevents endless recursion: should setting the text trigger another change event, the
    // nested call finds both equal.
    if (platform::Utf8ToCp1252(ComboBoxArea->currentText().toStdString()) != name) rl::SetBoxText(ComboBoxArea, name);
    EditAreaCode->setText(rl::FromCp1252(refdata::FieldText(r.code)));
    rl::SetMemo(MemoDescription, refdata::FieldText(r.description));
    EditInfoFile->setText(rl::FromCp1252(refdata::FieldText(r.infoFile)));
    BtnOK->setEnabled(true);
    // OK stays enabled for the default record, since only changing it is barred.
    const bool guarded = name == kWorld;
    ButtonEdit->setEnabled(!guarded);
    ButtonDelete->setEnabled(!guarded);
}

// Replaces the whole record with the entry form's contents. FormAreaEdit must not be null here;
// both callers have tested it.
void TFormTrafoArea::CopyEntryInto(AreaRecord* r) const {
    const TFormAreaEdit* e = FormAreaEdit;
    *r = MakeArea(platform::Utf8ToCp1252(e->EditArea->text().toStdString()),
                  platform::Utf8ToCp1252(e->EditAreaCode->text().toStdString()), rl::MemoText(e->MemoDescription),
                  platform::Utf8ToCp1252(e->EditInfoFile->text().toStdString()));
}

void TFormTrafoArea::ButtonNeuClick(QObject* sender) {
    TFormAreaEdit* e = FormAreaEdit;
    if (!e) return;
    // Only the button itself empties the fields; a call with another sender keeps what has been
    // filled in beforehand.
    if (sender == ButtonNeu) {
        for (QLineEdit* f : {e->EditArea, e->EditAreaCode, e->EditInfoFile}) f->clear();
        e->MemoDescription->clear();
    }
    // A refused name reopens the dialog with everything the user typed still in place. The loop
    // ends with a valid name or with Cancel, which leaves the list untouched.
    for (;;) {
        if (e->exec() != QDialog::Accepted) return;
        const std::string name = platform::Utf8ToCp1252(e->EditArea->text().toStdString());
        if (name.empty() || name == kWorld) {
            InfoError("Name not valid.\nDataset will not be inserted.");
            continue;
        }
        if (FindArea(records_, name) >= 0) {
            InfoError("Name exists already.\nDataset cannot be inserted.");
            continue;
        }
        AreaRecord r;
        CopyEntryInto(&r);
        // The order matters: the record must be in the list before the box is refilled, and
        // SelectName then finds it by its name.
        records_.push_back(r);
        FillNameBox();
        SelectName(name);
        return;
    }
}

void TFormTrafoArea::ButtonEditClick(QObject* sender) {
    TFormAreaEdit* e = FormAreaEdit;
    const int i = CurrentIndex();
    if (!e || i < 0) return;
    // Repeats the guard of the disabled button, because this method can also be called with
    // another sender.
    if (refdata::FieldText(records_[i].name) == kWorld) {
        platform::ShowMessage("Area:", "World is default dataset.\r\nThis dataset cannot be edited.",
                              platform::Icon::Information);
        return;
    }
    // The shown fields belong to record i, as ShowArea filled them for the same box text, so they
    // can serve as the starting values.
    if (sender == ButtonEdit) {
        e->EditArea->setText(ComboBoxArea->currentText());
        e->EditAreaCode->setText(EditAreaCode->text());
        e->MemoDescription->setPlainText(MemoDescription->toPlainText());
        e->EditInfoFile->setText(EditInfoFile->text());
    }
    for (;;) {
        if (e->exec() != QDialog::Accepted) return;
        const std::string name = platform::Utf8ToCp1252(e->EditArea->text().toStdString());
        if (name.empty() || name == kWorld) {
            InfoError("Name not valid.\n");
            continue;
        }
        const int other = FindArea(records_, name);
        // Finding the record itself is no duplicate, so its other fields can be changed under the
        // same name: with i = 3, a match at 3 passes and a match at 5 is refused.
        if (other >= 0 && other != i) {
            InfoError("Name exists already.\n");
            continue;
        }
        // The index is still valid, because nothing changes records_ while the modal dialog is
        // open.
        CopyEntryInto(&records_[i]);
        FillNameBox();
        SelectName(name);
        return;
    }
}

void TFormTrafoArea::ButtonDeleteClick() {
    const int i = CurrentIndex();
    if (records_.empty() || i < 0) return;
    if (platform::ShowMessage("Area:", "Delete dataset ?", platform::Icon::Question, platform::Buttons::YesNo) !=
        platform::IDYES)
        return;
    if (refdata::FieldText(records_[i].name) == kWorld) {
        platform::ShowMessage("Area:", "World is default dataset.\r\nThis dataset cannot be deleted.",
                              platform::Icon::Information);
        return;
    }
    records_.erase(records_.begin() + i);
    FillNameBox();
    // Selects the first record in the order of records_, which need not be the first in the sorted
    // box. After the last deletion the empty name clears the fields and disables the buttons.
    SelectName(records_.empty() ? std::string() : refdata::FieldText(records_[0].name));
}

void TFormTrafoArea::BtnOKClick() {
    // An empty list, or one never read because the user kept a damaged file, is not written.
    if (loaded_ && !records_.empty()) {
        // Passes both the list as read and the edited one; the three outcomes decide whether the
        // form closes as accepted, closes as rejected or stays open.
        switch (SaveAreas(FilePath(), loadedRecords_, records_)) {
        case refdata::ListSaveResult::Ok: break;
        case refdata::ListSaveResult::Changed:
            // Another program saved the list meanwhile: its records stay, the form closes.
            rl::ShowListChangedElsewhere(kAreaFileName);
            reject();
            return;
        case refdata::ListSaveResult::CannotWrite:
            // The changes stay on the form: the user may try again or cancel.
            platform::ShowMessage("Info", "Could not save File qvarea.dat", platform::Icon::Information);
            return;
        }
    }
    // Reached after a successful save and also when saving was skipped, so an accepted form does
    // not prove that the file was written.
    accept();
}

void TFormTrafoArea::BtnCancelClick() { reject(); }
