#!/usr/bin/env python3
"""Writes the play room's two bundles: the room scene, and its hover tools and small things, their particles, the
hover-tool table and the packaged first furnishing; adds the table to the game data and this bundle's
pictures to content/generated.json and tools/content/cliparts.json. Run from the repository root;
it only ever rewrites its own entries.
"""
import os

from contentkit import build_mode, guid as bundle_guid, guids, read_json, splice, sprites, write_json, write_manifest

# The scene has a bundle of its own; its things, pictures and hover table are in a bundle of templates,
# whose GUID table the asset lookup reads (a bundle of scenes has none).
SCENE_BUNDLE = "playroom"
BUNDLE = "playroomprops"
FOLDER = "content/bundles/" + BUNDLE
SCENE_FOLDER = "content/bundles/" + SCENE_BUNDLE
SCALE = 2.0


guid = guids("playroom")


# The test room's wall, floor and music, found by GUID in their own bundle.
WALLPAPER = "45f76a5e97fad27a307b84d771f6a2b5"
FLOORBOARDS = "c7663e142a20c7d44f78799fbe2d652c"
SKIRTING = "d2a598460f34cf1b591457091191e588"
WINDOW = "21fc49233360daafdad0702a061d90b1"
MUSIC = "e2a190a6d94840798029ce8308c1d147"
# Rose: her light grey hair shows the spray's colour.
ROSE = "34ebf7f0689ffa0337a77176410fa2c0"
HOVER_TABLE = guid("HoverData.asset.json")

OUTLINE = "5B3A29FF"
# Drawn stand-ins at 128 pixels a unit (format at the top of tools/assetgen/AssetGen.cpp).
PICTURES = [
    {"name": "scissors", "size": [179, 108], "shape": "rect", "fill": "00000000", "layers": [
        {"shape": "roundrect", "x": 112, "y": 39, "size": [126, 22], "fill": "C9D3DCFF", "radius": 11, "outline": OUTLINE, "outlineWidth": 5},
        {"shape": "roundrect", "x": 112, "y": 69, "size": [126, 22], "fill": "C9D3DCFF", "radius": 11, "outline": OUTLINE, "outlineWidth": 5},
        {"shape": "ring", "x": 34, "y": 31, "size": 48, "fill": "E8604CFF", "thickness": 12},
        {"shape": "ring", "x": 34, "y": 77, "size": 48, "fill": "E8604CFF", "thickness": 12}]},
    {"name": "hair_spray", "size": [64, 154], "shape": "rect", "fill": "00000000", "layers": [
        {"shape": "roundrect", "x": 32, "y": 95, "size": [56, 112], "fill": "A98BD6FF", "radius": 16, "outline": OUTLINE, "outlineWidth": 5},
        {"shape": "roundrect", "x": 32, "y": 28, "size": [36, 26], "fill": "F2B544FF", "radius": 8, "outline": OUTLINE, "outlineWidth": 4},
        {"shape": "rect", "x": 32, "y": 10, "size": [12, 16], "fill": "5B3A29FF"},
        {"shape": "star", "x": 32, "y": 95, "size": 30, "fill": "FFF7E6FF"}]},
    {"name": "photo_frame", "size": [154, 128], "shape": "roundrect", "fill": "FFF7E6FF", "radius": 14,
     "outline": OUTLINE, "outlineWidth": 5, "layers": [
        {"shape": "roundrect", "x": 77, "y": 58, "size": [126, 88], "fill": "9FD8F5FF", "radius": 8},
        {"shape": "circle", "x": 110, "y": 38, "size": 24, "fill": "F2B544FF"},
        {"shape": "ellipse", "x": 60, "y": 92, "size": [110, 40], "fill": "7BC47FFF"}]},
    {"name": "balloon", "size": [102, 166], "shape": "rect", "fill": "00000000", "layers": [
        {"shape": "ellipse", "x": 51, "y": 56, "size": [96, 110], "fill": "F07C5AFF", "outline": OUTLINE, "outlineWidth": 5},
        {"shape": "ellipse", "x": 34, "y": 36, "size": [18, 28], "fill": "FFFFFF88"},
        {"shape": "rect", "x": 51, "y": 136, "size": [3, 56], "fill": OUTLINE}]},
    {"name": "butterfly", "size": [128, 102], "shape": "rect", "fill": "00000000", "layers": [
        {"shape": "ellipse", "x": 36, "y": 38, "size": [62, 56], "fill": "F2B544FF", "outline": OUTLINE, "outlineWidth": 4},
        {"shape": "ellipse", "x": 92, "y": 38, "size": [62, 56], "fill": "F2B544FF", "outline": OUTLINE, "outlineWidth": 4},
        {"shape": "ellipse", "x": 42, "y": 76, "size": [44, 40], "fill": "4FB3A9FF", "outline": OUTLINE, "outlineWidth": 4},
        {"shape": "ellipse", "x": 86, "y": 76, "size": [44, 40], "fill": "4FB3A9FF", "outline": OUTLINE, "outlineWidth": 4},
        {"shape": "roundrect", "x": 64, "y": 56, "size": [12, 70], "fill": OUTLINE, "radius": 6}]},
    {"name": "dustbin", "size": [154, 179], "shape": "rect", "fill": "00000000", "layers": [
        {"shape": "roundrect", "x": 77, "y": 95, "size": [136, 166], "fill": "7BC47FFF", "radius": 22, "outline": OUTLINE, "outlineWidth": 5},
        {"shape": "roundrect", "x": 45, "y": 100, "size": [12, 110], "fill": "5EA862FF", "radius": 6},
        {"shape": "roundrect", "x": 77, "y": 100, "size": [12, 110], "fill": "5EA862FF", "radius": 6},
        {"shape": "roundrect", "x": 109, "y": 100, "size": [12, 110], "fill": "5EA862FF", "radius": 6}]},
    {"name": "dustbin_lid", "size": [166, 51], "shape": "rect", "fill": "00000000", "layers": [
        {"shape": "roundrect", "x": 83, "y": 34, "size": [162, 30], "fill": "4FB3A9FF", "radius": 12, "outline": OUTLINE, "outlineWidth": 5},
        {"shape": "roundrect", "x": 83, "y": 14, "size": [48, 22], "fill": "F2B544FF", "radius": 10, "outline": OUTLINE, "outlineWidth": 4}]},
    {"name": "spark", "size": 32, "shape": "star", "fill": "FFFFFFFF"},
    {"name": "bit", "size": 24, "shape": "circle", "fill": "FFFFFFFF"},
]
# The package's scissors are thin black outlines or silhouettes: the drawn pair, with red handles, reads
# better at its size.
CLIPARTS = [
    {"name": "butterfly", "bundle": BUNDLE, "file": "animals/bugs/butterfly_jonvdveen_01.png", "align": "centre",
     "why": "a bright butterfly with open wings"},
]
SPRITES = {p["name"]: guid(p["name"] + ".png") for p in PICTURES}


