#!/usr/bin/env python3
# Day one's castle grounds: the walk north through the grounds' events, the
# first elemental stone, and the way to the old castle that ends the prologue.
from chapter import story_chapter

story_chapter("05_castle_grounds", [("story", 0, 15)], [
    ((1, 0), lambda x, z: z < 17 and x < 40, 0, 24, "grounds-gate!"),
    ((1, 0), lambda x, z: 17 <= z < 32, 0, 25, "grounds-south"),
    ((1, 0), lambda x, z: 32 <= z < 47 and x != 11 and x != 15 and x != 26, 0, 26, "grounds-middle"),
    ((1, 0), lambda x, z: 47 <= z < 53, 0, 27, "grounds-north"),
    ((1, 0), lambda x, z: z >= 54, 0, 28, "grounds-far-north!"),
    ((1, 0), lambda x, z: z >= 54, 0, 29, "first-stone", [("stone", 1, 1)]),
    ((1, 0), lambda x, z: z == 53, 0, 30, "stone-taken!"),
    # The west path's event (x 11, z 35..39) does not start after a warp
    # there: the chapter stops at the stone until she walks onto it.
])
