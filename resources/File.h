// Every data file the game reads is opened through File. Reads ("r", "rb")
// go through the FileLoader, which serves them from the data container when
// it is in use and from loose files otherwise; writes go straight to disk.
// A File opened from the container is a window onto one directory entry of
// the shared container handle: it presents exactly the entry's bytes and
// never closes the shared handle.
//
// Text files are read in byte mode, without newline translation: lines end
// in "\r\n" when the data has them, and every line parser accepts a trailing
// "\r".
#pragma once

#include <cstdio>
#include <string>

#include "resources/DataLimits.h"

struct ContainerEntry;

class File {
public:
    File() = default;
    virtual ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Closes any open file first. Modes beginning with "r" read through the
    // FileLoader (data\ names are mapped to the host's separators); other
    // modes open the path on disk. True when a handle was obtained.
    virtual bool Open(const std::string& path, const char* mode);
    // Open(path, "rb") for a data file of `kind`: a file (or container
    // entry) larger than the kind's limit is closed again with a log line
    // naming it, and the caller takes its failure path.
    bool OpenData(const std::string& path, DataKind kind);
    virtual void Close();
    virtual bool IsOpen() const;
    virtual size_t Read(void* buffer, size_t n);
    // A file from the container writes nothing and returns 0.
    virtual size_t Write(const void* buffer, size_t n);
    virtual bool IsEOF();
    // Positions of a container file count from the start of its entry.
    virtual long Tell();
    // origin: 0 start, 1 current, 2 end.
    virtual void Seek(int origin, long offset);
    virtual long GetSize();
    // None (nullptr) without touching `buffer` at the end of the file;
    // otherwise at most n - 1 characters up to and including a line feed,
    // zero-terminated.
    virtual char* ReadLine(char* buffer, int n);
    virtual void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    bool PlaceEntryHandle();
    long EntryRemaining() const;

    FILE* handle = nullptr;
    const ContainerEntry* entry = nullptr;
    long position = 0;  // within the entry's data (container files only)
};

namespace FileUtil {
// Size of the file at `path` (through File, mode "rb"); logs and returns 0
// when it cannot be opened.
long FileLength(const std::string& path);
bool FileExists(const std::string& path);
// Maps a game path ("data\\config.txt") onto the host file system: the
// "data\\" prefix becomes FileLoader::HostDataDirectory() and backslashes
// become the host's separator. When no file of exactly that name exists but
// one differs only in the case of its letters, that one is named instead
// (the game's names are case-blind, as they are in the container).
std::string HostPath(const std::string& path);
}  // namespace FileUtil
