#include <filesystem>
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
std::string FindCaseBlind(const std::filesystem::path& directory, const std::string& name) {
    std::string wanted = name;
    ToLower(wanted);
    std::string best;
    std::error_code error;
    std::filesystem::directory_iterator it(directory.empty() ? "." : directory, error);
    if (error) return best;
    for (const auto& item : it) {
        std::string candidate = item.path().filename().string();
        std::string lowered = candidate;
        ToLower(lowered);
        if (lowered == wanted && (best.empty() || candidate < best)) best = candidate;
    }
    return best;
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