sprite = sprites(SPRITES.__getitem__, SCALE)


def box(size, offset=None, enabled=True):
    fields = {"size": list(size)}
    if offset:
        fields["offset"] = list(offset)
    c = {"type": "BoxCollider2D", "fields": fields}
    if not enabled:
        c["enabled"] = False
    return c


def particles(picture, color, rate, speed, life, size, gravity=0.0, angle=25.0, gradient=None, burst=None):
    fields = {"sprite": SPRITES[picture], "startColor": color, "emissionRate": rate, "startSpeed": speed,
              "startLifetime": life, "startSize": size, "gravityModifier": gravity, "shapeAngle": angle,
              "playOnAwake": False, "looping": True, "sortingOrder": 6}
    if burst:
        # A short burst: emits for that long once, then the particles live out their lives.
        fields.update({"looping": False, "duration": burst})
    if gradient:
        fields["colorOverLifetime"] = gradient
    return {"type": "ParticleSystem", "fields": fields}


TEMPLATES = {}


def template(name, root):
    TEMPLATES[name] = root


# Particles the hover table names by path, and the bursts of the balloon and the bin.
template("Clippings", {"name": "Clippings", "components": [particles("bit", "5B3A29FF", 30, 2.0, 0.8, 0.12, 0.6, 60)]})
template("SprayMist", {"name": "SprayMist", "components": [
    particles("spark", "FFFFFFFF", 40, 2.5, 0.7, 0.2, 0.0, 20,
              {"enabled": True, "start": "FFB3DEFF", "end": "FFFFFF00"})]})

ITEMS = {}


