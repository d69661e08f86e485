#include "points/file_transformation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>
#include <system_error>
#include <vector>

#include "geodesy/cartesian.h"
#include "geodesy/gauss_kruger.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/text_files.h"
#include "points/input_checks.h"
#include "points/nmea.h"

namespace {

// Constants of the distance notes.
constexpr double kNoteRadiusM = 6381000.0;      // radius of the start-side limit
constexpr double kNoteDegToRad = 0.01745329252;  // the program's rounded factor, on purpose
constexpr double kMinMagnitude = 1e-15;         // smallest northing or latitude passed on

// Lines of any length from a stream, each with its line feed when it had one; CR LF is read as LF.
class LineReader {
public:
    explicit LineReader(std::FILE* f) : f_(f), buf_(1 << 16) {}

    bool Next(std::string& line) {
        line.clear();
        for (;;) {
            if (pos_ == end_ && !Fill()) {
                StripCr(line, false);
                return !line.empty();
            }
            const char* start = buf_.data() + pos_;
            const void* nl = std::memchr(start, '\n', end_ - pos_);
            if (nl) {
                const std::size_t n = static_cast<const char*>(nl) - start + 1;
                line.append(start, n);
                pos_ += n;
                StripCr(line, true);
                return true;
            }
            line.append(start, end_ - pos_);
            pos_ = end_;
        }
    }

private:
    bool Fill() {
        pos_ = 0;
        end_ = std::fread(buf_.data(), 1, buf_.size(), f_);
        return end_ > 0;
    }
    // "\r\n" becomes "\n", as a text stream of the platform reads it.
    static void StripCr(std::string& line, bool endsInLf) {
        if (endsInLf && line.size() >= 2 && line[line.size() - 2] == '\r') {
            line.erase(line.size() - 2, 1);
        }
    }

    std::FILE* f_;
    std::vector<char> buf_;
    std::size_t pos_ = 0, end_ = 0;
};

bool HasHeight(int32_t format) { return format == 1 || format >= 3 || format < 0; }

void NameOrNoName(char (&name)[100]) {
    if (name[0] == '\0') CopyField(name, "NoName");
}

void CopyName(PointRecord& to, const PointRecord& from) { std::memcpy(to.name, from.name, sizeof to.name); }

// A value of magnitude below 1e-15 becomes +-1e-15 by its sign.
double OffZero(double v) { return std::fabs(v) < kMinMagnitude ? (v >= 0.0 ? kMinMagnitude : -kMinMagnitude) : v; }

// NormalizeLongitude and NormalizeLatitude of a point (the record's packed fields go through copies).
void NormalizeGeo(PointRecord& geo) {
    double lon = geo.y, lat = geo.x;
    NormalizeLongitude(&lon);
    NormalizeLatitude(&lat);
    geo.y = lon;
    geo.x = lat;
}

// Whether a point d metres from its central meridian lies beyond the note limit
// cos(phi0) x 6381000 x 4.5 degrees, phi0 being the latitude on the central meridian at the line's
// northing, which footLatitudeDeg() computes by the inverse projection. That inverse is needed only
// near the limit: the meridian arc grows by at least b^2/a (or a^2/b) per radian, so |phi0| is at
// most |arc| / (b^2/a), which gives a lower bound of the limit; a point well inside it has no note.
// (The margin of 1 m covers the series' own error many times over.)
template <typename FootLatitude>
bool BeyondNoteLimit(double d, double arcM, const Ellipsoid& ell, float maxDistanceDeg, FootLatitude footLatitudeDeg) {
    const double scale = kNoteRadiusM * (kNoteDegToRad * maxDistanceDeg);
    if (ell.a > 0.0 && ell.b > 0.0) {
        const double minArcPerRad = std::min(ell.b * ell.b / ell.a, ell.a * ell.a / ell.b);
        const double maxPhi = std::fabs(arcM) / minArcPerRad;
        if (maxPhi < 1.5 && d < std::cos(maxPhi) * scale - 1.0) return false;
    }
    return d > std::cos(footLatitudeDeg() * kNoteDegToRad) * scale;
}

std::string Format(const char* format, double value) {
    char buf[128];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// A stream that writes into a string (the output of one block of lines).
class MemoryStream {
public:
    explicit MemoryStream(std::string* into) : into_(into) { f_ = open_memstream(&buf_, &size_); }
    ~MemoryStream() {
        if (f_) std::fclose(f_);
        if (buf_) into_->assign(buf_, size_);
        std::free(buf_);
    }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    std::FILE* get() const { return f_; }

private:
    std::string* into_;
    std::FILE* f_ = nullptr;
    char* buf_ = nullptr;
    std::size_t size_ = 0;
};

// A message box shown during a run is shown once: a geoid file that cannot be opened would otherwise
// ask the user once per line. Boxes that ask a question (more than an OK button) always pass. The
// run's threads come here one at a time.
class OncePerRunMessages final : public platform::MessageBoxes {
public:
    OncePerRunMessages() : inner_(platform::Current().messages) { platform::Current().messages = this; }
    ~OncePerRunMessages() override { platform::Current().messages = inner_; }
    OncePerRunMessages(const OncePerRunMessages&) = delete;
    OncePerRunMessages& operator=(const OncePerRunMessages&) = delete;

    int Show(const std::string& caption, const std::string& text, platform::Icon icon,
             platform::Buttons buttons) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (buttons == platform::Buttons::Ok) {
            const std::string key = caption + '\x1f' + text;
            if (std::find(shown_.begin(), shown_.end(), key) != shown_.end()) return platform::IDOK;
            shown_.push_back(key);
        }
        return inner_->Show(caption, text, icon, buttons);
    }

private:
    platform::MessageBoxes* inner_;
    std::vector<std::string> shown_;
    std::mutex mutex_;
};

// The error line of a point beyond the reach of the start or the target projection.
constexpr const char* kOutsideDomainGerman =
    "falsche Eingabe: %s Punkt au\xDF" "erhalb des Definitionsbereichs der Abbildung !\n";
constexpr const char* kOutsideDomainEnglish = "Wrong input: %s Point outside the domain of the projection !\n";

}  // namespace

