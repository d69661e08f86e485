// The user-defined systems file: line kinds, fields, keywords, limits and the load report.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/services.h"
#include "refdata/crs_table.h"
#include "refdata/user_systems.h"

namespace {

// Systems read from Brelmond.def are appended to CrsTable behind the built-in rows, and these
// tests check the rows, the counts and the messages of that load. The fixture points the program
// folder at a directory made for the test and replaces the message boxes by a recorder. A typical
// test writes the file, calls LoadUserDefinedSystems and then looks at CrsCount, User(k) and the
// recorded boxes. The program folder, language, services and row count are globals, so they are
// set before each test. Field rules are checked on ParseUserSystemLine alone, without a file.
struct Box {
    std::string caption, text;
    platform::Icon icon;
};

// Takes the place of the real boxes, so a load never waits for a user. Each call is stored in
// order and answered with OK; the buttons asked for are not recorded.
class RecordingBoxes final : public platform::MessageBoxes {
public:
    std::vector<Box> shown;
    int Show(const std::string& caption, const std::string& text, platform::Icon icon, platform::Buttons) override {
        shown.push_back({caption, text, icon});
        return platform::IDOK;
    }
};

class UserSystemsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep the folders of tests that run at the same time
        // apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("vornex_usersys_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        // Must happen before any load, because the file is looked up in the program folder.
        CopyField(platform::ProgramDir, dir_.string().c_str());
        platform::Services s;
        s.messages = &boxes_;
        platform::Install(s);
        // Language 1 gives the English messages that most checks expect; tests of the German ones
        // switch to 0 themselves.
        platform::UiLanguage = 1;
        // Drops user rows that an earlier test in the same process may have left counted.
        CrsCount = kBuiltinCrsCount;
    }
    // The recorder is a member of the fixture and is destroyed after this step, so the services
    // that point to it are replaced first.
    void TearDown() override {
        platform::Install(platform::Services{});
        std::filesystem::remove_all(dir_);
        CrsCount = kBuiltinCrsCount;
    }
    // Binary mode keeps CR LF and LF exactly as given. Each call replaces the former content, and
    // the stream is closed on return, so a load may follow at once.
    void Write(const std::string& bytes) {
        std::ofstream f(dir_ / "Brelmond.def", std::ios::binary);
        f << bytes;
    }
    // Counts from 0 behind the built-in rows: User(99) is the hundredth user system. The index is
    // not checked against CrsCount.
    const CrsRecord& User(int k) const { return CrsTable[kBuiltinCrsCount + k]; }

    std::filesystem::path dir_;
    RecordingBoxes boxes_;
};

// A line with all 25 fields: three texts, the two axes, seven numbers, the projection name as
// field 13, its keyword as 14, the projection numbers from 15 on, i0 as 23, i1 as 24 and the flag
// as 25.
const std::string kFull =
    "{My Area;My Datum (GRS 80);GRS 80;6378137.0;6356752.31414;0;0;0;0;0;0;0;My TM 9E;A_TM;9.0;0.0;0.9996;"
    "500000.0;0.0;0;0;0;0;0;de.bmp}";

TEST_F(UserSystemsFile, ExampleLineGivesTransverseMercatorRow) {
    Write("# my systems\n" + kFull + "\n");
    // Passing false asks for no report, so a load without refused lines shows no box at all.
    UserSystemsLoad r = LoadUserDefinedSystems(false);
    EXPECT_TRUE(boxes_.shown.empty());
    ASSERT_EQ(r.loaded, 1);
    EXPECT_EQ(CrsCount, kBuiltinCrsCount + 1);
    const CrsRecord& u = User(0);
    EXPECT_STREQ(u.area, "My Area");
    EXPECT_STREQ(u.datum, "My Datum (GRS 80)");
    EXPECT_STREQ(u.ellipsoid, "GRS 80");
    EXPECT_EQ(double(u.a), 6378137.0);
    EXPECT_EQ(double(u.b), 6356752.31414);
    EXPECT_STREQ(u.projection, "My TM 9E");
    EXPECT_EQ(u.type, 1);
    EXPECT_EQ(double(u.p[0]), 9.0);
    EXPECT_EQ(double(u.p[2]), 0.9996);
    EXPECT_EQ(double(u.p[3]), 500000.0);
    EXPECT_STREQ(u.flag, "de.bmp");
    // The line has no field for this code, so a user row carries 0.
    EXPECT_EQ(u.epsg, 0);
}

