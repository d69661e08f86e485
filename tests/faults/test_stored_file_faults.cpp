// The stored files under faults, each run in a second process: a read error, a full disk, a failed
// sync or rename, a kill before the rename, two programs appending at once. After each the old file
// is there byte for byte (or the new one is whole) and the program was told.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "refdata/ellipsoid_list.h"
#include "refdata/parameter_sets.h"
#include "support/file_bytes.h"

namespace {

namespace fs = std::filesystem;

struct Child {
    pid_t pid = -1;
    int out = -1;
};

struct Finished {
    int exitCode = -1;   // -1 when ended by a signal
    int signal = 0;
    std::string out;
    std::vector<std::string> Lines() const { return testfiles::Lines(out); }
};

// Starts the tool with its arguments; faults: "FILE:CALL:ERRNO" or empty (the fault library preloaded).
Child Start(const std::vector<std::string>& args, const std::string& faultFile = "", const std::string& call = "",
            int error = EIO) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        if (!call.empty()) {
            // Under AddressSanitizer the preloaded library comes before its runtime, on purpose.
            const char* asan = std::getenv("ASAN_OPTIONS");
            ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
            ::setenv("LD_PRELOAD", VORNEX_FAULT_SHIM, 1);
            ::setenv("VORNEX_FAULT_FILE", faultFile.c_str(), 1);
            ::setenv("VORNEX_FAULT_CALL", call.c_str(), 1);
            ::setenv("VORNEX_FAULT_ERRNO", std::to_string(error).c_str(), 1);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(VORNEX_STORED_FILE_TOOL));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(VORNEX_STORED_FILE_TOOL, argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    return {pid, pipeFds[0]};
}

Finished Wait(const Child& c) {
    Finished f;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(c.out, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        f.out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(c.out);
    int status = 0;
    while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) f.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) f.signal = WTERMSIG(status);
    return f;
}

Finished RunTool(const std::vector<std::string>& args, const std::string& faultFile = "", const std::string& call = "",
             int error = EIO) {
    return Wait(Start(args, faultFile, call, error));
}

std::vector<ParameterSet> ThreeSets() {
    return {MakeParameterSet("Null-Parameter", 0, 0, 0, 0, 0, 0, 0),
            MakeParameterSet("DHDN-ETRS89", 598.1, 73.7, 418.2, -0.202, -0.045, 2.455, 6.7),
            MakeParameterSet("MGI-ETRS89", 577.326, 90.129, 463.919, 5.137, 1.474, 5.297, 2.4232)};
}

// The names of the folder's entries other than the stored file and its lock: temporaries left over.
std::vector<std::string> Leftovers(const fs::path& dir, const std::set<std::string>& expected) {
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (!expected.count(name)) left.push_back(name);
    }
    return left;
}

class StoredFileFaults : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder's name holds none of the file names the faults are aimed at.
        dir_ = fs::temp_directory_path() / ("vornex_faults_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        sets_ = (dir_ / kParameterSetFileName).string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string StoreThreeSets() {
        EXPECT_EQ(WriteParameterSets(sets_, ThreeSets()), SetFileResult::Ok);
        return testfiles::ReadAll(sets_);
    }

    fs::path dir_;
    std::string sets_;
};

// Regression: a read error was taken for the end of the file, and the append then wrote the cut list
// back (the zero set included gone) and returned Ok.
TEST_F(StoredFileFaults, ReadErrorOnTheSetsIsReportedAndNothingIsWritten) {
    const std::string before = StoreThreeSets();
    const Finished read = RunTool({"read-sets", sets_}, "QV7p.dat", "read");
    EXPECT_EQ(read.Lines(), (std::vector<std::string>{"ReadError 0"}));
    const Finished append = RunTool({"append", sets_, "1", "New"}, "QV7p.dat", "read");
    EXPECT_EQ(append.exitCode, 1);
    EXPECT_EQ(append.Lines(), (std::vector<std::string>{"ReadError"}));
    EXPECT_EQ(testfiles::ReadAll(sets_), before);
    // Read again without the fault, the append keeps every set.
    EXPECT_EQ(RunTool({"append", sets_, "1", "New"}).exitCode, 0);
    std::vector<ParameterSet> sets;
    ASSERT_EQ(ReadParameterSets(sets_, &sets), SetFileResult::Ok);
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_EQ(ParameterSetName(sets[0]), "Null-Parameter");
    EXPECT_EQ(ParameterSetName(sets[3]), "New 1");
}

// Every step of the replacement failing in turn: the old file stays byte for byte, the append is
// reported as failed, and no temporary file is left behind.
TEST_F(StoredFileFaults, FailedWriteSyncOrRenameLeavesTheOldSets) {
    const struct {
        const char* call;
        int error;
    } cases[] = {{"write", ENOSPC}, {"write", EIO}, {"fsync", EIO}, {"rename", EIO}};
    for (const auto& c : cases) {
        const std::string before = StoreThreeSets();
        const Finished append = RunTool({"append", sets_, "1", "New"}, "QV7p.dat", c.call, c.error);
        EXPECT_EQ(append.Lines(), (std::vector<std::string>{"CannotWrite"})) << c.call << " " << c.error;
        EXPECT_EQ(testfiles::ReadAll(sets_), before) << c.call << " " << c.error;
        EXPECT_EQ(Leftovers(dir_, {"QV7p.dat", "QV7p.dat.lock"}), std::vector<std::string>{}) << c.call;
    }
}

