#!/usr/bin/env python3
"""Writes the character creator's content into the "creatorassets" bundle: the part pictures the
mannequins are dressed with (this script's entries of content/generated.json), the mannequin templates of
every character type, the worn-object templates of the creator's extra hats, glasses and shoes, the asset
packs and catalogues of every type, and the icons of the creator's cells. The feature pictures and worn
objects the ready-made people already have are reused from the "characters" bundle by their GUIDs.

Run from the repository root after tools/content/make_characters.py and make_babies_pets.py, whose drawing
helpers and GUIDs it uses. Running it again gives the same files.
"""
import colorsys
import copy
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_characters as mc  # noqa: E402
from contentkit import (Pictures, guids, list_bundle, read_json, write_json, write_manifest,  # noqa: E402
                        write_pictures)

BUNDLE = "creatorassets"
FOLDER = "content/bundles/" + BUNDLE
COCOA = mc.COCOA
SCALE = mc.SCALE
# Parts the skin colour and the colour panel tint are drawn near white, so a tint shows as itself.
WHITE = "FFF8F2FF"
LINE = "B8A89CFF"

PICTURES = Pictures(BUNDLE)
guid = guids(BUNDLE)
picture = PICTURES.add


def char(name):
    """A picture or template of the characters bundle, by its name there."""
    return mc.guid(name)


def borrowed(helper, name, *args, **kwargs):
    """Draws with one of the people's helpers, into this bundle."""
    first = len(mc.PICTURES)
    helper(name, *args, **kwargs)
    for entry in mc.PICTURES[first:]:
        entry["bundle"] = BUNDLE
        PICTURES.append(entry)
    del mc.PICTURES[first:]
    return name


# --- part pictures --------------------------------------------------------------------------------------
def faces():
    picture("cc_face_round", (172, 164), [
        {"shape": "ellipse", "x": 86, "y": 82, "size": [152, 158], "fill": WHITE, "outline": COCOA,
         "outlineWidth": 5},
        {"shape": "circle", "x": 14, "y": 90, "size": 36, "fill": WHITE, "outline": COCOA, "outlineWidth": 5},
        {"shape": "circle", "x": 158, "y": 90, "size": 36, "fill": WHITE, "outline": COCOA, "outlineWidth": 5},
        {"shape": "ellipse", "x": 86, "y": 82, "size": [140, 146], "fill": WHITE},
        {"shape": "ellipse", "x": 44, "y": 108, "size": [28, 16], "fill": mc.CHEEK, "soft": 6},
        {"shape": "ellipse", "x": 128, "y": 108, "size": [28, 16], "fill": mc.CHEEK, "soft": 6}])
    picture("cc_face_oval", (172, 164), [
        {"shape": "roundrect", "x": 86, "y": 84, "size": [140, 156], "fill": WHITE, "radius": 64, "outline": COCOA,
         "outlineWidth": 5},
        {"shape": "ellipse", "x": 48, "y": 112, "size": [24, 14], "fill": mc.CHEEK, "soft": 6},
        {"shape": "ellipse", "x": 124, "y": 112, "size": [24, 14], "fill": mc.CHEEK, "soft": 6}])
    # Animal faces: a muzzle, tinted with the face colour.
    picture("cc_face_bear", (172, 164), [
        {"shape": "ellipse", "x": 86, "y": 82, "size": [160, 150], "fill": WHITE, "outline": COCOA,
         "outlineWidth": 5},
        {"shape": "ellipse", "x": 86, "y": 116, "size": [78, 54], "fill": "FFFFFFFF", "outline": LINE,
         "outlineWidth": 3}])
    picture("cc_face_cat", (172, 164), [
        {"shape": "ellipse", "x": 86, "y": 88, "size": [164, 136], "fill": WHITE, "outline": COCOA,
         "outlineWidth": 5},
        {"shape": "rect", "x": 26, "y": 112, "size": [34, 3], "fill": COCOA},
        {"shape": "rect", "x": 146, "y": 112, "size": [34, 3], "fill": COCOA}])


def tintable_features():
    for name, lift in (("cc_brows_straight", 0), ("cc_brows_arched", 6)):
        picture(name, (100, 24), [
            {"shape": "roundrect", "x": 22, "y": 12 + lift // 2, "size": [34, 8], "fill": WHITE, "radius": 4,
             "rotation": -lift * 2, "outline": LINE, "outlineWidth": 1},
            {"shape": "roundrect", "x": 78, "y": 12 + lift // 2, "size": [34, 8], "fill": WHITE, "radius": 4,
             "rotation": lift * 2, "outline": LINE, "outlineWidth": 1}])
    picture("cc_beard_full", (150, 90), [
        {"shape": "ellipse", "x": 75, "y": 52, "size": [146, 76], "fill": WHITE, "outline": LINE, "outlineWidth": 4},
        {"shape": "ellipse", "x": 75, "y": 30, "size": [70, 30], "cut": True}])
    picture("cc_beard_goatee", (150, 90), [
        {"shape": "triangle", "x": 75, "y": 66, "size": [56, 36], "fill": WHITE, "rotation": 180, "outline": LINE,
         "outlineWidth": 3},
        {"shape": "roundrect", "x": 75, "y": 22, "size": [70, 14], "fill": WHITE, "radius": 7, "outline": LINE,
         "outlineWidth": 3}])
    for style in ("short", "curly", "fringe", "bun", "tuft"):
        borrowed(mc.hair_front, "cc_hair_" + style, WHITE, style)
    borrowed(mc.hair_back, "cc_hairback_long", WHITE, 150)
    # A baby's little curl, front only.
    picture("cc_hair_curl", (180, 124), [
        {"shape": "ellipse", "x": 96, "y": 40, "size": [40, 46], "fill": WHITE, "outline": LINE, "outlineWidth": 4,
         "rotation": -25},
        {"shape": "ellipse", "x": 76, "y": 48, "size": [26, 30], "fill": WHITE, "outline": LINE, "outlineWidth": 3,
         "rotation": 30}])


def skin_parts():
    picture("cc_skin_hand", (48, 48), None, shape="circle", fill=WHITE, outline=COCOA, outlineWidth=5)
    picture("cc_skin_arm", (44, 124), [
        {"shape": "roundrect", "x": 22, "y": 62, "size": [34, 116], "fill": WHITE, "radius": 16, "outline": COCOA,
         "outlineWidth": 5}])
    picture("cc_skin_leg", (64, 144), [
        {"shape": "roundrect", "x": 32, "y": 60, "size": [40, 112], "fill": WHITE, "radius": 16, "outline": COCOA,
         "outlineWidth": 5}])
    picture("cc_skin_torso", (168, 168), [
        {"shape": "roundrect", "x": 84, "y": 88, "size": [128, 152], "fill": WHITE, "radius": 40, "outline": COCOA,
         "outlineWidth": 5}])


def clothes():
    """Shirts, trousers, dresses, skirts and shoes: (name, pictures) of each item."""
    made = {}
    for name, colour, collar in (("teal", "4FB3A9FF", "FFF7E6FF"), ("honey", "F2B544FF", "E8604CFF"),
                                 ("lavender", "A98BD6FF", "FFE066FF")):
        borrowed(mc.torso, "cc_shirt_" + name, colour, collar=collar)
        borrowed(mc.arm, "cc_sleeve_" + name, colour)
        picture("cc_shirt_%s_folded" % name, (120, 70), [
            {"shape": "roundrect", "x": 60, "y": 40, "size": [112, 56], "fill": colour, "radius": 14,
             "outline": COCOA, "outlineWidth": 4},
            {"shape": "triangle", "x": 60, "y": 18, "size": [30, 16], "fill": collar, "rotation": 180}])
        made["shirt_" + name] = ("cc_shirt_" + name, "cc_sleeve_" + name, "cc_shirt_%s_folded" % name)
    for name, colour in (("jeans", "3A6EA5FF"), ("brown", "8E5A3AFF"), ("green", "7BC47FFF")):
        picture("cc_leg_" + name, (64, 144), [
            {"shape": "roundrect", "x": 32, "y": 58, "size": [46, 112], "fill": colour, "radius": 16,
             "outline": COCOA, "outlineWidth": 5}])
        picture("cc_lower_" + name, (168, 64), [
            {"shape": "roundrect", "x": 84, "y": 32, "size": [132, 56], "fill": colour, "radius": 22,
             "outline": COCOA, "outlineWidth": 5}])
        made["pant_" + name] = ("cc_leg_" + name, "cc_lower_" + name)
    for name, colour, dots in (("coral", "F07C5AFF", "FFF7E6FF"), ("sky", "9FD8F5FF", "FFFFFFFF"),
                               ("leaf", "7BC47FFF", "FFE066FF")):
        picture("cc_skirt_" + name, (196, 110), [
            {"shape": "triangle", "x": 98, "y": 56, "size": [190, 104], "fill": colour, "outline": COCOA,
             "outlineWidth": 5},
            {"shape": "roundrect", "x": 98, "y": 96, "size": [188, 24], "fill": colour, "radius": 12,
             "outline": COCOA, "outlineWidth": 5}] + [
            {"shape": "circle", "x": x, "y": y, "size": 12, "fill": dots} for x, y in ((70, 70), (98, 50), (126, 70))])
        made["skirt_" + name] = "cc_skirt_" + name
    for name, colour in (("red", "E8604CFF"), ("blue", "3A6EA5FF"), ("yellow", "F2B544FF")):
        picture("cc_shoe_" + name, (60, 32), None, shape="ellipse", fill=colour, outline=COCOA, outlineWidth=4)
    return made


