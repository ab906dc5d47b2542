#!/usr/bin/env python3
# The hill ruins' practice ground: the guide's greeting, the sleeping practice
# enemy walked up to and struck down (its HP played short), and the guide's
# next battle called with its two new enemies.
from chapter import start_morning

ch = start_morning("19_practice_battles")
ch.set("story", 0, 7)            # the first floor's lessons are over
ch.warp(35, 1, 7, 7, settle=20)
ch.dump("ground")
ch.hold("KEY_RETURN", 300)       # the guide's greeting (11)
ch.wait(20)
ch.checkpoint("greeted")
ch.hold("KEY_LEFT", 45)          # two cells west
ch.hold("KEY_UP", 65)            # and north up to the enemy
ch.dump("walked")
ch.set("enemy_hp", 1, 1)         # slot 0 is the guide, slot 1 the enemy
for _ in range(4):
    ch.press("KEY_RETURN", gap=25)
ch.wait(20)
ch.dump("won")
ch.hold("KEY_RETURN", 200)       # the next battle's call (12)
ch.wait(20)
ch.checkpoint("second-battle")
ch.set("enemy_hp", 1, 1)
ch.set("enemy_hp", 2, 1)
ch.hold("KEY_UP", 22)            # up to the west one
for _ in range(3):
    ch.press("KEY_RETURN", gap=25)
ch.hold("KEY_RIGHT", 90)         # east along the row to the other
ch.hold("KEY_UP", 5)             # face north
for _ in range(3):
    ch.press("KEY_RETURN", gap=25)
ch.wait(20)
ch.dump("second-won")
ch.hold("KEY_RETURN", 330)       # the last battle's call (13)
ch.wait(20)
ch.checkpoint("third-battle")
ch.run()
ch.expect("ground", area=35, floor=1, story_0=11, event_id=11)
ch.expect("greeted", story_0=11, message_active=0,
          enemies=lambda e: [s["kind"] for s in e[:2]] == [121, 7])
ch.expect("walked", cell=lambda c: c[0] == 5 and c[1] >= 9)
ch.expect("won")
ch.expect("second-battle", story_0=12, event_id=12, message_active=0,
          enemies=lambda e: sum(s["kind"] == 7 and s["hp"] > 0 for s in e) == 2)
ch.expect("second-won")
ch.expect("third-battle")
