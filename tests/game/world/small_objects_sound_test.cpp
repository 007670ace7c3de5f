/*
 * Checks which clips small objects play by reading the play list of a silent audio backend. The
 * set-up writes a bundle with a sound table and its wav files, restarts the engine on it, and
 * gives the room a sound manager that knows the names. A test then triggers an object, steps once
 * and asks Played for the clips added since its last call. Played moves a shared mark forward, so
 * sounds left from set-up must be drained before the first check.
 */
#include "tests/game/world/WorldTest.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "game/characters/pets/PetBehaviouir.h"
#include "game/characters/behaviour/CharacterHead.h"
#include "game/core/audio/SoundManager.h"
#include "game/world/hover/HoverDataScriptable.h"
#include "game/world/hover/IOHover.h"
#include "game/world/hover/SoundHoverAction.h"
#include "game/world/smallobjects/IODustbin.h"
#include "game/world/smallobjects/IODustbinTop.h"
#include "tests/engine/audio/WavBytes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace wobo::test {
namespace {

// A room whose sound manager knows a few sounds, on the null audio backend.
class SmallObjectsSoundTest : public WorldTest {
protected:
    // The order matters: the bundle is written before the restart, types are registered before the
    // scene loads, and the null backend is in place before a sound can play.
    void SetUp() override {
        WorldTest::SetUp();
        engine::test::WavFormat format;
        // All four names share the same short wav bytes, since the tests tell clips apart by name
        // and not by content.
        std::vector<uint8_t> bytes = engine::test::MakeWav(format, 441);
        const std::string wav(bytes.begin(), bytes.end());
        engine::Json rows = engine::Json::array();
        std::vector<std::pair<std::string, std::string>> files;
        for (const char* name : {"snip", "clack", "lid", "trash"}) {
            rows.push_back({{"clipName", name}, {"clipPath", std::string("Sfx/") + name + ".wav"}});
            files.emplace_back(std::string("Sfx/") + name + ".wav", wav);
        }
        engine::Json table = {{"type", "SoundDataScriptable"}, {"fields", {{"soundData", rows}}}};
        // The table goes to the front of the list so that its guid is guids[0], which the sound
        // manager is given below.
        files.insert(files.begin(), {"SoundTable.asset.json", engine::DumpJson(table)});
        std::vector<std::string> guids = WriteBundle("sounds", files, false);
        RestartEngine();
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
        ASSERT_NE(engine().scenes().LoadScene("World"), nullptr);
        backend = &engine::Audio::UseNullBackend();
        engine::AudioListener::SetVolume(1.0f);
        engine::GameObject* go = engine::GameObject::Create("SoundManager");
        // Keeps the source from starting on its own and adding to the play list.
        go->AddComponent<engine::AudioSource>()->playOnAwake = false;
        sound = go->AddComponent<SoundManager>();
        sound->soundDataScriptable = DataAssetRef<SoundDataScriptable>(guids[0]);
        MakeRoom();
        LoadRoom();
        Step();
        room->SetAudio(sound);
        auto hover = std::make_shared<HoverDataScriptable>();
        // The one pairing the table knows: scissors over hair. The scissors test relies on it for
        // OnHoverEnter to be accepted.
        hover->hoverData = {{HoverID::Scissor, {{HoverID::CharacterHair, "none"}}}};
        room->SetHoverTable(hover);
    }

    template <class T> T* Build(const std::string& name, engine::Vector3 position, engine::Vector2 size = {1, 1}) {
        engine::GameObject* go = engine::GameObject::CreateChild(name, root->transform());
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider2D>()->size = size;
        return go->AddComponent<T>();
    }

    // The clips played since the last call, by name.
    std::vector<std::string> Played() {
        // Reads from the mark to the end and then moves the mark, so a play is reported once.
        // Cutting after the last slash drops the folder; with no slash, npos + 1 wraps to 0 and
        // the whole name stays.
        std::vector<std::string> names;
        const auto plays = backend->Plays();
        for (size_t i = seen_; i < plays.size(); ++i)
            names.push_back(plays[i].clip.substr(plays[i].clip.rfind('/') + 1));
        seen_ = plays.size();
        return names;
    }

