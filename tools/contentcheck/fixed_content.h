// Values of the content that are fixed, not authored: the telling item rows, the rune tables,
// the areas' fingerprint, the monster names and the shop stock. The content checker and the content
// tests both hold the loaded tables against these.
#pragma once

#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/content.h"
#include "content/counts.h"

namespace fixed_content {

// The rune tables: each rune's name, its code, its one-character name, its
// base cost and whether it is aimed at one target (1); row 0 is empty.
struct FixedRune {
    const char* name;
    const char* code;
    const char* one;
    int cost;
    int aimed;
};
inline constexpr FixedRune kRunes[] = {{"", "", "", 0, 0},
                                       {"火炎", "ＦＩＲ", "火", 2, 0},
                                       {"大地", "ＬＮＤ", "地", 3, 0},
                                       {"致死", "ＤＴＨ", "死", 8, 0},
                                       {"生命", "ＬＩＦ", "命", 2, 1},
                                       {"防護", "ＤＥＦ", "防", 2, 1},
                                       {"強靱", "ＳＴＲ", "強", 2, 1},
                                       {"疾風", "ＳＰＤ", "疾", 2, 1},
                                       {"浄化", "ＣＬＮ", "浄", 3, 0},
                                       {"閃光", "ＬＩＴ", "光", 1, 0},
                                       {"暴風", "ＷＮＤ", "風", 2, 0},
                                       {"治癒", "ＣＵＲ", "治", 2, 1},
                                       {"覚醒", "ＷＡＫ", "覚", 1, 1},
                                       {"雷撃", "ＴＨＲ", "雷", 4, 0},
                                       {"溶解", "ＭＬＴ", "溶", 1, 0},
                                       {"静寂", "ＳＩＬ", "静", 2, 0},
                                       {"眠り", "ＳＬＰ", "眠", 2, 0},
                                       {"毒", "", "毒", 0, 0},
                                       {"盗む", "", "盗", 0, 0},
                                       {"逃走", "", "逃", 0, 0},
                                       {"忘却", "", "", 0, 0},
                                       {"炎", "", "", 0, 0}};

// A telling item row: weight, power, slot and every non-zero ItemStat column.
struct TellingItem {
    int item;
    const char* name;
    int weight, power, slot;
    std::map<int, int> columns;
};

inline const std::vector<TellingItem>& TellingItems() {
    static const std::vector<TellingItem> rows = {
        {1, "地図", 1, 0, 0, {{4, 1}, {8, 2}}},
        {9, "傷薬", 2, 0, 0, {{2, 9}, {4, 1}, {8, 2}, {9, 10}}},
        {17, "金貨", 1, 0, 0, {{1, 1}, {8, 2}}},
        {18, "木の矢", 2, 0, 0, {{1, 6}, {8, 2}}},
        {38, "ロングボウ", 5, 0, 0, {{1, 15}, {4, 1}, {8, 12}}},
        {48, "銀の矢", 5, 0, 0, {{1, 10}, {4, 1}, {8, 10}}},
        {30, "小さなパン", 2, 0, 0, {{2, 4}, {4, 1}, {8, 2}, {9, 30}}},
        {32, "ドラゴンステーキ", 10, 0, 0, {{2, 16}, {4, 1}, {8, 12}, {9, 100}}},
        {23, "琥珀の鷺の首飾り", 1, 0, 6, {{4, 1}, {6, 2}, {8, 2}, {11, 4}, {12, 2}, {13, 4}}},
        {24, "翡翠の指輪", 1, 0, 6, {{4, 1}, {6, 2}, {8, 2}, {11, 1}, {12, 4}, {13, 2}}},
        {100, "檜の棒", 3, 1, 1, {{4, 1}, {5, 99}, {7, 2}, {8, 2}}},
        {103, "ロングソード", 14, 5, 1, {{3, 1}, {4, 1}, {5, 80}, {7, 1}, {8, 22}}},
        {118, "ガラスの剣", 18, 42, 1, {{4, 1}, {5, 1}, {7, 1}, {8, 2}}},
        {121, "アンデッド・キラー", 19, 18, 1, {{4, 1}, {5, 40}, {7, 1}, {8, 2}, {10, 20}}},
        {200, "布の服", 3, 1, 4, {{4, 1}, {8, 2}}},
        {215, "白いマント", 6, 14, 4, {{4, 1}, {8, 145}, {11, 4}, {12, 4}, {13, 4}, {15, 8}}},
        {360, "サンダル", 4, 1, 5, {{4, 1}, {8, 2}}},
    };
    return rows;
}

// The areas 0..44 are a given table, written once: content/data/areas.txt.
// The checker holds it by its fingerprint (AreaTableFingerprint of the
// loaded names, encounter lists and most monsters), so a changed row fails
// and names the file, and no copy of the rows is kept here.
constexpr int kLastArea = 44;
constexpr unsigned kAreaTableFingerprint = 0x54503076u;

// FNV-1a over each area's row as the tables hold it ("area name t1 .. t5
// most", the name in CP932), areas 0..kLastArea in order.
inline unsigned AreaTableFingerprint() {
    unsigned h = 2166136261u;
    const auto add = [&h](const std::string& text) {
        for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    };
    for (int a = 0; a <= kLastArea; ++a) {
        std::string row = std::to_string(a) + "\t" + content.AreaName[a];
        for (int c = 1; c <= 6; ++c) row += "\t" + std::to_string(content.AreaEncounter[c][a]);
        add(row + "\n");
    }
    return h;
}

constexpr int kMonsterTypes = kLastMonster + 1;  // types 0..kLastMonster

// The given monster catalogue: types 0..69, with their names below. The
// checker's counting figures of the monster tables (how many types have a
// property, which ones, the distributions and the median) are figures of
// these types, so a type added after them writes no figure: it is held by
// the ranges and rules every type meets.
constexpr int kGivenMonsterTypes = 70;
static_assert(kGivenMonsterTypes <= kMonsterTypes, "content/counts.h: kLastMonster is below the given catalogue");

// The given types' names, five types a line (0..4, 5..9, ...), separated by spaces.
inline constexpr std::string_view kMonsterNameList = R"(
人間 ゴブリン グール バンパイア ドラゴン
スケルトン 盗賊 ゴースト ゾンビー デス・ナイト
木こりロビン 囚人ダマスクス 近衛兵ヒッサー 近衛兵ダルク 近衛兵隊長ガラン
黒騎士 スカルミョーネ オーク ブリンクドック 吸血コウモリ
おおがえる アイアンアント マミー ジャイアント・ワスプ ゴーレム
ジャイアント・ラット レッドスコーピオン トロール しびれくらげ ウォーム
シーバット ピラニア ゼリースライム マジシャン ライトニングボール
ゼブラタートル キングコブラ ウィッチ スライム クロニクル
ウェアウルフ トレント バブルスライム コモドラゴン メイジ
エビル・アイ ゾンビ・ナイト アーチ・フィッシュ ローパー クラブシェル
グレムリン ファントム ビホルダー クロウラー ジャイアント・スパイダー
フレイヤ ガリウス ペド デュラハン サーベルタイガー
レッド・ドラゴン フレイヤ スライムイーター ケルベロス 血糊のツルハシ
ダイブイーグル 聖獣オメガ リザードマン マスターシーフ ワイト
)";

