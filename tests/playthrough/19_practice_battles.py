#!/usr/bin/env python3
# The hill ruins' practice ground: the guide's greeting, the sleeping practice
# enemy walked up to and struck down (its HP played short), and the guide's
# next two battles won, the day's praise, the floor above and home.
from chapter import start_morning, play_event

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
ch.hold("KEY_LEFT", 44)          # west, then north: the west one wakes and comes
ch.hold("KEY_UP", 44)
for _ in range(2):
    ch.press("KEY_RETURN", gap=30)
ch.dump("west-won")
ch.hold("KEY_RIGHT", 110)        # east towards the other, which wakes
ch.hold("KEY_UP", 22)
ch.press("KEY_RIGHT", hold=3, gap=20)   # a step into it turns her to face it
for _ in range(2):
    ch.press("KEY_RETURN", gap=30)
ch.dump("second-won")
ch.hold("KEY_RETURN", 400)       # the last battle's call (13)
ch.wait(20)
ch.checkpoint("third-battle")
ch.set("enemy_hp", 1, 1)         # the fast one, at the ground's west end
ch.hold("KEY_LEFT", 70)          # west along the row until it wakes and meets her
for _ in range(6):               # turned to it where it stands beside her, and struck
    ch.press("KEY_D", gap=10)
    ch.press("KEY_RETURN", gap=30)
ch.dump("third-won")
play_event(ch, 14, extra=120)    # the day's praise; up to the next floor
ch.dump("upper-floor")
ch.hold("KEY_RETURN", 100)       # the trials ahead (15), up to its last line;
ch.wait(80)                      # one press ends it (decide held past the end
ch.press("KEY_RETURN", gap=60)   # would choose on the home screen)
ch.checkpoint("home")
ch.run()
ch.expect("ground", area=35, floor=1, story_0=11, event_id=11)
ch.expect("greeted", story_0=11, message_active=0,
          enemies=lambda e: [s["kind"] for s in e[:2]] == [121, 7])
ch.expect("walked", cell=lambda c: c[0] == 5 and c[1] >= 9)
ch.expect("won")
ch.expect("second-battle", story_0=12, event_id=12, message_active=0,
          enemies=lambda e: sum(s["kind"] == 7 and s["hp"] > 0 for s in e) == 2)
ch.expect("west-won", story_0=12, enemies=lambda e: sum(s["kind"] == 7 and s["hp"] > 0 for s in e) == 1)
ch.expect("second-won", enemies=lambda e: not any(s["kind"] == 7 and s["hp"] > 0 for s in e))
ch.expect("third-battle", story_0=13, event_id=13, message_active=0, cell=[7, 7],
          enemies=lambda e: any(s["kind"] == 1 and s["hp"] > 0 for s in e))
ch.expect("third-won", enemies=lambda e: not any(s["kind"] == 1 and s["hp"] > 0 for s in e))
ch.expect("upper-floor", area=35, floor=2, story_0=15, event_id=15, message_active=1)
ch.expect("home", screen=55, menu_open=1, story_0=15, event_id=15, message_active=0,
          day=lambda d: d != 7)
