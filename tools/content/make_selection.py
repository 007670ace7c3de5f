#!/usr/bin/env python3
"""Writes the selection scenes and their pictures: the panel selection "UIBasedSelectionScene", the town
home's selection "TownHandlerSelection" and the town map's third tab "Tab_TownHome" (bundle `selection`),
and the pictures they draw themselves (bundle `selectionart`); adds those pictures to content/generated.json
and both bundles to bundles.json. Building pictures, map grounds and icons come from the `town` bundle,
buttons and cards from `core`. Run from the repository root; it only ever rewrites its own entries.
"""
import json
import os

from contentkit import files_of, guids, read_json, splice, write_json, write_manifest

SCENE_BUNDLE = "selection"
BUNDLE = "selectionart"
FOLDER = "content/bundles/" + BUNDLE
SCENE_FOLDER = "content/bundles/" + SCENE_BUNDLE

COCOA = "5B3A29FF"
WHITE = "FFFFFFFF"
GREEN = "7BC950FF"
HONEY = "F2B544FF"
BLUE = "3A8EE6FF"
RED = "E8604CFF"
ORANGE = "F2A33AFF"
SKY = "9FD8F5FF"


guid = guids("selection")


def face(name, skin, hair, ears=None, small=False):
    """A round friendly face for the creator's buttons, 256 px."""
    r = 150 if small else 170
    layers = []
    if ears:
        layers += [{"shape": "triangle", "x": 70, "y": 62, "size": [70, 80], "fill": ears, "rotation": 20,
                    "outline": COCOA, "outlineWidth": 5},
                   {"shape": "triangle", "x": 186, "y": 62, "size": [70, 80], "fill": ears, "rotation": -20,
                    "outline": COCOA, "outlineWidth": 5}]
    layers.append({"shape": "circle", "x": 128, "y": 136, "size": r, "fill": skin, "outline": COCOA, "outlineWidth": 6})
    if hair and not ears:
        layers.append({"shape": "ellipse", "x": 128, "y": 136 - r * 0.36, "size": [r * 0.92, r * 0.46], "fill": hair})
        if small:
            layers.append({"shape": "ring", "x": 128, "y": 136 - r * 0.62, "size": 36, "fill": hair, "thickness": 10})
    layers += [{"shape": "circle", "x": 100, "y": 140, "size": 22, "fill": COCOA},
               {"shape": "circle", "x": 156, "y": 140, "size": 22, "fill": COCOA},
               {"shape": "circle", "x": 86, "y": 168, "size": 26, "fill": "F07C5A66"},
               {"shape": "circle", "x": 170, "y": 168, "size": 26, "fill": "F07C5A66"},
               {"shape": "ellipse", "x": 128, "y": 182, "size": [44, 22], "fill": "E8604CFF"}]
    if ears:
        layers.append({"shape": "circle", "x": 128, "y": 162, "size": 22, "fill": COCOA})
    return {"name": name, "size": 256, "shape": "rect", "fill": "00000000", "layers": layers}


