#!/usr/bin/env python3
# The village: its first visit's talk, then the general store walked into, an
# item bought, a second one refused for want of money, and the store left.
# (The shops only sell to her; nothing can be sold to them.)
from chapter import start_morning

ch = start_morning("17_shops")
ch.set("story", 0, 40)
ch.set("flag", 21, 1)
ch.warp(9, 0, 8, 22)
ch.set("coin", 0, 500)
ch.hold("KEY_RETURN", 700)       # the village's first-visit talk
ch.wait(20)
ch.checkpoint("village")
ch.hold("KEY_RIGHT", 40)         # east onto the store's door
ch.wait(20)
ch.checkpoint("store")
ch.press("KEY_RETURN", gap=40)   # buy the first entry
ch.checkpoint("bought")
ch.set("coin", 0, 0)
ch.press("KEY_RETURN", gap=40)   # again, with an empty purse
ch.checkpoint("no-money")
ch.press("KEY_X", gap=40)        # out to the main menu
ch.dump("menu")
ch.press("KEY_X", gap=40)
ch.dump("closed")
ch.run()
ch.expect("village", area=9, floor=0, flag_22=1, message_active=0, gold=500)
store = ch.expect("store", screen=25, menu_open=1, gold=500)
bought = ch.expect("bought", screen=25, menu_open=1, gold=lambda g: 0 < 500 - g <= 500,
                   bag=lambda b: b.count(10) == store["bag"].count(10) + 1)
ch.expect("no-money", screen=25, gold=0, bag=bought["bag"])
ch.expect("menu", screen=0, menu_open=1)
ch.expect("closed", menu_open=0, area=9)
