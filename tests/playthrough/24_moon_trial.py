#!/usr/bin/env python3
# The moon garden's fifth floor: the moon trial's event, its warnings as the
# trial draws near and weakens, the trial won, and the event that takes her up
# to the sixth floor, where the next event begins at once and its warp takes
# her on to the garden's far side.
from chapter import quest_chapter, go, finish, play_event_let_go

ch = quest_chapter("24_moon_trial", sets=(("story", 0, 40), ("flag", 21, 1), ("story", 8, 29)))
go(ch, 16, 5)
# The trial strikes her (level 1) as soon as she acts after its event: decide
# is let go as the event closes and the fight is finished at once (its warning
# as it draws near may be on show by then).
play_event_let_go(ch, 850)
ch.checkpoint("moon-trial")
finish(ch, 90)
# The warnings, the trial's fall (up to the sixth floor) and the sixth floor's
# event follow one another with decide held.
ch.hold("KEY_RETURN", 20 * (6 + 6 + 3) + 120)
ch.checkpoint("sixth-floor")
# Her arrival pose holds the lines a while, and decide held over the floor
# change is not taken until let go: decide pressed line by line.
ch.presses(70, gap=12)
ch.wait(120)                       # the warp to the far side
ch.checkpoint("tenth-floor")
ch.run()

ch.expect("moon-trial", area=16, floor=5, story_8=40, event_id=lambda e: e in (850, 855), hp=lambda v: v > 0,
          enemies=lambda e: any(s["kind"] == 90 for s in e))
ch.expect("sixth-floor", area=16, floor=6, story_8=51, event_id=861, cell=[7, 5], level=lambda v: v > 1,
          enemies=lambda e: not any(s["kind"] == 90 for s in e))
ch.expect("tenth-floor", area=16, floor=10, story_8=51, event_id=861, message_active=0, cell=[33, 6])
