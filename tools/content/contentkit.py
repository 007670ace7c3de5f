"""What every content script shares: GUIDs, picture recipes, sprite objects, manifests and the writers that
keep each script to its own entries in the shared files."""
import hashlib
import json
import os

CLEAR = "00000000"
GENERATED = "content/generated.json"


# --- GUIDs -----------------------------------------------------------------------------------------------

def guid(bundle, name):
    """An asset's GUID: fixed by its bundle and its name there, so every run gives the same one."""
    return hashlib.md5((bundle + "/" + name).encode()).hexdigest()


def guids(bundle, fixed=None):
    """A bundle's GUID maker, name -> GUID; `fixed` names keep the GUIDs they were given."""
    fixed = fixed or {}
    return lambda name: fixed[name] if name in fixed else guid(bundle, name)


def read_json(path, default=None):
    """A JSON file's document; `default` where there is no such file, if one is given."""
    if default is not None and not os.path.exists(path):
        return default
    with open(path) as f:
        return json.load(f)


def manifest_assets(bundle):
    """A packaged bundle's table, GUID -> file name."""
    return read_json("content/bundles/%s/manifest.json" % bundle)["assets"]


def files_of(bundle):
    """A packaged bundle's table turned round, file name -> GUID."""
    return {file: g for g, file in manifest_assets(bundle).items()}


# --- pictures --------------------------------------------------------------------------------------------

def picture(name, bundle, size, layers=(), shape="rect", fill=CLEAR, **extra):
    """A picture's recipe, as content/generated.json lists it."""
    entry = {"name": name, "bundle": bundle, "size": list(size) if isinstance(size, (list, tuple)) else size,
             "shape": shape, "fill": fill}
    entry.update(extra)
    if layers:
        entry["layers"] = list(layers)
    return entry


def L(shape, x, y, size, fill, **extra):
    """One layer of a picture's recipe."""
    layer = {"shape": shape, "x": x, "y": y, "size": size, "fill": fill}
    layer.update(extra)
    return layer


class Pictures(list):
    """The pictures a script draws into one bundle, in the order it draws them."""

    def __init__(self, bundle, whole_pixels=False):
        super().__init__()
        self.bundle = bundle
        self.whole_pixels = whole_pixels  # sizes worked out in other units are rounded to pixels

    def add(self, name, size, layers=(), shape="rect", fill=CLEAR, bundle=None, **extra):
        if self.whole_pixels:
            size = [int(round(size[0])), int(round(size[1]))]
        self.append(picture(name, bundle or self.bundle, size, layers, shape, fill, **extra))
        return name


def write_pictures(entries, ours):
    """Writes a script's own picture recipes into content/generated.json; `ours` tells its lines."""
    splice(GENERATED, ours, entries, "],")


# --- scene objects ---------------------------------------------------------------------------------------

def sprite(picture_guid, order=2, position=(0, 0, 0), scale=(1, 1), label="Sprite", obj_id=None, active=True,
           **fields):
    """An object showing one picture; fields given as None are left out."""
    o = {"name": label, "position": list(position), "scale": [scale[0], scale[1], 1],
         "components": [{"type": "SpriteRenderer", "fields": dict(
             {"sprite": picture_guid, "sortingOrder": order},
             **{k: v for k, v in fields.items() if v is not None})}]}
    if obj_id is not None:
        o["id"] = obj_id
    if not active:
        o["active"] = False
    return o


def sprites(lookup, density=None, **defaults):
    """A script's sprite maker: pictures by name through `lookup`, scaled by `density` where its pictures
    are drawn denser than the sprites' default, with the renderer fields `defaults` unless a call says
    otherwise."""
    def make(name, order=2, position=(0, 0, 0), scale=(1, 1), label="Sprite", obj_id=None, active=True, **fields):
        if density is not None:
            scale = (density * scale[0], density * scale[1])
        return sprite(lookup(name), order, position, scale, label, obj_id, active, **dict(defaults, **fields))
    return make


# --- writers ---------------------------------------------------------------------------------------------

