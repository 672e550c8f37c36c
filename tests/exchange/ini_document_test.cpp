// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/ini_document.hpp"
#include "support/case_name.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace zud4 {
namespace {

// Pins down how an IniDocument reads, changes and writes back INI text. The read table parses a
// text and looks up one value by section and key; the write table parses, writes one value and
// compares the whole serialized text, so a change to some other line shows up as well. The single
// tests cover what one lookup or write can't: fallbacks, several writes to one document, mixed
// line ends, and the agreement between read_back and a real trip through a file's text.
struct ReadCase
{
    const char* what;
    std::string_view file;
    std::string_view section;
    std::string_view key;
    // An absent key gives nullopt, while a key with nothing after its equals sign gives an empty
    // string. The two must stay apart, since read() falls back only for the first.
    std::optional<std::string> expected;
};

// googletest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of ReadCase.
void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.what;
}

class IniRead : public testing::TestWithParam<ReadCase>
{
};

TEST_P(IniRead, FindsTheValue)
{
    const ReadCase& c = GetParam();
    EXPECT_EQ(IniDocument::parse(c.file).value(c.section, c.key), c.expected) << c.what;
}

using namespace std::string_literals;

// Blanks are trimmed first and then one matching pair of quotes is dropped, which is why k= " v "
// keeps its inner blanks and k=""v"" still has one pair left. Only the first section of a name is
// searched, even for a key that only the second one holds. A header runs to its last ], so the
// name in [\x81]] is \x81]. Case is folded for ASCII letters only: 0xC7 and 0xE7 differ by 0x20,
// as A and a do, yet don't match.
INSTANTIATE_TEST_SUITE_P(
    Rules,
    IniRead,
    testing::Values(ReadCase{"crlf", "[s]\r\nk=v\r\n", "s", "k", "v"},
                    ReadCase{"lf only, no final line end", "[s]\nk=v", "s", "k", "v"},
                    ReadCase{"section and key ignore case", "[Sec]\nKey=v\n", "sEC", "kEY", "v"},
                    ReadCase{"blanks around the value", "[s]\nk=  \t v w \t\n", "s", "k", "v w"},
                    ReadCase{"blanks around the key and the header", " [ s ] \n \t k \t=v\n", "s", "k", "v"},
                    ReadCase{"double quotes", "[s]\nk= \" v \" \n", "s", "k", " v "},
                    ReadCase{"single quotes", "[s]\nk='v'\n", "s", "k", "v"},
                    ReadCase{"one pair of quotes only", "[s]\nk=\"\"v\"\"\n", "s", "k", "\"v\""},
                    ReadCase{"unmatched quotes stay", "[s]\nk=\"v'\n", "s", "k", "\"v'"},
                    ReadCase{"a lone quote stays", "[s]\nk=\"\n", "s", "k", "\""},
                    ReadCase{"empty value", "[s]\nk=\n", "s", "k", ""},
                    ReadCase{"value holding =", "[s]\nk=a=b\n", "s", "k", "a=b"},
                    ReadCase{"absent key", "[s]\nk=v\n", "s", "x", std::nullopt},
                    ReadCase{"absent section", "[s]\nk=v\n", "t", "k", std::nullopt},
                    ReadCase{"key of another section", "[s]\nk=v\n[t]\n", "t", "k", std::nullopt},
                    ReadCase{"duplicate key: the first wins", "[s]\nk=1\nK=2\n", "s", "k", "1"},
                    ReadCase{"duplicate section: the first wins", "[s]\na=1\n[S]\na=2\n", "s", "a", "1"},
                    ReadCase{
                        "duplicate section: its keys are not read", "[s]\na=1\n[s]\nb=2\n", "s", "b", std::nullopt},
                    ReadCase{"lines without = are ignored", "[s]\nk\nk=v\n", "s", "k", "v"},
                    ReadCase{"comment lines", "[s]\n;k=1\n  # k=2\nk=3\n", "s", "k", "3"},
                    ReadCase{"blank lines", "\n[s]\n\n \t\nk=v\n\n", "s", "k", "v"},
                    ReadCase{"byte-order mark before the first header", "\xEF\xBB\xBF[s]\r\nk=v\r\n", "s", "k", "v"},
                    ReadCase{"keys above the first header belong to no section", "k=v\n[s]\n", "", "k", std::nullopt},
                    ReadCase{"empty key name", "[s]\n=v\n", "s", "", std::nullopt},
                    ReadCase{"a header's name ends at its last ]", "[\x81]]\nk=v\n", "\x81]", "k", "v"},
                    ReadCase{"bytes above 0x7F are not folded", "[\xC7\xF2]\nk=v\n", "\xE7\xF2", "k", std::nullopt}),
    test::NamedBy<&ReadCase::what>());

