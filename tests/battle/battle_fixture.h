// A battle built in the test: the game's content loaded once, a fresh state,
// a party and monsters placed by hand, test monster types and items with
// the values a case needs, and a recording surface.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_records.h"
#include "battle/setup.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "content/loaders.h"
#include "platform/font.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "ui/resources.h"

namespace battle_test {

// Monster types and items that the game's content leaves free.
constexpr int kTestType = 140;
constexpr int kTestType2 = 141;
constexpr int kSword = 390;   // class 1, power 5
constexpr int kSpear = 391;   // class 2, power 4
constexpr int kHelmet = 392;  // power 3, worn in equipment slot 2
constexpr int kSpiritBlade = 393;

struct MonsterDef {
    int hp = 30, strength = 6, agility = 5, size = 6, body = 1, exp = 10, gold = 0, magic = 0;
    int drop = 0;  // column 9
    int weapon = 0;
    // Hit location 1..4: damage modifier, shock, attack loss, agility loss.
    int mod[5] = {0, 10, 10, 10, 10};
    int shock[5] = {};
    int attack_loss[5] = {};
    int agility_loss[5] = {};
};

inline std::string U(const char* utf8) { return Utf8ToCp932(utf8); }

class BattleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static const bool loaded = [] {
            // The tables a battle reads; the story's records are not needed.
            LoadVocabulary(kVocabularyData, "WeatherName");
            LoadRangeTable(kRangeData);
            LoadItemRecords(kItemData, 1, 59);
            LoadItemRecords(kItemData, 100, 369);
            LoadAreaRecords(kAreaData);
            LoadMonsterRecords(kMonsterData, kMonsterTextData, kHitLocationData);
            std::string error;
            if (!platform::InitFonts(&error)) ADD_FAILURE() << error;
            CreateDrawingResources();
            return true;
        }();
        (void)loaded;
    }

    void SetUp() override {
        ResetGameState();
        SetRandomSeed(12345);
        DefineItem(kSword, "試しの剣", 5, 1, 80, 0);
        DefineItem(kSpear, "試しの槍", 4, 2, 80, 0);
        DefineItem(kHelmet, "試しの兜", 3, 0, 50, 0);
        DefineItem(kSpiritBlade, "霊断ちの刃", 5, 1, 80, 1);
        DefineMonster(kTestType, "テスト鬼", MonsterDef{});
        DefineMonster(kTestType2, "テスト霊", MonsterDef{});
        dc_.SetRecording(&recording_);
        dc_.SelectFont(FontBody);
        dc_.SetBackgroundMode(platform::BackgroundMode::kTransparent);
    }
    void TearDown() override { SetRandomSeed(1); }

    static void DefineItem(int item, const char* name, int power, int weapon_class, int durability, int anti_spirit) {
        content.ItemText[2 * item] = U(name);
        content.ItemPower[item] = static_cast<std::int16_t>(power);
        content.ItemStat[kItemWeaponClass][item] = static_cast<std::int16_t>(weapon_class);
        content.ItemStat[kItemNewDurability][item] = static_cast<std::int16_t>(durability);
        content.ItemStat[kItemAntiSpirit][item] = static_cast<std::int16_t>(anti_spirit);
    }

    static void DefineMonster(int type, const char* name, const MonsterDef& d) {
        content.MonsterText[type * 10] = U(name);
        content.MonsterText[type * 10 + 1] = U("試験用の魔物");
        content.MonsterText[type * 10 + 2] = U("匹");
        content.MonsterText[type * 10 + 5] = U("牙で噛みついた");
        content.MonsterText[type * 10 + 6] = U("話すことはない");
        content.MonsterHP[type] = static_cast<std::int16_t>(d.hp);
        content.MonsterStrength[type] = static_cast<std::int16_t>(d.strength);
        content.MonsterAgility[type] = static_cast<std::int16_t>(d.agility);
        content.MonsterExp[type] = static_cast<std::int16_t>(d.exp);
        content.MonsterGold[type] = static_cast<std::int16_t>(d.gold);
        content.MonsterMagic[type] = static_cast<std::int16_t>(d.magic);
        content.MonsterGroupMax[type] = 4;
        for (int c = 1; c <= 40; ++c) content.MonsterStat[c][type] = 0;
        content.MonsterStat[kMonSize][type] = static_cast<std::int16_t>(d.size);
        content.MonsterStat[kMonBody][type] = static_cast<std::int16_t>(d.body);
        content.MonsterStat[kMonDropValue][type] = static_cast<std::int16_t>(d.drop);
        content.MonsterStat[kMonFirstItem][type] = static_cast<std::int16_t>(d.weapon);
        static const char* const kParts[5] = {"", "頭", "腕", "胴", "脚"};
        for (int l = 1; l <= 4; ++l) {
            content.HitLocName[type * 5 + l] = U(kParts[l]);
            content.HitLocDamageMod[l][type] = static_cast<std::int16_t>(d.mod[l]);
            content.HitLocShock[l][type] = static_cast<std::int16_t>(d.shock[l]);
            content.HitLocAttackLoss[l][type] = static_cast<std::int16_t>(d.attack_loss[l]);
            content.HitLocAgilityLoss[l][type] = static_cast<std::int16_t>(d.agility_loss[l]);
        }
    }

    // A party member in slot s: full hit points, no load, nothing worn.
    static void Member(int s, const char* name, int hp = 40, int strength = 9, int agility = 6) {
        game.CombatantName[s] = U(name);
        game.CombatantHP[s] = game.CombatantMaxHP[s] = static_cast<std::int16_t>(hp);
        game.CombatantStr[s] = game.CombatantBaseStr[s] = static_cast<std::int16_t>(strength);
        game.CombatantAgi[s] = game.CombatantBaseAgi[s] = static_cast<std::int16_t>(agility);
        game.MemberLevel[s] = 1;
        for (int e = 1; e <= 6; ++e) game.EquipRow[e][s] = kEmptyRow;
    }

    // Puts item into bag row `row` of slot s and wears it in equipment slot e.
    static void Wear(int s, int row, int item, int e, int durability = 80) {
        game.Inventory[kInvItem][row][s] = static_cast<std::int16_t>(item);
        game.Inventory[kInvCount][row][s] = 1;
        game.Inventory[kInvDurability][row][s] = static_cast<std::int16_t>(durability);
        game.Inventory[kInvWornSlot][row][s] = static_cast<std::int16_t>(e);
        game.EquipRow[e][s] = static_cast<std::int16_t>(row);
    }

    // Places monsters of the given types after the party and sets the battle up.
    void StartBattle(const std::vector<int>& types) {
        game.MonsterCount = static_cast<std::int16_t>(types.size());
        for (std::size_t k = 0; k < types.size(); ++k) {
            const int s = game.PartySize + 1 + static_cast<int>(k);
            game.CombatantMonsterType[s] = static_cast<std::int16_t>(types[k]);
            game.CombatantName[s] = content.MonsterText[types[k] * 10] + std::to_string(k + 1);
        }
        game.boss = 1;  // leaves tit alone
        battle::InitBattle(dc_);
        game.boss = 0;
    }

    // Yu and Rina against three monsters of the test type.
    void TwoMembersAgainstThree() {
        game.PartySize = 2;
        Member(1, "ユウ");
        Member(2, "リナ");
        StartBattle({kTestType, kTestType, kTestType});
    }

    // Fixed dice over a generator at a known seed: after the run,
    // DrewExactlyTheQueue() holds only when every queued fraction was drawn
    // and no further draw reached the generator.
    static constexpr std::uint32_t kUntouchedSeed = 424242;
    static void QueueExactly(std::initializer_list<double> fractions) {
        SetRandomSeed(kUntouchedSeed);
        QueueRandomFractions(fractions);
    }
    static bool DrewExactlyTheQueue() { return QueuedRandomFractions() == 0 && RandomSeed() == kUntouchedSeed; }

    // The log's lines in order (texts as UTF-8) with their tags.
    static std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        for (int i = 0; i <= 18; ++i)
            if (screen.LogTag[i] != 0) lines.push_back(Cp932ToUtf8(screen.LogLine[i]));
        return lines;
    }
    static std::vector<int> LogTags() {
        std::vector<int> tags;
        for (int i = 0; i <= 18; ++i)
            if (screen.LogTag[i] != 0) tags.push_back(screen.LogTag[i]);
        return tags;
    }

    platform::Surface dc_{platform::kWindowWidth, platform::kWindowHeight};
    platform::Recording recording_;
};

}  // namespace battle_test
