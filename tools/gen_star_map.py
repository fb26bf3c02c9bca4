#!/usr/bin/env python3
"""Writes the rows of the built-in star map as C++ data.

Run by hand, never by the build:

    python3 tools/gen_star_map.py [--seed N] [--out src/game/universe/star_map_table.cpp]

and commit the output. Client and server compile the same committed file, so the names that
enter a session digest are the same on both sides. Everything is drawn from one seeded
generator; the shape (counts, id blocks, row orders, the stock sector, the link network's
split and degree spread, factions and base entries) is fixed below and checked before the
file is written.
"""

import argparse
import collections
import os
import random
import sys

DEFAULT_SEED = 52817
DEFAULT_OUT = "src/game/universe/star_map_table.cpp"

# ---------------------------------------------------------------------------------------------
# Fixed shape

SECTOR_ORDER = [1, 0] + list(range(2, 15))
# Quadrant ids of each sector in its row's order, and star systems per quadrant (ascending id).
SECTOR_QUADRANTS = {0: [1, 3, 2, 0], 4: [16]}
QUADRANT_SIZES = {
    0: 5, 1: 1, 2: 2, 3: 5,
    4: 12, 5: 18, 6: 16, 7: 5,
    8: 13, 9: 14, 10: 15, 11: 17,
    12: 14, 13: 9, 14: 15, 15: 13,
    16: 1,
    17: 8, 18: 16, 19: 20, 20: 7,
    21: 15, 22: 16, 23: 15, 24: 18,
    25: 17, 26: 16, 27: 18, 28: 21,
    29: 18, 30: 13, 31: 15, 32: 23,
    33: 7, 34: 2, 35: 8, 36: 9,
    37: 6, 38: 17, 39: 18, 40: 8,
    41: 19, 42: 16, 43: 18, 44: 18,
    45: 18, 46: 18, 47: 14, 48: 24,
    49: 11, 50: 9, 51: 14, 52: 16,
    53: 16, 54: 20, 55: 10, 56: 5,
}
QUADRANT_ORDER = [4, 5, 6, 7, 0, 1, 2, 3] + list(range(8, 57))
SYSTEM_BLOCK_ORDER = [0, 2, 3, 16, 6, 26, 28, 22, 24, 48, 47, 5, 42, 45, 15, 46, 4, 25, 54, 23,
                      43, 41, 29, 32, 27, 11, 49, 30, 7, 37, 38, 39, 40, 8, 9, 10, 12, 13, 14,
                      17, 18, 19, 20, 21, 31, 33, 34, 36, 35, 44, 50, 51, 52, 53, 55, 56, 1]

# Sector: (star systems with base entries, base entries, {faction: star systems}).
SECTOR_SHAPE = {
    0: (0, 0, {0: 13}),
    1: (27, 53, {0: 47, 5: 4}),
    2: (29, 67, {0: 5, 1: 52, 4: 2}),
    3: (26, 66, {1: 51}),
    4: (1, 3, {1: 1}),
    5: (32, 59, {0: 47, 5: 4}),
    6: (39, 114, {0: 64}),
    7: (36, 108, {0: 48, 1: 11, 2: 13}),
    8: (34, 62, {1: 69}),
    9: (17, 33, {1: 26}),
    10: (25, 76, {0: 45, 5: 4}),
    11: (41, 101, {0: 57, 1: 5, 2: 9}),
    12: (37, 102, {0: 10, 1: 39, 2: 23, 4: 2}),
    13: (31, 65, {1: 50}),
    14: (20, 57, {0: 1, 1: 29, 2: 1, 3: 14, 4: 1, 5: 5}),
}
# Star systems by number of base entries.
BASE_HISTOGRAM = {1: 164, 2: 97, 3: 50, 4: 26, 5: 25, 6: 18, 7: 6, 8: 5, 9: 2, 10: 1, 11: 1}
BASE_TYPES = [("Rocky", 484), ("Oceanic", 116), ("Oceanic Ammonia", 78), ("Industrial", 63),
              ("Volcanic", 57), ("University", 53), ("Overgrown", 49), ("Pleasure", 43),
              ("Molten", 11), ("Ice", 7), ("Arid", 3), ("Frozen Ammonia", 2)]
NAMED_BASE_SYSTEM = 819

# Linked star system pairs between sectors.
SECTOR_LINKS = {
    (0, 1): 3, (0, 2): 5, (0, 6): 3, (1, 5): 2, (2, 3): 6, (2, 7): 4, (3, 4): 1, (3, 8): 6,
    (4, 8): 2, (5, 6): 4, (5, 10): 3, (6, 7): 8, (6, 11): 4, (7, 8): 14, (7, 11): 1,
    (7, 12): 17, (7, 13): 1, (8, 9): 1, (8, 11): 1, (8, 13): 7, (9, 13): 1, (10, 11): 4,
    (11, 12): 18, (11, 14): 7, (12, 13): 8, (12, 14): 4,
}
PAIRS_WITHIN_QUADRANT = 766
PAIRS_WITHIN_SECTOR = 230
PAIRS_TOTAL = 1131
# Rows by link count: 1, 2, 3-5, 6-9, 10 or more (at most 24).
DEGREE_BUCKETS = {1: 183, 2: 177, 3: 323, 6: 62, 10: 7}
MAX_LINKS = 24
ASCENDING_ROWS = 149
# Link ends every quadrant keeps for links out of it, beyond its own spanning tree.
MIN_OUTWARD_ENDS = 3

NUMBERED_SYSTEMS = 161
NUMBERED_QUADRANTS = 22

# Names other parts of the system look up.
FIXED_SECTOR_NAMES = {0: "Corvane", 2: "Grz'Mekt", 3: "Skorn Bel", 8: "Vorrak", 9: "Orvo",
                      14: "Stavenmark"}
