// Reads tests/fixtures/scripts/events.md: the notes' tables of which events
// exist, how many lines each has and which codes, music and camera modes it
// hands over, in their own notation.
#include "story/script_catalogue.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "core/lookup_result.h"
#include "story/scripts.h"

namespace {

// The fixture is found from this source file's compile-time path, cut at its last "/tests/"; if
// the path has no such part, rfind gives npos and the whole path is kept.
std::string fixture_path() {
  std::string here = __FILE__;
  return here.substr(0, here.rfind("/tests/")) + "/tests/fixtures/scripts/events.md";
}

// Starts after the leading '|' and closes a cell at each later '|'; text after the last '|' is
// dropped and spaces are kept, so "| 5 | 3 |" gives " 5 " and " 3 ".
std::vector<std::string> split_cells(const std::string& row) {
  std::vector<std::string> cells;
  std::string cell;
  for (size_t i = 1; i < row.size(); ++i) {
    if (row[i] == '|') {
      cells.push_back(cell);
      cell.clear();
    } else {
      cell += row[i];
    }
  }
  return cells;
}

bool has_digit(const std::string& s) {
  for (char c : s)
    if (std::isdigit(static_cast<unsigned char>(c))) return true;
  return false;
}

// Keeps every digit and drops everything else, so "1,234" gives 1234 and "12(3)" gives 123; a
// minus sign is lost, and a string with no digits gives -1.
int32_t to_int(std::string s) {
  std::string digits;
  for (char c : s)
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  return digits.empty() ? -1 : std::stoi(digits);
}

// Comma-separated items of one cell, each matched whole; the dash of an empty
// cell has no digits.
template <typename Add>
bool read_items(const std::string& cell, const std::regex& item, std::string* error, Add add) {
  // A cell with no digit, such as a dash, adds nothing and still succeeds.
  if (!has_digit(cell)) return true;
  std::stringstream in(cell);
  std::string part;
  while (std::getline(in, part, ',')) {
    std::smatch m;
    if (!std::regex_match(part, m, item)) {
      *error = "bad item: " + part;
      return false;
    }
    add(m);
  }
  return true;
}

// "c(s)" is the first code c on line s, "+c(s)" the second.
bool read_codes(const std::string& cell, ExpectedEvent* e, std::string* error) {
  static const std::regex item(R"(\s*(\+?)(\d+)\((\d+)\)\s*)");
  return read_items(cell, item, error, [e](const std::smatch& m) {
    // Group 1 is the optional plus, which picks code2 over code; "+40(3)" sets code2[3] to 40, and
    // a later item for the same line overwrites an earlier one.
    auto& table = m[1].length() ? e->code2 : e->code;
    table[std::stoi(m[3])] = std::stoi(m[2]);
  });
}

// "b(s)" is a request for music b on line s.
bool read_music(const std::string& cell, ExpectedEvent* e, std::string* error) {
  static const std::regex item(R"(\s*(\d+)\((\d+)\)\s*)");
  return read_items(cell, item, error, [e](const std::smatch& m) { e->music[std::stoi(m[2])] = std::stoi(m[1]); });
}

// "0" for all lines at mode 0, else runs "m[a-b]" and "m[a]".
bool read_camera(const std::string& cell, ExpectedEvent* e, std::string* error) {
  // The camera list is sized from e->lines, so the line count must be read first; each line starts
  // at mode 0.
  e->camera.assign(e->lines, 0);
  static const std::regex run(R"(\s*(\d+)\[(\d+)(?:-(\d+))?\]\s*)");
  static const std::regex zero(R"(\s*0\s*)");
  if (std::regex_match(cell, zero)) return true;
  std::stringstream in(cell);
  std::string part;
  while (std::getline(in, part, ',')) {
    std::smatch m;
    if (!std::regex_match(part, m, run)) {
      *error = "bad camera run: " + part;
      return false;
    }
    int32_t a = std::stoi(m[2]);
    int32_t b = m[3].length() ? std::stoi(m[3]) : a;
    for (int32_t s = a; s <= b; ++s) {
      if (s < 0 || s >= e->lines) {
        *error = "camera run past the last line: " + part;
        return false;
      }
      e->camera[s] = std::stoi(m[1]);
    }
  }
  return true;
}

bool read_event(const std::string& lines, const std::string& codes, const std::string& music,
                const std::string& camera, ExpectedEvent* e, std::string* error) {
  // The line count is read first because read_camera needs it, and && stops at the first reader
  // that fails, leaving its message in error.
  e->lines = to_int(lines);
  return read_codes(codes, e, error) && read_music(music, e, error) && read_camera(camera, e, error);
}

}  // namespace

