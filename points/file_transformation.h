// The file transformation: every line of the start side's point file carried into the target system
// and appended to the target side's point file, in the target's coordinate type and data format, one
// output line per input line. Comment lines ("#" first) are copied; lines that fail the input checks
// (also a line with a number token that does not read as what it says, "35x0000", a line that lacks
// one of its coordinates, a name alone or a stray line of a file that holds no points, a projected
// start point that its projection cannot take back, and a target point its projection cannot map
// and take back) go to the error list error.lst, and notes on points far from their central meridian go to the
// error list and onto the output line. A point the chosen grid does not shift (outside the grid, a
// grid that does not fit the two systems or could not be loaded) is written as the line "ERROR" with
// zero coordinates (in the target's type) and marked at its end with "*** ERROR" and the reason, so
// that also a line without a name says what it is; it is listed with its name and the reason and
// not counted. NMEA GGA sentences are one more kind of start line.
//
// The core works on a snapshot taken when the run starts: both side records, the geoid settings, its
// own copy of the active grid and the choices read from the main window. Nothing it reads can change
// under it while the window stays responsive. Every line goes through one PreparedTransformation made
// for the run (prepared_transformation.h). Progress is reported through a callback; the form shows
// the progress, the final message and plays the sound.
//
// Lines are read whole up to 1 MiB (a longer line is listed as too long); CR LF and LF both end a
// line. A read error stops the run before the line it cut short is used. Output is written with
// "\n" line ends, texts in Windows-1252 as the lines carry them. Blocks of lines are computed on
// several threads, for every projection and with or without a geoid model: the prepared
// transformation, the grid and the geoid model's data (made ready by the first line that needs them)
// are shared read-only. The blocks are written in file order; the files are the same byte for byte
// as on one thread. What is under way is bounded in bytes: a block ends after 1024 lines or 1 MiB,
// and no block is begun while the blocks under way hold 16 MiB.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "geodesy/ntv2.h"
#include "geodesy/records.h"
#include "geoid/geoid_settings.h"
#include "points/meridian_distance.h"
#include "points/point_lines.h"
#include "points/prepared_transformation.h"

// A start line longer than this [bytes, its line end counted] is not read in: it is passed over and
// gets its line in the error list, so that a file without line ends cannot take all memory.
inline constexpr std::size_t kMaxStartLineBytes = std::size_t(1) << 20;

// The only entry of the start side's file-format box.
inline constexpr const char* kFileFormatNmeaGGA = "NMEA GGA";

// What the run reads of the main window, taken when it starts.
struct FileTransformChoices {
    CoordType startType = CoordType::GK;       // the checked start radio button
    std::optional<CoordType> targetType;       // the checked target radio button; none: nothing written
    std::string fileFormat = kFileFormatNmeaGGA;  // text of ComboFileformat (start type InputFormat)
    bool user7Para = false;                    // CheckBoxUser7Para
    bool inversePara = false;                  // CheckBoxInversePara
    std::string startDatumText;                // ComboGeoDatum1
    std::string targetDatumText;               // ComboGeoDatum2
    int language = 0;                          // UiLanguage: 0 German, otherwise English
};

struct FileTransformJob {
    SystemState start{};
    SystemState target{};
    GeoidSettings geoid{};
    std::shared_ptr<CGridTrans> grid;          // the run's own grid (SnapshotGrid); null: no grid
    FileTransformChoices choices;
    // Threads the run may use for lines computed side by side: 0 as many as sensible, 1 one thread.
    unsigned maxThreads = 0;
};

// A copy of the active grid object for one run: an NTv2 grid is copied deep, anything else stands
// for no grid. Null for a null grid.
std::shared_ptr<CGridTrans> SnapshotGrid(const CGridTrans* active);

// How often the status text is refreshed, from the start file's point count.
int ProgressStep(int64_t pointCount);

struct FileTransformProgress {
    int64_t counter = 0;   // lines counted as transformed so far
    int percent = 0;       // counter * 100 div the start PointCount, kept within 0..100
    bool statusStep = false;  // counter is a multiple of ProgressStep: the status text is due
};
// Called when the status text is due or the percentage has changed.
using FileTransformProgressFn = std::function<void(const FileTransformProgress&)>;