// One line of the file and what its row holds.
struct LineCase {
    const char* name;
    std::string line;
    // A null area marks the overlong case. The four texts are then compared with runs of repeated
    // letters instead of the pointers stored here.
    const char* area;
    const char* datum;
    const char* ellipsoid;
    double a, b;
    const char* projection;
    int32_t type;
    double p0;
    int32_t i0, i1;
    const char* flag;
};

TEST_F(UserSystemsFile, FieldsOfOneLine) {
    // Fields 4 and 5 with their closing semicolon, so whatever a case appends starts at field 6.
    const std::string ax = "6378137;6356752.31414;";
    const std::vector<LineCase> cases = {
        {"short line: later fields zero", "{A;B;C;" + ax + "}", "A", "B", "C", 6378137.0, 6356752.31414, "", -1,
         0.0, 0, 0, ""},
        // the brace and the line end belong to no field
        {"brace ends the last field", "{A;B;C;" + ax + "1;2;3;4;5;6;7;P;A_GK;1.5}", "A", "B", "C", 6378137.0,
         6356752.31414, "P", 0, 1.5, 0, 0, ""},
        {"blanks around texts trimmed", "{ X ; Y ;  Z ;" + ax + "0;0;0;0;0;0;0; Proj ; A_LAEA ;10;52;0;0;0;0;0;0;0;0; fr.bmp }",
         "X", "Y", "Z", 6378137.0, 6356752.31414, "Proj", 36, 10.0, 0, 0, "fr.bmp"},
        // an empty field keeps the later ones in place
        {"empty field stays a field", "{X;;Y;" + ax + ";;;;;;;P;A_GK;;;;;;;;;3;9;at.bmp}", "X", "", "Y", 6378137.0,
         6356752.31414, "P", 0, 0.0, 3, 9, "at.bmp"},
        {"tabs are no blanks", "{\tX;Y;Z;" + ax + "0;0;0;0;0;0;0;P;A_TM}", "\tX", "Y", "Z", 6378137.0,
         6356752.31414, "P", 1, 0.0, 0, 0, ""},
        {"unknown keyword", "{A;B;C;" + ax + "0;0;0;0;0;0;0;P;A_tm;7}", "A", "B", "C", 6378137.0, 6356752.31414,
         "P", -1, 7.0, 0, 0, ""},
        {"keyword case-sensitive and whole", "{A;B;C;" + ax + "0;0;0;0;0;0;0;P;A_TMX}", "A", "B", "C", 6378137.0,
         6356752.31414, "P", -1, 0.0, 0, 0, ""},
        {"numbers in the C locale", "{A;B;C;6378137,9;6356752.31414;0;0;0;0;0;0;0;P;A_TM;+1e1;-2.5x;abc}", "A",
         "B", "C", 6378137.0, 6356752.31414, "P", 1, 10.0, 0, 0, ""},
        {"overlong texts cut to their field",
         "{" + std::string(70, 'a') + ";" + std::string(90, 'd') + ";" + std::string(70, 'e') + ";" + ax +
             "0;0;0;0;0;0;0;" + std::string(70, 'p') + ";A_UPS;0;0;0;0;0;0;0;0;0;0;abcdefghij.bmp}",
         nullptr, nullptr, nullptr, 6378137.0, 6356752.31414, nullptr, 35, 0.0, 0, 0, "abcdefg"},
        {"fields beyond 25 ignored", "{A;B;C;" + ax + "0;0;0;0;0;0;0;P;A_TM;0;0;0;0;0;0;0;0;6;12;de.bmp;more;x}",
         "A", "B", "C", 6378137.0, 6356752.31414, "P", 1, 0.0, 6, 12, "de.bmp"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        CrsRecord r;
        // A pattern other than zero shows up any field the parser leaves unset. The short line
        // relies on this: its missing numbers must come back as 0 and its missing texts as empty.
        std::memset(&r, 0x55, sizeof r);
        // Called directly, the parser only splits and converts; the loader's checks of line length
        // and axes are not involved here.
        ParseUserSystemLine(c.line, r);
        if (c.area) {
            EXPECT_STREQ(r.area, c.area);
            EXPECT_STREQ(r.datum, c.datum);
            EXPECT_STREQ(r.ellipsoid, c.ellipsoid);
            EXPECT_STREQ(r.projection, c.projection);
        } else {
            // Each field keeps one byte for the terminator: 70 letters are cut to 63 in a 64-byte
            // field, and 90 to 79 in the longer datum field.
            EXPECT_EQ(std::string(r.area), std::string(63, 'a'));
            EXPECT_EQ(std::string(r.datum), std::string(79, 'd'));
            EXPECT_EQ(std::string(r.ellipsoid), std::string(63, 'e'));
            EXPECT_EQ(std::string(r.projection), std::string(63, 'p'));
        }
        // Number parsing stops at the first character that does not fit, so "6378137,9" gives
        // 6378137. In the same line "+1e1" gives 10 for p[0].
        EXPECT_EQ(double(r.a), c.a);
        EXPECT_EQ(double(r.b), c.b);
        // A missing, unknown or differently spelled keyword gives -1, since 0 is already the type
        // of A_GK. The rest of the line is still taken: with A_tm the value 7 arrives in p[0].
        EXPECT_EQ(r.type, c.type);
        EXPECT_EQ(double(r.p[0]), c.p0);
        EXPECT_EQ(r.i0, c.i0);
        EXPECT_EQ(r.i1, c.i1);
        // The flag field holds seven characters, so "abcdefghij.bmp" becomes "abcdefg" and loses
        // its extension.
        EXPECT_STREQ(r.flag, c.flag);
        EXPECT_EQ(r.epsg, 0);
    }
}

// Lines of no interest, such as comments, blank lines and very short ones, are passed over
// uncounted, while system lines with bad axes or excessive length are counted by reason. A refused
// line must not end the load or leave a gap between the rows.
TEST_F(UserSystemsFile, LineKindsCrlfAndRefusedLines) {
    const std::string ok = "{A;B;C;6378137;6356752.31414;0;0;0;0;0;0;0;P;A_TM;9}";
    std::string file;
    file += "#" + ok + "\r\n";                              // comment
    file += " " + ok + "\r\n";                              // blank before the brace: not a system line
    file += "{A;B;}\r\n";                                   // shorter than 10 characters
    file += "\r\n";
    file += ok + "\r\n";                                    // row 1 (CR LF)
    file += "{A;B;C;0;0;0;0;0;0;0;0;0;P;A_TM}\r\n";         // no axes: refused
    file += "{A;B;C;6356752;6378137;0;0;0;0;0;0;0;P;A_TM}\n";  // b > a: refused
    file += "{A;B;C;-1;-2;0;0;0;0;0;0;0;P;A_TM}\n";         // negative: refused
    file += "{" + std::string(1030, 'x') + ";B;C;6378137;6356752;0;0;0;0;0;0;0;P;A_TM}\n";  // overlong: dropped
    // Sits exactly on the limit: the brace, 1000 letters and the 21 characters after them make
    // 1022. One more character would have the line dropped.
    file += "{" + std::string(1000, 'y') + ";B;C;6378137;6356752}\n";  // 1022 characters and line feed: kept
    // The last line has to count without a line end. Equal axes are accepted; only a second axis
    // larger than the first is refused.
    file += "{Last;B;C;6378137;6378137;0;0;0;0;0;0;0;P;A_GK;0;0;0;0;0;0;0;0;6}";  // no line end; a = b is a sphere
    Write(file);
    UserSystemsLoad r = LoadUserDefinedSystems(true);
    EXPECT_EQ(r.loaded, 3);
    // The zero, the swapped and the negative axes. The overlong line is counted separately,
    // although its axes are valid.
    EXPECT_EQ(r.refusedAxes, 3);
    EXPECT_EQ(r.droppedLong, 1);
    EXPECT_EQ(CrsCount, kBuiltinCrsCount + 3);
    EXPECT_STREQ(User(0).area, "A");
    EXPECT_STREQ(User(0).ellipsoid, "C");
    EXPECT_EQ(double(User(0).p[0]), 9.0);
    // The thousand letters were cut to the width of the field, so a look at the first one is
    // enough to identify the row.
    EXPECT_EQ(User(1).area[0], 'y');
    EXPECT_STREQ(User(2).area, "Last");
    EXPECT_EQ(User(2).type, 0);
    // The loaded rows and both kinds of skipped lines share a single box, which is why the texts
    // are searched for as parts of it.
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].caption, "Info");
    EXPECT_NE(boxes_.shown[0].text.find("3 coordinate systems were loaded successfully to database."),
              std::string::npos);
    EXPECT_NE(boxes_.shown[0].text.find("3 system line(s) skipped for invalid ellipsoid axes"), std::string::npos);
    EXPECT_NE(boxes_.shown[0].text.find("1 system line(s) longer than 1022 characters skipped"), std::string::npos);
}