// ---- set-up --------------------------------------------------------------------------------------

std::shared_ptr<CGridTrans> SnapshotGrid(const CGridTrans* active) {
    if (!active) return nullptr;
    if (active->type == kGridTypeNTv2)
        if (const auto* ntv2 = dynamic_cast<const CGridNTv2Trans*>(active))
            return std::make_shared<CGridNTv2Trans>(*ntv2);
    return std::make_shared<CGridKeineTrans>();
}

int ProgressStep(int64_t n) {
    if (n < 25) return 1;
    if (n < 250) return 10;
    if (n < 2500) return 100;
    if (n < 25000) return 1000;
    return 5000;
}

std::string ProgressStatusText(int64_t counter, int language) {
    char buf[96];
    std::snprintf(buf, sizeof buf, language == 0 ? "Status: ok | Berechne Datensatz %lld" : "Status: ok | Calculate data %lld",
                  static_cast<long long>(counter));
    return buf;
}

FileTransformation::FileTransformation(FileTransformJob job)
    : start_(job.start),
      target_(job.target),
      geoid_(job.geoid),
      grid_(std::move(job.grid)),
      choices_(std::move(job.choices)),
      maxThreads_(job.maxThreads) {
    ShiftChoice shift;
    shift.grid = grid_.get();  // the run's own copy: loaded here when it is not yet
    shift.user7Para = choices_.user7Para;
    shift.inversePara = choices_.inversePara;
    shift.startDatumText = choices_.startDatumText;
    shift.targetDatumText = choices_.targetDatumText;
    chain_ = std::make_shared<const PreparedTransformation>(start_, target_, shift, geoid_);
    annotation_.reserve(128);
}

// ---- the loop ------------------------------------------------------------------------------------

FileTransformation::LineKind FileTransformation::ProcessLine(std::string& line, std::FILE* out, std::FILE* errors,
                                                            bool* counted) {
    *counted = false;
    if (line[0] == '#') {
        // copied as it stands; a last comment without line end gets one, so that later appends do
        // not run into it
        std::fwrite(line.data(), 1, line.size(), out);
        if (line.back() != '\n') std::fputc('\n', out);
        return LineKind::Comment;
    }
    if (line.size() < 3) return LineKind::Skipped;  // the line feed counts

    switch (choices_.startType) {
    case CoordType::GK: *counted = TransformLineGK(line, out, errors); break;
    case CoordType::EllDMS:
    case CoordType::EllDez: *counted = TransformLineEll(line, out, errors); break;
    case CoordType::XYZ: *counted = TransformLineXYZ(line, out, errors); break;
    case CoordType::UTM: *counted = TransformLineUTM(line, out, errors); break;
    case CoordType::InputFormat:
        // the box offers only NMEA GGA; with any other text no line is a point
        *counted = choices_.fileFormat == kFileFormatNmeaGGA && TransformLineNMEA(line, out, errors);
        break;
    }
    return LineKind::Routine;
}

