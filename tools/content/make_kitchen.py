#!/usr/bin/env python3
"""Writes the kitchen: its scene (bundle "kitchen"), its templates, pictures and merge table (bundle
"kitchenprops"), its packaged first furnishing, and its entries in content/generated.json,
tools/content/cliparts.json and content/bundles/bundles.json.

Run from the repository root; it is idempotent and touches only the kitchen's own entries.
"""
import json
import os

import catalogue_objects as catalogue
from contentkit import L, Pictures, build_mode, guids, list_bundle, splice, sprite as sprite_of, sprites, write_json, \
    write_pictures

PROPS = "kitchenprops"
ROOM = "kitchen"
SCALE = 2.0  # pictures are drawn at 128 pixels a unit, twice the sprites' default density
OUTLINE = "5B3A29FF"


guid = guids("kitchen")


# --- pictures: drawn stand-ins, in the room's or the props' bundle; clip art replaces some of them -----

PICTURES = Pictures(ROOM)
picture = PICTURES.add


# Walls and floor: white and mint tiles, drawn as a tile and laid tiled.
picture("kitchen_tiles", 256, [
    L("rect", 128, 128, [250, 250], "FFF7E6FF"),
    L("rect", 64, 64, [118, 118], "DDF1E4FF"), L("rect", 192, 192, [118, 118], "DDF1E4FF"),
    L("star", 64, 64, 30, "C5E6D0FF", points=4, innerRatio=0.45, soft=2),
    L("star", 192, 192, 30, "C5E6D0FF", points=4, innerRatio=0.45, soft=2)], fill="E8DCC4FF", bundle=ROOM)
picture("kitchen_floor", [256, 128], [
    L("rect", 64, 32, [126, 62], "F3DFBDFF"), L("rect", 192, 96, [126, 62], "F3DFBDFF"),
    L("rect", 192, 32, [126, 62], "E2C79EFF"), L("rect", 64, 96, [126, 62], "E2C79EFF")], fill="C9A77DFF", bundle=ROOM)
picture("kitchen_window", [300, 216], [
    L("roundrect", 150, 108, [290, 206], "FFFDF6FF", radius=22, outline=OUTLINE, outlineWidth=5),
    L("roundrect", 150, 108, [250, 166], "9FD8F5FF", radius=14),
    L("ellipse", 100, 80, [70, 28], "FFFFFFFF"), L("circle", 220, 70, 34, "FFE27AFF"),
    L("rect", 150, 108, [10, 170], "FFFDF6FF"), L("rect", 150, 108, [250, 10], "FFFDF6FF")], bundle=ROOM)
picture("kitchen_shadow", [128, 32], [], shape="roundrect", fill="3B2314B0", radius=16, soft=12, bundle=PROPS)

# Furniture.
picture("kitchen_counter", [333, 307], [
    L("roundrect", 166, 168, [318, 270], "FFFDF6FF", radius=14, outline=OUTLINE, outlineWidth=5),
    L("roundrect", 88, 178, [128, 200], "BFE3CFFF", radius=12, outline="8CC2A5FF", outlineWidth=4),
    L("roundrect", 244, 178, [128, 200], "BFE3CFFF", radius=12, outline="8CC2A5FF", outlineWidth=4),
    L("circle", 136, 150, 16, "F2B544FF", outline=OUTLINE, outlineWidth=3),
    L("circle", 196, 150, 16, "F2B544FF", outline=OUTLINE, outlineWidth=3),
    L("roundrect", 166, 22, [333, 40], "E8604CFF", radius=12, outline=OUTLINE, outlineWidth=5)], bundle=PROPS)
