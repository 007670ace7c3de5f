#!/usr/bin/env python3
"""Writes the town map: the scene "LevelSelectionScene" with its first tab, the tab scene "Tab_Seaside" (bundle
townmap), and, in bundle townmapprops, the town selector popup "TownSelector", the building table and the tab list.
Adds the popup to the game-wide screen table, the building table to the game data and this bundle's pictures to
content/generated.json. The buildings' pictures come from bundle town (tools/content/make_townart.py), looked up by
file name. Run from the repository root; it only ever rewrites its own entries.

The tabs' geometry (heights, extents, slot sizes and names) is written down in docs/TABS.md.
"""
import json
import os

from contentkit import files_of, guids, read_json, sprites, write_json, write_manifest, write_pictures

SCENE_BUNDLE = "townmap"
BUNDLE = "townmapprops"
FOLDER = "content/bundles/" + BUNDLE
SCENE_FOLDER = "content/bundles/" + SCENE_BUNDLE
MAP = "LevelSelectionScene"
FIRST_TAB = "LevelSelection TabForm"

WHITE = "#FFFFFFFF"
DIM = "#3B2314B0"
RED = "#E8604CFF"
BLUE = "#3A8EE6FF"
HONEY = "#F2B544FF"
GREEN = "#7BC950FF"
OUTLINE = "5B3A29FF"

# Sprites are 256 pixels a unit unless scaled.
PPU = 256.0


guid = guids("townmap")


def core(name):
    return {"button_round": "396470aa87ea79e24b3b6a7071f3d525", "icon_close": "18673f9a68bc3f48044a607e8ce7ab6f",
            "icon_play": "7816d9a834d1d82b89244b3203a16105", "card_wide": "e37f76781b785e3e8d6e981b8f27f1cb",
            "panel_dialog": "702424c5b30077e7a75339d8d1b7f5f3"}[name]


def town_guids():
    path = "content/bundles/town/manifest.json"
    if not os.path.exists(path):
        return {}
    return files_of("town")


TOWN = town_guids()

# What bundle town lacks: drawn here (format at the top of tools/assetgen/AssetGen.cpp).
PICTURES = [
    {"name": "town_signpost", "size": [320, 512], "shape": "rect", "fill": "00000000", "layers": [
        {"shape": "ellipse", "x": 160, "y": 490, "size": [220, 36], "fill": "3B231440", "soft": 14},
        {"shape": "roundrect", "x": 160, "y": 330, "size": [40, 330], "fill": "A8683FFF", "radius": 14,
         "outline": OUTLINE, "outlineWidth": 6},
        {"shape": "roundrect", "x": 160, "y": 130, "size": [280, 130], "fill": "F2B544FF", "radius": 32,
         "outline": OUTLINE, "outlineWidth": 6},
        {"shape": "triangle", "x": 228, "y": 130, "size": [70, 70], "fill": "FFF7E6FF", "rotation": 90},
        {"shape": "roundrect", "x": 130, "y": 130, "size": [100, 28], "fill": "FFF7E6FF", "radius": 14}]},
    {"name": "play_badge", "size": 128, "shape": "circle", "fill": "7BC950FF", "outline": "FFFFFFFF",
     "outlineWidth": 8, "layers": [{"shape": "triangle", "x": 70, "y": 64, "size": [56, 60], "fill": "FFFFFFFF",
                                    "rotation": -90}]},
    {"name": "build_badge", "size": 128, "shape": "circle", "fill": "7BC950FF", "outline": "FFFFFFFF",
     "outlineWidth": 8},
    {"name": "puff", "size": 64, "shape": "circle", "fill": "FFFFFFFF"},
    {"name": "stripe", "size": 16, "shape": "rect", "fill": "FFFFFFFF"},
]
SPRITES = {p["name"]: guid(p["name"] + ".png") for p in PICTURES}


def art(name):
    """A picture's GUID by name: ours, else bundle town's."""
    if name in SPRITES:
        return SPRITES[name]
    return TOWN.get(name + ".png")