# Drawn stand-ins (format at the top of tools/assetgen/AssetGen.cpp).
PICTURES = [
    {"name": "category_off", "size": 128, "shape": "rect", "fill": "00000000", "layers": [
        {"shape": "circle", "x": 64, "y": 68, "size": 120, "fill": "3B231430", "soft": 8},
        {"shape": "circle", "x": 64, "y": 62, "size": 116, "fill": "FFF7E6FF", "outline": "C98A5AFF", "outlineWidth": 6}]},
    {"name": "category_on", "size": 128, "shape": "rect", "fill": "00000000", "layers": [
        {"shape": "circle", "x": 64, "y": 68, "size": 120, "fill": "3B231440", "soft": 8},
        {"shape": "circle", "x": 64, "y": 62, "size": 116, "fill": HONEY, "outline": "FFFFFFFF", "outlineWidth": 8}]},
    face("cc_adult", "F6C9A0FF", "8E5A3AFF"),
    face("cc_toddler", "FAD7B5FF", "F2B544FF", small=True),
    face("cc_pet", "F3DFBDFF", None, ears="C98A5AFF"),
    {"name": "signpost", "size": [256, 384], "shape": "rect", "fill": "00000000", "layers": [
        {"shape": "ellipse", "x": 128, "y": 370, "size": [150, 24], "fill": "3B231440", "soft": 8},
        {"shape": "roundrect", "x": 128, "y": 250, "size": [34, 250], "fill": "A8683FFF", "radius": 12,
         "outline": COCOA, "outlineWidth": 5},
        {"shape": "roundrect", "x": 118, "y": 110, "size": [200, 92], "fill": "F2B544FF", "radius": 22,
         "outline": COCOA, "outlineWidth": 6},
        {"shape": "triangle", "x": 222, "y": 110, "size": [56, 92], "fill": "F2B544FF", "rotation": -90},
        {"shape": "roundrect", "x": 62, "y": 110, "size": [44, 44], "fill": "E8604CFF", "radius": 10},
        {"shape": "roundrect", "x": 118, "y": 110, "size": [44, 44], "fill": "4FB3A9FF", "radius": 10},
        {"shape": "roundrect", "x": 174, "y": 110, "size": [44, 44], "fill": "A98BD6FF", "radius": 10}]},
    {"name": "info_card", "size": [1280, 460], "shape": "rect", "fill": "00000000", "layers": [
        {"shape": "roundrect", "x": 640, "y": 238, "size": [1250, 430], "fill": "3B231440", "radius": 80, "soft": 16},
        {"shape": "roundrect", "x": 640, "y": 226, "size": [1230, 420], "fill": "FFF7E6FF", "radius": 76,
         "outline": "C98A5AFF", "outlineWidth": 8}]},
    {"name": "hand_tap", "size": 192, "shape": "rect", "fill": "00000000", "layers": [
        {"shape": "ring", "x": 86, "y": 52, "size": 84, "fill": "F2B54499", "thickness": 10},
        {"shape": "roundrect", "x": 86, "y": 90, "size": [34, 96], "fill": "F6C9A0FF", "radius": 17,
         "outline": COCOA, "outlineWidth": 5},
        {"shape": "roundrect", "x": 104, "y": 146, "size": [96, 78], "fill": "F6C9A0FF", "radius": 30,
         "outline": COCOA, "outlineWidth": 5}]},
]
SPRITES = {p["name"]: guid(p["name"] + ".png") for p in PICTURES}


def town(name):
    return files_of("town")[name + ".png"]


def core(name):
    return files_of("core")[name + ".png"]


# The ready-made rooms, each by its engine scene, its island and its building.
ROOMS = [("TestRoom", "Apartment", "building_flat"), ("PlayRoom", "LivingRoom_MH", "building_toyshop"),
         ("Kitchen", "Kitchen_MH", "building_bakery"), ("Bedroom", "Bedroom_MH", "building_cottage"),
         ("Garden", "Garden", "building_greenhouse")]


# --- UI helpers (the 1280x720 reference screen) ---------------------------------------------------------

def rect(pos=(0, 0), size=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def image(sprite=None, color=WHITE, raycast=True, keep_shape=False):
    fields = {"color": "#" + color}
    if sprite:
        fields["sprite"] = sprite
    if not raycast:
        fields["raycastTarget"] = False
    if keep_shape:
        fields["preserveAspect"] = True
    return {"type": "Image", "fields": fields}


def text(value, size, color=COCOA, bold=True):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": "MiddleCenter",
                                       "color": "#" + color, "bold": bold, "raycastTarget": False}}


def ui(name, components, children=(), obj_id=None, active=True):
    o = {"name": name, "layer": "UI", "components": components, "children": list(children)}
    if obj_id is not None:
        o = {"id": obj_id, **o}
    if not active:
        o["active"] = False
    return o


def clicks(*bindings):
    return {"type": "Button", "fields": {"onClickTargets": [
        {"target": {"ref": t}, "operation": op, **({"argument": a} if a is not None else {})} for t, op, a in bindings]}}


