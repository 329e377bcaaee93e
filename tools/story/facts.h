// The story's facts: what the prose of the paragraph records relies on, each
// a condition on the game state, declared once here. A record declares in its
// "??" line (content/paragraphs.h) which facts its text presupposes; the
// continuity check (tools/continuity) plays the game and holds every page
// shown to its declaration.
//
// Each fact names the words by which the prose speaks of it (UTF-8; the
// check compares them with the records' CP932 text and choice labels). A
// record whose text or labels use a fact's words must declare that fact or
// another fact naming the same words (its subject): bare (it holds whenever
// the page is shown) or after '!' (it does not hold), unless the phrase that
// uses the word is excused in its "?=" line (a memory, a rumour, a name on a
// list). The words are the ones the prose uses for the thing itself: a
// person's name, not a pronoun. A fact with no words is one the prose cannot
// name by a word of its own (a scene set by night without saying so, a girl
// of the party who is not named): a record declares it where its text
// presumes it. The hours, the weather and the party are named by the words
// of tools/continuity/words.h, which every page is held to whatever it
// declares.
//
// A page is checked in the state it is drawn in: after its paragraph's body
// has run (a joining page is read with the companion already in the party).
#pragma once

#include <span>
#include <string_view>

#include "common/state.h"
#include "common/text.h"