// Counting and progress, line by line in file order.
class ProgressCounter {
public:
    ProgressCounter(int64_t pointCount, const FileTransformProgressFn& progress)
        : pointCount_(pointCount), step_(ProgressStep(pointCount)), progress_(progress) {}
    void Count() {
        ++counter_;
        FileTransformProgress p;
        p.counter = counter_;
        p.statusStep = counter_ % step_ == 0;
        p.percent = lastPercent_;
        if (pointCount_ != 0) p.percent = static_cast<int>(std::clamp<int64_t>(counter_ * 100 / pointCount_, 0, 100));
        if (progress_ && (p.statusStep || p.percent != lastPercent_)) progress_(p);
        lastPercent_ = p.percent;
    }
    int64_t counter() const { return counter_; }

private:
    int64_t pointCount_;
    int step_;
    const FileTransformProgressFn& progress_;
    int64_t counter_ = 0;
    int lastPercent_ = 0;
};

int64_t FileTransformation::Run(std::FILE* in, std::FILE* out, std::FILE* errors,
                                const FileTransformProgressFn& progress) {
    OncePerRunMessages once;
    if (!ProjectionsKnown()) {
        stopped_ = true;  // every line would become the same stale or zero point
        return 0;
    }
    const unsigned workers = ParallelWorkers();
    if (workers >= 2) return RunParallel(in, out, errors, progress, workers);

    LineReader reader(in);
    std::string line;
    line.reserve(256);
    ProgressCounter count(start_.PointCount, progress);
    bool counted = false;
    while (reader.Next(line))
        if (ProcessLine(line, out, errors, &counted) == LineKind::Routine && counted) count.Count();
    return count.counter();
}

bool FileTransformation::ProjectionsKnown() {
    if (projectionsKnown_) return *projectionsKnown_;
    bool known = true;
    if (choices_.startType == CoordType::GK) known = chain_->Start().ProjectionKnown();
    if (known && choices_.targetType == CoordType::GK) known = chain_->Target().ProjectionKnown();
    if (!known) ShowUnknownProjection();
    projectionsKnown_ = known;
    return known;
}

// ---- the run on several threads ------------------------------------------------------------------
// Every line's output depends on that line alone: each routine sets every field it reads before it
// reads it (the parsers fill the whole point, the derivations the whole target point). So blocks of
// lines are computed side by side on copies of the run's records and written in file order. The
// prepared transformation is shared: its projections, its datum shift and the grid it shifts by are
// only read, and the geoid model's data are made ready once, by the first line that needs them,
// while the other threads wait. Reports of unclean number tokens are counted on the threads and given
// to the status line afterwards, as many as there were.
// The records after the run are those of the thread that computed the last line. (One field can
// tell: when the last line's grid shift fails and the target is cartesian, the target's geographic
// point is the one its thread computed last, which need not be the file's last successful line.
// Nothing shows that field after a run.)

unsigned FileTransformation::ParallelWorkers() const {
    unsigned n = std::min(std::thread::hardware_concurrency(), kMaxWorkers);
    if (maxThreads_ != 0) n = std::min(n, maxThreads_);
    return n;
}

