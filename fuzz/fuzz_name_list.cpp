// Reads a name list file of arbitrary bytes through the INI layer and imports it into an image, then
// exports into the same file and imports that again: whatever the file holds, only the names and
// shirt names of the regular players may change, and a key written is read back.

#include "fuzz/fuzz_fixture.hpp"

#include "exchange/ini_document.hpp"
#include "exchange/name_list.hpp"
#include "support/temp_dir.hpp"

#include <algorithm>
#include <string_view>

namespace {

using namespace zud4;
using fuzz::require;

// Everything but bytes 0..47 of the regular records is the same in both images.
bool only_names_differ(const SaveImage& a, const SaveImage& b)
{
    const auto x = a.bytes();
    const auto y = b.bytes();
    if (!std::equal(x.begin(), x.begin() + REGULAR_RECORDS_OFFSET, y.begin())) {
        return false;
    }
    for (PlayerNumber n = 0; n < REGULAR_PLAYER_COUNT; ++n) {
        const std::size_t from = *record_offset(n) + ATTRIBUTE_BLOCK_OFFSET;
        if (!std::equal(x.begin() + from, x.begin() + from + ATTRIBUTE_BLOCK_SIZE, y.begin() + from)) {
            return false;
        }
    }
    const std::size_t tail = REGULAR_RECORDS_OFFSET + RECORD_SIZE * REGULAR_PLAYER_COUNT;
    return std::equal(x.begin() + tail, x.end(), y.begin() + tail);
}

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const test::TempDir folder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check_ini_layer(bytes);

    const auto file = folder.file("names.ini");
    test::write_text(file, bytes);
    static SaveImage image;
    image = fuzz::base_image();
    require(!import_name_list(image, file), "a readable file imports");
    require(only_names_differ(image, fuzz::base_image()), "an import changes names only");

    require(!export_name_list(image, file), "an existing file takes the export");
    const SaveImage exported = image;
    require(!import_name_list(image, file), "an exported file imports");
    require(only_names_differ(image, exported), "a re-import changes names only");
    return 0;
}
