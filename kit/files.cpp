// Line-by-line reading of the game's text files (map texts and the like).
// A file is read whole at open; lines are handed out one at a time.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kit/internal.h"

namespace {

// data holds the whole file. pos is the offset where the next line starts, and it equals
// data.size() once every line has been read.
struct TextFile {
  std::vector<unsigned char> data;
  size_t pos = 0;
};

KitHandleTable<TextFile>& files() {
  static KitHandleTable<TextFile> t;
  return t;
}

}  // namespace

void kit_files_reset() { files().clear(); }
int kit_files_live_handles() { return (int)files().items().size(); }

// The second argument is ignored. The call returns 0 on any failure and a handle from the table
// otherwise. The file is read in 64 KiB chunks, and a read error discards everything read so far.
int OpenFileForRead(const char* path, int) {
  kit_trace("OpenFileForRead", "%s", path ? path : "(null)");
  std::string host;
  if (!path) return 0;
  if (!kit_resolve_path(path, &host)) {
    kit_report_load_failure("text file", kit_display_path(path), kit_resolve_failure(path));
    return 0;
  }
  FILE* f = fopen(host.c_str(), "rb");
  if (!f) {
    kit_report_load_failure("text file", kit_display_host_path(host),
                            std::string("cannot read (") + strerror(errno) + ")");
    return 0;
  }
  auto tf = std::make_unique<TextFile>();
  unsigned char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) tf->data.insert(tf->data.end(), buf, buf + n);
  bool failed = ferror(f);
  fclose(f);
  if (failed) {
    kit_report_load_failure("text file", kit_display_host_path(host), "cannot read");
    return 0;
  }
  return files().add(std::move(tf));
}

// Returns -1 for a bad handle or buffer, or at end of file. Otherwise it returns the byte count
// copied, without the "\n" and one "\r" before it. A line too long for the buffer is truncated,
// yet the whole line is consumed. For example, with size 4 and a line of "ab" plus a two-byte
// character, limit is 3, and "ab" is copied. Taking the pair would need 4 bytes, so the call stops
// and returns 2.
int ReadFileLine(char* buf, int size, int file) {
  TextFile* tf = files().get(file);
  if (!tf || !buf || size <= 0 || tf->pos >= tf->data.size()) return -1;
  const std::vector<unsigned char>& d = tf->data;
  size_t end = tf->pos;
  while (end < d.size() && d[end] != '\n') ++end;
  size_t line_end = end;
  if (line_end > tf->pos && d[line_end - 1] == '\r') --line_end;
  // Copy at most size - 1 bytes without splitting a two-byte character.
  size_t limit = (size_t)(size - 1);
  size_t i = tf->pos, out = 0;
  while (i < line_end) {
    size_t width = (kit_is_sjis_lead(d[i]) && i + 1 < line_end) ? 2 : 1;
    if (out + width > limit) break;
    for (size_t k = 0; k < width; ++k) buf[out++] = (char)d[i++];
  }
  buf[out] = '\0';
  // A last line without a newline leaves pos at the end, so the next call returns -1.
  tf->pos = end < d.size() ? end + 1 : end;
  return (int)out;
}

int CloseFileForRead(int file) {
  kit_trace("CloseFileForRead", "%d", file);
  // An unknown handle gives -1.
  return files().remove(file) ? 0 : -1;
}
