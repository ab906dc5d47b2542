#!/usr/bin/env python3
# Day one's castle grounds: the walk north through the grounds' events, the
# first elemental stone, then the west path walked onto and the way east to
# the old castle that ends the prologue.
from chapter import start_morning, play_steps, check_steps

steps = [
    ((1, 0), lambda x, z: z < 17 and x < 40, 0, 24, "grounds-gate!"),
    ((1, 0), lambda x, z: 17 <= z < 32, 0, 25, "grounds-south"),
    ((1, 0), lambda x, z: 32 <= z < 47 and x != 11 and x != 15 and x != 26, 0, 26, "grounds-middle"),
    ((1, 0), lambda x, z: 47 <= z < 53, 0, 27, "grounds-north"),
    ((1, 0), lambda x, z: z >= 54, 0, 28, "grounds-far-north!"),
    ((1, 0), lambda x, z: z >= 54, 0, 29, "first-stone", [("stone", 1, 1)]),
    ((1, 0), lambda x, z: z == 53, 0, 30, "stone-taken!"),
]
ch = start_morning("05_castle_grounds")
ch.set("story", 0, 15)
play_steps(ch, steps)
# The west path: from its north end one step south onto the path's cells.
ch.warp(1, 0, 11, 40, settle=30)
ch.hold("KEY_DOWN", 20)
ch.dump("west-path")
ch.hold("KEY_RETURN", 330)
ch.wait(30)
ch.hold("KEY_DOWN", 45)          # south to the long east-west row
ch.dump("west-row")
ch.hold("KEY_RIGHT", 100)        # east until the way to the castle opens
ch.dump("east")
ch.hold("KEY_RETURN", 700)
ch.wait(30)
ch.checkpoint("prologue-over")
ch.run()
check_steps(ch, steps)
ch.expect("west-path", cell=[11, 39], story_0=31, event_id=31)
ch.expect("west-row", cell=[11, 37], story_0=31)
ch.expect("east", cell=[15, 37], story_0=40, event_id=32)
ch.expect("prologue-over", area=1, floor=0, story_0=40, message_active=0, level=1)
