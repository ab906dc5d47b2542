"""Writes an input script for the real game, frame by frame.

key(k) presses and releases a key and moves on by gap frames; at(cmd) puts a
script command at the current frame; shot(name) takes a screenshot and dumps
the state under that name in the output folder.
"""


class Script:
    def __init__(self, out, name, gap=30):
        self.out, self.name, self.gap = out, name, gap
        self.lines, self.f = [], 90

    def key(self, k, gap=None):
        self.lines += [f"{self.f} down {k}", f"{self.f + 2} up {k}"]
        self.f += self.gap if gap is None else gap

    def keys(self, k, n, gap=None):
        for _ in range(n):
            self.key(k, gap)

    def at(self, cmd, gap=0):
        self.lines.append(f"{self.f} {cmd}")
        self.f += gap

    def shot(self, name):
        self.at(f"screenshot {self.out}/{name}.png")
        self.at(f"dump {self.out}/{name}.json", 2)

    def talk_through(self):  # an arrival's story event
        self.keys("KEY_Z", 25, 30)

    def write(self):
        self.at("quit")
        with open(f"{self.out}/{self.name}.txt", "w") as f:
            f.write("\n".join(self.lines) + "\n")
