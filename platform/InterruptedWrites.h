// Files are replaced through a temporary file beside them (WriteFileAtomic); a program killed
// while writing leaves that temporary behind. The next start clears such leftovers away.
#pragma once
#include <functional>
#include <string_view>

namespace platform {

// Removes the regular files directly in `folder` (engine path) that are temporaries of a
// file named as `isTarget` accepts; anything else, links and folders included, stays.
// Returns how many were removed.
int RemoveInterruptedWrites(std::string_view folder, const std::function<bool(std::string_view name)>& isTarget);

}  // namespace platform