TEST(IniDocument, ReadGivesTheFallbackOnlyForAnAbsentKey)
{
    const IniDocument document = IniDocument::parse("[s]\r\nempty=\r\n");
    EXPECT_EQ(document.read("s", "empty", "fallback"), "");
    // The fallback loses its trailing blanks but keeps its leading one, unlike a value from the
    // file, which is trimmed on both sides.
    EXPECT_EQ(document.read("s", "absent", " fallback \t "), " fallback");
    EXPECT_EQ(IniDocument().read("s", "k", "x"), "x");
}

struct WriteCase
{
    const char* what;
    std::string_view file;
    std::string_view section;
    std::string_view key;
    std::string_view value;
    // The whole text after the write, line ends included, so it also shows which end a new or
    // replaced line gets.
    std::string_view expected;
};

void PrintTo(const WriteCase& c, std::ostream* out)
{
    *out << c.what;
}

class IniWrite : public testing::TestWithParam<WriteCase>
{
};

TEST_P(IniWrite, KeepsEveryOtherLine)
{
    const WriteCase& c = GetParam();
    IniDocument document = IniDocument::parse(c.file);
    document.write(c.section, c.key, c.value);
    EXPECT_EQ(document.serialize(), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Rules,
    IniWrite,
    testing::Values(
        WriteCase{"new file", "", "s", "k", "v", "[s]\r\nk=v\r\n"},
        WriteCase{"replaces in place", "[s]\r\n;c\r\na=1\r\nb=2\r\n", "s", "a", "9", "[s]\r\n;c\r\na=9\r\nb=2\r\n"},
        WriteCase{"replaces whatever the case, the key as the file spells it",
                  "[S]\nKEY = 1\n",
                  "s",
                  "key",
                  "2",
                  "[S]\nKEY =2\n"},
        WriteCase{
            "keeps a name list key's spelling", "[s]\r\nname 7=Old\r\n", "s", "Name 7", "New", "[s]\r\nname 7=New\r\n"},
        WriteCase{"replaces all after the first equals sign", "[s]\nk = a=b\n", "s", "K", "c", "[s]\nk =c\n"},
        WriteCase{"adds after the section's last line, before blank lines",
                  "[s]\r\na=1\r\n; note\r\n\r\n[t]\r\nx=1\r\n",
                  "s",
                  "b",
                  "2",
                  "[s]\r\na=1\r\n; note\r\nb=2\r\n\r\n[t]\r\nx=1\r\n"},
        WriteCase{"adds the section at the end", "[t]\nx=1\n", "s", "k", "v", "[t]\nx=1\n[s]\r\nk=v\r\n"},
        WriteCase{"LF-only file keeps its line ends, the last line none",
                  "; top\nstray=1\n[s]\nk=1",
                  "s",
                  "k",
                  "2",
                  "; top\nstray=1\n[s]\nk=2"},
        WriteCase{
            "replaced key keeps its CR LF in an LF file", "[s]\nk=1\r\nj=1\n", "s", "k", "2", "[s]\nk=2\r\nj=1\n"},
        WriteCase{
            "replaced key keeps its LF in a CR LF file", "[s]\r\nk=1\nj=1\r\n", "s", "k", "2", "[s]\r\nk=2\nj=1\r\n"},
        WriteCase{"a key after a last line without line end", "[s]\nk=1", "s", "j", "2", "[s]\nk=1\r\nj=2\r\n"},
        WriteCase{
            "a section after a last line without line end", "[s]\nk=1", "t", "j", "2", "[s]\nk=1\r\n[t]\r\nj=2\r\n"},
        WriteCase{"a key after a last line ended by a lone CR", "[s]\nk=1\r", "s", "j", "2", "[s]\nk=1\r\nj=2\r\n"},
        WriteCase{
            "a key before a last blank line without line end", "[s]\nk=1\n \t", "s", "j", "2", "[s]\nk=1\nj=2\r\n \t"},
        WriteCase{"a section after a last blank line without line end",
                  "[s]\n\t",
                  "t",
                  "j",
                  "2",
                  "[s]\n\t\r\n[t]\r\nj=2\r\n"},
        WriteCase{"keeps the byte-order mark", "\xEF\xBB\xBF[s]\r\n", "s", "k", "v", "\xEF\xBB\xBF[s]\r\nk=v\r\n"},
        WriteCase{"duplicate key: writes the first", "[s]\nk=1\nk=2\n", "s", "k", "3", "[s]\nk=3\nk=2\n"},
        WriteCase{"duplicate section: writes into the first",
                  "[s]\na=1\n[s]\nb=1\n",
                  "s",
                  "c",
                  "2",
                  "[s]\na=1\nc=2\r\n[s]\nb=1\n"},
        WriteCase{
            "a key above the first header is not the section's", "k=1\n[s]\n", "s", "k", "2", "k=1\n[s]\nk=2\r\n"},
        WriteCase{"line breaks in a value become ?", "", "s", "k", "a\r\nb=c\rd\n", "[s]\r\nk=a??b=c?d?\r\n"}),
    test::NamedBy<&WriteCase::what>());

TEST(IniDocument, NewKeysKeepTheirOrderAndCanBeReadBack)
{
    // The blank line before [u] has to stay behind the keys added to [t].
    IniDocument document = IniDocument::parse("[t]\r\nx=1\r\n\r\n[u]\r\n");
    document.write("t", "a", "1");
    document.write("t", "b", "2");
    // The key a was added two writes earlier, so this must replace that line where it stands,
    // ahead of b, and not add a second a.
    document.write("t", "a", "3");
    document.write("new", "k", "v");
    EXPECT_EQ(document.serialize(), "[t]\r\nx=1\r\na=3\r\nb=2\r\n\r\n[u]\r\n[new]\r\nk=v\r\n");
    EXPECT_EQ(document.value("T", "B"), "2");
    EXPECT_EQ(document.value("NEW", "k"), "v");
}

TEST(IniDocument, MixedLineEndsComeBackByteForByte)
{
    // Every kind of line the reader tells apart, under each line end, and a last line without one.
    const std::string file = "\xEF\xBB\xBF; note\n"
                             "\r\n"
                             "stray=1\r\n"
                             "[s]\n"
                             "a=1\r\n"
                             "b = \"2\" \n"
                             "  # comment\r\n"
                             "mid\rline\n"
                             "\n"
                             "[t]\r\n"
                             "c=3";
    // Parsing alone must lose nothing. The lone CR in "mid\rline" is the delicate part: it doesn't
    // end a line and has to come back as it was.
    EXPECT_EQ(IniDocument::parse(file).serialize(), file);

    struct Replace
    {
        std::string_view section;
        std::string_view key;
        std::string_view old_line; // with its line end, which the new line keeps
        std::string_view new_line;
    };
    const Replace replaces[] = {
        {"s", "a", "a=1\r\n", "a=new\r\n"},
        {"s", "b", "b = \"2\" \n", "b =new\n"},
        {"t", "c", "c=3", "c=new"},
    };
    for (const Replace& r : replaces) {
        // Each replacement starts from a fresh document, so the expected text differs from the
        // file in one line only.
        IniDocument document = IniDocument::parse(file);
        document.write(r.section, r.key, "new");
        std::string expected = file;
        // find takes the first match, so old_line must occur in the file and must not turn up
        // earlier inside another line. If it were missing, replace would throw.
        expected.replace(expected.find(r.old_line), r.old_line.size(), r.new_line);
        EXPECT_EQ(document.serialize(), expected) << r.key;
    }
}

TEST(IniDocument, ReadBackCleansAValueAsValueDoes)
{
    // The two columns hold the value as handed to a write and the value a later read gives.
    struct Case
    {
        std::string_view written;
        std::string_view read;
    };
    const Case cases[] = {
        {"v", "v"},
        {" \t v w\t ", "v w"},
        {"\"v\"", "v"},
        {" ' v ' ", " v "},
        {"\"\"v\"\"", "\"v\""},
        {"\"v'", "\"v'"},
        {"'", "'"},
        {"\"\"", ""},
        {"\t", ""},
        {"a\xA0", "a\xA0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IniDocument::read_back(c.written), c.read) << '"' << c.written << '"';
        // The same text is set into a real line, so read_back can't drift from what parse and
        // value do. The written text must hold no line break here, or it would end the line early.
        const std::string line = "[s]\nk=" + std::string(c.written) + "\n";
        EXPECT_EQ(IniDocument::parse(line).value("s", "k"), c.read) << '"' << c.written << '"';
    }
}

TEST(IniDocument, AValueWithALineBreakCannotSetAnotherKey)
{
    IniDocument document;
    // Written as it is, this value would put "b=injected" on a line of its own under [s], and the
    // next parse would take it for a key. With both break characters replaced, all of it stays the
    // value of a.
    document.write("s", "a", "x\r\nb=injected");
    const IniDocument reread = IniDocument::parse(document.serialize());
    EXPECT_EQ(reread.value("s", "b"), std::nullopt);
    EXPECT_EQ(reread.value("s", "a"), "x??b=injected");
}

} // namespace
} // namespace zud4
