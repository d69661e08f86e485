#include "app/program.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

#include "app/forms/area_forms.h"
#include "app/forms/data_format.h"
#include "app/forms/ellipsoid_forms.h"
#include "app/forms/geoid_model.h"
#include "app/forms/gk_para.h"
#include "app/forms/grid_datum.h"
#include "app/forms/offset_fit.h"
#include "app/forms/prime_meridian_forms.h"
#include "app/forms/small_forms.h"
#include "app/forms/system_view.h"
#include "app/forms/tqv.h"
#include "app/forms/tqv_clipboard.h"
#include "app/forms/trafo7_compute.h"
#include "app/forms/trafo7_views.h"
#include "app/forms/trafo_para.h"
#include "app/forms/trafo_para_entry.h"
#include "app/google_earth.h"
#include "app/logfile.h"
#include "app/profiles.h"
#include "app/printing.h"

// The program's pictures live in a resource file of the form library; a static library's
// resources are registered explicitly.
static void InitProgramResources() { Q_INIT_RESOURCE(resources); }

// ---- the main window's commands of the other forms ------------------------------------------------

void WireSideDialogs(TQV& qv) {
    if (!QVDatenformat) new TQVDatenformat(&qv);
    if (!QVGKPara) new TQVGKPara(&qv);
    if (!QVEllPara) new TQVEllPara(&qv);
    // Each command learns its side from the control that ran it.
    auto button = [&qv](QToolButton* b, void (TQV::*handler)(QObject*)) {
        QObject::connect(b, &QToolButton::clicked, &qv, [&qv, b, handler] { (qv.*handler)(b); });
    };
    auto item = [&qv](QAction* a, void (TQV::*handler)(QObject*)) {
        QObject::connect(a, &QAction::triggered, &qv, [&qv, a, handler] { (qv.*handler)(a); });
    };
    button(qv.SpdBtn1DfPara, &TQV::SpdBtn1DfParaClick);
    button(qv.SpdBtn2DfPara, &TQV::SpdBtn1DfParaClick);
    item(qv.Menu1Datenformat, &TQV::SpdBtn1DfParaClick);
    item(qv.Menu2Datenformat, &TQV::SpdBtn1DfParaClick);
    button(qv.SpdBtn1GKPara, &TQV::SpdBtn1GKParaClick);
    button(qv.SpdBtn2GKPara, &TQV::SpdBtn1GKParaClick);
    item(qv.Menu1GKPara, &TQV::SpdBtn1GKParaClick);
    item(qv.Menu2GKPara, &TQV::SpdBtn1GKParaClick);
    button(qv.SpdBtn1EllPara, &TQV::SpdBtn1EllParaClick);
    button(qv.SpdBtn2EllPara, &TQV::SpdBtn1EllParaClick);
    item(qv.Menu1EllPara, &TQV::SpdBtn1EllParaClick);
    item(qv.Menu2EllPara, &TQV::SpdBtn1EllParaClick);
}

void WireGeoidModel(TQV& qv) {
    QObject::connect(qv.Geoidmodell, &QAction::triggered, &qv, [&qv] { qv.GeoidmodellClick(); });
    QObject::connect(qv.BtnGeoidPara, &QAbstractButton::clicked, &qv, [&qv] { qv.GeoidmodellClick(); });
    // The database button's hint reaches the main window's status bar as every control's does.
    if (FormGeoidmodellBrelmond) FormGeoidmodellBrelmond->SpdBtnEGG97Pfad->installEventFilter(&qv);
}

void WireGridDatum(TQV& qv) {
    QObject::connect(qv.GridShift, &QAction::triggered, &qv, [&qv] { qv.btnGridDatumshiftClick(); });
    QObject::connect(qv.btnGridDatumshift, &QPushButton::clicked, &qv, [&qv] { qv.btnGridDatumshiftClick(); });
}

