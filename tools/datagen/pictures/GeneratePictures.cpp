// Runs every picture job on a few threads. Each job writes its own files, so
// the bytes written do not depend on the order in which the jobs finish.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "Generators.h"
#include "pictures/FontFace.h"
#include "pictures/Jobs.h"

bool GeneratePictures(const std::string& dataDir) {
    if (!OpenBoldFontFace()) return false;
    JobList jobs;
    // The biggest jobs first, so that no thread is left with a long one at the end.
    AddWorldJobs(jobs);
    AddScreenJobs(jobs);
    AddVehicleJobs(jobs);
    AddFrogJobs(jobs);
    AddRiverJobs(jobs);
    AddInsectJobs(jobs);
    AddHudJobs(jobs);
    AddFontJobs(jobs);

    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    std::mutex report;
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            if (!jobs[i].run(dataDir)) {
                std::lock_guard<std::mutex> lock(report);
                std::fprintf(stderr, "tarvellion-data: could not make %s\n", jobs[i].name.c_str());
                ok = false;
            }
        }
    };
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < count; ++t) threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads) t.join();
    return ok;
}
