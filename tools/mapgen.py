#!/usr/bin/env python3
"""Writes the campaign's map templates (content/Maps/<zone>/Map<n>.json) from the tables below.

The regular parts come from here: the ground (solid blocks that reach below the water plane, with
the gaps of ravines, ponds and lakes cut out), raised plateaus and stairs, the walls around every
map, the painted paths, the portals with their gates, hint texts and sheet data, the map events
that portals and the final victory are wired to, the zone's look, and the named empty anchors.

Hand-placed pieces stay hand-written: whatever sits under an anchor (Anchors/<name>/...) or under
the map's "Pieces" object in the existing file is read back and kept when the file is written
again. Run it from the project root:  python3 tools/mapgen.py  (--check: fail if a file would
change, without writing).
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAPS = os.path.join(ROOT, "content", "Maps")

WALL_HEIGHT = 9.0       # above the map's floor: what the player sees of the map's edge
FENCE_HEIGHT = 200.0    # the edge's collider reaches this far above the floor, unseen: a plain jump rises about
                        # 11, the frost jump about 40 and the water double jump about 95, so none clears it
WALL_THICKNESS = 4.0
BLOCK_DEPTH = 12.0      # ground blocks reach this far below the floor: below the water at -5
PORTAL_STEP_OUT = 20.0  # the player arrives this far in front of a portal

# ---- zone looks: ground / accents / sky top -> horizon / fog
LOOKS = {
    "ImperialRoad": dict(ground="#d8c08f", ground2="#c9a46a", path="#b89466", wall="#a88a64", accent="#b8322a",
                         wood="#4a2e1f", skyTop="#a9cdf0", skyHorizon="#fbf4e6", fog="#ece7dc",
                         fogStart=45, fogEnd=190, ambient="#6b6a66", light="#fff1d8"),
    "Hub": dict(ground="#b99a72", ground2="#8f8578", path="#d8c7a4", wall="#7d6a55", accent="#f08a2c",
                wood="#6b4a2c", skyTop="#4f8fe0", skyHorizon="#f4f8ff", fog="#e4ecf6",
                fogStart=50, fogEnd=200, ambient="#6a6a72", light="#fff0dc"),
    "Forest": dict(ground="#5f8f3e", ground2="#4a7332", path="#8a6a44", wall="#4b3a28", accent="#d8402c",
                   wood="#5a3f26", skyTop="#2f9c9a", skyHorizon="#d8f0d0", fog="#c4e0c0",
                   fogStart=35, fogEnd=160, ambient="#55665a", light="#f4f8e0"),
    "Islands": dict(ground="#f2e3b8", ground2="#e2cf98", path="#c8b07c", wall="#9a8a6c", accent="#ff7a6a",
                    wood="#8a6a48", skyTop="#2f8cff", skyHorizon="#a8f4ff", fog="#bff2f8",
                    fogStart=50, fogEnd=210, ambient="#6a747a", light="#fffbe8"),
    "Clouds": dict(ground="#e8e4f2", ground2="#c8bce0", path="#cdbf9a", wall="#a89cc8", accent="#6b3fa0",
                   wood="#d9b65a", skyTop="#22336e", skyHorizon="#cbb8ec", fog="#c8bce6",
                   fogStart=45, fogEnd=200, ambient="#666a80", light="#f0ecff"),
    "IceLands": dict(ground="#2a3a6a", ground2="#22305a", path="#4f78b0", wall="#1a2448", accent="#5cf0a0",
                     wood="#ff8a3a", skyTop="#04040e", skyHorizon="#0e1a5c", fog="#02025c",
                     fogStart=30, fogEnd=150, ambient="#3a4678", light="#9fb4ff"),
}

VORTEX = {
    "nextMat": {"shader": "PortalVortex", "color": "#b8621a", "swirlColor": "#fff1b0", "swirlSpeed": 0.6, "cull": 0},
    "prevMat": {"shader": "PortalVortex", "color": "#1a3a8a", "swirlColor": "#d8f0ff", "swirlSpeed": -0.6, "cull": 0},
    "lockMat": {"shader": "PortalVortex", "color": "#3a3a40", "swirlColor": "#8a8a90", "swirlSpeed": 0, "cull": 0},
}


def P(index, pos, yaw, types, dest, unlock="None", guards=(), event=None):
    """A portal: its index, floor position, facing (degrees about +Y; it faces into the map), type
    flags, destination (zone, map, portal), unlock type, guard anchors and the map event that unlocks it."""
    return dict(index=index, pos=pos, yaw=yaw, types=list(types), dest=dest, unlock=unlock, guards=list(guards),
                event=event)


# ---- the map sheets
# bounds: (x0, x1, z0, z1) inside the walls. holes: gaps in the ground (x0, x1, z0, z1), down to the
# water. raised: (name, x0, x1, z0, z1, top above the floor, tag). stairs: (name, x0, x1, z0, depth
# of a step, rise of a step, steps). paths: painted strips (x0, x1, z0, z1).
# anchors: (name, x, z, height above the floor). events: name -> bindings of its onRaised.
MAPS_SHEET = [
    dict(zone="ImperialRoad", n=0, mapID=0, name="Imperial Road", water_death=True, tag="Grass", floor=0,
         bounds=(-30, 30, -32, 112), holes=[(14, 26, 34, 46)],
         raised=[("Terrace", -30, -18, 56, 80, 1.0, "Stone")],
         paths=[(-3, 3, -28, 108)],
         portals=[P(0, (0, -27), 0, ["Locked"], ("Hub", 0, 0)),
                  P(1, (0, 107), 180, ["Next", "Locked"], ("ImperialRoad", 1, 0), "EnemiesCleared",
                    guards=["Anchor_Enemies_0"])],
         anchors=[("Anchor_Enemies_0", 0, 78, 0), ("Anchor_Enemies_1", -10, 26, 0), ("Anchor_Enemies_2", 10, 26, 0),
                  ("Anchor_Obstacles_0", -12, 44, 0), ("Anchor_Chests_0", 16, 62, 0),
                  ("Anchor_Characters_0", -8, 10, 0), ("Anchor_Pickups_0", 6, 50, 0)],
         scenery="road"),
    dict(zone="ImperialRoad", n=1, mapID=1, name="Bramble Pass", water_death=False, tag="Sand", floor=0,
         bounds=(-30, 30, -52, 112), holes=[(-30, 30, 19.5, 22.5)],
         raised=[("RockShelf", 8, 30, 80, 112, 6.0, "Stone")],
         paths=[(-3, 3, -48, 19.5), (-3, 3, 22.5, 70), (-18, -12, 70, 108)],
         portals=[P(0, (0, -47), 0, ["Previous"], ("ImperialRoad", 0, 1)),
                  P(1, (-15, 107), 180, ["Next"], ("ImperialRoad", 2, 0)),
                  P(2, (19, 107, 6), 180, ["Optional"], ("ImperialRoad", 2, 1))],
         anchors=[("Anchor_Enemies_0", 0, 40, 0), ("Anchor_Enemies_1", -15, 84, 0), ("Anchor_Enemies_2", 6, 50, 0),
                  ("Anchor_Slabs_0", -8, 60, 0), ("Anchor_Slabs_1", 6, 66, 0), ("Anchor_Obstacles_0", -15, 92, 0),
                  ("Anchor_Obstacles_1", 19, 92, 6), ("Anchor_Obstacles_2", 0, 0, 0), ("Anchor_Obstacles_3", 0, 30, 0),
                  ("Anchor_Obstacles_4", 12, 70, 0), ("Anchor_Chests_0", -20, 40, 0)],
         scenery="road"),
    dict(zone="ImperialRoad", n=2, mapID=2, name="Imperial Road III", water_death=False, tag="Stone", floor=0,
         bounds=(-40, 40, -52, 62), holes=[(-40, -12, 14, 24)],
         raised=[("HighLedge", 26, 40, 8, 40, 8.0, "Stone"), ("Arena", -14, 14, 4, 36, 0.3, "Ground")],
         paths=[(-3, 3, -48, 4), (-3, 3, 36, 58), (-38, -3, -33, -27)],
         portals=[P(0, (0, -47), 0, ["Previous"], ("ImperialRoad", 1, 1)),
                  P(1, (-35, -30), 90, ["Previous"], ("ImperialRoad", 1, 2)),
                  P(2, (0, 57), 180, ["Next", "Locked"], ("Hub", 0, 0), "ZoneCleared", event="BossDefeated")],
         anchors=[("Anchor_Enemies_0", 0, 22, 0.3), ("Anchor_Enemies_1", 18, -10, 0), ("Anchor_Obstacles_0", 22, 20, 0),
                  ("Anchor_Obstacles_1", -24, 8, 0), ("Anchor_Obstacles_2", 0, 0, 0)],
         events={"BossDefeated": [{"target": "Portals/Portal2", "call": "Portal.Unlock"}]},
         scenery="gate"),
    dict(zone="Hub", n=0, mapID=100, name="Village", water_death=True, tag="Wood", floor=0,
         bounds=(-50, 50, -42, 52), holes=[(16, 28, -30, -18)],
         raised=[("Square", -16, 16, -10, 22, 0.2, "Stone")],
         paths=[(-3, 3, -38, -10), (-46, -16, 2, 8), (16, 46, 2, 8), (-3, 3, 22, 48)],
         portals=[P(0, (0, -37), 0, ["Previous"], ("ImperialRoad", 2, 2)),
                  P(1, (-45, 5), 90, ["ZonePortal", "Locked"], ("Forest", 0, 0), "ZoneCleared"),
                  P(2, (45, 5), -90, ["ZonePortal", "Locked"], ("Islands", 0, 0), "ZoneCleared"),
                  P(3, (0, 47), 180, ["ZonePortal", "Locked"], ("Clouds", 0, 0), "ZoneCleared")],
         anchors=[("Anchor_Characters_0", -10, 0, 0.2), ("Anchor_Characters_1", 10, 0, 0.2),
                  ("Anchor_Characters_2", -12, 18, 0.2), ("Anchor_Characters_3", 12, 18, 0.2),
                  ("Anchor_Characters_4", -30, 30, 0), ("Anchor_Characters_5", 30, 30, 0),
                  ("Anchor_Characters_6", 0, 30, 0), ("Anchor_Characters_7", -30, -25, 0),
                  ("Anchor_Characters_8", 30, -10, 0), ("Anchor_Obstacles_0", -30, 40, 0),
                  ("Anchor_Chests_0", 36, -34, 0)],
         hub=True, scenery="village"),
    dict(zone="Forest", n=0, mapID=110, name="Whispering Woods", water_death=False, tag="Grass", floor=0,
         bounds=(-40, 40, -52, 122), holes=[(-40, 26, 42, 70)],
         raised=[("Plateau", -40, -20, 82, 112, 10.0, "Grass")],
         paths=[(-3, 3, -48, 42), (28, 34, 38, 74), (-3, 3, 70, 118)],
         portals=[P(0, (0, -47), 0, ["Previous"], ("Hub", 0, 1)),
                  P(1, (0, 117), 180, ["Next", "Locked"], ("Forest", 1, 0), "Button", event="SlabsLit")],
         anchors=[("Anchor_Enemies_0", -10, 20, 0), ("Anchor_Enemies_1", 15, 30, 0), ("Anchor_Enemies_2", 20, 90, 0),
                  ("Anchor_Enemies_3", -15, 0, 0), ("Anchor_Enemies_4", 25, 10, 0), ("Anchor_Enemies_5", 10, 100, 0),
                  ("Anchor_Slabs_0", -20, 30, 0), ("Anchor_Slabs_1", -6, 36, 0), ("Anchor_Slabs_2", 6, 80, 0),
                  ("Anchor_Slabs_3", 14, 80, 0), ("Anchor_Obstacles_0", -28, 76, 0), ("Anchor_Obstacles_1", 0, 40, 0),
                  ("Anchor_Chests_0", -30, 100, 10), ("Anchor_Chests_1", 30, -30, 0),
                  ("Anchor_Characters_0", -25, -20, 0)],
         events={"SlabsLit": [{"target": "Portals/Portal1", "call": "Portal.Unlock"}]},
         scenery="forest"),
    dict(zone="Forest", n=1, mapID=111, name="Sunken Grove", water_death=False, tag="Grass", floor=0,
         look=dict(ground="#4f7d36", ground2="#6b5a3a"),
         bounds=(-40, 40, -52, 62), holes=[(-40, -28, 30, 50)],
         raised=[("Arena", -16, 16, 0, 36, 0.3, "Ground")],
         paths=[(-3, 3, -48, 0), (-3, 3, 36, 58)],
         portals=[P(0, (0, -47), 0, ["Previous"], ("Forest", 0, 1)),
                  P(1, (0, 57), 180, ["Next", "Locked"], ("Hub", 0, 1), "EnemiesCleared",
                    guards=["Anchor_Enemies_0"])],
         anchors=[("Anchor_Enemies_0", 0, 18, 0.3), ("Anchor_Enemies_1", 20, -20, 0), ("Anchor_Obstacles_0", -8, 10, 0.3),
                  ("Anchor_Obstacles_1", 8, 10, 0.3), ("Anchor_Obstacles_2", -8, 26, 0.3),
                  ("Anchor_Obstacles_3", 8, 26, 0.3), ("Anchor_Obstacles_4", 0, -6, 0),
                  ("Anchor_Pickups_0", -30, -20, 0)],
         scenery="forest"),
    dict(zone="Islands", n=0, mapID=120, name="Geyser Shore", water_death=True, tag="Sand", floor=0,
         bounds=(-40, 40, -52, 112), holes=[(-40, -20, 18, 60)],
         raised=[("CliffTop", 12, 40, 76, 112, 12.0, "Stone")],
         paths=[(-3, 3, -48, 70), (-18, -12, 70, 108)],
         portals=[P(0, (0, -47), 0, ["Previous"], ("Hub", 0, 2)),
                  P(1, (-15, 107), 180, ["Next", "Locked"], ("Islands", 1, 0), "EnemiesCleared",
                    guards=["Anchor_Enemies_0", "Anchor_Enemies_1"]),
                  P(2, (26, 107, 12), 180, ["Optional"], ("Islands", 1, 1))],
         anchors=[("Anchor_Enemies_0", -18, 90, 0), ("Anchor_Enemies_1", -8, 90, 0), ("Anchor_Enemies_2", 10, 40, 0),
                  ("Anchor_Enemies_3", 20, 20, 0), ("Anchor_Enemies_4", 26, 90, 12), ("Anchor_Slabs_0", 6, 60, 0),
                  ("Anchor_Obstacles_0", 8, 70, 0), ("Anchor_Chests_0", 30, -30, 0)],
         scenery="islands"),
    dict(zone="Islands", n=1, mapID=121, name="Tide Temple", water_death=False, tag="Stone", floor=0,
         bounds=(-40, 40, -52, 72), holes=[(-40, -30, 10, 40), (30, 40, 10, 40)],
         raised=[("Temple", -18, 18, 14, 48, 0.3, "Ground")],
         paths=[(-18, -12, -48, 14), (12, 18, -48, 14), (-3, 3, 48, 68)],
         portals=[P(0, (-15, -47), 0, ["Previous"], ("Islands", 0, 1)),
                  P(1, (15, -47), 0, ["Previous"], ("Islands", 0, 2)),
                  P(2, (0, 67), 180, ["Next", "Locked"], ("Hub", 0, 2), "EnemiesCleared",
                    guards=["Anchor_Enemies_0"])],
         anchors=[("Anchor_Enemies_0", 0, 32, 0.3), ("Anchor_Obstacles_0", 0, 20, 0.3)],
         look=dict(ground="#a39c8c", ground2="#5fb3a8", path="#c2b69a", wall="#77715f"),
         scenery="temple"),
    dict(zone="Clouds", n=0, mapID=130, name="Sky Stairs", water_death=False, tag="Stone", floor=0,
         bounds=(-40, 40, -52, 122), holes=[(-40, -16, 20, 44)],
         stairs=[("Stairs", -8, 8, 50, 4.0, 2.0, 10)],
         raised=[("Summit", -20, 20, 90, 122, 20.0, "Stone")],
         paths=[(-3, 3, -48, 50), (-3, 3, 92, 118)],
         portals=[P(0, (0, -47), 0, ["Previous"], ("Hub", 0, 3)),
                  P(1, (0, 117, 20), 180, ["Next"], ("Clouds", 1, 0))],
         anchors=[("Anchor_Enemies_0", -10, 0, 0), ("Anchor_Enemies_1", 10, 0, 0), ("Anchor_Enemies_2", -10, 20, 0),
                  ("Anchor_Enemies_3", 10, 20, 0), ("Anchor_Enemies_4", 0, 10, 0), ("Anchor_Enemies_5", 20, 40, 0),
                  ("Anchor_Enemies_6", 28, 40, 0), ("Anchor_Slabs_0", 16, 46, 0), ("Anchor_Slabs_1", -16, 50, 0),
                  ("Anchor_Obstacles_0", 14, 70, 0), ("Anchor_Obstacles_1", -28, 60, 0)],
         scenery="clouds"),
    dict(zone="Clouds", n=1, mapID=131, name="Storm Peak", water_death=False, tag="Stone", floor=2500,
         bounds=(-40, 40, -52, 62), holes=[(24, 40, -20, 0), (-40, -24, 20, 40)],
         raised=[("Arena", -16, 16, 6, 40, 0.3, "Ground")],
         paths=[(-3, 3, -48, 6), (-3, 3, 40, 58)],
         portals=[P(0, (0, -47), 0, ["Previous"], ("Clouds", 0, 1)),
                  P(1, (0, 57), 180, ["Next", "Locked"], ("IceLands", 0, 0), "EnemiesCleared",
                    guards=["Anchor_Enemies_0"])],
         anchors=[("Anchor_Enemies_0", 0, 24, 0.3), ("Anchor_Enemies_1", -10, 12, 0.3), ("Anchor_Enemies_2", 10, 12, 0.3),
                  ("Anchor_Enemies_3", 0, 34, 0.3), ("Anchor_Obstacles_0", 0, 0, 0), ("Anchor_Pickups_0", 20, 40, 0)],
         scenery="clouds"),
    dict(zone="IceLands", n=0, mapID=140, name="Frozen Shrine", water_death=False, tag="Snow", floor=0,
         bounds=(-40, 40, -52, 112), holes=[(16, 40, 20, 44)],
         raised=[("Shrine", -16, 16, 60, 92, 0.3, "Ground")],
         paths=[(-3, 3, -48, 60), (-3, 3, 92, 108)],
         portals=[P(0, (0, -47), 0, ["Previous"], ("Clouds", 1, 1)),
                  P(1, (0, 107), 180, ["Next", "Locked"], ("Hub", 0, 0), "EnemiesCleared",
                    guards=["Anchor_Enemies_0"])],
         anchors=[("Anchor_Enemies_0", 0, 76, 0.3), ("Anchor_Enemies_1", -12, 20, 0), ("Anchor_Enemies_2", 12, 10, 0),
                  ("Anchor_Enemies_3", -20, 40, 0), ("Anchor_Enemies_4", 6, 48, 0), ("Anchor_Slabs_0", -8, 0, 0),
                  ("Anchor_Slabs_1", -24, 50, 0), ("Anchor_Obstacles_0", 0, 30, 0), ("Anchor_Chests_0", -30, 90, 0)],
         events={"FinalBossDefeated": [{"target": "", "call": "Map.Win"}]},
         scenery="ice"),
]


def r(v):
    v = round(float(v), 3)
    return int(v) if v == int(v) else v


def vec(*a):
    return [r(x) for x in a]


def box(name, cx, cy, cz, sx, sy, sz, color, tag=None, collider=True):
    node = {"name": name, "position": vec(cx, cy, cz)}
    if tag:
        node["tag"] = tag
    if collider:
        node["components"] = [{"BoxCollider": {"size": vec(sx, sy, sz)}}]
    node["children"] = [{"name": "Mesh", "scale": vec(sx, sy, sz),
                         "components": [{"MeshRenderer": {"mesh": "Cube", "color": color}}]}]
    return node


def solid(name, x0, x1, z0, z1, top, bottom, color, tag):
    return box(name, (x0 + x1) / 2, (top + bottom) / 2, (z0 + z1) / 2, x1 - x0, top - bottom, z1 - z0, color, tag)


def ground_cells(bounds, holes):
    """The ground rectangle minus the holes, as few rectangles as a grid and row merging give."""
    x0, x1, z0, z1 = bounds
    xs = sorted({x0, x1, *[c for h in holes for c in (h[0], h[1]) if x0 < c < x1]})
    zs = sorted({z0, z1, *[c for h in holes for c in (h[2], h[3]) if z0 < c < z1]})

    def in_hole(cx, cz):
        return any(h[0] <= cx <= h[1] and h[2] <= cz <= h[3] for h in holes)

    rows = []
    for j in range(len(zs) - 1):
        runs, start = [], None
        for i in range(len(xs) - 1):
            filled = not in_hole((xs[i] + xs[i + 1]) / 2, (zs[j] + zs[j + 1]) / 2)
            if filled and start is None:
                start = xs[i]
            if not filled and start is not None:
                runs.append((start, xs[i]))
                start = None
        if start is not None:
            runs.append((start, xs[-1]))
        rows.append((zs[j], zs[j + 1], runs))
    # Merge rows with the same runs into one rectangle each.
    cells, open_runs = [], {}
    for za, zb, runs in rows:
        nxt = {}
        for run in runs:
            nxt[run] = open_runs.pop(run, za)
        for run, start in open_runs.items():
            cells.append((run[0], run[1], start, za))
        open_runs = {run: nxt[run] for run in runs}
        last = zb
    for run, start in open_runs.items():
        cells.append((run[0], run[1], start, last))
    return sorted(cells, key=lambda c: (c[2], c[0]))


# ---- chapters: a hub zone portal opens the chapter screen of its zone (five missions and the looks)
CHAPTERS = {
    "Forest": dict(displayZoneName="Whispering Woods", bgCubeColor="#2f7a3a", bgPadColor="#12301a",
                   colorZoneName="#7dff8a"),
    "Islands": dict(displayZoneName="Turquoise Isles", bgCubeColor="#1f8a8a", bgPadColor="#0c3434",
                    colorZoneName="#7ffff0"),
    "Clouds": dict(displayZoneName="Cloud Temple", bgCubeColor="#6a3a9a", bgPadColor="#26123a",
                   colorZoneName="#d8a0ff"),
}


def chapter_components(p):
    zone = p["dest"][0]
    if "ZonePortal" not in p["types"] or zone not in CHAPTERS:
        return []
    return [{"ChapterPortal": {"missions": [f"Missions/Mission{zone}{c}" for c in "ABCDE"],
                               "chapterDisplay": CHAPTERS[zone]}}]


def portal_node(m, p, look):  # noqa: C901 (one node with its parts)
    x, z = p["pos"][0], p["pos"][1]
    y = m["floor"] + (p["pos"][2] if len(p["pos"]) > 2 else 0)
    i = p["index"]
    comp = {"zone": p["dest"][0], "nextMap": p["dest"][1], "portalID": p["dest"][2], "portalType": p["types"],
            "unlockType": p["unlock"], "portalMesh": f"Portals/Portal{i}/Gate/Swirl", **VORTEX}
    if p["guards"]:
        comp["guardAnchors"] = [f"Anchors/{g}" for g in p["guards"]]
    if p["unlock"] != "None" and "Locked" in p["types"]:
        comp["textToUnlock"] = f"Portals/Portal{i}/Hint/Text"
    node = {"name": f"Portal{i}", "position": vec(x, y, z), "rotation": vec(0, p["yaw"], 0),
            "components": [{"Portal": comp},
                           {"BoxCollider": {"isTrigger": True, "size": [4, 3.5, 1.5], "center": [0, 1.75, 0]}},
                           *chapter_components(p)],
            "children": [{"instance": "Props/Gate", "name": "Gate"},
                         # A slab the gate stands on, and a wall just behind it: walking through a
                         # locked portal ends against stone, never off the map.
                         {"name": "Base", "position": [0, 0.1, 0], "scale": [7, 0.2, 3],
                          "components": [{"MeshRenderer": {"mesh": "Cube", "color": look["wall"]}}]},
                         {"name": "Backstop", "position": [0, 3, -2.5],
                          "components": [{"BoxCollider": {"size": [8, 6, 1]}}],
                          "children": [{"name": "Mesh", "scale": [8, 6, 1],
                                        "components": [{"MeshRenderer": {"mesh": "Cube", "color": look["wall"]}}]}]}]}
    if "textToUnlock" in comp:
        # The hint faces the player coming towards the portal.
        node["children"].append(
            {"name": "Hint", "position": [0, 6.2, 0], "rotation": [0, 180, 0], "scale": 0.02,
             "components": [{"RectTransform": {"sizeDelta": [900, 140]}}, {"Canvas": {"renderMode": "WorldSpace"}}],
             "children": [{"name": "Text", "components": [
                 {"RectTransform": {"sizeDelta": [900, 140]}},
                 {"Text": {"text": "", "fontSize": 96, "alignment": "MiddleCenter", "color": "#fff4c8"}}]}]})
    return node


def rect_distance(x, z, rect):
    a, b, c, d = rect
    dx = max(a - x, 0, x - b)
    dz = max(c - z, 0, z - d)
    return (dx * dx + dz * dz) ** 0.5


def prop_spots(m):
    """Places for props: along the walls, and scattered over open ground at least 9 units from any
    path, away from gaps, raised ground, portals and anchors. The same every run (a fixed hash)."""
    x0, x1, z0, z1 = m["bounds"]
    spots = []
    zs = [z0 + 18 + k * 22 for k in range(int((z1 - z0 - 24) // 22) + 1)]
    for z in zs:
        spots += [(-1, x0 + 6, z), (1, x1 - 6, z)]
    blocked = [(*h, 3) for h in m["holes"]] + [(a, b, c, d, 3) for (_, a, b, c, d, _, _) in m.get("raised", [])]
    for (_, a, b, c, depth, _, steps) in m.get("stairs", []):
        blocked.append((a, b, c, c + depth * steps, 3))
    points = [(p["pos"][0], p["pos"][1]) for p in m["portals"]] + [(a[1], a[2]) for a in m["anchors"]]
    k = 0
    for gz in range(int(z0) + 10, int(z1) - 6, 11):
        for gx in range(int(x0) + 12, int(x1) - 10, 11):
            k += 1
            h = (gx * 73856093 ^ gz * 19349663 ^ m["mapID"] * 83492791) & 0xFFFF
            if h % 100 >= 45:
                continue
            x, z = gx + (h % 7) - 3, gz + (h // 7 % 7) - 3
            if any(rect_distance(x, z, pa) < 9 for pa in m.get("paths", [])):
                continue
            if any(rect_distance(x, z, bl[:4]) < bl[4] for bl in blocked):
                continue
            if any(((x - px) ** 2 + (z - pz) ** 2) ** 0.5 < 10 for px, pz in points):
                continue
            spots.append((1 if h & 1 else -1, x, z))
    return spots


def scenery(m, look):
    """Low props per zone so that every map reads as its own place (no collider, nothing taller
    than the camera near a path)."""
    kind = m["scenery"]
    f = m["floor"]
    out = []
    for k, (side, x, z) in enumerate(prop_spots(m)):
        if True:
            name = f"Prop{k}"
            if kind == "village" and k % 2 == 1:
                out.append({"name": name, "position": vec(x, f, z), "rotation": [0, 90 * (k % 4), 0], "children": [
                    {"name": "House", "position": [0, 1.6, 0], "scale": [5, 3.2, 4],
                     "components": [{"MeshRenderer": {"mesh": "Cube", "color": look["ground"]}}]},
                    {"name": "Roof", "position": [0, 4.0, 0], "rotation": [0, 45, 0], "scale": [5.4, 1.8, 5.4],
                     "components": [{"MeshRenderer": {"mesh": "Cone", "color": "#3a3f7a"}}]},
                    {"name": "Lantern", "position": [2.6, 2.2, 0], "scale": [0.5, 0.6, 0.5],
                     "components": [{"MeshRenderer": {"mesh": "Sphere", "color": look["accent"]}}]}]})
                continue
            if kind in ("road", "gate", "village"):
                out.append({"name": name, "position": vec(x, f, z), "children": [
                    {"name": "Pole", "position": [0, 1.2, 0], "scale": [0.15, 1.2, 0.15],
                     "components": [{"MeshRenderer": {"mesh": "Cylinder", "color": look["wood"]}}]},
                    {"name": "Lamp", "position": [0, 2.6, 0], "scale": [0.6, 0.7, 0.6],
                     "components": [{"MeshRenderer": {"mesh": "Cube", "color": look["accent"]}}]}]})
            elif kind == "forest":
                out.append({"name": name, "position": vec(x, f, z), "children": [
                    {"name": "Trunk", "position": [0, 1.5, 0], "scale": [0.8, 1.5, 0.8],
                     "components": [{"MeshRenderer": {"mesh": "Cylinder", "color": look["wood"]}}]},
                    {"name": "Crown", "position": [0, 4.2, 0], "scale": [3.6, 3.2, 3.6],
                     "components": [{"MeshRenderer": {"mesh": "Cone", "color": look["ground2"]}}]}]})
            elif kind in ("islands", "temple"):
                out.append({"name": name, "position": vec(x, f, z), "children": [
                    {"name": "Trunk", "position": [0, 2, 0], "rotation": [0, 0, 8 * side], "scale": [0.5, 2, 0.5],
                     "components": [{"MeshRenderer": {"mesh": "Cylinder", "color": look["wood"]}}]},
                    {"name": "Leaves", "position": [0.3 * side, 4.1, 0], "scale": [3.2, 0.6, 3.2],
                     "components": [{"MeshRenderer": {"mesh": "Sphere", "color": "#3fae6a"}}]}]})
            elif kind == "clouds":
                out.append({"name": name, "position": vec(x, f, z), "children": [
                    {"name": "Pillar", "position": [0, 1.6, 0], "scale": [1, 1.6, 1],
                     "components": [{"MeshRenderer": {"mesh": "Cylinder", "color": look["ground2"]}}]},
                    {"name": "Trim", "position": [0, 3.3, 0], "scale": [1.4, 0.2, 1.4],
                     "components": [{"MeshRenderer": {"mesh": "Cylinder", "color": look["path"]}}]}]})
            elif kind == "ice":
                out.append({"name": name, "position": vec(x, f, z), "children": [
                    {"name": "Crystal", "position": [0, 1.4, 0], "scale": [1.2, 2.8, 1.2],
                     "components": [{"MeshRenderer": {"mesh": "Cone", "color": "#bff4ff"}}]},
                    {"name": "Torch", "position": [1.6 * -side, 1.2, 0], "scale": [0.3, 0.6, 0.3],
                     "components": [{"MeshRenderer": {"mesh": "Sphere", "color": look["wood"]}}]}]})
    return out


def build(m, kept):
    look = {**LOOKS[m["zone"]], **m.get("look", {})}
    x0, x1, z0, z1 = m["bounds"]
    f = m["floor"]
    bottom = f - BLOCK_DEPTH
    children = []

    ground = {"name": "Ground", "children": []}
    for k, (a, b, c, d) in enumerate(ground_cells(m["bounds"], m["holes"])):
        ground["children"].append(solid(f"Block{k}", a, b, c, d, f, bottom, look["ground"], m["tag"]))
    for (name, a, b, c, d, h, tag) in m.get("raised", []):
        ground["children"].append(solid(name, a, b, c, d, f + h, bottom, look["ground2"], tag))
    for (name, a, b, c, depth, rise, steps) in m.get("stairs", []):
        for s in range(steps):
            ground["children"].append(solid(f"{name}{s}", a, b, c + s * depth, c + (s + 1) * depth,
                                            f + (s + 1) * rise, bottom, look["ground2"], "Stone"))
    children.append(ground)

    t, top = WALL_THICKNESS, f + WALL_HEIGHT
    edges = {"name": "Edges", "children": [
        solid("WallSouth", x0 - t, x1 + t, z0 - t, z0, top, bottom, look["wall"], "Stone"),
        solid("WallNorth", x0 - t, x1 + t, z1, z1 + t, top, bottom, look["wall"], "Stone"),
        solid("WallWest", x0 - t, x0, z0, z1, top, bottom, look["wall"], "Stone"),
        solid("WallEast", x1, x1 + t, z0, z1, top, bottom, look["wall"], "Stone")]}
    fence_top = f + FENCE_HEIGHT
    for wall in edges["children"]:
        # The collider goes up to the fence's top; the wall's look stays WALL_HEIGHT high.
        (cx, _, cz), size = wall["position"], wall["components"][0]["BoxCollider"]["size"]
        wall["position"] = vec(cx, (fence_top + bottom) / 2, cz)
        wall["components"][0]["BoxCollider"]["size"] = vec(size[0], fence_top - bottom, size[2])
        mesh = wall["children"][0]
        mesh["position"] = vec(0, (top + bottom) / 2 - (fence_top + bottom) / 2, 0)
    children.append(edges)

    children.append({"name": "Paths", "children": [
        {"name": f"Path{k}", "position": vec((a + b) / 2, f + 0.01, (c + d) / 2), "scale": vec(b - a, 0.02, d - c),
         "components": [{"MeshRenderer": {"mesh": "Cube", "color": look["path"], "castShadow": False}}]}
        for k, (a, b, c, d) in enumerate(m.get("paths", []))]})

    children.append({"name": "Portals", "children": [portal_node(m, p, look) for p in m["portals"]]})

    if m.get("events"):
        children.append({"name": "Events", "children": [
            {"name": name, "components": [{"MapEvent": {"onRaised": bindings}}]}
            for name, bindings in sorted(m["events"].items())]})

    anchors = {"name": "Anchors", "children": []}
    for (name, ax, az, ah) in m["anchors"]:
        node = {"name": name, "position": vec(ax, f + ah, az)}
        node.update(kept.get(name, {}))
        anchors["children"].append(node)
    children.append(anchors)

    children.append({"name": "Scenery", "children": scenery(m, look)})
    if "Pieces" in kept:
        children.append(kept["Pieces"])

    root_components = [
        {"Map": {"mapID": m["mapID"], "mapName": m["name"], "waterDeathPermission": m["water_death"],
                 "portalsPoints": [f"Portals/Portal{p['index']}" for p in m["portals"]]}},
        {"RenderSettings": {"skyTop": look["skyTop"], "skyHorizon": look["skyHorizon"], "fogColor": look["fog"],
                            "fogStart": look["fogStart"], "fogEnd": look["fogEnd"],
                            "ambientColor": look["ambient"], "lightColor": look["light"]}}]
    if m.get("hub"):
        root_components.append({"HubManager": {"portalsZones": ["Portals/Portal1", "Portals/Portal2", "Portals/Portal3"]}})
    return {"template": {"name": f"Map{m['n']}", "components": root_components, "children": children}}


def kept_pieces(path):
    """What hands placed in the existing file: anchors' contents and the "Pieces" object."""
    if not os.path.exists(path):
        return {}
    with open(path) as fh:
        old = json.load(fh)["template"]
    kept = {}
    for child in old.get("children", []):
        if child.get("name") == "Pieces":
            kept["Pieces"] = child
        if child.get("name") == "Anchors":
            for a in child.get("children", []):
                extra = {k: v for k, v in a.items() if k not in ("name", "position")}
                if extra:
                    kept[a["name"]] = extra
    return kept


def dump(obj):
    return json.dumps(obj, indent=1, separators=(",", ": ")) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for m in MAPS_SHEET:
        path = os.path.join(MAPS, m["zone"], f"Map{m['n']}.json")
        text = dump(build(m, kept_pieces(path)))
        old = open(path).read() if os.path.exists(path) else None
        if old == text:
            continue
        stale.append(os.path.relpath(path, ROOT))
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as fh:
                fh.write(text)
    for s in stale:
        print(("stale: " if check else "wrote ") + s)
    return 1 if check and stale else 0


if __name__ == "__main__":
    sys.exit(main())
