#!/usr/bin/env python3
"""Writes the bedroom: its scene (bundle "bedroom", opened as Bedroom_MH too), its templates and pictures
(bundle "bedroomprops"), its packaged first furnishing, who stands in it on the first visit, and its entries
in content/generated.json, tools/content/cliparts.json and content/bundles/bundles.json.

Run from the repository root; it is idempotent and touches only the bedroom's own entries.
"""
from contentkit import build_mode
from roomkit import L, Room, box, lined, part

R = Room("bedroom", "Bedroom", "bedroomprops", "bedroom")
P = R.picture

CREAM, PAPER = "F8E9CCFF", "FFF7E6FF"
WOOD, WOOD2, WOOD3 = "C98A5AFF", "A8683FFF", "8E5A3AFF"
HONEY, CORAL, LEAF, TEAL, LAVENDER, SKY = "F2B544FF", "F07C5AFF", "7BC47FFF", "4FB3A9FF", "A98BD6FF", "9FD8F5FF"

# --- pictures ------------------------------------------------------------------------------------

# Wall: soft lilac stripes with little stars, drawn as a tile and laid tiled; floor: honey boards.
P("bedroom_wall", 256, [
    L("rect", 64, 128, [100, 256], "EDE3F7FF"), L("rect", 192, 128, [100, 256], "EDE3F7FF"),
    L("star", 128, 64, 26, "FFFFFFC0", points=4, innerRatio=0.45, soft=2),
    L("star", 0, 192, 26, "FFFFFFC0", points=4, innerRatio=0.45, soft=2),
    L("star", 256, 192, 26, "FFFFFFC0", points=4, innerRatio=0.45, soft=2)], fill="F6F0FBFF", scene=True)
P("bedroom_floor", [256, 128], [
    L("rect", 64, 32, [124, 60], "E2AE78FF"), L("rect", 192, 96, [124, 60], "E2AE78FF"),
    L("rect", 192, 32, [124, 60], "D39A66FF"), L("rect", 64, 96, [124, 60], "D39A66FF")], fill="B9804FFF", scene=True)
P("bedroom_skirting", [64, 32], [L("rect", 32, 6, [64, 6], "FFFFFF80")], fill="FFF7E6FF", scene=True)
# A night window: a moon and stars, with curtains tied back at its sides.
P("bedroom_window", [420, 300], [
    lined("roundrect", 210, 150, [300, 240], PAPER, radius=22),
    L("roundrect", 210, 150, [262, 202], "5C6FB8FF", radius=14),
    L("circle", 264, 100, 56, "FFE9A8FF"), L("circle", 282, 88, 50, "5C6FB8FF"),
    L("star", 140, 90, 22, "FFF7E6FF", points=5, innerRatio=0.5), L("star", 180, 190, 16, "FFF7E6FF", points=5),
    L("star", 250, 206, 18, "FFF7E6FF", points=5, innerRatio=0.5), L("star", 120, 160, 12, "FFF7E6FF", points=5),
    L("rect", 210, 150, [10, 206], PAPER), L("rect", 210, 150, [266, 10], PAPER),
    lined("roundrect", 210, 22, [410, 22], WOOD2, 4, radius=10),
    lined("ellipse", 52, 160, [90, 270], CORAL, 4), lined("ellipse", 368, 160, [90, 270], CORAL, 4),
    L("ellipse", 60, 160, [24, 220], "F59A7EFF"), L("ellipse", 376, 160, [24, 220], "F59A7EFF"),
    lined("roundrect", 58, 178, [70, 16], HONEY, 3, radius=8), lined("roundrect", 362, 178, [70, 16], HONEY, 3, radius=8)],
    scene=True)
P("bedroom_frame", [180, 150], [
    L("roundrect", 90, 75, [160, 130], "BFE6F8FF", radius=14),
    L("ellipse", 64, 116, [100, 40], LEAF), L("ellipse", 120, 118, [90, 32], "5EA862FF"),
    L("circle", 126, 50, 30, "FFE27AFF"), L("ellipse", 66, 50, [50, 18], "FFFFFFFF"),
    # The frame is two bands over the painting's edge: the cocoa rim and the honey wood inside it.
    L("roundrect", 90, 75, [176, 146], "00000000", radius=20, outline="5B3A29FF", outlineWidth=5),
    L("roundrect", 90, 75, [168, 138], "00000000", radius=17, outline=HONEY, outlineWidth=16)], scene=True)