// "Status: ok | Berechne Datensatz %d" / "Status: ok | Calculate data %d".
std::string ProgressStatusText(int64_t counter, int language);

// One run over open streams. The line routines keep the Part's names; each works on the run's
// records and returns whether the line counts as transformed.
class FileTransformation {
public:
    explicit FileTransformation(FileTransformJob job);

    // Reads `in` to its end, or to a read error (ReadFailed). `errors` may be null (no error list is
    // then kept). Returns the number of lines counted as transformed.
    // A box with only an OK button that the run's code asks for (a geoid grid that cannot be loaded,
    // a geoid file that cannot be opened, an unknown projection) is shown once per run, not once per
    // line: for its duration Run puts a filter in front of platform::Current().messages and takes it
    // away again. A caller that runs the core on another thread installs its services before the
    // thread starts and leaves them alone until the run returns; they are called from the run's
    // threads, one call at a time.
    // A run whose start or target projection code is unknown (ProjectionsKnown false) reads and
    // writes nothing and returns 0; Stopped() then says so.
    int64_t Run(std::FILE* in, std::FILE* out, std::FILE* errors, const FileTransformProgressFn& progress = {});

    // True when every projection the run's lines would go through has a known code: the start's
    // inverse for a projected start (GK type, not the zone system), the target's forward for a
    // projected target. An unknown code shows the box "Could not find projection type" once; the
    // answer is kept, so a second call shows nothing.
    bool ProjectionsKnown();
    bool Stopped() const { return stopped_; }
    // The start file could not be read to its end: the run stopped at the read error, and the line
    // it cut short was not used.
    bool ReadFailed() const { return readFailed_; }
    // Lines the run did not transform (refused into the error list, or written as the "ERROR" line
    // of a point the grid did not shift), and counted lines whose target height carries the note of
    // a failed geoid undulation.
    int64_t NotTransformed() const { return notTransformed_; }
    int64_t GeoidFailed() const { return geoidFailed_; }
    // The run's grid was loaded for it and could not get its memory (the caller shows the box).
    bool GridOutOfMemory() const { return chain_->GridOutOfMemory(); }

    // One line as read, with its line feed when it had one.
    bool TransformLineGK(const std::string& line, std::FILE* target, std::FILE* errors);
    bool TransformLineUTM(const std::string& line, std::FILE* target, std::FILE* errors);
    bool TransformLineEll(const std::string& line, std::FILE* target, std::FILE* errors = nullptr);
    bool TransformLineXYZ(const std::string& line, std::FILE* target, std::FILE* errors = nullptr);
    // The line is padded in place.
    bool TransformLineNMEA(std::string& line, std::FILE* target, std::FILE* errors = nullptr);

    // The records after the run: the last line's start point (in the forms its routine derived) with
    // the central meridian it used, and the last line's target point.
    const SystemState& Start() const { return start_; }
    const SystemState& Target() const { return target_; }

    // Threads for lines computed side by side, at most.
    static constexpr unsigned kMaxWorkers = 16;

private:
    enum class Routine { GK, UTM, Ell, XYZ };
    enum class LineKind { Comment, Skipped, Routine };
    static constexpr std::size_t kLinesPerBlock = 1024;
    static constexpr std::size_t kBlockBytes = std::size_t(1) << 20;
    static constexpr std::size_t kBytesInFlight = std::size_t(16) << 20;

