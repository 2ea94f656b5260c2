// The picture generation is a list of independent jobs, each writing the
// files of one or a few labels; GeneratePictures runs them on a few threads.
// Jobs share no mutable state, so the output does not depend on the order.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct PictureJob {
    std::string name;
    std::function<bool(const std::string& dir)> run;
};
using JobList = std::vector<PictureJob>;

void AddFrogJobs(JobList& jobs);
void AddVehicleJobs(JobList& jobs);
void AddRiverJobs(JobList& jobs);
void AddInsectJobs(JobList& jobs);
void AddHudJobs(JobList& jobs);
void AddScreenJobs(JobList& jobs);
void AddWorldJobs(JobList& jobs);
void AddFontJobs(JobList& jobs);