def item(name, kind, size, fields, children, extra_components=()):
    f = {"category": "toys"}
    f.update(fields)
    f["prefabGuid"] = guid(name + ".template.json")
    f["path"] = name + ".template.json"
    root = {"name": name, "components": [box(size)] + list(extra_components) + [{"type": kind, "fields": f}],
            "children": children}
    template(name, root)
    ITEMS[name] = f["prefabGuid"]


# Scissors: over hair they snip, dropping clippings of the hair's colour, and the hair gets shorter.
item("Scissors", "IOHover", (1.4, 0.84), {"entityID": "Scissor"},
     [sprite("scissors", 3)], [{"type": "VfxHoverAction", "fields": {"particleSpawnPos": [0.6, 0, -0.1]}},
                               {"type": "HairCutHoverAction", "fields": {"snipInterval": 0.25, "snipLength": 0.1,
                                                                         "shortestLength": 0.6}},
                               {"type": "RotateHoverAction", "fields": {"fromRotate": 0, "toRotate": 20}},
                               {"type": "SoundHoverAction", "fields": {"hoverSounds": ["object spawn"]}}])
# A hair spray: held over a head, a pink mist and the hair turning pink. Its reach is its nozzle.
item("HairSpray", "IOHover", (0.5, 1.2), {"entityID": "HairSpray"},
     [sprite("hair_spray", 3), {"id": 301, "name": "Nozzle", "components": [box((0.8, 0.8), (0, 0.9), False)]}],
     [{"type": "VfxHoverAction", "fields": {"particleSpawnPos": [0, 0.6, -0.1]}},
      {"type": "HairColorChangeHoverAction", "fields": {"endColor": "F48FC8FF", "hoverCollider": {"ref": 301}}}])
# Until the room camera takes one, the photo shows a drawn picture of a sunny day.
item("Photo", "IOPhoto", (1.2, 1.0), {"category": "decor", "photoRenderer": {"ref": 311}},
     [dict(sprite("photo_frame", 2), id=311)])
item("Balloon", "IOBalloon", (0.8, 1.3), {"popOnTap": True, "zPosition": 4.0, "popVfx": {"ref": 321}},
     [sprite("balloon", 3),
      {"id": 321, "name": "Pop", "active": False, "components": [
          particles("spark", "F07C5AFF", 160, 4.0, 0.6, 0.25, 1.0, 180, burst=0.15)],
       "children": []}])
item("Butterfly", "IOButterfly", (1.0, 0.8), {"category": "animals", "zPosition": 4.0}, [sprite("butterfly", 3)])
item("Dustbin", "IODustbin", (1.2, 1.4), {"category": "furniture", "baseLine": [0, 0.6, -0.3], "trashSound": "object spawn",
                                          "vfxPoof": {"ref": 331}},
     [sprite("dustbin", 2), {"id": 331, "name": "Poof", "position": [0, 0.7, -0.2], "components": [
         particles("spark", "F8E9CCFF", 25, 3.0, 0.5, 0.25, 0.5, 50)]}])
item("DustbinLid", "IODustbinTop", (1.3, 0.4), {"category": "furniture", "dustbinLidSound": "object spawn"},
     [sprite("dustbin_lid", 3)])

HOVER_DATA = {"type": "HoverDataScriptable", "name": "HoverData", "fields": {"hoverData": [
    {"interacteeID": "Scissor", "interactorHoverData": [{"id": "CharacterHair", "particleEffectPath": "Clippings.template.json"}]},
    {"interacteeID": "HairSpray", "interactorHoverData": [{"id": "CharacterHair", "particleEffectPath": "SprayMist.template.json"}]},
]}}


def core_sprite(name):
    return bundle_guid("core", name + ".png")


BUTTON_ROUND = "396470aa87ea79e24b3b6a7071f3d525"
ICON_CLOSE = "18673f9a68bc3f48044a607e8ce7ab6f"


def ui(name, pos, size, components, children=(), anchor=(0.5, 0.5), anchor_max=None, obj_id=None):
    o = {"name": name, "layer": "UI", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
                                              "pivot": [0.5, 0.5], "anchoredPosition": list(pos), "sizeDelta": list(size)}}]
        + components, "children": list(children)}
    if obj_id is not None:
        o = {"id": obj_id, **o}
    return o


