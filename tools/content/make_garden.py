#!/usr/bin/env python3
"""Writes the garden: its scene (bundle "garden"), its templates and pictures (bundle "gardenprops"), its
packaged first furnishing, who is in it on the first visit, and its entries in content/generated.json,
tools/content/cliparts.json and content/bundles/bundles.json.

Run from the repository root; it is idempotent and touches only the garden's own entries.
"""
from contentkit import build_mode
from roomkit import L, Room, box, lined, part

R = Room("garden", "Garden", "gardenprops", "garden")
P = R.picture

PAPER = "FFF7E6FF"
WOOD, WOOD2, WOOD3 = "C98A5AFF", "A8683FFF", "8E5A3AFF"
HONEY, CORAL, TOMATO, LEAF, TEAL, LAVENDER = "F2B544FF", "F07C5AFF", "E8604CFF", "7BC47FFF", "4FB3A9FF", "A98BD6FF"

# --- pictures ------------------------------------------------------------------------------------

# Sky with soft clouds, grass with tufts and daisies, white pickets: tiles laid tiled.
P("garden_sky", 256, [
    L("ellipse", 70, 70, [90, 34], "FFFFFFE0"), L("ellipse", 100, 58, [70, 40], "FFFFFFE0"),
    L("ellipse", 200, 170, [80, 28], "FFFFFFC0"), L("ellipse", 222, 160, [54, 30], "FFFFFFC0")],
    fill="BFE6F8FF", scene=True)
P("garden_grass", [256, 128], [
    L("rect", 128, 8, [256, 16], "A7D98AFF"),
    L("ellipse", 40, 60, [8, 22], "6DB45FFF", rotation=20), L("ellipse", 52, 58, [8, 26], "6DB45FFF"),
    L("ellipse", 170, 96, [8, 22], "6DB45FFF", rotation=-20), L("ellipse", 182, 94, [8, 26], "6DB45FFF"),
    L("star", 110, 40, 20, "FFFFFFFF", points=5, innerRatio=0.55), L("circle", 110, 40, 7, HONEY),
    L("star", 226, 70, 18, "FFD6E0FF", points=5, innerRatio=0.55), L("circle", 226, 70, 6, HONEY)],
    fill="8ECF7EFF", scene=True)
P("garden_fence", 256, [
    L("roundrect", 128, 92, [256, 22], "FFFDF6FF", radius=8, outline="C9B89AFF", outlineWidth=4),
    L("roundrect", 128, 192, [256, 22], "FFFDF6FF", radius=8, outline="C9B89AFF", outlineWidth=4),
    L("roundrect", 64, 150, [70, 200], "FFFDF6FF", radius=16, outline="C9B89AFF", outlineWidth=5),
    L("triangle", 64, 40, [70, 44], "FFFDF6FF", outline="C9B89AFF", outlineWidth=4),
    L("rect", 64, 60, [60, 12], "FFFDF6FF"),
    L("roundrect", 192, 150, [70, 200], "FFFDF6FF", radius=16, outline="C9B89AFF", outlineWidth=5),
    L("triangle", 192, 40, [70, 44], "FFFDF6FF", outline="C9B89AFF", outlineWidth=4),
    L("rect", 192, 60, [60, 12], "FFFDF6FF")], scene=True)
P("garden_tree", [512, 640], [
    lined("roundrect", 256, 500, [90, 300], WOOD2, 6, radius=34),
    lined("circle", 150, 280, 290, LEAF, 6), lined("circle", 362, 280, 290, LEAF, 6),
    lined("circle", 256, 170, 320, LEAF, 6),
    L("circle", 150, 280, 276, LEAF), L("circle", 362, 280, 276, LEAF), L("circle", 256, 170, 306, LEAF),
    L("circle", 210, 130, 60, "9BD69EFF"), L("circle", 360, 220, 44, "9BD69EFF"),
    lined("circle", 150, 300, 34, TOMATO, 4), lined("circle", 330, 320, 34, TOMATO, 4),
    lined("circle", 270, 230, 34, TOMATO, 4), lined("circle", 390, 180, 30, TOMATO, 4)], scene=True)
P("garden_sun", 200, [
    L("star", 100, 100, 196, "FFE27A90", points=12, innerRatio=0.7),
    L("circle", 100, 100, 130, "FFE27AFF", outline="F2B544FF", outlineWidth=6)], scene=True)