P("bedroom_rug", [640, 128], [
    L("ellipse", 320, 64, [636, 124], "D9C9F2FF", outline="A98BD6FF", outlineWidth=6),
    L("ellipse", 320, 64, [500, 84], "EDE3F7FF"),
    L("ellipse", 320, 64, [340, 46], "FFD6E0FF")], scene=True)
P("bedroom_shadow", [128, 32], [], shape="roundrect", fill="3B2314B0", radius=16, soft=12)

# The bed: headboard on the right where the head lies, footboard on the left, a plump pillow.
P("bed", [640, 256], [
    lined("roundrect", 594, 130, [64, 246], LAVENDER, radius=28),
    L("circle", 594, 52, 30, HONEY), L("roundrect", 594, 140, [28, 150], "C3AEE6FF", radius=12),
    lined("roundrect", 40, 168, [58, 168], LAVENDER, radius=24),
    L("circle", 40, 110, 22, HONEY),
    lined("roundrect", 318, 204, [560, 52], WOOD2, radius=18),
    lined("roundrect", 318, 164, [556, 52], PAPER, radius=20),
    lined("roundrect", 504, 124, [130, 60], "FFFFFFFF", radius=28),
    L("roundrect", 504, 116, [96, 18], "F2EEF8FF", radius=9),
    lined("roundrect", 80, 236, [24, 40], WOOD3, 4, radius=8), lined("roundrect", 556, 236, [24, 40], WOOD3, 4, radius=8)])
P("bed_blanket", [397, 122], [
    L("roundrect", 380, 61, [30, 118], PAPER, radius=14),
    L("circle", 80, 52, 26, "FFFFFF90"), L("circle", 180, 80, 26, "FFFFFF90"), L("circle", 280, 50, 26, "FFFFFF90"),
    L("star", 130, 40, 22, "FFF7E6D0", points=5, innerRatio=0.5), L("star", 236, 90, 22, "FFF7E6D0", points=5,
                                                                     innerRatio=0.5)],
    shape="roundrect", fill="7FC8C0FF", radius=34, outline="5B3A29FF", outlineWidth=5)

# The wardrobe: open shelves between two doors folded back, a drawer at the foot.
P("wardrobe", [205, 435], [
    lined("roundrect", 102, 222, [200, 420], "F3DFBDFF", radius=18),
    L("roundrect", 102, 200, [164, 330], "D7B48AFF", radius=10),
    lined("roundrect", 102, 130, [172, 18], WOOD, 4, radius=8),
    lined("roundrect", 102, 283, [172, 18], WOOD, 4, radius=8),
    lined("roundrect", 102, 395, [172, 44], "E9C9A0FF", 4, radius=10),
    L("circle", 102, 395, 14, HONEY),
    lined("roundrect", 102, 14, [190, 24], LAVENDER, 4, radius=10)])
# A nightstand with a drawer.
P("nightstand", [179, 166], [
    lined("roundrect", 89, 96, [160, 134], "F3DFBDFF", radius=18),
    lined("roundrect", 89, 20, [176, 30], WOOD, 4, radius=12),
    lined("roundrect", 89, 92, [124, 50], "E9C9A0FF", 4, radius=10), L("circle", 89, 92, 14, HONEY),
    lined("roundrect", 36, 156, [18, 20], WOOD3, 3, radius=6), lined("roundrect", 142, 156, [18, 20], WOOD3, 3, radius=6)])

# The lamp: a standing lamp, off and on, with its glow.
lamp_foot = [lined("roundrect", 64, 270, [84, 22], WOOD3, 4, radius=10), L("rect", 64, 170, [12, 190], WOOD2)]
P("bedroom_lamp_off", [128, 282], lamp_foot + [
    lined("roundrect", 64, 58, [110, 96], "F7D9A6FF", radius=30), L("roundrect", 64, 96, [90, 12], "E9C28AFF", radius=6)])
