// Every text inside its box: the game's own texts drawn where the screens
// draw them, on a recording surface, each measured in the font it was drawn
// in. A text fails where it runs past the box it is drawn in or over a
// neighbouring text: every record's pages and choice labels, every shop's
// goods, every monster's panel (name, epithet, hit locations and armour
// figures, weapon), every item name in the loot grid and the bags, and the
// battle's log lines composed with each monster's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/new_game.h"
#include "app/screens.h"
#include "app/shell.h"
#include "battle/battle_records.h"
#include "battle/battle_view.h"
#include "battle/loot.h"
#include "battle/setup.h"
#include "common/format.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "content/paragraphs.h"
#include "content/readers.h"
#include "party/hand_over.h"
#include "party/panels.h"
#include "party/record.h"
#include "platform/font.h"
#include "platform/surface.h"
#include "story/choices.h"
#include "story/events/services.h"
#include "story/page.h"
#include "tests/support/headless_game.h"
#include "tools/play/game_driver.h"
#include "tools/reach/reach.h"
#include "ui/drawing.h"
#include "ui/message_log.h"
#include "ui/resources.h"
#include "ui/screen_ids.h"

namespace {

using battle::kMonTextAttackPhrase;
using battle::kMonTextCounter;
using battle::kMonTextName;
using battle::kMonTextTalk;
using battle::MonsterTextOf;

// The page's rows end where the choice list begins; the choice list's left
// column ends where its right column begins, and the right one at the debug
// entry. These are the paragraph screen's layout (story/choices.cpp).
constexpr int kPageTop = 20;
constexpr int kChoiceTop = 280;
constexpr int kChoiceBottom = 380;
constexpr int kRightColumnX = 480;
constexpr int kDebugEntryX = 920;
constexpr int kScreenWidth = 1024;
// The monster box of the battle view and the log's line of text.
constexpr int kMonsterBoxRight = 420;
constexpr std::size_t kLogLineBytes = 120;

struct Box {
    int l, t, r, b;
    std::string text;  // UTF-8, for the message
};

class TextFitTest : public HeadlessGameTest {
protected:
    platform::Surface dc{1024, 768};
    platform::Recording recording;

    void SetUp() override {
        HeadlessGameTest::SetUp();
        dc.SetRecording(&recording);
        dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
        dc.SelectFont(FontBody);
    }

    // The game's frames recorded into `frame` from a story page, with a party
    // that neither starves, tires nor dies on the way.
public:
    static void PlayPagesRecordedInto(platform::Recording& frame) {
        platform::SetPixelsLeftAlone(true);
        BackBufferDC->SetRecording(&frame);
        game.PartySize = 1;
        game.CombatantHP[1] = game.CombatantMaxHP[1] = 200;
        game.CombatantHunger[1] = 1000;
        game.CombatantFatigue[1] = 0;
        screen.tit = kParagraph;
        screen.ScreenStep = 0;
    }

    // The boxes of the texts recorded since the last Clear, each as wide as
    // its advance in its own font and as high as that font's cell.
    std::vector<Box> Boxes() const { return BoxesOf(recording); }
    static std::vector<Box> BoxesOf(const platform::Recording& drawn) {
        std::vector<Box> boxes;
        platform::Surface measure{1, 1};
        for (const auto& t : drawn.texts) {
            measure.SelectFont(t.font != nullptr ? t.font : FontBody);
            const platform::Font* font = measure.CurrentFont();
            const int w = measure.TextWidth(t.bytes);
            boxes.push_back({t.x, t.y, t.x + w, t.y + (font ? font->CellHeight() : 16), Cp932ToUtf8(t.bytes)});
        }
        return boxes;
    }

    // The texts that overlap another one: a text and its own shadow copy
    // (the same text one or two pixels off) do not count.
    static std::vector<std::string> Overlaps(const std::vector<Box>& boxes) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                if (a.text.empty() || b.text.empty()) continue;
                const bool near = std::abs(a.l - b.l) <= 2 && std::abs(a.t - b.t) <= 2;
                if (near && a.text == b.text) continue;
                // A composed line drawn over its lead-in (the notice's date,
                // the auction's price) writes the lead-in again.
                const bool prefix = a.text.rfind(b.text, 0) == 0 || b.text.rfind(a.text, 0) == 0;
                if (near && prefix) continue;
                // Rows 20 pixels apart share no pixel of a glyph: the cell's
                // leading is left out of the test.
                const bool rows = a.t < b.t + 18 && b.t < a.t + 18;
                // An advance ends with the last glyph's bearing: two pixels
                // of it may touch the next text.
                if (rows && a.l < b.r - 2 && b.l < a.r - 2) out.push_back("「" + a.text + "」 over 「" + b.text + "」");
            }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    // Paragraph numbers with a record.
    static std::vector<int> Paragraphs() {
        std::vector<int> out;
        for (int n = 0; n < 10000; ++n)
            if (n == 0 || content.gopr[n] != 0) out.push_back(n);
        return out;
    }
};

