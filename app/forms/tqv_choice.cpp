// Area, datum and projection lists of both sides, the selection of the system row, the flag picture,
// and the main window's handlers of the six lists.
//
// The table's texts are Windows-1252 bytes; the boxes show them as Unicode. Texts are compared as
// bytes after converting the box text back, so "Österreich" in a box matches its row exactly.
#include "app/forms/tqv_choice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/display.h"
#include "app/forms/form_controls.h"
#include "app/forms/tqv.h"
#include "app/globals.h"
#include "app/texts/status_texts.h"
#include "geodesy/automatic_parameters.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/text_files.h"
#include "refdata/crs_table.h"

namespace {

// Every name the table can hold fits the lists.
constexpr std::size_t kListLimit = static_cast<std::size_t>(kCrsTableSize);

struct SideBoxes {
    QComboBox* area;
    QComboBox* datum;
    QComboBox* projection;
    QLabel* flag;
};

SideBoxes Boxes(bool isTarget) {
    if (isTarget) return {QV->ComboArea2, QV->ComboGeoDatum2, QV->ComboProjection2, QV->FlagTarget};
    return {QV->ComboArea1, QV->ComboGeoDatum1, QV->ComboProjection1, QV->FlagStart};
}

// The box text as the table's bytes.
std::string BoxText(const QComboBox* box) { return platform::Utf8ToCp1252(box->currentText().toStdString()); }


// A fixed-width text field up to its terminator (or its whole width).
template <std::size_t N>
std::string FieldText(const char (&f)[N]) {
    return std::string(f, ::strnlen(f, N));
}

void SetBoxText(QComboBox* box, const QString& text) {
    if (box->isEditable())
        box->setEditText(text);
    else
        box->setCurrentIndex(box->findText(text));
}

// Name k into entry k, replacing what is there and appending otherwise; entries beyond the new list
// are removed. The box text is kept: putting entries must not change what the user sees typed.
void PutNames(QComboBox* box, const std::vector<std::string>& names) {
    const QString keep = box->currentText();
    const QSignalBlocker block(box);
    const int n = static_cast<int>(names.size());
    for (int k = 0; k < n; ++k) {
        const QString s = formctl::FromCp1252(names[static_cast<std::size_t>(k)]);
        if (k < box->count())
            box->setItemText(k, s);
        else
            box->addItem(s);
    }
    while (box->count() > n) box->removeItem(box->count() - 1);
    SetBoxText(box, keep);
}

void ClearBox(QComboBox* box) {
    const QSignalBlocker block(box);
    box->clear();
    SetBoxText(box, QString());
}

std::vector<std::string> DatumsOfArea(const QComboBox* area) {
    return CrsDatumNames(BoxText(area).c_str(), kListLimit);
}

std::vector<std::string> ProjectionsOf(const SideBoxes& b) {
    return CrsProjectionNames(BoxText(b.area).c_str(), BoxText(b.datum).c_str(), kListLimit);
}

// The side's flag picture from the program directory's Flags folder; hidden when the row names none
// or the file cannot be read.
void ShowFlag(const SystemState* side, bool isTarget) {
    QLabel* image = Boxes(isTarget).flag;
    const std::string flag = FieldText(side->Crs.flag);
    if (flag.empty()) {
        image->setVisible(false);
        return;
    }
    const std::string path = platform::JoinPath(platform::ProgramDir, "Flags\\" + flag);
    QPixmap picture;
    if (!picture.load(QString::fromStdString(path))) {
        image->setVisible(false);
        return;
    }
    image->setPixmap(picture);
    image->setVisible(true);
}

void ReportProjectionNotFound() {
    platform::ShowMessage("Error", "Could not found projection!", platform::Icon::Error);
    QV->SetStatusPanel(0, texts::kProjectionNotFoundStatus.Tr());
}

// The two systems of the result on show; none before the first point went through.
struct ResultSystems {
    bool noted = false;
    CrsRecord start{}, target{};
};
ResultSystems gResultSystems;

// One system: the same row of the table, byte for byte, whatever central meridian the zone system
// took for the point.
bool SameSystem(const CrsRecord& a, const CrsRecord& b) {
    CrsRecord x = a, y = b;
    x.i1 = y.i1 = 0;
    return std::memcmp(&x, &y, sizeof x) == 0;
}

// Set while a recompute runs: a box it shows takes the focus from the list, which is no leaving of it.
bool gRecomputing = false;

}  // namespace

// The start inputs are locked while a result is shown; then a change of the target system recomputes.
bool ResultShown() { return QV->SpdBtn1To2->testAttribute(Qt::WA_ForceDisabled); }

void RecomputeShownResult(QObject* sender) {
    if (!ResultShown() || gRecomputing) return;
    const std::string statusBefore = QV->StatusPanelText(0);
    gRecomputing = true;
    const bool done = QV->SpdBtn1To2Click(sender);
    gRecomputing = false;
    if (done) return;
    // The point did not go through: the result state ends as for a new input, and what the recompute
    // reported stays on show: a status text of its own and the red of a start field it refused.
    const std::string reported = QV->StatusPanelText(0);
    std::vector<QLineEdit*> refused;
    for (QLineEdit* e : QV->CoordinateEdits(1))
        if (e->palette().color(QPalette::Text) == kTextRed) refused.push_back(e);
    QV->ButtonNeuClick(sender);
    for (QLineEdit* e : refused) formctl::SetTextColour(e, kTextRed);
    if (reported != statusBefore) QV->SetStatusPanel(0, reported);
}

