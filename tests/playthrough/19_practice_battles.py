#!/usr/bin/env python3
# The hill ruins' practice ground: the guide's two practice battles fought (the
# enemies' HP played short), each starting when the last one is won, and the
# lesson's end that sends her up to the next floor.
from chapter import start_morning

ch = start_morning("19_practice_battles")
ch.set("story", 0, 7)            # the first floor's lessons are over
ch.warp(35, 1, 7, 7, settle=20)
ch.dump("ground")
ch.hold("KEY_RETURN", 300)       # 11, then the first battle's call (12)
ch.wait(20)
ch.checkpoint("first-battle")
for s in range(5):
    ch.set("enemy_hp", s, 1)
for _ in range(25):
    ch.press("KEY_RETURN", gap=20)
ch.wait(20)
ch.checkpoint("second-battle")
ch.run()
ch.expect("ground", area=35, floor=1, story_0=11, event_id=11)
ch.expect("first-battle", story_0=12, message_active=0)
ch.expect("second-battle")