def worn_pictures():
    picture("cc_crown", (150, 90), [
        {"shape": "rect", "x": 75, "y": 66, "size": [120, 36], "fill": "F2B544FF", "outline": COCOA,
         "outlineWidth": 4}] + [
        {"shape": "triangle", "x": x, "y": 36, "size": [40, 44], "fill": "F2B544FF", "outline": COCOA,
         "outlineWidth": 4} for x in (35, 75, 115)] + [
        {"shape": "circle", "x": x, "y": 66, "size": 14, "fill": c} for x, c in ((45, "E8604CFF"), (75, "4FB3A9FF"),
                                                                                 (105, "A98BD6FF"))])
    picture("cc_cap", (150, 90), [
        {"shape": "ellipse", "x": 70, "y": 56, "size": [110, 80], "fill": "3A8EE6FF", "outline": COCOA,
         "outlineWidth": 4},
        {"shape": "rect", "x": 70, "y": 80, "size": [120, 24], "cut": True},
        {"shape": "roundrect", "x": 110, "y": 70, "size": [70, 16], "fill": "3A8EE6FF", "radius": 8,
         "outline": COCOA, "outlineWidth": 4}])
    picture("cc_bonnet", (150, 90), [
        {"shape": "ellipse", "x": 75, "y": 60, "size": [140, 100], "fill": "F4B6C2FF", "outline": COCOA,
         "outlineWidth": 4},
        {"shape": "rect", "x": 75, "y": 84, "size": [150, 30], "cut": True}])
    picture("cc_sunglasses", (112, 44), [
        {"shape": "roundrect", "x": 28, "y": 22, "size": [46, 34], "fill": "3B2314E0", "radius": 12,
         "outline": "E8604CFF", "outlineWidth": 5},
        {"shape": "roundrect", "x": 84, "y": 22, "size": [46, 34], "fill": "3B2314E0", "radius": 12,
         "outline": "E8604CFF", "outlineWidth": 5},
        {"shape": "rect", "x": 56, "y": 18, "size": [16, 5], "fill": "E8604CFF"}])
    picture("cc_star_glasses", (112, 44), [
        {"shape": "star", "x": 28, "y": 22, "size": 44, "fill": "FFE066D0", "outline": "F2A33AFF",
         "outlineWidth": 4},
        {"shape": "star", "x": 84, "y": 22, "size": 44, "fill": "FFE066D0", "outline": "F2A33AFF",
         "outlineWidth": 4},
        {"shape": "rect", "x": 56, "y": 22, "size": [14, 5], "fill": "F2A33AFF"}])


def animal_parts():
    picture("cc_ear_bear", (40, 40), None, shape="circle", fill=WHITE, outline=COCOA, outlineWidth=4)
    picture("cc_ear_cat", (40, 40), None, shape="triangle", fill=WHITE, outline=COCOA, outlineWidth=4)
    picture("cc_ear_bunny", (40, 40), None, shape="ellipse", fill="F4B6C2FF", outline=COCOA, outlineWidth=4)


def pet_parts():
    for name, colour in (("brown", "A8683FFF"), ("grey", "9E9A93FF")):
        picture("cc_pet_body_" + name, (200, 110), [
            {"shape": "roundrect", "x": 156, "y": 84, "size": [22, 48], "fill": colour, "radius": 10,
             "outline": COCOA, "outlineWidth": 4},
            {"shape": "ellipse", "x": 104, "y": 52, "size": [176, 84], "fill": colour, "outline": COCOA,
             "outlineWidth": 5},
            {"shape": "ellipse", "x": 96, "y": 70, "size": [90, 30], "fill": "FFF7E6FF"}])
        picture("cc_pet_sit_" + name, (200, 110), [
            {"shape": "ellipse", "x": 110, "y": 60, "size": [140, 96], "fill": colour, "outline": COCOA,
             "outlineWidth": 5}])
        picture("cc_pet_leg_" + name, (24, 60), None, shape="roundrect", fill=colour, radius=10, outline=COCOA,
                outlineWidth=4)
        picture("cc_pet_head_" + name, (110, 100), [
            {"shape": "circle", "x": 55, "y": 50, "size": 96, "fill": colour, "outline": COCOA, "outlineWidth": 5},
            {"shape": "ellipse", "x": 44, "y": 70, "size": [50, 30], "fill": "FFF7E6FF"}])
        picture("cc_pet_ear_" + name, (40, 50), None, shape="ellipse", fill=mc.shade(colour, 0.8), outline=COCOA,
                outlineWidth=4)
        picture("cc_pet_tail_" + name, (40, 100), None, shape="roundrect", fill=colour, radius=16, outline=COCOA,
                outlineWidth=4, rotation=-20)
    picture("cc_pet_nose", (24, 18), None, shape="ellipse", fill="3B2314FF")
    for name, colour in (("red", "E8604CFF"), ("blue", "3A8EE6FF")):
        picture("cc_scarf_" + name, (100, 40), [
            {"shape": "roundrect", "x": 50, "y": 16, "size": [96, 24], "fill": colour, "radius": 12,
             "outline": COCOA, "outlineWidth": 4},
            {"shape": "roundrect", "x": 70, "y": 28, "size": [20, 24], "fill": colour, "radius": 6,
             "outline": COCOA, "outlineWidth": 4}])


# --- cell pictures --------------------------------------------------------------------------------------
def icon(name, layers):
    """An icon of a cell or a category button: a cream disc with a drawing on it, 120 pixels."""
    return picture(name, (120, 120), [
        {"shape": "circle", "x": 60, "y": 60, "size": 116, "fill": "FFF7E6FF", "outline": "F3DFBDFF",
         "outlineWidth": 6}] + layers)


def face_layers(skin="F6D2B0FF", extra=()):
    return [{"shape": "circle", "x": 60, "y": 64, "size": 70, "fill": skin, "outline": COCOA, "outlineWidth": 4},
            {"shape": "circle", "x": 48, "y": 60, "size": 9, "fill": "3B2314FF"},
            {"shape": "circle", "x": 72, "y": 60, "size": 9, "fill": "3B2314FF"},
            {"shape": "ring", "x": 60, "y": 72, "size": 26, "thickness": 4, "fill": "7A3B2EFF"},
            {"shape": "rect", "x": 60, "y": 66, "size": [30, 14], "cut": True}] + list(extra)


