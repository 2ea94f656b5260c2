#include "tests/fuzz/FuzzSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "app/DebugLog.h"
#include "graphics/DirectDraw.h"
#include "platform/headless/HeadlessPlatform.h"
#include "resources/FileLoader.h"

namespace fuzzsupport {
namespace {

// A headless machine that keeps nothing of what it is told to show.
class QuietPlatform : public platform::HeadlessPlatform {
public:
    void DebugOutput(const char*) override {}
    void ShowMessageBox(const std::string&, const std::string&) override {}
};

std::string& ScratchDirectory() {
    static std::string directory;
    return directory;
}

void RemoveScratch() {
    const std::string& dir = ScratchDirectory();
    if (dir.find("/tarvellion-fuzz-") == std::string::npos) return;
    std::string command = "rm -rf '" + dir + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", dir.c_str());
}

}  // namespace

const std::string& DataDirectory() {
    static std::string data;
    if (!data.empty()) return data;
    // In memory where there is a tmpfs: the high-score table is flushed to
    // the disk at every save, which on a real disk costs most of a run.
    struct stat shm {};
    const bool inMemory = stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode) && access("/dev/shm", W_OK) == 0;
    char pattern[] = "/dev/shm/tarvellion-fuzz-XXXXXX";
    char fallback[] = "/tmp/tarvellion-fuzz-XXXXXX";
    char* made = mkdtemp(inMemory ? pattern : fallback);
    if (made == nullptr) Fail("no scratch directory");
    ScratchDirectory() = made;
    std::atexit(&RemoveScratch);
    data = ScratchDirectory() + "/data";
    if (mkdir(data.c_str(), 0755) != 0) Fail("no scratch data directory");
    // A link at the log's name, which the log never follows: nothing is written.
    std::string log = ScratchDirectory() + "/debug.txt";
    if (symlink("/dev/null", log.c_str()) != 0) Fail("no quiet debug log");
    SetDebugLogDirectory(ScratchDirectory());
    FileLoader::SetHostDataDirectory(data);
    return data;
}

void WriteDataFile(const std::string& name, const uint8_t* bytes, size_t size) {
    std::string path = DataDirectory() + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) Fail("cannot write a scratch file");
    if (size > 0 && std::fwrite(bytes, 1, size, file) != size) Fail("short write of a scratch file");
    std::fclose(file);
}

void RemoveDataFile(const std::string& name) { unlink((DataDirectory() + "/" + name).c_str()); }

void OpenDisplay() {
    static QuietPlatform* machine = nullptr;
    if (machine != nullptr) return;
    DataDirectory();
    machine = new QuietPlatform();
    platform::SetPlatform(machine);
    platform::WindowOptions options;
    if (!machine->CreateGameWindow(options) || !DirectDraw::Instance().Init(800, 600, 16, true))
        Fail("no headless display");
}

void DrainMessages() {
    if (!platform::HasPlatform()) return;
    platform::Message message;
    while (platform::GetPlatform().PeekMessage(message, true)) {
    }
}

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz target check failed: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzzsupport
