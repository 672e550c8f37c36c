// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The process environment, set and cleared the same way on every platform. One file per platform.

namespace zud4::test {

void set_environment(const char* name, const char* value);
void unset_environment(const char* name);

} // namespace zud4::test