    // One line of the loop: a comment is copied, a short line skipped, any other goes to the start
    // type's routine (*counted: it counts as transformed).
    LineKind ProcessLine(std::string& line, std::FILE* out, std::FILE* errors, bool* counted);
    // Threads for this run (the machine's, at most kMaxWorkers and maxThreads); below 2 the run stays on
    // the calling thread.
    unsigned ParallelWorkers() const;
    int64_t RunParallel(std::FILE* in, std::FILE* out, std::FILE* errors, const FileTransformProgressFn& progress,
                        unsigned workers);
    // The datum shift of the routine's point, then its target line (TargetOutput). A point the grid
    // did not shift is written as the "ERROR" line, listed with its name and the reason and not
    // counted (false).
    bool ShiftAndOutput(std::FILE* target, std::FILE* notes, std::FILE* errors, Routine routine, const std::string& line);
    // The target line of the routine's point. notes: where the far-from-meridian notes are listed
    // (null: not listed); errors: where a line without a true image in the target projection goes
    // (it is then neither written nor counted: false). shifted: how the datum shift went.
    bool TargetOutput(std::FILE* target, std::FILE* notes, std::FILE* errors, Routine routine, const std::string& line,
                      ChainOutcome shifted);
    void GeoidStep(Routine routine, bool projectedTarget);
    // The note at the end of the "ERROR" line of a point the grid did not shift.
    std::string ErrorMark(ChainOutcome shifted) const;
    void ErrorLine(std::FILE* errors, const char* format, const std::string& line);
    // The error-list line of start line `number`, which was longer than kMaxStartLineBytes.
    void TooLongLine(std::FILE* errors, int64_t number);
    // True (and the line in the error list) when the parser could not read a number token as it
    // stands, or the line lacked a coordinate of its layout.
    bool RejectUnreadable(bool readable, bool complete, const std::string& line, std::FILE* errors);
    const char* Tr(const char* german, const char* english) const {
        return choices_.language == 0 ? german : english;
    }

    SystemState start_;
    SystemState target_;
    GeoidSettings geoid_;
    std::shared_ptr<CGridTrans> grid_;
    FileTransformChoices choices_;
    std::shared_ptr<const PreparedTransformation> chain_;  // shared by the run's threads
    unsigned maxThreads_ = 0;
    std::string annotation_;
    std::optional<bool> projectionsKnown_;
    bool stopped_ = false;
    bool readFailed_ = false;
    bool lineRefused_ = false;      // the line in hand went to the error list or became "ERROR"
    bool lineGeoidFailed_ = false;  // the line in hand carries the note of a failed geoid undulation
    int64_t notTransformed_ = 0;
    int64_t geoidFailed_ = 0;
};

// ---- the whole run on the two sides' files -------------------------------------------------------
enum class FileTransformOutcome {
    Done,
    IdenticalFiles,      // start and target are one file (same text, or the same file by another path)
    ErrorListIsPointFile,  // error.lst would replace the start or the target file
    StartNotOpened,      // Cancel in the Retry / Cancel box
    TargetNotOpened,
    ErrorListNotOpened,
    UnknownProjection,   // the start or target projection code is unknown (after its box); nothing opened
    TargetWriteFailed,   // the run went through, but the target file or the error list was not fully written
    StartReadFailed,     // the start file could not be read to its end (after a box): the run stopped at the
                         // read error, the lines before it are written, the output is incomplete
};

struct FileTransformResult {
    FileTransformOutcome outcome = FileTransformOutcome::Done;
    int64_t counted = 0;
    int64_t notTransformed = 0;  // lines refused into the error list or written as "ERROR"
    int64_t geoidFailed = 0;     // counted lines with the note of a failed geoid undulation
    SystemState start{};   // the records after the run (the job's records when it did not run)
    SystemState target{};
};

// Name of the error list in the error-list folder.
inline constexpr const char* kErrorListName = "error.lst";

// Refuses identical start and target files with the box "Fehler: Startdatei und Zieldatei sind
// identisch!" / "Error: Sourcefile and Targetfile are identical!" (caption "Brelmond 3.002"); opens
// the start file for reading, the target file for appending and creates errorListDir/error.lst, each
// through OpenFileRetry; nothing is read or written before all three are open. A projection code
// that the lines would need and that is unknown stops the run before any file is opened. Runs the
// core and closes the three streams.
FileTransformResult TransformFileCore(FileTransformJob job, const std::string& errorListDir,
                                      const FileTransformProgressFn& progress = {});

// True when the two paths name one existing file (also through links or other spellings).
bool SameFile(const std::string& a, const std::string& b);