def label(key, english, size, color, pos, height, obj_id):
    return ui("Label", [rect(pos, (0, height), (0, 0.5), (1, 0.5)), text(english, size, color),
                        {"type": "LocalizedText", "fields": {"textId": key, "text": {"ref": obj_id}}}], obj_id=obj_id)


# --- the panel selection ----------------------------------------------------------------------------------

LAYOUT = 1000
TOWN_HOME = 50
PANEL_W, PANEL_H, GAP = 720, 420, 60
MARGIN = (1280 - PANEL_W) // 2
HEADINGS = [("panel_home", "At home"), ("panel_more", "Bedroom and garden"), ("panel_friends", "Make a friend"),
            ("panel_town", "Our town")]


def picture_button(name, pos, size, picture, binding, frame_color=HONEY):
    """A big picture on a round card: the whole card is the button."""
    return ui(name, [rect(pos, size), image(core("button_round"), frame_color), clicks(binding)], [
        ui("Picture", [rect((0, 4), (-36, -36), (0, 0), (1, 1)), image(picture, WHITE, False, True)])])


def pill(name, pos, size, color, icon, key, english, bindings, label_id):
    w, h = size
    return ui(name, [rect(pos, size), image(core("button_pill"), color), clicks(*bindings)], [
        ui("Icon", [rect((h * 0.55, 4), (h * 0.5, h * 0.5), (0, 0.5)), image(icon, WHITE, False, True)]),
        label(key, english, 34, WHITE, (h * 0.25, 4), h, label_id)])


def panel(index, children):
    key, english = HEADINGS[index]
    return ui("Panel %d" % index, [rect((0, 0), (PANEL_W, PANEL_H)), image(core("card_wide"), WHITE, False)],
              [label(key, english, 44, COCOA, (0, 150), 70, 300 + index)] + children, obj_id=31 + index)


def room_button(scene, building, x, y=-40, size=210):
    return picture_button(scene, (x, y), (size, size), town(building), (LAYOUT, "LoadScene", scene))