// The words of a text separated by spaces and line ends.
constexpr int WordCount(std::string_view text) {
    int words = 0;
    bool inWord = false;
    for (const char c : text) {
        const bool letter = c != ' ' && c != '\n';
        words += letter && !inWord ? 1 : 0;
        inWord = letter;
    }
    return words;
}
static_assert(WordCount(kMonsterNameList) == kGivenMonsterTypes,
              "tools/contentcheck/fixed_content.h: kMonsterNameList holds the given types' names, one per type");

// The names of kMonsterNameList, by type.
inline const std::vector<std::string>& MonsterNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> words;
        std::istringstream in{std::string(kMonsterNameList)};
        for (std::string name; in >> name;) words.push_back(name);
        return words;
    }();
    return names;
}

// One shop's goods: seven slots of item, pieces and price.
struct ShopGood {
    int item, count, price;
};

// The stock lists, by the letter that names each list.
inline const std::map<char, std::vector<ShopGood>>& StockLists() {
    static const std::map<char, std::vector<ShopGood>> goods = {
        {'A', {{9, 1, 10}, {11, 1, 25}, {38, 8, 120}, {300, 1, 25}, {301, 1, 50}, {363, 1, 50}, {362, 1, 100}}},
        {'W', {{101, 1, 10}, {102, 1, 45}, {110, 1, 70}, {103, 1, 100}, {112, 1, 40}, {113, 1, 95}, {107, 1, 30}}},
        {'R', {{201, 1, 30}, {202, 1, 50}, {206, 1, 80}, {203, 1, 100}, {209, 1, 160}, {331, 1, 72}, {332, 1, 120}}},
        {'P', {{30, 1, 10}, {31, 1, 25}, {32, 1, 60}, {18, 8, 30}, {360, 1, 18}, {361, 1, 44}, {330, 1, 45}}},
        {'B', {{9, 1, 10}, {47, 1, 25}, {38, 8, 120}, {300, 1, 25}, {30, 1, 10}, {31, 1, 25}, {32, 1, 60}}},
        {'F', {{301, 1, 50}, {363, 1, 50}, {362, 1, 100}, {48, 8, 130}, {360, 1, 18}, {361, 1, 44}, {330, 1, 45}}},
        {'C', {{9, 1, 10}, {11, 1, 25}, {38, 8, 120}, {300, 1, 25}, {301, 1, 50}, {52, 1, 50}, {53, 1, 100}}},
    };
    return goods;
}