P("garden_bush", [384, 192], [
    lined("circle", 100, 120, 140, "5EA862FF"), lined("circle", 284, 120, 140, "5EA862FF"),
    lined("circle", 192, 96, 170, "5EA862FF"),
    L("circle", 100, 120, 128, "5EA862FF"), L("circle", 284, 120, 128, "5EA862FF"), L("circle", 192, 96, 158, "5EA862FF"),
    L("star", 120, 90, 26, "FFD6E0FF", points=5, innerRatio=0.55), L("star", 230, 70, 26, "FFFFFFFF", points=5,
                                                                     innerRatio=0.55),
    L("star", 290, 120, 26, "FFD6E0FF", points=5, innerRatio=0.55)], scene=True)
P("garden_shadow", [128, 32], [], shape="roundrect", fill="3B2314B0", radius=16, soft=12)

# A garden bench: slatted back and seat on two sturdy legs.
P("bench", [307, 218], [
    lined("roundrect", 40, 170, [26, 90], WOOD3, radius=10), lined("roundrect", 267, 170, [26, 90], WOOD3, radius=10),
    lined("roundrect", 153, 36, [296, 34], TEAL, radius=14),
    lined("roundrect", 153, 78, [296, 30], TEAL, radius=12),
    lined("roundrect", 153, 128, [300, 36], "3A8F87FF", radius=14),
    lined("roundrect", 60, 100, [18, 80], WOOD3, 4, radius=8), lined("roundrect", 247, 100, [18, 80], WOOD3, 4, radius=8)])
# A picnic table with a checked cloth.
cloth = [L("rect", 60 + i * 48, 38, [24, 36], "FFFFFF90") for i in range(6)]
P("picnic_table", [384, 230], [
    lined("roundrect", 64, 150, [30, 150], WOOD2, radius=10), lined("roundrect", 320, 150, [30, 150], WOOD2, radius=10),
    lined("roundrect", 192, 40, [380, 48], CORAL, radius=16), *cloth,
    L("rect", 192, 70, [330, 12], WOOD3)])
P("flowers_red", [115, 154], [
    L("rect", 40, 70, [6, 70], "5EA862FF"), L("rect", 76, 64, [6, 80], "5EA862FF"), L("rect", 58, 80, [6, 60], "5EA862FF"),
    lined("ellipse", 30, 80, [26, 14], LEAF, 3, rotation=30), lined("ellipse", 86, 86, [26, 14], LEAF, 3, rotation=-30),
    lined("star", 40, 32, 46, TOMATO, 3, points=6, innerRatio=0.6), L("circle", 40, 32, 14, HONEY),
    lined("star", 78, 26, 46, CORAL, 3, points=6, innerRatio=0.6), L("circle", 78, 26, 14, HONEY),
    lined("star", 58, 52, 40, TOMATO, 3, points=6, innerRatio=0.6), L("circle", 58, 52, 12, HONEY),
    lined("roundrect", 57, 126, [86, 54], "D97A52FF", 4, radius=12), L("roundrect", 57, 104, [94, 14], "C46A45FF", radius=6)])
P("flowers_blue", [115, 154], [
    L("rect", 40, 70, [6, 70], "5EA862FF"), L("rect", 76, 64, [6, 80], "5EA862FF"), L("rect", 58, 80, [6, 60], "5EA862FF"),
    lined("ellipse", 30, 80, [26, 14], LEAF, 3, rotation=30), lined("ellipse", 86, 86, [26, 14], LEAF, 3, rotation=-30),
    lined("star", 40, 32, 46, LAVENDER, 3, points=5, innerRatio=0.6), L("circle", 40, 32, 14, "FFF7E6FF"),
    lined("star", 78, 26, 46, "6FA8E8FF", 3, points=5, innerRatio=0.6), L("circle", 78, 26, 14, "FFF7E6FF"),
    lined("star", 58, 52, 40, LAVENDER, 3, points=5, innerRatio=0.6), L("circle", 58, 52, 12, "FFF7E6FF"),
    lined("roundrect", 57, 126, [86, 54], TEAL, 4, radius=12), L("roundrect", 57, 104, [94, 14], "3A8F87FF", radius=6)])
P("beach_ball", 128, [
    lined("circle", 64, 64, 120, PAPER, 5),
    L("ellipse", 64, 64, [40, 110], TOMATO), L("ellipse", 26, 64, [30, 84], HONEY), L("ellipse", 102, 64, [30, 84], TEAL),
    L("circle", 64, 64, 18, PAPER), L("circle", 64, 64, 120, "00000000", outline="5B3A29FF", outlineWidth=5),
    L("ellipse", 44, 36, [22, 12], "FFFFFFA0", rotation=-30)])
