#!/usr/bin/env python3
# A new game from the title: the first morning's event, then the walk across
# the hill ruins' first floor through its events, as a player plays them.
from chapter import Chapter

ch = Chapter("01_opening")
ch.dump("title")
ch.new_game()
ch.hold("KEY_RETURN", 320)
ch.wait(20)
ch.checkpoint("first-morning")
ch.hold("KEY_UP", 80)            # north until the guide stands in her way
ch.hold("KEY_RIGHT", 25)         # one step round the guide
ch.hold("KEY_UP", 100)           # and north to the lesson's rows
ch.hold("KEY_RETURN", 260)
ch.wait(20)
ch.dump("north")
ch.hold("KEY_RIGHT", 22)         # round the pillar north of her
ch.hold("KEY_UP", 70)            # on to the north wall's row
ch.hold("KEY_RETURN", 260)
ch.wait(20)
ch.dump("north-wall")
ch.hold("KEY_RIGHT", 140)        # east along the wall to the corner
ch.hold("KEY_RETURN", 330)
ch.wait(20)
ch.checkpoint("east-corner")
ch.run()
ch.expect("title", screen=60, menu_open=1)
ch.expect("first-morning", area=35, floor=0, story_0=1, message_active=0, level=1, day=7)
ch.expect("north", story_0=2, message_active=0)
ch.expect("north-wall", cell=lambda c: c[1] == 11, story_0=3, event_id=4, message_active=0)
ch.expect("east-corner", cell=[11, 11], story_0=4, event_id=5, message_active=0)

