/*
 * Gives things in a room a number that says what they are, so code can branch on an integer
 * instead of testing classes. Three sets live here: the plain kind constants, HoverID, which
 * repeats some of those constants as a typed enum for tools held over things, and MergeID, a
 * separate numbering for what combines with what. A HoverID cast to int can be compared with a
 * kind, while a MergeID cannot, since its numbers overlap the kinds with other meanings. The kinds
 * are grouped in loose number blocks with gaps and exceptions, so test for equality, not for a
 * range.
 */
#pragma once

namespace wobo {

// The kinds of things in a room. Rooms decide by kind far more than by class, so these are plain
// integers compared as such: HAIRSPRAY and PALETTE share 1002 and cannot be told apart.
struct ID {
    // World objects and surfaces.
    static constexpr int GROUND = 1;
    static constexpr int WALL = 2;
    static constexpr int GROUNDSURFACE = 3;
    static constexpr int SIMPLE = 4;
    static constexpr int BED = 5;
    static constexpr int CHAIR = 6;
    static constexpr int DUSTBIN = 7;
    static constexpr int DUSTBIN_TOP = 8;
    static constexpr int OBSTRUCTWALL = 9;
    static constexpr int PORTAL = 10;
    static constexpr int BOUNCEAREA = 11;
    static constexpr int OBSTRUCTAREA = 12;
    // MergeID has a GLASS too, with the number 29. The scoped enum keeps the two names from
    // clashing, but as bare integers they are unrelated.
    static constexpr int GLASS = 13;
    static constexpr int COUNTER_SURFACE = 14;
    static constexpr int BOUNDARIES = 15;
    static constexpr int BASKET = 16;
    static constexpr int EATABLE = 17;
    static constexpr int LIQUIDFILLER = 18;
    static constexpr int OVEN = 19;
    static constexpr int SIMPLE_PLATE = 20;
    static constexpr int SLIDE = 21;
    static constexpr int TRAMPOLINE = 22;
    // An ordinary positive kind, so a test against zero or a negative number does not find it.
    static constexpr int EMPTY = 23;
    static constexpr int BUTTERFLY = 24;
    static constexpr int STOVE = 25;
    static constexpr int BOTTLE = 26;
    static constexpr int WATER_PIPE = 27;
    static constexpr int GROWABLEFIELD = 28;
    static constexpr int GROWABLE = 29;
    static constexpr int DRAWINGBOARD = 30;
    static constexpr int CHALK = 31;
    static constexpr int TOWEL = 32;
    static constexpr int STACK = 33;
    static constexpr int LADLE_STAND = 34;
    static constexpr int STICKYOBJECT = 35;
    static constexpr int STICKYBOARD = 36;
    static constexpr int DRONE = 37;
    static constexpr int TRASH = 38;
    static constexpr int CHARACTER_SCAN_MACHINE = 39;
    static constexpr int CHILDREN_SERIALIZER = 40;
    static constexpr int TOYCAR = 41;
    static constexpr int BODYWEAR_HANGER = 42;
    static constexpr int TOWELHANGER = 43;
    static constexpr int CAMERA = 44;
    static constexpr int CLOCK = 45;
    static constexpr int PLASTER = 46;
    static constexpr int BANDAID = 47;
    static constexpr int FLOATINGTUBE = 48;
    static constexpr int HARVESTFIELD = 49;
    static constexpr int SEED = 50;
    static constexpr int SEEDPACKET = 51;
    // A tool, yet numbered among the world objects and not in the 7000 block. A check such as
    // "7001 or more" would therefore miss it, as it would miss HoverID::HairSpray at 1002.
    static constexpr int SHOVEL = 52;
    static constexpr int WATERGUN = 53;
    static constexpr int UTENSILS = 54;
    static constexpr int HEADWEAR_HANGER = 55;
    static constexpr int TARGET_PRACTICE = 56;
    static constexpr int WATERTAP = 57;
    static constexpr int SCULPTURE = 58;
    static constexpr int GIFTBOX = 59;
    static constexpr int GIFTPACKINGAREA = 60;
    static constexpr int SANTA = 61;
    static constexpr int ANIMALOBJECT = 62;
    static constexpr int CONVEYORBELT = 63;
    static constexpr int BATHTUB = 64;
    // Object-creator pieces.
    static constexpr int DRAGGABLE = 83;
    // The three pieces run from 83 to 85, well clear of the world objects that end at 64, so new
    // world kinds can follow on from 65 up to 82 without a collision.
    static constexpr int CREATOROBJECT = 84;
    static constexpr int NOTDRAGGABLE = 85;
    // Characters, their parts and wearables.
    static constexpr int CHARACTER = 500;
    static constexpr int CHARACTER_HAND = 501;
    static constexpr int CHARACTER_MOUTH = 502;
    static constexpr int CHARACTER_HEAD = 503;
    static constexpr int BABY_CHARACTER = 504;
    static constexpr int NEW_BORN_BABY_WEAR = 505;
    static constexpr int NEW_BORN_BABY_CHARACTER = 506;
    // Stands apart from its neighbours: a test for 500 to 516 takes in the other characters, parts
    // and wearables here but not this mouth, and 1507 also lies above both palette numbers. Name
    // it explicitly wherever mouths are handled together.
    static constexpr int NEW_BORN_BABY_MOUTH = 1507;
    static constexpr int EYE_WEAR = 508;
    static constexpr int HEAD_WEAR = 509;
    // Not covered by IsCharacterAsset, which accepts just 508, 509 and 512. So
    // IsCharacterAsset(HEAD_WEAR) is true while IsCharacterAsset(MASKWEAR) is false, and the same
    // goes for neckwear, footwear and scarves.
    static constexpr int MASKWEAR = 510;
    static constexpr int NECKWEAR = 511;
    static constexpr int BODY_WEAR = 512;
    static constexpr int FOOT_WEAR = 513;
    static constexpr int BABY_PACIFIER = 514;
    static constexpr int SIMPLE_PET_MOUTH = 515;
    static constexpr int SCARF = 516;
    // Palettes.
    static constexpr int CHARACTER_PALETTE = 1001;
    static constexpr int PALETTE = 1002;
    // Build palette and papers.
    static constexpr int CREATOR_PALETTE = 6100;
    static constexpr int SKINNEDWALL = 6101;
    static constexpr int SKINNEDFLOOR = 6102;
    static constexpr int WALLPAPER = 6103;
    static constexpr int FLOORPAPER = 6104;
    static constexpr int COLORPAPER = 6105;
    static constexpr int GLITTERPAPER = 6106;
    // Hover tools.
    static constexpr int SCISSOR = 7001;
    // Because the number is shared, one switch cannot have a case for both this and PALETTE:
    // duplicate labels do not compile. In an if chain, whichever of the two is tested first takes
    // both.
    static constexpr int HAIRSPRAY = 1002;
    static constexpr int DUG = 7003;
    static constexpr int HAIRDRYER = 7004;
    static constexpr int HAIR_BRUSH = 7005;
    static constexpr int KNIFE = 7006;
    static constexpr int TOOTH_BRUSH = 7007;
    static constexpr int GRASS = 7008;
    static constexpr int SOAPBAR = 7009;
    static constexpr int MAKEUP_BRUSH = 7010;
    static constexpr int LIPSTICK = 7011;
    static constexpr int PERFUME = 7012;
    static constexpr int LIQUID_BOTTLE = 7013;
    static constexpr int GRASSCUTTER = 7017;
    static constexpr int MIC = 7018;
    static constexpr int FIREEXTINGUISHER = 7019;
    static constexpr int GUN = 7020;
    static constexpr int WEAPON = 7021;
    static constexpr int BROOM = 7022;
    static constexpr int MIRROR = 7023;
    static constexpr int OILSPRAY = 7024;
    // Expression palette.
    static constexpr int ANIMATION_PALETTE = 8001;
    static constexpr int HOVER_ANIM = 8002;