    engine::NullAudioBackend* backend = nullptr;
    SoundManager* sound = nullptr;

private:
    size_t seen_ = 0;
};

TEST_F(SmallObjectsSoundTest, AToolSoundsOneOfItsSoundsOnEveryEnterAndAnEmptyListStaysQuiet) {
    IOHover* scissors = Build<IOHover>("Scissors", {-4, 0, 5});
    // Selects the scissors row of the hover table made in SetUp.
    scissors->entityID = HoverID::Scissor;
    auto* action = scissors->gameObject()->AddComponent<SoundHoverAction>();
    action->hoverSounds = {"snip", "clack"};
    scissors->SetISystem(room);
    CharacterHead* head = Build<CharacterHead>("Head", {4, 0, 5});
    head->SetISystem(room);

    std::set<std::string> heard;
    // One draw cannot show that the list is used in full. If two sounds are equally likely, 20
    // draws miss one of them about once in 524,288 runs.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(scissors->OnHoverEnter(head));
        // Ends the hover so that the next pass is a new enter and not a continued one.
        scissors->OnHoverExit(head);
        Step();
        const std::vector<std::string> played = Played();
        ASSERT_EQ(played.size(), 1u) << "one sound an enter";
        heard.insert(played.front());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"snip", "clack"})) << "drawn from the whole list";

    action->hoverSounds.clear();
    // The hover is still accepted with an empty list; just the sound is missing.
    EXPECT_TRUE(scissors->OnHoverEnter(head));
    Step();
    EXPECT_TRUE(Played().empty());
}

TEST_F(SmallObjectsSoundTest, ATappedPetSoundsOneOfItsSoundsAndAPetWithoutSoundsStaysQuiet) {
    PetBehaviouir* pet = Build<PetBehaviouir>("Rex", {2, 0, 5}, {1.4f, 1.0f});
    pet->audios = {"snip", "clack"};
    pet->SetISystem(room);
    Step();
    // Result dropped on purpose: it moves the mark past anything played while the pet was set up.
    Played();
    std::set<std::string> heard;
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(pet->OnTap({2.0f, 0.2f}, 1));
        Step();
        const std::vector<std::string> played = Played();
        ASSERT_EQ(played.size(), 1u) << "one sound a tap";
        heard.insert(played.front());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"snip", "clack"})) << "drawn from the whole list";
    // As with the tool, an empty list must not fail the tap, only leave it silent.
    pet->audios.clear();
    EXPECT_TRUE(pet->OnTap({2.0f, 0.2f}, 1));
    Step();
    EXPECT_TRUE(Played().empty());
}

// The bin and the lid carry different sound names, so the play list shows which of the two made
// the noise.
TEST_F(SmallObjectsSoundTest, TheBinSoundsWhatItSwallowsAndItsLidSoundsOnAndOff) {
    IODustbin* bin = Build<IODustbin>("Bin", {0, -3, 5}, {1.2f, 1.4f});
    bin->baseLine = {0, 0.6f, -0.2f};
    bin->trashSound = "trash";
    bin->SetISystem(room);
    IODustbinTop* lid = Build<IODustbinTop>("Lid", {3, -3, 5}, {1.2f, 0.3f});
    lid->dustbinLidSound = "lid";
    lid->SetISystem(room);
    IOSimple* ball = Build<IOSimple>("Ball", {0, 0, 5});
    ball->SetISystem(room);
    Step();
    Played();

    ASSERT_TRUE(bin->OnHandleInteractee(ball));
    Step();
    EXPECT_EQ(Played(), (std::vector<std::string>{"trash"}));
    // The lid is dropped on the bin like the ball, but it closes the bin and is not thrown away,
    // so "lid" is heard without "trash".
    ASSERT_TRUE(bin->OnHandleInteractee(lid));
    Step();
    EXPECT_EQ(Played(), (std::vector<std::string>{"lid"}));
    // Picking the lid up takes it off.
    lid->OnPointerDown({3, -2.4f}, 1);
    Step();
    EXPECT_EQ(Played(), (std::vector<std::string>{"lid"}));
    // The second "lid" alone would not show this: lifting the lid must also clear the bin's closed
    // flag.
    EXPECT_FALSE(bin->isClosed);
}

} // namespace
} // namespace wobo::test
