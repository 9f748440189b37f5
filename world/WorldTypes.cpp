/*
 * Enters the world's component types, and one asset type, in the engine's global registry under
 * fixed names. Each component line gives the C++ type, the base it is registered under and its
 * name. Bases stand above the types built on them, as Item does above Key and Lock, and Door above
 * DoubleDoor. A new type needs its header included above and a line below that of its base.
 */
#include "world/WorldTypes.h"

#include "platform/TypeRegistry.h"
#include "world/breakables/Broken.h"
#include "world/breakables/BrokenGlass.h"
#include "world/breakables/Glass.h"
#include "world/doors/Door.h"
#include "world/doors/DoubleDoor.h"
#include "world/doors/SingleDoor.h"
#include "world/doors/SlidingDoor.h"
#include "world/hazards/Boom.h"
#include "world/hazards/CeilingBroken.h"
#include "world/hazards/FlameShrower.h"
#include "world/hazards/FlameShrowerManager.h"
#include "world/hazards/Laser.h"
#include "world/hazards/LaserRotation.h"
#include "world/items/Battery.h"
#include "world/items/FlourBag.h"
#include "world/items/Gift.h"
#include "world/items/GiveGift.h"
#include "world/items/Item.h"
#include "world/items/ItemManager.h"
#include "world/items/Key.h"
#include "world/items/LeverSwitch.h"
#include "world/items/LightCollor.h"
#include "world/items/MakeCake.h"
#include "world/items/Microwave.h"
#include "world/items/NpcTakeGift.h"
#include "world/items/Remote.h"
#include "world/items/Zipline.h"
#include "world/lights/CheckPoint.h"
#include "world/lights/LightControl.h"
#include "world/lights/LightManager.h"
#include "world/lights/LightWarning.h"
#include "world/lights/SensorDrone.h"
#include "world/locks/CardLock.h"
#include "world/locks/CheckCollisonDrone.h"
#include "world/locks/ClickLock.h"
#include "world/locks/ColorClickButton.h"
#include "world/locks/ColorClickButtonLock.h"
#include "world/locks/ElementalMonument.h"
#include "world/locks/Lock.h"
#include "world/locks/NumberLock.h"
#include "world/locks/NumberRotateLock.h"
#include "world/locks/TakePhoto.h"
#include "world/mechanisms/Duct.h"
#include "world/mechanisms/Elevator.h"
#include "world/mechanisms/PlatformMovePath.h"
#include "world/mechanisms/PlatformRotation.h"
#include "world/mechanisms/Trampolien.h"
#include "world/games/NoteLane.h"
#include "world/games/PieceMusic.h"
#include "world/games/PieceTogether.h"
#include "world/games/RhythmGame.h"
#include "world/games/RhythmGameTutorial.h"

