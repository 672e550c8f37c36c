// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/zud4_cli.hpp"

#include "cli/bash_completion.hpp"
#include "cli/verb_help.hpp"
#include "cli/verbs.hpp"
#include "save/quoted_input.hpp"
#include "zud4_version.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>

namespace zud4::cli {
namespace {

struct VerbEntry
{
    const char* name;
    Verb (*add)(CLI::App& tool, const std::string& name);
};

// One verb a line, so that adding a verb changes one line.
constexpr std::array VERB_TABLE{
    VerbEntry{"check", add_check},
    VerbEntry{"teams", add_teams},
    VerbEntry{"players", add_players},
    VerbEntry{"fields", add_fields},
    VerbEntry{"show", add_show},
    VerbEntry{"edit", add_edit},
    VerbEntry{"stadiums", add_stadiums},
    VerbEntry{"rename-stadium", add_rename_stadium},
    VerbEntry{"transfer", add_transfer},
    VerbEntry{"move-up", add_move_up},
    VerbEntry{"move-down", add_move_down},
    VerbEntry{"number", add_number},
    VerbEntry{"set-number", add_set_number},
    VerbEntry{"export-names", add_export_names},
    VerbEntry{"import-names", add_import_names},
    VerbEntry{"export-csv", add_export_csv},
    VerbEntry{"import-csv", add_import_csv},
    VerbEntry{"dump", add_dump},
    VerbEntry{"apply", add_apply},
    VerbEntry{"sample", add_sample},
    VerbEntry{"diff", add_diff},
    VerbEntry{"set", add_set},
};

const VerbEntry* verb_named(std::string_view word)
{
    const auto* entry
        = std::find_if(VERB_TABLE.begin(), VERB_TABLE.end(), [&](const VerbEntry& verb) { return verb.name == word; });
    return entry == VERB_TABLE.end() ? nullptr : entry;
}

// Adds the verbs the line needs to the tool. Building every verb costs more than a short verb's own
// work (a quarter of a megabyte of heap, a thousand allocations), so a line that starts with its verb
// gets that verb only. Options follow the verb, as CLI11 reads them anywhere after it; any other line
// (--help, --version, a mistake) gets them all, so that --help lists them.
std::vector<Verb> add_verbs(CLI::App& tool, const std::vector<std::string>& args)
{
    if (const VerbEntry* entry = args.empty() ? nullptr : verb_named(args.front())) {
        return {entry->add(tool, entry->name)};
    }
    std::vector<Verb> verbs;
    for (const VerbEntry& entry : VERB_TABLE) {
        verbs.push_back(entry.add(tool, entry.name));
    }
    return verbs;
}

// CLI11's messages and the library's echo the arguments they are about: one line, of bounded length,
// without control bytes, as every message that quotes input.
std::string one_line(std::string message)
{
    std::replace(message.begin(), message.end(), '\n', ' ');
    return quoted_input(message);
}

// Thrown once the verb's memory is given back: what it carries costs no allocation.
struct OutOfMemory
{
    int exit_code;
};

constexpr const char* OUT_OF_MEMORY_MESSAGE = "zud4: there is not enough memory for this command\n";

// A verb's message, whose lines may quote input the verb did not: a path in a reason of the file layer.
std::string visible_lines(std::string_view message)
{
    std::string shown;
    for (std::size_t start = 0; start <= message.size();) {
        const std::size_t end = std::min(message.find('\n', start), message.size());
        shown += visible_controls(message.substr(start, end - start));
        if (end < message.size()) {
            shown += '\n';
        }
        start = end + 1;
    }
    return shown;
}

// Output that did not all arrive (a full disk, a closed pipe) fails the command, even though the verb
// itself succeeded: a script must not go on with a cut listing or save.
int output_written(const Io& io)
{
    io.out.flush();
    if (io.out) {
        return 0;
    }
    const int error = errno;
    io.err << "zud4: cannot write to standard output" << (error != 0 ? std::string(": ") + std::strerror(error) : "")
           << '\n';
    return EXIT_REFUSED;
}

int run(std::vector<std::string> args, const Io& io)
{
    CLI::App tool{"Edits ZUD4 save files from the command line.", "zud4"};
    tool.require_subcommand(1);
    tool.set_version_flag("--version", std::string("zud4 ") + VERSION);
    const std::vector<Verb> verbs = add_verbs(tool, args);
    add_help_texts(tool, verbs);
    if (args == std::vector<std::string>{"--bash-completion"}) {
        io.out << bash_completion(tool, verbs);
        return 0;
    }
    if (!args.empty() && !args.front().starts_with('-') && verb_named(args.front()) == nullptr) {
        io.err << "zud4: '" << quoted_input(args.front()) << "' is not a verb (see zud4 --help)\n";
        return EXIT_USAGE;
    }
    if (!args.empty() && args.front().starts_with('-') && tool.get_option_no_throw(args.front()) == nullptr) {
        io.err << "zud4: '" << quoted_input(args.front())
               << "' is not an option of zud4 itself; a verb's options follow the verb (see zud4 --help)\n";
        return EXIT_USAGE;
    }
    std::reverse(args.begin(), args.end()); // CLI11 takes the words last first
    try {
        tool.parse(args);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) {
            (void)tool.exit(e, io.out, io.err); // --help, --version
            return output_written(io);
        }
        io.err << "zud4: " << one_line(e.what()) << " (see zud4 --help)\n";
        return EXIT_USAGE;
    }
    for (const Verb& verb : verbs) {
        if (verb.command->parsed()) {
            errno = 0; // so that a failed write's reason is not taken for an older one
            try {
                verb.run(io);
            } catch (const std::bad_alloc&) {
                throw OutOfMemory{verb.out_of_memory_exit};
            }
            return output_written(io);
        }
    }
    io.err << "zud4: a verb is required (see zud4 --help)\n";
    return EXIT_USAGE;
}

} // namespace

int run_zud4(std::vector<std::string> args, std::istream& in, std::ostream& out, std::ostream& err)
{
    StandardInput standard_input(in);
    try {
        return run(std::move(args), Io{standard_input, out, err});
    } catch (const VerbError& e) {
        err << "zud4: " << visible_lines(e.what()) << '\n';
        return e.exit_code();
    } catch (const OutOfMemory& e) {
        err << OUT_OF_MEMORY_MESSAGE;
        return e.exit_code;
    } catch (const std::bad_alloc&) {
        err << OUT_OF_MEMORY_MESSAGE;
        return EXIT_REFUSED;
    } catch (const std::exception& e) {
        err << "zud4: " << one_line(e.what()) << '\n';
        return EXIT_REFUSED;
    } catch (...) {
        err << "zud4: unexpected failure\n";
        return EXIT_REFUSED;
    }
}

int run_zud4(std::vector<std::string> args, std::ostream& out, std::ostream& err)
{
    return run_zud4(std::move(args), std::cin, out, err);
}

} // namespace zud4::cli
