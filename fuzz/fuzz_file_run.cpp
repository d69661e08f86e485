// The file transformation on a fuzzed start file: the input's first bytes choose the two systems
// (rows of the built-in table), the coordinate types and layouts of both sides, the switches, the
// BETA2007 grid (when proj-data is installed) and a geoid model; the rest is the start file, into
// which one switch puts a line about as long as the longest line the run reads in (a little shorter
// or longer, filled from the input). The run goes through TransformFileCore with the target file and
// the error list in the scratch folder, on one thread and on two: the files must be the same.
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "points/file_transformation.h"
#include "refdata/crs_table.h"

namespace {

void SetSystem(SystemState* s, uint16_t row, uint8_t layout) {
    const CrsRecord r = CrsRow(row % kBuiltinCrsCount);
    s->Crs = r;
    s->Ellipsoid.a = r.a;
    s->Ellipsoid.b = r.b;
    if (std::fabs(r.a) > 0.0001) s->Ellipsoid.f = (r.a - r.b) / r.a;
    std::memcpy(s->Ellipsoid.name, r.ellipsoid, std::min(sizeof s->Ellipsoid.name, sizeof r.ellipsoid));
    s->Ellipsoid.name[sizeof s->Ellipsoid.name - 1] = '\0';
    s->GKFormat = s->GeoFormat = s->UTMFormat = layout & 3;
    s->GKOrder = s->GeoOrder = s->UTMOrder = (layout >> 2) & 1;
    s->GeoDecimal = (layout >> 3) & 1;
    s->XYZFormat = (layout >> 4) & 1;
    s->UtmMeridianPreset = (layout & 0x20) ? 9 : -1;
    s->UtmSouth = (layout >> 6) & 1;
}

std::string DatumText(const SystemState& s) { return std::string(s.Crs.datum, ::strnlen(s.Crs.datum, sizeof s.Crs.datum)); }

const CGridTrans* Beta2007() {
    static const std::unique_ptr<CGridNTv2Trans> grid = [] {
        auto g = std::make_unique<CGridNTv2Trans>();
        g->filePath = "/usr/share/proj/BETA2007.gsb";
        g->listName = "Germany (DHDN <--> ETRS89)";
        if (!std::filesystem::exists(g->filePath) || !g->Load()) g.reset();
        return g;
    }();
    return grid.get();
}

// The bytes of a file ("" when there is none).
std::string ReadFile(const std::string& path) {
    std::string bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[1 << 16];
        for (std::size_t got; (got = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, got);
        std::fclose(f);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CoordType kTypes[] = {CoordType::GK,  CoordType::EllDMS, CoordType::EllDez,
                                       CoordType::XYZ, CoordType::UTM,    CoordType::InputFormat};
    static const int kGeoidModels[] = {0, 0, 2, 8};
    fuzz::Input in(data, size);
    FileTransformJob job;
    job.choices.startType = kTypes[in.Byte() % 6];
    const uint8_t target = in.Byte() % 6;
    if (target < 5) job.choices.targetType = kTypes[target];
    const uint16_t startRow = in.Word(), targetRow = in.Word();
    SetSystem(&job.start, startRow, in.Byte());
    SetSystem(&job.target, targetRow, in.Byte());
    const uint8_t options = in.Byte();
    job.choices.user7Para = options & 1;
    job.choices.inversePara = options & 2;
    if ((options & 4) && Beta2007()) job.grid = SnapshotGrid(Beta2007());
    job.choices.language = (options >> 3) & 1;
    job.geoid.model = kGeoidModels[(options >> 4) & 3];
    job.choices.startDatumText = DatumText(job.start);
    job.choices.targetDatumText = DatumText(job.target);

    std::string text;
    if (options & 0x80) {
        // the long line: its length around the limit, its place in the file, its bytes
        const uint8_t over = in.Byte();
        const uint16_t place = in.Word();
        text = in.RestText();
        const std::size_t length = kMaxStartLineBytes - 16 + (over & 31);
        std::string line(length, 'x');
        for (std::size_t i = 0; i < length && !text.empty(); ++i) {
            const char c = text[i % text.size()];
            line[i] = c == '\n' ? ' ' : c;
        }
        line.back() = '\n';
        const std::size_t at = text.empty() ? 0 : place % (text.size() + 1);
        text.insert(at, line);
    } else {
        text = in.RestText();
    }
    const std::string start =
        fuzz::WriteScratch("DATA/start.ein", reinterpret_cast<const uint8_t*>(text.data()), text.size());
    const std::string targetPath = fuzz::ScratchDir() + "/DATA/target.aus";
    const std::string listPath = fuzz::ScratchDir() + "/DATA/error.lst";
    std::snprintf(job.start.PointFile, sizeof job.start.PointFile, "%s", start.c_str());
    std::snprintf(job.target.PointFile, sizeof job.target.PointFile, "%s", targetPath.c_str());
    std::string targets[2], lists[2];
    int64_t counted[2] = {};
    for (unsigned threads = 1; threads <= 2; ++threads) {
        std::filesystem::remove(targetPath);
        FileTransformJob run = job;
        run.maxThreads = threads;
        counted[threads - 1] = TransformFileCore(run, fuzz::ScratchDir() + "/DATA").counted;
        targets[threads - 1] = ReadFile(targetPath);
        lists[threads - 1] = ReadFile(listPath);
    }
    if (targets[0] != targets[1] || lists[0] != lists[1] || counted[0] != counted[1]) std::abort();
    return 0;
}
