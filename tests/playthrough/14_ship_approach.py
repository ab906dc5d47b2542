#!/usr/bin/env python3
# The last chapter, second half: the approach's last three rooms walked through,
# the deck where the story ends, and home to the next morning.
from chapter import Chapter

ch = Chapter("14_ship_approach")
ch.new_game()
ch.hold("KEY_RETURN", 320)
ch.wait(20)
for i, v in ((0, 116), (3, 50), (4, 20), (5, 40), (7, 20), (8, 50)):
    ch.set("story", i, v)
ch.set("flag", 20, 1)
ch.set("flag", 21, 1)
ch.warp(11, 11, 7, 7)            # where the first room's event sends her
ch.checkpoint("room-11")
ch.hold("KEY_RIGHT", 320)        # facing north: east along the row
ch.dump("r11-east")
ch.hold("KEY_RETURN", 600)       # 2005, then the third room
ch.wait(30)
ch.checkpoint("room-12")
ch.hold("KEY_UP", 60)            # facing south: two cells south
ch.dump("r12-south")
ch.hold("KEY_RIGHT", 300)        # then west
ch.dump("r12-west")
ch.hold("KEY_RETURN", 1900)      # 2006, the longest talk, then the last room
ch.wait(30)
ch.checkpoint("room-13")
ch.hold("KEY_RIGHT", 320)        # facing north: east along the row
ch.dump("r13-east")
ch.hold("KEY_RETURN", 900)       # 2007, then the deck
ch.wait(30)
ch.checkpoint("deck")
ch.hold("KEY_RETURN", 500)       # 2008: the end, and home
ch.wait(40)
ch.checkpoint("home")
ch.run()
ch.expect("room-11", area=11, floor=11, cell=[7, 7], story_0=116, message_active=0)
ch.expect("r11-east", cell=lambda c: c[0] > 11, story_0=117, event_id=2005)
ch.expect("room-12", area=11, floor=12, cell=[12, 9], story_0=117, message_active=0)
ch.expect("r12-south", cell=[12, 7])
ch.expect("r12-west", cell=lambda c: c[0] <= 8, story_0=118, event_id=2006)
ch.expect("room-13", area=11, floor=13, cell=[7, 7], story_0=118, message_active=0)
ch.expect("r13-east", cell=lambda c: c[0] > 11, story_0=119, event_id=2007)
ch.expect("deck", area=35, floor=50, story_0=120, event_id=2008)
ch.expect("home", area=0, story_0=120, menu_open=1, message_active=0, day=1)