namespace game {

void RegisterWorldTypes() {
    // Bound by reference on purpose: plain auto would ask for a copy, and the registrations would
    // then miss the global registry.
    auto& r = engine::Registry::Global();
    // The names are plain strings, not derived from the class, so renaming a class leaves its
    // registered name as it was. Odd spellings such as LightCollor and Trampolien are part of the
    // key and must be kept wherever the name is used.
    r.RegisterComponent<Item, engine::Behaviour>("Item");
    r.RegisterComponent<Key, Item>("Key");
    r.RegisterComponent<ItemManager, engine::Behaviour>("ItemManager");
    r.RegisterComponent<Lock, Item>("Lock");
    // The three types registered on Lock reach Item through it: CardLock, then Lock, then Item,
    // then Behaviour.
    r.RegisterComponent<CardLock, Lock>("CardLock");
    r.RegisterComponent<ElementalMonument, Lock>("ElementalMonument");
    r.RegisterComponent<TakePhoto, Lock>("TakePhoto");
    // Registered directly on Behaviour in spite of its name, so the registry does not list it
    // under Lock or Item. NumberLock, NumberRotateLock and ColorClickButtonLock below are the
    // same.
    r.RegisterComponent<ClickLock, engine::Behaviour>("ClickLock");
    r.RegisterComponent<CheckCollisonDrone, engine::Behaviour>("CheckCollisonDrone");
    r.RegisterComponent<Door, engine::Behaviour>("Door");
    // DoubleDoor describes only its own timedelay, range and time; doors, duration and soundID are
    // described by Door, the base named here. SlidingDoor goes one level deeper, through
    // DoubleDoor.
    r.RegisterComponent<DoubleDoor, Door>("DoubleDoor");
    r.RegisterComponent<SingleDoor, Door>("SingleDoor");
    r.RegisterComponent<SlidingDoor, DoubleDoor>("SlidingDoor");
    r.RegisterComponent<Battery, Item>("Battery");
    r.RegisterComponent<Remote, Item>("Remote");
    r.RegisterComponent<Gift, Item>("Gift");
    r.RegisterComponent<GiveGift, engine::Behaviour>("GiveGift");
    r.RegisterComponent<NpcTakeGift, Item>("NpcTakeGift");
    // FlourBag and LightCollor sit under Key and so under Item, unlike most items here, which name
    // Item directly.
    r.RegisterComponent<FlourBag, Key>("FlourBag");
    r.RegisterComponent<LightCollor, Key>("LightCollor");
    r.RegisterComponent<Microwave, Item>("Microwave");
    r.RegisterComponent<MakeCake, engine::Behaviour>("MakeCake");
    r.RegisterComponent<LeverSwitch, Item>("LeverSwitch");
    r.RegisterComponent<Zipline, Item>("Zipline");
    r.RegisterComponent<NumberLock, engine::Behaviour>("NumberLock");
    r.RegisterComponent<NumberRotateLock, engine::Behaviour>("NumberRotateLock");
    // The button is an Item while the lock on the next line is a plain Behaviour, so the two share
    // no base below Behaviour.
    r.RegisterComponent<ColorClickButton, Item>("ColorClickButton");
    r.RegisterComponent<ColorClickButtonLock, engine::Behaviour>("ColorClickButtonLock");
    r.RegisterComponent<LightControl, engine::Behaviour>("LightControl");
    r.RegisterComponent<LightManager, engine::Behaviour>("LightManager");
    r.RegisterComponent<LightWarning, engine::Behaviour>("LightWarning");
    r.RegisterComponent<CheckPoint, engine::Behaviour>("CheckPoint");
    r.RegisterComponent<SensorDrone, engine::Behaviour>("SensorDrone");
    r.RegisterComponent<Broken, engine::Behaviour>("Broken");
    r.RegisterComponent<Glass, engine::Behaviour>("Glass");
    // The class also implements ICollisionDrone, but the registration names only its component
    // base.
    r.RegisterComponent<BrokenGlass, engine::Behaviour>("BrokenGlass");
    r.RegisterComponent<FlameShrower, engine::Behaviour>("FlameShrower");
    r.RegisterComponent<FlameShrowerManager, engine::Behaviour>("FlameShrowerManager");
    r.RegisterComponent<Elevator, engine::Behaviour>("Elevator");
    r.RegisterComponent<PlatformMovePath, engine::Behaviour>("PlatformMovePath");
    r.RegisterComponent<PlatformRotation, engine::Behaviour>("PlatformRotation");
    r.RegisterComponent<Trampolien, engine::Behaviour>("Trampolien");
    r.RegisterComponent<Duct, engine::Behaviour>("Duct");
    r.RegisterComponent<Boom, engine::Behaviour>("Boom");
    r.RegisterComponent<Laser, engine::Behaviour>("Laser");
    r.RegisterComponent<LaserRotation, engine::Behaviour>("LaserRotation");
    r.RegisterComponent<CeilingBroken, engine::Behaviour>("CeilingBroken");
    // An asset type, not a component, so it takes no base argument.
    r.RegisterAsset<ItemsData>("ItemsData");
    // The piano and the music puzzle.
    r.RegisterComponent<RhythmGame, engine::Behaviour>("RhythmGame");
    // The lane, like the other types of this group, is registered directly on Behaviour; no line
    // here ties it to RhythmGame.
    r.RegisterComponent<NoteLane, engine::Behaviour>("NoteLane");
    r.RegisterComponent<RhythmGameTutorial, engine::Behaviour>("RhythmGameTutorial");
    r.RegisterComponent<PieceMusic, engine::Behaviour>("PieceMusic");
    r.RegisterComponent<PieceTogether, engine::Behaviour>("PieceTogether");
}

}  // namespace game