picture("kitchen_table", [400, 230], [
    L("roundrect", 50, 135, [28, 190], "A8683FFF", radius=10, outline=OUTLINE, outlineWidth=5),
    L("roundrect", 350, 135, [28, 190], "A8683FFF", radius=10, outline=OUTLINE, outlineWidth=5),
    L("roundrect", 200, 34, [396, 44], "C98A5AFF", radius=16, outline=OUTLINE, outlineWidth=5),
    L("rect", 200, 66, [340, 14], "8E5A3AFF")], bundle=PROPS)
picture("juice_dispenser", [230, 384], [
    L("roundrect", 115, 92, [170, 160], "FFE9B8D0", radius=26, outline=OUTLINE, outlineWidth=5),
    L("roundrect", 115, 110, [150, 110], "F2A33AFF", radius=20),
    L("circle", 80, 90, 18, "FFFFFF90"),
    L("roundrect", 115, 190, [200, 40], "4FB3A9FF", radius=14, outline=OUTLINE, outlineWidth=5),
    L("roundrect", 115, 222, [30, 30], "8E5A3AFF", radius=8, outline=OUTLINE, outlineWidth=3),
    L("roundrect", 30, 290, [40, 190], "4FB3A9FF", radius=14, outline=OUTLINE, outlineWidth=5),
    L("roundrect", 115, 352, [220, 52], "4FB3A9FF", radius=18, outline=OUTLINE, outlineWidth=5),
    L("roundrect", 115, 342, [150, 12], "3A8F87FF", radius=5)], bundle=PROPS)

# The glass: a clear cup drawn over its juice, which the dispenser tints and raises.
picture("glass", [64, 102], [
    L("roundrect", 32, 52, [60, 98], "FFFFFF50", radius=12, outline="7FB8C9FF", outlineWidth=5),
    L("rect", 20, 40, [6, 60], "FFFFFFA0")], bundle=PROPS)
picture("glass_juice", [52, 86], [], shape="roundrect", fill="FFFFFFFF", radius=10, bundle=PROPS)

# Food.
picture("tomato", [90, 77], [
    L("circle", 45, 44, 64, "E8604CFF", outline=OUTLINE, outlineWidth=4),
    L("star", 45, 16, 30, "7BC47FFF", points=5, innerRatio=0.45, outline=OUTLINE, outlineWidth=2)], bundle=PROPS)
picture("cheese", [102, 77], [
    L("triangle", 51, 40, [96, 70], "FFD45AFF", outline=OUTLINE, outlineWidth=4),
    L("circle", 40, 50, 12, "F2B544FF"), L("circle", 62, 56, 9, "F2B544FF")], bundle=PROPS)
picture("pizza", [154, 90], [
    L("ellipse", 77, 45, [150, 84], "E9B36AFF", outline=OUTLINE, outlineWidth=5),
    L("ellipse", 77, 45, [124, 64], "FFD45AFF"),
    L("circle", 50, 40, 16, "E8604CFF"), L("circle", 92, 34, 16, "E8604CFF"), L("circle", 80, 58, 16, "E8604CFF")], bundle=PROPS)
picture("banana", [128, 64], [
    L("ellipse", 64, 32, [120, 44], "FFE066FF", outline=OUTLINE, outlineWidth=4),
    L("rect", 8, 24, [10, 14], "8E5A3AFF")], bundle=PROPS)
picture("strawberry", [77, 77], [
    L("triangle", 38, 44, [64, 60], "E8604CFF", outline=OUTLINE, outlineWidth=4, rotation=180),
    L("star", 38, 14, 28, "7BC47FFF", points=5, innerRatio=0.45)], bundle=PROPS)
picture("fruit_bowl", [166, 115], [
    L("circle", 56, 46, 40, "E8604CFF", outline=OUTLINE, outlineWidth=3),
    L("ellipse", 104, 40, [70, 30], "FFE066FF", outline=OUTLINE, outlineWidth=3),
    L("ellipse", 83, 80, [160, 60], "A98BD6FF", outline=OUTLINE, outlineWidth=5)], bundle=PROPS)
