#include "app/program.h"

#include "app/forms/area_forms.h"
#include "app/forms/data_format.h"
#include "app/forms/ellipsoid_forms.h"
#include "app/forms/geoid_model.h"
#include "app/forms/grid_datum.h"
#include "app/forms/offset_fit.h"
#include "app/forms/prime_meridian_forms.h"
#include "app/forms/small_forms.h"
#include "app/forms/tqv.h"
#include "app/forms/tqv_clipboard.h"
#include "app/forms/trafo7_compute.h"
#include "app/forms/trafo_para.h"
#include "app/google_earth.h"
#include "app/logfile.h"
#include "app/profiles.h"
#include "app/printing.h"

// The program's pictures live in a resource file of the form library; a static library's
// resources are registered explicitly.
static void InitProgramResources() { Q_INIT_RESOURCE(resources); }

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
