#!/usr/bin/env python3
"""Writes the expression strip: the faces people make with it (eye and mouth pictures drawn onto the
people's own eye and mouth renderers), the strip's thumbnails, its effects, its list of expressions
(the "expressions" bundle) and the strip's template in the palettes bundle.

Run from the repository root after changing the expressions below. It writes only its own lines of
content/generated.json (those of the "expressions" bundle) and its own entries of the two manifests.
"""
import math
import os

from contentkit import Pictures, guid as bundle_guid, guids, list_bundle, write_json as write, write_manifest, write_pictures

BUNDLE = "expressions"
FOLDER = "content/bundles/" + BUNDLE
PALETTES = "content/bundles/palettes"
TEMPLATE = "Palettes/AnimationPalette.template.json"
COCOA = "5B3A29FF"
DARK = "3B2314FF"
WHITE = "FFFFFFFF"
LIPS = "7A2E2EFF"
TONGUE = "F07C8AFF"
TEAR = "9FD8F5FF"
SKIN = "F6D2B0FF"
CHEEK = "F4909080"
ICON_CLOSE = bundle_guid("core", "icon_close")
BUTTON_ROUND = bundle_guid("core", "button_round")

# The people's eye and mouth renderers are scaled unevenly (see make_characters.py): one pixel of an eye
# picture is this many head units across and up, and so for the mouth. The pictures below are drawn in
# head units and turned into pixels with these, so a round eye stays round on the face.
EYE_UNITS = (1.44 / 256, 0.56 / 256)
MOUTH_UNITS = (0.74 / 256, 0.44 / 256)
EYES_BOX = (0.84, 0.46)  # head units: both eyes, centred on the eye renderer
MOUTH_BOX = (0.6, 0.4)
EYE_X = 0.26  # each eye's distance from the middle


guid = guids(BUNDLE)
PICTURES = Pictures(BUNDLE, whole_pixels=True)
picture = PICTURES.add


class Canvas:
    """Shapes placed in head units (y up, 0 at the centre) on a picture whose pixels are `units` wide and high."""

    def __init__(self, box, units, paint=None):
        # paint: the colour a cut is painted in instead of clearing, where the picture has a face under it.
        self.box, self.units, self.layers, self.paint = box, units, [], paint
        self.px = (box[0] / units[0], box[1] / units[1])

    def _at(self, x, y):
        return round(self.px[0] / 2 + x / self.units[0], 1), round(self.px[1] / 2 - y / self.units[1], 1)

    def _size(self, w, h):
        return [round(w / self.units[0], 1), round(h / self.units[1], 1)]

    def add(self, shape, x, y, w, h, fill, **extra):
        px, py = self._at(x, y)
        layer = {"shape": shape, "x": px, "y": py, "size": self._size(w, h), "fill": fill}
        if "outline" in extra:
            # An outline given in head units, as thick as it looks across.
            extra["outlineWidth"] = max(2, round(extra.pop("outlineUnits", 0.03) / self.units[0]))
        layer.update(extra)
        self.layers.append(layer)

    def cut(self, shape, x, y, w, h, **extra):
        if self.paint:
            self.add(shape, x, y, w, h, self.paint, **extra)
            return
        px, py = self._at(x, y)
        layer = {"shape": shape, "x": px, "y": py, "size": self._size(w, h), "cut": True}
        layer.update(extra)
        self.layers.append(layer)

    def bar(self, x, y, length, thickness, degrees, fill):
        """A rounded bar at an angle that looks right on the face, however unevenly the pixels are scaled."""
        a = math.radians(degrees)
        dx, dy = length * math.cos(a) / self.units[0], length * math.sin(a) / self.units[1]
        px, py = self._at(x, y)
        t = math.hypot(math.sin(a) * thickness / self.units[0], math.cos(a) * thickness / self.units[1])
        size = [round(math.hypot(dx, dy), 1), round(t, 1)]
        # Rounded down so the corner never exceeds half the rounded size.
        radius = math.floor(min(size) / 2 * 10) / 10
        self.layers.append({"shape": "roundrect", "x": px, "y": py, "size": size,
                            "fill": fill, "radius": radius, "rotation": round(math.degrees(math.atan2(dy, dx)), 1)})


# --- the faces, drawn once for the people and once, larger and even, for the thumbnails -------------------
def eyes_happy(c):
    for s in (-1, 1):  # smiling eyes: arcs bowed upwards
        c.add("ellipse", s * EYE_X, -0.02, 0.24, 0.24, DARK)
        c.cut("ellipse", s * EYE_X, -0.075, 0.2, 0.2)