int64_t FileTransformation::RunParallel(std::FILE* in, std::FILE* out, std::FILE* errors,
                                        const FileTransformProgressFn& progress, unsigned workers) {
    // A block of lines on its way: read by this thread, computed by any worker, written by this
    // thread in file order. At most kBlocksPerWorker blocks per worker are under way at once.
    struct Block {
        std::vector<std::string> lines;
        std::size_t count = 0;
        std::string out, errors;
        std::vector<uint8_t> counted;  // per line: 1 counted, 0 not
        int64_t tokenReports = 0;
        bool ranRoutine = false;
        bool done = false;
        SystemState start{}, target{};  // the worker's records after the block, when a routine ran
        std::exception_ptr failure;     // out of memory on a worker: raised again on this thread
    };
    constexpr std::size_t kBlocksPerWorker = 4;

    std::mutex mutex;
    std::condition_variable ready, finished;
    std::deque<Block*> waiting;  // read, not yet taken by a worker
    bool closing = false;
    const bool withErrors = errors != nullptr;

    auto work = [&](FileTransformation* copy) {
        for (;;) {
            Block* b = nullptr;
            {
                std::unique_lock<std::mutex> lock(mutex);
                ready.wait(lock, [&] { return closing || !waiting.empty(); });
                if (waiting.empty()) return;
                b = waiting.front();
                waiting.pop_front();
            }
            b->out.clear();
            b->errors.clear();
            b->counted.assign(b->count, 0);
            b->tokenReports = 0;
            b->ranRoutine = false;
            b->failure = nullptr;
            DivertTokenReports(&b->tokenReports);
            try {
                MemoryStream o(&b->out), e(&b->errors);
                bool counted = false;
                for (std::size_t i = 0; i < b->count; ++i) {
                    if (copy->ProcessLine(b->lines[i], o.get(), withErrors ? e.get() : nullptr, &counted) ==
                        LineKind::Routine) {
                        b->ranRoutine = true;
                        b->counted[i] = counted ? 1 : 0;
                    }
                }
            } catch (...) {
                b->failure = std::current_exception();
            }
            DivertTokenReports(nullptr);
            if (b->ranRoutine) {
                b->start = copy->start_;
                b->target = copy->target_;
            }
            {
                std::lock_guard<std::mutex> lock(mutex);
                b->done = true;
            }
            finished.notify_all();
        }
    };

    std::vector<std::unique_ptr<FileTransformation>> copies;
    for (unsigned w = 0; w < workers; ++w) copies.push_back(std::make_unique<FileTransformation>(*this));
    const std::size_t maxBlocks = kBlocksPerWorker * workers;
    std::vector<std::unique_ptr<Block>> pool(maxBlocks);
    for (auto& b : pool) {
        b = std::make_unique<Block>();
        b->lines.resize(kLinesPerBlock);
    }
    std::deque<Block*> free;
    for (auto& b : pool) free.push_back(b.get());
    std::deque<Block*> inFlight;  // in file order
    // the workers end (and are joined) before the blocks and the copies they work on go away
    std::vector<std::thread> threads;
    struct Joiner {
        std::mutex& mutex;
        std::condition_variable& ready;
        bool& closing;
        std::vector<std::thread>& threads;
        ~Joiner() {
            {
                std::lock_guard<std::mutex> lock(mutex);
                closing = true;
            }
            ready.notify_all();
            for (auto& t : threads) t.join();
        }
    } joiner{mutex, ready, closing, threads};
    for (unsigned w = 0; w < workers; ++w) threads.emplace_back(work, copies[w].get());


    LineReader reader(in);
    ProgressCounter count(start_.PointCount, progress);
    bool atEnd = false;
    while (!atEnd || !inFlight.empty()) {
        // Keep the workers fed.
        while (!atEnd && !free.empty()) {
            Block* b = free.front();
            std::size_t n = 0;
            while (n < kLinesPerBlock && reader.Next(b->lines[n])) ++n;
            if (n == 0) {
                atEnd = true;
                break;
            }
            if (n < kLinesPerBlock) atEnd = true;
            free.pop_front();
            b->count = n;
            b->done = false;
            inFlight.push_back(b);
            {
                std::lock_guard<std::mutex> lock(mutex);
                waiting.push_back(b);
            }
            ready.notify_one();
        }
        if (inFlight.empty()) break;
        // Write the oldest block once it is computed.
        Block* b = inFlight.front();
        {
            std::unique_lock<std::mutex> lock(mutex);
            finished.wait(lock, [&] { return b->done; });
        }
        inFlight.pop_front();
        if (b->failure) std::rethrow_exception(b->failure);
        for (int64_t k = 0; k < b->tokenReports; ++k) ShowInputError("");
        std::fwrite(b->out.data(), 1, b->out.size(), out);
        if (errors) std::fwrite(b->errors.data(), 1, b->errors.size(), errors);
        for (std::size_t i = 0; i < b->count; ++i)
            if (b->counted[i]) count.Count();
        if (b->ranRoutine) {
            // the records after the run: those after the last block in which a line was computed
            start_ = b->start;
            target_ = b->target;
        }
        free.push_back(b);
    }
    return count.counter();
}

void FileTransformation::ErrorLine(std::FILE* errors, const char* format, const std::string& line) {
    if (errors) std::fprintf(errors, format, line.c_str());
}

// A number token that reads as something else than it says ("35x0000" as 35) would put a wrong point
// into the target file, and so would a line that lacks a coordinate (a name alone, a stray line of a
// file that holds no points): the line goes to the error list instead.
bool FileTransformation::RejectUnreadable(bool readable, bool complete, const std::string& line, std::FILE* errors) {
    if (!readable) {
        ErrorLine(errors, Tr("falsche Eingabe: %s ung\xFCltige Zahl !\n", "Wrong input: %s Invalid number !\n"), line);
        return true;
    }
    if (!complete) {
        ErrorLine(errors, Tr("falsche Eingabe: %s Koordinaten fehlen !\n", "Wrong input: %s Coordinates missing !\n"),
                  line);
        return true;
    }
    return false;
}

