// The story triggers against the story's own lists: every row of the trigger
// table probed at its edges, each fixed rule firing and held back, the idle
// gate, the rules that wait for an idle frame, the once-only flags and the
// event a floor build queues.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actors/enemy_slots.h"
#include "core/floor_transitions.h"
#include "core/hud.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/turn_clock.h"
#include "floors/floor_build.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "interface/screens.h"
#include "story/dialogue.h"
#include "story/triggers.h"
#include "game_reset.h"

namespace {

// ---- the trigger table, as the story writes it --------------------------------

// area | floor | condition | event | new byte (b: the byte, s: the scene state).
const char* const table_text[] = {
    "5 | 2 | b <= 0 | 651 | 1",
    "5 | 4 | b <= 1 | 652 | 2",
    "5 | 3 | b < 3, x > 30 | 653 | 3",
    "5 | 4 | b = 3, x <= 30, z > 30 | 654 | 4",
    "5 | 14 | b < 7 | 657 | 7",
    "5 | 5 | b < 8, x = 21, z > 40 | 658 | 8",
    "5 | 6 | b <= 9, z <= 23 | 660 | 10",
    "5 | 6 | b = 11, z <= 23 | 661 | 10",
    "5 | 6 | s = 121 | 662 | 10",
    "5 | 7 | b < 15 | 665 | 15",
    "11 | 5 | x > 10 | 676 | 40",
    "3 | 1 | b <= 0 | 681 | 1",
    "3 | 1 | b <= 1, z > 30 | 682 | 2",
    "3 | 2 | b < 3 | 683 | 3",
    "3 | 0 | b < 6, x = 22 | 686 | 6",
    "3 | 1 | b <= 9, z > 45 | 690 | 10",
    "3 | 1 | b = 11, z > 45 | 691 | 10",
    "3 | 1 | s = 121, b < 20 | 695 | 20",
    "3 | 40 | z >= 7, b < 35 | 701 | 35",
    "3 | 40 | z > 44, b < 38 | 702 | 38",
    "3 | 40 | z >= 7, b = 46 | 711 | 47",
    "3 | 41 | b < 40 | 703 | 40",
    "3 | 41 | b = 47 | 710 | 40",
    "7 | 0 | b <= 0 | 751 | 1",
    "7 | 0 | b <= 1, z > 25, x = 22 | 752 | 2",
    "7 | 6 | b < 4, z > 30 | 754 | 4",
    "7 | 7 | b < 5 | 755 | 5",
    "7 | 7 | b < 8, x < 7, z = 40 | 758 | 8",
    "7 | 8 | b <= 9, z >= 7 | 760 | 10",
    "7 | 8 | b = 11, z >= 7 | 761 | 10",
    "7 | 8 | s = 121, b < 20 | 765 | 20",
    "16 | 0 | b <= 0 | 821 | 1",
    "16 | 0 | b <= 1, z = 9, x = 22 | 845 | 2",
    "16 | 1 | b < 5 | 822 | 5",
    "16 | 2 | b < 6 | 823 | 6",
    "16 | 2 | b < 7, x > 44 | 824 | 7",
    "16 | 3 | b <= 9 | 825 | 10",
    "16 | 3 | b < 20, x > 44, z < 30 | 830 | 20",
    "16 | 3 | b = 21, x > 44, z < 30 | 831 | 20",
    "16 | 3 | s = 121 | 835 | 25",
    "16 | 3 | b = 25, x < 40 | 837 | 27",
    "16 | 4 | b = 27 | 838 | 28",
    "16 | 3 | b = 28, 30 < x <= 44, z >= 32 | 839 | 29",
    "16 | 5 | b < 40 | 850 | 40",
    "16 | 5 | b = 41 | 851 | 40",
    "16 | 5 | s = 121 | 860 | 50",
    "16 | 6 | always | 861 | 51",
    "16 | 10 | x > 36 | 862 | 52",
    "16 | 11 | 18 < x <= 21, z > 7 | 865 | 60",
    "5 | 20 | b = 113 | 2002 | 114",
    "1 | 55 | always | 2003 | 115",
    "35 | 50 | always | 2008 | 120",
    "11 | 10 | x <= 8 | 2004 | 116",
    "11 | 11 | x > 11, z <= 8 | 2005 | 117",
    "11 | 12 | x <= 8 | 2006 | 118",
    "11 | 13 | x > 11, z >= 7 | 2007 | 119",
    "35 | 51 | always | 2010 | 5",
    "35 | 52 | always | 2011 | 32",
    "35 | 53 | always | 2012 | 35",
    "35 | 60 | always | 2200 | 100",
    "35 | 70 | always | 2201 | 100",
    "35 | 71 | always | 2202 | 38",
    "35 | 65 | always | 2210 | 38",
    "19 | 0 | b <= 0 | 2009 | 1",
    "19 | 6 | b < 5 | 2021 | 5",
    "19 | 7 | b < 20, z >= 48 | 2030 | 20",
    "19 | 7 | b = 21, z >= 48 | 2031 | 20",
    "19 | 7 | s = 121, b < 30 | 2035 | 30",
    "19 | 11 | b < 38, z > 26 | 2038 | 38",
    "19 | 11 | b < 40, z > 36 | 2040 | 40",
    "19 | 11 | b = 41, z > 36 | 2041 | 40",
    "19 | 11 | s = 121 | 2045 | 50",
    "19 | 12 | always | 2046 | 100",
};

// One condition stored as an inclusive range on one variable; the ±100000 defaults leave a side
// open, and var 0 marks a term that always holds.
struct Term {
  char var = 0;     // 'b', 'x', 'z', 's'; 0 for "always"
  int lo = -100000, hi = 100000;
};

// One row of the table: where it applies, the terms that must all hold, the event it plays and the
// byte it writes.
struct TextRow {
  int area = 0, floor = 0, event = 0, new_byte = 0;
  std::vector<Term> terms;
};

// "b <= 0", "x > 30", "s = 121", "30 < x <= 44" or "always" as a closed range.
Term parse_term(const std::string& t) {
  Term term;
  if (t == "always") return term;
  char a[8] = {}, b[8] = {}, c[8] = {};
  int n1 = 0, n2 = 0;
  // Five fields match only the two-sided form, and only "<" followed by "<=" is accepted: "30 < x
  // <= 44" gives lo 31 and hi 44.
  if (sscanf(t.c_str(), "%d %7s %c %7s %d", &n1, a, &term.var, b, &n2) == 5) {
    EXPECT_STREQ(a, "<") << t;
    EXPECT_STREQ(b, "<=") << t;
    term.lo = n1 + 1;
    term.hi = n2;
    return term;
  }
  // The one-sided form becomes inclusive bounds: "b < 3" gives hi 2 and leaves lo open, "x > 30"
  // gives lo 31, "s = 121" gives 121 on both sides.
  EXPECT_EQ(sscanf(t.c_str(), "%c %7s %d", &term.var, c, &n1), 3) << t;
  const std::string op = c;
  if (op == "<=") term.hi = n1;
  else if (op == "<") term.hi = n1 - 1;
  else if (op == "=") term.lo = term.hi = n1;
  else if (op == ">=") term.lo = n1;
  else if (op == ">") term.lo = n1 + 1;
  else ADD_FAILURE() << "operator in " << t;
  return term;
}

std::vector<TextRow> parse_table(void) {
  std::vector<TextRow> rows;
  for (const char* line : table_text) {
    TextRow row;
    char cond[128] = {};
    // %127[^|] takes the condition up to the next bar, together with its trailing space, which is
    // trimmed next.
    EXPECT_EQ(sscanf(line, "%d | %d | %127[^|]| %d | %d", &row.area, &row.floor, cond, &row.event,
                     &row.new_byte),
              5)
        << line;
    std::string rest = cond;
    while (!rest.empty() && rest.back() == ' ') rest.pop_back();
    // Splits on ", ": "b < 3, x > 30" gives "b < 3" and "x > 30"; after the last term, at lands
    // two past the end and the loop stops.
    for (size_t at = 0; at <= rest.size();) {
      size_t comma = rest.find(", ", at);
      if (comma == std::string::npos) comma = rest.size();
      row.terms.push_back(parse_term(rest.substr(at, comma - at)));
      at = comma + 2;
    }
    rows.push_back(row);
  }
  return rows;
}

// A term with an unknown variable letter never holds, so a malformed row matches nothing.
bool term_holds(const Term& t, int b, int x, int z, int s) {
  int v = 0;
  switch (t.var) {
    case 0: return true;
    case 'b': v = b; break;
    case 'x': v = x; break;
    case 'z': v = z; break;
    case 's': v = s; break;
    default: return false;
  }
  return v >= t.lo && v <= t.hi;
}

// Every row of a floor probed on both sides of each of its bounds, with
// signed bytes from -128 up, against the story's rows walked in their order.
TEST(TriggerTable, EveryRowAgreesWithTheStoryAtTheEdgesOfItsConditions) {
  // The row count must equal the number of strings in table_text, so a line that failed to parse
  // still makes a row and shows up below.
  const std::vector<TextRow> rows = parse_table();
  ASSERT_EQ(rows.size(), sizeof table_text / sizeof table_text[0]);
  // The probe runs separately for each area and floor pair that has rows.
  std::set<std::pair<int, int>> floors;
  for (const TextRow& r : rows) floors.insert({r.area, r.floor});
  // Floors near the listed ones but without rows answer nothing.
  const std::vector<std::pair<int, int>> empty_floors = {{5, 0},  {5, 21}, {16, 7}, {1, 0},
                                                         {35, 49}, {35, 0}, {11, 9}, {19, 13}};
  // These pairs have no rows, so every probe there must answer -1.
  for (auto f : empty_floors) floors.insert(f);
  int probed = 0, matched = 0;
  for (auto [area, floor] : floors) {
    // Starting probe values for each floor: the ends of the signed byte range and the values
    // around 0, cells 0 and 59, and four scene states; the bounds of this floor's rows are added
    // next.
    std::set<int> bs = {-128, -1, 0, 127}, xs = {0, 59}, zs = {0, 59}, ss = {0, 120, 121, 125};
    for (const TextRow& r : rows) {
      if (r.area != area || r.floor != floor) continue;
      for (const Term& t : r.terms) {
        // Scene terms are not widened, so s keeps the four fixed values.
        std::set<int>* edges = t.var == 'b' ? &bs : t.var == 'x' ? &xs : t.var == 'z' ? &zs : nullptr;
        if (!edges) continue;
        // Each bound is probed on both sides, e.g. "b < 3" (hi 2) adds 2 and 3; an open side such
        // as lo -100000 falls outside -128..127 and is dropped.
        for (int v : {t.lo - 1, t.lo, t.hi, t.hi + 1})
          if (v >= -128 && v <= 127) edges->insert(v);
      }
    }
    for (int b : bs)
      for (int x : xs)
        for (int z : zs)
          for (int s : ss) {
            int want_event = -1, want_byte = -1;
            // Walks the floor's rows in order and keeps the last match, so a later row overrides
            // an earlier one; -1 for both means no row matched.
            for (const TextRow& r : rows) {
              if (r.area != area || r.floor != floor) continue;
              bool all = true;
              for (const Term& t : r.terms) all = all && term_holds(t, b, x, z, s);
              if (!all) continue;
              want_event = r.event;
              want_byte = r.new_byte;
            }
            // 12345 is a sentinel: it shows that both outputs are written, with -1 and -1, even
            // when nothing matches.
            int32_t event = 12345, new_byte = 12345;
            // The main progress is fixed at 77 here, and the argument after the byte is 0; the
            // next test shows the main progress does not change the answer.
            find_story_trigger(area, floor, x, z, 77, b, 0, s, &event, &new_byte);
            ++probed;
            if (want_event > 0) ++matched;
            ASSERT_EQ(event, want_event) << "area " << area << " floor " << floor << " b " << b
                                         << " x " << x << " z " << z << " s " << s;
            ASSERT_EQ(new_byte, want_byte) << "area " << area << " floor " << floor << " b " << b
                                           << " x " << x << " z " << z << " s " << s;
          }
  }
  // Both counts above 1000 show the probes covered many matching and many non-matching states, not
  // just one side.
  EXPECT_GT(matched, 1000);
  EXPECT_GT(probed - matched, 1000);
}

TEST(TriggerTable, TheLastMatchingRowWinsAndTheMainProgressIsNotRead) {
  struct Case {
    int area, floor, x, z, byte, scene, event, new_byte;
  };
  const Case cases[] = {
      {5, 6, 0, 20, 5, 121, 662, 10},    // both the byte row and the scene row match
      {3, 1, 0, 31, 0, 0, 682, 2},       // two byte rows of the same floor
      {16, 3, 50, 10, 5, 121, 835, 25},  // 825, 830 and 835 all match
      {5, 2, 0, 0, -100, 0, 651, 1},     // a byte stored above 127 counts as below 0
      {5, 2, 0, 0, 1, 0, -1, -1},
      {16, 6, 0, 0, 127, 0, 861, 51},    // always
      {40, 0, 0, 0, 0, 0, -1, -1},       // an area without rows
  };
  for (const Case& c : cases) {
    // Each case runs with three main-progress values and expects the same answer, so the function
    // must not read that value.
    for (int progress0 : {-128, 0, 113}) {
      int32_t event = 0, new_byte = 0;
      find_story_trigger(c.area, c.floor, c.x, c.z, progress0, c.byte, 0, c.scene, &event, &new_byte);
      EXPECT_EQ(event, c.event) << c.area << "/" << c.floor << " byte " << c.byte;
      EXPECT_EQ(new_byte, c.new_byte) << c.area << "/" << c.floor << " byte " << c.byte;
    }
  }
}

// ---- the stage in the main loop ------------------------------------------------

class StoryTriggers : public ::testing::Test {
 protected:
  // Resets the whole game, then sets what the stage reads to a known idle start; the looping tests
  // call it again before each case, since gtest runs it only once before each test.
  void SetUp() override {
    reset_game_state();
    message_counter = 5;
    queued_event_id = 0;
    forget_standing_rule_event();
    current_area = 2;
    player_cell_x = player_cell_z = 0;
    player_hp = 10;
    weekday = 0;
    cell_handled = 0;
    clear_floor_grids();
  }
  // One pass of the stage; the event it started (0: none). The dialogue is
  // then taken as over, so the next pass runs on an idle field again.
  int32_t pass(void) {
    // Clearing event_id and message_active first means a set message_active afterwards can only
    // come from this pass; message_counter 5 lets the check below prove the start rewound it to 0.
    event_id = 0;
    message_active = 0;
    message_counter = 5;
    run_story_triggers();
    const int32_t started = message_active ? event_id : 0;
    if (message_active) {
      EXPECT_EQ(message_counter, 0) << "an event starts from its first line";
    }
    // Ending the dialogue here leaves the field idle for the next pass, as if the player had read
    // it to the end.
    message_active = 0;
    return started;
  }
};

// p is the main progress byte before the pass and p_after its expected value after it; setup runs
// once the place and progress are set, and check runs after the pass.
struct FixedCase {
  const char* name;
  int area, floor, x, z, p;
  std::function<void()> setup;  // more of the place and the story
  int event;                    // the event that plays, 0 none
  int p_after;
  std::function<void()> check;  // the other writes
};

TEST_F(StoryTriggers, EachFixedRuleFiresAtItsPlaceAndNotBesideIt) {
  const auto none = [] {};
  // Cases come in pairs where they can: one that fires, and one just beside it (a cell off, a flag
  // already set, a counter not yet reached) that must start nothing and leave the progress as it
  // was.
  const FixedCase cases[] = {
      {"first morning", 35, 0, 3, 3, 0, none, 2, 1, none},
      {"first morning, byte above 127", 35, 0, 3, 3, -56, none, 2, 1, none},
      {"climbing", 35, 0, 2, 8, 1, none, 3, 2, none},
      {"climbing, beside", 35, 0, 1, 8, 1, none, 0, 1, none},
      {"ruins z 11", 35, 0, 0, 11, 2, none, 4, 3, none},
      {"ruins x 11", 35, 0, 11, 0, 3, none, 5, 4, none},
      {"a white stone", 35, 0, 0, 0, 4, [] { spirit_stones[STONE_WHITE] = 1; }, 6, 5, none},
      {"no white stone yet", 35, 0, 0, 0, 4, none, 0, 4, none},
      {"the stone used", 35, 0, 0, 0, 5, none, 7, 6, none},
      {"the far corner", 35, 0, 11, 11, 6, none, 8, 7, none},
      {"the far corner, short", 35, 0, 11, 10, 6, none, 0, 6, none},
      {"the stone set on the far corner: its own event first", 35, 0, 11, 11, 5, none, 7, 6, none},
      {"practice 1", 35, 1, 0, 0, 10, none, 11, 11, none},
      {"practice 2", 35, 1, 0, 0, 11, none, 12, 12, none},
      {"practice 2, enemies left", 35, 1, 0, 0, 11, [] { battle_counter = 2; }, 0, 11, none},
      {"practice 3", 35, 1, 0, 0, 12, [] { battle_counter = -1; }, 13, 13, none},
      {"practice 4", 35, 1, 0, 0, 13, none, 14, 14, none},
      {"ruins floor 2", 35, 2, 0, 0, 14, none, 15, 15, none},
      {"castle grounds", 1, 0, 0, 0, 23, none, 24, 24, none},
      {"grounds z 17", 1, 0, 0, 17, 24, none, 25, 25, none},
      {"grounds z 32", 1, 0, 0, 32, 25, none, 26, 26, none},
      {"grounds z 47", 1, 0, 0, 47, 26, none, 27, 27, none},
      {"grounds z 54", 1, 0, 0, 54, 27, none, 28, 28, none},
      {"an element stone", 1, 0, 0, 0, 28, [] { spirit_stones[STONE_WIND] = 1; }, 29, 29, none},
      {"no element stone", 1, 0, 0, 0, 28, [] { spirit_stones[STONE_WHITE] = 3; }, 0, 28, none},
      {"z 53", 1, 0, 0, 53, 29, none, 30, 30, none},
      {"x 11 row", 1, 0, 11, 37, 30, none, 31, 31, [] { EXPECT_EQ(cell_handled, 1); }},
      {"x 11 row, cell handled", 1, 0, 11, 37, 30, [] { cell_handled = 1; }, 0, 30, none},
      {"x 11 row, past it", 1, 0, 11, 40, 30, none, 0, 30, none},
      {"gate at x 15", 1, 0, 15, 30, 31, none, 32, 40, [] { EXPECT_EQ(cell_handled, 1); }},
      {"gate at x 26", 1, 0, 26, 29, 30, none, 32, 40, [] { EXPECT_EQ(cell_handled, 1); }},
      {"gate at x 26 from 31", 1, 0, 26, 29, 31, none, 32, 40, none},
      {"gate at x 26, z 30", 1, 0, 26, 30, 31, none, 0, 31, none},
      {"corner cell", 1, 0, 52, 3, 40, none, 50, 40, [] { EXPECT_EQ(gmikp[20], 1); }},
      {"corner cell seen", 1, 0, 52, 3, 40, [] { gmikp[20] = 1; }, 0, 40, none},
      {"first warp circle", 2, 0, 5, 5, 40, [] { set_cell_type(5, 5, CELL_MAGIC_CIRCLE); }, 455, 40,
       [] { EXPECT_EQ(gmikp[21], 1); }},
      {"warp circle, too early", 2, 0, 5, 5, 39, [] { set_cell_type(5, 5, CELL_MAGIC_CIRCLE); }, 0,
       39, [] { EXPECT_EQ(gmikp[21], 0); }},
      {"warp circle, usable already", 2, 0, 5, 5, 40,
       [] { set_cell_type(5, 5, CELL_MAGIC_CIRCLE); gmikp[21] = 3; }, 0, 40, none},
      {"village", 9, 0, 4, 0, 0, none, 60, 0, [] { EXPECT_EQ(gmikp[22], 1); }},
      {"village seen", 9, 0, 4, 0, 0, [] { gmikp[22] = 1; }, 0, 0, none},
      {"weekday 2 at the castle", 1, 0, 14, 0, 40, [] { weekday = 2; }, 450, 40,
       [] { EXPECT_EQ(srpg[2], 2); }},
      {"weekday 2 at x 15", 1, 0, 15, 0, 40, [] { weekday = 2; }, 0, 40, none},
      {"cave floor 5 first", 6, 5, 0, 0, 70, none, 450, 70, [] { EXPECT_EQ(srpg[2], 2); }},
      {"cave 0", 6, 0, 0, 4, 57, none, 500, 58, none},
      {"cave 1", 6, 1, 0, 4, 59, none, 501, 60, none},
      {"cave 5", 6, 5, 0, 27, 60, [] { srpg[2] = 2; }, 505, 61, none},
      {"cave 6 z 3", 6, 6, 0, 3, 61, none, 506, 62, none},
      {"cave 6 z 7", 6, 6, 0, 7, 63, none, 507, 65, none},
      {"cave 6 z 7 from 64", 6, 6, 0, 7, 64, none, 510, 65, none},
      {"cave 6 scene ready", 6, 6, 0, 0, 66, [] { map_pp[6] = 121; }, 515, 67,
       [] { EXPECT_EQ(srpg[2], 2); }},
      {"cave 6 scene ready, line ahead", 6, 6, 0, 0, 66, [] { map_pp[6] = 121; srpg[2] = 9; }, 515, 67,
       [] { EXPECT_EQ(srpg[2], 9) << "only raised"; }},
      {"cave 7", 6, 7, 0, 0, 67, none, 520, 68, none},
      {"cave 7 battle over", 6, 7, 0, 0, 68, [] { map_pp[6] = 125; }, 521, 68, none},
      {"cave 7 battle on", 6, 7, 0, 0, 68, [] { map_pp[6] = 125; battle_counter = 1; }, 0, 68, none},
      {"cave 8", 6, 8, 0, 0, 68, none, 525, 69, none},
      {"castle 50", 1, 50, 6, 0, 79, none, 526, 80, none},
      {"castle 50 x 7", 1, 50, 7, 0, 79, none, 0, 79, none},
      {"graveyard", 40, 7, 0, 0, 0, none, 1057, 0, none},
      {"graveyard fading", 40, 7, 0, 0, 0, [] { fade_kind = 1; }, 0, 0, none},
      {"graveyard fallen", 40, 7, 0, 0, 0, [] { player_hp = 0; }, 0, 0, none},
      {"graveyard battle", 40, 7, 0, 0, 0, [] { battle_counter = 3; }, 0, 0, none},
      {"water 0", 4, 0, 0, 0, 0, none, 605, 0, [] { EXPECT_EQ(srpg[4], 5); }},
      {"water 2", 4, 2, 0, 0, 0, [] { srpg[4] = 5; }, 606, 0, [] { EXPECT_EQ(srpg[4], 6); }},
      {"water 4 room", 4, 4, 0, 0, 0, [] { srpg[4] = 6; current_room_z = 1; }, 607, 0,
       [] { EXPECT_EQ(srpg[4], 7); }},
      {"water 4 other room", 4, 4, 0, 0, 0, [] { srpg[4] = 6; current_room_x = 1; }, 0, 0, none},
      {"water 3", 4, 3, 51, 33, 0, [] { srpg[4] = 7; }, 608, 0, [] { EXPECT_EQ(srpg[4], 8); }},
      {"water 2 room", 4, 2, 0, 0, 0, [] { srpg[4] = 8; current_room_x = current_room_z = 3; }, 609, 0,
       [] { EXPECT_EQ(srpg[4], 9); }},
      {"water 2, two rules", 4, 2, 0, 0, 0, [] { srpg[4] = 5; current_room_x = current_room_z = 3; },
       609, 0, [] { EXPECT_EQ(srpg[4], 9); }},
      {"water 5", 4, 5, 0, 0, 0, [] { srpg[4] = 9; map_pp[6] = 121; }, 610, 0,
       [] { EXPECT_EQ(srpg[4], 10); }},
      {"water 6", 4, 6, 0, 0, 0, [] { srpg[4] = 10; }, 612, 0, [] { EXPECT_EQ(srpg[4], 12); }},
      {"water 6 z 17", 4, 6, 0, 17, 0, [] { srpg[4] = 12; }, 615, 0, [] { EXPECT_EQ(srpg[4], 15); }},
      {"water 6 ready", 4, 6, 0, 0, 0, [] { srpg[4] = 15; map_pp[6] = 121; }, 616, 0,
       [] { EXPECT_EQ(srpg[4], 16); }},
      {"water 7", 4, 7, 0, 17, 0, [] { srpg[4] = 16; }, 620, 0, [] { EXPECT_EQ(srpg[4], 20); }},
      {"fire 20 cell", 3, 20, 22, 16, 0, none, 630, 0,
       [] { EXPECT_EQ(object_state_table[1591][3], 1); }},
      {"fire 20 cell seen", 3, 20, 22, 16, 0, [] { object_state_table[1591][3] = 1; }, 0, 0, none},
      {"wind line at the castle", 1, 0, 0, 0, 40, [] { srpg[5] = 17; }, 667, 40,
       [] { EXPECT_EQ(srpg[5], 20); }},
      {"blocks on their marks", 1, 0, 0, 0, 40,
       [] {
         srpg[5] = 20;
         // Cells on x 3 at z 4, 6 and 8 get the marker height that the block rule looks for.
         for (int z : {4, 6, 8}) set_cell_height(3, z, HEIGHT_MARKER_2);
       },
       670, 40, [] { EXPECT_EQ(srpg[5], 24); }},
      {"blocks on their marks again", 1, 0, 0, 0, 40,
       [] {
         srpg[5] = 21;
         for (int z : {4, 6, 8}) set_cell_height(3, z, HEIGHT_MARKER_2);
       },
       671, 40, [] { EXPECT_EQ(srpg[5], 24); }},
      {"one block short", 1, 0, 0, 0, 40,
       [] {
         srpg[5] = 20;
         // Only two of the three cells get HEIGHT_MARKER_2; the third gets HEIGHT_MARKER_1, which
         // must not satisfy the rule.
         for (int z : {4, 6}) set_cell_height(3, z, HEIGHT_MARKER_2);
         set_cell_height(3, 8, HEIGHT_MARKER_1);
       },
       0, 40, [] { EXPECT_EQ(srpg[5], 20); }},
      {"last chapter 1/55", 1, 55, 0, 0, 114, none, 2003, 115, none},
      {"last chapter 11/10", 11, 10, 8, 0, 115, none, 2004, 116, none},
      {"last chapter 11/10 x 9", 11, 10, 9, 0, 115, none, 0, 115, none},
      {"last chapter 35/50", 35, 50, 0, 0, 119, none, 2008, 120, none},
      {"last chapter 5/20", 5, 20, 0, 0, 113, none, 2002, 114, none},
      {"last chapter 35/50 too early", 35, 50, 0, 0, 112, none, 0, 112, none},
      {"fire line at the castle", 1, 0, 15, 20, 40, [] { srpg[3] = 20; }, 696, 40,
       [] { EXPECT_EQ(srpg[3], 20); }},
      {"castle 52", 1, 52, 0, 0, 40, [] { srpg[3] = 20; }, 697, 40, [] {
         // One pass of this rule writes both the fire line's progress and the object flag.
         EXPECT_EQ(srpg[3], 30);
         EXPECT_EQ(object_state_table[1592][3], 1);
       }},
      {"last chapter begins", 1, 0, 0, 0, 112, none, 2001, 113, none},
      {"wind line ends", 1, 0, 0, 0, 40, [] { srpg[5] = 24; map_pp[6] = 121; }, 675, 40,
       [] { EXPECT_EQ(srpg[5], 30); }},
      {"old castle", 2, 2, 31, 7, 80, none, 801, 105, none},
      {"old castle, too early", 2, 2, 31, 7, 79, none, 0, 79, none},
      {"gold trial weekday 1", 2, 0, 0, 0, 100, [] { weekday = 1; day_clock = 500; }, 3951, 101, none},
      {"gold trial weekday 1 early", 2, 0, 0, 0, 100, [] { weekday = 1; day_clock = 499; }, 0, 100, none},
      {"gold trial weekday 4", 6, 9, 0, 0, 100, [] { weekday = 4; day_clock = 200; }, 3954, 101, none},
      {"gold trial weekday 5", 7, 3, 0, 0, 100, [] { weekday = 5; day_clock = 10; }, 3955, 101, none},
      {"gold trial weekday 6 early", 4, 1, 0, 0, 100, [] { weekday = 6; day_clock = 999; }, 0, 100,
       none},
      {"gold trial weekday 7", 1, 2, 0, 0, 100, [] { weekday = 7; day_clock = 100; }, 3957, 101, none},
      {"gold trial castle 3", 1, 3, 0, 0, 100, [] { weekday = 7; day_clock = 100; }, 0, 100, none},
      {"gold trial fire 20", 3, 20, 0, 0, 100, [] { weekday = 7; day_clock = 100; srpg[3] = 99; }, 0,
       100, none},
      {"gold trial wind tower", 5, 1, 0, 0, 100, [] { weekday = 7; day_clock = 100; }, 0, 100, none},
      {"ending begins", 9, 1, 0, 0, 107, none, 805, 110, none},
      {"wind tower table", 5, 2, 0, 0, 0, none, 651, 0, [] { EXPECT_EQ(srpg[5], 1); }},
      {"home event floor 5", 11, 5, 11, 0, 0, [] { srpg[5] = 30; }, 676, 0,
       [] { EXPECT_EQ(srpg[5], 40); }},
      {"fire table", 3, 1, 0, 0, 0, none, 681, 0, [] { EXPECT_EQ(srpg[3], 1); }},
      {"fire wave 1", 3, 41, 0, 0, 0, [] { srpg[3] = 40; map_pp[6] = 125; battle_counter = 35; }, 705, 0,
       [] { EXPECT_EQ(srpg[3], 41); }},
      {"fire wave 2", 3, 41, 0, 0, 0, [] { srpg[3] = 41; map_pp[6] = 125; battle_counter = 25; }, 706, 0,
       [] { EXPECT_EQ(srpg[3], 42); }},
      {"fire wave 3", 3, 41, 0, 0, 0, [] { srpg[3] = 42; map_pp[6] = 125; battle_counter = 5; }, 707, 0,
       [] { EXPECT_EQ(srpg[3], 43); }},
      {"fire waves over", 3, 41, 0, 0, 0, [] { srpg[3] = 43; map_pp[6] = 125; }, 708, 0, [] {
         // Ending the waves also sets the scene state back from 125 to 120.
         EXPECT_EQ(srpg[3], 45);
         EXPECT_EQ(map_pp[6], 120);
       }},
      {"fire waves, table first", 3, 41, 0, 0, 0, [] { map_pp[6] = 125; battle_counter = 35; }, 703, 0,
       [] { EXPECT_EQ(srpg[3], 40) << "the wave rule waits for an idle frame"; }},
      {"fire room quiet", 3, 41, 0, 0, 0, [] { srpg[3] = 45; map_pp[6] = 121; }, 715, 0,
       [] { EXPECT_EQ(srpg[3], 50); }},
      {"fire room, an enemy left", 3, 41, 0, 0, 0,
       [] { srpg[3] = 45; map_pp[6] = 121; enemy_kind[4] = 7; }, 0, 0, [] { EXPECT_EQ(srpg[3], 45); }},
      {"labyrinth table", 7, 0, 0, 0, 0, none, 751, 0, [] { EXPECT_EQ(srpg[7], 1); }},
      {"moon garden table", 16, 0, 0, 0, 0, none, 821, 0, [] { EXPECT_EQ(srpg[8], 1); }},
      {"moon garden, every line done", 16, 11, 20, 8, 110,
       [] { srpg[3] = 50; srpg[4] = 20; srpg[5] = 40; srpg[7] = 20; }, 866, 110,
       [] { EXPECT_EQ(srpg[8], 60); }},
      {"moon garden, one line short", 16, 11, 20, 8, 110,
       [] { srpg[3] = 50; srpg[4] = 20; srpg[5] = 40; srpg[7] = 19; }, 865, 110,
       [] { EXPECT_EQ(srpg[8], 60); }},
      {"moon garden grave", 16, 0, 34, 0, 0, [] { srpg[8] = 45; }, 880, 0,
       [] { EXPECT_EQ(object_state_table[1595][13], 1); }},
      {"moon garden grave seen", 16, 0, 34, 0, 0, [] { srpg[8] = 45; object_state_table[1595][13] = 1; },
       0, 0, none},
      {"moon trial wounded", 16, 5, 0, 0, 0,
       [] {
         // hp 79 of 100 fires and the next case's 80 of 100 does not, which places the threshold
         // just below 80 percent; map_pp[7] moves from 1 to 2.
         srpg[8] = 40;
         enemy_kind[0] = 90;
         enemy_hp[0] = 79;
         enemy_max_hp[0] = 100;
         map_pp[7] = 1;
       },
       856, 0, [] { EXPECT_EQ(map_pp[7], 2); }},
      {"moon trial at 80 percent", 16, 5, 0, 0, 0,
       [] {
         srpg[8] = 40;
         enemy_kind[0] = 90;
         enemy_hp[0] = 80;
         enemy_max_hp[0] = 100;
         map_pp[7] = 1;
       },
       0, 0, [] { EXPECT_EQ(map_pp[7], 1); }},
      {"moon trial comes close", 16, 5, 0, 0, 0,
       [] {
         srpg[8] = 40;
         enemy_kind[0] = 90;
         // An enemy of kind 90 at cell z 9 plays 855 without moving map_pp[7].
         enemy_cell_z[0] = 9;
       },
       855, 0, [] { EXPECT_EQ(map_pp[7], 1); }},
      {"ship table", 19, 0, 0, 0, 0, none, 2009, 0, [] { EXPECT_EQ(srpg[10], 1); }},
      {"ruins memory floor", 35, 51, 0, 0, 0, [] { srpg[10] = 3; }, 2010, 0,
       [] { EXPECT_EQ(srpg[10], 5); }},
      {"ruins floor 50 outside the memories", 35, 50, 0, 0, 0, none, 0, 0,
       [] { EXPECT_EQ(srpg[10], 0); }},
  };
  // SetUp runs again for each case so flags, cells and progress written by earlier cases do not
  // carry over.
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    current_area = c.area;
    current_floor = c.floor;
    player_cell_x = c.x;
    player_cell_z = c.z;
    // The byte is stored as int8_t, so -56 stands for a stored byte of 200 (-56 + 256), which the
    // table reads as below 0.
    srpg[PROGRESS_MAIN] = (int8_t)c.p;
    // setup runs after place and progress, so it may change them as well as the weekday, clock,
    // cells and counters.
    c.setup();
    EXPECT_EQ(pass(), c.event);
    EXPECT_EQ(srpg[PROGRESS_MAIN], c.p_after);
    // check looks at writes other than the main progress, such as once-only flags and line bytes.
    c.check();
  }
}