FIXED_QUADRANT_NAMES = {0: "Cressmere", 1: "Tavonne", 2: "Quillan", 3: "Morwen",
                        21: "Lathmoor", 30: "Kes'a'voth"}
FIXED_SYSTEM_NAMES = {200: "Corvane", 201: "Dunmere", 202: "Wrenholt", 801: "Ystrel"}
# Kes'a'voth (6) is system 1025: the quadrant's first two rows keep names of their own and the
# numbers run in id order from 1020.
KESAVOTH_QUADRANT = 30
KESAVOTH_OWN_NAMES = 2
SECTOR_WITHOUT_NAMESAKE = 12


def sector_quadrants(s):
    if s in SECTOR_QUADRANTS:
        return SECTOR_QUADRANTS[s]
    if s <= 3:
        return list(range(4 * s, 4 * s + 4))
    return list(range(17 + 4 * (s - 5), 21 + 4 * (s - 5)))


# ---------------------------------------------------------------------------------------------
# Names

# Places of other games and of well-known fiction, and short real places that syllables can
# fall on; any generated name that matches one (ignoring case, blanks and punctuation) is
# drawn again.
BLOCKED = """
troy perry oxford achilles gaea junction palan pyrenees regallis nexus rygannon edom hector
jolson basra siva liverpool speke kilrah vega enigma gemini raxis manchester saxtogue nitir
lave leesti diso zaonce riedquat tionisla orerve reorte isinor tibedied lerelace zaalela
usleri ensoreus onrira xeer raxxla achenar alioth shinrarta lugh sol liberty manhattan
bretonia kusari rheinland sirius tatooine hoth endor naboo coruscant alderaan dagobah bespin
kashyyyk mustafar yavin kessel jakku scarif jedha ryloth corellia mandalore kamino geonosis
utapau mygeeto felucia dathomir lothal exegol ilum dantooine taris korriban malachor vulcan
romulus remus qonos kronos bajor cardassia ferenginar risa betazed andoria tellar talos
khitomer nimbus thessia palaven tuchanka rannoch surkesh omega citadel feros noveria virmire
ilos horizon illium arrakis caladan kaitain tleilax ecaz richese trantor terminus anacreon
kalgan siwenna cadia fenris macragge baal catachan nostramo caliban terra stanton pyro nyx
castra hurston arccorp jita amarr dodixie rens hek caldari gallente minmatar yulai amamake
reach harvest sanghelios onyx orion antares mentar sakkra psilon klackon mrrshan alkari
bulrathi darlok meklar gnolam arth velox thrynn elowan spemin hiigara kharak regina
persephone ariel miranda whitefall beaumonde mordor gondor rohan rivendell moria isengard
eriador numenor narnia hyperion pern solaris gethen anarres urras helliconia krypton
gallifrey skaro mongo arrax kobol caprica tauron picon sagittaron gemenon leonis aerilon
virgon canceron libran scorpia aquaria tython zakuul ziost voss belsavis ilum hutta nar
lima rome oslo riga baku doha kiev kyiv lyon nice bern sana mali chad cuba peru iran iraq
oman togo laos fiji tonga samoa nauru palau malta aden basel bonn graz linz kobe nara osaka
tokyo seoul delhi dhaka goa agra pune lagos accra dakar tunis cairo luxor gaza tyre sidon
petra ur uruk sparta athens crete rhodes corinth delos naxos paros kos samos argos thebes
memphis sardis tarsus antioch aleppo homs hama mosul tabriz shiraz yazd herat balkh merv
bukhara khiva osh omsk tomsk perm ufa kazan samara tula kursk pskov tver minsk brest vilnius
kaunas tallinn tartu narva turku oulu umea kiruna bergen bodo alta lund malmo varna ruse
sofia nis split zadar pula koper bled brno ostrava plzen eger pecs arad cluj iasi sibiu
brasov deva vidin pleven vaduz ghent bruges namur liege lille nantes rennes brest tours
reims metz nancy dijon arles nimes pau tarbes bayonne bilbao leon burgos soria avila toledo
cadiz malaga murcia elche porto braga faro evora lagos sintra parma pisa siena lucca genoa
turin milan como bari lecce enna trento udine zara vara kandor sarnath ulthar kadath
leng carcosa hali yuggoth mnar ib thule hyperborea lemuria mu atlantis avalon camelot
lyonesse ys tir asgard midgard vanaheim alfheim jotunheim muspelheim niflheim hel
elysium arcadia eden zion babylon nineveh akkad sumer kish lagash nippur eridu larsa isin
mari ebla ugarit byblos tanis avaris giza saqqara amarna karnak edfu aswan meroe napata
axum zeila harar gondar lalibela mombasa malindi kilwa sofala zanzibar timbuktu djenne gao
mopti kano zaria ife oyo benin abomey kumasi elmina tainan rafael proven troche mena
sasasa kerk roma male abel fanta stone shame vorax maimai babe sake navis degu siris
""".split()
BLOCKED_SET = {w.lower() for w in BLOCKED}


def plain(name):
    return "".join(c for c in name.lower() if c.isalpha())


SOFT_ONSETS = ["b", "d", "f", "g", "h", "k", "l", "m", "n", "p", "r", "s", "t", "v", "z",
               "br", "dr", "pr", "tr", "st", "th", "sh", "ch", "l", "m", "n", "r", "s", "v"]
SOFT_VOWELS = ["a", "e", "i", "o", "u", "a", "e", "o", "a", "e", "ai", "ei", "ou"]
SOFT_CODAS = ["n", "r", "l", "s", "m", "th", "nd", "rn", "ll", "st"]
SOFT_ENDINGS = ["ane", "elle", "ira", "ova", "eth", "orin", "essa", "ael", "ith", "ande",
                "ora", "enne", "ivar", "ost", "una", "ar", "is", "en", "ion", "ae", "ys"]
