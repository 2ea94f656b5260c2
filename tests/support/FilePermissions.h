// Makes file permissions count for the calling thread while the object
// lives, also for root: CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH leave its
// effective capabilities (they stay permitted and come back at the end).
// Without this, a test of an unreadable file or a read-only directory proves
// nothing when the suite runs as root, as it does in CI.
#pragma once

namespace testsupport {

class ObeyFilePermissions {
public:
    ObeyFilePermissions();
    ~ObeyFilePermissions();
    ObeyFilePermissions(const ObeyFilePermissions&) = delete;
    ObeyFilePermissions& operator=(const ObeyFilePermissions&) = delete;

    // False when the capabilities could not be changed (the test should skip).
    bool Active() const { return active; }

private:
    bool active = false;
    bool restore = false;
    unsigned savedEffective = 0;
};

}  // namespace testsupport
