#include "app/forms/prime_meridian_forms.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

#include "app/display.h"
#include "app/forms/reference_list_widgets.h"
#include "app/forms/tqv.h"
#include "app/globals.h"
#include "geodesy/gauss_kruger.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/text_files.h"
#include "points/input_checks.h"

TFormPrimeMeridian* FormPrimeMeridian = nullptr;
TFormPrimeMeridianEdit* FormPrimeMeridianEdit = nullptr;

using refdata::ListFileResult;
namespace rl = reflist;

namespace {

constexpr const char* kGreenwich = kPrimeMeridianDefaultName;

int Info(const char* text, platform::Icon icon = platform::Icon::Information) {
    return platform::ShowMessage("Info", text, icon);
}

}  // namespace

// ---- entry form ----------------------------------------------------------------------------------

TFormPrimeMeridianEdit::TFormPrimeMeridianEdit(QWidget* parent) : QDialog(parent) {
    FormPrimeMeridianEdit = this;
    setObjectName("FormPrimeMeridianEdit");
    setModal(true);
    setWindowTitle("Edit Nullmeridian");
    rl::SmallFont(this);
    setFixedSize(420, 372);

    rl::MakeLabel(this, "LabelNamePM", "Name", 12, 10, 200);
    EditNamePM = rl::Make<QLineEdit>(this, "EditNamePM", 12, 28, 396, 22);
    EditNamePM->setMaxLength(63);
    rl::MakeLabel(this, "LabelLon", "Länge bzgl. Greenwich [°  '  '']", 12, 60, 300);
    EditLonDeg = rl::Make<QLineEdit>(this, "EditLonDeg", 12, 78, 60, 22);
    EditLonDeg->setMaxLength(3);
    EditLonMin = rl::Make<QLineEdit>(this, "EditLonMin", 80, 78, 50, 22);
    EditLonMin->setMaxLength(2);
    EditLonSec = rl::Make<QLineEdit>(this, "EditLonSec", 138, 78, 110, 22);
    EditLonSec->setMaxLength(10);
    ComboHem = rl::Make<QComboBox>(this, "ComboHem", 256, 78, 50, 22);
    ComboHem->addItems({"E", "W"});
    rl::MakeLabel(this, "LabelDescriptionPM", "Beschreibung", 12, 110, 200);
    MemoDescriptionPM = rl::Make<QPlainTextEdit>(this, "MemoDescriptionPM", 12, 128, 396, 110);
    rl::LimitMemo(MemoDescriptionPM, sizeof(PrimeMeridianRecord::description) - 1);
    rl::MakeLabel(this, "LabelInfoPM", "Information", 12, 246, 200);
    MemoInfoPM = rl::Make<QPlainTextEdit>(this, "MemoInfoPM", 12, 264, 396, 60);
    rl::LimitMemo(MemoInfoPM, sizeof(PrimeMeridianRecord::info) - 1);
    BtnOK = rl::Make<QPushButton>(this, "BtnOK", 222, 334, 88, 28);
    BtnOK->setText("&OK");
    BtnOK->setDefault(true);
    BtnCancel = rl::Make<QPushButton>(this, "BtnCancel", 320, 334, 88, 28);
    BtnCancel->setText("&Abbrechen");

    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* e : {EditLonDeg, EditLonMin, EditLonSec}) e->installEventFilter(this);
}

TFormPrimeMeridianEdit::~TFormPrimeMeridianEdit() {
    if (FormPrimeMeridianEdit == this) FormPrimeMeridianEdit = nullptr;
}

void TFormPrimeMeridianEdit::FormShow() { EditNamePM->setFocus(Qt::OtherFocusReason); }

void TFormPrimeMeridianEdit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFormPrimeMeridianEdit::EditLonDegEnter() { rl::SetTextColour(EditLonDeg, kTextBlack); }
void TFormPrimeMeridianEdit::EditLonMinEnter() { rl::SetTextColour(EditLonMin, kTextBlack); }
void TFormPrimeMeridianEdit::EditLonSecEnter() { rl::SetTextColour(EditLonSec, kTextBlack); }

bool TFormPrimeMeridianEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == EditLonDeg) EditLonDegEnter();
        else if (watched == EditLonMin) EditLonMinEnter();
        else if (watched == EditLonSec) EditLonSecEnter();
    }
    return QDialog::eventFilter(watched, event);
}

// ---- list form -----------------------------------------------------------------------------------

