// Decides once, at construction, whether the data container
// (data\Tarvellion.dat) is used: if it exists, every read is served from it
// and loose files are never consulted. Owns the container handle and its
// directory (500 slots of 64 bytes: a 48-byte zero-terminated lower-case name,
// a 32-bit offset, a 32-bit size; a size of 0 ends the directory). Names of
// files in sub-folders separate the folders with backslashes
// ("data\lang\de\title.bmp"); a lookup with slashes finds them as well.
//
// Pictures with painted words exist once per language: the loader looks
// for a picture in data\lang\<code>\ first (the language SetLanguage
// names) and takes the plain data\ one when that folder has none, so English
// and every picture without words come from data\ itself.
//
// Reading the directory is bounded: a slot whose name is not terminated
// within its 48 bytes, or whose data would lie beyond the end of the
// container, is treated as absent (logged once).
#pragma once

#include <cstdint>
#include <cstdio>
#include <list>
#include <string>
#include <vector>

#include "app/Singleton.h"

class Image;

struct ContainerEntry {
    std::string name;  // lower-case, with the data directory prefix
    uint32_t offset = 0;
    uint32_t size = 0;
};

class FileLoader : public Singleton<FileLoader> {
public:
    FileLoader();
    ~FileLoader() override;

    // Reads the container's directory when the container is in use.
    bool Open();
    void Close();

    std::string GetDataDir() const { return dataDir; }
    bool UsesContainer() const { return useContainer; }
    std::string ContainerHostPath() const;
    bool Exists(const std::string& name);
    bool ExistsInDataDir(const std::string& name, const std::string& suffix);
    // The read handle for `name`: a loose file's own handle, or the shared
    // container handle sought to the entry's data (entryOut set).
    FILE* OpenFile(const std::string& name, const ContainerEntry*& entryOut);
    FILE* ContainerHandle() const { return container; }

    // Pictures by name (file name without directory and extension).
    Image* LoadImage(const std::string& name, bool convert);
    Image* LoadAlphaImage(const std::string& name);
    static std::string AlphaName(const std::string& name) { return name + "Alpha"; }

    // One frame index per line of data\<name>Frames.txt.
    bool ReadFrameSequence(const std::string& name, std::vector<int>& list);

    // "en", "de", "ru": whose pictures LoadImage prefers. "en" has no
    // folder of its own.
    void SetLanguage(const std::string& code);
    const std::string& Language() const { return language; }
    // The folder a picture `name` is read from: dataDir plus, when the
    // language's folder holds the picture (.bmp or .jpg), "lang\<code>\".
    std::string PictureFolder(const std::string& name);

    // Test hook: where the data directory lies on the host ("data" by default).
    static void SetHostDataDirectory(const std::string& directory);
    static const std::string& HostDataDirectory();

private:
    const ContainerEntry* FindEntry(const std::string& lowerName) const;
    void ReadDirectory(const std::vector<unsigned char>& raw, long containerSize);

    bool useContainer = false;
    std::string dataDir = "data\\";
    std::string containerPath;
    FILE* container = nullptr;
    std::vector<ContainerEntry> directory;
    std::string language = "en";
};