picture("bread", [141, 77], [
    L("roundrect", 70, 42, [136, 66], "D39A66FF", radius=30, outline=OUTLINE, outlineWidth=5),
    L("ellipse", 40, 30, [20, 8], "F3DFBDFF", rotation=-30), L("ellipse", 70, 30, [20, 8], "F3DFBDFF", rotation=-30),
    L("ellipse", 100, 30, [20, 8], "F3DFBDFF", rotation=-30)], bundle=PROPS)
picture("bread_slice", [141, 51], [
    L("roundrect", 70, 26, [136, 46], "C98A5AFF", radius=18, outline=OUTLINE, outlineWidth=5),
    L("roundrect", 70, 26, [116, 28], "FFF0CCFF", radius=12)], bundle=PROPS)
picture("poof", 64, [], shape="circle", fill="FFFFFFFF", soft=24, bundle=PROPS)

CLIPARTS = [
    {"name": "tomato", "bundle": PROPS, "file": "food/pomodori_architetto_fran_01.png", "why": "two red tomatoes"},
    {"name": "cheese", "bundle": PROPS, "file": "food/dairy/cheese_01.png", "why": "a wedge of yellow cheese"},
    {"name": "pizza", "bundle": PROPS, "file": "food/pizza_cheese.png", "align": "centre",
     "why": "a slice of cheese pizza with tomato"},
    {"name": "banana", "bundle": PROPS, "file": "food/fruit/banana.png", "align": "centre", "why": "a yellow banana"},
    {"name": "strawberry", "bundle": PROPS, "file": "food/fruit/strawberry.png", "why": "a red strawberry"},
    {"name": "bread", "bundle": PROPS, "file": "food/breads_and_carbs/bread.png", "why": "a loaf of bread"},
]


# --- templates -------------------------------------------------------------------------------------

sprite = sprites(guid, SCALE)


def shadow(width, bottom, order=1):
    return sprite("kitchen_shadow", order, (0, bottom + 0.02, 0.01), scale=(width * 0.9, 0.6), label="Shadow")


def box(size):
    return {"type": "BoxCollider2D", "fields": {"size": list(size)}}


TEMPLATES = {}


def thing(name, kind, size, children, fields=None, shadow_order=1):
    root = {"name": name, "components": [box(size), {"type": kind, "fields": dict(fields or {})}],
            "children": [shadow(size[0], -size[1] / 2, shadow_order)] + children}
    TEMPLATES[name] = (guid(name + ".template"), root, kind)


def food(name, size, pic, fields=None):
    f = {"category": "food", "eatableRenderer": {"ref": 101}}
    f.update(fields or {})
    thing(name, "IOEatable", size, [sprite(pic, obj_id=101)], f)


# The recipe: tomato and cheese dropped together make a pizza.
food("Tomato", (0.7, 0.6), "tomato", {"eatableColor": "E8604CFF"})
food("Cheese", (0.8, 0.6), "cheese", {"eatableColor": "FFD45AFF"})
food("Pizza", (1.2, 0.7), "pizza", {"eatableColor": "FFD45AFF"})
# The merge pair: a banana and a strawberry become a fruit plate.
food("Banana", (1.0, 0.5), "banana", {"mergerID": "BANANA", "eatableColor": "FFE066FF"})
food("Strawberry", (0.6, 0.6), "strawberry", {"mergerID": "STRAWBERRY", "eatableColor": "E8604CFF"})
food("FruitBowl", (1.3, 0.9), "fruit_bowl", {"eatableColor": "A98BD6FF"})
# Bread: two loaves dropped together are cut into slices and stacked; a person eats a slice.
food("Bread", (1.1, 0.6), "bread", {"eatableColor": "D39A66FF", "cuttingSprite": guid("bread_slice"),
                                    "stackLine": 0.2})

