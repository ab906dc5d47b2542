#!/usr/bin/env python3
# A new game from the title: the first morning's event, then the walk across
# the hill ruins' first floor through its events, as a player plays them: the
# white stone struck out of the plaza's block and set again, and the lesson's
# last words back on the corner.
from chapter import Chapter, play_event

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
ch.hold("KEY_DOWN", 8)           # one step south, facing the white-stone block
ch.wait(20)
ch.dump("before-block")
ch.press("KEY_RETURN", gap=40)   # struck: the white stone comes out
play_event(ch, 6)
ch.checkpoint("white-stone")
ch.press("KEY_C", gap=10)        # set again on the same cell
ch.hold("KEY_RETURN", 223)       # the floor's markers explained, up to the last line,
ch.wait(50)                      # which waits for one more press: decide held past
ch.press("KEY_RETURN", gap=40)   # the event would strike the block again
ch.checkpoint("stone-set")
ch.hold("KEY_UP", 22)            # back onto the corner
play_event(ch, 8)
ch.checkpoint("lesson-over")
ch.run()
ch.expect("title", screen=60, menu_open=1)
ch.expect("first-morning", area=35, floor=0, story_0=1, message_active=0, level=1, day=7)
ch.expect("north", story_0=2, message_active=0)
ch.expect("north-wall", cell=lambda c: c[1] == 11, story_0=3, event_id=4, message_active=0)
ch.expect("east-corner", cell=[11, 11], story_0=4, event_id=5, message_active=0)

ch.expect("before-block", cell=[11, 10], story_0=4, message_active=0)
ch.expect("white-stone", cell=[11, 10], story_0=5, event_id=6, message_active=0,
          stones=lambda s: s[0] == 1)
ch.expect("stone-set", cell=[11, 10], story_0=6, event_id=7, message_active=0,
          stones=lambda s: s[0] == 0)
ch.expect("lesson-over", area=35, floor=0, cell=[11, 11], story_0=7, event_id=8, message_active=0)