    // Wearables that simple objects treat as character assets when dumped.
    static constexpr bool IsCharacterAsset(int id) { return id == EYE_WEAR || id == HEAD_WEAR || id == BODY_WEAR; }

    // The kind of a hover tool; every value but Default repeats the kind of the same thing.
    enum class HoverID : int {
        // No kind is negative, so this value cast to int matches none of the constants above.
        Default = -1,
        Scissor = 7001,
        // The numbers are written out again and nothing ties them to the constants, so a kind
        // renumbered above must be changed here as well. Names may differ between the two: 503 is
        // CHARACTER_HEAD above, 500 is CHARACTER and 20 is SIMPLE_PLATE.
        CharacterHair = 503,
        CharacterMouth = 502,
        CharacterBody = 500,
        Grass = 7008,
        HairSpray = 1002,
        Shovel = 52,
        Dug = 7003,
        HairDryer = 7004,
        HairBrush = 7005,
        Knife = 7006,
        Eatable = 17,
        ToothBrush = 7007,
        Soap = 7009,
        MakeUpBrush = 7010,
        LipStick = 7011,
        Perfume = 7012,
        LiquidBottle = 7013,
        GrassCutter = 7017,
        Mic = 7018,
        FireExtinguisher = 7019,
        Gun = 7020,
        Weapon = 7021,
        TargetPractice = 56,
        Broom = 7022,
        Mirror = 7023,
        OilSpray = 7024,
        Plate = 20,
        WaterTap = 57,
        Sculpture = 58,
    };

