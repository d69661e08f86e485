// The data-format dialog and the main window's command that opens it for either side. Item i of
// the projected, geographic and UTM groups stands for point format i / 2 and axis order i % 2; the
// cartesian group's item is the cartesian format itself.
#include "app/forms/data_format.h"

#include <QAction>
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "app/display.h"
#include "app/forms/form_controls.h"
#include "app/forms/gk_para.h"
#include "app/forms/system_view.h"
#include "app/forms/tqv.h"
#include "app/globals.h"
#include "app/language.h"
#include "app/settings.h"
#include "app/texts/text_table.h"
#include "platform/services.h"

TQVDatenformat* QVDatenformat = nullptr;

namespace {

constexpr int kLineFormatItems = 8;  // 4 point formats x 2 axis orders
constexpr int kCartesianItemCount = 2;

constexpr texts::Prop C = texts::Prop::Caption;
// clang-format off
const texts::TextRow kTexts[] = {
    {"", texts::Prop::Form, "BRELMOND: Auswahl der Datenformate", "BRELMOND: Selection of data format"},
    {"RadioGroupGK", C, "Datenformat: Gauß-Krüger Koordinaten", "Data format: Plane coordinates"},
    {"RadioGroupEll", C, "Datenformat: Ellipsoidische Koordinaten", "Data format: Ellipsoidal coordinates"},
    {"RadioGroupUTM", C, "Datenformat: UTM Koordinaten", "Data format: UTM coordinates"},
    {"RadioGroupXYZ", C, "Datenformat: 3D-kart.-Koordinaten", "Data format: 3d-cart. coordinates"},
    {"BitBtn2", C, "Abbrechen", "Cancel"},
};

// The page captions ("Gauss" on the tab, "Gauß" in the group, as designed).
const texts::TextRow kPageTexts[] = {
    {"TabSheetGK", C, "Gauss-Krüger", "Plane coord."},
    {"TabSheetEll", C, "Geografisch", "Geographical"},
    {"TabSheetUTM", C, "UTM", "UTM"},
    {"TabSheetXYZ", C, "3d-kart. Koordinaten", "3d-cart. coordinates"},
};

// Three blanks between the words.
const ItemText kProjectedItems[kLineFormatItems] = {
    {"Rechts   Hoch", "East   North"},
    {"Hoch   Rechts", "North   East"},
    {"Rechts   Hoch   Höhe", "East   North   Height"},
    {"Hoch   Rechts   Höhe", "North   East   Height"},
    {"Name   Rechts   Hoch", "Name   East   North"},
    {"Name   Hoch   Rechts", "Name   North   East"},
    {"Name   Rechts   Hoch   Höhe", "Name   East   North   Height"},
    {"Name   Hoch   Rechts   Höhe", "Name   North   East   Height"},
};
const ItemText kGeographicItems[kLineFormatItems] = {
    {"Breite   Länge", "Lat   Lon"},
    {"Länge   Breite", "Lon   Lat"},
    {"Breite   Länge   Höhe", "Lat   Lon   Height"},
    {"Länge   Breite   Höhe", "Lon   Lat   Height"},
    {"Name   Breite   Länge", "Name   Lat   Lon"},
    {"Name   Länge   Breite", "Name   Lon   Lat"},
    {"Name   Breite   Länge   Höhe", "Name   Lat   Lon   Height"},
    {"Name   Länge   Breite   Höhe", "Name   Lon   Lat   Height"},
};
const ItemText kCartesianItems[kCartesianItemCount] = {
    {"X-Wert   Y-Wert   Z-Wert", "X-value   Y-value   Z-value"},
    {"Name   X-Wert   Y-Wert   Z-Wert", "Name   X-value   Y-value   Z-value"},
};
// clang-format on

QString U8(const char* s) { return QString::fromUtf8(s); }

void ApplyItems(TRadioGroup* group, std::span<const ItemText> items, int language) {
    for (int i = 0; i < group->ItemCount() && i < static_cast<int>(items.size()); ++i)
        group->SetItemText(i, U8(language == 0 ? items[i].german : items[i].english));
}

// Index of a line-format group from a side's point format and axis order: an order other than 0
// counts as 1, and a format outside 0 to 3 as 3, as the point lines read and write it.
int LineFormatIndex(int32_t format, int32_t order) {
    if (format < 0 || format > 3) format = 3;
    return 2 * format + (order != 0 ? 1 : 0);
}

// The cartesian item: 0 is X Y Z, any other value name X Y Z.
int CartesianIndex(int32_t format) { return format == 0 ? 0 : 1; }

// A page with one radio group filling it.
TRadioGroup* MakePage(QTabWidget* pages, QWidget** page, const char* pageName, const char* caption,
                      const char* groupName, const char* groupCaption, int items) {
    *page = new QWidget;
    (*page)->setObjectName(pageName);
    pages->addTab(*page, U8(caption));
    auto* group = new TRadioGroup(*page, groupName, items);
    group->setTitle(U8(groupCaption));
    group->setGeometry(8, 8, 402, 36 + 22 * kLineFormatItems);
    return group;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text, int x, int y) {
    return formctl::MakeButton(parent, name, text, x, y, 88, 25);
}

}  // namespace

