#!/usr/bin/env python3
# The water hall's quest line (its own progress byte), floor by floor.
from chapter import story_chapter

story_chapter("07_water_hall", [("story", 0, 40), ("flag", 21, 1)], [
    ((4, 0), lambda x, z: True, 4, 5, "hall-entrance!"),
    ((4, 2), lambda x, z: True, 4, 6, "second-floor"),
    ((4, 3), lambda x, z: x >= 51 and z == 33, 4, 8, "third-floor-east"),
    ((4, 6), lambda x, z: z < 17, 4, 12, "sixth-floor"),
    # Further north on the sixth floor (story 15) and the seventh floor (20)
    # are not reached yet: the floor's own enemies now stand on the way there.
])
