// The system view and the main window's command that opens it for either side. Texts of the record
// are Windows-1252 and shown as such.
#include "app/forms/system_view.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/format.h"
#include "app/forms/form_controls.h"
#include "app/forms/tqv.h"
#include "app/globals.h"
#include "app/language.h"
#include "app/settings.h"
#include "app/texts/text_table.h"
#include "platform/services.h"
#include "platform/text_files.h"

// Null before the form is built and after it is destroyed; the language setter and the main
// window's command both test it before use.
TQVEllPara* QVEllPara = nullptr;

namespace {

// Short name that keeps the table below readable. The first column of its rows repeats the object
// names given in the constructor, so a control renamed there must be renamed here too. The OK
// button and the seven parameter labels have no row and keep one text in both languages.
constexpr texts::Prop C = texts::Prop::Caption;
// clang-format off
const texts::TextRow kTexts[] = {
    {"", texts::Prop::Form, "BRELMOND: Geodätisches System", "BRELMOND: Geodetic System"},
    {"LabelArea", C, "Gebiet", "Area"},
    {"Label1", C, "System", "System"},
    {"LabelProjection", C, "Abbildung", "Projection"},
    {"Label3", C, "Ellipsoidparameter", "Ellipsoid parameter"},
    {"Label4", C, "Große Halbachse", "Major semi-axis"},
    {"Label5", C, "Kleine Halbachse", "Minor semi-axis"},
    {"Label6", C, "1 / Abplattung", "Inverse flattening"},
    {"Label7", C, "7P-Shiftparameter zum WGS84", "7P-Shiftparameter to WGS84"},
    {"BitBtn2", C, "Abbrechen", "Cancel"},
};
// clang-format on

QString U8(const char* s) { return QString::fromUtf8(s); }

// The format must hold exactly one floating-point conversion, as value is its single argument.
QString Number(const char* format, double value) {
    return QString::fromLatin1(FormatText(format, value).c_str());
}

// A text field of a record (Windows-1252, terminated within its size).
QString RecordText(const char* field, std::size_t size) {
    // strnlen stops at the field's size, so a field filled to its last byte is taken whole and
    // nothing behind it is read.
    return formctl::FromCp1252(std::string(field, ::strnlen(field, size)));
}

using formctl::Make;

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
    return formctl::MakeLabel(parent, name, text, x, y, w, 18);
}

// Read-only rather than disabled, so the user can still mark and copy a value.
QLineEdit* MakeField(QWidget* parent, const char* name, int x, int y, int w) {
    auto* e = Make<QLineEdit>(parent, name, x, y, w, 21);
    e->setReadOnly(true);
    return e;
}

}  // namespace