def photo_window():
    """The photo viewer: a photo of the room large on a card; its close button and back close it."""
    close = ui("CloseButton", (365, 205), (112, 112), [
        {"type": "Image", "fields": {"sprite": BUTTON_ROUND, "color": "#E8604CFF"}},
        {"type": "Button", "fields": {"onClickTargets": [{"target": {"ref": 1}, "operation": "Close"}]}}],
        [ui("Icon", (0, 3), (0, 0), [{"type": "Image", "fields": {"sprite": ICON_CLOSE, "color": "#FFFFFFFF",
                                                                    "raycastTarget": False}}],
            anchor=(0.22, 0.22), anchor_max=(0.78, 0.78))])
    card = ui("Card", (0, 0), (860, 540), [{"type": "Image", "fields": {"sprite": core_sprite("card_wide"),
                                                                       "color": "#FFFFFFFF"}}],
              [ui("Photo", (0, -10), (700, 420), [{"type": "Image", "fields": {"color": "#FFFFFFFF",
                                                                                "preserveAspect": True,
                                                                                "raycastTarget": False}}],
                  obj_id=2), close])
    root = {"id": 1, "name": "PhotoWindowScreen", "layer": "UI", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                              "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}},
        {"type": "PhotoWindowScreen", "fields": {"photoImage": {"ref": 2}}}],
        "children": [ui("Dim", (0, 0), (0, 0), [{"type": "Image", "fields": {"color": "#3B2314B0"}}],
                        anchor=(0, 0), anchor_max=(1, 1)), card]}
    return root


template("PhotoWindowScreen", photo_window())
PHOTO_WINDOW = guid("PhotoWindowScreen.template.json")


def room_scene():
    def deco(name, pos, sprite_guid, order, scale, size=None, tiled=False):
        fields = {"sprite": sprite_guid, "sortingOrder": order}
        if tiled:
            fields.update({"drawMode": "Tiled", "size": list(size)})
        return {"name": name, "position": list(pos), "children": [
            {"name": "Sprite", "scale": [scale[0], scale[1], 1], "components": [{"type": "SpriteRenderer", "fields": fields}]}]}

    room = {"id": 1, "name": "Room", "components": [
        {"type": "AudioSource", "fields": {"clip": MUSIC, "loop": True, "playOnAwake": False}},
        {"type": "BoxCollider2D", "fields": {"size": [24, 14], "offset": [0, 0]}},
        {"type": "InteractiveSystem", "fields": {"SceneName": "PlayRoom", "multilevelCameraTracks": [0]}},
        {"type": "RoomStarter", "fields": {
            "configData": "{\"sceneId\": \"premade_rooms/PlayRoom\", \"slotID\": \"premade_rooms/\", \"playMode\": true}"}}],
        "children": [
            {"id": 2, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -50],
             "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": "1B2838FF"}}]},
            {"id": 900, "name": "ScrollingObject", "position": [0, 0, 100],
             "components": [{"type": "BoxCollider2D"}, {"type": "IOScrollingObject", "fields": {"lockY": True}}]},
            deco("Wall", (0, 2, 30), WALLPAPER, -10, (3, 3), (10, 5), True),
            # What is let go over the wall falls to the first surface below, or stays when it hangs on walls.
            {"name": "Lower Wall", "position": [0, 1.5, 9.5],
             "components": [box((24, 9)), {"type": "IEWall", "fields": {"width": 24, "height": 9, "depth": 4.1667}}]},
            deco("Window", (-3.5, 1.8, 28), WINDOW, -8, (3.556, 3.556)),
            deco("Window Right", (5.5, 1.8, 28), WINDOW, -8, (3.556, 3.556)),
            {"id": 13, "name": "Ground", "position": [0, -4, 10], "components": [
                {"type": "BoxCollider2D", "fields": {"size": [24, 14]}},
                {"type": "IEMainGround", "fields": {"width": 24, "height": 14, "depth": 10}}],
             "children": [{"name": "Sprite", "scale": [1.5, 1.5, 1], "components": [{"type": "SpriteRenderer", "fields": {
                 "sprite": FLOORBOARDS, "sortingOrder": -5, "drawMode": "Tiled", "size": [16, 1.3333333333333333]}}]}]},
            deco("Floor", (0, -2.8, 12), SKIRTING, -6, (1, 3.2), (24, 0.125), True),
        ]}
    return {"name": "PlayRoom", "objects": [
        {"name": "Assets", "components": [{"type": "AssetLoader"}]},
        {"name": "Global Light", "components": [{"type": "Light2D", "fields": {"lightType": 0, "color": "FFFFFFFF", "intensity": 1}}]},
        room,
        {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 0}},
                                          {"type": "CanvasScaler", "fields": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}}],
         "children": []}]}


