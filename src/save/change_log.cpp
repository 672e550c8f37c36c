// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/change_log.hpp"

namespace zud4 {

void ChangeLog::reset()
{
    // Both go together: a count kept from the old file would make modified() true at once.
    sets_.clear();
    saved_ = 0;
}

void ChangeLog::record(ChangeSet set)
{
    if (!set.empty()) {
        sets_.push_back(std::move(set));
    }
}

} // namespace zud4
