#!/usr/bin/env python3
# The graveyard of books: studying a book sends her to its floor; the floor's
# greeting wakes its guardian, the guardian is fought (its HP played short),
# and the floor's tale then teaches the book's spell, gathers what lies there
# and sends her home to the next morning.
from chapter import start_morning

ch = start_morning("18_graveyard")
ch.set("story", 0, 40)
ch.set("flag", 21, 1)
ch.warp(40, 18, 7, 7, settle=20)  # where studying the book of floor 18 sends her
ch.checkpoint("book-floor")
ch.hold("KEY_RETURN", 260)       # the greeting; the guardian wakes
ch.wait(20)
ch.dump("awake")
for s in range(5):
    ch.set("enemy_hp", s, 1)
for _ in range(12):
    ch.press("KEY_RETURN", gap=25)   # strike north as it comes
ch.dump("fought")
ch.hold("KEY_RETURN", 300)
ch.wait(40)
ch.checkpoint("home")
ch.run()
ch.expect("book-floor", area=40, floor=18, message_active=1,
          enemies=lambda e: any(s["kind"] == 81 for s in e))
ch.expect("awake", event_id=1018, message_active=0)
ch.expect("fought")
ch.expect("home", area=0, event_id=1068, message_active=0, menu_open=1, day=1, story_0=40)
