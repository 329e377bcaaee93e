// Playing a draft: a route whose steps may also say where to go next,
//
//   go 739                      the shortest way by the story's choices to 739
//   until deadline 12           rest where the party stands until 12 o'clock of
//                               the day of the pending appointment
//   until 17                    rest where the party stands until 17 o'clock
//   avoid 200 201               no way through these paragraphs from here on
//   larder                      the steps up to `larder end` are where and how
//   ...                         the party buys its bread: not played here, but
//   larder end                  whenever a train or earn step stops with its
//                               goal unmet because a member is hungry and
//                               nobody has anything to eat; the party then
//                               plays them, goes back to the step's page and
//                               walks on (a later larder replaces this one)
//
// played live on the headless game: at every page of a `go` the first choice
// of a shortest way through the paragraph graph from where the party stands
// (found again after every step, since the story's bodies send the party
// elsewhere), an `until` as many rests as the clock asks for, every other
// step as the route player plays it. routefind writes the steps it chose
// into a route file; the balance plays a draft so on every seed.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "tools/routes/route_play.h"

struct EventBody;

namespace route {

// The paragraphs a body among `bodies` may send the party on to from `p`
// (whether it does depends on the story so far).
std::vector<int> Redirects(int p, std::span<const EventBody> bodies);

// A way that a body's redirect would take, found not to fire now.
struct Blocked {
    int from, to;
};

// Why a draft stopped.
enum class Stop {
    kNone,
    kDefeated,   // the party died
    kHeld,       // the watcher held the run (a payment the purse cannot make)
    kNoWay,      // no way on from where the party stands to the goal
    kStepBound,  // a leg took more steps than it may
    kMilestone,  // a check of the draft (flag, party, won, end) does not hold
    kOther       // the game did not let a step happen
};
const char* StopName(Stop stop);

// What a tool sees of a draft as it is played.
class DraftWatcher {
public:
    virtual ~DraftWatcher() = default;
    // Before each step is played: `written` for a step the draft player chose
    // (a go's choice, a rest); false holds the run with `why`.
    virtual bool Before(const Step& /*step*/, bool /*written*/, std::string* /*why*/) { return true; }
    // After a step the draft player chose has been played.
    virtual void After(const Step& /*step*/) {}
    // A remark for the route's reader ("# 12 sent the party on to 40").
    virtual void Note(const std::string& /*remark*/) {}
};

class DraftPlayer {
public:
    // A copy keeps what the draft said so far (the avoided paragraphs): a
    // stretch played again after a load starts from the copy made before it.
    explicit DraftPlayer(Player& player, DraftWatcher* watcher = nullptr);

    // Plays one step of a draft (a route's step as the route player plays
    // it); false with `error` (and Stopped()) when the run cannot go on.
    bool Play(const Step& step, std::string* error);
    Stop Stopped() const { return stop_; }

    // The most choices of one go, the most rests of one until.
    static constexpr int kMostChoicesPerLeg = 400;
    static constexpr int kMostRestsPerWait = 100;
    // The party rests wherever it may on a go while below this share of its
    // hit points (or the share a `rest below` step gave).
    static constexpr int kRestBelow = 90;
    // The most days ahead a go looks for the hour a way the clock refused
    // opens (the basements' guard until five in the evening, the theatre's
    // play of the other night), and the most times one leg comes back.
    static constexpr int kMostDaysWaited = 2;
    static constexpr int kMostComeBacks = 3;
    // The most trips to the larder of one train or earn step.
    static constexpr int kMostLarderTrips = 40;
    // Whether the steps read now are the larder's (between larder and larder
    // end): the draft player keeps them and does not play them.
    bool Stocking() const { return stocking_; }

private:
    // A page whose entry turned the party off its way on a go: the page its
    // way went on from there (the page itself, or a redirect's), and the
    // hour it was turned away at.
    struct Refusal {
        int page, opens, hour;
    };
    bool Go(const Step& step, std::string* error);
    // The clock's minutes of the first hour, from now to kMostDaysWaited days
    // ahead, at which one of the refusing pages' entries (their tests of the
    // clock read as the bodies ask them) lets the party on its way: now
    // where what the party did since opened it; -1 for none.
    static int NextOpening(const std::vector<Refusal>& refusals);
    bool ComeBackAt(const Step& step, int start, int at, std::string* error);
    // A go of the draft player's own to `place` on which no day is waited.
    bool GoWithoutWaiting(int line, int place, std::string* error);
    bool Until(const Step& step, std::string* error);
    bool WaitUntil(int line, int target, std::string* error);
    bool ToRestingPlace(int line, std::string* error);
    bool Walk(const Step& step, std::string* error);
    bool Chosen(const Step& step, std::string* error);
    bool RestUp(int line, std::string* error);
    bool Written(const Step& step, std::string* error);
    bool PlayedByPlayer(const Step& step, std::string* error);
    // Stops the run with `why` said of the draft's line.
    bool Fail(Stop stop, int line, const std::string& why, std::string* error);

    Player* player_;
    DraftWatcher* watcher_;  // never null
    std::vector<int> avoid_;
    std::vector<Step> larder_;
    bool stocking_ = false;
    bool comingBack_ = false;  // on the way back of a go that waits a day
    bool restHeals_ = true;    // on this leg a rest still heals the party
    Stop stop_ = Stop::kNone;
};

}  // namespace route
