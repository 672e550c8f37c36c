// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/listing_captions.hpp"

#include "player/attribute_catalogue.hpp"

#include <cstdlib>
#include <map>

namespace zud4::cli {
namespace {

struct FieldCaptions
{
    std::string chinese;
    std::string english;
};

std::string trimmed(std::string_view text)
{
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// Looked up for every line of a diff that may have 300,000 of them.
const std::map<std::string, FieldCaptions, std::less<>>& player_captions()
{
    static const std::map<std::string, FieldCaptions, std::less<>> table = [] {
        std::map<std::string, FieldCaptions, std::less<>> captions{
            {"name", {"姓名", "Name"}},
            {"shirt_name", {"背名", "Shirt name"}},
            {std::string(NAME_BYTES_FIELD), {"姓名 (stored bytes)", "Name (stored bytes)"}},
            {std::string(SHIRT_NAME_BYTES_FIELD), {"背名 (stored bytes)", "Shirt name (stored bytes)"}}};
        for (const Attribute& attribute : attributes()) {
            captions.emplace(attribute.key,
                             FieldCaptions{trimmed(attribute.caption), std::string(attribute.english_caption)});
        }
        return captions;
    }();
    return table;
}

} // namespace

Captions locale_captions(const char* lc_all, const char* lc_messages, const char* lang)
{
    for (const char* value : {lc_all, lc_messages, lang}) {
        if (value != nullptr && *value != '\0') {
            const std::string_view locale(value);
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
    if (change.entity.kind != EntityKind::Player || captions == Captions::Keys) {
        return change.field;
    }
    const auto found = player_captions().find(change.field);
    if (found == player_captions().end()) {
        return change.field;
    }
    return captions == Captions::English ? found->second.english : found->second.chinese;
}

} // namespace zud4::cli
