#!/usr/bin/env python3
# The fire sanctuary's quest line and the park beyond it.
from chapter import story_chapter

story_chapter("08_fire_sanctuary", [("story", 0, 40), ("flag", 21, 1)], [
    ((3, 1), lambda x, z: z <= 30, 3, 1, "sanctuary-entrance!"),
    ((3, 1), lambda x, z: z > 30 and z <= 45, 3, 2, "first-floor-north"),
    ((3, 2), lambda x, z: True, 3, 3, "second-floor"),
    ((3, 0), lambda x, z: x == 22, 3, 6, "ground-floor"),
    ((3, 1), lambda x, z: z > 45, 3, 10, "first-floor-far-north!"),
    ((3, 40), lambda x, z: 7 <= z <= 44, 3, 35, "park"),
    ((3, 40), lambda x, z: z > 44, 3, 38, "park-north"),
    ((3, 41), lambda x, z: True, 3, 40, "park-arena!"),
])
