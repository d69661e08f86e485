// Injected faults on the streams of one file, for the tests of every writer and reader of a user's
// file. Built as a shared library that defines fopen and fopen64: a stream opened on the chosen path
// goes through a stream of its own whose reads, writes or close fail as a full disk or a failing
// drive does; every other fopen passes straight through. The tests link it (and call the functions
// below); the built program can have it preloaded (LD_PRELOAD) and chosen by the environment:
//   VORNEX_FAULT_PATH   the path as the program opens it, or a bare file name (any folder)
//   VORNEX_FAULT_OP     write | read | close
//   VORNEX_FAULT_AFTER  bytes that go through before the fault (reads and writes), default 0
//   VORNEX_FAULT_ERRNO  ENOSPC | EIO | EFBIG | a number, default ENOSPC for writes and closes, EIO for reads
// Bytes before the fault really reach the file (a write that fails in its middle leaves its first part
// on the disk, as a full disk does). A C++ file stream (std::fstream) opened on the chosen path
// fails at once, since it reads and writes the descriptor of its FILE, which a cookie stream lacks:
// lay out the files before the fault is armed. Faults on descriptors and renames (the stored files)
// are faults/fault_shim.cpp's.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

enum StdioFaultOp { kStdioFaultWrite = 'w', kStdioFaultRead = 'r', kStdioFaultClose = 'c' };

// Streams opened on `path` from now on fail at `op` after `after` bytes with `error`. Replaces the
// fault armed before and anything the environment chose.
void StdioFaultArm(const char* path, int op, long after, int error);
// No more faults (the environment is not looked at either).
void StdioFaultDisarm(void);
// How many streams were opened on the armed path since it was armed.
int StdioFaultStreamsOpened(void);

#ifdef __cplusplus
}
#endif
