// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/player_filter.hpp"

#include "player/text_codecs.hpp"
#include "roster/team_catalogue.hpp"
#include "support/case_name.hpp"
#include "support/fixture_save.hpp"

#include <gtest/gtest.h>

namespace zud4 {
namespace {

// Checks the filter language from its text to the players it picks. The text is parsed first; the
// resulting filter is then applied to a save together with an index of each player's teams and the
// list of team names. Good filters run on one small fixture and must give the right numbers in
// ascending order, while bad ones must already fail in parsing, with a kind, a column and the
// offending word. Further cases go up to the limits of nesting and length and beyond them.
constexpr CatalogueIndex NORTH = 64;
constexpr CatalogueIndex RED_STAR = 65;
// National teams and clubs share one row of catalogue indices. That is why nation=3 is a team,
// while club=5 is refused further down.
constexpr int NATION = 3;

// Players 1..4 and -185 with names, speeds and teams (rosters hold regular players only); every other
// record is zero (speed 0, no name).
// Player 4's name is two characters whose code-page bytes hold those of "王" across their boundary.
class FilterFixture
{
public:
    FilterFixture()
    {
        // Custom players have negative numbers, so -185 comes before the regular players in each
        // expected list.
        save_.player_name(1, u"王伟").player_name(2, u"王小明").player_name(3, u"李雷").player_name(-185, u"Custom");
        set(1, "speed", 90);
        set(2, "speed", 77);
        set(3, "speed", 95);
        set(-185, "speed", 50);
        set(1, "preferred_foot", 1);
        // Players 3 and -185 are in no club. They are the ones that show how club!=64 treats a
        // player without a club.
        save_.club_roster(NORTH, {1, 4}).club_roster(RED_STAR, {2});
        save_.national_squad(NATION, {1, 3});
        save_.club_name(NORTH - FIRST_CLUB, "北国俱乐部").club_name(RED_STAR - FIRST_CLUB, "Red Star");
        Edit edit(save_.image());
        PlayerUpdate update;
        // The bytes form the characters B0 CD and F5 A1. A plain byte search would find CD F5 in
        // the middle, so player 4 must be missing from the result of name~王.
        update.name = DisplayText("\xB0\xCD\xF5\xA1"); // ..CD F5.. is 王
        write_player(edit, 4, update);
        (void)edit.finish();
        // This comes after the club names are set, because the list is built from the image as it
        // is at this moment.
        texts_ = catalogue_texts(save_.image(), NationalTeamNames{});
    }

    [[nodiscard]] std::vector<PlayerNumber> select(const std::string& text) const
    {
        const auto filter = parse_player_filter(text);
        // The message is put together on failure only, so error() is not asked of a filter that
        // parsed. On failure the function goes on and returns an empty list, and the test is
        // already marked as failed even if it expected no players.
        EXPECT_TRUE(filter.has_value()) << text << " column " << filter.error().column;
        const PlayerTeams teams(save_.image());
        return filter ? filter->select(save_.image(), FilterTeams{teams, texts_}) : std::vector<PlayerNumber>{};
    }

private:
    void set(PlayerNumber n, std::string_view key, int value)
    {
        const Attribute& attribute = *find_attribute(key);
        // A field holds the value less the attribute's bias, so the bias is taken off before the
        // bits are written.
        save_.field_bits(n, attribute.position, attribute.width, static_cast<unsigned>(value - attribute.bias));
    }

