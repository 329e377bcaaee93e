// Playing a route: the clicks a player makes from the title to an ending,
// read from a route file and played on the headless game with a fixed seed.
//
// A route file holds one step a line; '#' starts a comment. The story steps
// name the paragraph the party stands in, so a route that drifts from the
// story stops at the first step that no longer fits:
//
//   seed 20261214               the random seed, before the first step
//   calm                        from here on no random battle is met, a fixed battle is won at
//                               once (its monsters fall as they stand) and the party is made
//                               whole after every step (the story explorer's routes)
//   new                         the title's new game, through the prologue
//   12 -> 13 北へ進む           at 12, the choice that leads to 13 (the label is for the reader)
//   201 choose 2 ５             at 201, the second choice (where several lead to one paragraph)
//   105 use 8                   at 105, the member who carries item 8 uses it
//   208 equip 106               at 208, the member who carries item 106 wears it
//   35 rest 12                  at 35, the rest entry and twelve ten-minute steps (3, 6 or 12)
//   35 sleep                    at 35, sleep until the party wakes
//   50 choose 2                 at a shop's list, the good of slot 2 (then 51 -> 52 buys it)
//   22 pick                     at 22, the pick-up entry
//   615 pool                    at 615, every companion hands his gold to the hero
//   flag 9 = 1                  a story flag holds the value (a milestone)
//   party 2                     the party's size
//   won 183                     the fixed battle of paragraph 183 was fought and won
//   save                        a save and a load here continue the route identically
//   end 2653                    the route ends on this paragraph's last page
//   real                        from here on every battle is fought by a reasonable player's
//                               policy (below) and the party looks after itself between steps
//   50 buy 2                    at a shop's list, buys the good of slot 2 when the purse holder
//                               can pay for it, and wears it when it beats the piece worn;
//                               nothing otherwise
//   50 buy food                 at a shop's list, buys the food that fills the most for a coin
//                               at the prices shown (each purchase raises its good's price)
//   35 wait 18                  at 35, rest until the clock next shows 18 o'clock (as many rests as
//                               the clock asks for, however the battles before it went)
//   6 wait deadline 12          at 6, rest until 12 o'clock of the day of the pending appointment
//   101 earn 102 200            at 101, walk to 102 and back as in training until the party
//                               carries 200 gold coins (or is hungry with nothing to eat)
//   25 sell                     at the dwarf's shop (25), every piece the party does not need
//                               sold over his counter (270): gear nobody wears, what is
//                               neither food nor a salve nor kept by the story
//   12 train 13 3               at 12, walk to 13 and back (fighting what the way brings) until
//                               the hero has reached level 3, or until the party is hungry with
//                               nothing left to eat, or after kMostTrainingWalks walks
//
// Battles are fought by the route's policy: every member gives the ordinary
// blow (the guest is never asked); in a random battle a party down to
// kFleeBelow percent of its hit points tries to flee instead.
//
// After `real` the policy is a careful player's who reads only what the
// screens show (DecideOrder): each member strikes the foe most likely to fall
// among those his blows can hurt, where the foe's armour figure is weakest; a
// member below a third of his hit points drinks a salve he carries; a member
// who knows the spells casts life, cure and waking where they help, and fire
// or lightning in a fixed battle or against stronger foes (fire only under a
// sky the page's picture showed, see NoteTheSky); the hero leads the
// party's flight from a random battle whose odds are bad (see OddsAreBad) or
// once it is down to kFleeBelow percent, where flight has a chance. After a
// won battle the drops worth carrying are taken (TakeLoot). Between steps the
// best gear carried is worn (a companion's spare piece handed over), a member
// below a third drinks a salve, a hungry one eats, and where the page has a
// rest entry the party sleeps once a member is kSleepFrom tired and rests
// while it is below kRestBelowReal percent of its hit points.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/state_world.h"
#include "tools/play/game_driver.h"