# Rose stands in the room from the first visit: people are kept with the characters, not in the room file.
PEOPLE = {ROSE: {"pos": [-1.0, -3.0, 5.0]}}
FIRST = [
    ("Scissors", ITEMS["Scissors"], (-6.5, -3.6, 5.0)), ("HairSpray", ITEMS["HairSpray"], (-4.8, -3.4, 5.0)),
    ("Photo", ITEMS["Photo"], (3.0, -3.5, 5.0)), ("Balloon", ITEMS["Balloon"], (6.5, -1.2, 4.0)),
    ("Butterfly", ITEMS["Butterfly"], (1.8, 0.8, 4.0)), ("Dustbin", ITEMS["Dustbin"], (5.2, -3.3, 5.0)),
    ("DustbinLid", ITEMS["DustbinLid"], (-3.2, -4.2, 5.0)),
]






def main():
    os.makedirs(FOLDER, exist_ok=True)
    os.makedirs(SCENE_FOLDER, exist_ok=True)
    write_json(os.path.join(SCENE_FOLDER, "PlayRoom.scene.json"), build_mode(room_scene()))
    write_json(os.path.join(SCENE_FOLDER, "manifest.json"),
               {"name": SCENE_BUNDLE, "scenes": True, "assets": {guid("PlayRoom.scene.json"): "PlayRoom.scene.json"},
                # The town's buildings name rooms by their island; this room is the LivingRoom_MH island.
                "sceneAliases": {"LivingRoom_MH": "PlayRoom"}})
    assets = {HOVER_TABLE: "HoverData.asset.json"}
    write_json(os.path.join(FOLDER, "HoverData.asset.json"), HOVER_DATA)
    for name, root in TEMPLATES.items():
        write_json(os.path.join(FOLDER, name + ".template.json"), {"root": root})
        assets[guid(name + ".template.json")] = name + ".template.json"
    for name, g in SPRITES.items():
        assets[g] = name + ".png"
    write_manifest(FOLDER, BUNDLE, assets)

    bundles = read_json("content/bundles/bundles.json")
    # The things before the room, as the test room's.
    bundles["bundles"] = [b for b in bundles["bundles"] if b not in (BUNDLE, SCENE_BUNDLE)] + [BUNDLE, SCENE_BUNDLE]
    write_json("content/bundles/bundles.json", bundles)

    data = read_json("content/bundles/core/GameSceneData.asset.json")
    data.setdefault("fields", {})["hoverDataScriptable"] = HOVER_TABLE
    write_json("content/bundles/core/GameSceneData.asset.json", data)

    marks = ['"bundle": "%s"' % b for b in (BUNDLE, SCENE_BUNDLE)]
    splice("content/generated.json", marks, [dict(p, bundle=BUNDLE) for p in PICTURES], "],")
    splice("tools/content/cliparts.json", marks, CLIPARTS, "]")

    # The photo viewer joins the game-wide screen table, beside the other overlays.
    first = read_json("content/bundles/core/First.scene.json")
    for o in first["objects"]:
        for c in o.get("components", []):
            if c["type"] == "ScreenManager":
                screens = [e for e in c["fields"]["screens"] if e["name"] != "PhotoWindowScreen"]
                c["fields"]["screens"] = screens + [{"name": "PhotoWindowScreen", "guid": PHOTO_WINDOW}]
    write_json("content/bundles/core/First.scene.json", first)

    tabs_path = "content/Storage/SystemTabs.json"
    tabs = read_json(tabs_path) if os.path.exists(tabs_path) else {}
    tabs["premade_rooms/PlayRoom"] = {"characters": PEOPLE}
    write_json(tabs_path, tabs)

    items = [{"name": n, "guid": g, "pos": list(p)} for n, g, p in FIRST]
    os.makedirs("content/Storage/premade_rooms", exist_ok=True)
    write_json("content/Storage/premade_rooms/PlayRoom.json", {"items": items, "cameraLocalPos": [0, 0, -50]})


if __name__ == "__main__":
    main()
