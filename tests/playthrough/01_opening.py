#!/usr/bin/env python3
# A new game from the title: the first morning's event, then the walk across
# the hill ruins' first floor through its events, as a player plays them.
from chapter import Chapter, at_least

ch = Chapter("01_opening")
ch.dump("title")
ch.new_game()
ch.hold("KEY_RETURN", 320)
ch.wait(20)
ch.checkpoint("first-morning")
ch.hold("KEY_UP", 100)           # north to the fifth row and on
ch.hold("KEY_RETURN", 260)
ch.wait(20)
ch.dump("north")
ch.hold("KEY_UP", 60)
ch.hold("KEY_RETURN", 260)
ch.wait(20)
ch.checkpoint("north-wall")
ch.hold("KEY_RIGHT", 160)        # east along the top row
ch.hold("KEY_RETURN", 420)
ch.wait(20)
ch.checkpoint("east-corner")
ch.run()
ch.expect("title", screen=60, menu_open=1)
ch.expect("first-morning", area=35, floor=0, story_0=1, message_active=0, level=1, day=7)
ch.expect("north", story_0=2, message_active=0)
ch.expect("north-wall", story_0=3, message_active=0)
ch.expect("east-corner", story_0=at_least(4), message_active=0, day=7)
