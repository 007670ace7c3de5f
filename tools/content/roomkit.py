"""What the bedroom and garden scripts share: drawing entries, template builders and the writers that keep
each script to its own entries. A ready-made room is two bundles: its templates and pictures ("<room>props")
and its scene with the wall, floor and backdrop pictures ("<room>").
"""
import json
import os

import catalogue_objects
from contentkit import L  # noqa: F401 (the room scripts take it from here)
from contentkit import guid, guids, picture, read_json, splice, sprites, write_json, write_manifest, write_pictures

SCALE = 2.0  # pictures are drawn at 128 pixels a unit, twice the sprites' default density
OUTLINE = "5B3A29FF"
MUSIC = "e2a190a6d94840798029ce8308c1d147"


def character(name):
    """A ready-made character's template GUID in the characters bundle (People/..., Pets/..., or a name)."""
    return guid("characters", name + ".template.json")


def lined(shape, x, y, size, fill, width=5, **extra):
    return L(shape, x, y, size, fill, outline=OUTLINE, outlineWidth=width, **extra)


class Room:
    def __init__(self, key, scene_name, props, scene_bundle):
        self.key = key  # salts the GUIDs, so two rooms never share one
        self.scene_name = scene_name
        self.props = props
        self.scene_bundle = scene_bundle
        self.pictures = {}
        self.cliparts = []
        self.templates = {}
        self.first = []
        self.held = {}
        self.parts = {}  # group name: [(part name, part position)], in their saved order
        self.people = {}
        self.guid = guids(key)
        self.sprite = sprites(self.guid, SCALE)
        self.assets = {}  # file name: (data, in the scene bundle), written beside the templates

    # --- pictures ---------------------------------------------------------------------------------

    def picture(self, name, size, layers, shape="rect", fill="00000000", scene=False, **extra):
        self.pictures[name] = picture(name, self.scene_bundle if scene else self.props, size, layers, shape, fill,
                                      **extra)

    def asset(self, file_name, data, scene=False):
        """A data asset (an animator controller, say), named in its bundle's manifest by guid(file_name)."""
        self.assets[file_name] = (data, scene)

    # --- objects ----------------------------------------------------------------------------------

    def shadow(self, width, bottom, order=1):
        # The shadow picture is 1 x 0.25 units; under a thing it is a little narrower than the thing.
        return self.sprite(self.key + "_shadow", order, (0, bottom + 0.02, 0.01), scale=(width * 0.9, 0.6),
                           label="Shadow")

    def template(self, name, root, kind):
        self.templates[name] = (self.guid(name + ".template"), root, kind)

    def toy(self, name, kind, size, picture=None, fields=None, children=None, category="toys", lift=0.0,
            shadow_order=1):
        f = {"category": category}
        f.update(fields or {})
        body = children if children is not None else [self.sprite(picture, position=(0, lift, 0))]
        root = {"name": name, "components": [box(size), {"type": kind, "fields": f}],
                "children": [self.shadow(size[0], -size[1] / 2, shadow_order)] + body}
        self.template(name, root, kind)

    def group(self, name, size, parts, sprites, fields=None):
        """A furniture group: dragged as one in build mode, its parts answering on their own in play mode. The
        parts' order is their place in the saved node, so new parts go after the old ones."""
        f = {"category": "furniture"}
        f.update(fields or {})
        root = {"name": name, "components": [box(size), {"type": "IOWrapper", "fields": f}],
                "children": sprites + parts}
        self.template(name, root, "IOWrapper")
        self.parts[name] = [(p["name"], p["position"]) for p in parts]

    def basket(self, name, picture, size=(1.5, 1.1)):
        # Carried about; what is put in shrinks to fit and rides in it, between its back and front.
        w, h = size
        self.template(name, {
            "name": name,
            "components": [box(size), {"type": "IOBasket",
                                       "fields": {"category": "toys", "matchPercentage": 2.0, "boundaryOffset": 0.4,
                                                  "slot": {"ref": 301}, "obstructCollider": {"ref": 302}}}],
            "children": [self.shadow(w, -h / 2), self.sprite(picture, 3, (0, 0.1, 0)),
                         {"id": 301, "name": "Slot", "position": [0, 0.0, -0.05]},
                         {"id": 302, "name": "Rim", "position": [0, h / 2 - 0.1, 0], "components": [box((w, 0.2))]}]},
            "IOBasket")

    def place(self, name, pos, held=None):
        """Something the first visit finds. held, for a furniture group: {part name: [(thing, place seen from the
        part)]}, written into the group's node as its parts hold them. A thing is a template of this room,
        ("characters", name) or ("catalogue", name), one of the catalogue's room objects."""
        self.first.append((name, pos))
        if held:
            self.held[len(self.first) - 1] = held

    def place_worn(self, name, pos):
        # Things to wear are templates of the characters bundle.
        self.first.append((("characters", name), pos))

    def node(self, thing):
        if isinstance(thing, tuple) and thing[0] == "catalogue":
            return {"name": thing[1], "guid": catalogue_objects.template_guid(thing[1])}
        if isinstance(thing, tuple):
            return {"name": thing[1], "guid": character(thing[1]), "path": thing[1] + ".template.json"}
        return {"name": thing, "guid": self.templates[thing][0], "path": thing + ".template.json"}

    # --- the scene --------------------------------------------------------------------------------

    def tiled(self, name, order, size, scale):
        return {"name": "Sprite", "position": [0, 0, 0], "scale": [scale, scale, 1],
                "components": [{"type": "SpriteRenderer", "fields": {"sprite": self.guid(name), "sortingOrder": order,
                                                                     "drawMode": "Tiled", "size": list(size)}}]}

    def scene(self, width, children):
        room = {"id": 1, "name": "Room", "components": [
            {"type": "AudioSource", "fields": {"clip": MUSIC, "loop": True, "playOnAwake": False}},
            {"type": "BoxCollider2D", "fields": {"size": [width, 12], "offset": [0, 0]}},
            {"type": "InteractiveSystem", "fields": {"SceneName": self.scene_name, "multilevelCameraTracks": [0]}},
            {"type": "RoomStarter", "fields": {"configData": json.dumps(
                {"sceneId": "premade_rooms/" + self.scene_name, "slotID": "premade_rooms/", "playMode": True})}}],
            "children": [
                {"id": 2, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -50],
                 "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": "1B2838FF"}}]},
                {"id": 900, "name": "ScrollingObject", "position": [0, 0, 100],
                 "components": [{"type": "BoxCollider2D"}, {"type": "IOScrollingObject", "fields": {"lockY": True}}]},
            ] + children}
        return {"name": self.scene_name, "objects": [
            {"name": "Assets", "components": [{"type": "AssetLoader"}]},
            {"id": 27, "name": "Global Light", "components": [
                {"type": "Light2D", "fields": {"lightType": 0, "color": "FFFFFFFF", "intensity": 1}}]},
            room,
            {"id": 28, "name": "Canvas", "components": [
                {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 0}},
                {"type": "CanvasScaler", "fields": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}}],
             "children": []}]}

    # --- writing ----------------------------------------------------------------------------------

    def write(self, scene, aliases=None):
        props = "content/bundles/" + self.props
        assets = {}
        for name, (template_guid, root, kind) in self.templates.items():
            root = json.loads(json.dumps(root))
            for c in root["components"]:
                if c["type"] == kind:
                    c["fields"]["prefabGuid"] = template_guid
                    c["fields"]["path"] = name + ".template.json"
            write_json(os.path.join(props, name + ".template.json"), {"root": root})
            assets[template_guid] = name + ".template.json"
        for name, entry in self.pictures.items():
            if entry["bundle"] == self.props:
                assets[self.guid(name)] = name + ".png"
        for file_name, (data, scene_bundle) in self.assets.items():
            if not scene_bundle:
                write_json(os.path.join(props, file_name), data)
                assets[self.guid(file_name)] = file_name
        write_manifest(props, self.props, assets)

        scene_file = self.scene_name + ".scene.json"
        room_assets = {self.guid(self.scene_name + ".scene"): scene_file}
        for name, entry in self.pictures.items():
            if entry["bundle"] == self.scene_bundle:
                room_assets[self.guid(name)] = name + ".png"
        for file_name, (data, scene_bundle) in self.assets.items():
            if scene_bundle:
                write_json("content/bundles/%s/%s" % (self.scene_bundle, file_name), data)
                room_assets[self.guid(file_name)] = file_name
        manifest = {"name": self.scene_bundle, "scenes": True, "assets": room_assets}
        if aliases:
            manifest["sceneAliases"] = aliases
        write_json("content/bundles/%s/%s" % (self.scene_bundle, scene_file), scene)
        write_json("content/bundles/%s/manifest.json" % self.scene_bundle, manifest)

        items = []
        for i, (name, pos) in enumerate(self.first):
            item = {**self.node(name), "pos": list(pos)}
            if i in self.held:
                item["children"] = []
                for part_name, part_at in self.parts[name]:
                    held = []
                    for thing, at in self.held[i].get(part_name, []):
                        world = [pos[k] + part_at[k] + at[k] for k in range(3)]
                        held.append({**self.node(thing), "pos": world, "localPos": list(at),
                                     "rot": [0.0, 0.0, 0.0, 1.0]})
                    item["children"].append({"name": part_name, "children": held})
            items.append(item)
        write_json("content/Storage/premade_rooms/%s.json" % self.scene_name,
                   {"items": items, "cameraLocalPos": [0, 0, -50]})

        # People stand in the room from the first visit: they are kept with the characters, not in the room file.
        tabs_path = "content/Storage/SystemTabs.json"
        tabs = read_json(tabs_path, {})
        key = "premade_rooms/" + self.scene_name
        if self.people:
            tabs[key] = {"characters": {character(n): {"pos": list(p)} for n, p in self.people.items()}}
        else:
            tabs.pop(key, None)
        write_json(tabs_path, tabs)

        bundles = ("\"bundle\": \"%s\"" % self.props, "\"bundle\": \"%s\"" % self.scene_bundle)
        write_pictures(list(self.pictures.values()), bundles)
        splice("tools/content/cliparts.json", bundles, self.cliparts, "]")

        listing = read_json("content/bundles/bundles.json", {"bundles": []})
        # The things before the room, as the other rooms have them.
        listing["bundles"] = [b for b in listing["bundles"] if b not in (self.props, self.scene_bundle)] + [
            self.props, self.scene_bundle]
        write_json("content/bundles/bundles.json", listing)


def box(size, offset=None):
    fields = {"size": list(size)}
    if offset:
        fields["offset"] = list(offset)
    return {"type": "BoxCollider2D", "fields": fields}


def part(ref, name, kind, at, size, fields):
    return {"id": ref, "name": name, "position": list(at), "components": [box(size), {"type": kind, "fields": fields}]}