// Which stock list each stocked shop sells.
inline const std::map<int, char>& ShopLists() {
    static const std::map<int, char> shops = {{1, 'A'},  {2, 'W'},  {3, 'R'},  {4, 'P'},  {10, 'W'}, {11, 'R'},
                                              {12, 'B'}, {13, 'F'}, {14, 'R'}, {15, 'P'}, {16, 'P'}, {20, 'C'},
                                              {30, 'W'}, {31, 'A'}, {32, 'P'}, {33, 'R'}, {34, 'P'}, {35, 'P'}};
    return shops;
}

// The value a shop's stock cell must hold (0 outside the stocked shops and slots 1..7).
inline int ShopCell(int shop, int slot, int field) {
    auto it = ShopLists().find(shop);
    if (it == ShopLists().end() || slot < 1 || slot > 7 || field < 1 || field > 3) return 0;
    const ShopGood& g = StockLists().at(it->second)[static_cast<std::size_t>(slot - 1)];
    return field == 1 ? g.item : field == 2 ? g.count : g.price;
}

// The gifts and payments (story/events/gifts.cpp): each paragraph's row as
// the story gives it, its constants (item, count, member, flags; a fee's
// coins, per head, flag) and the paragraphs it may go on to. A body of a
// shape of its own keeps its constants in its code and has none here.
struct GiftRow {
    int paragraph;
    std::vector<int> args, redirects;
};
inline const std::vector<GiftRow>& GiftRows() {
    constexpr int kGold = 17;
    static const std::vector<GiftRow> rows = {
        {47, {}, {}},
        {88, {13, 1, 0, 0, 8}, {}},
        {99, {108, 1, 0, 4, 0}, {}},
        {113, {kGold, 23, 0, 4}, {120}},
        {114, {}, {122}},
        {118, {}, {119}},
        {124, {330, 1}, {}},
        {128, {5, 0, 34}, {127}},
        {149, {19, 1, 0, 25}, {}},
        {167, {15, 1, 0, 12}, {198}},
        {194, {14, 1, 2, 10}, {193}},
        {207, {16, 1, 0, 16}, {208}},
        {208, {106, 1, 0, 17}, {}},
        {241, {20, 1}, {}},
        {253, {104, 1, 0, 50}, {254}},
        {267, {kGold, 100}, {}},
        {268, {29, 1, 3, 57, 0}, {}},
        {361, {}, {362, 364}},
        {432, {}, {508}},
        {487, {21, 1, 0, 40, 0}, {}},
        {496, {25, 1, 0, 41, 0}, {}},
        {500, {26, 1, 0, 38, 0}, {}},
        {501, {27, 1, 0, 38, 0}, {}},
        {502, {28, 1, 0, 38, 0}, {}},
        {505, {}, {}},
        {511, {46, 1, 0, 105, 0}, {}},
        {601, {}, {673}},
        {622, {10, 1, 0}, {625}},
        {623, {}, {42}},
        {677, {40, 1, 0, 0, 68}, {}},
        {680, {}, {681}},
        {857, {29, 1, 0, 72, 0}, {}},
        {864, {kGold, 150, 0, 78}, {}},
        {947, {42, 1, 0, 85, 0}, {}},
        {986, {56, 1, 0, 0, 110}, {}},
        {993, {41, 1}, {}},
        {1154, {117, 1, 0, 98, 0}, {}},
        {1661, {10, 1, 0}, {1662}},
        {2061, {10, 1, 0}, {2062}},
        {2261, {10, 1, 0}, {2262}},
    };
    return rows;
}

}  // namespace fixed_content