# The glass: its juice sits behind the glass and grows from the bottom as it fills.
thing("Glass", "IOGlass", (0.5, 0.8),
      [sprite("glass_juice", 2, (0, -0.03, 0.005), obj_id=111, label="Juice"), sprite("glass", 3)],
      {"category": "food", "fillSpeed": 0.6, "liquid": {"ref": 111}})


def part(ref, name, kind, at, size, fields, offset=None):
    collider = box(size)
    if offset:
        collider["fields"]["offset"] = list(offset)
    return {"id": ref, "name": name, "position": list(at), "components": [collider, {"type": kind, "fields": fields}]}


def furniture(name, size, parts, sprites):
    root = {"name": name,
            "components": [box(size), {"type": "IOSimpleAdvanced",
                                       "fields": {"category": "furniture", "isStatic": True,
                                                  "iEntityChildren": [{"ref": p["id"]} for p in parts]}}],
            "children": sprites + parts}
    TEMPLATES[name] = (guid(name + ".template"), root, "IOSimpleAdvanced")


# The counter's top is flush with its box: things let go on, or anywhere over, it rest on it.
furniture("KitchenCounter", (2.6, 2.4), [part(201, "CounterTop", "IEGroundSurface", (0, 1.05, 0), (2.6, 0.3),
                                              {"localZ": -0.1})],
          [shadow(2.6, -1.2, -1), sprite("kitchen_counter", 0)])
# The table's board is drawn from 0.9 above its position down to 0.55: things let go on or over it stand
# on it; let go in front of it, below the board, they fall to its feet.
furniture("KitchenTable", (3.1, 1.8),
          [part(201, "TableTop", "IEGroundSurface", (0, 0.75, 0), (3.1, 0.3), {"localY": -0.05, "localZ": -0.3}),
           part(202, "TableBody", "IETable", (0, 0, 0.1), (3.1, 1.8),
                {"width": 3.1, "height": 1.8, "depth": 1.03, "tableHalf": 0.9})],
          [shadow(3.1, -0.9, -1), sprite("kitchen_table", 0, (0, 0.1, 0))])
# The dispenser's tap takes a glass let go anywhere over the dispenser, stands it on the base under the
# spout and pours until it is full.
furniture("JuiceDispenser", (1.8, 3.0),
          [part(201, "Tap", "IELiquidDispenser", (0, -0.7, -0.05), (1.2, 3.0),
                {"restPoint": [0, -0.45, -0.1], "liquidColor": "F2A33AFF"}, offset=(0, 0.7))],
          [shadow(1.8, -1.5, -1), sprite("juice_dispenser", 0)])

MERGE_TABLE = {"type": "MergerScriptable", "name": "MergeTable",
               "fields": {"mergerItems": [{"A": "BANANA", "B": "STRAWBERRY", "path": "FruitBowl.template.json"}],
                          "poofParticle": guid("Poof.template")}}
# The puff where two things merge or two pieces of food are cut.
POOF = {"name": "Poof", "components": [{"type": "ParticleSystem", "fields": {
    "duration": 0.3, "looping": False, "playOnAwake": False, "startLifetime": 0.5, "startSpeed": 2.0,
    "startSize": 0.3, "startColor": "FFF7E6FF", "maxParticles": 24, "emissionRate": 60, "shapeRadius": 0.3,
    "sprite": guid("poof")}}]}

# Downstairs is the pantry: the view's second level is at y -10, its floor's top at y -13. (Nothing a child
# carries rises above the kitchen's middle, so a room's further floors lie below its first.)
PANTRY = -10.0
PANTRY_FLOOR = -13.0