TQVEllPara::TQVEllPara(QWidget* parent) : QDialog(parent) {
    // Must come before FormCreate at the end of this constructor: the language setter called there
    // works through this pointer and does nothing while it is null.
    QVEllPara = this;
    setObjectName("QVEllPara");
    setModal(true);
    setFixedSize(440, 392);

    LabelArea = MakeLabel(this, "LabelArea", "Gebiet", 12, 12, 110);
    EditArea = MakeField(this, "EditArea", 130, 10, 298);
    Label1 = MakeLabel(this, "Label1", "System", 12, 40, 110);
    EditSystem = MakeField(this, "EditSystem", 130, 38, 298);
    LabelProjection = MakeLabel(this, "LabelProjection", "Abbildung", 12, 68, 110);
    EditProjection = MakeField(this, "EditProjection", 130, 66, 298);

    Label3 = MakeLabel(this, "Label3", "Ellipsoidparameter", 12, 104, 200);
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    EditEll = MakeField(this, "EditEll", 130, 124, 298);
    Label4 = MakeLabel(this, "Label4", "Große Halbachse", 12, 154, 116);
    EditA = MakeField(this, "EditA", 130, 152, 160);
    Label5 = MakeLabel(this, "Label5", "Kleine Halbachse", 12, 180, 116);
    EditB = MakeField(this, "EditB", 130, 178, 160);
    Label6 = MakeLabel(this, "Label6", "1 / Abplattung", 12, 206, 116);
    EditF = MakeField(this, "EditF", 130, 204, 160);

    Label7 = MakeLabel(this, "Label7", "7P-Shiftparameter zum WGS84", 12, 240, 300);
    Label7->setFont(bold);
    // Holds the address of a member pointer, not the pointer itself, so the loop below can store
    // each new field in the member it belongs to.
    struct Row {
        QLineEdit** edit;
        const char* name;
        const char* label;
    };
    const Row rows[] = {
        {&Edit7ParaX, "Edit7ParaX", "X0 [m]"},     {&Edit7ParaY, "Edit7ParaY", "Y0 [m]"},
        {&Edit7ParaZ, "Edit7ParaZ", "Z0 [m]"},     {&Edit7Paraex, "Edit7Paraex", "ex [\"]"},
        {&Edit7Paraey, "Edit7Paraey", "ey [\"]"},  {&Edit7Paraez, "Edit7Paraez", "ez [\"]"},
        {&Edit7Parappm, "Edit7Parappm", "m [ppm]"},
    };
    // The parameters fill the grid column by column: three shifts, three rotations, then the scale
    // alone at the top of the third. Index 4 (ey) gets column 1, row 1, so x = 12 + 142 = 154 and
    // y = 262 + 28 = 290. Its field covers 206 to 290, just short of the next column at 296. The
    // bound 7 must match the number of rows.
    for (int i = 0; i < 7; ++i) {
        const int column = i < 3 ? 0 : (i < 6 ? 1 : 2);
        const int row = i < 3 ? i : (i < 6 ? i - 3 : 0);
        const int x = 12 + column * 142;
        const int y = 262 + row * 28;
        auto* l = new QLabel(U8(rows[i].label), this);
        l->setGeometry(x, y + 2, 52, 18);
        *rows[i].edit = MakeField(this, rows[i].name, x + 52, y, 84);
    }

    BitBtn1 = Make<QPushButton>(this, "BitBtn1", 244, 356, 88, 25);
    BitBtn1->setText("OK");
    BitBtn1->setDefault(true);
    BitBtn2 = Make<QPushButton>(this, "BitBtn2", 340, 356, 88, 25);
    BitBtn2->setText(U8("Abbrechen"));
    // Both buttons merely close the form. Its fields cannot be edited and the command that opens
    // it ignores the result, so there is nothing to save or undo.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

// Both registrations made in FormCreate are taken back here, so that neither outlives the form.
// The setter's name must be spelled as in FormCreate to hit the same entry.
TQVEllPara::~TQVEllPara() {
    UnregisterWindowPlace(this);
    RegisterLanguageSetter("SetLanguageEllPara", nullptr);
    if (QVEllPara == this) QVEllPara = nullptr;
}

void TQVEllPara::FormCreate() {
    ReadWindowPlace(this, "EllPara", false);
    RegisterWindowPlace("EllPara", this);
    // The texts are set once directly for the current language; only then is the setter registered
    // under its name.
    SetLanguageEllPara(platform::UiLanguage);
    RegisterLanguageSetter("SetLanguageEllPara", SetLanguageEllPara);
}

void TQVEllPara::ComboBox1Change() {}

// Takes no form, so it can be called at any time; without an instance it has no effect.
void SetLanguageEllPara(int language) {
    if (QVEllPara) texts::ApplyTexts(QVEllPara, kTexts, language);
}

// ---- the main window's command ------------------------------------------------------------------

void TQV::SpdBtn1EllParaClick(QObject* sender) {
    if (!QVEllPara) return;
    TQVEllPara& d = *QVEllPara;
    // One handler serves both sides. The start side's button or menu item selects StartSystem, and
    // any other sender selects TargetSystem, so a new control for the start side has to be added
    // to this test.
    const bool start = sender == SpdBtn1EllPara || sender == Menu1EllPara;
    const SystemState& s = start ? StartSystem : TargetSystem;

    // Set at each opening, since the one form is reused for both sides and would otherwise keep
    // the title of the previous call.
    d.setWindowTitle(U8(start ? platform::Tr("Geodätisches System Start-System", "Geodetic system Start-System")
                              : platform::Tr("Geodätisches System Ziel-System", "Geodetic system Target-System")));
    const CrsRecord& crs = s.Crs;
    // sizeof gives the field's capacity only while the record's fields are char arrays; with a
    // pointer it would give the pointer's size and cut the text.
    d.EditArea->setText(RecordText(crs.area, sizeof crs.area));
    d.EditSystem->setText(RecordText(crs.datum, sizeof crs.datum));
    d.EditProjection->setText(RecordText(crs.projection, sizeof crs.projection));
    d.EditEll->setText(RecordText(s.Ellipsoid.name, sizeof s.Ellipsoid.name));
    d.EditA->setText(Number("%.3lf", s.Ellipsoid.a));
    d.EditB->setText(Number("%.3lf", s.Ellipsoid.b));
    // The field shows the inverse, so a flattening of 0.004 appears as 250.000000. A sphere has
    // flattening 0 and no finite inverse; it gets a dash instead of a division by zero.
    const double f = s.Ellipsoid.f;
    d.EditF->setText(f > 0.0 ? Number("%.6lf", 1.0 / f) : QString("-"));
    // The seven values are shown as stored, without conversion, so the record must hold them in
    // the units of the labels: metres, seconds of arc and ppm. Five decimals of a second are about
    // 0.3 mm on the earth's surface, in step with the millimetres of the shifts.
    d.Edit7ParaX->setText(Number("%.3lf", crs.dx));
    d.Edit7ParaY->setText(Number("%.3lf", crs.dy));
    d.Edit7ParaZ->setText(Number("%.3lf", crs.dz));
    d.Edit7Parappm->setText(Number("%.6lf", crs.ds));
    d.Edit7Paraex->setText(Number("%.5lf", crs.rx));
    d.Edit7Paraey->setText(Number("%.5lf", crs.ry));
    d.Edit7Paraez->setText(Number("%.5lf", crs.rz));
    // Blocks until the form is closed, so the fields show the system as it was at the click.
    d.exec();
}
