// SPDX-License-Identifier: GPL-3.0-or-later
// Applies a JSON patch of arbitrary bytes to a fixture image, read as zud4 apply reads it. A text that
// is not JSON is refused with a reason; a refused patch leaves the image exactly as it was; an accepted
// one says what it changed, and applied a second time changes nothing more.

#include "fuzz/fuzz_fixture.hpp"

#include "exchange/json_exchange.hpp"

#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zud4;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto tree = JsonTree::read(text, std::numeric_limits<std::size_t>::max());
    if (!tree) {
        fuzz::require(!tree.error().message.empty(), "text that is not JSON is refused with a reason");
        return 0;
    }
    const JsonValue patch = tree->root();
    static SaveImage image;
    image = fuzz::base_image();
    const auto applied = apply_patch(image, patch);
    if (!applied) {
        fuzz::require(image == fuzz::base_image(), "a refused patch changes nothing");
        const std::string& path = applied.error().path;
        fuzz::require(path.empty() || path.front() == '/', "the error names a JSON path");
        return 0;
    }
    static SaveImage once;
    once = image;
    const auto again = apply_patch(image, patch);
    fuzz::require(again.has_value(), "an accepted patch is accepted again");
    fuzz::require(again->empty() && image == once, "applying a patch twice is the same as once");

    applied->revert(image);
    fuzz::require(image == fuzz::base_image(), "reverting the change set gives the image before the patch");
    return 0;
}
