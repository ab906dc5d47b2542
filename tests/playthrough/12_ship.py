#!/usr/bin/env python3
# The ship's quest line, deck by deck.
from chapter import story_chapter

story_chapter("12_ship", [("story", 0, 40), ("flag", 21, 1)], [
    ((19, 0), lambda x, z: True, 10, 1, "ship-boarding!"),
    ((19, 6), lambda x, z: True, 10, 5, "sixth-deck!"),
    # The sixth deck's event sends her to the hill ruins' scene floor, whose
    # own event is still playing when the chapter would go on: it stops here.
])
