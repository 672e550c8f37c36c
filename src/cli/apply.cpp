// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "save/quoted_input.hpp"

#include "exchange/json_exchange.hpp"
#include "save/file/file_io.hpp"

namespace zud4::cli {
namespace {

struct ApplyArguments
{
    SaveSource source;
    std::string patch;
    SaveTarget target;
    bool wrap = false;
};

// No patch comes near these; they keep a wrong choice of file from filling the memory. A whole dump
// holds about 455,000 values.
constexpr std::size_t MAX_PATCH_SIZE = 256u << 20;
constexpr std::size_t MAX_PATCH_VALUES = 2'000'000;

// Reads a text JsonDocument did not take with nlohmann's parser for the reason, building nothing: a
// tree would cost up to 100 bytes a value, allocate while it is destroyed (which ends the program once
// memory has run out), and nlohmann's filtered tree takes quadratic time over a large object.
class ReasonFinder : public nlohmann::json::json_sax_t
{
public:
    bool null() override { return counted(); }
    bool boolean(bool) override { return counted(); }
    bool number_integer(number_integer_t) override { return counted(); }
    bool number_unsigned(number_unsigned_t) override { return counted(); }
    bool number_float(number_float_t, const string_t&) override { return counted(); }
    bool string(string_t&) override { return counted(); }
    bool binary(binary_t&) override { return counted(); }
    bool start_object(std::size_t) override { return counted(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return counted(); }
    bool end_array() override { return true; }
    // A syntax error, or a number beyond a double (which nlohmann reports as out of range).
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) override
    {
        reason = e.what();
        return false;
    }

    std::size_t values = 0;
    std::string reason;

private:
    bool counted() { return ++values <= MAX_PATCH_VALUES; }
};

// Refuses a patch that JsonDocument did not take with nlohmann's reason: its message for text that is
// not JSON, or the value cap, counted as nlohmann's parser meets the values.
[[noreturn]] void refuse_as_nlohmann(const FileBytes& bytes, const std::string& path)
{
    ReasonFinder finder;
    (void)nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &finder);
    if (finder.values > MAX_PATCH_VALUES) {
        refuse("'" + quoted_input(path) + "' holds more than " + std::to_string(MAX_PATCH_VALUES)
               + " values, more than a patch may hold");
    }
    if (!finder.reason.empty()) {
        refuse("'" + quoted_input(path) + "' is not valid JSON: " + quoted_input(finder.reason));
    }
    // Both parsers follow RFC 8259 to the letter, so this is not reached.
    refuse("'" + quoted_input(path) + "' is not valid JSON");
}

// The patch, read in place. A whole dump is checked and read by JsonDocument at a fraction of the time
// and memory of nlohmann's document; a text it refuses goes to nlohmann for the reason, so the
// messages for a patch that is not JSON stay nlohmann's.
struct Patch
{
    FileBytes bytes; // the document reads its values from here
    JsonDocument document;
};

Patch read_patch(const std::string& path, const Io& io)
{
    auto bytes = read_input(io, path, MAX_PATCH_SIZE);
    if (!bytes) {
        refuse(bytes.error().message("read"));
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    auto document = JsonDocument::parse(text, MAX_PATCH_VALUES);
    if (!document) {
        refuse_as_nlohmann(*bytes, path);
    }
    // Moving the vector keeps its buffer, so the document's text stays where it was.
    return Patch{std::move(*bytes), std::move(*document)};
}

void run_apply(const ApplyArguments& args, const Io& io)
{
    SaveImage image = open_save(args.source, io);
    const Patch patch = read_patch(args.patch, io);
    std::vector<PatchError> warnings;
    const PatchOptions options{args.wrap, [&warnings](const PatchError& warning) { warnings.push_back(warning); }};
    const auto applied = apply_patch(image, patch.document.root(), options);
    if (!applied) {
        const PatchError& failure = applied.error();
        refuse((failure.path.empty() ? "/" : failure.path) + ": " + failure.message);
    }
    for (const PatchError& warning : warnings) {
        io.err << "zud4: warning: " << warning.path << ": " << warning.message << "\n";
    }
    write_changes(image, *applied, args.target, args.source, io, {args.patch});
}

} // namespace

Verb add_apply(CLI::App& tool, const std::string& name)
{
    auto* command = tool.add_subcommand(name, "apply a partial JSON object of the shape zud4 dump prints");
    auto args = std::make_shared<ApplyArguments>();
    add_save_source(*command, args->source);
    command->add_option("JSON", args->patch, "the changes, as a JSON file (- for standard input)")->required();
    add_save_target(*command, args->target);
    command->add_flag("--wrap",
                      args->wrap,
                      "store a numeric attribute outside its storable range modulo the field's width, as the "
                      "player page does, instead of refusing the patch");
    return {command, [args](const Io& io) { run_apply(*args, io); }};
}

} // namespace zud4::cli
