// Writes a route file from a draft, a route whose steps may also say where
// to go next (go, until, avoid, larder: see tools/routes/draft_play.h): the
// tool plays it on the headless game with the draft player, choosing at every
// page the first choice of a shortest way through the paragraph graph, and
// prints the route with every click written out.
//
//   routefind DRAFT > ROUTE
#include <cstdio>
#include <string>
#include <vector>

#include "common/state.h"
#include "content/content.h"
#include "party/items.h"
#include "tools/routes/draft_play.h"
#include "tools/routes/route_play.h"

namespace {

// Writes every step the draft player chooses as a line of the route, and
// where each choice of a go left the party on the error stream.
class Writer : public route::DraftWatcher {
public:
    explicit Writer(const route::Player& player) : player_(player) {}
    bool Before(const route::Step& step, bool written, std::string* /*why*/) override {
        if (written) {
            std::printf("%s\n", route::FormatStep(step).c_str());
            std::fflush(stdout);
        }
        return true;
    }
    void Note(const std::string& remark) override { std::printf("%s\n", remark.c_str()); }
    void After(const route::Step& step) override {
        if (step.kind != route::StepKind::kChoice) return;
        std::fprintf(stderr, "  at %d: hit points %d%%, rest entry %d, won %d, gold %d, day %d %02d:%02d\n", game.pr,
                     route::Player::HealthPercent(), game.ChoiceMenu[RestChoice], player_.RandomBattlesWon(),
                     play::GoldCarried(), game.GameClock[kClockDay], game.GameClock[kClockHour],
                     game.GameClock[kClockMinute]);
        if (game.PartySize > 1) {
            std::fprintf(stderr, "    gold by member:");
            for (int m = 1; m <= game.PartySize && m <= kLastSlot; ++m) std::fprintf(stderr, " %d", route::GoldOf(m));
            std::fprintf(stderr, "; selected %d\n", screen.SelectedMember);
        }
    }

private:
    const route::Player& player_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: routefind DRAFT > ROUTE\n");
        return 2;
    }
    std::string error;
    std::vector<route::Step> steps;
    std::vector<std::string> lines;
    if (!route::ReadRouteFile(argv[1], steps, &error, &lines)) {
        std::fprintf(stderr, "routefind: %s\n", error.c_str());
        return 1;
    }
    route::Player player;
    if (!player.Start(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    Writer writer(player);
    route::DraftPlayer draft(player, &writer);
    // The draft's own lines are written as they stand (its comments too),
    // but for the draft's steps, which the steps they lead to replace.
    std::size_t next = 0;
    int status = 0;
    for (std::size_t number = 1; status == 0 && number <= lines.size(); ++number) {
        // A larder's steps are kept by the draft player, and written only
        // where it plays them.
        const bool drafted = next < steps.size() && steps[next].line == static_cast<int>(number) &&
                             (route::IsDraftStep(steps[next].kind) || draft.Stocking());
        if (!drafted) std::printf("%s\n", lines[number - 1].c_str());
        for (; next < steps.size() && steps[next].line == static_cast<int>(number); ++next)
            if (!draft.Play(steps[next], &error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                status = 1;
            }
    }
    for (int p : player.FixedBattlesWon()) std::fprintf(stderr, "won %d\n", p);
    std::fprintf(stderr, "random battles won %d; party %d; at %d; day %d %02d:%02d\n", player.RandomBattlesWon(),
                 game.PartySize, game.pr, game.GameClock[kClockDay], game.GameClock[kClockHour],
                 game.GameClock[kClockMinute]);
    const route::Player::Tally& done = player.Done();
    if (player.Real())
        std::fprintf(stderr,
                     "real policy: %d training steps, %d rests waiting, %d goods bought, %d pieces put on, %d pieces "
                     "of loot taken, %d sold for %d gold\n",
                     done.trainingSteps, done.waitRests, done.bought, done.putOn, done.lootTaken, done.sold,
                     done.goldFromSales);
    for (int m = 1; m <= game.PartySize; ++m) {
        std::fprintf(
            stderr,
            "member %d: level %d, hit points %d/%d, strength %d, agility %d (%d with a load of %d of %d), hunger %d, "
            "fatigue %d, bag "
            "(a weapon's wear left in brackets)",
            m, game.MemberLevel[m], game.CombatantHP[m], game.CombatantMaxHP[m], game.CombatantBaseStr[m],
            game.CombatantBaseAgi[m], game.CombatantAgi[m], game.MemberLoad[m], game.MemberLoadLimit[m],
            game.CombatantHunger[m], game.CombatantFatigue[m]);
        for (int row = 0; row < kBagRows; ++row) {
            const int item = game.Inventory[kInvItem][row][m];
            if (item == 0) continue;
            std::fprintf(stderr, " %dx%d", item, game.Inventory[kInvCount][row][m]);
            if (content.ItemEquipSlot[item] == 1) std::fprintf(stderr, "[%d]", game.Inventory[kInvDurability][row][m]);
        }
        std::fprintf(stderr, "\n");
    }
    player.Stop();
    return status;
}