# --- the building table ------------------------------------------------------------------------------
BUILDINGS = [
    ("Bakery", "Kitchen_MH", "building_bakery"), ("ToyShop", "LivingRoom_MH", "building_toyshop"),
    ("Cottage", "Bedroom_MH", "building_cottage"), ("GreenHouse", "Garden", "building_greenhouse"),
    ("Flat", "Apartment", "building_flat"), ("Cafe", "Kitchen_MH", "building_cafe"),
    ("TreeHouse", "Garden", "building_treehouse"), ("School", "LivingRoom_MH", "building_school"),
]


def building(scene, island, pic, town="RoomCraft"):
    record = {"sceneName": scene, "islandName": island, "townNames": town}
    if art(pic):
        record["sprite"] = art(pic)
    return record


TABLE = {"type": "TownSelectorScriptable", "name": "TownSelector", "fields": {
    "buildingData": [building(*b) for b in BUILDINGS],
    "tutorialBuildingData": building("Apartment_Tutorial", "Apartment", "building_flat"),
    "tutorialGardenData": building("Garden_Tutorial", "Garden", "building_greenhouse"),
    "tutorialModernHomeData": building("ModernHome01_v1_Tutorial", "Apartment", "building_cottage"),
}}
if art("slot_empty"):
    TABLE["fields"]["defaultSlotSprite"] = art("slot_empty")
TABLE_GUID = guid("TownSelector.asset.json")

TABS = {"type": "SelectionTabDataSO", "name": "SelectionTabs", "fields": {"sceneTabData": [
    {"sceneId": "Tab_Seaside", "tabIcon": art("icon_tab_2")},
    {"sceneId": "Tab_TownHome", "tabIcon": art("icon_tab_3")},
]}}
TABS_GUID = guid("SelectionTabs.asset.json")


# --- shared pieces -----------------------------------------------------------------------------------
class Ids:
    def __init__(self, start):
        self.next = start

    def __call__(self):
        self.next += 1
        return self.next


# The map's pictures turn grey with the edit mode's tint.
TINT = "Sprites/EditModeTint"


sprite = sprites(art, material=TINT)


def rect(pos=(0, 0), size=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def image(sprite_guid=None, color=WHITE, raycast=True):
    fields = {"color": color}
    if sprite_guid:
        fields["sprite"] = sprite_guid
    if not raycast:
        fields["raycastTarget"] = False
    return {"type": "Image", "fields": fields}


def ui(name, components, children=(), obj_id=None, active=True):
    o = {"name": name, "layer": "UI", "components": components, "children": list(children)}
    if obj_id is not None:
        o = {"id": obj_id, **o}
    if not active:
        o["active"] = False
    return o


def round_button(name, pos, size, color, icon_guid, target, operation, anchor=(0.5, 0.5), obj_id=None,
                 active=True, lift=3):
    fields = {"onClickTargets": [{"target": {"ref": target}, "operation": operation}]} if target else {}
    return ui(name, [rect(pos, size, anchor), image(core("button_round"), color), {"type": "Button", "fields": fields}],
              [ui("Icon", [rect((0, lift), (0, 0), (0.2, 0.2), (0.8, 0.8)), image(icon_guid, WHITE, False)])],
              obj_id=obj_id, active=active)


# Building pictures are 512 px (2 units); on the map they stand 3 units tall.
BUILDING_SCALE = 1.5
# The empty plot is 400 x 300 px: 3 units wide.
SLOT_SCALE = 3.0 / (400 / PPU)


def edit_icons(ids, item_id):
    """The delete and reset buttons an item shows in edit mode, on a little canvas in the world."""
    delete_id, reset_id = ids(), ids()
    canvas = ui("Icons", [rect((0, 0), (3, 3)), {"type": "Canvas", "fields": {"renderMode": "WorldSpace"}}], [
        round_button("DeleteIcon", (-1.1, 1.1), (1, 1), RED, art("icon_delete"), item_id, "DeleteBuilding",
                     obj_id=delete_id, active=False, lift=0.02),
        round_button("ResetIcon", (1.1, 1.1), (1, 1), BLUE, art("icon_reset"), item_id, "ResetBuilding",
                     obj_id=reset_id, active=False, lift=0.02)])
    canvas["position"] = [0, 0, -1]
    return canvas, delete_id, reset_id


def slot(ids, name, x, y):
    """An empty plot: a tap opens the town selector."""
    item_id, play_id = ids(), ids()
    icons, delete_id, reset_id = edit_icons(ids, item_id)
    play = sprite("icon_build", 5, (0, -1.0, -1), (2.0, 2.0), "PlayIcon")
    play.update({"id": play_id, "active": False})
    play["children"] = [sprite("build_badge", -1, (0, 0, 0.1), (0.9, 0.9), "Badge", material=None)]
    play["children"][0]["components"][0]["fields"]["sortingOrder"] = 4
    return {"id": item_id, "name": name, "position": [x, y, 0], "scale": [1, 1, 1], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [3, 2.25]}},
        {"type": "SpriteRenderer", "fields": {"sprite": art("slot_empty"), "sortingOrder": 2, "material": TINT}},
        {"type": "TownBuildingSelector", "fields": {
            "townNames": "Blank", "createMode": True, "path": "custom_rooms/",
            "_PlayImage": {"ref": play_id}, "deleteImage": {"ref": delete_id}, "resetImage": {"ref": reset_id}}}],
        "children": [play, icons], "_spriteScale": SLOT_SCALE}