namespace continuity {

struct Fact {
    std::string_view name;     // as the records' "??" lines write it
    std::string_view words;    // UTF-8, '|' between words; facts with the same words share a subject
    std::string_view meaning;  // for the reader of a finding
    bool (*holds)();
};

namespace facts_detail {

template <int kFlag, int kValue>
bool Flag() {
    return game.StoryFlag[kFlag] == kValue;
}
template <int kFlag, int kValue>
bool FlagAtLeast() {
    return game.StoryFlag[kFlag] >= kValue;
}

// Whether the member of that name stands in the party: a companion in slots
// 2..4 up to PartySize, a guest in slot 5 while PartySize is 5.
inline bool InParty(const std::string& name) {
    for (int slot = 2; slot <= 5; ++slot) {
        const bool in = slot <= 4 ? slot <= game.PartySize : game.PartySize == 5;
        if (in && game.CombatantName[slot] == name) return true;
    }
    return false;
}

template <int kFrom, int kTo>  // kFrom:00 to kTo:59, across midnight when kFrom > kTo
bool HourIn() {
    const int h = game.GameClock[kClockHour];
    return kFrom <= kTo ? h >= kFrom && h <= kTo : h >= kFrom || h <= kTo;
}

}  // namespace facts_detail

// The table. Hours: day is 6:00 to 17:59, night 19:00 to 4:59, the hours
// between belong to neither; dawn (4:00 to 7:59) and dusk (16:00 to 19:59)
// overlap both, the dark (lamps lit) is 18:00 to 5:59, and the trades and
// markets work 6:00 to 19:59. Weather: 1 clear, 2 fair, 3 cloudy, 4 and 5
// rain, 6 thunderstorm.
inline constexpr Fact kFacts[] = {
    // The companions.
    {"rastin", "ラスティン", "Rastin is in the party", [] { return facts_detail::InParty(SJIS("ラスティン")); }},
    {"rastin.met", "ラスティン", "Rastin has joined once (flag 9)", facts_detail::FlagAtLeast<9, 1>},
    {"rastin.parked", "ラスティン", "Rastin waits apart, guarding the ring (the parking slot)",
     [] { return game.CombatantName[kParkingSlot] == SJIS("ラスティン"); }},
    {"rastin.gone", "ラスティン", "Rastin has left for good (flag 116)", facts_detail::Flag<116, 1>},
    {"simon", "シモン", "Simon is in the party", [] { return facts_detail::InParty(SJIS("シモン")); }},
    {"simon.joined", "シモン", "Simon has joined once (flag 117)", facts_detail::Flag<117, 1>},
    {"elfie", "エルフィ", "Elfie is in the party", [] { return facts_detail::InParty(SJIS("エルフィ")); }},
    {"elfie.left", "エルフィ",
     "Elfie has travelled with the party and is not in it now (the fourth place keeps her name)",
     [] { return game.PartySize < 4 && game.CombatantName[4] == SJIS("エルフィ"); }},
    {"elfie.seized", "エルフィ|仲間の娘", "Freya's men have seized the party's girl in Reme (flag 107)",
     facts_detail::Flag<107, 1>},
    {"dora", "ドーラ", "Dora is in the party", [] { return facts_detail::InParty(SJIS("ドーラ")); }},
    {"sid", "シド", "Sid travels with the party", [] { return facts_detail::InParty(SJIS("シド")); }},
    {"sid.met", "シド", "Sid has joined on Ararat (flag 181)", facts_detail::FlagAtLeast<181, 1>},
    {"elfie.met", "エルフィ", "Elfie has travelled with the party (the fourth place keeps her name)",
     [] { return game.CombatantName[4] == SJIS("エルフィ"); }},
    {"companion", "仲間たち", "a companion or a guest walks with the hero (the party is more than one)",
     [] { return game.PartySize >= 2; }},
    {"girl", "仲間の娘", "a girl walks in the party: Elfie or Dora in the fourth place",
     [] { return facts_detail::InParty(SJIS("エルフィ")) || facts_detail::InParty(SJIS("ドーラ")); }},
    {"necklace", "", "the Amber Heron is with the party: Elfie, who wears it, in the fourth place (Dora has none)",
     [] { return facts_detail::InParty(SJIS("エルフィ")); }},
    // What the party has seen and done.
    {"tournament.announced", "大会", "the tournament notice read, the day fixed (flag 18)", facts_detail::Flag<18, 1>},
    {"tournament.won", "大会|ガラン", "the tournament won: Galan beaten in the last bout (flag 23)",
     facts_detail::Flag<23, 1>},
    {"lantern", "ランタン", "the lantern taken from the tool shed by the bridge (flag 104)",
     facts_detail::Flag<104, 1>},
    {"water.back", "涸れ|スカルミョーネ", "the demon of the mine slain, the water back in the wells (flag 45)",
     facts_detail::Flag<45, 1>},
    {"painting.bought", "窓際の貴婦人", "the painting bought at Reme's auction (flag 62)", facts_detail::Flag<62, 1>},
    {"chronicle.fought", "年代記", "the Chronicle's body fought in the clock tower (flag 65)",
     facts_detail::Flag<65, 1>},
    {"chronicle.copy", "年代記", "the archive's true copy of the Chronicle taken (flag 183)",
     facts_detail::Flag<183, 1>},
    {"confession", "王家の書庫", "the king's confession heard (flag 80)", facts_detail::Flag<80, 1>},
    {"king.audience", "王への謁見", "the famous party received by the king in the castle tower (flag 179)",
     facts_detail::Flag<179, 1>},
    {"freya.fought", "フレイヤ|歌姫", "Freya unmasked and fought under the theatre (flag 79)",
     facts_detail::Flag<79, 1>},
    {"freya.dead", "フレイヤ|歌姫", "Freya's true form fought and burnt to ash (flag 103)", facts_detail::Flag<103, 1>},
    {"ring.taken", "指輪", "the royal ring taken from the waterway's altar (flag 10)", facts_detail::Flag<10, 1>},
    {"bernard.paid", "ベルナール", "Bernard's reward paid at his house (flag 78)", facts_detail::Flag<78, 1>},
    {"galius.fought", "ガリウス", "Freya's steward Galius fought under the theatre (flag 81)",
     facts_detail::Flag<81, 1>},
    {"children.freed", "さらわれた子|帰らない子|帰らねえ子",
     "the children of Dalles freed from the lizardmen's den (flag 181 at 3)", facts_detail::FlagAtLeast<181, 3>},
    {"pedo.fought", "ペド", "Freya's jester Pedo fought under the theatre (flag 83)", facts_detail::Flag<83, 1>},
    // The hour and the sky.
    {"day", "", "day: 6:00 to 17:59", facts_detail::HourIn<6, 17>},
    {"dawn", "", "dawn: 4:00 to 7:59", facts_detail::HourIn<4, 7>},
    {"dusk", "", "dusk: 16:00 to 19:59", facts_detail::HourIn<16, 19>},
    {"night", "", "night: 19:00 to 4:59", facts_detail::HourIn<19, 4>},
    {"dark", "", "dark: lamps lit in the streets, 18:00 to 5:59", facts_detail::HourIn<18, 5>},
    {"evening", "", "this evening or tonight: 16:00 to 4:59", facts_detail::HourIn<16, 4>},
    {"work", "", "the trades and markets at work: 6:00 to 19:59", facts_detail::HourIn<6, 19>},
    {"rain", "", "rain (light or heavy, or a thunderstorm)", [] { return game.WeatherNow >= 4; }},
    {"storm", "", "a thunderstorm", [] { return game.WeatherNow == 6; }},
    {"sun", "", "the sun out: clear or fair", [] { return game.WeatherNow <= 2; }},
    {"dry", "", "no rain: clear, fair or cloudy", [] { return game.WeatherNow <= 3; }},
};

inline std::span<const Fact> Facts() { return kFacts; }

}  // namespace continuity