TEST_F(UserSystemsFile, HundredRowsAndTheStopMessage) {
    // A full table alone is no reason for the stop message. It takes a further system line: a
    // comment behind the hundredth row does not trigger it, the line for Area 100 does.
    std::string hundred;
    for (int k = 0; k < 100; ++k) hundred += "{Area " + std::to_string(k) + ";D;E;6378137;6356752;0}\n";

    Write(hundred);
    UserSystemsLoad r = LoadUserDefinedSystems(true);
    EXPECT_EQ(r.loaded, 100);
    EXPECT_FALSE(r.stoppedAtLimit);
    ASSERT_EQ(boxes_.shown.size(), 1u);  // no stop message without a further system line
    EXPECT_EQ(boxes_.shown[0].text, "100 coordinate systems were loaded successfully to database.");

    // The recorder keeps adding up, so it is emptied before the second load to let the indexes
    // start at 0 again.
    boxes_.shown.clear();
    Write(hundred + "# trailing comment\n{Area 100;D;E;6378137;6356752;0}\n");
    r = LoadUserDefinedSystems(true);
    EXPECT_EQ(r.loaded, 100);
    EXPECT_TRUE(r.stoppedAtLimit);
    EXPECT_EQ(CrsCount, kBuiltinCrsCount + 100);
    EXPECT_STREQ(User(99).area, "Area 99");
    // The stop message appears while the file is read and therefore comes before the report with
    // the count.
    ASSERT_EQ(boxes_.shown.size(), 2u);
    EXPECT_EQ(boxes_.shown[0].text,
              "Stopped reading user defined systems. Max. 100 user defined systems are possible!");
    EXPECT_EQ(boxes_.shown[1].text, "100 coordinate systems were loaded successfully to database.");
}