TEST_F(StoryTriggers, TwoRulesInOneFrameKeepBothWritesAndPlayTheLater) {
  current_area = 35;
  current_floor = 0;
  player_cell_x = 11;
  player_cell_z = 11;
  // Rules run in order within one pass, each seeing the previous rule's progress write, so the
  // progress left by the reset climbs to 4 and stops there without a white stone; only event 5,
  // the last started, is reported.
  EXPECT_EQ(pass(), 5) << "rules 2, 3, 4 and 5 of the opening all match; the last plays";
  EXPECT_EQ(srpg[PROGRESS_MAIN], 4);
}

TEST_F(StoryTriggers, ThePracticeBattlesPlayOnePerIdleFrameInOrder) {
  current_area = 35;
  current_floor = 1;
  std::vector<int32_t> played;
  // Unlike the opening, each practice rule waits for an idle frame, so the four events play one
  // per pass in order, and later passes start nothing at progress 14.
  for (int frame = 0; frame < 6; ++frame) played.push_back(pass());
  EXPECT_EQ(played, (std::vector<int32_t>{11, 12, 13, 14, 0, 0}));
  EXPECT_EQ(srpg[PROGRESS_MAIN], 14);
}

TEST_F(StoryTriggers, NothingStartsUnlessTheFieldIsIdle) {
  struct Gate {
    const char* name;
    std::function<void()> close;
  };
  const Gate gates[] = {
      {"a screen open", [] { menu_open = 1; }},
      {"a turn running", [] { turn_timer = 3.0f; }},
      {"a dialogue running", [] { message_active = 1; event_id = 99; }},
      {"a floor change asked for", [] { field_request = REQUEST_REBUILD_FLOOR; }},
      {"an arrival pending", [] { pending_arrival.flag = 1; }},
  };
  for (const Gate& g : gates) {
    SCOPED_TRACE(g.name);
    SetUp();
    current_area = 35;
    current_floor = 0;
    player_cell_x = 3;
    player_cell_z = 3;
    // Closes one gate; run_story_triggers is then called directly, because pass() would reset the
    // dialogue state that some gates use.
    g.close();
    run_story_triggers();
    // The progress is untouched, so no rule even wrote, let alone started its event.
    EXPECT_EQ(srpg[PROGRESS_MAIN], 0) << "no rule ran";
    EXPECT_NE(event_id, 2);
    // A second SetUp reopens every gate, and the same place must then start event 2.
    SetUp();
    current_area = 35;
    current_floor = 0;
    EXPECT_EQ(pass(), 2) << "the same place on an idle field";
  }
}

