#include "app/Singleton.h"

namespace {
std::vector<singleton_detail::Destroyer>& Destroyers() {
    static std::vector<singleton_detail::Destroyer> destroyers;
    return destroyers;
}
}  // namespace

void singleton_detail::RegisterDestroyer(Destroyer destroyer) { Destroyers().push_back(destroyer); }

void DestroyAllSingletons() {
    auto& destroyers = Destroyers();
    // A destructor may touch another singleton and create it anew; keep going
    // until nothing is left.
    while (!destroyers.empty()) {
        singleton_detail::Destroyer last = destroyers.back();
        destroyers.pop_back();
        last();
    }
}