ScriptCatalogue read_script_catalogue() {
  ScriptCatalogue cat;
  std::ifstream file(fixture_path());
  if (!file) {
    cat.error = "cannot open " + fixture_path();
    return cat;
  }
  // Each row is routed by the last table header seen. Separator rows are skipped, and any line not
  // starting with '|' ends the current table.
  enum { NONE, GROUPS, STORY, STUDY } table = NONE;
  std::string row;
  // Reading stops as soon as any step sets an error.
  while (std::getline(file, row) && cat.error.empty()) {
    if (row.rfind("| ids |", 0) == 0) { table = GROUPS; continue; }
    if (row.rfind("| event |", 0) == 0) { table = STORY; continue; }
    if (row.rfind("| book b |", 0) == 0) { table = STUDY; continue; }
    if (row.rfind("|---", 0) == 0) continue;
    if (row.rfind("The scripts are data compiled", 0) == 0) {
      // The totals may contain thousands commas, which to_int strips.
      static const std::regex totals(R"(([\d,]+) event ids with ([\d,]+) lines.*\(([\d,]+) ids and ([\d,]+) lines in the first table, ([\d,]+) ids and ([\d,]+) lines in the second\))");
      std::smatch m;
      if (!std::regex_search(row, m, totals)) { cat.error = "totals not found"; break; }
      cat.total_ids = to_int(m[1]);
      cat.total_lines = to_int(m[2]);
      cat.early_ids = to_int(m[3]);
      cat.early_lines = to_int(m[4]);
      cat.late_ids = to_int(m[5]);
      cat.late_lines = to_int(m[6]);
      continue;
    }
    if (row.rfind("Events whose lines hand over nothing", 0) == 0) {
      // Matches "a..b (n)", "a (n)" and "a..b (n each)"; every id in the range gets n lines, all
      // at camera mode 0, with no codes or music.
      static const std::regex item(R"((\d+)(?:\.\.(\d+))? \((\d+)(?: each)?\))");
      // If the row has no ':', find returns npos, the +1 wraps to 0, and the whole row is
      // searched.
      std::string body = row.substr(row.find(':') + 1);
      for (std::sregex_iterator it(body.begin(), body.end(), item), end; it != end; ++it) {
        int32_t a = std::stoi((*it)[1]);
        int32_t b = (*it)[2].length() ? std::stoi((*it)[2]) : a;
        for (int32_t id = a; id <= b; ++id) {
          ExpectedEvent e;
          e.lines = std::stoi((*it)[3]);
          e.camera.assign(e.lines, 0);
          cat.events[id] = e;
        }
      }
      continue;
    }
    if (row.empty() || row[0] != '|') { table = NONE; continue; }
    std::vector<std::string> c = split_cells(row);
    if (table == GROUPS && c.size() >= 3) {
      EventGroup g;
      // The id cell is either one "a..b" range or a comma list of single ids.
      std::string ids = c[0];
      size_t dots = ids.find("..");
      if (dots != std::string::npos) {
        g.is_range = true;
        g.first = to_int(ids.substr(0, dots));
        g.last = to_int(ids.substr(dots + 2));
      } else {
        std::stringstream in(ids);
        std::string part;
        while (std::getline(in, part, ',')) g.ids.push_back(to_int(part));
      }
      g.events = to_int(c[1]);
      g.lines = to_int(c[2]);
      cat.groups.push_back(g);
    } else if (table == STORY && c.size() >= 5) {
      ExpectedEvent e;
      if (!read_event(c[1], c[2], c[3], c[4], &e, &cat.error)) break;
      // One row may name several ids, and each id receives its own copy of the same expected
      // event.
      std::stringstream in(c[0]);
      std::string part;
      while (std::getline(in, part, ',')) cat.events[to_int(part)] = e;
    } else if (table == STUDY && c.size() >= 7) {
      // Each study row yields two events per book: the lesson at 1000 plus the book and the result
      // at 1050 plus the book. The result gets "-" for music, which has no digit, and "0" for its
      // camera, which leaves every line at mode 0.
      int32_t book = to_int(c[0]);
      ExpectedEvent lesson, result;
      if (!read_event(c[1], c[2], c[3], c[4], &lesson, &cat.error)) break;
      if (!read_event(c[5], c[6], "-", "0", &result, &cat.error)) break;
      cat.events[1000 + book] = lesson;
      cat.events[1050 + book] = result;
    }
  }
  // A range group holds every catalogued id inside it.
  for (EventGroup& g : cat.groups) {
    if (!g.is_range) continue;
    for (const auto& [id, e] : cat.events)
      if (id >= g.first && id <= g.last) g.ids.push_back(id);
  }
  // Even without a read error, an empty event map or missing totals mark the catalogue as failed.
  if (cat.error.empty() && (cat.events.empty() || cat.total_ids == 0)) cat.error = "fixture incomplete";
  return cat;
}

ScriptAnswer look_up_line(int32_t event, int32_t step, int32_t area, int32_t floor, int32_t progress) {
  ScriptAnswer a;
  // Ids from SCRIPT_LATE_TABLE_FIRST_ID upward go to the late table and the rest to the early one.
  if (event >= SCRIPT_LATE_TABLE_FIRST_ID)
    a.exists = lookup_script_line_late(area, floor, progress, step, event, &a.end_flag, &a.music, &a.code, &a.code2);
  else
    a.exists = lookup_script_line(area, floor, progress, step, event, &a.end_flag, &a.music, &a.code, &a.code2);
  // The text, portraits and camera are taken from lookup_result only after the lookup above has
  // run.
  a.text = lookup_result.text;
  a.portrait0 = lookup_result.extra;
  a.portrait1 = lookup_result.portrait1;
  a.camera_mode = lookup_result.camera_mode;
  for (int k = 0; k < 3; ++k) {
    a.eye[k] = lookup_result.camera_eye[k];
    a.target[k] = lookup_result.camera_target[k];
  }
  return a;
}
