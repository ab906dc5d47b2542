#!/usr/bin/env python3
# The old castle's top floor: the golden guardian waits in the south-east hall;
# she walks up to it and the scene there plays to its end (the guardian leaves).
from chapter import Chapter

ch = Chapter("15_old_castle")
ch.new_game()
ch.hold("KEY_RETURN", 320)
ch.wait(20)
ch.set("story", 0, 80)           # the cave is behind her
ch.set("flag", 20, 1)
ch.set("flag", 21, 1)
ch.warp(2, 2, 31, 4)
ch.checkpoint("hall")
ch.hold("KEY_UP", 60)            # north towards the guardian
ch.dump("walked")
ch.hold("KEY_RETURN", 900)
ch.wait(30)
ch.checkpoint("after-801")
ch.run()
ch.expect("hall", area=2, floor=2, story_0=80, message_active=0,
          enemies=lambda e: any(s["kind"] == 100 for s in e))
ch.expect("walked", story_0=105, event_id=801, message_active=1)
ch.expect("after-801", area=2, floor=2, story_0=105, message_active=0, cell=[32, 8],
          enemies=lambda e: not any(s["kind"] == 100 for s in e))