// A kill between writing the temporary file and renaming it: the old file is whole.
TEST_F(StoredFileFaults, KillBeforeTheRenameLeavesTheOldSetsWhole) {
    const std::string before = StoreThreeSets();
    const Finished killed = RunTool({"append", sets_, "1", "New"}, "QV7p.dat", "kill-at-rename");
    EXPECT_EQ(killed.signal, SIGKILL);
    EXPECT_EQ(testfiles::ReadAll(sets_), before);
    EXPECT_EQ(Leftovers(dir_, {"QV7p.dat", "QV7p.dat.lock"}).size(), 1u);  // the killed program's temporary file
    // The next program appends as usual (the lock died with the killed one) and removes what the
    // killed one left.
    EXPECT_EQ(RunTool({"append", sets_, "1", "Next"}).exitCode, 0);
    std::vector<ParameterSet> sets;
    ASSERT_EQ(ReadParameterSets(sets_, &sets), SetFileResult::Ok);
    EXPECT_EQ(sets.size(), 4u);
    EXPECT_EQ(Leftovers(dir_, {"QV7p.dat", "QV7p.dat.lock"}), std::vector<std::string>{});
}

// Regression: two programs appending at once shared one temporary file and each wrote back what it
// had read: sets reported Ok were lost, and at times the whole list.
TEST_F(StoredFileFaults, TwoProgramsAppendingAtOnceKeepEverySet) {
    StoreThreeSets();
    const Child a = Start({"append", sets_, "30", "A"});
    const Child b = Start({"append", sets_, "30", "B"});
    const Finished fa = Wait(a);
    const Finished fb = Wait(b);
    EXPECT_EQ(fa.exitCode, 0) << fa.out;
    EXPECT_EQ(fb.exitCode, 0) << fb.out;
    EXPECT_EQ(fa.Lines(), std::vector<std::string>(30, "Ok"));
    EXPECT_EQ(fb.Lines(), std::vector<std::string>(30, "Ok"));
    std::vector<ParameterSet> sets;
    ASSERT_EQ(ReadParameterSets(sets_, &sets), SetFileResult::Ok);
    ASSERT_EQ(sets.size(), 63u);
    EXPECT_EQ(ParameterSetName(sets[0]), "Null-Parameter");
    std::set<std::string> names;
    for (const ParameterSet& s : sets) names.insert(ParameterSetName(s));
    for (int i = 1; i <= 30; ++i) {
        EXPECT_TRUE(names.count("A " + std::to_string(i))) << i;
        EXPECT_TRUE(names.count("B " + std::to_string(i))) << i;
    }
}

// Regression: the ellipsoid list was read record by record until a read failed, so a read error cut
// the list and the form's OK then wrote the cut list.
TEST_F(StoredFileFaults, ReadErrorOnTheEllipsoidListIsNoShorterList) {
    const std::string path = (dir_ / kEllipsoidFileName).string();
    std::vector<EllipsoidRecord> records = DefaultEllipsoidList();
    records.push_back(MakeEllipsoidRecord("Bessel 1841", 6377397.155, 6356078.963, "", ""));
    ASSERT_TRUE(WriteEllipsoidFile(path, records));
    EXPECT_EQ(RunTool({"read-ellipsoids", path}).Lines(), (std::vector<std::string>{"Ok 2"}));
    EXPECT_EQ(RunTool({"read-ellipsoids", path}, "qvellips.dat", "read").Lines(),
              (std::vector<std::string>{"ReadError 0"}));
}

// Regression: on a full disk the settings file was emptied and the save reported done.
TEST_F(StoredFileFaults, SettingsOnAFullDiskStayAsTheyWereAndTheSaveFails) {
    const std::string path = (dir_ / "registry.txt").string();
    ASSERT_EQ(RunTool({"settings", path}).exitCode, 0);
    const std::string before = testfiles::ReadAll(path);
    ASSERT_NE(before.find("Language"), std::string::npos);
    for (const char* call : {"write", "fsync", "rename"}) {
        const Finished save = RunTool({"settings", path}, "registry.txt", call, ENOSPC);
        EXPECT_EQ(save.Lines(), (std::vector<std::string>{"Failed"})) << call;
        EXPECT_EQ(testfiles::ReadAll(path), before) << call;
        EXPECT_EQ(Leftovers(dir_, {"registry.txt"}), std::vector<std::string>{}) << call;
    }
}

// A settings file that cannot be read is no damaged file: it is not set aside, and the defaults the
// program then starts with are never written over it.
TEST_F(StoredFileFaults, UnreadableSettingsAreNotReplacedByTheDefaults) {
    const std::string path = (dir_ / "registry.txt").string();
    ASSERT_EQ(RunTool({"settings", path}).exitCode, 0);
    testfiles::WriteAll(path, testfiles::ReadAll(path) + "I\t7\tOther\n");
    const std::string before = testfiles::ReadAll(path);
    const Finished save = RunTool({"settings", path, "unfault"}, "registry.txt", "read");
    EXPECT_EQ(save.Lines(), (std::vector<std::string>{"Failed"}));
    EXPECT_EQ(testfiles::ReadAll(path), before);
    EXPECT_FALSE(fs::exists(path + ".bad"));
}

}  // namespace