P("bedroom_lamp_on", [128, 282], [
    lined("roundrect", 64, 58, [110, 96], "FFE27AFF", radius=30), L("roundrect", 64, 96, [90, 12], "FFF3B8FF", radius=6)])
P("bedroom_lamp_glow", 256, [], shape="circle", fill="FFE38AA0", soft=120)
# A little bedside lamp: a round honey shade on a lavender foot.
P("bedside_lamp_off", [102, 128], [
    lined("roundrect", 51, 112, [70, 22], LAVENDER, 4, radius=10), L("rect", 51, 84, [10, 40], WOOD2),
    lined("roundrect", 51, 44, [92, 70], "F7D9A6FF", radius=26)])
P("bedside_lamp_on", [102, 128], [lined("roundrect", 51, 44, [92, 70], "FFE27AFF", radius=26),
                                   L("roundrect", 51, 70, [70, 10], "FFF3B8FF", radius=5)])
# A wall light: a cream bowl on a wooden arm.
P("wall_lamp_off", [128, 128], [
    lined("roundrect", 20, 64, [24, 70], WOOD2, 4, radius=10), L("rect", 46, 64, [44, 10], WOOD3),
    lined("ellipse", 86, 70, [80, 60], "F3DFBDFF")])
P("wall_lamp_on", [128, 128], [lined("ellipse", 86, 70, [80, 60], "FFE27AFF"), L("ellipse", 86, 60, [50, 24], "FFF7D0FF")])
# The light switch: a cream plate whose honey rocker stands down while off and up while on.
P("light_switch", [77, 102], [
    lined("roundrect", 38, 51, [70, 96], PAPER, 4, radius=18), lined("roundrect", 38, 64, [30, 40], "E9C28AFF", 3, radius=10)])
P("light_switch_on", [77, 102], [lined("roundrect", 38, 38, [30, 40], HONEY, 3, radius=10),
                                  L("circle", 38, 30, 8, "FFF7E6FF")])
# The sky disc: the sun on a day-blue disc, the moon and stars on a night-blue one.
P("sky_day", 192, [
    L("circle", 96, 96, 184, SKY, outline="FFFFFFFF", outlineWidth=8),
    L("star", 96, 96, 150, "FFD35AFF", points=12, innerRatio=0.7),
    lined("circle", 96, 96, 84, "FFE27AFF", 4),
    L("circle", 82, 88, 10, "5B3A29FF"), L("circle", 110, 88, 10, "5B3A29FF"),
    L("ellipse", 96, 114, [30, 12], "F07C5AFF")])
P("sky_night", 192, [
    L("circle", 96, 96, 184, "3C4A86FF", outline="FFFFFFFF", outlineWidth=8),
    L("circle", 92, 96, 96, "FFE9A8FF"), L("circle", 118, 84, 88, "3C4A86FF"),
    L("star", 140, 138, 18, "FFF7E6FF", points=5, innerRatio=0.5), L("star", 146, 62, 12, "FFF7E6FF", points=5),
    L("star", 56, 148, 10, "FFF7E6FF", points=5)])

# Toys.
P("bunny", [115, 141], [
    lined("ellipse", 40, 34, [26, 62], "FFF7E6FF", 4), lined("ellipse", 76, 34, [26, 62], "FFF7E6FF", 4),
    L("ellipse", 40, 36, [10, 40], "FFD6E0FF"), L("ellipse", 76, 36, [10, 40], "FFD6E0FF"),
    lined("ellipse", 58, 110, [80, 56], "FFF7E6FF", 4),
    lined("circle", 58, 76, 62, "FFF7E6FF", 4),
    L("circle", 46, 72, 8, "5B3A29FF"), L("circle", 70, 72, 8, "5B3A29FF"), L("circle", 58, 84, 9, "F07C5AFF"),
    L("circle", 38, 88, 10, "FFD6E0C0"), L("circle", 78, 88, 10, "FFD6E0C0")])
