#include "app/reset.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QToolButton>

#include <cstdio>
#include <cstring>

#include "app/display.h"
#include "app/forms/tqv.h"
#include "app/globals.h"
#include "platform/paths.h"
#include "platform/text_files.h"
#include "points/input_checks.h"

namespace {

void SetPoint(PointRecord& p, double x, double y, double z) {
    CopyField(p.name, "NoName");
    p.x = x;
    p.y = y;
    p.z = z;
}

// The main window's start state: manual input, start side projected, target side geographic DMS,
// Auto-Save and sound off, nothing to save yet, no result to show on a map.
void ResetControls(TQV& qv) {
    for (QFrame* p : {qv.PanelEdit1GK, qv.PanelEdit1XYZ, qv.PanelEdit1EllDMS, qv.PanelEdit1EllDez, qv.PanelEdit1UTM,
                      qv.PanelEdit2GK, qv.PanelEdit2XYZ, qv.PanelEdit2EllDMS, qv.PanelEdit2EllDez, qv.PanelEdit2UTM})
        p->setEnabled(true);
    for (QFrame* p : {qv.PanelEdit1XYZ, qv.PanelEdit1EllDMS, qv.PanelEdit1EllDez, qv.PanelEdit1UTM, qv.PanelEdit2GK,
                      qv.PanelEdit2XYZ, qv.PanelEdit2EllDez, qv.PanelEdit2UTM})
        p->setVisible(false);
    qv.PanelEdit1GK->setVisible(true);
    qv.PanelEdit2EllDMS->setVisible(true);
    qv.RdBtn1GK->setChecked(true);
    qv.RdBtn2EllDMS->setChecked(true);
    qv.CheckBox1View->setChecked(false);
    qv.CheckBox2View->setChecked(false);
    for (QToolButton* b : {qv.SpdBtn1OpenDatei, qv.SpdBtn1FileSaveAs, qv.SpdBtn1DfPara, qv.SpdBtn1EllPara,
                           qv.SpdBtn2FileSaveAs, qv.SpdBtn1GKPara, qv.SpdBtn2DfPara, qv.SpdBtn2GKPara,
                           qv.SpdBtn2EllPara})
        b->setEnabled(true);
    qv.SpdBtn1To2->setEnabled(true);
    qv.SpdBtn1To2->setVisible(true);
    for (QPushButton* b : {qv.BitBtnStart1To2GK, qv.BitBtnStart1To2UTM, qv.BitBtnStart1To2XYZ,
                           qv.BitBtnStart1To2EllDez, qv.BitBtnStart1To2EllDMS, qv.BitBtnStart1To2File}) {
        b->setEnabled(true);
        b->setVisible(true);
    }
    qv.IDM_StartderTransformation1->setEnabled(true);
    qv.IDM_StartderTransformation1->setVisible(true);
    for (QAction* a : {qv.MenuDatei1Open, qv.MenuDatei1SaveAs, qv.MenuDatei2SaveAs, qv.MenuEnde, qv.MenuTrafoPara,
                       qv.MenuHilfe, qv.MenuAbout, qv.BerechnungderTransformationsParameter1, qv.GridShift,
                       qv.Geoidmodell})
        a->setEnabled(true);
    qv.MenuAutoSave->setEnabled(true);
    qv.MenuAutoSave->setChecked(false);
    qv.MenuSound->setEnabled(true);
    qv.MenuSound->setChecked(false);
    qv.SpdBtnSave->setVisible(true);
    qv.MenuManuelleEingabe->setEnabled(true);
    qv.MenuManuelleEingabe->setChecked(true);
    // Manual input: the file-input mark and the other-format choice go with it.
    qv.MenuDateiEingabe->setChecked(false);
    qv.RdBtn1InputFormat->setEnabled(false);
    qv.ComboFileformat->setEnabled(false);
    for (QPushButton* b : qv.GoogleEarthAndMapButtons()) b->setEnabled(false);
}

}  // namespace

