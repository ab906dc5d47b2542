#!/usr/bin/env python3
# The graveyard of books: studying the first book sends her to its floor; the
# floor's tale teaches its spells, gathers what lies there and sends her home
# to the next morning.
from chapter import start_morning

ch = start_morning("18_graveyard")
ch.set("story", 0, 40)
ch.set("flag", 21, 1)
ch.warp(40, 0, 7, 7, settle=20)  # where studying the first book sends her
ch.checkpoint("book-floor")
ch.hold("KEY_RETURN", 400)
ch.wait(40)
ch.checkpoint("home")
ch.run()
ch.expect("book-floor", area=40, floor=0, event_id=1050, message_active=1)
ch.expect("home", area=0, event_id=1050, message_active=0, menu_open=1, day=1, story_0=40)