def panel_scene():
    panels = [
        panel(0, [room_button("TestRoom", "building_flat", -230), room_button("PlayRoom", "building_toyshop", 0),
                  room_button("Kitchen", "building_bakery", 230)]),
        panel(1, [room_button("Bedroom", "building_cottage", -130, size=230),
                  room_button("Garden", "building_greenhouse", 130, size=230)]),
        panel(2, [picture_button(kind, (x, -40), (200, 200), SPRITES[pic], (LAYOUT, "LoadCharacterCreatorScene", kind),
                                 BLUE)
                  for kind, pic, x in (("Adult", "cc_adult", -230), ("Toddler", "cc_toddler", 0), ("Pet", "cc_pet", 230))]),
        panel(3, [picture_button("TownMap", (-170, -30), (250, 250), town("icon_tab_1"),
                                 (LAYOUT, "LoadMainRoomCraft", None), GREEN),
                  pill("Play", (150, 30), (290, 110), GREEN, core("icon_play"), "play", "Play",
                       [(LAYOUT, "SaveLastIndex", None), (TOWN_HOME, "LoadTown", 1)], 310),
                  pill("Build", (150, -100), (290, 110), ORANGE, town("icon_build"), "build", "Build",
                       [(LAYOUT, "SaveLastIndex", None), (TOWN_HOME, "LoadTown", 0)], 311)]),
    ]
    content_width = MARGIN * 2 + PANEL_W * len(panels) + GAP * (len(panels) - 1)
    viewport = ui("Viewport", [rect((0, 30), (0, 470), (0, 0.5), (1, 0.5)), image(None, "FFFFFF00"),
                               {"type": "RectMask2D"},
                               {"type": "ScrollRect", "fields": {"content": {"ref": 21}, "viewport": {"ref": 20},
                                                                 "horizontal": True, "vertical": False,
                                                                 "movementType": "Elastic", "inertia": True}}],
                  [ui("Content", [rect((0, 0), (content_width, PANEL_H + 20), (0, 0.5), (0, 0.5), (0, 0.5)),
                                  {"type": "HorizontalLayoutGroup", "fields": {
                                      "padding": {"left": MARGIN, "right": MARGIN}, "spacing": GAP,
                                      "childAlignment": "MiddleLeft"}}], panels, obj_id=21)], obj_id=20)
    icons = [town("icon_tab_1"), town("icon_tab_3"), SPRITES["cc_adult"], SPRITES["signpost"]]
    categories = []
    for i, icon in enumerate(icons):
        x = -210 + 140 * i
        tint = WHITE if i >= 2 else COCOA
        categories.append(ui("Category %d" % i, [
            rect((x, 70), (112, 112), (0.5, 0)), image(SPRITES["category_off"]),
            clicks((LAYOUT, "ScrollToIndex", i), (LAYOUT, "CategoryButtonClicked", i)),
            {"type": "UIButton", "fields": {"Button": {"ref": 40 + i}, "panelIndex": i}}],
            [ui("Icon", [rect((0, 3), (0, 0), (0.22, 0.22), (0.78, 0.78)), image(icon, tint, False, True)])],
            obj_id=40 + i))
    grounds = [town("town_ground_1"), town("town_ground_2"), town("town_ground_3")]
    canvas = {"name": "Canvas", "components": [
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 0}},
        {"type": "CanvasScaler", "fields": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}}],
        "children": [ui("BackgroundA", [rect(anchor=(0, 0), anchor_max=(1, 1)), image(grounds[0], WHITE, False)], obj_id=10),
                     ui("BackgroundB", [rect(anchor=(0, 0), anchor_max=(1, 1)), image(grounds[1], "FFFFFF00", False)],
                        obj_id=11),
                     viewport] + categories}
    layout = {"id": LAYOUT, "name": "PanelSelection", "components": [{"type": "UIBasedSelectionScene", "fields": {
        "scrollRect": {"ref": 20}, "viewport": {"ref": 20}, "content": {"ref": 21},
        "items": [{"ref": 31 + i} for i in range(len(panels))], "ease": 5,
        "categoryButtons": [{"ref": 40 + i} for i in range(len(icons))],
        "selectedSprite": SPRITES["category_on"], "unselectedSprite": SPRITES["category_off"],
        "bgSprites": grounds, "bgImageA": {"ref": 10}, "bgImageB": {"ref": 11}}}]}
    room = {"id": 1, "name": "Room", "components": [
        {"type": "BoxCollider2D", "fields": {"size": [17.8, 10]}},
        {"type": "InteractiveSystem", "fields": {"multilevelCameraTracks": [0]}},
        {"type": "RoomStarter", "fields": {"configData": json.dumps(
            {"sceneId": "UIBasedSelectionScene", "nextSceneType": "SCENE_SELECTION"})}}],
        "children": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -50],
             "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": SKY}}]},
            # The town home of the panels: its Play and Build buttons are on the last panel.
            {"id": TOWN_HOME, "name": "TownHome", "components": [
                {"type": "TownHandler", "fields": {"setButtonTransform": True, "lockCameraX": False}}]}]}
    # The town home's buttons keep the panel too (SaveLastIndex), so back comes to the town panel.
    return {"name": "UIBasedSelectionScene", "objects": [
        {"name": "Assets", "components": [{"type": "AssetLoader"}]}, room, layout, canvas]}


# --- world helpers (128 px a unit, as the rooms) -------------------------------------------------------------

def sprite_object(name, sprite, scale, order, position=(0, 0, 0), color=None, obj_id=None, active=True):
    fields = {"sprite": sprite, "sortingOrder": order}
    if color:
        fields["color"] = color
    o = {"name": name, "position": list(position), "scale": [scale[0], scale[1], 1],
         "components": [{"type": "SpriteRenderer", "fields": fields}]}
    if obj_id is not None:
        o = {"id": obj_id, **o}
    if not active:
        o["active"] = False
    return o


def box(size, offset=(0, 0)):
    return {"type": "BoxCollider2D", "fields": {"size": list(size), "offset": list(offset)}}