def eyes_sad(c):
    for s in (-1, 1):
        c.add("ellipse", s * EYE_X, 0.0, 0.13, 0.16, DARK)
        c.add("ellipse", s * EYE_X + 0.025, 0.03, 0.045, 0.045, WHITE)
        c.bar(s * (EYE_X - 0.01), 0.14, 0.2, 0.04, s * -18, DARK)  # brows rising in the middle
    c.add("ellipse", -EYE_X - 0.03, -0.15, 0.07, 0.1, TEAR, outline="3A8EE6FF", outlineUnits=0.015)


def eyes_surprised(c):
    for s in (-1, 1):
        c.add("ellipse", s * EYE_X, 0.0, 0.22, 0.26, WHITE, outline=DARK, outlineUnits=0.025)
        c.add("ellipse", s * EYE_X, 0.0, 0.1, 0.12, DARK)
        c.add("ellipse", s * EYE_X + 0.02, 0.025, 0.035, 0.035, WHITE)
        c.bar(s * EYE_X, 0.19, 0.16, 0.035, 0, DARK)  # brows raised high


def eyes_sleepy(c):
    for s in (-1, 1):  # closed eyes: arcs bowed downwards, lashes below
        c.add("ellipse", s * EYE_X, 0.03, 0.22, 0.16, DARK)
        c.cut("ellipse", s * EYE_X, 0.07, 0.2, 0.15)
        c.cut("rect", s * EYE_X, 0.1, 0.26, 0.1)


def eyes_angry(c):
    for s in (-1, 1):
        c.add("ellipse", s * EYE_X, -0.01, 0.14, 0.15, DARK)
        c.add("ellipse", s * EYE_X - s * 0.02, 0.0, 0.04, 0.04, WHITE)
        c.bar(s * (EYE_X - 0.02), 0.1, 0.22, 0.05, s * 28, DARK)  # brows pulled down in the middle


def mouth_happy(c):
    c.add("ellipse", 0, 0.02, 0.34, 0.28, LIPS, outline=COCOA, outlineUnits=0.02)
    c.cut("rect", 0, 0.12, 0.4, 0.2)
    c.add("ellipse", 0, -0.07, 0.16, 0.07, TONGUE)


def mouth_sad(c):
    c.add("ellipse", 0, -0.06, 0.28, 0.22, LIPS)
    c.cut("ellipse", 0, -0.11, 0.24, 0.2)
    c.cut("rect", 0, -0.11, 0.32, 0.1)


def mouth_surprised(c):
    c.add("ellipse", 0, -0.01, 0.14, 0.18, LIPS, outline=COCOA, outlineUnits=0.02)


def mouth_sleepy(c):
    c.add("ellipse", 0, 0.0, 0.1, 0.08, LIPS)


def mouth_angry(c):
    c.add("ellipse", 0, -0.04, 0.26, 0.14, LIPS)
    c.cut("ellipse", 0, -0.07, 0.22, 0.12)
    c.cut("rect", 0, -0.1, 0.3, 0.1)
    c.bar(0, 0.0, 0.2, 0.035, 0, LIPS)


def mouth_smile(c):
    c.add("ellipse", 0, 0.02, 0.24, 0.18, LIPS)
    c.cut("ellipse", 0, 0.06, 0.2, 0.16)
    c.cut("rect", 0, 0.1, 0.3, 0.12)


# (name, eyes, mouth, ring colour, effect colour, effect shape)
EXPRESSIONS = [
    ("happy", eyes_happy, mouth_happy, "F2B544FF", "FFE066FF", "star"),
    ("sad", eyes_sad, mouth_sad, "3A8EE6FF", TEAR, "drop"),
    ("surprised", eyes_surprised, mouth_surprised, "A98BD6FF", "FFFFFFFF", "star"),
    ("sleepy", eyes_sleepy, mouth_sleepy, "4FB3A9FF", "BFE6F8FF", "bubble"),
    ("angry", eyes_angry, mouth_angry, "E8604CFF", "E8604CFF", "puff"),
]


def face_pictures(name, eyes, mouth):
    c = Canvas(EYES_BOX, EYE_UNITS)
    eyes(c)
    picture("expr_eyes_" + name, c.px, c.layers)
    c = Canvas(MOUTH_BOX, MOUTH_UNITS)
    mouth(c)
    picture("expr_mouth_" + name, c.px, c.layers)


