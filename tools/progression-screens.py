#!/usr/bin/env python3
"""Writes the progression screens' templates (content/UI/Inventory.json, WeaponMaker.json,
TraderShop.json, GoldTrader.json, LuckySpin.json): the tables of talents, craftable weapons, shop
rows and wheel slots live here, laid out for a 540x960 portrait canvas.

Usage: tools/progression-screens.py   (from the project root; rewrites the five files)
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PANEL, BG, GOLD, GREY, WHITE = "#1a2234ff", "#0a1a14e6", "#e0a22eff", "#46506aff", "#ffffffff"


def rect(size, pos=(0, 0), amin=(0.5, 0.5), amax=(0.5, 0.5)):
    return {"RectTransform": {"anchorMin": list(amin), "anchorMax": list(amax), "sizeDelta": list(size)}}


def node(name, size, pos=(0, 0), comps=(), children=(), active=True, amin=(0.5, 0.5), amax=(0.5, 0.5)):
    n = {"name": name, "position": [pos[0], pos[1], 0], "components": [rect(size, pos, amin, amax)] + list(comps)}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def full(name, comps=(), children=(), active=True):
    return node(name, (0, 0), comps=comps, children=children, active=active, amin=(0, 0), amax=(1, 1))


def image(color, sprite="panel", raycast=True):
    i = {"color": color, "sprite": sprite}
    if not raycast:
        i["raycastTarget"] = False
    return {"Image": i}


def text(t, size=24, color=WHITE, align="MiddleCenter"):
    return {"Text": {"text": t, "fontSize": size, "alignment": align, "raycastTarget": False, "color": color}}


def label(name, t, size, pos=(0, 0), box=(400, 40), color=WHITE, align="MiddleCenter"):
    return node(name, box, pos, [text(t, size, color, align)])


def button(name, t, pos, size=(220, 80), color=GOLD, action=None, font=28, extra=()):
    b = {"focusable": True}
    if action:
        b["action"] = action
    return node(name, size, pos, [image(color, "button"), {"Button": b}] + list(extra),
                [node("Label", (-12, 0), comps=[text("<b>" + t + "</b>", font)], amin=(0, 0), amax=(1, 1))])


def highlight():
    return node("Highlight", (8, 8), comps=[{"Image": {"color": "#ffe58a00", "sprite": "panel", "raycastTarget": False}}],
                amin=(0, 0), amax=(1, 1))


def stars(pos, size=18):
    return node("Stars", (5 * (size + 4), size), pos,
                children=[node("Star%d" % i, (size, size), ((i - 2) * (size + 4), 0), [image("#404050ff", raycast=False)])
                          for i in range(5)])


def preview(name, pos, size):
    """The turning preview: a camera over a turntable far below the world, drawn into a texture."""
    tex = "Preview" + name
    return [
        node("Preview", size, pos, [{"RawImage": {"texture": tex, "raycastTarget": False}}]),
    ], tex


def write(name, tree):
    with open(os.path.join(ROOT, "content", "UI", name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"template": tree}, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- inventory
WEAPONS = [("Fist", "Bare hands", True), ("Katana", "Katana", False), ("Claws", "Tiger claws", False), ("Bo", "Bo staff", False)]
MATERIALS = [("Copper", "Soft red metal, for fire spells and blades."), ("Iron", "Hard grey metal, the smith's favourite."),
             ("Gold", "Rare and bright; upgrades the finest weapons."), ("Gear", "Cogs from broken machines."),
             ("Wire", "Copper wire that sings in a storm."), ("Mushroom", "A forest mushroom, full of water."),
             ("Meat", "Fresh meat for a hungry traveller."), ("Herb", "A spirit herb that smells of wind."),
             ("Special", "A relic of the old seals.")]
MAT_COLOURS = {"Copper": "#d9824a", "Iron": "#aab4c0", "Gold": "#f2c230", "Gear": "#8c9aa8", "Wire": "#e8b05a",
               "Mushroom": "#d05050", "Meat": "#c86a5a", "Herb": "#6fd08a", "Special": "#b07cff"}
PRICES = [50, 40, 30, 25, 20, 15, 10, 10, 5, 5]  # slot 0 .. slot 9 (slot 9 is bought first)
TALENTS = {
    "HealthTalent": ("Health", "#e04848", ["+1 extra health", "+2 extra health", "+3 extra health", "+4 extra health",
                                          "+6 extra health", "+7 extra health", "+8 extra health", "+9 extra health",
                                          "+10 extra health", "+10 extra health and a shield of 3"]),
    "SpeedTalent": ("Speed", "#4cc3e0", ["Walk speed 21", "Walk speed 22", "Walk speed 23", "Walk speed 25",
                                        "Sprint 5", "Sprint 6", "Sprint 7", "Sprint 8", "Sprint 9",
                                        "Sprint 10, sooner"]),
    "JumpTalent": ("Jump", "#6fd08a", ["Spike damage 4", "Stronger stomp", "Stomp speed 40", "Stomp explosion",
                                      "Jump force 50, stomp speed 50", "Wider spike", "Spike damage 6",
                                      "Stomp speed 60", "Bigger stomp explosion", "Spike damage 8, stomp speed 70"]),
}


def weapons_tab():
    P = "Panel/Weapons/"
    slots = []
    for i, (w, display, fist) in enumerate(WEAPONS):
        x, y = (-115 if i % 2 == 0 else 115), (150 if i < 2 else -40)
        comps = [image("#ffffff14"), {"Button": {}},
                 {"WeaponSlot": {"isFist": fist, "weaponName": w, "displayName": display,
                                 "stars": [P + w + "/Stars/Star%d" % k for k in range(5)], "starsHolder": P + w + "/Stars",
                                 "tDisplayName": P + w + "/Name", "iHighlight": P + w + "/Highlight",
                                 "icon": P + w + "/Icon", "bSlot": P + w, "equipedBanner": P + w + "/Equipped"}}]
        slots.append(node(w, (210, 170), (x, y), comps, [
            highlight(),
            node("Icon", (70, 70), (0, 28), [image(WHITE, w, raycast=False)]),
            label("Name", display, 24, (0, -24), (200, 32)),
            stars((0, -56)),
            node("Equipped", (110, 28), (0, 70), [image("#3aa05aff", raycast=False)],
                 [label("Label", "<b>EQUIPPED</b>", 18, box=(110, 28))], active=False),
        ]))
    tab = node("Weapons", (500, 640), (0, -40), [{"WeaponsMenu": {"bEquip": P + "Equip", "tEquip": P + "Equip/Label"}}],
               slots + [label("Hint", "Choose the weapon you hold", 22, (0, 270), color="#c8d2e6ff"),
                        button("Equip", "Equip!", (0, -240), (260, 86))], active=False)
    return tab


def materials_tab():
    P = "Panel/Materials/List/"
    slots = []
    for i, (m, desc) in enumerate(MATERIALS):
        slots.append(node(m, (440, 44), (0, 0), [image("#ffffff14"), {"Button": {}},
                                                 {"CollectableItemSlot": {"collectableItem": m, "description": desc,
                                                                          "bSlot": P + m, "tItemCount": P + m + "/Count",
                                                                          "icon": P + m + "/Icon",
                                                                          "iHighlight": P + m + "/Highlight"}}],
                          [highlight(), node("Icon", (30, 30), (-190, 0), [image(MAT_COLOURS[m], raycast=False)]),
                           label("Name", m, 22, (-60, 0), (200, 36), align="MiddleLeft"),
                           label("Count", "0", 28, (170, 0), (90, 36), align="MiddleRight")]))
    lst = node("List", (440, 0), (0, 290), [{"LayoutGroup": {"spacing": 6, "fitContent": True}}], slots)
    lst["components"][0]["RectTransform"]["pivot"] = [0.5, 1]
    return node("Materials", (500, 640), (0, -40), [{"MenuCollectables": {"tItemName": "Panel/Materials/Name",
                                                                         "tDescription": "Panel/Materials/Description"}}],
                [lst, label("Name", "Materials", 30, (0, -215), (460, 40), "#fff1c4"),
                 label("Description", "Tap a material to read about it.", 20, (0, -262), (460, 56), "#c8d2e6ff")],
                active=False)


def talent_tab():
    chains = []
    for c, (key, (title, colour, descs)) in enumerate(TALENTS.items()):
        slots = []
        P = "Panel/Talents/" + key + "/Talent"
        for i in range(10):
            y = 225 - i * 52  # slot 9 (bought first) at the bottom
            slots.append(node("Talent%d" % i, (130, 46), (0, y),
                              [image(WHITE, "button"), {"Button": {}},
                               {"TalentSlot": {"description": descs[9 - i], "price": PRICES[i], "frameItem": "%s%d" % (P, i),
                                               "itemIMG": "%s%d/Item" % (P, i), "selectIMG": "%s%d/Focus (1)" % (P, i),
                                               "bt": "%s%d" % (P, i)}}],
                              [node("Back", (34, 34), (-42, 0), [image(colour, raycast=False)]),
                               node("Item", (24, 24), (-42, 0), [image(WHITE, raycast=False)]),
                               label("Price", "%d" % PRICES[i], 22, (12, 0), (50, 36), "#1a2234ff"),
                               node("Gem", (12, 12), (40, 0), [image("#c04ce0", raycast=False)]),
                               node("Focus (1)", (14, 14), (56, 16), [image("#3aa05aff", raycast=False)])]))
        chains.append(node(key, (150, 560), ((c - 1) * 160, -10),
                           [{"UpgradeTree": {"upgradeData": key, "talentPopUp": "Panel/PopUp"}}],
                           [label("Title", "<b>" + title + "</b>", 24, (0, 268), (150, 34), colour)] + slots))
    return node("Talents", (500, 640), (0, -40), [{"MenuTalent": {}}], chains, active=False)


def talent_popup():
    return full("PopUp", [image("#000000a0")], [node("Panel", (420, 380), (0, 0), [image(PANEL)], [
        node("Picture", (90, 90), (0, 110), [image(WHITE, raycast=False)]),
        label("Description", "", 26, (0, 20), (380, 70)),
        label("Price", "x 0", 30, (0, -40), (200, 40), "#e070ff"),
        button("Buy", "BUY", (90, -125), (160, 76)),
        button("Close", "CLOSE", (-90, -125), (160, 76), GREY, "Back"),
    ])], active=False)


def inventory():
    tabs = []
    for i, t in enumerate(["Spells", "Weapons", "Materials", "Talents"]):
        tabs.append(node("Tab%d" % i, (118, 64), ((i - 1.5) * 122, 330), [image(WHITE, "panel"), {"Button": {"focusable": True}}],
                         [label("Label", "<b>" + t + "</b>", 22, box=(112, 60), color="#1a2234ff")]))
    spells = node("Spells", (500, 640), (0, -40), [], [label("Hint", "Spells are learnt at the spell shrine.", 22, box=(460, 60))])
    screen = full("Inventory", [image(BG), {"MenuInventory": {
        "bClose": "Panel/Close", "tabButtons": ["Panel/Tab%d" % i for i in range(4)], "tabButtonSprites": ["button", "panel"],
        "spellMenu": "Panel/Spells", "weaponsMenu": "Panel/Weapons", "menuCollectables": "Panel/Materials",
        "menuTalent": "Panel/Talents"}}], [
        node("Panel", (520, 820), (0, 10), [image(PANEL)], tabs + [
            label("Title", "<b>INVENTORY</b>", 36, (0, 385), (400, 46), "#fff1c4"),
            spells, weapons_tab(), materials_tab(), talent_tab(), talent_popup(),
            button("Close", "CLOSE", (0, -370), (240, 76), GREY, "Back")]),
    ], active=False)
    # the pop-up of every chain is the panel's PopUp; paths are from each chain
    for t in screen["children"][0]["children"]:
        if t["name"] == "PopUp":
            q = "Panel/PopUp/Panel/"
            t["components"].append({"TalentPopUp": {"bClose": q + "Close", "bBuy": q + "Buy",
                                                    "textDescriptionMesh": q + "Description",
                                                    "textPriceMesh": q + "Price", "itemToBuy": q + "Picture"}})
    return screen



# ---------------------------------------------------------------- previews
PREVIEW_TEXTURE = "ItemPreview"


def preview_stage(name, y):
    """A camera over a turntable far below the world, drawing into the texture the screens show."""
    return node(name, (0, 0), comps=[{"ItemPreviewArea": {"renderCamera": name + "/Camera", "rotateParent": name + "/Turntable"}}],
                children=[
                    {"name": "Camera", "position": [0, y + 0.3, -2.4], "rotation": [6, 0, 0],
                     "components": [{"Camera": {"fieldOfView": 30, "depth": 5, "backgroundColor": "#1d2840ff",
                                                "targetTexture": PREVIEW_TEXTURE, "targetSize": [256, 256]}}]},
                    {"name": "Turntable", "position": [0, y, 0], "components": []},
                ])


def weapon_previews():
    for w in ["Katana", "Claws", "Bo"]:
        with open(os.path.join(ROOT, "content", "Weapons", w + ".json"), encoding="utf-8") as f:
            model = json.load(f)["template"].get("children", [])
        tree = {"name": "Preview_" + w, "components": [{"PreviewItem": {"position": [0, -0.3, 0], "rotation": [0, 0, 205], "scale": 0.9}}],
                "children": model}
        with open(os.path.join(ROOT, "content", "Weapons", "Previews", "Preview_" + w + ".json"), "w", encoding="utf-8") as f:
            json.dump({"template": tree}, f, indent=1)
            f.write("\n")


# ---------------------------------------------------------------- weapon maker
CRAFTABLE = [("Katana", "Katana", "A light blade: quick cuts, deadly criticals.", [("Iron", 2), ("Copper", 3), ("Coin", 150)], True, False),
             ("Claws", "Tiger claws", "Four claws for a flurry of blows.", [("Gear", 2), ("Wire", 2), ("Coin", 200)], False, False),
             ("Bo", "Bo staff", "A long staff that keeps enemies at bay.", [("Iron", 4), ("Gear", 2), ("Coin", 300)], True, False),
             ("DragonBlade", "Dragon blade", "The blade of legends. It cannot be forged.", [], False, True)]


def cost_line(name="CostLine", active=True):
    path = "Templates/" + name
    return node(name, (80, 40), (0, 0), [{"RequirementSlot": {"icon": path + "/Icon", "tAmount": path + "/Amount"}}],
                [node("Icon", (24, 24), (-26, 0), [image(WHITE, raycast=False)]), label("Amount", "0", 20, (14, 0), (54, 36))],
                active=active)


def rows_node(rows):
    n = node("Rows", (480, 0), (0, 0), [{"LayoutGroup": {"spacing": 8, "fitContent": True}}], rows, amin=(0.5, 1), amax=(0.5, 1))
    n["components"][0]["RectTransform"]["pivot"] = [0.5, 1]
    return n


def weapon_maker():
    P = "Panel/List/Rows/"
    rows = []
    for i, (w, display, desc, cost, up, legend) in enumerate(CRAFTABLE):
        r = P + w + "/"
        rows.append(node(w, (480, 92), (0, 0), [image("#ffffff14"), {"Button": {}},
                         {"CraftableItem": {"craftedItemName": w, "requieredMaterials": [{"item": m, "neededCount": n} for m, n in cost],
                                            "isUpgradable": up, "isLegendary": legend, "displayName": display,
                                            "description": desc, "itemSlot": P + w}},
                         {"ItemSlot": {"itemName": r + "Name", "requirementHolder": r + "Costs",
                                       "iHighlight": r + "Highlight", "bSlot": P + w, "starsHolder": r + "Stars",
                                       "stars": [r + "Stars/Star%d" % k for k in range(5)], "equippedHolder": r + "Equipped",
                                       "requirementLine": "Templates/CostLine"}}],
                         [highlight(), label("Name", display, 26, (-120, 18), (220, 36), align="MiddleLeft"),
                          stars((-150, -20)),
                          node("Costs", (320, 44), (80, 0), [{"LayoutGroup": {"direction": "Horizontal", "spacing": 2}}]),
                          node("Equipped", (110, 26), (-150, -20), [image("#3aa05aff", raycast=False)],
                               [label("Label", "<b>EQUIPPED</b>", 16, box=(110, 26))], active=False)]))
        rows[-1]["children"][0]["components"]  # keep
    for r in rows:  # the "equipped" mark sits right of the name
        r["children"][4]["position"] = [-30, 18, 0]
    Q = "Panel/"
    screen = full("WeaponMaker", [image(BG), {"MenuItems": {
        "bClose": Q + "Close", "bCraft": Q + "Craft", "bUpgrade": Q + "Upgrade", "bEquip": Q + "Equip",
        "tTitle": Q + "Title", "tdescription": Q + "Description", "tEquip": Q + "Equip/Label", "tUpgrade": Q + "Upgrade/Label",
        "cristalPrice": Q + "Price", "itemPreviewArea": "Stage", "iPreview": Q + "Preview",
        "requirementLine": "Templates/CostLine", "requirementHolder": Q + "Costs",
        "damageSlider": Q + "Stats/Damage", "rangeSlider": Q + "Stats/Range", "criticalSlider": Q + "Stats/Critical"}}], [
        node("Panel", (520, 880), (0, 0), [image(PANEL)], [
            label("Heading", "<b>WEAPON MAKER</b>", 34, (0, 405), (440, 46), "#fff1c4"),
            node("Preview", (200, 200), (-140, 270), [{"RawImage": {"texture": PREVIEW_TEXTURE, "color": "#333333cc", "raycastTarget": False}}]),
            label("Title", "Choose a weapon", 28, (100, 340), (280, 40), "#fff1c4"),
            label("Description", "", 20, (100, 290), (280, 60), "#c8d2e6ff"),
            node("Stats", (280, 120), (100, 200), [], [
                node(n, (180, 22), (40, 40 - k * 36), [image("#00000060"), {"Slider": {"fillRect": "Panel/Stats/%s/Fill" % n, "interactable": False}}],
                     [node("Fill", (0, 0), comps=[image("#f2c230ff", raycast=False)], amin=(0, 0), amax=(1, 1)),
                      label("Label", n, 18, (-140, 0), (100, 22), align="MiddleRight")])
                for k, n in enumerate(["Damage", "Range", "Critical"])]),
            node("Costs", (480, 44), (0, 130), [{"LayoutGroup": {"direction": "Horizontal", "spacing": 6}}]),
            label("Price", "", 20, (0, 96), (200, 28)),
            node("List", (490, 400), (0, -100), [image("#00000030"), {"ScrollView": {"content": "Panel/List/Rows", "vertical": True}}],
                 [rows_node(rows)]),
            button("Craft", "CRAFT", (-120, -345), (200, 72)),
            button("Upgrade", "Upgrade", (-120, -345), (200, 72)),
            button("Equip", "Equip!", (120, -345), (200, 72), "#3aa05aff"),
            button("Close", "CLOSE", (0, -415), (180, 52), GREY, "Back", 24),
        ]),
        node("Templates", (0, 0), children=[cost_line()], active=False),
        preview_stage("Stage", -500),
    ], active=False)
    return screen


# ---------------------------------------------------------------- material shop
SHOP = [("Copper", 50), ("Iron", 80), ("Gold", 200), ("Gear", 120), ("Wire", 120), ("Mushroom", 40), ("Meat", 40), ("Herb", 60), ("None", 0)]


def trader_shop():
    P = "Panel/Slots/"
    slots = []
    desc = dict(MATERIALS)
    for i, (m, price) in enumerate(SHOP):
        x, y = (i % 3 - 1) * 150, 250 - (i // 3) * 130
        comps = [image("#ffffff14"), {"Button": {}},
                 {"TraderCollectableSlot": {"collectableItem": m, "description": desc.get(m, ""), "bSlot": P + m,
                                            "icon": P + m + "/Icon", "iHighlight": P + m + "/Highlight", "price": price}}]
        kids = [highlight(), node("Icon", (56, 56), (0, 14), [image(MAT_COLOURS.get(m, "#ffffff30"), raycast=False)]),
                label("Price", ("%d" % price) if price else "", 24, (0, -36), (120, 32), "#f2c230")]
        slots.append(node(m, (130, 116), (x, y), comps, kids))
    Q = "Panel/"
    return full("TraderShop", [image(BG), {"MenuTraderShop": {
        "tItemName": Q + "Name", "tDescription": Q + "Description", "bClose": Q + "Close", "bBuyWithCoins": Q + "BuyCoins",
        "bBuyWithReward": Q + "BuyVideo", "floatingGUIPos": Q + "Name", "tPrice": Q + "BuyCoins/Label", "itemPreviewArea": "Stage"}}], [
        node("Panel", (520, 860), (0, 0), [image(PANEL)], [
            label("Heading", "<b>MATERIAL TRADER</b>", 34, (0, 390), (460, 46), "#fff1c4"),
            node("Slots", (480, 400), (0, 60), [], slots),
            label("Name", "Choose a material", 30, (0, -180), (460, 40), "#fff1c4"),
            label("Description", "", 20, (0, -225), (460, 50), "#c8d2e6ff"),
            button("BuyCoins", "0", (-115, -300), (210, 80)),
            button("BuyVideo", "WATCH: +1", (115, -300), (210, 80), "#3aa05aff"),
            button("Close", "CLOSE", (0, -385), (200, 64), GREY, "Back", 24),
        ]),
        preview_stage("Stage", -520),
    ], active=False)


# ---------------------------------------------------------------- gold trader
GOLD = [("Coins", "CoinsReward", "+500 coins", 500, 0, 0), ("Gems", "GemsReward", "+20 gems", 20, 0, 0),
        ("Chest", "ChestReward", "Golden chest", 0, 0, 0), ("GemsToCoins", "ConvGemsToCoins", "", 0, 10, 500),
        ("CoinsToGems", "ConvCoinsToGems", "", 0, 1000, 10)]


def gold_trader():
    slots = []
    for i, (n, t, title, add, a, b) in enumerate(GOLD):
        P = "Panel/" + n + "/"
        y = 250 - i * 120
        slot = {"slotType": t, "bSlot": "Panel/" + n, "valueToAdd": add, "value_A": a, "value_B": b}
        kids = []
        if a:
            slot.update({"tValue_A": P + "A", "tValue_B": P + "B"})
            pay, get = ("gems", "coins") if t == "ConvGemsToCoins" else ("coins", "gems")
            kids = [label("A", str(a), 30, (-150, 0), (110, 40), "#e070ff" if pay == "gems" else "#f2c230"),
                    label("Pay", pay + "  >", 22, (-60, 0), (90, 40)),
                    label("B", str(b), 30, (40, 0), (110, 40), "#f2c230" if get == "coins" else "#e070ff"),
                    label("Get", get, 22, (120, 0), (80, 40))]
        else:
            kids = [label("Title", title, 28, (-40, 0), (300, 40))]
        if t == "ChestReward":
            slot["chestScene"] = ""
        kids.append(label("Video", "<b>VIDEO</b>", 18, (190, 0), (80, 30), "#6fd08a"))
        slots.append(node(n, (460, 100), (0, y), [image("#ffffff14", "button"), {"Button": {"focusable": True}}, {"GoldGemSlot": slot}], kids))
    for sl in slots:
        sl["components"][3]["GoldGemSlot"].pop("chestScene", None)
    return full("GoldTrader", [image(BG), {"MenuGoldGem": {"bClose": "Panel/Close"}}], [
        node("Panel", (520, 860), (0, 0), [image(PANEL)], [label("Heading", "<b>GOLD TRADER</b>", 34, (0, 370), (460, 46), "#fff1c4")]
             + slots + [button("Close", "CLOSE", (0, -370), (220, 72), GREY, "Back")])], active=False)


# ---------------------------------------------------------------- lucky spin
WHEEL = [("Gem", 5), ("Copper", 3), ("Iron", 2), ("Gem", 10), ("Herb", 3), ("Gold", 1), ("Gem", 25), ("Wire", 2)]
FREE = [10, 20, 15, 8, 20, 10, 2, 15]
REWARDED = [10, 15, 15, 12, 15, 12, 6, 15]


def lucky_spin():
    import math
    segs = []
    for i, (item, amount) in enumerate(WHEEL):
        # slot i sits at -i x 45 degrees, so turning the wheel by i x 45 brings it under the pointer at the top
        ang = math.radians(90 - i * 45)
        x, y = 120 * math.cos(ang), 120 * math.sin(ang)
        segs.append(node("Slot%d" % i, (70, 70), (round(x, 1), round(y, 1)), [image("#ffffff20", raycast=False)],
                         [node("Icon", (36, 36), (0, 10), [image(MAT_COLOURS.get(item, "#e070ff"), raycast=False)]),
                          label("Amount", str(amount), 22, (0, -22), (70, 26))]))
    W = "Panel/Wheel/Disc/"
    wheel = {"freeWeights": FREE, "rewardedWeights": REWARDED,
             "slots": [{"iSlot": W + "Slot%d/Icon" % i, "tSlot": W + "Slot%d/Amount" % i, "amount": a, "item": it}
                       for i, (it, a) in enumerate(WHEEL)],
             "tWheel": "Panel/Wheel/Disc", "spinDuration": 4, "amountOfFullRotations": 5, "_fxConfettis": "Panel/Wheel/Confetti"}
    return full("LuckySpin", [image(BG), {"UILuckySpin": {"luckySpin": "Panel/Wheel", "bFreeSpin": "Panel/Free", "bSpin": "Panel/Spin",
                                                          "bBack": "Panel/Back", "tmpRemainingTime": "Panel/Remaining"}}], [
        node("Panel", (520, 860), (0, 0), [image(PANEL)], [
            label("Heading", "<b>LUCKY SPIN</b>", 36, (0, 380), (460, 48), "#fff1c4"),
            node("Wheel", (340, 340), (0, 110), [{"LuckySpinWheel": wheel}], [
                node("Disc", (330, 330), (0, 0), [image("#2a3450ff", raycast=False)], segs),
                node("Pointer", (30, 40), (0, 180), [image("#f2c230ff", raycast=False)]),
                node("Confetti", (0, 0), active=False),
            ]),
            button("Free", "FREE SPIN", (0, -170), (280, 90)),
            label("Remaining", "Next free spin tomorrow", 24, (0, -170), (400, 40), "#c8d2e6ff"),
            button("Spin", "WATCH: SPIN", (0, -275), (280, 90), "#3aa05aff"),
            button("Back", "CLOSE", (0, -370), (200, 64), GREY, "Back", 24),
        ])], active=False)


write("Inventory", inventory())
write("WeaponMaker", weapon_maker())
write("TraderShop", trader_shop())
write("GoldTrader", gold_trader())
write("LuckySpin", lucky_spin())
os.makedirs(os.path.join(ROOT, "content", "Weapons", "Previews"), exist_ok=True)
weapon_previews()