def world_label(key, english, size, width, pos, obj_id, color=COCOA):
    """A caption in the world: a small canvas of its own, 100 canvas units a world unit."""
    return {"name": key, "position": list(pos), "scale": [0.01, 0.01, 1], "components": [
        rect((0, 0), (width, size * 2)), {"type": "Canvas", "fields": {"renderMode": "WorldSpace"}}],
        "children": [ui("Text", [rect(anchor=(0, 0), anchor_max=(1, 1)), text(english, size, color),
                                 {"type": "LocalizedText", "fields": {"textId": key, "text": {"ref": obj_id}}}],
                        obj_id=obj_id)]}


# Building pictures are 512 px at 256 px a unit: 2 units at scale 1.
def building_item(scene, island, building, x, y, size=2.6):
    s = size / 2.0
    return {"name": scene, "position": [x, y, 0], "components": [
        box((size, size)), {"type": "SceneSelectionItem", "fields": {
            "sceneName": scene, "islandName": island, "createMode": False, "townNames": "RoomCraft"}}],
        "children": [sprite_object("Sprite", town(building), (s, s), 2)]}


def town_handler_scene():
    # Everything in one view (17.8 x 10): the home locks horizontal scrolling.
    items = [building_item(scene, island, building, -6.8 + 2.95 * i, -1.6) for i, (scene, island, building) in
             enumerate(ROOMS)]
    # Further back on the meadow, clear of the last house and of the game's corner button.
    signpost = {"name": "Signpost", "position": [7.7, 0.6, 1], "components": [
        box((1.4, 2.4)), {"type": "CustomSelectionScreen", "fields": {
            "isStatic": True, "townHandler": {"ref": 5}, "openScene": "UIBasedSelectionScene"}}],
        "children": [sprite_object("Sprite", SPRITES["signpost"], (1.6, 1.6), 2, (0, 0.1, 0))]}
    # button_round is 128 px and icon_info 96 px, at 256 px a unit: a button 1.5 units across.
    info = {"name": "Info", "position": [7.4, 3.5, -2], "components": [
        box((1.5, 1.5)), {"type": "CustomSelectionScreenPopup", "fields": {"popUp": {"ref": 81}, "popUpBg": {"ref": 80}}}],
        "children": [sprite_object("Button", core("button_round"), (3, 3), 20, color=BLUE),
                     sprite_object("Icon", core("icon_info"), (2.2, 2.2), 21, (0, 0.06, -0.1))]}
    # The pop-up stands in the sky, clear of the buildings: a touch on it (or back) closes it.
    popup = {"id": 80, "name": "InfoPopUp", "position": [0, 2.4, -5], "components": [
        box((10.5, 3.6)), {"type": "CustomSelectionScreenPopupClose", "fields": {"popUp": {"ref": 81}}}],
        "children": [{"id": 81, "name": "Card", "components": [], "children": [
            sprite_object("Sprite", SPRITES["info_card"], (2.1, 2.1), 30),
            sprite_object("House", town("building_bakery"), (0.85, 0.85), 31, (-3.6, 0.15, -0.05)),
            sprite_object("Hand", SPRITES["hand_tap"], (1.3, 1.3), 32, (-3.0, -0.55, -0.1)),
            world_label("townhome_info", "Tap a house to go inside!", 48, 620, (1.1, 0, -0.2), 82)]}]}
    room = {"id": 1, "name": "Room", "components": [
        {"type": "BoxCollider2D", "fields": {"size": [17.8, 10]}},
        {"type": "InteractiveSystem", "fields": {"multilevelCameraTracks": [0]}},
        {"type": "RoomStarter", "fields": {"configData": json.dumps(
            {"nextSceneType": "SCENE_SELECTION", "slotID": "premade_rooms/"})}}],
        "children": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -50],
             "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": SKY}}]},
            {"name": "ScrollingObject", "position": [0, 0, 100],
             "components": [{"type": "BoxCollider2D"}, {"type": "IOScrollingObject", "fields": {"lockY": True}}]},
            # The map ground is 1024 x 720 px: 4 x 2.81 units at scale 1.
            sprite_object("Ground", town("town_ground_1"), (4.45, 3.56), -10, (0, 0, 20)),
            {"id": 5, "name": "TownHome", "components": [
                {"type": "TownHandler", "fields": {"setButtonTransform": True}}]},
            {"name": "Selection", "position": [0, 0, 0], "components": [
                box((0.5, 0.5), (0, 4.7)), {"type": "SceneSelectionScreen"}],
             "children": items + [signpost]},
            info, popup]}
    return {"name": "TownHandlerSelection", "objects": [
        {"name": "Assets", "components": [{"type": "AssetLoader"}]}, room]}


