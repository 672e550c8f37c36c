// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/zud4_cli.hpp"

#include "cli/bash_completion.hpp"
#include "cli/verb_help.hpp"
#include "cli/verbs.hpp"
#include "save/quoted_input.hpp"
#include "zud4_version.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>
#include <set>

namespace zud4::cli {
namespace {

// Names of the options that take a value, so that the value is not mistaken for the verb.
std::set<std::string> options_with_values(const std::vector<Verb>& verbs)
{
    std::set<std::string> names;
    for (const Verb& verb : verbs) {
        for (const CLI::Option* option : verb.command->get_options()) {
            if (!option->nonpositional() || option->get_expected_max() == 0) {
                continue;
            }
            for (const std::string& name : option->get_lnames()) {
                names.insert("--" + name);
            }
            for (const std::string& name : option->get_snames()) {
                names.insert("-" + name);
            }
        }
    }
    return names;
}

bool is_verb(const std::string& word, const std::vector<Verb>& verbs)
{
    return std::any_of(verbs.begin(), verbs.end(), [&](const Verb& verb) { return verb.command->get_name() == word; });
}

// Options may stand anywhere on the line, also before the verb: the verb's subcommand only sees what
// follows it, so the first word that names a verb is moved to the front.
void bring_verb_first(std::vector<std::string>& args, const std::vector<Verb>& verbs)
{
    const auto valued = options_with_values(verbs);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--") {
            return;
        }
        if (valued.contains(word)) {
            ++i;
            continue;
        }
        if (is_verb(word, verbs)) {
            std::rotate(args.begin(),
                        args.begin() + static_cast<std::ptrdiff_t>(i),
                        args.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return;
        }
    }
}

// CLI11's messages and the library's echo the arguments they are about: one line, of bounded length,
// without control bytes, as every message that quotes input.
std::string one_line(std::string message)
{
    std::replace(message.begin(), message.end(), '\n', ' ');
    return quoted_input(message);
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
    // One verb a line, so that adding a verb changes one line.
    // clang-format off
    std::vector<Verb> verbs{
        add_check(tool),
        add_teams(tool),
        add_players(tool),
        add_fields(tool),
        add_show(tool),
        add_edit(tool),
        add_stadiums(tool),
        add_rename_stadium(tool),
        add_transfer(tool),
        add_move_up(tool),
        add_move_down(tool),
        add_number(tool),
        add_set_number(tool),
        add_export_names(tool),
        add_import_names(tool),
        add_export_csv(tool),
        add_import_csv(tool),
        add_dump(tool),
        add_apply(tool),
        add_sample(tool),
        add_diff(tool),
        add_set(tool),
    };
    // clang-format on
    add_help_texts(tool, verbs);
    if (args == std::vector<std::string>{"--bash-completion"}) {
        io.out << bash_completion(tool, verbs);
        return 0;
    }
    bring_verb_first(args, verbs);
    if (!args.empty() && !args.front().starts_with('-') && !is_verb(args.front(), verbs)) {
        io.err << "zud4: '" << quoted_input(args.front()) << "' is not a verb (see zud4 --help)\n";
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
            verb.run(io);
            return output_written(io);
        }
    }
    io.err << "zud4: a verb is required (see zud4 --help)\n";
    return EXIT_USAGE;
}

} // namespace

int run_zud4(std::vector<std::string> args, std::istream& in, std::ostream& out, std::ostream& err)
{
    const StandardStreams standard(in, out);
    try {
        return run(std::move(args), Io{out, err});
    } catch (const VerbError& e) {
        err << "zud4: " << e.what() << '\n';
        return e.exit_code();
    } catch (const std::bad_alloc&) {
        err << "zud4: there is not enough memory for this command\n";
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
