#!/usr/bin/env python3
# The cave's story, floor by floor, from where the castle grounds leave it.
from chapter import story_chapter

story_chapter("06_cave", [("story", 0, 40), ("story", 2, 2), ("flag", 21, 1)], [
    ((6, 0), lambda x, z: z == 4, 0, 58, "cave-entrance!"),
    ((6, 1), lambda x, z: z == 4, 0, 60, "maze"),
    ((6, 5), lambda x, z: z == 27, 0, 61, "grass-field"),
    ((6, 6), lambda x, z: z == 3, 0, 62, "grass-field-east"),
    ((6, 6), lambda x, z: z >= 7, 0, 65, "grass-field-north!"),
    ((6, 7), lambda x, z: True, 0, 68, "deep-grass"),
    ((6, 8), lambda x, z: True, 0, 69, "cave-last!"),
])