TEST_F(StoryTriggers, TheOnceOnlyFlagsHoldAcrossFrames) {
  current_area = 1;
  current_floor = 0;
  player_cell_x = 52;
  player_cell_z = 3;
  srpg[PROGRESS_MAIN] = 40;
  set_cell_type(52, 3, CELL_MAGIC_CIRCLE);
  // Both rules fire in one pass and set their once-only flags 20 and 21; the warp circle's event
  // 455 is the one reported.
  EXPECT_EQ(pass(), 455) << "the corner cell's event, then the warp circles' event over it";
  EXPECT_EQ(gmikp[20], 1);
  EXPECT_EQ(gmikp[21], 1);
  // With both flags set, later passes at the same cell start nothing.
  EXPECT_EQ(pass(), 0);
  EXPECT_EQ(pass(), 0);
  current_area = 9;
  current_floor = 0;
  player_cell_x = 30;
  // The village rule fires here at x 30, and flag 22 stops it from firing a second time.
  EXPECT_EQ(pass(), 60);
  EXPECT_EQ(gmikp[22], 1);
  EXPECT_EQ(pass(), 0);
}

TEST_F(StoryTriggers, TheQueuedEventWaitsForAQuietFieldAndStartsOnce) {
  // Each of the three closed gates below must leave the queued event waiting.
  queued_event_id = 300;
  menu_open = 1;
  run_story_triggers();
  EXPECT_EQ(message_active, 0) << "a screen is open";
  EXPECT_EQ(queued_event_id, 300);
  menu_open = 0;
  turn_timer = 7.0f;
  run_story_triggers();
  EXPECT_EQ(message_active, 0) << "a turn runs";
  turn_timer = 0.0f;
  message_active = 1;
  event_id = 42;
  run_story_triggers();
  EXPECT_EQ(event_id, 42) << "a dialogue runs";
  EXPECT_EQ(queued_event_id, 300);

  // On an idle field the queued event starts and the queue is cleared to 0.
  EXPECT_EQ(pass(), 300);
  EXPECT_EQ(queued_event_id, 0);
  EXPECT_EQ(pass(), 0) << "started once";

  // A rule firing in the same frame goes first; the queued event follows.
  current_area = 35;
  current_floor = 0;
  queued_event_id = 301;
  // A rule that fires in the same frame takes the frame and the queue is left for the next one.
  EXPECT_EQ(pass(), 2);
  EXPECT_EQ(queued_event_id, 301);
  EXPECT_EQ(pass(), 301);

  // Zero and below ask for nothing.
  queued_event_id = -4;
  EXPECT_EQ(pass(), 0);
  EXPECT_EQ(queued_event_id, -4);
}

}  // namespace

