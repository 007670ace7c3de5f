#!/usr/bin/env python3
"""Writes the town's pictures (bundle "town"): the little buildings of the town map, the empty plot, the map
grounds, the tab and edit icons and the curtain. Other bundles look them up by file name in the bundle's
manifest. Run from the repository root; it is idempotent and touches only the town's own entries in
content/generated.json, content/bundles/town/manifest.json and content/bundles/bundles.json.
"""
from contentkit import L, Pictures, guids, read_json, write_json, write_manifest, write_pictures

BUNDLE = "town"
OUTLINE = "5B3A29FF"
W = 6  # outline width on the big pictures

CREAM, PAPER, SAND = "F8E9CCFF", "FFF7E6FF", "F3DFBDFF"
WOOD, WOOD2, WOOD3, BOARDS = "C98A5AFF", "A8683FFF", "8E5A3AFF", "D39A66FF"
SKY, SKY2 = "9FD8F5FF", "BFE6F8FF"
HONEY, CORAL, TOMATO, LEAF, TEAL, LAVENDER = "F2B544FF", "F07C5AFF", "E8604CFF", "7BC47FFF", "4FB3A9FF", "A98BD6FF"
WHITE = "FFFFFFFF"


guid = guids(BUNDLE)
PICTURES = Pictures(BUNDLE)
picture = PICTURES.add


def lined(shape, x, y, size, fill, width=W, **extra):
    return L(shape, x, y, size, fill, outline=OUTLINE, outlineWidth=width, **extra)


