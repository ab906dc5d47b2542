// The per-floor listing of the floor tables: one text per floor that the
// content tools read to lay out maps, rooms, exits and circles.
#include "floors/floor_listing.h"

#include <cstdarg>
#include <cstdio>

#include "core/lookup_result.h"
#include "floors/map_text.h"
#include "floors/object_state.h"
#include "floors/room_tables.h"

namespace {

// out and size are the caller's buffer; length counts every character the listing needs, including
// those that did not fit, so it can grow past size.
struct ListingBuffer {
  char* out;
  int32_t size;
  int32_t length;
};

// Each line is formatted into 160 bytes, so a line longer than 159 characters is cut at 159, and
// only the cut part is counted in length.
void append_line(ListingBuffer* b, const char* format, ...) {
  char line[160];
  va_list args;
  va_start(args, format);
  const int n = vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (n < 0) return;
  for (int i = 0; i < n && line[i] != '\0'; ++i) {
    // A byte is stored only while one is left for the terminator, but length always grows, so the
    // return value gives the full size as snprintf does.
    if (b->length + 1 < b->size) b->out[b->length] = line[i];
    ++b->length;
  }
  // The terminator is rewritten after every line. Example: size 4 and "floor 1 2\n" store "flo",
  // set out[3] to NUL and leave length at 10.
  if (b->size > 0) b->out[b->length < b->size ? b->length : b->size - 1] = '\0';
}

}  // namespace

// Floors are counted through the rows in table order. Example: the first row gives i 0 as (0, 0),
// row {1, 0, 0} gives i 1, and row {1, 50, 59} gives i 2..11 as floors 50..59.
bool get_mapped_floor(int32_t i, int32_t* area, int32_t* floor) {
  int32_t row_area, lo, hi;
  const char* path;
  int32_t seen = 0;
  for (int32_t r = 0; get_map_file_row(r, &row_area, &lo, &hi, &path); ++r) {
    if (lo < 0) lo = hi = 0;  // an every-floor row
    for (int32_t f = lo; f <= hi; ++f, ++seen)
      if (seen == i) {
        *area = row_area;
        *floor = f;
        return true;
      }
  }
  return false;
}

int32_t format_floor_listing(int32_t area, int32_t floor, char* out, int32_t size) {
  ListingBuffer b = {out, size, 0};
  if (size > 0) out[0] = '\0';
  append_line(&b, "floor %d %d\n", area, floor);

  const char* path = lookup_map_file(area, floor);
  if (path)
    append_line(&b, "map %s\n", path);
  else
    append_line(&b, "map none\n");

  int32_t column, first_row, flag;
  // A column below 0 means the floor has no slice; the capacity printed is end minus first_row.
  lookup_floor_object_slice(area, floor, &column, &first_row, &flag);
  if (column >= 0) {
    const int32_t end = lookup_floor_slice_end(area, floor);
    append_line(&b, "slice %d %d %d %d %d\n", column, first_row, end, end - first_row, flag);
  } else {
    append_line(&b, "slice none\n");
  }

  for (int32_t rx = 0; rx < 4; ++rx)
    for (int32_t rz = 0; rz < 4; ++rz) {
      int32_t orientation;
      // An orientation below 0 means no room at (rx, rz); the path printed is lookup_result.text
      // as it stands after this call.
      lookup_room_model(area, floor, rx, rz, &orientation);
      if (orientation >= 0)
        append_line(&b, "room %d %d %d %s\n", rx, rz, orientation, lookup_result.text);
    }

  // Exits go from z 59 down and x left to right, the order of the map text's lines.
  for (int32_t z = FLOOR_CELLS - 1; z >= 0; --z)
    for (int32_t x = 0; x < FLOOR_CELLS; ++x) {
      int32_t a, f, dx, dz, facing;
      if (lookup_floor_exit(area, floor, x, z, &a, &f, &dx, &dz, &facing))
        append_line(&b, "exit %d %d %d %d %d %d %d\n", x, z, a, f, dx, dz, facing);
    }

  int32_t index, one[4], other[4];
  // A link is listed from whichever end lies on this floor, so a link with both ends here yields
  // two lines.
  for (int32_t i = 0; get_warp_link_row(i, &index, one, other); ++i) {
    if (one[0] == area && one[1] == floor)
      append_line(&b, "warp %d %d %d %d %d %d %d\n", one[2], one[3], other[0], other[1], other[2],
                  other[3], index);
    if (other[0] == area && other[1] == floor)
      append_line(&b, "warp %d %d %d %d %d %d %d\n", other[2], other[3], one[0], one[1], one[2],
                  one[3], index);
  }
  return b.length;
}
