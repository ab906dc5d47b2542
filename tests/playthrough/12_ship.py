#!/usr/bin/env python3
# The ship's quest line, deck by deck: the hill ruins' memories the decks send
# her to, the two fights and the last deck.
from chapter import quest_chapter, go, play_event, finish

ch = quest_chapter("12_ship")
go(ch, 19, 0)
play_event(ch, 2009)
ch.checkpoint("ship-boarding")
go(ch, 19, 6)                      # the sixth deck sends her to the ruins' memory
play_event(ch, 2021, extra=90)
ch.dump("ruins-memory")
play_event(ch, 2010, extra=120)    # and the memory ends back on the sixth deck
ch.checkpoint("back-on-sixth-deck")
go(ch, 19, 7, lambda x, z: z >= 48)
play_event(ch, 2030)
ch.dump("seventh-deck-fight")
finish(ch, 105)
play_event(ch, 2035)
ch.checkpoint("seventh-deck-won")
go(ch, 19, 9)                      # the ninth and tenth decks: two more memories
play_event(ch, 2011, extra=120)
ch.dump("ninth-deck-memory")
go(ch, 19, 10)
play_event(ch, 2012, extra=120)
ch.dump("tenth-deck-memory")
go(ch, 19, 11, lambda x, z: 27 <= z <= 36)
play_event(ch, 2038)
ch.dump("eleventh-deck")
go(ch, 19, 11, lambda x, z: z > 36)
play_event(ch, 2040)
ch.dump("eleventh-deck-fight")
finish(ch, 106)
play_event(ch, 2045, extra=90)     # the won fight leads to the last deck
play_event(ch, 2046, extra=150)    # whose event sends her home
ch.checkpoint("ship-done")
ch.run()

ch.expect("ship-boarding", area=19, floor=0, story_10=1, message_active=0)
ch.expect("ruins-memory", area=35, floor=51, story_10=5, event_id=2010)
ch.expect("back-on-sixth-deck", area=19, floor=6, story_10=5, message_active=0)
ch.expect("seventh-deck-fight", area=19, floor=7, story_10=20, message_active=0,
          enemies=lambda e: any(s["kind"] == 105 for s in e))
ch.expect("seventh-deck-won", area=19, floor=7, story_10=30, message_active=0)
ch.expect("ninth-deck-memory", area=19, floor=9, story_10=32, message_active=0)
ch.expect("tenth-deck-memory", area=19, floor=10, story_10=35, message_active=0)
ch.expect("eleventh-deck", area=19, floor=11, story_10=38, message_active=0)
ch.expect("eleventh-deck-fight", area=19, floor=11, story_10=40,
          enemies=lambda e: any(s["kind"] == 106 for s in e))
ch.expect("ship-done", area=0, story_10=100, message_active=0)  # home