// Every load of a readable file starts again behind the built-in rows. Loading three lines twice
// leaves three rows, not six, and a shorter file takes the surplus rows away.
TEST_F(UserSystemsFile, ReloadWithFewerRowsAndSingularReport) {
    const std::string line = "{A;B;C;6378137;6356752.31414;0}\n";
    Write(line + line + line);
    LoadUserDefinedSystems(false);
    EXPECT_EQ(CrsCount, kBuiltinCrsCount + 3);
    LoadUserDefinedSystems(false);
    EXPECT_EQ(CrsCount, kBuiltinCrsCount + 3);
    Write(line);
    LoadUserDefinedSystems(false);
    EXPECT_EQ(CrsCount, kBuiltinCrsCount + 1);
    EXPECT_TRUE(boxes_.shown.empty());

    platform::UiLanguage = 0;
    Write("# nothing\n");
    LoadUserDefinedSystems(true);
    // A file that exists but holds no system empties the user part of the table, unlike a missing
    // file, which leaves it alone.
    EXPECT_EQ(CrsCount, kBuiltinCrsCount);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    // The German text uses the singular for a count of 0 here.
    EXPECT_EQ(boxes_.shown[0].text, "0 Koordinatensystem wurde erfolgreich in die Datenbasis geladen.");
}

