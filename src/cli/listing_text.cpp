// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/listing_text.hpp"

#include "player/integer_text.hpp"
#include "player/text_codecs.hpp"

namespace zud4::cli {

// Prepares display text for a listing: converted to UTF-8 first, then passed through
// visible_controls.
std::string listing_text(std::string_view display)
{
    return visible_controls(display_to_utf8(display));
}

} // namespace zud4::cli