P("blocks", [141, 128], [
    lined("roundrect", 38, 96, [60, 60], CORAL, radius=10), L("star", 38, 96, 30, "FFF7E6FF", points=5),
    lined("roundrect", 102, 96, [60, 60], TEAL, radius=10), L("circle", 102, 96, 24, "FFF7E6FF"),
    lined("roundrect", 70, 36, [60, 60], HONEY, radius=10), L("triangle", 70, 38, [30, 26], "FFF7E6FF")])
P("toy_car", [154, 90], [
    lined("roundrect", 77, 52, [146, 40], CORAL, radius=16),
    lined("roundrect", 70, 28, [80, 36], CORAL, radius=14), L("roundrect", 70, 30, [60, 20], SKY, radius=8),
    lined("circle", 36, 74, 30, "5B3A29FF", 3), L("circle", 36, 74, 12, "C9D3DCFF"),
    lined("circle", 118, 74, 30, "5B3A29FF", 3), L("circle", 118, 74, 12, "C9D3DCFF")])
P("storybook", [115, 90], [
    lined("roundrect", 57, 45, [110, 84], TEAL, radius=12),
    L("roundrect", 18, 45, [10, 76], "3A8F87FF", radius=4),
    L("star", 64, 42, 36, HONEY, points=5, innerRatio=0.5), L("roundrect", 64, 72, [50, 8], "FFF7E6FF", radius=4)])

# --- templates -----------------------------------------------------------------------------------

R.toy("Bunny", "IOSimple", (0.9, 1.1), "bunny")
R.toy("Blocks", "IOSimple", (1.1, 1.0), "blocks")
R.toy("ToyCar", "IOSimple", (1.2, 0.7), "toy_car")
R.toy("StoryBook", "IOSimple", (0.9, 0.7), "storybook")


def light(picture, order, at=(0, 0, 0), scale=(1, 1), label="On", colour="FFD36BFF", blend=1.0):
    """A lamp sprite shown only while its lamp is on; strong at night, fading to white by day. It is not
    darkened by the night."""
    o = R.sprite(picture, order, at, scale=scale, label=label)
    fields = o["components"][0]["fields"]
    fields.update({"sortingLayerName": "Layer_NoLighting", "material": "Sprites/LampLight"})
    o["active"] = False
    o["components"].append({"type": "SimpleLight", "fields": {
        "onStateColor": colour, "onStateBlendValue": blend, "disableSpriteOnToggleState": True}})
    return o


def lamp(name, size, off, on, glow_at, glow_size, amount=0.18, fields=None, category="decor", shadow=True):
    f = {"illuminateValue": amount, "tapSound": "build subcategory click"}
    f.update(fields or {})
    R.toy(name, "IOLightTap", size, fields=f, category=category,
          children=[R.sprite(off), light(on, 3),
                    light("bedroom_lamp_glow", 4, glow_at, (glow_size, glow_size), "Glow", "FFE9A0FF")])
    if not shadow:
        drop_shadow(name)


def drop_shadow(name):
    root = R.templates[name][1]
    root["children"] = [c for c in root["children"] if c.get("name") != "Shadow"]


# Lamps: a tap switches each on or off, and each one on lifts the night a little.
lamp("BedroomLamp", (1.0, 2.2), "bedroom_lamp_off", "bedroom_lamp_on", (0, 0.65, 0.02), 1.6)
lamp("BedsideLamp", (0.8, 1.0), "bedside_lamp_off", "bedside_lamp_on", (0, 0.15, 0.02), 1.1, amount=0.12)
# The wall light is fixed to its wall.
lamp("WallLamp", (1.0, 1.0), "wall_lamp_off", "wall_lamp_on", (0.2, 0.0, 0.02), 1.2,
     fields={"isWallMount": True, "isStatic": True}, shadow=False)
# The light switch by the door: the room's ceiling light, more light than any lamp; it stays on its wall.
R.toy("LightSwitch", "IOLightTap", (0.6, 0.8), category="decor",
      fields={"illuminateValue": 0.45, "tapSound": "build subcategory click", "isWallMount": True, "isStatic": True},
      children=[R.sprite("light_switch"), light("light_switch_on", 3, colour="FFF3C0FF", blend=0.6)])
drop_shadow("LightSwitch")