def cell_pictures():
    picture("cc_transparent", (8, 8), None, fill="00000000")
    picture("cc_empty_item", (120, 120), [
        {"shape": "ring", "x": 60, "y": 60, "size": 80, "thickness": 10, "fill": "E8604CC0"},
        {"shape": "roundrect", "x": 60, "y": 60, "size": [84, 10], "fill": "E8604CC0", "radius": 5,
         "rotation": 45}])
    picture("cc_slot_plus", (160, 160), [
        {"shape": "circle", "x": 80, "y": 80, "size": 120, "fill": "7BC950FF", "outline": COCOA, "outlineWidth": 5},
        {"shape": "roundrect", "x": 80, "y": 80, "size": [70, 18], "fill": "FFFFFFFF", "radius": 9},
        {"shape": "roundrect", "x": 80, "y": 80, "size": [18, 70], "fill": "FFFFFFFF", "radius": 9}])
    icons = {
        "Face": face_layers(),
        "Eyes": [{"shape": "ellipse", "x": 40, "y": 60, "size": [30, 40], "fill": "FFFFFFFF", "outline": COCOA,
                  "outlineWidth": 4},
                 {"shape": "ellipse", "x": 80, "y": 60, "size": [30, 40], "fill": "FFFFFFFF", "outline": COCOA,
                  "outlineWidth": 4},
                 {"shape": "circle", "x": 42, "y": 62, "size": 16, "fill": "3A6EA5FF"},
                 {"shape": "circle", "x": 82, "y": 62, "size": 16, "fill": "3A6EA5FF"}],
        "Eyebrows": [{"shape": "roundrect", "x": 38, "y": 56, "size": [38, 12], "fill": "6B4226FF", "radius": 6,
                      "rotation": -12},
                     {"shape": "roundrect", "x": 82, "y": 56, "size": [38, 12], "fill": "6B4226FF", "radius": 6,
                      "rotation": 12}],
        "Mouth": [{"shape": "ring", "x": 60, "y": 48, "size": 64, "thickness": 10, "fill": "E8604CFF"},
                  {"shape": "rect", "x": 60, "y": 40, "size": [70, 36], "cut": True}],
        "Nose": [{"shape": "ellipse", "x": 60, "y": 62, "size": [34, 26], "fill": "E8A07AFF", "outline": COCOA,
                  "outlineWidth": 4}],
        "Hair": [{"shape": "ellipse", "x": 60, "y": 54, "size": [80, 60], "fill": "D9773AFF", "outline": COCOA,
                  "outlineWidth": 4},
                 {"shape": "ellipse", "x": 64, "y": 78, "size": [56, 30], "cut": True}],
        "Beard": [{"shape": "ellipse", "x": 60, "y": 70, "size": [76, 44], "fill": "8E5A3AFF", "outline": COCOA,
                   "outlineWidth": 4},
                  {"shape": "ellipse", "x": 60, "y": 56, "size": [36, 18], "cut": True}],
        "Shirt": [{"shape": "roundrect", "x": 60, "y": 64, "size": [56, 60], "fill": "4FB3A9FF", "radius": 14,
                   "outline": COCOA, "outlineWidth": 4},
                  {"shape": "roundrect", "x": 28, "y": 52, "size": [20, 40], "fill": "4FB3A9FF", "radius": 8,
                   "outline": COCOA, "outlineWidth": 4, "rotation": 25},
                  {"shape": "roundrect", "x": 92, "y": 52, "size": [20, 40], "fill": "4FB3A9FF", "radius": 8,
                   "outline": COCOA, "outlineWidth": 4, "rotation": -25}],
        "Pant": [{"shape": "roundrect", "x": 60, "y": 36, "size": [56, 20], "fill": "3A6EA5FF", "radius": 6,
                  "outline": COCOA, "outlineWidth": 4},
                 {"shape": "roundrect", "x": 46, "y": 70, "size": [24, 56], "fill": "3A6EA5FF", "radius": 8,
                  "outline": COCOA, "outlineWidth": 4},
                 {"shape": "roundrect", "x": 74, "y": 70, "size": [24, 56], "fill": "3A6EA5FF", "radius": 8,
                  "outline": COCOA, "outlineWidth": 4}],
        "Dress": [{"shape": "triangle", "x": 60, "y": 70, "size": [76, 60], "fill": "F07C5AFF", "outline": COCOA,
                   "outlineWidth": 4},
                  {"shape": "roundrect", "x": 60, "y": 36, "size": [36, 34], "fill": "F07C5AFF", "radius": 10,
                   "outline": COCOA, "outlineWidth": 4}],
        "Drapery": [{"shape": "triangle", "x": 60, "y": 62, "size": [84, 56], "fill": "7BC47FFF", "outline": COCOA,
                     "outlineWidth": 4}],
        "Shoes": [{"shape": "ellipse", "x": 60, "y": 64, "size": [70, 34], "fill": "E8604CFF", "outline": COCOA,
                   "outlineWidth": 4}],
        "EyeWear": [{"shape": "ring", "x": 40, "y": 60, "size": 36, "thickness": 6, "fill": "A33AD6FF"},
                    {"shape": "ring", "x": 80, "y": 60, "size": 36, "thickness": 6, "fill": "A33AD6FF"},
                    {"shape": "rect", "x": 60, "y": 58, "size": [10, 5], "fill": "A33AD6FF"}],
        "HeadWear": [{"shape": "roundrect", "x": 60, "y": 76, "size": [84, 14], "fill": "E8604CFF", "radius": 7,
                      "outline": COCOA, "outlineWidth": 4},
                     {"shape": "roundrect", "x": 60, "y": 52, "size": [50, 44], "fill": "E8604CFF", "radius": 16,
                      "outline": COCOA, "outlineWidth": 4}],
        "NewBornBody": [{"shape": "roundrect", "x": 60, "y": 64, "size": [60, 64], "fill": "F4B6C2FF",
                         "radius": 24, "outline": COCOA, "outlineWidth": 4},
                        {"shape": "circle", "x": 60, "y": 30, "size": 30, "fill": "F6D2B0FF", "outline": COCOA,
                         "outlineWidth": 4}],
        "SkinTone": [{"shape": "circle", "x": 42, "y": 48, "size": 30, "fill": "F6D2B0FF", "outline": COCOA,
                      "outlineWidth": 3},
                     {"shape": "circle", "x": 78, "y": 48, "size": 30, "fill": "D9A06EFF", "outline": COCOA,
                      "outlineWidth": 3},
                     {"shape": "circle", "x": 60, "y": 80, "size": 30, "fill": "8D5A3BFF", "outline": COCOA,
                      "outlineWidth": 3}],
        "Tail": [{"shape": "ellipse", "x": 60, "y": 60, "size": [34, 80], "fill": "E8803AFF", "outline": COCOA,
                  "outlineWidth": 4, "rotation": -25},
                 {"shape": "ellipse", "x": 72, "y": 30, "size": [20, 18], "fill": "FFF7E6FF"}],
        "Ear": [{"shape": "circle", "x": 40, "y": 46, "size": 30, "fill": "A8683FFF", "outline": COCOA,
                 "outlineWidth": 4},
                {"shape": "circle", "x": 80, "y": 46, "size": 30, "fill": "A8683FFF", "outline": COCOA,
                 "outlineWidth": 4},
                {"shape": "circle", "x": 60, "y": 72, "size": 50, "fill": "A8683FFF", "outline": COCOA,
                 "outlineWidth": 4}],
        "Horn": [{"shape": "triangle", "x": 60, "y": 58, "size": [30, 70], "fill": "FFE066FF", "outline": COCOA,
                  "outlineWidth": 4}],
        "PetBody": [{"shape": "ellipse", "x": 60, "y": 60, "size": [80, 44], "fill": "A8683FFF", "outline": COCOA,
                     "outlineWidth": 4},
                    {"shape": "roundrect", "x": 40, "y": 86, "size": [12, 24], "fill": "A8683FFF", "radius": 5},
                    {"shape": "roundrect", "x": 80, "y": 86, "size": [12, 24], "fill": "A8683FFF", "radius": 5}],
        "Scarf": [{"shape": "roundrect", "x": 60, "y": 54, "size": [80, 22], "fill": "E8604CFF", "radius": 11,
                   "outline": COCOA, "outlineWidth": 4},
                  {"shape": "roundrect", "x": 74, "y": 76, "size": [18, 34], "fill": "E8604CFF", "radius": 6,
                   "outline": COCOA, "outlineWidth": 4}],
    }
    for category, layers in icons.items():
        icon("cc_icon_" + category.lower(), layers)
    ears = [{"shape": "circle", "x": 34, "y": 36, "size": 28, "fill": "A8683FFF", "outline": COCOA,
             "outlineWidth": 4},
            {"shape": "circle", "x": 86, "y": 36, "size": 28, "fill": "A8683FFF", "outline": COCOA,
             "outlineWidth": 4}]
    bear = "C98A5AFF"
    types = {
        "Adult": face_layers(extra=[{"shape": "ellipse", "x": 60, "y": 38, "size": [74, 30], "fill": "6B4226FF",
                                     "outline": COCOA, "outlineWidth": 4}]),
        "Toddler": face_layers(extra=[{"shape": "ellipse", "x": 64, "y": 30, "size": [20, 26], "fill": "E8B04AFF",
                                       "outline": COCOA, "outlineWidth": 3, "rotation": -20}]),
        "Old": face_layers(extra=[{"shape": "ring", "x": 48, "y": 60, "size": 22, "thickness": 4, "fill": COCOA},
                                  {"shape": "ring", "x": 72, "y": 60, "size": 22, "thickness": 4, "fill": COCOA},
                                  {"shape": "ellipse", "x": 60, "y": 32, "size": [60, 18], "fill": "CFCAC4FF"}]),
        "NewBorn": face_layers(extra=[{"shape": "ellipse", "x": 60, "y": 36, "size": [80, 34], "fill": "F4B6C2FF",
                                       "outline": COCOA, "outlineWidth": 4}]),
        "AnimalAdult": ears + face_layers(bear),
        "AnimalToddler": ears + face_layers(bear, [{"shape": "triangle", "x": 60, "y": 22, "size": [16, 26],
                                                    "fill": "FFE066FF", "outline": COCOA, "outlineWidth": 3}]),
        "AnimalNewBorn": ears + face_layers(bear, [{"shape": "ellipse", "x": 60, "y": 40, "size": [70, 24],
                                                    "fill": "9FD8F5FF", "outline": COCOA, "outlineWidth": 3}]),
        "Pet": [{"shape": "ellipse", "x": 30, "y": 50, "size": [26, 44], "fill": "6E4328FF", "outline": COCOA,
                 "outlineWidth": 4, "rotation": 20},
                {"shape": "ellipse", "x": 90, "y": 50, "size": [26, 44], "fill": "6E4328FF", "outline": COCOA,
                 "outlineWidth": 4, "rotation": -20},
                {"shape": "circle", "x": 60, "y": 62, "size": 70, "fill": "A8683FFF", "outline": COCOA,
                 "outlineWidth": 4},
                {"shape": "ellipse", "x": 60, "y": 78, "size": [36, 24], "fill": "FFF7E6FF"},
                {"shape": "circle", "x": 60, "y": 72, "size": 12, "fill": "3B2314FF"},
                {"shape": "circle", "x": 46, "y": 56, "size": 9, "fill": "3B2314FF"},
                {"shape": "circle", "x": 74, "y": 56, "size": 9, "fill": "3B2314FF"}],
    }
    for kind, layers in types.items():
        icon("cc_type_" + kind.lower(), layers)