namespace route {

// The words and numbers of a message, one after the other.
template <class... Parts>
std::string Say(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

// Minutes since the year began of hour h, minute m on the day of `date`, by
// the game's calendar (months of 30 and 31 days): the clock's minutes count on
// across a month's end, where a day-of-month arithmetic would skip a day.
int ClockMinutes(const ClockValue& date, int h, int m);
// The clock's minutes (as ClockMinutes counts them) of H o'clock: of the
// pending appointment's day with `deadline`, else when the clock next shows
// it (tomorrow's if the hour has come today); and of the clock now.
int MinutesOfHour(int hour, bool deadline);
int MinutesNow();
// The longest rest (3, 6 or 12 ten-minute steps) that does not pass `left` minutes.
inline int RestTicksWithin(int left) { return left >= 120 ? 12 : left >= 60 ? 6 : 3; }

// The empty rows of member m's bag.
int FreeRows(int m);
// The first bag row, in the bags of members 1..last, that holds `item` (0: an
// empty row): (member, row), or (0, -1) for none.
std::pair<int, int> FirstRowHolding(int item, int last);
using play::GoldOf;

// The slot of a guest who walks with the party for a while.
inline constexpr int kGuestMember = 5;

// The party's hit points, the guest left out and none below 0.
int PartyHitPoints();
// The members who fight (the guest in slot 5 is never asked).
int Fighters();
// Whether the page shown offers the rest entry.
bool RestOffered();

enum class StepKind {
    kSeed,
    kCalm,
    kNewGame,
    kChoice,
    kChoiceSlot,
    kUse,
    kEquip,
    kRest,
    kSleep,
    kPickUp,
    kPool,
    kFlag,
    kParty,
    kWon,
    kSave,
    kEnd,
    kReal,
    kTrain,
    kBuy,
    kWait,
    kSell,
    kEarn,
    kRestBelow,
    // A draft's steps (played by the DraftPlayer, tools/routes/draft_play.h).
    kGo,
    kUntil,
    kAvoid,
    kLarder
};

// Whether a step of this kind only checks or saves what stands, or waits:
// no act of the player's (a flag, party, won or end check, a save, a wait).
bool ChecksOrWaits(StepKind kind);

struct Step {
    StepKind kind = StepKind::kNewGame;
    int line = 0;                   // line in the route file
    int at = -1;                    // the paragraph the party must stand in (-1: anywhere)
    int value = 0;                  // target paragraph, item, ticks, flag number, party size, ending
    int expect = 0;                 // the flag's value
    std::string label{};            // the choice's label as the file gives it (UTF-8)
    std::vector<int> paragraphs{};  // an avoid step's paragraphs
};

// Whether a step is a draft's (go, until, avoid, larder): the route player
// does not play it, the draft player does.
inline bool IsDraftStep(StepKind kind) {
    return kind == StepKind::kGo || kind == StepKind::kUntil || kind == StepKind::kAvoid || kind == StepKind::kLarder;
}

// Reads a route or a draft (the one reader of both); false with `error`
// naming the first line that is not a step.
bool ParseRoute(std::string_view text, std::vector<Step>& steps, std::string* error);
// Reads a file's text (a route, a draft, a list of findings): false with
// `error` when it cannot be read.
bool ReadFileText(const std::string& path, std::string& text, std::string* error);
// `s` without the spaces, tabs and carriage returns at either end.
std::string Trim(const std::string& s);
// Reads a route or draft file's steps (the one reader of route files): false
// with `error` naming the file when it cannot be read or a line is not a
// step. `lines`, when given, receives the file's lines as written, comments
// too: a step's `line` is its index plus one.
bool ReadRouteFile(const std::string& path, std::vector<Step>& steps, std::string* error,
                   std::vector<std::string>* lines = nullptr);

inline constexpr int kFleeBelow = 40;
inline constexpr int kRestBelowReal = 80;
// A member this tired (fatigue) makes the real party sleep where it may.
inline constexpr int kSleepFrom = 450;
// A member eats what he carries once his satiety is below kEatBelow; a
// training step stops for bread once one is below kStarvingBelow with
// nothing left to eat (some hours before hunger starts to hurt).
inline constexpr int kEatBelow = 300;
inline constexpr int kStarvingBelow = 100;
// A buy step's slot that stands for the food that fills the most for a coin.
inline constexpr int kCheapestFood = 0;
// A buy step's slot that stands for the best piece of gear the purse allows
// each fighter in turn.
inline constexpr int kBestGear = -1;
// What a `buy best` keeps back of the purse for each fighter: a night's room
// and a meal at the inn.
inline constexpr int kKeptBackAHead = 10;
// The most walks there and back of one training step.
inline constexpr int kMostTrainingWalks = 150;
// The most walks of one earning step: the gold of a gate comes slower than a level.
inline constexpr int kMostEarningWalks = 500;

// What a member does this turn under the real policy.
struct Order {
    int command = 0;   // battle::kCmdNormalBlow, kCmdFlee, kCmdItem or kCmdSpell
    int target = 0;    // the monster's number (1..4) for a blow or an attacking spell
    int row = -1;      // the bag row of the salve for an item; the spell-book entry for a spell
    int member = 0;    // the member a spell is cast on (the caster for one aimed at a foe)
    int location = 0;  // the hit location aimed at (1..4), 0 to leave it
};
// The order of member m (1..4) this turn; `fixed` for a story's battle. It
// reads only what the battle screen shows: the figures of both sides, the
// foes' armour figures and the marks of what blows did to each location,
// the conditions, the bags, the spell books with their costs, and what the
// log said (NoteWhatTheLogSays).
Order DecideOrder(int m, bool fixed);
// Writes member m's order into the battle's action record as the command
// menu's clicks would (for a tool that fights without the menu).
void EnterOrder(int m, const Order& o);
// Reads the battle log for what it taught: a weapon whose blows passed
// through a kind of foe's body. DecideOrder reads it first; the memory lasts
// until ForgetWhatWasSeen (the route player forgets at each start).
void NoteWhatTheLogSays();
void ForgetWhatWasSeen();
// Reads the picture above the page in the frame a battle began on: whether
// it shows a sky over the place (the blue of the day's sky, or the moon at
// night) or none (a roof, a cave, a well, where fire blasts the caster's own
// side first). Fire is cast only under a sky seen so; at a moonless midnight
// in the open the picture shows none, and the careful player holds his fire.
// The route player notes it as every battle begins; ForgetWhatWasSeen
// forgets it.
void NoteTheSky(const platform::Surface& frame);
bool SkyWasShown();
// For a battle fought again from a kept game: what its page showed then.
void RememberSky(bool shown);
// Whether the standing foes look much stronger than the standing party: the
// product of hit points and strength, summed on each side, is more than twice
// as large on the monsters' (a square law: the side with more of both wins
// the exchange); or a foe stands that the party's blows are known not to hurt
// (every fighter's weapon passed through its kind's body before, or armour
// at least as strong as the party's best weapon covers its every location).
bool OddsAreBad();
// Whether flight has a fair chance: the party's agility is at most two short
// of the monsters' (each side adds a d12).
bool FlightPossible();
// The monster number (1..4) of the living foe with the fewest hit points, 0 if none.
int WeakestFoe();
// The hit location (1..4) of monster number k with the weakest armour figure
// shown, one where a vital spot was struck before among equals; 0 if none.
int OpenLocation(int k);
// The bag row of member m's first salve, -1 if none.
int SalveRow(int m);

// One line of a route file for a step (the inverse of ParseRoute's line).
std::string FormatStep(const Step& step);

// The headless game a route is played on.
class Player {
public:
    // Starts the game on the play driver (title page shown), or starts it
    // again; a story read observer set by the tool keeps watching. False
    // with `error` when start-up fails. Stop, or the destructor, ends it.
    bool Start(std::string* error);
    void Stop();

    // Plays one step; false with `error` when the game does not let it happen.
    bool Play(const Step& step, std::string* error);

    // The calm of the explorer's routes (see `calm` above): from now on.
    void BeCalm();
    bool Calm() const { return calm_; }
    // Every member's hit points, magic, hunger and fatigue made good.
    static void MakePartyWhole();

    // The fixed battles won so far (the paragraphs that armed them), in order.
    const std::vector<int>& FixedBattlesWon() const { return won_; }
    // Forgets the battles after the first `count` (a stretch played again).
    void ForgetBattlesAfter(std::size_t count) {
        if (won_.size() > count) won_.resize(count);
    }
    int RandomBattlesWon() const { return randomWon_; }
    bool Real() const { return real_; }
    // The share of its hit points below which the party rests where it may,
    // as a `rest below P` step set it (none: the policy's own).
    std::optional<int> RestBelow() const { return restBelow_; }
    // What the real policy did of its own so far.
    struct Tally {
        int trainingSteps = 0;  // the steps a training step walked (each way counts one)
        int waitRests = 0;      // the rests a wait step took to reach its hour
        int bought = 0;         // the goods a buy step bought
        int putOn = 0;          // the pieces of gear the party put on by itself (a better one carried)
        int lootTaken = 0;      // the pieces of loot taken after battles
        int sold = 0, goldFromSales = 0;
    };
    const Tally& Done() const { return done_; }
    int Bought() const { return done_.bought; }
    // Whether a member is nearly starving (kStarvingBelow) and nobody
    // carries anything to eat.
    static bool Starving();
    // Whether a train or earn step's level or gold is not reached yet.
    static bool GoalUnmet(const Step& step);
    // Told the game as it stands when a battle starts (fixed or random),
    // before the first command is given.
    void OnBattle(std::function<void(bool fixed)> observer) { observer_ = std::move(observer); }
    // How a battle ended.
    enum class Outcome { kWon, kFled, kDied };
    // Fights the battle the game shows to its end by the policy, through the
    // command menu as every battle on the way is fought: a battle fought
    // again from a kept game, whose page showed a sky or not (`skyShown`).
    // A battle that does not end counts as lost, with `error` saying why.
    Outcome FightShownBattle(bool skyShown, std::string* error);
    // The party's hit points (the guest left out, none below 0) as the last
    // battle ended: at the victory, the flight or the defeat.
    int HitPointsAtBattleEnd() const { return endHp_; }
    // Plays on until the story page waits for a choice (pages turned,
    // pauses ended, battles fought); false with `error` when it does not.
    bool SettleStory(std::string* error) { return Settle(error); }
    // Whether the story page is shown with its choices, nothing pending.
    bool AtRest() const;
    // The label of the choice from the shown paragraph to `target` (UTF-8), "" if none.
    static std::string ChoiceLabel(int target);
    // The slot (1..9) of the shown page's choice to `target`, 0 if none.
    static int ChoiceSlot(int target);
    // The party's hit points (the guest left out) in percent of their most.
    static int HealthPercent();

    // A save into the record slot (1..3) from the rest screen of the shown
    // page; the game ended and started again, and the record loaded from the
    // title. Each leaves the rest screen open.
    bool SaveInto(int slot, std::string* error);
    bool LoadFromTitle(int slot, std::string* error);
    // Leaves the rest screen for the story page.
    bool BackToTheStory(std::string* error);

private:
    // Whether the party stands where the step is played (its paragraph, the
    // page at rest); false with `error` saying where it stands instead.
    bool StandsAt(const Step& s, std::string* error) const;
    // The title's new game, through the prologue.
    bool NewGame(std::string* why);
    // A choice of the shown page: to a paragraph, by its slot, or the pick-up entry.
    bool ChooseStep(const Step& s, std::string* why);
    // Whether what a flag, party, won or end step names holds.
    bool Holds(const Step& s, std::string* why) const;
    bool Click(int x, int y);
    // Member m's row on the party panel, the bag tab and bag row `row`: the
    // row's popup opens where it holds an item.
    void OpenBagRow(int m, int row);
    // Bag row `row` of member m opened and its popup's entry at `entry`
    // clicked (where a popup opened), the story page again.
    bool RowEntry(int m, int row, int entry, std::string* error);
    // The same with the first bag row that holds `item`; false where nobody
    // carries it or its row opens no popup.
    bool ItemEntry(int item, int entry, std::string* error);
    // Bag row `row` of member `giver` handed to member `to` through its popup
    // (a quantity bar, if one opens, is left to the caller); false where the
    // row opened no popup.
    bool HandRowTo(int giver, int row, int to);
    bool Settle(std::string* error);
    bool FightOn(std::string* error);
    bool Choose(int slot, std::string* error);
    bool ChooseWayTo(int target, const std::string& none, std::string* error);
    void SelectPurseHolder();
    bool Equip(int item, std::string* error);
    bool Rest(int ticks, std::string* error);
    bool Sleep(std::string* error);
    bool PoolGold(std::string* error);
    bool OpenRestScreen(std::string* error);
    void GiveOrder();
    bool LookAfterParty(std::string* error);
    bool WearBest(std::string* error);
    // Member m wears his bag row `row` in `slot`; is handed the piece in
    // row `row` of member giver's bag and wears it.
    bool WearRow(int m, int row, int slot, std::string* error);
    bool TakeAndWear(int m, int giver, int row, int slot, std::string* error);
    bool SpreadGold(std::string* error);
    bool Train(const Step& step, std::string* error);
    bool Buy(int slot, std::string* error);
    bool BuyBestGear(std::string* error);
    bool Wait(int hour, bool deadline, std::string* error);
    bool Sell(std::string* error);
    void TakeLoot();

    play::Game game_;
    bool calm_ = false;
    bool purseGathered_ = false;  // pooled for a price; spread again after a purchase or a battle
    bool skyKnown_ = false;       // the battle's page is not on the screen: what it showed is remembered
    int endHp_ = 0;
    std::vector<int> won_;
    int randomWon_ = 0;
    bool real_ = false;
    std::optional<int> restBelow_;
    Tally done_;
    std::function<void(bool fixed)> observer_;
};

}  // namespace route
