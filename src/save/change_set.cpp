// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/change_set.hpp"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <string>

namespace zud4 {

std::string stored_bytes_text(std::span<const Byte> bytes)
{
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string text;
    for (const Byte b : bytes) {
        // The blank goes before every byte but the first, so the text never ends in one.
        if (!text.empty()) {
            text += ' ';
        }
        text += DIGITS[b >> 4];
        text += DIGITS[b & 0x0F];
    }
    return text;
}

FieldChange::FieldChange(const FieldChange& other)
{
    // The header copy also sets holds_texts_, which the test below reads to choose the union
    // member. Texts are cloned because each note deletes its own.
    copy_header(other);
    if (holds_texts_) {
        texts_ = new Texts(*other.texts_);
    } else {
        values_ = other.values_;
    }
}

FieldChange& FieldChange::operator=(const FieldChange& other)
{
    if (this != &other) {
        // The copy is made first, so if its allocation throws this note is still whole. The move
        // then frees the old texts and takes the new ones.
        FieldChange copy(other);
        *this = std::move(copy);
    }
    return *this;
}

FieldChange& FieldChange::operator=(FieldChange&& other) noexcept
{
    // Without this test a self-move would delete the texts and then take the dangling pointer. The
    // old texts must go before take() overwrites the only pointer to them.
    if (this != &other) {
        if (holds_texts_) {
            delete texts_;
        }
        take(other);
    }
    return *this;
}

std::int32_t FieldChange::value(bool after) const
{
    // Numbers and texts share one union, so the numbers may be read only when no texts are held.
    if (holds_texts_) {
        return 0;
    }
    return after ? values_.after : values_.before;
}

const DisplayText& FieldChange::text(bool after) const
{
    // A reference is returned, so the empty text has to outlive the call.
    static const DisplayText none;
    if (!holds_texts_) {
        return none;
    }
    return after ? texts_->after : texts_->before;
}

bool operator==(const FieldChange& a, const FieldChange& b)
{
    // The sides are compared through value() and text(), which answer 0 or an empty text for the
    // kind a note does not hold. The union is thus never read through the wrong member, and two
    // text notes compare by content, not by pointer.
    return a.entity == b.entity && a.field == b.field && a.before_no_item == b.before_no_item
        && a.after_no_item == b.after_no_item && a.holds_texts_ == b.holds_texts_ && a.index == b.index
        && a.value(false) == b.value(false) && a.value(true) == b.value(true) && a.text(false) == b.text(false)
        && a.text(true) == b.text(true);
}

FieldChange number_change(EntityRef entity,
                          ChangedField field,
                          std::size_t index,
                          std::int32_t before,
                          std::int32_t after,
                          bool before_no_item,
                          bool after_no_item)
{
    // The index is narrowed to 16 bits below; 65536 would otherwise be stored as 0.
    assert(index <= UINT16_MAX);
    FieldChange change;
    change.entity = entity;
    change.field = field;
    change.before_no_item = before_no_item;
    change.after_no_item = after_no_item;
    change.index = static_cast<std::uint16_t>(index);
    change.values_ = {before, after};
    return change;
}

FieldChange text_change(EntityRef entity, ChangedField field, DisplayText before, DisplayText after)
{
    FieldChange change;
    change.entity = entity;
    change.field = field;
    // The flag is set only after the allocation, so a note destroyed by an exception here does not
    // delete a pointer it never received.
    change.texts_ = new FieldChange::Texts{std::move(before), std::move(after)};
    change.holds_texts_ = true;
    return change;
}

DisplayText side_value(const FieldChange& change, bool after)
{
    return change.has_texts() ? change.text(after) : std::to_string(change.value(after));
}

FieldChange name_change(EntityRef entity,
                        ChangedField field,
                        DisplayText before,
                        DisplayText after,
                        std::span<const Byte> before_bytes,
                        std::span<const Byte> after_bytes)
{
    // Texts that read the same would make a note without a visible difference, for example when
    // only bytes behind the name's end changed; the hex of the stored bytes then shows it.
    if (before != after) {
        return text_change(entity, field, std::move(before), std::move(after));
    }
    return text_change(entity,
                       field == ChangedField::ShirtName ? ChangedField::ShirtNameBytes : ChangedField::NameBytes,
                       stored_bytes_text(before_bytes),
                       stored_bytes_text(after_bytes));
}

std::size_t ChangeSet::byte_count() const
{
    std::size_t count = 0;
    for (const BytePatch& patch : patches_) {
        // Counts whole patches, including the equal bytes joined into them; before and after have
        // the same length.
        count += patch.after.size();
    }
    return count;
}

void ChangeSet::apply(SaveImage& image) const
{
    // The patches are disjoint, so their order does not matter, here or in revert().
    for (const BytePatch& patch : patches_) {
        std::copy(patch.after.begin(), patch.after.end(), image.bytes(patch.offset, patch.after.size()).begin());
    }
}

void ChangeSet::revert(SaveImage& image) const
{
    for (const BytePatch& patch : patches_) {
        std::copy(patch.before.begin(), patch.before.end(), image.bytes(patch.offset, patch.before.size()).begin());
    }
}

Edit::Edit(SaveImage& image)
    : image_(image)
{
}

Edit::~Edit()
{
    // After finish() the log is empty and this does nothing; otherwise it undoes every write still
    // logged.
    rollback();
}

void Edit::write(std::size_t offset, std::span<const Byte> bytes)
{
    const auto target = image_.bytes(offset, bytes.size());
    // A write that changes nothing leaves no log entry.
    if (std::equal(target.begin(), target.end(), bytes.begin(), bytes.end())) {
        return;
    }
    // The log and replaced_ must grow in step, since finish() and rollback() find a write's old
    // bytes by counting sizes back from the end. The old bytes are saved before the copy
    // overwrites them.
    log_.push_back(Write{offset, target.size()});
    replaced_.insert(replaced_.end(), target.begin(), target.end());
    std::copy(bytes.begin(), bytes.end(), target.begin());
}

void Edit::write_byte(std::size_t offset, Byte value)
{
    write(offset, std::span<const Byte>(&value, 1));
}

void Edit::write_u16(std::size_t offset, std::uint16_t value)
{
    // The low byte goes first: 0x1234 is stored as 34 12.
    const std::array<Byte, 2> bytes{static_cast<Byte>(value & 0xFF), static_cast<Byte>(value >> 8)};
    write(offset, bytes);
}

void Edit::note(FieldChange change)
{
    fields_.push_back(std::move(change));
}

void Edit::expect_notes(std::size_t count)
{
    fields_.reserve(count);
}

// Works in three steps: merge the logged writes into ranges, rebuild what those ranges held before
// the first write, then compare that with the image and turn the differences into patches.
ChangeSet Edit::finish()
{
    // The written ranges, merged where they overlap or touch, and the bytes each held before the first
    // write, all in one buffer.
    struct Range
    {
        std::size_t first;
        std::size_t end;
        std::size_t original_at; // where its old bytes start in `original`
    };
    std::vector<std::pair<std::size_t, std::size_t>> written;
    written.reserve(log_.size());
    for (const Write& w : log_) {
        written.emplace_back(w.offset, w.offset + w.size);
    }
    // Sorted by start, each write can only extend the last range or open a new one.
    std::sort(written.begin(), written.end());
    std::vector<Range> ranges;
    std::size_t original_size = 0;
    for (const auto& [first, end] : written) {
        if (!ranges.empty() && first <= ranges.back().end) {
            // Only the growth is added: writes 10..14 and 12..18 (ends excluded) give 4 + 4 = 8
            // bytes, the length of the merged range 10..18.
            original_size += std::max(ranges.back().end, end) - ranges.back().end;
            ranges.back().end = std::max(ranges.back().end, end);
        } else {
            ranges.push_back(Range{first, end, original_size});
            original_size += end - first;
        }
    }
    Bytes original;
    original.reserve(original_size);
    for (const Range& range : ranges) {
        const auto now = image_.bytes(range.first, range.end - range.first);
        // The current bytes only give the buffer its size and layout; each range is made up of
        // writes, so the replay below replaces all of them.
        original.insert(original.end(), now.begin(), now.end());
    }
    // Replaying the old bytes from the last write to the first leaves each byte as the first write found it.
    std::size_t replaced_end = replaced_.size();
    for (auto w = log_.rbegin(); w != log_.rend(); ++w) {
        // Finds the first range starting behind the write; the one before it holds the write,
        // because every write was merged into some range.
        const auto range = std::upper_bound(ranges.begin(),
                                            ranges.end(),
                                            w->offset,
                                            [](std::size_t offset, const Range& r) { return offset < r.first; })
            - 1;
        assert(w->offset >= range->first && w->offset + w->size <= range->end);
        replaced_end -= w->size;
        const auto before = std::span<const Byte>(replaced_).subspan(replaced_end, w->size);
        std::copy(before.begin(),
                  before.end(),
                  original.begin() + static_cast<std::ptrdiff_t>(range->original_at + w->offset - range->first));
    }

    // Runs of differing bytes, joined where at most JOINED_GAP equal bytes stand between two that differ,
    // within a written range or across ranges: a name in UTF-16 changes every other byte, and a patch per
    // byte would cost more than the bytes in between. Bytes outside every range were not written.
    ChangeSet set;
    const std::span<const Byte, SAVE_SIZE> image = image_.bytes();
    std::size_t run_first = 0;
    std::size_t run_last = 0;
    std::size_t run_range = 0; // the range the open run starts in
    bool run_open = false;
    // The run's old bytes are the image's where no range lies and the ranges' old bytes elsewhere.
    const auto close_run = [&](std::size_t ranges_end) {
        const auto at = static_cast<std::ptrdiff_t>(run_first);
        const auto to = static_cast<std::ptrdiff_t>(run_last + 1);
        // Both sides start as the image's current bytes, which is already right for joined bytes
        // between ranges. The loop then lays the old bytes over the parts of `before` that were
        // written.
        BytePatch patch{
            run_first, Bytes(image.begin() + at, image.begin() + to), Bytes(image.begin() + at, image.begin() + to)};
        for (std::size_t r = run_range; r < ranges_end; ++r) {
            const Range& range = ranges[r];
            // Clips the range to the run, as a run may start or end inside a range; a range
            // without overlap is skipped.
            const std::size_t from = std::max(range.first, run_first);
            const std::size_t until = std::min(range.end, run_last + 1);
            if (from >= until) {
                continue;
            }
            std::copy_n(original.begin() + static_cast<std::ptrdiff_t>(range.original_at + from - range.first),
                        until - from,
                        patch.before.begin() + static_cast<std::ptrdiff_t>(from - run_first));
        }
        set.patches_.push_back(std::move(patch));
    };
    for (std::size_t r = 0; r < ranges.size(); ++r) {
        const Range& range = ranges[r];
        for (std::size_t i = range.first; i < range.end; ++i) {
            // A byte written and later set back to its first value is equal here, so only net
            // changes reach a patch.
            if (image[i] == original[range.original_at + i - range.first]) {
                continue;
            }
            // With differing bytes at 100 and 109, eight equal bytes lie between and the run goes
            // on; at 110 there would be nine, and a new run starts.
            if (run_open && i - run_last - 1 <= ChangeSet::JOINED_GAP) {
                run_last = i;
                continue;
            }
            if (run_open) {
                // The open run may reach into the current range, so that range is included. This
                // must come before run_first and run_range are reset.
                close_run(r + 1);
            }
            run_open = true;
            run_first = i;
            run_last = i;
            run_range = r;
        }
    }
    // A run is closed only by a later difference too far away, so the last one is still open here.
    if (run_open) {
        close_run(ranges.size());
    }
    // Notes are kept only with patches: if the writes cancelled out, the set is empty in both.
    if (!set.patches_.empty()) {
        set.fields_ = std::move(fields_);
    }
    // An empty log keeps the destructor from undoing the changes just handed over.
    log_.clear();
    replaced_.clear();
    fields_.clear();
    return set;
}

void Edit::rollback()
{
    std::size_t replaced_end = replaced_.size();
    // Newest first, because writes may overlap: a byte changed from 5 to 6 to 7 has 5 and then 6
    // saved, and only undoing in reverse ends at 5.
    for (auto w = log_.rbegin(); w != log_.rend(); ++w) {
        replaced_end -= w->size;
        const auto before = std::span<const Byte>(replaced_).subspan(replaced_end, w->size);
        std::copy(before.begin(), before.end(), image_.bytes(w->offset, w->size).begin());
    }
    log_.clear();
    replaced_.clear();
    fields_.clear();
}

} // namespace zud4
