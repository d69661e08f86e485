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

// The lines of a start file, each with its line feed when it had one; CR LF is read as LF. A line
// longer than kMaxStartLineBytes is not held: it is passed over to its line feed and given as too long,
// so that a file without line ends cannot take all memory. A read error ends the lines, and the line
// it cut short is not given: its first part would pass for a point of its own.
class LineReader {
public:
    enum class Got { Line, TooLong, End, ReadError };

    explicit LineReader(std::FILE* f) : f_(f), buf_(1 << 16) {}

    // Appends the next line to `to` (nothing for a line too long, at the end and at a read error).
    Got Next(std::string& to) {
        const std::size_t begin = to.size();
        std::size_t length = 0;
        bool tooLong = false;
        for (;;) {
            if (pos_ == end_ && !Fill()) {
                if (failed_) {
                    to.resize(begin);
                    return Got::ReadError;
                }
                if (length == 0) return Got::End;
                ++number_;
                return tooLong ? Got::TooLong : Got::Line;  // a last line without line feed
            }
            const char* start = buf_.data() + pos_;
            const void* nl = std::memchr(start, '\n', end_ - pos_);
            const std::size_t n = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - start) + 1 : end_ - pos_;
            if (!tooLong && length + n > kMaxStartLineBytes) {
                tooLong = true;
                to.resize(begin);
            }
            if (!tooLong) to.append(start, n);
            length += n;
            pos_ += n;
            if (nl) {
                ++number_;
                if (tooLong) return Got::TooLong;
                StripCr(to, begin);
                return Got::Line;
            }
        }
    }
    // The number of the line given last, counted from 1.
    int64_t LineNumber() const { return number_; }