// ---- start lines ---------------------------------------------------------------------------------

bool FileTransformation::TransformLineGK(const std::string& line, std::FILE* target, std::FILE* errors) {
    annotation_.clear();
    if (line.empty()) return false;
    bool complete = false;
    const bool readable = ParsePointLineGK(line.c_str(), &start_, &complete);
    if (RejectUnreadable(readable, complete, line, errors)) return false;
    PointRecord& gk = start_.GKPoint;

    const PreparedSide& side = chain_->Start();
    if (side.ZoneSystem()) {
        const double m = side.QuadrantLength();
        if (gk.y > m || gk.y < -m) {
            ErrorLine(errors, Tr("falsche Eingabe: %s Betrag Hochwert zu gro\xDF !\n", "Wrong input: %s North value too big !\n"),
                      line);
            return false;
        }
        const int i0 = start_.Crs.i0;
        const int cm = CentralMeridianFromZoneEasting(gk.x, i0);
        if (cm < 0) {
            ErrorLine(errors,
                      Tr("falsche Eingabe: %s Negative Kennziffer f\xFCr den Meridianstreifen !\n",
                         "Wrong input: %s Negative zone code for central meridian !\n"),
                      line);
            return false;
        }
        if (cm > 360) {
            ErrorLine(errors,
                      Tr("falsche Eingabe: %s Falsche Kennziffer f\xFCr den Meridianstreifen !\n",
                         "Wrong input: %s Wrong zone code for central meridian !\n"),
                      line);
            return false;
        }
        // Start distance note: the limit is 4.5 degrees of longitude at the latitude of the line's
        // northing on the central meridian.
        const double falseEasting = i0 == 6 ? ((cm + 3) / 6 + 0.5) * 1000000.0 : (cm / 3 + 0.5) * 1000000.0;
        const double d = std::fabs(gk.x - falseEasting);
        if (BeyondNoteLimit(d, gk.y, start_.Ellipsoid, MaxMeridianDistanceGK, [&] {
                PointRecord foot{}, onMeridian = gk;
                onMeridian.x = 500000.0;
                GKToEll(&foot, onMeridian, start_.Ellipsoid, 0, static_cast<double>(i0));
                return foot.x;
            })) {
            annotation_ = Format(Tr("   ***S*** Abstand zum HM > %.0lf km !!", "   ***S*** Distance to CM > %.0lf km !!"),
                                 d * 0.001);
            if (errors) std::fprintf(errors, "%s: %s\n", gk.name, annotation_.c_str());
        }
        gk.y = OffZero(gk.y);
        start_.Crs.i1 = cm;
        GKToEll(&start_.GeoPoint, gk, start_.Ellipsoid, cm, static_cast<double>(i0));
    } else {
        double lat = start_.GeoPoint.x, lon = start_.GeoPoint.y;
        const ChainOutcome r = side.Inverse(gk.x, gk.y, &lat, &lon);
        if (r != ChainOutcome::UnknownProjection) {  // an unknown code writes nothing
            start_.GeoPoint.x = lat;
            start_.GeoPoint.y = lon;
        }
        if (r == ChainOutcome::ProjectionRefused) {
            // beyond the reach of the projection: the inverse's position is not the line's point
            ErrorLine(errors, Tr(kOutsideDomainGerman, kOutsideDomainEnglish), line);
            return false;
        }
    }

    PointRecord& geo = start_.GeoPoint;
    NormalizeGeo(geo);
    geo.z = HasHeight(start_.GKFormat) ? gk.z : 0.0;
    CopyName(geo, gk);
    NameOrNoName(geo.name);
    EllToXYZ(&start_.XYZPoint, geo, start_.Ellipsoid);
    CopyName(start_.XYZPoint, geo);
    return ShiftAndOutput(target, errors, errors, Routine::GK, line);
}

