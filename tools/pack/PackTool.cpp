/*
 * Builds, lists and unpacks a container whose front is a directory of fixed-size slots (name,
 * offset, size) and whose rest is the files' contents back to back. Packing first gathers the
 * sources in a map, then fills slots and appends data in one memory buffer that reaches the disk
 * in a single final write. Listing and extracting share one loader, which reads the whole
 * container and turns its slots into entries. The range check made while decoding slots is what
 * lets extraction copy data without checking again.
 */
#include "tools/pack/PackTool.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <map>
#include <ostream>
#include <system_error>

namespace pack {
namespace {

// Least significant byte first on any host: the bytes 00 02 00 00 give 512. Reads four bytes
// unchecked, so the caller must have made sure they exist.
uint32_t Little32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// Overwrites four bytes in place and never grows the vector, so `at + 4` must already lie within
// it.
void PutLittle32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Changes ASCII letters only and ignores the locale, so the byte length stays the same and other
// bytes pass through untouched.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Replaces whatever `bytes` held. An empty file counts as success with an empty vector, so callers
// that can't use one must check for it.
bool ReadWhole(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteWhole(const std::filesystem::path& path, const uint8_t* bytes, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    // Closing flushes the buffered bytes, so a failure that only shows up then, such as a full
    // disk, still reaches the state tested below.
    out.close();
    return static_cast<bool>(out);
}

// A name that may become a file or folder inside the target directory and
// nowhere else.
bool SafeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Stricter than needed for a lone "..": a name such as "a..b" is refused too.
    if (name.find("..") != std::string::npos) return false;
    return name.find_first_of("/\\:") == std::string::npos;
}

// The path below the target directory for a stored name without its data
// prefix: its folders are separated by backslashes, each one safe. Empty
// when the name could leave the directory.
std::filesystem::path SafeRelativePath(const std::string& name) {
    std::filesystem::path relative;
    size_t start = 0;
    while (true) {
        const size_t end = name.find('\\', start);
        // "maps\a.txt" yields "maps" and then "a.txt". A leading, doubled or trailing backslash
        // yields an empty part, which refuses the whole name, as does an empty name.
        const std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!SafeFileName(part)) return {};
        relative /= part;
        if (end == std::string::npos) return relative;
        start = end + 1;
    }
}

struct Source {
    std::string storedName;
    std::filesystem::path path;
};

// Files in the data folder that are not the game's data: what the game
// writes there itself, and an older container.
bool WrittenByTheGame(const std::string& lowerName) {
    // Expects a name already in lower case. rfind from position 0 is a prefix test, so
    // "highscore.txt.tmp" matches as well, while the two names below must match exactly.
    for (const char* written : {"highscore.txt", "tarvellion.cfg"})
        if (lowerName.rfind(written, 0) == 0) return true;  // with their temporary files
    return lowerName == "debug.txt" || lowerName == "tarvellion.dat";
}

// Every file below `directory` that the game may read, by stored name
// ("data\" + the path with backslashes, lower case); `skipped` names what is
// left out (hidden files and folders, the game's own files, anything that is
// not a plain file or folder).
bool CollectSources(const std::filesystem::path& directory, const std::filesystem::path& output,
                    std::map<std::string, Source>& sources, std::vector<std::string>& skipped, std::ostream& err) {
    std::error_code error;
    // The output may not exist yet, hence the weak form. Resolving both sides lets the comparison
    // in the loop recognise the output however its path was spelled.
    const std::filesystem::path outputAbsolute = std::filesystem::weakly_canonical(output, error);
    std::filesystem::recursive_directory_iterator it(directory, error), end;
    for (; !error && it != end; it.increment(error)) {
        const std::filesystem::directory_entry& item = *it;
        const std::filesystem::path relative = item.path().lexically_relative(directory);
        const std::string fileName = item.path().filename().string();
        // A link that leads nowhere is no folder and no plain file: skipped.
        std::error_code kind;
        // is_directory follows links, so linked folders are excluded here and end up skipped
        // further down. A link to a plain file still passes the later test and is packed.
        const bool folder = item.is_directory(kind) && !item.is_symlink(kind);
        std::string shown = relative.generic_string() + (folder ? "/" : "");
        if (fileName.empty() || fileName[0] == '.') {
            skipped.push_back(shown);
            // Without this the walk would go into the hidden folder and pack those of its files
            // whose own names don't start with a dot.
            if (folder) it.disable_recursion_pending();
            continue;
        }
        if (folder) continue;
        std::error_code same;
        // An output left in the data folder by an earlier run must not be packed into its
        // successor. It is passed over without being listed as skipped.
        if (std::filesystem::weakly_canonical(item.path(), same) == outputAbsolute) continue;
        // The game's own files are recognised only at the top level: "debug.txt" is skipped, but
        // "maps/debug.txt" is packed.
        if (!item.is_regular_file(kind) || (it.depth() == 0 && WrittenByTheGame(Lower(fileName)))) {
            skipped.push_back(shown);
            continue;
        }
        // "Maps/Level1.TXT" becomes "data\maps\level1.txt"; generic_string gives forward slashes
        // on every platform, so one replacement is enough.
        std::string stored = relative.generic_string();
        for (char& c : stored)
            if (c == '/') c = '\\';
        stored = Lower(kDataPrefix + stored);
        // Pack copies the name into its slot without checking the length, so this limit has to
        // leave room for a terminating zero within kNameSize.
        if (stored.size() > kMaxNameLength) {
            err << "tarvellion-pack: the name " << stored << " is " << stored.size()
                << " bytes long; the container holds at most " << kMaxNameLength << "\n";
            return false;
        }
        if (sources.count(stored) != 0) {
            err << "tarvellion-pack: " << relative.generic_string() << " and "
                << sources[stored].path.lexically_relative(directory).generic_string()
                << " differ only in letter case; the container cannot hold both\n";
            return false;
        }
        sources[stored] = Source{stored, item.path()};
    }
    // The loop also ends when the iterator fails, so this check keeps a partial listing from being
    // packed as if it were complete.
    if (error) {
        err << "tarvellion-pack: cannot list " << directory.string() << ": " << error.message() << "\n";
        return false;
    }
    return true;
}

}  // namespace