def window(x, y, w, h, frame=PAPER, glass=SKY, cross=True):
    out = [lined("roundrect", x, y, [w, h], frame, radius=min(w, h) // 4),
           L("roundrect", x, y, [w - 22, h - 22], glass, radius=min(w, h) // 6),
           L("ellipse", x - w // 6, y - h // 6, [w // 4, h // 6], "FFFFFF90", rotation=-30)]
    if cross:
        out += [L("rect", x, y, [8, h - 22], frame), L("rect", x, y, [w - 22, 8], frame)]
    return out


def door(x, bottom, w, h, fill=WOOD, arch=True):
    y = bottom - h // 2
    out = [lined("roundrect", x, y, [w, h], fill, radius=w // 2 if arch else 12)]
    out += [L("roundrect", x, y + 6, [w - 28, h - 40], "00000020", radius=(w - 28) // 2 if arch else 8),
            lined("circle", x + w // 2 - 18, y + 10, 16, HONEY, 3)]
    return out


def ground_shadow(width=440):
    return [L("ellipse", 256, 478, [width, 52], "3B231440", soft=18)]


def roof(x, y, w, h, fill, edge=None):
    # A triangle roof with a round eave along its foot.
    return [lined("triangle", x, y, [w, h], fill),
            lined("roundrect", x, y + h // 2 - 6, [w - 20, 24], edge or fill, radius=12)]


# --- buildings, front view, 512 x 512 with a clear round ------------------------------------------

# Bakery: honey walls, a striped roof, loaves in the window and a bun-shaped sign above the door.
picture("building_bakery", 512, ground_shadow() + [
    lined("roundrect", 256, 330, [380, 280], "FCE3B0FF", radius=26),
    *roof(256, 150, 440, 170, TOMATO, "C94F3DFF"),
    lined("roundrect", 256, 236, [300, 30], PAPER, 4, radius=14),
    *window(160, 360, 150, 120, cross=False, glass="FFF1D6FF"),
    lined("ellipse", 130, 392, [62, 34], BOARDS, 4), lined("ellipse", 188, 392, [62, 34], BOARDS, 4),
    lined("ellipse", 160, 364, [62, 34], "E9B36AFF", 4),
    *door(350, 470, 100, 170),
    # The bun sign on the roof: a round loaf with three scores.
    lined("ellipse", 256, 104, [150, 94], BOARDS, 6),
    L("ellipse", 256, 92, [120, 56], "E2A86EFF"),
    L("ellipse", 220, 100, [26, 10], "FCE3B0FF", rotation=-50), L("ellipse", 256, 96, [26, 10], "FCE3B0FF", rotation=-50),
    L("ellipse", 292, 100, [26, 10], "FCE3B0FF", rotation=-50),
    lined("roundrect", 256, 470, [400, 24], WOOD2, 4, radius=10),
])

# Toy shop: lavender walls, a teal roof with a star, a teddy sitting in the big window.
picture("building_toyshop", 512, ground_shadow() + [
    lined("roundrect", 256, 320, [390, 300], "D9C9F2FF", radius=26),
    *roof(256, 130, 430, 150, TEAL, "3A8F87FF"),
    lined("star", 256, 128, 70, HONEY, 4, points=5, innerRatio=0.5),
    *window(170, 350, 190, 170, cross=False, glass="DFF3FBFF"),
    # The teddy: ears, head, muzzle, eyes, body and paws.
    lined("circle", 142, 300, 34, WOOD, 4), lined("circle", 198, 300, 34, WOOD, 4),
    lined("ellipse", 170, 390, [90, 70], WOOD, 4),
    lined("circle", 170, 332, 70, WOOD, 4),
    L("ellipse", 170, 346, [34, 24], "F3DFBDFF"), L("circle", 170, 340, 10, OUTLINE),
    L("circle", 156, 324, 8, OUTLINE), L("circle", 184, 324, 8, OUTLINE),
    lined("circle", 132, 408, 26, WOOD2, 3), lined("circle", 208, 408, 26, WOOD2, 3),
    lined("roundrect", 170, 420, [160, 14], WOOD3, 3, radius=6),
    *door(360, 470, 96, 170, fill=CORAL),
    lined("circle", 360, 330, 24, HONEY, 3),
    lined("roundrect", 256, 470, [410, 24], "8E7BB8FF", 4, radius=10),
])

# Cottage: a cream house with a thatched roof, a chimney, a round door and flower boxes.
picture("building_cottage", 512, ground_shadow() + [
    lined("roundrect", 350, 110, [46, 90], "C9725AFF", 5, radius=8),
    lined("roundrect", 256, 350, [360, 240], CREAM, radius=26),
    lined("roundrect", 256, 190, [440, 170], "E9C46AFF", radius=80),
    L("ellipse", 256, 160, [300, 40], "F2D48AFF"), L("ellipse", 256, 220, [340, 30], "D8B156FF"),
    *window(155, 350, 110, 96), *window(357, 350, 110, 96),
    lined("roundrect", 155, 408, [120, 26], WOOD, 4, radius=10),
    L("circle", 125, 392, 22, CORAL), L("circle", 155, 390, 22, HONEY), L("circle", 185, 392, 22, CORAL),
    lined("roundrect", 357, 408, [120, 26], WOOD, 4, radius=10),
    L("circle", 327, 392, 22, LAVENDER), L("circle", 357, 390, 22, CORAL), L("circle", 387, 392, 22, LAVENDER),
    *door(256, 470, 96, 150, fill=LEAF),
    lined("roundrect", 256, 470, [380, 24], WOOD2, 4, radius=10),
])

# Greenhouse: a glass house with a round roof and white bars, plants and flowers inside.
glass_bars = [L("rect", x, 320, [8, 290], "FFFFFFD0") for x in (146, 210, 302, 366)]
picture("building_greenhouse", 512, ground_shadow() + [
    lined("roundrect", 256, 250, [400, 380], "CDEFF8C8", 7, radius=190),
    L("roundrect", 256, 330, [384, 240], "CDEFF8C8", radius=30),
    lined("roundrect", 256, 350, [400, 240], "CDEFF800", 7, radius=30),
    *glass_bars,
    L("rect", 256, 250, [380, 8], "FFFFFFD0"),
    L("ellipse", 170, 150, [40, 90], "FFFFFFA0", rotation=30),
    # Plants in pots.
    lined("circle", 140, 380, 70, LEAF, 4), lined("circle", 180, 360, 60, "5EA862FF", 4),
    lined("circle", 340, 380, 70, LEAF, 4), lined("circle", 376, 356, 56, "5EA862FF", 4),
    L("star", 140, 366, 30, CORAL, points=5, innerRatio=0.5), L("star", 372, 346, 28, HONEY, points=5, innerRatio=0.5),
    L("star", 334, 392, 26, LAVENDER, points=5, innerRatio=0.5), L("circle", 184, 344, 12, HONEY),
    lined("roundrect", 150, 432, [70, 52], "D97A52FF", 4, radius=12),
    lined("roundrect", 350, 432, [70, 52], "D97A52FF", 4, radius=12),
    *door(256, 470, 90, 160, fill="E7F6FBFF"),
    L("rect", 256, 398, [6, 140], "FFFFFFD0"),
    lined("roundrect", 256, 470, [410, 24], WOOD2, 4, radius=10),
])

# Block of flats: a tall sand block, a flat roof, rows of windows and a door with a canopy.
flat_windows = []
for row, y in enumerate((110, 190, 270, 350)):
    for x in (150, 256, 362):
        if row == 3 and x == 256:
            continue
        flat_windows += window(x, y, 70, 58, cross=False)
picture("building_flat", 512, ground_shadow(360) + [
    lined("roundrect", 256, 265, [320, 420], "F3DFBDFF", radius=22),
    lined("roundrect", 256, 54, [346, 30], "C98A5AFF", 5, radius=12),
    lined("roundrect", 196, 34, [34, 30], "A8683FFF", 4, radius=6),
    *flat_windows,
    L("rect", 256, 150, [300, 6], "E2C79EFF"), L("rect", 256, 230, [300, 6], "E2C79EFF"),
    L("rect", 256, 310, [300, 6], "E2C79EFF"),
    *door(256, 470, 80, 110, fill=TEAL, arch=False),
    lined("roundrect", 256, 352, [120, 26], CORAL, 4, radius=12),
    lined("roundrect", 256, 470, [340, 24], WOOD2, 4, radius=10),
])

# Café: mint walls, a striped awning with a scalloped edge, a cup sign, a little table outside.
awning = []
for i in range(6):
    awning.append(L("rect", 91 + i * 66, 218, [66, 70], CORAL if i % 2 == 0 else PAPER))
scallops = [L("circle", 91 + i * 66, 254, 66, CORAL if i % 2 == 0 else PAPER) for i in range(6)]
picture("building_cafe", 512, ground_shadow() + [
    lined("roundrect", 256, 320, [400, 300], "CFEBDDFF", radius=26),
    lined("roundrect", 256, 160, [420, 70], TEAL, radius=22),
    # The cup sign on the roof board: cup, handle and steam.
    lined("roundrect", 246, 154, [64, 48], PAPER, 4, radius=14),
    L("ring", 284, 152, 28, PAPER, thickness=8),
    L("ellipse", 236, 118, [10, 20], "FFFFFFC0"), L("ellipse", 256, 114, [10, 24], "FFFFFFC0"),
    lined("roundrect", 256, 222, [410, 80], CORAL, 5, radius=14),
    *awning, *scallops,
    L("rect", 256, 184, [404, 6], OUTLINE),
    *window(160, 360, 140, 110),
    *door(350, 470, 96, 160, fill=WOOD),
    lined("roundrect", 256, 470, [420, 24], WOOD2, 4, radius=10),
])

# Tree house: a trunk and a round green crown holding a small red-roofed hut with a ladder.
picture("building_treehouse", 512, ground_shadow(300) + [
    lined("roundrect", 256, 380, [80, 220], WOOD2, radius=30),
    lined("circle", 150, 170, 200, LEAF), lined("circle", 362, 170, 200, LEAF), lined("circle", 256, 110, 220, LEAF),
    L("circle", 150, 170, 186, LEAF), L("circle", 362, 170, 186, LEAF), L("circle", 256, 110, 206, LEAF),
    L("circle", 200, 80, 50, "9BD69EFF"), L("circle", 110, 150, 36, "9BD69EFF"), L("circle", 390, 120, 40, "9BD69EFF"),
    lined("roundrect", 256, 272, [260, 34], WOOD3, 5, radius=12),
    lined("roundrect", 256, 214, [200, 110], BOARDS, 5, radius=14),
    *roof(256, 138, 250, 80, TOMATO, "C94F3DFF"),
    *window(210, 214, 60, 56, cross=False), *door(296, 268, 52, 88, fill=WOOD2),
    # The ladder down the trunk.
    L("rect", 330, 380, [8, 200], WOOD3), L("rect", 374, 380, [8, 200], WOOD3),
    *[L("roundrect", 352, y, [52, 10], WOOD, radius=4, outline=OUTLINE, outlineWidth=2) for y in (310, 350, 390, 430)],
])

# School: a wide red-brick school with a bell tower, big windows, steps and a flag-free roof.
picture("building_school", 512, ground_shadow(470) + [
    lined("roundrect", 256, 150, [120, 150], "E98C6EFF", radius=18),
    *roof(256, 66, 150, 70, TEAL, "3A8F87FF"),
    lined("roundrect", 256, 144, [72, 80], PAPER, 4, radius=30),
    # The bell: a dome, its rim and clapper.
    lined("ellipse", 256, 140, [46, 52], HONEY, 4),
    lined("roundrect", 256, 166, [60, 12], HONEY, 3, radius=6), lined("circle", 256, 178, 14, "D9982AFF", 3),
    lined("roundrect", 256, 340, [480, 250], "E98C6EFF", radius=26),
    lined("roundrect", 256, 226, [494, 36], TEAL, 5, radius=16),
    *window(82, 320, 80, 90), *window(172, 320, 80, 90), *window(340, 320, 80, 90), *window(430, 320, 80, 90),
    *door(256, 446, 96, 140, fill=HONEY),
    lined("roundrect", 256, 454, [150, 20], SAND, 4, radius=8),
    lined("roundrect", 256, 472, [490, 22], WOOD2, 4, radius=10),
])

# An empty grassy plot with a soft plus: where a new building goes.
picture("slot_empty", [400, 300], [
    L("ellipse", 200, 160, [380, 250], "3B231430", soft=20),
    lined("ellipse", 200, 150, [370, 240], "A7D98AFF", 6),
    L("ellipse", 200, 150, [290, 170], "B9E39EFF"),
    *[L("ellipse", x, y, [18, 8], "8CC474FF", rotation=r) for x, y, r in
      ((80, 120, 60), (90, 190, -50), (310, 110, -60), (320, 190, 50), (150, 235, 20), (260, 70, -20))],
    L("roundrect", 200, 150, [120, 34], "FFFFFFD8", radius=17, soft=3),
    L("roundrect", 200, 150, [34, 120], "FFFFFFD8", radius=17, soft=3),
])


# --- map grounds: wide, tileable from side to side ------------------------------------------------

GROUND_SIZE = (1024, 720)


def wrapped(layers):
    # A shape that runs over a side is drawn again on the other side, so the tiles join without a seam.
    out = []
    for layer in layers:
        out.append(layer)
        size = layer["size"]
        half = (size[0] if isinstance(size, list) else size) / 2
        if layer["x"] - half < 0:
            out.append(dict(layer, x=layer["x"] + GROUND_SIZE[0]))
        if layer["x"] + half > GROUND_SIZE[0]:
            out.append(dict(layer, x=layer["x"] - GROUND_SIZE[0]))
    return out


def scatter(count, seed, y0, y1):
    # A fixed little random walk so the same run gives the same bytes.
    state = seed
    for _ in range(count):
        state = (state * 1103515245 + 12345) % 2147483648
        x = state % GROUND_SIZE[0]
        state = (state * 1103515245 + 12345) % 2147483648
        y = y0 + state % (y1 - y0)
        yield x, y


def tufts(seed, count, y0, y1, colour):
    out = []
    for x, y in scatter(count, seed, y0, y1):
        out += [L("ellipse", x - 8, y, [8, 24], colour, rotation=20), L("ellipse", x + 8, y, [8, 24], colour, rotation=-20),
                L("ellipse", x, y - 4, [8, 28], colour)]
    return out


def flowers(seed, count, y0, y1, colours):
    out = []
    for i, (x, y) in enumerate(scatter(count, seed, y0, y1)):
        out += [L("star", x, y, 22, colours[i % len(colours)], points=5, innerRatio=0.55), L("circle", x, y, 8, HONEY)]
    return out


# Meadow town: soft green with paler patches, grass tufts, small flowers and a winding path.
picture("town_ground_1", list(GROUND_SIZE), wrapped(
    [L("ellipse", x, y, [300, 150], "9BD68AFF", soft=60) for x, y in scatter(8, 7, 60, 660)] +
    [L("rect", 512, 600, [1024, 70], "EBD3A4FF", soft=4), L("rect", 512, 600, [1024, 40], "F3DFBDFF", soft=8)] +
    tufts(11, 40, 30, 700, "7DC46CFF") + flowers(23, 26, 30, 560, (WHITE, "FFD6E0FF", LAVENDER, WHITE))),
    fill="8ECF7EFF")

# Seaside: the sea along the top with white wave arcs, a foamy shore, sand with shells and starfish.
picture("town_ground_2", list(GROUND_SIZE), wrapped(
    [L("rect", 512, 110, [1024, 220], SKY)] +
    [L("ring", x, y, 60, "FFFFFFB0", thickness=6) for x, y in scatter(12, 5, 30, 190)] +
    [L("ellipse", x, y + 12, [70, 40], SKY) for x, y in scatter(12, 5, 30, 190)] +
    [L("ellipse", x, 226, [200, 60], "FFFFFFE0") for x in range(0, 1024, 128)] +
    [L("ellipse", x, 240, [180, 40], "F6E3BFFF") for x in range(64, 1024, 128)] +
    [L("ellipse", x, y, [200, 90], "F6E3BFFF", soft=40) for x, y in scatter(7, 3, 320, 680)] +
    [L("star", x, y, 36, CORAL, points=5, innerRatio=0.5, outline="C9604AFF", outlineWidth=3)
     for x, y in scatter(6, 17, 300, 700)] +
    [L("ellipse", x, y, [26, 18], "FFF7E6FF", outline="D8B98CFF", outlineWidth=3) for x, y in scatter(14, 29, 300, 700)]),
    fill="F0D8A8FF")

# Hillside: rolling hills in three greens, little hedges and a sunny sky band.
picture("town_ground_3", list(GROUND_SIZE), wrapped(
    [L("rect", 512, 90, [1024, 180], SKY2)] +
    [L("ellipse", x, 240, [560, 260], "A7D98AFF") for x in (0, 512)] +
    [L("ellipse", x, 330, [520, 240], "8ECF7EFF") for x in (256, 768)] +
    [L("rect", 512, 560, [1024, 400], "7DC46CFF")] +
    [L("ellipse", x, 400, [560, 160], "7DC46CFF") for x in (0, 512)] +
    [L("circle", x + dx, y + dy, r, "5EA862FF", outline="4E9152FF", outlineWidth=3)
     for x, y in scatter(9, 41, 440, 690) for dx, dy, r in ((-18, 6, 34), (18, 6, 34), (0, -8, 40))] +
    tufts(43, 30, 420, 700, "6DB45FFF") + flowers(47, 16, 430, 700, (WHITE, HONEY, "FFD6E0FF")) +
    [L("ellipse", x, 60, [120, 34], "FFFFFFE8") for x in (180, 640)] +
    [L("ellipse", x + 40, 48, [80, 30], "FFFFFFE8") for x in (180, 640)]),
    fill="7DC46CFF")


# --- icons: white on clear, 96 x 96 ---------------------------------------------------------------

# A house.
picture("icon_tab_1", 96, [
    L("triangle", 48, 30, [84, 44], WHITE), L("roundrect", 48, 64, [60, 44], WHITE, radius=6),
    L("roundrect", 48, 74, [18, 26], WHITE, radius=5, cut=True), L("rect", 70, 22, [10, 20], WHITE)])
# A sailboat: a jib and a mainsail either side of the mast, each cut square along the mast, over a round hull.
picture("icon_tab_2", 96, [
    L("triangle", 42, 46, [36, 44], WHITE), L("rect", 68, 46, [50, 60], WHITE, cut=True),
    L("rect", 65, 40, [30, 52], WHITE), L("rect", 91, 25, [130, 60], WHITE, rotation=-60, cut=True),
    L("roundrect", 47, 40, [5, 58], WHITE, radius=2),
    L("roundrect", 48, 77, [80, 16], WHITE, radius=8), L("roundrect", 48, 86, [56, 10], WHITE, radius=5)])
# A house with a heart in it.
picture("icon_tab_3", 96, [
    L("triangle", 48, 28, [88, 44], WHITE), L("roundrect", 48, 62, [66, 52], WHITE, radius=8),
    L("circle", 40, 56, 18, WHITE, cut=True), L("circle", 56, 56, 18, WHITE, cut=True),
    L("rect", 48, 64, [18, 18], WHITE, rotation=45, cut=True)])
# A pencil.
picture("icon_edit", 96, [
    L("roundrect", 54, 42, [24, 64], WHITE, radius=6, rotation=-45),
    L("triangle", 24, 72, [22, 22], WHITE, rotation=135),
    L("rect", 66, 30, [26, 5], WHITE, rotation=-45, cut=True)])
# A tick.
picture("icon_done", 96, [
    L("roundrect", 32, 60, [40, 18], WHITE, radius=9, rotation=-45),
    L("roundrect", 58, 46, [66, 18], WHITE, radius=9, rotation=50)])
# A bin.
picture("icon_delete", 96, [
    L("roundrect", 48, 22, [70, 12], WHITE, radius=6), L("roundrect", 48, 14, [26, 12], WHITE, radius=5),
    L("roundrect", 48, 58, [56, 62], WHITE, radius=10),
    L("roundrect", 36, 58, [7, 40], WHITE, radius=3, cut=True), L("roundrect", 48, 58, [7, 40], WHITE, radius=3, cut=True),
    L("roundrect", 60, 58, [7, 40], WHITE, radius=3, cut=True)])
# A circular arrow: a ring with a gap and an arrowhead on its end.
picture("icon_reset", 96, [
    L("ring", 48, 50, 70, WHITE, thickness=14),
    L("rect", 68, 22, [30, 30], WHITE, cut=True),
    L("triangle", 60, 20, [30, 26], WHITE, rotation=-90)])
# A hammer.
picture("icon_build", 96, [
    L("roundrect", 40, 58, [14, 62], WHITE, radius=6, rotation=-40),
    L("roundrect", 60, 32, [52, 24], WHITE, radius=7, rotation=-40)])

# A soft stage curtain panel: folds of coral velvet, a honey trim and a rod pocket.
folds = []
for i in range(9):
    x = 36 + i * 71
    folds += [L("ellipse", x, 380, [50, 900], "C94F3DFF", soft=24), L("ellipse", x + 34, 380, [22, 900], "F58A6EFF", soft=10)]
picture("curtain", [640, 720], folds + [
    L("rect", 320, 18, [640, 36], "C94F3DFF"), L("rect", 320, 40, [640, 8], "B5402FFF"),
    L("rect", 320, 690, [640, 24], HONEY), L("rect", 320, 702, [640, 6], "D9982AFF"),
    *[L("circle", x, 712, 16, HONEY) for x in range(16, 640, 32)]], fill=TOMATO)


# --- writing --------------------------------------------------------------------------------------





def main():
    assets = {guid(p["name"] + ".png"): p["name"] + ".png" for p in PICTURES}
    write_manifest("content/bundles/" + BUNDLE, BUNDLE, assets)
    write_pictures(PICTURES, ['"bundle": "%s"' % BUNDLE])
    bundles = read_json("content/bundles/bundles.json")
    if BUNDLE not in bundles["bundles"]:
        # Before the bundles of the map and the selection screens, which use these pictures.
        at = bundles["bundles"].index("palettes") + 1 if "palettes" in bundles["bundles"] else len(bundles["bundles"])
        bundles["bundles"].insert(at, BUNDLE)
    write_json("content/bundles/bundles.json", bundles)


if __name__ == "__main__":
    main()
