#!/usr/bin/env python3
# The menus in the field: the spell list from its own key, back to the main
# menu, the item bag, and an item used from it (the shop is not reached yet).
from chapter import Chapter

ch = Chapter("03_menus_bag_spells")
ch.new_game()
ch.hold("KEY_RETURN", 320)
ch.wait(20)
ch.set("story", 0, 40)
ch.set("flag", 21, 1)
ch.warp(1, 0, 37, 37)
ch.dump("field")
ch.press("KEY_A", gap=40)
ch.checkpoint("spells")
ch.press("KEY_X", gap=40)
ch.checkpoint("main-menu")
ch.press("KEY_UP", gap=20)       # the menu comes back on the spell row
ch.press("KEY_RETURN", gap=40)
ch.checkpoint("bag")
ch.press("KEY_RETURN", gap=40)
ch.checkpoint("bag-item")
ch.press("KEY_RETURN", gap=60)
ch.checkpoint("bag-item-used")
for _ in range(4):
    ch.press("KEY_X", gap=30)
ch.dump("closed")
ch.run()
ch.expect("field", menu_open=0, message_active=0)
ch.expect("spells", screen=1, menu_open=1)
ch.expect("main-menu", screen=0, menu_open=1)
ch.expect("bag", screen=20, menu_open=1)
# Decide on the bag's first slot uses what lies there (the day's first item):
# the slot empties, the bag closes and the use takes a turn of the day clock.
field = ch.state("field")
used = ch.expect("bag-item", menu_open=0, bag=lambda b: b[0] == 0 and b[1:] == field["bag"][1:])
assert used["clock"] > field["clock"], (used["clock"], field["clock"])
ch.expect("closed", menu_open=0, message_active=0)