// Two rows are loaded first, so that keeping them can be told apart from resetting the table to
// the built-in ones.
TEST_F(UserSystemsFile, MissingFileKeepsTheTable) {
    Write("{A;B;C;6378137;6356752.31414;0}\n{A;B;C;6378137;6356752.31414;0}\n");
    LoadUserDefinedSystems(false);
    std::filesystem::remove(dir_ / "Brelmond.def");
    UserSystemsLoad r = LoadUserDefinedSystems(true);
    EXPECT_FALSE(r.fileOpened);
    EXPECT_EQ(CrsCount, kBuiltinCrsCount + 2);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].caption, "Info");
    EXPECT_EQ(boxes_.shown[0].icon, platform::Icon::Information);
    EXPECT_EQ(boxes_.shown[0].text, "File 'Brelmond.def' does not exist.");
}

// A Gauss-Krueger system is computed in zones of 3 or 6 degrees: a line with another zone width (i0)
// is refused at the load, so that no side can hold a system that its stored record could not give
// back; the reload report counts it, and a start without the report still tells it.
TEST_F(UserSystemsFile, GaussKruegerZoneWidthOtherThanThreeOrSixIsRefused) {
    // Builds a line whose width lands in field 23, which becomes i0: fourteen fields up to the
    // keyword, eight projection numbers, then the width. The other values stay the same, so only
    // the width decides whether the line is taken.
    auto gk = [](const char* area, const char* width) {
        return std::string("{") + area + ";D;Bessel;6377397.155;6356078.963;0;0;0;0;0;0;0;GK;A_GK;9;0;1;3500000;0;0;0;0;" +
               width + "}\n";
    };
    Write(gk("Three", "3") + gk("Six", "6") + gk("Four", "4") + gk("None", "0") + gk("Twelve", "12") +
          "{TM;D;E;6378137;6356752.31414;0;0;0;0;0;0;0;P;A_TM;9;0;0.9996;500000;0;0;0;0;0}\n");
    UserSystemsLoad r = LoadUserDefinedSystems(true);
    EXPECT_EQ(r.loaded, 3);
    // The widths 4, 0 and 12 are refused. A width of 0, which is also what an absent field gives,
    // is not replaced by a default for this type.
    EXPECT_EQ(r.refusedZoneWidth, 3);
    // The kept rows close up in file order: Six was the second line and TM the sixth, yet they are
    // rows 1 and 2.
    EXPECT_STREQ(User(0).area, "Three");
    EXPECT_EQ(User(0).i0, 3);
    EXPECT_STREQ(User(1).area, "Six");
    EXPECT_STREQ(User(2).area, "TM");  // a zone width of 0 is no matter for other types
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].text,
              "3 coordinate systems were loaded successfully to database.\n"
              "3 system line(s) of type A_GK with a zone width other than 3 or 6 skipped.");

    // At start, without the report: only the refused lines are told, once, in the language in force.
    boxes_.shown.clear();
    platform::UiLanguage = 0;
    // Without the report the count of loaded systems is left out, and the message starts with the
    // file name to say where the skipped lines are.
    r = LoadUserDefinedSystems(false);
    EXPECT_EQ(r.loaded, 3);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].caption, "Info");
    EXPECT_EQ(boxes_.shown[0].text,
              "Brelmond.def:\n3 Systemzeile(n) vom Typ A_GK mit einer Streifenbreite ungleich 3 oder 6 übergangen.");

    // A start whose lines were all taken says nothing.
    boxes_.shown.clear();
    Write(gk("Three", "3"));
    LoadUserDefinedSystems(false);
    EXPECT_TRUE(boxes_.shown.empty());
}

