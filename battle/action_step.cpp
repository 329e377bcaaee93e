/*
 * Plays out one combatant's battle action per call and decides whether the turn goes on.
 * RunNextBattleAction rolls an order at the start of a turn, walks TurnTable to the next living
 * entry and hands it to MemberAction or MonsterTurn. These pick WeaponTarget, log their narration
 * through LineBuffer and AppendTagged, and strike through Blow or pass on to the item and spell
 * code. Target, factors and damage travel in shared game fields rather than as arguments, so they
 * must be set before the call that uses them.
 */
#include "battle/action_step.h"

#include "battle/battle_items.h"
#include "battle/battle_records.h"
#include "battle/blows.h"
#include "battle/casting.h"
#include "battle/tactics.h"
#include "common/format.h"
#include "common/int16.h"
#include "common/random.h"
#include "common/text.h"
#include "content/readers.h"
#include "party/upkeep.h"
#include "ui/message_log.h"
#include "ui/screen_ids.h"

namespace battle {

namespace {

constexpr platform::Color kMemberTextColor = platform::Rgb(55, 155, 255);
constexpr platform::Color kMonsterTextColor = platform::Rgb(255, 155, 55);

// Party slots come first and monster slots follow directly, so 1..EntryCount() covers both sides.
// TurnTable has one entry for each of them.
int EntryCount() { return game.PartySize + game.MonsterCount; }

// A negative amount gives rest (Defend passes -1). The sum is wrapped to 16 bits and has no floor
// at 0 here.
void ChargeFatigue(int slot, int amount) { game.CombatantFatigue[slot] = Wrap16(game.CombatantFatigue[slot] + amount); }

// The position stays within 2..3: a step of -1 from 2 leaves 2, and a step of +1 from 2 gives 3,
// the place of a defender who falls back.
void MovePosition(int slot, int step) {
    int p = game.BattleMod[kModPosition][slot] + step;
    if (p < 2) p = 2;
    if (p > 3) p = 3;
    game.BattleMod[kModPosition][slot] = static_cast<std::int16_t>(p);
}

// WeaponTarget must already name the one to be struck.
void Blow(platform::Surface& dc, float damage_factor, float hit_factor) {
    game.MethodDamageFactor = damage_factor;
    game.MethodHitFactor = hit_factor;
    ResolveMeleeAttack(dc);
}

// The member's narration line: with the worn weapon's name, or without.
void Narrate(int a, const std::string& armed, const std::string& unarmed) {
    game.LineBuffer = WornRow(a, kEquipWeapon) != kEmptyRow ? armed : unarmed;
    AppendTagged(a);
}

// Strikes up to two different monsters, ignoring the target chosen in the menu. With slots 5, 6
// and 7 and 6 down, the blows fall on 5 and then 7.
void Frenzy(platform::Surface& dc, int a) {
    const int first = FirstLivingMonster();
    if (first == 0) return;
    game.WeaponTarget = static_cast<std::int16_t>(first);
    ChargeFatigue(a, 5);
    const std::string& name = game.CombatantName[a];
    const std::string& weapon = ItemName(WornItem(a, kEquipWeapon));
    Narrate(a, name + SJIS("は") + weapon + SJIS("を手にして、力の限り暴れ回った！"),
            name + SJIS("は、力の限り暴れ回った！"));
    Blow(dc, 1.0f, 10.0f);
    // The first result is put aside here because the second blow reports in the same DamagePoints.
    // The reset below leaves 0 there when no second blow follows.
    if (game.DamagePoints >= 1) {
        game.FirstBlowTarget = static_cast<std::int16_t>(first);
        game.FirstBlowDamage = game.DamagePoints;
    }
    game.DamagePoints = 0;
    if (game.KillCount < game.MonsterCount) {
        for (int s = FirstMonsterSlot(); s <= LastMonsterSlot(); ++s) {
            game.WeaponTarget = static_cast<std::int16_t>(s);
            // The first target is passed over even if it survived, so a lone monster is struck
            // once.
            if (Alive(s) && s != first) {
                Blow(dc, 1.0f, 10.0f);
                break;
            }
        }
    }
    MovePosition(a, -1);
}

// The three methods trade fatigue (3, 2, 1) and damage factor (1.4, 1.0, 0.6) against a hit factor
// that rises from 10 to 14. Only the thrust also moves the member, and it does so after the blow,
// which is thus resolved from the old position.
void MeleeMethod(platform::Surface& dc, int a, int command) {
    const std::string& name = game.CombatantName[a];
    const std::string& weapon = ItemName(WornItem(a, kEquipWeapon));
    switch (command) {
        case kCmdThrust:
            ChargeFatigue(a, 3);
            Narrate(a, name + SJIS("は") + weapon + SJIS("を構え、渾身の力を込めて突き刺した！"),
                    name + SJIS("は、渾身の力を込めて殴りかかった！"));
            Blow(dc, 1.4f, 10.0f);
            MovePosition(a, -1);
            break;
        case kCmdNormalBlow: {
            ChargeFatigue(a, 2);
            const std::string& target = game.CombatantName[game.WeaponTarget];
            Narrate(a, name + SJIS("は") + target + SJIS("に") + weapon + SJIS("で斬りかかった。"),
                    name + SJIS("は") + target + SJIS("に殴りかかった。"));
            Blow(dc, 1.0f, 12.0f);
            break;
        }
        case kCmdLightJabs:
            ChargeFatigue(a, 1);
            Narrate(a, name + SJIS("は") + weapon + SJIS("を構え狙いを定め、小刻みに突いた。"),
                    name + SJIS("は、狙いをすまして軽いパンチを見舞った。"));
            Blow(dc, 0.6f, 14.0f);
            break;
        default: break;
    }
}

void Defend(int a) {
    ChargeFatigue(a, -1);
    game.LineBuffer = game.CombatantName[a] + SJIS("は、後ろへ退がり身を守っている。");
    game.WeaponTarget = 0;
    MovePosition(a, +1);
    AppendTagged(a);
}

// Compares the agility of both sides, each with a twelve-sided die added, and logs the sums before
// the outcome.
void Flee(int a) {
    game.WeaponTarget = 0;
    game.LineBuffer = game.CombatantName[a] + (game.PartySize == 1 ? SJIS("は、モンスターに背を向け駆け出した！")
                                                                   : SJIS("達は、モンスターに背を向け駆け出した！"));
    AppendTagged(a);
    long long party = 0;
    // Each fallen member cuts the sum gathered so far to 0.6 of its value: two living members of
    // agility 10 followed by a fallen one give 20, then 12.
    for (int s = 1; s <= game.PartySize; ++s) {
        if (Alive(s)) party += game.CombatantAgi[s] + game.BattleMod[kModAgility][s];
        else party = StoreReal(party * 0.6);
    }
    long long monsters = 0;
    for (int s = FirstMonsterSlot(); s <= LastMonsterSlot(); ++s)
        if (Alive(s)) monsters += game.CombatantAgi[s] + game.BattleMod[kModAgility][s];
    game.DiceRoll = Die(12);
    game.DefenceDie = Die(12);
    // A tie favours the party: 20 + 5 against 18 + 7 gets away. When boss is 1 no roll is enough.
    const bool fled = game.boss != 1 && party + game.DiceRoll >= monsters + game.DefenceDie;
    game.LineBuffer = SJIS("味方敏捷合計：") + FormatNumber(party) + SJIS("＋ダイス：") + FormatNumber(game.DiceRoll) +
                      (fled ? SJIS("＞敵敏捷合計：") : SJIS("＜敵敏捷合計：")) + FormatNumber(monsters) +
                      SJIS("＋ダイス：") + FormatNumber(game.DefenceDie);
    AppendTagged(kLogTagFormula);
    game.LineBuffer = fled ? SJIS("どうやら逃げ切れたようだ。") : SJIS("しかし、回り込まれてしまった。");
    AppendTagged(a);
    if (fled) {
        game.ReenterParagraph = 1;
        // EndChecks looks at this step value: without it, a flight on the last entry of the turn
        // would have its message pause replaced by the end of the turn.
        screen.ScreenStep = kStepMessagePause;
        screen.tit = kMessagePause;
    }
}

// Only logs text and changes nothing in the fight. MemberAction has already returned if there was
// no target, so t is a monster's slot.
void Talk(int a) {
    const int t = game.WeaponTarget;
    game.LineBuffer = game.CombatantName[a] + SJIS("は、") + game.CombatantName[t] + SJIS("に話しかけた。");
    AppendTagged(a);
    game.LineBuffer = SJIS("「") + MonsterTextOf(game.CombatantMonsterType[t], kMonTextTalk) + SJIS("」");
    AppendTagged(a);
}

void MemberAction(platform::Surface& dc, int a) {
    dc.SetTextColor(kMemberTextColor);
    screen.SelectedMember = static_cast<std::int16_t>(a);
    // Both bonuses are a twentieth of the sheet value, so a skill of 40 gives 2. The second row
    // depends on CheckValue, the class of the worn weapon, which RunNextBattleAction sets just
    // before this call.
    game.SkillBonusGeneral = StoreReal(ToSingle(game.MemberSheet[kSheetWeaponSkill][a] / 20.0));
    game.SkillBonusClass = StoreReal(ToSingle(game.MemberSheet[kSheetFirstProficiency + game.CheckValue][a] / 20.0));
    if (game.CombatantCond[kCondSleep][a] >= 1) {
        game.LineBuffer = game.CombatantName[a] + SJIS("は深い眠りに落ちている・・・");
        AppendTagged(a);
        return;
    }
    // Menu targets count monsters from 11. With a party of 3, choice 12 becomes slot 3 + 12 - 10 =
    // 5, the second monster. If that one has fallen since, or nothing valid was chosen, the first
    // living monster takes its place.
    const int chosen = a <= 4 ? game.ChosenTarget[a] : 0;
    const int slot = game.PartySize + chosen - 10;
    if (chosen >= 11 && chosen <= 10 + game.MonsterCount && Alive(slot))
        game.WeaponTarget = static_cast<std::int16_t>(slot);
    else game.WeaponTarget = static_cast<std::int16_t>(FirstLivingMonster());
    // The guest enters no command: its entry holds none and it does nothing.
    int command = a <= 5 ? game.ActionRecord[kActCommand][a] : static_cast<std::int16_t>(kCmdNone);
    // Without a living monster only defending and fleeing still make sense, as neither needs a
    // target.
    if (game.WeaponTarget == 0 && command != kCmdDefend && command != kCmdFlee) return;
    // RunBattleOrder works out a command for the member and leaves it in ActionRecord, so the
    // command is read again before the dispatch.
    if (command == kCmdByOrder) {
        RunBattleOrder(a);
        command = game.ActionRecord[kActCommand][a];
    }
    switch (command) {
        case kCmdFrenzy: Frenzy(dc, a); break;
        case kCmdThrust:
        case kCmdNormalBlow:
        case kCmdLightJabs: MeleeMethod(dc, a, command); break;
        case kCmdDefend: Defend(a); break;
        case kCmdFlee: Flee(a); break;
        case kCmdTalk: Talk(a); break;
        case kCmdItem: RunItemCommand(dc, a); break;
        case kCmdSpell: RunSpellCommand(dc, a); break;
        default: break;
    }
}

// A random living member 1..PartySize, 0 when none stands.
int DrawLivingMember() {
    // This check keeps the loop below from running forever when nobody stands. Drawing again on a
    // fallen member, instead of moving to a neighbour, gives no survivor a larger share.
    bool any = false;
    for (int s = 1; s <= game.PartySize; ++s) any = any || Alive(s);
    if (!any) return 0;
    for (;;) {
        const int s = Die(game.PartySize);
        if (s >= 1 && s <= game.PartySize && Alive(s)) return s;
    }
}

// Tries in turn the possession, a spell and a plain blow, and the first that applies uses up the
// action. The target is drawn before any of them, since all three may need it.
void MonsterTurn(platform::Surface& dc, int a) {
    const int type = game.CombatantMonsterType[a];
    if (game.CombatantCond[kCondSleep][a] >= 1) {
        game.LineBuffer = game.CombatantName[a] + SJIS("は深い眠りに落ちている。");
        AppendTagged(a);
        return;
    }
    const int target = DrawLivingMember();
    if (target == 0) return;
    game.WeaponTarget = static_cast<std::int16_t>(target);
    screen.SelectedMember = static_cast<std::int16_t>(target);
    // The item die: the possession is used while the monster holds one and
    // is not silenced.
    game.MonsterActionRoll = Die(10);
    // The action is taken when the roll does not exceed the monster's stat: a stat of 3 on the
    // ten-sided die means three times in ten.
    if (game.MonsterActionRoll <= content.MonsterStat[kMonPossessionUse][type] &&
        game.Inventory[kInvCount][kPossessionRow][a] >= 1 && game.CombatantCond[kCondSilence][a] == 0) {
        // UseItemInBattle logs LineBuffer2 as an extra line when it is not empty, so text left
        // from an earlier action has to go first.
        game.LineBuffer2.clear();
        game.BattleActor = static_cast<std::int16_t>(a);
        game.ActorRow = kPossessionRow;
        // A shot or a thrown weapon aims at a hit location drawn as a blow's.
        const int possession = game.Inventory[kInvItem][kPossessionRow][a];
        if (IsShotItem(possession) || content.ItemEquipSlot[ItemIndex(possession)] == kEquipWeapon)
            game.HitLocChoice[a] = Die(4);
        UseItemInBattle(dc);
        return;
    }
    // The spell die (a spell forced from the debug menu always casts), unless
    // the monster is silenced.
    game.MonsterActionRoll = game.DebugMonsterSpell[1] > 0 ? std::int16_t{0} : Die(10);
    // A forced spell has a roll of 0, which passes for a stat of 0 as well, but silence still
    // stops it.
    if (game.MonsterActionRoll <= content.MonsterStat[kMonCasting][type] && game.CombatantCond[kCondSilence][a] == 0) {
        RunMonsterSpell(dc, a);
        return;
    }

    const int weapon = WornItem(a, kEquipWeapon);
    if (WornRow(a, kEquipWeapon) != kEmptyRow)
        game.LineBuffer = game.CombatantName[a] + SJIS("は") + ItemName(weapon) + SJIS("を振りかざし、") +
                          game.CombatantName[target] + SJIS("を攻撃した！");
    else game.LineBuffer = game.CombatantName[a] + SJIS("は") + MonsterTextOf(type, kMonTextAttackPhrase) + SJIS("！");
    AppendTagged(a);
    // The hit location is drawn anew for every blow and must be in place before Blow runs.
    game.HitLocChoice[a] = Die(4);
    Blow(dc, 1.4f, 10.0f);
}

// Defeat is checked first and wins over the end of the turn. Fallen entries at the tail are then
// skipped: with 6 entries, CurrentTurn 4 and the last two down, it moves to 6 and the turn ends
// now, not after one more step without an action.
void EndChecks() {
    if (PartyWipedOut()) {
        screen.tit = kGameOver;
        return;
    }
    while (game.CurrentTurn < EntryCount() && !Alive(game.TurnTable[1][game.CurrentTurn + 1])) ++game.CurrentTurn;
    if ((game.CurrentTurn >= EntryCount() && screen.ScreenStep != kStepMessagePause) ||
        game.KillCount >= game.MonsterCount || !AnyMonsterStands())
        screen.tit = kBattleTurnEnd;
}

// Both ways out of RunNextBattleAction pass through here, so the log is drawn even when nobody
// acted.
void FinishStep(platform::Surface& dc) {
    RecalcPartyStats();
    game.LineBuffer = SJIS(
        "－－－－－－－－－－－－－－－－－－－－－－－－－　Ｂ　ｒ　ｅ　ａ　ｋ　－－－－－－－－－－－－－－－－－－－－－－－－");
    AppendTagged(kLogTagSystem);
    DrawMessageLog(dc);
}

}  // namespace

void RollTurnOrder() {
    const int p = game.PartySize;
    const int entries = EntryCount();
    for (int s = 1; s <= entries; ++s) {
        game.TurnTable[1][s] = static_cast<std::int16_t>(s);
        const double r = GenerateRandomFraction();
        // Chance takes away at most three tenths of the agility: 20 with r = 0.5 gives 20 * 0.85 =
        // 17.
        long long initiative = StoreReal((game.CombatantAgi[s] + game.BattleMod[kModAgility][s]) * (0.3 * r + 0.7));
        if (s <= p) {
            const int command = s <= 5 ? game.ActionRecord[kActCommand][s] : static_cast<std::int16_t>(kCmdNone);
            if (command == kCmdNormalBlow) initiative = StoreReal(initiative * 1.2);
            if (command == kCmdLightJabs) initiative = StoreReal(initiative * 1.4);
            // Defend steps back only when its entry comes up, so the tenfold value lets it happen
            // before most others act.
            if (command == kCmdDefend) initiative = Wrap16(initiative * 10);
            // From slot 2 on, members with a command of their own lose three tenths, after the
            // bonus of the command: 50 with light jabs becomes 70, then 49. Slot 1 and members
            // acting by order are spared.
            if (s >= 2 && command != kCmdByOrder) initiative = StoreReal(initiative * 0.7);
        }
        game.TurnTable[2][s] = Wrap16(initiative);
    }
    // Neighbours change places only when the later value is strictly greater, which is what keeps
    // equal values in slot order.
    for (int pass = 1; pass < entries; ++pass)
        for (int k = 1; k < entries; ++k)
            if (game.TurnTable[2][k + 1] > game.TurnTable[2][k])
                for (int f = 1; f <= 2; ++f) {
                    // Both rows are swapped, so each slot number stays with its own initiative.
                    const std::int16_t keep = game.TurnTable[f][k];
                    game.TurnTable[f][k] = game.TurnTable[f][k + 1];
                    game.TurnTable[f][k + 1] = keep;
                }
}

void RunNextBattleAction(platform::Surface& dc) {
    screen.ResultRow = 18;
    // A battle over before anyone acts (the party down, no monster left) ends
    // the turn at once; no entry is taken up.
    if (PartyWipedOut() || !AnyMonsterStands() || EntryCount() < 2 || EntryCount() > kParkingSlot - 1) {
        screen.tit = PartyWipedOut() ? kGameOver : kBattleTurnEnd;
        FinishStep(dc);
        return;
    }
    // The order is rolled once per turn and kept between calls. It reads the commands in
    // ActionRecord, so these must be entered before the first call of a turn.
    if (game.CurrentTurn <= 0) {
        game.CurrentTurn = 0;
        RollTurnOrder();
    }
    dc.SetTextColor(platform::Rgb(255, 255, 255));
    while (game.CurrentTurn < EntryCount()) {
        ++game.CurrentTurn;
        game.MarkedTurn = game.CurrentTurn;
        // These fields describe a single action, so they are cleared for each entry; otherwise the
        // last combatant's damage would still stand for this one.
        game.DamagePoints = 0;
        game.FirstBlowTarget = 0;
        game.FirstBlowDamage = 0;
        for (int s = 1; s <= 10; ++s) game.DamageTaken[s] = 0;
        const int a = CurrentActor();
        game.CheckValue = content.ItemStat[kItemWeaponClass][WornItem(a, kEquipWeapon)];
        // A fallen monster sets this colour too before it is skipped. That does no harm to a
        // member who follows, as MemberAction sets its own.
        if (a > game.PartySize) dc.SetTextColor(kMonsterTextColor);
        if (!Alive(a)) continue;
        if (a > game.PartySize) MonsterTurn(dc, a);
        else MemberAction(dc, a);
        // One living combatant acts per call; only fallen entries let the loop go on.
        break;
    }
    EndChecks();
    FinishStep(dc);
}

}  // namespace battle