bool FileTransformation::TransformLineUTM(const std::string& line, std::FILE* target, std::FILE* errors) {
    annotation_.clear();
    if (line.empty()) return false;
    bool complete = false;
    const bool readable = ParsePointLineUTM(line.c_str(), &start_, &complete);
    if (RejectUnreadable(readable, complete, line, errors)) return false;
    PointRecord& utm = start_.UTMPoint;

    const double m = chain_->Start().QuadrantLength();
    if (utm.y > m || utm.y < -m) {
        ErrorLine(errors, Tr("falsche Eingabe: %s Betrag Hochwert zu gro\xDF !\n", "Wrong input: %s Northing to big !\n"),
                  line);
        return false;
    }
    // The central meridian: the fixed one, or that of the zone number in front of the easting. Held
    // in double until it is known to be a meridian, so that an absurd easting cannot overflow.
    const double cmValue = start_.UtmMeridianPreset != -1
                               ? static_cast<double>(start_.UtmMeridianPreset)
                               : 6.0 * std::trunc(utm.x * 0.000001) - 183.0;
    if (!(cmValue >= -180.0)) {
        ErrorLine(errors,
                  Tr("falsche Eingabe: %s -> keine korrekte Kennziffer f\xFCr den Meridianstreifen !\n",
                     "Wrong input: %s -> wrong zone code for meridian!\n"),
                  line);
        return false;
    }
    if (cmValue > 180.0) {
        ErrorLine(errors,
                  Tr("falsche Eingabe: %s Falsche Kennziffer f\xFCr den Meridianstreifen !\n",
                     "Wrong input: %s -> wrong zone code for meridian!\n"),
                  line);
        return false;
    }
    const int cm = static_cast<int>(cmValue);
    const bool south = start_.UtmSouth != 0;
    const bool zoneInEasting = start_.UtmZoneInEasting != 0;

    // Start distance note. Eastings without zone number are measured from the false easting 500000.
    const int zone = (cm + 183) / 6;
    const double falseEasting = zoneInEasting ? (zone + 0.5) * 1000000.0 : 500000.0;
    const double d = std::fabs(utm.x - falseEasting);
    // the northing of the southern hemisphere counts from the false northing 10000000
    const double arc = south ? utm.y - 10000000.0 : utm.y;
    if (BeyondNoteLimit(d, arc / 0.9996, start_.Ellipsoid, MaxMeridianDistanceUTM, [&] {
            PointRecord foot{}, onMeridian = utm;
            onMeridian.x = zoneInEasting ? 31500000.0 : 500000.0;
            UTMToEll(&foot, onMeridian, start_.Ellipsoid, 3, south, zoneInEasting);
            return foot.x;
        })) {
        annotation_ = Format(Tr("   ***S*** Abstand zum HM > %.0lf km !!", "   ***S*** Distance to CM > %.0lf km !!"),
                             d * 0.001);
        if (errors) std::fprintf(errors, "%s: %s\n", utm.name, annotation_.c_str());
    }
    utm.y = OffZero(utm.y);
    start_.UtmMeridian = cm;
    UTMToEll(&start_.GeoPoint, utm, start_.Ellipsoid, cm, south, zoneInEasting);

    PointRecord& geo = start_.GeoPoint;
    NormalizeGeo(geo);
    geo.z = HasHeight(start_.UTMFormat) ? utm.z : 0.0;
    CopyName(geo, utm);
    NameOrNoName(geo.name);
    EllToXYZ(&start_.XYZPoint, geo, start_.Ellipsoid);
    CopyName(start_.XYZPoint, geo);
    return ShiftAndOutput(target, errors, errors, Routine::UTM, line);
}

bool FileTransformation::TransformLineEll(const std::string& line, std::FILE* target, std::FILE* errors) {
    annotation_.clear();
    if (choices_.startType != CoordType::InputFormat) {
        if (line.empty()) return false;
        // formats 0 and 2 leave the height 0
        bool complete = false;
        const bool readable = ParsePointLineGeo(line.c_str(), &start_, &complete);
        if (RejectUnreadable(readable, complete, line, errors)) return false;
    }
    PointRecord& geo = start_.GeoPoint;
    NormalizeGeo(geo);
    geo.x = OffZero(geo.x);
    EllToXYZ(&start_.XYZPoint, geo, start_.Ellipsoid);
    CopyName(start_.XYZPoint, geo);
    NameOrNoName(start_.XYZPoint.name);
    return ShiftAndOutput(target, nullptr, errors, Routine::Ell, line);
}

bool FileTransformation::TransformLineXYZ(const std::string& line, std::FILE* target, std::FILE* errors) {
    annotation_.clear();
    if (line.empty()) return false;
    bool complete = false;
    const bool readable = ParsePointLineXYZ(line.c_str(), &start_, &complete);
    if (RejectUnreadable(readable, complete, line, errors)) return false;
    return ShiftAndOutput(target, nullptr, errors, Routine::XYZ, line);
}