# --- the town map's third tab ----------------------------------------------------------------------------------

TAB_Y = -40.0


def edit_icon(name, obj_id, x, color, picture, operation, slot_id):
    return {"id": obj_id, "name": name, "layer": "UI", "active": False, "components": [
        rect((x, 1.1), (1, 1)), image(core("button_round"), color), clicks((slot_id, operation, None))],
        "children": [ui("Icon", [rect((0, 0.03), (0, 0), (0.2, 0.2), (0.8, 0.8)), image(picture, WHITE, False)])]}


def slot(n, x, base_id):
    # slot_empty.png is 400 x 300 px at 256 px a unit (1.56 x 1.17 units): scaled by 1.92 to the 3-unit plot;
    # the icons' canvas takes the scale back, so they are 1 unit across.
    s = 1.92
    return {"id": base_id, "name": "Slot %d" % n, "position": [x, -1, 0], "scale": [s, s, 1], "components": [
        box((1.5625, 1.171875)),
        {"type": "SpriteRenderer", "fields": {"sprite": town("slot_empty"), "sortingOrder": 2}},
        {"type": "TownBuildingSelector", "fields": {
            "townNames": "Blank", "createMode": True, "path": "custom_rooms/",
            "_PlayImage": {"ref": base_id + 1}, "deleteImage": {"ref": base_id + 2}, "resetImage": {"ref": base_id + 3}}}],
        "children": [
            {"id": base_id + 1, "name": "PlayIcon", "active": False, "position": [0, -0.9 / s, -1],
             "scale": [1 / s / 2, 1 / s / 2, 1],
             "components": [{"type": "SpriteRenderer", "fields": {"sprite": town("icon_build"), "sortingOrder": 4}}]},
            {"name": "Icons", "layer": "UI", "position": [0, 0, -1], "scale": [1 / s, 1 / s, 1], "components": [
                rect((0, 0), (3, 3)), {"type": "Canvas", "fields": {"renderMode": "WorldSpace"}}], "children": [
                edit_icon("DeleteIcon", base_id + 2, -1.1, RED, town("icon_delete"), "DeleteBuilding", base_id),
                edit_icon("ResetIcon", base_id + 3, 1.1, BLUE, town("icon_reset"), "ResetBuilding", base_id)]}]}


def home_button(name, x, scale, color, picture, binding, key, english, label_id):
    """One of the home's three big buttons: a world canvas of its own, 8 units wide at scale 1."""
    return {"id": label_id - 100, "name": name, "position": [x, 0, -1], "scale": [scale, scale, 1], "components": [],
            "children": [{"name": "Canvas", "scale": [0.01, 0.01, 1], "components": [
                rect((0, 0), (800, 700)), {"type": "Canvas", "fields": {"renderMode": "WorldSpace"}}],
                "children": [ui("Button", [rect(anchor=(0, 0), anchor_max=(1, 1)), image(core("card_tall"), color),
                                           clicks(binding)], [
                    ui("Picture", [rect((0, 80), (360, 360)), image(picture, WHITE, False, True)]),
                    ui("Label", [rect((0, -200), (740, 200)), text(english, 76, WHITE),
                                 {"type": "LocalizedText", "fields": {"textId": key, "text": {"ref": label_id}}}],
                       obj_id=label_id)])]}]}


