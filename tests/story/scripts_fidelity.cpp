// The compiled scripts against the story's design notes: every event exists
// with its line count, end flag, codes, music and camera modes, no other event
// or line exists, and the totals and groups add up as the notes say.
#include <gtest/gtest.h>

#include <set>

#include "story/script_catalogue.h"
#include "story/scripts.h"

namespace {

// Built on the first call and shared by every test after it, error text included, so the fixture
// is read once per run.
const ScriptCatalogue& catalogue() {
  static const ScriptCatalogue cat = read_script_catalogue();
  return cat;
}

// Counts steps from 0 up to the first one that does not exist; a gap ends the count early, and the
// cap of 200 ends the scan even if an event keeps answering.
int32_t count_lines(int32_t event) {
  int32_t n = 0;
  while (n < 200 && look_up_line(event, n).exists) ++n;
  return n;
}

TEST(ScriptFidelity, FixtureIsReadCompletely) {
  const ScriptCatalogue& cat = catalogue();
  // Every other test here stops on the same check, so a fixture that failed to read reports its
  // reason here first.
  ASSERT_EQ(cat.error, "");
  // Fixed counts catch a fixture that reads without an error but has lost rows or groups.
  EXPECT_EQ(cat.total_ids, 216);
  EXPECT_EQ(cat.groups.size(), 18u);
}

TEST(ScriptFidelity, EveryEventHandsOverWhatTheNotesSay) {
  const ScriptCatalogue& cat = catalogue();
  ASSERT_EQ(cat.error, "");
  for (const auto& [id, e] : cat.events) {
    SCOPED_TRACE("event " + std::to_string(id));
    for (int32_t s = 0; s < e.lines; ++s) {
      SCOPED_TRACE("line " + std::to_string(s));
      ScriptAnswer a = look_up_line(id, s);
      ASSERT_EQ(a.exists, 1);
      // Only the last line carries the end flag: for a three-line event, steps 0 and 1 expect 0
      // and step 2 expects 1.
      EXPECT_EQ(a.end_flag, s == e.lines - 1 ? 1 : 0);
      // A line the notes give no code for must answer 0, and a line with no music request must
      // answer -1, so an absent map entry is checked too.
      EXPECT_EQ(a.code, e.code.count(s) ? e.code.at(s) : 0);
      EXPECT_EQ(a.code2, e.code2.count(s) ? e.code2.at(s) : 0);
      EXPECT_EQ(a.music, e.music.count(s) ? e.music.at(s) : -1);
      // camera is indexed by step, so the fixture must hold one mode for each line of the event.
      EXPECT_EQ(a.camera_mode, e.camera[s]);
    }
    EXPECT_EQ(look_up_line(id, e.lines).exists, 0) << "a line past the end flag";
  }
}

TEST(ScriptFidelity, NoOtherEventOrLineExists) {
  const ScriptCatalogue& cat = catalogue();
  ASSERT_EQ(cat.error, "");
  // Every id from -1 to 9999 that the notes do not list must answer nothing at its first line.
  for (int32_t id = -1; id < 10000; ++id) {
    if (cat.events.count(id)) continue;
    ASSERT_EQ(look_up_line(id, 0).exists, 0) << "event " << id << " is not in the notes";
  }
  // Lines left beyond an event's end would never be played.
  for (const auto& [id, e] : cat.events)
    for (int32_t s = e.lines; s < 120; ++s) ASSERT_EQ(look_up_line(id, s).exists, 0) << id << " line " << s;
  // Each table answers only its own ids.
  for (const auto& [id, e] : cat.events) {
    // Each table is asked for an id that belongs to the other one: ids from 2000 up to the late
    // table, ids below 2000 to the early one.
    uint8_t end;
    int32_t music, code, code2;
    if (id >= 2000)
      EXPECT_EQ(lookup_script_line(0, 0, 0, 0, id, &end, &music, &code, &code2), 0) << id;
    else
      EXPECT_EQ(lookup_script_line_late(0, 0, 0, 0, id, &end, &music, &code, &code2), 0) << id;
  }
}

TEST(ScriptFidelity, TotalsAndGroupsMatchTheNotes) {
  const ScriptCatalogue& cat = catalogue();
  ASSERT_EQ(cat.error, "");
  // Index 0 gathers the early table (ids below 2000) and index 1 the late table, the same split as
  // the direct lookups above.
  int32_t ids[2] = {0, 0}, lines[2] = {0, 0};
  // The counts come from the compiled scripts, so an event the program has but the notes lack
  // still changes the totals.
  for (int32_t id = 0; id < 10000; ++id) {
    int32_t n = count_lines(id);
    if (n == 0) continue;
    int t = id >= 2000 ? 1 : 0;
    ++ids[t];
    lines[t] += n;
  }
  EXPECT_EQ(ids[0] + ids[1], cat.total_ids);
  EXPECT_EQ(lines[0] + lines[1], cat.total_lines);
  EXPECT_EQ(ids[0], cat.early_ids);
  EXPECT_EQ(lines[0], cat.early_lines);
  EXPECT_EQ(ids[1], cat.late_ids);
  EXPECT_EQ(lines[1], cat.late_lines);
  EXPECT_EQ(cat.total_lines, 2465);

  // An id named by two groups is counted once here, and an id in no group leaves the set short of
  // the total.
  std::set<int32_t> grouped;
  for (const EventGroup& g : cat.groups) {
    // Range groups are traced by their first id, listed groups by the first id in their list.
    SCOPED_TRACE("group starting " + std::to_string(g.is_range ? g.first : g.ids.front()));
    int32_t n = 0;
    for (int32_t id : g.ids) {
      n += count_lines(id);
      grouped.insert(id);
    }
    EXPECT_EQ(static_cast<int32_t>(g.ids.size()), g.events);
    EXPECT_EQ(n, g.lines);
  }
  EXPECT_EQ(static_cast<int32_t>(grouped.size()), cat.total_ids) << "an event outside every group";
}

}  // namespace