THUMB = 128  # pixels; shown one unit across


def thumbnail(name, eyes, mouth, ring):
    """A round face wearing the expression, on a ring of the expression's colour."""
    u = 1.2 / THUMB  # the face's units to the thumbnail's pixels, evenly: larger than on a person
    layers = [{"shape": "circle", "x": 64, "y": 67, "size": 120, "fill": "3B231440", "soft": 6},
              {"shape": "circle", "x": 64, "y": 64, "size": 120, "fill": ring, "outline": COCOA, "outlineWidth": 5},
              {"shape": "circle", "x": 64, "y": 64, "size": 96, "fill": SKIN, "outline": COCOA, "outlineWidth": 4},
              {"shape": "ellipse", "x": 34, "y": 80, "size": [18, 11], "fill": CHEEK, "soft": 4},
              {"shape": "ellipse", "x": 94, "y": 80, "size": [18, 11], "fill": CHEEK, "soft": 4}]
    for draw, centre in ((eyes, (0, 0.14)), (mouth, (0, -0.3))):
        c = Canvas((THUMB * u, THUMB * u), (u, u), paint=SKIN)
        draw(c)
        for layer in c.layers:
            layer["x"] = round(layer["x"] + centre[0] / u, 1)
            layer["y"] = round(layer["y"] - centre[1] / u, 1)
            layers.append(layer)
    return picture("expr_thumb_" + name, (THUMB, THUMB), layers)


def reset_thumbnail():
    """The person's own face again: a plain smiling face with a turn-back arrow."""
    u = 1.2 / THUMB
    layers = [{"shape": "circle", "x": 64, "y": 67, "size": 120, "fill": "3B231440", "soft": 6},
              {"shape": "circle", "x": 64, "y": 64, "size": 120, "fill": "FFF7E6FF", "outline": COCOA,
               "outlineWidth": 5},
              {"shape": "circle", "x": 64, "y": 64, "size": 96, "fill": SKIN, "outline": COCOA, "outlineWidth": 4}]
    for x in (-EYE_X, EYE_X):
        layers.append({"shape": "ellipse", "x": round(64 + x / u, 1), "y": round(64 - 0.14 / u, 1), "size": [13, 17],
                       "fill": DARK})
    c = Canvas((THUMB * u, THUMB * u), (u, u), paint=SKIN)
    mouth_smile(c)
    for layer in c.layers:
        layer["y"] = round(layer["y"] + 0.3 / u, 1)
        layers.append(layer)
    layers += [{"shape": "ring", "x": 100, "y": 28, "size": 40, "thickness": 7, "fill": "7BC950FF"},
               {"shape": "rect", "x": 88, "y": 16, "size": [20, 22], "cut": True},
               {"shape": "triangle", "x": 86, "y": 16, "size": [18, 16], "fill": "7BC950FF", "rotation": 90}]
    return picture("expr_thumb_reset", (THUMB, THUMB), layers)


def particle(name, colour, shape):
    if shape == "star":
        return picture(name, (48, 48), None, shape="star", points=5, innerRatio=0.45, fill=colour, outline=COCOA,
                       outlineWidth=3)
    if shape == "drop":
        return picture(name, (32, 44), [{"shape": "triangle", "x": 16, "y": 14, "size": [22, 22], "fill": colour},
                                        {"shape": "circle", "x": 16, "y": 28, "size": 28, "fill": colour,
                                         "outline": "3A8EE6FF", "outlineWidth": 3}])
    if shape == "bubble":
        return picture(name, (40, 40), None, shape="ring", thickness=6, fill=colour)
    return picture(name, (44, 44), None, shape="circle", fill=colour, outline=COCOA, outlineWidth=3)


# --- templates -----------------------------------------------------------------------------------------
def sprite_renderer(sprite, order, masked=False):
    fields = {"sprite": sprite, "sortingLayerName": "Layer_NoLighting", "sortingOrder": order}
    if masked:
        fields["maskInteraction"] = "VisibleInsideMask"
    return {"type": "SpriteRenderer", "fields": fields}


def effect_template(name, sprite, colour):
    return {"root": {"name": "ExpressionEffect_" + name, "components": [
        {"type": "ParticleSystem", "fields": {
            "sprite": guid(sprite), "startColor": "#" + colour, "duration": 0.6, "looping": False,
            "playOnAwake": False, "startLifetime": 1.0, "startSpeed": 1.6, "startSize": 0.3, "emissionRate": 16,
            "maxParticles": 10, "shapeRadius": 0.6, "gravityModifier": -0.15, "sortingLayerName": "Layer_NoLighting",
            "sortingOrder": 60}}]}}


