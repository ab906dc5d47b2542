#!/usr/bin/env python3
# The opening's last event sends her home to the next morning: day one, the
# home screen, and the way out of it.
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
ch.press("KEY_RETURN", gap=60)
ch.press("KEY_RETURN", gap=60)
ch.checkpoint("home-decide")
ch.run()
ch.expect("home-day-one", story_0=15, day=1, screen=55, menu_open=1, level=1)
ch.state("home-cancel")
ch.expect("home-decide", day=1)