def tab_scene():
    home_x = 7.5
    # Laid out as the home lays itself out in a view 17.8 wide: scale 0.575, 5.6 units apart.
    scale = min((17.78 - 4) / 3 / 8, 1)
    step = 1 + 8 * scale
    buttons = [home_button("Play", -step, scale, GREEN, core("icon_play"), (70, "LoadTown", 1), "play", "Play", 171),
               home_button("Build", 0, scale, ORANGE, town("icon_build"), (70, "LoadTown", 0), "build", "Build", 172),
               home_button("CharacterCreator", step, scale, BLUE, SPRITES["cc_adult"], (70, "LoadCc", None),
                           "Character_creator", "Character Creator", 173)]
    home = {"id": 70, "name": "TownHome", "position": [home_x, -0.2, 0], "components": [
        {"type": "TownHandler", "fields": {
            "setButtonTransform": True, "lockCameraX": False, "spacing": 1, "buttonSize": 8,
            "townButtons": [{"ref": 71}, {"ref": 72}, {"ref": 73}],
            "playText": {"ref": 171}, "buildText": {"ref": 172}, "ccText": {"ref": 173}}}],
        "children": buttons}
    root = {"name": "Tab_TownHome", "position": [0, TAB_Y, 0], "components": [
        box((40, 10)), {"type": "SceneTab"}],
        "children": [
            # The ground is 1024 x 720 px (4 x 2.81 units), tiled along the tab.
            {"name": "Ground", "position": [0, 0, 20], "scale": [3.5556, 3.5556, 1], "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": town("town_ground_3"), "sortingOrder": -10,
                                                       "drawMode": "Tiled", "size": [11.25, 2.8125]}}]},
            {"name": "Selection", "components": [box((0.5, 0.5), (0, 4.7)), {"type": "SceneSelectionScreen"}],
             "children": [slot(1, -15.5, 100), slot(2, -11, 110), slot(3, -6.5, 120), home]}]}
    return {"name": "Tab_TownHome", "objects": [root]}


# --- writing ---------------------------------------------------------------------------------------------------





# Texts of these scenes in the localisation table: key, English, French.
TEXTS = [
    ("play", "Play", "Jouer"),
    ("build", "Build", "Construire"),
    ("Character_creator", "Character Creator", "Crée un ami"),
    ("panel_home", "At home", "À la maison"),
    ("panel_more", "Bedroom and garden", "Chambre et jardin"),
    ("panel_friends", "Make a friend", "Crée un ami"),
    ("panel_town", "Our town", "Notre ville"),
    ("townhome_info", "Tap a house to go inside!", "Touche une maison pour entrer !"),
    ("Delete?", "Take this house away?", "Enlever cette maison ?"),
    ("Reset?", "Start this room again?", "Recommencer cette pièce ?"),
    ("Reset", "Start these rooms again?", "Recommencer ces pièces ?"),
]


def localise():
    path = "content/bundles/core/Localization.txt"
    with open(path, encoding="utf-8") as f:
        lines = f.read().rstrip("\n").split("\n")
    keys = {line.split("~", 1)[0] for line in lines[2:]}
    lines += ["~".join(t) for t in TEXTS if t[0] not in keys]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    os.makedirs(FOLDER, exist_ok=True)
    os.makedirs(SCENE_FOLDER, exist_ok=True)
    scenes = {"UIBasedSelectionScene": panel_scene(), "TownHandlerSelection": town_handler_scene(),
              "Tab_TownHome": tab_scene()}
    assets = {}
    for name, scene in scenes.items():
        write_json(os.path.join(SCENE_FOLDER, name + ".scene.json"), scene)
        assets[guid(name + ".scene.json")] = name + ".scene.json"
    write_manifest(SCENE_FOLDER, SCENE_BUNDLE, assets, scenes=True)
    write_manifest(FOLDER, BUNDLE, {g: n + ".png" for n, g in SPRITES.items()})

    bundles = read_json("content/bundles/bundles.json")
    # After the town pictures they use.
    bundles["bundles"] = [b for b in bundles["bundles"] if b not in (BUNDLE, SCENE_BUNDLE)] + [BUNDLE, SCENE_BUNDLE]
    write_json("content/bundles/bundles.json", bundles)
    splice("content/generated.json", ['"bundle": "%s"' % BUNDLE], [dict(p, bundle=BUNDLE) for p in PICTURES], "],")
    localise()


if __name__ == "__main__":
    main()
