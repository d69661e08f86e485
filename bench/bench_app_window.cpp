// The main window driven as a user drives it (offscreen): the file transformation started by
// "Transform" in file mode (progress form, status texts, the count of the target file, the target
// view when asked for) against the file-transformation core on the same file, and the single point
// recomputed by changes of the target projection list while a result is shown.
//
// Systems: Germany "DHDN (Bessel 1841)" "GK Zone 3 (CM 9E)" to Germany "ETRS89 (GRS 80)"
// "UTM Zone 32N" through the rows' shifts, chosen in the window's lists; both sides projected,
// "easting northing height" lines. The message boxes are answered by the platform's test doubles,
// so no modal box waits for a hand.
//
// Usage: bench_app_window [points of the file run, default 100000] [recomputations, default 2000]
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/forms/tqv.h"
#include "app/globals.h"
#include "app/program.h"
#include "bench/point_file_generator.h"
#include "geodesy/projection_dispatch.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "points/file_transformation.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The entry of the box's list with that (Windows-1252) text, chosen as a user does.
void Choose(QComboBox* box, const char* cp1252Text) {
    const QString text = QString::fromStdString(platform::Cp1252ToUtf8(cp1252Text));
    const int i = box->findText(text);
    if (i < 0) {
        std::fprintf(stderr, "%s: no entry %s\n", box->objectName().toUtf8().constData(), cp1252Text);
        std::exit(1);
    }
    box->setCurrentIndex(i);
    emit box->textActivated(box->itemText(i));
}

void ChooseSystem(TQV& qv, int side, const char* area, const char* datum, const char* projection) {
    Choose(side == 1 ? qv.ComboArea1 : qv.ComboArea2, area);
    Choose(side == 1 ? qv.ComboGeoDatum1 : qv.ComboGeoDatum2, datum);
    Choose(side == 1 ? qv.ComboProjection1 : qv.ComboProjection2, projection);
}

void Type(QLineEdit* e, const char* text) {
    e->setFocus();
    e->setText(QString::fromLatin1(text));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long points = argc > 1 ? std::atol(argv[1]) : 100000;
    const int recomputations = argc > 2 ? std::atoi(argv[2]) : 2000;

    QTemporaryDir dir;
    qputenv("VORNEX_PROGRAM_DIR", dir.path().toUtf8());
    qputenv("VORNEX_USER_DIR", (dir.path() + "/user").toUtf8());
    qputenv("VORNEX_CONFIG_DIR", (dir.path() + "/config").toUtf8());
    if (!platform::EnterProgramDir()) return 1;
    platform::UseCNumericLocale();
    platform::testing::TestServices services;
    std::unique_ptr<TQV> qv(CreateProgramForms());
    CompleteMainForm(*qv);
    qv->show();
    QApplication::processEvents();

    ChooseSystem(*qv, 1, "Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
    ChooseSystem(*qv, 2, "Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
    qv->RdBtn1GK->click();
    qv->RdBtn2GK->click();
    StartSystem.GKFormat = TargetSystem.GKFormat = 1;  // the data-format dialog's "easting northing height"
    std::printf("%u cores\n", std::thread::hardware_concurrency());

    // ---- the single point, recomputed by the target projection list --------------------------------
    Type(qv->EditRechts1GK, "3512345.678");
    Type(qv->EditHoch1GK, "5712345.678");
    Type(qv->EditName1GK, "P1");
    Type(qv->EditHoehe1GK, "123.456");
    qv->SpdBtn1To2->click();
    QApplication::processEvents();
    const char* projections[] = {"UTM Zone 32N", "GK CM 9E"};
    std::vector<double> each;
    for (int i = 0; i < recomputations; ++i) {
        const auto t0 = Clock::now();
        Choose(qv->ComboProjection2, projections[i % 2]);  // a result is shown: the list change recomputes
        each.push_back(Seconds(t0));
    }
    if (!each.empty()) {
        std::sort(each.begin(), each.end());
        double sum = 0;
        for (double s : each) sum += s;
        std::printf("single point, %d recomputations by the target projection list: mean %.3f ms, median %.3f ms, "
                    "slowest %.3f ms\n",
                    recomputations, 1000.0 * sum / each.size(), 1000.0 * each[each.size() / 2], 1000.0 * each.back());
    }
    Choose(qv->ComboProjection2, "UTM Zone 32N");

    // ---- the file run -----------------------------------------------------------------------------
    const std::string start = (dir.path() + "/run.ein").toStdString();
    const std::string target = (dir.path() + "/run.aus").toStdString();
    const std::string coreTarget = (dir.path() + "/core.aus").toStdString();
    // points over the zone, in the start row's projection
    benchfile::Generate(start, points, StartSystem, 47.6, 7.2, 7.6, 2.8);
    services.fileDialogs.ExpectOpen(start);
    qv->SpdBtn1OpenDatei->click();
    qv->RdBtn1GK->setChecked(true);
    qv->RdBtn2GK->setChecked(true);
    services.fileDialogs.ExpectSave(target);
    qv->SpdBtn2FileSaveAs->click();

    // Each way several times, alternately (five times, more often for a small file, up to twenty-five:
    // about ten million points in all); the fastest of each counts (the machine may be busy).
    const int passes = static_cast<int>(std::clamp<long>(10000000 / std::max(points, 1L), 5, 25));
    for (const bool view : {false, true}) {
        qv->CheckBox2View->setChecked(view);
        QApplication::processEvents();
        double window = 1e9, core = 1e9;
        int64_t counted = 0;
        for (int pass = 0; pass < passes; ++pass) {
            std::remove(target.c_str());
            const auto t0 = Clock::now();
            qv->SpdBtn1To2->click();
            window = std::min(window, Seconds(t0));
            QApplication::processEvents();

            FileTransformJob job;
            job.start = StartSystem;
            job.target = TargetSystem;
            CopyField(job.target.PointFile, coreTarget.c_str());
            job.geoid = CurrentGeoid;
            job.choices.startType = CoordType::GK;
            job.choices.targetType = CoordType::GK;
            job.choices.startDatumText = "DHDN (Bessel 1841)";
            job.choices.targetDatumText = "ETRS89 (GRS 80)";
            std::remove(coreTarget.c_str());
            const auto t1 = Clock::now();
            const FileTransformResult r = TransformFileCore(job, dir.path().toStdString());
            core = std::min(core, Seconds(t1));
            counted = r.counted;
        }
        std::printf("file run of %ld points%s: window %.4f s, core %.4f s (%lld counted): window / core %.2f\n", points,
                    view ? " with the target view" : "", window, core, static_cast<long long>(counted), window / core);
    }
    qv->CheckBox2View->setChecked(false);
    return 0;
}
