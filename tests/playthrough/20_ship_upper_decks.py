#!/usr/bin/env python3
# The ship's upper decks, from the seventh deck's fight won: the two memories
# of the hill ruins the ninth and tenth decks send her to, the eleventh deck's
# fight and the last deck, whose event sends her home for the next day.
from chapter import quest_chapter, go, play_event, finish

ch = quest_chapter("20_ship_upper_decks", (("story", 0, 40), ("flag", 21, 1), ("story", 10, 30)))
go(ch, 19, 9)
play_event(ch, 2011, extra=120)
ch.checkpoint("ninth-deck-memory")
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
# The won fight's event (2045) leads to the last deck, whose event (2046)
# starts as she arrives; decide held through the floor change is not taken on
# the new deck, so it is let go and pressed again. Held up to 2046's last
# line, then one press: decide held past the end would choose on the home screen.
ch.hold("KEY_RETURN", 250)
ch.wait(20)
ch.dump("last-deck")
ch.hold("KEY_RETURN", 190)
ch.wait(60)
ch.press("KEY_RETURN", gap=60)
ch.checkpoint("home")
ch.run()

ch.expect("ninth-deck-memory", area=19, floor=9, story_10=32, message_active=0)
ch.expect("tenth-deck-memory", area=19, floor=10, story_10=35, message_active=0)
ch.expect("eleventh-deck", area=19, floor=11, story_10=38, message_active=0)
ch.expect("eleventh-deck-fight", area=19, floor=11, story_10=40,
          enemies=lambda e: any(s["kind"] == 106 for s in e))
ch.expect("last-deck", area=19, floor=12, story_10=100, event_id=2046, message_active=1)
ch.expect("home", screen=55, menu_open=1, story_10=100, event_id=2046, message_active=0,
          day=lambda d: d != 7)