// Decodes slots until one has size 0, the slot count is reached or the buffer runs out. A bad slot
// adds a line to `problems` and is left out, and the slots after it are still read.
std::vector<Entry> ReadDirectory(const std::vector<uint8_t>& directory, uint64_t containerSize,
                                 std::vector<std::string>& problems) {
    std::vector<Entry> entries;
    for (size_t slot = 0; slot < kSlotCount && (slot + 1) * kSlotSize <= directory.size(); ++slot) {
        const uint8_t* bytes = directory.data() + slot * kSlotSize;
        uint32_t offset = Little32(bytes + kNameSize);
        uint32_t size = Little32(bytes + kNameSize + 4);
        if (size == 0) break;
        // Must come before the string is built, since that constructor reads on until it meets a
        // zero byte.
        const void* end = std::memchr(bytes, 0, kNameSize);
        if (end == nullptr) {
            problems.push_back("slot " + std::to_string(slot) + ": name not terminated within 48 bytes");
            continue;
        }
        std::string name(reinterpret_cast<const char*>(bytes));
        // Added in 64 bits because the sum can wrap in 32: offset 0xFFFFFFF0 with size 0x20 would
        // come out as 0x10 and pass. Data ending exactly at the end of the file is accepted.
        if (static_cast<uint64_t>(offset) + size > containerSize) {
            problems.push_back("slot " + std::to_string(slot) + " (" + name + "): data beyond the end of the file");
            continue;
        }
        entries.push_back(Entry{name, offset, size});
    }
    return entries;
}

int Pack(const std::filesystem::path& directory, const std::filesystem::path& output, std::ostream& out,
         std::ostream& err) {
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error)) {
        err << "tarvellion-pack: " << directory.string() << " is not a directory\n";
        return 1;
    }
    // Sorted by the stored name, so the result does not depend on the order
    // in which the file system lists the directory.
    std::map<std::string, Source> sources;
    std::vector<std::string> skipped;
    if (!CollectSources(directory, output, sources, skipped, err)) return 1;
    // The slot writes below have no bounds check of their own, so kMaxFiles must not exceed the
    // slots that fit in kDirectorySize.
    if (sources.size() > kMaxFiles) {
        err << "tarvellion-pack: " << sources.size() << " files; the container holds at most " << kMaxFiles << "\n";
        return 1;
    }

    // The zero fill does real work: it terminates the copied names and gives unused slots the size
    // 0 that ends the directory.
    std::vector<uint8_t> container(kDirectorySize, 0);
    size_t slot = 0;
    for (const auto& [stored, source] : sources) {
        std::vector<uint8_t> bytes;
        if (!ReadWhole(source.path, bytes)) {
            err << "tarvellion-pack: cannot read " << source.path.string() << "\n";
            return 1;
        }
        if (bytes.empty()) {
            // The game reads a size of 0 as the end of the directory.
            err << "tarvellion-pack: " << source.path.string() << " is empty; the container cannot hold an empty file\n";
            return 1;
        }
        // Tested before the narrowing casts below, so both offset and size fit their 32-bit
        // fields.
        if (container.size() + bytes.size() > UINT32_MAX) {
            err << "tarvellion-pack: the container would grow past 4 GiB\n";
            return 1;
        }
        size_t base = slot * kSlotSize;
        std::memcpy(container.data() + base, stored.data(), stored.size());
        // The current container size is where this file's data will start, so the slot must be
        // filled before the insert. If the first file has 10 bytes, its offset is kDirectorySize
        // and the next one's is kDirectorySize + 10.
        PutLittle32(container, base + kNameSize, static_cast<uint32_t>(container.size()));
        PutLittle32(container, base + kNameSize + 4, static_cast<uint32_t>(bytes.size()));
        container.insert(container.end(), bytes.begin(), bytes.end());
        ++slot;
    }
    if (!WriteWhole(output, container.data(), container.size())) {
        err << "tarvellion-pack: cannot write " << output.string() << "\n";
        return 1;
    }
    if (!skipped.empty()) {
        // The walk's order depends on the file system; sorting keeps the message the same between
        // runs.
        std::sort(skipped.begin(), skipped.end());
        out << "skipped " << skipped.size() << " (hidden, or not the game's data):";
        for (const std::string& name : skipped) out << " " << name;
        out << "\n";
    }
    out << "packed " << sources.size() << " files into " << output.string() << " (" << container.size() << " bytes)\n";
    return 0;
}