void WireTrafoPara(TQV& qv) {
    if (!TrafoPara) new TTrafoPara(&qv);
    if (!TrafoParaNeu) new TTrafoParaNeu(&qv);
    QObject::connect(qv.MenuTrafoPara, &QAction::triggered, &qv, [&qv] { qv.MenuTrafoParaClick(); });
    QObject::connect(qv.BtnTrafoPara2, &QPushButton::clicked, &qv, [&qv] { qv.MenuTrafoParaClick(); });
}

void WireTrafo7Compute(TQV& qv) {
    if (!Trafo7Compute) new TTrafo7Compute(&qv);
    if (!ViewErgebnisTrafoBerechnung) new TViewErgebnisTrafoBerechnung(&qv);
    if (!QV7PGewichtung) new TQV7PGewichtung(&qv);
    if (!FormStuetzpunktfilter) new TFormStuetzpunktfilter(&qv);
    // Closing a file view by its window button unchecks the dialog's box that showed it.
    if (QVViewDatei1)
        QVViewDatei1->onClosed.push_back([] {
            if (Trafo7Compute) Trafo7Compute->CheckBoxViewStart->setChecked(false);
        });
    if (QVViewDatei2)
        QVViewDatei2->onClosed.push_back([] {
            if (Trafo7Compute) Trafo7Compute->CheckBoxViewZiel->setChecked(false);
        });
    QObject::connect(qv.BerechnungderTransformationsParameter1, &QAction::triggered, &qv,
                     [&qv] { qv.BerechnungderTransformationsParameter1Click(); });
}

void WireEllipsoidForms(TQV& qv) {
    if (!FormEllipsoid) new TFormEllipsoid(&qv);
    if (!FormEllipsoidEdit) new TFormEllipsoidEdit(&qv);
    if (!FormLengthUnit) new TFormLengthUnit(&qv);
    if (!FormLengthUnitEdit) new TFormLengthUnitEdit(&qv);
    QObject::connect(qv.MenuEllipsoide, &QAction::triggered, &qv, [&qv] { qv.MenuEllipsoideClick(); });
    QObject::connect(qv.MenuLaengeneinheit, &QAction::triggered, &qv, [&qv] { qv.MenuLaengeneinheitClick(); });
}

void WirePrimeMeridian(TQV& qv) {
    QObject::connect(qv.MenuPrimeMeridianClick, &QAction::triggered, &qv, [&qv] { qv.MenuPrimeMeridianClickClick(); });
}

TQV* CreateProgramForms() {
    InitProgramResources();
    // The main form comes first: its creation reads the settings (language, window places) that
    // every later form takes over when it is created.
    auto* qv = new TQV;
    new TQVAboutBox(qv);
    new TQVEnde(qv);
    new TQVViewDatei2(qv);
    new TQVViewDatei1(qv);
    // The data-format, UTM, system-view, parameter-set, estimation, geoid, ellipsoid and grid dialogs
    // join here in their order as they are built.
    new TFormGeoidmodellBrelmond(qv);
    new TFormGeoidmodell(qv);  // the height-offset fit: no command shows it
    new TFormProgress(qv);
    new TFormPrimeMeridian(qv);
    new TFormPrimeMeridianEdit(qv);
    new TFormAreaEdit(qv);
    new TFormTrafoArea(qv);
    new TFormMap(qv);
    new TFormGridDatum(qv);
    return qv;
}

void CompleteMainForm(TQV& qv) {
    qv.WireSinglePoint();
    qv.WirePointFiles();
    WireSideDialogs(qv);
    WireGeoidModel(qv);
    WireGridDatum(qv);
    WireTrafoPara(qv);
    WireTrafo7Compute(qv);
    WireClipboard(qv);
    WireLogfile(qv);
    WirePrinting(qv);
    WireGoogleEarth(qv);
    WireProfiles(qv);
    WireEllipsoidForms(qv);
    WirePrimeMeridian(qv);
    if (qv.FillSystemLists) qv.FillSystemLists();
}
