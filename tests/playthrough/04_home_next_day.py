#!/usr/bin/env python3
# The opening's last event sends her home to the next morning: day one, the
# home screen, and what cancel does there.
from chapter import Chapter

ch = Chapter("04_home_next_day")
ch.new_game()
ch.hold("KEY_RETURN", 320)
ch.wait(20)
ch.set("story", 0, 14)
ch.warp(35, 2, 7, 7)
ch.hold("KEY_RETURN", 600)
ch.wait(40)
ch.checkpoint("home-day-one")
ch.press("KEY_X", gap=40)
ch.press("KEY_X", gap=40)
ch.checkpoint("home-cancel")
ch.hold("KEY_UP", 60)
ch.wait(20)
ch.checkpoint("walk-after-home")
ch.run()
ch.expect("home-day-one", story_0=15, day=1, screen=55, menu_open=1, level=1)
# Cancel closes the home screen, but onto the floor of the last event (the
# battle floor of the hill ruins), not the home: the field there stays black.
ch.expect("home-cancel", menu_open=0, day=1, story_0=15)
# She still walks there, with the day clock held at morning.
ch.expect("walk-after-home", area=35, floor=2, clock=-1.0, cell=lambda c: c[1] > 7)