def ready_made(ids, name, scene, island, pic, x, y):
    """A building that opens a ready-made room."""
    item_id, play_id = ids(), ids()
    icons, _, reset_id = edit_icons(ids, item_id)
    # A ready-made room can be reset, not deleted.
    icons["children"] = [c for c in icons["children"] if c["name"] != "DeleteIcon"]
    play = sprite("play_badge", 4, (0, -1.0, -1), (1.6, 1.6), "PlayIcon")
    play["id"] = play_id
    return {"id": item_id, "name": name, "position": [x, y, 0], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [3, 3]}},
        {"type": "SceneSelectionItem", "fields": {
            "sceneName": scene, "islandName": island, "townNames": "RoomCraft", "createMode": False,
            "path": "premade_rooms/", "_PlayImage": {"ref": play_id}, "resetImage": {"ref": reset_id}}}],
        "children": [sprite(pic, 2, scale=(BUILDING_SCALE, BUILDING_SCALE)), play, icons]}


def signpost(ids, x, y):
    """The way to the rooms shown as panels."""
    item_id = ids()
    return {"id": item_id, "name": "Signpost", "position": [x, y, 0], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [1.6, 2.4]}},
        {"type": "LevelSelectionItem", "fields": {
            "sceneName": "UIBasedSelectionScene", "sceneType": "SCENE_SELECTION", "createMode": False,
            "townNames": "RoomCraft"}}],
        "children": [sprite("town_signpost", 2, scale=(1.2, 1.2))]}


def fix_slots(objects):
    # A slot's picture is on the slot itself, so its scale is the slot's; its box is in the same units.
    for o in objects:
        s = o.pop("_spriteScale", None)
        if s:
            o["scale"] = [s, s, 1]
            for c in o["components"]:
                if c["type"] == "BoxCollider2D":
                    c["fields"]["size"] = [3 / s, 2.25 / s]
            for child in o["children"]:
                child["scale"] = [child.get("scale", [1, 1, 1])[0] / s, child.get("scale", [1, 1, 1])[1] / s, 1]
                p = child.get("position", [0, 0, 0])
                child["position"] = [p[0] / s, p[1] / s, p[2]]
    return objects


GROUND_SCALE = 10.0 / (720 / PPU)


def ground(pic):
    return sprite(pic, -10, (0, 0, 20), (GROUND_SCALE, GROUND_SCALE), "Ground", drawMode="Tiled",
                  size=[40 / GROUND_SCALE, 720 / PPU])


def selection(ids, items):
    return {"id": ids(), "name": "Selection", "position": [0, 4.9, 0], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [0.05, 0.05]}}, {"type": "SceneSelectionScreen"}],
        "children": [dict(i, position=[i["position"][0], i["position"][1] - 4.9, i["position"][2]]) for i in items]}