TFormPrimeMeridian::TFormPrimeMeridian(QWidget* parent) : QDialog(parent) {
    FormPrimeMeridian = this;
    setObjectName("FormPrimeMeridian");
    setModal(true);
    setWindowTitle("Nullmeridian");
    rl::SmallFont(this);
    setFixedSize(420, 376);

    rl::MakeLabel(this, "LabelPrimeMeridian", "Nullmeridian", 12, 10, 200);
    ComboPrimeMeridian = rl::Make<QComboBox>(this, "ComboPrimeMeridian", 12, 28, 300, 22);
    ComboPrimeMeridian->setEditable(true);
    ComboPrimeMeridian->setInsertPolicy(QComboBox::NoInsert);
    ComboPrimeMeridian->lineEdit()->setMaxLength(63);
    rl::MakeLabel(this, "LabelLon", "Länge bzgl. Greenwich [°  '  '']", 12, 60, 300);
    EditLonDeg = rl::Make<QLineEdit>(this, "EditLonDeg", 12, 78, 60, 22);
    EditLonMin = rl::Make<QLineEdit>(this, "EditLonMin", 80, 78, 50, 22);
    EditLonSec = rl::Make<QLineEdit>(this, "EditLonSec", 138, 78, 110, 22);
    ComboHem = rl::Make<QLineEdit>(this, "ComboHem", 256, 78, 50, 22);
    for (QLineEdit* e : {EditLonDeg, EditLonMin, EditLonSec, ComboHem}) e->setReadOnly(true);
    rl::MakeLabel(this, "LabelDescriptionPM", "Beschreibung", 12, 110, 200);
    MemoDescriptionPM = rl::Make<QPlainTextEdit>(this, "MemoDescriptionPM", 12, 128, 300, 110);
    rl::MakeLabel(this, "LabelInfoPM", "Information", 12, 246, 200);
    MemoInfoPM = rl::Make<QPlainTextEdit>(this, "MemoInfoPM", 12, 264, 300, 60);
    for (QPlainTextEdit* m : {MemoDescriptionPM, MemoInfoPM}) m->setReadOnly(true);
    BtnNewPM = rl::Make<QPushButton>(this, "BtnNewPM", 320, 28, 88, 28);
    BtnNewPM->setText("&Neu");
    ButtonEdit = rl::Make<QPushButton>(this, "ButtonEdit", 320, 62, 88, 28);
    ButtonEdit->setText("&Ändern");
    ButtonDelete = rl::Make<QPushButton>(this, "ButtonDelete", 320, 96, 88, 28);
    ButtonDelete->setText("&Löschen");
    BtnOK = rl::Make<QPushButton>(this, "BtnOK", 222, 338, 88, 28);
    BtnOK->setText("&OK");
    BtnCancel = rl::Make<QPushButton>(this, "BtnCancel", 320, 338, 88, 28);
    BtnCancel->setText("&Abbrechen");

    connect(ComboPrimeMeridian, &QComboBox::currentTextChanged, this, [this] { ComboPrimeMeridianChange(); });
    connect(BtnNewPM, &QPushButton::clicked, this, [this] { BtnNewPMClick(BtnNewPM); });
    connect(ButtonEdit, &QPushButton::clicked, this, [this] { ButtonEditClick(ButtonEdit); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { ButtonDeleteClick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
}

TFormPrimeMeridian::~TFormPrimeMeridian() {
    if (FormPrimeMeridian == this) FormPrimeMeridian = nullptr;
}

std::string TFormPrimeMeridian::FilePath() { return platform::JoinPath(platform::ProgramDir, kPrimeMeridianFileName); }

void TFormPrimeMeridian::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFormPrimeMeridian::done(int result) {
    // However the form closes, the list in memory is given up; only OK has written it.
    records_.clear();
    loaded_ = false;
    QDialog::done(result);
}

bool TFormPrimeMeridian::LoadFile() {
    static constexpr rl::ListFileMessages kMessages{
        "Could not find file qvpmer.dat.\nA new on will be created.",
        "File-Error! File qvpmer.dat not found and not possbile to create new.",
        "Error in file qvpmer.dat. Create a new one ?\n(Attention: All Data will be lost)",
        "qvpmer.dat",
    };
    const std::string path = FilePath();
    return rl::LoadListFile(
        path, kMessages, [&] { return ReadPrimeMeridians(path, &records_); }, WriteDefaultPrimeMeridianFile);
}

void TFormPrimeMeridian::FormShow() {
    ComboPrimeMeridian->setFocus(Qt::OtherFocusReason);
    records_.clear();
    loaded_ = LoadFile();
    if (!loaded_) records_.clear();
    loadedRecords_ = records_;
    FillNameBox();
    SelectName(kGreenwich);
}

void TFormPrimeMeridian::FillNameBox() {
    std::vector<std::string> names;
    for (const PrimeMeridianRecord& r : records_) names.push_back(refdata::FieldText(r.name));
    rl::FillSorted(ComboPrimeMeridian, names);
}

void TFormPrimeMeridian::SelectName(const std::string& cp1252Name) {
    rl::SetBoxText(ComboPrimeMeridian, cp1252Name);
    ComboPrimeMeridianChange();
}

int TFormPrimeMeridian::CurrentIndex() const {
    return FindPrimeMeridian(records_, platform::Utf8ToCp1252(ComboPrimeMeridian->currentText().toStdString()));
}

void TFormPrimeMeridian::ComboPrimeMeridianChange() { ShowPrimeMeridian(CurrentIndex()); }

void TFormPrimeMeridian::ShowPrimeMeridian(int i) {
    if (i < 0 || i >= static_cast<int>(records_.size())) {
        // The box keeps what the user types; only the record's fields go.
        for (QLineEdit* e : {EditLonDeg, EditLonMin, EditLonSec, ComboHem}) e->clear();
        MemoDescriptionPM->clear();
        MemoInfoPM->clear();
        BtnOK->setEnabled(false);
        ButtonEdit->setEnabled(false);
        ButtonDelete->setEnabled(false);
        return;
    }
    const PrimeMeridianRecord& r = records_[i];
    const std::string name = refdata::FieldText(r.name);
    if (platform::Utf8ToCp1252(ComboPrimeMeridian->currentText().toStdString()) != name)
        rl::SetBoxText(ComboPrimeMeridian, name);
    int d = 0, m = 0;
    double s = 0.0;
    DegToDMS(r.longitude, &d, &m, &s);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%4d", std::abs(d));
    EditLonDeg->setText(buf);
    std::snprintf(buf, sizeof buf, "%4d", m);
    EditLonMin->setText(buf);
    std::snprintf(buf, sizeof buf, "%8.5lf", s);
    EditLonSec->setText(buf);
    ComboHem->setText(r.longitude >= 0.0 ? "E" : "W");
    rl::SetMemo(MemoDescriptionPM, refdata::FieldText(r.description));
    rl::SetMemo(MemoInfoPM, refdata::FieldText(r.info));
    BtnOK->setEnabled(true);
    const bool guarded = name == kGreenwich;
    ButtonEdit->setEnabled(!guarded);
    ButtonDelete->setEnabled(!guarded);
}

bool TFormPrimeMeridian::ReadPrimeMeridianLongitude(double* longitudeDeg) {
    TFormPrimeMeridianEdit* e = FormPrimeMeridianEdit;
    bool ok = true;
    auto field = [&ok](QLineEdit* edit, const std::string& status, double* value) {
        std::string text = edit->text().toStdString();
        if (!CheckNumericInput(text, status)) {
            rl::SetTextColour(edit, kTextRed);
            ok = false;
            return;
        }
        *value = std::atof(text.c_str());
    };
    double deg = 0.0, min = 0.0, sec = 0.0;
    field(e->EditLonDeg, InputStatusTexts[0], &deg);
    field(e->EditLonMin, InputStatusTexts[1], &min);
    field(e->EditLonSec, InputStatusTexts[2], &sec);
    if (!ok) return false;
    // Degrees and minutes count as whole numbers, as typed into their two- and three-digit fields.
    *longitudeDeg = PrimeMeridianLongitude(static_cast<int>(deg), static_cast<int>(min), sec,
                                           e->ComboHem->currentText().startsWith('W'));
    return true;
}

void TFormPrimeMeridian::BtnNewPMClick(QObject* sender) {
    TFormPrimeMeridianEdit* e = FormPrimeMeridianEdit;
    if (!e) return;
    if (sender == BtnNewPM) {
        for (QLineEdit* f : {e->EditNamePM, e->EditLonDeg, e->EditLonMin, e->EditLonSec}) {
            f->clear();
            rl::SetTextColour(f, kTextBlack);
        }
        e->ComboHem->setCurrentIndex(0);
        e->MemoDescriptionPM->clear();
        e->MemoInfoPM->clear();
    }
    for (;;) {
        if (e->exec() != QDialog::Accepted) return;
        const std::string name = platform::Utf8ToCp1252(e->EditNamePM->text().toStdString());
        if (name.empty() || name == kGreenwich) {
            Info("Name not valid.", platform::Icon::Error);
            return;
        }
        if (FindPrimeMeridian(records_, name) >= 0) {
            Info("Name exists already.", platform::Icon::Error);
            continue;
        }
        double lon = 0.0;
        if (!ReadPrimeMeridianLongitude(&lon)) {
            platform::ShowMessage("Error", "Input Error", platform::Icon::Error);
            continue;
        }
        records_.push_back(MakePrimeMeridian(name, lon, rl::MemoText(e->MemoDescriptionPM), rl::MemoText(e->MemoInfoPM)));
        FillNameBox();
        SelectName(name);
        return;
    }
}

void TFormPrimeMeridian::ButtonEditClick(QObject* sender) {
    TFormPrimeMeridianEdit* e = FormPrimeMeridianEdit;
    const int i = CurrentIndex();
    if (!e || i < 0) return;
    if (refdata::FieldText(records_[i].name) == kGreenwich) {
        platform::ShowMessage("Info", "Greenwich could not be edited!", platform::Icon::Information);
        return;
    }
    if (sender == ButtonEdit) {
        e->EditNamePM->setText(ComboPrimeMeridian->currentText());
        // The shown texts without their leading blanks: "%4d" is wider than the entry fields,
        // which would cut the number off.
        e->EditLonDeg->setText(EditLonDeg->text().trimmed());
        e->EditLonMin->setText(EditLonMin->text().trimmed());
        e->EditLonSec->setText(EditLonSec->text().trimmed());
        for (QLineEdit* f : {e->EditNamePM, e->EditLonDeg, e->EditLonMin, e->EditLonSec}) rl::SetTextColour(f, kTextBlack);
        e->ComboHem->setCurrentIndex(ComboHem->text() == "W" ? 1 : 0);
        e->MemoDescriptionPM->setPlainText(MemoDescriptionPM->toPlainText());
        e->MemoInfoPM->setPlainText(MemoInfoPM->toPlainText());
    }
    for (;;) {
        if (e->exec() != QDialog::Accepted) return;
        const std::string name = platform::Utf8ToCp1252(e->EditNamePM->text().toStdString());
        if (name.empty() || name == kGreenwich) {
            Info("Name not valid.", platform::Icon::Error);
            return;
        }
        const int other = FindPrimeMeridian(records_, name);
        if (other >= 0 && other != i) {
            Info("Name exists already.", platform::Icon::Error);
            continue;
        }
        double lon = 0.0;
        if (!ReadPrimeMeridianLongitude(&lon)) continue;  // the failing field stays red
        records_[i] = MakePrimeMeridian(name, lon, rl::MemoText(e->MemoDescriptionPM), rl::MemoText(e->MemoInfoPM));
        FillNameBox();
        SelectName(name);
        return;
    }
}

void TFormPrimeMeridian::ButtonDeleteClick() {
    const int i = CurrentIndex();
    if (i < 0) return;
    // The question is German in both interface languages.
    if (platform::ShowMessage("Prime Meridian:", "Datensatz löschen ?", platform::Icon::Question,
                              platform::Buttons::YesNo) != platform::IDYES)
        return;
    if (refdata::FieldText(records_[i].name) == kGreenwich) {
        platform::ShowMessage("Info", "Greenwich could not be deleted!", platform::Icon::Information);
        return;
    }
    records_.erase(records_.begin() + i);
    FillNameBox();
    SelectName(records_.empty() ? std::string() : refdata::FieldText(records_[0].name));
}

void TFormPrimeMeridian::BtnOKClick() {
    // A list that was never read (the user kept a damaged file) is not written over the file.
    if (loaded_) {
        switch (SavePrimeMeridians(FilePath(), loadedRecords_, records_)) {
        case refdata::ListSaveResult::Ok: break;
        case refdata::ListSaveResult::Changed:
            // Another program saved the list meanwhile: its records stay, the form closes.
            rl::ShowListChangedElsewhere(kPrimeMeridianFileName);
            reject();
            return;
        case refdata::ListSaveResult::CannotWrite:
            // The changes stay on the form: the user may try again or cancel.
            platform::ShowMessage("Info", "Could not save File qvpmer.dat", platform::Icon::Information);
            return;
        }
    }
    accept();
}

void TFormPrimeMeridian::BtnCancelClick() { reject(); }

void TQV::MenuPrimeMeridianClickClick() {
    if (FormPrimeMeridian) FormPrimeMeridian->exec();
}
