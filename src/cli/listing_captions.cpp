// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/listing_captions.hpp"

#include "player/attribute_catalogue.hpp"
#include "player/field_key.hpp"

#include <cstdlib>
#include <vector>

namespace zud4::cli {
namespace {

// Chooses the words by which a listing names a changed field. The locale or the caller picks a
// style, and player fields are then looked up in tables that are built once and kept for the whole
// run. A field without a caption, and every field under the Keys style, falls back to its key.
struct FieldCaptions
{
    std::string chinese;
    std::string english;
};

// Removes spaces at the end only, so a caption "AB  " becomes "AB"; inner and leading spaces stay.
std::string trimmed(std::string_view text)
{
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// Looked up for every line of a diff that may have 300,000 of them: by catalogue place.
const std::vector<FieldCaptions>& attribute_captions()
{
    static const std::vector<FieldCaptions> table = [] {
        std::vector<FieldCaptions> captions;
        for (const Attribute& attribute : attributes()) {
            captions.push_back(FieldCaptions{trimmed(attribute.caption), std::string(attribute.english_caption)});
        }
        return captions;
    }();
    return table;
}

// Returns a pointer into static storage, which stays valid, or null when the field has no caption
// and the caller must use its key.
const FieldCaptions* player_captions(const FieldChange& change)
{
    static const FieldCaptions name{"姓名", "Name"};
    static const FieldCaptions shirt_name{"背名", "Shirt name"};
    static const FieldCaptions name_bytes{"姓名 (stored bytes)", "Name (stored bytes)"};
    static const FieldCaptions shirt_name_bytes{"背名 (stored bytes)", "Shirt name (stored bytes)"};
    switch (change.field) {
    case ChangedField::Attribute:
        // The check comes first because the index is used on the table without a bounds test. The
        // table follows the order of attributes(), so the index must be a place in that catalogue.
        return changed_attribute(change) == nullptr ? nullptr : &attribute_captions()[change.index];
    case ChangedField::Name:
        return &name;
    case ChangedField::ShirtName:
        return &shirt_name;
    case ChangedField::NameBytes:
        return &name_bytes;
    case ChangedField::ShirtNameBytes:
        return &shirt_name_bytes;
    case ChangedField::Slot:
    case ChangedField::ShirtNumber:
        break;
    }
    return nullptr;
}

} // namespace

Captions locale_captions(const char* lc_all, const char* lc_messages, const char* lang)
{
    // The first value that is set decides, even when it is not English: zh_CN in LC_ALL with en_US
    // in LANG gives Chinese.
    for (const char* value : {lc_all, lc_messages, lang}) {
        if (value != nullptr && *value != '\0') {
            const std::string_view locale(value);
            // "en", "en_US.UTF-8" and "en.UTF-8" count as English, "enm" does not. The size test
            // stands before locale[2], which does not exist in a bare "en".
            const bool english = locale.starts_with("en")
                && (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
            return english ? Captions::English : Captions::Chinese;
        }
    }
    return Captions::Chinese;
}

Captions locale_captions()
{
    return locale_captions(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string field_caption(const FieldChange& change, Captions captions)
{
    std::string caption;
    append_field_caption(caption, change, captions);
    return caption;
}

void append_field_caption(std::string& line, const FieldChange& change, Captions captions)
{
    const FieldCaptions* found
        = change.entity.kind != EntityKind::Player || captions == Captions::Keys ? nullptr : player_captions(change);
    if (found == nullptr) {
        line += field_key(change);
    } else {
        line += captions == Captions::English ? found->english : found->chinese;
    }
}

} // namespace zud4::cli