namespace {

// Rules that write no progress of their own (and table rows that still match
// after their write) rely on the event's end to move things on; once the
// event has played, the next quiet frame on the same floor and day does not
// start it again. Another floor or another day may.
TEST_F(StoryTriggers, ARuleThatStaysTruePlaysItsEventOncePerStay) {
  struct Case {
    const char* name;
    int area, floor, x, z;
    std::function<void()> setup;
    int event;
  } cases[] = {
      {"cave battle's end (no write)", 6, 7, 5, 5, [] { srpg[PROGRESS_MAIN] = 68; map_pp[6] = 125; }, 521},
      {"graveyard floor (no write)", 40, 4, 5, 5, [] {}, 1054},
      {"castle grounds corner (no write)", 1, 0, 10, 20, [] { srpg[PROGRESS_MAIN] = 40; srpg[3] = 20; }, 696},
      {"moon garden floor 6 (always)", 16, 6, 5, 5, [] { srpg[PROGRESS_MAIN] = 40; }, 861},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    current_area = c.area;
    current_floor = c.floor;
    player_cell_x = c.x;
    player_cell_z = c.z;
    // Day 3 is the first day; switching to day 4 below must allow the event again.
    weekday = 3;
    c.setup();
    EXPECT_EQ(pass(), c.event);
    // The rule still holds, since none of these rules moves the progress, yet the event must not
    // play again during the same stay.
    EXPECT_EQ(pass(), 0) << "not again on the next quiet frame";
    EXPECT_EQ(pass(), 0);
    // Another day there: the rule may play it again.
    weekday = 4;
    // The same floor on another day counts as a new stay.
    EXPECT_EQ(pass(), c.event);
    // Elsewhere and back: a new stay.
    current_floor += 1;
    // One pass on the next floor ends the stay; its result is not checked, since that floor may
    // have rules of its own.
    pass();
    current_floor -= 1;
    EXPECT_EQ(pass(), c.event);
  }
}

}  // namespace
