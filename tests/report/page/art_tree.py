"""A made-up game's art, the same every time: nested folders of textures, sprites and
models of the sizes artists use, for the page's screenshots and benchmark."""

import random

SIDES = [32, 64, 128, 256, 512, 1024, 2048, 4096]
FOLDERS = {
    "characters/hero": (12, 5, 7), "characters/enemies/goblin": (10, 4, 7),
    "characters/enemies/dragon": (8, 6, 7), "characters/npc": (30, 4, 6),
    "environment/forest": (60, 3, 7), "environment/desert": (45, 3, 7),
    "environment/dungeon/walls": (40, 4, 7), "environment/dungeon/props": (70, 1, 5),
    "environment/sky": (6, 6, 7), "ui/icons": (160, 0, 2), "ui/hud": (25, 2, 5),
    "ui/menus": (18, 4, 6), "ui/fonts": (4, 4, 6), "vfx/particles": (50, 0, 4),
    "vfx/decals": (20, 2, 5),
}
RULES = "art/ui/** = sprite\nart/vfx/particles/** = sprite\nart/characters/** = new-model\n"


def art(count_scale=1, seed=7):
    """{path below the tree: (width, height)}; count_scale multiplies every folder's files."""
    rng = random.Random(seed)
    sizes = {}
    for folder, (count, low, high) in FOLDERS.items():
        for i in range(count * count_scale):
            w = SIDES[rng.randint(low, high)]
            h = w if rng.random() < 0.7 else SIDES[max(0, min(7, SIDES.index(w) + rng.choice((-1, 1))))]
            if rng.random() < 0.1:
                w, h = w * 3 // 4, h - 1 if h > 1 else 1
            stem = folder.split("/")[-1].rstrip("s")
            sizes["art/%s/%s_%04d.png" % (folder, stem, i)] = (w, h)
    return sizes


def grown(sizes, seed=11):
    """The same art some weeks later: files added, removed, repainted larger or smaller."""
    rng = random.Random(seed)
    later = {}
    for path, (w, h) in sizes.items():
        roll = rng.random()
        if roll < 0.04:
            continue
        if roll < 0.10:
            w, h = w * 2, h * 2
        elif roll < 0.13:
            w, h = max(1, w // 2), max(1, h // 2)
        later[path] = (w, h)
    for i in range(25):
        later["art/environment/swamp/swamp_%04d.png" % i] = (SIDES[rng.randint(4, 7)],) * 2
    return later
