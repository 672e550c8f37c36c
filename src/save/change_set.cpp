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
        FieldChange copy(other);
        *this = std::move(copy);
    }
    return *this;
}

FieldChange::FieldChange(FieldChange&& other) noexcept
{
    take(other);
}

FieldChange& FieldChange::operator=(FieldChange&& other) noexcept
{
    if (this != &other) {
        if (holds_texts_) {
            delete texts_;
        }
        take(other);
    }
    return *this;
}

void FieldChange::copy_header(const FieldChange& other)
{
    entity = other.entity;
    field = other.field;
    before_no_item = other.before_no_item;
    after_no_item = other.after_no_item;
    holds_texts_ = other.holds_texts_;
    index = other.index;
}

void FieldChange::take(FieldChange& other) noexcept
{
    copy_header(other);
    if (holds_texts_) {
        texts_ = other.texts_;
        other.holds_texts_ = false;
        other.values_ = {0, 0};
    } else {
        values_ = other.values_;
    }
}

FieldChange::~FieldChange()
{
    if (holds_texts_) {
        delete texts_;
    }
}

std::int32_t FieldChange::value(bool after) const
{
    if (holds_texts_) {
        return 0;
    }
    return after ? values_.after : values_.before;
}

const DisplayText& FieldChange::text(bool after) const
{
    static const DisplayText none;
    if (!holds_texts_) {
        return none;
    }
    return after ? texts_->after : texts_->before;
}

bool operator==(const FieldChange& a, const FieldChange& b)
{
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
        count += patch.after.size();
    }
    return count;
}

void ChangeSet::apply(SaveImage& image) const
{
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
    rollback();
}

void Edit::write(std::size_t offset, std::span<const Byte> bytes)
{
    const auto target = image_.bytes(offset, bytes.size());
    if (std::equal(target.begin(), target.end(), bytes.begin(), bytes.end())) {
        return;
    }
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

ChangeSet Edit::finish()
{
    // The written ranges, merged where they overlap or touch.
    struct Range
    {
        std::size_t first;
        std::size_t end;
        Bytes original;
    };
    std::vector<std::pair<std::size_t, std::size_t>> written;
    written.reserve(log_.size());
    for (const Write& w : log_) {
        written.emplace_back(w.offset, w.offset + w.size);
    }
    std::sort(written.begin(), written.end());
    std::vector<Range> ranges;
    for (const auto& [first, end] : written) {
        if (!ranges.empty() && first <= ranges.back().end) {
            ranges.back().end = std::max(ranges.back().end, end);
        } else {
            ranges.push_back(Range{first, end, {}});
        }
    }
    for (Range& range : ranges) {
        const auto now = image_.bytes(range.first, range.end - range.first);
        range.original.assign(now.begin(), now.end());
    }
    // Replaying the old bytes from the last write to the first leaves each byte as the first write found it.
    std::size_t replaced_end = replaced_.size();
    for (auto w = log_.rbegin(); w != log_.rend(); ++w) {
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
                  range->original.begin() + static_cast<std::ptrdiff_t>(w->offset - range->first));
    }

    ChangeSet set;
    for (const Range& range : ranges) {
        const auto now = image_.bytes(range.first, range.end - range.first);
        std::size_t i = 0;
        while (i < now.size()) {
            if (now[i] == range.original[i]) {
                ++i;
                continue;
            }
            std::size_t end = i + 1;
            for (std::size_t k = end; k < now.size() && k - end <= ChangeSet::JOINED_GAP; ++k) {
                if (now[k] != range.original[k]) {
                    end = k + 1;
                }
            }
            const auto at = static_cast<std::ptrdiff_t>(i);
            const auto to = static_cast<std::ptrdiff_t>(end);
            set.patches_.push_back(BytePatch{range.first + i,
                                             Bytes(range.original.begin() + at, range.original.begin() + to),
                                             Bytes(now.begin() + at, now.begin() + to)});
            i = end;
        }
    }
    // Runs a few equal bytes apart are one patch (above within a written range, here across ranges): a
    // name in UTF-16 changes every other byte, and a patch per byte would cost more than the bytes in
    // between. Those bytes are the same before and after.
    std::vector<BytePatch> joined;
    for (BytePatch& patch : set.patches_) {
        if (!joined.empty()
            && patch.offset - (joined.back().offset + joined.back().after.size()) <= ChangeSet::JOINED_GAP) {
            BytePatch& last = joined.back();
            const std::size_t gap_start = last.offset + last.after.size();
            const auto gap = image_.bytes(gap_start, patch.offset - gap_start);
            last.before.insert(last.before.end(), gap.begin(), gap.end());
            last.before.insert(last.before.end(), patch.before.begin(), patch.before.end());
            last.after.insert(last.after.end(), gap.begin(), gap.end());
            last.after.insert(last.after.end(), patch.after.begin(), patch.after.end());
        } else {
            joined.push_back(std::move(patch));
        }
    }
    set.patches_ = std::move(joined);
    if (!set.patches_.empty()) {
        set.fields_ = std::move(fields_);
    }
    log_.clear();
    replaced_.clear();
    fields_.clear();
    return set;
}

void Edit::rollback()
{
    std::size_t replaced_end = replaced_.size();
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
