// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/environment.hpp"

#include <cstdlib>

namespace zud4::test {

// Changes the process environment through the POSIX calls; the final argument 1 makes setenv
// replace an existing value.
void set_environment(const char* name, const char* value)
{
    ::setenv(name, value, 1);
}

void unset_environment(const char* name)
{
    ::unsetenv(name);
}

} // namespace zud4::test
