"""The writers every content script shares: each script keeps to its own entries in the shared files."""
import hashlib
import json
import os


def write_json(path, document):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(document, f, indent=2)
        f.write("\n")


def splice(path, marks, entries, closing):
    # Every other line stays as it is: ours are the lines holding one of `marks` (a script's bundles), one
    # entry a line, where our first line was, else at the end of the list that the first line reading
    # `closing` closes.
    with open(path) as f:
        old = f.read().split("\n")
    ours = [i for i, line in enumerate(old) if any(m in line for m in marks)]
    lines = [line for line in old if not any(m in line for m in marks)]
    if not entries:
        # Nothing of ours: the entry before the closing line loses the comma that led to ours.
        end = next(i for i, line in enumerate(lines) if line.strip() == closing)
        lines[end - 1] = lines[end - 1].rstrip().rstrip(",")
        with open(path, "w") as f:
            f.write("\n".join(lines))
        return
    end = next(i for i, line in enumerate(lines) if line.strip() == closing)
    at = ours[0] if ours and ours[0] < end else end
    new = ["    " + json.dumps(e, separators=(", ", ": ")) + "," for e in entries]
    if at == end:
        if not lines[end - 1].rstrip().endswith((",", "[")):
            lines[end - 1] = lines[end - 1].rstrip() + ","
        new[-1] = new[-1][:-1]
    lines[at:at] = new
    with open(path, "w") as f:
        f.write("\n".join(lines))


# --- build mode in a room -------------------------------------------------------------------------------
# The papers bundle (make_papers.py) draws the dustbin; its pictures are found by name.
TRASH_ID, CAN_ID, GLOW_ID = 950, 951, 952
SURFACE_IDS = {"WallPaper": 953, "FloorPaper": 954}


def papers_picture(name):
    return hashlib.md5(("papers/" + name).encode()).hexdigest()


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

    def picture(obj_id, name, file, scale, order, position):
        return {"id": obj_id, "name": name, "position": list(position), "scale": [scale, scale, 1],
                "components": [{"type": "SpriteRenderer",
                                "fields": {"sprite": papers_picture(file), "sortingOrder": order}}]}

    # Just outside the lower left corner of a 16:9 view until build mode brings it in.
    camera["children"].append({
        "id": TRASH_ID, "name": "Trash", "position": [-9.9, -4, 3],
        "components": [{"type": "BoxCollider2D", "fields": {"size": [3, 3]}},
                       {"type": "IETrash", "fields": {"trashCan": {"ref": CAN_ID},
                                                      "alphaSpriteRenderer": {"ref": GLOW_ID},
                                                      "onHoverColor": "F2B544CC"}}],
        "children": [picture(GLOW_ID, "Glow", "trash_glow", 1.0, 60, (0, 0.5, 0.01)),
                     picture(CAN_ID, "Can", "trash_can", 2.0, 61, (0, 0, 0))]})
    return scene
