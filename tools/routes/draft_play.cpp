#include "tools/routes/draft_play.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <set>
#include <utility>

#include "common/state.h"
#include "content/content.h"
#include "content/readers.h"
#include "story/event_script.h"
#include "story/events/event_body.h"
#include "story/events/services.h"
#include "story/world_clock.h"
#include "tools/routes/body_ways.h"
#include "ui/screen_ids.h"

namespace route {

std::vector<int> Redirects(int p, std::span<const EventBody> bodies) {
    std::vector<int> out;
    for (const EventBody& body : bodies)
        if (body.key == p)
            for (int t : body.redirects)
                if (t != 0) out.push_back(t);
    return out;
}

namespace {

// The paragraphs the game's own bodies may send the party on to from `p`.
const std::vector<int>& GameRedirects(int p) {
    // The game's bodies are a table of the program: indexed once.
    static const std::vector<std::vector<int>> index = [] {
        std::vector<std::vector<int>> out;
        for (int q = 0; q <= decltype(content.gopr)::Bound(); ++q) out.push_back(Redirects(q, GameEventBodies()));
        return out;
    }();
    static const std::vector<int> none;
    return p >= 0 && static_cast<std::size_t>(p) < index.size() ? index[static_cast<std::size_t>(p)] : none;
}

// The shortest way from `from` (the shown page) to the first page `arrived`
// accepts, by the records' choices and, past the first step and unless
// `choicesOnly`, the ways the bodies may lead (less the blocked ones and the
// avoided paragraphs); empty when there is none. The shops' and inns' chains
// are left out: their ways out lead back only to the place they were entered
// from; with `outOfService` the first step may lead into one (a page whose
// only way out is the counter it came from, as the inn's "not enough for the
// room" back to its reception).
std::vector<int> FirstWay(int from, const std::function<bool(int)>& arrived, const std::vector<int>& avoid,
                          const std::vector<Blocked>& blocked, bool outOfService, bool choicesOnly) {
    const int last = decltype(content.gopr)::Bound();
    std::vector<int> prev(static_cast<std::size_t>(last) + 1, -1);
    std::deque<int> queue{from};
    prev[static_cast<std::size_t>(from)] = from;
    int found = -1;
    while (!queue.empty()) {
        const int p = queue.front();
        queue.pop_front();
        if (arrived(p)) {
            found = p;
            break;
        }
        const int rec = content.gopr[p];
        if (rec == 0 && p != 0) continue;  // paragraph 0 is record 0
        std::vector<int> next;
        for (int c = 1; c <= 8; ++c) next.push_back(content.ChoiceTarget[c][rec]);
        // The first step is a choice of the shown page (a body's way only follows it).
        if (p != from && !choicesOnly)
            for (int t : GameRedirects(p)) {
                bool off = false;
                for (const Blocked& b : blocked) off = off || (b.from == p && b.to == t);
                if (!off) next.push_back(t);
            }
        for (const int t : next) {
            if (t <= 0 || t > last || prev[static_cast<std::size_t>(t)] != -1) continue;
            if (IsServicePage(t) && !(outOfService && p == from)) continue;
            if (!arrived(t) && std::find(avoid.begin(), avoid.end(), t) != avoid.end()) continue;
            prev[static_cast<std::size_t>(t)] = p;
            queue.push_back(t);
        }
    }
    if (found < 0) return {};
    std::vector<int> way{found};
    while (way.back() != from) way.push_back(prev[static_cast<std::size_t>(way.back())]);
    return {way.rbegin(), way.rend()};
}

// A shortest way from `from` to `goal` (see FirstWay).
std::vector<int> WayTowards(int from, int goal, const std::vector<int>& avoid, const std::vector<Blocked>& blocked,
                            bool outOfService = false) {
    const int last = decltype(content.gopr)::Bound();
    if (from < 0 || from > last || goal < 0 || goal > last) return {};
    return FirstWay(
        from, [goal](int p) { return p == goal; }, avoid, blocked, outOfService, false);
}

}  // namespace

const char* StopName(Stop stop) {
    switch (stop) {
        case Stop::kNone: return "none";
        case Stop::kDefeated: return "the party died";
        case Stop::kHeld: return "a payment the purse cannot make";
        case Stop::kNoWay: return "no way on";
        case Stop::kStepBound: return "the bound on steps";
        case Stop::kMilestone: return "a milestone not reached";
        case Stop::kOther: return "the game did not let a step happen";
    }
    return "?";
}

namespace {
// Whether paragraph p's page offers the rest entry: the game draws it on
// the pages of kinds 0 and 2 (not on a talk or a counter).
bool OffersRest(int p) { return PageOffersRestAndPickUp(content.gopr[p]); }

// The nearest page from `from` by the records' choices that offers the rest
// entry (the service pages and the avoided ones left out); 0 for none.
int NearestRestingPage(int from, const std::vector<int>& avoid) {
    const std::vector<int> way = FirstWay(
        from,
        [&](int p) { return p != from && OffersRest(p) && std::find(avoid.begin(), avoid.end(), p) == avoid.end(); },
        avoid, {}, false, true);
    return way.empty() ? 0 : way.back();
}

// Whether paragraph p's page leads back into a counter's chain (the inn's
// "too little for the room" back to its reception): a page a counter sends a
// party to when it turns it away.
bool CounterPage(int p) {
    const int rec = content.gopr[p];
    if (rec == 0) return false;
    for (int c = 1; c <= 8; ++c)
        if (content.ChoiceTarget[c][rec] > 0 && IsServicePage(content.ChoiceTarget[c][rec])) return true;
    return false;
}

// Whether a choice of paragraph p's record leads to `to`.
bool IsChoiceOf(int p, int to) {
    const int rec = content.gopr[p];
    for (int c = 1; c <= 8; ++c)
        if (content.ChoiceTarget[c][rec] == to) return true;
    return false;
}

// Whether more than one member (the guest left out) carries coins.
bool PurseSpread() {
    int holders = 0;
    for (int m = 1; m <= game.PartySize && m <= kLastSlot; ++m)
        if (m != kGuestMember && GoldOf(m) > 0) ++holders;
    return holders > 1;
}

// A step the draft player makes of its own on the page the party stands on.
Step OwnStep(StepKind kind, int line, int value) { return {.kind = kind, .line = line, .at = game.pr, .value = value}; }
}  // namespace

DraftPlayer::DraftPlayer(Player& player, DraftWatcher* watcher) : player_(&player), watcher_(watcher) {
    static DraftWatcher nobody;  // without a watcher nothing sees the draft played
    if (watcher_ == nullptr) watcher_ = &nobody;
}

bool DraftPlayer::Fail(Stop stop, int line, const std::string& why, std::string* error) {
    stop_ = stop;
    *error = Say("line ", line, ": ", why);
    return false;
}

bool DraftPlayer::Play(const Step& step, std::string* error) {
    stop_ = Stop::kNone;
    std::string why;
    if (step.kind == StepKind::kLarder) {
        if (step.expect == 0) larder_.clear();
        stocking_ = step.expect == 0;
        return true;
    }
    if (stocking_) {
        larder_.push_back(step);
        return true;
    }
    if (!watcher_->Before(step, false, &why)) return Fail(Stop::kHeld, step.line, why, error);
    switch (step.kind) {
        case StepKind::kAvoid: avoid_.insert(avoid_.end(), step.paragraphs.begin(), step.paragraphs.end()); return true;
        case StepKind::kGo: return Go(step, error);
        case StepKind::kUntil: return Until(step, error);
        case StepKind::kTrain:
        case StepKind::kEarn: return Walk(step, error);
        default: return PlayedByPlayer(step, error);
    }
}

// A train or earn step, with trips to the larder while the party goes
// hungry with nothing to eat before its goal: the larder's steps and the way
// back to the step's page are the draft player's choices, and so is the step
// played again.
bool DraftPlayer::Walk(const Step& step, std::string* error) {
    if (!PlayedByPlayer(step, error)) return false;
    for (int trip = 0; trip < kMostLarderTrips && !larder_.empty() && Player::GoalUnmet(step) && Player::Starving();
         ++trip) {
        watcher_->Note(Say("# hungry with nothing to eat: to the larder and back to ", step.at));
        for (Step s : larder_) {
            s.line = step.line;
            if (!Chosen(s, error)) return false;
        }
        // Nothing bought or eaten (an empty purse): the draft's next steps
        // show what follows.
        if (Player::Starving()) return true;
        if (!Go(OwnStep(StepKind::kGo, step.line, step.at), error) || !Written(step, error)) return false;
    }
    return true;
}

// A step played by the route player; where it fails, the stop is a defeat, a
// milestone's check or the game's refusal.
bool DraftPlayer::PlayedByPlayer(const Step& step, std::string* error) {
    if (player_->Play(step, error)) return true;
    const bool check = step.kind == StepKind::kFlag || step.kind == StepKind::kParty || step.kind == StepKind::kWon ||
                       step.kind == StepKind::kEnd;
    stop_ = screen.tit == kGameOver ? Stop::kDefeated : check ? Stop::kMilestone : Stop::kOther;
    return false;
}

// A step of the larder, played as the draft player's own choice.
bool DraftPlayer::Chosen(const Step& step, std::string* error) {
    switch (step.kind) {
        case StepKind::kGo: return Go(step, error);
        case StepKind::kUntil: return Until(step, error);
        case StepKind::kAvoid:
        case StepKind::kLarder: return true;
        default: return Written(step, error);
    }
}

// A step the draft player chose, told to the watcher and played.
bool DraftPlayer::Written(const Step& step, std::string* error) {
    std::string why;
    if (!watcher_->Before(step, true, &why)) return Fail(Stop::kHeld, step.line, why, error);
    if (!PlayedByPlayer(step, error)) return false;
    watcher_->After(step);
    return true;
}

// Rests where the page allows it until the party is whole again.
bool DraftPlayer::RestUp(int line, std::string* error) {
    const int below = player_->RestBelow().value_or(kRestBelow);
    for (int rests = 0; rests < 12 && restHeals_ && Player::HealthPercent() < below && RestOffered(); ++rests) {
        const int before = Player::HealthPercent();
        if (!Written(OwnStep(StepKind::kRest, line, 12), error)) return false;
        // No longer healing by rest (hunger, fatigue, a fallen member): not
        // again on this leg.
        restHeals_ = Player::HealthPercent() > before;
    }
    return true;
}

namespace {

// Where paragraph `page`'s entry leaves the party at the clock's day `days`
// ahead, `hour` o'clock (the game as it stands otherwise; left as it was).
int LandingAt(int page, int days, int hour, platform::Surface& dc) {
    const play::Snapshot now = play::Take();
    // No tool that watches what the bodies read learns from a look ahead.
    const StoryReadHook observer = std::exchange(StoryReadObserver, nullptr);
    for (int d = 0; d < days; ++d) {
        ++game.GameClock[kClockDay];
        NormalizeClock();
    }
    game.GameClock[kClockHour] = static_cast<std::int16_t>(hour);
    game.GameClock[kClockMinute] = 0;
    game.pr = static_cast<std::int16_t>(page);
    RunParagraphEvent(dc);
    const int lands = game.pr;
    StoryReadObserver = observer;
    play::Restore(now);
    return lands;
}

}  // namespace

int DraftPlayer::NextOpening(const std::vector<Refusal>& refusals) {
    // The hours to try: those at which a test of the clock in a refusing
    // entry answers otherwise, and where one reads the day's parity, the
    // hour the party was turned away at.
    std::set<int> hours;
    for (const Refusal& r : refusals) {
        const ClockTests tests = ClockTestsOf(r.page);
        hours.insert(tests.hours.begin(), tests.hours.end());
        if (tests.parity) hours.insert(r.hour);
    }
    platform::Surface dc(1024, 768);
    const int now = MinutesNow();
    // What the party did since it was turned away may have opened the way
    // already (a flag set by a page it was sent to).
    for (const Refusal& r : refusals)
        if (LandingAt(r.page, 0, game.GameClock[kClockHour], dc) == r.opens) return now;
    for (int days = 0; days <= kMostDaysWaited; ++days)
        for (const int h : hours) {
            // Midnight is the next day's first hour.
            const int day = days + h / 24, hour = h % 24;
            const int at = ClockMinutes(game.GameClock, hour, 0) + day * 24 * 60;
            if (at <= now || day > kMostDaysWaited) continue;
            for (const Refusal& r : refusals)
                if (LandingAt(r.page, day, hour, dc) == r.opens) return at;
        }
    return -1;
}

bool DraftPlayer::Go(const Step& step, std::string* error) {
    const int goal = step.value;
    const int start = game.pr;
    restHeals_ = true;
    int comeBacks = 0;
    bool turnedAtCounter = false;  // a counter sent the party off its way on this leg
    bool gathered = false;         // the purse gathered once on this leg
    std::vector<Blocked> blocked;
    std::vector<int> passed = avoid_;
    // The pages that turned the party off its way since it last set out.
    std::vector<Refusal> refusals;
    for (int guard = 0; guard < kMostChoicesPerLeg && game.pr != goal; ++guard) {
        if (!RestUp(step.line, error)) return false;
        std::vector<int> way = WayTowards(game.pr, goal, passed, blocked);
        if (way.empty()) way = WayTowards(game.pr, goal, passed, blocked, true);
        const int next = way.size() >= 2 ? way[1] : 0;
        const bool shut = !refusals.empty();
        if (next == 0) {
            // A counter that turned the party away (a meal or a room paid by
            // the selected member alone, whose share falls short): a player
            // gathers the purse and tries the way again today.
            if (shut && turnedAtCounter && !gathered && PurseSpread()) {
                gathered = true;
                watcher_->Note("# no way on: the purse gathered and the way tried again");
                if (!Written(OwnStep(StepKind::kPool, step.line, 0), error)) return false;
            } else {
                // A way the clock shut (the basements' guard until five in
                // the evening, the theatre's play of the other night): a
                // player goes back to where he set out and sets out again at
                // the hour and on the day the refusing page lets him by.
                const int opens = shut && !comingBack_ && comeBacks < kMostComeBacks ? NextOpening(refusals) : -1;
                if (opens < 0)
                    return Fail(Stop::kNoWay, step.line,
                                Say("no way from ", game.pr, " to ", goal, " (day ", game.GameClock[kClockDay], ", ",
                                    game.GameClock[kClockHour], " o'clock)",
                                    shut ? ", and nothing in the next days opens it" : ""),
                                error);
                ++comeBacks;
                if (opens <= MinutesNow()) watcher_->Note("# the way open again: tried again from here");
                else if (!ComeBackAt(step, start, opens, error)) return false;
            }
            // The leg set out again from where the party stands.
            refusals.clear();
            blocked.clear();
            passed = avoid_;
            continue;
        }
        Step choice = OwnStep(StepKind::kChoice, step.line, next);
        choice.label = Player::ChoiceLabel(next);
        if (!Written(choice, error)) return false;
        if (game.pr != next) watcher_->Note(Say("# ", next, " sent the party on to ", game.pr));
        turnedAtCounter = turnedAtCounter || (game.pr != next && CounterPage(game.pr));
        // The way counted on a redirect that did not come: not again on this leg.
        const std::size_t turned = blocked.size() + passed.size();
        if (game.pr == next && way.size() >= 3 && Player::ChoiceSlot(way[2]) == 0) blocked.push_back({next, way[2]});
        // A body sent the party off the way (not back to the page it came
        // from, where a counting body may send it on later): the page
        // passes the party on now, so no way of this leg runs through it.
        if (game.pr != next && game.pr != way[0] && next != goal &&
            std::find(way.begin() + 2, way.end(), game.pr) == way.end())
            passed.push_back(next);
        // Where the way went on from the page that turned the party off it:
        // by a redirect of its entry, or the page itself, to choose on from.
        if (blocked.size() + passed.size() > turned)
            refusals.push_back(
                {next, way.size() >= 3 && !IsChoiceOf(next, way[2]) ? way[2] : next, game.GameClock[kClockHour]});
    }
    if (game.pr != goal)
        return Fail(Stop::kStepBound, step.line,
                    Say(goal, " not reached in ", kMostChoicesPerLeg, " choices (at ", game.pr, ")"), error);
    return true;
}

// Back to `start` (a go of its own) and rests there until the clock's
// minutes `at`.
bool DraftPlayer::ComeBackAt(const Step& step, int start, int at, std::string* error) {
    const int hour = at / 60 % 24;
    watcher_->Note(Say("# no way on now: back to ", start, " to come again at ", hour, " o'clock",
                       at / 60 / 24 > MinutesNow() / 60 / 24 ? " of a later day" : ""));
    return GoWithoutWaiting(step.line, start, error) && WaitUntil(step.line, at, error);
}

bool DraftPlayer::GoWithoutWaiting(int line, int place, std::string* error) {
    const bool was = std::exchange(comingBack_, true);
    const bool there = game.pr == place || Go(OwnStep(StepKind::kGo, line, place), error);
    comingBack_ = was;
    return there;
}

// until deadline H: rest on the shown page until H o'clock of the day of the
// pending appointment (the tournament, the auction); until H: rest until the
// clock next shows H o'clock.
bool DraftPlayer::Until(const Step& step, std::string* error) {
    return WaitUntil(step.line, MinutesOfHour(step.value, step.expect == 1), error);
}

// Rests until the clock's minutes `target` (at the nearest page that offers
// a rest where the shown one does not).
bool DraftPlayer::WaitUntil(int line, int target, std::string* error) {
    if (target - MinutesNow() >= 30 && !RestOffered() && !ToRestingPlace(line, error)) return false;
    for (int rests = 0; rests < kMostRestsPerWait; ++rests) {
        const int left = target - MinutesNow();
        if (left < 30) return true;
        if (!Written(OwnStep(StepKind::kRest, line, RestTicksWithin(left)), error)) return false;
    }
    return true;
}

// A page that offers no rest (a talk, a counter): the party walks on by the
// story's choices to the nearest page that does, and waits there.
bool DraftPlayer::ToRestingPlace(int line, std::string* error) {
    const int place = NearestRestingPage(game.pr, avoid_);
    if (place == 0) return Fail(Stop::kNoWay, line, Say("no page to wait on from ", game.pr), error);
    watcher_->Note(Say("# ", game.pr, " offers no rest: the party waits at ", place));
    return GoWithoutWaiting(line, place, error);  // no day waited within the wait
}

}  // namespace route