# --- templates ------------------------------------------------------------------------------------------
class Template:
    """A template built of flat children, each a sprite renderer the root component names."""

    def __init__(self, name, component, fields):
        self.name = name
        self.path = name + ".template.json"
        self.guid = guid(self.path)
        self.component = component
        self.fields = dict(fields)
        self.children = []
        self.next_id = 100

    def part(self, label, pic, order, at, k=1.0, flip=False, field=None, colour=None):
        """A renderer k times its picture's own size (128 pixels a unit), so no part is squashed."""
        self.next_id += 1
        fields = {"sprite": pic, "sortingOrder": order, "flipX": flip}
        if colour:
            fields["color"] = colour
        o = {"id": self.next_id, "name": label, "position": [at[0], at[1], at[2] if len(at) > 2 else 0],
             "scale": [SCALE * k, SCALE * k, 1], "components": [{"type": "SpriteRenderer", "fields": fields}]}
        self.children.append(o)
        if field:
            self.fields[field] = {"ref": self.next_id}
        return self.next_id

    def document(self, extra_components=()):
        return {"root": {"id": 1, "name": self.name,
                         "components": list(extra_components) + [{"type": self.component, "fields": self.fields}],
                         "children": self.children}}


SKIN = "F6D2B0FF"
FUR = "C98A5AFF"
HAIR = "6B4226FF"
BROWS = "3B2314FF"


def head_parts(t, head, s, skin_ids, animal=False, baby=False):
    """The face and its features about a head centre; s is the head's scale."""
    hx, hy = head
    t.part("HairBack", None, -16, (hx, hy - 0.3 * s, 0.02), 1.4 * s, field="backHair", colour=HAIR)
    skin_ids.append(t.part("Face", guid("cc_face_bear" if animal else "cc_face_round"), -4, (hx, hy, 0), 1.34 * s,
                           field="faceSwitchable", colour=FUR if animal else SKIN))
    t.part("Eyes", char("char_eyes"), -3, (hx, hy + 0.05 * s, -0.01), 1.0 * s, field="eyeBallSwitchable")
    t.part("Eyebrows", guid("cc_brows_straight"), -3, (hx, hy + 0.33 * s, -0.015), 1.0 * s,
           field="eyebrowSwitchable", colour=BROWS)
    t.part("Nose", char("char_nose_button"), -3, (hx, hy - 0.14 * s, -0.015), 1.0 * s, field="noseSwitchable")
    t.part("Mouth", char("char_mouth"), -3, (hx, hy - 0.36 * s, -0.02), 1.2 * s, field="mouthSwitchable")
    if not baby:
        t.part("Beard", None, -2, (hx, hy - 0.5 * s, -0.025), 1.0 * s, field="beardSwitchable", colour=HAIR)
    t.part("HairFront", guid("cc_hair_curl" if baby else "cc_hair_short"), -1, (hx, hy + 0.52 * s, -0.03), 1.4 * s,
           field="frontHair", colour=HAIR)
    if not baby:
        t.part("EyeWear", None, 1, (hx, hy + 0.05 * s, -0.04), 1.2 * s, field="eyeWear")
    t.part("HeadWear", None, 2, (hx, hy + 1.0 * s, -0.05), 1.3 * s, field="headWear")


def ear_horn_parts(t, head, s, tail_at=None):
    hx, hy = head
    # In front of the hair, so a hair style never hides them.
    t.part("EarL", guid("cc_ear_bear"), 0, (hx + 0.72 * s, hy + 0.82 * s, -0.035), 1.6 * s, field="lEarSwitchable",
           colour=FUR)
    t.part("EarR", guid("cc_ear_bear"), 0, (hx - 0.72 * s, hy + 0.82 * s, -0.035), 1.6 * s, flip=True,
           field="rEarSwitchable", colour=FUR)
    t.part("Horn", None, -5, (hx, hy + 1.05 * s, 0.01), 1.0 * s, field="hornSwitchable")
    if tail_at:
        t.part("Tail", None, -17, tail_at, 1.0 * s, field="tailSwitchable")


def person_mannequin(kind, component, s, head_scale, animal, prefab):
    t = Template("Mannequins/" + kind, component, {"characterType": kind, "prefabGuid": prefab})
    t.fields["mannequinGuid"] = t.guid
    skin = []
    body = FUR if animal else SKIN
    head = (0, 2.0 * s)
    top = head[1] + 1.2 * s * head_scale
    bottom = -1.05 * s
    t.fields["bounds"] = {"center": [0, (top + bottom) / 2, 0], "extents": [1.1 * s, (top - bottom) / 2, 0]}
    # Bare skin under every piece of clothing, so clothes taken off show arms, legs and body.
    for side, x in (("L", 0.26), ("R", -0.26)):
        skin.append(t.part("SkinLeg" + side, guid("cc_skin_leg"), -14, (x * s, -0.45 * s, 0.01), s,
                           flip=side == "R", colour=body))
        t.part("Leg" + side, guid("cc_leg_jeans"), -13, (x * s, -0.45 * s, 0.005), s, flip=side == "R",
               field="lLegSwitchable" if side == "L" else "rLegSwitchable")
        t.part("Shoe" + side, None, -12, (x * 1.1 * s, -0.98 * s, -0.01), s, flip=side == "R",
               field="lShoe" if side == "L" else "rShoe")
    skin.append(t.part("SkinBody", guid("cc_skin_torso"), -11, (0, 0.6 * s, 0.01), 1.15 * s, colour=body))
    t.part("Lower", guid("cc_lower_jeans"), -10, (0, 0.05 * s, 0), 1.1 * s, field="lowerBodySwitchable",
           colour=body if animal else None)
    t.part("Shirt", guid("cc_shirt_teal"), -9, (0, 0.6 * s, -0.005), 1.15 * s, field="shirtSwitchable")
    t.part("Drape", None, -8, (0, -0.1 * s, -0.01), 1.1 * s, field="drapeSwitchable")
    for side, x in (("L", 0.86), ("R", -0.86)):
        skin.append(t.part("SkinArm" + side, guid("cc_skin_arm"), -7, (x * s, 0.7 * s, -0.01), s,
                           flip=side == "R", colour=body))
        t.part("Sleeve" + side, guid("cc_sleeve_teal"), -6, (x * s, 0.7 * s, -0.015), s, flip=side == "R",
               field="lHandSwitchable" if side == "L" else "rHandSwitchable")
        skin.append(t.part("Hand" + side, guid("cc_skin_hand"), -5, (x * s, 0.18 * s, -0.02), s, colour=body))
    head_parts(t, head, s * head_scale, skin, animal=animal)
    if animal:
        ear_horn_parts(t, head, s * head_scale, tail_at=(0.7 * s, -0.2 * s, 0.03))
        # An animal's face is tinted on its own: the skin colour leaves it and colours its fur below, the
        # lower body, which its start colour is taken from.
        skin = [i for i in skin if i != t.fields["faceSwitchable"]["ref"]] + [t.fields["lowerBodySwitchable"]["ref"]]
    t.fields["skinRenderers"] = [{"ref": i} for i in skin]
    return t


def baby_mannequin(kind, component, animal, prefab):
    t = Template("Mannequins/" + kind, component, {"characterType": kind, "prefabGuid": prefab})
    t.fields["mannequinGuid"] = t.guid
    t.fields["bounds"] = {"center": [0, 0.45, 0], "extents": [0.7, 1.0, 0]}
    t.part("Body", char("baby_wrap_pink"), -8, (0, -0.1, 0), 1.0, field="bodySwitchable")
    skin = []
    head = (0, 0.75)
    head_parts(t, head, 0.55, skin, animal=animal, baby=True)
    if animal:
        ear_horn_parts(t, head, 0.55)
    t.fields["skinRenderers"] = [{"ref": i} for i in skin]
    return t


