// A small program over the stored files for the fault tests: they run it as a second process (with
// the fault library preloaded, twice at once, or killed) and read what it reports.
//   stored_file_tool append PATH COUNT TAG      appends COUNT sets "TAG 1".. one by one
//   stored_file_tool read-sets PATH             the number of sets, or the failure
//   stored_file_tool read-ellipsoids PATH       the number of records, or the failure
//   stored_file_tool settings PATH [unfault]    loads the settings file, writes one value;
//                                               unfault: the injected fault ends after the load
// Each line of output is one outcome; the exit code is 0 when every step was reported Ok.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/qt/qt_services.h"
#include "refdata/ellipsoid_list.h"
#include "refdata/parameter_sets.h"

namespace {

const char* SetResultName(SetFileResult r) {
    switch (r) {
    case SetFileResult::Ok: return "Ok";
    case SetFileResult::CannotOpen: return "CannotOpen";
    case SetFileResult::CannotWrite: return "CannotWrite";
    case SetFileResult::NoMemory: return "NoMemory";
    case SetFileResult::ReadError: return "ReadError";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string command = argv[1];
    const std::string path = argv[2];
    if (command == "append" && argc == 5) {
        const int count = std::atoi(argv[3]);
        int ok = 0;
        for (int i = 1; i <= count; ++i) {
            const std::string name = std::string(argv[4]) + " " + std::to_string(i);
            const SetFileResult r = AppendParameterSet(path, MakeParameterSet(name, i, 2 * i, 3 * i, 0, 0, 0, 0));
            std::printf("%s\n", SetResultName(r));
            if (r == SetFileResult::Ok) ++ok;
        }
        return ok == count ? 0 : 1;
    }
    if (command == "read-sets") {
        std::vector<ParameterSet> sets;
        const SetFileResult r = ReadParameterSets(path, &sets);
        std::printf("%s %zu\n", SetResultName(r), sets.size());
        return r == SetFileResult::Ok ? 0 : 1;
    }
    if (command == "read-ellipsoids") {
        std::vector<EllipsoidRecord> records;
        const ReferenceFileResult r = ReadEllipsoidFile(path, &records);
        std::printf("%s %zu\n", r == ReferenceFileResult::Ok ? "Ok" : r == ReferenceFileResult::ReadError ? "ReadError" : "Other",
                    records.size());
        return r == ReferenceFileResult::Ok ? 0 : 1;
    }
    if (command == "settings") {
        platform::FileRegistry registry(path);
        if (argc > 3 && std::string(argv[3]) == "unfault") ::unsetenv("VORNEX_FAULT_CALL");
        const bool written = registry.WriteInteger("Language", 1);
        std::printf("%s\n", written ? "Ok" : "Failed");
        return written ? 0 : 1;
    }
    return 2;
}