def particles(pic, color, rate, speed, life, size, burst):
    return {"type": "ParticleSystem", "fields": {
        "sprite": SPRITES[pic], "startColor": color, "emissionRate": rate, "startSpeed": speed,
        "startLifetime": life, "startSize": size, "gravityModifier": 0.2, "shapeAngle": 180,
        "playOnAwake": False, "looping": False, "duration": burst, "sortingOrder": 8,
        "colorOverLifetime": {"enabled": True, "start": color, "end": color[:6] + "00"}}}


# --- the map scene -----------------------------------------------------------------------------------
def tab_button(obj_id, name, tab_id, icon, x, active=True):
    return ui(name, [rect((x, -90), (110, 110), (0, 1)), image(core("button_round"), WHITE),
                     {"type": "Toggle", "fields": {"group": {"ref": 59}, "isOn": tab_id == FIRST_TAB}},
                     {"type": "SelectionUITabButton", "fields": {
                         "toggle": {"ref": obj_id}, "bgImage": {"ref": obj_id}, "iconImage": {"ref": obj_id + 1},
                         "sceneTabData": {"sceneId": tab_id}}}],
              [ui("Icon", [rect((0, 2), (0, 0), (0.18, 0.18), (0.82, 0.82)),
                           image(art(icon), WHITE, False)], obj_id=obj_id + 1)],
              obj_id=obj_id, active=active)


def curtains():
    curtain = art("curtain")
    left = ui("CurtainLeft", [rect(anchor=(0, 0), anchor_max=(0.5, 1), pivot=(0, 0.5)), image(curtain, WHITE, False)],
              obj_id=81)
    right = ui("CurtainRight", [rect(anchor=(0.5, 0), anchor_max=(1, 1), pivot=(1, 0.5)),
                                image(curtain, WHITE, False)], obj_id=82)
    left["scale"] = right["scale"] = [0, 1, 1]
    stripes = []
    for i in range(4):
        s = ui("Stripe%d" % (i + 1), [rect(anchor=(i / 4, 0), anchor_max=((i + 1) / 4, 1), pivot=(0, 0.5)),
                                      image(SPRITES["stripe"], WHITE, False)], obj_id=83 + i)
        s["scale"] = [0, 1, 1]
        stripes.append(s)
    return ui("Curtains", [rect(anchor=(0, 0), anchor_max=(1, 1)), {"type": "TabLoadingAnimation", "fields": {
        "panelLeft": {"ref": 81}, "panelRight": {"ref": 82}, "panels": [{"ref": 83 + i} for i in range(4)],
        "colors": ["F07C5AFF", "F2B544FF", "4FB3A9FF", "A98BD6FF", "7BC47FFF"],
        "panel01FadeInDuration": 0.35, "panel01FadeOutDuration": 0.35,
        "panel01FadeInEase": "OutQuad", "panel01FadeOutEase": "InQuad"}}], [left, right] + stripes, obj_id=80)


