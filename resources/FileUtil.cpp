#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "resources/File.h"
#include "resources/FileLoader.h"

namespace {

bool StartsWithDataPrefix(const std::string& path) {
    if (path.size() < 5) return false;
    std::string head = path.substr(0, 4);
    ToLower(head);
    return head == "data" && (path[4] == '\\' || path[4] == '/');
}

// The entry of `directory` whose name equals `name` apart from letter case;
// the smallest such name when there are several, so the choice is stable.
//
// Start-up asks for many files that do not exist (most sprites have no alpha
// map, no frames file), so each directory's listing is kept and only read
// again when the directory has changed. A listing read within the time
// stamp's granularity of the directory's last change is read again anyway: a
// file added a moment later could keep the same stamp. Stamps with a
// fraction of a second come from the kernel's clock, a few milliseconds
// coarse; whole seconds mean a file system that keeps two.
//
// The game itself writes into its data directory at every start (the
// writable probe, the high-score table), so trusting only stamps older than
// two seconds would read the whole directory again for every missing file.
struct Listing {
    std::filesystem::file_time_type stamp;
    std::filesystem::file_time_type readAt;
    std::map<std::string, std::string> byLowerName;
};

std::filesystem::file_time_type::duration StampGranularity(std::filesystem::file_time_type stamp) {
    using namespace std::chrono;
    const bool wholeSeconds = duration_cast<nanoseconds>(stamp.time_since_epoch()).count() % 1000000000 == 0;
    return wholeSeconds ? duration_cast<std::filesystem::file_time_type::duration>(seconds(2))
                        : duration_cast<std::filesystem::file_time_type::duration>(milliseconds(50));
}

std::map<std::string, Listing>& Listings() {
    static std::map<std::string, Listing> listings;
    return listings;
}

std::string FindCaseBlind(const std::filesystem::path& directory, const std::string& name) {
    const std::filesystem::path where = directory.empty() ? std::filesystem::path(".") : directory;
    std::error_code error;
    auto stamp = std::filesystem::last_write_time(where, error);
    if (error) return {};
    std::string wanted = name;
    ToLower(wanted);
    Listing& listing = Listings()[where.string()];
    const bool readTooSoon = listing.readAt - stamp < StampGranularity(stamp);
    if (listing.byLowerName.empty() || listing.stamp != stamp || readTooSoon) {
        listing.stamp = stamp;
        listing.readAt = std::filesystem::file_time_type::clock::now();
        listing.byLowerName.clear();
        std::filesystem::directory_iterator it(where, error);
        if (error) return {};
        for (const auto& item : it) {
            std::string candidate = item.path().filename().string();
            std::string lowered = candidate;
            ToLower(lowered);
            auto found = listing.byLowerName.find(lowered);
            if (found == listing.byLowerName.end() || candidate < found->second)
                listing.byLowerName[lowered] = candidate;
        }
    }
    auto found = listing.byLowerName.find(wanted);
    return found != listing.byLowerName.end() ? found->second : std::string();
}

}  // namespace

namespace FileUtil {

std::string HostPath(const std::string& path) {
    std::string result;
    std::string rest = path;
    if (StartsWithDataPrefix(path)) {
        result = FileLoader::HostDataDirectory();
        if (!result.empty() && result.back() != '/') result += '/';
        rest = path.substr(5);
    }
    for (char& c : rest)
        if (c == '\\') c = '/';
    result += rest;

    std::error_code error;
    std::filesystem::path host(result);
    if (result.empty() || std::filesystem::exists(host, error)) return result;
    std::string match = FindCaseBlind(host.parent_path(), host.filename().string());
    if (match.empty()) return result;
    return (host.parent_path() / match).string();
}

long FileLength(const std::string& path) {
    File file;
    if (!file.Open(path, "rb")) {
        DebugLog("FileUtil::FileLength: file not found: %s\n", path.c_str());
        return 0;
    }
    long size = file.GetSize();
    file.Close();
    return size;
}

bool FileExists(const std::string& path) { return FileLoader::Instance().Exists(path); }

}  // namespace FileUtil
