// Speed of the file transformation against PROJ's cs2cs on the same point files, for systems a user
// chooses in the main window: each side's row is looked up in the built-in table by its area, datum
// and projection texts and taken into the side's record as the window's lists do.
//
// Cases (N points each, default N = 1000000, "easting northing height" in and out, projected target):
//   Germany "DHDN (Bessel 1841)" "GK Zone 3 (CM 9E)" -> Germany "ETRS89 (GRS 80)" "UTM Zone 32N"
//     through the two rows' shifts, through BETA2007.gsb, and through the shifts with the EGM96 geoid
//     model (cs2cs with the geoid grid egm96_15.gtx on the target, heights above the geoid);
//   Switzerland "CH1903, Granit87(Bessel 1841)" "LV03" -> "CH1903+ (Bessel 1841)" "LV95" through
//     CHENYX06a.gsb.
// Each case runs through the file-transformation core on one thread and on all threads, and through
// cs2cs at the same output precision (4 decimals; with --3d where the heights change, so that cs2cs
// carries them through the datum shift as the core does). Printed: the times and their ratios to cs2cs, the
// largest difference between the core's and cs2cs's output (easting, northing, height), a checksum
// of each output file (the same on one and on all threads, and across program versions when nothing
// that the files show has changed), and the core's peak memory after every case on 100000 points and
// after every case on 3000000 points: it must not grow with the file.
// First, the peak memory of single runs, each in a process of its own, on one and on all threads:
// 100000 points, and 10000 lines of 100 kB (long remarks after the points), whose lines in flight the run must
// bound in bytes, not in lines.
//
// Usage: bench_file_transformation [points | "memory" (the single runs alone)] [work directory]
//                                  [program directory (Geoid/ww15mgh.grd)]
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/point_file_generator.h"
#include "geodesy/cartesian.h"
#include "geodesy/ntv2.h"
#include "geodesy/projection_dispatch.h"
#include "geoid/egm_grids.h"
#include "platform/paths.h"
#include "points/file_transformation.h"
#include "refdata/crs_table.h"

#ifndef VORNEX_PROJ_DATA
#define VORNEX_PROJ_DATA "/usr/share/proj"  // Debian's proj-data
#endif

namespace {

const std::string kProjData = VORNEX_PROJ_DATA;

struct Row {
    const char* area;
    const char* datum;
    const char* projection;
};

const Row kDhdnGk3 = {"Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)"};
const Row kEtrsUtm32 = {"Germany", "ETRS89 (GRS 80)", "UTM Zone 32N"};
const Row kLv03 = {"Switzerland", "CH1903, Granit87(Bessel 1841)", "LV03"};
const Row kLv95 = {"Switzerland", "CH1903+ (Bessel 1841)", "LV95"};

// The cs2cs definitions of the same systems.
const char* kGk3Def = "+proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=3500000 +y_0=0 +ellps=bessel";
const char* kUtm32Def = "+proj=utm +zone=32 +ellps=GRS80";
const char* kLv03Def =
    "+proj=somerc +lat_0=46.9524055555556 +lon_0=7.43958333333333 +k_0=1 +x_0=600000 +y_0=200000 +ellps=bessel";
const char* kLv95Def =
    "+proj=somerc +lat_0=46.9524055555556 +lon_0=7.43958333333333 +k_0=1 +x_0=2600000 +y_0=1200000 +ellps=bessel";

// A side as the window holds it after its three lists named the row: the row and its ellipsoid,
// points read and written as "easting northing height" (data format 1).
SystemState Side(const Row& r) {
    const int32_t i = FindCrs(r.area, r.datum, r.projection);
    if (i < 0) {
        std::fprintf(stderr, "no row %s / %s / %s in the table\n", r.area, r.datum, r.projection);
        std::exit(1);
    }
    SystemState s{};
    TakeSystemRow(&s, CrsRow(i));
    s.GKFormat = s.UTMFormat = s.GeoFormat = 1;
    s.GeoDecimal = 1;
    s.UtmMeridianPreset = -1;
    return s;
}

struct Case {
    const char* title;
    Row start, target;
    const char* grid;  // file in the proj-data folder, or null
    int geoidModel;    // GeoidModelIndex: 0 none, 2 EGM96
    std::vector<std::string> cs2cs;
    // area of the generated points [deg]
    double lat0, lat1, lon0, lon1;
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

long PeakKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// n points spread over the case's area, projected into its start system by the program itself.
void Generate(const std::string& path, long n, const Case& c) {
    benchfile::Generate(path, n, Side(c.start), c.lat0, c.lat1 - c.lat0, c.lon0, c.lon1 - c.lon0);
}

// FNV-1a of a file's bytes.
unsigned long long Checksum(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    unsigned long long h = 1469598103934665603ULL;
    if (!f) return 0;
    std::vector<unsigned char> buf(1 << 16);
    std::size_t got = 0;
    while ((got = std::fread(buf.data(), 1, buf.size(), f)) > 0)
        for (std::size_t i = 0; i < got; ++i) h = (h ^ buf[i]) * 1099511628211ULL;
    std::fclose(f);
    return h;
}

// The peak memory [KiB] of one run of the core in a process of its own (with what the process had
// when it was forked).
long PeakOfOwnRun(const std::function<void()>& run) {
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        if (run) run();
        _exit(0);
    }
    int status = 0;
    rusage u{};
    wait4(pid, &status, 0, &u);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "run in its own process failed (status %d)\n", status);
        std::exit(1);
    }
    return u.ru_maxrss;
}

