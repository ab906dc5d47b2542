#!/usr/bin/env python3
# The labyrinth's quest line, floor by floor.
from chapter import story_chapter

story_chapter("10_labyrinth", [("story", 0, 40), ("flag", 21, 1)], [
    ((7, 0), lambda x, z: not (z > 25 and x == 22), 7, 1, "labyrinth-entrance!"),
    ((7, 0), lambda x, z: z > 25 and x == 22, 7, 2, "entrance-north"),
    ((7, 6), lambda x, z: z > 30, 7, 4, "sixth-floor"),
    ((7, 7), lambda x, z: not (x < 7 and z == 40), 7, 5, "seventh-floor"),
    ((7, 7), lambda x, z: x < 7 and z == 40, 7, 8, "seventh-floor-west!"),
    ((7, 8), lambda x, z: z >= 7, 7, 10, "eighth-floor!"),
])
