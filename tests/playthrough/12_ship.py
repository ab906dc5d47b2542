#!/usr/bin/env python3
# The ship's quest line, deck by deck.
from chapter import story_chapter

story_chapter("12_ship", [("story", 0, 40), ("flag", 21, 1)], [
    ((19, 0), lambda x, z: True, 10, 1, "ship-boarding!"),
    ((19, 6), lambda x, z: True, 10, 5, "sixth-deck"),
    ((19, 7), lambda x, z: z >= 48, 10, 20, "seventh-deck!"),
    ((19, 11), lambda x, z: z > 36, 10, 40, "eleventh-deck-north!"),
])