private:
    bool Fill() {
        pos_ = end_ = 0;
        if (failed_) return false;  // nothing after a read error is trusted
        end_ = std::fread(buf_.data(), 1, buf_.size(), f_);
        if (end_ < buf_.size() && std::ferror(f_)) failed_ = true;
        return end_ > 0;
    }
    // "\r\n" becomes "\n", as a text stream of the platform reads it.
    static void StripCr(std::string& to, std::size_t begin) {
        if (to.size() >= begin + 2 && to[to.size() - 2] == '\r') to.erase(to.size() - 2, 1);
    }

    std::FILE* f_;
    std::vector<char> buf_;
    std::size_t pos_ = 0, end_ = 0;
    bool failed_ = false;
    int64_t number_ = 0;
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
    lineRefused_ = false;
    lineGeoidFailed_ = false;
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
    if (*counted) {
        if (lineGeoidFailed_) ++geoidFailed_;
    } else if (lineRefused_) {
        ++notTransformed_;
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
    for (;;) {
        line.clear();
        const LineReader::Got got = reader.Next(line);
        if (got == LineReader::Got::End) break;
        if (got == LineReader::Got::ReadError) {
            readFailed_ = true;
            break;
        }
        if (got == LineReader::Got::TooLong) {
            TooLongLine(errors, reader.LineNumber());
            continue;
        }
        if (ProcessLine(line, out, errors, &counted) == LineKind::Routine && counted) count.Count();
    }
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
    // thread in file order. At most kBlocksPerWorker blocks per worker are under way at once; a block
    // ends after kLinesPerBlock lines or once it holds kBlockBytes, and no block is begun while the
    // blocks under way hold kBytesInFlight, so what is in flight stays within a bound in bytes however
    // long the lines are (a file of short lines never comes near it).
    struct Line {
        std::size_t begin = 0, length = 0;  // in the block's bytes
        int64_t tooLong = 0;                // the line's number when it was too long to be read in
    };
    struct Block {
        std::string bytes;        // the lines one after the other, with their line feeds
        std::vector<Line> lines;
        std::string out, errors;
        std::vector<uint8_t> counted;  // per line: 1 counted, 0 not
        int64_t tokenReports = 0;
        int64_t notTransformed = 0, geoidFailed = 0;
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
        std::string line;  // the line as the routines take it (the NMEA routine pads it in place)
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
            b->counted.assign(b->lines.size(), 0);
            b->tokenReports = 0;
            copy->notTransformed_ = copy->geoidFailed_ = 0;
            b->ranRoutine = false;
            b->failure = nullptr;
            DivertTokenReports(&b->tokenReports);
            try {
                MemoryStream o(&b->out), e(&b->errors);
                bool counted = false;
                for (std::size_t i = 0; i < b->lines.size(); ++i) {
                    const Line& l = b->lines[i];
                    if (l.tooLong) {
                        copy->TooLongLine(withErrors ? e.get() : nullptr, l.tooLong);
                        continue;
                    }
                    line.assign(b->bytes, l.begin, l.length);
                    if (copy->ProcessLine(line, o.get(), withErrors ? e.get() : nullptr, &counted) ==
                        LineKind::Routine) {
                        b->ranRoutine = true;
                        b->counted[i] = counted ? 1 : 0;
                    }
                }
            } catch (...) {
                b->failure = std::current_exception();
            }
            DivertTokenReports(nullptr);
            b->notTransformed = copy->notTransformed_;
            b->geoidFailed = copy->geoidFailed_;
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
        b->lines.reserve(kLinesPerBlock);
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
    std::size_t bytesInFlight = 0;  // of the lines of the blocks under way
    while (!atEnd || !inFlight.empty()) {
        // Keep the workers fed, within the bound of the bytes in flight.
        while (!atEnd && !free.empty() && (inFlight.empty() || bytesInFlight < kBytesInFlight)) {
            // the block freed last: a file of long lines keeps using the few blocks that its bound
            // allows, and only their memory grows to the lines' size
            Block* b = free.back();
            b->bytes.clear();
            b->lines.clear();
            while (b->lines.size() < kLinesPerBlock && b->bytes.size() < kBlockBytes) {
                Line l;
                l.begin = b->bytes.size();
                const LineReader::Got got = reader.Next(b->bytes);
                if (got == LineReader::Got::End || got == LineReader::Got::ReadError) {
                    // the lines before a read error are whole and go through; nothing after it
                    if (got == LineReader::Got::ReadError) readFailed_ = true;
                    atEnd = true;
                    break;
                }
                l.length = b->bytes.size() - l.begin;
                if (got == LineReader::Got::TooLong) l.tooLong = reader.LineNumber();
                b->lines.push_back(l);
            }
            if (b->lines.empty()) break;
            free.pop_back();
            b->done = false;
            inFlight.push_back(b);
            bytesInFlight += b->bytes.size();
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
        bytesInFlight -= b->bytes.size();
        if (b->failure) std::rethrow_exception(b->failure);
        for (int64_t k = 0; k < b->tokenReports; ++k) ShowInputError("");
        notTransformed_ += b->notTransformed;
        geoidFailed_ += b->geoidFailed;
        std::fwrite(b->out.data(), 1, b->out.size(), out);
        if (errors) std::fwrite(b->errors.data(), 1, b->errors.size(), errors);
        for (std::size_t i = 0; i < b->lines.size(); ++i)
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

// A line too long to be read in is no point; its number tells the user where it is.
void FileTransformation::TooLongLine(std::FILE* errors, int64_t number) {
    if (errors)
        std::fprintf(errors,
                     Tr("falsche Eingabe: Zeile %lld ist l\xE4nger als 1 MiB !\n",
                        "Wrong input: line %lld is longer than 1 MiB !\n"),
                     static_cast<long long>(number));
}

void FileTransformation::ErrorLine(std::FILE* errors, const char* format, const std::string& line) {
    lineRefused_ = true;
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
        lineGeoidFailed_ = true;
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
    lineRefused_ = true;
    return false;
}

// The mark replaces every other note of the line: its numbers are no point, so neither a distance
// to a central meridian nor a geoid height applies to them.
std::string FileTransformation::ErrorMark(ChainOutcome shifted) const {
    if (shifted == ChainOutcome::OutsideGrid)
        return Tr("   *** ERROR: Punkt au\xDF" "erhalb des Gitters !!", "   *** ERROR: Point outside of grid !!");
    return chain_->Shift().GridLoaded()
               ? Tr("   *** ERROR: Gitter passt nicht zu Start- und Zielsystem !!",
                    "   *** ERROR: Grid does not fit the start and target systems !!")
               : Tr("   *** ERROR: Gitter konnte nicht geladen werden !!", "   *** ERROR: Grid could not be loaded !!");
}

bool FileTransformation::TargetOutput(std::FILE* out, std::FILE* notes, std::FILE* errors, Routine routine,
                                      const std::string& line, ChainOutcome shifted) {
    if (!choices_.targetType) return true;
    const CoordType type = *choices_.targetType;
    // the line of a point the grid did not shift carries its mark, whatever the format
    auto mark = [&] {
        if (shifted != ChainOutcome::Done) annotation_ = ErrorMark(shifted);
    };
    if (type == CoordType::XYZ) {
        mark();
        WritePointLineXYZ(out, target_, target_.XYZPoint.name, annotation_.c_str());
        return true;
    }
    chain_->DeriveTargetGeo(target_, shifted);
    if (type == CoordType::EllDMS || type == CoordType::EllDez) {
        mark();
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
        mark();
        WritePointLineGK(out, target_, target_.GKPoint.name, annotation_.c_str());
        return true;
    }
    if (type == CoordType::UTM) {
        const int cm = chain_->Target().UtmMeridianFor(lon);
        const double d = MeridianDistanceDeg(lon, cm);
        if (d > MaxMeridianDistanceUTM) note(d);
        chain_->DeriveTargetUTM(target_);
        GeoidStep(routine, false);
        mark();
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
    r.notTransformed = run.NotTransformed();
    r.geoidFailed = run.GeoidFailed();
    r.start = run.Start();
    r.target = run.Target();
    const bool read = !std::ferror(in) && !run.ReadFailed();
    std::fclose(in);
    const bool written = !std::ferror(out) && !std::ferror(errors);
    const bool closedOut = std::fclose(out) == 0;
    const bool closedErrors = std::fclose(errors) == 0;
    r.outcome = written && closedOut && closedErrors ? FileTransformOutcome::Done
                                                     : FileTransformOutcome::TargetWriteFailed;
    if (!read) {
        // A start file that stops delivering (a folder, a lost drive) must not pass for a whole run:
        // the run stopped at the read error, and this box is the first thing the user is told.
        platform::ShowMessage("Brelmond 3.002",
                              std::string(lang == 0 ? "Fehler beim Lesen der Datei \n" : "Error: Cannot read File \n") +
                                  platform::PathForMessage(startPath) +
                                  (lang == 0 ? " !!!\nDie Transformation ist unvollst\xC3\xA4ndig: nur die Zeilen vor dem "
                                               "Lesefehler wurden transformiert."
                                             : " !!!\nThe transformation is incomplete: only the lines before the read "
                                               "error have been transformed."),
                              platform::Icon::Error, platform::Buttons::Ok);
        r.outcome = FileTransformOutcome::StartReadFailed;
    }
    return r;
}
