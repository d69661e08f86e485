// The main window's Google Earth and map buttons of the target side: the target point (or the target
// point file in file mode) written as KML and shown in Google Earth, or looked up on a web map in the
// browser. Which of the buttons was pressed does not matter.
#include <QAction>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/forms/tqv.h"
#include "app/globals.h"
#include "app/google_earth.h"
#include "app/text_editor.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "points/input_checks.h"

namespace {

// The target side's coordinate type by its checked radio button.
CoordType TargetCoordType(const TQV& q) {
    if (q.RdBtn2GK->isChecked()) return CoordType::GK;
    if (q.RdBtn2EllDMS->isChecked()) return CoordType::EllDMS;
    if (q.RdBtn2EllDez->isChecked()) return CoordType::EllDez;
    if (q.RdBtn2XYZ->isChecked()) return CoordType::XYZ;
    if (q.RdBtn2UTM->isChecked()) return CoordType::UTM;
    return CoordType::InputFormat;  // none checked: no line is a point
}

void ShowError(const char* text) {
    platform::ShowMessage(platform::Tr("Fehler", "Error"), text, platform::Icon::Error, platform::Buttons::Ok);
}

}  // namespace

void TQV::ButtonGoogleEarthEllDMSClick(QObject* /*sender*/) {
    const std::string kmlPath = platform::MapFixedWindowsPath(kKmlWindowsPath);
    std::FILE* kml = std::fopen(kmlPath.c_str(), "wb");
    if (!kml) {
        ShowError("Error: Could not open KML-file!");
        return;
    }
    WriteKmlHeader(kml);

    if (MenuDateiEingabe->isChecked()) {
        const std::string pointFile(TargetSystem.PointFile, ::strnlen(TargetSystem.PointFile, sizeof TargetSystem.PointFile));
        std::FILE* in = nullptr;
        if (!OpenFileRetry(&in, pointFile, "rb")) {
            ShowError("Error: Could not open file!");
            std::fclose(kml);
            return;
        }
        WriteKmlPointFile(in, kml, TargetSystem, TargetCoordType(*this));
        std::fclose(in);
    } else {
        WriteKmlPlacemark(kml, TargetSystem.GeoPoint.name, sizeof TargetSystem.GeoPoint.name,
                          Wgs84PositionOf(TargetSystem));
    }

    WriteKmlFooter(kml);
    const bool written = std::ferror(kml) == 0;
    if (std::fclose(kml) != 0 || !written) {
        // A file cut short (disk full) is not shown as if it held the points.
        ShowError("Error: Could not open KML-file!");
        return;
    }

    std::string folder;
    if (GetGoogleEarthPath(&folder) == 0) {
        std::string program = folder;
        if (!program.empty() && program.back() != platform::kSep) program += platform::kSep;
        program += kGoogleEarthProgram;
        StartGoogleEarth(program, kmlPath);
    } else {
        ShowError("Error: Could not read Google Earth settings from Registry!");
    }
}

void TQV::ButtonMapEllDMSClick(QObject* /*sender*/) {
    const std::string address = MapAddress(Wgs84PositionOf(TargetSystem));
    std::string command;
    platform::Processes& processes = *platform::Current().processes;
    // When the browser does not start, a box names the address and the reason.
    if (GetBrowserCommand(&command) == 0)
        ShowNotOpened(address, processes.Start(BrowserProgram(command), {address}));
    else
        ShowNotOpened(address, processes.OpenDocument(address));  // the desktop's default browser
}

void WireGoogleEarth(TQV& qv) {
    for (QPushButton* b : {qv.ButtonGoogleEarthEllDMS, qv.ButtonGoogleEarthXYZ, qv.ButtonGoogleEarthGK,
                           qv.ButtonGoogleEarthEllDez, qv.ButtonGoogleEarthUTM, qv.ButtonGoogleEarthDatei})
        QObject::connect(b, &QAbstractButton::clicked, &qv, [&qv, b] { qv.ButtonGoogleEarthEllDMSClick(b); });
    for (QPushButton* b :
         {qv.ButtonMapEllDMS, qv.ButtonMapXYZ, qv.ButtonMapGK, qv.ButtonMapEllDez, qv.ButtonMapUTM})
        QObject::connect(b, &QAbstractButton::clicked, &qv, [&qv, b] { qv.ButtonMapEllDMSClick(b); });
}