TEST_F(TextFitTest, EveryPageAndChoiceLabelStaysInItsBox) {
    std::vector<std::string> faults;
    screen.tit = kParagraph;
    screen.DebugMode = 1;
    for (int n : Paragraphs()) {
        game.pr = static_cast<std::int16_t>(n);
        game.prpage = 0;
        game.boss = 0;
        for (int page = 0; page < 20; ++page) {
            recording.Clear();
            DrawParagraphText(dc);
            const auto boxes = Boxes();
            for (const Box& b : boxes) {
                if (b.b > kChoiceTop || b.t < kPageTop)
                    faults.push_back(std::to_string(n) + " page " + std::to_string(page + 1) + ": row at y " +
                                     std::to_string(b.t) + " runs into the choices: " + b.text);
                if (b.r > kScreenWidth)
                    faults.push_back(std::to_string(n) + ": past the right edge (" + std::to_string(b.r) +
                                     "): " + b.text);
            }
            for (const std::string& o : Overlaps(boxes)) faults.push_back(std::to_string(n) + ": " + o);
            if (game.PageState == -1) break;
            game.prpage = static_cast<std::int16_t>(game.prpage + game.PageState);
        }
        recording.Clear();
        DrawChoiceList(dc);
        for (const Box& b : Boxes()) {
            const int right = b.l < kRightColumnX ? kRightColumnX : b.l < kDebugEntryX ? kDebugEntryX : kScreenWidth;
            if (b.r > right - 4 || b.b > kChoiceBottom)
                faults.push_back(std::to_string(n) + ": the label runs into its neighbour (" + std::to_string(b.r) +
                                 " of " + std::to_string(right) + "): " + b.text);
        }
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
    for (std::size_t i = 0; i < faults.size() && i < 40; ++i) ADD_FAILURE() << faults[i];
}

TEST_F(TextFitTest, EveryShopsGoodsStayInTheirColumns) {
    std::vector<std::string> faults;
    game.pr = 50;
    for (int shop = 1; shop < 80; ++shop) {
        if (!IsStockedShop(shop)) continue;
        game.ServiceShop = static_cast<std::int16_t>(shop);
        game.prpage = 0;
        recording.Clear();
        DrawParagraphText(dc);
        for (const std::string& o : Overlaps(Boxes())) faults.push_back("shop " + std::to_string(shop) + ": " + o);
    }
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

TEST_F(TextFitTest, EveryMonstersPanelKeepsItsTextsApart) {
    std::vector<std::string> faults;
    game.PartySize = 1;
    game.CombatantName[1] = Utf8ToCp932("あなた");
    game.CombatantHP[1] = game.CombatantMaxHP[1] = 10;
    game.MonsterCount = 4;
    screen.tit = kBattleHelp;
    for (int type = 1; type * 10 < 2000 && type * 5 + 4 < 2000; ++type) {
        if (MonsterTextOf(type, kMonTextName).empty()) continue;
        for (int k = 1; k <= 4; ++k) {
            game.CombatantMonsterType[1 + k] = static_cast<std::int16_t>(type);
            // The widest number a group shows.
            game.CombatantName[1 + k] = MonsterTextOf(type, kMonTextName) + FormatNumber(k);
        }
        game.boss = 1;
        battle::InitBattle(dc);
        // Every mark of the box on: the conditions' letters stand beside the name.
        for (int c = 1; c <= 4; ++c) game.CombatantCond[c][2] = 1;
        recording.Clear();
        battle::DrawBattleScreen(dc);
        std::vector<Box> monster;
        for (const Box& b : Boxes())
            if (b.l < kMonsterBoxRight && b.t < 80) monster.push_back(b);
        const std::string name = Cp932ToUtf8(MonsterTextOf(type, kMonTextName));
        for (const Box& b : monster)
            if (b.r > kMonsterBoxRight)
                faults.push_back(name + ": past the box (" + std::to_string(b.r) + "): " + b.text);
        for (const std::string& o : Overlaps(monster)) faults.push_back(name + ": " + o);
    }
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

TEST_F(TextFitTest, EveryItemNameStaysInItsLootAndBagColumns) {
    std::vector<std::string> faults;
    std::vector<int> items;
    for (int item = 1; item * 2 < 840; ++item)
        if (!ItemName(item).empty()) items.push_back(item);
    game.PartySize = 4;
    game.MonsterCount = 4;
    game.ListView = 1;
    game.LootStep = 0;
    for (int s = 1; s <= 4; ++s) game.CombatantName[s] = Utf8ToCp932("仲間") + FormatNumber(s);
    // Each pass fills the four loot columns' six drops and the four bags.
    const int perPass = 4 * 6;
    for (std::size_t first = 0; first < items.size(); first += perPass) {
        for (int n = 1; n <= 4; ++n) {
            game.CombatantName[4 + n] = Utf8ToCp932("魔物") + FormatNumber(n);
            for (int k = 1; k <= 6; ++k) {
                const std::size_t i = first + static_cast<std::size_t>((n - 1) * 6 + k - 1);
                const int item = i < items.size() ? items[i] : 0;
                game.LootTable[1][k][n] = static_cast<std::int16_t>(item);
                game.LootTable[2][k][n] = 0;
                game.LootTable[3][k][n] = 99;
                game.LootTable[4][k][n] = 0;
                game.Inventory[kInvItem][k - 1][n] = static_cast<std::int16_t>(item);
                game.Inventory[kInvCount][k - 1][n] = 99;
                game.Inventory[kInvUnidentified][k - 1][n] = 0;
            }
        }
        recording.Clear();
        battle::DrawLootScreen(dc);
        for (const std::string& o : Overlaps(Boxes())) faults.push_back(o);
    }
    // An empty monster's column says so in the game's words.
    for (int n = 1; n <= 4; ++n)
        for (int k = 1; k <= 6; ++k) game.LootTable[1][k][n] = 0;
    recording.Clear();
    battle::DrawLootScreen(dc);
    for (const std::string& o : Overlaps(Boxes())) faults.push_back(o);
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// The info panel's bag lists (the inventory tab and the details tab) with
// every item, counted kinds at 99 pieces.
TEST_F(TextFitTest, EveryItemNameStaysInTheInfoPanelsLists) {
    std::vector<std::string> faults;
    std::vector<int> items;
    for (int item = 1; item * 2 < 840; ++item)
        if (!ItemName(item).empty()) items.push_back(item);
    game.PartySize = 1;
    screen.SelectedMember = 1;
    screen.TextOriginX = 0;
    screen.PanelOffsetY = 0;
    screen.ScreenStep = 0;
    for (int e = 1; e <= 6; ++e) game.EquipRow[e][1] = kEmptyRow;
    for (std::size_t first = 0; first < items.size(); first += kBagRows) {
        for (int r = 0; r < kBagRows; ++r) {
            const std::size_t i = first + static_cast<std::size_t>(r);
            const int item = i < items.size() ? items[i] : 0;
            game.Inventory[kInvItem][r][1] = static_cast<std::int16_t>(item);
            game.Inventory[kInvCount][r][1] = 99;
            game.Inventory[kInvDurability][r][1] = 99;
            game.Inventory[kInvUnidentified][r][1] = 0;
        }
        for (auto draw : {&DrawInventoryList, &DrawItemDetailsList}) {
            recording.Clear();
            draw(dc);
            for (const std::string& o : Overlaps(Boxes())) faults.push_back(o);
            for (const Box& b : Boxes())
                if (b.r > kScreenWidth) faults.push_back("past the panel: " + b.text);
        }
    }
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// The quantity bar in its popup frame: the stack's count, drawn as the bar's
// maximum, stays inside the frame's border for a stack of any size a bag
// row holds (gold mounts to thousands), and clear of the ＭＡＸ label above.
TEST_F(TextFitTest, TheQuantityBarsCountStaysInsideItsFrame) {
    game.PartySize = 2;
    screen.SelectedMember = 1;
    game.GiveTarget = 2;
    game.ItemRow = 0;
    game.Inventory[kInvItem][0][1] = kGoldCoins;
    screen.TextOriginX = 0;
    screen.PanelOffsetY = 0;
    for (int count : {1, 37, 110, 999, 4321, 32767}) {
        game.Inventory[kInvCount][0][1] = static_cast<std::int16_t>(count);
        recording.Clear();
        DrawPopupFrame(dc);
        DrawQuantitySelector(dc);
        // The frame: the first box drawn with the white pen.
        const platform::RecordedShape* frame = nullptr;
        for (const auto& shape : recording.shapes)
            if (frame == nullptr && shape.kind == platform::RecordedShape::kRectangle &&
                shape.pen == platform::Rgb(255, 255, 255))
                frame = &shape;
        ASSERT_NE(frame, nullptr);
        const std::vector<Box> boxes = Boxes();
        bool shown = false;
        for (const Box& b : boxes) {
            shown = shown || b.text == std::to_string(count);
            // An advance ends with the last glyph's bearing: two pixels of it
            // may touch the border's inner edge.
            EXPECT_TRUE(b.l > frame->l && b.r - 2 < frame->r - 1)
                << count << ": 「" << b.text << "」 spans " << b.l << ".." << b.r << " of the frame " << frame->l
                << ".." << frame->r;
        }
        EXPECT_TRUE(shown) << count;
        for (const std::string& o : Overlaps(boxes)) ADD_FAILURE() << count << ": " << o;
    }
}

// The how-to-play pages over their pictures (drawn from the run folder):
// no line runs into a picture or off the screen.
TEST_F(TextFitTest, HowToPlayLinesStayBesideTheirPictures) {
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(GAME_RUN_DIR);
    std::vector<std::string> faults;
    for (int page = 1; page <= 3; ++page) {
        screen.tit = kHowToPlay;
        screen.ScreenStep = static_cast<std::int16_t>(page);
        recording.Clear();
        DrawHowToPlayPage(dc);
        std::vector<platform::RecordedShape> pictures;
        for (const auto& shape : recording.shapes)
            if (shape.kind == platform::RecordedShape::kBlit) pictures.push_back(shape);
        if (pictures.empty()) faults.push_back("page " + std::to_string(page) + ": no picture drawn");
        for (const Box& b : Boxes()) {
            if (b.r > kScreenWidth) faults.push_back("page " + std::to_string(page) + " past the edge: " + b.text);
            for (const auto& p : pictures)
                if (b.l < p.r && p.l < b.r && b.t < p.b && p.t < b.b)
                    faults.push_back("page " + std::to_string(page) + " over its picture: " + b.text);
        }
    }
    std::filesystem::current_path(home);
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// The log lines a battle composes around a monster's name, its weapon, its
// hit locations and its own phrases (the wordings of battle/action_step.cpp
// and battle/blows.cpp), with the widest member name and figures: shown
// whole (a text longer than a log line goes on in the next) and inside the
// log's box.
TEST_F(TextFitTest, EveryMonstersLogLinesFitTheLog) {
    std::vector<std::string> faults;
    const std::string member = Utf8ToCp932("ＷＷＷＷＷＷＷＷ");
    for (int type = 1; type * 10 < 2000 && type * 5 + 4 < 2000; ++type) {
        const std::string name = MonsterTextOf(type, kMonTextName);
        if (name.empty()) continue;
        const std::string n = name + FormatNumber(4);
        std::vector<std::string> lines = {
            n + SJIS("は") + MonsterTextOf(type, kMonTextAttackPhrase) + SJIS("！"),
            SJIS("「") + MonsterTextOf(type, kMonTextTalk) + SJIS("」"),
            n + SJIS("は、その場から逃げ去った！"),
            name + FormatNumber(4) + MonsterTextOf(type, kMonTextCounter) + SJIS("との戦いが始まった！"),
        };
        for (int r = 0; r <= 5; ++r) {
            const int item = content.MonsterStat[kMonFirstItem + r][type];
            if (item <= 0) continue;
            lines.push_back(n + SJIS("は") + ItemName(item) + SJIS("を振りかざし、") + member + SJIS("を攻撃した！"));
            lines.push_back(n + SJIS("の") + ItemName(item) + SJIS("にヒットして") + FormatNumber(999) +
                            SJIS("のダメージ。"));
        }
        for (int loc = 1; loc <= 4; ++loc)
            lines.push_back(n + SJIS("の") + content.HitLocName[type * 5 + loc] + SJIS("に命中し、") +
                            FormatNumber(999) + SJIS("のダメージを与えた！"));
        // A blow that passes through a body that is none.
        lines.push_back(member + SJIS("は、") + n + SJIS("を攻撃した。しかし、攻撃は") + n +
                        SJIS("の身体を突き抜けてしまいダメージを与えられない！"));
        for (const std::string& l : lines) {
            // As the log holds it: a longer text goes on in the next line.
            screen.NextLogTag = 1;
            game.LineBuffer = l;
            ClearMessageLog();
            AppendLogLine();
            std::string shown;
            for (int i = 0; i <= 18 && screen.LogTag[i] != 0; ++i) {
                shown += screen.LogLine[i];
                if (screen.LogLine[i].size() > kLogLineBytes)
                    faults.push_back("longer than a log line: " + Cp932ToUtf8(screen.LogLine[i]));
                if (5 + dc.TextWidth(screen.LogLine[i]) > kScreenWidth)
                    faults.push_back("past the log: " + Cp932ToUtf8(screen.LogLine[i]));
            }
            if (shown != l) faults.push_back("not shown whole: " + Cp932ToUtf8(l));
        }
    }
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// Every page as play lays it out: each record entered as a choice enters it
// (its body run, a redirect followed, the lines a body inserts drawn), every
// page turned by a click, and on a wild page the return from a flight (the
// entry not run again, the page drawn after the message pause). The frames
// are recorded from the game's own back buffer: a row of the shown record's
// text must lie between the status line and the choices, and no text on the
// upper screen may cover another or run off its right edge.
TEST_F(TextFitTest, EveryPageAsPlayedStaysInItsBox) {
    platform::Recording frame;
    PlayPagesRecordedInto(frame);
    const play::Snapshot start = play::Take();
    std::vector<std::string> faults;
    int frames = 0, rows = 0;

    // The faults of the frame just drawn, while it shows a story page.
    auto check = [&](const std::string& where) {
        if (screen.tit != kParagraph) return;
        const int rec = content.gopr[game.pr];
        std::vector<std::string> text;
        for (int slot = content.ParaFirstLine[rec]; slot < content.ParaFirstLine[rec + 1]; ++slot)
            if (!content.ParaLineText[slot].empty()) text.push_back(content.ParaLineText[slot]);
        std::vector<Box> upper;
        ++frames;
        for (const Box& b : BoxesOf(frame)) {
            if (b.t >= kChoiceBottom + 6) continue;  // the panels below: their own tests
            upper.push_back(b);
            const std::string bytes = Utf8ToCp932(b.text);
            const bool row = std::find(text.begin(), text.end(), bytes) != text.end();
            rows += row ? 1 : 0;
            if (row && (b.t < kPageTop || b.b > kChoiceTop))
                faults.push_back(where + " (shown " + std::to_string(game.pr) + "): row at y " + std::to_string(b.t) +
                                 " outside the page: " + b.text);
            if (b.r > kScreenWidth) faults.push_back(where + ": past the right edge: " + b.text);
        }
        for (const std::string& o : Overlaps(upper)) faults.push_back(where + ": " + o);
    };

    for (int n : Paragraphs()) {
        if (n == 0) continue;
        const int rec = content.gopr[n];
        const bool wild = content.ParaAttr[kAttrKind][rec] == 2;
        for (int flight = 0; flight <= (wild ? 1 : 0); ++flight) {
            play::Restore(start);
            SetRandomSeed(static_cast<std::uint32_t>(n));
            game.EncounterCooldown = 100;  // the roll is not this test's: the flight is played below
            game.boss = 0;
            play::EnterAsChoice(n);
            frame.Clear();
            Run();
            const std::string where = std::to_string(n) + (flight ? " after a flight" : "");
            if (flight && screen.tit == kParagraph) {
                // As a flight ends: the log's lines, the message pause, the page again.
                game.ReenterParagraph = 1;
                screen.ScreenStep = kStepMessagePause;
                screen.tit = kMessagePause;
                frame.Clear();
                game_.ClickAndSettle(600, 600);
            }
            for (int page = 1; page <= 20 && screen.tit == kParagraph; ++page) {
                check(where + " page " + std::to_string(page));
                if (game.PageState == -1) break;
                frame.Clear();
                game_.ClickAndSettle(600, 600);
            }
        }
    }
    BackBufferDC->SetRecording(nullptr);
    platform::SetPixelsLeftAlone(false);
    // Every record was drawn, most of them as pages of text.
    EXPECT_GT(frames, static_cast<int>(Paragraphs().size()));
    EXPECT_GT(rows, 5 * frames);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
    for (std::size_t i = 0; i < faults.size() && i < 40; ++i) ADD_FAILURE() << faults[i];
}

// Plays every page a player can be shown and hands each frame to `check`
// (the paragraph entered, the one shown, the page's number, the frame): every
// record is entered as a choice (its body run, a redirect followed, no meeting)
// and each of its pages turned. Records the reachability check finds no play
// can show (the written records only a gate that never opens leads to) are not
// a player's pages. Returns how many records were checked.
template <typename Check>
static std::size_t PlayEveryShownPage(play::Game& driver, Check check) {
    // What a new game can show at most, asked from a new game's state.
    const GameState before = game;
    ResetGameState();
    InitNewGameState();
    const reach::Outlook outlook = reach::LookFromHere();
    game = before;
    platform::Recording frame;
    TextFitTest::PlayPagesRecordedInto(frame);
    const play::Snapshot start = play::Take();
    std::set<int> checked;
    for (int n : TextFitTest::Paragraphs()) {
        if (n == 0) continue;
        // Entered as a choice from a new game's state; a record whose body
        // sends that state elsewhere (the old woman's door, 36, shows 276
        // until the box is fetched) is shown as well as a later state sees it.
        for (const bool entered : {true, false}) {
            play::Restore(start);
            SetRandomSeed(static_cast<std::uint32_t>(n));
            game.EncounterCooldown = 100;  // a meeting's lines are another test's
            game.boss = 0;
            if (entered) play::EnterAsChoice(n);
            else play::ShowPage(n);
            frame.Clear();
            driver.Settle();
            const bool shownItself = game.pr == n;
            for (int page = 1; page <= 20 && screen.tit == kParagraph; ++page) {
                if (outlook.shown.count(game.pr) != 0) {
                    checked.insert(game.pr);
                    check(n, static_cast<int>(game.pr), page, frame);
                }
                if (game.PageState == -1) break;
                frame.Clear();
                driver.ClickAndSettle(600, 600);
            }
            if (shownItself) break;
        }
    }
    BackBufferDC->SetRecording(nullptr);
    platform::SetPixelsLeftAlone(false);
    return checked.size();
}

// The text rows of the record shown (a row holding only 「　」 is blank: nothing
// of it is drawn).
static std::vector<std::string> TextRowsOf(int pr) {
    const int rec = content.gopr[pr];
    std::vector<std::string> text;
    for (int slot = content.ParaFirstLine[rec]; slot < content.ParaFirstLine[rec + 1]; ++slot)
        if (!content.ParaLineText[slot].empty() && content.ParaLineText[slot] != SJIS("　"))
            text.push_back(content.ParaLineText[slot]);
    return text;
}

// Every page a player can be shown is read with the backdrop's ground band
// under it (DrawTerrainBands paints it from row eleven down), and a row on the
// band reads as text out of the page's box running into the choices. The
// ground's top is read from the same frame's bands.
TEST_F(TextFitTest, EveryShownPageEndsAboveTheGround) {
    std::vector<std::string> faults;
    const std::size_t checked =
        PlayEveryShownPage(game_, [&](int n, int shown, int page, const platform::Recording& frame) {
            int ground = kChoiceTop;
            for (const platform::RecordedShape& s : frame.shapes)
                if (s.kind == platform::RecordedShape::kRectangle && s.l == 0 && s.r == 1024 && s.b == 400)
                    ground = std::min(ground, s.t);
            const std::vector<std::string> text = TextRowsOf(shown);
            for (const Box& b : BoxesOf(frame))
                if (b.t >= kPageTop && b.t < kChoiceTop && b.b > ground &&
                    std::find(text.begin(), text.end(), Utf8ToCp932(b.text)) != text.end()) {
                    faults.push_back(std::to_string(n) + " (shown " + std::to_string(shown) + " page " +
                                     std::to_string(page) + "): row at y " + std::to_string(b.t) +
                                     " on the ground from y " + std::to_string(ground) + ": " + b.text);
                    break;
                }
        });
    // Nearly every written record is a page some play shows.
    EXPECT_GT(checked, Paragraphs().size() * 4 / 5);
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// The status line draws the game's two emblems at the top right, the title
// between them (DrawStatusLine, DrawEmblem); a page's first row that runs on
// under them reads as one line with the title. Every page a player can be
// shown is drawn with the emblems' pictures loaded from the run folder, and its
// first row must end left of the leftmost emblem read from the same frame.
TEST_F(TextFitTest, EveryShownPagesFirstRowEndsBeforeTheEmblems) {
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(GAME_RUN_DIR);
    screen.DebugMode = 0;
    std::vector<std::string> faults;
    int emblems = 0;
    PlayEveryShownPage(game_, [&](int n, int shown, int page, const platform::Recording& frame) {
        // The emblems: the pictures copied onto the status line's band.
        int left = kScreenWidth;
        for (const platform::RecordedShape& s : frame.shapes)
            if (s.kind == platform::RecordedShape::kBlit && s.t == 0 && s.b <= kPageTop) left = std::min(left, s.l);
        if (left == kScreenWidth) return;
        ++emblems;
        const std::vector<Box> boxes = BoxesOf(frame);
        const std::vector<std::string> text = TextRowsOf(shown);
        // The page's first row: the highest row of the record's text below the status line.
        int top = kChoiceTop;
        for (const Box& b : boxes)
            if (b.t >= kPageTop && std::find(text.begin(), text.end(), Utf8ToCp932(b.text)) != text.end())
                top = std::min(top, b.t);
        for (const Box& b : boxes)
            if (b.t == top && b.r > left && std::find(text.begin(), text.end(), Utf8ToCp932(b.text)) != text.end()) {
                faults.push_back(std::to_string(n) + " (shown " + std::to_string(shown) + " page " +
                                 std::to_string(page) + "): the first row ends at x " + std::to_string(b.r) +
                                 ", under the emblem from x " + std::to_string(left) + ": " + b.text);
                break;
            }
    });
    std::filesystem::current_path(home);
    EXPECT_GT(emblems, 1000);
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// A random meeting on a wild page writes its opening lines under the page
// the party has just entered ("気配を感じて立ち止まった…" and one line a group):
// the page's rows must end one empty row above them, or the story and the
// meeting read as one block running into the choices. Every wild record is
// entered as a choice until a meeting starts there (its body run, a redirect
// followed), and the frame is measured as drawn.
TEST_F(TextFitTest, AWildPageLeavesARowBeforeAMeetingsOpeningLines) {
    platform::Recording frame;
    PlayPagesRecordedInto(frame);
    const play::Snapshot start = play::Take();
    const std::string opening = SJIS("気配を感じて立ち止まった。");
    std::vector<std::string> faults;
    int meetings = 0;
    for (int n : Paragraphs()) {
        if (n == 0 || content.ParaAttr[kAttrKind][content.gopr[n]] != 2) continue;
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            play::Restore(start);
            SetRandomSeed(seed * 7919u + static_cast<std::uint32_t>(n));
            game.EncounterCooldown = 0;
            game.boss = 0;
            play::EnterAsChoice(n);
            frame.Clear();
            Run();
            const std::vector<Box> boxes = BoxesOf(frame);
            const auto first = std::find_if(boxes.begin(), boxes.end(),
                                            [&](const Box& b) { return Utf8ToCp932(b.text).rfind(opening, 0) == 0; });
            if (first == boxes.end()) continue;
            ++meetings;
            const int rec = content.gopr[game.pr];
            std::vector<std::string> text;
            for (int slot = content.ParaFirstLine[rec]; slot < content.ParaFirstLine[rec + 1]; ++slot)
                if (!content.ParaLineText[slot].empty()) text.push_back(content.ParaLineText[slot]);
            // The first row found is enough: the rest are its shadow copies.
            for (const Box& b : boxes)
                if (b.t < first->t && b.t > first->t - 40 &&
                    std::find(text.begin(), text.end(), Utf8ToCp932(b.text)) != text.end()) {
                    faults.push_back(std::to_string(n) + " (shown " + std::to_string(game.pr) + "): row at y " +
                                     std::to_string(b.t) + " right above the meeting at y " + std::to_string(first->t) +
                                     ": " + b.text);
                    break;
                }
            break;
        }
    }
    BackBufferDC->SetRecording(nullptr);
    platform::SetPixelsLeftAlone(false);
    // Meetings started on most wild pages (some areas hold no foes).
    EXPECT_GT(meetings, 150);
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

}  // namespace