// n lines of about `bytes` bytes each: a point of the case's start system and a long remark after it.
void GenerateLongLines(const std::string& path, long n, std::size_t bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::exit(1);
    const std::string name(bytes > 64 ? bytes - 64 : 1, 'n');
    for (long i = 0; i < n; ++i)
        std::fprintf(f, "%.3f %.3f 100.0 P%ld%s\n", 3500000.0 + (i % 1000) * 50.0, 5500000.0 + (i / 1000) * 100.0, i,
                     name.c_str());
    if (std::fclose(f) != 0) std::exit(1);
}

struct CoreRun {
    double seconds = 0.0;
    int64_t counted = 0;
    unsigned long long checksum = 0;
};

CoreRun RunCore(const Case& c, const std::string& in, const std::string& out, const std::string& listDir,
                unsigned threads) {
    std::filesystem::remove(out);
    const auto t0 = std::chrono::steady_clock::now();
    FileTransformJob job;
    job.start = Side(c.start);
    job.target = Side(c.target);
    CopyField(job.start.PointFile, in.c_str());
    CopyField(job.target.PointFile, out.c_str());
    job.choices.startType = CoordType::GK;
    job.choices.targetType = CoordType::GK;
    job.choices.startDatumText = c.start.datum;
    job.choices.targetDatumText = c.target.datum;
    job.geoid.model = c.geoidModel;
    job.maxThreads = threads;
    if (c.grid) {
        // the grid dialog loads the chosen grid before any run
        CGridNTv2Trans g;
        g.filePath = kProjData + "/" + c.grid;
        if (!g.Load()) {
            std::fprintf(stderr, "cannot load %s\n", g.filePath.c_str());
            std::exit(1);
        }
        job.grid = SnapshotGrid(&g);
    }
    const FileTransformResult r = TransformFileCore(job, listDir);
    CoreRun run;
    run.seconds = Seconds(t0);
    run.counted = r.counted;
    if (r.outcome != FileTransformOutcome::Done) {
        std::fprintf(stderr, "file transformation did not run (%d)\n", static_cast<int>(r.outcome));
        std::exit(1);
    }
    run.checksum = Checksum(out);
    return run;
}