bool FileTransformation::TransformLineNMEA(std::string& line, std::FILE* target, std::FILE* errors) {
    if (!ReadNmeaGGA(line, &start_.GeoPoint)) return false;
    return TransformLineEll(line, target, errors);
}

// ---- target lines --------------------------------------------------------------------------------

void FileTransformation::GeoidStep(Routine routine, bool projectedTarget) {
    if (geoid_.model == 0) return;
    if (chain_->ApplyGeoidToTargetHeights(start_, target_) == ChainOutcome::GeoidFailed) {
        const bool shortText = routine == Routine::GK && projectedTarget;
        annotation_ = Tr("    *** Fehler beim Berechnen der Geoidundulation!!",
                         shortText ? "    *** Error calculation geoid undulation!!"
                                   : "    *** Error when calculate geoid undulation!!");
    }
}

bool FileTransformation::ShiftAndOutput(std::FILE* target, std::FILE* notes, std::FILE* errors, Routine routine,
                                        const std::string& line) {
    // The geographic start point of the projected, UTM and geographic routines is the one they made
    // the cartesian point from.
    const StartPointForm form = routine == Routine::XYZ ? StartPointForm::Cartesian : StartPointForm::Geographic;
    const ChainOutcome shifted = chain_->ShiftPoint(start_, target_, true, form);
    if (shifted == ChainOutcome::Done) return TargetOutput(target, notes, errors, routine, line, shifted);
    // A point the grid did not shift (outside every sub-grid, a grid that fits the two systems
    // neither way, a grid file that could not be read) keeps its "ERROR" line, so that the target
    // file has one line per input line, but it is no transformed point: the error list says why, and
    // the line is not counted. The zero point of the "ERROR" line gets no notes of its own in the list.
    if (errors) {
        const char* reason = Tr("%s: Punkt au\xDF" "erhalb des Gitters !\n", "%s: Point outside of grid !\n");
        if (shifted != ChainOutcome::OutsideGrid)
            reason = chain_->Shift().GridLoaded()
                         ? Tr("%s: Gitter passt nicht zu Start- und Zielsystem !\n",
                              "%s: Grid does not fit the start and target systems !\n")
                         : Tr("%s: Gitter konnte nicht geladen werden !\n", "%s: Grid could not be loaded !\n");
        const char* name = start_.XYZPoint.name[0] != '\0' ? start_.XYZPoint.name : "NoName";
        std::fprintf(errors, reason, name);
    }
    TargetOutput(target, nullptr, nullptr, routine, line, shifted);
    return false;
}

bool FileTransformation::TargetOutput(std::FILE* out, std::FILE* notes, std::FILE* errors, Routine routine,
                                      const std::string& line, ChainOutcome shifted) {
    if (!choices_.targetType) return true;
    const CoordType type = *choices_.targetType;
    if (type == CoordType::XYZ) {
        WritePointLineXYZ(out, target_, target_.XYZPoint.name, annotation_.c_str());
        return true;
    }
    chain_->DeriveTargetGeo(target_, shifted);
    if (type == CoordType::EllDMS || type == CoordType::EllDez) {
        WritePointLineGeo(out, target_, target_.GeoPoint.name, annotation_.c_str());
        return true;
    }

    // The target note of a point far from the target's central meridian.
    const bool listNotes = routine == Routine::GK || routine == Routine::UTM;
    const char* noteDe = routine == Routine::Ell ? "   *** Z*** Abstand zum HM > %.1f\xB0 !!"
                                                 : "   ***Z*** Abstand zum HM > %.1f\xB0 !!";
    const char* noteEn = routine == Routine::Ell ? "   *** Z*** Distance to CM > %.1f\xB0 !!"
                                                 : "   ***Z*** Distance to CM > %.1f\xB0 !!";
    auto note = [&](double distance) {
        annotation_ = Format(Tr(noteDe, noteEn), distance);
        if (listNotes && notes) std::fprintf(notes, "%s: %s\n", start_.XYZPoint.name, annotation_.c_str());
    };
    const double lon = target_.GeoPoint.y;

    if (type == CoordType::GK) {
        if (chain_->Target().ZoneSystem()) {
            const int cm = CentralMeridianForLongitude(lon, target_.Crs.i0);
            target_.Crs.i1 = cm;
            const double d = MeridianDistanceDeg(lon, cm);
            if (d > MaxMeridianDistanceGK) note(d);
            chain_->DeriveTargetGK(target_, cm);
        } else if (chain_->DeriveTargetProjected(target_) != ChainOutcome::Done) {
            // no true image in the target projection (an unknown code stops the run before this)
            ErrorLine(errors, Tr(kOutsideDomainGerman, kOutsideDomainEnglish), line);
            return false;
        }
        GeoidStep(routine, true);
        WritePointLineGK(out, target_, target_.GKPoint.name, annotation_.c_str());
        return true;
    }
    if (type == CoordType::UTM) {
        const int cm = chain_->Target().UtmMeridianFor(lon);
        const double d = MeridianDistanceDeg(lon, cm);
        if (d > MaxMeridianDistanceUTM) note(d);
        chain_->DeriveTargetUTM(target_);
        GeoidStep(routine, false);
        WritePointLineUTM(out, target_, target_.UTMPoint.name, annotation_.c_str());
    }
    return true;
}

