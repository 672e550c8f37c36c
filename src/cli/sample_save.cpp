// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sample_save.hpp"

#include "exchange/name_list.hpp"
#include "player/player.hpp"
#include "player/text_codecs.hpp"
#include "roster/field_value.hpp"
#include "roster/roster_editing.hpp"
#include "roster/stadium.hpp"
#include "roster/team_catalogue.hpp"

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace zud4 {
namespace {

// std::mt19937 yields the same numbers everywhere; the standard distributions and std::shuffle do
// not, so the ranges and the shuffle are our own.
class Dice
{
public:
    explicit Dice(std::uint32_t seed)
        : engine_(seed)
    {
    }

    // Each call takes exactly one number from the engine. Requires low <= high, since the divisor
    // is the size of the range. With between(1, 100), an engine value of 250 gives 1 + 250 % 100 =
    // 51.
    int between(int low, int high) // both included
    {
        return low + static_cast<int>(engine_() % static_cast<std::uint32_t>(high - low + 1));
    }
    // Uses up one draw whatever the answer; chance(12) is true for the draws 1 to 12.
    bool chance(int percent) { return between(1, 100) <= percent; }

    template <class T>
    const T& pick(const std::vector<T>& items)
    {
        return items[static_cast<std::size_t>(between(0, static_cast<int>(items.size()) - 1))];
    }
    template <class T, std::size_t N>
    const T& pick(const std::array<T, N>& items)
    {
        return items[static_cast<std::size_t>(between(0, static_cast<int>(N) - 1))];
    }

    // Fisher-Yates from the back: the item at i - 1 changes places with one at 0 to i - 1, itself
    // included. A list of n items takes n - 1 draws; an empty or single-item list takes none.
    template <class T>
    void shuffle(std::vector<T>& items)
    {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::swap(items[i - 1], items[static_cast<std::size_t>(between(0, static_cast<int>(i) - 1))]);
        }
    }

private:
    // The one source of randomness for a sample. Adding, dropping or moving a draw shifts
    // everything generated after it, so an existing seed then gives another save.
    std::mt19937 engine_;
};

// Both spellings of one surname, kept together so that a player's name and shirt name agree.
struct Surname
{
    std::string_view hanzi;
    std::string_view pinyin;
};

constexpr std::array<Surname, 24> CHINESE_SURNAMES{{
    {"王", "WANG"}, {"李", "LI"},    {"张", "ZHANG"}, {"刘", "LIU"},   {"陈", "CHEN"}, {"杨", "YANG"},
    {"赵", "ZHAO"}, {"黄", "HUANG"}, {"周", "ZHOU"},  {"吴", "WU"},    {"徐", "XU"},   {"孙", "SUN"},
    {"胡", "HU"},   {"朱", "ZHU"},   {"高", "GAO"},   {"林", "LIN"},   {"何", "HE"},   {"郭", "GUO"},
    {"马", "MA"},   {"罗", "LUO"},   {"郑", "ZHENG"}, {"梁", "LIANG"}, {"宋", "SONG"}, {"谢", "XIE"},
}};
// The size must match the number of entries: with fewer, the rest would be empty strings that pick
// could return.
constexpr std::array<std::string_view, 24> CHINESE_GIVEN{
    "伟", "强", "磊", "军", "洋", "勇", "杰", "涛", "明", "超", "华", "鹏",
    "飞", "宇", "浩", "凯", "俊", "帅", "斌", "毅", "晨", "阳", "龙", "峰",
};
constexpr std::array<std::string_view, 20> LATIN_GIVEN{
    "Marco", "Luis", "Jan", "Pierre", "Diego", "Hans",  "Erik",  "Paulo",  "Ivan", "Tomas",
    "Andre", "Kofi", "Ali", "Sven",   "Mateo", "Lucas", "Oscar", "Rafael", "Nico", "Emil",
};
constexpr std::array<std::string_view, 24> LATIN_SURNAMES{
    "Silva",  "Rossi",    "Novak",   "Dubois", "Garcia", "Berg",   "Jansen",   "Costa",
    "Petrov", "Kowalski", "Mensah",  "Yilmaz", "Larsen", "Moreno", "Ferreira", "Weber",
    "Santos", "Horvat",   "Nilsson", "Okafor", "Duarte", "Keller", "Varga",    "Lindqvist",
};

// Indexed by club or stadium number modulo the table's size, not drawn, so reordering the towns
// renames clubs and stadiums without changing any draw.
constexpr std::array<std::string_view, 23> CLUB_TOWNS{
    "Aldor",  "Brenna", "Calvera", "Dunmore", "Esterra", "Falken", "Granvik", "Halden",
    "Istra",  "Jorvik", "Kalmar",  "Lorca",   "Marvel",  "Norden", "Ostara",  "Portela",
    "Quinta", "Rivera", "Solana",  "Tarvos",  "Ulmen",   "Valdor", "Westby",
};
constexpr std::array<std::string_view, 6> CLUB_PREFIXES{"FC", "Real", "Sporting", "Athletic", "United", "AC"};
constexpr std::array<std::string_view, 12> CHINESE_CLUB_TOWNS{
    "东方",
    "红星",
    "长城",
    "金龙",
    "海港",
    "青山",
    "白云",
    "江南",
    "北国",
    "天河",
    "明珠",
    "雄鹰",
};
constexpr std::array<std::string_view, 3> CHINESE_CLUB_SUFFIXES{"队", "俱乐部", "足球队"};

// The smallest clubs must still supply every national squad, because national players are taken
// from club players without reuse.
constexpr int CLUB_SIZE_MIN = 18;
// Must not exceed CLUB_CAPACITY. All clubs at this size, plus the two samples below, must also fit
// in the pool of regular players: for the clubs 64 to 201 that is 138 * 28 + 40 + 23 = 3927.
constexpr int CLUB_SIZE_MAX = 28;
constexpr int FREE_AGENT_SAMPLE = 40;
constexpr int INITIAL_MEMBER_SAMPLE = 23;
constexpr int NAMED_CUSTOM_PLAYERS = 60;
constexpr int NO_NUMBER = NO_SHIRT_NUMBER + 1; // the shown number of a slot without number

// Changes a to z only and ignores the locale, so the bytes of multi-byte UTF-8 characters pass
// through unchanged.
std::string upper(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return result;
}

struct SampleName
{
    std::string name; // UTF-8
    std::string shirt_name; // UTF-8
};

// About 2 names in 100 are left empty; the others are split evenly between Chinese and Latin ones.
// How many draws a name takes depends on the branch.
SampleName sample_name(Dice& dice)
{
    if (dice.chance(2)) {
        return {};
    }
    if (dice.chance(50)) {
        const Surname& surname = dice.pick(CHINESE_SURNAMES);
        std::string name(surname.hanzi);
        name += dice.pick(CHINESE_GIVEN);
        if (dice.chance(60)) {
            name += dice.pick(CHINESE_GIVEN);
        }
        // The shirt shows the full Chinese name in about 30 cases of 100, otherwise the surname in
        // Latin capitals.
        return {name, dice.chance(30) ? name : std::string(surname.pinyin)};
    }
    const std::string_view given = dice.pick(LATIN_GIVEN);
    const std::string_view surname = dice.pick(LATIN_SURNAMES);
    // Taking one byte gives a whole letter because the given names are ASCII. "Marco" and "Silva"
    // become "M. Silva" or "Marco Silva", with "SILVA" on the shirt.
    std::string name = dice.chance(40) ? std::string(given.substr(0, 1)) + ". " : std::string(given) + " ";
    name += surname;
    return {name, upper(surname)};
}

// What a plausible player shows on the player page, every field given. Skills ("0~99") gather round the
// player's level and stay within 40..99; keepers are the only good goalkeepers; the rest stays within
// its hint.
PlayerUpdate sample_player(Dice& dice, const SampleName& name)
{
    PlayerUpdate update;
    update.name = utf8_to_display(name.name);
    update.shirt_name = utf8_to_display(name.shirt_name);
    const int level = dice.between(50, 85);
    const bool keeper = dice.chance(10);
    for (const Attribute& attribute : numeric_fields()) {
        int value = 0;
        if (attribute.hint == "0~99") {
            const int centre = attribute.key == "goalkeeping" ? (keeper ? level + 5 : 45) : level;
            // At level 80 a keeper's goalkeeping centres on 85 and falls within 73 to 97. Another
            // player's centres on 45, where the clamp lifts 33 to 39 up to 40, so it falls within
            // 40 to 57.
            value = std::clamp(centre + dice.between(-12, 12), 40, 99);
        } else if (attribute.key == "height") {
            value = dice.between(168, 194);
        } else if (attribute.key == "weight") {
            value = dice.between(62, 88);
        } else if (attribute.key == "age") {
            value = dice.between(17, 35);
        } else {
            // Within the hint and within what the field stores (a hint may reach below the bias).
            const ValueRange advised = *advised_range(attribute);
            const ValueRange storable = field_range(Field::of(attribute));
            // The two ranges must overlap, or between would get low > high. Advice of 1 to 10 for
            // a field storing 3 to 18 would draw from 3 to 10.
            value = dice.between(std::max(advised.low, storable.low), std::min(advised.high, storable.high));
        }
        update.set(attribute, value);
    }
    for (const Attribute& attribute : choice_fields()) {
        update.set(attribute, dice.between(0, field_range(Field::of(attribute)).high));
    }
    for (const Attribute& attribute : flag_fields()) {
        update.set(attribute, dice.chance(12) ? 1 : 0);
    }
    return update;
}

// Fills the slots from 0 upwards without gaps and does not touch those after the last player.
void write_roster(Edit& edit, CatalogueIndex t, const std::vector<PlayerNumber>& players)
{
    for (std::size_t s = 0; s < players.size(); ++s) {
        set_player_number_at(edit, t, static_cast<int>(s), players[s]);
    }
}

// Here club counts from 0 at the first club. Every third one gets a Chinese name; the others put a
// random prefix before a fixed town, so club 25 takes town 25 % 23 = 2, "Calvera".
std::string sample_club_name(Dice& dice, int club)
{
    if (club % 3 == 0) {
        return std::string(dice.pick(CHINESE_CLUB_TOWNS)) + std::string(dice.pick(CHINESE_CLUB_SUFFIXES));
    }
    return std::string(dice.pick(CLUB_PREFIXES)) + " "
        + std::string(CLUB_TOWNS[static_cast<std::size_t>(club) % CLUB_TOWNS.size()]);
}

// Even stadiums get a Chinese name and odd ones a town by index: stadium 25 is "Estadio Calvera".
std::string sample_stadium_name(Dice& dice, int stadium)
{
    if (stadium % 2 == 0) {
        return std::string(dice.pick(CHINESE_CLUB_TOWNS)) + "体育场";
    }
    return "Estadio " + std::string(CLUB_TOWNS[static_cast<std::size_t>(stadium) % CLUB_TOWNS.size()]);
}

} // namespace