def map_scene():
    ids = Ids(1000)
    first_items = fix_slots([
        slot(ids, "Slot 1", -10.5, -1.2), slot(ids, "Slot 2", -6, -1.2),
        ready_made(ids, "TestRoom", "TestRoom", "Apartment", "building_flat", -1.5, -1),
        slot(ids, "Slot 3", 3, -1.2),
        signpost(ids, 7.2, -1.3),
        ready_made(ids, "PlayRoom", "PlayRoom", "LivingRoom_MH", "building_school", 11.5, -1),
        slot(ids, "Slot 4", 16, -1.2),
    ])
    first_tab = {"id": 20, "name": FIRST_TAB, "components": [
        {"type": "BoxCollider2D", "fields": {"size": [40, 10]}},
        {"type": "SceneTab"},
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "TownSelectionScreen", "fields": {
            "data": TABLE_GUID, "vfxPoof": {"ref": 30}, "vfxReset": {"ref": 31}, "buildingEditBtn": {"ref": 70},
            "buildingEditImage": {"ref": 71}, "editSprite": art("icon_edit"), "doneSprite": art("icon_done"),
            "buildSprite": art("icon_build"), "audioPlayer": {"ref": 20}}}],
        "children": [
            ground("town_ground_1"),
            {"id": 30, "name": "Poof", "position": [0, 0, -35], "components": [
                particles("puff", "FFF7E6FF", 120, 3.0, 0.6, 0.5, 0.2)]},
            {"id": 31, "name": "Sparkle", "position": [0, 0, -40], "components": [
                particles("puff", "F2B544FF", 80, 2.0, 0.7, 0.25, 0.3)]},
            selection(ids, first_items)]}
    room = {"id": 1, "name": "Room", "components": [
        {"type": "BoxCollider2D", "fields": {"size": [40, 10]}},
        {"type": "InteractiveSystem", "fields": {
            "SceneName": MAP, "multilevelCameraTracks": [-40, -20, 0], "scrollingListner": {"ref": 900},
            "islandTabsManager": {"ref": 50}}},
        {"type": "RoomStarter", "fields": {
            "configData": json.dumps({"nextSceneType": "SCENE_SELECTION", "sceneId": MAP})}}],
        "children": [
            {"id": 2, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -50],
             "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": "9FD8F5FF"}}]},
            {"id": 900, "name": "ScrollingObject", "position": [0, 0, 100],
             "components": [{"type": "BoxCollider2D"}, {"type": "IOScrollingObject", "fields": {"lockY": True}}]},
            first_tab,
            {"id": 50, "name": "Tabs", "components": [{"type": "IslandTabsManager", "fields": {
                "townSelectionScreen": {"ref": 20}, "selectionTabDataSo": TABS_GUID, "tabButtonTemplate": {"ref": 64},
                "tabParentTransform": {"ref": 60}, "firstTabButton": {"ref": 62}, "firstSceneTab": {"ref": 20},
                "tabLoadingAnimation": {"ref": 80}, "iSystem": {"ref": 1},
                "selectedColor": HONEY, "unSelectedColor": "#4FB3A9FF"}}]}]}
    # The toggles share one group so that one tab is on at a time; the bar lays the buttons out in a row,
    # the copies of the hidden template after the first.
    group = ui("TabGroup", [rect(), {"type": "ToggleGroup"}], obj_id=59)
    tab_bar = ui("TabBar", [rect((45, -35), (700, 110), (0, 1), pivot=(0, 1)),
                            {"type": "HorizontalLayoutGroup", "fields": {
                                "spacing": 20, "childAlignment": "UpperLeft", "childControlWidth": False,
                                "childControlHeight": False, "childForceExpandWidth": False,
                                "childForceExpandHeight": False}}], [
        tab_button(62, FIRST_TAB, FIRST_TAB, "icon_tab_1", 0),
        tab_button(64, "TabTemplate", "", "icon_tab_1", 0, active=False)], obj_id=60)
    canvas = ui("Canvas", [rect(anchor=(0, 0), anchor_max=(1, 1)),
                           {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 0}},
                           {"type": "CanvasScaler", "fields": {"referenceResolution": [1280, 720],
                                                               "matchWidthOrHeight": 0.5}}], [
        group, tab_bar,
        round_button("EditButton", (-100, -100), (120, 120), HONEY, art("icon_edit"), None, None, anchor=(1, 1),
                     obj_id=70),
        curtains()])
    canvas["children"][2]["children"][0]["id"] = 71
    return {"name": MAP, "objects": [
        {"name": "Assets", "components": [{"type": "AssetLoader"}]},
        {"name": "Global Light", "components": [{"type": "Light2D", "fields": {
            "lightType": 0, "color": "FFFFFFFF", "intensity": 1}}]},
        room, canvas]}


def tab_scene():
    ids = Ids(2000)
    items = fix_slots([
        slot(ids, "Slot 1", -10.5, -1.2),
        ready_made(ids, "Kitchen", "Kitchen", "Kitchen_MH", "building_cafe", -6, -1),
        slot(ids, "Slot 2", -1.5, -1.2),
        ready_made(ids, "PlayRoom", "PlayRoom", "LivingRoom_MH", "building_toyshop", 3, -1),
        slot(ids, "Slot 3", 7.5, -1.2),
    ])
    root = {"id": 1, "name": "Tab_Seaside", "position": [0, -20, 0], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [40, 10]}}, {"type": "SceneTab"}],
        "children": [ground("town_ground_2"), selection(ids, items)]}
    return {"name": "Tab_Seaside", "objects": [root]}