HARSH_ONSETS = ["g", "k", "kr", "gr", "z", "zh", "v", "vr", "t", "th", "d", "dr", "sk", "r",
                "x", "q", "kh", "b", "sh"]
HARSH_VOWELS = ["a", "e", "i", "o", "u", "a", "o", "u", "aa", "ei"]
HARSH_CODAS = ["k", "r", "th", "sh", "x", "n", "z", "g", "kt", "rk", "sk", "l", "v"]
DIGRAPHS = ("th", "sh", "ch", "kh", "zh", "gh")


def syllable(rng, onsets, vowels, codas, coda_chance, onset_chance=1.0):
    s = rng.choice(onsets) if rng.random() < onset_chance else ""
    s += rng.choice(vowels)
    if rng.random() < coda_chance:
        s += rng.choice(codas)
    return s


def soft_word(rng, min_len, max_len):
    while True:
        n = rng.choice([2, 2, 2, 3])
        parts = [syllable(rng, SOFT_ONSETS, SOFT_VOWELS, SOFT_CODAS, 0.3,
                          0.8 if i == 0 else 1.0) for i in range(n)]
        w = "".join(parts)
        if rng.random() < 0.5:
            while w and w[-1] in "aeiou":
                w = w[:-1]
            w += rng.choice(SOFT_ENDINGS)
        w = w.capitalize()
        if min_len <= len(w) <= max_len and pronounceable(w):
            return w


def harsh_word(rng, min_len, max_len):
    while True:
        n = rng.choice([2, 2, 2, 3])
        parts = [syllable(rng, HARSH_ONSETS, HARSH_VOWELS, HARSH_CODAS, 0.45,
                          0.85 if i == 0 else 1.0) for i in range(n)]
        cut = rng.randrange(1, n) if rng.random() < 0.35 else 0
        w = ""
        for i, p in enumerate(parts):
            if i and i == cut:
                w += "'" + (p.capitalize() if rng.random() < 0.25 else p)
            else:
                w += p
        w = w[0].upper() + w[1:]
        if min_len <= len(w) <= max_len and pronounceable(w):
            return w


def pronounceable(w):
    # At most two consonant sounds or two vowels in a row, nothing tripled or doubled oddly.
    low = w.lower()
    for d in DIGRAPHS:
        low = low.replace(d, "C")
    run_c = run_v = 0
    prev = prev2 = ""
    for c in low:
        if not c.isalpha():
            run_c = run_v = 0
            prev = prev2 = ""
            continue
        if c in "aeiouy":
            run_v += 1
            run_c = 0
        else:
            run_c += 1
            run_v = 0
        if run_c > 2 or run_v > 2 or (c == prev and (c not in "lsnrt" or c == prev2)):
            return False
        prev2, prev = prev, c
    if low.rstrip("'")[-1:] in ("q", "v", "j", "b", "d", "p"):
        return False
    return "'" not in (w[0], w[-1])


class Namer:
    def __init__(self, rng, taken):
        self.rng = rng
        self.taken = {plain(n) for n in taken}

    def ok(self, name):
        p = plain(name)
        if p in BLOCKED_SET or p in self.taken:
            return False
        for word in name.lower().replace("'", " ").replace("-", " ").split():
            if word in BLOCKED_SET:
                return False
        return True

    def take(self, name):
        self.taken.add(plain(name))
        return name

    def word(self, harsh, min_len, max_len):
        while True:
            w = harsh_word(self.rng, min_len, max_len) if harsh else soft_word(self.rng, min_len, max_len)
            if self.ok(w):
                return self.take(w)

    def phrase(self, harsh, min_len, max_len, two_words=0.0):
        while True:
            if self.rng.random() < two_words:
                a = harsh_word(self.rng, 5, 9) if harsh else soft_word(self.rng, 5, 9)
                b = harsh_word(self.rng, 4, 7) if harsh else soft_word(self.rng, 4, 7)
                w = a + " " + b
            else:
                top = min(max_len, 11)
                w = harsh_word(self.rng, min_len, top) if harsh else soft_word(self.rng, min_len, top)
                if self.rng.random() < 0.01:
                    w += "-" + str(self.rng.randint(2, 9))
            if min_len <= len(w) <= max_len and self.ok(w):
                return self.take(w)


# ---------------------------------------------------------------------------------------------
# The star map


