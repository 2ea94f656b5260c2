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
// again when the directory has changed. A directory changed within the last
// two seconds is read again anyway: its time stamp is too coarse to show a
// file added a moment ago.
struct Listing {
    std::filesystem::file_time_type stamp;
    std::map<std::string, std::string> byLowerName;
};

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
    bool recent = std::filesystem::file_time_type::clock::now() - stamp < std::chrono::seconds(2);
    if (listing.byLowerName.empty() || listing.stamp != stamp || recent) {
        listing.stamp = stamp;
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