# The wardrobe: two shelves inside; things let go in front of it, below the lower shelf, fall to its feet.
R.group("Wardrobe", (1.6, 3.4),
        [part(201, "LowerShelf", "IEShelf", (0, -0.15, -0.2), (1.3, 1.1),
              {"width": 1.3, "height": 1.1, "depth": 0.3, "baseLine": -0.55}),
         part(202, "UpperShelf", "IEShelf", (0, 1.05, -0.2), (1.3, 1.1),
              {"width": 1.3, "height": 1.1, "depth": 0.3, "baseLine": -0.55}),
         part(203, "WardrobeBody", "IETable", (0, 0, 0.1), (1.6, 3.4),
              {"width": 1.6, "height": 3.4, "depth": 1.17, "tableHalf": -0.6})],
        [R.shadow(1.6, -1.7, -1), R.sprite("wardrobe", 0)])
# The nightstand: things let go on, or anywhere over, its top rest on it.
R.group("Nightstand", (1.4, 1.3),
        [part(201, "NightstandTop", "IEGroundSurface", (0, 0.45, 0), (1.4, 0.4), {"localZ": -0.1}),
         part(202, "NightstandBody", "IETable", (0, 0, 0.1), (1.4, 1.3),
              {"width": 1.4, "height": 1.3, "depth": 0.9, "tableHalf": 0.65})],
        [R.shadow(1.4, -0.65, -1), R.sprite("nightstand", 0)])

# --- the room ------------------------------------------------------------------------------------

WARDROBE = (-7.0, -2.5, 6.0)
NIGHTSTAND = (2.4, -3.35, 6.0)
# Things to wear, held by the wardrobe's shelves: each stands on its shelf's board.
R.place("Wardrobe", WARDROBE, held={"UpperShelf": [(("characters", "Hat"), (0, -0.1, -0.1))],
                                    "LowerShelf": [(("characters", "Glasses"), (0, -0.35, -0.1))]})
R.place("Nightstand", NIGHTSTAND, held={"NightstandTop": [("BedsideLamp", (-0.35, 0.6, -0.1))]})
R.place("BedroomLamp", (-5.6, -2.9, 5.5))
R.place("WallLamp", (7.6, 0.9, 8.0))
R.place("LightSwitch", (-8.3, 0.2, 8.0))
R.place("Bunny", (-3.3, -3.55, 5.0))
R.place("Blocks", (-2.1, -3.6, 5.0))
R.place("ToyCar", (-0.9, -3.75, 5.0))
R.place("StoryBook", (-4.5, -3.75, 5.0))
R.place_worn("Shoes", (-6.0, -4.2, 5.0))
# The catalogue's objects: a chalk board on the wall between the window and the picture, its chalks on the
# floor below it, and a cupboard under the window with a mug on the rug to put away.
R.place(("catalogue", "DrawingBoard"), (1.7, 1.2, 8.5))
R.place(("catalogue", "WhiteChalk"), (1.6, -4.55, 4.5))
R.place(("catalogue", "RedCrayon"), (2.5, -4.55, 4.5))
R.place(("catalogue", "KitchenCupboard"), (-3.6, -1.7, 6.5))
R.place(("catalogue", "Mug"), (-1.6, -4.5, 4.5))
R.people["Mia"] = (0.5, -3.0, 5.0)


def sky_controller():
    """The disc turns over like a coin: at the half the sun gives way to the moon, or the moon to the sun."""
    def turn(shown, hidden):
        return {"duration": 1.0, "loop": False, "curves": [
            {"path": "", "property": "localScale.x", "interpolation": "smooth", "keys": [[0, 1], [0.5, 0], [1, 1]]},
            {"path": shown, "property": "active", "keys": [[0, 0], [0.5, 0], [0.51, 1], [1, 1]]},
            {"path": hidden, "property": "active", "keys": [[0, 1], [0.5, 1], [0.51, 0], [1, 0]]}]}
    return {"parameters": [], "clips": {"DayToNight": turn("Night", "Day"), "NightToDay": turn("Day", "Night")},
            "layers": [{"name": "Base", "defaultState": "NightToDay",
                        "states": [{"name": "DayToNight", "clip": "DayToNight"},
                                   {"name": "NightToDay", "clip": "NightToDay"}]}]}