def pet_mannequin(prefab):
    t = Template("Mannequins/Pet", "PetMannequin", {"characterType": "Pet", "prefabGuid": prefab})
    t.fields["mannequinGuid"] = t.guid
    t.fields["bounds"] = {"center": [0, 0.8, 0], "extents": [1.2, 0.85, 0]}
    t.part("Tail", guid("cc_pet_tail_brown"), -12, (0.85, 0.95, 0.03), 1.0, field="tailSwitchable")
    t.part("LegBackL", guid("cc_pet_leg_brown"), -11, (0.55, 0.25, 0.02), 1.0, field="lBackLegSwitchable")
    t.part("Body", guid("cc_pet_body_brown"), -10, (0.1, 0.62, 0.01), 1.0, field="bodySwitchable")
    t.part("LegForeL", guid("cc_pet_leg_brown"), -9, (-0.42, 0.25, 0), 1.0, field="lForeLegSwitchable")
    t.part("LegForeR", guid("cc_pet_leg_brown"), -9, (-0.2, 0.25, -0.005), 1.0, field="rForeLegSwitchable")
    t.part("Scarf", None, -7, (-0.5, 0.9, -0.01), 1.0, field="neckWear")
    hx, hy = -0.6, 1.3
    t.part("EarL", guid("cc_pet_ear_brown"), -6, (hx + 0.32, hy + 0.3, 0.01), 1.0, field="lEarSwitchable")
    t.part("EarR", guid("cc_pet_ear_brown"), -6, (hx - 0.32, hy + 0.3, 0.01), 1.0, flip=True, field="rEarSwitchable")
    t.part("Face", guid("cc_pet_head_brown"), -5, (hx, hy, 0), 1.0, field="faceSwitchable")
    t.part("Eyes", char("char_eyes"), -4, (hx, hy + 0.06, -0.01), 0.7, field="eyeBallSwitchable")
    t.part("Eyebrows", guid("cc_brows_straight"), -4, (hx, hy + 0.24, -0.015), 0.7, field="eyebrowSwitchable",
           colour=BROWS)
    t.part("Nose", guid("cc_pet_nose"), -4, (hx - 0.1, hy - 0.12, -0.015), 1.0, field="noseSwitchable")
    t.part("Mouth", char("char_mouth"), -4, (hx - 0.1, hy - 0.26, -0.02), 0.8, field="mouthSwitchable")
    t.part("EyeWear", None, -3, (hx, hy + 0.06, -0.03), 0.85, field="eyeWear")
    t.part("HeadWear", None, -2, (hx, hy + 0.55, -0.04), 0.8, field="headWear")
    return t


def ready_made(path):
    return read_json(os.path.join("content/bundles/characters", path))


def moved(part, at, k=1.0, new_id=None):
    """A copy of a mannequin part, placed at `at` and k times its size."""
    o = copy.deepcopy(part)
    o["position"] = [round(v, 4) for v in at]
    o["scale"] = [round(o["scale"][0] * k, 4), round(o["scale"][1] * k, 4), 1]
    if new_id is None:
        o.pop("id", None)
    else:
        o["id"] = new_id
    return o


def room_template(name, ready, character):
    """An in-room character made of its mannequin's parts, on the ready-made one's states, mouth and animator."""
    document = ready_made(ready)
    root = document["root"]
    path = "Rooms/%s.template.json" % name
    root["name"] = name
    behaviour = next(c for c in root["components"] if c["type"] == character)
    behaviour["fields"]["prefabGuid"] = guid(path)
    behaviour["fields"]["path"] = path
    return path, document, root, behaviour["fields"]


def parts_of(t):
    by_id = {c["id"]: c for c in t.children}
    return {f: by_id[v["ref"]] for f, v in t.fields.items() if isinstance(v, dict) and "ref" in v and
            v["ref"] in by_id}


def pet_room(mannequin):
    """The made pet in a room: the mannequin's parts, a little smaller, so it stands in the ready pet's boxes."""
    path, document, root, fields = room_template("Pet", "Pets/Rex.template.json", "PetBehaviouir")
    k = 0.8
    parts = parts_of(mannequin)
    ids = {}
    drawn = []
    figure = next(c for c in root["children"] if c["name"] == "Figure")
    body = next(c for c in figure["children"] if c["name"] == "Body")
    # The ready pet's hat and glasses anchors go where the mannequin wears them, at their own scale.
    anchors = {c["name"]: c for c in body["children"] if c["name"] in ("HatAnchor", "Glasses")}
    worn_at = {"headWear": "HatAnchor", "eyeWear": "Glasses"}
    for i, (field, part) in enumerate(sorted(parts.items(), key=lambda fp: fp[1]["id"])):
        if field in worn_at:
            x, y, z = part["position"]
            anchors[worn_at[field]]["position"] = [round(x * k, 4), round(y * k, 4), z]
            continue
        ids[field] = 200 + i
        x, y, z = part["position"]
        drawn.append(moved(part, (x, y, z), 1.0, ids[field]))
    # The animator moves and squats "Body", so the parts' own scale sits one node below it.
    body["children"] = [{"name": "Parts", "scale": [k, k, 1], "children": drawn}] + list(anchors.values())
    mouth = next(c for c in root["children"] if c["name"] == "Mouth")
    mx, my, _ = parts["mouthSwitchable"]["position"]
    mouth["position"] = [round(mx * k, 4), round(my * k, 4), -0.2]

    def ref(field):
        return {"ref": ids[field]} if field in ids else None

    fields["skinData"] = {
        "faceHandler": {"face": ref("faceSwitchable")}, "mouthHandler": {"mouth": ref("mouthSwitchable")},
        "eyeHandler": {"eyeBall": ref("eyeBallSwitchable")}, "noseHandler": {"nose": ref("noseSwitchable")},
        "eyebrowHandler": {"eyebrow": ref("eyebrowSwitchable")},
        "earHandler": {"lEar": ref("lEarSwitchable"), "rEar": ref("rEarSwitchable")},
        "bodyHandler": {"bodyIdle": ref("bodySwitchable"), "bodySit": None, "leftBackLeg": ref("lBackLegSwitchable"),
                        "leftForeLeg": ref("lForeLegSwitchable"), "rightForeLeg": ref("rForeLegSwitchable")},
        "tailHandler": {"tail": ref("tailSwitchable")}}
    # The scarf is drawn where the mannequin draws it.
    fields["wearablesData"]["neckWearHandler"] = {"scarfRenderer": ref("neckWear")}
    return path, document


def baby_room(name, ready, mannequin, head):
    """A made newborn in a room: the mannequin's wrap and head parts on the ready baby's figure."""
    path, document, root, fields = room_template(name, ready, "BabyCharacter")
    parts = parts_of(mannequin)
    hx, hy = head
    figure = next(c for c in root["children"] if c["name"] == "Figure")
    old_head = next(c for c in figure["children"] if c["name"] == "Head")
    old_mouth = next(c for c in old_head["children"] if c["name"] == "Mouth")
    ids = {}
    drawn = []
    # The ready baby's hat and pacifier anchors stay: the hat where the mannequin wears it, the pacifier on the
    # mouth.
    anchors = {c["name"]: c for c in old_head["children"] if c["name"] in ("HatAnchor", "Pacifier")}
    for i, (field, part) in enumerate(sorted(parts.items(), key=lambda fp: fp[1]["id"])):
        if field == "bodySwitchable":
            continue
        x, y, z = part["position"]
        if field == "headWear":
            anchors["HatAnchor"]["position"] = [round(x - hx, 4), round(y - hy, 4), z]
            continue
        if field == "mouthSwitchable":
            anchors["Pacifier"]["position"] = [round(x - hx, 4), round(y - hy, 4), -0.22]
        ids[field] = 200 + i
        o = moved(part, (x - hx, y - hy, z), 1.0, ids[field])
        if field == "eyeBallSwitchable":
            # The animator blinks "Head/Eyes" by its scale, so the picture's own scale is on a child.
            o = {"name": "Eyes", "position": o["position"], "children": [dict(o, name="Sprite", position=[0, 0, 0])]}
        elif field == "mouthSwitchable":
            mouth = copy.deepcopy(old_mouth)
            mouth["position"] = [o["position"][0], o["position"][1], -0.2]
            ids[field] = mouth["children"][0]["id"]
            mouth["children"] = [dict(o, name="Sprite", position=[0, 0, 0], id=ids[field])]
            o = mouth
        drawn.append(o)
    old_head["position"] = [hx, hy, -0.1]
    old_head["children"] = drawn + list(anchors.values())
    wrap = next(c for c in figure["children"] if c["name"] == "Wrap")
    wrap["id"] = 199
    wrap["components"] = copy.deepcopy(parts["bodySwitchable"]["components"])
    ids["bodySwitchable"] = 199

    def ref(field):
        return {"ref": ids[field]} if field in ids else None

    fields["skinData"] = {
        "hairHandler": {"hairWear": ref("frontHair"), "hairWearBack": ref("backHair")},
        "bodyColorHandler": {"Head": ref("faceSwitchable")}, "mouthHandler": {"mouth": ref("mouthSwitchable")},
        "eyeHandler": {"eyeBall": ref("eyeBallSwitchable")}, "noseHandler": {"nose": ref("noseSwitchable")},
        "eyebrowHandler": {"eyebrow": ref("eyebrowSwitchable")}, "bodyHandler": {"body": ref("bodySwitchable")},
        "hornHandler": {"horn": ref("hornSwitchable")}}
    return path, document