void NoteResultSystems() { gResultSystems = {true, StartSystem.Crs, TargetSystem.Crs}; }

bool ShownResultBelongsToSystems() {
    return gResultSystems.noted && SameSystem(gResultSystems.start, StartSystem.Crs) &&
           SameSystem(gResultSystems.target, TargetSystem.Crs);
}

void RefuseResultOfOtherSystems(QObject* sender) {
    QV->ButtonNeuClick(sender);
    QV->SetStatusPanel(0, texts::kResultOfOtherSystemsStatus.Tr());
    platform::ShowMessage("Info", texts::kResultOfOtherSystems.Tr(), platform::Icon::Warning);
}

void RecomputeForChangedSystems(QObject* sender) {
    if (ResultShown() && !ShownResultBelongsToSystems()) RecomputeShownResult(sender);
}

void TargetAreaPicked() {
    QV->ComboArea2Change();
    RecomputeForChangedSystems(QV->ComboArea2);
}

void FillAreaCombos() {
    const std::vector<std::string> areas = CrsAreaNames(kListLimit);
    PutNames(QV->ComboArea1, areas);
    PutNames(QV->ComboArea2, areas);
}

void AreaChanged(SystemState* side, bool isTarget, bool keep) {
    const SideBoxes b = Boxes(isTarget);
    if (!keep) {
        ClearBox(b.datum);
        ClearBox(b.projection);
    }
    const std::vector<std::string> datums = DatumsOfArea(b.area);
    PutNames(b.datum, datums);
    if (datums.empty()) return;
    if (!keep) SetBoxText(b.datum, b.datum->itemText(0));
    DatumChanged(side, isTarget, keep);
    ShowFlag(side, isTarget);
}

void DatumChanged(SystemState* side, bool isTarget, bool keep) {
    const SideBoxes b = Boxes(isTarget);
    if (!keep) ClearBox(b.projection);
    const std::vector<std::string> projections = ProjectionsOf(b);
    PutNames(b.projection, projections);
    if (projections.empty()) return;
    if (!keep) SetBoxText(b.projection, b.projection->itemText(0));
    SelectSystem(side, isTarget);
}

void RestoreSystemCombos(SystemState* side, bool isTarget) {
    const SideBoxes b = Boxes(isTarget);
    ClearBox(b.datum);
    ClearBox(b.projection);
    const std::vector<std::string> datums = DatumsOfArea(b.area);
    PutNames(b.datum, datums);
    if (datums.empty()) return;
    SetBoxText(b.datum, formctl::FromCp1252(FieldText(side->Crs.datum)));
    RestoreProjectionCombo(side, isTarget);
    ShowFlag(side, isTarget);
}

void RestoreProjectionCombo(SystemState* side, bool isTarget) {
    const SideBoxes b = Boxes(isTarget);
    ClearBox(b.projection);
    const std::vector<std::string> projections = ProjectionsOf(b);
    PutNames(b.projection, projections);
    if (projections.empty()) return;
    SetBoxText(b.projection, formctl::FromCp1252(FieldText(side->Crs.projection)));
    SelectSystem(side, isTarget);
}

void ListSystemsOfShownTexts(bool isTarget) {
    const SideBoxes b = Boxes(isTarget);
    PutNames(b.datum, DatumsOfArea(b.area));
    PutNames(b.projection, ProjectionsOf(b));
}

bool SelectSystem(SystemState* side, bool isTarget) {
    const SideBoxes b = Boxes(isTarget);
    const int32_t row = FindCrs(BoxText(b.area).c_str(), BoxText(b.datum).c_str(), BoxText(b.projection).c_str());
    if (row < 0) return false;
    TakeSystemRow(side, CrsRow(row));
    ShowSystemCoordinates(*side, isTarget ? 2 : 1);
    if (QV->SetAutomatic7P) QV->SetAutomatic7P();
    return true;
}

void SetAutomatic7P() {
    TargetSystem.Set7P = AutomaticParameterSet(StartSystem.Crs, TargetSystem.Crs);
    if (!QV->CheckBoxUser7Para->isChecked()) ShowTransformationParameters(TargetSystem, CurrentGeoid);
}

void FillSystemCombos() {
    FillAreaCombos();
    AreaChanged(&StartSystem, false, true);
    AreaChanged(&TargetSystem, true, true);
}

// ---- the list handlers of the main window ----------------------------------------------------------

void TQV::ComboArea1Change() { AreaChanged(&StartSystem, false, false); }

void TQV::ComboArea2Change() { AreaChanged(&TargetSystem, true, false); }

void TQV::ComboArea2Exit() { RecomputeForChangedSystems(ComboArea2); }

void TQV::ComboGeoDatum1Change() { DatumChanged(&StartSystem, false, false); }

void TQV::ComboGeoDatum2Change() {
    DatumChanged(&TargetSystem, true, false);
    RecomputeForChangedSystems(ComboGeoDatum2);
}

void TQV::ComboProjection1Change() {
    if (!SelectSystem(&StartSystem, false)) ReportProjectionNotFound();
}

void TQV::ComboProjection2Change() {
    if (!SelectSystem(&TargetSystem, true)) ReportProjectionNotFound();
    RecomputeForChangedSystems(ComboProjection2);
}
