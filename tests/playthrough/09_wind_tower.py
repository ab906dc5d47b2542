#!/usr/bin/env python3
# The wind tower's quest line, floor by floor.
from chapter import story_chapter

story_chapter("09_wind_tower", [("story", 0, 40), ("flag", 21, 1)], [
    ((5, 2), lambda x, z: True, 5, 1, "second-floor!"),
    ((5, 4), lambda x, z: x > 30 or z <= 30, 5, 2, "fourth-floor"),
    ((5, 3), lambda x, z: x > 30, 5, 3, "third-floor-east"),
    ((5, 4), lambda x, z: x <= 30 and z > 30, 5, 4, "fourth-floor-north-west"),
    ((5, 14), lambda x, z: True, 5, 7, "outer-stair"),
    ((5, 5), lambda x, z: x == 21 and z > 40, 5, 8, "fifth-floor!"),
    ((5, 6), lambda x, z: z <= 23, 5, 10, "sixth-floor"),
    ((5, 7), lambda x, z: True, 5, 15, "top!"),
])