def display_thumbnail(sprite, masked, order=20, obj_id=None):
    icon_id = (obj_id or 1) + 1
    root = {"id": obj_id or 1, "name": "ExpressionThumbnail",
            "components": [{"type": "BoxCollider2D", "fields": {"size": [1.0, 1.0]}},
                           {"type": "AnimationDisplayThumbnail", "fields": {"displayRenderer": {"ref": icon_id}}}],
            "children": [{"id": icon_id, "name": "Icon", "scale": [2, 2, 1],
                          "components": [sprite_renderer(sprite, order, masked)]}]}
    return root


def copy_template():
    return {"root": {"id": 1, "name": "ExpressionCopy",
                     "components": [{"type": "BoxCollider2D", "fields": {"size": [0.9, 0.9]}},
                                    {"type": "AnimationThumbnail", "fields": {"icon": {"ref": 2}}}],
                     "children": [{"id": 2, "name": "Icon", "scale": [2.2, 2.2, 1],
                                   "components": [sprite_renderer(guid("expr_thumb_reset"), 80)]}]}}


STRIP_Y = 0.45  # the strip sits this far above the palette's place, so it is whole on the screen


def palette_template(data_guid):
    def rect(size, anchored=(0, 0)):
        return {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                     "pivot": [0.5, 0.5], "anchoredPosition": list(anchored),
                                                     "sizeDelta": list(size)}}

    toggle = {"id": 31, "name": "ToggleButton", "layer": "UI",
              "components": [rect((1.4, 1.4)), {"type": "Image", "fields": {"sprite": BUTTON_ROUND,
                                                                            "color": "#F2B544FF"}},
                             {"type": "Button", "fields": {"onClickTargets": [{"target": {"ref": 1},
                                                                               "operation": "TogglePalette"}]}}],
              "children": [{"id": 32, "name": "Icon", "layer": "UI",
                            "components": [rect((1.0, 1.0)),
                                           {"type": "Image", "fields": {"sprite": guid("expr_icon"),
                                                                        "raycastTarget": False}}]},
                           {"id": 33, "name": "Hint", "layer": "UI",
                            "components": [rect((0.5, 0.5), (0.5, 0.5)),
                                           {"type": "Image", "fields": {"sprite": guid("expr_hint"),
                                                                        "raycastTarget": False}}]}]}
    canvas = {"id": 30, "name": "Canvas", "layer": "UI", "position": [0, STRIP_Y, -2],
              "components": [rect((1.6, 1.6)), {"type": "Canvas", "fields": {"renderMode": "WorldSpace"}}],
              "children": [toggle]}
    reset = display_thumbnail(guid("expr_thumb_reset"), False, order=22, obj_id=40)
    reset["name"] = "ResetThumbnail"
    fields = {
        "spriteMask": {"ref": 10}, "resetTransform": {"ref": 12}, "bgRenderer": {"ref": 11},
        "toggleRenderer": {"ref": 32}, "paletteVisibleSprite": guid("expr_icon"), "paletteCancelSprite": ICON_CLOSE,
        "expressionButton": {"ref": 33}, "content": {"ref": 13}, "resetThumbnail": {"ref": 40},
        "displayThumbnail": guid("ExpressionThumbnail.template.json"),
        "animationTemplate": guid("ExpressionCopy.template.json"), "animationAssetManager": data_guid,
        "bgStartSize": [1, 1.15], "bgEndSize": [11, 1.15], "spriteMaskStartSize": [0, 2, 1],
        # The reset thumbnail waits behind the toggle while the strip is shut.
        "spriteMaskEndSize": [11, 2, 1], "resetStartPos": [0, STRIP_Y, -0.2], "resetEndPos": [11, STRIP_Y, -0.2]}
    children = [
        {"id": 2, "name": "TouchCollider", "layer": "Layer_Touchable",
         "components": [{"type": "BoxCollider2D", "fields": {"size": [10, 1.2], "offset": [5.5, STRIP_Y]}}]},
        {"id": 11, "name": "Background", "position": [0, STRIP_Y, 0.2],
         "components": [{"type": "SpriteRenderer", "fields": {
             "sprite": guid("expr_strip"), "drawMode": "Sliced", "size": [1, 1.15],
             "sortingLayerName": "Layer_NoLighting", "sortingOrder": 10}}]},
        {"id": 10, "name": "Mask", "position": [0.6, STRIP_Y, 0], "scale": [0, 2, 1],
         "components": [{"type": "SpriteMask", "fields": {"sprite": guid("expr_mask")}}]},
        {"name": "Row", "position": [0, STRIP_Y, -0.1], "children": [
            {"id": 13, "name": "Content",
             "components": [{"type": "AnimationContent", "fields": {"gapBetweenThumbnail": 1.12}}]}]},
        {"id": 12, "name": "Reset", "position": [0, STRIP_Y, -0.2], "children": [reset]},
        canvas]
    return {"root": {"id": 1, "name": "AnimationPalette",
                     "components": [{"type": "BoxCollider2D", "fields": {"size": [11, 1.2], "offset": [5.5, STRIP_Y]}},
                                    {"type": "AnimationPalette", "fields": fields}],
                     "children": children}}


