/*
 * Tests what holding, tapping and resetting a room button do to the room's files, with scripted
 * dialog answers in place of a player. A test sets the answer, makes a button and moves time on
 * with Step. The answerer feeds the fixture's dialog count and last message, so it has to be set
 * before the press that may raise a dialog.
 */
#include "tests/game/world/WorldTest.h"

#include "engine/object/GameObject.h"
#include "game/core/storage/StorageManager.h"
#include "game/frontend/selection/RoomSelector.h"
#include "sdk/dialogs/NativeDialogs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace wobo::test {
namespace {

class RoomSelectorTest : public WorldTest {
protected:
    // The scripted answerer captures this fixture, so it is cleared before the fixture goes away;
    // left in place, a later dialog would call into a destroyed object.
    void TearDown() override {
        sdk::NativeDialogs::SetScriptedAnswerer(nullptr);
        sdk::NativeDialogs::CloseAll();
        WorldTest::TearDown();
    }

    // The object stays inactive while the component is added, so roomId is already set when the
    // button becomes active.
    RoomSelector* MakeButton(const std::string& roomId) {
        engine::GameObject* go = engine::GameObject::Create("Den Button");
        go->SetActive(false);
        RoomSelector* selector = go->AddComponent<RoomSelector>();
        selector->roomId = roomId;
        go->SetActive(true);
        return selector;
    }

    // Answers each dialog with the label given and counts them.
    void Answer(std::string label) {
        sdk::NativeDialogs::SetScriptedAnswerer([this, label](const sdk::DialogRequest& request) {
            ++dialogs;
            lastMessage = request.message;
            return std::optional<std::string>(label);
        });
    }

    // Attic is the control: a reset of Den must leave it alone. The files are written again for
    // each case because the "Yes" case deletes Den's.
    static void WriteRoom() {
        ASSERT_TRUE(StorageManager::Write("custom_rooms/Den.json", "{\"items\":[]}"));
        ASSERT_TRUE(StorageManager::Write("custom_rooms/Den.png", "picture"));
        ASSERT_TRUE(StorageManager::Write("custom_rooms/Attic.json", "{\"items\":[]}"));
    }

    int dialogs = 0;
    std::string lastMessage;
};

TEST_F(RoomSelectorTest, ALongPressAsksOnceAndYesDeletesTheRoomsFileAndPictureOnly) {
    struct Case {
        const char* answer;
        bool reset;
    };
    for (const Case c : {Case{"Cancel", false}, Case{"Yes", true}}) {
        SCOPED_TRACE(c.answer);
        WriteRoom();
        Answer(c.answer);
        dialogs = 0;
        RoomSelector* selector = MakeButton("Den");
        LongPressEventTrigger* press = selector->longPressEventTrigger.Get();
        ASSERT_NE(press, nullptr);
        EXPECT_FLOAT_EQ(press->durationThreshold, 1.2f);
        press->OnPointerDown({});
        Step(60); // 1 s: not yet
        EXPECT_EQ(dialogs, 0);
        // 90 steps make 1.5 s, past the 1.2 s threshold.
        Step(30);
        EXPECT_EQ(dialogs, 1);
        Step(120); // held on: still one
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(lastMessage, "Do you want to reset this room?");
        press->OnPointerUp({});
        EXPECT_EQ(StorageManager::IsFileExist("custom_rooms/Den.json"), !c.reset);
        EXPECT_EQ(StorageManager::IsFileExist("custom_rooms/Den.png"), !c.reset);
        EXPECT_TRUE(StorageManager::IsFileExist("custom_rooms/Attic.json"));
        // A new press asks again; a short one does not.
        press->OnPointerDown({});
        // Held for 0.5 s, then 1.5 s pass after release. A timer that kept running after the
        // finger lifted would show up as a second dialog.
        Step(30);
        press->OnPointerUp({});
        Step(90);
        EXPECT_EQ(dialogs, 1);
        engine::Destroy(selector->gameObject());
        Step();
    }
    // Resetting a room that has no files is harmless.
    Answer("Yes");
    MakeButton("Den")->ResetRoom();
    Step();
    EXPECT_FALSE(StorageManager::IsFileExist("custom_rooms/Den.json"));
}

TEST_F(RoomSelectorTest, ARoomNameThatIsNoPlainNameNeitherOpensNorDeletesAnything) {
    ASSERT_TRUE(StorageManager::Write("settings.json", "{}"));
    Answer("Yes");
    // The count is not reset between names, so a dialog raised by one of them also fails the
    // checks after it.
    for (const char* id : {"", "../settings", "a/b", "..", "x.json"}) {
        SCOPED_TRACE(id);
        RoomSelector* selector = MakeButton(id);
        selector->ResetRoom();
        selector->OnRoomSelected();
        Step();
        EXPECT_EQ(dialogs, 0);
    }
    EXPECT_TRUE(StorageManager::IsFileExist("settings.json"));
    EXPECT_TRUE(log.Contains("is not a room name"));
}

} // namespace
} // namespace wobo::test