def person_room(name, ready, mannequin, animal):
    """A made person in a room: the ready-made one's states, hands, animator and limbs, drawn as the mannequin
    is: bare skin under every piece of clothing, the clothes' seven pictures on top, and the mannequin's own
    face and features, so what the child never chose looks as the creator showed it."""
    path, document, root, fields = room_template(name, ready, "CharacterBehaviour")
    parts = parts_of(mannequin)
    by_name = {c["name"]: c for c in mannequin.children}
    figure = next(c for c in root["children"] if c["name"] == "Figure")
    nodes = {c["name"]: c for c in figure["children"]}
    taken = []

    def collect(node):
        taken.append(node.get("id", 0))
        for child in node.get("children", []):
            collect(child)

    collect(root)
    ids = iter(range(max(taken) + 1, max(taken) + 100))
    refs = {}

    def drawn(part, label, at, order=None, key=None):
        o = moved(part, at, 1.0, next(ids))
        o["name"] = label
        if order is not None:
            o["components"][0]["fields"]["sortingOrder"] = order
        if key:
            refs[key] = o["id"]
        return o

    def clear(node):
        node["components"][0]["fields"]["sprite"] = None

    # Limbs: each Pose keeps the ready person's place, so the animator and the hands work as they did.
    for side, field, skin_key, anchor_key in (("L", "lLegSwitchable", "LeftLeg", "leftLeg"),
                                              ("R", "rLegSwitchable", "RightLeg", "rightLeg")):
        pose = nodes["Leg" + side]["children"][0]
        at = pose["children"][0]["position"]
        pose["children"] = [drawn(by_name["SkinLeg" + side], "Skin", at, key=skin_key),
                            drawn(parts[field], "Sprite", at, key=anchor_key)]
    torso = nodes["Torso"]["children"][0]
    torso["children"] = [drawn(by_name["SkinBody"], "Skin", by_name["SkinBody"]["position"], key="UpperBody"),
                         drawn(parts["lowerBodySwitchable"], "Lower", parts["lowerBodySwitchable"]["position"],
                               key="lower"),
                         drawn(parts["shirtSwitchable"], "Sprite", parts["shirtSwitchable"]["position"], key="shirt"),
                         drawn(parts["drapeSwitchable"], "Drape", parts["drapeSwitchable"]["position"], key="drape")]
    for side, field, hand_key, anchor_key in (("L", "lHandSwitchable", "LeftHand", "leftHand"),
                                              ("R", "rHandSwitchable", "RightHand", "rightHand")):
        pose = nodes["Arm" + side]["children"][0]
        sleeve = pose["children"][0]
        hand = pose["children"][1]
        pose["children"][0] = drawn(parts[field], "Sprite", sleeve["position"], key=anchor_key)
        # Held things sit behind the fingers, as on the ready-made person.
        hand["children"] = [drawn(by_name["Hand" + side], "Sprite", hand["children"][0]["position"],
                                  hand["children"][0]["components"][0]["fields"]["sortingOrder"], hand_key)]
    for label in ("WingL", "WingR", "FootL", "FootR", "Tail"):
        clear(nodes[label])
    for label in ("FootL", "FootR"):
        nodes[label]["components"][0]["fields"]["sortingOrder"] = by_name["Shoe" + label[-1]]["components"][0][
            "fields"]["sortingOrder"]
    if animal:
        tail = parts["tailSwitchable"]
        nodes["Tail"]["position"] = tail["position"]
        nodes["Tail"]["components"][0]["fields"]["sortingOrder"] = tail["components"][0]["fields"]["sortingOrder"]

    # The head: the mannequin's features about its face, in the ready head's place.
    head = nodes["Head"]
    old = {c["name"]: c for c in head["children"]}
    fx, fy, _ = parts["faceSwitchable"]["position"]

    def local(part, z=None):
        x, y, pz = part["position"]
        return (x - fx, y - fy, pz if z is None else z)

    eyes = drawn(parts["eyeBallSwitchable"], "Sprite", (0, 0, 0), key="eyes")
    mouth = copy.deepcopy(old["Mouth"])
    mouth["position"] = list(local(parts["mouthSwitchable"], -0.2))
    mouth_id = mouth["children"][0]["id"]
    mouth["children"] = [dict(moved(parts["mouthSwitchable"], (0, 0, 0), 1.0, mouth_id), name="Sprite")]
    hat, glasses = old["HatAnchor"], old["Glasses"]
    hat["position"] = list(local(parts["headWear"]))
    glasses["position"] = list(local(parts["eyeWear"]))
    clear(glasses)
    children = [drawn(parts["backHair"], "HairBack", local(parts["backHair"]), key="hairB"),
                drawn(parts["faceSwitchable"], "Face", local(parts["faceSwitchable"]), key="face"),
                # The animator blinks "Head/Eyes" by its scale, so the picture's own scale is on a child.
                {"name": "Eyes", "position": list(local(parts["eyeBallSwitchable"])), "children": [eyes]},
                drawn(parts["eyebrowSwitchable"], "Eyebrows", local(parts["eyebrowSwitchable"]), key="brows"),
                drawn(parts["noseSwitchable"], "Nose", local(parts["noseSwitchable"]), key="nose"),
                drawn(parts["beardSwitchable"], "Beard", local(parts["beardSwitchable"]), key="beard"),
                hat,
                drawn(parts["frontHair"], "HairFront", local(parts["frontHair"]), key="hairF"),
                mouth, glasses]
    if animal:
        children += [drawn(parts["lEarSwitchable"], "EarL", local(parts["lEarSwitchable"]), key="earL"),
                     drawn(parts["rEarSwitchable"], "EarR", local(parts["rEarSwitchable"]), key="earR"),
                     drawn(parts["hornSwitchable"], "Horn", local(parts["hornSwitchable"]), key="horn")]
    else:
        for label in ("EarL", "EarR", "Horn"):
            clear(old[label])
            children.append(old[label])
        refs.update(earL=old["EarL"]["id"], earR=old["EarR"]["id"], horn=old["Horn"]["id"])
    head["children"] = children
    head["components"][2]["fields"] = {"frontHair": {"ref": refs["hairF"]}, "backHair": {"ref": refs["hairB"]}}

    def ref(key):
        return {"ref": refs[key]}

    skin = {k: ref(k) for k in ("RightHand", "LeftHand", "UpperBody", "RightLeg", "LeftLeg")}
    if not animal:
        # An animal's face keeps a colour of its own; a person's is the skin's.
        skin["Head"] = ref("face")
    fields["skinData"] = {
        "hairHandler": {"hairWear": ref("hairF"), "hairWearBack": ref("hairB")},
        "bodyColorHandler": skin,
        "mouthHandler": {"mouth": {"ref": mouth_id}}, "eyeHandler": {"eyeBall": ref("eyes")},
        "noseHandler": {"nose": ref("nose")}, "eyebrowHandler": {"eyebrow": ref("brows")},
        "beardHandler": {"beard": ref("beard")}, "faceHandler": {"face": ref("face")},
        "earHandler": {"lEar": ref("earL"), "rEar": ref("earR")},
        "tailHandler": fields["skinData"]["tailHandler"], "hornHandler": {"horn": ref("horn")},
        "wingHandler": fields["skinData"]["wingHandler"]}
    wear = fields["wearablesData"]
    wear["bodyWearHandler"] = {"defaultGuid": guid(BASE_CLOTHES), **{k: ref(k) for k in (
        "shirt", "rightHand", "leftHand", "lower", "drape", "rightLeg", "leftLeg")}}
    return path, document


# The clothes a made person starts in: what the mannequin wears before anything is chosen.
BASE_CLOTHES = "Wear/Clothes.template.json"


def base_clothes():
    t, box = worn("Clothes", "BodyWear", (0.95, 0.55), [("cc_shirt_teal_folded", (0, 0, 0), 1.0, "Sprite")], {
        "folded": guid("cc_shirt_teal_folded"), "shirt": guid("cc_shirt_teal"), "rightHand": guid("cc_sleeve_teal"),
        "leftHand": guid("cc_sleeve_teal"), "lower": guid("cc_lower_jeans"), "rightLeg": guid("cc_leg_jeans"),
        "leftLeg": guid("cc_leg_jeans")})
    return t, box


def worn(name, kind, size, pictures, fields=None):
    """A worn-object template like the people's hats, glasses and shoes."""
    t = Template("Wear/" + name, kind, {"category": "wearables", "prefabGuid": None, "path": None})
    t.fields["prefabGuid"] = t.guid
    t.fields["path"] = t.path
    ids = [t.part(label, guid(pic), 0, at, k) for pic, at, k, label in pictures]
    if kind == "FootWear":
        t.fields["LFoot"] = {"ref": ids[0]}
        t.fields["RFoot"] = {"ref": ids[1]}
    else:
        t.fields["renderer"] = {"ref": ids[0]}
    t.fields.update(fields or {})
    return t, [{"type": "BoxCollider2D", "fields": {"size": list(size), "offset": [0, 0]}}]


# --- packs ----------------------------------------------------------------------------------------------
def record(name, **fields):
    out = {"assetName": name}
    out.update(fields)
    return out


def skin_tones():
    tones = []
    # Thirty natural tones from light to deep, then two for make-believe that only the grid offers.
    for i in range(30):
        t = i / 29.0
        h = 0.07 - 0.02 * t
        s = 0.22 + 0.38 * t
        v = 0.98 - 0.6 * t
        r, g, b = colorsys.hsv_to_rgb(h, s, v)
        tones.append(record("skin_%02d" % i, color="%02X%02X%02XFF" % (round(r * 255), round(g * 255), round(b * 255))))
    tones.append(record("skin_leaf", color="9ED99AFF"))
    tones.append(record("skin_sky", color="A9D8F5FF"))
    return tones


