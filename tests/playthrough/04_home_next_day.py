#!/usr/bin/env python3
# The opening's last event sends her home to the next morning: day one and the
# home menu (the decide presses that finish the last lines may already choose
# its first row, which opens the menu's bag).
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
ch.run()
ch.expect("home-day-one", story_0=15, day=1, area=0, menu_open=1, level=1,
          screen=lambda s: s in (55, 20))
