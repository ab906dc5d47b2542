#!/usr/bin/env python3
# The ship's quest line, deck by deck: the hill ruins' memory the sixth deck
# sends her to and the seventh deck's fight (the upper decks: chapter 20).
from chapter import quest_chapter, go, play_event, play_event_let_go, finish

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
# The deck's guardian walks up to her as soon as the event ends: decide is let
# go as its last line closes and the fight is finished at once.
play_event_let_go(ch, 2030)
ch.dump("seventh-deck-fight")
finish(ch, 105)
play_event(ch, 2035)
ch.checkpoint("seventh-deck-won")
ch.run()

ch.expect("ship-boarding", area=19, floor=0, story_10=1, message_active=0)
ch.expect("ruins-memory", area=35, floor=51, story_10=5, event_id=2010)
ch.expect("back-on-sixth-deck", area=19, floor=6, story_10=5, message_active=0)
ch.expect("seventh-deck-fight", area=19, floor=7, story_10=20, event_id=2030, hp=lambda h: h > 0,
          enemies=lambda e: any(s["kind"] == 105 for s in e))
ch.expect("seventh-deck-won", area=19, floor=7, story_10=30, message_active=0)
