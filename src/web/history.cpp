// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/history.hpp"

namespace zud4::web {

void History::reset()
{
    sets_.clear();
    applied_ = 0;
    saved_ = 0;
}

void History::record(ChangeSet set)
{
    if (set.empty()) {
        return;
    }
    sets_.resize(applied_);
    // Saved after three sets, then undone twice: applied_ is 1 and saved_ 3, so a new set makes
    // the saved state unreachable and modified() stays true until the next mark_saved() or
    // reset().
    if (saved_ && *saved_ > applied_) {
        saved_.reset();
    }
    sets_.push_back(std::move(set));
    ++applied_;
}

const ChangeSet* History::undo(SaveImage& image)
{
    if (!can_undo()) {
        return nullptr;
    }
    // The pointer returned is valid until record() or reset() changes sets_.
    const ChangeSet& set = sets_[--applied_];
    set.revert(image);
    return &set;
}

const ChangeSet* History::redo(SaveImage& image)
{
    if (!can_redo()) {
        return nullptr;
    }
    const ChangeSet& set = sets_[applied_++];
    set.apply(image);
    return &set;
}

} // namespace zud4::web