// Builds the save in dependent order: players first, then clubs cut from a shuffled pool, then the
// two smaller lists from what remains, and national squads from the players who got a club. One
// Dice runs through all steps, so their order is part of what a seed produces.
SaveImage make_sample_save(std::uint32_t seed)
{
    Dice dice(seed);
    SaveImage image;
    Edit edit(image);

    for (PlayerNumber n = 0; n < REGULAR_PLAYER_COUNT; ++n) {
        const SampleName name = sample_name(dice);
        write_player(edit, n, sample_player(dice, name));
    }
    for (PlayerNumber n = FIRST_CUSTOM_PLAYER; n <= LAST_CUSTOM_PLAYER; ++n) {
        // Custom players after the first NAMED_CUSTOM_PLAYERS get empty names but still a full set
        // of attributes.
        const SampleName name = n - FIRST_CUSTOM_PLAYER < NAMED_CUSTOM_PLAYERS ? sample_name(dice) : SampleName{};
        write_player(edit, n, sample_player(dice, name));
    }

    // Every regular player plays for at most one club; the rest are free agents or unattached.
    std::vector<PlayerNumber> pool(static_cast<std::size_t>(REGULAR_PLAYER_COUNT));
    std::iota(pool.begin(), pool.end(), 0);
    dice.shuffle(pool);
    // Only moves forward through the shuffled pool, which is what keeps a player from being handed
    // out twice among clubs, initial members and free agents.
    auto next = pool.begin();
    std::vector<PlayerNumber> club_players;
    std::vector<int> numbers(CLUB_CAPACITY);
    for (CatalogueIndex t = FIRST_CLUB; t <= LAST_CLUB; ++t) {
        const int size = dice.between(CLUB_SIZE_MIN, CLUB_SIZE_MAX);
        const std::vector<PlayerNumber> roster(next, next + size);
        next += size;
        write_roster(edit, t, roster);
        club_players.insert(club_players.end(), roster.begin(), roster.end());
        // Shuffling 1 to CLUB_CAPACITY and keeping the first size entries gives distinct numbers.
        // Sorting only those makes them rise down the list: 9, 2, 30 becomes 2, 9, 30.
        std::iota(numbers.begin(), numbers.end(), 1);
        dice.shuffle(numbers);
        std::sort(numbers.begin(), numbers.begin() + size);
        // Covers the whole capacity, so that slots after the roster are explicitly marked as
        // having no number.
        for (int s = 0; s < CLUB_CAPACITY; ++s) {
            set_shirt_number(edit, t, s, s < size ? numbers[static_cast<std::size_t>(s)] : NO_NUMBER);
        }
        // Clubs are renamed by their position among the clubs, not by catalogue index, hence the
        // subtraction.
        rename_club(edit, t - FIRST_CLUB, utf8_to_display(sample_club_name(dice, t - FIRST_CLUB)));
    }
    write_roster(edit, INITIAL_MEMBERS, std::vector<PlayerNumber>(next, next + INITIAL_MEMBER_SAMPLE));
    next += INITIAL_MEMBER_SAMPLE;
    write_roster(edit, FREE_AGENTS, std::vector<PlayerNumber>(next, next + FREE_AGENT_SAMPLE));

    // National players are club players; nobody plays for two nations.
    dice.shuffle(club_players);
    for (CatalogueIndex t = 0; t < NATIONAL_TEAM_COUNT; ++t) {
        // Team t takes the slice that starts at t * NATIONAL_SQUAD_SIZE, so no two squads overlap.
        // The clubs together must hold enough players for the last slice.
        const auto first = club_players.begin() + static_cast<std::ptrdiff_t>(t) * NATIONAL_SQUAD_SIZE;
        write_roster(edit, t, std::vector<PlayerNumber>(first, first + NATIONAL_SQUAD_SIZE));
    }

    for (int k = 0; k < STADIUM_COUNT; ++k) {
        rename_stadium(edit, k, utf8_to_display(sample_stadium_name(dice, k)));
    }
    (void)edit.finish();
    return image;
}

