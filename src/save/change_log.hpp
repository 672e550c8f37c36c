// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/change_set.hpp"

#include <vector>

namespace zud4 {

// The change sets applied to an image since its file was opened, and how many of them the file last
// written holds: the image differs from its file exactly when that count is not the log's length.
class ChangeLog
{
public:
    // A file was opened: the image is what the file holds.
    void reset();
    // An empty set is not recorded: a command that changed nothing leaves the image unmodified.
    void record(ChangeSet set);
    // The image was written to its file.
    void mark_saved() { saved_ = sets_.size(); }

    [[nodiscard]] bool modified() const { return saved_ != sets_.size(); }
    [[nodiscard]] const std::vector<ChangeSet>& sets() const { return sets_; }

private:
    std::vector<ChangeSet> sets_;
    std::size_t saved_ = 0;
};

} // namespace zud4
