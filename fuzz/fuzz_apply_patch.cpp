// Applies a JSON patch of arbitrary bytes to a fixture image. A refused patch leaves the image exactly
// as it was; an accepted one, applied a second time, changes nothing more.

#include "fuzz/fuzz_fixture.hpp"

#include "exchange/json_exchange.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zud4;
    const auto patch = nlohmann::json::parse(data, data + size, nullptr, false);
    if (patch.is_discarded()) {
        return 0;
    }
    static SaveImage image;
    image = fuzz::base_image();
    if (const auto failure = apply_patch(image, patch)) {
        fuzz::require(image == fuzz::base_image(), "a refused patch changes nothing");
        fuzz::require(failure->path.empty() || failure->path.front() == '/', "the error names a JSON path");
        return 0;
    }
    static SaveImage twice;
    twice = image;
    fuzz::require(!apply_patch(twice, patch), "an accepted patch is accepted again");
    fuzz::require(twice == image, "applying a patch twice is the same as once");
    return 0;
}
