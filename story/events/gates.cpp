// The story gates: bodies that send the party on, or not, by the story flags,
// the party's size and the place it came from, and remember what it has done.
//
// Seventy of them share ten shapes: one function each, and a row of constants
// per paragraph (the flags in args, the target as the row's one declared
// redirect). The others are written out below in the order of their
// statements.
#include "common/state.h"
#include "story/event_script.h"
#include "story/events/families.h"
#include "story/events/services.h"

namespace {

using Row = const EventBody&;
using Dc = platform::Surface&;

// The target of a one-target shape: the row's declared redirect.
int Target(Row row) { return row.redirects[0]; }

// 1. Marker: flag args[0] := 1.
void Marker(Row row, Dc) { SetFlag(row.args[0], 1); }
// 2. State redirect: flag args[0] is 1.
void StateRedirect(Row row, Dc) {
    if (FlagIs(row.args[0], 1)) RedirectTo(Target(row));
}
// 3. Absence redirect: flag args[0] is 0.
void AbsenceRedirect(Row row, Dc) {
    if (FlagIs(row.args[0], 0)) RedirectTo(Target(row));
}
// 4. Pair redirect: flag args[0] is 1 and flag args[1] is 0.
void PairRedirect(Row row, Dc) {
    if (FlagIs(row.args[0], 1) && FlagIs(row.args[1], 0)) RedirectTo(Target(row));
}
// 5. One-time event: as the pair redirect, setting flag args[1].
void OneTimeEvent(Row row, Dc) {
    if (FlagIs(row.args[0], 1) && FlagIs(row.args[1], 0)) {
        SetFlag(row.args[1], 1);
        RedirectTo(Target(row));
    }
}
// 6. Follow-up: flag args[0] is 1: flag args[1] := 1.
void FollowUp(Row row, Dc) {
    if (FlagIs(row.args[0], 1)) {
        SetFlag(row.args[1], 1);
        RedirectTo(Target(row));
    }
}
// 7. First visit: flag args[0] is 0: set it.
void FirstVisit(Row row, Dc) {
    if (FlagIs(row.args[0], 0)) {
        SetFlag(row.args[0], 1);
        RedirectTo(Target(row));
    }
}
// 8. Party-size redirect: PartySize is args[0] (args[1] 1) or is not (args[1] 0).
void PartySizeRedirect(Row row, Dc) {
    if (PartySizeIs(row.args[0]) == (row.args[1] == 1)) RedirectTo(Target(row));
}
// 9. Damage to the party: args[0] hit points each.
void PartyDamage(Row row, Dc) { DamageParty(row.args[0]); }
// 10. Adventure points once: flag args[0] is 0: set it, args[1] points each.
void AdventurePointsOnce(Row row, Dc) {
    if (FlagIs(row.args[0], 0)) {
        SetFlag(row.args[0], 1);
        AddToParty(PartyValue::AdventurePoints, row.args[1]);
    }
}

// --- Bodies of their own shape ------------------------------------------------

// The smith's back door: his story once, then Gunder's gift once, when the
// wells run full again (the demon of the mine fought).
void Gate29(Row, Dc) {
    if (FlagIs(50, 1) && FlagIs(51, 0)) {
        SetFlag(51, 1);
        RedirectTo(261);
    }
    if (FlagIs(45, 1) && FlagIs(33, 0)) {
        SetFlag(33, 1);
        RedirectTo(99);
    }
}

// The guardroom.
void Gate32(Row, Dc) {
    if (FlagIs(92, 1)) {
        SetFlag(93, 1);
        RedirectTo(870);
        return;
    }
    if (FlagIs(77, 1) && FlagIs(78, 0)) {
        RedirectTo(862);
        return;
    }
    if (FlagIs(62, 1) && FlagIs(78, 0)) {
        SetFlag(75, 1);
        RedirectTo(860);
    }
    if (FlagIs(55, 1) && FlagIs(56, 0)) {
        SetFlag(56, 1);
        RedirectTo(266);
    }
}

void Gate33(Row, Dc) {
    if (FlagIs(6, 1) && FlagIs(8, 0)) RedirectTo(48);
    if (FlagIs(25, 1)) RedirectTo(147);
}

void Gate39(Row, Dc) {
    if (FlagIs(2, 2) || FlagIs(58, 1)) RedirectTo(43);
    SetFlag(58, 1);
}

void Gate44(Row, Dc) {
    if (FlagIs(1, 1) && FlagIs(2, 1) && FlagIs(47, 1)) {
        RedirectTo(45);
        SetFlag(2, 2);
    }
    if (FlagIs(2, 0)) SetFlag(2, 1);
}

void Gate97(Row, Dc) {
    if (FlagIs(32, 0) && PartySizeIs(3)) {
        SetFlag(32, 1);
        RedirectTo(98);
    }
}

void Gate105(Row, Dc) {
    if (FlagIs(3, 3)) RedirectTo(117);
}

void Gate115(Row, Dc) {
    if (FlagIs(3, 0)) SetFlag(3, 1);
}

void Gate217(Row, Dc) {
    if (FlagIs(56, 1) && FlagIs(57, 0)) RedirectTo(268);
    if (FlagIs(18, 1) && FlagIs(24, 0)) {
        SetFlag(24, 1);
        RedirectTo(132);
    }
}

void Gate239(Row, Dc) {
    if (FlagIs(26, 1) && FlagIs(27, 1) && FlagIs(28, 1) && FlagIs(29, 1) && FlagIs(30, 0)) RedirectTo(240);
}

void Gate259(Row, Dc) {
    if (FlagIs(49, 1)) {
        RedirectTo(253);
        return;
    }
    if (FlagIs(45, 1)) {
        RedirectTo(258);
        return;
    }
    if (FlagIs(35, 1)) RedirectTo(260);
}

void Gate345(Row, Dc) {
    if (FlagIs(99, 1) && FlagIs(78, 1)) RedirectTo(367);
    SetFlag(99, 1);
}

// The inn's way back: the lobby of the inn last entered, kept in the inn's own
// register (the shared WorkArg is overwritten by healing, food, spells and
// battles); the first inn when it names none.
void Gate365(Row, Dc) { RedirectTo(InnLobbyParagraph(ReadRegister(game.ServiceInn))); }

void Gate404(Row, Dc) {
    if (FlagIs(41, 1) && FlagIs(38, 0)) {
        RedirectTo(499);
        return;
    }
    if (FlagIs(36, 1) && FlagIs(37, 0)) RedirectTo(481);
}

void Gate420(Row, Dc) {
    SetFlag(36, 1);
    if (FlagIs(37, 1)) RedirectTo(483);
}

void Gate612(Row, Dc) {
    if (FlagIs(65, 1) && FlagIs(72, 0)) {
        RedirectTo(857);
        return;
    }
    if (FlagIs(63, 2) && FlagIs(72, 0)) RedirectTo(760);
}

void Gate672(Row, Dc) {
    if (FlagIs(69, 1)) RedirectTo(676);
    SetFlag(121, 1);
}

void Gate678(Row, Dc) {
    if (FlagIs(69, 1)) RedirectTo(679);
    if (FlagIs(70, 0)) SetFlag(70, 1);
}

void Gate686(Row, Dc) { SetFlag(70, 3); }

void Gate736(Row, Dc) {
    if (FlagIs(162, 1)) RedirectTo(770);
    if (FlagIs(163, 1)) RedirectTo(774);
}

// The palace gate: the ending once, then its aftermath. The ending waits for
// the whole plot: the mine's demon (45), the king's confession (80), the
// sorceress's true form fallen (103) and the archive's copy in hand (183).
bool PlotIsDone() { return FlagIs(45, 1) && FlagIs(80, 1) && FlagIs(103, 1) && FlagIs(183, 1); }

void Gate739(Row, Dc) {
    if (FlagIs(179, 1)) RedirectTo(795);
    if (FlagIs(184, 1)) {
        RedirectTo(796);
    } else if (PlotIsDone()) {
        SetFlag(184, 1);
        RedirectTo(2650);
    }
}

void Gate758(Row, Dc) {
    if (FlagIs(62, 1) && FlagIs(64, 1) && FlagIs(67, 1) && FlagIs(63, 1) && FlagIs(70, 2) && FlagIs(121, 1)) {
        SetFlag(63, 2);
        RedirectTo(759);
    }
    if (FlagIs(63, 0)) SetFlag(63, 1);
}

void Gate761(Row, Dc) {
    if (FlagIs(68, 1) && FlagIs(70, 3)) {
        RedirectTo(762);
        return;
    }
    SetFlag(69, 1);
}

void Gate900(Row, Dc) {
    SetFlag(118, 0);
    if (FlagIs(82, 2)) RedirectTo(945);
}

void Gate908(Row, Dc) {
    if (FlagIs(85, 0) && FlagIs(82, 2)) RedirectTo(946);
}

void Gate930(Row, Dc) {
    if (FlagIs(101, 1) && FlagIs(119, 1) && FlagIs(120, 1) && FlagIs(102, 0)) {
        SetFlag(102, 1);
        RedirectTo(966);
    }
}

// The wind cave: every seventh entry.
void Gate1147(Row, Dc) {
    StepFlag(96);
    if (FlagIs(96, 7)) {
        SetFlag(96, 0);
        RedirectTo(1148);
    }
}

void Gate1656(Row, Dc) {
    DamageParty(5);
    AddToParty(PartyValue::Hunger, 5);
}

void Gate1855(Row, Dc) {
    if (FlagIs(181, 2)) {
        SetFlag(181, 3);
        RedirectTo(1870);
    }
}

void Gate1930(Row, Dc) {
    if (FlagIs(181, 3) && FlagIs(182, 0)) RedirectTo(1960);
}

void Gate2652(Row, Dc) { SetFlag(112, 0); }

constexpr EventBody kGateBodies[] = {
    {2, PairRedirect, {33, 34}, {129}},
    {8, FollowUp, {75, 76}, {277}},
    {12, PairRedirect, {5, 6}, {46}},
    {16, StateRedirect, {93}, {866}},
    {29, Gate29, {}, {99, 261}},
    {30, OneTimeEvent, {51, 52}, {263}},
    {31, FollowUp, {54, 73}, {858}},
    {32, Gate32, {}, {266, 860, 862, 870}},
    {33, Gate33, {}, {48, 147}},
    {36, AbsenceRedirect, {4}, {276}},
    {39, Gate39, {}, {43}},
    {41, Marker, {1}, {}},
    {44, Gate44, {}, {45}},
    {72, StateRedirect, {7}, {86}},
    {80, StateRedirect, {8}, {280}},
    {85, Marker, {7}, {}},
    {97, Gate97, {}, {98}},
    {105, Gate105, {}, {117}},
    {115, Gate115, {}, {}},
    {166, StateRedirect, {15}, {275}},
    {213, OneTimeEvent, {53, 54}, {214}},
    {216, OneTimeEvent, {74, 55}, {219}},
    {217, Gate217, {}, {132, 268}},
    {228, PartySizeRedirect, {3, 1}, {250}},
    {237, Marker, {31}, {}},
    {239, Gate239, {}, {240}},
    {242, PairRedirect, {31, 117}, {243}},
    {259, Gate259, {}, {253, 258, 260}},
    {345, Gate345, {}, {367}},
    {365, Gate365, {}, {35, 620, 1630, 2032, 2241}},
    {400, StateRedirect, {41}, {506}},
    {403, StateRedirect, {37}, {450}},
    {404, Gate404, {}, {481, 499}},
    {419, StateRedirect, {42}, {490}},
    {420, Gate420, {}, {483}},
    {424, StateRedirect, {37}, {484}},
    {427, StateRedirect, {43}, {492}},
    {441, StateRedirect, {37}, {485}},
    {457, Marker, {39}, {}},
    {459, StateRedirect, {48}, {507}},
    {464, AbsenceRedirect, {105}, {511}},
    {477, PairRedirect, {39, 40}, {487}},
    {482, Marker, {37}, {}},
    {491, Marker, {43}, {}},
    {548, AbsenceRedirect, {112}, {5}},
    {549, PartySizeRedirect, {4, 0}, {688}},
    {551, OneTimeEvent, {178, 179}, {2600}},
    {602, PartySizeRedirect, {4, 1}, {687}},
    {611, PartySizeRedirect, {4, 1}, {695}},
    {612, Gate612, {}, {760, 857}},
    {618, StateRedirect, {65}, {696}},
    {672, Gate672, {}, {676}},
    {678, Gate678, {}, {679}},
    {686, Gate686, {}, {}},
    {736, Gate736, {}, {770, 774}},
    {739, Gate739, {}, {795, 796, 2650}},
    {758, Gate758, {}, {759}},
    {761, Gate761, {}, {762}},
    {780, StateRedirect, {106}, {781}},
    {805, FirstVisit, {71}, {854}},
    {811, PartySizeRedirect, {3, 1}, {824}},
    {824, PartyDamage, {2}, {}},
    {847, StateRedirect, {66}, {878}},
    {848, Marker, {66}, {}},
    {879, StateRedirect, {65}, {880}},
    {900, Gate900, {}, {945}},
    {908, Gate908, {}, {946}},
    {924, StateRedirect, {111}, {988}},
    {926, StateRedirect, {120}, {989}},
    {930, Gate930, {}, {966}},
    {953, Marker, {120}, {}},
    {975, Marker, {119}, {}},
    {1010, PartySizeRedirect, {4, 0}, {1050}},
    {1012, PartySizeRedirect, {4, 0}, {1051}},
    {1017, PartySizeRedirect, {4, 0}, {1052}},
    {1023, PartySizeRedirect, {4, 0}, {1053}},
    {1036, StateRedirect, {80}, {1031}},
    {1116, FirstVisit, {95}, {1145}},
    {1117, FirstVisit, {94}, {1140}},
    {1118, FirstVisit, {115}, {1170}},
    {1120, FirstVisit, {100}, {1155}},
    {1139, AbsenceRedirect, {98}, {1153}},
    {1147, Gate1147, {}, {1148}},
    {1150, PartyDamage, {12}, {}},
    {1162, AbsenceRedirect, {100}, {1160}},
    {1209, Marker, {112}, {}},
    {1211, Marker, {106}, {}},
    // Dalles' outer gate lets in the king's envoys only: after his confession.
    {1600, AbsenceRedirect, {80}, {693}},
    {1608, AdventurePointsOnce, {164, 10}, {}},
    {1648, Marker, {162}, {}},
    {1656, Gate1656, {}, {}},
    {1850, FollowUp, {182, 183}, {1880}},
    {1851, Marker, {180}, {}},
    {1855, Gate1855, {}, {1870}},
    {1930, Gate1930, {}, {1960}},
    {1938, AbsenceRedirect, {180}, {1956}},
    {2002, AdventurePointsOnce, {114, 5}, {}},
    {2200, AdventurePointsOnce, {113, 5}, {}},
    {2651, AbsenceRedirect, {183}, {2653}},
    {2652, Gate2652, {}, {}},
};

}  // namespace

std::span<const EventBody> GateBodies() { return kGateBodies; }