HAIR_COLOURS = ["2E2320FF", "6B4226FF", "A8683FFF", "D9773AFF", "E8B04AFF", "CFCAC4FF", "F4B6C2FF", "7FB6E0FF",
                "A98BD6FF", "7BC47FFF"]


def colours():
    return [record("colour_%d" % i, color=c) for i, c in enumerate(HAIR_COLOURS)]


def face_records(animal):
    # No face opens the colour panel: a person's face takes the skin tone, and the packs hold no face colours.
    if animal:
        return [record("bear", faceGuid=guid("cc_face_bear"), canEditColor=False),
                record("cat", faceGuid=guid("cc_face_cat"), canEditColor=False)]
    return [record("round", faceGuid=guid("cc_face_round"), canEditColor=False),
            record("oval", faceGuid=guid("cc_face_oval"), canEditColor=False)]


def common_face_parts():
    return {
        "eyeAssets": [record("eyes", eyeBallGuid=char("char_eyes")),
                      record("happy", eyeBallGuid=char("char_eyes_happy")),
                      record("blue", eyeBallGuid=char("char_eyes_blue"))],
        "eyebrowsAssets": [record("straight", eyebrowGuid=guid("cc_brows_straight")),
                           record("arched", eyebrowGuid=guid("cc_brows_arched"))],
        "mouthAssets": [record("smile", mouthGuid=char("char_mouth")),
                        record("grin", mouthGuid=char("char_mouth_grin"))],
        "noseAssets": [record("button", noseGuid=char("char_nose_button")),
                       record("long", noseGuid=char("char_nose_long"))],
    }


def hair_records(baby):
    hair = [record("curl", foreHairGuid=guid("cc_hair_curl"))] if baby else []
    hair += [record(style, foreHairGuid=guid("cc_hair_" + style)) for style in ("short", "curly", "fringe", "bun",
                                                                                "tuft")]
    hair.append(record("long", backHairGuid=guid("cc_hairback_long"), foreHairGuid=guid("cc_hair_fringe")))
    return hair


NONE_HAT = record("none", headWearGuid="none")
NONE_GLASSES = record("none", eyeWearGuid="none")


def person_pack(name, animal, hats, glasses, shoes, outfits):
    shirts, pants, skirts = outfits
    fields = {
        "faceAssets": face_records(animal),
        "hairAssets": hair_records(False),
        "beardAssets": [record("none", beardGuid="none"), record("full", beardGuid=guid("cc_beard_full")),
                        record("goatee", beardGuid=guid("cc_beard_goatee"))],
        "shirtAssets": [record(k, shirtGuid=guid(v[0]), rightHandGuid=guid(v[1]), leftHandGuid=guid(v[1]),
                               foldedGuid=guid(v[2])) for k, v in shirts.items()],
        "pantAssets": [record("none", rightLegGuid="none", leftLegGuid="none", lowerBodyGuid="none")] +
                      [record(k, rightLegGuid=guid(v[0]), leftLegGuid=guid(v[0]), lowerBodyGuid=guid(v[1]))
                       for k, v in pants.items()],
        "dressAssets": [record("dress_" + k, shirtGuid=guid(shirts[s][0]), rightHandGuid=guid(shirts[s][1]),
                               leftHandGuid=guid(shirts[s][1]), foldedGuid=guid(shirts[s][2]), rightLegGuid="none",
                               leftLegGuid="none", lowerBodyGuid="none", drapeGuid=guid(skirts[k]))
                        for k, s in (("skirt_coral", "shirt_honey"), ("skirt_sky", "shirt_lavender"),
                                     ("skirt_leaf", "shirt_teal"))],
        "drapeAssets": [record("none", drapeGuid="none")] + [record(k, drapeGuid=guid(v)) for k, v in skirts.items()],
        "shoesAssets": [record("none", footWearGuid="none", rightFootGuid="none", leftFootGuid="none")] + shoes,
        "eyeWearAssets": [NONE_GLASSES] + glasses,
        "headWearAssets": [NONE_HAT] + hats,
        "colorAssets": colours(),
        "skinColorAssets": skin_tones(),
    }
    fields.update(common_face_parts())
    if animal:
        fields["earAssets"] = [record("bear", earGuid=guid("cc_ear_bear")), record("cat", earGuid=guid("cc_ear_cat")),
                               record("bunny", earGuid=guid("cc_ear_bunny"))]
        fields["tailAssets"] = [record("none", tailGuid="none"), record("fox", tailGuid=char("char_tail_fox")),
                                record("cat", tailGuid=char("char_tail_cat"))]
        fields["hornAssets"] = [record("none", hornGuid="none"),
                                record("unicorn", hornGuid=char("char_horns_unicorn")),
                                record("devil", hornGuid=char("char_horns_devil"))]
    return name, {"type": "CharacterAssetData", "name": name, "fields": fields}


def baby_pack(name, animal, hats):
    fields = {
        "faceAssets": face_records(animal),
        "hairAssets": hair_records(True),
        "headWearAssets": [NONE_HAT] + hats,
        "bodyAssets": [record("pink", bodyGuid=char("baby_wrap_pink")), record("blue", bodyGuid=char("baby_wrap_blue"))],
        "colorAssets": colours(),
        "skinColorAssets": skin_tones(),
    }
    fields.update(common_face_parts())
    if animal:
        fields["earAssets"] = [record("bear", earGuid=guid("cc_ear_bear")), record("cat", earGuid=guid("cc_ear_cat"))]
        fields["hornAssets"] = [record("none", hornGuid="none"),
                                record("unicorn", hornGuid=char("char_horns_unicorn"))]
    return name, {"type": "NewBornAssetData", "name": name, "fields": fields}


def pet_pack(hats, glasses):
    fields = {
        "faceAssets": [record(c, faceGuid=guid("cc_pet_head_" + c), canEditColor=False) for c in ("brown", "grey")],
        "eyeAssets": common_face_parts()["eyeAssets"],
        "eyebrowsAssets": common_face_parts()["eyebrowsAssets"],
        "mouthAssets": common_face_parts()["mouthAssets"],
        "noseAssets": [record("dark", noseGuid=guid("cc_pet_nose")), record("button", noseGuid=char("char_nose_button"))],
        "eyeWearAssets": [NONE_GLASSES] + glasses,
        "headWearAssets": [NONE_HAT] + hats,
        "tailAssets": [record(c, tailGuid=guid("cc_pet_tail_" + c)) for c in ("brown", "grey")],
        "earAssets": [record(c, earGuid=guid("cc_pet_ear_" + c)) for c in ("brown", "grey")],
        "bodyAssets": [record(c, bodyIdleGuid=guid("cc_pet_body_" + c), bodySitGuid=guid("cc_pet_sit_" + c),
                              leftForeLegGuid=guid("cc_pet_leg_" + c), leftBackLegGuid=guid("cc_pet_leg_" + c),
                              rightForeLegGuid=guid("cc_pet_leg_" + c)) for c in ("brown", "grey")],
        "scarfAssets": [record("none", scarfGuid="none")] + [record(c, scarfGuid=guid("cc_scarf_" + c))
                                                             for c in ("red", "blue")],
        "colorAssets": colours(),
    }
    return "Pet", {"type": "PetAssetData", "name": "Pet", "fields": fields}


# The categories each type's panel offers, in button order, and which of them open the colour panel.
PEOPLE_CATEGORIES = ["SkinTone", "Face", "Eyes", "Eyebrows", "Nose", "Mouth", "Hair", "Beard", "Shirt", "Pant",
                     "Dress", "Drapery", "Shoes", "HeadWear", "EyeWear"]
ANIMAL_CATEGORIES = PEOPLE_CATEGORIES[:2] + ["Ear", "Horn", "Tail"] + PEOPLE_CATEGORIES[2:]
BABY_CATEGORIES = ["SkinTone", "Face", "Eyes", "Eyebrows", "Nose", "Mouth", "Hair", "NewBornBody", "HeadWear"]
ANIMAL_BABY_CATEGORIES = BABY_CATEGORIES[:2] + ["Ear", "Horn"] + BABY_CATEGORIES[2:]
PET_CATEGORIES = ["PetBody", "Face", "Ear", "Eyes", "Eyebrows", "Nose", "Mouth", "Tail", "Scarf", "HeadWear",
                  "EyeWear"]
COLOURED = {"SkinTone", "Hair", "Eyebrows", "Beard"}


def catalogue(kind, categories, packs, mannequin, prefab, bodywear="", coloured=COLOURED):
    return {"type": "CharacterAssetManager", "name": kind, "fields": {
        "characterType": kind,
        "characterDisplayIcon": guid("cc_type_" + kind.lower()),
        "CCItemCategories": [{"cellTemplate": None, "canEditColor": c in coloured,
                              "categoryIcon": guid("cc_icon_" + c.lower()), "categoryType": c} for c in categories],
        "characterAssetsList": [guid("Packs/%s.asset.json" % p) for p in packs],
        "mannequinGuid": mannequin, "basePrefabGuid": prefab, "baseBodyWearGuid": bodywear}}


