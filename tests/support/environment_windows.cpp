// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/environment.hpp"

#include <cstdlib>

namespace zud4::test {

void set_environment(const char* name, const char* value)
{
    ::_putenv_s(name, value);
}

// An empty value removes the variable.
void unset_environment(const char* name)
{
    ::_putenv_s(name, "");
}

} // namespace zud4::test