class Generator:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.seed = seed
        self.quadrant_sector = {}
        for s in range(15):
            for q in sector_quadrants(s):
                self.quadrant_sector[q] = s
        self.systems = {}  # id -> dict
        self.quadrant_systems = collections.defaultdict(list)
        self.sector_systems = collections.defaultdict(list)
        for s in range(15):
            next_id = 100 * (s + 2)
            for q in sorted(sector_quadrants(s)):
                for _ in range(QUADRANT_SIZES[q]):
                    self.systems[next_id] = {"id": next_id, "q": q, "s": s}
                    self.quadrant_systems[q].append(next_id)
                    self.sector_systems[s].append(next_id)
                    next_id += 1
        self.stock = set(range(200, 213))

    # -- links ---------------------------------------------------------------------------------

    def degree_targets(self):
        rng = self.rng
        t = {200: 3}
        for v in range(201, 213):
            t[v] = 1
        t[600] = 3
        free = [v for v in sorted(self.systems) if v not in t]
        rng.shuffle(free)
        big = [v for v in free if QUADRANT_SIZES[self.systems[v]["q"]] >= 14]
        hub = rng.choice([v for v in free if self.systems[v]["q"] == 48])
        t[hub] = MAX_LINKS
        for v in [v for v in big if v != hub][:6]:
            t[v] = rng.randint(10, 15)
        mid = [v for v in free if v not in t and QUADRANT_SIZES[self.systems[v]["q"]] >= 6]
        for v in mid[:62]:
            t[v] = rng.choice([6, 6, 6, 7, 7, 8, 9])
        rest = [v for v in free if v not in t]
        rng.shuffle(rest)
        need3 = DEGREE_BUCKETS[3] - 2  # 200 and 600 count there already
        for v in rest[:need3]:
            t[v] = rng.choice([3, 3, 3, 4, 4, 5])
        for v in rest[need3:need3 + DEGREE_BUCKETS[2]]:
            t[v] = 2
        for v in rest[need3 + DEGREE_BUCKETS[2]:]:
            t[v] = 1
        assert len(t) == len(self.systems)
        # The link ends of the stock sector's outward rows need room for more links.
        self.stock_targets = self.pick_stock_targets(t)
        self.balance_quadrants(t, self.stock | self.stock_target_set | {600})
        # Hit the total of 2 x pairs by moving rows within the 3-5 bucket.
        adjustable = [v for v in sorted(t) if v not in self.stock and v != 600 and 3 <= t[v] <= 5]
        total = sum(t.values())
        while total != 2 * PAIRS_TOTAL:
            v = rng.choice(adjustable)
            if total < 2 * PAIRS_TOTAL and t[v] < 5:
                t[v] += 1
                total += 1
            elif total > 2 * PAIRS_TOTAL and t[v] > 3 and v not in self.stock_target_set:
                t[v] -= 1
                total -= 1
        self.target = t

    def balance_quadrants(self, t, frozen):
        """Swaps targets between rows until every quadrant's links can hold a spanning tree
        and still leave a few ends for links out of the quadrant."""
        rng = self.rng

        def room(q):
            return (sum(t[v] for v in self.quadrant_systems[q])
                    - 2 * (QUADRANT_SIZES[q] - 1) - MIN_OUTWARD_ENDS)

        quads = [q for q in sorted(self.quadrant_systems) if q > 3 and q != 16]
        for _ in range(100000):
            poor = [q for q in quads if room(q) < 0]
            if not poor:
                return
            q = rng.choice(poor)
            rich = [r for r in quads if room(r) > 2]
            r = rng.choice(rich)
            lows = [v for v in self.quadrant_systems[q] if v not in frozen]
            highs = [v for v in self.quadrant_systems[r] if v not in frozen]
            v, w = min(lows, key=lambda v: t[v]), rng.choice(highs)
            if t[w] > t[v]:
                t[v], t[w] = t[w], t[v]
        raise RuntimeError("quadrants cannot be balanced")

    def pick_stock_targets(self, t):
        rng = self.rng

        def pick(sector, n, minimum):
            cands = [v for v in self.sector_systems[sector] if t[v] >= minimum and v != 801]
            return rng.sample(cands, n)

        s1 = pick(1, 3, 3)
        s6 = pick(6, 2, 3)
        s2 = pick(2, 4, 4)
        links = [(200, 201), (200, 202), (200, 801),
                 (203, s1[0]), (204, s1[1]), (205, s1[2]), (206, s6[0]), (207, s6[1]),
                 (208, s2[0]), (209, s2[1]), (210, s2[2]), (211, s2[3]), (212, s2[1])]
        if t[801] < 3:
            w = rng.choice([w for w in self.sector_systems[6]
                            if 3 <= t[w] <= 5 and w not in s6 and w != 801])
            t[801], t[w] = t[w], t[801]
        self.stock_target_set = set(s1 + s6 + s2 + [801])
        return links

    def build_links(self):
        rng = self.rng
        t = self.target
        adj = {v: set() for v in self.systems}
        self.adj = adj

        def add(a, b):
            assert a != b and b not in adj[a]
            adj[a].add(b)
            adj[b].add(a)

        for a, b in self.stock_targets:
            add(a, b)

        # Inter-sector pairs, the stock sector's given above.
        for (sa, sb), k in sorted(SECTOR_LINKS.items()):
            if sa == 0:
                continue
            for _ in range(k):
                a = self.weighted(self.sector_systems[sa], reserve=1)
                b = self.weighted([v for v in self.sector_systems[sb] if v not in adj[a]], reserve=1)
                add(a, b)

        # How many pairs each sector keeps within itself follows from the link targets.
        sector_stubs = collections.Counter()
        for (sa, sb), k in SECTOR_LINKS.items():
            sector_stubs[sa] += k
            sector_stubs[sb] += k
        inner = {}
        for s in range(15):
            total = sum(t[v] for v in self.sector_systems[s]) - sector_stubs[s]
            inner[s] = total
        # Parity: each sector's inner total must be even; fix pairs of odd sectors.
        odd = [s for s in range(1, 15) if inner[s] % 2 and s != 4]
        assert len(odd) % 2 == 0, odd
        for i in range(0, len(odd), 2):
            self.nudge(odd[i], +1)
            self.nudge(odd[i + 1], -1)
            inner[odd[i]] += 1
            inner[odd[i + 1]] -= 1
        edges = {s: inner[s] // 2 for s in range(15)}
        assert edges[0] == 2 and edges[4] == 0, edges
        assert sum(edges.values()) == PAIRS_WITHIN_QUADRANT + PAIRS_WITHIN_SECTOR

        # Split each sector's inner pairs into within-quadrant and between-quadrant pairs.
        sectors = [s for s in range(1, 15) if s != 4]
        base = {s: sum(QUADRANT_SIZES[q] - 1 for q in sector_quadrants(s)) for s in sectors}
        slack = {s: edges[s] - base[s] for s in sectors}
        extra_total = PAIRS_WITHIN_QUADRANT - 2 - sum(base.values())
        assert all(slack[s] >= 6 for s in sectors), slack
        extra = {s: 0 for s in sectors}
        for _ in range(extra_total):
            s = max(sectors, key=lambda s: (slack[s] - 3 - extra[s]) / (slack[s] + 1))
            extra[s] += 1
        between = {s: slack[s] - extra[s] for s in sectors}
        assert sum(between.values()) == PAIRS_WITHIN_SECTOR and min(between.values()) >= 3

        # Within-quadrant pairs per quadrant: a spanning tree plus the sector's extra pairs.
        within = {0: 2, 1: 0, 2: 0, 3: 0, 16: 0}
        for s in sectors:
            for q in sector_quadrants(s):
                within[q] = QUADRANT_SIZES[q] - 1
            for _ in range(extra[s]):
                qs = [q for q in sector_quadrants(s)
                      if within[q] < QUADRANT_SIZES[q] * (QUADRANT_SIZES[q] - 1) // 2
                      and sum(t[v] for v in self.quadrant_systems[q]) - 2 * (within[q] + 1)
                      >= MIN_OUTWARD_ENDS]
                q = max(qs, key=lambda q: sum(t[v] for v in self.quadrant_systems[q]) - 2 * within[q])
                within[q] += 1

        # Between quadrants of a sector: a spanning tree over the quadrants, then the rest.
        for s in sectors:
            qs = sector_quadrants(s)[:]
            rng.shuffle(qs)
            for i in range(1, len(qs)):
                self.add_between(s, [qs[rng.randrange(i)]], [qs[i]], reserve=1)
            for _ in range(between[s] - (len(qs) - 1)):
                self.add_between(s, qs, qs, reserve=1)

        # Within each quadrant: a tree grown near its members, then the extra pairs.
        for q in sorted(within):
            if q <= 3 or q == 16:
                continue
            members = self.quadrant_systems[q][:]
            rng.shuffle(members)
            members.sort(key=lambda v: -t[v])
            grown = [members[0]]
            for v in members[1:]:
                weights = [max(t[p] - len(adj[p]), 0) + 0.05 for p in grown]
                p = rng.choices(grown, weights)[0]
                add(p, v)
                grown.append(v)
            for _ in range(within[q] - (len(members) - 1)):
                for _attempt in range(1000):
                    a = self.weighted(members, reserve=0)
                    b = self.weighted([v for v in members if v != a and v not in adj[a]], reserve=0)
                    if b is not None:
                        add(a, b)
                        break
                else:
                    raise RuntimeError("quadrant %d is full" % q)

        self.check_counts()
        self.repair()

    def nudge(self, s, delta):
        cands = [v for v in self.sector_systems[s]
                 if v not in self.stock and v != 600 and 3 <= self.target[v] + delta <= 5
                 and 3 <= self.target[v] <= 5 and v not in self.stock_target_set]
        v = self.rng.choice(cands)
        self.target[v] += delta

    def weighted(self, cands, reserve):
        if not cands:
            return None
        w = [max(self.target[v] - len(self.adj[v]) - reserve, 0) + 0.02 for v in cands]
        return self.rng.choices(cands, w)[0]

    def add_between(self, s, qa_choices, qb_choices, reserve):
        rng = self.rng
        for _ in range(1000):
            qa = rng.choice(qa_choices)
            qb = rng.choice([q for q in qb_choices if q != qa] or [None])
            if qb is None:
                continue
            a = self.weighted(self.quadrant_systems[qa], reserve)
            b = self.weighted([v for v in self.quadrant_systems[qb] if v not in self.adj[a]], reserve)
            if b is not None:
                self.adj[a].add(b)
                self.adj[b].add(a)
                return
        raise RuntimeError("no pair between quadrants in sector %d" % s)

    def kind(self, a, b):
        sa, sb = self.systems[a], self.systems[b]
        if sa["s"] != sb["s"]:
            return "sector"
        if sa["q"] != sb["q"]:
            return "between"
        return "within"

    def pairs(self):
        return sorted((a, b) for a in self.adj for b in self.adj[a] if a < b)

    def check_counts(self):
        kinds = collections.Counter(self.kind(a, b) for a, b in self.pairs())
        assert kinds["within"] == PAIRS_WITHIN_QUADRANT, kinds
        assert kinds["between"] == PAIRS_WITHIN_SECTOR, kinds
        assert kinds["sector"] == sum(SECTOR_LINKS.values()), kinds
        pair_sectors = collections.Counter()
        for a, b in self.pairs():
            sa, sb = sorted((self.systems[a]["s"], self.systems[b]["s"]))
            if sa != sb:
                pair_sectors[(sa, sb)] += 1
        assert dict(pair_sectors) == SECTOR_LINKS, pair_sectors

    def connected_without(self, a, b, c):
        """Whether the map stays connected when the pair a-b becomes a-c."""
        adj = self.adj
        seen = {b}
        todo = [b]
        while todo:
            v = todo.pop()
            for w in adj[v]:
                if (v == a and w == b) or (v == b and w == a):
                    continue
                if w == a:
                    return True
                if w not in seen:
                    seen.add(w)
                    todo.append(w)
        return c in seen

    def repair(self):
        """Moves one end of a pair at a time, keeping its kind and the sectors it joins,
        until every row has its target number of links; the map stays connected."""
        rng = self.rng
        t = self.target
        adj = self.adj
        protected = self.stock

        def dev(v):
            return len(adj[v]) - t[v]

        steps = 0
        while True:
            over = [v for v in sorted(adj) if dev(v) > 0]
            if not over:
                break
            steps += 1
            if steps > 400000:
                raise RuntimeError("link repair did not settle")
            b = rng.choice(over)
            ends = [a for a in sorted(adj[b]) if a not in protected and b not in protected]
            if not ends:
                continue
            a = rng.choice(ends)
            k = self.kind(a, b)
            sb = self.systems[b]
            if k == "within":
                pool = self.quadrant_systems[sb["q"]]
            elif k == "between":
                qa = self.systems[a]["q"]
                pool = [v for v in self.sector_systems[sb["s"]] if self.systems[v]["q"] != qa]
            else:
                pool = self.sector_systems[sb["s"]]
            pool = [c for c in pool if c not in (a, b) and c not in adj[a] and c not in protected]
            if not pool:
                continue
            short = [c for c in pool if dev(c) < 0]
            if short:
                c = rng.choice(short)
            elif rng.random() < 0.5:
                c = rng.choice([c for c in pool if dev(c) <= 0] or pool)
            else:
                continue
            if not self.connected_without(a, b, c):
                continue
            adj[a].discard(b)
            adj[b].discard(a)
            adj[a].add(c)
            adj[c].add(a)
        self.repair_steps = steps

    def order_links(self):
        rng = self.rng
        many = [v for v in sorted(self.adj) if len(self.adj[v]) > 1 and v != 200]
        ascending = set(rng.sample(many, ASCENDING_ROWS - 1)) | {200}
        for v in sorted(self.adj):
            links = sorted(self.adj[v])
            if v == 200:
                links = [201, 202, 801]
            elif len(links) > 1 and v not in ascending:
                while links == sorted(links):
                    rng.shuffle(links)
            self.systems[v]["links"] = links

    # -- places, factions, bases ----------------------------------------------------------------

    def places(self):
        rng = self.rng
        for q in sorted(self.quadrant_systems):
            members = self.quadrant_systems[q]
            placed = []
            spacing = 0.16 if len(members) <= 10 else 0.12 if len(members) <= 18 else 0.1
            for v in members:
                sysrow = self.systems[v]
                if v in self.stock:
                    if v == 200:
                        sysrow["xy"] = (70, 22)
                    else:
                        sysrow["xy"] = (50, 50)
                        continue
                else:
                    for attempt in range(10000):
                        x = rng.randint(4, 98)
                        y = rng.randint(2, 97)
                        if (x, y) == (50, 50):
                            continue
                        gap = spacing * 100 * (0.97 ** (attempt // 50))
                        if all((x - px) ** 2 + (y - py) ** 2 >= gap * gap for px, py in placed):
                            break
                    sysrow["xy"] = (x, y)
                placed.append(sysrow["xy"])
        # The stated ranges are reached: move the outermost rows onto the edges.
        free = [v for v in sorted(self.systems) if v not in self.stock]
        for axis, value, pick in ((0, 4, min), (0, 98, max), (1, 2, min), (1, 97, max)):
            v = pick(free, key=lambda v: (self.systems[v]["xy"][axis], v))
            xy = list(self.systems[v]["xy"])
            xy[axis] = value
            xy = tuple(xy)
            taken = {self.systems[w]["xy"] for w in self.quadrant_systems[self.systems[v]["q"]] if w != v}
            assert xy not in taken
            self.systems[v]["xy"] = xy

    def factions(self):
        rng = self.rng
        for s in range(15):
            members = sorted(self.sector_systems[s],
                             key=lambda v: (sector_quadrants(s).index(self.systems[v]["q"]),
                                            self.systems[v]["xy"][0]))
            blocks = list(SECTOR_SHAPE[s][2].items())
            rng.shuffle(blocks)
            i = 0
            for faction, count in blocks:
                for v in members[i:i + count]:
                    self.systems[v]["faction"] = faction
                i += count
            assert i == len(members)

    def bases(self):
        rng = self.rng
        pool = []
        for count, n in sorted(BASE_HISTOGRAM.items()):
            pool += [count] * n
        # Sector 4's one system takes three entries; the named system of sector 6 three more.
        pool.remove(3)
        pool.remove(3)
        rng.shuffle(pool)
        want = {s: (SECTOR_SHAPE[s][0], SECTOR_SHAPE[s][1]) for s in range(15)}
        fixed = {4: [3], 6: [3]}
        sectors = [s for s in range(15) if want[s][0] > 0]
        share = {}
        i = 0
        for s in sectors:
            n = want[s][0] - len(fixed.get(s, []))
            share[s] = pool[i:i + n]
            i += n
        assert i == len(pool)

        def error(s):
            return sum(share[s]) + sum(fixed.get(s, [])) - want[s][1]

        for _ in range(200000):
            bad = [s for s in sectors if error(s) != 0]
            if not bad:
                break
            s = rng.choice(bad)
            o = rng.choice([x for x in sectors if x != s])
            if not share[s] or not share[o]:
                continue
            i, j = rng.randrange(len(share[s])), rng.randrange(len(share[o]))
            before = abs(error(s)) + abs(error(o))
            share[s][i], share[o][j] = share[o][j], share[s][i]
            after = abs(error(s)) + abs(error(o))
            if after > before or (after == before and rng.random() < 0.5):
                share[s][i], share[o][j] = share[o][j], share[s][i]
        else:
            raise RuntimeError("base entries do not settle")

        counts = {}
        for s in sectors:
            cands = [v for v in self.sector_systems[s] if v not in self.stock and v != NAMED_BASE_SYSTEM]
            chosen = rng.sample(cands, len(share[s]))
            for v, n in zip(chosen, share[s]):
                counts[v] = n
        counts[600] = 3
        counts[NAMED_BASE_SYSTEM] = 3
        types = []
        for name, n in BASE_TYPES:
            types += [name] * n
        rng.shuffle(types)
        order = sorted(counts)
        k = 0
        for v in sorted(self.systems):
            self.systems[v]["bases"] = []
        for v in order:
            self.systems[v]["bases"] = [["", types[k + i]] for i in range(counts[v])]
            k += counts[v]
        assert k == len(types)
        # Fewer repeated kinds within one system: swap entries between systems.
        def dups(v):
            kinds = [b[1] for b in self.systems[v]["bases"]]
            return len(kinds) - len(set(kinds))
        for _ in range(20000):
            v, w = rng.choice(order), rng.choice(order)
            if v == w:
                continue
            bv, bw = self.systems[v]["bases"], self.systems[w]["bases"]
            i, j = rng.randrange(len(bv)), rng.randrange(len(bw))
            before = dups(v) + dups(w)
            bv[i][1], bw[j][1] = bw[j][1], bv[i][1]
            if dups(v) + dups(w) > before:
                bv[i][1], bw[j][1] = bw[j][1], bv[i][1]

    # -- names ----------------------------------------------------------------------------------

    def names(self):
        rng = self.rng
        fixed = (list(FIXED_SECTOR_NAMES.values()) + list(FIXED_QUADRANT_NAMES.values())
                 + list(FIXED_SYSTEM_NAMES.values()))
        namer = Namer(rng, fixed)
        harsh_sector = {s: max(SECTOR_SHAPE[s][2].items(), key=lambda kv: kv[1])[0] in (1, 3)
                        for s in range(15)}

        self.sector_names = {}
        for s in range(15):
            if s in FIXED_SECTOR_NAMES:
                self.sector_names[s] = FIXED_SECTOR_NAMES[s]
            else:
                self.sector_names[s] = namer.word(harsh_sector[s], 5, 9)
        self.quadrant_names = {}
        for q in sorted(self.quadrant_sector):
            s = self.quadrant_sector[q]
            if q in FIXED_QUADRANT_NAMES:
                self.quadrant_names[q] = FIXED_QUADRANT_NAMES[q]
            elif q == 16:
                self.quadrant_names[q] = self.sector_names[4]
            else:
                self.quadrant_names[q] = namer.phrase(harsh_sector[s], 6, 15, two_words=0.15)

        names = {}
        names.update(FIXED_SYSTEM_NAMES)
        names[600] = self.sector_names[4]
        # Rows named after their quadrant, "<quadrant> (n)".
        cands = [q for q in sorted(self.quadrant_sector)
                 if q > 3 and q != 16 and QUADRANT_SIZES[q] >= 5 and q != KESAVOTH_QUADRANT
                 and q != 21]
        quads = [KESAVOTH_QUADRANT] + rng.sample(cands, NUMBERED_QUADRANTS - 1)
        counts = {KESAVOTH_QUADRANT: QUADRANT_SIZES[KESAVOTH_QUADRANT] - KESAVOTH_OWN_NAMES}
        for q in quads[1:]:
            counts[q] = rng.randint(2, QUADRANT_SIZES[q] - 2)
        while sum(counts.values()) != NUMBERED_SYSTEMS:
            q = rng.choice(quads[1:])
            if sum(counts.values()) < NUMBERED_SYSTEMS and counts[q] < QUADRANT_SIZES[q] - 2:
                counts[q] += 1
            elif sum(counts.values()) > NUMBERED_SYSTEMS and counts[q] > 2:
                counts[q] -= 1
        shuffled = set(rng.sample(quads[1:], 6))
        variants = set(rng.sample(quads[1:], 3))
        for q in quads:
            members = self.quadrant_systems[q]
            if q == KESAVOTH_QUADRANT:
                numbered = members[KESAVOTH_OWN_NAMES:]
            else:
                numbered = sorted(rng.sample([v for v in members if v not in names], counts[q]))
            order = numbered[:]
            if q in shuffled:
                while order == numbered:
                    rng.shuffle(order)
            stem = self.quadrant_names[q]
            if q in variants:
                stem = self.variant(stem, namer)
            for i, v in enumerate(order, start=1):
                names[v] = "%s (%d)" % (stem, i)
        self.numbered_quadrants = quads
        # Every sector but one has a star system of its own name.
        for s in range(15):
            if s == SECTOR_WITHOUT_NAMESAKE or any(names.get(v) == self.sector_names[s]
                                                   for v in self.sector_systems[s]):
                continue
            v = rng.choice([v for v in self.sector_systems[s] if v not in names])
            names[v] = self.sector_names[s]
        for v in sorted(self.systems):
            if v not in names:
                s = self.systems[v]["s"]
                harsh = self.systems[v]["faction"] in (1, 3) if v not in self.stock else False
                names[v] = namer.phrase(harsh, 6, 21, two_words=0.08)
            self.systems[v]["name"] = names[v]
        for base in self.systems[NAMED_BASE_SYSTEM]["bases"]:
            base[0] = namer.phrase(False, 5, 16, two_words=0.5)

    def variant(self, stem, namer):
        words = stem.replace("-", " ").split()
        if len(words) > 1:
            cand = max(words, key=len)
        elif "'" in stem:
            cand = stem.replace("'", "")
        else:
            cand = stem[:-1] if len(stem) > 5 else stem + "a"
        if cand in self.quadrant_names.values() or not namer.ok(cand):
            return stem
        namer.take(cand)
        return cand

    # -- all ------------------------------------------------------------------------------------

    def run(self):
        self.degree_targets()
        self.build_links()
        self.order_links()
        self.places()
        self.factions()
        self.bases()
        self.names()
        verify(self)


# ---------------------------------------------------------------------------------------------
# Self-check of everything the compiled table must show (the C++ tests check it again there).

def verify(g):
    systems = g.systems
    assert len(systems) == 752
    assert sorted(g.quadrant_sector) == list(range(57))
    for v, r in systems.items():
        assert len(r["links"]) == len(set(r["links"]))
        for w in r["links"]:
            assert v in systems[w]["links"]
    hist = collections.Counter()
    for r in systems.values():
        d = len(r["links"])
        assert 1 <= d <= MAX_LINKS
        hist[1 if d == 1 else 2 if d == 2 else 3 if d <= 5 else 6 if d <= 9 else 10] += 1
    assert dict(hist) == DEGREE_BUCKETS, hist
    assert max(len(r["links"]) for r in systems.values()) == MAX_LINKS
    multi = [r for r in systems.values() if len(r["links"]) > 1]
    assert len(multi) == 569
    assert sum(r["links"] == sorted(r["links"]) for r in multi) == ASCENDING_ROWS
    assert systems[200]["links"] == [201, 202, 801]
    g.check_counts()
    # Reachability of every row from 200.
    seen = {200}
    todo = [200]
    while todo:
        v = todo.pop()
        for w in systems[v]["links"]:
            if w not in seen:
                seen.add(w)
                todo.append(w)
    assert len(seen) == 752
    names = [r["name"] for r in systems.values()]
    assert len(set(names)) == 752
    assert len(set(g.quadrant_names.values())) == 57
    assert len(set(g.sector_names.values())) == 15
    allowed = set("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 '-()")
    for n in names + list(g.quadrant_names.values()) + list(g.sector_names.values()):
        assert set(n) <= allowed and n == n.strip() and 2 <= len(n) <= 21, n
    numbered = [r for r in systems.values() if r["name"].endswith(")")]
    assert len(numbered) == NUMBERED_SYSTEMS
    assert len({r["q"] for r in numbered}) == NUMBERED_QUADRANTS
    assert systems[1025]["name"] == "Kes'a'voth (6)"
    bases = [b for r in systems.values() for b in r["bases"]]
    assert len(bases) == 966
    assert sum(1 for b in bases if b[0]) == 3
    assert all(b[0] for b in systems[NAMED_BASE_SYSTEM]["bases"])
    assert collections.Counter(b[1] for b in bases) == dict(BASE_TYPES)
    assert collections.Counter(len(r["bases"]) for r in systems.values() if r["bases"]) == BASE_HISTOGRAM


# ---------------------------------------------------------------------------------------------
# Output

def cstr(s):
    assert '"' not in s and "\\" not in s
    return '"%s"' % s


def wrap(items, indent="    ", width=100):
    lines = []
    line = indent
    for it in items:
        cell = it + ","
        if len(line) + len(cell) + 1 > width and line.strip():
            lines.append(line.rstrip())
            line = indent
        line += cell + " "
    if line.strip():
        lines.append(line.rstrip())
    return "\n".join(lines)


def write_cpp(g, path):
    out = []
    out.append("// The rows of the built-in star map, written by tools/gen_star_map.py --seed %d." % g.seed)
    out.append("// Generated: change the generator, run it by hand and commit the result.")
    out.append('#include "game/universe/star_map_table.h"')
    out.append("")
    out.append("namespace voidhaul::universe {")
    out.append("namespace {")
    out.append("")
    out.append("// id, name, quadrant count, quadrant ids in map order")
    out.append("constexpr SectorRow kSectors[] = {")
    for s in SECTOR_ORDER:
        qs = sector_quadrants(s)
        padded = qs + [0] * (4 - len(qs))
        out.append("    {%d, %s, %d, {%s}}," % (s, cstr(g.sector_names[s]), len(qs),
                                            ", ".join(str(q) for q in padded)))
    out.append("};")
    out.append("")
    out.append("// id, sector id, name, stock name")
    out.append("constexpr QuadrantRow kQuadrants[] = {")
    for q in QUADRANT_ORDER:
        stock = cstr(g.quadrant_names[q]) if q <= 3 else "nullptr"
        out.append("    {%d, %d, %s, %s}," % (q, g.quadrant_sector[q], cstr(g.quadrant_names[q]), stock))
    out.append("};")
    out.append("")
    out.append("// id, quadrant id, name, x, y, faction, link count, base entry count")
    out.append("constexpr SystemRow kSystems[] = {")
    rows = []
    for q in SYSTEM_BLOCK_ORDER:
        rows += g.quadrant_systems[q]
    assert len(rows) == 752 and rows[0] == 200 and rows[-1] == 205
    for v in rows:
        r = g.systems[v]
        x, y = r["xy"]
        out.append("    {%d, %d, %s, %.2ff, %.2ff, %d, %d, %d}," % (
            v, r["q"], cstr(r["name"]), x / 100, y / 100, r.get("faction", 0),
            len(r["links"]), len(r["bases"])))
    out.append("};")
    out.append("")
    out.append("// The link lists of the star systems above, one after the other in row order.")
    out.append("constexpr std::uint16_t kLinks[] = {")
    out.append(wrap([str(w) for v in rows for w in g.systems[v]["links"]]))
    out.append("};")
    out.append("")
    out.append("constexpr const char* kBaseTypes[] = {")
    out.append(wrap([cstr(name) for name, _ in BASE_TYPES]))
    out.append("};")
    out.append("")
    type_index = {name: i for i, (name, _) in enumerate(BASE_TYPES)}
    out.append("// The base entries of the star systems above, in row order: name, kind.")
    out.append("constexpr BaseRow kBases[] = {")
    out.append(wrap(["{%s, %d}" % (cstr(b[0]), type_index[b[1]]) for v in rows for b in g.systems[v]["bases"]]))
    out.append("};")
    out.append("")
    out.append("}  // namespace")
    out.append("")
    for fn, arr, typ in (("star_map_sectors", "kSectors", "const SectorRow"),
                         ("star_map_quadrants", "kQuadrants", "const QuadrantRow"),
                         ("star_map_systems", "kSystems", "const SystemRow"),
                         ("star_map_links", "kLinks", "const std::uint16_t"),
                         ("star_map_bases", "kBases", "const BaseRow"),
                         ("star_map_base_types", "kBaseTypes", "const char* const")):
        out.append("std::span<%s> %s() { return %s; }" % (typ, fn, arr))
    out.append("")
    out.append("}  // namespace voidhaul::universe")
    text = "\n".join(out) + "\n"
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="ascii", newline="\n") as f:
        f.write(text)
    os.replace(tmp, path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--seed", type=int, default=DEFAULT_SEED)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap.add_argument("--out", default=os.path.join(root, DEFAULT_OUT))
    args = ap.parse_args()
    g = Generator(args.seed)
    g.run()
    write_cpp(g, args.out)
    print("wrote %s (seed %d, %d repair steps)" % (args.out, args.seed, g.repair_steps))


if __name__ == "__main__":
    sys.exit(main())