def main():
    faces()
    tintable_features()
    skin_parts()
    outfits = clothes()
    worn_pictures()
    animal_parts()
    pet_parts()
    cell_pictures()
    shirts = {k: v for k, v in outfits.items() if k.startswith("shirt_")}
    pants = {k: v for k, v in outfits.items() if k.startswith("pant_")}
    skirts = {k: v for k, v in outfits.items() if k.startswith("skirt_")}

    documents = {}
    # The creator's own hats, glasses and shoes, made like the people's.
    crown, crown_box = worn("Crown", "HeadWear", (1.3, 0.8), [("cc_crown", (0, 0.05, 0), 1.3, "Sprite")])
    cap, cap_box = worn("Cap", "HeadWear", (1.3, 0.8), [("cc_cap", (0, 0.05, 0), 1.3, "Sprite")])
    bonnet, bonnet_box = worn("Bonnet", "HeadWear", (1.3, 0.8), [("cc_bonnet", (0, 0.05, 0), 1.3, "Sprite")])
    sunglasses, sun_box = worn("Sunglasses", "EyeWear", (0.9, 0.4),
                               [("cc_sunglasses", (0, 0, 0), 1.2, "Sprite")])
    stars, stars_box = worn("StarGlasses", "EyeWear", (0.9, 0.4),
                            [("cc_star_glasses", (0, 0, 0), 1.2, "Sprite")])
    shoe_templates = {}
    for colour in ("red", "blue", "yellow"):
        t, b = worn("Shoes_" + colour, "FootWear", (1.2, 0.5),
                    [("cc_shoe_" + colour, (0.3, 0, 0), 1.0, "LFoot"),
                     ("cc_shoe_" + colour, (-0.3, 0, 0), 1.0, "RFoot")])
        shoe_templates[colour] = t
        documents[t.path] = t.document(b)
    for t, b in ((crown, crown_box), (cap, cap_box), (bonnet, bonnet_box), (sunglasses, sun_box), (stars, stars_box)):
        documents[t.path] = t.document(b)

    hats = [record("hat", headWearGuid=char("Hat.template.json")), record("crown", headWearGuid=crown.guid),
            record("cap", headWearGuid=cap.guid)]
    baby_hats = [record("bonnet", headWearGuid=bonnet.guid), record("crown", headWearGuid=crown.guid)]
    glasses = [record("glasses", eyeWearGuid=char("Glasses.template.json")),
               record("sunglasses", eyeWearGuid=sunglasses.guid), record("stars", eyeWearGuid=stars.guid)]
    shoes = [record(colour, footWearGuid=t.guid, leftFootGuid=guid("cc_shoe_" + colour),
                    rightFootGuid=guid("cc_shoe_" + colour)) for colour, t in shoe_templates.items()]
    shoes.append(record("ready", footWearGuid=char("Shoes.template.json"), leftFootGuid=char("wear_shoe"),
                            rightFootGuid=char("wear_shoe")))

    packs = [person_pack("Adult", False, hats, glasses, shoes, (shirts, pants, skirts)),
             person_pack("Toddler", False, hats[::-1], glasses, shoes, (shirts, pants, skirts)),
             person_pack("Old", False, hats, glasses[::-1], shoes, (shirts, pants, skirts)),
             person_pack("AnimalAdult", True, hats, glasses, shoes, (shirts, pants, skirts)),
             person_pack("AnimalToddler", True, hats[::-1], glasses, shoes, (shirts, pants, skirts)),
             baby_pack("NewBorn", False, baby_hats),
             baby_pack("AnimalNewBorn", True, baby_hats),
             pet_pack(hats, glasses)]
    # Only adults draw beards, but every pack may offer them; the young ones' packs leave them out.
    for name, doc in packs:
        if name in ("Toddler", "AnimalToddler"):
            doc["fields"]["beardAssets"] = [record("none", beardGuid="none")]
        documents["Packs/%s.asset.json" % name] = doc

    # The ready-made characters each type's in-room template is built on.
    prefabs = {"Adult": "Leo.template.json", "Toddler": "Toto.template.json", "Old": "Joe.template.json",
               "AnimalAdult": "Sam.template.json", "AnimalToddler": "Toto.template.json",
               "NewBorn": "Babies/Bea.template.json", "AnimalNewBorn": "Babies/Teo.template.json",
               "Pet": "Pets/Rex.template.json"}
    clothes_of = ("Adult", "Toddler", "Old", "AnimalAdult", "AnimalToddler")
    mannequins = {
        "Adult": person_mannequin("Adult", "CharacterMannequin", 1.0, 1.0, False, char(prefabs["Adult"])),
        "Toddler": person_mannequin("Toddler", "CharacterMannequin", 0.68, 1.25, False, char(prefabs["Toddler"])),
        "Old": person_mannequin("Old", "CharacterMannequin", 0.95, 1.0, False, char(prefabs["Old"])),
        "AnimalAdult": person_mannequin("AnimalAdult", "AnimalMannequin", 1.0, 1.0, True, char(prefabs["AnimalAdult"])),
        "AnimalToddler": person_mannequin("AnimalToddler", "AnimalMannequin", 0.68, 1.25, True,
                                          char(prefabs["AnimalToddler"])),
        "NewBorn": baby_mannequin("NewBorn", "NewBornMannequin", False, char(prefabs["NewBorn"])),
        "AnimalNewBorn": baby_mannequin("AnimalNewBorn", "AnimalNewBornMannequin", True, char(prefabs["AnimalNewBorn"])),
        "Pet": pet_mannequin(char(prefabs["Pet"])),
    }
    # A made pet or newborn is drawn of its mannequin's parts in a room too: the ready-made ones are single
    # pictures the saved look has nothing to tint or swap on.
    rooms = {"Pet": pet_room(mannequins["Pet"]),
             "NewBorn": baby_room("NewBorn", prefabs["NewBorn"], mannequins["NewBorn"], (0, 0.75)),
             "AnimalNewBorn": baby_room("AnimalNewBorn", prefabs["AnimalNewBorn"], mannequins["AnimalNewBorn"], (0, 0.75))}
    # So is a made person, in the clothes the mannequin starts in.
    for kind in ("Adult", "Toddler", "Old", "AnimalAdult", "AnimalToddler"):
        rooms[kind] = person_room(kind, prefabs[kind], mannequins[kind], kind.startswith("Animal"))
    base, base_box = base_clothes()
    documents[base.path] = base.document(base_box)
    for kind, (path, document) in rooms.items():
        documents[path] = document
        mannequins[kind].fields["prefabGuid"] = guid(path)
    # A clothed figure knows its own clothes template, so clothes read from no usable file still reach a room.
    for kind in clothes_of:
        mannequins[kind].fields["bodyWearPrefabGuid"] = guid(BASE_CLOTHES)
    for t in mannequins.values():
        documents[t.path] = t.document()
    young = [c for c in PEOPLE_CATEGORIES if c != "Beard"]
    young_animals = [c for c in ANIMAL_CATEGORIES if c != "Beard"]
    categories = {"Adult": PEOPLE_CATEGORIES, "Toddler": young, "Old": PEOPLE_CATEGORIES,
                  "AnimalAdult": ANIMAL_CATEGORIES, "AnimalToddler": young_animals,
                  "NewBorn": BABY_CATEGORIES, "AnimalNewBorn": ANIMAL_BABY_CATEGORIES, "Pet": PET_CATEGORIES}
    for kind, t in mannequins.items():
        # The packs hold no face colours, so no face opens the colour panel.
        coloured = COLOURED
        if kind == "Pet":
            coloured = {"Eyebrows"}
        documents["Catalogues/%s.asset.json" % kind] = catalogue(
            kind, categories[kind], [kind], t.guid, guid(rooms[kind][0]) if kind in rooms else char(prefabs[kind]),
            guid(BASE_CLOTHES) if kind in clothes_of else "", coloured)

    # Files of this bundle that an earlier run wrote and this one does not are removed.
    for folder in ("Mannequins", "Wear", "Packs", "Catalogues", "Rooms"):
        full = os.path.join(FOLDER, folder)
        if os.path.isdir(full):
            for name in os.listdir(full):
                if "%s/%s" % (folder, name) not in documents:
                    os.remove(os.path.join(full, name))
    for path, document in documents.items():
        write_json(os.path.join(FOLDER, path), document)
    assets = {guid(path): path for path in documents}
    for p in PICTURES:
        assets[guid(p["name"])] = p["name"] + ".png"
    write_manifest(FOLDER, BUNDLE, dict(sorted(assets.items(), key=lambda kv: kv[1])))

    write_pictures(PICTURES, ['"bundle": "%s"' % BUNDLE])
    list_bundle(BUNDLE)
    for kind in mannequins:
        print(kind, "catalogue", guid("Catalogues/%s.asset.json" % kind))


if __name__ == "__main__":
    main()
