// A battle with the rune tables loaded, a caster whose turn it is and the
// spell's work values set as the command step sets them.
#pragma once

#include "battle_fixture.h"
#include "content/loaders.h"

namespace battle_test {

class SpellTest : public BattleTest {
protected:
    static void SetUpTestSuite() {
        BattleTest::SetUpTestSuite();
        LoadRuneTables(kRuneTargetData, kRuneData);
    }
    void SetUp() override {
        BattleTest::SetUp();
        // A case may run SetUp again: the content's own values are kept once.
        if (!saved_) {
            saved_ = true;
            saved_weather_ = game.WeatherNow;
            saved_enclosure_ = Attr(kAttrEnclosure);
            saved_ground_ = Attr(kAttrGround);
        }
        Place(0, 1);
        game.WeatherNow = 1;
    }
    void TearDown() override {
        game.WeatherNow = saved_weather_;
        Place(saved_enclosure_, saved_ground_);
        BattleTest::TearDown();
    }

    static std::int16_t& Attr(int column) { return content.ParaAttr[column][content.gopr[game.pr]]; }
    // The current paragraph's enclosure (0 the open air) and ground theme.
    static void Place(int enclosure, int ground) {
        Attr(kAttrEnclosure) = static_cast<std::int16_t>(enclosure);
        Attr(kAttrGround) = static_cast<std::int16_t>(ground);
    }

    // A party of `size` named members.
    static void Party(int size) {
        game.PartySize = static_cast<std::int16_t>(size);
        static const char* const kNames[6] = {"", "ユウ", "リナ", "ゴロウ", "ミオ", "客人"};
        for (int s = 1; s <= size; ++s) Member(s, kNames[s], 60);
    }

    // `count` test monsters of `hp` hit points after the party, the battle set up.
    void Monsters(int count, int hp) {
        MonsterDef d;
        d.hp = hp;
        DefineMonster(kTestType, "テスト鬼", d);
        StartBattle(std::vector<int>(count, kTestType));
    }

    // The turn of `caster`, casting rune at level with the target mode: a
    // member's cast aims at `target` (a monster) and MemberTarget; a
    // monster's at `target` (a member), the monsters its own side.
    static void Aim(int caster, int rune, int mode, int level, int target, int member_target = 0) {
        game.CurrentTurn = 1;
        game.TurnTable[1][1] = static_cast<std::int16_t>(caster);
        game.BattleActor = static_cast<std::int16_t>(caster);
        game.SpellId = static_cast<std::int16_t>(rune);
        game.SpellTargetMode = static_cast<std::int16_t>(mode);
        game.SpellLevel = static_cast<std::int16_t>(level);
        game.SpellTarget = game.WeaponTarget = static_cast<std::int16_t>(target);
        game.MemberTarget = static_cast<std::int16_t>(member_target != 0 ? member_target : caster);
        const bool member = caster <= game.PartySize;
        const int p = game.PartySize;
        const int last = p + game.MonsterCount;
        game.OwnSideFirst = static_cast<std::int16_t>(member ? 1 : p + 1);
        game.OwnSideLast = static_cast<std::int16_t>(member ? p : last);
        game.SideFirst = static_cast<std::int16_t>(member ? p + 1 : 1);
        game.SideLast = static_cast<std::int16_t>(member ? last : p);
        for (int s = 1; s <= 10; ++s) game.DamageTaken[s] = 0;
    }

    static void ClearLog() {
        for (int i = 0; i <= 18; ++i) screen.LogTag[i] = 0;
    }

private:
    bool saved_ = false;
    int saved_weather_ = 0, saved_enclosure_ = 0, saved_ground_ = 0;
};

}  // namespace battle_test
