// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "player/attribute_catalogue.hpp"

namespace zud4::cli {
namespace {

// Prints the attribute catalogue as a JSON array, without opening a save. run_fields makes one
// object for each attribute, in catalogue order, with its kind as a word from here. Numeric
// attributes get their ranges added afterwards.
const char* kind_name(AttributeKind kind)
{
    switch (kind) {
    case AttributeKind::Numeric:
        return "numeric";
    case AttributeKind::Choice:
        return "choice";
    case AttributeKind::Flag:
        return "flag";
    }
    return "";
}

nlohmann::ordered_json range_json(const ValueRange& range)
{
    return nlohmann::ordered_json::array({range.low, range.high});
}

void run_fields(const Io& io)
{
    // ordered_json keeps keys in the order they are added; the plain json type would sort them.
    auto table = nlohmann::ordered_json::array();
    for (const Attribute& attribute : attributes()) {
        auto items = nlohmann::ordered_json::array();
        for (std::string_view item : attribute.items) {
            items.push_back(item);
        }
        // The library makes an object of this list because every element is a pair that begins
        // with a string.
        table.push_back({
            {"key", attribute.key},
            {"kind", kind_name(attribute.kind)},
            {"index", attribute.index},
            {"caption", attribute.caption},
            {"position", attribute.position},
            {"width", attribute.width},
            {"bias", attribute.bias},
            {"items", items},
        });
        if (attribute.kind == AttributeKind::Numeric) {
            table.back()["storable"] = range_json(storable_range(attribute));
            const auto advised = advised_range(attribute);
            // null says that there is no advice. Its type is spelled out because both branches of
            // the conditional need a common one.
            table.back()["advised"] = advised ? range_json(*advised) : nlohmann::ordered_json(nullptr);
        }
    }
    print_json(io.out, table);
}

} // namespace

Verb add_fields(CLI::App& tool, const std::string& name)
{
    auto* command = tool.add_subcommand(name,
                                        "print the 83 editable attributes as JSON, each numeric field with the range "
                                        "[low, high] it stores and the range its hint advises");
    return {command, [](const Io& io) { run_fields(io); }};
}

} // namespace zud4::cli
