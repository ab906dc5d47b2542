#!/usr/bin/env python3
# The last chapter, first half: with every trial behind her she is shown the way
# to the dream ship: the castle grounds, the wind tower's top, the hill of the
# ship's sighting, and the first room of the approach walked to its far side.
from chapter import Chapter

ch = Chapter("13_final_chain")
ch.new_game()
ch.hold("KEY_RETURN", 320)
ch.wait(20)
for i, v in ((0, 110), (3, 50), (4, 20), (5, 40), (7, 20), (8, 50)):
    ch.set("story", i, v)
ch.set("flag", 20, 1)
ch.set("flag", 21, 1)
ch.warp(1, 0, 37, 37)            # the castle grounds, entered anew
ch.dump("grounds")
ch.hold("KEY_RETURN", 200)       # 2001 ends with the warp to the tower's top
ch.wait(30)
ch.checkpoint("tower-top")
ch.hold("KEY_RETURN", 500)       # 2002, then on to the hill
ch.wait(30)
ch.checkpoint("hill")
ch.hold("KEY_RETURN", 600)       # 2003, then the first room of the approach
ch.wait(30)
ch.checkpoint("room-10")
# She arrives facing west: left on the keys is south, up is west.
ch.hold("KEY_LEFT", 60)
ch.dump("r10-south")
ch.hold("KEY_UP", 200)           # west along the row until 2004 starts
ch.dump("r10-west")
ch.hold("KEY_RETURN", 900)
ch.wait(30)
ch.checkpoint("room-11")
ch.run()
ch.expect("grounds", area=1, floor=0, story_0=113, event_id=2001, message_active=1)
ch.expect("tower-top", area=5, floor=20, story_0=114, event_id=2002)
ch.expect("hill", area=1, floor=55, story_0=115, event_id=2003)
ch.expect("room-10", area=11, floor=10, cell=[13, 9], story_0=115, message_active=0)
ch.expect("r10-south", cell=[13, 7])
ch.expect("r10-west", cell=lambda c: c[0] <= 8, story_0=116, event_id=2004)
ch.expect("room-11", area=11, floor=11, cell=[7, 7], story_0=116, message_active=0, level=1, day=7)