# The furnishing a first visit finds; the names are the templates'.
FIRST = [
    ("JuiceDispenser", (-7.0, -2.4, 6.5)), ("KitchenCounter", (-4.3, -2.7, 6.5)), ("KitchenTable", (3.0, -3.0, 6.0)),
    ("Tomato", (-2.6, -3.8, 5.0)), ("Cheese", (-1.5, -3.8, 5.0)), ("Bread", (-0.4, -3.8, 5.0)),
    ("Bread", (0.7, -3.8, 5.0)), ("Glass", (4.9, -3.7, 5.0)), ("Banana", (5.7, -3.85, 5.0)),
    ("Strawberry", (6.6, -3.8, 5.0)),
]
# The catalogue's objects: a chalk board on the wall with its chalks on the counter, and in the pantry a
# cupboard, an oven, a shopping bag and a mug to put away.
CATALOGUE_FIRST = [
    ("DrawingBoard", (0.0, -0.9, 8.5)), ("WhiteChalk", (-5.2, -1.38, 6.0)), ("RedCrayon", (-4.4, -1.38, 6.0)),
    ("Sponge", (-3.5, -1.33, 6.0)),
    ("KitchenCupboard", (-4.5, PANTRY_FLOOR + 1.3, 6.5)), ("KitchenOven", (0.0, PANTRY_FLOOR + 0.95, 6.5)),
    ("ShoppingBag", (3.6, PANTRY_FLOOR + 0.6, 5.0)),
]
MUG = ("Mug", (6.0, PANTRY_FLOOR + 0.35, 5.0))


# --- the scene -------------------------------------------------------------------------------------

def scene():
    def tiled(name, order, size, scale):
        return sprite_of(guid(name), order, scale=(scale, scale), drawMode="Tiled", size=size)

    recipe = {"interactee": TEMPLATES["Tomato"][0], "interactor": TEMPLATES["Cheese"][0],
              "preparedObj": TEMPLATES["Pizza"][0]}
    room = {"id": 1, "name": "Room", "components": [
        {"type": "AudioSource", "fields": {"clip": "e2a190a6d94840798029ce8308c1d147", "loop": True,
                                           "playOnAwake": False}},
        {"type": "BoxCollider2D", "fields": {"size": [18, 22], "offset": [0, -5]}},
        {"type": "InteractiveSystem", "fields": {"SceneName": "Kitchen", "multilevelCameraTracks": [PANTRY, 0]}},
        {"type": "RoomStarter", "fields": {"configData": json.dumps(
            {"sceneId": "premade_rooms/Kitchen", "slotID": "premade_rooms/", "playMode": True})}}],
        "children": [
            {"id": 2, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -50],
             "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": "1B2838FF"}}]},
            {"id": 900, "name": "ScrollingObject", "position": [0, 0, 100],
             "components": [{"type": "BoxCollider2D"}, {"type": "IOScrollingObject", "fields": {"lockY": True}}]},
            {"id": 3, "name": "Wall", "position": [0, 2, 30], "children": [tiled("kitchen_tiles", -10, [8, 6], 3)]},
            # What is let go over the wall falls to the first surface below, or stays when it hangs on walls.
            {"name": "Lower Wall", "position": [0, 1.5, 9.5],
             "components": [box((18, 9)), {"type": "IEWall", "fields": {"width": 18, "height": 9, "depth": 4.1667}}]},
            {"id": 5, "name": "Window", "position": [0.8, 1.6, 28], "children": [sprite("kitchen_window", -8)]},
            {"id": 13, "name": "Ground", "position": [0, -4, 10],
             "components": [box((18, 2)), {"type": "IEMainGround", "fields": {"width": 18, "height": 2, "depth": 10}}],
             "children": [tiled("kitchen_floor", -5, [24, 1.5], 1.5)]},
            # The pantry below (the lower camera level, as levels go upwards): its own wall and floor, and a switch on each floor that takes the view to the other.
            {"id": 30, "name": "Pantry Wall Tiles", "position": [0, PANTRY - 1, 30],
             "children": [tiled("kitchen_tiles", -10, [8, 4], 3)]},
            # What is let go over the pantry's wall falls to its floor.
            {"name": "Pantry Wall", "position": [0, PANTRY_FLOOR + 4, 9.5],
             "components": [box((18, 8)), {"type": "IEWall", "fields": {"width": 18, "height": 8, "depth": 4.1667}}]},
            {"id": 31, "name": "Pantry Ground", "position": [0, PANTRY_FLOOR - 1, 10],
             "components": [box((18, 2)), {"type": "IEGround", "fields": {"width": 18, "height": 2, "depth": 10}}],
             "children": [tiled("kitchen_floor", -5, [24, 1.5], 1.5)]},
            catalogue.floor_switch(32, "PantrySwitch", (7.9, -0.6, 7.0), 0, down=True),
            catalogue.floor_switch(33, "KitchenSwitch", (7.9, PANTRY - 0.6, 7.0), 1, down=False),
            {"id": 20, "name": "ComboSystem", "components": [
                {"type": "IComboSystem", "fields": {"combinations": [recipe]}}]},
        ]}
    return {"name": "Kitchen", "objects": [
        {"name": "Assets", "components": [{"type": "AssetLoader", "fields": {"mergerScriptable": guid("MergeTable")}}]},
        {"id": 27, "name": "Global Light", "components": [
            {"type": "Light2D", "fields": {"lightType": 0, "color": "FFFFFFFF", "intensity": 1}}]},
        room,
        {"id": 28, "name": "Canvas", "components": [
            {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 0}},
            {"type": "CanvasScaler", "fields": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}}],
         "children": []}]}


