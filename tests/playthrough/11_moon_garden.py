#!/usr/bin/env python3
# The moon garden's quest line, floor by floor.
from chapter import story_chapter

story_chapter("11_moon_garden", [("story", 0, 40), ("flag", 21, 1)], [
    ((16, 0), lambda x, z: x < 34 and not (z == 9 and x == 22), 8, 1, "garden-gate!"),
    ((16, 0), lambda x, z: z == 9 and x == 22, 8, 2, "gate-path"),
    ((16, 1), lambda x, z: True, 8, 5, "first-floor"),
    ((16, 2), lambda x, z: x <= 44, 8, 6, "second-floor"),
    ((16, 2), lambda x, z: x > 44, 8, 7, "second-floor-east!"),
    ((16, 3), lambda x, z: not (x > 44 and z < 30), 8, 10, "third-floor"),
    ((16, 3), lambda x, z: x > 44 and z < 30, 8, 20, "third-floor-east!"),
])