namespace {

// Fails only when the file can't be read or is shorter than the directory. Bad slots are reported
// on `err` but still count as success, so they don't change the exit code of the callers.
bool LoadContainer(const std::filesystem::path& path, std::vector<uint8_t>& bytes, std::vector<Entry>& entries,
                   std::ostream& err) {
    if (!ReadWhole(path, bytes)) {
        err << "tarvellion-pack: cannot read " << path.string() << "\n";
        return false;
    }
    if (bytes.size() < kDirectorySize) {
        err << "tarvellion-pack: " << path.string() << " is too short to be a container (" << bytes.size()
            << " bytes)\n";
        return false;
    }
    std::vector<std::string> problems;
    entries = ReadDirectory(bytes, bytes.size(), problems);
    for (const std::string& problem : problems) err << "tarvellion-pack: ignored " << problem << "\n";
    return true;
}

}  // namespace

int List(const std::filesystem::path& container, std::ostream& out, std::ostream& err) {
    std::vector<uint8_t> bytes;
    std::vector<Entry> entries;
    if (!LoadContainer(container, bytes, entries, err)) return 1;
    // Every name that got this far has its zero byte within kNameSize, so at least one blank
    // follows it. A 32-bit number has at most 10 digits, so width 11 keeps the columns apart.
    for (const Entry& entry : entries)
        out << std::left << std::setw(static_cast<int>(kNameSize)) << entry.name << std::right << std::setw(11)
            << entry.offset << std::setw(11) << entry.size << "\n";
    return 0;
}

int Extract(const std::filesystem::path& container, const std::filesystem::path& directory, std::ostream& out,
            std::ostream& err) {
    std::vector<uint8_t> bytes;
    std::vector<Entry> entries;
    if (!LoadContainer(container, bytes, entries, err)) return 1;
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    // The outcome is judged by whether the folder exists now, so one that was already there is
    // fine.
    if (!std::filesystem::is_directory(directory, error)) {
        err << "tarvellion-pack: cannot create " << directory.string() << "\n";
        return 1;
    }
    int result = 0;
    size_t written = 0;
    for (const Entry& entry : entries) {
        std::string name = entry.name;
        // The prefix is matched without regard to case, so "DATA\maps\a.txt" becomes "maps\a.txt".
        // A name without the prefix is used whole.
        if (Lower(name.substr(0, kDataPrefix.size())) == kDataPrefix) name = name.substr(kDataPrefix.size());
        const std::filesystem::path relative = SafeRelativePath(name);
        // One refused or unwritable entry doesn't stop the rest; it only turns the exit code into
        // 1.
        if (relative.empty()) {
            err << "tarvellion-pack: refused to extract " << entry.name << ": not a plain file name\n";
            result = 1;
            continue;
        }
        const std::filesystem::path target = directory / relative;
        // The error is not looked at here, because a missing parent folder makes the write below
        // fail and be reported.
        std::filesystem::create_directories(target.parent_path(), error);
        // ReadDirectory kept only entries whose offset plus size lies within `bytes`, so this
        // range needs no check.
        if (!WriteWhole(target, bytes.data() + entry.offset, entry.size)) {
            err << "tarvellion-pack: cannot write " << target.string() << "\n";
            result = 1;
            continue;
        }
        ++written;
    }
    out << "extracted " << written << " files into " << directory.string() << "\n";
    return result;
}

// args[0] is counted but never examined, so "pack DIR OUT" arrives as four arguments. Requested
// help goes to `out` with 0; any other unmatched command line prints the usage to `err` and
// returns 2, distinct from the 1 of a failed operation.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const char* usage =
        "usage: tarvellion-pack pack DIR OUT      pack the game data of DIR and its folders into the container OUT\n"
        "       tarvellion-pack list FILE         print name, offset and size of every entry\n"
        "       tarvellion-pack extract FILE DIR  write every entry into DIR\n";
    if (args.size() == 4 && args[1] == "pack") return Pack(args[2], args[3], out, err);
    if (args.size() == 3 && args[1] == "list") return List(args[2], out, err);
    if (args.size() == 4 && args[1] == "extract") return Extract(args[2], args[3], out, err);
    if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) {
        out << usage;
        return 0;
    }
    err << usage;
    return 2;
}

}  // namespace pack
