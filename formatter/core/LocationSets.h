// The sets of clause locations that laid-out nodes stand in, each kept once for the process and
// known by a two-byte number. A long statement has a node for nearly every token, and each node
// held its own sixteen-byte copy of a set; the sets themselves are few (the clause kinds along a
// path from the statement down), so a node keeps the set's number instead.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/LzTypes.h"

namespace LzLocationSets {

// The number of the empty set.
constexpr std::uint16_t kEmpty = 0;
// How many sets the table keeps; a node whose set finds no room keeps the set itself.
constexpr std::uint16_t kCapacity = 4096;
// The answer when the table is full: the caller keeps the set itself.
constexpr std::uint16_t kNotKept = 0xFFFF;
// Locations are numbered below this bound (the size of a location set).
constexpr std::size_t kLocations = 128;

// The kept sets, and for each kept set and location the number of the set with that location
// added (0 until first asked: a set with a location in it is never the empty one). Static
// storage: a page is touched only once a set is kept in it, and an entry, once written, never
// changes.
extern TLzOwnerLocations gKept[kCapacity];
extern std::atomic<std::uint16_t> gWith[kCapacity][kLocations];

// The set numbered `id` (an answer of Intern or With other than kNotKept).
inline const TLzOwnerLocations& At(std::uint16_t id) noexcept { return gKept[id]; }
// The number of `set`, given on its first sight; kNotKept once the table is full. Safe from any
// thread.
std::uint16_t Intern(const TLzOwnerLocations& set);
// With, once the entry is not yet known.
std::uint16_t WithSlow(std::uint16_t id, TLzOwnerLocation location);
// The number of the set numbered `id` (not kNotKept) with `location` added; kNotKept when the
// table is full. Without a lock once an entry is known: the layout asks it for every node.
inline std::uint16_t With(std::uint16_t id, TLzOwnerLocation location)
{
    const auto at = static_cast<std::size_t>(location);
    if (at >= kLocations) [[unlikely]]
        return id;
    // Acquire: the set the number names was written before the number was published.
    const std::uint16_t known = gWith[id][at].load(std::memory_order_acquire);
    return known != 0 ? known : WithSlow(id, location);
}

}  // namespace LzLocationSets
