// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a name list file of arbitrary bytes through the INI layer and imports it into an image, in
// memory: whatever the file holds, only the names and shirt names of the regular players may change,
// each change is noted, undoing the import gives the image back, and importing the same file again
// changes nothing more.

#include "fuzz/fuzz_fixture.hpp"

#include "exchange/ini_document.hpp"
#include "exchange/name_list.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

using namespace zud4;
using fuzz::require;

void check_ini_layer(std::string_view bytes)
{
    IniDocument document = IniDocument::parse(bytes);
    (void)document.read("\xc7\xf2\xb6\xd3\xc3\xfb\xb5\xa5", "Name 0", "error");
    document.write("fuzz", "Key", " written\r\nvalue ");
    const IniDocument again = IniDocument::parse(document.serialize());
    require(again.value("FUZZ", "key") == std::optional<std::string>("written??value"),
            "a written key reads back from the serialized file");
    require(again.has_byte_order_mark() == document.has_byte_order_mark(), "the byte-order mark survives");
}

// The regular player whose name bytes (0..47 of the record) hold the whole patch, if there is one.
std::optional<PlayerNumber> names_holding(const BytePatch& patch)
{
    if (patch.offset < REGULAR_RECORDS_OFFSET) {
        return std::nullopt;
    }
    const std::size_t from_first = patch.offset - REGULAR_RECORDS_OFFSET;
    const auto n = static_cast<PlayerNumber>(from_first / RECORD_SIZE);
    const std::size_t within = from_first % RECORD_SIZE;
    if (n >= REGULAR_PLAYER_COUNT || within + patch.after.size() > ATTRIBUTE_BLOCK_OFFSET) {
        return std::nullopt;
    }
    return n;
}

bool noted(const ChangeSet& set, PlayerNumber n)
{
    return std::ranges::any_of(set.fields(), [&](const FieldChange& field) {
        // A name whose text reads the same but whose stored bytes differ is noted as those bytes.
        return field.entity == EntityRef{EntityKind::Player, n} && field.has_texts();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check_ini_layer(bytes);

    static SaveImage image;
    image = fuzz::base_image();
    const ChangeSet imported = import_name_list_text(image, bytes);
    for (const BytePatch& patch : imported.patches()) {
        const auto n = names_holding(patch);
        require(n.has_value(), "an import changes names only");
        require(noted(imported, *n), "every name an import changes is noted");
    }
    require(import_name_list_text(image, bytes).empty(), "importing the same file twice changes nothing more");

    imported.revert(image);
    require(image == fuzz::base_image(), "undoing an import gives the image back");
    return 0;
}
