#!/usr/bin/env python3
# The cave's story, floor by floor, from where the castle grounds leave it, to
# the cave's end, the ruins beyond it walked into, and home to the next day.
from chapter import start_morning, play_steps, check_steps

steps = [
    ((6, 0), lambda x, z: z == 4, 0, 58, "cave-entrance!"),
    ((6, 1), lambda x, z: z == 4, 0, 60, "maze"),
    ((6, 5), lambda x, z: z == 27, 0, 61, "grass-field"),
    ((6, 6), lambda x, z: z == 3, 0, 62, "grass-field-east"),
    ((6, 6), lambda x, z: z >= 7, 0, 65, "grass-field-north!"),
    ((6, 7), lambda x, z: True, 0, 68, "deep-grass"),
    ((6, 8), lambda x, z: True, 0, 69, "cave-last!"),
]
ch = start_morning("06_cave")
for what, i, v in (("story", 0, 40), ("story", 2, 2), ("flag", 21, 1)):
    ch.set(what, i, v)
play_steps(ch, steps)
ch.hold("KEY_RETURN", 500)       # the cave's last talk ends on the castle's ruins
ch.wait(30)
ch.checkpoint("ruins")
ch.hold("KEY_UP", 60)            # facing west: two cells on
ch.dump("ruins-west")
ch.hold("KEY_RETURN", 700)
ch.wait(40)
ch.checkpoint("home")
ch.run()
check_steps(ch, steps)
ch.expect("ruins", area=1, floor=50, cell=[8, 7], story_0=69, message_active=0)
ch.expect("ruins-west", cell=lambda c: c[0] <= 6, story_0=80, event_id=526)
ch.expect("home", area=0, story_0=80, menu_open=1, message_active=0, day=1)
