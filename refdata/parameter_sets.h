// The stored seven-parameter sets: the file QV7p.dat in the program directory, a plain sequence of
// 156-byte ParameterSet records (geodesy/records.h) with no header, count or terminator. Record 0 is
// the zero set "Null-Parameter"; the list dialog keeps it in place.
//
// Every operation reads the whole file afresh and, when it changes something, writes the whole file
// back. Only whole, sound records count: a trailing part record (a damaged or foreign file) and a
// record with a value that is not a finite number (NaN or infinity: a damaged record) are not read
// and are dropped at the next write, so that later records never land out of step and a damaged set
// never reaches a transformation. Names are Windows-1252
// bytes; a name field without its terminator is read as its full 100 bytes by ParameterSetName and
// is never run past.
//
// Reading and writing go through platform/stored_file.h: a failed read is an error, never a shorter
// list, and a full disk or a failed write leaves the stored sets as they were. An append, delete or
// swap holds the file's lock from its read to its write, so two programs on one QV7p.dat each keep
// the other's sets.
#pragma once

#include <string>
#include <vector>

#include "geodesy/records.h"

inline constexpr const char* kParameterSetFileName = "QV7p.dat";
inline constexpr std::size_t kParameterSetRecordSize = sizeof(ParameterSet);  // 156 bytes
// Longest name a set takes from an input field [bytes], the field's terminator behind it.
inline constexpr std::size_t kParameterSetNameMax = sizeof(ParameterSet::name) - 1;

enum class SetFileResult {
    Ok,
    CannotOpen,   // the file cannot be opened (missing or unreadable)
    CannotWrite,  // the new contents could not be written; the file is unchanged
    NoMemory,     // no room for the records
    ReadError,    // a read of the file failed; nothing was written
};

// All whole, sound records of the file, in file order.
SetFileResult ReadParameterSets(const std::string& path, std::vector<ParameterSet>* sets);

// Replaces the file's contents by the records (the file is created when missing).
SetFileResult WriteParameterSets(const std::string& path, const std::vector<ParameterSet>& sets);

// Makes a missing file with the one record `first` (the zero set), under the file's lock, so that the
// check and the creation are one step: a file another program made in the meantime is left as it
// stands and read instead (*created false, result Ok); a name that exists but cannot be read is
// never replaced (its read result).
SetFileResult CreateParameterSetFile(const std::string& path, const ParameterSet& first, bool* created);

// The file's records with one more at the end (the file is created when missing).
SetFileResult AppendParameterSet(const std::string& path, const ParameterSet& set);

// The file without record index; an index that names no record changes nothing (result Ok).
SetFileResult DeleteParameterSet(const std::string& path, int index);

// The file with its first `keep` records only (fewer records change nothing, result Ok).
SetFileResult KeepFirstParameterSets(const std::string& path, std::size_t keep);

// The file with records i and j exchanged; indices that name no record change nothing (result Ok).
SetFileResult SwapParameterSets(const std::string& path, int i, int j);

// The name bytes up to the terminator, at most the whole 100-byte field.
std::string ParameterSetName(const ParameterSet& set);

// A set from a name (Windows-1252, cut to kParameterSetNameMax bytes) and the seven values.
ParameterSet MakeParameterSet(const std::string& name, double X0, double Y0, double Z0, double ex, double ey,
                              double ez, double m);

