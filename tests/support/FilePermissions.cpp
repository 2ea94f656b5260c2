/*
 * Takes two capabilities out of the thread's effective set for the lifetime of an object and then
 * puts the saved set back. Both ends read the current sets before changing one word, since capset
 * writes all of them at once.
 */
#include "support/FilePermissions.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {
namespace {

// These are capabilities 1 and 2, so the mask is 2 | 4 = 6 and only data[0], which holds
// capabilities 0 to 31, matters.
constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// The raw calls: capget/capset act on the calling thread only.
bool GetCapabilities(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data) == 0;
}

bool SetCapabilities(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

ObeyFilePermissions::ObeyFilePermissions() {
    __user_cap_data_struct data[2]{};
    if (!GetCapabilities(data)) return;
    if ((data[0].effective & kOverrides) == 0) {
        active = true;  // nothing overrides the permissions already
        return;
    }
    savedEffective = data[0].effective;
    data[0].effective &= ~kOverrides;
    active = restore = SetCapabilities(data);
}

ObeyFilePermissions::~ObeyFilePermissions() {
    if (!restore) return;
    __user_cap_data_struct data[2]{};
    if (!GetCapabilities(data)) return;
    data[0].effective = savedEffective;
    SetCapabilities(data);
}

}  // namespace testsupport