    // What an entity merges as; matched in either order by the room's merger.
    enum class MergeID : int {
        // Values count up from 0 by position, giving BANANA 1 and BREAD 2. Inserting or reordering
        // entries renumbers everything after them, so a new one at the end disturbs nothing.
        DEFAULT,
        BANANA,
        BREAD,
        BURGER,
        CAPSICUM,
        CHEESE,
        CORN,
        CHOCOCHIPS,
        EGG,
        FISH,
        MEAT,
        MILK,
        ICE,
        POTATO,
        RICE_GRAIN,
        STRAWBERRY,
        SOAP,
        TOMATO,
        GRAPES,
        SAUCE,
        ORANGE,
        APPLE,
        ONION,
        SHELL,
        SPECIALSHELL,
        BUN,
        PATTY,
        FRUIT,
        // Position makes this 28, whereas the plate kind is 20, and 28 as a kind is GROWABLEFIELD.
        // Convert between the two sets by an explicit mapping, not by a cast.
        PLATE,
        GLASS,
        BALLOON,
        DINO1,
        DINO2,
        PLANT1,
        PLANT2,
        PLANT3,
        PET1,
        PET2,
        PET3,
        PET4,
        CARROT1,
        CARROT2,
        CARROT3,
        RADISH1,
        RADISH2,
        RADISH3,
        CastlePillow1,
        CastlePillow2,
        DAIMOND1,
        DAIMOND2,
        // Numbered variants are separate values, here 50 to 55, and none equals another. A rule
        // meant for the whole family has to list each one.
        DINOEGG1,
        DINOEGG2,
        DINOEGG3,
        DINOEGG4,
        DINOEGG5,
        DINOEGG6,
        Wool1,
        Wool2,
        Wool3,
        Wool4,
        Wool5,
        Wool6,
        Needle,
        VEGETABLES,
        STEAK,
        CHICKEN,
        DOUGH,
        PINEAPPLE,
        SAUSAGE,
        PUMPKIN,
        NOODLES,
        PASTA,
        PANCAKE,
        PIE,
        WAFFLE,
        CHOCOLATE,
        TACO,
        NACHOS,
    };
};

using HoverID = ID::HoverID;
using MergeID = ID::MergeID;

} // namespace wobo
