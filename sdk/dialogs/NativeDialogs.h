#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// The companion library's dialogs: a title, a message and buttons, drawn by the engine's UI over
// everything else. The answer is the tapped button's label and arrives on the main thread.
struct DialogRequest {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    // Called once with the tapped button's label.
    std::function<void(const std::string& label)> onAnswer;
};

// Each dialog is an object tree under the persistent overlay canvas kRootName, at kSortingOrder
// (above every game canvas); the newest dialog is kRootName/kDialogName, the ones it covers are
// named kDialogName.N (N counts from 1 at the oldest). Inside a dialog:
//   Blocker (dimmed, full screen, takes every pointer)
//   Panel/Title, Panel/Message, Panel/Buttons/<label> (a "/" in a label becomes "_")
// so a headless script answers with `click NativeDialogs/Dialog/Panel/Buttons/Yes`.
class NativeDialogs {
public:
    static constexpr const char* kRootName = "NativeDialogs";
    static constexpr const char* kDialogName = "Dialog";
    static constexpr int kSortingOrder = 30000;

    // Opens the dialog; a dialog already open stays below the new one. A request without buttons
    // could never be answered: it is logged and nothing opens. Main thread only, with an engine.
    static void Show(DialogRequest request);
    // Open dialogs, newest last.
    static std::size_t OpenCount();
    // Answers the newest open dialog as though its button with this label were tapped; false when
    // no dialog is open or none of its buttons has the label. From the main thread the answer runs
    // before this returns; from any other thread it runs on the main thread in the next frame.
    static bool Answer(const std::string& label);
    // The newest open dialog's request (without its handler), for tests and logs.
    static std::optional<DialogRequest> Newest();

    // Tests and scripted runs: each dialog shown is first offered to the answerer; a label answers
    // it at once (on the next frame), nothing leaves it open for the player. Null removes it; the
    // engine's shutdown does too.
    using Answerer = std::function<std::optional<std::string>(const DialogRequest&)>;
    static void SetScriptedAnswerer(Answerer answerer);

    // Closes every open dialog without answering (tests, engine shutdown).
    static void CloseAll();
};

} // namespace sdk
