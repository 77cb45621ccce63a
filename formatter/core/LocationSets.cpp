#include "core/LocationSets.h"

#include <mutex>

namespace LzLocationSets {

TLzOwnerLocations gKept[kCapacity];
std::atomic<std::uint16_t> gWith[kCapacity][kLocations];

namespace {

// The kept sets' numbers by the sets' hash, probed in turn from there (0: a free slot; the
// empty set, number 0, is answered before). Twice the table's room, so a probe ends soon and
// always finds a free slot. Static storage, like the table: nothing to make or free, so a
// library unloaded with the process's sets still in it leaves nothing behind.
constexpr std::size_t kSlots = 2 * kCapacity;
std::uint16_t gSlots[kSlots];
std::uint16_t gCount = 1;
std::mutex gLock;

}  // namespace

std::uint16_t Intern(const TLzOwnerLocations& set)
{
    if (set.Empty())
        return kEmpty;
    const std::lock_guard<std::mutex> guard(gLock);
    for (std::size_t at = set.Hash() % kSlots;; at = (at + 1) % kSlots) {
        const std::uint16_t id = gSlots[at];
        if (id == 0) {
            if (gCount >= kCapacity)
                return kNotKept;
            const std::uint16_t kept = gCount++;
            // Written before the number is handed out under the lock.
            gKept[kept] = set;
            gSlots[at] = kept;
            return kept;
        }
        if (gKept[id] == set)
            return id;
    }
}

std::uint16_t WithSlow(std::uint16_t id, TLzOwnerLocation location)
{
    TLzOwnerLocations set = At(id);
    set.Include(location);
    const std::uint16_t found = Intern(set);
    // A full table is asked again next time (it stays full, and the answer is then the same).
    if (found != kNotKept)
        gWith[id][static_cast<std::size_t>(location)].store(found, std::memory_order_release);
    return found;
}

}  // namespace LzLocationSets
