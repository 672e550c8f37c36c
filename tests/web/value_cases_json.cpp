// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the value case table that the core, the command line, JSON and CSV run as JSON, so that the
// page's binding runs the same table under Node: each case's key, text, the reason the binding gives when
// it refuses it (numbers beyond a field are refused there), and what the field reads once stored.

#include "support/value_cases.hpp"
#include "web/value_error.hpp"

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

namespace {

std::string json_text(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

int main()
{
    using namespace zud4;
    std::cout << "{\"player\": " << test::VALUE_CASE_PLAYER << ", \"cases\": [";
    const char* separator = "\n";
    for (const test::ValueCase& c : test::value_cases()) {
        std::cout << separator << "{\"label\": " << json_text(c.label) << ", \"key\": " << json_text(c.key)
                  << ", \"text\": " << json_text(c.text)
                  << ", \"refused\": " << (c.refused ? json_text(web::value_error_key(*c.refused)) : "null")
                  << ", \"reading\": " << (c.refused ? "null" : json_text(c.wrapped)) << "}";
        separator = ",\n";
    }
    std::cout << "\n]}\n";
}
