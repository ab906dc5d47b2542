#!/usr/bin/env python3
# The gold trial: a Thursday afternoon on the castle grounds after the old
# castle, the trial's warning, the trial itself at the west gate, its defeat
# (its long fight played short) and what the guide says after it.
from chapter import Chapter

ch = Chapter("16_gold_trial")
ch.new_game()
ch.hold("KEY_RETURN", 320)
ch.wait(20)
ch.set("story", 0, 100)          # the next morning after the old castle
ch.set("flag", 20, 1)
ch.set("flag", 21, 1)
ch.set("weekday", 0, 5)
ch.warp(1, 0, 7, 17)
ch.set("clock", 0, 20)
ch.wait(10)
ch.hold("KEY_RETURN", 150)       # the warning
ch.wait(20)
ch.dump("warning")
ch.hold("KEY_DOWN", 25)          # a step south ends a turn: the trial comes
ch.wait(40)
ch.checkpoint("trial")
for s in range(5):
    ch.set("enemy_hp", s, 1)
ch.hold("KEY_DOWN", 25)          # up to the trial
for _ in range(8):
    ch.press("KEY_RETURN", gap=30)   # strike south
ch.wait(40)
ch.dump("struck")
ch.hold("KEY_RETURN", 700)
ch.wait(30)
ch.checkpoint("after-trial")
ch.run()
ch.expect("warning", story_0=101, event_id=3955, message_active=0)
ch.expect("trial", story_0=102, enemies=lambda e: any(s["kind"] == 100 for s in e))
ch.expect("struck")
ch.expect("after-trial", story_0=110, event_id=805, message_active=0, day=5,
          enemies=lambda e: not any(s["kind"] == 100 for s in e))