R.asset("SkyDisc.controller.json", sky_controller(), scene=True)


def sky_disc():
    """The room's day and night under the camera: its light is the room's, and a tap turns day to night."""
    def face(name, picture, active):
        o = R.sprite(picture, 30, scale=(1, 1), label=name, active=active)
        o["components"][0]["fields"]["sortingLayerName"] = "Layer_NoLighting"
        return o
    return {"id": 70, "name": "DayNight", "position": [0, 3.9, 100],
            "components": [box((1.5, 1.5)),
                           {"type": "Light2D", "fields": {"lightType": 0, "color": "FFFFFFFF", "intensity": 1}},
                           {"type": "Animator", "fields": {"controller": R.guid("SkyDisc.controller.json")}},
                           {"type": "IODayNight", "fields": {
                               "BgDayColor": "9FD8F5FF", "BgNightColor": "1B2240FF",
                               "dayTimeLightColor": "FFFFFFFF", "NightTimeLightColor": "4A5488FF",
                               "animator": {"ref": 70}}}],
            "children": [face("Day", "sky_day", True), face("Night", "sky_night", False)]}


def scene():
    window = {"id": 5, "name": "Window", "position": [-2.2, 1.4, 28],
              "children": [R.sprite("bedroom_window", -8)]}
    frame = {"id": 6, "name": "Picture", "position": [4.6, 1.6, 28], "children": [R.sprite("bedroom_frame", -8)]}
    bed = {"id": 60, "name": "Bed", "position": [5.9, -3.0, 7.0],
           "components": [box((4.8, 1.6), (0, -0.2)), {"type": "IEBed", "fields": {
               "rightOriented": True, "sleepPoint": [1.25, 0.1, -0.2], "baseLine": [0, 0.2, -0.5],
               "verticalScale": 1.0}}],
           "children": [
               R.sprite("bedroom_shadow", -1, (0, -0.98, 0.02), scale=(4.8, 0.5), label="Shadow"),
               R.sprite("bed", 0, obj_id=61),
               R.sprite("bed_blanket", 5, (-0.95, -0.02, -0.5), obj_id=62, scale=(1, 1.5), label="Blanket")]}
    return R.scene(18, [
        {"id": 3, "name": "Wall", "position": [0, 2, 30], "children": [R.tiled("bedroom_wall", -10, [8, 6], 3)]},
        # What is let go over the wall falls to the first surface below, or stays when it hangs on walls.
        {"name": "Lower Wall", "position": [0, 1.5, 9.5],
         "components": [box((18, 9)), {"type": "IEWall", "fields": {"width": 18, "height": 9, "depth": 4.1667}}]},
        window, frame,
        {"id": 13, "name": "Ground", "position": [0, -4, 10],
         "components": [box((18, 2)), {"type": "IEMainGround", "fields": {"width": 18, "height": 2, "depth": 10}}],
         "children": [R.tiled("bedroom_floor", -5, [24, 1.5], 1.5)]},
        {"name": "Skirting", "position": [0, -2.95, 12], "children": [R.tiled("bedroom_skirting", -6, [36, 0.5], 1)]},
        {"id": 40, "name": "Rug", "position": [-1.6, -4.3, 9],
         "components": [box((5, 1)), {"type": "IEGround", "fields": {"width": 5, "height": 1, "depth": 1}}],
         "children": [R.sprite("bedroom_rug", -4)]},
        bed,
    ])


def with_day_and_night(document):
    # The disc's light is the room's only global light.
    document["objects"] = [o for o in document["objects"] if o.get("name") != "Global Light"]
    room = next(o for o in document["objects"] if o.get("name") == "Room")
    camera = next(c for c in room["children"] if c.get("name") == "Main Camera")
    camera.setdefault("children", []).insert(0, sky_disc())
    return document


if __name__ == "__main__":
    # The town's buildings name rooms by their island; this room is the Bedroom_MH island.
    R.write(build_mode(with_day_and_night(scene())), {"Bedroom_MH": "Bedroom"})