// ---- radio group ------------------------------------------------------------------------------------

TRadioGroup::TRadioGroup(QWidget* parent, const char* name, int itemCount) : QGroupBox(parent) {
    setObjectName(name);
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    for (int i = 0; i < itemCount; ++i) {
        auto* item = new QRadioButton(this);
        item->setObjectName(QString("%1Item%2").arg(name).arg(i));
        item->setGeometry(14, 24 + 22 * i, 374, 20);
        group_->addButton(item, i);
        items_.append(item);
    }
}

int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < items_.size()) {
        items_[index]->setChecked(true);
        return;
    }
    // No item chosen: an exclusive group cannot uncheck its last button.
    group_->setExclusive(false);
    for (QRadioButton* item : items_) item->setChecked(false);
    group_->setExclusive(true);
}

void TRadioGroup::SetItemText(int index, const QString& text) {
    if (QRadioButton* item = items_.value(index)) item->setText(text);
}

// ---- dialog -----------------------------------------------------------------------------------------

TQVDatenformat::TQVDatenformat(QWidget* parent) : QDialog(parent) {
    QVDatenformat = this;
    setObjectName("QVDatenformat");
    setModal(true);
    setFixedSize(440, 312);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(8, 8, 424, 258);  // each page holds its group with 8 px below it
    RadioGroupGK = MakePage(PageControl1, &TabSheetGK, "TabSheetGK", "Gauß-Krüger", "RadioGroupGK",
                            "Datenformat: Gauß-Krüger Koordinaten", kLineFormatItems);
    RadioGroupEll = MakePage(PageControl1, &TabSheetEll, "TabSheetEll", "Geographisch", "RadioGroupEll",
                             "Datenformat: Ellipsoidische Koordinaten", kLineFormatItems);
    RadioGroupUTM = MakePage(PageControl1, &TabSheetUTM, "TabSheetUTM", "UTM", "RadioGroupUTM",
                             "Datenformat: UTM- Koordinaten", kLineFormatItems);
    RadioGroupXYZ = MakePage(PageControl1, &TabSheetXYZ, "TabSheetXYZ", "3d-Kart.-Koordinaten", "RadioGroupXYZ",
                             "Datenformat: 3D-Kart.-Koordinaten", kCartesianItemCount);
    ApplyItems(RadioGroupGK, kProjectedItems, 0);
    ApplyItems(RadioGroupUTM, kProjectedItems, 0);
    ApplyItems(RadioGroupEll, kGeographicItems, 0);
    ApplyItems(RadioGroupXYZ, kCartesianItems, 0);

    BitBtn1 = MakeButton(this, "BitBtn1", "OK", 248, 278);
    BitBtn2 = MakeButton(this, "BitBtn2", "Abbrechen", 344, 278);
    BitBtn1->setDefault(true);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

TQVDatenformat::~TQVDatenformat() {
    UnregisterWindowPlace(this);
    RegisterLanguageSetter("SetLanguageDatenformat", nullptr);
    if (QVDatenformat == this) QVDatenformat = nullptr;
}

void TQVDatenformat::FormCreate() {
    ReadWindowPlace(this, "Datenformat", false);
    RegisterWindowPlace("Datenformat", this);
    SetLanguageDatenformat(platform::UiLanguage);
    RegisterLanguageSetter("SetLanguageDatenformat", SetLanguageDatenformat);
}

void SetLanguageDatenformat(int language) {
    if (!QVDatenformat || (language != 0 && language != 1)) return;
    TQVDatenformat& d = *QVDatenformat;
    texts::ApplyTexts(&d, kTexts, language);
    for (const texts::TextRow& row : kPageTexts) {
        auto* page = d.findChild<QWidget*>(QString::fromLatin1(row.object));
        const int tab = page ? d.PageControl1->indexOf(page) : -1;
        if (tab >= 0) d.PageControl1->setTabText(tab, U8(language == 0 ? row.german : row.english));
    }
    ApplyItems(d.RadioGroupGK, kProjectedItems, language);
    ApplyItems(d.RadioGroupEll, kGeographicItems, language);
    ApplyItems(d.RadioGroupUTM, kProjectedItems, language);
    ApplyItems(d.RadioGroupXYZ, kCartesianItems, language);
}

std::span<const ItemText> ProjectedFormatItems() { return kProjectedItems; }
std::span<const ItemText> GeographicFormatItems() { return kGeographicItems; }
std::span<const ItemText> CartesianFormatItems() { return kCartesianItems; }

// ---- the main window's command ------------------------------------------------------------------

void TQV::SpdBtn1DfParaClick(QObject* sender) {
    if (!QVDatenformat) return;
    TQVDatenformat& d = *QVDatenformat;
    const bool start = sender == SpdBtn1DfPara || sender == Menu1Datenformat;
    SystemState& s = start ? StartSystem : TargetSystem;

    d.setWindowTitle(U8(start ? platform::Tr("BRELMOND: Auswahl der Datenformate Start-System",
                                             "BRELMOND: Selection of data-format Start-System")
                              : platform::Tr("BRELMOND: Auswahl der Datenformate Ziel-System",
                                             "BRELMOND: Selection of data-format Target-System")));

    // The page of the side's coordinate type comes first; the start side's other input format
    // leaves the page as it was.
    QRadioButton* gk = start ? RdBtn1GK : RdBtn2GK;
    QRadioButton* dms = start ? RdBtn1EllDMS : RdBtn2EllDMS;
    QRadioButton* dez = start ? RdBtn1EllDez : RdBtn2EllDez;
    QRadioButton* utm = start ? RdBtn1UTM : RdBtn2UTM;
    QRadioButton* xyz = start ? RdBtn1XYZ : RdBtn2XYZ;
    if (gk->isChecked()) d.PageControl1->setCurrentWidget(d.TabSheetGK);
    else if (dms->isChecked() || dez->isChecked()) d.PageControl1->setCurrentWidget(d.TabSheetEll);
    else if (utm->isChecked()) d.PageControl1->setCurrentWidget(d.TabSheetUTM);
    else if (xyz->isChecked()) d.PageControl1->setCurrentWidget(d.TabSheetXYZ);

    d.RadioGroupGK->SetItemIndex(LineFormatIndex(s.GKFormat, s.GKOrder));
    d.RadioGroupEll->SetItemIndex(LineFormatIndex(s.GeoFormat, s.GeoOrder));
    d.RadioGroupUTM->SetItemIndex(LineFormatIndex(s.UTMFormat, s.UTMOrder));
    d.RadioGroupXYZ->SetItemIndex(CartesianIndex(s.XYZFormat));

    if (d.exec() != QDialog::Accepted) return;

    // A group without a chosen item (a stored value out of range that the user left alone) keeps
    // the side's setting.
    auto take = [](const TRadioGroup* group, int32_t* format, int32_t* order) {
        const int i = group->ItemIndex();
        if (i < 0) return;
        *order = i % 2 != 0 ? 1 : 0;
        *format = i / 2;
    };
    take(d.RadioGroupGK, &s.GKFormat, &s.GKOrder);
    take(d.RadioGroupEll, &s.GeoFormat, &s.GeoOrder);
    take(d.RadioGroupUTM, &s.UTMFormat, &s.UTMOrder);
    if (d.RadioGroupXYZ->ItemIndex() >= 0) s.XYZFormat = d.RadioGroupXYZ->ItemIndex();

    ShowDataFormatLabels(&StartSystem);
}