ParameterSet NullParameterSet() {
    ParameterSet p{};
    CopyField(p.name, kNullParameterName);
    return p;
}

void ResetToDefaults(SystemState* start, const std::string& dataDir, GeoidSettings* geoid) {
    if (QV) ResetControls(*QV);

    for (int side = 0; side < 2; ++side) {
        SystemState& s = start[side];
        s.GKFormat = 3;
        s.GeoFormat = 3;
        s.UTMFormat = 3;
        s.GeoDecimal = 0;
        s.XYZFormat = 1;
        s.GKOrder = 0;
        s.GeoOrder = 0;
        s.UTMOrder = 0;
        s.Ellipsoid.a = kDefaultEllipsoidA;
        s.Ellipsoid.b = kDefaultEllipsoidB;
        s.Ellipsoid.f = (kDefaultEllipsoidA - kDefaultEllipsoidB) / kDefaultEllipsoidA;
        CopyField(s.Ellipsoid.name, kDefaultEllipsoidName);
        s.UtmMeridianPreset = -1;
        s.UtmMeridian = 0;
        s.UtmFalseEasting = 500000.0;
        s.UtmFalseNorthing = 0.0;
        SetPoint(s.GKPoint, 500000.0, 0.0, 0.0);
        SetPoint(s.UTMPoint, 500000.0, 0.0, 0.0);
        s.UtmZoneInEasting = side == 0 ? 1 : 0;
        s.UtmSouth = 0;
        SetPoint(s.GeoPoint, 0.0, 0.0, 0.0);
        SetPoint(s.XYZPoint, 0.0, 0.0, kDefaultEllipsoidA);
        CreateDefaultFiles(&s, dataDir, side);
    }

    if (QV) {
        const QString label = QString::fromUtf8("[") + QString::fromUtf8(kDefaultEllipsoidName) + "]";
        for (QLabel* l : {QV->LabelSystem1GK, QV->LabelSystem2GK, QV->LabelSystem1EllDez, QV->LabelSystem2EllDez,
                          QV->LabelSystem1EllDMS, QV->LabelSystem2EllDMS, QV->LabelSystem1XYZ, QV->LabelSystem2XYZ,
                          QV->LabelSystem1UTM, QV->LabelSystem2UTM, QV->LabelSystem1Datei, QV->LabelSystem2Datei})
            l->setText(label);
    }

    ParameterSetIndex = 0;
    start[0].Set7P = NullParameterSet();

    if (QV) {
        QV->CheckBoxInversePara->setChecked(false);
        QV->CheckBoxInversePara->setEnabled(false);
        QV->CheckBoxUser7Para->setChecked(false);
    }

    if (geoid) SetGeoidSettingsDefaults(geoid);

    if (QV) {
        QV->ChooseNoGrid();
        if (geoid) ShowTransformationParameters(start[0], *geoid);
    }
}

int CreateDefaultFiles(SystemState* side, const std::string& dataDir, int sideIndex) {
    if (!side) return -1;
    const std::string path = platform::JoinPath(dataDir, sideIndex == 0 ? "NoName.ein" : "NoName.aus");
    CopyField(side->PointFile, path.c_str());
    std::FILE* f = nullptr;
    if (OpenFileRetry(&f, side->PointFile, "a+") && f) std::fclose(f);
    return ShowFileInfo(side, sideIndex);
}

int ShowFileInfo(SystemState* side, int sideIndex) {
    if (!side) return -1;
    const std::string path(side->PointFile, ::strnlen(side->PointFile, sizeof side->PointFile));
    if (QV) {
        QPlainTextEdit* memo = sideIndex == 0 ? QV->Memo1DateiName : QV->Memo2DateiName;
        memo->setPlainText(QString());
        memo->setPlainText(QString::fromLocal8Bit(path.c_str()));
    }
    const int n = CountDataLines(path);
    if (n == -1) return -1;
    side->PointCount = n;
    if (QV) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%5d", n);
        (sideIndex == 0 ? QV->Edit1AnzData : QV->Edit2AnzData)->setText(buf);
    }
    return 0;
}
