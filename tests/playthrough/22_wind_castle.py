#!/usr/bin/env python3
# The wind tower's line after its top: the sixth floor's warp stone to the
# relay floor, a circle woken with a wind spirit caught beside it, the castle
# grounds' painting, the three turrets stopped with earth stones, the shadow
# over the house, and the house itself.
from chapter import quest_chapter, go, play_event, walk, walk_to, finish


def step(ch, key, cells):
    """One tap of a direction key per cell: a step each."""
    for _ in range(cells):
        ch.press(key, gap=28)


def strike(ch, tag):
    """Decide on the cell ahead once she stands still, then a dump."""
    ch.wait(20)
    ch.press("KEY_RETURN", gap=60)
    ch.dump(tag)


# The top is won (the byte at 15); she carries one white stone by then.
ch = quest_chapter("22_wind_castle", sets=(("story", 0, 40), ("flag", 21, 1), ("story", 5, 15),
                                           ("stone", 0, 1)))
go(ch, 5, 6, lambda x, z: (x, z) == (22, 17))
ch.checkpoint("sixth-floor")
walk(ch, "KEY_DOWN", 1)
walk(ch, "KEY_LEFT", 2)            # onto the warp stone at (20, 16)
ch.wait(60)
ch.checkpoint("relay")
# The wind spirit beside the far circle: caught with the white stone, set
# into the circle as a wind stone, and the circle taken.
walk_to(ch, 5, 20, (34, 37), lambda x, z: (x, z) == (37, 37))
strike(ch, "caught")
ch.press("KEY_C", gap=30)          # the wind stone chosen
ch.hold("KEY_RIGHT", 60)           # up onto the spirit's cell
ch.wait(30)
strike(ch, "circle-woken")
walk(ch, "KEY_RIGHT", 1)
ch.wait(60)
ch.checkpoint("castle-arrival")
play_event(ch, 667)
ch.checkpoint("painting")
# Three earth stones by then (a checkpoint between events); each turret takes
# one, set from the cell beside it.
ch.set("stone", 4, 3)
ch.press("KEY_C", gap=30)          # the earth stone chosen
step(ch, "KEY_RIGHT", 2)
step(ch, "KEY_DOWN", 1)            # (3, 5), facing the south turret
strike(ch, "south-turret")
step(ch, "KEY_RIGHT", 1)
step(ch, "KEY_UP", 1)
step(ch, "KEY_RIGHT", 1)
step(ch, "KEY_LEFT", 1)            # (4, 6), facing the middle turret
strike(ch, "middle-turret")
step(ch, "KEY_RIGHT", 1)
step(ch, "KEY_UP", 2)
step(ch, "KEY_LEFT", 1)            # (4, 8), facing the north turret
strike(ch, "north-turret")
play_event(ch, 670)                # the hooded woman, and the shadow over the house
ch.checkpoint("shadow")
finish(ch, 98, settle=150)         # the shadow, beaten
play_event(ch, 675, extra=120)     # the light from the house takes her there
ch.checkpoint("house")
step(ch, "KEY_RIGHT", 4)
play_event(ch, 676, extra=240)
ch.checkpoint("home")
ch.run()


def objects(d):
    return {(x, z): o for x, z, o in d["objects"]}


d = ch.expect("sixth-floor", area=5, floor=6, story_5=16)
assert objects(d).get((20, 16)) == 31, "sixth-floor: no warp stone at (20, 16)"
ch.expect("relay", area=5, floor=20, cell=[34, 37], story_5=16)
d = ch.expect("caught", cell=[37, 37], stones=lambda s: s[0] == 0 and s[3] == 1)
assert (38, 37) not in objects(d), "caught: the wind spirit is still there"
d = ch.expect("circle-woken", cell=[38, 37], stones=lambda s: s[3] == 0, flags=lambda f: f[43] == 1)
assert objects(d).get((39, 37)) == 31, "circle-woken: no warp stone on the circle (39, 37)"
# The byte passes 17 on arrival and the painting's event moves it on to 20.
ch.expect("castle-arrival", area=1, floor=0, cell=[1, 6], event_id=667, story_5=20)
ch.expect("painting", area=1, floor=0, event_id=667, story_5=20, message_active=0)
for tag, left in [("south-turret", 2), ("middle-turret", 1)]:
    ch.expect(tag, area=1, floor=0, story_5=20, stones=lambda s, n=left: s[4] == n)
ch.expect("north-turret", stones=lambda s: s[4] == 0, event_id=670, story_5=24)
d = ch.expect("shadow", area=1, floor=0, cell=[7, 3], event_id=670, story_5=24, message_active=0)
assert d["map_flags"][6] == 120, f"shadow: scene state {d['map_flags'][6]}"
assert [e["kind"] for e in d["enemies"] if e["kind"] and e["kind"] != 121] == [98], d["enemies"]
assert all(objects(d).get((3, z)) == 24 for z in (4, 6, 8)), "shadow: the turrets' stones not taken"
ch.expect("house", area=11, floor=5, cell=[7, 7], event_id=675, story_5=30, message_active=0)
ch.expect("home", area=0, event_id=676, story_5=40, message_active=0, day=1)