// cs2cs with stdin and stdout redirected to files.
double RunCs2cs(const std::string& in, const std::string& out, const std::vector<std::string>& args) {
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int fi = open(in.c_str(), O_RDONLY);
        const int fo = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fi < 0 || fo < 0) _exit(127);
        dup2(fi, 0);
        dup2(fo, 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>("cs2cs"));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        setenv("PROJ_DATA", VORNEX_PROJ_DATA, 1);
        setenv("PROJ_NETWORK", "OFF", 1);
        execvp("cs2cs", argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "cs2cs failed (status %d)\n", status);
        std::exit(1);
    }
    return Seconds(t0);
}

std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        if (i >= s.size()) break;
        const std::size_t j = s.find(' ', i);
        out.push_back(s.substr(i, j == std::string::npos ? std::string::npos : j - i));
        i = j == std::string::npos ? s.size() : j;
    }
    return out;
}

struct Difference {
    double horizontal = 0.0, height = 0.0;
    long lines = 0;
};

// Largest differences of easting/northing and of height between the two outputs, line by line [m].
Difference MaxDifference(const std::string& ours, const std::string& theirs) {
    std::FILE* a = std::fopen(ours.c_str(), "rb");
    std::FILE* b = std::fopen(theirs.c_str(), "rb");
    Difference d;
    char la[512], lb[512];
    while (a && b && std::fgets(la, sizeof la, a) && std::fgets(lb, sizeof lb, b)) {
        double e1, n1, h1, e2, n2, h2;
        if (std::sscanf(la, "%lf %lf %lf", &e1, &n1, &h1) == 3 && std::sscanf(lb, "%lf %lf %lf", &e2, &n2, &h2) == 3) {
            d.horizontal = std::max({d.horizontal, std::fabs(e1 - e2), std::fabs(n1 - n2)});
            d.height = std::max(d.height, std::fabs(h1 - h2));
            ++d.lines;
        }
    }
    if (a) std::fclose(a);
    if (b) std::fclose(b);
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    const bool memoryAlone = argc > 1 && std::strcmp(argv[1], "memory") == 0;
    const long n = argc > 1 && !memoryAlone ? std::atol(argv[1]) : 1000000;
    const std::filesystem::path dir = argc > 2 ? argv[2] : std::filesystem::temp_directory_path() / "vornex_bench";
    const std::string programDir = argc > 3 ? argv[3] : std::filesystem::current_path().string();
    std::filesystem::create_directories(dir);
    CopyField(platform::ProgramDir, programDir.c_str());

    const std::string egm96 = "+geoidgrids=" + kProjData + "/egm96_15.gtx";
    const std::vector<Case> cases = {
        {"DHDN GK3 -> UTM32 via shifts", kDhdnGk3, kEtrsUtm32, nullptr, 0,
         Split(std::string("--3d -f %.4f ") + kGk3Def + " +towgs84=598.1,73.7,418.2,0.202,0.045,-2.455,6.7 +to " +
               kUtm32Def + " +towgs84=0,0,0"),
         47.6, 54.8, 7.6, 10.4},
        {"DHDN GK3 -> UTM32 BETA2007", kDhdnGk3, kEtrsUtm32, "BETA2007.gsb", 0,
         Split(std::string("-f %.4f ") + kGk3Def + " +nadgrids=" + kProjData + "/BETA2007.gsb +to " + kUtm32Def +
               " +towgs84=0,0,0"),
         47.6, 54.8, 7.6, 10.4},
        {"LV03 -> LV95 CHENYX06a", kLv03, kLv95, "CHENYX06a.gsb", 0,
         Split(std::string("-f %.4f ") + kLv03Def + " +nadgrids=" + kProjData + "/CHENYX06a.gsb +to " + kLv95Def +
               " +nadgrids=@null"),
         45.9, 47.7, 6.1, 10.3},
        {"DHDN GK3 -> UTM32 + EGM96", kDhdnGk3, kEtrsUtm32, nullptr, 2,
         Split(std::string("--3d -f %.4f ") + kGk3Def + " +towgs84=598.1,73.7,418.2,0.202,0.045,-2.455,6.7 +to " +
               kUtm32Def + " +towgs84=0,0,0 " + egm96),
         47.6, 54.8, 7.6, 10.4},
    };

    const unsigned cores = std::thread::hardware_concurrency();
    std::printf("%ld points per case, %u cores\n", n, cores);
    const std::string out = (dir / "core.aus").string();

    {
        // Single runs in processes of their own: what one run takes at its peak.
        const Case& c = cases[0];
        const std::string points = (dir / "memory_points.ein").string(), wide = (dir / "memory_wide.ein").string();
        Generate(points, 100000, c);
        GenerateLongLines(wide, 10000, 100000);
        const long idle = PeakOfOwnRun({});
        std::printf("peak memory of one run in a process of its own (a process that runs nothing: %ld KiB):\n", idle);
        for (const auto& [title, path] : {std::pair<const char*, std::string>{"100000 points", points},
                                          std::pair<const char*, std::string>{"10000 lines of 100 kB", wide}}) {
            const long one = PeakOfOwnRun([&] { RunCore(c, path, out, dir.string(), 1); });
            const long all = PeakOfOwnRun([&] { RunCore(c, path, out, dir.string(), 0); });
            std::printf("  %-24s one thread %8ld KiB | all %u threads %8ld KiB\n", title, one, cores, all);
        }
        std::filesystem::remove(points);
        std::filesystem::remove(wide);
        if (memoryAlone) return 0;
    }

    // Peak memory: every case on 100000 points first, then on 3000000 points.
    const std::string small = (dir / "small.ein").string(), large = (dir / "large.ein").string();
    long peakSmall = 0, peakLarge = 0;
    for (const Case& c : cases) {
        Generate(small, 100000, c);
        RunCore(c, small, out, dir.string(), 0);
        RunCore(c, small, out, dir.string(), 1);
    }
    peakSmall = PeakKiB();

    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        // the files of each case stay in the work directory for a look afterwards
        const std::string in = (dir / ("case" + std::to_string(k) + ".ein")).string();
        const std::string caseOut = (dir / ("core" + std::to_string(k) + ".aus")).string();
        const std::string caseRef = (dir / ("cs2cs" + std::to_string(k) + ".aus")).string();
        Generate(in, n, c);
        const CoreRun all = RunCore(c, in, caseOut, dir.string(), 0);
        const CoreRun one = RunCore(c, in, caseOut, dir.string(), 1);
        const double tool = RunCs2cs(in, caseRef, c.cs2cs);
        const Difference d = MaxDifference(caseOut, caseRef);
        std::printf("%-30s cs2cs %7.3f s | core one thread %7.3f s (%.3f x cs2cs) | all threads %7.3f s (%.3f x cs2cs)\n",
                    c.title, tool, one.seconds, one.seconds / tool, all.seconds, all.seconds / tool);
        std::printf("%-30s %lld counted, %ld compared: max |core - cs2cs| %.4f m horizontal, %.4f m height; "
                    "output checksum %016llx (%s on all threads)\n",
                    "", static_cast<long long>(one.counted), d.lines, d.horizontal, d.height, one.checksum,
                    one.checksum == all.checksum ? "the same" : "DIFFERENT");
    }

    for (const Case& c : cases) {
        Generate(large, 3000000, c);
        RunCore(c, large, out, dir.string(), 0);
        RunCore(c, large, out, dir.string(), 1);
    }
    peakLarge = PeakKiB();
    std::printf("core peak memory: %ld KiB after every case on 100000 points, %ld KiB after every case on 3000000 points\n",
                peakSmall, peakLarge);
    std::filesystem::remove(small);
    std::filesystem::remove(large);
    return 0;
}