namespace {

// The position in this table is the number written after "Name ", so the order matters.
constexpr std::array<std::string_view, NATIONAL_TEAM_COUNT> NATIONAL_TEAMS{
    "中国",       "日本",   "韩国",       "沙特阿拉伯", "伊朗",     "澳大利亚", "卡塔尔",   "阿联酋",
    "巴西",       "阿根廷", "乌拉圭",     "巴拉圭",     "智利",     "哥伦比亚", "秘鲁",     "厄瓜多尔",
    "墨西哥",     "美国",   "哥斯达黎加", "牙买加",     "洪都拉斯", "加拿大",   "尼日利亚", "喀麦隆",
    "塞内加尔",   "南非",   "突尼斯",     "摩洛哥",     "加纳",     "科特迪瓦", "埃及",     "阿尔及利亚",
    "德国",       "法国",   "意大利",     "西班牙",     "英格兰",   "荷兰",     "葡萄牙",   "比利时",
    "丹麦",       "瑞典",   "挪威",       "瑞士",       "奥地利",   "苏格兰",   "爱尔兰",   "威尔士",
    "北爱尔兰",   "捷克",   "波兰",       "匈牙利",     "罗马尼亚", "保加利亚", "克罗地亚", "塞尔维亚",
    "斯洛文尼亚", "希腊",   "土耳其",     "俄罗斯",     "乌克兰",   "芬兰",     "冰岛",     "新西兰",
};

} // namespace

std::string sample_national_team_names()
{
    // The section name goes through the same conversion as the team names, so the whole text has
    // one encoding; the remaining parts are ASCII.
    std::string text = "[" + utf8_to_display(NAME_LIST_SECTION) + "]\r\n";
    for (std::size_t t = 0; t < NATIONAL_TEAMS.size(); ++t) {
        text += "Name " + std::to_string(t) + "=" + utf8_to_display(NATIONAL_TEAMS[t]) + "\r\n";
    }
    return text;
}

} // namespace zud4