# --- the town selector popup -------------------------------------------------------------------------
def popup():
    card = ui("Card", [rect((0, -10), (1040, 600)), image(core("card_wide"), WHITE)], [
        ui("Grid", [rect((0, -10), (920, 470)), {"type": "GridLayoutGroup", "fields": {
            "cellSize": [200, 200], "spacing": [30, 30], "constraint": "FixedColumnCount", "constraintCount": 4}}],
           obj_id=3),
        round_button("CloseButton", (470, 250), (112, 112), RED, core("icon_close"), 1, "BackButtonClick"),
        ui("Building", [rect((0, 0), (200, 200)), image(core("panel_dialog"), WHITE), {"type": "Button"}],
           [ui("Picture", [rect((0, 4), (0, 0), (0.08, 0.08), (0.92, 0.92)),
                           {"type": "Image", "fields": {"color": WHITE, "preserveAspect": True,
                                                        "raycastTarget": False}}])],
           obj_id=2, active=False),
        ui("Hand", [rect((0, 0), (90, 90)), image(core("icon_play"), WHITE, False)], obj_id=4, active=False)])
    return {"id": 1, "name": "TownSelector", "layer": "UI", "components": [
        rect(anchor=(0, 0), anchor_max=(1, 1)),
        {"type": "TownBuildingPopup", "fields": {"data": TABLE_GUID, "building": {"ref": 2}, "grid": {"ref": 3},
                                                 "handTapRectTransform": {"ref": 4}}}],
        "children": [ui("Dim", [rect(anchor=(0, 0), anchor_max=(1, 1)), image(None, DIM)]), card]}






def main():
    if not TOWN:
        print("make_townmap: bundle town is missing; run tools/content/make_townart.py first")
        return 1
    os.makedirs(FOLDER, exist_ok=True)
    os.makedirs(SCENE_FOLDER, exist_ok=True)
    write_json(os.path.join(SCENE_FOLDER, MAP + ".scene.json"), map_scene())
    write_json(os.path.join(SCENE_FOLDER, "Tab_Seaside.scene.json"), tab_scene())
    write_manifest(SCENE_FOLDER, SCENE_BUNDLE, {guid(MAP + ".scene.json"): MAP + ".scene.json",
                                                guid("Tab_Seaside.scene.json"): "Tab_Seaside.scene.json"}, scenes=True)

    assets = {TABLE_GUID: "TownSelector.asset.json", TABS_GUID: "SelectionTabs.asset.json",
              guid("TownSelector.template.json"): "TownSelector.template.json"}
    write_json(os.path.join(FOLDER, "TownSelector.asset.json"), TABLE)
    write_json(os.path.join(FOLDER, "SelectionTabs.asset.json"), TABS)
    write_json(os.path.join(FOLDER, "TownSelector.template.json"), {"root": popup()})
    for name, g in SPRITES.items():
        assets[g] = name + ".png"
    write_manifest(FOLDER, BUNDLE, assets)

    bundles = read_json("content/bundles/bundles.json")
    bundles["bundles"] = [b for b in bundles["bundles"] if b not in (BUNDLE, SCENE_BUNDLE)] + [BUNDLE, SCENE_BUNDLE]
    write_json("content/bundles/bundles.json", bundles)

    data = read_json("content/bundles/core/GameSceneData.asset.json")
    data.setdefault("fields", {})["townSelectorScriptable"] = TABLE_GUID
    write_json("content/bundles/core/GameSceneData.asset.json", data)

    write_pictures([dict(p, bundle=BUNDLE) for p in PICTURES], ['"bundle": "%s"' % BUNDLE])

    first = read_json("content/bundles/core/First.scene.json")
    for o in first["objects"]:
        for c in o.get("components", []):
            if c["type"] == "ScreenManager":
                screens = [e for e in c["fields"]["screens"] if e["name"] != "TownSelector"]
                c["fields"]["screens"] = screens + [{"name": "TownSelector", "guid": guid("TownSelector.template.json")}]
    write_json("content/bundles/core/First.scene.json", first)
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