// A Brelmond.def that is no readable file is reported as what it is, and the table stays as it was.
TEST_F(UserSystemsFile, FolderOrUnreadableFileIsReportedAsSuch) {
    Write("{A;B;C;6378137;6356752.31414;0}\n{A;B;C;6378137;6356752.31414;0}\n");
    LoadUserDefinedSystems(false);
    ASSERT_EQ(CrsCount, kBuiltinCrsCount + 2);
    const std::filesystem::path def = dir_ / "Brelmond.def";
    const struct {
        const char* name;
        std::function<void()> make;
        const char* text;  // the start of the box's text
    } cases[] = {
        {"folder", [&] { std::filesystem::create_directory(def); },
         "'Brelmond.def' is a folder, not a file: no user defined systems were loaded."},
        {"link to itself", [&] { std::filesystem::create_symlink("Brelmond.def", def); },
         "The file 'Brelmond.def' cannot be read: Too many levels of symbolic links."},
        // opens, but its first read fails (EIO at address 0)
        {"read error", [&] { std::filesystem::create_symlink("/proc/self/mem", def); },
         "The file 'Brelmond.def' cannot be read: Input/output error."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs the name free. For a symbolic link this removes the link itself and not
        // what it points to.
        std::filesystem::remove_all(def);
        c.make();
        for (bool report : {true, false}) {
            boxes_.shown.clear();
            const UserSystemsLoad r = LoadUserDefinedSystems(report);
            EXPECT_EQ(r.loaded, 0);
            EXPECT_EQ(CrsCount, kBuiltinCrsCount + 2);
            EXPECT_STREQ(User(0).area, "A");
            ASSERT_EQ(boxes_.shown.size(), 1u);
            // Searching backwards from position 0 can only match at the start, so this compares
            // the beginning of the text and leaves room for words that follow.
            EXPECT_EQ(boxes_.shown[0].text.rfind(c.text, 0), 0u) << boxes_.shown[0].text;
            // A failed read must not also announce a count of loaded systems, not even 0.
            EXPECT_EQ(boxes_.shown[0].text.find("coordinate system"), std::string::npos);
        }
    }
    std::filesystem::remove_all(def);
}

// Trimming works in place and removes spaces only, so the texts are writable arrays. In the third
// one the last space goes, but the tab before it ends the trimming and stays.
TEST(UserSystemsText, TrimBlanksAndKeywords) {
    char t1[] = "  a b  ";
    TrimBlanks(t1);
    EXPECT_STREQ(t1, "a b");
    char t2[] = "    ";
    TrimBlanks(t2);
    EXPECT_STREQ(t2, "");
    char t3[] = "\tx\t ";
    TrimBlanks(t3);
    EXPECT_STREQ(t3, "\tx\t");
    EXPECT_EQ(ProjectionTypeForKeyword("A_LCC1_WEST"), 44);
    EXPECT_EQ(ProjectionTypeForKeyword("A_CEA_SPHERE"), 1001);
    EXPECT_EQ(ProjectionTypeForKeyword(""), -1);
    // Not every type number has a keyword. The result is then a null pointer, so a caller has to
    // test it before using it as text.
    EXPECT_EQ(KeywordForProjectionType(1003), nullptr);
    EXPECT_STREQ(KeywordForProjectionType(9), "A_HOBMERC");
}

}  // namespace
