// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/change_set.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace zud4::web {

// The change sets applied to the open image, as an undo history: undo reverts the last applied set,
// redo applies the next one again. The image differs from the file last opened or written exactly when
// the history stands elsewhere than where that file left it.
class History
{
public:
    // A file was opened: no history, unmodified.
    void reset();
    // A change already made to the image becomes the newest step; the undone steps are dropped. An
    // empty set is not recorded.
    void record(ChangeSet set);
    // The image was written to its file.
    void mark_saved() { saved_ = applied_; }

    [[nodiscard]] bool can_undo() const { return applied_ > 0; }
    [[nodiscard]] bool can_redo() const { return applied_ < sets_.size(); }
    // The set reverted or applied again, or none when there is no step to take.
    const ChangeSet* undo(SaveImage& image);
    const ChangeSet* redo(SaveImage& image);

    [[nodiscard]] bool modified() const { return saved_ != applied_; }

private:
    std::vector<ChangeSet> sets_;
    std::size_t applied_ = 0;
    // None once the saved state was among the dropped steps: no undo or redo reaches it again.
    std::optional<std::size_t> saved_ = 0;
};

} // namespace zud4::web