// ---- the whole run -------------------------------------------------------------------------------

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    const bool same = std::filesystem::equivalent(a, b, ec);
    return !ec && same;
}

FileTransformResult TransformFileCore(FileTransformJob job, const std::string& errorListDir,
                                      const FileTransformProgressFn& progress) {
    FileTransformResult r;
    r.start = job.start;
    r.target = job.target;
    const int lang = job.choices.language;
    const std::string startPath(job.start.PointFile, strnlen(job.start.PointFile, sizeof job.start.PointFile));
    const std::string targetPath(job.target.PointFile, strnlen(job.target.PointFile, sizeof job.target.PointFile));

    if (startPath == targetPath || SameFile(startPath, targetPath)) {
        platform::ShowMessage("Brelmond 3.002",
                              lang == 0 ? "Fehler: Startdatei und Zieldatei sind identisch!"
                                        : "Error: Sourcefile and Targetfile are identical!",
                              platform::Icon::Error, platform::Buttons::Ok);
        r.outcome = FileTransformOutcome::IdenticalFiles;
        return r;
    }
    const std::string errorListPath = platform::JoinPath(errorListDir, kErrorListName);
    if (SameFile(errorListPath, startPath) || SameFile(errorListPath, targetPath)) {
        // creating the error list would empty the user's point file
        platform::ShowMessage("Brelmond 3.002",
                              lang == 0 ? "Fehler: Start- oder Zieldatei ist die Fehlerliste error.lst!"
                                        : "Error: Sourcefile or Targetfile is the error list error.lst!",
                              platform::Icon::Error, platform::Buttons::Ok);
        r.outcome = FileTransformOutcome::ErrorListIsPointFile;
        return r;
    }

    FileTransformation run(std::move(job));
    if (run.GridOutOfMemory()) ShowGridMemoryMessage();
    if (!run.ProjectionsKnown()) {
        r.outcome = FileTransformOutcome::UnknownProjection;
        return r;
    }

    std::FILE* in = nullptr;
    std::FILE* out = nullptr;
    std::FILE* errors = nullptr;
    if (!OpenFileRetry(&in, startPath, "rb")) {
        r.outcome = FileTransformOutcome::StartNotOpened;
        return r;
    }
    if (!OpenFileRetry(&out, targetPath, "ab")) {
        std::fclose(in);
        r.outcome = FileTransformOutcome::TargetNotOpened;
        return r;
    }
    if (!OpenFileRetry(&errors, errorListPath, "wb")) {
        std::fclose(in);
        std::fclose(out);
        r.outcome = FileTransformOutcome::ErrorListNotOpened;
        return r;
    }
    // Big output buffers: one write per block instead of one per line.
    std::setvbuf(out, nullptr, _IOFBF, 1 << 16);

    r.counted = run.Run(in, out, errors, progress);
    r.start = run.Start();
    r.target = run.Target();
    const bool read = !std::ferror(in);
    std::fclose(in);
    const bool written = !std::ferror(out) && !std::ferror(errors);
    const bool closedOut = std::fclose(out) == 0;
    const bool closedErrors = std::fclose(errors) == 0;
    r.outcome = written && closedOut && closedErrors ? FileTransformOutcome::Done
                                                     : FileTransformOutcome::TargetWriteFailed;
    if (!read) {
        // a start file that stops delivering (a folder, a lost drive) must not pass for a whole run
        platform::ShowMessage("Brelmond 3.002",
                              std::string(lang == 0 ? "Fehler beim Lesen der Datei \n" : "Error: Cannot read File \n") +
                                  platform::PathForMessage(startPath) + " !!!\n",
                              platform::Icon::Error, platform::Buttons::Ok);
        r.outcome = FileTransformOutcome::StartReadFailed;
    }
    return r;
}