def write_json(path, document, indent=2, ensure_ascii=True):
    if os.path.dirname(path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(document, f, indent=indent, ensure_ascii=ensure_ascii)
        f.write("\n")


def list_bundle(bundle, before=None):
    """Puts a bundle into the list of packaged bundles, before `before` where that is listed, else last,
    unless it is there."""
    path = "content/bundles/bundles.json"
    bundles = read_json(path)
    names = bundles["bundles"]
    if bundle not in names:
        names.insert(names.index(before) if before in names else len(names), bundle)
        write_json(path, bundles)


def write_manifest(folder, bundle, assets, scenes=False):
    """A bundle's table of its own: every asset it holds, GUID -> file name."""
    write_json(os.path.join(folder, "manifest.json"), {"name": bundle, "scenes": scenes, "assets": assets})


def splice(path, marks, entries, closing):
    """Writes `entries`, one a line, as a script's own lines of a shared list: the lines holding one of
    `marks` (its bundles), or those `marks` says yes to where it is a test of a line. Every other line stays
    as it is; ours stand where they stood, else at the end of the list that the first line reading
    `closing` closes."""
    mine = marks if callable(marks) else (lambda line: any(m in line for m in marks))
    with open(path) as f:
        lines = f.read().split("\n")
    at = next((i for i, line in enumerate(lines) if mine(line)), None)
    lines = [line for line in lines if not mine(line)]
    end = next(i for i, line in enumerate(lines) if line.strip() == closing)
    at = end if at is None else at
    if entries and not lines[at - 1].rstrip().endswith(("[", ",")):
        lines[at - 1] = lines[at - 1].rstrip() + ","
    lines[at:at] = ["    " + json.dumps(e, separators=(", ", ": ")) + "," for e in entries]
    end += len(entries)
    lines[end - 1] = lines[end - 1].rstrip().rstrip(",")
    with open(path, "w") as f:
        f.write("\n".join(lines))


# --- build mode in a room -------------------------------------------------------------------------------
# The papers bundle (make_papers.py) draws the dustbin; its pictures are found by name.
TRASH_ID, CAN_ID, GLOW_ID = 950, 951, 952
SURFACE_IDS = {"WallPaper": 953, "FloorPaper": 954}


def _find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        found = _find(child, name)
        if found:
            return found
    return None


def _component(node, kind):
    return next((c for c in node.get("components", []) if c["type"] == kind), None)


def _paper_surface(holder, name, kind):
    # The picture the room draws there becomes the paper surface, under a name of its own (its save key).
    surface = _find(holder, name) or next(c for c in holder.get("children", []) if _component(c, "SpriteRenderer"))
    surface["name"] = name
    surface.setdefault("id", SURFACE_IDS[name])
    if not _component(surface, "BoxCollider2D"):
        size = _component(surface, "SpriteRenderer")["fields"]["size"]
        surface["components"].append({"type": "BoxCollider2D", "fields": {"size": list(size)}})
    if not _component(surface, "IESkinnedBG"):
        surface["components"].append({"type": "IESkinnedBG", "fields": {"bgType": kind}})
    return surface["id"]


def build_mode(scene, wall="Wall", floor="Ground"):
    """Readies a room's scene for build mode, in place: the tiled pictures of its wall and floor objects take
    papers, and its camera carries the dustbin. Gives the scene back."""
    room = next(o for o in scene["objects"] if o.get("name") == "Room")
    wall_id = _paper_surface(_find(room, wall), "WallPaper", "Wall")
    floor_id = _paper_surface(_find(room, floor), "FloorPaper", "Floor")
    system = _component(room, "InteractiveSystem")
    system.setdefault("fields", {})
    system["fields"]["skinnedBgs"] = [{"ref": wall_id}, {"ref": floor_id}]
    system["fields"]["trash"] = {"ref": TRASH_ID}
    camera = _find(room, "Main Camera")
    camera["children"] = [c for c in camera.get("children", []) if c.get("name") != "Trash"]

    def part(obj_id, name, file, scale, order, position):
        return {"id": obj_id, "name": name, "position": list(position), "scale": [scale, scale, 1],
                "components": [{"type": "SpriteRenderer",
                                "fields": {"sprite": guid("papers", file), "sortingOrder": order}}]}

    # Just outside the lower left corner of a 16:9 view until build mode brings it in.
    camera["children"].append({
        "id": TRASH_ID, "name": "Trash", "position": [-9.9, -4, 3],
        "components": [{"type": "BoxCollider2D", "fields": {"size": [3, 3]}},
                       {"type": "IETrash", "fields": {"trashCan": {"ref": CAN_ID},
                                                      "alphaSpriteRenderer": {"ref": GLOW_ID},
                                                      "onHoverColor": "F2B544CC"}}],
        "children": [part(GLOW_ID, "Glow", "trash_glow", 1.0, 60, (0, 0.5, 0.01)),
                     part(CAN_ID, "Can", "trash_can", 2.0, 61, (0, 0, 0))]})
    return scene