def main():
    del PICTURES[:]
    assets = {}
    infos = []
    for name, eyes, mouth, ring, colour, shape in EXPRESSIONS:
        face_pictures(name, eyes, mouth)
        thumbnail(name, eyes, mouth, ring)
        effect = "Expressions/Effects/%s.template.json" % name.capitalize()
        particle("expr_particle_" + name, colour, shape)
        write(os.path.join(FOLDER, effect), effect_template(name, "expr_particle_" + name, "FFFFFFFF"))
        assets[guid(effect)] = effect
        infos.append({"thumbnail": guid("expr_thumb_" + name), "animationName": name,
                      "eyeSpriteGuid": guid("expr_eyes_" + name), "eyebrowSpriteGuid": "",
                      "mouthSpriteGuid": guid("expr_mouth_" + name), "particleEffectsPath": effect,
                      "interactSfx": "sfx_expression default interaction"})
    reset_thumbnail()
    # The strip: a cream card with a soft shadow, drawn as wide as it is open on the reference screen (it is
    # stretched to its size while it opens).
    picture("expr_strip", (1408, 148), [
        {"shape": "roundrect", "x": 704, "y": 78, "size": [1400, 136], "fill": "00000030", "radius": 60, "soft": 8},
        {"shape": "roundrect", "x": 704, "y": 72, "size": [1396, 136], "fill": "F8E9CCFF", "radius": 60,
         "outline": COCOA, "outlineWidth": 6},
        {"shape": "roundrect", "x": 704, "y": 118, "size": [1340, 30], "fill": "F3DFBDFF", "radius": 14}])
    picture("expr_mask", (256, 256), None, fill=WHITE)
    # The toggle's icon: a white smiling face.
    picture("expr_icon", (96, 96), [
        {"shape": "circle", "x": 48, "y": 48, "size": 84, "fill": WHITE},
        {"shape": "ellipse", "x": 34, "y": 38, "size": [12, 16], "fill": "F2B544FF"},
        {"shape": "ellipse", "x": 62, "y": 38, "size": [12, 16], "fill": "F2B544FF"},
        {"shape": "ellipse", "x": 48, "y": 60, "size": [44, 30], "fill": "F2B544FF"},
        {"shape": "rect", "x": 48, "y": 50, "size": [50, 16], "cut": True}])
    picture("expr_hint", (48, 48), None, shape="star", points=4, innerRatio=0.4, fill="FFFFFFFF", outline=COCOA,
            outlineWidth=3)

    write(os.path.join(FOLDER, "ExpressionThumbnail.template.json"),
          {"root": display_thumbnail(guid("expr_thumb_reset"), True)})
    write(os.path.join(FOLDER, "ExpressionCopy.template.json"), copy_template())
    data = "Expressions/Expressions.asset.json"
    write(os.path.join(FOLDER, data), {"type": "AnimationAssetManager", "name": "Expressions",
                                       "fields": {"expressionAnimations": infos}})
    for path in ("ExpressionThumbnail.template.json", "ExpressionCopy.template.json", data):
        assets[guid(path)] = path
    for p in PICTURES:
        assets[guid(p["name"])] = p["name"] + ".png"
    write_manifest(FOLDER, BUNDLE, dict(sorted(assets.items())))
    write(os.path.join(PALETTES, TEMPLATE), palette_template(guid(data)))

    # The bundle list and the picture recipe keep every other entry as it is.
    list_bundle(BUNDLE, "palettes")
    write_pictures(PICTURES, ['"bundle": "%s"' % BUNDLE])

if __name__ == "__main__":
    main()