    test::FixtureSave save_;
    // One name for each catalogue index, in the form FilterTeams takes.
    std::vector<DisplayText> texts_;
};

struct SelectCase
{
    std::string filter;
    std::vector<PlayerNumber> chosen;
};

// googletest prints a parameter through this operator, so a failure shows the filter text and not
// the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const SelectCase& c)
{
    return os << c.filter;
}

class FilterSelects : public ::testing::TestWithParam<SelectCase>
{
};

TEST_P(FilterSelects, TheMatchingPlayersInNumberOrder)
{
    // Built once and shared by all the cases, which works because select is const and leaves the
    // save as it is.
    static const FilterFixture fixture;
    EXPECT_EQ(fixture.select(GetParam().filter), GetParam().chosen) << GetParam().filter;
}

// $5A is hexadecimal for 90. A range includes both ends: speed!=1..90 drops players 1 (90) and 2
// (77) but keeps 3 (95) and the records with speed 0. For teams = wants the whole name, so "Red"
// finds nobody, while ~ is content with a part. A player without a club passes club!=64. The word
// not covers just the next test or parenthesis: in "not speed<90 and number<=3" the number test
// still holds as written.
INSTANTIATE_TEST_SUITE_P(Filters,
                         FilterSelects,
                         ::testing::Values(SelectCase{"speed>=90", {1, 3}},
                                           SelectCase{"速度>=90", {1, 3}},
                                           SelectCase{"speed>90", {3}},
                                           SelectCase{"speed<=77 and speed>0", {-185, 2}},
                                           SelectCase{"speed < 77 and speed > 0", {-185}},
                                           SelectCase{"speed=77..90", {1, 2}},
                                           SelectCase{"speed=$5A", {1}},
                                           SelectCase{"speed!=0", {-185, 1, 2, 3}},
                                           SelectCase{"speed!=1..90 and number=0..9", {0, 3, 4, 5, 6, 7, 8, 9}},
                                           SelectCase{"club=北国俱乐部", {1, 4}},
                                           SelectCase{"club=64", {1, 4}},
                                           SelectCase{"club!=64 and speed>0", {-185, 2, 3}},
                                           SelectCase{"club~Star", {2}},
                                           SelectCase{"club=\"Red Star\"", {2}},
                                           SelectCase{"club=\"Red\"", {}},
                                           SelectCase{"nation=3", {1, 3}},
                                           SelectCase{"nation!=3 and speed>0", {-185, 2}},
                                           SelectCase{"name~王", {1, 2}},
                                           SelectCase{"name=李雷", {3}},
                                           SelectCase{"name=\"Custom\"", {-185}},
                                           SelectCase{"number=-185..1 and speed>0", {-185, 1}},
                                           SelectCase{"number>=4921", {4921}},
                                           SelectCase{"preferred_foot=1", {1}},
                                           SelectCase{"惯用脚=左", {1}},
                                           SelectCase{"not speed<90 and number<=3", {1, 3}},
                                           SelectCase{"speed>=90 or club=65", {1, 2, 3}},
                                           SelectCase{"(speed>=90 or club=65) and nation=3", {1, 3}},
                                           SelectCase{"speed>=90 or club=65 and nation=3", {1, 3}},
                                           SelectCase{"not (club=64 or nation=3) and speed>0", {-185, 2}},
                                           SelectCase{"speed>=90 AND Not nation=3", {}},
                                           SelectCase{"speed>0\tand\nnumber<0", {-185}}),
                         test::NumberedBy<&SelectCase::filter>());

TEST(FilterSelects, EmptyTextSelectsEveryPlayerWithARecord)
{
    const FilterFixture fixture;
    const auto all = fixture.select("  ");
    // Blank text is a filter without conditions, not an error. It also picks the records that are
    // all zero, so the size is the number of regular and custom records together.
    ASSERT_EQ(all.size(), static_cast<std::size_t>(REGULAR_PLAYER_COUNT + CUSTOM_PLAYER_COUNT));
    EXPECT_EQ(all.front(), FIRST_CUSTOM_PLAYER);
    EXPECT_EQ(all.back(), REGULAR_PLAYER_COUNT - 1);
}

TEST(FilterMatches, ReadsThePlayerItIsGiven)
{
    const FilterFixture fixture;
    const test::FixtureSave empty;
    const PlayerTeams teams(empty.image());
    // The filter below asks for no team, but FilterTeams still needs an index and a list with one
    // entry per catalogue index, so empty ones do.
    const std::vector<DisplayText> texts(CATALOGUE_SIZE);
    const auto filter = parse_player_filter("shirt_name~AB and weight>=80");
    ASSERT_TRUE(filter.has_value());
    Player player;
    // The player is made up here and in no save. matches must judge by the values handed to it and
    // not look up record 7.
    player.number = 7;
    player.shirt_name = "XABY";
    player.values[catalogue_position(*find_attribute("weight"))] = 80;
    EXPECT_TRUE(filter->matches(player, FilterTeams{teams, texts}));
    // 80 passed because >= includes its limit. One less must fail, although the shirt name still
    // contains AB, since both tests have to hold.
    player.values[catalogue_position(*find_attribute("weight"))] = 79;
    EXPECT_FALSE(filter->matches(player, FilterTeams{teams, texts}));
}

struct BadCase
{
    std::string filter;
    FilterError error;
};

std::ostream& operator<<(std::ostream& os, const BadCase& c)
{
    return os << c.filter;
}

class FilterRefuses : public ::testing::TestWithParam<BadCase>
{
};

// All three parts of the error are compared, because a front end can use them to point at the
// place in the text.
TEST_P(FilterRefuses, NamingTheReasonAndTheColumn)
{
    const auto filter = parse_player_filter(GetParam().filter);
    ASSERT_FALSE(filter.has_value());
    const FilterError& error = filter.error();
    EXPECT_EQ(error.kind, GetParam().error.kind);
    EXPECT_EQ(error.column, GetParam().error.column);
    EXPECT_EQ(error.word, GetParam().error.word);
}

using enum FilterErrorKind;

// Columns start at 1 and count characters, not bytes: the second 速 in "速度 >= 90 and 速 = 1" is at
// column 14, though it is the 18th byte. Text that ends too soon is reported one past its end, so
// "speed>=" gives 8. An unclosed parenthesis or quote is reported where it opens. Field names
// depend on upper and lower case, so Speed is unknown, while the words and, or and not do not. A
// range from high to low is a bad number.
INSTANTIATE_TEST_SUITE_P(Filters,
                         FilterRefuses,
                         ::testing::Values(BadCase{"speed>=", {UnexpectedEnd, 8, ""}},
                                           BadCase{"速度>=90 and", {UnexpectedEnd, 11, ""}},
                                           BadCase{"spede>=90", {UnknownField, 1, "spede"}},
                                           BadCase{"Speed>=90", {UnknownField, 1, "Speed"}},
                                           BadCase{"速度 >= 90 and 速 = 1", {UnknownField, 14, "速"}},
                                           BadCase{"speed 90", {MissingOperator, 7, "90"}},
                                           BadCase{"speed (", {MissingOperator, 7, "("}},
                                           BadCase{"speed>=abc", {BadNumber, 8, "abc"}},
                                           BadCase{"speed=90..80", {BadNumber, 7, "90..80"}},
                                           BadCase{"speed=90..", {BadNumber, 7, "90.."}},
                                           BadCase{"number=\"12\"..14", {UnexpectedWord, 12, "..14"}},
                                           BadCase{"speed<90..99", {BadOperator, 6, "<"}},
                                           BadCase{"name<王", {BadOperator, 5, "<"}},
                                           BadCase{"speed~9", {BadOperator, 6, "~"}},
                                           BadCase{"club>64", {BadOperator, 5, ">"}},
                                           BadCase{"club=5", {NotATeam, 6, "5"}},
                                           BadCase{"club=202", {NotATeam, 6, "202"}},
                                           BadCase{"nation=64", {NotATeam, 8, "64"}},
                                           BadCase{"nation=-1", {NotATeam, 8, "-1"}},
                                           BadCase{"preferred_foot=中", {NotAnItem, 16, "中"}},
                                           BadCase{"(speed>1", {UnclosedParenthesis, 1, "("}},
                                           BadCase{"((speed>1) or (speed<0)", {UnclosedParenthesis, 1, "("}},
                                           BadCase{"speed>1)", {UnexpectedWord, 8, ")"}},
                                           BadCase{"()", {UnexpectedWord, 2, ")"}},
                                           BadCase{"and speed>1", {UnknownField, 1, "and"}},
                                           BadCase{"speed>1 speed<9", {UnexpectedWord, 9, "speed"}},
                                           BadCase{"speed>1 or", {UnexpectedEnd, 11, ""}},
                                           BadCase{"not", {UnexpectedEnd, 4, ""}},
                                           BadCase{"name=\"王", {UnclosedQuote, 6, "\"王"}},
                                           BadCase{"speed!90", {UnexpectedWord, 6, "!"}},
                                           BadCase{"speed==90", {UnexpectedWord, 7, "="}},
                                           BadCase{"club=\"\"", {EmptyTeam, 6, ""}},
                                           BadCase{"nation~\"\"", {EmptyTeam, 8, ""}},
                                           BadCase{"nation!=\"\" or speed>1", {EmptyTeam, 9, ""}}),
                         test::NumberedBy<&BadCase::filter>());

std::string repeated(std::string_view part, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

// The opening parenthesis of level n is at column n, so 1001 levels fail at column 1001. The same
// limit counts each "not": the 1001st "NOT " begins at 4 * 1000 + 1 = 4001. "(not " adds two
// levels in five characters, so level 1001 is the parenthesis of the 501st part, at 5 * 500 + 1 =
// 2501. Length is judged before depth: 7000 parentheses fail as TooLong at column 10001, the first
// character too many.
std::string nested(std::size_t depth)
{
    return repeated("(", depth) + "speed>1" + repeated(")", depth);
}

// Up to what one command-line argument carries (128 KiB): refused at the place, never a stack overflow.
INSTANTIATE_TEST_SUITE_P(DeepAndLong,
                         FilterRefuses,
                         ::testing::Values(BadCase{nested(1001), {TooDeep, 1001, "("}},
                                           BadCase{repeated("(", 2000), {TooDeep, 1001, "("}},
                                           BadCase{repeated("NOT ", 1001) + "speed>1", {TooDeep, 4001, "NOT"}},
                                           BadCase{repeated("(not ", 600) + "speed>1", {TooDeep, 2501, "("}},
                                           BadCase{nested(7000), {TooLong, 10001, ""}},
                                           BadCase{repeated("not ", 20000) + "speed>1", {TooLong, 10001, ""}},
                                           BadCase{repeated("(", 128 * 1024), {TooLong, 10001, ""}},
                                           BadCase{repeated("速", 10001), {TooLong, 10001, ""}}),
                         test::NumberedBy<&BadCase::filter>());

TEST(FilterSelects, AsDeepAndLongAsTheLimitsAllow)
{
    const FilterFixture fixture;
    // 1000 levels are still allowed. Speed above 1 and at most 77 leaves -185 with 50 and 2 with
    // 77.
    EXPECT_EQ(fixture.select(nested(1000) + " and speed<=77"), (std::vector<PlayerNumber>{-185, 2}));
    // 500 pairs of "not" make 1000 levels and cancel out, so the plain test speed>=95 remains.
    EXPECT_EQ(fixture.select(repeated("not not ", 500) + "speed>=95"), std::vector<PlayerNumber>{3});
    // A chain of 833 tests in 10,000 characters: "and" and "or" nest to the left as they are read.
    std::string chain = repeated("speed=95 or ", 832) + "number=1";
    // 832 parts of 12 characters and the 8 of "number=1" make 9992, so this adds 8 blanks and cuts
    // nothing off. The text then has exactly the greatest length allowed.
    chain.resize(MAX_FILTER_LENGTH, ' ');
    EXPECT_EQ(fixture.select(chain), (std::vector<PlayerNumber>{1, 3}));
}

} // namespace
} // namespace zud4