P("picnic_basket", [192, 141], [
    L("ring", 96, 64, 120, WOOD3, thickness=12),
    L("rect", 96, 100, [192, 80], WOOD3, cut=True),
    lined("roundrect", 96, 96, [180, 84], "E9B36AFF", radius=20),
    L("rect", 96, 82, [150, 8], "C98A5AFF"), L("rect", 96, 106, [150, 8], "C98A5AFF"),
    lined("roundrect", 96, 60, [188, 22], CORAL, 4, radius=10),
    L("rect", 60, 60, [20, 14], "FFFFFFA0"), L("rect", 132, 60, [20, 14], "FFFFFFA0")])
P("watering_can", [154, 115], [
    L("roundrect", 118, 46, [70, 12], TEAL, radius=6, rotation=40, outline="5B3A29FF", outlineWidth=3),
    lined("roundrect", 140, 24, [26, 20], TEAL, 3, radius=6, rotation=40),
    L("ring", 48, 40, 56, TEAL, thickness=10),
    lined("roundrect", 60, 74, [96, 72], TEAL, radius=20),
    L("roundrect", 60, 74, [60, 10], "3A8F87FF", radius=5)])

# --- templates -----------------------------------------------------------------------------------

R.toy("BeachBall", "IOSimple", (1.0, 1.0), "beach_ball")
R.toy("RedFlowers", "IOSimple", (0.9, 1.2), "flowers_red", category="plants")
R.toy("BlueFlowers", "IOSimple", (0.9, 1.2), "flowers_blue", category="plants")
R.toy("WateringCan", "IOSimple", (1.2, 0.9), "watering_can")
R.basket("PicnicBasket", "picnic_basket")
# The bench seats one at its rest point, in front of its back; it sorts with its sitter by depth.
R.toy("Bench", "IOChair", (2.4, 1.7), fields={"restPoint": [0, -0.3, -0.2], "chairBaseLine": -0.2},
      category="furniture", children=[R.sprite("bench", 0)], shadow_order=-1)
# The picnic table: things let go on or over it stand on its top; let go in front of it, below the top, they
# fall to its feet.
R.group("PicnicTable", (3.0, 1.8),
        [part(201, "TableTop", "IEGroundSurface", (0, 0.7, 0), (3.0, 0.5), {"localY": -0.25, "localZ": -0.3}),
         part(202, "TableBody", "IETable", (0, 0, 0.1), (3.0, 1.8),
              {"width": 3.0, "height": 1.8, "depth": 1.03, "tableHalf": 0.95})],
        [R.shadow(3.0, -0.9, -1), R.sprite("picnic_table", 0, (0, 0.05, 0))])

# --- the garden ----------------------------------------------------------------------------------

R.place("PicnicTable", (3.6, -2.9, 6.0))
R.place("Bench", (-2.6, -3.1, 5.5))
R.place("RedFlowers", (-6.9, -3.4, 5.0))
R.place("BlueFlowers", (7.6, -3.4, 5.0))
R.place("BeachBall", (1.1, -3.5, 5.0))
R.place("PicnicBasket", (6.3, -3.45, 5.0))
R.place("WateringCan", (-0.4, -3.55, 5.0))
R.people["Joe"] = (-5.4, -3.0, 5.0)


def scene():
    fence = {"id": 3, "name": "Fence", "position": [0, 1.5, 9.5],
             "components": [box((18, 9)), {"type": "IEWall", "fields": {"width": 18, "height": 9, "depth": 4.1667}}],
             # The pickets stand along the wall's foot, behind everything in the garden.
             "children": [dict(R.tiled("garden_fence", -8, [18, 1], 2), position=[0, -3.6, 20])]}
    return R.scene(18, [
        {"id": 4, "name": "Sky", "position": [0, 2, 30], "children": [R.tiled("garden_sky", -12, [3, 2.25], 8)]},
        {"id": 5, "name": "Sun", "position": [4.6, 3.4, 29], "children": [R.sprite("garden_sun", -11)]},
        {"id": 6, "name": "Tree", "position": [-6.2, 0.2, 29], "children": [R.sprite("garden_tree", -10)]},
        {"id": 7, "name": "Bush", "position": [0.6, -0.9, 29], "children": [R.sprite("garden_bush", -9)]},
        fence,
        {"id": 13, "name": "Ground", "position": [0, -4, 10],
         "components": [box((18, 2)), {"type": "IEMainGround", "fields": {"width": 18, "height": 2, "depth": 10}}],
         "children": [R.tiled("garden_grass", -5, [24, 1.5], 1.5)]},
    ])


if __name__ == "__main__":
    # The sky behind the fence is the wall that takes papers.
    R.write(build_mode(scene(), wall="Sky"))
