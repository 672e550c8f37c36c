// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/bash_completion.hpp"

namespace zud4::cli {
namespace {

// Generates a bash script by joining the names of the verbs and their options into word lists and
// one case branch per verb. In the script, the first word before the cursor that does not start
// with a dash counts as the verb.
std::string option_names(const CLI::App& app)
{
    std::string names;
    for (const CLI::Option* option : app.get_options()) {
        for (const std::string& name : option->get_lnames()) {
            names += " --" + name;
        }
        for (const std::string& name : option->get_snames()) {
            names += " -" + name;
        }
    }
    return names;
}

} // namespace

std::string bash_completion(const CLI::App& tool, const std::vector<Verb>& verbs)
{
    std::string verb_names;
    std::string cases;
    for (const Verb& verb : verbs) {
        const std::string& name = verb.command->get_name();
        verb_names += " " + name;
        // Each name was added with a space in front, and substr(1) drops the first one. It throws
        // on an empty string, so a verb needs at least one named option; likewise the verb list
        // must not be empty.
        cases += "    " + name + ") options=\"" + option_names(*verb.command).substr(1) + "\" ;;\n";
    }
    return "# bash completion for zud4, made by zud4 --bash-completion from its verb table\n"
           "_zud4() {\n"
           "    local current=${COMP_WORDS[COMP_CWORD]} verb= options= word\n"
           "    for word in \"${COMP_WORDS[@]:1:COMP_CWORD-1}\"; do\n"
           "        case $word in -*) ;; *) verb=$word; break ;; esac\n"
           "    done\n"
           "    if [ -z \"$verb\" ]; then\n"
           "        COMPREPLY=($(compgen -W \""
        + verb_names.substr(1) + option_names(tool)
        + "\" -- \"$current\"))\n"
          "        return\n"
          "    fi\n"
          "    case $verb in\n"
        + cases
        + "    esac\n"
          "    if [[ $current == -* ]]; then\n"
          "        COMPREPLY=($(compgen -W \"$options\" -- \"$current\"))\n"
          "    else\n"
          "        COMPREPLY=($(compgen -f -- \"$current\"))\n"
          "    fi\n"
          "}\n"
          "complete -o filenames -F _zud4 zud4\n";
}

} // namespace zud4::cli
