#!/usr/bin/env python3
# A fight on the castle grounds: two of the weakest enemies walk up to her and
# fall to her staff; their aether brings her second level and their coins.
from chapter import Chapter, at_least

ch = Chapter("02_fight_level_up")
ch.new_game()
ch.hold("KEY_RETURN", 320)
ch.wait(20)
ch.set("story", 0, 40)           # the prologue is over
ch.set("flag", 20, 1)
ch.set("flag", 21, 1)
ch.warp(1, 0, 37, 37)
ch.spawn(1, 37, 38)
ch.spawn(1, 37, 39)
ch.wait(10)
ch.checkpoint("enemies")
for _ in range(22):
    ch.press("KEY_RETURN", gap=20)   # strike north
ch.wait(60)
ch.checkpoint("after-fight")
ch.run()
ch.expect("enemies", area=1, floor=0, level=1, exp=0,
          enemies=lambda e: [s["kind"] for s in e[:2]] == [1, 1])
d = ch.expect("after-fight", level=2, exp=at_least(7), gold=at_least(1), hp=at_least(1))
# The two she fought are gone; a random encounter may have taken a freed slot
# since, further off.
near = [s for s in d["enemies"] if s["kind"] == 1 and s["hp"] > 0
        and abs(s["cell"][0] - 37) <= 1 and 37 <= s["cell"][1] <= 40]
assert not near, d["enemies"]