# --- writing ---------------------------------------------------------------------------------------

def main():
    props = "content/bundles/" + PROPS
    assets = {}
    for name, (template_guid, root, kind) in TEMPLATES.items():
        root = json.loads(json.dumps(root))
        for c in root["components"]:
            if c["type"] == kind:
                c["fields"]["prefabGuid"] = template_guid
                c["fields"]["path"] = name + ".template.json"
        write_json(os.path.join(props, name + ".template.json"), {"root": root})
        assets[template_guid] = name + ".template.json"
    write_json(os.path.join(props, "Poof.template.json"), {"root": POOF})
    assets[guid("Poof.template")] = "Poof.template.json"
    write_json(os.path.join(props, "MergeTable.asset.json"), MERGE_TABLE)
    assets[guid("MergeTable")] = "MergeTable.asset.json"
    for entry in PICTURES:
        if entry["bundle"] == PROPS:
            assets[guid(entry["name"])] = entry["name"] + ".png"
    write_json(os.path.join(props, "manifest.json"), {"name": PROPS, "scenes": False, "assets": assets})

    room_assets = {guid("Kitchen.scene"): "Kitchen.scene.json"}
    for entry in PICTURES:
        if entry["bundle"] == ROOM:
            room_assets[guid(entry["name"])] = entry["name"] + ".png"
    write_json("content/bundles/%s/Kitchen.scene.json" % ROOM, build_mode(scene()))
    # The town's buildings name rooms by their island; this room is the Kitchen_MH island.
    write_json("content/bundles/%s/manifest.json" % ROOM,
               {"name": ROOM, "scenes": True, "assets": room_assets, "sceneAliases": {"Kitchen_MH": "Kitchen"}})

    items = [{"name": n, "guid": TEMPLATES[n][0], "pos": list(p)} for n, p in FIRST]
    items += [catalogue.item(n, p) for n, p in CATALOGUE_FIRST]
    items.append({"name": MUG[0], "guid": catalogue.template_guid("Mug"), "pos": list(MUG[1])})
    write_json("content/Storage/premade_rooms/Kitchen.json", {"items": items, "cameraLocalPos": [0, 0, -50]})

    ours = ['"bundle": "%s"' % b for b in (PROPS, ROOM)]
    write_pictures(PICTURES, ours)
    splice("tools/content/cliparts.json", ours, CLIPARTS, "]")
    list_bundle(PROPS)
    list_bundle(ROOM)


if __name__ == "__main__":
    main()
